#pragma once
// The host's car-setup values object (5888 bytes, global 0x7ECD00) and setup-ranges object
// (22096 bytes, global 0x7ECD04) as the host lays them out: each block a 12-byte header (its
// class table and two words) followed by whole parameter objects (a table word, two header words,
// the value; a vector parameter's x, y and z from +16 and a fourth word at +28). Every word that
// is not a parameter's value holds a sentinel of its own, so that a write into a table word, a
// header, padding or a vector's fourth word shows.
//
// Scenario steps:
//   setupwords fill    every value word of both objects takes the left-over 0x3F3F3F3F that a
//                      previous car leaves
//   setupwords class BLOCK OF
//                      the ranges block BLOCK ("tyre0", ...) is laid out with the class table of
//                      the block OF ("chassis", ...)
//   setupwords check   traces, per block, "setup words OBJECT BLOCK host words changed N[ first
//                      +OFFSET] values cleared C of V" (OFFSET within the object), then
//                      "setup words host words changed N in all"
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace hostsim {

// The setup-values object's read slot.
constexpr std::uint32_t kSetupValuesSlot = 0x72ED2C;

// The host reads every setup block through one virtual routine, the same entry of each class's
// table; which entry nothing says. This host makes it the third, after the deleting destructor
// and one more, so a block's table word lies two slots below its class's read slot.
constexpr std::uint32_t classTableOf(std::uint32_t readSlot) { return readSlot - 8; }

// A block of the setup ranges whose class's read slot the host calls when it reads a car.
struct SetupRangeBlock {
  std::uint32_t slot;
  std::uint32_t offset;  // within the setup ranges
  std::string name;
};
const std::vector<SetupRangeBlock>& setupRangeBlocks();

// Lays the objects out: the setup values' value words hold a previous car's left-overs
// (0x3F3F3F3F), the ranges' value words 0.
void layOutCarSetup(unsigned char* setup);
void layOutCarSetupRanges(unsigned char* ranges);

bool runSetupLayoutStep(const std::string& step, std::istream& in);

}  // namespace hostsim
