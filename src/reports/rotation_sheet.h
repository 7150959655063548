#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "reports/event_choice.h"
#include "reports/report_forms.h"

// Figure stations: in a figures event each figure is judged at its own station, and each
// station takes the start order from a different place, wrapping round. The rotation window
// lets the operator confirm, for up to four figures, one or two ranges of start positions per
// station; the rotation sheet prints each station's order and the figure graph sheets read the
// same ranges.

namespace tw {

// What the rotation window shows and the operator confirms. Positions count the entries that
// are not pre-swimmers, 1 being the first after them, so that 1 to N covers every swimmer. A
// range whose start or end is 0 is ignored.
struct RotationRanges {
    static constexpr int kMaximum = 888;  // what a range box allows until a default split

    int swimmers = -1;  // N of the last use; -1 before the first
    int figures = 1;    // 1, 2 or 4
    bool defaultSplit = false;
    int maximum = kMaximum;
    int preSwimmers = 0;         // Start0: 0 to 9
    std::array<int, 9> start{};  // Start1 to Start8: 1-4 the first range of figures 1-4,
    std::array<int, 9> end{};    // 5-8 the second; index 0 unused
};

// Readies the window for `swimmers` entries and `figures` figures: only when the number of
// swimmers changed since the last use are the ranges set to the default split; otherwise they
// keep the operator's values.
void PrepareRotation(RotationRanges& ranges, int swimmers, int figures);

// The entries that are not pre-swimmers, as rows of `results` in its order: position 1 of a
// range is the first of them.
std::vector<int> RotationSwimmers(const StringGrid& results);

// The entries a figure's station takes, as rows of `results`: the positions of its first range,
// then those of its second (ignored when either value is 0 or less, or the end is below the
// start). A position past the last swimmer gives 0. `station` is false for a figure whose
// first range has a value of 0 or less: it has no station.
struct StationEntries {
    bool station = false;
    std::vector<int> first;
    std::vector<int> second;
};
StationEntries StationRows(const RotationRanges& ranges, int figure,
                           const std::vector<int>& swimmers);

// The figures event of the age group the operator picks, the age group alone asked for: the
// choice with the figures event and round set, the event's timetable row (the last one) and
// its number of figures. When its figures are scored with another group's the operator is
// told which to open for the full rotation list. "Could not find event" and nothing when the
// group has no figures event; nothing when the operator cancels.
struct FiguresEvent {
    EventChoice choice;
    int row = 0;
    int figures = 1;
};
std::optional<FiguresEvent> PickFiguresEvent(const MainFormStore& store, Ui& ui,
                                             const EventPicker& pickEvent);

// Shows the rotation window modally; its values are kept however it closes.
using RotationWindow = std::function<void(RotationRanges&)>;

// Asks for the figures event (the age group alone), shows the rotation window and writes each
// station's swimmers into the portrait layout, a page or more per figure. False, with nothing
// written, when the choice is cancelled or the event has no timetable row.
bool BuildRotationSheet(ReportForms& forms, Competition& competition, Ui& ui,
                        const EventPicker& pickEvent, const RotationWindow& showRotation,
                        RotationRanges& ranges);

}  // namespace tw
