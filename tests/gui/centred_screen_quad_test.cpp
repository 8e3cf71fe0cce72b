// The centred screen quad on a host stand-in: the width it was built with shifts its draws until
// it is destroyed through its table, which runs the host's own destructor with the host's flags.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "plugin/gui/centred_screen_quad.h"
#include "tests/support/host_fixture.h"

using kvl::gui::CentredScreenQuad;

namespace {

#define THISCALL __attribute__((thiscall))

constexpr std::uint32_t kQuadTable = 0x72D80C;

void* THISCALL quadCtor(unsigned char* quad, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {
  std::memset(quad + 284, 0, 4);  // no vertex buffers to shift
  std::memset(quad + 332 + 284, 0, 4);
  return quad;
}

struct Destroyed {
  void* quad;
  std::uint32_t flags;
};
std::vector<Destroyed> destroyed;
void* THISCALL hostDestroy(void* quad, std::uint32_t flags) {
  destroyed.push_back({quad, flags});
  return quad;
}

std::vector<std::vector<float>> drawn;
std::int32_t THISCALL hostDraw(void*, std::int32_t count, const float* xs, std::int32_t) {
  drawn.emplace_back(xs, xs + count);
  return 1;
}

// The view's conversion of the centring offset (0: the stand-in has no graphics object).
float THISCALL hostScale(void*, std::int32_t value) { return 7.0f + static_cast<float>(value); }

void THISCALL hostOtherSlot(void*) {}

template <typename F>
void putSlot(const kvl::testing::HostFixture& host, std::uint32_t slot, F entry) {
  const auto word = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(reinterpret_cast<void*>(entry)));
  std::memcpy(host.at(kQuadTable) + 4 * slot, &word, 4);
}

}  // namespace

TEST(CentredScreenQuad, ForgetsItsWidthWhenDestroyedThroughItsTable) {
  kvl::testing::HostFixture host;
  ASSERT_TRUE(host.loaded());
  host.paintFunction(0x471C00, &quadCtor);
  for (std::uint32_t slot = 0; slot < CentredScreenQuad::kTableSlots; ++slot) putSlot(host, slot, &hostOtherSlot);
  putSlot(host, 0, &hostDestroy);
  putSlot(host, 54, &hostDraw);
  putSlot(host, 83, &hostScale);

  alignas(4) unsigned char quad[640];
  std::memset(quad, 0xC3, sizeof quad);
  ASSERT_EQ(CentredScreenQuad::construct(quad, 1, 2, 300, 4), quad);
  void* const* table = nullptr;
  std::memcpy(&table, quad, 4);
  ASSERT_EQ(static_cast<const void*>(table), CentredScreenQuad::table());
  using Draw = std::int32_t(THISCALL*)(void*, std::int32_t, float*, std::int32_t);
  using Destroy = void*(THISCALL*)(void*, std::uint32_t);
  const auto draw = reinterpret_cast<Draw>(table[54]);
  const auto destroy = reinterpret_cast<Destroy>(table[0]);

  float xs[2] = {10.0f, 20.0f};
  EXPECT_EQ(draw(quad, 2, xs, 0), 1);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0], (std::vector<float>{17.0f, 27.0f})) << "a quad built here is shifted";

  // The host deletes the quad through its table: its own destructor runs with its flags.
  EXPECT_EQ(destroy(quad, 1), quad);
  ASSERT_EQ(destroyed.size(), 1u);
  EXPECT_EQ(destroyed[0].quad, static_cast<void*>(quad));
  EXPECT_EQ(destroyed[0].flags, 1u);

  // The width went with it: the address is no longer known as a centred quad.
  float later[2] = {10.0f, 20.0f};
  draw(quad, 2, later, 0);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[1], (std::vector<float>{10.0f, 20.0f}));
}
