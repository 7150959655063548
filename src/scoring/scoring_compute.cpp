#include "scoring/scoring_compute.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numeric>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/grid_layouts.h"
#include "platform/convert/convert.h"
#include "scoring/panel_marks.h"
#include "scoring/score_typing.h"

namespace tw {

namespace {

// The marks of one judge group, with what the panel rule takes from them kept as they are read:
// the sum in judge order, and the highest and lowest marks. A filled missing mark is added to
// that sum; adding all the marks up again in judge order would change the sum's last bit, and
// at a rounding tie that decides the score's last digit.
struct Marks {
    std::vector<long double> marks;
    long double sum = 0;
    long double highest = -100;
    long double lowest = 100;

    long double Value() const {
        return PanelValue(sum, highest, lowest, static_cast<int>(marks.size()));
    }
};


Marks ReadMarks(ScoreFields& fields, int judges) {
    Marks group;
    for (int judge = 0; judge < judges; ++judge) {
        const long double mark = MarkValue(fields.Next());
        group.marks.push_back(mark);
        group.sum += mark;
        group.highest = std::max(group.highest, mark);
        group.lowest = std::min(group.lowest, mark);
    }
    return group;
}

Marks ReadPanel(const StringGrid& entries, int entry, int panel, int judges) {
    ScoreFields fields(entries.Cell(EntryCol::Panel1Marks + panel - 1, entry));
    return ReadMarks(fields, judges);
}

// Adds the penalties one after another, as the score's own additions go.
long double WithPenalties(long double score, const std::vector<long double>& penalties) {
    for (long double penalty : penalties) score += penalty;
    return score;
}

std::vector<long double> ReadPenalties(const StringGrid& entries, int entry,
                                       std::initializer_list<int> columns) {
    std::vector<long double> penalties;
    for (int column : columns) penalties.push_back(StrToFloat(entries.Cell(column, entry)));
    return penalties;
}

// The carried score of the row, when the event carries one over.
std::optional<long double> ReadCarriedPoints(const ScoringSession& session, int row) {
    if (session.layout.carryOverPercent <= 0) return std::nullopt;
    return StrToFloat(session.ScoringGrid.Cell(ScoringCol::CarriedPoints, row));
}

long double ChampionshipTotal(long double score, long double carried, int percent) {
    if (percent >= 100) return score + carried * percent / 100;
    return score * (100 - percent) / 100 + carried * percent / 100;
}

void Append(std::string& list, const std::string& item) {
    if (!list.empty()) list += ';';
    list += item;
}

// How the missing-mark question names the judges and the group they sit on.
struct GroupWording {
    std::string_view judgesEnglish, joinEnglish, judgesFrench, joinFrench;
    std::string_view groupEnglish, groupFrench;
};
constexpr GroupWording kClassicPanel{
    " scores for judges #", ",", " pointages des juges #", ",", " on panel ", " du panneaux "};
constexpr GroupWording kThreePanelPanel{
    " scores for judges ", " and ", " pointages des juges ", " et ", " on panel ", " du panneaux "};
constexpr GroupWording kElement{
    " scores for judges #", ",", " pointages des juges #", ",", " on element ", " du element "};

std::string Joined(const std::vector<int>& numbers, std::string_view separator) {
    std::string text;
    for (int number : numbers) {
        if (!text.empty()) text += separator;
        text += std::to_string(number);
    }
    return text;
}

Bilingual MissingMarkQuestion(const GroupWording& wording, int group,
                              const std::vector<int>& judges, int others, long double mean) {
    const bool one = judges.size() == 1;
    const std::string count = std::to_string(judges.size());
    const std::string first = std::to_string(judges.front());
    const std::string where = std::to_string(group) + "\r\r";
    const std::string otherJudges = std::to_string(others);
    const std::string mark = FormatFloat("0.0", mean) + "\r\r";

    std::string english = "We are missing " + count;
    english += one ? " score for judge #" + first
                   : std::string(wording.judgesEnglish) + Joined(judges, wording.joinEnglish);
    english += std::string(wording.groupEnglish) + where +
               "Press YES if we just missed a score. We will take the average of the other " +
               otherJudges + " judge(s) : " + mark +
               "Press NO if the judges could not agree and we should keep the " +
               (one ? "zero." : "zeroes.");

    std::string french = "Il vous manque " + count;
    french += one ? " pointage du juge #" + first
                  : std::string(wording.judgesFrench) + Joined(judges, wording.joinFrench);
    french +=
        std::string(wording.groupFrench) + where +
        "Cliquer OUI si le note est manquant. Nous tiendrons compte de la moyenne des "
        "autres " +
        otherJudges + " juge(s) : " + mark +
        "Cliquer NON si les juges ne sont pas d`accord et de utiliser le zero dans le calcul.";
    return {english, french};
}

// Settles the zero marks of each judge group of one computation before its value is taken.
class MissingMarks {
public:
    MissingMarks(ScoringSession& session, ScoreEntryPanel& panel, Ui& ui,
                 const std::function<void()>& storeAgain)
        : session_(session), panel_(panel), ui_(ui), storeAgain_(storeAgain) {}

