#include <gtest/gtest.h>

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <fstream>

#include "exchange/scoring_workbooks.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "viewer/ui/main_form.h"

namespace fs = std::filesystem;

namespace tw::viewer {
namespace {

const fs::path kFill = fs::path(TIDEWELL_TESTS) / "viewer" / "fill_workbook.py";

// `cells` goes to the shell unquoted so that it splits into separate arguments; a value with
// spaces needs its own single quotes, as in A1='Barracuda 2.0'. A failed script ends only this
// helper, not the calling test, because ASSERT_EQ merely returns from the function it stands in.
void Fill(const fs::path& file, const std::string& active, const std::string& cells = {}) {
    const std::string command =
        "/usr/bin/python3 '" + kFill.string() + "' '" + file.string() + "' " + active + " " + cells;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

class ViewerWindowTest : public testing::Test {
protected:
    // The meet manager's figures scoring workbook for `judges` judges and four swimmers.
    fs::path Export(int judges, const std::string& listedText = "12-U Figures") {
        StringGrid grid(20, 5);
        // Grid row 0 stays blank. The swimmer of grid row 1 lands in workbook row 3, below the
        // title and the headings, so active row 4 means swimmer 2.
        for (int row = 1; row <= 4; ++row) grid.SetCell(1, row, std::to_string(row));
        const ManualSheetEvent event{.kind = ScoringSheetKind::Classic,
                                     .listedText = listedText,
                                     .scoringGrid = &grid,
                                     .statusCol = 12,
                                     .judgesPerPanel = judges};
        const SavedWorkbook saved = ExportManualScoringSheet(data.Path(), event);
        EXPECT_FALSE(saved.error);
        return saved.file;
    }
    // Looks for a label first and falls back to a group box, so `name` must belong to one of the
    // two in the main form.
    QString Text(const char* name) {
        if (auto* label = form.findChild<QLabel*>(QString::fromLatin1(name))) return label->text();
        return form.findChild<QGroupBox*>(QString::fromLatin1(name))->title();
    }

    TempFolder data;
    ScriptedUi ui;
    // Takes `ui` in its constructor, so it must be declared after it; destruction in reverse order
    // then removes the form before `ui` and the folder. `screen` in turn needs the finished form.
    TMainForm form{ui};
    TScoresScreen& screen = form.ScoresScreen();
};

TEST_F(ViewerWindowTest, FollowsTheSavedActiveRowOnBothWindows) {
    const fs::path file = Export(5);
    // Whole numbers above 10 are typed without their point: 75 shows as 7.5 and 100 as 10.0. G3,
    // the penalty cell, is left empty, which is why the penalty is expected hidden below.
    Fill(file, "B3", "A1='Barracuda 2.0' B3=7 C3=75 D3=8 E3=8.5 F3=100");
    form.show();
    EXPECT_EQ(Text("GroupBoxSteps"), "Step 1");
    EXPECT_FALSE(form.findChild<QPushButton*>("ButtonShowScores")->isEnabled());

    form.DropFiles({file});
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(Text("GroupBoxSteps"), "Step 2");
    // Column 1 holds the swimmer's number and columns 2 to 6 the five judges, which puts the
    // penalty in column 7.
    EXPECT_EQ(form.PenaltyColumn(), 7);
    EXPECT_TRUE(form.TimerExcel().isActive());
    EXPECT_FALSE(form.findChild<QPushButton*>("ButtonFileSelect")->isEnabled());
    // Five judges: places 6 and 7 stay empty.
    EXPECT_TRUE(screen.JudgeLabels()[5]->isHidden());
    EXPECT_TRUE(screen.JudgeScoreLabels()[6]->isHidden());
    EXPECT_FALSE(screen.JudgeScoreLabels()[4]->isHidden());

    form.TimerExcelTimer();
    EXPECT_EQ(Text("GroupBoxScores"), "Scores for Swimmer # 1");
    EXPECT_EQ(Text("LabelScores1"), "  J1: 7.0  J2: 7.5  J3: 8.0  J4: 8.5  J5: 10.0");
    EXPECT_EQ(Text("FigureName"), "Barracuda 2.0");
    EXPECT_EQ(screen.SwimmerNum()->text(), "# 1");
    EXPECT_EQ(screen.JudgeScoreLabels()[1]->text(), "7.5");
    EXPECT_TRUE(screen.PenScore()->isHidden());
    EXPECT_TRUE(form.TimerExcel().isActive());

    // The operator moves to the next swimmer and saves: one poll brings the whole row.
    Fill(file, "A4", "B4=6 C4=6.5 D4=7 E4=7 F4=7.5 G4=1");
    form.TimerExcelTimer();
    EXPECT_EQ(Text("GroupBoxScores"), "Scores for Swimmer # 2");
    EXPECT_EQ(screen.SwimmerNum()->text(), "# 2");
    EXPECT_EQ(screen.JudgeScoreLabels()[0]->text(), "6.0");
    EXPECT_EQ(screen.JudgeScoreLabels()[4]->text(), "7.5");
    EXPECT_FALSE(screen.PenScore()->isHidden());
    EXPECT_EQ(screen.PenScore()->text(), "1.0");

    // Cut short while being saved: the last scores stay, the reason shows, polling goes on.
    fs::resize_file(file, fs::file_size(file) / 2);
    form.TimerExcelTimer();
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(screen.SwimmerNum()->text(), "# 2");
    EXPECT_EQ(Text("LabelScores1"), "  J1: 6.0  J2: 6.5  J3: 7.0  J4: 7.0  J5: 7.5");
    // Only a departure from the usual instruction is checked, so the test does not depend on the
    // wording of the reason.
    EXPECT_NE(Text("LabelInstructions2"), "Press Save after you have entered the scores.");
    EXPECT_TRUE(form.TimerExcel().isActive());
    // Saved whole again: the next tick reads it.
    const fs::path again = Export(5);
    // The form is not told about this path. The step relies on the same event text exporting to
    // the same file name, the one already being followed.
    Fill(again, "A5", "B5=9");
    form.TimerExcelTimer();
    EXPECT_EQ(screen.SwimmerNum()->text(), "# 3");
    EXPECT_EQ(Text("LabelInstructions2"), "Press Save after you have entered the scores.");
}

TEST_F(ViewerWindowTest, TheWorkbookOfAnEventNamedInFrenchIsListedAndShownAsItHoldsIt) {
    // \xC9 is É as a single Latin-1 byte, and the escape ends there because q is no hex digit. The
    // file name listed below must carry the same letter as Unicode, with underscores for the
    // spaces.
    Export(5, "Age Group 12 and Under \xC9quipe Finales");
    // What the file choice lists of the export folder, and the path it hands back.
    const QDir folder(QString::fromStdString((data.Path() / "Exports" / "XLS").string()));
    const QStringList listed = folder.entryList(QDir::Files);
    ASSERT_EQ(
        listed,
        QStringList{QStringLiteral("Manual Scoring Age_Group_12_and_Under_Équipe_Finales.xlsx")});
    const fs::path file = folder.filePath(listed.front()).toStdString();
    // The figure's name typed in the spreadsheet program, accents and Chinese alike, shows as
    // the workbook holds it.
    Fill(file, "B3", "A1='Barracuda Écarteur 鹭式 1.9' B3=7");
    form.OpenScoresWorkbook(file);
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(Text("GroupBoxSteps"), "Step 2");
    form.TimerExcelTimer();
    EXPECT_EQ(Text("FigureName"), QStringLiteral("Barracuda Écarteur 鹭式 1.9"));
}

TEST_F(ViewerWindowTest, RefusesWhatItCannotFollow) {
    // The name ends in .xlsx, so it is the content that gets the file refused.
    const fs::path text = data.Path() / "notes.xlsx";
    std::ofstream(text) << "not a workbook";
    form.OpenScoresWorkbook(text);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, "Could not open file\r" + text.string());
    EXPECT_EQ(Text("GroupBoxSteps"), "Step 1");
    EXPECT_FALSE(form.TimerExcel().isActive());

    // Two files are refused for their number: one message is added, and it is not the one about
    // opening.
    form.DropFiles({text, text});
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[1].text, "Please drag a single excel file only!");
    // A dropped path that does not exist is passed over silently, so the count stays at 2.
    form.DropFiles({data.Path() / "gone.xlsx"});
    EXPECT_EQ(ui.Messages().size(), 2u);
    EXPECT_TRUE(form.ScoresFileName().empty());
}

TEST_F(ViewerWindowTest, ScoresScreenBesideTheMainWindowThenScaledToItsSize) {
    Fill(Export(3), "B3");
    form.show();
    // The path is spelled out from the default event text, its space turned into an underscore.
    form.DropFiles({data.Path() / "Exports" / "XLS" / "Manual Scoring 12-U_Figures.xlsx"});
    EXPECT_TRUE(screen.JudgeLabels()[3]->isHidden());
    auto* showScores = form.findChild<QPushButton*>("ButtonShowScores");
    showScores->click();
    ASSERT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.frameGeometry().left(),
              form.frameGeometry().left() + form.frameGeometry().width());
    // The design's scale is the window's outer size, frame included.
    const QSize frame = screen.frameGeometry().size() - screen.size();
    // At the design's size the right column's scores stand in line with the penalty below them.
    screen.resize(QSize(600, 600) - frame);
    auto* penalty = screen.findChild<QLabel*>("PenScore");
    for (const char* judge : {"J5S", "J6S", "J7S"})
        EXPECT_EQ(screen.findChild<QLabel*>(judge)->x(), penalty->x()) << judge;
    EXPECT_EQ(penalty->x(), 376);
    // resize() sets the inner size, so the frame is taken off to make the outer size 800 by 600.
    screen.resize(QSize(800, 600) - frame);
    QLabel* j1 = screen.JudgeLabels()[0];
    // Width grows by 800/600: left 24 becomes 32, width 72 becomes 96 and font 48 becomes 64.
    // Height is still the design's 600, so top 190 and height 80 stay.
    EXPECT_EQ(j1->geometry(), QRect(32, 190, 96, 80));
    EXPECT_EQ(j1->font().pointSize(), 64);
    // Hidden judges stay hidden through every resize.
    EXPECT_TRUE(screen.JudgeLabels()[3]->isHidden());
    showScores->click();
    EXPECT_FALSE(screen.isVisible());
    // Hiding and showing again must keep the size set above.
    showScores->click();
    EXPECT_EQ(screen.frameGeometry().size(), QSize(800, 600));

    // The pictures follow one another, the first after the sixth.
    for (int tick = 1; tick <= 6; ++tick) {
        form.TimerImageTimer();
        // The index runs 1, 2, 3, 4, 5 and returns to 0 on the sixth tick.
        EXPECT_EQ(form.ImageIndex(), tick % 6);
    }
}

}  // namespace
}  // namespace tw::viewer
