/*
 * Registers hostObjectUpdate at 0x5693F0 and lists each of the eighteen sites as a call to it. The
 * objectupdates step runs every site on a fresh four-word object whose words[2] holds a per-site
 * result. It traces whether the routine marked the object, whether the call came from inside the
 * host region, whether the result came back, and whether other words changed, then runs one site
 * with a null object.
 */
#include "hostsim/game/object_update_sites.h"

#include <cstdint>
#include <cstdio>

#include "hostsim/core/call_trace.h"
#include "hostsim/core/host_layout.h"
#include "hostsim/core/host_words.h"

namespace hostsim {
namespace {

constexpr std::uint32_t kUpdate = 0x5693F0;
constexpr std::uint32_t kSites[] = {0x47FA5E, 0x480A8F, 0x542839, 0x569474, 0x5698A8, 0x569CE5,
                                    0x569E29, 0x5A29AA, 0x5A2CF5, 0x5A2D15, 0x5A2D65, 0x5A2D86,
                                    0x5A2DB7, 0x5A2DEB, 0x5A301A, 0x5A4266, 0x5A465F, 0x5A4F5F};
constexpr std::uint32_t kFresh = 0x0B1EC700;
// The routine writes this to words[1], while kFresh fills the other three words.
constexpr std::uint32_t kMarked = 0x0B1EC7FF;

// words[2] holds the result the host's routine gives for the object.
struct HostObject {
  std::uint32_t words[4];
};

// Where the last call of the routine came from: host code or elsewhere (the plugin).
bool calledFromHost = false;

std::int32_t __attribute__((thiscall)) hostObjectUpdate(HostObject* object) {
  // A return address inside kRegionStart to kRegionEnd counts as a host caller. The step clears
  // the flag before each site so a stale value cannot carry over.
  const auto from = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)));
  calledFromHost = from >= kRegionStart && from < kRegionEnd;
  // A null object returns 0 without touching memory, and the final call in the step relies on
  // this.
  if (object == nullptr) return 0;
  object->words[1] = kMarked;
  return static_cast<std::int32_t>(object->words[2]);
}

}  // namespace

std::vector<AddressEntry> objectUpdateEntries() {
  std::vector<AddressEntry> rows = {{EntryKind::function, kUpdate, "objectUpdate", addressOf(&hostObjectUpdate)}};
  for (std::uint32_t site : kSites) rows.push_back({EntryKind::callSite, site, "objectUpdateSite", kUpdate});
  return rows;
}

bool runObjectUpdateStep(const std::string& step, std::istream&) {
  if (step != "objectupdates") return false;
  for (std::uint32_t site : kSites) {
    // The result depends on the site, for example 0x47FA5E gives 0x5EEDFA5E, so a value from
    // another site would read as lost.
    const std::uint32_t result = 0x5EED0000u + (site & 0xFFFFu);
    HostObject object{{kFresh, kFresh, result, kFresh}};
    calledFromHost = false;
    const std::uint32_t returned = runCallSite(site, {}, wordOf(&object));
    const bool restKept = object.words[0] == kFresh && object.words[2] == result && object.words[3] == kFresh;
    char text[112];
    // A marked words[1] shows that the routine ran on this very object.
    if (object.words[1] == kMarked) {
      std::snprintf(text, sizeof text, "object update %06x marked by host via %s result %s%s", static_cast<unsigned>(site),
                    calledFromHost ? "host" : "plugin", returned == result ? "kept" : "lost", restKept ? "" : " altered");
    } else {
      // "unchanged" needs all four words still fresh.
      std::snprintf(text, sizeof text, "object update %06x %s", static_cast<unsigned>(site),
                    restKept && object.words[1] == kFresh ? "unchanged" : "altered");
    }
    trace(text);
  }
  // A zero object word sends a null object through the first site, and the trace line is reached
  // only if that call returns.
  runCallSite(kSites[0], {}, 0);
  trace("object update null survived");
  return true;
}

}  // namespace hostsim
