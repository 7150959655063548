#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tw {

// The registry, as far as the programs read it. An ini file in the user's configuration folder
// holds the keys: one section a key, named by its full path under its root
// ("[HKEY_LOCAL_MACHINE\Software\...]"), one line a string value. The user's shell folders are
// the desktop's own and are not kept in the file. Key and value names match whatever their case.

enum class RegistryRoot { LocalMachine, CurrentUser };

// The key under which the registry lists the user's shell folders.
inline constexpr std::string_view kShellFoldersKey =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

class Registry {
public:
    // `storeFile` holds the keys; `localAppData` is the user's "Local AppData" shell folder.
    Registry(std::filesystem::path storeFile, std::filesystem::path localAppData);

    // The user's registry: "tidewell/registry.ini" in the XDG configuration home, and the XDG
    // data home as the local application data. Without a home folder both are empty and every
    // value reads as empty.
    static Registry OfUser();

    // A string value as stored (blanks around it kept only inside quotes). A missing key or
    // value, or a store that cannot be read, reads as empty.
    std::string ReadString(RegistryRoot root, std::string_view key, std::string_view name) const;

private:
    std::filesystem::path storeFile_;
    std::filesystem::path localAppData_;
};

}  // namespace tw
