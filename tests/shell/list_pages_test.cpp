/*
 * Exercises the logic behind the list pages: which rows and texts they show, and what a deletion
 * or an edit does to the data. The functions work on the grids of one Competition and return texts
 * and flags for drawing, or messages to show. The grids are tied together by text (a swimmer by
 * name, club and level) or by position (a coach card by the row of its entry), so a change in one
 * grid has to be repeated in the others. Timetable and competitors rows start at 2, and an event's
 * row is one less than its timetable row.
 */
#include "shell/list_pages.h"

#include <gtest/gtest.h>

#include "data/dictionary.h"
#include "data/member_grids.h"
#include "data/name_tables.h"
#include "editor/record_editor.h"
#include "platform/dialogs/scripted_ui.h"

namespace tw {
namespace {

// Two age groups, a routine and a figures event, and two swimmers of one name in two clubs.
class ListPagesLogic : public testing::Test {
protected:
    ListPagesLogic() {
        MainFormStore& store = competition.main;
        FillNameTables(store, true, 5);
        for (int group : {3, 7}) store.AgeGroupTable[group].inUse = true;
        store.AgeGroupTable[3].alternateName = "Youth";
        store.AgeGroupTable[7].alternateName = "Senior";
        ApplyLanguage(competition);
        StringGrid& table = store.GridTimeTable;
        table.SetRow(2, Event("2031-04-18", "3", "1", "1", "0"));
        // Group 7's event is merged into group 3's event of the same number and type, which is the
        // row below.
        table.SetRow(3, Event("2031-04-19", "7", "2", "1", "3"));
        table.SetRow(4, Event("2031-04-19", "3", "2", "1", "0"));
    }

    static std::vector<std::string> Event(std::string day, std::string group, std::string event,
                                          std::string round, std::string merged) {
        // Cells that are not set below stay empty, the reporting name and the officials among
        // them.
        std::vector<std::string> cells(TimeTableCol::Count);
        cells[TimeTableCol::Day] = std::move(day);
        cells[TimeTableCol::Group] = std::move(group);
        cells[TimeTableCol::Event] = std::move(event);
        cells[TimeTableCol::Type] = std::move(round);
        cells[TimeTableCol::MergeGroup] = std::move(merged);
        cells[TimeTableCol::Panels] = "8";
        return cells;
    }

