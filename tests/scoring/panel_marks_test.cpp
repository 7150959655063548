/*
 * Checks the arithmetic behind a panel's score with tables of packed mark strings: the trimmed
 * average of a judge slot, the plain sum of a stride of marks, and the rounding of a score. The
 * functions under test keep no state between calls, so the rows of a table are independent.
 * Results are compared as formatted text, which keeps the last bits of a long double out of the
 * comparison.
 */
#include "scoring/panel_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/convert/convert.h"
#include "scoring/scored_event.h"

namespace tw {
namespace {

using test::Packed;
using test::PackedElements;
using test::Same;

struct AverageCase {
    const char* what;
    std::string scores;
    int judgesPerPanel;
    int slot;
    int judges;  // the slot's judge count
    const char* value;
};

TEST(PanelAverage, ReadsTheSlotsMarksAndAppliesThePanelRule) {
    // The divisor is the slot's judge count, however many marks can be read: ";7.0;ab;8.0;" with
    // three judges gives 15 / 3 = 5.0. From four judges on, marks are trimmed, and an unreadable
    // field takes part as 0.0. In ";8.0;;9.0;7.0;6.0;" the empty field and the 9.0 drop out, which
    // leaves 21 / 3 = 7.0.
    const AverageCase cases[] = {
        {"four judges: the mean counts as a third mark", Packed({"7.0", "8.0", "8.0", "9.0"}), 4, 1,
         4, "8.0000"},
        {"five judges drop the highest and lowest", Packed({"6.5", "7.0", "7.5", "8.0", "9.0"}), 5,
         2, 5, "7.5000"},
        {"ties drop one mark each", Packed(Same(5, "8.0")), 5, 1, 5, "8.0000"},
        {"seven judges", Packed({"6.0", "7.0", "7.0", "7.5", "8.0", "8.0", "9.5"}), 7, 1, 7,
         "7.5000"},
        {"eight judges are trimmed like seven, not summed",
         Packed({"5.0", "6.0", "7.0", "7.0", "7.0", "7.0", "8.0", "9.0"}), 8, 1, 8, "7.0000"},
        {"two judges", Packed({"7.0", "8.5"}), 2, 1, 2, "7.7500"},
        {"one judge", Packed({"7.5"}), 1, 1, 1, "7.5000"},
        {"no judges", Packed({"7.5"}), 1, 1, 0, "0.0000"},
        {"the slot's judge count, not the stride", Packed({"6.0", "9.0", "3.0"}), 3, 2, 2,
         "7.5000"},
        {"an empty field is a mark of 0.0, here the lowest", ";8.0;;9.0;7.0;6.0;", 5, 1, 5,
         "7.0000"},
        {"a last field that no ';' closes reads 0.0", ";7.0;8.0", 2, 1, 2, "3.5000"},
        {"fewer fields than judges: the others read 0.0", ";9.0;", 3, 1, 3, "3.0000"},
        {"letters among three judges: two marks divided by 3", ";7.0;ab;8.0;", 3, 1, 3, "5.0000"},
        {"no mark above 10", ";12.0;7.0;8.0;", 3, 1, 3, "5.0000"},
        {"fields without marks are low marks, never a negative value", ";ab;cd;ef;gh;8.0;", 5, 1, 5,
         "0.0000"},
        {"slot 5 skips two element groups with their alternates",
         PackedElements({Same(5, "1.0"), Same(5, "2.0"), Same(5, "3.0"), Same(5, "4.0")}, "9.9"), 5,
         5, 5, "3.0000"},
    };
    for (const AverageCase& c : cases) {
        SCOPED_TRACE(c.what);
        CurrentPanelLayout layout;
        layout.judgesPerPanel = c.judgesPerPanel;
        // Slots count from 1 and the array from 0.
        layout.judgeCounts[c.slot - 1] = c.judges;
        EXPECT_EQ(FormatFloat("0.0000", PanelAverage(c.scores, layout, c.slot)), c.value);
    }
}

TEST(SumPanelScores, AddsTheFirstMarksOfTheStride) {
    struct {
        std::string scores;
        int judgesPerPanel;
        const char* sum;
    } const cases[] = {
        {Packed({"7.0", "8.5"}), 2, "15.5"},
        {Packed({"7.0", "8.5"}, "9.0"), 2, "15.5"},  // the alternate is not added
        {";7.0;x;8.0;", 3, "15.0"},
        {";12.0;7.0;", 2, "19.0"},  // a raw sum: no mark is checked against the scale
        {";;", 3, "0.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scores);
        EXPECT_EQ(FormatFloat("##0.0", SumPanelScores(c.scores, c.judgesPerPanel)), c.sum);
    }
}

TEST(RoundScore, RoundsHalvesUpAtTheGivenDecimals) {
    struct {
        long double value;
        int decimals;
        long double rounded;
    } const cases[] = {
        {51.4L / 7.6L * 10, 4, 67.6316L},
        {70.00049L, 3, 70.0L},
        {70.00049L, 4, 70.0005L},
        {7.36L, 4, 7.36L},
        {2.5L, 0, 3.0L},
    };
    for (const auto& c : cases) {
        // Seven decimals are more than the scores are rounded to, so an unrounded value would
        // show: 51.4 / 7.6 * 10 is 67.63157..., and the text must read 67.6316000. The pair with
        // 70.00049 gives 70.0 at three decimals but 70.0005 at four.
        EXPECT_EQ(FormatFloat("0.0000000", RoundScore(c.value, c.decimals)),
                  FormatFloat("0.0000000", c.rounded));
    }
}

}  // namespace
}  // namespace tw
