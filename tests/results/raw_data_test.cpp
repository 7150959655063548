/*
 * Exercises the export of an event's judge marks to an .xls workbook. The fixture fills a
 * competition in memory; ReadRawDataEvent turns one event into an input, BuildRawDataSheet turns
 * that into a sheet model, and tests compare the model with golden files and single cells. The
 * export functions run the whole path, down to a file that is read back and to the recorded
 * messages and folder requests. Grid cells a test changes must be set before the read or export,
 * since the input is taken from them.
 */
#include "results/raw_data.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/shell/recording_shell.h"
#include "results/results_fixture.h"
#include "support/reader_script.h"
#include "workbook_golden.h"

// The judges' raw data of the 2022 team final of "Junior" (group 5): panels of five judges,
// four of them giving element marks; a scratched entry, a pre-swimmer and an entry without
// marks beside the two scored ones.

namespace tw {
namespace {

namespace fs = std::filesystem;
using testing::IsSupersetOf;

struct RawDataTest : ::testing::Test {
    TempFolder data;
    Competition competition;
    ScriptedUi ui;
    RecordingShell shell;

    // FillResults comes first, and the judges and extra entries are then laid over its data.
    // GoogleTest builds a new fixture for each test, so a test may change the grids freely.
    RawDataTest() {
        FillResults(competition, data.Path());
        MainFormStore& store = competition.main;
        // Six officials before the panels; each panel's five judges and its alternate.
        store.GridTimeTable.SetCell(
            TimeTableCol::Judge, ResultsEvent::Team2022,
            "^Ref, Rae^O2^O3^O4^O5^O6^Ek, Al^Eto, Bo^Unknown, Cy^Ed, Di^Eli, Ed^Alt, E^"
            "Ia, Fe^Ib, Gus^Ic, Hal^Id, Ivy^Ie, Jo^Alt, I^");
        StringGrid& judges = store.GridJudges;
        judges.SetColCount(JudgeCol::Count);
        judges.SetRowCount(2);
        // The nations cover the forms a code is taken from: code with name, code alone, and blank.
        // "Unknown, Cy" sits on a panel but gets no row here, which gives the case of a judge who
        // cannot be found. Rows are appended from row 2 on.
        for (const auto& [name, nation] :
             std::vector<std::pair<std::string, std::string>>{{"Ek, Al", "CAN - Canada"},
                                                              {"Eto, Bo", "FRA"},
                                                              {"Ed, Di", " "},
                                                              {"Ia, Fe", "ESP - Spain"}}) {
            const int row = judges.RowCount();
            judges.SetRowCount(row + 1);
            judges.SetCell(JudgeCol::Name, row, name);
            judges.SetCell(JudgeCol::Nation, row, nation);
        }
        // Only the "OK" entry gets a total. Its mark cells hold a bare ";", so it has to appear on
        // the sheet although there are no marks to read.
        for (const auto& [club, status] : std::vector<std::pair<std::string, std::string>>{
                 {"Dolphins", "SCR"}, {"Sharks", "PRE"}, {"Orcas", "OK"}})
            AddEntry(competition, "5", "3", "1", 3,
                     {club,
                      "Roy, Zed",
                      status == "OK" ? "230.0000" : "0.0000",
                      status,
                      -1,
                      {{EntryCol::Panel1Marks, ";"}, {EntryCol::Panel2Marks, ";"}}});
    }

    // Sets the required element count in the timetable. The reader adds two to it for this event,
    // so 6 gives 8 elements and 10 gives 12.
    void Elements(int required) {
        competition.main.GridTimeTable.SetCell(TimeTableCol::Tech1, ResultsEvent::Team2022,
                                               std::to_string(required));
    }

    // The explicit choice takes the place of the picker, whose empty group and zeros name no
    // event. The pointer refers to the by-value parameter, so it is valid only during the call.
    std::optional<RawDataInput> Read(RawDataVariant variant, EventChoice choice = Team()) {
        return ReadRawDataEvent(variant, competition, ui, Picks("", 0, 0), &choice);
    }

