/*
 * Checks placeSetupRangeValues, which places the values read through range key locators inside the
 * setup ranges object. Every value is placed only when the rows at fixed offsets agree on one
 * block start. Otherwise none is placed, and the problem text names the missing, repeated or
 * disagreeing rows. A read row that is missing, repeated or out of bounds leaves only its own
 * value unplaced, reported alone. tableAt builds a consistent table for any start, and named, drop
 * and twice spoil it one way at a time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "plugin/physics/setup_range_places.h"

namespace kvl::physics {
namespace {

// This is the byte size of the ranges object, so its last word sits at offset 22092.
constexpr std::size_t kRanges = 22096;

// A range key table whose block starts at `start` of the ranges object: the rows placed at fixed
// offsets, the rows read through their locators (each value word given by its offset), and two
// rows of the game's own.
std::vector<RangeKeyRow> tableAt(std::int32_t start) {
  // The locator counts words from start + 12, so offset = start + 12 + 4 × locator. For example,
  // with start 544 the row at 664 gets (664 − 12 − 544) / 4 = 27.
  const auto row = [start](const char* name, std::int32_t offset) { return RangeKeyRow{name, (offset - 12 - start) / 4}; };
  return {row("MaxSteeringLockMin", 40),
          row("Features_QZR", 3640),
          row("TorqueSplit_QZR", 3656),
          row("FrontTyreCoolingFtr_QZR", 3672),
          row("RearTyreCoolingFtr_QZR", 3688),
          row("TyreHeatFlowFtr_QZR", 3704),
          row("DriveTrainLoss_QZR", 3720),
          row("BumpStopStiffnessMin_QZR", 4264),
          row("BumpStopStiffnessMax_QZR", 4280),
          row("BumpStopStiffnessStep_QZR", 4296),
          row("BumpStopDampingMin_QZR", 4312),
          row("BumpStopDampingMax_QZR", 4328),
          row("BumpStopDampingStep_QZR", 4344),
          row("FrontBrakeVelSlope_QZR", 664),
          row("RearBrakeVelSlope_QZR", 680),
          row("CenterDiffMapLockPctMin_QZR", 3000),
          row("CenterDiffMapLockPctMax_QZR", 3016),
          row("FrontDiffMapLockPctMin_QZR", 3032),
          row("FrontDiffMapLockPctMax_QZR", 3048),
          row("RearDiffMapLockPctMin_QZR", 3064),
          row("RearDiffMapLockPctMax_QZR", 3080),
          row("TyrePerformancePctT_QZR", 5000),
          row("TyrePerformancePctG_QZR", 5016),
          row("TyrePerformancePctS_QZR", 5032),
          row("RearRollBarStiffnessMax", 152)};
}

// The value words of tableAt's read rows, in RangeValue order.
const std::int32_t kReadAt[kRangeValues] = {664, 680, 3000, 3016, 3032, 3048, 3064, 3080, 5000, 5016, 5032};

// Returns the first row of that name. When there is none it fails the test but still hands back
// the first row, so the caller can go on.
RangeKeyRow& named(std::vector<RangeKeyRow>& rows, const char* name) {
  for (RangeKeyRow& r : rows) {
    if (r.name == name) return r;
  }
  ADD_FAILURE() << name;
  return rows.front();
}

// Removes only the first row of that name, and does nothing when none is found.
void drop(std::vector<RangeKeyRow>& rows, const char* name) {
  for (auto it = rows.begin(); it != rows.end(); ++it) {
    if (it->name == name) {
      rows.erase(it);
      return;
    }
  }
}

// Appends a copy, so the name appears in two rows with the same locator.
void twice(std::vector<RangeKeyRow>& rows, const char* name) {
  const RangeKeyRow copy = named(rows, name);
  rows.push_back(copy);
}

TEST(SetupRangePlaces, ValuesFollowTheirRowsWhenThePlacedRowsAgree) {
  // The locators are built relative to start, so any agreed start, negative ones included, yields
  // the same value offsets.
  for (std::int32_t start : {0, 544, -16}) {
    const SetupRangePlaces p = placeSetupRangeValues(tableAt(start), kRanges);
    EXPECT_EQ(p.problem, "") << start;
    for (std::size_t v = 0; v < kRangeValues; ++v) EXPECT_EQ(p.offsets[v], kReadAt[v]) << start << " value " << v;
  }
  // Moving one read row moves that value only.
  std::vector<RangeKeyRow> rows = tableAt(544);
  // Adding 100 words to the locator moves that value by 400 bytes.
  named(rows, "FrontBrakeVelSlope_QZR").locator += 100;
  const SetupRangePlaces p = placeSetupRangeValues(rows, kRanges);
  EXPECT_EQ(p.offset(RangeValue::frontBrakeSlope), 664 + 400);
  EXPECT_EQ(p.offset(RangeValue::rearBrakeSlope), 680);
  // lockPercentage(2, true) is the rear maximum lock value, which keeps its row's offset 3080.
  EXPECT_EQ(p.offset(lockPercentage(2, true)), 3080);
}

TEST(SetupRangePlaces, NoValueIsReadWithoutOneAgreedStart) {
  // This tail ends every problem where no value can be placed.
  const std::string none = "; the brake velocity slopes, lock percentages and tyre performance percentages read as 0";
  struct Case {
    const char* what;
    std::function<void(std::vector<RangeKeyRow>&)> change;
    std::string problem;
  } cases[] = {
      {"a bump-stop row one word off", [](auto& r) { named(r, "BumpStopStiffnessMin_QZR").locator += 1; },
       "setup range keys disagree where their block starts: Features_QZR at 544, BumpStopStiffnessMin_QZR at 540" +
           none},
      {"a gear-options row elsewhere", [](auto& r) { named(r, "DriveTrainLoss_QZR").locator = 7; },
       "setup range keys disagree where their block starts: Features_QZR at 544, DriveTrainLoss_QZR at 3680" + none},
      {"the Features row missing", [](auto& r) { drop(r, "Features_QZR"); },
       "setup range keys missing: Features_QZR" + none},
      {"a row of the same name twice", [](auto& r) { twice(r, "TorqueSplit_QZR"); },
       "setup range keys in more than one row: TorqueSplit_QZR" + none},
      {"a row missing and two off",
       [](auto& r) {
         // Problems are joined with "; ", missing keys first. Each disagreeing row reports its own
         // start, 544 + 2 × 4 = 552, after Features_QZR's.
         drop(r, "BumpStopDampingStep_QZR");
         named(r, "TorqueSplit_QZR").locator -= 2;
         named(r, "TyreHeatFlowFtr_QZR").locator -= 2;
       },
       "setup range keys missing: BumpStopDampingStep_QZR; setup range keys disagree where their block starts: "
       "Features_QZR at 544, TorqueSplit_QZR at 552, TyreHeatFlowFtr_QZR at 552" +
           none},
  };
  // The gear-options locator 7 gives 3720 − 12 − 28 = 3680 as its start. In every case all eleven
  // values stay at kNone.
  for (const Case& c : cases) {
    std::vector<RangeKeyRow> rows = tableAt(544);
    c.change(rows);
    const SetupRangePlaces p = placeSetupRangeValues(rows, kRanges);
    EXPECT_EQ(p.problem, c.problem) << c.what;
    for (std::size_t v = 0; v < kRangeValues; ++v) EXPECT_EQ(p.offsets[v], SetupRangePlaces::kNone) << c.what << " " << v;
  }
}

TEST(SetupRangePlaces, AReadRowWithoutAPlaceReadsAloneAsZero) {
  struct Case {
    const char* what;
    std::function<void(std::vector<RangeKeyRow>&)> change;
    RangeValue unplaced;
    std::string problem;
  } cases[] = {
      {"missing", [](auto& r) { drop(r, "RearBrakeVelSlope_QZR"); }, RangeValue::rearBrakeSlope,
       "setup range keys RearBrakeVelSlope_QZR missing; read as 0"},
      {"twice", [](auto& r) { twice(r, "TyrePerformancePctG_QZR"); }, RangeValue::tyrePerformanceGravel,
       "setup range keys TyrePerformancePctG_QZR in more than one row; read as 0"},
      {"past the end", [](auto& r) { named(r, "CenterDiffMapLockPctMin_QZR").locator = 5385; },
       lockPercentage(0, false), "setup range keys CenterDiffMapLockPctMin_QZR outside the setup ranges at 22096; read as 0"},
      {"before the start", [](auto& r) { named(r, "FrontBrakeVelSlope_QZR").locator = -140; },
       RangeValue::frontBrakeSlope, "setup range keys FrontBrakeVelSlope_QZR outside the setup ranges at -4; read as 0"},
  };
  // Each other read value keeps its offset. A locator of 5385 lands at 544 + 12 + 4 × 5385 =
  // 22096, which is past the object's end. A locator of −140 lands at −4, which is before its
  // start.
  for (const Case& c : cases) {
    std::vector<RangeKeyRow> rows = tableAt(544);
    c.change(rows);
    const SetupRangePlaces p = placeSetupRangeValues(rows, kRanges);
    EXPECT_EQ(p.problem, c.problem) << c.what;
    for (std::size_t v = 0; v < kRangeValues; ++v) {
      // Only the spoiled row's value is unplaced.
      const bool alone = v == static_cast<std::size_t>(c.unplaced);
      EXPECT_EQ(p.offsets[v], alone ? SetupRangePlaces::kNone : kReadAt[v]) << c.what << " " << v;
    }
  }
  // The last word of the object is still inside it.
  std::vector<RangeKeyRow> rows = tableAt(544);
  // A locator of 5384 lands at 22092, the last word, which is still inside the object.
  named(rows, "CenterDiffMapLockPctMin_QZR").locator = 5384;
  EXPECT_EQ(placeSetupRangeValues(rows, kRanges).offset(lockPercentage(0, false)), 22092);
}

}  // namespace
}  // namespace kvl::physics
