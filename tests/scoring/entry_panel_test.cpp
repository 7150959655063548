#include "scoring/entry_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/settings_file.h"
#include "editor/record_editor.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "scoring/event_grids.h"
#include "scoring/panel_marks.h"
#include "scoring/scored_event.h"
#include "scoring/scoring2022.h"
#include "scoring/scoring_grid_cells.h"
#include "scoring/scoring_setup.h"
#include "scoring/speed_entry.h"

namespace tw {
namespace {

using test::Packed;

TEST(NormaliseScoreEdit, ShapesWhatWasTypedAndRefusesWhatIsNoMark) {
    struct Case {
        const char* typed;
        const char* shown;
        bool valid;
    };
    const Case cases[] = {
        {"85", "8.5", true},   {"8.", "8.0", true},     {"7", "7.0", true},    {"7,5", "7.5", true},
        {"", "0.0", true},     {" 10 ", "10.0", true},  {"10.", "10.0", true}, {"00", "0.0", true},
        {"8.55", "8.6", true}, {"10.5", "10.5", false}, {"11", "1.1", true},   {"x7", "x.7", false},
        {"-1", "-0.1", false},
    };
    for (const Case& c : cases) {
        const NormalisedMark mark = NormaliseScoreEdit(c.typed);
        EXPECT_EQ(mark.text, c.shown) << c.typed;
        EXPECT_EQ(mark.valid, c.valid) << c.typed;
    }
}

// A comma typed as the decimal point is one: "7," waits for its tenth.
TEST(MarkComplete, TwoDigitsOrADigitPointDigit) {
    for (const char* whole : {"85", "10", "8.5", "10.", "7,5"})
        EXPECT_TRUE(MarkComplete(whole)) << whole;
    for (const char* part : {"8", "8.", "7,", "0.0", ""}) EXPECT_FALSE(MarkComplete(part)) << part;
}

TEST(PenaltyItems, TheTwoListsOfTheBoxes) {
    const std::vector<std::string>& coarse = PenaltyItems(false);
    const std::vector<std::string>& fine = PenaltyItems(true);
    ASSERT_EQ(coarse.size(), 25u);
    ASSERT_EQ(fine.size(), 39u);
    EXPECT_EQ(coarse.front(), " 0.0");
    EXPECT_EQ((std::vector<std::string>(coarse.begin() + 3, coarse.begin() + 13)),
              (std::vector<std::string>{"-0.25", "-0.5", "-0.75", "-1.0", "-1.25", "-1.5", "-1.75",
                                        "-2.0", "-2.5", "-3.0"}));
    EXPECT_EQ(coarse.back(), "-9.0");
    EXPECT_EQ(fine[3], "-0.25");
    EXPECT_EQ(fine[10], "-2.0");
    EXPECT_EQ(fine.back(), "-9.0");
}

// Where the focus goes, box after box, from (1, 1) while marks are typed.
std::vector<int> Walk(const ScoringSession& session, bool threePanel, bool judgeByJudge,
                      int steps) {
    std::vector<int> tags;
    BoxRef box{1, 1};
    for (int i = 0; i < steps; ++i) {
        const std::optional<BoxRef> next = threePanel
                                               ? NextThreePanelBox(session, box, judgeByJudge)
                                               : NextClassicBox(session, box, judgeByJudge);
        if (!next) break;
        box = *next;
        tags.push_back(box.Tag());
        if (box.row == BoxRef::kTimeRow) break;
    }
    return tags;
}

TEST(FocusOrder, ClassicPanelElementByElementPassesTheAlternate) {
    test::ScoredEvent event = test::ScoredEvent::Classic(2, 5);
    ArrangeScoreEntryControls(event.session, true, 2);
    event.session.classicPanel.hasAlternate = true;
    EXPECT_EQ(Walk(event.session, false, false, 20),
              (std::vector<int>{12, 13, 14, 15, 18, 21, 22, 23, 24, 25, 28}));
    // Without an alternate judge the shown alternate box keeps the focus.
    event.session.classicPanel.hasAlternate = false;
    EXPECT_EQ(Walk(event.session, false, false, 20), (std::vector<int>{12, 13, 14, 15, 18}));
}

TEST(FocusOrder, ClassicPanelJudgeByJudgeGoesDownThePanels) {
    test::ScoredEvent event = test::ScoredEvent::Classic(4, 3);
    ArrangeScoreEntryControls(event.session, true, 4);
    event.session.classicPanel.hasAlternate = true;
    EXPECT_EQ(Walk(event.session, false, true, 8),
              (std::vector<int>{21, 31, 41, 12, 22, 32, 42, 13}));
}

TEST(FocusOrder, ATechnicalRoutineRunsAcrossThePanelsThenDownTheElements) {
    test::ScoredEvent event = test::ScoredEvent::ThreePanel(3, true);
    ArrangeThreePanelEntryControls(event.session);
    const std::vector<int> tags = Walk(event.session, true, false, 40);
    const std::vector<int> expected{12, 13, 21, 22, 23, 31, 41,
                                    51, 61, 71, 32, 42, 52, 62,
                                    72, 33, 43, 53, 63, 73, BoxRef::Time(1).Tag()};
    EXPECT_EQ(tags, expected);
    // With an alternate judge each panel's alternate follows its judges, and the elements'
    // alternates come down their column last.
    event.session.threePanelPanel.hasAlternate = true;
    const std::vector<int> withAlternate = Walk(event.session, true, false, 40);
    EXPECT_EQ((std::vector<int>(withAlternate.begin(), withAlternate.begin() + 4)),
              (std::vector<int>{12, 13, 18, 21}));
    EXPECT_EQ((std::vector<int>(withAlternate.end() - 6, withAlternate.end())),
              (std::vector<int>{38, 48, 58, 68, 78, BoxRef::Time(1).Tag()}));
}

TEST(FocusOrder, AFreeRoutineJudgeByJudgeGoesDownItsThreePanels) {
    test::ScoredEvent event = test::ScoredEvent::ThreePanel(3, false);
    ArrangeThreePanelEntryControls(event.session);
    EXPECT_EQ(Walk(event.session, true, true, 10),
              (std::vector<int>{21, 31, 12, 22, 32, 13, 23, 33, BoxRef::Time(1).Tag()}));
}

TEST(FocusOrder, TheTimeBoxesGoRound) {
    EXPECT_EQ(NextTimeBox(BoxRef::Time(1)), BoxRef::Time(2));
    EXPECT_EQ(NextTimeBox(BoxRef::Time(3)), BoxRef::Time(1));
}

// A total that changes on an entry already scored stands out; the first marks typed do not.
TEST(RunningTotals, AChangedScoreIsHighlighted) {
    test::ScoredEvent event = test::ScoredEvent::Classic(1, 3);
    ArrangeScoreEntryControls(event.session, true, 1);
    ScoreEntryPanel& panel = event.session.classicPanel;
    panel.Mark({1, 1}) = "7.5";
    EXPECT_FALSE(UpdateRunningTotals(panel));
    EXPECT_EQ(panel.runningTotals[0], "7.5");
    panel.Mark({1, 2}) = "0.5";
    panel.Mark({1, 8}) = "9.0";  // the alternate's mark is not added
    EXPECT_TRUE(UpdateRunningTotals(panel));
    EXPECT_EQ(panel.runningTotals[0], "8.0");
    EXPECT_TRUE(panel.runningTotalHighlighted[0]);
}

TEST(ShowPanelMarks, EachSlotAddsALineToTheJudgesColumns) {
    test::ScoredEvent event = test::ScoredEvent::Classic(2, 3);
    const int row = event.AddEntry({});
    ShowPanelMarks(event.session, 1, row, Packed({"7.5", "8.0", "6.5"}), false);
    const std::string rest = ShowPanelMarks(event.session, 2, row, ";;", false);
    EXPECT_EQ(event.Scoring(ScoringCol::FirstJudge, row), "7.5^0.0^0.0^0.0^;0.0");
    EXPECT_EQ(event.Scoring(ScoringCol::FirstJudge + 2, row), "6.5^0.0^0.0^0.0^;0.0");
    EXPECT_EQ(rest, ";");
}

TEST(ScoringCell, MultiLineCells) {
    EXPECT_EQ(CellItems("7.5;8.0;", 2), (std::vector<std::string>{"7.5", "8.0"}));
    EXPECT_EQ(CellItems("7.5", 3), (std::vector<std::string>{"7.5", "", ""}));

    test::ScoredEvent event = test::ScoredEvent::ThreePanel(5, false);
    event.session.panelKind = EntryPanelKind::ThreePanel;
    event.session.layout.panels = 2;
    event.session.layout.judgeCounts = {5, 4, 5, 5, 5, 5, 5};
    const int row = event.AddEntry({});
    StringGrid& grid = event.session.ScoringGrid;
    grid.SetCell(ScoringCol::FirstJudge + 4, row, "7.0^0.0^0.0^0.0^;8.0^0.0^0.0^0.0^");
    grid.SetCell(ScoringCol::Totals(5), row, ";");
    grid.SetCell(ScoringCol::Penalties(5), row, "-0.5;0.0;");
    grid.SetCell(ScoringCol::Order, row, "-1");
    EXPECT_EQ(ScoringCell(event.session, ScoringCol::FirstJudge + 4, row).lines,
              (std::vector<std::string>{"7.0", " - "}));
    EXPECT_EQ(ScoringCell(event.session, ScoringCol::Totals(5), row).lines,
              (std::vector<std::string>{"0.0000", "0.0000"}));
    EXPECT_TRUE(ScoringCell(event.session, ScoringCol::Penalties(5), row).redCell);
    EXPECT_EQ(ScoringCell(event.session, ScoringCol::Order, row).lines,
              (std::vector<std::string>{"PRE"}));
}

// The demo competition, opened and listed as the scoring page lists it.
class DemoEvent : public testing::Test {
protected:
    DemoEvent() {
        for (const auto& file : std::filesystem::directory_iterator(TIDEWELL_DEMO))
            if (file.is_regular_file())
                std::filesystem::copy(file.path(), folder.Path() / file.path().filename());
        competition.main.DataFolder = folder.Path();
        LoadCompetition(competition, ui, 1920);
        lines = BuildScoringEventList(competition);
    }
    SetupResult Setup(int line) {
        return SetupScoringEvent(session, competition, line, {ui, ClockTime{}}, {});
    }
    StringGrid& Entries() { return competition.main.GridTeamComposition; }
    // The missing-mark questions asked so far.
    size_t Questions() const {
        return std::ranges::count_if(ui.Messages(), [](const MessageBox& box) {
            return box.text.starts_with("We are missing");
        });
    }
    int EntryOf(int row) { return EntryRowOf(session.ScoringGrid, row, Entries()); }
    CommitResult Commit(bool advance, bool timerRunning = false) {
        return CommitRow(session, competition, advance, {ui, ClockTime{}, timerRunning});
    }
    // The demo's classic solo (line 3) given the four panels of three that figures have, which the
    // tests of going round need.
    void FourPanelSolo() { competition.main.GridTimeTable.SetCell(TimeTableCol::Panels, 4, "7"); }
    void FillMarks(int rows, const std::string& mark) {
        ScoreEntryPanel& panel = session.ThreePanelOrClassicPanel();
        for (int row = 1; row <= rows; ++row)
            for (int slot = 1; slot <= 3; ++slot) panel.Mark({row, slot}) = mark;
    }

