// The foot of a peak's rise: the knee from which the signal rose to the peak fastest, beyond the noise.
#include "enumerators/calcbase/RiseFoot.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "enumerators/calcbase/FootNoise.h"
#include "enumerators/calcbase/MiddleOf.h"

namespace ZR::Enum::CalcBase {

namespace {

// Block k holds v[count - (k + 1) x width, count - k x width), its mean; block 0 ends at the peak.
std::vector<double> BlockMeans(const float* v, int32_t count, int32_t width) {
  const int32_t blocks = count / width;
  std::vector<double> means(static_cast<size_t>(blocks));
  for (int32_t k = 0; k < blocks; ++k) {
    const float* const b = v + (count - (k + 1) * width);
    double sum = 0.0;  // double: a block's sum of floats
    for (int32_t i = 0; i < width; ++i) sum += b[i];
    means[static_cast<size_t>(k)] = sum / width;
  }
  return means;
}

// The blocks nearest the peak that a single sample's noise is measured over: enough for a median.
constexpr int32_t kNoiseBlocks = 64;

// A single sample's noise as the blocks nearest the peak show it: the square root of the median of their samples'
// variances about their means, each made unbiased (times width / (width - 1)). It is the noise a peak sample carries
// beyond the blocks' for white noise; low-passed noise varies little within a block, whose mean then carries most of
// it. Blocks whose samples all repeat one value say nothing of the noise: they are left out, and the blocks go on past
// them until as many say something (a blank held at one value); where the samples end first with most blocks held, the
// signal is noise-free. 0 for blocks of one sample.
double SampleNoise(const float* v, int32_t count, int32_t width) {
  const int32_t blocks = count / width;
  if (width < 2 || blocks < 1) return 0.0;
  uint64_t spreads[kNoiseBlocks];  // the variances' bits
  int32_t n = 0, held = 0;
  for (int32_t k = 0; k < blocks && n < kNoiseBlocks && (k < kNoiseBlocks || held > 0); ++k) {
    const float* const b = v + (count - (k + 1) * width);
    const double first = b[0];  // sums about the first sample: no cancellation on a large offset
    double sum = 0.0;
    double squares = 0.0;
    for (int32_t i = 0; i < width; ++i) {
      const double d = b[i] - first;
      sum += d;
      squares += d * d;
    }
    const double spread = std::max(squares - sum * sum / width, 0.0) / (width - 1);
    std::memcpy(&spreads[n], &spread, sizeof spread);
    n += spread > 0.0 ? 1 : 0;
    held += spread > 0.0 ? 0 : 1;
  }
  if (n <= held && n < kNoiseBlocks) return 0.0;
  const uint64_t bits = MiddleOfNonNegative(spreads, static_cast<size_t>(n));
  double middle;
  std::memcpy(&middle, &bits, sizeof middle);
  return std::sqrt(middle);
}

// The most differences a block's noise is measured from.
constexpr size_t kMostDifferences = 256;
// The differences nearest the peak that tell the noise the rise stands in: over about 26 ms where the blocks are many
// (every other one, of 0.2 ms). A rise spoils a third of them at most (a third difference at the 1 ms lag stands out
// of the noise on rises faster than about 3 ms, which take some 10 ms), never their median.
constexpr size_t kNearDifferences = 64;
// Where their median stands above all the differences' by more than this, the samples hold a far quieter stretch (a
// near-silent lead-in before the noise began) that outnumbers the noise the rise stands in, and the near ones are its
// measure: a noise that keeps its level puts them at most about half this high (a spoiled third lifts their median
// 1.7 times, and the median of 64 scatters by a fifth).
constexpr float kQuieterStretch = 4.0f;

// A block mean's noise: the median absolute third difference over lag blocks, scaled to one block's standard
// deviation for Gaussian noise (a third difference has sqrt(20) of it; the median of |N(0, 1)| is 0.6745). The lag
// spans a fixed time, longer than a low-passed noise's memory, so such noise is not taken for smaller than it is; a
// slope or a bend adds nothing to a third difference, so an event is not taken for noise, but a step does: a rise
// within the three lags a difference spans, as a slow rise lies at the longer lags. Where the blocks are too
// few for a dozen differences at that lag, it is shortened to give them (a rise in so short a span would make most of
// a few). A difference of exactly 0 (four blocks of one value) says nothing of the noise: such are left out, and the
// differences go on past them until as many say something (a blank held at one value: a recording blanked for much
// of the walk measured no noise and read its events from their tops); where the blocks end first with most of them 0,
// the signal is noise-free. A far quieter stretch that outnumbers the nearest differences is no measure of the noise
// the rise stands in (kQuieterStretch). 0 with fewer than four blocks.
double BlockNoise(const std::vector<double>& y, int32_t lag, size_t most) {
  const size_t blocks = y.size();
  if (blocks < 4) return 0.0;
  const size_t l = std::clamp(static_cast<size_t>(lag), size_t{1}, std::max(blocks / 12, size_t{1}));
  // Every other difference when there are many (neighbours share most of their blocks and tell little more), the most
  // nearest the peak at most (the median of 256 is within a tenth of the noise's, of 128 within an eighth), laid over
  // three times what one spans at least, so that the event's rise spoils a third of them at most, never their median.
  const size_t step = std::max<size_t>(blocks - 3 * l > 64 ? 2 : 1, (9 * l + most - 1) / most);
  uint32_t d[kMostDifferences];  // the differences' bits
  const size_t laid = std::min({(blocks - 3 * l + step - 1) / step, most, kMostDifferences});
  // Where some are 0, they go on past the blank until as many say something, or the blocks end.
  size_t n = 0, zeros = 0;
  for (size_t k = 0; k + 3 * l < blocks && n < laid && (k < step * laid || zeros > 0); k += step) {
    const auto f = static_cast<float>(std::fabs(y[k + 3 * l] - 3.0 * (y[k + 2 * l] - y[k + l]) - y[k]));
    std::memcpy(&d[n], &f, sizeof f);
    n += f > 0.0f;
    zeros += f > 0.0f ? 0 : 1;
  }
  if (n <= zeros && n < laid) return 0.0;
  float nearMiddle = 0.0f;
  if (n > kNearDifferences) {
    uint32_t nearest[kNearDifferences];
    std::memcpy(nearest, d, sizeof nearest);
    const uint32_t nearBits = MiddleOfNonNegative(nearest, kNearDifferences);
    std::memcpy(&nearMiddle, &nearBits, sizeof nearMiddle);
  }
  const uint32_t bits = MiddleOfNonNegative(d, n);
  float middle;
  std::memcpy(&middle, &bits, sizeof middle);
  if (nearMiddle > kQuieterStretch * middle) middle = nearMiddle;
  return middle / (0.6745 * std::sqrt(20.0));
}

// What the knee search goes by, seen from the peak's side: the blocks, the peak's value, the first block above it
// (an earlier event's fall; the blocks' end when none), what the noise may add to a drop from the peak and to a
// difference of two blocks.
struct Rise {
  const std::vector<double>& y;
  double top;  // the peak's value
  int32_t end;
  double lowest;  // the lowest block before end
  double allowance;
  double blockAllowance;
  double middle;  // the distance from the peak sample to block 0's middle, in blocks: (width + 1) / (2 width)
  double peakExcess;  // what the noise may lift the peak sample by above the top it stands on
  int32_t lag;
  int32_t topBlocks;  // the blocks of the top the peak stands on: no foot lies among them
  bool cutShort;      // the samples end at the longest stretch looked back over: a foot needs its course in them
  double earlierPeak;     // that peak, seen from this one's side (NaN when the samples do not start just after one)
  double earlierFoot;     // the level that event rose from, seen from this one's side (NaN likewise)
  double earlierRise;     // the blocks that event took to rise (0 when not known)
  mutable std::vector<double> scaleNoise;  // a block's noise at lags of lag, 2 lag, 4 lag, ..., measured when asked
  mutable int32_t troughAsked = -1;        // the block TroughOfAReturn was last asked about,
  mutable bool troughOnAReturn = false;    // and its answer
  mutable std::vector<double> sums;        // sums[j]: the sum of the blocks before j, and moments[j] that of each
  mutable std::vector<double> moments;     // times its index: worked out when first asked (FallOver)
  mutable bool outran = false;  // the search stopped where samples cut short hold no course beyond a block
  // Where the fastest block that ended a rise lay in the bottom of a return: the course before that current fell
  // into it (+infinity when none did), the highest block within as long again as its fall took beyond where it fell
  // past half way (a rider's return onto a larger current's top, or an alternating burst's course before it).
  mutable double beforeReturn = std::numeric_limits<double>::infinity();
  mutable int32_t returnFell = -1;  // set by OnAReturn: the nearest block beyond k above half way, and the bottom
  mutable int32_t returnBottom = -1;
  mutable int32_t troughBottom = -1;  // the bottom of that current, the fastest block's return
  mutable int32_t troughFell = -1;    // and the block beyond it the signal fell into it from (its returnFell)
  mutable int32_t courseBeforeHeld = -1;  // CourseBeforeStands, worked out when first asked (-1 before)

