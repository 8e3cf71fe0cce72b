// msvcr71.dll of the simulated game: the runtime library Korvala_SSE.exe is built against, laid
// out in the game folder beside it. Its malloc, free and operator delete ("??3@YAXPAX@Z") work on
// a heap of its own, where the game keeps its host strings; the plugin looks malloc and operator
// delete up by name. Its operator delete releases a block as its free does, as the runtime's own
// passes the block on to free.
#include <windows.h>

#include <atomic>

#include "hostsim/core/msvcr71_watch.h"

namespace {

using hostsim::LibraryCall;

HANDLE gHeap = nullptr;
std::atomic<hostsim::LibraryWatch> gWatch{nullptr};

void release(LibraryCall call, void* block) {
  if (block == nullptr) return;
  if (const hostsim::LibraryWatch watch = gWatch.load()) watch(call, block, 0);
  HeapFree(gHeap, 0, block);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) gHeap = HeapCreate(0, 0, 0);
  return gHeap != nullptr;
}

extern "C" void* __cdecl runtimeLibraryMalloc(std::size_t bytes) {
  // A block of 0 bytes is a block all the same, as the runtime's.
  void* block = HeapAlloc(gHeap, 0, bytes != 0 ? bytes : 1);
  if (block == nullptr) return nullptr;
  if (const hostsim::LibraryWatch watch = gWatch.load()) watch(LibraryCall::malloc, block, bytes);
  return block;
}

extern "C" void __cdecl runtimeLibraryFree(void* block) { release(LibraryCall::free, block); }

extern "C" void __cdecl runtimeLibraryOperatorDelete(void* block) { release(LibraryCall::operatorDelete, block); }

extern "C" void __cdecl hostsimWatchBlocks(hostsim::LibraryWatch watch) { gWatch.store(watch); }
