// The first break of a rise by a current of the other sign.
#include "enumerators/calcbase/RiseBreak.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ZR::Enum::CalcBase {

namespace {

// The first block after i whose mean lies above level, or n when none does.
int32_t FirstAbove(const std::vector<double>& b, int32_t i, double level) noexcept {
  const auto n = static_cast<int32_t>(b.size());
  while (i < n && !(b[static_cast<size_t>(i)] > level)) ++i;
  return i;
}

// Where the signal crossed level between blocks i and i + 1 (in blocks, linearly between their means).
double Crossing(const std::vector<double>& b, int32_t i, double level) noexcept {
  const double a = b[static_cast<size_t>(i)], c = b[static_cast<size_t>(i + 1)];
  return a == c ? i + 0.5 : i + (a - level) / (a - c);
}

// The dip that begins after the top block: true when the signal fell from a quarter to three quarters of the way
// down to its lowest block faster than it came back from three quarters to a quarter (crossings between block means,
// so that a symmetric dip reads alike both ways whatever the blocks' phase; none back: it came back slower).
bool FellFasterThanItCameBack(const std::vector<double>& b, int32_t top) noexcept {
  const auto n = static_cast<int32_t>(b.size());
  const double peak = b[static_cast<size_t>(top)];
  const int32_t regained = FirstAbove(b, top + 1, peak);  // the signal regained the top
  int32_t lowest = top + 1;
  for (int32_t i = top + 1; i < regained; ++i)
    if (b[static_cast<size_t>(i)] < b[static_cast<size_t>(lowest)]) lowest = i;
  const double depth = peak - b[static_cast<size_t>(lowest)];
  const double quarter = peak - 0.25 * depth, threeQuarters = peak - 0.75 * depth;
  int32_t i1 = lowest, i3 = lowest;  // the last blocks above each level before the lowest
  while (!(b[static_cast<size_t>(i1)] > quarter)) --i1;
  while (!(b[static_cast<size_t>(i3)] > threeQuarters)) --i3;
  const double fall = Crossing(b, i3, threeQuarters) - Crossing(b, i1, quarter);
  const int32_t j3 = FirstAbove(b, lowest, threeQuarters), j1 = FirstAbove(b, lowest, quarter);
  if (j1 >= n) return true;
  const double back = Crossing(b, j1 - 1, quarter) - Crossing(b, j3 - 1, threeQuarters);
  return back > fall && back > 1.0;  // a way back within a block is not resolved: no decay of a current
}

}  // namespace

int32_t FindRiseBreak(const float* v, int32_t count, double polarity, double blockSd, int32_t blockTicks,
                      int32_t lagBlocks) noexcept {
  if (!(blockSd > 0.0) || blockTicks < 1 || count < 3 * blockTicks) return -1;
  const int32_t m = count / blockTicks;
  std::vector<double> b(static_cast<size_t>(m));  // block means seen from the peak's side; double: sums of floats
  for (int32_t j = 0; j < m; ++j) {
    double sum = 0.0;
    for (int32_t i = j * blockTicks; i < (j + 1) * blockTicks; ++i) sum += static_cast<double>(v[i]);
    b[static_cast<size_t>(j)] = polarity * sum / blockTicks;
  }
  const double allowed = (std::sqrt(2.0 * std::log(static_cast<double>(m))) + 2.0 * std::sqrt(2.0)) * blockSd;
  for (int32_t j = 1; j < m; ++j) {
    // The fall is measured from the highest block within the lag before j, so that a top the rise reached earlier
    // on a flat stretch still counts: the time a current of the other sign takes to break in is the lag's.
    int32_t from = j - 1;
    for (int32_t i = std::max(j - lagBlocks, 0); i < j - 1; ++i)
      if (b[static_cast<size_t>(i)] > b[static_cast<size_t>(from)]) from = i;
    // Two blocks in a row that low: a current's decay holds the signal down longer than its rise took it there, where
    // one block the noise took low stands alone.
    if (j + 1 >= m || !(b[static_cast<size_t>(from)] - b[static_cast<size_t>(j)] > allowed) ||
        !(b[static_cast<size_t>(from)] - b[static_cast<size_t>(j + 1)] > allowed))
      continue;
    if (!FellFasterThanItCameBack(b, from)) {
      // A notch: the rise goes on past it from where it regains that block's level.
      j = FirstAbove(b, j, b[static_cast<size_t>(from)]);
      if (j >= m) return -1;
      continue;
    }
    int32_t highest = 0;
    for (int32_t i = 1; i < (from + 1) * blockTicks; ++i)
      if (polarity * static_cast<double>(v[i]) > polarity * static_cast<double>(v[highest])) highest = i;
    return highest + 1;
  }
  return -1;
}

bool CameBackSlower(const float* v, int32_t count, double polarity, double peak, int32_t lowest,
                    int32_t& fell) noexcept {
  const auto at = [&](int32_t i) { return polarity * (i < 0 ? peak : static_cast<double>(v[i])); };
  const double top = polarity * peak, bottom = at(lowest);
  fell = -1;
  if (!(top > bottom)) return false;  // no dip
  // The last sample above a level before the lowest (-1: the peak), and where the fall crossed it, between that one
  // and the next; the first above it after the lowest, and where the return crossed it (v's last sample, not above).
  const auto fellFrom = [&](double level) {
    int32_t i = lowest;
    while (i >= 0 && !(at(i) > level)) --i;
    return i;
  };
  const auto crossing = [&](int32_t above, int32_t below, double level) {
    return above + (at(above) - level) / (at(above) - at(below)) * (below - above);
  };
  const auto fallAt = [&](double level) {
    const int32_t i = fellFrom(level);
    return crossing(i, i + 1, level);
  };
  const auto returnAt = [&](double level) {
    int32_t i = lowest;
    while (i + 1 < count && !(at(i) > level)) ++i;
    return at(i) > level ? crossing(i, i - 1, level) : static_cast<double>(i);
  };
  fell = fellFrom(0.5 * (top + bottom));
  const double quarter = top - 0.25 * (top - bottom), threeQuarters = top - 0.75 * (top - bottom);
  return returnAt(quarter) - returnAt(threeQuarters) > fallAt(threeQuarters) - fallAt(quarter);
}

}  // namespace ZR::Enum::CalcBase
