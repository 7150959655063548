/*
 * Checks the coaches summary sheet, the coaches list and its tab-separated export, and the coach
 * cards by club and for one event. The sheet and card tests call FillReportFixture first, then
 * overwrite cells of the grids it filled through FillEntries or FillCoachCards, so that order must
 * be kept. The builders write into the portrait lines of a ReportForms, which are compared with
 * golden files or literal lines. For cards by event, Picks replaces the event dialog and
 * ScriptedUi collects the messages.
 */
#include "reports/coach_reports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"
#include "reports/coach_cards.h"
#include "reports/report_fixture.h"
#include "reports/report_pages.h"
#include "support/golden_text.h"

// The coaches summary sheet and the coaches list on the fixture competition, its entries given
// clubs, swimmers, reserves and coaches.

namespace tw {
namespace {

namespace fs = std::filesystem;

// Sets only clubs, people, the virtual flag and the ticks on the entries' side; group, event and
// order stay as the fixture left them, so the row numbers here depend on the fixture's row order.
void FillEntries(Competition& competition) {
    MainFormStore& store = competition.main;
    for (int type : {1, 2, 3}) store.EventTable[static_cast<size_t>(type)].inUse = true;
    StringGrid& swimmers = store.GridCompetitors;
    const char* numbers[] = {"A-101", "A-102", "D-201", "A-103", "S-301"};
    const char* births[] = {"2012-04-01", "2013-05-02", "2012-06-03", "2011-07-04", "2012-08-05"};
    // Swimmer rows 2 to 6 take array items 0 to 4, so row 4 gets D-201, born 2012-06-03. Both
    // arrays must keep five items in the same order.
    for (int row = 2; row < 7; ++row) {
        swimmers.SetCell(SwimmerCol::Number, row, numbers[row - 2]);
        swimmers.SetCell(SwimmerCol::BirthDate, row, births[row - 2]);
    }
    StringGrid& entries = store.GridTeamComposition;
    auto fill = [&](int row, const char* club, const char* members, const char* coaches,
                    const char* reserves) {
        entries.SetCell(EntryCol::Club, row, club);
        entries.SetCell(EntryCol::Swimmers, row, members);
        entries.SetCell(EntryCol::Coaches, row, coaches);
        entries.SetCell(EntryCol::Reserves, row, reserves);
    };
    // Solos of 12 and Under: Smith listed after Brown by the member lists; Roy scratched.
    fill(1, "Aqua Club", ";Smith, Ann;", ";Kim Lee;", ";;");
    fill(2, "Aqua Club", ";Brown, Eve;", ";Kim Lee;", ";;");
    // The temporary string lives until the whole call ends, so the pointer from c_str() stays
    // valid while fill copies the cell.
    fill(3, "Dolphins", std::string(";Roy, Zoé;"_w).c_str(), ";;", ";;");
    // Duets: a mixed one with a Seals swimmer, left out, and a reserve; a pre-swimmer one.
    fill(4, "Aqua Club", ";Smith, Ann;Li, Mei;", ";Kim Lee;Jo Park;", ";Brown, Eve;");
    fill(5, "Aqua Club", ";Brown, Eve;Smith, Ann;", ";Jo Park;", ";;");
    // A team entry with nobody in it, and a solo in a group the timetable does not hold.
    fill(6, "Aqua Club", ";;", ";;", ";;");
    fill(7, "Aqua Club", ";Brown, Eve;", ";;", ";;");
    // Entry 2, Brown's solo, is the one the sheet marks [VT].
    entries.SetCell(EntryCol::Virtual, 2, "1");

    std::vector<CheckItem>& ticks = store.ClubList.items;
    // Seals is listed but not ticked, which is what keeps Li Mei, the duet partner from that club,
    // off the sheet.
    ticks = {{"Aqua Club", true}, {"Dolphins", true}, {"Seals", false}};
}

// Builds the sheet on a fresh page set-up. The caption is filled beforehand so that the check
// after the build proves the builder clears it, not merely that it was empty to begin with.
std::vector<std::string> Sheet(Competition& competition, int linesPerPage = 49) {
    ReportForms forms;
    SetupReportPage(forms, competition, LayoutKind::Portrait, 0);
    forms.linesPerPage[0] = linesPerPage;
    forms.portrait.headingEnglish.caption = "left over";
    BuildCoachesSummarySheet(forms, competition);
    EXPECT_EQ(forms.portrait.headingEnglish.caption, "");
    return forms.portrait.lines;
}

TEST(CoachesSummarySheet, MatchesTheExpectedFile) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    FillEntries(competition);
    const std::vector<std::string> lines = Sheet(competition);
    // The grids the scoring page numbers its rows by keep their order.
    EXPECT_EQ(competition.main.GridCompetitors.Cell(SwimmerCol::Name, 2), "Smith, Ann");
    // The sheet lists Brown before Smith, yet Smith must still be in entry row 1, so the builder
    // may not sort the competition's own grid.
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Swimmers, 1), ";Smith, Ann;");

    ExpectGoldenText(JoinTextLines(lines),
                     fs::path(TIDEWELL_GOLDEN) / "reports" / "coaches_summary.txt");
}