    // Static because it serves as a default argument of Read, where no object is available. The
    // values match the group, event and round of the entries added in the constructor.
    static EventChoice Team() {
        EventChoice choice;
        choice.group = "5";
        choice.event = 3;
        choice.round = 1;
        return choice;
    }
};

TEST_F(RawDataTest, TheNationalSheetNamesTheJudgesAndKeysEachLine) {
    Elements(6);  // with a hybrid and an acrobatic element: eight
    const std::optional<RawDataInput> input = Read(RawDataVariant::National);
    ASSERT_TRUE(input);
    EXPECT_EQ(input->elements, 8);
    EXPECT_EQ(input->elementJudgeCount, 4);
    ASSERT_EQ(input->entries.size(), 3u);  // neither the scratched entry nor the pre-swimmer
    const XlsSheetModel sheet = BuildRawDataSheet(*input);
    ExpectGoldenDump(DumpSheet(sheet), "raw_data_national.txt");
    EXPECT_EQ(input->fileName, "ROUTINE_-_Junior_Team_Finals.xls");

    // Formulas as the evaluation workbook expects them, byte for byte.
    auto formula = [&](std::string_view cell) {
        // Takes a single column letter followed by a row counted from 1, while At counts both from
        // 0: "M8" becomes row 7, column 12.
        const int col = cell[0] - 'A';
        const int row = StrToInt(cell.substr(1)) - 1;
        // A missing cell, or one that is not a formula, yields an empty string, so the comparison
        // fails instead of following a null pointer.
        const XlsModelCell* found = sheet.At(row, col);
        return found && found->kind == XlsModelCell::Kind::Formula ? found->text : "";
    };
    EXPECT_EQ(formula("M8"), R"f(=IF(ISNUMBER(J8)=FALSE,"",IF(J8>11,"11 MAX","-")))f");
    // The 15 is the number of cells counted: five single ones and two ranges of five. The result
    // is how many are still empty, so adding an input cell means changing both parts.
    EXPECT_EQ(formula("P10"), "=15-COUNTA(F3,J3,J4,F6,F8,F14:F18,F25:F29)");
    // With 3 entries in J6 and 8 elements in J8 this shows "(24 Elem + 9 Impr)".
    EXPECT_EQ(formula("Q13"), R"f(="("&TEXT(J6*J8,"0")&" Elem + "&TEXT(J6*3,"0")&" Impr)")f");
    EXPECT_EQ(
        formula("V15"),
        R"f(=IF(U15>0,"Please check input!",IF(U14=U13,"Done!", IF(U14<U13,"Please input data","CLEAR excess lines"))))f");
    // The blocks: the first spans rows 37 to 55, the second starts at 56.
    EXPECT_EQ(
        formula("N56"),
        R"f(=IF(C56>$J$6,"Please leave scores blank","Please input "&TEXT($J$8,"0")&" lines for Elements and 3 for Impressions"))f");
    EXPECT_EQ(formula("E57"), R"f(=TEXT(C56,"0")&" - Or. /Name:")f");
    // Lines within a block take the entry number by reference, here from the block's first row, so
    // the number is held once and the checks on every such line can compare it with J6.
    EXPECT_EQ(formula("C40"), "=C37");
    EXPECT_EQ(formula("C52"), "=C50");
    // Three cases in order: a block beyond the entry count must be empty, a line within the
    // element count needs five numbers from 0 to 10, and a line past it must be empty again. The
    // judge without element marks is written as 0, which COUNT includes, so the line can still
    // reach five.
    EXPECT_EQ(
        formula("N40"),
        R"f(=IF(C40>$J$6,IF(COUNT(F40:J40)=0,"-","<= Please clear inputs"),IF(T40<=$J$8,IF(AND(COUNT(F40:J40)=5,ISNUMBER(J40+I40+H40+G40+F40)),IF(AND(F40>=0,F40<=10,G40>=0,G40<=10,H40>=0,H40<=10,I40>=0,I40<=10,J40>=0,J40<=10),"ok","<= scores must be numbers from 0 to 10"),"<= Please input 5 scores as numbers"),IF(COUNT(F40:J40)=0,".","Please clear excess line"))))f");
    // V19 is tested first: at zero the line shows "." whatever it holds. Otherwise the number of
    // scores wanted comes from V18 and not from a fixed five.
    EXPECT_EQ(
        formula("Z40"),
        R"f(=IF($V$19=0,".",IF(C40>$J$6,IF(COUNT(V40:X40)=0,"-","Please clear inputs"),IF(T40<=$J$8,IF(COUNT(V40:X40)=$V$18,"ok","Please input "&$V$18&" scores as numbers"),IF(COUNT(V40:X40)=0,".","Please clear excess line")))))f");
}

TEST_F(RawDataTest, TheFederationSheetGivesCodesAndLooksUpTheirNames) {
    Elements(10);  // twelve elements: no spare rows
    const std::optional<RawDataInput> input = Read(RawDataVariant::Federations);
    ASSERT_TRUE(input);
    const XlsSheetModel sheet = BuildRawDataSheet(*input);
    ExpectGoldenDump(DumpSheet(sheet), "raw_data_federations.txt");
    // Unlike the formula helper above, this returns the text of whatever kind of cell it finds, as
    // codes, names and formulas are all compared here.
    auto text = [&](int row, char col) {
        const XlsModelCell* cell = sheet.At(row - 1, col - 'A');
        return cell ? cell->text : "";
    };
    EXPECT_EQ(text(13, 'D'), "CAN");  // "CAN - Canada"
    // A judge not on the officials page has no code: the cell stays blank for the lookup.
    ASSERT_TRUE(sheet.At(14, 3));
    // Index 14 is sheet row 15, the panel's third judge, "Unknown, Cy". The kind matters: the
    // formula in E15 tests ISBLANK(D15), which is false for a cell holding an empty text, and the
    // lookup would then run.
    EXPECT_EQ(sheet.At(14, 3)->kind, XlsModelCell::Kind::Blank);
    EXPECT_EQ(text(15, 'E'), R"f(=IF(ISBLANK(D15),"-",VLOOKUP(D15,Federations,2)))f");
    EXPECT_EQ(text(24, 'F'), "ESP - Spain");
    // Counts the lines whose check in column J reads exactly "ok", so the wording of that formula
    // and this count must change together.
    EXPECT_EQ(text(7, 'L'), R"f(=COUNTIF(J39:J934,"ok"))f");
    // Twelve element rows and the impressions: a block of 19 rows.
    EXPECT_EQ(text(56, 'C'), R"f(=TEXT(A56,"0")&" - Fed:")f");
    EXPECT_EQ(
        text(54, 'J'),
        R"f(=IF(A54>$H$5,IF(COUNT(D54:H54)=0,"-","<= Please clear inputs"),IF(P54<=$H$7,IF(AND(COUNT(D54:H54)=5,ISNUMBER(H54+G54+F54+E54+D54)),IF(AND(D54>=0,D54<=10,E54>=0,E54<=10,F54>=0,F54<=10,G54>=0,G54<=10,H54>=0,H54<=10),"ok","<= scores must be numbers from 0 to 10"),"<= Please input 5 scores as numbers"),IF(COUNT(D54:I54)=0,".","Please clear excess line"))))f");
    // Columns R to T are checked only for blocks beyond the entry count, where they must be empty;
    // in a block that is in use the cell just shows ".".
    EXPECT_EQ(text(54, 'V'),
              R"f(=IF(A54>$H$5,IF(COUNTA(R54:T54)=0,"-","Please clear excess line"),"."))f");
}

// Four more elements move the second block down by one row only, since the shorter list leaves
// spare rows in its block. The start row therefore cannot be computed as one row per element.
TEST_F(RawDataTest, BlocksFollowEachOtherByTheElementCount) {
    struct Case {
        RawDataVariant variant;
        int required;
        int secondBlock;  // the sheet row of the second entry's number
    } cases[] = {
        {RawDataVariant::National, 6, 56},
        {RawDataVariant::National, 10, 57},
        {RawDataVariant::Federations, 6, 55},
        {RawDataVariant::Federations, 10, 56},
    };
    for (const Case& c : cases) {
        Elements(c.required);
        const XlsSheetModel sheet = BuildRawDataSheet(*Read(c.variant));
        // The entry number stands in column C of the national sheet and in column A of the
        // federations' one, the same columns their check formulas compare with the entry count.
        const int numberCol = c.variant == RawDataVariant::National ? 2 : 0;
        const XlsModelCell* second = sheet.At(c.secondBlock - 1, numberCol);
        ASSERT_TRUE(second) << c.required;
        EXPECT_EQ(second->kind, XlsModelCell::Kind::Number);
        EXPECT_EQ(second->number, 2) << c.required;
    }
}

// Runs both exports to disk and reads the files back, which also covers what the model tests
// cannot: the written file and the request to open its folder.
TEST_F(RawDataTest, TheWorkbooksOpenWithTheirFormulasHiddenColumnsAndRows) {
    Elements(6);
    competition.main.Settings.ScoringRules = 0;
    ExportJudgeRawDataNational(competition, ui, shell, Picks("5", 3, 1));
    const fs::path folder = data.Path() / "Exports" / "Raw Data";
    EXPECT_EQ(shell.Requests(),
              (std::vector<ShellRequest>{{ShellRequest::Kind::OpenFolder, folder.string()}}));
    // Facts give sheet, row and column from 0, so "cell 0 39 5" is F40. Numbers inside formulas
    // come back with a decimal, 11 as 11.0. These facts must be gathered before the second export,
    // which writes to the same file name.
    const std::set<std::string> national =
        ReaderFacts(XlsReader(), folder / "ROUTINE_-_Junior_Team_Finals.xls");
    // Hidden columns and rows end in 1. Column 19 is T, which the line checks compare with the
    // element count, so it is hidden but still needed.
    EXPECT_THAT(national,
                IsSupersetOf({
                    "sheet 0 Scores",
                    "cell 0 0 4 text SCORES INPUT (Version 9)",
                    "cell 0 5 9 number 3.0",
                    "cell 0 13 5 text Al Ek",
                    "cell 0 39 5 number 7.0",
                    "cell 0 39 9 number 0.0",  // the fifth judge gives no element marks
                    R"(formula 0 7 12 IF(ISNUMBER(J8)=FALSE,"",IF(J8>11.0,"11 MAX","-")))",
                    "width 0 0 0 1",
                    "width 0 19 0 1",
                    "height 0 33 300 0",
                    "height 0 34 255 1",  // rows 35 and 36 hidden
                    "height 0 35 255 1",
                    "gridlines 0 0",
                }));

    // The federations' sheet, in place of the other; the event as the caller gives it leaves
    // the folder closed.
    const EventChoice team = Team();
    ExportJudgeRawDataFederations(competition, ui, shell, Picks("", 0, 0), &team);
    EXPECT_EQ(shell.Requests().size(), 1u);
    const std::set<std::string> federations =
        ReaderFacts(XlsReader(), folder / "ROUTINE_-_Junior_Team_Finals.xls");
    EXPECT_THAT(federations,
                IsSupersetOf({
                    "cell 0 0 2 text SCORES INPUT",
                    R"(formula 0 12 4 IF(ISBLANK(D13),"-",VLOOKUP(D13,Federations,2.0)))",
                    "width 0 0 0 1",
                    "width 0 15 0 1",
                }));
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(RawDataTest, EventsWithoutRawDataAreRefused) {
    struct Case {
        EventChoice choice;
        std::string message;
    } cases[] = {
        {{"2", 0, 6}, "Not available for Figures"},
        {{"2", 1, 5}, "Only available for the new scoring method"},
        {{"9", 1, 5}, "Could not find event"},
    };
    // The messages pile up over the loop, so the newest is compared inside it and the total
    // afterwards; three in all means one for each refusal.
    for (const Case& c : cases) {
        ExportJudgeRawDataNational(competition, ui, shell,
                                   Picks(c.choice.group, c.choice.event, c.choice.round));
        ASSERT_FALSE(ui.Messages().empty());
        EXPECT_EQ(ui.Messages().back().text, c.message);
    }
    EXPECT_EQ(ui.Messages().size(), 3u);
    EXPECT_TRUE(shell.Requests().empty());
    EXPECT_FALSE(fs::exists(data.Path() / "Exports" / "Raw Data"));

    // A mark that is no number ends the command before anything is written.
    StringGrid& entries = competition.main.GridTeamComposition;
    // Puts "x" among the first panel's marks of one scored entry; the search starts at row 1,
    // below the heading row.
    for (int row = 1; row < entries.RowCount(); ++row)
        if (entries.Cell(EntryCol::Group, row) == "5" &&
            entries.Cell(EntryCol::Event, row) == "3" &&
            entries.Cell(EntryCol::Round, row) == "1" &&
            entries.Cell(EntryCol::Club, row) == "Seals")
            entries.SetCell(EntryCol::Panel1Marks, row, ";7.0^x^7.5^;7.5^6.0^7.0^;");
    EXPECT_THROW(ExportJudgeRawDataNational(competition, ui, shell, Picks("5", 3, 1)),
                 ConvertError);
    // The folder is still absent, so the marks are converted before it is created and a failed
    // export leaves nothing behind.
    EXPECT_FALSE(fs::exists(data.Path() / "Exports" / "Raw Data"));
}

// Each slash of the reporting name becomes an underscore. The two dots stay, but as part of one
// file name they are no longer a step up to the parent folder.
TEST_F(RawDataTest, AReportingNameCannotLeadOutOfTheFolder) {
    competition.main.GridTimeTable.SetCell(TimeTableCol::ReportingName, ResultsEvent::Team2022,
                                           "Junior/../Team");
    ExportJudgeRawDataNational(competition, ui, shell, Picks("5", 3, 1));
    EXPECT_TRUE(
        fs::is_regular_file(data.Path() / "Exports" / "Raw Data" / "ROUTINE_-_Junior_.._Team.xls"));
}

}  // namespace
}  // namespace tw
