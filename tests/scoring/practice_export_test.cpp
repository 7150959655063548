/*
 * Writes practice scores to a real .xls file, reads it back with a script, and compares the facts
 * found there with the sheet expected. Practice sets up a window with two entries, a test then
 * puts names and marks straight into it, and Export saves the workbook and returns the reader's
 * lines as a set. Rows and columns in those lines count from 0. The sheet has the title in row 1,
 * panel names in row 3, judges in rows 4 to 8, column headings in row 10 and the entries' blocks
 * from row 11.
 */
#include "scoring/practice_export.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/files/temp_folder.h"
#include "scored_event.h"
#include "support/reader_script.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::ScoredEvent;
using testing::AllOf;
using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;
using testing::StartsWith;

const fs::path kReader = fs::path(TIDEWELL_TESTS) / "platform" / "xls" / "read_xls.py";

// The practice window of an event with two entries, set up as the scoring page set it up.
PracticeScores Practice(ScoredEvent event, EntryPanelKind kind, const std::string& title) {
    // The session has to be complete before SetupPracticeScores runs, since the practice grid
    // takes its headings and entries from it. The event comes by value, so these changes stay in
    // here.
    event.session.panelKind = kind;
    event.session.eventTitle = title;
    event.session.ScoringGrid.SetCell(ScoringCol::Order, 0, "#");
    // The orders 3 and 7 differ from the rows 1 and 2 they stand in, so a row number exported by
    // mistake would be noticed.
    for (const char* order : {"3", "7"}) {
        const int row = event.AddEntry({});
        event.session.ScoringGrid.SetCell(ScoringCol::Order, row, order);
    }
    PracticeScores practice;
    SetupPracticeScores(practice, event.session);
    return practice;
}

std::set<std::string> Export(const PracticeScores& practice, const fs::path& file, bool a4) {
    XlsWriter book;
    WritePracticeWorkbook(practice, book, a4);
    // A failed save gives an empty set, and the expectations that look for facts then fail.
    if (!book.Save(file)) return {};
    return ReaderFacts(kReader, file);
}

TEST(PracticeExport, TheFileIsTheTitleMadeSafeInTheExportsFolder) {
    // The colon and the blank each become an underscore, hence the two after "Solo".
    EXPECT_EQ(PracticeExportPath("/data", "Solo: Figures", CodePage::Windows1252),
              fs::path("/data/Exports/xls/Solo__Figures_-_practice_scores.xls"));
}

TEST(PracticeExport, FiguresOfFourGiveBlocksOfFourRowsUnderTheJudgesNames) {
    ScoredEvent event = ScoredEvent::Classic(4, 5);
    event.session.classicPanel.rowCaptions = {"Figure 1", "Figure 2", "Figure 3", "Figure 4"};
    PracticeScores practice = Practice(std::move(event), EntryPanelKind::Classic, "12U Figures");
    practice.judges[0][0].name = "Lee, Ann";
    // Fourth panel, fifth judge: on the sheet this is column 4 of row 8. The second text is the
    // province.
    practice.judges[3][4] = {"Roy, Bo", "ON"};
    // Each ';' section is a figure, and its first mark is the one exported. The four sections give
    // 7.5, 7.0, 6.5 and 6.0 in rows 11 to 14.
    practice.grid.SetCell(PracticeScores::JudgeCol(1), 1,
                          "7.5^0.0^0.0^0.0^;7.0^0.0^0.0^0.0^;6.5^0.0^0.0^0.0^;6.0^0.0^0.0^0.0^;");
    practice.grid.SetCell(PracticeScores::JudgeCol(5), 2,
                          "5.5^0.0^0.0^0.0^;5.0^0.0^0.0^0.0^;4.5^0.0^0.0^0.0^;4.0^0.0^0.0^0.0^;");

    TempFolder folder;
    const std::set<std::string> facts = Export(practice, folder.Path() / "practice.xls", false);
    // A block is as high as the panel has lines and is followed by one empty row: four figures
    // take rows 11 to 14, so the second entry starts at 16.
    EXPECT_THAT(facts, IsSupersetOf({
                           "sheet 0 Practice Scores",
                           "merge 0 1 1 0 5",
                           "cell 0 1 0 text 12U Figures - practice scores",
                           "cell 0 3 1 text Figure 1",
                           "cell 0 3 4 text Figure 4",
                           "cell 0 4 0 text Prac 1",
                           "cell 0 8 0 text Prac 5",
                           "cell 0 4 1 text Lee, Ann",
                           "cell 0 8 4 text Roy, Bo",
                           "cell 0 10 0 text #",
                           "cell 0 10 5 text Prac 5",
                           // The first entry's block: rows 11 to 14, its order merged down.
                           "merge 0 11 14 0 0",
                           "cell 0 11 0 text 3",
                           "cell 0 11 1 text 7.5",
                           "cell 0 14 1 text 6.0",
                           "cell 0 11 2 text ",  // a judge who marked nothing
                           // The second after one empty row.
                           "merge 0 16 19 0 0",
                           "cell 0 16 0 text 7",
                           "cell 0 16 5 text 5.5",
                           "cell 0 19 5 text 4.0",
                           "width 0 1 3584 0",
                           "width 0 5 3584 0",
                           "setup 0 paper=1 portrait=1 margins=0.5,0.5,0.5,0.5",
                       }));
    // No province is exported, and nothing is written in rows 0, 2, 9 and 15.
    for (const std::string& fact : facts) {
        EXPECT_THAT(fact, AllOf(Not(StartsWith("cell 0 0 ")), Not(StartsWith("cell 0 2 ")),
                                Not(StartsWith("cell 0 9 ")), Not(StartsWith("cell 0 15 "))));
        // Looks for the province anywhere in a fact, so no other text on this sheet may contain
        // "ON" in capitals.
        EXPECT_THAT(fact, Not(testing::HasSubstr("ON")));
    }
    // Each style keeps its own font.
    EXPECT_THAT(facts, Contains(StartsWith("look 0 1 0 font=Arial,16,1,0")));
    EXPECT_THAT(facts, Contains(StartsWith("look 0 4 0 font=Arial,12,1,0")));
    EXPECT_THAT(facts, Contains(StartsWith("look 0 3 1 font=Arial,12,1,0")));
    EXPECT_THAT(facts, Contains(StartsWith("look 0 11 1 font=Arial,12,0,0")));
    EXPECT_THAT(facts, Contains(StartsWith("look 0 4 1 font=Arial,12,0,0")));
}

