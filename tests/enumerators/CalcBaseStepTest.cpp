#include "enumerators/calcbase/CalcBaseStep.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>

#include "tests/enumerators/CalcStageCursors.h"
#include "tests/support/SeededNoise.h"

namespace {

using ZR::Enum::CalcBase::StepSettings;
using ZR::Enum::CalcBase::StepState;
using calcstages::RunOffline;

std::vector<EventBCalcBase> RunBase(const StepSettings& p, const std::vector<float>& v,
                                const std::vector<EventPkStm>& events, int32_t blockSize = 1024) {
  return RunOffline<StepState, StepSettings, EventPkStm, EventBCalcBase>(ZR::Enum::CalcBase::Step, p, v, events,
                                                                        blockSize);
}

// 0.2 everywhere, a short dip to -0.3 at 300..309 and a triangular peak of sign x 2.0 at tick 1000.
std::vector<float> DipAndPeak(float sign) {
  return calcstages::Samples(1200, [sign](int32_t t) {
    double v = 0.2;
    if (t >= 300 && t < 310) v = -0.3;
    if (t >= 990 && t <= 1010) v = 0.2 + 0.18 * (10 - std::abs(t - 1000));
    return sign * v;
  });
}

struct ModeCase {
  int32_t mode;
  double value;
  float baseline;
  int32_t start, end;
};

// On one signal the modes give their baselines: the long flat stretch before the peak, the fixed level with its last
// crossing, the dip with its last sample, and the flat stretch where the rise began.
TEST(CalcBaseStep, BaselineModesDifferAndMirror) {
  // Mode 3, the foot of the rise: the 0.2 ms averages (4 ticks) from the last one wholly before the rise back over
  // as many as the rise took, at least the noise's lag (5 of them), within the maximum length before the peak.
  const ModeCase cases[] = {{0, -1.0, 0.2f, 811, 990}, {1, 1.0, 1.0f, 993, 994}, {2, -1.0, -0.3f, 308, 309},
                            {3, -1.0, 0.2f, 968, 987}};
  for (const ModeCase& c : cases) {
    for (float sign : {1.0f, -1.0f}) {
      if (c.mode == 2 && sign < 0) continue;  // the lowest sample is not mirrored by its nature
      StepSettings p;
      p.mode = c.mode;
      p.baselineValue = sign * c.value;
      const auto out = RunBase(p, DipAndPeak(sign), {EventPkStm::Peak(1000.3, sign * 2.0f)});
      ASSERT_EQ(out.size(), 1u) << "mode " << c.mode;
      EXPECT_FLOAT_EQ(out[0].baseline, sign * c.baseline) << "mode " << c.mode << " sign " << sign;
      EXPECT_EQ(out[0].baseStartTick, c.start) << "mode " << c.mode << " sign " << sign;
      EXPECT_EQ(out[0].baseEndTick, c.end) << "mode " << c.mode << " sign " << sign;
      EXPECT_EQ(out[0].polarity, c.mode == 2 ? 1.0f : sign) << "mode " << c.mode;
      EXPECT_EQ(out[0].tick, 1000);
      EXPECT_EQ(out[0].fraction, 0.0f);
      EXPECT_EQ(out[0].value, static_cast<double>(sign * 2.0f));
      EXPECT_EQ(out[0].stimulusTick, -1);
      EXPECT_EQ(out[0].kind, kEventCalc);
    }
  }
}

// A quantised peak whose block before it holds its own value (the rise held for 4 to 12 ticks at its top) still rises
// from the flat stretch before it, and turned over it gives the same foot turned over.
TEST(CalcBaseStep, RiseFootOfAPeakTiedWithItsBlockMirrors) {
  for (int32_t plateau = 4; plateau <= 12; ++plateau) {
    for (float sign : {1.0f, -1.0f}) {
      const auto v = calcstages::Samples(1200, [&](int32_t t) {
        return sign * (t < 900 ? 0.25f : 0.25f + 0.0175f * static_cast<float>(std::min(t, 1000 - plateau) - 900));
      });
      StepSettings p;
      p.mode = 3;
      const auto out = RunBase(p, v, {EventPkStm::Peak(1000, v[1000])});
      ASSERT_EQ(out.size(), 1u);
      EXPECT_EQ(out[0].polarity, sign) << "plateau " << plateau;
      EXPECT_FLOAT_EQ(out[0].baseline, sign * 0.25f) << "plateau " << plateau;
    }
  }
}

// Block boundaries fall anywhere inside the segments: the result does not depend on them.
TEST(CalcBaseStep, BlockSizeDoesNotChangeResult) {
  for (int32_t mode : {0, 2, 3}) {
    StepSettings p;
    p.mode = mode;
    const auto a = RunBase(p, DipAndPeak(1.0f), {EventPkStm::Peak(1000, 2.0f)}, 1024);
    const auto b = RunBase(p, DipAndPeak(1.0f), {EventPkStm::Peak(1000, 2.0f)}, 3);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(std::memcmp(&a[0], &b[0], sizeof(EventBCalcBase)), 0) << "mode " << mode;
  }
}

// A stimulus followed by another stimulus is written alone (value no value) and, having no peak to measure
// against, without a baseline; a peak after a stimulus is paired with it; without a sample between two events
// the fallback baseline P x 0.999999 applies.
TEST(CalcBaseStep, PairsStimuliAndFallsBack) {
  const std::vector<float> v(400, 0.0f);
  const std::vector<EventPkStm> events = {EventPkStm::Stimulus(100), EventPkStm::Stimulus(200),
                                          EventPkStm::Peak(250, 3.0f), EventPkStm::Peak(251, 4.0f)};
  const auto out = RunBase(StepSettings(), v, events);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].tick, 100);
  EXPECT_EQ(out[0].stimulusTick, 100);
  EXPECT_TRUE(IsNoValue(out[0].value));
  EXPECT_EQ(DoubleBits(out[0].value), kNoValueDoubleBits);
  EXPECT_TRUE(IsNoValue(out[0].baseline));
  EXPECT_EQ(out[0].baseStartTick, -1);
  EXPECT_EQ(out[0].baseEndTick, -1);
  EXPECT_EQ(out[0].polarity, 1.0f);
  EXPECT_EQ(out[1].tick, 250);
  EXPECT_EQ(out[1].stimulusTick, 200);
  EXPECT_EQ(out[1].value, 3.0);
  EXPECT_EQ(out[2].tick, 251);
  EXPECT_EQ(out[2].stimulusTick, -1);
  EXPECT_EQ(out[2].baseline, static_cast<float>(4.0 * 0.999999));
  EXPECT_EQ(out[2].baseStartTick, 250);
  EXPECT_EQ(out[2].baseEndTick, 250);
}

