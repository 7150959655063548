/*
 * Checks the officials block printed for an event and the three officials reports. The helpers
 * turn lists of names into the caret-separated text of a timetable row, FillStore prepares a store
 * with age group 2 and a few registered judges, and AddEvent appends an event to it. FillStore has
 * to come before AddEvent, since it replaces the timetable grid and would drop rows added earlier.
 * The first event then sits at row 2, the row number the block tests pass on. Expected texts are
 * tied to exact lines and columns, and the full reports are held against golden files.
 */
#include "reports/officials.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/panel_codes.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"
#include "support/golden_text.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Puts a caret before the first name and after each one: {"A", "B"} gives "^A^B^". An empty name
// still takes its place as "^^", so the names behind it keep their positions.
std::string Officials(const std::vector<std::string>& names) {
    std::string text = "^";
    for (const std::string& name : names) text += name + "^";
    return text;
}

// Positions of a figures event of 4 panels of `judges`, every one named.
std::vector<std::string> FiguresNames(int judges) {
    // The index is the position: judges panel by panel, then five officials, then four alternates.
    // With 5 judges that makes 4 x 5 + 5 + 4 = 29 names. Panel and judge number stand side by
    // side, so Judge23 is judge 3 of panel 2.
    std::vector<std::string> names;
    for (int panel = 1; panel <= 4; ++panel)
        for (int judge = 1; judge <= judges; ++judge)
            names.push_back("Judge" + std::to_string(panel) + std::to_string(judge) + ", Pat");
    for (const char* official :
         {"Recorder, Chief", "Referee, Rita", "Assistant, Al", "Recorder, Asst", "Judge, Chief"})
        names.emplace_back(official);
    for (int alternate = 1; alternate <= 4; ++alternate)
        names.push_back("Alternate" + std::to_string(alternate) + ", Al");
    return names;
}

// Positions of a routine: six officials, the panels with their alternates, for the 2022 system
// the synchronization judges, their alternate and the four controllers, four monitors.
std::vector<std::string> RoutineNames(int panels, int judges, int sync) {
    // The counts are 6 + 6 + 4 = 16 positions for (1, 5, 0), 6 + 18 + 4 = 28 for (3, 5, 0) and 6 +
    // 12 + 8 + 4 = 30 for (2, 5, 3). A test replaces the referee by index 1, so the officials must
    // stay first and in this order.
    std::vector<std::string> names{"Recorder, Chief", "Referee, Rita",  "Assistant, Al",
                                   "Second, Sam",     "Recorder, Asst", "Judge, Chief"};
    for (int panel = 1; panel <= panels; ++panel) {
        for (int judge = 1; judge <= judges; ++judge)
            names.push_back("Panel" + std::to_string(panel) + "Judge" + std::to_string(judge) +
                            ", Pat");
        // Here the alternate follows the judges of its own panel, unlike in a figures event, where
        // the alternates stand at the end. With 5 judges, panel 2 therefore starts 6 positions
        // after panel 1.
        names.push_back("Panel" + std::to_string(panel) + "Alt, Al");
    }
    // Without synchronization judges the group is left out altogether, with no empty positions, so
    // the monitors follow straight on the last panel's alternate.
    if (sync > 0) {
        for (int judge = 1; judge <= sync; ++judge)
            names.push_back("Sync" + std::to_string(judge) + ", Sue");
        for (const char* name : {"SyncAlt, Al", "Controller, Dee", "Assistant1, Di",
                                 "Assistant2, Di", "Assistant3, Di"})
            names.emplace_back(name);
    }
    for (int monitor = 1; monitor <= 4; ++monitor)
        names.push_back("Monitor" + std::to_string(monitor) + ", Mo");
    return names;
}

// Holds the values of one timetable row, mostly as the texts its cells take. Tests name only the
// fields that differ from the defaults. Designated initializers must follow the order of
// declaration, so moving a field here breaks the calls that name it.
struct Event {
    std::string group = "2";
    std::string type = "3";
    std::string round = "1";
    // This is the number of a panel choice, not the value the grid stores. It has to go through
    // PanelChoiceToCode before it is written to the row or asked for its panel count.
    int panelChoice = 11;
    std::string officials{};
    std::string system2022 = "0";
    std::string threePanel = "0";
    std::string textOption = "0";
    std::string day = "2024-03-07";
    std::string start = "09:00";
};

