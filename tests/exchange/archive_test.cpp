/*
 * Writes competition archives from temporary data folders, restores them into others and compares
 * the folders byte for byte. An archive is one compressed container: a ten-character header with
 * the index's length, the index, then the bytes of the files run together in index order. A
 * restore reads the archive, stages its files and then puts them in place together;
 * ImportCompetitionArchive adds the questions, deletions and messages, and
 * FinishInterruptedRestore settles at the next start what a stopped restore left. Failures and
 * kills are produced through a hook on the file calls, which stays set until it is replaced, so
 * tests clear it before they check the result.
 */
#include "exchange/archive.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <map>
#include <optional>
#include <set>
#include <system_error>

#include "exchange/archive_commands.h"
#include "platform/dcl/dcl.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/failing_calls.h"
#include "platform/files/file_call_hook.h"
#include "platform/files/temp_folder.h"
#include "platform/shell/recording_shell.h"
#include "scoring/practice_scores.h"
#include "support/expected_files.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

// A data folder with nine of the ten fixed files (no "figures.tws"), some in other letter
// cases than the index's, two practice files and a coach-card workbook.
void MakeFixture(const fs::path& folder) {
    fs::create_directories(folder / "Exports" / "Practice");
    fs::create_directories(folder / "Coach Card" / "Sheets");
    WriteBytes(folder / "clubs.tws", "01/01/2024\r\nAQ\t1\tAqua Club\r\n");
    WriteBytes(folder / "CountryNames.TWS", "; countries\r\nCAN - Canada\r\n");
    WriteBytes(folder / "swimmers.tws", "header\r\nRoy\tEve\r\n");
    // An empty file, unlike the absent "figures.tws": an archive gives a file of no bytes size 0
    // and a missing one size -1.
    WriteBytes(folder / "coaches.tws", "");
    // The length is given because the text holds a zero byte, at which a plain literal would end:
    // 14 characters in brackets, 2 for the line end and 3 more bytes make 19.
    WriteBytes(folder / "MeetInfo.twshavel", std::string("[Participants]\r\n\0\x80\xff", 19));
    WriteBytes(folder / "HavelTidewell.Ini", "[General]\r\nTitle1=Spring Meet\r\n");
    WriteBytes(folder / "HavelTidewellNotes.txt", "Pool opens at 7\r\n");
    WriteBytes(folder / "clubcodes.tws", "AQ\tAqua Club\r\n");
    WriteBytes(folder / "judges.tws", "header\r\nSmith, Ann\r\n");
    WriteBytes(folder / "Exports" / "Practice" / "Solo Final.pra", "[Judges]\r\n");
    WriteBytes(folder / "Exports" / "Practice" / "Duet Final.pra", "[Scores]\r\n1=7.5\r\n");
    WriteBytes(folder / "Coach Card" / "Sheets" / "Roy Eve.xlsx", std::string(3000, '\x50'));
}

// Header, index and data are compressed as one stream, so cutting the result anywhere damages the
// container as a whole, not a single file.
std::string Archive(const std::string& container) { return dcl::ImplodeBytes(container); }

// Every file of a reading put in place.
FileResult Restore(ArchiveReading& reading) {
    std::vector<StagedFile> staged = StageRestoredFiles(reading);
    return PutInPlaceTogether(staged);
}

std::vector<std::string> Names(const std::vector<PassedOverFile>& files) {
    std::vector<std::string> names;
    for (const PassedOverFile& file : files) names.push_back(file.name);
    return names;
}

// The data carries no separators: a file is found by adding up the sizes of those before it in the
// index. A wrong size in a hand-made index therefore shifts all later files.
std::string Container(std::string_view index, std::string_view data) {
    return ArchiveHeader(index.size()) + std::string(index) + std::string(data);
}

TEST(ArchiveTest, HeaderHoldsTheIndexLengthPaddedToNineCharacters) {
    // The literal is split because "\01234" would be read as the octal escape \012 followed by
    // "34". One zero byte, four digits and five blanks make the ten characters.
    EXPECT_EQ(ArchiveHeader(1234), std::string("\0" "1234     ", 10));
    EXPECT_EQ(ArchiveHeader(0), std::string("\0" "0        ", 10));
}

TEST(ArchiveTest, FixtureRestoresIntoAnEmptyFolderByteForByte) {
    TempFolder from;
    TempFolder to;
    MakeFixture(from.Path());
    // Taken before the archive is written, so the archive's own file is not among those expected
    // to come back.
    const auto before = TakeSnapshot(from.Path());
    ASSERT_TRUE(WriteArchiveFile(from.Path(), "Spring_Meet"));
    const fs::path archive = from.Path() / "Exports" / "Backups" / "Spring_Meet.bak";
    ASSERT_TRUE(fs::exists(archive));

    // The index, as the container holds it, is the one the golden file gives.
    dcl::Exploded container = dcl::ExplodeBytes(ReadBytes(archive));
    ASSERT_EQ(container.result, dcl::DclResult::Ok);
    const std::string golden = ReadBytes(fs::path(TIDEWELL_GOLDEN) / "exchange" / "archive_index.ini");
    ASSERT_FALSE(golden.empty());
    // The header's length field is what tells a reader where the index ends, so it is checked
    // against the golden text's size before the index is cut out at character 10.
    EXPECT_EQ(container.bytes.substr(0, 10), ArchiveHeader(golden.size()));
    EXPECT_EQ(container.bytes.substr(10, golden.size()), golden);

    // The target folder is given already when reading, because the names on disk there decide the
    // spelling under which a file is restored.
    ArchiveReading reading = ReadCompetitionArchive(archive, to.Path());
    ASSERT_FALSE(reading.refusal);
    EXPECT_TRUE(reading.passedOver.empty());
    ASSERT_TRUE(Restore(reading));
    auto after = TakeSnapshot(to.Path());
    // A folder without a file of that name takes the index's spelling; a missing file comes
    // back empty.
    EXPECT_EQ(after.at("figures.tws"), "");
    EXPECT_EQ(after.at("countrynames.tws"), before.at("CountryNames.TWS"));
    EXPECT_EQ(after.at("meetinfo.twshavel"), before.at("MeetInfo.twshavel"));
    // The two skipped files came back under the index's spelling and were compared above; the
    // others must be found under the very name they had.
    for (const auto& [name, bytes] : before) {
        if (name == "CountryNames.TWS" || name == "MeetInfo.twshavel" ||
            name.starts_with("Exports/Backups")) {
            continue;
        }
        ASSERT_TRUE(after.count(name)) << name;
        EXPECT_EQ(after.at(name), bytes) << name;
    }
    // Ten fixed files, with the empty "figures.tws" among them, two practice files and one
    // workbook. The count also catches a file that should not have been restored.
    EXPECT_EQ(after.size(), 13u);
}

