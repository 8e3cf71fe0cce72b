/*
 * Gathers the simulated host's whole address table into one vector of entries, each a kind, a host
 * address, a name and a value. The host's own rows come first, then the rows of every area in a
 * fixed order. Areas that return their rows as a vector are appended one after another. The areas
 * that push rows into the table themselves follow. The order in which the calls run is the order
 * in which the rows end up in the result.
 */
#include "hostsim/address_rows.h"

#include "hostsim/core/address_table.h"
#include "hostsim/core/host_handlers.h"
#include "hostsim/core/host_layout.h"
#include "hostsim/core/host_objects.h"
#include "hostsim/core/host_words.h"
#include "hostsim/car/car_controls.h"
#include "hostsim/car/car_model.h"
#include "hostsim/car/car_setup_sites.h"
#include "hostsim/car/chassis_model.h"
#include "hostsim/car/clamp_site.h"
#include "hostsim/car/drivetrain_coupling.h"
#include "hostsim/car/effects_step.h"
#include "hostsim/car/head_gasket_site.h"
#include "hostsim/car/physics_operands.h"
#include "hostsim/car/power_train.h"
#include "hostsim/car/skid_trails.h"
#include "hostsim/game/controller_state_model.h"
#include "hostsim/game/driving_path.h"
#include "hostsim/game/front_end_host.h"
#include "hostsim/game/game_stuff_sites.h"
#include "hostsim/game/host_code_sites.h"
#include "hostsim/game/input_decoder_host.h"
#include "hostsim/game/input_device.h"
#include "hostsim/game/object_update_sites.h"
#include "hostsim/game/race.h"
#include "hostsim/game/record_copies.h"
#include "hostsim/game/replaced_calls.h"
#include "hostsim/game/replay.h"
#include "hostsim/game/runtime_host.h"
#include "hostsim/game/shifter_host.h"
#include "hostsim/game/small_calls.h"
#include "hostsim/game/step_batch_host.h"
#include "hostsim/menus/car_setup_pages_model.h"
#include "hostsim/menus/display_model.h"
#include "hostsim/menus/menu_centring_model.h"
#include "hostsim/menus/menu_model.h"
#include "hostsim/menus/renderer_model.h"
#include "hostsim/menus/setup_file_menus_model.h"
#include "hostsim/menus/slot_dialog_model.h"
#include "hostsim/menus/slot_page_model.h"
#include "hostsim/rally/rally_host.h"
#include "hostsim/rally/service_page_model.h"
#include "hostsim/rally/service_repair_model.h"
#include "hostsim/rally/service_visit_model.h"
#include "hostsim/sound/audio_host.h"
#include "hostsim/sound/sound_sites.h"
#include "hostsim/tracks/anim_data_model.h"
#include "hostsim/tracks/stage_model.h"
#include "hostsim/tracks/track_draw_model.h"
#include "hostsim/tracks/track_ini_model.h"
#include "hostsim/tracks/track_loading_sites.h"

namespace hostsim {
namespace {

// The host's own rows. A function row maps a host address to the address of the local routine
// standing in for it. A call-site row holds the host address of the function the site calls, not a
// local address. A global row holds the word the host finds there.
std::vector<AddressEntry> baseEntries() {
  // The global rows' values are taken as this vector is built: the objects' words from
  // hostObjects() at that moment, the active flag set to 1 and the loading word 0.
  return {
      // Host allocators.
      {EntryKind::function, kRuntimeMalloc, "runtimeMalloc", addressOf(&runtimeMalloc)},
      {EntryKind::function, kRuntimeFree, "runtimeFree", addressOf(&runtimeFree)},
      {EntryKind::function, kHostNew, "hostNew", addressOf(&hostNew)},
      {EntryKind::function, kHostDelete, "hostDelete", addressOf(&hostDelete)},
      // Small host functions.
      {EntryKind::function, kDefaultSlotCall, "defaultSlotCall", addressOf(&defaultSlotCall)},
      {EntryKind::function, kPressureFunction, "pressureFunction", addressOf(&pressureFunction)},
      {EntryKind::function, kMaterialLookup, "materialLookup", addressOf(&materialLookup)},
      {EntryKind::function, kLanguageCall, "languageCall", addressOf(&languageCall)},
      {EntryKind::function, kNameId, "nameId", addressOf(&nameId)},
      // Call sites.
      {EntryKind::callSite, kMaterialTableSite, "materialTableSite", kMaterialLookup},
      {EntryKind::callSite, kPressureSite, "pressureSite", kPressureFunction},
      // Globals and the objects behind them.
      {EntryKind::global, kGameGlobal, "game", wordOf(hostObjects().game)},
      {EntryKind::global, kGraphicsGlobal, "graphics", wordOf(hostObjects().graphics)},
      {EntryKind::global, kMenuManagerGlobal, "menuManager", wordOf(hostObjects().menuManager)},
      {EntryKind::global, kGameModesGlobal, "gameModes", wordOf(hostObjects().gameModes)},
      {EntryKind::global, kMathGlobal, "math", wordOf(hostObjects().math)},
      {EntryKind::global, kActiveFlag, "activeFlag", 1},
      {EntryKind::global, kLoadingWord, "loadingWord", 0},
  };
}

}  // namespace

// Builds a fresh vector on each call: every entries function and every append function is called
// again, so the result follows the areas' state at the time of the call.
std::vector<AddressEntry> addressRows() {
  std::vector<AddressEntry> rows = baseEntries();
  const std::vector<AddressEntry> runtime = runtimeEntries();
  rows.insert(rows.end(), runtime.begin(), runtime.end());
  // Every call in the braced list runs before the loop starts, left to right as
  // list-initialisation sequences them, so the areas' entries functions run in the listed order.
  // Each resulting vector is then appended whole, in that same order.
  for (const auto& more : {replayEntries(), drivingPathEntries(), raceEntries(), smallCallEntries(), rallyHostEntries(),
                            audioEntries(), soundSystemEntries(), soundSiteEntries(), carEntries(), skidTrailEntries(),
                            effectsStepEntries(), physicsOperandEntries(), drivetrainCouplingEntries(),
                            gameStuffEntries(), chassisEntries(), powerTrainEntries(), headGasketSiteEntries(),
                            stepBatchEntries(), shifterEntries(), frontEndEntries(), inputDeviceEntries(),
                            hostCodeEntries(), clampSiteEntries(), objectUpdateEntries(), recordCopyEntries(),
                            controllerStateEntries(), carSetupSiteEntries(),
                            trackLoadingSiteEntries()}) {
    rows.insert(rows.end(), more.begin(), more.end());
  }
  // The replaced calls' rows go after those of all the areas listed above.
  const std::vector<AddressEntry> replaced = replacedCallEntries();
  rows.insert(rows.end(), replaced.begin(), replaced.end());
  // From here each area takes the table by reference and pushes its own rows onto its end, so
  // these rows follow every returned vector, in the order of the calls.
  appendDisplayRows(rows);
  appendMenuRows(rows);
  appendRendererRows(rows);
  appendSlotDialogRows(rows);
  appendAnimDataRows(rows);
  appendStageRows(rows);
  appendTrackIniRows(rows);
  appendServicePageRows(rows);
  appendServiceVisitRows(rows);
  appendTrackDrawRows(rows);
  appendMenuCentringRows(rows);
  appendSetupFileMenuRows(rows);
  appendCarSetupPageRows(rows);
  appendSlotPageRows(rows);
  appendCarControlsRows(rows);
  appendInputDecoderRows(rows);
  appendServiceRepairRows(rows);
  return rows;
}

}  // namespace hostsim
