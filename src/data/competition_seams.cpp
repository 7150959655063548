/*
 * Gives the steps that opening and saving a competition call empty bodies, so those calls link and
 * leave the competition as it was; the one lookup among them answers with an empty string, meaning
 * no match.
 */
#include "data/competition_seams.h"

namespace tw {

void LoadDictionaryMessages(Competition&) {}
void LoadFiguresList(Competition&) {}
std::string FigureCodeByDescription(const Competition&, std::string_view) { return {}; }
void LoadTerminology(Competition&) {}
void LoadMeetInfo(Competition&) {}
void FillDefaultTasks(Competition&) {}
void LoadClubLists(Competition&) {}
void LoadSwimmerList(Competition&) {}
void LoadCoachList(Competition&) {}
void LoadJudgeList(Competition&, bool) {}
void ApplyLanguage(Competition&) {}
void PrepareTeamInstances(Competition&) {}
void BuildCompetitorGroupTabs(Competition&) {}
void SaveMeetData(Competition&) {}

}  // namespace tw
