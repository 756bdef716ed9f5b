// The README's worked examples, run as written: each prints as many events as the README says, and the range of
// Heights where it gives one.
#include "tests/support/HostProcess.h"
#include "tests/support/SourceTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testsupport::HostBuilt;
using testsupport::RunHost;
using testsupport::RunResult;

struct Example {
  std::string file;     // relative to the repository
  std::string options;  // as written after the file
  size_t events = 0;
  double lowestHeight = 0.0, highestHeight = 0.0;  // "Height ... (A to B UNIT": both 0 where it gives none
};

// Every "scripts/run FILE OPTIONS" line of the README followed by a line "# N events ...".
std::vector<Example> ReadmeExamples() {
  std::ifstream readme(testsupport::SourcePath("README.md"));
  const std::regex command(R"(^\s*scripts/run ([^ -][^ ]*)(.*)$)");
  const std::regex events(R"(^\s*# (\d+) events\b.*$)");
  const std::regex heights(R"(Height [^(]*\((-?\d+) to (-?\d+) )");
  std::vector<Example> examples;
  std::string previous;
  for (std::string line; std::getline(readme, line); previous = line) {
    std::smatch run, count;
    if (!std::regex_match(line, count, events) || !std::regex_match(previous, run, command)) continue;
    Example example{run[1].str(), run[2].str(), std::stoul(count[1].str())};
    std::smatch range;
    if (std::regex_search(line, range, heights)) {
      const double a = std::stod(range[1].str()), b = std::stod(range[2].str());
      example.lowestHeight = std::min(a, b);
      example.highestHeight = std::max(a, b);
    }
    examples.push_back(example);
  }
  return examples;
}

// The event rows of the table text: the lines between the heading and the first empty line.
size_t EventRows(const std::string& table) {
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);
  size_t rows = 0;
  while (std::getline(lines, line) && line != "\r" && !line.empty()) ++rows;
  return rows;
}

// The value in the column headed "Height ..." of the row whose first cell is name ("Min", "Max"); NaN without one.
double SummaryHeight(const std::string& table, const std::string& name) {
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);
  const auto cells = [](const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string cell; std::getline(in, cell, '\t');) out.push_back(cell);
    return out;
  };
  const std::vector<std::string> heading = cells(line);
  const auto column = std::find_if(heading.begin(), heading.end(),
                                   [](const std::string& h) { return h.rfind("Height", 0) == 0; });
  while (std::getline(lines, line)) {
    const std::vector<std::string> row = cells(line);
    const auto at = static_cast<size_t>(column - heading.begin());
    if (column != heading.end() && !row.empty() && row[0] == name && at < row.size()) return std::stod(row[at]);
  }
  return std::nan("");
}

TEST(ReadmeExamples, EachPrintsTheEventsTheReadmeSays) {
  ASSERT_TRUE(HostBuilt()) << "ondara-host.exe is not beside the test program";
  const std::vector<Example> examples = ReadmeExamples();
  ASSERT_GE(examples.size(), 4u) << "the README's worked examples were not found";
  for (const Example& example : examples) {
    const std::string recording = testsupport::SourcePath(example.file);
    const std::string arguments = "analyze --recording \"" + recording + "\" --table" + example.options;
    RunResult run;
    ASSERT_TRUE(RunHost(std::wstring(arguments.begin(), arguments.end()), run)) << arguments;
    EXPECT_EQ(0u, run.exitCode) << example.file << example.options << "\n" << run.output.substr(0, 300);
    EXPECT_EQ(example.events, EventRows(run.output)) << example.file << example.options;
    if (example.lowestHeight == 0.0 && example.highestHeight == 0.0) continue;
    EXPECT_NEAR(example.lowestHeight, SummaryHeight(run.output, "Min"), 0.5) << example.file << example.options;
    EXPECT_NEAR(example.highestHeight, SummaryHeight(run.output, "Max"), 0.5) << example.file << example.options;
  }
}

}  // namespace
