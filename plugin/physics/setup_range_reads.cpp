/*
 * Keeps the places learnt from the range key table in one function-local static and reads typed
 * range words through them. learnSetupRangePlaces replaces that static as a whole; before it runs
 * every offset is kNone, so each read gives 0.
 */
#include "plugin/physics/setup_range_reads.h"

#include "plugin/physics/car_setup.h"
#include "plugin/physics/setup_parameter_check.h"

namespace kvl::physics {
namespace {

// Learnt once at start-up, before the host reads a car and before any worker runs; read after.
SetupRangePlaces& places() {
  static SetupRangePlaces p;
  return p;
}

template <typename T>
T readAt(const void* ranges, RangeValue value) noexcept {
  const std::int32_t at = places().offset(value);
  // A null ranges object or a value without a place gives T{}, which is 0 for float and uint32_t.
  return ranges == nullptr || at == SetupRangePlaces::kNone ? T{} : host::fieldAt<T>(ranges, static_cast<std::size_t>(at));
}

}  // namespace

void learnSetupRangePlaces(const host::HostKeyEntry* rows, std::size_t count) {
  std::vector<RangeKeyRow> table;
  for (std::size_t i = 0; i < count; ++i) {
    // Each row's name is held as an address word; rows whose name is null are skipped.
    const auto* name = reinterpret_cast<const char*>(static_cast<std::uintptr_t>(rows[i].name));
    if (name != nullptr) table.push_back({name, rows[i].field});
  }
  places() = placeSetupRangeValues(table, CarSetupRanges::kSize);
  if (!places().problem.empty()) appendSetupErrorLine(places().problem);
}

float setupRangeFloat(const void* ranges, RangeValue value) noexcept { return readAt<float>(ranges, value); }
std::uint32_t setupRangeWord(const void* ranges, RangeValue value) noexcept {
  return readAt<std::uint32_t>(ranges, value);
}

}  // namespace kvl::physics
