/*
 * Finds a figure's code by searching the header's quartets and pairs one after another, joined
 * here as spans in a single table. A set takes part in the search only if it is listed in that
 * table.
 */
#include "data/built_in_figures.h"

#include <span>

#include "data/text_helpers.h"

namespace tw {

namespace {

using namespace builtin;

// Every built-in figure, set by set.
const std::span<const BuiltInFigure> kAllSets[]{
    kYouth[0],
    kYouth[1],
    kYouth[2],
    kCollegiateA,
    kCollegiateB,
    kNovice,
    kAwdTiers[0],
    kAwdTiers[1],
    kAwdTiers[2],
    kAwdTiers[3],
    kAwdTiers[4],
    kAwdTiers[5],
    k12UnderFixed,
    k12UnderOptions[0],
    k12UnderOptions[1],
    k12UnderOptions[2],
    kCollegiateCFixed,
    kCollegiateCOptions[0],
    kCollegiateCOptions[1],
    kCollegiateCOptions[2],
    kIntermediateFixed,
    kIntermediateOptions[0],
    kIntermediateOptions[1],
    kMastersAFixed,
    kMastersAOptions[0],
    kMastersAOptions[1],
    kMastersBFixed,
    kMastersBOptions[0],
    kMastersBOptions[1],
    kMastersCFixed,
    kMastersCOptions[0],
    kMastersCOptions[1],
};

}  // namespace

// The first match wins. "Flamingo Bent Knee" gives 140 with "2.4" and 140e with "2.5". The degree
// is compared as text, so "2.50" would find neither.
std::string BuiltInFigureCode(std::string_view name, std::string_view dd) {
    const std::string wanted = Trim(name);
    const std::string degree = Trim(dd);
    for (std::span<const BuiltInFigure> set : kAllSets) {
        for (const BuiltInFigure& figure : set)
            if (figure.dd == degree && SameUpperCase1252(figure.name, wanted))
                return std::string(figure.code);
    }
    return {};
}

}  // namespace tw
