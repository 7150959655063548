#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "data/reference_tables.h"

// Names of the three codes that every event carries: event type ("0".."14"), round type
// ("0".."12") and age group ("1".."50"), and the lookups the rest of the program makes on them.

namespace tw {

// The age-group modes, in the order the setup dialog lists them.
inline constexpr int kAgeGroupModeCount = 8;

// Writes the event-type, short event-type and round-type names in both languages and marks every
// round type in use; clears the age groups' in-use flags when asked; names the 50 age-group slots
// after `ageGroupMode` (0..7; any other mode leaves them as they are). Alternate names are left
// alone: they come from the settings file.
void FillNameTables(MainFormStore& store, bool clearFlags, int ageGroupMode);

// The event type's name in `language` (kEnglish, kFrench); empty for a code or language that
// names nothing. A code that is not a number throws ConvertError.
std::string EventTypeName(const MainFormStore& store, int language, std::string_view eventTypeCode);

// Classes of event types. Codes are compared as they are stored: "01" is in no class.
bool IsIndividualEvent(std::string_view code);
bool IsSmallGroupEvent(std::string_view code);
bool IsTeamEvent(std::string_view code);
// Events whose start lists and results show each swimmer's gender letter.
bool IsMixedGenderEvent(std::string_view code);
bool IsMixedDuetEvent(std::string_view code);

// Whether a coach-card row's component (PART) is a hybrid: "HYBRID", "ChoHY" or "ReqHY" anywhere
// in it, letter case as written.
bool IsHybridPart(std::string_view component);

int CountEventTypesInUse(const MainFormStore& store);

// Age-group combo boxes list the groups' alternate names.
// The item to select for group `groupNumber`: the last item showing its alternate name, else the
// first item (0). A number that is not a number throws ConvertError.
int SelectAgeGroupItem(const std::vector<std::string>& items, const AgeGroupTableType& groups,
                       std::string_view groupNumber);
// The number of the group that the selected item shows (the lowest slot of that name); "1" when
// nothing is selected (-1). When no group has that name: "0" on the record editor's merge-group
// combo, where "0" means not merged, "1" on every other combo.
std::string SelectedAgeGroupIndex(const std::vector<std::string>& items, int selectedIndex,
                                  const AgeGroupTableType& groups, bool mergeGroupCombo);

// The groups scored together with `group` in one event, from the Events page: "*7*12*" when group
// 12 is merged into group 7 (the group itself included), "*" when no event matches.
std::string MergedGroupList(const MainFormStore& store, std::string_view group,
                            std::string_view eventType, std::string_view roundType);

// The short upper-case form for narrow headings: "Age Group 12 and Under" gives "AG 12 & U".
std::string AbbreviateGroupName(std::string_view name);

// An event's title for the live-results feeds from its English title ("Women Duet Finals") and
// the group's display name: English spells out the round, French translates both.
std::string TranslateEventName(std::string_view eventTitle, std::string_view groupName,
                               int language);

}  // namespace tw