  double at(int32_t k) const { return y[static_cast<size_t>(k)]; }

  // A block's noise over k blocks: at the longest lag measured that is not longer (noise that wanders, as 1/f noise
  // does, moves a level further over a longer time).
  double NoiseOver(int32_t k) const {
    size_t j = 0;
    for (int64_t l = 2 * static_cast<int64_t>(lag); l <= k && 12 * l <= static_cast<int64_t>(y.size()); l *= 2) {
      if (++j == scaleNoise.size())
        scaleNoise.push_back(std::max(BlockNoise(y, static_cast<int32_t>(l), 128), scaleNoise.front()));
    }
    return scaleNoise[j];
  }

  // The pace from the peak down to block k beyond the noise, per block from the peak sample to k's middle; <= 0 when
  // the drop is within the noise.
  double Pace(int32_t k) const {
    return (top - at(k) - peakExcess - 2.0 * NoiseOver(k)) / (k + middle);
  }

  // Beyond block k, up to block beyond (as many blocks again as the rise took, at least the lag, what there is of
  // them), the signal falls to its lowest at a slower pace than the rise came down to k, both over that span with the
  // noise and to that lowest block beyond the noise: k ends a rise, not a stretch of one slope.
  bool CourseBeyondIsSlower(int32_t k, int32_t lowest, int32_t beyond) const {
    const double pace = Pace(k);
    const double fall = at(k) - at(lowest);
    const double noise = 2.0 * std::sqrt(2.0) * NoiseOver(k);
    return pace > (fall + noise) / (beyond - k) && (lowest <= k || pace > (fall - noise) / (lowest - k));
  }

  // Block k lies in the trough of a current of the other sign whose return rose to the peak: within as long beyond k
  // as the rise took, the signal comes back half way up (k's level to the peak's), and it fell from there into the
  // trough's bottom (within the noise of its lowest block) no slower than it rose from there back to half way toward
  // the peak. Counted in whole blocks, each of the two is known to a block (a step lies anywhere within the block it
  // falls in), and the fall may count one block more, unless the decay of an earlier event whose peak lies just before
  // the samples may have made the trough: its bottom is the lowest the signal went since that peak and lies no lower
  // than where that event rose from (within a difference of two blocks' noise each). A burst's current decays so into
  // the trough the next one rises out of, often in a block or two each way, as fast as a current of the other sign
  // falls in and comes back: there a block's doubt tells neither, and the two are timed between crossings of the
  // block means (DipAt). A dip the noise makes on a current's top or rise lies above lower blocks: no decay made it.
  bool OnAReturn(int32_t k) const {
    const double half = at(k) + 0.5 * (top - at(k));
    int32_t bottom = k;
    // The nearest block beyond k above half, within as long as the rise took (the first above the peak at the latest).
    const int32_t reach = std::min(end, 2 * k + 1);
    int32_t fell = k + 1;
    for (; fell < reach && !(at(fell) > half); ++fell)
      if (at(fell) < at(bottom)) bottom = fell;
    if (fell == reach && reach < end) return SteppedTrough(k);
    const Dip dip = DipAt(k, bottom, fell, half, false);
    // Where the signal came back above half only at an earlier event (the first block above the peak, or the block
    // before it, which may hold part of the step; where the blocks end first, that event's peak just past them), it
    // came back to that event, and only where it stands above this one (StandsAbove); then a block more than the
    // noise's lag past that event lies on the course the signal came back to, as rest does after an artefact's flat
    // top: past its peak, or, where its fall lies in the blocks, past where the signal settled at the bottom after it.
    const bool pastTheBlocks = fell == static_cast<int32_t>(y.size());
    const int32_t settled = pastTheBlocks ? fell : fell - dip.blocksIn;
    if (fell + 1 >= end && (StandsAbove(end) ? k + lag < settled : pastTheBlocks)) return false;
    if (DecayedInto(bottom)) return false;
    const bool timed = NoLowerThanEarlierFoot(bottom) && !(at(bottom) - lowest > blockAllowance);
    if (!(timed ? dip.in <= dip.out : dip.blocksIn <= dip.blocksOut + 1)) return SteppedTrough(k);
    returnFell = fell;
    returnBottom = bottom;
    return true;
  }

