#pragma once

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

#include "data/competition.h"
#include "platform/grid/string_grid.h"

// The member grids: each kind of member has a master grid (every club, swimmer, coach and judge
// of the federation's lists) and a participation grid (those taking part here). The operations
// below keep the two in step and build the main window's Swimmers and Officials page grids.
// Participation flags are "1" or "0"; any other text clears participation like "0".

namespace tw {

// Removes `row`: later rows move up and the last row is emptied; the row count shrinks by one
// while it is above 1, so a grid keeps at least one row. A row outside the grid is left alone.
void DeleteGridRow(StringGrid& grid, int row);
// Removes the first row, from row 0, whose cell in `col` is exactly `key`; none, nothing.
void DeleteGridRowByKey(StringGrid& grid, int col, std::string_view key);
// Selects the first row, from row 1, whose cell in `col` is exactly `key`; none, nothing.
void SelectRowByKey(StringGrid& grid, int col, std::string_view key);
// The first row, from row 1, of a swimmer grid with this name, club and level; 0 when none.
int FindSwimmerRow(const StringGrid& grid, std::string_view name, std::string_view club,
                   std::string_view level);

// FindSwimmerRow for many swimmers at once: the grid's rows are indexed once instead of scanned
// at each look-up. It keeps a reference to the grid and stays true while the grid keeps its
// rows and their names, clubs and levels.
class SwimmerFinder {
public:
    explicit SwimmerFinder(const StringGrid& grid);
    int Find(std::string_view name, std::string_view club, std::string_view level) const;

private:
    const StringGrid& grid_;
    std::vector<std::pair<size_t, int>> rows_;  // name hash and row, sorted
};

// A change of the participating box on `row` of the membership window's GridClubs.
void SetClubParticipation(MembershipFormStore& members, std::string_view flag, int row);
// A change on `row` of a swimmer grid (GridSwimmers, or another grid of its columns).
void SetSwimmerParticipation(Competition& competition, StringGrid& grid, std::string_view flag,
                             int row);
// A change on `row` of the membership window's GridCoaches.
void SetCoachParticipation(MembershipFormStore& members, std::string_view flag, int row);
// A change on `row` of the Officials page's GridJudges.
void SetJudgeParticipation(Competition& competition, std::string_view flag, int row);

// The club takes part: marked in the master and participation club lists, the first row of its
// name in each, and added with `code` and `region` where it is missing. A blank name does
// nothing. Every command that makes a club take part goes through this.
void AddClubIfMissing(MembershipFormStore& members, std::string_view club, std::string_view region,
                      std::string_view code = {});

// When a competition opens, its participants are marked in the master lists just read, and
// those the lists lack are added to them. A participant is found under the name the list stores
// (MasterListName), so an opening after a save adds nobody again.
void MergeParticipatingSwimmers(MembershipFormStore& members, bool otherLanguage);
void MergeParticipatingCoaches(MembershipFormStore& members, bool otherLanguage);
void MergeParticipatingJudges(MembershipFormStore& members, bool otherLanguage);

// The Swimmers page: the participating swimmers from row 2, in the saved competitor order.
void BuildCompetitorsGrid(Competition& competition);
// The Officials page: the officials of the master list (only participants while the page's
// box asks for them) from row 2, sorted by the page's sort column.
void BuildJudgesGrid(Competition& competition);

}  // namespace tw
