#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/grid_layouts.h"
#include "data/settings_file.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/shell/recording_shell.h"
#include "scoring/practice2022.h"
#include "scoring/scoring_session.h"
#include "scoring/ui/judge_grid_panel.h"
#include "scoring/ui/scoring_page.h"
#include "shell/ui/main_form.h"
#include "support/demo_events.h"
#include "support/demo_scoring_page.h"

namespace tw {
namespace {

using test::kJuniorTechnicalSolo;
using test::kThirteenToFifteenTeam;

// The demo competition, coach cards and all, on the Scoring page of the main window.
class Scoring2022Window : public test::DemoScoringPage {
protected:
    QWidget* JudgeGrid() { return Page().findChild<StringGridView*>(QStringLiteral("JudgeGrid")); }
    // Keys typed into the judge grid, as the operator types them.
    void Type(const char* keys) { QTest::keyClicks(JudgeGrid(), QString::fromLatin1(keys)); }
    void Enter() {
        Page().findChild<QTimer*>(QStringLiteral("TimerScoring"))->stop();
        QTest::keyClick(JudgeGrid(), Qt::Key_Return);
    }
    const ScoringSession& Session() { return Page().Session(); }
    std::string Entry(int col, int entry) {
        return competition.main.GridTeamComposition.Cell(col, entry);
    }
    std::string Scoring(int col, int row) { return Session().ScoringGrid.Cell(col, row); }
    int EntryOfRow(int row) { return std::stoi(Scoring(ScoringCol::EntryRow, row)); }
    int FindEntry(const char* group, const char* event, const char* round, int order) {
        const StringGrid& entries = competition.main.GridTeamComposition;
        for (int row = 1; row < entries.RowCount(); ++row)
            if (entries.Cell(EntryCol::Group, row) == group &&
                entries.Cell(EntryCol::Event, row) == event &&
                entries.Cell(EntryCol::Round, row) == round &&
                entries.Cell(EntryCol::Order, row) == std::to_string(order))
                return row;
        return 0;
    }
};

// A technical solo of four required elements and a hybrid, three judges a panel and one
// synchronization judge: each judge's column of marks, the impression, the errors, Enter.
TEST_F(Scoring2022Window, ATechnicalSoloIsScoredByKeystrokesFromItsCoachCard) {
    Page();
    Choose(kJuniorTechnicalSolo);
    ASSERT_TRUE(JudgeGrid()->isVisible());
    EXPECT_TRUE(ui.Messages().empty()) << ui.Messages().front().text;
    const JudgeGridPanel& panel = Session().panel2022;
    ASSERT_EQ(panel.JudgeGrid.RowCount(), 12);  // heading, 5 elements, 3 impression, 3 STC
    EXPECT_EQ(panel.JudgeGrid.Cell(0, 1), "TRE1b (0.8)");
    EXPECT_EQ(panel.JudgeGrid.Cell(0, 3), "ReqHY");
    EXPECT_EQ(panel.JudgeGrid.Cell(1, 3), "2.150");
    EXPECT_EQ(panel.BMScoringGrid.Cell(0, 3), "0.50");
    EXPECT_EQ(panel.GridCC.Cell(6, 6), "6.350");  // the card's DD total under its elements
    const int entry = EntryOfRow(1);
    EXPECT_EQ(Entry(EntryCol::Swimmers, entry), ";LANDRY, Gabrielle;");
    QTest::mouseClick(Page().findChild<QPushButton*>(QStringLiteral("ScoringShowCoachCard")),
                      Qt::LeftButton);
    auto* card = Page().findChild<QWidget*>(QStringLiteral("ScoringCC"));
    ASSERT_TRUE(card->isVisible());
    if (const char* shot = std::getenv("TIDEWELL_SCREENSHOT"))
        card->grab().save(QString::fromLocal8Bit(shot) + QStringLiteral(".card.png"));
    QTest::mouseClick(Page().findChild<QPushButton*>(QStringLiteral("ScoringShowCoachCard")),
                      Qt::LeftButton);
    EXPECT_FALSE(card->isVisible());

    Type(
        "7/758072"
        "65");           // judge 1, elements 1 to 5 (7.25 is 7 then 2)
    Type("75758/7/7/");  // judge 2
    Type(
        "7/8/7575"
        "65");  // judge 3
    Type(
        "7-7/7/"
        "8/757/"
        "7-757-");   // impression, judge after judge
    Type("020100");  // synchronization: 2 small, 1 obvious, no major
    Enter();

    EXPECT_EQ(Entry(EntryCol::Panel1Marks, entry),
              ";7.00^7.50^8.00^7.25^6.50^;7.50^7.50^8.00^7.00^7.00^;"
              "7.00^8.00^7.50^7.50^6.50^;0.00^0.00^0.00^0.00^0.00^;");
    EXPECT_EQ(Entry(EntryCol::Panel2Marks, entry),
              ";7.50^7.00^7.00^;8.00^7.50^7.00^;7.50^7.50^7.50^;0.00^0.00^0.00^;");
    EXPECT_EQ(Entry(EntryCol::Panel3Marks, entry), ";2^1^0^;0^0^0^;0^0^0^;0^0^0^;");
    EXPECT_EQ(Entry(EntryCol::Panel4Marks, entry),
              ";1.100^1.200^2.150^1.000^0.900^000^000^000^000^000^000^000^000^000^000^000^000^"
              "000^000^000^;");
    EXPECT_EQ(Entry(EntryCol::Panel1Points, entry), "41.1083");
    EXPECT_EQ(Entry(EntryCol::Panel2Points, entry), "66.5000");
    EXPECT_EQ(Entry(EntryCol::Panel3Points, entry), "0.7000");
    EXPECT_EQ(Entry(EntryCol::Score, entry), "106.9083");
    EXPECT_EQ(Entry(EntryCol::Rank, entry), "1");
    const int judges = Session().layout.judgesPerPanel;
    EXPECT_EQ(Scoring(ScoringCol::Totals(judges), 1), "41.1083;66.5000;0.7000");
    EXPECT_EQ(Scoring(ScoringCol::FirstJudge, 1), "7.25;7.17;0.70");
    EXPECT_EQ(Session().ScoringGrid.CurrentRow(), 2) << "the next swimmer comes up";
    EXPECT_EQ(Session().panel2022.JudgeGrid.Cell(2, 1), "0.00");
    EXPECT_TRUE(ui.Messages().empty());

    // The practice window's grid of the same swimmer: five judges, the card's rows, no marks.
    StringGrid practice;
    BuildPracticeJudgeGrid(practice, Session().panel2022, competition, entry, "1");
    ASSERT_EQ(practice.ColCount(), 7);
    ASSERT_EQ(practice.RowCount(), 12);
    EXPECT_EQ(practice.Row(3), (std::vector<std::string>{"ReqHY", "2.150", "", "", "", "", ""}));
    EXPECT_EQ(practice.Cell(0, 9), "STC Small (0.1)");
}

// A time that is none ("1:75", 75 seconds) is refused with its box on red and the focus; nothing
// is stored and the swimmer stays up until it is mended.
TEST_F(Scoring2022Window, ATimeThatIsNoneIsRefusedUntilMended) {
    Page();
    Choose(kJuniorTechnicalSolo);
    const int entry = EntryOfRow(1);
    const std::string stored = Entry(EntryCol::WalkOnTime, entry);
    Type(
        "7/758072657575"
        "8/7/7/7/8/757565");           // the three judges' elements
    Type("7-7/7/8/757/7-757-020100");  // impression and synchronization
    auto* walkOn = Page().findChild<QLineEdit*>(QStringLiteral("JDTime12022"));
    ASSERT_NE(walkOn, nullptr);
    walkOn->setFocus();
    walkOn->selectAll();
    QTest::keyClicks(walkOn, QStringLiteral("1:75"));
    JudgeGrid()->setFocus();
    Enter();
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text,
              "The walk-on time \"1:75\" is not a time.\rType minutes and seconds, the seconds "
              "from 00 to 59: 130 is 1:30.");
    EXPECT_EQ(QApplication::focusWidget(), walkOn);
    EXPECT_EQ(walkOn->text(), "1:75");
    EXPECT_EQ(Entry(EntryCol::WalkOnTime, entry), stored);
    EXPECT_EQ(Session().ScoringGrid.CurrentRow(), 1);

