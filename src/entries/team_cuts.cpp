// Advancing finalists: the source event's ranked entries into the cuts, and the qualified ones
// into this event's list.

#include <algorithm>

#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/member_grids.h"
#include "data/name_tables.h"
#include "data/text_helpers.h"
#include "entries/team_builder.h"
#include "platform/text/cp1252_literal.h"
#include "reports/event_choice.h"

namespace tw {

namespace {

namespace Col = CompetingTeamsCol;

// Whether an entry holds marks or a score that replacing it would lose.
bool HasScore(const StringGrid& entries, int row) {
    // A digit from 1 to 9 anywhere in one of these five fields counts as a score, so "70.5" does
    // while an empty field or "0.0000" does not.
    for (int col : {EntryCol::Panel1Marks, EntryCol::Panel2Marks, EntryCol::Panel3Marks,
                    EntryCol::Panel4Marks, EntryCol::Score})
        if (entries.Cell(col, row).find_first_of("123456789") != std::string::npos) return true;
    return false;
}

}  // namespace

// Gives back the event's title for the cuts window, or nothing, with the cuts untouched, when no
// timetable row is chosen.
std::optional<std::string> TeamBuilder::PrepareCuts(const EventChoice& choice, FormCuts& cuts) {
    MainFormStore& main = store();
    const std::optional<int> row = ChosenEventRow(main.GridTimeTable, choice, ui_);
    if (!row) return std::nullopt;
    const std::string title =
        FormatEventTitle(main.GridTimeTable, PickedEventOf(main, choice), true);
    const std::string event = std::to_string(choice.event);
    const std::string round = std::to_string(choice.round);
    bool merged = false;
    // A list holding just the chosen group means the event is not merged: group "A" gives "*A*",
    // the question is skipped and merged stays false.
    if (MergedGroupList(main, choice.group, event, round) != "*" + choice.group + "*")
        merged = ui_.Ask("This is a merged event.\rWould you like to generate a combined "
                         "report?\rPress NO if you want the results for this event only.",
                         Buttons::YesNo) == Answer::Yes;
    // The order of these steps matters: the routines are loaded before the results are sorted, and
    // Build reads the results in the order the sort leaves.
    LoadEventRoutines(main, choice.group, event, round, merged);
    // Pre-swimmers stay where their scores put them: the cut list leaves them out, and moving
    // them would change the order of tied entries.
    SortGridByScoreField(main.GridResults, EntryCol::Score, 0, false);
    cuts.Build(main.GridResults, competition_.members.GridAllClubs, main.Settings.ScoringRules);
    return title;
}

// Replaces this event's entries with the finalists. False means nothing was changed: the list is
// alphabetical, there are no cuts, or the operator declined to lose the scores.
bool TeamBuilder::AdvanceFinalists(const FormCuts& cuts, bool reverse,
                                   const CardProgress& progress) {
    if (alphabetical_ || cuts.Empty()) return false;
    StringGrid& entries = store().GridTeamComposition;
    StringGrid& list = GridCompetingTeams;
    std::vector<int> targets;
    bool scored = false;
    // Row 0 is the heading. A list row whose EntryRow is not above zero has no stored entry to
    // delete, so it is passed over.
    for (int row = 1; row < list.RowCount(); ++row)
        if (const int target = EntryRow(row); target > 0) {
            targets.push_back(target);
            scored = scored || HasScore(entries, target);
        }
    // Asked before the first deletion, so declining leaves the entries and their sheets as they
    // were.
    if (scored && ui_.Ask({"The entries of this event hold scores, which will be lost.\rPress OK "
                           "to replace them with the finalists.",
                           "Les inscriptions de cette épreuve ont des pointages, qui seront "
                           "perdus.\rAppuyez OK pour les remplacer par les finalistes."_w},
                          Buttons::OkCancel) != Answer::Ok)
        return false;
    // Highest row first, because a deletion moves the later rows up. With targets 4 and 7,
    // deleting 4 first would leave the other entry at row 6 and the second deletion would hit the
    // wrong one.
    std::sort(targets.rbegin(), targets.rend());
    for (const int target : targets) {
        // The same row number addresses an entry in both grids, so they must lose the row together
        // or later entries would be paired with the wrong sheets.
        DeleteGridRow(entries, target);
        DeleteGridRow(store().GridTeamSheets, target);
    }
    FillTeamBuilder();
    const StringGrid& cut = cuts.TheCutGrid;
    for (const int source : cuts.Finalists(reverse)) {
        const bool pre = cut.Cell(CutCol::Mark, source) == "P";
        const std::string& club = cut.Cell(CutCol::ClubName, source);
        // The row count before the list grows is the index of the new last row: with the heading
        // alone it is 1, and the first finalist goes to row 1.
        const int row = list.RowCount();
        const std::string instance = std::to_string(NextInstanceNumber(club));
        list.SetRowCount(row + 1);
        // The values must stand in the order of the list's columns. A pre-swimmer is flagged
        // twice, by the status "PRE" and by the "1" after the reserves, and the two must agree.
        // The swimmer count is worked out from the swimmers' text.
        list.SetRow(row, {std::to_string(row), pre ? "PRE" : "OK", club, instance,
                          cut.Cell(CutCol::Swimmers, source), cut.Cell(CutCol::Coaches, source),
                          cut.Cell(CutCol::Reserves, source), pre ? "1" : "0", "0", "0", "0", "0",
                          std::to_string(CountListItems(cut.Cell(CutCol::Swimmers, source))),
                          cut.Cell(CutCol::TeamName, source), event_.group, "0",
                          cut.Cell(CutCol::CoachCard, source)});
        list.SetCurrentRow(row);
        StoreEntry(row, false);
    }
    // The list is filled again from the stored entries before it is sorted, and numbered only once
    // the rows are in their final order.
    FillTeamBuilder();
    SortCompetingTeams(list);
    RenumberStartOrder();
    ReloadAllCoachCards(progress);
    if (list.RowCount() > 1) {
        SelectEntry(1);
        ShowEntryMembers(1);
    }
    return true;
}

}  // namespace tw
