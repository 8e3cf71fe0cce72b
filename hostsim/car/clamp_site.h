#pragma once
// The host's engine-map code around the limit call at 0x4F8739: the code from 0x4F870A that stores
// a float in the stack word [esp+30h] and puts a float in EDX, the host call at 0x4F8716 that
// leaves a float in XMM0, the 30 bytes from 0x4F871B that make [esp+30h] the +0 of a three-float
// record whose +4 takes EDX and +8 the XMM0 float and push the limit, the call (operand
// 0x4F873A) to the host's limit routine, and the code going on at 0x4F873E.
#include <istream>
#include <string>
#include <vector>

#include "hostsim/core/address_table.h"

namespace hostsim {

std::vector<AddressEntry> clampSiteEntries();

// Scenario step:
//   clamp X Y Z LIMIT  runs the code from 0x4F870A: X goes to the record's +0, Y through EDX to
//                      +4, Z is what the host call leaves in XMM0 (+8), LIMIT lies at [esp+0Ch];
//                      traces "clamp X Y Z LIMIT gives R" (%g) and "clamp registers kept" (or
//                      "clamp registers or stack changed"); the host's own routine traces "host
//                      clamp routine" and gives LIMIT back
bool runClampSiteStep(const std::string& step, std::istream& in);

}  // namespace hostsim
