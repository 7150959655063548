#include "data/event_routines.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tw
