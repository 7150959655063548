/*
 * Checks the dated copies of a meet file and its settings file in a temporary folder, with
 * scripted times instead of the real clock. The tests write known bytes, call MakeSafetyCopies or
 * RestoreSafetyBackup, then compare names and contents. The two report in opposite senses: true
 * from the first means both copies were made, while a true result from the restore means it
 * failed.
 */
#include "exchange/safety_backup.h"

#include <gtest/gtest.h>

#include "platform/files/temp_folder.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

std::tm At(int hour, int minute, int second = 0) {
    std::tm time{};
    // tm counts years from 1900 and months from 0, so month 4 is May.
    time.tm_year = 2024 - 1900;
    time.tm_mon = 4;
    time.tm_mday = 1;
    time.tm_hour = hour;
    time.tm_min = minute;
    time.tm_sec = second;
    return time;
}

// A clock that gives its times one call after another.
LocalClock Clock(std::vector<std::tm> times) {
    // When the list runs out its last time repeats, so a single entry acts as a stopped clock. The
    // list must not be empty, because size() - 1 would wrap around.
    return [times = std::move(times), next = std::size_t{0}]() mutable {
        return times[std::min(next++, times.size() - 1)];
    };
}

TEST(SafetyBackupTest, StampIsTheMinuteZeroPadded) {
    EXPECT_EQ(SafetyStamp(At(9, 5)), "2024-05-01-09-05");
}

TEST(SafetyBackupTest, TwoCopiesInOneMinuteLeaveOnePairWithTheLaterState) {
    TempFolder data;
    WriteBytes(data.Path() / "MeetInfo.twshavel", "first");
    WriteBytes(data.Path() / "HavelTidewell.Ini", "first ini");
    EXPECT_TRUE(MakeSafetyCopies(data.Path(), Clock({At(14, 30, 1)})));
    WriteBytes(data.Path() / "MeetInfo.twshavel", "second");
    // Seconds 1 and 59 share the stamp 14-30, so this call writes over the first copy.
    EXPECT_TRUE(MakeSafetyCopies(data.Path(), Clock({At(14, 30, 59)})));
    EXPECT_EQ(Entries(data.Path()),
              (std::set<std::string>{"HavelTidewell.Ini", "MeetInfo.twshavel",
                                     "HavelTidewell 2024-05-01-14-30.ini",
                                     "meetinfo 2024-05-01-14-30.twshavel"}));
    EXPECT_EQ(ReadBytes(data.Path() / "meetinfo 2024-05-01-14-30.twshavel"), "second");
}

TEST(SafetyBackupTest, MissingFileIsReportedAndTheOtherStillCopied) {
    TempFolder data;
    WriteBytes(data.Path() / "HavelTidewell.Ini", "ini");
    EXPECT_FALSE(MakeSafetyCopies(data.Path(), Clock({At(8, 0)})));
    EXPECT_TRUE(fs::exists(data.Path() / "HavelTidewell 2024-05-01-08-00.ini"));
}

TEST(SafetyBackupTest, CopyAcrossAMinuteRestoresWithoutItsSettings) {
    TempFolder data;
    WriteBytes(data.Path() / "MeetInfo.twshavel", "old meet");
    WriteBytes(data.Path() / "HavelTidewell.Ini", "old ini");
    // The meet-info copy is stamped 14:29, the settings copy 14:30.
    ASSERT_TRUE(MakeSafetyCopies(data.Path(), Clock({At(14, 29, 59), At(14, 30, 0)})));
    WriteBytes(data.Path() / "MeetInfo.twshavel", "new meet");
    WriteBytes(data.Path() / "HavelTidewell.Ini", "new ini");
    // No settings copy carries the stamp 14-29, so the current settings stay, and the restore
    // still counts as done.
    EXPECT_FALSE(RestoreSafetyBackup(data.Path(), data.Path() / "meetinfo 2024-05-01-14-29.twshavel",
                                     Clock({At(15, 0)})));
    EXPECT_EQ(ReadBytes(data.Path() / "MeetInfo.twshavel"), "old meet");
    EXPECT_EQ(ReadBytes(data.Path() / "HavelTidewell.Ini"), "new ini");
    // The state before the restore has its own copy.
    EXPECT_EQ(ReadBytes(data.Path() / "meetinfo 2024-05-01-15-00.twshavel"), "new meet");
}

TEST(SafetyBackupTest, RestoringACopyOfThisMinuteRestoresThatCopy) {
    TempFolder data;
    WriteBytes(data.Path() / "meetinfo.twshavel", "backed up");
    WriteBytes(data.Path() / "haveltidewell.ini", "backed up ini");
    ASSERT_TRUE(MakeSafetyCopies(data.Path(), Clock({At(10, 10)})));
    WriteBytes(data.Path() / "meetinfo.twshavel", "changed since");
    WriteBytes(data.Path() / "haveltidewell.ini", "changed ini");
    // The current state is saved under the stamp 10-10 too, which is the name of the chosen copy.
    // The chosen bytes must outlive that save, or "changed since" would come back.
    EXPECT_FALSE(RestoreSafetyBackup(data.Path(), data.Path() / "meetinfo 2024-05-01-10-10.twshavel",
                                     Clock({At(10, 10, 30)})));
    EXPECT_EQ(ReadBytes(data.Path() / "meetinfo.twshavel"), "backed up");
    EXPECT_EQ(ReadBytes(data.Path() / "haveltidewell.ini"), "backed up ini");
    // The restore reuses the existing lower-case name; on a case-sensitive file system a second,
    // mixed-case file would show up here.
    EXPECT_FALSE(fs::exists(data.Path() / "MeetInfo.twshavel"));
}

TEST(SafetyBackupTest, UnreadableChoiceChangesNothing) {
    TempFolder data;
    WriteBytes(data.Path() / "MeetInfo.twshavel", "current");
    EXPECT_TRUE(RestoreSafetyBackup(data.Path(), data.Path() / "meetinfo missing.twshavel",
                                    Clock({At(10, 10)})));
    // The failure comes before any copy of the current state is made, so nothing stamped 10-10
    // appears.
    EXPECT_EQ(Entries(data.Path()), std::set<std::string>{"MeetInfo.twshavel"});
}

}  // namespace
}  // namespace tw
