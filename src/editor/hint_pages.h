#pragma once

namespace tw {

// The pages of the help-and-choice dialog, by the number a caller selects one with: help pages,
// the choices of optional groups of figures and the choices of what to import.
namespace HintPage {
enum : int {
    Routines = 0,
    Youth = 2,
    TwelveUnder = 3,
    UsaIntermediate = 4,
    UsaMastersA = 6,
    UsaMastersB = 7,
    UsaMastersC = 8,
    LearnToTrain = 9,
    SelectFigure = 14,
    SelectJudge = 15,
    SelectFiguresJudge = 16,
    UsaCollegiateC = 17,
    FiguresCount = 20,
    ScoringPreferences = 21,
    Factors = 22,
};
}  // namespace HintPage

}  // namespace tw
