/*
 * Checks the 2022 scoring system from typed marks to stored totals, together with the judge grid,
 * practice scores and layout that serve it. Event2022 builds the event and judge grid that most of
 * the scoring, key and practice tests start from. The scoring tests pack marks into panel strings,
 * run the computation and read the results back from the scoring grid and the entries. The key and
 * practice tests rely on one row order: elements, three impression rows, three error counts. The
 * layout tests need no event and work out pixel positions from the font height.
 */
#include "scoring/scoring2022.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/convert/convert.h"
#include "scoring/judge_grid_keys.h"
#include "scoring/panel2022_layout.h"
#include "scoring/practice2022.h"
#include "scoring/scored_event.h"

namespace tw {
namespace {

using test::ScoredEvent;

// One panel's score string from each judge's marks, row by row: ";7.00^8.00^;6.50^7.00^;".
std::string Judges(const std::vector<std::vector<std::string>>& judges) {
    // Each mark is closed by "^" and each judge opened by ";", so one judge's error counts 3, 1, 0
    // become ";3^1^0^;".
    std::string text;
    for (const auto& marks : judges) {
        text += ";";
        for (const std::string& mark : marks) text += mark + "^";
    }
    return text + ";";
}

// A 2022 event of `n` elements whose element and impression panels have `p1` and `p2` judges
// and `sync` synchronization judges; the judge grid laid out as the set-up lays it.
ScoredEvent Event2022(int n, int p1, int p2, int sync) {
    // The larger panel sets the number of judge columns; a smaller panel leaves its last columns
    // without a judge.
    const int judges = std::max(p1, p2);
    ScoredEvent event = ScoredEvent::ThreePanel(judges, false);
    ScoringSession& session = event.session;
    session.layout.system2022 = true;
    session.panelKind = EntryPanelKind::System2022;
    JudgeGridPanel& panel = session.panel2022;
    panel.elements.ElementCount = n;
    panel.elements.SyncJudgeCount = sync;
    panel.judges = judges;
    panel.elementJudges = p1;
    panel.impressionJudges = p2;
    // The columns are the element's name, its difficulty, the judges from column 2 and one
    // alternate. The rows are a heading, n elements, three impression rows and three error counts:
    // 1 + n + 3 + 3.
    panel.JudgeGrid = StringGrid(judges + 3, n + 7);
    for (int row = 1; row <= n; ++row) panel.JudgeGrid.SetCell(0, row, "TRE1");
    // This comes last, when the counts and the grid of the panel it is given are in place.
    FillJudgeGridMirror(panel);
    return event;
}

// One scoring example: the judges' marks and settings that go in, the operator's answers, and the
// texts and message boxes that must come out.
struct ScoreCase {
    const char* name;
    int p1, p2, sync;
    // The outer list has one item per judge. The inner list has a mark per element, three
    // impression marks, or three error counts in the order weighed 0.1, 0.5 and 3.
    std::vector<std::vector<std::string>> elements, impression, errors;
    std::string difficulties;
    // The penalty carries its own sign and is added to the total, so "-0.5" lowers it.
    std::string penalty = "0.0";
    int percent = 0;
    std::string carried = "0.0000";
    bool usNovice = false;
    std::vector<Answer> answers;
    // The totals are the elements result, the impression result and the deductions, joined by
    // semicolons.
    std::string totals, routine, championship;
    std::vector<std::string> messages;  // the start of each box shown, in order
};

// The worked examples: each panel's result, the routine total and the final score.
TEST(ComputeRoutineScore2022, WorkedExamples) {
    const std::vector<std::vector<std::string>> noImpression(3, {"0", "0", "0"});
    // A single judge is enough, since the examples have one synchronization judge.
    const std::vector<std::vector<std::string>> noErrors{{"0", "0", "0"}};
    // clang-format off
    const std::vector<ScoreCase> cases{
        {"four judges count their quarter-rounded mean", 4, 4, 1,
         {{"7.0"}, {"7.5"}, {"8.0"}, {"9.0"}}, std::vector(4, std::vector<std::string>(3, "0")),
         noErrors, ";2.5^000^000^000^;", "0.0", 0, "0.0000", false, {},
         "19.5833;0.0000;0.0000", "19.5833", "0.0000", {}},
        {"two missing judges take the others' mean", 5, 5, 1,
         {{"6.5"}, {"0"}, {"7.0"}, {"0"}, {"7.5"}}, std::vector(5, std::vector<std::string>(3, "0")),
         noErrors, ";1.0^000^000^000^;", "0.0", 0, "0.0000", false, {Answer::Yes},
         "7.0000;0.0000;0.0000", "7.0000", "0.0000",
         {"We are missing 2 scores for judges 2 and 4 on element TRE1\r\rPress YES if we just "
          "missed a score. We will take the average of the other 3 judge(s) : 7.00"}},
        {"missing judges answered No keep their zeros", 5, 5, 1,
         {{"6.5"}, {"0"}, {"7.0"}, {"0"}, {"7.5"}}, std::vector(5, std::vector<std::string>(3, "0")),
         noErrors, ";1.0^000^000^000^;", "0.0", 0, "0.0000", false, {Answer::No},
         "4.5000;0.0000;0.0000", "4.5000", "0.0000", {"We are missing 2"}},
        {"synchronization errors weigh 0.1, 0.5 and 3", 3, 3, 1, {{"8"}, {"8"}, {"8"}},
         noImpression, {{"3", "1", "0"}}, ";1.0^000^000^000^;", "0.0", 0, "0.0000", false, {},
         "8.0000;0.0000;0.8000", "7.2000", "0.0000", {}},
        {"impression: three judges' sum times its factor", 3, 3, 1, {{"0"}, {"0"}, {"0"}},
         {{"7", "8", "6"}, {"7", "8", "6"}, {"7", "8", "6"}}, noErrors, ";1.0^000^000^000^;",
         "0.0", 0, "0.0000", false, {}, "0.0000;63.0000;0.0000", "63.0000", "0.0000", {}},
        {"deductions are cut to the elements result", 3, 3, 1, {{"1"}, {"1"}, {"1"}},
         noImpression, {{"0", "0", "1"}}, ";1.0^000^000^000^;", "0.0", 0, "0.0000", false, {},
         "1.0000;0.0000;1.0000", "0.0000", "0.0000", {"Deductions exceed the Elements total."}},
        {"novice deductions stop at 10 under United States rules", 3, 3, 1,
         {{"10"}, {"10"}, {"10"}}, noImpression, {{"4", "0", "4"}}, ";2.0^000^000^000^;", "0.0",
         0, "0.0000", true, {}, "20.0000;0.0000;10.0000", "10.0000", "0.0000", {"USA Rules."}},
        {"novice deductions elsewhere stand", 3, 3, 1, {{"10"}, {"10"}, {"10"}}, noImpression,
         {{"4", "0", "4"}}, ";2.0^000^000^000^;", "0.0", 0, "0.0000", false, {},
         "20.0000;0.0000;12.4000", "7.6000", "0.0000", {}},
        {"a negative total becomes zero", 3, 3, 1, {{"0"}, {"0"}, {"0"}}, noImpression, noErrors,
         ";1.0^000^000^000^;", "-0.5", 0, "0.0000", false, {}, "0.0000;0.0000;0.0000", "0.0000",
         "0.0000", {"A swimmer/routine cannot have a negative score."}},
        {"half carried over", 3, 3, 1, {{"8"}, {"8"}, {"8"}}, noImpression, noErrors,
         ";10.0^000^000^000^;", "0.0", 50, "70.0", false, {}, "80.0000;0.0000;0.0000",
         "80.0000", "75.0000", {}},
        {"all carried over", 3, 3, 1, {{"8"}, {"8"}, {"8"}}, noImpression, noErrors,
         ";10.0^000^000^000^;", "0.0", 100, "70.0", false, {}, "80.0000;0.0000;0.0000",
         "80.0000", "150.0000", {}},
    };
    // clang-format on
    for (const ScoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScoredEvent event = Event2022(1, c.p1, c.p2, c.sync);
        JudgeGridPanel& panel = event.session.panel2022;
        // At 0 percent the championship total becomes 0.0000. At 50 it is half of each, 80 * 0.5 +
        // 70 * 0.5 = 75, but at 100 the carried points are added whole: 80 + 70 = 150.
        panel.carryOverPercent = c.percent;
        panel.usRules = c.usNovice;
        // The title is the same for each case, so usRules alone separates the two novice examples.
        // Their errors weigh 4 * 0.1 + 4 * 3 = 12.4, which is held at 10 in one and stands in the
        // other.
        event.session.eventTitle = "Novice Women Solo Finals";
        // Answers must be queued before the computation, which asks its questions while it runs.
        for (const Answer answer : c.answers) event.ui.QueueAnswer(answer);
        // The strings fill the entry's four panel cells in this order: elements, impression,
        // errors, difficulties.
        const int row = event.AddEntry(
            {Judges(c.elements), Judges(c.impression), Judges(c.errors), c.difficulties});
        const int entry = row + 1;
        // AddEntry has just filled the penalty and total with defaults, so the case's values have
        // to be set after it.
        event.entries.SetCell(EntryCol::Penalty1, entry, c.penalty);
        // No case expects 9.9999, so the check below fails unless the computation writes the
        // total, even when that total is zero.
        event.entries.SetCell(EntryCol::ChampionshipTotal, entry, "9.9999");
        event.session.ScoringGrid.SetCell(ScoringCol::CarriedPoints, row, c.carried);
        ComputeRoutineScore2022(event.session, event.entries, row, event.ui, {});
        // With four judges at 7, 7.5, 8 and 9 the mean 7.875 rounds to 8.0 and joins the two
        // middle marks: (7.5 + 8 + 8) / 3 * 2.5 = 19.5833. With five judges the highest and lowest
        // drop out: for 6.5, 0, 7, 0, 7.5 answered No, (6.5 + 7 + 0) / 3 = 4.5. Answered Yes, both
        // zeros become 7.00 and the result is 7.
        EXPECT_EQ(event.Totals(row), c.totals);
        // The routine score is elements plus impression less deductions, then the penalty. Three
        // small errors and one of the next kind cost 0.3 + 0.5, leaving 8 - 0.8 = 7.2. One error
        // of weight 3 against an elements result of 1 is cut to 1 and leaves 0.
        EXPECT_EQ(event.Routine(row), c.routine);
        EXPECT_EQ(event.entries.Cell(EntryCol::Score, entry), c.routine);
        EXPECT_EQ(event.entries.Cell(EntryCol::ChampionshipTotal, entry), c.championship);
        // The count is asserted, not just expected, because the loop below indexes the shown
        // messages by the expected ones.
        ASSERT_EQ(event.ui.Messages().size(), c.messages.size());
        for (size_t i = 0; i < c.messages.size(); ++i)
            EXPECT_TRUE(event.ui.Messages()[i].text.starts_with(c.messages[i]))
                << event.ui.Messages()[i].text;
        // An answer left in the queue would mean that a question the case counts on was not asked.
        EXPECT_EQ(event.ui.Unused(), 0u);
    }
}

TEST(ComputeRoutineScore2022, AMarkThatIsNoNumberWritesNothing) {
    ScoredEvent event = Event2022(1, 3, 3, 1);
    // The second judge's mark is the bad one, so a valid mark is read before the failure and must
    // leave no trace.
    const int row = event.AddEntry({";7.0^;x^;7.0^;", ";;", ";;", ";1.0^000^000^000^;"});
    EXPECT_THROW(ComputeRoutineScore2022(event.session, event.entries, row, event.ui, {}),
                 ConvertError);
    // The routine score is still the text AddEntry wrote, and the points cell is still blank.
    EXPECT_EQ(event.Routine(row), "0.0000");
    EXPECT_EQ(event.entries.Cell(EntryCol::Panel1Points, row + 1), "");
}

TEST(ComputeRoutineScore2022, RowScoreAndQuarterRounding) {
    // 7.62 is nearer to 7.5 and 7.63 to 7.75, while 7.875 lies halfway and goes up to 8. A small
    // negative value gives 0 and not -0.25. Exact comparison works because quarters have exact
    // binary values.
    for (const auto& [x, quarter] : std::vector<std::pair<long double, long double>>{
             {7.62L, 7.5L}, {7.63L, 7.75L}, {7.875L, 8.0L}, {-0.2L, 0.0L}})
        EXPECT_EQ(RoundToQuarter(x), quarter) << static_cast<double>(x);
    ScoredEvent event = Event2022(1, 4, 4, 1);
    StringGrid& grid = event.session.panel2022.JudgeGrid;
    // The same marks as the first worked example, now read from the judge grid instead of a packed
    // string, must give the same score. The last cell is the alternate's and stays blank.
    grid.SetRow(1, {"TRE1", "2.500", "7.0", "7.5", "8.0", "9.0", ""});
    EXPECT_EQ(FormatFloat("0.0000", JudgeGridRowScore(event.session.panel2022, 4, 1, "2.5")),
              "19.5833");
}

// A starting cell, the keys typed there, the text that cell must then hold, and the cell where the
// cursor must end.
struct KeyCase {
    const char* name;
    int col, row;
    std::string keys;
    std::string text;
    int toCol, toRow;
};

// Three elements, five judges in each panel, two synchronization judges.
TEST(JudgeGridKeys, MarksDifficultiesAndCounts) {
    // Escape is held as a string so that it can be appended to the typed keys.
    const std::string esc(1, JudgeGridKeys::kEscape);
    // Here rows 1 to 3 are elements, 4 to 6 impression and 7 to 9 error counts; columns 2 to 6 are
    // judges and 7 is the alternate. A mark is complete at its quarter digit: "75" gives 7.50 and
    // moves down, while the 8 in "78" is ignored and the cursor waits. A difficulty shows three
    // decimals, so the fifth digit turns 2.350 into 23.504 and moves on. Escape writes a zero and
    // stays in the cell.
    const std::vector<KeyCase> cases{
        {"whole points then a quarter digit", 2, 1, "75", "7.50", 2, 2},
        {"a keypad operator sets the quarter", 2, 1, "7/", "7.00", 2, 2},
        {"a digit that is no quarter waits", 2, 1, "78", "7", 2, 1},
        {"x is ten", 2, 1, "x", "10.00", 2, 2},
        {"x is nothing in the difficulty column", 1, 1, "x", "", 1, 1},
        {"four difficulty digits wait", 1, 1, "2350", "2.350", 1, 1},
        {"a fifth gives ten or more and moves on", 1, 1, "23504", "23.504", 1, 2},
        {"a count is two digits", 2, 7, "07", "7", 2, 8},
        {"twelve errors", 2, 7, "12", "12", 2, 8},
        {"x is nothing in a count", 2, 7, "x", "", 2, 7},
        {"escape zeroes a mark", 2, 1, "7" + esc, "0.00", 2, 1},
        {"escape zeroes a count", 2, 7, "1" + esc, "0", 2, 7},
        {"escape zeroes a difficulty", 1, 1, "2" + esc, "0.000", 1, 1},
        {"the last judge's last count goes round to the first element", 3, 9, "01", "1", 2, 1},
        {"an alternate's cell is typed but never reached", 7, 1, "75", "7.50", 7, 2},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScoredEvent event = Event2022(3, 5, 5, 2);
        JudgeGridPanel& panel = event.session.panel2022;
        // The counts are elements, element judges, impression judges and synchronization judges,
        // and must agree with those given to Event2022. The last value chooses judge by judge
        // entry.
        JudgeGridKeys keys(panel.JudgeGrid, panel.JudgeGridMirror, {3, 5, 5, 2, false});
        ASSERT_TRUE(keys.Select(c.col, c.row));
        for (char key : c.keys) keys.Key(key);
        // The text is read from the starting cell, because the cursor may have moved on by now.
        EXPECT_EQ(panel.JudgeGrid.Cell(c.col, c.row), c.text);
        EXPECT_EQ(keys.Col(), c.toCol);
        EXPECT_EQ(keys.Row(), c.toRow);
    }
}

// Element by element each block is filled judge after judge, each judge's column top to bottom;
// judge by judge one judge's column runs through all its blocks.
TEST(JudgeGridKeys, EntryOrders) {
    // Fills `count` cells in turn from judge 1's first element and records where the cursor goes
    // after each one.
    auto visits = [](bool judgeByJudge, int count) {
        ScoredEvent event = Event2022(3, 5, 4, 2);
        JudgeGridPanel& panel = event.session.panel2022;
        JudgeGridKeys keys(panel.JudgeGrid, panel.JudgeGridMirror, {3, 5, 4, 2, judgeByJudge});
        keys.Select(2, 1);
        std::vector<std::pair<int, int>> cells;
        for (int i = 0; i < count; ++i) {
            // Two keys finish a cell in any row: "01" for an error count, or 7 and "/" for a mark
            // of 7.00. The row can be asked again for the second key because the first leaves the
            // cursor in place.
            keys.Key(keys.Row() >= 7 ? '0' : '7');
            keys.Key(keys.Row() >= 7 ? '1' : '/');
            cells.emplace_back(keys.Col(), keys.Row());
        }
        return cells;
    };
    // One full round: 3 elements by 5 judges, 3 impression rows by 4 judges, 3 counts by 2 judges.
    const auto byElement = visits(false, 15 + 12 + 6);
    // Index i is the cell reached after i + 1 cells are filled, so index 2 follows judge 1's third
    // element.
    EXPECT_EQ(byElement[2], std::pair(3, 1));
    EXPECT_EQ(byElement[14], std::pair(2, 4));  // after judge 5's last element: impression
    EXPECT_EQ(byElement[26], std::pair(2, 7));  // after judge 4's transitions: synchronization
    EXPECT_EQ(byElement[32], std::pair(2, 1));  // after the second STC judge: round again
    const auto byJudge = visits(true, 10);
    // Judge 1's column has nine cells. After the three elements it goes on to impression in row 4,
    // and after the ninth cell judge 2 starts at the top.
    EXPECT_EQ(byJudge[2], std::pair(2, 4));
    EXPECT_EQ(byJudge[8], std::pair(3, 1));
}

TEST(JudgeGridPanel, PenaltiesVerdictsAndBaseMarks) {
    // Whatever the typed sign, the penalty is stored as negative, and a decimal comma is accepted.
    // Text that is no number gives zero, and a value that rounds to zero shows no minus sign.
    for (const auto& [typed, shown] :
         std::vector<std::pair<std::string, std::string>>{{"0.5", "-0.50"},
                                                          {"-1", "-1.00"},
                                                          {"1,5", "-1.50"},
                                                          {"0", "0.00"},
                                                          {"0.0", "0.00"},
                                                          {"-0.0", "0.00"},
                                                          {"-0.001", "0.00"},
                                                          {"abc", "0.00"},
                                                          {"", "0.00"}})
        EXPECT_EQ(NormalisePenalty2022(typed), shown) << typed;

    ScoredEvent event = Event2022(2, 3, 3, 1);
    JudgeGridPanel& panel = event.session.panel2022;
    panel.BMScoringGrid = StringGrid(4, 3);
    panel.BMScoringGrid.SetRow(1, {"0.50", "000", "000", "000"});
    std::vector<std::string> seen;
    // Four clicks make the full round: the flag moves through the three places and then clears, so
    // the fourth restores the starting text.
    for (int click = 0; click < 4; ++click) {
        CycleVerdict(panel, 2, 1);
        seen.push_back(panel.BMScoringGrid.Cell(2, 1));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"100", "010", "001", "000"}));
    TakeBaseMarkAsDD(panel, 1);
    // The base mark 0.50 of that element's row arrives in the difficulty column with three
    // decimals.
    EXPECT_EQ(panel.JudgeGrid.Cell(1, 1), "0.500");

