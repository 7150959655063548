#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cerrno>

#include "data/grid_layouts.h"
#include "devices/standings_feeds.h"
#include "platform/files/file_call_hook.h"
#include "platform/text/text_file.h"
#include "support/demo_events.h"
#include "support/demo_scoring_page.h"
#include "support/expected_files.h"
#include "support/on_dialog.h"

namespace tw {
namespace {

using test::kThreePanelSolo;

class FeedOutputTest : public test::DemoScoringPage {
protected:
    void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    // One solo's marks, its times and Enter, once the previous commit's timer has run out.
    void ScoreSolo(const QString& mark) {
        for (int box = 0; box < 9; ++box) Type(mark);
        Type("30+");
        Type("15+");
        Type("3000");
        Page().findChild<QTimer*>(QStringLiteral("TimerScoring"))->stop();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    std::string File(std::string_view name) { return ReadBytes(folder.Path() / std::string(name)); }
    std::string Line(std::string_view name, size_t line) {
        return SplitTextLines(File(name))[line];
    }
    std::string Name(int row) { return Page().Session().ScoringGrid.Cell(ScoringCol::Name, row); }
    QPushButton* Freeze() { return Page().findChild<QPushButton*>(QStringLiteral("FreezeOutput")); }
    QString Notice() { return window->statusBar()->currentMessage(); }
};

// The files follow each commit: the entry just scored is the previous one, the one selected
// the next, the last commit the final write.
TEST_F(FeedOutputTest, TheFilesFollowEachCommitOfAThreePanelRoutine) {
    Page();
    Choose(kThreePanelSolo);
    EXPECT_EQ(Line("STANDINGS.TXT", 8), "Previous=");
    EXPECT_EQ(Line("STANDINGS.TXT", 13), "Next=##" + Name(1));
    const std::array<QString, 3> marks{"75", "80", "70"};
    for (int row = 1; row <= 3; ++row) {
        ScoreSolo(marks[static_cast<size_t>(row - 1)]);
        EXPECT_EQ(Line("STANDINGS.TXT", 8), "Previous=##" + Name(row)) << row;
        EXPECT_EQ(Line("STANDINGS.TXT", 13), "Next=##" + Name(row + 1)) << row;
        EXPECT_EQ(Line("STANDINGS.TXT", 6), "Final Results=False");
    }
    const std::string tricaster = File("STANDINGTRICASTER.TXT");
    EXPECT_NE(tricaster.find("Synchro_Score1=80.0000"), std::string::npos);
    ScoreSolo("65");
    EXPECT_EQ(Line("STANDINGS.TXT", 6), "Final Results=True");
    EXPECT_EQ(Line("STANDINGS.TXT", 13), "Next=##");
}

// A judge's column typed in the speed entry scores the entries again, and the files show the
// new scores at once.
TEST_F(FeedOutputTest, TheFilesFollowTheScoresOfASpeedEntry) {
    Page();
    Choose(kThreePanelSolo);
    for (std::string_view file : kFeedFiles)
        std::filesystem::remove(folder.Path() / std::string(file));
    OnDialog<QDialog>(
        [](QDialog& dialog) {
            auto* grid = dialog.findChild<QTableWidget*>(QStringLiteral("SpeedGrid"));
            grid->item(0, 2)->setText(QStringLiteral("9.9"));
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("OK")), Qt::LeftButton);
        },
        [&] {
            QTest::mouseDClick(Page().findChild<QLineEdit*>(QStringLiteral("Score11x3")),
                               Qt::LeftButton);
        });
    const int entry = std::stoi(Page().Session().ScoringGrid.Cell(0, 1));
    const std::string score = competition.main.GridTeamComposition.Cell(EntryCol::Score, entry);
    for (std::string_view file : kFeedFiles)
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / std::string(file))) << file;
    EXPECT_NE(File("STANDINGSDETAILED.TXT").find("9.9"), std::string::npos);
    EXPECT_NE(File("STANDINGS.TXT").find(score), std::string::npos) << score;
}

// With "Edit Score / Freeze display" down no commit changes a file; releasing it writes them
// at once.
TEST_F(FeedOutputTest, TheFreezeButtonHoldsTheFilesUntilItIsReleased) {
    Page();
    Choose(kThreePanelSolo);
    const Snapshot before = TakeSnapshot(folder.Path());
    Freeze()->click();
    ASSERT_TRUE(Page().OutputFrozen());
    const std::string standings = File("STANDINGS.TXT");
    ScoreSolo("75");
    EXPECT_EQ(File("STANDINGS.TXT"), standings);
    Freeze()->click();
    EXPECT_EQ(Line("STANDINGS.TXT", 8), "Previous=##" + Name(1));
}

// A data folder that refuses the files keeps them as they were and the status bar says so;
// the retry a second later writes them once it can, and the notice goes.
TEST_F(FeedOutputTest, AFailedWriteIsRetriedAndSaidInTheStatusBar) {
    Page();
    Choose(kThreePanelSolo);
    const std::string standings = File("STANDINGS.TXT");
    SetFileCallHook([](FileCall call) { return call == FileCall::Open ? EACCES : 0; });
    ui.QueueAnswer(Answer::Ok);  // the meet-info file cannot be saved either
    ScoreSolo("75");
    SetFileCallHook({});
    EXPECT_EQ(File("STANDINGS.TXT"), standings);
    EXPECT_TRUE(Notice().contains(QStringLiteral("STANDINGS.TXT"))) << Notice().toStdString();
    auto* retry = Page().findChild<QTimer*>(QStringLiteral("RetryTimer"));
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isActive());
    EXPECT_EQ(retry->interval(), 1000);
    retry->setInterval(0);
    retry->start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !retry->isActive(); }));
    EXPECT_EQ(Line("STANDINGS.TXT", 8), "Previous=##" + Name(1));
    EXPECT_TRUE(Notice().isEmpty());
}

// The Competition menu puts the standings file's location on the clipboard and says where to
// paste it.
TEST_F(FeedOutputTest, TheLocationOfTheStandingsFileGoesOnTheClipboard) {
    Page();
    window->Command("CopyStandingsDetailedtxtlocationtotheclipboard1")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
              (folder.Path() / "STANDINGSDETAILED.TXT").string());
    ASSERT_FALSE(ui.Messages().empty());
    EXPECT_EQ(ui.Messages().back().text,
              "Paste this location in the Run Event Standings Location in the Parvela software");
}

}  // namespace
}  // namespace tw
