// The line that names the records that open within an event.
#include "host/app/UnsearchedStartLine.h"

#include "host/app/AnalysisSettingIds.h"
#include "host/app/AnalyzeInputs.h"
#include "host/cycles/CycleScan.h"
#include "host/cycles/DetectionSettings.h"
#include "host/cycles/NoiseGauge.h"
#include "host/data/ChannelSampleSource.h"

#include <array>

namespace ondara_host {

// Builds up to two lines of text naming records (counted from 1) on this channel: those that open
// within an event, and those too short for the relative threshold's first noise measure. Returns
// an empty string when the type setting is neither "0" nor "2", the channel is negative, or the
// detection text does not parse.
std::string UnsearchedStartLine(IDocumentSettingsScript* settings, const host::Recording& recording,
                                int32_t channel) {
  const std::wstring type = DocumentSettingText(settings, kTypeSetting);
  host::DetectionValues values;
  if ((type != L"0" && type != L"2") || channel < 0 ||
      !values.FromText(DocumentSettingText(settings, kCycleDetectionSetting)))
    return "";
  const std::array<double, 6> arguments = values.Arguments();
  const auto count = static_cast<int32_t>(arguments.size());
  std::string records, shortRecords;
  int32_t least = 0;  // the samples a first measure needs, where every short record's rate gives the same
  bool oneLeast = true;
  for (size_t r = 0; r < recording.records.size(); ++r) {
    const host::RecordData& record = recording.records[r];
    // A record without this channel, or with no samples for it, is left out of both lists.
    if (static_cast<size_t>(channel) >= record.samples.size() || !record.samples[channel]) continue;
    // Rules are built per record, because each record's tick period turns the same arguments into
    // different tick counts.
    const host::CycleRules rules = host::RulesFromArguments(arguments.data(), count, record.tickPeriod);
    const host::ChannelRecord& samples = *record.samples[channel];
    // A record too short to measure is only listed as short; it is never tested for opening within
    // an event.
    if (host::TooShortToMeasure(rules, samples.Length())) {
      const int32_t needs = host::NoiseGauge::LeastTicks(rules.baselineTicks);
      // The first short record only sets least. After that, one differing need clears oneLeast:
      // needs of 256, 256 and 512 omit the count from the text.
      oneLeast = oneLeast && (shortRecords.empty() || needs == least);
      least = needs;
      shortRecords += (shortRecords.empty() ? "" : ", ") + std::to_string(r + 1);
    }
    else if (host::OpensWithinEvent(rules, samples.Samples(), samples.Length()))
      records += (records.empty() ? "" : ", ") + std::to_string(r + 1);
  }
  std::string lines;
  if (!records.empty())
    lines = "record " + records + " (counted from 1): opens within an event, the signal standing the cycle " +
            "detector's threshold beyond the level measured at its start, or falling by the threshold within its " +
            "first " + std::to_string(host::kCycleOpeningSamples) + " samples before any event starts: that " +
            "event's start lies before the record, and it is not found; or its first event rises from its first " +
            "millisecond, too near its start for the rest it rose from to be measured, and may not be found";
  // The newline is added only when the first line was written, so a lone short-record line starts
  // without one.
  if (!shortRecords.empty())
    lines += std::string(lines.empty() ? "" : "\n") + "record " + shortRecords + " (counted from 1): shorter " +
             "than the " + (oneLeast ? std::to_string(least) + " " : "") + "samples (half the BASELINE span, in " +
             "whole groups of a sixteenth of it) over which the relative threshold first measures the noise: " +
             "searched for no event";
  return lines;
}

}  // namespace ondara_host
