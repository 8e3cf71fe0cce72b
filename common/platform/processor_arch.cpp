/*
 * Names the processor architecture of the machine the program runs on. On Windows, it looks up
 * IsWow64Process2 at run time to get the native machine, falls back to IsWow64Process for a 32-bit
 * process, and passes the collected answers to architectureNameFrom. Elsewhere, the name is fixed
 * by the build target.
 */
#include "common/platform/processor_arch.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace kvl {

// Any code outside these five gives an empty name, which processorArchitectureName returns
// unchanged.
std::string architectureNameForMachine(uint16_t machine) {
  switch (machine) {
    case 0x014C: return "x86";
    case 0x0200: return "ia64";
    case 0x8664: return "x64";
    case 0x01C0: return "arm";
    case 0xAA64: return "arm64";
    default: return "";
  }
}

std::string architectureNameFrom(const ProcessorAnswers& answers) {
  switch (answers.nativeQuery) {
    case NativeMachineQuery::Known: return architectureNameForMachine(answers.nativeMachine);
    case NativeMachineQuery::Failed: return "";
    case NativeMachineQuery::Unavailable: break;
  }
  // This is reached only when IsWow64Process2 is unavailable. For example, a 32-bit process with
  // wow64QuerySucceeded and underWow64 both true gets "x64", and one whose query failed gets
  // "x86".
  if (answers.process64Bit) return "x64";
  return answers.wow64QuerySucceeded && answers.underWow64 ? "x64" : "x86";
}

#ifdef _WIN32
namespace {

// A kernel32 without the export gives Unavailable; machine is written only when the result is
// Known.
NativeMachineQuery queryNativeMachine(uint16_t& machine) {
  using IsWow64Process2Fn = BOOL(WINAPI*)(HANDLE, USHORT*, USHORT*);
  HMODULE kernel = GetModuleHandleA("kernel32");
  auto isWow64Process2 =
      kernel ? reinterpret_cast<IsWow64Process2Fn>(
                   reinterpret_cast<void*>(GetProcAddress(kernel, "IsWow64Process2")))
             : nullptr;
  if (!isWow64Process2) return NativeMachineQuery::Unavailable;
  USHORT processMachine = 0;
  USHORT nativeMachine = 0;
  if (!isWow64Process2(GetCurrentProcess(), &processMachine, &nativeMachine)) {
    return NativeMachineQuery::Failed;
  }
  machine = nativeMachine;
  return NativeMachineQuery::Known;
}

}  // namespace

std::string processorArchitectureName() {
  ProcessorAnswers answers;
  answers.nativeQuery = queryNativeMachine(answers.nativeMachine);
#if defined(_WIN64)
  answers.process64Bit = true;
#endif
  if (answers.nativeQuery == NativeMachineQuery::Unavailable && !answers.process64Bit) {
    BOOL wow64 = FALSE;
    answers.wow64QuerySucceeded = IsWow64Process(GetCurrentProcess(), &wow64) != 0;
    answers.underWow64 = wow64 != FALSE;
  }
  return architectureNameFrom(answers);
}
#else
// Reports the compiler's target, so a 32-bit build on a 64-bit machine names its own architecture,
// and any unlisted target says "x86".
std::string processorArchitectureName() {
#if defined(__x86_64__)
  return "x64";
#elif defined(__aarch64__)
  return "arm64";
#elif defined(__arm__)
  return "arm";
#else
  return "x86";
#endif
}
#endif

}  // namespace kvl
