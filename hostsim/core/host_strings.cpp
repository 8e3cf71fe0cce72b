/*
 * Writes, reads and destroys host-runtime strings in their 28-byte layout. The capacity word picks
 * the form: 15 means the text sits inline at +4, and anything larger means +4 holds a pointer from
 * the runtime library's malloc.
 */
#include "hostsim/core/host_strings.h"

#include <cstdint>
#include <cstring>

#include "hostsim/core/runtime_library.h"

namespace hostsim {

void writeHostString(unsigned char* s, const std::string& text) {
  const auto size = static_cast<std::uint32_t>(text.size());
  std::memcpy(s + 20, &size, 4);
  // Up to 15 characters plus the terminator fit the 16 inline bytes; "abc" copies 4 bytes.
  if (size <= 15) {
    std::memcpy(s + 4, text.c_str(), size + 1);
    const std::uint32_t capacity = 15;
    std::memcpy(s + 24, &capacity, 4);
    return;
  }
  char* heap = static_cast<char*>(runtimeLibraryMalloc(size + 1));
  std::memcpy(heap, text.c_str(), size + 1);
  const auto word = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(heap));
  std::memcpy(s + 4, &word, 4);
  // Capacity equals the size, e.g. 16 for 16 characters, which sends destroy and read down the
  // pointer path.
  std::memcpy(s + 24, &size, 4);
}

void destroyHostString(const unsigned char* s) {
  std::uint32_t capacity, word;
  std::memcpy(&capacity, s + 24, 4);
  std::memcpy(&word, s + 4, 4);
  if (capacity > 15) runtimeLibraryDelete(reinterpret_cast<void*>(static_cast<std::uintptr_t>(word)));
}

std::string readHostString(const unsigned char* s) {
  std::uint32_t size, capacity;
  std::memcpy(&size, s + 20, 4);
  std::memcpy(&capacity, s + 24, 4);
  if (capacity <= 15) return std::string(reinterpret_cast<const char*>(s + 4), size);
  std::uint32_t word;
  std::memcpy(&word, s + 4, 4);
  return std::string(reinterpret_cast<const char*>(static_cast<std::uintptr_t>(word)), size);
}

}  // namespace hostsim
