/*
 * Exports one event's scoring grid and entry grid to a text file of key=value lines, then reads
 * such files back into the grids of a second computer. Import runs in two steps: the check reads
 * the whole file and gives either a refusal or a result, and the apply step copies an accepted
 * result into the grids. Most tests export a good file, change one line or one grid, and look at
 * what the check says. The sending and receiving grids are filled with different numbers, so a
 * cell's value tells which side it came from.
 */
#include "exchange/event_file.h"

#include <gtest/gtest.h>

#include "platform/files/temp_folder.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

// The blank and the colon cannot stay in the file name: each becomes an underscore, so "Solo:
// Final" turns into "Solo__Final". Inside the file the name is kept as it is.
constexpr const char* kEvent = "12-U Solo: Final";

// A scoring grid of `entries` rows over the entries 3, 4, ... of a 40-column entry grid. Every
// cell holds a number that tells the grids (`tag`), the row and the column apart; the five
// judges' columns and the score strings hold marks that do.
struct EventGrids {
    StringGrid scoring{20, 1};
    StringGrid teams{40, 1};

    explicit EventGrids(int entries, int tag) {
        scoring.SetRowCount(entries + 1);
        // Entries sit in rows 3 and up of this grid, so three entries need rows 0 to 5.
        teams.SetRowCount(entries + 3);
        for (int r = 1; r <= entries; ++r) {
            // Column 0 links a scoring row to its row in the entry grid: scoring row 1 holds "3".
            // Export and import both depend on this number.
            scoring.SetCell(0, r, std::to_string(r + 2));
            scoring.SetCell(2, r, "Swimmer " + std::to_string(r));
            const std::string mark = std::to_string(tag) + "." + std::to_string(r);
            for (int c = 3; c < 20; ++c) {
                // With tag 1, row 2 and column 5 this gives 10205; the same cell with tag 2 gives
                // 20205.
                scoring.SetCell(c, r, std::to_string(tag * 10000 + r * 100 + c));
            }
            // Must follow the loop above, which has already put plain numbers in these columns.
            // Row 2, column 6 of tag 1 becomes "1.26", a value that reads as a judge's mark.
            for (int c = 6; c <= 10; ++c) scoring.SetCell(c, r, mark + std::to_string(c));
            for (int c = 17; c < 40; ++c) {
                // Columns 17 to 21 hold score strings: tag 1, row 1, column 17 is ";1.1^0^;".
                // Their marks stay under 10, since a higher one can make the check refuse the
                // file. Later columns hold numbers whose first digit is the tag, such as 100122.
                teams.SetCell(c, r + 2,
                              c <= 21 ? ";" + mark + "^" + std::to_string(c - 17) + "^;"
                                      : std::to_string(tag * 100000 + r * 100 + c));
            }
        }
    }
};

TEST(EventFileTest, ExportedEventImportsIntoASecondComputerAlike) {
    TempFolder folder;
    EventGrids sent(3, 1);
    // A returned value is a failure, so false here means that the file was written.
    ASSERT_FALSE(ExportEventFile(folder.Path(), false, kEvent, sent.scoring, sent.teams,
                                 CodePage::Windows1252));
    const fs::path file = folder.Path() / "12-U_Solo__Final.evt";
    ASSERT_TRUE(fs::exists(file));
    const std::string text = ReadBytes(file);
    // Rows=4 counts the heading row along with the three entries. Data keys are made of row and
    // column, so Data1-0=3 is the link from scoring row 1 to entry row 3.
    EXPECT_TRUE(text.starts_with("[General]\r\nVersion=6.7.11\r\nEventName=12-U Solo: Final\r\n"
                                 "Rows=4\r\nCols=20\r\n[Data]\r\nData1-0=3\r\n"));
    EXPECT_NE(text.find("TeamScoresP11=;1.1^0^;\r\n"), std::string::npos);

    EventGrids received(3, 2);
    EventFileCheck check =
        CheckEventFile(file, kEvent, received.scoring, received.teams, CodePage::Windows1252);
    ASSERT_FALSE(check.refusal);
    EXPECT_FALSE(check.differentName);
    ApplyEventFile(check, received.scoring, received.teams);
    // Row 0 is compared as well; neither side filled it in.
    for (int r = 0; r < 4; ++r) EXPECT_EQ(received.scoring.Row(r), sent.scoring.Row(r)) << r;
    for (int r = 3; r <= 5; ++r) {
        // Columns 17 to 37 must now hold the sender's text, apart from column 34. There, and in
        // column 38, the first digit is still the receiver's tag 2, for example 200134, where a
        // carried cell would start with 1.
        for (int c = 17; c < 38; ++c) {
            if (c == 34) {
                EXPECT_EQ(received.teams.Cell(c, r)[0], '2');  // not carried
            } else {
                EXPECT_EQ(received.teams.Cell(c, r), sent.teams.Cell(c, r)) << c;
            }
        }
        EXPECT_EQ(received.teams.Cell(38, r)[0], '2');
    }
}