TEST(ArchiveTest, FixedFilesRestoreOverTheirNamesInAnyCase) {
    TempFolder from;
    TempFolder to;
    MakeFixture(from.Path());
    // The folder spells one name in mixed case and the other in capitals, so neither can be
    // mistaken for the index's lower-case spelling. The restore must reuse both names and not put
    // a second file beside them.
    WriteBytes(to.Path() / "MeetInfo.twshavel", "old");
    WriteBytes(to.Path() / "CLUBS.TWS", "old");
    ASSERT_TRUE(WriteArchiveFile(from.Path(), "x"));
    ArchiveReading reading =
        ReadCompetitionArchive(from.Path() / "Exports" / "Backups" / "x.bak", to.Path());
    ASSERT_TRUE(Restore(reading));
    const auto names = Entries(to.Path());
    EXPECT_TRUE(names.count("MeetInfo.twshavel"));
    EXPECT_FALSE(names.count("meetinfo.twshavel"));
    EXPECT_TRUE(names.count("CLUBS.TWS"));
    EXPECT_FALSE(names.count("clubs.tws"));
    EXPECT_EQ(ReadBytes(to.Path() / "MeetInfo.twshavel"),
              ReadBytes(from.Path() / "MeetInfo.twshavel"));
}

TEST(ArchiveTest, WithoutPracticeFilesTheIndexCountsNoneAndTheRestoreMakesNone) {
    TempFolder from;
    TempFolder to;
    WriteBytes(from.Path() / "HavelTidewell.Ini", "[General]\r\n");
    const std::string index = ArchiveIndexText(ReadArchiveFiles(from.Path()));
    // Both sections are written even when they are empty, and the fixed files keep their entries
    // when they are missing, with size -1. That is why ten files are read back although the folder
    // holds one.
    EXPECT_NE(index.find("[Practice]\r\nCount=0\r\n"), std::string::npos);
    EXPECT_NE(index.find("[CoachCard]\r\nCount=0\r\n"), std::string::npos);
    EXPECT_NE(index.find("File9=figures.tws\r\nFile9Alias=figures.tws\r\nFile9size=-1\r\n"),
              std::string::npos);
    ASSERT_TRUE(WriteArchiveFile(from.Path(), "x"));
    ArchiveReading reading =
        ReadCompetitionArchive(from.Path() / "Exports" / "Backups" / "x.bak", to.Path());
    ASSERT_FALSE(reading.refusal);
    EXPECT_EQ(reading.files.size(), 10u);
}

TEST(ArchiveTest, BadArchivesAreRefusedOrTheirBadNamesPassedOver) {
    // Ends just before the size, so that a case completes the index by adding a value and a line
    // end, followed by the data it wants.
    const std::string general = "[General]\r\nCount=1\r\nFile1Alias=clubs.tws\r\nFile1size=";
    struct Case {
        std::string name;
        std::string archive;
        bool refused;
    };
    // The cases differ from the accepted last one in one point each. Size -1 stands for a missing
    // file, so -2 is the first value below the range; size 5 asks for one byte more than the four
    // of "abcd"; length 999 asks for more index than the single byte that follows.
    std::vector<Case> cases = {
        {"no number", Archive(std::string("\0abc      ", 10) + general + "0\r\n"), true},
        {"length past the end", Archive(std::string("\0" "999      ", 10) + "x"), true},
        {"size not a number", Archive(Container(general + "abc\r\n", "")), true},
        {"size below -1", Archive(Container(general + "-2\r\n", "")), true},
        {"size past the end", Archive(Container(general + "5\r\n", "abcd")), true},
        {"count absurd",
         Archive(Container("[General]\r\nCount=99999999999\r\n", "")), true},
        {"count not a number", Archive(Container("[General]\r\nCount=ten\r\n", "")), true},
        {"no count", Archive(Container("[Other]\r\n", "")), true},
        {"not compressed", std::string("PK\x03\x04 a zip file"), true},
        {"cut short", Archive(Container(general + "4\r\n", "abcd")).substr(0, 20), true},
        {"fine", Archive(Container(general + "4\r\n", "abcd")), false},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        ArchiveReading reading = ReadArchiveBytes(c.archive, folder.Path());
        EXPECT_EQ(reading.refusal.has_value(), c.refused) << c.name;
    }

    // Six files of two bytes each: file n starts at byte 2(n - 1) of the data, so "judges.tws"
    // starts at byte 10 and holds "66". Passing over a name must still step over its bytes, or the
    // sixth file would get "11".
    std::string index = "[General]\r\nCount=6\r\n";
    const char* names[] = {"../up.tws", "a/b", "a\\b", "c:x", "", "judges.tws"};
    for (int n = 1; n <= 6; ++n) {
        const std::string key = "File" + std::to_string(n);
        index += key + "Alias=" + names[n - 1] + "\r\n" + key + "size=2\r\n";
    }
    ArchiveReading reading =
        ReadArchiveBytes(Archive(Container(index, "112233445566")), folder.Path());
    ASSERT_FALSE(reading.refusal);
    EXPECT_EQ(Names(reading.passedOver),
              (std::vector<std::string>{"../up.tws", "a/b", "a\\b", "c:x", ""}));
    ASSERT_EQ(reading.files.size(), 1u);
    EXPECT_EQ(reading.Bytes(reading.files[0]), "66");  // the bytes of the others were passed over
    EXPECT_EQ(reading.files[0].target, folder.Path() / "judges.tws");
}

TEST(ArchiveTest, ForeignOrCutArchiveLeavesTheFolderAsItWas) {
    TempFolder from;
    TempFolder data;
    MakeFixture(from.Path());
    MakeFixture(data.Path());
    WriteBytes(data.Path() / "meetinfo 2024-05-01-14-30.twshavel", "copy");
    ASSERT_TRUE(WriteArchiveFile(from.Path(), "good"));
    const std::string good = ReadBytes(from.Path() / "Exports" / "Backups" / "good.bak");
    const auto before = TakeSnapshot(data.Path());
    // The first half of a real archive starts like a proper one and breaks off later, while the
    // plain text is no compressed stream at all. Both must end the import before its export
    // callback, the deletions and the restore.
    for (const std::string& bad : {good.substr(0, good.size() / 2), std::string("not an archive")}) {
        WriteBytes(from.Path() / "bad.bak", bad);
        ScriptedUi ui;
        bool exported = false;
        EXPECT_FALSE(ImportCompetitionArchive(data.Path(), from.Path() / "bad.bak",
                                              {true, true, true}, ui,
                                              [&] { exported = true; }, {}));
        EXPECT_FALSE(exported);
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_TRUE(ui.Messages()[0].text.starts_with("Not a Competition Export File"));
        EXPECT_EQ(TakeSnapshot(data.Path()), before);
    }
}

// An archive made by hand: its files by section, each with its bytes.
struct IndexEntry {
    // The section must be "General", "Practice" or "CoachCard"; Crafted leaves out an entry with
    // any other section.
    std::string section;
    std::string name;
    std::string bytes;
};
std::string Crafted(const std::vector<IndexEntry>& entries) {
    std::string index, data;
    // Index and data grow together in the same order, sections first and then entries, because a
    // reader finds each file's bytes by that order. Numbering starts again at 1 in each section.
    for (const char* section : {"General", "Practice", "CoachCard"}) {
        index += std::string("[") + section + "]\r\n";
        int n = 0;
        for (const IndexEntry& entry : entries) {
            if (entry.section != section) continue;
            const std::string key = "File" + std::to_string(++n);
            index += key + "Alias=" + entry.name + "\r\n" + key + "size=" +
                     std::to_string(entry.bytes.size()) + "\r\n";
            data += entry.bytes;
        }
        // The count stands after the files because it is known only then; a section without files
        // gets "Count=0".
        index += "Count=" + std::to_string(n) + "\r\n";
    }
    return Archive(Container(index, data));
}

