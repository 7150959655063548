/*
 * Exports judging sheets to .xlsx in a temporary folder and reads them back in two ways:
 * ReadWorkbook for cell text, and ReaderFacts for text lines on fonts, fills, borders, formats and
 * widths. The sheets share one layout, with a title in row 1, headings in row 2 and entries from
 * row 3. Exports that fail are checked for their message, and the text shown after saving is
 * checked without writing a workbook.
 */
#include "exchange/scoring_workbooks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/files/temp_folder.h"
#include "platform/xlsx/workbook_reader.h"
#include "support/reader_script.h"
#include "support/scoring_entries.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

using testing::IsSupersetOf;

// Gives a test its own folder and four entries, two of them scratched. The event points at grid,
// so a test can assign new entries to it and the next Export uses them.
class ManualScoringSheetTest : public testing::Test {
protected:
    SavedWorkbook Export(ScoringSheetKind kind, int judges = 5, int elements = 0,
                         bool system2022 = false) {
        ManualSheetEvent event{.kind = kind,
                               .listedText = "12-U Figures: Ballet Leg",
                               .scoringGrid = &grid,
                               .statusCol = kStatusCol,
                               .judgesPerPanel = judges,
                               .elementCount = elements,
                               .system2022 = system2022};
        return ExportManualScoringSheet(data.Path(), event);
    }
    // Row 2 of the workbook read back, from column A to the last that holds a heading.
    std::vector<std::string> Headings(const ReadSheet& sheet) {
        std::vector<std::string> row;
        // Columns count from 1, and the first blank heading ends the row, so a gap would shorten
        // the result and fail the comparison.
        for (int col = 1; !sheet.Value(2, col).empty(); ++col) row.push_back(sheet.Value(2, col));
        return row;
    }

    TempFolder data;
    // These entries land in rows 3 to 6. The scratched "-1" shows as SCR-PRE-1 and the scratched
    // "4" as SCR-4.
    StringGrid grid = ScoringEntries({{"1", "OK"}, {"-1", "SCR"}, {"2", "OK"}, {"4", "SCR"}});
};

// Column letters count in base 26 without a zero digit: 52 is 1 * 26 + 26, hence AZ, and 703 is 1
// * 676 + 1 * 26 + 1, hence AAA. The cases sit on both sides of the steps to two and three
// letters, and 1048576 is the last row an .xlsx sheet can have.
TEST(ExcelCellName, LettersThenRow) {
    const struct {
        int col, row;
        const char* name;
    } cases[] = {{1, 1, "A1"},   {26, 1, "Z1"},   {27, 3, "AA3"},   {52, 10, "AZ10"},
                 {53, 2, "BA2"}, {702, 7, "ZZ7"}, {703, 1, "AAA1"}, {12, 1048576, "L1048576"}};
    for (const auto& c : cases) EXPECT_EQ(ExcelCellName(c.col, c.row), c.name) << c.col;
}

