/*
 * Gives the host's setup-slot dialog a cloned virtual table whose slots 1, 2 and 3 are onInput,
 * syncSelection and draw. construct runs the host constructor and then installs that table. Each
 * routine re-reads the current car's saved setups from the host through carSlots. With kind 2, two
 * fixed rows (default and current) come before the slots, so a row is mapped to a slot through
 * slotOfRow, or by subtracting 2 in syncSelection. draw shows kSlotLines lines of the window that
 * slotWindow derives from the selected row, and onInput moves the selection with
 * stepSlotSelection.
 */
#include "plugin/gui/setup_slot_page.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "plugin/foundation/texts/text_encoding.h"
#include "plugin/gui/setup_slot_rules.h"
#include "plugin/host/binding/call_through.h"
#include "plugin/host/binding/host_class_clone.h"
#include "plugin/host/binding/module_address.h"
#include "plugin/host/binding/vtable_clone.h"
#include "plugin/host/model/host_lists.h"
#include "plugin/host/model/host_menu_renderer.h"
#include "plugin/host/model/host_object_accessors.h"
#include "plugin/host/model/host_rally_tables.h"
#include "plugin/host/model/host_setup_files.h"
#include "plugin/host/model/host_stage_load.h"
#include "plugin/host/model/host_subclass.h"
#include "plugin/host/model/host_widget.h"
#include "plugin/host/model/setup_slot_dialogs.h"
#include "plugin/rally/save_slot.h"

