/*
 * Exports the list pages as list files, plain text, web pages and workbooks, and checks them
 * against kept files or by reading them back. The DemoLists tests work on a loaded copy of the
 * demo competition, the others on small grids of their own. Import takes two steps: ReadListFile
 * parses and checks a file without being given a store, then ApplyListFile or
 * ApplyOfficialsListFile puts the contents into the grids. The result of the first step is empty
 * for a refused file, so it must be tested before the second.
 */
#include "exchange/list_page_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "data/competitor_views.h"
#include "data/grid_sort.h"
#include "data/member_grids.h"
#include "data/settings_file.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"
#include "support/expected_files.h"
#include "support/reader_script.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

using testing::IsSupersetOf;
using namespace std::chrono;

// Lists the cell texts of a web page, so that escaping is judged by what a parser reads and not by
// the markup.
const fs::path kHtmlCells = fs::path(TIDEWELL_TESTS) / "exchange" / "html_cells.py";
// The pages print the day of export, so a fixed day keeps the expected files valid.
constexpr Date kToday{year(2024), month(5), day(3)};

// The demo competition as the program opens it.
class DemoLists : public testing::Test {
protected:
    // The tests write into the folder, so they get a copy of the demo. DataFolder must be set
    // before LoadCompetition, which is passed no path, and the page grids are built last because
    // they draw on the loaded data.
    void SetUp() override {
        fs::copy(TIDEWELL_DEMO, folder.Path(), fs::copy_options::recursive);
        competition.main.DataFolder = folder.Path();
        LoadCompetition(competition, ui, 1920);
        BuildCompetitorsGrid(competition);
        BuildJudgesGrid(competition);
        BuildFinanceView(competition);
        BuildMedalsView(competition);
    }

    // Compares the lines with the expected file; TIDEWELL_UPDATE_GOLDEN writes it instead.
    static void ExpectGolden(const std::vector<std::string>& lines, const std::string& name) {
        const fs::path golden = fs::path(TIDEWELL_TESTS) / "golden" / "exchange" / name;
        const std::string actual = JoinTextLines(lines);
        // Written before it is read, so an update run compares the new file with itself.
        if (std::getenv("TIDEWELL_UPDATE_GOLDEN")) WriteBytes(golden, actual);
        const std::string wanted = ReadBytes(golden);
        EXPECT_EQ(actual, wanted) << name << ": " << FirstDifference(actual, wanted);
    }

    TempFolder folder;
    Competition competition;
    ScriptedUi ui;
};

TEST_F(DemoLists, EachPageInEachFormIsAsExpected) {
    const MainFormStore& store = competition.main;
    // Keeps an update run from storing expected files for lists without people. On the judges page
    // rows 0 and 1 are the heading and the <<new>> line, so a third row means a real official.
    ASSERT_GT(store.GridCompetitors.RowCount(), 2);
    ASSERT_GT(store.GridJudges.RowCount(), 2);
    const ListExportOptions options{
        .language = kEnglish, .membershipNumbers = true, .today = kToday};
    for (ListPageKind kind :
         {ListPageKind::CheckList, ListPageKind::TimeTable, ListPageKind::Competitors,
          ListPageKind::Financial, ListPageKind::Medals, ListPageKind::Judges}) {
        const std::string base = "list-" + std::string(OutputWord(kind));
        ExpectGolden(ListFileLines(store, kind), base + ".havel");
        // The list file is compared for all six kinds. The answer for the text form also decides
        // whether the web page is compared.
        if (!ExportFormAvailable(kind, ListExportForm::Text)) continue;
        ExpectGolden(ListPageText(store, kind, options), base + ".txt");
        ExpectGolden(ListPageHtml(store, kind, options), base + ".html");
    }
}

TEST_F(DemoLists, ATimetableListFileRestoresEveryCell) {
    MainFormStore& store = competition.main;
    SortTimeTable(store.GridTimeTable);
    // A copy and not a reference, because the store's grid is overwritten below and then compared
    // with this one.
    const StringGrid exported = store.GridTimeTable;
    const fs::path file = folder.Path() / "Spring-Timetable.havel";
    ASSERT_TRUE(WriteTextLines(file, ListFileLines(store, ListPageKind::TimeTable)));

    // Spoils both the size and the content, so the test passes only if ApplyListFile resizes the
    // grid and rewrites its cells.
    store.GridTimeTable.SetRowCount(3);
    store.GridTimeTable.SetCell(TimeTableCol::Day, 2, "1999-01-01");
    const std::optional<ListFileContents> contents = ReadListFile(file);
    ASSERT_TRUE(contents);
    EXPECT_EQ(contents->target, ListFileTarget::TimeTable);
    ApplyListFile(store, *contents);
    ASSERT_EQ(store.GridTimeTable.RowCount(), exported.RowCount());
    for (int row = 0; row < exported.RowCount(); ++row)
        EXPECT_EQ(store.GridTimeTable.Row(row), exported.Row(row)) << "row " << row;
}

