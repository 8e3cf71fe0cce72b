/*
 * Stands in for the host's surface-effects step at 0x5E2850, a thiscall routine that counts and
 * traces steps only when they are made on the car model's effects object. The same routine is
 * registered as the function itself and behind all eight frame-code call sites. runEffectsStep
 * reads a hex site and a wait, sleeps, and then drives that site with a 0.5 s frame time. It
 * compares hostSteps before and after the call to trace how many host steps the call caused.
 */
#include "hostsim/car/effects_step.h"

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hostsim/core/call_trace.h"
#include "hostsim/car/car_model.h"
#include "hostsim/core/fields.h"
#include "hostsim/core/host_words.h"

namespace hostsim {
namespace {

#define THISCALL __attribute__((thiscall))

constexpr std::uint32_t kEffectsStep = 0x5E2850, kEffectsGlobal = 0x166E378;
constexpr std::uint32_t kSites[] = {0x48263B, 0x4826A1, 0x482729, 0x4827BE, 0x4829A4, 0x482A12, 0x482AD4, 0x482B4B};

// Only accepted steps raise this count, so a refused call adds nothing to the difference that
// runEffectsStep traces.
int hostSteps = 0;

// The routine steps the host's one effects object and nothing else.
void THISCALL hostEffectsStep(void* object, float seconds) {
  if (object != carObject("effects")) {
    trace("host effects step refused: not the effects object");
    return;
  }
  ++hostSteps;
  char text[64];
  std::snprintf(text, sizeof text, "host effects step %.7f", seconds);
  trace(text);
}

}  // namespace

std::vector<AddressEntry> effectsStepEntries() {
  std::vector<AddressEntry> rows = {{EntryKind::function, kEffectsStep, "effectsStep", addressOf(&hostEffectsStep)}};
  for (std::uint32_t s : kSites) rows.push_back({EntryKind::callSite, s, "effectsStepSite", addressOf(&hostEffectsStep)});
  return rows;
}

bool runEffectsStep(std::istream& in) {
  std::string siteText;
  int waitMs = 0;
  in >> siteText >> waitMs;
  const auto site = static_cast<std::uint32_t>(std::strtoul(siteText.c_str(), nullptr, 16));
  if (waitMs > 0) Sleep(static_cast<DWORD>(waitMs));
  const float frameTime = 0.5f;
  std::uint32_t bits;
  // runCallSite takes its arguments as 32-bit words, so the float's bit pattern is copied into
  // one.
  std::memcpy(&bits, &frameTime, 4);
  const int before = hostSteps;
  // The frame code passes the object behind the host's global.
  runCallSite(site, {bits}, get<std::uint32_t>(pointer(kEffectsGlobal), 0));
  trace("effects site " + siteText + " stepped " + std::to_string(hostSteps - before));
  return true;
}

}  // namespace hostsim