    StringGrid marks(2, 4);
    marks.SetRow(0, {"DUET", "0.10"});
    marks.SetRow(1, {"HYBRID", "0.50"});
    marks.SetRow(2, {"A", "0.30"});
    marks.SetRow(3, {"B", "0.20"});
    // The base marks of the listed parts add up: A 0.30 + B 0.20 = 0.50. With "2" as the third
    // argument the DUET row's 0.10 is used in place of that sum.
    EXPECT_EQ(ElementBaseMark("ACRO", "A B", "3", marks), "0.50");
    EXPECT_EQ(ElementBaseMark("ACRO", "A B", "2", marks), "0.10");
    // The required hybrid takes the HYBRID row's mark, while the free choice hybrid and TRE below
    // have no base mark.
    EXPECT_EQ(ElementBaseMark("ReqHY", "", "3", marks), "0.50");
    EXPECT_EQ(ElementBaseMark("ChoHY", "", "3", marks), "0.00");
    EXPECT_EQ(ElementBaseMark("TRE", "", "3", marks), "0.00");
}

// Practice marks go round through their strings: one judge's column, zeros for blanks; a short
// string leaves zeros, a file without the row's key gives every judge the default.
TEST(PracticeScores2022, StringsOfOneJudgeColumn) {
    StringGrid grid(7, 9);  // two elements
    const std::vector<std::string> typed{"7.50", "", "8.00", "7.00", "6.50", "3", "", "1"};
    // Column 3 belongs to judge 2, since judge columns start at 2.
    for (int row = 1; row <= 8; ++row) grid.SetCell(3, row, typed[static_cast<size_t>(row - 1)]);
    // With two elements, rows 1 to 5 are marks and 6 to 8 counts. The blank in row 2 therefore
    // becomes "0.00" and the one in row 7 plain "0".
    const std::string stored = PracticeString(grid, 2, 2);
    EXPECT_EQ(stored, "7.50^0.00^8.00^7.00^6.50^3^0^1;");

    StringGrid shown(7, 9);
    ShowPracticeString(shown, 4, stored, 2);
    // Shown as judge 4, the string lands in column 5; apart from the two filled blanks it must
    // match what was typed.
    for (int row = 1; row <= 8; ++row)
        EXPECT_EQ(shown.Cell(5, row), row == 2 ? "0.00" : row == 7 ? "0" : grid.Cell(3, row));
    // Just two fields are given. The second is shown with two decimals, and the missing rows are
    // filled with a zero of their own kind.
    ShowPracticeString(shown, 1, "7.50^0^", 2);
    EXPECT_EQ(shown.Cell(2, 1), "7.50");
    EXPECT_EQ(shown.Cell(2, 2), "0.00");
    EXPECT_EQ(shown.Cell(2, 5), "0.00");
    EXPECT_EQ(shown.Cell(2, 8), "0");

    EXPECT_EQ(DefaultPracticeString(2), "0.00^0.00^0.00^0.00^0.00^0^0^0^");

    // The practice file's "Team" values: a string a judge; a judge missing from the value, or a
    // row without its key, reads as the default string.
    ScoredEvent event = Event2022(2, 3, 3, 1);
    // Two entries without scores give the practice grid the two rows that the file lines address.
    for (int n = 0; n < 2; ++n) event.AddEntry({});
    PracticeScores practice;
    SetupPracticeScores(practice, event.session);
    // Two elements and three impression rows make five rows of marks; the rows after them are
    // counts.
    practice.markRows2022 = 5;
    // The stored string already ends in ";", so the text that follows it is the second judge's
    // string.
    ReadPracticeFileLines(practice,
                          {"[Scores]", "Team1=;" + stored + "1^2^3^4^5^6^7^8;", "Team2=;"});
    EXPECT_EQ(practice.grid.Cell(PracticeScores::JudgeCol(1), 1), stored);
    EXPECT_EQ(practice.grid.Cell(PracticeScores::JudgeCol(2), 1), "1^2^3^4^5^6^7^8;");
    for (int row = 1; row <= 2; ++row)
        for (int judge = row == 1 ? 3 : 1; judge <= kPracticeJudges; ++judge)
            EXPECT_EQ(practice.grid.Cell(PracticeScores::JudgeCol(judge), row),
                      DefaultPracticeString(2) + ";");
}

