#include "platform/grid/string_grid.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <utility>

namespace tw {

void StringGrid::Touch() {
    // Opening a competition changes grids some hundred thousand times: each thread takes its
    // stamps from a block of its own, so that a change costs no count shared between threads.
    constexpr std::uint64_t kBlock = std::uint64_t{1} << 20;
    static std::atomic<std::uint64_t> blocksTaken{0};
    thread_local std::uint64_t next = 0;
    thread_local std::uint64_t end = 0;
    if (next == end) {
        next = blocksTaken.fetch_add(1, std::memory_order_relaxed) * kBlock + 1;  // 0 is no change
        end = next + kBlock - 1;
    }
    stamp_ = next++;
}

StringGrid::StringGrid(int colCount, int rowCount) {
    SetColCount(colCount);
    SetRowCount(rowCount);
}

void StringGrid::SetColCount(int count) {
    Touch();
    colCount_ = std::max(count, 0);
    // The text of columns taken away is gone, also when they come back.
    for (auto& row : rows_)
        if (row.size() > static_cast<size_t>(colCount_)) row.resize(static_cast<size_t>(colCount_));
}

void StringGrid::SetRowCount(int count) {
    Touch();
    rows_.resize(static_cast<size_t>(std::max(count, 0)));
}

void StringGrid::SetCell(int col, int row, std::string text) {
    Touch();
    if (col < 0 || row < 0) return;
    if (col >= colCount_) SetColCount(col + 1);
    if (row >= RowCount()) SetRowCount(row + 1);
    std::vector<std::string>& cells = rows_[static_cast<size_t>(row)];
    if (static_cast<size_t>(col) >= cells.size()) cells.resize(static_cast<size_t>(col) + 1);
    cells[static_cast<size_t>(col)] = std::move(text);
}

std::vector<std::string> StringGrid::Row(int row) const {
    std::vector<std::string> cells;
    if (row >= 0 && row < RowCount()) cells = rows_[static_cast<size_t>(row)];
    cells.resize(static_cast<size_t>(colCount_));
    return cells;
}

void StringGrid::SetRow(int row, std::vector<std::string> cells) {
    Touch();
    if (row < 0) return;
    if (static_cast<int>(cells.size()) > colCount_) SetColCount(static_cast<int>(cells.size()));
    // Lists are read by appending row after row: the new row goes in as it is.
    if (row == RowCount()) {
        rows_.push_back(std::move(cells));
        return;
    }
    if (row > RowCount()) SetRowCount(row + 1);
    rows_[static_cast<size_t>(row)] = std::move(cells);
}

void StringGrid::InsertRow(int row) {
    Touch();
    row = std::clamp(row, 0, RowCount());
    rows_.emplace(rows_.begin() + row);
}
void StringGrid::DeleteRow(int row) {
    Touch();
    if (row < 0 || row >= RowCount()) return;
    rows_.erase(rows_.begin() + row);
}

void StringGrid::MoveRow(int from, int to) {
    Touch();
    if (from < 0 || from >= RowCount() || to < 0 || to >= RowCount() || from == to) return;
    auto first = rows_.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
}

void StringGrid::SwapRows(int a, int b) {
    Touch();
    if (a < 0 || b < 0 || a >= RowCount() || b >= RowCount() || a == b) return;
    std::swap(rows_[static_cast<size_t>(a)], rows_[static_cast<size_t>(b)]);
}

void StringGrid::Clear() {
    Touch();
    for (auto& row : rows_)
        for (auto& cell : row) cell.clear();
}

}  // namespace tw
