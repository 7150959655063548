/*
 * Fills the store's tables of event type, round and age group names, and answers questions about
 * event types, age groups and feed titles. FillNameTables copies the constant lists below into the
 * store, and EventTypeName and the age group look-ups then read the store's tables, not the lists.
 * A position in a list is itself the code or group number used elsewhere, so the order of entries
 * is part of the data. The tests on event type codes need no store: they compare the code as text.
 * Feed titles are built apart from the tables, from an English event title and a group name.
 */
#include "data/name_tables.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

#include "data/grid_layouts.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/text/cp1252_literal.h"

namespace tw {

namespace {

// One event type in both languages, in full and in the short form that goes to EventShortTable.
struct EventTypeNames {
    std::string_view english, french, englishShort, frenchShort;
};

// The index is the event type code: 0 is Figures, 5 Trio, 14 Acrobatic Routine. The code lists in
// IsIndividualEvent, IsSmallGroupEvent, IsTeamEvent and IsMixedGenderEvent rest on this order, so
// moving a row changes what those tests mean. Accented names carry the _w suffix, and a new one
// needs it too.
constexpr std::array<EventTypeNames, kEventTypeCount> kEventTypeNames{{
    {"Figures", "Figures", "Figures", "Figures"},
    {"Women Solo", "Solo Femme", "W Solo", "Solo F"},
    {"Women Duet", "Duo Femme", "W Duet", "Duo F"},
    {"Team", "Équipe"_w, "Team", "Équipe"_w},
    {"Free Combination", "Combinée Libre"_w, "Combo", "Combo"},
    {"Trio", "Trio Mixte", "Trio", "Trio X"},
    {"Flexibility", "Flexibilité"_w, "Flex", "Flex"},
    {"Required Elements", "Éléments imposés"_w, "Req El", "El imp"},
    {"Land Drill", "Land Drill", "Land", "Land"},
    {"Men Solo", "Solo Homme", "M Solo", "Solo H"},
    {"Skills", "Test d`habiletés"_w, "Skills", "Habiletés"_w},
    {"Highlight Routine", "Routine Highlight", "Highlight", "Highlight"},
    {"Mixed Duet", "Duo Mixte", "X Duet", "Duo X"},
    {"Land Routine", "Routine à sec"_w, "Land", "Rout à sec"_w},
    {"Acrobatic Routine", "Routine Acrobatique", "Acrobatic", "Acro"},
}};

struct RoundTypeNames {
    std::string_view english, french;
};

// The index is the round code. Codes 7 to 12 are the B rounds of codes 0 to 5, in the same order:
// 3 is Technical Final and 3 + 7 = 10 is Technical Final B. Figures, code 6, has no B round.
constexpr std::array<RoundTypeNames, kPhaseCount> kRoundTypeNames{{
    {"Prelims", "Prélims"_w},
    {"Finals", "Finales"},
    {"Technical Prelims", "Prélims technique"_w},
    {"Technical Final", "Finale technique"},
    {"Free Prelims", "Prélims libre"_w},
    {"Free Final", "Finale libre"},
    {"Figures", "Figures"},
    {"Prelims B", "Prélims B"_w},
    {"Finals B", "Finales B"},
    {"Technical Prelims B", "Prélims technique B"_w},
    {"Technical Final B", "Finale technique B"},
    {"Free Prelims B", "Prélims libre B"_w},
    {"Free Final B", "Finale libre B"},
}};

// Slots 1..N of a mode carry these names; the rest up to 50 are "Extra <n>", counting from
// `firstExtra` (modes 0 and 6 continue the numbering of their older editions).
struct AgeGroupMode {
    // A view of one of the constant arrays below, not a copy; the arrays must outlive it, which
    // they do as namespace constants.
    std::span<const std::string_view> names;
    int firstExtra;
};

// clang-format off
constexpr std::string_view kCanada2018[] = {
    "Age 8 and Under", "Age 10 and Under", "Age 11-12", "Age 11-12 Nat Stream",
    "Age 13-15 Prov Stream", "Age 13-15", "Age 16-18", "12 and Under Combo", "13-15 Combo",
    "Canadian Open Combo", "Junior", "Senior", "Novice", "Masters",
    "SSWPD Level 1", "SSWPD Level 2", "SSWPD Level 3", "SSWPD Level 4", "SSWPD Level 5",
    "SSWCD Level 1", "SSWCD Level 2", "SSWCD Level 3", "SSWCD Level 4", "SSWCD Level 5",
    "AWAD", "Recreational", "Aquasquirt"};

// These 48 names fill slots 1 to 48, so with 50 slots only 49 and 50 become "Extra 1" and "Extra
// 2". Inserting a name in the middle of this or another list moves the later names to other group
// numbers.
constexpr std::string_view kCanada2019[] = {
    "10U Prov Stream", "11-12 Prov Stream", "Youth(13-15) Prov Stream", "16-20 Prov Stream",
    "Youth(13-15)", "Junior", "Senior", "10U Limited", "11-12 Limited", "Youth(13-15) Limited",
    "16-20 Limited", "Novice 11 and Up", "11-12 Novice", "Youth(13-15) Novice", "16-20 Novice",
    "CUASL", "CUASL Novice", "University Competitive",
    "AdAS-P1", "AdAS-P2", "AdAS-P3", "AdAS-P4", "AdAS-P5",
    "AdAS-C1", "AdAS-C2", "AdAS-C3", "AdAS-C4", "AdAS-C5",
    "Open", "Other", "Masters", "Masters 19-29", "Masters 30-39", "Masters 40-49",
    "Masters 50-59", "Masters 60-69", "Masters 70-79", "Masters 80 and Over", "Masters 19-34",
    "Masters 35-49", "Masters 50-64", "Masters 65-79", "Masters 19-39", "Masters 40-64",
    "Masters 65 and Over", "Masters 25-29", "Masters 25-34", "Masters 25-39"};

constexpr std::string_view kMastersWorld[] = {
    "Masters 19-29", "Masters 30-39", "Masters 40-49", "Masters 50-59", "Masters 60-69",
    "Masters 70-79", "Masters 80 and Over", "Masters 19-34", "Masters 35-49", "Masters 50-64",
    "Masters 65-79", "Masters 19-39", "Masters 40-64", "Masters 65 and Over",
    "University Competitive", "Masters 25-29", "Masters 25-34", "Masters 25-39"};

constexpr std::string_view kAustralia[] = {
    "12 Years and Under", "13-15 Years", "Junior", "Senior", "Free Age", "Highlight Routine",
    "Masters 18-39 Years", "Masters 40 and Over", "12 Years and Under Male", "13-15 Years Male",
    "Junior Male", "Senior Male"};

constexpr std::string_view kQuebec[] = {
    "Apprenti U8", "Apprenti U10", "Apprenti U11", "Apprenti U12", "Aspirant U10",
    "Aspirant U11", "Aspirant U12", "Défi 13-15"_w, "Défi 16-19"_w,
    "Intérmediaire 13-15"_w, "Intérmediaire 16-19"_w, "Performance 13-15",
    "Performance Junior", "Performance Senior", "Maîtres"_w, "Recréatif"_w, "Aquaplaisir"};

constexpr std::string_view kWorldAquatics[] = {
    "Junior", "Senior", "Age Group 8 and Under", "Age Group 10 and Under",
    "Age Group 12 and Under", "Age Group 13 - 15", "Age Group 16 - 18", "12 and Under Combo",
    "13 - 15 Combo",
    "SSWPD Level 1", "SSWPD Level 2", "SSWPD Level 3", "SSWPD Level 4", "SSWPD Level 5",
    "SSWCD Level 1", "SSWCD Level 2", "SSWCD Level 3", "SSWCD Level 4", "SSWCD Level 5",
    "Youth", "Junior Male", "Senior Male", "Age Group 12 and Under Male", "Youth Male"};

// "Unused" holds slot 24. Without it Masters would move from 25 to 24, and each later group with
// it.
constexpr std::string_view kUsa[] = {
    "Novice", "Novice 8 and Under", "Novice 9 - 10", "Novice 11 - 12", "Novice 13 and Over",
    "Intermediate", "Intermediate 10 and Under", "Intermediate 11 - 12",
    "Intermediate 13 - 15", "Intermediate 13 and Over", "Intermediate 16 and Over",
    "Age Group 12 and Under", "Age Group 13 - 15", "Age Group 16 - 17", "Age Group 18 - 19",
    "Collegiate Open", "Collegiate A", "Collegiate B", "Collegiate C", "Collegiate D",
    "Junior", "Senior", "Youth", "Unused", "Masters", "Masters A", "Masters B", "Masters C",
    "AWD Tier 1", "AWD Tier 2", "AWD Tier 3", "AWD Tier 4", "AWD Tier 5", "AWD Tier 6"};

constexpr std::string_view kMastersUsa[] = {
    "Masters 20-29", "Masters 30-39", "Masters 40-49", "Masters 50-59", "Masters 60-69",
    "Masters 70-79", "Masters 80 and Older", "Masters 20-34", "Masters 35-49", "Masters 50-64",
    "Masters 65 and Older", "Grand Masters 20-29", "Grand Masters 30-39",
    "Grand Masters 40-49", "Grand Masters 50-59", "Grand Masters 60-69",
    "Grand Masters 70-79", "Grand Masters 80 and Older", "Grand Masters 20-34",
    "Grand Masters 35-49", "Grand Masters 50-64", "Grand Masters 65 and Older"};
// clang-format on

constexpr std::array<AgeGroupMode, kAgeGroupModeCount> kAgeGroupModes{{
    {kCanada2018, 4},
    {kCanada2019, 1},
    {kMastersWorld, 1},
    {kAustralia, 1},
    {kQuebec, 1},
    {kWorldAquatics, 1},
    {kUsa, 7},
    {kMastersUsa, 1},
}};

// Overwrites the name of each slot and leaves the other fields, such as inUse and alternateName,
// as they are. Slots count from 1 but the list from 0, hence the slot - 1. In mode 0, with 27
// names and firstExtra 4, slot 27 is "Aquasquirt" and slot 28 gets 4 + 28 - 27 - 1 = 4, so "Extra
// 4".
void NameAgeGroups(AgeGroupTableType& groups, const AgeGroupMode& mode) {
    const int named = static_cast<int>(mode.names.size());
    for (int slot = 1; slot <= kAgeGroupCount; ++slot) {
        groups[slot].name = slot <= named
                                ? std::string(mode.names[static_cast<size_t>(slot - 1)])
                                : "Extra " + std::to_string(mode.firstExtra + slot - named - 1);
    }
}

// Compares whole texts, not numbers: "1" does not match "10", nor would "01" match "1".
bool IsOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
    return std::ranges::find(codes, code) != codes.end();
}

// Changes the first occurrence only, and leaves the text as it is when there is none.
void ReplaceFirst(std::string& text, std::string_view searched, std::string_view replacement) {
    if (auto at = text.find(searched); at != std::string::npos)
        text.replace(at, searched.size(), replacement);
}

// French titles of the live-results feeds; kGroup marks where the group's name goes.
constexpr std::string_view kGroup = "<group>";

struct FrenchTitle {
    std::string_view english, french;
};

// FrenchFeedTitle looks for the whole English title, so singular and plural forms such as "Women
// Duet Final" and "Women Duet Finals" need a row each. Rows without the marker get the group's
// name appended at the end instead.
constexpr FrenchTitle kFrenchTitles[] = {
    {"Solo Free Final", "Finale Solo Libre"},
    {"Women Solo Free Final", "Finale Solo Libre <group> Femmes"},
    {"Men Solo Free Final", "Finale Solo Libre <group> Hommes"},
    {"Solo Finals", "Finale Solo"},
    {"Women Solo Final", "Finale Solo <group> Femmes"},
    {"Women Solo Finals", "Finale Solo <group> Femmes"},
    {"Men Solo Finals", "Finale Solo <group> Hommes"},
    {"Solo Technical Final", "Finale Technique Libre"},
    {"Women Solo Technical Final", "Finale Solo Technique <group> Femmes"},
    {"Men Solo Technical Final", "Finale Solo Technique <group> Hommes"},
    {"Duet Free Final", "Finale Duo Libre"},
    {"Women Duet Free Final", "Finale Duo Libre <group> Femmes"},
    {"Duet Finals", "Finale Duo"},
    {"Women Duet Final", "Finale Duo <group> Femmes"},
    {"Women Duet Finals", "Finale Duo <group> Femmes"},
    {"Duet Technical Final", "Finale Duo Technique"},
    {"Women Duet Technical Final", "Finale Duo Technique <group> Femmes"},
    {"Team Free Final", "Finale Équipe Libre"_w},
    {"Mixed Team Free Final", "Finale Équipe Mixe Libre"_w},
    {"Team Free Prelims", "Préliminaires Équipe Libre"_w},
    {"Mixed Team Free Prelims", "Préliminaires Équipe Mixe Libre"_w},
    {"Team Technical Finals", "Finale Équipe Technique"_w},
    {"Team Technical Final", "Finale Équipe Technique"_w},
    {"Team Technical Prelims", "Préliminaires Équipe Technique"_w},
    {"Mixed Team Technical Prelims", "Préliminaires Équipe Mixe Technique"_w},
    {"Team Finals", "Finale Équipe"_w},
    {"Mixed Team Finals", "Finale Équipe Mixe"_w},
    {"Team Prelims", "Préliminaires Équipe"_w},
    {"Mixed Team Prelims", "Préliminaires Équipe Mixe"_w},
    {"Free Combination Finals", "Combinaison Libre"},
    {"Free Combination Final", "Combinaison Libre"},
    {"Acrobatic Routine Final", "Finale Routine Acrobatique"},
    {"Acrobatic Routine Finals", "Finale Routine Acrobatique"},
    {"Mixed Duet Technical Final", "Finale Duo Mixte Technique"},
    {"Mixed Duet Free Final", "Finale Duo Mixte Libre"},
    {"Mixed Duet Finals", "Finale Duo Mixte"},
};

constexpr std::string_view kMixedAbilities = "Mixed Abilities";
constexpr std::string_view kMixedAbilitiesC = "Mixed Abilities - Level C";
constexpr std::string_view kWomenDuetFinals = "Women Duet Finals";

// The group is not added to the title; it only selects the special Mixed Abilities wordings.
// Callers that want the group shown must have it in the event title already.
std::string EnglishFeedTitle(std::string_view eventTitle, std::string_view group) {
    std::string title =
        ReplaceAll("Youth(13-15)", "Youth", ReplaceAll("Prelims", "Preliminaries", eventTitle));
    // A title rewritten here no longer equals kWomenDuetFinals, so the next test cannot change it
    // again.
    if (title == kWomenDuetFinals && group == kMixedAbilitiesC)
        title = "Mixed Abilities Women Duet Finals - Level C";
    // The group name without a level stands for Level A in the title.
    if (title == kWomenDuetFinals && group == kMixedAbilities)
        title = "Mixed Abilities Women Duet Finals - Level A";
    if (title == "Combo Finals") title = "Free Combination";
    return Trim(title);
}

// Both Mixed Abilities groups give the same French name, without the level. FrenchFeedTitle
// therefore handles their women's duet finals, where the level must show, before it calls this. A
// group not listed keeps its own name.
std::string FrenchGroupName(std::string_view group) {
    if (IsOneOf(group, {"Youth", "Youth(13-15)"})) return "Jeunesse";
    if (group == "Youth Male") return "Jeunesse Homme";
    if (IsOneOf(group, {kMixedAbilities, kMixedAbilitiesC}))
        return std::string("Habiletés Mixtes"_w);
    return std::string(group);
}

// Works on the title as received, because the table's keys say "Prelims" and not the
// "Preliminaries" that EnglishFeedTitle puts in. A title with no row stays in English, followed by
// the French group name.
std::string FrenchFeedTitle(std::string_view eventTitle, std::string_view group) {
    if (eventTitle == kWomenDuetFinals && group == kMixedAbilities)
        return std::string("Finale Duo Habiletés Mixtes Femmes - Niveau A"_w);
    if (eventTitle == kWomenDuetFinals && group == kMixedAbilitiesC)
        return std::string("Finale Duo Habiletés Mixtes Femmes - Niveau C"_w);

    std::string frenchGroup = FrenchGroupName(group);
    std::string title(eventTitle);
    auto row = std::ranges::find(kFrenchTitles, eventTitle, &FrenchTitle::english);
    if (row != std::end(kFrenchTitles)) {
        title = row->french;
        if (auto at = title.find(kGroup); at != std::string::npos) {
            title.replace(at, kGroup.size(), frenchGroup);
            // The name now stands inside the title, and clearing it keeps the return below from
            // adding it a second time. "Women Solo Finals" for Youth gives "Finale Solo Jeunesse
            // Femmes", while "Team Prelims", which has no marker, ends with "Jeunesse".
            frenchGroup.clear();
        }
    }
    // With an empty group the joining space is left at the end, and Trim takes it off.
    return Trim(title + " " + frenchGroup);
}

}  // namespace

