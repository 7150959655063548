/*
 * Copies the timetable's events into the two event grids, adds what it derives for each, and
 * builds the lines of the event chooser. BuildScoringEventList drives the rest: grids first, then
 * one title per timetable row, then the marks for the first event. Events start at timetable row
 * 2, so the loops and indexes shift by one between the timetable and what is built from it. The
 * officials list is one string parted by "^", read by position to check seats and by name to mark
 * officials.
 */
#include "scoring/event_grids.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/panel_codes.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/text/cp1252_literal.h"

namespace tw {

namespace {

constexpr std::string_view kSet = "1";
constexpr int kMostPanels = 7;

bool IsBlank(std::string_view text) { return Trim(text).empty(); }

// The judges each panel of the event seats, panels 1 to 7: the system's judges per panel unless
// the row says otherwise. A routine's element panels (4 to 7) sit as many as panel 3.
std::array<int, kMostPanels> PanelJudgeCounts(const StringGrid& timeTable, int row, int perPanel,
                                              bool figures) {
    using namespace TimeTableCol;
    // Index 0 is panel 1. With 5 judges per panel and only the third cell set, to "3", a routine
    // gets 5, 5, 3, 3, 3, 3, 3, while a figures event gets 5, 5, 3, 5, 5, 5, 5.
    std::array<int, kMostPanels> counts;
    counts.fill(perPanel);
    auto differs = [&](int col) {
        const std::string& cell = timeTable.Cell(col, row);
        return !IsBlank(cell) && StrToInt(cell) != perPanel;
    };
    for (int panel = 0; panel < 3; ++panel)
        if (differs(Panel1 + panel)) counts[panel] = StrToInt(timeTable.Cell(Panel1 + panel, row));
    if (figures) {
        if (differs(Panel4)) counts[3] = StrToInt(timeTable.Cell(Panel4, row));
    } else if (!IsBlank(timeTable.Cell(Panel3, row))) {
        const int elements = StrToInt(timeTable.Cell(Panel3, row));
        std::fill(counts.begin() + 3, counts.end(), elements);
    }
    return counts;
}

const std::string& GroupName(const MainFormStore& store, std::string_view group) {
    // Static, so that the returned reference stays valid after the call; TableName does the same.
    static const std::string kNone;
    const int number = StrToInt(group);
    return AgeGroupTableType::Contains(number) ? store.AgeGroupTable[number].alternateName : kNone;
}

const std::string& TableName(const auto& table, std::string_view code, int language) {
    static const std::string kNone;
    const int number = StrToInt(code);
    // Both indexes are checked before use: an unlisted code, or a language other than 0 and 1,
    // gives an empty name instead of a read outside the table.
    if (number < 0 || number >= static_cast<int>(table.size()) || language < 0 || language > 1)
        return kNone;
    return table[static_cast<size_t>(number)].names[static_cast<size_t>(language)];
}

}  // namespace

bool EventJudgesComplete(const StringGrid& timeTable, int row) {
    using namespace TimeTableCol;
    const int code = StrToInt(timeTable.Cell(Panels, row));
    const bool figures = StrToInt(timeTable.Cell(Event, row)) == 0;
    const int perPanel = JudgesPerPanel(code);
    // The counts cover seven panels, so a larger number from the code is cut to stay inside the
    // array.
    const int panels = std::min(PanelCount(code), kMostPanels);
    const std::array<int, kMostPanels> counts = PanelJudgeCounts(timeTable, row, perPanel, figures);

    std::string list = timeTable.Cell(Judge, row);
    if (list.starts_with('^')) list.erase(0, 1);
    bool complete = true;
    // Takes the next slot off the list whether it is checked or not: a slot's meaning lies only in
    // its position, and leaving one out would shift every later seat.
    auto take = [&](bool checked) {
        const std::string slot = TakeFirstToken(list, '^');
        if (checked && IsBlank(slot)) complete = false;
    };
    if (!figures) {
        take(false);
        take(true);  // the referee
        for (int slot = 0; slot < 4; ++slot) take(false);
    }
    for (int panel = 0; panel < panels; ++panel) {
        // A panel keeps perPanel slots in the list even if fewer judges sit: with 5 slots and 4
        // seated, four are checked and one is passed over. A routine with 2 such panels uses 6 + 2
        // * 6 = 18 slots.
        const int seated = counts[static_cast<size_t>(panel)];
        for (int judge = 0; judge < seated; ++judge) take(true);
        for (int empty = seated; empty < perPanel; ++empty) take(false);
        if (!figures) take(false);  // the panel's alternate
    }
    return complete;
}

std::string EventPanelLabel(const StringGrid& timeTable, int row) {
    using namespace TimeTableCol;
    const int choice = PanelCodeToChoice(StrToInt(timeTable.Cell(Panels, row)));
    const std::string_view text = kPanelChoiceTexts[static_cast<size_t>(choice)];
    // substr stops at the end of the text, so a choice shorter than the cut comes back whole.
    return std::string(text.substr(0, timeTable.Cell(AwardSystem2022, row) == kSet ? 9 : 5));
}

std::string EventTitle(const MainFormStore& store, int row, int language) {
    using namespace TimeTableCol;
    const StringGrid& timeTable = store.GridTimeTable;
    const std::string& reporting = timeTable.Cell(ReportingName, row);
    if (!IsBlank(reporting)) return reporting;
    const std::string& event = timeTable.Cell(Event, row);
    // The names "Junior", "Solo" and "Final" would give "Junior Solo Final". Event 0, the figures,
    // gets no phase, and its phase cell is not converted.
    std::string title = GroupName(store, timeTable.Cell(Group, row)) + " " +
                        TableName(store.EventTable, event, language);
    if (StrToInt(event) != 0)
        title += " " + TableName(store.PhaseTable, timeTable.Cell(Type, row), language);
    return title;
}

void BuildEventGrids(Competition& competition) {
    MainFormStore& store = competition.main;
    const StringGrid& timeTable = store.GridTimeTable;
    StringGrid& events = store.GridEvents;
    StringGrid& judgeEvents = store.GridJudgeEvents;
    // A timetable of 5 rows holds 3 events and gives 4 rows here, as the loop fills from row 1 on
    // and leaves row 0 alone. The floor of 1 keeps that row when there are no events.
    const int rows = std::max(timeTable.RowCount() - 1, 1);
    events.SetRowCount(rows);
    judgeEvents.SetRowCount(rows);
    using namespace TimeTableCol;
    for (int row = 2; row < timeTable.RowCount(); ++row) {
        const int k = row - 1;
        for (int col = Day; col <= ReportingName; ++col) {
            events.SetCell(col - 1, k, timeTable.Cell(col, row));
            judgeEvents.SetCell(col - 1, k, timeTable.Cell(col, row));
        }
        // Copied before the entry count and the panel label, which convert cells to numbers and
        // can throw, so these columns are already set for a row that fails.
        events.SetCell(EventsCol::MergeGroup, k, timeTable.Cell(MergeGroup, row));
        events.SetCell(EventsCol::Judge, k, timeTable.Cell(Judge, row));
        judgeEvents.SetCell(JudgeEventsCol::MergeGroup, k, timeTable.Cell(MergeGroup, row));
        events.SetCell(EventsCol::Entries, k,
                       std::to_string(CountEventEntries(competition, timeTable.Cell(Group, row),
                                                        timeTable.Cell(Event, row),
                                                        timeTable.Cell(Type, row))));
        judgeEvents.SetCell(JudgeEventsCol::PanelLabel, k, EventPanelLabel(timeTable, row));
        judgeEvents.SetCell(JudgeEventsCol::Complete, k,
                            EventJudgesComplete(timeTable, row) ? "1" : "0");
    }
}

std::vector<std::string> BuildScoringEventList(Competition& competition) {
    MainFormStore& store = competition.main;
    const int language = store.Settings.Language;
    std::vector<std::string> lines = {language == kFrench
                                          ? std::string("**** Sélectionner une épreuve ****"_w)
                                          : std::string("**** Select an Event to Score ****")};
    // A ConvertError here ends the call before a title is made or an official is marked.
    BuildEventGrids(competition);
    for (int row = 2; row < store.GridTimeTable.RowCount(); ++row)
        lines.push_back(EventTitle(store, row, language));
    MarkEventJudges(store, 1);
    return lines;
}

void MarkEventJudges(MainFormStore& store, int index) {
    StringGrid& judges = store.GridJudges;
    const std::string& officials = store.GridTimeTable.Cell(TimeTableCol::Judge, index + 1);
    // The names of the list once, each judge then looked up: text after the last "^" is no name.
    std::unordered_set<std::string> named;
    // A copy, because TakeFirstToken shortens the string it is given and the timetable must keep
    // its list. From "A^B^C" the set gets A and B.
    std::string rest = officials;
    while (rest.find('^') != std::string::npos) named.insert(TakeFirstToken(rest, '^'));
    for (int row = 2; row < judges.RowCount(); ++row)
        judges.SetCell(JudgeCol::OnEvent, row,
                       named.contains(judges.Cell(JudgeCol::Name, row)) ? "1" : "0");
}

}  // namespace tw
