/*
 * Registers hostDecoder at the host decoder's address and writes that address into the decoder
 * word of the game object's input record. The decodeinput step then fills every controller word
 * with a per-offset pattern and calls whatever routine the record word holds at that moment, as a
 * member call on the controller. It then compares the decoded int, float and byte slots against
 * their patterns, and counts changes anywhere else in the controller.
 */
#include "hostsim/game/input_decoder_host.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "hostsim/core/call_trace.h"
#include "hostsim/core/fields.h"
#include "hostsim/core/host_objects.h"
#include "hostsim/core/site_invoker.h"

namespace hostsim {
namespace {

// The sum, 1892, is the game-object offset of the decoder word, and both appendInputDecoderRows
// and the step address it that way.
constexpr std::uint32_t kInputRecordOffset = 1848, kDecoderWordOffset = 44;
constexpr std::uint32_t kHostDecoder = 0x48D130;
// The controller words a decoder writes: three int32 (+72, +76, +80), five floats (+92 .. +108)
// and the byte at +112.
constexpr std::uint32_t kIntWords[] = {72, 76, 80};
constexpr std::uint32_t kFloatWords[] = {92, 96, 100, 104, 108};
constexpr std::uint32_t kByteOffset = 112;
// The controller is 64 words, and fillController and the final scan both step through all of them.
constexpr std::uint32_t kControllerSize = 256;

// A word a decoder never writes: a NaN as a float, a kernel address as a pointer.
std::uint32_t patternAt(std::uint32_t offset) { return 0xFFA50000u | offset; }

unsigned char* controller() {
  // The static is created on the first call only, so the fill, the member call and every check see
  // one object.
  static unsigned char* const c = hostObject("decodercontroller", kControllerSize);
  return c;
}

void fillController() {
  // Each word gets its own offset in the low half, for example +72 holds 0xFFA50048 and +112 holds
  // 0xFFA50070.
  for (std::uint32_t offset = 0; offset < kControllerSize; offset += 4) put(controller(), offset, patternAt(offset));
}

// It only traces and writes nothing to the controller, so after it runs every slot reads "-" and
// no other word counts as changed. A null at either pointer level shows the first byte as -1.
void __attribute__((thiscall)) hostDecoder(unsigned char* self, const unsigned char* const* record) {
  trace(std::string("host decoder ran ") + (self == controller() ? "on the controller" : "on another object") +
        ", record first byte " + std::to_string(record == nullptr || *record == nullptr ? -1 : (*record)[0]));
}

// A slot whose decoded value happens to equal its pattern also reads as unwritten.
bool written(std::uint32_t offset) { return get(controller(), offset) != patternAt(offset); }

std::string intWord(std::uint32_t offset) {
  return written(offset) ? std::to_string(get<std::int32_t>(controller(), offset)) : std::string("-");
}

std::string floatWord(std::uint32_t offset) {
  if (!written(offset)) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", static_cast<double>(get<float>(controller(), offset)));
  return text;
}

}  // namespace

void appendInputDecoderRows(std::vector<AddressEntry>& rows) {
  // The record word holds the host address 0x48D130 itself, not the address of hostDecoder.
  appendFunctions(rows, {{kHostDecoder, "decodeInput", addressOf(&hostDecoder)}});
  put(hostObjects().game, kInputRecordOffset + kDecoderWordOffset, kHostDecoder);
}

bool runInputDecoderStep(const std::string& step, std::istream& in) {
  if (step != "decodeinput") return false;
  // Only bytes 0 to 8 are read from the input, and the rest stay zero.
  unsigned char bytes[16] = {};
  for (int i = 0; i < 9; ++i) {
    std::string b;
    in >> b;
    // Parsing is base 16, so a token that is not hex, or an empty one at the end of input, gives
    // 0.
    bytes[i] = static_cast<unsigned char>(std::strtoul(b.c_str(), nullptr, 16));
  }
  // A local pointer is needed because the decoder takes the address of a pointer to the record.
  const unsigned char* record = bytes;
  // Refilling before each call keeps an earlier decode's writes from showing as this one's.
  fillController();
  const std::uint32_t fn = get(hostObjects().game, kInputRecordOffset + kDecoderWordOffset);
  const std::uint32_t args[] = {wordOf(&record)};
  SiteOutcome outcome;
  // The controller is passed as the object and the pointer to the record pointer as the single
  // argument. The outcome tells how many stack bytes the callee left and whether registers
  // survived.
  hostsimCallMember(&outcome, pointer(fn), args, 1, wordOf(controller()));
  trace("host decode stack words left " + std::to_string(outcome.stackBytesLeft / 4) + " registers " +
        (outcome.registersKept != 0 ? "kept" : "changed"));

  // Only the low byte is compared, 0x70 for +112, so a decoder that writes 0x70 there reads as
  // "-".
  const bool byteWritten = controller()[kByteOffset] != (patternAt(kByteOffset) & 0xFF);
  std::string line = "host controller";
  for (std::uint32_t o : kIntWords) line += " +" + std::to_string(o) + " " + intWord(o);
  for (std::uint32_t o : kFloatWords) line += " +" + std::to_string(o) + " " + floatWord(o);
  line += " +112 " + (byteWritten ? std::to_string(controller()[kByteOffset]) : std::string("-"));
  // Any other byte of the controller that changed, the three pattern bytes beside +112 included.
  int others = 0;
  // Int and float slots are skipped whole. At +112 the mask drops the low byte, so only the three
  // pattern bytes above it are checked, as in 0xFFA50000 against a word like 0xFFA500nn.
  for (std::uint32_t offset = 0; offset < kControllerSize; offset += 4) {
    bool decoded = offset == kByteOffset;
    for (std::uint32_t o : kIntWords) decoded = decoded || offset == o;
    for (std::uint32_t o : kFloatWords) decoded = decoded || offset == o;
    const std::uint32_t mask = offset == kByteOffset ? 0xFFFFFF00u : 0xFFFFFFFFu;
    if (decoded && mask == 0xFFFFFFFFu) continue;
    if ((get(controller(), offset) & mask) != (patternAt(offset) & mask)) ++others;
  }
  trace(line + ", " + std::to_string(others) + " other words changed");
  return true;
}

}  // namespace hostsim
