#include "enumerators/calcbase/FootNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "enumerators/calcbase/RiseFoot.h"
#include "tests/support/BiExponential.h"
#include "tests/support/SeededNoise.h"

namespace {

using ZR::Enum::CalcBase::FindRiseFoot;
using ZR::Enum::CalcBase::FootNoiseTrack;
using ZR::Enum::CalcBase::RiseFoot;
using ZR::Enum::CalcBase::RiseFootRules;

// A block mean's SD as the track defines it, over blocks [first, last) of the noise alone: the RMS third difference
// at the lag over sqrt(20).
double TrueBlockSd(const std::vector<float>& noise, int32_t width, int32_t lag, int64_t first, int64_t last) {
  const auto y = [&](int64_t k) {
    double sum = 0.0;
    for (int32_t i = 0; i < width; ++i) sum += noise[static_cast<size_t>(k * width + i)];
    return sum / width;
  };
  double squares = 0.0;
  for (int64_t k = first; k < last; ++k) {
    const double d = y(k) - 3.0 * (y(k - lag) - y(k - 2 * lag)) - y(k - 3 * lag);
    squares += d * d;
  }
  return std::sqrt(squares / static_cast<double>(last - first) / 20.0);
}

// Random recordings: white noise or noise low-passed over 1 to 3 blocks, after a quiet lead-in (1 to 30 % of it),
// with a burst of currents of 8 to 20 SDs (one a 1 to 4 lags, decaying over a fifth to a half of their interval)
// filling up to three quarters of the window before the tick asked about, fed in walks of random lengths that overlap
// and leave holes as events' walks do. One window and three lags after the lead-in, the measure lies within twice the
// noise's own over the window or half of it (a low-passed noise's groups hold a few independent differences each, and
// one window's quarter scatters widely); white and low-passed alike, it is unbiased (its log ratio to the noise's own
// averages within 0.08 of 0 over the seeds), and the noise's own lies beyond its reach (two spreads above it) in no
// more than 1 window of 10; it equals what feeding every sample at once gives where the walks left no hole in the
// window; and a recording changed before the window and its three lags gives the same measure.
TEST(FootNoiseTrack, FollowsTheNoiseWhereTheWalkRunsPastEventsLeadInsAndEarlierSamples) {
  int outside = 0;
  std::string cases;
  double logRatios[2] = {0.0, 0.0};  // white, low-passed
  int windows[2] = {0, 0}, beyondReach = 0;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    uint32_t draw = seed * 2654435761u;
    const int32_t width = 1 + static_cast<int32_t>(8 * testsupport::NextUniform(draw));
    const int32_t lag = 5;
    const int64_t groupTicks = 2 * lag * width;
    const int64_t windowTicks = FootNoiseTrack::kGroups * groupTicks;
    const double filter = seed % 2 ? 0.0 : width * (1.0 + 2.0 * testsupport::NextUniform(draw));
    testsupport::Noise noise(seed, filter);
    const double sd = 0.5 + 2.0 * testsupport::NextUniform(draw);
    const auto leadIn = static_cast<int64_t>(windowTicks * 2.0 * testsupport::NextUniform(draw));
    const double quiet = 0.01 + 0.29 * testsupport::NextUniform(draw);
    const int64_t asked = (leadIn + windowTicks + 3 * lag * width) / groupTicks * groupTicks + groupTicks;
    const auto count = static_cast<int32_t>(asked + groupTicks);
    std::vector<float> pure(static_cast<size_t>(count)), v(pure.size());
    for (int32_t t = 0; t < count; ++t)
      pure[static_cast<size_t>(t)] = static_cast<float>(noise(t < leadIn ? quiet * sd : sd));
    const double gap = lag * width * (1.0 + 3.0 * testsupport::NextUniform(draw));
    const double decay = gap * (0.2 + 0.3 * testsupport::NextUniform(draw));
    const double burstFrom = static_cast<double>(asked) - windowTicks * 0.75 * testsupport::NextUniform(draw);
    v = pure;
    for (double onset = burstFrom; onset < count; onset += gap) {
      const double size = (8.0 + 12.0 * testsupport::NextUniform(draw)) * sd;
      for (auto t = static_cast<int32_t>(std::ceil(onset)); t < count; ++t)
        v[static_cast<size_t>(t)] += static_cast<float>(size * std::exp(-(t - onset) / decay));
    }
    FootNoiseTrack whole, walked, changed;
    whole.Reset(width, lag);
    walked.Reset(width, lag);
    changed.Reset(width, lag);
    whole.Feed(v.data(), count, 0);
    int64_t holeAt = -1;
    for (int32_t from = 0; from < count;) {
      const auto length = static_cast<int32_t>(1 + 3 * groupTicks * testsupport::NextUniform(draw));
      const int32_t n = std::min(length, count - from);
      walked.Feed(v.data() + from, n, from);
      const int32_t next = from + n - static_cast<int32_t>(n * 0.3 * testsupport::NextUniform(draw));
      from = seed % 5 == 0 && holeAt < 0 ? next + 1 : next;
      if (from == next + 1) holeAt = next;
    }
    std::vector<float> earlier = v;
    const int64_t reach = asked / groupTicks * groupTicks - windowTicks - 3 * lag * width;
    for (int64_t t = 0; t < reach; ++t) earlier[static_cast<size_t>(t)] *= 3.0f;
    changed.Feed(earlier.data(), count, 0);
    const auto tick = static_cast<int32_t>(asked);
    const auto [measure, spread] = whole.BlockSd(tick);
    const double truth = TrueBlockSd(pure, width, lag, (asked / groupTicks - FootNoiseTrack::kGroups) * 2 * lag,
                                     asked / groupTicks * 2 * lag);
    const bool holeInWindow = holeAt >= reach;
    logRatios[seed % 2 ? 0 : 1] += std::log(measure / truth);
    ++windows[seed % 2 ? 0 : 1];
    beyondReach += truth * truth > measure * measure * (1.0 + 2.0 * spread);
    const double walkedSd = walked.BlockSd(tick).blockSd, changedSd = changed.BlockSd(tick).blockSd;
    if (!(std::fabs(std::log(measure / truth)) <= std::log(2.0)) || (!holeInWindow && walkedSd != measure) ||
        changedSd != measure) {
      ++outside;
      cases += "\nseed " + std::to_string(seed) + ": " + std::to_string(measure) + " for " + std::to_string(truth) +
               ", walked " + std::to_string(walkedSd) + ", changed " + std::to_string(changedSd);
    }
  }
  EXPECT_EQ(outside, 0) << cases;
  EXPECT_NEAR(logRatios[0] / windows[0], 0.0, 0.08) << "white noise";
  EXPECT_NEAR(logRatios[1] / windows[1], 0.0, 0.08) << "low-passed noise";
  EXPECT_LE(beyondReach * 10, windows[0] + windows[1]);
}

