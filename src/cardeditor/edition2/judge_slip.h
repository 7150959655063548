#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "cardeditor/card_workbook.h"
#include "platform/xlsx/workbook.h"

// Edition 2's judge slip: a one-page sheet listing the routine's elements beside an empty
// score column, for a judge to write a score per element by hand.
//   A1 "JUDGE #"  C1 "INITIALS"  A2 "EVENT"  B2:C2 event and phase  A3 "ROUTINE #"
//   A5:C5 "ELEMENT" "#" "SCORE", then one row per element that is not a transition.

namespace tw::cardeditor {

// The slip of `card`; the event's name as `edition` calls it.
Workbook BuildJudgeSlip(const CoachCard& card, const Edition& edition);

// Saves the slip where the desktop can open it for printing: a file named after the card in
// `folder`. The file, or the message to show when it could not be written.
struct SavedSlip {
    std::filesystem::path file;
    std::string error;
};
SavedSlip SaveJudgeSlip(const CoachCard& card, const Edition& edition,
                        const std::filesystem::path& folder);

}  // namespace tw::cardeditor
