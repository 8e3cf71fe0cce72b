/*
 * Simulates the host's side of the rally service visit: one lazily built Visit holds the service
 * object, its clock, the message box and a fixed array of parts, which the host functions
 * registered by appendServiceVisitRows read and write. Scenario steps set the visit's part count,
 * elapsed count and work time, the clock, and the panel's limit. They call slots of the last built
 * panel's and timer's tables, or answer the last shown message through its stored callback.
 * serviceObject hands the same service object to the other rally models.
 */
#include "hostsim/rally/service_visit_model.h"

#include <cstdio>
#include <cstdlib>

#include "hostsim/core/call_trace.h"
#include "hostsim/core/fields.h"
#include "hostsim/core/host_objects.h"
#include "hostsim/rally/service_page_model.h"
#include "hostsim/core/site_invoker.h"

namespace hostsim {
namespace {

#define THISCALL __attribute__((thiscall))

// Host global addresses; appendServiceVisitRows maps each one to the Visit object it stands for.
constexpr std::uint32_t kServiceGlobal = 0x7D2AF4, kClockGlobal = 0x7D2AF8, kMessageBoxGlobal = 0x7D2344;
// The service object: repair count +0, repair list +4, part list +8, done flag +12, part table
// +20. The clock: period +0, remaining +4. The panel's limit at +8.
constexpr std::uint32_t kListCount = 0, kListEntries = 4, kPartListOffset = 8, kDoneOffset = 12, kPartTable = 20;
constexpr std::uint32_t kServiceSize = 24;
constexpr std::uint32_t kClockPeriod = 0, kClockRemaining = 4, kClockSize = 8;
constexpr std::uint32_t kPanelLimitOffset = 8;
// Capacity of the parts array; servicevisit resets any count outside 0..8 to 0.
constexpr int kMaxParts = 8;
constexpr std::uint32_t kPartSize = 16;

using MessageCallback = void(__cdecl*)(std::int32_t);

// partCount, elapsed, working and workTime are what the host's query functions answer. callback is
// the one saved by the last showMessage.
struct Visit {
  unsigned char* service;
  unsigned char* clock;
  unsigned char* box;
  unsigned char* parts;  // kMaxParts parts of kPartSize bytes
  std::int32_t partCount = 0, elapsed = 0, working = 0;
  float workTime = 0.0f;
  MessageCallback callback = nullptr;
};
Visit& visit() {
  // The lambda runs once, on the first call to visit(), so every entry point and every registered
  // global word refers to the same objects.
  static Visit v = [] {
    Visit n;
    // Between visits: no repair list, not done, no car being serviced. The part list's own words
    // (+8) and the word at +16 are the host's, named nowhere.
    n.service = hostObject("service", kServiceSize);
    put(n.service, kListCount, std::int32_t{0});
    put(n.service, kListEntries, 0u);
    put(n.service, kDoneOffset, std::int32_t{0});
    put(n.service, kPartTable, 0u);
    n.clock = hostObject("serviceclock", kClockSize);
    put(n.clock, kClockPeriod, 0.0f);
    put(n.clock, kClockRemaining, 0.0f);
    // The message box and the parts: their words are the host's, named nowhere.
    n.box = hostObject("messagebox", 16);
    n.parts = hostObject("serviceparts", kMaxParts * kPartSize);
    return n;
  }();
  return v;
}

// No bounds check here; partAt limits the index before calling it.
unsigned char* nthPart(std::int32_t index) { return visit().parts + kPartSize * static_cast<std::uint32_t>(index); }
float remaining() { return get<float>(visit().clock, kClockRemaining); }

float THISCALL workTime(void*) { return visit().workTime; }
std::int32_t THISCALL elapsedCount(void*) { return visit().elapsed; }
std::int32_t THISCALL isWorking(void*) { return visit().working; }
// A list other than the service's part list at +8 is only traced; the count is still answered.
std::int32_t THISCALL partCount(unsigned char* list) {
  if (list != visit().service + kPartListOffset) trace("host part list unexpected object");
  return visit().partCount;
}
// An index outside 0..partCount-1 gives null; with partCount 3, index 3 gives null.
void* THISCALL partAt(unsigned char*, std::int32_t index) {
  return index >= 0 && index < visit().partCount ? nthPart(index) : nullptr;
}
void THISCALL closePart(unsigned char* part) {
  // The traced index is the byte distance divided by 16, so the part at parts+32 traces as 2.
  trace("host service part close " + std::to_string((part - visit().parts) / kPartSize));
}
std::int32_t THISCALL finishVisit(void*) {
  trace("host service finish");
  // Clears working, so isWorking answers 0 until the next servicevisit sets it again.
  visit().working = 0;
  return 1;
}
std::int32_t THISCALL advanceClock(unsigned char* clock, float seconds) {
  // Nothing stops remaining from going negative; 10 remaining advanced by 2.5 leaves 7.5.
  put(clock, kClockRemaining, get<float>(clock, kClockRemaining) - seconds);
  return 0;
}
// Keeps only the latest callback, replacing any earlier one; it runs on the next messageanswer.
void THISCALL showMessage(void* box, std::int32_t message, MessageCallback callback, const float* userData) {
  if (box != visit().box) trace("host message box unexpected object");
  trace("host message " + std::to_string(message) + " user " +
        (userData == nullptr ? std::string("none") : "float " + traceNumber(*userData)));
  visit().callback = callback;
}
std::int32_t THISCALL menuBack(void* manager, std::int32_t which) {
  if (manager != hostObjects().menuManager) trace("host menu back unexpected object");
  trace("host menu back " + std::to_string(which));
  return 1;
}
std::int32_t THISCALL panelInput(void*, std::int32_t event, std::int32_t value) {
  trace("host service panel input " + std::to_string(event) + " " + std::to_string(value));
  return 5;
}

// Slot n of a host object's table.
const void* slot(const unsigned char* object, int n) {
  // Takes the object's first word as its table pointer, then reads word n of that table.
  return pointer(get(pointer(get(object, 0)), 4u * static_cast<std::uint32_t>(n)));
}

}  // namespace

void appendServiceVisitRows(std::vector<AddressEntry>& rows) {
  Visit& v = visit();
  rows.push_back({EntryKind::global, kServiceGlobal, "service", wordOf(v.service)});
  rows.push_back({EntryKind::global, kClockGlobal, "serviceClock", wordOf(v.clock)});
  rows.push_back({EntryKind::global, kMessageBoxGlobal, "messageBox", wordOf(v.box)});
  appendFunctions(rows, {
                            {0x5B11C0, "serviceWorkTime", addressOf(&workTime)},
                            {0x5B0590, "serviceElapsedCount", addressOf(&elapsedCount)},
                            {0x5B1360, "serviceIsWorking", addressOf(&isWorking)},
                            {0x5AFDE0, "partListCount", addressOf(&partCount)},
                            {0x5AFDB0, "partListAt", addressOf(&partAt)},
                            {0x5B03A0, "servicePartClose", addressOf(&closePart)},
                            {0x5B1140, "serviceFinish", addressOf(&finishVisit)},
                            {0x5B1640, "serviceClockAdvance", addressOf(&advanceClock)},
                            {0x58DC60, "messageBoxShow", addressOf(&showMessage)},
                            {0x560290, "menuBack", addressOf(&menuBack)},
                            {0x5C5920, "servicePanelInput", addressOf(&panelInput)},
                        });
}

unsigned char* serviceObject() { return visit().service; }

bool runServiceVisitStep(const std::string& step, std::istream& in) {
  Visit& v = visit();
  if (step == "servicevisit") {
    in >> v.partCount >> v.elapsed >> v.workTime;
    // A count such as 9 or -1 becomes 0. The visit then counts as working, and the done flag is
    // cleared.
    if (v.partCount < 0 || v.partCount > kMaxParts) v.partCount = 0;
    v.working = 1;
    put(v.service, kDoneOffset, std::int32_t{0});
  } else if (step == "serviceclock") {
    float seconds = 0.0f;
    in >> seconds;
    put(v.clock, kClockRemaining, seconds);
  } else if (step == "servicelimit" || step == "servicekey" || step == "servicetick") {
    unsigned char* panel = lastServiceObject("panel");
    unsigned char* timer = lastServiceObject("timer");
    // servicetick needs a built timer, the other two steps a built panel; without it nothing is
    // read from the arguments.
    if ((step == "servicetick" ? timer : panel) == nullptr) {
      trace("host service screen not built");
    } else if (step == "servicelimit") {
      std::int32_t limit = 0;
      in >> limit;
      put(panel, kPanelLimitOffset, limit);
    } else if (step == "servicekey") {
      std::string event;
      std::int32_t value = 0;
      in >> event >> value;
      // The event is read as hexadecimal ("1f" is 31) and the value as decimal; both go to slot 1
      // of the panel's table with the panel as this.
      const std::uint32_t args[] = {static_cast<std::uint32_t>(std::strtoul(event.c_str(), nullptr, 16)),
                                    static_cast<std::uint32_t>(value)};
      SiteOutcome outcome;
      const std::uint32_t result = hostsimCallMember(&outcome, slot(panel, 1), args, 2, wordOf(panel));
      trace("host service key result " + std::to_string(static_cast<std::int32_t>(result)) + " stack words left " +
            std::to_string(outcome.stackBytesLeft / 4));
    } else {
      float seconds = 0.0f;
      in >> seconds;
      // The seconds go to the timer's slot 2 as the float's bit pattern in one word.
      const std::uint32_t args[] = {floatWord(seconds)};
      SiteOutcome outcome;
      hostsimCallMember(&outcome, slot(timer, 2), args, 1, wordOf(timer));
      trace("host service tick stack words left " + std::to_string(outcome.stackBytesLeft / 4));
    }
  } else if (step == "messageanswer") {
    std::int32_t answer = 0;
    in >> answer;
    trace("host message answer " + std::to_string(answer));
    const MessageCallback callback = v.callback;
    // Clearing the callback before calling it runs it at most once, and lets it set a new callback
    // by showing another message.
    v.callback = nullptr;
    if (callback != nullptr) callback(answer);
  } else if (step == "serviceshow") {
    const unsigned char* panel = lastServiceObject("panel");
    // The limit is shown only once a panel has been built; the done flag is the service word at
    // +12.
    trace("host service done " + std::to_string(get<std::int32_t>(v.service, kDoneOffset)) + " working " +
          std::to_string(v.working) + " limit " +
          (panel == nullptr ? std::string("none") : std::to_string(get<std::int32_t>(panel, kPanelLimitOffset))) +
          " clock period " + traceNumber(get<float>(v.clock, kClockPeriod)) + " remaining " + traceNumber(remaining()));
  } else {
    return false;
  }
  return true;
}

}  // namespace hostsim
