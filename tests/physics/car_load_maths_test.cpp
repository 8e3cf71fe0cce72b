/*
 * Checks the plain arithmetic behind a car load against hand-worked numbers. It covers the time
 * scale taken from a step length, the ratio update, the tyre values gathered wheel by wheel and
 * then finished, the force-feedback sensitivity, the car table rescale, and the record of
 * converted blocks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "plugin/physics/car_load_maths.h"

namespace kvl::physics {
namespace {

TEST(CarLoadMaths, TimeScaleAndRatio) {
  // The scale is inverse to the step: 0.000714 gives 1, and twice that gives 0.5. A step of zero
  // or below falls back to 1.
  EXPECT_FLOAT_EQ(timeScaleFor(0.000714f), 1.0f);
  EXPECT_FLOAT_EQ(timeScaleFor(0.001428f), 0.5f);
  EXPECT_EQ(timeScaleFor(0), 1.0f);
  EXPECT_EQ(timeScaleFor(-1), 1.0f);
  float r[4] = {9, 2, 3, 4};
  // A non-zero argument of 3 turns r[0] from 9 into 2, and an argument of 0 sets r[0] to 0.
  updateRatio(r, 3);
  EXPECT_FLOAT_EQ(r[0], 2.0f);
  updateRatio(r, 0);
  EXPECT_EQ(r[0], 0.0f);
  float n[4] = {9, NAN, 3, 4};  // a NaN divisor counts as non-zero
  updateRatio(n, 1);
  EXPECT_TRUE(std::isnan(n[0]));
}

TEST(CarLoadMaths, TyreDerivedValues) {
  TyreDerived plain;
  // Four equal wheels give 0.305 + 0.01 = 0.315 each, which leaves A, B and C at their base values
  // 0.4, 0.15 and 0.2.
  for (int w = 0; w < 4; ++w) addWheel(plain, 0.305f, 0.01f);
  finish(plain);
  EXPECT_FLOAT_EQ(plain.a, 0.4f);
  EXPECT_FLOAT_EQ(plain.b, 0.15f);
  EXPECT_FLOAT_EQ(plain.c, 0.2f);

  TyreDerived d;
  addWheel(d, 0.4f, 0.02f);
  addWheel(d, 0.3f, 0.0f);  // not both above 0: the earlier wheel decides
  finish(d);
  // The sum is the first wheel's 0.4 + 0.02 = 0.42. It lies 0.105 above 0.315, and that is added
  // to B and C, while A is 0.42 + 0.085.
  EXPECT_FLOAT_EQ(*d.sum, 0.42f);
  EXPECT_FLOAT_EQ(d.a, 0.505f);
  EXPECT_FLOAT_EQ(d.b, 0.15f + 0.105f);
  EXPECT_FLOAT_EQ(d.c, 0.2f + 0.105f);

  TyreDerived none;
  // With no wheel added there is no sum, and A keeps its base value 0.4.
  finish(none);
  EXPECT_FALSE(none.sum);
  EXPECT_FLOAT_EQ(none.a, 0.4f);
}

TEST(CarLoadMaths, ForceFeedbackSensitivity) {
  struct Case {
    std::int32_t perCar, perSurface;
    float before, after;
  } cases[] = {
      {0, 100, 4, 4}, {0, 100, 0.5f, 1}, {50, 100, 4, 2}, {50, 300, 4, 2}, {0, 200, 4, 8}, {0, 0, 4, 4}, {-5, 25, 2, 1},
  };
  for (const Case& c : cases) {
    // A positive per-car percentage wins over the surface one (50 with 300 still halves), and a
    // percentage of 0 leaves the value as it is. Results below 1 come out as 1, as in 0.5 at 100%
    // and 2 at 25%.
    EXPECT_FLOAT_EQ(applySensitivity(c.before, sensitivityFactor(c.perCar, c.perSurface)), c.after) << c.perCar << " " << c.perSurface;
  }
}

TEST(CarLoadMaths, CarTableRescaleAndConvertedBlocks) {
  std::vector<std::uint8_t> table(kCarTableBytes, 0);
  auto at = [&](std::size_t o) -> float& { return *reinterpret_cast<float*>(table.data() + o); };
  // Word 120 of row 63 in the 136-byte rows is multiplied by the factor (2 to 1), and the word at
  // 8720 + 88 × 63 is divided by it (2 to 4). Word 28 of row 5 is left alone.
  at(136 * 63 + 120) = 2;
  at(8720 + 88 * 63) = 2;
  at(136 * 5 + 28) = 2;  // not a scaled word
  rescaleCarTable(table.data(), 0.5f);
  EXPECT_EQ(at(136 * 63 + 120), 1.0f);
  EXPECT_EQ(at(8720 + 88 * 63), 4.0f);
  EXPECT_EQ(at(136 * 5 + 28), 2.0f);

  // A block stays converted until the host reads a car file again, whatever is written into it.
  ConvertedBlocks blocks;
  // The record is keyed by block address together with index, so index 1 and the block 136 bytes
  // on each count as not converted.
  EXPECT_FALSE(blocks.converted(table.data(), 0));
  blocks.remember(table.data(), 0);
  EXPECT_TRUE(blocks.converted(table.data(), 0));
  at(0) = 7;
  EXPECT_TRUE(blocks.converted(table.data(), 0));
  EXPECT_FALSE(blocks.converted(table.data(), 1));
  EXPECT_FALSE(blocks.converted(table.data() + 136, 0));
  blocks.remember(table.data(), 1);
  EXPECT_TRUE(blocks.converted(table.data(), 1));
}

}  // namespace
}  // namespace kvl::physics