TEST(CoachesSummarySheet, NumberingCoachesAndMembers) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    FillEntries(competition);
    const std::vector<std::string> lines = Sheet(competition);
    // Gives the first line at or after `from` that begins with `start`. When there is none, the
    // six characters of "(none)" fail the length check in the loop below, so a missing line shows
    // up as a failure there.
    auto lineOf = [&](const std::string& start, size_t from = 0) -> std::string {
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].rfind(start, 0) == 0) return lines[i];
        return "(none)";
    };
    struct Case {
        std::string start;  // the line's beginning, unique on the sheet
        std::string text;   // its first 80 characters, trimmed
    } cases[] = {
        // Solos run on across the group, coaches on every line, a virtual entry marked.
        {"1.  [VT]Brown", "1.  [VT]" + PadRight("Brown Eve", 27) + " Kim Lee"},
        {"2.  Smith", "2.  " + PadRight("Smith Ann", 30) + " Kim Lee"},
        // Each duet from 1, its coaches on the first member's line only; Li Mei is a Seal.
        {"1.  Smith", "1.  " + PadRight("Smith Ann", 30) + " Kim Lee;Jo Park"},
        {"2.  [R]Brown", "2.  [R]Brown Eve"},
        {"1.  [P]Brown", "1.  [P]" + PadRight("Brown Eve", 27) + " Jo Park"},
        {"2.  [P]Smith", "2.  [P]Smith Ann"},
        {"1.  [SCR]Roy", std::string("1.  [SCR]Roy Zoé"_w)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        const std::string line = lineOf(c.start);
        ASSERT_GE(line.size(), 80u);
        // An unmarked name fills 30 characters, and so does [P] with its 27. [VT] with 27 takes
        // 31, so the coach on that line starts one column further right.
        EXPECT_EQ(Trim(line.substr(0, 80)), c.text);
    }
    // The part from column 80 on is 22 characters wide: the number, then the birth column, where
    // the year stands in the middle of the ten characters a whole date takes. substr(80) needs a
    // line that long, which the loop has already asserted for this one.
    EXPECT_EQ(lineOf("2.  Smith").substr(80), "A-101          2012   ");
    for (const std::string& line : lines) EXPECT_EQ(line.find("Li Mei"), std::string::npos);
    // Each club fills its page; the Dolphins start the second. The empty team entry leaves its
    // type's heading alone.
    ASSERT_EQ(lines.size(), 98u);
    // Two ticked clubs at 49 lines a page give 98 lines, so index 49 is the first line of the
    // second page.
    EXPECT_EQ(lines[49], "Dolphins");
    EXPECT_EQ(lineOf("----", 19), "----" + std::string(33, ' ') + "-------" + std::string(37, ' ') +
                                      "-----   -------------  ");
    EXPECT_EQ(lines[21], "");

    // Birth dates whole when years are not asked for.
    competition.main.Settings.ReportBirthYear = false;
    // Sheet is built again from the same competition with only the setting changed, so the date
    // column is the one thing expected to differ.
    const std::vector<std::string> dates = Sheet(competition);
    // Index 54 is Roy's line, five below the club name that opens the second page.
    EXPECT_EQ(dates[49 + 5].substr(80), "D-201       2012-06-03");
}