    TempFolder folder;
    Competition competition;
    ScriptedUi ui;
    std::vector<std::string> lines;
    ScoringSession session;
};

TEST_F(DemoEvent, TheEventListTitlesEachEventAndChecksItsSeats) {
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], "**** Select an Event to Score ****");
    EXPECT_EQ(lines[1], "Age Group 12 and Under Figures");
    EXPECT_EQ(lines[3], "Age Group 12 and Under Women Solo Finals");
    const StringGrid& judgeEvents = competition.main.GridJudgeEvents;
    EXPECT_EQ(judgeEvents.Cell(6, 1), "4 x 3");
    for (int k = 1; k < 10; ++k) EXPECT_EQ(judgeEvents.Cell(7, k), "1") << k;
    EXPECT_EQ(competition.main.GridEvents.Cell(EventsCol::Entries, 3), "3");
}

TEST_F(DemoEvent, TheThreePanelFlagWinsOverThe2022One) {
    StringGrid& tt = competition.main.GridTimeTable;
    tt.SetCell(TimeTableCol::AwardSystem2022, 5, "1");
    EXPECT_EQ(EventScoringSystem(tt, 5), ScoringSystem::ThreePanel);
    tt.SetCell(TimeTableCol::PanelSystem3, 5, "0");
    EXPECT_EQ(EventScoringSystem(tt, 5), ScoringSystem::System2022);
    // A panel choice of the older systems has no synchronization judges: refused.
    EXPECT_EQ(Setup(4), SetupResult::Refused);
    EXPECT_EQ(session.layout.eventRow, 0);
}

