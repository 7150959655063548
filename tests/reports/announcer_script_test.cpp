/*
 * Checks the announcer sheet at two levels: the list of cells computed for one timetable row, and
 * the whole command that picks an event, fills a template and opens the resulting workbook.
 * AnnouncerMeet supplies the data for both, with a temporary folder, a competition, a scripted
 * dialog and a host that only records. Its AddEvent appends the timetable row that
 * AnnouncerSheetCells reads directly, while Run goes through BuildAnnouncerScript and needs
 * Templates called first, unless a missing or broken template is the subject. Expected cells are
 * joined from Head, Officers, Panel and Jury, and their order counts. The last test reaches the
 * command through the report engine.
 */
#include "reports/announcer_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/notebook_pages.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/file_read.h"
#include "platform/files/temp_folder.h"
#include "platform/text/cp1252_literal.h"
#include "reports/report_engine.h"
#include "reports/report_lists.h"
#include "support/expected_files.h"
#include "support/reader_script.h"
#include "support/recording_report_host.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The folder of the shipped templates. Tests copy from it and compare with it, so nothing here may
// write to it.
const fs::path kDemo = fs::path(TIDEWELL_DEMO);

// "^" and the names, as the timetable keeps an event's officials.
std::string TimetableOfficials(const std::vector<std::string>& names) {
    // The mark precedes each name, so {"Referee", "Chief"} becomes "^Referee^Chief" and an empty
    // list gives an empty cell.
    std::string cell;
    for (const std::string& name : names) cell += "^" + name;
    return cell;
}

// The officials of a routine: chief recorder, referee, assistant referees, assistant recorder,
// chief judge, then `panels` panels of `judges` (prefixed by the panel's letter) and their
// alternates, then what `more` adds.
std::string RoutineOfficials(std::string_view letters, int judges,
                             const std::vector<std::string>& more = {}) {
    // These texts are only labels for places in the list. The sheet tells a referee from a
    // recorder by position, so reordering them would move names to other cells.
    std::vector<std::string> names = {"Recorder", "Referee", "Assistant",
                                      "Second",   "Helper",  "Chief"};
    for (char letter : letters) {
        // For "EAD" and five judges this adds E1 to E5, EAlt, A1 to A5, AAlt, D1 to D5 and DAlt:
        // 18 names, and 28 with the six before and the four after.
        for (int k = 1; k <= judges; ++k)
            names.push_back(std::string(1, letter) + std::to_string(k));
        names.push_back(std::string(1, letter) + "Alt");
    }
    names.insert(names.end(), more.begin(), more.end());
    // Surplus names. The cell tests compare exactly and expect leftOff to be empty, so these must
    // neither reach the sheet nor be reported as judges without a place.
    names.insert(names.end(), {"Extra1", "Extra2", "Extra3", "Extra4"});
    return TimetableOfficials(names);
}

// The surroundings of one run. A test reads the outcome from ui, opened, downloads and the files
// under data; a fresh meet per case keeps messages and files from carrying over.
struct AnnouncerMeet {
    TempFolder data;
    Competition competition;
    ScriptedUi ui;
    std::vector<fs::path> opened;
    // Counts requests only. No file is fetched, so a template missing before the request is still
    // missing after it.
    int downloads = 0;

    AnnouncerMeet() {
        MainFormStore& store = competition.main;
        store.DataFolder = data.Path();
        FillNameTables(store, true, 0);
        store.Settings.Title1 = "Spring Invitational";
        store.Settings.Title2 = "Invitation du printemps";
        // Index 5 is the age group that AddEvent writes and that the default choice of Run asks
        // for.
        store.AgeGroupTable[5].alternateName = "Junior";
        store.JuryTable[1] = {"Ann Jury", "CAN"};
        // An empty country must leave no brackets: this entry is expected as "Bo Jury", the one
        // before it as "Ann Jury (CAN)".
        store.JuryTable[2] = {"Bo Jury", ""};
        store.JuryTable[3] = {"Cy Jury", "FRA"};
        store.JuryTable[4] = {"Di Jury", "USA"};
        store.JuryTable[5] = {"Ed Jury", "MEX"};  // beyond the four the sheet has
    }

