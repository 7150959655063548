/*
 * Builds a small competition in memory, exports its results to an .xls file in a temporary folder,
 * reads the file back with a separate reader and compares the cells. SetUp fills the grids before
 * each test, Export turns a saved workbook into a set of text facts, and Lines turns those facts
 * into result rows. A test that needs other data changes the grids between SetUp and its export.
 * The later tests cover the file's name, names in another code page, and what stays on disk when a
 * score cannot be converted or a file call fails.
 */
#include "exchange/all_results_workbook.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "data/grid_layouts.h"
#include "platform/convert/convert.h"
#include "data/competition_files.h"
#include "platform/files/failing_calls.h"
#include "platform/files/temp_folder.h"
#include "support/reader_script.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

struct WorkbookEntry {
    std::string club, members, reserves, status, order, score, overall, visitor{};
};

class ResultsWorkbookTest : public testing::Test {
protected:
    void SetUp() override {
        MainFormStore& store = competition.main;
        store.DataFolder = folder.Path();
        // The ampersands and the blanks round the location are expected to come out as "and" and
        // trimmed text in the sheet, while the file name keeps the "&".
        store.Settings.Title1 = "Spring & Summer";
        store.Settings.Title2 = "Open";
        store.Settings.Location = " Halden & Moss ";
        store.Settings.Start = "2024-05-18";
        store.Settings.End = "2024-05-19";
        store.Settings.PageSize = 1;
        // Event 2 in round 1 is expected as "Junior Duet Finals": the group's alternate name in
        // place of "G1", then the first name of each pair.
        store.AgeGroupTable[1] = {.name = "G1", .alternateName = "Junior", .inUse = true};
        store.EventTable[0].names = {"Figures", "Figures"};
        store.EventTable[1].names = {"Solo", "Solo"};
        store.EventTable[2].names = {"Duet", "Duo"};
        store.PhaseTable[1].names = {"Finals", "Finales"};
        store.PhaseTable[6].names = {"Figures", "Figures"};
        // Swimmers without a row here, such as "TWO, Bea", are expected to have an empty
        // membership column.
        store.GridCompetitors.SetRowCount(4);
        store.GridCompetitors.SetCell(SwimmerCol::Name, 1, "ONE, Ann");
        store.GridCompetitors.SetCell(SwimmerCol::Number, 1, "M-1");
        store.GridCompetitors.SetCell(SwimmerCol::Name, 2, "RES, Cat");
        store.GridCompetitors.SetCell(SwimmerCol::Number, 2, "M-3");
        store.GridCompetitors.SetCell(SwimmerCol::Name, 3, "X, Al");
        store.GridCompetitors.SetCell(SwimmerCol::Number, 3, "M-9");

        // A duet that carries a quarter over: second on its own points, first overall.
        Event("2", "1", "25", "",
              {{"Bergen", ";ONE, Ann;TWO, Bea;", ";RES, Cat;", "", "3", "80.0000", "95.0000"},
               {"Oslo", ";X, Al;Y, Bo;", "", "", "1", "85.0000", "90.0000"},
               {"Show", ";PRE, Pia;", "", "PRE", "2", "99.0000", "99.0000"}});
        // Equal scores share a rank; an entry after a visitor takes the visitor's number.
        Event("1", "1", "0", "Solo Show",
              {{"A", ";A, A;", "", "", "1", "70.0000", ""},
               {"B", ";B, B;", "", "SCR", "2", "70.0000", ""},
               {"C", ";C, C;", "", "", "3", "60.0000", ""},
               {"V", ";V, V;", "", "", "4", "75.0000", "", "1"},
               {"D", ";D, D;", "", "", "5", "65.0000", ""}});
        Event("0", "6", "0", "", {});
    }

