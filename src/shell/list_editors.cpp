/*
 * Keeps three hand-edited lists in grids with records from row 1: the figures, held in the store,
 * and the countries or clubs, held in an EditedList. For the latter two, ReadEditedList fills the
 * grid from the data folder, StoreListRecord and DeleteListRecord change it in memory, and
 * WriteEditedList puts it on disk. Storing a record sorts its list again, so a row number taken
 * before the call can point to another record after it. The standIn flag goes with a club list
 * from reading to writing and keeps the placeholder club out of the file.
 */
#include "shell/list_editors.h"

#include <cerrno>
#include <chrono>

#include "data/competition_files.h"
#include "data/grid_sort.h"
#include "data/master_lists.h"
#include "data/member_grids.h"
#include "data/renames.h"
#include "data/text_helpers.h"
#include "platform/files/data_path.h"
#include "platform/text/text_file.h"

namespace tw {

namespace {

const Bilingual kBlanksNotPermitted{"Blanks not permitted", "Espace vide non permis"};
const Bilingual kDashInCountryCode{"A country code cannot hold \"-\".",
                                   "Un code de pays ne peut pas contenir \"-\"."};

const std::vector<std::string> kDefaultCountry{"CAN", "Canada", ""};
const std::vector<std::string> kStandInClub{"CAN", "Marrick", ""};

namespace ListCol {
enum : int { Code = 0, Name, Region };
}

// A record removed by moving the ones below it up; the last record stays.
void DeleteRecordRow(StringGrid& grid, int row) {
    // A count of 2 is the heading and one record, so that record is refused; so are the heading
    // and rows past the end.
    if (row < 1 || row >= grid.RowCount() || grid.RowCount() <= 2) return;
    grid.DeleteRow(row);
}

void ReadCountries(const std::vector<std::string>& lines, StringGrid& rows) {
    int row = 1;
    for (size_t i = 1; i < lines.size(); ++i) {  // line 1 is the comment
        const std::string& line = lines[i];
        // The " - " line that EditedListText puts below the comment trims to "-" and is not a
        // country.
        if (Trim(line) == "-") continue;
        const size_t dash = line.find('-');
        std::string code;
        std::string name;
        if (dash == std::string::npos) {
            name = Trim(line.size() > 1 ? std::string_view(line).substr(1) : std::string_view());
        } else {
            // In "CAN - Canada" the dash is at 4: the code is the 3 characters before the space
            // and the name starts at 6. A dash at 0 is handled apart, as 0 - 1 would wrap round to
            // a huge length.
            code = line.substr(0, dash == 0 ? 0 : dash - 1);
            name = Trim(dash + 2 < line.size() ? std::string_view(line).substr(dash + 2)
                                               : std::string_view());
        }
        rows.SetRow(row++, {code, name, ""});
    }
}

void ReadClubs(const std::vector<std::string>& lines, StringGrid& rows) {
    // Counted apart from the line number, so skipped lines leave no empty rows between clubs.
    int row = 1;
    TabFields fields;
    for (size_t i = 1; i < lines.size(); ++i) {  // line 1 dates the list
        const std::string& line = lines[i];
        // The master list holds no club on a blank line: read as one, it would be written back as
        // a club without a name.
        if (Trim(line).empty()) continue;
        fields.Split(line);
        // A line with all three fields TAB-ended has three tabs; with only two, the region runs to
        // the end of the line, and with fewer there is none.
        const int tabs = fields.TabCount();
        std::string region;
        if (tabs >= 3)
            region = Trim(fields.Field(3));
        else if (tabs == 2)
            region = fields.FieldOrRest(3);
        rows.SetRow(row++, {std::string(fields.FieldOrRest(1)),
                            tabs >= 1 ? std::string(fields.FieldOrRest(2)) : std::string(),
                            std::move(region)});
    }
}

}  // namespace

// ---- Figures list ----

void SortFigures(StringGrid& figures, int column) { SortGridRowsFromFixed(figures, column, 0); }

std::optional<int> StoreFigure(MainFormStore& store, Ui& ui, int row, const FigureRecord& figure,
                               int sortColumn) {
    const std::string code = Trim(figure.code);
    const std::string dd = Trim(figure.dd);
    const std::string description = Trim(figure.description);
    if (code.empty() || dd.empty() || description.empty()) {
        ui.Message(MessageKind::Warning, kBlanksNotPermitted);
        return std::nullopt;
    }
    StringGrid& figures = store.EditFile;
    // Set only after the blank check, so a refused figure does not mark the list as changed.
    store.FiguresState = FiguresListState::Changed;
    std::vector<std::string> cells(FigureCol::Count);
    cells[FigureCol::Code] = code;
    cells[FigureCol::DD] = dd;
    cells[FigureCol::Description] = description;
    // An empty list still shows its one empty row: the first figure takes it.
    const bool emptyList = figures.RowCount() == 2 &&
                           Trim(figures.Cell(FigureCol::Code, 1)).empty() &&
                           Trim(figures.Cell(FigureCol::Description, 1)).empty();
    // A row outside the records means a new figure. With five rows, 0 to 4, it goes to row 5,
    // which extends the grid.
    if (row <= 0 || row >= figures.RowCount()) row = emptyList ? 1 : figures.RowCount();
    figures.SetRow(row, std::move(cells));
    SortFigures(figures, sortColumn);
    // Sorting may have moved the figure, so it is looked up again by its code; if two figures
    // share the code, the upper row is given.
    for (int r = 1; r < figures.RowCount(); ++r)
        if (figures.Cell(FigureCol::Code, r) == code) return r;
    return 1;
}

void DeleteFigure(MainFormStore& store, int row) {
    DeleteRecordRow(store.EditFile, row);
    store.FiguresState = FiguresListState::Changed;
}

std::optional<int> SearchFigures(const StringGrid& figures, int selected, std::string_view text) {
    const std::string wanted = Trim(UpperCase1252(text));
    if (wanted.empty()) return std::nullopt;
    const int column = std::string_view("1234").find(wanted.front()) != std::string_view::npos
                           ? FigureCol::Code
                           : FigureCol::Description;
    auto matches = [&](int row) {
        return UpperCase1252(
                   std::string_view(figures.Cell(column, row)).substr(0, wanted.size())) == wanted;
    };
    const int first = std::max(selected, 1);
    for (int row = first; row < figures.RowCount(); ++row)
        if (matches(row)) return row;
    for (int row = 1; row <= first && row < figures.RowCount(); ++row)
        if (matches(row)) return row;
    return std::nullopt;
}

// ---- Country and club lists ----

std::filesystem::path EditedListPath(const MainFormStore& store, EditedListKind kind) {
    return DataPath(store.DataFolder,
                    kind == EditedListKind::Clubs ? kClubListFile : kCountryListFile);
}

EditedList ReadEditedList(const MainFormStore& store, EditedListKind kind, int* error) {
    EditedList list;
    list.kind = kind;
    const bool clubs = kind == EditedListKind::Clubs;
    // The default goes in first and the readers below write over it from row 1, so a list without
    // a readable file still has its one record row.
    list.rows.SetRow(1, clubs ? kStandInClub : kDefaultCountry);
    int readError = 0;
    const auto lines = ReadTextLines(EditedListPath(store, kind), &readError);
    // A missing file is an ordinary start and is not reported. `*error` is written only on another
    // failure, so the caller must set it to 0 beforehand.
    if (!lines && readError != ENOENT && error) *error = readError;
    list.standIn = clubs && !lines;
    if (!lines) return list;
    if (clubs)
        ReadClubs(*lines, list.rows);
    else
        ReadCountries(*lines, list.rows);
    return list;
}

std::string EditedListText(const EditedList& list, std::string_view today) {
    const StringGrid& rows = list.rows;
    std::string text;
    auto line = [&text](std::string_view content) {
        text += content;
        text += "\r\n";
    };
    if (list.kind == EditedListKind::Countries) {
        line(kCountryListComment);
        line(" - ");
        for (int row = 1; row < rows.RowCount(); ++row)
            line(Trim(rows.Cell(ListCol::Code, row)) + " - " + Trim(rows.Cell(ListCol::Name, row)));
        return text;
    }
    line(today);
    bool standInSkipped = !list.standIn;
    for (int row = 1; row < rows.RowCount(); ++row) {
        if (!standInSkipped && rows.Row(row) == kStandInClub) {
            standInSkipped = true;
            continue;
        }
        std::string club;
        for (int col : {ListCol::Code, ListCol::Name, ListCol::Region})
            AppendTabField(club, Trim(rows.Cell(col, row)));
        line(club);
    }
    return text;
}

bool WriteEditedList(MainFormStore& store, Ui& ui, const EditedList& list, std::string_view today) {
    const std::string text = EditedListText(list, today);
    if (list.kind == EditedListKind::Clubs) return WriteWithBackup(store, ui, kClubListFile, text);
    const std::filesystem::path path = DataPath(store.DataFolder, kCountryListFile);
    const FileResult written = WriteFileAtomic(path, text);
    if (!written) ShowFileError(ui, "Cannot create file", written.file, written.error);
    return static_cast<bool>(written);
}

// Month and day are not padded: 5 March 2024 gives "2024-3-5".
std::string ClubListDate(Date today) {
    return std::to_string(static_cast<int>(today.year())) + "-" +
           std::to_string(static_cast<unsigned>(today.month())) + "-" +
           std::to_string(static_cast<unsigned>(today.day()));
}

void SortEditedList(EditedList& list) {
    SortGridRowsFromFixed(list.rows,
                          list.kind == EditedListKind::Clubs ? ListCol::Name : ListCol::Code, 0);
}

// Both checks come before the first change, so a refusal leaves list and competition as they were.
// The file is not touched here; WriteEditedList does that.
bool StoreListRecord(Competition& competition, Ui& ui, EditedList& list, int row,
                     const ClubFields& fields) {
    const std::string code = Trim(fields.code);
    const std::string name = Trim(fields.name);
    const std::string region = Trim(fields.region);
    if (name.empty()) {
        ui.Message(MessageKind::Warning, kBlanksNotPermitted);
        return false;
    }
    StringGrid& rows = list.rows;
    const bool clubs = list.kind == EditedListKind::Clubs;
    // The country file parts code and name at the first "-": such a code would come back cut.
    if (!clubs && code.find('-') != std::string::npos) {
        ui.Message(MessageKind::Warning, kDashInCountryCode);
        return false;
    }
    // Any row outside the records adds one at the end, and the sort below moves it to its place.
    if (row <= 0 || row >= rows.RowCount()) {
        rows.SetRow(rows.RowCount(), {code, name, clubs ? region : std::string()});
        if (clubs && fields.active) AddClubIfMissing(competition.members, name, region, code);
    } else {
        // Changed by the operator, the stand-in club is one of his.
        if (list.standIn && rows.Row(row) == kStandInClub) list.standIn = false;
        // Copied before the cell is overwritten, because RenameClub needs the name as it was.
        const std::string oldName = rows.Cell(ListCol::Name, row);
        rows.SetCell(ListCol::Code, row, code);
        rows.SetCell(ListCol::Name, row, name);
        if (clubs) {
            rows.SetCell(ListCol::Region, row, region);
            RenameClub(competition, oldName, name, code, region);
        }
    }
    SortEditedList(list);
    return true;
}

void DeleteListRecord(EditedList& list, int row) { DeleteRecordRow(list.rows, row); }

}  // namespace tw
