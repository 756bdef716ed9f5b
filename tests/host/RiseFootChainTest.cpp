// The rise-foot baseline of the general and synaptic chain (the host's cycle detector, then the module's baseline
// and extreme stages) over generated recordings: one continuous signal sampled at five rates gives the same events
// and Heights, and a mirrored recording analysed the other way gives the mirrored events.
#include "tests/host/FormulaChainFixture.h"

#include "tests/support/SeededNoise.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace host {
namespace {

constexpr double kFineRate = 100000.0;  // the continuous signal, sampled finely enough for every rate below
constexpr double kBaseline = -17.0;
constexpr double kPi = 3.14159265358979323846;

struct Current {
  int kind;       // 0 an alpha shape peaking at rise, 1 bi-exponential (rise and decay time constants), 2 a linear rise,
                  // 3 a rectangular pulse lasting rise
  double onset;   // s
  double amplitude, rise, decay;
  double notchAt = 0.0, notchWidth = 0.0, notchDepth = 0.0;  // a dip on the rise: its middle and SD after the onset
                                                             // (s), its depth (a share of the amplitude)
  double secondAt = 0.0, secondShare = 0.0;  // a shoulder: a second such current secondAt after the onset (s), the
                                             // first at 0.6 and it at secondShare, their sum peaking at amplitude
  double secondPeak = 0.0, secondScale = 0.0;  // the sum's time to peak (s), and what brings its peak to 1

  double PeakTime() const {
    if (secondShare > 0.0) return secondPeak;
    return kind == 1 ? rise * decay / (decay - rise) * std::log(decay / rise) : rise;
  }
  double operator()(double t) const {
    const double s = t - onset;
    if (s <= 0.0) return 0.0;
    if (kind == 0) return amplitude * s / rise * std::exp(1.0 - s / rise);
    if (kind == 2) return s < rise ? amplitude * s / rise : amplitude * std::exp(-(s - rise) / decay);
    if (kind == 3) return s < rise ? amplitude : 0.0;
    if (secondShare > 0.0) return amplitude * secondScale * Shouldered(s);
    const double p = PeakTime();
    const double dip = notchDepth > 0.0 ? notchDepth * std::exp(-0.5 * std::pow((s - notchAt) / notchWidth, 2)) : 0.0;
    const double shape = (std::exp(-s / decay) - std::exp(-s / rise)) / (std::exp(-p / decay) - std::exp(-p / rise));
    return amplitude * (shape - dip);
  }
  // The two parts of a shoulder, unscaled.
  double Shouldered(double s) const {
    const auto part = [&](double u) { return u > 0.0 ? std::exp(-u / decay) - std::exp(-u / rise) : 0.0; };
    return 0.6 * part(s) + secondShare * part(s - secondAt);
  }
  // Makes a bi-exponential current a shoulder: a second part of the given share starting at the given share of the
  // first's time to peak.
  void AddShoulder(double at, double share) {
    secondAt = at * PeakTime();
    secondShare = share;
    double highest = 0.0;
    for (double u = 0.0; u < secondAt + 3.0 * PeakTime(); u += 1e-6) {
      if (Shouldered(u) <= highest) continue;
      highest = Shouldered(u);
      secondPeak = u;
    }
    secondScale = 1.0 / highest;
  }
};

// The noises: none, white, low-passed at 0.5 to 5 kHz, and 1/f (low-passed noises of 20 us to 20 ms summed).
enum class NoiseKind { None, White, LowPassed, Pink };
const char* Name(NoiseKind k) {
  return k == NoiseKind::None ? "noise-free" : k == NoiseKind::White ? "white" : k == NoiseKind::LowPassed ? "low-passed" : "1/f";
}

class ContinuousNoise {
 public:
  ContinuousNoise(NoiseKind kind, uint32_t seed) {
    if (kind == NoiseKind::Pink) {
      for (int k = 1; k <= 11; ++k) mParts.emplace_back(seed + k, std::ldexp(1.0, k));
    } else if (kind != NoiseKind::None) {
      const double cutoff = 500.0 * std::pow(10.0, (seed % 4) / 3.0);  // 0.5, 1.1, 2.3 and 5 kHz
      mParts.emplace_back(seed, kind == NoiseKind::White ? 0.0 : kFineRate / (2.0 * kPi * cutoff));
    }
  }
  double operator()(double sd) {
    double sum = 0.0;
    for (testsupport::Noise& part : mParts) sum += part(sd);
    return mParts.empty() ? 0.0 : sum / std::sqrt(static_cast<double>(mParts.size()));
  }

