#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace tw {

// A table of text cells addressed (column, row), row 0 the heading.
// This is the competition's in-memory store: every number, flag and list
// lives here as text and is parsed where it is used.
//
// Reading a cell outside the grid gives the empty text; writing one outside
// the grid grows it, as assigning past the end of a grid's row count does
// for the windows that fill these grids.
//
// A row keeps its cells only up to the last one written; those after it read
// empty. A master list of thousands of members then takes memory for what its
// rows hold, not for every column of the grid.
class StringGrid {
public:
    StringGrid() = default;
    StringGrid(int colCount, int rowCount);

    int ColCount() const { return colCount_; }
    int RowCount() const { return static_cast<int>(rows_.size()); }
    void SetColCount(int count);
    void SetRowCount(int count);

    const std::string& Cell(int col, int row) const {
        if (col < 0 || row < 0 || col >= colCount_ || row >= RowCount()) return kEmpty;
        const std::vector<std::string>& cells = rows_[static_cast<size_t>(row)];
        return static_cast<size_t>(col) < cells.size() ? cells[static_cast<size_t>(col)] : kEmpty;
    }
    void SetCell(int col, int row, std::string text);

    // Every column of the row, as a copy.
    std::vector<std::string> Row(int row) const;
    // How many of the row's first cells are kept; every cell after them reads empty. Writers use
    // it to put a row's trailing empty fields down at once.
    int StoredCellCount(int row) const {
        if (row < 0 || row >= RowCount()) return 0;
        return std::min(static_cast<int>(rows_[static_cast<size_t>(row)].size()), colCount_);
    }
    void SetRow(int row, std::vector<std::string> cells);

    // Inserts an empty row before `row` (row == RowCount() appends).
    void InsertRow(int row);
    void DeleteRow(int row);
    // Moves row `from` so that it ends up at index `to`, shifting those between.
    void MoveRow(int from, int to);
    // Exchanges the text of every column of two rows.
    void SwapRows(int a, int b);
    void Clear();  // every cell empty, sizes kept

    // Names the grid's text as it stands: every change of a cell, row or size gives a stamp no
    // grid ever had, and a copy keeps its original's. Two grids with one stamp hold the same
    // text, so an index built over a grid stays good while the stamp does.
    std::uint64_t Stamp() const { return stamp_; }

    // View state that logic reads: the selection and the first scrolled row.
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int count) { fixedRows_ = count; }
    int CurrentRow() const { return currentRow_; }
    int CurrentCol() const { return currentCol_; }
    int TopRow() const { return topRow_; }
    void SetCurrentRow(int row) { currentRow_ = row; }
    void SetCurrentCol(int col) { currentCol_ = col; }
    void SetTopRow(int row) { topRow_ = row; }
    // The grid's tag: the row a mouse press or key stored for a double-click handler.
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

private:
    static inline const std::string kEmpty;
    void Touch();

    int colCount_ = 0;
    std::vector<std::vector<std::string>> rows_;
    int fixedRows_ = 1;
    int currentRow_ = 1;
    int currentCol_ = 0;
    int topRow_ = 1;
    int tag_ = 0;
    std::uint64_t stamp_ = 0;  // 0: the empty grid
};

}  // namespace tw
