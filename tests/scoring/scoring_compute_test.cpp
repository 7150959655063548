/*
 * Runs the score computation over small events built in memory and compares the stored strings
 * with hand-worked results, for the classic system of figure panels and for the 3-panel system of
 * weighted panels or elements. A test sets up the event, its percentages, its language and the
 * queued answers first, then adds an entry and calls the computation, because all of these are
 * inputs to it. Results are read back from the scoring grid and often from the entry grid as well,
 * since a score is stored in both. Questions and warnings appear as recorded messages, so a test
 * can also prove that nothing was asked. Later tests cover missing marks, commits that run the
 * computation again from inside itself, and bad cells that must leave both grids unchanged.
 */
#include "scoring/scoring_compute.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/convert/convert.h"
#include "scoring/scored_event.h"

namespace tw {
namespace {

using test::Packed;
using test::PackedElements;
using test::Same;
using test::ScoredEvent;
using test::Snapshot;

// Picks the computation from the event's own layout, so one test can loop over both systems. An
// empty storeAgain is also passed by tests that answer Yes, so the computation has to cope with
// having nothing to call.
ScoreOutcome Compute(ScoredEvent& event, int row, const std::function<void()>& storeAgain = {}) {
    return event.session.layout.threePanel
               ? ComputeRoutineScore(event.session, event.entries, row, event.ui, storeAgain)
               : ComputeFiguresScore(event.session, event.entries, row, event.ui, storeAgain);
}

// Scoring-grid row `row` stands for entry row + 1 (see ScoredEvent).
const std::string& Entry(const ScoredEvent& event, int col, int row) {
    // Returns a reference into the entry grid, so the event has to outlive its use.
    return event.entries.Cell(col, row + 1);
}

const std::array<long double, 4> kDifficulties{1.6L, 1.8L, 2.0L, 2.2L};

// Four panels, one per figure, judged 7.0, 6.5, 6.0 and 7.5 by five judges.
struct FiguresCase {
    const char* what;
    int figuresCount;
    std::array<long double, 4> difficulties;
    // At most four texts, because the test uses their positions to index a list of four penalty
    // columns. An empty list leaves the penalty cells as AddEntry made them.
    std::vector<std::string> penalties;  // boxes 1 to 4
    const char* routine;
};

TEST(ComputeFiguresScore, WeighsFourFiguresByTheirDifficulties) {
    const FiguresCase cases[] = {
        {"divided by the difficulties of the four figures swum", 4, kDifficulties, {}, "67.6316"},
        {"one figure per swimmer divides by 1", 1, kDifficulties, {}, "514.0000"},
        {"two figures per swimmer: the first two difficulties", 2, kDifficulties, {}, "151.1765"},
        {"no difficulties score 0, not a division by 0", 4, {}, {}, "0.0000"},
        {"all four penalties are added",
         4,
         kDifficulties,
         {"-0.5", "-0.1", "-0.2", "-1.0"},
         "65.8316"},
    };
    for (const FiguresCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScoredEvent event = ScoredEvent::Classic(4, 5);
        event.session.layout.figuresCount = c.figuresCount;
        event.session.figureDifficulties = c.difficulties;
        const int row = event.AddEntry({Packed(Same(5, "7.0")), Packed(Same(5, "6.5")),
                                        Packed(Same(5, "6.0")), Packed(Same(5, "7.5"))});
        const int penaltyCols[] = {EntryCol::Penalty1, EntryCol::Penalty2, EntryCol::Penalty3,
                                   EntryCol::Penalty4};
        for (size_t i = 0; i < c.penalties.size(); ++i)
            event.entries.SetCell(penaltyCols[i], row + 1, c.penalties[i]);

        EXPECT_FALSE(Compute(event, row).questionAnswered);

        EXPECT_TRUE(event.ui.Messages().empty());
        EXPECT_EQ(event.Routine(row), c.routine);
        EXPECT_EQ(Entry(event, EntryCol::Score, row), c.routine);
        // The totals hold the panel values before the difficulties are applied, so they are the
        // same in every case, whatever the divisor.
        EXPECT_EQ(event.Totals(row), "7.0000;6.5000;6.0000;7.5000");
        // Judge totals are plain sums of the marks, with no highest or lowest dropped: 5 x 7.0 =
        // 35.0.
        EXPECT_EQ(event.JudgeTotals(row), "35.0;32.5;30.0;37.5");
        EXPECT_EQ(Entry(event, EntryCol::Panel1Points, row), "7.0000");
        EXPECT_EQ(Entry(event, EntryCol::Panel4Points, row), "7.5000");
    }
}

// One panel: its value is the entry's score.
struct PanelCase {
    const char* what;
    int judges;
    std::string scores;
    const char* value;
    const char* judgeTotal;
};

// With a single panel and no penalty the panel value passes straight through to the routine score,
// so each case checks the trimming rule alone. The judge total beside it still sums every judge's
// mark, including those the value drops.
TEST(ComputeFiguresScore, ValuesAPanelByItsJudgeCount) {
    // Four judges: 7.0 and 9.0 are dropped, and the mean of all four marks, 8.0, joins the two
    // left: (8.0 + 8.0 + 8.0) / 3. Five judges: (38.0 - 9.0 - 6.5) / 3 = 7.5. Eight judges: (56.0
    // - 9.0 - 5.0) / 6 = 7.0. The alternate's 1.0 would show in both columns if it were read,
    // giving a judge total of 22.0 instead of 21.0.
    const PanelCase cases[] = {
        {"a lone judge's mark", 1, Packed({"8.5"}), "8.5000", "8.5"},
        {"three judges: the mean", 3, Packed({"7.0", "7.1", "7.0"}), "7.0333", "21.1"},
        {"four judges: the mean counts as a third mark", 4, Packed({"7.0", "8.0", "8.0", "9.0"}),
         "8.0000", "32.0"},
        {"five judges drop the highest and lowest once", 5,
         Packed({"6.5", "7.0", "7.5", "8.0", "9.0"}), "7.5000", "38.0"},
        {"eight judges are trimmed like seven, not summed", 8,
         Packed({"5.0", "6.0", "7.0", "7.0", "7.0", "7.0", "8.0", "9.0"}), "7.0000", "56.0"},
        {"the alternate's field after the judges is no mark", 3, Packed(Same(3, "7.0"), "1.0"),
         "7.0000", "21.0"},
        {"further sub-fields after the mark are not read", 2, ";7.5^1.0^2.0^3.0^4.0^;8.5^;",
         "8.0000", "16.0"},
        {"every mark zero: not scored yet, no question", 5, ";;", "0.0000", "0.0"},
    };
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScoredEvent event = ScoredEvent::Classic(1, c.judges);
        const int row = event.AddEntry({c.scores});

        // Holds for the last case too: a group in which every mark is zero counts as not yet
        // judged, while a zero beside other marks raises the missing-mark question.
        EXPECT_FALSE(Compute(event, row).questionAnswered);

        EXPECT_TRUE(event.ui.Messages().empty());
        EXPECT_EQ(event.Routine(row), c.value);
        EXPECT_EQ(event.Totals(row), c.value);
        EXPECT_EQ(Entry(event, EntryCol::Panel1Points, row), c.value);
        EXPECT_EQ(event.JudgeTotals(row), c.judgeTotal);
    }
}

// Two panels are added without difficulties: 7.2 + 6.8 = 14.0. Only -0.5 and 0.0 are then applied,
// giving 13.5. If boxes 3 and 4 counted as well, the score would be 10.5.
TEST(ComputeFiguresScore, TwoPanelsTakeTheFirstTwoPenaltiesOnly) {
    ScoredEvent event = ScoredEvent::Classic(2, 5);
    const int row = event.AddEntry({Packed(Same(5, "7.2")), Packed(Same(5, "6.8"))});
    // The second text has a leading space, so reading a penalty has to accept padding.
    const char* penalties[] = {"-0.5", " 0.0", "-1.0", "-2.0"};
    const int penaltyCols[] = {EntryCol::Penalty1, EntryCol::Penalty2, EntryCol::Penalty3,
                               EntryCol::Penalty4};
    for (int i = 0; i < 4; ++i) event.entries.SetCell(penaltyCols[i], row + 1, penalties[i]);

    Compute(event, row);

    EXPECT_EQ(event.Totals(row), "7.2000;6.8000");
    EXPECT_EQ(event.JudgeTotals(row), "36.0;34.0");
    EXPECT_EQ(event.Routine(row), "13.5000");
}

const std::array<long double, 5> kFactors{1.2L, 1.4L, 1.6L, 1.8L, 2.0L};

// Five element groups valued 7.0, 6.5, 8.0, 7.5 and 6.0 by `judges` judges, each group with
// `emptySeats` further fields before its alternate.
std::string Elements(int judges, int emptySeats = 0) {
    std::vector<std::vector<std::string>> groups;
    for (const char* value : {"7.0", "6.5", "8.0", "7.5", "6.0"}) {
        groups.push_back(Same(judges, value));
        // The extra seats hold 1.0 rather than nothing, so a computation that reads past the
        // judges gets a visibly lower value. With emptySeats at 0 this resize changes nothing.
        groups.back().resize(judges + emptySeats, "1.0");
    }
    return PackedElements(groups);
}

// Execution 7.5 and impression 7.0 from five judges, weighted 30, 30 and 40 for the elements.
struct TechnicalCase {
    const char* what;
    // Set apart from the five judges of the execution and impression panels, since the fields of
    // an element group can outnumber its judges.
    int elementJudges;
    std::string elements;
    std::array<long double, 5> factors;
    const char* routine;
    const char* totals;
    const char* judgeTotals;
};

// Execution gives 7.5 x 3 = 22.5 and impression 7.0 x 3 = 21.0. The elements are averaged by
// difficulty: (7.0 x 1.2 + 6.5 x 1.4 + 8.0 x 1.6 + 7.5 x 1.8 + 6.0 x 2.0) / 8.0 = 55.8 / 8.0 =
// 6.975, and x 4 gives 27.9. The three add up to 71.4. Without difficulties the divisor would be
// 0, so the elements have to give 0 and leave 43.5.
TEST(ComputeRoutineScore, WeighsATechnicalRoutinesElementsByTheirDifficulties) {
    const TechnicalCase cases[] = {
        {"five judges on every element", 5, Elements(5), kFactors, "71.4000",
         "22.5000;21.0000;27.9000", "37.5;35.0;35.0;32.5;40.0;37.5;30.0"},
        {"fewer judges on the elements than the stride: the empty seats are skipped", 4,
         Elements(4, 1), kFactors, "71.4000", "22.5000;21.0000;27.9000",
         "37.5;35.0;28.0;26.0;32.0;30.0;24.0"},
        {"elements without difficulties score 0",
         5,
         Elements(5),
         {},
         "43.5000",
         "22.5000;21.0000;0.0000",
         "37.5;35.0;35.0;32.5;40.0;37.5;30.0"},
    };
    for (const TechnicalCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScoredEvent event = ScoredEvent::ThreePanel(5, true);
        // Slots 3 to 7 are the five element groups, after execution in slot 1 and impression in
        // slot 2. The judge totals come out in the same order, seven in all.
        for (int slot = 3; slot <= 7; ++slot)
            event.session.layout.judgeCounts[slot - 1] = c.elementJudges;
        event.session.layout.panels = 3;  // as the set-up counts; the computation makes it 2
        event.session.settings.elementFactors = c.factors;
        const int row = event.AddEntry(
            {Packed(Same(5, "7.5"), "0.0"), Packed(Same(5, "7.0"), "0.0"), c.elements});

        EXPECT_FALSE(Compute(event, row).questionAnswered);

        EXPECT_TRUE(event.ui.Messages().empty());
        // The computation writes the corrected count back into the session's layout, so the caller
        // sees the change after the call.
        EXPECT_EQ(event.session.layout.panels, 2);
        EXPECT_EQ(event.Routine(row), c.routine);
        EXPECT_EQ(Entry(event, EntryCol::Score, row), c.routine);
        EXPECT_EQ(event.Totals(row), c.totals);
        EXPECT_EQ(event.JudgeTotals(row), c.judgeTotals);
        // The first two totals take seven characters and a semicolon each, so the third starts at
        // offset 16. A case whose first two totals had another width would break this.
        EXPECT_EQ(Entry(event, EntryCol::Panel3Points, row), std::string(c.totals).substr(16));
    }
}

// A free routine weighs its panels 30, 40 and 30: 7.0 x 3 = 21, 8.0 x 4 = 32 and 6.0 x 3 = 18,
// together 71.
TEST(ComputeRoutineScore, WeighsAFreeRoutinesThreePanels) {
    ScoredEvent event = ScoredEvent::ThreePanel(5, false);
    const int row = event.AddEntry(
        {Packed(Same(5, "7.0")), Packed(Same(5, "8.0"), "0.0"), Packed(Same(5, "6.0"))});

    Compute(event, row);

    EXPECT_EQ(event.Totals(row), "21.0000;32.0000;18.0000");
    EXPECT_EQ(event.JudgeTotals(row), "35.0;40.0;30.0");
    EXPECT_EQ(Entry(event, EntryCol::Panel3Points, row), "18.0000");
    EXPECT_EQ(event.Routine(row), "71.0000");
    EXPECT_EQ(Entry(event, EntryCol::Score, row), "71.0000");
}

// The panel mean is 22.0 / 3 = 7.33333..., and four times that rounds to 29.3333. Rounding the
// mean to 7.3333 first would give 29.3332, so the full precision has to be kept until after the
// weighting.
TEST(ComputeRoutineScore, RoundsTheWeightedValueNotThePanelValue) {
    ScoredEvent event = ScoredEvent::ThreePanel(3, false);
    const int row = event.AddEntry({";;", Packed({"7.0", "7.5", "7.5"}), ";;"});
    Compute(event, row);
    EXPECT_EQ(event.Totals(row), "0.0000;29.3333;0.0000");
    EXPECT_EQ(Entry(event, EntryCol::Panel2Points, row), "29.3333");
}

// The penalties add up to -1.5, which takes the scores to -0.3 and -0.5. Either penalty alone
// would leave both systems at zero or above, so both have to be applied before the sign is tested.
TEST(ScoreComputation, ANegativeScoreIsStoredAsZeroAfterAMessage) {
    for (bool threePanel : {false, true}) {
        SCOPED_TRACE(threePanel ? "3-panel" : "classic");
        ScoredEvent event =
            threePanel ? ScoredEvent::ThreePanel(3, false) : ScoredEvent::Classic(2, 3);
        // Scores of 1.2 and 1.0 before the penalties.
        const std::string marks = Packed(Same(3, threePanel ? "0.1" : "0.6"));
        const int row = event.AddEntry({marks, marks, marks});
        event.entries.SetCell(EntryCol::Penalty1, row + 1, "-0.5");
        event.entries.SetCell(EntryCol::Penalty2, row + 1, "-1.0");

        Compute(event, row);

        // ASSERT stops the test here, so the index on the next line cannot run past an empty
        // message list.
        ASSERT_EQ(event.ui.Messages().size(), 1u);
        EXPECT_EQ(event.ui.Messages()[0].text,
                  "A swimmer cannot have a negative score. We will make it zero");
        EXPECT_EQ(event.Routine(row), "0.0000");
        EXPECT_EQ(Entry(event, EntryCol::Score, row), "0.0000");
    }
}

struct CarryCase {
    const char* what;
    bool threePanel;
    int percent;
    const char* carried;
    const char* championship;
};

// The percentage is the carried score's share: at 30 percent, 80 x 0.3 + 70 x 0.7 = 73. At 100
// percent the two scores are added in full, 70 + 80 = 150, rather than the carried one replacing
// the new one. The 8.00098 cases tell the roundings apart: (7 + 8.00098) / 2 = 7.50049 is 7.500 at
// three decimals, while (70 + 80.00098) / 2 = 75.00049 is 75.0005 at four.
TEST(ScoreComputation, CarriesAnEarlierScoreOver) {
    // Classic entries score 7.0, 3-panel entries 70.0.
    const CarryCase cases[] = {
        {"classic, none carried: the total is left alone", false, 0, "8.0", "12.3400"},
        {"classic, half and half", false, 50, "8.0", "7.5000"},
        {"classic, all of it added", false, 100, "8.0", "15.0000"},
        {"classic totals keep three decimals", false, 50, "8.00098", "7.5000"},
        {"3-panel, none carried: the total is left alone", true, 0, "80", "12.3400"},
        {"3-panel, 30 percent", true, 30, "80", "73.0000"},
        {"3-panel, all of it added", true, 100, "80", "150.0000"},
        {"3-panel totals keep four decimals", true, 50, "80.00098", "75.0005"},
    };
    for (const CarryCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScoredEvent event =
            c.threePanel ? ScoredEvent::ThreePanel(5, false) : ScoredEvent::Classic(1, 5);
        event.session.layout.carryOverPercent = c.percent;
        const int row = event.AddEntry(std::vector<std::string>(3, Packed(Same(5, "7.0"))));
        event.session.ScoringGrid.SetCell(ScoringCol::CarriedPoints, row, c.carried);
        // The same marker value goes into both grids, so the 0 percent cases can tell an untouched
        // total from one that was computed and stored.
        event.session.ScoringGrid.SetCell(ScoringCol::Championship(5), row, "12.3400");
        event.entries.SetCell(EntryCol::ChampionshipTotal, row + 1, "12.3400");

        Compute(event, row);

        EXPECT_EQ(event.Championship(row), c.championship);
        EXPECT_EQ(Entry(event, EntryCol::ChampionshipTotal, row), c.championship);
    }
}

// The five marks given add up to 37.0, so the missing two become 7.4 each and the total 51.8.
// Dropping 8.0 and 7.0 leaves 36.8 / 5 = 7.36.
TEST(ComputeFiguresScore, TakesTheOtherJudgesMeanForMissingMarksOnYes) {
    ScoredEvent event = ScoredEvent::Classic(1, 7);
    const int row = event.AddEntry({Packed({"7.0", "0.0", "7.5", "8.0", "0.0", "7.0", "7.5"})});
    event.ui.QueueAnswer(Answer::Yes);
    int storedAgain = 0;
    // The page's commit runs the computation again; it must do nothing meanwhile.
    const auto storeAgain = [&] {
        ++storedAgain;
        // This nested call runs while the outer computation still holds the commits. It has to
        // return without a question or a score, otherwise it would ask again or store a result
        // from half-filled marks. The row therefore still shows the 0.0000 it started with.
        EXPECT_FALSE(Compute(event, row).questionAnswered);
        EXPECT_EQ(event.Routine(row), "0.0000");
    };

    EXPECT_TRUE(Compute(event, row, storeAgain).questionAnswered);

    ASSERT_EQ(event.ui.Messages().size(), 1u);
    EXPECT_EQ(event.ui.Messages()[0].text,
              "We are missing 2 scores for judges #2,5 on panel 1\r\r"
              "Press YES if we just missed a score. We will take the average of the other 5 "
              "judge(s) : 7.4\r\r"
              "Press NO if the judges could not agree and we should keep the zeroes.");
    EXPECT_EQ(storedAgain, 1);
    EXPECT_FALSE(event.session.CommitsHeld())
        << "the computation that held the commits released them";
    // Boxes count from 0, so judges 2 and 5 are at indexes 1 and 4. Only the missing judges' boxes
    // are filled; the box of a judge who did give a mark stays empty.
    const auto& boxes = event.session.classicPanel.marks[0];
    EXPECT_EQ(boxes[1], "7.4");
    EXPECT_EQ(boxes[4], "7.4");
    EXPECT_EQ(boxes[0], "");
    EXPECT_EQ(event.Routine(row), "7.3600");
    EXPECT_EQ(event.JudgeTotals(row), "51.8");
}

// A Yes fills one group's zero marks; the rest of the event scores nothing.
struct FilledCase {
    const char* what;
    bool threePanel;
    std::vector<std::string> marks;
    int carryOverPercent;
    const char* carried;
    const char* routine;
    const char* championship;
};

TEST(ScoreComputation, FillsMissingMarksIntoWhatWasRead) {
    // clang-format off
    const FilledCase cases[] = {
        {"the mean is added after the marks, as read: a rounding tie of the total goes up",
         false, {"0.0", "8.1", "8.3"}, 100, "77.4285", "8.2000", "85.6290"},
        {"four judges: the highest mark stays a judge's own, below the rounded-up mean",
         false, {"7.25", "7.25", "7.25", "0.0"}, 0, "0.0000", "7.2708", "0.0000"},
        {"the same under the 3-panel system, weighted 30",
         true, {"7.25", "7.25", "7.25", "0.0"}, 0, "0.0000", "21.8125", "0.0000"},
    };
    // clang-format on
    for (const FilledCase& c : cases) {
        SCOPED_TRACE(c.what);
        const int judges = static_cast<int>(c.marks.size());
        ScoredEvent event =
            c.threePanel ? ScoredEvent::ThreePanel(judges, false) : ScoredEvent::Classic(1, judges);
        event.session.layout.carryOverPercent = c.carryOverPercent;
        event.ui.QueueAnswer(Answer::Yes);
        const int row = event.AddEntry({Packed(c.marks)});
        event.session.ScoringGrid.SetCell(ScoringCol::CarriedPoints, row, c.carried);

        Compute(event, row);

        EXPECT_EQ(event.ui.Messages().size(), 1u);
        EXPECT_EQ(event.Routine(row), c.routine);
        EXPECT_EQ(event.Championship(row), c.championship);
    }
}

// The zeroes stay in as real marks, so one of them is dropped as the lowest and the other still
// pulls the mean down. The question counts as answered, but nothing changed, so there is nothing
// to store again.
TEST(ComputeFiguresScore, KeepsZeroMarksOnNo) {
    ScoredEvent event = ScoredEvent::Classic(1, 7);
    const int row = event.AddEntry({Packed({"7.0", "0.0", "7.5", "8.0", "0.0", "7.0", "7.5"})});
    event.ui.QueueAnswer(Answer::No);
    bool storedAgain = false;

    EXPECT_TRUE(Compute(event, row, [&] { storedAgain = true; }).questionAnswered);

    EXPECT_FALSE(storedAgain);
    EXPECT_EQ(event.session.classicPanel.marks[0][1], "");
    EXPECT_EQ(event.Routine(row), "5.8000");  // (37.0 - 8.0 - 0.0) / 5
}

// The two states suppress the question differently. An import keeps the zero and still scores,
// (7.0 + 0.0 + 8.0) / 3 = 5.0, while an open question stops the computation before it stores
// anything.
TEST(ScoreComputation, AsksNoQuestionDuringAnImportOrWhileOneIsOpen) {
    for (bool pending : {false, true}) {
        SCOPED_TRACE(pending ? "a question is open" : "scores are being imported");
        ScoredEvent event = ScoredEvent::Classic(1, 3);
        const int row = event.AddEntry({Packed({"7.0", "0.0", "8.0"})});
        event.session.keepZeroMarks = !pending;
        // Declared outside the if so that the hold lasts until the end of the iteration, and after
        // the event so that it is destroyed before the session it belongs to.
        CommitHold::Scope open;
        if (pending) open = event.session.hold.Raise();

        EXPECT_FALSE(Compute(event, row).questionAnswered);

        EXPECT_TRUE(event.ui.Messages().empty());
        EXPECT_EQ(event.Routine(row), pending ? "0.0000" : "5.0000");
    }
}

// One computation asks about each group with zero marks, named in the wording of its system;
// on Yes the entry panel's boxes of the missing judges show the mean.
struct QuestionCase {
    const char* what;
    int language;
    bool threePanel;
    std::vector<std::string> scores;               // panels 1 to 3
    std::vector<const char*> questions;            // their first lines
    // Box rows follow the judging slots, so element 3 is row 5, after the two panels. List the
    // pairs by row and then by slot, because the test gathers them in that order and compares
    // whole lists.
    std::vector<std::pair<int, int>> filledBoxes;  // row and slot
    const char* mean;
};

// The wording depends on the group as well as the language: a panel of the 3-panel system joins
// its judges with "and" or "et", while classic panels and elements list them after a # sign. The
// mean shown in the boxes has one decimal: (7.0 + 7.0 + 8.0) / 3 becomes 7.3.
TEST(ScoreComputation, AsksAboutEachGroupWithMissingMarks) {
    const std::string full = Packed(Same(5, "7.0"), "0.0");
    const std::string twoMissing = Packed({"7.0", "0.0", "7.0", "0.0", "8.0"}, "0.0");
    const std::string elements = PackedElements({Same(5, "7.0"),
                                                 Same(5, "7.0"),
                                                 {"0.0", "0.0", "6.0", "6.0", "6.0"},
                                                 Same(5, "7.0"),
                                                 Same(5, "7.0")});
    // clang-format off
    const QuestionCase cases[] = {
        {"classic, French", 1, false, {full, Packed({"7.0", "0.0", "7.0", "0.0", "8.0"})},
         {"Il vous manque 2 pointages des juges #2,4 du panneaux 2"}, {{2, 2}, {2, 4}}, "7.3"},
        {"classic, each panel its own question", 0, false,
         {Packed({"0.0", "7.0", "7.0", "7.0", "7.0"}), Packed({"7.0", "7.0", "7.0", "7.0", "0.0"})},
         {"We are missing 1 score for judge #1 on panel 1",
          "We are missing 1 score for judge #5 on panel 2"}, {{1, 1}, {2, 5}}, "7.0"},
        {"3-panel panel, English", 0, true, {full, twoMissing, full},
         {"We are missing 2 scores for judges 2 and 4 on panel 2"}, {{2, 2}, {2, 4}}, "7.3"},
        {"3-panel panel, French", 1, true, {full, twoMissing, full},
         {"Il vous manque 2 pointages des juges 2 et 4 du panneaux 2"}, {{2, 2}, {2, 4}}, "7.3"},
        {"element 3 only, English", 0, true, {full, full, elements},
         {"We are missing 2 scores for judges #1,2 on element 3"}, {{5, 1}, {5, 2}}, "6.0"},
        {"element 3 only, French", 1, true, {full, full, elements},
         {"Il vous manque 2 pointages des juges #1,2 du element 3"}, {{5, 1}, {5, 2}}, "6.0"},
    };
    // clang-format on
    for (const QuestionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The classic cases hold only two scores, so threePanel has to be tested first to keep
        // scores[2] in range.
        const bool technical = c.threePanel && c.scores[2] == elements;
        ScoredEvent event =
            c.threePanel ? ScoredEvent::ThreePanel(5, technical) : ScoredEvent::Classic(2, 5);
        event.session.settings.elementFactors = kFactors;
        event.ui.SetLanguage(c.language);
        // One Yes for each expected question, as every group with missing marks asks separately.
        for (size_t i = 0; i < c.questions.size(); ++i) event.ui.QueueAnswer(Answer::Yes);
        const int row = event.AddEntry(c.scores);

        Compute(event, row);

        ASSERT_EQ(event.ui.Messages().size(), c.questions.size());
        for (size_t i = 0; i < c.questions.size(); ++i) {
            const std::string& text = event.ui.Messages()[i].text;
            EXPECT_EQ(text.substr(0, text.find('\r')), c.questions[i]);
        }
        const ScoreEntryPanel& panel =
            c.threePanel ? event.session.threePanelPanel : event.session.classicPanel;
        std::vector<std::pair<int, int>> filled;
        for (int boxRow = 1; boxRow <= ScoreEntryPanel::kRows; ++boxRow) {
            for (int slot = 1; slot <= ScoreEntryPanel::kAlternateSlot; ++slot) {
                // Every slot is scanned, the alternate's included, so a box filled by mistake adds
                // a pair and fails the list comparison.
                const std::string& box = panel.marks[boxRow - 1][slot - 1];
                if (box.empty()) continue;
                filled.emplace_back(boxRow, slot);
                EXPECT_EQ(box, c.mean);
            }
        }
        EXPECT_EQ(filled, c.filledBoxes);
    }
}

// Compares the complete text for a single missing mark, where the score, the judge and the zero
// are all in the singular. The language number is also the index into the questions.
TEST(ScoreComputation, AsksAboutOneMissingMarkInTheInterfaceLanguage) {
    const char* questions[] = {
        "We are missing 1 score for judge #3 on panel 1\r\r"
        "Press YES if we just missed a score. We will take the average of the other 2 "
        "judge(s) : 7.5\r\r"
        "Press NO if the judges could not agree and we should keep the zero.",
        "Il vous manque 1 pointage du juge #3 du panneaux 1\r\r"
        "Cliquer OUI si le note est manquant. Nous tiendrons compte de la moyenne des autres "
        "2 juge(s) : 7.5\r\r"
        "Cliquer NON si les juges ne sont pas d`accord et de utiliser le zero dans le calcul.",
    };
    for (int language : {0, 1}) {
        ScoredEvent event = ScoredEvent::Classic(1, 3);
        event.ui.SetLanguage(language);
        event.ui.QueueAnswer(Answer::No);
        const int row = event.AddEntry({Packed({"7.0", "8.0", "0.0"})});

        Compute(event, row);

        ASSERT_EQ(event.ui.Messages().size(), 1u);
        EXPECT_EQ(event.ui.Messages()[0].text, questions[language]);
    }
}

// Bad stored cells end the computation with a message box and change nothing.
struct BadInputCase {
    const char* what;
    bool threePanel;
    // For an entry column the bad text replaces what AddEntry stored there, so the other cells
    // stay readable and only one error can occur.
    int col;  // of the entry, or -1 for the scoring grid's carried points
    std::string text;
    const char* message;
};

// Wherever the bad cell sits, at least one panel that is read keeps a 0.0 beside a 7.0, which
// would normally raise the missing-mark question. No message may appear, so marks, penalties and
// carried points all have to be read and checked before the first question is asked or any cell is
// written.
TEST(ScoreComputation, BadCellsEndTheComputationAndChangeNothing) {
    const BadInputCase cases[] = {
        {"a mark that is no number", false, EntryCol::Panel2Marks, Packed({"7,5", "7.0"}),
         "'7,5' is not a valid mark (0.0 to 10.0)"},
        {"a mark above 10", false, EntryCol::Panel1Marks, Packed({"7.0", "10.5"}),
         "'10.5' is not a valid mark (0.0 to 10.0)"},
        {"a negative mark", true, EntryCol::Panel1Marks, Packed({"-1.0", "7.0"}),
         "'-1.0' is not a valid mark (0.0 to 10.0)"},
        {"a judge's field without its mark", false, EntryCol::Panel1Marks, ";^0.0^0.0^0.0^;7.0^;",
         "'' is not a valid mark (0.0 to 10.0)"},
        {"an element mark that is no number", true, EntryCol::Panel3Marks,
         PackedElements(
             {Same(2, "7.0"), Same(2, "7.0"), Same(2, "7.0"), Same(2, "7.0"), {"7.0", "x"}}),
         "'x' is not a valid mark (0.0 to 10.0)"},
        {"a penalty that is no number", false, EntryCol::Penalty2, "-0,5",
         "'-0,5' is not a valid floating point value"},
        {"carried points that are no number", true, -1, "abc",
         "'abc' is not a valid floating point value"},
    };
    for (const BadInputCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScoredEvent event =
            c.threePanel ? ScoredEvent::ThreePanel(2, true) : ScoredEvent::Classic(2, 2);
        event.session.settings.elementFactors = kFactors;
        // A share above 0 brings the carried points into the total, which the case with the
        // unreadable carried points relies on.
        event.session.layout.carryOverPercent = 50;
        const int row = event.AddEntry(
            {Packed({"0.0", "7.0"}), Packed({"0.0", "7.0"}),
             PackedElements(std::vector<std::vector<std::string>>(5, Same(2, "7.0")))});
        if (c.col < 0) {
            event.session.ScoringGrid.SetCell(ScoringCol::CarriedPoints, row, c.text);
        } else {
            event.entries.SetCell(c.col, row + 1, c.text);
        }
        // Taken after the bad text is in place, so the comparison covers only what the computation
        // itself changes.
        const auto entries = Snapshot(event.entries);
        const auto grid = Snapshot(event.session.ScoringGrid);

        try {
            Compute(event, row);
            // Needed because a computation that returns normally would otherwise skip the catch
            // block and pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const ConvertError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }

        EXPECT_TRUE(event.ui.Messages().empty());  // not even the missing-mark question
        EXPECT_EQ(Snapshot(event.entries), entries);
        EXPECT_EQ(Snapshot(event.session.ScoringGrid), grid);
    }
}

// Row 1 of the scoring grid has an empty entry reference here. The computation has to fail before
// it writes to the entry grid, and the unchanged row count shows that no row was added for the
// missing entry.
TEST(ScoreComputation, ARowWithoutAnEntryIsAnErrorNotANewEntry) {
    ScoredEvent event = ScoredEvent::Classic(1, 5);  // an event without entries
    const int entryRows = event.entries.RowCount();
    try {
        Compute(event, 1);
        ADD_FAILURE() << "no error";
    } catch (const ConvertError& error) {
        EXPECT_STREQ(error.what(), "Row 1 of the scoring grid names no entry ('')");
    }
    EXPECT_EQ(event.entries.RowCount(), entryRows);
}

}  // namespace
}  // namespace tw
