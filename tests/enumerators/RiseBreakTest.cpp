#include "enumerators/calcbase/RiseBreak.h"

#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/BiExponential.h"

namespace ZR::Enum::CalcBase {
namespace {

using testsupport::BiExponential;

// Slow currents (rise 1.5-8 ms, decay 20-100 ms, 20-60 SD of white noise) sampled at 10-100 kHz from their onset up
// to the sample before their largest, with or without a current of the other sign (8-20 SD, rise 0.1-0.5 ms, decay
// 1.5-6 ms) starting 0.4-0.8 of the way up: where that current dug a dip of 10 SD, the rise breaks no later than a
// block past its onset, at a top within 4 SD of the course there; without one, it breaks nowhere.
void SlowRisesWithAndWithoutARider() {
  std::mt19937 rng(107);
  const auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  std::normal_distribution<double> noise(0.0, 1.0);
  for (int trial = 0; trial < 200; ++trial) {
    const bool rider = trial % 2 == 0;
    const double rate = uniform(10.0, 100.0), rise = uniform(1.5, 8.0), decay = uniform(20.0, 100.0);  // kHz, ms
    const double polarity = trial % 4 < 2 ? 1.0 : -1.0;
    const BiExponential current{rise, decay};
    const double tpk = current.TopTime(), scale = uniform(20.0, 60.0);
    const double at = uniform(0.4, 0.8) * tpk, riderRise = uniform(0.1, 0.5), riderDecay = uniform(1.5, 6.0);
    const BiExponential other{riderRise, riderDecay};
    const double riderScale = uniform(8.0, 20.0);
    std::vector<float> v;
    std::vector<double> clean;
    for (int i = 0; i < static_cast<int>(3.0 * tpk * rate); ++i) {
      const double t = i / rate;
      clean.push_back(scale * current(t) - (rider ? riderScale * other(t - at) : 0));
      v.push_back(static_cast<float>(polarity * (clean.back() + noise(rng))));
    }
    int32_t peak = 0;
    for (int32_t i = 1; i < static_cast<int32_t>(v.size()); ++i)
      if (polarity * v[i] > polarity * v[peak]) peak = i;
    const auto blockTicks = std::max(static_cast<int32_t>(std::lround(0.2 * rate)), 1);
    const int32_t found = FindRiseBreak(v.data(), peak, polarity, 1.0 / std::sqrt(blockTicks), blockTicks,
                                        std::max(static_cast<int32_t>(std::lround(rate)) / blockTicks, 1));
    const auto onset = static_cast<int32_t>(std::ceil(at * rate));
    if (!rider || peak < onset) {
      EXPECT_EQ(found, -1) << "trial " << trial;
      continue;
    }
    // The dip the other current made, in noise SDs: a rise broken by less is not told from the noise.
    double top = clean[0], bottom = clean[onset];
    for (int32_t i = 0; i < onset; ++i) top = std::max(top, clean[i]);
    for (int32_t i = onset; i < peak && clean[i] < top; ++i) bottom = std::min(bottom, clean[i]);
    if (top - bottom < 10.0) continue;
    ASSERT_GT(found, 0) << "trial " << trial << ", a dip of " << top - bottom << " SD";
    EXPECT_LE(found, onset + blockTicks) << "trial " << trial;      // before that current rose beyond a block
    EXPECT_GT(clean[found - 1], clean[onset] - 4.0) << "trial " << trial;  // the rise's own top, within the noise
  }
}

// A rise to a top held flat for 1.5-5 lags (20-60 SD of white noise, 10-100 kHz), broken there by a current of the
// other sign (10-20 SD, rise 0.1-0.5 ms, decay 1.5-6 ms), the detector's peak a sample past the top after its return:
// the top the noise set early on the flat stretch does not hide the break, which comes within a block of the onset.
void FlatTopsBrokenLongerThanTheLagAfterTheTop() {
  std::mt19937 rng(1071);
  const auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  std::normal_distribution<double> noise(0.0, 1.0);
  for (int trial = 0; trial < 100; ++trial) {
    const double rate = uniform(10.0, 100.0), polarity = trial % 2 == 0 ? 1.0 : -1.0;  // kHz
    const double top = uniform(20.0, 60.0), flat = uniform(1.5, 5.0), riderRise = uniform(0.1, 0.5);
    const double riderDecay = uniform(1.5, 6.0), depth = uniform(10.0, 20.0);
    const BiExponential other{riderRise, riderDecay};
    std::vector<float> v;
    const auto onset = static_cast<int32_t>(std::lround((2.0 + flat) * rate));
    for (int32_t i = 0; i < onset + static_cast<int32_t>(5.0 * riderDecay * rate); ++i) {
      const double t = i / rate, course = top * std::min(t / 2.0, 1.0);
      v.push_back(static_cast<float>(polarity * (course - depth * other(t - onset / rate) + noise(rng))));
    }
    v.push_back(static_cast<float>(polarity * (top + 10.0)));  // the detector's peak, after the return
    const auto blockTicks = std::max(static_cast<int32_t>(std::lround(0.2 * rate)), 1);
    const int32_t found = FindRiseBreak(v.data(), static_cast<int32_t>(v.size()) - 1, polarity,
                                        1.0 / std::sqrt(blockTicks), blockTicks,
                                        std::max(static_cast<int32_t>(std::lround(rate)) / blockTicks, 1));
    ASSERT_GT(found, 0) << "trial " << trial;
    EXPECT_LE(found, onset + blockTicks) << "trial " << trial;
    EXPECT_GT(found, onset - static_cast<int32_t>(flat * rate)) << "trial " << trial;  // on the flat top
  }
}

// The rise ends where a current of the other sign broke into it, and nowhere else, over each set of drawn shapes.
TEST(RiseBreak, EndsTheRiseWhereACurrentOfTheOtherSignBrokeInAndNowhereElse) {
  const struct {
    const char* shapes;
    void (*check)();
  } rows[] = {
      {"slow rises with and without a rider", SlowRisesWithAndWithoutARider},
      {"flat tops held longer than the lag", FlatTopsBrokenLongerThanTheLagAfterTheTop},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shapes);
    row.check();
  }
}

// V-shaped dips after a peak sampled at 5-100 kHz: a straight fall over 0.2-5 ms (6 samples at least) to 30-90 % of
// the way down, and a straight return to the peak's level over 0.8 to 1.25 times as long (never within 3 % of it).
// The dip came back more slowly than it fell exactly where its return took longer, at every rate and wherever the
// bottom fell between samples (timed to the lowest sample, to a sample, a return 10 % slower read slow at 100 kHz and
// not at 5 kHz).
TEST(RiseBreak, TellsADipThatCameBackSlowerAtEveryRate) {
  std::mt19937 rng(21741);
  const auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  for (int trial = 0; trial < 400; ++trial) {
    const double rate = uniform(5.0, 100.0), fall = uniform(std::max(0.2, 6.0 / rate), 5.0);  // kHz, ms
    double ratio = uniform(0.8, 1.25);
    if (std::fabs(ratio - 1.0) < 0.03) ratio = trial % 2 ? 1.03 : 0.97;
    const double back = ratio * fall, depth = uniform(3.0, 9.0), polarity = trial % 4 < 2 ? 1.0 : -1.0;
    std::vector<float> v;  // after a peak of 10 (polarity times), the sample before v[0]
    int32_t lowest = 0;
    for (int32_t i = 0; (i + 1) / rate <= fall + back; ++i) {
      const double t = (i + 1) / rate;
      v.push_back(static_cast<float>(polarity * (10.0 - depth * (t < fall ? t / fall : 1.0 - (t - fall) / back))));
      if (polarity * v.back() < polarity * v[static_cast<size_t>(lowest)]) lowest = i;
    }
    int32_t fell = -2;
    EXPECT_EQ(CameBackSlower(v.data(), static_cast<int32_t>(v.size()), polarity, polarity * 10.0, lowest, fell),
              ratio > 1.0)
        << "trial " << trial << ": " << rate << " kHz, fall " << fall << " ms, back " << ratio << " times as long";
    EXPECT_TRUE(fell >= -1 && fell < lowest) << "trial " << trial;
  }
}

}  // namespace
}  // namespace ZR::Enum::CalcBase
