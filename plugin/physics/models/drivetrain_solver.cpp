/*
 * Holds two drivetrain pieces. One is the lock direction test for a wheel. The other is a
 * stick-slip coupling step that either transmits torque while synchronised or slips at the torque
 * limit, calling the host's synchronised or free step.
 */
#include "plugin/physics/models/drivetrain_solver.h"

#include <cmath>

#include "plugin/host/model/small_hook_maths.h"

namespace kvl::physics {

// A wheel locks only outside the band from -(hb + f) to f - hb. With hb 10 and f 30, u = -50 gives
// -1, u = 0 gives 0 and u = 25 gives 1.
int wheelLockDirection(float u, float hb, float f) {
  if (!(u < -(hb + f) || u > f - hb)) return 0;
  return u <= f - hb ? -1 : 1;
}

float stickSlip(CouplingState& s, const CouplingInput& in, CouplingHost& host) {
  const float inertia = in.inertiaFront + in.inertiaRear;
  // A zero, negative or NaN step or inertia returns 0 before any division.
  if (!(in.dt > 0.0f) || !(inertia > 0.0f)) return 0.0f;
  const float target = in.ratio * in.gearRatio;
  float output = 0.0f;
  if (in.engaged && s.slipSign == 0) {
    if (s.synchronised) {
      const float f = inertia * (target - s.speed);
      const float t = in.torque - f / in.dt;
      if (std::fabs(t) > in.limit) {
        s.slipSign = host::signOf(t);
        s.synchronised = 1;
        output = s.slipSign * in.limit;
      } else {
        s.speed = target;
        output = t;
      }
      host.synchronisedStep(f);
    } else if (std::fabs(in.torque) > in.limit) {
      s.slipSign = host::signOf(in.torque);
      s.synchronised = 1;
      output = s.slipSign * in.limit;
      host.freeStep(output);
    } else if (!host.freeStep(in.torque)) {
      s.speed = target;
      output = in.torque;
    }
  }
  if (!in.engaged) {
    s.slipSign = 0;
    // When disengaged, the slip resets and the speed integrates the torque over the total inertia,
    // with no output.
    s.speed += in.torque / inertia * in.dt;
    return 0.0f;
  }
  if (s.slipSign != 0) {
    output = s.slipSign * in.limit;
    if (in.inertiaFront > 0.0f) {
      const float old = s.speed;
      float next = old + (in.torque - s.slipSign * in.limit) / in.inertiaFront * in.dt;
      // When the speed's sign changes it stops at 0 instead of reversing.
      if (host::signOf(next) != host::signOf(old)) next = 0.0f;
      s.speed = next;
    }
    // Once the speed passes the target against the slip sign, the coupling sticks at the target.
    if (host::signOf(s.speed - target) != s.slipSign) {
      s.synchronised = 1;
      s.slipSign = 0;
      s.speed = target;
    }
  }
  return output;
}

}  // namespace kvl::physics
