// The analysis tables against the known answers of synthetic events (General - Unstimulated and Synaptic
// throughout; action potentials, cardiac action potentials and population spikes where noise bends what the
// definitions give), and the direction of what an upward detection reports on noise.
#include "tests/support/BatteryRecordings.h"
#include "tests/support/HostProcess.h"
#include "tests/support/SeededNoise.h"
#include "tests/support/SourceTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::Noise;
using testsupport::RunHost;
using testsupport::RunResult;
using testsupport::TabCells;
using testsupport::battery::Expectation;
using testsupport::battery::ReadReference;
using testsupport::battery::Recording;
using testsupport::battery::Shape;
using testsupport::battery::Synthesise;
using testsupport::battery::WriteRecording;

std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The table of an analysis of the type with its settings: types 0 and 2 take the detection text 1010 (and show
// TimeDate), the others a list of ID=VALUE. Empty when the run fails; *output (when given) is all it printed.
std::vector<std::vector<std::string>> AnalyzeTable(const std::wstring& recording, const std::string& type,
                                                   const std::string& settings, std::string* output = nullptr) {
  RunResult run;
  std::wstring arguments = L"analyze --recording \"" + recording + L"\" --table --type " + Wide(type);
  if (type == "0" || type == "2") {
    arguments += L" --set \"1010=" + Wide(settings) + L"\" --set 58=t";
  } else {
    std::istringstream list(settings);
    for (std::string setting; list >> setting;) arguments += L" --set " + Wide(setting);
  }
  if (!RunHost(arguments, run) || run.exitCode != 0) return {};
  if (output != nullptr) *output = run.output;
  return TabCells(run.output);
}

// The column of the event's size: Height, or APA for action potentials; none for population spikes.
std::vector<std::string>::const_iterator SizeColumn(const std::vector<std::string>& headings, const std::string& unit) {
  const auto height = std::find(headings.begin(), headings.end(), "Height (" + unit + ")");
  return height != headings.end() ? height : std::find(headings.begin(), headings.end(), "APA (" + unit + ")");
}

// Half a unit of the last figure a cell was printed with ("41.05" 0.005, "4.000e4" 5): the table rounds.
double HalfLastFigure(const std::string& cell) {
  const size_t e = cell.find('e');
  const std::string mantissa = cell.substr(0, e);
  const size_t point = mantissa.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  const int exponent = e == std::string::npos ? 0 : std::atoi(cell.c_str() + e + 1);
  return 0.5 * std::pow(10.0, exponent - decimals);
}

// The recording's events that rows find: a row's peak (TimeDate, from the recording's start, plus TimeToPeak)
// within 2 ms of an event's peak, each row for one event, the nearest first (as tests/data/cycle_events_truth.py
// counts find_peaks').
// The peaks no event claims go to *unclaimed* (seconds from their record's start) when given.
int MatchedEvents(const Recording& r, const std::vector<std::vector<std::string>>& table, size_t rows,
                  std::vector<double>* unclaimed = nullptr) {
  const auto at = [&](const char* heading) {
    return static_cast<size_t>(std::find(table[0].begin(), table[0].end(), heading) - table[0].begin());
  };
  const size_t time = at("TimeDate"), toPeak = at("TimeToPeak (ms)");
  std::vector<double> peaks;
  for (size_t row = 1; row <= rows; ++row)
    if (time < table[row].size() && toPeak < table[row].size())
      peaks.push_back(std::atof(table[row][time].c_str()) + std::atof(table[row][toPeak].c_str()) / 1000.0);
  const double rate = std::atof(r.head[3].c_str()), seconds = std::atof(r.head[5].c_str());
  std::vector<bool> used(peaks.size(), false);
  int found = 0;
  for (const Shape& e : r.shapes) {
    const double peak = e.record * seconds + e.onset / rate + e.PeakTime();
    size_t best = peaks.size();
    for (size_t j = 0; j < peaks.size(); ++j)
      if (!used[j] && std::fabs(peaks[j] - peak) <= 0.002 &&
          (best == peaks.size() || std::fabs(peaks[j] - peak) < std::fabs(peaks[best] - peak)))
        best = j;
    if (best == peaks.size()) continue;
    used[best] = true;
    ++found;
  }
  for (size_t j = 0; unclaimed != nullptr && j < peaks.size(); ++j)
    if (!used[j]) unclaimed->push_back(std::fmod(peaks[j], seconds));
  return found;
}

// Events, those found, rows more and those find_peaks finds, over the battery's recordings.
struct BatteryCount {
  int events = 0, found = 0, extra = 0, findPeaks = 0;
};

// Every shown column of types 0 and 2 on triangles, exponential decays and bi-exponential currents, upward and
// downward, rising in one to several samples: each event's table row against the shapes' own values. On noise, with
// relative and absolute thresholds, in short records and in a record's first milliseconds: every event once, none of
// the wrong sign, none where a current of the other sign returns to the baseline, and the values noise leaves
// determined. An event in a record's first samples, found once the noise is measured, and a record that opens on an
// event's fall, told of and no row. Action potentials with an after-hyperpolarisation, cardiac action potentials on a
// sloping or noisy plateau and population spikes after a biphasic stimulus artefact: what noise makes of the columns
// the definitions give, as the reference pages say, on straight-line shapes and on the smooth ones users meet, with the
// settings the pages advise, and what the found-0 line says keeps the peaks out. Evoked responses after a one-sided
// artefact, in 100 Hz trains too. Evoked responses whose tail fit has three samples: Tau fitted, or blank when the fit
// has three parameters. The battery of random bursts, riding events, events at a record's end and
// drifting baselines: 99 % of its events found, at most 1 % rows more, and at least as many found as find_peaks finds;
// after a quiet lead-in, a flat start after one odd sample, a noise that grows 10 or 100 times and in a record's first
// milliseconds at 5 to 50 kHz, each recording 99 % of its events and no row more but in the BASELINE after a growth.
// What 5 SD means on other noises and data: no row on white, low-passed or 1/f noise alone; currents on samples
// quantised in steps of up to 2 SD and after blanked starts each found once; pairs at 5 kHz apart by more than the
// interval two events; currents of the other sign decaying over up to 100 ms no row; the records that open within
// an event in low-passed noise named, and only they; records too short to measure no row, and named. Small currents
// riding on a larger one's fall or on the slow or fast return of one of the other sign, and slow rises, at 20 and
// 50 kHz too: every Height of its event's sign and size.
TEST(CycleEventsTruth, EveryShownColumnMatchesTheShapesValues) {
  ASSERT_TRUE(testsupport::HostBuilt());
  const std::vector<Recording> recordings = ReadReference();
  ASSERT_EQ(recordings.size(), 128u) << "tests/data/cycle_events_truth.txt not read";
  BatteryCount battery;
  for (const Recording& r : recordings) {
    ASSERT_EQ(r.head.size(), 10u);
    const double polarity = testsupport::battery::Polarity(r);
    const std::wstring file = WriteRecording(r.head[6], std::atof(r.head[3].c_str()), Synthesise(r, polarity));
    ASSERT_FALSE(file.empty());
    std::string output;
    const auto table = AnalyzeTable(file, r.head[1], r.head[2], &output);
    DeleteFileW(file.c_str());
    ASSERT_FALSE(table.empty()) << r.head[0];
    const std::vector<std::string>& headings = table[0];
    size_t rows = 0;
    while (rows + 1 < table.size() && !table[rows + 1].empty() && table[rows + 1][0] == std::to_string(rows + 1))
      ++rows;
    for (const std::string& text : r.says) EXPECT_NE(output.find(text), std::string::npos) << r.head[0] << output;
    const auto size = SizeColumn(headings, r.head[6]);
    // A size the reference gives (a noise peak's, an artefact's) is compared below instead.
    const auto given = [&](size_t row) {
      return std::any_of(r.expected.begin(), r.expected.end(), [&](const Expectation& x) {
        return x.row == std::to_string(row) && x.heading == *size;
      });
    };
    for (size_t row = 1; row <= rows && size != headings.end(); ++row) {
      if (given(row)) continue;
      EXPECT_GT(polarity * std::atof(table[row][static_cast<size_t>(size - headings.begin())].c_str()), 0.0)
          << r.head[0] << " event " << row;
    }
    if (r.findPeaksFound >= 0) {
      std::vector<double> unclaimed;
      const int found = MatchedEvents(r, table, rows, &unclaimed);
      battery.events += static_cast<int>(r.shapes.size());
      battery.found += found;
      battery.findPeaks += r.findPeaksFound;
      // Each of these recordings on its own: 99 % of its events, and no row more but within the BASELINE after
      // the noise grew suddenly (a lead-in's end, a growth), where the measure catches up and no event is dropped.
      std::istringstream text(r.head[2]);
      double baseline = 0.0;
      for (int k = 0; k < 7; ++k) text >> baseline;
      const double grew = r.leadFactor < 1.0 ? r.leadSeconds : r.growFactor > 1.0 ? r.growSeconds : -1.0;
      for (const double at : unclaimed) {
        if (grew >= 0.0 && at >= grew && at <= grew + baseline / 1000.0) continue;
        ++battery.extra;
        if (r.each) ADD_FAILURE() << r.head[0] << ": a row more at " << at << " s";
      }
      if (r.each) {
        EXPECT_GE(found * 100, static_cast<int>(r.shapes.size()) * 99) << r.head[0];
      }
      std::printf("%s: %d of %d events, %d rows more; find_peaks %d\n", r.head[0].c_str(), found,
                  static_cast<int>(r.shapes.size()), static_cast<int>(rows) - found, r.findPeaksFound);
      continue;
    }
    EXPECT_EQ(rows, r.rows < 0 ? r.shapes.size() : static_cast<size_t>(r.rows)) << r.head[0];
    for (const Expectation& x : r.expected) {
      const size_t row = static_cast<size_t>(std::atoi(x.row.c_str()));
      const auto column = std::find(headings.begin(), headings.end(), x.heading);
      ASSERT_NE(column, headings.end()) << r.head[0] << ": no column " << x.heading;
      if (row > rows || x.value == "-") continue;
      const size_t c = static_cast<size_t>(column - headings.begin());
      const std::string cell = c < table[row].size() ? table[row][c] : "";
      const std::string where = r.head[0] + " event " + x.row + " " + x.heading + " = '" + cell + "'";
      if (x.value == "blank") {
        EXPECT_EQ(cell.find_first_not_of(' '), std::string::npos) << where;
        continue;
      }
      ASSERT_FALSE(cell.empty() || cell == " ") << where;
      EXPECT_NEAR(std::atof(cell.c_str()), std::atof(x.value.c_str()),
                  std::atof(x.tolerance.c_str()) + HalfLastFigure(cell))
          << where;
    }
  }
  EXPECT_GE(battery.found * 100, battery.events * 99) << battery.found << " of " << battery.events;
  EXPECT_LE(battery.extra * 100, battery.events) << battery.extra << " rows more than events found";
  EXPECT_GE(battery.found, battery.findPeaks);
}

// Noise alone, detected upward at two standard deviations: whatever the detector takes for an event and gets a row
// (most are noise peaks and get none: 18 s of it for a few rows), its height is read at its peak and stands above its
// baseline.
TEST(CycleEventsTruth, UpwardDetectionReportsNoDownwardHeightOnNoise) {
  ASSERT_TRUE(testsupport::HostBuilt());
  std::vector<double> samples(180000);
  Noise noise(12345);
  for (double& x : samples) x = noise(0.5);
  const std::wstring file = WriteRecording("pA", 10000.0, {samples});
  ASSERT_FALSE(file.empty());
  const auto table = AnalyzeTable(file, "2", "1 0 1 0.5 2 5 100 1 0 0");
  DeleteFileW(file.c_str());
  ASSERT_FALSE(table.empty());
  const auto column = std::find(table[0].begin(), table[0].end(), "Height (pA)");
  ASSERT_NE(column, table[0].end());
  const size_t c = static_cast<size_t>(column - table[0].begin());
  size_t rows = 0;
  for (size_t r = 1; r < table.size() && !table[r].empty() && table[r][0] == std::to_string(r); ++r, ++rows)
    EXPECT_GT(std::atof(table[r][c].c_str()), 0.0) << "event " << r;
  EXPECT_GE(rows, 5u);
}

}  // namespace
