/*
 * Reads a wheel's ground x and y as the first two floats of the position of the transform whose
 * address is word 752 of the wheel's body; a null wheel or body gives a default GroundPosition.
 */
#include "plugin/physics/wheel_position.h"

#include "plugin/host/binding/abi.h"
#include "plugin/host/model/host_car.h"
#include "plugin/host/model/host_object_accessors.h"

namespace kvl::physics {

GroundPosition wheelGroundPosition(const void* wheel) noexcept {
  GroundPosition p;
  if (wheel == nullptr) return p;
  void* body = host::HostWheel::body(wheel);
  if (body == nullptr) return p;
  const void* position = host::HostTransform::position(host::addressAt(body, 752));
  p.x = host::fieldAt<float>(position, 0);
  p.y = host::fieldAt<float>(position, 4);
  return p;
}

}  // namespace kvl::physics
