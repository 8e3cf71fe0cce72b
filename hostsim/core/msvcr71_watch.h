#pragma once
// What the simulated game's msvcr71.dll (msvcr71.cpp) tells the game of its allocator: every block
// its malloc gave and every block its free or operator delete is about to release. The game's
// allocator table (host_heaps.h) watches the library through it.
#include <cstddef>

namespace hostsim {

enum class LibraryCall : int { malloc = 0, free = 1, operatorDelete = 2 };

// After malloc gave `block` of `bytes` bytes, and before free or operator delete releases `block`
// (bytes 0). It may end the run instead of returning.
using LibraryWatch = void(__cdecl*)(LibraryCall call, void* block, std::size_t bytes);

// The library's own export that takes the watch; the runtime the game was built with has none.
using WatchLibraryBlocks = void(__cdecl*)(LibraryWatch watch);
constexpr const char* kWatchLibraryBlocks = "hostsimWatchBlocks";

}  // namespace hostsim
