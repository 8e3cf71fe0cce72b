/*
 * Sets up the host's drivetrain solver for a freshly loaded car, using the plugin's function-local
 * statics that the drivetrain hooks read afterwards. It points the solver's brake-record word at
 * the plugin's four telemetry records. It resets the shared drivetrain values and merges the setup
 * ranges' feature bits into the car's Features word. From the ranges and setup it derives the rear
 * share, handbrake share, driveline loss, driveline coefficients and tyre cooling and heat-flow
 * factors, then seeds each wheel's brake temperatures.
 */
#include "plugin/physics/drivetrain_part.h"

#include "plugin/gui/car_setup_fields.h"
#include "plugin/host/binding/abi.h"
#include "plugin/host/model/host_car.h"
#include "plugin/host/model/host_car_setup.h"
#include "plugin/physics/models/drivetrain_model.h"
#include "plugin/physics/models/physics_variables.h"
#include "plugin/physics/setup_parameter_check.h"

namespace kvl::physics {
namespace {

using host::fieldAt;
using S = HostDrivetrainSolver;
namespace fields = gui::setup_fields;

}  // namespace

void* HostDrivetrainSolver::auxRecord(const void* solver) noexcept { return host::HostCar::wordPointer(solver, kAux); }

// A single function-local static shared by the set-up and the brake hook, so the hooks always see
// the values of the car set up last.
DrivetrainValues& drivetrainValues() {
  static DrivetrainValues values;
  return values;
}

// The array is static, so the address stored into the solver stays valid after the set-up returns;
// all four records start zeroed.
BrakeTelemetryRecord* brakeTelemetryRecords() {
  static BrakeTelemetryRecord records[4] = {};
  return records;
}

void setupDrivetrain(void* solver) {
  void* d = host::HostCar::wordPointer(solver, S::kStatic);
  void* state = host::HostCar::wordPointer(solver, S::kState);
  const void* ranges = host::hostCarSetupRanges();
  PhysicsVariables& v = physicsVariables();
  DrivetrainValues& values = drivetrainValues();
  // Without a ranges object every word reads 0, so features gain no bits, torque split and
  // driveline loss are 0, and the factors below take their fallbacks.
  auto rangeWord = [ranges](std::size_t offset) {
    return ranges == nullptr ? 0u : fieldAt<std::uint32_t>(ranges, offset);
  };

  fieldAt<host::HostWord>(solver, S::kBrakeRecords) =
      static_cast<host::HostWord>(reinterpret_cast<std::uintptr_t>(brakeTelemetryRecords()));
  // Reset first so that a car with no static block or no setup cannot inherit the previous car's
  // features or handbrake share, which defaults to 1.
  values = DrivetrainValues{};
  if (d != nullptr) {
    std::uint32_t& features = fieldAt<std::uint32_t>(d, DrivetrainBlock::kFeatures);
    // OR keeps the bits the car's own block already had; the merged word goes back into the host
    // block and is also kept for the hooks.
    features |= rangeWord(DrivetrainRangeWords::kFeatures);
    values.features = features;
  }
  v.rearShare = rearShareFor(Features{values.features}.driveType(), rangeWord(DrivetrainRangeWords::kTorqueSplit));
  // The differential maximum torques and the maximum brake pressures are not checked: the host
  // places neither those values nor their ranges where the plugin could know them.
  void* setup = host::hostCarSetup();
  if (setup != nullptr) {
    // The +12 reads the entry's value word; it is checked against the range 0 to 1 before the
    // share is derived from it.
    float& handbrake = fieldAt<float>(setup, fields::kHandbrakePercentage + 12);
    checkSetupParameter(&handbrake, 0.0f, 1.0f, "HandbrakePercentage_QZR", -1);
    values.handbrakeShare = handbrakeShareFor(handbrake);
  }
  values.drivelineLoss = rangeWord(DrivetrainRangeWords::kDrivelineLoss);

  // Without a static block the coefficients stay zeroed instead of being read from missing
  // inertias.
  v.driveline = d == nullptr ? DrivelineCoefficients{}
                             : drivelineCoefficientsFor(fieldAt<float>(d, DrivetrainBlock::kInertiaFront),
                                                        fieldAt<float>(d, DrivetrainBlock::kInertiaRear));
  // A zero range word counts as unset: for example, 0 for front cooling gives 6.0, while a word of
  // 4 gives 4.0.
  auto factor = [&](std::size_t offset, float fallback) {
    const std::uint32_t value = rangeWord(offset);
    return value != 0 ? static_cast<float>(value) : fallback;
  };
  values.frontTyreCooling = factor(DrivetrainRangeWords::kFrontTyreCooling, 6.0f);
  values.rearTyreCooling = factor(DrivetrainRangeWords::kRearTyreCooling, 6.0f);
  v.tyreHeatFlow = factor(DrivetrainRangeWords::kTyreHeatFlow, 800.0f);

  // Both temperatures of every wheel start at one value taken from the two thresholds. For
  // example, wheel 2's record lies at 72 + 200 * 2 = 472, so its layer word is at 596 and its core
  // word at 612.
  if (d != nullptr && state != nullptr) {
    const std::uint32_t start = initialBrakeTemperature(fieldAt<std::uint32_t>(d, DrivetrainBlock::kTempThresholdLow),
                                                        fieldAt<std::uint32_t>(d, DrivetrainBlock::kTempThresholdMid));
    for (std::size_t w = 0; w < 4; ++w) {
      const std::size_t wheel = DrivetrainState::kWheels + DrivetrainState::kWheelBytes * w;
      fieldAt<std::uint32_t>(state, wheel + DrivetrainState::kLayer) = start;
      fieldAt<std::uint32_t>(state, wheel + DrivetrainState::kCore) = start;
    }
  }
}

}  // namespace kvl::physics