    // `boxRow` is the entry panel's row that shows the group.
    void Settle(Marks& group, const GroupWording& wording, int number, int boxRow) {
        std::vector<long double>& marks = group.marks;
        std::vector<int> missing;
        for (size_t judge = 0; judge < marks.size(); ++judge)
            if (marks[judge] == 0) missing.push_back(static_cast<int>(judge) + 1);
        // A group without any mark has not been scored yet; an import takes its zeros as given.
        if (missing.empty() || missing.size() == marks.size() || session_.keepZeroMarks) return;

        const int others = static_cast<int>(marks.size() - missing.size());
        const long double mean = std::trunc((group.sum / others + 0.05L) * 10) / 10;
        // From the question on, to the end of the computation: the store again that a Yes
        // starts computes nothing of its own, this computation scores the entry.
        if (!held_) held_ = session_.hold.Raise();
        asked_ = true;
        const Bilingual question = MissingMarkQuestion(wording, number, missing, others, mean);
        if (ui_.Ask(question, Buttons::YesNo) != Answer::Yes) return;
        for (int judge : missing) {
            marks[judge - 1] = mean;
            group.sum += mean;
            if (judge <= ScoreEntryPanel::kJudgeSlots)
                panel_.marks[boxRow - 1][judge - 1] = FormatFloat("0.0", mean);
        }
        // The lowest mark was one of the zeros, so it is found again among the filled marks. The
        // highest stays a judge's own, even where the mean, rounded up, tops it.
        group.lowest = *std::min_element(marks.begin(), marks.end());
        if (storeAgain_) storeAgain_();
    }

