#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "scoring/entry_panel.h"
#include "scoring/scoring_session.h"

// The speed entry dialog lists every entry of the event with one judge's mark, so that the
// operator types or corrects that judge's marks for all entries in one column.

namespace tw {

// One row of the speed entry grid: the entry's start order, its name cell (display name and
// members separated by ";") and the judge's mark.
struct SpeedEntryRow {
    std::string order;
    std::string name;
    std::string mark;
};

// The order column: "PRE" for a pre-swimmer (order "0", or one with a "-"), else the order.
std::string SpeedEntryOrder(std::string_view order);

// The two lines of the name column: the display name, and the members without the closing
// ";"; a cell without ";" is one line.
std::vector<std::string> SpeedEntryNameLines(std::string_view name);

// Where the Down key goes from `row` (from 0) of `rows`: the next row, from the last back to
// the first.
int SpeedEntryRowBelow(int row, int rows);

// A mark typed into the speed entry grid, shaped and refused as the entry panel's boxes do.
NormalisedMark SpeedEntryMark(std::string_view typed);

// One judge's column of the event, as the all-scores dialog shows it: the panel's name and the
// judge's heading, an entry a row with its mark, and the row of the entry selected (from 0).
struct AllScoresColumn {
    std::string title;
    std::vector<SpeedEntryRow> rows;
    int currentRow = 0;
};

// The column of the judge whose box is double-clicked; none where the page has no such
// dialog: a time box, the 2022 judge grid, or a technical element of the 3-panel panel, whose
// five rows of boxes share one stored string. Every other row of boxes is one panel's string.
std::optional<AllScoresColumn> AllScoresOf(const ScoringSession& session, const StringGrid& entries,
                                           BoxRef box);

struct AllScoresResult {
    // The first row (from 0) whose mark the boxes would refuse: nothing was stored.
    std::optional<int> refusedRow;
    // Rows whose mark changed: each stored, scored again and the event ranked.
    int changed = 0;
};

// The dialog's marks back into the judge's column: every mark is shaped as the boxes shape it
// and one they refuse refuses them all. Each entry whose mark changed is stored and scored as
// its commit scores it, panel values included, without moving on or touching the event clock;
// the event is ranked and the entry selected before stays selected and shown.
AllScoresResult StoreAllScores(ScoringSession& session, Competition& competition, BoxRef box,
                               const std::vector<std::string>& marks, const CommitContext& context);

}  // namespace tw
