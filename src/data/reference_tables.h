#pragma once

#include <array>
#include <cassert>
#include <string>

namespace tw {

// Interface languages index the two-name arrays of the tables.
inline constexpr int kEnglish = 0;
inline constexpr int kFrench = 1;

// The name of row `index` of a table of names in `language` (English for any but French);
// nothing past the table.
std::string IndexedName(const auto& table, int index, int language) {
    if (index < 0 || index >= static_cast<int>(table.size())) return {};
    return table[static_cast<size_t>(index)].names[language == kFrench ? kFrench : kEnglish];
}

// A table whose records are numbered from 1, as the grids store them.
template <typename Record, int Count>
class NumberedTable {
public:
    static constexpr int kCount = Count;
    Record& operator[](int number) {
        assert(number >= 1 && number <= Count);
        return records_[static_cast<size_t>(number - 1)];
    }
    const Record& operator[](int number) const {
        assert(number >= 1 && number <= Count);
        return records_[static_cast<size_t>(number - 1)];
    }
    static bool Contains(int number) { return number >= 1 && number <= Count; }
    auto begin() { return records_.begin(); }
    auto end() { return records_.end(); }
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

private:
    std::array<Record, Count> records_{};
};

// One of the four figures an age group swims.
struct GroupFigure {
    std::string text;
    std::string degreeOfDifficulty = "0.0";
    std::string code;  // row code of the figures list whose description is `text`; empty when none
};

// One age-group slot: the name is the group's key in the settings file; lists
// and reports show the alternate (reporting) name.
struct AgeGroups {
    std::string name{};
    std::string alternateName{};
    std::string spareName{};  // the reporting name while the setup dialog edits it
    bool inUse = false;
    std::array<GroupFigure, 4> figures{};
};

// An event type or round type: English and French names and the in-use flag.
struct Events {
    std::array<std::string, 2> names{};
    bool inUse = false;
};

struct Phases {
    std::array<std::string, 2> names{};
    bool inUse = false;
};

struct FeeStructure {
    std::string name;
    long double amount = 0;  // currency units; two decimals are significant
    bool automatic = false;
};

struct JuryMember {
    std::string person;
    std::string nation;
};

struct CustomApp {
    std::string path;
    std::string caption;
};

struct BilingualMessage {
    std::string english;
    std::string french;
};

inline constexpr int kEventTypeCount = 15;
inline constexpr int kPhaseCount = 13;
inline constexpr int kAgeGroupCount = 50;
inline constexpr int kFeeCount = 10;
inline constexpr int kEntryFeeCount = 8;  // fees 1..8 belong to event types, 9 is the club fee, 10 the late fee

using AgeGroupTableType = NumberedTable<AgeGroups, kAgeGroupCount>;
using EventTableType = std::array<Events, kEventTypeCount>;  // indexed by event-type code
using PhaseTableType = std::array<Phases, kPhaseCount>;      // indexed by round-type code
using FeeTableType = NumberedTable<FeeStructure, kFeeCount>;
using JuryTableType = NumberedTable<JuryMember, 10>;
using ReportImagesType = NumberedTable<std::string, 6>;  // picture paths; empty for none
using CustomAppsType = NumberedTable<CustomApp, 2>;
using DictionaryMessagesType = NumberedTable<BilingualMessage, 20>;

}  // namespace tw
