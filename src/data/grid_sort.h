#pragma once

#include <functional>
#include <string>

#include "platform/grid/string_grid.h"

// Every ordering of the competition is a sort of live grid rows in place: whole rows are
// swapped. All of them are one selection sort, which is not stable. Text keys compare byte by
// byte ("Zeta" before "alpha", a prefix first); number keys are read with StrToFloat, so a cell
// that is not a number ends the command with ConvertError. A range of rows ends
// `trailingRows` above the bottom; an empty range leaves the grid as it is.

namespace tw {

// Ascending by the column's text, from the first row below the fixed ones. A scrolled grid
// is sorted whole: where its view starts does not change what the rows are.
void SortGridRows(StringGrid& grid, int column, int trailingRows);
void SortGridRowsFromFixed(StringGrid& grid, int column, int trailingRows);
// Ascending by the text `key` makes of each row, from `firstRow` to the last row.
void SortGridRowsByKey(StringGrid& grid, int firstRow, const std::function<std::string(int)>& key);
// As SortGridRows on the entries; the coach cards of `teamSheets` stay parallel to them.
void SortEntriesWithSheets(StringGrid& teamComposition, StringGrid& teamSheets, int column,
                           int trailingRows);

// Ascending by club (column 0) and name (column 2) from row 1; a row of kind "C" (column 1)
// that the sort would bring forward stays where it is.
void SortTeamGridByClubAndName(StringGrid& teamGrid);
// From row 2, by day, code, start and round type.
void SortTimeTable(StringGrid& timeTable);
// From row 1, by club (column 5) and members (column 9).
void SortResultsByClub(StringGrid& results);

// Highest value first.
void SortGridByValue(StringGrid& grid, int column);  // from row 2
void SortGridRangeByValue(StringGrid& grid, int column, int firstRow, int trailingRows);
// Rows flagged "1" in column 18 go below all others; column 19 keeps a copy of the key column.
void SortGridRangeByValueFlaggedLast(StringGrid& grid, int column, int firstRow, int trailingRows);
// By the number in "^" sub-field `subField` of the column, from row 1; blank cells become "0".
// With `preSwimmersFirst` the "PRE" rows (column 12) go first in their order, rank cleared.
void SortGridByScoreField(StringGrid& grid, int column, int subField, bool preSwimmersFirst);
// As SortGridByScoreField; `companion` follows by the key in column 0 of both grids: as each
// position is settled, every companion row with its key that is not yet in line with its own
// row is swapped into that position, so the last one found ends there.
void SortGridPairByScoreField(StringGrid& grid, StringGrid& companion, int column, int subField);

// Lowest start order first; "3A" counts as 3.1, a late entry after entry 3.
void SortGridRangeByOrder(StringGrid& grid, int column, int firstRow, int trailingRows);
// By the whole number in column 0 from row 1; of equal numbers an entry that is not late
// (column 9 other than "1") goes first.
void SortCompetingTeams(StringGrid& competingTeams);
// By start order (column 3) from row 1, a late entry (column 15 "1") after its number;
// blank orders become "0".
void SortScoringRowsByOrder(StringGrid& grid);

}  // namespace tw
