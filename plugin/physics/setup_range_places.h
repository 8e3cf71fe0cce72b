#pragma once
// Where the setup-ranges object holds the range values that only the game's range key table
// places. The game's parser stores a key's value at byte 12 + 4 x locator of the block that the
// table describes. Rows whose values sit at known offsets of the ranges object (Features_QZR at
// +3640, the other renamed gear options to +3720, the bump-stop limits at +4264 to +4344) each
// give where that block starts: offset - 12 - 4 x locator. Only when every one of those rows is
// in the table, once, and all give the same start, are the other values read through their own
// rows' locators; otherwise they read as 0.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kvl::physics {

// One row of the game's range key table, as the renames leave it.
struct RangeKeyRow {
  std::string name;
  std::int32_t locator = 0;
};

// The values read through the table.
enum class RangeValue : std::size_t {
  frontBrakeSlope,        // FrontBrakeVelSlope_QZR (float)
  rearBrakeSlope,         // RearBrakeVelSlope_QZR (float)
  centreLockMin,          // CenterDiffMapLockPctMin_QZR .. RearDiffMapLockPctMax_QZR (unsigned)
  centreLockMax,
  frontLockMin,
  frontLockMax,
  rearLockMin,
  rearLockMax,
  tyrePerformanceTarmac,  // TyrePerformancePctT_QZR, _G_, _S_ (unsigned)
  tyrePerformanceGravel,
  tyrePerformanceSnow,
  count
};
constexpr std::size_t kRangeValues = static_cast<std::size_t>(RangeValue::count);

// The lock percentage of differential d (0 centre, 1 front, 2 rear), its minimum or maximum.
constexpr RangeValue lockPercentage(std::size_t d, bool maximum) {
  return static_cast<RangeValue>(static_cast<std::size_t>(RangeValue::centreLockMin) + 2 * d + (maximum ? 1 : 0));
}

struct SetupRangePlaces {
  static constexpr std::int32_t kNone = -1;
  // Byte offset of each value word in the ranges object, or kNone.
  std::array<std::int32_t, kRangeValues> offsets;
  // Why some value has no place, for the setup error log; empty when every value has one.
  std::string problem;

  SetupRangePlaces() { offsets.fill(kNone); }
  std::int32_t offset(RangeValue v) const { return offsets[static_cast<std::size_t>(v)]; }
};

// The places of the values within a ranges object of objectSize bytes; a value word that would lie
// outside it has no place.
SetupRangePlaces placeSetupRangeValues(const std::vector<RangeKeyRow>& rows, std::size_t objectSize);

}  // namespace kvl::physics
