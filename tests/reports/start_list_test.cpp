/*
 * Checks the start list builder and its Excel workbook against one small meet held in memory.
 * StartListMeet fills the grids, Choose sets the picker's answer from a timetable row, and Build
 * runs the builder with a picker that records what it was offered. The results land in the
 * portrait report form, the scripted messages, the marks kept between runs and a workbook under a
 * temporary folder. Choose has to come before Build, and Workbook after it, because the file name
 * is made from the title that Build sets.
 */
#include "reports/start_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/panel_codes.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"
#include "support/golden_text.h"
#include "support/reader_script.h"

// A small meet: a figures event, a 3-panel technical team with a solo at the same time, a 2022
// team, and their entries.

namespace tw {
namespace {

namespace fs = std::filesystem;
using ::testing::IsSupersetOf;

// Row numbers in GridTimeTable, which starts with two blank rows, so the first AddEvent lands on
// row 2. The values follow the order of the AddEvent calls in the constructor. GridEvents starts
// with one row, so the same event has a number one lower there: kTechnical is row 3 here and row 2
// there.
enum TimetableRow : int { kFigures = 2, kTechnical, kFree2022, kSolo };

// Puts the separator before the first name and after each one, so an empty name keeps its seat:
// {"A", "", "B"} becomes "^A^^B^". An empty list gives a lone "^".
std::string Names(const std::vector<std::string>& names, char separator = '^') {
    std::string text(1, separator);
    for (const std::string& name : names) text += name + separator;
    return text;
}

// Holds what a run reads and writes. Build hands the same forms, competition, ui and marks to the
// builder, so a second Build on one meet sees what the first left behind; tests that need a clean
// start make a new meet.
struct StartListMeet {
    TempFolder data;
    Competition competition;
    ReportForms forms;
    ScriptedUi ui;
    StartListMarks marks;
    EventChoice choice;
    // Counts the picker's calls, so a batch run can be shown to leave it at 0, while `offered`
    // keeps the setup of the latest call.
    int picks = 0;
    EventPickerSetup offered;

