// The noise a rise's foot is judged against where its walk runs: a block mean's SD over the last stretch of the
// signal, measured so that neither the events in it nor a quieter stretch before it are taken for the noise.
#pragma once

#include <array>
#include <cstdint>

namespace ZR::Enum::CalcBase {

// The measure at a tick: a block mean's SD, and how far one window's reading of it scatters.
struct FootNoiseMeasure {
  double blockSd = 0.0;  // 0 where nothing was measured
  double spread = 0.0;   // the relative SD of blockSd's square over windows of the noise alone
};

// The samples come in order, with holes allowed (Feed). Blocks of width samples are laid from tick 0; each block
// gives the third difference of the block means at a lag of lag blocks (y[k] - 3 y[k - lag] + 3 y[k - 2 lag] -
// y[k - 3 lag], whose SD is sqrt(20) of a block mean's for white noise; a slope or a bend adds nothing to it),
// where the 3 lag blocks before it were all fed. Time is cut into groups of two lags' blocks, counted from tick 0
// whatever was fed, and each group keeps its differences' mean square and the products of neighbouring ones.
//   The measure at a tick stands on the window of the last kGroups groups ended before it, those that hold a lag's
// differences or more (nothing measured, 0, where fewer than half of them do): the mean square of its quietest
// quarter of groups, over the share of the mean that quarter holds among the noise's own groups. That share depends
// on how many independent differences a group holds: a group's mean square scatters as a chi-square of nu degrees
// over nu, nu fixed by the differences' correlations (those the lag sets, and low-passed noise's between neighbouring
// blocks, read from the quietest half's neighbouring differences), and the share is the expected mean of the lowest
// quarter of the window among as many such draws as the window holds groups within the noise's reach (about 0.43 of
// 16 for white noise, 0.3 for noise low-passed at 1 kHz). An event's groups (a current, its fall, a burst's
// neighbours) lie above the noise's: while a quarter of the window or more is the noise's, a burst does not move the
// measure. A quieter stretch (a lead-in, the noise before it grew) lowers it until three quarters of the window lie
// past it. The spread (of a mean of a quarter's nu-degree draws) says how far one window's reading scatters.
// Locality: the measure at a tick depends on the samples fed within the window and the 3 lags before it alone (32
// ms at the 1 ms lag), never on where earlier walks began or ended.
struct FootNoiseTrack {
  static constexpr int32_t kGroups = 16;
  // Two measures whose variances lie more than this apart (three times in SD) are two noises': events of 8 SDs or
  // more that fill a walk swell its median difference by up to about twice (1.8 times between the currents of a
  // 100 Hz burst), and one window's measure scatters by a tenth; a noise that changed by less is read by the foot
  // within its reach (the top's and the knee's allowances span several SDs).
  static constexpr double kAnotherNoise = 9.0;

  int32_t width = 4;   // samples in a block
  int32_t lag = 5;     // the lag of the differences, in blocks
  int32_t nextTick = -1;        // the tick after the last fed, -1 before the first
  double blockSum = 0.0;        // the block being filled: its sum (double: a block's sum of floats)
  int32_t blockFilled = 0;      // and its samples fed
  int64_t blockIndex = -1;      // its index (tick / width)
  std::array<double, 64> recent{};  // the last block means, by index modulo 64 (3 lag + 1 at most 64)
  int64_t contiguousFrom = -1;  // the first block of the run of complete blocks that ends with the last one
  int64_t lastBlock = -1;       // the last complete block
  double lastDiff = 0.0;         // the last block's difference, and that block (-1 none)
  int64_t lastDiffBlock = -1;
  std::array<double, kGroups + 1> squares{};   // per group (by index modulo kGroups + 1): the differences'
  std::array<int32_t, kGroups + 1> counts{};   // squares summed, and their count;
  std::array<double, kGroups + 1> products{};  // the products of neighbouring differences within it summed, and
  std::array<int32_t, kGroups + 1> pairs{};    // their count
  std::array<int64_t, kGroups + 1> owner{};   // the group each slot holds, -1 none

  // Blocks of width samples, differences at lag blocks (at least 1 each; 3 lag + 1 at most 64).
  void Reset(int32_t blockWidth, int32_t lagBlocks);
  // Samples v[0, count) at ticks first, first + 1, ...; those before nextTick are passed over (already fed). A hole
  // before first leaves the block it falls in incomplete.
  void Feed(const float* v, int32_t count, int32_t first);
  // A block mean's SD at tick, from the window of groups ended by then, and its spread; 0 where fewer than half of
  // them hold a lag's differences.
  FootNoiseMeasure BlockSd(int32_t tick) const;

 private:
  // Keeps a complete block's mean and its difference.
  void EndBlock(int64_t block, double mean);
};

}  // namespace ZR::Enum::CalcBase