// A sample exactly at the tolerance joins the segment, and so does one exactly the maximum length after its
// start; the next closes it.
TEST(CalcBaseStep, SegmentEdges) {
  // Tolerance 5 % of |10 - 0| = 0.5: the step to 0.5 at tick 100 still joins; the segment from 0 runs 0..500
  // (501 samples) and closes at 501; the rest, 501..599, then scores 99^2 x 9.5 / 2, more than 501^2 x 9.6 / 100.
  auto v = calcstages::Samples(700, [](int32_t t) { return t < 100 ? 0.0 : 0.5; });
  const auto out = RunBase(StepSettings(), v, {EventPkStm::Peak(600, 10.0f)});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].baseStartTick, 501);
  EXPECT_EQ(out[0].baseEndTick, 599);
  EXPECT_FLOAT_EQ(out[0].baseline, 0.5f);
}

// A search window after the stimulus: a segment closing at or before the window start is not eligible.
TEST(CalcBaseStep, SearchWindowAfterStimulus) {
  auto v = calcstages::Samples(500, [](int32_t t) {
    if (t < 200) return 0.0;
    if (t < 300) return 1.0;
    return t % 2 ? -0.5 : 0.5;  // segments of one sample, too short to matter
  });
  StepSettings p;
  p.searchStartTicks = 150;
  p.searchEndTicks = 400;
  const std::vector<EventPkStm> events = {EventPkStm::Stimulus(0), EventPkStm::Peak(450, 9.0f)};
  const auto out = RunBase(p, v, events);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].stimulusTick, 0);
  EXPECT_FLOAT_EQ(out[0].baseline, 0.0f);  // 0..199 closes at 200, after the window start
  EXPECT_EQ(out[0].baseEndTick, 199);
  p.searchStartTicks = 250;
  const auto late = RunBase(p, v, events);
  ASSERT_EQ(late.size(), 1u);
  EXPECT_FLOAT_EQ(late[0].baseline, 1.0f);
  EXPECT_EQ(late[0].baseStartTick, 200);
  EXPECT_EQ(late[0].baseEndTick, 299);
}

// After a stimulus the artefact is no baseline, whatever its shape: rest is the course before the stimulus (0, noise
// of 0.05 either way breaking it into segments of one sample, the tolerance 5 % of |1 - v|), and a segment after the
// stimulus farther from it than the noise allows (two SDs, 0.15), or ending at or after the response's foot (the
// lowest sample after the last one above the peak), is no baseline. Rest itself is a segment of the 40 samples before
// the artefact (60..99), scored as the others: a long flat stretch of rest before the foot outscores it and is the
// baseline, one sample at rest by chance does not. Where rest wins, or no segment is left, its span runs to the foot
// (the sample before the peak without one), and every peak is measured upward from it.
TEST(CalcBaseStep, ArtefactAfterStimulusIsNoBaseline) {
  struct ArtefactCase {
    const char* shape;
    double (*artefact)(int32_t t);  // the artefact's level at tick t (100 on), the stimulus on tick 100
    int32_t peak;
    float baseline;
    int32_t start, end;
  };
  const ArtefactCase cases[] = {
      {"up, rest after it", [](int32_t t) { return t < 110 ? 3.0 : 0.0; }, 200, 0.0f, 60, 111},
      {"up, a flat stretch of rest after it",
       [](int32_t t) { return t < 110 ? 3.0 : t < 195 ? (t % 2 ? 0.05 : -0.05) : -0.1; }, 200, 0.0f, 110, 194},
      {"down, rest after it", [](int32_t t) { return t < 110 ? -3.0 : 0.0; }, 200, 0.0f, 60, 101},
      {"up, one sample of rest, not scored", [](int32_t t) { return t < 110 ? 3.0 : 0.0; }, 111, 0.0f, 60, 110},
      {"up, then an undershoot", [](int32_t t) { return t < 110 ? 3.0 : -1.0; }, 130, 0.0f, 60, 111},
      {"down, then a tail", [](int32_t t) { return t < 110 ? -3.0 : -2.0 * std::exp((110 - t) / 50.0); }, 150,
       0.0f, 60, 101},
      {"biphasic, down then up", [](int32_t t) { return t < 105 ? -3.0 : 3.0; }, 110, 0.0f, 60, 109},
  };
  for (const ArtefactCase& c : cases) {
    const auto v = calcstages::Samples(300, [&c](int32_t t) {
      const double noise = t % 2 ? -0.05 : 0.05;
      return t >= 100 && t < c.peak ? noise + c.artefact(t) : noise;
    });
    StepSettings p;
    p.searchStartTicks = 0;
    p.searchEndTicks = 200;
    for (const int32_t block : {1024, 7}) {
      const auto out = RunBase(p, v, {EventPkStm::Stimulus(100), EventPkStm::Peak(c.peak, 1.0f)}, block);
      ASSERT_EQ(out.size(), 1u);
      EXPECT_NEAR(std::fabs(out[0].baseline), c.baseline, 0.005) << c.shape << " block " << block;
      EXPECT_EQ(out[0].polarity, 1.0f) << c.shape;
      EXPECT_EQ(out[0].baseStartTick, c.start) << c.shape;
      EXPECT_EQ(out[0].baseEndTick, c.end) << c.shape;
    }
  }
}

