/*
 * Builds the judge evaluation report of one event: for each panel it ranks the ticked clubs'
 * entries by the panel's value, then sets each judge's mark and place beside that value.
 * BuildJudgeEvaluation has the event picked, hands a 2022-system event to its own builder, and
 * otherwise loads the routines into the store's results grid and runs BuildJudgeEvaluationPart
 * over the panels. A section's rows, columns and statistics are tied together by index alone, so
 * the rows are sorted before the columns are filled. Report lines are made as three parallel
 * texts, main, continuation and practice, which go to AnalysisPages together.
 */
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/name_tables.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "reports/report_helpers.h"
#include "results/judge_analysis.h"

namespace tw {
namespace {

// The width of one judge's cell. The mark line builds it as 4 + 1 + 5 + 1 + 3 + 1 + 4 + 1
// characters and the caption line as 5 + 5 + 3 + 4 + 3, both 20; if one changes, the columns no
// longer stand under the judge names.
constexpr int kEvaluationColumn = 20;
// The width of the text before the first judge column: 6 + 4 + 4 + 19 + 6 on an entry's line, and
// 14 + 20 + 5 on the caption line. The name lines are indented by this many blanks.
constexpr int kLead = 39;

// What stays the same through the sections of one report. The first three members are references
// to locals of BuildJudgeEvaluation, so a run must not outlive that call.
struct EvaluationRun {
    const ClassicPanels& panels;
    const PracticeRoster& practice;
    const StringGrid& practiceMarks;
    std::string eventType;
    std::string textOption;
    int interfaceLanguage = 0;
    bool exceptionsOnly = false;
};

// A listed entry of a section: what its line shows and the marks its columns read.
struct EvaluationRow {
    // The row in the results grid. It is kept because the rows are sorted by value afterwards and
    // their position no longer tells it.
    int resultsRow = 0;
    std::string name;                // the entry name as the section table keys it
    // In the order of the section's columns: panel judges, then the alternate if the panel has
    // one, then practice judges. Both PanelValue and the column loop rely on that order.
    std::vector<std::string> marks;  // by column
    std::string valueText;
    long double value = 0;
    int place = 0;
};

// The panel's value from its judges' marks, a mark that is no number counting 0.
long double PanelValue(const std::vector<std::string>& marks, int judges) {
    // Only the first `judges` marks are read, so an alternate's or a practice judge's mark further
    // along the list never moves the panel's value.
    long double sum = 0;
    long double high = 0;
    long double low = 0;
    for (int j = 0; j < judges; ++j) {
        const long double mark = StrToFloatDef(marks[static_cast<size_t>(j)], 0);
        sum += mark;
        high = j == 0 ? mark : std::max(high, mark);
        low = j == 0 ? mark : std::min(low, mark);
    }
    switch (judges) {
        case 2:
            return sum / 2;
        case 3:
            return sum / 3;
        case 4:
            // The mean of three numbers: the two middle marks and the average of all four. Marks
            // 6, 7, 8 and 8 sum to 29, so (7.25 + 29 - 8 - 6) / 3 = 7.4167.
            return (sum / 4 + sum - high - low) / 3;
        case 5:
        case 6:
        case 7:
            // One highest and one lowest mark are dropped, even when others equal them. For 7,
            // 7.5, 8, 8 and 9 this gives (39.5 - 9 - 7) / 3 = 7.8333.
            return (sum - high - low) / (judges - 2);
        default:
            // A single judge's mark is the value itself, and an empty panel gives 0.
            return sum;
    }
}

// Places down rows sorted highest first: a text equal to the row above's shares its place.
std::vector<int> PlacesOf(const std::vector<std::string>& texts,
                          const std::vector<long double>& values) {
    // Sorts indexes rather than rows, so the result stays in the callers' row order. Values 8.0,
    // 8.5 and 8.5 give places 3, 1 and 1: the tied rows share first place and the next row's place
    // counts both of them.
    std::vector<size_t> order(texts.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return values[a] > values[b]; });
    std::vector<int> places(texts.size());
    for (size_t position = 0; position < order.size(); ++position) {
        const size_t row = order[position];
        // The row above was placed in the previous pass, so a tie of three or more hands the same
        // place down the whole run.
        places[row] = position > 0 && texts[row] == texts[order[position - 1]]
                          ? places[order[position - 1]]
                          : static_cast<int>(position) + 1;
    }
    return places;
}

std::string Heading(const EvaluationRun& run, const MainFormStore& store, int timetableRow,
                    int panel, int part) {
    const StringGrid& timetable = store.GridTimeTable;
    // For figures the panel number selects one of the age group's figures. Group and panel are
    // clamped, so a number out of range shows the nearest group or figure instead of reading past
    // the table.
    if (run.panels.figures) {
        const int group = StrToInt(timetable.Cell(TimeTableCol::Group, timetableRow));
        const GroupFigure& figure =
            store.AgeGroupTable[std::clamp(group, 1, AgeGroupTableType::kCount)]
                .figures[static_cast<size_t>(std::clamp(panel, 1, 4) - 1)];
        return "    Figure " + std::to_string(panel) + "     " + figure.text + "   " +
               figure.degreeOfDifficulty;
    }
    const int selector = run.panels.panels;
    std::string caption;
    switch (panel) {
        case 1:
            caption = PanelLongCaption(selector, run.textOption, run.interfaceLanguage);
            break;
        case 2:
            caption = PanelLongCaption2(selector, run.textOption, run.interfaceLanguage);
            break;
        case 3:
            caption = PanelLongCaption3(selector, run.textOption, run.interfaceLanguage);
            break;
        // A routine of four panels (a figures choice) has no caption for its fourth.
        default:
            caption = "Panel " + std::to_string(panel);
            break;
    }
    std::string heading = "    " + caption;
    // Part 0 means the whole panel and adds nothing. Parts from 1 up read successive timetable
    // columns starting at Element1, so part 3 takes the column two after it.
    if (part >= 1)
        heading += " - " + TimetableElementPart(
                               timetable.Cell(TimeTableCol::Element1 + part - 1, timetableRow), 2);
    return heading;
}

// The sections of one run: panels first to last, or element `part` of panel 3.
void BuildJudgeEvaluationPart(int part, int firstPanel, int lastPanel, AnalysisPages& pages,
                              int timetableRow, const EvaluationRun& run,
                              Competition& competition) {
    MainFormStore& store = competition.main;
    const CompetitionSettings& settings = store.Settings;
    const ClassicPanels& p = run.panels;
    StringGrid& results = store.GridResults;
    const int practiceCount = run.practice.On() ? run.practice.count : 0;
    // Panel judges, practice judges and alternates together decide the layout. With 6 to 10 of
    // them the practice judges move onto the continuation line: 5 judges and 3 practice judges
    // make 8 and need no practice page. With 7 judges, 2 practice judges and 2 alternates the
    // total is 11, so continuation and practice are both printed.
    const int t = p.judges + practiceCount + p.alternateCount;
    const bool practiceShares = t >= 6 && t <= 10;
    const bool continuationPrinted = p.AnyAlternate() || p.judges > 5 || practiceShares;
    const bool practicePrinted = practiceCount > 0 && !practiceShares;
    // Under this rule setting an entry is known by its club rather than by its swimmers, which
    // changes both how its name is read and how its draw is found below.
    const bool rulesByClub = settings.ScoringRules == 3 && !p.figures;

    // Grid rows of entries whose club is ticked and which AnalysisIncludes accepts. Club names are
    // trimmed on both sides before they are compared. Row 0 is passed over, and the list serves
    // each panel of this call.
    std::vector<int> listed;
    for (int row = 1; row < results.RowCount(); ++row) {
        const std::string club = Trim(results.Cell(EntryCol::Club, row));
        const bool ticked = std::any_of(
            store.ClubList.items.begin(), store.ClubList.items.end(),
            [&](const CheckItem& item) { return item.ticked && Trim(item.text) == club; });
        if (ticked && AnalysisIncludes(results, row, settings)) listed.push_back(row);
    }

    for (int panel = firstPanel; panel <= lastPanel; ++panel) {
        const auto slot = static_cast<size_t>(panel - 1);
        // The very first section starts on the pages as they are. Each later one first closes what
        // the section before it left, and that covers panel 3 of a technical routine, whose first
        // part is still 1.
        if (panel > 1 || part > 1) {
            pages.FillPage();
            pages.MoveContinuation(continuationPrinted);
            pages.MovePractice(practicePrinted);
        }
        // The section's columns and which line each is printed on.
        std::vector<EvaluationColumn> columns;
        // Column indexes for the main, continuation and practice lines, in that order. The first
        // five panel judges print on the main line and any further ones on the continuation line.
        std::array<std::vector<int>, 3> lines;
        for (int j = 0; j < p.judges; ++j) {
            lines[j < 5 ? 0 : 1].push_back(static_cast<int>(columns.size()));
            columns.push_back({EvaluationColumn::PanelJudge,
                               j + 1,
                               p.panelJudges[slot][static_cast<size_t>(j)],
                               {},
                               {}});
        }
        // The columns must be added in the same order as the marks are pushed into a row below,
        // because columns[c] and row.marks[c] are matched by index only.
        if (p.hasAlternate[slot]) {
            lines[1].push_back(static_cast<int>(columns.size()));
            columns.push_back({EvaluationColumn::Alternate, 0, p.alternates[slot], {}, {}});
        }
        for (int n = 0; n < practiceCount; ++n) {
            lines[practiceShares ? 1 : 2].push_back(static_cast<int>(columns.size()));
            columns.push_back({EvaluationColumn::Practice,
                               0,
                               run.practice.judges[slot][static_cast<size_t>(n)],
                               {},
                               {}});
        }

        std::vector<EvaluationRow> rows;
        for (const int r : listed) {
            EvaluationRow row;
            row.resultsRow = r;
            const std::string& members = results.Cell(EntryCol::Swimmers, r);
            // The swimmers text loses its first and last character, so 8 characters keep the
            // middle 6. A text shorter than two characters gives an empty name instead of a wrong
            // length.
            row.name = rulesByClub           ? results.Cell(EntryCol::Club, r)
                       : members.size() >= 2 ? members.substr(1, members.size() - 2)
                                             : std::string{};
            for (int j = 0; j < p.judges; ++j)
                row.marks.push_back(ClassicJudgeMark(results, r, panel, part, j, p.judges));
            // The alternate's mark is asked for with the index just past the last panel judge:
            // with 5 judges, indexes 0 to 4 are theirs and 5 is the alternate's.
            if (p.hasAlternate[slot])
                row.marks.push_back(ClassicJudgeMark(results, r, panel, part, p.judges, p.judges));
            for (int n = 0; n < practiceCount; ++n)
                row.marks.push_back(p.panels == 1 ? std::string("0.0")
                                                  : ClassicPracticeMark(run.practiceMarks, r, panel,
                                                                        part, n, p.threePanel));
            // The value is rounded to its printed two decimals and read back, so order, ties and
            // differences follow what the reader sees. A panel value of 7.4167 counts as 7.42 from
            // here on.
            row.valueText = FormatFloat("0.00", PanelValue(row.marks, p.judges));
            row.value = StrToFloat(row.valueText);
            rows.push_back(std::move(row));
        }
        // Tied entries keep their order in the results grid. Whatever is built after this, the
        // section and the columns' marks and places alike, is indexed by this sorted position.
        std::stable_sort(
            rows.begin(), rows.end(),
            [](const EvaluationRow& a, const EvaluationRow& b) { return a.value > b.value; });
        {
            std::vector<std::string> texts;
            std::vector<long double> values;
            for (const EvaluationRow& row : rows) {
                texts.push_back(row.valueText);
                values.push_back(row.value);
            }
            const std::vector<int> places = PlacesOf(texts, values);
            for (size_t i = 0; i < rows.size(); ++i) rows[i].place = places[i];
        }
        // The statistics take their figures from this section and the columns. Both are filled
        // from the complete set of rows, so showing exceptions only shortens the printed list and
        // leaves the statistics as they are.
        EvaluationSection section;
        section.heading = Heading(run, store, timetableRow, panel, part);
        for (const EvaluationRow& row : rows) {
            section.values.push_back(row.value);
            section.places.push_back(row.place);
            std::vector<long double> panelMarks;
            for (int j = 0; j < p.judges; ++j)
                panelMarks.push_back(StrToFloat(row.marks[static_cast<size_t>(j)]));
            section.panelMarks.push_back(std::move(panelMarks));
        }
        for (size_t c = 0; c < columns.size(); ++c) {
            std::vector<std::string> texts;
            for (const EvaluationRow& row : rows) {
                texts.push_back(row.marks[c]);
                columns[c].marks.push_back(StrToFloat(row.marks[c]));
            }
            // Ranks the entries as this one judge saw them, by the judge's own marks, for
            // comparison with the panel's places.
            columns[c].places = PlacesOf(texts, columns[c].marks);
        }

        // One line in each of the three kinds, each with its own columns.
        auto add = [&](const std::string& lead, auto cell) {
            std::array<std::string, 3> texts;
            for (size_t kind = 0; kind < 3; ++kind) {
                texts[kind] = lead;
                for (const int c : lines[kind]) texts[kind] += cell(static_cast<size_t>(c));
            }
            pages.Add(std::move(texts[0]), std::move(texts[1]), std::move(texts[2]));
        };
        pages.AddAll(section.heading);
        const std::string blank(kLead, ' ');
        add(blank, [&](size_t c) { return PadRight(LastNamePart(columns[c].who.name), kEvaluationColumn); });
        add(blank, [&](size_t c) { return PadRight(FirstNamePart(columns[c].who.name), kEvaluationColumn); });
        add(blank, [&](size_t c) {
            const EvaluationColumn& column = columns[c];
            return PadRight(
                column.who.nation + (column.kind == EvaluationColumn::Alternate  ? " (ALT)"
                                     : column.kind == EvaluationColumn::Practice ? " (PRACTICE)"
                                                                                 : ""),
                kEvaluationColumn);
        });
        pages.AddAll("");
        add("Score Pl Draw " + PadRight("Entry Name", 20) + (p.figures ? "     " : "EVAL "),
            [](size_t) {
                return PadRight("Sc", 5) + PadRight("Diff", 5) + PadRight("Pl", 3) +
                       PadRight("  Dev", 4) + "   ";
            });
        for (size_t i = 0; i < rows.size(); ++i) {
            const EvaluationRow& row = rows[i];
            std::string name = row.name;
            std::string draw;
            if (settings.ScoringRules != 3)
                name = AnalysisEntryName(competition, results, run.eventType, row.name, 19, false);
            if (rulesByClub) {
                int found = 0;
                for (int r = 1; r < results.RowCount(); ++r)
                    if (results.Cell(EntryCol::Club, r) == row.name) {
                        draw = found == 0 ? results.Cell(EntryCol::Order, r) +
                                                (results.Cell(EntryCol::Late, r) == "1" ? "A" : "")
                                          : std::string("??");
                        ++found;
                    }
                if (found == 0) draw = "??";
            } else {
                draw = AnalysisDraw(results, row.name);
            }
            const std::string lead = PadRight(row.valueText, 6) +
                                     PadRight(std::to_string(row.place), 4) + PadRight(draw, 4) +
                                     PadRight(name, 19) + std::string(6, ' ');
            std::array<std::string, 3> texts;
            for (size_t kind = 0; kind < 3; ++kind) {
                texts[kind] = lead;
                for (const int col : lines[kind]) {
                    const auto c = static_cast<size_t>(col);
                    // Positive when the judge marked below the panel. A value of 7.50 against a
                    // mark of 7.2 gives 0.30 and a star, while 7.49 against 7.2 gives 0.29 and
                    // none. The limit sits just under 0.3 so that a difference of exactly 0.30 is
                    // not lost to rounding in the subtraction.
                    const long double difference = row.value - columns[c].marks[i];
                    const int judgePlace = columns[c].places[i];
                    texts[kind] +=
                        PadRight(row.marks[c], 4) + (std::abs(difference) >= 0.299L ? "*" : " ") +
                        PadLeft(FormatFloat("0.00", difference), 5) + " " +
                        PadRight(std::to_string(judgePlace), 3) + " " +
                        PadRight(std::to_string(std::abs(row.place - judgePlace)), 4) + " ";
                }
            }
            // An entry stays in the list if a star stands on its main, continuation or practice
            // line. It then keeps all three lines, and its place still counts the entries that
            // were left out.
            if (run.exceptionsOnly) {
                const bool flagged = texts[0].find('*') != std::string::npos ||
                                     texts[1].find('*') != std::string::npos ||
                                     (practiceCount > 0 && texts[2].find('*') != std::string::npos);
                if (!flagged) continue;
                for (std::string& text : texts) text = ReformatEvaluationLine(text);
            }
            pages.Add(std::move(texts[0]), std::move(texts[1]), std::move(texts[2]));
        }
        pages.FillPage();
        pages.MoveContinuation(continuationPrinted);
        pages.MovePractice(practicePrinted);
        for (StatisticsLine& line : EvaluationStatistics(section, columns, lines))
            pages.Add(std::move(line.main), std::move(line.continuation), std::move(line.practice));
    }
    pages.FillPage();
    pages.MoveContinuation(continuationPrinted);
    pages.MovePractice(practicePrinted);
}

}  // namespace

