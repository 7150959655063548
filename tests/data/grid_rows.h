#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/grid/string_grid.h"

namespace tw::test {

using Rows = std::vector<std::vector<std::string>>;

// A grid whose row 0 is a heading and whose rows from 1 hold `rows`, each row's texts placed in
// `columns` in turn; every other cell is empty.
inline StringGrid GridOf(const std::vector<int>& columns, const Rows& rows) {
    StringGrid grid(*std::max_element(columns.begin(), columns.end()) + 1,
                    static_cast<int>(rows.size()) + 1);
    for (int column : columns) grid.SetCell(column, 0, "heading");
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < columns.size(); ++c)
            grid.SetCell(columns[c], static_cast<int>(r) + 1, rows[r].at(c));
    return grid;
}

// The texts of `columns` from row 1 down, in the shape GridOf takes.
inline Rows RowsOf(const StringGrid& grid, const std::vector<int>& columns) {
    Rows rows;
    for (int r = 1; r < grid.RowCount(); ++r) {
        rows.emplace_back();
        for (int column : columns) rows.back().push_back(grid.Cell(column, r));
    }
    return rows;
}

// The texts of column `col` from row `firstRow` down.
inline std::vector<std::string> ColumnOf(const StringGrid& grid, int col, int firstRow = 1) {
    std::vector<std::string> cells;
    for (int row = firstRow; row < grid.RowCount(); ++row) cells.push_back(grid.Cell(col, row));
    return cells;
}

}  // namespace tw::test
