#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cardeditor/rule_tables.h"

// The acrobatic builder ("Build My Own"): one choice per movement kind of an acrobatic group,
// from which an acrobatic's code is composed and its DD computed. The acrobatic picker shows it;
// the rules engine uses one of its own, unseen, to take a declared code apart and value it.
//
// A code is the chosen movements in kind order, joined by "-", the second position and the
// second bonus after a "/" and the rotation after the rotation of the base after a "+"; edition 3
// writes the group's letter before it ("B-" for ACRO-B).

namespace tw::cardeditor {

// The mark a pair acrobatic starts from, before its movements are added.
inline constexpr long double kPairBaseMark = 0.10L;

// A DD as the card shows it: "0.000".
std::string DdText(long double value);

class AcroBuilder {
public:
    static constexpr int kCombos = kMovementKinds;  // combo k chooses a movement of kind k

    struct Combo {
        std::string caption;             // the kind's code (BuildCode1..10)
        std::string kindName;            // the kind's name, the caption's hint
        std::vector<std::string> items;  // a blank item, then the kind's movement codes, sorted
        int selected = 0;                // index into items
        // For a chosen movement: its code, "\rDD: " and its DD ("0.000") and two blanks, "\r" and
        // its description; empty without a choice.
        std::string hint{};

        // A kind without movements is not offered.
        bool Shown() const { return items.size() >= 2; }
        const std::string& Chosen() const { return items.at(static_cast<size_t>(selected)); }
    };

    // One row of the definition grid per combo 2..10: the chosen movement's code, DD and
    // description.
    struct DefinitionRow {
        std::string code;
        std::string dd;
        std::string description;
    };

    explicit AcroBuilder(const CardRules& rules) : rules_(rules) {}

    // PrepareAcroPicker: the group comes from `baseMark` ("ACRO-A", -B, -C, -P; any other text
    // is ACRO-A); each combo is filled with its kind's movements of that group (the first
    // positions apart from the second ones by their description) and then restored from `code`.
    // A pair event uses the pair list instead: its combos are not shown.
    void Prepare(std::string_view code, std::string_view baseMark, bool pairEvent);

    // BuiltAcroDD: unless `recomputeOnly`, first chooses in the combos the movements `code`
    // names; then computes the built acrobatic's DD, the combos' hints, BaseMarkText, DDText
    // and the definition rows. Edition 3 adds the group's base mark to the movements' DDs.
    long double BuiltDD(std::string_view code, bool recomputeOnly);

    // BuildAcroCode: composes the code from the combos, sets Description (edition 3 with the
    // group's letter) and recomputes the DD; returns the code without the letter.
    std::string BuildCode();

    // The coach chose `item` (an index of its items) in combo `k`.
    void Choose(int k, int item);

    // Combo `k`, 1..10. Edition 3 never fills combo 1 (group and subgroup).
    const Combo& combo(int k) const { return combos_.at(static_cast<size_t>(k - 1)); }
    bool Shown(int k) const { return !pairEvent_ && combo(k).Shown(); }
    int Group() const { return group_; }                               // 1..4, 5 for the pair list
    const std::string& Description() const { return description_; }    // LabelDesc
    const std::string& BaseMarkText() const { return baseMarkText_; }  // EditBM
    const std::string& DDText() const { return ddText_; }              // EditDD
    const DefinitionRow& Definition(int k) const {
        return definition_.at(static_cast<size_t>(k - 2));
    }

private:
    Combo& MutableCombo(int k) { return combos_.at(static_cast<size_t>(k - 1)); }
    int FirstCombo() const;
    int NextShown(int k) const;
    void Select(int k, std::string_view text);
    // Whether combo `k` offers `item`, and whether a part of a code names a movement of kind `k`.
    bool Holds(int k, std::string_view item) const;
    bool Names(int k, std::string token) const;
    void Restore(std::string_view code);
    long double Compute();

    const CardRules& rules_;
    int group_ = 1;
    bool pairEvent_ = false;
    std::array<Combo, kCombos> combos_;
    std::array<DefinitionRow, kCombos - 1> definition_;
    std::string description_;
    std::string baseMarkText_;
    std::string ddText_;
};

}  // namespace tw::cardeditor
