/*
 * Moves a TAB-separated list of figures between its text file and the grid EditFile, looks codes
 * up in that grid, and fills GridBaseMarks from an XML rule file. FiguresState ties the list's
 * steps together: loading runs only from NotLoaded and ends in Unchanged, and saving writes only
 * from Changed. Lookup loads nothing itself, so LoadFiguresList has to run first for the file's
 * figures to be found. The base marks use none of this state and are read anew at each call.
 */
#include "data/figures_list.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "data/built_in_figures.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/files/data_path.h"
#include "platform/files/file_read.h"
#include "platform/text/text_file.h"

namespace tw {
namespace {

// Upper case, because each line is upper-cased before it is searched; a lower-case letter here
// would match nothing.
constexpr std::string_view kFamilyTag = "<FAMILYCODE>";
constexpr std::string_view kBaseMarkTag = "<BASEMARK>";

// A value as the file holds it: trimmed, and on one line within its field, since a TAB or a
// line break typed into an edit would shift every later field when the file is read back.
std::string FileField(std::string_view text) {
    std::string field = Trim(text);
    std::ranges::replace_if(
        field, [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
    return field;
}

bool IsFigureLine(std::string_view line) {
    // Exactly two TABs make three fields. The text after the last one must be blank or a number:
    // "1.6" passes, while a word makes StrToFloat throw and the line is refused.
    if (std::ranges::count(line, '\t') != 2) return false;
    const std::string dd = Trim(line.substr(line.rfind('\t') + 1));
    try {
        if (!dd.empty()) StrToFloat(dd);
        return true;
    } catch (const ConvertError&) {
        return false;
    }
}

}  // namespace

bool IsFiguresListText(std::string_view text) {
    const std::vector<std::string> lines = SplitTextLines(text);
    if (lines.empty() || UpperCase1252(Trim(lines.front())) != UpperCase1252(kFiguresListTitle))
        return false;
    return std::all_of(lines.begin() + 1, lines.end(), [](const std::string& line) {
        return Trim(line).empty() || IsFigureLine(line);
    });
}

bool IsFiguresListFile(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = ReadFileBytes(path);
    return bytes && IsFiguresListText(*bytes);
}

void LoadFiguresList(Competition& competition) {
    MainFormStore& store = competition.main;
    // A second load must not overwrite rows already held, which may carry unsaved edits. A failed
    // read returns before the state changes, so the next call tries again.
    if (store.FiguresState != FiguresListState::NotLoaded) return;
    StringGrid& grid = store.EditFile;
    grid.SetRowCount(2);
    grid.SetRow(1, {});
    const std::optional<std::vector<std::string>> lines = ReadTextLines(store.FiguresListPath);
    if (!lines) return;
    store.FiguresState = FiguresListState::Unchanged;
    for (size_t i = 1; i < lines->size(); ++i) {  // line 1 is the title
        std::string rest = (*lines)[i];
        if (Trim(rest).empty()) continue;
        // The last row is the blank one to fill. After three figures RowCount is 5 and the spare
        // row 4 is deleted below; an empty list keeps its blank row 1.
        const int row = grid.RowCount() - 1;
        grid.SetCell(FigureCol::Code, row, TakeFirstToken(rest, '\t'));
        grid.SetCell(FigureCol::Description, row, TakeFirstToken(rest, '\t'));
        grid.SetCell(FigureCol::DD, row, std::move(rest));
        grid.InsertRow(grid.RowCount());
    }
    if (grid.RowCount() > 2) grid.DeleteRow(grid.RowCount() - 1);
}

bool SaveFiguresList(Competition& competition) {
    const MainFormStore& store = competition.main;
    // A list still NotLoaded also counts as success, so the grid's blank starting row is not
    // written over a file.
    if (store.FiguresState != FiguresListState::Changed) return true;
    const StringGrid& grid = store.EditFile;
    std::vector<std::string> lines{std::string(kFiguresListTitle)};
    for (int row = 1; row < grid.RowCount(); ++row) {
        lines.push_back(FileField(grid.Cell(FigureCol::Code, row)) + '\t' +
                        FileField(grid.Cell(FigureCol::Description, row)) + '\t' +
                        FileField(grid.Cell(FigureCol::DD, row)));
    }
    return static_cast<bool>(WriteTextLines(store.FiguresListPath, lines));
}

std::string FigureCodeByDescription(const Competition& competition, std::string_view description,
                                    std::string_view degreeOfDifficulty) {
    if (Trim(description).empty()) return {};
    const std::string wanted = UpperCase1252(description);
    const StringGrid& grid = competition.main.EditFile;
    for (int row = 1; row < grid.RowCount(); ++row) {
        // The first match wins even if its code is blank; the degree of difficulty matters only to
        // the built-in fallback.
        if (UpperCase1252(Trim(grid.Cell(FigureCol::Description, row))) == wanted)
            return grid.Cell(FigureCol::Code, row);
    }
    return BuiltInFigureCode(description, degreeOfDifficulty);
}

void LoadAcrobaticBaseMarks(Competition& competition) {
    MainFormStore& store = competition.main;
    StringGrid& marks = store.GridBaseMarks;
    marks.SetRowCount(2);
    marks.SetRow(0, {"DUET", "0.10"});
    marks.SetRow(1, {"HYBRID", "0.50"});
    const std::optional<std::vector<std::string>> lines =
        ReadTextLines(DataPath(store.DataFolder, kAcrobaticsRuleFile));
    if (!lines) return;
    // Each family's code comes before its base mark; a mark completes the family's row.
    std::string family;
    for (size_t i = 1; i < lines->size(); ++i) {  // line 1 is the XML declaration
        const std::string line = UpperCase1252((*lines)[i]);
        if (line.find(kFamilyTag) != std::string::npos) family = ExtractTagValue(kFamilyTag, line);
        // The exchange empties the family, so a further mark without its own code gets a blank
        // family, not the previous one.
        if (line.find(kBaseMarkTag) != std::string::npos)
            marks.SetRow(marks.RowCount(),
                         {std::exchange(family, {}), ExtractTagValue(kBaseMarkTag, line)});
    }
}

std::string ExtractTagValue(std::string_view tag, std::string_view line) {
    const std::string trimmed = Trim(line);
    const size_t closingTag = tag.size() + 1;  // "</" where the opening tag has "<"
    // Keeps the unsigned subtraction below from wrapping. For "<BASEMARK>0.50</BASEMARK>" the tags
    // take 10 and 11 of 25 characters, leaving the 4 of "0.50".
    if (trimmed.size() <= tag.size() + closingTag) return {};
    return trimmed.substr(tag.size(), trimmed.size() - tag.size() - closingTag);
}

}  // namespace tw
