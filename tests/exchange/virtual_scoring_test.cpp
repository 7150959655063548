/*
 * Exports virtual scoring sheets and the live stream list for a small competition built in memory,
 * then reads the saved workbooks back and compares cells, layout and formatting. RoutineEvent sets
 * up the timetable row and event that the exporters look up, and AddEntry appends the teams to it.
 * Cell text is checked through ReadWorkbook, while fonts, borders, widths and merges are checked
 * as text facts from a separate reader. The expected row numbers follow from the number of judges,
 * panels and entries, so a change in the layout moves many of them together.
 */
#include "exchange/virtual_scoring.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/grid_layouts.h"
#include "data/text_helpers.h"
#include "platform/files/temp_folder.h"
#include "platform/xlsx/workbook_reader.h"
#include "reports/report_forms.h"
#include "support/reader_script.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

using testing::Contains;
using testing::IsSupersetOf;

// The timetable is created with kEventRow + 1 rows, which makes this its last row.
constexpr int kEventRow = 2;

// A competition with one routine event (timetable row 2) and its entries.
struct RoutineEvent {
    TempFolder data;
    Competition competition;

    // Builds just enough of the store for an export. The entry and team sheet grids start with one
    // row each, so the first entry added lands in row 1.
    RoutineEvent(const std::string& panelCode, const std::string& eventType) {
        MainFormStore& store = competition.main;
        store.DataFolder = data.Path();
        store.Settings.Title1 = "Spring Meet";
        store.Settings.Title2 = "Harbour Pool";
        store.GridTimeTable = StringGrid(TimeTableCol::Count, kEventRow + 1);
        auto set = [&](int col, const std::string& text) {
            store.GridTimeTable.SetCell(col, kEventRow, text);
        };
        set(TimeTableCol::Group, "3");
        set(TimeTableCol::Event, eventType);
        set(TimeTableCol::Type, "1");
        set(TimeTableCol::Panels, panelCode);
        set(TimeTableCol::MergeGroup, "0");
        // The Events page's list, through which groups scored together are found.
        store.GridEvents = StringGrid(EventsCol::Count, 2);
        // Group, event, type and merge group repeat the timetable row's values, so that the two
        // grids describe the same event.
        store.GridEvents.SetCell(EventsCol::Group, 1, "3");
        store.GridEvents.SetCell(EventsCol::Event, 1, eventType);
        store.GridEvents.SetCell(EventsCol::Type, 1, "1");
        store.GridEvents.SetCell(EventsCol::MergeGroup, 1, "0");
        store.GridTeamComposition = StringGrid(EntryCol::Count, 1);
        store.GridTeamSheets = StringGrid(TeamSheetCol::Count, 1);
    }
    void Set(int col, const std::string& text) {
        competition.main.GridTimeTable.SetCell(col, kEventRow, text);
    }
    // Rows are stored in the order of the calls, whatever the start order says, which lets a test
    // check that the export sorts them. Swimmers and reserves are lists with a semicolon before,
    // between and after the names; a lone semicolon is an empty list.
    void AddEntry(const std::string& order, const std::string& club, const std::string& swimmers,
                  const std::string& status = "OK", const std::string& reserves = ";") {
        StringGrid& entries = competition.main.GridTeamComposition;
        const int row = entries.RowCount();
        entries.SetRowCount(row + 1);
        // The team sheets grid grows in step, so a row number means the same entry in both grids.
        competition.main.GridTeamSheets.SetRowCount(row + 1);
        std::vector<std::string> cells(EntryCol::Count);
        cells[EntryCol::Group] = "3";
        // The event is read from the timetable, so entries belong to whatever event type the
        // constructor was given.
        cells[EntryCol::Event] = competition.main.GridTimeTable.Cell(TimeTableCol::Event, kEventRow);
        cells[EntryCol::Round] = "1";
        cells[EntryCol::Order] = order;
        cells[EntryCol::Club] = club;
        cells[EntryCol::Swimmers] = swimmers;
        cells[EntryCol::Reserves] = reserves;
        cells[EntryCol::Status] = status;
        cells[EntryCol::Late] = "0";
        for (int col = EntryCol::Panel1Marks; col <= EntryCol::Panel4Marks; ++col) cells[col] = ";";
        entries.SetRow(row, std::move(cells));
    }
};

// The text values of column A from `first` to `last`.
std::vector<std::string> ColumnA(const ReadSheet& sheet, int first, int last) {
    // Rows and columns count from 1 here, as in the spreadsheet, unlike the grids of the store.
    std::vector<std::string> texts;
    for (int row = first; row <= last; ++row) texts.push_back(sheet.Value(row, 1));
    return texts;
}

