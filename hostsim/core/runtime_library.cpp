#include "hostsim/core/runtime_library.h"

#include <windows.h>

#include <atomic>
#include <string>

#include "hostsim/core/call_trace.h"
#include "hostsim/core/host_heaps.h"
#include "hostsim/core/msvcr71_watch.h"
#include "hostsim/core/stray_words.h"

// The executable's imports from msvcr71.dll (runtime_library_imports.def names them).
extern "C" __declspec(dllimport) void* __cdecl gameRuntimeMalloc(std::size_t bytes);
extern "C" __declspec(dllimport) void __cdecl gameRuntimeFree(void* block);
extern "C" __declspec(dllimport) void __cdecl gameRuntimeOperatorDelete(void* block);

namespace hostsim {
namespace {

constexpr const char* kLibrary = "msvcr71.dll";

std::atomic<bool> gWatched{false};

void __cdecl libraryCall(LibraryCall call, void* block, std::size_t bytes) {
  if (call == LibraryCall::malloc) {
    heapGave(HostHeap::runtimeLibrary, block);
    trace("host msvcr71 malloc " + std::to_string(bytes));
    return;
  }
  trace(call == LibraryCall::free ? "host msvcr71 free" : "host msvcr71 operator delete");
  heapTakes(HostHeap::runtimeLibrary, block);
}

}  // namespace

void watchRuntimeLibrary() {
  const auto watch = reinterpret_cast<WatchLibraryBlocks>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA(kLibrary), kWatchLibraryBlocks)));
  if (watch == nullptr) return;  // not the game's own library: traceRuntimeLibraryFile ends the run
  watch(&libraryCall);
  gWatched = true;
}

void traceRuntimeLibraryFile() {
  char library[MAX_PATH] = {}, game[MAX_PATH] = {};
  HMODULE module = GetModuleHandleA(kLibrary);
  if (module == nullptr || GetModuleFileNameA(module, library, MAX_PATH) == 0) {
    endRun("host runtime library msvcr71.dll is not loaded");
  }
  GetModuleFileNameA(nullptr, game, MAX_PATH);
  std::string own = game;
  own.erase(own.find_last_of('\\') + 1);
  own += kLibrary;
  // Wine gives its built-in library the name of the file it loads it in place of, the game
  // folder's too: only the game's own took the watch.
  if (lstrcmpiA(own.c_str(), library) != 0 || !gWatched) {
    endRun(std::string("host runtime library ") + library + " is not the game's own");
  }
  trace("host runtime library from the game folder");
}

void* runtimeLibraryMalloc(std::size_t bytes) { return gameRuntimeMalloc(bytes); }
void runtimeLibraryFree(void* block) { gameRuntimeFree(block); }
void runtimeLibraryDelete(void* block) { gameRuntimeOperatorDelete(block); }

}  // namespace hostsim
