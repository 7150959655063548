/*
 * Computes the DD of one element from its declared codes and judges it against the stored DD. The
 * public functions trim the fields and give them to an ElementChecker, which picks a path by the
 * element's part, adds table DDs into a single ElementCheck and writes the explanation texts
 * alongside. Hybrids then get their bonuses, and the finished sum is either compared with the
 * stored DD or formatted for the editor row. Edition 2 hybrids are worked out by
 * edition2::CheckHybrid instead of the code here. Checking a whole card repeats this for its rows
 * and records the outcome in the TC column.
 */
#include "cardeditor/rules_engine.h"

#include <algorithm>
#include <array>

#include "cardeditor/acro_builder.h"
#include "cardeditor/declarations.h"
#include "cardeditor/edition2/hybrid_rules.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"

namespace tw::cardeditor {
namespace {

constexpr long double kHybridBaseMark = 0.50L;
constexpr long double kChoreographyHybridDD = 1.0L;


// Adds `piece` to a sum text: "0.300+0.450".
void AddPiece(std::string& sum, std::string_view piece) {
    // Skipping an empty piece keeps a stray "+" out of the sum.
    if (piece.empty()) return;
    if (!sum.empty()) sum += "+";
    sum += piece;
}

// A DD counted at a fraction shows it: "0.300*0.5".
std::string FractionPiece(long double dd, const Declared& declared) {
    std::string piece = DdText(dd);
    if (declared.factor != 1) piece += "*" + declared.factorText;
    return piece;
}

Declared ReadDeclaredOf(const Edition& edition, std::string_view token) {
    return edition.Earlier() ? edition2::ReadDeclared(token) : ReadDeclared(token);
}

// One explanation row more, unless the first is still unused.
DDExplanation::Row& AddExplanationRow(DDExplanation& explanation, std::string code) {
    // Only the first row's code is tested: while it is empty that row is filled in place, so the
    // explanation does not begin with a blank row.
    if (explanation.rows.empty() || !explanation.rows.front().code.empty())
        explanation.rows.emplace_back();
    explanation.rows.back().code = std::move(code);
    // The reference holds only until the next row is added, since growing the vector may move its
    // rows.
    return explanation.rows.back();
}

// Serves for one Run: the result is moved out at the end. The rules and the element are held by
// reference and must outlive the checker.
class ElementChecker {
public:
    ElementChecker(const CardRules& rules, int event, const ElementFields& element, CheckMode mode)
        : rules_(rules), tables_(rules.tables), event_(event), element_(element), mode_(mode) {}

    // A part that matches no branch falls through with DD 0, so in Row mode it is valid only if
    // the stored DD also reads as zero.
    ElementCheck Run() {
        const std::string& part = element_.part;
        const bool earlier = rules_.Ed().Earlier();
        if (part == "TRE" && !element_.declared.empty()) RequiredElement();
        if (part == "ACRO") Acrobatic();
        if (part == "ChoHY" && !earlier) ChoreographyHybrid();
        if (part == "HYBRID" || (part == "ReqHY" && !earlier)) {
            // This is display text only; the number that enters the sum is kHybridBaseMark, so the
            // two must be changed together.
            check_.explanation.baseMark = "0.50";
            if (earlier) {
                edition2::CheckHybrid(tables_, element_, check_);
            } else {
                baseMark_ = kHybridBaseMark;
                Hybrid();
            }
            Bonuses();
        }
        // Still 0 except for a hybrid outside edition 2; acrobatics have already added their own
        // base mark.
        check_.dd += baseMark_;
        return Finish();
    }

private:
    // A declaration matches when it equals the element's code with the level's code appended: "3"
    // and "b" match "3b". The DD is assigned, not added, so several matches do not pile up.
    void RequiredElement() {
        const int kind = RequiredKindOfEvent(rules_.Ed().EventName(event_));
        // Every element and level is tried; the last one that matches counts.
        for (const Hybrids& required : tables_.RequiredElementTable[static_cast<size_t>(kind - 1)])
            for (const HybridCategory& category : required.categories)
                if (element_.declared == required.code + category.categoryCode) {
                    check_.dd = category.dd;
                    check_.explanation.difficulty = DdText(category.dd);
                }
    }

