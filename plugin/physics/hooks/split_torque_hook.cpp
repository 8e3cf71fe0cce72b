/*
 * Takes over the host drivetrain solver's differential torque step. The solver's static and state
 * blocks are read first, and if either is missing the host's own step runs untouched. Otherwise
 * the hook follows the state to the car and the car to its engine block, writes downforce into the
 * car and reduces the engine torque word in place. These run before the drive type is checked, so
 * the host step sees them too. For drive types 4 and up, the three differential locking torques
 * are then computed into state words 6, 11 and 16. Types 4 and 5 run the plugin's axle solve,
 * which calls back into the host's per-wheel step; other types still end in the host's step.
 */
#include "plugin/physics/hooks/split_torque_hook.h"

#include "plugin/host/binding/call_through.h"
#include "plugin/host/model/host_car.h"
#include "plugin/physics/drivetrain_part.h"
#include "plugin/physics/engine_part.h"
#include "plugin/physics/models/differential_model.h"
#include "plugin/physics/models/differential_split.h"
#include "plugin/physics/models/drivetrain_model.h"
#include "plugin/physics/models/physics_variables.h"

namespace kvl::physics {
namespace {

using host::fieldAt;
using S = HostDrivetrainSolver;

// The car behind the dynamic state; its speed, parameters, aero record, wheels and the words the
// downforce step writes.
constexpr std::size_t kStateCar = 1408, kCarSpeed = 5624, kAeroRecord = 2548, kAeroFront = 15796, kAeroRear = 15804;
constexpr std::size_t kFrontDownforce = 508, kRearDownforce = 524, kWheelPosition = 2228;
constexpr std::size_t kDownforceK = 1188, kFrontForce = 1192, kRearForce = 1196, kVerticalForce = 888, kPitchMoment = 784;
constexpr std::size_t kCarHandbrake = 2148;
// The engine, gearbox and differential block: map point 0 of each differential's throttle and
// brake maps, the handbrake release.
constexpr std::size_t kThrottleMap[3] = {440, 1848, 2552}, kBrakeMap[3] = {616, 2024, 2728}, kHandbrakeRelease = 408;
// The static parameters per differential (96 bytes) and per wheel (240 bytes).
constexpr std::size_t kDriveFlag = 24, kAxleWheels = 40, kRadiusWeight = 72, kPreload = 88, kWheelFactor = 328, kWheelAxle = 344;

// Indexes the state as 32-bit words, so word 223 is the float at byte 892.
template <typename T>
T& word(void* state, int i) {
  return fieldAt<T>(state, 4u * static_cast<std::size_t>(i));
}

// Refreshes the half density ratio on every call, even with no car, so other readers see the
// current air each step.
void applyDownforce(void* car) {
  PhysicsVariables& v = physicsVariables();
  const float ratio = densityRatio(v.air);
  v.halfDensityRatio = ratio * 0.5f;
  if (car == nullptr) return;
  // These outputs are zeroed before the parameter block is checked, so a car without one is left
  // with zero downforce rather than last step's values.
  for (std::size_t o : {kDownforceK, kFrontForce, kRearForce}) fieldAt<float>(car, o) = 0.0f;
  const void* params = host::HostCar::parameterBlock(car);
  if (params == nullptr) return;
  const void* aero = host::HostCar::wordPointer(car, kAeroRecord);
  DownforceInput in;
  // Without an aero record each axle keeps its plain parameter value, as the factor is 1.0.
  in.front = fieldAt<float>(params, kFrontDownforce) * (aero ? aeroConfigurationFactor(fieldAt<std::int32_t>(aero, kAeroFront)) : 1.0f);
  in.rear = fieldAt<float>(params, kRearDownforce) * (aero ? aeroConfigurationFactor(fieldAt<std::int32_t>(aero, kAeroRear)) : 1.0f);
  in.speed = fieldAt<float>(car, kCarSpeed);
  in.densityRatio = ratio;
  // Wheels 0 and 1 are summed as the front axle and 2 and 3 as the rear; a missing wheel counts as
  // 0.
  auto position = [car](int i) {
    const void* wheel = host::HostCar::wheel(car, i);
    return wheel == nullptr ? 0.0f : fieldAt<float>(wheel, kWheelPosition);
  };
  in.frontPosition = position(0) + position(1);
  in.rearPosition = position(2) + position(3);
  const Downforce d = downforceFor(in);
  fieldAt<float>(car, kDownforceK) = d.k;
  fieldAt<float>(car, kFrontForce) = d.frontForce;
  fieldAt<float>(car, kRearForce) = d.rearForce;
  // Vertical force and pitch moment are added to rather than replaced, so whatever the car already
  // holds in them is kept.
  fieldAt<float>(car, kVerticalForce) += d.verticalForce;
  fieldAt<float>(car, kPitchMoment) += d.pitchMoment;
}

// The car and engine pointers are filled only after the static and state blocks are known to
// exist.
struct Blocks {
  void* solver;
  void* params;
  void* state;
  void* car;
  void* engine;  // the engine, gearbox and differential block
};

// Differential parameters repeat every 96 bytes and wheel parameters every 240; an axle's second
// wheel index sits 16 bytes after its first. factorBits is the same word as factor, kept as raw
// bits.
AxleStatics staticsOf(const Blocks& b) {
  AxleStatics st;
  for (int d = 0; d < 3; ++d) {
    st.radiusWeight[d] = fieldAt<float>(b.params, 96u * d + kRadiusWeight);
    st.driveFlag[d] = static_cast<float>(fieldAt<std::int32_t>(b.params, 96u * d + kDriveFlag));
    st.wheels[d][0] = fieldAt<std::int32_t>(b.params, 96u * d + kAxleWheels);
    st.wheels[d][1] = fieldAt<std::int32_t>(b.params, 96u * d + kAxleWheels + 16);
  }
  for (int w = 0; w < 4; ++w) {
    st.factor[w] = fieldAt<float>(b.params, kWheelFactor + 240u * w);
    st.factorBits[w] = fieldAt<std::uint32_t>(b.params, kWheelFactor + 240u * w);
    st.axle[w] = fieldAt<std::int32_t>(b.params, kWheelAxle + 240u * w);
    const void* aux = S::auxRecord(b.solver);
    st.aux[w] = aux != nullptr && fieldAt<std::uint32_t>(aux, S::kWheelWords + S::kWheelWordStride * w) != 0;
    // The handbrake per wheel comes from the solver itself, 16 bytes apart from +244.
    st.handbrake[w] = fieldAt<float>(b.solver, 244u + 16u * w);
  }
  return st;
}

// The locking torques of the three differentials (W6, W11, W16).
void lockDifferentials(const Blocks& b, const AxleStatics& st, const Features& features) {
  void* w = b.state;
  const float engineTorque = word<float>(w, 223);
  // The torque to split is the engine torque less state word 280 times the solver's scratch drive
  // value.
  const float e = engineTorque - word<float>(w, 280) * fieldAt<float>(b.solver, S::kScratchDrive);
  SplitSide side[4];
  for (int i = 0; i < 4; ++i) {
    const int k = st.axle[i];
    // A wheel whose axle index is outside 0 to 2 is skipped, so its side entry keeps its default
    // values.
    if (k < 0 || k > 2) continue;
    SplitWheel x;
    // The wheel factor is truncated to an integer before the drive flag scales it, e.g. factor 1.7
    // with flag 1 gives drive 1.0.
    x.drive = static_cast<float>(static_cast<std::int32_t>(st.factor[i])) * st.driveFlag[k];
    x.speed = word<float>(w, 50 * i + 25);
    x.direction = word<float>(w, 50 * i + 29);
    x.acceleration = word<float>(w, 50 * i + 21);
    x.inertia = word<float>(w, 50 * i + 45);
    x.lockedTorque = word<float>(w, 50 * i + 62);
    x.handbrake = st.handbrake[i];
    x.aux = st.aux[i];
    side[i] = splitSide(x, i, st.radiusWeight[k] * 0.5f * e, physicsVariables().rearShare);
  }
  const float maxTorque = physicsVariables().engine.maxTorque;
  // Each differential reads map point 0 of its throttle and brake maps. The brake bias is used
  // while engine torque is negative, the throttle bias otherwise. The result overwrites word 5d+6,
  // so differential 0 lands in word 6, 1 in 11 and 2 in 16.
  auto lockOf = [&](int d, float sideA, float sideB, bool idle) {
    const DifferentialLocks locks = differentialLocks(fieldAt<float>(b.engine, kThrottleMap[d]), fieldAt<float>(b.engine, kBrakeMap[d]));
    DifferentialInput in;
    in.kind = features.differentialKind(d);
    in.current = word<float>(w, 5 * d + 6);
    in.sideA = sideA;
    in.sideB = sideB;
    in.bias = engineTorque < 0.0f ? locks.brakeBias : locks.throttleBias;
    in.preload = fieldAt<float>(b.params, 96u * d + kPreload);
    in.speedDifference = word<float>(w, 5 * d + 4);
    in.maxTorque = maxTorque;
    in.uncappedLock = locks.throttleLock;
    in.idle = idle;
    word<float>(w, 5 * d + 6) = differentialLock(in);
  };
  // Wheels 0 and 2 each pair with the next wheel; the pair is idle only when both drive values are
  // below kIdleDrive.
  for (int i : {0, 2}) {
    const int d = st.axle[i];
    if (d < 0 || d > 2) continue;
    lockOf(d, side[i].b, side[i + 1].b, side[i].a < kIdleDrive && side[i + 1].a < kIdleDrive);
  }
  bool idle = true;
  for (const SplitSide& s : side) idle = idle && s.a < kIdleDrive;
  // Differential 0 is then solved once more, between the front pair's sum and the rear pair's sum,
  // and it is idle only if all four wheels are idle.
  lockOf(0, side[0].b + side[1].b, side[2].b + side[3].b, idle);

  // A handbrake above the engine block's release value clears the lock in word 6.
  if (b.car != nullptr && fieldAt<float>(b.car, kCarHandbrake) > fieldAt<float>(b.engine, kHandbrakeRelease)) word<float>(w, 6) = 0.0f;
  const void* aux = S::auxRecord(b.solver);
  // With no aux record no differential counts as engaged, so every one not of the locked kind has
  // its lock cleared.
  for (int d = 0; d < 3; ++d) {
    const bool engaged = aux != nullptr && fieldAt<std::uint32_t>(aux, S::kEngaged[d]) != 0;
    if (!engaged && features.differentialKind(d) != kDiffLocked) {
      word<float>(w, 5 * d + 6) = 0.0f;
    }
  }
}

// Hands the axle solve the host's per-wheel step, bound to this solver.
class HostWheelStep : public AxleSolveHost {
 public:
  explicit HostWheelStep(void* solver) : solver_(solver) {}
  std::uint32_t wheelStep(int wheel, float dt) override {
    return host::hostFunction<0x503870, std::uint32_t(QZR_THISCALL*)(void*, std::int32_t, float)>()(solver_, wheel, dt);
  }