    // Appends one timetable row, and one composition row for each entry, tied together by the same
    // event and round. Those two texts are not moved from, because the loop needs them again.
    void Event(std::string event, std::string round, std::string carryOver,
               std::string reportingName, const std::vector<WorkbookEntry>& entries) {
        MainFormStore& store = competition.main;
        StringGrid& t = store.GridTimeTable;
        // Row 2 is the earliest an event can take: a grid of no rows gives row 2 and then has 3
        // rows, so the next call gives row 3.
        const int row = std::max(t.RowCount(), 2);
        t.SetRowCount(row + 1);
        t.SetCell(TimeTableCol::Group, row, "1");
        t.SetCell(TimeTableCol::Event, row, event);
        t.SetCell(TimeTableCol::Type, row, round);
        t.SetCell(TimeTableCol::CarryOverPercent, row, std::move(carryOver));
        t.SetCell(TimeTableCol::ReportingName, row, std::move(reportingName));
        StringGrid& g = store.GridTeamComposition;
        for (const WorkbookEntry& e : entries) {
            // Entries start at row 1 and run on across calls. If the grid starts with at most one
            // row, the duets take rows 1 to 3 and the solos 4 to 8, so club A has row 4, which two
            // later tests change.
            const int n = std::max(g.RowCount(), 1);
            g.SetRowCount(n + 1);
            g.SetCell(EntryCol::Group, n, "1");
            g.SetCell(EntryCol::Event, n, event);
            g.SetCell(EntryCol::Round, n, round);
            g.SetCell(EntryCol::Club, n, e.club);
            g.SetCell(EntryCol::Swimmers, n, e.members);
            g.SetCell(EntryCol::Reserves, n, e.reserves);
            g.SetCell(EntryCol::Status, n, e.status);
            g.SetCell(EntryCol::Order, n, e.order);
            g.SetCell(EntryCol::Score, n, e.score);
            g.SetCell(EntryCol::ChampionshipTotal, n, e.overall);
            g.SetCell(EntryCol::Visitor, n, e.visitor);
        }
    }

    // What the reader finds: "row col value" for each cell, and the other facts as they are.
    std::set<std::string> Export(int kind) {
        // A function that returns a value cannot use ASSERT, so the reader still runs after a
        // failed save. The path is built with Windows1252, so a competition in another code page
        // cannot use this helper.
        const FileResult saved = ExportResultsWorkbook(competition, "Spring & Summer Open", kind);
        EXPECT_TRUE(saved) << saved.error;
        return ReaderFacts(XlsReader(), ResultsWorkbookPath(folder.Path(), "Spring & Summer Open",
                                                            kind, CodePage::Windows1252));
    }

    // The result lines from row 8: "event|rank|order|score|swimmer|club|membership".
    static std::vector<std::string> Lines(const std::set<std::string>& facts) {
        // The set orders facts as text, where "cell 0 10 0" comes before "cell 0 7 0", so the
        // cells are keyed again by row and column as numbers.
        std::map<std::pair<int, int>, std::string> cells;
        for (const std::string& fact : facts) {
            std::istringstream in(fact);
            std::string what, kind;
            int sheet, row, col;
            if (!(in >> what >> sheet >> row >> col >> kind) || what != "cell") continue;
            std::string value;
            // Takes the rest of the line, since >> would cut "ONE, Ann" at its blank. The value
            // still starts with the separating blank, which substr(1) drops.
            std::getline(in, value);
            cells[{row, col}] = value.empty() ? "" : value.substr(1);
        }
        std::vector<std::string> lines;
        // Rows count from 0, so row 7 is the eighth, below the headings in row 6. The first row
        // without a cell in column 0 ends the list; a cell missing further right gives an empty
        // field.
        for (int row = 7; cells.contains({row, 0}); ++row) {
            std::string line;
            for (int col = 0; col < 7; ++col)
                line += (col ? "|" : "") + (cells.contains({row, col}) ? cells[{row, col}] : "");
            lines.push_back(line);
        }
        return lines;
    }

    TempFolder folder;
    Competition competition;
};

