/*
 * Stands in for three Spindle3D.DLL routines (geometry reload, object-id lookup, drawing) and
 * drives the module's own call sites to them, so the scenario steps can trace what the module's
 * code does around each call. For reloadgeometry, buildReferences fills the geometry root, the
 * paths member's lists and the module's lists C and D with four reference objects; the reload site
 * then runs, and the trace shows those objects' words afterwards. For drawcalls, a fake device
 * sits behind the renderer's word at +244 while the six draw sites run, and it is cleared
 * afterwards. appendTrackDrawRows ties each replacement and call site to its module address.
 */
#include "hostsim/tracks/track_draw_model.h"

#include <cstdio>
#include <cstring>

#include "hostsim/core/call_trace.h"
#include "hostsim/core/site_coverage.h"
#include "hostsim/core/fields.h"
#include "hostsim/core/stray_words.h"
#include "hostsim/game/runtime_host.h"
#include "hostsim/tracks/stage_model.h"
#include "hostsim/core/site_invoker.h"

// The address registered for the module's reload routine in place of hostsimReloadGeometry itself.
extern "C" void hostsimReloadGeometryEntry();

namespace hostsim {
namespace {

#define THISCALL __attribute__((thiscall))
#define STDCALL __attribute__((stdcall))

constexpr std::uint32_t kReloadGeometry = 0x60053740;
constexpr std::uint32_t kReloadSite = 0x600525BE;
constexpr std::uint32_t kGeometryRoot = 0x601DDF88;
constexpr std::uint32_t kListC = 0x601DE18C;
constexpr std::uint32_t kListD = 0x601DE19C;
constexpr std::uint32_t kObjectLookup = 0x60070A10;
constexpr std::uint32_t kObjectIndexSite = 0x600704C1;
constexpr std::uint32_t kDraw = 0x6006ACE0;
const std::uint32_t kDrawSites[6] = {0x6007659E, 0x6007686D, 0x600768CF, 0x60076E1E, 0x60076FCD, 0x60076FDD};
constexpr std::uint32_t kRendererDeviceOffset = 244;

// A vector of one element: begin and end words at `at` of holder.
void oneElement(unsigned char* holder, std::uint32_t at, void* element) {
  // The cell holds the element's single word, so end = begin + 4 makes a vector of exactly one
  // pointer.
  unsigned char* cell = hostObject("refcell", 4);
  put(cell, 0, wordOf(element));
  put(holder, at, wordOf(cell));
  put(holder, at + 4, wordOf(cell + 4));
}

// An empty vector: begin and end null.
void noElements(unsigned char* holder, std::uint32_t at) {
  put(holder, at, 0u);
  put(holder, at + 4, 0u);
}

struct References {
  unsigned char *a, *b, *c, *d;
};

// Seeds three words (2, 2, 5) that reloadGeometry traces afterwards, so any change the module
// makes to them shows in the trace.
void twoStage(unsigned char* o, std::uint32_t at) {
  put<std::int32_t>(o, at, 2);
  put<std::uint32_t>(o, at + 4, 2);
  put<std::uint32_t>(o, at + 8, 5);
}

References buildReferences(std::uint32_t entries) {
  // The table: root +0xC -> p, p +4 -> q, q +0x14/+0x18 the 44-byte entries; the root links no
  // object at +0x18 here.
  unsigned char* q = hostObject("geometryq", 0x1C);
  // With 0 entries both table words stay null; with 3 entries the end word is table + 132 (3 ×
  // 44).
  unsigned char* table = entries == 0 ? nullptr : hostObject("geometryentries", 44 * entries);
  put(q, 0x14, wordOf(table));
  put(q, 0x18, entries == 0 ? 0u : wordOf(table + 44 * entries));
  unsigned char* p = hostObject("geometryp", 8);
  put(p, 4, wordOf(q));
  unsigned char* root = hostObject("geometryroot", 0x1C);
  put(root, 0xC, wordOf(p));
  put(root, 0x18, 0u);
  // Publishes the root through the module's global, where the module's code finds the table.
  put(pointer(kGeometryRoot), 0, wordOf(root));

  References r{hostObject("refa", 0x40), hostObject("refb", 0x40), hostObject("refc", 0x90), hostObject("refd", 0x60)};
  twoStage(r.a, 0x30);
  twoStage(r.b, 0x30);
  put<std::uint32_t>(r.b, 0x3C, 5);
  twoStage(r.c, 0x7C);
  put<std::uint8_t>(r.c, 0x74, 1);
  put<std::uint32_t>(r.c, 0x78, 2);
  put<std::uint8_t>(r.c, 0x6D, 1);
  put<std::uint32_t>(r.c, 0x70, 5);
  put<std::uint8_t>(r.d, 0x5C, 1);
  put<std::uint32_t>(r.d, 0x50, 5);

  // List 1 of the paths member (+0x18C): one element whose vector (+0x20) holds A. The holder at
  // +0x1C4: its first vector (+0x8) one element with B in its vector (+0x64), its second (+0x18)
  // empty. List 3: one element whose last of 36 vectors holds C. List 4: one element whose second
  // vector (+0x14) holds D.
  unsigned char* paths = applicationPaths();
  unsigned char* listA = hostObject("reflista", 0x28);
  oneElement(listA, 0x20, r.a);
  oneElement(paths, 0x18C, listA);
  unsigned char* listB = hostObject("reflistb", 0x6C);
  oneElement(listB, 0x64, r.b);
  unsigned char* holderB = hostObject("refholderb", 0x20);
  oneElement(holderB, 0x8, listB);
  noElements(holderB, 0x18);
  put(paths, 0x1C4, wordOf(holderB));
  unsigned char* elementC = hostObject("reflistc", 0x8 + 16 * 36);
  // Vectors 0 to 34 sit at a 16-byte stride from +0x8 and stay empty; only the 36th, at +0x238,
  // holds C.
  for (std::uint32_t k = 0; k < 35; ++k) noElements(elementC, 0x8 + 16 * k);
  oneElement(elementC, 0x8 + 16 * 35, r.c);
  oneElement(pointer(kListC), 4, elementC);
  unsigned char* elementD = hostObject("reflistd", 0x1C);
  noElements(elementD, 0x4);
  oneElement(elementD, 0x14, r.d);
  oneElement(pointer(kListD), 4, elementD);
  return r;
}

std::string twoStageText(const unsigned char* o, std::uint32_t at) {
  return std::to_string(get<std::int32_t>(o, at)) + " " + std::to_string(get<std::uint32_t>(o, at + 4)) + " " +
         std::to_string(get<std::uint32_t>(o, at + 8));
}

void reloadGeometry(std::uint32_t entries) {
  const References r = buildReferences(entries);
  // The object the host's call passes on: the plugin hands it over and reads none of its words.
  unsigned char* moduleObject = hostObject("reloadobject", 16);
  // Notes the five-byte call instruction: its opcode at kReloadSite - 1 and the displacement at
  // kReloadSite.
  noteHostCodeRun(kReloadSite - 1, kReloadSite + 4);
  SiteOutcome outcome;
  // Starts at the call's opcode byte and passes the module object as a register value; the header
  // names ESI as the register the module reads.
  hostsimInvokeSiteRegs(&outcome, reinterpret_cast<const void*>(kReloadSite - 1), 0, wordOf(moduleObject), 0xD1D1D1D1u);
  noteCallTargetRun(kReloadSite);
  trace("host refs A " + twoStageText(r.a, 0x30) + " B " + twoStageText(r.b, 0x30) + " " +
        std::to_string(get<std::int32_t>(r.b, 0x3C)) + " C " + twoStageText(r.c, 0x7C) + " " +
        std::to_string(get<std::uint8_t>(r.c, 0x74)) + " " + std::to_string(get<std::int32_t>(r.c, 0x78)) + " " +
        std::to_string(get<std::uint8_t>(r.c, 0x6D)) + " " + std::to_string(get<std::int32_t>(r.c, 0x70)) + " D " +
        std::to_string(get<std::uint8_t>(r.d, 0x5C)) + " " + std::to_string(get<std::uint32_t>(r.d, 0x50)));
}

// Answers the module's reload with 1 and traces whether the module passed an object.
extern "C" std::int32_t __cdecl hostsimReloadGeometry(void* object) {
  trace(std::string("host geometry reload") + (object == nullptr ? " without its object" : ""));
  return 1;
}

std::uint32_t THISCALL objectLookup(void*, const std::uint32_t* record) {
  trace("host object lookup " + std::to_string(*record));
  // Maps a record id to 1000 + id - 40000; for example, 40005 gives 1005.
  return 1000 + *record - 40000;
}

void objectIndex(std::uint32_t id, std::uint32_t entries) {
  // The looking-up object's table of 4-byte entries (begin +0x3C, end +0x40).
  unsigned char* object = hostObject("lookupobject", 0x44);
  unsigned char* table = entries == 0 ? nullptr : hostObject("lookuptable", 4 * entries);
  put(object, 0x3C, wordOf(table));
  // An empty table has both words null rather than equal non-null ones.
  put(object, 0x40, entries == 0 ? 0u : wordOf(table + 4 * entries));
  std::uint32_t record[2] = {id, 0};
  // The record's address is the call's argument, and the looking-up object is passed as its
  // object.
  const std::uint32_t result = runCallSite(kObjectIndexSite, {wordOf(record)}, wordOf(object));
  trace("host object index " + std::to_string(id) + " -> " + std::to_string(result));
}

// --- the renderer device -------------------------------------------------------------------------

struct Device {
  std::uint32_t table;
  float values[64][4];
};
// Every one of the 100 slots starts at otherDeviceSlot, so a call through any slot besides 94 and
// 95 is traced as unexpected.
std::uint32_t deviceTable[100];
Device device;

long STDCALL setValues(Device* d, std::uint32_t n, const float* v, std::uint32_t count) {
  // Only ranges within the 64 entries are written: n = 40, count = 2 ends at 42 and is copied,
  // while n = 63, count = 2 is ignored. Both cases return 0.
  if (n + count <= 64) hostWrite(d->values[n], v, 16 * count);
  return 0;
}
long STDCALL getValues(Device* d, std::uint32_t n, float* v, std::uint32_t count) {
  if (n + count <= 64) std::memcpy(v, d->values[n], 16 * count);
  return 0;
}
long STDCALL otherDeviceSlot(Device*) {
  trace("host device unexpected slot");
  return 0;
}

// Stands in for the module's draw routine: it overwrites all four floats of entries 40 and 41 with
// its argument, for example 102.0 for the third site.
void THISCALL draw(void*, std::uint32_t argument) {
  trace("host draw call " + std::to_string(argument));
  const auto a = static_cast<float>(argument);
  for (int n : {40, 41}) {
    for (float& f : device.values[n]) put(&f, 0, a);
  }
}

std::string deviceText() {
  std::string text = "host device";
  for (int n : {40, 41}) {
    text += " " + std::to_string(n);
    for (float f : device.values[n]) {
      char number[16];
      std::snprintf(number, sizeof number, " %g", static_cast<double>(f));
      text += number;
    }
  }
  return text;
}

void drawCalls(bool withDevice) {
  for (auto& slot : deviceTable) slot = addressOf(&otherDeviceSlot);
  deviceTable[94] = addressOf(&setValues);
  deviceTable[95] = addressOf(&getValues);
  // The static initializer registers the device for watching once only, however often the step
  // runs.
  static const bool watched = (watchObject("renderdevice", &device, sizeof device), true);
  (void)watched;
  put(&device.table, 0, wordOf(deviceTable));
  // Reseeds entries 40 and 41 on each run, so every draw step starts from 1 2 3 4 and 5 6 7 8.
  for (int i = 0; i < 4; ++i) {
    put(&device.values[40][i], 0, static_cast<float>(1 + i));
    put(&device.values[41][i], 0, static_cast<float>(5 + i));
  }
  auto* renderer = static_cast<unsigned char*>(rendererObject());
  // With no device, this word is 0, which lets the trace show how the draw sites behave without a
  // device.
  put(renderer, kRendererDeviceOffset, withDevice ? wordOf(&device) : 0u);
  // The object the draw sites pass on: the plugin hands it over and reads none of its words.
  unsigned char* object = hostObject("drawobject", 16);
  for (std::uint32_t i = 0; i < 6; ++i) {
    // Each site gets its own argument, 100 to 105, so each traced device line shows which call
    // last set the values.
    runCallSite(kDrawSites[i], {100 + i}, wordOf(object));
    trace(deviceText());
  }
  // Clears the renderer's device word so it does not keep pointing at this device after the step.
  put(renderer, kRendererDeviceOffset, 0u);
}

}  // namespace

void appendTrackDrawRows(std::vector<AddressEntry>& rows) {
  appendFunctions(rows, {
                            {kReloadGeometry, "reloadGeometry", addressOf(&hostsimReloadGeometryEntry)},
                            {kObjectLookup, "objectLookup", addressOf(&objectLookup)},
                            {kDraw, "draw", addressOf(&draw)},
                        });
  // Each call-site row names the routine its call displacement should reach.
  rows.push_back({EntryKind::callSite, kReloadSite, "geometryReloadSite", kReloadGeometry});
  // The module's call of its lookup at 0x600704C0: E8 and the displacement at 0x600704C1.
  rows.push_back({EntryKind::callSite, kObjectIndexSite, "objectIndexSite", kObjectLookup});
  for (std::uint32_t site : kDrawSites) rows.push_back({EntryKind::callSite, site, "drawSite", kDraw});
}

bool runTrackDrawStep(const std::string& step, std::istream& in) {
  if (step == "reloadgeometry") {
    std::uint32_t n = 0;
    in >> n;
    reloadGeometry(n);
  } else if (step == "objectindex") {
    std::uint32_t id = 0, n = 0;
    in >> id >> n;
    objectIndex(id, n);
  } else if (step == "drawcalls") {
    std::string none;
    in >> none;
    // Only the literal word "none" removes the device; any other word, or none at all, installs
    // it.
    drawCalls(none != "none");
  } else {
    return false;
  }
  return true;
}

}  // namespace hostsim