TEST(VirtualScoresheet, ThreePanelFreeRoutineListsOfficialsAndWeightedPanels) {
    RoutineEvent event("12", "1");  // three panels of three judges, a solo
    event.Set(TimeTableCol::TextOption, "2");
    event.Set(TimeTableCol::Free1, "40");
    event.Set(TimeTableCol::Free2, "30");
    event.Set(TimeTableCol::Free3, "30");
    // Six names come before the panels. Each panel then takes four places, three judges and an
    // alternate: Ann, Bob, Cy and AltE form the first.
    event.Set(TimeTableCol::Judge,
              "^R^T^C^S^A^B^Ann^Bob^Cy^AltE^Dee^Eve^Fay^AltA^Gus^Hal^Ivy^AltD^");
    // The entry with start order 2 is added first, so the sheet has to sort the two.
    event.AddEntry("2", "ABC - Aqua Club", ";DOE, Jane;");
    event.AddEntry("1", "XYZ - Club X", ";ROE, Mia;", "SCR");

    const VirtualSheetEvent sheet{.kind = ScoringSheetKind::ThreePanel,
                                  .listedText = "12-U Solo: Free",
                                  .timeTableRow = kEventRow};
    const SavedWorkbook saved = ExportVirtualScoresheet(event.competition, sheet);
    ASSERT_FALSE(saved.error) << *saved.error;
    // Spaces and the colon of the listed text become underscores in the file and sheet names, so
    // ": " turns into two of them.
    EXPECT_EQ(saved.file, event.data.Path() / "Exports" / "XLS" /
                              "Virtual Scoring 12-U_Solo__Free.xlsx");
    const OpenedWorkbook book = ReadWorkbook(saved.file);
    ASSERT_TRUE(book) << book.error;
    const ReadSheet& s = book.sheets[0];
    EXPECT_EQ(s.Name(), "12-U_Solo__Free");
    EXPECT_EQ(ColumnA(s, 2, 4),
              (std::vector<std::string>{"Spring Meet", "Harbour Pool", "12-U Solo: Free"}));
    // Each line has a label of five characters followed by columns padded to 25, which line up
    // because these rows use a fixed-width font.
    EXPECT_EQ(s.Value(6, 1), ".    " + PadRight("Execution  40%", 25) +
                                 PadRight("Artistic Impression  30%", 25) +
                                 PadRight("Difficulty  30%", 25));
    EXPECT_EQ(s.Value(7, 1), "J1   " + PadRight("Ann", 25) + PadRight("Dee", 25) +
                                 PadRight("Gus", 25));
    EXPECT_EQ(s.Value(9, 1), "J3   " + PadRight("Cy", 25) + PadRight("Fay", 25) +
                                 PadRight("Ivy", 25));
    // With J judges the alternates stand in row 7 + J, here 10, and the table heading two rows
    // below. The third alternate alone carries the STC- prefix on this sheet.
    EXPECT_EQ(s.Value(10, 1), "Alt  " + PadRight("AltE", 25) + PadRight("AltA", 25) + "STC-" +
                                  PadRight("AltD", 25));
    // J = 3: the table's heading on row 12, entries in start order from row 13.
    std::vector<std::string> heading;
    for (int col = 1; col <= 10; ++col) heading.push_back(s.Value(12, col));
    EXPECT_EQ(heading, (std::vector<std::string>{"Code", "Draw", "Team", "J1", "J2", "J3",
                                                 "Alt1", "Alt2", "Pen", "Comments"}));
    // A scratched entry keeps its place and its full block, with its status in the code column. A
    // solo is named with its swimmer, and the comma in the name is dropped.
    EXPECT_EQ(s.Value(13, 1), "SCR");
    EXPECT_EQ(s.Value(13, 2), "1");
    EXPECT_EQ(s.Value(13, 3), "XYZ - Club X - ROE Mia");
    EXPECT_EQ(ColumnA(s, 14, 16), (std::vector<std::string>{"", "", ""}));
    // A block takes four rows, one for the entry and one for each panel. The first runs from 13 to
    // 16 and the second from 17 to 20, which puts the credit line in row 21.
    for (auto [row, label] :
         {std::pair{14, "Execution 40%"}, {15, "Artistic Impression 30%"}, {16, "Difficulty 30%"},
          {18, "Execution 40%"}})
        EXPECT_EQ(s.Value(row, 3), label) << row;
    EXPECT_EQ(s.Value(17, 1), "");
    EXPECT_EQ(s.Value(17, 2), "2");
    // The credit line follows the last block.
    EXPECT_EQ(s.Value(21, 1), kCreditLine);
    EXPECT_EQ(s.Value(22, 1), "");

    const std::set<std::string> facts = ReaderFacts(XlsxTool(), saved.file);
    EXPECT_THAT(facts, IsSupersetOf({"merge A2:L2", "merge A11:L11", "width D 4.71094 0",
                                     "width I 4.71094 0"}));
    EXPECT_THAT(facts, Contains(testing::StartsWith("look 2 1 font=Calibri,12,0,0000FF")));
    // The scratched entry's name in red, the other in blue; the marks' cells bordered.
    EXPECT_THAT(facts, Contains(testing::StartsWith("look 13 3 font=Calibri,11,0,FF0000 "
                                                    "fill=- align=left")));
    EXPECT_THAT(facts, Contains(testing::StartsWith("look 17 3 font=Calibri,11,0,0000FF")));
    EXPECT_THAT(facts, Contains("look 16 9 font=Calibri,11,0,- fill=- align=center,None,0 "
                                "border=thin,thin,thin,thin format=0.0"));
    EXPECT_THAT(facts, Contains(testing::StartsWith("look 7 1 font=Courier New,11")));
}

