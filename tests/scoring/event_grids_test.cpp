#include "scoring/event_grids.h"

#include <gtest/gtest.h>

#include "data/dictionary.h"
#include "data/name_tables.h"
#include "platform/text/cp1252_literal.h"

namespace tw {
namespace {

// A timetable row: panel code, event type, officials list and judges on panels 1 to 4.
struct EventRow {
    std::string panels;
    std::string event;
    std::string judges;
    // An empty text leaves the panel its full number of seats; "4" makes a panel of five count
    // just its first four.
    std::array<std::string, 4> panelJudges{};
    std::string use2022 = "0";
};

void SetEvent(StringGrid& table, int row, const EventRow& event) {
    using namespace TimeTableCol;
    // Grows the table when needed but does not shrink it, so rows written earlier stay.
    table.SetRowCount(std::max(table.RowCount(), row + 1));
    table.SetCell(Day, row, "2031-04-17");
    table.SetCell(Group, row, "3");
    table.SetCell(Event, row, event.event);
    // Figures, event "0", get type "6". The team composition rows further down repeat group, event
    // and type in their first three columns, so a change here has to be made there too.
    table.SetCell(Type, row, event.event == "0" ? "6" : "1");
    table.SetCell(Panels, row, event.panels);
    table.SetCell(Judge, row, event.judges);
    table.SetCell(AwardSystem2022, row, event.use2022);
    table.SetCell(MergeGroup, row, "0");
    for (int panel = 0; panel < 4; ++panel)
        table.SetCell(Panel1 + panel, row, event.panelJudges[static_cast<size_t>(panel)]);
}

// Code 11 is "3 x 5 (3-Panel)": three panels of five; code 7 "4 x 3 (figures)".
TEST(EventGrids, TheJudgeSeatsThatCountMustAllBeFilled) {
    const std::string five = "A^B^C^D^E^";
    // Six officials and three panels of five judges plus an alternate make 6 + 3 x 6 = 24 seats.
    // The referee is the second official, and a seat holding just a space counts as empty.
    const std::string officials = "R^Ref^X^X^X^X^";
    struct Case {
        const char* what;
        EventRow event;
        bool complete;
    };
    // The first list opens with a "^" and is still complete. With "4" for panel 2, "A^B^C^D^^"
    // passes because the fifth seat is not counted, while "A^^C^D^E^" fails because five seats
    // count and the second is empty. Figures need 4 x 3 = 12 filled seats, and "A^B^C^" has three.
    const Case cases[] = {
        {"every seat of a routine",
         {"11", "2", "^" + officials + five + "alt^" + five + "alt^" + five + "alt^"},
         true},
        {"a routine without its referee",
         {"11", "2", "R^ ^X^X^X^X^" + five + "alt^" + five + "alt^" + five + "alt^"},
         false},
        {"a routine whose panel 2 seats four of five: the fifth seat is skipped",
         {"11", "2", officials + five + "alt^A^B^C^D^^alt^" + five + "alt^", {"", "4", "", ""}},
         true},
        {"a missing judge",
         {"11", "2", officials + five + "alt^A^^C^D^E^alt^" + five + "alt^"},
         false},
        {"figures never check their officials or alternates",
         {"7", "0", "A^B^C^A^B^C^A^B^C^A^B^C^^^^^^^^^^"},
         true},
        {"a list too short", {"7", "0", "A^B^C^"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StringGrid table(TimeTableCol::Count, 2);
        SetEvent(table, 2, c.event);
        EXPECT_EQ(EventJudgesComplete(table, 2), c.complete);
    }
}

TEST(EventGrids, TheListsFollowTheTimetableRowForRow) {
    Competition competition;
    MainFormStore& store = competition.main;
    FillNameTables(store, true, 5);
    // Set after FillNameTables so that filling the tables cannot replace it. SetEvent puts its
    // events in group 3, so this name heads the figures line.
    store.AgeGroupTable[3].alternateName = "Youth";
    store.AgeGroupTable[3].inUse = true;
    EXPECT_EQ(BuildScoringEventList(competition).size(), 1u);  // only the line asking for one
    // With no events, the heading row is what remains in both grids.
    EXPECT_EQ(store.GridEvents.RowCount(), 1);
    EXPECT_EQ(store.GridJudgeEvents.RowCount(), 1);

    SetEvent(store.GridTimeTable, 2, {"7", "0", ""});
    SetEvent(store.GridTimeTable, 3, {"24", "2", "^Ann^", {}, "1"});
    store.GridTimeTable.SetCell(TimeTableCol::ReportingName, 3, " Duet Gala ");
    // Two entries of the duet, one scratched; a figures swimmer registered, one who withdrew.
    store.GridTeamComposition.SetRow(
        1, {"3", "2", "1", "1", "", "DAU", "0", "", "", ";A;", "", "", "OK"});
    // "SCR" takes this entry out of the count, so the duet has 2 - 1 = 1.
    store.GridTeamComposition.SetRow(
        2, {"3", "2", "1", "2", "", "DAU", "0", "", "", ";B;", "", "", "SCR"});
    store.GridTeamComposition.SetRow(
        3, {"3", "0", "6", "1", "", "DAU", "0", "", "", ";ROY, Eve;", "", "", "SCR"});
    // Three swimmers give one figures entry: ROY is scratched in composition row 3, PAGE has "0"
    // in the second column, and LI counts.
    StringGrid& all = competition.members.GridAllSwimmers;
    all.SetRow(1, {"DAU", "1", "ROY, Eve", "", "", "", "YOUTH", "", "0", "1"});
    all.SetRow(2, {"DAU", "1", "LI, Na", "", "", "", "Youth", "", "0", "1"});
    all.SetRow(3, {"DAU", "0", "PAGE, Jo", "", "", "", "Youth", "", "0", "1"});

    // The second build on the same store has to replace the lists of the first: the asking line
    // plus two events makes three lines.
    const std::vector<std::string> lines = BuildScoringEventList(competition);
    // ASSERT ends the test on a wrong size, before lines[1] and lines[2] could be read out of
    // range.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "Youth Figures");
    EXPECT_EQ(lines[2], " Duet Gala ");  // a reporting name stands as it is
    EXPECT_EQ(store.GridEvents.Cell(EventsCol::Entries, 1), "1");
    EXPECT_EQ(store.GridEvents.Cell(EventsCol::Entries, 2), "1");
    EXPECT_EQ(store.GridJudgeEvents.Cell(JudgeEventsCol::PanelLabel, 1), "4 x 3");
    EXPECT_EQ(store.GridJudgeEvents.Cell(JudgeEventsCol::PanelLabel, 2), "2 x 5 + 2");
    EXPECT_EQ(store.GridJudgeEvents.Cell(JudgeEventsCol::Day, 2), "2031-04-17");
}

TEST(EventGrids, TheOfficialsOfAnEventAreMarked) {
    MainFormStore store;
    store.GridTimeTable.SetRowCount(3);
    // Names are compared without the spaces around them, so " Roy, Eve " finds "Roy, Eve"; the
    // comma is part of the name.
    store.GridTimeTable.SetCell(TimeTableCol::Judge, 2, "^Li, Na^ Roy, Eve ^Page, Jo");
    store.GridJudges.SetRow(2, {"1", "1", "Li, Na", ""});
    store.GridJudges.SetRow(3, {"0", "1", "Roy, Eve", ""});
    store.GridJudges.SetRow(4, {"1", "1", "Page, Jo", ""});  // after the last "^": no seat
    MarkEventJudges(store, 1);
    EXPECT_EQ(store.GridJudges.Cell(JudgeCol::OnEvent, 2), "1");
    EXPECT_EQ(store.GridJudges.Cell(JudgeCol::OnEvent, 3), "1");
    // A judge without a seat gets "0" written, so a mark from another event does not linger.
    EXPECT_EQ(store.GridJudges.Cell(JudgeCol::OnEvent, 4), "0");
}

}  // namespace
}  // namespace tw
