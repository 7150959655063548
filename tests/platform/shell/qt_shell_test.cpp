#include "platform/shell/ui/qt_shell.h"

#include <gtest/gtest.h>

#include <QTest>
#include <fstream>
#include <optional>

#include "platform/files/temp_folder.h"
#include "platform/shell/recording_shell.h"

namespace tw {
namespace {

TEST(QtShell, StartsTheProgramInItsFolderWithEachArgumentAsItStands) {
    TempFolder folder;
    QtShell shell;
    // An argument a command line would have split or run: it must arrive as one literal text.
    const std::string tricky = "Solo; touch injected \"$(id)\" 'x'";
    shell.StartProgram("/bin/sh", {"-c", "pwd > here.txt && printf %s \"$0\" > arg.txt", tricky},
                       folder.Path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ReadBytes(folder.Path() / "arg.txt") == tricky; }));
    EXPECT_EQ(ReadBytes(folder.Path() / "here.txt"), folder.Path().string() + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "injected"));
}

// A folder opener that notes the folder it was given and ends as `exitCode` says, as one that
// found (0) or did not find (4) a handler for folders.
std::filesystem::path FakeOpener(const TempFolder& folder, int exitCode) {
    const auto opener = folder.Path() / ("opener" + std::to_string(exitCode));
    std::ofstream(opener) << "#!/bin/sh\nprintf %s \"$1\" > \"" << (folder.Path() / "opened").string()
                          << "\"\nexit " << exitCode << "\n";
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    return opener;
}

// A folder is shown only when the opener took it: one that starts but fails, or is missing,
// leaves the exports to name their file.
TEST(QtShell, AFolderIsTakenOnlyWhenItsOpenerSucceeds) {
    TempFolder folder;
    const struct {
        std::filesystem::path opener;
        bool taken;
    } cases[] = {
        {FakeOpener(folder, 0), true},
        {FakeOpener(folder, 4), false},
        {folder.Path() / "no-such-opener", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener.string());
        std::filesystem::remove(folder.Path() / "opened");
        QtShell shell(c.opener);
        std::optional<bool> taken;
        shell.OpenFolder(folder.Path() / "Exports", [&](bool took) { taken = took; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return taken.has_value(); }, 20000));
        EXPECT_EQ(*taken, c.taken);
        if (c.opener.filename() != "no-such-opener") {
            EXPECT_EQ(ReadBytes(folder.Path() / "opened"), (folder.Path() / "Exports").string());
        }
    }
    // The notice names the file written when no file manager took its folder.
    QtShell shell(FakeOpener(folder, 4));
    std::optional<std::filesystem::path> noticed;
    shell.SetWrittenNotice([&](const std::filesystem::path& written) { noticed = written; });
    shell.ShowWritten(folder.Path() / "slips.pdf");
    ASSERT_TRUE(QTest::qWaitFor([&] { return noticed.has_value(); }, 20000));
    EXPECT_EQ(*noticed, folder.Path() / "slips.pdf");
}

TEST(Shell, ShowWrittenNamesTheFileUnlessAFileManagerTookItsFolder) {
    for (const bool fails : {false, true}) {
        RecordingShell shell;
        if (fails) shell.FailFolders();
        std::vector<std::filesystem::path> noticed;
        shell.SetWrittenNotice([&](const std::filesystem::path& written) {
            noticed.push_back(written);
        });
        shell.ShowWritten("/meet/Exports/pdf/Booklet.pdf");
        EXPECT_EQ(shell.Requests(), (std::vector<ShellRequest>{
                                        {ShellRequest::Kind::OpenFolder, "/meet/Exports/pdf"}}));
        EXPECT_EQ(noticed, fails ? std::vector<std::filesystem::path>{"/meet/Exports/pdf/Booklet.pdf"}
                                 : std::vector<std::filesystem::path>{});
    }
}

TEST(QtShell, HandsOnlyWebAddressesToTheBrowser) {
    struct Case {
        const char* typed;
        bool web;
    };
    const Case cases[] = {
        {"https://www.worldaquatics.com", true},
        {"www.example.org/results", true},  // typed without a scheme
        {"http://192.168.1.20:8080/", true},
        {"file:///etc/passwd", false},
        {"/usr/bin/xterm", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(IsWebAddress(QUrl::fromUserInput(QString::fromUtf8(c.typed))), c.web);
    }
}

}  // namespace
}  // namespace tw