TEST_F(ManualScoringSheetTest, ClassicPanelsListEntriesWithJudgeAndPenaltyColumns) {
    const SavedWorkbook saved = Export(ScoringSheetKind::Classic);
    ASSERT_FALSE(saved.error) << *saved.error;
    // The colon and the spaces become underscores, so ": " gives two in a row. The sheet name is
    // changed in the same way, as Excel does not accept a colon there.
    EXPECT_EQ(saved.file,
              data.Path() / "Exports" / "XLS" / "Manual Scoring 12-U_Figures__Ballet_Leg.xlsx");
    const OpenedWorkbook book = ReadWorkbook(saved.file);
    ASSERT_TRUE(book) << book.error;
    const ReadSheet& sheet = book.sheets[0];
    EXPECT_EQ(sheet.Name(), "12-U_Figures__Ballet_Leg");
    EXPECT_EQ(sheet.Value(1, 1), "Replace this line with the Figure Name and DD");
    EXPECT_EQ(Headings(sheet), (std::vector<std::string>{"No.", "Judge 1", "Judge 2", "Judge 3",
                                                         "Judge 4", "Judge 5", "Penalty"}));
    // A scratched pre-swimmer is both.
    for (auto [row, label] : {std::pair{3, "1"}, {4, "SCR-PRE-1"}, {5, "2"}, {6, "SCR-4"}})
        EXPECT_EQ(sheet.Value(row, 1), label) << row;
    EXPECT_EQ(sheet.Value(7, 1), "");

    const std::set<std::string> facts = ReaderFacts(XlsxTool(), saved.file);
    const std::string thin = "border=thin,thin,thin,thin";
    // With five judges, columns 2 to 6 hold the scores with one decimal and column 7, or G, the
    // penalty with two. Column 8 is the first outside the table, so it has neither border nor
    // fill.
    const std::vector<std::string> looks = {
        "look 1 1 font=Calibri,12,1,- fill=- align=None,None,0 "
        "border=None,None,None,None format=General",
        "look 3 2 font=Calibri,11,0,- fill=- align=center,center,0 " + thin + " format=0.0",
        "look 3 7 font=Calibri,11,0,- fill=- align=center,center,0 " + thin + " format=0.00",
        // Scratched rows are red from A to the penalty column, and no further.
        "look 6 1 font=Calibri,11,0,- fill=FF0000 align=center,center,0 " + thin +
            " format=General",
        "look 6 7 font=Calibri,11,0,- fill=FF0000 align=center,center,0 " + thin + " format=0.00",
        "look 6 8 font=Calibri,11,0,- fill=- align=center,center,0 "
        "border=None,None,None,None format=General",
        "look 6 26 font=Calibri,11,0,- fill=- align=center,center,0 "
        "border=None,None,None,None format=General",
        "width A 12.7109 0",
        "width G 12.7109 0",
    };
    EXPECT_THAT(facts, IsSupersetOf(looks));
    // IsSupersetOf lets extra facts pass, so the absence of a width for H needs its own check.
    for (const std::string& fact : facts) EXPECT_FALSE(fact.starts_with("width H")) << fact;
}

