/*
 * Builds the 2022 practice judge grid and moves marks between its columns and the text cells of
 * the practice grid. PracticeString and ShowPracticeString are the two directions for one judge;
 * the row functions run them for all five judges on the selected entry. Grid rows are the
 * elements, three impression rows and three counts, with the heading at row 0, and judge n sits in
 * column n + 1. StorePracticeRow2022 tidies the typed cells first, then stores them, and only then
 * moves the selection.
 */
#include "scoring/practice2022.h"

#include "data/text_helpers.h"
#include "scoring/scoring2022.h"

namespace tw {

namespace {

// Rows past elements + 3 are counts and take a whole zero. With 5 elements, rows 1 to 8 give
// "0.00" and rows 9 to 11 give "0".
std::string_view Zero(int row, int elements) { return row > elements + 3 ? "0" : "0.00"; }

}  // namespace

void BuildPracticeJudgeGrid(StringGrid& grid, const JudgeGridPanel& layout,
                            const Competition& competition, int entry, std::string_view eventType) {
    // The event's own builder, on a panel of five practice judges' columns (the alternate's
    // column is the fifth), whose stored marks are then cleared: practice marks come from the
    // practice file.
    JudgeGridPanel practice;
    practice.elements = layout.elements;
    practice.factors = layout.factors;
    practice.judges = kPracticeJudges - 1;
    practice.JudgeGrid = StringGrid(kPracticeJudges + 2, layout.elements.ElementCount + 7);
    practice.JudgeGrid.SetRow(0, {"PART", "DD", "Jd 1", "Jd 2", "Jd 3", "Jd 4", "Jd 5"});
    BuildJudgeGrid(practice, competition, entry, eventType, false);
    // Starting at row 1 and column 2 keeps the headings, the labels and the DDs that the builder
    // filled in.
    for (int row = 1; row < practice.JudgeGrid.RowCount(); ++row)
        for (int col = 2; col < practice.JudgeGrid.ColCount(); ++col)
            practice.JudgeGrid.SetCell(col, row, "");
    grid = std::move(practice.JudgeGrid);
}

std::string DefaultPracticeString(int elements) {
    // The text ends with "^" and has no ";", so ShowPracticeString finds a "^" behind each of its
    // elements + 6 values.
    return RepeatString("0.00^", elements + 3) + RepeatString("0^", 3);
}

std::string PracticeString(const StringGrid& grid, int judge, int elements) {
    std::string text;
    for (int row = 1; row <= elements + 6; ++row) {
        if (row > 1) text += "^";
        const std::string cell = Trim(grid.Cell(judge + 1, row));
        text += cell.empty() ? std::string(Zero(row, elements)) : cell;
    }
    return text + ";";
}

void ShowPracticeString(StringGrid& grid, int judge, std::string_view practice, int elements) {
    std::string_view rest = practice.empty() ? std::string_view() : practice;
    const std::string fallback = DefaultPracticeString(elements);
    // A blank cell is shown as the default zeros. The fallback string must outlive the loop, since
    // rest is only a view into it.
    if (Trim(practice).empty()) rest = fallback;
    bool left = true;
    for (int row = 1; row <= elements + 6; ++row) {
        std::string cell;
        // Values are cut at "^" while one is left; the last value of a stored string has only the
        // ";" behind it and falls to the next branch.
        if (const size_t hat = rest.find('^'); left && hat != std::string_view::npos) {
            cell = std::string(rest.substr(0, hat));
            rest.remove_prefix(hat + 1);
        } else if (const size_t semicolon = rest.find(';');
                   left && semicolon != std::string_view::npos) {
            cell = std::string(rest.substr(0, rest.size() - 1));
            rest = rest.substr(semicolon + 1);
        } else {
            // Once the text has run out, this row and those after it get zeros.
            left = false;
            cell = std::string(Zero(row, elements));
        }
        if (row <= elements + 3 && cell == "0") cell = "0.00";
        grid.SetCell(judge + 1, row, cell);
    }
}

void ShowPracticeRow2022(const PracticeScores& practice, StringGrid& judgeGrid) {
    const int elements = practice.markRows2022 - 3;
    const int row = practice.grid.CurrentRow();
    for (int judge = 1; judge <= kPracticeJudges; ++judge)
        ShowPracticeString(judgeGrid, judge,
                           practice.grid.Cell(PracticeScores::JudgeCol(judge), row), elements);
}

void StorePracticeRow2022(PracticeScores& practice, StringGrid& judgeGrid, bool advance) {
    const int elements = practice.markRows2022 - 3;
    StringGrid& grid = practice.grid;
    const int row = grid.CurrentRow();
    // Row 0 is the heading and must not receive marks; a selection outside the grid stores nothing
    // either.
    if (row < 1 || row >= grid.RowCount()) return;
    for (int judge = 1; judge <= kPracticeJudges; ++judge) {
        // The tidied cells go back into the judge grid before PracticeString reads them, so what
        // is shown and what is stored agree.
        for (int r = 1; r <= elements + 6; ++r) {
            const std::string cell = Trim(judgeGrid.Cell(judge + 1, r));
            if (cell.empty())
                judgeGrid.SetCell(judge + 1, r, std::string(Zero(r, elements)));
            else if (cell.size() == 1 && r <= elements + 3)
                judgeGrid.SetCell(judge + 1, r, cell + ".00");  // left at its whole points
        }
        grid.SetCell(PracticeScores::JudgeCol(judge), row,
                     PracticeString(judgeGrid, judge, elements));
    }
    if (!advance) return;
    practice.commitInProgress = true;
    const int last = grid.RowCount() - 1;
    const int statusCol = ScoringCol::Status(kPracticeJudges);
    if (row < last) {
        int next = row + 1;
        while (next < last && grid.Cell(statusCol, next) == "SCR") ++next;
        grid.SetCurrentRow(next);
    } else {
        grid.SetCurrentRow(1);
        grid.SetTopRow(1);
    }
    practice.commitInProgress = false;
}

}  // namespace tw