  // Block k lies on an artefact's flat top, seen from a response of the other sign, where OnAReturn's test leaves it
  // (the signal came back only to the course before the artefact, below half way to a larger response's peak, or the
  // top's wander made the step into it look slow): the signal stepped into the trough from a course and back out of
  // it, each within a block or two (a step lies anywhere within the block it falls in), the bottom's blocks being
  // those within the noise's reach of its lowest, as the top's are of the highest (the lowest of the m blocks between
  // the two crossings of half way lies sqrt(2 ln m) block SDs below their mean). The course is the median of the
  // blocks beyond k, twice as many as the rise took (at least the noise's lag); it stands clear of k by twice what the
  // noise allows a drop from the peak (half way between them lies outside the noise of either), and the signal held
  // it past the block it stepped in (which may hold part of the step) for as long as the rise took, within that noise
  // (not an earlier current's decay or top). Half way is judged up to that course, or the peak where that is lower.
  bool SteppedTrough(int32_t k) const {
    const int32_t m = std::max(k, lag), last = k + 2 * m;
    if (last >= end) return false;
    // Of the 2m blocks, the median (MedianOf: the one with m below it) stands clear only where m of them do: counted
    // first, as most blocks asked about are no trough at all, and a count costs neither a copy nor a partial sort.
    const auto clearOfK = [&](double v) { return v - at(k) > 2.0 * allowance; };
    if (std::count_if(y.begin() + k + 1, y.begin() + last + 1, clearOfK) < m) return false;
    const double course = MedianOf(k + 1, last + 1);
    if (!(course - at(k) > 2.0 * allowance)) return false;
    const double half = at(k) + 0.5 * (std::min(course, top) - at(k));
    int32_t bottom = k;
    int32_t fell = k + 1;
    for (; fell <= last && !(at(fell) > half); ++fell)
      if (at(fell) < at(bottom)) bottom = fell;
    if (fell + m > last) return false;
    for (int32_t j = fell + 1; j <= fell + m; ++j)
      if (std::fabs(at(j) - course) > allowance) return false;
    const Dip dip = DipAt(k, bottom, fell, half, true);
    if (!(dip.blocksIn <= 2 && dip.blocksOut <= 2) || DecayedInto(bottom)) return false;
    returnFell = fell;
    returnBottom = bottom;
    return true;
  }

  // The signal fell into bottom by the decay of an earlier event whose peak lies just before the samples: it stayed
  // above where that event rose from (within a difference of two blocks' noise: a decay goes back no farther, a
  // current of the other sign may), it took longer from that peak to the bottom than that event took to rise and than
  // two of the noise's lags (such a current riding on the event takes the signal back sooner than the event rose), and
  // it slowed as it went: over the lag before the bottom it fell beyond that noise, and over the lag into the trough
  // (of the lags that end within a lag of the bottom, the one that fell fastest: the noise may set a flat trough's
  // lowest block a lag or more after the fall into it) no faster than over the lag before that (the fall into such a
  // current steepens the course it starts on; an artefact's flat top steps into the trough of its other phase). That
  // bottom is where the next rise began, no such current's.
  bool DecayedInto(int32_t bottom) const {
    const auto blocks = static_cast<int32_t>(y.size());
    if (!(earlierRise > 0.0) || !NoLowerThanEarlierFoot(bottom) ||
        !(blocks - bottom > std::max(earlierRise, 2.0 * lag)) || !(at(bottom + lag) - at(bottom) > blockAllowance))
      return false;
    int32_t into = bottom;
    for (int32_t j = bottom + 1; j <= bottom + lag && j + 2 * lag < blocks; ++j)
      if (at(j + lag) - at(j) > at(into + lag) - at(into)) into = j;
    return !(at(into + lag) - at(into) > at(into + 2 * lag) - at(into + lag) + blockAllowance);
  }

  // Block k lies no lower than where the earlier event whose peak lies just before the samples rose from, by more
  // than a block difference's noise: that event's decay goes back no farther; a current of the other sign riding on it
  // may.
  bool NoLowerThanEarlierFoot(int32_t k) const { return at(k) >= earlierFoot - blockAllowance; }

  // The blocks from first on, within the noise's lag (and the earlier peak just past them where they end sooner),
  // reach above the peak by more than the noise allows a drop from it: an earlier event that stands beyond this one
  // (an artefact larger than the response), not a noise peak beside it.
  bool StandsAbove(int32_t first) const {
    const auto blocks = static_cast<int32_t>(y.size());
    for (int32_t j = first; j <= first + lag && j < blocks; ++j)
      if (at(j) - top > allowance) return true;
    return first + lag >= blocks && earlierPeak - top > allowance;
  }

