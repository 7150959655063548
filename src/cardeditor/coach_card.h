#pragma once

#include <filesystem>
#include <string>

#include "cardeditor/card.h"

// One coach card as the main window holds it: the header fields and the element grid.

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

// Reads the coach-card workbook at `path` into `card`. False when it cannot be read; `card` is
// then as it was.
//
// The workbook format is not read yet, so every workbook fails to load: the start-up then says
// so and keeps the coach's last card safe.
bool ReadCoachCardWorkbook(const std::filesystem::path& path, const Edition& edition,
                           CoachCard& card);

}  // namespace tw::cardeditor
