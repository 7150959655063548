/*
 * Follows practice marks from the boxes into the grid, on to the .pra file and back.
 * SetupPracticeScores copies the event's entries into a grid with five practice judges,
 * CommitPracticeRow packs the boxes into the current row and may move on, and ShowPracticeMarks
 * unpacks a row into the boxes again. The file tests cover the name, a round trip that must give
 * the same bytes, and the parts of an existing file that have to survive a save. The packed cell
 * text is the form that grid and file share, so a change to it touches both.
 */
#include "scoring/practice_scores.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/files/temp_folder.h"
#include "scored_event.h"

namespace tw {
namespace {

using test::ScoredEvent;
using testing::Contains;
using testing::Not;

// One panel's blank marks for one judge. A cell repeats it for each panel, so the events of two
// panels below expect it twice.
constexpr const char* kBlankClassic = "0.0^0.0^0.0^0.0^;";

// A classic event of two panels and three judges, four entries, the third scratched.
ScoredEvent TwoPanelEvent() {
    ScoredEvent event = ScoredEvent::Classic(2, 3);
    event.session.panelKind = EntryPanelKind::Classic;
    event.session.eventTitle = "12 & Under Solo: Figures?";
    event.session.classicPanel.rowCaptions = {"Panel 1", "Panel 2"};
    StringGrid& grid = event.session.ScoringGrid;
    grid.SetCell(ScoringCol::Order, 0, "#");
    for (int order = 1; order <= 4; ++order) {
        const int row = event.AddEntry({});
        grid.SetCell(ScoringCol::Order, row, std::to_string(order));
    }
    // Status is found from the number of official judges, here 3. The scratched row 3 is the one a
    // commit has to step over.
    grid.SetCell(ScoringCol::Status(3), 3, "SCR");
    return event;
}

// `line` and `judge` count from 1, as in `invalidBox`, while the boxes count from 0. The text goes
// in as typed and is checked and formatted by the commit.
void Type(PracticeScores& practice, int line, int judge, const std::string& mark) {
    practice.boxes[static_cast<size_t>(line - 1)][static_cast<size_t>(judge - 1)] = mark;
}

TEST(PracticeScores, TheGridMirrorsTheScoringGridWithFivePracticeJudges) {
    ScoredEvent event = TwoPanelEvent();
    StringGrid& grid = event.session.ScoringGrid;
    // An official mark must not turn up among the practice marks: the cell of practice judge 1 is
    // expected to be empty.
    grid.SetCell(ScoringCol::FirstJudge, 1, "official");
    grid.SetCell(ScoringCol::Routine(3), 1, "71.2500");
    PracticeScores practice;
    SetupPracticeScores(practice, event.session);
    EXPECT_EQ(practice.grid.RowCount(), 5);
    EXPECT_EQ(practice.grid.Cell(PracticeScores::JudgeCol(1), 0), "Prac 1");
    EXPECT_EQ(practice.grid.Cell(PracticeScores::JudgeCol(5), 0), "Prac 5");
    EXPECT_EQ(practice.grid.Cell(PracticeScores::JudgeCol(1), 1), "");
    // The practice grid has five judge columns where the event has three, so the columns behind
    // them move. What stood in Routine(3) is found in Routine(5), and the status likewise.
    EXPECT_EQ(practice.grid.Cell(ScoringCol::Routine(5), 1), "71.2500");
    EXPECT_EQ(practice.grid.Cell(ScoringCol::Status(5), 3), "SCR");
    EXPECT_EQ(practice.panelNames[1], "Panel 2");
}

// The practice judges' lists are named and shown after the event's panels, whatever panel the
// event before it left: the figures of a classic event, two panels and "Elements" for a
// technical routine, the three panels of the 2022 system; never a fourth but for four panels.
TEST(PracticeScores, TheJudgeListsFollowTheEventsPanels) {
    using Names = std::array<std::string, PracticeScores::kPanels>;
    struct Case {
        const char* what;
        EntryPanelKind kind;
        int panels;
        bool technical;
        Names names;
        int lists;
    };
    // In the classic cases the four captions are taken over and the number of lists follows the
    // panels. A technical routine has two panels yet shows three lists, the third named "Elements"
    // in place of the caption "Diff". The 2022 names do not come from the captions at all.
    const Case cases[] = {
        {"classic, four figures", EntryPanelKind::Classic, 4, false, {"F1", "F2", "F3", "F4"}, 4},
        {"classic, three panels", EntryPanelKind::Classic, 3, false, {"F1", "F2", "F3", "F4"}, 3},
        {"classic, two panels", EntryPanelKind::Classic, 2, false, {"F1", "F2", "F3", "F4"}, 2},
        {"3-panel free", EntryPanelKind::ThreePanel, 3, false, {"Exe", "Imp", "Diff", ""}, 3},
        {"technical", EntryPanelKind::ThreePanel, 2, true, {"Exe", "Imp", "Elements", ""}, 3},
        {"2022", EntryPanelKind::System2022, 3, false, {"Elem", "A/I", "STC", ""}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScoredEvent event = ScoredEvent::Classic(c.panels, 3);
        event.session.panelKind = c.kind;
        event.session.technicalRoutine = c.technical;
        // What each panel of boxes shows; the classic one still names the figures of the
        // event scored before.
        event.session.classicPanel.rowCaptions = {"F1", "F2", "F3", "F4"};
        event.session.threePanelPanel.rowCaptions = {"Exe", "Imp", "Diff", "Element 1"};
        // Stale captions are planted for the other kinds, so reading the classic panel by mistake
        // would give "Ballet Leg".
        if (c.kind != EntryPanelKind::Classic)
            event.session.classicPanel.rowCaptions = {"Ballet Leg", "Dolphin", "F3", "F4"};
        PracticeScores practice;
        SetupPracticeScores(practice, event.session);
        EXPECT_EQ(practice.panelNames, c.names);
        EXPECT_EQ(practice.JudgeListsShown(), c.lists);
    }
}

TEST(PracticeScores, ACommitStoresEveryJudgesPanelsAndMovesPastScratchedEntries) {
    ScoredEvent event = TwoPanelEvent();
    PracticeScores practice;
    SetupPracticeScores(practice, event.session);
    // The row is chosen before the marks are typed, because a commit stores the boxes into the row
    // that is current at that moment.
    practice.grid.SetCurrentRow(2);
    // A mark without a point is read by its digits: "75" is stored as 7.5, and "8" as 8.0.
    Type(practice, 1, 2, "75");
    Type(practice, 2, 2, "8");

    const PracticeCommitResult result = CommitPracticeRow(practice, true, false);
    EXPECT_TRUE(result.stored);
    EXPECT_EQ(practice.grid.Cell(PracticeScores::JudgeCol(2), 2),
              "7.5^0.0^0.0^0.0^;8.0^0.0^0.0^0.0^;");
    // Judge 1 typed nothing and still gets a full cell of zeroes, since a commit stores the boxes
    // of each judge.
    EXPECT_EQ(practice.grid.Cell(PracticeScores::JudgeCol(1), 2),
              "0.0^0.0^0.0^0.0^;0.0^0.0^0.0^0.0^;");
    EXPECT_EQ(practice.grid.CurrentRow(), 4);  // row 3 scratched
    EXPECT_EQ(practice.boxes[0][1], "0.0");    // row 4 has nothing stored

    // Back on row 2 the marks come back into the boxes.
    practice.grid.SetCurrentRow(2);
    // Changing the current row is followed by this call to fill the boxes from the grid.
    ShowPracticeMarks(practice);
    EXPECT_EQ(practice.boxes[0][1], "7.5");
    EXPECT_EQ(practice.boxes[1][1], "8.0");
}

TEST(PracticeScores, TheLastEntryGoesRoundOnlyWhereTheEventDoes) {
    struct Case {
        const char* what;
        int panels;
        bool threePanel;
        int rowAfter;
    };
    // The factory for the 3-panel event takes no panel count, so the 3 in that case is not used.
    // None of the four entries is scratched, and row 4 is the last.
    for (const Case& c : {Case{"classic of two panels stays", 2, false, 4},
                          Case{"classic of four panels goes round", 4, false, 1},
                          Case{"3-panel goes round", 3, true, 1}}) {
        SCOPED_TRACE(c.what);
        ScoredEvent event =
            c.threePanel ? ScoredEvent::ThreePanel(3, false) : ScoredEvent::Classic(c.panels, 3);
        event.session.panelKind =
            c.threePanel ? EntryPanelKind::ThreePanel : EntryPanelKind::Classic;
        for (int n = 0; n < 4; ++n) event.AddEntry({});
        PracticeScores practice;
        SetupPracticeScores(practice, event.session);
        practice.grid.SetCurrentRow(4);
        EXPECT_TRUE(CommitPracticeRow(practice, true, false).stored);
        EXPECT_EQ(practice.grid.CurrentRow(), c.rowAfter);
    }
}

TEST(PracticeScores, AnInvalidMarkStopsTheCommitAndTheTimerKeepsTheRow) {
    ScoredEvent event = TwoPanelEvent();
    PracticeScores practice;
    SetupPracticeScores(practice, event.session);
    Type(practice, 2, 4, "12.5");
    const PracticeCommitResult refused = CommitPracticeRow(practice, true, false);
    EXPECT_FALSE(refused.stored);
    // Asserted, not expected, because the next line reads the optional.
    ASSERT_TRUE(refused.invalidBox);
    // The pair is the line and then the judge, both from 1.
    EXPECT_EQ(*refused.invalidBox, (std::pair{2, 4}));
    // The marks of judge 1 were valid, yet nothing of them is stored: one bad box holds back the
    // whole row.
    EXPECT_EQ(practice.grid.Cell(PracticeScores::JudgeCol(1), 1), "");
    EXPECT_EQ(practice.grid.CurrentRow(), 1);

    Type(practice, 2, 4, "9");
    // With the last argument true the row stays where it is, although the second argument is true
    // as well and row 2 could be shown.
    EXPECT_TRUE(CommitPracticeRow(practice, true, true).stored);  // a commit just before
    EXPECT_EQ(practice.grid.CurrentRow(), 1);
}

TEST(PracticeScores, ThreePanelCellsHoldSevenLinesBlankAsZero) {
    ScoredEvent event = ScoredEvent::ThreePanel(3, true);
    event.session.panelKind = EntryPanelKind::ThreePanel;
    event.AddEntry({});
    PracticeScores practice;
    SetupPracticeScores(practice, event.session);
    Type(practice, 1, 1, "85");
    Type(practice, 3, 1, "");
    Type(practice, 7, 1, "6.5");
    CommitPracticeRow(practice, false, false);
    // The seven marks are joined by '^' with none before the closing ';', which differs from the
    // blank cell of a missing file, where a '^' stands there.
    EXPECT_EQ(practice.grid.Cell(PracticeScores::JudgeCol(1), 1), "8.5^0.0^0.0^0.0^0.0^0.0^6.5;");
    EXPECT_EQ(practice.boxes[6][0], "6.5");
    EXPECT_EQ(PracticeCellLines(practice, practice.grid.Cell(PracticeScores::JudgeCol(1), 1)),
              (std::vector<std::string>{"8.5", "0.0", "0.0", "0.0", "0.0", "0.0", "6.5"}));
}

TEST(PracticeScores, A2022CellShowsTheMeansAndTheDeductions) {
    PracticeScores practice;
    practice.page = PracticePage::System2022;
    practice.markRows2022 = 5;  // two elements and the three impression marks
    using Lines = std::vector<std::string>;
    // Stored (closed by ";") or read from the file (not closed), the same.
    EXPECT_EQ(PracticeCellLines(practice, "7.50^8.00^6.00^6.50^7.00^1^2^1;"),
              (Lines{"7.75", "6.50", "4.10"}));
    EXPECT_EQ(PracticeCellLines(practice, "7.50^8.00^6.00^6.50^7.00^1^2^1"),
              (Lines{"7.75", "6.50", "4.10"}));
    // Letters count as 0 and still take part in the mean: (0 + 8.00) / 2 = 4.00. The parts that
    // are absent read 0.00.
    EXPECT_EQ(PracticeCellLines(practice, "x^8.00^"), (Lines{"4.00", "0.00", "0.00"}));
}

TEST(PracticeScores, ChitsGoDownEachJudgesLinesThenToTheNextJudge) {
    PracticeScores practice;
    practice.page = PracticePage::ThreePanel;
    practice.panels = 3;
    using Box = std::pair<int, int>;
    EXPECT_EQ(NextPracticeChitBox(practice, 1, 1), (Box{2, 1}));
    EXPECT_EQ(NextPracticeChitBox(practice, 3, 1), (Box{1, 2}));
    EXPECT_EQ(NextPracticeChitBox(practice, 3, 4), (Box{1, 1}));
    EXPECT_EQ(NextPracticeChitBox(practice, 2, 5), (Box{3, 1}));
    EXPECT_EQ(NextPracticeChitBox(practice, 3, 5), (Box{1, 1}));
    practice.panels = 2;  // a technical routine: two panels and five elements
    EXPECT_EQ(NextPracticeChitBox(practice, 3, 2), (Box{4, 2}));
    EXPECT_EQ(NextPracticeChitBox(practice, 7, 2), (Box{1, 3}));
}

TEST(PracticeFile, TheFileNameIsTheEventLineMadeSafe) {
    // Blanks, the colon and the question mark are replaced one for one, while the ampersand stays.
    // Neighbouring underscores are not merged.
    EXPECT_EQ(PracticeFilePath("/data", "12 & Under Solo: Figures?", CodePage::Windows1252),
              std::filesystem::path("/data/Exports/Practice/12_&_Under_Solo__Figures_.pra"));
}

TEST(PracticeFile, AnAccentedEventIsNamedInUtf8AndAnEarlierVersionsFileIsStillFound) {
    TempFolder folder;
    const std::filesystem::path practice = folder.Path() / "Exports" / "Practice";
    // The accented letters are single Windows-1252 bytes. A hex escape takes in as many hex digits
    // as follow it, so other text here may need the literal split; 'q' and 'l' end these two.
    const std::string event = "\xC9quipe Pr\xE9lims";
    // The answer depends on which files exist, so the order of the writes is part of the test:
    // with neither file there, the UTF-8 name is given.
    EXPECT_EQ(PracticeFilePath(folder.Path(), event, CodePage::Windows1252),
              practice / "Équipe_Prélims.pra");
    // Written before names were UTF-8: the event's own bytes.
    std::filesystem::create_directories(practice);
    WriteBytes(practice / "\xC9quipe_Pr\xE9lims.pra", "[Judges]\r\n");
    EXPECT_EQ(PracticeFilePath(folder.Path(), event, CodePage::Windows1252),
              practice / "\xC9quipe_Pr\xE9lims.pra");
    // Once the UTF-8 one is there, it is the one.
    WriteBytes(practice / "Équipe_Prélims.pra", "[Judges]\r\n");
    EXPECT_EQ(PracticeFilePath(folder.Path(), event, CodePage::Windows1252),
              practice / "Équipe_Prélims.pra");
}

TEST(PracticeFile, WrittenReadBackAndWrittenAgainGivesTheSameBytes) {
    ScoredEvent event = TwoPanelEvent();
    PracticeScores practice;
    SetupPracticeScores(practice, event.session);
    practice.judges[0][0] = {"Lee, Ann", "QC"};
    // Fourth panel, fifth judge, which the file calls Judge4-5. The writer puts quotes round the
    // name to keep the blank in front.
    practice.judges[3][4] = {" Roy, Bo", "ON"};  // a blank in front is kept
    Type(practice, 1, 2, "7.5");
    Type(practice, 2, 2, "8.0");
    CommitPracticeRow(practice, true, false);
    // Row 2: judge 2 has marked nothing; judge 3's marks keep their place.
    practice.grid.SetCell(PracticeScores::JudgeCol(3), 2, "6.0^0.0^0.0^0.0^;6.5^0.0^0.0^0.0^;");

    TempFolder folder;
    const std::filesystem::path first =
        PracticeFilePath(folder.Path(), event.session.eventTitle, CodePage::Windows1252);
    ASSERT_TRUE(SavePracticeFile(practice, first));  // makes the folder
    const std::string bytes = ReadBytes(first);
    // The first number is the panel and the second the judge, and the panels of judge 1 come
    // first: Judge2-1 follows Judge1-1.
    EXPECT_THAT(bytes,
                testing::StartsWith("[Judges]\r\nJudge1-1name=Lee, Ann\r\nJudge1-1prov=QC\r\n"
                                    "Judge2-1name=\r\n"));
    EXPECT_THAT(bytes, testing::HasSubstr("Judge4-5name=\" Roy, Bo\"\r\n"));
    const std::string blank = std::string(kBlankClassic) + kBlankClassic;
    // Count is the number of grid rows with the heading, so four entries give 5. A Team line opens
    // with one ';' and then joins the five judges' cells, each of which closes itself.
    EXPECT_THAT(bytes, testing::HasSubstr("[Scores]\r\nCount=5\r\n"
                                          "Team1=;" +
                                          blank + "7.5^0.0^0.0^0.0^;8.0^0.0^0.0^0.0^;" + blank +
                                          blank + blank +
                                          "\r\n"
                                          "Team2=;" +
                                          blank + blank + "6.0^0.0^0.0^0.0^;6.5^0.0^0.0^0.0^;" +
                                          blank + blank + "\r\n"));

    PracticeScores reread;
    SetupPracticeScores(reread, event.session);
    ASSERT_TRUE(LoadPracticeFile(reread, first));
    EXPECT_EQ(reread.judges[3][4].name, " Roy, Bo");
    EXPECT_EQ(reread.grid.Cell(PracticeScores::JudgeCol(3), 2),
              "6.0^0.0^0.0^0.0^;6.5^0.0^0.0^0.0^;");
    EXPECT_EQ(reread.boxes[1][1], "8.0");  // row 1 shown
    const std::filesystem::path second = folder.Path() / "again.pra";
    ASSERT_TRUE(SavePracticeFile(reread, second));
    // Equal bytes after a read and a second save show that neither step drops or reformats
    // anything in this file.
    EXPECT_EQ(ReadBytes(second), bytes);

    // Saving over the file again writes each key once, in place.
    ASSERT_TRUE(SavePracticeFile(reread, first));
    EXPECT_EQ(ReadBytes(first), bytes);
}

TEST(PracticeFile, JudgesAfterTheFifthAndOtherKeysAreKept) {
    ScoredEvent event = TwoPanelEvent();
    PracticeScores practice;
    SetupPracticeScores(practice, event.session);
    // Seven judges of two panels each, numbered so that a value gives its place: 6.1 is the second
    // panel of judge 6. The grid has room for five of them.
    const std::string seven =
        ";1.0^0.0^0.0^0.0^;1.1^0.0^0.0^0.0^;2.0^0.0^0.0^0.0^;2.1^0.0^0.0^0.0^"
        ";3.0^0.0^0.0^0.0^;3.1^0.0^0.0^0.0^;4.0^0.0^0.0^0.0^;4.1^0.0^0.0^0.0^"
        ";5.0^0.0^0.0^0.0^;5.1^0.0^0.0^0.0^;6.0^0.0^0.0^0.0^;6.1^0.0^0.0^0.0^"
        ";7.0^0.0^0.0^0.0^;7.1^0.0^0.0^0.0^;";
    const std::vector<std::string> lines = {"[Judges]", "Judge1-1name=Lee, Ann", "[Scores]",
                                            "Count=9",  "Team1=" + seven,        "Team8=;kept;"};
    ReadPracticeFileLines(practice, lines);
    EXPECT_EQ(practice.grid.Cell(PracticeScores::JudgeCol(5), 1),
              "5.0^0.0^0.0^0.0^;5.1^0.0^0.0^0.0^;");
    // A missing key reads as the blank cell, for every judge.
    EXPECT_EQ(practice.grid.Cell(PracticeScores::JudgeCol(2), 2),
              std::string(kBlankClassic) + kBlankClassic);
    // The lines of the existing file go in again, which lets the writer keep what the grid cannot
    // hold: judges 6 and 7 of Team1, and Team8, which has no row here. Count is the exception and
    // is written anew from the grid.
    const std::vector<std::string> written = PracticeFileLines(practice, lines);
    EXPECT_THAT(written, Contains("Team1=" + seven));
    EXPECT_THAT(written, Contains("Team8=;kept;"));
    EXPECT_THAT(written, Contains("Count=5"));
    EXPECT_THAT(written, Not(Contains("Count=9")));
}

// Judges after the fifth are written back exactly as they were read, a blank one included, so
// that the seventh judge's marks stay the seventh's.
TEST(PracticeFile, ABlankJudgeAfterTheFifthKeepsItsPlace) {
    ScoredEvent event = ScoredEvent::Classic(1, 7);
    event.session.panelKind = EntryPanelKind::Classic;
    event.AddEntry({});
    PracticeScores practice;
    SetupPracticeScores(practice, event.session);
    // The tail after judge 5 comes in three forms: a blank judge before a marked one, two blank
    // judges, and a last judge that no ';' closes. Each line must come out unchanged.
    for (const char* team : {"Team1=;1.0;2.0;3.0;4.0;5.0;;7.0;", "Team1=;1.0;2.0;3.0;4.0;5.0;;;",
                             "Team1=;1.0;2.0;3.0;4.0;5.0;6.0;7.0"}) {
        const std::vector<std::string> lines = {"[Scores]", "Count=2", team};
        ReadPracticeFileLines(practice, lines);
        EXPECT_EQ(practice.grid.Cell(PracticeScores::JudgeCol(5), 1), "5.0;");
        EXPECT_THAT(PracticeFileLines(practice, lines), Contains(team));
    }
}

TEST(PracticeFile, AMissingFileGivesBlankNamesAndTheBlankCellOfThePage) {
    ScoredEvent event = ScoredEvent::ThreePanel(3, false);
    event.session.panelKind = EntryPanelKind::ThreePanel;
    event.AddEntry({});
    PracticeScores practice;
    SetupPracticeScores(practice, event.session);
    // Typed names must not survive a load, even when there is no file to replace them.
    practice.judges[0][0].name = "typed, not saved";
    TempFolder folder;
    // A missing file counts as a successful load, so the result cannot be used to tell whether the
    // file exists.
    ASSERT_TRUE(LoadPracticeFile(practice, folder.Path() / "none.pra"));
    EXPECT_EQ(practice.judges[0][0].name, "");
    EXPECT_EQ(practice.grid.Cell(PracticeScores::JudgeCol(4), 1), "0.0^0.0^0.0^0.0^0.0^0.0^0.0^;");
    EXPECT_EQ(practice.boxes[2][3], "0.0");
}

TEST(PracticeFile, AFileThatCannotBeWrittenIsReportedAndLeftAsItWas) {
    ScoredEvent event = TwoPanelEvent();
    PracticeScores practice;
    SetupPracticeScores(practice, event.session);
    TempFolder folder;
    // A plain file named "Exports" takes the place of the folder, so the practice folder cannot be
    // made and the save must return false.
    WriteBytes(folder.Path() / "Exports", "a file where the folder should be");
    EXPECT_FALSE(
        SavePracticeFile(practice, PracticeFilePath(folder.Path(), "Solo", CodePage::Windows1252)));
}

TEST(PracticeScores, AllZeroesStoresZeroForEveryEntryAndGoesToTheFirst) {
    ScoredEvent event = TwoPanelEvent();
    PracticeScores practice;
    SetupPracticeScores(practice, event.session);
    // Starts away from row 1, so the return to the first entry can be seen.
    practice.grid.SetCurrentRow(3);
    ClearPracticeScores(practice);
    EXPECT_EQ(practice.grid.CurrentRow(), 1);
    // The last judge of the last entry is checked: clearing has to reach the far corner of the
    // grid, and it stores the blank cell of both panels, not an empty text.
    EXPECT_EQ(practice.grid.Cell(PracticeScores::JudgeCol(5), 4),
              std::string(kBlankClassic) + kBlankClassic);
}

}  // namespace
}  // namespace tw