TEST(EventFileTest, AutomaticExportKeepsThePreviousFile) {
    TempFolder folder;
    EventGrids first(1, 1);
    EventGrids second(1, 2);
    ASSERT_FALSE(ExportEventFile(folder.Path(), true, kEvent, first.scoring, first.teams,
                                 CodePage::Windows1252));
    // The same folder and event name are used again, so this export meets the file of the first
    // one. The old file must survive under the ending .evb while .evt takes the new content: 10103
    // comes from tag 1 and 20103 from tag 2.
    ASSERT_FALSE(ExportEventFile(folder.Path(), true, kEvent, second.scoring, second.teams,
                                 CodePage::Windows1252));
    EXPECT_NE(ReadBytes(folder.Path() / "12-U_Solo__Final.evb").find("Data1-3=10103"),
              std::string::npos);
    EXPECT_NE(ReadBytes(folder.Path() / "12-U_Solo__Final.evt").find("Data1-3=20103"),
              std::string::npos);
}

TEST(EventFileTest, RowNotLinkedToAnEntryFailsTheExport) {
    TempFolder folder;
    EventGrids grids(2, 1);
    // Row 1 still has a good link, so the export fails on a later row and must still leave no file
    // behind.
    grids.scoring.SetCell(0, 2, "x");
    auto failure = ExportEventFile(folder.Path(), false, kEvent, grids.scoring, grids.teams,
                                   CodePage::Windows1252);
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->english.starts_with("Failed to create file\r"));
    EXPECT_FALSE(fs::exists(folder.Path() / "12-U_Solo__Final.evt"));
}

TEST(EventFileTest, RefusalsChangeNothing) {
    TempFolder folder;
    EventGrids sent(3, 1);
    ASSERT_FALSE(ExportEventFile(folder.Path(), false, kEvent, sent.scoring, sent.teams,
                                 CodePage::Windows1252));
    const fs::path file = folder.Path() / "12-U_Solo__Final.evt";
    const std::string good = ReadBytes(file);
    // Each call starts from the good text, so a case differs from it in one place. The text to
    // replace must occur in the file, or replace throws.
    auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string text;
        // The number of entries in the receiving grids, not in the file.
        int entries;
        std::string message;
    };
    // A count of zero and a count that is not a number give the same message. The last case keeps
    // the file whole and shrinks the receiving grids instead: three entries do not fit into two.
    std::vector<Case> cases = {
        {replaced("Version=6.7.11", "Version=6.6.0"), 3,
         "Sorry, this event file was not created with the same version of the software.\r"
         "Import is not possible\rYour Version: 6.6.0\rMy Version: 6.7.11"},
        {replaced("EventName=12-U Solo: Final", "EventName=12-U Duet: Final"), 3,
         "Sorry, this event file does not match the current event.\rImport is not possible"},
        {replaced("Rows=4", "Rows=0"), 3, "Sorry, no data to import.\rImport is not possible"},
        {replaced("Cols=20", "Cols=x"), 3, "Sorry, no data to import.\rImport is not possible"},
        {good, 2,
         "we ran into trouble. Double check that both events are the same size\r3"},
    };
    for (const Case& c : cases) {
        WriteBytes(file, c.text);
        EventGrids received(c.entries, 2);
        EventFileCheck check =
            CheckEventFile(file, kEvent, received.scoring, received.teams, CodePage::Windows1252);
        ASSERT_TRUE(check.refusal) << c.message;
        EXPECT_EQ(check.refusal->english, c.message);
    }
    EventGrids received(3, 2);
    // A missing file is reported as a refusal, like bad content, and not by an exception.
    auto missing = CheckEventFile(folder.Path() / "none.evt", kEvent, received.scoring,
                                  received.teams, CodePage::Windows1252);
    ASSERT_TRUE(missing.refusal);
    EXPECT_TRUE(missing.refusal->english.starts_with("Could not find file\r"));
}

