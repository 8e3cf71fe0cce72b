/*
 * Drives the host's service area. It wraps the host's routines, adjusts the repair list after the
 * host builds it, and replaces the host's wheel and wheel-part entries with entries whose
 * condition and repair slots run plugin code. The entry tables are cloned once from host tables,
 * with chosen slots exchanged. buildEntry constructs each entry under the generic table and gives
 * it its own kind's table only if the host constructor completes. refreshWheelParts must run after
 * the host's own refresh so its entries replace the host's. finish keeps the car's wheel records
 * across the host's part-table teardown and then releases the table.
 */
#include "plugin/host/model/host_service.h"

#include <cstring>

#include "plugin/foundation/maths/float_octet.h"
#include "plugin/host/binding/call_through.h"
#include "plugin/host/binding/guarded_call.h"
#include "plugin/host/binding/host_allocators.h"
#include "plugin/host/binding/vtable_clone.h"
#include "plugin/host/model/host_car.h"
#include "plugin/host/model/host_car_state.h"
#include "plugin/host/model/host_game_modes.h"
#include "plugin/host/model/host_rally_tables.h"
#include "plugin/host/model/service_repair_maths.h"

namespace kvl::host {
namespace {

// Part ids built with the wheel constructor and wheel table; the position in the array is the
// wheel number passed to the constructor.
constexpr std::int32_t kWheelPartIds[] = {106, 126, 146, 166};
// The same for the wheel-part constructor and wheel-part table, in the same wheel order.
constexpr std::int32_t kWheelPartPartIds[] = {105, 125, 145, 165};

// Turns a host word at the offset into a pointer; a zero word gives null.
void* pointerAt(const void* object, std::size_t offset) noexcept {
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(fieldAt<HostWord>(object, offset)));
}
// Packs a pointer into a host word for storing table and entry addresses in host memory.
HostWord wordOf(const void* p) noexcept { return static_cast<HostWord>(reinterpret_cast<std::uintptr_t>(p)); }

// The stage-table index of the running event: the game modes' pending word.
std::int32_t pendingStageIndex() {
  // With no game modes object the stage index is 0.
  const void* modes = HostGameModes::instance();
  return modes == nullptr ? 0 : HostGameModes::pendingFlag(modes);
}

// Clones of the host's entry tables, made once.
struct EntryClones {
  // The array sizes match the copy lengths in clones(): two entries for each entry kind and one
  // for the released table.
  void* generic[2];
  void* wheel[2];
  void* wheelPart[2];
  void* released[1];
};

// Does nothing. It fills slot 0 of the released table, so a call through that slot of a released
// part table has no effect.
void QZR_THISCALL releasedSlot(void*, std::uint32_t) noexcept {}

EntryClones& clones() {
  // Built once on first use. The wheel table gets condition at slot 0 and repair at slot 4, the
  // wheel-part table gets only condition at slot 0, and the released table gets the empty
  // function.
  static EntryClones c = [] {
    EntryClones made{};
    VtableClone clone;
    clone.setTarget(made.generic);
    clone.copyFrom(HostAddress(0x739C1C).resolve(), 8);
    clone.setTarget(made.wheel);
    clone.copyFrom(HostAddress(0x739D88).resolve(), 8);
    clone.exchangeSlot(0, reinterpret_cast<void*>(&WheelEntry::condition));
    clone.exchangeSlot(4, reinterpret_cast<void*>(&WheelEntry::repair));
    clone.setTarget(made.wheelPart);
    clone.copyFrom(HostAddress(0x739CC0).resolve(), 8);
    clone.exchangeSlot(0, reinterpret_cast<void*>(&WheelPartEntry::condition));
    clone.setTarget(made.released);
    clone.copyFrom(HostAddress(0x73947C).resolve(), 4);
    clone.exchangeSlot(0, reinterpret_cast<void*>(&releasedSlot));
    return made;
  }();
  return c;
}

using EntryConstructor = void(QZR_THISCALL*)(void*, std::int32_t, std::int32_t);

// A 16-byte entry from the host runtime's allocator, built by the host constructor of its kind;
// null when the allocation fails.
void* buildEntry(EntryConstructor construct, void* const* kindTable, std::int32_t partId, std::int32_t wheel) {
  // Allocated from the host runtime; putEntry and finish free such blocks with hostRuntimeRelease.
  void* entry = hostRuntimeAlloc(16);
  if (entry == nullptr) return nullptr;
  // The generic table is set before construction, so the entry already carries a table while the
  // host constructor runs.
  fieldAt<HostWord>(entry, 0) = wordOf(clones().generic);
  // runGuarded gives false when the constructor raises a memory fault or a host exception. The
  // entry is still returned, with the generic table.
  const bool built = runGuarded([&] { construct(entry, partId, wheel); }, GuardCatch::memoryFaultsAndHostExceptions);
  // Rewritten after construction, so the final table is the one chosen here whatever the
  // constructor stored in that word.
  fieldAt<HostWord>(entry, 0) = wordOf(built ? kindTable : clones().generic);
  return entry;
}

// The slot is the one of the part id the entry was built for: a host constructor that failed
// leaves the entry's own +4 word unset.
void putEntry(void* partTable, std::int32_t partId, void* entry) {
  // A failed allocation leaves the slot and any old entry as they were.
  if (entry == nullptr) return;
  // The slot is the word at 8 + 4 * partId; for example, part 126 is at 8 + 504 = +512.
  auto& slot = fieldAt<HostWord>(partTable, 8 + 4 * static_cast<std::size_t>(partId));
  if (slot != 0) {
    void* old = reinterpret_cast<void*>(static_cast<std::uintptr_t>(slot));
    // The old entry gets the generic table before it is released.
    fieldAt<HostWord>(old, 0) = wordOf(clones().generic);
    hostRuntimeRelease(old);
  }
  slot = wordOf(entry);
}

// The serviced car is the part table's word at +4.
HostCarState* servicedCar(void* partTable) noexcept { return static_cast<HostCarState*>(pointerAt(partTable, 4)); }

}  // namespace

