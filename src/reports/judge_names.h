#pragma once

#include <string>
#include <string_view>

#include "platform/grid/string_grid.h"

// Judges' names as the officials block and the results reports print them. `judges` is the
// Officials page's GridJudges (JudgeCol layout, judges from row 2).

namespace tw {

// A name longer than `width` (trimmed) cut to its last name, ", " and first initial with a ".",
// keeping a bracketed nation: "Lindqvist, Margareta (SWE)" -> "Lindqvist, M.(SWE)". A name
// without a comma is left whole for its column to cut.
std::string ShortenJudgeName(std::string_view name, int width);

// The name followed by " (" + nation + ")" when the judges list gives it a nation; the name as
// it is otherwise.
std::string JudgeNameWithNation(const StringGrid& judges, std::string_view name);

// The judge's nation as stored, or "-" when the name is not listed or has no nation.
std::string JudgeNation(const StringGrid& judges, std::string_view name);

}  // namespace tw