TEST(PracticeExport, ThreePanelRoutinesExportTheirLinesAndThe2022BlocksTheirParts) {
    TempFolder folder;
    {
        PracticeScores practice =
            Practice(ScoredEvent::ThreePanel(5, false), EntryPanelKind::ThreePanel, "Free Duet");
        // The cell has seven marks, but a free routine has three lines, so the block covers rows
        // 11 to 13 and the zeroes are not exported.
        practice.grid.SetCell(PracticeScores::JudgeCol(2), 1, "8.1^8.2^8.3^0.0^0.0^0.0^0.0;");
        const std::set<std::string> facts = Export(practice, folder.Path() / "free.xls", true);
        EXPECT_THAT(facts, IsSupersetOf({"merge 0 11 13 0 0", "cell 0 11 2 text 8.1",
                                         "cell 0 13 2 text 8.3", "merge 0 15 17 0 0",
                                         "setup 0 paper=9 portrait=1 margins=0.5,0.5,0.5,0.5"}));
        // Column 4 of the name row would hold a fourth panel.
        EXPECT_THAT(facts, Not(Contains(StartsWith("cell 0 3 4 "))));  // three panels named
    }
    {
        ScoredEvent event = ScoredEvent::ThreePanel(5, true);
        PracticeScores practice =
            Practice(std::move(event), EntryPanelKind::ThreePanel, "Technical Duet");
        // A technical routine uses the seven marks of the cell. The first block is rows 11 to 17,
        // and this second entry's marks run from row 19 to row 25.
        practice.grid.SetCell(PracticeScores::JudgeCol(1), 2, "1.0^2.0^3.0^4.0^5.0^6.0^7.0;");
        const std::set<std::string> facts = Export(practice, folder.Path() / "tech.xls", true);
        EXPECT_THAT(facts, IsSupersetOf({"merge 0 11 17 0 0", "merge 0 19 25 0 0",
                                         "cell 0 19 1 text 1.0", "cell 0 25 1 text 7.0"}));
    }
    {
        // Ten elements, three impression marks, three deduction counts.
        PracticeScores practice =
            Practice(ScoredEvent::ThreePanel(5, false), EntryPanelKind::System2022, "Team Free");
        // Ten elements and three impression marks. The deduction counts come after these and are
        // not included.
        practice.markRows2022 = 13;
        std::string cell;
        // Gives each mark its own value, so that the row it lands in can be checked: the tenth
        // reads 10.00 and the eleventh, the first impression mark, 11.00.
        for (int n = 1; n <= 13; ++n) cell += std::to_string(n) + ".00^";
        practice.grid.SetCell(PracticeScores::JudgeCol(3), 1, cell + "1^2^1;");
        const std::set<std::string> facts = Export(practice, folder.Path() / "2022.xls", true);
        // The block has 10 + 1 + 3 + 1 + 3 = 18 rows, from 11 to 28. Rows 21 and 25 are the gaps
        // between elements, impression marks and deductions, so a second entry starts at row 30.
        EXPECT_THAT(facts, IsSupersetOf({"merge 0 11 28 0 0", "cell 0 11 3 text 1.00",
                                         "cell 0 20 3 text 10.00", "cell 0 22 3 text 11.00",
                                         "cell 0 24 3 text 13.00", "cell 0 26 3 text 1",
                                         "cell 0 28 3 text 1", "merge 0 30 47 0 0"}));
        EXPECT_THAT(facts, Not(Contains(StartsWith("cell 0 21 3 "))));
        EXPECT_THAT(facts, Not(Contains(StartsWith("cell 0 25 3 "))));
    }
}

}  // namespace
}  // namespace tw
