// CalcAMax's step settings from its parameters.
#include "enumerators/calcamax/CalcAMax.h"

#include "enumerators/calcbase/FootScale.h"
#include "enumerators/stimrest/StimulusRest.h"

namespace ZR::Enum::CalcAMax {

void Params::AddSources(int32_t count, IUnknown** interfaces) {
  // The base call runs first; the four tick counts below are then worked out from tickPeriod and
  // replace the header's defaults of 40, 80, 1 and 1.
  StageParams::AddSources(count, interfaces);
  restTicks = Rest::RestTicks(tickPeriod);
  lookTicks = Rest::LookTicks(tickPeriod);
  // The foot block and lag also size the noise window that EndAtBreakAfterPeak reads before a
  // rise's foot: (kGroups x 2 + 3) x lag x block ticks.
  footBlockTicks = CalcBase::FootBlockTicks(tickPeriod);
  footLagBlocks = CalcBase::FootLagBlocks(tickPeriod);
}

StepSettings Params::Settings() const noexcept {
  // Call after AddSources, or the tick counts stay at their defaults.
  StepSettings s;
  s.restTicks = restTicks;
  s.lookTicks = lookTicks;
  s.footBlockTicks = footBlockTicks;
  s.footLagBlocks = footLagBlocks;
  s.startHeightPercent = startHeightPercent;
  s.reposition = reposition;
  s.endHeightPercent = endHeightPercent;
  return s;
}

}  // namespace ZR::Enum::CalcAMax
