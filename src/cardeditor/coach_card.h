#pragma once

#include <string>

#include "cardeditor/card.h"

// One coach card as the main window holds it: the header fields and the element grid. The
// workbook it is saved as is card_workbook.h's.

namespace tw::cardeditor {

struct CoachCard {
    std::string federation;
    std::string competition;
    bool finals = false;  // the phase: PRELIMS or FINALS
    int event = 0;        // Tag of the checked event button; 0 for none
    std::string theme;
    std::string competitors;
    std::string ageGroup;
    StringGrid elements{kCardColumns, kCardRows + 1};  // row 0 the headings
};

}  // namespace tw::cardeditor

