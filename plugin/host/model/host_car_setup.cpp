/*
 * Reads the host's car setup values object and its setup ranges object from their host globals on
 * each call.
 */
#include "plugin/host/model/host_car_setup.h"

#include "plugin/host/binding/call_through.h"

namespace kvl::host {

void* hostCarSetup() { return hostObject<0x7ECD00>(); }
void* hostCarSetupRanges() { return hostObject<0x7ECD04>(); }

}  // namespace kvl::host
