/*
 * Works out the pace of a running event from the session's clock and writes it to a three-column
 * grid, headings in row 0 and values in row 1. The last swim's length is written on each call; the
 * average and the estimated finish need a started clock and at least one swim to divide by. Both
 * depend on the selected row of the scoring grid, so that row must be current before the call.
 */
#include "scoring/event_clock.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/text/cp1252_literal.h"

namespace tw {

namespace {

using std::chrono::milliseconds;

// The clock shows times of day: a span is taken without its sign and whole days.
std::chrono::hh_mm_ss<milliseconds> TimeOfDay(milliseconds span) {
    return std::chrono::hh_mm_ss<milliseconds>(std::chrono::abs(span) % std::chrono::days(1));
}

std::string MinutesSeconds(milliseconds span) {
    const auto time = TimeOfDay(span);
    // Minutes and seconds each stay within 0 to 59, so five characters and the terminating zero
    // fit.
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

std::string HoursMinutesSeconds(ClockTime at) {
    const auto time = TimeOfDay(at.time_since_epoch());
    char text[12];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return text;
}

void WriteHeadings(StringGrid& grid, int language) {
    using Headings = std::array<std::string_view, 3>;
    static constexpr Headings kEnglish{"Last Swim", "Avg/Swim", "Est. Finish"};
    static constexpr Headings kFrench{"Dernier nage", "Moy/nage", "Estimée de fin"_w};
    // An unknown language must leave before the choice below, which would take it for French.
    if (language != 0 && language != 1) return;
    const Headings& headings = language == 0 ? kEnglish : kFrench;
    for (int col = 0; col < 3; ++col) grid.SetCell(col, 0, std::string(headings[col]));
}

}  // namespace

void UpdateEventClock(ScoringSession& session, int language, ClockTime now) {
    StringGrid& clockGrid = session.ScoringEventClockGrid;
    const EventClock& clock = session.clock;
    WriteHeadings(clockGrid, language);
    clockGrid.SetCell(0, 1, MinutesSeconds(clock.last - clock.previous));
    if (clock.start == ClockTime{} || clock.previous == clock.last) {
        clockGrid.SetCell(1, 1, "00:00");
        clockGrid.SetCell(2, 1, "00:00");
        return;
    }
    const StringGrid& grid = session.ScoringGrid;
    const int selected = grid.CurrentRow();
    // Leaving here keeps the average and the finish as they were last written.
    if (selected <= 2) return;  // no swim timed yet since the clock started
    const int statusCol = ScoringCol::Status(session.layout.judgesPerPanel);
    int toSwim = 0;
    for (int row = selected; row < grid.RowCount(); ++row)
        if (grid.Cell(statusCol, row) != "SCR") ++toSwim;
    // Started at 10:00:00, now 10:12:00, row 5 selected: 12 minutes over 3 swims give 04:00, and 3
    // entries left from row 5 on give a finish at 10:24:00.
    const milliseconds perSwim = (now - clock.start) / (selected - 2);
    clockGrid.SetCell(1, 1, MinutesSeconds(perSwim));
    clockGrid.SetCell(2, 1, HoursMinutesSeconds(now + perSwim * toSwim));
}

}  // namespace tw