 private:
  std::vector<testsupport::Noise> mParts;
};

// A number drawn evenly on a log scale between lo and hi.
double LogUniform(uint32_t& seed, double lo, double hi) {
  return lo * std::pow(hi / lo, testsupport::NextUniform(seed));
}

// Downward currents of -24, each shape in turn, rising over time constants of 0.1 to 30 ms (alpha shapes peaking at
// 0.3 to 8 ms, straight rises of 0.2 to 3 ms) and decaying over 2 to 200 ms (at least three rise constants), each
// starting once the one before has decayed over five time constants. Every fourth is a bi-exponential with a notch
// on its rise: 10 to 25 % of the amplitude deep, 0.15 of the time to peak wide (at least 50 us), at 0.5 to 1 of it.
// Slow: every one a bi-exponential rising over 6 to 15 ms, whose broad top and long rise the noise swings on.
std::vector<Current> IsolatedCurrents(uint32_t seed, int count, bool slow = false) {
  std::vector<Current> currents;
  double at = 0.05;
  for (int i = 0; i < count; ++i) {
    const bool notched = !slow && i % 4 == 3;
    const int kind = slow || notched ? 1 : i % 4;
    const double rise = slow        ? LogUniform(seed, 6e-3, 0.015)
                        : kind == 0 ? LogUniform(seed, 3e-4, 8e-3)
                        : kind == 1 ? LogUniform(seed, 1e-4, 0.03)
                                    : LogUniform(seed, 2e-4, 3e-3);
    const double decay = LogUniform(seed, std::max(0.002, 3.0 * rise), std::max(0.2, 4.0 * rise));
    currents.push_back({kind, at, -24.0, rise, decay});
    if (notched) {
      Current& c = currents.back();
      c.notchAt = c.PeakTime() * (0.5 + 0.5 * testsupport::NextUniform(seed));
      c.notchWidth = std::max(5e-5, 0.15 * c.PeakTime());
      c.notchDepth = 0.1 + 0.15 * testsupport::NextUniform(seed);
    }
    at += currents.back().PeakTime() + 5.0 * decay + 0.02;
  }
  return currents;
}

// The noise is at 0.02 of sd before quietUntil (s): a near-silent lead-in.
std::vector<double> Continuous(const std::vector<Current>& currents, double seconds, NoiseKind noise, uint32_t seed,
                               double sd, double quietUntil = 0.0) {
  std::vector<double> x(static_cast<size_t>(seconds * kFineRate));
  ContinuousNoise next(noise, seed);
  for (size_t k = 0; k < x.size(); ++k) {
    const double t = static_cast<double>(k) / kFineRate;
    x[k] = kBaseline + next(t < quietUntil ? 0.02 * sd : sd);
    for (const Current& c : currents)
      if (t > c.onset && t < c.onset + c.PeakTime() + 12.0 * c.decay) x[k] += c(t);
  }
  return x;
}

// The fine signal at the rate, each sample the fine one nearest its time (rates that do not divide the fine one
// are off by at most half a fine sample).
std::vector<float> Sampled(const std::vector<double>& x, double rate, double sign) {
  std::vector<float> y;
  for (size_t k = 0;; ++k) {
    const size_t i = static_cast<size_t>(std::lround(static_cast<double>(k) * kFineRate / rate));
    if (i >= x.size()) break;
    y.push_back(static_cast<float>(sign * x[i]));
  }
  return y;
}

// One of the rates of 5 to 100 kHz, odd ones among them, drawn at random.
double SomeRate(uint32_t seed) {
  const double rates[] = {5000, 8000, 10000, 12500, 16000, 20000, 22050, 25000, 40000, 44100, 48000, 50000, 100000};
  return rates[static_cast<size_t>(testsupport::NextUniform(seed) * 13.0)];
}

// Larger currents (60 to 150 either way, rising in 0.1 to 0.6 ms, decaying over 3 to 10 ms), 0.3 s apart from at on,
// each with a rider of 15 to 20 either way (rise 0.1 to 0.6 ms, decay 2 to 8 ms) 0.5 to 20 decay constants after it.
std::vector<Current> Riders(uint32_t seed, double at, int count) {
  std::vector<Current> currents;
  for (int i = 0; i < count; ++i, at += 0.3) {
    const double sign = testsupport::NextUniform(seed) < 0.5 ? -1.0 : 1.0;
    const double riderSign = testsupport::NextUniform(seed) < 0.5 ? -1.0 : 1.0;
    const Current large{1, at, sign * (60.0 + 90.0 * testsupport::NextUniform(seed)), LogUniform(seed, 1e-4, 6e-4),
                        LogUniform(seed, 0.003, 0.01)};
    const double after = large.PeakTime() + LogUniform(seed, 0.5, 20.0) * large.decay;
    currents.push_back(large);
    currents.push_back({1, at + after, riderSign * (15.0 + 5.0 * testsupport::NextUniform(seed)),
                        LogUniform(seed, 1e-4, 6e-4), LogUniform(seed, 0.002, 0.008)});
  }
  return currents;
}

// The detector at 5 noise SDs (an absolute 5 on a noise-free signal), with the baseline at the rise's foot and the
// event moved to its extreme, as the general and synaptic analyses write them.
std::wstring Chain(bool downward, bool noisy, int intervalMs = 10) {
  return std::wstring(L"calcamax(ch1, calcbase(ch1, pcc(ch1, PXDetect(ch1, ") + (downward ? L"1" : L"0") +
         L", 0.5, 5, " + std::to_wstring(intervalMs) + L", 50, " + (noisy ? L"1" : L"0") +
         L")), 1000, 5, -1, -1, 3, 0), 5, 1, 0)";
}

class RiseFootChainTest : public FormulaChainFixture {};

// Every isolated current drawn at random is one event at every rate (the detector may miss one in the whole run), and
// its Height at 8 kHz and four rates drawn at random lies within four noise SDs of its amplitude and of its median at
// the other rates (10 % noise-free), whatever the shape, its time constants and the noise, in seeds 6 and 7 of each
// noise after a near-silent lead-in that ends 15 ms before the first current (its walk looks back over the lead-in
// too, which outnumbers the noise the rise stands in), and in seeds 8 and 9 on slow rises alone, each of whose Heights
// lies within 0.7 to 1.4 times its amplitude (a noise swing on its long rise or broad top is no foot). A Height of a
// noisy current may land beyond four SDs once in a hundred: the peak sample is the extreme of the noise about a top,
// and now and then lies far enough above it to make a knee of a block near the peak, or on a straight rise to a sharp
// top, of a block on the rise.
TEST_F(RiseFootChainTest, HeightsAreTheSameAtEveryRate) {
  std::string missed;  // currents the detector took for no event, at some rate
  std::string slowMisread;  // Heights of slow rises outside 0.7 to 1.4 times their amplitude
  int heightsRead = 0, outside = 0;
  for (const NoiseKind noise : {NoiseKind::None, NoiseKind::White, NoiseKind::LowPassed, NoiseKind::Pink}) {
    for (uint32_t seed = 1; seed <= 9; ++seed) {
      const std::vector<Current> currents = IsolatedCurrents(seed * 7919u + static_cast<uint32_t>(noise), 9, seed > 7);
      const Current& final = currents.back();
      const double sd = noise == NoiseKind::None ? 0.0 : 2.0;
      const double quietUntil = seed == 6 || seed == 7 ? currents.front().onset - 0.015 : 0.0;
      const std::vector<double> x =
          Continuous(currents, final.onset + final.PeakTime() + 5.0 * final.decay, noise, seed, sd, quietUntil);
      std::vector<std::vector<double>> heights(currents.size());
      uint32_t draw = seed * 131u + static_cast<uint32_t>(noise);
      for (int r = 0; r < 5; ++r) {
        // The first of them 8 kHz (drawn all the same, so that the others stay as drawn).
        const double drawn = SomeRate(draw);
        const double rate = r == 0 ? 8000.0 : drawn;
        draw = draw * 1664525u + 1013904223u;
        const std::string where = std::string(Name(noise)) + " seed " + std::to_string(seed) + " at " +
                                  std::to_string(rate) + " Hz";
        HostPtr<DataDocument> document = SamplesDocument(Sampled(x, rate, 1.0), 1.0 / rate);
        const std::vector<Event> events = ParseEvents(Run(document.Get(), Chain(true, sd > 0.0), 0));
        // Noise peaks within a baseline span (50 ms) of the lead-in's end, where the detector's measure still
        // grows with the noise, may be events.
        const auto early = std::count_if(events.begin(), events.end(), [&](const Event& e) {
          return Int(e, "tick") / static_cast<double>(rate) < quietUntil + 0.05;
        });
        EXPECT_LE(events.size(), currents.size() + static_cast<size_t>(early)) << where;
        // Each current's event: the one whose peak lies after its onset and before its top's noise could move it
        // (the extreme of the noise on a slow current's top may lie some ms from the current's own, while the
        // current stays within four SDs of its top: a third of its decay).
        for (size_t i = 0; i < currents.size(); ++i) {
          const auto found = std::find_if(events.begin(), events.end(), [&](const Event& e) {
            const double peak = Int(e, "tick") / static_cast<double>(rate) - currents[i].onset;
            return peak > 0.0 && peak < 2.0 * currents[i].PeakTime() + currents[i].decay / 3.0 + 0.003;
          });
          if (found == events.end()) {
            // A current within a baseline span of the lead-in's end may be taken for the noise's growth.
            if (currents[i].onset > quietUntil + 0.05) missed += where + " current " + std::to_string(i) + "; ";
            continue;
          }
          heights[i].push_back(std::atof(found->at("value").c_str()) - std::atof(found->at("baseline").c_str()));
        }
      }
      for (size_t i = 0; i < currents.size(); ++i) {
        std::vector<double> h = heights[i];
        if (h.empty()) continue;
        std::nth_element(h.begin(), h.begin() + static_cast<std::ptrdiff_t>(h.size() / 2), h.end());
        const double median = h[h.size() / 2];
        const double bound = sd > 0.0 ? 4.0 * sd : 0.1 * std::fabs(currents[i].amplitude);
        for (size_t r = 0; r < heights[i].size(); ++r) {
          const double off = std::max(std::fabs(heights[i][r] - currents[i].amplitude), std::fabs(heights[i][r] - median));
          const double share = heights[i][r] / currents[i].amplitude;
          if (seed > 7 && !(share >= 0.7 && share <= 1.4))
            slowMisread += std::string(Name(noise)) + " seed " + std::to_string(seed) + " current " + std::to_string(i) +
                           ": " + std::to_string(heights[i][r]) + "; ";
          ++heightsRead;
          if (off <= bound) continue;
          ++outside;
          EXPECT_GT(sd, 0.0) << "noise-free seed " << seed << " current " << i << " (kind " << currents[i].kind
                             << ", rise " << currents[i].rise * 1000 << " ms), its " << r + 1 << "th rate: Height "
                             << heights[i][r] << ", median " << median;
        }
      }
    }
  }
  EXPECT_LE(outside * 100, heightsRead) << outside << " of " << heightsRead << " Heights outside four SDs";
  EXPECT_EQ(slowMisread, "") << "slow rises read from inside their rise or below their foot";
  EXPECT_LE(std::count(missed.begin(), missed.end(), ';'), 1) << "no event for " << missed;
}

// A current from rest (-24, rise 0.3 to 2 ms, decay 40 to 120 ms) with a second one (-10 to -20, rising as fast) 11
// to 20 ms after it, before the first has fallen to half, noise-free at a rate drawn at random: the detector gives
// two events. The first peaks at its own top and reads its Height from the rest; the second, which began after the first had fallen for longer
// than it rose (a top of its own), from where the first's fall had got to at its onset.
TEST_F(RiseFootChainTest, SecondPeakOnOneTopIsMeasuredFromTheFall) {
  int pairs = 0;  // recordings the detector gave both events (it joins some into one)
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    uint32_t draw = seed * 6151u;
    const double rise = LogUniform(draw, 3e-4, 2e-3);
    const Current first{1, 0.2, -24.0, rise, LogUniform(draw, 0.04, 0.12)};
    const Current second{1, first.onset + 0.011 + 0.009 * testsupport::NextUniform(draw),
                         -10.0 - 10.0 * testsupport::NextUniform(draw), rise, first.decay};
    const std::vector<double> x = Continuous({first, second}, 0.5, NoiseKind::None, seed, 0.0);
    const double rate = SomeRate(draw);
    HostPtr<DataDocument> document = SamplesDocument(Sampled(x, rate, 1.0), 1.0 / rate);
    const std::vector<Event> events = ParseEvents(Run(document.Get(), Chain(true, false), 0));
    const std::string where = "seed " + std::to_string(seed) + " at " + std::to_string(rate) + " Hz";
    EXPECT_LE(events.size(), 2u) << where;
    if (events.size() != 2u) continue;
    ++pairs;
    EXPECT_NEAR(std::atof(events[0].at("baseline").c_str()), kBaseline, 0.1) << where;
    EXPECT_LT(Int(events[0], "tick"), second.onset * rate) << where << ": the first event peaks on the second's rise";
    ASSERT_GT(second.onset - first.onset, 2.0 * first.PeakTime()) << where;
    EXPECT_NEAR(std::atof(events[1].at("baseline").c_str()), kBaseline + first(second.onset),
                0.1 * std::fabs(second.amplitude))
        << where;
  }
  EXPECT_GE(pairs, 4);
}

