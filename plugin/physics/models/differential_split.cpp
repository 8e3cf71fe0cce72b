/*
 * Solves the torque split of one driven axle over raw copies of the drivetrain solver's words.
 * Each word is read as a float or an integer by index: wheel data sits in 50-word blocks and axle
 * data in 5-word blocks. solveAxle rebuilds the axle's 2 x 2 matrix while change flag 367 is set,
 * then iterates the locked wheels' outputs through its inverse. It then tests the free wheels for
 * locking, integrates the axle sums, re-sums while locked wheels release, and ends with the host's
 * wheel steps. splitSide and differentialLocks are standalone helpers.
 */
#include "plugin/physics/models/differential_split.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "plugin/host/model/small_hook_maths.h"
#include "plugin/physics/models/differential_model.h"
#include "plugin/physics/models/drivetrain_model.h"
#include "plugin/physics/models/drivetrain_solver.h"
#include "plugin/physics/models/wheel_lock_solver.h"

namespace kvl::physics {

// The sign s is taken from the first non-zero of drive x direction and drive x speed. Failing
// both, it comes from the axle's share plus y, so a wheel at rest still gets a side. For example,
// drive 1, direction 0 and speed -2 give s = -signOf(-2).
SplitSide splitSide(const SplitWheel& w, int wheel, float axleDrive, float rearShare) {
  SplitSide side;
  const float t = w.drive;
  side.a = std::fabs(t * w.speed);
  const float y = (w.handbrake - w.inertia * w.acceleration) * t;
  float s = 0.0f;
  if (t * w.direction != 0.0f) {
    s = static_cast<float>(-host::signOf(t * w.direction));
  } else if (t * w.speed != 0.0f) {
    s = static_cast<float>(-host::signOf(t * w.speed));
  } else {
    s = static_cast<float>(-host::signOf(axleShare(axleDrive, wheel, rearShare) + y));
  }
  // With the auxiliary word set, b is the size of the locked torque pushed by s plus y. Otherwise
  // b is the size of the inertia term alone.
  side.b = w.aux ? std::fabs(s * w.lockedTorque + y) : std::fabs(-t * w.acceleration * w.inertia);
  return side;
}

DifferentialLocks differentialLocks(float throttlePoint0, float brakePoint0) {
  // The throttle point goes on unchanged as the viscous lock value.
  return {biasRatio(throttlePoint0), biasRatio(brakePoint0), throttlePoint0};
}

namespace {

// Both helpers read the same 32-bit word, so one index can hold a float or an integer as the host
// keeps it.
float& fw(AxleSolverState& s, int i) { return *reinterpret_cast<float*>(&s.words[i]); }
int32_t& iw(AxleSolverState& s, int i) { return *reinterpret_cast<int32_t*>(&s.words[i]); }

// Word 41 of a wheel's block is its lock direction: 0 when free, or +1 or -1 as set by lockTest.
bool locked(AxleSolverState& s, int w) { return iw(s, 50 * w + 41) != 0; }
bool validWheel(int w) { return w >= 0 && w <= 3; }
bool validAxle(int a) { return a >= 0 && a <= 2; }

// Counts at most one change between rebuilds. Word 367 flags a pending rebuild, rebuildMatrix
// clears it, and solveAxle rebuilds at its next call while the flag is set.
void countChange(AxleSolverState& s, int counter) {
  if (iw(s, 367) == 0) ++iw(s, counter);
  iw(s, 367) = 1;
}

// Rebuilds the axle's 2 x 2 matrix and its inverse; false when it is singular (the axle is then
// left free).
bool rebuildMatrix(AxleSolverState& s, const AxleStatics& st, int a) {
  const int b = st.wheels[a][0], c = st.wheels[a][1];
  const bool anyLocked = locked(s, b) || locked(s, c);
  // Word 317 + a marks the axle as uncoupled. It is set when the axle's sign word is 0 and a wheel
  // is locked, and below when the matrix is singular.
  iw(s, 317 + a) = (iw(s, 5 * a + 5) == 0 && anyLocked) ? 1 : 0;
  for (int w : {b, c}) {
    // Slot w & 1 picks the row this wheel fills: words 284 and 285, or words 286 and 287.
    const int slot = w & 1;
    const int x = st.axle[w];
    const float m = st.radiusWeight[x] * st.factor[w];
    const float inertia = fw(s, 50 * w + 45);
    // A radius weight or factor word of 0 gives m = 0: inertia / m would put an infinity into the matrix.
    float diagonal = m != 0.0f ? inertia / m : 0.0f;
    if (locked(s, w)) diagonal += fw(s, 280) * 0.5f * m;
    fw(s, 284 + 2 * slot) = diagonal;
    fw(s, 285 + 2 * slot) = iw(s, 317 + x) != 0 ? (locked(s, w) ? 1.0f : 0.0f) : 0.5f * inertia;
  }
  const float m[4] = {fw(s, 284), fw(s, 285), fw(s, 286), fw(s, 287)};
  float inverse[4];
  iw(s, 367) = 0;
  ++iw(s, 360);
  if (!invert2x2(m, inverse)) {
    iw(s, 317 + a) = 1;
    return false;
  }
  // The inverse goes to words 288 to 291, which solveAxle reads to form p and q.
  for (int i = 0; i < 4; ++i) fw(s, 288 + i) = inverse[i];
  return true;
}

void wheelOutput(AxleSolverState& s, const AxleStatics& st, int w) {
  const int x = st.axle[w];
  if (!locked(s, w)) {
    fw(s, 332 + w) = 0.0f;
    return;
  }
  const float h = st.aux[w] ? st.handbrake[w] - static_cast<float>(iw(s, 50 * w + 41)) * fw(s, 50 * w + 62) : 0.0f;
  fw(s, 332 + w) = st.driveFlag[x] * fw(s, 223) * (st.radiusWeight[x] * 0.5f * st.factor[w]) + (h - fw(s, 5 * x + 7));
}

void lockTest(AxleSolverState& s, const AxleStatics& st, int w) {
  if (locked(s, w)) {
    s.hold[w] = 0;
    return;
  }
  const int x = st.axle[w];
  const float f = st.driveFlag[x];
  // u is the wheel's drive torque, less the scratch drive's share, minus the axle torque in word
  // 5x + 7.
  const float u = (f * fw(s, 223) - f * *s.scratchDrive * fw(s, 280)) * 0.5f * st.radiusWeight[x] * st.factor[w] -
                  fw(s, 5 * x + 7);
  const float hb = st.aux[w] ? st.handbrake[w] : 0.0f;
  const float lockedTorque = st.aux[w] ? fw(s, 50 * w + 62) : 0.0f;
  const int direction = wheelLockDirection(u, hb, lockedTorque);
  if (direction == 0) {
    s.hold[w] = 0;
    return;
  }
  iw(s, 50 * w + 41) = direction;
  fw(s, 50 * w + 40) = 1.0f;
  // A new lock is held for this step by copying the wheel's factor bits into hold, so resum does
  // not release it straight away.
  s.hold[w] = st.factorBits[w];
  countChange(s, 361);
}

// The axle's sums from its wheels.
void sumAxle(AxleSolverState& s, const AxleStatics& st, int a) {
  const int b = st.wheels[a][0], c = st.wheels[a][1];
  fw(s, 5 * a + 4) = fw(s, 50 * b + 37) + fw(s, 50 * c + 37);
  fw(s, 5 * a + 3) = (fw(s, 50 * c + 37) * st.factor[c] + fw(s, 50 * b + 37) * st.factor[b]) * st.radiusWeight[a] * 0.5f;
  const int sign = host::signOf(fw(s, 5 * a + 4));
  // When the sum is 0, the sign comes from the two lock directions added together, so opposite
  // locks give 0.
  iw(s, 5 * a + 5) = sign != 0 ? sign : host::signOf(static_cast<float>(iw(s, 50 * b + 41) + iw(s, 50 * c + 41)));
}

// The axle's sums, then its locked wheels turning against their lock released; true when one was.
bool resum(AxleSolverState& s, const AxleStatics& st, int a) {
  const int b = st.wheels[a][0], c = st.wheels[a][1];
  sumAxle(s, st, a);
  bool released = false;
  for (int w : {b, c}) {
    const int direction = iw(s, 50 * w + 41);
    if (direction != 0 && host::signOf(fw(s, 50 * w + 37)) != direction && s.hold[w] == 0) {
      fw(s, 50 * w + 37) = 0.0f;
      iw(s, 50 * w + 41) = 0;
      released = true;
    }
  }
  return released;
}

}  // namespace

uint32_t solveAxle(AxleSolverState& s, const AxleStatics& st, int a, float dt, AxleSolveHost& host) {
  // Axle 0 and any other index return 0 without touching the state.
  if (a != 1 && a != 2) return 0;
  const int b = st.wheels[a][0], c = st.wheels[a][1];
  if (!validWheel(b) || !validWheel(c) || !validAxle(st.axle[b]) || !validAxle(st.axle[c])) return 0;
  const float fa = st.driveFlag[a];
  if (iw(s, 367) != 0) rebuildMatrix(s, st, a);
  if (locked(s, b) || locked(s, c)) {
    float p = 0.0f, q = 0.0f;
    // At most five rounds. The loop stops once the axle is coupled or its limit word 5a + 6 covers
    // |q|. Otherwise the sign follows q and the matrix is rebuilt.
    for (int round = 0; round < 5; ++round) {
      fw(s, 5 * a + 7) = static_cast<float>(iw(s, 5 * a + 5)) * fw(s, 5 * a + 6);
      wheelOutput(s, st, b);
      wheelOutput(s, st, c);
      p = fw(s, 332 + c) * fw(s, 289) + fw(s, 332 + b) * fw(s, 288);
      q = fw(s, 332 + c) * fw(s, 291) + fw(s, 332 + b) * fw(s, 290);
      s.scratch[0] = p;
      s.scratch[a] = q;
      if (iw(s, 317 + a) == 0 || fw(s, 5 * a + 6) >= std::fabs(q)) break;
      iw(s, 5 * a + 5) = host::signOf(q);
      ++iw(s, 363);
      rebuildMatrix(s, st, a);
    }
    // An uncoupled axle takes q as its torque, and q then adds nothing to the axle sum.
    if (iw(s, 317 + a) != 0) {
      fw(s, 5 * a + 7) = q;
      q = 0.0f;
    }
    *s.scratchDrive = 0.0f;
    // The lock tests run with the scratch drive at 0. Only afterwards does it take fa x p.
    lockTest(s, st, b);
    lockTest(s, st, c);
    *s.scratchDrive = fa * p;
    fw(s, 5 * a + 3) += p * dt;
    fw(s, 5 * a + 4) += q * dt;
    // The sum and the sign it is compared with go to 0, as in the host's own centre balance;
    // the axle keeps its torque.
    if (host::signOf(fw(s, 5 * a + 4)) != iw(s, 5 * a + 5)) {
      fw(s, 5 * a + 4) = 0.0f;
      iw(s, 5 * a + 5) = 0;
      countChange(s, 364);
    }
    for (int w : {b, c}) {
      // An axle of radius weight 0 leaves its wheels' values: dividing by it would make them infinite.
      if (locked(s, w) && s.hold[w] == 0 && st.radiusWeight[a] != 0.0f) {
        fw(s, 50 * w + 37) = fw(s, 5 * a + 3) * st.factor[w] / st.radiusWeight[a] + 0.5f * fw(s, 5 * a + 4);
      }
    }
    // Re-sums up to kMaxWheelLockPasses times while a release happens, since each release changes
    // the sums.
    for (int pass = 0; pass < kMaxWheelLockPasses && resum(s, st, a); ++pass) {
    }
  } else {
    *s.scratchDrive = 0.0f;
    fw(s, 5 * a + 7) = 0.0f;
    lockTest(s, st, b);
    lockTest(s, st, c);
    // Only the sums: a wheel the lock test has just locked stays locked for this step.
    sumAxle(s, st, a);
  }
  fw(s, 225) = fa * fw(s, 5 * a + 3);
  uint32_t result = 0;
  for (int w : {b, c}) {
    if (st.aux[w]) {
      const float old = fw(s, 50 * w + 25);
      fw(s, 50 * w + 25) = fw(s, 50 * w + 37);
      fw(s, 50 * w + 29) = static_cast<float>(iw(s, 50 * w + 41));
      // A step of no time keeps the rate: (new - old) / 0 would put an infinity or NaN into the wheel's history.
      if (dt != 0.0f) fw(s, 50 * w + 21) = (fw(s, 50 * w + 37) - old) / dt;
    } else {
      host.wheelStep(w, dt);
    }
    // Each pass also steps the wheel at the other end (0 and 2, 1 and 3). The result returned is
    // that of the last such call.
    result = host.wheelStep(w < 2 ? w + 2 : w - 2, dt);
  }
  return result;
}

}  // namespace kvl::physics
