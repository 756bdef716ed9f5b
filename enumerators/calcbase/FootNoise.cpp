// The noise a rise's foot is judged against: the quietest quarter of the groups of third differences laid in time.
#include "enumerators/calcbase/FootNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace ZR::Enum::CalcBase {

namespace {

// The third difference's weights on the block means a lag apart.
constexpr double kWeights[4] = {1.0, -3.0, 3.0, -1.0};

// The covariance of two differences j blocks apart, in a block mean's variance, where block means k blocks apart
// correlate by phi^k (a low-passed noise's memory; phi 0 for white noise). powers[k] holds phi^k.
double DiffCovariance(const std::vector<double>& powers, int32_t lag, int32_t j) {
  double sum = 0.0;
  for (int32_t a = 0; a < 4; ++a)
    for (int32_t b = 0; b < 4; ++b)
      sum += kWeights[a] * kWeights[b] * powers[static_cast<size_t>(std::abs(j + (a - b) * lag))];
  return sum;
}

// The degrees of freedom of a group's mean square of n differences whose neighbours correlate by r1: the block means'
// phi that gives that correlation (bisected: it grows with phi), and the chi-square whose variance matches the mean
// square's (n^2 over the sum of the squared correlations of every two of its differences).
double GroupDegrees(double r1, int32_t lag, int32_t n) {
  std::vector<double> powers(static_cast<size_t>(3 * lag + n + 1));
  const auto correlations = [&](double phi) {
    double power = 1.0;
    for (double& p : powers) {
      p = power;
      power *= phi;
    }
    return DiffCovariance(powers, lag, 1) / DiffCovariance(powers, lag, 0);
  };
  double low = 0.0, high = 0.99;
  for (int32_t i = 0; i < 30 && r1 > 0.0; ++i) {
    const double mid = 0.5 * (low + high);
    (correlations(mid) < r1 ? low : high) = mid;
  }
  correlations(low);
  const double variance = DiffCovariance(powers, lag, 0);
  double sum = 0.0;
  for (int32_t j = 1 - n; j < n; ++j) {
    const double rho = DiffCovariance(powers, lag, j) / variance;
    sum += (n - std::abs(j)) * rho * rho;
  }
  return static_cast<double>(n) * n / sum;
}

// P(a, z), the regularized lower incomplete gamma function, by its series (z within a few times a here);
// logGammaA is ln Gamma(a).
double LowerGamma(double a, double z, double logGammaA) {
  if (z <= 0.0) return 0.0;
  double term = 1.0 / a, sum = term;
  for (int32_t k = 1; k < 1000 && term > sum * 1e-12; ++k) sum += term *= z / (a + k);
  return std::min(1.0, sum * std::exp(a * std::log(z) - z - logGammaA));
}

// The x a chi-square of nu degrees over nu passes with probability p (bisected on its distribution), for p above 1 in
// 10,000: at 1 degree it passes 16 once in 16,000 draws, and less often at more.
double UpperQuantile(double nu, double p) {
  const double a = 0.5 * std::max(nu, 1.0), logGammaA = std::lgamma(a);
  double low = 0.0, high = 16.0;
  for (int32_t i = 0; i < 40; ++i) {
    const double mid = 0.5 * (low + high);
    (1.0 - LowerGamma(a, a * mid, logGammaA) > p ? low : high) = mid;
  }
  return high;
}

// A chi-square of nu degrees over nu: the share of its draws below u^2 at the points of LowestShare's rule, kept as
// they are worked out, so that the shares for several counts of draws at one nu take each point's incomplete gamma
// function once (BlockSd asks for up to four; that function was most of its time).
class ChiSquareBelow {
 public:
  explicit ChiSquareBelow(double nu) : mA(0.5 * std::max(nu, 1.0)), mLogGammaA(std::lgamma(mA)) {}
  // The share below u^2, u the point-th of the rule (the caller gives both).
  double At(size_t point, double u) {
    if (point >= mShares.size()) mShares.resize(point + 1, -1.0);
    double& share = mShares[point];
    if (share < 0.0) share = LowerGamma(mA, mA * u * u, mLogGammaA);
    return share;
  }

