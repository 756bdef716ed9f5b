// Where a current of the other sign broke into a rise: the rise's own top, for a peak that the detector found only
// after the signal came back out of that current.
#pragma once

#include <cstdint>

namespace ZR::Enum::CalcBase {

// v[0, count) are samples of a rise, v[0] at its foot and v[count - 1] the one just before its peak; polarity +1 for a
// peak above them, -1 below; blockSd the SD of the mean of blockTicks samples (RiseFootNoise::block), 0 when not known;
// lagBlocks the lag that noise was measured at. Blocks of blockTicks samples are laid from v[0] on (a part block at the
// end is not used). The rise was broken where the signal dropped below the highest block of the lag before it (the time
// scale the noise is known at; a top held longer, on a flat stretch, is any of its blocks) by more than the noise
// allows for two blocks in a row (the highest of m blocks stands sqrt(2 ln m) block SDs above the course, a difference
// of two blocks 2 sqrt(2) more: a current's decay holds the signal down for longer than a block, one block the noise
// took low stands alone), and fell into that dip faster than it came back out (from a quarter to three quarters of the
// way down, and back, crossings taken between block means; a way back within one block is not resolved): the fast rise
// of a current of the other sign and its slower decay. A notch, a pause between two currents of the peak's sign, falls
// with the first one's decay and comes back with the second one's rise; the rise goes on past it. Returns the index
// after the highest sample up to that top block before the first break (the rise's own peak is the last sample before
// it); -1 when there is none or the noise is not known.
int32_t FindRiseBreak(const float* v, int32_t count, double polarity, double blockSd, int32_t blockTicks,
                      int32_t lagBlocks) noexcept;

// The dip after a peak of value peak: v[0, count) are the samples after it, v[lowest] the dip's lowest (seen from the
// side polarity, the peak above them). Whether the signal came back out of the dip more slowly than it fell in: from
// three quarters of the way down from the peak to the lowest up to a quarter, against the fall from a quarter to three
// quarters (as FindRiseBreak times a dip), each crossing placed between the samples about it by linear interpolation,
// so that neither whole samples nor where the lowest sample fell make the answer depend on the rate (counted to the
// half-way sample, to a sample, a return 10 % slower was slow at 100 kHz and not at 5 kHz); a return that never got
// back that far is timed to v's last sample. fell is the last sample above half way before the lowest (-1: the peak).
// False where the peak does not stand above the lowest.
bool CameBackSlower(const float* v, int32_t count, double polarity, double peak, int32_t lowest,
                    int32_t& fell) noexcept;

}  // namespace ZR::Enum::CalcBase
