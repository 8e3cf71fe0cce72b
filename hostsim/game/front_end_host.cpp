/*
 * Maps the host's front-end routines to traced functions at their host addresses. It also adds two
 * mov eax, imm32 operands whose immediates hold the actions' addresses, and a step reads an
 * immediate back and calls whatever routine it names.
 */
#include "hostsim/game/front_end_host.h"

#include "hostsim/core/call_trace.h"
#include "hostsim/core/fields.h"
#include "hostsim/core/host_words.h"

namespace hostsim {
namespace {

constexpr std::uint32_t kActionA = 0x5ABD30, kActionB = 0x5ABC60;
constexpr std::uint32_t kSiteA = 0x5AD035, kSiteB = 0x5ACFDE;
constexpr std::uint32_t kPrepareMode = 0x565430, kFrontEndRoutine = 0x582650;

void __attribute__((thiscall)) prepareMode(void*, std::int32_t mode) {
  trace("host prepareMode " + std::to_string(mode));
}
void __cdecl frontEndRoutine() { trace("host front-end routine"); }
// The fixed results 11 and 12 let the traced result show whether the host's own action ran.
std::int32_t __cdecl actionA() {
  trace("host front-end action a");
  return 11;
}
std::int32_t __cdecl actionB() {
  trace("host front-end action b");
  return 12;
}

}  // namespace

std::vector<AddressEntry> frontEndEntries() {
  std::vector<AddressEntry> rows;
  appendFunctions(rows, {{kPrepareMode, "prepareMode", addressOf(&prepareMode)},
                         {kFrontEndRoutine, "frontEndRoutine", addressOf(&frontEndRoutine)},
                         {kActionA, "frontEndActionA", addressOf(&actionA)},
                         {kActionB, "frontEndActionB", addressOf(&actionB)}});
  // mov eax, imm32: the menu code takes each action's address from its instruction.
  rows.push_back({EntryKind::operand, kSiteA, "frontEndSiteA", kActionA, {0xB8}, 1});
  rows.push_back({EntryKind::operand, kSiteB, "frontEndSiteB", kActionB, {0xB8}, 1});
  return rows;
}

bool runFrontEndStep(const std::string& step, std::istream& in) {
  if (step != "frontend") return false;
  std::string which;
  in >> which;
  if (which != "a" && which != "b") return false;
  // runOperandSite yields the immediate as it now stands, so a rewritten operand sends the call to
  // the routine it names rather than to the host's action.
  const auto action =
      reinterpret_cast<std::int32_t(__cdecl*)()>(static_cast<std::uintptr_t>(runOperandSite(which == "a" ? kSiteA : kSiteB)));
  trace("frontend " + which + " result " + std::to_string(action()));
  return true;
}

}  // namespace hostsim
