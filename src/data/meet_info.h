#pragma once

#include <string_view>

#include "data/competition.h"
#include "data/competition_files.h"
#include "platform/dialogs/ui.h"

// The meet-info file of the data folder holds the competition's participants, entries and coach
// cards: a credit line, the version, the competitor order, then six grids, each as a title line,
// "Rows:" and "Cols:" lines and one TAB-ended line per row from row 0.

namespace tw {

inline constexpr std::string_view kMeetInfoFile = "MeetInfo.twshavel";

// Reads the meet-info file into GridPartClubs, GridPartSwimmers, GridPartCoaches,
// GridPartJudges, GridTeamComposition and GridTeamSheets; a missing file is read from its
// backup (ReadDataFile), and without one leaves them as they are. A file that cannot be read,
// or is cut short, stops the reading with "unable to read file" and its name; the grids keep
// what was read, and the file is remembered as unreadable, so that the next save sets it aside
// instead of writing over it. A last line without its line end is read like the others.
void LoadMeetInfo(Competition& competition, Ui& ui);

// Adds the four master lists, then the meet-info file, to a save, each to be kept with its
// ".backup". Each text is made as its file is added, while the files before it are written.
void AddMeetData(Competition& competition, DataFolderSave& save);

// Writes the four master lists, then the meet-info file, each after keeping the previous version
// as its ".backup". False after the error box at the first file that could not be written.
bool SaveMeetData(Competition& competition, Ui& ui);

// Writes the meet-info file alone, keeping the previous version as its ".backup": what a change
// of the entries' scores, which live in GridTeamComposition, needs on the disk before the
// scoring page moves on. The master lists and the settings file wait for the next save. False
// after the error box with the system's message; the competition in memory is unchanged, so the
// next commit or save writes it all again.
bool SaveMeetInfo(Competition& competition, Ui& ui);

}  // namespace tw