TEST_F(ResultsWorkbookTest, IndividualRoutineResultsListEverySwimmerAndReserve) {
    // The duet with status PRE is left out despite its 99 points, while B with SCR is listed.
    // Visitor V shows 1 without using up a place, so B gets 1 too; A ties with B at 70.0 and keeps
    // 1; D follows two ranked entries and gets 3, and C gets 4.
    const std::set<std::string> facts = Export(ResultsWorkbookKind::RoutineIndividual);
    EXPECT_EQ(Lines(facts), (std::vector<std::string>{
                                "Junior Duet Finals|1.0|1.0|85.0|X, Al|Oslo|M-9",
                                "Junior Duet Finals|1.0|1.0|85.0|Y, Bo|Oslo|",
                                "Junior Duet Finals|2.0|3.0|80.0|ONE, Ann|Bergen|M-1",
                                "Junior Duet Finals|2.0|3.0|80.0|TWO, Bea|Bergen|",
                                "Junior Duet Finals|2.0|3.0|80.0|[R] RES, Cat|Bergen|M-3",
                                "Solo Show|1.0|4.0|75.0|V, V|V|",
                                "Solo Show|1.0|2.0|70.0|B, B|B|",
                                "Solo Show|1.0|1.0|70.0|A, A|A|",
                                "Solo Show|3.0|5.0|65.0|D, D|D|",
                                "Solo Show|4.0|3.0|60.0|C, C|C|",
                            }));
    EXPECT_TRUE(facts.contains("sheet 0 Routine Results individual"));
    EXPECT_TRUE(facts.contains("cell 0 2 0 text Spring and Summer Open"));
    EXPECT_TRUE(facts.contains("cell 0 3 0 text Halden and Moss"));
    EXPECT_TRUE(facts.contains("cell 0 4 0 text 2024-05-18 to 2024-05-19"));
    EXPECT_TRUE(facts.contains("cell 0 6 6 text MEMB#"));
    EXPECT_TRUE(facts.contains("setup 0 paper=9 portrait=1 margins=0.5,0.5,0.5,0.5"));
    EXPECT_TRUE(
        facts.contains("look 0 6 0 font=Arial,12,1,1,32767 align=1,1,0 "
                       "border=0,0,0,0,0 fill=0,64 format=General"));
    EXPECT_TRUE(
        facts.contains("look 0 7 3 font=Arial,12,0,0,32767 align=3,2,0 "
                       "border=0,0,0,0,0 fill=0,64 format=0.00"));
}

TEST_F(ResultsWorkbookTest, ClubsOverallResultsGiveOneLineAnEntryRankedOnCarriedOverPoints) {
    // The duet's carry-over is "25", so Bergen leads with 95.0 to 90.0 although its own 80.0 is
    // below Oslo's 85.0. An entry's line has no swimmer, and its membership is that of the first
    // member.
    const std::vector<std::string> lines = Lines(Export(ResultsWorkbookKind::OverallClubs));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Junior Duet Finals|1.0|3.0|95.0||Bergen|M-1");
    EXPECT_EQ(lines[1], "Junior Duet Finals|2.0|1.0|90.0||Oslo|M-9");
    // The carry-over of "0" ranks on the entry's own points, empty overall cells or not.
    EXPECT_EQ(lines[6], "Solo Show|4.0|3.0|60.0||C|");
}

TEST_F(ResultsWorkbookTest, TheFileIsNamedByKindInAFolderMadeWhenMissing) {
    EXPECT_EQ(ResultsWorkbookPath("/data", "Spring & Summer Open", 4, CodePage::Windows1252),
              fs::path("/data/Exports/xls/Spring_&_Summer_Open-overall results clubs.xls"));
    // SetUp makes no Exports folder, so a workbook that can be read back shows that the export
    // made it.
    ASSERT_FALSE(fs::exists(folder.Path() / "Exports"));
    EXPECT_FALSE(Lines(Export(ResultsWorkbookKind::RoutineClubs)).empty());
}

