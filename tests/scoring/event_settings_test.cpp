/*
 * Checks how LoadEventScoringSettings fills weights, element factors and names, and the judge call
 * buttons from one timetable row. TimeTableRow supplies that row; the tests start from settings
 * holding old values, so they also show what the load resets and what an exception leaves behind.
 */
#include "scoring/event_settings.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "data/grid_layouts.h"
#include "platform/convert/convert.h"

namespace tw {
namespace {

StringGrid TimeTableRow() {
    StringGrid timeTable(TimeTableCol::Count, 3);
    const char* weights[] = {"25", "45", "30", "35", "25", "40"};
    for (int i = 0; i < 6; ++i) timeTable.SetCell(TimeTableCol::Free1 + i, 2, weights[i]);
    // The text before "^" is the factor and the rest is the name. A factor that is missing or no
    // number, as in "x^Boost", becomes 0 and the name is kept.
    const char* elements[] = {"1.2^Rocket", "1.4^", "x^Boost", "^", "2.0^Twirl"};
    for (int i = 0; i < 5; ++i) timeTable.SetCell(TimeTableCol::Element1 + i, 2, elements[i]);
    return timeTable;
}

TEST(LoadEventScoringSettings, LoadsWeightsForThreePanelEventsOnly) {
    struct {
        const char* what;
        bool threePanel;
        int panels;
        // Drop-downs need both a three-panel event and a count of 2: either one alone gives false.
        bool dropDowns;
    } const cases[] = {
        {"classic", false, 2, false},
        {"3-panel free routine", true, 3, false},
        {"3-panel technical routine", true, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EventScoringSettings settings;
        settings.weights[0] = {9, 9, 9};  // left by another event
        JudgeCallButtons buttons{true, true};

        LoadEventScoringSettings(settings, buttons, TimeTableRow(), c.threePanel, 2, c.panels);

        using Row = std::array<int, 3>;
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(settings.weights[0], (Row{0, 0, 0}));
        EXPECT_EQ(settings.weights[1], (Row{0, 0, 0}));
        EXPECT_EQ(settings.weights[2], (c.threePanel ? Row{25, 45, 30} : Row{0, 0, 0}));
        EXPECT_EQ(settings.weights[3], (c.threePanel ? Row{35, 25, 40} : Row{0, 0, 0}));
        EXPECT_EQ(buttons.keypadsEnabled, c.threePanel);
        EXPECT_EQ(buttons.dropDowns, c.dropDowns);
        // The comparison is exact, so factors must be read at long double precision where that is
        // wider than double.
        EXPECT_EQ(settings.elementFactors, (std::array<long double, 5>{1.2L, 1.4L, 0, 0, 2.0L}));
        EXPECT_EQ(settings.elementNames,
                  (std::array<std::string, 5>{"Rocket", "", "Boost", "", "Twirl"}));
    }
}

TEST(LoadEventScoringSettings, AWeightThatIsNoWholeNumberEndsTheLoadWithWeightsReset) {
    StringGrid timeTable = TimeTableRow();
    timeTable.SetCell(TimeTableCol::TechR2, 2, "2.5");
    EventScoringSettings settings;
    settings.weights[3] = {9, 9, 9};
    JudgeCallButtons buttons{true, false};

    EXPECT_THROW(LoadEventScoringSettings(settings, buttons, timeTable, true, 2, 2), ConvertError);

    // Zero instead of the old 9 shows that weights are cleared before the texts are read. A
    // finished load with these arguments would turn dropDowns on, so false shows the exception
    // came first.
    EXPECT_EQ(settings.weights[3][1], 0);
    EXPECT_FALSE(buttons.dropDowns);
}

}  // namespace
}  // namespace tw