// Mode 2 with no sample between the events: the level is +infinity.
TEST(CalcBaseStep, LowestWithoutSamplesIsInfinite) {
  StepSettings p;
  p.mode = 2;
  const auto out = RunBase(p, std::vector<float>(50, 1.0f), {EventPkStm::Peak(0, 2.0f)});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(std::isinf(out[0].baseline));
  EXPECT_GT(out[0].baseline, 0.0f);
}

}  // namespace

namespace {

// Two segments with exactly equal scores (100^2 x 10 / 200 = 100^2 x 5 / 100 = 500): the later one is the
// baseline.
TEST(CalcBaseStep, LaterSegmentWinsATie) {
  auto v = calcstages::Samples(320, [](int32_t t) {
    if (t < 100) return 0.0;
    if (t < 200) return 5.0;
    return t % 2 ? -1.0 : 1.0;  // one-sample segments that score little
  });
  const auto out = RunBase(StepSettings(), v, {EventPkStm::Peak(299, 10.0f)});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].baseline, 5.0f);
  EXPECT_EQ(out[0].baseStartTick, 100);
  EXPECT_EQ(out[0].baseEndTick, 199);
}

// An event at the tick of the previous one on the last sample: nothing is left to skip, so the record is written
// when the data has ended rather than lost waiting for a sample that never comes.
TEST(CalcBaseStep, SecondEventOnTheLastSampleIsWritten) {
  for (int32_t mode : {0, 1, 2}) {
    StepSettings p;
    p.mode = mode;
    const auto out =
        RunBase(p, std::vector<float>(100, 0.5f), {EventPkStm::Peak(99, 2.0f), EventPkStm::Peak(99, 3.0f)});
    ASSERT_EQ(out.size(), 2u) << "mode " << mode;
    EXPECT_EQ(out[1].tick, 99);
    EXPECT_EQ(out[1].value, 3.0);
  }
}

// Peaks become known before the samples in front of them have arrived, and samples come in uneven blocks, so a
// measurement stops part-way and is resumed. The fixed and lowest-sample modes repeat the measurement and give
// exactly the offline records; the dip that sets the lowest level lies early, before any interruption. So does the
// rise-foot mode, which reads every sample before the peak again.
TEST(CalcBaseStep, ResumedFixedAndLowestModesMatchOffline) {
  const auto v = calcstages::Samples(3000, [](int32_t t) {
    const int32_t k = t % 1000;
    if (k >= 100 && k < 110) return -0.5 - 0.01 * (t / 1000);  // a dip early in each interval
    if (k >= 890 && k <= 910) return 0.2 + 0.18 * (10 - std::abs(k - 900));
    return 0.2 + 0.001 * (k % 7);
  });
  const std::vector<EventPkStm> peaks = {EventPkStm::Peak(900, 2.0f), EventPkStm::Peak(1900, 2.0f),
                                         EventPkStm::Peak(2900, 2.0f)};
  for (int32_t mode : {1, 2, 3}) {
    StepSettings p;
    p.mode = mode;
    p.baselineValue = 0.25;
    const auto offline = RunBase(p, v, peaks);
    ASSERT_EQ(offline.size(), 3u);
    if (mode == 2) {
      EXPECT_EQ(offline[1].baseline, -0.51f);
    }
    const auto online = calcstages::RunOnline<StepState, StepSettings, EventPkStm, EventBCalcBase>(
        ZR::Enum::CalcBase::Step, p, v, peaks, {37, 1, 250, 13, 3, 400}, -600);
    ASSERT_EQ(online.size(), offline.size()) << "mode " << mode;
    for (size_t i = 0; i < offline.size(); ++i) {
      EXPECT_EQ(std::memcmp(&online[i], &offline[i], sizeof(EventBCalcBase)), 0)
          << "mode " << mode << " record " << i;
    }
  }
}

// A peak known only by its extreme (mode 3) is measured from where its rise began: a small event riding on a larger
// one's fall takes the fall's level at its onset, not the larger event's top (which would turn its polarity) nor
// the level before it; one riding on the slow return of a current of the other sign takes the return's level at
// its onset, not the bottom of that current; a slow rise on noise takes the flat stretch before it, not samples of
// its own rise; upward and downward alike.
TEST(CalcBaseStep, RiseFootIsWhereTheRiseBegan) {
  struct Case {
    const char* name;
    double small, rise;  // the later event's amplitude and time to peak (ticks; an alpha shape)
    int32_t onset;       // of the later event; a larger one decaying over 160 ticks starts at 1000
    double large;        // its amplitude: -70 the later event's sign, 60 the other
    double noise;        // peak-to-peak of the uniform noise
    float foot;          // where the trace stood at the later onset (noise-free), and the tolerance
    float tolerance;
  };
  const Case cases[] = {
      {"riding 2 decay constants after", -12.0, 8.0, 1320, -70.0, 0.0, -70.0f * std::exp(-310.0f / 160.0f), 0.3f},
      {"riding 8 decay constants after", -12.0, 8.0, 2280, -70.0, 0.2, -70.0f * std::exp(-1270.0f / 160.0f), 0.3f},
      {"slow rise on noise", -12.0, 80.0, 6000, -70.0, 3.0, 0.0f, 1.0f},
      {"on a return 1 decay constant after", -12.0, 8.0, 1170, 60.0, 0.0, 60.0f * std::exp(-160.0f / 160.0f), 1.0f},
      {"on a return 3 decay constants after", -12.0, 8.0, 1490, 60.0, 0.6, 60.0f * std::exp(-480.0f / 160.0f), 0.6f},
      {"slow rise on a return", -12.0, 30.0, 1330, 60.0, 0.6, 60.0f * std::exp(-320.0f / 160.0f), 1.5f},
  };
  for (const Case& c : cases) {
    for (float sign : {1.0f, -1.0f}) {
      uint32_t seed = 7;
      const auto v = calcstages::Samples(7000, [&](int32_t t) {
        const auto alpha = [](double a, double tp, double s) {
          return s <= 0 ? 0.0 : a * s / tp * std::exp(1 - s / tp);
        };
        const double large =
            t < 1000 ? 0.0 : t < 1010 ? c.large * (t - 1000) / 10 : c.large * std::exp(-(t - 1010) / 160.0);
        seed = seed * 1664525u + 1013904223u;
        return sign * (large + alpha(c.small, c.rise, t - c.onset)) + c.noise * ((seed >> 8) / 16777216.0 - 0.5);
      });
      int32_t peak = c.onset;
      for (int32_t t = c.onset; t < c.onset + 3 * static_cast<int32_t>(c.rise); ++t)
        if (sign * v[static_cast<size_t>(t)] < sign * v[static_cast<size_t>(peak)]) peak = t;
      StepSettings p;
      p.mode = 3;
      p.maxBaselineTicks = 5000;
      const auto out =
          RunBase(p, v, {EventPkStm::Peak(1010, v[1010]), EventPkStm::Peak(peak, v[static_cast<size_t>(peak)])});
      ASSERT_EQ(out.size(), 2u) << c.name;
      EXPECT_EQ(out[1].polarity, -sign) << c.name;
      EXPECT_NEAR(out[1].baseline, sign * c.foot, c.tolerance) << c.name << " sign " << sign;
      EXPECT_LE(out[1].baseEndTick, c.onset + 2) << c.name;
      EXPECT_NEAR(out[0].baseline, 0.0f, 0.2f + 0.1f * static_cast<float>(c.noise)) << c.name;
      EXPECT_EQ(out[0].polarity, c.large < 0 ? -sign : sign) << c.name;
    }
  }
}