bool BuildJudgeEvaluation(ReportForms& forms, Competition& competition, Ui& ui,
                          const EventPicker& pick, JudgeAnalysisMarks& marks) {
    MainFormStore& store = competition.main;
    EventPickerSetup setup;
    // The remembered choice is offered only when the previous report was not a 2022 one.
    if (!marks.last2022) setup.options[ReportOption::ShowExceptionsOnly] = marks.showExceptionsOnly;
    const AnalysedEvent event = PickAnalysedEvent(store, ui, pick, setup);
    if (event.outcome == AnalysedEvent::Cancelled) return false;
    // This test must still see the previous report's last2022, so it comes before the line that
    // updates it. After a 2022 report the remembered choice is left as it was.
    if (!marks.last2022)
        marks.showExceptionsOnly = event.choice.options[ReportOption::ShowExceptionsOnly];
    marks.last2022 = event.outcome == AnalysedEvent::System2022;
    if (event.outcome == AnalysedEvent::System2022)
        return BuildJudgeEvaluation2022(forms, competition, ui, event.choice, event.row);
    if (event.outcome != AnalysedEvent::Classic) return false;
    const int row = event.row;
    const StringGrid& timetable = store.GridTimeTable;
    const CompetitionSettings& settings = store.Settings;

    ReportLayout& layout = forms.landscape;
    layout.compDates.caption = FormatEventDate(timetable.Cell(TimeTableCol::Day, row),
                                               timetable.Cell(TimeTableCol::Start, row), settings);
    // The event's title is added to the caption already in the layout, whereas the dates caption
    // is replaced.
    layout.title.caption +=
        " " + FormatEventTitle(timetable, PickedEventOf(store, event.choice), true);
    layout.headingEnglish.caption.clear();
    layout.headingFrench.caption.clear();
    const ClassicPanels panels = ReadClassicPanels(store, row);

    const PracticeRoster practice = ReadPracticeRoster(store, row, panels.panels);
    if (settings.ScoringRules == 3 && !panels.figures && practice.fileExists) {
        ui.Message(MessageKind::Information,
                   {"Sorry, Practice Judge evaluations do not exist when using FINA rules\r"
                    "Please select another rules option for practice judge evaluations"});
        return false;
    }
    LoadAnalysedRoutines(store, ui, event.choice);
    // Stays at a single row when there is no practice file. With a file it is replaced by marks
    // read for the results grid as it is then sorted.
    StringGrid practiceMarks(ResultsCol::Count, 1);
    if (practice.fileExists) {
        // The order of these two steps matters: the sections look up practice marks by results row
        // number, so the grid must not be reordered once they have been read.
        SortScoringRowsByOrder(store.GridResults);
        practiceMarks = ClassicPracticeMarks(store.GridResults, practice.ini, panels.panels);
    }
    const EvaluationRun run{panels,
                            practice,
                            practiceMarks,
                            std::to_string(event.choice.event),
                            Trim(timetable.Cell(TimeTableCol::TextOption, row)),
                            settings.Language,
                            event.choice.options[ReportOption::ShowExceptionsOnly]};
    AnalysisPages pages(layout.lines, forms.LinesPerPage(LayoutKind::Landscape), practice.On());
    // A technical routine gets seven sections: panels 1 and 2 as a whole, then panel 3 once for
    // each of five elements. Other routines get one section for each panel.
    if (panels.technical) {
        BuildJudgeEvaluationPart(0, 1, 2, pages, row, run, competition);
        for (int part = 1; part <= 5; ++part)
            BuildJudgeEvaluationPart(part, 3, 3, pages, row, run, competition);
    } else {
        BuildJudgeEvaluationPart(0, 1, panels.panels, pages, row, run, competition);
    }
    return true;
}

}  // namespace tw
