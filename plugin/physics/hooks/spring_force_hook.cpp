/*
 * Takes over a suspension spring's force call. A bump stop and high-speed damping are computed
 * from the spring parameter block, the component's state and its wheel, and the results are
 * written to the component, the state and the wheel. The block's stiffness, bump damping and break
 * and rebound words are then swapped for one run of the host's spring routine with the caller's
 * arguments, and put back before the host's finish routine gives the return word. Without a
 * parameter block or state, both host routines run untouched.
 */
#include "plugin/physics/hooks/spring_force_hook.h"

#include "plugin/host/binding/call_through.h"
#include "plugin/host/model/host_car.h"
#include "plugin/host/model/host_car_setup.h"
#include "plugin/physics/models/spring_damper_model.h"

namespace kvl::physics {

using host::fieldAt;

namespace {

// The spring parameter block's words the hook changes for one host call.
constexpr std::size_t kEngage = 40, kStiffness = 152, kBumpDamping = 216, kBumpBreak = 232, kReboundBreak = 248,
                      kReboundDamping = 280;

// Progressive stops need both setup objects, the range flag bit and bit 0 of the setup word; any
// missing object means linear.
bool progressiveBumpStops() {
  const void* ranges = host::hostCarSetupRanges();
  const void* setup = host::hostCarSetup();
  return ranges != nullptr && setup != nullptr && (fieldAt<std::uint32_t>(ranges, 3640) & 0x20000u) != 0 &&
         (fieldAt<std::uint32_t>(setup, 1692) & 1u) != 0;
}

}  // namespace

std::uint32_t QZR_THISCALL springForceHook(void* component, std::uint32_t position, float length, float velocity,
                                           std::uint32_t a, std::uint32_t b, std::uint32_t c) noexcept {
  using HostSpring = void(QZR_THISCALL*)(void*, std::uint32_t, float, float, std::uint32_t, std::uint32_t, std::uint32_t);
  using HostFinish = std::uint32_t(QZR_THISCALL*)(void*);
  try {
    void* block = host::HostCar::wordPointer(component, 4);
    void* state = host::HostCar::wordPointer(component, 8);
    // The host's spring and finish routines run in the same order as on the main path.
    if (block == nullptr || state == nullptr) {
      host::hostFunction<0x52E090, HostSpring>()(component, position, length, velocity, a, b, c);
      return host::hostFunction<0x52DD70, HostFinish>()(component);
    }
    void* wheel = host::HostCar::wordPointer(state, 24);
    const void* wheelBlock = wheel == nullptr ? nullptr : host::HostWheel::body(wheel);

    BumpStopInput in;
    in.length = length;
    in.engageLength = fieldAt<float>(block, kEngage);
    // Travel and rebound ratio fall to 0 when the wheel or its body is missing.
    in.travel = wheelBlock == nullptr ? 0.0f : bumpStopTravel(fieldAt<float>(wheelBlock, 1052));
    in.progressive = progressiveBumpStops();
    in.stiffness = fieldAt<float>(block, kStiffness);
    in.damping = fieldAt<float>(block, kBumpDamping);
    in.velocity = velocity;
    in.reboundRatio = wheelBlock == nullptr ? 0.0f : fieldAt<float>(wheelBlock, 508);
    const BumpStop stop = bumpStopFor(in);
    fieldAt<float>(component, 48) = stop.factorOutput;
    fieldAt<float>(component, 52) = stop.stiffnessOutput;
    fieldAt<float>(component, 56) = stop.dampingOutput;

    // The five originals are saved before any are overwritten; the restore below uses the same
    // order.
    const float saved[] = {fieldAt<float>(block, kStiffness), fieldAt<float>(block, kBumpDamping),
                           fieldAt<float>(block, kBumpBreak), fieldAt<float>(block, kReboundBreak),
                           fieldAt<float>(block, kReboundDamping)};
    fieldAt<float>(block, kStiffness) = stop.stiffness;
    fieldAt<float>(block, kBumpDamping) = stop.damping;

    const void* scaleObject = host::HostCar::wordPointer(component, 16);
    HighSpeedInput hs;
    // High-speed damping is fed the saved break and rebound words, not the bump-stop values, and
    // its bump damping comes from the state's +20 rather than the block.
    hs.bumpBreak = saved[2];
    hs.reboundBreak = saved[3];
    hs.reboundDamping = saved[4];
    hs.reboundScale = scaleObject == nullptr ? 0.0f : fieldAt<float>(scaleObject, 4);
    hs.bumpDamping = fieldAt<float>(state, 20);
    hs.velocity = velocity;
    hs.activeBump = fieldAt<float>(state, 12);
    hs.activeRebound = fieldAt<float>(state, 16);
    const HighSpeedDamping d = highSpeedDampingFor(hs);
    fieldAt<float>(block, kBumpBreak) = d.bumpBreak;
    fieldAt<float>(block, kReboundBreak) = d.reboundBreak;
    fieldAt<float>(block, kReboundDamping) = d.reboundDamping;
    fieldAt<float>(state, 12) = d.activeBump;
    fieldAt<float>(state, 16) = d.activeRebound;
    // The wheel gets copies of the active values and breaks only when the component has a wheel.
    if (wheel != nullptr) {
      fieldAt<float>(wheel, 3712) = d.activeBump;
      fieldAt<float>(wheel, 3716) = d.activeRebound;
      fieldAt<float>(wheel, 3720) = d.bumpBreak;
      fieldAt<float>(wheel, 3724) = d.reboundBreak;
    }

    // Caught here so that the block is always restored even if the host's spring routine throws.
    try {
      host::hostFunction<0x52E090, HostSpring>()(component, position, length, velocity, a, b, c);
    } catch (...) {
    }
    fieldAt<float>(block, kStiffness) = saved[0];
    fieldAt<float>(block, kBumpDamping) = saved[1];
    fieldAt<float>(block, kBumpBreak) = saved[2];
    fieldAt<float>(block, kReboundBreak) = saved[3];
    fieldAt<float>(block, kReboundDamping) = saved[4];
    // The finish routine runs after the restore, so it sees the block's own values.
    return host::hostFunction<0x52DD70, HostFinish>()(component);
  } catch (...) {
    return 0;
  }
}

}  // namespace kvl::physics