// A slow current with a broad top (rising over 1 to 15 ms, decaying over 50 to 200 ms, 15 to 25 noise SDs, at 50 kHz
// in blocks of 0.2 ms) whose peak sample stands 4 to 6 SDs above its top, as the largest of the noise's samples on a
// long top now and then does: the foot is where the rise began, never a block of the top below that sample. All but
// one in 50: a block next to the peak's may still lie low enough in the noise to end the top there. The noise is
// white, white under 50 Hz hum (a swing of 0.9 SD), or low-passed over 0.1 to 0.5 ms: the foot's level is the course
// the rise left, no farther from the rest than that swing; a line fitted over a swing of the noise and carried to
// the foot lands beyond it, and so does a course cut short past a foot block the noise took low. All but one in 200.
TEST(CalcBaseStep, RiseFootOfABroadTopIsBelowTheTop) {
  int onTop = 0, offCourse = 0;
  std::string cases;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    uint32_t draw = seed * 2654435761u;
    const double sign = seed % 2 ? 1.0 : -1.0;
    const double rise = 50.0 * std::pow(15.0, testsupport::NextUniform(draw));  // ticks
    const double decay = 2500.0 * std::pow(4.0, testsupport::NextUniform(draw));
    const double amplitude = 15.0 + 10.0 * testsupport::NextUniform(draw);
    const double top = rise * decay / (decay - rise) * std::log(decay / rise);  // ticks from the onset
    const auto current = [&](double s) {
      const double scale = std::exp(-top / decay) - std::exp(-top / rise);
      return s > 0 ? amplitude * (std::exp(-s / decay) - std::exp(-s / rise)) / scale : 0.0;
    };
    const int32_t onset = 6000;
    const auto peak = static_cast<int32_t>(onset + top + 0.2 * decay * testsupport::NextUniform(draw));
    const int kind = static_cast<int>(seed % 3);
    uint32_t noiseDraw = seed * 40503u;
    const double phase = 6.2832 * testsupport::NextUniform(noiseDraw);
    testsupport::Noise noise(seed, kind == 2 ? 5.0 + 20.0 * testsupport::NextUniform(noiseDraw) : 0.0);
    auto v = calcstages::Samples(peak + 1, [&](int32_t t) {
      const double hum = kind == 1 ? 0.9 * std::sin(6.2832 * t / 1000.0 + phase) : 0.0;
      return sign * current(t - onset) + noise(kind == 1 ? 0.75 : 1.0) + hum;
    });
    const double spike = 4.0 + 2.0 * testsupport::NextUniform(draw);
    v[static_cast<size_t>(peak)] = static_cast<float>(sign * (current(peak - onset) + spike));
    // The detector's peak is the highest sample: one of the top's where the spike on the fall stands lower.
    int32_t highest = peak;
    for (int32_t t = onset; t < peak; ++t)
      if (sign * v[static_cast<size_t>(t)] > sign * v[static_cast<size_t>(highest)]) highest = t;
    v.resize(static_cast<size_t>(highest) + 1);
    StepSettings p;
    p.mode = 3;
    p.maxBaselineTicks = 50000;
    p.footBlockTicks = 10;
    const auto out = RunBase(p, v, {EventPkStm::Peak(highest, v[static_cast<size_t>(highest)])});
    ASSERT_EQ(out.size(), 1u);
    const double off = sign * out[0].baseline;
    if (std::fabs(off) <= 1.0) continue;
    ++(off > 2.0 ? onTop : offCourse);
    cases += "\nseed " + std::to_string(seed) + ": noise " + std::to_string(kind) + ", rise " + std::to_string(rise) +
             ", decay " + std::to_string(decay) + " ticks, foot " + std::to_string(out[0].baseline);
  }
  EXPECT_LE(onTop * 50, 200) << onTop << " feet on the top:" << cases;
  EXPECT_LE(offCourse * 200, 200) << offCourse << " feet off the course:" << cases;
}

