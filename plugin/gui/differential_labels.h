#pragma once
// The labels of the differentials page's centre, front and rear torque rows: a differential whose
// kind in the car's Features word is 4 or 5 has a preload torque.
#include <array>
#include <cstdint>

namespace kvl::gui {

// The text keys of the three torque rows. With Features 0 or below every kind counts as 1.
std::array<const char*, 3> differentialTorqueKeys(std::int32_t features) noexcept;

}  // namespace kvl::gui