void AddEvent(MainFormStore& store, const Event& e) {
    // The row starts with an empty text for each column, so a column not set below stays blank.
    std::vector<std::string> row(TimeTableCol::Count);
    row[TimeTableCol::Day] = e.day;
    row[TimeTableCol::Start] = e.start;
    row[TimeTableCol::Group] = e.group;
    row[TimeTableCol::Event] = e.type;
    row[TimeTableCol::Type] = e.round;
    row[TimeTableCol::Panels] = std::to_string(PanelChoiceToCode(e.panelChoice));
    row[TimeTableCol::Judge] = e.officials;
    row[TimeTableCol::AwardSystem2022] = e.system2022;
    row[TimeTableCol::PanelSystem3] = e.threePanel;
    row[TimeTableCol::TextOption] = e.textOption;
    row[TimeTableCol::MergeGroup] = "0";
    // The weights 30, 40 and 30 add up to 100 and are the same for the free and the technical set,
    // so an expected heading such as "Impression  40%" fits either.
    for (int col : {TimeTableCol::Free1, TimeTableCol::TechR1}) row[col] = "30";
    for (int col : {TimeTableCol::Free2, TimeTableCol::TechR2}) row[col] = "40";
    for (int col : {TimeTableCol::Free3, TimeTableCol::TechR3}) row[col] = "30";
    StringGrid& timeTable = store.GridTimeTable;
    // Rows 0 and 1 are kept clear of events. The first call writes row 2 and later calls append,
    // so three events land in rows 2, 3 and 4.
    timeTable.SetRow(std::max(2, timeTable.RowCount()), row);
}

void FillStore(MainFormStore& store) {
    FillNameTables(store, true, 0);
    // Both grids start with two rows, which makes RowCount() the index of the first data row, 2,
    // for the appends here and in AddEvent.
    store.GridTimeTable = StringGrid(TimeTableCol::Count, 2);
    store.GridJudges = StringGrid(JudgeCol::Count, 2);
    // Index 2 matches the default group "2" of Event, which is how the events get this age group
    // name and these four figures, one for each figures panel.
    store.AgeGroupTable[2].alternateName = "12 and Under";
    store.AgeGroupTable[2].figures = {{{"Ballet Leg", "1.6", "101"},
                                       {"Dolphin", "1.7", "301"},
                                       {"Somersub", "2.0", "355"},
                                       {"Kip", "1.8", "308"}}};
    // A nation can be printed only for a name found here: Judge11 comes out as "Pat Judge11(CAN)".
    // The names must match those of FiguresNames and RoutineNames to the letter.
    for (const char* name : {"Judge11, Pat", "Judge12, Pat", "Referee, Rita"})
        store.GridJudges.SetRow(store.GridJudges.RowCount(), {"1", "1", name, "CAN"});
    // This judge differs from the others by the "0" in the first column, and the competition
    // report must leave the name out.
    store.GridJudges.SetRow(store.GridJudges.RowCount(), {"0", "1", "Absent, Abe", "FRA"});
}

// The line indexes in the tests depend on these settings: with all four on, the first judge of a
// figures event is expected at index 7.
void SetAll(CompetitionSettings& s, bool on) {
    s.ReportwithScorer = on;
    s.ReportwithChiefJudge = on;
    s.ReportwithAlternate = on;
    s.ReportJudgeNation = on;
}

