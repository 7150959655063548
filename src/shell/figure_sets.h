#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "data/built_in_figures.h"
#include "editor/hint_pages.h"

// Which of the built-in figure sets (data/built_in_figures) an age group swims. A group is
// recognised by words and numbers in its name. Where the rules let a group choose among optional
// groups of figures, the choice dialog shows the options and the one checked gives figures 3 and
// 4, or, for the youth groups, all four.

namespace tw {

enum class FigureRules { WorldAquatics, Usa };

// What a group's name gets from a button: either four figures at once, two fixed figures and a
// choice of the last two on a page of the dialog, or the youth choice of a whole set.
struct FigureSetMatch {
    enum class Kind { Whole, TwoStep, YouthChoice };
    Kind kind = Kind::Whole;
    FigureQuartet whole{};                // Kind::Whole
    FigurePair fixed{};                   // Kind::TwoStep: figures 1 and 2
    int page = 0;                         // the dialog page of a choice
    std::span<const FigurePair> options;  // Kind::TwoStep: figures 3 and 4 of each option
};

// The set that `groupName` gets under `rules`; nothing for a group the rules do not name.
std::optional<FigureSetMatch> MatchFigureSet(std::string_view groupName, FigureRules rules);

// The youth set of option 0..2 (Section A, B, C).
const FigureQuartet& YouthFigureSet(int option);

// The number of options the choice page `page` offers.
int OptionCount(int page);

}  // namespace tw
