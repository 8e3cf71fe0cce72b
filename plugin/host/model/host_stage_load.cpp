/*
 * Reads and writes fields of host records at fixed byte offsets and forwards calls to host
 * functions at fixed addresses. Each plugin std::string argument becomes a HostString temporary
 * for the call, and each host string result is copied into a std::string before its HostString is
 * destroyed at scope exit. HostIniFile builds the host's ini reader inside its own storage in the
 * constructor, and its getters all read through that reader. getString goes through hostIniString,
 * which takes any host ini reader pointer and so also serves a track's ini handler.
 */
#include "plugin/host/model/host_stage_load.h"

#include "plugin/host/binding/call_through.h"

namespace kvl::host {
namespace {

// The copy takes its length from size(), not from a terminator, so the result holds exactly the
// host string's bytes.
std::string copyOf(const void* record, std::size_t offset) {
  const auto& text = fieldAt<HostString>(record, offset);
  return std::string(text.data(), text.size());
}

}  // namespace

void* HostStageLoad::trackData(const void* record) noexcept {
  // The word at +44 holds an address and is widened through uintptr_t back into a pointer.
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(fieldAt<HostWord>(record, 44)));
}
// The four extension texts are HostString fields at +48, +76, +104 and +160, and each accessor
// returns its own copy.
std::string HostStageLoad::trackExt(const void* record) { return copyOf(record, 48); }
std::string HostStageLoad::physicsExt(const void* record) { return copyOf(record, 76); }
std::string HostStageLoad::collisionExt(const void* record) { return copyOf(record, 104); }
std::string HostStageLoad::materialExt(const void* record) { return copyOf(record, 160); }
bool HostStageLoad::setTrackExt(void* record, const char* text) noexcept {
  // Passes the result of HostString::assign through unchanged.
  return fieldAt<HostString>(record, 48).assign(text);
}
void HostStageLoad::setMap(void* record, std::int32_t map) {
  // Thiscall: the record goes to the host as its this pointer.
  hostFunction<0x466F10, void(QZR_THISCALL*)(void*, std::int32_t)>()(record, map);
}

// The handler's file name is the HostString at +28.
std::string HostTrackIniHandler::fileName(const void* handler) { return copyOf(handler, 28); }

void* HostStageManager::instance() { return hostObject<0x7EA678>(); }

std::int32_t HostStageManager::surfaceOf(void* manager, std::int32_t stageKey) {
  return hostFunction<0x4A1330, std::int32_t(QZR_THISCALL*)(void*, std::int32_t)>()(manager, stageKey);
}

std::string hostJoinPath(const std::string& first, const std::string& second) {
  const HostString a(first);
  const HostString b(second);
  HostString joined;
  // The host returns its string through a hidden pointer, filled in place.
  hostFunction<0x4665F0, HostString*(QZR_CDECL*)(HostString*, const HostString*, const HostString*)>()(&joined, &a, &b);
  // The text is copied while `joined` is still alive, before the three host strings are destroyed.
  return std::string(joined.data(), joined.size());
}

// The host constructor builds its reader in place in storage_, and its return value is ignored.
HostIniFile::HostIniFile() { hostFunction<0x410F80, void*(QZR_THISCALL*)(void*)>()(storage_); }

HostIniFile::~HostIniFile() {
  try {
    // The destructor is implicitly noexcept, so any exception from the host call is swallowed here
    // instead of ending the process.
    hostFunction<0x410FF0, void(QZR_THISCALL*)(void*)>()(storage_);
  } catch (...) {
  }
}

bool HostIniFile::open(const std::string& path, std::int32_t mode) {
  const HostString text(path);
  // The host answers with a byte, and hostBool turns it into a bool.
  return hostBool(hostFunction<0x4110F0, std::uint8_t(QZR_THISCALL*)(void*, const HostString*, std::int32_t)>()(
      storage_, &text, mode));
}

bool HostIniFile::getBool(const std::string& section, const std::string& key, bool fallback) {
  const HostString s(section);
  const HostString k(key);
  using Fn = std::uint8_t(QZR_THISCALL*)(void*, const HostString*, const HostString*, std::uint8_t);
  // The bool fallback is passed to the host as byte 1 or 0.
  return hostBool(hostFunction<0x411670, Fn>()(storage_, &s, &k, fallback ? 1 : 0));
}

std::int32_t HostIniFile::getInt(const std::string& section, const std::string& key, std::int32_t fallback) {
  const HostString s(section);
  const HostString k(key);
  using Fn = std::int32_t(QZR_THISCALL*)(void*, const HostString*, const HostString*, std::int32_t);
  return hostFunction<0x4114D0, Fn>()(storage_, &s, &k, fallback);
}

std::string HostIniFile::getString(const std::string& section, const std::string& key, const std::string& fallback) {
  return hostIniString(storage_, section, key, fallback);
}

std::string hostIniString(void* ini, const std::string& section, const std::string& key, const std::string& fallback) {
  const HostString s(section);
  const HostString k(key);
  const HostString d(fallback);
  HostString value;
  using Fn = HostString*(QZR_THISCALL*)(void*, HostString*, const HostString*, const HostString*, const HostString*);
  // As in hostJoinPath, the host fills `value` through the pointer it is given, and `d` carries
  // the fallback to it.
  hostFunction<0x411420, Fn>()(ini, &value, &s, &k, &d);
  return std::string(value.data(), value.size());
}

}  // namespace kvl::host
