/*
 * Opens the host's load and save setup-slot menus and adapts them. openSlotMenu takes the menu the
 * host opened and finds the dialog on its item 0. It sets that dialog's labels and kind, then
 * binds saveSlotConfirm or loadSlotConfirm, plus a do-nothing action, to the item. On confirm, the
 * action finds the dialog again by menu id and returns its status while that is nonzero. Otherwise
 * it saves through the host, or loads the chosen slot and opens the setup page for the selected
 * stage's surface. HostSetupStore and the free functions call fixed host functions and read host
 * globals with the host's calling conventions.
 */
#include "plugin/host/model/setup_slot_dialogs.h"

#include <string>

#include "plugin/host/binding/call_through.h"
#include "plugin/host/binding/hook_address.h"
#include "plugin/host/binding/host_class_clone.h"
#include "plugin/host/model/host_game_modes.h"
#include "plugin/host/model/host_item_actions.h"
#include "plugin/host/model/host_menus.h"
#include "plugin/host/model/host_object_accessors.h"
#include "plugin/host/model/host_rally_tables.h"
#include "plugin/host/model/host_setup_files.h"
#include "plugin/host/model/host_stage_load.h"

namespace kvl::host {
namespace {

// Ids the confirm actions look the load and save menus up by; they do not use the menuId the open
// hooks were given.
constexpr std::int32_t kLoadMenu = 108;
constexpr std::int32_t kSaveMenu = 109;

// Conversions between host words and pointers, used to read pointer globals and to pass the item
// as a bound action's object.
void* pointer(HostWord word) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(word)); }
HostWord word(const void* p) { return static_cast<HostWord>(reinterpret_cast<std::uintptr_t>(p)); }

struct SlotDialog {
  void* item = nullptr;
  void* dialog = nullptr;
};

// Item 0 of a menu and the dialog attached to it; nulls where the host has none.
SlotDialog slotDialogOf(void* menu) {
  SlotDialog d;
  if (menu == nullptr) return d;
  d.item = HostMenuList::item(menu, 0);
  if (d.item != nullptr) d.dialog = HostMenuItem::attachedDialog(d.item);
  return d;
}

// Bound as action 11 of the slot item; it returns 0 and does nothing.
std::int32_t QZR_CDECL ignoreAction(void*) noexcept { return 0; }

void* openSlotMenu(std::int32_t menuId, bool save) {
  void* menu = HostMenuManager::openMenu(menuId);
  const SlotDialog d = slotDialogOf(menu);
  // Without a dialog on item 0, the menu is returned as the host opened it, with no label or
  // action changed.
  if (d.dialog == nullptr) return menu;
  if (save) {
    // Saving relabels two texts; loading relabels only the slot label and leaves the first label
    // as the host set it.
    HostSetupSlotDialog::firstLabel(d.dialog).setKey("SAVE");
    HostSetupSlotDialog::saveSlotLabel(d.dialog).setKey("SAVESLOT");
  } else {
    HostSetupSlotDialog::saveSlotLabel(d.dialog).setKey("S_PREDEF");
  }
  // The dialog's kind is 1 for saving and 2 for loading.
  HostSetupSlotDialog::kind(d.dialog) = save ? 1 : 2;
  HostItemActions* actions = HostItemActions::of(d.item);
  const HostWord confirm = save ? hookAddress(&saveSlotConfirm) : hookAddress(&loadSlotConfirm);
  // Action 4 gets the confirm routine with the item's address as its object, so the confirm runs
  // when the host fires that action.
  HostItemActions::bind(actions, 4, word(d.item), 1, confirm);
  HostItemActions::bind(actions, 11, word(d.item), 1, hookAddress(&ignoreAction));
  return menu;
}

std::int32_t openById(std::int32_t page) {
  void* manager = HostMenuManager::instance();
  if (manager == nullptr) return 0;
  using Fn = std::int32_t(QZR_THISCALL*)(void*, std::int32_t, std::int32_t);
  // Slot 1 of the manager's function table, called with the page id and 0; the result is 0 when
  // there is no manager.
  return tableEntry<Fn>(manager, 1 * kTableEntrySize)(manager, page, 0);
}

}  // namespace

// The store pointer is read from the host global on each call and never cached.
void* HostSetupStore::instance() { return pointer(hostGlobal<0x7C28CC, HostWord>()); }

std::int32_t HostSetupStore::loadDefaultSetup(void* store, std::int32_t car, std::int32_t stageKey) {
  using Fn = std::int32_t(QZR_THISCALL*)(void*, std::int32_t, std::int32_t, std::int32_t);
  return hostFunction<0x48E440, Fn>()(store, car, stageKey, 0);
}

std::int32_t HostSetupStore::prepareSetup(void* store, std::int32_t car, std::int32_t stageKey) {
  return hostFunction<0x48DE30, std::int32_t(QZR_THISCALL*)(void*, std::int32_t, std::int32_t)>()(store, car, stageKey);
}

std::int32_t HostSetupStore::activateSetup(void* store, std::int32_t car) {
  return hostFunction<0x48DF00, std::int32_t(QZR_THISCALL*)(void*, std::int32_t)>()(store, car);
}

std::int32_t HostSetupStore::loadSetupFile(void* store, char* path) {
  return hostFunction<0x48DB30, std::int32_t(QZR_THISCALL*)(void*, char*)>()(store, path);
}

