/*
 * Runs a custom rally event as one process-wide object, lent to the host for the event and
 * returned at its end. The constructor resets the event's rally records and driver record, reads
 * the default crew settings and attaches three listeners to the hub's game-state signal. configure
 * stores the stage and sets the event active. start then builds the menu once, and applyToHost
 * swaps the event's records and a stage selection into the host's tables. end puts the host's
 * tables back. While active, the listeners copy the driver record into the host on loading and
 * take it back on race end or leaving. repairService sets up the service clock and repair list for
 * the current stage.
 */
#include "plugin/rally/kestrun_event.h"

#include <cstring>

#include "plugin/foundation/settings/settings_catalogue.h"
#include "plugin/host/events/event_records.h"
#include "plugin/host/events/host_event_hub.h"
#include "plugin/host/model/host_game_modes.h"
#include "plugin/host/model/host_lists.h"
#include "plugin/host/model/host_game.h"
#include "plugin/host/model/host_message_box.h"
#include "plugin/host/model/host_object_accessors.h"
#include "plugin/host/model/host_service.h"
#include "plugin/host/workers/periodic_worker.h"
#include "plugin/rally/kestrun_menu.h"
#include "plugin/rally/skill_levels.h"
#include "plugin/foundation/logging/log_record.h"

namespace kvl::rally {
namespace {

using host::HostCarState;

// Values of GameStateEvent::state that the listeners test. kLoading starts the hand-over; kEndRace
// and kInitFrontEnd finish the event.
constexpr std::int32_t kLoading = 5;
constexpr std::int32_t kInitFrontEnd = 6;
constexpr std::int32_t kEndRace = 9;

// Host player record 0 (the records the game modes hold); null while there is none.
HostCarState* playerRecord0() {
  // A missing modes object or missing records gives null, so every caller skips its copy.
  void* modes = host::HostGameModes::instance();
  void* records = modes == nullptr ? nullptr : host::HostGameModes::playerRecords(modes);
  return records == nullptr ? nullptr : host::HostCarStateArray::at(records, 0);
}

// Reads the listener's event argument as a GameStateEvent. The listeners pass it on unchecked, so
// the hub must supply a non-null record.
std::int32_t stateOf(const void* record) { return static_cast<const host::GameStateEvent*>(record)->state; }

// The confirm callback of the message that ends a service: back one menu page.
void QZR_CDECL backOnePage(std::int32_t) noexcept {
  // The host calls this through a noexcept callback, so any exception is swallowed here instead of
  // ending the process.
  try {
    if (void* manager = host::HostMenuManager::instance()) host::HostMenuManager::back(manager);
  } catch (...) {
  }
}

}  // namespace

// A function-local static, so the hub listeners are attached on the first call to instance().
// runRepairService goes through the same call.
KestrunEvent& KestrunEvent::instance() {
  static KestrunEvent event;
  return event;
}

KestrunEvent::KestrunEvent()
    : handOverNode_(this, host::HostListenerNode::member<KestrunEvent, &KestrunEvent::handOverToHost>()),
      raceEndNode_(this, host::HostListenerNode::member<KestrunEvent, &KestrunEvent::finishOnRaceEnd>()),
      leaveNode_(this, host::HostListenerNode::member<KestrunEvent, &KestrunEvent::finishOnLeave>()) {
  // Every event record starts reset. On the host side, applyToHost overwrites each one from the
  // built-in records when those exist.
  for (std::size_t i = 0; i < host::HostRallyRecord::kCount; ++i) {
    host::HostRallyRecord::reset(eventTable_ + host::HostRallyRecord::kSize * i);
  }
  // The record is built in place inside driverStorage_. Every accessor below checks driverRecord_
  // for null before using it.
  driverRecord_ = HostCarState::construct(driverStorage_);
  serviceInfo_.clear();
  // Without a hub none of the three listeners is attached, so neither the hand-over nor the
  // automatic finish ever happens.
  if (host::HostEventHub* hub = host::HostEventHub::instance()) {
    host::EventSignal* source = hub->gameStateChanged();
    // Each node joins a different per-id list of the same signal. The handlers still filter on the
    // state value themselves.
    host::appendListener(*source->perId(3), handOverNode_);
    host::appendListener(*source->perId(1), raceEndNode_);
    host::appendListener(*source->perId(2), leaveNode_);
  }
  HostCarState::reset(driverRecord_);
  // Must come before the next statement, because setSkill converts the skill word through
  // skillLevel(), which reads skillLevels_.
  skillLevels_ = skillLevelWords();
  // The defaults are 4 mechanics, the "Competent" skill and 40 for the repair time. repairService
  // multiplies that time by 60, giving 2400 for the service clock.
  serviceInfo_.setMechanics(MechanicsOption(4).read())
      .setSkill(skillLevel(SkillOption("Competent").read()))
      .setAllowedRepairTime(static_cast<float>(AllowedRepairTimeOption(40).read()));
}

KestrunEvent::~KestrunEvent() {
  // The listener nodes leave their host lists as they are destroyed. When the process ends the
  // host's heap and menus are going away with it: the page is left to them.
  if (!host::PeriodicWorker::isProcessExiting()) destroyKestrunMenu(menuPage_);
  // The copy is only non-null between a start and an end; delete[] on null does nothing.
  delete[] savedStageTable_;
}

std::int32_t KestrunEvent::skillLevel(const std::string& word) const { return skillLevelOf(skillLevels_, word); }

// Touches no host state. The values reach the host at the next start through applyToHost.
void KestrunEvent::configure(std::int32_t stageKey, std::int32_t mechanics, std::int32_t skill, float allowedRepairTime) {
  stageKey_ = stageKey;
  active_.store(true);
  serviceInfo_.setMechanics(mechanics).setSkill(skill).setAllowedRepairTime(allowedRepairTime);
}

void KestrunEvent::applyToHost() {
  void* modes = host::HostGameModes::instance();
  if (modes != nullptr && host::HostGameModes::pendingFlag(modes) != 0) host::HostGameModes::setPendingFlag(modes, 0);
  // Player record 0 takes a copy of the driver record; end and finish copy in the other direction.
  if (HostCarState* player = playerRecord0()) HostCarState::assign(player, driverRecord_);

  void* rallyTable = host::hostRallyTable();
  void* stageTable = host::hostStageTable();
  if (rallyTable != nullptr) {
    const auto* builtIn = static_cast<const std::uint8_t*>(host::HostRallyTable::builtInRecords(rallyTable));
    for (std::size_t i = 0; i < host::HostRallyRecord::kCount; ++i) {
      std::uint8_t* record = eventTable_ + host::HostRallyRecord::kSize * i;
      // With no built-in records, each event record keeps its earlier contents and only receives
      // the mechanics and skill values.
      if (builtIn != nullptr) std::memcpy(record, builtIn + host::HostRallyRecord::kSize * i, host::HostRallyRecord::kSize);
      // The crew's mechanics (value A, +148) and skill (value B, +144), where our repair list
      // (`buildRepairList`) reads them back.
      host::HostRallyRecord::setValueA(record, serviceInfo_.mechanics());
      host::HostRallyRecord::setValueB(record, serviceInfo_.skill());
    }
  }
  // A second start refreshes the event's tables but keeps what the first one saved of the host's.
  if (swapped_) {
    // Reselects the stage in case configure changed stageKey_ since the first start.
    if (stageTable != nullptr) host::HostStageTable::selectEntry(stageTable, stageKey_);
    return;
  }
  // exchangeActive returns the host's previous active table, which end() swaps back.
  if (rallyTable != nullptr) savedActiveTable_ = host::HostRallyTable::exchangeActive(rallyTable, eventTable_);
  if (stageTable != nullptr) {
    // An owned copy, freed with delete[], either handed to restoreHostStageTable in end() or freed
    // there.
    savedStageTable_ = host::copyHostStageTable(stageTable);
    host::HostStageTable::selectEntry(stageTable, stageKey_);
  }
  swapped_ = true;
}

std::int32_t KestrunEvent::start() {
  // Built once and reused by later starts; destroyed in the destructor.
  if (menuPage_ == nullptr) menuPage_ = buildKestrunMenu();
  applyToHost();
  if (void* modes = host::HostGameModes::instance()) host::HostGameModes::setMode(modes, 1);
  void* manager = host::HostMenuManager::instance();
  // Returns 0 when there is no menu manager or the page could not be built; otherwise it returns
  // enterPage's result.
  return manager == nullptr || menuPage_ == nullptr ? 0 : host::HostMenuManager::enterPage(manager, menuPage_);
}

void KestrunEvent::end() {
  // Runs before the swapped_ check, so even an end without a start takes back the player record.
  if (HostCarState* player = playerRecord0()) HostCarState::assign(driverRecord_, player);
  // Only what a start saved goes back, once: never a null table, never a freed copy.
  if (!swapped_) return;
  // Cleared first, so a second end() only copies the player record.
  swapped_ = false;
  void* rallyTable = host::hostRallyTable();
  if (rallyTable != nullptr && savedActiveTable_ != nullptr) host::HostRallyTable::exchangeActive(rallyTable, savedActiveTable_);
  savedActiveTable_ = nullptr;
  if (void* stageTable = host::hostStageTable()) {
    host::restoreHostStageTable(stageTable, savedStageTable_);
  } else {
    delete[] savedStageTable_;
  }
  // Cleared on both branches, so the destructor's delete[] cannot reach the copy a second time.
  savedStageTable_ = nullptr;
}

std::int32_t KestrunEvent::writeDriverRecord(const void* source, std::uint32_t length) {
  // A buffer shorter than the record returns 0 and leaves the record unchanged; on success it
  // returns the bytes taken.
  if (source == nullptr || length < HostCarState::kSize || driverRecord_ == nullptr) return 0;
  // The record keeps its own table word: any other first word of the buffer (a 0 the caller left) would become the
  // table that reset, refresh and the destructor call through.
  HostCarState::copyBody(driverRecord_, source);
  return static_cast<std::int32_t>(HostCarState::kSize);
}

std::int32_t KestrunEvent::readDriverRecord(void* destination, std::uint32_t length) const {
  if (destination == nullptr || length < HostCarState::kSize || driverRecord_ == nullptr) return 0;
  // Unlike writeDriverRecord, this copies the whole record, table word included.
  std::memcpy(destination, driverRecord_, HostCarState::kSize);
  return static_cast<std::int32_t>(HostCarState::kSize);
}

HostCarState* KestrunEvent::resetDriverRecord() {
  return driverRecord_ == nullptr ? nullptr : HostCarState::reset(driverRecord_);
}

std::int32_t KestrunEvent::driverRecordValue() {
  return driverRecord_ == nullptr ? 0 : HostCarState::query(driverRecord_);
}

void KestrunEvent::finish() {
  // Cleared first, so the listeners ignore any later state change until configure runs again.
  active_.store(false);
  if (HostCarState* player = playerRecord0()) HostCarState::assign(driverRecord_, player);
}

void KestrunEvent::handOverToHost(const void* record) {
  if (!active_.load() || stateOf(record) != kLoading) return;
  // Only acts during the loading state of an active event; the player records then receive the
  // driver record.
  HostCarState::hostCall(driverRecord_, host::HostControls::settingValue(host::hostControls()));
  void* modes = host::HostGameModes::instance();
  if (void* records = modes == nullptr ? nullptr : host::HostGameModes::playerRecords(modes)) {
    host::HostCarStateArray::copyInto(records, driverRecord_);
  }
}

void KestrunEvent::finishOnRaceEnd(const void* record) {
  // When both listeners see kEndRace, the second one to run finds active_ false and does nothing.
  if (active_.load() && stateOf(record) == kEndRace) finish();
}

void KestrunEvent::finishOnLeave(const void* record) {
  if (active_.load() && (stateOf(record) == kEndRace || stateOf(record) == kInitFrontEnd)) finish();
}

void KestrunEvent::runRepairService() noexcept {
  try {
    // A static entry point for the host: it works on the shared instance and swallows any
    // exception.
    instance().repairService();
  } catch (...) {
  }
}

void KestrunEvent::repairService() {
  void* service = host::hostService();
  // Does nothing when there is no service or hostActionB reports nonzero.
  if (service == nullptr || host::HostService::hostActionB(service) != 0) return;
  if (void* clock = host::hostServiceClock()) {
    // The allowed repair time is scaled by 60, for example 40 becomes 2400.
    host::HostServiceClock::setTime(clock, serviceInfo_.allowedRepairTime() * 60.0f);
  }
  void* game = host::HostGame::instance();
  const char* folder = game == nullptr ? nullptr : host::HostGame::stageFolder(game, stageKey_);
  // With no stage folder the path is the bare "repair.ini".
  const std::string path = std::string(folder == nullptr ? "" : folder) + "repair.ini";
  // A path the host's 260-character buffers cannot hold is not cut to a different file.
  if (path.size() > 260) {
    LogRecord record;
    record << "Kestrun: repair file path longer than 260 characters, no repair list: " << path << endRecord;
  } else {
    host::HostService::buildRepairList(service, path.c_str());
    host::HostService::refreshWheelParts(service);
  }
  // With nothing elapsed, the service is finished at once and the end message is shown.
  if (host::HostService::elapsedCount(service) == 0) {
    host::HostService::finish(service);
    endServiceAtOnce();
  }
}

void KestrunEvent::endServiceAtOnce() {
  servicePenalty_ = 0.0f;
  if (void* modes = host::HostGameModes::instance()) host::HostGameModes::setMode(modes, 1);
  // Shows message 24 with backOnePage as its confirm callback.
  host::HostMessageBox::show(24, &backOnePage, this);
}

}  // namespace kvl::rally