// The step works the window's noise out only for walks that weigh it (WeighsLocalNoise): on any other walk the foot is
// the same whatever noise the window read, none, a fifth of the noise's own or five times it. Random walks of 2 to 80
// lags of blocks back from the top of a current of 5 to 30 SDs (rising over 0.1 to 3 lags, decaying over 1 to 20),
// on white or low-passed noise, some after an earlier current's fall.
TEST(FootNoiseTrack, TheFootReadsTheWindowNoiseOnlyWhereTheStepWorksItOut) {
  std::string cases;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    uint32_t draw = seed * 2246822519u;
    RiseFootRules rules;
    rules.blockTicks = 1 + static_cast<int32_t>(6 * testsupport::NextUniform(draw));
    const int32_t lagTicks = rules.blockTicks * rules.lagBlocks;
    const auto count = static_cast<int32_t>(lagTicks * (2.0 + 78.0 * testsupport::NextUniform(draw)));
    testsupport::Noise noise(seed, seed % 2 ? 0.0 : rules.blockTicks * 2.0 * testsupport::NextUniform(draw));
    const testsupport::BiExponential current{lagTicks * (0.1 + 2.9 * testsupport::NextUniform(draw)),
                                             lagTicks * (4.0 + 16.0 * testsupport::NextUniform(draw))};
    const double size = 5.0 + 25.0 * testsupport::NextUniform(draw), onset = count - current.TopTime();
    const double earlier = seed % 3 ? -1e9 : onset - lagTicks * (1.0 + 10.0 * testsupport::NextUniform(draw));
    std::vector<float> v(static_cast<size_t>(count) + 1);
    for (int32_t t = 0; t <= count; ++t)
      v[static_cast<size_t>(t)] = static_cast<float>(noise(1.0) + size * (current(t - onset) + current(t - earlier)));
    const double blockSd = 1.0 / std::sqrt(static_cast<double>(rules.blockTicks));
    const RiseFoot plain = FindRiseFoot(v.data(), count, v[static_cast<size_t>(count)], rules);
    for (const double read : {blockSd / 5.0, blockSd, 5.0 * blockSd}) {
      RiseFootRules given = rules;
      given.localBlockNoise = read;
      given.localNoiseSpread = 0.3;
      const RiseFoot foot = FindRiseFoot(v.data(), count, v[static_cast<size_t>(count)], given);
      if (!ZR::Enum::CalcBase::WeighsLocalNoise(count, rules) &&
          (foot.found != plain.found || foot.level != plain.level || foot.first != plain.first ||
           foot.last != plain.last || foot.withinNoise != plain.withinNoise || foot.cameBack != plain.cameBack))
        cases += "\nseed " + std::to_string(seed) + ", " + std::to_string(count) + " samples, read " +
                 std::to_string(read) + ": foot " + std::to_string(foot.last) + " for " + std::to_string(plain.last);
    }
  }
  EXPECT_TRUE(cases.empty()) << cases;
}

}  // namespace