// Slow currents drawn at random (-24 to -48, rise 1 to 10 ms, decay 20 to 200 ms), noise-free or in white noise of 1,
// at two rates drawn at random, each with a dip on its rise that the detector may split the rise at: a notch (10 to
// 25 % of the amplitude deep, 0.1 to 0.2 of the time to peak wide, at 0.5 to 1 of it; or, every other one, 20 to 40 %
// deep and 0.02 to 0.05 wide at 0.85 to 1), or a current of the other sign (8 to 20, rise 0.1 to 0.5 ms, decay 1.5 to
// 6 ms; in 64 more, 0.5 to 0.9 of the current's size, decay 3 to 10 ms) starting at 0.4 to 1.2 of it, on its rise or
// its top; in 64 more, in noise, of 8 to 20 at 1 to 1.3 of it on the top of a current rising over 1.5 to 8 ms, where
// the detector's peak may lie on the top well before it and the rider's fall may take longer than a millisecond: there
// its return gives no event in all but one in 64. A notch's current is one event, at its own top, its
// Height within four SDs of its amplitude (10 % noise-free). The part of a rise before a rider keeps the event the
// detector gave it, peaking before the rider's onset, and the rider's return, up to the large current's fall to half,
// gives none. A dip is told by how fast the signal came back out of it, to a sample; in noise a rider on a steep rise
// may look a notch, and a narrow notch may keep a row of its own. Where the knee search stopped at the fastest knee
// found so far even when that one turned out a return's bottom (a narrow notch near the top), 30 of 96 notches were
// read wrong, 10 of 93 riders' first parts lost and 26 doubled (riders at 0.4 to 0.8); now 8, 10 and 13 of 96, where
// a return that came back to the peak the walk started from was a row of its own in 15. Where the walk went past an
// earlier event only if the signal never fell back to half its height, however fast it fell there (a rider of the
// other sign larger than half the rise beneath it does), 7 of 352 first parts were lost and 24 doubled; now 2 and 12.
TEST_F(RiseFootChainTest, NotchOnARiseIsNoEventOfItsOwn) {
  int notches = 0, split = 0;  // analyses of a notch, and of a rider whose rise's first part the detector gave an event
  std::string wrong, lost, doubled;  // notches not read as one event, riders' first parts given none, or a second
  int tops = 0;                      // analyses of a rider on a slow current's top, and those its return gave an event
  std::string returned;
  for (uint32_t seed = 1; seed <= 224; ++seed) {
    uint32_t draw = seed * 7411u;
    const bool onTop = seed > 160;
    const double rise = onTop ? LogUniform(draw, 0.0015, 0.008) : LogUniform(draw, 0.001, 0.01);
    Current large{1, 0.05, -(24.0 + 24.0 * testsupport::NextUniform(draw)), rise,
                  LogUniform(draw, std::max(0.02, 3.0 * rise), 0.2)};
    const double peak = large.PeakTime();
    const bool notch = seed <= 96 && seed % 2 == 1;
    if (notch) {
      const bool narrow = seed % 4 == 1;
      large.notchAt = peak * (narrow ? 0.85 + 0.15 * testsupport::NextUniform(draw)
                                     : 0.5 + 0.5 * testsupport::NextUniform(draw));
      large.notchWidth = peak * (narrow ? 0.02 + 0.03 * testsupport::NextUniform(draw)
                                        : 0.1 + 0.1 * testsupport::NextUniform(draw));
      large.notchDepth = narrow ? 0.2 + 0.2 * testsupport::NextUniform(draw)
                                : 0.1 + 0.15 * testsupport::NextUniform(draw);
    }
    std::vector<Current> currents(1, large);
    if (!notch) {
      const double riderRise = LogUniform(draw, 1e-4, 5e-4);
      const bool nearly = seed > 96 && !onTop;  // a rider nearly as large as the current, and slower
      currents.push_back({1, large.onset + peak * (onTop ? 1.0 + 0.3 * testsupport::NextUniform(draw)
                                                          : 0.4 + 0.8 * testsupport::NextUniform(draw)),
                          nearly ? -large.amplitude * (0.5 + 0.4 * testsupport::NextUniform(draw))
                               : 8.0 + 12.0 * testsupport::NextUniform(draw),
                          riderRise, nearly ? LogUniform(draw, 0.003, 0.01) : LogUniform(draw, 0.0015, 0.006)});
    }
    const bool noisy = onTop || seed % 4 < 2;
    const std::wstring detector =
        std::wstring(L"pcc(ch1, PXDetect(ch1, 1, 0.5, 5, 2, 50, ") + (noisy ? L"1" : L"0") + L"))";
    const std::wstring chain = L"calcamax(ch1, calcbase(ch1, " + detector + L", 1000, 5, -1, -1, 3, 0), 5, 1, 0)";
    const std::vector<double> x = Continuous(currents, 0.05 + peak + 3.0 * large.decay,
                                             noisy ? NoiseKind::White : NoiseKind::None, seed, 1.0);
    for (int r = 0; r < 2; ++r) {
      const double rate = SomeRate(draw);
      draw = draw * 1664525u + 1013904223u;
      const std::string where = std::string(notch ? "notch" : "rider") + " seed " + std::to_string(seed) + " at " +
                                std::to_string(rate) + " Hz";
      HostPtr<DataDocument> document = SamplesDocument(Sampled(x, rate, 1.0), 1.0 / rate);
      const std::vector<Event> events = ParseEvents(Run(document.Get(), chain, 0));
      if (notch) {
        ++notches;
        if (events.size() != 1u ||
            std::fabs(Int(events[0], "tick") / rate - large.onset - peak) > peak / 2.0 + large.decay / 3.0 ||
            std::fabs(std::atof(events[0].at("value").c_str()) - std::atof(events[0].at("baseline").c_str()) -
                      large.amplitude) > (noisy ? 4.0 : 0.1 * std::fabs(large.amplitude)))
          wrong += where + " (" + std::to_string(events.size()) + " events); ";
        continue;
      }
      // The detector's own events: one peaking before the rider's onset is the large current's, and keeps its row.
      const auto before = [&](const std::vector<Event>& found) {
        return std::any_of(found.begin(), found.end(), [&](const Event& e) {
          return Int(e, "tick") >= large.onset * rate && Int(e, "tick") < currents[1].onset * rate;
        });
      };
      if (!before(ParseEvents(Run(document.Get(), detector, 0)))) continue;
      ++split;
      if (!before(events)) lost += where + "; ";
      // and the rider's return, up to the large current's fall to half, none.
      const bool twice = std::count_if(events.begin(), events.end(), [&](const Event& e) {
                           return Int(e, "baseEndTick") < (large.onset + peak + 0.7 * large.decay) * rate;
                         }) > 1;
      if (twice) doubled += where + "; ";
      if (!onTop) continue;
      ++tops;
      if (twice) returned += where + "; ";
    }
  }
  EXPECT_LE(std::count(returned.begin(), returned.end(), ';') * 64, tops) << "a rider's return on a slow top gave an "
                                                                          << "event for " << returned;
  EXPECT_GE(split, 16);
  EXPECT_LE(std::count(wrong.begin(), wrong.end(), ';') * 8, notches) << "notches read wrong: " << wrong;
  EXPECT_LE(std::count(lost.begin(), lost.end(), ';') * 64, split) << "the large current's event lost for " << lost;
  EXPECT_LE(std::count(doubled.begin(), doubled.end(), ';') * 16, split) << "a second event on the large current for "
                                                                          << doubled;
}

