#pragma once
// Which of the game's allocators gave each block. The game has four that the plugin meets: its
// operator new and delete, its runtime's malloc and free, the process heap, and the runtime
// library it is built against, msvcr71.dll (runtime_library.h), whose malloc gives the game's host
// strings and whose free and operator delete release them. A block released
// through another allocator than the one that gave it, released twice, or given by none of them
// corrupts a heap in the game; here it ends the run at once (exit code 99) with one line, then,
// on the host thread, the stray-word line:
//   host heap block ADDRESS given by GIVER released through RELEASER
//   host heap block ADDRESS given by GIVER and released through FIRST released again through RELEASER
//   host heap block ADDRESS given by no allocator released through RELEASER
//
// A host class's deleting destructor releases through the host's delete: the plugin takes the
// objects it hands such a class from the host's new, and a block goes back through the pair it
// came from, so the host's own objects of the class come from its new too. Blocks that only the
// host itself ever releases (a quad's vertex buffers, say) come from none of the four.
#include <cstddef>

namespace hostsim {

enum class HostHeap { hostNew, runtime, process, runtimeLibrary };

// A block of `bytes` bytes from the heap, remembered as its; null when the system has none.
void* heapAllocate(HostHeap heap, std::size_t bytes);
// Releases a block through the heap (null does nothing), after the check above.
void heapRelease(HostHeap heap, void* block);

// A block the plugin took from the process heap itself (HeapAlloc through its own imports).
void heapGave(HostHeap heap, const void* block);
// The check before the plugin releases a block on the process heap itself.
void heapTakes(HostHeap heap, const void* block);

// Points the plugin's process-heap imports at functions that remember the blocks it takes and
// check the blocks it releases (other heaps pass through unchecked).
void watchPluginHeapCalls(void* plugin);

}  // namespace hostsim
