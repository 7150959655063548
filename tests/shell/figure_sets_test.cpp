/*
 * Checks how a group's name and the rules in force lead to its figures. MatchFigureSet returns
 * nothing, a whole set, a fixed pair with options to choose from, or a youth choice. For the youth
 * choice the figures are fetched separately, by section, through YouthFigureSet.
 */
#include "shell/figure_sets.h"

#include <gtest/gtest.h>

namespace tw {
namespace {

using MatchKind = FigureSetMatch::Kind;

// What a group's name gets: the kind of set, the choice page (0 for a whole set) and the code of
// its first figure (of the fixed pair of a two-step set).
struct Expected {
    const char* group;
    FigureRules rules;
    MatchKind kind;
    int page;
    // Left empty for a youth choice, where the loop does not compare it.
    const char* firstCode;
};

// Case is ignored, as "collegiate a" shows. A word shared by two names does not decide the set:
// "13-15 Combo" and "12 and Under Combo" differ by their ages.
TEST(FigureSets, AGroupIsRecognisedByTheWordsAndNumbersOfItsName) {
    constexpr auto WA = FigureRules::WorldAquatics;
    constexpr auto USA = FigureRules::Usa;
    const Expected cases[] = {
        {"Age 13-15", WA, MatchKind::YouthChoice, HintPage::Youth, ""},
        {"Youth(13-15) Prov Stream", USA, MatchKind::YouthChoice, HintPage::Youth, ""},
        {"13-15 Combo", WA, MatchKind::YouthChoice, HintPage::Youth, ""},
        {"Age 11-12", WA, MatchKind::TwoStep, HintPage::TwelveUnder, "106"},
        {"12 and Under Combo", USA, MatchKind::TwoStep, HintPage::TwelveUnder, "106"},
        {"Collegiate D", USA, MatchKind::TwoStep, HintPage::TwelveUnder, "106"},
        {"Collegiate C", USA, MatchKind::TwoStep, HintPage::UsaCollegiateC, "140e"},
        {"collegiate a", USA, MatchKind::Whole, 0, "AE5"},
        {"Masters Age 30-39", USA, MatchKind::TwoStep, HintPage::UsaMastersA, "301e"},
        {"Masters C", USA, MatchKind::TwoStep, HintPage::UsaMastersC, "301"},
        {"Intermediate 12-13", USA, MatchKind::TwoStep, HintPage::UsaIntermediate, "101"},
        {"Novice", USA, MatchKind::Whole, 0, "100"},
        {"AWD Tier 6", USA, MatchKind::Whole, 0, "140e"},
        {"AWD Tier 1", USA, MatchKind::Whole, 0, "BPA"},
    };
    for (const Expected& c : cases) {
        const std::optional<FigureSetMatch> match = MatchFigureSet(c.group, c.rules);
        ASSERT_TRUE(match) << c.group;
        EXPECT_EQ(match->kind, c.kind) << c.group;
        EXPECT_EQ(match->page, c.page) << c.group;
        if (c.kind == MatchKind::Whole) {
            EXPECT_EQ(match->whole[0].code, c.firstCode) << c.group;
        }
        if (c.kind == MatchKind::TwoStep) {
            EXPECT_EQ(match->fixed[0].code, c.firstCode) << c.group;
            // The match must offer as many options as its page has, or a choice on the page would
            // have no figures behind it.
            EXPECT_EQ(static_cast<int>(match->options.size()), OptionCount(c.page)) << c.group;
        }
    }
    // "Novice" and "AWD Tier 1" have sets under the USA rules above, so the same name must be
    // looked up under the right rules.
    for (const char* group : {"Senior", "Junior", "Novice", "AWD Tier 1"})
        EXPECT_FALSE(MatchFigureSet(group, FigureRules::WorldAquatics)) << group;
    EXPECT_FALSE(MatchFigureSet("Open", FigureRules::Usa));
}

TEST(FigureSets, TheYouthSectionsAndTheOptionsGiveTheirFigures) {
    // Sections count from 1, figures within a set from 0.
    EXPECT_EQ(YouthFigureSet(1)[0].code, "356f");
    EXPECT_EQ(YouthFigureSet(2)[2].name, "Ipanema Spinning 180\xB0");
    const auto collegiateC = MatchFigureSet("Collegiate C", FigureRules::Usa);
    EXPECT_EQ(collegiateC->options[0][0].name, "Albatross");
    // The first index is the option and the second the figure: this is the second figure of the
    // third option.
    EXPECT_EQ(collegiateC->options[2][1].code, "441");
}

}  // namespace
}  // namespace tw
