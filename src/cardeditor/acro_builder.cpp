/*
 * Turns an acrobatic's code into choices in the combos and back, and values what is chosen.
 * Prepare comes first, because the other steps work on the item lists it fills. BuiltDD then takes
 * a code apart through Restore and adds up the marks in Compute, while BuildCode joins the choices
 * and recomputes without restoring. Item 0 of a filled combo is blank, so index 0 stands for no
 * choice. The joints BuildCode writes must stay the marks Restore splits at, or a built code no
 * longer reads back.
 */
#include "cardeditor/acro_builder.h"

#include <algorithm>

#include "data/text_helpers.h"
#include "platform/convert/convert.h"

namespace tw::cardeditor {
namespace {

constexpr std::string_view kGroupCodes[] = {"ACRO-A", "ACRO-B", "ACRO-C", "ACRO-P"};
constexpr std::string_view kGroupLetters[] = {"A-", "B-", "C-", "P-"};
constexpr int kPairGroup = 5;
// A code names at most this many parts: the restore stops there.
constexpr int kMostCodeParts = 8;

// The first and the second position are one list of movements told apart by their description.
bool IsSecondPosition(const Movement& movement) {
    // Upper-cased first, so that "Pos 2" in a description counts as well.
    return UpperCase1252(movement.description).find("POS 2") != std::string::npos;
}

// The text before the first `mark` of `token`, trimmed, and what follows it in `after` (empty
// without the mark).
std::string SplitAt(std::string& token, char mark, bool trimAfter) {
    const size_t at = token.find(mark);
    if (at == std::string::npos) return {};
    std::string after = token.substr(at + 1);
    token = token.substr(0, at);
    if (trimAfter) {
        token = Trim(token);
        after = Trim(after);
    }
    return after;
}

}  // namespace

int AcroBuilder::FirstCombo() const { return rules_.Ed().Earlier() ? 1 : 2; }

// Gives 0 when no later combo is shown, which ends the loops in Restore.
int AcroBuilder::NextShown(int k) const {
    for (int next = k + 1; next <= kCombos; ++next)
        if (Shown(next)) return next;
    return 0;
}

void AcroBuilder::Select(int k, std::string_view text) {
    Combo& c = MutableCombo(k);
    // The search skips the blank item, and the minimum keeps it in bounds for a combo without
    // items. A text that is not found falls back to index 0, no choice.
    const auto found = std::find(c.items.begin() + std::min<ptrdiff_t>(1, std::ssize(c.items)),
                                 c.items.end(), text);
    c.selected = found == c.items.end() ? 0 : static_cast<int>(found - c.items.begin());
}

void AcroBuilder::Choose(int k, int item) {
    Combo& c = MutableCombo(k);
    // With an empty list the upper bound would be -1; it is raised to 0 so that the clamp stays
    // valid.
    c.selected = std::clamp(item, 0, std::max(0, static_cast<int>(c.items.size()) - 1));
}

void AcroBuilder::Prepare(std::string_view code, std::string_view baseMark, bool pairEvent) {
    pairEvent_ = pairEvent;
    if (pairEvent) {
        group_ = kPairGroup;
    } else {
        const auto* known = std::ranges::find(kGroupCodes, baseMark);
        // "ACRO-C" stands at index 2 and becomes group 3.
        group_ = known == std::end(kGroupCodes) ? 1 : static_cast<int>(known - kGroupCodes) + 1;
        for (int k = FirstCombo(); k <= kCombos; ++k) {
            const ElementsCategory& kind = rules_.tables.Movements(group_, k);
            Combo& c = MutableCombo(k);
            c = Combo{.caption = kind.code, .kindName = kind.family, .items = {""}};
            std::vector<std::string> codes;
            for (const Movement& movement : kind.movements) {
                if (Trim(movement.movementCode).empty()) continue;
                // These two tests keep a movement out of the wrong position combo, so that the two
                // lists never overlap.
                if (k == kPositions && IsSecondPosition(movement)) continue;
                if (k == kPositionsSecond && !IsSecondPosition(movement)) continue;
                codes.push_back(Trim(movement.movementCode));
            }
            // Sorted for the eye, letter case aside, as a drop-down list sorts.
            std::ranges::stable_sort(codes, [](const std::string& a, const std::string& b) {
                return UpperCase1252(a) < UpperCase1252(b);
            });
            c.items.insert(c.items.end(), codes.begin(), codes.end());
        }
    }
    // The code is restored only now, as Select can find a movement only in a filled list.
    BuiltDD(code, false);
}

bool AcroBuilder::Holds(int k, std::string_view item) const {
    const std::vector<std::string>& items = combo(k).items;
    return !item.empty() && std::find(items.begin() + std::min<ptrdiff_t>(1, std::ssize(items)),
                                      items.end(), item) != items.end();
}

// Splits its own copy of the part the way Restore does, so both must change together. A part that
// begins with "/" belongs here if the next combo has the text after it; a lone rotation counts for
// the rotation base too, because Restore handles both rotations in one step.
bool AcroBuilder::Names(int k, std::string token) const {
    const bool bothRotations = Shown(kRotationBase) && Shown(kRotation);
    std::string second;
    if (k == kPositions || k == kBonus) second = SplitAt(token, '/', true);
    if (bothRotations && k == kRotationBase) second = SplitAt(token, '+', false);
    if (Holds(k, token)) return true;
    if ((k == kPositions || k == kBonus) && token.empty()) return Holds(k + 1, second);
    return bothRotations && k == kRotationBase && Holds(kRotation, token);
}

// With "B-X-Y" in edition 3, "B-" is dropped first. If only the second shown kind has X, the first
// is left blank and Y is sought among the kinds after the second.
void AcroBuilder::Restore(std::string_view code) {
    // Edition 3 codes begin with the group's letter and "-".
    std::string rest(rules_.Ed().Earlier() ? code : code.substr(std::min<size_t>(2, code.size())));
    int last = 0;
    int k = FirstCombo();
    for (int part = 0; part < kMostCodeParts && k != 0; ++part) {
        std::string token = Trim(rest.substr(0, rest.find('-')));
        // A built code leaves out the kinds the coach did not choose: the part belongs to the
        // first kind from here on that has it, and the kinds passed over stay blank.
        for (int j = k; j != 0; j = NextShown(j)) {
            // If no kind names the part, k stays where it is and Select leaves that combo blank.
            if (!Names(j, token)) continue;
            for (int skipped = k; skipped < j; ++skipped) MutableCombo(skipped).selected = 0;
            k = j;
            break;
        }
        std::string second;
        const bool bothRotations = Shown(kRotationBase) && Shown(kRotation);
        if (k == kPositions || k == kBonus) second = SplitAt(token, '/', true);
        if (bothRotations && k == kRotationBase) second = SplitAt(token, '+', false);
        // Without a further "-" the last part stays, so that a later kind may still take it.
        if (const size_t dash = rest.find('-'); dash != std::string::npos) rest.erase(0, dash + 1);
        Select(k, token);
        if (k == kPositions || k == kBonus) {
            // The second choice must be the combo directly after the first; stepping k over it
            // keeps the next part from being matched there.
            Select(k + 1, second);
            ++k;
        }
        if (bothRotations && k == kRotationBase) {
            // A rotation without a rotation of the base is not found in the base combo, so the
            // whole part goes to the rotation combo.
            Select(kRotation, combo(kRotationBase).selected > 0 ? second : token);
            k = kRotation;
        }
        last = k;
        k = NextShown(k);
    }
    // Kinds the code did not reach are cleared, or choices from an earlier code would still count
    // in the DD.
    for (int after = last + 1; after <= kCombos; ++after)
        if (Shown(after)) MutableCombo(after).selected = 0;
}

// Starts from the pair mark, the edition 3 group mark or, in edition 2, zero, and adds the DD of
// each chosen movement. A group mark of 0.5 with movements of 0.2 and 0.15 gives "0.850".
long double AcroBuilder::Compute() {
    long double total = 0;
    if (pairEvent_)
        total = kPairBaseMark;
    else if (!rules_.Ed().Earlier() &&
             group_ <= static_cast<int>(rules_.tables.AcrobaticGroupTable.size()))
        total = rules_.tables.AcrobaticGroupTable[static_cast<size_t>(group_ - 1)].baseMark;
    baseMarkText_ = FormatFloat("0.000", total);
    for (int k = 1; k <= kCombos; ++k) {
        if (!Shown(k)) continue;
        Combo& c = MutableCombo(k);
        c.hint.clear();
        DefinitionRow row;
        if (c.selected > 0 && group_ != kPairGroup) {
            const std::vector<Movement>& movements = rules_.tables.Movements(group_, k).movements;
            const auto movement = std::ranges::find(movements, c.Chosen(), &Movement::movementCode);
            if (movement != movements.end()) {
                const std::string dd = FormatFloat("0.000", movement->dd);
                c.hint = movement->movementCode + "\rDD: " + dd + "  \r" + movement->description;
                total += movement->dd;
                row = {movement->movementCode, dd, movement->description};
            }
        }
        // Row 0 belongs to combo 2. A shown combo without a choice writes an empty row, which
        // removes the movement it named before.
        if (k >= 2) definition_[static_cast<size_t>(k - 2)] = std::move(row);
    }
    ddText_ = FormatFloat("0.000", total);
    return total;
}

long double AcroBuilder::BuiltDD(std::string_view code, bool recomputeOnly) {
    if (!recomputeOnly) Restore(code);
    return Compute();
}

std::string AcroBuilder::BuildCode() {
    // A combo that is not shown yields an empty text, which `add` passes over together with its
    // joint.
    auto chosen = [&](int k) { return Shown(k) ? Trim(combo(k).Chosen()) : std::string(); };
    std::string code;
    auto add = [&](std::string_view joint, const std::string& item) {
        if (!item.empty()) code += std::string(joint) + item;
    };
    const int first = FirstCombo();
    code = chosen(first);
    for (int k = first + 1; k <= kPositions; ++k) add("-", chosen(k));
    add("/", chosen(kPositionsSecond));
    const std::string base = chosen(kRotationBase);
    const std::string rotation = chosen(kRotation);
    // With just one of the two rotation combos shown, its choice is a plain part without "+".
    if (Shown(kRotationBase) != Shown(kRotation)) {
        add("-", Shown(kRotationBase) ? base : rotation);
    } else if (Shown(kRotationBase)) {
        // With R1 as base and R2 as rotation the part is "R1+R2"; with one of them blank it is the
        // other alone.
        std::string r = base;
        if (!r.empty() && !rotation.empty()) r += "+" + rotation;
        if (r.empty()) r = rotation;
        add("-", r);
    }
    add("-", chosen(kBonus));
    add("/", chosen(kBonusSecond));

    code = Trim(code);
    // Edition 2 keeps a leading "-" of a code whose first kind is blank: its restore expects it.
    if (!rules_.Ed().Earlier() && code.size() > 1 && code.front() == '-') code.erase(0, 1);
    for (int i = 0; i < 3 && !code.empty() && code.back() == '-'; ++i) code.pop_back();

    description_ = code;
    if (!pairEvent_ && !rules_.Ed().Earlier())
        description_ = std::string(kGroupLetters[group_ - 1]) + code;
    // Recompute only: the combos already hold the choices, and restoring would read them again
    // from the text.
    BuiltDD(code, true);
    return code;
}

std::string DdText(long double value) { return FormatFloat("0.000", value); }

}  // namespace tw::cardeditor
