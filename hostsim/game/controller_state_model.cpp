/*
 * Models host state the plugin touches around loading: a pattern-filled entry list reachable
 * through a global, a settings record inside the game object, the audio stage, the display flag
 * byte, the loading word and the replay step. controllerStateEntries hands the list and flag
 * addresses to the address table and paints the settings record; the "loading" step then traces
 * single values and whether the bytes around them still match the paint.
 */
#include "hostsim/game/controller_state_model.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hostsim/core/call_trace.h"
#include "hostsim/core/fields.h"
#include "hostsim/core/host_layout.h"
#include "hostsim/core/host_objects.h"

namespace hostsim {
namespace {

constexpr std::uint32_t kAudioGlobal = 0x8D5338, kAudioStage = 67008, kStageSize = 600, kStageWord = 540;
constexpr std::uint32_t kSettingsRecord = 112, kSettingsWord = 660, kSettingsFrom = 600, kSettingsTo = 720;
constexpr std::uint32_t kReplayStep = 1620232;
constexpr std::uint32_t kListHead = 16, kListBody = 32, kEntrySize = 48, kMark = 0x20;
constexpr std::int32_t kMarks[] = {-1, 7, -1, -2};
constexpr int kEntries = 4;
// The word that holds the display flag byte: the flag 0 at start, its three neighbouring bytes
// the host's own data, which keep this pattern.
constexpr std::uint32_t kDisplayFlagWord = 0xD1F1A600;

// Each word gets tag plus its offset, so tag 0xE1000000 writes 0xE1000008 at offset 8; put counts
// as a host write, so watched baselines follow.
void fill(unsigned char* object, std::uint32_t from, std::uint32_t to, std::uint32_t tag) {
  for (std::uint32_t o = from; o < to; o += 4) put(object, o, tag + o);
}

// The entry list, its pieces in one block: head, body, the array of entry pointers, the entries.
struct EntryList {
  unsigned char* block;
  std::vector<unsigned char> painted;
  std::uint32_t size;
};

// Built once, on first use. Head at 0, body at 16, four entry pointers at 48, entries of 48 bytes
// from 64, 256 bytes in all; the head points to the body, the body at +0x14 to the pointer array
// and at +0x18 to the entries, and each entry's mark at +0x20 comes from kMarks.
EntryList& entryList() {
  static EntryList list = [] {
    constexpr std::uint32_t array = kListHead + kListBody, entries = array + 4 * kEntries;
    EntryList l{nullptr, {}, entries + kEntrySize * kEntries};
    l.block = hostObject("railwiseentries", l.size);
    fill(l.block, 0, l.size, 0xE1000000u);
    put(l.block, 0, wordOf(l.block + kListHead));
    put(l.block, kListHead + 0x14, wordOf(l.block + array));
    put(l.block, kListHead + 0x18, wordOf(l.block + entries));
    for (int i = 0; i < kEntries; ++i) {
      unsigned char* entry = l.block + entries + kEntrySize * i;
      put(l.block, array + 4 * i, wordOf(entry));
      put(entry, kMark, kMarks[i]);
    }
    l.painted.assign(l.block, l.block + l.size);
    return l;
  }();
  return list;
}

std::string hex(std::uint32_t word) {
  char text[12];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(word));
  return text;
}

unsigned char* settingsRecord() { return hostObjects().game + kSettingsRecord; }

// Paints bytes 600 to 720 once and snapshots the record from its start to 720;
// controllerStateEntries calls it, so the paint is in place before any settings step.
const std::vector<unsigned char>& paintedSettings() {
  static const std::vector<unsigned char> painted = [] {
    fill(settingsRecord(), kSettingsFrom, kSettingsTo, 0x5E000000u);
    return std::vector<unsigned char>(settingsRecord(), settingsRecord() + kSettingsTo);
  }();
  return painted;
}

unsigned char* audioStage() {
  const unsigned char* audio = pointer(get(reinterpret_cast<const void*>(kAudioGlobal), 0));
  return audio == nullptr ? nullptr : pointer(get(audio, kAudioStage));
}

// The painted marks are copied into the current copy so that only the bytes outside the four marks
// decide "rest kept".
void traceMarks() {
  EntryList& l = entryList();
  const std::uint32_t entries = kListHead + kListBody + 4 * kEntries;
  std::string line = "railwise entry marks";
  std::vector<unsigned char> now(l.block, l.block + l.size);
  for (int i = 0; i < kEntries; ++i) {
    const std::uint32_t mark = entries + kEntrySize * i + kMark;
    line += " " + std::to_string(get<std::int32_t>(l.block, mark));
    std::memcpy(now.data() + mark, l.painted.data() + mark, 4);
  }
  trace(line + (now == l.painted ? " rest kept" : " rest changed"));
}

// Compares 600 to 660 and 664 to 720, skipping the word at 660 that the line prints.
void traceSettings() {
  const std::vector<unsigned char>& painted = paintedSettings();
  const unsigned char* record = settingsRecord();
  const bool kept = std::memcmp(record + kSettingsFrom, painted.data() + kSettingsFrom, kSettingsWord - kSettingsFrom) == 0 &&
                    std::memcmp(record + kSettingsWord + 4, painted.data() + kSettingsWord + 4,
                                kSettingsTo - kSettingsWord - 4) == 0;
  trace("settings record +660 " + hex(get(record, kSettingsWord)) + (kept ? " rest kept" : " rest changed"));
}

void traceStage() {
  unsigned char* stage = audioStage();
  if (stage == nullptr) {
    trace("audio stage none");
    return;
  }
  // Painted on the first call that finds a stage, keeping the word at 540 as it was; later calls
  // compare with that snapshot.
  static std::vector<unsigned char> painted;
  if (painted.empty()) {
    const std::uint32_t word = get(stage, kStageWord);
    fill(stage, 0, kStageSize, 0xA5000000u);
    put(stage, kStageWord, word);
    painted.assign(stage, stage + kStageSize);
  }
  std::vector<unsigned char> now(stage, stage + kStageSize);
  std::memcpy(now.data() + kStageWord, painted.data() + kStageWord, 4);
  trace("audio stage +540 " + std::to_string(get(stage, kStageWord)) + (now == painted ? " rest kept" : " rest changed"));
}

// The host's own code leaves a value in the display flag byte and in the word at 0x894FBC.
void hostSets(std::uint32_t flag, std::uint32_t word) {
  // Only the flag's low byte is written; both writes go through hostWrite so watched baselines
  // take them.
  const auto byte = static_cast<std::uint8_t>(flag);
  hostWrite(reinterpret_cast<void*>(kDisplayFlagByte), &byte, 1);
  hostWrite(reinterpret_cast<void*>(kLoadingWord), &word, 4);
}

void traceFlags() {
  // The flag is the word's low byte; its upper three bytes are compared with those of
  // kDisplayFlagWord.
  const std::uint32_t flagWord = get(reinterpret_cast<const void*>(kDisplayFlagByte), 0);
  trace("display flag " + std::to_string(flagWord & 0xFFu) +
        ((flagWord & ~0xFFu) == (kDisplayFlagWord & ~0xFFu) ? " rest kept" : " rest changed") + " loading word " +
        hex(get(reinterpret_cast<const void*>(kLoadingWord), 0)));
}

}  // namespace