// Choosing an event brings the entries' cells to the forms scoring reads, but keeps what is
// stored: times typed earlier stay.
TEST_F(DemoEvent, TheSetUpKeepsStoredTimesAndMarksLateAndVisitingEntries) {
    const int entry = 34;  // the second team of the technical routine
    ASSERT_EQ(Entries().Cell(EntryCol::Event, entry), "3");
    Entries().SetCell(EntryCol::RoutineTime, entry, "3:21.4");
    Entries().SetCell(EntryCol::Late, entry, "1");
    Entries().SetCell(EntryCol::Visitor, entry, "1");
    ASSERT_EQ(Setup(8), SetupResult::Ready);
    int row = 1;
    while (EntryOf(row) != entry) ++row;
    EXPECT_EQ(Entries().Cell(EntryCol::RoutineTime, entry), "3:21.4");
    EXPECT_EQ(session.ScoringGrid.Cell(ScoringCol::Order, row),
              Entries().Cell(EntryCol::Order, entry) + "A");
    EXPECT_EQ(session.ScoringGrid.Cell(ScoringCol::Status(3), row), "OK[V]");
    EXPECT_TRUE(session.technicalRoutine);
    EXPECT_EQ(session.threePanelPanel.rowCaptions[0], "Execution 30%");
    EXPECT_EQ(session.threePanelPanel.judgeHeadings[7], "Alt-None");
}

TEST_F(DemoEvent, ACommitWithinTheScoringTimerStoresButStays) {
    ASSERT_EQ(Setup(3), SetupResult::Ready);  // three solos, two panels
    ASSERT_EQ(session.ScoringGrid.CurrentRow(), 1);
    FillMarks(4, "7.0");
    EXPECT_TRUE(Commit(true, true).stored);
    EXPECT_EQ(session.ScoringGrid.CurrentRow(), 1);
    EXPECT_EQ(Entries().Cell(EntryCol::Panel1Marks, EntryOf(1)),
              Packed({"7.0", "7.0", "7.0"}, "0.0"));
    EXPECT_TRUE(Commit(true).stored);
    EXPECT_EQ(session.ScoringGrid.CurrentRow(), 2);
}

// A judge's missing mark answered with the others' mean is stored in the entry's marks, and the
// page is told, so that it holds "OK (enter)" a moment.
TEST_F(DemoEvent, AMissingMarkTakesTheMeanOfTheOthersWhenTheOperatorSaysSo) {
    ASSERT_EQ(Setup(4), SetupResult::Ready);  // a free routine, three panels of three
    FillMarks(3, "7.0");
    session.threePanelPanel.Mark({2, 3}) = "8.0";
    session.threePanelPanel.Mark({2, 2}) = "0.0";
    ui.QueueAnswer(Answer::Yes);
    int told = 0;
    CommitContext context{ui, ClockTime{}};
    context.questionAnswered = [&] { ++told; };
    CommitRow(session, competition, true, context);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(session.CommitsHeld());
    EXPECT_EQ(Entries().Cell(EntryCol::Panel2Marks, EntryOf(1)),
              Packed({"7.0", "7.5", "8.0"}, "0.0"));
    EXPECT_EQ(session.ScoringGrid.CurrentRow(), 2);
}

TEST_F(DemoEvent, TheSelectionSkipsScratchedEntriesAndGoesRoundWithFourPanels) {
    for (int row : {20, 21}) Entries().SetCell(EntryCol::Status, row, "SCR");
    FourPanelSolo();
    ASSERT_EQ(Setup(3), SetupResult::Ready);  // entries 19, 20 and 21
    FillMarks(4, "7.0");
    Commit(true);
    EXPECT_EQ(session.ScoringGrid.CurrentRow(), 3) << "never past the last row";
    FillMarks(4, "7.0");
    Commit(true);
    EXPECT_EQ(session.ScoringGrid.CurrentRow(), 1) << "four panels go round again";
}

