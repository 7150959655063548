#include "scoring/speed_entry.h"

#include <gtest/gtest.h>

#include "scoring/score_typing.h"

namespace tw {
namespace {

TEST(SpeedEntry, PreSwimmersNamesAndTheWrappingDownKey) {
    EXPECT_EQ(SpeedEntryOrder("0"), "PRE");
    EXPECT_EQ(SpeedEntryOrder("-2"), "PRE");
    EXPECT_EQ(SpeedEntryOrder("12"), "12");
    EXPECT_EQ(SpeedEntryNameLines("AQUA;Ann, A;Bea, B;"),
              (std::vector<std::string>{"AQUA", "Ann, A;Bea, B"}));
    EXPECT_EQ(SpeedEntryNameLines("Ann, A"), (std::vector<std::string>{"Ann, A"}));
    EXPECT_EQ(SpeedEntryRowBelow(0, 3), 1);
    EXPECT_EQ(SpeedEntryRowBelow(2, 3), 0);
    // What the grid makes of a typed mark when the row is left or the dialog closed.
    EXPECT_EQ(NormaliseTypedScore("85"), "8.5");
    EXPECT_EQ(NormaliseTypedScore("10"), "10.0");
}

}  // namespace
}  // namespace tw
