/*
 * Builds two judge reports for an event with 2022 scoring: how often each judge used each mark,
 * and how far each judge's totals and placings lie from the panel's. Both entry points check the
 * event row, read panels and element counts, load the routines into the shared GridResults, put
 * them in start order when a practice file exists, and write their parts in turn to AnalysisPages.
 * Practice marks are rewritten into the form of the panel's score strings, so one parser serves
 * both. The practice grid matches GridResults row by row, so neither may be reordered before
 * printing ends.
 */
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/name_tables.h"
#include "data/panel_codes.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "reports/report_helpers.h"
#include "results/judge_analysis.h"
#include "scoring/judge_grids.h"
#include "scoring/scoring2022.h"

namespace tw {
namespace {

// What both 2022 analyses read of the event: the element counts and the two panels.
struct Event2022 {
    int judges = 0;                            // J, counted judges a panel
    std::array<int, 3> counts{};               // required elements, hybrids, acrobatics
    int elements = 0;                          // E
    // Index J is present even when no alternate is named, with an empty name, so both lists can be
    // read up to J without a size check.
    std::array<std::vector<Judge>, 2> panels;  // elements, impression: J judges, then the alternate
    // One flag serves both panels: an alternate named on one gives the other an extra column too,
    // headed by an empty name.
    bool alternate = false;                    // either panel's alternate is named
    JudgeGridPanel layout;                     // for the entries' coach-card elements
};

// The officials cell is read strictly in sequence, so the order of the calls to Next matters. With
// J = 5, names 1 to 6 are passed over, 7 to 11 are the elements judges and 12 their alternate, 13
// to 17 the impression judges and 18 their alternate.
Event2022 ReadEvent2022(const MainFormStore& store, int row, std::string_view eventType) {
    const StringGrid& timetable = store.GridTimeTable;
    Event2022 e;
    e.judges = JudgesPerPanel(StrToInt(Trim(timetable.Cell(TimeTableCol::Panels, row))));
    for (size_t k = 0; k < 3; ++k)
        e.counts[k] =
            StrToInt(Trim(timetable.Cell(TimeTableCol::Tech1 + static_cast<int>(k), row)));
    // Every later loop over element marks runs to this limited sum, while the three counts keep
    // the timetable's own figures for the headings.
    e.elements = std::clamp(e.counts[0] + e.counts[1] + e.counts[2], 0, TeamSheetCol::kElements);
    OfficialsList officials(timetable.Cell(TimeTableCol::Judge, row));
    for (int skipped = 0; skipped < 6; ++skipped) officials.Next();
    for (std::vector<Judge>& panel : e.panels) {
        for (int j = 0; j <= e.judges; ++j) {
            Judge judge;
            judge.name = officials.Next();
            judge.nation = AnalysisNation(store.GridJudges, judge.name);
            panel.push_back(std::move(judge));
        }
        e.alternate = e.alternate || !Trim(panel.back().name).empty();
    }
    // The grid builders get this layout and the mark lists are cut by the same counts, so the two
    // must agree for an element's kind to stand beside its mark.
    CurrentElementLayout& elements = e.layout.elements;
    elements.RequiredElementCount = e.counts[0];
    elements.HybridCount = e.counts[1];
    elements.AcrobaticCount = e.counts[2];
    elements.ElementCount = e.elements;
    e.layout.judges = e.judges;
    e.layout.mixedDuet = IsMixedDuetEvent(eventType);
    return e;
}

// A judge's marks in a 2022 score string: after the judge's ";" the next `count` "^"-fields,
// read from `cursor`, which moves on; a field past the text is empty.
std::vector<std::string> TakeJudgeFields(std::string& cursor, int count) {
    // Moves behind the next ";", which also steps over whatever the previous call left unread.
    // With no ";" ahead the cursor empties, and the caller still gets `count` fields, all of them
    // empty.
    const size_t separator = cursor.find(';');
    cursor = separator == std::string::npos ? std::string{} : cursor.substr(separator + 1);
    std::vector<std::string> fields;
    // Only "^" ends a field here, so `count` must match what each judge has stored. From
    // ";7.50^8.00^;6.00^" a count of 2 takes "7.50" and "8.00" and leaves ";6.00^", ready for the
    // next judge's call.
    for (int f = 0; f < count; ++f) {
        const size_t end = cursor.find('^');
        if (end == std::string::npos) {
            fields.push_back(cursor);
            cursor.clear();
        } else {
            fields.push_back(cursor.substr(0, end));
            cursor.erase(0, end + 1);
        }
    }
    return fields;
}

// GridResults in start order with each entry's practice marks in its element and impression
// columns, five practice judges each, from the file's "Team" lines.
StringGrid PracticeMarks2022(const StringGrid& results, const IniFile& ini, int elements) {
    // The copy is widened to the full results layout if the source is narrower, so both mark
    // columns exist. Row 0 is copied like the others but gets no practice marks.
    StringGrid grid(std::max(results.ColCount(), ResultsCol::Count), results.RowCount());
    for (int row = 0; row < results.RowCount(); ++row) grid.SetRow(row, results.Row(row));
    for (int row = 1; row < grid.RowCount(); ++row) {
        // The key is numbered by row position, so the results must be in start order before this
        // runs, or marks would go to the wrong entry. An absent line reads as ";" and leaves every
        // field empty.
        std::string cursor = ini.ReadString("Scores", "Team" + std::to_string(row), ";");
        std::string elementText;
        std::string impressionText;
        for (int judge = 0; judge < 5; ++judge) {
            // Each judge has the element marks, three impression marks and two more fields that
            // are taken only to be passed over. With 7 elements that makes 12 fields: 0 to 6 go to
            // the elements, 7 to 9 to the impression, 10 and 11 nowhere.
            const std::vector<std::string> fields = TakeJudgeFields(cursor, elements + 5);
            elementText += ";";
            impressionText += ";";
            for (int f = 0; f < elements; ++f) elementText += fields[static_cast<size_t>(f)] + "^";
            for (int f = elements; f < elements + 3; ++f)
                impressionText += fields[static_cast<size_t>(f)] + "^";
        }
        // Both texts put ";" before each judge and "^" after each mark, which is the form
        // JudgeMarks expects. They replace the official marks in this copy only; the results
        // passed in stay as they are.
        grid.SetCell(EntryCol::Panel1Marks, row, elementText);
        grid.SetCell(EntryCol::Panel2Marks, row, impressionText);
    }
    return grid;
}

// Every judge's `count` marks of a score string, judges 1..`judges`; an empty mark as `empty`.
std::vector<std::vector<std::string>> JudgeMarks(const std::string& scoreString, int judges,
                                                 int count, std::string_view empty) {
    std::string cursor = scoreString;
    std::vector<std::vector<std::string>> marks;
    for (int j = 0; j < judges; ++j) {
        std::vector<std::string> fields = TakeJudgeFields(cursor, count);
        // The filler follows the caller's test for a missing mark: the distribution compares text
        // with "0.00", while the evaluation converts to a number and passes "0".
        for (std::string& field : fields)
            if (field.empty()) field = empty;
        marks.push_back(std::move(fields));
    }
    return marks;
}

// Sorting moves rows, so the grid builders are given the entry number stored in the row and not
// the row's position.
int EntryOf(const StringGrid& results, int row) {
    return StrToInt(results.Cell(ResultsCol::SourceRow, row));
}

// ---- Score distribution ----

// A counted routine's marks: [judge][element] and [judge][component], panel and practice.
struct RoutineMarks {
    // kinds[e] describes the mark at index e of each judge's element list, so indexes found by
    // searching here can be used directly there.
    std::vector<std::string> kinds;
    std::vector<std::vector<std::string>> elements, impressions;
    std::vector<std::vector<std::string>> practiceElements, practiceImpressions;
};

// Holds references to the event and the roster, so both must outlive every section built from it.
struct DistributionContext {
    const Event2022& event;
    const PracticeRoster& practice;
    int interfaceLanguage = 0;
};

// One section: the marks of judge column c for routine r come from `marks`, the section's
// items (elements of the category, or the one component) from `items`.
void DistributionSection(AnalysisPages& pages, const DistributionContext& context,
                         const std::vector<RoutineMarks>& routines, bool elementSection,
                         const std::string& heading, const std::string& category, int component) {
    const Event2022& event = context.event;
    const bool practiceOn = context.practice.On();
    const int practiceCount = practiceOn ? context.practice.count : 0;
    // The alternate is the column at index J. It takes part in the scale and the counts, but the
    // panel's highest and lowest marks further down come from the J counted judges alone.
    const int k = event.alternate ? event.judges + 1 : event.judges;
    const int j = event.judges;
    // The section's items of routine r: element indexes of the category, or the component.
    auto items = [&](const RoutineMarks& routine) {
        std::vector<size_t> chosen;
        if (elementSection) {
            // The category may stand anywhere in the kind's text, so a longer kind that contains
            // it is chosen as well.
            for (size_t e = 0; e < routine.kinds.size(); ++e)
                if (routine.kinds[e].find(category) != std::string::npos) chosen.push_back(e);
        } else {
            chosen.push_back(static_cast<size_t>(component));
        }
        return chosen;
    };
    auto panelMarks = [&](const RoutineMarks& r) -> const std::vector<std::vector<std::string>>& {
        return elementSection ? r.elements : r.impressions;
    };
    auto practiceMarks =
        [&](const RoutineMarks& r) -> const std::vector<std::vector<std::string>>& {
        return elementSection ? r.practiceElements : r.practiceImpressions;
    };

    // The scale: every mark of the source, all categories or all components, both tables.
    long double top = 0;
    // With no mark above zero, top stays 0 and bottom stays 10, and the scale loop then prints no
    // line at all.
    long double bottom = 10;
    auto widen = [&](const std::vector<std::vector<std::string>>& marks) {
        for (const std::vector<std::string>& judge : marks)
            for (const std::string& mark : judge) {
                if (mark == "0.00") continue;
                const long double value = StrToFloat(mark);
                if (value > top) top = value;
                if (value > 0 && value < bottom) bottom = value;
            }
    };
    for (const RoutineMarks& r : routines) {
        widen(panelMarks(r));
        if (practiceOn) widen(practiceMarks(r));
    }

    // The figures fill in stages: high and low first, repeats while the scale lines print, too
    // high and too low last. The summary lines must come after all three.
    struct Column {
        bool practice = false;
        int judge = 0;  // 0-based
        Judge who;
        int repeats = 0;
        long double high = 0, low = 10;
        int tooHigh = 0, tooLow = 0;
        int count = 0;
    };
    std::array<std::vector<Column>, 2> columns;
    for (int c = 0; c < k; ++c)
        columns[0].push_back(
            {false, c, event.panels[elementSection ? 0 : 1][static_cast<size_t>(c)]});
    for (int n = 0; n < practiceCount; ++n)
        columns[1].push_back(
            {true, n, context.practice.judges[elementSection ? 0 : 1][static_cast<size_t>(n)]});
    auto marksOf = [&](const Column& c, const RoutineMarks& r) -> const std::vector<std::string>& {
        return (c.practice ? practiceMarks(r) : panelMarks(r))[static_cast<size_t>(c.judge)];
    };

    // Sends one line to the main table and its counterpart to the practice table. Cells get their
    // column by reference and may change it, as the scale lines do with repeats, so the function
    // must run just once for each column and line.
    auto line = [&](const std::string& lead, auto cell) {
        std::array<std::string, 2> texts{lead, lead};
        for (size_t kind = 0; kind < 2; ++kind)
            for (Column& c : columns[kind]) texts[kind] += cell(c);
        pages.Add(std::move(texts[0]), "", std::move(texts[1]));
    };
    pages.Add(heading, "", heading + " - Practice Judges");
    pages.AddAll("    Routines : " + std::to_string(routines.size()));
    const std::string lead(8, ' ');
    line(lead, [](const Column& c) { return PadRight(LastNamePart(c.who.name), 16); });
    line(lead, [](const Column& c) { return PadRight(FirstNamePart(c.who.name), 16); });
    line(lead, [](const Column& c) { return PadRight(c.who.nation, 16); });
    pages.AddAll("");
    line("Scale   ", [](const Column&) { return PadRight("Scores Used", 16); });

    for (std::vector<Column>& kind : columns)
        for (Column& c : kind)
            for (const RoutineMarks& r : routines)
                for (const size_t item : items(r)) {
                    const std::string& mark = marksOf(c, r)[item];
                    if (mark == "0.00") continue;
                    const long double value = StrToFloat(mark);
                    // Catches zero element marks written in another way, such as "0.0", which the
                    // text test above lets through and which would otherwise pull an official
                    // judge's low down to zero.
                    if (elementSection && !c.practice && value <= 0) continue;
                    c.high = std::max(c.high, value);
                    c.low = std::min(c.low, value);
                }
    const auto units = [](long double value) {
        return static_cast<long long>(Round(value * 10000));
    };
    for (long long x = units(top); x >= units(bottom); x -= 2500) {
        const std::string text = FormatFloat("0.00", static_cast<long double>(x) / 10000);
        line(" " + PadRight(text, 4) + " ", [&](Column& c) {
            int count = 0;
            // Marks are matched as text, so "8.50" counts on the 8.50 line and "8.5" does not.
            for (const RoutineMarks& r : routines)
                for (const size_t item : items(r))
                    if (marksOf(c, r)[item] == text) ++count;
            // Every use of a value after the first is a repeat: three marks of 8.00 and two of
            // 7.50 add 2 and 1, and the Repeats line shows 3.
            if (count >= 2) c.repeats += count - 1;
            return "  --  " +
                   (count == 0 ? std::string(4, ' ') : PadRight(std::to_string(count), 4)) + "--" +
                   std::string(4, ' ');
        });
    }

    // Too high and too low against the J counted judges of the same item.
    for (const RoutineMarks& r : routines)
        for (const size_t item : items(r)) {
            // Two lows are kept because zeros matter to one test only. Counted marks 0.00, 7.50
            // and 8.25 give 7.50 as the lowest positive mark and 0 as the lowest of all.
            long double panelMax = 0;
            long double panelMinPositive = 10;
            long double panelMinAll = 10;
            std::vector<long double> values;
            for (int judge = 0; judge < j; ++judge) {
                const long double value =
                    StrToFloat(panelMarks(r)[static_cast<size_t>(judge)][item]);
                values.push_back(value);
                panelMax = std::max(panelMax, value);
                panelMinAll = std::min(panelMinAll, value);
                if (value > 0) panelMinPositive = std::min(panelMinPositive, value);
            }
            const auto atMax = std::count(values.begin(), values.end(), panelMax);
            const auto atMin = std::count(values.begin(), values.end(), panelMinPositive);
            // The panel must differ by more than half a point before its own judges are singled
            // out. Marks 8.00, 8.25 and 8.50 single out nobody; with 8.75 as the last, the spread
            // is 0.75, so 8.00 is too low and 8.75 too high. Quarters are exact in binary, so
            // these comparisons need no tolerance.
            const bool spread = panelMax - panelMinPositive > 0.5L;
            for (Column& c : columns[0]) {
                const std::string& mark = marksOf(c, r)[item];
                if (mark == "0.00" || !spread) continue;
                const long double value = StrToFloat(mark);
                // An extreme shared by two counted judges singles out neither of them, since the
                // count is then 2.
                if (value == panelMax && atMax == 1) ++c.tooHigh;
                if (value == panelMinPositive && atMin == 1) ++c.tooLow;
            }
            for (Column& c : columns[1]) {
                const std::string& mark = marksOf(c, r)[item];
                if (mark == "0.00") continue;
                const long double value = StrToFloat(mark);
                // For an element the zeros of counted judges take part, so a single counted zero
                // means no practice mark can be too low there. Impression marks use the lowest
                // positive mark and also need the half-point spread.
                const long double panelMin = elementSection ? panelMinAll : panelMinPositive;
                if (!elementSection && !spread) continue;
                // A practice mark must lie strictly outside the panel's range: against counted
                // marks from 7.50 to 8.50, a practice 8.50 is within it and 8.75 is too high.
                if (value > panelMax) ++c.tooHigh;
                if (value > 0 && value < panelMin) ++c.tooLow;
            }
        }

    pages.AddAll(" ");
    line(PadRight("Repeats", 8), [](const Column& c) {
        return "**  " + PadRight(FormatFloat("0", c.repeats), 4) + "**" + std::string(6, ' ');
    });
    auto value = [](long double v) {
        return std::string(3, ' ') + PadRight(FormatFloat("0.00", v), 4) + std::string(9, ' ');
    };
    line(PadRight("High", 8), [&](const Column& c) { return value(c.high); });
    line(PadRight("Low", 8), [&](const Column& c) { return value(c.low); });
    line(PadRight("Range", 8), [&](const Column& c) { return value(std::abs(c.high - c.low)); });
    line(PadRight("Too High", 8), [](const Column& c) {
        return std::string(4, ' ') + PadRight(std::to_string(c.tooHigh), 4) + std::string(8, ' ');
    });
    line(PadRight("Too Low", 8), [](const Column& c) {
        return std::string(4, ' ') + PadRight(std::to_string(c.tooLow), 4) + std::string(8, ' ');
    });
    // The page is filled up before the practice table is moved in behind it. The middle text of
    // each line was left empty, so no continuation is asked for.
    pages.FillPage();
    pages.MoveContinuation(false);
    pages.MovePractice(true);
}

// A part pairs one element category with the impression component of the same number, so part 2
// prints the hybrids and then the second component. The routines are gathered anew on each call,
// and rows that AnalysisIncludes turns down are left out of every count.
void BuildScoreDistributionPart2022(int part, AnalysisPages& pages,
                                    const DistributionContext& context, Competition& competition,
                                    const StringGrid& practiceGrid) {
    MainFormStore& store = competition.main;
    const StringGrid& results = store.GridResults;
    const Event2022& event = context.event;
    const int k = event.alternate ? event.judges + 1 : event.judges;
    std::vector<RoutineMarks> routines;
    for (int row = 1; row < results.RowCount(); ++row) {
        if (!AnalysisIncludes(results, row, store.Settings)) continue;
        RoutineMarks r;
        r.impressions = JudgeMarks(results.Cell(EntryCol::Panel2Marks, row), k, 3, "0.00");
        // Five practice judges are parsed whatever the roster's count is; the section then makes
        // columns only for the first `count` of them.
        if (context.practice.On())
            r.practiceImpressions =
                JudgeMarks(practiceGrid.Cell(EntryCol::Panel2Marks, row), 5, 3, "0.00");
        JudgeGridTwin grids;
        BuildJudgeGrid3Elements(grids, event.layout, competition, EntryOf(results, row));
        // Grid rows of elements start at 1 while the lists start at 0, so element 1 becomes
        // kinds[0], beside mark 0.
        for (int e = 1; e <= event.elements; ++e) r.kinds.push_back(grids.JudgeGrid.Cell(0, e));
        r.elements =
            JudgeMarks(results.Cell(EntryCol::Panel1Marks, row), k, event.elements, "0.00");
        if (context.practice.On())
            r.practiceElements = JudgeMarks(practiceGrid.Cell(EntryCol::Panel1Marks, row), 5,
                                            event.elements, "0.00");
        routines.push_back(std::move(r));
    }
    static constexpr std::array<std::string_view, 3> kCategories{"TRE", "HYBRID", "ACRO"};
    static constexpr std::array<std::string_view, 3> kHeadings{"    Elements (", "    Hybrids (",
                                                               "    Acrobatics ("};
    const auto slot = static_cast<size_t>(part - 1);
    // A category without required elements gets no section, but the impression component of the
    // part is printed in either case.
    if (event.counts[slot] > 0)
        DistributionSection(pages, context, routines, true,
                            std::string(kHeadings[slot]) + std::to_string(event.counts[slot]) + ")",
                            std::string(kCategories[slot]), 0);
    DistributionSection(
        pages, context, routines, false,
        "    " + std::string(PanelNameTable[3 + slot].In(context.interfaceLanguage)), {}, part - 1);
}

// ---- Evaluation ----

struct EvaluationRow2022 {
    std::string key;
    int resultsRow = 0;
    long double total = 0;  // the part total as its one-decimal text reads
    std::string totalText;
    int place = 0;
    std::vector<std::string> totals;          // per official judge, "0.0"
    std::vector<std::string> practiceTotals;  // per practice judge
};

// Four decimals, kept as one-decimal text.
std::string RoundedText(long double value) {
    // Settling on four decimals first removes binary noise just under a tie: 85.249997 becomes
    // 852499.97 + 0.5, is cut to 852500 and reads 85.25 before the one-decimal format rounds it.
    const long double rounded = static_cast<long double>(Trunc(value * 10000 + 0.5L)) / 10000;
    return FormatFloat("0.0", rounded);
}

// Text that is not a number counts as zero in the totals.
long double MarkValue(const std::string& mark) { return StrToFloatDef(mark, 0); }

// Works in three passes: total each routine for the panel and for each judge, rank the routines by
// panel total, then print each judge's difference and deviation. A judge's placing needs that
// judge's totals for all routines, so no result line can print before the first pass is complete.
void BuildJudgeEvaluationPart2022(int part, int timetableRow, AnalysisPages& pages,
                                  const Event2022& event, const PracticeRoster& practice,
                                  const StringGrid& practiceGrid,
                                  const std::array<long double, 6>& factors,
                                  std::string_view eventType, Competition& competition) {
    MainFormStore& store = competition.main;
    StringGrid& results = store.GridResults;
    (void)timetableRow;
    const int jpp = event.judges;
    const int n = event.alternate ? jpp + 1 : jpp;
    const int practiceCount = practice.On() ? practice.count : 0;
    const int items = part == 1 ? event.elements : 3;

    // Part 1 leaves its last page open and it is closed here, while part 2 closes its own at the
    // end. The parts therefore have to run as 1 and then 2 on the same pages.
    if (part == 2) {
        pages.FillPage();
        pages.MovePractice(true);
    }
    std::vector<EvaluationRow2022> rows;
    for (int row = 1; row < results.RowCount(); ++row) {
        if (!AnalysisIncludes(results, row, store.Settings)) continue;
        const int column = part == 1 ? EntryCol::Panel1Marks : EntryCol::Panel2Marks;
        const auto marks = JudgeMarks(results.Cell(column, row), n, items, "0");
        const auto practiceMarks = JudgeMarks(practiceGrid.Cell(column, row), 5, items, "0");
        // Each item's weight: its DD and factor for an element, the factor times three for an
        // impression mark.
        std::vector<long double> weights;
        std::vector<long double> panelWeights;
        if (part == 1) {
            JudgeGridTwin grids;
            BuildJudgeGrid3(grids, event.layout, competition, EntryOf(results, row), false);
            // Grid column 1 is read as the DD and column 2 as the kind. A DD that is not a number
            // becomes 0 and takes the element out of the panel's and the judges' totals alike.
            for (int e = 1; e <= items; ++e) {
                const std::string& kind = grids.JudgeGrid.Cell(2, e);
                long double weight = StrToFloatDef(grids.JudgeGrid.Cell(1, e), 0);
                if (kind == "TRE") weight *= factors[0];
                if (IsHybridPart(kind)) weight *= factors[1];
                if (kind == "ACRO") weight *= factors[2];
                weights.push_back(weight);
                panelWeights.push_back(weight);
            }
        } else {
            for (size_t r = 0; r < 3; ++r) {
                // The panel's impression value is a sum of three marks' worth, so a single judge's
                // mark is tripled to compare with it. Five marks of 8.00 give the panel 40 - 8 - 8
                // = 24 times the factor, and one judge 8 * 3 = 24 times the factor.
                weights.push_back(factors[3 + r] * 3);
                panelWeights.push_back(factors[3 + r]);
            }
        }
        long double total = 0;
        for (size_t item = 0; item < static_cast<size_t>(items); ++item) {
            long double sum = 0, high = 0, low = 0;
            // Stops at J, so the alternate never affects the panel total although a total of its
            // own is printed.
            for (int j = 0; j < jpp; ++j) {
                const long double mark = MarkValue(marks[static_cast<size_t>(j)][item]);
                sum += mark;
                high = j == 0 ? mark : std::max(high, mark);
                low = j == 0 ? mark : std::min(low, mark);
            }
            long double value = sum;
            // With four judges the average, rounded to a quarter, stands in for a fifth mark
            // before the extremes go. Marks 7.00, 7.50, 8.00 and 8.50 sum to 31, and 31 + 7.75 -
            // 8.50 - 7.00 = 23.25.
            if (jpp == 4) value = sum + RoundToQuarter(sum / 4) - high - low;
            if (jpp == 5) value = sum - high - low;
            // An element counts as the average of the three marks' worth left, so the 23.25 above
            // becomes 7.75 before its weight is applied.
            if (part == 1 && (jpp == 3 || jpp == 4 || jpp == 5)) value /= 3;
            total += value * panelWeights[item];
        }
        EvaluationRow2022 r;
        const std::string& members = results.Cell(EntryCol::Swimmers, row);
        // Drops the first and last character of the cell to get the key used for the draw and name
        // lookups. The length test matters because substr(1) on an empty string throws.
        r.key = members.size() >= 2 ? members.substr(1, members.size() - 2) : std::string{};
        r.resultsRow = row;
        r.totalText = RoundedText(total);
        // Reading the total back from its text makes order, ties and differences agree with the
        // printed figure: 85.32 and 85.28 both become 85.3 and tie.
        r.total = StrToFloat(r.totalText);
        auto judgeTotal = [&](const std::vector<std::string>& judgeMarks) {
            long double sum = 0;
            for (size_t item = 0; item < static_cast<size_t>(items); ++item)
                sum += MarkValue(judgeMarks[item]) * weights[item];
            return RoundedText(sum);
        };
        for (const auto& judgeMarks : marks) r.totals.push_back(judgeTotal(judgeMarks));
        for (int p = 0; p < practiceCount; ++p)
            r.practiceTotals.push_back(judgeTotal(practiceMarks[static_cast<size_t>(p)]));
        rows.push_back(std::move(r));
    }
    // Stable, so routines with equal totals keep the order they have in the results.
    std::stable_sort(
        rows.begin(), rows.end(),
        [](const EvaluationRow2022& a, const EvaluationRow2022& b) { return a.total > b.total; });
    // Ties share a place and the next place is skipped: 90.1, 88.4, 88.4 and 87.0 are placed 1, 2,
    // 2 and 4.
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i].place = i > 0 && rows[i].totalText == rows[i - 1].totalText
                            ? rows[i - 1].place
                            : static_cast<int>(i) + 1;

