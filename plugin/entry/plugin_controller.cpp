/*
 * Implements the controller singleton. Its constructor builds and applies the start-up patch
 * groups, links three listener nodes into the host event hub, starts the runtime services and
 * loads the runtime plugin folder. The game-state handler then does work keyed on the current and
 * the next state: on INIT it applies the mode groups once and binds menus, track lists and the
 * window hook. In loading states it clears unset entry marks, and on entering loading or track
 * initialisation it saves loading values or reloads car parameters and sound scales. The
 * wheel-data handler refreshes the shared wheel snapshots.
 */
#include "plugin/entry/plugin_controller.h"

#include <algorithm>
#include <cstring>

#include <windows.h>

#include "plugin/foundation/clocks/perf_clock.h"
#include "plugin/foundation/clocks/step_timer.h"
#include "plugin/foundation/settings/settings_catalogue.h"
#include "plugin/foundation/settings/settings_defaults.h"
#include "plugin/gui/service_time.h"
#include "plugin/gui/setup_menu_bindings.h"
#include "plugin/hooks/car_setup_hooks.h"
#include "plugin/hooks/center_menu_group.h"
#include "plugin/hooks/display_groups.h"
#include "plugin/hooks/game_stuff_group.h"
#include "plugin/hooks/head_gasket.h"
#include "plugin/hooks/load_data_group.h"
#include "plugin/hooks/main_hook_group.h"
#include "plugin/hooks/sound_group.h"
#include "plugin/hooks/track_loading_group.h"
#include "plugin/hooks/track_name_group.h"
#include "plugin/host/binding/call_through.h"
#include "plugin/host/binding/module_address.h"
#include "plugin/host/events/event_records.h"
#include "plugin/host/events/hook_adapters.h"
#include "plugin/host/events/host_event_hub.h"
#include "plugin/host/events/shifter_handling.h"
#include "plugin/host/model/gear_lamps.h"
#include "plugin/host/model/host_audio.h"
#include "plugin/host/model/host_car.h"
#include "plugin/host/model/host_clock_source.h"
#include "plugin/host/model/host_game.h"
#include "plugin/host/model/host_game_modes.h"
#include "plugin/host/model/host_key_tables.h"
#include "plugin/host/model/host_localization.h"
#include "plugin/host/model/host_names.h"
#include "plugin/host/model/host_plugin_list.h"
#include "plugin/host/model/host_renderer.h"
#include "plugin/host/model/host_replay.h"
#include "plugin/host/model/language_callbacks.h"
#include "plugin/host/workers/host_window_hook.h"
#include "plugin/host/workers/input_workers.h"
#include "plugin/host/workers/physics_worker.h"
#include "plugin/physics/car_load_pass.h"
#include "plugin/physics/car_part_setups.h"
#include "plugin/physics/differential_part.h"
#include "plugin/physics/drivetrain_part.h"
#include "plugin/physics/effects_state.h"
#include "plugin/physics/engine_part.h"
#include "plugin/physics/key_alias_tables.h"
#include "plugin/physics/models/force_feedback_model.h"
#include "plugin/physics/surface_grip_fill.h"
#include "plugin/physics/surface_grip_sets.h"
#include "plugin/physics/wheel_setup.h"
#include "plugin/rally/kestrun_event.h"
#include "plugin/sound/sound_client.h"
#include "plugin/telemetry/telemetry_recorder.h"
#include "plugin/tracks/track_lists.h"