TEST(AddOfficialsBlock, AddsTheBlockAfterWhatThePageHoldsForEverySystem) {
    struct Case {
        const char* name;
        Event event;
        bool figures;
    } cases[] = {
        {"figures 4 x 5",
         {.type = "0", .round = "6", .panelChoice = 2, .officials = Officials(FiguresNames(5))},
         true},
        {"classic 1 x 5",
         {.panelChoice = 11, .officials = Officials(RoutineNames(1, 5, 0))},
         false},
        {"3-panel free",
         {.panelChoice = 8,
          .officials = Officials(RoutineNames(3, 5, 0)),
          .threePanel = "1",
          .textOption = "2"},
         false},
        {"3-panel technical",
         {.panelChoice = 8,
          .officials = Officials(RoutineNames(3, 5, 0)),
          .threePanel = "1",
          .textOption = "1"},
         false},
        {"2022 solo",
         {.type = "1",
          .panelChoice = 20,
          .officials = Officials(RoutineNames(2, 5, 3)),
          .system2022 = "1"},
         false},
        {"2022 team",
         {.type = "3",
          .panelChoice = 20,
          .officials = Officials(RoutineNames(2, 5, 3)),
          .system2022 = "1"},
         false},
        {"no officials", {.panelChoice = 8, .officials = "", .threePanel = "1"}, false},
    };
    // Seven cases, each with settings off and on and with monitors off and on, make 28 runs. Each
    // gets a fresh store, so its event is at row 2 again.
    for (const Case& c : cases) {
        for (bool on : {false, true}) {
            for (bool monitors : {false, true}) {
                SCOPED_TRACE(std::string(c.name) + (on ? ", settings on" : ", settings off"));
                MainFormStore store;
                FillStore(store);
                SetAll(store.Settings, on);
                AddEvent(store, c.event);
                // AddEvent writes the same code into the row, so the panel and judge counts passed
                // below agree with the event.
                const int code = PanelChoiceToCode(c.event.panelChoice);
                // The marker line shows that the block is appended and that lines already on the
                // page survive. Even the case without officials must add at least two lines, the
                // last of them " ".
                std::vector<std::string> lines{"before"};
                AddOfficialsBlock(lines, store, 2, PanelCount(code), JudgesPerPanel(code),
                                  c.figures, monitors);
                EXPECT_EQ(lines.front(), "before");
                EXPECT_GT(lines.size(), 2u);
                EXPECT_EQ(lines.back(), " ");
            }
        }
    }
}

TEST(AddOfficialsBlock, FullFiguresBlockTakesOfficialsFiguresJudgesAndAlternates) {
    MainFormStore store;
    FillStore(store);
    SetAll(store.Settings, true);
    AddEvent(
        store,
        {.type = "0", .round = "6", .panelChoice = 2, .officials = Officials(FiguresNames(5))});
    const std::vector<std::string> lines = OfficialsBlockLines(store, 2, 4, 5, true, false);
    // The sum follows the block from top to bottom: 5 lines of officials (0 to 4), 2 from the
    // figures heading on (5 and 6), 5 judges (7 to 11), 2 ending with the alternates (12 and 13)
    // and the closing line, 15 in all.
    ASSERT_EQ(lines.size(), 5u + 2 + 5 + 2 + 1);
    EXPECT_EQ(lines[0], std::string(25, ' ') + "          Referee: Rita Referee");
    EXPECT_EQ(lines[5],
              "     F1: Ballet Leg          F2: Dolphin             F3: Somersub"
              "            F4: Kip                 ");
    // The label takes 5 characters and the name column 24. "Pat Judge11(CAN)" has 16, so 8 spaces
    // follow and the checked part is 29 long. The headings above step by the same 24.
    EXPECT_EQ(lines[7].substr(0, 29), "J1   Pat Judge11(CAN)        ");
    EXPECT_EQ(lines[13].substr(0, 20), "Alt. Al Alternate1  ");
}

TEST(AddOfficialsBlock, LongFiguresJudgesAreCutToTheirInitial) {
    MainFormStore store;
    FillStore(store);
    // Only this judge is registered with a nation. Lindqvist-Borg has no row in GridJudges, so J2
    // reads the same in both passes below.
    store.GridJudges.SetRow(store.GridJudges.RowCount(),
                            {"1", "1", "Vanderhoeven, Margareta", "NED"});
    std::vector<std::string> names = FiguresNames(3);
    names[0] = "Vanderhoeven, Margareta";
    names[1] = "Lindqvist-Borg, Margareta";
    AddEvent(store, {.type = "0", .round = "6", .panelChoice = 0, .officials = Officials(names)});
    // The full name has 22 characters, 27 with "(NED)", and the initial is expected in both
    // passes. SetAll is not called, so the other settings keep their defaults and J1 stands at
    // index 4, not 7.
    for (bool nations : {true, false}) {
        store.Settings.ReportJudgeNation = nations;
        const std::vector<std::string> lines = OfficialsBlockLines(store, 2, 4, 3, true, false);
        // With its bracketed nation the name outgrows the column: last name, initial, nation.
        EXPECT_EQ(lines[4].substr(0, 29),
                  nations ? "J1   M. Vanderhoeven(NED)    " : "J1   M. Vanderhoeven         ");
        EXPECT_EQ(lines[5].substr(0, 29), "J2   M. Lindqvist-Borg       ");
    }
}

