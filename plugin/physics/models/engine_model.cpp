/*
 * Derives engine constants from setup values, builds the torque curve, and computes each step's
 * torque, condition factor, over-rev damage and stall detection. engineConstantsFor is computed
 * from setup values. engineTorque combines its constants with the curve from buildTorqueCurve and
 * a StallWindow that carries recent speeds from one step to the next.
 */
#include "plugin/physics/models/engine_model.h"

#include <algorithm>
#include <cmath>

#include "plugin/host/model/small_hook_maths.h"

namespace kvl::physics {

EngineConstants engineConstantsFor(const EngineSetupValues& v) {
  EngineConstants c;
  c.maxTorque = static_cast<float>(v.maxTorque);
  c.engineBrakeCoefficient = static_cast<float>(v.brakeCoefficient) / 100.0f;
  // Without the model bit only max torque and brake coefficient change, and the slope comes from
  // the default bands.
  if (v.flags & kEngineModelBit) {
    // Idle 0 keeps the defaults: both bands 0 would make the slope -1 / (upper - lower) divide by zero.
    if (v.idleRpm > 0) {
      const float i = static_cast<float>(v.idleRpm);
      c.idle = i * kRpmToRadPerSecond;
      // For an idle of 1000 rpm, the bands are 950 and 850 rpm in rad/s and the stall threshold is
      // half the idle. The slope is then -1 over 100 rpm in rad/s.
      c.upperIdleBand = 0.95f * i * kRpmToRadPerSecond;
      c.lowerIdleBand = 0.85f * i * kRpmToRadPerSecond;
      c.stallThreshold = c.idle * 0.5f;
      c.constantF = c.idle * 0.75f;
      c.idleBandRpm = c.idle * 0.75f / kRpmToRadPerSecond;
      c.constantG = c.idle * 0.375f;
    }
    c.constantA = c.maxTorque * 3.0f;
    c.constantH = c.maxTorque * 1.3f;
    c.constantJ = c.constantH * 10.0f;
    // A rev limit of 0 or below keeps the defaults (u = 1, as the engine step's 8000 rpm): u = 0 divides D by zero.
    if (v.revLimitRpm > 0.0f) {
      // A 12800 rpm limit gives u = 1.6: B = 800 and C = 5600, with D divided by 1.6.
      const float u = v.revLimitRpm / 8000.0f;
      c.constantB = 500.0f * u;
      c.constantC = 3500.0f * u;
      c.constantD = 0.00022222222f / u;
    }
    c.constantE = 25.0f;
    c.heatConstant = v.dissipatedHeatFraction * 26433122.0f;
    if (v.wasteGateMinimum > 0.0f) c.wasteGateMinimum = v.wasteGateMinimum;
    if (v.wasteGateMaximum > 0.0f) c.wasteGateMaximum = v.wasteGateMaximum;
  }
  // Runs on every path, with default or derived bands.
  c.idleBandSlope = -1.0f / (c.upperIdleBand - c.lowerIdleBand);
  return c;
}

float revLimitRadPerSecond(float revLimitRpm) {
  // The engine brake divides by the limit: 0 would make the torque NaN, a negative one brake at every speed.
  const float rpm = revLimitRpm > 0.0f ? revLimitRpm : kDefaultRevLimitRpm;
  return rpm * kRpmToRadPerSecond;
}

void buildTorqueCurve(float speedsRpm[16], const float torques[16], LinearSpline& curve) {
  curve.clear();
  for (int n = 0; n < 16; ++n) {
    // The speeds are converted in place, so the caller's array holds rad/s afterwards.
    speedsRpm[n] = speedsRpm[n] * kRpmToRadPerSecond;
    // Point 0 always enters the curve. Later points enter only with positive torque, so zero
    // entries drop out.
    if (n == 0 || torques[n] > 0.0f) curve.pushBack(speedsRpm[n], torques[n]);
  }
}

float inletFlowScale(float inletPipeArea, float cylinderVolume) {
  return inletPipeArea * cylinderVolume / 9.1e-7f;
}

float engineConditionFactor(const float wear[4], float d84, float d88, float d92, float d96) {
  double sum = 0.0;
  for (int i = 0; i < 4; ++i) {
    const double v = wear[i];
    // Wear above 0.7 adds nothing, and each entry adds at most 0.25. For example, 0.35 adds (1 -
    // 0.5) x 0.25 = 0.125.
    if (v <= 0.7) sum += std::min(0.25, std::max(0.0, (1.0 - v / 0.7) * 0.25));
  }
  // With d84 = d96 = 0 and d88 = d92 = 1 the loss is 0, and the factor is the wear sum alone.
  const double loss = (1.0 - d88) * 0.05 + d84 * 0.1 + d96 * 0.1 + (1.0 - d92) * 0.1;
  return static_cast<float>(sum * (1.0 - loss));
}

bool overRevStep(EngineHealth& engine, float speed, float limit, float dt) {
  if (!engine.running) return false;
  // Above 105% of the limit, health falls by 0.05 per second. Below 0.101 the engine stops, and
  // true is returned only on that step.
  if (std::fabs(speed) > 1.05f * limit) engine.health -= 0.05f * dt;
  if (engine.health < 0.101f) {
    engine.running = 0;
    return true;
  }
  return false;
}

void StallWindow::reset() {
  speeds_.fill(0.0f);
  next_ = 0;
}

void StallWindow::push(float speed) {
  speeds_[next_] = speed;
  // A ring buffer: the oldest of the kLength speeds is overwritten.
  next_ = (next_ + 1) % kLength;
}

bool StallWindow::allAtOrBelow(float threshold) const {
  return std::all_of(speeds_.begin(), speeds_.end(), [threshold](float s) { return s <= threshold; });
}

float engineTorque(const EngineStepInput& in, const EngineConstants& c, const LinearSpline* curve,
                   StallWindow& window) {
  float t = in.hostTorque;
  if (in.running && in.ignition) {
    const float s = std::min(in.limit, std::fabs(in.speed));
    const float sg = static_cast<float>(host::signOf(in.speed));
    const float signedSpeed = sg * s;
    const float e = -(signedSpeed / in.limit) * c.engineBrakeCoefficient * c.maxTorque;
    if ((in.flags & kEngineStallBit) && curve != nullptr) {
      window.push(in.speed);
      // When all kLength recent speeds and the current speed sit below the threshold, a torque
      // against the motion of 10% of max is returned.
      if (window.allAtOrBelow(c.stallThreshold) && c.stallThreshold > in.speed) {
        t = -sg * 0.1f * c.maxTorque;
        if (in.hostTypeBit0) t *= 0.5f;
        return t / 1.05f;
      }
      float q = static_cast<float>(curve->evaluate(signedSpeed)) * in.conditionFactor * in.densityRatio * c.maxTorque;
      if (in.torqueCutActive) q *= in.torqueCut > 0.0f ? in.torqueCut : 0.5f;
      q -= sg * in.frictionTorque;
      const float j = in.conditionFactor * in.densityRatio * 0.05f * c.maxTorque;
      // Below the smaller of 104.71976 and 95% of idle, the curve torque is capped at j.
      const float w = (in.speed < std::min(104.71976f, 0.95f * c.idle) && j < q) ? j : q;
      if (c.idle > in.speed) {
        t = w + e;
      } else {
        // At or above idle, the engine brake and the curve torque blend by throttle. Above the
        // limit the curve part is 0.
        t = (1.0f - in.throttle) * e + (in.speed > in.limit ? 0.0f : q) * in.throttle;
      }
    } else if (in.flags & kEngineModelBit) {
      t = (1.0f - in.throttle) * e + t;
    }
  }
  // Every return divides by 1.05, including the stall path.
  return t / 1.05f;
}

}  // namespace kvl::physics