 private:
  double mA, mLogGammaA;
  std::vector<double> mShares;  // -1: not worked out yet
};

// The expected mean of the lowest m of n draws of a chi-square of nu degrees over nu (whose mean is 1): the
// expected i-th lowest is the integral over x of P(fewer than i draws lie below x), summed over i = 1..m. Taken over
// u = sqrt(x) by Simpson's rule in steps of 0.02 (the distribution's sqrt(x) rise at 1 degree becomes smooth there):
// within 1e-4 of the exact value for 1 to 150 degrees and up to 16 draws.
double LowestShare(ChiSquareBelow& shares, int32_t n, int32_t m) {
  // sum over j < m of (m - j) C(n, j) f^j (1 - f)^(n - j), f the share of draws below u^2
  const auto below = [&](size_t point, double u) {
    const double f = shares.At(point, u), g = 1.0 - f;
    static_assert(FootNoiseTrack::kGroups / 4 <= 4, "the quietest quarter fits the weights");
    std::array<double, 4> weights{};  // C(n, j) f^j, m at most a quarter of the window's groups
    double choose = 1.0, fj = 1.0;
    for (int32_t j = 0; j < m; ++j) {
      weights[static_cast<size_t>(j)] = choose * fj;
      choose *= static_cast<double>(n - j) / (j + 1);
      fj *= f;
    }
    double gk = std::pow(g, n - m + 1), sum = 0.0;
    for (int32_t j = m - 1; j >= 0; --j, gk *= g) sum += (m - j) * weights[static_cast<size_t>(j)] * gk;
    return sum;
  };
  constexpr double kStep = 0.02;
  double total = 0.0, near = below(0, 0.0);  // each step's far end is the next one's near end
  double u = 0.0;
  for (size_t point = 0;; point += 2, u += 2.0 * kStep) {
    const double far = below(point + 2, u + 2.0 * kStep);
    total += kStep / 3.0 *
             (2.0 * u * near + 8.0 * (u + kStep) * below(point + 1, u + kStep) + 2.0 * (u + 2.0 * kStep) * far);
    near = far;
    if (far < 1e-12) break;
  }
  return total / m;
}

}  // namespace

void FootNoiseTrack::Reset(int32_t blockWidth, int32_t lagBlocks) {
  *this = FootNoiseTrack{};
  width = std::max(blockWidth, 1);
  lag = std::clamp(lagBlocks, 1, (static_cast<int32_t>(recent.size()) - 1) / 3);
  owner.fill(-1);
}

void FootNoiseTrack::Feed(const float* v, int32_t count, int32_t first) {
  int32_t i = std::max(0, nextTick - first);
  if (i >= count) return;
  // The block and the place in it are worked out for the first sample and counted on from there (a 64-bit division
  // a sample cost a third of the feed on i686); only the first sample may follow a hole.
  const int64_t tick = static_cast<int64_t>(first) + i;
  int64_t block = tick / width;
  int32_t place = static_cast<int32_t>(tick - block * width);
  // A block begins at its first sample; one a hole left incomplete says nothing and breaks the run of blocks.
  if (block != blockIndex) {
    blockIndex = block;
    blockSum = 0.0;
    blockFilled = place == 0 ? 0 : -1;
  } else if (tick != nextTick) {
    blockFilled = -1;
  }
  nextTick = first + count;
  while (i < count) {
    if (place == width) {
      place = 0;
      blockIndex = ++block;
      blockSum = 0.0;
      blockFilled = 0;
    }
    const int32_t take = std::min(width - place, count - i);  // the block's samples in v
    if (blockFilled >= 0) {
      double sum = blockSum;
      for (int32_t k = i; k < i + take; ++k) sum += v[k];
      blockSum = sum;
      blockFilled += take;
      if (blockFilled == width) {
        blockFilled = -1;  // complete: no more samples are taken into it
        EndBlock(block, blockSum / width);
      }
    }
    i += take;
    place += take;
  }
}