// Cells that scores, reports and feeds read as numbers, ranks or times are checked before any
// is taken; the first one that would not read is named with its entry.
TEST(EventFileTest, CellsThatWouldNotReadAreRefusedByEntryAndKey) {
    TempFolder folder;
    EventGrids sent(3, 1);
    ASSERT_FALSE(ExportEventFile(folder.Path(), false, kEvent, sent.scoring, sent.teams,
                                 CodePage::Windows1252));
    const fs::path file = folder.Path() / "12-U_Solo__Final.evt";
    const std::string good = ReadBytes(file);
    struct Case {
        std::string line;  // replaces the line of the same key
        std::string named; // the refusal's last lines, or empty when the file is taken
    };
    // The last digit of a Team key is the entry, so TeamScoresP13 belongs to entry 3, while
    // Data2-3 is row 2, column 3. What may stand in a cell depends on its key: 10.5 is refused in
    // TeamScoresP12, yet 12 is taken in TeamScoresP32, which holds counts. Blanks are accepted,
    // and so are ranks such as 2/5. A decimal comma is refused.
    const std::vector<Case> cases = {
        {"Team_Points2=abc", "Entry 2: Swimmer 2\rTeam_Points2=abc"},
        {"TeamScoresP13=;8.5;x;", "Entry 3: Swimmer 3\rTeamScoresP13=;8.5;x;"},
        {"TeamScoresP21=;8.5^0.0^;7^a^;", "Entry 1: Swimmer 1\rTeamScoresP21=;8.5^0.0^;7^a^;"},
        {"TeamPenalty12=-1,0", "Entry 2: Swimmer 2\rTeamPenalty12=-1,0"},
        {"TeamPoints31=45.1;x;2", "Entry 1: Swimmer 1\rTeamPoints31=45.1;x;2"},
        {"TeamChamps3=8O.5", "Entry 3: Swimmer 3\rTeamChamps3=8O.5"},
        {"TeamChampsRank1=1st", "Entry 1: Swimmer 1\rTeamChampsRank1=1st"},
        {"TeamRoutineTime2=abc", "Entry 2: Swimmer 2\rTeamRoutineTime2=abc"},
        {"Data2-3=2/x", "Entry 2: Swimmer 2\rData2-3=2/x"},          // rank
        {"Data1-4=none", "Entry 1: Swimmer 1\rData1-4=none"},        // carried points
        {"Data3-13=12.5.1", "Entry 3: Swimmer 3\rData3-13=12.5.1"},  // routine score
        {"Data1-12=45.1;;b", "Entry 1: Swimmer 1\rData1-12=45.1;;b"},  // panel totals
        {"Data2-14=0.0;q;", "Entry 2: Swimmer 2\rData2-14=0.0;q;"},    // penalties
        {"Data2-15=", ""},  // blank: nothing yet
        {"Data1-3=2/5", ""},
        {"Data1-6=abc^8.5", "Entry 1: Swimmer 1\rData1-6=abc^8.5"},  // a judge's column
        {"Data1-6=8.5^7.0;6.25;;12.50", ""},
        {"Data3-6=-8.5", "Entry 3: Swimmer 3\rData3-6=-8.5"},
        // A number the program could not hold, as a mark and as the routine score.
        {"TeamScoresP11=;1e4000;", "Entry 1: Swimmer 1\rTeamScoresP11=;1e4000;"},
        {"Data2-13=1e4000", "Entry 2: Swimmer 2\rData2-13=1e4000"},
        {"Team_Points1=inf", "Entry 1: Swimmer 1\rTeam_Points1=inf"},
        {"TeamScoresP12=;10.5;", "Entry 2: Swimmer 2\rTeamScoresP12=;10.5;"},  // over 10
        {"TeamScoresP32=;12^3^0^;", ""},  // counts of errors
        {"TeamScoresP42=;123.5^1.8^X0^0^1^0^00X^0^;",
         "Entry 2: Swimmer 2\rTeamScoresP42=;123.5^1.8^X0^0^1^0^00X^0^;"},
        {"TeamPenalty12=", ""},
        {"TeamScoresP12=;8.5^0.0^;;", ""},
        {"TeamScoresP42=;2.1^1.8^X0^0^1^0^00X^0^;", ""},  // two DDs, then the verdicts
        {"TeamScoresP42=;2.1^1,8^X0^0^1^0^00X^0^;",
         "Entry 2: Swimmer 2\rTeamScoresP42=;2.1^1,8^X0^0^1^0^00X^0^;"},
        {"TeamScoresP41=;8.5^0.0^0.0^0.0^;x^0.0^0.0^0.0^;",
         "Entry 1: Swimmer 1\rTeamScoresP41=;8.5^0.0^0.0^0.0^;x^0.0^0.0^0.0^;"},
        {"TeamRoutineTime2=3:05.4", ""},
        {"TeamChampsRank2=2/3", ""},
    };
    for (const Case& c : cases) {
        // Keeping the equals sign in the key stops Data1-1 from matching Data1-12.
        const std::string key = c.line.substr(0, c.line.find('=') + 1);
        std::string text = good;
        // The leading line break ties the match to the start of a line, and adding 2 steps over
        // it. The key must be present in the exported text, since a failed search is not caught
        // here.
        const size_t at = text.find("\r\n" + key) + 2;
        // Replaces up to the next carriage return, so the line ending stays and the following keys
        // are untouched.
        text.replace(at, text.find('\r', at) - at, c.line);
        WriteBytes(file, text);
        EventGrids received(3, 2);
        EventFileCheck check =
            CheckEventFile(file, kEvent, received.scoring, received.teams, CodePage::Windows1252);
        if (c.named.empty()) {
            EXPECT_FALSE(check.refusal) << c.line;
            continue;
        }
        ASSERT_TRUE(check.refusal) << c.line;
        // The whole message is compared, so the entry, its name and the offending line must all be
        // right.
        EXPECT_EQ(check.refusal->english,
                  "Sorry, this event file holds a cell that is not what it should be.\r"
                  "Import is not possible\r" + c.named);
    }
}