// OK on the practice window's 2022 page: blanks stored as zeros, scratched entries passed over,
// and after the last entry the first.
TEST(PracticeScores2022, OkStoresTheJudgeGridAndMovesOn) {
    ScoredEvent event = Event2022(2, 5, 5, 5);
    for (int n = 0; n < 3; ++n) event.AddEntry({});
    StringGrid& scoring = event.session.ScoringGrid;
    // The status must be set before SetupPracticeScores, which takes it over into the practice
    // grid; the assertion below confirms that it arrived.
    scoring.SetCell(ScoringCol::Status(event.session.layout.judgesPerPanel), 2, "SCR");
    PracticeScores practice;
    SetupPracticeScores(practice, event.session);
    practice.markRows2022 = 5;
    ASSERT_EQ(practice.grid.Cell(ScoringCol::Status(kPracticeJudges), 2), "SCR");

    // A mark left at its whole points is stored with its two decimals; counts stay whole.
    StringGrid judgeGrid(7, 9);
    judgeGrid.SetCell(2, 1, "7.50");
    // Row 4 is an impression mark, so "7" is stored as 7.00, while the 1 in row 6 is a count and
    // stays whole.
    judgeGrid.SetCell(2, 4, "7");
    judgeGrid.SetCell(2, 6, "1");
    judgeGrid.SetCell(6, 8, "2");
    // The current row 1 is stored, and with true the cursor moves on. Row 2 is scratched, so it
    // lands on 3.
    StorePracticeRow2022(practice, judgeGrid, true);
    EXPECT_EQ(practice.grid.Cell(PracticeScores::JudgeCol(1), 1),
              "7.50^0.00^0.00^7.00^0.00^1^0^0;");
    EXPECT_EQ(practice.grid.Cell(PracticeScores::JudgeCol(5), 1),
              "0.00^0.00^0.00^0.00^0.00^0^0^2;");
    // The zeros are also written back into the grid on the screen, not just into the stored
    // string.
    EXPECT_EQ(judgeGrid.Cell(3, 6), "0");
    EXPECT_EQ(practice.grid.CurrentRow(), 3);

    StorePracticeRow2022(practice, judgeGrid, true);
    EXPECT_EQ(practice.grid.CurrentRow(), 1);
    // With false the row is stored but stays current; moving on would have led to row 3.
    StorePracticeRow2022(practice, judgeGrid, false);
    EXPECT_EQ(practice.grid.CurrentRow(), 1);

    // The stored row shown again in a fresh grid.
    StringGrid shown(7, 9);
    // The current row is 1 again, so a fresh grid shows the marks typed at the start.
    ShowPracticeRow2022(practice, shown);
    EXPECT_EQ(shown.Cell(2, 1), "7.50");
    EXPECT_EQ(shown.Cell(6, 8), "2");
}

