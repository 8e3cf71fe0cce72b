/*
 * Gives the host's event-raise call sites plugin entry points. Each adapter receives the event
 * source first and then either the record or a one-word value. It does whatever side work its
 * event needs, then raises the source at once on the calling thread or, while the chosen worker is
 * stepping, posts a copy to that worker's event loop. adapterEntry turns an adapter's number in
 * the table into the address eventRows writes into a site.
 */
#include "plugin/host/events/hook_adapters.h"

#include <array>
#include <atomic>
#include <cstring>

#include <boost/asio/post.hpp>

#include "plugin/host/binding/call_through.h"
#include "plugin/host/binding/hook_address.h"
#include "plugin/host/events/event_records.h"
#include "plugin/host/events/host_event_hub.h"
#include "plugin/host/events/shifter_handling.h"
#include "plugin/host/model/host_audio.h"
#include "plugin/host/model/host_input.h"
#include "plugin/host/model/host_object_bindings.h"
#include "plugin/host/model/host_replay.h"
#include "plugin/host/workers/input_workers.h"
#include "plugin/host/workers/physics_worker.h"

namespace kvl::host {

// The copy is a fixed array captured by value, so the posted lambda never reads the host's record
// after the hook returns. A size above kMaxAdapterRecord is cut to it, and the unused tail stays
// zero.
void postRaise(PeriodicWorker& worker, EventSignal* source, const void* record, std::size_t size, RaiseFunction raise) {
  std::array<unsigned char, kMaxAdapterRecord> copy{};
  std::memcpy(copy.data(), record, size < copy.size() ? size : copy.size());
  boost::asio::post(worker.eventLoop(), [source, copy, raise] { raise(source, copy.data()); });
}

void dispatchRaise(PeriodicWorker& worker, EventSignal* source, const void* record, std::size_t size,
                   RaiseFunction raise) {
  // While the worker is stepping, listeners run later on its loop from a copy; otherwise they run
  // now with the host's own pointer.
  if (worker.isStepping()) {
    postRaise(worker, source, record, size, raise);
  } else {
    raise(source, record);
  }
}

// The host's per-tick consumer takes each car-tick record first.
void consumeTick(const void* record) {
  void* consumer = hostTickConsumer();
  // With no consumer the host routine at 0x601FB0 is skipped; otherwise it is called with the
  // consumer as its this pointer and the same record.
  if (consumer == nullptr) return;
  hostFunction<0x601FB0, void(QZR_THISCALL*)(void*, const void*)>()(consumer, record);
}

namespace {

template <std::size_t Size>
void QZR_THISCALL commonRecord(EventSignal* source, const void* record) noexcept {
  // Size is the byte count copied when the raise is posted. Any exception stops here because the
  // function is noexcept, and an escaping one would end the process instead of returning to the
  // host.
  try {
    dispatchRaise(physicsWorker(), source, record, Size);
  } catch (...) {
  }
}

std::atomic<EngineEventObserver> engineObserver{nullptr};

// The engine record goes to its observer (the sound client) on the calling thread first.
void QZR_THISCALL engineAdapter(EventSignal* source, const void* record) noexcept {
  // The observer is loaded once, so the one tested is the one called even if
  // setEngineEventObserver stores another meanwhile.
  if (EngineEventObserver observer = engineObserver.load()) observer(record);
  commonRecord<sizeof(EngineEvent)>(source, record);
}

// One-word records arrive as the word itself; listeners get a pointer to it.
void QZR_THISCALL commonWord(EventSignal* source, std::uint32_t word) noexcept {
  try {
    // The word lives in this frame, which is enough because dispatchRaise either raises before
    // returning or posts a copy.
    dispatchRaise(physicsWorker(), source, &word, sizeof word);
  } catch (...) {
  }
}

// Shifter record: a copy goes through the controller's shifter handling while the car's shifter
// is free; the worker raises it while it paces, else at once.
void QZR_THISCALL shifterAdapter(EventSignal* source, const void* record) noexcept {
  try {
    // Listeners receive this copy after handleShifter has seen it, not the host's record.
    unsigned char copy[kShifterRecordSize];
    std::memcpy(copy, record, sizeof copy);
    if (shifterFree(HostSoundCar::current())) {
      if (void* input = HostInput::instance()) handleShifter(HostInput::controller(input), copy);
    }
    physicsWorker().raiseOnWorker(source, copy, sizeof copy);
  } catch (...) {
  }
}

// The replay clock's own listener is detached: the clock gets each record first, on this thread.
void QZR_THISCALL replayClockAdapter(EventSignal* source, const void* record) noexcept {
  try {
    if (void* replay = HostReplay::instance()) HostReplayClock::onEvent(HostReplay::clock(replay), record);
    dispatchRaise(physicsWorker(), source, record, 80);
  } catch (...) {
  }
}

void QZR_THISCALL carTickAdapter(EventSignal* source, const void* record) noexcept {
  try {
    consumeTick(record);
    dispatchRaise(physicsWorker(), source, record, sizeof(CarTickRecord));
  } catch (...) {
  }
}

// While the worker steps, one raise in five host replay counter values gets through.
void QZR_THISCALL everyFifthAdapter(EventSignal* source, const void* record) noexcept {
  try {
    PhysicsWorker& worker = physicsWorker();
    if (!worker.isStepping()) {
      source->raise(record);
      return;
    }
    void* replay = HostReplay::instance();
    // While the worker steps, a raise is posted only when the counter is a multiple of five:
    // counts 10 to 14 let only 10 through. Without a replay instance, every raise is posted.
    if (replay != nullptr && HostReplay::tickCount(replay) % 5 != 0) return;
    postRaise(worker, source, record, 64);
  } catch (...) {
  }
}

// Steering: always at once; then the device's controller value goes to the input worker.
void QZR_THISCALL steeringAdapter(EventSignal* source, std::uint32_t word) noexcept {
  try {
    // This raise bypasses dispatchRaise, so it runs on the calling thread even while the physics
    // worker steps.
    source->raise(&word);
    if (void* device = hostInputDevice()) inputWorker().setSteeringValue(hostControllerValue(device));
  } catch (...) {
  }
}

void QZR_THISCALL inputWorkerAdapter(EventSignal* source, const void* record) noexcept {
  try {
    dispatchRaise(inputWorker(), source, record, 8);
  } catch (...) {
  }
}

// Always posted to the physics worker; values 1 and 2 also post an input event.
void QZR_THISCALL alwaysPostAdapter(EventSignal* source, const void* record) noexcept {
  try {
    PhysicsWorker& worker = physicsWorker();
    std::int32_t v = 0;
    // Only the record's first four bytes are read and posted, not the whole record.
    std::memcpy(&v, record, sizeof v);
    postRaise(worker, source, &v, sizeof v);
    if (v != 1 && v != 2) return;
    HostEventHub* hub = HostEventHub::instance();
    if (hub == nullptr) return;
    InputEventRecord input;
    // Value 1 sets flag 16 and value 2 sets flag 32 on the input record sent to the hub's input
    // source.
    input.flags = v == 1 ? 16u : 32u;
    postRaise(worker, hub->input(), &input, sizeof input);
  } catch (...) {
  }
}

struct AdapterRow {
  bool word;
  std::uintptr_t entry;
};

template <typename F>
AdapterRow row(bool word, F f) {
  return {word, hookAddress(f)};
}

const std::array<AdapterRow, kAdapterCount>& adapters() {
  // Adapter number i sits at index i minus 1, so the numbers in eventRows' site list depend on
  // this order. Word marks adapters whose second parameter is the value itself. The table is built
  // once, on first use.
  static const std::array<AdapterRow, kAdapterCount> table = {
      row(true, &commonWord),                        // 1
      row(false, &commonRecord<32>),                 // 2
      row(false, &shifterAdapter),                   // 3
      row(false, &replayClockAdapter),               // 4
      row(false, &carTickAdapter),                   // 5
      row(false, &commonRecord<20>),                 // 6
      row(false, &commonRecord<8>),                  // 7
      row(false, &everyFifthAdapter),                // 8
      row(false, &commonRecord<8>),                  // 9
      row(false, &commonRecord<20>),                 // 10
      row(false, &commonRecord<64>),                 // 11
      row(true, &commonWord),                        // 12
      row(false, &commonRecord<56>),                 // 13
      row(false, &commonRecord<20>),                 // 14
      row(true, &commonWord),                        // 15
      row(false, &engineAdapter),                     // 16
      row(false, &commonRecord<20>),                 // 17
      row(true, &steeringAdapter),                   // 18
      row(false, &commonRecord<12>),                 // 19
      row(false, &commonRecord<112>),                // 20
      row(false, &inputWorkerAdapter),               // 21
      row(false, &commonRecord<32>),                 // 22
      row(false, &alwaysPostAdapter),                // 23
      row(true, &commonWord),                        // 24
      row(false, &commonRecord<sizeof(SuspensionEvent)>),   // 25
      row(false, &commonRecord<sizeof(SuspensionEvent2)>),  // 26
      row(false, &commonRecord<96>),                 // 27
  };
  return table;
}

}  // namespace

void setEngineEventObserver(EngineEventObserver observer) noexcept { engineObserver.store(observer); }

bool adapterTakesWord(int number) noexcept {
  return number >= 1 && number <= kAdapterCount && adapters()[number - 1].word;
}

std::uintptr_t adapterEntry(int number) noexcept {
  // Numbers outside 1 to kAdapterCount give address 0, including the 0 that eventRows keeps for
  // other features' sites.
  return number >= 1 && number <= kAdapterCount ? adapters()[number - 1].entry : 0;
}

}  // namespace kvl::host
