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
#include "devices/scoreboard_page.h"
#include "devices/scoreboard_pages.h"
#include "devices/scoreboard_standings.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/file_read.h"
#include "platform/files/temp_folder.h"
#include "platform/text/text_file.h"
#include "scoring/event_grids.h"
#include "scoring/scoring_setup.h"

namespace tw {
namespace {

using namespace std::chrono;

const ClockTime kNow = ClockTime(local_days(year(2026) / 5 / 2)) + hours(14);

constexpr int kThreePanelSolo = 4;  // the solos of group 6, three panels of three judges

// The demo competition with an event chosen on the Scoring page.
class DemoScoreboard : public testing::Test {
public:
    DemoScoreboard() {
        std::filesystem::copy(TIDEWELL_DEMO, folder.Path(),
                              std::filesystem::copy_options::recursive);
        competition.main.DataFolder = folder.Path();
        LoadCompetition(competition, ui, 1920);
    }
    SetupResult Setup(int line) {
        const std::vector<std::string> lines = BuildScoringEventList(competition);
        session.eventTitle = lines[static_cast<size_t>(line)];
        return SetupScoringEvent(session, competition, line, {ui, kNow}, {});
    }
    StringGrid& Entries() { return competition.main.GridTeamComposition; }
    int EntryOf(int row) { return EntryRowOf(session.ScoringGrid, row, Entries()); }
    // Entry rows of the solos of groups 5 and 6.
    std::vector<int> Solos() {
        std::vector<int> rows;
        for (int row = 1; row < Entries().RowCount(); ++row)
            if (Entries().Cell(EntryCol::Event, row) == "1" &&
                Entries().Cell(EntryCol::Group, row) != "1")
                rows.push_back(row);
        return rows;
    }
    // Column `col` of every standings row.
    std::vector<std::string> Column(int col) {
        std::vector<std::string> cells;
        for (int row = 1; row < standings.RowCount(); ++row)
            cells.push_back(standings.Cell(col, row));
        return cells;
    }

    TempFolder folder;
    Competition competition;
    ScriptedUi ui;
    ScoringSession session;
    StringGrid standings{1, 1};
};

// Groups 5 and 6 swum together: every solo of both, in entry order, but no scratched or
// pre-swimming one.
TEST_F(DemoScoreboard, AMergedEventListsBothGroupsWithoutScratchedOrPreSwimmers) {
    competition.main.GridTimeTable.SetCell(TimeTableCol::MergeGroup, 4, "6");
    const std::vector<int> solos = Solos();
    ASSERT_EQ(solos.size(), 7u);
    Entries().SetCell(EntryCol::Status, solos[1], "SCR");
    Entries().SetCell(EntryCol::Status, solos[2], "PRE");
    ASSERT_EQ(Setup(kThreePanelSolo), SetupResult::Ready);
    Entries().SetCell(EntryCol::Panel1Marks, solos[0], ";7.5^1;;8^2;");
    session.layout.threePanel = false;

    RebuildStandings(competition, session, standings);

    std::vector<std::string> orders;
    for (int k : {0, 3, 4, 5, 6})
        orders.push_back(PadLeft(Entries().Cell(EntryCol::Order, solos[k]), 3));
    EXPECT_EQ(Column(ScoreboardCol::Order), orders);
    EXPECT_TRUE(session.layout.threePanel);
    // Three judges a panel; an empty judge field counts as 0.0.
    EXPECT_EQ(standings.Cell(ScoreboardCol::Marks, 1).substr(0, 15), "  7.5  0.0    8");
    EXPECT_EQ(standings.Cell(ScoreboardCol::AllMarks, 1).size(), 6u * 5 + 25u * 5);
}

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
    EXPECT_EQ(DuetScoreboardName(" ;SMITH, Anna;JONES, Beth; ", false, false),
              "A. SMITH  B. JONES");
    // In Chinese the names stay whole.
    EXPECT_EQ(DuetScoreboardName(";SMITH, Anna;JONES, Beth;", true, false),
              "Anna SMITH  Beth JONES");
    // A name without a comma is kept as it stands.
    EXPECT_EQ(DuetScoreboardName(";KIM;LEE;", false, false), "KIM  LEE");
}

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
        return bytes ? *bytes : "(missing)";
    }
    TempFolder folder;
};

