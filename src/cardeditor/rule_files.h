#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/ui.h"

// The three rule files of the 2022 scoring system: the difficulty chart, the acrobatics and the
// movements. The coach-card editor keeps them beside its program and the meet manager a copy in
// the data folder's "Coach Card" folder; both read them with this one reader into the plain
// tables below and build their lookup grids from those.
//
// The files look like XML but are read line by line, as the programs that write them expect:
// - the first line (the XML declaration) is skipped unread;
// - a tag counts wherever it stands in the line, letter case aside, and one line may act on
//   several tags, in the order each reader lists them;
// - a value is cut out of the line as read by position (ExtractTagValue), so it keeps its case,
//   and is pending until a closing tag stores it;
// - a DD or base mark that is not a number with "." as decimal mark counts as 0;
// - tags the reader does not know, and lines without any, are passed over.
// Tables have fixed room; rows beyond it are skipped, never written, and reported.

namespace tw::cardeditor {

inline constexpr int kMaxFamilies = 50;         // per base-mark, hybrid and bonus section
inline constexpr int kMaxCategories = 50;       // per family or required element
inline constexpr int kRequiredKinds = 4;        // solo, duet, mixed duet, team
inline constexpr int kMaxRequiredElements = 5;  // per kind
inline constexpr int kAcrobaticGroups = 4;      // ACRO-A, ACRO-B, ACRO-C, ACRO-P
inline constexpr int kMaxAcrobatics = 200;      // per group
inline constexpr int kMovementKinds = 10;
inline constexpr int kMaxMovements = 200;  // per movement kind, and pair acrobatics

// One level of a family (or of a required element) of the difficulty chart.
struct HybridCategory {
    std::string categoryDesc;  // the level's short label
    std::string categoryCode;
    std::string description;
    long double dd = 0;
};

// A family of the chart (a base mark, a hybrid family, a bonus) or a required element.
struct Hybrids {
    std::string family;
    std::string code;
    std::vector<HybridCategory> categories;  // category c at index c - 1; at most kMaxCategories
};

struct AcrobaticCategory {
    std::string no;
    std::string code;
    std::string image;
    long double dd = 0;
};

// An acrobatic group of the acrobatics file with its catalogued acrobatics.
struct Acrobatics {
    std::string family;
    std::string familyCode;  // what the BASE MARK cell of an ACRO row holds, such as "ACRO-A"
    std::string description;
    long double baseMark = 0;
    std::vector<AcrobaticCategory> acrobatics;  // at most kMaxAcrobatics
};

struct Movement {
    std::string movementCode;
    std::string description;
    std::string image;  // kept for pair acrobatics only
    long double dd = 0;
};

// One movement kind of an acrobatic group, or the pair acrobatics. Slot q is at index q - 1; a
// slot is in use when its movement code is not empty.
struct ElementsCategory {
    std::string family;
    std::string code;
    std::vector<Movement> movements;  // at most kMaxMovements
};

// Movement kinds of MovementTable (the second index, from 1).
enum MovementKind : int {
    kGroupSubgroup = 1,
    kConstruction = 2,
    kSupport = 3,
    kDirection = 4,
    kPositions = 5,        // code read + "1"
    kPositionsSecond = 6,  // twin of kind 5, code of kind 5 + "2"
    kRotationBase = 7,
    kRotation = 8,
    kBonus = 9,        // code read + "1"
    kBonusSecond = 10  // twin of kind 9, code of kind 9 + "2"
};

// The dates the rule-file versions window shows.
struct RuleFileVersions {
    std::string chartDate;
    std::string chartCountry;  // empty when the chart names none ("ALL" is shown)
    std::string acrobaticsDate;
    std::string movementsDate;
};

// What the three files hold. Tables list the families (groups, elements) that were read in full,
// in file order; a family whose closing tag never came is not in them.
struct RuleTables {
    std::vector<Hybrids> BaseMarkTable;  // <BASE_MARKS>, at most kMaxFamilies
    std::vector<Hybrids> HybridTable;    // <HYBRIDS>
    std::vector<Hybrids> BonusTable;     // <BONUSES>
    // [kind - 1]: 1 solo, 2 duet, 3 mixed duet, 4 team; at most kMaxRequiredElements each.
    std::array<std::vector<Hybrids>, kRequiredKinds> RequiredElementTable;
    std::vector<Acrobatics> AcrobaticGroupTable;  // at most kAcrobaticGroups
    // [group - 1][kind - 1]: groups ACRO-A, -B, -C, -P by MovementKind.
    std::array<std::array<ElementsCategory, kMovementKinds>, kAcrobaticGroups> MovementTable;
    ElementsCategory PairAcrobaticTable;
    RuleFileVersions versions;