// Numbers count the coaches printed, not the grid rows: Park is not participating, so Wu, third in
// the grid, is number 2. Names lose their comma, and an empty level or certification leaves its
// column blank.
TEST(CoachesList, ParticipatingCoachesInListOrder) {
    Competition competition;
    StringGrid& coaches = competition.members.GridAllCoaches;
    auto coach = [&](const char* club, const char* taking, const char* name, const char* level,
                     const char* number) {
        std::vector<std::string> row(CoachCol::Count);
        row[CoachCol::Club] = club;
        row[CoachCol::Participating] = taking;
        row[CoachCol::Name] = name;
        row[CoachCol::Level] = level;
        row[CoachCol::Certification] = number;
        coaches.SetRow(coaches.RowCount(), row);
    };
    coach("Aqua Club", "1", "Lee, Kim", "Level 3", "C-77");
    coach("Dolphins", "0", "Park, Jo", "Level 2", "C-12");
    coach("Seals", "1", "Wu, Fang", "", "");
    ReportForms forms;
    EXPECT_TRUE(BuildCoachesList(forms, competition));
    EXPECT_EQ(forms.portrait.headingEnglish.caption,
              "#    Coach                              Club                              "
              "Level                #          ");
    EXPECT_EQ(forms.portrait.lines,
              (std::vector<std::string>{
                  "1.   Lee Kim                            Aqua Club                         "
                  "Level 3              C-77      ",
                  "2.   Wu Fang                            Seals" + std::string(60, ' ')}));
}

// ---- Coach cards ----

// Element `e` of entry `entry`'s card: time, part, number, base mark, description, bonus, DD.
void SetCardElement(Competition& competition, int entry, int e,
                    const std::vector<std::string>& fields) {
    // Fields are written from position 0 on, so their order in the list must be that of the card's
    // columns; a list shorter than the card leaves the remaining cells untouched.
    for (int f = 0; f < static_cast<int>(fields.size()); ++f)
        competition.main.GridTeamSheets.SetCell(TeamSheetCol::ElementField(e, f), entry,
                                                fields[static_cast<size_t>(f)]);
}

// The Events page lists the scheduled events, which an event's entries are loaded by.
void ListEvents(Competition& competition) {
    const StringGrid& timetable = competition.main.GridTimeTable;
    StringGrid& events = competition.main.GridEvents;
    // The grid is replaced rather than added to, so calling this again does not list the events
    // twice.
    events = StringGrid(EventsCol::Count, 1);
    // Scheduled events start at timetable row 2 here, as they do in SetElementCounts; the rows
    // before are not copied.
    for (int row = 2; row < timetable.RowCount(); ++row) {
        std::vector<std::string> event(EventsCol::Count);
        event[EventsCol::Group] = timetable.Cell(TimeTableCol::Group, row);
        event[EventsCol::Event] = timetable.Cell(TimeTableCol::Event, row);
        event[EventsCol::Type] = timetable.Cell(TimeTableCol::Type, row);
        event[EventsCol::MergeGroup] = "0";
        events.SetRow(events.RowCount(), event);
    }
}

// Sets the element counts on the timetable rows that match group, event and round. The number of
// elements a card expects is the sum of the three: 2 + 1 + 0 = 3 for the solos, 1 + 0 + 1 = 2 for
// the duets. Without a matching row nothing changes and nothing is reported, so a mistyped key
// surfaces only in the test's later checks.
void SetElementCounts(Competition& competition, const char* group, const char* event,
                      const char* round, int required, int hybrids, int acrobatics) {
    StringGrid& timetable = competition.main.GridTimeTable;
    for (int row = 2; row < timetable.RowCount(); ++row)
        if (timetable.Cell(TimeTableCol::Group, row) == group &&
            timetable.Cell(TimeTableCol::Event, row) == event &&
            timetable.Cell(TimeTableCol::Type, row) == round) {
            timetable.SetCell(TimeTableCol::Tech1, row, std::to_string(required));
            timetable.SetCell(TimeTableCol::Tech2, row, std::to_string(hybrids));
            timetable.SetCell(TimeTableCol::Tech3, row, std::to_string(acrobatics));
        }
}