void FootNoiseTrack::EndBlock(int64_t block, double mean) {
  const auto ring = static_cast<int64_t>(recent.size());
  recent[static_cast<size_t>(block % ring)] = mean;
  if (lastBlock != block - 1) contiguousFrom = block;
  lastBlock = block;
  if (block - contiguousFrom < 3 * lag) return;
  const auto y = [&](int64_t k) { return recent[static_cast<size_t>(k % ring)]; };
  const double d = y(block) - 3.0 * (y(block - lag) - y(block - 2 * lag)) - y(block - 3 * lag);
  // Ticks count from 0 in 32 bits, and so do blocks (a 64-bit division is a call on i686).
  const int32_t groupBlocks = 2 * lag, inGroup = static_cast<int32_t>(block) % groupBlocks;
  const int64_t group = static_cast<int32_t>(block) / groupBlocks;
  const auto slot = static_cast<size_t>(static_cast<int32_t>(group) % static_cast<int32_t>(squares.size()));
  if (owner[slot] != group) {
    owner[slot] = group;
    squares[slot] = 0.0;
    counts[slot] = 0;
    products[slot] = 0.0;
    pairs[slot] = 0;
  }
  squares[slot] += d * d;
  ++counts[slot];
  if (lastDiffBlock == block - 1 && inGroup > 0) {  // the block before lies in the same group
    products[slot] += d * lastDiff;
    ++pairs[slot];
  }
  lastDiff = d;
  lastDiffBlock = block;
}

FootNoiseMeasure FootNoiseTrack::BlockSd(int32_t tick) const {
  const int64_t groupTicks = 2 * static_cast<int64_t>(lag) * width;
  const int64_t current = tick / groupTicks;  // the group the tick lies in: not ended
  std::array<std::pair<double, size_t>, kGroups> said{};  // mean square, slot
  int32_t n = 0;
  for (int64_t g = std::max<int64_t>(current - kGroups, 0); g < current; ++g) {
    const auto slot = static_cast<size_t>(g % static_cast<int64_t>(squares.size()));
    if (owner[slot] != g || counts[slot] < lag) continue;
    said[static_cast<size_t>(n++)] = {squares[slot] / counts[slot], slot};
  }
  if (2 * n < kGroups) return {};
  // The groups ranked: the quietest quarter measures, the quietest half (events' smooth courses lie above it) tells
  // how neighbouring differences correlate.
  const int32_t quietest = n / 4, half = n / 2;
  std::partial_sort(said.begin(), said.begin() + half, said.begin() + n);
  double quarter = 0.0, halfProducts = 0.0, halfSquares = 0.0;
  int32_t halfPairs = 0, halfCounts = 0;
  for (int32_t j = 0; j < half; ++j) {
    const size_t slot = said[static_cast<size_t>(j)].second;
    if (j < quietest) quarter += said[static_cast<size_t>(j)].first;
    halfProducts += products[slot];
    halfPairs += pairs[slot];
    halfSquares += squares[slot];
    halfCounts += counts[slot];
  }
  if (!(quarter > 0.0)) return {};
  const double r1 = halfPairs > 0 ? halfProducts / halfPairs / (halfSquares / halfCounts) : 0.0;
  const double nu = GroupDegrees(r1, lag, 2 * lag);
  // The quarter is the lowest of the noise's own groups, not of the window's: the groups that lie beyond the noise's
  // reach (a chi-square of nu degrees over nu passes it once in 4 windows of the noise alone) are events', and the
  // share is that of the quietest quarter among the rest.
  const double reach = UpperQuantile(nu, 1.0 / (4.0 * n));
  ChiSquareBelow shares(nu);
  double variance = quarter / quietest / LowestShare(shares, n, quietest);
  for (int32_t noiseGroups = n, round = 0; round < 3; ++round) {
    int32_t within = 0;
    for (int32_t j = 0; j < n; ++j) within += said[static_cast<size_t>(j)].first <= reach * variance;
    within = std::max(within, quietest);
    if (within == noiseGroups) break;
    noiseGroups = within;
    variance = quarter / quietest / LowestShare(shares, noiseGroups, quietest);
  }
  // The quarter's mean scatters as a mean of its groups, each a chi-square of nu degrees over nu (the ranking narrows
  // it a little).
  return {std::sqrt(variance / 20.0), std::sqrt(2.0 / (quietest * nu))};
}

}  // namespace ZR::Enum::CalcBase
