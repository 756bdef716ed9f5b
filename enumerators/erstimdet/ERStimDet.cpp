// ERStimDet: parameters, sources and the step over the channel reader.
#include "enumerators/erstimdet/ERStimDet.h"

#include "base/TickConversion.h"
#include "enumerators/framework/FloatExWrapper.h"

#include <memory>

namespace ZR::Enum::ERStimDet {

// Turns the millisecond parameters into tick rules and runs the stimulus scan over the first
// source's blocks, handing out at most one stimulus per call. AddSources wraps the interfaces and
// derives the tick fields that Rules copies into StimRules; until it adds a source, Step finds no
// reader and reports the record's end. Step copies State's scan fields into a StimScanState, lets
// ScanStimBlock walk the reader's blocks, copies them back, and passes a found stimulus to Emit,
// or keeps it in pendingTick when it lies at or past stepEnd.
void Params::AddSources(int32_t count, IUnknown** interfaces) {
  // A null interfaces array adds nothing, whatever count says.
  for (int32_t i = 0; i < count && interfaces; ++i)
    sources.push_back(std::make_unique<EEH3::FloatExWrapper>(interfaces[i]));
  widthTicks = MsToTicksByPeriodMs(widthMs, tickPeriod);
  // A negative width becomes the largest int32_t; skipTicks below is clamped to 0 instead, and
  // minGapTicks is left as converted.
  if (widthTicks < 0) widthTicks = 2147483647;
  skipTicks = MsToTicksByPeriodMs(skipMs, tickPeriod);
  if (skipTicks < 0) skipTicks = 0;
  minGapTicks = MsToTicksByPeriodMs(minGapMs, tickPeriod);
}

StimRules Params::Rules() const noexcept {
  StimRules rules;
  rules.height = height;
  rules.widthTicks = widthTicks;
  rules.skipTicks = skipTicks;
  rules.minGapTicks = minGapTicks;
  rules.oneStimPerBlock = oneStimPerBlock;
  return rules;
}

// The stimulus at tick, and the position past it.
static bool Emit(State& state, const Params& params, int32_t tick, EventPkStm& out) noexcept {
  // With oneStimPerBlock the position jumps to the record's end, so the block yields no further
  // stimulus.
  state.position = params.oneStimPerBlock ? kRecordEndOffset : AddTicksSat(tick, 1);
  out = EventPkStm::Stimulus(static_cast<double>(tick));
  return true;
}

bool Algorithm::Step(State& state, Params& params, EventPkStm& out, int32_t stepEnd) {
  // A stimulus found in an earlier call is served before any scanning, once stepEnd lies past it.
  if (state.pendingTick >= 0) {
    if (state.pendingTick >= stepEnd) return false;
    const int32_t tick = state.pendingTick;
    state.pendingTick = -1;
    return Emit(state, params, tick, out);
  }
  auto* const reader = params.sources.empty()
                           ? nullptr
                           : dynamic_cast<EEH3::FloatExWrapper*>(params.sources[0].get());
  if (!reader || !reader->HasSource() || state.final) {
    state.position = kRecordEndOffset;
    return false;
  }
  // The scan works on this copy; it is written back below even when nothing is found.
  StimScanState scan{state.rising, state.falling, state.lastStimTick, state.position, state.level};
  const StimRules rules = params.Rules();
  StimScanResult result;
  while (reader->Ready()) {
    int32_t available = 0;
    const float* const block = reader->Block(available);
    result = ScanStimBlock(scan, rules, block, static_cast<uint32_t>(available),
                           reader->BlockStartTick(), stepEnd, kRecordEndOffset);
    reader->Skip(static_cast<int32_t>(result.consumed));
    // Scanning stops on a stimulus or when ScanStimBlock left part of the block untaken.
    if (result.found || result.consumed < static_cast<uint32_t>(available)) break;
  }
  state.rising = scan.rising;
  state.falling = scan.falling;
  state.lastStimTick = scan.lastStimTick;
  state.position = scan.position;
  state.level = scan.level;
  if (!result.found) return false;
  if (result.stimTick < stepEnd) return Emit(state, params, result.stimTick, out);
  state.pendingTick = result.stimTick;
  // The position stays at the pending stimulus so the caller does not move past it.
  state.position = result.stimTick;
  return false;
}

}  // namespace ZR::Enum::ERStimDet