// Noise peaks on the return of an inward current (20 to 200 noise SDs), each the highest of 40 samples: each reads
// from the return near it. Where the return is longer than the stretch looked back over (decaying over one to three
// times its 1000 ticks, the current's bottom up to a fifth of them before its start), never from that bottom, whose
// course beyond lies outside the stretch; where the current lies within the stretch (its bottom 300 to 900 ticks
// before the peak, decaying over 0.1 to 0.3 of that), never from the return below the course it came back to, on
// which the peak's top ends within the noise. All but one in 100.
TEST(CalcBaseStep, NoisePeakOnAReturnReadsFromTheReturn) {
  int far = 0;
  std::string cases;
  for (uint32_t seed = 1; seed <= 400; ++seed) {
    uint32_t draw = seed * 2246822519u;
    const bool within = seed > 200;
    const double amplitude = -20.0 - 180.0 * testsupport::NextUniform(draw);
    const double a = testsupport::NextUniform(draw), b = testsupport::NextUniform(draw);
    const int32_t bottom = 2000, window = 1000;
    const auto near = static_cast<int32_t>(bottom + (within ? 300 + 600.0 * a : window + 20 + 200.0 * b));
    const double decay = within ? (near - bottom) * (0.1 + 0.2 * b) : 1000.0 * (1.0 + 2.0 * a);
    const auto course = [&](int32_t t) { return t < bottom ? 0.0 : amplitude * std::exp(-(t - bottom) / decay); };
    testsupport::Noise noise(seed);
    const auto v = calcstages::Samples(near + 20, [&](int32_t t) { return course(t) + noise(1.0); });
    int32_t peak = near - 20;
    for (int32_t t = peak; t < near + 20; ++t)
      if (v[static_cast<size_t>(t)] > v[static_cast<size_t>(peak)]) peak = t;
    StepSettings p;
    p.mode = 3;
    p.maxBaselineTicks = window;
    const auto out = RunBase(p, v, {EventPkStm::Peak(peak, v[static_cast<size_t>(peak)])});
    ASSERT_EQ(out.size(), 1u);
    if (out[0].baseline < course(peak) - 6.0) {
      ++far;
      cases += "\nseed " + std::to_string(seed) + ": " + std::to_string(out[0].baseline) + " for " +
               std::to_string(course(peak));
    }
  }
  EXPECT_LE(far * 100, 400) << far << " read from below the return:" << cases;
}

// The highest sample of a millisecond on the top or the fall of a slow current (rising over 1 to 8 ms, decaying over
// 20 to 100 ms, 20 to 60 noise SDs, at 20 kHz in blocks of 0.2 ms), 1 to 30 ms past the current's peak, is noise on
// that course: it rose from nowhere (its baseline is its own peak), and the current keeps its foot. A current of 8
// to 12 SDs rising there in 0.2 to 1 ms is an event: both are measured from where they rose. So is the highest sample
// of a millisecond 3 to 5 decays after a current of the other sign (15 to 30 SDs, decaying over 2 to 5 ms) riding on
// the slow one's peak: its return brought the signal back onto the course, and no higher. So is a current of 8 to 20
// SDs (rising over 0.1 to 0.5 ms, decaying over 1.5 to 6) 0.5 to 1 decay constants after a fast one's peak (rising
// over 0.1 to 0.6 ms, decaying over 3 to 10), where that one still falls steeply into the rider's rise: read within
// half to twice its rise above the course at its onset. Upward and downward; all but one in 50 of the first two, one
// in 25 of the third (noise may leave the top of that return above the course), one in 16 of the last (a rider of 8
// SDs on so steep a fall rises little above it). Where the bottom the fast current's decay took the signal into was
// taken for the trough of a current of the other sign, 18 of 200 of the last were no event or read outside; now 10.
TEST(CalcBaseStep, NoisePeakOnACurrentRoseFromNowhereAnEventThereDidNot) {
  int wrong[4] = {0, 0, 0, 0};
  std::string cases;
  for (uint32_t seed = 1; seed <= 500; ++seed) {
    uint32_t draw = seed * 2654435761u;
    const bool fast = seed > 300;  // a rider on a fast current's fall
    const double sign = seed % 2 ? 1.0 : -1.0;
    const double r = fast ? 2.0 * std::pow(6.0, testsupport::NextUniform(draw))
                          : 20.0 * std::pow(8.0, testsupport::NextUniform(draw));
    const double d = fast ? 60.0 + 140.0 * testsupport::NextUniform(draw)
                          : 400.0 * std::pow(5.0, testsupport::NextUniform(draw));
    const double top = r * d / (d - r) * std::log(d / r);
    const double size = (20.0 + 40.0 * testsupport::NextUniform(draw)) / (std::exp(-top / d) - std::exp(-top / r));
    // a rider of the same sign, none, one of the other sign on the peak, one of the same sign on a fast fall
    const int kind = fast ? 3 : static_cast<int>(seed % 6 / 2);
    const bool rider = kind == 0 || kind == 3;
    const auto later = static_cast<int32_t>(
        kind == 2   ? 2000 + top + 2.0
        : kind == 3 ? 2000 + top + d * (0.5 + 0.5 * testsupport::NextUniform(draw))
                    : 2000 + top + 20.0 + 580.0 * testsupport::NextUniform(draw));
    const double small = kind == 3 ? 8.0 + 12.0 * testsupport::NextUniform(draw)
                         : rider   ? 8.0 + 4.0 * testsupport::NextUniform(draw)
                         : kind == 2 ? -15.0 - 15.0 * testsupport::NextUniform(draw) : 0.0;
    const double riderRise = kind == 3   ? 2.0 + 8.0 * testsupport::NextUniform(draw)
                             : kind == 2 ? 2.0 + 4.0 * testsupport::NextUniform(draw)
                                         : 4.0 + 16.0 * testsupport::NextUniform(draw);
    const double riderDecay = kind == 3   ? 30.0 + 90.0 * testsupport::NextUniform(draw)
                              : kind == 2 ? 40.0 + 60.0 * testsupport::NextUniform(draw) : 200.0;
    const auto after = static_cast<int32_t>(riderDecay * (3.0 + 2.0 * testsupport::NextUniform(draw)));
    testsupport::Noise noise(seed);
    const auto clean = [&](int32_t t) {
      const double s = std::max(t - 2000, 0), l = std::max(t - later, 0);
      const double rising = small * (1 - std::exp(-l / riderRise)) * std::exp(-l / riderDecay);
      return sign * (size * (std::exp(-s / d) - std::exp(-s / r)) + rising);
    };
    const auto v = calcstages::Samples(later + 1000, [&](int32_t t) { return clean(t) + noise(1.0); });
    const auto highestIn = [&](int32_t from, int32_t to) {
      for (int32_t t = from + 1; t < to; ++t)
        if (sign * v[static_cast<size_t>(t)] > sign * v[static_cast<size_t>(from)]) from = t;
      return from;
    };
    const int32_t first = highestIn(2000, later - (kind == 2 ? 1 : 10));
    const int32_t second = kind == 2   ? highestIn(later + after, later + after + 20)
                           : kind == 3 ? highestIn(later, later + 100)
                                       : highestIn(later - 10, later + 100);
    StepSettings p;
    p.mode = 3;
    p.maxBaselineTicks = 2000;
    p.footBlockTicks = 4;
    const auto out = RunBase(p, v, {EventPkStm::Peak(first, v[static_cast<size_t>(first)]),
                                    EventPkStm::Peak(second, v[static_cast<size_t>(second)])});
    // The fast fall's rider: its Height against its rise above the course at its onset.
    double rise = 0.0;
    for (int32_t t = later; t < later + 100; ++t) rise = std::max(rise, sign * (clean(t) - clean(later)));
    const double ratio = out.size() == 2u ? sign * (v[static_cast<size_t>(second)] - out[1].baseline) / rise : 0.0;
    if (out.size() == 2u && !out[0].RoseFromNowhere() && out[1].RoseFromNowhere() == !rider &&
        (kind != 3 || (ratio >= 0.5 && ratio <= 2.0)))
      continue;
    ++wrong[kind];
    cases += "\nseed " + std::to_string(seed) + ", rise " + std::to_string(r) + ", decay " + std::to_string(d);
  }
  EXPECT_LE(wrong[0] * 50, 100) << cases;
  EXPECT_LE(wrong[1] * 50, 100) << cases;
  EXPECT_LE(wrong[2] * 25, 100) << cases;
  EXPECT_LE(wrong[3] * 16, 200) << cases;
}

