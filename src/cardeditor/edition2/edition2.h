#pragma once

#include <string>
#include <string_view>

#include "cardeditor/edition.h"

// Edition 2 of the coach-card editor ("Pellan"), for the rule tables before 2024: its names,
// the smaller chart tables, and the text repair its rule-file lines pass.

namespace tw::cardeditor {

// The rule files of edition 2 were written with typographic quotes and signs that its tables
// spell plainly: the single quotes (0x91, 0x92) become the grave accent, the superscript two
// (0xB2) a "2" and the right double angle quote (0xBB) ">>".
std::string NormalizeTypography(std::string_view text);

inline constexpr Edition kEdition2{
    .number = 2,
    .version = "2.0.1",
    .windowTitle = "Zor Coach Card v2.0.1 International Version",
    .ruleFiles = {"Difficulty_Chart.xml", "Acrobatics.xml", "Movements.xml"},
    .ruleFormat = {.families = 20,
                   .categories = 20,
                   .readsCountry = false,
                   .supportKind = kDirection,
                   .repairLine = NormalizeTypography},
    .eventNames = {"Women Solo Tech", "Men Solo Tech", "Women Duet Tech", "Mixed Duet Tech",
                   "Women Solo Free", "Men Solo Free", "Women Duet Free", "Mixed Duet Free",
                   "Mixed Team Tech", "Mixed Team Free", "Acrobatic", "Combo"},
    .eventNamesAlt = {"Solo Tech", "Male Solo Tech", "Duet Tech", "Mixed Duet Tech", "Solo Free",
                      "Male Solo Free", "Duet Free", "Mixed Duet Free", "Team Tech", "Team Free",
                      "Acrobatic", "Combo"},
    .program = "Pellan",
};

}  // namespace tw::cardeditor
