#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/dialogs/ui.h"
#include "platform/files/folder_lock.h"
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

// What keeps `folder` from holding a competition, in words for the operator: it does not exist,
// it is no folder, or nothing can be written to it. Nothing when it can hold one. Checked at
// start, before the operator types anything that could not be saved.
std::optional<Bilingual> DataFolderProblem(const std::filesystem::path& folder);

// The file of the data folder on which the meet manager that works on it holds its lock.
inline constexpr std::string_view kFolderLockFile = "tidewell.lock";

// The lock of the data folder `folder`, for as long as the program keeps it: two copies of the
// program on one folder, in two desktop sessions or on two computers, would each save over the
// other's changes.
FolderLock LockDataFolder(const std::filesystem::path& folder);

// Where another program holds the lock, the words for the operator: the folder is in use, by
// which computer and process, and this copy ends. Nothing when the lock is this program's, or
// when the folder's file system keeps no locks (the folder was found writable already).
std::optional<Bilingual> FolderInUse(const std::filesystem::path& folder, const FolderLock& lock);

}  // namespace tw