TEST(VirtualScoresheet, System2022SeatsTheSynchronizationJudgesBesideTheFirstTwo) {
    RoutineEvent event("21", "3");  // "2 x 4 + 2", a duet
    // After the six leading names come four judges and an alternate for each of two panels, then
    // two synchronization judges. The empty last place means that they have no alternate.
    event.Set(TimeTableCol::Judge,
              "^R^T^C^S^A^B^E1^E2^E3^E4^EA^I1^I2^I3^I4^IA^S1^S2^^");
    event.AddEntry("1", "ABC - Aqua Club", ";DOE, Jane;ROE, Mia;");
    // The layout is passed by address, so it has to live until the export has returned. Its counts
    // decide the rows in each block: two elements here, and two synchronization judges.
    JudgeGridPanel layout;
    layout.elements.ElementCount = 2;
    layout.elements.SyncJudgeCount = 2;
    layout.judges = 4;
    layout.JudgeGrid = StringGrid(7, 1);

    const VirtualSheetEvent sheet{.kind = ScoringSheetKind::System2022,
                                  .listedText = "Junior Duet",
                                  .timeTableRow = kEventRow,
                                  .layout2022 = &layout,
                                  .system2022 = true};
    const SavedWorkbook saved = ExportVirtualScoresheet(event.competition, sheet);
    ASSERT_FALSE(saved.error) << *saved.error;
    const OpenedWorkbook book = ReadWorkbook(saved.file);
    ASSERT_TRUE(book) << book.error;
    const ReadSheet& s = book.sheets[0];
    EXPECT_EQ(s.Value(6, 1), ".    " + PadRight("Elements", 25) +
                                 PadRight("Artistic Impression", 25) +
                                 PadRight("Synchronization", 25));
    // The synchronization judges share the lines of J1 and J2, with their own prefix. From J3 on,
    // the line ends after the second column, with no padding for a third.
    EXPECT_EQ(s.Value(7, 1), "J1   " + PadRight("E1", 25) + PadRight("I1", 25) + "STC-" +
                                 PadRight("S1", 25));
    EXPECT_EQ(s.Value(8, 1), "J2   " + PadRight("E2", 25) + PadRight("I2", 25) + "STC-" +
                                 PadRight("S2", 25));
    EXPECT_EQ(s.Value(9, 1), "J3   " + PadRight("E3", 25) + PadRight("I3", 25));
    // No synchronization alternate seated.
    EXPECT_EQ(s.Value(11, 1), "Alt  " + PadRight("EA", 25) + PadRight("IA", 25));
    // The extra DD column moves the judges one to the right, so J1 is column 5 and J4 column 8.
    // With four judges the heading is in row 13.
    EXPECT_EQ(s.Value(13, 4), "DD");
    EXPECT_EQ(s.Value(13, 8), "J4");
    // A duet is named without its swimmers.
    EXPECT_EQ(s.Value(14, 3), "ABC - Aqua Club");
    // Two elements, three impression rows, three synchronization rows.
    EXPECT_EQ(s.Value(20, 3), "STC Small (0.1)");
    EXPECT_EQ(s.Value(22, 3), "STC Major (3.0)");
    EXPECT_EQ(s.Value(23, 3), "");
    EXPECT_EQ(s.Value(23, 1), kCreditLine);
    EXPECT_EQ(VirtualScoresheetSavedText(saved),
              "The file\rVirtual Scoring Junior_Duet.xlsx\rHas been saved!\r\r"
              "Use it as a shared google worksheet.\rConsider it your virtual chits.");
    const std::set<std::string> facts = ReaderFacts(XlsxTool(), saved.file);
    EXPECT_THAT(facts, Contains(testing::HasSubstr("look 19 10 ")));
    // The number format stands at the end of a look fact. Element marks have two decimals and the
    // synchronization counts are whole numbers; the last synchronization row has no formatted cell
    // in column 11.
    for (const std::string& fact : facts) {
        if (fact.starts_with("look 15 5 ")) {
            EXPECT_THAT(fact, testing::EndsWith("format=0.00"));
        }
        if (fact.starts_with("look 22 10 ")) {
            EXPECT_THAT(fact, testing::EndsWith("format=0"));
        }
        EXPECT_FALSE(fact.starts_with("look 22 11 ")) << fact;
    }
}