    StartListMeet() {
        MainFormStore& store = competition.main;
        store.DataFolder = data.Path();
        FillNameTables(store, true, 0);
        CompetitionSettings& s = store.Settings;
        s.Title1 = "Spring Invitational";
        s.Title2 = "Harbour Pool";
        s.Start = "2024-03-07";
        s.End = "2024-03-09";
        // Titles then use the alternate names set below: group 5 reads "Junior" in "Junior Team
        // Technical Prelims", and group 2 reads "12 and Under" in the notice about a merged event.
        s.ReportwithAlternate = true;
        store.AgeGroupTable[2].alternateName = "12 and Under";
        store.AgeGroupTable[2].figures = {{{"Ballet Leg", "1.6", "101"},
                                           {"Dolphin", "1.7", "301"},
                                           {"Somersub", "2.0", "355"},
                                           {"Kip", "1.8", "308"}}};
        store.AgeGroupTable[5].alternateName = "Junior";

        StringGrid& swimmers = store.GridCompetitors;
        // Rows 0 and 1 stay blank and SetRow at RowCount() appends, so the swimmers take rows 2 to
        // 5. Li, Mei has no birth date, and the "Unknown, Una" entered for the figures below has
        // no row here at all.
        swimmers = StringGrid(SwimmerCol::Count, 2);
        for (auto [club, name, born] : {std::tuple{"Aqua Club", "Smith, Ann", "2012-04-01"},
                                        std::tuple{"Aqua Club", "Brown, Eve", "2013-01-20"},
                                        std::tuple{"Dolphins", "Roy, Zoe", "2012-11-02"},
                                        std::tuple{"Seals", "Li, Mei", ""}}) {
            std::vector<std::string> row(SwimmerCol::Count);
            row[SwimmerCol::Club] = club;
            row[SwimmerCol::Name] = name;
            row[SwimmerCol::BirthDate] = born;
            row[SwimmerCol::Gender] = "0";
            swimmers.SetRow(swimmers.RowCount(), row);
        }

        store.GridTimeTable = StringGrid(TimeTableCol::Count, 2);
        store.GridEvents = StringGrid(EventsCol::Count, 1);
        // The seat of a name counts, and the seating differs by event: here six judges come first,
        // six seats stay empty, and recorder and referee are 13th and 14th, while the technical
        // event below begins with its recorder and referee.
        AddEvent(
            "2", "0", "6", 0, "09:00",
            Names({"Judge11, Pat", "Judge12, Pat", "Judge13, Pat", "Judge21, Pat", "Judge22, Pat",
                   "Judge23, Pat", "", "", "", "", "", "", "Recorder, Chief", "Referee, Rita"}));
        AddEvent(
            "5", "3", "1", 6, "13:00",
            Names({"Recorder, Chief", "Referee, Rita", "Assistant, Al", "", "", "", "Exec1, Ed",
                   "Exec2, Ed", "Exec3, Ed", "ExecAlt, Ed", "Imp1, Ida", "Imp2, Ida", "Imp3, Ida",
                   "", "El1, Eli", "El2, Eli", "El3, Eli", "", "Monitor, Mo"}));
        // AddEvent fills the cells it has no parameter for with defaults, so special settings are
        // written once the row exists.
        store.GridTimeTable.SetCell(TimeTableCol::PanelSystem3, kTechnical, "1");
        store.GridTimeTable.SetCell(TimeTableCol::TextOption, kTechnical, "1");
        AddEvent("5", "3", "2", 14, "15:00", "");
        store.GridTimeTable.SetCell(TimeTableCol::AwardSystem2022, kFree2022, "1");
        store.GridTimeTable.SetCell(TimeTableCol::Tech1, kFree2022, "3");
        store.GridTimeTable.SetCell(TimeTableCol::Tech3, kFree2022, "2");
        // Same day and start as the technical event, which makes the two a pair for a combined
        // list. The 2022 team at 15:00 has no such partner.
        AddEvent("5", "1", "1", 11, "13:00", "");

        auto entry = [&](std::string group, std::string type, std::string round, std::string order,
                         std::string club, std::string members, std::string status,
                         std::string late = "0") {
            std::vector<std::string> row(EntryCol::Count);
            row[EntryCol::Group] = std::move(group);
            row[EntryCol::Event] = std::move(type);
            row[EntryCol::Round] = std::move(round);
            row[EntryCol::Order] = std::move(order);
            row[EntryCol::Club] = std::move(club);
            row[EntryCol::Swimmers] = std::move(members);
            row[EntryCol::Status] = std::move(status);
            row[EntryCol::Late] = std::move(late);
            StringGrid& entries = store.GridTeamComposition;
            // Appends, but keeps clear of row 0 even if the grid has no rows yet.
            entries.SetRow(std::max(1, entries.RowCount()), row);
        };
        // With one row in place, the nine entries below take rows 1 to 9 in the order they are
        // written.
        store.GridTeamComposition = StringGrid(EntryCol::Count, 1);
        // Figures: two pre-swimmers, a scratch, then the swimmers; one late.
        entry("2", "0", "6", "1", "Aqua Club", ";Smith, Ann;", "PRE");
        entry("2", "0", "6", "2", "Seals", ";Li, Mei;", "PRE");
        entry("2", "0", "6", "3", "Dolphins", ";Roy, Zoe;", "SCR");
        entry("2", "0", "6", "4", "Aqua Club", ";Brown, Eve;", "OK", "1");
        entry("2", "0", "6", "5", "Dolphins", ";Unknown, Una;", "OK");
        // Draw 2 is stored ahead of draw 1, so for this event the order of the grid differs from
        // the order of the draw.
        entry("5", "3", "1", "2", "Seals", ";Li, Mei;Roy, Zoe;", "OK");
        entry("5", "3", "1", "1", "Aqua Club", ";Smith, Ann;Brown, Eve;", "OK");
        entry("5", "3", "2", "1", "Dolphins", ";Roy, Zoe;Li, Mei;", "OK");
        entry("5", "1", "1", "1", "Aqua Club", ";Smith, Ann;", "OK");
        // Row 6 is the sixth entry above, the technical team of Seals. An entry inserted before it
        // would shift the coach to another team.
        store.GridTeamComposition.SetCell(EntryCol::Coaches, 6, ";Coach, Cara;");

        SetupReportPage(forms, competition, LayoutKind::Portrait, 0);
        forms.portrait.lines.clear();
        // Set after the page setup so that this value stands. The page break test counts on 50:
        // its last block must begin at index 50.
        forms.linesPerPage[0] = 50;
    }