// The file holds the fifteen fitted lines and five filler lines, and nothing of a longer page
// written before it; the buffer keeps the fitted lines.
TEST_F(PageFile, APageReplacesTheFileWhole) {
    PageLines page;
    page.fill(std::string(30, 'L') + " " + std::string(30, 'M'));
    ASSERT_TRUE(WritePage(page, true, folder.Path()));
    EXPECT_EQ(page[0], std::string(30, 'L'));
    PageLines shorter;
    shorter[3] = "START LIST";
    ASSERT_TRUE(WritePage(shorter, true, folder.Path()));
    std::string expected = "\r\n\r\n\r\nSTART LIST\r\n";
    for (int k = 5; k <= 15; ++k) expected += "\r\n";
    for (int k = 16; k <= 20; ++k) expected += "          \r\n";
    EXPECT_EQ(MainTxt(), expected);
}

TEST_F(PageFile, WithGenerationOffNoFileIsTouched) {
    PageLines page;
    page[0] = std::string(30, 'L') + " " + std::string(30, 'M');
    EXPECT_TRUE(WritePage(page, false, folder.Path()));
    EXPECT_EQ(MainTxt(), "(missing)");
    EXPECT_EQ(page[0].size(), 61u);
}

TEST_F(PageFile, AFileThatCannotBeWrittenIsReported) {
    std::filesystem::create_directory(folder.Path() / "Main.txt");
    PageLines page;
    EXPECT_FALSE(WritePage(page, true, folder.Path()));
}

TEST_F(PageFile, TemplatesAreListedByNameAndShownFromLineFour) {
    EXPECT_TRUE(TemplateNames(folder.Path()).empty());
    std::filesystem::create_directory(folder.Path() / "Templates");
    std::array<std::string, kTemplateRows> rows;
    rows[0] = "WELCOME";
    rows[11] = std::string(45, 'w');
    ASSERT_TRUE(WriteFileAtomic(TemplatePath(folder.Path(), "Welcome"), TemplateFileText(rows)));
    ASSERT_TRUE(WriteFileAtomic(TemplatePath(folder.Path(), "Break"), "\r\n\r\n\r\nSHORT\r\n"));
    ASSERT_TRUE(WriteFileAtomic(folder.Path() / "Templates" / "notes.doc", "x"));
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
    PageLines page;
    Rotation rotation;
    std::vector<std::string> shown;
    for (int tick = 0; tick < ticks; ++tick, ++rotation.slice) {
        FillRotatingBody(page, rows, rotation);
        shown.push_back(page[5] + "-" + page[14]);
    }
    return shown;
}

TEST(Rotation, SlicesOfTenRowsComeRoundWithoutAnEmptyBody) {
    EXPECT_EQ(Ticks(20, 4), (std::vector<std::string>{"r1-r10", "r11-r20", "r1-r10", "r11-r20"}));
    EXPECT_EQ(Ticks(25, 4), (std::vector<std::string>{"r1-r10", "r11-r20", "r21-", "r1-r10"}));
    EXPECT_EQ(Ticks(3, 2), (std::vector<std::string>{"r1-", "r1-"}));
    EXPECT_FALSE(Rotation{}.Rotates(10));
    EXPECT_TRUE(Rotation{}.Rotates(11));
}

// The start list of twenty solos as Main.txt holds it at its first two ticks.
TEST_F(DemoScoreboard, TheStartListOfTwentyRowsInMainTxt) {
    ASSERT_EQ(Setup(test::GrowSolo2022(competition, 20)), SetupResult::Ready);
    RebuildStandings(competition, session, standings);
    ASSERT_EQ(standings.RowCount(), 21);
    const std::string name = Trim(standings.Cell(ScoreboardCol::Name, 1));
    PageContext context{"Solo Technical", 0, false, false, true, false, false};
    PageLines page;
    Rotation rotation;
    std::string expected = " \r\n \r\n \r\nSolo Technical\r\nSTART LIST\r\n";
    for (int k = 1; k <= 10; ++k)
        expected += (k < 10 ? std::to_string(k) + "  " : "10 ") + name + "\r\n";
    for (int k = 16; k <= 20; ++k) expected += "          \r\n";
    StartListPage(page, standings, context, rotation);
    ASSERT_TRUE(WritePage(page, true, folder.Path()));
    EXPECT_EQ(*ReadFileBytes(folder.Path() / "Main.txt"), expected);

    ++rotation.slice;
    StartListPage(page, standings, context, rotation);
    EXPECT_EQ(page[5], "11 " + name);
    EXPECT_EQ(page[14], "20 " + name);
    // With the declared difficulty shown it comes between the order and the name.
    context.showDD = true;
    StartListPage(page, standings, context, rotation);
    EXPECT_EQ(page[5], "11 " + standings.Cell(ScoreboardCol::DeclaredDD, 11) + " " + name);
}

