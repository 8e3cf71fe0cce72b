/*
 * Computes one wheel's brake torque in place of the host's calculation, returning zero whenever
 * the wheel or a record cannot be found. It rebuilds the brake inputs from the corner parameters,
 * the wheel's state, the controls, the setup ranges' brake slopes, the car's speed and the ambient
 * air. It asks the host's own friction routine for the friction at the plugin's clamp force.
 * brakeStep then produces the torque, the new layer and core temperatures, and this wheel's
 * telemetry. It relies on setupDrivetrain having filled the shared drivetrain values and the
 * telemetry records and having seeded the temperatures.
 */
#include "plugin/physics/hooks/brake_hook.h"

#include <cstdint>

#include "plugin/host/binding/call_through.h"
#include "plugin/host/model/host_car.h"
#include "plugin/host/model/host_car_setup.h"
#include "plugin/physics/drivetrain_part.h"
#include "plugin/physics/engine_part.h"
#include "plugin/physics/models/differential_model.h"
#include "plugin/physics/models/drivetrain_model.h"
#include "plugin/physics/models/physics_variables.h"
#include "plugin/physics/setup_range_reads.h"

namespace kvl::physics {
namespace {

using host::fieldAt;
using S = HostDrivetrainSolver;

// Within a brake corner.
constexpr std::size_t kMass = 60, kConvection = 76, kLayerFraction = 92, kRadius = 108, kSpecificHeat = 124,
                      kAbsorption = 140, kPlateArea = 156, kVentArea = 172, kInternalConvection = 188, kPistonArea = 204,
                      kShare = 236;
// Within a wheel's state record and the controls record.
constexpr std::size_t kAngularSpeed = 28, kHandbrakeFactor = 172, kBrakeInput = 96, kHandbrakeInput = 112;
// The car behind the dynamic state, its speed and handbrake word; the engine block's release.
constexpr std::size_t kStateCar = 1408, kCarSpeed = 5624, kCarHandbrake = 2148, kHandbrakeRelease = 408;

// Copies the float fields of one 240-byte brake corner into the model's parameters.
BrakeParameters cornerOf(const void* c) {
  BrakeParameters p;
  p.mass = fieldAt<float>(c, kMass);
  p.convectionFactor = fieldAt<float>(c, kConvection);
  p.layerFraction = fieldAt<float>(c, kLayerFraction);
  p.effectiveRadius = fieldAt<float>(c, kRadius);
  p.specificHeat = fieldAt<float>(c, kSpecificHeat);
  p.heatAbsorption = fieldAt<float>(c, kAbsorption);
  p.plateArea = fieldAt<float>(c, kPlateArea);
  p.ventArea = fieldAt<float>(c, kVentArea);
  p.internalConvection = fieldAt<float>(c, kInternalConvection);
  p.pistonArea = fieldAt<float>(c, kPistonArea);
  p.share = fieldAt<float>(c, kShare);
  return p;
}

// The wheel whose state record this is: 0..3, else -1.
int wheelOf(void* state, const void* wheelState) {
  // For example, with the state at S, a record at S+272 gives (272-72)/200 = wheel 1; S+300 leaves
  // remainder 28 and gives -1; S+872 gives index 4 and also -1.
  const auto first = reinterpret_cast<std::uintptr_t>(state) + DrivetrainState::kWheels;
  const auto at = reinterpret_cast<std::uintptr_t>(wheelState);
  if (at < first || (at - first) % DrivetrainState::kWheelBytes != 0) return -1;
  const std::uintptr_t i = (at - first) / DrivetrainState::kWheelBytes;
  return i < 4 ? static_cast<int>(i) : -1;
}

// A rear brake's handbrake hands part of its torque to the front wheel on its side while the
// locked centre differential is released by the handbrake.
bool handsOver(const void* car, int wheel, const BrakePressure& pressure) {
  // Only rear wheels 2 and 3 can hand torque over; a handbrake pressure that is zero or NaN fails
  // the greater-than test.
  if (wheel < 2 || !(pressure.handbrake > 0.0f) || car == nullptr) return false;
  if (Features{drivetrainValues().features}.differentialKind(0) != kDiffLocked) return false;
  const void* block = host::HostCar::wordPointer(car, kCarEngineBlock);
  // The hand-over needs the engine block's release value to be at least the car's handbrake word.
  return block != nullptr && fieldAt<float>(block, kHandbrakeRelease) >= fieldAt<float>(car, kCarHandbrake);
}

}  // namespace

float QZR_THISCALL brakeTorqueHook(void* solver, void* wheelState, void* brakeParams, void* drivetrainParams,
                                   void* controls, float dt) noexcept {
  // No exception may leave the hook into the host; any failure yields zero torque.
  try {
    void* state = host::HostCar::wordPointer(solver, S::kState);
    const int wheel = state == nullptr ? -1 : wheelOf(state, wheelState);
    // An address that is not one of the four wheel records, or a missing record, returns zero with
    // no state written.
    if (wheel < 0 || brakeParams == nullptr || controls == nullptr) return 0.0f;
    const void* car = host::HostCar::wordPointer(state, kStateCar);
    const BrakeParameters p = cornerOf(brakeParams);
    BrakeWheelState s;
    s.angularSpeed = fieldAt<float>(wheelState, kAngularSpeed);
    s.handbrakeFactor = fieldAt<float>(wheelState, kHandbrakeFactor);
    // The temperatures are the raw 32-bit words that setupDrivetrain seeds and that are written
    // back below.
    s.layerTemperature = fieldAt<std::uint32_t>(wheelState, DrivetrainState::kLayer);
    s.coreTemperature = fieldAt<std::uint32_t>(wheelState, DrivetrainState::kCore);
    BrakeInput in;
    in.wheel = wheel;
    in.brake = fieldAt<float>(controls, kBrakeInput);
    in.handbrake = fieldAt<float>(controls, kHandbrakeInput);
    const DrivetrainValues& values = drivetrainValues();
    in.handbrakeShare = values.handbrakeShare;
    const void* ranges = host::hostCarSetupRanges();
    in.frontSlope = setupRangeFloat(ranges, RangeValue::frontBrakeSlope);
    in.rearSlope = setupRangeFloat(ranges, RangeValue::rearBrakeSlope);
    const void* aux = S::auxRecord(solver);
    // Without an auxiliary record, front brakes count as absent.
    in.frontBrakes = aux != nullptr && fieldAt<std::int32_t>(aux, S::kFrontBrakes) != 0;
    in.carSpeed = car == nullptr ? 0.0f : fieldAt<float>(car, kCarSpeed);
    in.ambient = physicsVariables().air.temperature;
    in.dt = dt;
    const BrakePressure pressure = brakePressure(p, s, in);
    using Friction = float(QZR_THISCALL*)(void*, float, void*, void*, void*, float);
    // The host routine gets the solver's own arguments, except that the clamp force comes from the
    // plugin's pressure model.
    const float friction =
        host::hostFunction<0x504060, Friction>()(solver, pressure.clampForce, wheelState, brakeParams, drivetrainParams, dt);
    BrakeTelemetry& telemetry = brakeTelemetryRecords()[wheel].values;
    // Updates the wheel state's temperatures and fills this wheel's telemetry record.
    float torque = brakeStep(p, s, in, pressure, friction, telemetry);
    fieldAt<std::uint32_t>(wheelState, DrivetrainState::kLayer) = s.layerTemperature;
    fieldAt<std::uint32_t>(wheelState, DrivetrainState::kCore) = s.coreTemperature;
    if (handsOver(car, wheel, pressure)) {
      const float m = handbrakeTransfer(pressure, torque);
      // 4*(50*(wheel-2)+62) gives 248 for wheel 2 and 448 for wheel 3, which is the word at +176
      // of front wheel 0 or 1 (72+176, 272+176). The amount added there is taken off this wheel's
      // torque.
      fieldAt<float>(state, 4u * (50u * static_cast<std::size_t>(wheel - 2) + 62u)) += m;
      torque -= m;
    }
    return torque;
  } catch (...) {
    return 0.0f;
  }
}

}  // namespace kvl::physics
