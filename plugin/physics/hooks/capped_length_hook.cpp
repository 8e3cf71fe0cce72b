/*
 * Gives the host call site the length of the record's three-float vector, capped at the given
 * limit.
 */
#include "plugin/physics/hooks/capped_length_hook.h"

#include "common/maths/vector3.h"

namespace kvl::physics {

float QZR_THISCALL cappedLengthHook(const void* record, float limit) noexcept {
  using host::fieldAt;
  return Vector3(fieldAt<float>(record, 0), fieldAt<float>(record, 4), fieldAt<float>(record, 8)).cappedLength(limit);
}

}  // namespace kvl::physics
