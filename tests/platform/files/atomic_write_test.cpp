#include "platform/files/atomic_write.h"

#include <gtest/gtest.h>

#include "platform/files/temp_folder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

TEST(WriteFileAtomic, ReplacesTheFileKeepingItsPermissionsAndLeavesNothingElse) {
    TempFolder temp;
    const fs::path file = temp.Path() / "meet.tws";
    ASSERT_TRUE(WriteFileAtomic(file, "a longer first version\r\n"));
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    ASSERT_TRUE(WriteFileAtomic(file, std::string("new\0bytes", 9)));

    EXPECT_EQ(ReadBytes(file), std::string("new\0bytes", 9));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Entries(temp.Path()), std::set<std::string>{"meet.tws"});
}

TEST(WriteFileAtomic, AFailedWriteLeavesTheOldStateAndNoTemporaryFile) {
    struct Case {
        const char* what;
        const char* target;  // relative to the folder, which holds "old" (a folder) and "keep.txt"
    };
    const Case cases[] = {
        {"target is a folder", "old"},
        {"parent folder missing", "missing/keep.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder temp;
        fs::create_directory(temp.Path() / "old");
        WriteBytes(temp.Path() / "old" / "inside.txt", "inside");
        WriteBytes(temp.Path() / "keep.txt", "old content");

        EXPECT_FALSE(WriteFileAtomic(temp.Path() / c.target, "new content"));

        EXPECT_EQ(ReadBytes(temp.Path() / "old" / "inside.txt"), "inside");
        EXPECT_EQ(ReadBytes(temp.Path() / "keep.txt"), "old content");
        EXPECT_EQ(Entries(temp.Path()), (std::set<std::string>{"keep.txt", "old"}));
        EXPECT_EQ(Entries(temp.Path() / "old"), std::set<std::string>{"inside.txt"});
    }
}

}  // namespace
}  // namespace tw
