/*
 * Checks tyre pressure only against a ranges object that confirmTyreRangeBlocks accepted in this
 * load pass. It records that object in confirmedRanges, and checkTyrePressure compares by address,
 * so any other object, even one with the same contents, is not checked.
 */
#include "plugin/physics/tyre_pressure_check.h"

#include <array>
#include <string>

#include "plugin/host/binding/abi.h"
#include "plugin/physics/setup_parameter_check.h"
#include "plugin/physics/tyre_range_blocks.h"

namespace kvl::physics {
namespace {

using host::fieldAt;

constexpr std::size_t kTyreStatePressure = 104;

// The ranges object the last pass confirmed (host thread only); null when it did not.
const void* confirmedRanges = nullptr;

}  // namespace

void confirmTyreRangeBlocks(const void* ranges) noexcept {
  // Cleared first so a null, rejected or throwing pass leaves no earlier confirmation standing.
  confirmedRanges = nullptr;
  if (ranges == nullptr) return;
  // Any exception from the reads or the message is swallowed, as the function is noexcept, and
  // leaves the object unconfirmed.
  try {
    using B = TyreRangeBlocks;
    std::array<std::uint32_t, 4> tables{};
    for (std::size_t w = 0; w < tables.size(); ++w) tables[w] = fieldAt<host::HostWord>(ranges, B::block(w));
    const std::string problem = tyreRangeTablesProblem(fieldAt<host::HostWord>(ranges, B::kChassis), tables);
    if (problem.empty()) {
      confirmedRanges = ranges;
    } else {
      appendSetupErrorLine(problem);
    }
  } catch (...) {
  }
}

void checkTyrePressure(void* tyreState, const void* ranges, std::int32_t w) {
  if (ranges == nullptr || ranges != confirmedRanges || w < 0 || w > 3) return;
  const auto wheel = static_cast<std::size_t>(w);
  using B = TyreRangeBlocks;
  checkSetupParameter(&fieldAt<float>(tyreState, kTyreStatePressure), fieldAt<float>(ranges, B::minimum(wheel)),
                      fieldAt<float>(ranges, B::maximum(wheel)), "Pressure", w);
}

}  // namespace kvl::physics