// The difficulty calculator of a hybrid starts from its own row of the coach card: the card's
// surface connections of a mixed duet are not elements and are passed over.
TEST(JudgeGridPanel, AHybridsCardRowPassesTheSurfaceConnections) {
    JudgeGridPanel panel;
    panel.JudgeGrid = StringGrid(3, 4);
    // Row 2 of the judge grid is the second element, but row 2 of the card is a connection. Using
    // the same row number in both would pick the wrong line.
    panel.JudgeGrid.SetCell(0, 2, "HYBRID");
    panel.JudgeGrid.SetCell(0, 3, "HYBRID");
    panel.GridCC = StringGrid(7, 4);
    panel.GridCC.SetRow(1, {"0:10", "1", "ACRO", "0.50", "A", "", "0.500"});
    panel.GridCC.SetRow(2, {"0:20", "", "TRANS-SuConn", "0.10", "S", "", "0.100"});
    panel.GridCC.SetRow(3, {"0:30", "2", "HYBRID", "0.60", "F1 T2", "B", "1.200"});
    // The connection has no element number, so the second element is card row 3, and part, base
    // mark, difficulty and bonus come from that row.
    const std::optional<HybridInputs> hybrid = HybridDifficultyInputs(panel, 2);
    ASSERT_TRUE(hybrid);
    EXPECT_EQ(hybrid->part, "HYBRID");
    EXPECT_EQ(hybrid->baseMark, "0.60");
    EXPECT_EQ(hybrid->difficulty, "F1 T2");
    EXPECT_EQ(hybrid->bonus, "B");
    EXPECT_FALSE(HybridDifficultyInputs(panel, 3)) << "the card has no third element";
}

