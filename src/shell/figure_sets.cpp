/*
 * Chooses the built-in figures for an age group by looking for keywords in its name, where the
 * first match in a fixed order wins. The answer is a FigureSetMatch made by one of three small
 * helpers, and its kind tells the caller which fields count. For a match that needs a choice, page
 * selects the dialog page, OptionCount gives its number of options, and YouthFigureSet returns the
 * set picked on the youth page.
 */
#include "shell/figure_sets.h"

#include <algorithm>
#include <string>

#include "data/text_helpers.h"

namespace tw {

namespace {

using namespace builtin;

struct TwoStepSet {
    FigurePair fixed;
    int page;
    std::span<const FigurePair> options;
};

const TwoStepSet k12Under{k12UnderFixed, HintPage::TwelveUnder, k12UnderOptions};
const TwoStepSet kCollegiateC{kCollegiateCFixed, HintPage::UsaCollegiateC, kCollegiateCOptions};
const TwoStepSet kIntermediate{kIntermediateFixed, HintPage::UsaIntermediate, kIntermediateOptions};
const TwoStepSet kMastersA{kMastersAFixed, HintPage::UsaMastersA, kMastersAOptions};
const TwoStepSet kMastersB{kMastersBFixed, HintPage::UsaMastersB, kMastersBOptions};
const TwoStepSet kMastersC{kMastersCFixed, HintPage::UsaMastersC, kMastersCOptions};

// The kind is not set because Whole is its default.
FigureSetMatch Whole(const FigureQuartet& figures) {
    FigureSetMatch match;
    match.whole = figures;
    return match;
}

FigureSetMatch TwoStep(const TwoStepSet& set) {
    FigureSetMatch match;
    match.kind = FigureSetMatch::Kind::TwoStep;
    match.fixed = set.fixed;
    match.page = set.page;
    // The span refers to the built-in table and copies nothing, so it depends on that table
    // staying in place.
    match.options = set.options;
    return match;
}

FigureSetMatch YouthChoice() {
    FigureSetMatch match;
    match.kind = FigureSetMatch::Kind::YouthChoice;
    match.page = HintPage::Youth;
    return match;
}

bool IsYouth(const std::string& name) {
    auto has = [&](std::string_view text) { return name.find(text) != std::string::npos; };
    // Expects a name already in capitals. 13-15 matches, but 13 alone does not, since both numbers
    // are needed unless the word YOUTH appears.
    return (has("13") && has("15")) || has("YOUTH");
}

}  // namespace

std::optional<FigureSetMatch> MatchFigureSet(std::string_view groupName, FigureRules rules) {
    const std::string name = UpperCase1252(groupName);
    auto has = [&](std::string_view text) { return name.find(text) != std::string::npos; };
    if (rules == FigureRules::WorldAquatics) {
        if (IsYouth(name)) return YouthChoice();
        if (has("12")) return TwoStep(k12Under);
        return std::nullopt;
    }
    // Named levels are tested before ages, so NOVICE 12 & UNDER gets the novice set and not the
    // one for 12.
    if (has("COLLEGIATE A")) return Whole(kCollegiateA);
    if (has("COLLEGIATE B")) return Whole(kCollegiateB);
    if (has("COLLEGIATE C")) return TwoStep(kCollegiateC);
    if (has("COLLEGIATE D")) return TwoStep(k12Under);
    if (has("NOVICE")) return Whole(kNovice);
    if (has("INTERMEDIATE")) return TwoStep(kIntermediate);
    if (has("MASTERS A")) return TwoStep(kMastersA);
    if (has("MASTERS B")) return TwoStep(kMastersB);
    if (has("MASTERS C")) return TwoStep(kMastersC);
    if (IsYouth(name)) return YouthChoice();
    if (has("12")) return TwoStep(k12Under);
    // Tiers count from 1 in names and from 0 in the table: AWD TIER 1 gets entry 0.
    for (size_t tier = 0; tier < kAwdTiers.size(); ++tier)
        if (has("AWD TIER " + std::to_string(tier + 1))) return Whole(kAwdTiers[tier]);
    return std::nullopt;
}

const FigureQuartet& YouthFigureSet(int option) {
    // An option out of range takes the nearest set: -1 gives the first and 5 the third.
    return kYouth[static_cast<size_t>(std::clamp(option, 0, 2))];
}

int OptionCount(int page) {
    // These counts stand apart from the option tables, so a set that gains or loses an option
    // needs its page changed here too.
    switch (page) {
        case HintPage::Youth:
        case HintPage::TwelveUnder:
        case HintPage::UsaCollegiateC:
            return 3;
        case HintPage::UsaIntermediate:
        case HintPage::UsaMastersA:
        case HintPage::UsaMastersB:
        case HintPage::UsaMastersC:
            return 2;
        default:
            return 0;
    }
}

}  // namespace tw
