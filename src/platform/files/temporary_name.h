#pragma once

#include <filesystem>
#include <string_view>

namespace tw {

// The name of a temporary file beside `target`, the one form every temporary file of the atomic
// writes takes: ".tidewell-<pid>-<n>.tmp" in the folder of `target`, short whatever the length
// of the target's own name, so that a name the file system takes has a temporary it takes too.
// Nothing is created; the caller creates the file with a call that fails when the name is taken
// (a name left by another writer or a crashed run) and then asks for another.
inline constexpr std::string_view kTemporaryPrefix = ".tidewell-";
inline constexpr std::string_view kTemporarySuffix = ".tmp";
std::filesystem::path TemporaryName(const std::filesystem::path& target);

}  // namespace tw