// Solos expect three elements, duets two; Smith's solo card is whole, with a long hybrid and an
// acrobatic with its bonus, Brown's solo has no card, the first duet's card holds one element.
void FillCoachCards(Competition& competition) {
    FillEntries(competition);
    ListEvents(competition);
    SetElementCounts(competition, "2", "1", "5", 2, 1, 0);
    SetElementCounts(competition, "2", "2", "5", 1, 0, 1);
    // The entry argument is a row of the entries grid: 1 is Smith's solo and 4 the first duet.
    // Smith's difficulties add up to 0.500 + 2.300 + 0.600 = 3.400, the total
    // ChineseLabelsAreTheirBytes looks for.
    SetCardElement(competition, 1, 1, {"0:05", "TRE", "1", "", "TRE 1 Vertical", "", "0.500"});
    // Sixty characters are more than the 52 that still fit beside the other fields, so this
    // description moves to a line of its own.
    SetCardElement(competition, 1, 2,
                   {"0:40", "HYBRID", "2", "", std::string(60, 'h'), "", "2.300"});
    SetCardElement(competition, 1, 3, {"1:10", "TRE", "3", "", "TRE 3", "F", "0.600"});
    SetCardElement(competition, 4, 1, {"0:10", "ACRO", "1", "A", "Platform", "", "1.100"});
    // The orders run against the rows, Smith in row 1 starting second, so a report that merely
    // followed the grid would fail the start order test.
    competition.main.GridTeamComposition.SetCell(EntryCol::Order, 1, "2");
    competition.main.GridTeamComposition.SetCell(EntryCol::Order, 2, "1");
    // The late flag is what turns Smith's start number into "2A".
    competition.main.GridTeamComposition.SetCell(EntryCol::Late, 1, "1");
}

// Makes a picker that answers at once with the given choice, or with nullopt as if the user had
// cancelled. It also checks that the report asks for no extra options. The choice is captured by
// value, so the picker can outlive the call that made it.
EventPicker Picks(std::optional<EventChoice> choice) {
    return [choice](const EventPickerSetup& setup) {
        for (const std::optional<bool>& option : setup.options) EXPECT_FALSE(option.has_value());
        return choice;
    };
}

TEST(CoachCards, ByClubMatchesTheExpectedFile) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    FillCoachCards(competition);
    // Copied before the build so that rows 1 and 4 can be compared afterwards.
    const StringGrid entriesBefore = competition.main.GridTeamComposition;
    ReportForms forms;
    SetupReportPage(forms, competition, LayoutKind::Portrait, 0);
    forms.linesPerPage[0] = 49;
    BuildCoachCardsByClub(forms, competition);
    const std::vector<std::string>& lines = forms.portrait.lines;
    ExpectGoldenText(JoinTextLines(lines),
                     fs::path(TIDEWELL_GOLDEN) / "reports" / "coach_cards_by_club.txt");
    // Each club fills its page; every element and total line is 102 wide.
    ASSERT_EQ(lines.size(), 98u);
    EXPECT_EQ(lines[49], "Dolphins");
    for (const std::string& line : lines) {
        // Only lines holding "0.500" or "Total" are measured, since names, headings and blanks
        // have other lengths.
        if (line.find("0.500") != std::string::npos || line.find("Total") != std::string::npos) {
            EXPECT_EQ(line.size(), 102u) << line;
        }
    }
    // The scoring grid's entries keep their rows.
    EXPECT_EQ(competition.main.GridTeamComposition.Row(1), entriesBefore.Row(1));
    EXPECT_EQ(competition.main.GridTeamComposition.Row(4), entriesBefore.Row(4));
}

TEST(CoachCards, ForEventInStartOrder) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    FillCoachCards(competition);
    ReportForms forms;
    SetupReportPage(forms, competition, LayoutKind::Portrait, 0);
    forms.linesPerPage[0] = 49;
    ScriptedUi ui;
    // {"2", 1, 5} is the solo event for which FillCoachCards sets three elements.
    ASSERT_TRUE(BuildCoachCardsForEvent(forms, competition, ui, Picks(EventChoice{"2", 1, 5})));
    const std::vector<std::string>& lines = forms.portrait.lines;
    ExpectGoldenText(JoinTextLines(lines),
                     fs::path(TIDEWELL_GOLDEN) / "reports" / "coach_cards_event.txt");
    // Roy (scratched, no order) first, Brown (order 1) before Smith (order 2, a late entry);
    // neither Roy nor Brown has a card on file.
    ASSERT_GE(lines.size(), 9u);
    // Brown's block takes indexes 4 to 7 and ends with a blank line, so Smith's begins at 8.
    EXPECT_EQ(lines[4], "1   Aqua Club -  Brown Eve ");
    EXPECT_EQ(lines[5], "**** NO COACH CARD ON FILE ****");
    EXPECT_EQ(lines[7], " ");
    EXPECT_EQ(lines[8].substr(0, 4), "2A  ");
    // With 7 lines a page, no card's block (three elements and three lines) crosses a page end.
    forms.portrait.lines.clear();
    forms.linesPerPage[0] = 7;
    ASSERT_TRUE(BuildCoachCardsForEvent(forms, competition, ui, Picks(EventChoice{"2", 1, 5})));
    // Three entries with a page each make 3 x 7 = 21 lines, so blocks begin at 0, 7 and 14.
    ASSERT_EQ(forms.portrait.lines.size(), 21u);
    EXPECT_EQ(forms.portrait.lines[7].substr(0, 4), "1   ");
    EXPECT_EQ(forms.portrait.lines[14].substr(0, 4), "2A  ");
    EXPECT_TRUE(ui.Messages().empty());
}

