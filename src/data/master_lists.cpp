#include "data/master_lists.h"

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/competition_files.h"
#include "data/grid_sort.h"
#include "data/text_helpers.h"

namespace tw {
namespace {

using Row = std::vector<std::string>;

// Every person grid keeps the name in the same column.
constexpr int kNameCol = SwimmerCol::Name;
static_assert(CoachCol::Name == kNameCol && JudgeCol::Name == kNameCol);

// Cuts `grid` to its heading row and appends the row that `toRow` makes of each line after the
// first, which dates the list; blank lines are skipped, and so are lines `toRow` refuses. False
// when there was no file to read.
bool ReadList(Competition& competition, Ui& ui, std::string_view file, StringGrid& grid,
              const std::function<std::optional<Row>(const std::string& line)>& toRow) {
    grid.SetRowCount(1);
    const std::optional<std::vector<std::string>> lines = ReadDataFile(competition.main, ui, file);
    if (!lines) return false;
    competition.main.MemberListDate = lines->empty() ? std::string() : lines->front();
    for (size_t i = 1; i < lines->size(); ++i) {
        const std::string& line = (*lines)[i];
        if (Trim(line).empty()) continue;
        if (std::optional<Row> row = toRow(line)) grid.SetRow(grid.RowCount(), std::move(*row));
    }
    return true;
}

// Writes MemberListDate, then the fields `toFields` takes from each row of `grid` from row 1.
bool WriteList(Competition& competition, Ui& ui, std::string_view file, const StringGrid& grid,
               const std::function<Row(int row)>& toFields) {
    std::vector<std::string> lines{competition.main.MemberListDate};
    for (int row = 1; row < grid.RowCount(); ++row) lines.push_back(TabLine(toFields(row)));
    return WriteWithBackup(competition.main, ui, file, lines);
}

// "Surname, Given Names" from fields 2 and 3 of a line.
std::string StoredName(const TabFields& fields, bool otherLanguage) {
    return fields.Field(2) + ", " + ProperCaseName(fields.Field(3), otherLanguage);
}

// The surname (before the first comma) and the given names (after the comma and its blank) in
// capitals. Names in a double-byte script keep their bytes: capitals of windows-1252 would turn
// the second byte of many of their characters into another character.
std::array<std::string, 2> ListName(std::string_view name, bool otherLanguage) {
    const size_t comma = name.find(',');
    if (comma == std::string_view::npos) return {std::string(name), ""};
    const std::string_view given = name.substr(std::min(comma + 2, name.size()));
    const bool doubleByte =
        otherLanguage && !given.empty() && static_cast<unsigned char>(given.front()) > 'z';
    return {std::string(name.substr(0, comma)),
            doubleByte ? std::string(given) : UpperCase1252(given)};
}

// The cells of `cols` in `row`.
Row Cells(const StringGrid& grid, int row, std::initializer_list<int> cols) {
    Row cells;
    for (int col : cols) cells.push_back(grid.Cell(col, row));
    return cells;
}

// A person's line: the first field, the name in two fields, then the cells of `cols`.
Row PersonFields(const Competition& competition, const StringGrid& grid, int row, std::string first,
                 std::initializer_list<int> cols) {
    auto [surname, given] =
        ListName(grid.Cell(kNameCol, row), competition.main.Settings.OtherLanguage);
    Row fields;
    fields.reserve(3 + cols.size());
    fields.push_back(std::move(first));
    fields.push_back(std::move(surname));
    fields.push_back(std::move(given));
    for (int col : cols) fields.push_back(grid.Cell(col, row));
    return fields;
}

// Gives each club the official code listed under its exact name, the first one listed.
void ApplyClubCodes(MembershipFormStore& members) {
    std::unordered_map<std::string, std::string> codeByName;
    const StringGrid& codes = members.GridClubCodes;
    for (int row = 1; row < codes.RowCount(); ++row)
        codeByName.emplace(codes.Cell(ClubCodeCol::Name, row), codes.Cell(ClubCodeCol::Code, row));
    StringGrid& clubs = members.GridAllClubs;
    for (int row = 1; row < clubs.RowCount(); ++row) {
        const auto code = codeByName.find(clubs.Cell(ClubCol::Name, row));
        if (code != codeByName.end()) clubs.SetCell(ClubCol::Code, row, code->second);
    }
}

void ReportDuplicates(Ui& ui, const std::vector<std::string>& duplicates) {
    ui.Message(MessageKind::Information,
               std::to_string(duplicates.size()) +
                   " duplicates have been found and removed.\r"
                   "If this message continues, please send a backup to support for a solution.\r"
                   "Make sure all swimmer age groups are properly defined in your setup!\r\r"
                   "The are probably in an age group that is not defined in Setup\r"
                   "If you are opening an old competition, you can ignore this message.\r"
                   "The solution is to delete the duplicate swimmer from the competition and "
                   "add them again.");
    std::string list = "Duplicates\r";
    for (const std::string& line : duplicates) list += "\r" + line;
    ui.Message(MessageKind::Information, list);
}

}  // namespace

void LoadClubLists(Competition& competition, Ui& ui) {
    MembershipFormStore& members = competition.members;
    const bool read =
        ReadList(competition, ui, kClubListFile, members.GridAllClubs, [](const std::string& line) {
            const TabFields fields(line);
            return Row{fields.Field(1), "0", fields.Field(2), fields.FieldOrRest(3)};
        });
    if (!read) return;
    SortGridRows(members.GridAllClubs, ClubCol::Name, 0);

    StringGrid& codes = members.GridClubCodes;
    codes.SetRowCount(1);
    if (const auto lines = ReadDataFile(competition.main, ui, kClubCodesFile)) {
        for (const std::string& line : *lines) {
            const TabFields fields(line);
            // The name ends at a TAB, or at the end of the line less its blanks.
            codes.SetRow(codes.RowCount(),
                         {fields.Field(1),
                          fields.TabCount() >= 2 ? fields.Field(2) : Trim(fields.FieldOrRest(2))});
        }
    }
    ApplyClubCodes(members);
}

void LoadSwimmerList(Competition& competition, Ui& ui) {
    const bool otherLanguage = competition.main.Settings.OtherLanguage;
    // Views of the lines, which stay in memory while the list is read.
    std::unordered_set<std::string_view> accepted;
    std::vector<std::string> duplicates;
    ReadList(competition, ui, kSwimmerListFile, competition.members.GridAllSwimmers,
             [&](const std::string& line) -> std::optional<Row> {
                 if (!accepted.insert(line).second) {
                     duplicates.push_back(line);
                     return std::nullopt;
                 }
                 const TabFields f(line);
                 Row row(SwimmerCol::Count);
                 row[SwimmerCol::Club] = f.Field(1);
                 row[SwimmerCol::Participating] = "0";
                 row[SwimmerCol::Name] = StoredName(f, otherLanguage);
                 row[SwimmerCol::Number] = f.Field(4);
                 row[SwimmerCol::BirthDate] = f.Field(5);
                 row[SwimmerCol::ListLevel] = f.Field(6);
                 row[SwimmerCol::Level] = ValueOrDefault(f.Field(6), f.Field(7));
                 row[SwimmerCol::Country] = f.Field(8);
                 row[SwimmerCol::Gender] = GenderFromFile(f.Field(9));
                 return row;
             });
    if (!duplicates.empty()) ReportDuplicates(ui, duplicates);
}

void LoadCoachList(Competition& competition, Ui& ui) {
    const bool otherLanguage = competition.main.Settings.OtherLanguage;
    ReadList(competition, ui, kCoachListFile, competition.members.GridAllCoaches,
             [&](const std::string& line) {
                 const TabFields f(line);
                 Row row(CoachCol::Count);
                 row[CoachCol::Club] = f.Field(1);
                 row[CoachCol::Participating] = "0";
                 row[CoachCol::Name] = StoredName(f, otherLanguage);
                 for (int col = CoachCol::Number; col <= CoachCol::Country; ++col)
                     row[col] = f.Field(col + 1);
                 row[CoachCol::Gender] = GenderFromFile(f.Field(9));
                 row[CoachCol::ListField15] = f.Field(10);
                 row[CoachCol::Certification] = f.FieldOrRest(11);
                 return row;
             });
}

void LoadJudgeList(Competition& competition, Ui& ui, bool takeRegion) {
    const bool otherLanguage = competition.main.Settings.OtherLanguage;
    ReadList(competition, ui, kJudgeListFile, competition.members.GridAllJudges,
             [&](const std::string& line) {
                 const TabFields f(line);
                 return Row{"0", "0", StoredName(f, otherLanguage), f.Field(takeRegion ? 10 : 1)};
             });
}

bool SaveClubList(Competition& competition, Ui& ui) {
    const StringGrid& clubs = competition.members.GridAllClubs;
    return WriteList(competition, ui, kClubListFile, clubs, [&](int row) {
        return Cells(clubs, row, {ClubCol::Code, ClubCol::Name, ClubCol::Region});
    });
}

bool SaveSwimmerList(Competition& competition, Ui& ui) {
    using namespace SwimmerCol;
    const StringGrid& swimmers = competition.members.GridAllSwimmers;
    return WriteList(competition, ui, kSwimmerListFile, swimmers, [&](int row) {
        return PersonFields(competition, swimmers, row, swimmers.Cell(Club, row),
                            {Number, BirthDate, ListLevel, Level, Country, Gender});
    });
}

bool SaveCoachList(Competition& competition, Ui& ui) {
    using namespace CoachCol;
    const StringGrid& coaches = competition.members.GridAllCoaches;
    return WriteList(competition, ui, kCoachListFile, coaches, [&](int row) {
        return PersonFields(
            competition, coaches, row, coaches.Cell(Club, row),
            {Number, BirthDate, ListField5, Level, Country, Gender, ListField15, Certification});
    });
}

bool SaveJudgeList(Competition& competition, Ui& ui) {
    const StringGrid& judges = competition.members.GridAllJudges;
    return WriteList(competition, ui, kJudgeListFile, judges, [&](int row) {
        const std::string& nation = judges.Cell(JudgeCol::Nation, row);
        Row fields = PersonFields(competition, judges, row, nation, {});
        fields.insert(fields.end(), {"", "", "", "", nation});
        return fields;
    });
}

}  // namespace tw
