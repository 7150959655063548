/*
 * Builds the report of how often each judge gave each mark, in steps of a tenth, for events with
 * classic panels; events with 2022 scoring are handed to their own builder. The entry point picks
 * the event, loads its routines and practice marks, and calls BuildScoreDistributionPart for one
 * or more runs of panels. Each run first gathers the marks of all its panels into columns, then
 * finds one scale for them, and only then prints. Columns are spread over a main, a continuation
 * and a practice table that AnalysisPages places on the pages. Practice rows must stay in step
 * with GridResults, so the sort comes first.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "reports/report_helpers.h"
#include "results/judge_analysis.h"

namespace tw {
namespace {

// Width of each judge's cell. A scale cell fills it with 7 + 4 + 3 + 4 characters and a duplicates
// cell with 5 + 4 + 3 + 6, so a change here needs both changed as well.
constexpr int kColumn = 18;

// A column of a panel's tables: whose marks it counts and what its three name lines show.
struct DistributionColumn {
    enum Kind { PanelJudge, Alternate, Practice } kind = PanelJudge;
    int index = 0;  // the judge (0-based, J for the alternate) or the practice position
    Judge who;
    // Runs parallel to the list of included rows: marks[i] belongs to the i-th included entry.
    std::vector<std::string> marks;  // by included entry
    // Grows while the scale lines print and is complete only after the last of them.
    int duplicates = 0;
};

// Shared by all the runs of one report. The first three members are references, so the objects
// behind them must live until the last run is printed.
struct DistributionRun {
    const ClassicPanels& panels;
    const PracticeRoster& practice;
    const StringGrid& practiceMarks;
    std::string textOption;
    int interfaceLanguage = 0;
    int perPage = 1;
};

// The caption of a routine's panel; a routine of four panels (a figures choice) has none for
// its fourth, which is headed by its number.
std::string PanelHeading(const DistributionRun& run, int panel) {
    const int selector = run.panels.panels;
    switch (panel) {
        case 1:
            return PanelLongCaption(selector, run.textOption, run.interfaceLanguage);
        case 2:
            return PanelLongCaption2(selector, run.textOption, run.interfaceLanguage);
        case 3:
            return PanelLongCaption3(selector, run.textOption, run.interfaceLanguage);
        default:
            return "Panel " + std::to_string(panel);
    }
}

// Scale values in ten-thousandths, so that the tenth steps stay exact.
long long Units(long double value) { return static_cast<long long>(Round(value * 10000)); }

// The tables of panels first to last of one run into the band, each panel a page of its own
// followed by its continuation and practice pages.
void BuildScoreDistributionPart(int part, int firstPanel, int lastPanel, int timetableRow,
                                const DistributionRun& run, Competition& competition,
                                AnalysisPages& pages) {
    MainFormStore& store = competition.main;
    const ClassicPanels& p = run.panels;
    const StringGrid& results = store.GridResults;
    const int practiceCount = run.practice.On() ? run.practice.count : 0;
    // Practice judges join the continuation table when all judges together number 6 to 10, as the
    // main and continuation tables take five columns each. With 5 judges, 4 practice judges and an
    // alternateCount of 1 the sum is 10 and they share; with 7, 3 and 1 it is 11 and they get a
    // table of their own.
    const bool practiceShares = practiceCount > 0 &&
                                p.judges + practiceCount + p.alternateCount >= 6 &&
                                p.judges + practiceCount + p.alternateCount <= 10;
    // Decided once for the whole event, so an alternate on one panel gives the other panels a
    // continuation page too.
    const bool continuationPrinted = p.AnyAlternate() || p.judges > 5 || practiceShares;

    std::vector<int> included;
    for (int row = 1; row < results.RowCount(); ++row)
        if (AnalysisIncludes(results, row, store.Settings)) included.push_back(row);

    // Each panel's columns with their marks.
    std::vector<std::array<std::vector<DistributionColumn>, 3>> groups;
    for (int panel = firstPanel; panel <= lastPanel; ++panel) {
        const auto slot = static_cast<size_t>(panel - 1);
        std::array<std::vector<DistributionColumn>, 3> g;
        for (int j = 0; j < p.judges; ++j) {
            DistributionColumn column{DistributionColumn::PanelJudge,
                                      j,
                                      p.panelJudges[slot][static_cast<size_t>(j)],
                                      {},
                                      0};
            for (const int row : included)
                column.marks.push_back(ClassicJudgeMark(results, row, panel, part, j, p.judges));
            // Judges 1 to 5 go to the main table and the rest to the continuation, which also
            // takes the alternate after them.
            g[j < 5 ? 0 : 1].push_back(std::move(column));
        }
        if (p.hasAlternate[slot]) {
            DistributionColumn column{
                DistributionColumn::Alternate, p.judges, p.alternates[slot], {}, 0};
            // Passing J as the judge index reads the field behind the last counted judge, which is
            // the alternate's.
            for (const int row : included)
                column.marks.push_back(
                    ClassicJudgeMark(results, row, panel, part, p.judges, p.judges));
            g[1].push_back(std::move(column));
        }
        for (int n = 0; n < practiceCount; ++n) {
            DistributionColumn column{DistributionColumn::Practice,
                                      n,
                                      run.practice.judges[slot][static_cast<size_t>(n)],
                                      {},
                                      0};
            // A one-panel event's practice judges are shown, but their marks are not dealt.
            for (const int row : included)
                column.marks.push_back(p.panels == 1
                                           ? std::string("0.0")
                                           : ClassicPracticeMark(run.practiceMarks, row, panel,
                                                                 part, n, p.threePanel));
            g[practiceShares ? 1 : 2].push_back(std::move(column));
        }
        groups.push_back(std::move(g));
    }

    // The scale runs over every official mark of the run, and over the practice tokens of
    // panel 1 as the practice file holds them.
    long double highest = 0;
    // Zero marks are left out of the scale. If no mark is above zero, the limits stay at 0 and 10
    // and no scale line prints.
    long double lowest = 10;
    auto widen = [&](const std::string& mark) {
        if (mark == "0.0" || mark == "0.00") return;
        const long double value = StrToFloat(mark);
        if (value < lowest && value > 0) lowest = value;
        if (value > highest) highest = value;
    };
    // Official columns are found in the first two tables only. Practice judges may share the
    // second one, so their kind is checked and their columns passed over.
    for (const auto& g : groups)
        for (size_t kind = 0; kind < 2; ++kind)
            for (const DistributionColumn& column : g[kind])
                if (column.kind != DistributionColumn::Practice)
                    for (const std::string& mark : column.marks) widen(mark);
    if (practiceCount > 0 && p.panels > 1)
        for (const int row : included) {
            const ScoreTokens tokens(run.practiceMarks.Cell(EntryCol::Panel1Marks, row));
            for (size_t n = 0; n < 5; ++n) {
                const std::string& token = tokens[n];
                if (token.find('^') == std::string::npos) {
                    if (!token.empty()) widen(token);
                    continue;
                }
                // A token with "^" holds several values, of which the first is passed over and at
                // most the next seven are used. In "a^7.5^8.0" the values 7.5 and 8.0 widen the
                // scale; a token without "^" is taken whole as one mark.
                const std::vector<std::string> values = SplitFields(token, '^');
                for (size_t v = 1; v < std::min<size_t>(values.size(), 8); ++v)
                    if (!values[v].empty()) widen(values[v]);
            }
        }

    const StringGrid& timetable = store.GridTimeTable;
    const int group = StrToInt(timetable.Cell(TimeTableCol::Group, timetableRow));
    for (int panel = firstPanel; panel <= lastPanel; ++panel) {
        // The groups start at this run's first panel, so for a run of panel 3 alone that panel is
        // at index 0.
        auto& g = groups[static_cast<size_t>(panel - firstPanel)];
        // One line: its label, then each column's cell, in each of the three tables.
        auto line = [&](const std::string& label, auto cell) {
            // Label and cells are built for all three tables even when one has no columns, which
            // keeps their lines level with each other.
            std::array<std::string, 3> texts;
            for (size_t kind = 0; kind < 3; ++kind) {
                texts[kind] = label;
                for (DistributionColumn& column : g[kind]) texts[kind] += cell(column);
            }
            pages.Add(std::move(texts[0]), std::move(texts[1]), std::move(texts[2]));
        };
        std::string heading;
        if (p.figures) {
            // Group and panel are both clamped before they index the age group table, so a value
            // outside its range takes the nearest figure.
            const GroupFigure& figure =
                store.AgeGroupTable[std::clamp(group, 1, AgeGroupTableType::kCount)]
                    .figures[static_cast<size_t>(std::clamp(panel, 1, 4) - 1)];
            heading = "    Figure " + std::to_string(panel) + "     " + figure.text + "   " +
                      figure.degreeOfDifficulty;
        } else {
            heading = "    " + PanelHeading(run, panel);
            // Part 0 stands for a panel judged as a whole. From part 1 on, the panel's caption is
            // followed by the element that the part covers.
            if (part >= 1)
                heading +=
                    " - " + TimetableElementPart(
                                timetable.Cell(TimeTableCol::Element1 + part - 1, timetableRow), 2);
        }
        pages.AddAll(heading);
        const std::string label(12, ' ');
        line(label, [](const DistributionColumn& c) {
            return PadRight(LastNamePart(c.who.name), kColumn);
        });
        line(label, [](const DistributionColumn& c) {
            return PadRight(FirstNamePart(c.who.name), kColumn);
        });
        line(label, [](const DistributionColumn& c) {
            const char* suffix = c.kind == DistributionColumn::Alternate  ? " (ALT)"
                                 : c.kind == DistributionColumn::Practice ? " (PRACTICE)"
                                                                          : "";
            return PadRight(c.who.nation + suffix, kColumn);
        });
        pages.AddAll("");
        line("    Scale   ",
             [](const DistributionColumn&) { return PadRight("Scores Used", kColumn); });
        // A step of 1000 is one tenth: marks from 7.5 to 7.8 run from 78000 down to 75000 and give
        // four lines. Repeatedly subtracting 0.1 as a fraction would drift and could miss the last
        // one.
        for (long long v = Units(highest); v >= Units(lowest); v -= 1000) {
            const std::string value = FormatFloat("0.0", static_cast<long double>(v) / 10000);
            line(std::string(5, ' ') + PadRight(value, 4) + " ", [&](DistributionColumn& c) {
                // Marks are compared as text, so "7.5" counts on the 7.5 line while "7.50" would
                // not.
                const auto count = static_cast<int>(std::count_if(
                    c.marks.begin(), c.marks.end(),
                    [&](const std::string& mark) { return mark != "0.0" && mark == value; }));
                // Three marks of 7.5 and two of 8.0 add 2 and 1, so the Duplicate line shows 3.
                // That line must therefore come after the scale loop.
                if (count >= 2) c.duplicates += count - 1;
                return "  ---  " +
                       (count == 0 ? std::string(4, ' ') : PadRight(std::to_string(count), 4)) +
                       "---" + std::string(4, ' ');
            });
        }
        pages.AddAll("  Duplicate ");
        line("    Scores  ", [](const DistributionColumn& c) {
            return "***  " + PadRight(FormatFloat("0", c.duplicates), 4) + "***" +
                   std::string(6, ' ');
        });
        // The main page is filled up first, then the continuation follows and the practice table
        // last. Practice judges who share the continuation get no page of their own.
        pages.FillPage();
        pages.MoveContinuation(continuationPrinted);
        pages.MovePractice(practiceCount > 0 && !practiceShares);
    }
}

}  // namespace

// Returns false when the picked event is neither classic nor of the 2022 kind, before anything on
// the form is changed. For a 2022 event the result is that of its own builder.
bool BuildJudgeScoreDistribution(ReportForms& forms, Competition& competition, Ui& ui,
                                 const EventPicker& pick) {
    MainFormStore& store = competition.main;
    const AnalysedEvent event = PickAnalysedEvent(store, ui, pick, EventPickerSetup{});
    if (event.outcome == AnalysedEvent::System2022)
        return BuildJudgeScoreDistribution2022(forms, competition, ui, event.choice, event.row);
    if (event.outcome != AnalysedEvent::Classic) return false;
    const int row = event.row;
    const StringGrid& timetable = store.GridTimeTable;
    const ClassicPanels panels = ReadClassicPanels(store, row);

    ReportLayout& layout = forms.portrait;
    layout.title.caption +=
        " " + FormatEventTitle(timetable, PickedEventOf(store, event.choice), true);
    layout.headingEnglish.caption.clear();
    layout.headingFrench.caption.clear();
    LoadAnalysedRoutines(store, ui, event.choice);

    const PracticeRoster practice = ReadPracticeRoster(store, row, panels.panels);
    StringGrid practiceMarks(ResultsCol::Count, 1);
    // The results are put in start order before the practice marks are read into a grid with the
    // same rows. Without a file the results keep their loaded order and the practice grid has row
    // 0 only.
    if (practice.fileExists) {
        SortScoringRowsByOrder(store.GridResults);
        practiceMarks = ClassicPracticeMarks(store.GridResults, practice.ini, panels.panels);
    }
    const DistributionRun run{panels,
                              practice,
                              practiceMarks,
                              Trim(timetable.Cell(TimeTableCol::TextOption, row)),
                              store.Settings.Language,
                              forms.LinesPerPage(LayoutKind::Portrait)};
    AnalysisPages pages(layout.lines, run.perPage, practice.On());
    // A technical event prints panels 1 and 2 in one run and then panel 3 once for each of five
    // elements. Each run finds its own scale, so the scales may differ between elements, while the
    // panels of other events share a single one.
    if (panels.technical) {
        BuildScoreDistributionPart(0, 1, 2, row, run, competition, pages);
        for (int part = 1; part <= 5; ++part)
            BuildScoreDistributionPart(part, 3, 3, row, run, competition, pages);
    } else {
        BuildScoreDistributionPart(0, 1, panels.panels, row, run, competition, pages);
    }
    return true;
}

}  // namespace tw
