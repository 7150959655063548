#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "scoring/scoring_session.h"

// What each cell of the scoring grid shows. An entry row carries one text line per panel (or
// per panel and element): multi-line cells hold their lines as items separated by ";".

namespace tw {

// Lines per entry row: 7 for a 3-panel technical routine, 3 under the 2022 system, otherwise
// the panel count (at least 1).
int LinesPerRow(const ScoringSession& session);

// The items of a multi-line cell, one a line: each line takes the text before the next ";";
// the last text without one is the rest.
std::vector<std::string> CellItems(std::string_view text, int lines);

struct ScoringCellText {
    enum class Align { Left, Centre, Right };
    Align align = Align::Left;
    // Line k of the row at [k]; a cell of one line in the row's middle has `middle` set and
    // its text at [0].
    std::vector<std::string> lines;
    bool middle = false;
    std::string above;          // the order cell: markers above the middle line ("[EX][V]")
    std::string below;          // the order cell: "[VT]" under it
    bool virtualEntry = false;  // the order cell on the virtual entries' colour
    bool struckOut = false;     // a scratched entry's order and name
    bool redText = false;       // a disqualified entry's order and name
    bool redCell = false;       // penalties given
    bool whiteCell = false;     // the score columns
    bool unranked = false;      // rank "0": the pre-swimmers' row colour
};

// The cell of column `col` in entry row `row` (from 1).
ScoringCellText ScoringCell(const ScoringSession& session, int col, int row);

}  // namespace tw
