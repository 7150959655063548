/*
 * Checks the text helpers that reports share: event titles, team roster lines, competitor lookups
 * and the custom landscape and portrait reports. The first tests build small grids by hand and
 * compare whole strings, so every blank of padding counts. The custom report test instead works
 * through a temporary folder and a scripted user interface, whose replies have to be queued before
 * the call that asks for them.
 */
#include "reports/report_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/competitor_views.h"
#include "data/grid_layouts.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/text/text_file.h"
#include "reports/report_engine.h"

namespace tw {
namespace {

TEST(FormatEventTitle, GroupEventRoundOrTheReportingName) {
    StringGrid timetable;
    auto event = [&](std::string group, std::string type, std::string round, std::string name) {
        std::vector<std::string> row(TimeTableCol::Count);
        row[TimeTableCol::Group] = std::move(group);
        row[TimeTableCol::Event] = std::move(type);
        row[TimeTableCol::Type] = std::move(round);
        row[TimeTableCol::ReportingName] = std::move(name);
        // The first row goes to row 2 at the earliest and the others follow it, which keeps rows 0
        // and 1 free of events.
        timetable.SetRow(timetable.RowCount() < 2 ? 2 : timetable.RowCount(), row);
    };
    // This row matches the first two cases below by group 5, event 2 and round 1, but its
    // reporting name is empty, so their title is still put together from the picked names.
    event("5", "2", "1", "");
    event("7", "3", "1", "Junior Duet Technical");
    event("7", "3", "1", "Second row, never read");
    // A picked event pairs each name with its number. Groups 2 and 9 have no timetable row and
    // fall back on the names. Figures, event 0, gets no round even when one is asked for. Open
    // Combo already tells the event, so "Free Combination" is left out after it, while Senior
    // keeps it.
    struct Case {
        PickedEvent picked;
        bool withRound;
        std::string title;
    } cases[] = {
        {{"Junior", "5", "Solo", 2, "Finals", 1}, true, "Junior Solo Finals"},
        {{"Junior", "5", "Solo", 2, "Finals", 1}, false, "Junior Solo"},
        {{"12 and Under", "2", "Figures", 0, "Finals", 1}, true, "12 and Under Figures"},
        {{"Open Combo", "9", "Free Combination", 4, "Prelims", 2}, true, "Open Combo Prelims"},
        {{"Open Combo", "9", "Free Combination", 4, "Prelims", 2}, false, "Open Combo"},
        {{"Senior", "9", "Free Combination", 4, "Prelims", 2}, false, "Senior Free Combination"},
        // The first matching timetable row's reporting name, with or without the round.
        {{"Junior", "7", "Duet", 3, "Finals", 1}, false, "Junior Duet Technical"},
        {{"Junior", "7", "Duet", 3, "Finals", 1}, true, "Junior Duet Technical"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatEventTitle(timetable, c.picked, c.withRound), c.title) << c.title;
}

// Names arrive as one text with a semicolon before, between and after them, since a name has a
// comma of its own; in the printed line that comma is gone.
TEST(TeamRosterLines, MembersBesideCoachesThenReserves) {
    StringGrid competitors;
    auto swimmer = [&](std::string name, std::string born, std::string gender) {
        std::vector<std::string> row(SwimmerCol::Count);
        row[SwimmerCol::Club] = "HAL";
        row[SwimmerCol::Name] = std::move(name);
        row[SwimmerCol::BirthDate] = std::move(born);
        row[SwimmerCol::Country] = "CAN";
        row[SwimmerCol::Gender] = std::move(gender);
        // Eve Brown lands in row 2 and Ann Smith in row 3; the lookups at the end of the test rely
        // on these rows.
        competitors.SetRow(competitors.RowCount() < 2 ? 2 : competitors.RowCount(), row);
    };
    swimmer("Brown, Eve", "2008-05-01", "0");
    swimmer("Smith, Ann", "2009-11-30", "0");
    // Takes the place of a swimmer when there are more coaches than swimmers, so that the third
    // coach stays in the right-hand column.
    const std::string blank42(42, ' ');
    // Resizing fills a short name with blanks to exactly 42 characters, and would cut a longer
    // one.
    auto pad = [](std::string text) {
        text.resize(42, ' ');
        return text;
    };
    // Ann Smith is both a member and a reserve, so she is listed twice, the second time with [R].
    // Reserves start below the last coach, never beside one. A birth year takes six characters, a
    // blank on either side of four digits, and the gender letter goes before the [R].
    struct Case {
        const char* what;
        RosterOptions options;
        std::vector<std::string> lines;
    } cases[] = {
        {"names only", {},
         {pad("Brown Eve"), pad("Smith Ann"), pad("[R]Smith Ann")}},
        {"three coaches beside two swimmers",
         {.withCoaches = true},
         {pad("Brown Eve") + pad("Lee Kim"), pad("Smith Ann") + pad("Roy Pat"),
          blank42 + pad("Wong Al"), pad("[R]Smith Ann")}},
        {"birth years move the coaches six to the right",
         {.withCoaches = true, .withBirthYears = true},
         {pad("Brown Eve") + " 2008 " + pad("Lee Kim"), pad("Smith Ann") + " 2009 " + pad("Roy Pat"),
          blank42 + pad("Wong Al"), pad("[R]Smith Ann") + " 2009 "}},
        {"gender letters", {.withGenderLetters = true},
         {pad("F Brown Eve"), pad("F Smith Ann"), pad("F [R]Smith Ann")}},
    };
    for (const Case& c : cases) {
        // A line already present must survive: the roster is added to the end of the list, not put
        // in its place.
        std::vector<std::string> lines{"kept"};
        TeamRosterLines(lines, ";Brown, Eve;Smith, Ann;", ";Lee, Kim;Roy, Pat;Wong, Al;",
                        ";Smith, Ann;", competitors, c.options);
        std::vector<std::string> expected{"kept"};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(lines, expected) << c.what;
    }
    // A swimmer who is not a participant: no gender letter (the blank is trimmed), no birth
    // year.
    std::vector<std::string> lines;
    TeamRosterLines(lines, ";Gone, Ida;", "", "", competitors,
                    {.withBirthYears = true, .withGenderLetters = true});
    // Exactly one line: empty coach and reserve lists add nothing, not even a blank line.
    EXPECT_EQ(lines, std::vector<std::string>{pad("Gone Ida")});

    MainFormStore store;
    store.GridCompetitors = competitors;
    EXPECT_EQ(CompetitorNation(store, "Smith, Ann"), "CAN");
    EXPECT_EQ(CompetitorCode(store, "Smith, Ann"), "HAL");
    EXPECT_EQ(CompetitorCode(store, "smith, ann"), "");  // case counts
    EXPECT_EQ(CompetitorNation(store, "Nobody, Here"), "");
    // A participant changed or added later is found as the grid now stands.
    store.GridCompetitors.SetCell(SwimmerCol::Country, 3, "FRA");
    EXPECT_EQ(CompetitorNation(store, "Smith, Ann"), "FRA");
    // The stored name has blanks around it, yet the lookup below finds it by the bare name.
    store.GridCompetitors.SetRow(4, {"", "", "  Nobody, Here "});
    // An empty nation has two meanings, no such participant or a participant without a country.
    // Only the row number, 4 here, shows that this one was found.
    EXPECT_EQ(CompetitorNation(store, "Nobody, Here"), "");
    EXPECT_EQ(CompetitorRow(store, "Nobody, Here"), 4);
}

TEST(CustomReports, TheLastReportsLinesUnderANewTitle) {
    TempFolder folder;
    ReportForms forms;
    ScriptedUi ui;
    // No saved report text exists yet, so the command gives up with a message and returns false.
    EXPECT_FALSE(CustomLandscapeReport(forms.landscape, folder.Path(), ui));
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, "Nothing to print. Preview a report first.");

    std::filesystem::create_directory(folder.Path() / "Exports");
    ASSERT_TRUE(WriteTextLines(folder.Path() / "Exports" / "ReportLandscape.txt",
                               {"edited line 1", "edited line 2"}));
    // These play the part of what the last report left on the form: a title to be proposed again
    // and a heading to be cleared.
    forms.landscape.title.caption = "Judge Evaluation";
    forms.landscape.headingEnglish.caption = "Name";
    // The last title is proposed; Cancel keeps it. "Yes" clears the headings.
    ui.QueueInput(std::nullopt);
    ui.QueueAnswer(Answer::Yes);
    EXPECT_TRUE(CustomLandscapeReport(forms.landscape, folder.Path(), ui));
    EXPECT_EQ(ui.Inputs().back().text, "Judge Evaluation");
    EXPECT_EQ(forms.landscape.title.caption, "Judge Evaluation");
    EXPECT_EQ(forms.landscape.headingEnglish.caption, "");
    EXPECT_EQ(forms.landscape.lines, (std::vector<std::string>{"edited line 1", "edited line 2"}));
    // The portrait one reads its own file, which is not there.
    EXPECT_FALSE(CustomPortraitReport(forms.portrait, folder.Path(), ui));
    EXPECT_TRUE(ui.Faults().empty());
}

}  // namespace
}  // namespace tw