// Can be called again on a filled store: names are overwritten, while the inUse flags of
// EventTable, which CountEventTypesInUse counts, are not touched.
void FillNameTables(MainFormStore& store, bool clearFlags, int ageGroupMode) {
    for (size_t code = 0; code < kEventTypeNames.size(); ++code) {
        const EventTypeNames& names = kEventTypeNames[code];
        // English goes first because EventTypeName uses the language number as the index into
        // names.
        store.EventTable[code].names = {std::string(names.english), std::string(names.french)};
        store.EventShortTable[code].names = {std::string(names.englishShort),
                                             std::string(names.frenchShort)};
    }
    // Only the age group flags depend on clearFlags.
    if (clearFlags)
        for (AgeGroups& group : store.AgeGroupTable) group.inUse = false;
    // A mode outside the table, such as -1, keeps the age group names already in the store.
    if (ageGroupMode >= 0 && ageGroupMode < kAgeGroupModeCount)
        NameAgeGroups(store.AgeGroupTable, kAgeGroupModes[static_cast<size_t>(ageGroupMode)]);
    for (size_t code = 0; code < kRoundTypeNames.size(); ++code) {
        store.PhaseTable[code].names = {std::string(kRoundTypeNames[code].english),
                                        std::string(kRoundTypeNames[code].french)};
        // Rounds are switched on at each call, whatever clearFlags says.
        store.PhaseTable[code].inUse = true;
    }
}

