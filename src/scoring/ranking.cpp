#include "scoring/ranking.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "platform/convert/convert.h"

namespace tw {

namespace {

// The work grid the ranks are built in: one ranked entry a row from row 1.
namespace WorkCol {
enum : int { Rank = 0, Score, Row, Championship, Entry, Count };
}

// Sorts the work grid by the value of `key`, highest first, with the grids' own sort: entries
// of equal value may change places, and the texts below decide their ranks. Returns each row's
// rank in the new order, at [row - 1].
std::vector<int> RankBy(StringGrid& work, int key, const StringGrid& entries) {
    SortGridRangeByValue(work, key, 1, 0);
    std::vector<int> ranks;
    int visitorsAbove = 0;
    for (int row = 1; row < work.RowCount(); ++row) {
        // Scores are compared as the texts shown, so equal to four decimals is equal.
        const bool tied = row > 1 && work.Cell(key, row) == work.Cell(key, row - 1);
        ranks.push_back(tied ? ranks.back() : row - visitorsAbove);
        const int entry = StrToInt(work.Cell(WorkCol::Entry, row));
        if (entries.Cell(EntryCol::Visitor, entry) == "1") ++visitorsAbove;
    }
    return ranks;
}

}  // namespace

void RankScoringEvent(ScoringSession& session, StringGrid& entries) {
    StringGrid& grid = session.ScoringGrid;
    const int judges = session.layout.judgesPerPanel;
    const bool carryOver = session.layout.carryOverPercent > 0;
    const int last = std::min(session.layout.entryCount, grid.RowCount() - 1);

    StringGrid work(WorkCol::Count, 1);
    std::vector<std::pair<int, int>> preSwimmers;  // scoring-grid row, entry row
    for (int row = 1; row <= last; ++row) {
        const int entry = EntryRowOf(grid, row, entries);
        if (entries.Cell(EntryCol::Status, entry) == "PRE") {
            preSwimmers.emplace_back(row, entry);
            continue;
        }
        work.SetRow(work.RowCount(),
                    {"", grid.Cell(ScoringCol::Routine(judges), row), std::to_string(row),
                     grid.Cell(ScoringCol::Championship(judges), row), std::to_string(entry)});
    }

    // Nothing is written before every score has been read: a score that is no number ends the
    // ranking in one of the sorts.
    const std::vector<int> ranks = RankBy(work, WorkCol::Score, entries);
    for (int row = 1; row < work.RowCount(); ++row)
        work.SetCell(WorkCol::Rank, row, std::to_string(ranks[row - 1]));
    if (carryOver) {
        const std::vector<int> overall = RankBy(work, WorkCol::Championship, entries);
        for (int row = 1; row < work.RowCount(); ++row) {
            work.SetCell(WorkCol::Rank, row,
                         work.Cell(WorkCol::Rank, row) + "/" + std::to_string(overall[row - 1]));
        }
    }

    auto writeRank = [&](int row, int entry, const std::string& rank) {
        grid.SetCell(ScoringCol::Rank, row, rank);
        entries.SetCell(EntryCol::Rank, entry, rank);
    };
    for (int row = 1; row < work.RowCount(); ++row) {
        writeRank(StrToInt(work.Cell(WorkCol::Row, row)), StrToInt(work.Cell(WorkCol::Entry, row)),
                  work.Cell(WorkCol::Rank, row));
    }
    for (const auto& [row, entry] : preSwimmers) writeRank(row, entry, "0");
}

}  // namespace tw
