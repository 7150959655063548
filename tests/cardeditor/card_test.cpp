/*
 * Checks what is derived from a card's event and rows: the kind of elements an event takes,
 * whether the card holds elements, and its counts and DD total. The event tests work on numbers
 * and names alone, while the others fill a grid whose rows count from 1. The edition is passed
 * along where it changes the result, as for the mixed duet flag and the hybrids.
 */
#include "cardeditor/card.h"

#include <gtest/gtest.h>

#include "cardeditor/edition2/edition2.h"
#include "platform/convert/convert.h"

namespace tw::cardeditor {
namespace {

// Puts the four flags at fixed places with a dash for one that is off, so that "P-TM" reads as a
// pattern and the last place can be blanked for edition 2.
std::string Flags(const EventKind& kind) {
    return std::string(kind.pair ? "P" : "-") + (kind.solo ? "S" : "-") +
           (kind.technical ? "T" : "-") + (kind.mixedDuet ? "M" : "-");
}

TEST(Card, TheEventDecidesTheKindOfItsElements) {
    const std::vector<std::string> expected{"-ST-", "-ST-", "P-T-", "P-TM", "-S--", "-S--",
                                            "P---", "P--M", "--T-", "----", "----", "----"};
    for (int tag = 1; tag <= kEventCount; ++tag) {
        EXPECT_EQ(Flags(EventKindOf(tag, kEdition3)), expected[tag - 1]) << tag;
        std::string earlier = expected[tag - 1];
        earlier[3] = '-';  // edition 2 knows no mixed duet flag
        EXPECT_EQ(Flags(EventKindOf(tag, kEdition2)), earlier) << tag;
    }
    // Event tags start at 1, so 0 names no event and sets no flag.
    EXPECT_EQ(Flags(EventKindOf(0, kEdition3)), "----");

    struct KindCase {
        std::string_view name;
        int kind;
    };
    // A mixed duet has a kind of its own, 3 instead of 2, and a name without solo, duet or team
    // falls back to 1.
    for (const KindCase& c : std::vector<KindCase>{{"Men Solo Free", 1},
                                                   {"Mixed Duet Tech", 3},
                                                   {"Women Duet Free", 2},
                                                   {"Mixed Team Tech", 4},
                                                   {"Acrobatic", 1},
                                                   {"", 1}})
        EXPECT_EQ(RequiredKindOfEvent(c.name), c.kind) << c.name;
}

TEST(Card, OnlyElementsOtherThanTransitionsMakeAnEventChangeAsk) {
    StringGrid grid(kCardColumns, kCardRows + 1);
    grid.SetRow(1, {"0:00-0:10"});
    grid.SetRow(2, {"0:10-0:20", "TRANS", "1", "", "", "", "0.500"});
    EXPECT_FALSE(CardHasElements(grid));
    // A bonus without a part is enough to count as an element, even in the last row.
    grid.SetCell(kColBonus, kCardRows, "4PC");
    EXPECT_TRUE(CardHasElements(grid));
}

TEST(Card, StatisticsCountThePartsAndAddTheDDs) {
    StringGrid grid(kCardColumns, kCardRows + 1);
    CardStats empty = CountCardStats(grid, kEdition3);
    EXPECT_EQ(empty.ddTotal + " " + std::to_string(empty.tre + empty.hybrids + empty.acros),
              "0.000 0");

    grid.SetRow(1, {"", "TRE", "", "", "", "", "0.800"});
    grid.SetRow(2, {"", "ReqHY", "", "", "", "", "0.500"});
    grid.SetRow(3, {"", "ChoHY", "", "", "", "", "1.000"});
    grid.SetRow(4, {"", "ACRO", "", "", "", "", "1.25"});
    grid.SetRow(5, {"", "", "", "", "", "", "0.1"});  // summed, not counted
    grid.SetRow(6, {"", "HYBRID"});
    const CardStats stats = CountCardStats(grid, kEdition3);
    // 0.800 + 0.500 + 1.000 + 1.250 + 0.100 = 3.650; the blank DD of row 6 adds nothing.
    EXPECT_EQ(stats.ddTotal, "3.650");
    EXPECT_EQ(
        std::to_string(stats.tre) + std::to_string(stats.hybrids) + std::to_string(stats.acros),
        "131");
    // Edition 2 counts the HYBRID row but neither ReqHY nor ChoHY.
    EXPECT_EQ(CountCardStats(grid, kEdition2).hybrids, 1);

    // A decimal comma is not accepted here: the count throws instead of leaving the row out of the
    // total.
    grid.SetCell(kColDD, 7, "1,5");
    EXPECT_THROW(CountCardStats(grid, kEdition3), ConvertError);
}

}  // namespace
}  // namespace tw::cardeditor
