#include "plugin/physics/differential_part.h"

#include <cstddef>
#include <cstdint>

#include "plugin/host/binding/abi.h"
#include "plugin/host/model/host_car.h"
#include "plugin/host/model/host_car_setup.h"
#include "plugin/physics/car_setup.h"
#include "plugin/physics/drivetrain_part.h"
#include "plugin/physics/engine_part.h"
#include "plugin/physics/models/differential_map_ranges.h"
#include "plugin/physics/models/drivetrain_model.h"
#include "plugin/physics/models/physics_variables.h"
#include "plugin/physics/setup_parameter_check.h"
#include "plugin/physics/setup_range_reads.h"

namespace kvl::physics {
namespace {

using host::fieldAt;

// A parameter object keeps its value in its fourth word.
constexpr std::size_t kValue = 12;
// The value words of the differential part's two float parameters in the setup values. Its
// sixteen maps (from +108) are not read: which of them carries which key is the game's.
constexpr std::size_t kHandbrakeReleaseValue = CarSetup::kHandbrakeRelease + kValue;
constexpr std::size_t kLeftFootThresholdValue = CarSetup::kLeftFootThreshold + kValue;
// In the engine, gearbox and differential block: the two values, and its twelve maps' points in
// DifferentialMap order (throttle and brake points 16 bytes apart, speed points 32).
constexpr std::size_t kHandbrakeRelease = 408, kLeftFootThreshold = 424;
constexpr std::size_t kMapStart[kDifferentialMaps] = {440, 616, 808, 1144, 1320, 1512, 1848, 2024, 2216, 2552, 2728, 2920};
constexpr std::size_t mapValue(int map, int point) {
  return kMapStart[map] + (map % 3 == 2 ? 32u : 16u) * static_cast<std::size_t>(point);
}

// The minimum and maximum value words of the map-value range and of the left-foot brake
// threshold's range. The handbrake release's range has no known place: that value is not
// range-checked.
constexpr std::size_t kMapRangeMin = DifferentialRanges::kMapRange + kValue, kMapRangeMax = kMapRangeMin + 16;
constexpr std::size_t kLeftFootThresholdMin = DifferentialRanges::kLeftFootThreshold + kValue;
constexpr std::size_t kLeftFootThresholdMax = kLeftFootThresholdMin + 16;

// The host drivetrain parameter block of the car: +4 of its drivetrain solver (the car's member
// at +1200, as the drivetrain set-up takes it).
const void* drivetrainBlockOf(const void* car) {
  return host::HostCar::wordPointer(host::HostCar::drivetrain(car), HostDrivetrainSolver::kStatic);
}

// The car's Features word as the drivetrain set-up leaves it: its own bits and the ranges'.
std::uint32_t featuresOf(const void* block, const void* ranges) {
  std::uint32_t features = fieldAt<std::uint32_t>(ranges, DrivetrainRangeWords::kFeatures);
  if (block != nullptr) features |= fieldAt<std::uint32_t>(block, DrivetrainBlock::kFeatures);
  return features;
}

MapRangeInputs mapRangeInputs(std::uint32_t features, const void* ranges) {
  MapRangeInputs in;
  const Features f{features};
  in.driveType = f.driveType();
  for (int d = 0; d < 3; ++d) {
    if (features >= 4) in.selector[d] = f.differentialKind(d);
    in.lockPctMin[d] = setupRangeWord(ranges, lockPercentage(static_cast<std::size_t>(d), false));
    in.lockPctMax[d] = setupRangeWord(ranges, lockPercentage(static_cast<std::size_t>(d), true));
  }
  in.low = fieldAt<float>(ranges, kMapRangeMin);
  in.high = fieldAt<float>(ranges, kMapRangeMax);
  return in;
}

}  // namespace

// An engine without a rev limit (0 or below) keeps the scale a car starts with: the limit's own
// scale would bring the host's differential speeds to 0 or turn them round.
float differentialSpeedScaleFor(float revLimitRpm) {
  return revLimitRpm > 0.0f ? revLimitRpm / 7800.0f * 5000.0f : 5000.0f;
}

void checkDifferentialMaps(void* engineBlockHolder) {
  void* q = host::HostCar::wordPointer(engineBlockHolder, 0);
  if (q == nullptr) return;
  // The holder is the car's member at +2128.
  const void* car = static_cast<const std::uint8_t*>(engineBlockHolder) - host::HostCar::kEngine;
  const void* drivetrain = drivetrainBlockOf(car);
  PhysicsVariables& v = physicsVariables();
  v.differentialSpeedScale = differentialSpeedScaleFor(fieldAt<float>(q, kRevLimitRpm));
  const float second = drivetrain == nullptr ? 0.0f : fieldAt<float>(drivetrain, DrivetrainBlock::kSecondValue);
  v.differentialSecond = second > 0.0f ? second : 0.05f;
  void* setup = host::hostCarSetup();
  if (setup == nullptr) return;
  if (const void* ranges = host::hostCarSetupRanges()) {
    for (const MapRangeCheck& c : differentialMapChecks(mapRangeInputs(featuresOf(drivetrain, ranges), ranges))) {
      checkSetupParameter(&fieldAt<float>(q, mapValue(c.map, c.point)), c.low, c.high, differentialMapName(c.map),
                          c.point);
    }
    checkSetupParameter(&fieldAt<float>(setup, kLeftFootThresholdValue), fieldAt<float>(ranges, kLeftFootThresholdMin),
                        fieldAt<float>(ranges, kLeftFootThresholdMax), "LeftFootBrakeThreshold", -1);
  }
  // Written after the check, not before: the log reports a value reset, so the host's block
  // takes the reset value rather than the out-of-range one for the whole stage.
  fieldAt<float>(q, kHandbrakeRelease) = fieldAt<float>(setup, kHandbrakeReleaseValue);
  fieldAt<float>(q, kLeftFootThreshold) = fieldAt<float>(setup, kLeftFootThresholdValue);
}

}  // namespace kvl::physics
