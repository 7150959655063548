#include "devices/standings_feeds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "data/grid_layouts.h"
#include "data/settings_file.h"
#include "data/text_helpers.h"
#include "devices/grown_event.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/file_call_hook.h"
#include "platform/files/temp_folder.h"
#include "platform/text/text_file.h"
#include "scoring/entry_panel.h"
#include "scoring/event_grids.h"
#include "scoring/scoring2022.h"
#include "scoring/scoring_setup.h"
#include "support/demo_events.h"
#include "support/expected_files.h"

namespace tw {
namespace {

using namespace std::chrono;

// 2 May 2026, 14:03:07: every file of a pass carries the time it was written.
const ClockTime kNow =
    ClockTime(local_days(year(2026) / 5 / 2)) + hours(14) + minutes(3) + seconds(7);

class DemoFeeds : public testing::Test {
public:
    DemoFeeds() {
        std::filesystem::copy(TIDEWELL_DEMO, folder.Path(),
                              std::filesystem::copy_options::recursive);
        competition.main.DataFolder = folder.Path();
        LoadCompetition(competition, ui, 1920);
        lines = BuildScoringEventList(competition);
    }
    // The event of line `line` chosen on the Scoring page.
    SetupResult Setup(int line) {
        lines = BuildScoringEventList(competition);
        session.eventTitle = lines[static_cast<size_t>(line)];
        return SetupScoringEvent(session, competition, line, {ui, kNow}, {});
    }
    StringGrid& TimeTable() { return competition.main.GridTimeTable; }
    StringGrid& Entries() { return competition.main.GridTeamComposition; }
    int EntryOf(int row) { return EntryRowOf(session.ScoringGrid, row, Entries()); }
    FeedResult Pass(bool finished = false) {
        return feeds.WriteResultsFeeds(competition, session, {finished, false, false, kNow});
    }
    std::string File(std::string_view name) { return ReadBytes(folder.Path() / std::string(name)); }
    // The selected entry scored with every mark `mark` (and its alternates), then the commit.
    void Score(const std::string& mark) {
        // The last entry ends the event, even one whose panels would go round again.
        const bool advance = session.ScoringGrid.CurrentRow() < session.ScoringGrid.RowCount() - 1;
        if (session.panelKind == EntryPanelKind::System2022) {
            JudgeGridPanel& panel = session.panel2022;
            const int n = panel.elements.ElementCount;
            for (int row = 1; row <= n + 6; ++row)
                for (int judge = 2; judge <= panel.judges + 1; ++judge)
                    panel.JudgeGrid.SetCell(judge, row, row > n + 3 ? "0" : mark);
            ASSERT_TRUE(StoreEntryScores2022(session, competition, advance, {ui, kNow}).stored);
            return;
        }
        ScoreEntryPanel& panel = session.ThreePanelOrClassicPanel();
        for (int row = 1; row <= ScoreEntryPanel::kRows; ++row)
            for (int slot = 1; slot <= 8; ++slot)
                if (panel.Shown({row, slot})) panel.Mark({row, slot}) = mark;
        ASSERT_TRUE(CommitRow(session, competition, advance, {ui, kNow}).stored);
    }

    // The five files of a pass against the expected ones of `stage` (TIDEWELL_UPDATE_GOLDEN
    // writes them instead, to be read over before they are kept).
    void ExpectGolden(const std::string& stage) {
        const std::filesystem::path expected =
            std::filesystem::path(TIDEWELL_GOLDEN) / "devices" / stage;
        for (std::string_view name : kFeedFiles) {
            const std::filesystem::path file = expected / std::string(name);
            if (std::getenv("TIDEWELL_UPDATE_GOLDEN")) {
                std::filesystem::create_directories(expected);
                std::ofstream(file, std::ios::binary) << File(name);
                continue;
            }
            const std::string actual = File(name);
            const std::string wanted = ReadBytes(file);
            EXPECT_EQ(actual, wanted)
                << stage << "/" << name << ": " << FirstDifference(actual, wanted);
        }
    }

