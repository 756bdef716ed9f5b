// The foot of a peak's rise: the level the signal stood at where it began to rise to a peak known only by its
// extreme, found over short blocks of samples laid back from the peak.
#pragma once

#include <cstdint>
#include <limits>

namespace ZR::Enum::CalcBase {

struct RiseFootRules {
  int32_t blockTicks = 4;  // samples averaged into one block, at least 1
  int32_t lagBlocks = 5;   // the lag of the third differences the blocks' noise is measured from, in blocks
  bool cutShort = false;   // the samples end where the longest stretch looked back over does, not at the record's
                           // start or an earlier event
  // The peak of the earlier event the samples start just after, and the level that event rose from (NaN when they do
  // not).
  double earlierPeak = std::numeric_limits<double>::quiet_NaN();
  double earlierFoot = std::numeric_limits<double>::quiet_NaN();
  int32_t earlierRiseTicks = 0;  // the ticks that event took to rise from its foot to its peak (0 when not known)
  double localBlockNoise = 0.0;  // a block mean's SD where the walk runs (FootNoiseTrack), 0 when not measured,
  double localNoiseSpread = 0.0; // and the relative SD of its square over windows of the noise alone
};

// The noise a walk measured over blocks enough for its full lag: a block mean's SD and a sample's about its block's
// mean; 0 when not.
struct RiseFootNoise {
  double block = 0.0;
  double within = 0.0;
};

// Indexes into the samples handed to FindRiseFoot; found false when there was no sample.
struct RiseFoot {
  bool found = false;
  double level = 0.0;     // the mean of the stretch the foot stands on
  double polarity = 1.0;  // +1 the peak lies above the samples just before it, -1 below
  int32_t first = 0;      // the stretch's first sample
  int32_t last = 0;       // its last: the last sample of the foot's block, nearest the peak
  bool withinNoise = false;  // a noise peak on the course it stands on: no event of its own
  bool cameBack = false;     // the return of a current of the other sign to the earlier peak it rode on
  RiseFootNoise noise;    // the noise, where these samples were enough to measure it
};

// v[0, count) are the samples before a peak of value peak, v[count - 1] the one just before it. The foot is where the
// signal left the course it followed before the event, read over blocks laid back from the peak and seen from the
// peak's side (+1 where the nearest block that differs from the peak lies below it). Every constant is the noise's or a
// time taken from the rise, so one signal reads alike at every rate and turned over; each step's details are with the
// function that takes it (RiseFoot.cpp). Two notions run through the steps:
//  - A return's bottom (OnAReturn): a block in the trough of a current of the other sign whose return rose to the
//    peak, that current having fallen into it no slower than it came back out (to a block; timed between crossings of
//    the block means where an earlier event's decay may have made it: the lowest block since that event's peak, no
//    lower than where it rose from); not where an earlier event's decay took the signal (DecayedInto), nor more than
//    the noise's lag past where the signal came back to an earlier event that stands above the peak (StandsAbove). An
//    artefact's flat top the signal stepped into from a course and back out of, that course standing clear of it and
//    held before it, is one too (SteppedTrough), however far below half way to the peak the signal came back.
//  - The course beyond a block (CourseTo, CourseAt): the blocks past it, as many as the rise took (at least the lag),
//    ending a block short of a return's bottom among them; its value at a point is its least-squares line's where
//    that moves over it beyond a block difference's noise at its span, else its mean.
// The steps:
//  - Noise: a block mean's SD from the median third difference at the lag (longer than a low-passed noise's memory),
//    and at each longer lag for levels that far apart; a sample's about its block's mean. A walk too short for a dozen
//    differences takes the last long walk's; one a burst swells is held to the reach of the noise read about it
//    (rules.localBlockNoise). The noise allows two blocks 2 sqrt(2) block SDs apart, the highest of m blocks
//    sqrt(2 ln m) above their mean, and a drop from the peak sample (the largest of the top's n samples) sqrt(2 ln n)
//    sample SDs plus two block SDs.
//  - The top: the blocks from the peak's on while each lies within sqrt(2 ln m) + 2 sqrt(2) block SDs of the highest
//    of the m so far. No foot lies there; the search ends at the first block above the peak (an earlier event's fall).
//  - The knee: of the blocks that end a rise (none nearer the peak lies lower, and the course beyond falls slower than
//    the rise came down to it), the one from which the signal rose to the peak at the steepest pace beyond the noise
//    that is no return's bottom. Where the samples were cut short, a block whose course they do not hold ends it.
//  - A pause: walking back from the knee, a block that ends a rise, past which the course held lower by more than the
//    noise allows for as long as the rise paused (reaching no return's bottom) and bent beyond the noise, is where a
//    longer rise began; the walk goes on from there (over an earlier top only as a notch on one rise).
//  - A turn from a return: where the only blocks that end a rise are returns' bottoms and the peak stands above the
//    course the first such current fell from (the last current whose return it is: where the signal came back from
//    that bottom past half way to the peak and fell below it again, into the bottom of a return, that one's), the knee is where the signal turned from its return to the rise (the
//    block farthest below the line from the bottom to the peak, or the step down from the top), rising faster after.
//    With no such turn, where the signal held that course before the fall (the blocks beyond the one it fell in, as
//    many as lie between the bottom and the peak, within the noise of their median: the time its return took, over
//    which the return of an earlier current of that current's sign is no level), the peak rose out of that return
//    with no turn of its own (a response on an artefact's tail) and stands on that course.
//  - The rise goes on past the knee while the next block lies lower than the course beyond takes it by more than the
//    noise, or while that course bends (a shoulder); never onto a return's bottom nor into an earlier, larger event's
//    return (CourseEnd).
//  - The level: the course's value at the foot, over the blocks from it while they stay within the noise of their
//    median.
//  - No rise of its own (withinNoise): a peak that stands above its course by no more than the noise allows a drop from
//    it: with no knee, above the level (out of a return's bottom: no higher than the course that current fell from);
//    with one, above the course beyond the knee carried to the peak (none where it reaches a return's bottom), the
//    noise taken at the rise's own span (not where the peak turned from a return). One that came back, more slowly
//    than it fell, from a trough it fell into straight from the earlier peak just before the samples is that peak's
//    course come back (cameBack).
RiseFoot FindRiseFoot(const float* v, int32_t count, double peak, const RiseFootRules& rules,
                      const RiseFootNoise& known = {});

// Whether FindRiseFoot over count samples weighs its noise against rules.localBlockNoise: walks of fewer than 36 lags
// of blocks; a longer walk's own measure stands, and the caller need not work that noise out.
bool WeighsLocalNoise(int32_t count, const RiseFootRules& rules);

}  // namespace ZR::Enum::CalcBase