// The 2022 panel from a base font 16 pixels high: the verdicts at the left, the judge grid from
// their right edge, the boxes beside it a row and a half apart, the buttons at the right edge.
TEST(Panel2022Layout, EverythingPlacedFromTheBaseFont) {
    // The values are the font height, the judge grid's rows and columns, and the panel width. A
    // row is 16 + 4 = 20 pixels plus one grid line, so twelve rows make 252. The judge columns add
    // up to 448, and eight lines bring the grid to 456.
    const Panel2022Geometry layout = LayoutPanel2022({16, 12, 8, 1300});
    EXPECT_EQ(layout.verdictGrid, (PanelRect{0, 0, 204, 126}));
    EXPECT_EQ(layout.verdictColWidths, (std::array<int, 4>{48, 48, 48, 48}));
    EXPECT_EQ(layout.judgeColWidths, (std::vector<int>{160, 48, 40, 40, 40, 40, 40, 40}));
    EXPECT_EQ(layout.judgeGrid, (PanelRect{204, 0, 456, 252}));
    EXPECT_EQ(layout.help, (PanelRect{0, 163, 196, 20}));
    // Captions begin 8 pixels right of the judge grid, and boxes 8 pixels right of the 64-pixel
    // captions.
    const int captions = 204 + 456 + 8;
    const int boxes = captions + 64 + 8;
    EXPECT_EQ(layout.penaltyHeading, (PanelRect{boxes, 10, 56, 20}));
    EXPECT_EQ(layout.timesHeading.top, 130);
    for (size_t i = 0; i < 3; ++i) {
        // Positions count in 20-pixel rows: penalties at 30, 60 and 90, times at 150, 180 and 210.
        const int penaltyTop = static_cast<int>((1.5 + 1.5 * static_cast<double>(i)) * 20);
        const int timeTop = static_cast<int>((7.5 + 1.5 * static_cast<double>(i)) * 20);
        EXPECT_EQ(layout.penaltyCaptions[i], (PanelRect{captions, penaltyTop, 64, 20})) << i;
        EXPECT_EQ(layout.penalties[i], (PanelRect{boxes, penaltyTop, 56, 20})) << i;
        EXPECT_EQ(layout.timeCaptions[i], (PanelRect{captions, timeTop, 64, 20})) << i;
        EXPECT_EQ(layout.times[i], (PanelRect{boxes, timeTop, 56, 20})) << i;
    }
    EXPECT_EQ(layout.ok, (PanelRect{1176, 21, 100, 63}));
    EXPECT_EQ(layout.whichTeam, (PanelRect{1176, 105, 100, 63}));
    EXPECT_EQ(layout.clear, (PanelRect{1176, 189, 100, 63}));
    // The judge grid ends at 252, below the last time box at 230, so the grid sets the height,
    // with 8 pixels added.
    EXPECT_EQ(layout.height, 260);

    // Texts wider than their designed room widen it; a short card's boxes keep the panel open.
    const Panel2022Geometry wide = LayoutPanel2022({16, 8, 8, 300, 220, 90});
    EXPECT_EQ(wide.judgeColWidths[0], 220);
    EXPECT_EQ(wide.penaltyCaptions[0].width, 90);
    EXPECT_GE(wide.ok.left, wide.times[0].Right()) << "the buttons never cover the boxes";
    EXPECT_EQ(wide.height, wide.times[2].Bottom() + 8);

    // Framed grids keep their rows and columns whole inside the frame.
    const Panel2022Geometry framed = LayoutPanel2022({16, 12, 8, 1300, 0, 0, 2});
    EXPECT_EQ(framed.verdictGrid, (PanelRect{0, 0, 208, 130}));
    EXPECT_EQ(framed.judgeGrid, (PanelRect{208, 0, 460, 256}));
}

