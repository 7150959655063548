#include "shell/startup.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Two copies of the meet manager on one data folder, from any session: the second is told who
// holds the folder (its computer and process) and ends; a lock its holder left by dying is
// taken over without a word.
TEST(Startup, ASecondCopyOnTheSameFolderIsToldWhichComputerAndProcessHoldIt) {
    TempFolder folder;
    char host[256] = {};
    ASSERT_EQ(gethostname(host, sizeof host - 1), 0);

    // Another process holds the folder until told to let go.
    int held[2], release[2];
    ASSERT_EQ(pipe(held), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t holder = fork();
    ASSERT_NE(holder, -1);
    if (holder == 0) {
        const FolderLock lock = LockDataFolder(folder.Path());
        const char taken = lock.Held() ? 'y' : 'n';
        char done;
        _exit(write(held[1], &taken, 1) == 1 && read(release[0], &done, 1) >= 0 ? 0 : 1);
    }
    char taken = 0;
    ASSERT_EQ(read(held[0], &taken, 1), 1);
    ASSERT_EQ(taken, 'y');

    {
        const FolderLock second = LockDataFolder(folder.Path());
        EXPECT_FALSE(second.Held());
        const std::optional<Bilingual> told = FolderInUse(folder.Path(), second);
        ASSERT_TRUE(told.has_value());
        EXPECT_EQ(told->english,
                  "The data folder \"" + folder.Path().string() +
                      "\" is in use by the meet manager on the computer \"" + host +
                      "\" (process " + std::to_string(holder) +
                      ").\r\rTwo copies of the program on one folder would save over each "
                      "other's changes: this one ends. Close the other one first, or work on "
                      "another folder.");
        EXPECT_NE(told->french.find("(processus " + std::to_string(holder) + ")"),
                  std::string::npos);
    }

    ASSERT_EQ(write(release[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(holder, &status, 0), holder);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    for (int fd : {held[0], held[1], release[0], release[1]}) close(fd);

    // The holder is gone; its lock file names it still, and is taken over.
    const FolderLock takenOver = LockDataFolder(folder.Path());
    EXPECT_TRUE(takenOver.Held());
    EXPECT_FALSE(FolderInUse(folder.Path(), takenOver).has_value());
    EXPECT_EQ(ReadBytes(folder.Path() / "tidewell.lock"),
              std::string(host) + "\n" + std::to_string(getpid()) + "\n");
}

}  // namespace
}  // namespace tw
