/*
 * Rebuilds both event grids and the list of event titles in a single pass over the timetable. Each
 * turn of the loop fills one row of each grid and one line of the list, so the three stay in step
 * by index. Seat checks and entry counts are worked out afresh from the officials list, the
 * entries and the swimmers. A cell that must be a number and is not ends the pass with an
 * exception, the rows before it already rewritten and no list returned.
 */
#include "scoring/event_list.h"

#include <algorithm>
#include <array>
#include <optional>

#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/panel_codes.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/text/cp1252_literal.h"

namespace tw {

namespace {

namespace JudgeEventsCol {
// These follow the six timetable columns that the list builder copies into 0 to 5; a wider copy
// would run into them.
enum : int { PanelLabel = 6, SeatsFilled = 7, MergeGroup = 8 };
}

// The judges seated on each panel: the system's count unless the timetable says otherwise; a
// routine's panels 4 to 7 (its elements) seat as many as its third panel.
std::array<int, 7> SeatCounts(const StringGrid& tt, int row, int judgesPerPanel, bool figures) {
    std::array<int, 7> counts;
    counts.fill(judgesPerPanel);
    // No value means a blank cell, which keeps the default; other text that is not a number
    // throws.
    auto numberIn = [&](int col) -> std::optional<int> {
        const std::string cell = Trim(tt.Cell(col, row));
        if (cell.empty()) return std::nullopt;
        return StrToInt(cell);
    };
    // With 5 judges, "4" for panel 1, a blank panel 2 and "3" for panel 3, a routine seats 4, 5,
    // 3, 3, 3, 3, 3. For figures, panel 4 has its own cell and panels 5 to 7 stay at 5.
    for (int panel = 1; panel <= 3; ++panel)
        if (auto count = numberIn(TimeTableCol::Panel1 + panel - 1);
            count && *count != judgesPerPanel)
            counts[static_cast<size_t>(panel - 1)] = *count;
    if (figures) {
        if (auto count = numberIn(TimeTableCol::Panel4); count && *count != judgesPerPanel)
            counts[3] = *count;
    } else if (auto count = numberIn(TimeTableCol::Panel3)) {
        for (int panel = 4; panel <= 7; ++panel) counts[static_cast<size_t>(panel - 1)] = *count;
    }
    return counts;
}

// Whether every seat the event uses has a name: a routine's referee, and each panel's judges.
bool SeatsFilled(const StringGrid& tt, int row, bool figures) {
    const int code = StrToInt(tt.Cell(TimeTableCol::Panels, row));
    const int judges = JudgesPerPanel(code);
    const int panels = PanelCount(code);
    const std::array<int, 7> counts = SeatCounts(tt, row, judges, figures);
    std::string list = tt.Cell(TimeTableCol::Judge, row);
    if (list.starts_with('^')) list.erase(0, 1);
    // Each call uses up one slot, so the calls below must follow the order of the list, and those
    // whose result is dropped are still needed. Trimming makes a slot of spaces count as empty.
    auto seat = [&list] { return Trim(TakeFirstToken(list, '^')); };
    bool filled = true;
    if (!figures) {
        seat();                              // chief recorder
        if (seat().empty()) filled = false;  // referee
        for (int i = 0; i < 4; ++i) seat();
    }
    for (int panel = 1; panel <= panels; ++panel) {
        // The array has seven entries, so a panel beyond the seventh uses the seventh's count.
        const int seated = counts[static_cast<size_t>(std::min(panel, 7) - 1)];
        for (int judge = 0; judge < seated; ++judge)
            if (seat().empty()) filled = false;
        // Unused seats still have slots: with 5 judges and 3 seated, three are checked and two
        // passed over before the alternate.
        for (int judge = seated; judge < judges; ++judge) seat();
        if (!figures) seat();  // the panel's alternate
    }
    return filled;
}

std::string EventTitle(const MainFormStore& store, int row) {
    const StringGrid& tt = store.GridTimeTable;
    // The language indexes the name tables, so a setting other than French falls back to English.
    const int language = store.Settings.Language == kFrench ? kFrench : kEnglish;
    const std::string& reportingName = tt.Cell(TimeTableCol::ReportingName, row);
    if (!TrimView(reportingName).empty()) return reportingName;
    const int group = StrToInt(tt.Cell(TimeTableCol::Group, row));
    const std::string& type = tt.Cell(TimeTableCol::Event, row);
    std::string title =
        AgeGroupTableType::Contains(group) ? store.AgeGroupTable[group].alternateName : "";
    title += " " + EventTypeName(store, language, type);
    // The round is converted only here, so a figures event may leave that cell blank. A round
    // outside the table adds neither a space nor a name.
    if (type != "0") {
        const int round = StrToInt(tt.Cell(TimeTableCol::Type, row));
        if (round >= 0 && round < kPhaseCount)
            title +=
                " " +
                store.PhaseTable[static_cast<size_t>(round)].names[static_cast<size_t>(language)];
    }
    return title;
}

}  // namespace

std::vector<std::string> BuildScoringEventList(Competition& competition) {
    MainFormStore& store = competition.main;
    const StringGrid& tt = store.GridTimeTable;
    std::vector<std::string> lines;
    lines.emplace_back(store.Settings.Language == kFrench ? "**** Sélectionner une épreuve ****"_w
                                                          : "**** Select an Event to Score ****");
    // The floor of 0 covers a timetable without events. Five timetable rows give 3 events and 4
    // grid rows, the extra one being row 0, which the loop does not write.
    const int events = std::max(0, tt.RowCount() - 2);
    store.GridEvents.SetRowCount(events + 1);
    store.GridJudgeEvents.SetRowCount(events + 1);
    for (int row = 2; row < tt.RowCount(); ++row) {
        const int k = row - 1;
        for (int col = 0; col < 6; ++col) {
            store.GridEvents.SetCell(col, k, tt.Cell(col + 1, row));
            store.GridJudgeEvents.SetCell(col, k, tt.Cell(col + 1, row));
        }
        const std::string& group = tt.Cell(TimeTableCol::Group, row);
        const std::string& type = tt.Cell(TimeTableCol::Event, row);
        store.GridEvents.SetCell(EventsCol::Entries, k,
                                 std::to_string(CountEventEntries(
                                     competition, group, type, tt.Cell(TimeTableCol::Type, row))));
        const bool system2022 = tt.Cell(TimeTableCol::AwardSystem2022, row) == "1";
        const int code = StrToInt(tt.Cell(TimeTableCol::Panels, row));
        const std::string_view choice =
            kPanelChoiceTexts[static_cast<size_t>(PanelCodeToChoice(code))];
        store.GridJudgeEvents.SetCell(JudgeEventsCol::PanelLabel, k,
                                      std::string(choice.substr(0, system2022 ? 9 : 5)));
        store.GridJudgeEvents.SetCell(JudgeEventsCol::SeatsFilled, k,
                                      SeatsFilled(tt, row, type == "0") ? "1" : "0");
        store.GridJudgeEvents.SetCell(JudgeEventsCol::MergeGroup, k,
                                      tt.Cell(TimeTableCol::MergeGroup, row));
        store.GridEvents.SetCell(EventsCol::MergeGroup, k, tt.Cell(TimeTableCol::MergeGroup, row));
        store.GridEvents.SetCell(EventsCol::Judge, k, tt.Cell(TimeTableCol::Judge, row));
        lines.push_back(EventTitle(store, row));
    }
    MarkEventJudges(store, 1);
    return lines;
}

void MarkEventJudges(MainFormStore& store, int line) {
    StringGrid& judges = store.GridJudges;
    for (int row = 2; row < judges.RowCount(); ++row) {
        // Copied anew for each judge, because the search uses the list up. Only text followed by
        // "^" is compared: in "A^B^C", A and B can match but C cannot.
        std::string list = store.GridTimeTable.Cell(TimeTableCol::Judge, line + 1);
        std::string marker = "0";
        while (list.find('^') != std::string::npos) {
            if (TakeFirstToken(list, '^') == judges.Cell(JudgeCol::Name, row)) {
                marker = "1";
                break;
            }
        }
        judges.SetCell(0, row, marker);
    }
}

int CountEventEntries(const Competition& competition, std::string_view group,
                      std::string_view eventType, std::string_view roundType) {
    const StringGrid& entries = competition.main.GridTeamComposition;
    auto swims = [&](int row) {
        const std::string& status = entries.Cell(EntryCol::Status, row);
        return status != "SCR" && status != "PRE";
    };
    // The value is not used: the call makes a group that is no number throw for routines too,
    // whose count below compares the group only as text.
    StrToInt(group);
    if (eventType != "0") {
        int count = 0;
        for (int row = 1; row < entries.RowCount(); ++row)
            if (entries.Cell(EntryCol::Group, row) == group &&
                entries.Cell(EntryCol::Event, row) == eventType &&
                entries.Cell(EntryCol::Round, row) == roundType && swims(row))
                ++count;
        return count;
    }
    const int number = StrToInt(group);
    // Figures are counted by swimmer, not by entry, and the round plays no part. The group's name
    // is needed to find them, so a group outside the table counts as 0.
    if (!AgeGroupTableType::Contains(number)) return 0;
    const std::string level = UpperCase1252(competition.main.AgeGroupTable[number].alternateName);
    const StringGrid& swimmers = competition.members.GridAllSwimmers;
    int count = 0;
    for (int row = 1; row < swimmers.RowCount(); ++row) {
        const std::string name = Trim(swimmers.Cell(SwimmerCol::Name, row));
        // A swimmer's row counts only with a name longer than two characters, the group's name as
        // its level in either letter case, and both flags at "1".
        if (name.size() <= 2 || UpperCase1252(swimmers.Cell(SwimmerCol::Level, row)) != level ||
            swimmers.Cell(SwimmerCol::FirstEntryFlag, row) != "1" ||
            swimmers.Cell(SwimmerCol::Participating, row) != "1")
            continue;
        // The separators on both sides make the search match whole names: ";ABC;" is not found in
        // ";XABC;".
        const std::string framed = ";" + swimmers.Cell(SwimmerCol::Name, row) + ";";
        // Set when a figures entry of this group that is "SCR" or "PRE" lists the swimmer, which
        // also ends the scan. Of 10 swimmers, one on a scratched entry and one on a pre-swimming
        // entry, 8 count.
        bool stands = false;
        for (int entry = 1; entry < entries.RowCount() && !stands; ++entry)
            stands = entries.Cell(EntryCol::Event, entry) == "0" &&
                     entries.Cell(EntryCol::Group, entry) == group && !swims(entry) &&
                     entries.Cell(EntryCol::Swimmers, entry).find(framed) != std::string::npos;
        if (!stands) ++count;
    }
    return count;
}

}  // namespace tw