// Read from host global 0x7D2AF4 on each call.
void* hostService() { return hostGlobal<0x7D2AF4, void*>(); }

float HostService::workTime(void* service) { return hostFunction<0x5B11C0, float(QZR_THISCALL*)(void*)>()(service); }
std::int32_t HostService::elapsedCount(void* service) {
  return hostFunction<0x5B0590, std::int32_t(QZR_THISCALL*)(void*)>()(service);
}
std::int32_t HostService::hostActionB(void* service) {
  return hostFunction<0x5AFE00, std::int32_t(QZR_THISCALL*)(void*)>()(service);
}
std::int32_t HostService::isWorking(void* service) {
  return hostFunction<0x5B1360, std::int32_t(QZR_THISCALL*)(void*)>()(service);
}

void* HostService::findEntry(void* service, std::int32_t partId) noexcept {
  // The entry count is at +0 and the array pointer at +4.
  const auto count = fieldAt<std::int32_t>(service, 0);
  auto* entries = static_cast<std::uint8_t*>(pointerAt(service, 4));
  // A linear scan: a null array or a count of zero or less finds nothing, and the first matching
  // id wins when ids repeat.
  for (std::int32_t i = 0; entries != nullptr && i < count; ++i) {
    void* entry = entries + kRepairEntrySize * static_cast<std::size_t>(i);
    if (fieldAt<std::int32_t>(entry, 4) == partId) return entry;
  }
  return nullptr;
}

void HostService::buildRepairList(void* service, const char* repairFile) {
  // The host builds the list first; everything below edits what it built.
  hostFunction<0x5B16F0, void(QZR_THISCALL*)(void*, const char*)>()(service, repairFile);

  const auto count = fieldAt<std::int32_t>(service, 0);
  auto* entries = static_cast<std::uint8_t*>(pointerAt(service, 4));
  for (std::int32_t i = 0; entries != nullptr && i < count; ++i) {
    auto& id = fieldAt<std::int32_t>(entries + kRepairEntrySize * static_cast<std::size_t>(i), 4);
    // Ids 115 and 116 become 125 and 126. Each id is tested once, so the mapping does not chain.
    if (id == 115) id = 125;
    if (id == 116) id = 126;
  }

  // The crew comes from the stage table record of the pending stage. With no record, both values
  // are 0.
  void* record = HostStageTable::record(hostStageTable(), pendingStageIndex());
  // The crew as `HostRallyRecord` writes it: the skill first (+144), the mechanics second (+148).
  const std::int32_t skill = record == nullptr ? 0 : fieldAt<std::int32_t>(record, 144);
  const std::int32_t mechanics = record == nullptr ? 0 : fieldAt<std::int32_t>(record, 148);
  // repairTimesFor gives the long and short times written below, with mechanics passed first and
  // skill second.
  const RepairTimes times = repairTimesFor(mechanics, skill);
  for (std::int32_t partId : {106, 126, 146, 166, 105, 125, 145, 165}) {
    void* entry = findEntry(service, partId);
    // Missing entries are skipped. An entry whose float at +60 is already positive keeps its
    // times.
    if (entry == nullptr || fieldAt<float>(entry, 60) > 0.0f) continue;
    // The long time goes to +60 and +68, and the short time to +56 and +64.
    fieldAt<float>(entry, 60) = times.longTime;
    fieldAt<float>(entry, 68) = times.longTime;
    fieldAt<float>(entry, 56) = times.shortTime;
    fieldAt<float>(entry, 64) = times.shortTime;
  }
}

