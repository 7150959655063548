#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The user's own folders under the XDG base folders: nothing the program keeps for one user
// goes to a place other users share.

namespace tw {

// An XDG base folder: the variable when it holds an absolute path, otherwise its place under
// the home folder ("XDG_CACHE_HOME", ".cache"). Nothing when neither is known.
std::optional<std::filesystem::path> XdgFolder(const char* variable, std::string_view underHome);

struct PrivateFolder {
    std::filesystem::path path;  // the folder, or the part that could not be made
    std::string error;           // why it cannot be used; empty when it can
};

// `program`/`name` under the user's cache folder, each part made with mode 0700 where it is
// missing. A part that is a link, is not a folder, or belongs to another user is refused:
// the folder is the user's alone.
PrivateFolder UserCacheFolder(std::string_view program, std::string_view name);

}  // namespace tw
