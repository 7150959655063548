/*
 * Checks the draw for the order of swimming and the files that keep it. The first test drives
 * ElectronicDraw by itself through Prepare, ToggleMark, Start and repeated calls of Next, with
 * seeded random numbers. The others go through the team builder: they accept a drawn order, save
 * it, and restore it into the same event or another. There SourceRow links a row of the displayed
 * grid to its stored entry, and a bad draw file must leave the event as it was.
 */
#include "entries/draw.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/convert/convert.h"
#include "platform/files/file_read.h"
#include "platform/files/temp_folder.h"
#include "platform/text/text_file.h"
#include "team_fixture.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// A list of one pre-swimmer and four entries, as the team builder holds it.
StringGrid FiveEntries() {
    // Row 0 is the heading and row 1 the pre-swimmer, numbered -1. The entries A to D follow in
    // rows 2 to 5 with numbers 1 to 4, and the last cell of a row repeats its index.
    StringGrid list(Col::Count, 6);
    list.SetRow(0, {"#"});
    list.SetRow(1, {"-1", "PRE", "PINES", "1", ";P;", ";;", ";;", "1", "0", "0", "0", "1"});
    const char* clubs[] = {"A", "B", "C", "D"};
    for (int row = 2; row <= 5; ++row)
        list.SetRow(row, {std::to_string(row - 1), "OK", clubs[row - 2], "1", ";;", ";;", ";;",
                          "0", "0", "0", "0", std::to_string(row)});
    return list;
}

// Gives the first row with the club, or 0 when there is none; 0 cannot be a match because the
// search starts below the heading.
int RowOfClub(const StringGrid& grid, const std::string& club) {
    for (int row = 1; row < grid.RowCount(); ++row)
        if (grid.Cell(Col::Club, row) == club) return row;
    return 0;
}

TEST(ElectronicDraw, TenThousandSeededDrawsKeepTheMarkedOffTheFirstPosition) {
    std::mt19937 engine(20261217);
    ElectronicDraw draw([&](int n) {
        // The distribution is undefined when its upper end is below its lower end, so a count of 0
        // or less is answered before it is built.
        return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(engine);
    });
    std::array<int, 4> firsts{};
    for (int run = 0; run < 10000; ++run) {
        // Prepare also clears the marks of the run before; without that, ToggleMark would take the
        // mark off A again.
        draw.Prepare(FiveEntries());
        ASSERT_EQ(draw.FirstRow(), 2);
        ASSERT_EQ(draw.GridEntryList.Cell(Col::Club, 1), "PINES");  // the pre-swimmer stays
        // Odd runs leave C as the one entry that may be first; even runs bar A alone.
        const bool threeMarked = run % 2 == 1;
        for (const char* club : threeMarked ? std::vector<const char*>{"A", "B", "D"}
                                            : std::vector<const char*>{"A"})
            draw.ToggleMark(RowOfClub(draw.GridEntryList, club));
        ASSERT_TRUE(draw.Start());
        std::vector<int> positions;
        while (const auto placed = draw.Next()) positions.push_back(placed->position);
        // Sorted because the order in which Next hands out positions does not matter here, just
        // that 1 to 4 each come once. The pre-swimmer gets none.
        std::sort(positions.begin(), positions.end());
        ASSERT_EQ(positions, (std::vector<int>{1, 2, 3, 4}));
        ASSERT_EQ(draw.GridDraw.Row(1), draw.GridEntryList.Row(1));
        const std::string first = draw.GridDraw.Cell(Col::Club, 2);
        ASSERT_EQ(draw.GridDraw.Cell(Col::Number, 2), "1");
        if (threeMarked)
            ASSERT_EQ(first, "C");
        else
            ASSERT_NE(first, "A");
        ++firsts[static_cast<size_t>(first[0] - 'A')];
    }
    // Every unmarked entry can be first.
    EXPECT_GT(firsts[1], 1000);
    EXPECT_GT(firsts[3], 1000);

    // Everyone marked, or nobody but pre-swimmers: someone has to be first.
    draw.Prepare(FiveEntries());
    for (int row = 2; row <= 5; ++row) draw.ToggleMark(row);
    draw.ToggleMark(1);  // a pre-swimmer cannot be marked
    // Each barred row stands between its own pair of asterisks. Row 1 is absent, and a second
    // ToggleMark takes a number out again, as row 3 shows below.
    EXPECT_EQ(draw.NotFirstList(), "*2**3**4**5*");
    EXPECT_FALSE(draw.Start());
    EXPECT_FALSE(draw.Next());
    draw.ToggleMark(3);
    EXPECT_EQ(draw.NotFirstList(), "*2**4**5*");
    StringGrid pre(Col::Count, 2);
    pre.SetRow(1, {"-1", "PRE", "PINES"});
    draw.Prepare(pre);
    EXPECT_FALSE(draw.Start());
}

