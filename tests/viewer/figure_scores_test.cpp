#include "viewer/figure_scores.h"

#include <gtest/gtest.h>

#include <fstream>

#include "exchange/scoring_workbooks.h"
#include "platform/files/temp_folder.h"

namespace fs = std::filesystem;

namespace tw::viewer {
namespace {

const fs::path kFill = fs::path(TIDEWELL_TESTS) / "viewer" / "fill_workbook.py";

// Runs the operator's side: openpyxl fills cells and saves with `active` selected.
void Fill(const fs::path& file, const std::string& active, const std::string& cells = {}) {
    const std::string command =
        "/usr/bin/python3 '" + kFill.string() + "' '" + file.string() + "' " + active + " " + cells;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

TEST(NormaliseScore, AsTheScreenShowsIt) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"7", "7.0"},   {"75", "7.5"},   {"100", "10.0"}, {"10", "10"},
                 {"7.5", "7.5"}, {"", ""},        {"abc", "abc"},  {" 8 ", "8.0"},
                 {"85.5", "8.6"}, {"0", "0.0"},   {"-1", "-1"},    {"10.1", "1.0"}};
    for (const auto& c : cases) EXPECT_EQ(NormaliseScore(c.typed), c.shown) << c.typed;
}

TEST(PlaceScaled, ScalesAboutTheDesignCentreWithTheFontFollowingTheWidth) {
    const struct {
        DesignBox design;
        int width, height;
        DesignBox placed;
    } cases[] = {
        {{24, 190, 72, 80, 48}, 800, 600, {32, 190, 96, 80, 64}},       // J1
        {{112, 194, 165, 82, 48}, 1920, 1920, {356, 621, 528, 262, 153}},  // J1S
        {{24, 190, 72, 80, 48}, 600, 600, {24, 190, 72, 80, 48}},      // J1 as designed
    };
    for (const auto& c : cases) {
        const DesignBox placed = PlaceScaled(c.design, c.width, c.height);
        EXPECT_EQ(placed.left, c.placed.left);
        EXPECT_EQ(placed.top, c.placed.top);
        EXPECT_EQ(placed.width, c.placed.width);
        EXPECT_EQ(placed.height, c.placed.height);
        EXPECT_EQ(placed.fontSize, c.placed.fontSize);
    }
}

class FiguresWorkbookTest : public testing::Test {
protected:
    // The meet manager's figures scoring workbook of `judges` judges and three swimmers.
    fs::path Export(int judges) {
        StringGrid grid(20, 4);
        for (int row = 1; row <= 3; ++row) grid.SetCell(1, row, std::to_string(row));
        const ManualSheetEvent event{.kind = ScoringSheetKind::Classic,
                                     .listedText = "12-U Figures",
                                     .scoringGrid = &grid,
                                     .statusCol = 12,
                                     .judgesPerPanel = judges};
        const SavedWorkbook saved = ExportManualScoringSheet(data.Path(), event);
        EXPECT_FALSE(saved.error);
        return saved.file;
    }
    ReadSheet Read(const fs::path& file) {
        FollowedWorkbook book = ReadScoresWorkbook(file);
        EXPECT_TRUE(book) << book.error;
        return book.sheet;
    }

    TempFolder data;
};

TEST_F(FiguresWorkbookTest, TheActiveRowGivesSwimmerJudgesAndPenalty) {
    const fs::path file = Export(5);
    Fill(file, "C4",
         "A1='Ballet Leg 1.6' B4=7 C4=75 D4=100 E4=7.5 F4= G4=1");
    const ReadSheet sheet = Read(file);
    ASSERT_EQ(FindPenaltyColumn(sheet), 7);
    const SwimmerScores scores = ReadSwimmerScores(sheet, 7);
    EXPECT_EQ(scores.figureName, "Ballet Leg 1.6");
    EXPECT_EQ(scores.swimmerNumber, "2");
    EXPECT_EQ(scores.judges, (std::vector<std::string>{"7.0", "7.5", "10.0", "7.5", ""}));
    EXPECT_EQ(scores.line, "  J1: 7.0  J2: 7.5  J3: 10.0  J4: 7.5  J5: ");
    EXPECT_TRUE(scores.penaltyShown);
    EXPECT_EQ(scores.penalty, "1.0");

    // An empty penalty hides it; 0 shows 0.0.
    Fill(file, "B5", "G5=0");
    EXPECT_EQ(ReadSwimmerScores(Read(file), 7).penalty, "0.0");
    Fill(file, "B3");
    EXPECT_FALSE(ReadSwimmerScores(Read(file), 7).penaltyShown);
    // The active cell on the headings shows them, without a message.
    Fill(file, "D2");
    EXPECT_EQ(ReadSwimmerScores(Read(file), 7).swimmerNumber, "No.");
}

TEST_F(FiguresWorkbookTest, PenaltyColumnFromItsHeadingOrTheUsedRange) {
    const fs::path file = Export(3);
    EXPECT_EQ(FindPenaltyColumn(Read(file)), 5);
    // Lower case is no heading of the penalty: the used range's last column is taken, and the
    // meet manager's sheet is formatted up to Z.
    Fill(file, "A3", "E2=penalty");
    EXPECT_EQ(FindPenaltyColumn(Read(file)), 26);
    // A later heading wins; one beyond J is not looked for.
    Fill(file, "A3", "C2=Penalty E2=Penalty K2=Penalty");
    EXPECT_EQ(FindPenaltyColumn(Read(file)), 5);
}

TEST_F(FiguresWorkbookTest, AFileThatIsNoWorkbookCannotBeOpened) {
    const fs::path text = data.Path() / "scores.xlsx";
    std::ofstream(text) << "No.\tJudge 1\n";
    const FollowedWorkbook notABook = ReadScoresWorkbook(text);
    EXPECT_FALSE(notABook);
    EXPECT_EQ(notABook.error, "Could not open file\r" + text.string());
    EXPECT_FALSE(notABook.reason.empty());
    EXPECT_FALSE(ReadScoresWorkbook(data.Path() / "missing.xlsx"));
    // Cut short while it was being written.
    const fs::path file = Export(5);
    fs::resize_file(file, fs::file_size(file) / 2);
    EXPECT_FALSE(ReadScoresWorkbook(file));
}

}  // namespace
}  // namespace tw::viewer
