/*
 * Builds the address-table rows for the setup code's host pieces: a value piece and a named code
 * entry, each holding a routine that returns its own address, a conditional-jump piece, and a
 * global word pointing at the setup routine. The setupentry step reads that word, runs the routine
 * it names, records which bytes ran and traces the target, its eax and the register balance.
 */
#include "hostsim/car/car_setup_sites.h"

#include <cstdio>

#include "hostsim/core/call_trace.h"
#include "hostsim/core/host_pieces.h"
#include "hostsim/core/site_coverage.h"

namespace hostsim {
namespace {

constexpr std::uint32_t kSetupRoutine = 0x5487D0, kOtherRoutine = 0x5488E0, kRoutineEntry = 0x744ECC;

// mov eax, routine; ret.
std::vector<std::uint8_t> answering(std::uint32_t routine) {
  // 0xB8 is mov eax, imm32, so the stub is six bytes long.
  std::vector<std::uint8_t> bytes = {0xB8};
  // The address follows in little-endian order: 0x5487D0 gives D0 87 54 00.
  for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<std::uint8_t>(routine >> (8 * k)));
  bytes.push_back(0xC3);
  return bytes;
}

std::string hex(std::uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(v));
  return text;
}

}  // namespace

std::vector<AddressEntry> carSetupSiteEntries() {
  std::vector<AddressEntry> rows;
  addValuePiece(rows, kSetupRoutine, kSetupRoutine, answering(kSetupRoutine));
  rows.push_back(codeEntry(kOtherRoutine, "setupOtherRoutine", answering(kOtherRoutine)));
  // jl: a conditional jump of the setup code.
  addBranchPiece(rows, 0x4906F2, {0x7C, 0x06}, 0x4906FA);
  rows.push_back({EntryKind::global, kRoutineEntry, "setupRoutineEntry", kSetupRoutine});
  return rows;
}

bool runCarSetupSiteStep(const std::string& step, std::istream&) {
  if (step != "setupentry") return false;
  noteHostDataRead(kRoutineEntry, kRoutineEntry + 4);
  // The routine is taken from the entry word at run time, so the trace shows wherever that word
  // currently points.
  const std::uint32_t routine = *reinterpret_cast<const std::uint32_t*>(kRoutineEntry);
  const HostRegisters before;
  const HostCodeRun run = runHostCode(routine, before);
  // A routine that returns at once ran its first byte only.
  noteHostCodeRun(routine, routine + (*reinterpret_cast<const std::uint8_t*>(routine) == 0xC3 ? 1 : 6));
  trace("host setup entry reaches " + hex(routine) + " returns " + hex(run.after.eax) + balanceText(before, run));
  return true;
}

}  // namespace hostsim
