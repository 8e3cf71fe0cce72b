#pragma once
// Where the setup ranges hold each wheel's tyre pressure range, and how a ranges object shows that
// its tyre range blocks are where that range is read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kvl::physics {

// The setup ranges hold four 60-byte blocks at +6676, +6736, +6796 and +6856, each a 12-byte
// header (its class's table word first) and three float parameters: one minimum, maximum and step.
// The tyre ranges' read slot (0x72E8BC) clears the values of a block of just that shape (the
// parameters at +12, +28 and +44), and no other block of the ranges object has it (the chassis,
// drivetrain, differential, spring and geometry blocks hold more parameters; the three of the
// block at +5032 are integers). So these are the four wheels' tyre range blocks, in the order of
// every per-wheel run (front left, front right, rear left, rear right): wheel w's at +6676 + 60 w.
// Its one range is the pressure range, a parameter's value being its fourth word: the minimum's
// at +6676 + 60 w + 12 + 12 = +6700 + 60 w, the maximum's at +6676 + 60 w + 28 + 12 = +6716 + 60 w.
struct TyreRangeBlocks {
  static constexpr std::size_t kFirst = 6676, kSize = 60;
  static constexpr std::size_t kMinimum = 24, kMaximum = 40;  // value words within a block
  static constexpr std::size_t block(std::size_t w) { return kFirst + kSize * w; }
  static constexpr std::size_t minimum(std::size_t w) { return block(w) + kMinimum; }
  static constexpr std::size_t maximum(std::size_t w) { return block(w) + kMaximum; }

  // The chassis ranges' block, whose read slot is 0x72E72C.
  static constexpr std::size_t kChassis = 16;
  // The host reads every range block through one virtual routine, so its read slot is the same
  // entry of each class's table: a block's table word lies as far below its class's read slot as
  // any other block's lies below its own. A tyre range block's table word therefore lies
  // 0x72E8BC - 0x72E72C above the chassis block's, wherever the host is loaded.
  static constexpr std::uint32_t kTyreTableAboveChassis = 0x72E8BCu - 0x72E72Cu;
};

// "" when each of the four tyre range blocks' table words lies kTyreTableAboveChassis above the
// chassis block's; else why not, for the setup error log.
std::string tyreRangeTablesProblem(std::uint32_t chassisTable, const std::array<std::uint32_t, 4>& tyreTables);

}  // namespace kvl::physics