// A mark that is no mark, in a judge's box or in a shown alternate's, refuses the commit.
TEST_F(DemoEvent, AnInvalidMarkRefusesTheCommitAndStoresNothing) {
    struct Case {
        int line;  // the classic routine of four panels, the 3-panel technical routine
        BoxRef box;
        const char* mark;
    };
    FourPanelSolo();
    for (const Case& c : {Case{8, {5, 2}, "10.5"}, Case{8, {2, 8}, "abc"}, Case{3, {1, 8}, "12.5"},
                          Case{3, {4, 8}, "abc"}}) {
        SCOPED_TRACE(std::to_string(c.line) + " " + std::to_string(c.box.Tag()));
        ASSERT_EQ(Setup(c.line), SetupResult::Ready);
        ScoreEntryPanel& panel = session.ThreePanelOrClassicPanel();
        ASSERT_TRUE(panel.Shown(c.box));
        std::vector<std::string> before;
        for (int col = EntryCol::Panel1Marks; col <= EntryCol::Panel4Marks; ++col)
            before.push_back(Entries().Cell(col, EntryOf(1)));
        FillMarks(7, "7.0");
        panel.Mark(c.box) = c.mark;
        const CommitResult result = Commit(true);
        EXPECT_FALSE(result.stored);
        EXPECT_EQ(result.invalidBox, c.box);
        for (int col = EntryCol::Panel1Marks; col <= EntryCol::Panel4Marks; ++col)
            EXPECT_EQ(Entries().Cell(col, EntryOf(1)),
                      before[static_cast<size_t>(col - EntryCol::Panel1Marks)]);
        EXPECT_EQ(session.ScoringGrid.CurrentRow(), 1);
    }
}

// Each commit times the swim it ends: the time since the commit before it, also when the next
// entry is the last one.
TEST_F(DemoEvent, TheClockTimesEachSwimFromTheCommitBefore) {
    FourPanelSolo();
    ASSERT_EQ(Setup(3), SetupResult::Ready);  // three solos, four panels: it goes round
    const ClockTime start = ClockTime{} + std::chrono::days(19900) + std::chrono::hours(10);
    const std::vector<int> minutes{1, 3, 4};
    for (int minute : minutes) {
        FillMarks(4, "7.0");
        CommitRow(session, competition, true, {ui, start + std::chrono::minutes(minute), false});
    }
    const StringGrid& clock = session.ScoringEventClockGrid;
    EXPECT_EQ(clock.Cell(0, 1), "01:00") << "the third entry swam from minute 3 to minute 4";
    EXPECT_EQ(session.ScoringGrid.CurrentRow(), 1);
}

TEST_F(DemoEvent, TheAllScoresDialogRewritesOnlyTheMarksChanged) {
    ASSERT_EQ(Setup(2), SetupResult::Ready);  // figures 1 and 2 scored in the demo
    std::vector<std::string> marks = JudgeMarks(session, Entries(), 2, 3);
    ASSERT_EQ(marks.size(), 9u);
    const std::string untouched = Entries().Cell(EntryCol::Panel2Marks, EntryOf(2));
    marks[0] = "9.9";
    EXPECT_TRUE(StoreJudgeMarks(session, Entries(), 2, 3, marks));
    EXPECT_EQ(JudgeMarks(session, Entries(), 2, 3)[0], "9.9");
    EXPECT_EQ(Entries().Cell(EntryCol::Panel2Marks, EntryOf(2)), untouched);
    EXPECT_FALSE(StoreJudgeMarks(session, Entries(), 2, 3, marks));
}

// The entries' rows as a commit of each would leave them: the all-scores dialog scores what it
// changed exactly as committing the entry again does.
TEST_F(DemoEvent, TheAllScoresDialogScoresEveryEntryItChangedAsItsCommitWould) {
    for (int line : {1, 3}) {  // figures; a classic solo routine
        SCOPED_TRACE(line);
        ASSERT_EQ(Setup(line), SetupResult::Ready);
        session.ScoringGrid.SetCurrentRow(2);
        ShowRow(session, competition, 2);
        std::vector<std::string> marks = JudgeMarks(session, Entries(), 1, 2);
        ASSERT_GE(marks.size(), 3u);
        marks[0] = "85";
        marks[2] = "1";
        const std::vector<std::string> before = Entries().Row(EntryOf(1));
        const AllScoresResult result =
            StoreAllScores(session, competition, {1, 2}, marks, {ui, ClockTime{}});
        EXPECT_EQ(result.changed, 2);
        EXPECT_EQ(JudgeMarks(session, Entries(), 1, 2)[0], "8.5");
        EXPECT_NE(Entries().Cell(EntryCol::Panel1Points, EntryOf(1)),
                  before[EntryCol::Panel1Points]);
        EXPECT_EQ(session.ScoringGrid.CurrentRow(), 2) << "the entry selected stays selected";
        for (int row : {1, 3}) {
            const std::vector<std::string> stored = Entries().Row(EntryOf(row));
            session.ScoringGrid.SetCurrentRow(row);
            ShowRow(session, competition, row);
            ASSERT_TRUE(Commit(false, true).stored);
            EXPECT_EQ(Entries().Row(EntryOf(row)), stored) << "row " << row;
        }
    }
}