// A data folder as a competition leaves it: its files, practice files, coach-card workbooks,
// safety copies and a serial-link settings file.
void MakeDataFolder(const fs::path& folder) {
    MakeFixture(folder);
    WriteBytes(folder / "meetinfo 2024-05-01-14-30.twshavel", "copy");
    WriteBytes(folder / "HavelTidewell 2024-05-01-14-30.ini", "copy");
    WriteBytes(folder / "Velmar.ini", "port");
}

TEST(ArchiveTest, FilesThatCannotBeWrittenOrAreNoCompetitionFilesArePassedOverBeforeAnythingGoes) {
    // The index names a folder of the data folder, a console admission file and a file whose
    // folder is a file; a folder stands where the judges list would go.
    const std::string archive = Crafted({
        {"General", "clubs.tws", "archived clubs"},
        {"General", "Exports", "xyz"},
        {"General", "TallyoConsoles.ini", "[Consoles]\r\nAdmitted=0.0.0.0;10.0.0.66\r\n"},
        {"General", "judges.tws", "archived judges"},
        {"Practice", "New.pra", "archived practice"},
        {"Practice", "Notes.txt", "not a practice file"},
        {"CoachCard", "Card.xlsx", "archived card"},
    });
    for (const Answer answer : {Answer::Cancel, Answer::Ok}) {
        SCOPED_TRACE(answer == Answer::Ok ? "OK" : "Cancel");
        TempFolder from;
        TempFolder data;
        WriteBytes(from.Path() / "crafted.bak", archive);
        MakeDataFolder(data.Path());
        // A folder that is not empty takes the place of the judges file, and a file takes the
        // place of the coach-card folder. One blocks the file's own name and the other blocks the
        // folder it needs, so both must be found before anything is deleted.
        fs::remove(data.Path() / "judges.tws");
        fs::create_directories(data.Path() / "judges.tws" / "inside");
        fs::remove_all(data.Path() / "Coach Card" / "Sheets");
        WriteBytes(data.Path() / "Coach Card" / "Sheets", "a file in the folder's place");
        const auto before = TakeSnapshot(data.Path());
        ScriptedUi ui;
        ui.QueueAnswer(answer);
        // The options delete the old practice files but leave the third one off. The list of files
        // passed over is the first message, and the queued answer decides whether the import goes
        // on.
        const bool restored = ImportCompetitionArchive(data.Path(), from.Path() / "crafted.bak",
                                                       {false, true, false}, ui, {}, {});
        EXPECT_TRUE(ui.Faults().empty());
        ASSERT_FALSE(ui.Messages().empty());
        const std::string& list = ui.Messages()[0].text;
        EXPECT_TRUE(list.starts_with("These files of the archive will not be restored:")) << list;
        for (const char* name : {"\"Exports\": not a file of a competition",
                                 "\"TallyoConsoles.ini\": not a file of a competition",
                                 "\"Notes.txt\": not a file of a competition",
                                 "\"judges.tws\": cannot be written", "\"Card.xlsx\": cannot be written"})
            EXPECT_NE(list.find(name), std::string::npos) << name;
        const auto after = TakeSnapshot(data.Path());
        // Cancel at the list must leave everything as it was, the old practice files and dated
        // copies included, which shows that the question comes before the deletions.
        if (answer == Answer::Cancel) {
            EXPECT_FALSE(restored);
            EXPECT_EQ(after, before);
            continue;
        }
        ASSERT_TRUE(restored);
        // The others are restored, what the import deletes is gone, and nothing else changed.
        auto expected = before;
        expected["clubs.tws"] = "archived clubs";
        expected.erase("Exports/Practice/Solo Final.pra");
        expected.erase("Exports/Practice/Duet Final.pra");
        expected["Exports/Practice/New.pra"] = "archived practice";
        expected.erase("meetinfo 2024-05-01-14-30.twshavel");
        expected.erase("HavelTidewell 2024-05-01-14-30.ini");
        expected.erase("Velmar.ini");
        EXPECT_EQ(after, expected);
        EXPECT_FALSE(fs::exists(data.Path() / "TallyoConsoles.ini"));
        // A snapshot holds files and no folders, so this empty folder has to be checked by itself.
        EXPECT_TRUE(fs::is_directory(data.Path() / "judges.tws" / "inside"));
    }
}

TEST(ArchiveTest, AnArchivePastWhatACompetitionHoldsIsRefusedAtOnce) {
    const std::string general = "[General]\r\nCount=1\r\nFile1Alias=clubs.tws\r\nFile1size=";
    // A short stream whose index claims far more, and one that unpacks to far more than its
    // index names: neither is unpacked past its index.
    const std::string claims = Archive(Container(general + "2200000000\r\n", std::string(100000, '\0')));
    // Here 8 MB of zeros follow an index that names four bytes. The extra data is no reason for a
    // refusal, but unpacking must stop at the fourth byte.
    const std::string unpacksMore = Archive(Container(general + "4\r\n", std::string(8 << 20, '\0')));
    TempFolder from;
    TempFolder data;
    MakeDataFolder(data.Path());
    const auto before = TakeSnapshot(data.Path());
    WriteBytes(from.Path() / "claims.bak", claims);
    WriteBytes(from.Path() / "more.bak", unpacksMore);

    ScriptedUi ui;
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ImportCompetitionArchive(data.Path(), from.Path() / "claims.bak",
                                          {true, true, true}, ui, {}, {}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text,
              "Not a Competition Export File\rIts files come to more than 512 MB, more than a "
              "competition holds.");
    EXPECT_EQ(TakeSnapshot(data.Path()), before);
    // Even a refused archive must not leave its unpacked data behind in the Backups folder.
    EXPECT_FALSE(fs::exists(data.Path() / "Exports" / "Backups" / "backup.tmp"));

    start = std::chrono::steady_clock::now();
    ArchiveReading reading = ReadCompetitionArchive(from.Path() / "more.bak", data.Path());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_FALSE(reading.refusal);
    // The unpacked file holds the data without header and index, so its size is the sum of the
    // sizes the index names, here 4.
    EXPECT_EQ(fs::file_size(reading.unpacked.Path()), 4u);

    // Too many files in a section.
    const std::string many =
        Archive(Container("[General]\r\nCount=10\r\n[Practice]\r\nCount=5001\r\n", ""));
    // One more than 5,000 files in a section; the test of the long list below has 5,000 in each
    // section and is not refused.
    EXPECT_TRUE(ReadArchiveBytes(many, data.Path()).refusal);
}

