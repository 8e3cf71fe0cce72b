/*
 * Runs two periodic workers on the host's controller record and routes controller events into the
 * host. The force-feedback worker ticks the input target each period, and the input worker writes
 * the elapsed seconds into it. The input worker also turns raw events into controls records. Both
 * workers take the host's controller record as their target at an INIT state change. Controls are
 * applied to the current car and raised on the host's input signal, posted to the host thread
 * while the physics worker steps. Constant forces go to the device's DirectInput effect, with
 * dead-zone options re-read each time the host state becomes 1.
 */
#include "plugin/host/workers/input_workers.h"

#include <cmath>
#include <cstring>

#include "plugin/foundation/settings/settings_catalogue.h"
#include "plugin/foundation/settings/settings_readers.h"
#include "plugin/host/binding/call_through.h"
#include "plugin/host/events/host_event_hub.h"
#include "plugin/host/model/host_car.h"
#include "plugin/host/model/host_game.h"
#include "plugin/host/model/host_input.h"
#include "plugin/host/model/host_input_decoder.h"
#include "plugin/host/workers/physics_worker.h"

namespace kvl::host {
namespace {

bool inGame(std::int32_t state) { return state == static_cast<std::int32_t>(HostGameState::game); }

// At the first INIT event the workers take the host's controller record as their target.
void takeInputTarget(PeriodicWorker& worker, void*& target) {
  // Only the first INIT that finds HostInput sets the target. A later INIT keeps the record
  // already taken, and a missing HostInput leaves the target null for the next INIT to try.
  if (worker.hostState() != static_cast<std::int32_t>(HostGameState::init) || target != nullptr) return;
  if (void* input = HostInput::instance()) target = HostInput::controller(input);
}

// The host car's current gear; -1 without a drivetrain or gearbox owner.
std::int32_t currentGear(void* car) {
  void* drivetrain = HostCar::drivetrain(car);
  void* owner = drivetrain == nullptr ? nullptr : HostDrivetrain::gearboxOwner(drivetrain);
  return owner == nullptr ? -1 : currentGearOf(gearboxOf(owner));
}

// Force-feedback output state, written only by sendConstantForce.
std::int32_t lastForceState = 0;
// Dead-zone settings start at 0; while deadZone is 0 no magnitude is ever zeroed, since 0 >
// fabs(raw) is never true.
float deadZone = 0.0f;
std::int32_t deadZoneThreshold = 0;

// The DirectInput parameter block of a constant force (host layout, 56 bytes).
struct ConstantForceEffect {
  std::uint32_t size = 56;
  std::uint32_t flags = 0x12;  // cartesian, object offsets
  // 0xFFFFFFFF is DirectInput's infinite duration, so each force lasts until the next
  // SetParameters.
  std::uint32_t duration = 0xFFFFFFFFu;
  std::uint32_t samplePeriod = 0;
  std::uint32_t gain = 0;
  std::uint32_t triggerButton = 0;
  std::uint32_t triggerRepeatInterval = 0;
  std::uint32_t axes = 1;
  HostWord axisList = 0;
  HostWord direction = 0;
  HostWord envelope = 0;
  // typeSpecific points at one int32 magnitude, hence a size of 4.
  std::uint32_t typeSpecificSize = 4;
  HostWord typeSpecific = 0;
  std::uint32_t startDelay = 0;
};
QZR_HOST_LAYOUT_ASSERT(sizeof(ConstantForceEffect) == 56, "effect parameter block is 56 bytes");
constexpr std::uint32_t kSetParametersFlags = 0x20000141u;  // start, type-specific, direction, duration

HostWord wordOf(const void* p) { return static_cast<HostWord>(reinterpret_cast<std::uintptr_t>(p)); }

}  // namespace

ForceFeedbackWorker::ForceFeedbackWorker()
    : PeriodicWorker(readForceFeedbackRate(), &HostGame::gameState) {
  // The target is taken in the game-state listener; until then shouldRun is false and no tick is
  // stepped.
  stateNode_.bind(this, [](void* self, const void*) {
    auto* worker = static_cast<ForceFeedbackWorker*>(self);
    takeInputTarget(*worker, worker->inputTarget_);
  });
  if (HostEventHub* hub = HostEventHub::instance()) {
    linkListeners(hub->gameStateChanged(), hub->shutdown());
    appendListener(hub->gameStateChanged()->catchAll(), stateNode_);
  }
  // start does nothing when the option rate is 0 or less, so the worker then never runs.
  start();
}

// The tick ignores elapsed time and periods; each step sends the force once.
void ForceFeedbackWorker::step(std::int64_t, std::int32_t) { HostInputTarget::tick(inputTarget_); }

bool ForceFeedbackWorker::shouldRun() {
  return inputTarget_ != nullptr && rate() > 0 && hostActiveFlag() != 0 && !HostInputTarget::locked(inputTarget_);
}

InputWorker::InputWorker() : PeriodicWorker(readInputRate(), &HostGame::gameState) {
  stateNode_.bind(this, [](void* self, const void*) {
    auto* worker = static_cast<InputWorker*>(self);
    takeInputTarget(*worker, worker->inputTarget_);
  });
  rawInputNode_.bind(this, [](void* self, const void* record) {
    static_cast<InputWorker*>(self)->onRawInput(*static_cast<const RawInputRecord*>(record));
  });
  if (HostEventHub* hub = HostEventHub::instance()) {
    linkListeners(hub->gameStateChanged(), hub->shutdown());
    appendListener(hub->gameStateChanged()->catchAll(), stateNode_);
    appendListener(hub->rawInput()->catchAll(), rawInputNode_);
  }
  // The decoder is installed only when the host game already exists as the worker is first built.
  if (void* game = HostGame::instance()) installInputDecoder(HostGame::inputDecoderSlot(game));
  start();
}

void InputWorker::step(std::int64_t elapsedMicros, std::int32_t) {
  if (inputTarget_ == nullptr) return;
  // Example: elapsedMicros 16667 writes about 0.016667 seconds. The pacing hands over whole
  // periods, so this is a multiple of the period.
  HostInputTarget::setValue(inputTarget_, static_cast<float>(static_cast<double>(elapsedMicros) / 1000000.0));
}

bool InputWorker::shouldRun() {
  return inputTarget_ != nullptr && rate() > 0 && hostActiveFlag() != 0 && inGame(hostState()) &&
         !HostInputTarget::locked(inputTarget_);
}

InputEventRecord controlsFromRaw(const RawInputRecord& raw) noexcept {
  InputEventRecord r;
  std::memcpy(r.controls, raw.controls, sizeof r.controls);
  r.value = raw.value;
  r.extra = raw.value4;
  if (raw.flags != 0) {
    // Bits 1 and 2 are kept, 0x20 becomes 0x10 and 0x40 becomes 0x20, and all other raw bits are
    // dropped. Bit 4 is kept only with a nonzero gearPlusOne, so gearPlusOne 3 gives gear 2.
    if ((raw.flags & 4u) != 0 && raw.gearPlusOne != 0) {
      r.flags |= 4u;
      r.gear = raw.gearPlusOne - 1;
    }
    if ((raw.flags & 1u) != 0) r.flags |= 1u;
    if ((raw.flags & 2u) != 0) r.flags |= 2u;
    if ((raw.flags & 0x20u) != 0) r.flags |= 0x10u;
    if ((raw.flags & 0x40u) != 0) r.flags |= 0x20u;
  }
  return r;
}

void deliverControls(InputEventRecord record) {
  if (void* car = HostCar::current()) {
    // A gear request equal to the engaged gear is cleared before the car sees the record.
    if ((record.flags & 4u) != 0 && currentGear(car) == record.gear) record.flags &= ~4u;
    HostCar::applyControls(car, &record);
  }
  HostEventHub* hub = HostEventHub::instance();
  if (hub == nullptr) return;
  EventSignal* input = hub->input();
  PhysicsWorker& physics = physicsWorker();
  if (physics.isStepping()) {
    // The record is captured by value, so the posted raise reads its own copy after this call has
    // returned.
    physics.postToHost([input, record] { input->raise(&record); });
  } else {
    input->raise(&record);
  }
}

void InputWorker::onRawInput(const RawInputRecord& raw) {
  // The raw value is stored before delivery, and sendConstantForce reads it for the dead zone.
  rawInputValue_.exchange(raw.value);
  deliverControls(controlsFromRaw(raw));
}

void InputWorker::deferHostPoll(void* object, std::int32_t value) {
  if (isStepping()) {
    postToHost([object, value] { hostInputPoll(object, value); });
  } else {
    hostInputPoll(object, value);
  }
}

ForceFeedbackWorker& forceFeedbackWorker() {
  // Built on the first call; the constructor starts the worker's thread.
  static ForceFeedbackWorker worker;
  return worker;
}

InputWorker& inputWorker() {
  static InputWorker worker;
  return worker;
}

void QZR_THISCALL sendConstantForce(void* device, std::int32_t magnitude) noexcept {
  try {
    // The effect pointer is the word at byte 672 of the device; without one, nothing is sent and
    // lastForceState is left as it was.
    void* effect = reinterpret_cast<void*>(static_cast<std::uintptr_t>(fieldAt<HostWord>(device, 672)));
    if (effect == nullptr) return;
    const std::int32_t state = physicsWorker().hostState();
    // The options are read only on the change into state 1. Example: a threshold option of 0.05
    // becomes 500 on the 10000 scale.
    if (lastForceState != 1 && state == 1) {
      deadZone = FfbDeadZoneOption(0.0f).read();
      const float t = FfbDeadZoneThresholdOption(0.0f).read();
      deadZoneThreshold = t > 0.0f ? static_cast<std::int32_t>(t * 10000.0f) : 0;
    }
    // Example: 12000 is clamped to 10000 and -15000 to -10000.
    std::int32_t m = magnitude < -10000 ? -10000 : (magnitude > 10000 ? 10000 : magnitude);
    const float raw = inputWorker().rawInputValue();
    // The force is zeroed only when both the raw input lies inside deadZone and the magnitude is
    // below the threshold. Example: deadZone 0.1, raw 0.05, threshold 500 and m 300 give 0.
    if (deadZone > std::fabs(raw) && std::abs(m) < deadZoneThreshold) m = 0;

    std::int32_t direction = 0;
    std::int32_t constantForce = m;
    ConstantForceEffect parameters;
    // The block holds the addresses of these locals, which stay alive until SetParameters returns.
    parameters.direction = wordOf(&direction);
    parameters.typeSpecific = wordOf(&constantForce);
    // IDirectInputEffect::SetParameters, slot 6 of the effect's table (callee cleans).
    using SetParameters = std::int32_t(QZR_STDCALL*)(void*, const ConstantForceEffect*, std::uint32_t);
    tableEntry<SetParameters>(effect, 6 * kTableEntrySize)(effect, &parameters, kSetParametersFlags);
    // Recorded only after a send, so the state-1 check compares against the state of the last
    // force actually sent.
    lastForceState = state;
  } catch (...) {
  }
}

void QZR_THISCALL forceFeedbackHook(void* device, std::int32_t magnitude) noexcept {
  try {
    // While the worker runs it sends the forces itself, and the host's own call is dropped.
    if (forceFeedbackWorker().isRunning()) return;
    sendConstantForce(device, magnitude);
  } catch (...) {
  }
}

void QZR_THISCALL inputPollHook(void* object, std::int32_t value) noexcept {
  try {
    inputWorker().deferHostPoll(object, value);
  } catch (...) {
  }
}

void QZR_THISCALL inputEventHook(void*, const InputEventRecord* record) noexcept {
  try {
    // A null record is dropped; a valid one is copied before delivery.
    if (record != nullptr) deliverControls(*record);
  } catch (...) {
  }
}

}  // namespace kvl::host