    ElementsCategory& Movements(int group, int kind) { return MovementTable[group - 1][kind - 1]; }
    const ElementsCategory& Movements(int group, int kind) const {
        return MovementTable[group - 1][kind - 1];
    }
};

// The most categories any of `families` holds: a lookup grid has one column more.
int MostCategories(const std::vector<Hybrids>& families);

enum class RuleFile { DifficultyChart, Acrobatics, Movements };

// The names of one edition's rule files, in the order they are tested and read.
struct RuleFileNames {
    std::string_view chart;
    std::string_view acrobatics;
    std::string_view movements;

    std::string_view Name(RuleFile file) const;
};

inline constexpr RuleFileNames kRuleFiles2024{"Difficulty_Chart2024.xml", "Acrobatics2024.xml",
                                              "Movements2024.xml"};

// What sets one edition's rule files apart from another's beyond their names: the room of the
// chart's tables, which of two movement kinds each tag fills, and the repair every line passes
// before its tags are looked for.
struct RuleFormat {
    int families = kMaxFamilies;      // per base-mark, hybrid and bonus section
    int categories = kMaxCategories;  // per family or required element
    bool readsCountry = true;         // the chart's <COUNTRY> names its country
    int supportKind = kSupport;       // the kind <SUPPORT> fills; <DIRECTION> fills the other
    std::string (*repairLine)(std::string_view line) = nullptr;
};

inline constexpr RuleFormat kRuleFormat2024{};

// How the reading of one file went. A file with a problem still gives what it was read up to.
struct RuleFileReport {
    std::string fileName;
    bool unreadable = false;   // it exists but could not be opened
    bool noData = false;       // no family, element, group or movement in it
    bool cutShort = false;     // it ends inside an entry: values read were never stored
    bool tooManyRows = false;  // more rows than a table has room for; the extra ones skipped
    std::string overflow{};    // the first table that had no room: "more than 50 ..."

    bool Clean() const { return !unreadable && !noData && !cutShort && !tooManyRows; }
};

// Reads the lines of one rule file (its first line unread) into the tables that file fills.
RuleFileReport ReadRuleLines(RuleFile file, std::string_view fileName,
                             const std::vector<std::string>& lines, RuleTables& tables,
                             const RuleFormat& format = kRuleFormat2024);
// The same from the file at `path`.
RuleFileReport ReadRuleFile(RuleFile file, const std::filesystem::path& path, RuleTables& tables,
                            const RuleFormat& format = kRuleFormat2024);

// The file of `folder` named `name`, whatever the case of its letters.
std::optional<std::filesystem::path> FindRuleFile(const std::filesystem::path& folder,
                                                  std::string_view name);

// "Could not find file <name>\rPlease reinstall the software." for the first of the three files
// missing from `folder`, tested in the order chart, acrobatics, movements; nothing when all are
// there. The text is the same in both languages.
std::optional<Bilingual> MissingRuleFileMessage(const std::filesystem::path& folder,
                                                const RuleFileNames& names);

// One warning for every file read with a problem, naming each file and what was wrong; nothing
// when all were read cleanly.
std::optional<Bilingual> RuleFilesWarning(const std::vector<RuleFileReport>& reports);

}  // namespace tw::cardeditor
