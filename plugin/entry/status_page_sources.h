#pragma once
// The overlay status page the plugin object shows, reading the controller's patch groups and the
// sound client's state.
#include "plugin/gui/front_end_page.h"

namespace kvl {

// A new status page on those sources; kept until the process ends.
FrontEndPage* createLiveStatusPage();

}  // namespace kvl
