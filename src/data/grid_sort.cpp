#include "data/grid_sort.h"

#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/grid_layouts.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"

namespace tw {

namespace {

constexpr std::string_view kPreSwimmer = "PRE";
constexpr std::string_view kCoachKind = "C";

int LastRow(const StringGrid& grid, int trailingRows) { return grid.RowCount() - 1 - trailingRows; }

// The one sort behind every ordering. Each position from `first` to `last` in turn receives
// the row of the rest of the range that comes first; a row replaces the best so far only when
// it strictly `precedes` it, so the first of equal rows wins. `place(position, chosen)` moves
// the chosen row there (chosen == position when the row already in place stays).
template <typename Precedes, typename Place>
void SelectionSort(int first, int last, Precedes precedes, Place place) {
    for (int position = first; position <= last; ++position) {
        int best = position;
        for (int row = position + 1; row <= last; ++row)
            if (precedes(row, best)) best = row;
        place(position, best);
    }
}

// Which row of the rest of the range SelectionSort picks: the first whose key is smallest. A
// tournament tree over the positions of the range answers that at its root and follows the
// change of one position in log n comparisons. Each node holds the winner of its two halves:
// the left half's positions come first, so its winner stays unless the right one's key is
// strictly smaller, and the root is the first of the smallest keys, ties included.
template <typename Key>
class FirstSmallestKey {
public:
    explicit FirstSmallestKey(const std::vector<Key>& keys) : keys_(keys) {
        while (leaves_ < keys.size()) leaves_ *= 2;
        tree_.assign(2 * leaves_, kNone);
        for (size_t position = 0; position < keys.size(); ++position)
            tree_[leaves_ + position] = position;
        for (size_t node = leaves_ - 1; node >= 1; --node) Play(node);
    }

    size_t Position() const { return tree_[1]; }
    // The position's key has changed.
    void Update(size_t position) {
        for (size_t node = (leaves_ + position) / 2; node >= 1; node /= 2) Play(node);
    }
    // The position has been placed and takes part no more.
    void Remove(size_t position) {
        tree_[leaves_ + position] = kNone;
        Update(position);
    }

private:
    static constexpr size_t kNone = SIZE_MAX;

    void Play(size_t node) {
        const size_t left = tree_[2 * node];
        const size_t right = tree_[2 * node + 1];
        tree_[node] =
            left == kNone || (right != kNone && keys_[right] < keys_[left]) ? right : left;
    }

    const std::vector<Key>& keys_;
    size_t leaves_ = 1;
    std::vector<size_t> tree_;
};

// SelectionSort by ascending `key` with rows that `swap(position, chosen)` exchanges: the same
// rows swapped in the same order, but each key is read once and each pick costs log n
// comparisons instead of a scan, so that lists of thousands of rows sort at once.
template <typename KeyOf, typename Swap>
void SelectionSortByKey(int first, int last, KeyOf keyOf, Swap swap) {
    using Key = std::decay_t<decltype(keyOf(first))>;
    std::vector<Key> keys;
    for (int row = first; row <= last; ++row) keys.push_back(keyOf(row));
    FirstSmallestKey<Key> smallest(keys);
    for (size_t position = 0; position < keys.size(); ++position) {
        const size_t chosen = smallest.Position();
        swap(first + static_cast<int>(position), first + static_cast<int>(chosen));
        if (chosen != position) std::swap(keys[position], keys[chosen]);
        smallest.Remove(position);
        if (chosen != position) smallest.Update(chosen);
    }
}

template <typename Key>
auto Ascending(Key key) {
    return [key](int row, int best) { return key(row) < key(best); };
}

template <typename Key>
auto Descending(Key key) {
    return [key](int row, int best) { return key(best) < key(row); };
}

auto CellText(const StringGrid& grid, int column) {
    // A cell's text stays where it is while its row is swapped with another.
    return [&grid, column](int row) -> std::string_view { return grid.Cell(column, row); };
}

auto JoinedText(const StringGrid& grid, std::vector<int> columns) {
    return [&grid, columns = std::move(columns)](int row) {
        std::string key;
        for (int column : columns) key += grid.Cell(column, row);
        return key;
    };
}

auto CellValue(const StringGrid& grid, int column) {
    return [&grid, column](int row) { return StrToFloat(grid.Cell(column, row)); };
}

auto ScoreFieldValue(const StringGrid& grid, int column, int subField) {
    return [&grid, column, subField](int row) {
        return StrToFloat(ScoreSubField(grid.Cell(column, row), subField));
    };
}

auto SwapInto(StringGrid& grid) {
    return [&grid](int position, int chosen) { grid.SwapRows(position, chosen); };
}

// An unscored entry ranks as a score of zero.
void ZeroBlankCells(StringGrid& grid, int column) {
    for (int row = 1; row < grid.RowCount(); ++row)
        if (Trim(grid.Cell(column, row)).empty()) grid.SetCell(column, row, "0");
}

// Pre-swimmers open the event unranked, in the order they have. Returns the first row after them.
int MovePreSwimmersToTop(StringGrid& grid) {
    int next = 1;
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (grid.Cell(EntryCol::Status, row) != kPreSwimmer) continue;
        grid.SwapRows(row, next);
        // A result grid shows an entry's place in its start-order column.
        grid.SetCell(EntryCol::Order, next, "");
        ++next;
    }
    return next;
}

std::string FourDecimals(long double value) {
    char text[std::numeric_limits<long double>::max_exponent10 + 16];  // the widest value fits
    auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4).ptr;
    return std::string(text, end);
}

}  // namespace

