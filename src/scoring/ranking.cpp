#include "scoring/ranking.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "platform/convert/convert.h"

namespace tw {

namespace {

struct Placing {
    int row = 0;    // in the scoring grid
    int entry = 0;  // in the entries grid
    bool visitor = false;
    std::string score{};
    long double scoreValue = 0;
    std::string championship{};
    long double championshipValue = 0;
    std::string rank{};
};

// Ranks `placings` by the text `key` after sorting them by `value`, highest first.
void Rank(std::vector<Placing>& placings, std::string Placing::*key, long double Placing::*value,
          std::vector<int>& ranks) {
    std::stable_sort(placings.begin(), placings.end(),
                     [&](const Placing& a, const Placing& b) { return a.*value > b.*value; });
    ranks.assign(placings.size(), 1);
    int visitorsAbove = 0;
    for (size_t i = 0; i < placings.size(); ++i) {
        // Scores are compared as the texts shown, so equal to four decimals is equal.
        const bool tied = i > 0 && placings[i].*key == placings[i - 1].*key;
        ranks[i] = tied ? ranks[i - 1] : static_cast<int>(i) + 1 - visitorsAbove;
        if (placings[i].visitor) ++visitorsAbove;
    }
}

}  // namespace

void RankScoringEvent(ScoringSession& session, StringGrid& entries) {
    StringGrid& grid = session.ScoringGrid;
    const int judges = session.layout.judgesPerPanel;
    const bool carryOver = session.layout.carryOverPercent > 0;
    const int last = std::min(session.layout.entryCount, grid.RowCount() - 1);

    std::vector<Placing> preSwimmers;
    std::vector<Placing> placings;
    for (int row = 1; row <= last; ++row) {
        Placing placing{.row = row, .entry = EntryRowOf(grid, row, entries)};
        if (entries.Cell(EntryCol::Status, placing.entry) == "PRE") {
            placing.rank = "0";
            preSwimmers.push_back(placing);
            continue;
        }
        placing.visitor = entries.Cell(EntryCol::Visitor, placing.entry) == "1";
        placing.score = grid.Cell(ScoringCol::Routine(judges), row);
        placing.scoreValue = StrToFloat(placing.score);
        if (carryOver) {
            placing.championship = grid.Cell(ScoringCol::Championship(judges), row);
            placing.championshipValue = StrToFloat(placing.championship);
        }
        placings.push_back(placing);
    }

    std::vector<int> ranks;
    Rank(placings, &Placing::score, &Placing::scoreValue, ranks);
    for (size_t i = 0; i < placings.size(); ++i) placings[i].rank = std::to_string(ranks[i]);
    if (carryOver) {
        Rank(placings, &Placing::championship, &Placing::championshipValue, ranks);
        for (size_t i = 0; i < placings.size(); ++i)
            placings[i].rank += "/" + std::to_string(ranks[i]);
    }

    placings.insert(placings.end(), preSwimmers.begin(), preSwimmers.end());
    for (const Placing& placing : placings) {
        grid.SetCell(ScoringCol::Rank, placing.row, placing.rank);
        entries.SetCell(EntryCol::Rank, placing.entry, placing.rank);
    }
}

}  // namespace tw
