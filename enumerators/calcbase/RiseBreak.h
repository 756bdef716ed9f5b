// Where a current of the other sign broke into a rise: the rise's own top, for a peak that the detector found only
// after the signal came back out of that current.
#pragma once

#include <cstdint>

namespace ZR::Enum::CalcBase {

// v[0, count) are samples of a rise, v[0] at its foot and v[count - 1] the one just before its peak; polarity +1
// for a peak above them, -1 below; blockSd the SD of the mean of blockTicks samples (RiseFootNoise::block), 0 when
// not known. Blocks of blockTicks samples are laid from v[0] on (a part block at the end is not used). The rise was
// broken where a block lies below the highest block before it by more than the noise allows the lowest of m blocks
// to lie below the highest (sqrt(2 ln m) block SDs for the extreme of m, 2 sqrt(2) for a difference of two blocks),
// and the signal fell into that dip faster than it came back out of it (from and to half way, in blocks): the fast
// rise of a current of the other sign and its slower decay, where the rise's own pause, a notch between two currents
// of the peak's sign, falls with the first one's decay and comes back with the second one's rise. Returns the index
// after the highest sample up to the top block before the first such dip (the rise's own peak is the last sample
// before it); -1 when there is none or the noise is not known.
int32_t FindRiseBreak(const float* v, int32_t count, double polarity, double blockSd, int32_t blockTicks,
                      int32_t lagBlocks) noexcept;

}  // namespace ZR::Enum::CalcBase