void SortGridRows(StringGrid& grid, int column, int trailingRows) {
    SortGridRowsFromFixed(grid, column, trailingRows);
}

void SortGridRowsFromFixed(StringGrid& grid, int column, int trailingRows) {
    SelectionSortByKey(grid.FixedRows(), LastRow(grid, trailingRows), CellText(grid, column),
                       SwapInto(grid));
}

void SortGridRowsByKey(StringGrid& grid, int firstRow, const std::function<std::string(int)>& key) {
    SelectionSortByKey(firstRow, LastRow(grid, 0), key, SwapInto(grid));
}

void SortEntriesWithSheets(StringGrid& teamComposition, StringGrid& teamSheets, int column,
                           int trailingRows) {
    SelectionSortByKey(teamComposition.FixedRows(), LastRow(teamComposition, trailingRows),
                       CellText(teamComposition, column), [&](int position, int chosen) {
                           teamComposition.SwapRows(position, chosen);
                           teamSheets.SwapRows(position, chosen);
                       });
}

void SortTeamGridByClubAndName(StringGrid& teamGrid) {
    // Coaches keep the order in which they were added.
    SelectionSort(1, LastRow(teamGrid, 0),
                  Ascending(JoinedText(teamGrid, {TeamGridCol::Club, TeamGridCol::Name})),
                  [&](int position, int chosen) {
                      if (teamGrid.Cell(TeamGridCol::Kind, chosen) != kCoachKind)
                          teamGrid.SwapRows(position, chosen);
                  });
}

void SortTimeTable(StringGrid& timeTable) {
    // Rows 0 and 1 are the heading and the line for a new event.
    SelectionSortByKey(2, LastRow(timeTable, 0),
                       JoinedText(timeTable, {TimeTableCol::Day, TimeTableCol::Code,
                                              TimeTableCol::Start, TimeTableCol::Type}),
                       SwapInto(timeTable));
}

void SortResultsByClub(StringGrid& results) {
    SelectionSortByKey(1, LastRow(results, 0),
                       JoinedText(results, {EntryCol::Club, EntryCol::Swimmers}),
                       SwapInto(results));
}

void SortGridByValue(StringGrid& grid, int column) { SortGridRangeByValue(grid, column, 2, 0); }

void SortGridRangeByValue(StringGrid& grid, int column, int firstRow, int trailingRows) {
    // Highest first is lowest first of the negated values. The scoring page ranks its event this
    // way after every commit: each value is read once, not at every comparison.
    SelectionSortByKey(
        firstRow, LastRow(grid, trailingRows),
        [value = CellValue(grid, column)](int row) { return -value(row); }, SwapInto(grid));
}

