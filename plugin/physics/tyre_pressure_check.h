#pragma once
// The tyre set-up's pressure check: each wheel's tyre pressure against the range of its tyre range
// block in the setup ranges, once the load pass has found those blocks of the tyre ranges' class.
#include <cstdint>

namespace kvl::physics {

// Once per load pass, before the wheels' set-ups: whether the four tyre range blocks of `ranges`
// carry the tyre ranges' class table. When they do not, one line in the setup error log says
// which, and no pressure is checked in this pass.
void confirmTyreRangeBlocks(const void* ranges) noexcept;

// The pressure of wheel w's tyre state (+104) against its range in `ranges`, named "Pressure" with
// the index w; nothing unless `ranges` is the object the pass confirmed.
void checkTyrePressure(void* tyreState, const void* ranges, std::int32_t w);

}  // namespace kvl::physics
