/*
 * Points the host's car-setup menus at plugin data and hooks their page-shown callbacks.
 * bindPageItems writes three addresses from the setup value table into each row item of a page.
 * bindDiffMapMenus and bindDifferentialsMenu bind the pages they can reach, then register a
 * CallbackPair with each menu through sendEvent. When a page is shown, those callbacks either
 * rebuild the drivetrain menu values from the host's setup ranges or relabel the differential rows
 * according to the Features value.
 */
#include "plugin/gui/setup_menu_bindings.h"

#include <cstdint>

#include "plugin/foundation/texts/localized_strings.h"
#include "plugin/gui/differential_labels.h"
#include "plugin/gui/setup_value_table.h"
#include "plugin/host/binding/call_through.h"
#include "plugin/host/binding/hook_address.h"
#include "plugin/host/model/callback_pair.h"
#include "plugin/host/model/host_car_setup.h"
#include "plugin/host/model/host_game_modes.h"
#include "plugin/host/model/host_menus.h"
#include "plugin/host/model/host_text.h"
#include "plugin/physics/car_setup.h"

namespace kvl::gui {
namespace {

using host::HostWord;

constexpr std::size_t kFeaturesValue = 3640;  // the value word of the Features parameter
constexpr std::size_t kPageItems = 20;        // item pointers of a setup page
constexpr std::size_t kItemLabelHolder = 36;  // the object holding an item's label record at +8

// Host fields hold pointers as HostWord values; wordOf and pointerAt convert between the two
// forms.
HostWord wordOf(const void* p) { return static_cast<HostWord>(reinterpret_cast<std::uintptr_t>(p)); }
void* pointerAt(const void* object, std::size_t offset) {
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(host::fieldAt<HostWord>(object, offset)));
}

// The dialog attached to a menu's first item, or null.
void* firstItemDialog(void* menu) {
  void* first = host::HostMenuList::item(menu, 0);
  return first == nullptr ? nullptr : host::HostMenuItem::attachedDialog(first);
}

host::HostText* rowLabel(void* page, int row) {
  // Item pointers sit 4 bytes apart from offset 20, so row 2 is read at 20 + 8 = 28.
  void* item = pointerAt(page, kPageItems + 4 * static_cast<std::size_t>(row));
  if (item == nullptr) return nullptr;
  void* holder = pointerAt(item, kItemLabelHolder);
  // The label record lies 8 bytes into the holder; a missing item or holder gives null, and
  // callers then skip that row.
  return holder == nullptr ? nullptr : static_cast<host::HostText*>(host::addressAt(holder, 8));
}

}  // namespace

void SetupValueTable::bindPageItems(void* page) noexcept {
  if (page == nullptr) return;
  const auto mode = host::fieldAt<std::int32_t>(page, 196);
  // Nothing is written when the page's mode word at 196 has no table, or when entry(0, 0, 0) is
  // null, so no item is pointed at absent data.
  if (!hasMode(mode) || entry(0, 0, 0) == nullptr) return;
  for (int group = 0; group < kGroups; ++group) {
    for (int row = 0; row < kRows; ++row) {
      // Items run group by group, so row 0 of group 1 is item kRows.
      void* item = pointerAt(page, kPageItems + 4 * static_cast<std::size_t>(group * kRows + row));
      if (item == nullptr) continue;
      auto* minimum = reinterpret_cast<unsigned char*>(entry(mode, group, row));
      // Fields 20, 24 and 28 get three addresses 16 bytes apart, starting at the row's entry.
      host::fieldAt<HostWord>(item, 20) = wordOf(minimum);
      host::fieldAt<HostWord>(item, 24) = wordOf(minimum + 16);
      host::fieldAt<HostWord>(item, 28) = wordOf(minimum + 32);
    }
  }
}

void bindDiffMapMenus() {
  // The pairs are static because the host is given their addresses, which must stay valid after
  // this returns; there is one pair per menu, 95 to 98.
  static host::CallbackPair shown[4];
  for (int i = 0; i < 4; ++i) {
    void* menu = host::HostMenuManager::menu(95 + i);
    if (menu == nullptr) continue;
    // The items are bound right away as well, not only when the page is shown.
    if (void* dialog = firstItemDialog(menu)) SetupValueTable::bindPageItems(dialog);
    shown[i].setFunction(host::hookAddress(&onDiffMapPageShown));
    shown[i].setContext(wordOf(menu));
    host::HostMenuPage::sendEvent(menu, nullptr, 2, &shown[i]);
  }
}

void bindDifferentialsMenu() {
  static host::CallbackPair shown;
  void* menu = host::HostMenuManager::menu(93);
  if (menu == nullptr) return;
  void* dialog = firstItemDialog(menu);
  if (dialog == nullptr) return;
  shown.setFunction(host::hookAddress(&onDifferentialsPageShown));
  // The context is the dialog, which reaches onDifferentialsPageShown as its page argument.
  shown.setContext(wordOf(dialog));
  host::HostMenuPage::sendEvent(menu, nullptr, 2, &shown);
}

void QZR_CDECL onDiffMapPageShown(void*) noexcept {
  const void* ranges = host::hostCarSetupRanges();
  // The values are rebuilt from the current ranges each time a page is shown; without ranges
  // nothing changes.
  if (ranges != nullptr) physics::DrivetrainRanges::buildMenuValues(static_cast<const unsigned char*>(ranges) + physics::DrivetrainRanges::kOffset);
}

void QZR_CDECL onDifferentialsPageShown(void* page) noexcept {
  // The callback is called by host code, so every exception is swallowed here.
  try {
    if (page == nullptr) return;
    const void* ranges = host::hostCarSetupRanges();
    // Without ranges the features value is 0, and the torque keys for 0 are used.
    const std::int32_t features = ranges == nullptr ? 0 : host::fieldAt<std::int32_t>(ranges, kFeaturesValue);
    const auto keys = differentialTorqueKeys(features);
    for (int row = 0; row < 3; ++row) {
      // Only the first three rows get new keys from the features value.
      if (host::HostText* label = rowLabel(page, row)) label->setKey(keys[static_cast<std::size_t>(row)]);
    }
    // All five rows then have their text refreshed through LocalizedStrings.
    for (int row = 0; row < 5; ++row) {
      if (host::HostText* label = rowLabel(page, row)) LocalizedStrings::instance().text(*label);
    }
  } catch (...) {
  }
}

}  // namespace kvl::gui
