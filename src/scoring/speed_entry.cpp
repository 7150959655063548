/*
 * Supports typing one judge's marks for a whole event in a single list. AllScoresOf builds that
 * list for a mark box from the scoring grid and the stored marks, and StoreAllScores takes the
 * edited marks back, stores them together and commits the changed entries one by one. Both read
 * through JudgeMarks and address the same box, so a mark's index is its grid row less one. The
 * small helpers shape order numbers, names and typed marks for display.
 */
#include "scoring/speed_entry.h"

namespace tw {

std::string SpeedEntryOrder(std::string_view order) {
    if (order == "0" || order.find('-') != std::string_view::npos) return "PRE";
    return std::string(order);
}

// "Team;Ann,Bea," gives "Team" and "Ann,Bea": the last character after the semicolon is dropped
// whatever it is, so the member list must end in a separator. A name ending at its semicolon gives
// an empty second line.
std::vector<std::string> SpeedEntryNameLines(std::string_view name) {
    const size_t semicolon = name.find(';');
    if (semicolon == std::string_view::npos) return {std::string(name)};
    std::string_view members = name.substr(semicolon + 1);
    if (!members.empty()) members.remove_suffix(1);
    return {std::string(name.substr(0, semicolon)), std::string(members)};
}

// Wraps to the top: with 5 rows, row 3 leads to 4 and row 4 to 0. An empty list also gives 0.
int SpeedEntryRowBelow(int row, int rows) { return row + 1 < rows ? row + 1 : 0; }

NormalisedMark SpeedEntryMark(std::string_view typed) { return NormaliseScoreEdit(typed); }

std::optional<AllScoresColumn> AllScoresOf(const ScoringSession& session, const StringGrid& entries,
                                           BoxRef box) {
    const bool threePanel = session.panelKind == EntryPanelKind::ThreePanel;
    // These boxes have no list across entries; the test also comes before the caption lookups
    // below, which count box rows and slots from 1.
    if (box.row == BoxRef::kTimeRow ||
        (session.panelKind != EntryPanelKind::Classic && !threePanel) ||
        (threePanel && session.technicalRoutine && box.row >= 3))
        return std::nullopt;
    const ScoreEntryPanel& panel = session.ThreePanelOrClassicPanel();
    const StringGrid& grid = session.ScoringGrid;
    AllScoresColumn column;
    column.title = panel.rowCaptions[static_cast<size_t>(box.row - 1)] + " - " +
                   panel.judgeHeadings[static_cast<size_t>(box.slot - 1)];
    const std::vector<std::string> marks = JudgeMarks(session, entries, box.row, box.slot);
    for (size_t i = 0; i < marks.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        column.rows.push_back(
            {grid.Cell(ScoringCol::Order, row), grid.Cell(ScoringCol::Name, row), marks[i]});
    }
    // Grid rows count from 1, the column's from 0.
    column.currentRow = grid.CurrentRow() - 1;
    return column;
}

AllScoresResult StoreAllScores(ScoringSession& session, Competition& competition, BoxRef box,
                               const std::vector<std::string>& marks,
                               const CommitContext& context) {
    AllScoresResult result;
    StringGrid& entries = competition.main.GridTeamComposition;
    std::vector<std::string> toStore = JudgeMarks(session, entries, box.row, box.slot);
    std::vector<int> changedRows;
    for (size_t i = 0; i < marks.size() && i < toStore.size(); ++i) {
        const NormalisedMark typed = SpeedEntryMark(marks[i]);
        if (!typed.valid) {
            // Only the local copy has been altered so far, so one refused mark leaves every stored
            // mark as it was. The index counts from 0.
            result.refusedRow = static_cast<int>(i);
            return result;
        }
        // A mark the dialog merely shaped ("" shown as "0.0") is no change.
        if (typed.text == SpeedEntryMark(toStore[i]).text) continue;
        toStore[i] = typed.text;
        changedRows.push_back(static_cast<int>(i) + 1);
    }
    if (!StoreJudgeMarks(session, entries, box.row, box.slot, toStore)) return result;

    // Each entry changed is scored through its commit, which reads back what was just stored;
    // nothing swam meanwhile, so the event clock stays as it was.
    StringGrid& grid = session.ScoringGrid;
    // The loop below moves the selection and its commits may alter the end-of-event flag, so both
    // are kept here and put back afterwards.
    const int selected = grid.CurrentRow();
    const bool atEnd = session.eventAtEnd;
    CommitContext quiet = context;
    quiet.timerRunning = true;
    quiet.frozen = true;
    // A question answered for one entry holds "OK (enter)" only once every entry is scored.
    bool answered = false;
    quiet.questionAnswered = [&answered] { answered = true; };
    for (int row : changedRows) {
        grid.SetCurrentRow(row);
        ShowRow(session, competition, row, &context.ui);
        CommitRow(session, competition, false, quiet);
    }
    result.changed = static_cast<int>(changedRows.size());
    // Passed on at most once, however many entries raised a question.
    if (answered && context.questionAnswered) context.questionAnswered();
    grid.SetCurrentRow(selected);
    session.eventAtEnd = atEnd;
    ShowRow(session, competition, selected, &context.ui);
    return result;
}

}  // namespace tw
