#pragma once

#include <string>
#include <string_view>

#include "data/competition.h"

// Steps of opening and saving a competition that other units of the program will carry out.
// Each is called where opening or saving needs it; for now each does nothing.

namespace tw {

// Reads the 20 bilingual messages of the language dictionary file into DictionaryMessages.
void LoadDictionaryMessages(Competition& competition);
// Reads the figures list at FiguresListPath and the acrobatic base marks.
void LoadFiguresList(Competition& competition);
// The code of the figures-list row whose description is `description`; empty when none. No
// figures list is held yet, so no row matches.
std::string FigureCodeByDescription(const Competition& competition, std::string_view description);
// Fills the report labels and the panel names and abbreviations.
void LoadTerminology(Competition& competition);
// Reads the meet-info file into the entry, coach-card and participant grids.
void LoadMeetInfo(Competition& competition);
// Fills GridCheckList with the add line and the built-in organising tasks.
void FillDefaultTasks(Competition& competition);
// Read the master lists of the data folder into the member grids.
void LoadClubLists(Competition& competition);
void LoadSwimmerList(Competition& competition);
void LoadCoachList(Competition& competition);
// With `takeRegion` the nation comes from the tenth field of a line, otherwise from the first.
void LoadJudgeList(Competition& competition, bool takeRegion);
// Names the grids' headings and add lines, the report lists and the fees in the interface language.
void ApplyLanguage(Competition& competition);
// Resets the team builder's instance number to the Instances setting.
void PrepareTeamInstances(Competition& competition);
// Rebuilds the Swimmers page's age-group tabs and visible event columns.
void BuildCompetitorGroupTabs(Competition& competition);
// Writes the master lists and the meet-info file.
void SaveMeetData(Competition& competition);

}  // namespace tw
