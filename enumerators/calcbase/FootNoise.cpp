// The noise a rise's foot is judged against: the quietest quarter of the groups of third differences laid in time.
#include "enumerators/calcbase/FootNoise.h"

#include <algorithm>
#include <cmath>

namespace ZR::Enum::CalcBase {

void FootNoiseTrack::Reset(int32_t blockWidth, int32_t lagBlocks) {
  *this = FootNoiseTrack{};
  width = std::max(blockWidth, 1);
  lag = std::clamp(lagBlocks, 1, (static_cast<int32_t>(recent.size()) - 1) / 3);
  owner.fill(-1);
}

void FootNoiseTrack::Feed(const float* v, int32_t count, int32_t first) {
  const auto ring = static_cast<int64_t>(recent.size());
  for (int32_t i = std::max(0, nextTick - first); i < count; ++i) {
    const int64_t tick = static_cast<int64_t>(first) + i;
    const int64_t block = tick / width;
    // A block begins at its first sample; one a hole left incomplete says nothing and breaks the run of blocks.
    if (block != blockIndex) {
      blockIndex = block;
      blockSum = 0.0;
      blockFilled = tick == block * width ? 0 : -1;
    } else if (tick != nextTick) {
      blockFilled = -1;
    }
    nextTick = static_cast<int32_t>(tick + 1);
    if (blockFilled < 0) continue;
    blockSum += v[i];
    if (++blockFilled < width) continue;
    const double mean = blockSum / width;
    recent[static_cast<size_t>(block % ring)] = mean;
    if (lastBlock != block - 1) contiguousFrom = block;
    lastBlock = block;
    blockFilled = -1;  // complete: no more samples are taken into it
    if (block - contiguousFrom < 3 * lag) continue;
    const auto y = [&](int64_t k) { return recent[static_cast<size_t>(k % ring)]; };
    const double d = y(block) - 3.0 * (y(block - lag) - y(block - 2 * lag)) - y(block - 3 * lag);
    const int64_t group = block / (2 * static_cast<int64_t>(lag));
    const auto slot = static_cast<size_t>(group % static_cast<int64_t>(squares.size()));
    if (owner[slot] != group) {
      owner[slot] = group;
      squares[slot] = 0.0;
      counts[slot] = 0;
    }
    squares[slot] += d * d;
    ++counts[slot];
  }
}

double FootNoiseTrack::BlockSd(int32_t tick) const {
  const int64_t groupTicks = 2 * static_cast<int64_t>(lag) * width;
  const int64_t current = tick / groupTicks;  // the group the tick lies in: not ended
  std::array<double, kGroups> said{};
  int32_t n = 0;
  for (int64_t g = std::max<int64_t>(current - kGroups, 0); g < current; ++g) {
    const auto slot = static_cast<size_t>(g % static_cast<int64_t>(squares.size()));
    if (owner[slot] != g || counts[slot] < lag) continue;
    said[static_cast<size_t>(n++)] = squares[slot] / counts[slot];
  }
  if (2 * n < kGroups) return 0.0;
  // The quietest quarter, with the groups ranked, of those that said something.
  const int32_t quietest = n / 4;
  std::partial_sort(said.begin(), said.begin() + quietest, said.begin() + n);
  double sum = 0.0;
  for (int32_t j = 0; j < quietest; ++j) sum += said[static_cast<size_t>(j)];
  return std::sqrt(sum / quietest / kQuietestShare / 20.0);
}

}  // namespace ZR::Enum::CalcBase