  // How long the signal took, in blocks, to fall into bottom from fell, beyond it (from half to within a block
  // difference's noise of the bottom's block), and to come back out (from that band to half toward the peak): each
  // crossing placed between the two block means about it by linear interpolation, and counted in whole blocks (from
  // the last block above one level to the first past the other). Past the blocks lies the earlier event's peak.
  struct Dip {
    double in, out;
    int32_t blocksIn, blocksOut;  // the same counted in whole blocks
  };
  // Where the bottom is flat (SteppedTrough), its blocks reach as far from its lowest as the top's from its highest.
  Dip DipAt(int32_t k, int32_t bottom, int32_t fell, double half, bool flat) const {
    int32_t rose = k - 1;  // the nearest block toward the peak above half
    while (rose > 0 && !(at(rose) > half)) --rose;
    const double band =
        at(bottom) + blockAllowance +
        (flat ? std::sqrt(2.0 * std::log(std::max(fell - rose - 1, 1))) * scaleNoise.front() : 0.0);
    int32_t reached = fell - 1;  // the blocks the signal fell into the bottom at, and left it at
    while (reached > bottom && at(reached) > band) --reached;
    int32_t left = rose + 1;
    while (left < bottom && at(left) > band) ++left;
    const auto value = [&](int32_t j) { return j < static_cast<int32_t>(y.size()) ? at(j) : earlierPeak; };
    // Where the signal crossed level between block above, which lies above it, and the next block toward below.
    const auto crossing = [&](int32_t above, int32_t below, double level) {
      const double a = value(above), b = value(below);
      return a > level && a > b ? above + (a - level) / (a - b) * (below - above) : static_cast<double>(above);
    };
    const double in = crossing(fell, fell - 1, half) - crossing(reached + 1, reached, band);
    const double out = crossing(left - 1, left, band) - crossing(rose, rose + 1, half);
    return {in, out, fell - reached, left - rose};
  }

  // The peak stands above the course that current fell from by more than the noise allows a drop from the peak, and
  // the signal held that course: the blocks from where it fell on, as many as lie between that current's bottom and
  // the peak (at least the lag), lie within the samples (not an earlier event's peak just before them) and within what
  // the noise allows of their median. Over a shorter span the return of an earlier current of the same sign (the
  // first of two overlapping currents) looks as level as a course does; the span is the time the return took.
  bool CourseBeforeStands() const {
    if (courseBeforeHeld < 0) {
      courseBeforeHeld = 0;
      const int32_t last = troughFell + std::max(troughBottom, lag);
      if (troughFell >= 0 && last < end && top - beforeReturn > allowance) {
        const double course = MedianOf(troughFell + 1, last + 1);
        courseBeforeHeld = 1;
        for (int32_t j = troughFell + 1; j <= last; ++j)
          if (std::fabs(at(j) - course) > allowance) courseBeforeHeld = 0;
      }
    }
    return courseBeforeHeld > 0;
  }

  // Where the signal turned from the return of the current of the other sign it rose out of to its own rise: of the
  // blocks between that current's bottom and the peak's block, the one farthest below the straight line joining the
  // two, by more than a difference of two blocks' noise (a return's course bulges above that line), only where the
  // signal rose from it to the peak faster than it had come back up to it. Where none is and the peak's block lies on
  // the top the peak stands on (no lower than the peak by more than the noise allows a drop from it), the step down
  // from the peak's side (below). Else the peak's own block (0).
  int32_t TurnFromReturn() const {
    // The signal had come back up from that bottom at k (beyond the noise where the samples hold the course that
    // current fell from: a flat bottom lies below the line by its slope alone), and rose from there to the peak
    // faster than it had come back.
    const auto roseFaster = [&](int32_t k) {
      const double returned = at(k) - at(troughBottom);
      return returned > (CourseBeforeStands() ? blockAllowance : 0.0) &&
             (top - at(k)) / (k + middle) > returned / (troughBottom - k);
    };
    int32_t turn = 0;
    double deepest = blockAllowance;
    for (int32_t k = 1; k < troughBottom; ++k) {
      const double below = at(0) + (at(troughBottom) - at(0)) * k / troughBottom - at(k);
      if (below > deepest) {
        deepest = below;
        turn = k;
      }
    }
    if (turn > 0) return roseFaster(turn) ? turn : 0;
    // A rise of a block or two bends that line too little: it shows as a step, the first block within the top or just
    // past it that lies below every block nearer the peak by more than a difference of two blocks' noise (the top
    // reaches down the rise where the currents that fill the walk swell its noise), and each next one as far below
    // the one before it (where the rise spans blocks): the first of them from which the signal rose faster. Not
    // farther: a slow return has steps of the noise anywhere on it. A top that ends within the noise is the course a
    // noise peak stands on, and the block past it lies on the return below.
    if (top - at(0) > allowance) return 0;
    int32_t k = 1;
    const int32_t last = std::min(topBlocks, troughBottom - 1);
    for (double nearerLowest = at(0); k <= last && !(nearerLowest - at(k) > blockAllowance); ++k)
      nearerLowest = std::min(nearerLowest, at(k));
    if (k > last) return 0;
    for (; k < troughBottom; ++k) {
      if (roseFaster(k)) return k;
      if (!(at(k) - at(k + 1) > blockAllowance)) break;
    }
    return 0;
  }

  // The peak came back to the earlier event's peak just before the samples: that earlier peak stands above half way
  // from block k to this one and no lower than this one by more than the noise allows a drop from the peak; the signal
  // held at it (no block lower than it by more than that drop, but within the noise's lag of the fall past half way)
  // and fell from it into k at once (it crossed half way once, and no block from the samples' start to k lies lower
  // than k's by more than a block difference's noise: k is the trough's bottom, within the noise's lag of that
  // crossing), k lies no lower than where that event rose from by more than that noise (the current rode on it), and
  // the signal came back out more slowly than it fell in (from the last block within that noise of k's to the first
  // above half way, against from the last above half way to the first within it): the return of a current of the
  // other sign that rode on that peak, no rise of its own.
  bool CameBackTo(int32_t k) const {
    const auto blocks = static_cast<int32_t>(y.size());
    if (k <= 0 || !(top - earlierPeak <= allowance) || !NoLowerThanEarlierFoot(k)) return false;
    const double half = at(k) + 0.5 * (top - at(k));
    if (!(earlierPeak > half)) return false;
    int32_t fell = blocks;  // the nearest block beyond k above half way (the earlier peak, just past the samples)
    for (int32_t j = blocks - 1; j > k; --j) {
      if ((at(j) > half && fell < blocks) || at(j) < at(k) - blockAllowance) return false;
      if (fell == blocks && !(at(j) > half)) fell = j + 1;
    }
    if (k + lag < fell - 1) return false;
    for (int32_t j = fell + lag; j < blocks; ++j)
      if (earlierPeak - at(j) > allowance) return false;
    const Dip dip = DipAt(k, k, fell, half, false);
    return dip.blocksIn < dip.blocksOut;
  }

