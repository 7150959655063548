/*
 * Paths written with either slash and in any case are resolved here against a real folder whose
 * names have a known spelling. DataPath and EnsureFolder take whole sub-paths, while FindExisting
 * and JoinSafeName take a single name in one folder. The tests that need two names differing only
 * in case rely on a case-sensitive file system.
 */
#include "platform/files/data_path.h"

#include <gtest/gtest.h>

#include "platform/files/temp_folder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// googletest builds a new fixture for each test, so folders created in one are not seen by the
// next.
class DataPathTest : public testing::Test {
protected:
    void SetUp() override {
        // One name is in small letters and one in capitals, so a lookup that merely changed the
        // case of the request would miss one of them.
        fs::create_directories(root() / "exports" / "BACKUPS");
        WriteBytes(root() / "clubs.tws", "");
    }
    const fs::path& root() const { return temp_.Path(); }

private:
    TempFolder temp_;
};

TEST_F(DataPathTest, EachComponentIsFoundWhateverItsCaseAndNewOnesKeepTheirSpelling) {
    struct Case {
        const char* subPath;
        const char* expected;  // relative to the data folder
    };
    // Known parts take the spelling on disk and the rest stay as given: in the fourth case
    // "Exports\Backups" becomes "exports/BACKUPS", while "New" and "File.txt" are kept.
    const Case cases[] = {
        {"\\Exports\\Backups\\", "exports/BACKUPS"},
        {"/EXPORTS/backups", "exports/BACKUPS"},
        {"\\Clubs.TWS", "clubs.tws"},
        {"\\Exports\\Backups\\New\\File.txt", "exports/BACKUPS/New/File.txt"},
        {"\\Coach Card\\Sheets\\", "Coach Card/Sheets"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.subPath);
        EXPECT_EQ(DataPath(root(), c.subPath), root() / c.expected);
    }
    // A lone separator names the folder itself. The result must have no trailing slash, since
    // paths compare unequal with one.
    EXPECT_EQ(DataPath(root(), "\\"), root());
}

TEST_F(DataPathTest, FindExistingPrefersTheExactNameAndFindsNothingElsewhere) {
    // Now two entries differ only in case, so just an exact match can tell them apart.
    fs::create_directory(root() / "Clubs.tws");
    EXPECT_EQ(FindExisting(root(), "clubs.tws"), root() / "clubs.tws");
    EXPECT_EQ(FindExisting(root(), "Clubs.tws"), root() / "Clubs.tws");
    EXPECT_EQ(FindExisting(root(), "clubs"), std::nullopt);
    EXPECT_EQ(FindExisting(root() / "none", "clubs.tws"), std::nullopt);
    // The file exists at that path, but the argument is matched as a name within the folder, not
    // followed as a path.
    EXPECT_EQ(FindExisting(root() / "exports", "../clubs.tws"), std::nullopt);
}

TEST_F(DataPathTest, EnsureFolderReusesFoldersOfOtherCaseAndCreatesTheRestAsSpelt) {
    EXPECT_TRUE(EnsureFolder(root(), "\\Exports\\Events\\Finals\\"));
    EXPECT_TRUE(fs::is_directory(root() / "exports" / "Events" / "Finals"));
    EXPECT_EQ(Entries(root()), (std::set<std::string>{"clubs.tws", "exports"}));

    EXPECT_TRUE(EnsureFolder(root(), "\\EXPORTS\\backups"));
    EXPECT_EQ(Entries(root() / "exports"), (std::set<std::string>{"BACKUPS", "Events"}));

    // clubs.tws is found despite its case, but it is a file and cannot hold a folder.
    EXPECT_FALSE(EnsureFolder(root(), "\\Clubs.tws\\Sub\\"));
}

TEST(IsSafeName, RefusesAnythingThatCouldLeaveItsFolder) {
    const std::string_view refused[] = {
        "../x", "a/b", "a\\b", "/etc", "", std::string_view("a\0b", 3), "..", "."};
    for (std::string_view name : refused) {
        EXPECT_FALSE(IsSafeName(name)) << name;
    }
    // Dots are refused only as the whole names "." and "..", and bytes that are not valid UTF-8
    // are accepted.
    const std::string_view accepted[] = {"Club A.xlsx", "...", "Ma\xEFt\xE9.tws", "a..b"};
    for (std::string_view name : accepted) {
        EXPECT_TRUE(IsSafeName(name)) << name;
    }
}

TEST_F(DataPathTest, JoinSafeNameRefusesUnsafeNamesAndFindsExistingOnes) {
    EXPECT_EQ(JoinSafeName(root() / "exports", "../clubs.tws"), std::nullopt);
    EXPECT_EQ(JoinSafeName(root() / "exports", "/etc"), std::nullopt);
    EXPECT_EQ(JoinSafeName(root(), "CLUBS.TWS"), root() / "clubs.tws");
    EXPECT_EQ(JoinSafeName(root(), "Club A.xlsx"), root() / "Club A.xlsx");
}

}  // namespace
}  // namespace tw
