/*
 * Pure arithmetic for the car load pass plus a small ring memory of converted blocks; none of it
 * reads host state.
 */
#include "plugin/physics/car_load_maths.h"

#include <cstring>

namespace kvl::physics {

// A divisor of 0.5 gives 0.001428; 0 or a negative divisor gives 1.
float timeScaleFor(float divisor) noexcept { return divisor > 0.0f ? 0.000714f / divisor : 1.0f; }

void updateRatio(float* r, float x) noexcept {
  // With r = {_, 2, 3, 4} and x = 1, r[0] = 4 × 3 / (2 × 1) = 6; a zero a or x gives 0 instead of
  // dividing.
  r[0] = (r[1] == 0.0f || x == 0.0f) ? 0.0f : r[3] * r[2] / (r[1] * x);
}

void addWheel(TyreDerived& d, float o, float t) noexcept {
  // A NaN fails both comparisons, so that wheel is skipped too.
  if (!(o > 0.0f && t > 0.0f)) return;
  const float sum = t + o;
  d.sum = sum;
  // With o = 0.1 and t = 0.2: sum 0.3, a 0.385, deviation −0.015.
  d.a = sum + 0.085f;
  d.deviation = sum - 0.315f;
}

void finish(TyreDerived& d) noexcept {
  if (d.deviation == 0.0f) return;
  d.b += d.deviation;
  d.c += d.deviation;
}

std::optional<float> sensitivityFactor(std::int32_t perCar, std::int32_t perSurface) noexcept {
  const std::int32_t value = perCar > 0 ? perCar : perSurface > 0 ? perSurface : 0;
  // With perCar 0 and perSurface 150 the factor is 1.5; 100 means no change.
  if (value <= 0 || value == 100) return std::nullopt;
  return static_cast<float>(value) / 100.0f;
}

float applySensitivity(float sensitivity, std::optional<float> factor) noexcept {
  if (factor) sensitivity *= *factor;
  return sensitivity < 1.0f ? 1.0f : sensitivity;
}

namespace {
float* floatAt(std::uint8_t* base, std::size_t offset) noexcept { return reinterpret_cast<float*>(base + offset); }
}  // namespace

void rescaleCarTable(std::uint8_t* table, float s) noexcept {
  for (std::size_t k = 0; k < 64; ++k) {
    for (std::size_t offset : {24u, 56u, 88u, 120u}) *floatAt(table, 136 * k + offset) *= s;
    *floatAt(table, 8720 + 88 * k) /= s;
  }
}

bool ConvertedBlocks::converted(const void* block, std::uint32_t carFileReads) const noexcept {
  for (const Seen& s : seen_) {
    if (s.block != nullptr && s.block == block && s.reads == carFileReads) return true;
  }
  return false;
}

void ConvertedBlocks::remember(const void* block, std::uint32_t carFileReads) noexcept {
  for (Seen& s : seen_) {
    if (s.block == block) {
      s.reads = carFileReads;
      return;
    }
  }
  // A block that is already remembered only has its count updated; a new one overwrites the slots
  // in turn over the 8 entries.
  seen_[next_] = {block, carFileReads};
  next_ = (next_ + 1) % (sizeof seen_ / sizeof seen_[0]);
}

}  // namespace kvl::physics