TEST(AddOfficialsBlock, ShortOrOverlongOfficialsTextsLeaveBlanksAndIgnoreExtras) {
    // The first text stops after two positions with no closing caret. In the second, the words
    // before the first caret hold no position, and the empty first position keeps Rita at the
    // second. The third runs past the 16 positions of a 1 x 5 routine.
    for (const std::string& text :
         {std::string("^Recorder, Chief^Referee, Rita"), std::string("junk^^Referee, Rita^^^"),
          Officials(RoutineNames(1, 5, 0)) + "Extra, One^Extra, Two^^^^"}) {
        SCOPED_TRACE(text);
        MainFormStore store;
        FillStore(store);
        AddEvent(store, {.panelChoice = 11, .officials = text});
        const std::vector<std::string> lines = OfficialsBlockLines(store, 2, 1, 5, false, true);
        const std::string referee = std::string(25, ' ') + "          Referee: Rita Referee";
        // Only the third text names a second assistant referee, who shares the referee's line
        // after " ; ", so the line may end at the name or go on.
        EXPECT_TRUE(lines[0] == referee || lines[0].starts_with(referee + " ; ")) << lines[0];
        for (const std::string& line : lines) EXPECT_EQ(line.find("Extra"), std::string::npos);
    }
}

TEST(AddOfficialsBlock, SecondAssistantRefereeIsPrintedWithOrWithoutTheReferee) {
    struct Case {
        std::string referee;
        std::vector<std::string> officialLines;
    } cases[] = {
        {"Referee, Rita",
         {"          Referee: Rita Referee ; Second, Sam", "    Asst. Referee: Al Assistant"}},
        {"", {"    Asst. Referee: Al Assistant", "    Asst. Referee: Sam Second"}},
    };
    // With a referee, the second assistant joins that line and stays in the form "Second, Sam".
    // With the referee's position empty, the same official gets a line of their own as "Sam
    // Second".
    for (const Case& c : cases) {
        MainFormStore store;
        FillStore(store);
        std::vector<std::string> names = RoutineNames(1, 5, 0);
        // The position is emptied, not removed; erasing the element would move the assistant into
        // the referee's place.
        names[1] = c.referee;
        AddEvent(store, {.panelChoice = 11, .officials = Officials(names)});
        std::vector<std::string> lines;
        AddOfficialsBlock(lines, store, 2, 1, 5, false, false);
        ASSERT_GE(lines.size(), c.officialLines.size());
        for (size_t i = 0; i < c.officialLines.size(); ++i)
            EXPECT_EQ(lines[i], std::string(25, ' ') + c.officialLines[i]);
    }
}

TEST(AddOfficialsBlock, FourAssistantJudgesInFrenchUnderCanadianRules) {
    MainFormStore store;
    FillStore(store);
    store.Settings.ScoringRules = 0;
    store.Settings.Language = 1;
    AddEvent(store, {.panelChoice = 8,
                     .officials = Officials(RoutineNames(3, 5, 0)),
                     .threePanel = "1",
                     .textOption = "1"});
    const std::vector<std::string> lines = OfficialsBlockLines(store, 2, 3, 5, false, true);
    int monitors = 0;
    // Each match adds true as 1. The prefix stops before the digit, so Monitor1 to Monitor4 all
    // count.
    for (const std::string& line : lines)
        monitors += line.starts_with(std::string(25, ' ') + "Juge Asst.: Mo Monitor");
    EXPECT_EQ(monitors, 4);
    // The _w literal gives Windows-1252 text, where "é" is a single byte, so the comparison holds
    // byte for byte and the columns keep their width.
    EXPECT_EQ(lines[2], std::string("       Exécution  30%                  "_w) +
                            "Impression  40%                Elements  30%                 ");
}

TEST(AddOfficialsBlock, PanelsThatAreNoNumberEndTheCommand) {
    MainFormStore store;
    FillStore(store);
    AddEvent(store, {.type = "1", .panelChoice = 20, .officials = "", .system2022 = "1"});
    // AddEvent has written a valid code, which is overwritten here. The counts passed in the call
    // are good numbers, so the error can only come from reading the cell.
    store.GridTimeTable.SetCell(TimeTableCol::Panels, 2, "x");
    EXPECT_THROW(OfficialsBlockLines(store, 2, 2, 5, false, false), ConvertError);
}

