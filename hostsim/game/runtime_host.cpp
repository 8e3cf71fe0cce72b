/*
 * Builds the host's runtime side: its physics step and the frame step that reaches it, the frame
 * callback, force and input-poll functions, two raise functions for event sources and the plugin
 * list with its loader. runtimeEntries publishes them as address-table rows, with their call sites
 * and the globals of the objects that createRuntimeObjects makes once. runFrameCalls,
 * runForceSite, runRaiseSite and runInputPollSite drive those rows through runCallSite. Each
 * physics step counts itself by thread until traceStepCounts reads the counts and starts them
 * again from 0.
 */
#include "hostsim/game/runtime_host.h"

#include <windows.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hostsim/core/call_trace.h"
#include "hostsim/car/car_physics_tick.h"
#include "hostsim/core/event_hub.h"
#include "hostsim/core/fields.h"
#include "hostsim/game/host_event_sites.h"
#include "hostsim/core/host_layout.h"
#include "hostsim/core/host_objects.h"
#include "hostsim/core/host_words.h"
#include "hostsim/game/race.h"
#include "hostsim/game/replay.h"
#include "hostsim/sound/sound_tick_count.h"
#include "hostsim/core/thread_roles.h"
#include "hostsim/core/stray_words.h"

namespace hostsim {
namespace {

// Fixed six decimals keep trace lines comparable: a step of 0.02 seconds traces as 0.020000.
std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", v);
  return text;
}

// Sites that raise a host event source: the record's address, or for one-word records the word.
struct RaiseSite {
  std::uint32_t site;
  // True when the site passes the raised value itself rather than a record's address; such a site
  // is routed to raiseWord, and runRaiseSite passes `first` as the argument.
  bool word;
};
// Each site becomes a call-site row routed to raiseRecord or raiseWord by its flag; a site missing
// here is taken as a record site by runRaiseSite.
const RaiseSite kRaiseSites[] = {
    {0x4CC42F, false}, {0x48D24F, false}, {0x4CC48E, false}, {0x56E6EA, false}, {0x5191A9, false},
    {0x5FDDF3, false}, {0x5FDC15, false}, {0x51FEEC, true},  {0x522377, true},  {0x60D443, true},
    {0x47F52A, false}, {0x47F653, false}, {0x4E9307, false}, {0x4EF703, true},  {0x4F149B, false},
    {0x6180AF, false}, {0x4E8FBE, true},  {0x4E9BBA, true},  {0x52C501, false}, {0x4E4934, false},
    {0x4EA3B1, false}, {0x4E977C, false}, {0x4E9C5C, false}, {0x4EA1CC, false}, {0x4EBC8E, false},
    {0x51FC9F, false}, {0x5220DB, false}, {0x52C6F6, false}, {0x5F9933, false}, {0x60092A, false},
    {0x5F9A26, false}, {0x4EA1F7, true},  {0x5F9A4B, true},  {0x5358A7, false}, {0x5FD8FB, false},
    {0x50855C, false}, {0x5FDE62, false}, {0x5232E3, false}, {0x518D71, false}, {0x4F212D, false},
    {0x4E991B, false}, {0x51FCEB, false}, {0x52E025, false}, {0x4919CE, true},
};

// Sources lie kSourceStride apart from source 0, so the byte distance divided by the stride is the
// index: a source two strides past source 0 is number 2.
std::uint32_t sourceNumber(const EventSource* source) {
  return static_cast<std::uint32_t>((reinterpret_cast<std::uintptr_t>(source) -
                                     reinterpret_cast<std::uintptr_t>(eventSource(0))) /
                                    kSourceStride);
}

void __attribute__((thiscall)) raiseRecord(EventSource* source, const void* record) {
  raiseEvent(sourceNumber(source), record);
}
// The word is raised through the address of its local copy, so raiseEvent receives a record either
// way.
void __attribute__((thiscall)) raiseWord(EventSource* source, std::uint32_t word) {
  raiseEvent(sourceNumber(source), &word);
}

// Numbers every step for its event record and is never reset, unlike the per-thread counts below.
std::uint32_t stepCount = 0;
// The steps since the last count, by the thread that ran them.
std::atomic<std::uint32_t> stepsOnHost{0}, stepsOnWorker{0};

// The host's own physics step; each raises the step's event through its site.
void __attribute__((thiscall)) runStep(void*, float seconds, std::int32_t argument) {
  // The guard lives for the whole step, so everything below, the car physics tick included, runs
  // inside it.
  const HostStepGuard step;
  ++stepCount;
  trace("host physics step " + number(seconds) + " periods " + std::to_string(argument) + " on " + threadRole());
  // Only steps on a thread not tagged "main" are also reported to noteWorkerStep with their
  // length.
  if (threadTag() != "main") {
    noteWorkerStep(seconds);
    ++stepsOnWorker;
  } else {
    ++stepsOnHost;
  }
  noteThreadRole("physics");
  noteSoundTickStep();
  // The step's record is the running step number followed by a zero word; it lives only for the
  // raise below.
  const std::uint32_t record[2] = {stepCount, 0};
  runCallSite(kStepEventSite, {wordOf(record)}, wordOf(eventSource(kStepEventSource)), false);
  // Queued raises follow the step's own event and come before the car physics tick, so listeners
  // see the step event first.
  raiseQueuedEventSites();
  runCarPhysicsTick(seconds);
}
void __attribute__((thiscall)) finishStep(void*) {}

// What the frame's step call reaches in the host: the step, inline.
std::uint8_t __stdcall frameStep(float seconds, std::int32_t argument) {
  // The game object serves as `this` for both calls; the result is always 0.
  runStep(hostObjects().game, seconds, argument);
  finishStep(hostObjects().game);
  return 0;
}
void __cdecl frameCallback() { trace("host frame callback"); }

void __attribute__((thiscall)) hostForce(void*, std::int32_t magnitude) {
  trace("host force " + std::to_string(magnitude));
}
void __attribute__((thiscall)) inputPoll(void*, std::int32_t value) {
  trace("host input poll " + std::to_string(value) + " on " + threadRole());
}

// The DirectInput effect stand-in: slot 6 is SetParameters.
struct EffectParameters {
  std::uint32_t size, flags, duration, samplePeriod, gain, triggerButton, triggerRepeat, axes;
  std::uint32_t axisList, direction, envelope, typeSpecificSize, typeSpecific, startDelay;
};
static_assert(sizeof(EffectParameters) == 56, "DIEFFECT");
// The magnitude is the first 4 bytes of the type-specific block when that pointer is nonzero, else
// it traces as 0; the call always answers 0.
std::int32_t __stdcall setParameters(void*, const EffectParameters* p, std::uint32_t flags) {
  std::int32_t magnitude = 0;
  if (p->typeSpecific != 0) std::memcpy(&magnitude, reinterpret_cast<const void*>(p->typeSpecific), 4);
  char text[160];
  std::snprintf(text, sizeof text, "effect SetParameters magnitude %d flags %08x size %u dieff %02x duration %08x axes %u",
                static_cast<int>(magnitude), static_cast<unsigned>(flags), static_cast<unsigned>(p->size),
                static_cast<unsigned>(p->flags), static_cast<unsigned>(p->duration), static_cast<unsigned>(p->axes));
  trace(text);
  return 0;
}
std::int32_t __stdcall effectUnused(void*) { return 0; }
// Every slot answers 0 through effectUnused except slot 6; the effect's first word points at this
// table, and the force device holds the effect's address at kDeviceEffectOffset.
void* effectTable[12] = {};
struct Effect {
  void** table;
} effect;
unsigned char* forceDevice = nullptr;

// The plugin list and its loader: an entry is 8 bytes, the module handle first.
std::vector<void*> pluginList;
void __attribute__((thiscall)) pluginListAdd(void*, void** entry) {
  // Only the entry's first word, the module handle, is kept.
  pluginList.push_back(*entry);
  trace("host plugin list add, " + std::to_string(pluginList.size()) + " plugins");
}
void __attribute__((thiscall)) pluginEntryConstruct(void* entry) { std::memset(entry, 0, 8); }
// The handle is written to the entry even when it is null, and the load counts as ok only when the
// library loads and exports KVL_CreatePlugin; the trace shows just the name after the last
// backslash.
std::uint32_t __attribute__((thiscall)) pluginEntryLoad(void* entry, const char* path) {
  HMODULE module = LoadLibraryA(path);
  const bool ok = module != nullptr && GetProcAddress(module, "KVL_CreatePlugin") != nullptr;
  const char* name = std::strrchr(path, '\\');
  trace(std::string("host plugin load ") + (name != nullptr ? name + 1 : path) + (ok ? " ok" : " failed"));
  const auto word = wordOf(module);
  std::memcpy(entry, &word, 4);
  return ok ? 0x101u : 0x100u;  // only the low byte tells
}
void __attribute__((thiscall)) pluginEntryDestroy(void* entry) {
  std::uint32_t word = 0;
  std::memcpy(&word, entry, 4);
  // An entry never loaded, or whose library failed to load, holds 0 and frees nothing.
  if (word != 0) FreeLibrary(reinterpret_cast<HMODULE>(static_cast<std::uintptr_t>(word)));
  trace("host plugin entry destroyed");
}

unsigned char* replay = nullptr;
unsigned char* renderer = nullptr;
unsigned char* pluginListObject = nullptr;

}  // namespace

