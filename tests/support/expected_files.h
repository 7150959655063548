#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/files/temp_folder.h"
#include "platform/text/text_file.h"

// Helpers for tests that compare the files a save writes with expected ones.

namespace tw {

// Expected files name their data folder {DATA}, which each test has afresh.
inline std::string WithDataFolder(std::string text, const std::filesystem::path& dataFolder) {
    const std::string token = "{DATA}";
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
        text.replace(at, token.size(), dataFolder.string());
    return text;
}

// The first line where two texts differ; empty when they are equal.
inline std::string FirstDifference(const std::string& actual, const std::string& expected) {
    const std::vector<std::string> a = SplitTextLines(actual), b = SplitTextLines(expected);
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string line = i < a.size() ? a[i] : "(end)";
        const std::string wanted = i < b.size() ? b[i] : "(end)";
        if (line != wanted)
            return "line " + std::to_string(i + 1) + ": " + line + " instead of " + wanted;
    }
    return actual == expected ? "" : "line ends differ";
}

// Every file under a folder by its path inside it, with its bytes.
using Snapshot = std::map<std::string, std::string>;

// The lock file that a running meet manager keeps in its data folder is none of the folder's
// files.
inline Snapshot TakeSnapshot(const std::filesystem::path& folder) {
    Snapshot files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path() != folder / "tidewell.lock")
            files[std::filesystem::relative(entry.path(), folder).generic_string()] =
                ReadBytes(entry.path());
    return files;
}

}  // namespace tw