// Bursts of currents of alternating sign at 100 to 316 Hz (10 to 100 kHz, blocks of 0.2 ms; rising over 0.03 to 0.1
// of the interval, 0.3 ms at most, decaying over 0.15 to 0.4 of it, 8 to 20 SDs of noise low-passed over 0.1 to 0.5
// ms): each upward current rises out of the return of the downward one before it, and reads its rise above the
// course at its onset within 0.5x to 2x; so in bursts at up to 1000 Hz, where the return takes a block or two and
// the top the peak stands on may reach over the peak's block. All but one in 40. The walks look back as far as the
// analyses' 1000 ms, to the upward current before: the currents between fill their samples, and the noise measured
// over them swells (by half again), so that a rise of 8 SDs may stand within it; such a walk takes the noise the
// last 32 ms show in their quietest quarter. In 200 more bursts at 100 to 160 Hz at 10 and 20 kHz, each upward
// current of 8 to 10 SDs after a downward one of 15 to 20 decaying over 0.3 to 0.4 of the interval (the walk that
// current fills most), all but one in 50 (1 in 40 were outside when such walks measured the noise themselves). In 200
// more such bursts of 30 currents at 125 to 180 Hz at 10 kHz, which fill those 32 ms throughout and swell that measure
// too (by up to twice), so that the top the peak stands on may reach down a rise of a block or two: all but one in 60
// (1 in 54 where the turn from the return was looked for only at the first block past that top; 1 in 72 now).
// In 800 bursts of 12 currents of one sign at 100 to 1000 Hz (decaying over 0.2 to 0.5 of the interval), each
// current rises out of the trough the one before decayed into, often in a block or two as it fell: to a whole block,
// as fast as a current of the other sign falls into its trough and comes back. All but one in 800 (9 of 8800; 15
// rose from nowhere or read outside where the fall and the return were counted in whole blocks, the fall allowed one
// more, and such a trough was taken for a return; 8 where they were timed between crossings of the block means
// wherever the trough lay, but then the deeper trough of two overlapping currents of the other sign, fallen into more
// slowly than the second came back, gave a real recording's noise peak 0.2 s later a Height of 39 pA from it).
TEST(CalcBaseStep, CurrentRisingOutOfAnAlternatingBurstsTroughReadsItsRise) {
  int rows = 0, outside = 0, filledRows = 0, filledOutside = 0, longRows = 0, longOutside = 0;
  int oneSignRows = 0, oneSignOutside = 0;
  std::string cases;
  for (uint32_t seed = 1; seed <= 1400; ++seed) {
    uint32_t draw = seed * 2246822519u;
    const bool oneSign = seed > 600;
    const bool filled = seed > 200 && !oneSign, throughout = seed > 400 && !oneSign;
    const int currents = throughout ? 30 : 12;
    const int32_t perMs = throughout ? 10
                          : filled   ? 10 * (1 + seed % 2)
                          : oneSign  ? std::array<int32_t, 6>{10, 20, 25, 40, 50, 100}[seed % 6]
                                     : std::array<int32_t, 4>{10, 20, 40, 100}[seed % 4];  // ticks
    const double u = testsupport::NextUniform(draw);
    // 100 to 316 Hz, then to 1000 Hz; filled, 100 to 160 Hz; throughout, 125 to 180 Hz
    const double gap =
        perMs * std::pow(10.0, throughout ? 0.75 + 0.15 * u : filled ? 0.8 + 0.2 * u : seed > 80 ? u : 0.5 + 0.5 * u);
    const double r = std::min(gap, 3.0 * perMs) * (0.03 + 0.07 * testsupport::NextUniform(draw));
    const double d = gap * (oneSign  ? 0.2 + 0.3 * testsupport::NextUniform(draw)
                            : filled ? 0.3 + 0.1 * testsupport::NextUniform(draw)
                                     : 0.15 + 0.25 * testsupport::NextUniform(draw));
    const double top = r * d / (d - r) * std::log(d / r);
    const double scale = std::exp(-top / d) - std::exp(-top / r);
    double size[30];
    for (int j = 0; j < currents; ++j) {
      const double sds = !filled ? 8.0 + 12.0 * testsupport::NextUniform(draw)
                         : j % 2 ? 15.0 + 5.0 * testsupport::NextUniform(draw)
                                 : 8.0 + 2.0 * testsupport::NextUniform(draw);
      size[j] = sds / scale;
    }
    const auto onset = [&](int j) { return static_cast<int32_t>(50 * perMs + j * gap); };
    const auto clean = [&](int32_t t) {
      double sum = 0.0;
      for (int j = 0; j < currents; ++j) {
        const double s = t - onset(j);
        if (s > 0) sum += (j % 2 && !oneSign ? -size[j] : size[j]) * (std::exp(-s / d) - std::exp(-s / r));
      }
      return sum;
    };
    testsupport::Noise noise(seed, perMs * (0.1 + 0.4 * testsupport::NextUniform(draw)));
    const auto v = calcstages::Samples(onset(currents) + 100, [&](int32_t t) { return clean(t) + noise(1.0); });
    std::vector<EventPkStm> peaks;
    for (int j = 0; j < currents; j += oneSign ? 1 : 2) {
      int32_t peak = onset(j) + 1;
      for (int32_t t = peak; t < onset(j + 1); ++t)
        if (v[static_cast<size_t>(t)] > v[static_cast<size_t>(peak)]) peak = t;
      peaks.push_back(EventPkStm::Peak(peak, v[static_cast<size_t>(peak)]));
    }
    StepSettings p;
    p.mode = 3;
    p.maxBaselineTicks = 1000 * perMs;  // the general and synaptic analyses' 1000 ms
    p.footBlockTicks = perMs / 5;
    const auto out = RunBase(p, v, peaks);
    ASSERT_EQ(out.size(), peaks.size());
    for (size_t i = 1; i < peaks.size(); ++i) {  // the first rose from rest
      const double truth = clean(peaks[i].tick) - clean(onset((oneSign ? 1 : 2) * static_cast<int>(i)) - 1);
      const double height = peaks[i].value - out[i].baseline;
      ++(oneSign ? oneSignRows : throughout ? longRows : filled ? filledRows : rows);
      if (!out[i].RoseFromNowhere() && height >= 0.5 * truth && height <= 2.0 * truth) continue;
      ++(oneSign ? oneSignOutside : throughout ? longOutside : filled ? filledOutside : outside);
      cases += "\nseed " + std::to_string(seed) + " current " + std::to_string((oneSign ? 1 : 2) * i) + ": " +
               std::to_string(height) + " for " + std::to_string(truth) + " (interval " + std::to_string(gap) + ")";
    }
  }
  EXPECT_LE(outside * 40, rows) << outside << " of " << rows << cases;
  EXPECT_LE(filledOutside * 50, filledRows) << filledOutside << " of " << filledRows << cases;
  EXPECT_LE(longOutside * 60, longRows) << longOutside << " of " << longRows << cases;
  EXPECT_LE(oneSignOutside * 800, oneSignRows) << oneSignOutside << " of " << oneSignRows << cases;
}

