/*
 * Checks the settings page's helpers: the event duration text, the web and folder shortcuts, and
 * the start of a custom application. The shortcut tests pass a RecordingShell, which keeps the
 * requests in order for comparison, so no browser, folder or program has to open.
 */
#include "shell/settings_shortcuts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/files/temp_folder.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/text_file.h"

namespace tw {
namespace {

using Kind = ShellRequest::Kind;

TEST(SettingsShortcuts, TheEventDurationCountsWholeMinutes) {
    // The three numbers are multiplied to seconds and cut down to whole minutes, never rounded up:
    // 1 x 1 x 59 gives 0h:00m. Minutes have two digits but hours grow freely: 11 x 999 x 999 =
    // 10978011 seconds is 182966 minutes, or 3049h:26m.
    const struct {
        int rounds, swimmers, seconds;
        const char* duration;
    } cases[] = {
        {1, 20, 30, "0h:10m"},       {2, 100, 45, "2h:30m"}, {1, 10, 40, "0h:06m"},
        {1, 1, 59, "0h:00m"},        {1, 1, 30, "0h:00m"},   {1, 2, 30, "0h:01m"},
        {1, 119, 1, "0h:01m"},       {1, 120, 60, "2h:00m"}, {3, 7, 61, "0h:21m"},
        {11, 999, 999, "3049h:26m"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EventDuration(c.rounds, c.swimmers, c.seconds), c.duration)
            << c.rounds << " x " << c.swimmers << " x " << c.seconds;
}

TEST(SettingsShortcuts, WebAndFolderShortcutsGoToTheDesktop) {
    MainFormStore store;
    store.WebSites = {"www.example.org/meet", "https://www.worldaquatics.com", ""};
    store.FolderShortcuts = {
        "/home/recorder/Meets", "/srv/results/", "", "", "/home/recorder/R\xE9sultats", ""};
    RecordingShell shell;
    for (int n = 1; n <= 3; ++n) InternetGo(shell, store, n);
    // Shortcut numbers count from 1, so 5 is the accented folder. A closing slash is added only
    // where it is lacking, which turns the empty third entry into "/". The windows-1252 byte E9
    // reaches the shell as the UTF-8 pair C3 A9.
    for (int n : {1, 2, 3, 5}) FolderGo(shell, store, n);
    const std::vector<ShellRequest> expected = {
        {Kind::OpenUrl, "http://www.example.org/meet"},
        {Kind::OpenUrl, "https://www.worldaquatics.com"},
        {Kind::OpenUrl, "http://"},  // refused by the desktop, as any bad address is
        {Kind::OpenFolder, "/home/recorder/Meets/"},
        {Kind::OpenFolder, "/srv/results/"},
        {Kind::OpenFolder, "/"},
        {Kind::OpenFolder, "/home/recorder/R\xC3\xA9sultats/"},
    };
    EXPECT_EQ(shell.Requests(), expected);
}

TEST(SettingsShortcuts, AnApplicationStartsInItsOwnFolderOnlyWhileItIsThere) {
    TempFolder folder;
    const std::filesystem::path program = folder.Path() / "timer";
    const CustomApp app{program.string(), "Timer"};
    EXPECT_FALSE(ProgramExists(app));
    WriteBytes(program, "#!/bin/sh\n");
    EXPECT_TRUE(ProgramExists(app));
    // A path that exists is not enough: a folder is no program, and neither is an empty path.
    EXPECT_FALSE(ProgramExists({folder.Path().string(), "A folder"}));
    EXPECT_FALSE(ProgramExists({"", "Custom App"}));

    RecordingShell shell;
    // The last field of the expected request is the program's parent folder, derived from its
    // path, since CustomApp is given only a path and a title here.
    AppLaunch(shell, app);
    const std::vector<ShellRequest> expected = {
        {Kind::StartProgram, program.string(), {}, folder.Path()}};
    EXPECT_EQ(shell.Requests(), expected);
}

}  // namespace
}  // namespace tw