// Gives an empty string for a code outside the table or a language other than English and French;
// the check has to come before the two array look-ups.
std::string EventTypeName(const MainFormStore& store, int language,
                          std::string_view eventTypeCode) {
    const int code = StrToInt(eventTypeCode);
    if (code < 0 || code >= kEventTypeCount || (language != kEnglish && language != kFrench))
        return {};
    return store.EventTable[static_cast<size_t>(code)].names[static_cast<size_t>(language)];
}

// Solos, flexibility, required elements, land drill, skills and land routine. Code 0, Figures,
// belongs to none of the three size tests, so a caller cannot take "not individual" to mean a duet
// or a team.
bool IsIndividualEvent(std::string_view code) {
    return IsOneOf(code, {"1", "6", "7", "8", "9", "10", "13"});
}

bool IsSmallGroupEvent(std::string_view code) { return IsOneOf(code, {"2", "5", "12"}); }

bool IsTeamEvent(std::string_view code) { return IsOneOf(code, {"3", "4", "11", "14"}); }

// Independent of the size tests, so a code can pass both: 13, Land Routine, is individual as well
// as mixed, and 12, Mixed Duet, is a small group.
bool IsMixedGenderEvent(std::string_view code) {
    return IsOneOf(code, {"0", "3", "4", "5", "11", "12", "13", "14"});
}

