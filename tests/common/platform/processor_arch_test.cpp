/*
 * Tests the mapping from a 16-bit machine code to an architecture name, and the rule that picks a
 * name from the system's answers about the processor. The same name is then checked for the
 * machine running the tests. A code outside the table, or an answer the rule cannot use, yields an
 * empty name, not an error.
 */
#include "common/platform/processor_arch.h"

#include <gtest/gtest.h>

namespace {

TEST(ProcessorArch, MachineTable) {
  struct Case {
    uint16_t machine;
    const char* name;
  };
  // Only the five listed codes have names; zero, all-ones and a nearby unlisted code all map to
  // the empty string.
  const Case cases[] = {
      {0x014C, "x86"}, {0x0200, "ia64"}, {0x8664, "x64"}, {0x01C0, "arm"},
      {0xAA64, "arm64"}, {0x0000, ""},   {0x01C4, ""},    {0xFFFF, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kvl::architectureNameForMachine(c.machine), c.name) << std::hex << c.machine;
  }
}

// The plugin's daemon folder and the daemons' banner take the name from this one rule.
TEST(ProcessorArch, RuleOverTheSystemsAnswers) {
  using kvl::NativeMachineQuery;
  struct Case {
    const char* name;
    kvl::ProcessorAnswers answers;
    const char* expected;
  };
  // A Known machine code goes through the table. A Failed query gives an empty name. An
  // Unavailable one falls back: x64 for a 64-bit process or a 32-bit process under WOW64, and x86
  // otherwise, even when the WOW64 query itself fails.
  const Case cases[] = {
      {"native machine reported", {NativeMachineQuery::Known, 0x8664, false, false, false}, "x64"},
      {"native arm64 under a 32-bit process", {NativeMachineQuery::Known, 0xAA64, false, false, false}, "arm64"},
      {"native machine outside the table", {NativeMachineQuery::Known, 0x01C4, false, false, false}, ""},
      {"IsWow64Process2 fails", {NativeMachineQuery::Failed, 0, true, true, false}, ""},
      {"no IsWow64Process2, 32-bit process under WOW64", {NativeMachineQuery::Unavailable, 0, true, true, false}, "x64"},
      {"no IsWow64Process2, 32-bit Windows", {NativeMachineQuery::Unavailable, 0, true, false, false}, "x86"},
      {"no IsWow64Process2, the WOW64 query fails", {NativeMachineQuery::Unavailable, 0, false, false, false}, "x86"},
      {"no IsWow64Process2, 64-bit process", {NativeMachineQuery::Unavailable, 0, false, false, true}, "x64"},
  };
  for (const Case& c : cases) EXPECT_EQ(kvl::architectureNameFrom(c.answers), c.expected) << c.name;
}

TEST(ProcessorArch, ThisMachineIsX64) {
  // Test machines are x86-64; a 32-bit process on them must still say "x64".
  EXPECT_EQ(kvl::processorArchitectureName(), "x64");
}

}  // namespace