// Pairs of currents of one sign, 8 to 20 SDs of a noise low-passed over 0.5 to 3.5 samples (blocks of 4), the second
// once the first is back at rest, the walk from its peak reaching back to the first's: the first rising over 2 to 300
// samples, the second over 10 to 300, each decaying over 40 to 4000 (three rises at least). The second is an event,
// not a noise peak on a course: all but one in 1000 (4 of 3000 where a dip the noise made near its top, which the
// signal left as fast as it fell into it, was timed between crossings of the block means as if the first's decay had
// made it: the fall came out a hair slower, and the dip was taken for the second's knee; 2 now).
TEST(CalcBaseStep, CurrentAfterOneAtRestRoseFromItsOwnFoot) {
  int nowhere = 0;
  std::string cases;
  for (uint32_t seed = 1; seed <= 3000; ++seed) {
    uint32_t draw = seed * 2246822519u;
    double r[2], d[2];
    for (int i = 0; i < 2; ++i) {
      r[i] = (i == 0 ? 2.0 : 10.0) * std::pow(i == 0 ? 150.0 : 30.0, testsupport::NextUniform(draw));
      d[i] = std::max(3.0 * r[i], 40.0 * std::pow(100.0, testsupport::NextUniform(draw)));
    }
    double size[2], top[2];
    for (int i = 0; i < 2; ++i) {
      top[i] = r[i] * d[i] / (d[i] - r[i]) * std::log(d[i] / r[i]);
      size[i] = (8.0 + 12.0 * testsupport::NextUniform(draw)) / (std::exp(-top[i] / d[i]) - std::exp(-top[i] / r[i]));
    }
    const int32_t onset[2] = {2000, static_cast<int32_t>(2200 + top[0] + 5.0 * d[0])};
    const double sign = seed % 2 ? 1.0 : -1.0;
    testsupport::Noise noise(seed, 0.5 + 3.0 * testsupport::NextUniform(draw));
    const auto v = calcstages::Samples(static_cast<int32_t>(onset[1] + top[1] + 3.0 * d[1]), [&](int32_t t) {
      double sum = 0.0;
      for (int i = 0; i < 2; ++i) {
        const double s = std::max(t - onset[i], 0);
        sum += size[i] * (std::exp(-s / d[i]) - std::exp(-s / r[i]));
      }
      return sign * sum + noise(1.0);
    });
    std::vector<EventPkStm> peaks;
    for (int i = 0; i < 2; ++i) {
      int32_t peak = onset[i];
      for (int32_t t = peak; t < (i == 0 ? onset[1] - 100 : static_cast<int32_t>(onset[1] + top[1] + d[1])); ++t)
        if (sign * v[static_cast<size_t>(t)] > sign * v[static_cast<size_t>(peak)]) peak = t;
      peaks.push_back(EventPkStm::Peak(peak, v[static_cast<size_t>(peak)]));
    }
    StepSettings p;
    p.mode = 3;
    p.maxBaselineTicks = onset[1];
    p.footBlockTicks = 4;
    const auto out = RunBase(p, v, peaks);
    if (out.size() == 2u && !out[1].RoseFromNowhere()) continue;
    ++nowhere;
    cases += "\nseed " + std::to_string(seed) + ": rise " + std::to_string(r[1]) + ", decay " + std::to_string(d[1]);
  }
  EXPECT_LE(nowhere * 1000, 3000) << nowhere << " rose from nowhere:" << cases;
}

