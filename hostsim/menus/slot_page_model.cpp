/*
 * Simulates the host's setup-slot dialog and the current car's slot list it shows. A slotlist step
 * fills one shared list object (entry array word +0, count +8) with 440-byte entries. A slotpage
 * step runs the host's call site, which reaches dialogConstruct through the rows this file adds;
 * it then sets the kind and selected row and calls the dialog's table slots 2 and 3 with the
 * game's menu renderer. A slotkey step feeds hex events to table slot 1. All state sits in one
 * function-local static, so slotkey drives the dialog from the latest slotpage and does nothing
 * before one.
 */
#include "hostsim/menus/slot_page_model.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "hostsim/core/call_trace.h"
#include "hostsim/core/fields.h"
#include "hostsim/core/function_table.h"
#include "hostsim/core/host_layout.h"
#include "hostsim/core/host_objects.h"
#include "hostsim/menus/renderer_model.h"
#include "hostsim/core/stray_words.h"

namespace hostsim {
namespace {

#define THISCALL __attribute__((thiscall))

constexpr std::uint32_t kDialogConstructor = 0x57DF40;
constexpr std::uint32_t kDialogTable = 0x74702C;
constexpr std::uint32_t kDialogSite = 0x559214;
constexpr std::uint32_t kListForCar = 0x49DFA0;
// With the offsets below, an entry's file name field spans bytes 264 to 391 (128 bytes) and its
// second text bytes 392 to 439 (48 bytes), the sizes of makeList's two buffers.
constexpr std::uint32_t kEntrySize = 440;
// A list entry's file name (+264) and second text (+392) fields.
constexpr std::uint32_t kEntryFileName = 264, kEntryItemName = 392;
// Goes into every generated file name and into the controls object's word +16 before the dialog
// synchronises.
constexpr std::int32_t kCar = 5;

// The current car's slot list (entry array +0, count +8), empty until a step fills it.
struct SlotPageState {
  unsigned char* list = nullptr;
  // Set by the first slotlist step; until then slotListEmptiness answers -1.
  bool made = false;
  std::set<std::int32_t> empty;
  // The dialog of the latest slotpage step; an earlier one is not released when it is replaced.
  unsigned char* dialog = nullptr;
  // A list query before any slotlist step gets a null entry array and count 0.
  SlotPageState() {
    list = hostObject("slotlist", 12);
    put(list, 0, 0u);
    put(list, 8, 0);
  }
};
SlotPageState& state() {
  static SlotPageState s;
  return s;
}

// Ignores the object and returns the same list whatever car is asked for; only the trace shows the
// car.
void* THISCALL listForCar(void*, std::int32_t car) {
  trace("host setup files of car " + std::to_string(car));
  return state().list;
}

// A negative count builds no entries, but the count word at +8 still gets the value as given.
void makeList(std::int32_t count, const std::set<std::int32_t>& empty) {
  const std::uint32_t n = count > 0 ? static_cast<std::uint32_t>(count) : 0;
  // Allocates at least one entry, so a count of 0 still gets an object.
  unsigned char* entries = hostObject("slotentries", kEntrySize * (n > 0 ? n : 1));
  for (std::uint32_t i = 0; i < n; ++i) {
    const auto slot = static_cast<std::int32_t>(i);
    char name[128], second[48];
    // Slots in the empty set get "unused.lsp"; slot 2 gets an over-long name for the name column;
    // slot 3, for example, gets "5slot3_Setup 3.lsp" and "Stage 03".
    if (empty.count(slot) != 0) {
      std::snprintf(name, sizeof name, "unused.lsp");
    } else if (i == 2) {
      std::snprintf(name, sizeof name, "%dslot%d_a setup name far too long for the name column.lsp", kCar, slot);
    } else {
      std::snprintf(name, sizeof name, "%dslot%d_Setup %d.lsp", kCar, slot, slot);
    }
    std::snprintf(second, sizeof second, "Stage %02d", slot);
    putText(entries + i * kEntrySize, kEntryFileName, kEntryItemName - kEntryFileName, name);
    putText(entries + i * kEntrySize, kEntryItemName, kEntrySize - kEntryItemName, second);
  }
  // Each slotlist step points the list at a fresh entry array and replaces the count and the empty
  // set.
  put(state().list, 0, wordOf(entries));
  put(state().list, 8, count);
  state().made = true;
  state().empty = empty;
}

// Only slots 2 and 3 of the widget's table do anything beyond tracing an unexpected call.
void THISCALL widgetAttach(void*, void*) { trace("host slot list attach"); }
void THISCALL widgetRender(void*, void*, float x, float y) {
  trace("host slot list render " + std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y)));
}
void THISCALL widgetOther(void*) { trace("host slot list unexpected slot"); }

// The dialog's list widget: its table word.
unsigned char* listWidget() {
  // Built once: an eight-slot table whose slots other than 2 and 3 go to widgetOther.
  static unsigned char* widget = [] {
    std::uint32_t* const widgetTable =
        functionTable(8, addressOf(&widgetOther), {{2, addressOf(&widgetAttach)}, {3, addressOf(&widgetRender)}});
    unsigned char* w = hostObject("slotlistwidget", 4);
    put(w, 0, wordOf(widgetTable));
    return w;
  }();
  return widget;
}

// Writes the key pointer, then a zero word and a zero 16-bit word, so records lie 12 bytes apart.
void putTextRecord(unsigned char* object, std::uint32_t offset, const char* key) {
  put(object, offset, wordOf(key));
  put(object, offset + 4, 0u);
  put<std::uint16_t>(object, offset + 8, 0);
}