TEST_F(DemoEvent, TheAllScoresDialogRefusesAMarkTheBoxesRefuseAndStoresNothing) {
    ASSERT_EQ(Setup(1), SetupResult::Ready);
    const auto before = test::Snapshot(Entries());
    for (const char* refused : {"10.5", "abc", "-1"}) {
        std::vector<std::string> marks = JudgeMarks(session, Entries(), 1, 2);
        marks[0] = "9.5";
        marks[1] = refused;
        const AllScoresResult result =
            StoreAllScores(session, competition, {1, 2}, marks, {ui, ClockTime{}});
        EXPECT_EQ(result.refusedRow, 1) << refused;
        EXPECT_EQ(result.changed, 0) << refused;
        EXPECT_EQ(test::Snapshot(Entries()), before) << refused;
    }
}

// "Clear All Scores (this event)" zeroes every entry and ends on the first one, whichever entry
// was selected and however the event goes round.
TEST_F(DemoEvent, ClearingAllScoresZeroesEveryEntryAndEndsOnTheFirst) {
    for (int line : {1, 8}) {  // figures go round; a technical team does not
        SCOPED_TRACE(line);
        ASSERT_EQ(Setup(line), SetupResult::Ready);
        const int last = session.ScoringGrid.RowCount() - 1;
        session.ScoringGrid.SetCurrentRow(last);
        ClearAllScores(session, competition, {ui, ClockTime{}});
        for (int row = 1; row <= last; ++row) {
            EXPECT_EQ(Entries().Cell(EntryCol::Score, EntryOf(row)), "0.0000") << row;
            EXPECT_EQ(session.ScoringGrid.Cell(ScoringCol::Rank, row), "1") << row;
        }
        EXPECT_EQ(session.ScoringGrid.CurrentRow(), 1);
        EXPECT_EQ(session.ScoringGrid.TopRow(), 1);
        EXPECT_EQ(session.teamName, session.ScoringGrid.Cell(
                                        ScoringCol::DisplayName(session.layout.judgesPerPanel), 1));
    }
}

// Under the 2022 system the clearing gives every entry its coach card's DDs again, even one
// whose DD the operator had changed and stored with a mark.
TEST_F(DemoEvent, Clearing2022ScoresTakesTheCoachCardsDDsAgain) {
    ASSERT_EQ(Setup(5), SetupResult::Ready);
    ShowEntryScores2022(session, competition, 1, true, nullptr);
    const std::string cardDD = session.panel2022.JudgeGrid.Cell(1, 1);
    ASSERT_NE(cardDD, "9.999");
    session.panel2022.JudgeGrid.SetCell(1, 1, "9.999");
    session.panel2022.JudgeGrid.SetCell(2, 1, "7.50");
    ASSERT_TRUE(StoreEntryScores2022(session, competition, false, {ui, ClockTime{}, true}).stored);
    ASSERT_EQ(Entries().Cell(EntryCol::Panel4Marks, EntryOf(1)).substr(0, 7), ";9.999^");
    ClearAllScores(session, competition, {ui, ClockTime{}});
    const std::string difficulties = Entries().Cell(EntryCol::Panel4Marks, EntryOf(1));
    EXPECT_EQ(difficulties.substr(1, cardDD.size() + 1), cardDD + "^");
    EXPECT_EQ(Entries().Cell(EntryCol::Score, EntryOf(1)), "0.0000");
    EXPECT_EQ(session.panel2022.JudgeGrid.Cell(1, 1), cardDD);
}

// A team short of eight swimmers is proposed a penalty for each one missing, once: the answer
// stays, and a later set-up asks no more.
TEST_F(DemoEvent, AShortTeamIsProposedItsPenaltyOnce) {
    competition.main.Settings.AutoTeamPenalty = true;
    ui.QueueAnswer(Answer::Yes);  // the first team, of four
    ui.QueueAnswer(Answer::No);   // the second
    ASSERT_EQ(Setup(8), SetupResult::Ready);
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_NE(ui.Messages()[0].text.find("Only has 4 swimmers."), std::string::npos);
    EXPECT_NE(ui.Messages()[0].text.find("or assess a 2.0 point penalty"), std::string::npos);
    EXPECT_EQ(Entries().Cell(EntryCol::Penalty2, 33), "-2.0");
    EXPECT_EQ(Entries().Cell(EntryCol::Penalty2, 34), "0.0");

    ui.QueueAnswer(Answer::No);
    ASSERT_EQ(Setup(8), SetupResult::Ready);
    EXPECT_EQ(ui.Messages().size(), 3u) << "only the team that said no is asked again";
    EXPECT_EQ(Entries().Cell(EntryCol::Penalty2, 33), "-2.0");

    // An acrobatic routine swims eight too; a land routine has no such penalty.
    for (const auto& [type, asked] : {std::pair{"14", true}, {"13", false}}) {
        for (int entry : {33, 34}) {
            Entries().SetCell(EntryCol::Event, entry, type);
            Entries().SetCell(EntryCol::Penalty2, entry, "0.0");
        }
        competition.main.GridTimeTable.SetCell(TimeTableCol::Event, 9, type);
        BuildScoringEventList(competition);
        const size_t before = ui.Messages().size();
        ui.QueueAnswer(Answer::No);
        ui.QueueAnswer(Answer::No);
        ASSERT_EQ(Setup(8), SetupResult::Ready);
        EXPECT_EQ(ui.Messages().size() - before, asked ? 2u : 0u) << type;
    }
}

