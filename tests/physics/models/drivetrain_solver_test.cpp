/*
 * Checks the wheel-lock direction and the stick-slip coupling. A recording host stands in for the
 * two steps the coupling calls back, so each test can see which step ran and with what value.
 * coupling() gives a base input that each test alters.
 */
#include "plugin/physics/models/drivetrain_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace kvl::physics;

// Keeps the argument of each callback in call order, and freeStep answers with freeTakesOver.
struct RecordingHost : CouplingHost {
  std::vector<float> synchronised, free;
  bool freeTakesOver = false;
  void synchronisedStep(float f) override { synchronised.push_back(f); }
  bool freeStep(float t) override {
    free.push_back(t);
    return freeTakesOver;
  }
};

TEST(WheelLock, BandEdgesDoNotLock) {
  struct Case {
    float u, hb, f;
    int direction;
  } cases[] = {{2.0f, 1.0f, 3.0f, 0}, {-4.0f, 1.0f, 3.0f, 0}, {2.5f, 1.0f, 3.0f, 1}, {-4.5f, 1.0f, 3.0f, -1}, {0.0f, 0.0f, 0.0f, 0}};
  // With hb 1 and f 3, the values 2 and -4 give 0 while 2.5 gives 1 and -4.5 gives -1. All zeros
  // give 0.
  for (const Case& c : cases) EXPECT_EQ(wheelLockDirection(c.u, c.hb, c.f), c.direction) << c.u;
}

// The target speed is ratio × gear ratio = 30, and the inertias add to 0.25.
CouplingInput coupling() {
  CouplingInput in;
  in.limit = 100.0f;
  in.ratio = 10.0f;
  in.gearRatio = 3.0f;
  in.dt = 0.01f;
  in.inertiaFront = 0.2f;
  in.inertiaRear = 0.05f;
  in.engaged = true;
  return in;
}

TEST(StickSlip, NotEngagedRunsFreeAndOutputsNothing) {
  RecordingHost host;
  CouplingState s{1, 1, 50.0f};
  CouplingInput in = coupling();
  in.engaged = false;
  in.torque = 25.0f;
  // Disengaged, the speed takes all the torque over the summed inertia: 50 + 25 / 0.25 × 0.01 =
  // 51.
  EXPECT_EQ(stickSlip(s, in, host), 0.0f);
  EXPECT_EQ(s.slipSign, 0);
  EXPECT_FLOAT_EQ(s.speed, 50.0f + 25.0f / 0.25f * 0.01f);
}

TEST(StickSlip, GripWithinTheLimitConservesMomentum) {
  RecordingHost host;
  // The state is slip sign 0, synchronised 1 and speed 29. Gripping snaps the speed to the target
  // 30, passes the momentum change 0.25 × 1 to the synchronised step, and outputs 40 − 0.25 / 0.01
  // = 15.
  CouplingState s{0, 1, 29.0f};
  CouplingInput in = coupling();
  in.torque = 40.0f;
  const float out = stickSlip(s, in, host);
  ASSERT_EQ(host.synchronised.size(), 1u);
  // The engine's change of momentum is what the synchronised step receives.
  EXPECT_FLOAT_EQ(host.synchronised[0], 0.25f * (30.0f - 29.0f));
  EXPECT_FLOAT_EQ(out, 40.0f - 0.25f / 0.01f);
  EXPECT_EQ(s.speed, 30.0f);
  EXPECT_EQ(s.slipSign, 0);
}

TEST(StickSlip, SlipStartsAndIsIntegratedInTheSameCall) {
  RecordingHost host;
  // A torque of 150 is over the limit of 100, so 100 is passed on and given to the free step. The
  // remaining 50 turns only the front inertia: 35 + 50 / 0.2 × 0.01 = 37.5.
  CouplingState s{0, 0, 35.0f};
  CouplingInput in = coupling();
  in.torque = 150.0f;
  EXPECT_EQ(stickSlip(s, in, host), 100.0f);
  EXPECT_EQ(host.free, std::vector<float>{100.0f});
  EXPECT_EQ(s.slipSign, 1);
  EXPECT_FLOAT_EQ(s.speed, 35.0f + 50.0f / 0.2f * 0.01f);
  // Torque falls: the engine slows to the gearbox speed and the coupling grips again.
  in.torque = -2000.0f;
  stickSlip(s, in, host);
  EXPECT_EQ(s.slipSign, 0);
  EXPECT_EQ(s.synchronised, 1);
  EXPECT_EQ(s.speed, 30.0f);
}

TEST(StickSlip, SignOfANaNSpeedIsItsSignBit) {
  // The slip sign compares with the sign of (speed - target): a NaN speed has the sign of its
  // sign bit, so a slipping coupling keeps slipping in that direction.
  for (int sign : {1, -1}) {
    RecordingHost host;
    CouplingState s{sign, 1, std::copysign(std::numeric_limits<float>::quiet_NaN(), static_cast<float>(sign))};
    CouplingInput in = coupling();
    in.torque = 50.0f;
    EXPECT_EQ(stickSlip(s, in, host), sign * 100.0f) << sign;
    EXPECT_EQ(s.slipSign, sign) << sign;
  }
}

// A zero step or zero inertia outputs 0, keeps the speed and calls no synchronised step.
TEST(StickSlip, ZeroStepOrInertiaChangesNothing) {
  RecordingHost host;
  CouplingInput noStep = coupling(), noInertia = coupling();
  noStep.dt = 0.0f;
  noInertia.inertiaFront = noInertia.inertiaRear = 0.0f;
  for (CouplingInput in : {noStep, noInertia}) {
    in.torque = 150.0f;
    CouplingState s{0, 1, 35.0f};
    EXPECT_EQ(stickSlip(s, in, host), 0.0f);
    EXPECT_EQ(s.speed, 35.0f);
  }
  EXPECT_TRUE(host.synchronised.empty());
}

}  // namespace