    Competition competition;
    ScriptedUi ui;
};

TEST_F(ListPagesLogic, DayTabsNameTheWeekdayAndFilterTheRows) {
    MainFormStore& store = competition.main;
    store.GridTimeTable.SetCell(TimeTableCol::Day, 4, "2031-02-30");  // no such day: no tab
    // Each page has its own choice, an index into the tabs with 0 for "All". Only three tabs get
    // built, so 5 points past the end and falls back to 0.
    store.DayTabChoice = {2, 5, 1};
    BuildDayTabs(store);
    EXPECT_EQ(store.DayTabs,
              (std::vector<std::string>{"All", "2031-04-18 (Friday)", "2031-04-19 (Saturday)"}));
    // A choice that no longer exists shows "All".
    EXPECT_EQ(store.DayTabChoice, (std::array<int, 3>{2, 0, 1}));
    // The timetable's choice is tab 2, the 19th, so the 18th is hidden there. The judges page goes
    // by its own choice and still shows the 18th.
    EXPECT_FALSE(ShownOnDayTab(store, DayTabRow::TimeTable, "2031-04-18"));
    EXPECT_TRUE(ShownOnDayTab(store, DayTabRow::TimeTable, "2031-04-19"));
    EXPECT_TRUE(ShownOnDayTab(store, DayTabRow::Judges, "2031-04-18"));
}

TEST_F(ListPagesLogic, AMergedEventOpensTheEventItIsMergedInto) {
    MainFormStore& store = competition.main;
    StringGrid& events = store.GridEvents;
    events.SetRowCount(4);
    // The events grid lacks the timetable's first column and second heading row, so both indexes
    // shift by one: events row 1 comes from timetable row 2.
    for (int row = 1; row < 4; ++row)
        for (int col : {EventsCol::Group, EventsCol::Event, EventsCol::Type, EventsCol::MergeGroup})
            events.SetCell(col, row, store.GridTimeTable.Cell(col + 1, row + 1));
    events.SetCell(EventsCol::MergeGroup, 1, "0");
    events.SetCell(EventsCol::MergeGroup, 2, "3");
    events.SetCell(EventsCol::MergeGroup, 3, "0");

    // Neither a pressed row nor a selected one: there is nothing to open.
    EXPECT_EQ(ChooseEventToOpen(store, 0, 0).messages[0].english, "Select an event first");
    // Row 2 is pressed while row 1 is selected, and the pressed row wins. Its merge group is 3, so
    // the search is for group 3 with the same event and type, which is row 3.
    const EventToOpen merged = ChooseEventToOpen(store, 2, 1);
    ASSERT_EQ(merged.row, 3);
    EXPECT_EQ(merged.group, "3");
    ASSERT_EQ(merged.messages.size(), 1u);
    EXPECT_EQ(merged.messages[0].english,
              "This is a merged event. We will open Youth\rTeams can only be added while the "
              "event is not merged");
    // The button with no row pressed opens the selected one.
    EXPECT_EQ(ChooseEventToOpen(store, 0, 1).row, 1);

    // Group 3 still has row 1, but that is another event. It must not be opened in place of the
    // missing one.
    events.SetCell(EventsCol::Group, 3, "7");  // the target is gone
    const EventToOpen missing = ChooseEventToOpen(store, 2, 1);
    EXPECT_FALSE(missing.row);
    // The last message is read because the notice about the merge may come before it.
    EXPECT_EQ(missing.messages.back().english,
              "Could not find event Youth\rMake sure it is in the Timetable and the Event and "
              "Type match!");
}

TEST_F(ListPagesLogic, TheTimetableShowsReportingNamesAcrossTwoColumns) {
    MainFormStore& store = competition.main;
    store.GridTimeTable.SetCell(TimeTableCol::ReportingName, 2, "Gala Solo");
    // The reporting name stands in for group and event, so the group's cell is blank. The event
    // and type cells both return the whole name, and fromPreviousCol tells the drawing code that
    // the second continues the first.
    EXPECT_EQ(TimetableCellLook(store, TimeTableCol::Group, 2).text, "");
    EXPECT_EQ(TimetableCellLook(store, TimeTableCol::Event, 2).text, "Gala Solo");
    const ListCellLook round = TimetableCellLook(store, TimeTableCol::Type, 2);
    EXPECT_EQ(round.text, "Gala Solo");
    EXPECT_TRUE(round.fromPreviousCol);
    EXPECT_TRUE(round.bold);  // a final
    EXPECT_EQ(TimetableCellLook(store, TimeTableCol::Event, 4).text, "Women Duet");
    EXPECT_TRUE(TimetableCellLook(store, TimeTableCol::Event, 3).red);  // merged
    // The rule is drawn where the day changes: row 3 is the first of the 19th, and row 4 has the
    // same day as row 3.
    EXPECT_TRUE(TimetableCellLook(store, TimeTableCol::Code, 3).dayRule);
    EXPECT_FALSE(TimetableCellLook(store, TimeTableCol::Code, 4).dayRule);
    const MergedEventHint hint = TimetableHint(store, 3);
    EXPECT_TRUE(hint.merged);
    // The hint names the group merged into, group 3, in capitals.
    EXPECT_TRUE(hint.text.ends_with("      Merged with: YOUTH")) << hint.text;
}

// Two swimmers called ROY, Eve: deleting the second removes hers from every list, not the
// first one's.
TEST_F(ListPagesLogic, DeletingASwimmerRemovesThatSwimmerOnly) {
    MainFormStore& store = competition.main;
    MembershipFormStore& members = competition.members;
    auto swimmer = [](const char* club, const char* level, const char* solo) {
        std::vector<std::string> cells(SwimmerCol::Count, "0");
        cells[SwimmerCol::Club] = club;
        cells[SwimmerCol::Participating] = "1";
        cells[SwimmerCol::Name] = "ROY, Eve";
        cells[SwimmerCol::Level] = level;
        cells[SwimmerCol::FirstEntryFlag + 1] = solo;
        // Ten flags for fees due followed by ten for fees paid.
        cells[SwimmerCol::FeeFlags] = std::string(20, '0');
        return cells;
    };
    for (StringGrid* grid : {&members.GridAllSwimmers, &members.GridPartSwimmers}) {
        grid->SetRow(1, swimmer("DAUPHINS", "Youth", "0"));
        grid->SetRow(2, swimmer("MARLINS", "Senior", "1"));
    }
    // The level is now spelled differently in the two member lists. The deletion has to match it
    // without regard to case, or the swimmer would stay in one of them.
    members.GridAllSwimmers.SetCell(SwimmerCol::Level, 2, "SENIOR");
    BuildCompetitorsGrid(competition);
    StringGrid& competitors = store.GridCompetitors;
    ASSERT_EQ(competitors.RowCount(), 4);
    // The order in which the grid is built is not assumed, so the row is found by club.
    const int marlins = competitors.Cell(SwimmerCol::Club, 2) == "MARLINS" ? 2 : 3;

    DeleteCompetitor(competition, ui, marlins);
    ASSERT_EQ(ui.Messages().size(), 1u);  // she was entered in a solo
    for (const StringGrid* grid :
         {&members.GridAllSwimmers, &members.GridPartSwimmers, &competitors}) {
        // The competitors grid has two rows above its first swimmer and the member grids have one,
        // so a single remaining swimmer makes three rows or two.
        ASSERT_EQ(grid->RowCount(), grid == &competitors ? 3 : 2);
        EXPECT_EQ(grid->Cell(SwimmerCol::Club, grid == &competitors ? 2 : 1), "DAUPHINS");
    }
}

// Unticking Figures drops the swimmer's figures entry whether or not the same edit renames her;
// her namesake of another club keeps hers. In the year-only mode her full birth date stays.
TEST_F(ListPagesLogic, AnEditedSwimmerWithoutFiguresLeavesHerFiguresEntry) {
    for (const char* lastName : {"ROY", "ROYER"}) {
        // Each pass works on its own copy, so the edit made under the first name cannot affect the
        // second.
        Competition edited = competition;
        MainFormStore& store = edited.main;
        MembershipFormStore& members = edited.members;
        store.Settings.ReportBirthYear = true;
        auto swimmer = [](const char* club) {
            std::vector<std::string> cells(SwimmerCol::Count, "0");
            cells[SwimmerCol::Club] = club;
            cells[SwimmerCol::Participating] = "1";
            cells[SwimmerCol::Name] = "ROY, Eve";
            cells[SwimmerCol::BirthDate] = "2012-05-06";
            cells[SwimmerCol::Level] = "Youth";
            // The first entry flag is the one for figures, and it belongs to the same tick as
            // fields.events[0] below.
            cells[SwimmerCol::FirstEntryFlag] = "1";
            cells[SwimmerCol::FeeFlags] = std::string(20, '0');
            return cells;
        };
        for (StringGrid* grid : {&members.GridAllSwimmers, &members.GridPartSwimmers}) {
            grid->SetRow(1, swimmer("DAUPHINS"));
            grid->SetRow(2, swimmer("MARLINS"));
        }
        for (int row : {1, 2}) {
            std::vector<std::string> entry(EntryCol::Swimmers + 1);
            entry[EntryCol::Group] = "3";
            entry[EntryCol::Event] = "0";
            entry[EntryCol::Club] = row == 1 ? "DAUPHINS" : "MARLINS";
            // The swimmers of an entry are kept as one text with a ";" before and after each name,
            // so that a name can be searched for with its borders.
            entry[EntryCol::Swimmers] = ";ROY, Eve;";
            store.GridTeamComposition.SetRow(row, entry);
            // The coach card gets the same row, group, event and club as its entry.
            store.GridTeamSheets.SetRow(row, {"3", "0", entry[EntryCol::Club]});
        }
        BuildCompetitorsGrid(edited);
        StringGrid& competitors = store.GridCompetitors;
        const int row = competitors.Cell(SwimmerCol::Club, 2) == "DAUPHINS" ? 2 : 3;

        SwimmerFields fields = OpenSwimmerEditor(edited, "DAUPHINS", &competitors, row, {});
        // This is the swimmer as she was before the edit. Both calls below need it, since after a
        // rename the new name no longer leads to her old records.
        const SwimmerKey old{"ROY, Eve", "DAUPHINS", "Youth"};
        fields.lastName = lastName;
        fields.events[0] = false;
        // Saving comes first and changes the member lists; CompetitorEdited then brings the
        // competition's own grids and entries into line.
        ASSERT_TRUE(SaveSwimmerRecord(edited, ui, fields, old, competitors));
        CompetitorEdited(edited, row, old, fields);

        const StringGrid& entries = store.GridTeamComposition;
        // The header and the namesake's entry remain. Matching by name alone would have removed
        // both entries.
        ASSERT_EQ(entries.RowCount(), 2) << lastName;
        EXPECT_EQ(entries.Cell(EntryCol::Club, 1), "MARLINS") << lastName;
        EXPECT_EQ(entries.Cell(EntryCol::Swimmers, 1), ";ROY, Eve;") << lastName;
        EXPECT_EQ(store.GridTeamSheets.RowCount(), 2) << lastName;
        const int dauphins = FindSwimmerRow(members.GridPartSwimmers,
                                            std::string(lastName) + ", Eve", "DAUPHINS", "Youth");
        ASSERT_GT(dauphins, 0) << lastName;
        // Only the year is reported in this mode, but month and day must survive a save of the
        // editor's fields.
        EXPECT_EQ(members.GridPartSwimmers.Cell(SwimmerCol::BirthDate, dauphins), "2012-05-06");
    }
}

TEST_F(ListPagesLogic, AnEntryLeavesWithItsCoachCard) {
    MainFormStore& store = competition.main;
    for (int row = 1; row <= 3; ++row) {
        const std::string order = std::to_string(row);
        store.GridTeamComposition.SetRow(row, {"3", "1", "1", order});
        store.GridTeamSheets.SetRow(row, {"3", "1", "1", order});
        store.GridTeamSheets.SetCell(TeamSheetCol::ElementField(1, TeamSheetCol::Element), row,
                                     "card " + order);
    }
    DeleteEntry(store, 2);
    ASSERT_EQ(store.GridTeamSheets.RowCount(), store.GridTeamComposition.RowCount());
    // Entry 3 moves up to row 2, and its card has to move with it. If only the entry were removed,
    // entry 3 would be shown with card 2.
    EXPECT_EQ(store.GridTeamComposition.Cell(EntryCol::Order, 2), "3");
    EXPECT_EQ(store.GridTeamSheets.Cell(TeamSheetCol::ElementField(1, TeamSheetCol::Element), 2),
              "card 3");
}

// Fees 1 and 9 owed, fee 1 paid: the balance is fee 9, still owed.
TEST_F(ListPagesLogic, TheFeesViewShowsWhatIsOwed) {
    MainFormStore& store = competition.main;
    store.FeeTable[1] = {"Registration", 25.0L};
    store.FeeTable[9] = {"Club fee", 40.5L};
    StringGrid& finance = store.GridCompetitorsFinance;
    finance.SetRowCount(3);
    // Flags are read by position, the first character being fee 1. "1000000010" marks fees 1 and
    // 9, and the balance cell holds the due flags followed by the paid ones.
    finance.SetCell(FinanceCol::Due, 2, "1000000010");
    finance.SetCell(FinanceCol::Paid, 2, "1000000000");
    finance.SetCell(FinanceCol::Balance, 2, "10000000101000000000");
    const ListCellLook balance = FinanceCellLook(store, FinanceCol::Balance, 2);
    // Due are 25.00 + 40.50 = 65.50, and fee 1 is paid, which leaves 40.50. The box is unchecked
    // while something is owed.
    EXPECT_EQ(balance.text, "$40.50");
    EXPECT_EQ(balance.checked, false);
    EXPECT_EQ(FinanceCellLook(store, FinanceCol::Due, 2).text, "$65.50");
    const DetailRows details = FeeDetails(store, FinanceCol::Balance, 2);
    // Ten fees and the total. Row 0 is fee 1, which shows $0.00 because it is both due and paid.
    ASSERT_EQ(details.size(), 11u);
    EXPECT_EQ(details[0], (std::vector<std::string>{"Registration", "$0.00"}));
    EXPECT_EQ(details[8], (std::vector<std::string>{"Club fee", "$40.50"}));
    EXPECT_EQ(details[10], (std::vector<std::string>{"Total", "$40.50"}));

    // The fees editor's flags come back as the swimmer's fee flags.
    store.GridCompetitors.SetRowCount(3);
    StringGrid fees = FeesToEdit(store, 2);
    EXPECT_EQ(fees.Cell(FeeCol::Due, 9), "1");
    fees.SetCell(FeeCol::Paid, 9, "1");
    StoreFees(competition, 2, fees);
    // The paid half has changed from "1000000000" to "1000000010", while the due half is as
    // before.
    EXPECT_EQ(store.GridCompetitors.Cell(SwimmerCol::FeeFlags, 2), "10000000101000000010");
    // Storing must refresh the finance grid too. Every fee due is now paid, so the box is checked.
    EXPECT_EQ(FinanceCellLook(store, FinanceCol::Balance, 2).checked, true);
}

// The seats of the officials dialog, and what OK keeps of them.
TEST_F(ListPagesLogic, TheOfficialsDialogHasASeatPerJudgeAndOfficial) {
    MainFormStore& store = competition.main;
    StringGrid& table = store.GridTimeTable;
    store.JuryTable[6] = {"REF, Rita", "QC"};
    store.JuryTable[1] = {"JURY, Jo", "ON"};

    table.SetCell(TimeTableCol::Event, 2, "0");  // figures, 4 x 5
    table.SetCell(TimeTableCol::Panels, 2, "5");
    // Event row 1 is timetable row 2.
    EventOfficialsSheet figures = OpenEventOfficials(store, 1);
    // One header row, 4 figures with 5 judges each, and 9 further seats. The judges fill rows 1 to
    // 20, so the referee in row 22 is the second of the further seats and "Alternate 4" in row 29
    // is the last.
    ASSERT_EQ(figures.judges.RowCount(), 1 + 20 + 9);
    EXPECT_EQ(figures.judges.Cell(0, 1), "Figure 1 - 1");
    EXPECT_EQ(figures.judges.Cell(0, 20), "Figure 4 - 5");
    EXPECT_EQ(figures.judges.Cell(0, 22), "Referee");
    EXPECT_EQ(figures.judges.Cell(1, 22), "REF, Rita");
    EXPECT_EQ(figures.judges.Cell(2, 22), "");  // figures take the name alone
    EXPECT_EQ(figures.judges.Cell(0, 29), "Alternate 4");
    EXPECT_EQ(figures.jury.Cell(1, 1), "JURY, Jo");

    // A 2022 routine "2 x 5 + 2": two panels of five, two STC seats, then the controllers.
    table.SetCell(TimeTableCol::Panels, 4, "24");
    table.SetCell(TimeTableCol::AwardSystem2022, 4, "1");
    // The officials are stored as one text with "^" around each seat. Seat 1 is "Chief", seat 2,
    // the referee's, is blank, and seat 3 is "Asst".
    table.SetCell(TimeTableCol::Judge, 4, "^Chief^^Asst^");
    EventOfficialsSheet routine = OpenEventOfficials(store, 3);
    // That makes 26 rows, the header and 25 seats, so "DATC 3" in row 25 is the last.
    ASSERT_EQ(routine.judges.RowCount(), 1 + 2 * 5 + 2 + 13);
    EXPECT_EQ(routine.caption, "Officials List - Youth Women Duet Finals");
    EXPECT_EQ(routine.judges.Cell(1, 1), "Chief");
    EXPECT_EQ(routine.judges.Cell(1, 2), "REF, Rita");  // a blank referee seat takes the default
    EXPECT_EQ(routine.judges.Cell(2, 2), "QC");
    EXPECT_EQ(routine.judges.Cell(0, 7), "Ele 1");
    EXPECT_EQ(routine.judges.Cell(0, 20), "STC 2");
    EXPECT_EQ(routine.judges.Cell(0, 25), "DATC 3");

    // In a routine the referee has row 2, not row 22 as in figures, so a seat's row depends on the
    // kind of event.
    routine.judges.SetCell(1, 2, "NEW, Ned");
    routine.jury.SetCell(1, 1, "JURY, Jim");
    StoreEventOfficials(store, 3, routine.judges, routine.jury);
    const std::string list = table.Cell(TimeTableCol::Judge, 4);
    EXPECT_TRUE(list.starts_with("^Chief^NEW, Ned^Asst^")) << list;
    // One "^" at the start and one after each of the 25 seats, blank ones included. Leaving out a
    // blank seat would shift the officials behind it.
    EXPECT_EQ(std::count(list.begin(), list.end(), '^'), 1 + 25);
    // The referee entered for this event also becomes the default, which later fills a blank
    // referee seat as it did above.
    EXPECT_EQ(store.JuryTable[6].person, "NEW, Ned");
    EXPECT_EQ(store.JuryTable[1].person, "JURY, Jim");
}

}  // namespace
}  // namespace tw