namespace kvl {

// The replay time step saved at state 5; a state 13 before the first state 5 reads the default.
float replayGripValue = physics::kPhysicsTimeStep;

// Rows are in the order of kWheels below. Each row is overwritten on every wheel-data event, and
// the whole array is passed to the car parameter load pass.
std::uint8_t wheelRecordSnapshot[4][kWheelRecordSize];

namespace {

using host::HostGameState;

// Absolute host addresses, resolved through HostAddress or RailwiseAddress, and byte offsets into
// host records. They are used as they stand.
constexpr std::uint32_t kDisplayFlagByte = 0x7EA274u;
constexpr std::uint32_t kLoadingWord = 0x894FBCu;
constexpr std::uint32_t kRailwiseEntryTable = 0x6106C484u;
constexpr std::size_t kReplayGripOffset = 0x18B908;
constexpr std::size_t kLoadingSettingsWord = 660;  // in the game's settings record
// Relative to the current directory, which loadRuntimeDlls puts in front of it.
constexpr char kRuntimeFolder[] = "Plugins\\QZR\\runtime";

// Compares a raw state word, from the host or from an event, with one enum value.
bool is(std::int32_t state, HostGameState s) { return state == static_cast<std::int32_t>(s); }

// Reads one host-sized word at address plus offset and returns it as an integer, so it can be
// followed as the next pointer in a chain.
std::uintptr_t wordAt(std::uintptr_t address, std::size_t offset) {
  return host::fieldAt<host::HostWord>(reinterpret_cast<const void*>(address), offset);
}

// In the loading states: every entry of the module's entry array whose word +0x20 is -1 gets 0.
void clearUnsetEntryMarks() {
  if (host::HostModuleTable::railwiseBase() == 0) return;  // the module is not loaded
  const auto global = reinterpret_cast<std::uintptr_t>(host::RailwiseAddress(kRailwiseEntryTable).resolve());
  // The chain runs from the global to its first word, then to that word's first word, whose words
  // at 0x14 and 0x18 bound the array. Each link is checked against zero, so a structure that is
  // not yet filled in is skipped.
  const std::uintptr_t first = wordAt(global, 0);
  if (first == 0) return;
  const std::uintptr_t second = wordAt(first, 0);
  if (second == 0) return;
  const std::uintptr_t begin = wordAt(second, 0x14);
  const std::uintptr_t end = wordAt(second, 0x18);
  // An empty or reversed range is left untouched.
  if (begin == 0 || end <= begin) return;
  // Steps one host word at a time and skips zero slots. Only a mark of exactly -1 changes, so
  // running the loop again on the same array changes nothing.
  for (std::uintptr_t at = begin; at < end; at += sizeof(host::HostWord)) {
    const std::uintptr_t entry = wordAt(at, 0);
    if (entry == 0) continue;
    auto& mark = host::fieldAt<std::int32_t>(reinterpret_cast<void*>(entry), 0x20);
    if (mark == -1) mark = 0;
  }
}

// May be null; the constructor checks for this before it links any listener.
host::HostEventHub* hub() { return host::HostEventHub::instance(); }

}  // namespace

// Example: 50 gives 0.5, 5 is raised to 10 and gives 0.1, and 300 is capped at 200 and gives 2.0.
float skidSoundScaleFor(int threshold) noexcept {
  return static_cast<float>(std::clamp(threshold, 10, 200)) / 100.0f;
}

// Zero and positive values pass through unchanged, so 0 gives 0.0 and 350 gives 350.0. Any
// negative value, such as -1, gives 200.0.
float gearChangeIndicatorDeltaFor(int deltaRpm) noexcept {
  return deltaRpm < 0 ? 200.0f : static_cast<float>(deltaRpm);
}

// A function-local static, which the language initialises exactly once on the first call.
PluginController& PluginController::instance() {
  static PluginController controller;
  return controller;
}

// The three nodes are bound to their handlers here, but they are linked into the hub only after
// every start-up group is built and applied.
PluginController::PluginController()
    : gameStateNode_(this, host::HostListenerNode::member<PluginController, &PluginController::gameStateHandler>()),
      wheelDataNode_(this, host::HostListenerNode::member<PluginController, &PluginController::wheelDataHandler>()),
      shutdownNode_(this, host::HostListenerNode::member<PluginController, &PluginController::shutdownHandler>()) {
  // The service screen's overtime becomes the rally event's service penalty.
  gui::setServiceTimeReceiver([](float seconds) { rally::KestrunEvent::instance().setServicePenalty(seconds); });
  // Feature members: "Head Gasket", the track-name group (in no list), "QZR Car Setup".
  headGasket_ = std::make_unique<hooks::HeadGasket>();
  // headGasket_ is kept for the object's life because host code holds the addresses of its floats.
  // Its group is stored so addMemberPatchGroup can add it to the start-up list.
  headGasketGroup_ = headGasket_->patchGroup();
  // Built but added to neither list, so collectGroups and groupApplied never see it.
  trackNameGroup_ = hooks::buildTrackNameGroup();
  // A temporary CarSetupHooks yields the group; only the group is kept.
  carSetupGroup_ = hooks::CarSetupHooks().patchGroup();

  host::bindLocalizedTexts();
  // Start-up groups are built and applied here. Mode groups wait for the first game-state event in
  // INIT.
  buildPatchGroups();

  // Without a hub the handlers are never linked, and none of the game-state work runs.
  if (host::HostEventHub* h = hub()) {
    host::appendListener(h->gameStateChanged()->catchAll(), gameStateNode_);
    host::appendListener(h->wheelData()->catchAll(), wheelDataNode_);
    host::appendListener(h->shutdown()->catchAll(), shutdownNode_);
  }

  startRuntime();
  loadRuntimeDlls();
}

// Releases the window hook. shutdownHandler may already have reset it, and resetting an empty
// pointer again does nothing.
PluginController::~PluginController() { windowHook_.reset(); }

void PluginController::startRuntime() {
  // Each call whose result is discarded is made for its side effect, so these objects exist from
  // start-up on.
  PerfClock::instance();
  SoundClient::instance();
  TelemetryRecorder::instance();
  // At END_RACE the physics worker switches an active recording off and saves it.
  host::physicsWorker().setEndRaceJob(&stopAndSaveTelemetry);
  host::setEngineEventObserver(&soundEngineUpdate);
  host::physicsWorker().setSoundTick(&soundStepTick);
  physics::carPartSetups().engine = &physics::setupEngine;
  physics::carPartSetups().differential = &physics::checkDifferentialMaps;
  physics::carPartSetups().drivetrain = &physics::setupDrivetrain;
  // The host's shifter handling and force-feedback tick ask the vehicle physics' rules.
  host::setShifterGearRule(&physics::shifterGear);
  host::setConstantForceRule(&physics::constantForceFor);
  host::inputWorker();
  host::forceFeedbackWorker();
  host::useHostClockSource();
  (void)StepTimer::instance().periodSeconds();
}

void PluginController::loadRuntimeDlls() {
  // Room for MAX_PATH plus one. A return of zero means failure, and a return at or above the
  // buffer size means the path did not fit; nothing is loaded in either case.
  char directory[261];
  const DWORD length = GetCurrentDirectoryA(sizeof directory, directory);
  if (length == 0 || length >= sizeof directory) return;
  host::HostPluginList::loadPluginDlls(std::string(directory) + "\\" + kRuntimeFolder);
}

// Appends, so entries already in out stay ahead of both lists.
void PluginController::collectGroups(PatchGroupList& out) const {
  out.insert(out.end(), startupGroups_.begin(), startupGroups_.end());
  out.insert(out.end(), modeGroups_.begin(), modeGroups_.end());
}

// For a nonzero id, the first match in start-up-then-mode order decides. A later group with the
// same id is never looked at.
bool PluginController::groupApplied(std::int32_t id) const {
  if (id == 0) return false;
  PatchGroupList groups;
  collectGroups(groups);
  for (const auto& group : groups) {
    if (group->id() == id) return group->allApplied();
  }
  return false;
}

// The call order here sets the order of the start-up list, which is the order groups are applied
// and searched. buildKeyAliasTables adds no group.
void PluginController::buildPatchGroups() {
  buildSoundGroup();
  buildGameStuffGroup();
  buildFullscreenWindowGroup();
  addMemberPatchGroup();
  buildCenterMenuGroup();
  buildLoadDataGroup();
  buildMainHookGroup();
  buildKeyAliasTables();
  for (const auto& group : startupGroups_) group->applyAll();
}

// Runs only while modeGroups_ is empty, so a second INIT does not append the aspect-ratio and
// track-loading groups again.
void PluginController::applyModeGroups() {
  buildAspectRatioGroup();
  buildTrackLoadingGroup();
  for (const auto& group : modeGroups_) group->applyAll();
}

void PluginController::buildSoundGroup() { startupGroups_.push_back(hooks::buildSoundGroup()); }
void PluginController::buildGameStuffGroup() { startupGroups_.push_back(hooks::buildGameStuffGroup()); }
void PluginController::buildFullscreenWindowGroup() {
  startupGroups_.push_back(makeFullscreenWindowGroup());
  startupGroups_.push_back(makeVSyncGroup());
}
// The same group object the constructor took from headGasket_, shared by the member and the list.
void PluginController::addMemberPatchGroup() { startupGroups_.push_back(headGasketGroup_); }
void PluginController::buildCenterMenuGroup() {
  startupGroups_.push_back(hooks::buildCenterMenuGroup());
}
void PluginController::buildLoadDataGroup() { startupGroups_.push_back(hooks::buildLoadDataGroup()); }
void PluginController::buildMainHookGroup() {
  startupGroups_.push_back(hooks::buildMainHookGroup());
  // The car-setup group made in the constructor follows the main hook group.
  startupGroups_.push_back(carSetupGroup_);
}
void PluginController::buildKeyAliasTables() { physics::buildKeyAliasTables(); }
void PluginController::buildAspectRatioGroup() { modeGroups_.push_back(makeAspectRatioGroup()); }
void PluginController::buildTrackLoadingGroup() {
  modeGroups_.push_back(hooks::buildTrackLoadingGroup());
}

// current is the state the host is in now; next is the state the event announces. Work keyed on
// current runs first, then work keyed on next.
void PluginController::gameStateHandler(const void* record) {
  const std::int32_t current = host::HostGame::gameState();
  const std::int32_t next = static_cast<const host::GameStateEvent*>(record)->state;

  if (is(current, HostGameState::init)) {
    if (modeGroups_.empty()) {
      applyModeGroups();
      PerfClock::instance();
    }
    // Menus, track lists and the window hook are redone on every INIT event, but hookHostWindow
    // keeps a hook that is already installed.
    bindHostMenus();
    buildTrackLists();
    hookHostWindow();
  } else if (is(current, HostGameState::loading) || is(current, HostGameState::loadingFrontend) ||
             is(current, HostGameState::loadingCutscene)) {
    clearUnsetEntryMarks();
  }

  if (is(next, HostGameState::loading)) prepareLoading();
  if (is(next, HostGameState::initializeTrack)) initializeTrack();

  // The rest runs only with the show-revision option on. Because the next-state rule is applied
  // last, an event with current pause and next pause leaves the flag at 1.
  if (!ShowRevisionOption(defaults::showRevision).read()) return;
  auto& displayFlag = host::fieldAt<std::uint8_t>(host::HostAddress(kDisplayFlagByte).resolve(), 0);
  if (is(current, HostGameState::pause) || is(current, HostGameState::countdown)) displayFlag = 0;
  if (is(current, HostGameState::initializeTrack)) displayFlag = 1;
  if (is(next, HostGameState::pause)) displayFlag = 1;
}

// The differential-map setup pages, the language menus, then the differentials page.
void PluginController::bindHostMenus() {
  gui::bindDiffMapMenus();
  host::registerLanguageCallbacks(host::HostMenuManager::menu(0), host::HostMenuManager::menu(1));
  gui::bindDifferentialsMenu();
}

void PluginController::buildTrackLists() {
  tracks::TrackNameTables::instance();
  tracks::TrackLists::buildFromTrackIni();
}

// One hook serves the process: a hook already held stays.
void PluginController::hookHostWindow() {
  // A hook that exists but is not installed gets replaced. With no renderer nothing changes, and a
  // later INIT tries again.
  if (windowHook_ && windowHook_->installed()) return;
  void* renderer = host::HostRenderer::instance();
  if (renderer == nullptr) return;
  windowHook_ = std::make_shared<host::HostWindowHook>(host::HostRenderer::window(renderer));
}

void PluginController::prepareLoading() {
  if (void* replay = host::HostReplay::instance()) {
    // Only a replay in mode 1 supplies the grip value. Otherwise the last saved value stays, or
    // the physics time step if none was saved.
    if (host::HostReplay::mode(replay) == 1) replayGripValue = host::fieldAt<float>(replay, kReplayGripOffset);
  }
  host::fieldAt<std::int32_t>(host::HostAddress(kLoadingWord).resolve(), 0) = 0;
  // A float: the loading step stores 300.0, and the layout's "int" names only the word it lands in.
  if (void* game = host::HostGame::instance()) {
    host::fieldAt<float>(host::HostGame::settingsRecord(game), kLoadingSettingsWord) = 300.0f;
  }
}

// The grip table is filled with the value prepareLoading kept. parametersOk needs both a
// successful car load and the detailed grip revision; with no grip table it stays false.
void PluginController::initializeTrack() {
  if (void* audio = host::HostAudio::instance()) {
    if (void* stage = host::HostAudio::stage(audio)) host::HostAudioStage::setWord540(stage, 0);
  }
  physics::EffectsState::rebuildMaterials(host::hostEffectsState());
  void* replay = host::HostReplay::instance();
  if (replay != nullptr) host::HostReplay::setTickCount(replay, 0);
  PerfClock::instance().reset();
  const bool loaded = loadCarParameters();
  bool parametersOk = false;
  if (void* grip = host::hostSurfaceGripTable()) {
    physics::fillSurfaceGripTable(grip, replayGripValue);
    parametersOk = loaded && host::SurfaceGripTable::revision(grip) == physics::kDetailedGripRevision;
  }
  // Track lists follow the current map except during a replay in mode 1.
  if (replay == nullptr || host::HostReplay::mode(replay) != 1) tracks::TrackLists::updateForCurrentMap();
  // Recording starts only with good parameters, outside a mode-1 replay, with the option on and
  // outside rally school. Otherwise startTelemetryRecording(false) switches any recording off.
  const bool autoStart = parametersOk && (replay == nullptr || host::HostReplay::mode(replay) != 1) &&
                         TelemetryRecordingOption(defaults::telemetryRecording).read() &&
                         host::HostGameModes::mode() != host::HostGameModes::kRallySchool;
  startTelemetryRecording(autoStart);
  // The scales are read again from the options at each track initialisation.
  tarmacSkidSoundScale =
      skidSoundScaleFor(TarmacSkidSoundThresholdOption(defaults::tarmacSkidSoundThreshold).read());
  skidSoundScale = skidSoundScaleFor(SkidSoundThresholdOption(defaults::skidSoundThreshold).read());
  gearChangeIndicatorDelta =
      gearChangeIndicatorDeltaFor(GearChangeIndicatorDeltaRpmOption(defaults::gearChangeIndicatorDeltaRpm).read());
}

// The current car's altitude step and load pass. A pass that fails is logged; the car then keeps
// the host's own engine and the remaining steps of the state change still run.
bool PluginController::loadCarParameters() {
  void* car = host::HostCar::current();
  // With no car, nothing is stepped or installed and the load counts as failed.
  if (car == nullptr) return false;
  // Unguarded, each change to state 13 for the same car would add the step again, raising it higher.
  static void* steppedCar = nullptr;
  static float steppedValue = 0.0f;
  void* body = host::HostCar::wordPointer(car, 1184);
  void* source = body == nullptr ? nullptr : host::HostCar::wordPointer(body, 52);
  float& altitude = host::fieldAt<float>(car, 328);
  // The step applies when a source exists, unless this is the car last stepped and its altitude is
  // still the stepped value. Example: altitude 1.0 and source 0.315 give 1.0 + 0.315 − 0.215 =
  // 1.1, which is remembered, so a repeat call for the same car at 1.1 skips.
  if (source != nullptr && !(car == steppedCar && altitude == steppedValue)) {
    altitude += host::fieldAt<float>(source, 312) - 0.215f;
    steppedCar = car;
    steppedValue = altitude;
  }
  physics::installWheelSetup();
  return physics::loadCarParametersLogged(car, wheelRecordSnapshot);
}

// Recording starts or stops on the physics worker's thread.
void PluginController::startTelemetryRecording(bool on) {
  // on is captured by value, so the worker applies this call's value whenever it runs the job.
  host::physicsWorker().postToWorker([on] { TelemetryRecorder::instance().setActive(on); });
}

void PluginController::wheelDataHandler(const void*) {
  // Each name is looked up on every event. A wheel that is not found zeroes its row, so no earlier
  // wheel's data stays in it.
  static const char* const kWheels[4] = {"CAR_WHEEL_LF", "CAR_WHEEL_RF", "CAR_WHEEL_LB", "CAR_WHEEL_RB"};
  for (int i = 0; i < 4; ++i) {
    const std::uintptr_t wheel = host::hostNameId(kWheels[i]);
    if (wheel == 0) {
      std::memset(wheelRecordSnapshot[i], 0, kWheelRecordSize);
    } else {
      std::memcpy(wheelRecordSnapshot[i], reinterpret_cast<const unsigned char*>(wheel) + 1388, kWheelRecordSize);
    }
  }
}

// Drops the hook at host shutdown; windowHook() then returns an empty pointer.
void PluginController::shutdownHandler(const void*) { windowHook_.reset(); }

}  // namespace kvl
