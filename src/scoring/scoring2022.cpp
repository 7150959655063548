/*
 * Scores routines under the 2022 system: one entry's marks are edited in a judge grid, packed into
 * strings in the entry's row, and turned from there into panel results and a total.
 * ShowEntryScores2022 has the grid built and notes whose marks it shows; StoreEntryScores2022
 * checks the cells, writes the strings and passes ComputeRoutineScore2022 on for the scoring. The
 * scoring reads those strings, not the grid, so packing and reading must agree. Grid rows are the
 * elements, three impression rows and three sync counts; column 1 is the DD and judges start at
 * column 2.
 */
#include "scoring/scoring2022.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/grid_layouts.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/text/cp1252_literal.h"
#include "scoring/ranking.h"
#include "scoring/score_typing.h"

namespace tw {

namespace {

long double TowardZero(long double x) { return std::trunc(x); }
// Half a unit of the fourth decimal is added before the cut, so a positive 1.23456 becomes
// 12346.1, then 12346, then 1.2346.
long double Round4(long double x) { return TowardZero(x * 10000 + 0.5L) / 10000; }

// The factor of a judge-grid row by its label and place.
long double RowFactor(const JudgeGridPanel& panel, int row) {
    const int n = panel.elements.ElementCount;
    // The three impression rows take factors 3 to 5 of the array: row n + 1 gives index 3. The
    // sync rows below them have no factor and get 1.
    if (row > n && row <= n + 3) return panel.factors[static_cast<size_t>(3 + row - n - 1)];
    if (row > n) return 1.0L;
    const std::string label = Trim(panel.JudgeGrid.Cell(0, row));
    long double factor = 1.0L;
    // The tests run in order and a later match replaces an earlier one, so a label that holds both
    // "TRE" and "ACRO" gets the ACRO factor. A label that matches none keeps 1.
    if (label.find("TRE") != std::string::npos) factor = panel.factors[0];
    if (IsHybridPart(label)) factor = panel.factors[1];
    if (label.find("ACRO") != std::string::npos) factor = panel.factors[2];
    return factor;
}

int PanelJudges(const JudgeGridPanel& panel, int p) {
    return p == 1   ? panel.elementJudges
           : p == 2 ? panel.impressionJudges
                    : panel.elements.SyncJudgeCount;
}

// The judges' marks of one panel row, as the stored string gives them.
struct RowMarks {
    int gridRow = 0;
    long double dd = 1;
    long double factor = 1;
    std::vector<long double> marks;
    long double sum = 0;
    // Both start outside the range of marks, so the first mark read replaces them.
    long double highest = -100;
    long double lowest = 100;
};

// Judge field k gives its "^" sub-fields for the rows in turn; once no "^" is left, what remains
// stands for every row left ("0.0" is a zero everywhere; nothing left is no number).
std::vector<std::vector<long double>> ReadJudges(std::string_view scores, int judges, int rows) {
    std::string_view text = WithoutFirstSemicolon(scores);
    std::vector<std::vector<long double>> result;
    for (int k = 0; k < judges; ++k) {
        std::string field(JudgeField(text, k));
        // A judge with no field at all counts as zero on every row, where an empty text would make
        // StrToFloat throw.
        if (field.empty()) field = "0.0";
        std::vector<long double> marks;
        std::string_view rest = field;
        for (int r = 0; r < rows; ++r) {
            const size_t hat = rest.find('^');
            // The rest is not used up here, so it is read again for each later row: "7.50^8.00"
            // over three rows gives 7.5, 8 and 8.
            if (hat == std::string_view::npos) {
                marks.push_back(StrToFloat(Trim(rest)));
                continue;
            }
            marks.push_back(StrToFloat(Trim(rest.substr(0, hat))));
            rest.remove_prefix(hat + 1);
        }
        result.push_back(std::move(marks));
    }
    return result;
}

std::string JoinedJudges(const std::vector<int>& judges, std::string_view joiner) {
    std::string text;
    for (size_t i = 0; i < judges.size(); ++i) {
        if (i > 0) text += joiner;
        text += std::to_string(judges[i]);
    }
    return text;
}

// `missing` holds judge numbers from 1, and `replacement` is the mark as it will be shown. The
// caller asks only when at least one judge gave a mark, so the count of other judges is never
// zero.
Bilingual MissingMarkQuestion(const std::vector<int>& missing, int judges, std::string_view label,
                              const std::string& replacement) {
    const std::string count = std::to_string(missing.size());
    const bool one = missing.size() == 1;
    const std::string others = std::to_string(judges - static_cast<int>(missing.size()));
    std::string english = "We are missing " + count +
                          (one ? " score for judge #" + JoinedJudges(missing, "")
                               : " scores for judges " + JoinedJudges(missing, " and ")) +
                          " on element " + std::string(label) +
                          "\r\rPress YES if we just missed a score. We will take the average of "
                          "the other " +
                          others + " judge(s) : " + replacement + "\r\r" +
                          (one ? "Press NO if the judges could not agree and we should keep the "
                                 "zero."
                               : "Press NO if the judges could not agree and we should keep the "
                                 "zeroes.");
    std::string french = "Il vous manque " + count +
                         (one ? " pointage du juge #" + JoinedJudges(missing, "")
                              : " pointages des juges " + JoinedJudges(missing, " et ")) +
                         " du element " + std::string(label) +
                         "\r\rCliquer OUI si le note est manquant. Nous tiendrons compte de la "
                         "moyenne des autres " +
                         others + " juge(s) : " + replacement +
                         "\r\rCliquer NON si les juges ne sont pas d`accord et de utiliser le "
                         "zero dans le calcul.";
    return {english, french};
}

bool IsWholeCount(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Adding half a quarter before the cut gives the nearest quarter, with ties going up for positive
// values: 7.40 becomes 30.1 quarters, cut to 30, which is 7.50; 7.30 becomes 29.7, cut to 29,
// which is 7.25.
long double RoundToQuarter(long double x) { return TowardZero((x + 0.125L) / 0.25L) * 0.25L; }

// RowFactor relies on this order: the first three factors go by the element's label, the last
// three belong to the impression rows. A blank or unreadable factor is 1, which leaves the score
// as it is.
std::array<long double, 6> LoadElementFactors(const StringGrid& timeTable, int row) {
    constexpr std::array<int, 6> kColumns{TimeTableCol::Factor1, TimeTableCol::Factor2,
                                          TimeTableCol::Factor3, TimeTableCol::Factor4,
                                          TimeTableCol::Factor5, TimeTableCol::Factor6};
    std::array<long double, 6> factors{};
    for (size_t i = 0; i < factors.size(); ++i)
        factors[i] = StrToFloatDef(Trim(timeTable.Cell(kColumns[i], row)), 1.0L);
    return factors;
}

// Builds the map of cells that can be marked: "1" is open, "0" closed. CompleteJudgeGrid fills,
// and StoreEntryScores2022 checks, only the open ones. The n + 7 rows are the heading, n elements,
// three impression rows and three sync rows. The DD column is open for elements only, and a
// judge's column only where that panel seats so many judges: with five element and three sync
// judges, judge 4 is open on the elements and closed on the sync rows.
void FillJudgeGridMirror(JudgeGridPanel& panel) {
    const int n = panel.elements.ElementCount;
    const int judges = panel.judges;
    StringGrid& mirror = panel.JudgeGridMirror;
    mirror = StringGrid(judges + 3, n + 7);
    for (int row = 1; row < n + 7; ++row) {
        const bool element = row <= n;
        const int seated = element        ? panel.elementJudges
                           : row <= n + 3 ? panel.impressionJudges
                                          : panel.elements.SyncJudgeCount;
        mirror.SetCell(0, row, "0");
        mirror.SetCell(1, row, element ? "1" : "0");
        for (int judge = 1; judge <= judges; ++judge)
            mirror.SetCell(judge + 1, row, judge <= seated ? "1" : "0");
        mirror.SetCell(judges + 2, row, "1");
    }
    for (int col = 0; col < judges + 3; ++col) mirror.SetCell(col, 0, "0");
}

void ShowScoringCoachCard(JudgeGridPanel& panel, const StringGrid& entries, int entry) {
    panel.coachCardFile = entries.Cell(EntryCol::CoachCardFile, entry);
    panel.GridCC = CoachCardView(panel.GridElements2, panel.elements.ElementCount, panel.mixedDuet);
}

// Copies the scored rows of the card under a fresh heading and adds a TOTAL line. Other functions
// here read the result by column number (2 is the part, 3 to 5 the base mark, difficulty and
// bonus, 6 the DD), so the order of the columns must stay.
StringGrid CoachCardView(const StringGrid& source, int elementCount, bool mixedDuet) {
    const int count = CountScoredElements(source, elementCount);
    StringGrid cc(7, count + 2);
    cc.SetRow(0, {"TIME", "#", "PART", "BM", "DIFFICULTY", "BONUS", "DD"});
    long double total = 0;
    int target = 1;
    for (const auto [row, transition] : ScoredCardRows(source, count, mixedDuet)) {
        cc.SetRow(
            target++,
            {source.Cell(TeamSheetCol::Time, row), source.Cell(TeamSheetCol::Element, row),
             source.Cell(TeamSheetCol::Part, row), source.Cell(TeamSheetCol::BaseMark, row),
             source.Cell(TeamSheetCol::DeclaredDifficulty, row),
             source.Cell(TeamSheetCol::Bonus, row), source.Cell(TeamSheetCol::Difficulty, row)});
        // Transitions are listed but stay out of the total. A DD that is no number adds 0.
        if (!transition)
            total += StrToFloatDef(Trim(source.Cell(TeamSheetCol::Difficulty, row)), 0);
    }
    cc.SetCell(5, target, "TOTAL");
    cc.SetCell(6, target, FormatFloat("0.000", total));
    return cc;
}

// Puts each judge's own figure for one panel into the scoring grid: the mean of the elements, the
// mean of the three impression marks, or the weighted sum of the sync counts. Panel 1 starts the
// cell afresh and panels 2 and 3 append to it, so the calls must come in the order 1, 2, 3; a
// repeated panel 2 would add a field. On false, the judges before the unreadable one have already
// been written.
bool ShowJudgeSummary2022(ScoringSession& session, int panel, int row, std::string_view scores) {
    const int n = session.panel2022.elements.ElementCount;
    const std::string_view text = WithoutFirstSemicolon(scores);
    StringGrid& grid = session.ScoringGrid;
    for (int k = 1; k <= session.layout.judgesPerPanel; ++k) {
        const std::string_view field = JudgeField(text, k - 1);
        const int rows = panel == 1 ? n : 3;
        if (rows == 0) return false;
        long double sum = 0;
        for (int i = 0; i < rows; ++i) {
            const std::string value = Trim(StoredValue(field, i));
            // A blank adds nothing but still counts in the divisor: 7.00, 8.00 and a blank over
            // three elements show 5.00.
            if (value.empty()) continue;
            const std::optional<long double> mark = [&]() -> std::optional<long double> {
                try {
                    return StrToFloat(value);
                } catch (const ConvertError&) {
                    return std::nullopt;
                }
            }();
            if (!mark) return false;
            sum += panel == 3 ? *mark * kSyncWeights[static_cast<size_t>(i)] : *mark;
        }
        const int col = ScoringCol::FirstJudge + k - 1;
        if (panel == 1)
            grid.SetCell(col, row, FormatFloat("0.00", sum / n));
        else
            grid.SetCell(
                col, row,
                grid.Cell(col, row) + ";" + FormatFloat("0.00", panel == 2 ? sum / 3 : sum));
    }
    return true;
}

// Brings one row's marks down to a single figure. Sync counts are averaged for two or three
// judges, and otherwise the sum stands. For the other panels, five judges lose the highest and
// lowest, and four lose them too but gain their mean, rounded to a quarter, as a third mark: 7.00,
// 7.50, 8.00 and 8.00 give 7.75 + 15.50 = 23.25. Panel 1 then divides by three, here 7.75, while
// panel 2 keeps the sum of three. One or two judges give their plain sum.
long double PanelRowAverage2022(int panel, int judges, long double sum, long double highest,
                                long double lowest) {
    if (panel == 3) {
        if (judges == 2) return sum * 0.5L;
        if (judges == 3) return sum / 3;
        return sum;
    }
    long double middle = sum;
    if (judges == 4) middle = RoundToQuarter(sum / 4) + sum - highest - lowest;
    if (judges == 5) middle = sum - highest - lowest;
    return panel == 1 && judges >= 3 && judges <= 5 ? middle / 3 : middle;
}

// Scores a single row from the grid as it stands, with blanks as zero. Each row is rounded here,
// whereas ComputeRoutineScore2022 rounds only the panel's sum, so these figures need not add up
// exactly to the panel result. `dd` is read for element rows only and throws there when it is no
// number.
long double JudgeGridRowScore(const JudgeGridPanel& panel, int judges, int row,
                              std::string_view dd) {
    const int n = panel.elements.ElementCount;
    long double sum = 0;
    long double highest = 0;
    long double lowest = 100;
    for (int k = 1; k <= judges; ++k) {
        std::string text = Trim(panel.JudgeGrid.Cell(k + 1, row));
        const long double mark = StrToFloat(text.empty() ? "0" : text);
        sum += mark;
        highest = std::max(highest, mark);
        lowest = std::min(lowest, mark);
    }
    long double score = 0;
    if (row <= n)
        score = PanelRowAverage2022(1, judges, sum, highest, lowest) * StrToFloat(dd) *
                RowFactor(panel, row);
    else if (row <= n + 3)
        score = PanelRowAverage2022(2, judges, sum, highest, lowest) * RowFactor(panel, row);
    else
        score = PanelRowAverage2022(3, judges, sum, highest, lowest) *
                kSyncWeights[static_cast<size_t>(std::clamp(row - n - 4, 0, 2))];
    return Round4(score);
}

// Works in three passes: read the stored strings, settle missing marks and write each panel's
// result, then write the total and championship total. An empty outcome comes back while commits
// are held. The figures used are those read at the start, corrected in memory when a missing mark
// is filled, so they match what the second store writes.
ScoreOutcome ComputeRoutineScore2022(ScoringSession& session, StringGrid& entries, int row, Ui& ui,
                                     const std::function<void()>& storeAgain) {
    JudgeGridPanel& panel = session.panel2022;
    ScoreOutcome outcome;
    if (session.CommitsHeld()) return outcome;
    StringGrid& grid = session.ScoringGrid;
    const int entry = EntryRowOf(grid, row, entries);
    const int n = panel.elements.ElementCount;
    const int judgesPerPanel = session.layout.judgesPerPanel;

    // Everything is read before anything is asked or written.
    const std::string_view difficulties =
        WithoutFirstSemicolon(entries.Cell(EntryCol::Panel4Marks, entry));
    std::array<std::vector<RowMarks>, 3> panels;
    for (int p = 1; p <= 3; ++p) {
        const int judges = PanelJudges(panel, p);
        const int first = p == 1 ? 1 : p == 2 ? n + 1 : n + 4;
        const int rows = p == 1 ? n : 3;
        const auto marks =
            ReadJudges(entries.Cell(EntryCol::Panel1Marks + p - 1, entry), judges, rows);
        for (int r = 0; r < rows; ++r) {
            // This `row` hides the parameter of the same name until the end of the loop body; the
            // entry's grid row is needed again further down.
            RowMarks row;
            row.gridRow = first + r;
            // The stored string begins with one DD an element, so sub-field r is the DD of element
            // r + 1. The verdicts behind them are not read here.
            if (p == 1) row.dd = StrToFloat(Trim(ScoreSubField(difficulties, r)));
            row.factor = RowFactor(panel, first + r);
            for (int k = 0; k < judges; ++k) {
                const long double mark = marks[static_cast<size_t>(k)][static_cast<size_t>(r)];
                row.marks.push_back(mark);
                row.sum += mark;
                row.highest = std::max(row.highest, mark);
                row.lowest = std::min(row.lowest, mark);
            }
            panels[static_cast<size_t>(p - 1)].push_back(std::move(row));
        }
    }
    std::array<long double, 3> penalties{};
    const std::array<int, 3> penaltyCols{EntryCol::Penalty1, EntryCol::Penalty2,
                                         EntryCol::Penalty3};
    for (size_t i = 0; i < 3; ++i)
        penalties[i] = StrToFloat(Trim(entries.Cell(penaltyCols[i], entry)));
    const int percent = panel.carryOverPercent;
    // The cell is read only when points are carried over, so in other events it may be blank
    // without stopping the score.
    const long double carried =
        percent > 0 ? StrToFloat(grid.Cell(ScoringCol::CarriedPoints, row)) : 0;

    bool storeAgainNeeded = false;
    std::array<long double, 3> results{};
    long double elementsUnrounded = 0;
    for (int p = 1; p <= 3; ++p) {
        const int judges = PanelJudges(panel, p);
        long double result = 0;
        for (RowMarks& marks : panels[static_cast<size_t>(p - 1)]) {
            std::vector<int> missing;
            for (int k = 0; k < judges; ++k)
                if (marks.marks[static_cast<size_t>(k)] == 0) missing.push_back(k + 1);
            const bool allZero = static_cast<int>(missing.size()) == judges;
            // A zero is doubtful only when other judges gave a mark. No question is asked for sync
            // counts, where zero is an ordinary value, for a row that is zero throughout, or for
            // an element with DD 0, whose score is zero whatever the marks.
            if (p < 3 && !missing.empty() && !allZero && !(p == 1 && marks.dd == 0) &&
                !session.keepZeroMarks) {
                // The mean is worked out in quarters: 7.00, 7.25 and a missing mark make 57
                // quarters, divided by two judges 28.5, plus a half 29, which is 7.25.
                const long double replacement =
                    TowardZero(TowardZero(marks.sum / 0.25L) /
                                   (judges - static_cast<int>(missing.size())) +
                               0.5L) *
                    0.25L;
                const std::string shown = FormatFloat("0.00", replacement);
                // Held while the question is open: nothing started meanwhile stores or scores.
                CommitHold::Scope asking = session.hold.Raise();
                const Answer answer =
                    ui.Ask(MissingMarkQuestion(missing, judges,
                                               panel.JudgeGrid.Cell(0, marks.gridRow), shown),
                           Buttons::YesNo);
                asking.Release();
                outcome.questionAnswered = true;
                if (answer == Answer::Yes) {
                    for (int k : missing) {
                        // The filled mark goes into the grid as well as the figures here, because
                        // the second store packs its strings from the grid.
                        panel.JudgeGrid.SetCell(k + 1, marks.gridRow, shown);
                        marks.marks[static_cast<size_t>(k - 1)] = replacement;
                        marks.sum += replacement;
                    }
                    storeAgainNeeded = true;
                }
                // The lowest was the zero until now. If it stayed so after a fill, four or five
                // judges would have a mark dropped that is no longer there. When the operator
                // keeps the zeroes, the loop finds zero again.
                marks.lowest = 100;
                for (long double mark : marks.marks) marks.lowest = std::min(marks.lowest, mark);
            }
            const long double average =
                PanelRowAverage2022(p, judges, marks.sum, marks.highest, marks.lowest);
            if (p == 1) result += average * marks.dd * marks.factor;
            if (p == 2) result += average * marks.factor;
            if (p == 3)
                result += average * kSyncWeights[static_cast<size_t>(marks.gridRow - n - 4)];
        }
        if (p == 1) elementsUnrounded = result;
        // Elements were scored in an earlier turn of this loop, so their sum is known. The cap
        // uses the unrounded sum and both are then rounded alike, which lets them cancel exactly.
        if (p == 3 && result > elementsUnrounded) {
            ui.Message(MessageKind::Information,
                       "Deductions exceed the Elements total.\rWe will reduce the deductions "
                       "accordingly.");
            result = elementsUnrounded;
        }
        // Rounding comes once a panel, after its rows are summed, so small errors do not build up
        // row by row.
        result = Round4(result);
        if (p == 3 && panel.usRules && result > 10 &&
            UpperCase1252(session.eventTitle).find("NOVICE") != std::string::npos) {
            ui.Message(MessageKind::Information,
                       "USA Rules.\rSTC Penalties cannot exceed 10 points for Novice.\r10 will "
                       "be used.");
            result = 10;
        }
        results[static_cast<size_t>(p - 1)] = result;
        entries.SetCell(EntryCol::Panel1Points + p - 1, entry, FourDecimals(result));
        const int totals = ScoringCol::Totals(judgesPerPanel);
        // Panel 1 replaces the cell and the other two append, which leaves the three results in
        // panel order, joined by ";".
        grid.SetCell(
            totals, row,
            p == 1 ? FourDecimals(result) : grid.Cell(totals, row) + ";" + FourDecimals(result));
    }
    // The store again scores the entry from the filled marks; the zeros the operator kept stay
    // without a second question.
    if (storeAgainNeeded && storeAgain) {
        // The flag goes back to its former value even if the store throws; left on, it would
        // silence the question for later entries.
        struct KeepZeros {
            bool& flag;
            bool was;
            ~KeepZeros() { flag = was; }
        } keep{session.keepZeroMarks, std::exchange(session.keepZeroMarks, true)};
        storeAgain();
    }

    // Deductions are a positive figure and are subtracted, while penalties are added because
    // NormalisePenalty2022 gives them a minus sign.
    long double total = results[0] + results[1] - results[2];
    for (long double penalty : penalties) total += penalty;
    if (total < 0) {
        ui.Message(MessageKind::Information,
                   "A swimmer/routine cannot have a negative score. We will make it zero");
        total = 0;
    }
    grid.SetCell(ScoringCol::Routine(judgesPerPanel), row, FourDecimals(total));
    entries.SetCell(EntryCol::Score, entry, FourDecimals(total));
    // Without a carry-over the entry gets a plain zero total, and the scoring grid's championship
    // cell is left alone.
    if (percent <= 0) {
        entries.SetCell(EntryCol::ChampionshipTotal, entry, "0.0000");
        return outcome;
    }
    // Below 100 the two scores share the weight: 80 with 60 carried at 25 percent is 60 + 15 = 75.
    // From 100 up the new score counts in full and the carried one is added: at 100 percent, 140.
    const long double final = percent >= 100
                                  ? total + carried * percent / 100
                                  : total * (100 - percent) / 100 + carried * percent / 100;
    const std::string text = FourDecimals(Round4(final));
    grid.SetCell(ScoringCol::Championship(judgesPerPanel), row, text);
    entries.SetCell(EntryCol::ChampionshipTotal, entry, text);
    return outcome;
}

// Loads one entry into the panel for editing. Without `cardDDsOnly`, an entry with no element
// marks yet also takes over DDs that have changed on the coach card; once a mark exists, its
// stored DDs stay. `ui` may be null, and then a card without DDs gives no message.
void ShowEntryScores2022(ScoringSession& session, Competition& competition, int row,
                         bool cardDDsOnly, Ui* ui) {
    if (session.commitInProgress) return;
    JudgeGridPanel& panel = session.panel2022;
    StringGrid& entries = competition.main.GridTeamComposition;
    const int entry = EntryRowOf(session.ScoringGrid, row, entries);
    const std::string eventType =
        competition.main.GridTimeTable.Cell(TimeTableCol::Event, session.layout.eventRow);
    const int n = panel.elements.ElementCount;
    panel.notice.clear();
    panel.invalidCell.reset();
    // Zero stands until the panel is complete. If building the grid throws, StoreEntryScores2022
    // finds no match and cannot write a half-loaded panel over an entry.
    panel.shownEntry = 0;
    bool found = BuildJudgeGrid(panel, competition, entry, eventType, cardDDsOnly);
    ShowScoringCoachCard(panel, entries, entry);
    if (!cardDDsOnly) {
        bool marked = false;
        for (int r = 1; r <= n && !marked; ++r)
            for (int col = 2; col < panel.JudgeGrid.ColCount(); ++col) {
                const std::string& mark = panel.JudgeGrid.Cell(col, r);
                if (!mark.empty() && mark != "0.00") marked = true;
            }
        bool changed = false;
        // DDs are compared as numbers, so "2.5" equals "2.500", and two unreadable ones are both
        // -1 and count as equal. The first difference is enough, since the rebuild covers the
        // whole grid.
        for (int r = 1; r <= n && !marked && !changed; ++r) {
            if (panel.JudgeGrid.Cell(0, r) == kUnknownElement) continue;
            const long double shown = StrToFloatDef(panel.JudgeGrid.Cell(1, r), -1);
            const long double card = StrToFloatDef(Trim(panel.GridCC.Cell(6, r)), -1);
            changed = shown != card;
        }
        if (changed) {
            panel.notice = "Reloading Coach Card";
            found = BuildJudgeGrid(panel, competition, entry, eventType, true);
        }
        if (!found && ui)
            ui->Message(MessageKind::Information,
                        {"No DDs have been found.\rEither none have been entered or you need to "
                         "reload the coach card from the scoring menu.",
                         "Pas de DDs existe.\rPeut-etre il n`y a pas ou vous devez telecharger a "
                         "nouveau depuis le menu Scoring."});
    }
    auto penalty = [&](int col) {
        const std::string& stored = entries.Cell(col, entry);
        return Trim(stored).empty() || stored == "0.0" ? std::string("0.00") : stored;
    };
    panel.penalties = {penalty(EntryCol::Penalty1), penalty(EntryCol::Penalty2),
                       penalty(EntryCol::Penalty3)};
    auto orNone = [](const std::string& time, std::string_view none) {
        return time.empty() ? std::string(none) : time;
    };
    // The routine default "0:00." already has separators, so shaping leaves it alone, and
    // IsTimeText accepts its empty fraction when the entry is stored.
    panel.times = {
        NormaliseTime(orNone(entries.Cell(EntryCol::WalkOnTime, entry), "0:00")),
        NormaliseTime(orNone(entries.Cell(EntryCol::DeckTime, entry), "0:00")),
        NormaliseRoutineTime(orNone(entries.Cell(EntryCol::RoutineTime, entry), "0:00."))};
    panel.JudgeGrid.SetCurrentCol(2);
    panel.JudgeGrid.SetCurrentRow(1);
    panel.shownEntry = entry;
    ShowTeamMembers(session, row);
}

// Finishes what was typed in open cells: a blank becomes zero and a single character gets its
// decimals, so "7" is "7.00" for a judge and "7.000" for a DD. Sync rows hold whole counts and get
// no decimals; their blanks stay and are packed as "0" by the store.
void CompleteJudgeGrid(JudgeGridPanel& panel) {
    StringGrid& grid = panel.JudgeGrid;
    const int firstSync = panel.FirstSyncRow();
    for (int col = 1; col < grid.ColCount(); ++col) {
        for (int row = 1; row < firstSync; ++row) {
            if (panel.JudgeGridMirror.Cell(col, row) != "1") continue;
            const std::string text = Trim(grid.Cell(col, row));
            if (text.empty())
                grid.SetCell(col, row, col == 1 ? "0.000" : "0.00");
            else if (text.size() == 1)
                grid.SetCell(col, row, text + (col == 1 ? ".000" : ".00"));
        }
        for (int row = firstSync; row < grid.RowCount(); ++row)
            if (grid.Cell(col, row) == "00") grid.SetCell(col, row, "0");
    }
}

// Checks everything first and writes only when the cells, the entry and the times all pass, so a
// refusal leaves the entry untouched. `invalidCell` or `invalidTime` then tells where the trouble
// is. A second store, started from the scoring, passes the hold through `storingAgain`.
CommitResult StoreEntryScores2022(ScoringSession& session, Competition& competition, bool advance,
                                  const CommitContext& context) {
    JudgeGridPanel& panel = session.panel2022;
    CommitResult result;
    if (session.commitInProgress) return result;
    if (session.CommitsHeld() && !context.storingAgain) return result;
    // Set before the checks, so a refused store restarts the timer too. A store that comes while
    // the timer runs is still made but stays on the same entry.
    result.restartTimer = true;
    if (context.timerRunning) advance = false;
    const int n = panel.elements.ElementCount;
    const StringGrid& jg = panel.JudgeGrid;
    const int firstSync = panel.FirstSyncRow();

    // A cell that holds no mark is refused rather than stored as a zero.
    panel.invalidCell.reset();
    panel.invalidTime = 0;
    // The search goes down one column before the next, so the cell reported is the first bad one
    // of the lowest column.
    for (int col = 1; col < jg.ColCount() && !panel.invalidCell; ++col)
        for (int row = 1; row < jg.RowCount() && !panel.invalidCell; ++row) {
            if (panel.JudgeGridMirror.Cell(col, row) != "1") continue;
            const std::string text = Trim(jg.Cell(col, row));
            if (text.empty()) continue;
            bool valid = false;
            if (row >= firstSync) {
                valid = IsWholeCount(text);
            } else {
                // Text that is no number turns into -1 and fails the range. Judges' marks end at
                // 10, a DD has no upper limit, and ";" is barred because it separates the judges
                // in the stored string.
                const long double value = StrToFloatDef(text, -1);
                valid =
                    value >= 0 && (col == 1 || value <= 10) && text.find(';') == std::string::npos;
            }
            if (!valid) panel.invalidCell = std::pair{col, row};
        }
    if (panel.invalidCell) return result;

    StringGrid& entries = competition.main.GridTeamComposition;
    StringGrid& grid = session.ScoringGrid;
    const int row = grid.CurrentRow();
    const int entry = EntryRowOf(grid, row, entries);
    // Marks of another entry, or of a card that could not be read, are never stored here.
    if (panel.shownEntry != entry) return result;
    // A time that is none is refused as a mark is: its box takes the focus, nothing is stored.
    const TypedTimes times = CheckTypedTimes(panel.times);
    panel.invalidTime = times.invalidBox;
    if (panel.invalidTime != 0) {
        context.ui.Message(MessageKind::Warning, times.message);
        return result;
    }
    auto cell = [&](int col, int r, std::string_view blank) {
        const std::string text = Trim(jg.Cell(col, r));
        return text.empty() ? std::string(blank) : text;
    };
    // The string holds n DDs, then three verdicts an element, each closed by "^": one element
    // gives ";2.500^100^000^000^;". The DDs must come first, since the scoring reads them by
    // position.
    std::string difficulties = ";";
    for (int r = 1; r <= n; ++r) difficulties += cell(1, r, "0.000") + "^";
    for (int r = 1; r <= n; ++r)
        for (int col = 1; col < 4; ++col) {
            const std::string verdict = Trim(panel.BMScoringGrid.Cell(col, r));
            difficulties += (verdict.empty() ? std::string("000") : verdict) + "^";
        }
    difficulties += ";";
    entries.SetCell(EntryCol::Panel4Marks, entry, difficulties);
    // Packs a block of rows judge by judge: two judges on two elements give
    // ";7.00^7.50^;8.00^8.00^;". Every judge column is written, even one not seated on this panel,
    // so that a judge's place in the string is the same in all three.
    auto pack = [&](int first, int rows, std::string_view blank) {
        std::string packed = ";";
        for (int col = 2; col < jg.ColCount(); ++col) {
            for (int r = first; r < first + rows; ++r) packed += cell(col, r, blank) + "^";
            packed += ";";
        }
        return packed;
    };
    const std::array<std::string, 3> strings{pack(1, n, "0.00"), pack(n + 1, 3, "0.00"),
                                             pack(firstSync, 3, "0")};
    // The order matters: the summary for panel 1 starts each judge's cell and the next two add to
    // it.
    for (int p = 1; p <= 3; ++p) {
        entries.SetCell(EntryCol::Panel1Marks + p - 1, entry, strings[static_cast<size_t>(p - 1)]);
        ShowJudgeSummary2022(session, p, row, strings[static_cast<size_t>(p - 1)]);
    }
    entries.SetCell(EntryCol::Penalty1, entry, Trim(panel.penalties[0]));
    entries.SetCell(EntryCol::Penalty2, entry, Trim(panel.penalties[1]));
    entries.SetCell(EntryCol::Penalty3, entry, Trim(panel.penalties[2]));
    grid.SetCell(ScoringCol::Penalties(session.layout.judgesPerPanel), row,
                 panel.penalties[0] + ";" + panel.penalties[1] + ";" + panel.penalties[2] + ";");
    entries.SetCell(EntryCol::WalkOnTime, entry, times.stored[0]);
    entries.SetCell(EntryCol::DeckTime, entry, times.stored[1]);
    entries.SetCell(EntryCol::RoutineTime, entry, times.stored[2]);
    result.stored = true;
    // The function passes itself along as the store to run again when the scoring fills missing
    // marks.
    ScoreRankAndMoveOn(session, competition, advance, false, context, ComputeRoutineScore2022,
                       StoreEntryScores2022);
    return result;
}

// A penalty comes out negative whichever way its sign was typed: "5" and "-5" both give "-5.00",
// and "0,5" gives "-0.50". Blank, unreadable or rounded to nothing, it is "0.00" without a sign.
std::string NormalisePenalty2022(std::string_view typed) {
    std::string t = ReplaceAll(",", ".", Trim(typed));
    if (t.empty()) return "0.00";
    const std::optional<long double> value = [&]() -> std::optional<long double> {
        try {
            return StrToFloat(t);
        } catch (const ConvertError&) {
            return std::nullopt;
        }
    }();
    if (!value) return "0.00";
    std::string text = FormatFloat("#0.00", *value);
    if (text == "0.00" || text == "-0.00") return "0.00";
    if (text.find('-') == std::string::npos) text = "-" + text;
    return text;
}

// Clears marks, penalties, times and verdicts in the panel only; the entry keeps its stored
// strings until the next store. Labels, DDs and the base marks in column 0 of the verdict grid
// stay.
void ClearJudgeGridPanel(JudgeGridPanel& panel) {
    StringGrid& grid = panel.JudgeGrid;
    const int firstSync = panel.FirstSyncRow();
    for (int col = 2; col < grid.ColCount(); ++col)
        for (int row = 1; row < grid.RowCount(); ++row)
            grid.SetCell(col, row, row >= firstSync ? "0" : "0.00");
    panel.penalties = {"0.00", "0.00", "0.00"};
    panel.times = {"0:00", "0:00", "0:00"};
    for (int row = 1; row < panel.BMScoringGrid.RowCount(); ++row)
        for (int col = 1; col < 4; ++col) panel.BMScoringGrid.SetCell(col, row, "000");
    grid.SetCurrentCol(2);
    grid.SetCurrentRow(1);
    panel.BMScoringGrid.SetCurrentCol(1);
    panel.BMScoringGrid.SetCurrentRow(1);
}

std::optional<HybridInputs> HybridDifficultyInputs(const JudgeGridPanel& panel, int row) {
    const StringGrid& cc = panel.GridCC;
    int counted = 0;
    for (int r = 1; r < cc.RowCount(); ++r) {
        if (cc.Cell(2, r) == "TRANS-SuConn" || ++counted != row) continue;
        return HybridInputs{panel.JudgeGrid.Cell(0, row), cc.Cell(3, r), cc.Cell(4, r),
                            cc.Cell(5, r)};
    }
    return std::nullopt;
}

// A verdict moves from "000" through "100", "010" and "001" back to "000", and any other text also
// goes to "000". Headings and the base mark column are out of bounds.
void CycleVerdict(JudgeGridPanel& panel, int col, int row) {
    if (col < 1 || col > 3 || row < 1 || row >= panel.BMScoringGrid.RowCount()) return;
    const std::string& verdict = panel.BMScoringGrid.Cell(col, row);
    const std::string next = verdict == "000"   ? "100"
                             : verdict == "100" ? "010"
                             : verdict == "010" ? "001"
                                                : "000";
    panel.BMScoringGrid.SetCell(col, row, next);
}

void TakeBaseMarkAsDD(JudgeGridPanel& panel, int row) {
    if (row < 1 || row > panel.elements.ElementCount) return;
    // The extra zero brings a base mark of two decimals to the three of a DD: "1.25" becomes
    // "1.250".
    panel.JudgeGrid.SetCell(1, row, panel.BMScoringGrid.Cell(0, row) + "0");
}

// Row 0 is listed like the others. Marks are padded to six characters so that the families line
// up, and no line break follows the last row.
std::string BaseMarkList(const StringGrid& baseMarks) {
    std::string text;
    for (int row = 0; row < baseMarks.RowCount(); ++row) {
        if (row > 0) text += "\r";
        text += PadRight(baseMarks.Cell(BaseMarkCol::Mark, row), 6) +
                baseMarks.Cell(BaseMarkCol::Family, row);
    }
    return text;
}

}  // namespace tw
