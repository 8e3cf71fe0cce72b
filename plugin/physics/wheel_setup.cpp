/*
 * Sets up each wheel of a car the host loads, through the hooks installWheelSetup registers.
 * setUpWheel checks the wheel's geometry words against the setup ranges and scales some body words
 * by the car's scale s. It then hands on to setUpSpringDamper, which checks spring and damper
 * words and takes bump-stop and high-speed rebound values from the host car setup. It also calls
 * setUpTyre, which checks the pressure, lays tyre record values over the parameters and sets
 * masses, temperature thresholds and gas state. Scaling by s happens once per car-file read:
 * scaledWheelBlocks and scaledTyreRecords remember each scaled object with the carFileReads count.
 */
#include "plugin/physics/wheel_setup.h"

#include <cmath>
#include <cstring>

#include "plugin/host/binding/abi.h"
#include "plugin/host/model/host_car.h"
#include "plugin/host/model/host_car_setup.h"
#include "plugin/physics/car_file_reads.h"
#include "plugin/physics/car_load_maths.h"
#include "plugin/physics/car_load_pass.h"
#include "plugin/physics/car_part_setups.h"
#include "plugin/physics/models/physics_variables.h"
#include "plugin/physics/models/tyre_model.h"
#include "plugin/physics/setup_parameter_check.h"
#include "plugin/physics/tyre_object.h"
#include "plugin/physics/tyre_pressure_check.h"

