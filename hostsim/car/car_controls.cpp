#include "hostsim/car/car_controls.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "hostsim/core/call_trace.h"
#include "hostsim/car/car_model.h"
#include "hostsim/core/event_hub.h"
#include "hostsim/core/fields.h"
#include "hostsim/core/host_layout.h"
#include "hostsim/core/host_words.h"
#include "hostsim/core/site_coverage.h"
#include "hostsim/core/site_invoker.h"
#include "hostsim/core/stray_words.h"

namespace hostsim {
namespace {

constexpr std::uint32_t kApplyControls = 0x4E91F0, kControlsSite = 0x48D24F, kRawInputSource = 3;
constexpr std::uint32_t kControlsRecordSize = 32;

// The host's code before the call at 0x48D24F: the call is the input decoder's (0x48D130, 0x11F
// bytes before it with no other host routine named in between) raise of the controls record it
// decoded, so the host itself points ECX at the input source: mov ecx, [hub]; add ecx, 6 x 536.
// A hook that took the call for a draw of the record would get an event source in ECX and reach
// neither the car nor the source's listeners.
constexpr std::uint32_t kControlsCode = kControlsSite - 1 - 12;
std::vector<std::uint8_t> controlsCode() {
  std::vector<std::uint8_t> bytes = {0x8B, 0x0D};
  const std::uint32_t hub = kEventHubGlobal, offset = kInputSource * kSourceStride;
  bytes.insert(bytes.end(), reinterpret_cast<const std::uint8_t*>(&hub), reinterpret_cast<const std::uint8_t*>(&hub) + 4);
  bytes.insert(bytes.end(), {0x81, 0xC1});
  bytes.insert(bytes.end(), reinterpret_cast<const std::uint8_t*>(&offset),
               reinterpret_cast<const std::uint8_t*>(&offset) + 4);
  return bytes;
}

void __attribute__((thiscall)) applyControls(void* car, const unsigned char* record) {
  char bytes[33];
  for (int i = 0; i < 16; ++i) std::snprintf(bytes + 2 * i, 3, "%02x", record[i]);
  char values[64];
  std::snprintf(values, sizeof values, " value %g extra %d bytes ", static_cast<double>(get<float>(record, 16)),
                static_cast<int>(get<std::int32_t>(record, 28)));
  trace("host car controls " + std::to_string(record[0]) + " flags " + std::to_string(get<std::uint32_t>(record, 20)) +
        " gear " + std::to_string(get<std::int32_t>(record, 24)) + values + bytes +
        (car == hostCarObject() ? "" : " on another object"));
}

}  // namespace

void appendCarControlsRows(std::vector<AddressEntry>& rows) {
  rows.push_back({EntryKind::function, kApplyControls, "applyControls", addressOf(&applyControls)});
  rows.push_back(codeEntry(kControlsCode, "controlsSiteCode", controlsCode()));
}

bool runCarControlsStep(const std::string& step, std::istream& in) {
  if (step == "rawinput") {
    std::uint32_t flags = 0;
    float value = 0.0f;
    std::int32_t word = 0;
    std::uint32_t gearByte = 0;
    in >> flags >> value >> word >> gearByte;
    // The host's raw controller event; the words it does not set keep their pattern.
    unsigned char raw[44];
    watchObject("rawinput", raw, sizeof raw);
    put(raw, 0, flags);
    put(raw, 4, word);
    put(raw, 20, value);
    for (std::uint8_t i = 24; i < 40; ++i) put(raw, i, i);
    put(raw, 40, static_cast<std::uint8_t>(gearByte));
    raiseEvent(kRawInputSource, raw);
    releaseObject(raw);
    return true;
  }
  if (step != "controls") return false;
  std::uint32_t flags = 0;
  std::int32_t gear = 0;
  in >> flags >> gear;
  // The host's controls record; the words it does not set keep their pattern.
  unsigned char record[kControlsRecordSize];
  watchObject("controls", record, sizeof record);
  put(record, 20, flags);
  put(record, 24, gear);
  // Run from the host's own code before the call, with an ECX that is no object: only that code
  // gives the call its source.
  noteHostCodeRun(kControlsCode, kControlsSite + 4);
  SiteOutcome outcome;
  const std::uint32_t args[] = {wordOf(record)};
  hostsimInvokeSite(&outcome, pointer(kControlsCode), args, 1, 0xC3C3C3C3u);
  trace("site stack words left " + std::to_string(outcome.stackBytesLeft / 4));
  releaseObject(record);
  return true;
}

}  // namespace hostsim