TEST(EventFileTest, FewerRowsFillTheFirstAndDifferentNamesAreNamed) {
    TempFolder folder;
    EventGrids sent(2, 1);
    // Changes the name in the sender's row 2 before the export; the receiver still has "Swimmer 2"
    // there.
    sent.scoring.SetCell(2, 2, "Someone Else");
    ASSERT_FALSE(ExportEventFile(folder.Path(), false, kEvent, sent.scoring, sent.teams,
                                 CodePage::Windows1252));
    EventGrids received(3, 2);
    EventFileCheck check = CheckEventFile(folder.Path() / "12-U_Solo__Final.evt", kEvent,
                                          received.scoring, received.teams, CodePage::Windows1252);
    ASSERT_FALSE(check.refusal);
    // A different name is no refusal. The check returns the row number, and the caller can put the
    // question before applying.
    ASSERT_EQ(check.differentName, 2);
    EXPECT_NE(DifferentNameQuestion(check, received.scoring).english.find("row 2:\rSomeone Else\r"
                                                                           "Swimmer 2"),
              std::string::npos);
    ApplyEventFile(check, received.scoring, received.teams);
    // 10205 is the sender's tag 1, row 2, column 5.
    EXPECT_EQ(received.scoring.Cell(5, 2), "10205");
    EXPECT_EQ(received.scoring.Cell(5, 3), "20305");  // the third entry keeps its scores
}

}  // namespace
}  // namespace tw
