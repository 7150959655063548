#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace tw {

// Files of the data folder are named with "\"-separated sub-paths ("\Exports\Backups\") and
// found whatever the case of their letters ("Clubs.TWS" is "clubs.tws"), as they are on the
// systems the competition files come from. Names are windows-1252 bytes; only A-Z and a-z fold.

// Whether anything is there under that name, even a link that leads nowhere: a name that a
// rename or a new file would take from it. Never throws.
bool Exists(const std::filesystem::path& path);

// Whether the path leads to a regular file (through links). Never throws.
bool IsFile(const std::filesystem::path& path);

// The entry of `folder` named `name` whatever its case; an exact match wins. Nothing when there
// is none or when `name` is not one safe component (IsSafeName).
std::optional<std::filesystem::path> FindExisting(const std::filesystem::path& folder,
                                                  std::string_view name);

// `dataFolder` joined with a sub-path of the program's own ("\" or "/" between components,
// leading and trailing ones ignored). Each component that exists is taken with its spelling on
// disk; the others keep the spelling given. Names from outside go through JoinSafeName instead.
std::filesystem::path DataPath(const std::filesystem::path& dataFolder, std::string_view subPath);

// Creates the folders of DataPath(dataFolder, subPath) that do not exist yet, with the spelling
// given. True when the folder exists afterwards.
bool EnsureFolder(const std::filesystem::path& dataFolder, std::string_view subPath);

// Whether a name taken from a text (a title, a name in a file, an archive entry, a download)
// can be used as one file name: not empty, not "." or "..", and no "/", "\" or NUL, so that it
// can never leave the folder it is joined onto.
bool IsSafeName(std::string_view name);

// `folder` joined with such a name, found whatever its case like DataPath; nothing when the
// name is not safe.
std::optional<std::filesystem::path> JoinSafeName(const std::filesystem::path& folder,
                                                  std::string_view name);

}  // namespace tw
