/*
 * Checks the age group, event and round names that FillNameTables writes into a MainFormStore, and
 * the functions that look up, classify, match, shorten or translate such names. Tests of the
 * tables fill a store of their own first, because a later fill replaces some fields and keeps
 * others. Event codes, group numbers and round codes travel as strings: EventTypeName and
 * SelectAgeGroupItem convert them to numbers, while the event class functions match the text
 * exactly as given. Expected French texts are single-byte code page 1252, written with hex escapes
 * or the _w suffix.
 */
#include "data/name_tables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/grid_rows.h"
#include "platform/convert/convert.h"
#include "platform/text/cp1252_literal.h"

namespace tw {
namespace {

// One mode's expected age group table: real names from slot 1, then numbered "Extra" names up to
// slot 50. Mode 0 has 27 names, so slot 28 is "Extra 4" and slot 50 is "Extra 26".
struct ModeCase {
    int mode;
    std::vector<std::string_view> names;  // slots 1..N
    // The numbering need not start at 1: mode 6 has 34 names and goes on with "Extra 7" in slot
    // 35. A name added to or taken from the list moves the slot this number belongs to.
    int firstExtra;                       // slot N + 1 is "Extra <firstExtra>"
    // Fixes the far end of the run. In mode 1 the 48 names leave just slots 49 and 50, so the
    // first and last numbers are 1 and 2.
    int lastExtra;                        // slot 50
};

// clang-format off
const ModeCase kModes[] = {
    {0, {"Age 8 and Under", "Age 10 and Under", "Age 11-12", "Age 11-12 Nat Stream",
         "Age 13-15 Prov Stream", "Age 13-15", "Age 16-18", "12 and Under Combo", "13-15 Combo",
         "Canadian Open Combo", "Junior", "Senior", "Novice", "Masters", "SSWPD Level 1",
         "SSWPD Level 2", "SSWPD Level 3", "SSWPD Level 4", "SSWPD Level 5", "SSWCD Level 1",
         "SSWCD Level 2", "SSWCD Level 3", "SSWCD Level 4", "SSWCD Level 5", "AWAD",
         "Recreational", "Aquasquirt"},
     4, 26},
    {1, {"10U Prov Stream", "11-12 Prov Stream", "Youth(13-15) Prov Stream", "16-20 Prov Stream",
         "Youth(13-15)", "Junior", "Senior", "10U Limited", "11-12 Limited",
         "Youth(13-15) Limited", "16-20 Limited", "Novice 11 and Up", "11-12 Novice",
         "Youth(13-15) Novice", "16-20 Novice", "CUASL", "CUASL Novice",
         "University Competitive", "AdAS-P1", "AdAS-P2", "AdAS-P3", "AdAS-P4", "AdAS-P5",
         "AdAS-C1", "AdAS-C2", "AdAS-C3", "AdAS-C4", "AdAS-C5", "Open", "Other", "Masters",
         "Masters 19-29", "Masters 30-39", "Masters 40-49", "Masters 50-59", "Masters 60-69",
         "Masters 70-79", "Masters 80 and Over", "Masters 19-34", "Masters 35-49",
         "Masters 50-64", "Masters 65-79", "Masters 19-39", "Masters 40-64",
         "Masters 65 and Over", "Masters 25-29", "Masters 25-34", "Masters 25-39"},
     1, 2},
    {2, {"Masters 19-29", "Masters 30-39", "Masters 40-49", "Masters 50-59", "Masters 60-69",
         "Masters 70-79", "Masters 80 and Over", "Masters 19-34", "Masters 35-49",
         "Masters 50-64", "Masters 65-79", "Masters 19-39", "Masters 40-64",
         "Masters 65 and Over", "University Competitive", "Masters 25-29", "Masters 25-34",
         "Masters 25-39"},
     1, 32},
    {3, {"12 Years and Under", "13-15 Years", "Junior", "Senior", "Free Age", "Highlight Routine",
         "Masters 18-39 Years", "Masters 40 and Over", "12 Years and Under Male",
         "13-15 Years Male", "Junior Male", "Senior Male"},
     1, 38},
    {4, {"Apprenti U8", "Apprenti U10", "Apprenti U11", "Apprenti U12", "Aspirant U10",
         "Aspirant U11", "Aspirant U12", "Défi 13-15"_w, "Défi 16-19"_w,
         "Intérmediaire 13-15"_w, "Intérmediaire 16-19"_w, "Performance 13-15",
         "Performance Junior", "Performance Senior", "Maîtres"_w, "Recréatif"_w, "Aquaplaisir"},
     1, 33},
    {5, {"Junior", "Senior", "Age Group 8 and Under", "Age Group 10 and Under",
         "Age Group 12 and Under", "Age Group 13 - 15", "Age Group 16 - 18",
         "12 and Under Combo", "13 - 15 Combo", "SSWPD Level 1", "SSWPD Level 2",
         "SSWPD Level 3", "SSWPD Level 4", "SSWPD Level 5", "SSWCD Level 1", "SSWCD Level 2",
         "SSWCD Level 3", "SSWCD Level 4", "SSWCD Level 5", "Youth", "Junior Male",
         "Senior Male", "Age Group 12 and Under Male", "Youth Male"},
     1, 26},
    {6, {"Novice", "Novice 8 and Under", "Novice 9 - 10", "Novice 11 - 12", "Novice 13 and Over",
         "Intermediate", "Intermediate 10 and Under", "Intermediate 11 - 12",
         "Intermediate 13 - 15", "Intermediate 13 and Over", "Intermediate 16 and Over",
         "Age Group 12 and Under", "Age Group 13 - 15", "Age Group 16 - 17",
         "Age Group 18 - 19", "Collegiate Open", "Collegiate A", "Collegiate B", "Collegiate C",
         "Collegiate D", "Junior", "Senior", "Youth", "Unused", "Masters", "Masters A",
         "Masters B", "Masters C", "AWD Tier 1", "AWD Tier 2", "AWD Tier 3", "AWD Tier 4",
         "AWD Tier 5", "AWD Tier 6"},
     7, 22},
    {7, {"Masters 20-29", "Masters 30-39", "Masters 40-49", "Masters 50-59", "Masters 60-69",
         "Masters 70-79", "Masters 80 and Older", "Masters 20-34", "Masters 35-49",
         "Masters 50-64", "Masters 65 and Older", "Grand Masters 20-29", "Grand Masters 30-39",
         "Grand Masters 40-49", "Grand Masters 50-59", "Grand Masters 60-69",
         "Grand Masters 70-79", "Grand Masters 80 and Older", "Grand Masters 20-34",
         "Grand Masters 35-49", "Grand Masters 50-64", "Grand Masters 65 and Older"},
     1, 28},
};
// clang-format on

TEST(NameTables, EveryModeNamesAllFiftySlots) {
    for (const ModeCase& c : kModes) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        // A new store for each mode, so that a slot the fill failed to write can't pass with a
        // name left by the mode before.
        MainFormStore store;
        FillNameTables(store, true, c.mode);
        const int named = static_cast<int>(c.names.size());
        // Slots count from 1 and the vector from 0, hence slot - 1 below: slot 1 of mode 3 is
        // compared with names[0], "12 Years and Under".
        for (int slot = 1; slot <= named; ++slot)
            EXPECT_EQ(store.AgeGroupTable[slot].name, c.names[static_cast<size_t>(slot - 1)])
                << "slot " << slot;
        // The slot right after the last real name shows that the list ends where expected; a
        // surplus name in the table would turn up here. The slots between this one and 50 are not
        // compared.
        EXPECT_EQ(store.AgeGroupTable[named + 1].name, "Extra " + std::to_string(c.firstExtra));
        EXPECT_EQ(store.AgeGroupTable[50].name, "Extra " + std::to_string(c.lastExtra));
    }
}

// Event tables are indexed by event code and hold the English name first, the French second. Full
// and short names are separate tables: code 7 has the short name "Req El", code 13 "Land". The
// samples include accented bytes, and the backquote in "Test d`habilet\xE9s" is part of the
// expected text.
TEST(NameTables, FillWritesEventAndRoundNames) {
    MainFormStore store;
    FillNameTables(store, false, 5);
    EXPECT_EQ(store.EventTable[0].names, (std::array<std::string, 2>{"Figures", "Figures"}));
    EXPECT_EQ(store.EventTable[3].names[kFrench], "\xC9quipe");
    EXPECT_EQ(store.EventTable[10].names[kFrench], "Test d`habilet\xE9s");
    EXPECT_EQ(store.EventTable[14].names[kEnglish], "Acrobatic Routine");
    EXPECT_EQ(store.EventShortTable[13].names,
              (std::array<std::string, 2>{"Land", "Rout \xE0 sec"}));
    EXPECT_EQ(store.EventShortTable[7].names, (std::array<std::string, 2>{"Req El", "El imp"}));
    EXPECT_EQ(store.PhaseTable[0].names, (std::array<std::string, 2>{"Prelims", "Pr\xE9lims"}));
    EXPECT_EQ(store.PhaseTable[12].names,
              (std::array<std::string, 2>{"Free Final B", "Finale libre B"}));
    // The fill also marks the rounds as in use, unlike the event types, whose flag it leaves alone
    // as the next test shows.
    for (const Phases& phase : store.PhaseTable) EXPECT_TRUE(phase.inUse);
}

// Pins down which fields belong to the fill. Event names are rewritten on each call here, whatever
// the mode; an event's inUse flag and a group's alternateName survive; a group's name and inUse
// flag depend on the arguments.
TEST(NameTables, FillLeavesWhatItDoesNotOwn) {
    MainFormStore store;
    FillNameTables(store, true, 1);
    // These edits stand for choices made after the first fill. The event names are blanked on
    // purpose, so that their return proves the second fill wrote them again.
    store.AgeGroupTable[5].alternateName = "Youth";
    store.AgeGroupTable[5].inUse = true;
    store.EventTable[2].inUse = true;
    store.EventTable[2].names = {};

    FillNameTables(store, false, 9);  // a mode that names no group
    // Mode 1 put "Youth(13-15)" in slot 5 and "Extra 2" in slot 50. Both must still be there,
    // since an unknown mode may not blank the group names.
    EXPECT_EQ(store.AgeGroupTable[5].name, "Youth(13-15)");
    EXPECT_EQ(store.AgeGroupTable[50].name, "Extra 2");
    EXPECT_EQ(store.EventTable[2].names[kEnglish], "Women Duet");
    EXPECT_TRUE(store.EventTable[2].inUse);
    EXPECT_TRUE(store.AgeGroupTable[5].inUse);

    // With a known mode and true, the name is replaced and the group's inUse flag is cleared, but
    // the alternate name stays. A caller that needs the flag after such a fill has to set it
    // again.
    FillNameTables(store, true, 5);
    EXPECT_EQ(store.AgeGroupTable[5].name, "Age Group 12 and Under");
    EXPECT_EQ(store.AgeGroupTable[5].alternateName, "Youth");
    EXPECT_FALSE(store.AgeGroupTable[5].inUse);
}

// The code is converted to a number before the lookup, so " 9" with a leading blank still finds
// event 9. A number or a language without a name gives an empty string, while text that is no
// number throws ConvertError, which callers must expect.
TEST(NameTables, EventTypeName) {
    MainFormStore store;
    FillNameTables(store, true, 5);
    EXPECT_EQ(EventTypeName(store, kEnglish, "12"), "Mixed Duet");
    EXPECT_EQ(EventTypeName(store, kFrench, " 9"), "Solo Homme");
    EXPECT_EQ(EventTypeName(store, kEnglish, "15"), "");
    EXPECT_EQ(EventTypeName(store, 2, "1"), "");
    EXPECT_THROW(EventTypeName(store, kEnglish, "x"), ConvertError);
}

// The classes overlap and are not a partition: "12" is a small group, mixed gender and mixed duet
// event at once, and "0" is mixed gender but neither individual, small group nor team.
TEST(NameTables, EventTypeClasses) {
    struct Case {
        // Compared as text, not as a number: "01" and " 1" belong to no class although "1" is an
        // individual event. Codes must therefore arrive without padding.
        std::string_view code;
        bool individual, smallGroup, team, mixedGender, mixedDuet;
    };
    const Case cases[] = {
        {"0", false, false, false, true, false},   {"1", true, false, false, false, false},
        {"2", false, true, false, false, false},   {"3", false, false, true, true, false},
        {"4", false, false, true, true, false},    {"5", false, true, false, true, false},
        {"6", true, false, false, false, false},   {"7", true, false, false, false, false},
        {"8", true, false, false, false, false},   {"9", true, false, false, false, false},
        {"10", true, false, false, false, false},  {"11", false, false, true, true, false},
        {"12", false, true, false, true, true},    {"13", true, false, false, true, false},
        {"14", false, false, true, true, false},   {"01", false, false, false, false, false},
        {" 1", false, false, false, false, false}, {"", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code '" + std::string(c.code) + "'");
        EXPECT_EQ(IsIndividualEvent(c.code), c.individual);
        EXPECT_EQ(IsSmallGroupEvent(c.code), c.smallGroup);
        EXPECT_EQ(IsTeamEvent(c.code), c.team);
        EXPECT_EQ(IsMixedGenderEvent(c.code), c.mixedGender);
        EXPECT_EQ(IsMixedDuetEvent(c.code), c.mixedDuet);
    }
}

// Case matters, so "Hybrid" and "REQHY" are refused, but the mark need not be the whole text:
// "HYBRID 2" and " ChoHY" still count.
TEST(NameTables, HybridParts) {
    for (std::string_view part : {"HYBRID", "ReqHY", "ChoHY", "HYBRID 2", " ChoHY"})
        EXPECT_TRUE(IsHybridPart(part)) << part;
    for (std::string_view part : {"TRE", "ACRO-A", "TRANS-SuConn", "Hybrid", "REQHY", ""})
        EXPECT_FALSE(IsHybridPart(part)) << part;
}

// Code 0 counts like the others, and so does the last code used here, 14. A loop that started at 1
// or stopped early would give 2 instead of 3.
TEST(NameTables, CountEventTypesInUse) {
    MainFormStore store;
    EXPECT_EQ(CountEventTypesInUse(store), 0);
    store.EventTable[0].inUse = store.EventTable[7].inUse = store.EventTable[14].inUse = true;
    EXPECT_EQ(CountEventTypesInUse(store), 3);
}

// The result lists, framed by asterisks, the groups that swim the given event and round: the
// group's own row and the rows whose MergeGroup names it. The round is matched against the Type
// column.
TEST(NameTables, MergedGroupList) {
    MainFormStore store;
    // Group 12 swims its duet finals with group 7; group 9 is merged into 7 in another event.
    store.GridEvents =
        test::GridOf({EventsCol::Group, EventsCol::Event, EventsCol::Type, EventsCol::MergeGroup},
                     {{"7", "2", "1", "0"},
                      {"7", "2", "0", "0"},
                      {"12", "2", "1", "7"},
                      {"9", "3", "1", "7"},
                      {"5", "2", "1", "0"}});
    struct Case {
        std::string_view group, event, round, expected;
    };
    // Group 7 in event 2, round 1 finds its own row and that of 12, giving "*7*12*". In event 3 it
    // has no row of its own, so only the merged 9 appears. Merging works one way: 12 doesn't list
    // 7. With no match a single "*" remains.
    const Case cases[] = {
        {"7", "2", "1", "*7*12*"}, {"12", "2", "1", "*12*"}, {"7", "3", "1", "*9*"},
        {"7", "2", "0", "*7*"},    {"8", "2", "1", "*"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MergedGroupList(store, c.group, c.event, c.round), c.expected)
            << c.group << " " << c.event << " " << c.round;
}

// Shares a group table and the item texts of a combo box, deliberately in different orders and
// with "Junior" twice in each. The link between them is the alternate name, so duplicates show
// which match each function prefers.
class AgeGroupCombo : public ::testing::Test {
protected:
    AgeGroupCombo() {
        groups[1].alternateName = "Junior";
        groups[2].alternateName = "Senior";
        groups[3].alternateName = "Junior";  // a second slot of the same name
        groups[4].alternateName = "Masters";
    }
    AgeGroupTableType groups;
    std::vector<std::string> items{"Senior", "Junior", "Masters", "Junior"};
};

// Goes from group number to item index through the alternate name, and the last equal item wins:
// groups 1 and 3 are both "Junior" and give item 3, not 1.
TEST_F(AgeGroupCombo, SelectAgeGroupItem) {
    struct Case {
        std::string_view number;
        int item;
    };
    // Numbers without a matching item fall back to item 0: "5" has no name in the fixture, and "0"
    // and "51" lie outside slots 1 to 50. The result 0 is thus ambiguous, being also the proper
    // answer for group 2.
    const Case cases[] = {{"2", 0}, {"4", 2}, {"1", 3}, {"3", 3}, {"5", 0}, {"0", 0}, {"51", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(SelectAgeGroupItem(items, groups, c.number), c.item) << c.number;
    EXPECT_THROW(SelectAgeGroupItem(items, groups, "Junior"), ConvertError);
}

// Goes the other way, from item to group number, and here the first slot of that name wins. The
// two functions are not exact inverses: group 3 selects item 3, which reads back as "1".
TEST_F(AgeGroupCombo, SelectedAgeGroupIndex) {
    // An item that no group is named after, needed to reach the fallback where the merge combo
    // differs.
    items.push_back("Retired");
    struct Case {
        int selected;
        bool mergeCombo;
        std::string_view number;
    };
    // For the unmatched item 4 the merge combo answers "0" and the other combo "1". An index
    // outside the list, such as -1 or 9, gives "1" even for the merge combo.
    const Case cases[] = {
        {0, false, "2"}, {3, false, "1"},  {2, true, "4"},  {4, false, "1"},
        {4, true, "0"},  {-1, false, "1"}, {-1, true, "1"}, {9, true, "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectedAgeGroupIndex(items, c.selected, groups, c.mergeCombo), c.number)
            << c.selected << (c.mergeCombo ? " merge combo" : "");
}

// Words are shortened one by one and the rest is put in capitals. Only the first "and" becomes
// "&", so "8 and Under and Over" ends as "8 & U AND O", and "Older" is kept whole because just
// "Over" shrinks to "O".
TEST(NameTables, AbbreviateGroupName) {
    struct Case {
        // Accented letters rise within code page 1252, including \xFF to \x9F, while \xF7, \xDF
        // and \xB5 have no capital there and stay. One literal is split after \xE9 because the
        // following "f" would otherwise be read as another hex digit.
        std::string_view name, abbreviated;
    };
    const Case cases[] = {
        {"Age Group 12 and Under", "AG 12 & U"},
        {"Masters 80 and Over", "MASTERS 80 & O"},
        {"Grand Masters 65 and Older", "GRAND MASTERS 65 & OLDER"},
        {"Junior", "JUNIOR"},
        {"Age Group 8 and Under and Over", "AG 8 & U AND O"},
        {"Ma\xEEtres d\xE9"
         "fi",
         "MA\xCETRES D\xC9"
         "FI"},
        {"\x9A\x9C\x9E\xFF \xF7 \xDF \xB5", "\x8A\x8C\x8E\x9F \xF7 \xDF \xB5"},
    };
    for (const Case& c : cases) EXPECT_EQ(AbbreviateGroupName(c.name), c.abbreviated) << c.name;
}

// English mostly keeps the title's order and expands "Prelims"; French rebuilds it as round,
// event, style, group and gender. "Women Solo Free Final" for Junior becomes "Finale Solo Libre
// Junior Femmes".
TEST(NameTables, TranslateEventName) {
    struct Case {
        // The group shapes the result too. "Mixed Abilities" without a level gets "Level A" when
        // the title ends in "Finals", but not for the French "Final" case. "Open" adds nothing in
        // French, and "Combo Finals" in English becomes "Free Combination" without its group.
        std::string_view title, group;
        int language;
        // Unknown input degrades gently: "Trio Finals" has no French form, so the title is kept
        // and the group appended, and language 3 returns the title unchanged.
        std::string_view expected;
    };
    const Case cases[] = {
        {"Team Prelims", "Open", kEnglish, "Team Preliminaries"},
        {"Youth(13-15) Team Free Prelims ", "Junior", kEnglish, "Youth Team Free Preliminaries"},
        {"Women Duet Finals", "Mixed Abilities", kEnglish,
         "Mixed Abilities Women Duet Finals - Level A"},
        {"Women Duet Finals", "Mixed Abilities - Level C", kEnglish,
         "Mixed Abilities Women Duet Finals - Level C"},
        {"Combo Finals", "Senior", kEnglish, "Free Combination"},
        {"Women Solo Free Final", "Junior", kFrench, "Finale Solo Libre Junior Femmes"},
        {"Team Finals", "Youth", kFrench, "Finale Équipe Jeunesse"_w},
        {"Men Solo Finals", "Youth Male", kFrench, "Finale Solo Jeunesse Homme Hommes"},
        {"Team Technical Final", "Youth(13-15)", kFrench, "Finale Équipe Technique Jeunesse"_w},
        {"Mixed Duet Finals", "Open", kFrench, "Finale Duo Mixte"},
        {"Women Duet Finals", "Mixed Abilities", kFrench,
         "Finale Duo Habiletés Mixtes Femmes - Niveau A"_w},
        {"Women Duet Finals", "Mixed Abilities - Level C", kFrench,
         "Finale Duo Habiletés Mixtes Femmes - Niveau C"_w},
        {"Women Duet Final", "Mixed Abilities", kFrench, "Finale Duo Habiletés Mixtes Femmes"_w},
        {"Trio Finals", "Junior", kFrench, "Trio Finals Junior"},
        {"Team Prelims", "Open", 3, "Team Prelims"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslateEventName(c.title, c.group, c.language), c.expected)
            << c.title << " / " << c.group << " / " << c.language;
}

}  // namespace
}  // namespace tw