    // Adds the event to both GridTimeTable and GridEvents under the same group, type and round,
    // since the two grids describe the same events. Later tests that merge an event by hand may
    // have to change both.
    void AddEvent(std::string group, std::string type, std::string round, int panelChoice,
                  std::string start, std::string officials) {
        std::vector<std::string> row;
        // One default per timetable key, in key order. The writes below index this row by column,
        // so the keys must cover the columns used.
        for (const TimeTableKey& key : kTimeTableKeys) row.emplace_back(key.missing);
        row[TimeTableCol::Day] = "2024-03-07";
        row[TimeTableCol::Start] = std::move(start);
        row[TimeTableCol::Group] = group;
        row[TimeTableCol::Event] = type;
        row[TimeTableCol::Type] = round;
        // The cell stores the panel code, not the choice number that callers pass.
        row[TimeTableCol::Panels] = std::to_string(PanelChoiceToCode(panelChoice));
        row[TimeTableCol::MergeGroup] = "0";
        row[TimeTableCol::Judge] = std::move(officials);
        StringGrid& timeTable = competition.main.GridTimeTable;
        timeTable.SetRow(timeTable.RowCount(), row);
        std::vector<std::string> event(EventsCol::Count);
        event[EventsCol::Group] = group;
        event[EventsCol::Event] = type;
        event[EventsCol::Type] = round;
        event[EventsCol::MergeGroup] = "0";
        competition.main.GridEvents.SetRow(competition.main.GridEvents.RowCount(), event);
    }

    // The picker answers with the event of `row` and the boxes as given.
    void Choose(int row, bool judges = false, bool workbook = false, bool condensed = false,
                bool combined = false) {
        // Reads the event from the timetable, so the row must exist and its Event and Type cells
        // must hold numbers, or std::stoi throws. The column called Type supplies the choice's
        // round.
        const StringGrid& timeTable = competition.main.GridTimeTable;
        choice.group = timeTable.Cell(TimeTableCol::Group, row);
        choice.event = std::stoi(timeTable.Cell(TimeTableCol::Event, row));
        choice.round = std::stoi(timeTable.Cell(TimeTableCol::Type, row));
        // Clears boxes left by an earlier call before the four are set.
        choice.options = {};
        choice.options[ReportOption::IncludeJudges] = judges;
        choice.options[ReportOption::GenerateXLS] = workbook;
        choice.options[ReportOption::PrintCondensed] = condensed;
        choice.options[ReportOption::PrintCombined] = combined;
    }

    bool Build(StartListOptions options = {}) {
        // The picker stands in for the dialog: it notes the call and answers with `choice` as it
        // is at that moment, so a test may change `choice` between two builds.
        return BuildStartList(
            forms, competition, ui,
            [this](const EventPickerSetup& setup) -> std::optional<EventChoice> {
                ++picks;
                offered = setup;
                return choice;
            },
            options, marks);
    }

