/*
 * Empties the competition's grids in place through small helpers that differ in what they leave: a
 * shorter list, one blank row, or an untouched heading above one blank row. The tick functions
 * give the starting choices, and the two ClearFor functions read them by NewCompItem index. A new
 * competition resets entries and participation whatever is ticked, while deleting data reaches a
 * grid only through a tick. The export, safety-backup and coach-card items are read by neither
 * clearing function.
 */
#include "exchange/new_competition.h"

#include "data/check_list_tasks.h"

namespace tw {

namespace {

void Empty(StringGrid& grid, int rows) {
    grid.Clear();
    grid.SetRowCount(rows);
}

// Column 1, "1" for taking part, of every row; with `events`, the swimmer's event-entry columns
// 9 to 23 too.
void ResetParticipation(StringGrid& grid, bool events) {
    for (int row = 0; row < grid.RowCount(); ++row) {
        grid.SetCell(1, row, "0");
        if (events) {
            for (int col = 9; col <= 23; ++col) grid.SetCell(col, row, "0");
        }
    }
}

// Keeps the first `rows` rows; the later ones go.
void Cut(StringGrid& grid, int rows) { grid.SetRowCount(rows); }

// One row, its cells cleared.
void CutToClearedRow(StringGrid& grid) {
    // The cut comes first so that only the surviving row has to be blanked. Row 0 loses its texts
    // here, unlike in CutToRecords.
    grid.SetRowCount(1);
    for (int col = 0; col < grid.ColCount(); ++col) grid.SetCell(col, 0, "");
}

// The records go, the heading and add lines stay.
void CutToRecords(StringGrid& grid) {
    // Starting at row 1 spares the heading texts in row 0. Row 1 is blanked but stays as a row,
    // and a grid that held its heading alone grows to two rows.
    for (int row = 1; row < grid.RowCount(); ++row) {
        for (int col = 0; col < grid.ColCount(); ++col) grid.SetCell(col, row, "");
    }
    grid.SetRowCount(2);
}

void ClearFigureAssignments(Competition& competition) {
    for (AgeGroups& group : competition.main.AgeGroupTable) {
        // Each slot is overwritten with a default value, so a group keeps its number of figure
        // slots.
        for (GroupFigure& figure : group.figures) figure = GroupFigure{};
    }
}

}  // namespace

NewCompChoices NewCompetitionTicks(int scoringRules) {
    const bool national = scoringRules == 0;
    // The values stand in NewCompItem order, so an item added or moved there must be moved here
    // and in DeleteDataTicks too. Swimmers and coaches start ticked only when scoringRules is 0;
    // judges and clubs start unticked either way.
    return {true, true, national, national, false, false, true, false};
}

NewCompChoices DeleteDataTicks() { return {false, false, true, true, true, true, true, false}; }

void ClearRegistrations(Competition& competition) {
    MainFormStore& main = competition.main;
    MembershipFormStore& members = competition.members;
    CutToClearedRow(members.GridAllCoaches);
    CutToClearedRow(members.GridPartCoaches);
    Empty(members.GridAllSwimmers, 1);
    CutToRecords(main.GridCompetitors);
    CutToRecords(main.GridCompetitorsFinance);
    CutToRecords(main.GridCompetitorsMedals);
    CutToClearedRow(members.GridPartSwimmers);
    ResetParticipation(members.GridAllSwimmers, true);
    // GridSwimmers keeps its rows and loses only its participation and entry flags.
    ResetParticipation(members.GridSwimmers, true);
    Empty(main.GridTeamComposition, 1);
    Empty(main.GridTeamSheets, 1);
}

void ClearForNewCompetition(Competition& competition, const NewCompChoices& choices) {
    MainFormStore& main = competition.main;
    MembershipFormStore& members = competition.members;
    FillDefaultTasks(competition);
    Empty(main.GridTeamComposition, 1);
    Empty(main.GridTeamSheets, 1);
    if (choices[NewCompItem::DeleteSwimmers]) {
        ResetParticipation(members.GridAllSwimmers, true);
        Cut(members.GridAllSwimmers, 1);
    }
    if (choices[NewCompItem::DeleteCoaches]) Cut(members.GridAllCoaches, 1);
    if (choices[NewCompItem::DeleteJudges]) {
        Cut(members.GridAllJudges, 1);
        // Two rows are kept here against one in the master list, and Cut leaves their texts alone.
        Cut(main.GridJudges, 2);
    }
    if (choices[NewCompItem::DeleteClubs]) Cut(members.GridAllClubs, 1);
    for (StringGrid* grid : {&main.GridCompetitors, &main.GridCompetitorsFinance,
                             &main.GridCompetitorsMedals, &main.GridTimeTable}) {
        CutToRecords(*grid);
    }
    CutToClearedRow(members.GridPartJudges);
    CutToClearedRow(members.GridPartSwimmers);
    CutToClearedRow(members.GridPartCoaches);
    Cut(members.GridPartClubs, 1);
    // These resets run whether or not the lists were cut above: people and clubs kept for the new
    // competition must not bring the last one's participation or event entries with them.
    ResetParticipation(members.GridAllSwimmers, true);
    ResetParticipation(members.GridSwimmers, true);
    ResetParticipation(members.GridAllCoaches, false);
    ResetParticipation(members.GridCoaches, false);
    ResetParticipation(members.GridAllClubs, false);
    if (choices[NewCompItem::DeleteFigureAssignments]) ClearFigureAssignments(competition);
}

void ClearForDeleteData(Competition& competition, const NewCompChoices& choices) {
    MainFormStore& main = competition.main;
    MembershipFormStore& members = competition.members;
    // This tick reaches beyond the swimmers: ClearRegistrations also empties the coach lists, team
    // compositions and team sheets, so the coaches go even when their own item is unticked.
    if (choices[NewCompItem::DeleteSwimmers]) ClearRegistrations(competition);
    if (choices[NewCompItem::DeleteCoaches]) {
        Cut(members.GridAllCoaches, 1);
        CutToClearedRow(members.GridPartCoaches);
        ResetParticipation(members.GridAllCoaches, false);
        ResetParticipation(members.GridCoaches, false);
    }
    if (choices[NewCompItem::DeleteJudges]) {
        Cut(members.GridAllJudges, 1);
        Cut(main.GridJudges, 2);
        CutToClearedRow(members.GridPartJudges);
    }
    if (choices[NewCompItem::DeleteClubs]) {
        Cut(members.GridAllClubs, 1);
        Cut(members.GridPartClubs, 1);
        ResetParticipation(members.GridAllClubs, false);
    }
    if (choices[NewCompItem::DeleteFigureAssignments]) ClearFigureAssignments(competition);
}

}  // namespace tw
