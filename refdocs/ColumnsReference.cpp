// The reference page of the Table View's measurement columns, read from the catalogue.
#include "refdocs/ColumnsReference.h"

#include "document/AnalysisType.h"
#include "document/ParamCatalogue.h"
#include "document/ParameterUnits.h"
#include "document/Settings1.h"
#include "refdocs/ReferenceNotes.h"
#include "refdocs/ReferenceText.h"

#include <memory>
#include <stdexcept>

namespace refdocs {
namespace {

// A stand-in for the channel's unit text, replaced by words on the page.
constexpr wchar_t kChannelUnit[] = L"#";

// "unit", "unit/s", "unit.s", "ms", "s" or nothing: the channel's unit keeps its prefix (mV/s).
std::string UnitText(int32_t id) {
  // ParameterUnits gets kChannelUnit where the channel's unit text would go, so whatever it builds
  // around the channel's unit carries a '#' that can be found again below.
  const QOR::UnitWithPrefix unit = ZR::Doc::ParameterUnits(id, kChannelUnit, 0);
  // The unit and its prefix are formatted to wide text, then narrowed, so the search and replace
  // below work on a std::string.
  std::string text = Narrow(QOR::FormatUnitPrefix(unit).c_str());
  // Only the first '#' is looked for. Per the comment above, a unit holds at most one channel
  // unit.
  const size_t mark = text.find('#');
  // For instance, a formatted "#/s" becomes "unit/s" and "#.s" becomes "unit.s". A text with no
  // '#', such as "ms", or an empty one, is returned unchanged.
  if (mark != std::string::npos) text.replace(mark, 1, "unit");
  return text;
}

// Gives the "shown" cell: "on" or "off" for the setting that switches the measurement's column in
// the Table View.
std::string ShownText(const ZR::Doc::Settings1& switches, int32_t parameterId) {
  // The column's switch is found by mapping the measurement id to its setting id. FindById may
  // return null, and the next line handles that.
  const ZR::Doc::ZRSetting* setting = switches.FindById(ZR::Doc::ColumnSwitchId(parameterId));
  // The cell is "on" only when the setting exists and its text form, narrowed, is exactly "t". Any
  // other text, or a missing setting, reads "off".
  return setting != nullptr && Narrow(setting->ToText(true).GetText()) == "t" ? "on" : "off";
}

// Builds one markdown section for an analysis type: a level-two heading, a seven-column table with
// one row per measurement in catalogue order, and an optional note on noise after it.
std::string TypeSection(const ZR::Doc::ParamCatalogue& catalogue, const ZR::Doc::Settings1& switches, int type) {
  // The heading carries the type's number and its name, e.g. "## 2 <name>". The header row and the
  // separator row both have seven cells, matching the seven cells each row below appends.
  std::string out = "## " + std::to_string(type) + " " + Narrow(ZR::Doc::AnalysisTypeName(type).GetText()) +
                    "\n\n| column | long name | unit | id | shown | what it measures | blank when |\n"
                    "|---|---|---|---|---|---|---|\n";
  // Rows follow the catalogue's own index order for this type. A type with no measurements gives a
  // heading and a header with no rows.
  for (int index = 0; index < catalogue.Count(type); ++index) {
    // The id keys the unit, the switch and the blank note, while names and description are read by
    // index. Both must refer to the same measurement.
    const int32_t id = catalogue.GetId(type, index);
    // Each measurement needs a note from ReferenceNotes saying when its cell is blank.
    const char* blank = BlankWhen(id);
    // A missing note throws instead of printing an empty cell. The exception leaves TypeSection
    // and ColumnsReference, so no page is produced at all. Adding a measurement to the catalogue
    // therefore needs a matching BlankWhen entry.
    if (blank == nullptr) throw std::logic_error("measurement " + std::to_string(id) + " has no note");
    // Cells go in header order: short name, long name, unit, id, shown, description, blank note.
    // Each is narrowed from the catalogue's wide text and joined with " | " plus the leading and
    // trailing pipes of a markdown row.
    out += "| " + Narrow(catalogue.GetShortName(type, index).GetText()) + " | " +
           Narrow(catalogue.GetLongName(type, index).GetText()) + " | " + UnitText(id) + " | " +
           std::to_string(id) + " | " + ShownText(switches, id) + " | " +
           Narrow(catalogue.GetDescription(type, index).GetText()) + " | " + blank + " |\n";
  }
  // NoiseNoteOf returns null for a type that has no note on noise.
  const char* noise = NoiseNoteOf(type);
  // A blank line always ends the table, so any noise note starts as its own paragraph and the next
  // section's heading is separated. A note is followed by one more newline.
  return noise == nullptr ? out + "\n" : out + "\n" + noise + "\n";
}

// Fixed prose placed between the page head and the first type section. It explains the columns,
// blank cells, event ends and how Height's baseline is found. Its setting ids and figures are
// literal text, not read from the catalogue, so they do not follow catalogue changes.
constexpr char kIntroduction[] =
    "The Table View shows one row per event and one column per measurement that is switched on, headed by the\n"
    "column's short name and its unit: `APA (mV)` on a channel recorded in mV. \"unit\" below is the channel's\n"
    "unit with its prefix; slopes are in that unit per second (mV/s), areas in that unit times seconds (mV.s).\n"
    "\"id\" is the setting that switches the column (`--set 32=t` shows Period), \"shown\" its default. A blank\n"
    "cell is a measurement that could not be made for that event; the summary's Count row counts the cells that\n"
    "hold a value. The types are in the order in which the settings dialog lists them.\n\n"
    "A blank cell is one space in the table text, the copy, the Data Pad and the CSV export, so that every line\n"
    "keeps its columns; pandas reads it as missing with `na_values=[\" \"]` (README, \"Reading the table\").\n"
    "A recording of several records gives one table: the rows run on, while TStart, TEnd and Count start again\n"
    "in each record; TimeDate runs on, the recording's start plus TStart, in the data file's own time (double\n"
    "precision: late in a long record TStart, held in single precision, may differ in its last figure).\n\n"
    "MaxNegSlope is the steepest fall in its region, from 1031 after the peak to the event's end, as a positive\n"
    "number: a signal falling at 1 V/s reads 1000 mV/s. A negative value means that the signal rises all through\n"
    "the region.\n\n"
    "An event's end is where the signal falls back to the peak end level (1041), or, when it does not before\n"
    "the next event, the sample before the next event's first (the record's last sample for the last event):\n"
    "Width, TEnd, PeakArea and ResponseArea then run to there, and take in the next event's baseline stretch.\n\n"
    "Close events. Each event's baseline is the flattest stretch before it, so a previous event's tail still\n"
    "under it is taken for baseline; an event that rises by the detector's threshold on an earlier one's fall, at\n"
    "least the detector's interval (1010) after that one's start, is an event of its own; events that start closer\n"
    "are one event, at the larger extreme.\n"
    "Types 0 and 2 (General - Unstimulated, Synaptic), whose detector gives only each event's extreme, take instead,\n"
    "when the baseline is searched for (1039 = 0), the foot of the event's rise, found by one rule over 0.2 ms\n"
    "averages laid back from the peak (at most 1000 ms before it, and not before the previous event's peak; where the\n"
    "1000 ms end first, no average is a foot whose course before it, over as long as the rise took, lies beyond them,\n"
    "so a noise peak late on a return slower than that reads from the return, not from the current's bottom): the\n"
    "foot is the knee of the rise, the average below the top from which the signal rose to the peak at the steepest\n"
    "pace beyond what the noise allows (the top: the averages about the peak that stand within the noise's reach of\n"
    "its highest, however far the peak sample, the largest of the noise's samples on that top, stands above them; the\n"
    "noise is measured at the time scale of the rise, so noise that wanders is not taken for a rise, and samples held\n"
    "at one value (a blank) tell nothing of it; a walk too short for that, from a peak a few milliseconds before, as\n"
    "in a burst, takes the noise the last longer walk measured), among the averages that end a\n"
    "rise: none nearer the peak lies lower, the signal before it, over as long as the rise took, falls no faster than\n"
    "the rise came down to it (the course ends an average short of the bottom of an earlier current of the other sign\n"
    "whose return rose to the peak, such as a stimulus's artefact: past it lies that current, not the course), and it\n"
    "is not the bottom of a current of the other sign whose return rose to the peak (that current fell into it no\n"
    "slower, to an average, than it rose out of it; where the bottom is the lowest since the event before and no\n"
    "lower than where that event rose from, whose fall may have made it, as in a burst, no slower, the two timed\n"
    "between the averages). An artefact's flat top before a response of the other sign is such a bottom too where\n"
    "that test leaves it (the signal came back only to the course before it, below half way to a larger response's\n"
    "peak, or the top's wander made the step into it look slow): the signal stepped into it from that course and\n"
    "back out within an average or two (its averages those within the noise's reach of the lowest, as the top's are\n"
    "of the highest), and that course stands clear of it by twice what the noise allows a drop from the peak and\n"
    "held before it for as long as the rise took. Before, such responses (type 0) read their Height from the\n"
    "artefact's top (-96.5 mV for -61.8 after an artefact of 34 mV; -14.8 mV for -4.4 after one of 10 mV whose top\n"
    "wandered). Where the only averages that end a rise are such bottoms and the peak stands above the course the\n"
    "current of the other sign fell from, it is a current that rose out of that\n"
    "one's trough (an alternating burst's): its knee is where the signal turned from the return to its own rise, the\n"
    "average between that bottom and the peak farthest below the straight line joining the two, by more than the\n"
    "noise of a difference of two averages (a return's course bulges above that line); before, such a current read\n"
    "its Height from its own top (0.9 pA for 37 pA). There the signal has come back up from that bottom (by more\n"
    "than that noise where the signal held the course the current fell from: an artefact's top held over several\n"
    "averages lies below the line by its slope alone), and rises on to the peak faster than it came back: a noise\n"
    "peak at the end of the long return of two overlapping currents read 108.9 pA from the deeper one's bottom\n"
    "before. Where no average is such a turn and the peak stands above that course beyond the noise, the signal held\n"
    "that course before the current fell (the averages from there on, as many as lie between its bottom and the peak,\n"
    "within the noise of their median: over that span the return of an earlier current of the same sign is no level),\n"
    "and it left that bottom the noise's lag (1 ms) or more before the peak, the current rose out of the return with\n"
    "no turn of its own (a downward response on the tail of an upward artefact, found with type 0): it reads its\n"
    "Height from that course, the level before the artefact; before, such responses read theirs from the artefact's\n"
    "top (-38.2 to -53.9 mV for -8.1 and -22.9 mV) or from their own peak (-0.6 to -0.8 mV for -8.1 mV). Past the\n"
    "knee the rise goes on where the signal before it was\n"
    "still rising to it, faster than over as long again before that (a shoulder: a second current starting on the\n"
    "first one's rise), so a shoulder reads its Height from where its first current rose. A knee that is a pause on a\n"
    "longer rise (a notch, or a shoulder whose first part rose and held) gives way to where that rise began: walking\n"
    "back from it, the first average that ends a rise (passing over an earlier top that stands above it beyond the\n"
    "noise's reach only where the signal fell from that top into the knee in less time than it had risen to it from that\n"
    "average: a notch on one rise, as when a current starts on a first one's top before that has fallen for as long as it\n"
    "rose, which the detector joins into one event; one that fell for longer had a top of its own),\n"
    "before which the signal held lower than after by more than the noise allows levels that far apart (never as high\n"
    "as the pause on average: not an earlier event's fall), for as long as the rise paused (where a current of the other\n"
    "sign has its bottom within that span, the average lies on that current's return, which came up to the pause sooner:\n"
    "the pause is the course; an action potential's walk went into the trough of the after-hyperpolarisation it rose out\n"
    "of, reading it 4 % high on average), and where the signal bends (the line over the averages\n"
    "after it rises faster than the line over those before, beyond the noise: the return of a current of the other\n"
    "sign steepens toward its bottom and makes no such bend); before, a notched rise of 6 ms read 5.2 pA for 20.8 pA,\n"
    "a shoulder of 13 ms 23.0 pA for 64.9 pA. The baseline is the level of the course there, over as long again as\n"
    "the rise took (at least 1 ms): their mean, or the line through them where the course has a slope of its own.\n"
    "Every constant is the noise's or a time taken from the rise, so one\n"
    "signal sampled at 5 to 100 kHz reads the same Heights, and a recording turned over reads every cell turned over.\n"
    "A small event riding on a larger one's fall thus reads its Height from where that fall had got to at its onset,\n"
    "never from the larger event's top nor from the level before it; one riding on the return of a current of the\n"
    "other sign reads it from where the return had got to, never from that current's extreme; a slow rise (rise time\n"
    "constants up to 15 ms) reads its Height from the level before it, never from its own floor; and a peak of the\n"
    "noise, which stands above the signal just before it by no more than the noise allows and rose from no average\n"
    "that ends a rise, is no event: it gets no row, and the event before it runs on over it to the next one. So is\n"
    "the top of a return of a current of the other sign that stands no higher than the course that current left (a\n"
    "rider of the other sign on a larger current's top comes back onto that top, and its noise is no event). A\n"
    "row of two currents that start closer than the detector's interval (one event, at the larger extreme) reads the\n"
    "larger one's Height from where its own rise began: on the other's fall that is where the other had got to (the\n"
    "other is then in no row); where the other rose and held, a pause on one longer rise, from where that rise began:\n"
    "README example 3's -88 pA row at 0.17 s (a -68 pA current 3 ms after a -20 pA one, on its top) read -68 pA from\n"
    "the pause before, and two more of its rows read -9.3 and -11.9 pA from a pause for -21.7 and -24.8 pA. No row\n"
    "reaches into the next event's rise: a foot whose stretch reaches past the point where the signal came back past\n"
    "the previous event's peak is moved back to the lowest point before it. Where that event stands beyond this one\n"
    "(by more than the noise: an artefact larger than the response), a trough the signal settled in within a\n"
    "millisecond after it (after its last point beyond this peak: an artefact's flat top lasts past its row's peak)\n"
    "is its return (a biphasic artefact's second phase after the artefact's own row), not the foot: the foot lies on\n"
    "the course the signal came back to. An earlier event that peaked short of\n"
    "this one stood on this one's rise (a shoulder or a notch the detector split off) when the signal dipped from it\n"
    "briefly and shallowly: its lowest point between the two peaks came sooner after that peak than the peak came\n"
    "after its rise left its foot's level, and it never fell back to half its height or fell there faster than it\n"
    "came back out (a current of the other sign riding on the rise); the foot is then sought over\n"
    "both, so that the later row can read its Height from the foot of the whole rise, and the earlier peak gives no\n"
    "row (it gave one before, a second row on one current, with TEnd at TStart and blank widths). Where the signal\n"
    "came back out of the dip between the two more slowly than it fell into it (from three quarters of the way\n"
    "down to a quarter, against the fall from a quarter to three quarters, each crossing placed between samples, so\n"
    "that the answer is the same at every rate), the dip\n"
    "is a current of the other sign riding on the rise: the earlier row stays, ending where the signal fell half way\n"
    "into it, and the return gives none. In noise a rider on a steep rise may look a notch and lose the earlier row\n"
    "(about one in ten). So it is for a rider of the other sign that starts on the top: where the signal fell from the\n"
    "earlier peak straight into a trough, came back out of it more slowly than it fell in, and rose no higher than\n"
    "that peak by more than the noise allows (the larger current's top, still rising a little), the return gives no\n"
    "row and the earlier row ends where the signal fell half way into the trough.\n"
    "Measured with noise (yardstick, seeds 5147-5166): isolated currents of 8 to 20 standard deviations (shoulders\n"
    "and notched rises among them), rise time constants 0.1 to 15 ms and decays 2 to 200 ms, read Height within four\n"
    "noise standard deviations in about 99 of 100 rows (95 of 100 on seeds 3001-3020 before); riders 0.5 to 20 decay\n"
    "constants after larger currents of either sign read Height within a factor of two of their rise above the course\n"
    "at their onset in about 98 of 100.\n"
    "On noise, Height reads high by up to about three standard deviations of the noise (the farthest sample), and\n"
    "Width50 short: its end is the first sample of the fall at half height, which noise of 4 % of the height\n"
    "brings about 1 ms forward on a 5 ms decay (25 %).\n\n";

}  // namespace

// Returns the whole page as one markdown string: the page head, the introduction, then one section
// per analysis type.
std::string ColumnsReference() {
  // The catalogue is declared before the switches that are built from it, so it is destroyed after
  // them. Its pointer, given to Settings1 below, stays valid while the switches live.
  std::unique_ptr<ZR::Doc::ParamCatalogue> catalogue;
  // BuildParamCatalogue fills the unique_ptr, which owns the catalogue for the rest of this
  // function.
  ZR::Doc::BuildParamCatalogue(catalogue);
  // The switches are constructed from the catalogue alone, and nothing else is applied to them
  // here. The "shown" column therefore reports the values a Settings1 starts with.
  const ZR::Doc::Settings1 switches(catalogue.get());
  // The page head comes first and the introduction follows it directly. The introduction ends in a
  // blank line, so the first "##" heading starts its own block.
  std::string out = PageHead("Measurement columns") + kIntroduction;
  // Types are walked by their position in the settings dialog's list and mapped to type numbers.
  // Sections therefore follow the dialog's order, while each heading shows the type's own number.
  for (int pos = 0; pos < ZR::Doc::kAnalysisTypeCount; ++pos)
    out += TypeSection(*catalogue, switches, ZR::Doc::AnalysisTypeFromListPos(pos));
  // If any measurement lacks a blank note, this point is never reached, because TypeSection has
  // already thrown.
  return out;
}

}  // namespace refdocs
