#pragma once

#include <string>
#include <string_view>

#include "cardeditor/card.h"

// The editor row under the element grid and the row operations of the card: what passes from a
// row into the editor row and back, the EL numbering, and insert, clear, move and new card.

namespace tw::cardeditor {

// The fields of the editor row, as the coach sees them.
struct EditorRow {
    std::string startTime{};
    std::string endTime{};
    std::string part{};
    std::string baseMark{};
    std::string declared{};  // DECLARED DIFFICULTY
    std::string bonus{};
    std::string dd{};
};

// ShowRowInEditor: row `row` (1..25) as the editor row shows it. A row without times of its own
// starts one second after the previous row ends (row 1 at "0:00" to "0:01"); when the previous
// row's end cannot be read both times stay empty.
EditorRow RowInEditor(const StringGrid& gridElements, int row);

// Apply: the editor row into row `row`; TIME becomes start "-" end and the DD is written with
// three decimals. The TC cell is the caller's, who checks the row.
void ApplyEditorRow(StringGrid& gridElements, int row, const EditorRow& editor);

// The row the selection moves to after row `row` was applied: the next one, except after rows 24
// and 25.
int RowAfterApply(int row);

// NumberElements: the rows that count as elements (TRE, ACRO and the hybrids the edition knows)
// are numbered 1, 2, 3 ... in EL; every other row's EL is blank.
void NumberElements(StringGrid& gridElements, const Edition& edition);

// Clear line: the rows below `row` move up one, row 25 is left empty.
void ClearLine(StringGrid& gridElements, int row);

// Move up (-1) or down (+1): exchanges row `row` with its neighbour and gives the row it moved
// to; at either end nothing moves and `row` comes back.
int MoveLine(StringGrid& gridElements, int row, int direction);

// Whether row `row` holds anything the coach entered (a TIME of "-" alone is no entry).
bool RowHasContent(const StringGrid& gridElements, int row);

// Insert a blank line above `row`: the rows from `row` on move down one. Refused (false, nothing
// moved) while row 25 holds something, which would otherwise fall off the card.
bool InsertLine(StringGrid& gridElements, int row);
inline constexpr std::string_view kCardFullMessage =
    "Row 25 is in use: inserting a line would remove it from the card.\r"
    "Clear or move that line first.";

// New card: every row emptied, row 1 starting at "0:00-0:01".
void NewCard(StringGrid& gridElements);

// FitDifficultyFont: the point size that lets a declared difficulty of this text fit its field
// (and its cell of the grid and of the workbook).
int DifficultyFontSize(std::string_view declared);

// The competitor names may be 40 characters long: how many are left.
inline constexpr int kCompetitorsLength = 40;
int CompetitorCharactersLeft(std::string_view competitors);

}  // namespace tw::cardeditor
