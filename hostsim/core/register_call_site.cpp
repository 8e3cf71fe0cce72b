/*
 * Runs a host call-site fragment with an object held in ESI, then traces how many stack words
 * remain and which of EBX, ESI and EDI the target changed. The integer and float variants share
 * the fragment lookup and the register trace.
 */
#include "hostsim/core/register_call_site.h"

#include <string>

#include "hostsim/core/call_trace.h"
#include "hostsim/core/site_coverage.h"
#include "hostsim/core/site_invoker.h"

namespace hostsim {
namespace {

void traceRegisters(const SiteOutcome& outcome, std::uint32_t esi) {
  // Bytes are turned into words by dividing by four, so 8 bytes left traces as 2.
  trace("site stack words left " + std::to_string(outcome.stackBytesLeft / 4));
  std::string changed;
  // Each saved register is compared with the value it held going in: the fixed fills for EBX and
  // EDI, and `esi` for ESI.
  if (outcome.registers[0] != 0xB2B2B2B2u) changed += " ebx";
  if (outcome.registers[1] != esi) changed += " esi";
  if (outcome.registers[2] != 0xD1D1D1D1u) changed += " edi";
  trace(changed.empty() ? "site registers kept" : "site registers changed" + changed);
}

const void* fragmentOf(std::uint32_t siteAddress) {
  // The fragment starts one byte before `siteAddress`, and the range from there to `siteAddress +
  // 4` is noted as host code run before it is invoked.
  noteHostCodeRun(siteAddress - 1, siteAddress + 4);
  return reinterpret_cast<const void*>(siteAddress - 1);
}

}  // namespace

std::uint32_t runRegisterCallSite(std::uint32_t siteAddress, const std::vector<std::uint32_t>& args, std::uint32_t esi,
                                  std::uint32_t self) {
  SiteOutcome outcome;
  // The argument vector is passed as a pointer and a count, and `self` is passed alongside `esi`.
  const std::uint32_t result =
      hostsimInvokeSiteEsi(&outcome, fragmentOf(siteAddress), args.data(), static_cast<int>(args.size()), self, esi);
  traceRegisters(outcome, esi);
  return result;
}

float runRegisterFloatCallSite(std::uint32_t siteAddress, const std::vector<std::uint32_t>& args, std::uint32_t esi,
                               std::uint32_t self) {
  SiteOutcome outcome;
  const float result =
      hostsimInvokeFloatSiteEsi(&outcome, fragmentOf(siteAddress), args.data(), static_cast<int>(args.size()), self, esi);
  traceRegisters(outcome, esi);
  return result;
}

}  // namespace hostsim