// The three officials reports of a small meet: a jury of three, a figures event, a 3-panel
// technical routine and a 2022 team.
MainFormStore ReportStore() {
    MainFormStore store;
    FillStore(store);
    SetAll(store.Settings, true);
    // The jury entries used run from 1 to 3. The second has no nation, which puts a name without
    // one into the golden texts.
    store.JuryTable[1] = {"Jury, One", "CAN"};
    store.JuryTable[2] = {"Jury, Two", ""};
    store.JuryTable[3] = {"Jury, Three", "USA"};
    AddEvent(
        store,
        {.type = "0", .round = "6", .panelChoice = 2, .officials = Officials(FiguresNames(5))});
    AddEvent(store, {.panelChoice = 8,
                     .officials = Officials(RoutineNames(3, 5, 0)),
                     .threePanel = "1",
                     .textOption = "1",
                     .start = "13:00"});
    AddEvent(store, {.type = "3",
                     .round = "1",
                     .panelChoice = 20,
                     .officials = Officials(RoutineNames(2, 5, 3)),
                     .system2022 = "1",
                     .start = "15:00"});
    return store;
}

TEST(OfficialsReports, CompetitionAllEventsAndOneEvent) {
    MainFormStore store = ReportStore();
    {
        ReportForms forms;
        BuildOfficialsCompetitionReport(forms, store);
        // Three judges are registered with "1" in the first column, which gives the three lines.
        EXPECT_EQ(forms.portrait.lines.size(), 3u);  // the absent judge is not listed
        ExpectGoldenText(JoinTextLines(forms.portrait.lines),
                         fs::path(TIDEWELL_GOLDEN) / "reports" / "officials_competition.txt");
    }
    {
        ReportForms forms;
        forms.linesPerPage[0] = 40;
        BuildOfficialsAllEventsReport(forms, store);
        const std::vector<std::string>& lines = forms.portrait.lines;
        // The jury takes 5 lines, then the first event's blank line and event line.
        ASSERT_GT(lines.size(), 6u);
        EXPECT_EQ(lines[5], " ");
        EXPECT_TRUE(lines[6].starts_with("2024-03-07  09:00  12 and Under")) << lines[6];
        ExpectGoldenText(JoinTextLines(lines),
                         fs::path(TIDEWELL_GOLDEN) / "reports" / "officials_all_events.txt");
    }
    {
        ReportForms forms;
        ScriptedUi ui;
        // Group 2, event 3, round 1 is carried by both the 13:00 and the 15:00 row of ReportStore;
        // the golden text fixes what is printed for this choice.
        EventChoice choice{"2", 3, 1, {}};
        EXPECT_TRUE(BuildOfficialsEventReport(forms, store, ui,
                                              [&](const EventPickerSetup&) { return choice; }));
        EXPECT_TRUE(forms.portrait.headingEnglish.caption.empty());
        EXPECT_EQ(forms.portrait.title.caption.substr(0, 10), "Officials ");
        ExpectGoldenText(JoinTextLines(forms.portrait.lines),
                         fs::path(TIDEWELL_GOLDEN) / "reports" / "officials_event.txt");

        ReportForms other;
        // No row has group 9, so the choice is valid in form but finds nothing. That the message
        // list then holds one entry also shows that the successful build before it raised none.
        choice.group = "9";
        EXPECT_FALSE(BuildOfficialsEventReport(other, store, ui,
                                               [&](const EventPickerSetup&) { return choice; }));
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.Messages()[0].text, "Could not find event");
        EXPECT_TRUE(other.portrait.lines.empty());
        // An empty optional stands for a cancelled picker, which must end in false just as a
        // missing event does.
        EXPECT_FALSE(BuildOfficialsEventReport(
            other, store, ui, [](const EventPickerSetup&) { return std::nullopt; }));
    }
}

TEST(OfficialsReports, NoJuryStartsWithTheFirstEvent) {
    MainFormStore store = ReportStore();
    // With the three entries cleared, the jury's 5 lines go altogether, and the event that began
    // at index 5 now begins at index 0.
    store.JuryTable[1] = {};
    store.JuryTable[2] = {};
    store.JuryTable[3] = {};
    ReportForms forms;
    BuildOfficialsAllEventsReport(forms, store);
    ASSERT_GT(forms.portrait.lines.size(), 2u);
    EXPECT_EQ(forms.portrait.lines[0], " ");
    EXPECT_TRUE(forms.portrait.lines[1].starts_with("2024-03-07")) << forms.portrait.lines[1];
}

}  // namespace
}  // namespace tw
