#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scoring/scoring_session.h"

// The score macro an outside scoring program sends: "^"-closed marks, five to a row of the
// 3-panel panel, then after "|" the "|"-closed marks of each row's eighth box.

namespace tw {

inline constexpr std::string_view kInvalidScoreMacro =
    "Someone is trying to send score data.\rInvalid format";
// An execute text longer than this is no score macro and is not read.
inline constexpr size_t kMaxScoreMacro = 64 * 1024;

struct MacroMark {
    BoxRef box;
    std::string text;
};
// The marks of the macro's first line, in order; none when it does not start with "^".
std::optional<std::vector<MacroMark>> ReadScoreMacro(std::string_view text);
// Puts the marks into the 3-panel panel; an eighth box only when it is shown. The boxes set.
std::vector<BoxRef> ApplyScoreMacro(ScoreEntryPanel& panel, const std::vector<MacroMark>& marks);

}  // namespace tw
