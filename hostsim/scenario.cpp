/*
 * Runs a scenario script against the simulated host, one line at a time. Each line loses its '#'
 * comment, is split into a step word and its arguments, and is traced. Some steps are handled
 * right here: create, state, operand, selector, active, wheels, shutdown, straywrite, heaprelease,
 * site, run, close, frame, key, name and slot. Every other step is offered to each host area's
 * runner in turn, and the first runner that accepts it wins. Runners that need the plugin are
 * tried only after a successful create, and the plugin object and its created flag last for the
 * whole run. After the last line, runScenario traces the stray words whatever code the steps
 * returned.
 */
#include "hostsim/scenario.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "hostsim/core/address_table.h"
#include "hostsim/sound/audio_host.h"
#include "hostsim/tracks/anim_data_model.h"
#include "hostsim/tracks/stage_model.h"
#include "hostsim/tracks/track_ini_model.h"
#include "hostsim/tracks/track_draw_model.h"
#include "hostsim/core/call_trace.h"
#include "hostsim/car/car_model.h"
#include "hostsim/car/car_setup_layout.h"
#include "hostsim/car/car_controls.h"
#include "hostsim/car/car_physics_tick.h"
#include "hostsim/car/chassis_model.h"
#include "hostsim/menus/car_setup_pages_model.h"
#include "hostsim/menus/setup_menus_model.h"
#include "hostsim/menus/slot_page_model.h"
#include "hostsim/menus/display_model.h"
#include "hostsim/menus/draw_interface.h"
#include "hostsim/menus/menu_model.h"
#include "hostsim/menus/menu_centring_model.h"
#include "hostsim/menus/setup_file_menus_model.h"
#include "hostsim/menus/renderer_model.h"
#include "hostsim/menus/slot_dialog_model.h"
#include "hostsim/core/host_words.h"
#include "hostsim/core/event_hub.h"
#include "hostsim/game/frame_events.h"
#include "hostsim/game/frame_loop.h"
#include "hostsim/core/wall_clock_step.h"
#include "hostsim/core/host_layout.h"
#include "hostsim/core/host_handlers.h"
#include "hostsim/core/host_objects.h"
#include "hostsim/core/host_words.h"
#include "hostsim/core/plugin_loader.h"
#include "hostsim/game/replay.h"
#include "hostsim/game/driving_path.h"
#include "hostsim/rally/companion_plugin.h"
#include "hostsim/game/race.h"
#include "hostsim/game/small_calls.h"
#include "hostsim/game/game_stuff_sites.h"
#include "hostsim/game/host_code_sites.h"
#include "hostsim/game/host_event_sites.h"
#include "hostsim/core/host_pieces.h"
#include "hostsim/car/car_setup_sites.h"
#include "hostsim/tracks/track_loading_sites.h"
#include "hostsim/sound/sound_sites.h"
#include "hostsim/car/clamp_site.h"
#include "hostsim/game/object_update_sites.h"
#include "hostsim/game/record_copies.h"
#include "hostsim/game/controller_state_model.h"
#include "hostsim/game/replaced_calls.h"
#include "hostsim/car/skid_trails.h"
#include "hostsim/car/effects_step.h"
#include "hostsim/car/drivetrain_coupling.h"
#include "hostsim/car/power_train.h"
#include "hostsim/car/head_gasket_site.h"
#include "hostsim/game/runtime_host.h"
#include "hostsim/game/step_batch_host.h"
#include "hostsim/game/shifter_host.h"
#include "hostsim/game/input_device.h"
#include "hostsim/car/differential_maps.h"
#include "hostsim/game/front_end_host.h"
#include "hostsim/rally/service_visit_model.h"
#include "hostsim/game/key_input_model.h"
#include "hostsim/rally/service_page_model.h"
#include "hostsim/car/turbo_maps.h"
#include "hostsim/car/car_runtime_words.h"
#include "hostsim/game/settings_edit.h"
#include "hostsim/core/stray_words.h"
#include "hostsim/core/thread_starts.h"
#include "hostsim/car/tyre_flow.h"
#include "hostsim/sound/sound_tick_count.h"
#include "hostsim/game/input_decoder_host.h"
#include "hostsim/rally/service_repair_model.h"