TEST_F(DemoLists, TheWebPageGivesBackTheCellTextsToAnHtmlParser) {
    MainFormStore& store = competition.main;
    // Left unescaped, <pool> would be read as a tag and vanish from the cell text.
    store.GridCheckList.SetCell(CheckListCol::Task, 2, "Book <pool> & \"deck\" time");
    const fs::path page = folder.Path() / "list.html";
    ASSERT_TRUE(
        WriteTextLines(page, ListPageHtml(store, ListPageKind::CheckList, {.today = kToday})));
    const std::set<std::string> cells = ReaderFacts(kHtmlCells, page);
    EXPECT_THAT(cells, IsSupersetOf({"Book <pool> & \"deck\" time", "Status",
                                     "Last Updated on : 2024-May-03"}));
}

// The swimmers, one-row and bad-count cases are well formed otherwise, so a single rule has to
// refuse each. 2000000000 fits a 32-bit int and parses as a number, so it must fail on its size.
// The last text is the start of a PNG file; it contains zero bytes, so the string is given its
// length of 16, without which it would end at the first of them.
TEST(ListFileImport, RefusesWhatIsNoListFileItCanTake) {
    TempFolder folder;
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"no Output", "[General]\r\nVersion=6.7.11\r\n[Details]\r\nRowCount=3\r\nColCount=4\r\n"},
        {"swimmers",
         "[General]\r\nOutput=Competitors\r\n[Details]\r\nRowCount=3\r\nColCount=4\r\n"},
        {"one row", "[General]\r\nOutput=Timetable\r\n[Details]\r\nRowCount=1\r\nColCount=4\r\n"},
        {"no counts", "[General]\r\nOutput=Checklist\r\n"},
        {"count no number",
         "[General]\r\nOutput=Timetable\r\n[Details]\r\nRowCount=x3\r\nColCount=4\r\n"},
        {"absurd count",
         "[General]\r\nOutput=Timetable\r\n[Details]\r\nRowCount=2000000000\r\nColCount=4\r\n"},
        {"negative officials", "[General]\r\nOutput=Judges\r\n[All]\r\nCount=-2\r\n"},
        {"not ini", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
    };
    for (const auto& c : cases) {
        WriteBytes(folder.Path() / "list.havel", c.text);
        EXPECT_FALSE(ReadListFile(folder.Path() / "list.havel")) << c.name;
    }
    // A file that is not there gives the same empty result as one that is refused.
    EXPECT_FALSE(ReadListFile(folder.Path() / "missing.havel"));
}

// RowCount in the file is the index of the last row, not the number of rows: 2 means rows 0 to 2,
// so the grid shrinks from five rows to three. Col9 lies outside the grid's columns and is dropped
// without widening it. The order of the keys does not matter; the heading cell Col1Row0 comes last
// here.
TEST(ListFileImport, CellsBeyondTheGridAreDroppedAndMissingOnesEmpty) {
    TempFolder folder;
    WriteBytes(folder.Path() / "list.havel",
               "[General]\r\nOutput=Checklist\r\n[Details]\r\nRowCount=2\r\nColCount=9\r\n"
               "Col0Row2=1\r\nCol1Row2=2024-04-01\r\nCol2Row2=Book the pool\r\nCol3Row2=2\r\n"
               "Col9Row2=beyond\r\nCol1Row0=Date\r\n");
    MainFormStore store;
    store.GridCheckList = StringGrid(CheckListCol::Count, 5);
    const std::optional<ListFileContents> contents = ReadListFile(folder.Path() / "list.havel");
    ASSERT_TRUE(contents);
    ApplyListFile(store, *contents);
    EXPECT_EQ(store.GridCheckList.RowCount(), 3);
    EXPECT_EQ(store.GridCheckList.ColCount(), CheckListCol::Count);
    EXPECT_EQ(store.GridCheckList.Row(2),
              (std::vector<std::string>{"1", "2024-04-01", "Book the pool", "2"}));
    EXPECT_EQ(store.GridCheckList.Cell(CheckListCol::Date, 0), "Date");
}

