/*
 * Sets the starting size of each grid in the two stores, columns first and then rows, nearly all
 * widths coming from a layout's Count, so a column added to a layout widens its grids too.
 */
#include "data/competition.h"

namespace tw {

// The finance and medals grids start with as many rows as GridCompetitors because they follow it
// row for row. GridEvents starts with row 0 alone, as event k takes row k.
MainFormStore::MainFormStore()
    : GridTimeTable(TimeTableCol::Count, 2),
      GridCheckList(CheckListCol::Count, 2),
      GridTeamComposition(EntryCol::Count, 1),
      GridTeamSheets(TeamSheetCol::Count, 1),
      GridCompetitors(SwimmerCol::Count, 2),
      GridJudges(JudgeCol::Count, 2),
      GridEvents(40, 1),
      GridJudgeEvents(JudgeEventsCol::Count, 1),
      GridCompetitorsFinance(FinanceCol::Count, 2),
      GridCompetitorsMedals(MedalsCol::Count, 2),
      GridPointList(PointListCol::Count, 1),
      GridResults(ResultsCol::Count, 1),
      GridClubList(ClubListCol::Count, 1),
      GridTeamPreview(TeamPreviewCol::Count, 1),
      GridBaseMarks(BaseMarkCol::Count, 2),
      EditFile(FigureCol::Count, 2) {}

// GridCoaches starts one column narrower than GridAllCoaches and GridPartCoaches, so the last
// CoachCol column has no place in it.
MembershipFormStore::MembershipFormStore()
    : GridAllClubs(ClubCol::Count, 1),
      GridPartClubs(ClubCol::Count, 1),
      GridClubs(ClubCol::Count, 1),
      GridClubCodes(ClubCodeCol::Count, 1),
      GridAllSwimmers(SwimmerCol::Count, 1),
      GridPartSwimmers(SwimmerCol::Count, 1),
      GridSwimmers(SwimmerCol::Count, 1),
      GridAllCoaches(CoachCol::Count, 1),
      GridPartCoaches(CoachCol::Count, 1),
      GridCoaches(CoachCol::Count - 1, 1),
      GridAllJudges(JudgeCol::Count, 1),
      GridPartJudges(JudgeCol::Count, 1) {}

}  // namespace tw