TEST(ArchiveTest, ARestoreFlushesEachFolderOnceAndAFailedOneChangesNothing) {
    TempFolder from;
    MakeFixture(from.Path());
    // Brings the restore to 33 files: ten fixed, two practice and 21 workbooks. The number of
    // flushes expected below must not grow with them.
    for (int i = 0; i < 20; ++i)
        WriteBytes(from.Path() / "Coach Card" / "Sheets" / ("card " + std::to_string(i) + ".xlsx"),
                   "card " + std::to_string(i));
    ASSERT_TRUE(WriteArchiveFile(from.Path(), "good"));
    const fs::path archive = from.Path() / "Exports" / "Backups" / "good.bak";

    TempFolder data;
    MakeDataFolder(data.Path());
    int syncs = 0;
    SetFileCallHook([&](FileCall call) {
        if (call == FileCall::Sync) ++syncs;
        return 0;
    });
    ScriptedUi ui;
    const bool restored = ImportCompetitionArchive(data.Path(), archive, {false, true, true}, ui, {}, {});
    // Cleared before the assertion, because a failed ASSERT leaves the test at once and would
    // leave behind a hook that refers to the local counter.
    SetFileCallHook({});
    ASSERT_TRUE(restored);
    // One flush of the file system before the renames; the journal and its folder; each of the
    // three folders after; the data folder once more when the journal has gone.
    EXPECT_EQ(syncs, 7);
    EXPECT_EQ(ReadBytes(data.Path() / "Coach Card" / "Sheets" / "card 7.xlsx"), "card 7");

    // A rename that fails brings back what was deleted and what was replaced.
    TempFolder failing;
    MakeDataFolder(failing.Path());
    const auto before = TakeSnapshot(failing.Path());
    int renames = 0;
    // The counter goes up for renames alone, since && stops at any other call. The twelfth fails
    // after eleven have gone through, so there are moved files to bring back; later renames work,
    // which lets the undoing succeed.
    SetFileCallHook([&](FileCall call) { return call == FileCall::Rename && ++renames == 12 ? EIO : 0; });
    ScriptedUi failed;
    EXPECT_FALSE(ImportCompetitionArchive(failing.Path(), archive, {false, true, true}, failed, {}, {}));
    SetFileCallHook({});
    ASSERT_EQ(failed.Messages().size(), 2u);
    EXPECT_TRUE(failed.Messages()[1].text.starts_with("The competition could not be restored"));
    EXPECT_EQ(TakeSnapshot(failing.Path()), before);
}

TEST(ArchiveTest, ImportDeletesWhatWasChosenKeepingTheCurrentFiles) {
    TempFolder from;
    TempFolder data;
    MakeFixture(from.Path());
    ASSERT_TRUE(WriteArchiveFile(from.Path(), "good"));
    fs::create_directories(data.Path() / "Exports" / "Practice");
    fs::create_directories(data.Path() / "Coach Card" / "Sheets");
    // The current files differ from the archive's names in case alone, while the next two are a
    // dated copy and the serial-link file. The import must tell them apart: the first two are kept
    // and overwritten, the others deleted.
    WriteBytes(data.Path() / "meetinfo.TWSHAVEL", "current");
    WriteBytes(data.Path() / "haveltidewell.ini", "current");
    WriteBytes(data.Path() / "meetinfo 2024-05-01-14-30.twshavel", "copy");
    WriteBytes(data.Path() / "Velmar.ini", "port");
    // The extension in capitals checks that old practice files are found for deletion whatever the
    // case of their names.
    WriteBytes(data.Path() / "Exports" / "Practice" / "Other.PRA", "old");
    WriteBytes(data.Path() / "Coach Card" / "Sheets" / "Old.xlsx", "old");
    ScriptedUi ui;
    std::vector<std::string> shown;
    ASSERT_TRUE(ImportCompetitionArchive(data.Path(), from.Path() / "Exports/Backups/good.bak",
                                         {false, true, true}, ui, {},
                                         [&](const std::string& s) { shown.push_back(s); }));
    const auto after = TakeSnapshot(data.Path());
    EXPECT_FALSE(after.count("meetinfo 2024-05-01-14-30.twshavel"));
    EXPECT_FALSE(after.count("Velmar.ini"));
    EXPECT_FALSE(after.count("Exports/Practice/Other.PRA"));
    EXPECT_FALSE(after.count("Coach Card/Sheets/Old.xlsx"));
    // The current files kept their names and took the archive's bytes.
    EXPECT_EQ(after.at("meetinfo.TWSHAVEL"), ReadBytes(from.Path() / "MeetInfo.twshavel"));
    EXPECT_EQ(after.at("haveltidewell.ini"), ReadBytes(from.Path() / "HavelTidewell.Ini"));
    EXPECT_TRUE(after.count("Exports/Practice/Duet Final.pra"));
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Deleting File: Velmar.ini"), shown.end());
    // No file was passed over, so no list came first; the closing notice to restart is the one
    // message.
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, RestartAfterImport().english);
}

TEST(ArchiveTest, NameQuestionMakesTheAnswerAWindowsName) {
    TempFolder data;
    MakeFixture(data.Path());
    ScriptedUi ui;
    RecordingShell shell;
    ui.QueueInput("a:b");
    // Answers the question that closes a finished export. The earlier notice of the changed name
    // needs no queued answer.
    ui.QueueAnswer(Answer::No);
    bool saved = false;
    std::vector<bool> inProgress;
    std::vector<std::string> shown;
    std::vector<std::pair<int, int>> bar;
    // The save callback sets the flag and returns true with one expression, and that result tells
    // the export to go on. The two lists record the order of the calls as well as their number.
    ArchiveHooks hooks{.saveCompetition = [&] { return saved = true; },
                       .status = [&](const std::string& text) { shown.push_back(text); },
                       .progress = [&](int at, int of) { bar.emplace_back(at, of); },
                       .setArchiveInProgress = [&](bool on) { inProgress.push_back(on); }};
    EXPECT_EQ(WriteCompetitionArchive(data.Path(), "Spring Meet 2024", CodePage::Windows1252, ui,
                                      shell, hooks),
              ArchiveOutcome::Written);
    EXPECT_TRUE(saved);
    ASSERT_EQ(ui.Inputs().size(), 1u);
    EXPECT_EQ(ui.Inputs()[0].text, "Spring_Meet_2024");
    EXPECT_EQ(ui.Inputs()[0].caption, "Backup File Name");
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[0].text, "a:b is not a good windows name\rWe will use a_b instead");
    EXPECT_TRUE(ui.Messages()[1].text.starts_with("Done ! Export is complete.\rThe file is\r"));
    EXPECT_TRUE(fs::exists(data.Path() / "Exports" / "Backups" / "a_b.bak"));
    // The mark is set once and taken back once; if it stayed on, the program would go on believing
    // that an archive was being written.
    EXPECT_EQ(inProgress, (std::vector<bool>{true, false}));
    EXPECT_TRUE(ui.Faults().empty());
    // The bar counts the ten fixed files, two practice files and one workbook, one step a file,
    // each file's name in the status line; it is hidden once the archive is written.
    ASSERT_EQ(bar.size(), 14u);
    // The first number is the count of files done before this one: (0, 13) for the first and (12,
    // 13) for the last. The fourteenth report, (0, 0), hides the bar.
    for (int n = 0; n < 13; ++n) EXPECT_EQ(bar[static_cast<size_t>(n)], std::pair(n, 13));
    EXPECT_EQ(bar.back(), std::pair(0, 0));
    EXPECT_EQ(shown.at(12), "Reading: Roy Eve.xlsx");
    EXPECT_EQ(shown.back(), "Done: ");

    // Cancelled: nothing saved or written.
    ScriptedUi cancel;
    // An input of no value stands for the cancelled box. The flag was left true by the first
    // export, so it must be reset for the next check to mean anything.
    cancel.QueueInput(std::nullopt);
    saved = false;
    EXPECT_EQ(
        WriteCompetitionArchive(data.Path(), "x", CodePage::Windows1252, cancel, shell, hooks),
        ArchiveOutcome::Cancelled);
    EXPECT_FALSE(saved);
    EXPECT_FALSE(fs::exists(data.Path() / "Exports" / "Backups" / "x.bak"));
}

