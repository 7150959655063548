/*
 * Checks that UpdateEventClock turns the three times of an event's clock into grid texts: last
 * swim, average per swim and estimated finish in row 1, with their headings in row 0. A test
 * builds an event with EventWith, may set the three times, makes the call with a language number
 * and the present time, then reads the grid back as text. Times are fixed through At, so results
 * don't depend on when the tests run.
 */
#include "scoring/event_clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/text/cp1252_literal.h"
#include "scoring/scored_event.h"

namespace tw {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;
using test::ScoredEvent;

// The date is a whole number of days, so the clock times in the expected texts are the ones passed
// in.
ClockTime At(hours h, minutes m, seconds s = 0s) { return ClockTime{} + days(19900) + h + m + s; }

// An event of `statuses.size()` entries with row `selected` selected.
ScoredEvent EventWith(const std::vector<const char*>& statuses, int selected) {
    ScoredEvent event = ScoredEvent::Classic(2, 5);
    for (const char* status : statuses) {
        const int row = event.AddEntry({});
        // The 5 repeats the second argument of Classic; keep the two the same.
        event.session.ScoringGrid.SetCell(ScoringCol::Status(5), row, status);
    }
    event.session.ScoringGrid.SetCurrentRow(selected);
    return event;
}

std::vector<std::string> Values(const ScoredEvent& event) {
    const StringGrid& grid = event.session.ScoringEventClockGrid;
    return {grid.Cell(0, 1), grid.Cell(1, 1), grid.Cell(2, 1)};
}

struct ClockCase {
    const char* what;
    std::vector<const char*> statuses;
    int selected;
    EventClock clock;
    ClockTime now;
    std::vector<std::string> values;
};

TEST(UpdateEventClock, TimesTheEvent) {
    const std::vector<const char*> ten(10, "OK");
    std::vector<const char*> twoScratchedBelow = ten;
    // Rows count from 1, so indexes 7 and 8 are rows 8 and 9, below the selected row 5.
    twoScratchedBelow[7] = twoScratchedBelow[8] = "SCR";
    std::vector<const char*> twoScratchedAbove = ten;
    // With row 10 selected, 32 minutes over 10 - 2 = 8 gives 04:00, so scratched rows 3 and 4 stay
    // in the divisor. Row 10 alone is left, hence 10:32 + 4 minutes = 10:36.
    twoScratchedAbove[2] = twoScratchedAbove[3] = "SCR";
    // Last swim is the third time less the second: 10:12:00 - 10:08:35 = 03:25. The average is 12
    // minutes / (5 - 2) = 04:00. Rows 5, 6, 7 and 10 are left, the selected one included, so the
    // finish is 10:12 + 4 x 4 minutes = 10:28.
    const EventClock running{At(10h, 0min), At(10h, 8min, 35s), At(10h, 12min)};
    // Equal second and third times give 00:00 throughout, whatever has passed since the first.
    // Intervals drop whole hours: 11:02:05 - 10:00:00 is 1:02:05 and shows as 02:05.
    const ClockCase cases[] = {
        {"before the second entry came up",
         ten,
         1,
         {{}, {}, At(9h, 3min, 20s)},
         At(9h, 4min),
         {"03:20", "00:00", "00:00"}},
        {"the last row committed again",
         ten,
         10,
         {At(10h, 0min), At(10h, 12min), At(10h, 12min)},
         At(10h, 13min),
         {"00:00", "00:00", "00:00"}},
        {"twelve minutes for three swims, four left to swim",
         twoScratchedBelow,
         5,
         running,
         At(10h, 12min),
         {"03:25", "04:00", "10:28:00"}},
        {"entries scratched above the selected row are not left to swim",
         twoScratchedAbove,
         10,
         {At(10h, 0min), At(10h, 30min), At(10h, 32min)},
         At(10h, 32min),
         {"02:00", "04:00", "10:36:00"}},
        {"an hour or more shows minutes and seconds only",
         ten,
         1,
         {{}, At(10h, 0min), At(11h, 2min, 5s)},
         At(11h, 3min),
         {"02:05", "00:00", "00:00"}},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScoredEvent event = EventWith(c.statuses, c.selected);
        event.session.clock = c.clock;

        UpdateEventClock(event.session, 0, c.now);

        EXPECT_EQ(Values(event), c.values);
    }
}

TEST(UpdateEventClock, KeepsTheEstimateUntilTheThirdEntry) {
    ScoredEvent event = EventWith(std::vector<const char*>(5, "OK"), 2);
    // For row 2 the divisor, selected row less two, would be zero, so these two texts must survive
    // the call while the last swim still changes.
    event.session.ScoringEventClockGrid.SetCell(1, 1, "03:00");
    event.session.ScoringEventClockGrid.SetCell(2, 1, "11:00:00");
    event.session.clock = {At(10h, 0min), At(10h, 0min), At(10h, 2min)};

    UpdateEventClock(event.session, 0, At(10h, 2min));

    EXPECT_EQ(Values(event), (std::vector<std::string>{"02:00", "03:00", "11:00:00"}));
}

TEST(UpdateEventClock, HeadsTheColumnsInTheInterfaceLanguage) {
    const std::vector<std::string> english{"Last Swim", "Avg/Swim", "Est. Finish"};
    const std::vector<std::string> french{"Dernier nage", "Moy/nage",
                                          std::string("Estimée de fin"_w)};
    ScoredEvent event = EventWith({"OK"}, 1);
    const StringGrid& grid = event.session.ScoringEventClockGrid;
    const auto headings = [&] {
        return std::vector<std::string>{grid.Cell(0, 0), grid.Cell(1, 0), grid.Cell(2, 0)};
    };

    // French goes first so that the next call has to overwrite it.
    UpdateEventClock(event.session, 1, At(9h, 0min));
    EXPECT_EQ(headings(), french);
    UpdateEventClock(event.session, 0, At(9h, 0min));
    EXPECT_EQ(headings(), english);
    UpdateEventClock(event.session, 2, At(9h, 0min));
    EXPECT_EQ(headings(), english);
}

}  // namespace
}  // namespace tw