namespace kvl::physics {

using host::fieldAt;

namespace {

// Byte offsets within the wheel object: the spring and tyre components, and the word holding the
// car pointer.
constexpr std::size_t kSpringComponent = 3780, kTyreComponent = 3840, kWheelCar = 2036;
constexpr std::size_t kGeometryRanges = 6928, kGeometryRangesSize = 800;
constexpr std::size_t kSpringRanges = 5092, kSpringRangesSize = 396;
constexpr std::size_t kTyreRecordBytes = 788;
// 287 J/(kg K) is the specific gas constant of dry air.
constexpr float kGasConstant = 287.0f;

// Blocks the pass scaled in place, once per car file the host reads: a second pass without a new
// read leaves them, whatever the host wrote into them meanwhile.
ConvertedBlocks& scaledWheelBlocks() {
  static ConvertedBlocks blocks;
  return blocks;
}
ConvertedBlocks& scaledTyreRecords() {
  static ConvertedBlocks blocks;
  return blocks;
}

void* wordPointer(const void* object, std::size_t offset) { return host::HostCar::wordPointer(object, offset); }

// Checks the float at value in block against the range whose minimum and maximum words lie at
// those offsets of ranges, and returns checkSetupParameter's answer.
bool check(void* block, std::size_t value, const void* ranges, std::size_t minimum, std::size_t maximum, const char* name,
           std::int32_t index) {
  return checkSetupParameter(&fieldAt<float>(block, value), fieldAt<float>(ranges, minimum), fieldAt<float>(ranges, maximum),
                             name, index);
}

// Multiplies count consecutive floats; scale(p, 516, 8, s) covers +516 to +544.
void scale(void* object, std::size_t offset, int count, float factor) {
  for (int i = 0; i < count; ++i) fieldAt<float>(object, offset + 4 * i) *= factor;
}

float carScaleOf(const void* wheel) {
  const void* car = wordPointer(wheel, kWheelCar);
  return car == nullptr ? 1.0f : carTimeScale(car);
}

void setUpSpringDamper(void* wheel, std::int32_t w, const void* ranges, float s) {
  void* block = wordPointer(static_cast<std::uint8_t*>(wheel) + kSpringComponent, 4);
  if (block == nullptr) return;
  // Each wheel's spring ranges are 396 bytes apart: wheel 2's start at 5092 + 792 = 5884.
  const std::size_t r = kSpringRanges + kSpringRangesSize * static_cast<std::size_t>(w);
  check(block, 72, ranges, r + 24, r + 40, "SpringLength", w);
  check(block, 88, ranges, r + 72, r + 88, "SpringStiffness", w);
  check(block, 120, ranges, r + 120, r + 136, "HelperSpringLength", w);
  // Set after the helper length's check, so it uses the checked length.
  fieldAt<float>(block, 104) = 0.4f * fieldAt<float>(block, 120);
  check(block, 136, ranges, r + 168, r + 184, "HelperSpringStiffness", w);
  check(block, 184, ranges, r + 216, r + 232, "DampingBump", w);
  check(block, 200, ranges, r + 264, r + 280, "DampingRebound", w);
  check(block, 264, ranges, r + 312, r + 328, "DampingBumpHighSpeed", w);
  check(block, 232, ranges, r + 360, r + 376, "BumpHighSpeedBreak", w);

  const bool front = w < 2;
  const void* setup = host::hostCarSetup();
  const std::size_t axle = front ? 0 : 1;
  // The setup's per-axle words lie 32 bytes apart, front at +1296 and +1312, rear at +1328 and
  // +1344.
  const float reboundBreak = setup == nullptr ? 0.0f : fieldAt<float>(setup, 1296 + 32 * axle);
  const float reboundDamping = setup == nullptr ? 0.0f : fieldAt<float>(setup, 1312 + 32 * axle);
  // Zeroed first so the rebound words keep no earlier value when the drivetrain bit or a positive
  // setup value is missing.
  fieldAt<float>(block, 248) = 0.0f;
  fieldAt<float>(block, 280) = 0.0f;
  const void* car = wordPointer(wheel, kWheelCar);
  const void* drivetrain = car == nullptr ? nullptr : wordPointer(car, 1204);
  const bool highSpeed = drivetrain != nullptr && (fieldAt<std::uint32_t>(drivetrain, 1600) & 0x10000u) != 0;
  if (highSpeed && reboundBreak > 0.0f && reboundDamping > 0.0f) {
    fieldAt<float>(block, 248) = reboundBreak;
    fieldAt<float>(block, 280) = reboundDamping;
    // The rebound break and damping use the ranges of the bump high-speed break and damping, with
    // index -1.
    check(block, 248, ranges, r + 360, r + 376, front ? "HighSpeedBreakReboundFront_QZR" : "HighSpeedBreakReboundRear_QZR", -1);
    check(block, 280, ranges, r + 312, r + 328,
          front ? "HighSpeedDampingReboundFront_QZR" : "HighSpeedDampingReboundRear_QZR", -1);
  }

  if (setup != nullptr) {
    float stiffness = fieldAt<float>(setup, 1360 + 48 * axle);
    float bump = fieldAt<float>(setup, 1376 + 48 * axle);
    float rebound = fieldAt<float>(setup, 1392 + 48 * axle);
    bool limits = true;
    // All six bump-stop limit words (the stiffness and damping minimum, maximum and step rows)
    // must be positive; otherwise the setup's bump-stop values are not used.
    for (std::size_t o : {4264u, 4280u, 4296u, 4312u, 4328u, 4344u}) limits = limits && fieldAt<float>(ranges, o) > 0.0f;
    if (limits && stiffness > 0.0f && bump > 0.0f && rebound > 0.0f) {
      const auto limit = [&](float* v, std::size_t lo, std::size_t hi, const char* name) {
        checkSetupParameter(v, fieldAt<float>(ranges, lo), fieldAt<float>(ranges, hi), name, -1);
      };
      limit(&stiffness, 4264, 4280, front ? "BumpStopStiffnessFront_QZR" : "BumpStopStiffnessRear_QZR");
      limit(&bump, 4312, 4328, front ? "BumpStopDampingBumpFront_QZR" : "BumpStopDampingBumpRear_QZR");
      // Rebound damping is held to the same range as bump damping.
      limit(&rebound, 4312, 4328, front ? "BumpStopDampingReboundFront_QZR" : "BumpStopDampingReboundRear_QZR");
      fieldAt<float>(block, 152) = stiffness;
      fieldAt<float>(block, 216) = bump;
      void* wheelBlock = host::HostWheel::body(wheel);
      // The body word at +508 gets rebound over bump; e.g. rebound 3000 and bump 2000 give 1.5.
      if (bump > 0.0f && wheelBlock != nullptr) fieldAt<float>(wheelBlock, 508) = rebound / bump;
    }
  }
  // Rewritten on every wheel with that wheel's car scale.
  physicsVariables().spring = springConstantsFor(s);
}

TyreSizes sizesOf(const void* p) {
  TyreSizes t;
  t.carcassRadius = TyreObject::carcassRadius(p);
  t.treadDepth = TyreObject::treadDepth(p);
  t.treadWidth = TyreObject::treadWidth(p);
  t.secondWidth = fieldAt<float>(p, 204);
  t.coverage = fieldAt<float>(p, 188);
  t.thickness = TyreObject::thickness(p);
  t.sidewallHeight = TyreObject::sidewallHeight(p);
  return t;
}

void setUpTyre(void* wheel, std::int32_t w, const std::uint8_t* y, const void* ranges, float s) {
  const void* tyre = static_cast<std::uint8_t*>(wheel) + kTyreComponent;
  void* p = TyreObject::parameters(tyre);
  void* state = TyreObject::pointerAt(tyre, 20);
  if (p == nullptr || state == nullptr) return;
  checkTyrePressure(state, ranges, w);
  // A null snapshot reads as a zeroed record, so the positive-value tests below leave their
  // parameters as they are.
  std::uint8_t none[kTyreRecordBytes] = {};
  if (y == nullptr) y = none;
  // Only when both record words are positive: the state word +76 gets their sum and the parameters
  // take each.
  if (fieldAt<float>(y, 124) > 0.0f && fieldAt<float>(y, 140) > 0.0f) {
    fieldAt<float>(state, 76) = fieldAt<float>(y, 124) + fieldAt<float>(y, 140);
    fieldAt<float>(p, 124) = fieldAt<float>(y, 124);
    fieldAt<float>(p, 140) = fieldAt<float>(y, 140);
  }
  const std::uint32_t reads = carFileReads();
  // Fresh when p has not been scaled since the current car-file read; the scaling below then runs
  // once, and the remember call at the end marks it done.
  const bool fresh = !scaledTyreRecords().converted(p, reads);
  if (fresh) {
    scale(p, 516, 8, s);
    scale(p, 548, 8, s);
    scale(p, 484, 4, s);
    scale(p, 500, 4, s);
    fieldAt<float>(p, 76) *= s;
    fieldAt<float>(p, 92) *= s;
    fieldAt<float>(state, 80) *= s;
    fieldAt<float>(state, 84) *= s;
    const float pressureFactor = fieldAt<float>(p, 252);
    // A positive factor at +252 scales the four words from +308.
    if (pressureFactor > 0.0f) scale(p, 308, 4, pressureFactor);
    const float t = fieldAt<float>(p, 60);
    // t scales the two blocks again by t squared, e.g. t = 2 by 4; a non-positive t is stored as
    // 1.
    if (t > 0.0f) {
      scale(p, 516, 8, t * t);
      scale(p, 548, 8, t * t);
    } else {
      fieldAt<float>(p, 60) = 1.0f;
    }
  }
  for (std::size_t o : {44u, 76u, 92u}) {
    if (fieldAt<float>(y, o) > 0.0f) fieldAt<float>(p, o) = fieldAt<float>(y, o);
  }
  const float mass = fieldAt<float>(y, 220);
  if (mass > 0.0f) {
    const float old = fieldAt<float>(state, 80);
    fieldAt<float>(state, 80) = mass;
    // The state word +84 follows the mass ratio: old 10 and new 12 scale it by 1.2; an old mass of
    // 0 leaves it.
    if (old != 0.0f) fieldAt<float>(state, 84) *= mass / old;
  }
  if (fieldAt<float>(y, 108) != 0.0f) fieldAt<float>(p, 108) = fieldAt<float>(y, 108);
  // Replaced unless the record's value lies within one float epsilon of 0.005.
  if (std::fabs(fieldAt<float>(y, 156) - 0.005f) > 1.1920929e-7f) fieldAt<float>(p, 156) = fieldAt<float>(y, 156);
  if (fieldAt<float>(y, 172) > 0.0f) fieldAt<float>(p, 172) = fieldAt<float>(y, 172);
  if (fieldAt<float>(y, 188) > 0.0f) {
    fieldAt<float>(p, 188) = fieldAt<float>(y, 188);
    fieldAt<float>(state, 88) = fieldAt<float>(y, 188);
  }
  if (fieldAt<float>(y, 204) > 0.0f) fieldAt<float>(p, 204) = fieldAt<float>(y, 204);
  // This word needs more than 0.02, not just a positive value.
  if (fieldAt<float>(y, 236) > 0.02f) fieldAt<float>(p, 236) = fieldAt<float>(y, 236);

  // Read after the overrides, so the masses follow the record's sizes.
  const TyreSizes sizes = sizesOf(p);
  const TyreMasses m = tyreMasses(sizes);
  fieldAt<float>(p, 284) = m.tread;
  fieldAt<float>(p, 272) = m.treadSlice;
  fieldAt<float>(p, 296) = m.carcass;
  if (fresh) {
    // Only on a fresh pass, so the contact words are not scaled twice for one read; a zero scale
    // leaves them.
    const float k = contactStiffnessScale(sizes, s);
    if (k != 0.0f) {
      scale(p, 340, 4, k);
      scale(p, 356, 2, k);
    }
  }
  const std::int32_t type = TyreObject::type(p);
  const auto thresholds = tyreTemperatureThresholds(type);
  std::memcpy(static_cast<std::uint8_t*>(p) + 388, thresholds.data(), sizeof(float) * thresholds.size());

  const float b = tyreStartTemperature(type);
  // The gas state at +96: temperature +100, pressure +104, volume +108; its gas constant, set
  // with them, is the one word of the state left, its first.
  TyreGas gas{fieldAt<float>(state, 96), fieldAt<float>(state, 100), fieldAt<float>(state, 104),
              fieldAt<float>(state, 108)};
  // The gas state is rebuilt from the type's start temperature, the volume the sizes give and the
  // gas constant, then written back word by word.
  gas.set(b, tyreGasVolume(sizes), kGasConstant);
  fieldAt<float>(state, 96) = gas.gasConstant;
  fieldAt<float>(state, 100) = gas.temperature;
  fieldAt<float>(state, 104) = gas.pressure;
  fieldAt<float>(state, 108) = gas.volume;
  fieldAt<float>(state, 300) = b;
  fieldAt<float>(state, 304) = b;
  // Eight words 12 bytes apart, +208 to +292, also start at b.
  for (int i = 0; i < 8; ++i) fieldAt<float>(state, 208 + 12 * i) = b;
  // Marked only at the end, after every scaling of this read.
  scaledTyreRecords().remember(p, reads);
}

}  // namespace

void setUpWheel(void* wheel, std::int32_t w, const std::uint8_t* snapshot) {
  void* block = host::HostWheel::body(wheel);
  const void* ranges = host::hostCarSetupRanges();
  if (block == nullptr || ranges == nullptr || w < 0 || w > 3) return;
  const std::size_t r = kGeometryRanges + kGeometryRangesSize * static_cast<std::size_t>(w);
  // When the check answers false, +1020 is rebuilt as the sum of +1036 and the checked +1052.
  if (!check(block, 1052, ranges, r + 396, r + 412, "StrutPlatformHeight", w)) {
    fieldAt<float>(block, 1020) = fieldAt<float>(block, 1036) + fieldAt<float>(block, 1052);
  }
  // Likewise the cosine and sine of the inclination at +2304 are rebuilt into +976 and +984.
  if (!check(block, 2304, ranges, r + 348, r + 364, "WheelAxisInclination", w)) {
    const float a = fieldAt<float>(block, 2304);
    fieldAt<float>(block, 976) = std::cos(a);
    fieldAt<float>(block, 984) = std::sin(a);
  }
  check(block, 572, ranges, r + 300, r + 316, "SteeringRodLength", w);

  const float s = carScaleOf(wheel);
  const std::uint32_t reads = carFileReads();
  // The four body words are scaled once per car-file read; the block is marked only after the
  // spring and tyre set-ups.
  if (!scaledWheelBlocks().converted(block, reads)) {
    for (std::size_t o : {2352u, 2368u, 2400u, 2416u}) fieldAt<float>(block, o) *= s;
  }
  physicsVariables().damage = suspensionDamageLevelsFor(s);
  setUpSpringDamper(wheel, w, ranges, s);
  setUpTyre(wheel, w, snapshot, ranges, s);
  scaledWheelBlocks().remember(block, reads);
}

void installWheelSetup() noexcept {
  // Registers the hooks: the tyre range confirmation before the wheels, then setUpWheel for each
  // wheel.
  carPartSetups().beforeWheels = &confirmTyreRangeBlocks;
  carPartSetups().wheel = &setUpWheel;
}

}  // namespace kvl::physics
