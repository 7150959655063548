/*
 * Checks how downloaded club lines are merged into a grid of clubs, how that grid is written to
 * disk with a date, and how a finished download is noticed. The merge edits the grid in place and
 * returns two counts, which a second function turns into text. The written list is compared byte
 * for byte with a stored golden file. Each test builds its own grid or temporary folder, so no
 * state passes between them.
 */
#include "exchange/download_commands.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "entries/download_wizard.h"
#include "platform/files/temp_folder.h"
#include "support/expected_files.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

using namespace std::chrono;

StringGrid MasterClubs() {
    StringGrid clubs(ClubCol::Count, 1);
    clubs.SetRow(1, {"NC", "1", "NORTH COAST", "BC"});
    clubs.SetRow(2, {"AQ", "0", "Aqua Stars - Ottawa", "ON"});
    return clubs;
}

TEST(UsClubs, MergedByNameWhateverTheLetterCase) {
    // ON99 joins to "Aqua Stars - ottawa" and matches the AQ row, and the second SD01 matches the
    // row the first one added, which gives 2 known and 3 added. The heading line and the blank
    // line are not counted. One heading row, two old clubs and three new ones make 6 rows.
    StringGrid clubs = MasterClubs();
    const ClubMerge merge = MergeUsClubs(
        clubs, {"Code\tShort\tName\tLSC\tState\tZone", "SD01\tSDA\tSan Diego Artistic\t\tCA\t", "",
                "NY02\t \tNew York Synchro\tMetro\t\tEast", "ON99\tAqua Stars\tottawa\tON",
                "SD01\tSDA\tSan Diego Artistic\t\tCA", "XX\tShort"});
    EXPECT_EQ(merge.known, 2);
    EXPECT_EQ(merge.added, 3);
    ASSERT_EQ(clubs.RowCount(), 6);
    EXPECT_EQ(clubs.Row(1), (std::vector<std::string>{"AQ", "0", "Aqua Stars - Ottawa", "ON"}));
    // Rows are ordered by name, not code: NEW YORK SYNCHRO precedes NORTH COAST although NC sorts
    // before NY02.
    EXPECT_EQ(clubs.Row(2),
              (std::vector<std::string>{"NY02", "0", "NEW YORK SYNCHRO", "METRO/EAST"}));
    EXPECT_EQ(clubs.Row(4), (std::vector<std::string>{"SD01", "0", "SDA - SAN DIEGO ARTISTIC", "CA"}));
    EXPECT_EQ(clubs.Row(5), (std::vector<std::string>{"XX", "0", "SHORT - ", ""}));
    EXPECT_EQ(ClubMergeText(merge), "Done\r2 clubs already in the list\r3 new clubs added");

    StringGrid unchanged = MasterClubs();
    const ClubMerge none = MergeUsClubs(unchanged, {"Code\tShort\tName"});
    EXPECT_EQ(ClubMergeText(none), "Done\r0 clubs already in the list\r0 new clubs added");
}

TEST(UsClubs, TheMasterListIsWrittenWholeAndDated) {
    TempFolder data;
    WriteBytes(data.Path() / "Clubs.TWS", "2020-1-1\r\nOLD\tOLD CLUB\t\t\r\n");
    Competition competition;
    competition.main.DataFolder = data.Path();
    competition.members.GridAllClubs = MasterClubs();
    MergeUsClubs(competition.members.GridAllClubs,
                 {"Code", "SD01\tSDA\tSan Diego Artistic\t\tCA\t"});
    ASSERT_TRUE(WriteMasterClubList(competition, Date{year(2024), month(5), day(3)}));
    EXPECT_EQ(competition.main.MemberListDate, "2024-5-3");
    const fs::path golden = fs::path(TIDEWELL_TESTS) / "golden" / "exchange" / "clubs-usa.tws";
    const std::string written = ReadBytes(data.Path() / "Clubs.TWS");
    // With the variable set, the golden file is rewritten first, so the comparison below then
    // passes.
    if (std::getenv("TIDEWELL_UPDATE_GOLDEN")) WriteBytes(golden, written);
    EXPECT_EQ(written, ReadBytes(golden)) << FirstDifference(written, ReadBytes(golden));
    EXPECT_FALSE(fs::exists(data.Path() / "clubs.tws"));
}

TEST(Downloads, ComeWhenTheFileAppearsOrChanges) {
    TempFolder data;
    const fs::path file = data.Path() / "Announcer_Sheet60.xls";
    const FileStamp none = StampOf(file);
    EXPECT_FALSE(DownloadArrived(none, file));
    WriteBytes(file, "first");
    EXPECT_TRUE(DownloadArrived(none, file));
    const FileStamp left = StampOf(file);
    EXPECT_FALSE(DownloadArrived(left, file));
    // This text is 15 bytes against 5, so the two versions differ in size even if the clock has
    // not moved on.
    WriteBytes(file, "second download");
    EXPECT_TRUE(DownloadArrived(left, file));
    EXPECT_EQ(OldFiguresListPath(data.Path() / "figures.tws"), data.Path() / "figuresold.tws");
}

}  // namespace
}  // namespace tw
