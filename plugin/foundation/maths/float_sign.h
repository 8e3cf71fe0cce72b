#pragma once
#include <cmath>

namespace kvl {

// True when the float's sign bit is set (so -0.0 and a NaN with its sign bit set count as
// negative).
inline bool signBit(float x) noexcept { return std::signbit(x); }

}  // namespace kvl