    void Acrobatic() {
        const bool earlier = rules_.Ed().Earlier();
        if (EventKindOf(event_, rules_.Ed()).pair) {
            // An empty or unknown pair code leaves this at 0, so the element is then worth the
            // base mark alone, or nothing in edition 2.
            long double pairDD = 0;
            if (!element_.declared.empty()) {
                const std::vector<Movement>& pairs = tables_.PairAcrobaticTable.movements;
                const auto pair =
                    std::ranges::find(pairs, element_.declared, &Movement::movementCode);
                if (pair != pairs.end()) {
                    pairDD = pair->dd;
                    if (check_.explanation.rows.empty()) check_.explanation.rows.emplace_back();
                    check_.explanation.rows.back() = {.code = pair->movementCode,
                                                      .description = pair->description};
                }
            }
            check_.dd = (earlier ? 0 : kPairBaseMark) + pairDD;
            check_.explanation.difficulty = DdText(pairDD);
            check_.explanation.baseMark = "0.10";
            return;
        }
        for (const Acrobatics& group : tables_.AcrobaticGroupTable) {
            // For a group acrobatic the base mark field holds a family code, not a number. If no
            // family matches, the DD stays 0.
            if (group.familyCode != element_.baseMark) continue;
            check_.dd = 0;
            check_.explanation.baseMark = DdText(group.baseMark);
            // The builder takes the code apart into its movements: they explain a catalogued
            // acrobatic's DD and make up that of any other.
            AcroBuilder builder(rules_);
            builder.Prepare(element_.declared, element_.baseMark, false);
            const auto& catalogue = group.acrobatics;
            const auto catalogued =
                element_.declared.empty()
                    ? catalogue.end()
                    : std::ranges::find(catalogue, element_.declared, &AcrobaticCategory::code);
            // A catalogued DD gets the group's base mark on top, except in edition 2: 0.900 with a
            // base mark of 0.100 counts 1.000, or 0.900 there. A built DD is taken as the builder
            // returns it, with nothing added here.
            const long double acrobaticDD = catalogued != catalogue.end()
                                                ? catalogued->dd + (earlier ? 0 : group.baseMark)
                                                : builder.BuiltDD(element_.declared, true);
            ExplainBuiltAcrobatic(builder);
            // Edition 2 shows the acrobatic's DD as one piece; otherwise ExplainBuiltAcrobatic has
            // already added one piece per movement.
            if (earlier) AddPiece(check_.explanation.difficulty, DdText(acrobaticDD));
            check_.dd += acrobaticDD;
        }
    }

    // One row per chosen movement: its code, then its hint after the code's line ("DD: 0.350
    // \r" and the description), and its DD in the sum.
    void ExplainBuiltAcrobatic(const AcroBuilder& builder) {
        for (int k = 1; k <= AcroBuilder::kCombos; ++k) {
            if (!builder.Shown(k) || builder.combo(k).Chosen().empty()) continue;
            const std::string& hint = builder.combo(k).hint;
            const size_t lineEnd = hint.find('\r');
            const std::string detail = lineEnd == std::string::npos ? "" : hint.substr(lineEnd + 1);
            AddExplanationRow(check_.explanation, builder.combo(k).Chosen()).description = detail;
            if (!rules_.Ed().Earlier())
                AddPiece(check_.explanation.difficulty,
                         Trim(detail.substr(std::min<size_t>(3, detail.size()), 7)));
        }
    }

    // The DD is fixed whatever is declared, and Run adds neither bonus nor base mark to it.
    void ChoreographyHybrid() {
        check_.dd = kChoreographyHybridDD;
        check_.explanation.difficulty = element_.dd;
    }

    // Sums the levels named by each declared movement, scaled by its fraction. Levels of 0.300 and
    // 0.450 at half give 0.300 + 0.225 = 0.525, explained as "0.300+0.450*0.5"; Run's base mark
    // makes it 1.025. With nothing declared the base mark still counts.
    void Hybrid() {
        if (element_.declared.empty()) return;
        const std::vector<Declared> movements = ReadDeclarations(element_.declared);
        for (const Declared& movement : movements) {
            DDExplanation::Row& row = AddExplanationRow(check_.explanation, movement.written);
            // A code present in several families counts once in each.
            for (const HybridCategory* level : NamedLevels(tables_.HybridTable, movement.code)) {
                check_.dd += level->dd * movement.factor;
                // With several families the description of the last one stays, while the DDs add
                // up.
                row.description = level->description;
                AddPiece(check_.explanation.difficulty, FractionPiece(level->dd, movement));
            }
        }
        check_.message = DeclarationsLimitMessage(tables_.HybridTable, movements);
        // Appended, so that a broken declaration limit and too many techniques are reported
        // together; either one makes the element invalid in Finish.
        if (const std::string over = OverDeclaredTechnique(movements); !over.empty())
            check_.message += "\r Exceeds techniques (" + over + ")";
    }

