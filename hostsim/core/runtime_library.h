#pragma once
// The game's runtime library, msvcr71.dll (the simulated game's own, msvcr71.cpp), as the game
// uses it: its allocator through the executable's imports, every block of it watched by the
// allocator table (host_heaps.h), and which file the process got. The plugin reaches the same
// library by name.
//   host msvcr71 malloc BYTES        the library gave a block
//   host msvcr71 free | operator delete   a block goes back through the library
//   host runtime library from the game folder   the process's msvcr71.dll is the game's own
// Any other msvcr71.dll (Wine's built-in one, say) ends the run once the plugin is created:
//   host runtime library PATH is not the game's own
#include <cstddef>

namespace hostsim {

// Has the library tell the allocator table of every block; before any block is taken.
void watchRuntimeLibrary();
// Traces which file the process's msvcr71.dll is, and ends the run when it is not the game's own.
void traceRuntimeLibraryFile();

// The library's malloc, free and operator delete, as the game calls them.
void* runtimeLibraryMalloc(std::size_t bytes);
void runtimeLibraryFree(void* block);
void runtimeLibraryDelete(void* block);

}  // namespace hostsim