void SortGridRangeByValueFlaggedLast(StringGrid& grid, int column, int firstRow, int trailingRows) {
    // Flagged (exhibition) rows sink below every real score while they are sorted; the saved
    // copy then gives the key column back its own text.
    constexpr long double kFlagPenalty = 1000;
    const int lastRow = LastRow(grid, trailingRows);
    std::vector<long double> keys;  // read first, so a bad cell ends the sort before any change
    for (int row = firstRow; row <= lastRow; ++row)
        keys.push_back(StrToFloat(grid.Cell(column, row)));
    for (int row = firstRow; row <= lastRow; ++row) {
        grid.SetCell(StandingsCol::SavedKey, row, grid.Cell(column, row));
        if (grid.Cell(StandingsCol::Exhibition, row) == "1")
            grid.SetCell(column, row, FourDecimals(keys[row - firstRow] - kFlagPenalty));
    }
    SortGridRangeByValue(grid, column, firstRow, trailingRows);
    for (int row = firstRow; row <= lastRow; ++row)
        grid.SetCell(column, row, grid.Cell(StandingsCol::SavedKey, row));
}

void SortGridByScoreField(StringGrid& grid, int column, int subField, bool preSwimmersFirst) {
    ZeroBlankCells(grid, column);
    const int firstRow = preSwimmersFirst ? MovePreSwimmersToTop(grid) : 1;
    const int last = LastRow(grid, 0);
    const auto score = ScoreFieldValue(grid, column, subField);
    // A lone row is compared with nothing, so its score is never read.
    if (last <= firstRow) return;
    // Highest first, the first of equal scores winning: each score read once, the same rows
    // swapped as the scan for the highest would swap them.
    SelectionSortByKey(firstRow, last, [&score](int row) { return -score(row); }, SwapInto(grid));
}

void SortGridPairByScoreField(StringGrid& grid, StringGrid& companion, int column, int subField) {
    ZeroBlankCells(grid, column);
    SelectionSort(1, LastRow(grid, 0), Descending(ScoreFieldValue(grid, column, subField)),
                  [&](int position, int chosen) {
                      grid.SwapRows(position, chosen);
                      const std::string& key = grid.Cell(0, position);
                      // A row above `position` may still be waiting: the key of its place had
                      // no row in the companion. Rows already in line with theirs stay put, so
                      // that a key the first grid holds twice keeps both of its rows.
                      for (int row = 1; row < companion.RowCount(); ++row) {
                          const bool inLine =
                              row < position && companion.Cell(0, row) == grid.Cell(0, row);
                          if (!inLine && companion.Cell(0, row) == key)
                              companion.SwapRows(row, position);
                      }
                  });
}

void SortGridRangeByOrder(StringGrid& grid, int column, int firstRow, int trailingRows) {
    auto startOrder = [&grid, column](int row) {
        std::string order = grid.Cell(column, row);
        if (order.find('A') != std::string::npos) {  // "3A": a late entry after entry 3
            order.pop_back();
            order += ".1";
        }
        return StrToFloat(order);
    };
    // An event is put in start order once when it is set up: each order is read once.
    SelectionSortByKey(firstRow, LastRow(grid, trailingRows), startOrder, SwapInto(grid));
}

void SortCompetingTeams(StringGrid& competingTeams) {
    auto number = [&](int row) {
        return StrToInt(competingTeams.Cell(CompetingTeamsCol::Number, row));
    };
    // A late entry carries the number of the entry before it and goes after that entry.
    auto precedes = [&](int row, int best) {
        const int rowNumber = number(row);
        const int bestNumber = number(best);
        return rowNumber < bestNumber || (rowNumber == bestNumber &&
                                          competingTeams.Cell(CompetingTeamsCol::Late, row) != "1");
    };
    SelectionSort(1, LastRow(competingTeams, 0), precedes, SwapInto(competingTeams));
}

void SortScoringRowsByOrder(StringGrid& grid) {
    ZeroBlankCells(grid, EntryCol::Order);
    auto startOrder = [&grid](int row) {
        const bool late = grid.Cell(EntryCol::Late, row) == "1";
        return StrToFloat(grid.Cell(EntryCol::Order, row) + (late ? ".1" : ""));
    };
    SelectionSortByKey(1, LastRow(grid, 0), startOrder, SwapInto(grid));
}

}  // namespace tw