    // The flag tells the cell function whether the index is that of a practice judge or an
    // official one. Without practice judges the side text is the lead alone.
    auto line = [&](const std::string& lead, auto cell) {
        std::string main = lead;
        for (int j = 0; j < n; ++j) main += cell(false, j);
        std::string side = lead;
        for (int p = 0; p < practiceCount; ++p) side += cell(true, p);
        pages.Add(std::move(main), "", std::move(side));
    };
    pages.AddAll(part == 1 ? "    Elements" : "    Artistic Impression");
    const std::vector<Judge>& panel = event.panels[static_cast<size_t>(part - 1)];
    auto practiceName = [&](int p) {
        return practice.judges[static_cast<size_t>(part - 1)][static_cast<size_t>(p)].name;
    };
    const std::string blank(30, ' ');
    line(blank, [&](bool side, int j) {
        return PadRight(LastNamePart(side ? practiceName(j) : panel[static_cast<size_t>(j)].name),
                        18);
    });
    line(blank, [&](bool side, int j) {
        return PadRight(FirstNamePart(side ? practiceName(j) : panel[static_cast<size_t>(j)].name),
                        18);
    });
    line(blank, [&](bool side, int j) {
        if (side) return PadRight("(PRACTICE)", 18);
        return PadRight(j < jpp ? panel[static_cast<size_t>(j)].nation : std::string("(ALT)"), 18);
    });
    pages.AddAll("");
    line("Score " + PadRight("Pl", 3) + PadRight("Draw", 5) + PadRight("Entry Name", 15) + " ",
         [](bool, int) { return "Score " + PadRight("Diff", 5) + PadRight("  Dev", 4) + "   "; });
    const bool individual = eventType == "0" || IsIndividualEvent(eventType);
    for (const EvaluationRow2022& row : rows) {
        const std::string lead =
            PadLeft(row.totalText, 5) + " " + PadRight(std::to_string(row.place), 4) +
            PadRight(AnalysisDraw(results, row.key), 4) +
            PadRight(AnalysisEntryName(competition, results, eventType, row.key, 12, true), 12) +
            (individual ? " " : "  ");
        line(lead, [&](bool side, int j) {
            auto totalOf = [&](const EvaluationRow2022& r) {
                return StrToFloat(side ? r.practiceTotals[static_cast<size_t>(j)]
                                       : r.totals[static_cast<size_t>(j)]);
            };
            const long double own = totalOf(row);
            // The judge's own ranking is one more than the number of routines given a higher
            // total, so ties share a placing here too. If the panel places a routine 2nd and the
            // judge has three above it, the placing is 4 and the deviation 2; a deviation of 0
            // prints as blanks.
            int placing = 1;
            for (const EvaluationRow2022& other : rows)
                if (totalOf(other) > own) ++placing;
            const int deviation = std::abs(row.place - placing);
            // The parts add up to 2 + 6 + 5 + 1 + 3 + 1 = 18 characters, the width of the name
            // columns above.
            return "  " + PadLeft(FormatFloat("0.0", own), 6) +
                   PadLeft(FormatFloat("0.0", own - row.total), 5) + " " +
                   PadLeft(deviation == 0 ? std::string{} : std::to_string(deviation), 3) + " ";
        });
    }
    if (part == 2) {
        pages.FillPage();
        pages.MovePractice(true);
    }
}

}  // namespace