void HostService::refreshWheelParts(void* service) {
  // The host refresh runs first; the wheel entries it leaves are then replaced by ours.
  hostFunction<0x5AFE40, void(QZR_THISCALL*)(void*)>()(service);
  void* partTable = pointerAt(service, 20);
  // Without a part table at the service's +20, nothing is replaced.
  if (partTable == nullptr) return;
  const auto wheelConstructor = hostFunction<0x501960, EntryConstructor>();
  const auto wheelPartConstructor = hostFunction<0x501010, EntryConstructor>();
  for (std::int32_t w = 0; w < 4; ++w) {
    // Wheel w gets part kWheelPartIds[w]; for example, w 2 builds part 146 for wheel 2.
    putEntry(partTable, kWheelPartIds[w], buildEntry(wheelConstructor, clones().wheel, kWheelPartIds[w], w));
  }
  for (std::int32_t w = 0; w < 4; ++w) {
    putEntry(partTable, kWheelPartPartIds[w], buildEntry(wheelPartConstructor, clones().wheelPart, kWheelPartPartIds[w], w));
  }
}

std::int32_t HostService::finish(void* service) {
  void* parts = partList(service);
  // Each non-null part in the list goes through host 0x5B03A0 before the part table is torn down.
  const std::int32_t count = HostPartList::count(parts);
  for (std::int32_t i = 0; i < count; ++i) {
    if (void* part = HostPartList::at(parts, i)) hostFunction<0x5B03A0, void(QZR_THISCALL*)(void*)>()(part);
  }

  if (void* partTable = pointerAt(service, 20)) {
    // The four wheel records are copied out before host 0x4F2BB0 and back after it, so that call
    // leaves the car's wheel records unchanged. This applies only when the part table links a car.
    std::uint8_t wheels[4 * HostCarState::kWheelRecordSize];
    HostCarState* car = servicedCar(partTable);
    if (car != nullptr) std::memcpy(wheels, HostCarState::wheelRecord(car, 0), sizeof wheels);
    hostFunction<0x4F2BB0, void(QZR_THISCALL*)(void*)>()(partTable);
    if (car != nullptr) std::memcpy(HostCarState::wheelRecord(car, 0), wheels, sizeof wheels);

    // Slot 0 of the part table is called first. Its table is then replaced with the released
    // clone, whose slot 0 does nothing, before the memory is freed.
    callHostSlot(partTable, 0);
    fieldAt<HostWord>(partTable, 0) = wordOf(clones().released);
    hostRuntimeRelease(partTable);
    // Cleared so a second finish skips this block.
    fieldAt<HostWord>(service, 20) = 0;
  }
  // The result is host 0x5B1140's.
  return hostFunction<0x5B1140, std::int32_t(QZR_THISCALL*)(void*)>()(service);
}

std::int32_t HostPartList::count(void* list) {
  return hostFunction<0x5AFDE0, std::int32_t(QZR_THISCALL*)(void*)>()(list);
}
void* HostPartList::at(void* list, std::int32_t index) {
  return hostFunction<0x5AFDB0, void*(QZR_THISCALL*)(void*, std::int32_t)>()(list, index);
}

void* hostServiceClock() { return hostGlobal<0x7D2AF8, void*>(); }

void HostServiceClock::setTime(void* clock, float seconds) {
  hostFunction<0x5B0050, void(QZR_THISCALL*)(void*, float)>()(clock, seconds);
}
std::int32_t HostServiceClock::advance(void* clock, float elapsedSeconds) {
  return hostFunction<0x5B1640, std::int32_t(QZR_THISCALL*)(void*, float)>()(clock, elapsedSeconds);
}

std::int32_t QZR_THISCALL WheelEntry::condition(void* entry, void* carState) noexcept {
  // The wheel index is the entry's word at +12 masked to 0..3, so 5, for example, picks wheel 1.
  const auto w = fieldAt<std::int32_t>(entry, 12) & 3;
  float values[8];
  // The eight floats of that wheel record are copied out and graded by wheelCondition.
  std::memcpy(values, HostCarState::wheelRecord(static_cast<HostCarState*>(carState), w), sizeof values);
  return wheelCondition(values);
}

void QZR_THISCALL WheelEntry::repair(void* entry, void* carState) noexcept {
  const auto w = fieldAt<std::int32_t>(entry, 12) & 3;
  // Repair fills the wheel record's floats with 0 through FloatOctet::fill.
  FloatOctet::fill(reinterpret_cast<float*>(HostCarState::wheelRecord(static_cast<HostCarState*>(carState), w)), 0.0f);
}

std::int32_t QZR_THISCALL WheelPartEntry::condition(void* entry, void* carState) noexcept {
  const auto w = fieldAt<std::int32_t>(entry, 12) & 3;
  // The wheel part is graded by wheelConditionOfMean from averageOfEightAt20 of its wheel-part
  // record.
  return wheelConditionOfMean(
      averageOfEightAt20(HostCarState::wheelPartRecord(static_cast<HostCarState*>(carState), w)));
}

}  // namespace kvl::host
