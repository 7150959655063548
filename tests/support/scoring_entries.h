#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/grid/string_grid.h"

namespace tw {

// The column of an entry's status in the scoring grids below.
inline constexpr int kStatusCol = 12;

// A scoring grid of entries given as order and status.
inline StringGrid ScoringEntries(const std::vector<std::pair<std::string, std::string>>& entries) {
    StringGrid grid(kStatusCol + 4, static_cast<int>(entries.size()) + 1);
    for (int row = 1; row <= static_cast<int>(entries.size()); ++row) {
        grid.SetCell(1, row, entries[static_cast<size_t>(row - 1)].first);
        grid.SetCell(kStatusCol, row, entries[static_cast<size_t>(row - 1)].second);
    }
    return grid;
}

}  // namespace tw