    walkOn->selectAll();
    QTest::keyClicks(walkOn, QStringLiteral("115"));
    JudgeGrid()->setFocus();
    Enter();
    EXPECT_EQ(Entry(EntryCol::WalkOnTime, entry), "1:15");
    EXPECT_EQ(Session().ScoringGrid.CurrentRow(), 2);
    EXPECT_EQ(ui.Messages().size(), 1u);
}

// A free team of two hybrids and an acrobatic under four judges a panel and two synchronization
// judges, short of swimmers: the team-size penalty is accepted at set-up.
TEST_F(Scoring2022Window, AFreeTeamOfFourJudgesTakesItsPenaltyAndQuarterRoundedMeans) {
    StringGrid& tt = competition.main.GridTimeTable;
    const int row = kThirteenToFifteenTeam + 1;
    for (const auto& [col, value] :
         std::vector<std::pair<int, std::string>>{{TimeTableCol::Panels, "21"},
                                                  {TimeTableCol::AwardSystem2022, "1"},
                                                  {TimeTableCol::PanelSystem3, "0"},
                                                  {TimeTableCol::Tech1, "0"},
                                                  {TimeTableCol::Tech2, "2"},
                                                  {TimeTableCol::Tech3, "1"},
                                                  {TimeTableCol::Panel1, ""},
                                                  {TimeTableCol::Panel2, ""}})
        tt.SetCell(col, row, value);
    competition.main.Settings.AutoTeamPenalty = true;
    const int entry = FindEntry("6", "3", "1", 1);
    ASSERT_GT(entry, 0);
    StringGrid& sheets = competition.main.GridTeamSheets;
    const std::vector<std::vector<std::string>> card{
        {"0:20", "HYBRID", "1", "", "F2 T3", "", "3.0"},
        {"0:50", "HYBRID", "2", "", "T1", "", "2.5"},
        {"1:30", "ACRO", "3", "A", "ACRO-A1", "", "2.0"}};
    for (int e = 1; e <= 3; ++e)
        for (int f = 0; f < 7; ++f)
            sheets.SetCell(TeamSheetCol::ElementField(e, f), entry,
                           card[static_cast<size_t>(e - 1)][static_cast<size_t>(f)]);
    competition.main.GridTeamComposition.SetCell(EntryCol::CoachCardFile, entry, "Team.xlsx");
    std::ofstream(folder.Path() / "Coach Card" / "Sheets" / "Team.xlsx") << "card";
    ui.QueueAnswer(Answer::Yes);  // four swimmers short: -2.0

    Page();
    Choose(kThirteenToFifteenTeam);
    // The set-up stores the first team at once: its penalty alone would be a negative score.
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_TRUE(ui.Messages()[0].text.starts_with("TEAM: CEDAR FALLS ARTISTIC SWIM\rOnly has 4"));
    EXPECT_TRUE(ui.Messages()[1].text.starts_with("A swimmer/routine cannot have a negative"));
    EXPECT_EQ(Entry(EntryCol::Penalty2, entry), "-2.0");
    const JudgeGridPanel& panel = Session().panel2022;
    EXPECT_EQ(panel.JudgeGrid.ColCount(), 7);  // PART, DD, 4 judges, Alt
    EXPECT_EQ(panel.JudgeGrid.Cell(0, 3), "ACRO");

    Type(
        "7/6/8/"
        "756-8/"
        "8/6-8/"
        "9/7/8/");                                                  // elements, judge after judge
    for (int i = 0; i < 4; ++i) Type(i < 2 ? "7/7/7/" : "7-7-7-");  // impression
    Type(
        "040100"
        "020100");  // synchronization judges 1 and 2
    Enter();

    EXPECT_EQ(Entry(EntryCol::Panel1Points, entry), "55.7500");
    EXPECT_EQ(Entry(EntryCol::Panel2Points, entry), "65.2500");
    EXPECT_EQ(Entry(EntryCol::Panel3Points, entry), "0.8000");
    EXPECT_EQ(Entry(EntryCol::Score, entry), "118.2000");
    EXPECT_EQ(Entry(EntryCol::Panel3Marks, entry), ";4^1^0^;2^1^0^;0^0^0^;0^0^0^;0^0^0^;");
    EXPECT_EQ(Scoring(ScoringCol::Penalties(4), 1), "0.00;-2.00;0.00;");
}

// A stored string that cannot be read is named and kept; storing it is refused with the cell
// on red until the mark is typed again.
TEST_F(Scoring2022Window, AnUnreadableStoredMarkIsKeptAndRefusedUntilRetyped) {
    const int entry = FindEntry("1", "1", "1", 2);
    const std::string bad = ";7.00^x^8.00^7.00^7.00^;7.00^7.00^7.00^7.00^7.00^;;";
    competition.main.GridTeamComposition.SetCell(EntryCol::Panel1Marks, entry, bad);
    Page();
    Choose(kJuniorTechnicalSolo);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_TRUE(ui.Messages()[0].text.starts_with(
        "The stored scores of these routines cannot be read:\rRAVENROCK ARTISTIC SWIMMING "
        "(elements)"));
    EXPECT_EQ(Entry(EntryCol::Panel1Marks, entry), bad);

    auto* grid = Page().findChild<StringGridView*>(QStringLiteral("ScoringGrid"));
    grid->setCurrentIndex(grid->model()->index(1, 1));
    ASSERT_EQ(EntryOfRow(Session().ScoringGrid.CurrentRow()), entry);
    Enter();
    ASSERT_TRUE(Session().panel2022.invalidCell.has_value());
    EXPECT_EQ(*Session().panel2022.invalidCell, std::pair(2, 2));
    EXPECT_EQ(Entry(EntryCol::Panel1Marks, entry), bad);
    EXPECT_EQ(EntryOfRow(Session().ScoringGrid.CurrentRow()), entry);

    QTest::keyClick(JudgeGrid(), Qt::Key_Escape);  // the typing cell is on the refused mark
    Enter();
    EXPECT_FALSE(Session().panel2022.invalidCell.has_value());
    EXPECT_TRUE(Entry(EntryCol::Panel1Marks, entry).starts_with(";7.00^0.00^8.00^"));

    // The page as the operator sees it once its layout has settled: the judge grid whole.
    QApplication::processEvents();
    EXPECT_EQ(JudgeGrid()->height(), JudgeGrid()->minimumHeight());
    EXPECT_TRUE(JudgeGrid()->visibleRegion().boundingRect().height() == JudgeGrid()->height());
    if (const char* shot = std::getenv("TIDEWELL_SCREENSHOT"))
        window->grab().save(QString::fromLocal8Bit(shot));
}

TEST_F(Scoring2022Window, TheSetUpSeatsTheOfficialsAndSaysWhenACoachCardIsMissing) {
    std::filesystem::remove(folder.Path() / "Coach Card" / "Sheets" /
                            "Junior Solo - STRACHAN Tessa.xlsx");
    Page();
    Choose(kJuniorTechnicalSolo);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text,
              "Not all coach cards could be found in folder\r\\Coach Card\\Sheets\\\r\rScoring "
              "may not be possible.\rPlease check that all routines have a coach card assigned.");
    const StringGrid& officials = Session().ScoringOfficialsGrid;
    ASSERT_EQ(officials.RowCount(), 2 * 3 + 1 + 14);  // heading, 6, 3 + Alt, 3 + Alt, 1 + Alt, 4
    EXPECT_EQ(officials.Row(1), (std::vector<std::string>{"Chief Recorder", "Fitzgerald, Joanne"}));
    EXPECT_EQ(officials.Row(9), (std::vector<std::string>{"Ele 3", "Morrison, Catherine"}));
    EXPECT_EQ(officials.Row(15), (std::vector<std::string>{"STC 1", "Arsenault, Denise"}));
    EXPECT_EQ(officials.Row(17), (std::vector<std::string>{"DTC", "Bishop, Karen"}));
    EXPECT_EQ(officials.Row(18), (std::vector<std::string>{"DATC 1", "Chiasson, Monique"}));
    // The scoring still goes on: the swimmer's elements come from the competition's own copy.
    EXPECT_TRUE(JudgeGrid()->isVisible());
}

