#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "shell/main_frame.h"

// The competition setup dialog as data: what its controls show when it opens, what Apply
// copies back into the settings and tables, and the changes the Groups and Figures pages make
// at once. The dialog window fills its controls from these values and hands them back.

namespace tw {

// A check box of the dialog and the setting it edits.
struct SetupCheckBox {
    std::string_view name;  // the control's object name
    bool CompetitionSettings::*setting;
    Caption caption;  // an empty French caption keeps the English one in French
};
// The check boxes of the Language, Events and Reports pages, page by page. Other_Language
// is applied after the interface language, the others at the start of Apply.
const std::vector<SetupCheckBox>& SetupCheckBoxes();
inline constexpr std::string_view kOtherLanguageBox = "Other_Language";

// What the dialog's controls hold. Choices are item indexes.
struct SetupFields {
    int language = 0;
    int outputFormat = 0;
    int countryMode = 0;
    std::vector<bool> checks;  // SetupCheckBoxes() in order
    int ageGroupMode = 0;
    std::array<bool, kAgeGroupCount> groups{};   // ParticipatingGroups, group n at n - 1
    std::array<bool, kEventTypeCount> events{};  // ParticipatingEvents, by event-type code
    int instances = 1;
    int scoringRules = 0;
    std::string printerTop;
    std::string printerBottom;
    int pageSize = 0;
    std::array<std::string, kFeeCount> feeTexts{};  // as the fee edits show them
    std::array<bool, kFeeCount> feeAutomatic{};
    std::array<std::string, kFeeCount> feeNames{};
    std::string figuresList;  // the figures list in use
    int xmlFormat = 0;
};

// The controls as the stored settings give them, fee amounts written with `decimalSeparator`
// (the system's own). Every spare name starts again as the group's reporting name.
SetupFields OpenSetup(MainFormStore& store, char decimalSeparator);

// A fee amount as its edit shows it: two decimals after `decimalSeparator`.
std::string FormatFeeAmount(long double amount, char decimalSeparator);
// A fee amount typed with "," or "." before its decimals, after a currency sign or not
// ("$12,50", "12.50", "5,5"). A thousands separator may stand before the decimal one
// ("1,234.50"). Anything else throws ConvertError.
long double ParseFeeAmount(std::string_view text);

// Apply: the fields copied into the settings and tables in the order the rest of the program
// expects (group names first, then the renames, then the language), and what depends on them
// brought up to date: the name tables, the swimmers' levels of renamed groups, the club-or-nation
// word, the fee names of a new language, the team instances and the Swimmers page's group tabs.
// Every fee is read first, so a fee that does not convert throws ConvertError with nothing
// changed. Another figures list in use is read at once: the list shown and written from then on
// is that file's (one RefuseFiguresList refuses is not taken). True when the interface language
// changed.
bool ApplySetup(Competition& competition, const SetupFields& fields);

// What Apply cannot take, and where the operator puts it right: the dialog's tab (4 reports,
// 5 fees) and the edit's name. A fee that is no amount is named with its number and name; a
// margin must be a number (its box takes digits only, so letters leave it blank).
struct SetupRefusal {
    int tab = 0;
    std::string control;
    Bilingual message;
};
std::optional<SetupRefusal> RefuseSetupFields(const SetupFields& fields);

// Why `chosen` cannot become the figures list in use: it is another file, which holds no figures
// list and which the next save of the list would overwrite. Nothing when it can.
std::optional<Bilingual> RefuseFiguresList(const MainFormStore& store, std::string_view chosen);

// What the dialog must put back when it is cancelled: the age groups' names and in-use flags
// as they were shown, which a change of the age-group mode replaces at once.
struct SetupSnapshot {
    std::array<std::string, kAgeGroupCount> names;
    std::array<bool, kAgeGroupCount> inUse{};
};
SetupSnapshot TakeSetupSnapshot(const MainFormStore& store);
void RestoreSetupSnapshot(MainFormStore& store, const SetupSnapshot& snapshot);

// A new age-group mode chosen: the groups take that mode's names, none is in use, and each
// spare name is the new name, so that Apply gives every group its new name.
void ChangeAgeGroupMode(MainFormStore& store, int ageGroupMode);
// Reset Groups: every spare name is the group's name in the mode again.
void ResetGroupNames(MainFormStore& store);

// The names of the 50 groups, group n at n - 1: their names in the age-group mode, or the
// reporting names. The group list shows one or the other.
std::vector<std::string> ModeNames(const MainFormStore& store);
std::vector<std::string> AlternateNames(const MainFormStore& store);

// Rename of item `index` of the group list (group index + 1) to `answer`, its spare name until
// Apply. Blank or the same as the spare name: nothing. Equal to another group's spare name
// whatever its letters' case: refused.
enum class GroupRename { Renamed, Unchanged, Duplicate };
GroupRename RenameSetupGroup(MainFormStore& store, int index, std::string_view answer);
extern const Bilingual kRenameGroupCaption;
extern const Bilingual kRenameGroupPrompt;
extern const Bilingual kGroupExists;

// A printer margin as left: above 2 becomes "2.0", below 0 "0.0"; a text that is no number
// stays as typed.
std::string ClampMargin(std::string_view text);

// Whether the four figures of a group all have a degree of difficulty other than blank or "0.0".
bool GroupFiguresComplete(const AgeGroups& group);

// The Figures page's grid (GridFigures): heading row 0, figures 1-4 in rows 1-4.
namespace SetupFigureCol {
enum : int { Code = 0, DD, Name, Count };
}
inline constexpr int kSetupFigureRows = 5;
// Rows 1-4 of `figures` from the four figures of `group`, and back.
void ShowGroupFigures(const AgeGroups& group, StringGrid& figures);
void StoreGroupFigures(const StringGrid& figures, AgeGroups& group);

}  // namespace tw
