/*
 * Loads a plugin library, points several of its imports at host-side handlers, creates the plugin
 * object, and calls the object's interface slots through its table. create must succeed first,
 * since each slot call reads the first word of object_ as that table. The redirects and watches
 * are installed before KVL_CreatePlugin runs, so whatever the plugin does while creating itself
 * already goes through them.
 */
#include "hostsim/core/plugin_loader.h"

#include <windows.h>

#include <string>

#include "hostsim/core/call_trace.h"
#include "hostsim/core/host_heaps.h"
#include "hostsim/core/import_redirect.h"
#include "hostsim/core/runtime_library.h"
#include "hostsim/core/site_invoker.h"
#include "hostsim/core/stray_words.h"
#include "hostsim/core/thread_starts.h"

namespace hostsim {
namespace {

using Slot = void*;

int WINAPI tracedMessageBox(HWND, LPCSTR text, LPCSTR caption, UINT style) {
  trace(std::string("messagebox caption=\"") + (caption ? caption : "") + "\" style=" + std::to_string(style));
  trace(std::string("messagebox text=\"") + (text ? text : "") + "\"");
  // Answering IDOK lets the plugin carry on as if the box had been dismissed.
  return IDOK;
}

// A plugin that ends the process ends the scenario: the stray words are traced first.
void WINAPI tracedExitProcess(UINT code) {
  traceStrayWords();
  ExitProcess(code);
}

// The object's first word points at its slot table, and i indexes that table's words.
Slot slotOf(void* object, int i) { return (*static_cast<Slot* const*>(object))[i]; }

}  // namespace

bool LoadedPlugin::create(const std::string& path, void* drawInterface) {
  HMODULE module = LoadLibraryA(path.c_str());
  if (module == nullptr) {
    trace("plugin load failed " + path + " error " + std::to_string(GetLastError()));
    return false;
  }
  module_ = module;
  // A missing MessageBoxA import is only traced; loading continues.
  if (!redirectImport(module, "user32.dll", "MessageBoxA", reinterpret_cast<const void*>(&tracedMessageBox))) trace("plugin does not import MessageBoxA");
  redirectImport(module, "kernel32.dll", "ExitProcess", reinterpret_cast<const void*>(&tracedExitProcess));
  watchThreadStarts(module);
  watchPluginHeapCalls(module);
  using Create = void*(__cdecl*)(void*);
  auto create = reinterpret_cast<Create>(reinterpret_cast<void*>(GetProcAddress(module, "KVL_CreatePlugin")));
  if (create == nullptr) {
    trace("plugin has no KVL_CreatePlugin");
    return false;
  }
  object_ = create(drawInterface);
  trace(object_ != nullptr ? "plugin created" : "plugin returned null");
  // The library the plugin's lookups by name found.
  traceRuntimeLibraryFile();
  return object_ != nullptr;
}

std::string LoadedPlugin::name() const {
  using Name = const char*(__attribute__((thiscall))*)(void*);
  const char* text = reinterpret_cast<Name>(slotOf(object_, 1))(object_);
  // A null name from the plugin reads as an empty string.
  return text != nullptr ? text : "";
}

void LoadedPlugin::draw() const {
  using Draw = void(__attribute__((thiscall))*)(void*);
  reinterpret_cast<Draw>(slotOf(object_, 2))(object_);
}

void LoadedPlugin::input(std::uint32_t character) const {
  using Input = void(__attribute__((thiscall))*)(void*, std::uint32_t, std::uint32_t, std::uint32_t,
                                                  std::uint32_t, std::uint32_t, std::uint32_t);
  reinterpret_cast<Input>(slotOf(object_, 4))(object_, character, 0, 0, 0, 0, 0);
}

bool LoadedPlugin::callEmptySlot(int slot) const {
  // The stack words of slots 3 to 8, slot 4 (the input slot) not among them.
  static const int kWords[] = {0, -1, 1, 3, 4, 3};
  // Indexed by slot - 3. Slot 6 passes three words, and a slot that pops them traces 0 words left;
  // slot 4's -1 marks it refused.
  if (slot < 3 || slot > 8 || kWords[slot - 3] < 0) return false;
  // Distinct patterns, of which only as many words as the slot takes are passed.
  const std::uint32_t args[4] = {0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u};
  SiteOutcome outcome;
  hostsimCallMember(&outcome, slotOf(object_, slot), args, kWords[slot - 3],
                    static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(object_)));
  trace("plugin slot " + std::to_string(slot) + " stack words left " + std::to_string(outcome.stackBytesLeft / 4) +
        " registers " + (outcome.registersKept != 0 ? "kept" : "changed"));
  return true;
}

}  // namespace hostsim
