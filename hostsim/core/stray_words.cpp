/*
 * Watches host objects for writes the plugin should not make. watchObject pattern-fills an object,
 * copies it as its baseline and marks the words its kind's plugin words allow; each host write
 * through hostWrite or hostWrote copies the written bytes into the baseline of every watched
 * object it overlaps. strayWords compares each unmarked word with its baseline. releaseObject
 * saves an object's strays before dropping it. A registry mutex guards the records, and a
 * recursive step lock keeps releases and the final check out of a running host step.
 */
#include "hostsim/core/stray_words.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

#include "hostsim/core/call_trace.h"
#include "hostsim/core/plugin_words.h"

namespace hostsim {
namespace {

struct Watched {
  std::string name;
  unsigned char* base;
  std::size_t size;
  std::vector<unsigned char> baseline;  // the object as the host last left it
  std::vector<bool> plugin;             // per word: the plugin may write it
};

// Never destroyed: the plugin's detach at process exit may still reach host code that writes.
struct Registry {
  std::mutex lock;
  std::vector<std::unique_ptr<Watched>> objects;
  std::vector<std::string> released;  // the stray words of objects the host has freed
};
Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}
// Recursive, so a thread that holds a HostStepGuard can still release objects or collect stray
// words; it is always taken before the registry lock, never while holding it.
std::recursive_mutex& stepLock() {
  static auto* m = new std::recursive_mutex;
  return *m;
}

std::string kindOf(const std::string& name) {
  std::size_t end = name.size();
  while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
  return name.substr(0, end);
}

// The baseline takes the object's bytes that [at, at + bytes) covers; the registry is held.
void follow(const unsigned char* at, std::size_t bytes) {
  for (const auto& w : registry().objects) {
    // Clips the write to each overlapping object: with base 0x1000, size 16 and 8 bytes written at
    // 0x100C, from is 12 and to is 16, so only the object's last 4 bytes are copied.
    if (at + bytes <= w->base || at >= w->base + w->size) continue;
    const std::size_t from = at > w->base ? static_cast<std::size_t>(at - w->base) : 0;
    const std::size_t to = std::min(w->size, static_cast<std::size_t>(at + bytes - w->base));
    std::memcpy(w->baseline.data() + from, w->base + from, to - from);
  }
}

// Steps in whole words, and a last partial word compares only its n bytes: a 10-byte object checks
// offsets 0, 4 and 8, the last with 2 bytes, and reports "car+8" when that one differs.
void addStrays(const Watched& w, std::vector<std::string>& stray) {
  for (std::size_t at = 0; at < w.size; at += 4) {
    const std::size_t n = std::min<std::size_t>(4, w.size - at);
    if (!w.plugin[at / 4] && std::memcmp(w.base + at, w.baseline.data() + at, n) != 0) {
      stray.push_back(w.name + "+" + std::to_string(at));
    }
  }
}

}  // namespace

void fillPattern(void* object, std::size_t bytes) {
  auto* p = static_cast<unsigned char*>(object);
  for (std::size_t at = 0; at < bytes; at += 4) {
    const std::uint32_t word = patternWord(static_cast<std::uint32_t>(at));
    std::memcpy(p + at, &word, bytes - at < 4 ? bytes - at : 4);
  }
}

// The fill comes before the baseline copy, so the baseline starts as the pattern; each plugin
// range marks first, first + stride and on up to last, ignoring words past the object's end.
unsigned char* watchObject(const std::string& name, void* object, std::size_t bytes) {
  auto* base = static_cast<unsigned char*>(object);
  fillPattern(base, bytes);
  auto w = std::make_unique<Watched>();
  w->name = name;
  w->base = base;
  w->size = bytes;
  w->baseline.assign(base, base + bytes);
  w->plugin.assign((bytes + 3) / 4, false);
  for (const PluginWords& words : pluginWords(kindOf(name))) {
    for (std::uint32_t at = words.first; at <= words.last && at / 4 < w->plugin.size(); at += words.stride) {
      w->plugin[at / 4] = true;
    }
  }
  Registry& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  r.objects.push_back(std::move(w));
  return base;
}

