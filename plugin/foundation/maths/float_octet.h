#pragma once
// Eight consecutive floats: a wheel's wear values, a wheel part's wear values.
namespace kvl {

// Their mean, sum x 0.125, summed in double so that eight equal values give that value.
inline float averageOfEight(const float* eight) noexcept {
  double sum = 0.0;
  for (int i = 0; i < 8; ++i) sum += eight[i];
  return static_cast<float>(sum * 0.125);
}

// Eight consecutive floats set to one value.
struct FloatOctet {
  static void fill(float* eight, float value) noexcept {
    for (int i = 0; i < 8; ++i) eight[i] = value;
  }
};

}  // namespace kvl
