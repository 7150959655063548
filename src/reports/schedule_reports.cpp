/*
 * Turns the timetable grid and the age group table into fixed-width text lines in a report layout:
 * portrait for the timetable and the age groups, landscape for the detailed timetable. Each
 * builder sets the title and both heading captions, then appends its lines; nothing here clears
 * lines already in the layout. Columns line up only because headings and lines are padded to the
 * same widths, so a width has to change in both places. Labels follow the report's output
 * language, while event and round names follow the interface language.
 */
#include "reports/schedule_reports.h"

#include <algorithm>
#include <string>

#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/panel_codes.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/text/blanks.h"

namespace tw {

namespace {


// A title label, or in the bilingual report language the English and French labels joined.
std::string ReportTitle(int language, std::string_view label) {
    // The label itself serves as the English half, so "Timetable" gives "Timetable-" followed by
    // its French translation.
    if (language == ReportLanguage::EnglishAndFrench)
        return std::string(label) + "-" + TranslateLabel(ReportLanguage::French, label);
    return TranslateLabel(language, label);
}

// EventPart uses the result as an index into the names of events and rounds, so every language but
// French falls back to English.
int InterfaceLanguage(const MainFormStore& store) {
    return store.Settings.Language == kFrench ? kFrench : kEnglish;
}

// A duration cell: blank counts 0, anything else must be a whole number.
int Seconds(const StringGrid& timetable, int col, int row) {
    // Trimmed first, so that a cell of spaces counts as blank instead of reaching the conversion.
    const std::string_view cell = TrimView(timetable.Cell(col, row));
    return cell.empty() ? 0 : StrToInt(cell);
}

// The time one routine occupies, break included. With 10 s walk-on, 5 s deck, a routine of 2 min
// 30 s and a break of 1 min it is 10 + 5 + 30 + 120 + 0 + 60 = 225.
int SecondsPerRoutine(const StringGrid& t, int row) {
    return Seconds(t, TimeTableCol::SecondsWalkOn, row) +
           Seconds(t, TimeTableCol::SecondsDeck, row) +
           Seconds(t, TimeTableCol::SecondsRoutine, row) +
           60 * Seconds(t, TimeTableCol::MinutesRoutine, row) +
           Seconds(t, TimeTableCol::SecondsBreak, row) +
           60 * Seconds(t, TimeTableCol::MinutesBreak, row);
}

// The group, event and round of a timetable line. A reporting name stands in for all three;
// one of blanks only is no name, so the line never loses both.
std::string EventPart(const MainFormStore& store, int row, int groupWidth) {
    const StringGrid& t = store.GridTimeTable;
    const std::string reportingName = Trim(t.Cell(TimeTableCol::ReportingName, row));
    // The three codes are converted even when a reporting name will replace them, so a cell that
    // is not a number throws on a named line too.
    const int group = StrToInt(t.Cell(TimeTableCol::Group, row));
    const int event = StrToInt(t.Cell(TimeTableCol::Event, row));
    const int round = StrToInt(t.Cell(TimeTableCol::Type, row));
    // The name starts where the event column does, and 36 + 1 equals the 19 + 18 of event and
    // round, so the columns after it stay aligned.
    if (!reportingName.empty()) return Blanks(groupWidth) + PadRight(reportingName, 36) + " ";
    const std::string groupName =
        AgeGroupTableType::Contains(group) ? store.AgeGroupTable[group].alternateName : "";
    const int language = InterfaceLanguage(store);
    // The range is tested before the cast, because a negative code would become a huge index. A
    // code outside the table prints as a blank column, and so does such a round below.
    const std::string eventName =
        event >= 0 && event < kEventTypeCount
            ? store.EventTable[static_cast<size_t>(event)].names[static_cast<size_t>(language)]
            : std::string();
    const std::string roundName =
        round >= 0 && round < kPhaseCount
            ? store.PhaseTable[static_cast<size_t>(round)].names[static_cast<size_t>(language)]
            : std::string();
    // A round named like its event is printed once; the 18 blanks keep the width of its column.
    return PadRight(groupName, groupWidth) + PadRight(eventName, 19) +
           (roundName == eventName ? Blanks(18) : PadRight(roundName, 18));
}

// "4x3" from "4 x 3 (figures)".
std::string PanelText(std::string_view panelsCell) {
    // A choice outside the table is clamped to its first or last text, so the index is valid for
    // any code.
    const int choice = PanelCodeToChoice(StrToInt(panelsCell));
    std::string_view text = kPanelChoiceTexts[static_cast<size_t>(
        std::clamp(choice, 0, static_cast<int>(kPanelChoiceTexts.size()) - 1))];
    // Without a parenthesis find gives npos, and substr then keeps the whole text.
    text = text.substr(0, text.find('('));
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

// The figures flag is tested first, so a carry-over from figures is shown even at 0 percent.
// Otherwise "0" leaves the column blank, and a code "12" with percent "25" gives "12-25%".
std::string CarryOverText(const StringGrid& t, int row) {
    const std::string& percent = t.Cell(TimeTableCol::CarryOverPercent, row);
    if (t.Cell(TimeTableCol::CarryOverFigures, row) == "1") return "Fig-" + percent + "%";
    if (percent != "0") return t.Cell(TimeTableCol::CarryOverCode, row) + "-" + percent + "%";
    return {};
}

// Days are parted by one empty line; the first event has none before it.
void AddScheduleLine(std::vector<std::string>& lines, std::string& previousDay,
                     const std::string& day, std::string line) {
    // Callers start previousDay at the day of row 2, which is why the first line finds no change.
    // Only neighbouring rows are compared, so a day that comes back further down gets a new gap.
    if (day != previousDay) lines.emplace_back();
    previousDay = day;
    lines.push_back(std::move(line));
}

}  // namespace

// Multiplied in 64 bits before the division, so a large event cannot overflow and the seconds are
// cut off once, at the end. 225 seconds for 18 entries are 4050 seconds, or 67 whole minutes: "1h
// 07 mins".
std::string EventDurationText(int secondsEach, int entries) {
    const long long minutes = static_cast<long long>(secondsEach) * entries / 60;
    const long long rest = minutes % 60;
    return std::to_string(minutes / 60) + "h " + (rest < 10 ? "0" : "") + std::to_string(rest) +
           " mins";
}

void BuildTimetableReport(ReportForms& forms, const Competition& competition, bool withDurations,
                          const ReportProgress& progress) {
    const MainFormStore& store = competition.main;
    const int language = store.Settings.OutputFormat;
    ReportLayout& layout = forms.portrait;
    layout.title.caption = ReportTitle(language, "Timetable");
    // Takes the language as an argument so that both heading lines are built with the same widths.
    auto heading = [&](int lang) {
        std::string text = PadRight(TranslateLabel(lang, "Date"), 12) +
                           PadRight(TranslateLabel(lang, "Time"), 7) +
                           PadRight(TranslateLabel(lang, "Group"), 28) +
                           PadRight(TranslateLabel(lang, "Event"), 19) +
                           PadRight(TranslateLabel(lang, "Type"), 18);
        if (withDurations)
            text += TranslateLabel(lang, "Duration") + "  " + TranslateLabel(lang, "Swimmers");
        return text;
    };
    layout.headingEnglish.caption = heading(language);
    // Filled with French whatever the report language is.
    layout.headingFrench.caption = heading(ReportLanguage::French);

    const StringGrid& t = store.GridTimeTable;
    const int last = t.RowCount() - 1;
    std::string previousDay = t.Cell(TimeTableCol::Day, 2);
    for (int row = 2; row <= last; ++row) {
        // The callback may be empty. Steps count from 1: with the last row at 11, row 2 reports 1
        // of 10 and row 11 reports 10 of 10.
        if (progress) progress(row - 1, std::max(1, last - 1));
        std::string line = PadRight(t.Cell(TimeTableCol::Day, row), 12) +
                           PadRight(t.Cell(TimeTableCol::Start, row), 7) +
                           EventPart(store, row, 28);
        if (withDurations) {
            // Entries are counted for this row's own group, event and round, then multiplied by
            // its time per routine.
            const int entries = CountEventEntries(competition, t.Cell(TimeTableCol::Group, row),
                                                  t.Cell(TimeTableCol::Event, row),
                                                  t.Cell(TimeTableCol::Type, row));
            // "1h 07 mins" is exactly 10 characters, so the counts line up for events shorter than
            // ten hours.
            line += PadRight(EventDurationText(SecondsPerRoutine(t, row), entries), 10) + "   " +
                    std::to_string(entries);
        }
        AddScheduleLine(layout.lines, previousDay, t.Cell(TimeTableCol::Day, row), std::move(line));
    }
}

void BuildDetailedTimetableReport(ReportForms& forms, const Competition& competition) {
    const MainFormStore& store = competition.main;
    const int language = store.Settings.OutputFormat;
    ReportLayout& layout = forms.landscape;
    layout.title.caption = ReportTitle(language, "Timetable");
    auto heading = [](int lang) {
        std::string text;
        // The first eight widths add up to 98, the same as the fixed part of a line below, where
        // EventPart covers Group, Event and Type with 26 + 37. The last six belong to the factors.
        for (const auto& [label, width] : {std::pair<std::string_view, int>{"Code", 6},
                                           {"Date", 6},
                                           {"Time", 6},
                                           {"Group", 26},
                                           {"Event", 19},
                                           {"Type", 18},
                                           {"Panel", 6},
                                           {"Carry Over", 11},
                                           {"Req. El", 9},
                                           {"Hybrids", 9},
                                           {"Acros", 9},
                                           {"C&M", 5},
                                           {"Perf", 5},
                                           {"Tran", 5}})
            text += PadRight(TranslateLabel(lang, label), width);
        return text;
    };
    layout.headingEnglish.caption = heading(language);
    layout.headingFrench.caption = heading(ReportLanguage::French);

    const StringGrid& t = store.GridTimeTable;
    std::string previousDay = t.Cell(TimeTableCol::Day, 2);
    for (int row = 2; row < t.RowCount(); ++row) {
        const std::string& day = t.Cell(TimeTableCol::Day, row);
        // Drops the first five characters of the day, so "2024-05-18" prints as "05-18". The size
        // test gives a short or blank day an empty column, where substr could throw.
        std::string line = PadRight(t.Cell(TimeTableCol::Code, row), 6) +
                           PadRight(day.size() > 5 ? day.substr(5, 5) : std::string(), 6) +
                           PadRight(t.Cell(TimeTableCol::Start, row), 6) +
                           EventPart(store, row, 26) +
                           PadRight(PanelText(t.Cell(TimeTableCol::Panels, row)), 6) +
                           PadRight(CarryOverText(t, row), 11);
        // Rows without this flag end after the carry-over column.
        if (t.Cell(TimeTableCol::AwardSystem2022, row) == "1") {
            // The first three factors are shown with their count in brackets, as "1.5 (5)", under
            // headings 9 wide; the other three stand alone under headings 5 wide.
            for (const auto& [factor, count] :
                 {std::pair{TimeTableCol::Factor1, TimeTableCol::Tech1},
                  {TimeTableCol::Factor2, TimeTableCol::Tech2},
                  {TimeTableCol::Factor3, TimeTableCol::Tech3}})
                line += PadRight(t.Cell(factor, row) + " (" + t.Cell(count, row) + ")", 9);
            for (int factor : {TimeTableCol::Factor4, TimeTableCol::Factor5, TimeTableCol::Factor6})
                line += PadRight(t.Cell(factor, row), 5);
        }
        AddScheduleLine(layout.lines, previousDay, day, std::move(line));
    }
}

void BuildAgeGroupsReport(ReportForms& forms, const Competition& competition) {
    const MainFormStore& store = competition.main;
    const int language = store.Settings.OutputFormat;
    ReportLayout& layout = forms.portrait;
    layout.title.caption = ReportTitle(language, "Age Groups");
    layout.headingEnglish.caption = Blanks(10) + PadRight(TranslateLabel(language, "Group"), 25);
    layout.headingFrench.caption =
        Blanks(10) + PadRight(TranslateLabel(ReportLanguage::French, "Group"), 25);
    int n = 0;
    for (const AgeGroups& group : store.AgeGroupTable) {
        // Skipped before the counter moves, so the printed numbers run without gaps and need not
        // match a group's place in the table. The test reads the name, while the line prints the
        // alternate name.
        if (SameUpperCase1252(group.name, "unused")) continue;
        layout.lines.push_back(Blanks(10) + PadRight(std::to_string(++n) + ".", 4) +
                               group.alternateName);
    }
}

}  // namespace tw