TEST(ListFileImport, AnOfficialsFileFillsThePageAndTheMasterListWithOfficialsOnly) {
    Competition from;
    StringGrid& judges = from.main.GridJudges;
    // The grid starts with no rows and SetRow adds them. Officials begin at row 2, below the
    // heading and the <<new>> line.
    judges = StringGrid(JudgeCol::Count, 0);
    judges.SetRow(0, {"", "P", "Name", "Nation"});
    judges.SetRow(1, {"", "", "<<new>>", ""});
    judges.SetRow(2, {"1", "1", "DOE, Jane", "CAN"});
    judges.SetRow(3, {"0", "0", "ROE, Ann", "FRA"});
    TempFolder folder;
    ASSERT_TRUE(
        WriteTextLines(folder.Path() / "j.havel", ListFileLines(from.main, ListPageKind::Judges)));

    Competition to;
    to.main.GridJudges = judges;
    // This official is not in the file. If the import merged instead of replacing, the page would
    // keep this row and fail the row count of 4.
    to.main.GridJudges.SetRow(4, {"0", "1", "OLD, Official", "USA"});
    to.members.GridAllJudges = StringGrid(JudgeCol::Count, 3);
    const std::optional<ListFileContents> contents = ReadListFile(folder.Path() / "j.havel");
    ASSERT_TRUE(contents);
    ASSERT_EQ(contents->target, ListFileTarget::Judges);
    ApplyOfficialsListFile(to, *contents);
    const StringGrid& page = to.main.GridJudges;
    ASSERT_EQ(page.RowCount(), 4);
    EXPECT_EQ(page.Cell(JudgeCol::Name, 1), "<<new>>");
    // Column 0 comes back empty and column 1 as "1" whatever the file held: ROE, Ann was exported
    // with "0" in both.
    EXPECT_EQ(page.Row(2), (std::vector<std::string>{"", "1", "DOE, Jane", "CAN"}));
    EXPECT_EQ(page.Row(3), (std::vector<std::string>{"", "1", "ROE, Ann", "FRA"}));
    const StringGrid& master = to.members.GridAllJudges;
    // The master list has no <<new>> line, so page rows 2 and 3 become its rows 1 and 2, and the
    // heading makes three.
    ASSERT_EQ(master.RowCount(), 3);
    EXPECT_EQ(master.Row(0), page.Row(0));
    EXPECT_EQ(master.Row(1), page.Row(2));
    EXPECT_EQ(master.Row(2), page.Row(3));
}

TEST(MoveEventDays, EachEventOfTheFirstElevenDaysMovesOnce) {
    StringGrid timeTable(TimeTableCol::Count, 2);
    // Setting a cell in row RowCount() adds that row, so the four events take rows 2 to 5, below
    // two heading rows.
    for (const char* day : {"2024-05-01", "2024-05-02", "2024-05-11", "2024-05-12"})
        timeTable.SetCell(TimeTableCol::Day, timeTable.RowCount(), day);
    // The first day moves from 1 to 2 May, so the shift is one day. The event that arrives on 2
    // May must not be taken again with those already there, or it would end on 3 May. 11 May is
    // the eleventh day and moves to the 12th; 12 May is the twelfth and stays.
    ASSERT_TRUE(MoveEventDays(timeTable, "2024-05-02"));
    std::vector<std::string> days;
    for (int row = 2; row < timeTable.RowCount(); ++row)
        days.push_back(timeTable.Cell(TimeTableCol::Day, row));
    EXPECT_EQ(days,
              (std::vector<std::string>{"2024-05-02", "2024-05-03", "2024-05-12", "2024-05-12"}));
    EXPECT_FALSE(MoveEventDays(timeTable, "dd/mm/yyyy"));
}

TEST(ListPageWorkbook, FinanceAmountsAndNamesReadBack) {
    MainFormStore store;
    store.FeeTable[1].amount = 20;
    store.FeeTable[2].amount = 15;
    StringGrid& finance = store.GridCompetitorsFinance;
    finance = StringGrid(FinanceCol::Count, 2);
    finance.SetCell(SwimmerCol::Name, 0, "Name");
    finance.SetCell(FinanceCol::Due, 0, "Due");
    // The place of a 1 in the ten-digit texts picks the fee. 1100000000 is due for fees 1 and 2,
    // 20 + 15 = 35; 1000000000 is paid for fee 1, 20; the difference is 15. The last text is the
    // other two joined.
    finance.SetRow(2, {"CLUB", "1", "DOE, Jane", "A12", "", "", "12-U", "CAN", "1100000000",
                       "1000000000", "11000000001000000000"});
    finance.SetRow(3, {"CLUB", "1", "NOCOMMA", "A13", "", "", "12-U", "CAN", "", "", ""});
    TempFolder folder;
    const fs::path file = folder.Path() / "Financial.xlsx";
    ASSERT_TRUE(ListPageWorkbook(store, ListPageKind::Financial, kEnglish).SaveAs(file));
    // Grid row 2 comes out as row 8. The name is split at the comma: the surname goes to column 3
    // and the rest, in capitals and with its leading space, to column 2. A name without a comma
    // goes whole into column 2.
    EXPECT_THAT(
        ReaderFacts(XlsxTool(), file),
        IsSupersetOf({"sheet 0 Financial active=1 cell=A1", "cell 3 1 text Competition Name Line 1",
                      "cell 7 1 text Memb #", "cell 7 6 text Due", "cell 8 1 text A12",
                      "cell 8 2 text  JANE", "cell 8 3 text DOE", "cell 8 6 text $35.00",
                      "cell 8 7 text $20.00", "cell 8 8 text $15.00", "cell 9 2 text NOCOMMA"}));
    // Empty fee texts must not be shown as an amount of zero.
    EXPECT_EQ(ReaderFacts(XlsxTool(), file).count("cell 9 6 text $0.00"), 0u);
}

}  // namespace
}  // namespace tw
