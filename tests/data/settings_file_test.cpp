/*
 * Checks how a competition's settings are read into memory, how gaps and bad values are filled,
 * and that a save gives the same file back. A Meet owns a temporary data folder, may seed it with
 * ini text, and opens it through LoadCompetition. The tests then look at the store the load has
 * filled, at the boxes the scripted dialogs recorded, or at a save read back from the disk. Files
 * that loading should find have to be in the folder before Open is called, and dialog answers have
 * to be queued before it as well.
 */
#include "data/settings_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/figures_list.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/ini/ini_file.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"
#include "support/expected_files.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Both ini files go through WithDataFolder before they are compared, because the data folder is a
// different temporary one for each Meet.
const fs::path kComplete = fs::path(TIDEWELL_FIXTURES) / "settings" / "complete.ini";
const fs::path kNewCompetition = fs::path(TIDEWELL_GOLDEN) / "settings" / "new_competition.ini";

// Proposed dates depend on the day the test runs, so the expected text has to be worked out from
// today too. Adding the days to a sys_days value lets the calendar carry over month ends and leap
// years.
std::string DaysFromToday(int days) {
    return FormatDateFile(Date{std::chrono::sys_days{Today()} + std::chrono::days{days}});
}

// A data folder of its own and the competition opened from it.
struct Meet {
    // Members are built in this order and destroyed in reverse, so the folder exists before the
    // constructor body asks for its path and outlives the competition opened from it.
    TempFolder folder;
    Competition competition;
    ScriptedUi ui;

    Meet() { competition.main.DataFolder = folder.Path(); }
    // Delegating to the default constructor sets DataFolder first; the text is then written but
    // not opened. A Meet built without text has no settings file, which makes Open treat it as a
    // new competition.
    explicit Meet(std::string_view settings) : Meet() { WriteBytes(SettingsPath(), settings); }

    fs::path SettingsPath() const { return folder.Path() / "HavelTidewell.Ini"; }
    // Returned by reference, so a test can change a value between opening and saving and see it
    // reach the file.
    MainFormStore& store() { return competition.main; }

    // No details callback is passed, so a new competition puts its questions to the scripted
    // dialogs and takes the queued answers. The screen width matters to the check of the stored
    // window position.
    LoadResult Open(int screenWidth = 1920) {
        return LoadCompetition(competition, ui, screenWidth);
    }
    // Loads the file anew after the save, so a test sees what reached the disk and not what memory
    // still holds. The checks are EXPECT because ASSERT returns without a value and cannot be used
    // in a function that returns one.
    IniFile Saved(bool keepWindowPosition = true) {
        EXPECT_TRUE(SaveCompetition(competition, ui, keepWindowPosition));
        IniFile ini;
        EXPECT_TRUE(ini.Load(SettingsPath()));
        return ini;
    }
};

