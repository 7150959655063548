/*
 * Checks how a grid of preliminary results becomes a ranked cut list, how entries are marked to go
 * on, and how the marked ones replace the entries of a final. FormCuts::Build ranks the input,
 * ApplyCut and SetMark put Q, N or P beside the rows, and Finalists gives the swimming order.
 * Build comes before the marks, since they belong to the rows it makes.
 */
#include "entries/cuts.h"

#include <gtest/gtest.h>

#include "platform/convert/convert.h"
#include "team_fixture.h"

namespace tw {
namespace {

// Results of a preliminary: entry k (1 to n) of club "C<k>" scored 100 - k unless given.
StringGrid Results(int n) {
    StringGrid results(ResultsCol::Count, n + 1);
    for (int k = 1; k <= n; ++k) {
        const std::string name = ";S" + std::to_string(k) + ", A;";
        results.SetCell(EntryCol::Club, k, "C" + std::to_string(k));
        results.SetCell(EntryCol::Swimmers, k, name);
        results.SetCell(EntryCol::Coaches, k, ";COACH, Carol;");
        results.SetCell(EntryCol::Reserves, k, ";;");
        results.SetCell(EntryCol::Status, k, "OK");
        for (int col : {EntryCol::Exhibition, EntryCol::Visitor}) results.SetCell(col, k, "0");
        results.SetCell(EntryCol::Score, k, std::to_string(100 - k) + ".0000");
        // The total rises as the score falls (entry 1 has 99 and 51, entry 12 has 88 and 62), so
        // ordering by one reverses the order by the other.
        results.SetCell(EntryCol::ChampionshipTotal, k, std::to_string(50 + k) + ".0000");
        results.SetCell(EntryCol::CoachCardFile, k, "card" + std::to_string(k) + ".xlsx");
    }
    return results;
}

// Gives one column without the heading row, so element 0 of the result is grid row 1.
std::vector<std::string> Column(const FormCuts& cuts, int col) {
    std::vector<std::string> cells;
    for (int row = 1; row < cuts.TheCutGrid.RowCount(); ++row)
        cells.push_back(cuts.TheCutGrid.Cell(col, row));
    return cells;
}

TEST(Cuts, RanksShareTiesAndAVisitorDoesNotPushTheNextDown) {
    StringGrid results = Results(7);
    results.SetCell(EntryCol::Score, 2, "99.0000");  // ties with the first
    results.SetCell(EntryCol::Visitor, 3, "1");
    results.SetCell(EntryCol::Status, 5, "SCR");
    results.SetCell(EntryCol::Status, 6, "PRE");
    results.SetCell(EntryCol::Status, 7, "DSQ");
    results.SetCell(EntryCol::Score, 7, "0.0000");
    const StringGrid clubs(ClubCol::Count, 1);
    FormCuts cuts;
    EXPECT_TRUE(cuts.Empty());
    cuts.Build(results, clubs, 3);
    // The scores are 99, 99, 97, 96 and 0. The tie takes 1 and 1, the visitor shows 3, and the
    // next entry is 3 as well because the visitor uses up no place. The scratched entry and the
    // pre-swimmer get no row, which leaves five rows from seven entries.
    EXPECT_EQ(Column(cuts, CutCol::Rank), (std::vector<std::string>{"1", "1", "3", "3", "4"}));
    EXPECT_EQ(Column(cuts, CutCol::StatusMark), (std::vector<std::string>{"", "", "[V]", "", "DSQ"}));
    EXPECT_EQ(cuts.TheCutGrid.Row(1)[CutCol::Name], "S1, A");
    EXPECT_EQ(cuts.TheCutGrid.Cell(CutCol::Routine, 5), "0.0000");
    // The disqualified entry is never qualified by count.
    cuts.ApplyCut(5);
    EXPECT_EQ(Column(cuts, CutCol::Mark), (std::vector<std::string>{"Q", "Q", "Q", "Q", "N"}));
    cuts.SetMark(5, "Q", 5);  // by hand
    EXPECT_EQ(cuts.TheCutGrid.Cell(CutCol::Mark, 5), "Q");
    EXPECT_EQ(cuts.CutLine(), 5);

    // With the entries all scratched or pre-swimmers, a second Build has to clear the rows of the
    // first.
    results.SetCell(EntryCol::Status, 1, "SCR");
    results.SetCell(EntryCol::Status, 2, "SCR");
    results.SetCell(EntryCol::Status, 3, "SCR");
    results.SetCell(EntryCol::Status, 4, "SCR");
    results.SetCell(EntryCol::Status, 7, "SCR");
    cuts.Build(results, clubs, 2);
    EXPECT_TRUE(cuts.Empty());
    EXPECT_TRUE(cuts.Finalists(true).empty());
}

TEST(Cuts, TwelveEntriesEightAdvanceOnePreSwimmerAndOrders) {
    StringGrid results = Results(12);
    FormCuts cuts;
    cuts.Build(results, StringGrid(ClubCol::Count, 1), 3);
    cuts.ApplyCut(8);
    cuts.SetMark(4, "P", 8);
    EXPECT_EQ(Column(cuts, CutCol::Mark),
              (std::vector<std::string>{"Q", "Q", "Q", "P", "Q", "Q", "Q", "Q", "Q", "N", "N", "N"}));
    // The P in row 4 does not count towards the eight, so rows 1 to 9 hold eight Q and one P.
    EXPECT_EQ(cuts.CutLine(), 9);
    // A change between Q and N by hand stays until the number changes.
    cuts.SetMark(9, "N", 8);
    cuts.SetMark(10, "Q", 8);
    EXPECT_EQ(cuts.TheCutGrid.Cell(CutCol::Mark, 10), "Q");
    EXPECT_EQ(cuts.CutLine(), 10);
    cuts.ApplyCut(8);
    EXPECT_EQ(cuts.TheCutGrid.Cell(CutCol::Mark, 10), "N");
    // True puts the qualifiers in reverse, so the best swims last; false starts with the best. The
    // pre-swimmer leads in both.
    EXPECT_EQ(cuts.Finalists(true), (std::vector<int>{4, 9, 8, 7, 6, 5, 3, 2, 1}));
    EXPECT_EQ(cuts.Finalists(false), (std::vector<int>{4, 1, 2, 3, 5, 6, 7, 8, 9}));

    // Combined totals run the other way: the order turns over, the ranks stay.
    cuts.OrderBy(true, 8);
    // Entry 12 has the highest total, 62, and comes first; entry 4 moves to row 12 - 4 + 1 = 9.
    EXPECT_EQ(cuts.TheCutGrid.Cell(CutCol::Club, 1), "  C12");
    EXPECT_EQ(cuts.TheCutGrid.Cell(CutCol::Rank, 1), "12");
    EXPECT_EQ(cuts.TheCutGrid.Cell(CutCol::Mark, 9), "P");  // C4 keeps its mark
}

class AdvanceTest : public TeamBuilderTest {};

TEST_F(AdvanceTest, AcceptReplacesTheFinalWithPreSwimmerThenQualifiersInReverse) {
    AddEntry("PINES", ";OLD;");
    OpenDuet();
    StringGrid results = Results(12);
    FormCuts cuts;
    cuts.Build(results, StringGrid(ClubCol::Count, 1), 3);
    cuts.ApplyCut(8);
    cuts.SetMark(4, "P", 8);

    // The final's entry holds a score: Cancel keeps it.
    competition.main.GridTeamComposition.SetCell(EntryCol::Score, 1, "71.2000");
    Keep();
    ui.QueueAnswer(Answer::Cancel);
    EXPECT_FALSE(builder.AdvanceFinalists(cuts, true));
    EXPECT_TRUE(Changes().empty());
    EXPECT_FALSE(builder.AdvanceFinalists(FormCuts(), true));  // only "none": nothing at all
    EXPECT_TRUE(Changes().empty());

    ui.QueueAnswer(Answer::Ok);
    EXPECT_TRUE(builder.AdvanceFinalists(cuts, true));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"P1 C4", "1 C9", "2 C8", "3 C7", "4 C6", "5 C5",
                                                 "6 C3", "7 C2", "8 C1"}));
    const StringGrid& entries = competition.main.GridTeamComposition;
    // Nine finalists and the heading row: the old entry of the final is gone.
    ASSERT_EQ(entries.RowCount(), 10);
    for (int row = 1; row < entries.RowCount(); ++row) {
        EXPECT_EQ(entries.Cell(EntryCol::Score, row), "");
        // Results sets no group, so the 5 belongs to the open event and not to the preliminary.
        EXPECT_EQ(entries.Cell(EntryCol::Group, row), "5");
        EXPECT_EQ(entries.Cell(EntryCol::Coaches, row), ";COACH, Carol;");
    }
    const int pre = StrToInt(builder.GridCompetingTeams.Cell(Col::SourceRow, 1));
    EXPECT_EQ(entries.Cell(EntryCol::Status, pre), "PRE");
    EXPECT_EQ(entries.Cell(EntryCol::PreSwimmer, pre), "1");
    // The cards named are not in the Sheets folder: each assignment is removed, said once each.
    EXPECT_EQ(entries.Cell(EntryCol::CoachCardFile, pre), "");
    // C1 comes last in the reversed order, so its card is named in the last message.
    EXPECT_EQ(ui.Messages().back().text,
              "Could not find Coach Card: card1.xlsx\rThe assignment will be removed.");
    EXPECT_TRUE(ui.Faults().empty());
}

}  // namespace
}  // namespace tw