namespace hostsim {
namespace {

// Returns 0 when every line ran, 3 at the first bad line, or the nonzero code from close. An early
// return also skips that line's thread trace at the end of the loop.
int runSteps(std::istream& steps) {
  LoadedPlugin plugin;
  bool created = false;
  std::string line;
  // Counts every line read, blank and comment-only lines included, so the N in "bad scenario line
  // N" is the line's position in the file.
  int lineNumber = 0;
  while (std::getline(steps, line)) {
    ++lineNumber;
    const auto hash = line.find('#');
    // Everything from the first '#' is dropped, so no argument can contain '#'. A blank or
    // comment-only line then yields no step word and is skipped without a trace.
    if (hash != std::string::npos) line.erase(hash);
    std::istringstream in(line);
    std::string step;
    if (!(in >> step)) continue;
    trace("step " + line);
    if (step == "create") {
      // created holds the result of the latest create, so a failed create leaves the plugin-only
      // steps unavailable.
      created = plugin.create("Plugins\\QZR.dll", hostDrawInterface());
    } else if (step == "state") {
      // A missing argument enters state 0.
      std::int32_t next = 0;
      in >> next;
      // The host raises while its state still reads the old value, then enters the new one.
      raiseEvent(kGameStateSource, &next);
      setGameState(next);
      selectFrameListeners(next);
    } else if (step == "operand") {
      std::string address, kind;
      in >> address >> kind;
      // The address is read as hex. A string with no hex digits gives 0, because strtoul returns 0
      // when nothing parses.
      const auto site = static_cast<std::uint32_t>(std::strtoul(address.c_str(), nullptr, 16));
      if (kind == "floatword") {
        // floatword reinterprets the 32 bits read as a float through memcpy. %.9g prints enough
        // digits to tell floats apart, so the bits 0x3E800000 trace as 0.25.
        const std::uint32_t bits = runOperandSite(site);
        float value;
        std::memcpy(&value, &bits, 4);
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
        trace("operand " + address + " holds " + text);
      } else if (kind == "float") {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(runFloatOperandSite(site)));
        trace("operand " + address + " reads " + text);
      } else {
        // Any other kind, or no kind at all, traces the word as an unsigned decimal.
        trace("operand " + address + " reads " + std::to_string(runOperandSite(site)));
      }
    } else if (step == "selector") {
      std::uint32_t source = 0;
      std::int32_t value = 0;
      in >> source >> value;
      setSelector(source, value);
    } else if (step == "active") {
      // Starts at 1, so a bare "active" with nothing after it writes 1.
      std::int32_t value = 1;
      in >> value;
      // The word is written straight into host memory at kActiveFlag, with no event raised.
      std::memcpy(reinterpret_cast<void*>(kActiveFlag), &value, 4);
    } else if (step == "wheels") {
      // Both wheels and shutdown raise their source with a single zero word as the record.
      const std::int32_t none = 0;
      raiseEvent(kWheelDataSource, &none);
    } else if (step == "shutdown") {
      const std::int32_t none = 0;
      raiseEvent(kShutdownSource, &none);
    } else if (step == "straywrite") {
      std::string name;
      std::uint32_t offset = 0;
      in >> name >> offset;
      // strayWrite rejects a name it does not watch, and that ends the run as a bad line.
      if (!strayWrite(name, offset)) {
        trace("bad scenario line " + std::to_string(lineNumber));
        return 3;
      }
    } else if (step == "heaprelease") {
      std::string how;
      in >> how;
      // A static array, not a block that any allocator gave out.
      static unsigned char unknown[16];
      if (how == "twice") {
        void* block = runtimeMalloc(16);
        runtimeFree(block);
        runtimeFree(block);
      } else if (how == "unknown") {
        hostDelete(unknown);
      }
      // Every heaprelease ends the run with code 3, whether the word was twice, unknown or
      // something else.
      trace("bad scenario line " + std::to_string(lineNumber));
      return 3;
    } else if (step == "site") {
      std::string which;
      in >> which;
      if (which == "material") {
        float a = 0, b = 0;
        in >> a >> b;
        // The two floats travel as their raw bit words, and the host's material table is passed as
        // the call's object.
        const auto result = runCallSite(kMaterialTableSite, {floatWord(a), floatWord(b)},
                                        static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(hostObjects().materialTable)));
        // Only the low byte of the result is traced, so a result of 0x101 shows as 1.
        trace("site material result " + std::to_string(result & 0xFF));
      } else if (which == "force") {
        std::int32_t m = 0;
        in >> m;
        runForceSite(m);
      } else if (which == "raise") {
        std::string address;
        std::uint32_t source = 0;
        std::int32_t first = 0;
        in >> address >> source >> first;
        runRaiseSite(static_cast<std::uint32_t>(std::strtoul(address.c_str(), nullptr, 16)), source, first);
      } else if (which == "poll") {
        std::int32_t v = 0;
        in >> v;
        runInputPollSite(v);
      } else if (which == "pressure") {
        std::uint32_t p = 0, b = 0, x = 0, d = 0;
        in >> p >> b >> x >> d;
        // Unlike material, the pressure result is traced as the full word.
        trace("site pressure result " + std::to_string(runCallSite(kPressureSite, {p, b, x, d})));
      } else {
        // A site kind other than material, force, raise, poll or pressure is a bad line.
        trace("bad scenario line " + std::to_string(lineNumber));
        return 3;
      }
    } else if (runDisplayStep(step, in) || runMenuStep(step, in) || runRendererStep(step, in) ||
               runSlotDialogStep(step, in) || runAnimDataStep(step, in) ||
               runStageStep(step, in) || runTrackIniStep(step, in) || runTrackDrawStep(step, in) || runMenuCentringStep(step, in) ||
               runSetupFileMenuStep(step, in) || runCarStep(step, in) || runGameStuffStep(step, in) ||
               runHostPieceStep(step, in) || runSoundCodeStep(step, in) || runSoundBufferStep(step, in) ||
               runCarSetupSiteStep(step, in) ||
               runTrackLoadingSiteStep(step, in) ||
               runCarSetupPageStep(step, in) || runSlotPageStep(step, in) || runStepBatchStep(step, in) ||
               runShifterStep(step, in) || runFrontEndStep(step, in) || runSetupMenuStep(step, in) || runHostCodeStep(step, in) ||
               runClampSiteStep(step, in) || runObjectUpdateStep(step, in) || runRecordCopyStep(step, in) ||
               runControllerStateStep(step, in) ||
               runServicePageStep(step, in) || runInputDeviceStep(step, in) || runDifferentialMapStep(step, in) ||
               runTurboMapStep(step, in) || runCarRuntimeWordStep(step, in) || runSettingsEditStep(step, in)) {
    } else if (runSetupLayoutStep(step, in) || runCarControlsStep(step, in) || runWallClockStep(step, in) ||
               runInputDecoderStep(step, in) || runThreadStartStep(step, in)) {
    } else if (created && runReplacedCallStep(step, in)) {
    } else if (created && runAudioStep(step, in)) {
    } else if (created && runSoundTickStep(step, in)) {
    } else if (created && runChassisStep(step, in)) {
    } else if (created && runPowerTrainStep(step, in)) {
    } else if (created && runHeadGasketStep(step, in)) {
    } else if (created && runServiceVisitStep(step, in)) {
    } else if (created && runServiceRepairStep(step, in)) {
    } else if (created && runKeyInputStep(step, in)) {
    } else if (created && runCarPhysicsStep(step, in)) {
    } else if (created && runTyreFlowStep(step, in)) {
    } else if (created && runHostEventSiteStep(step, in)) {
    } else if (!created) {
      // Before create, any step not claimed by the runners above is traced here and skipped rather
      // than ending the run. This includes run, close and misspelt steps. In both runner chains
      // the earlier runner wins a step word that two runners accept.
      trace("step needs a plugin: " + step);
    } else if (step == "run") {
      double wallSeconds = 0;
      int minFrames = 0;
      in >> wallSeconds;
      // FRAMES is optional; a failed read resets minFrames to 0, so only the wall time bounds the
      // loop.
      if (!(in >> minFrames)) minFrames = 0;
      runFrameLoop(wallSeconds, minFrames);
    } else if (step == "stepcount") {
      traceStepCounts();
    } else if (step == "close") {
      // The host's exit code from the close. Zero lets the scenario continue, while any other
      // value ends it and becomes the result.
      const int code = closeHostWindow();
      if (code != 0) return code;
    } else if (step == "frame") {
      plugin.draw();
    } else if (step == "key") {
      std::string c;
      in >> c;
      // Only the first character of the word is passed: "key ab" sends 'a', and a bare "key" sends
      // 0.
      plugin.input(c.empty() ? 0u : static_cast<unsigned char>(c[0]));
    } else if (step == "replay" || step == "path" || step == "race" || step == "settings" ||
               step == "threshold" || step == "code" || step == "proxy" || step == "skid" ||
               step == "effects" || step == "clutch" || step == "heat" ||
               step == "wheellock" || step == "solvelocks" || step == "contact") {
      // Picks the runner by step word. settings, threshold and code fall through to
      // runSmallCallStep with the step name. "race" gets here only when runRendererStep, tried
      // earlier, declined it.
      const bool known = step == "replay" ? runReplayStep(in)
                         : step == "skid"   ? runSkidTrailStep(in)
                         : step == "effects" ? runEffectsStep(in)
                         : (step == "clutch" || step == "heat" || step == "wheellock" || step == "solvelocks" ||
                            step == "contact")
                             ? runDrivetrainCouplingStep(step, in)
                         : step == "proxy"  ? runCompanionStep(in)
                         : step == "path" ? runDrivingPathStep(in)
                         : step == "race" ? runRaceStep(in)
                                          : runSmallCallStep(step, in);
      // A runner that returns false has rejected its arguments, and that counts as a bad line.
      if (!known) {
        trace("bad scenario line " + std::to_string(lineNumber));
        return 3;
      }
    } else if (step == "name") {
      trace("plugin name \"" + plugin.name() + "\"");
    } else if (step == "slot") {
      int slot = 0;
      in >> slot;
      // callEmptySlot returns false for a slot number it does not serve, which ends the run as a
      // bad line.
      if (!plugin.callEmptySlot(slot)) {
        trace("bad scenario line " + std::to_string(lineNumber));
        return 3;
      }
    } else {
      // After create, a step that no runner or branch claimed ends the run with code 3.
      trace("bad scenario line " + std::to_string(lineNumber));
      return 3;
    }
    // Runs after every step that did not end the run, including the "step needs a plugin" traces.
    traceThreadsStillStarting(line);
  }
  return 0;
}

}  // namespace

// Stray words are traced even when the steps ended early with 3 or a close code, and that code is
// still what gets returned.
int runScenario(std::istream& steps) {
  const int code = runSteps(steps);
  traceStrayWords();
  return code;
}

}  // namespace hostsim