 private:
  void* solver_;
};

// The host's whole torque step, used for every fallback.
std::uint32_t hostStep(void* solver, float dt) {
  return host::hostFunction<0x509BC0, std::uint32_t(QZR_THISCALL*)(void*, float)>()(solver, dt);
}

}  // namespace

// Any exception returns 0 and does not run the host's step.
std::uint32_t QZR_THISCALL splitTorqueHook(void* solver, float dt) noexcept {
  try {
    Blocks b{solver, host::HostCar::wordPointer(solver, S::kStatic), host::HostCar::wordPointer(solver, S::kState), nullptr, nullptr};
    if (b.params == nullptr || b.state == nullptr) return hostStep(solver, dt);
    b.car = host::HostCar::wordPointer(b.state, kStateCar);
    b.engine = b.car == nullptr ? nullptr : host::HostCar::wordPointer(b.car, kCarEngineBlock);
    applyDownforce(b.car);
    // Held by reference so that the lock pass, the axle solve and the host step all read the
    // reduced torque.
    float& engineTorque = word<float>(b.state, 223);
    engineTorque = applyDrivelineLoss(engineTorque, drivetrainValues().drivelineLoss);
    const Features features{fieldAt<std::uint32_t>(b.params, DrivetrainBlock::kFeatures)};
    const int type = features.driveType();
    // Drive types below 4, or a car with no engine block, keep the host's handling after downforce
    // and loss.
    if (type < 4 || b.engine == nullptr) return hostStep(solver, dt);
    const AxleStatics st = staticsOf(b);
    lockDifferentials(b, st, features);
    // Type 4 solves axle index 1 and type 5 axle index 2. Only scratch[0] and that axle's scratch
    // value are written back, e.g. type 5 writes solver +160 and +168.
    if (type == 4 || type == 5) {
      AxleSolverState s{static_cast<std::uint32_t*>(b.state), &fieldAt<std::uint32_t>(solver, 192),
                        &fieldAt<float>(solver, S::kScratchDrive), {0, 0, 0}};
      HostWheelStep host(solver);
      const std::uint32_t result = solveAxle(s, st, type == 4 ? 1 : 2, dt, host);
      fieldAt<float>(solver, 160) = s.scratch[0];
      fieldAt<float>(solver, 160 + 4u * static_cast<std::size_t>(type == 4 ? 1 : 2)) = s.scratch[type == 4 ? 1 : 2];
      return result;
    }
    return hostStep(solver, dt);
  } catch (...) {
    return 0;
  }
}

}  // namespace kvl::physics
