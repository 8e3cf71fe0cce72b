#pragma once
// The host's car setup objects, read afresh on every call: its setup values object (global
// 0x7ECD00) and its setup ranges object (global 0x7ECD04); null while the host holds none.

namespace kvl::host {

void* hostCarSetup();
void* hostCarSetupRanges();

}  // namespace kvl::host