std::vector<AddressEntry> controllerStateEntries() {
  (void)paintedSettings();
  return {{EntryKind::global, kRailwiseEntryGlobal, "railwiseEntryList", wordOf(entryList().block)},
          {EntryKind::global, kDisplayFlagByte, "displayFlag", kDisplayFlagWord}};
}

// Returns false for another step or an unknown subcommand. "host" reads the flag in decimal and
// the word in hexadecimal; "replaystep" writes a float when one follows, and otherwise traces the
// current one with %.9g, enough digits to give the float back exactly.
bool runControllerStateStep(const std::string& step, std::istream& in) {
  if (step != "loading") return false;
  std::string what;
  in >> what;
  if (what == "marks") {
    traceMarks();
  } else if (what == "settings") {
    traceSettings();
  } else if (what == "stage") {
    traceStage();
  } else if (what == "host") {
    std::uint32_t flag = 0, word = 0;
    in >> flag >> std::hex >> word;
    hostSets(flag, word);
  } else if (what == "flags") {
    traceFlags();
  } else if (what == "replaystep") {
    unsigned char* replay = pointer(get(reinterpret_cast<const void*>(kReplayGlobal), 0));
    float value = 0;
    if (in >> value) {
      if (replay != nullptr) put(replay, kReplayStep, value);
    } else {
      char text[32];
      std::snprintf(text, sizeof text, "%.9g", replay == nullptr ? 0.0 : static_cast<double>(get<float>(replay, kReplayStep)));
      trace(std::string("replay time step ") + (replay == nullptr ? "none" : text));
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace hostsim