// A current reads its Height from where it rose, short of its amplitude by no more than four noise SDs, at rates
// drawn at random from 5 to 100 kHz, whatever stands before its rise:
// - a shoulder (-24 to -48, rise 0.1 to 15 ms, decay 2 to 200 ms; a second current 0.3 to 0.8 of the first's time to
//   peak after it, 0.3 to 0.8 against the first's 0.6), 8 to 20 SDs of a white or low-passed noise, 0.3 s into the
//   record, two rates: read from where its first current rose, not from the second's start. All but one in 80: a
//   slow shoulder of 8 SDs may be no event, and one that pauses between its parts for longer than the second takes
//   to rise stands on that pause. Where the rise went on past its knee only while the course beyond fell at over
//   half the rise's pace (not where the course bent), 15 of 960 fell short; now 9.
// - a blank of 30 to 300 ms (the samples held at the last value before it) 5 to 60 ms before a current (-24, rise 0.1
//   to 2 ms, decay 3 to 50 ms), three to a record in white noise of SD 2, its Height also no more than four SDs
//   above: all but one in 40. Blocks held at one value make third differences of 0; where those were counted in the
//   median, the noise measured a fraction of its size and a block near the top was taken for the foot: 12 of 120 read
//   short. Now 1.
// - a fast current (20 to 60 SDs of a white or 1/f noise, rise 0.1 to 0.6 ms, decay 3 to 10 ms) 2 to 10 decay
//   constants after a slow one of the other sign (20 to 60 SDs, rise 1.5 to 8 ms, decay 20 to 100 ms) with a rider of
//   the fast one's sign (8 to 20 SDs) at its peak, 1 s into the record, two rates: read from the course it rose from,
//   all but one in 40. Where a walk back from a pause on the fast rise took the slow current's long fall for the first
//   part of that rise, 29 of 160 read from the slow current's top; now none.
TEST_F(RiseFootChainTest, CurrentReadsItsHeightFromWhereItRose) {
  struct Recording {
    std::vector<Current> currents;
    std::vector<std::pair<double, double>> blanks;  // held from, to (s)
    NoiseKind noise;
    double sd, seconds;
  };
  struct Row {
    const char* name;
    uint32_t seeds, salt;  // recordings, each drawn from its seed times salt
    int rates;
    int oneIn;       // all but one in this many read within the bound
    bool overToo;    // a Height more than four SDs over the amplitude falls outside as well
    Recording (*draw)(uint32_t seed, uint32_t& draw);
  };
  const Row rows[] = {
      {"shoulder", 480, 6271, 2, 80, false,
       [](uint32_t seed, uint32_t& draw) {
         const double rise = LogUniform(draw, 1e-4, 0.015);
         Current shoulder{1, 0.3, -(24.0 + 24.0 * testsupport::NextUniform(draw)), rise,
                          LogUniform(draw, std::max(0.002, 3.0 * rise), std::max(0.2, 4.0 * rise))};
         shoulder.AddShoulder(0.3 + 0.5 * testsupport::NextUniform(draw), 0.3 + 0.5 * testsupport::NextUniform(draw));
         const double sd = std::fabs(shoulder.amplitude) / (8.0 + 12.0 * testsupport::NextUniform(draw));
         return Recording{{shoulder}, {}, seed % 2 ? NoiseKind::White : NoiseKind::LowPassed, sd,
                          shoulder.onset + shoulder.PeakTime() + 3.0 * shoulder.decay};
       }},
      {"slow shoulder in 1/f noise", 160, 7349, 2, 40, true,
       [](uint32_t, uint32_t& draw) {
         const double rise = LogUniform(draw, 0.003, 0.015);
         Current shoulder{1, 0.3, -(24.0 + 48.0 * testsupport::NextUniform(draw)), rise,
                          LogUniform(draw, 3.0 * rise, std::max(0.2, 4.0 * rise))};
         shoulder.AddShoulder(0.3 + 0.5 * testsupport::NextUniform(draw), 0.3 + 0.5 * testsupport::NextUniform(draw));
         const double sd = std::fabs(shoulder.amplitude) / (10.0 + 10.0 * testsupport::NextUniform(draw));
         return Recording{{shoulder}, {}, NoiseKind::Pink, sd,
                          shoulder.onset + shoulder.PeakTime() + 3.0 * shoulder.decay};
       }},
      {"after a blank", 40, 4099, 1, 40, true,
       [](uint32_t, uint32_t& draw) {
         Recording r{{}, {}, NoiseKind::White, 2.0, 0.0};
         double at = 0.2;
         for (int i = 0; i < 3; ++i) {
           const double from = at, to = from + LogUniform(draw, 0.03, 0.3);
           r.blanks.emplace_back(from, to);
           const double rise = LogUniform(draw, 1e-4, 0.002);
           r.currents.push_back({1, to + LogUniform(draw, 0.005, 0.06), -24.0, rise,
                                 LogUniform(draw, std::max(0.003, 3.0 * rise), 0.05)});
           at = r.currents.back().onset + r.currents.back().PeakTime() + 5.0 * r.currents.back().decay + 0.05;
         }
         r.seconds = at;
         return r;
       }},
      {"after a slow current of the other sign", 80, 5393, 2, 40, true,
       [](uint32_t seed, uint32_t& draw) {
         const double sd = 2.0;
         const Current slow{1, 1.0, sd * (20.0 + 40.0 * testsupport::NextUniform(draw)),
                            LogUniform(draw, 0.0015, 0.008), LogUniform(draw, 0.02, 0.1)};
         const Current rider{1, slow.onset + slow.PeakTime(), -sd * (8.0 + 12.0 * testsupport::NextUniform(draw)),
                             LogUniform(draw, 1e-4, 6e-4), LogUniform(draw, 0.002, 0.008)};
         const double rise = LogUniform(draw, 1e-4, 6e-4);
         const Current fast{1, slow.onset + slow.PeakTime() + (2.0 + 8.0 * testsupport::NextUniform(draw)) * slow.decay,
                            -sd * (20.0 + 40.0 * testsupport::NextUniform(draw)), rise, LogUniform(draw, 0.003, 0.01)};
         return Recording{{slow, rider, fast}, {}, seed % 2 ? NoiseKind::White : NoiseKind::Pink, sd,
                          fast.onset + fast.PeakTime() + 3.0 * fast.decay};
       }},
  };
  for (const Row& row : rows) {
    int read = 0;
    std::string cases;
    for (uint32_t seed = 1; seed <= row.seeds; ++seed) {
      uint32_t draw = seed * row.salt;
      const Recording r = row.draw(seed, draw);
      std::vector<double> x = Continuous(r.currents, r.seconds, r.noise, seed, r.sd);
      for (const auto& [from, to] : r.blanks)
        std::fill(x.begin() + static_cast<std::ptrdiff_t>(from * kFineRate),
                  x.begin() + static_cast<std::ptrdiff_t>(to * kFineRate),
                  x[static_cast<size_t>(from * kFineRate) - 1]);
      for (int drawn = 0; drawn < row.rates; ++drawn) {
        const double rate = SomeRate(draw);
        draw = draw * 1664525u + 1013904223u;
        HostPtr<DataDocument> document = SamplesDocument(Sampled(x, rate, 1.0), 1.0 / rate);
        const std::vector<Event> events = ParseEvents(Run(document.Get(), Chain(true, true), 0));
        for (const Current& c : r.currents) {
          // Currents of the other sign, and those on their tops, are the course the others ride on.
          const bool rides = std::any_of(r.currents.begin(), r.currents.end(), [&](const Current& o) {
            return o.amplitude > 0.0 && c.onset > o.onset && c.onset < o.onset + 2.0 * o.PeakTime();
          });
          if (c.amplitude > 0.0 || rides) continue;
          ++read;
          const auto found = std::find_if(events.begin(), events.end(), [&](const Event& e) {
            const double peak = Int(e, "tick") / rate - c.onset;
            return peak > 0.0 && peak < 2.0 * c.PeakTime() + c.decay / 3.0 + 0.003;
          });
          // Heights are downward: short is above the amplitude.
          const double off = found == events.end() ? 1e300
                                                   : std::atof(found->at("value").c_str()) -
                                                         std::atof(found->at("baseline").c_str()) - c.amplitude;
          if (off > 4.0 * r.sd || (row.overToo && off < -4.0 * r.sd))
            cases += "\n" + std::string(Name(r.noise)) + " seed " + std::to_string(seed) + " at " +
                     std::to_string(rate) + " Hz: " + (found == events.end() ? "no event" : std::to_string(off));
        }
      }
    }
    const auto outside = std::count(cases.begin(), cases.end(), '\n');
    EXPECT_LE(outside * row.oneIn, read) << row.name << ": " << outside << " of " << read << " outside:" << cases;
  }
}

