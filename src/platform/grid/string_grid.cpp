#include "platform/grid/string_grid.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace tw {

namespace {
const std::string kEmpty;
const std::vector<std::string> kEmptyRow;
}  // namespace

StringGrid::StringGrid(int colCount, int rowCount) {
    SetColCount(colCount);
    SetRowCount(rowCount);
}

void StringGrid::Normalise(std::vector<std::string>& row) const {
    row.resize(static_cast<size_t>(colCount_));
}

void StringGrid::SetColCount(int count) {
    colCount_ = std::max(count, 0);
    for (auto& row : rows_) Normalise(row);
}

void StringGrid::SetRowCount(int count) {
    // Every row already has the grid's columns: only the rows added need them, so that
    // appending rows one by one stays linear.
    const size_t kept = rows_.size();
    rows_.resize(static_cast<size_t>(std::max(count, 0)));
    for (size_t row = kept; row < rows_.size(); ++row) Normalise(rows_[row]);
}

const std::string& StringGrid::Cell(int col, int row) const {
    if (col < 0 || row < 0 || col >= colCount_ || row >= RowCount()) return kEmpty;
    return rows_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void StringGrid::SetCell(int col, int row, std::string text) {
    if (col < 0 || row < 0) return;
    if (col >= colCount_) SetColCount(col + 1);
    if (row >= RowCount()) SetRowCount(row + 1);
    rows_[static_cast<size_t>(row)][static_cast<size_t>(col)] = std::move(text);
}

const std::vector<std::string>& StringGrid::Row(int row) const {
    if (row < 0 || row >= RowCount()) return kEmptyRow;
    return rows_[static_cast<size_t>(row)];
}

void StringGrid::SetRow(int row, std::vector<std::string> cells) {
    if (row < 0) return;
    if (static_cast<int>(cells.size()) > colCount_) SetColCount(static_cast<int>(cells.size()));
    Normalise(cells);
    // Lists are read by appending row after row: the new row goes in as it is.
    if (row == RowCount()) {
        rows_.push_back(std::move(cells));
        return;
    }
    if (row > RowCount()) SetRowCount(row + 1);
    rows_[static_cast<size_t>(row)] = std::move(cells);
}

void StringGrid::InsertRow(int row) {
    row = std::clamp(row, 0, RowCount());
    rows_.insert(rows_.begin() + row, std::vector<std::string>(static_cast<size_t>(colCount_)));
}

void StringGrid::DeleteRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    rows_.erase(rows_.begin() + row);
}

void StringGrid::MoveRow(int from, int to) {
    if (from < 0 || from >= RowCount() || to < 0 || to >= RowCount() || from == to) return;
    auto first = rows_.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

void StringGrid::SwapRows(int a, int b) {
    if (a < 0 || b < 0 || a >= RowCount() || b >= RowCount() || a == b) return;
    std::swap(rows_[static_cast<size_t>(a)], rows_[static_cast<size_t>(b)]);
}

void StringGrid::Clear() {
    for (auto& row : rows_)
        for (auto& cell : row) cell.clear();
}

}  // namespace tw
