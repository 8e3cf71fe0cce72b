// The host sound ticker's constructor on the host stand-in (i686): no word of the object is
// written before the host constructor, which runs only when the low byte of the flag word is set.
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "plugin/host/model/cloned_host_classes.h"
#include "tests/support/host_fixture.h"

using namespace kvl::host;

namespace {

#define THISCALL __attribute__((thiscall))

constexpr std::uint32_t kTickerTable = 0x73574C;
constexpr std::size_t kTickerSize = 64;
constexpr unsigned char kSentinel = 0xC5;

std::vector<std::vector<unsigned char>> constructed;  // the object as the host constructor found it
void* THISCALL tickerCtor(unsigned char* ticker) {
  constructed.emplace_back(ticker, ticker + kTickerSize);
  std::memset(ticker + 8, 0x11, 4);  // a word of the host's own
  return ticker;
}

void THISCALL tickerSlot(void*) {}

std::uint32_t wordAt(const void* p, std::size_t offset) {
  std::uint32_t w;
  std::memcpy(&w, static_cast<const unsigned char*>(p) + offset, 4);
  return w;
}

}  // namespace

TEST(HostSoundTicker, HostConstructorRunsOnlyForASetLowByte) {
  kvl::testing::HostFixture host;
  ASSERT_TRUE(host.loaded());
  host.paintFunction(0x4D44D0, &tickerCtor);
  const auto slotWord = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&tickerSlot));
  for (int i = 0; i < 27; ++i) std::memcpy(host.at(kTickerTable) + 4 * i, &slotWord, 4);

  const std::vector<unsigned char> untouched(kTickerSize, kSentinel);
  struct Case {
    std::uint32_t flag;
    bool runsHost;
  };
  const Case cases[] = {{0, false}, {0x100, false}, {0xFFFFFF00u, false}, {1, true}, {0x201, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    constructed.clear();
    std::vector<unsigned char> ticker(kTickerSize, kSentinel);
    EXPECT_EQ(HostSoundTicker::construct(ticker.data(), c.flag), ticker.data());
    if (!c.runsHost) {
      EXPECT_TRUE(constructed.empty());
      EXPECT_EQ(ticker, untouched);
      continue;
    }
    ASSERT_EQ(constructed.size(), 1u);
    EXPECT_EQ(constructed[0], untouched) << "the host constructor finds the object as the host left it";
    const auto* table = reinterpret_cast<const std::uint32_t*>(static_cast<std::uintptr_t>(wordAt(ticker.data(), 0)));
    ASSERT_NE(table, nullptr);
    EXPECT_NE(static_cast<const void*>(table), static_cast<const void*>(host.at(kTickerTable))) << "a copy";
    for (int i = 0; i < 27; ++i) EXPECT_EQ(table[i], slotWord) << "slot " << i;
    EXPECT_EQ(wordAt(ticker.data(), 8), 0x11111111u);
  }
}
