/*
 * Paints machine code and data words into the host address region from table rows, and runs the
 * painted fragments. paintRegion keeps the rows and writes each kind's bytes: jumps for function
 * entries, call-then-jump fragments for call sites, opcode-operand-return sequences for operand
 * sites, no-op runs for inline sites, copied bytes for code rows and plain words for globals. It
 * then makes every touched code page execute-read. The run functions enter those fragments,
 * operand sites by calling their first byte and call sites and inline code through the assembly
 * invokers, whose outcome records are traced. paintRegion must run before the operand run
 * functions, which look their sites up in the kept rows.
 */
#include "hostsim/core/address_table.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <iterator>
#include <set>

#include "hostsim/core/call_trace.h"
#include "hostsim/core/host_words.h"
#include "hostsim/core/site_coverage.h"
#include "hostsim/core/site_invoker.h"

namespace hostsim {
namespace {

// The rows painted, kept for the sites run later.
std::vector<AddressEntry>& paintedRows() {
  static std::vector<AddressEntry> rows;
  return rows;
}

void put8(std::uint32_t at, std::uint8_t b) { *reinterpret_cast<std::uint8_t*>(at) = b; }
void put32(std::uint32_t at, std::uint32_t w) { std::memcpy(reinterpret_cast<void*>(at), &w, 4); }
// Displacement for a CALL or JMP rel32 whose 4-byte operand is at `operand`, counted from the byte
// after the operand: an operand at 0x1001 with target 0x2000 gives 0x2000 - 0x1001 - 4 = 0xFFB.
std::uint32_t rel(std::uint32_t operand, std::uint32_t target) { return target - operand - 4; }

}  // namespace

AddressEntry codeEntry(std::uint32_t address, const char* name, std::vector<std::uint8_t> bytes) {
  // A deque keeps earlier elements in place as it grows, so the buffer address each earlier row
  // stores in value stays valid.
  static std::deque<std::vector<std::uint8_t>> store;
  store.push_back(std::move(bytes));
  // The buffer's address is narrowed to 32 bits to fit value, from which paintRegion's code case
  // copies.
  AddressEntry e{EntryKind::code, address, name, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(store.back().data()))};
  e.length = static_cast<std::uint32_t>(store.back().size());
  return e;
}

void paintRegion(std::vector<AddressEntry> rows) {
  paintedRows() = std::move(rows);
  std::set<std::uint32_t> codePages;
  const auto returnStub = addressOf(&hostsimSiteReturn);
  for (const AddressEntry& e : paintedRows()) {
    switch (e.kind) {
      case EntryKind::function:
        // JMP rel32 at the entry itself; its five bytes run to address + 4, and the pages of both
        // ends are recorded in case they straddle a page boundary.
        put8(e.address, 0xE9);
        put32(e.address + 1, rel(e.address + 1, e.value));
        codePages.insert(e.address & ~0xFFFu);
        codePages.insert((e.address + 4) & ~0xFFFu);
        break;
      case EntryKind::callSite:
        // The CALL opcode sits one byte before the operand address, and a JMP to the site return
        // stub follows at address + 4, so the fragment spans address - 1 to address + 8.
        put8(e.address - 1, 0xE8);
        put32(e.address, rel(e.address, e.value));
        put8(e.address + 4, 0xE9);
        put32(e.address + 5, rel(e.address + 5, returnStub));
        codePages.insert((e.address - 1) & ~0xFFFu);
        codePages.insert((e.address + 8) & ~0xFFFu);
        break;
      case EntryKind::operand: {
        // The opcode bytes end right before the operand, followed by the 4-byte operand and a RET
        // at address + 4, so calling start executes just the one read and returns.
        const std::uint32_t start = e.address - e.opcodeLength;
        for (std::uint8_t i = 0; i < e.opcodeLength; ++i) put8(start + i, e.opcode[i]);
        put32(e.address, e.value);
        put8(e.address + 4, 0xC3);
        codePages.insert(start & ~0xFFFu);
        codePages.insert((e.address + 4) & ~0xFFFu);
        break;
      }
      case EntryKind::global:
        // Globals are data: no page is recorded for them, so their protection is not changed.
        put32(e.address, e.value);
        break;
      case EntryKind::code:
        std::memcpy(reinterpret_cast<void*>(e.address), reinterpret_cast<const void*>(e.value), e.length);
        // Every page from the first one through the last byte is recorded: a 0x1800-byte copy at
        // 0x1F00 ends at 0x3700 and records pages 0x1000, 0x2000 and 0x3000.
        for (std::uint32_t page = e.address & ~0xFFFu; page < e.address + e.length; page += 0x1000) codePages.insert(page);
        break;
      case EntryKind::inlineCode: {
        // value no-ops, then a JMP to the inline return at address + value.
        for (std::uint32_t i = 0; i < e.value; ++i) put8(e.address + i, 0x90);
        put8(e.address + e.value, 0xE9);
        put32(e.address + e.value + 1, rel(e.address + e.value + 1, addressOf(&hostsimInlineReturn)));
        codePages.insert(e.address & ~0xFFFu);
        codePages.insert((e.address + e.value + 5) & ~0xFFFu);
        break;
      }
    }
  }
  // Two host calls closer together than a fragment (a call, a short instruction, the next call):
  // the first fragment's bytes after its call become no-ops that fall through into the second
  // call, as the host's code runs from one call to the next.
  std::set<std::uint32_t> callSites;
  for (const AddressEntry& e : paintedRows()) {
    if (e.kind == EntryKind::callSite) callSites.insert(e.address);
  }
  for (auto it = callSites.begin(); it != callSites.end(); ++it) {
    const auto next = std::next(it);
    // A full fragment takes nine bytes (the CALL at operand - 1, the JMP ending at operand + 8),
    // so only operands fewer than nine bytes apart overlap. For operands 0x1000 and 0x1006, only
    // 0x1004 becomes a no-op, stopping before the second CALL opcode at 0x1005.
    if (next == callSites.end() || *next - *it >= 9) continue;
    for (std::uint32_t at = *it + 4; at < *next - 1; ++at) put8(at, 0x90);
  }
  // The system enforces no-execute: painted code becomes execute-read, as the host's code is.
  for (std::uint32_t page : codePages) {
    // old receives the previous protection, which is not restored.
    DWORD old = 0;
    VirtualProtect(reinterpret_cast<void*>(page), 0x1000, PAGE_EXECUTE_READ, &old);
  }
  // Done once, after every row is written, so that execution sees the new bytes before any site
  // runs.
  FlushInstructionCache(GetCurrentProcess(), nullptr, 0);
  trace("host painted " + std::to_string(paintedRows().size()) + " entries");
}

