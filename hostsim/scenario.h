#pragma once
// A scenario: one step per line, "#" starts a comment. Each step is dispatched here to the host
// area that runs it.
//   create                      load Plugins/QZR.dll and call KVL_CreatePlugin
//   state N                     raise the game-state source with N, then enter state N (the
//                               replay-frame source's selector becomes 1 in GAME, else 0)
//   frame                       the plugin object's draw slot
//   key C                       the plugin object's input slot with character C
//   name                        trace the plugin object's name
//   slot N                      the plugin object's slot N (3, 5, 6, 7 or 8, each with the
//                               words it takes), traced with its stack cleanup and registers
//   site material A B           run the material-table call site with floats A and B
//   site pressure P B X D       run the pressure call site with four words
//   wheels                      raise the wheel-data source
//   active N                    the host's active word (0x7C0BBC, 1 from the start): 0 while
//                               the game takes no input
//   selector K V                source K's raises also reach its list V (for source 1 until
//                               the next state step; V 32 is the catch-all list once more)
//   operand ADDRESS [float|floatword]  run the operand site at ADDRESS (hex) and trace the value
//                               read (floatword: the 32 bits read, shown as a float)
//   window                      the host creates its window (display_model.h)
//   graphics                    the host builds and uses its graphics object (display_model.h)
//   menu, ranges, language, cursor, languagemenu   the host's menus (menu_model.h)
//   race, dashboard, lamps      the driving display's lamps (renderer_model.h)
//   slotmenu, slotconfirm, slotsurface, slotloads   the setup-slot dialogs (slot_dialog_model.h)
//   animdata, showfile          the stage's animation-data load (anim_data_model.h)
//   makestage, loadstage        the stage's track geometry load (stage_model.h)
//   loadmap N                   the stage-load record's map and track ini (track_ini_model.h)
//   reloadgeometry, objectindex, drawcalls   the module's geometry reload, object ids and
//                               drawing calls (track_draw_model.h)
//   shutdown                    raise the shutdown source
//   straywrite NAME OFFSET      a write the host does not account for into the watched object
//                               NAME at OFFSET, as a stray write of the plugin's (stray_words.h)
//   heaprelease twice|unknown   a release that ends the run, as a wrong one of the plugin's would
//                               (host_heaps.h): a block of the runtime's malloc freed twice, or
//                               a block no allocator gave through the host's delete
//   replay ...                  the host's replay code (hostsim/game/replay.h lists the steps)
//   path ...                    the host's driving-path calls (hostsim/game/driving_path.h)
//   site force M                run the force-feedback call site with magnitude M
//   site poll V                 run the input-poll call site with value V
//   site raise SITE K W         run the event-raise call site SITE (hex) on source K with W
//                               (the word, or a record's first word)
//   run SECONDS [FRAMES]        the host's frame loop for that wall time, and on until at least
//                               FRAMES frames ran (a slow machine's frames): messages, then per
//                               frame the physics step call with its neighbouring callback call and two
//                               event raises (a one-int record by address, a steering word);
//                               in GAME and REPLAY each frame first raises the game's frame events
//                               (hostsim/game/frame_events.h)
//   close                       WM_CLOSE to the host window, then the message loop until WM_QUIT
//   stepcount                   traces "host physics steps H on host W on worker": the host's
//                               physics steps since the last count by the thread that ran them
//   clock                       traces the wall-clock time (hostsim/core/wall_clock_step.h)
//   replay ...                  the host's replay code (hostsim/game/replay.h lists the steps)
//   path ...                    the host's driving-path calls (hostsim/game/driving_path.h)
//   race ...                    the host's timed race events (hostsim/game/race.h)
//   settings, threshold, code   small host calls the plugin replaces (hostsim/game/small_calls.h)
//   racevalue, framecallback, diffpage   host calls replaced by host-model hooks
//                               (hostsim/game/replaced_calls.h)
//   proxy ...                   the companion plugin on the CreateProxy export
//                               (hostsim/rally/companion_plugin.h)
//   carphysics on|off           the car's calls inside the host's physics step
//                               (hostsim/car/car_physics_tick.h)
//   hostcode SITE [EAX], branch SITE A B   the host's pieces of code through patched bytes
//                               (hostsim/core/host_pieces.h)
//   soundcode SITE EAX          the host's sound code through the "Sound" bytes (hostsim/sound/sound_sites.h)
//   soundbuffers failmalloc N   the runtime's malloc fails for N-byte blocks (hostsim/sound/sound_sites.h)
//   setupentry                  the setup code's call through its entry at 0x744ECC
//                               (hostsim/car/car_setup_sites.h)
//   sourceword SITE             the places whose ECX the track-loading group takes from +4
//                               (hostsim/tracks/track_loading_sites.h)
//   hostroutine, hostpressure, objectcheck, objectword, slotcall, timefloat   host code the main
//                               hook group changes in place (hostsim/game/host_code_sites.h)
//   pushes, menujump, keycompare, steptime   the host code of the menu and frame-time changes
//                               (hostsim/game/game_stuff_sites.h)
//   servicevisit, serviceclock, servicelimit, servicekey, servicetick, messageanswer, serviceshow
//                               a service visit on the rally service screen
//                               (hostsim/rally/service_visit_model.h)
//   keyrecord C|erase           a record on the host's key-input source (hostsim/game/key_input_model.h)
//   events now|step|check ...   event raises by site and where they arrived (hostsim/game/host_event_sites.h)
//   carwords                    the host's run-time writes into the car (hostsim/car/car_runtime_words.h)
//   tyretables, tyreflow ...    the host's tyre steps over many ticks (hostsim/car/tyre_flow.h)
//   inikey SECTION KEY VALUE    the player changes a Korvala.ini setting (hostsim/game/settings_edit.h)
//   clamp X Y Z LIMIT           the limit call after the engine-map code (hostsim/car/clamp_site.h)
//   objectupdates               the host's per-object update calls (hostsim/game/object_update_sites.h)
//   recordcopies ...            the host record and the sites that read it (hostsim/game/record_copies.h)
//   loading ...                 what the controller writes in the loading and track states
//                               (hostsim/game/controller_state_model.h)
//   slowthreads MS              later threads wait MS before they run the plugin's code
//                               (hostsim/core/thread_starts.h)
// After every step, a thread the host thread started that has not run yet is traced
// (hostsim/core/thread_starts.h).
// Trace lines of the runtime pieces ([main] or [t<id>] ends every line):
//   host physics step S periods N on host|worker    each host physics step, S in seconds
//   host listener K FIRST                           a host listener of source K got a record
//   effect SetParameters magnitude M flags F ...    the force-feedback effect's parameter call
//   host force M / host input poll V on host|worker the host's own force call and input poll
//   host plugin load NAME ok|failed, host plugin list add, host plugin entry destroyed
//   host window close / destroyed, host message loop ended CODE, host ran N frames
#include <istream>
#include <string>

namespace hostsim {

// Runs the steps, then traces the stray words (hostsim/core/stray_words.h); the result is the host's
// exit code (0, or 3 for a bad scenario).
int runScenario(std::istream& steps);

}  // namespace hostsim