// Both cases return false and write no lines, but they differ in what the user sees: cancelling
// stays silent, while choosing an event missing from the timetable gives one message.
TEST(CoachCards, ForEventCancelledOrNotScheduled) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    FillCoachCards(competition);
    ReportForms forms;
    ScriptedUi ui;
    EXPECT_FALSE(BuildCoachCardsForEvent(forms, competition, ui, Picks(std::nullopt)));
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_FALSE(BuildCoachCardsForEvent(forms, competition, ui, Picks(EventChoice{"3", 1, 5})));
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, "Could not find event");
    EXPECT_TRUE(forms.portrait.lines.empty());
}

// How a declared difficulty of each length is laid out: by club it wraps, by event it is cut.
TEST(CoachCards, LongDescriptions) {
    struct Case {
        int length;
        std::vector<std::string> byClub;  // the element's lines, the DD "1.000" at the end
        std::vector<std::string> byEvent;
    };
    // The head is 10 + 12 + 2 + 12 = 36 characters. With the indent of 4, a description column of
    // 56 and the 6 of the difficulty, a full line comes to 102.
    const std::string head = PadRight("0:05", 10) + PadRight("TRE", 12) + "1 " + std::string(12, ' ');
    const std::string dd = " 1.000";
    // Running through the alphabet makes a cut at the wrong place visible, which a repeated single
    // letter would not: position 82 holds an "e", position 83 an "f".
    auto text = [](int n) {
        std::string t;
        for (int i = 0; i < n; ++i) t += static_cast<char>('a' + i % 26);
        return t;
    };
    // By club, the description keeps an indent of 14 up to 82 characters, gives up ten of it to
    // fit 90 in 92, and the last four to fit 95 in 96. At 100 it is split into 82 and 18, with the
    // difficulty after the second part. By event the indent stays at 14, so 90, 95 and 100 are all
    // cut to 82. In each case the line with the difficulty ends at 102.
    const Case cases[] = {
        {52, {"    " + head + PadRight(text(52), 56) + dd}, {"    " + head + PadRight(text(52), 56) + dd}},
        {53,
         {"    " + head, "    " + std::string(10, ' ') + PadRight(text(53), 82) + dd},
         {"    " + head, "    " + std::string(10, ' ') + PadRight(text(53), 82) + dd}},
        {90,
         {"    " + head, "    " + PadRight(text(90), 92) + dd},
         {"    " + head, "    " + std::string(10, ' ') + text(90).substr(0, 82) + dd}},
        {95, {"    " + head, PadRight(text(95), 96) + dd},
         {"    " + head, "    " + std::string(10, ' ') + text(95).substr(0, 82) + dd}},
        {100,
         {"    " + head, std::string(14, ' ') + text(100).substr(0, 82),
          "    " + std::string(10, ' ') + PadRight(text(100).substr(82), 82) + dd},
         {"    " + head, "    " + std::string(10, ' ') + text(100).substr(0, 82) + dd}},
    };
    // Every length gets its own competition and folder, so no card text is carried over from the
    // case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        TempFolder data;
        Competition competition;
        FillReportFixture(competition, data.Path());
        FillEntries(competition);
        ListEvents(competition);
        SetElementCounts(competition, "2", "1", "5", 1, 0, 0);
        SetCardElement(competition, 1, 1, {"0:05", "TRE", "1", "", text(c.length), "", "1.000"});
        competition.main.ClubList.items = {{"Aqua Club", true}};
        ReportForms forms;
        SetupReportPage(forms, competition, LayoutKind::Portrait, 0);
        // A page of 200 lines keeps page ends away from the few lines under test.
        forms.linesPerPage[0] = 200;
        BuildCoachCardsByClub(forms, competition);
        std::vector<std::string> lines = forms.portrait.lines;
        // By club a card is headed by the swimmer's name alone, so the whole line is matched and
        // the element's lines follow directly after it.
        auto at = std::find(lines.begin(), lines.end(), " Smith Ann ");
        ASSERT_NE(at, lines.end());
        EXPECT_EQ(std::vector<std::string>(at + 1, at + 1 + static_cast<long>(c.byClub.size())),
                  c.byClub);
        for (const std::string& line : c.byClub) {
            // Of the expected lines only the one that ends in the difficulty reaches full width;
            // the head line stops at 40.
            if (line.ends_with(dd)) {
                EXPECT_EQ(line.size(), 102u);
            }
        }

        ScriptedUi ui;
        forms.portrait.lines.clear();
        ASSERT_TRUE(
            BuildCoachCardsForEvent(forms, competition, ui, Picks(EventChoice{"2", 1, 5})));
        lines = forms.portrait.lines;
        // By event the name shares its line with the start number and the club, so a search within
        // the line is needed here.
        at = std::find_if(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.find("Smith") != line.npos; });
        ASSERT_NE(at, lines.end());
        EXPECT_EQ(std::vector<std::string>(at + 1, at + 1 + static_cast<long>(c.byEvent.size())),
                  c.byEvent);
    }
}