    TempFolder folder;
    std::vector<std::string> lines;
    Competition competition;
    ScriptedUi ui;
    ScoringSession session;
    ResultsFeeds feeds;
};

// The demo's events scored from the first entry to the last: the files before the first
// commit, after it and at the final write.
struct GoldenEvent {
    const char* name;
    int line;
    std::function<void(DemoFeeds&)> prepare;
};

class GoldenFeeds : public DemoFeeds, public testing::WithParamInterface<GoldenEvent> {};

TEST_P(GoldenFeeds, EachPassWritesTheExpectedFiles) {
    const GoldenEvent& event = GetParam();
    if (event.prepare) event.prepare(*this);
    ASSERT_EQ(Setup(event.line), SetupResult::Ready);
    ASSERT_EQ(Pass().outcome, FeedOutcome::Written);
    ExpectGolden(std::string(event.name) + "/first");
    const std::array<const char*, 5> marks{"7.5", "8.0", "7.5", "6.5", "8.5"};
    size_t scored = 0;
    Score(marks[scored++]);
    ASSERT_EQ(Pass().outcome, FeedOutcome::Written);
    ExpectGolden(std::string(event.name) + "/middle");
    while (!session.eventAtEnd && scored < 40) Score(marks[scored++ % marks.size()]);
    ASSERT_TRUE(session.eventAtEnd);
    ASSERT_EQ(Pass(true).outcome, FeedOutcome::Written);
    ExpectGolden(std::string(event.name) + "/final");
}

// The solos of groups 5 and 6 swum together, with an exhibition, a scratched and a
// pre-swimming solo and one inserted after another.
void MergeSolos(DemoFeeds& t) {
    t.TimeTable().SetCell(TimeTableCol::MergeGroup, 4, "6");
    StringGrid& entries = t.Entries();
    std::vector<int> solos;
    for (int row = 1; row < entries.RowCount(); ++row)
        if (entries.Cell(EntryCol::Event, row) == "1" && entries.Cell(EntryCol::Group, row) != "1")
            solos.push_back(row);
    ASSERT_EQ(solos.size(), 7u);
    entries.SetCell(EntryCol::Exhibition, solos[0], "1");
    entries.SetCell(EntryCol::Status, solos[1], "SCR");
    entries.SetCell(EntryCol::Status, solos[2], "PRE");
    entries.SetCell(EntryCol::Late, solos[3], "1");
}

INSTANTIATE_TEST_SUITE_P(
    DemoEvents, GoldenFeeds,
    testing::Values(GoldenEvent{"classic", 3, {}}, GoldenEvent{"three_panel", 4, {}},
                    GoldenEvent{"technical", 8, {}}, GoldenEvent{"system2022", 5, {}},
                    GoldenEvent{"merged", 4, MergeSolos}),
    [](const testing::TestParamInfo<GoldenEvent>& info) { return std::string(info.param.name); });

// The value of key `key` in a file of "key=value" lines; "(none)" when no line has it.
std::string Value(const std::string& text, const std::string& key) {
    for (const std::string& line : SplitTextLines(text))
        if (line.starts_with(key + "=")) return line.substr(key.size() + 1);
    return "(none)";
}

// The text of the first element `name` of an XML file; "(none)" when there is none.
std::string XmlValue(const std::string& text, const std::string& name) {
    const std::string open = "<" + name + ">";
    const size_t at = text.find(open);
    if (at == std::string::npos) return "(none)";
    const size_t start = at + open.size();
    return text.substr(start, text.find("</" + name + ">", start) - start);
}

std::vector<std::string> Lines(const std::string& text) { return SplitTextLines(text); }

// The standings lines of STANDINGS.TXT (or the detailed file): those after the legend.
std::vector<std::string> StandingsLines(const std::string& text) {
    std::vector<std::string> lines = Lines(text);
    auto legend =
        std::ranges::find_if(lines, [](const std::string& l) { return l.starts_with("Legend:"); });
    return {legend + 1, lines.end()};
}

using test::kJuniorTechnicalSolo;
using test::kThreePanelSolo;

// The entries of the event being scored, by scoring row.
class EventFeeds : public DemoFeeds {
protected:
    void SetUp() override { ASSERT_EQ(Setup(kThreePanelSolo), SetupResult::Ready); }
    void Set(int row, int col, const std::string& text) {
        Entries().SetCell(col, EntryOf(row), text);
    }
    int Rows() const { return session.ScoringGrid.RowCount() - 1; }
};

// Equal totals share the rank of the first and the next entry gets its place; an exhibition
// entry comes after every other whatever its total. With the overall order, an entry without a
// final score is ranked and shown by its routine total.
TEST_F(EventFeeds, EqualTotalsShareARankAndAnExhibitionComesLast) {
    ASSERT_EQ(Rows(), 4);
    const std::array<const char*, 4> totals{"80.0000", "90.0000", "80.0000", "70.0000"};
    for (int row = 1; row <= 4; ++row) {
        Set(row, EntryCol::Score, totals[static_cast<size_t>(row - 1)]);
        Set(row, EntryCol::ChampionshipTotal,
            row == 4 ? "0.0000" : totals[static_cast<size_t>(row - 1)]);
    }
    Set(2, EntryCol::Exhibition, "1");
    ASSERT_EQ(Pass().outcome, FeedOutcome::Written);
    const std::string tricaster = File("STANDINGTRICASTER.TXT");
    const std::array<std::string, 4> scores{"80.0000", "80.0000", "70.0000", "90.0000"};
    const std::array<std::string, 4> ranks{"1", "1", "3", "4"};
    for (size_t r = 0; r < 4; ++r) {
        const std::string n = std::to_string(r + 1);
        EXPECT_EQ(Value(tricaster, "Synchro_Score" + n), scores[r]) << n;
        EXPECT_EQ(Value(tricaster, "Synchro_RoutineRank" + n), ranks[r]) << n;
    }
    EXPECT_EQ(Value(tricaster, "Synchro_Rank5"), "");
    EXPECT_EQ(Value(tricaster, "Synchro_OverallRank5"), "(none)");
    EXPECT_EQ(StandingsLines(File("STANDINGS.TXT"))[3].substr(0, 3), "4  ");
    EXPECT_EQ(XmlValue(File("STANDINGS.XML"), "Synchro_OverallScore3"), "0.0000");

    competition.main.Settings.XMLFormat = 1;
    ASSERT_EQ(Pass().outcome, FeedOutcome::Written);
    const std::string xml = File("STANDINGS.XML");
    EXPECT_EQ(XmlValue(xml, "Synchro_OverallScore3"), "70.0000");
    EXPECT_EQ(XmlValue(xml, "Synchro_OverallRank3"), "3");
}

// An inserted entry is shown by the order it follows and "A", however many digits it has.
TEST_F(EventFeeds, AnInsertedEntryShowsItsOrderFollowedByA) {
    for (const char* order : {"5", "12"}) {
        Set(3, EntryCol::Order, order);
        Set(3, EntryCol::Late, "1");
        ASSERT_EQ(Pass().outcome, FeedOutcome::Written);
        const StringGrid& standings = feeds.GridStandings;
        int found = 0;
        for (int r = 1; r < standings.RowCount(); ++r)
            if (Trim(standings.Cell(StandingsFeedCol::Order, r)) == order) found = r;
        ASSERT_NE(found, 0) << order;
        EXPECT_EQ(Trim(standings.Cell(StandingsFeedCol::DisplayOrder, found)),
                  std::string(order) + "A");
        EXPECT_EQ(standings.RowCount(), 5);
    }
}

// A scratched entry is never a standings row; the row above the current one holding one, the
// standings files name the entry above it, the TriCaster file the scratched one.
TEST_F(EventFeeds, AScratchedEntryAboveTheCurrentRowIsSkippedByTheStandingsFiles) {
    Set(2, EntryCol::Status, "SCR");
    session.ScoringGrid.SetCurrentRow(3);
    ASSERT_EQ(Pass().outcome, FeedOutcome::Written);
    const std::string name1 = session.ScoringGrid.Cell(ScoringCol::Name, 1);
    const std::string name2 = session.ScoringGrid.Cell(ScoringCol::Name, 2);
    EXPECT_EQ(Lines(File("STANDINGS.TXT"))[8], "Previous=##" + name1);
    EXPECT_EQ(Value(File("STANDINGTRICASTER.TXT"), "Synchro_PreviousTeam"),
              name2.substr(0, name2.find(';')));
    EXPECT_EQ(feeds.GridStandings.RowCount(), 4);
    EXPECT_EQ(XmlValue(File("Config.xml"), "LastOrder"),
              Entries().Cell(EntryCol::Order, EntryOf(2)));
}

// With the carry-over column shown, the previous entry carries its rank by carried points
// (equal points sharing the first's) and its final score as overall total.
TEST_F(EventFeeds, TheCarryOverRankFollowsTheCarriedPoints) {
    session.colWidths[ScoringCol::CarriedPoints] = 60;
    StringGrid& grid = session.ScoringGrid;
    const std::array<const char*, 4> points{"10.0000", "30.0000", "30.0000", "20.0000"};
    for (int row = 1; row <= 4; ++row) {
        ASSERT_EQ(grid.Cell(ScoringCol::Order, row), std::to_string(row));
        grid.SetCell(ScoringCol::CarriedPoints, row, points[static_cast<size_t>(row - 1)]);
    }
    Set(1, EntryCol::ChampionshipTotal, "88.1000");
    grid.SetCell(ScoringCol::Rank, 1, "2/3");
    grid.SetCurrentRow(2);
    ASSERT_EQ(Pass().outcome, FeedOutcome::Written);
    EXPECT_TRUE(
        Lines(File("STANDINGS.TXT"))[12].ends_with("2  4  3  Routine, CarryOver, Championship"))
        << Lines(File("STANDINGS.TXT"))[12];
    const std::string tricaster = File("STANDINGTRICASTER.TXT");
    EXPECT_EQ(Value(tricaster, "Synchro_PreviousCarryOverRank"), "4");
    EXPECT_EQ(Value(tricaster, "Synchro_PreviousRoutineRank"), "2  ");
    EXPECT_EQ(Value(tricaster, "Synchro_PreviousOverallScoreTotal"), "88.1000");
    grid.SetCurrentRow(4);
    ASSERT_EQ(Pass().outcome, FeedOutcome::Written);
    EXPECT_EQ(XmlValue(File("STANDINGS.XML"), "Synchro_PreviousCarryOverRank"), "1");
}

// The first pass, the prelims flag by round type, the fillers and a final write.
TEST_F(EventFeeds, TheKeyLinesFollowTheRoundAndThePass) {
    ASSERT_EQ(Pass().outcome, FeedOutcome::Written);
    std::vector<std::string> lines = Lines(File("STANDINGS.TXT"));
    EXPECT_EQ(lines[8], "Previous=");
    EXPECT_EQ(lines[9], "Score=");
    EXPECT_EQ(lines[13], "Next=##" + session.ScoringGrid.Cell(ScoringCol::Name, 1));
    struct Round {
        const char* type;
        const char* prelims;
    };
    const std::string type = TimeTable().Cell(TimeTableCol::Type, session.layout.eventRow);
    for (const Round& round : {Round{"5", "False"}, Round{"11", "True"}, Round{"0", "True"}}) {
        TimeTable().SetCell(TimeTableCol::Type, session.layout.eventRow, round.type);
        ASSERT_EQ(Pass().outcome, FeedOutcome::Written);
        EXPECT_EQ(Lines(File("STANDINGS.TXT"))[7], std::string("Prelims=") + round.prelims)
            << round.type;
    }
    TimeTable().SetCell(TimeTableCol::Type, session.layout.eventRow, type);
    session.ScoringGrid.SetCurrentRow(Rows());
    ASSERT_EQ(Pass(true).outcome, FeedOutcome::Written);
    lines = Lines(File("STANDINGS.TXT"));
    EXPECT_EQ(lines[6], "Final Results=True");
    EXPECT_EQ(lines[13], "Next=##");
    const std::string tricaster = File("STANDINGTRICASTER.TXT");
    EXPECT_EQ(Value(tricaster, "Synchro_NextOrder"), "0");
    EXPECT_EQ(Value(tricaster, "Synchro_NextSwimmer12"), "");
    // Four rows of five lines, then 21 of four filler lines.
    EXPECT_EQ(Lines(tricaster).size(), 56u + 4 * 5 + 21 * 4);
    const std::string xml = File("STANDINGS.XML");
    EXPECT_EQ(XmlValue(xml, "Synchro_NextOrder"), "0");
    EXPECT_EQ(XmlValue(xml, "Synchro_Team25"), "");
    EXPECT_EQ(XmlValue(xml, "Synchro_TeamCountry25"), "(none)");
    EXPECT_EQ(XmlValue(File("Config.xml"), "CurrentTeam"), "End of Event");
}

// Team names cut to their field: 38 characters from the left in the standings file, 40 to the
// right in the detailed one.
TEST_F(EventFeeds, NamesAndRanksKeepTheirFields) {
    const std::string name(45, 'N');
    Set(1, EntryCol::ReportingName, name.substr(0, 40) + "TAILS");
    ASSERT_EQ(Pass().outcome, FeedOutcome::Written);
    auto lineOf = [](const std::vector<std::string>& lines, const std::string& text) {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos) return line;
        return std::string();
    };
    const std::string plain = lineOf(StandingsLines(File("STANDINGS.TXT")), "NNNN");
    EXPECT_EQ(plain.substr(3, 39), std::string(38, 'N') + " ");
    const std::string detailed = lineOf(StandingsLines(File("STANDINGSDETAILED.TXT")), "NNNN");
    EXPECT_EQ(detailed.substr(2, 40), std::string(40, 'N'));
}

// Ranks past 9 keep the field of their file: three characters, or two in the detailed file,
// which cuts a rank of 100 to "10".
TEST_F(DemoFeeds, RanksOfTwoAndThreeDigitsKeepTheirFields) {
    ASSERT_EQ(Setup(test::GrowSolo2022(competition, 120)), SetupResult::Ready);
    test::FallingTotals(competition);
    ASSERT_EQ(Pass().outcome, FeedOutcome::Written);
    const std::vector<std::string> plain = StandingsLines(File("STANDINGS.TXT"));
    const std::vector<std::string> detailed = StandingsLines(File("STANDINGSDETAILED.TXT"));
    ASSERT_EQ(plain.size(), 120u);
    ASSERT_EQ(detailed.size(), 120u);
    EXPECT_EQ(plain[9].substr(0, 4), "10 M");
    EXPECT_EQ(plain[99].substr(0, 4), "100M");
    EXPECT_EQ(detailed[9].substr(0, 3), "10 ");
    EXPECT_EQ(detailed[99].substr(0, 3), "10 ");
    // Every row is listed; the fillers are left out.
    EXPECT_EQ(XmlValue(File("STANDINGS.XML"), "Synchro_Order120"), "120");
    EXPECT_EQ(Value(File("STANDINGTRICASTER.TXT"), "Synchro_Rank25"), "(none)");
}

// 2022: the first score is the elements less the synchronization deductions, never below 0;
// the difficulty line names the credited total only where it differs from the declared one.
TEST_F(DemoFeeds, The2022FirstScoreAndDifficultyTotals) {
    ASSERT_EQ(Setup(kJuniorTechnicalSolo), SetupResult::Ready);
    JudgeGridPanel& panel = session.panel2022;
    const std::string declaredDD = panel.JudgeGrid.Cell(1, 1);
    Score("7.5");
    ASSERT_EQ(Pass().outcome, FeedOutcome::Written);
    EXPECT_EQ(Lines(File("STANDINGS.TXT"))[11], "Score=6.350");
    const int entry = EntryOf(1);
    struct Case {
        const char* elements;
        const char* deductions;
        const char* first;
    };
    for (const Case& c : {Case{"40.5000", "1.0000", "39.5000"}, Case{"1.0000", "2.5000", "0.0000"},
                          Case{"", "1.0000", "0.0000"}, Case{"40.5000", " ", "0.0000"}}) {
        Entries().SetCell(EntryCol::Panel1Points, entry, c.elements);
        Entries().SetCell(EntryCol::Panel3Points, entry, c.deductions);
        ASSERT_EQ(Pass().outcome, FeedOutcome::Written);
        EXPECT_EQ(Lines(File("STANDINGS.TXT"))[9], std::string("Score=") + c.first);
        EXPECT_EQ(XmlValue(File("STANDINGS.XML"), "Synchro_PreviousScore1NoSTC"), c.elements);
    }
    // The entry stored again with another DD for its first element.
    session.ScoringGrid.SetCurrentRow(1);
    ShowEntryScores2022(session, competition, 1, false, nullptr);
    panel.JudgeGrid.SetCell(1, 1, "1.300");
    ASSERT_NE(declaredDD, "1.300");
    Score("7.5");
    ASSERT_EQ(Pass().outcome, FeedOutcome::Written);
    EXPECT_EQ(Lines(File("STANDINGS.TXT"))[11], "Score=6.350/6.550");
    const std::string xml = File("STANDINGS.XML");
    EXPECT_EQ(XmlValue(xml, "Synchro_PreviousTotalDDComp1"), "6.350");
    EXPECT_EQ(XmlValue(xml, "Synchro_PreviousTotalDDComp2"), "6.550");
    EXPECT_EQ(XmlValue(xml, "Synchro_PreviousElementDD21"), "1.300");
}

// The penalty total adds the penalties that are numbers up to the first that is not.
TEST_F(EventFeeds, ThePenaltyTotalStopsAtACellThatIsNoNumber) {
    struct Case {
        const char* time;
        const char* tech;
        const char* elements;
        const char* total;
    };
    session.ScoringGrid.SetCurrentRow(2);
    for (const Case& c : {Case{"0.50", "1.00", "", "1.50"}, Case{"0.50", "x", "1.00", "0.50"},
                          Case{"0.0", " ", "0.00", ""}}) {
        Set(1, EntryCol::Penalty1, c.time);
        Set(1, EntryCol::Penalty2, c.tech);
        Set(1, EntryCol::Penalty3, c.elements);
        ASSERT_EQ(Pass().outcome, FeedOutcome::Written);
        EXPECT_EQ(XmlValue(File("STANDINGS.XML"), "Synchro_PreviousPenaltyTotal"), c.total);
    }
}

// Officials' roles become element names, and every value is escaped: xmllint and Python's
// parser read both files and give the names back.
TEST_F(EventFeeds, TheXmlFilesStayWellFormedWhateverTheNamesHold) {
    competition.main.Settings.Title1 = "Swim & Dive <Open>";
    StringGrid& officials = session.ScoringOfficialsGrid;
    officials.SetCell(0, 1, "Chief Recorder");
    officials.SetCell(1, 1,
                      "O'Neil & Sons, Ren\xE9"
                      "e");
    officials.SetCell(0, 2, "Asst. Referee");
    officials.SetCell(1, 2, "Smith <Jr>, Ann\x01");
    session.eventTitle = "Duet & Trio <Final>";
    ASSERT_EQ(Pass().outcome, FeedOutcome::Written);
    const std::string xml = File("STANDINGS.XML");
    EXPECT_EQ(XmlValue(xml, "Synchro_CompetitionTitle1"), "Swim and Dive &lt;Open&gt;");
    EXPECT_EQ(XmlValue(xml, "Chief_Recorder"),
              "Ren\xE9"
              "e O'Neil &amp; Sons");
    EXPECT_EQ(XmlValue(xml, "Asst__Referee"), "Ann Smith &lt;Jr&gt;");
    for (std::string_view name : {"Config.xml", "STANDINGS.XML"}) {
        const std::string path = (folder.Path() / std::string(name)).string();
        EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0) << name;
    }
    const std::string script =
        "import sys, xml.etree.ElementTree as E; r = E.parse(sys.argv[1]).getroot(); "
        "sys.exit(0 if r.find('Chief_Recorder').text == 'Ren\\u00e9e O\\'Neil & Sons' and "
        "r.find('Synchro_CompetitionTitle1').text == 'Swim and Dive <Open>' else 1)";
    EXPECT_EQ(std::system(("python3 -c \"" + script + "\" '" +
                           (folder.Path() / "STANDINGS.XML").string() + "'")
                              .c_str()),
              0);
}

