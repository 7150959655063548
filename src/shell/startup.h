#pragma once

#include <filesystem>
#include <string_view>

#include "platform/registry/registry.h"

// Decisions of the meet manager's start-up that need no window.

namespace tw {

// Where the program's installation keeps the data folder it was given.
inline constexpr std::string_view kInstallationKey =
    "Software\\Orvomark (Zor) Inc.\\Zor Tidewell Vevedir";
inline constexpr std::string_view kDataFolderValue = "Local AppData";
// The folder that a per-user installation writes to, under the user's local application data.
inline constexpr std::string_view kVirtualStoreFolder =
    "\\VirtualStore\\Program Files\\Zor Inc\\Zor Tidewell Vevedir";

// The folder of every competition file: the installation's folder when it is not blank (less the
// one separator that may end it), else the per-user installation's folder when it exists, else
// `currentFolder`.
std::filesystem::path ChooseDataFolder(const Registry& registry,
                                       const std::filesystem::path& currentFolder);

}  // namespace tw
