/*
 * Builds the status page on two free functions that read the controller's patch groups and the
 * sound client's active flag from their singletons at each call.
 */
#include "plugin/entry/status_page_sources.h"

#include "plugin/entry/plugin_controller.h"
#include "plugin/gui/status_page.h"
#include "plugin/sound/sound_client.h"

namespace kvl {
namespace {

void controllerGroups(PatchGroupList& out) { PluginController::instance().collectGroups(out); }
bool soundClientActive() { return SoundClient::instance().isActive(); }

}  // namespace

FrontEndPage* createLiveStatusPage() {
  return new gui::StatusPage(gui::StatusPage::Sources{&controllerGroups, &soundClientActive});
}

}  // namespace kvl
