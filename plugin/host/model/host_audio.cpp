/*
 * Resolves the host's audio object and current car from host globals, and reads the setup idle
 * speed from the car-setup ranges object.
 */
#include "plugin/host/model/host_audio.h"

#include "plugin/host/binding/call_through.h"
#include "plugin/host/model/host_car_setup.h"

namespace kvl::host {

void* HostAudio::instance() { return hostGlobal<kGlobal, void*>(); }

void* HostSoundCar::current() { return hostGlobal<kGlobal, void*>(); }

std::uint32_t hostSetupIdleSpeed() {
  const void* ranges = hostCarSetupRanges();
  return ranges == nullptr ? 0 : fieldAt<std::uint32_t>(ranges, 5056);
}

}  // namespace kvl::host
