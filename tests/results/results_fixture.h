/*
 * Builds a competition in memory that the results reports can be run on, and compares a printed
 * report with its golden file. FillResults does the whole setup: it starts from the general report
 * fixture, writes the timetable rows, empties the entry grids and then appends routines through
 * AddEntry and SetCoachCard. A routine and its coach card share one row index across two grids, so
 * both grids must grow together. Routines and timetable rows have the same group, event and round
 * texts in common, so a change to one needs the same change to the other. Picks then answers the
 * event question without a dialog.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/grid_layouts.h"
#include "data/text_helpers.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"
#include "reports/event_choice.h"
#include "reports/report_fixture.h"
#include "reports/report_forms.h"
#include "support/golden_text.h"
#include "support/report_text.h"

// Scored events of every system for the results: a classic solo (after an earlier timetable row
// of the same event that the later one overrides), 3-panel free and technical teams, a figures
// event, 2022 solo and team events and a championship that carries the technical routine over.

namespace tw {

inline void ExpectGolden(const ReportLayout& layout, const std::string& file) {
    ExpectGoldenText(ReportText(layout), std::filesystem::path(TIDEWELL_GOLDEN) / "results" / file);
}

// Filled by position in the braces below, so the order of the members matters. Only club, swimmers
// and score have no default; a flag of -1 sets no column.
struct Entry {
    std::string club;
    std::string swimmers;
    std::string score;
    std::string status = "OK";
    int flag = -1;                                        // an entry column set to "1"
    std::vector<std::pair<int, std::string>> cells = {};  // further entry columns
};

// A routine as the scoring page stores it: by default panels of five judges with their marks.
inline int AddEntry(Competition& competition, std::string group, std::string event,
                    std::string round, int order, const Entry& e) {
    // Sized to the full column count, so a column not set below stays an empty string.
    std::vector<std::string> row(EntryCol::Count);
    row[EntryCol::Group] = std::move(group);
    row[EntryCol::Event] = std::move(event);
    row[EntryCol::Round] = std::move(round);
    row[EntryCol::Order] = std::to_string(order);
    row[EntryCol::Club] = e.club;
    // Lists are stored with a separator at both ends: "Smith, Ann;Brown, Eve" becomes ";Smith,
    // Ann;Brown, Eve;". Callers pass the inner separators but not the outer ones.
    row[EntryCol::Swimmers] = ";" + e.swimmers + ";";
    row[EntryCol::Coaches] = ";Coach, Kim;";
    row[EntryCol::Reserves] = ";";
    row[EntryCol::Status] = e.status;
    row[EntryCol::Panel1Marks] = ";7.5;7.6;7.4;7.5;7.7;";
    row[EntryCol::Panel2Marks] = ";7.0;7.1;7.2;7.0;6.9;";
    row[EntryCol::Penalty1] = "-0.5";
    row[EntryCol::Score] = e.score;
    // The flag and the further cells come after the defaults so that they can replace them, as the
    // figures entries do with the panel marks. A default that is not replaced stays, such as the
    // Penalty1 of -0.5.
    if (e.flag >= 0) row[static_cast<size_t>(e.flag)] = "1";
    for (const auto& [col, text] : e.cells) row[static_cast<size_t>(col)] = text;
    StringGrid& entries = competition.main.GridTeamComposition;
    // The count before the insert is the index of the new row. The sheets grid is then set to the
    // same length, which gives the routine an empty coach card at that index, and the index is
    // returned for SetCoachCard.
    const int at = entries.RowCount();
    entries.SetRow(at, row);
    competition.main.GridTeamSheets.SetRowCount(at + 1);
    return at;
}

// A coach card's element: its part, declared difficulty and DD.
struct CardElement {
    std::string part, declared, dd;
};

// The entry is the row that AddEntry returned, which already exists in the sheets grid. Elements
// beyond those given are left as they were.
inline void SetCoachCard(Competition& competition, int entry,
                         const std::vector<CardElement>& elements) {
    StringGrid& sheets = competition.main.GridTeamSheets;
    for (size_t i = 0; i < elements.size(); ++i) {
        // Elements count from 1 on the card but from 0 in the vector, so elements[0] fills the
        // fields of element 1 and is stored with the text "1".
        const int e = static_cast<int>(i) + 1;
        auto put = [&](int field, const std::string& text) {
            sheets.SetCell(TeamSheetCol::ElementField(e, field), entry, text);
        };
        put(TeamSheetCol::Part, elements[i].part);
        put(TeamSheetCol::Element, std::to_string(e));
        put(TeamSheetCol::DeclaredDifficulty, elements[i].declared);
        put(TeamSheetCol::Difficulty, elements[i].dd);
    }
}

// Timetable rows of the results events.
namespace ResultsEvent {
// These are row indexes of the timetable grid, and SetEventRow derives the event code from them.
// Moving Technical from row 5 would also change its code, which the carry-over cell of the free
// event spells out as "E5".
inline constexpr int ClassicSolo = 3;     // group 2, solo, free final, 4 panels of 5
inline constexpr int ThreePanelFree = 4;  // group 5, team, free final
inline constexpr int Technical = 5;       // group 5, team, technical prelims, code E5
inline constexpr int Figures = 6;         // group 2, figures, 2 figures, 4 panels of 5
inline constexpr int Solo2022 = 7;        // group 5, solo, free final, 2 x 3 + 1
inline constexpr int Team2022 = 8;        // group 5, team, finals, 2 x 5 + 3
}  // namespace ResultsEvent

// Mind the column names: the event number goes to the Event column, while the round goes to the
// column called Type.
inline void SetEventRow(StringGrid& t, int row, std::string group, std::string type,
                        std::string round, std::string panels,
                        std::vector<std::pair<int, std::string>> cells = {}) {
    std::vector<std::string> values(TimeTableCol::Count);
    // Each column first gets the text that stands for a missing key, so a row holds the same
    // values as one loaded without those keys, not blanks.
    for (int col = 0; col < TimeTableCol::Count; ++col)
        values[static_cast<size_t>(col)] =
            std::string(kTimeTableKeys[static_cast<size_t>(col)].missing);
    // The code follows from the row, so row 5 becomes "E5", and codes stay unique as long as each
    // row is written once.
    values[TimeTableCol::Code] = "E" + std::to_string(row);
    values[TimeTableCol::Day] = "2024-03-07";
    values[TimeTableCol::Start] = "09:00";
    values[TimeTableCol::Group] = std::move(group);
    values[TimeTableCol::Event] = std::move(type);
    values[TimeTableCol::Type] = std::move(round);
    values[TimeTableCol::Panels] = std::move(panels);
    // Applied last, so a caller can override any column set above, the code and the start time
    // included.
    for (auto& [col, text] : cells) values[static_cast<size_t>(col)] = std::move(text);
    t.SetRow(row, values);
}

// Three judges' marks of a 2022 panel, the alternate blank: each judge's sub-fields.
inline std::string Marks2022(const std::vector<std::string>& judges) {
    // Frames the list as the mark columns expect: {"1^0^0", "0^1^0"} gives ";1^0^0;0^1^0;", and an
    // empty list gives ";".
    std::string text = ";";
    for (const std::string& judge : judges) text += judge + ";";
    return text;
}

// The general fixture has to be filled first, because the steps below overwrite its timetable rows
// and discard its entries.
inline void FillResults(Competition& competition, const std::filesystem::path& data) {
    FillReportFixture(competition, data);
    MainFormStore& store = competition.main;
    store.Settings.ReportShowVisitors = true;
    StringGrid& t = store.GridTimeTable;
    // Row 2 has the same group, event and round as ClassicSolo in row 3 but another panel setup,
    // 11 with PanelSystem3 against a plain 5. A lookup that settles on the wrong row therefore
    // shows up in the classic solo reports.
    SetEventRow(t, 2, "2", "1", "5", "11",
                {{TimeTableCol::PanelSystem3, "1"}, {TimeTableCol::TextOption, "2"}});
    SetEventRow(t, ResultsEvent::ClassicSolo, "2", "1", "5", "5");
    // The carry-over code names the Technical row below, which links the two rounds for the
    // championship.
    SetEventRow(t, ResultsEvent::ThreePanelFree, "5", "3", "5", "11",
                {{TimeTableCol::PanelSystem3, "1"},
                 {TimeTableCol::TextOption, "2"},
                 {TimeTableCol::CarryOverCode, "E5"}});
    SetEventRow(t, ResultsEvent::Technical, "5", "3", "2", "11",
                {{TimeTableCol::PanelSystem3, "1"},
                 {TimeTableCol::TextOption, "3"},
                 {TimeTableCol::Element1, "1.6^Boost"},
                 {TimeTableCol::Element2, "2.5^Hybrid"}});
    SetEventRow(t, ResultsEvent::Figures, "2", "0", "6", "5", {{TimeTableCol::FiguresCount, "1"}});
    SetEventRow(t, ResultsEvent::Solo2022, "5", "1", "5", "17",
                {{TimeTableCol::AwardSystem2022, "1"},
                 {TimeTableCol::Tech1, "2"},
                 {TimeTableCol::Tech2, "1"}});
    SetEventRow(t, ResultsEvent::Team2022, "5", "3", "1", "25",
                {{TimeTableCol::AwardSystem2022, "1"},
                 {TimeTableCol::Tech1, "1"},
                 {TimeTableCol::Tech2, "1"},
                 {TimeTableCol::Tech3, "1"},
                 {TimeTableCol::Panel1, "4"}});

    // Keeps row 0 only, so the first routine lands in row 1. Both grids are cut to one row here,
    // before the first AddEntry, to start them in step.
    store.GridTeamComposition.SetRowCount(1);
    store.GridTeamSheets = StringGrid(TeamSheetCol::Count, 1);
    int order = 0;
    // The scores are deliberately out of order, with a tie at 75.0000, a visitor in the lead at
    // 80.0000, and the statuses SCR and PRE, so sorting, ranking and inclusion each have a case.
    for (const Entry& e : std::vector<Entry>{
             {"Aqua Club", "Smith, Ann", "70.5000"},
             {"Dolphins", std::string("Roy, Zoé"_w), "80.0000", "OK", EntryCol::Visitor},
             {"Seals", "Li, Mei", "75.0000"},
             {"Aqua Club", "Brown, Eve", "75.0000"},
             {"Seals", "Chen, Ho", "0.0000", "SCR"},
             {"Aqua Club", "Pre, Sam", "60.0000", "PRE"}})
        AddEntry(competition, "2", "1", "5", ++order, e);
    // The same two teams swim both rounds. Aqua Club has 81.25 + 40 = 121.25 and Seals 79 + 41 =
    // 120, so Seals lead the technical round while Aqua Club leads the free and the championship.
    for (const char* round : {"5", "2"}) {
        // The comparison goes through std::string because round is a char pointer, and comparing
        // pointers would not compare the text.
        const bool free = round == std::string("5");
        AddEntry(
            competition, "5", "3", round, 1,
            {"Aqua Club",
             "Smith, Ann;Brown, Eve;Li, Mei",
             free ? "81.2500" : "40.0000",
             "OK",
             -1,
             {{EntryCol::CarriedPoints, "40.0000"}, {EntryCol::ChampionshipTotal, "121.2500"}}});
        AddEntry(
            competition, "5", "3", round, 2,
            {"Seals",
             "Li, Mei;Chen, Ho",
             free ? "79.0000" : "41.0000",
             "OK",
             EntryCol::Late,
             {{EntryCol::CarriedPoints, "41.0000"}, {EntryCol::ChampionshipTotal, "120.0000"}}});
    }

    // Figures: the first swimmer judged at the first station, the second at the second.
    AddEntry(competition, "2", "0", "6", 1,
             {"Aqua Club",
              "Smith, Ann",
              "71.2000",
              "OK",
              -1,
              {{EntryCol::Panel1Marks, ";6.5;6.6;6.4;6.5;6.7;"},
               {EntryCol::Panel2Marks, ";6.0;6.1;6.2;6.0;5.9;"},
               {EntryCol::Panel1Points, "37.5000"},
               {EntryCol::Panel2Points, "33.7000"}}});
    // The ";;" cells replace the default marks, leaving panels 1 and 2 without marks for this
    // swimmer. The points add up to the score: 36.9 + 33.2 = 70.1, as 37.5 + 33.7 = 71.2 do for
    // the first swimmer.
    AddEntry(competition, "2", "0", "6", 2,
             {"Seals",
              "Li, Mei",
              "70.1000",
              "OK",
              -1,
              {{EntryCol::Panel1Marks, ";;"},
               {EntryCol::Panel2Marks, ";;"},
               {EntryCol::Panel3Marks, ";6.4;6.3;6.4;6.5;6.6;"},
               {EntryCol::Panel4Marks, ";6.1;6.0;6.2;6.0;5.9;"},
               {EntryCol::Penalty3, "-1.0"},
               {EntryCol::Panel3Points, "36.9000"},
               {EntryCol::Panel4Points, "33.2000"}}});

    // 2022: three elements a routine (two required, one hybrid) in the solo, three in the team.
    const std::vector<std::pair<std::string, std::string>> solos{{"Smith, Ann", "Aqua Club"},
                                                                 {"Li, Mei", "Seals"}};
    // The order starts again at 1 for each event, and it also selects the score and the panel 4
    // cells of the first routine.
    order = 0;
    for (const auto& [swimmer, club] : solos) {
        ++order;
        // For the first swimmer the cells agree with the score: 95.1234 + 117.3222 - 0.1 =
        // 212.3456. The second has the same panel points with a lower score, so her score is not
        // their sum.
        const int at = AddEntry(
            competition, "5", "1", "5", order,
            {club,
             swimmer,
             order == 1 ? "212.3456" : "198.7654",
             "OK",
             -1,
             {{EntryCol::Panel1Marks, Marks2022({"7.0^6.5^7.5", "7.5^6.0^7.0", "7.0^6.5^8.0"})},
              {EntryCol::Panel2Marks, Marks2022({"7.0^7.5^7.0", "7.5^7.0^7.0", "8.0^7.5^7.5"})},
              {EntryCol::Panel3Marks, Marks2022({"1^0^0"})},
              {EntryCol::Panel4Marks, order == 1 ? ";2.100^^1.800^" : ";^^^"},
              {EntryCol::Penalty1, "-0.50"},
              {EntryCol::Panel1Points, "95.1234"},
              {EntryCol::Panel2Points, "117.3222"},
              {EntryCol::Panel3Points, "0.1000"}}});
        // Two TRE elements and one hybrid match the Tech1 of 2 and Tech2 of 1 in the Solo2022 row.
        SetCoachCard(competition, at,
                     {{"TRE", "TRE1", "2.0"}, {"TRE", "TRE2", "1.8"}, {"FHYBRID", "", "3.2"}});
    }
    order = 0;
    for (const char* club : {"Aqua Club", "Seals"}) {
        ++order;
        // Panel 1 has four judges here, in line with the Panel1 of 4 in the Team2022 row, while
        // panel 2 has five. For the first team 110 + 140.5 - 0.5 = 250.
        const int at = AddEntry(
            competition, "5", "3", "1", order,
            {club,
             "Smith, Ann;Brown, Eve;Li, Mei",
             order == 1 ? "250.0000" : "240.0000",
             "OK",
             -1,
             {{EntryCol::Panel1Marks,
               Marks2022({"7.0^6.5^7.5", "7.5^6.0^7.0", "7.0^6.5^8.0", "7.0^7.0^7.0"})},
              {EntryCol::Panel2Marks, Marks2022({"7.0^7.5^7.0", "7.5^7.0^7.0", "8.0^7.5^7.5",
                                                 "7.0^7.0^7.0", "7.5^7.5^7.5"})},
              {EntryCol::Panel3Marks, Marks2022({"1^0^0", "0^1^0", "0^0^0"})},
              {EntryCol::Panel4Marks, ";^^^"},
              {EntryCol::Panel1Points, "110.0000"},
              {EntryCol::Panel2Points, "140.5000"},
              {EntryCol::Panel3Points, "0.5000"}}});
        // One element of each kind, matching the Tech1, Tech2 and Tech3 of 1 in the timetable row.
        SetCoachCard(competition, at,
                     {{"TRE", "TRE1", "2.5"}, {"FHYBRID", "", "4.0"}, {"ACRO", "", "3.5"}});
    }

    // Unticked clubs are left out of the results, so each listed club is ticked. The three clubs
    // are added only when the general fixture left the list empty.
    for (CheckItem& club : store.ClubList.items) club.ticked = true;
    if (store.ClubList.items.empty())
        for (const char* club : {"Aqua Club", "Dolphins", "Seals"})
            store.ClubList.items.push_back({club, true});
}

// The setup is ignored and the same choice is returned on each call. The values are captured by
// copy, so the picker stays valid after this function returns.
inline EventPicker Picks(std::string group, int event, int round) {
    return [=](const EventPickerSetup&) -> std::optional<EventChoice> {
        EventChoice choice;
        choice.group = group;
        choice.event = event;
        choice.round = round;
        return choice;
    };
}

// The items of the events' report list that print results.
inline constexpr int kRecorderSheet = 3;
inline constexpr int kDetailed = 7;
inline constexpr int kDetailedCoaches = 8;
inline constexpr int kChampionship = 9;
inline constexpr int kSummary = 10;
inline constexpr int kVerification = 11;

}  // namespace tw