    // A team event of the juniors, round `round`, under `system` ("3" 3-panel, "22" 2022).
    int AddEvent(std::string system, int panels, std::string judges, std::string start = "09:30",
                 std::string textOption = "2", std::string round = "5") {
        // Columns not set below, such as ReportingName, stay empty until a test fills them.
        std::vector<std::string> row(TimeTableCol::Count);
        row[TimeTableCol::Day] = "2024-03-07";
        row[TimeTableCol::Start] = std::move(start);
        row[TimeTableCol::Group] = "5";
        row[TimeTableCol::Event] = "3";
        row[TimeTableCol::Type] = std::move(round);
        row[TimeTableCol::Panels] = std::to_string(panels);
        // At most one of the two flags is on. Any other value of `system`, such as "0", leaves
        // both off and gives an event of neither system.
        row[TimeTableCol::PanelSystem3] = system == "3" ? "1" : "0";
        row[TimeTableCol::AwardSystem2022] = system == "22" ? "1" : "0";
        row[TimeTableCol::TextOption] = std::move(textOption);
        row[TimeTableCol::CustomFiguresTitles] = "0";
        row[TimeTableCol::Judge] = std::move(judges);
        StringGrid& timetable = competition.main.GridTimeTable;
        // Writing at RowCount() appends, so the new row is RowCount() - 1 afterwards. The first
        // event lands on row 2, which later tests rely on.
        timetable.SetRow(timetable.RowCount(), row);
        return timetable.RowCount() - 1;
    }

    // Puts copies of both templates into the data folder. Call it once per meet, because copy_file
    // throws when the target already exists.
    void Templates() {
        for (std::string_view name : {kAnnouncerSheet2022, kAnnouncerSheet3Panel})
            fs::copy_file(kDemo / name, data.Path() / name);
    }

    // Runs the command with a picker that answers `choice` at once. The default has the group 5,
    // event 3 and round 5 that AddEvent also writes by default; a test that changes one must
    // change the other.
    bool Run(EventChoice choice = {"5", 3, 5, {}}) {
        const EventPicker pick = [choice](const EventPickerSetup&) {
            return std::optional<EventChoice>(choice);
        };
        // The callbacks are positional: the download first, then the opening of a file.
        const AnnouncerHost host{[this] { ++downloads; },
                                 [this](const fs::path& file) { opened.push_back(file); }};
        return BuildAnnouncerScript(competition, ui, pick, host);
    }
};

// What every sheet starts with: title, welcome lines in the morning, the blanked cells.
std::vector<SheetCell> Head(const std::string& title) {
    // A SheetCell is row, column and text, counted from 1, so {4, 2} is B4.
    // GreetingsByTheStartTime reads entries 2 and 4 of this list by index, so the order of these
    // five must hold.
    std::vector<SheetCell> cells = {
        {1, 1, title},
        {4, 2, "Welcome, Ladies and Gentlemen to the Spring Invitational"},
        {5, 2, "This mornings event is " + title},
        {6, 2, "Bienvenue Mesdames et Messieurs aux Invitation du printemps"},
        {7, 2, "L’événement de ce matin est: " + title},
    };
    // The blanks come before the names. Each place a name may take gets a space first, and a later
    // cell for the same place wins, so a place without a person ends up blank whatever the
    // template holds there.
    for (int r = 11; r <= 18; ++r)
        for (int c : {2, 5, 8}) cells.push_back({r, c, " "});
    for (int r = 22; r <= 25; ++r) cells.push_back({r, 6, " "});
    for (int r = 20; r <= 25; ++r) cells.push_back({r, 3, " "});
    return cells;
}

// Follows the order of the officials' list, not of the rows: Recorder comes first and goes to row
// 24, Referee second and goes to row 20. Sorting by row would break the ordered comparison.
std::vector<SheetCell> Officers() {
    return {{24, 3, "Recorder"}, {20, 3, "Referee"}, {21, 3, "Assistant"},
            {22, 3, "Second"},   {25, 3, "Helper"},  {23, 3, "Chief"}};
}

