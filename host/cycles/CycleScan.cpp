// The host's cycle scan: a rise by the threshold above the local trough, with hysteresis.
#include "host/cycles/CycleScan.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <emmintrin.h>

namespace host {

namespace {

// A sample is quiet while the signal's average lies within this many standard deviations of the trough (which it
// follows at its pace): not on an event's rise, fall or tail (an exponential tail falls from 5 SD to 2.5 within 0.7
// of its decay time), nor on a swing the other way. The run-in measures its noise on such samples.
constexpr double kQuietSds = 2.5;
// A run-in whose samples say nothing of the noise (a blanked start) goes on for up to this many spans.
constexpr int32_t kRunInSpans = 4;
// The run-in's first measure, about its median, takes in its events; each pass measures it again on the samples
// the scan with that measure finds quiet. The second pass leaves what the first left of an event's tails.
constexpr int32_t kRunInPasses = 2;
// The smallest event, in the noise's SDs, that a relative threshold is to find: a run-in's measure widened so much
// that its threshold stands above such an event is not kept (BackToOpeningSpan).
constexpr double kLeastEventSds = 8.0;
// A relative threshold with no noise measured yet (the signal has not moved): no cycle can start.
constexpr double kUnmeasuredThreshold = 1e300;
// LevelRun's blocks, how near the swing level it stops and how far from 0 the trough lies for its rise bound (below).
constexpr int32_t kRiseBlock = 16;
constexpr double kLevelRunSwing = 0.99;
constexpr double kLevelRunSteps = 0x1p40;

// The noise a rise is weighed against: the gauge's measure, or the one held where the rise began where that is lower
// (HoldMeasure).
double InUseSd(const CycleScanState& s, const NoiseGauge& noise) {
  return s.heldSd > 0.0 && s.heldSd < noise.Sd() ? s.heldSd : noise.Sd();
}

double Threshold(const CycleScanState& s, const NoiseGauge& noise, const CycleRules& r) {
  if (!r.relative) return r.threshold;
  const double sd = InUseSd(s, noise);
  return sd > 0.0 ? r.threshold * sd : kUnmeasuredThreshold;
}

// At the end of a gauge's group of `group` ticks, tick its last, the measure in use before it sdBefore, the average
// last at or below the trough at lowTick. A rise's own samples say nothing of the noise it rises out of, yet the quiet
// band takes in those of a slow one, whose average the trough, rising at its pace, lags by up to the band: about that
// trough they raise the measure along the rise, and the threshold with it (15 of 84 slow shoulders of 8 to 12 SD were
// lost). So a rise is weighed against the noise measured before it began: where the measure has risen at a group's end
// over the one in use at the last group the average came back to the trough in, the average having stood above the
// trough since, and for longer than the minimum interval (an event's rise, which the interval keeps apart from the
// next; a low-passed noise's swing comes back sooner), that earlier measure is held until the average is back at the
// trough within a group. Only a rise away from rest is weighed so, one that began on a floor the signal has rested at
// (TroughFollower::Unrest): a return from a swing the other way lies below the trough, held at that floor through the
// swing, until it is within the threshold of it, and the trough then comes down to meet it, which it reaches near its
// end, where it rises slower than the trough may. A floor that is no rest yet (the level a run-in measured, as a
// current began) holds no swing: the trough takes the current's bottom for a fall's end, and its return rises from
// there, faster than the trough, as a rise would (a 100 ms return in 1/f noise, detected at 3 SD, so held the measure
// from its bottom, and a noise peak near its end read from 16 SD below). A rise that began on such a floor
// (state.offRestTick) holds nothing, and its noise peaks stay weighed against the measure its course raises.
// True when the measure held changed.
bool HoldMeasure(CycleScanState& s, const NoiseGauge& noise, const CycleRules& r, int32_t group, int32_t tick,
                 int32_t lowTick, double sdBefore) {
  const double held = s.heldSd;
  if (lowTick > tick - group) {
    s.heldSd = 0.0;
    s.lowSd = sdBefore;
  } else if (s.heldSd == 0.0 && lowTick != s.offRestTick && noise.Sd() > s.lowSd &&
             tick - lowTick > r.minIntervalTicks) {
    s.heldSd = s.lowSd;
  }
  return s.heldSd != held;
}

// The cycle's extreme so far is the larger of the two samples whose mean crossed, the earlier of equal ones.
void StartCycle(CycleScanState& s, const CycleRules& r, double crossing, double y, int32_t tick, double threshold) {
  s.inCycle = true;
  s.continued = s.riseOpen && crossing - s.lastStart >= r.minIntervalTicks;
  s.counted = crossing - s.lastStart >= r.minIntervalTicks && !s.riseOpen;
  s.riseOpen = false;
  if (!s.anyStart) s.risesAtOpening = r.baselineTicks > 0 && s.lowTick - s.firstTick < r.openingTicks;
  s.anyStart = true;
  s.start = crossing;
  s.startLevel = s.levels.trough;
  // A cycle riding on an earlier one's fall (the trough more than the threshold above the floor) leaves the floor
  // free to come up only as far as that earlier one rose from.
  s.levels.rose = s.levels.trough - s.levels.floor > threshold ? std::min(s.levels.rose, s.levels.trough)
                                                                : s.levels.trough;
  s.extreme = std::max(y, s.previous);
  s.extremeTick = s.previous >= y ? s.previousTick : tick;
  s.smoothExtreme = s.smooth;
  s.smoothExtremeTick = tick;
  s.gainedLevel = s.smooth;
  s.gainedTick = tick;
  s.settledExtreme = s.extreme;
  s.settledExtremeTick = s.extremeTick;
  s.smoothDip = s.smooth;
  s.smoothDipTick = s.dipTopTick = tick;
  s.dipTop = s.smooth;
  s.dipExtreme = s.extreme;
  s.dipExtremeTick = s.extremeTick;
  s.dipKept = false;
  s.risen = -TroughFollower::kNoLevel;
  s.swingCandidate = s.afterFall;
  s.afterFall = false;
}

// Whether the open cycle, rising out of an earlier cycle's fall (RecordFall), is the return of a swing the other
// way on that cycle (a current of the other sign riding on it): its average rose to no higher than the earlier
// one's highest, before the fall would have come back (the record's last sample: a swing returns to the course it
// rides on while that lasts), and took longer to rise from the trough to the threshold over it than the fall took to
// come down over the same levels: from the last sample within a step of the trough to the cycle's start, against from
// the fall's last sample at or above the threshold over the trough (the earlier cycle's highest where there is none)
// to its first within that step. A swing returns at the pace it decays at; a current of its own rising on a fall,
// faster, and one that starts on a slow recovery (an action potential's after-hyperpolarisation) later. Both are
// timed over the levels the cycle crossed, whatever lies above them or how long the signal lay at the bottom between:
// the fall under a current of its own rounds its top and carries it on late, so that its extreme sample (or the
// average's highest, later still at a low rate) lies anywhere on it, and noise draws a bottom out either way.
bool SwingReturn(const CycleScanState& s, double threshold) {
  if (s.smoothExtreme > s.fellFromLevel || s.smoothExtremeTick > s.fellUntil) return false;
  const auto step = [&](double level) {
    return static_cast<size_t>(std::clamp((s.fellFromLevel - level) * s.fellStepsPerUnit, 0.0, kFallSteps - 1.0));
  };
  int32_t reached = s.lowTick, left = -1, from = s.fellFromTick;
  for (size_t k = step(s.startLevel); k < kFallSteps; ++k) {
    if (s.fellFirst[k] >= 0) reached = std::min(reached, s.fellFirst[k]);
    left = std::max(left, s.fellAt[k]);
  }
  for (size_t k = 0; k < step(s.startLevel + threshold); ++k)
    if (s.fellAt[k] <= reached) from = std::max(from, s.fellAt[k]);
  return s.start - (left < 0 ? s.lowTick : left) > reached - from;
}

// Records the fall's average at tick, or ends the record where the fall is back at the trough the cycle rose from
// (nothing is left to ride on), or where, at the pace it came down to half the cycle's height, it would be back
// within the threshold of it (a fall that came to rest, as an artefact's, holds no swing after; within a baseline
// span until it is half down).
[[gnu::always_inline]] inline void RecordFall(CycleScanState& s, int32_t tick) {
  if (s.smooth <= s.fellEndLevel || tick > s.fellUntil) {
    s.afterFall = false;
    return;
  }
  if (!s.fellHalf && 2.0 * s.smooth <= s.fellEndLevel + s.fellFromLevel) {
    s.fellHalf = true;
    s.fellUntil = s.fellFromTick + static_cast<int32_t>((tick - s.fellFromTick) * s.fellHalvings);
  }
  const double k = (s.fellFromLevel - s.smooth) * s.fellStepsPerUnit;
  const auto at = static_cast<size_t>(std::min(kFallSteps - 1.0, std::max(0.0, k)));
  s.fellAt[at] = tick;
  if (s.fellFirst[at] < 0) s.fellFirst[at] = tick;
}

// A counted cycle is held; one that started within the interval after it lends it its extreme where larger. False
// when the cycle was a swing's return.
bool EndCycle(CycleScanState& s, const CycleRules& r) {
  s.inCycle = false;
  if (s.swingCandidate && SwingReturn(s, Threshold(s, s.noise, r))) return false;
  if (s.counted) {
    s.held = true;
    s.heldStartLevel = s.startLevel;
    s.lastStart = s.start;
  } else if (!s.held || s.extreme <= s.heldExtreme) {
    return true;
  }
  s.heldExtreme = s.extreme;
  s.heldCycle.tick = s.extremeTick;
  s.heldCycle.value = r.polarity * (s.extreme - s.heldStartLevel);
  return true;
}

// The steps taken for every sample are always inlined (GCC declines the larger ones on its own), so that the
// block's loop works on ScanCycles' own copy of the state.

// The held cycle is reported once no cycle can start within the interval after it, nor is open. A cycle found at a
// tick crossed after the tick before (its start lies between the two), so the interval must have passed by the tick
// before: reported at the tick the interval ends on, a cycle found there that crossed just before that end was
// joined to nothing and lost. No cycle is ever dropped for what the noise gauge finds later: where the noise has
// grown suddenly, the cycles it started before the measure caught up are kept, as an event would be.
[[gnu::always_inline]] inline bool HeldDue(const CycleScanState& s, const CycleRules& r, int32_t tick) {
  return (tick - 1) - s.lastStart >= r.minIntervalTicks;
}

[[gnu::always_inline]] inline void ReportHeld(CycleScanState& s, const CycleRules& r, int32_t tick,
                                              std::vector<CycleEventRecord>& found) {
  if (!s.held || (s.inCycle && !s.counted) || s.riseOpen || !HeldDue(s, r, tick)) return;
  found.push_back(s.heldCycle);
  s.held = false;
}

// Whether the open cycle's average fell from the highest it had to its lowest since for longer than it had risen
// there from the trough (a top of its own) and than it has been rising again from that lowest up to tick.
bool FellLonger(const CycleScanState& s, int32_t tick) {
  const int32_t fell = s.smoothDipTick - s.dipTopTick;
  return fell > s.dipTopTick - s.lowTick && fell > tick - s.smoothDipTick;
}

[[gnu::always_inline]] inline void FollowCycle(CycleScanState& s, const CycleRules& r, double y, double threshold,
                                               int32_t tick) {
  s.levels.floor -= threshold * r.troughRisePerTick;  // sinking as far as a drift the other way may have gone
  const bool higher = s.smooth > s.smoothExtreme;
  // Rising past the highest it fell from, sooner than it fell: the lowest of that fall is kept, and a rise to more
  // than the threshold above that highest, still sooner, is the next current's (ScanCycles).
  s.dipKept = (s.dipKept || higher) && FellLonger(s, tick);
  if (s.dipKept && s.smooth - s.dipTop > threshold) {
    // The cycle ends at its own top; the next starts on this rise, measured from the lowest it rose from.
    s.extreme = s.dipExtreme;
    s.extremeTick = s.dipExtremeTick;
    EndCycle(s, r);
    if (r.baselineTicks > 0) s.levels.trough = s.smoothDip;
    const double risen = s.risen;
    const int32_t risenTick = s.risenTick;
    s.lowTick = s.smoothDipTick;
    StartCycle(s, r, tick, y, tick, threshold);
    if (risen > s.extreme) {  // the rise's samples before the average caught up are the new cycle's
      s.extreme = s.settledExtreme = s.dipExtreme = risen;
      s.extremeTick = s.settledExtremeTick = s.dipExtremeTick = risenTick;
    }
    return;
  }
  if (y > s.extreme) {
    s.extreme = y;
    s.extremeTick = tick;
  }
  if (higher) {
    s.smoothExtreme = s.smooth;
    s.smoothExtremeTick = tick;
    if (s.smooth - s.gainedLevel > kSettleBand * threshold) {
      s.gainedLevel = s.smooth;
      s.gainedTick = tick;
    }
    s.settledExtreme = s.extreme;
    s.settledExtremeTick = s.extremeTick;
  }
  if ((higher && !s.dipKept) || s.smooth < s.smoothDip) {
    s.smoothDip = s.smooth;
    s.smoothDipTick = tick;
    s.dipTopTick = s.smoothExtremeTick;
    s.dipTop = s.smoothExtreme;
    s.dipExtreme = s.extreme;
    s.dipExtremeTick = s.extremeTick;
    s.dipKept = false;
    s.risen = -TroughFollower::kNoLevel;
  } else if (y > s.risen) {
    s.risen = y;
    s.risenTick = tick;
  }
  const double end = threshold * (1.0 - r.hysteresis);
  const bool back = y - s.startLevel < end && s.smooth - s.startLevel < end;
  // A pause on a rise is part of it (a notch, a shoulder) while no longer than twice the time the average took to
  // rise to its top (gainedTick: a dip the signal falls into and rises out of, each no slower than the rise came up,
  // is over within that) and than the rise would take, at the pace it crossed the threshold with, to reach its
  // highest; a step to a new level outlasts those and the interval. (Weighed only once the interval has passed: it
  // runs for every sample of a cycle.)
  const int32_t paused = tick - s.smoothExtremeTick;
  const bool settled =
      paused > r.minIntervalTicks && paused > 2.0 * (s.gainedTick - s.lowTick) &&
      (threshold <= 0.0 || paused > (s.start - s.lowTick) * (s.smoothExtreme - s.startLevel) / threshold);
  const bool fell = s.smooth <= s.smoothExtreme - threshold;
  if (!back && !settled && !fell) return;
  if (settled && !back && !fell && y > s.settledExtreme) {
    // Settling while the signal stands above its extreme as it was where the average last rose, it settles on the rise
    // of a current starting just then, which the lagging average has not followed: that rise is the next cycle's, and
    // this one's extreme the one it had there.
    s.extreme = s.settledExtreme;
    s.extremeTick = s.settledExtremeTick;
  }
  // Back, neither its average nor its signal having fallen by the threshold from their highest: no top of its own,
  // and the rise it crossed on may go on (ScanCycles).
  const bool top = fell || s.extreme - y >= threshold;
  const bool kept = EndCycle(s, r);
  s.riseOpen = back && !top && !settled && kept && s.held && r.baselineTicks > 0;
  s.riseOpenLevel = s.startLevel;
  s.riseOpenTick = static_cast<int32_t>(s.start);
  s.riseOpenUntil = tick + r.baselineTicks;
  // A swing the other way below where it ended (the threshold under its highest) returns by the threshold or more
  // to start a cycle: one that rose by twice the threshold or more may carry one.
  s.afterFall = !back && r.baselineTicks > 0 && s.smoothExtreme - s.startLevel > 2.0 * threshold;
  if (s.afterFall) {
    s.fellFromTick = s.smoothExtremeTick;
    s.fellFromLevel = s.smoothExtreme;
    s.fellEndLevel = s.startLevel;
    s.fellHalf = false;
    s.fellUntil = s.fellFromTick + r.baselineTicks;
    s.fellHalvings = std::log2((s.fellFromLevel - s.fellEndLevel) / threshold);
    s.fellStepsPerUnit = 1.0 / std::max(0.25 * threshold, (s.fellFromLevel - s.fellEndLevel) / kFallSteps);
    s.fellAt.fill(-1);
    s.fellFirst.fill(-1);
  }
  if (r.baselineTicks > 0) s.levels.trough = s.smooth;
  s.lowTick = tick;  // the next rise starts from the level the cycle ended at
  s.previousRise = 0.5 * (y + s.previous) - s.levels.trough;
}

// Outside a cycle: the trough follows the average, and a cycle starts where the rise above it crosses the
// threshold. True when the sample is quiet (TroughFollower::Follow).
[[gnu::always_inline]] inline bool SeekCycle(CycleScanState& s, const CycleRules& r, double y, double smoothBefore,
                                             double threshold, int32_t tick) {
  const bool quiet = r.baselineTicks > 0 ? s.levels.Follow(smoothBefore, threshold, threshold * r.troughRisePerTick,
                                                            r.troughRisePerTick, tick)
                                         : true;
  const double rise = 0.5 * (y + s.previous) - s.levels.trough;
  const double previousRise = s.previousRise;
  s.previousRise = rise;
  if (s.smooth <= s.levels.trough) s.lowTick = tick;
  if (__builtin_expect(s.afterFall, 0)) RecordFall(s, tick);
  if (__builtin_expect(s.riseOpen, 0)) {
    // Back down where it rose from, or as far above as a drift the trough follows could have gone since.
    const double drift = threshold * r.troughRisePerTick * (tick - s.riseOpenTick);
    s.riseOpen = s.levels.trough > s.riseOpenLevel + drift && tick <= s.riseOpenUntil;
  }
  if (!s.anyStart && tick - s.firstTick < kCycleOpeningSamples && s.smooth < s.first - threshold)
    s.startsWithinEvent = true;
  // A record that opens within an event (above the measured level) starts no cycle until its signal has come back
  // as a cycle ends: what rises on that event's fall belongs to it.
  if (!s.reachedLevel) {
    s.reachedLevel = rise < threshold * (1.0 - r.hysteresis);
    if (!s.reachedLevel) {
      s.passedOver = s.passedOver || rise >= threshold;  // an event under way, its rise or its fall
      return quiet;
    }
    if (s.passedOver) s.levels.Unrest(tick);  // the level was measured on that event's fall
  }
  // An upward crossing: the previous rise below the threshold as it stood then (a threshold that has come down
  // since, as the noise measure changed, to below that rise leaves the crossing at the previous sample).
  if (rise < threshold || previousRise >= s.previousThreshold) return quiet;
  StartCycle(s, r, (tick - 1) + std::max(0.0, (threshold - previousRise) / (rise - previousRise)), y, tick,
             threshold);
  return false;
}

// The record's first finite sample sets the levels; the trough starts at the level the run-in measured where it
// did (a record may open on an event's fall, which the trough would otherwise hold at as at a swing the other way),
// a floor that is no rest as yet.
void Begin(CycleScanState& s, const CycleRules& r, double y, int32_t tick) {
  s.started = true;
  s.firstTick = tick;
  s.first = s.previous = s.smooth = y;
  s.previousTick = s.lowTick = tick;
  s.levels.Reset(r.baselineTicks > 0 ? (s.leveled ? s.level : y) : 0.0);
  if (s.leveled) s.levels.Unrest(tick);  // the run-in's median may lie on a fall: no rest until kept to (ScanCycles)
  s.reachedLevel = !s.leveled;
  s.previousRise = y - s.levels.trough;
  s.previousThreshold = Threshold(s, s.noise, r);
}

// Notes a cycle joined to the one before starting at tick; true when the one noted before it started within the
// minimum interval or the gauge's group time (the longer) before it: NoiseGauge::kNoiseStarts so close, a grown
// noise's.
static_assert(NoiseGauge::kNoiseStarts == 2, "the scan keeps the one joined start before");
bool RepeatedStart(CycleScanState& s, const CycleRules& r, int32_t tick) {
  const bool repeated = s.joinedTick >= 0 &&
                        tick - s.joinedTick <= std::max(r.minIntervalTicks, NoiseGauge::GroupSize(r.baselineTicks));
  s.joinedTick = tick;
  return repeated;
}

// A finite sample after the first, y the sample times the polarity. True when it is quiet: outside a cycle, the
// trough keeping its pace and the average within kQuietSds of it. The noise is a gauge apart from the state
// (ScanCycles says why).
[[gnu::always_inline]] inline bool Step(CycleScanState& s, NoiseGauge& noise, const CycleRules& r, double y,
                                        int32_t tick,
                                        bool takeNoise, std::vector<CycleEventRecord>& found) {
  ReportHeld(s, r, tick, found);
  const double threshold = Threshold(s, noise, r);
  const double smoothBefore = s.smooth;
  s.smooth += (y - s.smooth) * r.smoothing;
  bool quiet = false;
  const bool wasInCycle = s.inCycle;
  if (s.inCycle)
    FollowCycle(s, r, y, threshold, tick);
  else
    quiet = SeekCycle(s, r, y, smoothBefore, threshold, tick);
  if (!s.levels.rested) s.offRestTick = s.lowTick;  // a rise from here is none away from rest (HoldMeasure)
  // The gauge measures the quiet samples alone (all of them while it has measured nothing); an event's, to its
  // return (ScanCycles), and those aside only where cycles the interval joins to the one before start again and
  // again in their group.
  const bool near = __builtin_fabs(s.smooth - s.levels.trough) <= kQuietSds * noise.Sd() || !noise.Measured();
  quiet = quiet && near;
  s.swingReturn = s.levels.swing || (s.swingReturn && s.smooth < s.levels.trough);
  s.inEvent = s.inCycle || s.swingReturn || (s.inEvent && !near);
  if (takeNoise && r.relative) {
    const bool groupEnds = noise.UntilGroup() == 1;  // this sample ends the gauge's group (HoldMeasure)
    const double sdBefore = groupEnds ? InUseSd(s, noise) : 0.0;
    const bool joined = s.inCycle && !wasInCycle && !s.counted && !s.continued;
    const bool repeated = joined && RepeatedStart(s, r, tick);
    if (s.levels.swing && !joined)
      noise.Pass();
    else if (s.inEvent)
      noise.TakeInEvent(y, s.levels.trough, repeated);
    else if (quiet)
      noise.Take(y, s.levels.trough, s.previous);
    else
      noise.TakeAside(y, s.levels.trough, y != s.previous);
    if (groupEnds) HoldMeasure(s, noise, r, NoiseGauge::GroupSize(r.baselineTicks), tick, s.lowTick, sdBefore);
  }
  s.previous = y;
  s.previousTick = tick;
  s.previousThreshold = threshold;
  return quiet;
}

[[gnu::always_inline]] inline void Feed(CycleScanState& s, const CycleRules& r, float sample, int32_t tick,
                                        bool takeNoise, std::vector<CycleEventRecord>& found) {
  if (!std::isfinite(sample)) return;
  if (s.started)
    Step(s, s.noise, r, r.polarity * sample, tick, takeNoise, found);
  else
    Begin(s, r, r.polarity * sample, tick);
}

// Whether QuietRun may take the next samples: outside a cycle and a swing, the trough not held above the floor,
// past the record's opening span, with a trough to follow. A rise left open (SeekCycle) is taken too, sample by
// sample, up to the sample at which it closes.
bool QuietRunMayStart(const CycleScanState& s, const NoiseGauge& noise, const CycleRules& r, int32_t tick) {
  return !s.inCycle && !s.inEvent && !s.afterFall && !s.levels.swing &&
         !s.levels.Held(Threshold(s, noise, r)) && s.reachedLevel && r.baselineTicks > 0 &&
         (s.anyStart || tick - s.firstTick >= kCycleOpeningSamples);
}

// The index of the first of samples[i, count) at whose tick a held cycle is reported (ReportHeld; outside a
// cycle), or count: that test moves one way with the tick, so a bisection finds it.
int32_t HeldDueIndex(const CycleScanState& s, const CycleRules& r, int32_t i, int32_t count, int32_t firstTick) {
  if (!s.held) return count;
  while (i < count) {
    const int32_t middle = i + (count - i) / 2;
    if (!HeldDue(s, r, firstTick + middle))
      i = middle + 1;
    else
      count = middle;
  }
  return i;
}

// The value as a variable in the frame of the function it is inlined into. The compiler would read a constant
// from the constant pool for every sample, and such a read waits for any store to the frame whose address has
// the same low 12 bits (4K aliasing), which comes and goes with the caller's stack depth: the relative scan ran
// at 150 or 195 Msamples/s by that alone. So QuietRun's per-sample loop reads no constant from memory (nor fabs's
// or std::isfinite's masks). LevelRun's reads fabs's mask: on x86-64 its loop stores nothing that could delay that
// read (the mask costs fewer instructions than the larger of the difference and its negation, 304 against 318 us
// a pass over the synaptic recording); on i686 its sums go through the stack and can (not measured: the machine
// this was tuned on runs no 32-bit code).
[[gnu::always_inline]] inline double Opaque(double value) {
  __asm__("" : "+m"(value));
  return value;
}

// The first of samples[i, count) (or count) at whose tick a floor that is no rest yet (TroughFollower::Unrest) and
// keeps to its level becomes one: (tick - restTick) x risePerTick > kSettleRiseTimes, as the follower weighs it.
int32_t RestIndex(int32_t restTick, double risePerTick, int32_t firstTick, int32_t i, int32_t count) {
  const auto rests = [&](int32_t at) { return (firstTick + at - restTick) * risePerTick > kSettleRiseTimes; };
  const double guess = restTick - firstTick + kSettleRiseTimes / risePerTick;
  int32_t at = static_cast<int32_t>(std::min<double>(count, std::max<double>(i, guess)));
  while (at > i && rests(at - 1)) --at;
  while (at < count && !rests(at)) ++at;
  return at;
}

// The levels and sums QuietRun carries from sample to sample.
struct RunLevels {
  double smooth, trough, previous, squares, sum, changes, previousRise;
  bool moved;
  int32_t lowTick;
};

// LevelRun's samples from samples[i] up to end, each as LevelRun takes it; the rise is tested where kRiseTested.
// Stops at the first sample that fails a test, and returns its index.
template <bool kRiseTested>
[[gnu::always_inline]] inline int32_t LevelSteps(const float* samples, int32_t i, int32_t end, double& smooth,
                                                 double& trough, double& previous, double& squares, double& sum,
                                                 double& changes, int32_t& lowTick, int32_t firstTick,
                                                 const CycleRules& r, double threshold, double step, double limit,
                                                 double half) {
#pragma GCC unroll 4
  for (; i < end; ++i) {
    const double y = r.polarity * samples[i];
    const double next = TroughFollower::Larger(TroughFollower::Smaller(smooth, trough + step), trough - step);
    if (kRiseTested && __builtin_expect(!(half * (y + previous) - next < threshold), 0)) break;
    const double nextSmooth = smooth + (y - smooth) * r.smoothing;
    if (__builtin_expect(!(__builtin_fabs(nextSmooth - next) <= limit), 0)) break;
    const double residual = y - next, change = y - previous;
    squares += residual * residual;
    sum += residual;
    changes += change * change;
    smooth = nextSmooth;
    trough = next;
    previous = y;
    lowTick = smooth <= trough ? firstTick + i : lowTick;
  }
  return i;
}

// The largest of samples[0, count) times the polarity (count at least 1), 4 at a time. A sample that is not a
// number is left out (the larger of two, where either is not a number, is the second), unless it is the first,
// which makes the largest not a number.
[[gnu::always_inline]] inline double LargestTimes(const float* samples, int32_t count, double polarity) {
  __m128 high = _mm_set1_ps(samples[0]), low = high;
  int32_t k = 0;
  for (; k + 4 <= count; k += 4) {
    const __m128 x = _mm_loadu_ps(samples + k);
    high = _mm_max_ps(x, high);
    low = _mm_min_ps(x, low);
  }
  for (; k < count; ++k) {
    const __m128 x = _mm_set1_ps(samples[k]);
    high = _mm_max_ps(x, high);
    low = _mm_min_ps(x, low);
  }
  high = _mm_max_ps(high, _mm_movehl_ps(high, high));
  high = _mm_max_ps(high, _mm_shuffle_ps(high, high, 1));
  low = _mm_min_ps(low, _mm_movehl_ps(low, low));
  low = _mm_min_ps(low, _mm_shuffle_ps(low, low, 1));
  return polarity > 0.0 ? double{_mm_cvtss_f32(high)} : -double{_mm_cvtss_f32(low)};
}

// QuietRun's samples from samples[i] up to end while the floor stands at the trough, as it does on a quiet stretch
// once the trough has kept its pace for a while: Next then keeps it there (the floor comes up by step at most, and
// the trough by no more), no sample is held above the floor, and none falls faster than step, so each is quiet and
// the floor need not be carried, nor the sums of samples aside: i686 has 8 registers for the loop's doubles, and
// QuietRun's own loop sends some of its levels through the stack at every sample (on the synaptic recording the
// relative scan went from 113 to 140 Msamples/s with this loop and by-value min and max). Stops where QuietRun
// would, or sooner (QuietRun takes the sample then), and returns that index; the arithmetic is Next's and
// QuietRun's, in their order. The loop is bound by the instructions it issues, so it leaves out the tests that
// cannot fail here:
// - Taken only where step is at most half the threshold and the rise before stood below it: the trough, at most
//   trough + step rounded (which lies within step of that sum, so at most 2 step above the trough), never rises
//   by the threshold (held above the floor), and a rise at the threshold or more is a crossing (QuietRun's `above`
//   stays false).
// - It stops where the average lies further from the trough than the band, or than kLevelRunSwing thresholds:
//   the next sample finds the average no more than the threshold below the trough, no swing (the run's first
//   sample is tested for one).
// - The rise is tested only in blocks of kRiseBlock samples that may hold a crossing: the trough falls by at most
//   step a sample, so no sample's rise, the mean of two samples over the trough, reaches the threshold where the
//   largest of the block's samples and the one before lies less than the threshold above the trough less
//   kRiseBlock + 1 steps (the extra step holds the roundings of the trough's steps, each far below a step where
//   the trough lies within kLevelRunSteps steps of 0, as it does but for a noise far finer than a float resolves).
//   A block's largest sample, four at a time, costs a quarter of its rise tests; most blocks of a quiet stretch
//   hold no crossing.
// - A floor that is no rest yet (TroughFollower::Unrest) is tested once a block too: the trough moves by at most
//   a step a sample, so no sample of a block whose first trough lies within the rest's band (kSettleBand
//   thresholds) less kRiseBlock + 1 steps of its level leaves that band; the run ends before the tick at which it
//   would become a rest (end, RestIndex). The run-in and the samples after it, 2 rise times, are such.
// - A sample that is not finite leaves an average that is not, which the band test (band is finite) stops at
//   before anything moves.
// - The last sample's rise and whether any sample moved are worked out once the run ends (below), not carried.
// Not inlined, so that the loop has the registers to itself: inlined, its sums went through the stack at every
// sample on x86-64 too. Unrolled four times (a quarter of a block), which spares the copies that carry the levels
// from one sample to the next and lets one sample's sums overlap the next ones' averages (twice: 2.9 against 2.6 ns
// a sample of white noise, native x86-64). From 360 to 307 us a pass over the synaptic recording (x86-64 under
// Wine); the rise tested by blocks and the swing once, from 302 to 290 us (native x86-64); unrolled four times,
// 293 against 300 us on a loaded machine.
[[gnu::noinline]] int32_t LevelRun(RunLevels& v, const CycleRules& r, const float* samples, int32_t i, int32_t end,
                                   int32_t firstTick, double threshold, double step, double band, double half,
                                   bool rested, double restLevel) {
  double smooth = v.smooth, trough = v.trough, previous = v.previous, squares = v.squares, sum = v.sum;
  double changes = v.changes;
  int32_t lowTick = v.lowTick;
  const int32_t first = i;
  if (TroughFollower::Swings(trough, smooth, threshold)) return i;
  const double limit = TroughFollower::Smaller(band, kLevelRunSwing * threshold);
  const double restReach = kSettleBand * threshold - (kRiseBlock + 1) * step;
  while (i < end) {
    const int32_t block = std::min(kRiseBlock, end - i);
    const int32_t at = i;
    if (!rested && !(__builtin_fabs(trough) < kLevelRunSteps * step && __builtin_fabs(trough - restLevel) <= restReach))
      break;  // QuietRun tests the rest sample by sample
    if (__builtin_fabs(trough) < kLevelRunSteps * step &&
        TroughFollower::Larger(LargestTimes(samples + i, block, r.polarity), previous) -
                (trough - (kRiseBlock + 1) * step) < threshold)
      i = LevelSteps<false>(samples, i, i + block, smooth, trough, previous, squares, sum, changes, lowTick,
                            firstTick, r, threshold, step, limit, half);
    else
      i = LevelSteps<true>(samples, i, i + block, smooth, trough, previous, squares, sum, changes, lowTick,
                           firstTick, r, threshold, step, limit, half);
    if (i < at + block) break;
  }
  if (i == first) return i;
  // The last sample's rise, and whether any sample moved, from the samples themselves, so that the loop carries
  // neither: the rise's arithmetic is the loop's, and two floats differ as they do times the polarity.
  const double before = i - first > 1 ? r.polarity * samples[i - 2] : v.previous;
  bool moved = v.moved || r.polarity * samples[first] != v.previous;
  for (int32_t k = first + 1; k < i && !moved; ++k) moved = samples[k] != samples[k - 1];
  v = {smooth, trough, previous, squares, sum, changes, half * (previous + before) - trough, moved, lowTick};
  return i;
}

// Step for the samples from samples[i] on while nothing but the levels and the noise moves: no cycle starts, the
// average stays above the floor's swing level, the trough is not held above the floor and no held cycle is due.
// Its levels and the threshold are locals (the threshold changes only where the noise gauge ends a group), so that
// they stay in registers; so does the gauge's sum, taken in runs that end where a group does (the loop calls
// nothing). It stops at the first sample Step must take (a non-finite one too), or at count, and returns that
// index. The arithmetic is Step's, in its order, so the events are the same bit for bit. The threshold comes from
// measure; kTake says what the samples give noise (below). A floor that is no rest yet is kept as Follow keeps it:
// the sample at which it leaves its level, or becomes a rest, is Step's. So the run-in's three scans (two probes
// and the search) and the samples after it take this path too, from 296 to 285 us a pass over the synaptic
// recording (native x86-64, loaded machine).
// What QuietRun's samples give a noise gauge: the scan's own, whose measure sets the threshold (Step's
// takeNoise); a run-in probe's, apart from the measure (QuietRunInNoise: its quiet samples; it passes the others,
// so they do not say the group moved); or none (the run-in searched once measured: Step without takeNoise).
enum class QuietTake { kScan, kProbe, kNone };

template <QuietTake kTake>
[[gnu::always_inline]] inline int32_t QuietRun(CycleScanState& s, const NoiseGauge& measure, NoiseGauge& noise,
                                               const CycleRules& r, const float* samples, int32_t i, int32_t count,
                                               int32_t firstTick) {
  double smooth = s.smooth, trough = s.levels.trough, floor = s.levels.floor, previous = s.previous;
  double previousRise = s.previousRise, previousThreshold = s.previousThreshold;
  const double rose = s.levels.rose;
  int32_t previousTick = s.previousTick, lowTick = s.lowTick;
  const int32_t first = i;
  // An open rise holds a held cycle back (ReportHeld) until it closes, at a sample left to Step.
  const bool riseOpen = s.riseOpen;
  if (!riseOpen) count = HeldDueIndex(s, r, i, count, firstTick);
  double threshold = Threshold(s, measure, r);
  double step = threshold * r.troughRisePerTick;
  const int32_t group = NoiseGauge::GroupSize(r.baselineTicks);
  // The gauge takes Step's quiet samples (the trough keeping its pace, the average within the band) and the others
  // aside: those of a fast fall are summed aside here, an average beyond the band is left to Step.
  const bool gauged = r.relative;
  double band = gauged && measure.Measured() ? kQuietSds * measure.Sd() : kUnmeasuredThreshold;
  const double half = Opaque(0.5);
  // The rise before stood at its threshold or more (Step's previousRise >= previousThreshold): a bool, so that the
  // loop's test reads no double of the sample before.
  bool above = previousRise >= previousThreshold;
  // A floor that is no rest yet (TroughFollower::Unrest): its band and the sample at which it would become one.
  const bool rested = s.levels.rested;
  const double restLevel = s.levels.restLevel;
  const int32_t restEnd = rested ? count : RestIndex(s.levels.restTick, r.troughRisePerTick, firstTick, i, count);
  for (bool more = true; more;) {
    const int32_t end = r.relative && kTake != QuietTake::kNone ? std::min(count, i + noise.UntilGroup()) : count;
    const int32_t from = i;
    double squares = noise.Squares(), sum = noise.Sum(), changes = noise.Changes();
    double asideSquares = noise.AsideSquares(), asideSum = noise.AsideSum();
    int32_t aside = 0;
    bool moved = false;
    for (; i < end; ++i) {
      if (floor == trough && threshold > 0.0 && 2.0 * step <= threshold && !above && !riseOpen) {
        RunLevels v = {smooth, trough, previous, squares, sum, changes, previousRise, moved, lowTick};
        const int32_t at = LevelRun(v, r, samples, i, std::min(end, restEnd), firstTick, threshold, step, band, half,
                                    rested, restLevel);
        if (at > i) {
          smooth = v.smooth;
          trough = floor = v.trough;
          previous = v.previous;
          squares = v.squares;
          sum = v.sum;
          changes = v.changes;
          previousRise = v.previousRise;
          previousThreshold = threshold;
          moved = v.moved;
          lowTick = v.lowTick;
          i = at;
        }
        if (i == end) break;
      }
      const float sample = samples[i];
      if (!(sample - sample == 0.0f)) break;  // not finite (Opaque says why not std::isfinite)
      const double y = r.polarity * sample;
      if (__builtin_expect(TroughFollower::Swings(floor, smooth, threshold), 0)) break;
      const TroughFollower::Levels next = TroughFollower::Next(trough, floor, rose, smooth, step, threshold);
      if (__builtin_expect(next.trough - next.floor > threshold, 0)) break;  // held above the floor (Follow)
      if (__builtin_expect(!rested, 0) &&
          (__builtin_fabs(next.floor - restLevel) > kSettleBand * threshold || i >= restEnd))
        break;
      if (riseOpen && !(next.trough > s.riseOpenLevel + step * (firstTick + i - s.riseOpenTick) &&
                        firstTick + i <= s.riseOpenUntil))
        break;  // the rise closes (SeekCycle)
      const double rise = half * (y + previous) - next.trough;
      if (__builtin_expect(!(rise < threshold || above), 0)) break;
      const double nextSmooth = smooth + (y - smooth) * r.smoothing;
      if (__builtin_expect(gauged && !(nextSmooth - next.trough <= band && next.trough - nextSmooth <= band), 0))
        break;
      const double residual = y - next.trough, square = residual * residual;
      // A fast fall's samples are summed aside (Step); they are rare, so a branch costs less than a select.
      if (__builtin_expect(next.trough >= trough - step, 1)) {
        const double change = y - previous;
        squares += square;
        sum += residual;
        changes += change * change;
        moved = moved || y != previous;
      } else {
        asideSquares += square;
        asideSum += residual;
        ++aside;
        if (kTake == QuietTake::kScan) moved = moved || y != previous;
      }
      smooth = nextSmooth;
      trough = next.trough;
      floor = next.floor;
      above = !(rise < threshold);
      previousRise = rise;
      previousThreshold = threshold;
      previous = y;
      lowTick = smooth <= trough ? firstTick + i : lowTick;
    }
    if (i > from) previousTick = firstTick + i - 1;
    more = i == end && i < count;
    // A probe's gauge counts no joined starts, so what it takes aside is never weighed (NoiseGauge::EndGroup).
    if (kTake == QuietTake::kNone || !r.relative) continue;
    const double sdBefore = InUseSd(s, measure);
    if (!rested) s.offRestTick = lowTick;  // as Step notes it
    const bool changed = noise.Took(squares, sum, changes, i - from - aside, asideSquares, asideSum, i - from, moved);
    // The scan's own gauge sets its threshold: a group's end may hold its measure (HoldMeasure, as Step does).
    const bool ended = kTake == QuietTake::kScan && i > from && noise.UntilGroup() == group;
    if ((ended && HoldMeasure(s, measure, r, group, firstTick + i - 1, lowTick, sdBefore)) || changed) {
      threshold = Threshold(s, measure, r);
      step = threshold * r.troughRisePerTick;
      band = measure.Measured() ? kQuietSds * measure.Sd() : kUnmeasuredThreshold;
    }
  }
  s.smooth = smooth;
  s.levels.trough = trough;
  s.levels.floor = floor;
  s.previous = previous;
  s.previousRise = previousRise;
  s.previousThreshold = previousThreshold;
  s.previousTick = previousTick;
  s.lowTick = lowTick;
  if (!rested) s.offRestTick = lowTick;
  if (i > first) s.levels.held = false;  // as Follow finds it at every sample taken here
  return i;
}

// The noise of the run-in's quiet samples (Step), as the scan with the run-in's measure so far finds them, about
// the trough; that measure where too few are quiet. opens: the run-in opens within an event by the measure so far,
// the mean of its first two samples standing above its level by a cycle's end or more (threshold x (1 - hysteresis):
// 2.5 SD at 5 SD and 0.5), where a normal noise's lies once in 4,900 (white) to once in 160 (two samples alike, as a
// low-passed noise's are).
NoiseGauge QuietRunInNoise(const CycleScanState& s, const CycleRules& r, const std::vector<float>& runIn,
                           bool& opens) {
  CycleScanState probe;
  probe.runInDone = true;
  probe.leveled = s.leveled;
  probe.level = s.level;
  NoiseGauge quiet = s.noise;
  quiet.Restart();
  std::vector<CycleEventRecord> ignored;
  NoiseGauge measure = s.noise;  // takes nothing (Step with takeNoise false)
  const int32_t count = static_cast<int32_t>(runIn.size());
  for (int32_t i = 0; i < count; ++i) {
    if (probe.started && QuietRunMayStart(probe, measure, r, i))
      i = QuietRun<QuietTake::kProbe>(probe, measure, quiet, r, runIn.data(), i, count, 0);
    if (i == count) break;
    const float sample = runIn[static_cast<size_t>(i)];
    const int32_t tick = i;
    const double y = r.polarity * sample;
    const double before = probe.previous;
    if (std::isfinite(sample) && !probe.started)
      Begin(probe, r, y, tick);
    else if (std::isfinite(sample) && Step(probe, measure, r, y, tick, false, ignored))
      quiet.Take(y, probe.levels.trough, before);
    else
      quiet.Pass();  // its groups keep to time, as the scan's that follow
    opens = opens || (probe.started && tick == probe.firstTick + 1 && !probe.reachedLevel);  // SeekCycle's first test
  }
  return quiet.Finish() ? quiet : s.noise;
}

// Measures the noise and the level on the run-in's samples from `from` on (those before pass, so that the gauge's
// groups keep to the record's time). True when a pass found the run-in opening within an event by its measure.
bool MeasureRunIn(CycleScanState& s, const CycleRules& r, size_t from) {
  std::vector<float> runIn = s.runIn;
  std::fill(runIn.begin(), runIn.begin() + static_cast<std::ptrdiff_t>(from), NAN);
  s.noise.Reset(r.baselineTicks);
  s.noise.Start(runIn.data(), static_cast<int32_t>(runIn.size()), r.polarity);
  s.leveled = s.noise.Measured();
  s.level = s.noise.StartLevel();
  bool opens = false;
  for (int32_t pass = 0; pass < kRunInPasses && s.noise.Measured(); ++pass)
    s.noise = QuietRunInNoise(s, r, runIn, opens);
  return opens;
}

// A run-in that went on from an opening above its level, having measured its last span alone, goes back to the span
// it opened in, measured alone, unless that span is wider than the last by more than kLeastEventSds / threshold: only
// then did the fall of an event it opened within widen the measure so far as to lose events of kLeastEventSds. What
// widens it less is the noise's own: a drift or a 1/f noise's wander opens as far above the level as it strays from
// it within a span, and the last span's level, which the wander had left, put the threshold within reach of noise
// peaks on its way down. True when it went back: the spans after the first are then scanned as the scan's own.
bool BackToOpeningSpan(CycleScanState& s, const CycleRules& r) {
  CycleScanState opening;
  opening.runIn.assign(s.runIn.begin(), s.runIn.begin() + r.baselineTicks);
  MeasureRunIn(opening, r, 0);
  if (!opening.noise.Measured() || opening.noise.Sd() * r.threshold > kLeastEventSds * s.noise.Sd()) return false;
  s.noise = opening.noise;
  s.leveled = opening.leveled;
  s.level = opening.level;
  return true;
}

// The run-in's samples give the noise its first measure and are then searched with it. A run-in that measured
// nothing (samples all equal, or non-finite) goes on, unless final (the record ends, or kRunInSpans spans were
// taken): then its samples are searched as they are, and the scan measures the noise that follows. A run-in that
// opens within an event takes that event's fall for noise (a fall through the quiet band about a trough that cannot
// follow it: the larger the measure, the more of the fall it takes, up to 3-5 times the noise's SD): it goes on a
// span at a time and measures its last span alone, until a span opens on its own level (QuietRunInNoise), or goes
// back to the span it opened in where a wander, not a fall, lifted that opening (BackToOpeningSpan).
void CompleteRunIn(CycleScanState& s, const CycleRules& r, bool final, std::vector<CycleEventRecord>& found) {
  const size_t span = static_cast<size_t>(r.baselineTicks), size = s.runIn.size();
  const size_t least = static_cast<size_t>(NoiseGauge::LeastTicks(r.baselineTicks));
  const size_t from = s.runInOnFall && size >= least ? (size - least) / span * span : 0;
  const bool opens = MeasureRunIn(s, r, from);
  if (!final && !s.noise.Measured()) return;
  if (!final && opens) {
    s.runInOnFall = true;
    return;
  }
  const int32_t measured = static_cast<int32_t>(from > 0 && BackToOpeningSpan(s, r) ? span : size);
  s.runInDone = true;
  std::vector<float> runIn;
  runIn.swap(s.runIn);
  for (int32_t i = 0; i < measured; ++i) {
    if (s.started && QuietRunMayStart(s, s.noise, r, s.runInTick + i))
      i = QuietRun<QuietTake::kNone>(s, s.noise, s.noise, r, runIn.data(), i, measured, s.runInTick);
    if (i == measured) break;
    Feed(s, r, runIn[static_cast<size_t>(i)], s.runInTick + i, false, found);
  }
  for (int32_t i = measured; i < static_cast<int32_t>(runIn.size()); ++i) {
    if (!std::isfinite(runIn[static_cast<size_t>(i)])) s.noise.Pass();
    Feed(s, r, runIn[static_cast<size_t>(i)], s.runInTick + i, true, found);
  }
}

}  // namespace

double CycleSmoothing(int32_t minIntervalTicks) {
  return 1.0 / std::min(8.0, std::max(2.0, 0.125 * minIntervalTicks));
}

int32_t CycleRunInSamples(const CycleRules& rules) {
  return rules.relative && rules.baselineTicks > 0 ? rules.baselineTicks : 0;
}

void ScanCycles(CycleScanState& state, const CycleRules& rules, const float* samples, int32_t count,
                std::vector<CycleEventRecord>& found) {
  const int32_t runIn = CycleRunInSamples(rules);
  int32_t i = 0;
  for (; i < count && !state.runInDone; ++i, ++state.nextTick) {
    if (runIn == 0) {
      state.runInDone = true;
      Feed(state, rules, samples[i], state.nextTick, true, found);
      continue;
    }
    if (state.runIn.empty()) state.runInTick = state.nextTick;
    state.runIn.push_back(samples[i]);
    const size_t taken = state.runIn.size();
    if (taken % static_cast<size_t>(runIn) == 0)
      CompleteRunIn(state, rules, taken >= static_cast<size_t>(kRunInSpans) * static_cast<size_t>(runIn), found);
  }
  // The rest of the block is scanned on copies that nothing else reaches, so that the compiler need not write each
  // level back through the references and read it again for every sample (110 against 95 Msamples/s); the noise
  // gauge on a copy of its own, whose address no call takes, so that its sums stay in registers.
  CycleScanState s = std::move(state);
  NoiseGauge noise = state.noise;
  const CycleRules r = rules;
  const int32_t firstTick = s.nextTick - i;
  for (; i < count && !s.started; ++i) Feed(s, r, samples[i], firstTick + i, true, found);
  noise = s.noise;
  while (i < count) {
    if (QuietRunMayStart(s, noise, r, firstTick + i))
      i = QuietRun<QuietTake::kScan>(s, noise, noise, r, samples, i, count, firstTick);
    if (i == count) break;
    if (std::isfinite(samples[i]))
      Step(s, noise, r, r.polarity * samples[i], firstTick + i, true, found);
    else if (r.relative)
      noise.Pass();  // the gauge's groups keep to time
    ++i;
  }
  s.noise = noise;
  s.nextTick = firstTick + count;
  state = std::move(s);
}

void FinishCycles(CycleScanState& s, const CycleRules& r, std::vector<CycleEventRecord>& found) {
  if (!s.runInDone && !s.runIn.empty()) CompleteRunIn(s, r, true, found);
  if (s.inCycle) EndCycle(s, r);
  if (s.held) found.push_back(s.heldCycle);
  s.held = false;
}

int32_t PendingCycleTick(const CycleScanState& s) {
  if (!s.runInDone && !s.runIn.empty()) return s.runInTick;
  // A cycle that the next sample starts may stand at the sample before it (StartCycle).
  const int32_t waiting = s.started ? std::min(s.nextTick, s.previousTick) : s.nextTick;
  // An open cycle that settles takes the extreme it had where its average last rose, and one that the next current's
  // rise ends the extreme it had at its lowest since (FollowCycle), each at or before its extreme so far.
  int32_t tick = s.inCycle ? std::min({s.nextTick, s.settledExtremeTick, s.dipExtremeTick}) : waiting;
  return s.held ? std::min(tick, s.heldCycle.tick) : tick;
}

bool TooShortToMeasure(const CycleRules& rules, int32_t count) {
  return rules.relative && rules.baselineTicks > 0 && count < NoiseGauge::LeastTicks(rules.baselineTicks);
}

bool OpensWithinEvent(const CycleRules& rules, const float* samples, int32_t count) {
  // The scan as the detector runs it, until its signal has first come back to the level its run-in measured: an
  // event it passed over on the way.
  {
    CycleScanState state;
    std::vector<CycleEventRecord> found;
    // The first cycle's rise is timed too while it may begin within the opening time.
    for (int32_t at = 0; at < count && !(state.runInDone && state.started && state.reachedLevel &&
                                          (state.anyStart || state.nextTick - state.firstTick >= rules.openingTicks));
         at += 1024) {
      ScanCycles(state, rules, samples + at, std::min(1024, count - at), found);
      if (state.passedOver) return true;
    }
    if (state.risesAtOpening) return true;
  }
  // A relative threshold is judged by the noise measured over a baseline span from the end of the record's first
  // one (or its second half, when shorter), away from the event it may open within: the record's own run-in would
  // measure that event's fall for noise, or too little of a low-passed noise's wander.
  CycleScanState probe;
  std::vector<CycleEventRecord> found;
  if (rules.relative) {
    const int32_t from = std::min(rules.baselineTicks, count / 2);
    const int32_t span = std::min(count - from, CycleRunInSamples(rules) + rules.baselineTicks);
    for (int32_t at = 0; at < span; at += 1024)
      ScanCycles(probe, rules, samples + from + at, std::min(1024, span - at), found);
    FinishCycles(probe, rules, found);
  }
  CycleScanState state;
  state.runInDone = true;
  state.noise = probe.noise;
  state.leveled = probe.leveled;  // and about its level: a record that opens the threshold above it
  state.level = probe.level;
  int32_t at = 0;
  while (at < count && !std::isfinite(samples[at])) ++at;
  ScanCycles(state, rules, samples + at, std::min(count - at, kCycleOpeningSamples + 1), found);
  return state.startsWithinEvent || state.passedOver;
}

}  // namespace host