// Returns false, after telling the user, when the event is not found; the form's captions are
// still untouched at that point.
bool BuildJudgeScoreDistribution2022(ReportForms& forms, Competition& competition, Ui& ui,
                                     const EventChoice& choice, int timetableRow) {
    MainFormStore& store = competition.main;
    if (timetableRow < 2 ||
        !FindEventRow(store.GridTimeTable, choice.group, choice.event, choice.round)) {
        ShowEventNotFound(ui);
        return false;
    }
    const StringGrid& timetable = store.GridTimeTable;
    const std::string eventType = std::to_string(choice.event);
    const PracticeRoster practice = ReadPracticeRoster(store, timetableRow, 3);
    const Event2022 event = ReadEvent2022(store, timetableRow, eventType);
    ReportLayout& layout = forms.portrait;
    // Appends to the caption already on the form, so a second run on the same form would add the
    // event title again.
    layout.title.caption += " " + FormatEventTitle(timetable, PickedEventOf(store, choice), true);
    layout.headingEnglish.caption.clear();
    layout.headingFrench.caption.clear();
    LoadAnalysedRoutines(store, ui, choice);
    StringGrid practiceGrid(ResultsCol::Count, 1);
    if (practice.fileExists) {
        // Sorting has to come after the routines are loaded and before the practice marks are
        // read, because those are looked up by start position.
        SortScoringRowsByOrder(store.GridResults);
        practiceGrid = PracticeMarks2022(store.GridResults, practice.ini, event.elements);
    }
    AnalysisPages pages(layout.lines, forms.LinesPerPage(LayoutKind::Portrait), practice.On());
    const DistributionContext context{event, practice, store.Settings.Language};
    for (int part = 1; part <= 3; ++part)
        BuildScoreDistributionPart2022(part, pages, context, competition, practiceGrid);
    return true;
}

