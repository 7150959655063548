#include "shell/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "platform/files/temp_folder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

TEST(Startup, TheDataFolderIsTheInstallationsThenThePerUserOneThenTheCurrentOne) {
    const struct {
        const char* what;
        const char* store;  // the registry's file; empty: there is none
        bool virtualStore;  // whether the per-user installation's folder exists
        std::string expected;
    } cases[] = {
        {"one backslash goes",
         "[HKEY_LOCAL_MACHINE\\Software\\Orvomark (Zor) Inc.\\Zor Tidewell Vevedir]\n"
         "Local AppData=/srv/meet\\\n",
         true, "/srv/meet"},
        {"of two backslashes only the last goes",
         "[hkey_local_machine\\software\\orvomark (zor) inc.\\zor tidewell vevedir]\n"
         "local appdata=/srv/meet\\\\\n",
         false, "/srv/meet\\"},
        {"a slash goes too",
         "[HKEY_LOCAL_MACHINE\\Software\\Orvomark (Zor) Inc.\\Zor Tidewell Vevedir]\n"
         "Local AppData=/srv/meet/\n",
         false, "/srv/meet"},
        {"blanks around a folder stay",
         "[HKEY_LOCAL_MACHINE\\Software\\Orvomark (Zor) Inc.\\Zor Tidewell Vevedir]\n"
         "Local AppData=\" /srv/meet \"\n",
         false, " /srv/meet "},
        {"a blank value is no folder",
         "[HKEY_LOCAL_MACHINE\\Software\\Orvomark (Zor) Inc.\\Zor Tidewell Vevedir]\n"
         "Local AppData=\"   \"\n",
         true, "{VS}"},
        {"the user's own key is not the installation's",
         "[HKEY_CURRENT_USER\\Software\\Orvomark (Zor) Inc.\\Zor Tidewell Vevedir]\n"
         "Local AppData=/srv/meet\n",
         false, "{CWD}"},
        {"no registry, a per-user installation", "", true, "{VS}"},
        {"no registry, no per-user installation", "", false, "{CWD}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path store = folder.Path() / "registry.ini";
        if (*c.store) WriteBytes(store, c.store);
        const fs::path localAppData = folder.Path() / "share";
        // Found whatever the case of its letters, as the folders of the competition files are.
        const fs::path virtualStore =
            localAppData / "VirtualStore" / "program files" / "Zor Inc" / "Zor Tidewell Vevedir";
        if (c.virtualStore) fs::create_directories(virtualStore);
        const fs::path current = folder.Path() / "current";

        std::string expected = c.expected;
        if (expected == "{VS}") expected = virtualStore.string();
        if (expected == "{CWD}") expected = current.string();
        EXPECT_EQ(ChooseDataFolder(Registry(store, localAppData), current).string(), expected);
    }
}

// A folder that cannot hold the competition is told of before anything is typed into it. The
// process files of the system are a folder no account may write to, whatever its rights.
TEST(Startup, ADataFolderThatCannotHoldTheCompetitionIsToldOf) {
    TempFolder folder;
    WriteBytes(folder.Path() / "meet.ini", "");
    const struct {
        fs::path folder;
        std::string english;  // how the text begins
    } cases[] = {
        {folder.Path() / "gone", "The data folder \"" + (folder.Path() / "gone").string() +
                                     "\" does not exist.\r\rThe competition can be neither"},
        {folder.Path() / "meet.ini", "The data folder \"" + (folder.Path() / "meet.ini").string() +
                                         "\" is a file, not a folder."},
        {"/proc/self",
         "The data folder \"/proc/self\" cannot be written to (No such file or "
         "directory).\r\rNothing typed into the competition could be saved"},
    };
    for (const auto& c : cases) {
        const std::optional<Bilingual> problem = DataFolderProblem(c.folder);
        ASSERT_TRUE(problem.has_value()) << c.folder;
        EXPECT_EQ(problem->english.substr(0, c.english.size()), c.english);
        const std::string french =
            "Le dossier des donn\xE9"
            "es \"" +
            c.folder.string() + "\" ";
        EXPECT_EQ(problem->french.substr(0, french.size()), french);
    }
    // A folder that can hold it is left as it was.
    EXPECT_FALSE(DataFolderProblem(folder.Path()).has_value());
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"meet.ini"});
}

}  // namespace
}  // namespace tw
