#include "plugin/host/model/race_events.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "plugin/host/binding/call_through.h"
#include "plugin/host/events/event_records.h"
#include "plugin/host/events/host_event_hub.h"
#include "plugin/host/events/host_listener.h"
#include "plugin/host/model/host_game.h"
#include "plugin/host/model/host_game_modes.h"
#include "plugin/host/model/host_object_bindings.h"
#include "plugin/host/model/race_event_list.h"
#include "plugin/host/model/spindle_track_routines.h"

namespace kvl::host {
namespace {

constexpr std::int32_t kCountdown = 10;

HostWord wordOf(const void* p) noexcept { return static_cast<HostWord>(reinterpret_cast<std::uintptr_t>(p)); }
void* pointerAt(const void* object, std::size_t offset) noexcept {
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(fieldAt<HostWord>(object, offset)));
}

float raceEventValue(void* event) { return hostFunction<0x476BF0, float(QZR_THISCALL*)(void*)>()(event); }

void publishRaceEvent(std::uint8_t* event, float now) {
  RaceEventRecord record;
  record.time = now;
  record.raceEvent = wordOf(event);
  record.value = raceEventValue(event);
  if (HostEventHub* hub = HostEventHub::instance()) hub->raceEvent()->raise(&record);
}

void publishRaceValues(void* race) {
  RaceValuesEvent record;
  record.flag = 0;
  record.setFirstValue(HostRace::value320(race));
  for (std::uint32_t i = 0; i < 3; ++i) record.setValue(HostRace::value(race, i), i);
  if (HostEventHub* hub = HostEventHub::instance()) hub->raceValues()->raise(&record);
}

// In rally school: slot 40 of the application's path object with 1, then the host's event pair
// call on the int at 0x7C2CA0 with 0.
void rallySchoolCalls() {
  if (void* paths = hostApplicationPaths()) HostObject::callSlot40(paths, 1);
  hostCallEventPair(hostEventGlobal(), 0);
}

// The default settings record: the host's layout with nine unlinked listener nodes of the
// plugin's node class, whose slot 0 unlinks the node when the host releases it. The host's own
// record lies at +112 of its game object, whose next member is the game state at +1832, so the
// record spans 1720 bytes; every word past the named ones stays 0, so that any read the host
// makes inside its record finds a zero word of this one.
constexpr std::size_t kSettingsRecordSize = 1832 - 112;
constexpr std::size_t kSubRecordOffset = 1000;
constexpr std::size_t kSubRecordSize = 96;
constexpr std::size_t kFirstNodes = 8;
constexpr std::size_t kLastNodeOffset = 1280;

struct DefaultSettingsRecord {
  std::int32_t first = 3;
  std::int32_t second = 3;
  std::int32_t beforeNodes = 0;
  HostListenerNode nodes[kFirstNodes];
  std::uint8_t afterNodes[kSubRecordOffset - 12 - kFirstNodes * sizeof(HostListenerNode)] = {};
  HostWord subRecord = 0;
  std::int32_t third = 3;
  std::uint8_t beforeLastNode[kLastNodeOffset - kSubRecordOffset - 8] = {};
  // Destroyed with the record at exit: a node the host linked meanwhile leaves its list.
  HostListenerNode lastNode;
  std::uint8_t tail[kSettingsRecordSize - kLastNodeOffset - 6 * 4] = {};  // past the node's six words

  DefaultSettingsRecord() noexcept {
    alignas(16) static std::uint8_t defaultSubRecord[kSubRecordSize] = {};
    fieldAt<float>(defaultSubRecord, 8) = 1.0f;
    fieldAt<float>(defaultSubRecord, 20) = 1.0f;
    subRecord = wordOf(defaultSubRecord);
  }
};
QZR_HOST_LAYOUT_ASSERT(offsetof(DefaultSettingsRecord, nodes) == 12, "the first node at +12");
QZR_HOST_LAYOUT_ASSERT(sizeof(HostListenerNode) == 24, "nodes 24 bytes apart");
QZR_HOST_LAYOUT_ASSERT(offsetof(DefaultSettingsRecord, subRecord) == kSubRecordOffset, "sub-record pointer at +1000");
QZR_HOST_LAYOUT_ASSERT(offsetof(DefaultSettingsRecord, third) == 1004, "+1004");
QZR_HOST_LAYOUT_ASSERT(offsetof(DefaultSettingsRecord, lastNode) == kLastNodeOffset, "the ninth node at +1280");
QZR_HOST_LAYOUT_ASSERT(sizeof(DefaultSettingsRecord) == kSettingsRecordSize, "the record");

}  // namespace

void HostRaceEventList::update(void* list, float now) {
  hostFunction<0x4783B0, void(QZR_THISCALL*)(void*, float)>()(list, now);
}

void handleRaceEvent(std::uint8_t* event, float now) {
  if (event == nullptr) return;
  RaceEventFields::markHandled(event);
  void* race = HostRace::instance();
  void* modes = HostGameModes::instance();
  const bool rallySchool = HostGameModes::mode() == HostGameModes::kRallySchool;
  switch (RaceEventFields::kind(event)) {
    case 21:
      if (race != nullptr) {
        if (rallySchool) {
          HostRace::modeWord(race) = 0;
        } else if (HostRace::isRunning(race) != 0 && HostGame::gameState() != kCountdown) {
          HostRace::advance(race);
        }
      }
      if (rallySchool) rallySchoolCalls();
      break;
    case 22:
      publishRaceEvent(event, now);
      if (modes != nullptr && HostGameModes::eventFlag(modes) != 0) {
        if (race != nullptr) {
          HostRace::modeWord(race) = 1;
          HostRace::finishStage(race);
        }
        break;
      }
      if (race != nullptr) publishRaceValues(race);
      break;
    case 23:
      if (race != nullptr) HostRace::applyValue(race, HostRace::value320(race));
      publishRaceEvent(event, now);
      break;
    case 24:
      publishRaceEvent(event, now);
      if (race != nullptr) publishRaceValues(race);
      break;
    default:
      break;
  }
}

void QZR_THISCALL raceEventCatchUpHook(void* list, float now) noexcept {
  try {
    const auto count = fieldAt<std::int32_t>(list, 32);
    auto* events = static_cast<std::uint8_t*>(pointerAt(list, 36));
    if (events != nullptr) {
      for (std::int32_t i : pendingRaceEvents(events, count, now)) {
        handleRaceEvent(events + RaceEventFields::kSize * static_cast<std::size_t>(i), now);
      }
    }
  } catch (...) {
  }
  try {
    HostRaceEventList::update(list, now);
  } catch (...) {
  }
}

void* defaultSettingsRecord() {
  static DefaultSettingsRecord defaults;
  return &defaults;
}

void* QZR_THISCALL settingsRecordHook(void* object) noexcept {
  void* record = addressAt(object, 112);
  if (fieldAt<HostWord>(record, kSubRecordOffset) != 0) return record;
  return defaultSettingsRecord();
}

std::uint8_t QZR_THISCALL hostThresholdHook(void* object) noexcept {
  try {
    return hostFunction<0x4C2610, float(QZR_THISCALL*)(void*, std::int32_t)>()(object, 12) > 0.99f ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace kvl::host