bool BuildJudgeEvaluation2022(ReportForms& forms, Competition& competition, Ui& ui,
                              const EventChoice& choice, int timetableRow) {
    MainFormStore& store = competition.main;
    if (timetableRow < 2 ||
        !FindEventRow(store.GridTimeTable, choice.group, choice.event, choice.round)) {
        ShowEventNotFound(ui);
        return false;
    }
    const StringGrid& timetable = store.GridTimeTable;
    const std::string eventType = std::to_string(choice.event);
    // Indexes 0 to 2 weight required elements, hybrids and acrobatics, and 3 to 5 the three
    // impression components.
    const std::array<long double, 6> factors = LoadElementFactors(timetable, timetableRow);
    const Event2022 event = ReadEvent2022(store, timetableRow, eventType);
    ReportLayout& layout = forms.landscape;
    layout.compDates.caption =
        FormatEventDate(timetable.Cell(TimeTableCol::Day, timetableRow),
                        timetable.Cell(TimeTableCol::Start, timetableRow), store.Settings);
    layout.title.caption += " " + FormatEventTitle(timetable, PickedEventOf(store, choice), true);
    layout.headingEnglish.caption.clear();
    layout.headingFrench.caption.clear();
    LoadAnalysedRoutines(store, ui, choice);
    const PracticeRoster practice = ReadPracticeRoster(store, timetableRow, 3);
    // Without a practice file this grid keeps row 0 only and holds no marks.
    StringGrid practiceGrid(ResultsCol::Count, 1);
    if (practice.fileExists) {
        SortScoringRowsByOrder(store.GridResults);
        practiceGrid = PracticeMarks2022(store.GridResults, practice.ini, event.elements);
    }
    AnalysisPages pages(layout.lines, forms.LinesPerPage(LayoutKind::Landscape), practice.On());
    for (int part = 1; part <= 2; ++part)
        BuildJudgeEvaluationPart2022(part, timetableRow, pages, event, practice, practiceGrid,
                                     factors, eventType, competition);
    return true;
}

}  // namespace tw
