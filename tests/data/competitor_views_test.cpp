/*
 * Checks what the competitors page derives from GridCompetitors: fee flags, row order, group tabs,
 * the club or nation list, the finance view and the team preview. Each case builds a fresh
 * Competition, fills the grid through SetCompetitors, calls one step and reads the result from the
 * main form's store. Swimmers start at row 2, below the heading and the add line, so row numbers
 * in the expectations count from there. The event types a swimmer is entered in drive the fees,
 * the sort by event and the preview.
 */
#include "data/competitor_views.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/grid_rows.h"
#include "platform/text/cp1252_literal.h"

namespace tw {
namespace {

using test::ColumnOf;
using test::Rows;

// One competitor in short form. The defaults let a case name only the fields it is about;
// SwimmerRow turns the rest into "0" flags and empty cells.
struct Swimmer {
    std::string name;
    std::string club;
    std::string level;
    std::set<int> eventTypes = {};  // entered in these
    std::string feeFlags = {};
    std::string country = {};
};

// Sizes the row to the full column count first, so that columns not set here exist and are empty.
std::vector<std::string> SwimmerRow(const Swimmer& s) {
    std::vector<std::string> row(SwimmerCol::Count);
    row[SwimmerCol::Club] = s.club;
    row[SwimmerCol::Participating] = "1";
    row[SwimmerCol::Name] = s.name;
    row[SwimmerCol::Level] = s.level;
    row[SwimmerCol::Country] = s.country;
    // One flag column per event type, side by side: type 2 goes to FirstEntryFlag + 2. Each gets
    // an explicit "0" or "1", never a blank.
    for (int eventType = 0; eventType < kEventTypeCount; ++eventType)
        row[SwimmerCol::FirstEntryFlag + eventType] = s.eventTypes.contains(eventType) ? "1" : "0";
    row[SwimmerCol::FeeFlags] = s.feeFlags;
    return row;
}

// GridCompetitors with its heading and add line, then `swimmers` from row 2.
void SetCompetitors(Competition& competition, const std::vector<Swimmer>& swimmers) {
    StringGrid& grid = competition.main.GridCompetitors;
    // Cutting the grid to two rows first makes each SetRow at RowCount() append, so the first
    // swimmer lands in row 2.
    grid.SetRowCount(2);
    grid.SetCell(SwimmerCol::Name, 0, "Name");
    grid.SetCell(SwimmerCol::Name, 1, "<<new>>");
    for (const Swimmer& s : swimmers) grid.SetRow(grid.RowCount(), SwimmerRow(s));
}

std::string Zeros(size_t count) { return std::string(count, '0'); }

// The first eight flags follow the entries and the remaining ones are kept. With type 3 entered
// and twelve ones stored after eight zeros, flag 3 turns on and the twelve stay. An empty or blank
// string becomes twenty flags, while one of ten flags keeps its length and only has its first
// eight rewritten.
TEST(CompetitorViews, FeeFlagsFollowTheEntriesAndReachTheParticipatingSwimmer) {
    const struct {
        const char* what;
        std::set<int> eventTypes;
        std::string stored;
        std::string expected;
    } cases[] = {
        {"figures and women solo, no flags yet", {0, 1}, "", "11" + Zeros(18)},
        {"team only; the club, late and paid flags are kept",
         {3},
         Zeros(8) + "111111111111",
         "00010000111111111111"},
        {"highlight and mixed duet owe fees 7 and 8; other events no entry fee",
         {6, 11, 12, 14},
         " ",
         "00000011" + Zeros(12)},
        {"an entry no longer held clears its fee", {}, "11111111" + Zeros(12), Zeros(20)},
        {"a string shorter than twenty stays short", {}, "1111111111", "0000000011"},
    };
    for (const auto& c : cases) {
        Competition competition;
        const Swimmer swimmer{"Roy, Eve", "LAVAL", "Junior", c.eventTypes, c.stored};
        SetCompetitors(competition, {swimmer});
        StringGrid& part = competition.members.GridPartSwimmers;
        // Same name and club at another level, placed ahead of the matching row: a search by name
        // and club alone would stop here and overwrite "other level". Only the row that also
        // agrees on level may take the new flags.
        part.SetRow(1, SwimmerRow({"Roy, Eve", "LAVAL", "Novice", {}, "other level"}));
        part.SetRow(2, SwimmerRow({"Roy, Eve", "LAVAL", "Junior", {}, "stale"}));

        UpdateFeeFlags(competition);
        EXPECT_EQ(competition.main.GridCompetitors.Cell(SwimmerCol::FeeFlags, 2), c.expected)
            << c.what;
        EXPECT_EQ(part.Cell(SwimmerCol::FeeFlags, 2), c.expected) << c.what;
        EXPECT_EQ(part.Cell(SwimmerCol::FeeFlags, 1), "other level") << c.what;
    }
}

// The number passed picks an order: 0 is by name, 2 by club and 6 by level. With 15, the three
// swimmers entered in event type 6 lead. "abe, Al" comes last by name because capitals sort before
// small letters.
TEST(CompetitorViews, SortCompetitors) {
    const std::vector<Swimmer> swimmers{
        {"Roy, Eve", "LAVAL", "Junior", {6}},   {"Abe, Jo", "MARLINS", "Novice"},
        {"Zed, Ann", "LAVAL", "Novice", {6}},   {"abe, Al", "AQUA", "Junior"},
        {"Lee, Kim", "MARLINS", "Junior", {6}},
    };
    const struct {
        int column;
        std::vector<std::string> names;
    } cases[] = {
        {0, {"Abe, Jo", "Lee, Kim", "Roy, Eve", "Zed, Ann", "abe, Al"}},   // letter case counts
        {2, {"abe, Al", "Roy, Eve", "Zed, Ann", "Abe, Jo", "Lee, Kim"}},   // club, then name
        {6, {"abe, Al", "Roy, Eve", "Lee, Kim", "Zed, Ann", "Abe, Jo"}},   // level, club, name
        {15, {"Lee, Kim", "Roy, Eve", "Zed, Ann", "abe, Al", "Abe, Jo"}},  // entered first
        {7, {"Roy, Eve", "Abe, Jo", "Zed, Ann", "abe, Al", "Lee, Kim"}},   // no order
    };
    for (const auto& c : cases) {
        Competition competition;
        SetCompetitors(competition, swimmers);
        SortCompetitors(competition, c.column);
        const StringGrid& grid = competition.main.GridCompetitors;
        // The add line must stay in row 1 whatever the order; only the rows below it are sorted.
        EXPECT_EQ(ColumnOf(grid, SwimmerCol::Name, 0)[1], "<<new>>") << c.column;
        EXPECT_EQ(ColumnOf(grid, SwimmerCol::Name, 2), c.names) << c.column;
        // The requested number is remembered even for 7, which leaves the rows as they were.
        EXPECT_EQ(competition.main.CompetitorOrder, c.column);
        EXPECT_EQ(grid.FixedRows(), 2);
    }
}

// There is one tab more than there are groups in use, for "All" in front. The strip and the mode
// tabs change size with the number of tabs: 7 tabs still fit a height of 22, 8 and 15 tabs take
// 46, and 17 take 110, while the mode tabs narrow from 120 to 114 and 108.
TEST(CompetitorViews, GroupTabsAndTheirSizes) {
    const struct {
        int groupsInUse;
        int language;
        int tabs;
        int stripHeight;
        int modeTabsWidth;
    } cases[] = {
        {0, kEnglish, 1, 22, 120},   {6, kFrench, 7, 22, 120},     {7, kEnglish, 8, 46, 114},
        {14, kEnglish, 15, 46, 114}, {16, kEnglish, 17, 110, 108},
    };
    for (const auto& c : cases) {
        Competition competition;
        MainFormStore& store = competition.main;
        store.Settings.Language = c.language;
        for (int n = 1; n <= c.groupsInUse; ++n) {
            // Leaves gaps in the table, so a tab's position differs from its group's number: tab 2
            // is group 4.
            store.AgeGroupTable[2 * n].inUse = true;  // every other group, in number order
            store.AgeGroupTable[2 * n].alternateName = "Group " + std::to_string(2 * n);
        }
        BuildCompetitorGroupTabs(competition);
        const CompetitorPageView& view = store.CompetitorPage;
        ASSERT_EQ(static_cast<int>(view.groupTabs.size()), c.tabs) << c.groupsInUse;
        EXPECT_EQ(view.groupTabs.front(), c.language == kFrench ? "Tous" : "All");
        // With no group in use only the "All" tab exists, and index 2 would be out of range.
        if (c.groupsInUse > 1) {
            EXPECT_EQ(view.groupTabs[2], "Group 4");
        }
        EXPECT_EQ(view.groupTabsHeight, c.stripHeight) << c.groupsInUse;
        EXPECT_EQ(view.modeTabsWidth, c.modeTabsWidth) << c.groupsInUse;
    }
}

TEST(CompetitorViews, GroupTabsKeepTheSelectedTabAndShowTheEventsInUse) {
    Competition competition;
    MainFormStore& store = competition.main;
    for (int n = 1; n <= 3; ++n) store.AgeGroupTable[n].inUse = true;
    for (int t = 0; t < kEventTypeCount; ++t) store.EventTable[t].inUse = t != 3 && t != 14;
    // The last of four tabs: "All" and groups 1 to 3.
    store.CompetitorPage.groupTab = 3;
    BuildCompetitorGroupTabs(competition);
    EXPECT_EQ(store.CompetitorPage.groupTab, 3);

    // Now three tabs remain, so index 3 points past the end and the selection falls back to "All".
    store.AgeGroupTable[3].inUse = false;
    BuildCompetitorGroupTabs(competition);
    EXPECT_EQ(store.CompetitorPage.groupTab, 0);
    // An event type not in use gets width 0, which hides its column, rather than being left out,
    // so that index and event type stay in step.
    const auto& widths = store.CompetitorPage.eventColWidths;
    EXPECT_EQ(widths[0], 46);
    EXPECT_EQ(widths[3], 0);
    EXPECT_EQ(widths[13], 46);
    EXPECT_EQ(widths[14], 0);
}

// Clubs or nations that differ only in letter case or outer spaces count as one, and the first
// spelling met is kept: "Laval" stands for " LAVAL " too. The other column comes from that same
// first swimmer. Kim has no club and adds nothing to the club list, but her "fra" joins FRA when
// nations are listed.
TEST(CompetitorViews, ClubListHoldsEachClubOrNationOnce) {
    const std::vector<Swimmer> swimmers{
        {"Roy, Eve", "Laval", "Junior", {}, "", "can"},
        {"Abe, Jo", "AQUA", "Novice", {}, "", "CAN "},
        {"Zed, Ann", " LAVAL ", "Novice", {}, "", "FRA"},
        {"Lee, Kim", "", "Junior", {}, "", "fra"},  // a blank club is no club
    };
    const struct {
        int countryMode;
        Rows clubList;  // from row 1
        std::vector<std::string> items;
    } cases[] = {
        {0, {{"AQUA", "CAN "}, {"Laval", "can"}}, {"AQUA", "Laval"}},
        {1, {{"FRA", " LAVAL "}, {"can", "Laval"}}, {" LAVAL ", "LAVAL"}},
    };
    for (const auto& c : cases) {
        Competition competition;
        competition.main.Settings.CountryMode = c.countryMode;
        competition.main.ClubList.notebookHeight = 500;
        SetCompetitors(competition, swimmers);
        BuildClubList(competition);
        const StringGrid& clubs = competition.main.GridClubList;
        EXPECT_EQ(clubs.Row(0), (std::vector<std::string>{"", ""}));
        EXPECT_EQ(test::RowsOf(clubs, {ClubListCol::Key, ClubListCol::Other}), c.clubList);
        std::vector<std::string> items;
        for (const CheckItem& item : competition.main.ClubList.items) {
            EXPECT_TRUE(item.ticked);
            items.push_back(item.text);
        }
        EXPECT_EQ(items, c.items) << c.countryMode;
    }
}

TEST(CompetitorViews, ClubListBoxFitsItsListOrTheNotebook) {
    const struct {
        int notebookHeight;
        int boxHeight;
    } cases[] = {{500, 17 * 2 + 46}, {86, 17 * 2 + 46}, {85, 53}};
    // Two clubs need 17 * 2 + 46 = 80. A notebook of 86 still leaves room for that; at 85 the box
    // becomes 53, which is 32 less than the notebook. The list inside is 42 lower than the box in
    // both cases, so 38 or 11.
    for (const auto& c : cases) {
        Competition competition;
        SetCompetitors(competition,
                       {{"Roy, Eve", "LAVAL", "Junior"}, {"Abe, Jo", "AQUA", "Novice"}});
        competition.main.ClubList.notebookHeight = c.notebookHeight;
        BuildClubList(competition);
        EXPECT_EQ(competition.main.ClubList.boxHeight, c.boxHeight) << c.notebookHeight;
        EXPECT_EQ(competition.main.ClubList.checkListHeight, c.boxHeight - 42);
    }
}

TEST(CompetitorViews, ClubOrNationCaptionInTheReportLanguage) {
    const struct {
        int countryMode;
        int reportLanguage;
        std::string caption;
        int width;
    } cases[] = {
        {0, 0, "Club", 130},
        {1, 1, "Pays", 60},
        {1, 4, std::string("País"_w), 60},
        {1, 2, "Nation", 60},  // both languages: the English word
    };
    // The interface language is left alone and only OutputFormat varies, which shows that the
    // caption follows the reports. The column is 130 wide for clubs and 60 for nations.
    for (const auto& c : cases) {
        Competition competition;
        competition.main.Settings.CountryMode = c.countryMode;
        competition.main.Settings.OutputFormat = c.reportLanguage;
        SetClubNationCaption(competition);
        EXPECT_EQ(competition.main.ClubList.caption, c.caption);
        EXPECT_EQ(competition.main.CompetitorPage.clubColWidth, c.width);
    }
}

TEST(CompetitorViews, FinanceViewSplitsTheFeeFlags) {
    Competition competition;
    competition.main.Settings.Language = kFrench;
    // The flags are written in their three parts: eight entry fees, two further fees and ten paid
    // flags. The entry fee for event type 1 is still "0" although she is entered in it, so the
    // view is right only if the flags are brought up to date before they are split.
    SetCompetitors(
        competition,
        {{"Roy, Eve", "LAVAL", "Junior", {1}, "00000000" + std::string("10") + "1000000000"}});
    BuildFinanceView(competition);
    const StringGrid& finance = competition.main.GridCompetitorsFinance;
    ASSERT_EQ(finance.RowCount(), 3);
    const std::vector<std::string> heading = finance.Row(0);
    EXPECT_EQ(heading[SwimmerCol::Name], "Name");
    // Due, Paid and Balance are the last columns, so the heading from Due to its end is these
    // three.
    EXPECT_EQ((std::vector<std::string>(heading.begin() + FinanceCol::Due, heading.end())),
              (std::vector<std::string>{std::string("Dû"_w), std::string("Payé"_w), "Solde"}));
    EXPECT_EQ(finance.Cell(SwimmerCol::Name, 1), "<<new>>");
    EXPECT_EQ(finance.Cell(SwimmerCol::Level, 2), "Junior");
    // Ten due flags: the eight entry fees, with type 1 now on, then the "10" stored for the other
    // two.
    EXPECT_EQ(finance.Cell(FinanceCol::Due, 2), "0100000010");
    EXPECT_EQ(finance.Cell(FinanceCol::Paid, 2), "1000000000");
    // The balance cell holds the due flags followed by the paid ones, twenty in all, and not a
    // sum.
    EXPECT_EQ(finance.Cell(FinanceCol::Balance, 2), "01000000101000000000");
}

TEST(CompetitorViews, TheShownViewFollowsARefreshOrASort) {
    Competition competition;
    SetCompetitors(competition, {{"Roy, Eve", "LAVAL", "Junior", {1}}});
    RefreshCompetitorViews(competition);
    EXPECT_EQ(competition.main.GridCompetitorsFinance.Cell(FinanceCol::Due, 2), "")
        << "the swimmers view is shown";

    competition.main.CompetitorPage.modeTab = 1;
    RefreshCompetitorViews(competition);
    EXPECT_EQ(competition.main.GridCompetitorsFinance.Cell(FinanceCol::Due, 2), "0100000000");

    // Changes an entry without a refresh, so the new fee can reach the finance view only through
    // the sort.
    competition.main.GridCompetitors.SetCell(SwimmerCol::FirstEntryFlag + 2, 2, "1");
    SortCompetitors(competition, 0);
    EXPECT_EQ(competition.main.GridCompetitorsFinance.Cell(FinanceCol::Due, 2), "0110000000");
}

// An age group, a scheduled duet and three entries: the swimmer's duet, the same duet in a
// round that is not scheduled, and a duet of a swimmer whose name begins like hers.
Competition DuetMeet() {
    // Returned by value, so each preview case works on a meet of its own.
    Competition competition;
    MainFormStore& store = competition.main;
    store.AgeGroupTable[1].alternateName = "Junior";  // not in use: the level is group 2's
    store.AgeGroupTable[2] = {"Junior", "Junior", "", true, {}};
    store.GridTimeTable.SetCell(TimeTableCol::Group, 2, "2");
    store.GridTimeTable.SetCell(TimeTableCol::Event, 2, "2");
    store.GridTimeTable.SetCell(TimeTableCol::Type, 2, "0");
    // Names are held between semicolons, and an item may be blank or padded. Entry 1 has both: the
    // blank item must give no preview row and " Smith, Ann " must come out trimmed.
    auto entry = [&](int row, std::string round, std::string swimmers) {
        StringGrid& entries = store.GridTeamComposition;
        entries.SetCell(EntryCol::Group, row, "2");
        entries.SetCell(EntryCol::Event, row, "2");
        entries.SetCell(EntryCol::Round, row, std::move(round));
        entries.SetCell(EntryCol::Club, row, "LAVAL");
        entries.SetCell(EntryCol::Swimmers, row, std::move(swimmers));
    };
    entry(1, "0", ";Roy, Eve; ;Li, Nan;");
    store.GridTeamComposition.SetCell(EntryCol::Reserves, 1, ";Abe, Jo;");
    store.GridTeamComposition.SetCell(EntryCol::Coaches, 1, "; Smith, Ann ;");
    entry(2, "1", ";Roy, Eve;Li, Nan;");
    entry(3, "0", ";Li, Nana;Abe, Jo;");
    // "Li, Na" is the start of both "Li, Nan" and "Li, Nana" but in no entry herself, so matching
    // on part of a name would wrongly find her.
    SetCompetitors(competition, {{"Roy, Eve", "LAVAL", "Junior", {0, 2}},
                                 {"Li, Na", "LAVAL", "Junior", {2}},
                                 {"Abe, Jo", "LAVAL", "Junior", {2}}});
    return competition;
}

// A clicked column stands for an event type, counted from 9: 9 is figures, 11 the duet and 12 type
// 3. Preview rows begin with T for the club, S for a swimmer, R for a reserve and C for a coach.
// Abe is a reserve in entry 1 and a swimmer in entry 3, so she sees both, while entry 2 stays out
// because its round is not in the timetable.
TEST(CompetitorViews, TeamPreview) {
    const Rows duet{
        {"T", "LAVAL"}, {"S", "Roy, Eve"}, {"S", "Li, Nan"}, {"R", "Abe, Jo"}, {"C", "Smith, Ann"}};
    const struct {
        const char* what;
        int row;
        int column;
        bool shown;
        Rows preview;
    } cases[] = {
        {"her duet", 2, 11, true, duet},
        {"figures never", 2, 9, false, {}},
        {"an event she is not entered in", 2, 12, false, {}},
        {"a name that only begins another", 3, 11, true, {{"", ""}}},
        {"a reserve sees the entries that list her",
         4,
         11,
         true,
         {duet[0],
          duet[1],
          duet[2],
          duet[3],
          duet[4],
          {"T", "LAVAL"},
          {"S", "Li, Nana"},
          {"S", "Abe, Jo"}}},
    };
    for (const auto& c : cases) {
        Competition competition = DuetMeet();
        ShowTeamPreview(competition, c.row, c.column);
        const CompetitorPageView& view = competition.main.CompetitorPage;
        EXPECT_EQ(view.teamPreviewShown, c.shown) << c.what;
        // For a hidden preview only the flag matters, so the grid's content is not compared.
        if (!c.shown) continue;
        const StringGrid& preview = competition.main.GridTeamPreview;
        Rows rows;
        for (int row = 0; row < preview.RowCount(); ++row) rows.push_back(preview.Row(row));
        EXPECT_EQ(rows, c.preview) << c.what;
        // The height is 16 per row. When no entry is found the preview still shows one blank row,
        // so it is 16 and not 0.
        EXPECT_EQ(view.teamPreviewHeight, 16 * static_cast<int>(c.preview.size())) << c.what;
    }
}

// A value below the Instances setting falls back to 1, as 3 does against 4. An equal or larger one
// is kept, so 4 stays 4 against 2.
TEST(CompetitorViews, PrepareTeamInstances) {
    const struct {
        int value;
        int instances;
        int expected;
    } cases[] = {{3, 4, 1}, {3, 3, 3}, {4, 2, 4}, {1, 1, 1}};
    for (const auto& c : cases) {
        Competition competition;
        competition.main.TeamInstances = c.value;
        competition.main.Settings.Instances = c.instances;
        PrepareTeamInstances(competition);
        EXPECT_EQ(competition.main.TeamInstances, c.expected) << c.value << " " << c.instances;
        EXPECT_TRUE(competition.main.TeamInstancesEnabled);
    }
}

}  // namespace
}  // namespace tw
