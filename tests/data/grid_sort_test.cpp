/*
 * Pins down the exact row order that the grid sorts leave, including the order of rows with equal
 * keys, which a selection sort by swaps does not keep stable. Tables of small grids cover the
 * individual sorts and the cells some of them rewrite; randomised tests then compare the faster
 * sorts with plain selection sorts written out here. Two sorts carry a second grid along, one by
 * row position and one by key. The last test checks that a cell that is no number raises
 * ConvertError, for the standings before any cell has changed.
 */
#include "data/grid_sort.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/grid_rows.h"
#include "platform/convert/convert.h"

namespace tw {
namespace {

using test::GridOf;
using test::Rows;
using test::RowsOf;

// Rows from 1 laid into `columns`, one sort, and the rows it must leave.
struct SortCase {
    const char* what;
    // GridOf makes the grid just wide enough for the largest of these, and RowsOf reads back these
    // alone, so a change in another column would go unnoticed.
    std::vector<int> columns;
    Rows rows;
    // The range sorts take the column, the first row and the number of trailing rows to leave
    // alone. With (0, 2, 1) on 1, 3, 5, 9, rows 2 and 3 are sorted and the 1 and the 9 stay. With
    // (0, 3, 1) on three rows the range ends at row 2, before it starts, so nothing is read and
    // the "x" does no harm.
    std::function<void(StringGrid&)> sort;
    // Holds rewritten cells as well as the order: some sorts turn a blank into "0", clear the rank
    // or copy the key into column 19.
    Rows expected;
};

TEST(GridSort, EachMemberOrdersItsRows) {
    // Ties follow from the swaps. In the first case 5a 7b 7c 3d, the first 7 changes places with
    // 5a, giving 7b 5a 7c 3d; then 7c changes places with 5a, giving 7b 7c 5a 3d. In the score
    // case with 7.0, 7.0, 8.0 and 7.00, the 8.0 swaps with entry 1, which lands below entry 2 and
    // stays there, so the equal scores end as 2, 1, 4.
    const SortCase cases[] = {
        {"by value: equal values keep the order of the first swap",
         {0, 1},
         {{"5", "a"}, {"7", "b"}, {"7", "c"}, {"3", "d"}},
         [](StringGrid& g) { SortGridRangeByValue(g, 0, 1, 0); },
         {{"7", "b"}, {"7", "c"}, {"5", "a"}, {"3", "d"}}},
        {"by value from row 2, as numbers",
         {0},
         {{"Nation"}, {"3"}, {"10"}, {"7"}},
         [](StringGrid& g) { SortGridByValue(g, 0); },
         {{"Nation"}, {"10"}, {"7"}, {"3"}}},
        {"range ending above the trailing rows",
         {0},
         {{"1"}, {"3"}, {"5"}, {"9"}},
         [](StringGrid& g) { SortGridRangeByValue(g, 0, 2, 1); },
         {{"1"}, {"5"}, {"3"}, {"9"}}},
        {"a first row beyond the last leaves the grid alone, bad cells unread",
         {0},
         {{"1"}, {"x"}, {"3"}},
         [](StringGrid& g) { SortGridRangeByValue(g, 0, 3, 1); },
         {{"1"}, {"x"}, {"3"}}},
        {"text by byte code: capitals first, a prefix before a longer text",
         {0},
         {{"alpha"}, {"Zeta"}, {"ab"}, {"a"}, {"\xC9mile"}},
         [](StringGrid& g) { SortGridRowsFromFixed(g, 0, 0); },
         {{"Zeta"}, {"a"}, {"ab"}, {"alpha"}, {"\xC9mile"}}},
        {"text with a trailing row",
         {0},
         {{"c"}, {"b"}, {"a"}},
         [](StringGrid& g) { SortGridRows(g, 0, 1); },
         {{"b"}, {"c"}, {"a"}}},
        {"timetable by day, code, start, round type below the new-event line",
         {0, 1, 2, 5},
         {{"", "", "", ""},
          {"E9", "2024-05-02", "08:00", "0"},
          {"B", "2024-05-01", "09:00", "0"},
          {"A", "2024-05-01", "10:00", "1"}},
         [](StringGrid& g) { SortTimeTable(g); },
         {{"", "", "", ""},
          {"A", "2024-05-01", "10:00", "1"},
          {"B", "2024-05-01", "09:00", "0"},
          {"E9", "2024-05-02", "08:00", "0"}}},
        {"results by club, then members",
         {5, 9},
         {{"Laval", ";Roy, Eve;"}, {"Aqua", ";Zed, Al;"}, {"Aqua", ";Abe, Jo;"}},
         [](StringGrid& g) { SortResultsByClub(g); },
         {{"Aqua", ";Abe, Jo;"}, {"Aqua", ";Zed, Al;"}, {"Laval", ";Roy, Eve;"}}},
        {"team grid: coaches keep their order",
         {0, 1, 2},
         {{"1", "S", "Smith"}, {"3", "C", "Zed"}, {"1", "S", "Adams"}, {"3", "C", "Abe"}},
         [](StringGrid& g) { SortTeamGridByClubAndName(g); },
         {{"1", "S", "Adams"}, {"1", "S", "Smith"}, {"3", "C", "Zed"}, {"3", "C", "Abe"}}},
        {"start orders: nA after n",
         {4},
         {{"2"}, {"3A"}, {"3"}, {"1"}},
         [](StringGrid& g) { SortGridRangeByOrder(g, 4, 1, 0); },
         {{"1"}, {"2"}, {"3"}, {"3A"}}},
        {"scoring rows: late entry after its number, blank order first as 0",
         {3, 15},
         {{"4", "1"}, {"4", ""}, {"", ""}, {"2", ""}},
         [](StringGrid& g) { SortScoringRowsByOrder(g); },
         {{"0", ""}, {"2", ""}, {"4", ""}, {"4", "1"}}},
        {"competing teams: a late entry after the entry of its number",
         {0, 9},
         {{"3", "1"}, {"3", ""}, {"1", ""}, {"2", "1"}, {"2", "0"}},
         [](StringGrid& g) { SortCompetingTeams(g); },
         {{"1", ""}, {"2", "0"}, {"2", "1"}, {"3", ""}, {"3", "1"}}},
        {"standings: flagged rows below all, key cells shown again, copy in 19",
         {9, 18, 19},
         {{"95.0", "1", ""}, {"60.0", "", ""}, {"80.5", "0", "old"}},
         [](StringGrid& g) { SortGridRangeByValueFlaggedLast(g, 9, 1, 0); },
         {{"80.5", "0", "80.5"}, {"60.0", "", "60.0"}, {"95.0", "1", "95.0"}}},
        {"score field: pre-swimmers first in their order, rank cleared, blank as 0",
         {3, 12, 27},
         {{"1", "OK", "7.5^1^"},
          {"2", "PRE", "9.0^"},
          {"3", "OK", ""},
          {"4", "PRE", "1.0^"},
          {"5", "OK", "8.0^2^"}},
         [](StringGrid& g) { SortGridByScoreField(g, 27, 0, true); },
         {{"", "PRE", "9.0^"},
          {"", "PRE", "1.0^"},
          {"5", "OK", "8.0^2^"},
          {"1", "OK", "7.5^1^"},
          {"3", "OK", "0"}}},
        {"score field: equal scores in the order the picks leave them, not the order they came in",
         {3, 27},
         {{"1", "7.0"}, {"2", "7.0"}, {"3", "8.0"}, {"4", "7.00"}},
         [](StringGrid& g) { SortGridByScoreField(g, 27, 0, false); },
         {{"3", "8.0"}, {"2", "7.0"}, {"1", "7.0"}, {"4", "7.00"}}},
        {"score field: a later sub-field, pre-swimmers ranked with the rest",
         {3, 12, 27},
         {{"1", "OK", "7.5^1^"}, {"2", "PRE", "9.0^0.5^"}, {"3", "OK", "6^3^"}},
         [](StringGrid& g) { SortGridByScoreField(g, 27, 1, false); },
         {{"3", "OK", "6^3^"}, {"1", "OK", "7.5^1^"}, {"2", "PRE", "9.0^0.5^"}}},
    };
    for (const SortCase& c : cases) {
        StringGrid grid = GridOf(c.columns, c.rows);
        c.sort(grid);
        EXPECT_EQ(RowsOf(grid, c.columns), c.expected) << c.what;
    }
}

TEST(GridSort, ScrolledGridIsSortedFromItsFirstRecord) {
    StringGrid grid = GridOf({0}, {{"c"}, {"d"}, {"b"}, {"a"}});
    // The first visible row is now row 3. A sort starting from there would leave c and d on top.
    grid.SetTopRow(3);
    SortGridRows(grid, 0, 0);
    EXPECT_EQ(RowsOf(grid, {0}), (Rows{{"a"}, {"b"}, {"c"}, {"d"}}));
    EXPECT_EQ(grid.Cell(0, 0), "heading");
}

TEST(GridSort, CoachCardsFollowTheirEntries) {
    // Entries and sheets belong together by row number alone: the sheets hold no name to match by.
    // Any swap in the one must therefore be made in the other.
    StringGrid entries = GridOf({9}, {{";Zed, Al;"}, {";Roy, Eve;"}, {";Abe, Jo;"}});
    // Columns 0 and 184 lie far apart to show that whole sheet rows move.
    StringGrid sheets = GridOf({0, 184}, {{"Z", "z"}, {"R", "r"}, {"A", "a"}});
    entries.SetTopRow(2);
    SortEntriesWithSheets(entries, sheets, 9, 0);
    EXPECT_EQ(RowsOf(entries, {9}), (Rows{{";Abe, Jo;"}, {";Roy, Eve;"}, {";Zed, Al;"}}));
    EXPECT_EQ(RowsOf(sheets, {0, 184}), (Rows{{"A", "a"}, {"R", "r"}, {"Z", "z"}}));
}

// A results grid (key, score) sorted with its companion (key, payload).
struct CompanionCase {
    const char* what;
    Rows rows;
    // Matched to the results by the key in column 0, not by position, so its rows may start in
    // another order or lack a key.
    Rows companion;
    Rows sorted;
    Rows companionSorted;
};

// The expected companion rows are those left when each sorted key in turn swaps the last row with
// that key, among those not yet placed, into its own position. In the second case the keys sort to
// B, C, A. B fetches b2 from row 3, giving b2 b1 a; C is not there, so position 2 keeps b1; A is
// already in row 3. In the third, the first A fetches a2 and the second a1, which pushes X to the
// end.
TEST(GridSort, CompanionGridFollowsByKey) {
    const CompanionCase cases[] = {
        {"each key's row follows, a blank score sorting as 0",
         {{"Team A", "7.0"}, {"Team B", ""}, {"Team C", "8.0"}},
         {{"Team B", "b"}, {"Team A", "a"}, {"Team C", "c"}},
         {{"Team C", "8.0"}, {"Team A", "7.0"}, {"Team B", "0"}},
         {{"Team C", "c"}, {"Team A", "a"}, {"Team B", "b"}}},
        {"a key missing from the companion leaves its row waiting above later positions",
         {{"A", "1"}, {"B", "3"}, {"C", "2"}},
         {{"A", "a"}, {"B", "b1"}, {"B", "b2"}},
         {{"B", "3"}, {"C", "2"}, {"A", "1"}},
         {{"B", "b2"}, {"B", "b1"}, {"A", "a"}}},
        {"a key held twice keeps both rows in line",
         {{"A", "3"}, {"A", "2"}},
         {{"A", "a1"}, {"X", "x"}, {"A", "a2"}},
         {{"A", "3"}, {"A", "2"}},
         {{"A", "a2"}, {"A", "a1"}, {"X", "x"}}},
    };
    for (const CompanionCase& c : cases) {
        StringGrid official = GridOf({0, 27}, c.rows);
        StringGrid practice = GridOf({0, 1}, c.companion);
        SortGridPairByScoreField(official, practice, 27, 0);
        EXPECT_EQ(RowsOf(official, {0, 27}), c.sorted) << c.what;
        EXPECT_EQ(RowsOf(practice, {0, 1}), c.companionSorted) << c.what;
    }
}

// The selection sort as first written, by the texts of `keyColumns` joined: each position in
// turn swaps with the first row of the rest whose key is smallest, which is not stable. The
// sorts that read each key once must leave exactly its order, ties included.
void LiteralSelectionSort(StringGrid& grid, int first, int last, std::vector<int> keyColumns) {
    // Reads the cells afresh at each comparison, so a key stays right after rows have moved.
    auto key = [&](int row) {
        std::string text;
        for (int col : keyColumns) text += grid.Cell(col, row);
        return text;
    };
    // A range that ends before it starts runs no step, which the small random grids below depend
    // on.
    for (int position = first; position <= last; ++position) {
        int best = position;
        // The strict comparison keeps the first of several equal keys. The swap then breaks their
        // order: b1 b2 a becomes a b2 b1.
        for (int row = position + 1; row <= last; ++row)
            if (key(row) < key(best)) best = row;
        grid.SwapRows(position, best);
    }
}

TEST(GridSort, TextSortsLeaveTheSelectionSortsOrderTiesIncluded) {
    // Few distinct texts, so that most rows tie with others; column 1 tells the rows apart.
    const std::string texts[] = {"", "a", "b", "B", "ab"};
    // A fixed seed repeats the same trials on each run with one standard library; another
    // library's uniform_int_distribution may draw other values from the same engine.
    std::mt19937 random(20240501);
    // Gives 0 to below - 1, so below must be at least 1.
    auto pick = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
    for (int trial = 0; trial < 500; ++trial) {
        // Between 0 and 13 records, so grids with just the heading or a single record come up too.
        const int rows = pick(14);
        const int trailingRows = pick(3);
        StringGrid grid(3, rows + 1);
        for (int row = 0; row <= rows; ++row) {
            grid.SetCell(0, row, texts[pick(5)]);
            // Unique in its grid, this number shows which of several equal rows ended where.
            grid.SetCell(1, row, std::to_string(row));
            grid.SetCell(2, row, texts[pick(5)]);
        }
        // One or two fixed rows. With two, row 1 must stay put, and the comparison sees it because
        // RowsOf starts at row 1.
        grid.SetFixedRows(1 + pick(2));
        // May fall below the first row to sort: no records and 2 trailing rows give 1 - 1 - 2 =
        // -2. Both sorts must then leave the grid alone.
        const int lastRow = grid.RowCount() - 1 - trailingRows;
        const std::string what = "trial " + std::to_string(trial);

        StringGrid expected = grid;
        LiteralSelectionSort(expected, grid.FixedRows(), lastRow, {0});
        StringGrid actual = grid;
        SortGridRowsFromFixed(actual, 0, trailingRows);
        EXPECT_EQ(RowsOf(actual, {0, 1, 2}), RowsOf(expected, {0, 1, 2})) << what;

        // The coach cards end up beside their entries.
        actual = grid;
        // Starting as a copy of the entries, the sheets must end equal to them; a swap missed in
        // one grid shows as a difference.
        StringGrid sheets = grid;
        SortEntriesWithSheets(actual, sheets, 0, trailingRows);
        EXPECT_EQ(RowsOf(actual, {0, 1, 2}), RowsOf(expected, {0, 1, 2})) << what;
        EXPECT_EQ(RowsOf(sheets, {0, 1, 2}), RowsOf(expected, {0, 1, 2})) << what;

        expected = grid;
        // Joining without a separator makes more ties: "a" with "b" gives the same key as "ab"
        // with a blank. This sort runs from row 1 to the last row whatever the fixed and trailing
        // rows are.
        LiteralSelectionSort(expected, 1, grid.RowCount() - 1, {2, 0});
        actual = grid;
        // The key function reads the very grid being sorted, so a row number stands for the row
        // that is there at the time of the call.
        SortGridRowsByKey(actual, 1,
                          [&](int row) { return actual.Cell(2, row) + actual.Cell(0, row); });
        EXPECT_EQ(RowsOf(actual, {0, 1, 2}), RowsOf(expected, {0, 1, 2})) << what;
    }
}

// The scoring page ranks its event by value after every commit; the sort reads each value once
// and must leave the order of the selection sort that compared values, equal ones included.
TEST(GridSort, TheValueSortLeavesTheSelectionSortsOrderTiesIncluded) {
    // "7" and "7.0" are equal as numbers, as are "0" and "-0.0", so ties arise between different
    // texts. "10" against "7" would come out wrong if compared as text.
    const std::string values[] = {"7", "7.0", "10", "0", "-0.0", "65.1691"};
    std::mt19937 random(20261216);
    auto pick = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
    for (int trial = 0; trial < 300; ++trial) {
        const int rows = pick(14);
        const int first = 1 + pick(2);
        const int trailingRows = pick(3);
        StringGrid grid(2, rows + 1);
        for (int row = 0; row <= rows; ++row) {
            grid.SetCell(0, row, values[pick(6)]);
            grid.SetCell(1, row, std::to_string(row));
        }
        StringGrid expected = grid;
        // Captures the expected grid by reference and so follows its swaps.
        const auto value = [&](int row) { return StrToFloat(expected.Cell(0, row)); };
        for (int position = first; position <= rows - trailingRows; ++position) {
            int best = position;
            // Largest value first here, with the first of equal ones taken, unlike the text sorts,
            // which run upwards.
            for (int row = position + 1; row <= rows - trailingRows; ++row)
                if (value(best) < value(row)) best = row;
            expected.SwapRows(position, best);
        }
        SortGridRangeByValue(grid, 0, first, trailingRows);
        EXPECT_EQ(RowsOf(grid, {0, 1}), RowsOf(expected, {0, 1})) << "trial " << trial;
    }
}

// An event is put in start order when it is set up; the sort reads each order once and must
// leave the order of the selection sort that compared them, late entries and equal ones included.
TEST(GridSort, TheStartOrderSortsLeaveTheSelectionSortsOrderTiesIncluded) {
    // The scoring grid draws from the first six, where the letter A marks a late entry. The
    // entries grid draws from the last three, whole numbers or a blank, because there a separate
    // column marks the late ones.
    const std::string orders[] = {"3", "3.0", "3A", "2A", "10", "2", "", "1"};
    std::mt19937 random(20261217);
    auto pick = [&](int below) { return std::uniform_int_distribution<int>(0, below - 1)(random); };
    // Takes the row's value as a function, so one ascending sort serves both ways of marking a
    // late entry.
    auto literalSort = [](StringGrid& grid, int first, int last, auto value) {
        for (int position = first; position <= last; ++position) {
            int best = position;
            for (int row = position + 1; row <= last; ++row)
                if (value(row) < value(best)) best = row;
            grid.SwapRows(position, best);
        }
    };
    for (int trial = 0; trial < 300; ++trial) {
        const int rows = pick(14);
        const int first = 1 + pick(2);
        const int trailingRows = pick(3);
        const std::string what = "trial " + std::to_string(trial);
        // The scoring grid's order column: "3A" is a late entry after entry 3.
        StringGrid grid(2, rows + 1);
        for (int row = 0; row <= rows; ++row) {
            grid.SetCell(0, row, orders[pick(6)]);
            grid.SetCell(1, row, std::to_string(row));
        }
        StringGrid expected = grid;
        literalSort(expected, first, rows - trailingRows, [&](int row) {
            std::string order = expected.Cell(0, row);
            // "3A" becomes "3.1", which sorts after 3 and "3.0" and before any order from 4 up.
            if (order.ends_with('A')) {
                order.pop_back();
                order += ".1";
            }
            return StrToFloat(order);
        });
        SortGridRangeByOrder(grid, 0, first, trailingRows);
        EXPECT_EQ(RowsOf(grid, {0, 1}), RowsOf(expected, {0, 1})) << what;

        // The entries' start order, a late entry flagged in its own column, blank as 0.
        StringGrid entries(EntryCol::Late + 1, rows + 1);
        for (int row = 0; row <= rows; ++row) {
            entries.SetCell(EntryCol::Order, row, orders[5 + pick(3)]);
            entries.SetCell(EntryCol::Late, row, pick(2) ? "1" : "0");
            // Column 0 identifies the row; the sort's keys are in the Order and Late columns.
            entries.SetCell(0, row, std::to_string(row));
        }
        StringGrid expectedEntries = entries;
        // Blanks are replaced before sorting, both because an empty text is no number and because
        // the sort under test leaves "0" in those cells.
        for (int row = 1; row <= rows; ++row)
            if (expectedEntries.Cell(EntryCol::Order, row).empty())
                expectedEntries.SetCell(EntryCol::Order, row, "0");
        literalSort(expectedEntries, 1, rows, [&](int row) {
            const bool late = expectedEntries.Cell(EntryCol::Late, row) == "1";
            // Appending ".1" to the text works for whole numbers: a late "2" counts as 2.1 and a
            // late blank, now "0", as 0.1.
            return StrToFloat(expectedEntries.Cell(EntryCol::Order, row) + (late ? ".1" : ""));
        });
        SortScoringRowsByOrder(entries);
        const std::vector<int> columns{0, EntryCol::Order, EntryCol::Late};
        EXPECT_EQ(RowsOf(entries, columns), RowsOf(expectedEntries, columns)) << what;
    }
}

TEST(GridSort, CellThatIsNotANumberEndsTheCommand) {
    StringGrid values = GridOf({0}, {{"5"}, {"abc"}});
    EXPECT_THROW(SortGridRangeByValue(values, 0, 1, 0), ConvertError);

    // 1.5 is a number but not a whole one, and that is enough for this sort to refuse it.
    StringGrid teams = GridOf({0}, {{"2"}, {"1.5"}});
    EXPECT_THROW(SortCompetingTeams(teams), ConvertError);

    // The standings' key cells are rewritten while they sort: a bad cell must stop the sort
    // before any of them is touched.
    const Rows standings = {{"95.0", "1", ""}, {"60.0", "", ""}, {"n/a", "", ""}};
    // The bad cell stands in the last row on purpose: a sort that converted and rewrote row by row
    // would already have changed the first two when it failed.
    StringGrid grid = GridOf({9, 18, 19}, standings);
    EXPECT_THROW(SortGridRangeByValueFlaggedLast(grid, 9, 1, 0), ConvertError);
    // Order, key cells and the still blank column 19 must all be as they were before the call.
    EXPECT_EQ(RowsOf(grid, {9, 18, 19}), standings);
}

}  // namespace
}  // namespace tw