  // The course the signal followed beyond block k, carried on to the peak (CourseAt): over the blocks from k on,
  // twice as many as the rise took (at least the lag; a swing of 1/f noise as long as the rise bends a line over that
  // span alone as far as it lifts a noise peak, over twice it the course's own slope shows). k's own value where no
  // course lies beyond it, or where it ends short of a return's bottom (CourseTo: that return and the fall into it are
  // no course).
  double CourseAtPeak(int32_t k) const {
    const int32_t beyond = std::min(k + 2 * std::max(k, lag), end - 1);
    if (beyond - k < 2 || CourseTo(k, LowestOf(k, beyond), beyond) < beyond) return at(k);
    return CourseAt(k, beyond - k + 1, -middle);
  }

  // The value at block x (fractional: -middle is the peak sample) of the course over the n blocks from a on: their
  // least-squares line's where it moves over them by more than a block difference's noise at their span (a course
  // with a slope of its own: a swing of hum, 1/f or low-passed noise moves a level that much over that span, and a
  // line carried over it lands beyond the swing), else their mean.
  double CourseAt(int32_t a, int32_t n, double x) const {
    double sum = 0.0;
    double moment = 0.0;  // of the blocks' distances from a
    for (int32_t j = 0; j < n; ++j) {
      sum += at(a + j);
      moment += j * at(a + j);
    }
    const double mean = sum / n;
    if (n < 3) return mean;
    const double middleOf = 0.5 * (n - 1);
    const double slope = (moment - middleOf * sum) / (n * (n * static_cast<double>(n) - 1.0) / 12.0);
    if (!(std::fabs(slope) * (n - 1) > 2.0 * std::sqrt(2.0) * NoiseOver(n))) return mean;
    return mean + slope * (x - a - middleOf);
  }

  // The highest block's value over (k, last], last > k.
  double HighestOf(int32_t k, int32_t last) const {
    double high = at(k + 1);
    for (int32_t j = k + 2; j <= last; ++j) high = std::max(high, at(j));
    return high;
  }

  // The lowest block of (k, last], k when there is none.
  int32_t LowestOf(int32_t k, int32_t last) const {
    int32_t low = k;
    for (int32_t j = k + 1; j <= last; ++j)
      if (at(j) < at(low)) low = j;
    return low;
  }

  // Works out sums and moments, once.
  void WorkOutSums() const {
    if (!sums.empty()) return;
    sums.assign(y.size() + 1, 0.0);
    moments.assign(y.size() + 1, 0.0);
    for (size_t j = 0; j < y.size(); ++j) {
      sums[j + 1] = sums[j] + y[j];
      moments[j + 1] = moments[j] + static_cast<double>(j) * y[j];
    }
  }

  // The fall per block, seen from the peak, of the least-squares line through blocks [a, b], b > a.
  double FallOver(int32_t a, int32_t b) const {
    WorkOutSums();
    const double n = b - a + 1.0;
    const double sum = sums[static_cast<size_t>(b) + 1] - sums[static_cast<size_t>(a)];
    const double moment = moments[static_cast<size_t>(b) + 1] - moments[static_cast<size_t>(a)] - a * sum;
    return -(moment - 0.5 * (n - 1.0) * sum) / (n * (n * n - 1.0) / 12.0);
  }

  // The course beyond block k, over m blocks, still rises to k beyond the noise, and faster than the course as far
  // again beyond it: k is a shoulder on a longer rise. Not where the course over both ends short of a return's bottom
  // (CourseTo: that return and the fall into it make such a bend).
  bool BentBeyond(int32_t k, int32_t m) const {
    const int32_t beyond = k + m, further = k + 2 * m;
    if (m < 3 || further >= end) return false;
    // What the noise allows a line's slope over m blocks: twice the SD of a difference of two such slopes.
    const double allowed =
        2.0 * std::sqrt(2.0) * NoiseOver(m) * std::sqrt(12.0 / (m * (static_cast<double>(m) * m - 1.0)));
    const double near = FallOver(k + 1, beyond);
    return near > allowed && near - FallOver(beyond, further) > allowed &&
           CourseTo(k, LowestOf(k, further), further) == further;
  }

  // CourseBeyondIsSlower over the course alone (CourseTo), where it leaves one.
  bool CourseIsSlower(int32_t k, int32_t lowest, int32_t beyond) const {
    if (CourseBeyondIsSlower(k, lowest, beyond)) return true;
    const int32_t course = CourseTo(k, lowest, beyond);
    return course > k && course < beyond && CourseBeyondIsSlower(k, LowestOf(k, course), course);
  }

  // The last block of the course the signal followed beyond block k, up to last, bottom the lowest block of (k, last]
  // (k when none lies lower): where that is the bottom of a current of the other sign whose return rose toward the
  // peak, the course ends a block short of it (beyond lies that current, whose fall would make the course look steep,
  // and the block before it may hold the step into it), k or before where that leaves none; else last.
  int32_t CourseTo(int32_t k, int32_t bottom, int32_t last) const {
    return bottom > k && TroughOfAReturn(bottom) ? bottom - 2 : last;
  }

  // The samples, cut short, do not hold the course beyond block k (as many blocks as the rise took, at least the
  // lag; an earlier event's fall within them holds what there is of it): no foot lies at k or beyond.
  bool Outran(int32_t k) const {
    return cutShort && end == static_cast<int32_t>(y.size()) && k + std::max(k, lag) > end - 1;
  }

  // OnAReturn(k), worked out once for the block asked last: the blocks beyond consecutive k share their lowest.
  bool TroughOfAReturn(int32_t k) const {
    if (k != troughAsked) {
      troughAsked = k;
      troughOnAReturn = OnAReturn(k);
    }
    return troughOnAReturn;
  }

  // The mean of blocks [a, b), b > a.
  double MeanOf(int32_t a, int32_t b) const {
    WorkOutSums();
    return (sums[static_cast<size_t>(b)] - sums[static_cast<size_t>(a)]) / (b - a);
  }

  // The median of blocks [a, b), b > a (the upper of the middle two where they are even in number).
  double MedianOf(int32_t a, int32_t b) const {
    std::vector<double> blocks(y.begin() + a, y.begin() + b);
    std::nth_element(blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(blocks.size() / 2), blocks.end());
    return blocks[blocks.size() / 2];
  }

