// A program killed right after "OK (enter)" has returned: the scores committed are on the disk.
// This test program runs itself a second time as the program to kill: that run opens the data
// folder it is given in the main window, scores by keystrokes, says so on its output and waits.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/settings_file.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/shell/recording_shell.h"
#include "scoring/scored_event.h"
#include "scoring/ui/scoring_page.h"
#include "shell/ui/main_form.h"
#include "support/demo_events.h"
#include "support/judges_marks.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using test::Packed;
using test::PackedElements;
using test::Stored;
using test::Typed;

// The demo's events scored; the classic solo is given four panels of three judges.
using test::kJuniorTechnicalSolo;
using test::kSoloTwelveAndUnder;
using test::kTechnicalTeam;

// The run to be killed finds its data folder here.
constexpr const char* kFolderVariable = "TIDEWELL_KILLED_AFTER_COMMIT";
constexpr const char* kScoredLine = "SCORED";

const std::vector<int> kSoloTenths{70, 74, 68};
const std::vector<std::array<int, 3>> kTeamTenths{{80, 75, 70}, {70, 70, 65}};

// The entries of an event in start order (GridTeamComposition rows).
std::vector<int> EntriesOf(const Competition& competition, const char* group, const char* event,
                           const char* round) {
    const StringGrid& entries = competition.main.GridTeamComposition;
    std::vector<int> rows;
    for (int row = 1; row < entries.RowCount(); ++row)
        if (entries.Cell(EntryCol::Group, row) == group &&
            entries.Cell(EntryCol::Event, row) == event &&
            entries.Cell(EntryCol::Round, row) == round)
            rows.push_back(row);
    return rows;
}

// The operator at the Scoring page of the main window, on the competition of `folder`.
class Operator {
public:
    explicit Operator(const fs::path& folder) {
        competition_.main.DataFolder = folder;
        LoadCompetition(competition_, ui_, 1920);
        window_ = std::make_unique<TMainForm>(competition_, ui_, shell_, folder);
        window_->ApplyStoreToFrame();
        window_->resize(1366, 768);
        window_->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
        window_->SetNotebookPage(Page::Scoring);
        page_ = window_->findChild<ScoringPage*>();
    }

    const ScriptedUi& Ui() const { return ui_; }
    ScoringPage& Page() { return *page_; }
    // The event chosen from the list with Enter: the key is let go over the box that took the
    // focus, which must store nothing.
    void Choose(int line) {
        page_->findChild<QComboBox*>(QStringLiteral("ScoreEventList"))->setCurrentIndex(line);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
    }
    void Type(const QString& keys) { QTest::keyClicks(QApplication::focusWidget(), keys); }
    void TypeAll(const std::vector<QString>& marks) {
        for (const QString& mark : marks) Type(mark);
    }
    void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    // A click on the selected entry's row of the scoring grid, where the last commit moved.
    void ClickSelectedRow() {
        auto* view = page_->findChild<QTableView*>(QStringLiteral("ScoringGrid"));
        const int row = page_->Session().ScoringGrid.CurrentRow();
        const QRect cell = view->visualRect(view->model()->index(row - 1, 2));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // "Enter Scores Judge by Judge" for figures and the classic panels, chosen before any event.
    void EnterClassicMarksJudgeByJudge() {
        QTimer::singleShot(0, [] {
            auto* dialog = static_cast<QDialog*>(QApplication::activeModalWidget());
            QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("Choice37")),
                              Qt::LeftButton);
            dialog->accept();
        });
        window_->Command("ChangeHowIEnterScoresManually1")->trigger();
        window_->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    // Enter once the scoring timer of the previous commit has run out.
    void Enter() {
        page_->findChild<QTimer*>(QStringLiteral("TimerScoring"))->stop();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    int SelectedEntry() {
        const StringGrid& grid = page_->Session().ScoringGrid;
        return std::stoi(grid.Cell(ScoringCol::EntryRow, grid.CurrentRow()));
    }

private:
    Competition competition_;
    ScriptedUi ui_;
    RecordingShell shell_;
    std::unique_ptr<TMainForm> window_;
    ScoringPage* page_ = nullptr;
};

// The run to be killed: a classic solo, a 3-panel technical team and a 2022 technical solo, each
// entry's row clicked and its marks typed; after the last "OK (enter)" it says so and waits to be
// killed.
TEST(KilledAfterCommit, ScoresThreeEventsThenWaits) {
    const char* folder = std::getenv(kFolderVariable);
    if (!folder) GTEST_SKIP() << "the run that TheCommittedScoresAreOnTheDisk kills";
    Operator op{fs::path(folder)};

    // Judge by judge, each swimmer starts on the first panel whichever panel was typed last.
    op.EnterClassicMarksJudgeByJudge();
    op.Choose(kSoloTwelveAndUnder);
    for (size_t i = 0; i < kSoloTenths.size(); ++i) {
        op.ClickSelectedRow();
        // The last swimmer's marks are typed with a comma for the point: "7,5".
        std::vector<QString> marks = Typed(kSoloTenths[i]);
        if (i == 2)
            for (QString& mark : marks) mark.insert(1, QLatin1Char(','));
        for (const QString& mark : marks)
            for (int panel = 1; panel <= 4; ++panel) op.Type(mark);
        op.Enter();
    }

    op.Choose(kTechnicalTeam);
    for (const std::array<int, 3>& tenths : kTeamTenths) {
        op.ClickSelectedRow();
        op.TypeAll(Typed(tenths[0]));
        op.TypeAll(Typed(tenths[1]));
        const std::vector<QString> element = Typed(tenths[2]);
        for (int judge = 0; judge < 3; ++judge)
            for (int row = 3; row <= 7; ++row) op.Type(element[static_cast<size_t>(judge)]);
        op.Type("30+");
        op.Type("15+");
        op.Type("3456");
        op.Enter();
    }

    op.Choose(kJuniorTechnicalSolo);
    const int entry2022 = op.SelectedEntry();
    op.ClickSelectedRow();
    const auto type = [&](const char* keys) { op.Type(QString::fromLatin1(keys)); };
    type("7/75807265");          // judge 1, elements 1 to 5 (7.25 is 7 then 2)
    type("75758/7/7/");          // judge 2
    type("7/8/757565");          // judge 3
    type("7-7/7/8/757/7-757-");  // impression, judge after judge
    type("020100");              // synchronization: 2 small, 1 obvious, no major
    op.Enter();

    std::printf("%s %d %zu\n", kScoredLine, entry2022, op.Ui().Messages().size());
    std::fflush(stdout);
    for (;;) pause();
}

TEST(KilledAfterCommit, TheCommittedScoresAreOnTheDisk) {
    TempFolder folder;
    fs::copy(TIDEWELL_DEMO, folder.Path(), fs::copy_options::recursive);
    // The classic solo given the four panels of three that figures have.
    const fs::path settings = folder.Path() / "HavelTidewell.Ini";
    std::string text = ReadBytes(settings);
    const size_t code = text.find("\r\nPanels4=17\r\n");
    ASSERT_NE(code, std::string::npos);
    text.replace(code, 14, "\r\nPanels4=7\r\n");
    WriteBytes(settings, text);
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kFolderVariable, QString::fromStdString(folder.Path()));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--gtest_filter=KilledAfterCommit.ScoresThreeEventsThenWaits")});
    ASSERT_TRUE(run.waitForStarted());
    std::string output;
    std::smatch said;
    const std::regex scored(std::string(kScoredLine) + R"( (\d+) (\d+)\n)");
    while (!std::regex_search(output, said, scored) && run.waitForReadyRead(120000))
        output += run.readAllStandardOutput().toStdString();
    run.kill();  // SIGKILL: nothing of the program runs after it
    run.waitForFinished();
    ASSERT_FALSE(said.empty()) << "the run ended before it had scored:\n" << output;
    EXPECT_EQ(run.exitStatus(), QProcess::CrashExit);
    EXPECT_EQ(said[2], "0") << "the run was shown a message";
    const int entry2022 = std::stoi(said[1]);