TEST(ArchiveTest, AccentedNamesAreUtf8OnDiskAndWindows1252InTheIndex) {
    TempFolder from;
    TempFolder to;
    MakeFixture(from.Path());
    // The practice file of an event named in French, as the Scoring page writes it.
    const fs::path practice =
        PracticeFilePath(from.Path(), "\xC9quipe Pr\xE9lims", CodePage::Windows1252);
    EXPECT_EQ(practice.filename(), "Équipe_Prélims.pra");
    // Named after the event in windows-1252, stored on disk in UTF-8: the accented letters are one
    // byte each in the title and two in the file name.
    WriteBytes(practice, "[Judges]\r\n");
    ScriptedUi ui;
    RecordingShell shell;
    // The proposed name is taken; a bell pasted into a second answer is no part of the name.
    ui.QueueInput("Comp\xE9tition_d`hiver");
    ui.QueueAnswer(Answer::No);
    ui.QueueInput("Comp\xE9tition\a");
    ui.QueueAnswer(Answer::No);
    const std::string title = "Comp\xE9tition d`hiver";
    ASSERT_EQ(WriteCompetitionArchive(from.Path(), title, CodePage::Windows1252, ui, shell, {}),
              ArchiveOutcome::Written);
    ASSERT_EQ(WriteCompetitionArchive(from.Path(), title, CodePage::Windows1252, ui, shell, {}),
              ArchiveOutcome::Written);
    EXPECT_EQ(ui.Inputs().at(0).text, "Comp\xE9tition_d`hiver");
    // One message closes the first export, and two belong to the second: the changed name and the
    // close. The first name already equals the proposal, so it brings no notice.
    ASSERT_EQ(ui.Messages().size(), 3u);
    EXPECT_NE(ui.Messages()[0].text.find("Backups/Comp\xE9tition_d`hiver.bak"), std::string::npos)
        << "the path is shown in the program's own characters";
    EXPECT_EQ(ui.Messages()[1].text,
              "Comp\xE9tition\a is not a good windows name\rWe will use Comp\xE9tition_ instead");
    const fs::path backups = from.Path() / "Exports" / "Backups";
    EXPECT_EQ(Entries(backups),
              (std::set<std::string>{"Compétition_d`hiver.bak", "Compétition_.bak"}));

    // In byte order the accented capital comes after "D" and "S", so this practice file is the
    // third. The index must hold the one-byte letters \xC9 and \xE9, not the UTF-8 bytes the disk
    // has.
    const std::string index = ArchiveIndexText(ReadArchiveFiles(from.Path()));
    EXPECT_NE(index.find("File3Alias=\xC9quipe_Pr\xE9lims.pra\r\n"), std::string::npos) << index;
    ArchiveReading reading = ReadCompetitionArchive(backups / "Compétition_d`hiver.bak", to.Path());
    ASSERT_FALSE(reading.refusal);
    ASSERT_TRUE(Restore(reading));
    // Asks for the path in the new folder from the title again, so the name has to survive the
    // whole way from disk to index and back to disk.
    EXPECT_EQ(ReadBytes(PracticeFilePath(to.Path(), "\xC9quipe Pr\xE9lims", CodePage::Windows1252)),
              "[Judges]\r\n");
}

// A Chinese competition's archive and practice files are named in Chinese; the index, which
// holds windows-1252 names, keeps a name it cannot hold as the disk has it, and restores it so.
TEST(ArchiveTest, ChineseNamesComeFromTheCompetitionsCodePageAndComeBack) {
    TempFolder from;
    TempFolder to;
    MakeFixture(from.Path());
    // Each of the four characters takes two bytes in GBK, and the blank between them becomes an
    // underscore in the file name. Read as windows-1252, the same bytes would give eight unrelated
    // characters.
    const std::string event = "\xD6\xD0\xCE\xC4 \xBE\xF6\xC8\xFC";  // "中文 决赛" in GBK
    const fs::path practice = PracticeFilePath(from.Path(), event, CodePage::Gbk);
    EXPECT_EQ(practice.filename(), "中文_决赛.pra");
    WriteBytes(practice, "[Judges]\r\n");
    ScriptedUi ui;
    RecordingShell shell;
    const std::string title = "\xB4\xBA\xBC\xBE";  // "春季"
    ui.QueueInput(title);                          // the proposed name, taken as it is
    ui.QueueAnswer(Answer::No);
    ASSERT_EQ(WriteCompetitionArchive(from.Path(), title, CodePage::Gbk, ui, shell, {}),
              ArchiveOutcome::Written);
    // The one message is the close of the export. A notice of a changed name would come first and
    // make two.
    ASSERT_EQ(ui.Messages().size(), 1u) << "the name needs no change";
    const fs::path backups = from.Path() / "Exports" / "Backups";
    EXPECT_EQ(Entries(backups), (std::set<std::string>{"春季.bak"}));

    ArchiveReading reading = ReadCompetitionArchive(backups / "春季.bak", to.Path());
    ASSERT_FALSE(reading.refusal);
    ASSERT_TRUE(Restore(reading));
    EXPECT_EQ(ReadBytes(PracticeFilePath(to.Path(), event, CodePage::Gbk)), "[Judges]\r\n");
    // Looks at the names on disk themselves, since a lookup through PracticeFilePath alone would
    // not show how the folder spells them.
    EXPECT_TRUE(Entries(to.Path() / "Exports" / "Practice").contains("中文_决赛.pra"));
}

