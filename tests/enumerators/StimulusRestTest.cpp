// Rest before a stimulus: where the stimulus's artefact begins, and the level before it.
#include "enumerators/stimrest/StimulusRest.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/SeededNoise.h"

namespace {

// However much of its artefact lies before the stimulus sample (the stimulus detector may place the stimulus
// anywhere on a noisy flat top, up to its last sample), rest is taken from the samples before the artefact:
// rectangular artefacts of either sign, 6 to 20 noise SDs, 0.1 to 1 ms of them up to the stimulus, at 10 to 50 kHz,
// white or low-passed noise. Rest's samples end before the artefact's first, never on it, and at most a few samples
// and three of the noise filter's time constants sooner (where the noise took rest as far out); rest's level lies
// within the noise of the true rest, over low-passed noise too (a line through its wander carried to the artefact
// did not). In a third of them a decay has gone on across the kRestMs before the samples given and on to the
// artefact's side (its course over kRestMs 4 to 12 noise SDs, over white noise 1 to 3, where so small a course
// stands out; time constants 3 to 10 ms): rest's level follows it to where rest ends, within the noise of the line's end
// (which may come sooner: its last samples, steep on the artefact's side, are taken for the artefact), over white
// noise within four of its SDs (2 / root n of the noise's over n samples).
TEST(StimulusRest, NoPartOfTheArtefactBeforeItsStimulusIsRest) {
  constexpr double kRates[] = {10000.0, 20000.0, 25000.0, 40000.0, 50000.0};
  constexpr int32_t kFirstTick = 1000;
  for (uint32_t seed = 1; seed <= 600; ++seed) {
    uint32_t draw = seed * 2654435761u;
    const auto uniform = [&draw](double lo, double hi) { return lo + (hi - lo) * testsupport::NextUniform(draw); };
    const double rate = kRates[static_cast<int>(uniform(0.0, 5.0))];
    const double artefact = (uniform(0.0, 1.0) < 0.5 ? -1.0 : 1.0) * uniform(6.0, 20.0);
    const auto width = std::max(1, static_cast<int32_t>(uniform(0.1, 1.0) * 1e-3 * rate));
    const bool white = uniform(0.0, 1.0) < 0.5;
    const double filter = white ? 0.0 : uniform(0.05, 0.2) * 1e-3 * rate;  // samples
    testsupport::Noise noise(seed, filter);
    const bool decaying = uniform(0.0, 1.0) < 1.0 / 3.0;
    const double tau = uniform(3.0, 10.0) * 1e-3 * rate;  // samples
    const double course = (artefact > 0.0 ? -1.0 : 1.0) * (white ? uniform(1.0, 3.0) : uniform(4.0, 12.0));
    const int32_t restTicks = ZR::Enum::Rest::RestTicks(1.0 / rate);
    // The decay's course over restTicks is course where the artefact begins.
    const double size = decaying ? course / (std::exp(restTicks / tau) - 1.0) : 0.0;
    const int32_t count = ZR::Enum::Rest::LookTicks(1.0 / rate) + 1;  // the last is the stimulus sample
    const int32_t onset = count - width;
    const auto decay = [&](int32_t i) { return size * std::exp((onset - i) / tau); };
    std::vector<float> samples(static_cast<size_t>(restTicks + count));
    for (int32_t i = -restTicks; i < count; ++i)
      samples[static_cast<size_t>(restTicks + i)] =
          static_cast<float>(noise(1.0) + decay(i) + (i >= onset ? artefact : 0.0));
    ZR::Enum::Rest::StimulusRest rest;
    ZR::Enum::Rest::MeasureRest(rest, samples.data() + restTicks, count, kFirstTick, restTicks, 0.0,
                                ZR::Enum::Rest::ArtefactWalk::BeforeIt, restTicks);
    const std::string where = "seed " + std::to_string(seed) + " rate " + std::to_string(rate) + " artefact " +
                              std::to_string(artefact) + " over " + std::to_string(width) + " samples" +
                              (white ? " white" : " low-passed") +
                              (decaying ? " decay " + std::to_string(course) : std::string());
    ASSERT_TRUE(rest.known) << where;
    EXPECT_LT(rest.endTick, kFirstTick + onset) << where;
    if (!decaying) {
      EXPECT_GE(rest.endTick, kFirstTick + onset - 3 - 3 * filter) << where;
    }
    const double lineEnd = 2.0 / std::sqrt(static_cast<double>(restTicks));
    EXPECT_NEAR(rest.level, decay(rest.endTick + 1 - kFirstTick), !decaying ? 1.5 : white ? 4.0 * lineEnd : 2.0)
        << where;
  }
}

}  // namespace
