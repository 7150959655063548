#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "platform/grid/string_grid.h"

// The cuts after preliminaries: the ranked entries of the source event, each marked qualified
// ("Q"), not qualified ("N") or pre-swimmer ("P"), and the line under the last qualifier.

namespace tw {

namespace CutCol {
enum : int {
    Mark = 0, Rank, Routine, Combined, StatusMark, Name, Club,
    ClubName, Swimmers, Coaches, Reserves, TeamName, CoachCard,
    Count
};
}  // namespace CutCol

class FormCuts {
public:
    FormCuts();

    StringGrid TheCutGrid;

    // Lists the entries of GridResults, sorted by routine total, that neither scratched nor
    // pre-swam, with their ranks: equal totals share a rank, and a visitor does not push the
    // next entry down. `scoringRules` 2 marks a visitor "[H]", others "[V]".
    void Build(StringGrid& results, const StringGrid& allClubs, int scoringRules);
    // Whether the list holds no entry (its one row reads "none").
    bool Empty() const;

    // Marks the rows from the top: "Q" while fewer than `advance` are, "N" after; "P" rows
    // keep their mark and do not count. Then the cut line.
    void ApplyCut(int advance);
    // The last "Q" row from the bottom; row 1 when there is none.
    void FindCutLine();
    int CutLine() const { return cutLine_; }
    // A mark chosen from the pop-up menu; setting or removing "P" marks the others again.
    void SetMark(int row, std::string_view mark, int advance);
    // Sorts by routine (false) or combined total (true), highest first, and marks again.
    void OrderBy(bool combined, int advance);

    // The rows that advance, in starting order: the "P" rows, then the "Q" rows, each from the
    // top ("Same Order") or from the bottom ("Reverse Order").
    std::vector<int> Finalists(bool reverse) const;

private:
    int cutLine_ = 1;
};

}  // namespace tw