namespace {

// Linear search of the kept rows for an operand row at exactly the operand address; when there is
// none, the run functions return 0.
const AddressEntry* operandEntry(std::uint32_t siteAddress) {
  for (const AddressEntry& e : paintedRows()) {
    if (e.kind == EntryKind::operand && e.address == siteAddress) return &e;
  }
  return nullptr;
}

}  // namespace

std::uint32_t runOperandSite(std::uint32_t siteAddress) {
  const AddressEntry* e = operandEntry(siteAddress);
  if (e == nullptr) return 0;
  noteHostCodeRun(siteAddress - e->opcodeLength, siteAddress + 4);
  // The fragment's first byte is entered as a plain function; a floating-point load leaves its
  // value in ST(0), which is why runFloatOperandSite declares a float return.
  return reinterpret_cast<std::uint32_t (*)()>(siteAddress - e->opcodeLength)();
}

float runFloatOperandSite(std::uint32_t siteAddress) {
  const AddressEntry* e = operandEntry(siteAddress);
  if (e == nullptr) return 0.0f;
  noteHostCodeRun(siteAddress - e->opcodeLength, siteAddress + 4);
  return reinterpret_cast<float (*)()>(siteAddress - e->opcodeLength)();
}

std::uint32_t runCallSite(std::uint32_t siteAddress, const std::vector<std::uint32_t>& args, std::uint32_t self,
                          bool traced) {
  // Call sites are entered at the CALL opcode, one byte before the operand address the table
  // names.
  noteHostCodeRun(siteAddress - 1, siteAddress + 4);
  SiteOutcome outcome;
  const std::uint32_t result = hostsimInvokeSite(&outcome, reinterpret_cast<const void*>(siteAddress - 1), args.data(),
                                                 static_cast<int>(args.size()), self);
  if (traced) trace("site stack words left " + std::to_string(outcome.stackBytesLeft / 4));
  return result;
}

float runFloatCallSite(std::uint32_t siteAddress, const std::vector<std::uint32_t>& args, std::uint32_t self) {
  noteHostCodeRun(siteAddress - 1, siteAddress + 4);
  SiteOutcome outcome;
  const float result = hostsimInvokeFloatSite(&outcome, reinterpret_cast<const void*>(siteAddress - 1), args.data(),
                                              static_cast<int>(args.size()), self);
  // Unlike runCallSite, the float form always traces.
  trace("site stack words left " + std::to_string(outcome.stackBytesLeft / 4));
  return result;
}

void runInlineCode(std::uint32_t address, std::uint32_t esi, std::uint32_t edi) {
  noteHostCodeRun(address, address + 1);
  InlineOutcome outcome;
  hostsimInvokeInline(&outcome, reinterpret_cast<const void*>(address), esi, edi);
  static const char* const names[] = {"eax", "ecx", "edx", "ebx", "esp", "ebp", "esi", "edi"};
  // ESP must come back as it was before the call, and ESI and EDI as they were passed; the other
  // registers are compared with the fixed values listed here, matched to names by position.
  const std::uint32_t expected[] = {0xA1A1A1A1u, 0xC3C3C3C3u, 0xD4D4D4D4u, 0xB2B2B2B2u,
                                    outcome.before[0], 0xE5E5E5E5u, esi, edi};
  std::string changed;
  for (int i = 0; i < 8; ++i) {
    if (outcome.after[i] != expected[i]) changed += std::string(" ") + names[i];
  }
  // Carry, parity, adjust, zero, sign, direction and overflow.
  if (((outcome.after[8] ^ outcome.before[1]) & 0xCD5u) != 0) changed += " flags";
  char text[16];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(address));
  // For example "inline 00401000 changed ebx flags", or "registers kept" when nothing differed.
  trace(std::string("inline ") + text + (changed.empty() ? " registers kept" : " changed" + changed));
}

}  // namespace hostsim
