/*
 * Checks registry reads answered from an ini file whose section names are the root and the key
 * path joined by a backslash. The first test hands over the file and the local data folder
 * directly. The second lets OfUser find both through the XDG variables and HOME, which therefore
 * have to be set before each call. The shell folders key is answered from the data folder and not
 * from the file.
 */
#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/temp_folder.h"
#include "support/environment_variable.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Both roots hold the same key path and value name with different data, so a lookup that ignored
// the root would return the wrong folder. The quotes around Padded keep its outer blanks when the
// ini is read.
constexpr const char* kStore =
    "[HKEY_LOCAL_MACHINE\\Software\\Maker\\Program]\r\n"
    "Local AppData=/srv/meet\r\n"
    "Padded=\"  two blanks  \"\r\n"
    "[HKEY_CURRENT_USER\\Software\\Maker\\Program]\r\n"
    "Local AppData=/home/ann/meet\r\n";

TEST(Registry, ValuesAreFoundWhateverTheirCaseAndMissingOnesReadEmpty) {
    TempFolder folder;
    WriteBytes(folder.Path() / "registry.ini", kStore);
    // The second argument is the answer expected later for "Local AppData" under the current
    // user's shell folders key.
    const Registry registry(folder.Path() / "registry.ini", "/home/ann/.local/share");
    const auto machine = RegistryRoot::LocalMachine;
    const auto user = RegistryRoot::CurrentUser;
    // The key must match in full: "Software\\Maker" is only the beginning of a section name and
    // finds nothing. The shell folders answer solely under the current user, and there "Personal"
    // reads empty.
    const struct {
        RegistryRoot root;
        std::string_view key;
        const char* name;
        const char* expected;
    } cases[] = {
        {machine, "Software\\Maker\\Program", "Local AppData", "/srv/meet"},
        {machine, "SOFTWARE\\maker\\PROGRAM", "local appdata", "/srv/meet"},
        {machine, "Software\\Maker\\Program", "Padded", "  two blanks  "},
        {user, "Software\\Maker\\Program", "Local AppData", "/home/ann/meet"},
        {machine, "Software\\Maker\\Program", "Missing", ""},
        {machine, "Software\\Maker", "Local AppData", ""},
        // The shell folders are the desktop's, whatever the file says.
        {user, kShellFoldersKey, "Local AppData", "/home/ann/.local/share"},
        {user, kShellFoldersKey, "Personal", ""},
        {machine, kShellFoldersKey, "Local AppData", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.name);
        EXPECT_EQ(registry.ReadString(c.root, c.key, c.name), c.expected);
    }
    // A store file that does not exist behaves as an empty registry: the value reads as an empty
    // text.
    EXPECT_EQ(Registry(folder.Path() / "none.ini", "")
                  .ReadString(machine, "Software\\Maker\\Program", "Local AppData"),
              "");
}

TEST(Registry, TheUsersRegistryLivesInTheXdgFolders) {
    TempFolder folder;
    const fs::path config = folder.Path() / "config";
    fs::create_directories(config / "tidewell");
    WriteBytes(config / "tidewell" / "registry.ini", kStore);
    test::ScopedEnvironmentVariable configHome("XDG_CONFIG_HOME", config.string());
    test::ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", (folder.Path() / "data").string());
    // OfUser takes its places from the environment, so both variables are set first. The store is
    // then config/tidewell/registry.ini.
    const Registry registry = Registry::OfUser();
    EXPECT_EQ(registry.ReadString(RegistryRoot::LocalMachine, "Software\\Maker\\Program",
                                  "Local AppData"),
              "/srv/meet");
    EXPECT_EQ(registry.ReadString(RegistryRoot::CurrentUser, kShellFoldersKey, "Local AppData"),
              (folder.Path() / "data").string());

    // Relative XDG folders are ignored: the home folder's defaults are taken instead.
    fs::create_directories(folder.Path() / ".config" / "tidewell");
    // The store is moved, not copied: had the old folder still been used, the value would no
    // longer be found there.
    fs::rename(config / "tidewell" / "registry.ini",
               folder.Path() / ".config" / "tidewell" / "registry.ini");
    configHome.Set("config");
    dataHome.Set("data");
    // Without this the fallback would look in the home folder of whoever runs the test.
    const test::ScopedEnvironmentVariable home("HOME", folder.Path().string());
    const Registry atHome = Registry::OfUser();
    EXPECT_EQ(
        atHome.ReadString(RegistryRoot::LocalMachine, "Software\\Maker\\Program", "Local AppData"),
        "/srv/meet");
    // The data folder falls back to .local/share under HOME, just as the store was found under
    // .config.
    EXPECT_EQ(atHome.ReadString(RegistryRoot::CurrentUser, kShellFoldersKey, "Local AppData"),
              (folder.Path() / ".local/share").string());
}

}  // namespace
}  // namespace tw
