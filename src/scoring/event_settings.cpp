/*
 * Prepares the scoring of one timetable row: clears the buttons and weights, reads the weights of
 * a 3-panel event, then reads the five technical elements whatever the panel count. The buttons
 * depend on the arguments threePanel and panels, not on the timetable.
 */
#include "scoring/event_settings.h"

#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"

namespace tw {

void LoadEventScoringSettings(EventScoringSettings& settings, JudgeCallButtons& buttons,
                              const StringGrid& timeTable, bool threePanel, int row, int panels) {
    buttons = {};
    settings.weights = {};
    buttons.keypadsEnabled = threePanel;
    if (threePanel) {
        for (int panel = 0; panel < 3; ++panel) {
            settings.weights[2][panel] = StrToInt(timeTable.Cell(TimeTableCol::Free1 + panel, row));
            settings.weights[3][panel] =
                StrToInt(timeTable.Cell(TimeTableCol::TechR1 + panel, row));
        }
        // A technical routine is called and presented score by score: two panels, then its
        // five elements.
        buttons.dropDowns = panels == 2;
    }
    // Read after the weights, so a weight that fails to convert leaves the earlier factors and
    // names in place.
    for (int k = 0; k < 5; ++k) {
        const std::string& cell = timeTable.Cell(TimeTableCol::Element1 + k, row);
        settings.elementFactors[k] = StrToFloat(TimetableElementPart(cell, 1));
        settings.elementNames[k] = TimetableElementPart(cell, 2);
    }
}

}  // namespace tw