unsigned char* hostObject(const std::string& name, std::size_t bytes) {
  return watchObject(name, std::malloc(bytes), bytes);
}

unsigned char* hostObject(const std::string& name, std::size_t bytes, HostHeap heap) {
  return watchObject(name, heapAllocate(heap, bytes), bytes);
}

// Only the first record with this exact base is dropped; an address that is not watched changes
// nothing. Strays are copied out before the erase so they still appear in strayWords.
void releaseObject(const void* object) {
  std::lock_guard<std::recursive_mutex> between(stepLock());
  Registry& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  for (auto it = r.objects.begin(); it != r.objects.end(); ++it) {
    if ((*it)->base != object) continue;
    addStrays(**it, r.released);
    r.objects.erase(it);
    return;
  }
}

void releaseHostObject(HostHeap heap, void* object) {
  releaseObject(object);
  heapRelease(heap, object);
}

bool isWatched(const void* object) {
  Registry& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  return std::any_of(r.objects.begin(), r.objects.end(), [object](const auto& w) { return w->base == object; });
}

// Searching from the back finds the newest object of that name. The baseline is left alone, so the
// inverted word reads as stray unless it is a plugin word; a misaligned or out-of-range offset
// returns false without trying older objects.
bool strayWrite(const std::string& name, std::uint32_t offset) {
  Registry& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  for (auto it = r.objects.rbegin(); it != r.objects.rend(); ++it) {
    if ((*it)->name != name) continue;
    if (offset % 4 != 0 || offset + 4 > (*it)->size) return false;
    std::uint32_t word;
    std::memcpy(&word, (*it)->base + offset, 4);
    word = ~word;
    std::memcpy((*it)->base + offset, &word, 4);
    return true;
  }
  return false;
}

void hostWrote(const void* at, std::size_t bytes) {
  Registry& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  follow(static_cast<const unsigned char*>(at), bytes);
}

void hostWrite(void* at, const void* from, std::size_t bytes) {
  Registry& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  std::memcpy(at, from, bytes);
  follow(static_cast<const unsigned char*>(at), bytes);
}

HostStepGuard::HostStepGuard() { stepLock().lock(); }
HostStepGuard::~HostStepGuard() { stepLock().unlock(); }

std::vector<std::string> strayWords() {
  std::lock_guard<std::recursive_mutex> between(stepLock());
  Registry& r = registry();
  std::lock_guard<std::mutex> hold(r.lock);
  std::vector<std::string> stray = r.released;
  for (const auto& w : r.objects) addStrays(*w, stray);
  return stray;
}

void traceStrayWords() {
  const std::vector<std::string> stray = strayWords();
  std::string line = "host stray words " + std::to_string(stray.size());
  for (const std::string& s : stray) line += " " + s;
  trace(line);
}

// TerminateProcess ends every thread at once, without atexit handlers or static destructors; abort
// follows only so that the function cannot return.
void endRun(const std::string& line) {
  trace(line);
  // The run's stray words as at any end. Not from another thread: the host thread may hold the
  // step that thread's worker must finish first.
  if (threadTag() == "main") traceStrayWords();
  TerminateProcess(GetCurrentProcess(), 99);
  std::abort();
}

// Only whole words are compared, so a trailing partial word is never reported, and an entry of
// writable excuses a word only when it equals that word's start: with 12 bytes, writable {4} and
// words 0 and 8 changed, the result is " +0 +8".
std::string changedWords(const std::vector<unsigned char>& before, const void* now,
                         const std::vector<std::size_t>& writable) {
  std::string changed;
  const auto* bytes = static_cast<const unsigned char*>(now);
  for (std::size_t at = 0; at + 4 <= before.size(); at += 4) {
    bool allowed = false;
    for (std::size_t w : writable) allowed = allowed || w == at;
    if (!allowed && std::memcmp(before.data() + at, bytes + at, 4) != 0) changed += " +" + std::to_string(at);
  }
  return changed;
}

}  // namespace hostsim