    const std::vector<std::string>& Lines() const { return forms.portrait.lines; }
    // Follows the caption of the last build: "Junior Team Technical Prelims" gives
    // "Draw_Junior_Team_Technical_Prelims.xlsx".
    fs::path Workbook() const {
        return data.Path() / "Exports" / "XLS" / ("Draw_" + SafeTitle() + ".xlsx");
    }
    // Replaces just spaces, slashes and colons, which is enough for the titles this meet produces.
    std::string SafeTitle() const {
        std::string title = forms.portrait.title.caption;
        for (char& c : title)
            if (c == ' ' || c == '/' || c == ':') c = '_';
        return title;
    }
};

// The golden text begins with the English heading, then the French one, then the list, so a change
// in either heading fails the comparison too.
void ExpectGoldenStartList(const StartListMeet& meet, const char* file) {
    ExpectGoldenText(meet.forms.portrait.headingEnglish.caption + "\n" +
                         meet.forms.portrait.headingFrench.caption + "\n" +
                         JoinTextLines(meet.Lines()),
                     fs::path(TIDEWELL_GOLDEN) / "reports" / file);
}

TEST(BuildStartList, GoldenLists) {
    struct Case {
        const char* file;
        int row;
        StartListOptions options;
        bool judges, combined;
        void (*settings)(CompetitionSettings&);
    } cases[] = {
        {"start_list_figures.txt",
         kFigures,
         {},
         true,
         false,
         [](CompetitionSettings& s) {
             s.ReportShowBirthdate = true;
             s.ReportShowAgeGroup = true;
         }},
        {"start_list_technical_3panel.txt",
         kTechnical,
         {},
         true,
         false,
         [](CompetitionSettings&) {}},
        {"start_list_2022_team_dd.txt",
         kFree2022,
         {},
         false,
         false,
         [](CompetitionSettings& s) { s.ReportShowDD = true; }},
        {"entry_list_by_club.txt",
         kTechnical,
         {.withCoaches = true, .sortedByClub = true},
         false,
         false,
         [](CompetitionSettings&) {}},
        {"start_list_combined_bilingual.txt",
         kSolo,
         {},
         false,
         true,
         [](CompetitionSettings& s) { s.OutputFormat = 2; }},
    };
    // A new meet for each case keeps settings, marks and lines of one list out of the next.
    // Settings are changed before the build that reads them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        StartListMeet meet;
        c.settings(meet.competition.main.Settings);
        meet.Choose(c.row, c.judges, false, false, c.combined);
        ASSERT_TRUE(meet.Build(c.options));
        EXPECT_TRUE(meet.ui.Messages().empty());
        ExpectGoldenStartList(meet, c.file);
    }
}

TEST(BuildStartList, PreSwimmersLateEntriesAndTheSeparator) {
    StartListMeet meet;
    meet.Choose(kFigures);
    ASSERT_TRUE(meet.Build());
    const std::vector<std::string>& lines = meet.Lines();
    // Title, empty line, PRE, PRE, SCR, separator, the late "OK" entry.
    ASSERT_EQ(lines.size(), 8u);
    // A pre-swimmer shows no draw number although order 1 is stored, whereas the scratched entry
    // keeps its 3. Gender "0" prints as F, and the comma of "Smith, Ann" is dropped.
    EXPECT_TRUE(lines[2].starts_with("PRE        F Smith Ann")) << lines[2];
    EXPECT_TRUE(lines[4].starts_with("SCR  3     ")) << lines[4];
    EXPECT_EQ(lines[5], "**********");
    // The late mark adds an A to the draw number, so order 4 reads "4A".
    EXPECT_TRUE(lines[6].starts_with("     4A    F Brown Eve")) << lines[6];
    // The separator stands once, between the PRE and SCR entries and the first "OK" one, not
    // between later entries.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "**********"), 1);
}

TEST(BuildStartList, RoutineBlocksStartANewPageRatherThanStraddleOne) {
    // 45 lines, then a block of 5 (entry, three swimmers, empty line) on a page of 50.
    StartListMeet meet;
    MainFormStore& store = meet.competition.main;
    StringGrid& entries = store.GridTeamComposition;
    // Drops the meet's own entries but keeps row 0, so the new ones start at row 1.
    entries.SetRowCount(1);
    auto entry = [&](int order, std::string members) {
        std::vector<std::string> row(EntryCol::Count);
        row[EntryCol::Group] = "5";
        row[EntryCol::Event] = "3";
        row[EntryCol::Round] = "2";
        row[EntryCol::Order] = std::to_string(order);
        row[EntryCol::Club] = "Club " + std::to_string(order);
        row[EntryCol::Swimmers] = std::move(members);
        row[EntryCol::Status] = "OK";
        entries.SetRow(entries.RowCount(), row);
    };
    // Title and empty line: 2; one block of 4 and thirteen of 3: 45.
    entry(1, ";Smith, Ann;Brown, Eve;");
    for (int order = 2; order <= 14; ++order) entry(order, ";Smith, Ann;");
    entry(15, ";Smith, Ann;Brown, Eve;Roy, Zoe;");
    meet.Choose(kFree2022);
    ASSERT_TRUE(meet.Build());
    const std::vector<std::string>& lines = meet.Lines();
    ASSERT_EQ(lines.size(), 55u);
    // Padding lines hold one space, which tells them apart from the truly empty line that ends a
    // block.
    for (size_t at = 45; at < 50; ++at) EXPECT_EQ(lines[at], " ");
    EXPECT_TRUE(lines[50].starts_with("     15    Club 15")) << lines[50];
}

TEST(BuildStartList, AnEventWithoutEntries) {
    StartListMeet meet;
    meet.competition.main.GridTeamComposition.SetRowCount(1);
    meet.Choose(kTechnical, true, true);
    ASSERT_TRUE(meet.Build());
    const std::vector<std::string>& lines = meet.Lines();
    // Guards the index below: with fewer than two lines, size() - 2 would wrap around to a huge
    // number.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "    START LIST - DRAW ");
    EXPECT_EQ(lines.back(), "");
    EXPECT_EQ(lines[lines.size() - 2], " ");  // the officials block's last line
    const std::set<std::string> facts = ReaderFacts(XlsxTool(), meet.Workbook());
    EXPECT_THAT(facts, IsSupersetOf(std::vector<std::string>{"cell 8 1 text Code"}));
    // The space after the 9 matters, or facts about rows 90 to 99 would match as well. Row 8 holds
    // the column headings, so row 9 would be the first entry.
    for (const std::string& fact : facts) EXPECT_FALSE(fact.starts_with("cell 9 ")) << fact;
}

TEST(BuildStartList, CombinedWithoutPartnerIsAnOrdinaryList) {
    StartListMeet meet;
    // No other event starts at 15:00. The combined box then changes neither the title nor the
    // workbook, yet the mark is still kept for the next run.
    meet.Choose(kFree2022, false, true, false, true);
    ASSERT_TRUE(meet.Build());
    EXPECT_EQ(meet.Lines().front(), "    START LIST - DRAW ");
    EXPECT_EQ(meet.forms.portrait.title.caption, "Junior Team Technical Prelims");
    EXPECT_TRUE(fs::exists(meet.Workbook())) << meet.Workbook();
    EXPECT_TRUE(meet.marks.combined);
}

TEST(BuildStartList, CombinedListsEachEventUnderItsTitleAndWritesNoWorkbook) {
    StartListMeet meet;
    meet.Choose(kSolo, false, true, false, true);
    ASSERT_TRUE(meet.Build());
    ASSERT_EQ(meet.ui.Messages().size(), 1u);
    EXPECT_EQ(meet.ui.Messages()[0].text, "Combined Start Lists in Excel are not available");
    EXPECT_EQ(meet.forms.portrait.title.caption, "Combined 7 MAR 2024 - 13h00");
    // The solo was picked, but the team event, which is earlier in the timetable, is listed first.
    // Its title follows an empty line instead of the usual "START LIST - DRAW".
    EXPECT_EQ(meet.Lines()[0], "");
    EXPECT_EQ(meet.Lines()[1], "Junior Team Finals");
    EXPECT_FALSE(fs::exists(meet.data.Path() / "Exports" / "XLS"));
}

TEST(BuildStartList, FiguresWithCoachesSaysSoOnce) {
    StartListMeet meet;
    // Turned on to show that asking for coaches with figures also keeps the YOB column out of the
    // heading.
    meet.competition.main.Settings.ReportShowBirthdate = true;
    meet.Choose(kFigures);
    ASSERT_TRUE(meet.Build({.withCoaches = true}));
    ASSERT_EQ(meet.ui.Messages().size(), 1u);
    EXPECT_EQ(meet.ui.Messages()[0].text, "Cannot print coaches for figures");
    const std::string& heading = meet.forms.portrait.headingEnglish.caption;
    EXPECT_EQ(heading.find("Coaches"), std::string::npos);
    EXPECT_EQ(heading.find("YOB"), std::string::npos);
    EXPECT_EQ(heading, "Code Draw  Swimmer                                 Club");
}

// An event that others are merged into, listed with its coaches: each heading stands apart.
TEST(BuildStartList, TheMergedClubHeadingStandsApartFromTheCoaches) {
    StartListMeet meet;
    meet.AddEvent("2", "3", "1", 6, "13:00", "");
    // AddEvent appended the event, so it is the last row. The technical event is then merged into
    // its group 2 in both grids, with kTechnical - 1 as the row in GridEvents.
    const int merged = meet.competition.main.GridTimeTable.RowCount() - 1;
    meet.competition.main.GridTimeTable.SetCell(TimeTableCol::MergeGroup, kTechnical, "2");
    meet.competition.main.GridEvents.SetCell(EventsCol::MergeGroup, kTechnical - 1, "2");
    meet.Choose(merged);
    ASSERT_TRUE(meet.Build({.withCoaches = true}));
    const std::string& french = meet.forms.portrait.headingFrench.caption;
    ASSERT_NE(french.find("Club"), std::string::npos) << french;
    EXPECT_TRUE(french.ends_with("    Club")) << french;
    // Looks for just the tail of the French coaches heading, so the check rests on plain ASCII
    // letters.
    EXPECT_NE(french.find("neurs    Club"), std::string::npos) << french;
}

TEST(BuildStartList, BatchShowsNoDialogNoNoticeAndWritesNoWorkbook) {
    StartListMeet meet;
    meet.competition.main.GridTimeTable.SetCell(TimeTableCol::MergeGroup, kTechnical, "2");
    // The choice below leaves its condensed box off, so a condensed list can come only from the
    // marks.
    meet.marks.condensed = true;
    StartListOptions options{.withCoaches = true, .batch = true};
    meet.Choose(kTechnical, false, true);
    // In a batch the event comes from the options, not from the picker. The workbook box is ticked
    // in it and must have no effect, and the merge notice must stay away.
    options.batchEvent = meet.choice;
    ASSERT_TRUE(meet.Build(options));
    EXPECT_EQ(meet.picks, 0);
    EXPECT_TRUE(meet.ui.Messages().empty());
    EXPECT_FALSE(fs::exists(meet.data.Path() / "Exports" / "XLS"));
    // Condensed: no empty line after a routine.
    EXPECT_EQ(std::count(meet.Lines().begin(), meet.Lines().end(), ""), 1);
}

TEST(BuildStartList, MergedNoticeCancelNotFoundAndKeptMarks) {
    StartListMeet meet;
    meet.competition.main.GridTimeTable.SetCell(TimeTableCol::MergeGroup, kTechnical, "2");
    meet.Choose(kTechnical, true, false, true, false);
    // The option says no judges while the picker's box says yes; the marks checked below show that
    // the box wins.
    ASSERT_TRUE(meet.Build({.includeJudges = false}));
    ASSERT_EQ(meet.ui.Messages().size(), 1u);
    EXPECT_EQ(meet.ui.Messages()[0].text,
              "This is a merged event. For the full start list, open 12 and Under");
    EXPECT_TRUE(meet.marks.condensed);
    EXPECT_TRUE(meet.marks.includeJudges);

    // The next run offers the boxes as they were left; the workbook box always unchecked.
    meet.choice.group = "9";
    // No timetable row has group "9", so the build fails after the picker has been shown. That is
    // why `offered` can still be read.
    EXPECT_FALSE(meet.Build({.includeJudges = true}));
    EXPECT_EQ(meet.offered.options[ReportOption::PrintCondensed], true);
    EXPECT_EQ(meet.offered.options[ReportOption::PrintCombined], false);
    EXPECT_EQ(meet.offered.options[ReportOption::GenerateXLS], false);
    EXPECT_EQ(meet.ui.Messages().back().text, "Could not find event");

    // A picker that returns nothing is a cancelled dialog, and the command reports false.
    EXPECT_FALSE(BuildStartList(
        meet.forms, meet.competition, meet.ui, [](const EventPickerSetup&) { return std::nullopt; },
        {}, meet.marks));
}

TEST(BuildStartList, CellsThatAreNoNumberEndTheCommand) {
    for (int col : {TimeTableCol::Panels, TimeTableCol::MergeGroup}) {
        StartListMeet meet;
        meet.competition.main.GridTimeTable.SetCell(col, kTechnical, "x");
        // Choose reads the Group, Event and Type cells and not the spoiled one, so the exception
        // comes from Build.
        meet.Choose(kTechnical);
        EXPECT_THROW(meet.Build(), ConvertError);
    }
}

TEST(StartListWorkbook, ReadBackWithItsLooks) {
    StartListMeet meet;
    meet.competition.main.Settings.ReportShowDD = true;
    meet.competition.main.Settings.ReportShowBirthdate = true;
    meet.Choose(kFree2022, false, true);
    ASSERT_TRUE(meet.Build());
    EXPECT_TRUE(meet.ui.Messages().empty());
    const fs::path file = meet.Workbook();
    ASSERT_TRUE(fs::exists(file)) << file;
    const std::set<std::string> facts = ReaderFacts(XlsxTool(), file);
    // Facts beyond those listed are allowed. Draw and DD must be numbers, not text, and the team
    // takes row 9 with its swimmers below it, which puts the second one, Li Mei, on row 11.
    EXPECT_THAT(facts, IsSupersetOf(std::vector<std::string>{
                           "sheet 0 Draw active=1 cell=A1",
                           "cell 2 1 text Spring Invitational",
                           "cell 3 1 text Harbour Pool",
                           "cell 4 1 text Junior Team Technical Prelims",
                           "merge A2:G2",
                           "merge A3:G3",
                           "merge A4:G4",
                           "cell 6 1 text START LIST - DRAW",
                           "cell 8 1 text Code",
                           "cell 8 2 text Draw",
                           "cell 8 3 text DD",
                           "cell 8 4 text Team / Swimmers",
                           "cell 8 5 text YOB",
                           "cell 9 2 number 1",
                           "cell 9 3 number 0",
                           "cell 9 4 text Dolphins",
                           "cell 11 4 text F Li Mei",
                       }));
    // Returns the first look recorded for a cell, or an empty string if there is none, which then
    // fails the HasSubstr checks. The space that ends the prefix keeps column 1 from matching
    // column 10.
    auto look = [&](int row, int col) {
        const std::string prefix = "look " + std::to_string(row) + " " + std::to_string(col) + " ";
        for (const std::string& fact : facts)
            if (fact.starts_with(prefix)) return fact;
        return std::string();
    };
    EXPECT_THAT(look(2, 1), ::testing::HasSubstr("font=Calibri,12,0,0000FF"));
    EXPECT_THAT(look(4, 1), ::testing::HasSubstr(",1,"));
    EXPECT_THAT(look(6, 1), ::testing::HasSubstr("font=Calibri,11,1"));
    EXPECT_THAT(look(9, 3), ::testing::HasSubstr("format=0.000"));
}

TEST(StartListWorkbook, TitlesNeverLeadOutOfTheFolder) {
    const fs::path folder = "/data";
    for (const char* title : {"../../etc/passwd", "..", "a/b\\c", ""}) {
        const std::optional<fs::path> path =
            StartListWorkbookPath(folder, title, CodePage::Windows1252);
        ASSERT_TRUE(path) << title;
        // Comparing the parent shows that the title became a single file name: a slash left in
        // "a/b\c" would give a parent one level deeper.
        EXPECT_EQ(path->parent_path(), folder / "Exports" / "XLS") << title;
    }
}

TEST(StartListWorkbook, AFileThatCannotBeWrittenIsReportedAndTheListGoesOn) {
    StartListMeet meet;
    meet.Choose(kFree2022, false, true);
    // The first build sets the title, which Workbook needs, and writes the file that is then
    // swapped for a folder.
    ASSERT_TRUE(meet.Build());
    // A folder where the workbook should go.
    const fs::path file = meet.Workbook();
    fs::remove(file);
    fs::create_directories(file);
    // Emptied so that the lines found at the end must come from the second build.
    meet.forms.portrait.lines.clear();
    ASSERT_TRUE(meet.Build());
    ASSERT_EQ(meet.ui.Messages().size(), 1u);
    EXPECT_THAT(meet.ui.Messages()[0].text, ::testing::HasSubstr(file.filename().string()));
    EXPECT_FALSE(meet.Lines().empty());
}

}  // namespace
}  // namespace tw