// The name proposed is the one the archive takes: accepted, no message, whatever the title
// held (a control character, more than a file name takes). A name typed that must change is
// shown as it is written.
TEST(ArchiveTest, TheProposedNameIsTheNameWrittenAndAChangedOneIsShownAsWritten) {
    TempFolder data;
    MakeFixture(data.Path());
    const fs::path backups = data.Path() / "Exports" / "Backups";
    RecordingShell shell;
    // Takes what the name question proposes.
    class TakingUi : public ScriptedUi {
    public:
        std::string proposed;

    protected:
        // Keeps the proposal and hands the same text back as the answer, as a user does who
        // accepts the box unchanged. The assignment's value becomes the returned optional.
        std::optional<std::string> ShowInputBox(const InputBox& box) override {
            return proposed = box.text;
        }
    } ui;
    ui.QueueAnswer(Answer::No);
    // The title has 253 characters in windows-1252, but its 241 accented letters take two bytes
    // each in UTF-8, 494 bytes in all. A check on characters would let it through, although a file
    // name holds at most 255 bytes.
    const std::string title = "Comp\xE9tition \a" + std::string(240, '\xE9');
    ASSERT_EQ(WriteCompetitionArchive(data.Path(), title, CodePage::Windows1252, ui, shell, {}),
              ArchiveOutcome::Written);
    ASSERT_EQ(ui.Messages().size(), 1u) << ui.Messages()[0].text;
    const std::string& proposed = ui.proposed;
    // The blank and the bell each become an underscore, so two stand before the first of the
    // repeated letters.
    EXPECT_TRUE(proposed.starts_with("Comp\xE9tition__\xE9")) << proposed;
    const std::set<std::string> written = Entries(backups);
    ASSERT_EQ(written.size(), 1u);
    // The proposal must already be cut and cleaned when it is shown. If the name were shortened
    // after the answer, the file on disk would differ from what the box said.
    EXPECT_EQ(*written.begin(), ToUtf8(proposed, CodePage::Windows1252) + ".bak");
    EXPECT_LE(written.begin()->size(), 255u);
    EXPECT_NE(ui.Messages()[0].text.find(proposed + ".bak"), std::string::npos);

    ScriptedUi typed;
    typed.QueueInput("a:b" + std::string(300, 'x'));
    typed.QueueAnswer(Answer::No);
    ASSERT_EQ(WriteCompetitionArchive(data.Path(), title, CodePage::Windows1252, typed, shell, {}),
              ArchiveOutcome::Written);
    ASSERT_EQ(typed.Messages().size(), 2u);
    // The colon is replaced first and the length cut afterwards. The expected name is computed
    // with the data folder's path because that path's length takes part in the cut, and a
    // temporary folder's length is not fixed.
    const std::string changed = FitArchiveName(data.Path(), "a_b" + std::string(300, 'x'));
    EXPECT_EQ(typed.Messages()[0].text, "a:b" + std::string(300, 'x') +
                                            " is not a good windows name\rWe will use " +
                                            changed + " instead");
    EXPECT_TRUE(fs::exists(backups / (changed + ".bak")));
}

TEST(ArchiveTest, FailedWriteNamesTheFileAndNeverSaysDone) {
    TempFolder data;
    MakeFixture(data.Path());
    // A folder where the archive should go makes its rename fail.
    fs::create_directories(data.Path() / "Exports" / "Backups" / "x.bak" / "in the way");
    ScriptedUi ui;
    RecordingShell shell;
    ui.QueueInput("x");
    EXPECT_EQ(WriteCompetitionArchive(data.Path(), "x", CodePage::Windows1252, ui, shell, {}),
              ArchiveOutcome::Failed);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_NE(ui.Messages()[0].text.find("x.bak"), std::string::npos);
    // The folder in the way is still the one entry, so the temporary file of the failed archive
    // was removed.
    EXPECT_EQ(Entries(data.Path() / "Exports" / "Backups"), std::set<std::string>{"x.bak"});
}

// A full disk or a failing drive at any call of the export, in reading the competition's files
// or in writing the archive, keeps the archive of the last export and says which file failed and
// why; "Done" is said only of an archive that holds every file.
TEST(ArchiveTest, AnExportMeetingAFailingCallKeepsTheOldArchiveAndNamesTheFailure) {
    TempFolder data;
    MakeFixture(data.Path());
    const fs::path archive = data.Path() / "Exports" / "Backups" / "x.bak";
    // Uses a new shell for each export and takes the user interface from the caller, who reads the
    // messages afterwards.
    const auto exportArchive = [&](ScriptedUi& ui) {
        RecordingShell shell;
        ui.QueueInput("x");
        return WriteCompetitionArchive(data.Path(), "x", CodePage::Windows1252, ui, shell, {});
    };
    ScriptedUi first;
    ASSERT_EQ(exportArchive(first), ArchiveOutcome::Written);
    const std::string whole = ReadBytes(archive);
    const std::string old = "the archive of the last export";
    // The old text is written before the folder is read, so the expected tree already holds it.
    // The lambda is called on the spot, which lets the map be const.
    const std::map<std::string, std::string> before = [&] {
        WriteBytes(archive, old);
        return TreeBytes(data.Path());
    }();

    const int calls = FailEachFileCall([&](int error, int call) {
        SCOPED_TRACE(Reason(error) + " at call " + std::to_string(call));
        ScriptedUi ui;
        const ArchiveOutcome outcome = exportArchive(ui);
        std::map<std::string, std::string> after = TreeBytes(data.Path());
        // A call may fail without spoiling the export, and then the archive must be complete. The
        // old text is then put back both in the map, for the common comparison below, and on disk,
        // for the next round.
        if (outcome == ArchiveOutcome::Written) {
            EXPECT_EQ(after["Exports/Backups/x.bak"], whole);
            after["Exports/Backups/x.bak"] = old;
            WriteBytes(archive, old);
        } else {
            EXPECT_EQ(outcome, ArchiveOutcome::Failed);
            ASSERT_EQ(ui.Messages().size(), 1u);
            EXPECT_EQ(ui.Messages()[0].kind, MessageKind::Error);
            const std::string& told = ui.Messages()[0].text;
            EXPECT_TRUE(told.ends_with("\r" + Reason(error))) << told;
            EXPECT_NE(told.find(data.Path().string()), std::string::npos) << told;
        }
        // Holds for both outcomes: the competition's own files are untouched and no temporary file
        // is left.
        EXPECT_EQ(after, before);
    });
    // The fixture has twelve files on disk, so a count above 36 means more than three calls a file
    // and shows that the reading was swept as well as the writing.
    EXPECT_GT(calls, 12 * 3);
}

TEST(ArchiveTest, LongNamesAreCutSoThatThePathHas255Characters) {
    const fs::path folder = "/data";  // "/data\Exports\Backups\" has 22 characters
    const std::string name229(229, 'n');
    // With the extension 22 + 229 + 4 gives 255, so this length still passes unchanged.
    EXPECT_EQ(FitArchiveName(folder, name229), name229);  // 251 characters: unchanged
    EXPECT_EQ(FitArchiveName(folder, std::string(228, 'n')).size(), 228u);
    // The cut leaves 233 characters, which with the folder's 22 make 255.
    EXPECT_EQ(FitArchiveName(folder, std::string(300, 'n')).size(), 233u);
    // A UTF-8 name is cut where a character starts.
    EXPECT_EQ(FitArchiveName(folder, std::string(232, 'n') + "ééé"), std::string(232, 'n'));
}

TEST(ArchiveTest, FileSizeIsMinusOneForAFileThatCannotBeOpened) {
    TempFolder folder;
    WriteBytes(folder.Path() / "f", "12345");
    EXPECT_EQ(ArchiveFileSize(folder.Path() / "f"), 5);
    // A missing file and a folder give the same -1, which an index uses for a missing file, and
    // stay apart from 0 for an empty one.
    EXPECT_EQ(ArchiveFileSize(folder.Path() / "missing"), -1);
    EXPECT_EQ(ArchiveFileSize(folder.Path()), -1);
}


// ---- A restore's failures and crashes

