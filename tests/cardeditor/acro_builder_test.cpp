/*
 * Checks how the combos of an acrobatic element turn into a code, a description and a difficulty,
 * and how a code sets the combos again. Prepare comes first in each test, since it fills the lists
 * for a group and restores the code it is given. The two directions are set against each other:
 * choices go through Choose into Description, that text goes into Prepare of a second builder, and
 * Chosen shows whether both hold the same movements. The DDs expected here are sums of the figures
 * in the synthetic rules and change with them.
 */
#include "cardeditor/acro_builder.h"

#include <gtest/gtest.h>

#include "cardeditor/synthetic_rules.h"

namespace tw::cardeditor {
namespace {

using testing::SyntheticRules;

// The chosen movement of every shown combo: "2:Sq 5:pk".
std::string Chosen(const AcroBuilder& builder) {
    std::string text;
    // Index 0 of a combo is its blank entry, so a selected of 0 means that nothing is chosen and
    // the combo is left out of the text.
    for (int k = 1; k <= AcroBuilder::kCombos; ++k)
        if (builder.Shown(k) && builder.combo(k).selected > 0)
            text += (text.empty() ? "" : " ") + std::to_string(k) + ":" + builder.combo(k).Chosen();
    return text;
}

// Looks the text up in the combo's current items and hands its index to Choose. Prepare must have
// filled the list and the text must be in it, because a miss gives items.size(), one past the last
// index. The blank text finds index 0 and so clears the combo.
void ChooseText(AcroBuilder& builder, int k, std::string_view text) {
    const auto& items = builder.combo(k).items;
    builder.Choose(k,
                   static_cast<int>(std::find(items.begin(), items.end(), text) - items.begin()));
}

TEST(AcroBuilder, OffersEachKindOfTheGroupAndSplitsThePositions) {
    const CardRules rules = SyntheticRules(kEdition3);
    AcroBuilder builder(rules);
    builder.Prepare("", "ACRO-A", false);

    EXPECT_FALSE(builder.Shown(kGroupSubgroup));  // never offered in edition 3
    EXPECT_EQ(builder.combo(kConstruction).items, (std::vector<std::string>{"", "Bs", "Sq"}));
    EXPECT_EQ(builder.combo(kPositions).items, (std::vector<std::string>{"", "pk"}));
    // The positions come in two lists, so an element can carry one of each, as in "pk/tk2".
    EXPECT_EQ(builder.combo(kPositionsSecond).items, (std::vector<std::string>{"", "tk2"}));
    EXPECT_EQ(builder.combo(kPositions).caption + builder.combo(kPositionsSecond).caption,
              "POS1POS2");
    EXPECT_EQ(builder.combo(kSupport).kindName, "SUPPORT");

    // Preparing the same builder for another group replaces its lists, so the support offered for
    // ACRO-A has to disappear here.
    builder.Prepare("", "ACRO-B", false);
    EXPECT_TRUE(builder.Shown(kConstruction));
    EXPECT_FALSE(builder.Shown(kSupport));  // a kind without movements is hidden

    builder.Prepare("", "P1", true);
    EXPECT_FALSE(builder.Shown(kConstruction));  // pairs come from the pair list
}

struct ComposeCase {
    const char* name;
    // Combo number and item text. The numbers follow edition 3, where 3 is the support and 4 the
    // direction; edition 2 has these two the other way round.
    std::vector<std::pair<int, const char*>> choices;
    const char* code;
    const char* description;
    const char* dd;
    const char* restoresAs = nullptr;  // when not what was chosen
};

TEST(AcroBuilder, ComposesTheCodeAndItsDD) {
    const CardRules rules = SyntheticRules(kEdition3);
    // Each DD is the base mark of 0.800 plus the movements: Sq 0.200, Ft 0.100 and pk 0.100 make
    // 1.200, and tk2 adds 0.150. Parts are joined by a dash, a second position or second bonus by
    // a slash, and the rotation of the base is joined to the rotation by a plus.
    const std::vector<ComposeCase> cases{
        {"nothing chosen: the base mark", {}, "", "A-", "0.800"},
        {"construction, support and first position",
         {{2, "Sq"}, {3, "Ft"}, {5, "pk"}},
         "Sq-Ft-pk",
         "A-Sq-Ft-pk",
         "1.200"},
        {"both positions", {{2, "Sq"}, {5, "pk"}, {6, "tk2"}}, "Sq-pk/tk2", "A-Sq-pk/tk2", "1.250"},
        // The restore reads "Sq/tk2" as one part, which only the positions split.
        {"only the second position",
         {{2, "Sq"}, {6, "tk2"}},
         "Sq/tk2",
         "A-Sq/tk2",
         "1.150",
         "6:tk2"},
        {"no construction: no leading dash", {{3, "Ft"}}, "Ft", "A-Ft", "0.900"},
        {"rotation of the base and rotation", {{7, "1"}, {8, "1S"}}, "1+1S", "A-1+1S", "1.350"},
        {"the rotation alone", {{2, "Sq"}, {8, "1S"}}, "Sq-1S", "A-Sq-1S", "1.400"},
        {"bonus", {{2, "Bs"}, {9, "Tw"}, {10, "Tw"}}, "Bs-Tw/Tw", "A-Bs-Tw/Tw", "1.500"},
    };
    for (const ComposeCase& c : cases) {
        AcroBuilder builder(rules);
        builder.Prepare("", "ACRO-A", false);
        for (const auto& [k, text] : c.choices) ChooseText(builder, k, text);
        EXPECT_EQ(builder.BuildCode(), c.code) << c.name;
        EXPECT_EQ(builder.Description(), c.description) << c.name;
        EXPECT_EQ(builder.DDText(), c.dd) << c.name;
        EXPECT_EQ(builder.BaseMarkText(), "0.800") << c.name;

        // What is composed comes back when restored.
        AcroBuilder restored(rules);
        // Prepare cuts off the group letter and its dash, so it gets the description "A-Sq-Ft-pk"
        // and not the bare code "Sq-Ft-pk".
        restored.Prepare(c.description, "ACRO-A", false);
        EXPECT_EQ(Chosen(restored), c.restoresAs ? c.restoresAs : Chosen(builder)) << c.name;
    }
}

TEST(AcroBuilder, RestoresTheMovementsACodeNames) {
    const CardRules rules = SyntheticRules(kEdition3);
    struct RestoreCase {
        const char* code;
        const char* chosen;
    };
    // In the second case "Sq-Ft" is cut to "-Ft", so the support is still found while the
    // construction stays blank.
    for (const RestoreCase& c : std::vector<RestoreCase>{
             {"A-Sq-Ft-Fw-pk/tk2-1+1S-Tw/Tw", "2:Sq 3:Ft 4:Fw 5:pk 6:tk2 7:1 8:1S 9:Tw 10:Tw"},
             // Without its group letter the code loses its first two characters.
             {"Sq-Ft", "3:Ft"},
             // A component that is not among the group's movements leaves its combo blank.
             {"A-Zz-Ft", "3:Ft"},
             {"", ""},
         }) {
        AcroBuilder builder(rules);
        builder.Prepare(c.code, "ACRO-A", false);
        EXPECT_EQ(Chosen(builder), c.chosen) << c.code;
    }

    AcroBuilder builder(rules);
    builder.Prepare("A-Sq-pk", "ACRO-A", false);
    EXPECT_EQ(builder.combo(kConstruction).hint, "Sq\rDD: 0.200  \rSquat");
    EXPECT_EQ(builder.combo(kSupport).hint, "");
    // The definition row describes the movement chosen in that combo and goes blank with it, as
    // the last check of this test shows.
    const AcroBuilder::DefinitionRow& row = builder.Definition(kPositions);
    EXPECT_EQ(row.code + "|" + row.dd + "|" + row.description, "pk|0.100|Pike");
    // Restoring another code replaces every earlier choice.
    builder.BuiltDD("A-Bs", false);
    EXPECT_EQ(Chosen(builder), "2:Bs");
    EXPECT_EQ(builder.Definition(kPositions).code, "");
}

TEST(AcroBuilder, Edition2StartsWithTheGroupAndAddsNoBaseMark) {
    const CardRules rules = SyntheticRules(kEdition2);
    AcroBuilder builder(rules);
    // In edition 2 the group's subgroup is itself the first part of the code: A1 fills combo 1,
    // and no two characters are cut off.
    builder.Prepare("A1-Sq-Fw-Ft-pk", "ACRO-A", false);
    EXPECT_EQ(Chosen(builder), "1:A1 2:Sq 3:Fw 4:Ft 5:pk");
    EXPECT_EQ(builder.DDText(), "0.500");
    EXPECT_EQ(builder.combo(3).caption, "DI");  // the direction comes before the support

    // Blanking the subgroup leaves an empty first part whose dash stays. That dash keeps the later
    // parts in their places: on restoring, Sq is still the second part and goes to combo 2.
    ChooseText(builder, 1, "");
    EXPECT_EQ(builder.BuildCode(), "-Sq-Fw-Ft-pk");
    EXPECT_EQ(builder.Description(), "-Sq-Fw-Ft-pk");
    AcroBuilder restored(rules);
    restored.Prepare(builder.Description(), "ACRO-A", false);
    EXPECT_EQ(Chosen(restored), "2:Sq 3:Fw 4:Ft 5:pk");
}

}  // namespace
}  // namespace tw::cardeditor
