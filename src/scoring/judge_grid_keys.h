#pragma once

#include <string>

#include "platform/grid/string_grid.h"

// The keys of a 2022 judge grid. The operator types a mark in two keystrokes (the whole points,
// then 0, 2, 5, 7 or one of "/", "*", "-", "+" for the quarter; "x" gives 10.00), a difficulty
// as up to five digits and a synchronization count as two; each completed cell moves the typing
// cell on, block by block, in the entry order chosen for routines. The machine works on any grid
// of the 2022 layout: the scoring page's and the practice window's.

namespace tw {

// What a judge grid's rows are: n element rows from row 1, three impression rows, then three
// synchronization rows; column 1 the difficulty, judges from column 2.
struct JudgeGridShape {
    int elements = 0;          // n
    int elementJudges = 0;     // p1
    int impressionJudges = 0;  // p2
    int syncJudges = 0;        // S
    bool judgeByJudge = false;

    int FirstImpressionRow() const { return elements + 1; }
    int FirstSyncRow() const { return elements + 4; }
    bool SyncRow(int row) const { return row >= FirstSyncRow() && row <= elements + 6; }
};

class JudgeGridKeys {
public:
    static constexpr char kEscape = 27;

    // `grid` holds the texts, `mirror` "1" where a cell may be typed in.
    JudgeGridKeys(StringGrid& grid, const StringGrid& mirror, JudgeGridShape shape)
        : grid_(grid), mirror_(mirror), shape_(shape) {}

    int Col() const { return col_; }
    int Row() const { return row_; }
    // A selected cell becomes the typing cell and the digit buffer is emptied; false (and nothing
    // changes) for a cell that may not be typed in.
    bool Select(int col, int row);
    // The cell under the mouse becomes the typing cell, as it is.
    void Point(int col, int row) {
        col_ = col;
        row_ = row;
    }
    // One key typed into the typing cell. True when the typing cell moved on.
    bool Key(char key);
    // The cell after the typing cell in the entry order; it is selected.
    void MoveOn();
    // The shape changes with each event; the digit buffer and the typing cell stay.
    void SetShape(JudgeGridShape shape) { shape_ = shape; }

private:
    bool Typeable(int col, int row) const { return mirror_.Cell(col, row) == "1"; }
    bool DifficultyDigit(char digit);
    bool SyncDigit(char digit);
    bool QuarterOrPoints(char key);

    StringGrid& grid_;
    const StringGrid& mirror_;
    JudgeGridShape shape_;
    int col_ = 2;
    int row_ = 1;
    std::string digits_;
};

}  // namespace tw
