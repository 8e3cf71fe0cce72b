#include <gtest/gtest.h>

#include <array>
#include <string>

#include "plugin/physics/tyre_range_blocks.h"

namespace kvl::physics {
namespace {

// The tyre range blocks are confirmed by their table words' distance from the chassis block's,
// wherever the host is loaded; a block of another class, or a chassis block of another class,
// names the blocks that fail and checks nothing.
TEST(TyreRangeBlocks, TableWordsConfirmTheBlocks) {
  struct Case {
    const char* what;
    std::uint32_t chassis;
    std::array<std::uint32_t, 4> tyres;
    const char* problem;
  };
  const Case cases[] = {
      {"as laid out", 0x72E724, {0x72E8B4, 0x72E8B4, 0x72E8B4, 0x72E8B4}, ""},
      {"loaded elsewhere", 0x10E724, {0x10E8B4, 0x10E8B4, 0x10E8B4, 0x10E8B4}, ""},
      {"first block of the chassis class", 0x72E724, {0x72E724, 0x72E8B4, 0x72E8B4, 0x72E8B4},
       "tyre range blocks without the tyre ranges' class table 72e8b4 (by the chassis ranges' 72e724): +6676 has "
       "72e724; no tyre pressure is checked"},
      {"last block one slot off", 0x72E724, {0x72E8B4, 0x72E8B4, 0x72E8B4, 0x72E8B8},
       "tyre range blocks without the tyre ranges' class table 72e8b4 (by the chassis ranges' 72e724): +6856 has "
       "72e8b8; no tyre pressure is checked"},
      {"chassis block of the spring class", 0x72E864, {0x72E8B4, 0x72E8B4, 0x72E8B4, 0x72E8B4},
       "tyre range blocks without the tyre ranges' class table 72e9f4 (by the chassis ranges' 72e864): +6676 has "
       "72e8b4, +6736 has 72e8b4, +6796 has 72e8b4, +6856 has 72e8b4; no tyre pressure is checked"},
  };
  for (const Case& c : cases) EXPECT_EQ(tyreRangeTablesProblem(c.chassis, c.tyres), c.problem) << c.what;
}

}  // namespace
}  // namespace kvl::physics
