#include "data/event_routines.h"

#include <gtest/gtest.h>

#include "data/grid_layouts.h"
#include "data/grid_rows.h"
#include "platform/convert/convert.h"

namespace tw {
namespace {

TEST(TimetableElementPart, SplitsValueAndName) {
    struct {
        const char* cell;
        const char* value;
        const char* name;
    } const cases[] = {
        {"1.6^ Thrust spin ", "1.6", "Thrust spin"},
        {" 2.05^Boost", " 2.05", "Boost"},  // the value untrimmed
        {"^", "0.0", ""},
        {"  ^Rocket", "0.0", "Rocket"},
        {"abc^Barracuda", "0.0", "Barracuda"},
        {"1.6", "0.0", ""},
        {"", "0.0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(TimetableElementPart(c.cell, 1), c.value);
        EXPECT_EQ(TimetableElementPart(c.cell, 2), c.name);
        EXPECT_EQ(TimetableElementPart(c.cell, 3), "");
    }
}

// Age group 2 ("Novice") with a solo in two rounds and figures; the master list's novices, some
// of whom swim figures and take part.
class CountedEvents : public testing::Test {
protected:
    CountedEvents() {
        competition.main.AgeGroupTable[2].alternateName = "Novice";
        competition.main.AgeGroupTable[3].alternateName = "Junior";
        competition.main.GridTeamComposition = test::GridOf(
            {EntryCol::Group, EntryCol::Event, EntryCol::Round, EntryCol::Swimmers,
             EntryCol::Status},
            {
                {"2", "1", "1", ";ANNE;", ""},
                {"2", "1", "1", ";BETH;", "SCR"},
                {"2", "1", "1", ";CORA;", "PRE"},
                {"2", "1", "1", ";DORA;", "DSQ"},   // counted: she swam
                {"2", "1", "2", ";ANNE;", ""},      // another round
                {"12", "1", "1", ";EVE;", ""},      // another group
                {"*2*", "1", "1", ";FAY;", ""},     // a group code as written, never a list
                {"2", "0", "6", ";BETH;", "SCR"},   // figures: left out of the group's count
                {"2", "0", "7", ";CORA;", "PRE"},   // whatever the round
                {"3", "0", "6", ";ANNE;", "SCR"},   // another group's figures
                {"2", "0", "6", ";ANNE;", ""},
            });
        competition.members.GridAllSwimmers = test::GridOf(
            {SwimmerCol::Name, SwimmerCol::Level, SwimmerCol::FirstEntryFlag,
             SwimmerCol::Participating},
            {
                {"ANNE", "novice", "1", "1"},  // the level in any case
                {"BETH", "NOVICE", "1", "1"},
                {"BETH", "NOVICE", "1", "1"},  // a namesake row: left out with her
                {"CORA", "Novice", "1", "1"},
                {"DORA", "Novice", "0", "1"},  // no figures
                {"EVE", "Novice", "1", "0"},   // not taking part
                {"FAY", "Junior", "1", "1"},
                {"GI", "Novice", "1", "1"},    // too short a name
                {"HANNA", "Novice", "1", "1"},
            });
    }

    int Count(const char* group, const char* event, const char* round) const {
        return CountEventEntries(competition, group, event, round);
    }

    Competition competition;
};

TEST_F(CountedEvents, CountsTheSwimmingEntriesOfOneEvent) {
    EXPECT_EQ(Count("2", "1", "1"), 2);
    EXPECT_EQ(Count("2", "1", "2"), 1);
    EXPECT_EQ(Count("12", "1", "1"), 1);
    EXPECT_EQ(Count("*2*", "1", "1"), 1);
    EXPECT_EQ(Count("2", "1", "3"), 0);
    EXPECT_EQ(Count("4", "1", "1"), 0);
    // Figures: the novices who swim figures and take part, less the scratched and pre-swimmers.
    EXPECT_EQ(Count("2", "0", "6"), 2);  // ANNE, HANNA
    EXPECT_EQ(Count("2", "0", "9"), 2);
    EXPECT_EQ(Count("3", "0", "6"), 1);  // FAY: ANNE's scratch is the juniors'
    EXPECT_EQ(Count("4", "0", "6"), 0);  // a group of no level
    EXPECT_EQ(Count("99", "0", "6"), 0);
    EXPECT_THROW(Count("2", "solo", "1"), ConvertError);
    EXPECT_THROW(Count("x", "0", "6"), ConvertError);
}

TEST_F(CountedEvents, CountsAgainAfterTheGridsChange) {
    ASSERT_EQ(Count("2", "1", "1"), 2);
    ASSERT_EQ(Count("2", "0", "6"), 2);
    StringGrid& entries = competition.main.GridTeamComposition;
    entries.SetCell(EntryCol::Status, 1, "SCR");       // ANNE scratched from the solo
    entries.SetCell(EntryCol::Status, 2, "");          // BETH back
    entries.SetCell(EntryCol::Status, 8, "");          // and back in figures
    competition.members.GridAllSwimmers.SetCell(SwimmerCol::Participating, 9, "0");  // HANNA
    EXPECT_EQ(Count("2", "1", "1"), 2);
    EXPECT_EQ(Count("2", "0", "6"), 3);  // ANNE and the two BETH rows
}

}  // namespace
}  // namespace tw