// A coach card whose DD is no number stops the loading of that swimmer with the error box; the
// page goes on.
TEST_F(Scoring2022Window, ACardDifficultyThatIsNoNumberIsAnError) {
    const int entry = FindEntry("1", "1", "1", 2);
    competition.main.GridTeamSheets.SetCell(TeamSheetCol::ElementField(1, TeamSheetCol::Difficulty),
                                            entry, "1,x");
    Page();
    Choose(kJuniorTechnicalSolo);
    ASSERT_TRUE(ui.Messages().empty());
    auto* grid = Page().findChild<StringGridView*>(QStringLiteral("ScoringGrid"));
    grid->setCurrentIndex(grid->model()->index(1, 1));
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].kind, MessageKind::Error);
    const std::string stored = Entry(EntryCol::Panel1Marks, entry);
    Enter();  // what the panel holds is not this swimmer's
    EXPECT_EQ(Entry(EntryCol::Panel1Marks, entry), stored);
    grid->setCurrentIndex(grid->model()->index(2, 1));
    EXPECT_EQ(Session().panel2022.JudgeGrid.Cell(0, 1), "TRE1b (0.8)");
}

TEST_F(Scoring2022Window, APanelOfSixJudgesIsRefused) {
    competition.main.GridTimeTable.SetCell(TimeTableCol::Panel1, kJuniorTechnicalSolo + 1, "6");
    Page();
    Choose(kJuniorTechnicalSolo);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_TRUE(
        ui.Messages()[0].text.starts_with("The elements panel of this event has 6 judges."));
    EXPECT_FALSE(JudgeGrid()->isVisible());
    EXPECT_EQ(Session().layout.eventRow, 0);
}

}  // namespace
}  // namespace tw
