// The time scales a rise's foot, its noise and its breaks are read at, in ticks.
#pragma once

#include <algorithm>
#include <cstdint>

#include "base/TickConversion.h"

namespace ZR::Enum::CalcBase {

// Blocks of 0.2 ms, and the noise measured at a lag of 1 ms (longer than a low-passed noise's memory); at least one
// sample a block and one block a lag.
inline int32_t FootBlockTicks(double tickPeriod) noexcept { return std::max(MsToTicks(0.2, tickPeriod), 1); }
inline int32_t FootLagBlocks(double tickPeriod) noexcept {
  return std::max(MsToTicks(1.0, tickPeriod) / FootBlockTicks(tickPeriod), 1);
}

}  // namespace ZR::Enum::CalcBase
