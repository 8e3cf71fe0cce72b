/*
 * Keeps a table of which allocator gave each live block, so that a release through a different
 * allocator, or a second release, ends the run with a line naming both sides. heapAllocate and
 * heapRelease allocate and free for each HostHeap while recording in the table; the runtime
 * library heap is the exception, handed to its own functions. A block leaving the live map moves
 * to a released map until an allocator gives the same address again. watchPluginHeapCalls
 * redirects the plugin's HeapAlloc and HeapFree imports, so its process-heap blocks enter the same
 * table while blocks from other heaps pass through unrecorded.
 */
#include "hostsim/core/host_heaps.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <utility>

#include "hostsim/core/import_redirect.h"
#include "hostsim/core/runtime_library.h"
#include "hostsim/core/stray_words.h"

namespace hostsim {
namespace {

// Each allocator's name as the one that gave a block and as the one that released it.
struct HeapNames {
  const char* giver;
  const char* releaser;
};
const HeapNames& namesOf(HostHeap heap) {
  static const HeapNames names[] = {{"the host's new", "the host's delete"},
                                    {"the runtime's malloc", "the runtime's free"},
                                    {"the process heap", "the process heap"},
                                    // Its operator delete releases as its free does.
                                    {"msvcr71.dll's malloc", "msvcr71.dll's free"}};
  // Indexed by the enum's value, so the rows must follow HostHeap's declaration order.
  return names[static_cast<int>(heap)];
}
const char* giverName(HostHeap heap) { return namesOf(heap).giver; }
const char* releaserName(HostHeap heap) { return namesOf(heap).releaser; }

// Never destroyed: the plugin's detach at process exit may still release blocks.
struct Blocks {
  std::mutex lock;
  std::map<std::uintptr_t, HostHeap> live;
  // Released blocks whose address no allocator has given again: who gave and who released each.
  std::map<std::uintptr_t, std::pair<HostHeap, HostHeap>> released;
};
Blocks& blocks() {
  static Blocks* b = new Blocks;
  return *b;
}

std::string addressText(const void* block) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(block)));
  return text;
}

LPVOID WINAPI pluginHeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes) {
  void* block = HeapAlloc(heap, flags, bytes);
  // Only process heap blocks are recorded; heapGave skips a null result.
  if (heap == GetProcessHeap()) heapGave(HostHeap::process, block);
  return block;
}

BOOL WINAPI pluginHeapFree(HANDLE heap, DWORD flags, LPVOID block) {
  // The check runs before HeapFree, while the address cannot yet be handed out again.
  if (heap == GetProcessHeap()) heapTakes(HostHeap::process, block);
  return HeapFree(heap, flags, block);
}

}  // namespace

void heapGave(HostHeap heap, const void* block) {
  if (block == nullptr) return;
  Blocks& b = blocks();
  std::lock_guard<std::mutex> hold(b.lock);
  const auto at = reinterpret_cast<std::uintptr_t>(block);
  // A reused address clears its released record, so releasing the new block is not reported as a
  // second release.
  b.released.erase(at);
  b.live[at] = heap;
}

void heapTakes(HostHeap heap, const void* block) {
  if (block == nullptr) return;
  Blocks& b = blocks();
  std::unique_lock<std::mutex> hold(b.lock);
  const auto at = reinterpret_cast<std::uintptr_t>(block);
  const std::string prefix = "host heap block " + addressText(block) + " given by ";
  const auto live = b.live.find(at);
  if (live != b.live.end()) {
    const HostHeap giver = live->second;
    // With a matching allocator, the block moves from live to released.
    if (giver == heap) {
      b.live.erase(live);
      b.released[at] = {giver, heap};
      return;
    }
    // The lock is dropped before endRun, which receives the line naming giver and releaser.
    hold.unlock();
    endRun(prefix + giverName(giver) + " released through " + releaserName(heap));
  }
  const auto gone = b.released.find(at);
  if (gone != b.released.end()) {
    const auto [giver, first] = gone->second;
    hold.unlock();
    endRun(prefix + giverName(giver) + " and released through " + releaserName(first) + " released again through " +
           releaserName(heap));
  }
  hold.unlock();
  // Reached for an address in neither map, such as a pointer no recorded allocator gave.
  endRun(prefix + "no allocator released through " + releaserName(heap));
}

void* heapAllocate(HostHeap heap, std::size_t bytes) {
  // The library tells the table of its blocks itself, the plugin's too.
  if (heap == HostHeap::runtimeLibrary) return runtimeLibraryMalloc(bytes);
  // Process heap blocks come zeroed; std::malloc blocks do not.
  void* block = heap == HostHeap::process ? HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, bytes) : std::malloc(bytes);
  heapGave(heap, block);
  return block;
}

void heapRelease(HostHeap heap, void* block) {
  if (block == nullptr) return;
  if (heap == HostHeap::runtimeLibrary) return runtimeLibraryFree(block);
  // Recorded before the free, as in pluginHeapFree, while the address is still held.
  heapTakes(heap, block);
  if (heap == HostHeap::process) {
    HeapFree(GetProcessHeap(), 0, block);
  } else {
    std::free(block);
  }
}

void watchPluginHeapCalls(void* plugin) {
  auto* module = static_cast<HMODULE>(plugin);
  redirectImport(module, "kernel32.dll", "HeapAlloc", reinterpret_cast<const void*>(&pluginHeapAlloc));
  redirectImport(module, "kernel32.dll", "HeapFree", reinterpret_cast<const void*>(&pluginHeapFree));
}

}  // namespace hostsim