    ScoreOutcome Outcome() const { return {asked_}; }

private:
    ScoringSession& session_;
    ScoreEntryPanel& panel_;
    Ui& ui_;
    const std::function<void()>& storeAgain_;
    std::optional<CommitHold::Scope> held_;
    bool asked_ = false;
};

// The cells both computations fill: panel sums and values in the scoring grid, the score and
// the championship total in both grids.
struct ScoreCells {
    std::string judgeTotals;
    std::string totals;
    long double score = 0;
    std::optional<long double> championship;
};

void NoNegativeScore(long double& score, Ui& ui) {
    if (score >= 0) return;
    ui.Message(MessageKind::Information,
               "A swimmer cannot have a negative score. We will make it zero");
    score = 0;
}

void WriteScoreCells(ScoringSession& session, StringGrid& entries, int row, int entry,
                     const ScoreCells& cells) {
    StringGrid& grid = session.ScoringGrid;
    const int judges = session.layout.judgesPerPanel;
    grid.SetCell(ScoringCol::JudgeTotals(judges), row, cells.judgeTotals);
    grid.SetCell(ScoringCol::Totals(judges), row, cells.totals);
    grid.SetCell(ScoringCol::Routine(judges), row, FourDecimals(cells.score));
    entries.SetCell(EntryCol::Score, entry, FourDecimals(cells.score));
    if (!cells.championship) return;
    grid.SetCell(ScoringCol::Championship(judges), row, FourDecimals(*cells.championship));
    entries.SetCell(EntryCol::ChampionshipTotal, entry, FourDecimals(*cells.championship));
}

// The end of every computation: no negative score, the championship total when the event
// carries an earlier score over (rounded to `carryDecimals`), and the cells written.
void FinishScore(ScoringSession& session, StringGrid& entries, int row, int entry,
                 ScoreCells& cells, const std::optional<long double>& carried, int carryDecimals,
                 Ui& ui) {
    NoNegativeScore(cells.score, ui);
    if (carried) {
        cells.championship =
            RoundScore(ChampionshipTotal(cells.score, *carried, session.layout.carryOverPercent),
                       carryDecimals);
    }
    WriteScoreCells(session, entries, row, entry, cells);
}

// What the four difficulties of a figures event are divided by: the figures each swimmer swam.
long double FiguresDivisor(const std::array<long double, 4>& difficulty, int figuresCount) {
    long double divisor = difficulty[0] + difficulty[1] + difficulty[2] + difficulty[3];
    if (figuresCount == 1) divisor = 1;
    if (figuresCount == 2) divisor = difficulty[0] + difficulty[1];
    return divisor == 0 ? 1 : divisor;
}

}  // namespace

ScoreOutcome ComputeFiguresScore(ScoringSession& session, StringGrid& entries, int row, Ui& ui,
                                 const std::function<void()>& storeAgain) {
    if (session.CommitsHeld()) return {};
    const CurrentPanelLayout& layout = session.layout;
    const int entry = EntryRowOf(session.ScoringGrid, row, entries);
    const int panels = std::clamp(layout.panels, 0, 4);
    const bool perFigure = panels == 4;

    std::vector<Marks> marks;
    for (int panel = 1; panel <= panels; ++panel)
        marks.push_back(ReadPanel(entries, entry, panel, layout.JudgeCount(panel)));
    const std::vector<long double> penalties =
        perFigure ? ReadPenalties(entries, entry,
                                  {EntryCol::Penalty1, EntryCol::Penalty2, EntryCol::Penalty3,
                                   EntryCol::Penalty4})
                  : ReadPenalties(entries, entry, {EntryCol::Penalty1, EntryCol::Penalty2});
    const std::optional<long double> carried = ReadCarriedPoints(session, row);

    MissingMarks missing(session, session.classicPanel, ui, storeAgain);
    ScoreCells cells;
    long double total = 0;
    for (int panel = 1; panel <= panels; ++panel) {
        Marks& panelMarks = marks[panel - 1];
        missing.Settle(panelMarks, kClassicPanel, panel, panel);
        const long double value = panelMarks.Value();
        Append(cells.judgeTotals, FormatFloat("##0.0", panelMarks.sum));
        Append(cells.totals, FourDecimals(value));
        entries.SetCell(EntryCol::Panel1Points + panel - 1, entry, FourDecimals(value));
        total += value * (perFigure ? session.figureDifficulties[panel - 1] : 1);
    }
    if (perFigure) {
        const long double divisor = FiguresDivisor(session.figureDifficulties, layout.figuresCount);
        cells.score = WithPenalties(RoundScore(total / divisor * 10, 4), penalties);
    } else {
        cells.score = WithPenalties(total, penalties);
    }
    FinishScore(session, entries, row, entry, cells, carried, 3, ui);
    return missing.Outcome();
}

ScoreOutcome ComputeRoutineScore(ScoringSession& session, StringGrid& entries, int row, Ui& ui,
                                 const std::function<void()>& storeAgain) {
    if (session.CommitsHeld()) return {};
    CurrentPanelLayout& layout = session.layout;
    const bool technical = session.technicalRoutine;
    if (technical) layout.panels = 2;
    const int entry = EntryRowOf(session.ScoringGrid, row, entries);
    const int panels = std::clamp(layout.panels, 0, 3);
    const std::array<int, 3>& weights = session.settings.weights[technical ? 3 : 2];

    std::vector<Marks> marks;
    for (int panel = 1; panel <= panels; ++panel)
        marks.push_back(ReadPanel(entries, entry, panel, layout.JudgeCount(panel)));
    // The five elements stand one after another in the third panel's string, each group of
    // the judges per panel and an alternate; the element panel may seat fewer judges.
    std::vector<Marks> elements;
    if (technical) {
        ScoreFields fields(entries.Cell(EntryCol::Panel3Marks, entry));
        const int judges = layout.JudgeCount(3);
        for (int element = 1; element <= 5; ++element) {
            elements.push_back(ReadMarks(fields, judges));
            fields.Skip(layout.judgesPerPanel - judges + 1);
        }
    }
    const std::vector<long double> penalties =
        ReadPenalties(entries, entry, {EntryCol::Penalty1, EntryCol::Penalty2});
    const std::optional<long double> carried = ReadCarriedPoints(session, row);

    MissingMarks missing(session, session.threePanelPanel, ui, storeAgain);
    ScoreCells cells;
    long double total = 0;
    for (int panel = 1; panel <= panels; ++panel) {
        Marks& panelMarks = marks[panel - 1];
        missing.Settle(panelMarks, kThreePanelPanel, panel, panel);
        const long double value = RoundScore(panelMarks.Value() * weights[panel - 1] / 10, 4);
        Append(cells.judgeTotals, FormatFloat("##0.0", panelMarks.sum));
        Append(cells.totals, FourDecimals(value));
        entries.SetCell(EntryCol::Panel1Points + panel - 1, entry, FourDecimals(value));
        total += value;
    }
    if (technical) {
        const std::array<long double, 5>& factors = session.settings.elementFactors;
        long double elementTotal = 0;
        for (int element = 1; element <= 5; ++element) {
            Marks& elementMarks = elements[element - 1];
            missing.Settle(elementMarks, kElement, element, 2 + element);
            elementTotal += elementMarks.Value() * factors[element - 1];
            Append(cells.judgeTotals, FormatFloat("##0.0", elementMarks.sum));
        }
        const long double factorSum = std::accumulate(factors.begin(), factors.end(), 0.0L);
        const long double elementScore =
            factorSum > 0 ? RoundScore(elementTotal / factorSum * 10 * weights[2] / 100, 4) : 0;
        Append(cells.totals, FourDecimals(elementScore));
        entries.SetCell(EntryCol::Panel3Points, entry, FourDecimals(elementScore));
        total += elementScore;
    }
    cells.score = WithPenalties(total, penalties);
    FinishScore(session, entries, row, entry, cells, carried, 4, ui);
    return missing.Outcome();
}

}  // namespace tw
