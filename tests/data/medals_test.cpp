/*
 * Checks how entries in the team composition grid turn into medals per swimmer and points per
 * club, and how the routines of one event are loaded into the results grid. The medal tests share
 * a fixture that fills the name tables, swimmers, clubs, timetable and entries. A test then
 * changes settings or entries, calls RefreshCompetitorViews, and reads the medals grid and the
 * point list. The last test uses a bare MainFormStore and calls LoadEventRoutines again after each
 * change to the entries, since the results grid is compared as of the latest load.
 */
#include "data/medals.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/competitor_views.h"
#include "data/event_routines.h"
#include "data/grid_rows.h"
#include "data/name_tables.h"

namespace tw {
namespace {

using test::Rows;

// The offset from FirstEvent is the event number used in the entries, so event "1" lands in this
// column and event "2" in the next. The details columns take the same offset.
constexpr int kSolo = MedalsCol::FirstEvent + 1;
constexpr int kDuet = MedalsCol::FirstEvent + 2;

// One row for the team composition grid. The defaults let an ordinary entry leave out status and
// reserves; only entries that differ spell them out.
struct Entry {
    const char* event;
    const char* round;
    const char* club;
    const char* swimmers;
    const char* rank;
    const char* total;
    const char* status = "OK";
    const char* reserves = "";
};

// Six swimmers of three clubs in the women's solo (technical final, prelims and free final,
// the free final carrying the prelims over) and the women's duet free final.
class MedalTable : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a setting or grid changed in one test does
    // not reach the next.
    MedalTable() {
        MainFormStore& store = competition.main;
        // The name tables have to be filled before the header loop below reads the short event
        // names from them.
        FillNameTables(store, false, 0);
        StringGrid& swimmers = store.GridCompetitors;
        // Row 0 is the header and row 1 the "<<new>>" line, so the swimmers appended below start
        // at row 2.
        swimmers.SetRowCount(2);
        swimmers.SetCell(SwimmerCol::Name, 0, "Name");
        swimmers.SetCell(SwimmerCol::Name, 1, "<<new>>");
        for (int eventType = 0; eventType < kEventTypeCount; ++eventType) {
            swimmers.SetCell(SwimmerCol::FirstEntryFlag + eventType, 0,
                             store.EventShortTable[eventType].names[kEnglish]);
        }
        const char* names[][2] = {{"AQUA", "Ann, A"},  {"AQUA", "Bea, B"}, {"LAVAL", "Cat, C"},
                                  {"LAVAL", "Dee, D"}, {"MTL", "Eve, E"},  {"MTL", "Fay, F"}};
        for (const auto& [club, name] : names) {
            // The row number is taken before the first write. Writing to that row extends the
            // grid, so asking RowCount again for the next cell would start another row.
            const int row = swimmers.RowCount();
            swimmers.SetCell(SwimmerCol::Club, row, club);
            swimmers.SetCell(SwimmerCol::Name, row, name);
            swimmers.SetCell(SwimmerCol::Level, row, "Open");
        }
        // Runs after the swimmers' rows have their clubs, because the point list is expected to
        // hold one row per club found there.
        BuildClubList(competition);

        StringGrid& timeTable = store.GridTimeTable;
        timeTable.SetCell(TimeTableCol::Type, 1, "<<new>>");
        // Only the first pair names its type, and the element type of the list is deduced from it.
        // The solo has three rounds, with the prelims between the two finals, so the free final
        // has to count as the second medal round although it is third here.
        for (const auto& [event, round] :
             {std::pair{"1", "3"}, {"1", "0"}, {"1", "5"}, {"2", "5"}}) {
            const int row = timeTable.RowCount();
            timeTable.SetCell(TimeTableCol::Group, row, "1");
            timeTable.SetCell(TimeTableCol::Event, row, event);
            timeTable.SetCell(TimeTableCol::Type, row, round);
        }

        // Swimmer names contain commas, so the lists separate and enclose them with semicolons. A
        // rank such as "3/1" holds two numbers, and the place comes from the one before the slash:
        // Cat gets bronze in the free final, not gold. "Ghost, G" has no row among the swimmers,
        // so no medal row is expected for that name, yet the entry still earns its club a gold.
        const Entry entries[] = {
            {"1", "3", "AQUA", ";Ann, A;", "1", "80.1234"},
            {"1", "3", "LAVAL", ";Cat, C;", "2", "79.0000"},
            {"1", "3", "MTL", ";Eve, E;", "3", "0.0000"},  // not scored yet
            {"1", "3", "LAVAL", ";Dee, D;", "4", "70.0000"},
            {"1", "3", "MTL", ";Fay, F;", "3", ""},  // nor this one
            {"1", "0", "MTL", ";Fay, F;", "1", "85.0000"},  // prelims give no medal
            {"1", "5", "AQUA", ";Ann, A;", "1/3", "81.0000"},
            {"1", "5", "LAVAL", ";Cat, C;", "3/1", "78.0000"},
            {"1", "5", "MTL", ";Eve, E;", "2/2", "79.5000", "DSQ"},
            {"2", "5", "AQUA", ";Ann, A;Bea, B;", "1", "75.0000", "OK", ";Fay, F;"},
            {"2", "5", "LAVAL", ";Cat, C;Ghost, G;", "1", "75.0000"},  // a tie for gold
            {"2", "5", "MTL", ";Eve, E;Dee, D;", "3", "70.0000"},
        };
        StringGrid& grid = store.GridTeamComposition;
        for (const Entry& e : entries) {
            const int row = grid.RowCount();
            grid.SetCell(EntryCol::Group, row, "1");
            grid.SetCell(EntryCol::Event, row, e.event);
            grid.SetCell(EntryCol::Round, row, e.round);
            grid.SetCell(EntryCol::Rank, row, e.rank);
            grid.SetCell(EntryCol::Club, row, e.club);
            grid.SetCell(EntryCol::Swimmers, row, e.swimmers);
            grid.SetCell(EntryCol::Reserves, row, e.reserves);
            grid.SetCell(EntryCol::Status, row, e.status);
            grid.SetCell(EntryCol::Score, row, e.total);
        }
        store.CompetitorPage.modeTab = 2;  // the medals view is shown
    }

