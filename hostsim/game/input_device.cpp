/*
 * Supplies the host's input-device global and three routines the host calls: readiness, steering
 * value and control flag. The inputtarget step links the controller record's item-0 control to the
 * device and the device to the force-feedback object. It then sets the atomics those routines
 * read, since deviceReady may run on a thread other than the one running the step.
 */
#include "hostsim/game/input_device.h"

#include <atomic>
#include <cstdint>

#include "hostsim/core/fields.h"
#include "hostsim/game/runtime_host.h"
#include "hostsim/game/shifter_host.h"
#include "hostsim/core/thread_roles.h"

namespace hostsim {
namespace {

#define THISCALL __attribute__((thiscall))

constexpr std::uint32_t kDeviceGlobal = 0x8951D0;
constexpr std::uint32_t kDeviceReady = 0x4C6F70, kControllerValue = 0x4C5F90, kControlFlag = 0x5403E0;

// The device: its first word the force-feedback object; the item's control leads to it (+76).
unsigned char* device() {
  static unsigned char* const d = hostObject("inputdevice", 64);
  return d;
}
unsigned char* control() {
  static unsigned char* const c = hostObject("inputcontrol", 128);
  return c;
}
std::atomic<float> steering{0.0f};
std::atomic<std::int32_t> controlFlag{0};
std::atomic<bool> ready{false};

// A nonzero word when ready, not a bool: here one whose low byte is 0.
std::uint32_t THISCALL deviceReady(void* d) {
  // Records that the calling thread is the force-feedback one.
  noteThreadRole("force-feedback");
  // It is nonzero only for this device while ready. Because 0x100 has a zero low byte, a caller
  // testing just that byte sees not-ready.
  return d == device() && ready.load() ? 0x100u : 0u;
}
float THISCALL controllerValue(void*) { return steering.load(); }
// Only flag 11 reports the stored value, and every other flag is 0.
std::int32_t hostControlFlag(std::int32_t which) { return which == 11 ? controlFlag.load() : 0; }

}  // namespace

std::vector<AddressEntry> inputDeviceEntries() {
  std::vector<AddressEntry> rows = {{EntryKind::global, kDeviceGlobal, "inputDevice", wordOf(device())}};
  appendFunctions(rows, {{kDeviceReady, "inputDeviceReady", addressOf(&deviceReady)},
                         {kControllerValue, "controllerValue", addressOf(&controllerValue)},
                         {kControlFlag, "controlFlag", addressOf(&hostControlFlag)}});
  return rows;
}

bool runInputDeviceStep(const std::string& step, std::istream& in) {
  if (step != "inputtarget") return false;
  std::int32_t gain = 0, flag = 0, isReady = 0;
  float value = 0.0f;
  in >> gain >> value >> flag >> isReady;
  // The returned controller record is the one written below.
  unsigned char* controller = installInputManager();
  put(device(), 0, wordOf(forceFeedbackObject()));
  put(control(), 76, wordOf(device()));
  put(controller, 32, gain);
  // Item 0's control word sits at +48.
  put(controller, 36 + 12, wordOf(control()));
  steering.store(value);
  controlFlag.store(flag);
  // Only exactly 1 makes the device ready, so 2 leaves it not ready.
  ready.store(isReady == 1);
  return true;
}

}  // namespace hostsim