  // A knee may be a pause on a longer rise: the signal stood there only after an earlier part of the same rise took it
  // up from a lower course. Walking back from the knee, the first block j where that earlier part began (where a block
  // between stood above the knee by more than the noise allows the highest of as many blocks, sqrt(2 ln m) of a block's
  // SD for the highest of m plus 2 sqrt(2) for a difference of two, only if the signal fell from the highest of them
  // into the knee in fewer blocks than it rose to it from j: a notch, not a top of its own): one that ends a rise
  // itself (as the knee does, and no bottom of a return); where the blocks beyond it, as many as lie between the knee
  // and j (at least the lag; none of them the bottom of a return, which would make j a block on that return), lie
  // below those between by more than the noise allows the highest of as many differences of two levels that far apart,
  // none of them as high as those between on average (a course the signal held, not an earlier event's fall or a return
  // from beyond it); and where the line fitted over the blocks nearer the peak (as many at most) falls faster than
  // the line fitted beyond, by more than twice the SD of the difference of the two slopes (a bend, not a course of one
  // slope: the return of a current of the other sign steepens back toward its bottom). The knee when none is.
  int32_t Lower(int32_t knee) const {
    const double level = at(knee);
    double nearer = at(knee);
    int32_t highest = knee;  // the highest block walked over
    bool overTop = false;    // the walk climbed over an earlier top beyond the noise's reach
    // lows[head, tail): the blocks of (j, j + m] each lower than every later one, the lowest first (LowestOf over a
    // window whose ends only move back, in one pass: the walk may cross an earlier top and run on over a long course).
    std::vector<int32_t> lows(static_cast<size_t>(std::max(end, 1)));
    size_t head = 0, tail = 0;
    int32_t added = knee + 1;
    for (int32_t j = knee + 1; j + 1 < end; nearer = std::min(nearer, at(j)), ++j) {
      const double reach = std::sqrt(2.0 * std::log(j - knee + 1.0)) + 2.0 * std::sqrt(2.0);
      if (at(j) > at(highest)) highest = j;
      overTop = overTop || at(j) > level + reach * NoiseOver(1);
      const int32_t m = std::max(j - knee, lag);
      if (j + m >= end || Outran(j)) break;
      for (; added <= j + m; ++added) {
        while (tail > head && at(lows[tail - 1]) > at(added)) --tail;
        lows[tail++] = added;
      }
      while (tail > head && lows[head] <= j) ++head;
      if (!(at(j) <= nearer + blockAllowance) || !(Pace(j) > 0.0)) continue;
      // The course a rise began from held for as long as the rise paused: where the course beyond j ends short of a
      // return's bottom (CourseTo) within as many blocks as j lies from the knee, the signal came up through j on that
      // return sooner than it then held, and the pause is the course it came back to (a larger current's top lies past
      // that bottom, seen from a rider of the other sign on its fall).
      if (CourseTo(j, tail > head && at(lows[head]) < at(j) ? lows[head] : j, j + m) < j + m) continue;
      const double pause = MeanOf(knee, j);
      if (!(pause - MeanOf(j + 1, j + 1 + m) > reach * NoiseOver(m)) || !(HighestOf(j, j + m) < pause)) continue;
      const int32_t from = std::max(knee, j - m);
      const auto spread = [](double n) { return 12.0 / (n * (n * n - 1.0)); };
      const double allowed = 2.0 * NoiseOver(m) * std::sqrt(spread(j - from + 1.0) + spread(m + 1.0));
      if (!(FallOver(from, j) - FallOver(j, j + m) > allowed)) continue;
      const int32_t beyond = std::min(j + std::max(j, lag), end - 1);
      if (!CourseIsSlower(j, LowestOf(j, beyond), beyond) || OnAReturn(j)) continue;
      // An earlier top the signal fell from into the knee in no less time than it had risen to it from j was a top
      // of its own, not a notch on this rise.
      return overTop && highest - knee >= j - highest ? knee : j;
    }
    return knee;
  }