const char* threadRole() { return threadTag() == "main" ? "host" : "worker"; }

void traceStepCounts() {
  // Each exchange reads and zeroes its counter at once, so a step counted between the two reads
  // shows in this report or the next, and none is lost.
  const std::uint32_t host = stepsOnHost.exchange(0), worker = stepsOnWorker.exchange(0);
  trace("host physics steps " + std::to_string(host) + " on host " + std::to_string(worker) + " on worker");
}

void createRuntimeObjects() {
  // All the objects are made together, so a set replay pointer means every one exists and later
  // calls return at once.
  if (replay != nullptr) return;
  replay = newReplayObject();
  renderer = hostObject("renderer", 512);
  // No device yet, no window, a screen of 0 x 0 until the host knows its mode.
  for (std::uint32_t at : {228u, 244u, 256u, 260u}) put(renderer, at, 0u);
  // The plugin only hands the list to the host's own append.
  pluginListObject = hostObject("pluginlist", 16);
  for (void*& slot : effectTable) slot = reinterpret_cast<void*>(&effectUnused);
  effectTable[6] = reinterpret_cast<void*>(&setParameters);
  effect.table = effectTable;
  forceDevice = hostObject("forcedevice", kDeviceEffectOffset + 4);
  put(forceDevice, kDeviceEffectOffset, wordOf(&effect));
  // Host listeners on these four sources trace what the step, frame and steering raises deliver.
  for (std::uint32_t k : {kInputSource, kStepEventSource, kFrameEventSource, kSteeringSource}) addHostListener(k);
}

