// The force-feedback worker's tick on the host's input target.
#include <atomic>

#include "plugin/host/binding/abi.h"
#include "plugin/host/model/host_control_flag.h"
#include "plugin/host/model/host_game.h"
#include "plugin/host/model/host_input.h"
#include "plugin/host/model/host_input_table.h"
#include "plugin/host/workers/input_workers.h"

namespace kvl::host {
namespace {

// Set on the host thread before the force-feedback worker starts; read on the worker's thread.
std::atomic<ConstantForceRule> forceRule{nullptr};

}  // namespace

void setConstantForceRule(ConstantForceRule rule) noexcept { forceRule.store(rule); }

void HostInputTarget::tick(void* target) {
  if (target == nullptr || hostActiveFlag() == 0 || locked(target)) return;
  const void* control = HostInputItem::control(HostInputTable::item(addressAt(target, HostInputTable::kTableOffset), 0));
  void* device = control == nullptr ? nullptr : HostInputItem::device(control);
  if (device == nullptr || !HostInputDevice::isReady(device)) return;
  void* output = HostInputDevice::output(device);
  if (output == nullptr) return;
  const ConstantForceRule rule = forceRule.load();
  std::int32_t force = 0;
  if (rule != nullptr && hostControlFlag(11) != 0) force = rule(gain(target), inputWorker().steeringValue());
  sendConstantForce(output, force);
}

}  // namespace kvl::host
