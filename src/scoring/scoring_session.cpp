#include "scoring/scoring_session.h"

#include "platform/convert/convert.h"

namespace tw {

int EntryRowOf(const StringGrid& scoringGrid, int row, const StringGrid& entries) {
    const std::string& cell = scoringGrid.Cell(ScoringCol::EntryRow, row);
    const int entry = StrToIntDef(cell, 0);
    // A write past the end would add rows to the entries grid.
    if (entry < 1 || entry >= entries.RowCount()) {
        throw ConvertError("Row " + std::to_string(row) + " of the scoring grid names no entry ('" +
                           cell + "')");
    }
    return entry;
}

}  // namespace tw
