#include "platform/shell/ui/qt_shell.h"

#include <gtest/gtest.h>

#include <QTest>

#include "platform/files/temp_folder.h"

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