bool IsMixedDuetEvent(std::string_view code) { return code == "12"; }

// The kind may stand anywhere in the component's text, but upper and lower case must match.
bool IsHybridPart(std::string_view component) {
    return std::ranges::any_of(
        std::array<std::string_view, 3>{"HYBRID", "ChoHY", "ReqHY"},
        [&](std::string_view kind) { return component.find(kind) != std::string_view::npos; });
}

int CountEventTypesInUse(const MainFormStore& store) {
    return static_cast<int>(std::ranges::count_if(store.EventTable, &Events::inUse));
}

// Finds the combo item that shows the group's alternateName, not its name. When several items show
// the same text the last one is taken. A number outside the table, or a name not among the items,
// gives 0, which is also the index of the first item.
int SelectAgeGroupItem(const std::vector<std::string>& items, const AgeGroupTableType& groups,
                       std::string_view groupNumber) {
    const int number = StrToInt(groupNumber);
    if (!AgeGroupTableType::Contains(number)) return 0;
    auto last = std::find(items.rbegin(), items.rend(), groups[number].alternateName);
    // The distance from a reverse iterator to rend() is the item's index plus one. With Junior,
    // Senior, Junior and a search for Junior, it is 3, so the result is 2.
    return last == items.rend() ? 0 : static_cast<int>(items.rend() - last) - 1;
}

