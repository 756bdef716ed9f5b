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

// v[0, count) are the samples before a peak of value peak, v[count - 1] the one just before it. Blocks of a fixed
// duration are laid from the peak backwards (a part block at v's start is not used; fewer samples than a block make one
// block) and seen from the peak's side (times the polarity, so the rise goes up toward the peak; the side is that of
// the nearest block that differs from the peak). The noise is measured from the blocks: a block's SD (at the lag and at
// each longer lag, twice the one before, for levels that far apart; from the blocks nearest the peak alone where a far
// quieter stretch, a near-silent lead-in, outnumbers them) and a sample's. The top the peak stands on: the
// blocks from the peak's on while each lies within the noise's reach below the highest of them so far (sqrt(2 ln m) of
// a block's SD for the highest of m, plus 2 sqrt(2) for a difference of two), however far the peak sample stands above
// them. What the noise allows: a drop from the peak sample (the largest of the top's n samples) sqrt(2 ln n) of a
// sample's SD plus two of a block's, a difference of two blocks 2 sqrt(2) of a block's.
//   The foot is the knee of the rise: the block below the top from which the signal rose to the peak at the steepest
// pace beyond what the noise allows, among the blocks that end a rise: none nearer the peak lies lower; beyond it, over
// as long as the rise took, the signal falls no faster than the rise came down to it (a course the event rode on,
// whatever its slope, goes on beyond its foot; a block on the rise, or on one slope with the peak, has a steeper fall
// beyond it); and it is not the bottom of a current of the other sign whose return rose to the peak (that current fell
// into it no slower, to a block, than it rose out of it; where the signal came back up only in the fall of an earlier
// event that stands above the peak beyond the noise, only within the noise's lag of where it settled at that bottom
// after it: farther, the trough is the course the signal came back to, as rest is after an artefact's flat top; nor
// where the decay of an earlier event whose peak lies just before the samples took the signal there: farther from that
// peak than that event took to rise and than two of the noise's lags, no lower than where it rose from, falling over
// the last lag beyond the noise, and into the trough (the lag that fell fastest of those ending within a lag of its
// bottom) no faster than over the lag before, as a decay slows as it goes, where a current of the other sign steepens
// the course it starts on). Such a bottom also ends the course beyond a block, a block short of it: what lies past
// it is that current, an artefact before a response, not the course. The search ends at the first block above the
// peak, an earlier event's fall (where
// none of the samples' blocks is, the earlier event's peak just before them when it stands above this one: a block
// within the noise's lag of it lies in that event's return, as a biphasic artefact's other phase does), and, where the
// samples were cut short, at the first block whose course beyond, as long as the rise took, they do not hold (a rise
// that long is not known to have a foot there: the bottom of a current whose slow return rose to the peak). Where the
// only such blocks were bottoms of currents of the other sign and the peak stands above the course the first of them
// fell from, the peak is a current that rose out of its trough (an alternating burst's): its knee is where the signal
// turned from that return to its own rise, the block between that bottom and the peak's block farthest below the
// straight line joining the two, beyond a difference of two blocks' noise (a return's course bulges above that line),
// where the signal had come back up from that bottom and rose on to the peak faster than it had come back. Where no
// block lies below that line and the peak's block lies on the top the peak stands on (no lower than the peak by more
// than the noise allows a drop from it), the turn lies in the step down from the peak's side: the first block of the
// top, or the first past it, that lies below every block nearer the peak by more than a difference of two blocks'
// noise, and each next one as far below the one before (a rise of a block or two, as a fast burst's currents take,
// bends that line too little); it is the first of them from which the signal rose faster than it had come back (a top
// that ends within the noise is the course a noise peak on a slow return stands on, and the block past it lies on that
// return). The step is looked for within the top as well: where the noise the walk measured is swollen by the
// currents that fill a burst, that top reaches down the rise. No such block: the peak rose from the course within its
// own block. Where the search was not cut short and the peak rose from no knee, it is a noise peak on the course it
// stands on (withinNoise) when it stands above that course by no more than the noise allows a drop from it (no block
// ends a rise at all: an event's rise, however fast, stands beyond the noise somewhere), or, where it rose out of the
// bottom of a current of the other sign, no higher than the course that current fell from (its return brought the
// signal back to where it was, as a rider's of the other sign does onto a larger current's top; a current rising out
// of an alternating burst's trough stands above the course before it). A peak that rose from a knee is one too where
// it stands above the course beyond that knee, carried on to the peak, by no more than the noise allows a peak with no
// knee, a block's noise taken at the rise's own span (a swing of 1/f or low-passed noise on a slow return lifts a
// noise peak that far over that time, beyond a block's noise at the lag). That course is the least-squares line
// over twice as many blocks as the rise took (over the rise's span alone the swing bends it as well), their mean
// where it moves over them within a block difference's noise; none (the knee's block) where their lowest is the
// bottom of a return, and no such judgement for a knee where the peak turned from a return (an alternating burst's).
// A knee may be a pause on a longer rise (a notch, or a shoulder whose first part rose and held): walking back from it
// (over an earlier top standing above it beyond the noise's reach, as for the top, only where the signal fell from
// that top into the knee in fewer blocks than it had risen to it from the block found: a notch on one rise; a top it
// fell from for as long or longer was a top of its own), the first block that ends a rise itself, is no bottom of a
// return, and past which the signal held lower than between by more than the noise allows the
// most of as many differences of two levels that far apart, never as high as the pause's mean (a course it held, not an
// earlier event's fall; held for as long as the rise paused: where the bottom of a return lies within that span, the
// block lies on that return, which came up to the pause sooner than the signal held there, a course, not a part of the
// rise), where the signal bends (the line
// fitted over the blocks nearer the peak falls faster than the line beyond, by more than twice the SD of the
// difference of their slopes: a return of a current of the other sign steepens back toward its bottom, a course of
// one slope does not bend), is where
// that rise began, and the knee; that
// block may itself be a pause on a longer rise still, and the walk goes on back from each such block until it finds
// none (a knee the noise made of a block near a broad top gives way, pause by pause, to where the rise began). The
// rise goes on past its knee while the next block lies lower than the course beyond takes it by more than the noise (a
// rise within a few blocks), or while that course falls beyond the noise and faster than the course as far again beyond
// it (a shoulder on a longer rise: the lines fitted over the two bend), never onto the bottom of such a return, where
// the course beyond ends a block short too (that current's fall is no course), nor past the course: where an earlier
// event stands above the peak beyond the noise, the blocks before it that depart from the median of those between the
// knee and it by more than a block difference's noise are its return (an artefact's undershoot the signal came back
// from before the rise), and neither the rise nor the course beyond reaches them. The level is the course's at the
// foot, over the blocks
// from the foot on, as many as the rise took (at least the lag), while they stay within the noise of their median (the
// course they hold, not the foot's block, which the search chose for lying low): their mean, or their least-squares
// line's value at the foot where it moves over them beyond the noise measured at their own span (a swing of hum, 1/f
// or low-passed noise moves a level that far over it, and a line carried to the end of that swing lands beyond it).
// Where the samples start just after an earlier event's peak that stands above half way from the foot to this peak
// and no lower than this peak by more
// than the noise allows a drop from it, the signal held at that peak (within that drop) until it fell straight into
// the foot (crossing half way once, no block between lower than the foot by more than a block difference's noise: the
// foot is the trough's bottom, within the noise's lag of that crossing, and the top held to within the lag before it),
// the foot lies no lower than where that event rose from by more than that noise (a current that rode on that event,
// not one that left it for the course), and the signal came back out more slowly than it fell in (each from half way),
// the peak is that earlier peak's course come back after a current of the other sign (cameBack): a rider on a larger
// current's top, no rise of its own. The detector's peak may lie anywhere on a flat top, and a rider's fall to its
// bottom may outlast the lag: neither is timed from the samples' start. A peak with no rise of its own beyond the
// noise (no knee, or one it stands above by no more than the noise allows: a block the noise took low on the course
// the signal came back to) is judged so from the samples' lowest block.
// Samples too few for a dozen third differences at the full lag (a peak within a few milliseconds of the one before,
// as in a burst) cannot measure the noise at its own time scale: such a walk takes known, the noise the last walk long
// enough measured, and measures it over a shorter lag only where no walk has yet. Either measure is swollen where
// events fill the blocks it stands on (a burst's currents, an earlier event's fall) and never lowered by them: the
// noise measured about where the walk runs from the quietest quarter of the last 32 ms (rules.localBlockNoise,
// FootNoiseTrack) holds it to that reading's reach (the reading and one of its spreads) where it stands above, unless
// the reading is lower by more than two noises lie apart (a window that still holds a quieter stretch, a lead-in or the
// noise before it grew).
RiseFoot FindRiseFoot(const float* v, int32_t count, double peak, const RiseFootRules& rules,
                      const RiseFootNoise& known = {});

// Whether FindRiseFoot over count samples weighs its noise against rules.localBlockNoise: walks of fewer than 36 lags
// of blocks; a longer walk's own measure stands, and the caller need not work that noise out.
bool WeighsLocalNoise(int32_t count, const RiseFootRules& rules);

}  // namespace ZR::Enum::CalcBase
