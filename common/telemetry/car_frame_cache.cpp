/*
 * Fills the car-frame cache from one car record: six vectors are read at fixed offsets and carried
 * into the car frame by the bound transform, and roll, pitch and yaw come from transformed unit
 * axes.
 */
#include "common/telemetry/car_frame_cache.h"

#include <cstring>

namespace kvl {

namespace {

// The record holds three floats (x, y, z).
Vector3 readVector(const void* record, uint32_t offset) {
  // Copied bytewise, so the offset need not be float-aligned.
  float xyz[3];
  std::memcpy(xyz, static_cast<const unsigned char*>(record) + offset, sizeof xyz);
  return Vector3(xyz[0], xyz[1], xyz[2]);
}

constexpr float kHalfPi = 1.5707964f;

}  // namespace

void CarFrameCache::update(const void* car) {
  if (!car || !transform) return;
  auto T = [&](const Vector3& v) { return transform(car, v); };
  linearVelocity = T(readVector(car, car_record::kLinearVelocity));
  angularVelocity = T(readVector(car, car_record::kAngularVelocity));
  linearAcceleration = T(readVector(car, car_record::kLinearAcceleration));
  angularAcceleration = T(readVector(car, car_record::kAngularAcceleration));
  avgLinearAcceleration = T(readVector(car, car_record::kAvgLinearAcceleration));
  avgAngularAcceleration = T(readVector(car, car_record::kAvgAngularAcceleration));
  const Vector3 below = T(Vector3(0, 0, -1));
  const Vector3 ahead = T(Vector3(0, 0, 1));
  // Example: if the transform gives (0,-1,0) for below, the cross product is (0,0,-1), atan2(1,0)
  // is pi/2, and roll is 0.
  roll = Vector3(1, 0, 0).signedAngle(below, Vector3(0, 1, 0)) - kHalfPi;
  pitch = Vector3(0, 1, 0).signedAngle(ahead, Vector3(1, 0, 0)) - kHalfPi;
  const Vector3 up = T(Vector3(0, 1, 0));
  yaw = up.signedAngle(Vector3(1, 0, 0), Vector3(0, 0, 1));
  valid = 1;
}

}  // namespace kvl
