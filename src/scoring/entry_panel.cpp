/*
 * Moves marks, penalties and times between the boxes of the entry panel and the packed text cells
 * of the entries grid. Showing a row unpacks its cells into the boxes; a commit normalises and
 * checks the boxes, packs them back, mirrors them into the scoring grid, computes the score, ranks
 * the event, moves the selection and shows the row it lands on. The session is shared by all these
 * steps: its layout gives the number of fields to a group, and its commitInProgress flag keeps row
 * changes made by a commit from loading boxes halfway. Marks are found by position, so readers and
 * writers must agree on the field count.
 */
#include "scoring/entry_panel.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "data/grid_layouts.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "scoring/event_clock.h"
#include "scoring/ranking.h"
#include "scoring/score_typing.h"
#include "scoring/scoring2022.h"
#include "scoring/scoring_compute.h"

namespace tw {

namespace {

// Stands for a missing mark both ways: empty fields are read as it and empty boxes are packed as
// it.
constexpr std::string_view kNoMark = "0.0";
// Follows each mark that is packed from a box, so a 7.5 is stored as "7.5^0.0^0.0^0.0^".
constexpr std::string_view kEmptySubFields = "^0.0^0.0^0.0^";

// The mark of the judge whose field starts `text`: up to the field's end and its first "^";
// an empty field reads "0.0".
std::string FirstMark(std::string_view text) {
    // For "7.5^0.0^0.0^0.0^;8.0^0.0^0.0^0.0^;" the field ends at the first ";" and the mark at the
    // first "^", giving "7.5". Without either separator the whole text is the mark.
    std::string_view field = text.substr(0, text.find(';'));
    field = field.substr(0, field.find('^'));
    if (TrimView(field).empty()) return std::string(kNoMark);
    return std::string(field);
}

// Passes over the field that starts `text`.
void SkipField(std::string_view& text) {
    // Past the last field the text becomes empty and stays so. A cell with fewer fields than
    // judges therefore fills the remaining boxes with "0.0".
    const size_t end = text.find(';');
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
}

// Packed cells begin with ";", which has to go first, or the first field would read as empty and
// each mark would land one judge too late.
std::string_view WithoutFirst(std::string_view text) {
    return text.empty() ? text : text.substr(1);
}

// The penalty box's item for a stored penalty; one the list does not hold shows no penalty.
std::string PenaltyItem(std::string_view stored, bool fine) {
    // The match is on the exact text, and the two lists differ: "-2.25" is in the fine list only,
    // so the same flag must be used for the box and for its stored value.
    const std::vector<std::string>& items = PenaltyItems(fine);
    const std::string text = stored.empty() ? std::string("0") : std::string(stored);
    return std::ranges::find(items, text) != items.end() ? text : items.front();
}

// `box` runs from 1 to 4 and is not checked. The table avoids relying on the four penalty columns
// standing side by side.
int PenaltyColumn(int box) {
    constexpr int kColumns[] = {EntryCol::Penalty1, EntryCol::Penalty2, EntryCol::Penalty3,
                                EntryCol::Penalty4};
    return kColumns[box - 1];
}

}  // namespace

// Rebuilds the team grid from nothing, so points or rows of the entry shown before do not linger.
void ShowTeamMembers(ScoringSession& session, int row) {
    const StringGrid& grid = session.ScoringGrid;
    const int judges = session.layout.judgesPerPanel;
    session.teamName = grid.Cell(ScoringCol::DisplayName(judges), row);
    StringGrid& team = session.ScoringTeamGrid;
    team = StringGrid(3, 2);
    team.SetRow(0, {"", "Points", "Name"});
    // The row counter is shared by both calls of `add`, which is why reserves follow directly
    // after the swimmers.
    int next = 1;
    auto add = [&](std::string_view list, std::string_view kind, std::string_view prefix) {
        std::string rest(list);
        while (!rest.empty()) {
            const size_t end = rest.find(';');
            const std::string name = Trim(rest.substr(0, end));
            rest = end == std::string::npos ? "" : rest.substr(end + 1);
            // Blank names take no row: "Ann;;Eve;" gives two rows, not three.
            if (name.empty()) continue;
            team.SetRow(next++, {std::string(kind), "", std::string(prefix) + name});
        }
    };
    add(grid.Cell(ScoringCol::Swimmers(judges), row), "S", "");
    add(grid.Cell(ScoringCol::Reserves(judges), row), "R", "[R] ");
}

namespace {

// The packed marks of one row of boxes: each judge's mark with its empty sub-fields, then the
// alternate's when `alternate` is given, closed by ";" when `close`.
std::string PackRow(const ScoreEntryPanel& panel, int row, int judges,
                    const std::optional<std::string>& alternate, bool close) {
    // Each field starts with ";", so the rows of several boxes can be joined end to end. Two
    // judges with 7.5 and an empty box, closed, give ";7.5^0.0^0.0^0.0^;0.0^0.0^0.0^0.0^;". The
    // alternate's text is added as it comes: the caller has already put its sub-fields on.
    std::string packed;
    for (int judge = 1; judge <= judges; ++judge) {
        const std::string& mark = panel.Mark({row, judge});
        packed += ";" + (mark.empty() ? std::string(kNoMark) : mark) + std::string(kEmptySubFields);
    }
    if (alternate) packed += ";" + *alternate;
    if (close) packed += ";";
    return packed;
}

// Every shown mark normalised as leaving its box does; the first box, a judge's or the
// alternate's, whose mark is not valid, over rows 1 to `rows`.
std::optional<BoxRef> NormaliseShownMarks(ScoreEntryPanel& panel, int rows) {
    // Shown boxes are normalised in all rows and rewritten even when one of them is invalid, but
    // only rows up to `rows` can refuse the commit. The first invalid box in row order is kept.
    std::optional<BoxRef> invalid;
    for (int row = 1; row <= ScoreEntryPanel::kRows; ++row) {
        for (int slot = 1; slot <= 8; ++slot) {
            if (!panel.Shown({row, slot})) continue;
            const NormalisedMark mark = NormaliseScoreEdit(panel.Mark({row, slot}));
            panel.Mark({row, slot}) = mark.text;
            if (!mark.valid && !invalid && row <= rows) invalid = BoxRef{row, slot};
        }
    }
    return invalid;
}

}  // namespace

// Moves the selection after a commit and shows the row it lands on.
void MoveOn(ScoringSession& session, Competition& competition, bool advance, bool goRound,
            const CommitContext& context) {
    StringGrid& grid = session.ScoringGrid;
    const int judges = session.layout.judgesPerPanel;
    const int row = grid.CurrentRow();
    const int last = grid.RowCount() - 1;
    // While the flag is set, SelectScoringRow and the functions that load the classic and 3-panel
    // boxes return at once, so moving the selection cannot load a row halfway through.
    session.commitInProgress = true;
    session.eventAtEnd = false;
    // Scratched entries are passed over, but the search stops at the last row even if that one is
    // scratched.
    if (row < last && advance) {
        int next = row + 1;
        while (next < last && grid.Cell(ScoringCol::Status(judges), next) == "SCR") ++next;
        grid.SetCurrentRow(next);
        // Keeps rows above the new selection in view: landing on row 6 with row 5 on top scrolls
        // the top to 4.
        if (grid.TopRow() >= next - 1) grid.SetTopRow(std::max(1, next - 2));
        RowSelected(session, next, context.now, context.language);
    } else if (row >= last) {
        // At the last row the selection goes back to row 1 only when both flags ask for it.
        // Otherwise it stays and the event is marked as at its end, also for a commit that was not
        // meant to advance.
        if (goRound && advance) {
            grid.SetCurrentRow(1);
            grid.SetTopRow(1);
            RowSelected(session, 1, context.now, context.language);
        } else {
            session.eventAtEnd = true;
        }
    }
    session.commitInProgress = false;

    // The clock display is updated before `previous` takes over the new time, so it still sees the
    // older one. A commit on the last row leaves `previous` alone. `row` is the row that was
    // committed, not the one now selected.
    if (!context.frozen) {
        session.clock.last = context.now;
        UpdateEventClock(session, context.language, context.now);
        if (row != last) session.clock.previous = session.clock.last;
    }
    // This has to come after the flag is cleared, because the row loaders do nothing while it is
    // set. It also runs when the selection did not move, so the boxes then show what was just
    // stored.
    ShowRow(session, competition, grid.CurrentRow(), &context.ui);
}

// The start of both commits: nothing while another commit moves the selection; within the
// scoring timer of the previous commit the row is stored without moving on; a shown mark that
// is not valid refuses the commit with its box to take the focus. False when the commit stops.
namespace {

bool StartCommit(ScoringSession& session, ScoreEntryPanel& panel, int rows, bool& advance,
                 const CommitContext& context, CommitResult& result) {
    // These two early exits leave the result as it was, without asking for the timer to be
    // restarted. Past them the timer is restarted even if a mark is then refused.
    if (session.commitInProgress) return false;
    // Marks are never stored where they would not be scored.
    if (session.CommitsHeld() && !context.storingAgain) return false;
    result.restartTimer = true;
    // `advance` is the caller's own variable, so the later MoveOn sees the change too.
    if (context.timerRunning) advance = false;
    // Runs before the caller writes to either grid, so a refused commit leaves the stored marks as
    // they were; only the text in the boxes may have been normalised.
    if (auto invalid = NormaliseShownMarks(panel, rows)) {
        result.invalidBox = invalid;
        session.focus = invalid;
        return false;
    }
    return true;
}

}  // namespace

// The end of both commits: the stored row scored, the event ranked, the selection moved on. A
// missing mark answered with the mean stores the panel again with `commit`, which does not move
// and, the OK button being held, computes nothing of its own.
void ScoreRankAndMoveOn(ScoringSession& session, Competition& competition, bool advance,
                        bool goRound, const CommitContext& context, Computation compute,
                        Commit commit) {
    StringGrid& entries = competition.main.GridTeamComposition;
    // A commit called from within the computation must get past the held-commit test and must not
    // move the selection. storingAgain does the first, timerRunning the second.
    CommitContext nested = context;
    nested.timerRunning = true;
    nested.storingAgain = true;
    // The computation needs the stored row still selected, as it takes the current row of the
    // grid. Ranking then uses the new score, and only after that may the selection move.
    const ScoreOutcome outcome =
        compute(session, entries, session.ScoringGrid.CurrentRow(), context.ui,
                [&] { commit(session, competition, false, nested); });
    RankScoringEvent(session, entries);
    MoveOn(session, competition, advance, goRound, context);
    if (outcome.questionAnswered && context.questionAnswered) context.questionAnswered();
}

const std::vector<std::string>& PenaltyItems(bool fine) {
    // Builds the texts from hundredths so that no rounding enters them. PenaltyItem compares whole
    // strings, so their form, with the blank before the first "0.0", is part of the stored data.
    auto build = [](bool quarters) {
        std::vector<std::string> items{" 0.0", "-0.1", "-0.2"};
        auto add = [&](int hundredths) {
            const int whole = hundredths / 100;
            const int rest = hundredths % 100;
            std::string text = "-" + std::to_string(whole) + ".";
            // Trailing zeros are cut to one decimal: 200 gives "-2.0", 150 gives "-1.5" and 125
            // gives "-1.25". A remainder below 10 would lose its leading zero, but the steps used
            // here leave only 0, 25, 50 or 75.
            text += rest == 0        ? "0"
                    : rest % 10 == 0 ? std::to_string(rest / 10)
                                     : std::to_string(rest);
            items.push_back(text);
        };
        if (quarters) {
            // The fine list goes by quarters up to -9.0. The other one has quarters up to -2.0 and
            // then halves.
            for (int h = 25; h <= 900; h += 25) add(h);
        } else {
            for (int h : {25, 50, 75}) add(h);
            for (int h = 100; h <= 200; h += 25) add(h);
            for (int h = 250; h <= 900; h += 50) add(h);
        }
        return items;
    };
    // Both lists are built once and live as long as the program, so the returned reference stays
    // valid.
    static const std::vector<std::string> kCoarse = build(false);
    static const std::vector<std::string> kFine = build(true);
    return fine ? kFine : kCoarse;
}

// Accepts the short ways of typing a mark: "75" and "7,5" give "7.5", "7" and "7." give "7.0", and
// an empty box gives a valid "0.0". Three digits get no point put in, so "100" reads as 100 and is
// not valid.
NormalisedMark NormaliseScoreEdit(std::string_view typed) {
    std::string t = Trim(typed);
    if (const size_t comma = t.find(','); comma != std::string::npos) t[comma] = '.';
    if (t.empty()) return {"0.0", true};
    // This must come before the two-digit rule, which would turn "10" into "1.0".
    if (t == "10" || t == "10.") t = "10.0";
    if (t.find('.') != std::string::npos) {
        if (t.ends_with('.')) t += "0";
    } else if (t.size() == 2) {
        t.insert(1, ".");
    }
    // NAN serves as the default because no typed mark can equal it, while any ordinary number
    // could be a real value. Text that does not convert is returned unformatted.
    const long double value = StrToFloatDef(t, NAN);
    if (std::isnan(value)) return {t, false};
    // A mark outside 0 to 10 is shown as typed, on red, and blocks the commit.
    return {FormatFloat("#0.0", value), value >= 0 && value <= 10};
}

// Tells whether the typed text is already a whole mark: "75", "10" and "7.5" are, while "7" and
// "7." still wait for a digit. The preset "0.0" does not count.
bool MarkComplete(std::string_view typed) {
    std::string t = Trim(typed);
    if (const size_t comma = t.find(','); comma != std::string::npos) t[comma] = '.';
    if (t == "0.0") return false;
    if (t.find('.') != std::string::npos) return t.size() >= 3;
    return t.size() >= 2;
}

// Finds the box that follows `from`, either down the panels for one judge or across the judges of
// one panel. Nothing is returned when the walk ends or when neither the target nor box 8 of its
// row is shown.
std::optional<BoxRef> NextClassicBox(const ScoringSession& session, BoxRef from,
                                     bool judgeByJudge) {
    const ScoreEntryPanel& panel = session.classicPanel;
    const int rows = 4;
    const int judges = session.layout.JudgeCount(from.row);
    BoxRef target = from;
    if (judgeByJudge) {
        if (from == BoxRef{rows, 8}) {
            target = {1, 1};
        } else {
            // From row 4 the walk goes to row 1 of the next judge. With five judges, {4,5} leads
            // to {1,6}, which is past the judges and so becomes box 8.
            target = from.row < rows ? BoxRef{from.row + 1, from.slot} : BoxRef{1, from.slot + 1};
            if (target.slot > judges && !panel.hasAlternate) target.slot = 8;
        }
    } else if (from.slot == 8) {
        // Without an alternate, box 8 ends the walk along the panels; with one, it leads to the
        // first judge of the next row.
        if (!panel.hasAlternate) return std::nullopt;
        target = {from.row + 1, 1};
    } else if (from.slot >= judges) {
        target = panel.Shown({1, 8}) ? BoxRef{from.row, 8} : BoxRef{from.row + 1, 1};
    } else {
        target = {from.row, from.slot + 1};
    }
    // A step beyond row 4 ends the walk if that row shows box 8, otherwise it starts over at the
    // first box.
    if (target.row > rows) {
        if (panel.Shown({rows, 8})) return std::nullopt;
        target = {1, 1};
    }
    if (target.slot > 8) target = {target.row, 8};
    if (panel.Shown(target)) return target;
    if (panel.Shown({target.row, 8})) return BoxRef{target.row, 8};
    return std::nullopt;
}

// Here the walk ends in the first time box instead of returning nothing. A target that is not
// shown leads there too, after the judge-by-judge order has looked for the same judge in a later
// panel.
std::optional<BoxRef> NextThreePanelBox(const ScoringSession& session, BoxRef from,
                                        bool judgeByJudge) {
    const ScoreEntryPanel& panel = session.threePanelPanel;
    const int rows = session.technicalRoutine ? 7 : 3;
    const bool alternate = panel.hasAlternate;
    const BoxRef timeBox = BoxRef::Time(1);
    auto judgesOf = [&](int row) { return session.layout.JudgeCount(row); };
    auto settle = [&](BoxRef target) -> BoxRef { return panel.Shown(target) ? target : timeBox; };
    if (judgeByJudge) {
        BoxRef target = from.row < rows ? BoxRef{from.row + 1, from.slot}
                                        : BoxRef{1, from.slot == 8 ? 9 : from.slot + 1};
        if (from.slot == 8 && from.row == rows) return timeBox;
        // Panels may have different numbers of judges. If only panel 2 has a sixth judge, {1,6} is
        // not shown and the walk goes on to {2,6}. Only the first three rows are searched.
        if (!panel.Shown(target) && target.slot <= 8) {
            for (int row = target.row; row < std::min(rows, 3); ++row) {
                if (panel.Shown({row + 1, target.slot})) {
                    target.row = row + 1;
                    break;
                }
            }
        }
        if (target.slot > judgesOf(target.row) && target.slot != 8)
            target = alternate ? BoxRef{target.row, 8} : timeBox;
        // A time box is not one of the judges' boxes, so it is returned before `settle` would ask
        // whether such a box is shown.
        return target.row == BoxRef::kTimeRow ? target : settle(target);
    }
    // Element by element: across the panels' rows, then down the elements' column by column.
    const int judges = judgesOf(from.row);
    // In a technical routine rows 3 to 7 are walked downwards: {3,2} to {7,2}, then {3,3}. After
    // the last judge comes the alternate's column, if there is one, and then the time box.
    if (rows == 7 && from.row >= 3) {
        if (from.row < 7) return settle({from.row + 1, from.slot});
        if (from.slot == 8) return timeBox;
        if (from.slot < judges) return settle({3, from.slot + 1});
        return alternate ? settle({3, 8}) : timeBox;
    }
    if (from.slot < judges) return settle({from.row, from.slot + 1});
    if (from.slot != 8 && alternate) return settle({from.row, 8});
    if (from.row < rows) return settle({from.row + 1, 1});
    return timeBox;
}

// Goes round the three time boxes: 1, 2, 3 and back to 1.
BoxRef NextTimeBox(BoxRef from) { return BoxRef::Time(from.slot % 3 + 1); }

// Shows the boxes the layout has judges for, plus box 8 in each row in use. With `reset` only the
// shown boxes are emptied.
void ArrangeScoreEntryControls(ScoringSession& session, bool reset, int panels) {
    ScoreEntryPanel& panel = session.classicPanel;
    for (int row = 1; row <= ScoreEntryPanel::kRows; ++row) {
        for (int slot = 1; slot <= 8; ++slot) {
            const bool shown =
                row <= panels && row <= 4 && (slot == 8 || slot <= session.layout.JudgeCount(row));
            panel.shown[row - 1][slot - 1] = shown;
            if (reset && shown) panel.Mark({row, slot}) = kNoMark;
        }
    }
    if (reset) panel.penalties.fill(PenaltyItems(false).front());
    // A total of "0.0" counts as having no earlier value, so the first refresh after this
    // highlights nothing.
    panel.runningTotals = {"0.0", "0.0", "0.0", "0.0"};
    panel.runningTotalHighlighted = {};
}

// Works like the classic arrangement but empties the shown boxes on each call. A technical routine
// has seven rows instead of three, the last five for its elements.
void ArrangeThreePanelEntryControls(ScoringSession& session) {
    ScoreEntryPanel& panel = session.threePanelPanel;
    const int rows = session.technicalRoutine ? 7 : 3;
    for (int row = 1; row <= ScoreEntryPanel::kRows; ++row) {
        for (int slot = 1; slot <= 8; ++slot) {
            const bool shown = row <= rows && (slot == 8 || slot <= session.layout.JudgeCount(row));
            panel.shown[row - 1][slot - 1] = shown;
            if (shown) panel.Mark({row, slot}) = kNoMark;
        }
    }
    panel.penalties.fill(PenaltyItems(false).front());
}

void ShowScoringRow(ScoringSession& session, StringGrid& entries, int row, bool judgeByJudge) {
    if (session.commitInProgress) return;
    ScoreEntryPanel& panel = session.classicPanel;
    const int panels = std::clamp(session.layout.panels, 0, 4);
    const int judges = std::min(session.layout.judgesPerPanel, ScoreEntryPanel::kJudgeSlots);
    // The two grids need not have the same row order, so the entry's row is looked up rather than
    // taken over from `row`.
    const int entry = EntryRowOf(session.ScoringGrid, row, entries);
    for (int p = 1; p <= panels; ++p) {
        std::string_view text = WithoutFirst(entries.Cell(EntryCol::Panel1Marks + p - 1, entry));
        // All judges up to the layout's number are loaded, even those a panel does not show,
        // because a commit packs that same number of fields for each panel.
        for (int judge = 1; judge <= judges; ++judge) {
            panel.Mark({p, judge}) = FirstMark(text);
            SkipField(text);
        }
        // After the loop `text` stands at the field behind the last judge, which is the
        // alternate's. Box 8 is left alone when it is not shown.
        if (panel.Shown({p, 8})) panel.Mark({p, 8}) = FirstMark(text);
        panel.penalties[p - 1] = PenaltyItem(entries.Cell(PenaltyColumn(p), entry), p == 2);
    }
    // An event with one panel still uses the second penalty box, which the loop above does not
    // reach; the commit stores it in the same way.
    if (panels == 1)
        panel.penalties[1] = PenaltyItem(entries.Cell(EntryCol::Penalty2, entry), true);
    session.focus = PanelFocusBox(session, judgeByJudge);
    ShowTeamMembers(session, row);
}

BoxRef PanelFocusBox(const ScoringSession& session, bool judgeByJudge) {
    if (session.panelKind == EntryPanelKind::ThreePanel) return {1, 1};
    // The operator goes on with the figure he was at.
    if (session.layout.panels >= 3 && !judgeByJudge) {
        // The remembered place is row times ten plus slot: 34 is row 3, judge 4, and puts the
        // focus on {3,1}, while 38 goes back to the alternate's box {3,8}. A place that is no
        // longer shown falls through to {1,1}.
        const BoxRef remembered{session.lastScorePosition / 10, session.lastScorePosition % 10};
        const BoxRef first{remembered.row, remembered.slot == 8 ? 8 : 1};
        if (session.classicPanel.Shown(first)) return first;
    }
    return {1, 1};
}

void ShowEntryScores(ScoringSession& session, StringGrid& entries, int row) {
    if (session.commitInProgress) return;
    ScoreEntryPanel& panel = session.threePanelPanel;
    // The third marks cell of a technical routine holds its five elements, which are read further
    // down, so only two cells are treated as plain panels. The change stays in the session after
    // this call.
    if (session.technicalRoutine) session.layout.panels = 2;
    const int panels = std::clamp(session.layout.panels, 0, 3);
    const int judges = std::min(session.layout.judgesPerPanel, ScoreEntryPanel::kJudgeSlots);
    const int entry = EntryRowOf(session.ScoringGrid, row, entries);
    // `text` is passed by reference, so each group goes on where the one before it stopped.
    auto loadGroup = [&](int boxRow, std::string_view& text) {
        for (int judge = 1; judge <= judges; ++judge) {
            panel.Mark({boxRow, judge}) = FirstMark(text);
            SkipField(text);
        }
        if (panel.Shown({boxRow, 8})) panel.Mark({boxRow, 8}) = FirstMark(text);
    };
    for (int p = 1; p <= panels; ++p) {
        std::string_view text = WithoutFirst(entries.Cell(EntryCol::Panel1Marks + p - 1, entry));
        loadGroup(p, text);
    }
    panel.penalties[0] = PenaltyItem(entries.Cell(EntryCol::Penalty1, entry), false);
    panel.penalties[1] = PenaltyItem(entries.Cell(EntryCol::Penalty2, entry), true);
    if (session.technicalRoutine) {
        // The five elements lie in one string, each with the judges' fields and one for the
        // alternate. With five judges a group is six fields long, so element 4 starts at the
        // seventh. Leaving out the extra skip would shift each later element by one judge.
        std::string_view text = WithoutFirst(entries.Cell(EntryCol::Panel3Marks, entry));
        for (int element = 3; element <= 7; ++element) {
            loadGroup(element, text);
            SkipField(text);  // the alternate's field, shown or not
        }
    }
    // An empty deck or routine time gets a zero time before it is normalised, whereas the walk-on
    // time is passed as it is stored.
    auto orNone = [](const std::string& time, std::string_view none) {
        return time.empty() ? std::string(none) : time;
    };
    panel.times[0] = NormaliseTime(entries.Cell(EntryCol::WalkOnTime, entry));
    panel.times[1] = NormaliseTime(orNone(entries.Cell(EntryCol::DeckTime, entry), "0:00"));
    panel.times[2] =
        NormaliseRoutineTime(orNone(entries.Cell(EntryCol::RoutineTime, entry), "0:00."));
    session.focus = BoxRef{1, 1};
    ShowTeamMembers(session, row);
}

// Picks the loader for the kind of panel; with no panel nothing is shown. The running totals
// belong to the classic boxes and can only be summed once these are loaded.
void ShowRow(ScoringSession& session, Competition& competition, int row, Ui* ui) {
    StringGrid& entries = competition.main.GridTeamComposition;
    if (session.panelKind == EntryPanelKind::System2022) {
        ShowEntryScores2022(session, competition, row, false, ui);
    } else if (session.panelKind == EntryPanelKind::ThreePanel) {
        ShowEntryScores(session, entries, row);
    } else if (session.panelKind == EntryPanelKind::Classic) {
        ShowScoringRow(session, entries, row, competition.main.Settings.ScoringMethodFigures == 1);
        UpdateRunningTotals(session.classicPanel);
    }
}

bool UpdateRunningTotals(ScoreEntryPanel& panel) {
    bool highlighted = false;
    for (int row = 1; row <= 4; ++row) {
        long double sum = 0;
        // Hidden boxes may still hold marks of the row, so only shown ones are added. Text that is
        // not a number counts as 0.
        for (int slot = 1; slot <= ScoreEntryPanel::kJudgeSlots; ++slot)
            if (panel.Shown({row, slot})) sum += StrToFloatDef(Trim(panel.Mark({row, slot})), 0);
        const std::string total = FormatFloat("#0.0", sum);
        std::string& shown = panel.runningTotals[static_cast<size_t>(row - 1)];
        // Highlights a total that replaces another one: "22.5" becoming "23.0" is marked, while a
        // change from or to "0.0" is not.
        const bool changed = shown != "0.0" && shown != total && total != "0.0";
        panel.runningTotalHighlighted[static_cast<size_t>(row - 1)] = changed;
        highlighted = highlighted || changed;
        shown = total;
    }
    return highlighted;
}

// Copies one group of packed marks into the judges' cells of the scoring grid and returns the
// fields left over, with a ";" in front so they can be read as a packed string again.
std::string ShowPanelMarks(ScoringSession& session, int slot, int row, std::string_view scores,
                           bool skip) {
    const int judges = session.layout.judgesPerPanel;
    std::string_view text = WithoutFirst(scores);
    // Element slots start at 3 and each group has one field more than there are judges. For slot 5
    // with five judges, 2 times 6 fields are passed over.
    if (skip)
        for (int i = 0; i < (slot - 3) * (judges + 1); ++i) SkipField(text);
    StringGrid& grid = session.ScoringGrid;
    for (int judge = 1; judge <= judges; ++judge) {
        std::string field(text.substr(0, text.find(';')));
        if (field.empty()) field = kNoMark;
        const int col = ScoringCol::FirstJudge + judge - 1;
        // Slot 1 starts the cell afresh and later slots add to it, so a row has to be written from
        // slot 1 upwards. Starting at another slot would add to the marks already there.
        grid.SetCell(col, row, slot == 1 ? field : grid.Cell(col, row) + ";" + field);
        SkipField(text);
    }
    if (session.technicalRoutine) SkipField(text);
    return ";" + std::string(text);
}

void RowSelected(ScoringSession& session, int row, ClockTime now, int language) {
    // Selecting row 2 starts the timing anew with all three times set to now. This comes before
    // the update so that the display already uses them.
    if (row == 2) session.clock = {now, now, now};
    UpdateEventClock(session, language, now);
}

CommitResult CommitScoredRow(ScoringSession& session, Competition& competition, bool advance,
                             const CommitContext& context) {
    ScoreEntryPanel& panel = session.classicPanel;
    const int panels = std::clamp(session.layout.panels, 0, 4);
    const int judges = std::min(session.layout.judgesPerPanel, ScoreEntryPanel::kJudgeSlots);
    CommitResult result;
    if (!StartCommit(session, panel, panels, advance, context, result)) return result;
    StringGrid& entries = competition.main.GridTeamComposition;
    StringGrid& grid = session.ScoringGrid;
    const int row = grid.CurrentRow();
    const int entry = EntryRowOf(grid, row, entries);
    for (int p = 1; p <= panels; ++p) {
        std::optional<std::string> alternate;
        // The alternate's field is written only when its box is shown. Each panel has its own cell
        // here, so a missing last field shifts nothing.
        if (panel.Shown({p, 8})) alternate = panel.Mark({p, 8}) + std::string(kEmptySubFields);
        const std::string packed = PackRow(panel, p, judges, alternate, true);
        entries.SetCell(EntryCol::Panel1Marks + p - 1, entry, packed);
        // Called in rising panel order, which gathers the marks of one judge from all panels in a
        // single cell.
        ShowPanelMarks(session, p, row, packed, false);
        entries.SetCell(PenaltyColumn(p), entry, panel.penalties[p - 1]);
    }
    if (panels == 1) entries.SetCell(EntryCol::Penalty2, entry, panel.penalties[1]);
    // The scoring grid gets all the penalty boxes in one cell, each closed by ";", even those of
    // panels the event does not use.
    std::string penalties;
    for (const std::string& penalty : panel.penalties) penalties += penalty + ";";
    grid.SetCell(ScoringCol::Penalties(session.layout.judgesPerPanel), row, penalties);
    // The classic panel has no times: an entry without one reads "0.00", a stored one stays.
    for (int col : {EntryCol::WalkOnTime, EntryCol::DeckTime, EntryCol::RoutineTime}) {
        const std::string time = Trim(entries.Cell(col, entry));
        if (time.empty() || time == "0:00") entries.SetCell(col, entry, "0.00");
    }
    result.stored = true;
    // With three or four panels the selection returns to the first entry after the last one. The
    // function passes itself along so the computation can store the panel again.
    ScoreRankAndMoveOn(session, competition, advance, panels > 2, context, ComputeFiguresScore,
                       CommitScoredRow);
    return result;
}

CommitResult StoreEntryScores(ScoringSession& session, Competition& competition, bool advance,
                              const CommitContext& context) {
    ScoreEntryPanel& panel = session.threePanelPanel;
    // Set here as well as when a row is shown, so that the elements' cell is not packed as a third
    // panel below.
    if (session.technicalRoutine) session.layout.panels = 2;
    const int panels = std::clamp(session.layout.panels, 0, 3);
    const int judges = std::min(session.layout.judgesPerPanel, ScoreEntryPanel::kJudgeSlots);
    CommitResult result;
    // Marks are checked in all rows, because the element boxes lie beyond the plain panels.
    if (!StartCommit(session, panel, ScoreEntryPanel::kRows, advance, context, result))
        return result;
    // A time that is none is refused as a mark is: its box takes the focus, nothing is stored.
    const TypedTimes times = CheckTypedTimes(panel.times);
    if (times.invalidBox != 0) {
        result.invalidBox = BoxRef::Time(times.invalidBox);
        session.focus = result.invalidBox;
        context.ui.Message(MessageKind::Warning, times.message);
        return result;
    }
    StringGrid& entries = competition.main.GridTeamComposition;
    StringGrid& grid = session.ScoringGrid;
    const int row = grid.CurrentRow();
    const int entry = EntryRowOf(grid, row, entries);
    // Every group carries its alternate's field, shown or not: the element groups are read by
    // their place in the string.
    auto alternateOf = [&](int boxRow) {
        return (panel.Shown({boxRow, 8}) ? panel.Mark({boxRow, 8}) : std::string(kNoMark)) +
               std::string(kEmptySubFields);
    };
    for (int p = 1; p <= panels; ++p) {
        const std::string packed = PackRow(panel, p, judges, alternateOf(p), true);
        entries.SetCell(EntryCol::Panel1Marks + p - 1, entry, packed);
        ShowPanelMarks(session, p, row, packed, false);
    }
    entries.SetCell(EntryCol::Penalty1, entry, panel.penalties[0]);
    entries.SetCell(EntryCol::Penalty2, entry, panel.penalties[1]);
    if (session.technicalRoutine) {
        std::string elements;
        // The groups are joined without closing them, since each field already begins with ";". A
        // closed group would add an empty field and shift the elements after it.
        for (int element = 3; element <= 7; ++element)
            elements += PackRow(panel, element, judges, alternateOf(element), false);
        elements += ";";
        entries.SetCell(EntryCol::Panel3Marks, entry, elements);
        // Comes after panels 1 and 2, so that each judge's cell ends up with seven marks in the
        // order of the boxes.
        for (int slot = 3; slot <= 7; ++slot) ShowPanelMarks(session, slot, row, elements, true);
    }
    grid.SetCell(ScoringCol::Penalties(session.layout.judgesPerPanel), row,
                 panel.penalties[0] + ";" + panel.penalties[1] + ";");
    // Stores the times as the check returned them, not the text of the boxes.
    entries.SetCell(EntryCol::WalkOnTime, entry, times.stored[0]);
    entries.SetCell(EntryCol::DeckTime, entry, times.stored[1]);
    entries.SetCell(EntryCol::RoutineTime, entry, times.stored[2]);
    result.stored = true;
    // A routine under three panels never goes round again.
    ScoreRankAndMoveOn(session, competition, advance, false, context, ComputeRoutineScore,
                       StoreEntryScores);
    return result;
}

// Sends the commit to the function for the kind of panel. Without a panel nothing is stored and a
// default result comes back.
CommitResult CommitRow(ScoringSession& session, Competition& competition, bool advance,
                       const CommitContext& context) {
    switch (session.panelKind) {
        case EntryPanelKind::Classic:
            return CommitScoredRow(session, competition, advance, context);
        case EntryPanelKind::ThreePanel:
            return StoreEntryScores(session, competition, advance, context);
        case EntryPanelKind::System2022:
            return StoreEntryScores2022(session, competition, advance, context);
        default:
            return {};
    }
}

bool SelectScoringRow(ScoringSession& session, Competition& competition, int row, ClockTime now,
                      Ui* ui) {
    // Refuses while an event is being set up or a commit is moving the selection, and then changes
    // nothing; false tells the caller so.
    if (session.layout.setupInProgress || session.commitInProgress) return false;
    session.ScoringGrid.SetCurrentRow(row);
    ShowRow(session, competition, row, ui);
    RowSelected(session, row, now, competition.main.Settings.Language);
    return true;
}

// Empties the event by selecting, clearing and committing one row after the other, so the stored
// text has the same form as after typing. The commits go through the usual checks and can be held
// back by them.
CommitResult ClearAllScores(ScoringSession& session, Competition& competition,
                            const CommitContext& context) {
    CommitResult result;
    if (session.panelKind == EntryPanelKind::None) return result;
    session.clock = {};
    UpdateEventClock(session, context.language, context.now);
    StringGrid& grid = session.ScoringGrid;
    for (int row = 1; row < grid.RowCount(); ++row) {
        // A commit writes to the selected row, so each row is selected first; this also loads
        // times and penalties before they are cleared.
        SelectScoringRow(session, competition, row, context.now, &context.ui);
        if (session.panelKind == EntryPanelKind::System2022) {
            // The DDs the operator changed go with the marks.
            ShowEntryScores2022(session, competition, row, true, nullptr);
            ClearJudgeGridPanel(session.panel2022);
        } else {
            ClearEntryPanel(session);
        }
        const CommitResult commit = CommitRow(session, competition, false, context);
        // The results are combined, so one stored row is enough for the whole to count as stored.
        result.restartTimer = result.restartTimer || commit.restartTimer;
        result.stored = result.stored || commit.stored;
    }
    RankScoringEvent(session, competition.main.GridTeamComposition);
    // The flag keeps the jump back to row 1 from loading boxes by itself. The end mark is cleared
    // afterwards because the commit of the last row has set it.
    session.commitInProgress = true;
    grid.SetCurrentRow(1);
    grid.SetTopRow(1);
    session.commitInProgress = false;
    session.eventAtEnd = false;
    ShowRow(session, competition, 1, &context.ui);
    return result;
}

void ClearEntryPanel(ScoringSession& session) {
    ScoreEntryPanel& panel = session.ThreePanelOrClassicPanel();
    const int judges = std::min(session.layout.judgesPerPanel, ScoreEntryPanel::kJudgeSlots);
    for (int row = 1; row <= ScoreEntryPanel::kRows; ++row) {
        // A row is in use when its first judge's box is shown. Within it all judges' marks are
        // cleared, hidden ones too, since a commit packs them as well.
        if (!panel.Shown({row, 1})) continue;
        for (int slot = 1; slot <= judges; ++slot) panel.Mark({row, slot}) = kNoMark;
        if (panel.Shown({row, 8})) panel.Mark({row, 8}) = kNoMark;
    }
    // The first item is the same in both penalty lists, so it also fits the box with the fine
    // list.
    for (std::string& penalty : panel.penalties) penalty = PenaltyItems(false).front();
    if (session.panelKind == EntryPanelKind::ThreePanel) panel.times = {"0:00", "0:00", "0:00"};
}

std::vector<std::string> JudgeMarks(const ScoringSession& session, const StringGrid& entries,
                                    int panel, int slot) {
    const int judges = session.layout.judgesPerPanel;
    // Box 8 is the alternate's, whose field follows the last judge: with five judges it is the
    // sixth, not the eighth.
    const int place = slot == 8 ? judges + 1 : slot;
    std::vector<std::string> marks;
    for (int row = 1; row < session.ScoringGrid.RowCount(); ++row) {
        // Panels above 4 have no cell to read here. Blank marks keep the list at one item per row,
        // as callers match it to rows by position.
        if (panel > 4) {
            marks.emplace_back();
            continue;
        }
        const int entry = EntryRowOf(session.ScoringGrid, row, entries);
        std::string_view text =
            WithoutFirst(entries.Cell(EntryCol::Panel1Marks + panel - 1, entry));
        for (int i = 1; i < place; ++i) SkipField(text);
        const std::string_view field = text.substr(0, text.find(';'));
        marks.push_back(ScoreSubField(field, 0));
    }
    return marks;
}

bool StoreJudgeMarks(const ScoringSession& session, StringGrid& entries, int panel, int slot,
                     const std::vector<std::string>& marks) {
    if (panel < 1 || panel > 4) return false;
    const int judges = session.layout.judgesPerPanel;
    // The old marks are read in the same row order, so only rows whose mark differs are written
    // and the others keep their cells untouched.
    const std::vector<std::string> stored = JudgeMarks(session, entries, panel, slot);
    const bool alternateShown = session.ThreePanelOrClassicPanel().Shown({panel, 8});
    bool changed = false;
    for (size_t i = 0; i < marks.size() && i < stored.size(); ++i) {
        if (marks[i] == stored[i]) continue;
        const int row = static_cast<int>(i) + 1;
        const int entry = EntryRowOf(session.ScoringGrid, row, entries);
        const int col = EntryCol::Panel1Marks + panel - 1;
        std::string_view text = WithoutFirst(entries.Cell(col, entry));
        std::string rebuilt = ";";
        // Rebuilds the cell field by field. The other judges' fields are copied with their
        // sub-fields, while the new mark goes in as given: for judge 2 it gives
        // ";7.5^0.0^0.0^0.0^;8.0;" and so on. An alternate's field is kept only when its box is
        // shown.
        for (int judge = 1; judge <= judges + (alternateShown ? 1 : 0); ++judge) {
            const std::string field(text.substr(0, text.find(';')));
            const bool typed = judge == (slot == 8 ? judges + 1 : slot);
            rebuilt += (typed ? marks[i] : field) + ";";
            SkipField(text);
        }
        entries.SetCell(col, entry, rebuilt);
        changed = true;
    }
    // Only the entries grid has been written. Scores, ranks and the judges' cells of the scoring
    // grid are not updated here; true tells the caller that the stored marks have changed.
    return changed;
}

}  // namespace tw