// For name "a.stp" the path is "SavedGames/a.stp". Any host result other than 1, including other
// nonzero values, gives false.
bool HostSetupStore::loadSavedSetup(void* store, const char* name) {
  std::string path = std::string("SavedGames/") + name;
  // The path lives in a std::string because loadSetupFile takes a non-const char*, and data() is
  // writable since C++17.
  return loadSetupFile(store, path.data()) == 1;
}

void* HostSetupSlotDialog::constructHost(void* d, std::int32_t value) {
  return buildHosted<0x57DF40, kHostTable, 14>(d, value);
}

std::int32_t HostSetupSlotDialog::callOriginalHandler(void* d, std::int32_t a, std::int32_t b) {
  using Fn = std::int32_t(QZR_THISCALL*)(void*, std::int32_t, std::int32_t);
  // The copied table of kHostTable is read as an array of function pointers; entry 1 gets the
  // dialog and a, b unchanged.
  return reinterpret_cast<Fn const*>(hostTableCopy<kHostTable, 14>())[1](d, a, b);
}

void* HostPageItem::construct(void* item, void* page) {
  // The host base initialisation runs before the hosted construction and the table copy.
  HostMenuPage::initBase(item);
  return buildHosted<0x5BBDD0, 0x74B344, 25>(item, page);
}

std::int32_t refreshHostSetupView() { return hostFunction<0x558720, std::int32_t(QZR_CDECL*)()>()(); }
std::int32_t readHostSetupWord() { return hostGlobal<0x7CF398, std::int32_t>(); }
std::int32_t hostSaveSetup() { return hostFunction<0x558780, std::int32_t(QZR_CDECL*)()>()(); }

// Example: surface 1 gives page 86. The -1 that loadSlotConfirm uses without a stage manager gives
// 0.
std::int32_t setupPageForSurface(std::int32_t surface) noexcept {
  switch (surface) {
    case 0: return 87;
    case 1: return 86;
    case 2: return 88;
    default: return 0;
  }
}

void* QZR_CDECL saveSlotMenuHook(std::int32_t menuId) noexcept {
  // No exception may cross into the host's caller, so any failure returns a null menu.
  try {
    return openSlotMenu(menuId, true);
  } catch (...) {
    return nullptr;
  }
}

void* QZR_CDECL loadSlotMenuHook(std::int32_t menuId) noexcept {
  try {
    return openSlotMenu(menuId, false);
  } catch (...) {
    return nullptr;
  }
}

std::int32_t QZR_CDECL saveSlotConfirm(void*) noexcept {
  try {
    // The dialog is found again through kSaveMenu, not through the item the action was called
    // with.
    const SlotDialog d = slotDialogOf(HostMenuManager::menu(kSaveMenu));
    if (d.dialog == nullptr) return 0;
    // A nonzero status is returned as is, and nothing is saved.
    if (const std::int32_t status = HostSetupSlotDialog::status(d.dialog)) return status;
    // The dialog's selected slot is copied into the host controls' menu cursor before the host
    // save runs.
    HostListWidget::setSelectionNoResult(HostControls::menuCursor(hostControls()),
                                         HostSetupSlotDialog::selectedSlot(d.dialog));
    return hostSaveSetup();
  } catch (...) {
    return 0;
  }
}

std::int32_t QZR_CDECL loadSlotConfirm(void*) noexcept {
  try {
    const SlotDialog d = slotDialogOf(HostMenuManager::menu(kLoadMenu));
    if (d.dialog == nullptr) return 0;
    // Slot, car, stage key and surface are gathered before the status check. A missing table or
    // entry gives key 0, and a missing manager gives surface -1.
    const std::int32_t slot = HostSetupSlotDialog::selectedSlot(d.dialog);
    const std::int32_t car = fieldAt<std::int32_t>(hostControls(), 16);
    void* table = hostStageTable();
    void* entry = table == nullptr ? nullptr : HostStageTable::selectedEntry(table);
    const std::int32_t key = entry == nullptr ? 0 : HostStageEntry::key(entry);
    void* stages = HostStageManager::instance();
    const std::int32_t surface = stages == nullptr ? -1 : HostStageManager::surfaceOf(stages, key);
    if (const std::int32_t status = HostSetupSlotDialog::status(d.dialog)) return status;
    // Slot 0 loads the default setup for car and stage. Slot 1 loads nothing and goes straight to
    // the page. Slots 2 and up are saved slots counted from 0, so slot 3 is saved slot 1.
    if (slot == 0) {
      void* store = HostSetupStore::instance();
      if (store == nullptr || HostSetupStore::loadDefaultSetup(store, car, key) == 0) return 0;
    } else if (slot >= 2) {
      // An empty saved slot ends the action with 1 and opens no page.
      if (HostSetupFiles::isSlotEmpty(HostSetupFiles::instance(), car, slot - 2)) return 1;
      void* slots = pointer(hostGlobal<0x7D1E94, HostWord>());
      using Select = std::int32_t(QZR_THISCALL*)(void*, std::int32_t, std::int32_t);
      // A 0 from the host's slot selection ends the action with 0, with no page opened.
      if (hostFunction<0x57FC70, Select>()(slots, slot - 2, car) == 0) return 0;
    }
    const std::int32_t page = setupPageForSurface(surface);
    // Example: surface 2 opens page 88 and returns the manager's result. Surface -1 gives page 0
    // and returns 1 without opening anything.
    return page == 0 ? 1 : openById(page);
  } catch (...) {
    return 0;
  }
}

}  // namespace kvl::host