// The text is split at the first comma, and the part behind it goes first. A blank after the comma
// is kept, hence the leading space in " Firsta LASTA". Without a comma the whole text counts as
// the first part and the joining space stays at the end, so an empty name gives a single space.
TEST(ReorderCommaName, FirstNameFirst) {
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {{"LASTA, Firsta", " Firsta LASTA"},
                 {"DOE,Jane", "Jane DOE"},
                 {"Prince", "Prince "},
                 {"A, B, C", " B, C A"},
                 {"", " "}};
    for (const auto& c : cases) EXPECT_EQ(ReorderCommaName(c.stored), c.shown) << c.stored;
}

TEST(LiveStreamList, TenSwimmersTwoReservesFirstNamesFirst) {
    RoutineEvent event("12", "5");
    std::string team = ";";
    // Ten swimmers fill the Swimmer columns exactly, while the three reserves below face two
    // Reserve columns.
    for (int n = 1; n <= 10; ++n) team += "LAST" + std::to_string(n) + ", First;";
    event.AddEntry("2", "ABC - Aqua Club", team, "OK", ";LASTA, Firsta;LASTB, Firstb;LASTC, C;");
    event.AddEntry("1", "Loners", ";SOLO, Sam;");
    // Row 2 is the second entry added, Loners. Its late mark makes the order appear as "1A".
    event.competition.main.GridTeamComposition.SetCell(EntryCol::Late, 2, "1");

    // The list is exported twice to the same file name. The second export must replace the first,
    // as the event name read back below shows.
    ASSERT_FALSE(ExportLiveStreamList(event.competition, kEventRow, "Team: Free").error);
    const SavedWorkbook saved =
        ExportLiveStreamList(event.competition, kEventRow, "Team: Free Final");
    ASSERT_FALSE(saved.error) << *saved.error;
    EXPECT_EQ(saved.file, event.data.Path() / "Exports" / "XLS" / "LiveStream.xlsx");
    const OpenedWorkbook book = ReadWorkbook(saved.file);
    ASSERT_TRUE(book) << book.error;
    const ReadSheet& s = book.sheets[0];
    EXPECT_EQ(s.Name(), "LiveStream");
    std::vector<std::string> heading, first, second;
    for (int col = 1; col <= 17; ++col) {
        heading.push_back(s.Value(1, col));
        first.push_back(s.Value(2, col));
        second.push_back(s.Value(3, col));
    }
    EXPECT_EQ(heading, (std::vector<std::string>{
                           "Event", "Order", "NOC", "Flag", "Team", "Swimmer1", "Swimmer2",
                           "Swimmer3", "Swimmer4", "Swimmer5", "Swimmer6", "Swimmer7",
                           "Swimmer8", "Swimmer9", "Swimmer10", "Reserve1", "Reserve2"}));
    // A club without a dash has no code to split off, so the NOC cell stays empty and the whole
    // text is the team. "ABC - Aqua Club" gives "ABC" and "Aqua Club".
    EXPECT_EQ(first, (std::vector<std::string>{"Team__Free_Final", "1A", "", "", "Loners",
                                               " Sam SOLO", "", "", "", "", "", "", "", "", "",
                                               "", ""}));
    EXPECT_EQ(second[2], "ABC");
    EXPECT_EQ(second[4], "Aqua Club");
    EXPECT_EQ(second[5], " First LAST1");
    EXPECT_EQ(second[14], " First LAST10");
    EXPECT_EQ(second[15], " Firsta LASTA");
    EXPECT_EQ(second[16], " Firstb LASTB");
    EXPECT_EQ(s.Value(2, 18), "");
}

}  // namespace
}  // namespace tw
