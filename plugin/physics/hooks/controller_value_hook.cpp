#include "plugin/physics/hooks/controller_value_hook.h"

#include "plugin/host/model/host_input.h"
#include "plugin/host/workers/input_workers.h"

namespace kvl::physics {

void QZR_THISCALL controllerValueHook(void* target, float value) noexcept {
  try {
    host::forceFeedbackWorker().syncTick();
    if (host::inputWorker().syncTick()) return;
  } catch (...) {
  }
  try {
    // The host's own call, which the host made whatever the lock word: no lock test here.
    host::HostInputTarget::update(target, value);
  } catch (...) {
  }
}

}  // namespace kvl::physics
