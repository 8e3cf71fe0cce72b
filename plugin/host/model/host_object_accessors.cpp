/*
 * Turns host routines, globals and virtual-table entries into plain calls. It also holds the
 * bump-stop page choice and the ambient pressure pointer, and implements two hooks that are
 * written into host call sites. The pressure hook reads through ambientPressure on every call, so
 * pointing that variable elsewhere changes what the host receives from the next call on. The
 * material hook picks a byte from the object's own table using materialTableIndex.
 */
#include "plugin/host/model/host_object_accessors.h"

#include "plugin/host/binding/call_through.h"
#include "plugin/host/model/small_hook_maths.h"

namespace kvl::host {

namespace {
// The value the pressure hook passes on while ambientPressure still points here.
const float kStandardPressure = 101300.0f;
}  // namespace
// Not const itself, so the main hook group can repoint it; callers always read through it and
// never copy the value.
const float* ambientPressure = &kStandardPressure;

void* hostControls() { return hostGlobalAddress<0x16607F8, void>(); }

void hostLanguageCall(std::uint32_t value) {
  hostFunction<0x55CE30, void(QZR_CDECL*)(std::uint32_t)>()(value);
}

// Calls the function found at byte offset 48 of the body's table, with the body as this.
void* HostBody::frame(void* body) {
  using Fn = void*(QZR_THISCALL*)(void*);
  return tableEntry<Fn>(body, 48)(body);
}

// Same pattern as frame, at table offset 32; the host's int result is returned unchanged.
std::int32_t HostBody::setValue(void* body, float value) {
  using Fn = std::int32_t(QZR_THISCALL*)(void*, float);
  return tableEntry<Fn>(body, 32)(body, value);
}

void* hostSurfaceNames() { return hostObject<0x1659B70>(); }

void* hostMath() { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(hostGlobal<0x7CBB00, HostWord>())); }

void HostMath::transformPoint(void* maths, const void* input, void* frame, void* output) {
  hostFunction<0x51B560, void(QZR_THISCALL*)(void*, const void*, void*, void*)>()(maths, input, frame, output);
}

void HostMath::transformPointB(void* maths, const void* input, void* frame, void* output) {
  hostFunction<0x51B4C0, void(QZR_THISCALL*)(void*, const void*, void*, void*)>()(maths, input, frame, output);
}

void HostSurfaceNames::setValue(void* object, float value) {
  hostFunction<0x525500, void(QZR_THISCALL*)(void*, float)>()(object, value);
}

void* hostFindMaterial(void* table, std::int32_t id) {
  return hostFunction<0x520940, void*(QZR_THISCALL*)(void*, std::int32_t)>()(table, id);
}

void hostTickCall(void* object, void* vector, float a, float b) {
  hostFunction<0x601A60, void(QZR_THISCALL*)(void*, void*, float, float)>()(object, vector, a, b);
}

// A function-local static, made on first use and shared by every caller from then on.
BumpStopMenuState& bumpStopMenuState() {
  static BumpStopMenuState state;
  return state;
}

// The table pointer is the object's word at +4 and is reread on every call. A null pointer returns
// 0 without indexing.
std::uint32_t QZR_THISCALL materialTableHook(void* object, float a, float b) noexcept {
  const auto* table = static_cast<const std::uint8_t*>(derefPointer(addressAt(object, 4)));
  if (table == nullptr) return 0;
  // materialTableIndex turns a and b into the byte's position; the byte is widened to the 32-bit
  // result.
  return table[materialTableIndex(a, b)];
}

// The ignored third word is replaced by *ambientPressure passed as a float. p, b and d pass
// through unchanged, and the host routine's result is returned.
std::uint32_t QZR_CDECL pressureArgumentHook(std::uint32_t p, std::uint32_t b, std::uint32_t,
                                             std::uint32_t d) noexcept {
  using Fn = std::uint32_t(QZR_CDECL*)(std::uint32_t, std::uint32_t, float, std::uint32_t);
  return hostFunction<0x52E760, Fn>()(p, b, *ambientPressure, d);
}

}  // namespace kvl::host
