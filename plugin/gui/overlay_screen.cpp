/*
 * Keeps one process-wide retained list of overlay elements and replays it onto the host overlay.
 * submit replaces the whole list, and drawAll opens the host overlay in the given rectangle and
 * draws each non-null element with a zero origin.
 */
#include "plugin/gui/overlay_screen.h"

#include "plugin/gui/draw_context.h"
#include "plugin/gui/overlay_element.h"
#include "plugin/host/model/plugin_host_context.h"

namespace kvl::gui {

OverlayScreen& OverlayScreen::instance() {
  static OverlayScreen screen;
  return screen;
}

void OverlayScreen::submit(const DisplayList& list) {
  retained_.clear();
  for (const auto& element : list) retained_.push(element);
}

void OverlayScreen::drawAll(const OverlayRect& rect) {
  auto* host = static_cast<HostDrawInterface*>(pluginHostContext().host());
  if (host == nullptr) return;
  host->beginOverlay(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
  // The overlay is begun before this check, so the host still gets the rectangle on a frame with
  // nothing retained.
  if (retained_.empty()) return;
  const DrawContext context{host, OverlayPoint{0.0f, 0.0f}};
  for (const auto& element : retained_) {
    if (element) element->draw(context);
  }
}

}  // namespace kvl::gui