// Pairs drawn at random, each at three rates drawn at random from 5 to 100 kHz (any whole number of Hz): a current
// from rest (24 to 60 either way, rise 0.1 to 15 ms, decay 2 to 200 ms) and a second one (10 to 40 either way, rise
// 0.1 to 2 ms) on its fall, 0.5 to 20 decay constants after its peak and at least 4 ms after its onset,
// noise-free or in white noise of 1, detected in the second's direction at 5 noise SDs (absolute 5 noise-free) with
// a 3 ms interval. No event's window reaches into the next one's rise: each event's window ends at the next one's
// foot, and the event before the second current's own peaks before that current's onset. A first current of the
// second's sign peaks within itself, its Height the same at every rate; one that fell for longer than it rose
// before the second began has a top of its own: the second's foot lies after it. A second current of the other sign
// reads its Height within half to twice its rise above the course at its onset; in 48 more pairs it rides 1 to 2 decay
// constants after a slow current (rise 1.5 to 8 ms, decay 20 to 100 ms), whose top and rise lie within as long again
// before the rider as the rider lies after the top: where the course beyond a pause on the fall reached past that top,
// its flat bottom bent the fitted line, and the walk went back along the fall to read the rider at twice its Height
// (3 of 183 riders); now none. Detected the first current's way, a rider of the other sign gives no event from its
// onset to three of its decay constants on: its return to the course is no rise (where the lowest block of its flat
// trough lay a lag after its fall, the trough was read as the first current's decay slowing into it, and the return
// became an event in one analysis; now none).
TEST_F(RiseFootChainTest, NoEventReachesIntoTheNextOnesRise) {
  int pairs = 0;        // analyses in which the detector gave both currents of one sign an event
  int riders = 0;       // analyses that gave a second current of the other sign its event
  std::string misread;  // those whose Height lay outside half to twice its rise above the course at its onset
  std::string returns;  // riders of the other sign whose return gave an event the first current's way
  std::string missed;   // second currents of the detection's sign given no event
  for (uint32_t seed = 1; seed <= 96; ++seed) {
    uint32_t draw = seed * 6151u;
    const bool slowFall = seed > 48;  // a rider of the other sign 1 to 2 decay constants after a slow current
    const double sign = testsupport::NextUniform(draw) < 0.5 ? -1.0 : 1.0;
    const double secondSign = testsupport::NextUniform(draw) < 0.5 || slowFall ? -sign : sign;
    const double firstRise = slowFall ? LogUniform(draw, 0.0015, 0.008) : LogUniform(draw, 1e-4, 0.015);
    const Current first{1, 0.05, sign * (24.0 + 36.0 * testsupport::NextUniform(draw)), firstRise,
                        LogUniform(draw, std::max(slowFall ? 0.02 : 0.002, 3.0 * firstRise), slowFall ? 0.1 : 0.2)};
    const double rise = LogUniform(draw, 1e-4, seed % 3 == 0 ? 0.015 : 2e-3);
    const double after = std::max(0.004, first.PeakTime() + (slowFall ? 1.0 + testsupport::NextUniform(draw)
                                                                      : LogUniform(draw, 0.5, 20.0)) *
                                                                first.decay);
    const Current second{1, first.onset + after, secondSign * (10.0 + 30.0 * testsupport::NextUniform(draw)), rise,
                         std::max(LogUniform(draw, 0.002, 0.02), 3.0 * rise)};
    const bool noisy = seed % 2 == 0;
    const std::vector<double> x =
        Continuous({first, second}, first.onset + after + 0.15, noisy ? NoiseKind::White : NoiseKind::None, seed, 1.0);
    const std::wstring chain = Chain(secondSign < 0.0, noisy, 3);
    std::vector<double> heights, seconds;  // the first current's, and the second's, at each rate
    for (int r = 0; r < 3; ++r) {
      const double rate = std::round(LogUniform(draw, 5000.0, 100000.0));
      const std::string where = "seed " + std::to_string(seed) + " at " + std::to_string(rate) + " Hz";
      HostPtr<DataDocument> document = SamplesDocument(Sampled(x, rate, 1.0), 1.0 / rate);
      const std::vector<Event> events = ParseEvents(Run(document.Get(), chain, 0));
      for (size_t i = 0; i + 1 < events.size(); ++i)
        EXPECT_LE(Int(events[i], "limitTick"), Int(events[i + 1], "baseEndTick")) << where << ", event " << i;
      // The second current's event: the last one peaking on its rise or top.
      const auto own = std::find_if(events.rbegin(), events.rend(), [&](const Event& e) {
        const double peak = Int(e, "tick") / rate - second.onset;
        return peak >= 0.0 && peak < 2.0 * second.PeakTime() + second.decay / 3.0;
      });
      if (own != events.rend() && std::next(own) != events.rend()) {
        EXPECT_LE(Int(*std::next(own), "tick"), second.onset * rate + 1.0)
            << where << ": the event before the second current's peaks on its rise";
      }
      if (sign != secondSign) {
        // Detected the first current's way, the rider's return to the course is no event.
        for (const Event& e : ParseEvents(Run(document.Get(), Chain(sign < 0.0, noisy, 3), 0))) {
          const double peak = Int(e, "tick") / rate - second.onset;
          if (peak > 0.0 && peak < second.PeakTime() + 3.0 * second.decay)
            returns += where + ": " + std::to_string(std::atof(e.at("value").c_str()) -
                                                     std::atof(e.at("baseline").c_str())) + "; ";
        }
      }
      if (own != events.rend()) {
        seconds.push_back(std::atof(own->at("value").c_str()) - std::atof(own->at("baseline").c_str()));
      } else if (sign == secondSign) {
        missed += where + ": " + std::to_string(second.amplitude) + " rising over " + std::to_string(rise * 1e3) +
                  " ms, " + std::to_string(after * 1e3) + " ms after the first; ";
      }
      if (sign != secondSign && own != events.rend()) {
        ++riders;
        const double peak = second.onset + second.PeakTime();
        const double rose = first(peak) + second(peak) - first(second.onset);
        const double height = std::atof(own->at("value").c_str()) - std::atof(own->at("baseline").c_str());
        if (!(height / rose >= 0.5 && height / rose <= 2.0))
          misread += where + ": " + std::to_string(height) + " for " + std::to_string(rose) + "; ";
      }
      if (sign != secondSign || events.size() != 2u) continue;
      ++pairs;
      EXPECT_LT(Int(events[0], "tick"), second.onset * rate) << where << ": the first event peaks in the second";
      if (second.onset - first.onset > 2.0 * first.PeakTime() + 2.0 / rate) {
        EXPECT_GT(Int(events[1], "baseEndTick"), Int(events[0], "tick"))
            << where << ": the second reads from the first's foot";
      }
      heights.push_back(std::atof(events[0].at("value").c_str()) - std::atof(events[0].at("baseline").c_str()));
    }
    for (const double h : heights)
      EXPECT_NEAR(h, heights.front(), noisy ? 4.0 : 0.1 * std::fabs(first.amplitude)) << "seed " << seed;
    for (const double h : seconds) {
      if (noisy && sign != secondSign) continue;
      EXPECT_NEAR(h, seconds.front(), noisy ? 4.0 : 0.1 * std::fabs(second.amplitude)) << "seed " << seed << ", second";
    }
  }
  EXPECT_EQ(missed, "") << "second currents of the detection's sign in no event";
  EXPECT_GE(pairs, 32);
  EXPECT_GE(riders, 96);
  EXPECT_EQ(misread, "") << "riders of the other sign read outside half to twice their rise";
  EXPECT_EQ(returns, "") << "riders' returns read as events of the other sign";
}

