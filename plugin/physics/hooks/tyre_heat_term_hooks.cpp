/*
 * C entries for the tyre heat terms. Each takes the tyre's shape from its parameter block and
 * hands it to the tyre model; the band and sidewall exchanges add the ambient air temperature, and
 * the sidewall exchange also adds the airflow past the sidewall. A null tyre or parameter block
 * gives the default shape.
 */
#include "plugin/physics/hooks/tyre_heat_term_hooks.h"

#include "plugin/host/model/host_car.h"
#include "plugin/physics/drivetrain_part.h"
#include "plugin/physics/models/physics_variables.h"
#include "plugin/physics/models/tyre_model.h"
#include "plugin/physics/tyre_object.h"

namespace kvl::physics {

using host::fieldAt;

namespace {

TyreHeatShape shapeOf(const void* tyre) {
  TyreHeatShape s;
  const void* p = tyre == nullptr ? nullptr : TyreObject::parameters(tyre);
  if (p == nullptr) return s;
  s.carcassRadius = TyreObject::carcassRadius(p);
  s.treadDepth = TyreObject::treadDepth(p);
  s.treadWidth = TyreObject::treadWidth(p);
  s.sidewallHeight = TyreObject::sidewallHeight(p);
  s.thickness = TyreObject::thickness(p);
  return s;
}

// Cooling comes from the drivetrain values for both axles. Position stays -1 without parameters,
// and wheel spin and car speed are read only when the owner wheel, and for speed the car, exist.
SidewallFlow flowOf(const void* tyre) {
  SidewallFlow f;
  if (tyre == nullptr) return f;
  // The cooling factors the car's load set.
  f.frontCooling = drivetrainValues().frontTyreCooling;
  f.rearCooling = drivetrainValues().rearTyreCooling;
  f.position = -1;
  if (const void* p = TyreObject::parameters(tyre)) f.position = TyreObject::position(p);
  if (const void* wheel = TyreObject::owner(tyre)) {
    f.wheelSpin = fieldAt<float>(wheel, 3744);
    if (const void* car = host::HostCar::wordPointer(wheel, 2036)) f.carSpeed = fieldAt<float>(car, 5624);
  }
  f.flexHeat = fieldAt<std::int32_t>(tyre, TyreObject::kFlexHeatFlag) != 0;
  f.flexFactor = fieldAt<float>(tyre, 456);
  return f;
}

// Read on each call, so the terms follow the current air temperature.
float ambient() { return physicsVariables().air.temperature; }

}  // namespace

extern "C" float QZR_CDECL qzrTyreBandTerm(void* tyre, float a, float b) noexcept {
  return tyreBandTerm(a, b, shapeOf(tyre));
}

extern "C" float QZR_CDECL qzrTyreBandExchange(void* tyre, float a, float b, float k) noexcept {
  return tyreBandExchange(a, b, k, shapeOf(tyre), ambient());
}

extern "C" float QZR_CDECL qzrTyreSidewallExchange(void* tyre, float a, float b, float k0) noexcept {
  return tyreSidewallExchange(a, b, k0, shapeOf(tyre), flowOf(tyre), ambient());
}

extern "C" float QZR_CDECL qzrTyreInnerExchange(void* tyre, float a, float b, float k) noexcept {
  return tyreInnerExchange(a, b, k, shapeOf(tyre));
}

}  // namespace kvl::physics
