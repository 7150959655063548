/*
 * Builds the fixed-width text lines that show one entry's marks, penalties, points and totals.
 * AddPanelLines is the way in: it returns at once unless detail is wanted, hands a 2022 event to
 * the element table, and otherwise builds a line a panel from the entry's row in the results grid.
 * FigureLinePrinted decides which panels of a figure event get a line, and PanelLabel names the
 * panel where three are in use. A recorder sheet gets underscores in place of the marks and
 * scores. Columns line up by padding alone, so a value left out is replaced by blanks of the same
 * width.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "results/judge_columns.h"
#include "results/results_run.h"
#include "scoring/judge_grids.h"
#include "scoring/panel_marks.h"
#include "scoring/scoring2022.h"

namespace tw {

namespace {



// The routine total, and with a championship the carried-over points and championship total.
std::string Totals(const ResultsRun& run, const StringGrid& results, int row) {
    std::string text = Blanks(2) + PadLeft(results.Cell(EntryCol::Score, row), 7);
    if (run.flags.championship)
        text += Blanks(2) + PadLeft(results.Cell(EntryCol::CarriedPoints, row), 8) + Blanks(2) +
                PadLeft(results.Cell(EntryCol::ChampionshipTotal, row), 8);
    return text;
}

// Indexed by panel number less one; there are four entries, so callers must check the panel number
// before they look one up.
constexpr int kPenaltyCols[] = {EntryCol::Penalty1, EntryCol::Penalty2, EntryCol::Penalty3,
                                EntryCol::Penalty4};

// One element, impression or synchronization row's label: its words in the report language and
// the factor in brackets as the grid shows it.
std::string RowLabel(const ResultsRun& run, const std::string& label) {
    // A label without a bracket comes back as it is, untranslated.
    const size_t bracket = label.find('(');
    if (bracket == std::string::npos) return label;
    // The cut falls on the blank before the bracket, so the words reach the translation without a
    // trailing blank. "ABC (1.5)" has its bracket at 4 and is cut at 3: "ABC" is translated, and
    // the six characters " (1.5)" are added unchanged.
    const size_t blank = bracket > 0 ? bracket - 1 : 0;
    return TranslateLabel(run.language, label.substr(0, blank)) + label.substr(blank, 6);
}

// Walks the judge grid's rows from 1: the n elements, three impression rows and, unless the event
// is individual, three synchronization rows. With n = 5 that makes 8 or 11 rows. Grid column 0
// holds the label, column 1 the value used, and the judges' marks start at column 2.
void AddElementTable(const ResultsRun& run, const StringGrid& results, int row,
                     const RoutineDifficulty& difficulty, std::vector<std::string>& lines) {
    const JudgeGridPanel& grid = run.grid2022;
    const StringGrid& marks = grid.JudgeGrid;
    const int n = grid.elements.ElementCount;
    const int rows = IsIndividualEvent(run.event) ? n + 3 : n + 6;
    const int judges = run.judges;
    auto cell = [&](int col) -> const std::string& { return results.Cell(col, row); };
    for (int r = 1; r <= rows; ++r) {
        std::string line = PadLeft(RowLabel(run, marks.Cell(0, r)), 26) + Blanks(4);
        const std::string& used = marks.Cell(1, r);
        if (r <= n) {
            // The declared value is shown only where it differs from the one used, so a change
            // stands out. Both grids are read at the same row and must keep the same row order.
            const std::string& declared = difficulty.declared.JudgeGrid.Cell(1, r);
            line += declared != used ? PadRight(declared, 5) : Blanks(5);
            line += Blanks(2) + PadRight(used, 5) + " ";
        } else {
            // 13 is the width of the two value columns above: 5 + 2 + 5 + 1.
            line += Blanks(13);
        }
        if (run.flags.recorderSheet) {
            for (int judge = 1; judge <= judges; ++judge) line += PadRight("___", 5);
            line += Blanks(2) + PadRight("_____", 5) + " " + PadRight("____", 4);
        } else {
            // Each section has its own panel size: rows to n take panel 1's, n + 1 to n + 3 panel
            // 2's, the rest panel 3's. Judges past that count get five blanks, the width of a mark
            // and its gap, which keeps the score column in place.
            const int marking = r <= n      ? run.layout.JudgeCount(1)
                                : r < n + 4 ? run.layout.JudgeCount(2)
                                            : run.layout.JudgeCount(3);
            for (int judge = 1; judge <= judges; ++judge)
                line += judge <= marking ? PadRight(marks.Cell(judge + 1, r), 4) + " " : Blanks(5);
            line += PadLeft(FormatFloat("0.0000", JudgeGridRowScore(grid, marking, r, used)), 7);
            if (r == 1)
                line += PenaltyColumn(cell(EntryCol::Penalty1), 6) + " " +
                        PadLeft(cell(EntryCol::Panel1Points), 8) + Blanks(7) +
                        PadLeft(cell(EntryCol::Score), 8);
            else if (r == 2 && r <= n)
                line += PenaltyColumn(cell(EntryCol::Penalty2), 6);
            else if (r == 3 && r <= n)
                line += PenaltyColumn(cell(EntryCol::Penalty3), 6);
            // A panel's points stand on the first row of its section. The third panel's are
            // printed with a minus sign, and row n + 4 is not reached in an individual event.
            if (r == n + 1)
                line += Blanks(7) + PadLeft(cell(EntryCol::Panel2Points), 8);
            else if (r == n + 4)
                line += Blanks(6) + PadLeft("-" + cell(EntryCol::Panel3Points), 9);
        }
        lines.push_back(std::move(line));
        if (r == n && !run.flags.recorderSheet)
            lines.push_back(PadLeft(TranslateLabel(run.language, "TOTAL DIFFICULTY"), 26) +
                            Blanks(3) + PadLeft(difficulty.storedTotal, 6) + " " +
                            PadLeft(difficulty.declaredTotal, 6));
    }
}

// The first judge's mark of a panel's score string, as the figure stations compare it.
std::string FirstMark(const ResultsRun& run, const StringGrid& results, int row, int col) {
    // Column 17 is panel 1's, so col - 16 gives the panel number: 18 is panel 2. Three characters
    // are enough to compare with "0.0".
    return JudgeMarkColumns(results.Cell(col, row), run.layout, 5, 0, col - 16, false).substr(0, 3);
}

}  // namespace

// Tells by the first judge's marks which panels judged the entry. With one figure, panel 1 is
// printed when columns 18 to 20 are all "0.0", and a later panel when its own mark is not. With
// two figures the panels work in pairs, 1 and 2 or 3 and on. Other counts print every panel.
bool FigureLinePrinted(const ResultsRun& run, const StringGrid& results, int row, int panel) {
    auto unmarked = [&](int col) { return FirstMark(run, results, row, col) == "0.0"; };
    switch (run.figureCount) {
        case 1:
            if (panel == 1) return unmarked(18) && unmarked(19) && unmarked(20);
            return !unmarked(16 + panel);
        case 2:
            if (panel <= 2) return unmarked(19) && unmarked(20);
            // Comes down to the first pair being unmarked while column 19 or 20 has a mark. An
            // entry with no marks at all therefore prints the first pair, not the second.
            return unmarked(17) && unmarked(18) &&
                   !(unmarked(17) && unmarked(18) && unmarked(19) && unmarked(20));
        default:
            return true;
    }
}

// Returns the label to append, and with option "3" also shortens the caller's line by two
// characters first. An unknown option gives an empty label.
std::string PanelLabel(const ResultsRun& run, int panel, std::string& line) {
    const std::string& option = run.textOption;
    // Panels past the third share the third slot, which keeps the three-entry tables in range.
    const size_t slot = static_cast<size_t>(std::clamp(panel, 1, 3) - 1);
    const int language = run.interfaceLanguage;
    if (option == "0" || option == "1" || option == "4")
        return PadRight(panel == 1 ? PanelAbbreviation(run.panels, option, language)
                                   : PanelAbbreviation2(run.panels, option, language),
                        8);
    if (option == "2") {
        const std::string weight = std::to_string(run.scoring.weights[2][slot]);
        if (run.l2t) {
            static constexpr std::string_view kNames[] = {"EXE ", "A/I ", "SYN "};
            return PadRight(std::string(kNames[slot]) + weight + "% ", 8) + " ";
        }
        static constexpr std::string_view kFree[2][3] = {{"EXE", "A/I", "DIF"},
                                                         {"EXE", "I/A", "DIF"}};
        return PadRight(kFree[language == kFrench][slot], 4) + PadRight(weight + "%", 4);
    }
    if (option == "3") {
        DropLast(line, 2);
        if (panel <= 2) {
            static constexpr std::string_view kTech[] = {"EXE", "IMP"};
            return PadRight(std::string(kTech[slot]) + " " +
                                std::to_string(run.scoring.weights[3][slot]) + "%",
                            8) +
                   " ";
        }
        // Panel 3 is element 1, labelled "E1" with elementFactors[0]; the panel number must not
        // run past the factors held.
        return PadRight("E" + std::to_string(panel - 2), 3) + " " +
               FormatFloat("0.0", run.scoring.elementFactors[static_cast<size_t>(panel - 3)]) +
               Blanks(2);
    }
    return {};
}

void AddPanelLines(const ResultsRun& run, const StringGrid& results, int row,
                   const RoutineDifficulty& difficulty, std::vector<std::string>& lines) {
    const ResultsFlags& f = run.flags;
    if (!f.detailed) return;
    if (run.system2022) {
        if (difficulty.readable) AddElementTable(run, results, row, difficulty, lines);
        return;
    }
    auto cell = [&](int col) -> const std::string& { return results.Cell(col, row); };
    const int judges = run.judges;
    for (int p = 1; p <= run.panels; ++p) {
        std::string line = Blanks(26 + run.widthCut);
        bool included = true;
        if (run.figures) {
            included = FigureLinePrinted(run, results, row, p);
            if (included) {
                DropLast(line, 6);
                line += "  Fig #" + std::to_string(p) + " " + Blanks(4);
            }
        }
        if (run.threePanel) line += PanelLabel(run, p, line);

        if (f.recorderSheet) {
            // Blank sheets go by the number of figures, since there are no marks yet to choose
            // panels by.
            if (run.figures && p > run.figureCount) continue;
            for (int judge = 1; judge <= judges; ++judge) line += PadRight("___", 5);
            line += " " + PadRight("___", 5);
            if (!run.figures) line += " " + PadLeft("______", 8);
            lines.push_back(std::move(line));
            continue;
        }

        if (run.technicalElements && run.threePanel) {
            // Panels from the third on are single elements that share the third marks string; the
            // panel number passed along tells them apart. Their points share one cell too, where
            // panel 4 reads field 1.
            const int col = EntryCol::Panel1Marks + std::min(p, 3) - 1;
            line += JudgeMarkColumns(cell(col), run.layout, 5, 0, p, true);
            line += PadRight(FormatFloat("0.0000", PanelAverage(cell(col), run.layout, p)), 9);
            line += p <= 2 ? PenaltyColumn(cell(kPenaltyCols[p - 1]), 6) : Blanks(6);
            line += Blanks(2) +
                    PadLeft(p == 1   ? cell(EntryCol::Panel1Points)
                            : p == 2 ? cell(EntryCol::Panel2Points)
                                     : std::string(JudgeField(cell(EntryCol::Panel3Points), p - 3)),
                            7);
            if (p == 1) line += Totals(run, results, row);
            lines.push_back(std::move(line));
            continue;
        }

        if (!included) continue;
        const int col = EntryCol::Panel1Marks + p - 1;
        line += JudgeMarkColumns(cell(col), run.layout, 5, 0, p, run.technicalElements);
        if (!run.figures)
            line += PadRight(FormatFloat("0.0000", PanelAverage(cell(col), run.layout, p)), 9);
        // Only four panels keep a penalty and a total of their own.
        line += p <= 4 ? PenaltyColumn(cell(kPenaltyCols[p - 1]), 5) : Blanks(5);
        line += Blanks(2) + PadLeft(p <= 4 ? cell(EntryCol::Panel1Points + p - 1) : "", 7);
        // The score must appear even when panel 1's line is left out. With one figure each later
        // panel's line carries it, with two figures panel 3's, the first of the second pair.
        if (p == 1)
            line += Totals(run, results, row);
        else if (run.figures && ((run.figureCount == 1) || (run.figureCount == 2 && p == 3)))
            line += Blanks(2) + PadLeft(cell(EntryCol::Score), 7);
        lines.push_back(std::move(line));
    }
}

}  // namespace tw
