#include "hostsim/game/small_calls.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hostsim/core/call_trace.h"
#include "hostsim/core/event_hub.h"
#include "hostsim/core/fields.h"
#include "hostsim/core/host_words.h"
#include "hostsim/core/step_site.h"

namespace hostsim {
namespace {

#define THISCALL __attribute__((thiscall))

constexpr std::uint32_t kSettingsSites[] = {0x4B6628, 0x4D57DE, 0x4D585A};
constexpr std::uint32_t kThresholdSite = 0x4CC3E6, kThresholdValue = 0x4C2610;
constexpr std::uint32_t kCodeSites[] = {0x4D60E0, 0x4D6112};


void* THISCALL hostSettingsRecord(unsigned char* object) { return object + 112; }
float THISCALL hostThresholdValue(const float* object, std::int32_t which) { return which == 12 ? object[0] : -1.0f; }
std::uint8_t THISCALL hostThreshold(void*) { return 0; }
std::uint32_t __cdecl hostCodeTest(std::uint32_t) { return 7; }

// The default record the plugin handed out first, 0 until then.
std::uint32_t firstDefault = 0;

std::int32_t intAt(const void* p, std::size_t offset) {
  std::int32_t v;
  std::memcpy(&v, static_cast<const unsigned char*>(p) + offset, 4);
  return v;
}

// The host's settings record lies at +112 of its game object, whose next member is the game state
// at +1832.
constexpr std::size_t kRecordAt = 112, kRecordSize = 1832 - 112;

// Of a default record, its words that may hold something: +0, +4 and +1004 (3), +1000 (the
// sub-record) and the table words of its nine listener nodes (+12 + 24 K for K below 8, +1280).
// Any other word that the host reads inside its record must read 0: " rest 0", or the first
// word that does not.
std::string unnamedWords(const unsigned char* record) {
  for (std::size_t at = 0; at < kRecordSize; at += 4) {
    const bool node = (at >= 12 && at < 12 + 24 * 8 && (at - 12) % 24 == 0) || at == 1280;
    if (node || at == 0 || at == 4 || at == 1000 || at == 1004) continue;
    if (intAt(record, at) != 0) return " word +" + std::to_string(at) + " set";
  }
  return " rest 0";
}

// The host links listener node K of the default settings record (+12 + 24 K for K below 8, else
// +1280) at the tail of a source's catch-all list and then releases it through its table's slot 0
// with the flag 0; the node must leave the list.
void releaseDefaultRecordNode(const std::string& kText, std::istream& in) {
  std::uint32_t source = 0;
  in >> source;
  const auto k = static_cast<std::uint32_t>(std::strtoul(kText.c_str(), nullptr, 10));
  if (firstDefault == 0) {
    trace("settings node " + kText + " without a default record");
    return;
  }
  auto* record = reinterpret_cast<unsigned char*>(static_cast<std::uintptr_t>(firstDefault));
  auto* node = reinterpret_cast<ListenerNode*>(record + (k < 8 ? 12 + 24 * k : 1280));
  ListenerList& list = eventSource(source)->lists[32];
  const std::int32_t before = list.count;
  appendHostListener(source, *node);
  node->table->destroy(node, 0);
  bool listed = false;
  for (ListenerNode* n = list.head; n != nullptr; n = n->next) listed = listed || n == node;
  const bool unlinked = !listed && node->list == nullptr && list.count == before && list.tail != node;
  trace("settings node " + kText + (unlinked ? " unlinked" : " still linked"));
}

}  // namespace

std::vector<AddressEntry> smallCallEntries() {
  std::vector<AddressEntry> rows = {{EntryKind::function, kThresholdValue, "thresholdValue", addressOf(&hostThresholdValue)},
                                    {EntryKind::callSite, kThresholdSite, "thresholdSite", addressOf(&hostThreshold)}};
  for (std::uint32_t s : kSettingsSites) rows.push_back({EntryKind::callSite, s, "settingsRecordSite", addressOf(&hostSettingsRecord)});
  for (std::uint32_t s : kCodeSites) rows.push_back({EntryKind::callSite, s, "codeTestSite", addressOf(&hostCodeTest)});
  return rows;
}

bool runSmallCallStep(const std::string& step, std::istream& in) {
  if (step == "settings") {
    std::string siteText, subText;
    in >> siteText >> subText;
    if (siteText == "node") {
      releaseDefaultRecordNode(subText, in);
      return true;
    }
    const auto site = static_cast<std::uint32_t>(std::strtoul(siteText.c_str(), nullptr, 16));
    // A host object with its settings record embedded from +112 to +1832; the record's word +1000
    // is its sub-record pointer, the one word of it that the hook reads.
    static unsigned char* const object = hostObject("settingsowner", kRecordAt + kRecordSize);
    const auto sub = static_cast<std::uint32_t>(std::strtoul(subText.c_str(), nullptr, 16));
    put(object, kRecordAt + 1000, sub);
    const std::uint32_t record = runCallSite(site, {}, wordOf(object));
    std::string which;
    if (record == wordOf(object + kRecordAt)) {
      which = "own";
    } else {
      const auto* r = reinterpret_cast<const unsigned char*>(record);
      const auto* subRecord = reinterpret_cast<const unsigned char*>(static_cast<std::uintptr_t>(intAt(r, 1000)));
      float one = 0;
      if (subRecord != nullptr) std::memcpy(&one, subRecord + 8, 4);
      which = "default " + std::to_string(intAt(r, 0)) + " " + std::to_string(intAt(r, 4)) + " " +
              std::to_string(intAt(r, 1004)) + (one == 1.0f ? " sub ok" : " sub missing");
      if (firstDefault == 0) firstDefault = record;
      which += record == firstDefault ? " same" : " other";
      which += unnamedWords(r);
    }
    trace("settings record " + which);
  } else if (step == "threshold") {
    static float object[4];
    in >> object[0];
    trace("threshold result " + std::to_string(runCallSite(kThresholdSite, {}, wordOf(object)) & 0xFF));
  } else if (step == "code") {
    std::uint32_t code = 0;
    in >> code;
    trace("code result " + std::to_string(runCallSite(siteOr(in, kCodeSites[0]), {code})));
  } else {
    return false;
  }
  return true;
}

}  // namespace hostsim
