/*
 * A small grid is filled with numbered rows, changed by row and column operations, and read back
 * as one string of its first column. Cells are addressed by column first and then row, both from
 * 0.
 */
#include "platform/grid/string_grid.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

// The second column repeats the row number after an "x", which shows whether a row's cells moved
// together.
StringGrid Numbered(int rows) {
    StringGrid grid(2, rows);
    for (int r = 0; r < rows; ++r) {
        grid.SetCell(0, r, std::to_string(r));
        grid.SetCell(1, r, "x" + std::to_string(r));
    }
    return grid;
}

// Empty cells add nothing, so a blank row does not show in the result. Rows can be told apart only
// while their numbers have one digit.
std::string Column0(const StringGrid& grid) {
    std::string out;
    for (int r = 0; r < grid.RowCount(); ++r) out += grid.Cell(0, r);
    return out;
}

TEST(StringGrid, CellsOutsideTheGridReadEmptyAndWritesGrowIt) {
    StringGrid grid(2, 2);
    EXPECT_EQ(grid.Cell(5, 5), "");
    EXPECT_EQ(grid.Cell(-1, 0), "");
    // Column 3 and row 4 are the last ones needed, so the grid grows to 4 columns and 5 rows.
    grid.SetCell(3, 4, "late");
    EXPECT_EQ(grid.ColCount(), 4);
    EXPECT_EQ(grid.RowCount(), 5);
    EXPECT_EQ(grid.Cell(3, 4), "late");
    EXPECT_EQ(grid.Row(4).size(), 4u);
}

TEST(StringGrid, InsertDeleteAndMoveKeepWholeRows) {
    StringGrid grid = Numbered(5);
    grid.InsertRow(2);
    // The grid has six rows now, but the new one is blank and the string stays the same; the next
    // two checks find it.
    EXPECT_EQ(Column0(grid), "01234");
    EXPECT_EQ(grid.Cell(0, 2), "");
    EXPECT_EQ(grid.Cell(1, 3), "x2");
    grid.DeleteRow(2);
    EXPECT_EQ(Column0(grid), "01234");

    // The target is the row's place after it is taken out: "01234" without "1" is "0234", and "1"
    // put back at index 3 gives "02314".
    grid.MoveRow(1, 3);
    EXPECT_EQ(Column0(grid), "02314");
    EXPECT_EQ(grid.Cell(1, 3), "x1");
    grid.MoveRow(3, 1);
    EXPECT_EQ(Column0(grid), "01234");

    grid.SwapRows(0, 4);
    EXPECT_EQ(Column0(grid), "41230");
    EXPECT_EQ(grid.Cell(1, 0), "x4");
}

TEST(StringGrid, OutOfRangeRowOperationsChangeNothing) {
    StringGrid grid = Numbered(3);
    grid.DeleteRow(7);
    grid.MoveRow(0, 9);
    grid.SwapRows(-1, 2);
    EXPECT_EQ(Column0(grid), "012");
    grid.InsertRow(99);  // appends
    EXPECT_EQ(grid.RowCount(), 4);
}

TEST(StringGrid, ShrinkingColumnsDropsTheirText) {
    StringGrid grid = Numbered(2);
    grid.SetColCount(1);
    // Widening again must bring back a blank column, not the text it held before.
    grid.SetColCount(2);
    EXPECT_EQ(grid.Cell(1, 1), "");
    EXPECT_EQ(grid.Cell(0, 1), "1");
}

}  // namespace
}  // namespace tw