namespace kvl::gui {
namespace {

using host::HostMenuRenderer;
using Dialog = host::HostSetupSlotDialog;
constexpr std::size_t kTableSlots = 14;
// Substituted lines are capped at kLineSize - 1 characters.
constexpr std::size_t kLineSize = 1022;
constexpr float kNameWidth = 395.0f;
constexpr std::int32_t kEventUp = 0x4000001C, kEventDown = 0x4000001D;
constexpr std::int32_t kEventLeft = 0x4000001E, kEventRight = 0x4000001F;

std::wstring wide(const std::string& text) {
  std::wstring out;
  // A failed conversion gives an empty string rather than a partial one.
  if (!toWide(text, out, CP_ACP)) out.clear();
  return out;
}

std::wstring hostText(const char* key) {
  host::HostText record(key);
  const wchar_t* text = host::HostText::widen(&record);
  return text != nullptr ? std::wstring(text) : std::wstring();
}

// The current car's saved setups.
struct CarSlots {
  void* catalogue = nullptr;
  void* list = nullptr;
  std::int32_t car = 0;
  std::int32_t count = 0;
};

CarSlots carSlots() {
  CarSlots s;
  // The car number is taken as the size of the host controls' slot list.
  s.car = host::HostSlotList::size(host::hostControls());
  s.catalogue = host::HostSetupFiles::instance();
  if (s.catalogue != nullptr) s.list = host::HostSetupFiles::listForCar(s.catalogue, s.car);
  // A negative count from the host is treated as 0.
  if (s.list != nullptr) s.count = std::max(0, host::HostList::count(s.list));
  return s;
}

// Kind 2 adds the two fixed rows; for example, 5 saved setups give 7 rows.
std::int32_t rowCount(std::int32_t kind, const CarSlots& s) { return kind == 2 ? s.count + 2 : s.count; }

// The selected stage's surface word ("GRAVEL", "TARMAC", "SNOW"); empty for another surface.
std::wstring surfaceWord() {
  void* table = host::hostStageTable();
  void* entry = table == nullptr ? nullptr : host::HostStageTable::selectedEntry(table);
  void* stages = host::HostStageManager::instance();
  if (entry == nullptr || stages == nullptr) return std::wstring();
  const std::int32_t surface = host::HostStageManager::surfaceOf(stages, host::HostStageEntry::key(entry));
  static const char* const words[3] = {"GRAVEL", "TARMAC", "SNOW"};
  // A surface outside 0 to 2 gives an empty word.
  return surface >= 0 && surface < 3 ? hostText(words[surface]) : std::wstring();
}

// The three texts of one line.
struct Line {
  std::wstring number, name, second;
};

Line slotLine(std::int32_t kind, std::int32_t slot, const CarSlots& s, void* renderer, const std::wstring& empty) {
  Line line;
  line.number = slotNumberText(slot);
  void* entry = host::HostList::entry(s.list, slot);
  // A missing entry leaves only the number in the line.
  if (entry == nullptr) return line;
  const char* stored = host::hostListData(entry);
  // At most 128 bytes of the stored data are read, and SaveSlot extracts the setup name from them.
  const std::string name = rally::SaveSlot(std::string(stored, strnlen(stored, 128))).setupName();
  // Kind 0 shows each slot's name and second text even when the name is empty; the other kinds
  // show the empty-slot text for a nameless slot.
  if (kind == 0 || !name.empty()) {
    line.name = wide(host::fitTextToWidth(renderer, name, kNameWidth));
    const char* second = host::hostItemName(entry);
    // The second text is bounded by kEntrySize - 392 bytes.
    line.second = wide(std::string(second, strnlen(second, host::HostList::kEntrySize - 392)));
  } else {
    line.name = empty;
  }
  return line;
}

void drawButtons(void* dialog, void* renderer, float x, float y) {
  if (void* widget = Dialog::listWidget(dialog)) host::HostWidget::render(widget, renderer, 0.0f, 0.0f);
  HostMenuRenderer::setEnabled(renderer, 1);
  HostMenuRenderer::setColour(renderer, 3);
  host::HostText* labels[3] = {&Dialog::firstLabel(dialog), &Dialog::secondLabel(dialog), &Dialog::thirdLabel(dialog)};
  for (int k = 0; k < 3; ++k) {
    HostMenuRenderer::setFlags(renderer, 67);
    const wchar_t* text = host::HostText::widen(labels[k]);
    // The three labels start 47.5 in and are spaced 95 apart (47.5, 142.5 and 237.5), with flags
    // 67 set only around each print.
    HostMenuRenderer::printText(renderer, x + 47.5f + 95.0f * static_cast<float>(k), y + 232.5f,
                                text != nullptr ? text : L"");
    HostMenuRenderer::clearFlags(renderer, 67);
  }
}

}  // namespace

const void* SetupSlotPage::table() {
  // The table is built once, on the first call, by the lambda that initialises `built`. It copies
  // kTableSlots host entries and then exchanges slots 1 to 3.
  static void* entries[kTableSlots];
  static const bool built = [] {
    host::VtableClone clone;
    clone.setTarget(entries);
    clone.copyFrom(host::HostAddress(kHostTable).resolve(), sizeof entries);
    clone.exchangeSlot(1 * sizeof(void*), reinterpret_cast<void*>(&SetupSlotPage::onInput));
    clone.exchangeSlot(2 * sizeof(void*), reinterpret_cast<void*>(&SetupSlotPage::syncSelection));
    clone.exchangeSlot(3 * sizeof(void*), reinterpret_cast<void*>(&SetupSlotPage::draw));
    return true;
  }();
  (void)built;
  return entries;
}

void* QZR_THISCALL SetupSlotPage::construct(void* dialog, std::int32_t value) noexcept {
  try {
    // An exception must not cross into host code, so it is swallowed; the dialog pointer is
    // returned either way.
    Dialog::constructHost(dialog, value);
    host::setTable(dialog, table());
  } catch (...) {
  }
  return dialog;
}

void* QZR_THISCALL SetupSlotPage::constructOnFreshMemory(void* dialog, std::int32_t value) noexcept {
  // The base part is initialised first, then the dialog is constructed as above.
  return construct(host::HostSubclass::initialise(dialog), value);
}

void QZR_THISCALL SetupSlotPage::draw(void* dialog, void* renderer, float x, float y) noexcept {
  try {
    HostMenuRenderer::setFlags(renderer, 256);
    HostMenuRenderer::setFont(renderer, 4);
    HostMenuRenderer::setEnabled(renderer, 1);
    host::HostText& heading = Dialog::saveSlotLabel(dialog);
    // The heading is printed 21 units above y, and only when it has a key.
    if (heading.hasKey()) {
      const wchar_t* text = host::HostText::widen(&heading);
      HostMenuRenderer::printText(renderer, x, y - 21.0f, text != nullptr ? text : L"");
    }
    const std::int32_t kind = Dialog::kind(dialog);
    const CarSlots slots = carSlots();
    const std::int32_t rows = rowCount(kind, slots);
    const SlotWindow window = slotWindow(Dialog::selectedSlot(dialog));
    const std::wstring empty = hostText("EMPTYSLOT");
    std::wstring fixed[2];
    if (kind == 2) {
      // Host texts that a strings file may change: the surface goes in their one placeholder,
      // nothing else of them is read as a format.
      const std::wstring surface = surfaceWord();
      // Only kind 2 needs the default and current texts, with the surface word put into their
      // placeholder.
      fixed[0] = substituteOnce(hostText("CSDEFA"), surface, kLineSize - 1);
      fixed[1] = substituteOnce(hostText("CSCURR"), surface, kLineSize - 1);
    }
    HostMenuRenderer::setEnabled(renderer, 0);
    const float columns[3] = {HostMenuRenderer::scaleCoordinate(renderer, 30.0f),
                              HostMenuRenderer::scaleCoordinate(renderer, kNameWidth),
                              HostMenuRenderer::scaleCoordinate(renderer, 130.0f)};
    Line lines[kSlotLines];
    for (std::int32_t j = 0; j < kSlotLines; ++j) {
      const std::int32_t i = window.first + j;
      // Past the last row, kind 0 leaves the line blank and the other kinds show the empty-slot
      // text.
      if (i >= rows) {
        if (kind != 0) lines[j].name = empty;
      } else if (kind == 2 && i < 2) {
        lines[j].name = fixed[i];
      } else {
        lines[j] = slotLine(kind, slotOfRow(kind, i), slots, renderer, empty);
      }
    }
    // These pointers refer to strings in `lines`, which lives until after drawList returns.
    const wchar_t* texts[3 * kSlotLines];
    for (std::int32_t j = 0; j < kSlotLines; ++j) {
      texts[3 * j] = lines[j].number.c_str();
      texts[3 * j + 1] = lines[j].name.c_str();
      texts[3 * j + 2] = lines[j].second.c_str();
    }
    const std::int32_t selection[3] = {-1, -1, -1};
    HostMenuRenderer::drawList(renderer, x, 60.0f, 3, columns, 0, kSlotLines, window.highlighted, texts, selection, 0);
    // Only kind 0 draws the three buttons under the list.
    if (kind == 0) drawButtons(dialog, renderer, x, y);
    HostMenuRenderer::clearFlags(renderer, 256);
  } catch (...) {
  }
}

std::int32_t QZR_THISCALL SetupSlotPage::onInput(void* dialog, std::int32_t event, std::int32_t data) noexcept {
  try {
    const std::int32_t kind = Dialog::kind(dialog);
    // Up and down are handled here and are not passed to the host handler.
    if (event == kEventUp || event == kEventDown) {
      const CarSlots slots = carSlots();
      // Without the catalogue, every slot counts as empty.
      const auto slotEmpty = [&slots](std::int32_t slot) {
        return slots.catalogue == nullptr || host::HostSetupFiles::isSlotEmpty(slots.catalogue, slots.car, slot);
      };
      Dialog::setSelectedSlot(dialog, stepSlotSelection(Dialog::selectedSlot(dialog), event == kEventDown ? 1 : -1,
                                                        rowCount(kind, slots), kind, slotEmpty));
      return 0;
    }
    // Left and right are swallowed for every kind except 0, which passes them on to the host
    // handler.
    if ((event == kEventLeft || event == kEventRight) && kind != 0) return 0;
    return Dialog::callOriginalHandler(dialog, event, data);
  } catch (...) {
    return 0;
  }
}

void QZR_THISCALL SetupSlotPage::syncSelection(void* dialog, void* renderer) noexcept {
  try {
    if (void* widget = Dialog::listWidget(dialog)) host::HostWidget::attach(widget, renderer);
    const std::int32_t kind = Dialog::kind(dialog);
    const std::int32_t rows = rowCount(kind, carSlots());
    Dialog::setSlotCount(dialog, rows);
    // The selection is clamped into the row range; with 0 rows, min gives -1 and max lifts it to
    // 0.
    const std::int32_t row = std::max(0, std::min(Dialog::selectedSlot(dialog), rows - 1));
    Dialog::setSelectedSlot(dialog, row);
    // With kind 2, rows 0 and 1 map to slot 0 and later rows move down by two, so row 3 maps to
    // slot 1.
    const std::int32_t slot = kind == 2 ? std::max(0, row - 2) : row;
    host::HostListWidget::setSelection(host::HostSetupSlotList::listWidget(host::hostControls()), slot);
  } catch (...) {
  }
}

}  // namespace kvl::gui
