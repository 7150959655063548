/*
 * Turns the rule tables and the card's present values into the lists a coach chooses from, and
 * turns the choices back into field text. In a PickerList row 0 clears the field, so a selection
 * of 0 means "nothing"; an AcrobaticList has no such row, and there 0 is the first acrobatic.
 * BonusLists reads back the text that ChosenBonuses writes, so the two must agree on codes and
 * share suffixes. Nothing is remembered between calls: AfterPartChosen and SortAcrobatics change
 * the object they are given, and the other functions return new values.
 */
#include "cardeditor/pickers.h"

#include <algorithm>

#include "data/text_helpers.h"
#include "platform/convert/convert.h"

namespace tw::cardeditor {
namespace {

constexpr std::string_view kClear = "--clear---";
// The required-element lists offer the first nine levels of an element.
constexpr int kRequiredLevelsOffered = 9;
constexpr int kEventTeamTech = 9;
constexpr int kEventTeamFree = 10;
constexpr int kEventAcrobatic = 11;
constexpr int kEventCombo = 12;
// Edition 3 offers this bonus family alone; edition 2 the first five but the second.
constexpr size_t kBonusFamily = 4;


// A family's name as its list's caption: "Thrust (T)".
std::string FamilyCaption(const Hybrids& family) {
    return family.family + " (" + family.code + ")";
}

// A level is offered when it is worth something.
bool Offered(const HybridCategory& category) { return category.dd > 0; }

// The last row whose code the text holds, else the clear row.
int RowNamedIn(const std::vector<PickerRow>& rows, std::string_view text) {
    // The search runs to the end instead of stopping at the first hit. With rows T1 and then T10,
    // the text "T10" contains both codes, and the later row is the one wanted. Empty codes are
    // passed over because an empty string is found in any text.
    int found = 0;
    for (size_t i = 1; i < rows.size(); ++i)
        if (!rows[i].code.empty() && text.find(rows[i].code) != std::string_view::npos)
            found = static_cast<int>(i);
    return found;
}

// "ReqHY" counts as a hybrid in edition 3 alone; in edition 2 it is treated like any other part
// that takes no bonus.
bool IsHybridPartOf(const Edition& edition, std::string_view part) {
    return part == "HYBRID" || (!edition.Earlier() && part == "ReqHY");
}

// The share of swimmers written after a code in a BONUS text: "*0.5" or "*(0.5)".
SwimmerFactor FactorAfter(std::string_view text, std::string_view code) {
    // Only the characters directly behind the first occurrence of the code count. In "A1*0.5
    // C2*0.3" the code "C2" is followed by "*0.3" and gives LessThanHalf, whatever stands behind
    // "A1". A code that is absent or has no suffix gives All.
    const size_t at = text.find(code);
    if (at == std::string_view::npos) return SwimmerFactor::All;
    const std::string_view after = text.substr(at + code.size());
    if (after.starts_with("*0.5") || after.starts_with("*(0.5)")) return SwimmerFactor::Half;
    if (after.starts_with("*0.3") || after.starts_with("*(0.3)"))
        return SwimmerFactor::LessThanHalf;
    return SwimmerFactor::All;
}

// Writes the form without brackets, though FactorAfter reads both. All has no suffix, which
// FactorAfter reads back as All.
std::string_view FactorSuffix(SwimmerFactor factor) {
    switch (factor) {
        case SwimmerFactor::Half:
            return "*0.5";
        case SwimmerFactor::LessThanHalf:
            return "*0.3";
        case SwimmerFactor::All:
            break;
    }
    return "";
}

// Builds one family's list and restores the earlier choice from the BONUS text. A row's code is
// the family code followed by the category code, and it is this joined form that is searched for
// in the text.
PickerList BonusList(const Hybrids& family, std::string_view bonus, bool withFactor) {
    PickerList list{.kind = PickerKind::Bonuses,
                    .caption = FamilyCaption(family),
                    .rows = {{"", std::string(kClear), "0.000", "clear this bonus"}},
                    .factorShown = withFactor};
    for (const HybridCategory& category : family.categories)
        if (Offered(category))
            list.rows.push_back({family.code + category.categoryCode, category.categoryDesc,
                                 DdText(category.dd), category.description});
    list.selected = RowNamedIn(list.rows, bonus);
    // The share is looked up only for a real level: the clear row's code is empty and would be
    // found at the start of the text, so a suffix there could be taken for its share.
    if (withFactor && list.selected > 0) list.factor = FactorAfter(bonus, list.Chosen().code);
    return list;
}

}  // namespace

PickerList PartList(const Edition& edition, const EventKind& kind, std::string_view part) {
    PickerList list{.kind = PickerKind::Part, .caption = "PART", .rows = {{"", std::string(kClear)}}};
    if (kind.technical) list.rows.push_back({"TRE", "TECH REQUIRED ELEMENT"});
    list.rows.push_back({"ACRO", "ACROBATIC"});
    list.rows.push_back({"HYBRID", "HYBRID"});
    list.rows.push_back({"TRANS", "TRANSITION"});
    if (!edition.Earlier()) {
        if (kind.mixedDuet) {
            list.rows.push_back({"TRANS-SuConn", "SURFACE CONNECTION"});
            list.rows.push_back({"ReqHY", "REQUIRED HYBRID"});
        }
        list.rows.push_back({"ChoHY", "CHOREOGRAPHY HYBRID"});
    }
    // An empty part matches the empty code of the clear row, and a part this event or edition does
    // not offer is not found; both select row 0.
    const auto found = std::ranges::find(list.rows, part, &PickerRow::code);
    list.selected = found == list.rows.end() ? 0 : static_cast<int>(found - list.rows.begin());
    return list;
}

PickerList AcrobaticGroupList(const CardRules& rules, std::string_view baseMark) {
    PickerList list{.kind = PickerKind::AcrobaticGroup,
                    .caption = "BASE MARK",
                    .rows = {{"", std::string(kClear), ""}}};
    for (const Acrobatics& group : rules.tables.AcrobaticGroupTable)
        list.rows.push_back(
            {group.familyCode, UpperCase1252(group.description), DdText(group.baseMark)});
    // The search starts behind the clear row, but the index is counted from the beginning of the
    // list, so the first group gives 1. A base mark that is not in the table selects the clear
    // row.
    const auto found = std::ranges::find(list.rows.begin() + 1, list.rows.end(), baseMark,
                                         &PickerRow::code);
    list.selected = found == list.rows.end() ? 0 : static_cast<int>(found - list.rows.begin());
    return list;
}

PickerList RequiredElementList(const CardRules& rules, int event, const StringGrid& gridElements,
                               int editedRow, std::string_view declared) {
    static constexpr std::string_view kKindNames[] = {"Solo", "Duet", "Mixed Duet", "Team"};
    // The kind counts from 1 while the names and the tables count from 0: kind 3 is "Mixed Duet"
    // and uses the third table. The names and the tables must therefore stay in the same order.
    const int kind = RequiredKindOfEvent(rules.Ed().EventName(event));
    PickerList list{.kind = PickerKind::RequiredElements,
                    .caption = "Required Elements : " + std::string(kKindNames[kind - 1]),
                    .rows = {{"", std::string(kClear), "0.000", "clear this difficulty"}}};
    const auto& elements = rules.tables.RequiredElementTable[static_cast<size_t>(kind - 1)];
    for (size_t n = 1; n <= elements.size(); ++n) {
        // An element is declared once per card: the rows other than the one being edited that
        // name it take it out of the list.
        const std::string named = "TRE" + std::to_string(n);
        bool declaredElsewhere = false;
        for (int row = 1; row <= kCardRows && !declaredElsewhere; ++row)
            declaredElsewhere = row != editedRow && gridElements.Cell(kColPart, row) == "TRE" &&
                                gridElements.Cell(kColDeclared, row).find(named) != std::string::npos;
        if (declaredElsewhere) continue;
        const Hybrids& element = elements[n - 1];
        // The limit applies to the places in the table, before worthless levels are dropped. An
        // element with twelve levels, two of the first nine worth nothing, gives seven rows; the
        // tenth level does not move up.
        const size_t levels = std::min<size_t>(element.categories.size(), kRequiredLevelsOffered);
        for (size_t c = 0; c < levels; ++c) {
            const HybridCategory& category = element.categories[c];
            if (Offered(category))
                list.rows.push_back({element.code + category.categoryCode, category.categoryDesc,
                                     DdText(category.dd), category.description});
        }
    }
    list.selected = RowNamedIn(list.rows, declared);
    return list;
}

// Each family gets a row, in table order and without sorting, so row n stands for family n - 1 of
// the hybrid table. HybridLevelList takes that index, not the row number.
PickerList HybridFamilyList(const CardRules& rules) {
    PickerList list{
        .kind = PickerKind::HybridFamilies, .caption = "HYBRID", .rows = {{"", std::string(kClear)}}};
    for (const Hybrids& family : rules.tables.HybridTable)
        list.rows.push_back({family.code, UpperCase1252(family.family)});
    return list;
}

// An index outside the hybrid table throws from at(), so the clear row of the family list must be
// dealt with before this call. The list opens on its clear row, since a level is added to the
// declaration and does not replace one.
PickerList HybridLevelList(const CardRules& rules, int family, bool soloEvent) {
    const Hybrids& chosen = rules.tables.HybridTable.at(static_cast<size_t>(family));
    PickerList list{.kind = PickerKind::HybridLevels,
                    .caption = FamilyCaption(chosen),
                    .rows = {{"", std::string(kClear), "0.000", "clear this movement level"}},
                    .factorShown = !soloEvent};
    // Edition 2 charts name a level by its number within the family.
    const std::string prefix = rules.Ed().Earlier() ? chosen.code : std::string();
    for (const HybridCategory& category : chosen.categories)
        if (Offered(category))
            list.rows.push_back({prefix + category.categoryCode, category.categoryDesc,
                                 DdText(category.dd), category.description});
    return list;
}

std::vector<PickerList> BonusLists(const CardRules& rules, const EventKind& kind,
                                   std::string_view bonus) {
    const std::vector<Hybrids>& families = rules.tables.BonusTable;
    std::vector<PickerList> lists;
    if (!rules.Ed().Earlier()) {
        // Edition 3 gets exactly one list even when the table has fewer than five families. The
        // list then holds the clear row alone.
        lists.push_back(families.size() > kBonusFamily
                            ? BonusList(families[kBonusFamily], bonus, false)
                            : BonusList(Hybrids{}, bonus, false));
        if (families.size() <= kBonusFamily) lists.back().caption.clear();
        return lists;
    }
    // The second family is never offered; the fourth and fifth only to teams and combos.
    std::vector<size_t> offered{0, 2};
    // The numbers are places in the bonus table counted from 0. A solo or pair event gets families
    // 0 and 2, other events 0, 2, 3 and 4, and a place beyond the end of a shorter table is passed
    // over below.
    if (!kind.solo && !kind.pair) offered.insert(offered.end(), {3, 4});
    for (size_t f : offered)
        if (f < families.size()) lists.push_back(BonusList(families[f], bonus, true));
    return lists;
}

// Edition 3 takes the code of the first list and writes no share. Edition 2 joins the choices in
// list order: "A1" by half the swimmers and "C2" by all become "A1*0.5 C2". Lists left on their
// clear row add nothing, so the text is empty when all are.
std::string ChosenBonuses(const Edition& edition, const std::vector<PickerList>& lists) {
    if (!edition.Earlier())
        return lists.empty() || lists.front().ClearChosen() ? "" : lists.front().Chosen().code;
    std::string bonus;
    for (const PickerList& list : lists)
        if (!list.ClearChosen())
            bonus += list.Chosen().code + std::string(FactorSuffix(list.factor)) + " ";
    return Trim(bonus);
}

// The declaration "R1" with the code "T2" and the factor Half gives "R1 T2*0.5". The blank is
// added to an empty declaration too, so the first level is written with a blank in front.
std::string AddHybridLevel(std::string_view declared, std::string_view code, SwimmerFactor factor) {
    return std::string(declared) + " " + std::string(code) + std::string(FactorSuffix(factor));
}

// The row must already hold the new part, with the old one passed in `before`. Choosing the same
// part again skips the first clearing but still goes through the rules below it.
void AfterPartChosen(EditorRow& editor, std::string_view before, const Edition& edition,
                     bool pairEvent) {
    if (editor.part != before) {
        editor.baseMark.clear();
        editor.bonus.clear();
        editor.declared.clear();
        editor.dd.clear();
    }
    // A required element leaves here, so choosing TRE again keeps all its fields, and the pair
    // rule at the end does not touch them.
    if (editor.part == "TRE") return;
    const std::string& part = editor.part;
    const bool keepsMarks = part == "ACRO" || part == "HYBRID" ||
                            (!edition.Earlier() && part == "TRANS-SuConn");
    if (!keepsMarks) {
        editor.baseMark.clear();
        editor.bonus.clear();
    }
    // This must follow the clearing of a changed part, which would otherwise wipe the 1.000 again.
    if (!edition.Earlier() && part == "ChoHY") {
        editor.dd = "1.000";
        editor.bonus.clear();
    }
    // Comes after the test of the parts that keep their marks, because it also overrules that test
    // for ACRO.
    if (pairEvent) editor.baseMark.clear();
}

// HYBRID is tested first to get its own message; the second test would otherwise refuse it with
// the general one. The pair rule is reached by ACRO alone.
std::optional<std::string> BaseMarkRefusal(std::string_view part, bool pairEvent) {
    if (part == "HYBRID") return "The Base Mark for all Hybrids is 0.50";
    if (part != "ACRO") return "Sorry, Base Marks only apply to Acrobatics";
    if (pairEvent) return "The Base Mark for all types of Pair Acrobatics is 0.10";
    return std::nullopt;
}

// The parts are compared whole, so "TRANS" does not catch "TRANS-SuConn", which needs its own
// test. The event matters for TRE only; an ACRO or HYBRID passes in each event.
std::optional<std::string> DifficultyRefusal(const Edition& edition, std::string_view part,
                                             int event) {
    if (part == "TRANS") return "Sorry, Difficulties do not apply to Transitions";
    if (!edition.Earlier()) {
        if (part == "TRANS-SuConn") return "Sorry, Difficulties do not apply to Surface Connections";
        if (part == "ChoHY") return "Sorry, Difficulties do not apply to Choreography Hybrids";
    }
    if (part == "TRE" && (event == kEventAcrobatic || event == kEventCombo))
        return "Sorry, Difficulties do not apply to Acrobatic or Combo events";
    return std::nullopt;
}

// The part is tested before the event, so a part that is no hybrid gets the message about hybrids
// even in an event without bonuses. Edition 2 has no refusal by event; there BonusLists offers
// fewer families instead.
std::optional<std::string> BonusRefusal(const Edition& edition, std::string_view part, int event) {
    if (!IsHybridPartOf(edition, part)) return "Sorry, Bonuses only apply to Hybrids";
    if (!edition.Earlier() && event != kEventTeamTech && event != kEventTeamFree &&
        event != kEventCombo)
        return "Sorry, Bonuses only apply to Team Free, Team Tech and Combo";
    return std::nullopt;
}

// A builder list standing at row 0 counts as not filled in. For "ACRO-B" without a support the
// text begins "GROUP B must have: CONSTRUCTION + TYPE OF CONNECTION + POS 1.", the letter being
// the last character of the base mark. Groups other than A, B, C and P have no requirement here
// and give no warning.
std::optional<std::string> GroupRequirementWarning(std::string_view baseMark,
                                                   const AcroBuilder& builder) {
    auto missing = [&](int k) { return builder.combo(k).selected == 0; };
    std::string group;
    std::string needs;
    if (baseMark == "ACRO-A" || baseMark == "ACRO-C") {
        if (!missing(kConstruction) && !missing(kDirection) && !missing(kPositions))
            return std::nullopt;
        needs = "CONSTRUCTION + DIRECTION + POS 1.";
    } else if (baseMark == "ACRO-B" || baseMark == "ACRO-P") {
        if (!missing(kConstruction) && !missing(kSupport) && !missing(kPositions))
            return std::nullopt;
        needs = "CONSTRUCTION + TYPE OF CONNECTION + POS 1.";
    } else {
        return std::nullopt;
    }
    return "GROUP " + std::string(1, baseMark.back()) + " must have: " + needs +
           "\rNot respecting the requirements will result in a Base Mark";
}

namespace {
// The selection is an index, so it can be set only after the sort. If a code occurs twice the last
// row is selected, and if it does not occur the selection stays at 0.
void SortAndSelect(AcrobaticList& list, std::string_view declared) {
    std::ranges::stable_sort(list.rows, {}, &AcrobaticListRow::code);
    for (size_t i = 0; i < list.rows.size(); ++i)
        if (list.rows[i].code == declared) list.selected = static_cast<int>(i);
}
}  // namespace

AcrobaticList PairAcrobaticList(const CardRules& rules, std::string_view declared) {
    AcrobaticList list;
    const std::vector<Movement>& pairs = rules.tables.PairAcrobaticTable.movements;
    // The slot also counts the entries without a code that are skipped, so the number remains the
    // place in the chart: if the second of three is blank, the others are numbered 1 and 3.
    for (size_t slot = 0; slot < pairs.size(); ++slot) {
        const Movement& pair = pairs[slot];
        if (Trim(pair.movementCode).empty()) continue;
        // Edition 2 numbers the pair acrobatics by their place in the chart.
        const std::string no = rules.Ed().Earlier() ? std::to_string(slot + 1) : std::string();
        list.rows.push_back(
            {pair.image, no, pair.movementCode, FormatFloat("0.00", pair.dd), pair.description});
    }
    SortAndSelect(list, declared);
    return list;
}

// A base mark that no group carries gives an empty list. The selection is 0 even then, so rows
// must be checked before it is used as an index.
AcrobaticList GroupAcrobaticList(const CardRules& rules, std::string_view baseMark,
                                 std::string_view declared) {
    AcrobaticList list;
    for (const Acrobatics& group : rules.tables.AcrobaticGroupTable) {
        if (group.familyCode != baseMark) continue;
        for (const AcrobaticCategory& acrobatic : group.acrobatics)
            if (!Trim(acrobatic.code).empty())
                list.rows.push_back(
                    {acrobatic.image, acrobatic.no, acrobatic.code, DdText(acrobatic.dd), ""});
    }
    SortAndSelect(list, declared);
    return list;
}

void SortAcrobatics(AcrobaticList& list, AcrobaticOrder order) {
    // The code is remembered and not the row number, because sorting moves the rows. An empty list
    // has no selected row to read and uses an empty code.
    const std::string selected = list.rows.empty() ? std::string()
                                                   : list.rows[static_cast<size_t>(list.selected)].code;
    if (order == AcrobaticOrder::Code)
        std::ranges::stable_sort(list.rows, {}, &AcrobaticListRow::code);
    else
        std::ranges::stable_sort(list.rows, {}, [](const AcrobaticListRow& row) {
            // As whole numbers "9" comes before "10", which as text it would not. A number that
            // cannot be read counts as 0 and moves to the front, and rows with equal numbers keep
            // the order they had.
            return StrToIntDef(Trim(row.no), 0);
        });
    const auto found = std::ranges::find(list.rows, selected, &AcrobaticListRow::code);
    list.selected = found == list.rows.end() ? 0 : static_cast<int>(found - list.rows.begin());
}

// Returns a row index in the list's present order, so after SortAcrobatics the search must be run
// again. Letter case counts, and "1" finds "10" if that row comes first.
std::optional<int> FindAcrobaticByPrefix(const AcrobaticList& list, std::string_view prefix,
                                         AcrobaticOrder order) {
    const std::string wanted = Trim(prefix);
    if (wanted.empty()) return std::nullopt;
    for (size_t i = 0; i < list.rows.size(); ++i) {
        const AcrobaticListRow& row = list.rows[i];
        if ((order == AcrobaticOrder::Code ? row.code : row.no).starts_with(wanted))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

std::vector<std::string> DescriptionLines(std::string_view text, size_t width) {
    std::vector<std::string> lines;
    std::string rest = Trim(text);
    while (!rest.empty()) {
        if (rest.size() <= width) {
            lines.push_back(rest);
            break;
        }
        // Cuts at the last blank within the width. With a width of 10, "one two three" is first
        // taken as "one two th", which gives the line "one two" and leaves "three".
        std::string line = TextBeforeLast(' ', rest.substr(0, width));
        // A word longer than the width has no blank to cut at and is split at the width itself; an
        // empty line would take nothing off the rest and the loop would not end.
        if (line.empty()) line = rest.substr(0, width);
        rest = Trim(std::string_view(rest).substr(std::min(rest.size(), line.size())));
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace tw::cardeditor
