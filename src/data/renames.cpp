/*
 * Replaces the names of clubs, members, judges and age groups in the grids of a Competition that
 * refer to them by text. Cells that hold one name are compared whole, while list cells are matched
 * name by name together with their delimiters. Age groups take a longer path: the old names are
 * gathered into lookup maps first, the swimmers' levels are rewritten from those maps, and the
 * reporting names in AgeGroupTable are set last.
 */
#include "data/renames.h"

#include <span>
#include <string>
#include <unordered_map>

#include "data/text_helpers.h"

namespace tw {

namespace {

// Writes `newText` into `col` of every row from `firstRow` whose cell there `matches`.
template <typename Matches>
void RenameCells(StringGrid& grid, int firstRow, int col, Matches matches,
                 std::string_view newText) {
    for (int row = firstRow; row < grid.RowCount(); ++row)
        if (matches(grid.Cell(col, row))) grid.SetCell(col, row, std::string(newText));
}

// The member lists of an entry that name a swimmer, and those that name a coach.
constexpr int kSwimmerLists[] = {EntryCol::Swimmers, EntryCol::Reserves};
constexpr int kCoachLists[] = {EntryCol::Coaches};

// The returned predicate keeps a view, not a copy, so the characters of `name` must outlive the
// scan that uses it.
auto Equals(std::string_view name) {
    return [name](std::string_view cell) { return cell == name; };
}

auto EqualsTrimmed(std::string_view name) {
    return [name](std::string_view cell) { return Trim(cell) == name; };
}

// Upper case of the letters a..z alone, as the master list of swimmers is compared.
std::string UpperAsciiLetters(std::string_view text) {
    std::string upper(text);
    // Bytes outside a to z keep their value, so accented letters still have to match exactly.
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// Replaces `oldName` by `newName` in a list whose names are framed by `delimiter`.
std::string RenameInList(std::string_view list, char delimiter, std::string_view oldName,
                         std::string_view newName) {
    // The delimiters on both sides confine a match to a whole name: ";Ann;" is found in
    // ";Ann;Bea;" but not in ";Joann;Bea;". A list stored without its outer delimiters would miss
    // its first and last names.
    const auto framed = [delimiter](std::string_view name) {
        return delimiter + std::string(name) + delimiter;
    };
    return ReplaceAll(framed(oldName), framed(newName), list);
}

}  // namespace

void RenameClub(Competition& competition, std::string_view oldName, std::string_view newName,
                std::string_view newCode, std::string_view newRegion) {
    MembershipFormStore& members = competition.members;
    for (int row = 1; row < members.GridAllClubs.RowCount(); ++row) {
        if (members.GridAllClubs.Cell(ClubCol::Name, row) != oldName) continue;
        members.GridAllClubs.SetCell(ClubCol::Code, row, std::string(newCode));
        members.GridAllClubs.SetCell(ClubCol::Name, row, std::string(newName));
        members.GridAllClubs.SetCell(ClubCol::Region, row, std::string(newRegion));
    }
    // No region is written to this grid, only the code and the name.
    for (int row = 1; row < members.GridPartClubs.RowCount(); ++row) {
        if (members.GridPartClubs.Cell(ClubCol::Name, row) != oldName) continue;
        members.GridPartClubs.SetCell(ClubCol::Code, row, std::string(newCode));
        members.GridPartClubs.SetCell(ClubCol::Name, row, std::string(newName));
    }
    // Column 0 holds the member's club in the swimmer and coach grids alike.
    for (StringGrid* grid :
         {&members.GridSwimmers, &members.GridAllSwimmers, &members.GridPartSwimmers,
          &members.GridCoaches, &members.GridAllCoaches, &members.GridPartCoaches}) {
        RenameCells(*grid, 1, SwimmerCol::Club, Equals(oldName), newName);
    }
    // Competitor rows are scanned from row 2, and a match replaces the whole cell, so any padding
    // around the old name goes with it.
    RenameCells(competition.main.GridCompetitors, 2, SwimmerCol::Club, EqualsTrimmed(oldName),
                newName);
    RenameCells(competition.main.GridTeamComposition, 1, EntryCol::Club, Equals(oldName), newName);
}

void RenameMemberInEntries(Competition& competition, MemberKind kind, std::string_view club,
                           std::string_view oldName, std::string_view newName) {
    if (oldName == newName) return;
    const std::span<const int> columns =
        kind == MemberKind::Swimmer ? std::span<const int>(kSwimmerLists) : kCoachLists;
    StringGrid& entries = competition.main.GridTeamComposition;
    for (int row = 1; row < entries.RowCount(); ++row) {
        if (entries.Cell(EntryCol::Club, row) != club) continue;
        for (int col : columns)
            entries.SetCell(col, row, RenameInList(entries.Cell(col, row), ';', oldName, newName));
    }
}

void RenameJudgeInPanels(Competition& competition, std::string_view oldName,
                         std::string_view newName) {
    if (oldName == newName) return;
    StringGrid& timeTable = competition.main.GridTimeTable;
    for (int row = 2; row < timeTable.RowCount(); ++row) {
        timeTable.SetCell(
            TimeTableCol::Judge, row,
            RenameInList(timeTable.Cell(TimeTableCol::Judge, row), '^', oldName, newName));
    }
}

void RenameAgeGroup(Competition& competition, int group, std::string_view oldName,
                    std::string_view newName) {
    // The names are copied into strings here, so the views may point at text that the renaming
    // itself overwrites, such as the group's alternateName.
    const AgeGroupRename rename{group, std::string(oldName), std::string(newName)};
    RenameAgeGroups(competition, std::span(&rename, 1));
}

void RenameAgeGroups(Competition& competition, std::span<const AgeGroupRename> renames) {
    // Old name to new name; the first group of a name wins, as it would renamed first.
    std::unordered_map<std::string, std::string> exact;
    std::unordered_map<std::string, std::string> anyCase;
    for (const AgeGroupRename& rename : renames) {
        // try_emplace leaves an existing key alone. If groups 3 and 8 are both "Junior" and become
        // "A" and "B", swimmers at "Junior" take "A".
        exact.try_emplace(rename.oldName, rename.newName);
        anyCase.try_emplace(UpperAsciiLetters(rename.oldName), rename.newName);
    }
    // Each row is looked up and written at most once per call. When "A" and "B" are swapped, a
    // level "A" becomes "B", and the second rename cannot turn it back.
    auto renameLevels = [](StringGrid& grid, int firstRow, auto newLevel) {
        for (int row = firstRow; row < grid.RowCount(); ++row)
            if (const std::string* level = newLevel(grid.Cell(SwimmerCol::Level, row)))
                grid.SetCell(SwimmerCol::Level, row, *level);
    };
    auto in = [](const std::unordered_map<std::string, std::string>& names) {
        // The pointer refers into the map, which does not change once the lookups begin. Null
        // means that the level is not being renamed and the cell stays as it is.
        return [&names](const std::string& key) -> const std::string* {
            const auto found = names.find(key);
            return found == names.end() ? nullptr : &found->second;
        };
    };
    MembershipFormStore& members = competition.members;
    const auto byName = in(exact);
    const auto byCapitals = in(anyCase);
    renameLevels(members.GridSwimmers, 1,
                 [&](std::string_view level) { return byName(std::string(level)); });
    renameLevels(members.GridPartSwimmers, 1,
                 [&](std::string_view level) { return byName(std::string(level)); });
    renameLevels(members.GridAllSwimmers, 1,
                 [&](std::string_view level) { return byCapitals(UpperAsciiLetters(level)); });
    renameLevels(competition.main.GridCompetitors, 2,
                 [&](std::string_view level) { return byName(Trim(level)); });
    // Each valid group gets its own new name here, even one whose old name lost to an earlier
    // duplicate in the maps. Contains keeps a number outside the table from reaching operator[],
    // which asserts on it; the levels have already been renamed by then.
    for (const AgeGroupRename& rename : renames)
        if (AgeGroupTableType::Contains(rename.group))
            competition.main.AgeGroupTable[rename.group].alternateName = rename.newName;
}

}  // namespace tw