// Jury entry n goes to row 21 + n, so entries 1 to 4 fill rows 22 to 25 and the fifth has no row.
std::vector<SheetCell> Jury() {
    return {{22, 6, "Ann Jury (CAN)"},
            {23, 6, "Bo Jury"},
            {24, 6, "Cy Jury (FRA)"},
            {25, 6, "Di Jury (USA)"}};
}

// Judge k goes to row 10 + k of the panel's column: with "EA" and {2, 5}, A3 is expected at row
// 13, column 5. `columns` needs at least one entry per letter.
std::vector<SheetCell> Panel(std::string_view letters, std::vector<int> columns, int judges) {
    std::vector<SheetCell> cells;
    for (size_t p = 0; p < letters.size(); ++p)
        for (int k = 1; k <= judges; ++k)
            cells.push_back({10 + k, columns[p], std::string(1, letters[p]) + std::to_string(k)});
    return cells;
}

// Keeps the parts in the order given, because two vectors are equal only when they match element
// by element.
std::vector<SheetCell> Join(std::initializer_list<std::vector<SheetCell>> parts) {
    std::vector<SheetCell> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Compares the whole list, so a missing, extra or reordered cell fails. The 2022 sheet differs
// from the 3-panel one in two ways: it writes no panel titles in row 10, and column 8 takes the S,
// DTC and DATC names in place of a third panel.
TEST(AnnouncerScript, CellsOfEachKindOfRoutine) {
    const std::string title = "Title";
    // The three 3-panel cases differ only in the titles of row 10, which depend on the text option
    // and the custom flag.
    auto threePanel = [&](std::vector<std::string> titles) {
        return Join({Head(title),
                     {{10, 1, titles[0]}, {10, 4, titles[1]}, {10, 7, titles[2]}},
                     Officers(),
                     Panel("EAD", {2, 5, 8}, 5),
                     {{16, 2, "EAlt"}, {16, 5, "AAlt"}, {16, 8, "DAlt"}},
                     Jury()});
    };
    struct Case {
        std::string name;
        std::string system;
        int panels;
        std::string judges;
        std::string textOption;
        bool customTitles;
        std::vector<SheetCell> cells;
    } cases[] = {
        {"3-panel free routine", "3", 11, RoutineOfficials("EAD", 5), "2", false,
         threePanel({"Execution ", "Artistic Impression ", "Difficulty "})},
        {"3-panel technical routine", "3", 11, RoutineOfficials("EAD", 5), "3", false,
         threePanel({"Execution ", "Impression ", "Elements "})},
        {"custom titles", "3", 11, RoutineOfficials("EAD", 5), "2", true,
         threePanel({"Execution", "Artistic Impression", "Synchronization"})},
        {"2022 team", "22", 24,
         RoutineOfficials("EA", 5, {"S1", "S2", "SAlt", "DTC", "DATC1", "DATC2", "DATC3"}), "2",
         false,
         Join({Head(title),
               Officers(),
               Panel("EA", {2, 5}, 5),
               {{11, 8, "S1"},
                {12, 8, "S2"},
                {16, 2, "EAlt"},
                {16, 5, "AAlt"},
                {14, 8, "SAlt"},
                {15, 8, "DTC"},
                {16, 8, "DATC1"},
                {17, 8, "DATC2"},
                {18, 8, "DATC3"}},
               Jury()})},
    };
    for (const Case& c : cases) {
        AnnouncerMeet meet;
        const int row = meet.AddEvent(c.system, c.panels, c.judges, "09:30", c.textOption);
        // SetCell takes the column before the row, the reverse of SheetCell. AddEvent writes "0"
        // here, so the flag can only be set once the event is there; when on, it wins over the
        // titles of text option 2.
        meet.competition.main.GridTimeTable.SetCell(TimeTableCol::CustomFiguresTitles, row,
                                                    c.customTitles ? "1" : "0");
        const AnnouncerSheet sheet = AnnouncerSheetCells(meet.competition.main, row, title);
        EXPECT_EQ(sheet.cells, c.cells) << c.name;
        EXPECT_THAT(sheet.leftOff, IsEmpty()) << c.name;
    }
}

// Pins where one greeting gives way to the next: 12:00 is already afternoon, 17:59 still is, and
// 18:00 is evening. The hour needs two digits for this: "09:30" is morning, while "9:30" gets the
// wording without a time of day. An empty start counts as morning.
TEST(AnnouncerScript, GreetingsByTheStartTime) {
    struct Case {
        std::string start;
        std::string english;
        std::string french;
    } cases[] = {
        {"9:30", "The event is ", "L’événement est: "},
        {"09:30", "This mornings event is ", "L’événement de ce matin est: "},
        {"", "This mornings event is ", "L’événement de ce matin est: "},
        {"12:00", "This afternoons event is ", "L’événement de cet après midi est: "},
        {"17:59", "This afternoons event is ", "L’événement de cet après midi est: "},
        {"18:00", "This evenings event is ", "L’événement de ce soir est: "},
    };
    for (const Case& c : cases) {
        AnnouncerMeet meet;
        const int row = meet.AddEvent("3", 11, RoutineOfficials("EAD", 5), c.start);
        const AnnouncerSheet sheet = AnnouncerSheetCells(meet.competition.main, row, "T");
        EXPECT_EQ(sheet.cells[2], (SheetCell{5, 2, c.english + "T"})) << c.start;
        EXPECT_EQ(sheet.cells[4], (SheetCell{7, 2, c.french + "T"})) << c.start;
        // The start is only read: an empty cell must still be empty after the sheet is built.
        EXPECT_EQ(meet.competition.main.GridTimeTable.Cell(TimeTableCol::Start, row), c.start);
    }
}

// With seven judges, number 6 would fall on row 10 + 6 = 16, the alternates' row, and number 7 on
// row 17. Both are expected in leftOff instead, panel by panel.
TEST(AnnouncerScript, JudgesBeyondTheSheetAreLeftOffNotWrittenOver) {
    AnnouncerMeet meet;
    const int row = meet.AddEvent("3", 16, RoutineOfficials("EAD", 7));
    const AnnouncerSheet sheet = AnnouncerSheetCells(meet.competition.main, row, "T");
    EXPECT_THAT(sheet.leftOff, ElementsAre("E6", "E7", "A6", "A7", "D6", "D7"));
    for (const SheetCell& cell : sheet.cells) {
        // The blanks of the head include row 16 too, so the text is looked at as well as the row.
        if (cell.row == 16 && cell.text != " ") {
            EXPECT_TRUE(cell.text.ends_with("Alt")) << cell.col << " " << cell.text;
        }
        EXPECT_LE(cell.row, 25);
        EXPECT_NE(cell.row == 17 && cell.text != " ", true) << cell.text;
    }
    AnnouncerMeet meet2022;
    // The third S judge has a place on the 2022 sheet: with S3 in the list and 25 in Panels,
    // nobody is left off.
    const int row2022 = meet2022.AddEvent(
        "22", 25, RoutineOfficials("EA", 5, {"S1", "S2", "S3", "SAlt", "DTC", "D1", "D2", "D3"}));
    EXPECT_THAT(AnnouncerSheetCells(meet2022.competition.main, row2022, "T").leftOff, IsEmpty());
}

// Judges without a place cause a notice, not a failure: Run still returns true and the workbook is
// opened.
TEST(AnnouncerScript, TheCommandNamesTheJudgesLeftOff) {
    AnnouncerMeet meet;
    meet.Templates();
    meet.AddEvent("3", 16, RoutineOfficials("EAD", 7));
    ASSERT_TRUE(meet.Run());
    ASSERT_EQ(meet.ui.Messages().size(), 1u);
    EXPECT_EQ(meet.ui.Messages()[0].text,
              "The announcer sheet has no place for these judges:\rE6\rE7\rA6\rA7\rD6\rD7");
    ASSERT_EQ(meet.opened.size(), 1u);
    // The facts count sheet, row and column from 0, so "cell 0 14 1" is row 15, column 2, where
    // Panel puts E5.
    const std::set<std::string> facts = ReaderFacts(XlsReader(), meet.opened[0]);
    EXPECT_TRUE(facts.contains("cell 0 14 1 text E5"));
    EXPECT_TRUE(facts.contains("cell 0 15 1 text EAlt"));
    EXPECT_TRUE(facts.contains("cell 0 16 1 text  "));  // row 17 keeps its blank
}

// The two events share group and event number and differ by round, 5 and 6. The choice must
// therefore find row 2, and with it the 3-panel sheet.
TEST(AnnouncerScript, TheCommandWritesTheWorkbookAndOpensIt) {
    AnnouncerMeet meet;
    meet.Templates();
    meet.AddEvent("3", 11, RoutineOfficials("EAD", 5), "");
    meet.AddEvent("22", 24,
                  RoutineOfficials("EA", 5, {"S1", "S2", "SAlt", "DTC", "DATC1", "DATC2", "DATC3"}),
                  "18:00", "2", "6");
    StringGrid& timetable = meet.competition.main.GridTimeTable;
    timetable.SetCell(TimeTableCol::ReportingName, 2, "Junior Team: Final");
    ASSERT_TRUE(meet.Run());
    // The colon and the space are each replaced, so "Team: Final" gives two underscores. The title
    // inside the sheet keeps both characters.
    const fs::path workbook = meet.data.Path() / "Exports" / "xls" / "Junior_Team__Final.xls";
    ASSERT_THAT(meet.opened, ElementsAre(workbook));
    EXPECT_THAT(meet.ui.Messages(), IsEmpty());
    EXPECT_EQ(timetable.Cell(TimeTableCol::Start, 2), "");
    const std::set<std::string> facts = ReaderFacts(XlsReader(), workbook);
    EXPECT_TRUE(facts.contains("cell 0 0 0 text Junior Team: Final"));
    EXPECT_TRUE(facts.contains("cell 0 6 1 text L’événement de ce matin est: Junior Team: Final"));
    EXPECT_TRUE(facts.contains("cell 0 9 6 text Difficulty "));
    EXPECT_TRUE(facts.contains("cell 0 19 2 text Referee"));
    // This formula is not among the computed cells, so it comes from the template and must survive
    // the filling. C20 is row 20, column 3, where the referee is written.
    EXPECT_TRUE(facts.contains("formula 0 26 0 \"Your referee today is \"&C20"));
    // The template is the shipped one, untouched.
    EXPECT_EQ(ReadFileBytes(meet.data.Path() / kAnnouncerSheet3Panel),
              ReadFileBytes(kDemo / kAnnouncerSheet3Panel));
}

// Each case must end before anything is written, so not even the Exports folder may appear. The
// last two have their templates in place, which leaves the event itself as the reason for
// stopping.
TEST(AnnouncerScript, StopsWithItsMessage) {
    struct Case {
        std::string name;
        std::string system;
        int event;
        bool templates;
        std::vector<Answer> answers;
        std::string message;  // the last one shown
        int downloads;
    } cases[] = {
        {"download declined",
         "22",
         3,
         false,
         {Answer::No},
         "File : {data}/Announcer_Sheet60.xls\rCould not be found !\rWould you like to download "
         "it now?",
         0},
        {"download failed", "3", 3, false, {Answer::Yes}, "Download was not successful", 1},
        {"figures", "3", 0, true, {}, "Sorry, no announcer sheet is available for Figures", 0},
        {"neither system",
         "0",
         3,
         true,
         {},
         "Sorry, an announcer sheet is only available for events scored under the 3-Panel or "
         "the 2022-2025 system",
         0},
    };
    for (const Case& c : cases) {
        AnnouncerMeet meet;
        if (c.templates) meet.Templates();
        const int row = meet.AddEvent(c.system, 11, RoutineOfficials("EAD", 5));
        // Has to equal the event of the choice passed to Run below, which is 0 for figures.
        meet.competition.main.GridTimeTable.SetCell(TimeTableCol::Event, row,
                                                    std::to_string(c.event));
        // Queued before Run, because the question comes up while the command is running. After a
        // Yes the host only counts, so the sheet is still missing and the download is reported as
        // unsuccessful.
        for (Answer answer : c.answers) meet.ui.QueueAnswer(answer);
        EXPECT_FALSE(meet.Run({"5", c.event, 5, {}})) << c.name;
        ASSERT_FALSE(meet.ui.Messages().empty()) << c.name;
        std::string expected = c.message;
        // The temporary path is known only at run time, so the six characters of "{data}" are
        // replaced here.
        if (const size_t at = expected.find("{data}"); at != std::string::npos)
            expected.replace(at, 6, meet.data.Path().string());
        EXPECT_EQ(meet.ui.Messages().back().text, expected) << c.name;
        EXPECT_EQ(meet.downloads, c.downloads) << c.name;
        EXPECT_THAT(meet.opened, IsEmpty()) << c.name;
        EXPECT_FALSE(fs::exists(meet.data.Path() / "Exports")) << c.name;
    }
}

// Tries two kinds of damage: text that is no workbook at all, and the first 3000 bytes of the real
// template, which starts correctly and then breaks off. Both must give one message with the file's
// name.
TEST(AnnouncerScript, ABrokenTemplateIsNamedAndLeftAsItIs) {
    const std::string shipped = ReadFileBytes(kDemo / kAnnouncerSheet3Panel).value_or("");
    for (const std::string& bytes : {std::string("not a workbook"), shipped.substr(0, 3000)}) {
        AnnouncerMeet meet;
        WriteBytes(meet.data.Path() / kAnnouncerSheet3Panel, bytes);
        meet.AddEvent("3", 11, RoutineOfficials("EAD", 5));
        EXPECT_FALSE(meet.Run());
        ASSERT_EQ(meet.ui.Messages().size(), 1u);
        EXPECT_NE(meet.ui.Messages()[0].text.find(kAnnouncerSheet3Panel), std::string::npos);
        EXPECT_EQ(ReadFileBytes(meet.data.Path() / kAnnouncerSheet3Panel), bytes);
        EXPECT_FALSE(fs::exists(meet.data.Path() / "Exports"));
        EXPECT_THAT(meet.opened, IsEmpty());
    }
}

// The item "Announcer Script" of the events' report list runs the command: no preview follows,
// and the workbook is handed to the desktop.
TEST(AnnouncerScript, TheEventsReportListRunsIt) {
    // Answers the event picker at once and keeps opened documents in a list of its own. What is
    // previewed is still recorded by the base class and must stay empty.
    class Host : public RecordingReportHost {
    public:
        std::optional<EventChoice> PickEvent(const EventPickerSetup&) override {
            return EventChoice{"5", 3, 5, {}};
        }
        void OpenDocument(const fs::path& file) override { documents.push_back(file); }
        std::vector<fs::path> documents;
    } host;
    AnnouncerMeet meet;
    meet.competition.main.Settings.Start = "2024-03-07";  // the page frame's dates
    meet.competition.main.Settings.End = "2024-03-09";
    meet.Templates();
    meet.AddEvent("22", 24, RoutineOfficials("EA", 5, {"S1", "S2"}));
    ReportEngine engine(meet.competition, meet.ui, host);
    ReportChoice choice;
    choice.page = Page::Reports;
    choice.reportTab = ReportTab::Events;
    // The position of the item in the list, so reordering the events' reports means changing this
    // number.
    choice.items[ReportTab::Events] = 2;
    engine.RunSelectedReport(choice);
    ASSERT_EQ(host.documents.size(), 1u);
    EXPECT_EQ(host.documents[0].parent_path(), meet.data.Path() / "Exports" / "xls");
    EXPECT_THAT(host.previewed, IsEmpty());
    EXPECT_THAT(meet.ui.Messages(), IsEmpty());
}

}  // namespace
}  // namespace tw