// The judge count of 5 shapes only the technical routine here. The last two kinds get a single
// "Judge ?" column despite it, and the 2022 sheet goes by the element count: 1 + 7 + 6 = 14
// columns.
TEST_F(ManualScoringSheetTest, EachVariantHasItsHeadingsAndFormats) {
    const struct {
        ScoringSheetKind kind;
        bool system2022;
        std::vector<std::string> headings;
        std::vector<std::pair<int, std::string>> formats;  // column of row 3, its format
    } cases[] = {
        {ScoringSheetKind::TechnicalRoutine,
         false,
         {"No.", "Score 1", "Score 2", "Score 3", "Score 4", "Score 5"},
         {{2, "0.0"}, {6, "0.0"}}},
        // E = 7: elements and impressions with two decimals, the error counts whole.
        {ScoringSheetKind::System2022,
         true,
         {"No.", "Ele 1", "Ele 2", "Ele 3", "Ele 4", "Ele 5", "Ele 6", "Ele 7", "C/M", "Perf",
          "Trans", "Small", "Obvious", "Major"},
         {{2, "0.00"}, {11, "0.00"}, {12, "0"}, {14, "0"}}},
        {ScoringSheetKind::ThreePanel, false, {"No.", "Judge ?"}, {{2, "0.0"}}},
        {ScoringSheetKind::None, false, {"No.", "Judge ?"}, {{2, "0.0"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const SavedWorkbook saved = Export(c.kind, 5, 7, c.system2022);
        ASSERT_FALSE(saved.error) << *saved.error;
        const OpenedWorkbook book = ReadWorkbook(saved.file);
        ASSERT_TRUE(book) << book.error;
        // Unlike the file name, the title keeps the listed text as it is, colon included.
        EXPECT_EQ(book.sheets[0].Value(1, 1),
                  "12-U Figures: Ballet Leg Judge Name, # and Position");
        EXPECT_EQ(Headings(book.sheets[0]), c.headings);
        const std::set<std::string> facts = ReaderFacts(XlsxTool(), saved.file);
        // As columns count from 1, the number of headings is also the last column: 6 for the
        // technical routine, 14 for 2022 and 2 for the others.
        const int last = static_cast<int>(c.headings.size());
        for (const auto& [col, format] : c.formats) {
            EXPECT_THAT(facts, testing::Contains("look 3 " + std::to_string(col) +
                                                 " font=Calibri,11,0,- fill=- "
                                                 "align=center,center,0 border=thin,thin,thin,"
                                                 "thin format=" +
                                                 format));
        }
        // The scratched entry's red ends at the last column.
        EXPECT_THAT(facts,
                    testing::Contains(testing::StartsWith("look 6 " + std::to_string(last) +
                                                          " font=Calibri,11,0,- fill=FF0000")));
        EXPECT_THAT(facts,
                    testing::Contains(testing::StartsWith("look 6 " + std::to_string(last + 1) +
                                                          " font=Calibri,11,0,- fill=-")));
    }
}

TEST_F(ManualScoringSheetTest, AnotherExportReplacesTheWorkbook) {
    ASSERT_FALSE(Export(ScoringSheetKind::Classic).error);
    grid = ScoringEntries({{"7", "OK"}});
    // Three judges move the penalty from column 7 to 5, and a single entry leaves row 4 blank, so
    // leftovers from the first workbook would show.
    const SavedWorkbook saved = Export(ScoringSheetKind::Classic, 3);
    ASSERT_FALSE(saved.error);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(saved.file.parent_path())) {
        ++files;
        EXPECT_EQ(entry.path(), saved.file);
    }
    EXPECT_EQ(files, 1);
    const OpenedWorkbook book = ReadWorkbook(saved.file);
    EXPECT_EQ(book.sheets[0].Value(3, 1), "7");
    EXPECT_EQ(book.sheets[0].Value(4, 1), "");
    EXPECT_EQ(book.sheets[0].Value(2, 5), "Penalty");
}

TEST_F(ManualScoringSheetTest, AWorkbookThatCannotBeWrittenIsNamed) {
    // A file where the folder would go.
    std::ofstream(data.Path() / "Exports") << "x";
    // Exports is a plain file here, so the folders cannot be made, yet the error must still name
    // the workbook.
    const SavedWorkbook blocked = Export(ScoringSheetKind::Classic);
    ASSERT_TRUE(blocked.error);
    EXPECT_THAT(*blocked.error, testing::HasSubstr("Manual Scoring 12-U_Figures__Ballet_Leg.xlsx"));
}

TEST_F(ManualScoringSheetTest, AFolderThatRefusesTheFileLeavesNoWorkbook) {
    if (geteuid() == 0) GTEST_SKIP() << "the folder's permissions do not stop root";
    fs::create_directories(data.Path() / "Exports" / "XLS");
    // Without owner_write the folder can be listed and entered but takes no new file.
    fs::permissions(data.Path() / "Exports" / "XLS", fs::perms::owner_read | fs::perms::owner_exec);
    const SavedWorkbook readOnly = Export(ScoringSheetKind::Classic);
    // Write permission returns before the first ASSERT, which leaves the test at once on failure
    // and would otherwise keep the folder locked.
    fs::permissions(data.Path() / "Exports" / "XLS", fs::perms::owner_all);
    ASSERT_TRUE(readOnly.error);
    // The path is filled in even when the export fails, and \r separates the lines of the message.
    // What follows the path is left open.
    EXPECT_THAT(*readOnly.error, testing::StartsWith("The workbook could not be written:\r" +
                                                     readOnly.file.string() + "\r"));
    EXPECT_FALSE(fs::exists(readOnly.file));
}

// The text gives the file name without its folders. Classic sheets go to scoring tables and 2022
// sheets to judges, in line with row 1: the classic title asks for the figure and DD, the 2022
// title for the judge's details.
TEST(ManualScoringSavedText, TellsWhoGetsACopy) {
    const SavedWorkbook saved{.file = "/d/Exports/XLS/Manual Scoring Solo.xlsx",
                              .error = std::nullopt};
    EXPECT_EQ(ManualScoringSavedText(saved, ScoringSheetKind::Classic),
              "The file\rManual Scoring Solo.xlsx\rHas been saved!\r\rGive one copy to each "
              "scoring table.\rInclude the Figure Name and DD on row #1");
    EXPECT_EQ(ManualScoringSavedText(saved, ScoringSheetKind::System2022),
              "The file\rManual Scoring Solo.xlsx\rHas been saved!\r\rGive one copy to each "
              "judge.\rInclude the judge info on row #1");
}

}  // namespace
}  // namespace tw