TEST(CoachCards, ChineseLabelsAreTheirBytes) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    FillCoachCards(competition);
    competition.main.Settings.OutputFormat = ReportLanguage::Chinese;
    competition.main.ClubList.items = {{"Aqua Club", true}};
    ReportForms forms;
    SetupReportPage(forms, competition, LayoutKind::Portrait, 0);
    BuildCoachCardsByClub(forms, competition);
    const std::vector<std::string>& lines = forms.portrait.lines;
    // The label is spelled out as bytes so that the comparison does not depend on the encoding of
    // the source file. Its 8 bytes with 86 blanks before and 8 columns of total after make 102
    // bytes, the width of the other total lines.
    const std::string total = std::string(86, ' ') + "\xC9\xEA\xB1\xA8\xC4\xD1\xB6\xC8" +
                              PadLeft("3.400", 8);
    EXPECT_NE(std::find(lines.begin(), lines.end(), total), lines.end());
}

// The export leaves out coaches who are not participating and numbers the rest without gaps, as
// the printed list does.
TEST(CoachesListExport, HoldsTheListsCoachesTabSeparated) {
    Competition competition;
    CompetitionSettings& s = competition.main.Settings;
    s.Title1 = "Spring Invitational";
    s.Title2 = "Harbour Pool";
    s.Pool = "Harbour Aquatic Centre";
    s.Location = "Halifax, NS";
    StringGrid& coaches = competition.members.GridAllCoaches;
    auto coach = [&](const char* club, const char* taking, const char* name) {
        std::vector<std::string> row(CoachCol::Count);
        row[CoachCol::Club] = club;
        row[CoachCol::Participating] = taking;
        row[CoachCol::Name] = name;
        row[CoachCol::Level] = "Level 3";
        row[CoachCol::Certification] = "C-1";
        coaches.SetRow(coaches.RowCount(), row);
    };
    // The tab inside the club name must come out as a blank; left as it is, it would push the
    // level and certification one column to the right.
    coach("Aqua\tClub", "1", "Lee, Kim");
    coach("Dolphins", "0", "Park, Jo");
    coach("Seals", "1", "Wu, Fang");
    EXPECT_EQ(CoachesListExportLines(competition),
              (std::vector<std::string>{"Spring Invitational", "Harbour Pool",
                                        "Harbour Aquatic Centre", "Halifax, NS", "",
                                        "#\tCoach\tClub\tLevel\t#",
                                        "1\tLee Kim\tAqua Club\tLevel 3\tC-1",
                                        "2\tWu Fang\tSeals\tLevel 3\tC-1"}));
}

}  // namespace
}  // namespace tw