    Competition left;
    left.main.DataFolder = folder.Path();
    ScriptedUi quiet;
    ASSERT_EQ(LoadCompetition(left, quiet, 1920).outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(quiet.Messages().empty());
    const StringGrid& entries = left.main.GridTeamComposition;
    const auto cells = [&](int entry, std::initializer_list<int> cols) {
        std::vector<std::string> texts;
        for (int col : cols) texts.push_back(entries.Cell(col, entry));
        return texts;
    };

    const std::vector<int> solo = EntriesOf(left, "5", "1", "1");
    ASSERT_EQ(solo.size(), kSoloTenths.size());
    const std::vector<std::string> soloScores{"70.0000", "74.0000", "68.0000"};
    const std::vector<std::string> soloRanks{"2", "1", "3"};
    for (size_t i = 0; i < solo.size(); ++i) {
        const std::string mean =
            std::to_string(kSoloTenths[i] / 10) + "." + std::to_string(kSoloTenths[i] % 10) + "000";
        EXPECT_EQ(cells(solo[i], {EntryCol::Panel1Marks, EntryCol::Panel4Marks}),
                  std::vector(2, Packed(Stored(kSoloTenths[i]), "0.0")))
            << "solo " << i;
        EXPECT_EQ(cells(solo[i], {EntryCol::Panel1Points, EntryCol::Panel4Points, EntryCol::Score,
                                  EntryCol::Rank}),
                  (std::vector<std::string>{mean, mean, soloScores[i], soloRanks[i]}))
            << "solo " << i;
    }

    const std::vector<int> team = EntriesOf(left, "5", "3", "1");
    ASSERT_EQ(team.size(), kTeamTenths.size());
    const std::vector<std::string> teamScores{"74.5000", "68.0000"};
    for (size_t i = 0; i < team.size(); ++i) {
        const std::array<int, 3>& tenths = kTeamTenths[i];
        EXPECT_EQ(cells(team[i], {EntryCol::Panel1Marks, EntryCol::Panel3Marks}),
                  (std::vector<std::string>{Packed(Stored(tenths[0]), "0.0"),
                                            PackedElements(std::vector(5, Stored(tenths[2])))}))
            << "team " << i;
        EXPECT_EQ(cells(team[i], {EntryCol::Score, EntryCol::Rank, EntryCol::RoutineTime}),
                  (std::vector<std::string>{teamScores[i], std::to_string(i + 1), "3:45.6"}))
            << "team " << i;
    }

    EXPECT_EQ(cells(entry2022, {EntryCol::Panel1Points, EntryCol::Panel2Points,
                                EntryCol::Panel3Points, EntryCol::Score, EntryCol::Rank}),
              (std::vector<std::string>{"41.1083", "66.5000", "0.7000", "106.9083", "1"}));
    EXPECT_EQ(entries.Cell(EntryCol::Panel3Marks, entry2022), ";2^1^0^;0^0^0^;0^0^0^;0^0^0^;");
}

}  // namespace
}  // namespace tw
