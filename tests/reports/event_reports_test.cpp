/*
 * Builds a small competition in memory, runs the report builders on it and checks the lines they
 * leave in the portrait or landscape layout of a ReportForms. A test that needs data calls
 * FillReportFixture first, then a Fill function from here, then changes settings or single cells,
 * and builds last; that order matters because several Fill functions extend rows the fixture has
 * made. Dialog answers are queued in a ScriptedUi before the build, and a picker function takes
 * the place of the event form. Whole reports go to ExpectGolden, edge cases look at chosen lines.
 * No test shares its competition with another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"
#include "reports/announcer_results.h"
#include "reports/competitor_reports.h"
#include "reports/report_fixture.h"
#include "reports/rotation_sheet.h"
#include "reports/schedule_reports.h"
#include "support/golden_text.h"
#include "support/report_text.h"

// The schedule, competitors, medals, announcer and figures-rotation reports on the fixture
// competition, each compared with its expected file, and the cases that decide their lines.

namespace tw {
namespace {

namespace fs = std::filesystem;

// TIDEWELL_GOLDEN has to name the folder of expected texts, and file is a bare name inside its
// reports subfolder. The layout is turned into one text first, so a change in anything ReportText
// writes shows as a mismatch.
void ExpectGolden(const ReportLayout& layout, const std::string& file) {
    ExpectGoldenText(ReportText(layout), fs::path(TIDEWELL_GOLDEN) / "reports" / file);
}

// Makes a grid row of count cells and fills just the columns given; the rest stay empty strings. A
// column must lie from 0 to count - 1, as the index is not checked. If a column is given twice,
// the later text wins.
std::vector<std::string> Row(std::initializer_list<std::pair<int, std::string>> cells, int count) {
    std::vector<std::string> row(static_cast<size_t>(count));
    for (const auto& [col, text] : cells) row[static_cast<size_t>(col)] = text;
    return row;
}

// The fixture's events with their durations and panels, a 2022 duet carrying over from the
// solo, and a second day with figures and a solo named by blanks only.
void FillSchedule(Competition& competition) {
    StringGrid& t = competition.main.GridTimeTable;
    // Events start at row 2. The loop runs before the two rows are added below, so only the
    // fixture's own events get these values.
    for (int row = 2; row < t.RowCount(); ++row) {
        t.SetCell(TimeTableCol::Code, row, "E" + std::to_string(row));
        t.SetCell(TimeTableCol::Panels, row, "12");
        t.SetCell(TimeTableCol::SecondsWalkOn, row, "30");
        t.SetCell(TimeTableCol::SecondsDeck, row, "15");
        t.SetCell(TimeTableCol::MinutesRoutine, row, "3");
        t.SetCell(TimeTableCol::SecondsRoutine, row, "00");
        t.SetCell(TimeTableCol::MinutesBreak, row, "3");
        // A blank instead of a zero: the timetables still have to build with it, so a blank cell
        // must pass as a part of a duration.
        t.SetCell(TimeTableCol::SecondsBreak, row, " ");
        t.SetCell(TimeTableCol::CarryOverPercent, row, "0");
        t.SetCell(TimeTableCol::CarryOverFigures, row, "0");
    }
    // These cells go to row 3, the second event, and must be written after the loop above, which
    // would otherwise put its carry-over percent of 0 over the 50. The code E2 is the one the loop
    // gave to row 2.
    for (const auto& [col, text] :
         std::initializer_list<std::pair<int, std::string>>{{TimeTableCol::AwardSystem2022, "1"},
                                                            {TimeTableCol::Factor1, "0.5"},
                                                            {TimeTableCol::Tech1, "5"},
                                                            {TimeTableCol::Factor2, "1.0"},
                                                            {TimeTableCol::Tech2, "3"},
                                                            {TimeTableCol::Factor3, "0.7"},
                                                            {TimeTableCol::Tech3, "4"},
                                                            {TimeTableCol::Factor4, "1.0"},
                                                            {TimeTableCol::Factor5, "1.0"},
                                                            {TimeTableCol::Factor6, "0.5"},
                                                            {TimeTableCol::CarryOverCode, "E2"},
                                                            {TimeTableCol::CarryOverPercent, "50"}})
        t.SetCell(col, 3, text);
    // Appends at RowCount(), so each new event lands directly after the last one. With three
    // fixture events in rows 2 to 4, F1 becomes row 5 and S9 row 6; later code relies on this,
    // through RowCount() - 1 or the plain number 5.
    auto add = [&](std::string code, std::string group, std::string event, std::string round,
                   std::string name, std::string panels) {
        t.SetRow(t.RowCount(), Row({{TimeTableCol::Code, std::move(code)},
                                    {TimeTableCol::Day, "2024-03-08"},
                                    {TimeTableCol::Start, "08:30"},
                                    {TimeTableCol::Group, std::move(group)},
                                    {TimeTableCol::Event, std::move(event)},
                                    {TimeTableCol::Type, std::move(round)},
                                    {TimeTableCol::ReportingName, std::move(name)},
                                    {TimeTableCol::Panels, std::move(panels)},
                                    {TimeTableCol::FiguresCount, "2"},
                                    {TimeTableCol::MinutesRoutine, "0"},
                                    {TimeTableCol::SecondsRoutine, "59"},
                                    {TimeTableCol::CarryOverPercent, "0"},
                                    {TimeTableCol::MergeGroup, "0"},
                                    {TimeTableCol::CarryOverFigures, "0"}},
                                   TimeTableCol::Count));
    };
    add("F1", "2", "0", "6", "", "0");
    add("S9", "5", "1", "5", "   ", "5");
    // RowCount() - 1 is S9, because it was added last. With the two calls above swapped, the
    // carry-over would land on the figures event.
    t.SetCell(TimeTableCol::CarryOverFigures, t.RowCount() - 1, "1");
    t.SetCell(TimeTableCol::CarryOverPercent, t.RowCount() - 1, "50");
}

// The language of the printed report and that of the interface are set apart, since output 2
// prints both languages while the interface stays at 0. The suffix ends the expected file's name
// and also names the pass in a failure message.
struct Language {
    int output;
    int interface;
    const char* suffix;
};
constexpr Language kLanguages[] = {{0, 0, "en"}, {1, 1, "fr"}, {2, 0, "both"}};

// Each pass fills a new competition, because FillSchedule appends: a second call on the same one
// would add F1 and S9 again.
TEST(ScheduleReports, ExpectedFilesInEachLanguage) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.suffix);
        TempFolder data;
        Competition competition;
        FillReportFixture(competition, data.Path());
        FillSchedule(competition);
        competition.main.Settings.OutputFormat = language.output;
        competition.main.Settings.Language = language.interface;
        const std::string suffix = std::string("_") + language.suffix + ".txt";

        ReportForms forms;
        int steps = 0;
        BuildTimetableReport(forms, competition, true, [&](int, int) { ++steps; });
        // One step for each event: three from the fixture and the two that FillSchedule adds.
        EXPECT_EQ(steps, 5);
        ExpectGolden(forms.portrait, "timetable_durations" + suffix);
        // Starting again from an empty ReportForms keeps the lines of one report out of the next
        // comparison. The detailed timetable is read from the landscape form, the other two from
        // the portrait one.
        forms = ReportForms();
        BuildDetailedTimetableReport(forms, competition);
        ExpectGolden(forms.landscape, "detailed_timetable" + suffix);
        forms = ReportForms();
        BuildAgeGroupsReport(forms, competition);
        ExpectGolden(forms.portrait, "age_groups" + suffix);
    }
}

// The checks at the end spoil one cell after another without putting any back, so their order
// matters: each new bad cell lies in an earlier event than the first one, or in the same event as
// the last, and is met first.
TEST(ScheduleReports, LinesOfTheTimetable) {
    // Seconds per entry times the number of entries, with the rest of a minute cut off: 405 x 10
    // is 4050 seconds, or 67 minutes and 30 seconds, hence 1h 07. A single entry of 59 seconds has
    // no whole minute, and no entries give zero.
    EXPECT_EQ(EventDurationText(405, 10), "1h 07 mins");
    EXPECT_EQ(EventDurationText(59, 1), "0h 00 mins");
    EXPECT_EQ(EventDurationText(65 * 60, 1), "1h 05 mins");
    EXPECT_EQ(EventDurationText(405, 0), "0h 00 mins");

    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    FillSchedule(competition);
    StringGrid& entries = competition.main.GridTeamComposition;
    // Ten entries with the group, event and round of S9, which its timetable line has to count as
    // 10.
    for (int n = 0; n < 10; ++n)
        entries.SetRow(entries.RowCount(), Row({{EntryCol::Group, "5"},
                                                {EntryCol::Event, "1"},
                                                {EntryCol::Round, "5"},
                                                {EntryCol::Status, "OK"}},
                                               EntryCol::Count));
    StringGrid& t = competition.main.GridTimeTable;
    const int named = t.RowCount() - 1;
    // The cells set here add up to 30 + 15 + 180 + 180 = 405 seconds an entry, with the seconds of
    // the break left empty. Ten entries therefore take the 1h 07 mins expected in the last line.
    t.SetCell(TimeTableCol::SecondsRoutine, named, "0");
    t.SetCell(TimeTableCol::MinutesRoutine, named, "3");
    t.SetCell(TimeTableCol::SecondsWalkOn, named, "30");
    t.SetCell(TimeTableCol::SecondsDeck, named, "15");
    t.SetCell(TimeTableCol::MinutesBreak, named, "3");
    ReportForms forms;
    BuildTimetableReport(forms, competition, true, nullptr);
    const std::vector<std::string>& lines = forms.portrait.lines;
    // Five events and one empty line between the two days. This is an assert because the checks
    // below index up to lines[5] and would read past the end of a shorter list.
    ASSERT_EQ(lines.size(), 6u);
    // The first event has no empty line before it; the second day has one.
    EXPECT_FALSE(lines[0].empty());
    EXPECT_TRUE(lines[3].empty());
    // A reporting name of blanks only is no name: the group's name, then the event and round.
    EXPECT_EQ(lines[5],
              "2024-03-08  08:30  Junior                      Women Solo         "
              "Free Final        1h 07 mins   10");
    // Figures are named once: the round column stays blank.
    EXPECT_EQ(lines[4].substr(47, 37), "Figures" + std::string(30, ' '));

    // A duration that is no whole number ends the report; the lines before it stay.
    t.SetCell(TimeTableCol::SecondsDeck, 4, "1.5");
    forms = ReportForms();
    EXPECT_THROW(BuildTimetableReport(forms, competition, true, nullptr), ConvertError);
    EXPECT_EQ(forms.portrait.lines.size(), 2u);
    // An empty number of panels in the very first event stops the detailed timetable before it has
    // written a line. The 1.5 from the step before is still in row 4 but is not reached.
    t.SetCell(TimeTableCol::Panels, 2, "");
    forms = ReportForms();
    EXPECT_THROW(BuildDetailedTimetableReport(forms, competition), ConvertError);
    EXPECT_TRUE(forms.landscape.lines.empty());
    // The group is converted to a number as well, so an empty one ends the plain timetable, built
    // here without durations.
    t.SetCell(TimeTableCol::Group, 2, "");
    forms = ReportForms();
    EXPECT_THROW(BuildTimetableReport(forms, competition, false, nullptr), ConvertError);
}

// ---- Competitors and medals ----

void FillCompetitors(Competition& competition) {
    MainFormStore& store = competition.main;
    StringGrid& c = store.GridCompetitors;
    // One level for each of the five swimmers in rows 2 to 6. The loop indexes this list with row
    // - 2, so a sixth swimmer in the fixture would need a sixth level here.
    const char* levels[] = {"12 and Under", "12 and Under", "Junior", "12 and Under", "Junior"};
    for (int row = 2; row < c.RowCount(); ++row) {
        c.SetCell(SwimmerCol::Level, row, levels[row - 2]);
        // Odd rows, 3 and 5, are marked for event type 1, and rows 2 and 3 for type 2. Row 3 has
        // both marks side by side, which the layout test looks for in the second line.
        c.SetCell(SwimmerCol::FirstEntryFlag + 1, row, row % 2 ? "1" : "0");
        c.SetCell(SwimmerCol::FirstEntryFlag + 2, row, row < 4 ? "1" : "0");
    }
    c.SetCell(SwimmerCol::Country, 6, "CHINA");
    // Every type is cleared first, so that exactly five are in use whatever the fixture has set.
    // Their number decides between portrait and landscape and sets the width of the columns.
    for (Events& type : store.EventTable) type.inUse = false;
    for (int type : {0, 1, 2, 3, 4}) store.EventTable[static_cast<size_t>(type)].inUse = true;
    store.ClubList.items = {{"Aqua Club", true}, {"Dolphins", true}, {"Seals", true}};
    store.CompetitorPage.groupTabs = {"All", "12 and Under", "Junior"};

    StringGrid& medals = store.GridCompetitorsMedals;
    medals.SetColCount(MedalsCol::Count);
    medals.SetRowCount(2);
    // Takes a copy of the swimmer's whole competitor row, cuts or widens it to the medal grid's
    // columns and then writes the medal cells. Levels have to be in the competitor grid before
    // this runs, because the copy brings them along for the age-group tab to match.
    auto medal = [&](int from, std::string solo, std::string duet, std::string total) {
        std::vector<std::string> row = c.Row(from);
        row.resize(MedalsCol::Count);
        row[MedalsCol::FirstEvent + 1] = std::move(solo);
        row[MedalsCol::FirstEvent + 2] = std::move(duet);
        row[MedalsCol::Total] = std::move(total);
        medals.SetRow(medals.RowCount(), row);
    };
    medal(3, "1", "2", "5");
    medal(2, "3", "*", "1");
    medal(6, "2", "", "2");
    // A total of zero between blanks. This swimmer is a Junior, yet gets no line: with the Junior
    // tab chosen, the medals report lists only the one copied from row 6.
    medal(4, "", "", " 0 ");
    StringGrid& points = store.GridPointList;
    points.SetColCount(PointListCol::Count);
    // The points grid has no rows above its data and starts at row 0, unlike the competitor and
    // medal grids, whose swimmers start at row 2.
    points.SetRowCount(0);
    points.SetRow(0, {"Aqua Club", "1", "1", "1", "6"});
    points.SetRow(1, {"Dolphins", "0", "0", "0", "0"});
    points.SetRow(2, {"Seals", "0", "1", "0", "2"});
}

TEST(CompetitorReports, ExpectedFilesInEachLanguage) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.suffix);
        TempFolder data;
        Competition competition;
        FillReportFixture(competition, data.Path());
        FillCompetitors(competition);
        competition.main.Settings.OutputFormat = language.output;
        competition.main.Settings.Language = language.interface;
        const std::string suffix = std::string("_") + language.suffix + ".txt";
        ReportForms forms;
        // The first flag limits the report to ticked clubs, the second to the age group chosen on
        // the page. With both off, all five swimmers are listed.
        BuildCompetitorsReport(forms, competition, false, false);
        ExpectGolden(forms.portrait, "competitors" + suffix);
        forms = ReportForms();
        BuildMedalsReport(forms, competition, competition.main.GridCompetitorsMedals);
        ExpectGolden(forms.portrait, "medals" + suffix);
        forms = ReportForms();
        BuildTeamMedalsReport(forms, competition);
        ExpectGolden(forms.portrait, "team_medals" + suffix);
    }
}

// One competition serves all the checks, so event type 9 and the age-group tab are put back once
// their part is done. The club ticks are not, and the last build still lists everyone because its
// club filter is off.
TEST(CompetitorReports, LayoutRowsAndNations) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    FillCompetitors(competition);
    MainFormStore& store = competition.main;

    // Five event types in use: portrait, 3-character columns; six: landscape, 4.
    ReportForms forms;
    BuildCompetitorsReport(forms, competition, false, false);
    ASSERT_EQ(forms.portrait.lines.size(), 5u);
    EXPECT_TRUE(forms.landscape.lines.empty());
    // Five columns of three characters make 15: type 0 is blank, types 1 and 2 have the mark in
    // the middle, types 3 and 4 are blank. The mark is the single byte 0xAE, the registered sign
    // in Windows-1252.
    EXPECT_EQ(forms.portrait.lines[1].substr(85), "    \xAE  \xAE       ");
    store.EventTable[9].inUse = true;
    forms = ReportForms();
    BuildCompetitorsReport(forms, competition, false, false);
    EXPECT_TRUE(forms.portrait.lines.empty());
    ASSERT_EQ(forms.landscape.lines.size(), 5u);
    // Six columns of four characters make 24, with the mark as the second character of its column.
    // The two marks stand at positions 90 and 94, right under the first letters of the two "Wo"
    // headings.
    EXPECT_EQ(forms.landscape.lines[1].substr(85), "     \xAE   \xAE              ");
    EXPECT_EQ(forms.landscape.headingEnglish.caption.substr(84), "  Fi  Wo  Wo  Te  Fr  Me");
    store.EventTable[9].inUse = false;

    // The age-group tab hides swimmers from the page's report and the medals, not from the
    // report list's.
    store.CompetitorPage.groupTab = 2;
    forms = ReportForms();
    BuildCompetitorsReport(forms, competition, false, true);
    ASSERT_EQ(forms.portrait.lines.size(), 2u);
    // The accented letter is one byte, 0xE9, so the twelve characters reach to the blank after the
    // name.
    EXPECT_EQ(forms.portrait.lines[0].substr(0, 12), "1.  Roy Zo\xE9 ");
    EXPECT_EQ(forms.portrait.lines[1].substr(0, 11), "2.  Li Mei ");
    forms = ReportForms();
    BuildCompetitorsReport(forms, competition, false, false);
    EXPECT_EQ(forms.portrait.lines.size(), 5u);
    forms = ReportForms();
    BuildMedalsReport(forms, competition, store.GridCompetitorsMedals);
    ASSERT_EQ(forms.portrait.lines.size(), 1u);
    EXPECT_EQ(forms.portrait.lines[0].substr(0, 12), "1.  Li Mei  ");
    store.CompetitorPage.groupTab = 0;

    // No club ticked: the headings alone.
    for (CheckItem& item : store.ClubList.items) item.ticked = false;
    forms = ReportForms();
    BuildCompetitorsReport(forms, competition, true, false);
    EXPECT_TRUE(forms.portrait.lines.empty());
    EXPECT_FALSE(forms.portrait.headingEnglish.caption.empty());
    // Ticks Seals alone. One swimmer of the fixture belongs to it and is numbered from 1 again.
    store.ClubList.items[2].ticked = true;
    forms = ReportForms();
    BuildCompetitorsReport(forms, competition, true, false);
    ASSERT_EQ(forms.portrait.lines.size(), 1u);
    EXPECT_EQ(forms.portrait.lines[0].substr(0, 4), "1.  ");

    // Nations show as their first three characters.
    store.Settings.CountryMode = 1;
    forms = ReportForms();
    BuildCompetitorsReport(forms, competition, false, false);
    // The fifth line is row 6, the swimmer whose country FillCompetitors set to CHINA.
    EXPECT_EQ(forms.portrait.lines[4].substr(59, 9), "  CHI    ");
    EXPECT_EQ(forms.portrait.headingEnglish.caption.substr(59, 14), "Nation Figures");
}

// ---- Announcer results ----

struct Entry {
    // The defaults let a case give just club, swimmer and score; it is then an OK entry with 40
    // carried points and no flag. Scores and totals are texts that go into the grid as they stand,
    // and nothing here checks that they add up.
    std::string club, swimmer, score;
    std::string status = "OK";
    std::string carried = "40.0000";
    std::string total = "";
    int flag = -1;  // a flag column set to "1"
};

// A solo free final (group 2) whose technical final (code T1) carries over, and its entries.
void FillAnnouncer(Competition& competition, const std::vector<Entry>& entries) {
    MainFormStore& store = competition.main;
    StringGrid& t = store.GridTimeTable;
    // Cuts the timetable back to the two rows above the events. Entries and clubs are reset in the
    // same way further down, so this function can run again on the same competition, as the
    // championship check does, without doubling rows.
    t.SetRowCount(2);
    auto event = [&](std::string code, std::string round) {
        t.SetRow(t.RowCount(), Row({{TimeTableCol::Code, std::move(code)},
                                    {TimeTableCol::Day, "2024-03-08"},
                                    {TimeTableCol::Start, "14:00"},
                                    {TimeTableCol::Group, "2"},
                                    {TimeTableCol::Event, "1"},
                                    {TimeTableCol::Type, std::move(round)},
                                    {TimeTableCol::CarryOverCode, "T1"},
                                    {TimeTableCol::CarryOverPercent, "50"},
                                    {TimeTableCol::CarryOverFigures, "0"},
                                    {TimeTableCol::MergeGroup, "0"}},
                                   TimeTableCol::Count));
    };
    // Both rows get the same carry-over cells and differ only in code and round. Picks asks for
    // round 5, which is the row of F1.
    event("T1", "3");
    event("F1", "5");
    StringGrid& grid = store.GridTeamComposition;
    grid.SetRowCount(1);
    // The start order is the position in the list, counted from 1, so "(4)" in a report line is
    // the fourth entry given.
    int order = 0;
    for (const Entry& e : entries) {
        std::vector<std::string> row = Row({{EntryCol::Group, "2"},
                                            {EntryCol::Event, "1"},
                                            {EntryCol::Round, "5"},
                                            {EntryCol::Order, std::to_string(++order)},
                                            {EntryCol::Club, e.club},
                                            {EntryCol::Swimmers, ";" + e.swimmer + ";"},
                                            {EntryCol::Coaches, ";Coach, Kim;"},
                                            {EntryCol::Reserves, ";"},
                                            {EntryCol::Status, e.status},
                                            {EntryCol::Score, e.score},
                                            {EntryCol::CarriedPoints, e.carried},
                                            {EntryCol::ChampionshipTotal, e.total}},
                                           EntryCol::Count);
        if (e.flag >= 0) row[static_cast<size_t>(e.flag)] = "1";
        grid.SetRow(grid.RowCount(), row);
    }
    store.ClubList.items.clear();
    for (const char* club : {"Aqua Club", "Dolphins", "Seals"})
        store.ClubList.items.push_back({club, true});
}

// Makes a picker that ignores its setup and chooses group 2, round 5 and the given event. The
// lambda copies the arguments because it is called after this function has returned, when
// references to them would dangle.
EventPicker Picks(int event, bool onePerClub = false, bool showAll = false) {
    return [=](const EventPickerSetup&) -> std::optional<EventChoice> {
        EventChoice choice;
        choice.group = "2";
        choice.event = event;
        choice.round = 5;
        choice.options[ReportOption::OnePerCountry] = onePerClub;
        choice.options[ReportOption::ShowAllChamp] = showAll;
        return choice;
    };
}

// The place column of each entry line.
std::vector<std::string> Places(const ReportLayout& layout) {
    // An entry line is known by the bracket of its start order at position 9 or 10; a line without
    // a bracket gives npos and is passed over. The place is what stands from position 4 up to the
    // bracket, so " [V] 2.   (3) " gives "2." without the mark, and a scratched entry gives an
    // empty text.
    std::vector<std::string> places;
    for (const std::string& line : layout.lines)
        if (const size_t open = line.find('('); open == 9 || open == 10)
            places.push_back(Trim(line.substr(4, open - 4)));
    return places;
}

// Chosen so that the two reports rank differently: by score Dolphins lead with 81.5000, by total
// the first Aqua Club entry does, 80.1 + 40 = 120.1 against 81.5 + 38.25 = 119.75. The first entry
// and the visitor tie on 80.1000.
std::vector<Entry> StandardEntries() {
    return {{"Aqua Club", "Smith, Ann", "80.1000", "OK", "40.0000", "120.1000"},
            {"Dolphins", std::string("Roy, Zoé"_w), "81.5000", "OK", "38.2500", "119.7500"},
            {"Seals", "Li, Mei", "80.1000", "OK", "39.0000", "119.1000", EntryCol::Visitor},
            {"Aqua Club", "Brown, Eve", "75.0000", "OK", "41.0000", "116.0000", EntryCol::Late}};
}

TEST(AnnouncerResults, ExpectedFilesInEachLanguage) {
    for (const Language& language : kLanguages) {
        for (bool championship : {false, true}) {
            SCOPED_TRACE(std::string(language.suffix) + (championship ? " championship" : ""));
            TempFolder data;
            Competition competition;
            FillReportFixture(competition, data.Path());
            FillAnnouncer(competition, StandardEntries());
            competition.main.Settings.OutputFormat = language.output;
            competition.main.Settings.Language = language.interface;
            ScriptedUi ui;
            // The build asks whether to list all entries. Yes lists them; No would lead on to an
            // input for their number.
            ui.QueueAnswer(Answer::Yes);
            ReportForms forms;
            ASSERT_TRUE(BuildAnnouncerResults(forms, competition, ui, Picks(1), championship));
            // The text after << is evaluated only when the check fails, which is when there is at
            // least one fault, so front() is not called on an empty list.
            EXPECT_TRUE(ui.Faults().empty()) << ui.Faults().front();
            ExpectGolden(forms.portrait,
                         std::string(championship ? "announcer_championship_" : "announcer_") +
                             language.suffix + ".txt");
        }
    }
}

// Tied entries share a place and the next one skips: 90, 90, 80 gives 1, 1, 3. A limit counts
// lines and not places, so of 90, 80, 80, 80 a limit of three leaves 1, 2, 2 and cuts through the
// tie. A visitor uses up no number, so 90, 85 and 80 with the visitor second give 1, 2, 2, while a
// scratched entry does use one up.
TEST(AnnouncerResults, PlacesTiesVisitorsAndLimits) {
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::vector<std::optional<std::string>> inputs;  // empty: all entries
        std::vector<std::string> places;
    } cases[] = {
        {"ties share a place and the next skips",
         {{"Aqua Club", "A, A", "90"}, {"Dolphins", "B, B", "90"}, {"Seals", "C, C", "80"}},
         {},
         {"1.", "1.", "3."}},
        {"texts compare, not values",
         {{"Aqua Club", "A, A", "7.50"}, {"Dolphins", "B, B", "7.5"}},
         {},
         {"1.", "2."}},
        {"a limit of three",
         {{"Aqua Club", "A, A", "90"},
          {"Dolphins", "B, B", "80"},
          {"Seals", "C, C", "80"},
          {"Aqua Club", "D, D", "80"}},
         {"3"},
         {"1.", "2.", "2."}},
        {"the entry after a visitor takes its number",
         {{"Aqua Club", "A, A", "90"},
          {"Dolphins", "B, B", "85", "OK", "", "", EntryCol::Visitor},
          {"Seals", "C, C", "80"}},
         {},
         {"1.", "2.", "2."}},
        {"a number that is not one lists every entry",
         {{"Aqua Club", "A, A", "90"}, {"Dolphins", "B, B", "80"}},
         {"abc"},
         {"1.", "2."}},
        {"an empty score sorts with the zeros",
         {{"Aqua Club", "A, A", ""}, {"Seals", "C, C", "5"}},
         {},
         {"1.", "2."}},
        {"a scratched entry shows no place but counts",
         {{"Aqua Club", "A, A", "90"}, {"Dolphins", "B, B", "80", "SCR"}, {"Seals", "C, C", "70"}},
         {},
         {"1.", "", "3."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        Competition competition;
        FillReportFixture(competition, data.Path());
        FillAnnouncer(competition, c.entries);
        ScriptedUi ui;
        // A case without inputs answers Yes. With inputs the answer is No, which makes the build
        // ask for a number and receive the queued text.
        ui.QueueAnswer(c.inputs.empty() ? Answer::Yes : Answer::No);
        for (const auto& input : c.inputs) ui.QueueInput(input);
        ReportForms forms;
        ASSERT_TRUE(BuildAnnouncerResults(forms, competition, ui, Picks(1), false));
        EXPECT_EQ(Places(forms.portrait), c.places);
        // Placed and scratched lines alike: the start order stands under the heading's "Draw".
        const size_t draw = forms.portrait.headingEnglish.caption.find("Draw");
        EXPECT_EQ(draw, 10u);
        for (const std::string& line : forms.portrait.lines) {
            // Only the first line of an entry has a start order. Blank lines and the entry's
            // further lines, which begin with 14 blanks, are left out of the check.
            if (!Trim(line).empty() && !line.starts_with(std::string(14, ' '))) {
                EXPECT_EQ(line.find('('), draw) << line;
            }
        }
        EXPECT_TRUE(ui.Faults().empty());
        // Something left in the queue would mean that a question was not asked.
        EXPECT_EQ(ui.Unused(), 0u);
        if (!c.inputs.empty() && c.inputs[0] == "abc") {
            // The question about listing all entries counts as the first message, so the complaint
            // is the second.
            ASSERT_EQ(ui.Messages().size(), 2u);
            EXPECT_EQ(ui.Messages()[1].text, "sorry, not a number");
        }
    }
}

TEST(AnnouncerResults, OnePerClubAndChampionshipZeros) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    // The club's best entry is an exhibition that the reports leave out: it still takes the
    // club's place, so that the club's next entries never print.
    FillAnnouncer(competition, {{"Aqua Club", "A, A", "90", "OK", "", "", EntryCol::Exhibition},
                                {"Aqua Club", "B, B", "85"},
                                {"Aqua Club", "C, C", "84"},
                                {"Dolphins", "D, D", "80"}});
    competition.main.Settings.ReportShowExhibition = false;
    ScriptedUi ui;
    ui.QueueAnswer(Answer::Yes);
    ReportForms forms;
    // Starts as false, so the true checked below can only come from the builder handing back the
    // picker's choice.
    bool onePerClub = false;
    ASSERT_TRUE(BuildAnnouncerResults(forms, competition, ui, Picks(1, true), false, &onePerClub));
    EXPECT_TRUE(onePerClub);
    EXPECT_EQ(Places(forms.portrait), (std::vector<std::string>{"1."}));
    // The Dolphins entry started fourth but has place 1: neither the exhibition that is left out
    // nor the two skipped entries of its club use up a number.
    EXPECT_EQ(forms.portrait.lines[0].substr(0, 14), "     1.   (4) ");
    EXPECT_EQ(forms.portrait.title.caption.substr(0, 9), "Points - ");

    // Championship: an entry without carried-over points is left out and the closing message
    // says so, unless all are to show.
    for (bool showAll : {false, true}) {
        SCOPED_TRACE(showAll);
        // Replaces the entries of the pass before. Two of the three have 0.0000 carried over, and
        // one of those is scratched as well.
        FillAnnouncer(competition, {{"Aqua Club", "A, A", "80", "OK", "40.0000", "120"},
                                    {"Dolphins", "B, B", "79", "OK", "0.0000", "79"},
                                    {"Seals", "C, C", "0.000", "SCR", "0.0000", "0"}});
        // A new script for each pass, so that the message counts start from nothing: one for the
        // question, and a second for the closing message when entries were left out.
        ScriptedUi champ;
        champ.QueueAnswer(Answer::Yes);
        forms = ReportForms();
        ASSERT_TRUE(
            BuildAnnouncerResults(forms, competition, champ, Picks(1, false, showAll), true));
        // With all shown, the scratched entry is among the three, since Places returns an empty
        // text for it and does not drop it.
        EXPECT_EQ(Places(forms.portrait).size(), showAll ? 3u : 1u);
        EXPECT_EQ(champ.Messages().size(), showAll ? 1u : 2u);
        if (!showAll) {
            EXPECT_EQ(champ.Messages().back().text,
                      "Not everyone had points in both categories\rThey will not be shown.");
        }
        EXPECT_NE(forms.portrait.headingEnglish.caption.find("     Free     Tech Championship"),
                  std::string::npos);
    }
}

TEST(AnnouncerResults, FiguresCancelAndMissingEventsBuildNothing) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    FillAnnouncer(competition, StandardEntries());
    // None of the three gets as far as the question about entries, so no answer is queued. Event 0
    // is figures, and event 2 has no row in the timetable. An empty message means that nothing may
    // be shown, as after a cancel.
    struct Case {
        const char* name;
        EventPicker pick;
        std::string message;
    } cases[] = {
        {"figures", Picks(0), "Sorry, this report is not available for Figures"},
        {"cancel", [](const EventPickerSetup&) { return std::optional<EventChoice>(); }, ""},
        {"no timetable row", Picks(2), "Could not find event"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        ReportForms forms;
        EXPECT_FALSE(BuildAnnouncerResults(forms, competition, ui, c.pick, false));
        EXPECT_TRUE(forms.portrait.lines.empty());
        EXPECT_TRUE(forms.portrait.title.caption.empty());
        if (c.message.empty()) {
            EXPECT_TRUE(ui.Messages().empty());
        } else {
            ASSERT_EQ(ui.Messages().size(), 1u);
            EXPECT_EQ(ui.Messages()[0].text, c.message);
        }
    }
}

TEST(AnnouncerResults, AnEntryBlockNeverStraddlesAPage) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    FillAnnouncer(competition, StandardEntries());
    ScriptedUi ui;
    ui.QueueAnswer(Answer::Yes);
    ReportForms forms;
    forms.linesPerPage[0] = 7;  // two blocks of three, a blank, then the next page
    ASSERT_TRUE(BuildAnnouncerResults(forms, competition, ui, Picks(1), false));
    const std::vector<std::string>& lines = forms.portrait.lines;
    // Four blocks of three lines are 12, plus one blank: after two blocks the page of 7 has a
    // single line left, too few for a block, so it is filled up. The last page is not.
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[6], " ");
    // The third block opens the second page. It is the visitor, tied on 80.1000 with the entry
    // before it and so showing the same place, 2.
    EXPECT_EQ(lines[7].substr(0, 14), " [V] 2.   (3) ");
}

// ---- Figures rotation ----

TEST(Rotation, DefaultSplits) {
    // Index 0 is unused; 1 to 4 are the first ranges and 5 to 8 the second ranges that go with
    // them. For 10 swimmers and 4 figures the starts lie 10 / 4 = 2 apart, and each figure wraps
    // round to the swimmers it passed over: the second takes 3 to 10 and then 1 to 2, the fourth 7
    // to 10 and then 1 to 6.
    struct Case {
        int n, f;
        // With 2 figures the swimmers are halved and each half gets two ranges. For 22 the halves
        // are 1 to 11 and 12 to 22; the other two ranges start 11 / 2 = 5 later, at 6 and 17, and
        // wrap round to 1 to 5 and 12 to 16. One figure needs a single range over everyone.
        std::array<int, 9> start, end;
    } cases[] = {
        {10, 4, {0, 1, 3, 5, 7, 0, 1, 1, 1}, {0, 10, 10, 10, 10, 0, 2, 4, 6}},
        {20, 2, {0, 1, 6, 11, 16, 0, 1, 0, 11}, {0, 10, 10, 20, 20, 0, 5, 0, 15}},
        {22, 2, {0, 1, 6, 12, 17, 0, 1, 0, 12}, {0, 11, 11, 22, 22, 0, 5, 0, 16}},
        {7, 1, {0, 1, 0, 0, 0, 0, 0, 0, 0}, {0, 7, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        RotationRanges ranges;
        PrepareRotation(ranges, c.n, c.f);
        EXPECT_TRUE(ranges.defaultSplit);
        EXPECT_EQ(ranges.start, c.start);
        EXPECT_EQ(ranges.end, c.end);
        EXPECT_EQ(ranges.maximum, c.n);
    }
    // The operator's ranges stay while the number of swimmers does; a new number resets them.
    RotationRanges ranges;
    PrepareRotation(ranges, 10, 4);
    // One changed end is enough for the next call with the same 10 swimmers to report that the
    // split is no longer the default.
    ranges.end[1] = 9;
    PrepareRotation(ranges, 10, 4);
    EXPECT_FALSE(ranges.defaultSplit);
    EXPECT_EQ(ranges.end[1], 9);
    PrepareRotation(ranges, 11, 4);
    EXPECT_EQ(ranges.end[1], 11);
}

// Figures of group 2 (two figures a swimmer): six swimmers after two pre-swimmers.
void FillFigures(Competition& competition) {
    // Has to come first, since it adds the figures event F1 that becomes row 5 of the timetable,
    // the row changed below.
    FillSchedule(competition);
    StringGrid& t = competition.main.GridTimeTable;
    // With 1 in this cell the sheet works with two figures, as the check of r.figures in the
    // language test shows.
    t.SetCell(TimeTableCol::FiguresCount, 5, "1");
    // The Events page lists the event, as the timetable's events always are.
    StringGrid& events = competition.main.GridEvents;
    events.SetColCount(EventsCol::Count);
    events.SetRowCount(1);
    events.SetRow(1, Row({{EventsCol::Group, "2"},
                          {EventsCol::Event, "0"},
                          {EventsCol::Type, "6"},
                          {EventsCol::MergeGroup, "0"}},
                         EventsCol::Count));
    StringGrid& grid = competition.main.GridTeamComposition;
    grid.SetRowCount(1);
    const char* names[] = {"Pre, One",    "Pre, Two", "Smith, Ann", "Brown, Eve",
                           "Roy, Zo\xE9", "Li, Mei",  "Kay, Bo",    "Ash, Jo"};
    // The pre-swimmers get the orders -2 and -1, the others 1 to 6. The scratched swimmer is
    // number 3 and the exhibition number 6; both count among the six swimmers, while the
    // pre-swimmers do not.
    for (int n = 0; n < 8; ++n)
        grid.SetRow(grid.RowCount(),
                    Row({{EntryCol::Group, "2"},
                         {EntryCol::Event, "0"},
                         {EntryCol::Round, "6"},
                         {EntryCol::Order, std::to_string(n < 2 ? n - 2 : n - 1)},
                         {EntryCol::Club, n % 2 ? "Dolphins" : "Aqua Club"},
                         {EntryCol::Swimmers, std::string(";") + std::string(names[n]) + ";"},
                         {EntryCol::Status, n < 2    ? "PRE"
                                            : n == 4 ? "SCR"
                                                     : "OK"},
                         {EntryCol::Exhibition, n == 7 ? "1" : "0"}},
                        EntryCol::Count));
}

// The rotation sheet lets the user choose a group only, and the check inside the picker holds the
// builder to that. Event and round keep the defaults of EventChoice.
EventPicker PicksFigures() {
    return [](const EventPickerSetup& setup) -> std::optional<EventChoice> {
        EXPECT_FALSE(setup.eventAndRound);
        EventChoice choice;
        choice.group = "2";
        return choice;
    };
}

TEST(Rotation, ExpectedFilesInEachLanguage) {
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.suffix);
        TempFolder data;
        Competition competition;
        FillReportFixture(competition, data.Path());
        FillFigures(competition);
        competition.main.Settings.OutputFormat = language.output;
        competition.main.Settings.Language = language.interface;
        ScriptedUi ui;
        ReportForms forms;
        forms.linesPerPage[0] = 12;
        RotationRanges ranges;
        int shown = 0;
        ASSERT_TRUE(BuildRotationSheet(
            forms, competition, ui, PicksFigures(),
            [&](RotationRanges& r) {
                // This function stands in for the form where the operator edits the ranges. It has
                // to run once, after the numbers of swimmers and figures are filled in and before
                // the sheet is written, since the pre-swimmers set here are printed.
                ++shown;
                EXPECT_EQ(r.swimmers, 6);
                EXPECT_EQ(r.figures, 2);
                r.preSwimmers = 2;
            },
            ranges));
        EXPECT_EQ(shown, 1);
        ExpectGolden(forms.portrait, std::string("rotation_") + language.suffix + ".txt");
    }
}

TEST(Rotation, StationsPagesAndRanges) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    FillFigures(competition);
    ScriptedUi ui;
    RotationRanges ranges;
    // Every build works on the same ranges object, so values could carry over from one to the
    // next. Each edit therefore sets the pre-swimmers and both arrays in full.
    auto build = [&](int perPage, const std::function<void(RotationRanges&)>& edit) {
        ReportForms forms;
        forms.linesPerPage[0] = perPage;
        EXPECT_TRUE(BuildRotationSheet(forms, competition, ui, PicksFigures(), edit, ranges));
        return forms.portrait.lines;
    };
    // One figure over every swimmer with two pre-swimmers: the two first, then all six, and
    // the sheet fills its page of eleven exactly.
    std::vector<std::string> lines = build(11, [](RotationRanges& r) {
        r.preSwimmers = 2;
        r.start = {0, 1, 0, 0, 0, 0, 0, 0, 0};
        r.end = {0, 6, 0, 0, 0, 0, 0, 0, 0};
    });
    // Three heading lines, two pre-swimmers and six swimmers make 11, so no blank lines are needed
    // to fill the page.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[0], "      FIGURES ROTATION SHEET");
    EXPECT_EQ(lines[3].substr(0, 21), "     P1   Pre-Swimmer");
    EXPECT_EQ(lines[4].substr(0, 21), "     P2   Pre-Swimmer");
    EXPECT_EQ(lines[5].substr(0, 20), "     1    Smith Ann ");
    EXPECT_EQ(lines[7].substr(0, 20), "SCR  3    Roy Zo\xE9   ");
    EXPECT_EQ(lines[10].substr(0, 20), "[EX] 6    Ash Jo    ");
    // The pre-swimmers appear as P1 and P2 with a general label; their names from the entries must
    // not show on any line.
    for (const std::string& line : lines) EXPECT_EQ(line.find("Pre, "), std::string::npos);

    // Ranges past the last swimmer stop there; a zero range prints nothing, not even a title;
    // the second range follows the first and each figure starts a new page.
    lines = build(10, [](RotationRanges& r) {
        r.preSwimmers = 0;
        r.start = {0, 5, 0, 3, 0, 0, 0, 1, 0};
        r.end = {0, 888, 4, 0, 0, 0, 0, 1, 0};
    });
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[2].substr(0, 10), "Figure 1  ");
    // The range 5 to 888 ends at swimmer 6, so Figure 1 has just these two lines before the blank
    // one.
    EXPECT_EQ(lines[3].substr(5, 2), "5 ");
    EXPECT_EQ(lines[4].substr(5, 2), "6 ");
    EXPECT_EQ(lines[5], " ");

    // Cancel and an event without a timetable row build nothing.
    ReportForms forms;
    EXPECT_FALSE(BuildRotationSheet(
        forms, competition, ui,
        [](const EventPickerSetup&) { return std::optional<EventChoice>(); }, nullptr, ranges));
    EXPECT_FALSE(BuildRotationSheet(
        forms, competition, ui,
        [](const EventPickerSetup&) -> std::optional<EventChoice> {
            EventChoice choice;
            choice.group = "3";
            return choice;
        },
        nullptr, ranges));
    EXPECT_TRUE(forms.portrait.lines.empty());
    // The same ui has served the two sheets above and the cancelled call, so a single message
    // shows that only the group without a timetable row reported anything.
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, "Could not find event");
}

}  // namespace
}  // namespace tw
