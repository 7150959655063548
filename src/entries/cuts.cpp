/*
 * Ranks the entries of a results grid into TheCutGrid and decides which of them advance. Build
 * fills the grid but leaves the marks blank and cutLine_ as it was, so ApplyCut, or OrderBy which
 * ends in it, comes next. SetMark then changes single marks by hand, and Finalists turns the marks
 * into a list of rows. The Mark column is the state they share; ApplyCut and SetMark work cutLine_
 * out again from it.
 */
#include "entries/cuts.h"

#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/text_helpers.h"

namespace tw {

FormCuts::FormCuts() : TheCutGrid(CutCol::Count, 2) {
    TheCutGrid.SetRow(0, {"Status", "Rank", "Routine", "Combined", "", "Name", "Club/Nation"});
    TheCutGrid.SetCell(CutCol::Rank, 1, "none");
}

void FormCuts::Build(StringGrid& results, const StringGrid& allClubs, int scoringRules) {
    TheCutGrid.SetRowCount(2);
    TheCutGrid.SetRow(1, {});
    TheCutGrid.SetCell(CutCol::Rank, 1, "none");
    int counter = 0;
    int last = 0;  // the previous listed row of `results`
    int listed = 0;
    std::string previousRank;
    for (int row = 1; row < results.RowCount(); ++row) {
        const std::string& status = results.Cell(EntryCol::Status, row);
        if (status == "SCR" || status == "PRE") continue;
        // The counter stands still after a visitor but runs on through ties: the entry after a
        // visitor of rank 1 is also 1, while two equal totals at rank 1 are followed by rank 3.
        if (last == 0 || results.Cell(EntryCol::Visitor, last) != "1") ++counter;
        std::string rank = std::to_string(counter);
        if (last > 0 && results.Cell(EntryCol::Score, row) == results.Cell(EntryCol::Score, last))
            rank = previousRank;
        std::string mark;
        // A status other than "OK" wins over the exhibition and visitor marks; ApplyCut relies on
        // finding "DSQ" in this column.
        if (status != "OK")
            mark = status;
        else if (results.Cell(EntryCol::Exhibition, row) == "1")
            mark = "[EX]";
        else if (results.Cell(EntryCol::Visitor, row) == "1")
            mark = scoringRules == 2 ? "[H]" : "[V]";
        std::string name = results.Cell(EntryCol::Swimmers, row);
        // One character goes from each end, so ";A;B;" becomes "A;B" and then "A / B". The
        // Swimmers column keeps the text as it came.
        if (name.size() >= 2) name = name.substr(1, name.size() - 2);
        name = ReplaceAll(";", " / ", name);
        const int at = ++listed;
        if (at >= TheCutGrid.RowCount()) TheCutGrid.SetRowCount(at + 1);
        TheCutGrid.SetRow(at, {"", rank, results.Cell(EntryCol::Score, row),
                               results.Cell(EntryCol::ChampionshipTotal, row), mark, name,
                               "  " + TeamDisplayName(results, row, false, allClubs),
                               results.Cell(EntryCol::Club, row),
                               results.Cell(EntryCol::Swimmers, row),
                               results.Cell(EntryCol::Coaches, row),
                               results.Cell(EntryCol::Reserves, row),
                               results.Cell(EntryCol::ReportingName, row),
                               results.Cell(EntryCol::CoachCardFile, row)});
        previousRank = rank;
        last = row;
    }
}

bool FormCuts::Empty() const {
    return TheCutGrid.RowCount() == 2 && TheCutGrid.Cell(CutCol::Rank, 1) == "none";
}

void FormCuts::ApplyCut(int advance) {
    if (Empty()) return;
    int qualified = 0;
    for (int row = 1; row < TheCutGrid.RowCount(); ++row) {
        // With `advance` 2, the rows P, OK, DSQ, OK, OK become P, Q, N, Q, N. Marks other than "P"
        // are overwritten, also those set by hand.
        if (TheCutGrid.Cell(CutCol::Mark, row) == "P") continue;
        // A disqualified entry placed nowhere: it is marked by hand if it is to swim at all.
        const bool disqualified = TheCutGrid.Cell(CutCol::StatusMark, row) == "DSQ";
        const bool in = !disqualified && qualified < advance;
        if (in) ++qualified;
        TheCutGrid.SetCell(CutCol::Mark, row, in ? "Q" : "N");
    }
    FindCutLine();
}

void FormCuts::FindCutLine() {
    cutLine_ = 1;
    for (int row = TheCutGrid.RowCount() - 1; row >= 1; --row)
        if (TheCutGrid.Cell(CutCol::Mark, row) == "Q") {
            cutLine_ = row;
            return;
        }
}

void FormCuts::SetMark(int row, std::string_view mark, int advance) {
    if (Empty() || row < 1 || row >= TheCutGrid.RowCount()) return;
    const bool wasPre = TheCutGrid.Cell(CutCol::Mark, row) == "P";
    TheCutGrid.SetCell(CutCol::Mark, row, std::string(mark));
    // A "P" row takes no place under `advance`, so setting or removing one shifts who qualifies.
    // Any other mark stays as chosen and can only move the line.
    if (wasPre || mark == "P")
        ApplyCut(advance);
    else
        FindCutLine();
}

void FormCuts::OrderBy(bool combined, int advance) {
    if (Empty()) return;
    // Marks follow the row order, so they are given again after the sort; the ranks are not worked
    // out anew.
    SortGridRangeByValue(TheCutGrid, combined ? CutCol::Combined : CutCol::Routine, 1, 0);
    ApplyCut(advance);
}

std::vector<int> FormCuts::Finalists(bool reverse) const {
    std::vector<int> rows;
    if (Empty()) return rows;
    const int last = TheCutGrid.RowCount() - 1;
    // With "P" on row 3 and "Q" on rows 1, 2 and 4 the result is 3, 1, 2, 4, or 3, 4, 2, 1 when
    // reversed: the "P" rows lead either way.
    for (const char* mark : {"P", "Q"})
        for (int at = 1; at <= last; ++at) {
            const int row = reverse ? last + 1 - at : at;
            if (TheCutGrid.Cell(CutCol::Mark, row) == mark) rows.push_back(row);
        }
    return rows;
}

}  // namespace tw