// The way back from a combo item to the group number, as text. The first group with the shown
// alternateName wins, and its position is raised by one because slots count from 1. No valid
// selection gives "1" in either kind of combo.
std::string SelectedAgeGroupIndex(const std::vector<std::string>& items, int selectedIndex,
                                  const AgeGroupTableType& groups, bool mergeGroupCombo) {
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(items.size())) return "1";
    const std::string& shown = items[static_cast<size_t>(selectedIndex)];
    auto slot = std::ranges::find(groups, shown, &AgeGroups::alternateName);
    // A text that is no group's alternateName means "0" in the merge combo, a value no slot has,
    // and falls back to group 1 elsewhere.
    if (slot == groups.end()) return mergeGroupCombo ? "0" : "1";
    return std::to_string(slot - groups.begin() + 1);
}

// Collects the groups of the events with this type and round that are the given group or are
// merged into it. Group 3 with group 5 merged into it gives "*3*5*"; no match gives "*". The stars
// on both sides let a search for "*1*" pass over "*11*". Row 0 is not examined.
std::string MergedGroupList(const MainFormStore& store, std::string_view group,
                            std::string_view eventType, std::string_view roundType) {
    const StringGrid& events = store.GridEvents;
    std::string list;
    for (int row = 1; row < events.RowCount(); ++row) {
        if (events.Cell(EventsCol::Event, row) == eventType &&
            events.Cell(EventsCol::Type, row) == roundType &&
            (events.Cell(EventsCol::Group, row) == group ||
             events.Cell(EventsCol::MergeGroup, row) == group))
            list += "*" + events.Cell(EventsCol::Group, row);
    }
    return list + "*";
}

// Upper case comes first because the searched words are in capitals. "Age Group 12 and Under"
// becomes "AG 12 & U", and "Masters 80 and Over" becomes "MASTERS 80 & O". Each word is shortened
// once at most.
std::string AbbreviateGroupName(std::string_view name) {
    std::string abbreviated = UpperCase1252(name);
    ReplaceFirst(abbreviated, "AGE GROUP", "AG");
    ReplaceFirst(abbreviated, " UNDER", " U");
    ReplaceFirst(abbreviated, " AND ", " & ");
    ReplaceFirst(abbreviated, " OVER", " O");
    return abbreviated;
}

// The event title must be the English one, since both translations compare it with English texts.
// A language other than English or French returns it unchanged, without trimming.
std::string TranslateEventName(std::string_view eventTitle, std::string_view groupName,
                               int language) {
    // The open category has no name of its own in a title.
    const std::string_view group = groupName == "Open" ? std::string_view() : groupName;
    switch (language) {
        case kEnglish:
            return EnglishFeedTitle(eventTitle, group);
        case kFrench:
            return FrenchFeedTitle(eventTitle, group);
        default:
            return std::string(eventTitle);
    }
}

}  // namespace tw