void* rendererObject() { return renderer; }
void* forceFeedbackObject() {
  createRuntimeObjects();
  return forceDevice;
}

std::vector<AddressEntry> runtimeEntries() {
  // The objects must exist first, because the global rows carry their addresses.
  createRuntimeObjects();
  std::vector<AddressEntry> rows = {
      {EntryKind::function, kRunStep, "runStep", addressOf(&runStep)},
      {EntryKind::function, kFinishStep, "finishStep", addressOf(&finishStep)},
      {EntryKind::function, kFrameStep, "frameStep", addressOf(&frameStep)},
      {EntryKind::function, kFrameCallback, "frameCallback", addressOf(&frameCallback)},
      {EntryKind::function, kForceFunction, "hostForce", addressOf(&hostForce)},
      {EntryKind::function, kInputPoll, "inputPoll", addressOf(&inputPoll)},
      {EntryKind::function, kRaiseRecord, "raiseRecord", addressOf(&raiseRecord)},
      {EntryKind::function, kRaiseWord, "raiseWord", addressOf(&raiseWord)},
      {EntryKind::function, kPluginListAdd, "pluginListAdd", addressOf(&pluginListAdd)},
      {EntryKind::function, kPluginEntryConstruct, "pluginEntryConstruct", addressOf(&pluginEntryConstruct)},
      {EntryKind::function, kPluginEntryLoad, "pluginEntryLoad", addressOf(&pluginEntryLoad)},
      {EntryKind::function, kPluginEntryDestroy, "pluginEntryDestroy", addressOf(&pluginEntryDestroy)},
      {EntryKind::callSite, kFrameStepSite, "frameStepSite", kFrameStep},
      {EntryKind::callSite, kFrameCallbackSite, "frameCallbackSite", kFrameCallback},
      {EntryKind::callSite, kForceSite, "forceSite", kForceFunction},
      {EntryKind::callSite, kInputPollSite, "inputPollSite", kInputPoll},
      {EntryKind::global, kReplayGlobal, "replay", wordOf(replay)},
      {EntryKind::global, kRendererGlobal, "renderer", wordOf(renderer)},
      {EntryKind::global, kPluginListGlobal, "pluginList", wordOf(pluginListObject)},
  };
  // Every raise site adds a row, all under the name raiseSite.
  for (const RaiseSite& r : kRaiseSites) {
    rows.push_back({EntryKind::callSite, r.site, "raiseSite", r.word ? kRaiseWord : kRaiseRecord});
  }
  return rows;
}

void runFrameCalls(float stepSeconds) {
  // The step call and the callback call right after it run as one stretch of host code.
  runCallSite(kFrameStepSite, {floatWord(stepSeconds), 1}, 0, false);
  // Static, so the same address is raised every frame.
  static std::int32_t frameValue = 0;
  frameValue = 1;  // the frame's one-int record, passed by address
  runCallSite(kFrameEventSite, {wordOf(&frameValue)}, wordOf(eventSource(kFrameEventSource)), false);
  // The steering site always receives the word 7.
  runCallSite(kSteeringSite, {7}, wordOf(eventSource(kSteeringSource)), false);
}

void runForceSite(std::int32_t magnitude) {
  runCallSite(kForceSite, {static_cast<std::uint32_t>(magnitude)}, wordOf(forceDevice));
}

void runRaiseSite(std::uint32_t site, std::uint32_t source, std::int32_t first) {
  static bool listening[kSourceCount] = {};
  // Sources at or past kSourceCount are ignored; a listener is added once per source, on its first
  // raise.
  if (source >= kSourceCount) return;
  if (!listening[source]) addHostListener(source);
  listening[source] = true;
  bool word = false;
  // A site is a word site only if a matching entry in kRaiseSites carries the flag; unknown sites
  // pass a record.
  for (const RaiseSite& r : kRaiseSites) word = word || (r.site == site && r.word);
  // A 256-byte record: `first` at word 0, the other 63 words zero.
  std::int32_t record[64] = {first};
  runCallSite(site, {word ? static_cast<std::uint32_t>(first) : wordOf(record)}, wordOf(eventSource(source)));
}

void runInputPollSite(std::int32_t value) {
  runCallSite(kInputPollSite, {static_cast<std::uint32_t>(value)}, wordOf(forceDevice));
}

}  // namespace hostsim