TEST(SettingsFile, ACompleteFileLoadsIntoItsPlacesAndSavesBackByteForByte) {
    Meet meet;
    const fs::path data = meet.folder.Path();
    // The comparison after the save uses this same text, so it has to hold the real folder, not
    // the one the fixture was written with.
    const std::string text = WithDataFolder(ReadBytes(kComplete), data);
    // The pictures must exist before the opening: a stored picture that cannot be found is
    // dropped, and the saved file would then differ from the text.
    fs::create_directory(data / "Sponsors");
    WriteBytes(data / "Sponsors" / "banner.png", "png");
    WriteBytes(data / "Sponsors" / "Footer Logo.jpg", "jpg");
    // Even with no bytes in it, the data folder's own figures list must raise no message, as the
    // check of Messages below requires.
    WriteBytes(data / "figures.tws", "");
    WriteBytes(data / "haveltidewell.ini", text);  // found whatever the case of its name

    const LoadResult loaded = meet.Open();
    EXPECT_EQ(loaded.outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(loaded.wideWindow);  // six event types in use
    EXPECT_TRUE(meet.ui.Messages().empty());

    const MainFormStore& store = meet.store();
    const CompetitionSettings& s = store.Settings;
    // Flags and small numbers are joined into one text per row, in the order the label names them:
    // "110" is CountryMode 1, ShortName 1, OtherLanguage 0, and the position of a wrong digit
    // tells which field failed. Mind the index bases. WebSites[2] is site 3 and figures[2] is
    // figure 3, both counted from 0, while FeeTable[9] is fee 9 and ReportImages[3] is picture 3.
    // Grid rows count from 1 below the heading row, so row 2 is the second task.
    const struct {
        const char* what;
        std::string actual;
        std::string expected;
    } places[] = {
        {"Title1", s.Title1, std::string("Championnats du Québec"_w)},
        {"CountryMode ShortName OtherLanguage",
         std::to_string(s.CountryMode) + std::to_string(s.ShortName) +
             std::to_string(s.OtherLanguage),
         "110"},
        {"Instances Language PageSize AgeGroupMode ScoringRules",
         std::to_string(s.Instances) + std::to_string(s.Language) + std::to_string(s.PageSize) +
             std::to_string(s.AgeGroupMode) + std::to_string(s.ScoringRules),
         "21150"},
        {"ManualFigures ReserveMedals ReportShowExhibition ReportBirthYear NoDeductions",
         std::to_string(s.ManualFigures) + std::to_string(s.ReserveMedals) +
             std::to_string(s.ReportShowExhibition) + std::to_string(s.ReportBirthYear) +
             std::to_string(s.NoDeductions),
         "01000"},
        {"Left Top Timeout",
         std::to_string(s.FormLeft) + " " + std::to_string(s.FormTop) + " " +
             std::to_string(s.Timeout),
         "120 45 45"},
        {"margins", s.PrinterTop + " " + s.PrinterBottom, "0.75 1.0"},
        {"Format XML XMLFormat",
         std::to_string(s.Format) + std::to_string(s.XML) + std::to_string(s.XMLFormat), "111"},
        {"picture 3", store.ReportImages[3], (data / "Sponsors" / "Footer Logo.jpg").string()},
        {"fee 9", FormatFloat("0.00", store.FeeTable[9].amount), "40.29"},
        {"fees 9 and 10 automatic",
         std::to_string(store.FeeTable[9].automatic) + std::to_string(store.FeeTable[10].automatic),
         "10"},
        {"second task", store.GridCheckList.Cell(CheckListCol::Task, 2),
         std::string("Pay the pool deposit (€)"_w)},
        {"group 5", store.AgeGroupTable[5].alternateName, "12 & Under"},
        {"group 1 figure 3",
         store.AgeGroupTable[1].figures[2].text + "^" +
             store.AgeGroupTable[1].figures[2].degreeOfDifficulty,
         std::string("Catalina 180°^2.1"_w)},
        {"groups in use",
         std::to_string(store.AgeGroupTable[2].inUse) +
             std::to_string(store.AgeGroupTable[3].inUse),
         "10"},
        {"duet officials", store.GridTimeTable.Cell(TimeTableCol::Judge, 2),
         "^Roy, Eve^^Smith, Ann^"},
        {"duet factor 4", store.GridTimeTable.Cell(TimeTableCol::Factor4, 2), "1.5"},
        {"figures merged into", store.GridTimeTable.Cell(TimeTableCol::MergeGroup, 3), "23"},
        {"web site 3", store.WebSites[2], "https://results.example.net"},
        {"program 1", store.CustomApps[1].caption, "Spreadsheet"},
        {"signature ticks",
         std::to_string(store.SignatureList[12].ticked) +
             std::to_string(store.SignatureList[13].ticked) +
             std::to_string(store.SignatureList2.back().ticked),
         "101"},
        {"jury 2", store.JuryTable[2].person + " " + store.JuryTable[2].nation,
         std::string("Müller, Jürgen GER"_w)},
    };
    // EXPECT lets the loop go on after a mismatch, so one run reports the wrong places together,
    // named by their label.
    for (const auto& p : places) EXPECT_EQ(p.actual, p.expected) << p.what;

    ASSERT_TRUE(SaveCompetition(meet.competition, meet.ui, true));
    // Read under the lower-case name: the save must write over the file that was found, not create
    // a second one in the usual spelling. FirstDifference gives an empty text when the bytes
    // agree.
    EXPECT_EQ(FirstDifference(ReadBytes(data / "haveltidewell.ini"), text), "");
    // The meet data is saved with it; a first save has nothing to back up.
    EXPECT_EQ(Entries(data), (std::set<std::string>{"Sponsors", "figures.tws", "haveltidewell.ini",
                                                    "MeetInfo.twshavel", "clubs.tws",
                                                    "swimmers.tws", "coaches.tws", "judges.tws"}));
}

TEST(SettingsFile, ANewCompetitionAsksForItsDetailsAndSavesEveryDefault) {
    Meet meet;
    // Seven answers serve six questions, in the order they are asked: start date, start date
    // again, end date, two title lines, pool and location. The first answer has slashes where the
    // date needs dashes, which uses up one answer without moving on.
    for (std::string_view answer :
         {"2031/06/01"_w, "2031-06-01"_w, "2031-06-04"_w, "Spring Invitational"_w,
          "Invitation du printemps"_w, "Olympic Pool"_w, "Montréal, QC"_w}) {
        meet.ui.QueueInput(std::string(answer));
    }
    const LoadResult loaded = meet.Open();
    EXPECT_EQ(loaded.outcome, LoadOutcome::NewCompetition);
    EXPECT_TRUE(meet.ui.Faults().empty());

    // Each detail is proposed; the date typed wrongly is refused and asked again.
    const std::vector<InputBox>& asked = meet.ui.Inputs();
    // ASSERT, since the lines below index into the list and would read past its end if a question
    // were not asked.
    ASSERT_EQ(asked.size(), 7u);
    EXPECT_EQ(asked[0].caption, "Competition Dates");
    EXPECT_EQ(asked[0].text, DaysFromToday(60));
    // The second box offers the refused text again, so the operator can correct it instead of
    // typing the date from scratch.
    EXPECT_EQ(asked[1].text, "2031/06/01");
    // The end date is proposed as 63 days from today, not as three days after the start just
    // typed. With a start of 2031-06-01 entered, the proposal still follows the calendar of the
    // test run.
    EXPECT_EQ(asked[2].text, DaysFromToday(63));
    EXPECT_EQ(asked[3].text, "Competition Name Line 1");
    EXPECT_EQ(asked[6].text, "City, Province");
    ASSERT_EQ(meet.ui.Messages().size(), 1u);
    EXPECT_EQ(meet.ui.Messages()[0].kind, MessageKind::Error);

    // The answers reach the file at once, before any save.
    EXPECT_EQ(ReadBytes(meet.SettingsPath()),
              "[General]\r\nVersion=6.7.11\r\nStart=2031-06-01\r\nEnd=2031-06-04\r\n"
              "Title1=Spring Invitational\r\nTitle2=Invitation du printemps\r\n"
              "Pool=Olympic Pool\r\n" +
                  std::string("Location=Montréal, QC\r\n"_w));

    const MainFormStore& store = meet.store();
    EXPECT_TRUE(loaded.wideWindow);  // every event type is in use
    // The count includes the heading row, so 2 means a single timetable entry.
    EXPECT_EQ(store.GridTimeTable.RowCount(), 2);
    EXPECT_EQ(store.NotesFilePath, meet.folder.Path() / "HavelTidewellNotes.txt");
    EXPECT_EQ(store.CountryListPath, meet.folder.Path() / "CountryNames.TWS");
    EXPECT_EQ(store.ClubListPath, meet.folder.Path() / "Clubs.TWS");
    EXPECT_EQ(store.MemberListDate, "never/jamais");

    // Saving with false leaves the window's position out, so the result does not depend on the
    // screen the competition was opened on.
    ASSERT_TRUE(SaveCompetition(meet.competition, meet.ui, false));
    EXPECT_EQ(FirstDifference(ReadBytes(meet.SettingsPath()),
                              WithDataFolder(ReadBytes(kNewCompetition), meet.folder.Path())),
              "");
}

TEST(SettingsFile, CancellingTheFirstUseLoadsNothingAndWritesOnlyTheVersion) {
    // The counter is the number of questions answered before the operator gives up, from 0 to 5,
    // so the loop cancels at each of the six questions in turn.
    for (int cancelled = 0; cancelled < 6; ++cancelled) {
        Meet meet;
        // One text answers whatever comes first: it is a valid start and end date and is accepted
        // as plain text after that. With cancelled at 4 it fills both dates and both title lines,
        // and the question for the pool is the one cancelled.
        for (int i = 0; i < cancelled; ++i) meet.ui.QueueInput("2031-06-01");
        // An answer without a value stands for the operator cancelling the box, which differs from
        // entering an empty text.
        meet.ui.QueueInput(std::nullopt);
        EXPECT_EQ(meet.Open().outcome, LoadOutcome::Cancelled) << cancelled;
        EXPECT_EQ(meet.ui.Inputs().size(), static_cast<size_t>(cancelled + 1));
        EXPECT_EQ(ReadBytes(meet.SettingsPath()), "[General]\r\nVersion=6.7.11\r\n");
        // From the fourth round on, a title had already been typed before the cancel. The default
        // still standing here shows that the answers given so far are dropped together and not
        // kept one by one.
        EXPECT_EQ(meet.store().Settings.Title1, "Competition Name Line 1");
        EXPECT_TRUE(meet.store().SignatureList.empty());
    }
}

// Opening writes the program's version into the file, but leaves a file that holds it already
// as it is: rewriting it would wait for the disk at every start.
TEST(SettingsFile, OpeningRewritesTheFileOnlyWhenItWouldChange) {
    // Each case must end up as exactly these bytes, with CR LF line ends. The third case holds the
    // same keys and values but bare LF, and is still rewritten, so the decision rests on the bytes
    // and not on the values read.
    const std::string current =
        "[General]\r\nVersion=" + std::string(kProgramVersion) + "\r\nFirstUse=False\r\n";
    const struct {
        std::string onDisk;
        bool rewritten;
    } cases[] = {
        {current, false},
        {"[General]\r\nVersion=6.5.0\r\nFirstUse=False\r\n", true},
        {"[General]\nVersion=" + std::string(kProgramVersion) + "\nFirstUse=False\n", true},
    };
    for (const auto& c : cases) {
        Meet meet(c.onDisk);
        // The file is dated 400 days back so that a rewrite shows in its modification time at
        // once. Without this, a file written a moment ago and one rewritten now could carry the
        // same time on a coarse clock.
        const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
        fs::last_write_time(meet.SettingsPath(), longAgo);
        ASSERT_EQ(meet.Open().outcome, LoadOutcome::Loaded) << c.onDisk;
        EXPECT_EQ(ReadBytes(meet.SettingsPath()), current) << c.onDisk;
        EXPECT_EQ(fs::last_write_time(meet.SettingsPath()) != longAgo, c.rewritten) << c.onDisk;
    }
}

TEST(SettingsFile, TimetableRowsMissingFromTheFileGetEveryDefault) {
    // Count promises two rows but only row 1 has keys. DTCCount1=0 is there to show that a stored
    // 0 is kept and not mistaken for a missing value.
    Meet meet("[General]\nFirstUse=False\n[TimeLine]\nCount=2\nCode1=E1\nDTCCount1=0\n");
    meet.Open();
    const StringGrid& grid = meet.store().GridTimeTable;
    ASSERT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(grid.Cell(TimeTableCol::Code, 1), "E1");
    EXPECT_EQ(grid.Cell(TimeTableCol::DTCCount, 1), "0");
    // kTimeTableKeys is indexed by the grid's column number, so its entries have to stay in the
    // order of the TimeTableCol values. A column added to one and not to the other would compare
    // the wrong default here.
    for (int col = 0; col < TimeTableCol::Count; ++col)
        EXPECT_EQ(grid.Cell(col, 2), kTimeTableKeys[col].missing) << kTimeTableKeys[col].key;
}

TEST(SettingsFile, ATaskWithoutADateOpensBelowTheAddLine) {
    // Stored order is add line, dated task, undated task; the rows expected below are 1, 3, 2 of
    // the file. A task's number in the file is therefore not its row in the grid once it is
    // loaded.
    Meet meet(
        "[General]\nFirstUse=False\n[Tasks]\nCount=3\nComplete1=0\nDate1=0000-00-00\n"
        "Task1=<<new>>\nFixed1=5\nComplete2=0\nDate2=2031-02-01\nTask2=Book pool\n"
        "Complete3=0\nDate3=\nTask3=Order medals\n");
    meet.Open();
    const StringGrid& grid = meet.store().GridCheckList;
    ASSERT_EQ(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cell(CheckListCol::Task, 1), "<<new>>");
    EXPECT_EQ(grid.Cell(CheckListCol::Task, 2), "Order medals");
    EXPECT_EQ(grid.Cell(CheckListCol::Task, 3), "Book pool");
}

// However long the check list, every task is read; a count far beyond the file makes no rows.
TEST(SettingsFile, EveryStoredTaskIsReadAndACountBeyondTheFileMakesNoRows) {
    std::string tasks = "[General]\nFirstUse=False\n[Tasks]\nCount=1500\n";
    for (int n = 1; n <= 1500; ++n) {
        const std::string k = std::to_string(n);
        tasks += "Complete" + k + "=0\nDate" + k + "=2031-02-01\nTask" + k + "=Task " + k +
                 "\nFixed" + k + "=2\n";
    }
    Meet many(tasks);
    many.Open();
    // 1500 tasks and the heading row. The count written back leaves the heading out, so a save and
    // an opening do not add a row.
    EXPECT_EQ(many.store().GridCheckList.RowCount(), 1501);
    EXPECT_EQ(many.Saved().ReadString("Tasks", "Count", "?"), "1500");

    // The count claims two thousand million tasks while the keys describe one. Making rows from
    // the count alone would exhaust memory before the first key is read.
    Meet damaged(
        "[General]\nFirstUse=False\n[Tasks]\nCount=2000000000\nDate1=2031-02-01\n"
        "Task1=Book pool\n");
    damaged.Open();
    const StringGrid& grid = damaged.store().GridCheckList;
    // An upper bound and not an exact number: what matters is that the rows follow the keys in the
    // file, and a few spare ones do no harm.
    EXPECT_LE(grid.RowCount(), 4);
    EXPECT_EQ(grid.Cell(CheckListCol::Task, 1), "Book pool");
}

TEST(SettingsFile, DifficultyControllerCountsOutsideZeroToThreeBecomeOne) {
    // One value outside 0 to 3 is kept: -2 stays -2, while -1, 4 and 7 become 1, as do an empty
    // text and a word. A plain range check would turn -2 into 1 and fail this table.
    const struct {
        const char* stored;
        const char* loaded;
    } cases[] = {{"-1", "1"},  {"4", "1"}, {"7", "1"}, {"", "1"}, {"word", "1"},
                 {"-2", "-2"}, {"0", "0"}, {"2", "2"}, {"3", "3"}};
    for (const auto& c : cases) {
        Meet meet(std::string("[General]\nFirstUse=False\n[TimeLine]\nCount=1\nDTCCount1=") +
                  c.stored + "\n");
        meet.Open();
        EXPECT_EQ(meet.store().GridTimeTable.Cell(TimeTableCol::DTCCount, 1), c.loaded) << c.stored;
    }
}

TEST(SettingsFile, TheWindowPositionIsKeptOnTheScreenAndOnlyWhenAsked) {
    // The left edge falls back to 0 when it is below 0 or beyond the screen width, and the limit
    // itself is allowed: 5000 on a 1920 screen gives 0, but 1920 gives 1920. The top edge is not
    // corrected, so -20 is loaded and saved as -20.
    const struct {
        int left, top, screenWidth;
        int loadedLeft;
    } cases[] = {
        {5000, 10, 1920, 0}, {-5, -20, 1920, 0}, {1920, 0, 1920, 1920}, {120, 45, 1920, 120}};
    for (const auto& c : cases) {
        Meet meet("[General]\nFirstUse=False\n[Form]\nLeft=" + std::to_string(c.left) +
                  "\nTop=" + std::to_string(c.top) + "\n");
        meet.Open(c.screenWidth);
        EXPECT_EQ(meet.store().Settings.FormLeft, c.loadedLeft) << c.left;
        EXPECT_EQ(meet.store().Settings.FormTop, c.top) << c.left;

        // Both saves come from one opening. The first writes the position held in memory, the
        // corrected one and not what the file had; the second must write 0 for both edges over it.
        IniFile kept = meet.Saved(true);
        EXPECT_EQ(kept.ReadString("Form", "Left", "?"), std::to_string(c.loadedLeft));
        EXPECT_EQ(kept.ReadString("Form", "Top", "?"), std::to_string(c.top));
        IniFile reset = meet.Saved(false);
        EXPECT_EQ(reset.ReadString("Form", "Left", "?"), "0");
        EXPECT_EQ(reset.ReadString("Form", "Top", "?"), "0");
    }
}

TEST(SettingsFile, AMissingPictureIsTakenFromTheSponsorsFolderOrDropped) {
    // Picture 1 has no namesake in the sponsors folder and neither has picture 4. Picture 3 is a
    // Windows path, so its file name has to be cut at a backslash on any platform before Logo.PNG
    // is looked up, and it matches logo.png despite the capitals.
    Meet meet(
        "[General]\nFirstUse=False\n[Printer]\n"
        "ReportImage1=/nowhere/missing.png\n"
        "ReportImage3=C:\\Meet\\Pictures\\Logo.PNG\n"
        "ReportImage4=D:/old/banner.png\n");
    const fs::path sponsors = meet.folder.Path() / "sponsors";
    fs::create_directory(sponsors);
    WriteBytes(sponsors / "logo.png", "png");
    meet.Open();

    const ReportImagesType& images = meet.store().ReportImages;
    EXPECT_EQ(images[1], "");
    EXPECT_EQ(images[2], "");  // the key is missing: "none" names no file
    EXPECT_EQ(images[3], (sponsors / "logo.png").string());
    EXPECT_EQ(images[4], "");
    const IniFile saved = meet.Saved();
    // The fallback "?" tells an empty value from a missing key: the dropped picture's key is still
    // written, with nothing in it.
    EXPECT_EQ(saved.ReadString("Printer", "ReportImage1", "?"), "");
    EXPECT_EQ(saved.ReadString("Printer", "ReportImage3", "?"), (sponsors / "logo.png").string());
}

TEST(SettingsFile, AgeGroupsAreFoundByTheirNames) {
    // The key Extra 2 leads to a different slot by mode: 30 in mode 6, whose own name is AWD Tier
    // 2, and 26 in mode 5. In mode 6 the group counts as in use only when its alternate name says
    // something new. Extra 2 or AWD Tier 2 as alternate leaves it unused, even with Extra 2=1
    // stored, while Tier Two is taken over.
    const struct {
        const char* what;
        int mode;
        // The accented name is written with the octal escape \351, which ends after three digits.
        // A hexadecimal \xE9 would swallow the f that follows it, as f is a hexadecimal digit too.
        std::string groups;
        int slot;
        std::string_view alternate;
        bool inUse;
    } cases[] = {
        {"a former AWD name", 6, "[Groups]\nExtra 2=1\n[Groups-Alternate]\nExtra 2=Tier Two\n", 30,
         "Tier Two", true},
        {"a former AWD name left as it was", 6,
         "[Groups]\nExtra 2=1\n[Groups-Alternate]\nExtra 2=Extra 2\n", 30, "AWD Tier 2", false},
        {"a former AWD name that is the group's own", 6,
         "[Groups]\nExtra 2=1\n[Groups-Alternate]\nExtra 2=AWD Tier 2\n", 30, "AWD Tier 2", false},
        {"Extra 2 of another mode is a slot of its own", 5,
         "[Groups]\nExtra 2=1\n[Groups-Alternate]\nExtra 2=Tier Two\n", 26, "Tier Two", true},
        {"a name with an accent", 4, "[Groups]\nD\351fi 13-15=1\n", 8, "D\351fi 13-15", true},
        {"any value but 0 is in use", 5, "[GROUPS]\njunior=yes\n", 1, "Junior", true},
    };
    for (const auto& c : cases) {
        // The mode goes into the same file as the groups because it decides which slot a stored
        // name belongs to.
        Meet meet("[General]\nFirstUse=False\nAgeGroupMode=" + std::to_string(c.mode) + "\n" +
                  c.groups);
        meet.Open();
        const AgeGroups& group = meet.store().AgeGroupTable[c.slot];
        EXPECT_EQ(group.alternateName, c.alternate) << c.what;
        EXPECT_EQ(group.inUse, c.inUse) << c.what;
    }
}

TEST(SettingsFile, OnlyTheClubAndLateFeesKeepTheirAutomaticFlag) {
    // Auto1=0 is ignored and fee 1 stays automatic, while fees 9 and 10 follow the file. In the
    // first case Auto10 is missing, which gives false.
    const struct {
        const char* fees;
        bool fee1, fee9, fee10;
    } cases[] = {{"Auto1=0\nAuto9=1\n", true, true, false},
                 {"Auto1=0\nAuto9=0\nAuto10=1\n", true, false, true}};
    for (const auto& c : cases) {
        Meet meet(std::string("[General]\nFirstUse=False\n[Fees]\n") + c.fees);
        meet.Open();
        const FeeTableType& fees = meet.store().FeeTable;
        EXPECT_EQ(fees[1].automatic, c.fee1) << c.fees;
        EXPECT_EQ(fees[9].automatic, c.fee9) << c.fees;
        EXPECT_EQ(fees[10].automatic, c.fee10) << c.fees;
    }
}

TEST(SettingsFile, FeeAmountsAreStoredInRoundedHundredths) {
    // Amounts as the fee dialog gives them: cutting their hundredths would lose a cent.
    const struct {
        // 0.29 without the L suffix is a double, slightly below 0.29 once widened. Multiplied by
        // 100 it is just under 29, so cutting it would store 28 where rounding stores 29.
        long double amount;
        const char* stored;
    } entered[] = {{0.29, "29"}, {0.53L, "53"}, {1.05L, "105"}, {125, "12500"}};
    for (const auto& c : entered) {
        // Saved without being opened: the amount set here goes straight from memory to the file,
        // with no stored fee or question for details in between.
        Meet meet;
        meet.store().FeeTable[1].amount = c.amount;
        EXPECT_EQ(meet.Saved().ReadString("Fees", "FeeAmount1", "?"), c.stored) << c.stored;
    }
    // Amounts read from the file are saved as they were.
    for (const char* stored : {"53", "209", "4029", "-150"}) {
        // The file holds hundredths and memory holds whole units, so 209 is loaded as 2.09 and has
        // to come back as 209. A negative amount must survive the same way, -150 by way of -1.50.
        Meet meet(std::string("[General]\nFirstUse=False\n[Fees]\nFeeAmount1=") + stored + "\n");
        meet.Open();
        EXPECT_EQ(meet.Saved().ReadString("Fees", "FeeAmount1", "?"), stored);
    }
}

TEST(SettingsFile, BadValuesLoadAsDefaultsAndAreSavedAsHeld) {
    // Settings held as numbers fall back to their default when the text is no whole number: two,
    // 1.5 and an empty AgeGroupMode. Settings held as text, such as Start and the timetable cells,
    // are kept whatever they say. The timetable count is the largest 32-bit int, so adding one for
    // the heading row before limiting it would overflow.
    Meet meet(
        "[General]\nFirstUse=False\nTitle1=\nInstances=two\nAgeGroupMode=\n"
        "Language=1.5\nStart=sometime\n"
        "[Unknown]\nKey=value\n"
        "[Tasks]\nCount=many\n"
        "[TimeLine]\nCount=2147483647\nPanels1=junk\nCode1=E\xC9\n"
        "[Fees]\nFeeAmount1=12.50\n");
    const LoadResult loaded = meet.Open();
    EXPECT_EQ(loaded.outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(meet.ui.Messages().empty());

    const MainFormStore& store = meet.store();
    EXPECT_EQ(store.Settings.Title1, "");  // present, so not the default
    EXPECT_EQ(store.Settings.Start, "sometime");
    EXPECT_EQ(store.Settings.Instances, 1);
    EXPECT_EQ(store.Settings.AgeGroupMode, 5);
    EXPECT_EQ(store.Settings.Language, 0);
    // This slot's name depends on the age group mode, so it shows that the default mode 5 was also
    // used to build the table and not just stored in the settings.
    EXPECT_EQ(store.AgeGroupTable[25].name, "Extra 1");
    EXPECT_EQ(store.GridCheckList.RowCount(), 20);  // no task count: the built-in tasks
    EXPECT_EQ(store.GridTimeTable.Cell(TimeTableCol::Panels, 1), "junk");
    // 12.50 is no whole number of hundredths, so the fee becomes 0 and is not read as 12 or 1250.
    EXPECT_EQ(store.FeeTable[1].amount, 0);

    const IniFile saved = meet.Saved();
    EXPECT_EQ(saved.ReadString("General", "Instances", "?"), "1");
    EXPECT_EQ(saved.ReadString("General", "Start", "?"), "sometime");
    EXPECT_EQ(saved.ReadString("TimeLine", "Panels1", "?"), "junk");
    EXPECT_EQ(saved.ReadString("TimeLine", "Code1", "?"), "E\xC9");
    EXPECT_EQ(saved.ReadString("Fees", "FeeAmount1", "?"), "0");
    // A save writes what the store holds, so a section that was not loaded anywhere is gone
    // afterwards.
    EXPECT_FALSE(saved.SectionExists("Unknown"));
}

TEST(SettingsFile, AValueCannotBreakTheFileIntoNewKeys) {
    Meet meet("[General]\nFirstUse=False\n");
    meet.Open();
    // The title tries to open a [Form] section of its own. CR and LF must each become one blank,
    // which is why two blanks stand where each line break was. The save below passes false, so a
    // Left other than 0 could only come from this title.
    meet.store().Settings.Title1 = "Meet\r\n[Form]\r\nLeft=999";
    const IniFile saved = meet.Saved(false);
    EXPECT_EQ(saved.ReadString("General", "Title1", "?"), "Meet  [Form]  Left=999");
    EXPECT_EQ(saved.ReadString("Form", "Left", "?"), "0");
}

TEST(SettingsFile, QuotesAndBlanksAroundAValueOutliveEverySaveAndOpening) {
    // As a hand-edited file may hold them, and as an operator may type them.
    Meet meet("[General]\nFirstUse=False\nTitle1=\"\"Gala\"\"\nTitle2=\"Gala\"\n");
    // Reading takes off one pair of double quotes. Title1 has two pairs in the file and keeps one
    // in memory; Title2 has one and keeps none.
    meet.Open();
    EXPECT_EQ(meet.store().Settings.Title1, "\"Gala\"");
    EXPECT_EQ(meet.store().Settings.Title2, "Gala");
    meet.store().Settings.Pool = "'Olympic'";
    meet.store().Settings.Location = " Laval ";
    meet.store().JuryTable[1].person = "\"Roy, Eve\"";
    meet.store().GridTimeTable.SetCell(TimeTableCol::ReportingName, 1, "\"Duet\"");
    ASSERT_TRUE(SaveCompetition(meet.competition, meet.ui, true));
    const std::string saved = ReadBytes(meet.SettingsPath());
    // A value with quotes at both ends gets an extra pair when written, or the next reading would
    // strip its own. Title2 has none left to protect and is written bare, so its file text changes
    // once and then stays.
    EXPECT_NE(saved.find("\r\nTitle1=\"\"Gala\"\"\r\nTitle2=Gala\r\n"), std::string::npos);

    // A second Competition on the same folder starts with none of the values set above, so what it
    // holds must have come from the file.
    Competition reopened;
    reopened.main.DataFolder = meet.folder.Path();
    LoadCompetition(reopened, meet.ui, 1920);
    const CompetitionSettings& s = reopened.main.Settings;
    EXPECT_EQ(s.Title1, "\"Gala\"");
    EXPECT_EQ(s.Title2, "Gala");
    EXPECT_EQ(s.Pool, "'Olympic'");
    EXPECT_EQ(s.Location, " Laval ");
    EXPECT_EQ(reopened.main.JuryTable[1].person, "\"Roy, Eve\"");
    EXPECT_EQ(reopened.main.GridTimeTable.Cell(TimeTableCol::ReportingName, 1), "\"Duet\"");
    ASSERT_TRUE(SaveCompetition(reopened, meet.ui, true));
    EXPECT_EQ(FirstDifference(ReadBytes(meet.SettingsPath()), saved), "");
}

TEST(SettingsFile, TheStoredFiguresListIsUsedOnlyWhenTheFileIsOne) {
    const std::string list = ReadBytes(fs::path(TIDEWELL_FIXTURES) / "figures" / "figures.tws");
    // The title line may differ in case and have blanks before it, empty lines are skipped, and a
    // figure may lack its degree of difficulty. A fourth field or a degree that is no number rules
    // the whole file out. The last case names the data folder's own list, which is used without a
    // message even though its content would be refused elsewhere; it then yields no figures.
    const struct {
        const char* what;
        std::string bytes;  // of the file that [DD] File names
        bool inDataFolder;
        bool used;
        const char* firstCode;  // of the list in use
    } cases[] = {
        {"a list kept elsewhere", list, false, true, "101"},
        {"a title in capitals and a figure without a degree of difficulty",
         "  ZOR TIDEWELL FIGURES LIST\r\n101\tBallet Leg\t\r\n\r\n", false, true, "101"},
        {"an empty list", "Zor Tidewell Figures List\r\n", false, true, ""},
        {"another file", "meet-laptop\n", false, false, "999"},
        {"a list without its title", list.substr(list.find('\n') + 1), false, false, "999"},
        {"a line of other fields", "Zor Tidewell Figures List\r\n101\tBallet Leg\t1.6\tx\r\n",
         false, false, "999"},
        {"a degree of difficulty that is no number",
         "Zor Tidewell Figures List\r\n101\tBallet Leg\thard\r\n", false, false, "999"},
        {"an empty file", "", false, false, "999"},
        {"the data folder's own list, whatever it holds", "meet-laptop\n", true, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder elsewhere;
        Meet meet;
        const fs::path ownList = meet.folder.Path() / "figures.tws";
        // Code 999 marks the fallback: finding it in the grid shows that this list was loaded,
        // while 101 comes from the file under test.
        WriteBytes(ownList, "Zor Tidewell Figures List\r\n999\tOwn Figure\t1.0\r\n");
        const fs::path stored = c.inDataFolder ? ownList : elsewhere.Path() / "chosen.txt";
        // Must come after the own list is written: when inDataFolder is set, both are the same
        // path and these bytes have to replace it.
        WriteBytes(stored, c.bytes);
        WriteBytes(meet.SettingsPath(),
                   "[General]\r\nFirstUse=False\r\n[DD]\r\nFile=" + stored.string() + "\r\n");
        meet.Open();

        const fs::path inUse = c.used ? stored : ownList;
        EXPECT_EQ(meet.store().FiguresListPath, inUse);
        EXPECT_EQ(meet.store().EditFile.Cell(FigureCol::Code, 1), c.firstCode);
        // The save stores the path of the list in use, so a refused file is no longer named and
        // the next opening has no reason to warn again.
        EXPECT_EQ(meet.Saved().ReadString("DD", "File", "?"), inUse.string());
        if (c.used) {
            EXPECT_TRUE(meet.ui.Messages().empty());
            continue;
        }
        ASSERT_EQ(meet.ui.Messages().size(), 1u);
        EXPECT_EQ(meet.ui.Messages()[0].kind, MessageKind::Warning);
        EXPECT_EQ(meet.ui.Messages()[0].text,
                  "The file \"" + stored.string() +
                      "\" is not a figures list and was not used. The figures list \"" +
                      ownList.string() + "\" is used instead.");
        // A later save of the list writes the list in use, never the file that was not used.
        meet.store().FiguresState = FiguresListState::Changed;
        ASSERT_TRUE(SaveFiguresList(meet.competition));
        EXPECT_EQ(ReadBytes(stored), c.bytes);
    }
}

TEST(SettingsFile, AFileThatIsNoFiguresListIsNamedInTheCompetitionsLanguage) {
    TempFolder elsewhere;
    const fs::path stored = elsewhere.Path() / "hostname";
    WriteBytes(stored, "meet-laptop\n");
    Meet meet("[General]\r\nFirstUse=False\r\nLanguage=1\r\n[DD]\r\nFile=" + stored.string() +
              "\r\n");
    meet.Open();
    // The data folder has no figures.tws in this test, yet the message names it as the list used
    // instead. Further messages may follow, so the test asks for at least one and looks at the
    // first.
    ASSERT_FALSE(meet.ui.Messages().empty());
    EXPECT_EQ(meet.ui.Messages()[0].text,
              "Le fichier \"" + stored.string() +
                  std::string("\" n`est pas une liste de figures et n`a pas été utilisé. La "
                              "liste de figures \""_w) +
                  (meet.folder.Path() / "figures.tws").string() +
                  std::string("\" est utilisée à sa place."_w));
}

TEST(SettingsFile, ASettingsPathThatCannotBeUsedShowsTheSystemsMessage) {
    Meet meet;
    // A directory under the settings file's name exists but can be neither read nor written as a
    // file, which makes both the opening and the save fail.
    fs::create_directory(meet.SettingsPath());

    // An existing file that cannot be read is not taken for a new competition.
    EXPECT_EQ(meet.Open().outcome, LoadOutcome::Cancelled);
    EXPECT_TRUE(meet.ui.Inputs().empty());
    ASSERT_EQ(meet.ui.Messages().size(), 1u);
    EXPECT_EQ(meet.ui.Messages()[0].kind, MessageKind::Error);
    EXPECT_NE(meet.ui.Messages()[0].text.find("HavelTidewell.Ini"), std::string::npos);

    EXPECT_FALSE(SaveCompetition(meet.competition, meet.ui, true));
    ASSERT_EQ(meet.ui.Messages().size(), 2u);
    const MessageBox& box = meet.ui.Messages()[1];
    EXPECT_EQ(box.kind, MessageKind::Error);
    EXPECT_NE(box.text.find("HavelTidewell.Ini"), std::string::npos);
    // This is the system's own wording for the error on POSIX platforms, passed on to the operator
    // after the path.
    EXPECT_NE(box.text.find("Is a directory"), std::string::npos) << box.text;
    EXPECT_TRUE(fs::is_directory(meet.SettingsPath()));
}

TEST(SettingsFile, TheMeetDataOpensWithTheCompetitionAndASaveStopsAtItsFirstFailure) {
    Meet meet("[General]\r\nFirstUse=False\r\n");
    // Without the recursive option, the files directly inside the fixture folder are copied and
    // its subfolders are not.
    fs::copy(fs::path(TIDEWELL_FIXTURES) / "meet_info", meet.folder.Path());
    meet.Open();
    // Taken after the opening, because opening may already have written the version into the file.
    const std::string settings = ReadBytes(meet.SettingsPath());
    EXPECT_EQ(meet.competition.members.GridPartSwimmers.RowCount(), 3);
    EXPECT_EQ(meet.competition.members.GridAllJudges.RowCount(), 3);

    // The folder occupies the name the judges file's backup needs. The file put inside keeps it
    // from being replaced or removed as an empty folder.
    fs::create_directory(meet.folder.Path() / "judges.backup");
    WriteBytes(meet.folder.Path() / "judges.backup" / "kept", "");
    EXPECT_FALSE(SaveCompetition(meet.competition, meet.ui, true));
    ASSERT_EQ(meet.ui.Messages().size(), 1u);
    EXPECT_NE(meet.ui.Messages()[0].text.find("judges.backup"), std::string::npos);
    // A save that reached the settings would have written the defaults into this short file.
    // Unchanged bytes show that it stopped at the judges' backup before getting there.
    EXPECT_EQ(ReadBytes(meet.SettingsPath()), settings);
}

}  // namespace
}  // namespace tw