// Responses of 15 to 40 noise SDs (rising over 0.5 to 1.5 ms, decaying over 2 to 12 ms) after an artefact of their
// sign, 1.2 to 3 times their size and 0.1 to 1 ms long, from which they start 1.5 ms to that plus their time to peak
// later, 30 ms apart in white noise at 10 to 50 kHz (blocks of 0.2 ms). An artefact's row peaks anywhere on its flat
// top, so a response's walk holds the rest of that top, then rest for about as long as the response's rise: rest is
// the course the signal came back to, farther from the artefact than the noise's lag, not the trough of a return, and
// each response's foot lies on it (0 of 360 off by over 1.5 SDs; 78 where the rest of the top made it a trough). In
// as many more the artefact, 2 to 3 times the response, undershoots by 0.2 to 0.3 of itself for 0.3 to 1 ms before
// the signal comes back to rest: the undershoot is the artefact's return, no course the rise goes on over (4 of 720
// off; 6 where the rise went on over rest toward the undershoot and onto its edge).
TEST(CalcBaseStep, ResponseAfterALargerArtefactReadsFromRest) {
  int responses = 0, off = 0;
  std::string cases;
  for (uint32_t seed = 1; seed <= 120; ++seed) {
    uint32_t draw = seed * 2654435761u;
    const double perMs = std::array<double, 6>{10, 20, 25, 40, 44.1, 50}[seed % 6];  // ticks
    const double sign = seed % 4 < 2 ? -1.0 : 1.0, size = 15.0 + 25.0 * testsupport::NextUniform(draw);
    const double r = perMs * (0.5 + testsupport::NextUniform(draw));
    const double d = perMs * (2.0 + 10.0 * testsupport::NextUniform(draw));
    const double top = r * d / (d - r) * std::log(d / r), scale = std::exp(-top / d) - std::exp(-top / r);
    const bool undershoots = seed > 60;
    const double artefact = size * (undershoots ? 2.0 + testsupport::NextUniform(draw)
                                                : 1.2 + 1.8 * testsupport::NextUniform(draw));
    const double width = perMs * (0.1 + 0.9 * testsupport::NextUniform(draw));
    const double under = undershoots ? -artefact * (0.2 + 0.1 * testsupport::NextUniform(draw)) : 0.0;
    const double underWidth = undershoots ? perMs * (0.3 + 0.7 * testsupport::NextUniform(draw)) : 0.0;
    const double onset = width + underWidth + 1.5 * perMs + top * testsupport::NextUniform(draw);  // after the stimulus
    const auto stimulus = [&](int j) { return (20.0 + 30.0 * j) * perMs; };
    const auto clean = [&](double t) {
      double sum = 0.0;
      for (int j = 0; j < 6; ++j) {
        const double s = t - stimulus(j), u = s - onset;
        if (s >= 0 && s < width) sum += artefact;
        if (s >= width && s < width + underWidth) sum += under;
        if (u > 0) sum += size * (std::exp(-u / d) - std::exp(-u / r)) / scale;
      }
      return sign * sum;
    };
    testsupport::Noise noise(seed);
    const auto v =
        calcstages::Samples(static_cast<int32_t>(stimulus(6)), [&](int32_t t) { return clean(t) + noise(1.0); });
    const auto extreme = [&](double from, double to) {
      auto at = static_cast<int32_t>(std::ceil(from));
      for (auto t = at; t < to; ++t)
        if (sign * v[static_cast<size_t>(t)] > sign * v[static_cast<size_t>(at)]) at = t;
      return EventPkStm::Peak(at, v[static_cast<size_t>(at)]);
    };
    std::vector<EventPkStm> peaks;
    for (int j = 0; j < 6; ++j) {
      peaks.push_back(extreme(stimulus(j), stimulus(j) + width));
      peaks.push_back(extreme(stimulus(j) + onset, stimulus(j) + onset + top + 2.0 * perMs));
    }
    StepSettings p;
    p.mode = 3;
    p.maxBaselineTicks = static_cast<int32_t>(50.0 * perMs);
    p.footBlockTicks = static_cast<int32_t>(std::lround(0.2 * perMs));
    p.footLagBlocks = static_cast<int32_t>(std::lround(perMs)) / p.footBlockTicks;
    const auto out = RunBase(p, v, peaks);
    ASSERT_EQ(out.size(), peaks.size());
    for (int j = 0; j < 6; ++j) {
      ++responses;
      const double course = clean(stimulus(j) + onset), foot = out[static_cast<size_t>(2 * j + 1)].baseline;
      if (std::fabs(foot - course) <= 1.5) continue;
      ++off;
      cases += "\nseed " + std::to_string(seed) + " response " + std::to_string(j) + ": foot " + std::to_string(foot) +
               " for " + std::to_string(course) + " (" + std::to_string((onset - width) / perMs) +
               " ms after the artefact, time to peak " + std::to_string(top / perMs) + " ms" +
               (undershoots ? ", undershoot " + std::to_string(under) : std::string()) + ")";
    }
  }
  EXPECT_LE(off * 150, responses) << off << " of " << responses << " off the course:" << cases;
}

}  // namespace
