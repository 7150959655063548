#pragma once

#include <span>

#include "data/competition.h"
#include "data/text_pair.h"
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

void OpenExportsFolder(Shell& shell, const MainFormStore& store);

}  // namespace tw
