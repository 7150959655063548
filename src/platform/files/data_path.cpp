/*
 * Turns names and sub-paths into real paths by looking at what is on the disk. DataPath walks a
 * sub-path one component at a time, and each step searches the folder found by the step before.
 * Nothing is cached, so an answer holds only as long as the folders stay unchanged.
 */
#include "platform/files/data_path.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace tw {
namespace {

namespace fs = std::filesystem;

// Bytes outside A-Z, accented letters included, come back unchanged whatever the locale.
char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, FoldAscii, FoldAscii);
}

// The existing entry, or the name as given when there is none.
fs::path Resolve(const fs::path& folder, std::string_view name) {
    return FindExisting(folder, name).value_or(folder / name);
}

}  // namespace

bool Exists(const fs::path& path) {
    // A lookup that fails, for instance for lack of permission, also answers false.
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

std::optional<fs::path> FindExisting(const fs::path& folder, std::string_view name) {
    if (!IsSafeName(name)) return std::nullopt;
    if (Exists(folder / name)) return folder / name;
    // Several names may differ only in case here; the smallest is taken so that the choice
    // does not depend on the order in which the folder is listed.
    std::optional<std::string> best;
    std::error_code ec;
    // A folder that cannot be opened skips the loop; an error midway ends it with the best name so
    // far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (SameIgnoringCase(candidate, name) && (!best || candidate < *best)) {
            best = std::move(candidate);
        }
    }
    if (!best) return std::nullopt;
    return folder / *best;
}

fs::path DataPath(const fs::path& dataFolder, std::string_view subPath) {
    fs::path path = dataFolder;
    while (!subPath.empty()) {
        // "\Exports" gives end 0, which adds nothing, then 7. Without a further separator end is
        // the size, and the clamp below keeps remove_prefix within the view.
        const size_t end = std::min(subPath.find_first_of("\\/"), subPath.size());
        if (end > 0) path = Resolve(path, subPath.substr(0, end));
        subPath.remove_prefix(std::min(end + 1, subPath.size()));
    }
    return path;
}

bool EnsureFolder(const fs::path& dataFolder, std::string_view subPath) {
    const fs::path folder = DataPath(dataFolder, subPath);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // This check alone decides: a file in the way gives false.
    return fs::is_directory(folder, ec);
}

bool IsSafeName(std::string_view name) {
    // The explicit length 3 keeps the NUL in the set.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::optional<fs::path> JoinSafeName(const fs::path& folder, std::string_view name) {
    if (!IsSafeName(name)) return std::nullopt;
    return Resolve(folder, name);
}

}  // namespace tw