class DrawFileTest : public TeamBuilderTest {
protected:
    DrawFileTest() {
        competition.main.DataFolder = data.Path();
        // The builder keeps a function that uses this fixture's engine, so it must not draw after
        // the fixture's members are gone.
        builder.SetRandom([this](int n) {
            return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(engine);
        });
    }
    std::string Draws(const char* name) { return ReadBytes(data.Path() / "Exports/Draws" / name); }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const MessageBox& box : ui.Messages()) texts.push_back(box.text);
        return texts;
    }

    TempFolder data;
    std::mt19937 engine{7};
};

TEST_F(DrawFileTest, ALateEntryDrawnIntoThirdPlaceShowsAsTheSecondWithA) {
    for (const char* club : {"PINES", "BAY", "CEDAR"}) AddEntry(club, std::string(";") + club + ";");
    competition.main.GridTeamComposition.SetCell(EntryCol::Late, 3, "1");
    OpenDuet();
    // The draw put the late entry third.
    StringGrid drawn = builder.GridCompetingTeams;
    for (const char* club : {"PINES", "BAY", "CEDAR"}) {
        const int at = RowOfClub(builder.GridCompetingTeams, club);
        drawn.SetRow(club[0] == 'P' ? 1 : club[0] == 'B' ? 2 : 3, builder.GridCompetingTeams.Row(at));
    }
    builder.AcceptDraw(drawn);
    // The late entry takes the number of the one before it with an A added, so third place reads
    // 2A. The stored order is the plain 2.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 PINES", "2 BAY", "2A CEDAR"}));
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(
                  EntryCol::Order, StrToInt(builder.GridCompetingTeams.Cell(Col::SourceRow, 3))),
              "2");
}

TEST_F(DrawFileTest, TheDrawsFolderIsTheOneOnDiskWhateverItsCase) {
    fs::create_directories(data.Path() / "EXPORTS" / "draws");
    EXPECT_EQ(builder.DrawsFolder(), data.Path() / "EXPORTS" / "draws");
    // A folder with this spelling would mean that the name was matched by exact case. The check
    // needs a file system that tells upper and lower case apart.
    EXPECT_FALSE(fs::exists(data.Path() / "Exports"));
}

TEST_F(DrawFileTest, SavedRestoredAndSavedAgainIsByteIdenticalAndYesKeepsScoresAndScratches) {
    int named = 0;
    // PINES enters twice, so the club does not identify an entry; the numbered swimmers do:
    // PINES1, BAY2, CEDAR3, PINES4.
    for (const char* club : {"PINES", "BAY", "CEDAR", "PINES"})
        AddEntry(club, ";" + std::string(club) + std::to_string(++named) + ";");
    OpenDuet();
    const fs::path file = data.Path() / "Exports/Draws" / builder.ProposedDrawName();
    EXPECT_EQ(builder.ProposedDrawName(), "Age Group 12 and Under Women Duet Finals.drw");
    // Called for its effect: the result is dropped, and nothing else in this test prepares the
    // folder that SaveDraw writes to.
    builder.DrawsFolder();
    ASSERT_TRUE(builder.SaveDraw(file, builder.GridCompetingTeams));
    const std::string saved = ReadBytes(file);
    EXPECT_TRUE(saved.starts_with("[Draw]\r\nRows=4\r\nCols=17\r\nRow1=1\tOK\tPINES\t1\t;PINES1;\t"));

    // Scratch the second, add a fifth, then restore for this event.
    builder.SelectEntry(2);
    builder.ScratchClick(true);
    AddEntry("BAY", ";LATE;");
    OpenDuet();
    builder.MoveEntryToPosition(4);  // the order the file does not have
    ASSERT_EQ(builder.GridCompetingTeams.Cell(Col::Swimmers, 1), ";PINES4;");
    // Yes keeps the event's own entries and puts them in the order of the file. The late one is
    // not in the file, so it goes after the four that are.
    ui.QueueAnswer(Answer::Yes);
    builder.RestoreDraw(file);
    EXPECT_TRUE(Draws("temp.drw").starts_with("[Draw]\r\nRows=5\r\nCols=17\r\nRow1="));
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 PINES", "2 BAY", "3 CEDAR", "4 PINES", "5 BAY"}));
    EXPECT_EQ(builder.GridCompetingTeams.Cell(Col::Swimmers, 1), ";PINES1;");
    EXPECT_EQ(builder.GridCompetingTeams.Cell(Col::Status, 2), "SCR");
    EXPECT_EQ(builder.GridCompetingTeams.Cell(Col::Swimmers, 5), ";LATE;");
    for (int row = 1; row <= 5; ++row)  // the scores each entry had stay with it
        EXPECT_EQ(competition.main.GridTeamComposition.Cell(
                      EntryCol::Penalty1, StrToInt(builder.GridCompetingTeams.Cell(Col::SourceRow, row))),
                  "0.5");
    EXPECT_EQ(Texts().back(), "Done\rYour old draw was saved as temp.drw if you need to restore it!");

    // Without the scratch and the fifth entry, the list saves as the file it came from.
    builder.SelectEntry(2);
    builder.ScratchClick(false);
    builder.SelectEntry(5);
    builder.DeleteEntry();
    const fs::path again = data.Path() / "again.drw";
    ASSERT_TRUE(builder.SaveDraw(again, builder.GridCompetingTeams));
    EXPECT_EQ(ReadBytes(again), saved);
    EXPECT_TRUE(ui.Faults().empty());
}