// Two currents of one sign (15 to 80, rise 0.1 to 2 ms, decay 2 to 20 ms), the second 0.5 to 12 ms after the first or
// at its top, noise-free, at three rates drawn from 5 to 100 kHz (interval 3 ms). Each event peaks before the next
// one's foot; a first current that had fallen for less time than it rose when the second began lies in an event (the
// first event's foot lies no later than its onset, to a block); and where two rates give as many events the last one
// reads the same Height at both. A pair the detector joins into one event reads from where the first current rose at
// every rate (the first fell into the second's knee sooner than it had risen: a notch on one rise), never from the
// second's knee at some.
TEST_F(RiseFootChainTest, ClosePairsReadTheSameAtEveryRate) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    uint32_t draw = seed * 7411u;
    const double sign = testsupport::NextUniform(draw) < 0.5 ? -1.0 : 1.0;
    const auto drawn = [&](double onset) {
      const double rise = LogUniform(draw, 1e-4, 2e-3);
      return Current{1, onset, sign * (15.0 + 65.0 * testsupport::NextUniform(draw)), rise,
                     std::max(LogUniform(draw, 0.002, 0.02), 3.0 * rise)};
    };
    const Current first = drawn(0.05);
    const Current second = drawn(first.onset + (seed % 4 == 0 ? first.PeakTime() : LogUniform(draw, 5e-4, 0.012)));
    const std::vector<double> x = Continuous({first, second}, second.onset + 0.15, NoiseKind::None, seed, 0.0);
    const std::wstring chain = Chain(sign < 0.0, false, 3);
    std::vector<std::pair<size_t, double>> reads;  // at each rate: the events, and the last one's Height
    for (int r = 0; r < 3; ++r) {
      const double rate = std::round(LogUniform(draw, 5000.0, 100000.0));
      const std::string where = "seed " + std::to_string(seed) + " at " + std::to_string(rate) + " Hz (" +
                                std::to_string(first.amplitude) + " rising " + std::to_string(first.rise * 1e3) +
                                " ms, then " + std::to_string(second.amplitude) + " " +
                                std::to_string((second.onset - first.onset) * 1e3) + " ms later)";
      HostPtr<DataDocument> document = SamplesDocument(Sampled(x, rate, 1.0), 1.0 / rate);
      const std::vector<Event> events = ParseEvents(Run(document.Get(), chain, 0));
      ASSERT_FALSE(events.empty()) << where;
      for (size_t i = 0; i + 1 < events.size(); ++i)
        EXPECT_LT(Int(events[i], "tick"), Int(events[i + 1], "baseEndTick")) << where << ", event " << i;
      if (second.onset - first.onset < 2.0 * first.PeakTime()) {
        EXPECT_LE(Int(events[0], "baseEndTick"), (first.onset + 4e-4) * rate + 2.0) << where << ": the first current";
      }
      reads.emplace_back(events.size(), std::atof(events.back().at("value").c_str()) -
                                            std::atof(events.back().at("baseline").c_str()));
    }
    for (const auto& [count, height] : reads) {
      if (count != reads.front().first) continue;
      EXPECT_NEAR(height, reads.front().second, 0.05 * std::fabs(first.amplitude + second.amplitude))
          << "seed " << seed << ", " << count << " events";
    }
  }
}

// The recording turned over and detected upward gives the same events with every level turned over: isolated
// currents, riders after larger currents of either sign and currents on a slow one's top, at a rate drawn at random.
TEST_F(RiseFootChainTest, MirroredRecordingGivesTheMirroredEvents) {
  for (uint32_t seed = 1; seed <= 4; ++seed) {
    std::vector<Current> currents = IsolatedCurrents(seed * 104729u, 6);
    const double at = currents.back().onset + currents.back().PeakTime() + 5.0 * currents.back().decay;
    for (const Current& c : Riders(seed * 7717u, at, 4)) currents.push_back(c);
    for (int i = 0; i < 4; ++i) {
      currents.push_back({1, at + 1.2 + 0.15 * i, -120.0, 0.002, 0.03});
      currents.push_back({1, at + 1.2 + 0.15 * i + 0.002 * (i + 1), -27.0, 0.0003, 0.003});
    }
    const NoiseKind noise = seed % 2 ? NoiseKind::White : NoiseKind::Pink;
    const std::vector<double> x = Continuous(currents, at + 1.85, noise, seed, 1.5);
    const double rate = SomeRate(seed * 17u);
    HostPtr<DataDocument> down = SamplesDocument(Sampled(x, rate, 1.0), 1.0 / rate);
    HostPtr<DataDocument> up = SamplesDocument(Sampled(x, rate, -1.0), 1.0 / rate);
    const std::vector<Event> a = ParseEvents(Run(down.Get(), Chain(true, true), 0));
    const std::vector<Event> b = ParseEvents(Run(up.Get(), Chain(false, true), 0));
    ASSERT_EQ(a.size(), b.size()) << "seed " << seed << " at " << rate << " Hz";
    EXPECT_GE(a.size(), currents.size() / 2) << "seed " << seed;
    for (size_t i = 0; i < a.size(); ++i) {
      for (const auto& [field, cell] : a[i]) {
        const bool level = field == "value" || field == "baseline" || field == "polarity" || field == "maxValue";
        const std::string mirrored = !level || cell == "0" ? cell : cell[0] == '-' ? cell.substr(1) : "-" + cell;
        EXPECT_EQ(b[i].at(field), mirrored) << "seed " << seed << " at " << rate << " Hz, event " << i << " " << field;
      }
    }
  }
}

