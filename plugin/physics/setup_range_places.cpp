/*
 * Works in two stages. The kPlaced rows must each appear once and agree on one block start, else
 * problem names the missing, doubled or disagreeing rows and every offset stays kNone. Then each
 * kRead row is placed from that start and its own locator, and rows that are missing, doubled or
 * outside objectSize are named in problem and left at kNone.
 */
#include "plugin/physics/setup_range_places.h"

namespace kvl::physics {
namespace {

struct PlacedRow {
  const char* name;
  std::int64_t offset;  // its value word in the ranges object
};

// The rows whose value words the drivetrain, tyre and spring code reads at fixed offsets.
constexpr PlacedRow kPlaced[] = {
    {"Features_QZR", 3640},
    {"TorqueSplit_QZR", 3656},
    {"FrontTyreCoolingFtr_QZR", 3672},
    {"RearTyreCoolingFtr_QZR", 3688},
    {"TyreHeatFlowFtr_QZR", 3704},
    {"DriveTrainLoss_QZR", 3720},
    {"BumpStopStiffnessMin_QZR", 4264},
    {"BumpStopStiffnessMax_QZR", 4280},
    {"BumpStopStiffnessStep_QZR", 4296},
    {"BumpStopDampingMin_QZR", 4312},
    {"BumpStopDampingMax_QZR", 4328},
    {"BumpStopDampingStep_QZR", 4344},
};

// In the order of RangeValue.
constexpr const char* kRead[kRangeValues] = {
    "FrontBrakeVelSlope_QZR",      "RearBrakeVelSlope_QZR",      "CenterDiffMapLockPctMin_QZR",
    "CenterDiffMapLockPctMax_QZR", "FrontDiffMapLockPctMin_QZR", "FrontDiffMapLockPctMax_QZR",
    "RearDiffMapLockPctMin_QZR",   "RearDiffMapLockPctMax_QZR",  "TyrePerformancePctT_QZR",
    "TyrePerformancePctG_QZR",     "TyrePerformancePctS_QZR",
};

// The one row of that name: 1 found, 0 none, 2 more than one (which one the parser takes is the
// game's, so neither is used).
int findRow(const std::vector<RangeKeyRow>& rows, const char* name, std::int32_t& locator) {
  int found = 0;
  for (const RangeKeyRow& r : rows) {
    // The std::string compares with the C string by content.
    if (r.name != name) continue;
    // Only the first match's locator is kept; later matches are just counted.
    if (found++ == 0) locator = r.locator;
  }
  return found > 1 ? 2 : found;
}

// Joins with ", ": adding "A" then "B" to an empty list gives "A, B".
void addTo(std::string& list, const std::string& item) { list += (list.empty() ? "" : ", ") + item; }

}  // namespace

SetupRangePlaces placeSetupRangeValues(const std::vector<RangeKeyRow>& rows, std::size_t objectSize) {
  SetupRangePlaces places;
  std::string missing, doubled, starts;
  bool first = true, agree = true;
  std::int64_t start = 0;
  for (const PlacedRow& p : kPlaced) {
    std::int32_t locator = 0;
    const int found = findRow(rows, p.name, locator);
    if (found == 0) addTo(missing, p.name);
    if (found == 2) addTo(doubled, p.name);
    if (found != 1) continue;
    // Example: Features_QZR at 3640 with locator 10 gives a start of 3640 - 12 - 40 = 3588.
    const std::int64_t s = p.offset - 12 - 4 * static_cast<std::int64_t>(locator);
    // The first start and every start that differs from it are listed, so the log shows both sides
    // of a disagreement.
    if (first || s != start) addTo(starts, std::string(p.name) + " at " + std::to_string(s));
    if (!first && s != start) agree = false;
    if (first) start = s;
    first = false;
  }
  std::string why;
  if (!missing.empty()) why = "setup range keys missing: " + missing;
  if (!doubled.empty()) why += (why.empty() ? "" : "; ") + ("setup range keys in more than one row: " + doubled);
  if (!agree) why += (why.empty() ? "" : "; ") + ("setup range keys disagree where their block starts: " + starts);
  if (!why.empty()) {
    // Returning here leaves every offset at kNone.
    places.problem = why + "; the brake velocity slopes, lock percentages and tyre performance percentages read as 0";
    return places;
  }
  std::string unplaced;
  for (std::size_t v = 0; v < kRangeValues; ++v) {
    std::int32_t locator = 0;
    const int found = findRow(rows, kRead[v], locator);
    const std::int64_t at = start + 12 + 4 * static_cast<std::int64_t>(locator);
    if (found == 0) {
      addTo(unplaced, std::string(kRead[v]) + " missing");
    } else if (found == 2) {
      addTo(unplaced, std::string(kRead[v]) + " in more than one row");
    } else if (at < 0 || at + 4 > static_cast<std::int64_t>(objectSize)) {
      addTo(unplaced, std::string(kRead[v]) + " outside the setup ranges at " + std::to_string(at));
    } else {
      places.offsets[v] = static_cast<std::int32_t>(at);
    }
  }
  if (!unplaced.empty()) places.problem = "setup range keys " + unplaced + "; read as 0";
  return places;
}

}  // namespace kvl::physics