TEST_F(DrawFileTest, NoCopiesTheEntriesIntoAnotherEventWithItsAgeGroupAndBlankLinesChangeNothing) {
    // Two entries of age group 6, one with a card name that would lead outside "Sheets".
    const fs::path file = data.Path() / "group6.drw";
    WriteBytes(file,
               "[Draw]\r\nRows=2\r\nCols=17\r\n"
               "Row1=1\tOK\tPINES\t1\t;A, A;B, B;\t;COACH, Carol;\t;;\t0\t0\t0\t0\t7\t2\t\t6\t0\t"
               "../outside.xlsx\t\r\n\r\n   \r\n"
               "Row2=2\tOK\tBAY\t1\t;C, C;D, D;\t;COACH, Carol;\t;;\t0\t0\t0\t0\t8\t2\t\t6\t0\t\t\r\n");
    AddEntry("CEDAR", ";OLD;");
    OpenDuet();
    ui.QueueAnswer(Answer::No);
    builder.RestoreDraw(file);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 PINES", "2 BAY"}));
    for (int row = 1; row <= 2; ++row) {
        const int entry = StrToInt(builder.GridCompetingTeams.Cell(Col::SourceRow, row));
        EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Group, entry), "5");
        EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Coaches, entry),
                  ";COACH, Carol;");
        // No makes new entries from the file, so they carry no penalty, unlike the 0.5 that stays
        // after Yes.
        EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Penalty1, entry), "");
    }
    // The unsafe card name counts as a missing card.
    EXPECT_EQ(builder.GridCompetingTeams.Cell(Col::CoachCardFile, 1), "");
    EXPECT_EQ(Texts()[1], "Could not find Coach Card: ../outside.xlsx\rThe assignment will be removed.");
    EXPECT_EQ(competition.main.GridTeamComposition.RowCount(), 3);  // CEDAR's row is gone
}

TEST_F(DrawFileTest, AFileThatCannotBeTakenChangesNothingAndWritesNoBackup) {
    AddEntry("PINES", ";A;");
    OpenDuet();
    Keep();
    const std::string head = "[Draw]\r\nRows=1\r\nCols=17\r\n";
    const std::string good = "Row1=1\tOK\tPINES\t1\t;A;\t;;\t;;\t0\t0\t0\t0\t1\t1\t\t5\t0\t\t\r\n";
    std::string tooMany = head;
    for (int row = 0; row <= kMaxDrawRows; ++row) tooMany += good;
    struct Case {
        std::string bytes;
        const char* message;
    };
    const Case cases[] = {
        {head + "\r\n\r\n", "No Draw info found"},
        {head, "No Draw info found"},
        {tooMany, "Line 1004 of the draw file: a draw holds at most 1000 rows.\rNothing was changed."},
        {head + good + "Row2=x\tOK\t", "Line 5 of the draw file: \"x\" is not a whole number.\rNothing was changed."},
        {head + "Row1=1\tOK\tPINES\t\t", "Line 4 of the draw file: \"\" is not a whole number.\rNothing was changed."},
        {head + "Row1=1\tOK\tPINES\t1\t;A;\t;;\t;;\t2\t", "Line 4 of the draw file: the flag \"2\" is neither 0 nor 1.\rNothing was changed."},
    };
    for (const Case& c : cases) {
        const fs::path file = data.Path() / "bad.drw";
        WriteBytes(file, c.bytes);
        builder.RestoreDraw(file);
        EXPECT_EQ(Texts().back(), c.message);
    }
    // Checked once for all the cases: a file has to be read and found good before the event is
    // changed or the backup written.
    EXPECT_TRUE(Changes().empty());
    EXPECT_FALSE(fs::exists(data.Path() / "Exports/Draws/temp.drw"));
    EXPECT_TRUE(ui.Faults().empty());
}

}  // namespace
}  // namespace tw
