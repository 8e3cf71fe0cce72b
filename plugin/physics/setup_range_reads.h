#pragma once
// The range values that the game's range key table places (the brake velocity slopes, the
// differential lock percentages, the tyre performance percentages), read from the setup-ranges
// object through the places learnt from that table at start-up. A value without a place reads 0.
#include <cstddef>
#include <cstdint>

#include "plugin/host/model/host_key_tables.h"
#include "plugin/physics/setup_range_places.h"

namespace kvl::physics {

// Learns the places from the first `count` rows of the game's range key table, after the renames;
// when some value has no place, one line in the setup error log says why.
void learnSetupRangePlaces(const host::HostKeyEntry* rows, std::size_t count);

float setupRangeFloat(const void* ranges, RangeValue value) noexcept;
std::uint32_t setupRangeWord(const void* ranges, RangeValue value) noexcept;

}  // namespace kvl::physics
