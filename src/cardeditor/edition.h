#pragma once

#include <array>
#include <string_view>

#include "cardeditor/rule_files.h"

namespace tw::cardeditor {

inline constexpr int kEventCount = 12;  // the event buttons, Tag 1..12

// The coach-card editor is built twice from one code base, once for each set of rule tables.
// Everything the two editions do differently is either a value here or, where the rules
// themselves differ, code in edition2/ that the common code calls when `number` is 2.
struct Edition {
    int number;  // 3 for the 2024-2025 rule tables, 2 for the earlier ones
    std::string_view version;
    std::string_view windowTitle;
    RuleFileNames ruleFiles;
    RuleFormat ruleFormat;
    // The event buttons' captions by Tag - 1; the rules engine reads the event kind from them.
    std::array<std::string_view, kEventCount> eventNames;
    // Further names the workbook reader accepts for the same buttons.
    std::array<std::string_view, kEventCount> eventNamesAlt;
    // The program's name: its folder of the user's own is named after it.
    std::string_view program;

    bool Earlier() const { return number == 2; }
    // The caption of the event button of `tag`, empty for no event.
    std::string_view EventName(int tag) const {
        return tag >= 1 && tag <= kEventCount ? eventNames[static_cast<size_t>(tag - 1)]
                                              : std::string_view();
    }
};

inline constexpr Edition kEdition3{
    .number = 3,
    .version = "3.0.5",
    .windowTitle = "Zor Coach Card 2024-2025 v3.0.5",
    .ruleFiles = kRuleFiles2024,
    .ruleFormat = kRuleFormat2024,
    .eventNames = {"Women Solo Tech", "Men Solo Tech", "Women Duet Tech", "Mixed Duet Tech",
                   "Women Solo Free", "Men Solo Free", "Women Duet Free", "Mixed Duet Free",
                   "Team Tech", "Team Free", "Acrobatic", "Combo"},
    .eventNamesAlt = {"Solo Tech", "Male Solo Tech", "Duet Tech", "Mixed Duet Tech", "Solo Free",
                      "Male Solo Free", "Duet Free", "Mixed Duet Free", "Mixed Team Tech",
                      "Mixed Team Free", "Acrobatic", "Combo"},
    .program = "Pellan2024",
};

}  // namespace tw::cardeditor
