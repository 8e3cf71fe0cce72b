/*
 * Replaces the host starter torque routine. The solver's request, the aux record's charge and
 * drain, the idle speed, the engine speed and the time step go into one persistent starter state,
 * and the charge, engine speed, torque and unscaled torque come back out.
 */
#include "plugin/physics/hooks/starter_hook.h"

#include "plugin/foundation/clocks/perf_clock.h"
#include "plugin/host/model/host_car.h"
#include "plugin/physics/drivetrain_part.h"
#include "plugin/physics/models/drivetrain_model.h"
#include "plugin/physics/models/physics_variables.h"

namespace kvl::physics {

float QZR_THISCALL starterTorqueHook(void* solver, float dt) noexcept {
  using host::fieldAt;
  using S = HostDrivetrainSolver;
  try {
    // A single static state shared by every solver and kept between calls.
    static StarterState starter;
    void* state = host::HostCar::wordPointer(solver, S::kState);
    void* aux = S::auxRecord(solver);
    // With no aux record the torque is 0 and no solver word is written.
    if (aux == nullptr) return 0.0f;
    StarterInput in;
    in.now = PerfClock::microseconds();
    in.requested = fieldAt<std::int32_t>(solver, S::kStarterRequest) != 0;
    in.present = fieldAt<std::int32_t>(aux, S::kStarterPresent) != 0;
    float& charge = fieldAt<float>(aux, S::kStarterCharge);
    in.charge = charge;
    in.drainFactor = fieldAt<float>(aux, S::kStarterDrain);
    in.idle = physicsVariables().engine.idle;
    // Without a state block the engine speed keeps its default and is not written back.
    if (state != nullptr) in.engineSpeed = fieldAt<float>(state, DrivetrainState::kEngineSpeed);
    in.dt = dt;
    const StarterOutput out = starterTorque(starter, in);
    charge = out.charge;
    if (state != nullptr) fieldAt<float>(state, DrivetrainState::kEngineSpeed) = out.engineSpeed;
    fieldAt<float>(solver, S::kStarterTorque) = out.torque;
    fieldAt<float>(solver, S::kStarterUnscaled) = out.unscaled;
    return out.torque;
  } catch (...) {
    return 0.0f;
  }
}

}  // namespace kvl::physics