// A team carries the mean of its swimmers' figures scores, over all the team's swimmers: one
// without a figures score counts as none, and the operator is told.
TEST_F(DemoEvent, ATeamCarriesItsSwimmersFiguresScores) {
    StringGrid& tt = competition.main.GridTimeTable;
    tt.SetCell(TimeTableCol::CarryOverFigures, 9, "1");
    tt.SetCell(TimeTableCol::CarryOverPercent, 9, "50");
    // The first team's swimmers: LEBLANC, GALLANT, COMEAU and FRASER, figures entries 1, 9, 5
    // and 7; FRASER's is made a pre-swimmer's, which never counts.
    for (const auto& [entry, score] :
         {std::pair{1, "60.0000"}, {9, "70.0000"}, {5, "80.0000"}, {7, "90.0000"}})
        Entries().SetCell(EntryCol::Score, entry, score);
    Entries().SetCell(EntryCol::Status, 7, "PRE");
    ASSERT_EQ(Setup(8), SetupResult::Ready);
    EXPECT_EQ(session.ScoringGrid.Cell(ScoringCol::CarriedPoints, 0), "Figures");
    EXPECT_EQ(session.ScoringGrid.Cell(ScoringCol::CarriedPoints, 1), "52.5000");
    EXPECT_EQ(Entries().Cell(EntryCol::CarriedPoints, 33), "52.5000");
    bool told = false;
    for (const MessageBox& box : ui.Messages())
        told = told || box.text.find("Only 3 scores were/was found.") != std::string::npos;
    EXPECT_TRUE(told);
    EXPECT_EQ(session.ScoringGrid.Cell(ScoringCol::Championship(3), 0), "Champ");
}

