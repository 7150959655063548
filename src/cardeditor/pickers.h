#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cardeditor/acro_builder.h"
#include "cardeditor/card.h"
#include "cardeditor/card_editing.h"
#include "cardeditor/rule_tables.h"

// The element pickers: the lists the selection dialog offers for PART, BASE MARK, DECLARED
// DIFFICULTY and BONUS, built from the rule tables and the card, and what a choice does to the
// editor row. The dialog itself only shows a list and hands back the chosen row.

namespace tw::cardeditor {

enum class PickerKind {
    Part,              // the PART list
    AcrobaticGroup,    // BASE MARK of an acrobatic
    RequiredElements,  // DECLARED DIFFICULTY of a TRE
    HybridFamilies,    // first step of a hybrid's DECLARED DIFFICULTY
    HybridLevels,      // second step, with the share of swimmers
    Bonuses,           // BONUS of a hybrid, with the share of swimmers in edition 2
};

// The share of the swimmers a hybrid level or a bonus is performed by.
enum class SwimmerFactor { All, Half, LessThanHalf };

struct PickerRow {
    std::string code{};
    std::string level{};  // a name, a level's label, or an acrobatic group's description
    std::string dd{};     // "0.000"; a group's base mark
    std::string description{};
};

// One list of the selection dialog. Row 0 is the "--clear---" row that empties the field.
struct PickerList {
    PickerKind kind = PickerKind::Part;
    std::string caption;
    std::vector<PickerRow> rows;
    int selected = 0;
    bool factorShown = false;  // the share of swimmers is asked beside the list
    SwimmerFactor factor = SwimmerFactor::All;

    const PickerRow& Chosen() const { return rows.at(static_cast<size_t>(selected)); }
    bool ClearChosen() const { return selected == 0; }
};

// PART: the parts the event allows, the current one selected.
PickerList PartList(const Edition& edition, const EventKind& kind, std::string_view part);

// BASE MARK: the acrobatic groups with their base marks, the current one selected.
PickerList AcrobaticGroupList(const CardRules& rules, std::string_view baseMark);

// The required elements of the event's kind, less those another row of the card declares
// already (row `editedRow` is the one being edited); the element the declaration names selected.
PickerList RequiredElementList(const CardRules& rules, int event, const StringGrid& gridElements,
                               int editedRow, std::string_view declared);

// The hybrid families, then the levels of family `family` (an index of the hybrid table).
PickerList HybridFamilyList(const CardRules& rules);
PickerList HybridLevelList(const CardRules& rules, int family, bool soloEvent);

// The bonus lists: edition 3 offers the fifth bonus family alone, edition 2 the first, third,
// fourth and fifth families (the last two not in solo and pair events), each with its share of
// swimmers. Each list selects the code the BONUS text holds.
std::vector<PickerList> BonusLists(const CardRules& rules, const EventKind& kind,
                                   std::string_view bonus);

// The BONUS text that the lists' choices make.
std::string ChosenBonuses(const Edition& edition, const std::vector<PickerList>& lists);

// A hybrid level chosen in the level list: its code joins the declaration after a blank, with
// the share of swimmers it is performed by.
std::string AddHybridLevel(std::string_view declared, std::string_view code, SwimmerFactor factor);

// A PART chosen: a changed part empties the other fields; the parts that take no base mark or
// bonus lose them, a choreography hybrid is worth 1.000, and pair acrobatics have no group.
void AfterPartChosen(EditorRow& editor, std::string_view before, const Edition& edition,
                     bool pairEvent);

// The refusals of the pickers, each a message for the coach; nothing when the picker opens.
// The BASE MARK refusals also empty BASE MARK.
std::optional<std::string> BaseMarkRefusal(std::string_view part, bool pairEvent);
std::optional<std::string> DifficultyRefusal(const Edition& edition, std::string_view part,
                                             int event);
std::optional<std::string> BonusRefusal(const Edition& edition, std::string_view part, int event);
inline constexpr std::string_view kBaseMarkFirst = "Please select a Base Mark first!";

// What a built acrobatic of group `baseMark` lacks to meet its group's requirements; the code
// is written all the same.
std::optional<std::string> GroupRequirementWarning(std::string_view baseMark,
                                                   const AcroBuilder& builder);

// The acrobatic picker's list: the pair acrobatics sorted by code, or in edition 2 the
// catalogued acrobatics of a group.
struct AcrobaticListRow {
    std::string image;
    std::string no;
    std::string code;
    std::string dd;
    std::string description;
};
struct AcrobaticList {
    std::vector<AcrobaticListRow> rows;
    int selected = 0;  // the row of the declared code, else the first
};
AcrobaticList PairAcrobaticList(const CardRules& rules, std::string_view declared);
AcrobaticList GroupAcrobaticList(const CardRules& rules, std::string_view baseMark,
                                 std::string_view declared);

// Edition 2 lets the coach list the acrobatics by code or by their number in the chart.
enum class AcrobaticOrder { Code, Number };

// Sorts the list by code (as text) or by number (as whole numbers); the acrobatic selected stays
// selected.
void SortAcrobatics(AcrobaticList& list, AcrobaticOrder order);

// The first row whose code (or number) begins with `prefix` (trimmed); nothing for an empty
// prefix or no such row.
std::optional<int> FindAcrobaticByPrefix(const AcrobaticList& list, std::string_view prefix,
                                         AcrobaticOrder order = AcrobaticOrder::Code);

// A long description cut into lines of at most `width` characters, each ending at a blank.
std::vector<std::string> DescriptionLines(std::string_view text, size_t width);

}  // namespace tw::cardeditor
