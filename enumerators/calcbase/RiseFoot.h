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
// time taken from the rise, so one signal reads alike at every rate and turned over. Each step's details are in the
// comment of the function that takes it (RiseFoot.cpp).
//  - Noise: a block mean's SD from the median third difference at the lag (longer than a low-passed noise's memory; a
//    slope or a bend adds nothing to it), and at each longer lag for levels that far apart (from the nearest
//    differences alone where a far quieter stretch outnumbers them); a sample's about its block's mean. A walk too
//    short for a dozen differences takes known, the last long walk's; one whose own measure a burst swells is held to
//    the reach of the noise read about it (rules.localBlockNoise), unless that reading holds a quieter stretch. The
//    noise allows a difference of two blocks 2 sqrt(2) block SDs, the highest of m blocks sqrt(2 ln m) above their
//    mean, and a drop from the peak sample (the largest of the top's n samples) sqrt(2 ln n) sample SDs plus two block
//    SDs.
//  - The top: the blocks from the peak's on while each lies within sqrt(2 ln m) + 2 sqrt(2) block SDs of the highest of
//    the m so far. No foot lies there; the search ends at the first block above the peak (an earlier event's fall).
//  - The knee: of the blocks that end a rise (none nearer the peak lies lower; beyond it, over as long as the rise
//    took, the signal falls slower than the rise came down to it), the one from which the signal rose to the peak at
//    the steepest pace beyond the noise, unless it is the bottom of a current of the other sign whose return rose to
//    the peak (that current fell into it no slower than it came back out, to a block; not where an earlier event's
//    decay took the signal there, nor where an earlier, larger event's fall brought it back beyond the lag). The course beyond a block ends short of such a bottom, and, where the samples were cut
//    short, a block whose course they do not hold ends the search.
//  - A pause: walking back from the knee over blocks that end a rise, one past which the signal held lower by more than
//    the noise allows levels that far apart, for as long as the rise paused (with no bottom of a return within that
//    span: a return came up to the pause sooner, no course), and where the lines fitted on either side bend beyond the
//    noise, is where a longer rise began; the walk goes on from there (over an earlier top only where the signal fell
//    from it into the knee sooner than it had risen to it: a notch on one rise).
//  - A turn from a return: where the only blocks that end a rise are bottoms of returns and the peak stands above the
//    course the first of them fell from, the knee is where the signal turned from that return to its own rise (the
//    block farthest below the line from that bottom to the peak, or the step down from the top), where it rose on
//    faster than it had come back. With no such turn, where the signal held that course before the fall (the blocks
//    beyond the one it fell in, as many as lie between the bottom and the peak, within the noise of their median: the
//    time its return took, over which the return of an earlier current of that current's sign is no level), the peak
//    rose out of that return with no turn of its own (a response on an artefact's tail) and stands on that course.
//  - The rise goes on past the knee while the next block lies lower than the course beyond takes it by more than the
//    noise, or while the lines over the course beyond and as far again bend (a shoulder); never onto the bottom of a
//    return nor into an earlier, larger event's return (CourseEnd).
//  - The level: over the blocks from the foot on, as many as the rise took (at least the lag), while they stay within
//    the noise of their median; their mean, or their least-squares line's value at the foot where it moves over them
//    beyond the noise at their span.
//  - No rise of its own: with no knee, a noise peak on its course (withinNoise) where the peak stands above the level
//    by no more than the noise allows a drop from it, or, out of a return's bottom, no higher than the course that
//    current fell from. A peak with no rise of its own that the signal reached by coming back, more slowly than it
//    fell, from a trough it fell into straight from the earlier peak just before the samples is that peak's course come
//    back (cameBack). A peak that rose from a knee is a noise peak too where it stands above the course beyond that
//    knee, carried on to the peak, by no more than the noise allows a peak with no knee, a block's noise taken at the
//    rise's own span (a swing of 1/f or low-passed noise on a slow return): that course is the least-squares line over
//    twice the rise's blocks, their mean where it moves within a block difference's noise; not where that course
//    reaches a return's bottom or the peak turned from a return.
RiseFoot FindRiseFoot(const float* v, int32_t count, double peak, const RiseFootRules& rules,
                      const RiseFootNoise& known = {});

// Whether FindRiseFoot over count samples weighs its noise against rules.localBlockNoise: walks of fewer than 36 lags
// of blocks; a longer walk's own measure stands, and the caller need not work that noise out.
bool WeighsLocalNoise(int32_t count, const RiseFootRules& rules);

}  // namespace ZR::Enum::CalcBase
