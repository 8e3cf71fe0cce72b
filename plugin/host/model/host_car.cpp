/*
 * Reaches the host's car, game-mode controller and global tables by fixed address, calls the car's
 * controls routine, and unlinks nodes from host lists.
 */
#include "plugin/host/model/host_car.h"

#include "plugin/host/binding/call_through.h"
#include "plugin/host/model/host_audio.h"
#include "plugin/host/model/host_game_modes.h"

namespace kvl::host {

// Reads the same global as HostSoundCar::current, so both see the same car.
void* HostCar::current() { return HostSoundCar::current(); }

void HostCar::applyControls(void* car, void* controls) {
  hostFunction<0x4E91F0, void(QZR_THISCALL*)(void*, void*)>()(car, controls);
}

void* hostSurfaceGripTable() { return hostObject<0x1659B6C>(); }
void* hostEffectsState() { return hostObject<0x166E378>(); }
void* forceFeedbackKeyTable() { return hostGlobalAddress<0x7C6578, void>(); }
void* forceFeedbackKeyDescriptor() { return hostGlobalAddress<0x8EF73C, void>(); }
void* physicsRevisionKeyTable() { return hostGlobalAddress<0x7CBB10, void>(); }

void HostListNode::detach(void* node) noexcept {
  auto* next = static_cast<std::uint8_t*>(HostCar::wordPointer(node, 0));
  auto* previous = static_cast<std::uint8_t*>(HostCar::wordPointer(node, 4));
  auto* list = static_cast<std::uint8_t*>(HostCar::wordPointer(node, 8));
  if (list != nullptr) {
    auto& count = fieldAt<std::int32_t>(list, 8);
    // The count drops only while positive, so a list whose count already reads 0 stays at 0.
    if (count > 0) --count;
    const auto nextWord = static_cast<HostWord>(reinterpret_cast<std::uintptr_t>(next));
    const auto previousWord = static_cast<HostWord>(reinterpret_cast<std::uintptr_t>(previous));
    // The previous node's next link, or the list's first word; the next node's previous link,
    // or the list's last word.
    if (previous != nullptr) fieldAt<HostWord>(previous, 0) = nextWord; else fieldAt<HostWord>(list, 0) = nextWord;
    if (next != nullptr) fieldAt<HostWord>(next, 4) = previousWord; else fieldAt<HostWord>(list, 4) = previousWord;
  }
  // The three words are zeroed even when the node had no list, so a second detach finds a null
  // list and changes nothing more.
  fieldAt<HostWord>(node, 0) = 0;
  fieldAt<HostWord>(node, 4) = 0;
  fieldAt<HostWord>(node, 8) = 0;
}

std::int32_t hostCurrentCarNumber() {
  void* modes = HostGameModes::instance();
  if (modes == nullptr) return 0;
  // The pointer-typed result is narrowed back to the 32-bit number the host returned.
  return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(HostGameModes::carParameters(modes)));
}

}  // namespace kvl::host
