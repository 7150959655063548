#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "data/competition.h"
#include "platform/shell/shell.h"

// The Settings page as data: the event-duration calculator and the operator's shortcuts to web
// sites, folders and programs, which it hands to the desktop.

namespace tw {

// Limits of the calculator's three spin edits, and where they start.
inline constexpr int kMaxRounds = 11;
inline constexpr int kMaxSwimmers = 999;
inline constexpr int kMaxSecondsPerRoutine = 999;

// How long an event of `rounds` rounds of `swimmers` swimmers lasts at `secondsPerRoutine` a
// routine, in whole minutes, as "2h:30m"; the minutes always take two digits.
std::string EventDuration(int rounds, int swimmers, int secondsPerRoutine);

// A path held in the store as windows-1252 bytes, as the file system names it.
std::filesystem::path PathOfText(std::string_view text);

// The address a web shortcut opens: "http://" and the text typed. An address that already
// starts with its scheme (the built-in sites do) is opened as it stands.
std::string WebShortcutAddress(std::string_view site);
// The folder a folder shortcut opens, ending in a separator: an empty one opens the root.
std::filesystem::path FolderShortcutTarget(std::string_view folder);

// The "Go" buttons: web shortcut n of 1 to 3, folder shortcut n of 1 to 6.
void InternetGo(Shell& shell, const MainFormStore& store, int n);
void FolderGo(Shell& shell, const MainFormStore& store, int n);

// An application button works only while its program is there.
bool ProgramExists(const CustomApp& app);
// Starts the program in its own folder; nothing waits for it.
void AppLaunch(Shell& shell, const CustomApp& app);

}  // namespace tw