  // The knee: of the blocks that end a rise, the one the signal came down to fastest from the top beyond the noise,
  // unless it is the bottom of a return; then the next fastest; where a longer rise paused there, where that rise
  // began (Lower). 0 (the peak's own block) when there is none.
  int32_t Knee() const {
    std::vector<std::pair<double, int32_t>> knees;  // a heap, the fastest on top
    std::vector<int32_t> lows(static_cast<size_t>(end));  // lows[head, tail): the blocks of (k, beyond] each lower
    size_t head = 0, tail = 0;                               // than every later one, the lowest first
    int32_t added = 1;
    double nearer = at(0);  // the lowest block nearer the top than k
    for (int32_t k = 1; k < topBlocks && k < end; ++k) nearer = std::min(nearer, at(k));
    // No block beyond k can give a steeper pace than the lowest block of all would at k: the search stops there
    // while a knee that fast is in hand, and goes on from there if that one turns out the bottom of a return.
    const auto fastestFrom = [&](int32_t k) { return (top - lowest - peakExcess) / (k + middle); };
    int32_t k = std::max(topBlocks, 1);
    bool searched = false;  // no block is left that could be a knee
    for (;;) {
      for (; !searched && k + 1 < end; nearer = std::min(nearer, at(k)), ++k) {
        if (fastestFrom(k) < (knees.empty() ? 0.0 : knees.front().first)) break;
        if (Outran(k)) {
          searched = true;
          outran = true;
          break;
        }
        const int32_t beyond = std::min(k + std::max(k, lag), end - 1);
        for (; added <= beyond; ++added) {
          while (tail > head && at(lows[tail - 1]) >= at(added)) --tail;
          lows[tail++] = added;
        }
        while (tail > head && lows[head] <= k) ++head;
        const double pace = Pace(k);
        // A foot lies below the rise from it: no block nearer the top lies lower by more than the noise.
        if (pace > 0.0 && at(k) <= nearer + blockAllowance &&
            CourseIsSlower(k, tail > head ? lows[head] : k, beyond)) {
          knees.emplace_back(pace, k);
          std::push_heap(knees.begin(), knees.end());
        }
      }
      if (k + 1 >= end) searched = true;
      if (knees.empty()) return 0;
      // The fastest in hand, unless a block not yet searched could be faster.
      if (!searched && fastestFrom(k) >= knees.front().first) continue;
      std::pop_heap(knees.begin(), knees.end());
      const int32_t knee = knees.back().second;
      knees.pop_back();
      if (!OnAReturn(knee)) {
        // A pause found may itself lie on a longer rise: the walk goes on back from it.
        for (int32_t from = knee, lower = Lower(knee);; from = lower, lower = Lower(lower))
          if (lower == from) return lower;
      }
      if (std::isinf(beforeReturn)) {
        // The return the peak rose out of is the last: where a block nearer the peak than where the signal came back
        // above half way from this bottom to the peak lies below that half by more than a block difference's noise,
        // the signal fell again, into the trough of the lowest such block where that is a return's bottom of its own.
        for (int32_t bottom = returnBottom, fell = returnFell;;) {
          const double half = 0.5 * (at(bottom) + top);
          int32_t rose = bottom - 1;
          while (rose > 0 && !(at(rose) > half)) --rose;
          const int32_t nearer = LowestOf(0, rose - 1);
          if (nearer <= 0 || !(half - at(nearer) > blockAllowance) || !OnAReturn(nearer) || !(returnBottom < rose)) {
            returnBottom = bottom;
            returnFell = fell;
            break;
          }
          bottom = returnBottom;
          fell = returnFell;
        }
        troughBottom = returnBottom;
        troughFell = returnFell;
        beforeReturn = at(std::min(returnFell, static_cast<int32_t>(y.size()) - 1));  // the peak beyond is no course
        const int32_t last = std::min(static_cast<int32_t>(y.size()) - 1, 2 * returnFell - returnBottom);
        for (int32_t j = returnFell + 1; j <= last; ++j) beforeReturn = std::max(beforeReturn, at(j));
      }
    }
  }
};

// The last block the rise may go on to past knee, and the course beyond it may be measured to: the block before the
// first block above the peak (an earlier event's fall), or, where that event stands above the peak beyond the noise,
// the last block before it that lies within a block difference's noise of the blocks' median between knee and it:
// the blocks from there to that event depart from the course the signal held before the rise, and are its return (an
// artefact's undershoot, and the block its edge falls in), no course.
int32_t CourseEnd(const Rise& rise, int32_t knee) {
  int32_t last = rise.end - 1;
  if (knee <= 0 || last <= knee || !rise.StandsAbove(rise.end)) return last;
  const double course = rise.MedianOf(knee + 1, rise.end);
  while (last > knee && std::fabs(rise.at(last) - course) > rise.blockAllowance) --last;
  return last;
}

}  // namespace

bool WeighsLocalNoise(int32_t count, const RiseFootRules& rules) {
  const int32_t width = std::min(std::max(rules.blockTicks, 1), std::max(count, 1));
  return count / width < 36 * std::max(rules.lagBlocks, 1);
}

RiseFoot FindRiseFoot(const float* v, int32_t count, double peak, const RiseFootRules& rules,
                      const RiseFootNoise& known) {
  RiseFoot foot;
  // Fewer samples than a block: one block of them all.
  const int32_t width = std::min(std::max(rules.blockTicks, 1), count);
  if (width < 1) return foot;
  std::vector<double> y = BlockMeans(v, count, width);
  // The peak's side: that of the nearest block that differs from it, so that a tie with the block before it takes
  // the same side turned over (none differs: upward).
  for (const double m : y) {
    if (m == peak) continue;
    foot.polarity = peak > m ? 1.0 : -1.0;
    break;
  }
  const double top = foot.polarity * peak;
  const int32_t blocks = static_cast<int32_t>(y.size());
  for (double& m : y) m *= foot.polarity;
  // The first block above the peak (an earlier event's fall; the blocks' end when none), and the lowest before it.
  int32_t end = 1;
  while (end < blocks && !(y[static_cast<size_t>(end)] > top)) ++end;
  double lows[4] = {y[0], y[0], y[0], y[0]};  // four at a time: the comparisons need not wait on one another
  int32_t k = 1;
  for (; k + 4 <= end; k += 4)
    for (int32_t j = 0; j < 4; ++j) lows[j] = std::min(lows[j], y[static_cast<size_t>(k + j)]);
  for (; k < end; ++k) lows[0] = std::min(lows[0], y[static_cast<size_t>(k)]);
  const double lowest = std::min(std::min(lows[0], lows[1]), std::min(lows[2], lows[3]));
  // The noise, measured over these blocks. Where they are too few for a dozen differences at the full lag, a shorter
  // lag misjudges it (an event's own curvature swells it; noise with a longer memory than that lag moves little
  // within it): the last walk long enough measured it at its own time scale, and that measure stands.
  const int32_t lag = std::max(rules.lagBlocks, 1);
  const bool fullLag = blocks >= 12 * lag;
  double measured = BlockNoise(y, rules.lagBlocks, 256);
  double within = SampleNoise(v, count, width);
  if (fullLag) {
    foot.noise = {measured, within};
  } else if (known.block > 0.0) {
    measured = known.block;
    within = known.within;
  }
  // Events swell a measure of the noise and never lower it. Blocks too few for a dozen differences that share no
  // block (each spans three lags) lie between events close enough to fill them (a burst's currents and their falls):
  // where the walk's measure stands above the reach of the noise measured about where the walk runs (FootNoiseTrack,
  // from the quietest quarter of its window: its reading and one of its spreads, in variance), it is swollen and held
  // to that reach, not to the reading itself (one window's reading scatters low as often as high, and a noise read low
  // gives a slow fall's swings rows of their own); unless the reading is lower by more than two noises lie apart
  // (kAnotherNoise, in variance): that window still holds a quieter stretch (a lead-in, the noise before it grew), not
  // the noise the rise stands in.
  const double local = rules.localBlockNoise;
  const double reach = local * local * (1.0 + rules.localNoiseSpread);
  if (WeighsLocalNoise(count, rules) && local > 0.0 && measured * measured > reach &&
      measured * measured < FootNoiseTrack::kAnotherNoise * local * local)
    measured = std::sqrt(reach);
  // A sample's noise is no less than its rounding to single precision.
  const double blockNoise = std::max(measured, std::fabs(peak) * FLT_EPSILON);
  const double sampleNoise = std::sqrt(within * within + blockNoise * blockNoise);
  // The top the peak stands on: the blocks from the peak's on while each lies within the noise's reach below the
  // highest of them so far (the highest of m block means lies sqrt(2 ln m) of a block's SD above their mean, and a
  // difference of two blocks within 2 sqrt(2) of it), whatever the peak sample itself stands above them. The peak
  // sample is the largest of the top's samples: the largest of n normal samples lies about sqrt(2 ln n) SDs above
  // their mean.
  int32_t topBlocks = 1;
  for (double highest = y[0]; topBlocks < end; ++topBlocks) {
    const double reach = std::sqrt(2.0 * std::log(topBlocks + 1.0)) + 2.0 * std::sqrt(2.0);
    if (!(y[static_cast<size_t>(topBlocks)] > highest - reach * blockNoise)) break;
    highest = std::max(highest, y[static_cast<size_t>(topBlocks)]);
  }
  const double peakExcess = std::sqrt(2.0 * std::log(std::max(topBlocks * width, 2))) * sampleNoise;
  Rise rise{y,
            top,
            end,
            lowest,
            peakExcess + 2.0 * blockNoise,
            2.0 * std::sqrt(2.0) * blockNoise,
            (width + 1.0) / (2.0 * width),
            peakExcess,
            lag,
            topBlocks,
            rules.cutShort,
            foot.polarity * rules.earlierPeak,
            foot.polarity * rules.earlierFoot,
            std::isnan(rules.earlierPeak) ? 0.0 : static_cast<double>(rules.earlierRiseTicks) / width,
            {blockNoise},
            -1,
            false,
            {},
            {},
            false,
            std::numeric_limits<double>::infinity()};
  int32_t knee = rise.Knee();
  int32_t leftBottom = -1;
  // A current that rose out of the trough of one of the other sign above the course that current fell from, with no
  // knee of its own: it rose from where it left that current's return. With no turn there beyond the noise (an
  // artefact's edge and tail running into a response), where the signal held that course before the fall
  // (CourseBeforeStands), it stands on that course: its level is worked out from the blocks beyond the one the current
  // fell in (that block may hold part of the step), its stretch ends at the bottom's block nearest the peak, where the
  // signal left it.
  const bool turned = knee == 0 && top > rise.beforeReturn;
  if (turned) {
    knee = rise.TurnFromReturn();
    if (knee == 0 && rise.CourseBeforeStands()) {
      leftBottom = rise.troughBottom;
      while (leftBottom > 1 && !(rise.at(leftBottom - 1) > rise.at(rise.troughBottom) + rise.blockAllowance))
        --leftBottom;
      // Out of the bottom within the noise's lag of the peak: a swing at the noise's own time scale, no course.
      if (leftBottom < lag) leftBottom = -1;
      else knee = rise.troughFell + 1;
    }
  }
  // Past the knee the rise may go on: within a few blocks (the knee's block still holds part of it), or bent (the knee
  // is a shoulder: the course beyond still rises to it, faster than the course as far again beyond). The foot is the
  // first block past the knee whose fall to the next exceeds the course's fall per block beyond (over as long as the
  // rise, at least the noise's lag; none where the course rises) by no more than the noise, and where that course
  // bends no more than the noise allows;
  // at the latest, the block before the bottom of a current of the other sign whose return rose to the peak (a tail
  // or a trough there makes the course look steep), or the course's end before an earlier event's return (CourseEnd);
  // and the course beyond ends a block short of such a bottom (CourseTo).
  const int32_t span = std::max(knee, lag);
  const int32_t courseEnd = CourseEnd(rise, knee);
  while (knee > 0 && knee < courseEnd) {
    const int32_t last = std::min(knee + 1 + span, courseEnd);
    const int32_t beyond = std::max(rise.CourseTo(knee + 1, rise.LowestOf(knee + 1, last), last), knee + 1);
    double course = 0.0;
    if (beyond > knee + 1) course = (rise.at(knee + 1) - rise.at(beyond)) / (beyond - knee - 1);
    const bool falling = rise.at(knee) - rise.at(knee + 1) > std::max(course, 0.0) + rise.blockAllowance;
    if ((!falling && !rise.BentBeyond(knee, beyond - knee - 1)) || rise.TroughOfAReturn(knee + 1)) break;
    ++knee;
  }
  // The level: the course's at the foot, over the blocks from the foot on, as many as the rise took (at least the
  // noise's lag), while they stay within what the noise allows of their median (the foot's own block was chosen for
  // lying low: a swing of the noise there would cut the course short at its next block the noise took high): their
  // course's value at the foot (CourseAt).
  const double ref = y[static_cast<size_t>(knee)];
  const int32_t last = std::min(end, knee + std::max(knee, lag));
  const double course = rise.MedianOf(knee, last);
  int32_t n = 1;
  while (knee + n < last && std::fabs(y[static_cast<size_t>(knee + n)] - course) <= rise.allowance) ++n;
  int32_t farthest = knee + n - 1;
  double level = rise.CourseAt(knee, n, knee);
  if (!(level < top)) level = ref;
  // A peak that rose from a knee is a noise peak on its course too where it stands above that course, carried on to
  // the peak, by no more than the noise allows one with no knee, a block's noise taken at the rise's own span (a swing
  // of 1/f or low-passed noise on a slow return lifts a noise peak that far over that time); not one that turned from
  // the return of a current of the other sign (above the course that current fell from: an alternating burst's).
  foot.withinNoise =
      knee == 0 ? !rise.outran && (std::isinf(rise.beforeReturn) ? !(top - level > rise.allowance)
                                                                 : !(top > rise.beforeReturn))
                : !turned && !(top - rise.CourseAtPeak(knee) > rise.peakExcess + 2.0 * rise.NoiseOver(knee));
  // A peak with no rise of its own beyond the noise (no knee, or one it stands above by no more than the noise
  // allows: a block the noise took low on the course) that came back to the earlier peak is judged from the walk's
  // lowest block, the bottom it came back from.
  if (!foot.withinNoise && (knee == 0 || !(top - level > rise.allowance))) {
    const int32_t bottom = rise.LowestOf(0, end - 1);
    if (rise.CameBackTo(bottom)) {
      knee = farthest = bottom;
      level = y[static_cast<size_t>(bottom)];
      foot.cameBack = true;
    }
  }
  foot.cameBack = foot.cameBack || (!foot.withinNoise && rise.CameBackTo(knee));
  if (leftBottom > 0) knee = farthest = leftBottom;
  foot.found = true;
  foot.level = foot.polarity * level;
  foot.first = count - (farthest + 1) * width;
  foot.last = count - knee * width - 1;
  return foot;
}

}  // namespace ZR::Enum::CalcBase
