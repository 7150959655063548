/*
 * Lays a results report out as a single worksheet, detailed with judges' marks or as a summary.
 * The constructor writes everything above the routines, AddRoutine is then called once for each
 * routine in printing order, and SaveAs does the merging, alignment and widths that need the final
 * size. A shared cursor drives it: row_ is the current row and col_ the last column used, so the
 * order of the Next calls is the order of the columns. Headings and routine cells are written by
 * separate methods and must therefore change together.
 */
#include "exchange/results_workbook.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "exchange/federation_xml.h"
#include "platform/convert/convert.h"
#include "platform/text/codepage.h"
#include "reports/judge_names.h"
#include "reports/report_engine.h"
#include "reports/report_forms.h"
#include "results/judge_columns.h"
#include "results/results_run.h"
#include "scoring/judge_grids.h"
#include "scoring/panel_marks.h"
#include "scoring/scoring2022.h"

namespace tw {

namespace {

// The spreadsheet's blue, given in its blue-green-red order.

constexpr int kPenaltyCols[] = {EntryCol::Penalty1, EntryCol::Penalty2, EntryCol::Penalty3,
                                EntryCol::Penalty4};

// A number of a championship's cells: blank is nothing yet.
long double Points(std::string_view text) {
    const std::string value = Trim(text);
    return value.empty() ? 0 : StrToFloat(value);
}

}  // namespace

// Needs a pass whose run is set. The blocks are written from top to bottom because each starts
// from the row where the one before left the cursor: officials or figures first, the headings
// last.
ResultsWorkbook::ResultsWorkbook(const Competition& competition, const ResultsPass& pass)
    : competition_(competition),
      pass_(pass),
      run_(*pass.run),
      book_(ReportCodePage(competition.main.Settings)) {
    Worksheet& sheet = Ws();
    sheet.SetName(run_.flags.detailed ? "Detailed" : "Summary");
    Put(2, 1, pass.meetName1);
    Put(3, 1, pass.meetName2);
    Put(4, 1, pass.title);
    if (run_.flags.detailed && run_.system2022) AddOfficials();
    // Ranges are first row, first column, last row, last column: this one is column 1 of rows 1 to
    // 3, the two meet names, while row 4 holds the report title.
    const CellRange names{1, 1, 3, 1};
    sheet.SetFontColor(names, kBlue);
    sheet.SetFontSize(names, 12);
    sheet.SetBold({4, 1, 4, 1}, true);
    if (run_.figures) AddFigures();
    AddHeadings();
}

std::string ResultsWorkbook::FileName(const ResultsPass& pass, CodePage codePage) {
    return DiskFileName((pass.flags.detailed ? "Detailed " : "Summary ") + pass.title, ".xlsx",
                        codePage);
}

std::string ResultsWorkbook::L(std::string_view label) const {
    return TranslateLabel(run_.language, label);
}

// An empty text leaves the cell as it is, so a second Put with nothing to say does not erase the
// first.
void ResultsWorkbook::Put(int row, int col, std::string_view text) {
    if (!text.empty()) Ws().SetValue(row, col, text);
}

void ResultsWorkbook::Put(int row, int col, std::string_view text, std::string_view format) {
    Put(row, col, text);
    // The format is set even when the text is empty, so blank cells of a number column carry it as
    // well.
    if (!format.empty()) Ws().SetNumberFormat({row, col, row, col}, format);
}

// The column advances before writing and also for an empty text. This keeps later cells under
// their headings, so a value that is absent must still be passed as an empty text rather than left
// out.
void ResultsWorkbook::Next(std::string_view text, std::string_view format) {
    Put(row_, ++col_, text, format);
}

// Reads the event's stored officials by position and writes them above the scores. With 5 judges
// and 5 synchronization judges, items 1 to 6 are the single officials, 7 to 12 and 13 to 18 the
// first two panels with their alternates, 19 to 24 the synchronization panel with its alternate,
// and 25 to 28 the DTC and DATC names.
void ResultsWorkbook::AddOfficials() {
    const MainFormStore& store = competition_.main;
    const CompetitionSettings& settings = store.Settings;
    const std::vector<std::string> list =
        OfficialsItems(store.GridTimeTable.Cell(TimeTableCol::Judge, pass_.eventRow));
    size_t at = 0;
    // Advances before reading, so item 0 of the list is never used. A list that ends early gives
    // empty names from there on instead of failing.
    auto next = [&] { return ++at < list.size() ? list[at] : std::string(); };
    std::array<std::string, 7> items;  // 1 to 6
    for (size_t i = 1; i <= 6; ++i) items[i] = next();
    const int judges = run_.judges;
    const int sync = run_.layout.JudgeCount(3);
    // A judge's name as shown, with the nation when the reports show it.
    auto judgeName = [&](const std::string& name) {
        return OfficialDisplayName(
            settings.ReportJudgeNation ? JudgeNameWithNation(store.GridJudges, name) : name,
            settings.OtherLanguage);
    };
    std::array<std::vector<std::string>, 3> panels;  // judges, then the alternate
    for (int panel = 0; panel < 2; ++panel)
        for (int j = 0; j <= judges; ++j) panels[static_cast<size_t>(panel)].push_back(next());
    for (int j = 0; j < sync + 5; ++j) panels[2].push_back(next());
    auto name = [&](const std::string& stored) {
        return OfficialDisplayName(stored, settings.OtherLanguage);
    };

    const bool individual = IsIndividualEvent(run_.event);
    // Stays 0 while no referee is written; the row is needed again after the other officials to
    // extend that line.
    int refereeRow = 0;
    // Leaves row_ on the next free row, so an official who is blank or switched off takes no row.
    auto line = [&](std::string_view label, const std::string& person) {
        Put(row_, 4, L(label) + ": " + person);
        ++row_;
    };
    if (!Trim(items[2]).empty()) {
        refereeRow = row_;
        line("Referee", name(items[2]));
    }
    if (!Trim(items[3]).empty()) line("Asst. Referee", name(items[3]));
    if (settings.ReportwithChiefJudge && !Trim(items[6]).empty())
        line("Chief Judge", name(items[6]));
    if (settings.ReportwithScorer && !Trim(items[1]).empty())
        line("Chief Recorder", name(items[1]));
    if (settings.ReportwithScorer && !Trim(items[5]).empty())
        line("Asst. Recorder", name(items[5]));
    // Rewrites the referee's cell with item 4 after a semicolon, so that item takes no row of its
    // own and appears only beside a referee.
    if (refereeRow > 0 && !Trim(items[4]).empty())
        Put(refereeRow, 4, L("Referee") + ": " + name(items[2]) + " ; " + items[4]);

    Worksheet& sheet = Ws();
    // The names sit above what become narrow mark columns, so five columns are joined for each of
    // the two right-hand panels.
    auto merges = [&] {
        sheet.Merge({row_, 5, row_, 9});
        sheet.Merge({row_, 10, row_, 14});
    };
    merges();
    Put(row_, 4, L("Elements"));
    Put(row_, 5, L("Artistic Impression"));
    if (!individual) Put(row_, 10, L("Synchronization"));
    ++row_;
    auto panelName = [&](int panel, int index) {
        const std::vector<std::string>& names = panels[static_cast<size_t>(panel)];
        return judgeName(static_cast<size_t>(index) < names.size()
                             ? names[static_cast<size_t>(index)]
                             : std::string());
    };
    for (int j = 1; j <= judges; ++j) {
        merges();
        Put(row_, 3, "J" + std::to_string(j));
        Put(row_, 4, panelName(0, j - 1));
        Put(row_, 5, panelName(1, j - 1));
        // The synchronization panel may have fewer judges than the others; its column then stays
        // blank in the lower rows, so the alternate's name is not shown as a judge.
        if (j <= sync && !individual) Put(row_, 10, panelName(2, j - 1));
        ++row_;
    }
    if (settings.ReportwithAlternate) {
        merges();
        Put(row_, 3, "Alt.");
        sheet.SetHorizontalAlignment({row_, 3, row_, 3}, HAlign::Right);
        Put(row_, 4, panelName(0, judges));
        Put(row_, 5, panelName(1, judges));
        Put(row_, 10, panelName(2, sync));
        ++row_;
    }
    for (int k = 0; k < 4; ++k) {
        // The first entries of the third panel are its judges and their alternate, so these four
        // start at sync + 1. The list was filled with sync + 5 entries, which keeps the last
        // index, sync + 4, in range.
        const std::string& stored = panels[2][static_cast<size_t>(sync + 1 + k)];
        if (Trim(stored).empty()) continue;
        sheet.Merge({row_, 5, row_, 9});
        Put(row_, 4, k == 0 ? "DTC  " : "DATC  ");
        sheet.SetHorizontalAlignment({row_, 4, row_, 4}, HAlign::Right);
        Put(row_, 5, judgeName(stored));
        ++row_;
    }
    // SaveAs centres the mark columns only from this row down, so the officials' names above keep
    // their own alignment.
    firstScoreRow_ = row_;
}

void ResultsWorkbook::AddFigures() {
    // A group that is no number becomes -1, and the range test then leaves the figure lines out
    // instead of reading outside the table.
    const int group = StrToIntDef(Trim(pass_.group), -1);
    if (AgeGroupTableType::Contains(group)) {
        const AgeGroups& ages = competition_.main.AgeGroupTable[group];
        for (int i = 1; i <= 4; ++i) {
            const GroupFigure& figure = ages.figures[static_cast<size_t>(i - 1)];
            if (Trim(figure.text).empty()) continue;
            ++row_;
            Put(row_, 4, L("Figure") + " " + std::to_string(i) + " " + figure.degreeOfDifficulty);
            Put(row_, 5, figure.text);
        }
    }
    // The cursor is on the last figure line here. This step and the one at the start of
    // AddHeadings leave one blank row before the headings.
    ++row_;
}

// Writes one heading for each value that AddRoutine and its helpers add. In a detailed 2022 team
// event with 5 judges outside a championship, Ref and DD are columns 5 and 6, J1 to J5 are 7 to
// 11, then come Total, Pen., Total and Routine in 12 to 15.
void ResultsWorkbook::AddHeadings() {
    const ResultsFlags& f = run_.flags;
    const CompetitionSettings& settings = competition_.main.Settings;
    const bool behind = settings.ReportShowPointsBehind;
    ++row_;
    Put(row_, 1, "Code");
    Put(row_, 2, " " + PadRight(L(f.byScore ? "Rank" : "Draw") + " ", 5));
    Put(row_, 3, "Draw");
    if (run_.teamKind) {
        Put(row_, 4, "Team");
        col_ = lastHeadingCol_ = 4;
    } else {
        Put(row_, 4, "Swimmer");
        Put(row_, 5, "Team");
        col_ = 5;
        // For swimmers the titles span at least to column 8, even if no later heading marks a new
        // end; for teams they start from column 4.
        lastHeadingCol_ = 8;
    }
    auto heading = [&](std::string_view text, bool last = false) {
        Next(text);
        // Remembers how far SaveAs must merge the title rows. The last call that passes true
        // decides.
        if (last) lastHeadingCol_ = col_;
    };
    if (f.detailed) {
        if (run_.system2022 && !run_.figures) {
            heading(L("Ref"));
            heading(L("DD"));
        }
        for (int j = 1; j <= run_.judges; ++j) heading("J" + std::to_string(j));
        if (!run_.figures) heading(L(run_.system2022 ? "Total" : "Avg."));
        heading(L("Pen."));
    }
    if (f.championship) {
        // A championship has its own closing columns: the routine, the carried score and, except
        // for figures, the combined total. The ordinary total headings below do not apply to it.
        heading(run_.routineHeading);
        heading(run_.carriedHeading, true);
        if (!run_.figures) heading(L(run_.prelims ? "Combined" : "Champ."), true);
        if (!f.detailed && behind) heading(L("Pts. Behind"), true);
        return;
    }
    if (!f.detailed && !run_.figures && run_.system2022) heading(L("DD"));
    if (run_.figures) {
        heading(L("Total"));
        if (!f.detailed && behind) heading(L("Pts. Behind"));
    } else if (f.detailed) {
        heading(run_.language == ReportLanguage::Chinese ? FromUtf8("合计", CodePage::Gbk)
                                                         : L("Total"));
    }
    if (!run_.figures || f.detailed) heading(L("Routine"), true);
    if (!f.detailed && !run_.figures && behind) heading(L("Pts. Behind"), true);
}

// Writes the routine's main line and, in a detailed report, the rows of marks below it. The cursor
// stands on the last row in use at entry, so the method first steps down.
void ResultsWorkbook::AddRoutine(const StringGrid& results, const ResultsRoutine& routine) {
    const ResultsFlags& f = run_.flags;
    const CompetitionSettings& settings = competition_.main.Settings;
    const int r = routine.row;
    auto cell = [&](int col) -> const std::string& { return results.Cell(col, r); };
    const std::string& status = cell(EntryCol::Status);

    ++row_;
    // A scratched entry keeps its row and name but shows no rank or place.
    if (status != "SCR")
        Put(row_, 2, f.byScore ? Trim(routine.rank) : std::to_string(routine.place));
    // Only one marker fits, and virtual goes before exhibition, exhibition before visitor. Any
    // status other than "OK" gets no marker.
    if (status == "OK") {
        std::string marker;
        if (cell(EntryCol::Virtual) == "1")
            marker = "[VT]";
        else if (cell(EntryCol::Exhibition) == "1")
            marker = "[EX]";
        else if (cell(EntryCol::Visitor) == "1")
            marker = settings.ScoringRules == 2 ? "[H]" : "[V]";
        Put(row_, 1, marker);
    }
    // Shown only in score order, because in draw order the column to its left already gives the
    // position. A late entry in order 7 reads "7A".
    if (f.byScore) Put(row_, 3, cell(EntryCol::Order) + (cell(EntryCol::Late) == "1" ? "A" : ""));
    Put(row_, 4, routine.team);
    col_ = 4;
    if (!run_.teamKind) {
        Put(row_, 4, routine.names);
        Put(row_, 5, routine.team);
        col_ = 5;
    }
    if (f.withCoaches && IsIndividualEvent(run_.event)) Next(routine.coaches);
    if (!f.detailed) {
        if (!f.championship && !run_.figures && run_.system2022 && routine.difficulty)
            Next(routine.difficulty->storedTotal, "0.000");
        Next(cell(EntryCol::Score), "0.0000");
        if (f.championship) {
            // A carry-over percent of 100 or less, blank included, means that the carried points
            // are stored ready in their own cell. From 101 on they are worked out as what the
            // championship total holds beyond this score: 240.5000 less 80.2500 gives 160.2500.
            const bool percent = Points(competition_.main.GridTimeTable.Cell(
                                     TimeTableCol::CarryOverPercent, pass_.eventRow)) < 101;
            const long double carried =
                percent ? Points(cell(EntryCol::CarriedPoints))
                        : Points(cell(EntryCol::ChampionshipTotal)) - Points(cell(EntryCol::Score));
            Next(FormatFloat("0.0000", carried), "0.0000");
            Next(cell(EntryCol::ChampionshipTotal), "0.0000");
        }
        if (settings.ReportShowPointsBehind && routine.pointsBehind)
            Next(FormatFloat("0.0000", *routine.pointsBehind), "0.0000");
    } else {
        AddScoreRows(results, routine);
        if (f.withRosters && IsTeamEvent(run_.event) && routine.roster)
            for (const std::string& line : *routine.roster) {
                ++row_;
                Put(row_, 4, Trim(line));
            }
    }
    if (run_.figures) ++row_;
    // Spaces the routines apart. In a summary the extra step leaves one blank row before the next
    // line.
    if (run_.system2022) row_ += f.detailed ? 2 : 1;
}

void ResultsWorkbook::AddScoreRows(const StringGrid& results, const ResultsRoutine& routine) {
    const int r = routine.row;
    if (run_.system2022) {
        // Without a readable difficulty the routine keeps its main line only, since the rows below
        // are built from its declared and stored values.
        if (routine.difficulty && routine.difficulty->readable) Add2022Rows(results, routine);
        return;
    }
    for (int p = 1; p <= run_.panels; ++p) {
        if (run_.figures) {
            // Each figure starts again at column 5, so its marks begin in column 6. A figure that
            // is not printed takes no row.
            col_ = 5;
            if (!FigureLinePrinted(run_, results, r, p)) continue;
            ++row_;
            std::string dd;
            const int group = StrToIntDef(Trim(pass_.group), -1);
            if (AgeGroupTableType::Contains(group) && p <= 4)
                dd = competition_.main.AgeGroupTable[group]
                         .figures[static_cast<size_t>(p - 1)]
                         .degreeOfDifficulty;
            Put(row_, 4, L("Figure") + " " + std::to_string(p) + " " + dd);
            AddClassicCells(results, r, p);
        } else if (run_.threePanel) {
            col_ = run_.teamKind ? 4 : 5;
            ++row_;
            Put(row_, 4, PanelCaption(p));
            Ws().SetHorizontalAlignment({row_, 4, row_, 4}, HAlign::Right);
            if (run_.technicalElements)
                AddElementCells(results, r, p);
            else
                AddClassicCells(results, r, p);
        } else {
            // Here row_ and col_ are left alone, so the marks continue on the routine's own line,
            // directly after the names.
            AddClassicCells(results, r, p);
        }
    }
}

// The caption of a panel's row, chosen by the text option; an option not listed here gives an
// empty caption.
std::string ResultsWorkbook::PanelCaption(int p) const {
    const std::string& option = run_.textOption;
    const int language = run_.interfaceLanguage;
    // The weights are kept for three panels, so a higher panel number is held at the third to keep
    // the index in range.
    const size_t slot = static_cast<size_t>(std::clamp(p, 1, 3) - 1);
    if (option == "0" || option == "1" || option == "4")
        return p == 1 ? PanelLongCaption(run_.panels, option, language)
                      : PanelLongCaption2(run_.panels, option, language);
    if (option == "2") {
        const std::string weight = std::to_string(run_.scoring.weights[2][slot]) + "%";
        static constexpr std::string_view kL2T[] = {"Execution ", "Artistic Impression ",
                                                    "Synchronization "};
        static constexpr std::string_view kFree[] = {"Execution ", "Artistic Impression ",
                                                     "Difficulty "};
        return std::string(run_.l2t ? kL2T[slot] : kFree[slot]) + weight;
    }
    if (option == "3") {
        if (p <= 2)
            return std::string(p == 1 ? "Execution " : "Impression ") +
                   std::to_string(run_.scoring.weights[3][slot]) + "%";
        // Rows from 3 on are the technical elements: row 3 is element 0 and row 7 is element 4,
        // and a higher row would repeat element 4.
        const size_t element = static_cast<size_t>(std::min(p - 3, 4));
        return run_.scoring.elementNames[element] + " " +
               FormatFloat("0.0", run_.scoring.elementFactors[element]);
    }
    return {};
}

// Adds one panel's marks, average, penalty and points at the cursor. The panel's columns in the
// results grid are reached by adding p - 1 to the first, so those columns must stay next to each
// other and in panel order.
void ResultsWorkbook::AddClassicCells(const StringGrid& results, int row, int p) {
    auto cell = [&](int col) -> const std::string& { return results.Cell(col, row); };
    const std::string& scores = cell(EntryCol::Panel1Marks + p - 1);
    for (int j = 1; j <= run_.judges; ++j)
        Next(JudgeMark(scores, j, run_.layout, 0, p, run_.technicalElements), "0.0");
    if (!run_.figures) Next(FormatFloat("0.0000", PanelAverage(scores, run_.layout, p)), "0.0000");
    // There are penalty and points columns for four panels only. A higher one gets empty texts,
    // which still take their two columns.
    Next(p <= 4 ? Trim(PenaltyColumn(cell(kPenaltyCols[p - 1]), 6)) : std::string(), "0.00");
    Next(p <= 4 ? cell(EntryCol::Panel1Points + p - 1) : std::string(), "0.0000");
    // The routine's score goes beside the first panel. With one figure it is added whichever
    // figure that is, and with two also on the line of figure 3, because the line of figure 1 may
    // not be printed.
    if (p == 1 || (run_.figures && run_.figureCount == 1) ||
        (run_.figures && run_.figureCount == 2 && p == 3))
        Next(cell(EntryCol::Score), "0.0000");
}

// From row 3 on all elements share the third panel's cells: the row number picks the marks inside
// the text, and p - 3 picks the points, so row 5 reads field 2. Only the first two rows have a
// penalty.
void ResultsWorkbook::AddElementCells(const StringGrid& results, int row, int p) {
    auto cell = [&](int col) -> const std::string& { return results.Cell(col, row); };
    const std::string& scores = cell(EntryCol::Panel1Marks + std::min(p, 3) - 1);
    for (int j = 1; j <= run_.judges; ++j)
        Next(JudgeMark(scores, j, run_.layout, 0, p, true), "0.0");
    Next(FormatFloat("0.0000", PanelAverage(scores, run_.layout, p)), "0.0000");
    Next(p <= 2 ? Trim(PenaltyColumn(cell(kPenaltyCols[p - 1]), 6)) : std::string(), "0.00");
    Next(p == 1   ? cell(EntryCol::Panel1Points)
         : p == 2 ? cell(EntryCol::Panel2Points)
                  : std::string(JudgeField(cell(EntryCol::Panel3Points), p - 3)),
         "0.0000");
    if (p == 1) Next(cell(EntryCol::Score), "0.0000");
}

// Writes the marks of a 2022 routine row by row: n elements, three impression rows and, except for
// individual events, three synchronization rows. With 7 elements these are rows 1 to 7, 8 to 10
// and 11 to 13. The marks come from the run's shared grid rather than from the results grid, so
// that grid must hold this routine when the method is called.
void ResultsWorkbook::Add2022Rows(const StringGrid& results, const ResultsRoutine& routine) {
    const int r = routine.row;
    auto cell = [&](int col) -> const std::string& { return results.Cell(col, r); };
    const JudgeGridPanel& grid = run_.grid2022;
    const StringGrid& marks = grid.JudgeGrid;
    const RoutineDifficulty& difficulty = *routine.difficulty;
    const int start = run_.teamKind ? 4 : 5;
    const int n = grid.elements.ElementCount;
    const int rows = IsIndividualEvent(run_.event) ? n + 3 : n + 6;
    ++row_;
    for (int g = 1; g <= rows; ++g) {
        col_ = start;
        Put(row_, 4, marks.Cell(0, g));
        const std::string& used = marks.Cell(1, g);
        if (g <= n) {
            const std::string& declared = difficulty.declared.JudgeGrid.Cell(1, g);
            // The declared difficulty appears only where it differs from the one used for the
            // score; otherwise the cell stays blank but keeps its column.
            Next(declared != used ? declared : std::string(), "0.000");
        } else {
            Next({});
        }
        Next(used, "0.000");
        const int judges = g <= n      ? run_.layout.JudgeCount(1)
                           : g < n + 4 ? run_.layout.JudgeCount(2)
                                       : run_.layout.JudgeCount(3);
        // Judge j stands in grid column j + 1, after the row's name and its difficulty.
        // Synchronization rows are shown as whole numbers.
        for (int j = 1; j <= judges; ++j) Next(marks.Cell(j + 1, g), g >= n + 4 ? "0" : "0.000");
        // Steps over the columns of judges this panel does not have, so the row's score stays
        // under its heading: with 5 judge columns and 3 judges the cursor moves on by 2.
        col_ += std::max(run_.judges - judges, 0);
        Next(FormatFloat("0.0000", JudgeGridRowScore(grid, judges, g, used)), "0.0000");
        if (g == 1) {
            Next(Trim(PenaltyColumn(cell(EntryCol::Penalty1), 6)), "0.00");
            Next(cell(EntryCol::Panel1Points), "0.0000");
            Next(cell(EntryCol::Score), "0.0000");
        } else if (g == 2 && g <= n) {
            Next(Trim(PenaltyColumn(cell(EntryCol::Penalty2), 6)), "0.00");
        } else if (g == 3 && g <= n) {
            Next(Trim(PenaltyColumn(cell(EntryCol::Penalty3), 6)), "0.00");
        }
        if (g == n + 1) {
            // Steps over the penalty column, so that the panel's points line up with those of the
            // elements in row 1.
            ++col_;
            Next(cell(EntryCol::Panel2Points), "0.0000");
        } else if (g == n + 4) {
            ++col_;
            // The third panel's points are shown as a deduction: a stored "1.2000" is written as
            // "-1.2000".
            Next("-" + cell(EntryCol::Panel3Points), "0.0000");
        }
        ++row_;
        // The totals follow the last element in an extra sheet row, so every later grid row stands
        // one lower. They go to fixed columns, the stored total in 6 and the declared one in 7.
        if (g == n) {
            Put(row_, 4, L("TOTAL DIFFICULTY"));
            Put(row_, 6, difficulty.storedTotal, "0.000");
            Put(row_, 7, difficulty.declaredTotal, "0.000");
            ++row_;
        }
    }
}

// Must come after the last routine, because the ranges below reach down to the final row.
FileResult ResultsWorkbook::SaveAs(const std::filesystem::path& path) {
    Worksheet& sheet = Ws();
    for (int row = 2; row <= 4; ++row) {
        const CellRange title{row, 1, row, lastHeadingCol_};
        // A merged title lies over all the headings and can be centred across them; a single
        // column needs no merge.
        if (lastHeadingCol_ > 1) sheet.Merge(title);
        sheet.SetHorizontalAlignment(title, HAlign::Centre);
    }
    // The ranges below start at row 6, so a sheet that ends higher up still gets a valid range.
    // Starting there also keeps the long titles in rows 2 to 4 from widening the columns.
    const int last = std::max(row_, 6);
    sheet.AutoFit({6, 4, last, run_.figures ? 5 : 4});
    sheet.SetHorizontalAlignment({6, 1, last, 3}, HAlign::Centre);
    sheet.AutoFit({6, 1, last, 3});
    if (run_.flags.detailed) {
        const int j = run_.judges;
        // Spans the columns from the first mark to the one after the last judge, or in the 2022
        // system from the reference value to the last judge. With 5 judges that is 5 to 10 for a
        // classic team event and 5 to 11 for a 2022 one; swimmers' sheets start one column later
        // because of the team column.
        CellRange area;
        if (run_.figures)
            area = {6, 6, last, j + 6};
        else if (run_.system2022)
            area = run_.teamKind ? CellRange{firstScoreRow_, 5, last, j + 6}
                                 : CellRange{firstScoreRow_, 6, last, j + 7};
        else
            area = run_.teamKind ? CellRange{6, 5, last, j + 5} : CellRange{6, 6, last, j + 6};
        sheet.SetHorizontalAlignment(area, HAlign::Centre);
        // The 2022 columns are wider, since their marks show three decimals against one in the
        // classic sheets.
        sheet.SetColumnWidth(area.firstCol, area.lastCol, run_.system2022 ? 5.86 : 4);
    }
    Put(row_ + 2, 1, kCreditLine);
    return book_.SaveAs(path);
}

}  // namespace tw