// The value only reaches the trace; the labels come from the three keys.
void* THISCALL dialogConstruct(unsigned char* dialog, std::int32_t value) {
  static const char* const keys[3] = {"LOAD", "DELETE", "BACK"};
  layOutSlotDialog(dialog, keys);
  trace("host slot dialog construct " + std::to_string(value));
  return dialog;
}
// Releases the block only when bit 0 of flags is set, on the same heap showDialog allocated it
// from.
void* THISCALL dialogDestroy(unsigned char* dialog, std::uint32_t flags) {
  if (flags & 1) releaseHostObject(HostHeap::hostNew, dialog);
  return dialog;
}
// Answers 3 for every event and leaves the selected row unchanged.
std::int32_t THISCALL dialogInput(void*, std::int32_t event, std::int32_t data) {
  char text[64];
  std::snprintf(text, sizeof text, "host slot dialog input %08x %d", event, data);
  trace(text);
  return 3;
}
void THISCALL dialogOther(void*) { trace("host slot dialog host slot"); }

// Reads the table word at +0, then the slot's word. With the host's table there, slots 2 and 3
// reach dialogOther and only trace; a table put in its place receives these calls instead.
template <typename Fn>
Fn dialogSlot(const unsigned char* dialog, std::uint32_t slot) {
  return reinterpret_cast<Fn>(static_cast<std::uintptr_t>(get(pointer(get(dialog, 0)), 4 * slot)));
}

void showDialog(std::int32_t kind, std::int32_t row) {
  // The host's block for its dialog, which its constructor call builds.
  unsigned char* dialog = hostObject("slotdialog", kSlotDialogSize, HostHeap::hostNew);
  // Runs the host's call site with the dialog block as its object and 7 as its argument, so the
  // construction goes through whatever is mapped at that site.
  runCallSite(kDialogSite, {7}, wordOf(dialog));
  // Reports whether the table word is still the host's once construction is over.
  trace(std::string("host slot dialog table ") + (get(dialog, 0) == kDialogTable ? "host" : "replaced"));
  static const char heading[] = "S_PREDEF";
  put(dialog, 8, kind);
  put(dialog, 12, wordOf(heading));
  put(dialog, 24, row);
  put(pointer(kControlsObject), 16, kCar);
  void* renderer = pointer(get(hostObjects().game, kGameMenuRendererOffset));
  dialogSlot<void(THISCALL*)(void*, void*)>(dialog, 2)(dialog, renderer);
  // The list selection is word 512 of the controls object (its +472 plus 40).
  trace("host slot dialog rows " + std::to_string(get<std::int32_t>(dialog, 28)) + " selected " +
        std::to_string(get<std::int32_t>(dialog, 24)) + " list selection " +
        std::to_string(get<std::int32_t>(pointer(kControlsObject), 472 + 40)));
  dialogSlot<void(THISCALL*)(void*, void*, float, float)>(dialog, 3)(dialog, renderer, 40.0f, 100.0f);
  state().dialog = dialog;
}

}  // namespace

void layOutSlotDialog(unsigned char* dialog, const char* const labels[3]) {
  put(dialog, 0, kDialogTable);
  put(dialog, 8, 0);
  putTextRecord(dialog, 12, nullptr);
  put(dialog, 24, 0);
  put(dialog, 28, 0);
  put(dialog, 32, 0);
  for (std::uint32_t k = 0; k < 3; ++k) putTextRecord(dialog, 36 + 12 * k, labels[k]);
  put(dialog, 72, wordOf(listWidget()));
}

int slotListEmptiness(std::int32_t slot) {
  if (!state().made) return -1;
  return state().empty.count(slot) != 0 ? 1 : 0;
}

void appendSlotPageRows(std::vector<AddressEntry>& rows) {
  appendFunctions(rows, {
                            {kDialogConstructor, "slotDialogConstruct", addressOf(&dialogConstruct)},
                            {kListForCar, "listForCar", addressOf(&listForCar)},
                        });
  rows.push_back({EntryKind::callSite, kDialogSite, "slotDialogSite", kDialogConstructor});
  for (std::uint32_t slot = 0; slot < 14; ++slot) {
    const std::uint32_t entry = slot == 0   ? addressOf(&dialogDestroy)
                                : slot == 1 ? addressOf(&dialogInput)
                                            : addressOf(&dialogOther);
    rows.push_back({EntryKind::global, kDialogTable + 4 * slot, "slotDialogTable", entry});
  }
}

// slotlist reads the count, then empty slots until the stream fails: "slotlist 4 1 3" builds four
// entries with slots 1 and 3 empty.
bool runSlotPageStep(const std::string& step, std::istream& in) {
  if (step == "slotlist") {
    std::int32_t count = 0, e = 0;
    in >> count;
    std::set<std::int32_t> empty;
    while (in >> e) empty.insert(e);
    makeList(count, empty);
  } else if (step == "slotpage") {
    std::int32_t kind = 0, row = 0;
    in >> kind >> row;
    showDialog(kind, row);
  } else if (step == "slotkey") {
    unsigned char* dialog = state().dialog;
    if (dialog == nullptr) return true;
    std::string event;
    while (in >> event) {
      // Each event is read as hex: "1c" gives 28, and text that isn't hex gives 0.
      const auto code = static_cast<std::int32_t>(std::strtoul(event.c_str(), nullptr, 16));
      const std::int32_t result =
          dialogSlot<std::int32_t(THISCALL*)(void*, std::int32_t, std::int32_t)>(dialog, 1)(dialog, code, 0);
      trace("host slot dialog key " + event + " result " + std::to_string(result) + " selected " +
            std::to_string(get<std::int32_t>(dialog, 24)));
    }
  } else {
    return false;
  }
  return true;
}

}  // namespace hostsim
