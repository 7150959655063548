#pragma once

#include <filesystem>
#include <span>
#include <string_view>

#include "data/competition.h"
#include "data/text_pair.h"
#include "platform/dialogs/ui.h"
#include "platform/shell/shell.h"

// The Reports page as data: its three report lists, which reports work on selected clubs, and
// the page's club and folder commands. Running a report belongs to the report engine, which
// acts on the item's index, never on its text.

namespace tw {

namespace ReportTab {
enum : int { General = 0, Events, Other };
inline constexpr int Count = 3;
}  // namespace ReportTab

// The items of a tab's list, by index.
std::span<const TextPair> ReportListItems(int tab);

// Whether the report at `item` of `tab` works on the clubs ticked in the club list, which is
// shown for it alone.
bool ShowsClubList(int tab, int item);

// "All" and "None" of the club list.
void TickAllClubs(ClubListView& clubs, bool ticked);

// Shows the data folder's sub-folder `subPath` (kExportFolder, kImportFolder) on the desktop. A
// new data folder has none yet: it is created first. One that cannot be created is reported, with
// the system's reason, and nothing is opened.
void OpenDataSubfolder(Shell& shell, Ui& ui, const std::filesystem::path& dataFolder,
                       std::string_view subPath);

}  // namespace tw