// A competition of Chinese names (GBK): the file is named, and its names are written, in
// Chinese.
TEST_F(ResultsWorkbookTest, AChineseCompetitionsWorkbookIsNamedAndWrittenInChinese) {
    // This setting makes the export take the grid texts as GBK bytes, so the path must also be
    // asked for with CodePage::Gbk to name the same file.
    competition.main.Settings.OtherLanguage = true;
    StringGrid& entries = competition.main.GridTeamComposition;
    for (int row = 1; row < entries.RowCount(); ++row)
        if (entries.Cell(EntryCol::Club, row) == "Oslo")
            entries.SetCell(EntryCol::Club, row, "\xB0\xC2\xCB\xB9\xC2\xBD");  // 奥斯陆
    const std::string title = "\xB4\xBA\xBC\xBE";                              // 春季
    ASSERT_TRUE(ExportResultsWorkbook(competition, title, ResultsWorkbookKind::RoutineClubs));
    const fs::path file =
        ResultsWorkbookPath(folder.Path(), title, ResultsWorkbookKind::RoutineClubs, CodePage::Gbk);
    EXPECT_EQ(file.filename(), "春季-routine results clubs.xls");
    const std::vector<std::string> lines = Lines(ReaderFacts(XlsReader(), file));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Junior Duet Finals|1.0|1.0|85.0||奥斯陆|M-9");
}

TEST_F(ResultsWorkbookTest, AScoreThatIsNoNumberEndsTheCommandAndKeepsThePreviousFile) {
    Export(ResultsWorkbookKind::RoutineIndividual);
    const fs::path file =
        ResultsWorkbookPath(folder.Path(), "Spring & Summer Open", 1, CodePage::Windows1252);
    // Throws when the file is missing, so the path made with the plain number 1 must be the one
    // RoutineIndividual was exported to.
    const auto before = fs::last_write_time(file);
    // The second character is the letter O. The error leaves the export as an exception, not as a
    // FileResult, and must come before the old file is replaced.
    competition.main.GridTeamComposition.SetCell(EntryCol::Score, 4, "7O.0");
    EXPECT_THROW(ExportResultsWorkbook(competition, "Spring & Summer Open", 1), ConvertError);
    EXPECT_EQ(fs::last_write_time(file), before);
}

// A full disk or a failing drive at any call keeps the workbook of the last export, and the
// message names the file and the reason; only a refusal of the file itself (the spreadsheet
// program holding it) is said to be probably the file being open.
TEST_F(ResultsWorkbookTest, AWorkbookThatCannotBeSavedKeepsTheOldOneAndSaysWhy) {
    const int kind = ResultsWorkbookKind::RoutineIndividual;
    const fs::path file =
        ResultsWorkbookPath(folder.Path(), "Spring & Summer Open", kind, CodePage::Windows1252);
    Export(kind);
    const std::string old = ReadBytes(file);
    // Gives the second export other bytes; without that the sweep below could not tell a kept
    // workbook from a replaced one.
    competition.main.GridTeamComposition.SetCell(EntryCol::Score, 4, "71.5");
    ASSERT_TRUE(ExportResultsWorkbook(competition, "Spring & Summer Open", kind));
    const std::string renewed = ReadBytes(file);
    ASSERT_NE(renewed, old);

    const int calls = FailEachFileCall([&](int error, int call) {
        SCOPED_TRACE(Reason(error) + " at call " + std::to_string(call));
        // Puts the old workbook back, so that each round starts alike however the last one ended.
        WriteBytes(file, old);
        const FileResult saved = ExportResultsWorkbook(competition, "Spring & Summer Open", kind);
        EXPECT_EQ(Entries(file.parent_path()), std::set<std::string>{file.filename().string()});
        if (saved) {
            EXPECT_EQ(ReadBytes(file), renewed);
            return;
        }
        EXPECT_EQ(ReadBytes(file), old);
        const Bilingual told = WorkbookNotSaved(saved);
        EXPECT_EQ(told.english, "Could not save the file\r" + file.string() + "\r" + Reason(error));
    });
    // Keeps the sweep from passing when the hook saw hardly any calls.
    EXPECT_GT(calls, 5);

    // A hook's non-zero result makes the call fail with that error, and 0 lets it go on. It is
    // removed before the check so that it cannot reach later file work.
    SetFileCallHook([](FileCall call) { return call == FileCall::Open ? EACCES : 0; });
    const FileResult refused = ExportResultsWorkbook(competition, "Spring & Summer Open", kind);
    SetFileCallHook({});
    EXPECT_EQ(WorkbookNotSaved(refused).english,
              "Could not save the file.\rIt is probably open.\rClose it and try again\r" +
                  file.string() + "\rPermission denied");
}

}  // namespace
}  // namespace tw
