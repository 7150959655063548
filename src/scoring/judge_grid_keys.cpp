/*
 * Turns single key presses into the text of judge grid cells and moves the selection on once a
 * value is complete. Select sets the cell and clears the digits typed so far; Key then sends each
 * key to the difficulty, synchronization or score rules by column and kind of row. These write the
 * cell as keys arrive and call MoveOn when the value is full, which ends in Select again. A true
 * result from Key means a value was completed; false means that more keys may follow or that the
 * key was ignored.
 */
#include "scoring/judge_grid_keys.h"

#include <cctype>
#include <string_view>

#include "scoring/judge_grids.h"

namespace tw {

namespace {

bool IsDigit(char key) { return std::isdigit(static_cast<unsigned char>(key)) != 0; }

// The quarter a key stands for: "/" .00, "*" .25, "-" .50, "+" .75 (the numeric keypad's
// operators), or the digits 0, 2, 5, 7 as the quarter's first figure; empty for other keys.
std::string_view QuarterOf(char key, bool digits) {
    switch (key) {
        case '/':
            return "00";
        case '*':
            return "25";
        case '-':
            return "50";
        case '+':
            return "75";
        default:
            break;
    }
    if (!digits) return {};
    switch (key) {
        case '0':
            return "00";
        case '2':
            return "25";
        case '5':
            return "50";
        case '7':
            return "75";
        default:
            return {};
    }
}

}  // namespace

bool JudgeGridKeys::Select(int col, int row) {
    if (!Typeable(col, row)) return false;
    col_ = col;
    row_ = row;
    digits_.clear();
    grid_.SetCurrentCol(col);
    grid_.SetCurrentRow(row);
    return true;
}

bool JudgeGridKeys::Key(char key) {
    if (!Typeable(col_, row_)) return false;
    const bool sync = shape_.SyncRow(row_);
    if (key == kEscape) {
        grid_.SetCell(col_, row_, col_ == 1 ? "0.000" : sync ? "0" : "0.00");
        return false;
    }
    // Typed digits leave one figure before the point in a score, so ten has a key of its own.
    if ((key == 'x' || key == 'X') && col_ >= 2 && !sync) {
        grid_.SetCell(col_, row_, "10.00");
        MoveOn();
        return true;
    }
    if (IsDigit(key) && col_ == 1) return DifficultyDigit(key);
    if (sync) return IsDigit(key) && SyncDigit(key);
    return QuarterOrPoints(key);
}

// Up to four digits give a difficulty below 10 and wait; a fifth gives one of 10 or more.
bool JudgeGridKeys::DifficultyDigit(char d) {
    // b refers to digits_, so the text must be built before digits_ changes. Keys 2, 5, 1, 3 show
    // 2.000, 2.500, 2.510 and 2.513; a further 4 moves the point and gives 25.134.
    const std::string& b = digits_;
    std::string text;
    switch (b.size()) {
        case 0:
            text = std::string(1, d) + ".000";
            break;
        case 1:
            text = b.substr(0, 1) + "." + d + "00";
            break;
        case 2:
            text = b.substr(0, 1) + "." + b.substr(1, 1) + d + "0";
            break;
        case 3:
            text = b.substr(0, 1) + "." + b.substr(1, 2) + d;
            break;
        default:
            text = b.substr(0, 2) + "." + b.substr(2, 2) + d;
            break;
    }
    grid_.SetCell(col_, row_, text);
    if (b.size() >= 4) {
        // Cleared here as well, since Select clears the digits only when the next cell can be
        // typed in.
        digits_.clear();
        MoveOn();
        return true;
    }
    digits_ += d;
    return false;
}

// A count of synchronization errors is two digits: 0 then 7 is 7.
bool JudgeGridKeys::SyncDigit(char d) {
    if (digits_.empty()) {
        grid_.SetCell(col_, row_, std::string(1, d));
        digits_ = std::string(1, d);
        return false;
    }
    // 1 then 2 gives 12, and 0 then 0 gives 0.
    std::string text = digits_ == "0" ? std::string() : digits_;
    text += d;
    grid_.SetCell(col_, row_, text);
    digits_.clear();
    MoveOn();
    return true;
}

bool JudgeGridKeys::QuarterOrPoints(char key) {
    const std::string t = grid_.Cell(col_, row_);
    if (const std::string_view quarter = QuarterOf(key, false); !quarter.empty()) {
        std::string text;
        if (t.empty())
            text = "0." + std::string(quarter);
        else if (t.find('.') != std::string::npos)
            text = t.substr(0, 2) + std::string(quarter);
        else
            text = t.substr(0, 1) + "." + std::string(quarter);
        grid_.SetCell(col_, row_, text);
        MoveOn();
        return true;
    }
    if (!IsDigit(key) || col_ < 2) return false;
    // 0.00 counts as not yet scored, so the first digit replaces it and the cell waits for its
    // quarter.
    if (t.empty() || t == "0.00") {
        grid_.SetCell(col_, row_, std::string(1, key));
        return false;
    }
    if (t.starts_with('.')) {
        grid_.SetCell(col_, row_, key + t.substr(1));
        return false;
    }
    // The digit is now read as a quarter: 7 then 5 gives 7.50, while 7 then 3 changes nothing.
    if (t.size() == 1 || t.substr(1, 3) == ".00") {
        const std::string_view quarter = QuarterOf(key, true);
        if (quarter.empty()) return false;
        grid_.SetCell(col_, row_, t.substr(0, 1) + "." + std::string(quarter));
        MoveOn();
        return true;
    }
    return false;
}

void JudgeGridKeys::MoveOn() {
    const int c = col_;
    const int r = row_;
    const int n = shape_.elements;
    int toCol = c;
    int toRow = r;
    // Judge by judge, the move runs down the column past rows that cannot be typed in or whose
    // element is unknown, then to row 1 of the next column if that column has a row to type in.
    // After the last column it returns to column 2, row 1.
    if (shape_.judgeByJudge) {
        int next = r + 1;
        while (next < grid_.RowCount() &&
               (!Typeable(c, next) || grid_.Cell(0, next) == kUnknownElement))
            ++next;
        if (next < grid_.RowCount()) {
            toRow = next;
        } else if (c >= grid_.ColCount() - 1) {
            toCol = 2;
            toRow = 1;
        } else {
            bool any = false;
            for (int row = 1; row < mirror_.RowCount() && !any; ++row) any = Typeable(c + 1, row);
            if (any) {
                toCol = c + 1;
                toRow = 1;
            }
        }
    } else {
        // Rows 1 to n, n + 1 to n + 3 and n + 4 to n + 6 form three blocks, each with its own
        // number of judges from column 2 on. With n = 5 and 5 element judges, row 5 of column 3
        // leads to column 4, row 1, and row 5 of column 6 leads to column 2, row 6.
        int next = r + 1;
        // An unknown element ends the element block early, as if its last row had just been
        // filled.
        if (next <= n && grid_.Cell(0, next) == kUnknownElement) next = n + 1;
        if (next == n + 1) {
            toCol = c + 1 < shape_.elementJudges + 2 ? c + 1 : 2;
            toRow = c + 1 < shape_.elementJudges + 2 ? 1 : n + 1;
        } else if (next == n + 4) {
            toCol = c + 1 < shape_.impressionJudges + 2 ? c + 1 : 2;
            toRow = c + 1 < shape_.impressionJudges + 2 ? n + 1 : n + 4;
        } else if (next == n + 7) {
            toCol = c + 1 >= shape_.syncJudges + 2 ? 2 : c + 1;
            toRow = c + 1 >= shape_.syncJudges + 2 ? 1 : n + 4;
        } else {
            toRow = next;
        }
    }
    // If the target cannot be typed in, Select refuses it and the selection stays on the cell just
    // filled.
    Select(toCol, toRow);
}

}  // namespace tw