TEST(XmlNames, EveryByteANameCannotHoldBecomesAnUnderscore) {
    struct Case {
        const char* text;
        const char* name;
    };
    for (const Case& c :
         {Case{"Chief Recorder", "Chief_Recorder"}, Case{"Asst. Referee", "Asst__Referee"},
          Case{"Judge <1>", "Judge__1_"}, Case{"1st Judge", "_1st_Judge"}, Case{"", "_"},
          Case{"Arbitre d\xE9"
               "l\xE9gu\xE9",
               "Arbitre_d\xE9l\xE9gu\xE9"}})
        EXPECT_EQ(XmlName(c.text), c.name) << c.text;
    EXPECT_EQ(XmlText("a&b<c>\td\x01\x81"), "a&amp;b&lt;c&gt;\td");
}

// A write that fails keeps every file as the last pass left it and says which; the next pass
// writes them all. Frozen, or for a figures event, nothing changes.
TEST_F(EventFeeds, AFailedWriteKeepsTheFilesAndTheNextPassWritesThem) {
    ASSERT_EQ(Pass().outcome, FeedOutcome::Written);
    const Snapshot before = TakeSnapshot(folder.Path());
    Set(1, EntryCol::Score, "99.0000");
    SetFileCallHook([](FileCall call) { return call == FileCall::Open ? EACCES : 0; });
    const FeedResult failed = Pass();
    SetFileCallHook({});
    EXPECT_EQ(failed.outcome, FeedOutcome::Failed);
    EXPECT_EQ(failed.file, "STANDINGS.TXT");
    EXPECT_EQ(failed.reason, std::strerror(EACCES));
    EXPECT_EQ(TakeSnapshot(folder.Path()), before);

    EXPECT_EQ(feeds.WriteResultsFeeds(competition, session, {false, true, false, kNow}).outcome,
              FeedOutcome::Frozen);
    EXPECT_EQ(TakeSnapshot(folder.Path()), before);
    ASSERT_EQ(Pass().outcome, FeedOutcome::Written);
    EXPECT_NE(File("STANDINGS.TXT"), before.at("STANDINGS.TXT"));

    const Snapshot written = TakeSnapshot(folder.Path());
    session = ScoringSession();
    ASSERT_EQ(Setup(1), SetupResult::Ready);  // figures
    EXPECT_EQ(Pass().outcome, FeedOutcome::NotScoring);
    EXPECT_EQ(TakeSnapshot(folder.Path()), written);
}

// A start order or total that is no number ends the pass before any file is touched.
TEST_F(EventFeeds, ACellThatIsNoNumberEndsThePassBeforeAnyFile) {
    for (int col : {EntryCol::Order, EntryCol::Score}) {
        DemoFeeds::Entries().SetCell(col, EntryOf(1), "x");
        EXPECT_THROW(Pass(), ConvertError) << col;
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "STANDINGS.TXT"));
        DemoFeeds::Entries().SetCell(col, EntryOf(1), "1");
    }
}

}  // namespace
}  // namespace tw