// Upward noise peaks on the slow return of inward currents (20-200 decaying over 0.1-1 s, noise SD 1; sixty recordings,
// and twenty more over 20 and 50 ms; and forty of currents of 20-60 decaying over 5-30 ms, each falling from the return
// of a smaller, faster one, so that the peak at the end of a return stands above the course that current fell from: 13
// of these rows read from that course, 10-19 SDs, where the walk took it for a level held), with the synaptic default
// detection (3 SDs, 5 ms) and the README's (5 SDs, 10 ms): most rose from nowhere and get no row (a swing of 1/f noise
// on the return lifts one from a knee no more than from none): one peak in three at most has one, one in 25 at most
// reads over 6 SDs (the noise's own reach), each row reads its Height from the return near its peak, never from the
// current's extreme, and all but 1 % of the detector's peaks no more than 10 SDs above the peak's own height above the
// return (an event's extreme may lie late in a long window on a rising return). A return that keeps rising faster than
// the trough may follow carries a noise peak's cycle on with it, as a slow rise carries its own past a pause, until the
// return pauses: that row reads from where its cycle rose, for one peak in a hundred at most. A return of 20 ms still
// lies below the trough, held at the floor, until its end, and holds the threshold at no measure from before it; nor
// does the return of a current 50 ms into the record, on a floor that is no rest yet, which the trough follows down to
// the current's bottom (a 100 ms return in 1/f noise held the measure from there: a noise peak read from 16 SD below);
// it is none yet while the average lies below it, and a 0.2-0.5 s return that met it on the way up was taken for a rise
// from rest, one event in place of its noise peaks.
TEST_F(RiseFootChainTest, NoisePeakOnASlowReturnIsMeasuredFromTheReturn) {
  const double decays[] = {0.1, 0.2, 0.5, 1.0, 0.02, 0.05};
  int peaks = 0, rows = 0, high = 0;
  std::string farRows;  // rows read from the far half of the return
  std::string tall;     // rows over 6 SDs high
  for (uint32_t seed = 1; seed <= 120; ++seed) {
    const NoiseKind noise = seed % 3 == 0 ? NoiseKind::Pink : seed % 3 == 1 ? NoiseKind::White : NoiseKind::LowPassed;
    uint32_t state = seed;
    std::vector<Current> inward{{2, 0.05, -20.0 - 180.0 * testsupport::NextUniform(state), 0.001, decays[seed <= 100 ? seed % 4 : 4 + seed % 2]}};
    std::vector<Current> currents = inward;
    double length = 0.05 + std::min(3.0 * inward[0].decay, 1.5);
    // From seed 61 on, pairs: a current of 20-60 decaying over 5-30 ms falls from the return of a smaller, faster one
    // (8-20 decaying over 1-3 ms) half a decay to one and a half after it, no course the signal held.
    if (seed > 60 && seed <= 100) {
      const double decay = LogUniform(state, 0.005, 0.03), earlierDecay = LogUniform(state, 0.001, 0.003);
      inward.clear();
      currents.clear();
      for (double at = 0.05; at < 0.05 + 40.0 * decay; at += 5.0 * decay) {
        const Current earlier{2, at, -8.0 - 12.0 * testsupport::NextUniform(state), 5e-4, earlierDecay};
        const double after = earlierDecay * (0.5 + testsupport::NextUniform(state));
        inward.push_back({2, at + after, -20.0 - 40.0 * testsupport::NextUniform(state), 5e-4, decay});
        currents.insert(currents.end(), {earlier, inward.back()});
        length = at + 5.0 * decay;
      }
    }
    const std::vector<double> x = Continuous(currents, length, noise, seed, 1.0);
    HostPtr<DataDocument> document = SamplesDocument(Sampled(x, 20000, 1.0), 1.0 / 20000);
    // The current a peak at t lies on, none within 2 ms of its onset (nor before the first, or on its pair's first).
    const auto lying = [&](double t) -> const Current* {
      const Current* on = nullptr;
      for (const Current& c : inward) on = t >= c.onset - 0.01 ? &c : on;
      return on != nullptr && t >= on->onset + 0.002 ? on : nullptr;
    };
    for (const wchar_t* detection : {L"0.5, 3, 5, 100, 1", L"0.5, 5, 10, 50, 1"}) {
      const std::wstring detector = std::wstring(L"PXDetect(ch1, 0, ") + detection + L")";
      const std::wstring chain =
          L"calcamax(ch1, calcbase(ch1, pcc(ch1, " + detector + L"), 1000, 5, -1, -1, 3, 0), 5, 1, 0)";
      for (const Event& e : ParseEvents(Run(document.Get(), detector, 0)))
        if (lying(Int(e, "tick") / 20000.0) != nullptr) ++peaks;
      for (const Event& e : ParseEvents(Run(document.Get(), chain, 0))) {
        const int32_t tick = Int(e, "tick");
        const double t = tick / 20000.0, value = std::atof(e.at("value").c_str());
        const Current* on = lying(t);
        if (on == nullptr) continue;
        double course = kBaseline;
        for (const Current& c : currents) course += c(t);
        const double bottom = kBaseline + on->amplitude;
        const double baseline = std::atof(e.at("baseline").c_str());
        const std::string where = "seed " + std::to_string(seed) + " peak at " + std::to_string(t) + " s";
        // From the half of the return nearer the peak.
        if (baseline <= (course + bottom) / 2.0) farRows += where + ": from " + std::to_string(baseline) + "; ";
        if (value - baseline > value - course + 10.0) ++high;
        if (value - baseline > 6.0) tall += where + ": " + std::to_string(value - baseline) + "; ";
        ++rows;
      }
    }
  }
  EXPECT_GE(peaks, 100);
  EXPECT_LE(rows * 3, peaks) << rows << " rows for " << peaks << " peaks";
  EXPECT_LE(std::count(tall.begin(), tall.end(), ';') * 25, peaks) << tall;
  EXPECT_LE(high * 100, peaks) << high << " of " << peaks << " read over 10 SDs above their height above the return";
  EXPECT_LE(std::count(farRows.begin(), farRows.end(), ';') * 100, peaks) << farRows;
}