    void Bonuses() {
        for (std::string_view token : DeclaredTokens(element_.bonus)) {
            const Declared bonus = ReadDeclaredOf(rules_.Ed(), token);
            for (const Hybrids& family : tables_.BonusTable) {
                const std::string code = Trim(family.code);
                if (!bonus.code.starts_with(code)) continue;
                // What follows the family code must be exactly a level's code: "AB2" under family
                // "AB" looks for level "2". A longer or shorter remainder matches nothing.
                const std::string_view rest = std::string_view(bonus.code).substr(code.size());
                for (const HybridCategory& category : family.categories) {
                    if (category.categoryCode != rest || category.dd == 0) continue;
                    check_.dd += category.dd * bonus.factor;
                    AddPiece(check_.explanation.bonus, FractionPiece(category.dd, bonus));
                }
            }
        }
    }

    ElementCheck Finish() {
        // Both DDs are compared as formatted text, so tiny floating-point differences do not
        // matter and a stored "0.5" equals a computed 0.500.
        const std::string computed = DdText(check_.dd);
        if (mode_ == CheckMode::Row) {
            const std::string stored = element_.dd.empty() ? "0.000" : element_.dd;
            check_.valid = DdText(StrToFloat(stored)) == computed;
        } else {
            // There is no stored DD to confirm here, so only a message can make the element
            // invalid.
            check_.valid = true;
            check_.editorDD = computed == "0.000" ? "" : computed;
            check_.explanation.dd = check_.editorDD;
        }
        if (!check_.message.empty()) check_.valid = false;
        return std::move(check_);
    }

    const CardRules& rules_;
    const RuleTables& tables_;
    int event_;
    const ElementFields& element_;
    CheckMode mode_;
    ElementCheck check_;
    long double baseMark_ = 0;
};

ElementFields Trimmed(const ElementFields& element) {
    return {Trim(element.part), Trim(element.baseMark), Trim(element.declared), Trim(element.bonus),
            Trim(element.dd)};
}

}  // namespace

ElementFields RowFields(const StringGrid& gridElements, int row) {
    return {gridElements.Cell(kColPart, row), gridElements.Cell(kColBaseMark, row),
            gridElements.Cell(kColDeclared, row), gridElements.Cell(kColBonus, row),
            gridElements.Cell(kColDD, row)};
}

ElementCheck CheckElementRow(const CardRules& rules, int event, const ElementFields& element,
                             CheckMode mode) {
    // The checker refers to this copy, so it has to live until Run returns.
    const ElementFields trimmed = Trimmed(element);
    return ElementChecker(rules, event, trimmed, mode).Run();
}

ElementCheck CheckElementRow(const CardRules& rules, int event, const StringGrid& gridElements,
                             int row) {
    return CheckElementRow(rules, event, RowFields(gridElements, row), CheckMode::Row);
}

CardCheck CheckAllRows(const CardRules& rules, int event, StringGrid& gridElements) {
    CardCheck card;
    for (int row = 1; row <= kCardRows; ++row) {
        // Cleared before the blank test, so that a row whose DD was removed also loses its old
        // mark.
        gridElements.SetCell(kColTC, row, "");
        if (Trim(gridElements.Cell(kColDD, row)).empty()) continue;
        ElementCheck check = CheckElementRow(rules, event, gridElements, row);
        // Moving the message out is harmless to the test below, because Finish has already turned
        // it into `valid`.
        if (!check.message.empty()) card.ruleMessages.push_back(std::move(check.message));
        if (!check.valid) {
            gridElements.SetCell(kColTC, row, "1");
            card.errors = true;
        }
    }
    return card;
}

}  // namespace tw::cardeditor
