/*
 * Wraps the host replay object and its clock. counters reads the mode, run, frame and tick fields
 * into one ReplayCounters value; storeCounters writes back all of them except the mode. checksum
 * hashes a fixed span of the replay through a host routine whose this is another host global. The
 * clock wrappers forward to host routines, several with a fixed argument of 1. detach unlinks the
 * clock's embedded listener node, and hostSurfaceCounter reads a counter two links below the
 * surface-name object.
 */
#include "plugin/host/model/host_replay.h"

#include "plugin/host/binding/call_through.h"
#include "plugin/host/events/host_listener.h"
#include "plugin/host/model/host_object_accessors.h"

namespace kvl::host {

void* HostReplay::instance() { return hostObject<kGlobal>(); }

// The caller must pass a non-null replay; no field read here checks for null.
ReplayCounters HostReplay::counters(const void* replay) noexcept {
  ReplayCounters c;
  c.mode = mode(replay);
  c.lastRun = fieldAt<std::int32_t>(replay, kLastRunOffset);
  c.recordedFrames = fieldAt<std::int32_t>(replay, kRecordedFramesOffset);
  c.playRun = fieldAt<std::int32_t>(replay, kPlayRunOffset);
  // Only this field is 16 bits wide; it is read and stored as uint16_t to match.
  c.frameInRun = fieldAt<std::uint16_t>(replay, kFrameInRunOffset);
  c.tickCount = tickCount(replay);
  return c;
}

// The mode is not written, so storing saved counters keeps the replay's current mode.
void HostReplay::storeCounters(void* replay, const ReplayCounters& c) noexcept {
  fieldAt<std::int32_t>(replay, kLastRunOffset) = c.lastRun;
  fieldAt<std::int32_t>(replay, kRecordedFramesOffset) = c.recordedFrames;
  fieldAt<std::int32_t>(replay, kPlayRunOffset) = c.playRun;
  fieldAt<std::uint16_t>(replay, kFrameInRunOffset) = c.frameInRun;
  setTickCount(replay, c.tickCount);
}

std::uint32_t HostReplay::checksum(void* replay) {
  // The owner is reread from host global 0x7C29B4 on each call and passed as the routine's this.
  void* owner = hostGlobal<0x7C29B4, void*>();
  using Fn = std::uint32_t(QZR_THISCALL*)(void*, const void*, std::uint32_t);
  // The span starts kChecksummedOffset bytes into the replay and is kChecksummedSize bytes long.
  return hostFunction<0x490C00, Fn>()(owner, addressAt(replay, kChecksummedOffset), kChecksummedSize);
}

void HostReplayClock::afterRecord(void* clock) {
  // The host routine gets the fixed argument 1.
  hostFunction<0x61E150, void(QZR_THISCALL*)(void*, std::int32_t)>()(clock, 1);
}

void HostReplayClock::beforePlay(void* clock) {
  // Like afterRecord, with the same fixed argument of 1.
  hostFunction<0x6208C0, void(QZR_THISCALL*)(void*, std::int32_t)>()(clock, 1);
}

void HostReplayClock::sync(void* clock) { hostFunction<0x61EC60, void(QZR_THISCALL*)(void*)>()(clock); }

void HostReplayClock::onEvent(void* clock, const void* record) {
  hostFunction<0x61E1B0, void(QZR_THISCALL*)(void*, const void*)>()(clock, record);
}

// The node is taken at +200 so that its +4 falls on the clock's +204, where the listener words
// begin.
void HostReplayClock::detach(void* clock) noexcept {
  // The node's words from +204 are laid out as a listener node's from +4.
  auto* node = static_cast<HostListenerNode*>(addressAt(clock, 200));
  unlinkListener(*node);
}

void hostReplayRestart(void* object, std::uint32_t a, std::uint32_t b) {
  hostFunction<0x49A1D0, void(QZR_THISCALL*)(void*, std::uint32_t, std::uint32_t)>()(object, a, b);
}

std::uint32_t hostSurfaceCounter() {
  const void* names = hostSurfaceNames();
  // No surface-name object gives 0.
  if (names == nullptr) return 0;
  const void* inner = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(fieldAt<HostWord>(names, 32)));
  // The inner object is the word at +32; a null inner link gives 0, otherwise the result is the
  // inner object's word at +24.
  return inner == nullptr ? 0 : fieldAt<std::uint32_t>(inner, 24);
}

}  // namespace kvl::host