// Downward responses of 15 to 40 noise SDs, rising over 0.1 to 2 ms, each 0.5 to 20 ms after a stimulus's artefact of
// either sign, 0.4 to four times its size and 0.1 to 1 ms long (rectangular, with an exponential tail of 0.3 to 1.5
// ms or an undershoot, or biphasic), in white or low-passed noise, detected downward at 0.4 of the response with a
// 1.5 ms interval at a rate drawn at random: each response reads its Height from the course it left (rest, or a tail
// still decaying), within four noise SDs, never from the artefact's top nor its own. All but one in 100 (0 of 653; 12
// before: 10 where a response as large as an artefact of the other sign, the signal back at rest between them below
// half way from the artefact's top to the response's peak, read from that top, and 2 in low-passed noise, 4.1 and 4.9
// SDs off). None where the artefact's phase of the response's sign comes first: the other phase, between that phase's
// row and the response, is seen to end at the row's peak.
TEST_F(RiseFootChainTest, ResponseAfterAnArtefactIsMeasuredFromRest) {
  int responses = 0, outside = 0, afterPhase = 0;
  std::string cases;  // those read outside
  for (uint32_t seed = 1; seed <= 64; ++seed) {
    uint32_t draw = seed * 7919u;
    std::vector<Current> currents;
    std::vector<std::pair<Current, double>> measured;  // each response, and what its artefact's tail adds to its rise
    const double size = 15.0 + 25.0 * testsupport::NextUniform(draw);
    // Of either sign: one of the response's sign is an event of its own, and the response's walk starts at its peak.
    const double artefact = (seed / 4 % 2 == 0 ? 1.0 : -1.0) * size * LogUniform(draw, 0.4, 4.0);
    const double width = LogUniform(draw, 1e-4, 1e-3), delay = 5e-4 + 0.0195 * testsupport::NextUniform(draw);
    // None, a tail, an undershoot, or a second phase of the other sign.
    const double tailShare = seed % 4 == 1 ? 0.4 : seed % 4 == 2 ? -0.15 : 0.0;
    const double tailDecay = LogUniform(draw, 3e-4, 1.5e-3);
    const double phases = seed % 4 == 3 ? 2.0 : 1.0;
    const Current response{1, 0.0, -size, LogUniform(draw, 1e-4, 2e-3), LogUniform(draw, 0.002, 0.01)};
    for (double at = 0.02; at < 0.5; at += 0.04 + delay) {
      const Current tail{2, at + phases * width, tailShare * artefact, 1e-5, tailDecay};
      const Current second{3, at + width, phases > 1.0 ? -artefact : 0.0, width, 0.0};
      Current r = response;
      r.onset = at + phases * width + delay;
      currents.insert(currents.end(), {{3, at, artefact, width, 0.0}, second, tail, r});
      measured.emplace_back(r, tail(r.onset + r.PeakTime()) - tail(r.onset));
    }
    const NoiseKind noise = seed / 8 % 2 == 0 ? NoiseKind::White : NoiseKind::LowPassed;
    const std::vector<double> x = Continuous(currents, 0.55, noise, seed, 1.0);
    const double rate = SomeRate(seed * 31u);
    const std::string where =
        "seed " + std::to_string(seed) + " (" + Name(noise) + ") at " + std::to_string(rate) + " Hz";
    HostPtr<DataDocument> document = SamplesDocument(Sampled(x, rate, 1.0), 1.0 / rate);
    const std::wstring chain = L"calcamax(ch1, calcbase(ch1, pcc(ch1, PXDetect(ch1, 1, 0.5, " +
                               std::to_wstring(0.4 * size) + L", 1.5, 50, 0)), 1000, 5, -1, -1, 3, 0), 5, 1, 0)";
    const std::vector<Event> events = ParseEvents(Run(document.Get(), chain, 0));
    for (const auto& [r, left] : measured) {
      const auto own = std::find_if(events.begin(), events.end(), [&](const Event& e) {
        return std::fabs(Int(e, "tick") / rate - (r.onset + r.PeakTime())) < r.PeakTime() + 0.5e-3;
      });
      if (own == events.end()) continue;  // the detector's to find, not the baseline's
      ++responses;
      const double height = std::atof(own->at("value").c_str()) - std::atof(own->at("baseline").c_str());
      if (std::fabs(height + size - left) <= 4.0) continue;
      ++outside;
      afterPhase += phases > 1.0 && artefact < 0.0 ? 1 : 0;
      cases += "\n" + where + ": the response at " + std::to_string(r.onset) + " s, " + std::to_string(delay * 1e3) +
               " ms after an artefact of " + std::to_string(artefact) + " for " + std::to_string(width * 1e3) +
               " ms (tail " + std::to_string(tailShare) + "), reads " + std::to_string(height) + " for " +
               std::to_string(left - size);
    }
  }
  EXPECT_GE(responses, 600);
  EXPECT_LE(outside * 100, responses) << outside << " of " << responses << " read outside four SDs:" << cases;
  EXPECT_EQ(afterPhase, 0) << cases;
}

// Bursts of 10 to 30 currents of 10 to 20 noise SDs, 1 to 5 ms apart (each rising in 0.1 to 0.4 ms and decaying over
// 0.5 to 2 ms, so each rides on the ones before), and as many 1 to 10 ms apart whose currents rise over 0.03 to 0.1 of
// the gap (of 3 ms at most) and decay over 0.2 to 0.5 of it, in white or low-passed noise at a rate drawn at random,
// detected at 5 SDs with an interval of 0.4 of the gap: each current that rises 8 SDs or more above the course at its
// onset has its row, which reads a Height within 0.5x-2x of that rise. The walk from one peak to the next holds a few
// blocks only, too few to measure the noise at its lag, where the currents' own curvature would take most of the rise
// for noise; and the previous current's fall into the trough it rises from may take a block or two, as its rise does.
// All but one in 50 (23 of 1815, 17 of them without a row, most of those the first current of a burst or in one 8 kHz
// burst 1 ms apart; 25 where the fall into a trough no lower than where the current before rose from and the return
// out of it were counted in whole blocks: such a trough, fallen into and left in as many blocks or one more, was taken
// for the return of a current of the other sign, and the next current rose from nowhere or came back to the one
// before; 9 of 863 in the first half before currents without a row were counted).
TEST_F(RiseFootChainTest, CurrentsInABurstAreMeasuredFromTheirOwnFoot) {
  int currents = 0, outside = 0;
  std::string cases;
  for (uint32_t seed = 1; seed <= 96; ++seed) {
    uint32_t draw = seed * 4099u;
    const bool fast = seed > 48;
    const double gap = fast ? LogUniform(draw, 0.001, 0.01) : LogUniform(draw, 0.001, 0.005);
    const int count = 10 + static_cast<int>(20.0 * testsupport::NextUniform(draw));
    std::vector<Current> burst;
    for (int i = 0; i < count; ++i) {
      const double rise = fast ? std::min(gap, 0.003) * (0.03 + 0.07 * testsupport::NextUniform(draw))
                               : LogUniform(draw, 1e-4, 4e-4);
      const double decay = fast ? gap * (0.2 + 0.3 * testsupport::NextUniform(draw)) : LogUniform(draw, 5e-4, 2e-3);
      burst.push_back({1, 0.05 + i * gap, -(10.0 + 10.0 * testsupport::NextUniform(draw)), rise,
                       std::max(decay, 3.0 * rise)});
    }
    const double seconds = 0.1 + count * gap;
    const NoiseKind noise = seed % 2 == 0 ? NoiseKind::White : NoiseKind::LowPassed;
    const std::vector<double> clean = Continuous(burst, seconds, NoiseKind::None, seed, 0.0);
    const std::vector<double> x = Continuous(burst, seconds, noise, seed, 1.0);
    const double rate = SomeRate(seed * 131u);
    const std::string where =
        "seed " + std::to_string(seed) + " (" + Name(noise) + ") at " + std::to_string(rate) + " Hz";
    HostPtr<DataDocument> document = SamplesDocument(Sampled(x, rate, 1.0), 1.0 / rate);
    const std::wstring chain = L"calcamax(ch1, calcbase(ch1, pcc(ch1, PXDetect(ch1, 1, 0.5, 5, " +
                               std::to_wstring(0.4 * gap * 1e3) + L", 50, 1)), 1000, 5, -1, -1, 3, 0), 5, 1, 0)";
    const std::vector<Event> events = ParseEvents(Run(document.Get(), chain, 0));
    const auto at = [&](double t) { return clean[std::min(static_cast<size_t>(t * kFineRate), clean.size() - 1)]; };
    for (const Current& c : burst) {
      const double peak = c.onset + c.PeakTime();
      const auto own = std::find_if(events.begin(), events.end(), [&](const Event& e) {
        return std::fabs(Int(e, "tick") / rate - peak) < c.PeakTime() + 2.0 / rate;
      });
      const double truth = at(peak) - at(c.onset);
      if (truth > -8.0) continue;  // a rise of 8 SDs at least
      ++currents;
      const double height = own == events.end() ? 0.0 : std::atof(own->at("value").c_str()) -
                                                        std::atof(own->at("baseline").c_str());
      if (height / truth >= 0.5 && height / truth <= 2.0) continue;
      ++outside;
      cases += "\n" + where + ": the current at " + std::to_string(c.onset) + " s reads " +
               (own == events.end() ? std::string("no row") : std::to_string(height)) + " for " + std::to_string(truth);
    }
  }
  EXPECT_GE(currents, 1000);
  EXPECT_LE(outside * 50, currents) << outside << " of " << currents << " outside 0.5x-2x:" << cases;
}

}  // namespace
}  // namespace host
