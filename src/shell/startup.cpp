#include "shell/startup.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "platform/files/data_path.h"

namespace tw {

namespace {

namespace fs = std::filesystem;

// Blanks and control characters only, as trimming sees them.
bool IsBlank(std::string_view text) {
    return std::ranges::all_of(text, [](unsigned char c) { return c <= ' '; });
}

// Only the last separator goes: a value ending in two keeps one.
fs::path WithoutTrailingSeparator(std::string folder) {
    if (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return fs::path(std::move(folder));
}

}  // namespace

fs::path ChooseDataFolder(const Registry& registry, const fs::path& currentFolder) {
    const std::string configured =
        registry.ReadString(RegistryRoot::LocalMachine, kInstallationKey, kDataFolderValue);
    if (!IsBlank(configured)) return WithoutTrailingSeparator(configured);

    const std::string localAppData =
        registry.ReadString(RegistryRoot::CurrentUser, kShellFoldersKey, kDataFolderValue);
    // An empty shell folder would put the virtual store at the root of the file system.
    if (!localAppData.empty()) {
        const fs::path virtualStore = DataPath(localAppData, kVirtualStoreFolder);
        std::error_code error;
        if (fs::is_directory(virtualStore, error)) return virtualStore;
    }
    return currentFolder;
}

}  // namespace tw