// Equal totals share a rank and the next one takes its place.
TEST(RanksPage, EqualTotalsShareARank) {
    StringGrid standings(ScoreboardCol::Count, 1);
    const std::vector<std::array<const char*, 3>> rows{{"  1", "ABCD-Dolphins", " 80.0000"},
                                                       {"  2", "Sharks", " 90.0000"},
                                                       {"  3", "Seals", " 90.0000"},
                                                       {"  4", "Otters", "  0.0000"}};
    for (const auto& [order, name, total] : rows) {
        const int r = standings.RowCount();
        standings.InsertRow(r);
        standings.SetCell(ScoreboardCol::Order, r, order);
        standings.SetCell(ScoreboardCol::Name, r, name);
        standings.SetCell(ScoreboardCol::Routine, r, total);
        standings.SetCell(ScoreboardCol::Final, r, total);
    }
    PageLines page;
    Rotation rotation;
    RanksPage(page, standings, {"Team Free", 0, true, false, false, false, false},
              ScoreboardCol::Routine, rotation);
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
    EXPECT_EQ(clock.Tick(1059.9, 0), "TIME: 0:59");
    EXPECT_EQ(clock.Stop(1065.37, 0), "TIME: 1:05.3");
    // Started again without Reset, the stopped time counts.
    clock.Start(2000);
    EXPECT_EQ(clock.Tick(2000, 0), "TIME: 16:40");
    EXPECT_EQ(clock.Tick(1000 + 5999, 0), "TIME: 99:59");
    EXPECT_EQ(clock.Tick(1000 + 6000, 0), "TIME: 0:00");
    EXPECT_EQ(clock.Tick(1000 + 6005, 0), "TIME: 0:05");
    EXPECT_EQ(clock.Reset(0), "TIME: 0:00.0");
    clock.Start(50);
    EXPECT_EQ(clock.Tick(52, 0), "TIME: 0:02");
}

// Two solos tied at the top both get gold: the second row of the standings is labelled by its
// rank, and the page lists the solo's swimmer and reserve.
TEST_F(DemoScoreboard, TiedWinnersShareTheGoldMedal) {
    const int line = test::GrowSolo2022(competition, 3);
    ASSERT_EQ(Setup(line), SetupResult::Ready);
    test::FallingTotals(competition);
    int second = 0;
    for (int row = 1; row < Entries().RowCount(); ++row)
        if (Entries().Cell(EntryCol::Group, row) == "1" &&
            Entries().Cell(EntryCol::Event, row) == "1" &&
            Entries().Cell(EntryCol::Order, row) != "3") {
            Entries().SetCell(EntryCol::Score, row, "299.0000");
            if (Entries().Cell(EntryCol::Order, row) == "2") second = row;
        }
    Entries().SetCell(EntryCol::Reserves, second, ";RESERVE, Ria;");
    RebuildStandings(competition, session, standings);
    const PageContext context{"Solo Technical", 0, false, false, true, false, false};
    PageLines page;
    Rotation rotation;
    const std::string name = EntryName(competition, second, false);
    ASSERT_TRUE(MedalsPage(page, competition, standings, context, 2, ScoreboardCol::Routine,
                           session.layout.eventRow, rotation));
    EXPECT_EQ(page[4], "Gold Medal - " + name);
    EXPECT_EQ(page[6], "[R]Ria RESERVE");
    ASSERT_TRUE(MedalsPage(page, competition, standings, context, 3, ScoreboardCol::Routine,
                           session.layout.eventRow, rotation));
    EXPECT_EQ(page[4].substr(0, 15), "Bronze Medal - ");
    EXPECT_FALSE(MedalsPage(page, competition, standings, context, 4, ScoreboardCol::Routine,
                            session.layout.eventRow, rotation));
}