// A zero mark kept at the set-up's question (No) holds nothing afterwards: whatever stores the
// first entry next, here a penalty changed, scores it again under each of the three systems.
TEST_F(DemoEvent, AMarkKeptAtTheSetUpsQuestionLeavesEveryLaterStoreScored) {
    struct Case {
        int line;
        const char* keptZero;  // the first entry's first panel, judge 2 without a mark
    };
    const Case cases[] = {
        {3, ";7.1^0.0^0.0^0.0^;0.0^0.0^0.0^0.0^;6.6^0.0^0.0^0.0^;0.0^0.0^0.0^0.0^;"},
        {4, ";7.1^0.0^0.0^0.0^;0.0^0.0^0.0^0.0^;6.6^0.0^0.0^0.0^;0.0^0.0^0.0^0.0^;"},
        {5,
         ";7.00^7.00^7.00^7.00^7.00^;0.00^7.00^7.00^7.00^7.00^;"
         "7.00^7.00^7.00^7.00^7.00^;0.00^0.00^0.00^0.00^0.00^;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(lines[static_cast<size_t>(c.line)]);
        ASSERT_EQ(Setup(c.line), SetupResult::Ready);
        const int entry = EntryOf(1);
        Entries().SetCell(EntryCol::Panel1Marks, entry, c.keptZero);
        const size_t asked = Questions();
        ui.QueueAnswer(Answer::No);
        ASSERT_EQ(Setup(c.line), SetupResult::Ready);
        ASSERT_EQ(Questions(), asked + 1) << "the set-up's commit asks about judge 2";
        EXPECT_FALSE(session.CommitsHeld());
        const long double before = StrToFloat(Entries().Cell(EntryCol::Score, entry));

        const bool system2022 = session.panelKind == EntryPanelKind::System2022;
        if (system2022)
            session.panel2022.penalties[0] = "-0.50";
        else
            session.ThreePanelOrClassicPanel().penalties[0] = "-0.5";
        ui.QueueAnswer(Answer::No);
        EXPECT_TRUE(Commit(false).stored);
        EXPECT_EQ(Entries().Cell(EntryCol::Penalty1, entry), system2022 ? "-0.50" : "-0.5");
        EXPECT_EQ(Entries().Cell(EntryCol::Score, entry), FormatFloat("###0.0000", before - 0.5L));
    }
}

// Under the 2022 system a Yes stores the entry again and that store scores it: the mean stands
// in the stored marks and the score, and the page is told to hold "OK (enter)" a moment.
TEST_F(DemoEvent, A2022MeanAnsweredYesIsStoredAndScored) {
    ASSERT_EQ(Setup(5), SetupResult::Ready);
    JudgeGridPanel& panel = session.panel2022;
    for (int judge = 2; judge <= 4; ++judge)
        for (int row = 1; row <= 5; ++row) panel.JudgeGrid.SetCell(judge, row, "7.00");
    panel.JudgeGrid.SetCell(3, 1, "0.00");
    ui.QueueAnswer(Answer::Yes);
    int told = 0;
    CommitContext context{ui, ClockTime{}};
    context.questionAnswered = [&] { ++told; };
    EXPECT_TRUE(StoreEntryScores2022(session, competition, false, context).stored);
    EXPECT_EQ(told, 1);
    const int entry = EntryOf(1);
    EXPECT_TRUE(Entries()
                    .Cell(EntryCol::Panel1Marks, entry)
                    .starts_with(";7.00^7.00^7.00^7.00^7.00^;7.00^7.00^7.00^7.00^7.00^;"));
    const std::string score = Entries().Cell(EntryCol::Score, entry);
    ui.QueueAnswer(Answer::No);  // never asked: no mark is missing any more
    EXPECT_TRUE(Commit(false).stored);
    EXPECT_EQ(Entries().Cell(EntryCol::Score, entry), score);
    EXPECT_EQ(Questions(), 1u);
}

// The classic panel has no times: committing an entry keeps the times stored for it, and an
// entry without any reads "0.00".
TEST_F(DemoEvent, AClassicCommitKeepsTheStoredTimes) {
    ASSERT_EQ(Setup(3), SetupResult::Ready);
    const int entry = EntryOf(1);
    Entries().SetCell(EntryCol::RoutineTime, entry, "3:21.4");
    Entries().SetCell(EntryCol::WalkOnTime, entry, "0:30");
    Entries().SetCell(EntryCol::DeckTime, entry, "");
    ASSERT_EQ(Setup(3), SetupResult::Ready);  // commits row 1
    FillMarks(4, "7.0");
    EXPECT_TRUE(Commit(false).stored);
    EXPECT_EQ(Entries().Cell(EntryCol::RoutineTime, entry), "3:21.4");
    EXPECT_EQ(Entries().Cell(EntryCol::WalkOnTime, entry), "0:30");
    EXPECT_EQ(Entries().Cell(EntryCol::DeckTime, entry), "0.00");
}

// A routine carried over from another routine: under the 2022 system the source's final score
// unless it has none, under three panels its score. The event carries from itself here, so the
// first entry is its own source.
TEST_F(DemoEvent, TheCarriedScoreOfARoutineDependsOnTheScoringSystem) {
    struct Case {
        int line;
        const char* final;
        const char* carried;
    };
    for (const Case& c : {Case{5, "80.0000", "80.0000"}, Case{5, "0.0000", "70.0000"},
                          Case{8, "80.0000", "70.0000"}}) {
        SCOPED_TRACE(std::string(lines[static_cast<size_t>(c.line)]) + " " + c.final);
        StringGrid& tt = competition.main.GridTimeTable;
        const int row = c.line + 1;
        tt.SetCell(TimeTableCol::Code, row, "SELF");
        tt.SetCell(TimeTableCol::CarryOverCode, row, "SELF");
        tt.SetCell(TimeTableCol::CarryOverPercent, row, "50");
        ASSERT_EQ(Setup(c.line), SetupResult::Ready);
        const int entry = EntryOf(1);
        Entries().SetCell(EntryCol::Score, entry, "70.0000");
        Entries().SetCell(EntryCol::ChampionshipTotal, entry, c.final);
        ASSERT_EQ(Setup(c.line), SetupResult::Ready);
        EXPECT_EQ(Entries().Cell(EntryCol::CarriedPoints, entry), c.carried);
    }
}

// A classic routine carries its source's score over as the other systems do: into the entry and
// the scoring grid's carried column, headed by the source.
TEST_F(DemoEvent, AClassicRoutineCarriesItsSourcesScoreOver) {
    StringGrid& tt = competition.main.GridTimeTable;
    int line = 1;
    while (line < static_cast<int>(lines.size()) &&
           (EventScoringSystem(tt, line + 1) != ScoringSystem::Classic ||
            tt.Cell(TimeTableCol::Event, line + 1) == "0" || Setup(line) != SetupResult::Ready))
        ++line;
    ASSERT_LT(line, static_cast<int>(lines.size())) << "the demo has no classic routine";
    const int row = line + 1;
    tt.SetCell(TimeTableCol::Code, row, "SELF");
    tt.SetCell(TimeTableCol::CarryOverCode, row, "SELF");
    tt.SetCell(TimeTableCol::CarryOverPercent, row, "50");
    ASSERT_EQ(Setup(line), SetupResult::Ready);
    const int entry = EntryOf(1);
    Entries().SetCell(EntryCol::Score, entry, "70.0000");
    ASSERT_EQ(Setup(line), SetupResult::Ready);
    EXPECT_EQ(Entries().Cell(EntryCol::CarriedPoints, entry), "70.0000");
    EXPECT_EQ(session.ScoringGrid.Cell(ScoringCol::CarriedPoints, 1), "70.0000");
    EXPECT_FALSE(session.ScoringGrid.Cell(ScoringCol::CarriedPoints, 0).empty());
}

// Under the 2022 system a figures entry without a total counts for none of the team's swimmers:
// the operator is told that a swimmer's figures score is missing.
TEST_F(DemoEvent, A2022RoutineCountsNoFiguresEntryWithoutATotal) {
    StringGrid& tt = competition.main.GridTimeTable;
    tt.SetCell(TimeTableCol::CarryOverFigures, 6, "1");
    tt.SetCell(TimeTableCol::CarryOverPercent, 6, "50");
    ASSERT_EQ(Setup(5), SetupResult::Ready);
    const int entry = EntryOf(1);
    ASSERT_EQ(Entries().Cell(EntryCol::Event, 1), "0");
    Entries().SetCell(EntryCol::Swimmers, 1, Entries().Cell(EntryCol::Swimmers, entry));
    Entries().SetCell(EntryCol::Status, 1, "OK");
    Entries().SetCell(EntryCol::Score, 1, "");
    const size_t before = ui.Messages().size();
    ASSERT_EQ(Setup(5), SetupResult::Ready);
    bool told = false;
    for (size_t i = before; i < ui.Messages().size(); ++i)
        told = told ||
               ui.Messages()[i].text.find("Only 0 scores were/was found.") != std::string::npos;
    EXPECT_TRUE(told);
    EXPECT_EQ(Entries().Cell(EntryCol::CarriedPoints, entry), "0.0000");
}

// A 2022 panel of more judges than its panel choice seats would read the alternate's marks as a
// judge's: refused at set-up, as a panel of other than 3 to 5 judges is.
TEST_F(DemoEvent, A2022PanelOfMoreJudgesThanItsChoiceSeatsIsRefused) {
    StringGrid& tt = competition.main.GridTimeTable;
    ASSERT_EQ(Setup(5), SetupResult::Ready);
    ASSERT_EQ(session.layout.judgesPerPanel, 3);
    for (int col : {TimeTableCol::Panel1, TimeTableCol::Panel2}) {
        tt.SetCell(col, 6, "4");
        const size_t before = ui.Messages().size();
        EXPECT_EQ(Setup(5), SetupResult::Refused) << col;
        ASSERT_EQ(ui.Messages().size(), before + 1);
        EXPECT_NE(ui.Messages().back().text.find("has 4 judges.\rIts panel choice seats 3"),
                  std::string::npos);
        tt.SetCell(col, 6, "");
    }
    EXPECT_EQ(Setup(5), SetupResult::Ready);
}

// The routine's title that the results feeds print.
TEST_F(DemoEvent, TheRoutineTitleNamesTheEventAndItsRoutine) {
    struct Case {
        const char* type;
        const char* round;
        const char* textOption;
        const char* title;
    };
    const Case cases[] = {
        {"3", "1", "3", "Team - Technical Routine"},
        {"1", "1", "0", "Women Solo - Finals"},
        {"2", "4", "2", "Women Duet - Free Routine Preliminary"},
        {"2", "5", "2", "Women Duet - Free Routine Final"},
        {"2", "6", "2", "Women Duet - "},
        {"4", "1", "2", "Free Combination"},
        {"4", "1", "0", "Free Combination - Finals"},
    };
    const MainFormStore& store = competition.main;
    for (const Case& c : cases)
        EXPECT_EQ(RoutineTitle(store, c.type, c.round, c.textOption,
                               std::string_view(c.textOption) == "3"),
                  c.title)
            << c.type << " " << c.round << " " << c.textOption;
}

// The demo holds what the program itself writes: every scored entry scored again with its marks
// as they are leaves every stored total and rank as it was.
TEST_F(DemoEvent, EveryScoredEntryScoredAgainKeepsEveryStoredTotalAndRank) {
    const StringGrid before = Entries();
    auto scored = [&](int entry) {
        for (int col : {EntryCol::Panel1Marks, EntryCol::Panel2Marks, EntryCol::Panel3Marks})
            if (before.Cell(col, entry).find_first_of("123456789") != std::string::npos)
                return true;
        return false;
    };
    int rescored = 0;
    for (size_t line = 1; line < lines.size(); ++line) {
        SCOPED_TRACE(lines[line]);
        ASSERT_EQ(Setup(static_cast<int>(line)), SetupResult::Ready);
        for (int row = 1; row < session.ScoringGrid.RowCount(); ++row) {
            const int entry = EntryOf(row);
            if (entry <= 0 || !scored(entry)) continue;
            ASSERT_TRUE(SelectScoringRow(session, competition, row, ClockTime{}, &ui));
            Commit(false);
            ++rescored;
        }
    }
    EXPECT_GT(rescored, 10);
    const StringGrid& after = Entries();
    ASSERT_EQ(after.RowCount(), before.RowCount());
    for (int row = 1; row < before.RowCount(); ++row) {
        if (!scored(row)) continue;
        for (int col : {EntryCol::Rank, EntryCol::Score, EntryCol::Panel1Points,
                        EntryCol::Panel2Points, EntryCol::Panel3Points, EntryCol::Panel4Points,
                        EntryCol::ChampionshipTotal, EntryCol::ChampionshipRank})
            EXPECT_EQ(after.Cell(col, row), before.Cell(col, row))
                << "entry " << row << " column " << col;
    }
    EXPECT_TRUE(ui.Faults().empty()) << ui.Faults().front();
}

// A classic routine's results print each panel's average from its stored marks beside the
// panel's stored value: in the demo they agree for every panel the event has, and no routine
// has the four panels that only figures have.
TEST_F(DemoEvent, EveryClassicRoutinePanelAveragesToItsStoredValue) {
    const StringGrid& tt = competition.main.GridTimeTable;
    int checked = 0;
    for (size_t line = 1; line < lines.size(); ++line) {
        const int row = static_cast<int>(line) + 1;
        if (EventScoringSystem(tt, row) != ScoringSystem::Classic ||
            tt.Cell(TimeTableCol::Event, row) == "0")
            continue;
        SCOPED_TRACE(lines[line]);
        ASSERT_EQ(Setup(static_cast<int>(line)), SetupResult::Ready);
        EXPECT_LE(session.layout.panels, 3);
        for (int gridRow = 1; gridRow < session.ScoringGrid.RowCount(); ++gridRow) {
            const int entry = EntryOf(gridRow);
            if (Entries().Cell(EntryCol::Panel1Marks, entry) == ";;") continue;
            for (int p = 1; p <= session.layout.panels; ++p, ++checked)
                EXPECT_EQ(FormatFloat("0.0000",
                                      PanelAverage(Entries().Cell(EntryCol::Panel1Marks + p - 1,
                                                                  entry),
                                                   session.layout, p)),
                          Entries().Cell(EntryCol::Panel1Points + p - 1, entry))
                    << "entry " << entry << " panel " << p;
        }
    }
    EXPECT_GT(checked, 0);
}

// Every event of the demo opens in the timetable editor and closes with OK as it is.
TEST_F(DemoEvent, EveryEventPassesTheTimetableEditorsChecks) {
    MainFormStore& store = competition.main;
    for (int row = 2; row < store.GridTimeTable.RowCount(); ++row) {
        TimetableEventFields fields;
        FillTimetableFields(store, row, fields);
        const EditorCheck check =
            CheckTimetableEvent(fields, false, store.Settings.Start, store.Settings.End);
        EXPECT_FALSE(check.refused)
            << "row " << row << ": " << (check.messages.empty() ? "" : check.messages[0].english);
    }
}

}  // namespace
}  // namespace tw
