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

// The expected mean of the lowest m of n draws of a chi-square of nu degrees over nu (whose mean is 1): the
// expected i-th lowest is the integral over x of P(fewer than i draws lie below x), summed over i = 1..m. Taken over
// u = sqrt(x) by Simpson's rule in steps of 0.02 (the distribution's sqrt(x) rise at 1 degree becomes smooth there):
// within 1e-4 of the exact value for 1 to 150 degrees and up to 16 draws.
double LowestShare(double nu, int32_t n, int32_t m) {
  const double a = 0.5 * std::max(nu, 1.0), logGammaA = std::lgamma(a);
  // sum over j < m of (m - j) C(n, j) f^j (1 - f)^(n - j), f the share of draws below u^2
  const auto below = [&](double u) {
    const double f = LowerGamma(a, a * u * u, logGammaA), g = 1.0 - f;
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
  double total = 0.0;
  for (double u = 0.0;; u += 2.0 * kStep) {
    const double far = below(u + 2.0 * kStep);
    total += kStep / 3.0 * (2.0 * u * below(u) + 8.0 * (u + kStep) * below(u + kStep) + 2.0 * (u + 2.0 * kStep) * far);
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
  const auto ring = static_cast<int64_t>(recent.size());
  for (int32_t i = std::max(0, nextTick - first); i < count; ++i) {
    const int64_t tick = static_cast<int64_t>(first) + i;
    const int64_t block = tick / width;
    // A block begins at its first sample; one a hole left incomplete says nothing and breaks the run of blocks.
    if (block != blockIndex) {
      blockIndex = block;
      blockSum = 0.0;
      blockFilled = tick == block * width ? 0 : -1;
    } else if (tick != nextTick) {
      blockFilled = -1;
    }
    nextTick = static_cast<int32_t>(tick + 1);
    if (blockFilled < 0) continue;
    blockSum += v[i];
    if (++blockFilled < width) continue;
    const double mean = blockSum / width;
    recent[static_cast<size_t>(block % ring)] = mean;
    if (lastBlock != block - 1) contiguousFrom = block;
    lastBlock = block;
    blockFilled = -1;  // complete: no more samples are taken into it
    if (block - contiguousFrom < 3 * lag) continue;
    const auto y = [&](int64_t k) { return recent[static_cast<size_t>(k % ring)]; };
    const double d = y(block) - 3.0 * (y(block - lag) - y(block - 2 * lag)) - y(block - 3 * lag);
    const int64_t group = block / (2 * static_cast<int64_t>(lag));
    const auto slot = static_cast<size_t>(group % static_cast<int64_t>(squares.size()));
    if (owner[slot] != group) {
      owner[slot] = group;
      squares[slot] = 0.0;
      counts[slot] = 0;
      products[slot] = 0.0;
      pairs[slot] = 0;
    }
    squares[slot] += d * d;
    ++counts[slot];
    if (lastDiffBlock == block - 1 && lastDiffBlock / (2 * static_cast<int64_t>(lag)) == group) {
      products[slot] += d * lastDiff;
      ++pairs[slot];
    }
    lastDiff = d;
    lastDiffBlock = block;
  }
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
  double variance = quarter / quietest / LowestShare(nu, n, quietest);
  for (int32_t noiseGroups = n, round = 0; round < 3; ++round) {
    int32_t within = 0;
    for (int32_t j = 0; j < n; ++j) within += said[static_cast<size_t>(j)].first <= reach * variance;
    within = std::max(within, quietest);
    if (within == noiseGroups) break;
    noiseGroups = within;
    variance = quarter / quietest / LowestShare(nu, noiseGroups, quietest);
  }
  // The quarter's mean scatters as a mean of its groups, each a chi-square of nu degrees over nu (the ranking narrows
  // it a little).
  return {std::sqrt(variance / 20.0), std::sqrt(2.0 / (quietest * nu))};
}

}  // namespace ZR::Enum::CalcBase
