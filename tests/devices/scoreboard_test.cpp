/*
 * Checks what reaches the scoreboard: the standings rebuilt from a scored event, the fifteen-line
 * pages laid out from them or from the session, and the Main.txt written from a page. The demo
 * fixture loads a private copy of the demo data. A test sets an event up, changes cells, lays out
 * a page and compares its lines or the file. Setup comes first because it fills the session's
 * layout and grids, and the standings are rebuilt after the entries change because the pages read
 * that separate grid. The last tests cover the page editor and the template files.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/report_labels.h"
#include "data/settings_file.h"
#include "data/text_helpers.h"
#include "devices/grown_event.h"
#include "devices/scoreboard_content.h"
#include "devices/scoreboard_page.h"
#include "devices/scoreboard_pages.h"
#include "devices/scoreboard_standings.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/file_read.h"
#include "platform/files/temp_folder.h"
#include "platform/text/text_file.h"
#include "scoring/event_grids.h"
#include "scoring/scoring_setup.h"
#include "support/demo_events.h"

namespace tw {
namespace {

using namespace std::chrono;

// A fixed local time, so that setting up an event gives the same result on whatever day the tests
// run.
const ClockTime kScoreboardNow = ClockTime(local_days(year(2026) / 5 / 2)) + hours(14);

using test::kThreePanelSolo;

// The demo competition with an event chosen on the Scoring page.
class DemoScoreboard : public testing::Test {
public:
    // Works on a temporary copy, so that writing Main.txt or changing cells leaves the demo folder
    // as it was. The data folder is set before the load, which is given no other path.
    DemoScoreboard() {
        std::filesystem::copy(TIDEWELL_DEMO, folder.Path(),
                              std::filesystem::copy_options::recursive);
        competition.main.DataFolder = folder.Path();
        LoadCompetition(competition, ui, 1920);
    }
    // The line is an index from 0 into the event list and must lie within it, as it is used
    // without a check. The list is built anew on each call, so it reflects changes made to the
    // competition before.
    SetupResult Setup(int line) {
        const std::vector<std::string> lines = BuildScoringEventList(competition);
        session.eventTitle = lines[static_cast<size_t>(line)];
        return SetupScoringEvent(session, competition, line, {ui, kScoreboardNow}, {});
    }
    StringGrid& Entries() { return competition.main.GridTeamComposition; }
    // Turns a row of the scoring grid into the row of the same entry in the entries grid, since
    // the two need not be in the same order. It reads the session, so Setup must have run.
    int EntryOf(int row) { return EntryRowOf(session.ScoringGrid, row, Entries()); }
    // Entry rows of the solos of groups 5 and 6.
    std::vector<int> Solos() {
        // The condition is "not group 1", which means groups 5 and 6 as long as the demo has solos
        // of no other group. The count of seven in the merged event test guards that.
        std::vector<int> rows;
        for (int row = 1; row < Entries().RowCount(); ++row)
            if (Entries().Cell(EntryCol::Event, row) == "1" &&
                Entries().Cell(EntryCol::Group, row) != "1")
                rows.push_back(row);
        return rows;
    }
    // Column `col` of every standings row.
    std::vector<std::string> Column(int col) {
        // Row 0 is the header and is left out.
        std::vector<std::string> cells;
        for (int row = 1; row < standings.RowCount(); ++row)
            cells.push_back(standings.Cell(col, row));
        return cells;
    }

    TempFolder folder;
    Competition competition;
    ScriptedUi ui;
    ScoringSession session;
    // Starts as a header cell alone; RebuildStandings gives it its columns and rows.
    StringGrid standings{1, 1};
};

// Groups 5 and 6 swum together: every solo of both, in entry order, but no scratched or
// pre-swimming one.
TEST_F(DemoScoreboard, AMergedEventListsBothGroupsWithoutScratchedOrPreSwimmers) {
    // The merge is a cell of the timetable: "6" in row 4 brings the group 6 entries into that
    // event. It is set before Setup so that the event is built merged.
    competition.main.GridTimeTable.SetCell(TimeTableCol::MergeGroup, 4, "6");
    const std::vector<int> solos = Solos();
    ASSERT_EQ(solos.size(), 7u);
    Entries().SetCell(EntryCol::Status, solos[1], "SCR");
    Entries().SetCell(EntryCol::Status, solos[2], "PRE");
    ASSERT_EQ(Setup(kThreePanelSolo), SetupResult::Ready);
    Entries().SetCell(EntryCol::Panel1Marks, solos[0], ";7.5^1;;8^2;");
    // Cleared on purpose: the check for true further down then proves that RebuildStandings sets
    // the flag again from the event.
    session.layout.threePanel = false;

    RebuildStandings(competition, session, standings);

    std::vector<std::string> orders;
    // Solos 1 and 2 are the scratched and the pre-swimming one, so five of the seven remain.
    // Orders are held right-aligned in three characters, "  1" for 1.
    for (int k : {0, 3, 4, 5, 6})
        orders.push_back(PadLeft(Entries().Cell(EntryCol::Order, solos[k]), 3));
    EXPECT_EQ(Column(ScoreboardCol::Order), orders);
    EXPECT_TRUE(session.layout.threePanel);
    // Three judges a panel; an empty judge field counts as 0.0.
    EXPECT_EQ(standings.Cell(ScoreboardCol::Marks, 1).substr(0, 15), "  7.5  0.0    8");
    // Five characters a field, 31 fields in all: 155 characters whatever the number of marks
    // given.
    EXPECT_EQ(standings.Cell(ScoreboardCol::AllMarks, 1).size(), 6u * 5 + 25u * 5);
}

// The judges' fields stand between semicolons, and whatever follows a "^" within a field is
// dropped: ";8.25^1.5;10;" gives " 8.25" and "   10". Judges the text does not reach get 0.0, and
// a mark that is too long is cut to five characters so that the columns stay in line.
TEST(JudgeMarks, EachJudgeFiveCharactersWide) {
    struct Case {
        const char* panel;
        int judges;
        const char* marks;
    };
    for (const Case& c : std::vector<Case>{{";7.5;", 1, "  7.5"},
                                           {";;", 1, "  0.0"},
                                           {"", 2, "  0.0  0.0"},
                                           {";8.25^1.5;10;", 2, " 8.25   10"},
                                           {";123456;", 1, "12345"}})
        EXPECT_EQ(JudgeMarks(c.panel, c.judges), c.marks) << c.panel;
}

TEST(DuetScoreboardName, SurnamesAndInitialsTwoBlanksApart) {
    // The blanks outside the first and last semicolon do not count as swimmers.
    EXPECT_EQ(DuetScoreboardName(" ;SMITH, Anna;JONES, Beth; ", false, false),
              "A. SMITH  B. JONES");
    // In Chinese the names stay whole.
    EXPECT_EQ(DuetScoreboardName(";SMITH, Anna;JONES, Beth;", true, false),
              "Anna SMITH  Beth JONES");
    // A name without a comma is kept as it stands.
    EXPECT_EQ(DuetScoreboardName(";KIM;LEE;", false, false), "KIM  LEE");
}

// "Main.txt" as it holds `lines` (line 1 first): CR LF after each, five filler lines, nothing more.
std::string MainTxtOf(const std::vector<std::string>& lines) {
    // The caller passes all fifteen lines, empty ones too: the filler lines are added after
    // whatever is given, so a shorter list would not match a file.
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    for (int k = 16; k <= 20; ++k) text += "          \r\n";
    return text;
}

// A line is measured without its outer blanks, and words are taken off its end while it is longer
// than 42, three at most. A line that needs no cut comes back with its blanks.
TEST(FitScoreboardLine, LastWordsGoWhileTheLineIsLongerThan42) {
    std::string letters;  // 30 one-letter words
    for (int k = 0; k < 30; ++k) letters += "x ";
    struct Case {
        std::string line;
        std::string fitted;
    };
    const std::string forty(40, 'a');
    for (const Case& c : std::vector<Case>{
             {forty + " abcdefghi", forty},                   // 50 characters, a last word of 9
             {letters, letters.substr(0, 53)},                // three words go, and no more
             {std::string(50, 'z'), std::string(50, 'z')},    // no blank: kept whole
             {forty + " b", forty + " b"},                    // 42 exactly
             {"  " + forty + " b  ", "  " + forty + " b  "},  // 42 once trimmed: untouched
         })
        EXPECT_EQ(FitScoreboardLine(c.line), c.fitted) << c.line;
}

class PageFile : public testing::Test {
public:
    std::string MainTxt() {
        auto bytes = ReadFileBytes(folder.Path() / "Main.txt");
        // A file that is not there becomes a text of its own, so a test can compare for its
        // absence like any other content.
        return bytes ? *bytes : "(missing)";
    }
    TempFolder folder;
};

// The file holds the fifteen fitted lines and five filler lines, and nothing of a longer page
// written before it; the buffer keeps the fitted lines.
TEST_F(PageFile, APageReplacesTheFileWhole) {
    PageLines page;
    // 61 characters a line: dropping the last word leaves the 30 letters before it. Every line is
    // filled, so anything left over from this page would show in the file written next.
    page.fill(std::string(30, 'L') + " " + std::string(30, 'M'));
    ASSERT_TRUE(WritePage(page, true, folder.Path()));
    // WritePage fits the lines in the caller's page itself, not in a copy.
    EXPECT_EQ(page[0], std::string(30, 'L'));
    PageLines shorter;
    shorter[3] = "START LIST";
    ASSERT_TRUE(WritePage(shorter, true, folder.Path()));
    std::string expected = "\r\n\r\n\r\nSTART LIST\r\n";
    for (int k = 5; k <= 15; ++k) expected += "\r\n";
    for (int k = 16; k <= 20; ++k) expected += "          \r\n";
    EXPECT_EQ(MainTxt(), expected);
}

// Generation turned off counts as success, and the page is not fitted either: its first line keeps
// all 61 characters.
TEST_F(PageFile, WithGenerationOffNoFileIsTouched) {
    PageLines page;
    page[0] = std::string(30, 'L') + " " + std::string(30, 'M');
    EXPECT_TRUE(WritePage(page, false, folder.Path()));
    EXPECT_EQ(MainTxt(), "(missing)");
    EXPECT_EQ(page[0].size(), 61u);
}

TEST_F(PageFile, AFileThatCannotBeWrittenIsReported) {
    // A folder with the file's own name makes the write fail whatever rights the tests run with.
    std::filesystem::create_directory(folder.Path() / "Main.txt");
    PageLines page;
    EXPECT_FALSE(WritePage(page, true, folder.Path()));
}

TEST_F(PageFile, TemplatesAreListedByNameAndShownFromLineFour) {
    // No "Templates" folder yet: the list is empty and no error.
    EXPECT_TRUE(TemplateNames(folder.Path()).empty());
    std::filesystem::create_directory(folder.Path() / "Templates");
    std::array<std::string, kTemplateRows> rows;
    rows[0] = "WELCOME";
    // Row 11 of a template is the last of its twelve and lands on index 3 + 11 = 14 of the page.
    // Its 45 characters are cut to the 40 of a row, and a shorter row is filled up with blanks.
    rows[11] = std::string(45, 'w');
    ASSERT_TRUE(WriteFileAtomic(TemplatePath(folder.Path(), "Welcome"), TemplateFileText(rows)));
    ASSERT_TRUE(WriteFileAtomic(TemplatePath(folder.Path(), "Break"), "\r\n\r\n\r\nSHORT\r\n"));
    // Another extension in the same folder, which the list has to leave out.
    ASSERT_TRUE(WriteFileAtomic(folder.Path() / "Templates" / "notes.doc", "x"));
    // Break was written after Welcome, so this order comes from the names.
    EXPECT_EQ(TemplateNames(folder.Path()), (std::vector<std::string>{"Break", "Welcome"}));

    const PageLines welcome = TemplatePage(*ReadFileBytes(TemplatePath(folder.Path(), "Welcome")));
    EXPECT_EQ(welcome[2], "");
    EXPECT_EQ(welcome[3], "WELCOME" + std::string(33, ' '));
    EXPECT_EQ(welcome[14], std::string(40, 'w'));
    // A template shorter than fifteen lines fills the lines it has.
    const PageLines shortPage = TemplatePage("\r\n\r\n\r\nSHORT\r\n");
    EXPECT_EQ(shortPage[3], "SHORT");
    EXPECT_EQ(shortPage[4], "");
}

// A page of rows r1 to r`count`, its body at each of `ticks` ticks of the rotation: the first
// and the last line shown.
std::vector<std::string> Ticks(int count, int ticks) {
    std::vector<std::string> rows;
    for (int k = 1; k <= count; ++k) rows.push_back("r" + std::to_string(k));
    // One page serves all the ticks, so rows of the slice before would show up if a shorter slice
    // did not clear the lines it leaves free.
    PageLines page;
    Rotation rotation;
    std::vector<std::string> shown;
    for (int tick = 0; tick < ticks; ++tick, ++rotation.slice) {
        // The body is ten lines, index 5 to 14. The slice is moved on only after the page has been
        // read, so the first tick shows slice 0.
        FillRotatingBody(page, rows, rotation);
        shown.push_back(page[5] + "-" + page[14]);
    }
    return shown;
}

TEST(Rotation, SlicesOfTenRowsComeRoundWithoutAnEmptyBody) {
    EXPECT_EQ(Ticks(20, 4), (std::vector<std::string>{"r1-r10", "r11-r20", "r1-r10", "r11-r20"}));
    // 25 rows make slices of 10, 10 and 5. The third ends in empty lines, and the fourth tick is
    // back at the first row instead of showing an empty body.
    EXPECT_EQ(Ticks(25, 4), (std::vector<std::string>{"r1-r10", "r11-r20", "r21-", "r1-r10"}));
    EXPECT_EQ(Ticks(3, 2), (std::vector<std::string>{"r1-", "r1-"}));
    // Ten rows fill the body exactly, so rotation starts with the eleventh.
    EXPECT_FALSE(Rotation{}.Rotates(10));
    EXPECT_TRUE(Rotation{}.Rotates(11));
}

// The start list of twenty solos as Main.txt holds it at its first two ticks.
TEST_F(DemoScoreboard, TheStartListOfTwentyRowsInMainTxt) {
    // Growing the event is an argument of Setup and so takes place before it; the value returned,
    // 5, is the event's line in the list.
    ASSERT_EQ(Setup(test::GrowSolo2022(competition, 20)), SetupResult::Ready);
    RebuildStandings(competition, session, standings);
    ASSERT_EQ(standings.RowCount(), 21);
    // The twenty entries are copies of one, so a single name serves for every line.
    const std::string name = Trim(standings.Cell(ScoreboardCol::Name, 1));
    // The flags go by position: the third chooses official or unofficial results, the fifth is the
    // 2022 system and the sixth makes it a figures page. The number after the title is the report
    // language.
    PageContext context{"Solo Technical", 0, false, false, true, false, false};
    PageLines page;
    Rotation rotation;
    std::string expected = " \r\n \r\n \r\nSolo Technical\r\nSTART LIST\r\n";
    // The order takes two characters and a blank, so the names start in the same column for "1"
    // and for "10".
    for (int k = 1; k <= 10; ++k)
        expected += (k < 10 ? std::to_string(k) + "  " : "10 ") + name + "\r\n";
    for (int k = 16; k <= 20; ++k) expected += "          \r\n";
    StartListPage(page, standings, context, rotation);
    ASSERT_TRUE(WritePage(page, true, folder.Path()));
    EXPECT_EQ(*ReadFileBytes(folder.Path() / "Main.txt"), expected);

    // The second slice holds orders 11 to 20 and fills the body to its last line.
    ++rotation.slice;
    StartListPage(page, standings, context, rotation);
    EXPECT_EQ(page[5], "11 " + name);
    EXPECT_EQ(page[14], "20 " + name);
    // With the declared difficulty shown it comes between the order and the name.
    context.showDD = true;
    StartListPage(page, standings, context, rotation);
    // Slice 1 begins at standings row 11, so the difficulty is taken from that row too.
    EXPECT_EQ(page[5], "11 " + standings.Cell(ScoreboardCol::DeclaredDD, 11) + " " + name);
}

// Equal totals share a rank and the next one takes its place.
TEST(RanksPage, EqualTotalsShareARank) {
    StringGrid standings(ScoreboardCol::Count, 1);
    // The rows are in start order, not in order of total, so the page has to rank them itself.
    // Sharks and Seals tie at 90 and both get 1, Dolphins with 80 get 3. The "ABCD-" before a name
    // is not shown.
    const std::vector<std::array<const char*, 3>> rows{{"  1", "ABCD-Dolphins", " 80.0000"},
                                                       {"  2", "Sharks", " 90.0000"},
                                                       {"  3", "Seals", " 90.0000"},
                                                       {"  4", "Otters", "  0.0000"}};
    for (const auto& [order, name, total] : rows) {
        const int r = standings.RowCount();
        standings.InsertRow(r);
        standings.SetCell(ScoreboardCol::Order, r, order);
        standings.SetCell(ScoreboardCol::Name, r, name);
        // The same total goes into both columns, so the two pages below must rank alike whichever
        // column they are told to use.
        standings.SetCell(ScoreboardCol::Routine, r, total);
        standings.SetCell(ScoreboardCol::Final, r, total);
    }
    PageLines page;
    Rotation rotation;
    RanksPage(page, standings, {"Team Free", 0, true, false, false, false, false},
              ScoreboardCol::Routine, rotation);
    // Seven lines: the title, the status line, the four ranked rows and one empty line after them.
    const std::vector<std::string> lines(page.begin() + 3, page.begin() + 10);
    EXPECT_EQ(lines, (std::vector<std::string>{"Team Free", "OFFICIAL RESULTS",
                                               "1  Sharks                        90.0000",
                                               "1  Seals                         90.0000",
                                               "3  Dolphins                      80.0000",
                                               "4  Otters                         0.0000", ""}));
    RanksPage(page, standings, {"Team Free", 0, false, false, false, false, false},
              ScoreboardCol::Final, rotation);
    EXPECT_EQ(page[4], "UNOFFICIAL RESULTS");
    EXPECT_EQ(page[7], "3  Dolphins                      80.0000");
}

TEST(RoutineClock, LineOneCountsMinutesAndSeconds) {
    RoutineClock clock;
    clock.Start(1000);
    // 59.9 seconds show as 0:59: the running clock cuts fractions off and does not round.
    EXPECT_EQ(clock.Tick(1059.9, 0), "TIME: 0:59");
    // Stopping adds tenths, cut as well: 65.37 seconds are one minute and 5.3.
    EXPECT_EQ(clock.Stop(1065.37, 0), "TIME: 1:05.3");
    // Started again without Reset, the stopped time counts.
    clock.Start(2000);
    // Counted from the first start at 1000, not from 2000: 1000 seconds are 16 minutes 40.
    EXPECT_EQ(clock.Tick(2000, 0), "TIME: 16:40");
    EXPECT_EQ(clock.Tick(1000 + 5999, 0), "TIME: 99:59");
    // Minutes have two places. 5999 seconds are 99:59, and at 6000 the display begins at zero
    // again.
    EXPECT_EQ(clock.Tick(1000 + 6000, 0), "TIME: 0:00");
    EXPECT_EQ(clock.Tick(1000 + 6005, 0), "TIME: 0:05");
    EXPECT_EQ(clock.Reset(0), "TIME: 0:00.0");
    clock.Start(50);
    // After Reset the new start counts: 52 - 50 is 2 seconds.
    EXPECT_EQ(clock.Tick(52, 0), "TIME: 0:02");
}

// Two solos tied at the top both get gold: the second row of the standings is labelled by its
// rank, and the page lists the solo's swimmer and reserve.
TEST_F(DemoScoreboard, TiedWinnersShareTheGoldMedal) {
    const int line = test::GrowSolo2022(competition, 3);
    ASSERT_EQ(Setup(line), SetupResult::Ready);
    // Run after Setup, this leaves totals of 299, 298 and 297 for the orders 1 to 3.
    test::FallingTotals(competition);
    int second = 0;
    for (int row = 1; row < Entries().RowCount(); ++row)
        if (Entries().Cell(EntryCol::Group, row) == "1" &&
            Entries().Cell(EntryCol::Event, row) == "1" &&
            Entries().Cell(EntryCol::Order, row) != "3") {
            // Raises order 2 from 298 to the 299 that order 1 already has, which makes the tie.
            Entries().SetCell(EntryCol::Score, row, "299.0000");
            if (Entries().Cell(EntryCol::Order, row) == "2") second = row;
        }
    // The reserves go to the second entry alone, so finding them on the page proves that it shows
    // that entry and not its twin with the same name.
    Entries().SetCell(EntryCol::Reserves, second, ";RESERVE, Ria;");
    RebuildStandings(competition, session, standings);
    const PageContext context{"Solo Technical", 0, false, false, true, false, false};
    PageLines page;
    Rotation rotation;
    const std::string name = EntryName(competition, second, false);
    // The 2 is a place in the standings, not a medal: the entry there ranks first with its twin,
    // so the label is gold.
    ASSERT_TRUE(MedalsPage(page, competition, standings, context, 2, ScoreboardCol::Routine,
                           session.layout.eventRow, rotation));
    EXPECT_EQ(page[4], "Gold Medal - " + name);
    EXPECT_EQ(page[6], "[R]Ria RESERVE");
    ASSERT_TRUE(MedalsPage(page, competition, standings, context, 3, ScoreboardCol::Routine,
                           session.layout.eventRow, rotation));
    // The third place follows two firsts and has rank 3, so no silver is given.
    EXPECT_EQ(page[4].substr(0, 15), "Bronze Medal - ");
    // Three entries have no fourth place, and the page reports that by returning false.
    EXPECT_FALSE(MedalsPage(page, competition, standings, context, 4, ScoreboardCol::Routine,
                            session.layout.eventRow, rotation));
}

TEST(TeamPages, EntryLinesAndTheTeamInTwoHalves) {
    PageContext context{"Team Free", 0, false, false, false, false, false};
    EXPECT_EQ(EntryLine(context, "3", "Sharks"), "Start No. 3 - Sharks");
    // Start order -1 is a pre-swimmer, named "Pre" in place of "Start No.".
    EXPECT_EQ(EntryLine(context, "-1", "Sharks"), "Pre -1 - Sharks");
    PageLines page;
    PresentTeamPage(page, context, "3", "Sharks");
    EXPECT_EQ(std::vector<std::string>(page.begin(), page.begin() + 7),
              (std::vector<std::string>{"", "", "", "Team Free", "Start No. 3", "Sharks", " "}));

    std::string swimmers = ";";
    for (int k = 1; k <= 12; ++k) swimmers += "S" + std::to_string(k) + ", Eve;";
    // Twelve swimmers and two reserves. The empty field at the end of the reserves adds no name,
    // and a reserve is marked with "[R]".
    const std::vector<std::string> names = TeamNames(swimmers, ";R1, Ann;R2, Bo;;", false);
    ASSERT_EQ(names.size(), 14u);
    EXPECT_EQ(names[0], "Eve S1");
    EXPECT_EQ(names[13], "[R]Bo R2");
    Rotation rotation;
    TeamPage(page, context, "Start No. 3 - Sharks", names, rotation);
    EXPECT_EQ(page[5], "Eve S1");
    EXPECT_EQ(page[14], "Eve S10");
    ++rotation.slice;
    TeamPage(page, context, "Start No. 3 - Sharks", names, rotation);
    // The second slice holds names 11 to 14 on index 5 to 8; the rest of the body is emptied.
    EXPECT_EQ(page[5], "Eve S11");
    EXPECT_EQ(page[8], "[R]Bo R2");
    EXPECT_EQ(page[9], "");
    ++rotation.slice;
    TeamPage(page, context, "Start No. 3 - Sharks", names, rotation);
    // Fourteen names fill two slices, so the third tick shows the first again.
    EXPECT_EQ(page[5], "Eve S1");
    // A figures page names nobody.
    context.figures = true;
    TeamPage(page, context, "Start No. 3 - Sharks", names, rotation);
    EXPECT_EQ(page[5], " ");
}

// The Scores page of the first entry with penalties of 0.5 and 1.0, under each scoring system.
class ScoresPages : public DemoScoreboard {
public:
    PageLines Scores(int line) {
        EXPECT_EQ(Setup(line), SetupResult::Ready);
        // The entry can be looked up only after Setup, which builds the scoring grid it is found
        // through.
        const int entry = EntryOf(1);
        // Penalties 1 and 3 are set and 2 and 4 left alone: the pages are expected to add up 1.5.
        // They are set after Setup, so the totals are those stored before.
        Entries().SetCell(EntryCol::Penalty1, entry, "0.5");
        Entries().SetCell(EntryCol::Penalty3, entry, "1.0");
        return Show(false);
    }
    PageLines Show(bool noDeductions) {
        PageLines page;
        // Every line starts with a known text, so a line the page does not write gives itself
        // away.
        page.fill("previous");
        const PageContext context{"Title", 0, true, false, session.layout.system2022, false, false};
        ScoresPage(page, competition, session, context, 1, noDeductions);
        return page;
    }
    // Leaves out the first three lines, so index k here is index k + 3 of the page.
    static std::vector<std::string> Lines(const PageLines& page) {
        return {page.begin() + 3, page.end()};
    }
};

// The demo's classic solo has two panels: the third panel's line keeps what the page held.
TEST_F(ScoresPages, AClassicEvent) {
    // The total is the plain sum of the panels, 7.1 + 7.2 = 14.3. The penalty is shown beside it
    // and the page does not take it off.
    EXPECT_EQ(Lines(Scores(3)),
              (std::vector<std::string>{
                  "Title", "OFFICIAL RESULTS", "Start No. 1 - PINEGROVE AQUANAUTS", " ",
                  "     J1   J2   J3   ", "Exe                     7.1000",
                  "A/I                     7.2000", "previous", " ",
                  "RANK 2  Pen. 1.5Total  14.3000", " ", " "}));
}

// Two panels: the third panel's line keeps what the page held, and the line after it too for
// a figures page (a routine's is blanked).
TEST_F(ScoresPages, ATwoPanelEventKeepsTheLinesItLeavesOut) {
    ASSERT_EQ(Setup(3), SetupResult::Ready);
    // The panel count is changed after Setup, so the page must read it from the timetable when it
    // is laid out.
    competition.main.GridTimeTable.SetCell(TimeTableCol::Panels, session.layout.eventRow, "2");
    PageLines page = Show(false);
    EXPECT_EQ(page[9].substr(0, 3), "A/I");
    EXPECT_EQ(page[10], "previous");
    EXPECT_EQ(page[11], " ");
    page.fill("previous");
    // The sixth flag makes this a figures page, whose panel lines begin with "#" and the panel
    // number.
    const PageContext figures{"Title", 0, true, false, false, true, false};
    ScoresPage(page, competition, session, figures, 1, false);
    EXPECT_EQ(page[9].substr(0, 3), "#2 ");
    EXPECT_EQ(page[10], "previous");
    EXPECT_EQ(page[11], "previous");
}

TEST_F(ScoresPages, ATechnicalRoutine) {
    // 22.8 + 23.1 + 30.3341 = 76.2341. Elements without points keep their label and get no number.
    EXPECT_EQ(Lines(Scores(8)),
              (std::vector<std::string>{
                  "Title", "OFFICIAL RESULTS", "Start No. 1 - PINEGROVE AQUANAUTS",
                  "     J1   J2   J3   ", "EXE                    22.8000",
                  "IMP                    23.1000", "EL1               ",
                  "EL2                    30.3341", "EL3               ", "EL4               ",
                  "EL5               ", "RANK 1  Pen. 1.5Total  76.2341"}));
}

TEST_F(ScoresPages, A2022EventWithAndWithoutSynchroDeductions) {
    const std::vector<std::string> shown{"Title",
                                         "OFFICIAL RESULTS",
                                         "Start No. 1 - MARLOW BAY SYNCHRO",
                                         " ",
                                         "Elements                          0.0000",
                                         "Artistic Impression               0.0000",
                                         "Synchronization                   0.0000",
                                         "",
                                         "Declared Difficulty               6.3500",
                                         "Actual Difficulty                 6.3500",
                                         " ",
                                         "RANK 1  Pen. 1.50         Total   0.0000"};
    EXPECT_EQ(Lines(Scores(5)), shown);
    const int entry = EntryOf(1);
    Entries().SetCell(EntryCol::Panel1Points, entry, "80.5000");
    // With the deductions hidden, the synchronization points come off the elements, 80.5 - 1.25 =
    // 79.25, and their own line turns to 40 blanks. The other ten lines must stay as they were.
    Entries().SetCell(EntryCol::Panel3Points, entry, "1.2500");
    std::vector<std::string> hidden = shown;
    hidden[4] = "Elements                         79.2500";
    hidden[6] = std::string(40, ' ');
    EXPECT_EQ(Lines(Show(true)), hidden);
    // In Chinese the panel labels are GB2312 bytes: two bytes a character.
    PageLines page;
    const PageContext chinese{"Title", ReportLanguage::Chinese, true, false, true, false, false};
    ScoresPage(page, competition, session, chinese, 1, false);
    // Ten bytes are five characters of the label, so a comparison must not cut at an odd position.
    EXPECT_EQ(page[7].substr(0, 10), "\xB1\xD8\xD7\xF6\xB6\xAF\xD7\xF7\xB7\xD6");
}

TEST_F(DemoScoreboard, PrevScoresSkipsScratchedRows) {
    ASSERT_EQ(Setup(test::GrowSolo2022(competition, 6)), SetupResult::Ready);
    // The place of the status column depends on the number of judges per panel, so it is worked
    // out from the layout of this event.
    const int status = ScoringCol::Status(session.layout.judgesPerPanel);
    session.ScoringGrid.SetCell(status, 4, "SCR");
    session.ScoringGrid.SetCell(status, 3, "SCR");
    // Going back from row 5, rows 4 and 3 are scratched, which makes row 2 the answer.
    EXPECT_EQ(PreviousScoresRow(session, 5), 2);
    // Row 1 has no row before it, and 0, the header row, stands for none.
    EXPECT_EQ(PreviousScoresRow(session, 1), 0);
    session.ScoringGrid.SetCell(status, 2, "SCR");
    session.ScoringGrid.SetCell(status, 1, "SCR");
    // With all four rows before it scratched, the search ends at row 1 although that one is
    // scratched too.
    EXPECT_EQ(PreviousScoresRow(session, 5), 1);
}

TEST(PenaltyText, PenaltiesAddUpAndNothingShowsNothing) {
    struct Case {
        std::array<const char*, 4> cells;
        bool system2022;
        const char* text;
    };
    StringGrid entries(EntryCol::Count, 2);
    // A text that is no number counts as nothing, and a minus sign is ignored: "-1" and "x" give
    // 1.00. The fourth penalty counts outside the 2022 system only. A sum of zero gives an empty
    // text, not "Pen. 0.00".
    for (const Case& c : std::vector<Case>{{{"0.5", "", "1.0", ""}, false, "Pen. 1.50"},
                                           {{"0.0", "0.00", " ", "0.0"}, false, ""},
                                           {{"", "", "", "2"}, false, "Pen. 2.00"},
                                           {{"", "", "", "2"}, true, ""},
                                           {{"-1", "x", "", ""}, false, "Pen. 1.00"}}) {
        // Walks through the case's cells in step with the columns. All four cells are written each
        // time, so nothing stays behind from the case before.
        int k = 0;
        for (int col :
             {EntryCol::Penalty1, EntryCol::Penalty2, EntryCol::Penalty3, EntryCol::Penalty4})
            entries.SetCell(col, 1, c.cells[static_cast<size_t>(k++)]);
        EXPECT_EQ(PenaltyText(entries, 1, c.system2022, 0), c.text) << c.cells[0];
    }
}

TEST(OfficialsPage, EachNamedOfficialGetsALabelAndANameLine) {
    ScoringSession session;
    session.layout.judgesPerPanel = 2;
    session.layout.threePanel = true;
    StringGrid& officials = session.ScoringOfficialsGrid;
    // The last row read below is 4 * 2 + 5 = 13, and with the header that takes 14 rows.
    officials.SetRowCount(14);
    officials.SetCell(1, 1, "WEBB, Ada");
    // The referee has no name, so both of the referee's lines, label and name, must come out
    // blank.
    officials.SetCell(1, 3, "");
    officials.SetCell(1, 6, "STONE, Cy");
    officials.SetCell(1, 9, "HALE, Di");    // figures: 4J + 1, the recorder
    officials.SetCell(1, 13, "MOSS, Eli");  // figures: 4J + 5, the chief judge
    PageContext context{"Team Free", 0, false, false, false, false, false};
    PageLines page;
    OfficialsPage(page, session, context);
    EXPECT_EQ(std::vector<std::string>(page.begin() + 3, page.end()),
              (std::vector<std::string>{"Team Free", " ", "Recorder", "   Ada WEBB", " ", " ", " ",
                                        " ", "Chief Judge", "   Cy STONE", " ", " "}));
    // The same grid is now read at other rows: with two judges a panel the recorder is in row 9
    // and the chief judge in row 13, not in 1 and 6.
    context.figures = true;
    context.language = ReportLanguage::Chinese;
    OfficialsPage(page, session, context);
    EXPECT_EQ(page[5], "\xBC\xC7\xB7\xD6\xD4\xB1");
    EXPECT_EQ(page[6], "   Di HALE");
    EXPECT_EQ(page[12], "   Eli MOSS");
}

// The 2022 technical controllers of a team event with three synchronization judges, as the
// officials window lists them: the STC alternate named blanks the line after the STC lines.
TEST_F(DemoScoreboard, TheTechnicalControllersOfA2022TeamInMainTxt) {
    ASSERT_EQ(Setup(test::GrowSolo2022(competition, 2)), SetupResult::Ready);
    StringGrid& tt = competition.main.GridTimeTable;
    // Turns the solo into a team event by its timetable cells, after Setup, so the page has to
    // look the event up in the timetable and not in what Setup found.
    tt.SetCell(TimeTableCol::Event, session.layout.eventRow, "3");
    tt.SetCell(TimeTableCol::Panels, session.layout.eventRow, "19");
    session.layout.judgesPerPanel = 5;
    StringGrid& officials = session.ScoringOfficialsGrid;
    // Rows 1 to 6 are the officials. Two panels of five judges and an alternate follow, 6 + 2 * 6
    // = 18, so the synchronization judges begin at row 19. Their alternate is row 22 and the
    // controllers are rows 23 to 26.
    officials = StringGrid(2, 27);
    for (int row = 1; row < 27; ++row)
        officials.SetCell(1, row, "P" + std::to_string(row) + ", Al");
    // A missing name blanks its line, and the third assistant keeps the line and the number it
    // would have had.
    officials.SetCell(1, 25, "");  // no second assistant controller
    PageContext context{"Team Technical", 0, false, false, true, false, false};
    PageLines page;
    JudgePanelPage(page, competition, session, context, 3);
    ASSERT_TRUE(WritePage(page, true, folder.Path()));
    EXPECT_EQ(*ReadFileBytes(folder.Path() / "Main.txt"),
              MainTxtOf({" ", " ", " ", " ", "Technical Controllers", "STC 1  Al P19",
                         "STC 2  Al P20", "STC 3  Al P21", "", "DTC    Al P23", "DATC 1 Al P24",
                         " ", "DATC 3 Al P26", " ", " "}));
    // An individual event has no synchronization panel.
    tt.SetCell(TimeTableCol::Event, session.layout.eventRow, "1");
    JudgePanelPage(page, competition, session, context, 3);
    EXPECT_EQ(page[5], " ");
    // Panel 1: the element judges and their alternate.
    JudgePanelPage(page, competition, session, context, 1);
    // The first panel starts after the six officials: rows 7 to 11 and the alternate in row 12.
    EXPECT_EQ(std::vector<std::string>(page.begin() + 4, page.begin() + 11),
              (std::vector<std::string>{"Elements", "Jd. 1 Al P7", "Jd. 2 Al P8", "Jd. 3 Al P9",
                                        "Jd. 4 Al P10", "Jd. 5 Al P11", "Alt:  Al P12"}));
}

// Judges of a figures panel and of a three-panel routine's third panel, alternate unnamed.
TEST_F(DemoScoreboard, JudgesOfAFiguresPanelAndOfAThreePanelRoutine) {
    ASSERT_EQ(Setup(kThreePanelSolo), SetupResult::Ready);
    const int judges = session.layout.judgesPerPanel;
    ASSERT_EQ(judges, 3);
    StringGrid& officials = session.ScoringOfficialsGrid;
    for (int row = 1; row < officials.RowCount(); ++row)
        officials.SetCell(1, row, "J" + std::to_string(row));
    // Row 2 * 4 + 3 + 7 = 18, the alternate of the third panel, whose judges are in rows 15 to 17.
    // Without a name there is no "Alt:" line but a blank one.
    officials.SetCell(1, 2 * (judges + 1) + judges + 7, "");
    PageContext context{"Solo Free", 0, false, false, false, false, false};
    PageLines page;
    JudgePanelPage(page, competition, session, context, 3);
    EXPECT_EQ(
        std::vector<std::string>(page.begin() + 4, page.begin() + 9),
        (std::vector<std::string>{"Difficulty ", "Jd. 1 J15", "Jd. 2 J16", "Jd. 3 J17", " "}));
    // A figures event has its judges one panel after the other from row 1, with no alternate in
    // between: panel 2 begins at 3 + 1 = 4. Its alternate stands further down, in row 19.
    session.layout.threePanel = false;
    context.figures = true;
    JudgePanelPage(page, competition, session, context, 2);
    EXPECT_EQ(
        std::vector<std::string>(page.begin() + 4, page.begin() + 9),
        (std::vector<std::string>{"Panel 2", "Jd. 1 J4", "Jd. 2 J5", "Jd. 3 J6", "Alt:  J19"}));
}

// The officials of a three-panel and of a 2022 event: rows 1, 2, 3 and 6 of their window.
TEST_F(DemoScoreboard, OfficialsOfAThreePanelAndA2022EventInMainTxt) {
    for (int line : {kThreePanelSolo, 5}) {
        ASSERT_EQ(Setup(line), SetupResult::Ready);
        StringGrid& officials = session.ScoringOfficialsGrid;
        for (int row = 1; row <= 6; ++row)
            officials.SetCell(1, row, "O" + std::to_string(row) + ", Bo");
        // A name of one blank counts as unnamed. Rows 4 and 5 do have names and still must not
        // appear, as the page shows rows 1, 2, 3 and 6 only.
        officials.SetCell(1, 3, " ");
        PageContext context{"Event", 0, false, false, line == 5, false, false};
        PageLines page;
        OfficialsPage(page, session, context);
        ASSERT_TRUE(WritePage(page, true, folder.Path()));
        EXPECT_EQ(*ReadFileBytes(folder.Path() / "Main.txt"),
                  MainTxtOf({" ", " ", " ", "Event", " ", "Recorder", "   Bo O1", "Referee",
                             "   Bo O2", " ", " ", "Chief Judge", "   Bo O6", " ", " "}))
            << line;
    }
}

// The overall page of a 2022 routine that carries its figures' points: the carry-over line and
// the final line with the overall rank after the "/".
TEST_F(ScoresPages, OverallScoresOfA2022EventWithCarryOver) {
    ASSERT_EQ(Setup(5), SetupResult::Ready);
    const int entry = EntryOf(1);
    Entries().SetCell(EntryCol::Penalty1, entry, "0.5");
    Entries().SetCell(EntryCol::Penalty3, entry, "1.0");
    Entries().SetCell(EntryCol::CarriedPoints, entry, "12.5000");
    Entries().SetCell(EntryCol::ChampionshipTotal, entry, "90.1234");
    competition.main.GridTimeTable.SetCell(TimeTableCol::CarryOverFigures, session.layout.eventRow,
                                           "1");
    // The rank cell holds two ranks, the routine's before the "/" and the overall one after it:
    // this page shows RANK 2.
    session.ScoringGrid.SetCell(ScoringCol::Rank, 1, "1/2");
    // The carried points count as shown when their column has a width, so the test opens the
    // column before laying out the page.
    session.colWidths[ScoringCol::CarriedPoints] = 40;
    PageLines page;
    page.fill("previous");
    const PageContext context{"Title", 0, true, false, true, false, false};
    OverallScoresPage(page, competition, session, context, 1, false);
    ASSERT_TRUE(WritePage(page, true, folder.Path()));
    EXPECT_EQ(
        *ReadFileBytes(folder.Path() / "Main.txt"),
        MainTxtOf(
            {" ", " ", " ", "Title", "OFFICIAL RESULTS", "Start No. 1 - MARLOW BAY SYNCHRO", " ",
             "Elements                          0.0000", "Artistic Impression               0.0000",
             "Synchronization                   0.0000", "",
             "Declared Difficulty               6.3500", "Actual Difficulty                 6.3500",
             std::string(24, ' ') + "Figures  12.5000",
             "RANK 2  Pen. 1.50 Final Results  90.1234"}));
    // Without carried figures the technical routine's points are carried, and with the overall
    // column hidden the page is the routine's own.
    competition.main.GridTimeTable.SetCell(TimeTableCol::CarryOverFigures, session.layout.eventRow,
                                           "0");
    OverallScoresPage(page, competition, session, context, 1, false);
    // The amount stays the same 12.5000; the timetable cell decides the label in front of it.
    EXPECT_EQ(page[13], std::string(14, ' ') + "Technical Routine  12.5000");
    session.colWidths[ScoringCol::CarriedPoints] = 0;
    OverallScoresPage(page, competition, session, context, 1, false);
    // The other half of the rank cell and the routine's own total: RANK 1 and 0.0000 in place of 2
    // and 90.1234.
    EXPECT_EQ(page[14], "RANK 1  Pen. 1.50         Total   0.0000");
}

// The ranks page with a tie, as Main.txt holds it.
TEST_F(DemoScoreboard, RanksWithATieInMainTxt) {
    ASSERT_EQ(Setup(test::GrowSolo2022(competition, 3)), SetupResult::Ready);
    test::FallingTotals(competition);
    // Order 1 has 299 already, so this lifts order 2 level with it and leaves order 3 at 297.
    for (int row = 1; row < Entries().RowCount(); ++row)
        if (Entries().Cell(EntryCol::Group, row) == "1" &&
            Entries().Cell(EntryCol::Event, row) == "1" &&
            Entries().Cell(EntryCol::Order, row) != "3")
            Entries().SetCell(EntryCol::Score, row, "299.0000");
    RebuildStandings(competition, session, standings);
    const std::string name = ClubDisplayName(1, standings.Cell(ScoreboardCol::Name, 1));
    PageLines page;
    Rotation rotation;
    RanksPage(page, standings, {"Solo Technical", 0, false, false, true, false, false},
              ScoreboardCol::Routine, rotation);
    ASSERT_TRUE(WritePage(page, true, folder.Path()));
    auto line = [&](const char* rank, const char* total) {
        // The rank, a blank and the name fill 30 characters; two blanks and the eight of the total
        // bring the line to 40. The rank is given with its own blank, "1 ", to take two places.
        return PadRight(std::string(rank) + " " + name, 30) + "  " + total;
    };
    EXPECT_EQ(
        *ReadFileBytes(folder.Path() / "Main.txt"),
        MainTxtOf({" ", " ", " ", "Solo Technical", "UNOFFICIAL RESULTS", line("1 ", "299.0000"),
                   line("1 ", "299.0000"), line("3 ", "297.0000"), "", "", "", "", "", "", ""}));
}

// Typing, the cursor's way round the twelve rows and the alignment of a row.
TEST(ScoreboardContent, CellsKeepOneCharacterAndTheCursorWrapsRound) {
    ScoreboardContent content;
    // Typing into a filled cell can leave two characters in it. The last one is kept, and the
    // cursor goes on to the next column.
    content.SetCell(1, 1, "ab");
    content.KeyReleased(true);
    EXPECT_EQ(content.Cell(1, 1), "b");
    EXPECT_EQ(content.CursorColumn(), 2);
    content.KeyReleased(true);  // an empty cell stays empty
    EXPECT_EQ(content.Cell(1, 2), "");
    // The last cell of the last row: the next position is the first cell of row 1. At the end of
    // another row the cursor goes to the start of the row below.
    content.MoveCursor(12, 40);
    content.KeyReleased(true);
    EXPECT_EQ(std::pair(content.CursorRow(), content.CursorColumn()), std::pair(1, 1));
    content.MoveCursor(3, 40);
    content.KeyReleased(true);
    EXPECT_EQ(std::pair(content.CursorRow(), content.CursorColumn()), std::pair(4, 1));
    content.KeyReleased(false);  // an arrow key leaves the cursor where the grid put it
    EXPECT_EQ(content.CursorColumn(), 1);

    struct Case {
        RowAlignment alignment;
        std::string row;
    };
    for (const Case& c : std::vector<Case>{
             {RowAlignment::Center, std::string(16, ' ') + "WELCOME" + std::string(16, ' ') + " "},
             {RowAlignment::Left, "WELCOME" + std::string(33, ' ')},
             {RowAlignment::Right, std::string(33, ' ') + "WELCOME"}}) {
        content.SetRows({});
        content.MoveCursor(2, 1);
        // The word starts at column 5 with empty cells on both sides, so none of the three
        // alignments finds it already in place.
        for (int k = 0; k < 7; ++k) content.SetCell(2, 5 + k, std::string(1, "WELCOME"[k]));
        content.Align(c.alignment);
        EXPECT_EQ(content.RowText(2), c.row);
    }
    // The row is right-aligned from the last case, so centring has to take those 33 blanks away
    // before it sets new ones.
    content.Align(RowAlignment::Center);
    EXPECT_EQ(content.Cell(2, 40), "");
    EXPECT_EQ(content.Cell(2, 39), " ");

    // A page text fills the rows it reaches; the others keep what they held.
    content.LoadPage("x\r\nx\r\nx\r\n" + std::string(45, 'A') + "\r\nB\r\n");
    EXPECT_EQ(content.RowText(1), std::string(40, 'A'));
    EXPECT_EQ(content.RowText(2), "B" + std::string(39, ' '));
    EXPECT_EQ(content.RowText(3), std::string(40, ' '));
}

class TemplateFiles : public testing::Test {
public:
    // Runs the save dialog in the fixture's own folder. The name to type, and the answer if the
    // file exists, must be queued before the call; the result is the name saved, or empty if
    // nothing was.
    std::optional<std::string> Save(std::string_view text,
                                    CodePage codePage = CodePage::Windows1252) {
        return SaveTemplateAs(ui, folder.Path(), codePage, "Name your Template", "New File Name",
                              "", text);
    }
    TempFolder folder;
    ScriptedUi ui;
};

TEST_F(TemplateFiles, ANameIsMadeSafeAndAnExistingTemplateIsKeptOnNo) {
    ui.QueueInput("Half/Time");
    EXPECT_EQ(Save("first"), "Half_Time");  // the "Templates" folder is made
    ui.QueueInput("Half/Time");
    ui.QueueAnswer(Answer::No);
    EXPECT_EQ(Save("second"), std::nullopt);
    // The one message is the question of the second save, so the first save asked nothing.
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, "File already exists, overwrite");
    EXPECT_EQ(*ReadFileBytes(TemplatePath(folder.Path(), "Half_Time")), "first");
    ui.QueueInput("Half/Time");
    ui.QueueAnswer(Answer::Yes);
    EXPECT_EQ(Save("third"), "Half_Time");
    EXPECT_EQ(*ReadFileBytes(TemplatePath(folder.Path(), "Half_Time")), "third");
    EXPECT_TRUE(ui.Faults().empty());
    ui.QueueInput("");
    EXPECT_EQ(Save("x"), std::nullopt);  // an empty name ends quietly
    // Still the two questions about overwriting: the empty name brought up no message.
    EXPECT_EQ(ui.Messages().size(), 2u);
}

// A template is named on disk as every export names its files from a text: UTF-8 from the
// competition's code page, no control character or path, cut to what the file system takes.
// The list shows each name in the code page and finds its file again, an earlier version's
// windows-1252 name too.
TEST_F(TemplateFiles, NamesAreTheExportsDiskNamesShownInTheCompetitionsCodePage) {
    namespace fs = std::filesystem;
    std::string longest;  // as much of a name of 300 "é" as the file system takes
    // File names commonly hold 255 bytes. An "é" takes two in UTF-8, so 125 of them and ".txt"
    // make 254, and one more would make 256.
    for (int n = 0; n < 125; ++n) longest += "é";
    const struct {
        std::string typed;
        CodePage codePage;
        std::string onDisk;
        std::string shown;
    } cases[] = {
        {"C\xE9r\xE9monie", CodePage::Windows1252, "Cérémonie.txt", "C\xE9r\xE9monie"},
        {"\xB1\xD5\xC4\xBB", CodePage::Gbk, "闭幕.txt", "\xB1\xD5\xC4\xBB"},
        {"..", CodePage::Windows1252, "__.txt", "__"},
        {"tab\there\x1B", CodePage::Windows1252, "tab_here_.txt", "tab_here_"},
        {std::string(300, '\xE9'), CodePage::Windows1252, longest + ".txt",
         std::string(125, '\xE9')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // A folder for each case, so the one file found in it must be the one just saved.
        TempFolder data;
        ui.QueueInput(c.typed);
        const std::optional<std::string> saved =
            SaveTemplateAs(ui, data.Path(), c.codePage, "Name your Template", "New File Name",
                           "", "text");
        ASSERT_TRUE(saved);
        const std::set<std::string> files = Entries(data.Path() / "Templates");
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(*files.begin(), c.onDisk);
        // The result is the name after it was made safe and cut, back in the code page, and not
        // what was typed: ".." comes back as "__".
        EXPECT_EQ(*saved, c.shown);
        EXPECT_EQ(TemplateNames(data.Path(), c.codePage), std::vector<std::string>{*saved});
        // The name handed back has to lead to the file again, for reading here and for deleting
        // below; both need the same code page as the save.
        EXPECT_EQ(*ReadFileBytes(TemplatePath(data.Path(), *saved, c.codePage)), "text");
        ASSERT_TRUE(DeleteTemplate(TemplatePath(data.Path(), *saved, c.codePage)));
        EXPECT_TRUE(TemplateNames(data.Path(), c.codePage).empty());
    }
    // A template an earlier version named with windows-1252 bytes.
    fs::create_directory(folder.Path() / "Templates");
    // This name is a bare windows-1252 byte on disk, not UTF-8. It has to be listed with the same
    // byte, and the path made from that name must reach this file and not a UTF-8 spelling of it.
    WriteBytes(folder.Path() / "Templates" / "F\xEAte.txt", "old");
    EXPECT_EQ(TemplateNames(folder.Path()), std::vector<std::string>{"F\xEAte"});
    EXPECT_EQ(*ReadFileBytes(TemplatePath(folder.Path(), "F\xEAte")), "old");
    // A template gone, or a folder in its place, is not deleted, and the result says why.
    fs::create_directory(folder.Path() / "Templates" / "Folder.txt");
    const FileResult folderDeleted = DeleteTemplate(TemplatePath(folder.Path(), "Folder"));
    // The folder has the name of a template but is refused with its own error and stays, while a
    // name that does not exist gives another, so a caller can tell the two apart.
    EXPECT_EQ(folderDeleted.error, EISDIR);
    EXPECT_TRUE(fs::is_directory(folder.Path() / "Templates" / "Folder.txt"));
    EXPECT_EQ(DeleteTemplate(TemplatePath(folder.Path(), "Gone")).error, ENOENT);
}

}  // namespace
}  // namespace tw
