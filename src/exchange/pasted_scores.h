#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/clipboard_imports.h"
#include "exchange/scoring_workbooks.h"
#include "platform/grid/string_grid.h"

// Scores typed into a manual scoring workbook and pasted back from the clipboard: which marks
// of each pasted line go into which box of the Scoring page, for one judge or one figure panel.
// The lines are checked whole before anything is committed.

namespace tw {

// Whose marks are taken from each line.
struct PastedScoresTarget {
    ScoringSheetKind kind = ScoringSheetKind::None;
    bool system2022 = false;
    int judges = 0;    // J, judges per panel
    int elements = 0;  // E, declared elements of a 2022 event
    int figure = 1;    // classic panels: the figure's panel, 1 to 4
    int onlyJudge = 0;  // classic panels: 0 every judge, or the one judge (1 to 5)
    int slot = 1;       // 2022 system: the judge choice's item, 1 to 15
    int panel = 1;      // 3-panel system: panel 1 to 3
    int judge = 1;      //   and its judge 1 to 5
};

// A mark as it is typed: under the classic and 3-panel systems into the score box of `row`
// (panel or element row) and judge slot `col`; under the 2022 system into JudgeGrid cell
// (`col`, `row`).
struct TypedMark {
    int row = 0;
    int col = 0;
    std::string text;
    bool operator==(const TypedMark&) const = default;
};

// One line of the paste, typed into the entry of scoring-grid row `entryRow`.
struct TypedLine {
    int line = 0;  // in the paste, from 0
    int entryRow = 0;
    std::vector<TypedMark> marks;
    // Classic panels with every judge taken: the penalty list's item to select.
    std::optional<std::string> penalty;
};

struct PastedScores {
    std::vector<TypedLine> lines;
    // Why nothing may be committed: a line that reaches no entry or another entry than its
    // "No." cell names, or a mark that is no number.
    std::optional<std::string> error;
};

// The lines from line 2 on, paired with the scoring grid's entries by position (line 2 the first
// entry). Blank lines and lines that hold "SCR" are skipped. Every other line's "No." cell must
// name its entry as the manual scoring workbook does (order, "PRE", "SCR-").
PastedScores ReadPastedScores(const std::vector<std::string>& lines,
                              const PastedScoresTarget& target, const StringGrid& scoringGrid,
                              int statusCol);

// Classic panels: the judges (1 to J) whose cell of the first entry line is filled.
std::vector<int> FilledJudgeColumns(const std::vector<std::string>& lines, int judges);

// The judge choice's fifteen items: under the 2022 system the element, impression and
// synchronization judges; under the 3-panel system five judges of each panel, named after it
// (a technical routine's element judges "ELEM").
std::vector<std::string> JudgeChoiceItems(bool system2022, bool technical,
                                          const std::array<std::string, 3>& panelNames);

// The penalty as the penalty list holds it: a number above 10 divided by ten, above 0 made
// negative, "0.0"; blank or no number "0.0" ("," is no decimal point here).
std::string PastedPenalty(std::string_view field);

inline constexpr std::string_view kImportScoresQuestion =
    "Select the entire Excel worksheet and copy it to the clipboard.\rFor help, export the "
    "worksheet first.\rIt is a great idea to backup your competition first.\rPress OK to "
    "continue.";

}  // namespace tw
