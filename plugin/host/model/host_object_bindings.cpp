/*
 * Implements the small host bindings: direct reads and calls at host addresses, the race timer
 * update, and two pointer-chain lookups. Both lookups go through a null-tolerant link reader, so a
 * chain stops quietly at its first empty link. The geometry root resolves its module address only
 * once the Spindle3D base has been recorded.
 */
#include "plugin/host/model/host_object_bindings.h"

#include "plugin/host/binding/call_through.h"
#include "plugin/host/binding/module_address.h"

namespace kvl::host {
namespace {

// Reads the pointer word at the offset and passes a null object through as null. This lets nested
// calls stop at the first null link without dereferencing it.
const void* linkAt(const void* object, std::size_t offset) noexcept {
  return object == nullptr ? nullptr
                           : reinterpret_cast<const void*>(static_cast<std::uintptr_t>(fieldAt<HostWord>(object, offset)));
}

// Nothing writes it: the position of a dashboard the race does not lead to.
const float kNoDashboard[2] = {0.0f, 0.0f};

}  // namespace

std::int32_t hostEventGlobal() { return hostGlobal<0x7C2CA0, std::int32_t>(); }

std::int32_t hostCallEventPair(std::int32_t object, std::int32_t value) {
  return hostFunction<0x492AE0, std::int32_t(QZR_THISCALL*)(std::int32_t, std::int32_t)>()(object, value);
}

std::int32_t HostObject::callSlot40(void* object, std::int32_t value) {
  // The slot's byte offset is 40 * 4 = 160 into the object's table.
  return tableEntry<std::int32_t(QZR_THISCALL*)(void*, std::int32_t)>(object, 40 * 4)(object, value);
}

void HostRaceTime::addElapsedTime(void* race, float seconds) noexcept {
  // A null race or a nonzero hold word leaves the time as it was. For example, hold 0 with 1.5 at
  // +0x140 plus 0.25 seconds gives 1.75.
  if (race == nullptr || fieldAt<std::int32_t>(race, kHoldOffset) != 0) return;
  fieldAt<float>(race, kElapsedOffset) += seconds;
}

const float* HostCockpit::dashLayout(const void* race) noexcept {
  // Three links in turn: +0x7CC of the race, +0x40 of that, +4 of that. Any null along the way
  // yields null here.
  const void* layout = linkAt(linkAt(linkAt(race, 0x7CC), 0x40), 4);
  return layout == nullptr ? kNoDashboard : &fieldAt<float>(layout, 0xB8);
}

void* hostTickConsumer() { return hostObject<0x167EA90>(); }

void* SpindleGeometryRoot::instance() {
  // Checked on every call, so a base recorded later makes the next call succeed.
  if (HostModuleTable::spindleBase() == 0) return nullptr;  // the global's address means nothing yet
  // Constructed once, on the first call that finds the base recorded.
  static const Spindle3DAddress global(0x601DDF88);
  return const_cast<void*>(linkAt(global.resolve(), 0));
}

void* SpindleGeometryRoot::linkedObject(const void* root) noexcept { return const_cast<void*>(linkAt(root, 0x18)); }

}  // namespace kvl::host
