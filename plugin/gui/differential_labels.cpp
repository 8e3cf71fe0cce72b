#include "plugin/gui/differential_labels.h"

#include "plugin/physics/models/drivetrain_model.h"

namespace kvl::gui {

std::array<const char*, 3> differentialTorqueKeys(std::int32_t features) noexcept {
  static constexpr const char* kPreload[3] = {"CenterDiffPreloadTorque", "FrontDiffPreloadTorque", "RearDiffPreloadTorque"};
  static constexpr const char* kTorque[3] = {"CS_CDIF_TOR", "CS_FDIF_TOR", "CS_RDIF_TOR"};
  const physics::Features kinds{static_cast<std::uint32_t>(features)};
  std::array<const char*, 3> keys{};
  for (int i = 0; i < 3; ++i) {
    // Index 0, 1, 2 is centre, front, rear. For example, a front kind of 4 selects
    // FrontDiffPreloadTorque, while centre and rear kinds of 1 keep CS_CDIF_TOR and CS_RDIF_TOR.
    const int kind = features > 0 ? kinds.differentialKind(i) : 1;
    keys[static_cast<std::size_t>(i)] = kind == 4 || kind == 5 ? kPreload[i] : kTorque[i];
  }
  return keys;
}

}  // namespace kvl::gui
