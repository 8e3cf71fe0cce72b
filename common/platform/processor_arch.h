#pragma once
#include <cstdint>
#include <string>

namespace kvl {

// The name of the machine's native processor architecture: "x86", "x64", "arm", "arm64",
// "ia64", or an empty text. The plugin looks up its daemons in Plugins/QZR/bin/<name>/ and the
// daemons print the same name in their banner, so every deliverable takes it from here.
std::string processorArchitectureName();

// The name for an IMAGE_FILE_MACHINE_* value; empty for a machine outside the table.
std::string architectureNameForMachine(uint16_t machine);

// What IsWow64Process2 says of the native machine, on systems that have it.
enum class NativeMachineQuery { Unavailable, Failed, Known };

// What the system answered about this process and its machine.
struct ProcessorAnswers {
  NativeMachineQuery nativeQuery = NativeMachineQuery::Unavailable;
  uint16_t nativeMachine = 0;      // when nativeQuery is Known
  bool wow64QuerySucceeded = false;  // IsWow64Process, asked only without IsWow64Process2
  bool underWow64 = false;
  bool process64Bit = false;
};

// The rule over those answers: the native machine's name when IsWow64Process2 answers, empty
// when it fails; without it, "x64" under WOW64 and "x86" otherwise (also when that query fails).
// A 64-bit process never runs under WOW64, so there its own architecture, "x64", is the native one.
// The WOW64 flag, not the query's success, decides: a 32-bit Windows answers the query too, and its
// programs live in bin/x86.
std::string architectureNameFrom(const ProcessorAnswers& answers);

}  // namespace kvl