// The competition's files in a folder: without what a failed clean-up may leave, the temporary
// files of this test's own process (a later run removes those of a process that ended) and a
// journal that could not be removed (the next start finishes with it).
std::map<std::string, std::string> Visible(const fs::path& folder) {
    std::map<std::string, std::string> files = TakeSnapshot(folder);
    std::erase_if(files, [](const auto& file) {
        // The temporary files are matched by file name in any folder, but the journal by its whole
        // relative path, so it is ignored only at the top of the data folder.
        return fs::path(file.first).filename().string().starts_with(".tidewell-") ||
               file.first == "restore.journal";
    });
    return files;
}

// An archive of the fixture, a data folder whose every file differs from the archive's (with
// practice files, coach cards and safety copies the archive lacks), and the folder a whole
// restore with both options ticked makes of it.
class RestoreFixture {
public:
    RestoreFixture() {
        MakeFixture(from_.Path());
        EXPECT_TRUE(WriteArchiveFile(from_.Path(), "good"));
        MakeDataFolder(old_.Path());
        // Rewrites contents without adding names, so the walk over the folder is not disturbed.
        // Each text names its file, for example "old clubs.tws", and so differs from the archive's
        // and from every file of another name.
        for (const auto& entry : fs::recursive_directory_iterator(old_.Path())) {
            if (entry.is_regular_file())
                WriteBytes(entry.path(), "old " + entry.path().filename().string());
        }
        WriteBytes(old_.Path() / "Exports" / "Practice" / "Team Final.pra", "old team");
        WriteBytes(old_.Path() / "Coach Card" / "Sheets" / "Old Card.xlsx", "old card");
        WriteBytes(old_.Path() / "TallyoConsoles.ini", "[Consoles]\r\n");
        before_ = TakeSnapshot(old_.Path());
        // The expected result comes from a real import into a copy, so the sweeps compare with
        // what an undisturbed restore makes. The constructor uses EXPECT because ASSERT needs a
        // function that can return.
        TempFolder whole(MemoryFolder());
        CopyOld(whole.Path());
        ScriptedUi ui;
        EXPECT_TRUE(Import(whole.Path(), ui));
        after_ = TakeSnapshot(whole.Path());
        // If both states were alike, the sweeps could not tell a restored folder from an untouched
        // one.
        EXPECT_NE(before_, after_);
    }

