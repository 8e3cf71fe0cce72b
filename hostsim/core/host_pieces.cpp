/*
 * Builds small machine-code pieces around patched host bytes, records each by its site in one
 * shared map, and runs them when a scenario step names the site. The add functions append the code
 * rows and note each piece's span. runHostPieceStep looks the site up, runs the piece with known
 * registers and notes coverage of the bytes it executed. It then traces the result with the stack
 * and register balance.
 */
#include "hostsim/core/host_pieces.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <utility>

#include "hostsim/core/call_trace.h"
#include "hostsim/core/host_code_runner.h"
#include "hostsim/core/site_coverage.h"

namespace hostsim {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Piece {
  // For a branch, end is the first byte after the host's jump, where the fall-through return
  // starts.
  std::uint32_t entry = 0, end = 0;  // the straight run from the entry (a branch: through its jump)
  bool edxToo = false;
  bool branch = false;
  std::uint32_t target = 0;
};

// Keyed by site, not by entry, so adding a piece at the same site again replaces the earlier one.
std::map<std::uint32_t, Piece>& pieces() {
  static std::map<std::uint32_t, Piece> all;
  return all;
}

constexpr std::uint32_t kReturningLength = 6;
// mov eax, imm32; ret: six bytes, as kReturningLength counts.
Bytes returning(std::uint8_t value) { return {0xB8, value, 0x00, 0x00, 0x00, 0xC3}; }

std::string hex(std::uint32_t v) {
  char text[16];
  std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(v));
  return text;
}

std::uint32_t hexArgument(std::istream& in) {
  std::string text;
  in >> text;
  return static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
}

const Piece* pieceAt(std::uint32_t site) {
  const auto it = pieces().find(site);
  return it == pieces().end() ? nullptr : &it->second;
}

}  // namespace

// Words 0 to 6 carry the registers in (eax, ecx, edx, ebx, esi, edi, ebp), and hostsimRunCode
// fills words 7 to 13 with their values afterwards, in the same order.
HostCodeRun runHostCode(std::uint32_t entry, const HostRegisters& before) {
  std::uint32_t words[14] = {before.eax, before.ecx, before.edx, before.ebx, before.esi, before.edi, before.ebp};
  HostCodeRun run;
  run.stackWords = hostsimRunCode(reinterpret_cast<const void*>(static_cast<std::uintptr_t>(entry)), words);
  run.after = {words[7], words[8], words[9], words[10], words[11], words[12], words[13]};
  return run;
}

std::string balanceText(const HostRegisters& before, const HostCodeRun& run, const std::string& mayChange) {
  std::string changed;
  const std::pair<const char*, bool> kept[] = {{"ebx", run.after.ebx == before.ebx},
                                               {"esi", run.after.esi == before.esi},
                                               {"edi", run.after.edi == before.edi},
                                               {"ebp", run.after.ebp == before.ebp}};
  // Only the callee-saved registers are checked, and a name is excused when it occurs anywhere in
  // mayChange. With EBX changed and mayChange empty, the text is " stack 0 registers changed ebx".
  for (const auto& [name, same] : kept) {
    if (!same && mayChange.find(name) == std::string::npos) changed += std::string(" ") + name;
  }
  return " stack " + std::to_string(run.stackWords) + (changed.empty() ? " registers kept" : " registers changed" + changed);
}

void addValuePiece(std::vector<AddressEntry>& rows, std::uint32_t site, std::uint32_t entry, Bytes bytes, bool edxToo) {
  Piece p;
  p.entry = entry;
  p.end = entry + static_cast<std::uint32_t>(bytes.size());
  p.edxToo = edxToo;
  pieces()[site] = p;
  rows.push_back(codeEntry(entry, "valuePiece", std::move(bytes)));
}

void addImmediatePiece(std::vector<AddressEntry>& rows, std::uint32_t site, std::uint8_t value) {
  // push imm8 starts at site - 1, so its operand is the host's own byte at the site. The push
  // sign-extends, so a byte 0xFF comes back as -1.
  addValuePiece(rows, site, site - 1, {0x6A, value, 0x58, 0xC3});
}

void addBranchPiece(std::vector<AddressEntry>& rows, std::uint32_t site, Bytes jump, std::uint32_t target) {
  Piece p;
  p.entry = site - 2;
  // For a two-byte jump at S, the compare sits at S-2 and the jump at S and S+1. The end is S+2,
  // where mov eax, 0; ret falls through.
  p.end = site + static_cast<std::uint32_t>(jump.size());
  p.branch = true;
  p.target = target;
  pieces()[site] = p;
  Bytes bytes = {0x39, 0xD0};  // cmp eax, edx
  bytes.insert(bytes.end(), jump.begin(), jump.end());
  const Bytes fall = returning(0);
  bytes.insert(bytes.end(), fall.begin(), fall.end());
  rows.push_back(codeEntry(site - 2, "branchPiece", std::move(bytes)));
  rows.push_back(codeEntry(target, "branchPieceTarget", returning(1)));
}

bool runHostPieceStep(const std::string& step, std::istream& in) {
  if (step != "hostcode" && step != "branch") return false;
  const std::uint32_t site = hexArgument(in);
  const Piece* p = pieceAt(site);
  // A step of the wrong kind for the site's piece is refused, just as an unknown site is.
  if (p == nullptr || p->branch != (step == "branch")) return false;
  HostRegisters before;
  if (step == "hostcode") {
    std::string eax;
    // Base 0 takes 0x-prefixed hex or decimal; with no token, EAX keeps its default.
    if (in >> eax) before.eax = static_cast<std::uint32_t>(std::strtoul(eax.c_str(), nullptr, 0));
    const HostCodeRun run = runHostCode(p->entry, before);
    noteHostCodeRun(p->entry, p->end);
    std::string text = "hostcode " + hex(site) + " returns " + std::to_string(static_cast<std::int32_t>(run.after.eax));
    if (p->edxToo) text += " edx " + std::to_string(static_cast<std::int32_t>(run.after.edx));
    trace(text + balanceText(before, run));
    return true;
  }
  std::int32_t a = 0, b = 0;
  in >> a >> b;
  before.eax = static_cast<std::uint32_t>(a);
  before.edx = static_cast<std::uint32_t>(b);
  const HostCodeRun run = runHostCode(p->entry, before);
  const bool taken = run.after.eax == 1;
  // The compare and the jump, then where it went.
  noteHostCodeRun(p->entry, p->end);
  // Only the six-byte return that was reached is noted, so coverage shows where the jump went.
  if (taken) {
    noteHostCodeRun(p->target, p->target + kReturningLength);
  } else {
    noteHostCodeRun(p->end, p->end + kReturningLength);
  }
  trace("branch " + hex(site) + " " + std::to_string(a) + " " + std::to_string(b) + (taken ? " taken" : " not taken") +
        balanceText(before, run));
  return true;
}

}  // namespace hostsim