// The practice grid takes the page's rows and columns; its extra judges are as wide as a judge
// there, and it is as high as the page's grid unless its own rows need more.
TEST(Panel2022Layout, ThePracticeGridIsSizedAsThePagesJudgeGrid) {
    const Panel2022Geometry page = LayoutPanel2022({16, 12, 8, 1300});
    // Eleven rows of 21 plus the frame come to 233, less than the page grid's 252, so the page's
    // height is kept. The width adds nine grid lines and a 1-pixel frame on each side to the
    // columns.
    const PracticeGridGeometry practice = LayoutPracticeJudgeGrid(page, 11, 9, 1);
    EXPECT_EQ(practice.rowHeight, 20);
    EXPECT_EQ(practice.colWidths, (std::vector<int>{160, 48, 40, 40, 40, 40, 40, 40, 40}));
    EXPECT_EQ(practice.grid, (PanelRect{16, 4, 160 + 48 + 7 * 40 + 9 + 2, 252}));
    EXPECT_EQ(practice.height, 252 + 8);
    // Fourteen rows need 14 * 21 + 2 = 296, more than 252, so the practice grid grows past the
    // page's.
    EXPECT_EQ(LayoutPracticeJudgeGrid(page, 14, 9, 1).grid.height, 14 * 21 + 2);
}

}  // namespace
}  // namespace tw
