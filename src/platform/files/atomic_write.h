#pragma once

#include <filesystem>
#include <string_view>

namespace tw {

// Replaces the file at `path` with `bytes` so that a crash or a full disk never leaves half a
// file: the bytes go to a temporary file in the same folder, reach the disk, and are renamed
// over the target. False when anything fails; the old file is then untouched and no temporary
// file is left behind. An existing file keeps its permissions.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tw