    // The search starts at row 2 to pass over the header and the "<<new>>" line. It gives -1 when
    // the name is absent, which is not a usable row, so callers ask for names the fixture has
    // entered.
    int RowOf(const std::string& name) const {
        const StringGrid& medals = competition.main.GridCompetitorsMedals;
        for (int row = 2; row < medals.RowCount(); ++row)
            if (medals.Cell(SwimmerCol::Name, row) == name) return row;
        return -1;
    }

    // Copies from row 0 on, because this grid has no header: the first row is already the first
    // club, AQUA.
    Rows PointList() const {
        const StringGrid& points = competition.main.GridPointList;
        Rows rows;
        for (int row = 0; row < points.RowCount(); ++row) rows.push_back(points.Row(row));
        return rows;
    }

    Competition competition;
};

// Gold gives 3 points, silver 2 and bronze 1. Cat has silver and bronze in the solo and gold in
// the duet: 2 + 1 + 3 = 6. The totals are compared as text, so their two trailing spaces are part
// of the expected value.
TEST_F(MedalTable, CountsEachSwimmersPlacesAndOrdersThemByPoints) {
    RefreshCompetitorViews(competition);

    const StringGrid& medals = competition.main.GridCompetitorsMedals;
    // The medals grid keeps a row for every swimmer, with or without a medal, as well as the
    // header and the "<<new>>" line.
    EXPECT_EQ(medals.RowCount(), competition.main.GridCompetitors.RowCount());
    EXPECT_EQ(medals.Cell(SwimmerCol::Name, 1), "<<new>>");
    EXPECT_EQ(medals.Cell(kSolo, 0), "W Solo");
    EXPECT_EQ(medals.Cell(MedalsCol::Total, 0), "Total");
    // Ties and carried-over ranks place by the stored rank; unscored and disqualified entries
    // get "*"; a reserve gets nothing; only the first two rounds of an event type count.
    EXPECT_EQ(
        test::RowsOf(medals, {SwimmerCol::Name, SwimmerCol::Club, kSolo, kDuet, MedalsCol::Total}),
        (Rows{{"<<new>>", "", "", "", ""},
              {"Ann, A", "AQUA", "1/1", "1", "9  "},
              {"Cat, C", "LAVAL", "2/3", "1", "6  "},
              {"Bea, B", "AQUA", "", "1", "3  "},
              {"Dee, D", "LAVAL", "*", "3", "1  "},
              {"Eve, E", "MTL", "*/*", "3", "1  "},
              {"Fay, F", "MTL", "*", "", "0  "}}));

    const int ann = RowOf("Ann, A");
    // Details are joined as place^total^title. The first medal round and the later one have
    // separate columns, and for the free final the stored rank "1/3" appears as 1.
    EXPECT_EQ(medals.Cell(MedalsCol::FirstDetails + 1, ann), "1^80.1234^W Solo Technical Final");
    EXPECT_EQ(medals.Cell(MedalsCol::LaterDetails + 1, ann), "1^81.0000^W Solo Free Final");
    // A scored place below the medals is shown; an unscored one is not.
    EXPECT_EQ(medals.Cell(MedalsCol::FirstDetails + 1, RowOf("Dee, D")),
              "4^70.0000^W Solo Technical Final");
    EXPECT_EQ(medals.Cell(MedalsCol::FirstDetails + 1, RowOf("Eve, E")), "");
    EXPECT_EQ(medals.Cell(MedalsCol::LaterDetails + 1, RowOf("Eve, E")), "");

    // Each medal-winning entry counts once for its club: gold, silver, bronze, points.
    EXPECT_EQ(PointList(), (Rows{{"AQUA", "3", "0", "0", "9", "0", "0", "0", "0", "0"},
                                 {"LAVAL", "1", "1", "1", "6", "0", "0", "0", "0", "0"},
                                 {"MTL", "0", "0", "1", "1", "0", "0", "0", "0", "0"}}));
}

// Fay belongs to MTL but is the reserve of AQUA's duet. With the setting on she gets that gold and
// its 3 points, while AQUA stays at three golds because a club's medals are counted by entry, not
// by swimmer.
TEST_F(MedalTable, ReservesShareTheirEntrysMedalWhenTheSettingSaysSo) {
    competition.main.Settings.ReserveMedals = true;
    RefreshCompetitorViews(competition);
    const StringGrid& medals = competition.main.GridCompetitorsMedals;
    EXPECT_EQ(medals.Cell(kDuet, RowOf("Fay, F")), "1");
    EXPECT_EQ(medals.Cell(MedalsCol::Total, RowOf("Fay, F")), "3  ");
    EXPECT_EQ(PointList()[0][PointListCol::Gold], "3");
}

// One final of four entries, one swimmer each, ranked as the event's ranking left them: tied
// entries share their rank and the next rank is skipped; a visitor takes a rank without taking
// the place, so the entry after it shares that rank.
TEST_F(MedalTable, TiesAndVisitorsWinTheMedalOfTheirStoredRank) {
    // The arrays run in the order Ann, Cat, Eve, Dee, while the club rows run AQUA, LAVAL, MTL.
    // LAVAL has two swimmers, so its row adds up Cat and Dee: in the exhibition case gold and
    // bronze make 3 + 1 = 4.
    struct Case {
        const char* what;
        std::array<const char*, 4> ranks;  // of Ann (AQUA), Cat (LAVAL), Eve (MTL), Dee (LAVAL)
        std::array<const char*, 4> statuses;
        std::array<const char*, 4> places;
        Rows clubs;  // gold, silver, bronze, points of AQUA, LAVAL, MTL
    };
    const char* ok = "OK";
    const Case cases[] = {
        {"tie for first", {"1", "1", "3", "4"}, {ok, ok, ok, ok}, {"1", "1", "3", "*"},
         {{"1", "0", "0", "3"}, {"1", "0", "0", "3"}, {"0", "0", "1", "1"}}},
        {"tie for second", {"1", "2", "2", "4"}, {ok, ok, ok, ok}, {"1", "2", "2", "*"},
         {{"1", "0", "0", "3"}, {"0", "1", "0", "2"}, {"0", "1", "0", "2"}}},
        {"tie for third", {"1", "2", "3", "3"}, {ok, ok, ok, ok}, {"1", "2", "3", "3"},
         {{"1", "0", "0", "3"}, {"0", "1", "1", "3"}, {"0", "0", "1", "1"}}},
        {"three-way tie", {"1", "1", "1", "4"}, {ok, ok, ok, ok}, {"1", "1", "1", "*"},
         {{"1", "0", "0", "3"}, {"1", "0", "0", "3"}, {"1", "0", "0", "3"}}},
        {"visitor ranked second", {"1", "2", "2", "3"}, {ok, "OK[V]", ok, ok},
         {"1", "2", "2", "3"},
         {{"1", "0", "0", "3"}, {"0", "1", "1", "3"}, {"0", "1", "0", "2"}}},
        {"honour swimmer in exhibition first", {"1", "1", "2", "3"}, {"OK[H][EX]", ok, ok, ok},
         {"1", "1", "2", "3"},
         {{"1", "0", "0", "3"}, {"1", "0", "1", "4"}, {"0", "1", "0", "2"}}},
        {"ranked overall as well", {"2/1", "1/2", "3/3", "4/4"}, {ok, ok, ok, ok},
         {"2", "1", "3", "*"},
         {{"0", "1", "0", "2"}, {"1", "0", "0", "3"}, {"0", "0", "1", "1"}}},
        {"disqualified and unranked", {"1", "2", "", "0"}, {"DSQ", ok, ok, ok},
         {"*", "2", "*", "*"},
         {{"0", "0", "0", "0"}, {"0", "1", "0", "2"}, {"0", "0", "0", "0"}}},
    };
    const char* swimmers[] = {";Ann, A;", ";Cat, C;", ";Eve, E;", ";Dee, D;"};
    const char* clubs[] = {"AQUA", "LAVAL", "MTL", "LAVAL"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StringGrid& grid = competition.main.GridTeamComposition;
        // Leaves just the header row, which removes the fixture's entries on the first pass and
        // the previous case's entries on later ones. Without it, old medals would add to the
        // counts.
        grid.SetRowCount(1);
        for (size_t i = 0; i < 4; ++i) {
            const int row = grid.RowCount();
            grid.SetCell(EntryCol::Group, row, "1");
            grid.SetCell(EntryCol::Event, row, "2");
            grid.SetCell(EntryCol::Round, row, "5");
            grid.SetCell(EntryCol::Rank, row, c.ranks[i]);
            grid.SetCell(EntryCol::Club, row, clubs[i]);
            grid.SetCell(EntryCol::Swimmers, row, swimmers[i]);
            grid.SetCell(EntryCol::Status, row, c.statuses[i]);
            // Totals fall from 80 to 74 in steps of 2 and are never equal, even where ranks tie.
            // The expected places therefore hold only if they come from the stored rank and not
            // from comparing totals.
            grid.SetCell(EntryCol::Score, row, std::to_string(80 - 2 * i) + ".0000");
        }
        RefreshCompetitorViews(competition);
        const StringGrid& medals = competition.main.GridCompetitorsMedals;
        const char* names[] = {"Ann, A", "Cat, C", "Eve, E", "Dee, D"};
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(medals.Cell(kDuet, RowOf(names[i])), c.places[i]) << names[i];
        Rows counts;
        // Keeps columns 1 to 4, gold, silver, bronze and points, leaving out the club name in
        // column 0 and the columns after the points.
        for (const auto& row : PointList()) counts.push_back({row.begin() + 1, row.begin() + 5});
        EXPECT_EQ(counts, c.clubs);
    }
}

// SourceRow ties a loaded routine to its row in the entries grid. The final argument decides
// whether groups merged into the requested one are loaded too: without it rows 1 and 4 match, with
// it row 2 of group 2 joins them. Row 3 stays out because its round is 4. The disqualified row 4
// is loaded, but with both totals at zero.
TEST(EventRoutines, LoadsOneEventInEntryOrderWithItsSourceRows) {
    MainFormStore store;
    StringGrid& entries = store.GridTeamComposition;
    const char* rows[][5] = {
        // group, event, round, status, total
        {"1", "2", "5", "OK", "70.0000"},
        {"2", "2", "5", "OK", "71.0000"},
        {"1", "2", "4", "OK", "72.0000"},
        {"1", "2", "5", "DSQ", "73.0000"},
    };
    for (const auto& [group, event, round, status, total] : rows) {
        const int row = entries.RowCount();
        entries.SetRow(row, {group, event, round});
        entries.SetCell(EntryCol::Status, row, status);
        entries.SetCell(EntryCol::Score, row, total);
        entries.SetCell(EntryCol::ChampionshipTotal, row, total);
    }
    // Group 2 is scored with group 1.
    store.GridEvents.SetRow(1, {"", "", "1", "2", "5"});
    store.GridEvents.SetRow(2, {"", "", "2", "2", "5"});
    store.GridEvents.SetCell(EventsCol::MergeGroup, 2, "1");

    LoadEventRoutines(store, "1", "2", "5", false);
    EXPECT_EQ(test::RowsOf(store.GridResults,
                           {ResultsCol::SourceRow, EntryCol::Score, EntryCol::ChampionshipTotal}),
              (Rows{{"1", "70.0000", "70.0000"}, {"4", "0.0000", "0.0000"}}));
    LoadEventRoutines(store, "1", "2", "5", true);
    EXPECT_EQ(test::RowsOf(store.GridResults, {ResultsCol::SourceRow}),
              (Rows{{"1"}, {"2"}, {"4"}}));

    // Every later change of the entries shows at the next read: a changed round, a moved row,
    // a deleted row, a whole grid put in its place.
    entries.SetCell(EntryCol::Round, 3, "5");
    LoadEventRoutines(store, "1", "2", "5", true);
    EXPECT_EQ(test::RowsOf(store.GridResults, {ResultsCol::SourceRow}),
              (Rows{{"1"}, {"2"}, {"3"}, {"4"}}));
    // Moving row 1 to row 4 shifts the others up, so the 70.0000 entry comes last. Deleting row 2
    // then removes the 72.0000 entry, which leaves group 2's entry, the disqualified one and the
    // 70.0000 one in rows 1 to 3. Group 1 alone therefore gives source rows 2 and 3.
    entries.MoveRow(1, 4);
    entries.DeleteRow(2);
    LoadEventRoutines(store, "1", "2", "5", false);
    EXPECT_EQ(test::RowsOf(store.GridResults, {ResultsCol::SourceRow, EntryCol::Score}),
              (Rows{{"2", "0.0000"}, {"3", "70.0000"}}));
    StringGrid other;
    other.SetRow(1, {"1", "2", "5"});
    // entries is a reference, so this assignment replaces the contents of the store's own grid
    // instead of pointing the name at another one.
    entries = other;
    LoadEventRoutines(store, "1", "2", "5", false);
    EXPECT_EQ(test::RowsOf(store.GridResults, {ResultsCol::SourceRow}), (Rows{{"1"}}));
}

}  // namespace
}  // namespace tw
