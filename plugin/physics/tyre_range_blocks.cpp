/*
 * Compares each tyre range block's table word with the chassis block's word plus
 * kTyreTableAboveChassis and, when any differs, builds one log line naming the expected word, the
 * chassis word and each differing block's offset with its word.
 */
#include "plugin/physics/tyre_range_blocks.h"

#include <cstdio>

namespace kvl::physics {
namespace {

std::string hex(std::uint32_t word) {
  char text[16];
  // Lower-case hex without a prefix; 16 bytes hold any 32-bit word.
  std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(word));
  return text;
}

}  // namespace

std::string tyreRangeTablesProblem(std::uint32_t chassisTable, const std::array<std::uint32_t, 4>& tyreTables) {
  // Unsigned addition wraps modulo 2^32.
  const std::uint32_t expected = chassisTable + TyreRangeBlocks::kTyreTableAboveChassis;
  std::string blocks;
  for (std::size_t w = 0; w < tyreTables.size(); ++w) {
    if (tyreTables[w] == expected) continue;
    if (!blocks.empty()) blocks += ", ";
    blocks += "+" + std::to_string(TyreRangeBlocks::block(w)) + " has " + hex(tyreTables[w]);
  }
  if (blocks.empty()) return "";
  return "tyre range blocks without the tyre ranges' class table " + hex(expected) + " (by the chassis ranges' " +
         hex(chassisTable) + "): " + blocks + "; no tyre pressure is checked";
}

}  // namespace kvl::physics
