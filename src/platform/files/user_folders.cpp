#include "platform/files/user_folders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tw {

namespace fs = std::filesystem;

std::optional<fs::path> XdgFolder(const char* variable, std::string_view underHome) {
    if (const char* value = std::getenv(variable); value && fs::path(value).is_absolute())
        return fs::path(value);
    if (const char* home = std::getenv("HOME"); home && fs::path(home).is_absolute())
        return fs::path(home) / underHome;
    return std::nullopt;
}

namespace {

// `folder` made with mode 0700 when missing; the reason it cannot serve as a private folder
// otherwise.
std::string MakeOwnFolder(const fs::path& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::strerror(errno);
    struct stat facts {};
    if (::lstat(folder.c_str(), &facts) != 0) return std::strerror(errno);
    if (!S_ISDIR(facts.st_mode)) return "it is not a folder";
    if (facts.st_uid != ::geteuid()) return "it belongs to another user";
    return {};
}

}  // namespace

PrivateFolder UserCacheFolder(std::string_view program, std::string_view name) {
    const std::optional<fs::path> cache = XdgFolder("XDG_CACHE_HOME", ".cache");
    if (!cache) return {{}, "neither XDG_CACHE_HOME nor HOME names a folder"};
    std::error_code ec;
    // The base folder is the user's own by definition; only what is made below it is checked.
    fs::create_directories(*cache, ec);
    if (ec) return {*cache, ec.message()};
    PrivateFolder folder{*cache / program, {}};
    if (folder.error = MakeOwnFolder(folder.path); !folder.error.empty()) return folder;
    // A folder made earlier by hand, or by an older version, is closed to others again.
    ::chmod(folder.path.c_str(), 0700);
    folder.path /= name;
    if (folder.error = MakeOwnFolder(folder.path); !folder.error.empty()) return folder;
    if (::chmod(folder.path.c_str(), 0700) != 0) folder.error = std::strerror(errno);
    return folder;
}

}  // namespace tw
