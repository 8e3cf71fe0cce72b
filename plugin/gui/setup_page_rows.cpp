/*
 * Helpers for the damper setup page. They resolve offsets into the host's current car setup and
 * its range block, build damper rows with a fixed column layout, give each column's x and each
 * row's y, and print the four wheel headers.
 */
#include "plugin/gui/setup_page_rows.h"

#include "plugin/gui/setup_row_values.h"
#include "plugin/host/model/host_car_setup.h"
#include "plugin/host/model/host_menu_renderer.h"
#include "plugin/host/model/host_menus.h"

namespace kvl::gui {
namespace {

void* offsetInto(void* object, std::size_t offset) noexcept {
  // A null object stays null instead of turning the offset into a small bogus pointer.
  return object == nullptr ? nullptr : static_cast<unsigned char*>(object) + offset;
}

}  // namespace

const char* const kWheelHeaderKeys[4] = {"CS_FL_DMP", "CS_FR_DMP", "CS_RL_DMP", "CS_RR_DMP"};

void* setupValue(std::size_t offset) noexcept { return offsetInto(host::hostCarSetup(), offset); }
void* setupRange(std::size_t offset) noexcept { return offsetInto(host::hostCarSetupRanges(), offset); }

void* makeDamperRow(const char* key, std::int32_t kind, std::size_t value, std::size_t range) {
  void* v = setupValue(value);
  void* r = setupRange(range);
  // No row is built while either host block is absent.
  if (v == nullptr || r == nullptr) return nullptr;
  return makeSetupRow(host::HostText(key), kind, v, r, {189.0f, 142.0f, 94.0f, 0, 0});
}

// Every column other than 0 sits 265 units to the right, matching the header positions below.
float damperColumnX(std::int32_t column) noexcept { return column == 0 ? 0.0f : 265.0f; }

float damperRowY(void* renderer, std::int32_t row, std::int32_t firstLowerRow) {
  // Rows from firstLowerRow on pass 30.0 to the host slot call and rows above it pass 0.0, which
  // splits the grid into an upper and a lower block.
  return host::HostMenuPage::defaultSlotCall(renderer, row >= firstLowerRow ? 30.0f : 0.0f, row);
}

void drawDamperHeaders(void* page, const GridShape& shape, void* renderer, float x, float lowerHeaderY) {
  using host::HostMenuRenderer;
  HostMenuRenderer::setColour(renderer, 4);
  HostMenuRenderer::setEnabled(renderer, 1);
  // Records 1-4: left front, right front, left rear, right rear.
  const struct {
    std::int32_t record;
    float x, y;
  } headers[4] = {{1, x, 95.0f}, {3, x, lowerHeaderY}, {2, x + 265.0f, 95.0f}, {4, x + 265.0f, lowerHeaderY}};
  for (const auto& h : headers) {
    const wchar_t* text = host::HostText::widen(&GridPage::text(page, shape, h.record));
    // A record that cannot be widened prints as an empty string.
    HostMenuRenderer::printText(renderer, h.x, h.y, text != nullptr ? text : L"");
  }
}

}  // namespace kvl::gui