TEST(TeamPages, EntryLinesAndTheTeamInTwoHalves) {
    PageContext context{"Team Free", 0, false, false, false, false, false};
    EXPECT_EQ(EntryLine(context, "3", "Sharks"), "Start No. 3 - Sharks");
    EXPECT_EQ(EntryLine(context, "-1", "Sharks"), "Pre -1 - Sharks");
    PageLines page;
    PresentTeamPage(page, context, "3", "Sharks");
    EXPECT_EQ(std::vector<std::string>(page.begin(), page.begin() + 7),
              (std::vector<std::string>{"", "", "", "Team Free", "Start No. 3", "Sharks", " "}));

    std::string swimmers = ";";
    for (int k = 1; k <= 12; ++k) swimmers += "S" + std::to_string(k) + ", Eve;";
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
    EXPECT_EQ(page[5], "Eve S11");
    EXPECT_EQ(page[8], "[R]Bo R2");
    EXPECT_EQ(page[9], "");
    ++rotation.slice;
    TeamPage(page, context, "Start No. 3 - Sharks", names, rotation);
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
        const int entry = EntryOf(1);
        Entries().SetCell(EntryCol::Penalty1, entry, "0.5");
        Entries().SetCell(EntryCol::Penalty3, entry, "1.0");
        return Show(false);
    }
    PageLines Show(bool noDeductions) {
        PageLines page;
        page.fill("previous");
        const PageContext context{"Title", 0, true, false, session.layout.system2022, false, false};
        ScoresPage(page, competition, session, context, 1, noDeductions);
        return page;
    }
    static std::vector<std::string> Lines(const PageLines& page) {
        return {page.begin() + 3, page.end()};
    }
};

TEST_F(ScoresPages, AClassicEvent) {
    EXPECT_EQ(Lines(Scores(3)),
              (std::vector<std::string>{
                  "Title", "OFFICIAL RESULTS", "Start No. 1 - PINEGROVE AQUANAUTS", " ",
                  "     J1   J2   J3   ", "Exe                     7.1000",
                  "A/I                     7.2000", "Dif                     7.0000", " ",
                  "RANK 2  Pen. 1.5Total  71.0435", " ", " "}));
}

TEST_F(ScoresPages, ATechnicalRoutine) {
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
    Entries().SetCell(EntryCol::Panel3Points, entry, "1.2500");
    std::vector<std::string> hidden = shown;
    hidden[4] = "Elements                         79.2500";
    hidden[6] = std::string(40, ' ');
    EXPECT_EQ(Lines(Show(true)), hidden);
}

TEST_F(DemoScoreboard, PrevScoresSkipsScratchedRows) {
    ASSERT_EQ(Setup(test::GrowSolo2022(competition, 6)), SetupResult::Ready);
    const int status = ScoringCol::Status(session.layout.judgesPerPanel);
    session.ScoringGrid.SetCell(status, 4, "SCR");
    session.ScoringGrid.SetCell(status, 3, "SCR");
    EXPECT_EQ(PreviousScoresRow(session, 5), 2);
    EXPECT_EQ(PreviousScoresRow(session, 1), 0);
    session.ScoringGrid.SetCell(status, 2, "SCR");
    session.ScoringGrid.SetCell(status, 1, "SCR");
    EXPECT_EQ(PreviousScoresRow(session, 5), 1);
}

TEST(PenaltyText, PenaltiesAddUpAndNothingShowsNothing) {
    struct Case {
        std::array<const char*, 4> cells;
        bool system2022;
        const char* text;
    };
    StringGrid entries(EntryCol::Count, 2);
    for (const Case& c : std::vector<Case>{{{"0.5", "", "1.0", ""}, false, "Pen. 1.50"},
                                           {{"0.0", "0.00", " ", "0.0"}, false, ""},
                                           {{"", "", "", "2"}, false, "Pen. 2.00"},
                                           {{"", "", "", "2"}, true, ""},
                                           {{"-1", "x", "", ""}, false, "Pen. 1.00"}}) {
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
    StringGrid& officials = session.ScoringOfficialsGrid;
    officials.SetRowCount(14);
    officials.SetCell(1, 1, "WEBB, Ada");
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
    context.figures = true;
    context.language = ReportLanguage::Chinese;
    OfficialsPage(page, session, context);
    EXPECT_EQ(page[5], "\xBC\xC7\xB7\xD6\xD4\xB1");
    EXPECT_EQ(page[6], "   Di HALE");
    EXPECT_EQ(page[12], "   Eli MOSS");
}

}  // namespace
}  // namespace tw
