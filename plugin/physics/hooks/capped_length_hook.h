#pragma once
// The limit at host call site 0x4F873A, after the engine-map code that the main hook group
// rewrites at 0x4F871B: mov ecx,[esp+0Ch]; movss [esp+18h],xmm0; mov eax,[esp+18h]; push ecx;
// three no-operations; lea ecx,[esp+34h]; mov [esp+38h],edx; mov [esp+3Ch],eax. After the push,
// ECX points at a three-float record 0x30 bytes above the stack as it was before: its +4 takes
// EDX, its +8 the float the host call before the site left in XMM0, and its +0 is the stack word
// the host's own code stored there before those bytes. The call is a member call on that record
// with the limit as its one stack word, which the callee removes; the result comes back in ST(0).
#include "plugin/host/binding/abi.h"

namespace kvl::physics {

// The length of the record's vector (x at +0, y at +4, z at +8), capped at the limit.
float QZR_THISCALL cappedLengthHook(const void* record, float limit) noexcept;

}  // namespace kvl::physics
