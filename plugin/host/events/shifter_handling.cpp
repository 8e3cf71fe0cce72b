#include "plugin/host/events/shifter_handling.h"

#include <atomic>

#include "plugin/host/binding/abi.h"
#include "plugin/host/model/host_car.h"
#include "plugin/host/model/host_input_table.h"

namespace kvl::host {
namespace {

constexpr std::size_t kShifterMode = 592;
constexpr std::size_t kTargetGear = 40;
constexpr std::uint32_t kGearFlag = 4;

// Read on the host thread or the physics worker's, set before either raises a shifter record.
std::atomic<ShifterGearRule> gearRule{nullptr};

// The control of item i of the controller record's input table; null when it has none.
const void* itemControl(const void* controller, std::uint32_t item) noexcept {
  const void* table = static_cast<const unsigned char*>(controller) + HostInputTable::kTableOffset;
  return HostInputItem::control(HostInputTable::item(table, item));
}

}  // namespace

void setShifterGearRule(ShifterGearRule rule) noexcept { gearRule.store(rule); }

bool shifterFree(const void* car) noexcept {
  return car != nullptr && !HostCar::shifterBlocked(car);
}

void handleShifter(const void* controller, unsigned char* controls) noexcept {
  if (controller == nullptr) return;
  auto& flags = fieldAt<std::uint32_t>(controls, 0);
  if ((flags & 3u) != 0) {
    if ((flags & 2u) != 0 && itemControl(controller, 14) != nullptr &&
        fieldAt<std::int32_t>(controller, kShifterMode) == 2) {
      flags &= ~2u;
    }
    return;
  }
  const ShifterGearRule rule = gearRule.load();
  if (rule == nullptr) return;
  ShifterItems items;
  for (std::uint32_t i = 0; i < 8; ++i) {
    const void* control = itemControl(controller, 13 + i);
    items.bound[i] = control != nullptr;
    if (control != nullptr) items.value[i] = HostInputItem::value(control);
  }
  const int gear = rule(items);
  if (gear == 0) return;
  flags |= kGearFlag;
  fieldAt<std::uint8_t>(controls, kTargetGear) = static_cast<std::uint8_t>(gear);
}

}  // namespace kvl::host
