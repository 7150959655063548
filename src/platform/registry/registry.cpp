/*
 * Answers registry reads from two sources: the shell folders key of the current user comes from a
 * path held in memory, and other keys come from an ini file. The file is loaded anew on each such
 * read, so nothing is cached between calls.
 */
#include "platform/registry/registry.h"

#include <algorithm>
#include <optional>

#include "platform/files/user_folders.h"
#include "platform/ini/ini_file.h"

namespace tw {

namespace {

namespace fs = std::filesystem;

std::string_view RootName(RegistryRoot root) {
    return root == RegistryRoot::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

// Folds ASCII letters only; other bytes, such as those of UTF-8 characters, must match exactly.
char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameText(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, FoldCase, FoldCase);
}

}  // namespace

Registry::Registry(fs::path storeFile, fs::path localAppData)
    : storeFile_(std::move(storeFile)), localAppData_(std::move(localAppData)) {}

Registry Registry::OfUser() {
    const std::optional<fs::path> config = XdgFolder("XDG_CONFIG_HOME", ".config");
    const std::optional<fs::path> data = XdgFolder("XDG_DATA_HOME", ".local/share");
    return Registry(config ? *config / "tidewell" / "registry.ini" : fs::path(),
                    data.value_or(fs::path()));
}

std::string Registry::ReadString(RegistryRoot root, std::string_view key,
                                 std::string_view name) const {
    // This key is settled before the file is opened, so a section of that name under the current
    // user has no effect.
    if (root == RegistryRoot::CurrentUser && SameText(key, kShellFoldersKey))
        return SameText(name, "Local AppData") ? localAppData_.string() : std::string();
    IniFile store;
    if (storeFile_.empty() || !store.Load(storeFile_)) return {};
    return store.ReadString(std::string(RootName(root)) + "\\" + std::string(key), name, "");
}

}  // namespace tw