    void CopyOld(const fs::path& to) const {
        // The target exists already as an empty temporary folder. The old folder itself is not
        // changed, so each round can take a new copy.
        fs::copy(old_.Path(), to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    bool Import(const fs::path& data, ScriptedUi& ui) const {
        return ImportCompetitionArchive(data, from_.Path() / "Exports" / "Backups" / "good.bak",
                                        {false, true, true}, ui, {}, {});
    }
    const std::map<std::string, std::string>& Before() const { return before_; }
    const std::map<std::string, std::string>& After() const { return after_; }

    // Whether each file of `now` is its old or its archived version (or is gone where the one
    // or the other has none).
    bool EachFileOldOrArchived(const std::map<std::string, std::string>& now) const {
        // Names come from all three states, so a stray file that exists only now is looked up too;
        // it is missing from both the others and makes the result false.
        std::set<std::string> names;
        for (const auto* files : {&before_, &after_, &now})
            for (const auto& [name, bytes] : *files) names.insert(name);
        // A missing file gives no value, an empty one an empty text. The difference matters for
        // "figures.tws", which the old folder lacks and the archive restores with no bytes.
        const auto at = [](const auto& files, const std::string& name) {
            const auto found = files.find(name);
            return found == files.end() ? std::optional<std::string>() : found->second;
        };
        return std::ranges::all_of(names, [&](const std::string& name) {
            // The choice is made file by file, so a mixture of old and archived files passes.
            // Where the folder must be one meet as a whole, the tests compare with Before or After
            // instead.
            return at(now, name) == at(before_, name) || at(now, name) == at(after_, name);
        });
    }

private:
    TempFolder from_;
    TempFolder old_;
    std::map<std::string, std::string> before_;
    std::map<std::string, std::string> after_;
};

bool Says(const ScriptedUi& ui, std::string_view text) {
    return std::ranges::any_of(ui.Messages(), [&](const MessageBox& box) {
        return box.text.find(text) != std::string::npos;
    });
}

TEST(ArchiveRestoreTest, AFailedCallAnywhereKeepsEachFileOldOrArchivedAndSaysWhy) {
    const RestoreFixture fixture;
    for (const int error : {ENOSPC, EIO}) {
        const std::string reason = std::generic_category().message(error);
        int at = 1;
        for (;; ++at) {
            SCOPED_TRACE(reason + " at call " + std::to_string(at));
            TempFolder data(MemoryFolder());
            fixture.CopyOld(data.Path());
            ScriptedUi ui;
            ui.QueueAnswer(Answer::Ok);  // the default button of "will not be restored"
            int calls = 0;
            // Fails the call numbered at and lets those before and after it work, so each round
            // tests a single failure and the undoing that follows can use the disk again.
            SetFileCallHook([&](FileCall) { return ++calls == at ? error : 0; });
            const bool restored = fixture.Import(data.Path(), ui);
            SetFileCallHook({});
            // The import made fewer calls than the number to fail, so nothing went wrong in this
            // round. That ends the sweep for this error, and the result must be the complete
            // archived meet.
            if (calls < at) {
                EXPECT_TRUE(restored);
                EXPECT_EQ(Visible(data.Path()), fixture.After());
                break;
            }
            const auto now = Visible(data.Path());
            if (restored) {
                // Only a file whose archived version could not be written stays old, and the
                // question named it with the reason; else only a clean-up failed.
                EXPECT_TRUE(now == fixture.After() || Says(ui, reason)) << ui.Messages().back().text;
                EXPECT_TRUE(fixture.EachFileOldOrArchived(now));
            } else {
                EXPECT_TRUE(Says(ui, reason));
                EXPECT_EQ(ui.Messages().back().kind, MessageKind::Error);
                // Only this message promises an untouched folder at once. After any other failure
                // files may still be waiting for the journal, and the old state is required after
                // the next start.
                if (Says(ui, "no file of it was replaced or deleted")) {
                    EXPECT_EQ(now, fixture.Before());
                }
            }
            // The next start leaves the one meet or the other.
            FinishInterruptedRestore(data.Path());
            EXPECT_FALSE(fs::exists(data.Path() / "restore.journal"));
            if (restored) {
                EXPECT_TRUE(fixture.EachFileOldOrArchived(Visible(data.Path())));
            } else {
                EXPECT_EQ(Visible(data.Path()), fixture.Before());
            }
        }
        EXPECT_GT(at, 60);
    }
}

TEST(ArchiveRestoreTest, AKillAtAnyCallLeavesTheOldMeetOrTheArchivedOneAfterTheNextStart) {
    const RestoreFixture fixture;
    // Until the first flush every call writes a staged file, and a kill at any of them leaves
    // the same: staged files and the unpacked archive, nothing moved. A process costs a fork
    // of the sanitized test, so every eighth of those calls is enough; from the first flush
    // on (the journal, the renames, the clean-up) the sweep kills at every call.
    int firstFlush = 0, total = 0;
    {
        TempFolder data(MemoryFolder());
        fixture.CopyOld(data.Path());
        // A trial run without a kill: total becomes the number of calls in a whole import, and
        // firstFlush the number of the first Sync among them. Both steer the sweep below.
        SetFileCallHook([&](FileCall call) {
            ++total;
            if (call == FileCall::Sync && firstFlush == 0) firstFlush = total;
            return 0;
        });
        ScriptedUi ui;
        ui.QueueAnswer(Answer::Ok);
        const bool restored = fixture.Import(data.Path(), ui);
        SetFileCallHook({});
        ASSERT_TRUE(restored);
        ASSERT_GT(firstFlush, 60);
    }
    constexpr int kKilled = 3, kRanThrough = 4;
    int at = 1;
    // A step of 8 is taken only while it ends before the first flush. With a first flush at call
    // 70, 57 is below 62 and goes to 65; from there the sweep moves by 1 and misses no later call.
    for (;; at += at < firstFlush - 8 ? 8 : 1) {
        SCOPED_TRACE("killed at call " + std::to_string(at));
        TempFolder data(MemoryFolder());
        fixture.CopyOld(data.Path());
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int calls = 0;
            SetFileCallHook([&](FileCall) {
                // _exit ends the process without running destructors, so the child neither undoes
                // its work nor deletes the temporary folder that the parent still has to examine.
                if (++calls == at) _exit(kKilled);
                return 0;
            });
            ScriptedUi ui;
            ui.QueueAnswer(Answer::Ok);
            // The child must not return into the test, or it would carry on the loop as a second
            // test process. Exit code 1 reports an import that failed without being killed.
            _exit(fixture.Import(data.Path(), ui) ? kRanThrough : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 1);

        // The parent plays the next start. The child has been waited for, so its process is gone
        // and the temporary files that carry its number may be removed.
        const std::optional<Bilingual> told = FinishInterruptedRestore(data.Path());
        // Nothing hidden, nothing left over: the whole folder is one meet or the other.
        const auto now = TakeSnapshot(data.Path());
        EXPECT_TRUE(now == fixture.Before() || now == fixture.After());
        // The message must agree with the folder: "completed" goes with the archived meet and any
        // other text with the old one. Without a message either is accepted, since the kill may
        // have come before the journal or after the end.
        if (told && told->english.find("completed") != std::string::npos) {
            EXPECT_EQ(now, fixture.After()) << told->english;
        } else if (told) {
            EXPECT_EQ(now, fixture.Before()) << told->english;
        }
        if (WEXITSTATUS(status) == kRanThrough) break;
    }
    // The child first runs through when the number to kill at is one past the last call. Equality
    // shows that a child makes as many calls as the trial run.
    EXPECT_EQ(at, total + 1);
}

TEST(ArchiveRestoreTest, NamesThatDifferOnlyInCaseAreOneFileTheLaterWinning) {
    const std::string archive = Crafted({{"General", "meetinfo.twshavel", "meet"},
                                         {"Practice", "dup.pra", "first"},
                                         {"Practice", "DUP.PRA", "second"}});
    // With no file on disk the later entry also gives the spelling, "DUP.PRA". With "Dup.pra"
    // there, the disk's spelling stays; the bytes are the later entry's in both rounds.
    for (const char* onDisk : {"", "Dup.pra"}) {
        SCOPED_TRACE(onDisk);
        TempFolder data;
        const fs::path practice = data.Path() / "Exports" / "Practice";
        fs::create_directories(practice);
        if (*onDisk) WriteBytes(practice / onDisk, "old");
        ArchiveReading reading = ReadArchiveBytes(archive, data.Path());
        ASSERT_FALSE(reading.refusal);
        ASSERT_TRUE(Restore(reading));
        const std::string kept = *onDisk ? onDisk : "DUP.PRA";
        // The whole folder is compared, because a file system that tells cases apart could hold
        // both names side by side.
        EXPECT_EQ(Entries(practice), std::set<std::string>{kept});
        EXPECT_EQ(ReadBytes(practice / kept), "second");
    }
}

TEST(ArchiveRestoreTest, ALongListOfFilesPassedOverShowsThirtyAndCountsTheRest) {
    std::vector<IndexEntry> entries;
    // Three sections of 5,000 names make 15,000 files, all with a path that leaves the folder.
    // Thirty are shown and 14,970 counted.
    for (const char* section : {"General", "Practice", "CoachCard"})
        for (int n = 0; n < 5000; ++n) entries.push_back({section, "../f" + std::to_string(n), ""});
    TempFolder from;
    TempFolder data;
    MakeDataFolder(data.Path());
    const auto before = TakeSnapshot(data.Path());
    WriteBytes(from.Path() / "many.bak", Crafted(entries));
    ScriptedUi ui;
    ui.QueueAnswer(Answer::Cancel);
    EXPECT_FALSE(ImportCompetitionArchive(data.Path(), from.Path() / "many.bak", {false, true, true},
                                          ui, {}, {}));
    ASSERT_EQ(ui.Messages().size(), 1u);
    const std::string& text = ui.Messages()[0].text;
    // One line end closes the heading, thirty close the names and one closes the count, 32 in all.
    EXPECT_EQ(std::ranges::count(text, '\r'), 1 + 30 + 1);
    // The names start at f0, so f29 is the thirtieth, directly before the count. The byte \x85 is
    // the ellipsis in windows-1252, the code page of the message texts here.
    EXPECT_NE(text.find("\"../f29\": names a folder or a drive\r\x85 and 14,970 more\rPress OK"),
              std::string::npos)
        << text.substr(0, 300);
    EXPECT_EQ(TakeSnapshot(data.Path()), before);
}

TEST(ArchiveRestoreTest, AnInterruptedRestoresLeftoversGoAtTheNextStartButNotARunningOnes) {
    TempFolder data;
    MakeDataFolder(data.Path());
    const auto before = TakeSnapshot(data.Path());
    // Gets the number of a process that has really ended. Waiting for the child matters, since one
    // that has exited but was not waited for still counts as an existing process.
    const pid_t gone = fork();
    if (gone == 0) _exit(0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string ofGone = ".tidewell-" + std::to_string(gone) + "-7.tmp";
    const std::string ofThis = ".tidewell-" + std::to_string(getpid()) + "-7.tmp";
    fs::create_directories(data.Path() / "Exports" / "Backups");
    for (const fs::path& folder : {data.Path(), data.Path() / "Exports" / "Practice"}) {
        WriteBytes(folder / ofGone, "stray");
        WriteBytes(folder / ofThis, "in use");
    }
    WriteBytes(data.Path() / "Exports" / "Backups" / "backup.tmp", "unpacked");
    // Without a journal there was no restore to finish or undo, so nothing is reported although
    // leftovers are removed.
    EXPECT_FALSE(FinishInterruptedRestore(data.Path()));
    auto expected = before;
    // The files with this process's number stay in both folders, since a restore of this process
    // could still be using them. Those of the ended process and the unpacked archive are gone.
    expected[ofThis] = "in use";
    expected["Exports/Practice/" + ofThis] = "in use";
    EXPECT_EQ(TakeSnapshot(data.Path()), expected);
}

}  // namespace
}  // namespace tw
