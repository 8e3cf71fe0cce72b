/*
 * Simulates the host functions around the setup-slot load and save menus (108 and 109) and traces
 * what the plugin puts into them. appendSlotDialogRows maps host function addresses and both
 * open-menu call sites to the local functions, points host globals at local objects, and gives the
 * menu manager its function table. runSlotDialogStep drives scenarios: "slotmenu" runs a call site
 * and traces the dialog and action table the plugin filled, "slotsurface" and "slotloads" set the
 * answers of the host calls, and "slotconfirm" writes a row and status into the dialog and calls
 * the function bound to item 4's action. The answers share one SlotState, and each menu is built
 * once and shared by every later step.
 */
#include "hostsim/menus/slot_dialog_model.h"

#include <cstdlib>
#include <cstring>

#include "hostsim/core/call_trace.h"
#include "hostsim/core/fields.h"
#include "hostsim/core/function_table.h"
#include "hostsim/core/host_layout.h"
#include "hostsim/core/host_objects.h"
#include "hostsim/menus/menu_model.h"
#include "hostsim/core/stray_words.h"
#include "hostsim/rally/service_page_model.h"
#include "hostsim/tracks/track_ini_model.h"
#include "hostsim/menus/slot_page_model.h"

namespace hostsim {
namespace {

#define THISCALL __attribute__((thiscall))

constexpr std::uint32_t kOpenMenu = 0x559190;
constexpr std::uint32_t kSaveSetup = 0x558780;
constexpr std::uint32_t kLoadDefaultSetup = 0x48E440;
constexpr std::uint32_t kSetupStoreGlobal = 0x7C28CC;
constexpr std::uint32_t kSelectedStageEntry = 0x5CFFD0;
constexpr std::uint32_t kStageManagerGlobal = 0x7EA678;
constexpr std::uint32_t kSurfaceOf = 0x4A1330;
constexpr std::uint32_t kSetupFilesGlobal = 0x7C1184;
constexpr std::uint32_t kIsSlotEmpty = 0x49EA40;
constexpr std::uint32_t kSlotStoreGlobal = 0x7D1E94;
constexpr std::uint32_t kSelectSlot = 0x57FC70;
constexpr std::uint32_t kControlsObject = 0x16607F8;
constexpr std::int32_t kStageKey = 31;
constexpr std::int32_t kCar = 5;

// A slot menu: page (entries at +12, count at +20) -> item 0 (table; action table behind +12;
// slot 22 gives the dialog, which the item keeps at +16) -> dialog (the host's setup-slot dialog).
// The action table: the count at +0, the item ids from +1, the value bytes from +9, the mask
// byte at +17, the objects from +20 and the functions from +52, eight of each.
constexpr std::uint32_t kActionIds = 1, kActionValues = 9, kActionMask = 17, kActionObjects = 20,
                        kActionFunctions = 52, kActionsSize = kActionFunctions + 4 * 8;
// The four linked objects of one menu; the page leads to the item, and the item to the action
// table and the dialog.
struct SlotMenu {
  unsigned char* page;
  unsigned char* item;
  unsigned char* actions;
  unsigned char* dialog;
};

void* THISCALL itemDialog(unsigned char* item) { return pointer(get(item, 16)); }

SlotMenu makeSlotMenu() {
  // One table shared by both menus; only slot 22 is set and every other slot is zero.
  static std::uint32_t itemTable[25];
  itemTable[22] = addressOf(&itemDialog);
  SlotMenu m{};
  m.page = newHostMenuPage("slotmenupage");
  m.item = hostObject("slotmenuitem", 20);
  m.actions = hostObject("slotactions", kActionsSize);
  m.dialog = hostObject("slotdialog", kSlotDialogSize);
  unsigned char* entries = hostObject("slotmenuentries", 4);
  put(entries, 0, wordOf(m.item));
  put(m.page, 12, wordOf(entries));
  put(m.page, 20, 1);
  put(m.item, 0, wordOf(itemTable));
  put(m.item, 12, wordOf(m.actions));
  put(m.item, 16, wordOf(m.dialog));
  // Three actions, for items 7, 4 and 11, none bound yet (value 0, no object, no function).
  const std::uint8_t ids[3] = {7, 4, 11};
  // Three of the table's eight actions are used.
  put<std::uint8_t>(m.actions, 0, 3);
  for (std::uint32_t i = 0; i < 3; ++i) {
    put(m.actions, kActionIds + i, ids[i]);
    put<std::uint8_t>(m.actions, kActionValues + i, 0);
    put(m.actions, kActionObjects + 4 * i, 0u);
    put(m.actions, kActionFunctions + 4 * i, 0u);
  }
  // A clear mask makes openSlotMenu report "high 0" for every action until something sets a bit.
  put<std::uint8_t>(m.actions, kActionMask, 0);
  static const char* const labels[3] = {"HOSTFIRST", "HOSTSECOND", "HOSTTHIRD"};
  layOutSlotDialog(m.dialog, labels);
  return m;
}

SlotMenu& slotMenu(std::int32_t id) {
  // Both menus are built on the first call; 109 selects the second, and every other id the first.
  static SlotMenu menus[2] = {makeSlotMenu(), makeSlotMenu()};
  SlotMenu& m = menus[id == 109 ? 1 : 0];
  // Each call writes the page back into the manager's array under the given id, so any lookup also
  // registers the menu.
  put(hostObjects().menuManager, kMenuArrayOffset + 4 * static_cast<std::uint32_t>(id), wordOf(m.page));
  return m;
}

struct SlotState {
  std::int32_t surface = 0;
  std::uint8_t empty = 0;
  // 1 reports success; "slotloads fail" sets 0 and any other word restores 1.
  std::int32_t loadResult = 1;  // what the default-setup and slot loads answer
};
SlotState& state() {
  static SlotState s;
  return s;
}

void* __cdecl openMenu(std::int32_t id) {
  trace("host openMenu " + std::to_string(id));
  // Only 108 and 109 give a page; any other id is traced and answers null.
  return id == 108 || id == 109 ? slotMenu(id).page : nullptr;
}
std::int32_t __cdecl saveSetup() {
  // Traces the int at the controls object's +240 as the row and always answers 5.
  trace("host save setup row " + std::to_string(get<std::int32_t>(pointer(kControlsObject), 200 + 40)));
  return 5;
}
std::int32_t THISCALL loadDefaultSetup(void*, std::int32_t car, std::int32_t key, std::int32_t zero) {
  trace("host load default setup car " + std::to_string(car) + " stage " + std::to_string(key) + " " +
        std::to_string(zero));
  return state().loadResult;
}
// The selected stage's entry: its key in the first word.
void* THISCALL selectedStageEntry(void*) {
  // Built once; every call returns the same entry holding key 31.
  static unsigned char* entry = [] {
    unsigned char* e = hostObject("selectedstage", 4);
    put(e, 0, kStageKey);
    return e;
  }();
  return entry;
}
std::int32_t THISCALL surfaceOf(void*, std::int32_t key) {
  trace("host surface of " + std::to_string(key));
  return state().surface;
}
std::uint32_t THISCALL isSlotEmpty(void*, std::int32_t car, std::int32_t slot) {
  trace("host slot empty car " + std::to_string(car) + " slot " + std::to_string(slot));
  // The result is in AL only; a slot list of the dialog's scenario tells per slot.
  const int listed = slotListEmptiness(slot);
  // Only the low byte carries the answer, so the upper bytes are filled with a non-zero pattern; a
  // listed slot decides the byte, otherwise state().empty does (listed -1, empty 1 gives
  // 0xABCDEF01).
  return 0xABCDEF00u | (listed >= 0 ? static_cast<std::uint8_t>(listed) : state().empty);
}
std::int32_t THISCALL selectSlot(void*, std::int32_t slot, std::int32_t car) {
  trace("host select slot " + std::to_string(slot) + " car " + std::to_string(car));
  return state().loadResult;
}
std::int32_t THISCALL openById(void*, std::int32_t page, std::int32_t flag) {
  trace("host open page " + std::to_string(page) + " " + std::to_string(flag));
  return 1;
}
void THISCALL managerOtherSlot(void*) { trace("host menu manager unexpected slot"); }

std::string key(const unsigned char* object, std::uint32_t offset) {
  const unsigned char* k = pointer(get(object, offset));
  // A null word prints "(none)"; otherwise the word is read as a NUL-terminated string.
  return k == nullptr ? "(none)" : reinterpret_cast<const char*>(k);
}

void openSlotMenu(bool save) {
  // Runs the host call site with 109 for save or 108 for load; "returned" in the trace means the
  // call answered the menu's own page.
  const std::uint32_t menu = runCallSite(save ? kSaveSlotMenuSite : kLoadSlotMenuSite, {save ? 109u : 108u});
  const SlotMenu& m = slotMenu(save ? 109 : 108);
  // Traces the dialog's kind (+8), heading key (+12) and first key (+36).
  trace(std::string("host slot menu ") + (menu == wordOf(m.page) ? "returned" : "lost") + " kind " +
        std::to_string(get<std::int32_t>(m.dialog, 8)) + " heading " + key(m.dialog, 12) + " first " +
        key(m.dialog, 36));
  // Only the first three actions are traced, matching the count set in makeSlotMenu.
  for (int i = 0; i < 3; ++i) {
    trace("host slot action " + std::to_string(m.actions[kActionIds + i]) + " value " +
          std::to_string(m.actions[kActionValues + i]) + " object " +
          (get(m.actions, kActionObjects + 4 * i) == wordOf(m.item) ? "item" : "other") + " function " +
          (get(m.actions, kActionFunctions + 4 * i) != 0 ? "set" : "none") + " high " +
          std::to_string((m.actions[kActionMask] >> i) & 1));
  }
}

void confirm(bool save, std::int32_t row, std::int32_t status) {
  const SlotMenu& m = slotMenu(save ? 109 : 108);
  put(m.dialog, 24, row);
  put(m.dialog, 32, status);
  // The car 5 goes into the controls object at +16 before the bound function runs.
  put(pointer(kControlsObject), 16, kCar);
  // Index 1 because the action ids are laid out as 7, 4, 11.
  const std::uint32_t function = get(m.actions, kActionFunctions + 4 * 1);  // the action of item 4
  if (function == 0) {
    trace("host slot confirm none");
    return;
  }
  // The bound function is called as cdecl with that action's object as its only argument.
  const auto result = reinterpret_cast<std::int32_t(__cdecl*)(void*)>(static_cast<std::uintptr_t>(function))(
      pointer(get(m.actions, kActionObjects + 4 * 1)));
  trace("host slot confirm " + std::to_string(result));
}

}  // namespace

void appendSlotDialogRows(std::vector<AddressEntry>& rows) {
  appendFunctions(rows, {
      {kOpenMenu, "openMenu", addressOf(&openMenu)},
      {kSaveSetup, "saveSetup", addressOf(&saveSetup)},
      {kLoadDefaultSetup, "loadDefaultSetup", addressOf(&loadDefaultSetup)},
      {kSelectedStageEntry, "selectedStageEntry", addressOf(&selectedStageEntry)},
      {kSurfaceOf, "surfaceOf", addressOf(&surfaceOf)},
      {kIsSlotEmpty, "isSlotEmpty", addressOf(&isSlotEmpty)},
      {kSelectSlot, "selectSlot", addressOf(&selectSlot)},
                         });
  // Both call sites target kOpenMenu and differ only in the id they pass.
  rows.push_back({EntryKind::callSite, kSaveSlotMenuSite, "saveSlotMenuSite", kOpenMenu});
  rows.push_back({EntryKind::callSite, kLoadSlotMenuSite, "loadSlotMenuSite", kOpenMenu});
  // The setup store and the setup-file catalogue (which also serves as the slot store), reached
  // only through host calls: no word of theirs is laid out.
  unsigned char* store = hostObject("setupstore", 64);
  unsigned char* catalogue = hostObject("setupcatalogue", 64);
  rows.push_back({EntryKind::global, kSetupStoreGlobal, "setupStore", wordOf(store)});
  // The stage table global is the rally model's (one object behind each host global).
  rows.push_back({EntryKind::global, kStageManagerGlobal, "stageManager", wordOf(stageManager())});
  rows.push_back({EntryKind::global, kSetupFilesGlobal, "setupFiles", wordOf(catalogue)});
  // One catalogue object sits behind both the setup-file and slot-store globals.
  rows.push_back({EntryKind::global, kSlotStoreGlobal, "slotStore", wordOf(catalogue)});
  // The menu manager's table: slot 1 opens a page by number.
  static std::uint32_t* const managerTable =
      functionTable(8, addressOf(&managerOtherSlot), {{1, addressOf(&openById)}, {4, menuEnterPageHandler()}});
  // Eight slots: slot 1 opens a page by number, slot 4 takes the menu model's enter-page handler,
  // and any other slot traces an unexpected call.
  put(hostObjects().menuManager, 0, wordOf(managerTable));
}

bool runSlotDialogStep(const std::string& step, std::istream& in) {
  if (step == "slotmenu") {
    std::string which;
    in >> which;
    openSlotMenu(which == "save");
  } else if (step == "slotsurface") {
    in >> state().surface;
  } else if (step == "slotloads") {
    std::string how;
    in >> how;
    state().loadResult = how == "fail" ? 0 : 1;
  } else if (step == "slotconfirm") {
    std::string which;
    std::int32_t row = 0, status = 0, surface = 0, empty = 0;
    in >> which >> row >> status >> surface >> empty;
    // "slotconfirm" overwrites the surface and emptiness answers before confirming, so these
    // arguments replace any earlier "slotsurface".
    state().surface = surface;
    state().empty = static_cast<std::uint8_t>(empty);
    confirm(which == "save", row, status);
  } else {
    // An unknown step returns false and reads nothing from the stream.
    return false;
  }
  return true;
}

}  // namespace hostsim
