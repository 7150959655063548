/*
 * Turns the main form's list pages (check list, timetable, competitor lists, judges) into HTML
 * lines, padded text lines, a workbook or an ini-style list file, and reads list files back into
 * the grids. ListPageGrid picks the grid behind a page, and the writers only read the store.
 * OutputWord ties both directions together: its word goes into the list file, and ReadListFile
 * uses it to choose the import target. Import runs in two steps: ReadListFile checks a file
 * without touching the competition, then ApplyListFile or ApplyOfficialsListFile overwrites grids.
 * In the grids row 0 holds the headings and the data starts at row 2.
 */
#include "exchange/list_page_export.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <system_error>

#include "data/check_list_tasks.h"
#include "data/grid_sort.h"
#include "data/text_helpers.h"
#include "exchange/participant_workbooks.h"
#include "exchange/scoring_workbooks.h"
#include "platform/pages/document_writers.h"
#include "platform/text/cp1252_literal.h"
#include "reports/report_forms.h"
#include "scoring/event_grids.h"

namespace tw {

namespace {

// Counts beyond these are no list any competition holds: the file is refused, not read.
constexpr int kMostListRows = 20000;
constexpr int kMostListCols = 500;
// 64 * 1,048,576 = 67,108,864 bytes, compared with the size on disk before anything is loaded.
constexpr std::uintmax_t kMostListFileBytes = 64u << 20;

// Reads a whole decimal number, or gives -1 for anything else, so callers can treat a bad code
// like one out of range. Blanks around the digits are allowed: " 12 " gives 12, while "", "12a"
// and a value too large for int give -1. A negative number such as "-5" comes back as it is, so
// callers must test for below zero, not just for -1.
int Number(std::string_view code) {
    int value = -1;
    const std::string_view trimmed = TrimView(code);
    const auto [end, error] =
        std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
    // from_chars stops at the first character it can't use and still reports success, so the end
    // position must be checked too; without that "12a" would pass as 12.
    if (error != std::errc() || end != trimmed.data() + trimmed.size()) return -1;
    return value;
}

// The names a timetable shows for its codes; a code that names nothing shows as stored.
std::string AgeGroupName(const MainFormStore& store, std::string_view code) {
    // Age group codes are indexes into a table counted from 1, unlike the event and round codes
    // below, which count from 0.
    const int n = Number(code);
    return AgeGroupTableType::Contains(n) ? store.AgeGroupTable[n].name : std::string(code);
}

// The stored code is a zero-based index into EventTable, and the language picks one of two names.
// A code or language outside its range returns the code text itself, so a damaged cell still shows
// something and no table is read out of bounds.
std::string EventName(const MainFormStore& store, std::string_view code, int language) {
    const int n = Number(code);
    if (n < 0 || n >= kEventTypeCount || language < 0 || language > 1) return std::string(code);
    return store.EventTable[static_cast<size_t>(n)].names[static_cast<size_t>(language)];
}

// Works like EventName, but over PhaseTable and its own count.
std::string RoundName(const MainFormStore& store, std::string_view code, int language) {
    const int n = Number(code);
    if (n < 0 || n >= kPhaseCount || language < 0 || language > 1) return std::string(code);
    return store.PhaseTable[static_cast<size_t>(n)].names[static_cast<size_t>(language)];
}

// The index is not checked: callers loop from 0 to kEventTypeCount - 1. Headings and rows must
// apply this same test, or the entry columns would shift against their headings.
bool EventTypeInUse(const MainFormStore& store, int eventType) {
    return store.EventTable[static_cast<size_t>(eventType)].inUse;
}

// Drops the comma alone and keeps the blanks, so "Smith, Ann" becomes "Smith Ann". The workbook
// does not use this, since it needs the comma to split the name.
std::string WithoutCommas(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != ',') out += c;
    return out;
}

// The mark for an entered event type in the HTML and text forms. It goes into the HTML as it is,
// without HtmlEscaped, and relies on the windows-1252 charset that the page declares.
const std::string kRegistered{"®"_w};

// CountryMode 1 lists swimmers by country, and other values list them by club. The heading has to
// follow the same test as the column's cells.
std::string ClubHeading(const MainFormStore& store) {
    const StringGrid& grid = store.GridCompetitors;
    return store.Settings.CountryMode == 1 ? grid.Cell(SwimmerCol::Country, 0)
                                           : grid.Cell(SwimmerCol::Club, 0);
}

// ---- HTML

enum class Align { Centre, Left };

// One table cell on its way to HeadingCell or DataCell. Those two insert the text unchanged, so
// whoever builds a cell must escape grid text first; escaping later would also break the "&nbsp"
// placeholders.
struct HtmlCell {
    std::string text;  // markup, already escaped
    Align align = Align::Centre;
};

// Takes markup, not plain text, and centres it whatever alignment the cell was given.
std::string HeadingCell(const std::string& markup) {
    return "<TD ALIGN=\"center\" bgcolor = \"yellow\"><Font Color = \"black\">" + markup +
           "</Font></TD>";
}

std::string DataCell(const HtmlCell& cell) {
    return std::string("<TD ALIGN=\"") + (cell.align == Align::Left ? "left" : "center") +
           "\" bgcolor = \"white\"><Font Color = \"black\">" + cell.text + "</Font></TD>";
}

// A cell's text as markup, "&nbsp" when it would show nothing.
std::string OrSpace(std::string_view text) {
    return text.empty() ? std::string("&nbsp") : HtmlEscaped(text);
}

// Builds the table for ListPageHtml, with the headings as the first inner vector and one vector
// per data row after it. Kinds other than the check list and the timetable take the competitor
// layout, which is why ExportFormAvailable has to be asked before a page is made.
std::vector<std::vector<HtmlCell>> HtmlRows(const MainFormStore& store, ListPageKind kind,
                                            const ListExportOptions& options) {
    std::vector<std::vector<HtmlCell>> rows;
    const StringGrid& grid = ListPageGrid(store, kind);
    auto text = [&](int col, int row) { return HtmlEscaped(grid.Cell(col, row)); };
    switch (kind) {
        case ListPageKind::CheckList: {
            // The heading has three fixed cells while the data rows follow the grid's width, so
            // the two line up when the grid has four columns: status plus columns 1 and 2.
            rows.push_back({{"Status"}, {text(1, 0)}, {text(2, 0)}});
            for (int row = 2; row < grid.RowCount(); ++row) {
                // Only "0" counts as not completed, so an empty cell also reads as completed. The
                // text form and the workbook use the same test, and the three should change
                // together.
                std::vector<HtmlCell> cells{{grid.Cell(CheckListCol::Complete, row) != "0"
                                                 ? "Completed"
                                                 : "Not Completed"}};
                // Stops before the grid's last column, which is not shown. Column 2 is set to the
                // left and the others are centred.
                for (int col = 1; col <= grid.ColCount() - 2; ++col)
                    cells.push_back({text(col, row), col == 2 ? Align::Left : Align::Centre});
                rows.push_back(std::move(cells));
            }
            break;
        }
        case ListPageKind::TimeTable: {
            std::vector<HtmlCell> heading;
            // Takes the headings straight from columns 0 to Type, so the cells listed below must
            // stay in grid column order.
            for (int col = 0; col <= TimeTableCol::Type; ++col) heading.push_back({text(col, 0)});
            rows.push_back(std::move(heading));
            for (int row = 2; row < grid.RowCount(); ++row) {
                rows.push_back(
                    {{text(TimeTableCol::Code, row)},
                     {text(TimeTableCol::Day, row)},
                     {text(TimeTableCol::Start, row)},
                     {HtmlEscaped(AgeGroupName(store, grid.Cell(TimeTableCol::Group, row)))},
                     {HtmlEscaped(
                         EventName(store, grid.Cell(TimeTableCol::Event, row), options.language))},
                     {HtmlEscaped(
                         RoundName(store, grid.Cell(TimeTableCol::Type, row), options.language))}});
            }
            break;
        }
        default: {
            const bool byNation = store.Settings.CountryMode == 1;
            std::vector<HtmlCell> heading;
            if (options.membershipNumbers)
                heading.push_back({HtmlEscaped(MembershipHeading(options.language))});
            // The heading loses its commas just like the names below it.
            heading.push_back({HtmlEscaped(WithoutCommas(grid.Cell(SwimmerCol::Name, 0)))});
            heading.push_back({HtmlEscaped(ClubHeading(store))});
            heading.push_back({text(SwimmerCol::Level, 0)});
            // The entry flags sit side by side from FirstEntryFlag on, one column per event type.
            // Unused types are left out here and in the rows, so both have the same number of
            // cells.
            for (int type = 0; type < kEventTypeCount; ++type)
                if (EventTypeInUse(store, type))
                    heading.push_back({text(SwimmerCol::FirstEntryFlag + type, 0)});
            rows.push_back(std::move(heading));
            for (int row = 2; row < grid.RowCount(); ++row) {
                std::vector<HtmlCell> cells;
                if (options.membershipNumbers)
                    cells.push_back({OrSpace(grid.Cell(SwimmerCol::Number, row)), Align::Left});
                cells.push_back(
                    {HtmlEscaped(WithoutCommas(grid.Cell(SwimmerCol::Name, row))), Align::Left});
                // By country, only the first three characters are shown; a shorter or empty text
                // is taken whole.
                cells.push_back({byNation
                                     ? HtmlEscaped(grid.Cell(SwimmerCol::Country, row).substr(0, 3))
                                     : text(SwimmerCol::Club, row)});
                cells.push_back({OrSpace(grid.Cell(SwimmerCol::Level, row)), Align::Left});
                for (int type = 0; type < kEventTypeCount; ++type)
                    if (EventTypeInUse(store, type))
                        cells.push_back({grid.Cell(SwimmerCol::FirstEntryFlag + type, row) == "1"
                                             ? kRegistered
                                             : "&nbsp"});
                rows.push_back(std::move(cells));
            }
        }
    }
    return rows;
}

// ---- Text

// A column of the text form: its cells from the heading row on, and whether it is padded.
struct TextColumn {
    std::vector<std::string> cells;
    bool padded = true;
    int fixedWidth = 0;  // 0: the longest trimmed text + 2
};

// Collects the text form column by column, because ListPageText must know a column's longest cell
// before it can pad any of them. As in HtmlRows, the default case is the competitor layout.
std::vector<TextColumn> TextColumns(const MainFormStore& store, ListPageKind kind,
                                    const ListExportOptions& options) {
    const StringGrid& grid = ListPageGrid(store, kind);
    // The grid rows to print: the heading row 0, then the data from row 2. Columns built from this
    // one list all have the same number of cells, which ListPageText relies on when it takes the
    // row count from the first column. A grid of 5 rows gives 0, 2, 3, 4.
    std::vector<int> rows{0};
    for (int row = 2; row < grid.RowCount(); ++row) rows.push_back(row);
    // Calls cellOf at once for the listed rows, so the lambdas passed in may capture locals by
    // reference; nothing keeps them after the return.
    auto column = [&](auto cellOf) {
        TextColumn out;
        for (int row : rows) out.cells.push_back(cellOf(row));
        return out;
    };
    auto gridColumn = [&](int col) {
        return column([&grid, col](int row) { return grid.Cell(col, row); });
    };
    std::vector<TextColumn> columns;
    switch (kind) {
        case ListPageKind::CheckList: {
            // The return type is spelled out because the branches yield both a literal and a
            // string, which a lambda can't deduce to one type.
            TextColumn status = column([&grid](int row) -> std::string {
                if (row == 0) return "Status";
                return grid.Cell(CheckListCol::Complete, row) != "0" ? "Completed"
                                                                     : "Not Completed";
            });
            // "Not Completed" has 13 characters, plus 2 makes 15. Fixing the width keeps the
            // layout the same when no task is open; measured, "Completed" alone would give only
            // 11.
            status.fixedWidth = 15;
            columns.push_back(std::move(status));
            for (int col = 1; col <= grid.ColCount() - 2; ++col) columns.push_back(gridColumn(col));
            break;
        }
        case ListPageKind::TimeTable: {
            for (int col = 0; col <= TimeTableCol::Start; ++col) columns.push_back(gridColumn(col));
            // A timetable column whose codes are turned into names. Row 0 holds the heading, not a
            // code, and so bypasses the lookup.
            auto named = [&](int col, auto name) {
                return column([&, col, name](int row) {
                    return row == 0 ? grid.Cell(col, 0) : name(grid.Cell(col, row));
                });
            };
            columns.push_back(named(TimeTableCol::Group, [&](const std::string& code) {
                return AgeGroupName(store, code);
            }));
            columns.push_back(named(TimeTableCol::Event, [&](const std::string& code) {
                return EventName(store, code, options.language);
            }));
            columns.push_back(named(TimeTableCol::Type, [&](const std::string& code) {
                return RoundName(store, code, options.language);
            }));
            break;
        }
        default: {
            const bool byNation = store.Settings.CountryMode == 1;
            if (options.membershipNumbers) {
                columns.push_back(column([&](int row) {
                    return row == 0 ? MembershipHeading(options.language)
                                    : grid.Cell(SwimmerCol::Number, row);
                }));
            }
            // The column order depends on the mode: the club stands before the name, but the
            // country stands after the level.
            if (!byNation) columns.push_back(gridColumn(SwimmerCol::Club));
            columns.push_back(column(
                [&grid](int row) { return WithoutCommas(grid.Cell(SwimmerCol::Name, row)); }));
            columns.push_back(gridColumn(SwimmerCol::Level));
            if (byNation) columns.push_back(gridColumn(SwimmerCol::Country));
            for (int type = 0; type < kEventTypeCount; ++type) {
                if (!EventTypeInUse(store, type)) continue;
                const int col = SwimmerCol::FirstEntryFlag + type;
                columns.push_back(column([&grid, col](int row) -> std::string {
                    if (row == 0) return grid.Cell(col, 0);
                    // A single blank, not an empty text, stands for no entry. Widths are measured
                    // on trimmed text, so it adds nothing to the column.
                    return grid.Cell(col, row) == "1" ? kRegistered : " ";
                }));
            }
        }
    }
    // The check list's and the timetable's last column ends the line as it is.
    if (kind != ListPageKind::Competitors && !columns.empty()) columns.back().padded = false;
    return columns;
}

// ---- Workbook

}  // namespace

// Maps the open notebook page to its list. The tab matters only on page 2, where values other than
// 1 and 2 mean the plain competitor list; pages outside 0 to 3 have no list, which the caller must
// handle.
std::optional<ListPageKind> ListPageOf(int notebookPage, int competitorModeTab) {
    switch (notebookPage) {
        case 0:
            return ListPageKind::CheckList;
        case 1:
            return ListPageKind::TimeTable;
        case 2:
            return competitorModeTab == 1   ? ListPageKind::Financial
                   : competitorModeTab == 2 ? ListPageKind::Medals
                                            : ListPageKind::Competitors;
        case 3:
            return ListPageKind::Judges;
        default:
            return std::nullopt;
    }
}

// The word names the file, the page title and the sheet, and it is stored as "Output" in list
// files. ReadListFile compares it with "Checklist", "Timetable" and "Judges", so changing one of
// these here alone would make newly exported files unreadable.
std::string_view OutputWord(ListPageKind kind) {
    switch (kind) {
        case ListPageKind::CheckList:
            return "Checklist";
        case ListPageKind::TimeTable:
            return "Timetable";
        case ListPageKind::Competitors:
            return "Competitors";
        case ListPageKind::Financial:
            return "Financial";
        case ListPageKind::Medals:
            return "Medals";
        case ListPageKind::Judges:
            return "Judges";
    }
    return {};
}

// The reference points into the store and lives only as long as the store does. The return after
// the switch serves a value outside the enum, since a reference must refer to something.
const StringGrid& ListPageGrid(const MainFormStore& store, ListPageKind kind) {
    switch (kind) {
        case ListPageKind::CheckList:
            return store.GridCheckList;
        case ListPageKind::TimeTable:
            return store.GridTimeTable;
        case ListPageKind::Competitors:
            return store.GridCompetitors;
        case ListPageKind::Financial:
            return store.GridCompetitorsFinance;
        case ListPageKind::Medals:
            return store.GridCompetitorsMedals;
        case ListPageKind::Judges:
            return store.GridJudges;
    }
    return store.GridCheckList;
}

std::string_view ExtensionOf(ListExportForm form) {
    switch (form) {
        case ListExportForm::Html:
            return ".html";
        case ListExportForm::Excel:
            return ".xlsx";
        case ListExportForm::Text:
            return ".txt";
        case ListExportForm::ListFile:
            return ".havel";
    }
    return {};
}

// The suffix carries both the list's word and the extension, for example "-Timetable.html", so
// exports of different lists under one title don't share a name.
std::string ListFileName(const CompetitionSettings& settings, ListPageKind kind,
                         ListExportForm form) {
    return DiskFileName(settings.Title1,
                        "-" + std::string(OutputWord(kind)) + std::string(ExtensionOf(form)),
                        CompetitionCodePage(settings));
}

std::string_view ExportFolderOf(ListExportForm form) {
    switch (form) {
        case ListExportForm::Html:
            return "\\Exports\\html\\";
        case ListExportForm::Excel:
            return kSpreadsheetExportFolder;
        case ListExportForm::Text:
            return "\\Exports\\txt\\";
        case ListExportForm::ListFile:
            return "\\Exports\\";
    }
    return {};
}

// HTML and text pages exist only for the check list, the timetable and the competitors, because
// HtmlRows and TextColumns have no layout of their own for the other three lists. Workbooks and
// list files are offered for all kinds. The page writers don't repeat this test, so callers must
// ask first.
bool ExportFormAvailable(ListPageKind kind, ListExportForm form) {
    const bool page = form == ListExportForm::Html || form == ListExportForm::Text;
    return !(page && (kind == ListPageKind::Financial || kind == ListPageKind::Medals ||
                      kind == ListPageKind::Judges));
}

// Used by the HTML and text forms; the workbook writes "Memb #" in either language.
std::string MembershipHeading(int language) {
    return std::string(language == kFrench ? "# D`Adhésion"_w : "Memb #");
}

// Returns the page as lines without line ends; writing them to disk is left to the caller. Titles,
// pool and location are free text and are escaped, while the list's word is one of the fixed words
// of OutputWord.
std::vector<std::string> ListPageHtml(const MainFormStore& store, ListPageKind kind,
                                      const ListExportOptions& options) {
    const CompetitionSettings& settings = store.Settings;
    const std::string word(OutputWord(kind));
    std::vector<std::string> lines{
        "<!--",
        std::string(kCreditLine),
        "-->",
        "<HTML>",
        "<HEAD>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">",
        "<TITLE>" + word + "</TITLE>",
        "</HEAD>",
        "<BODY>",
        "<H1><CENTER>" + word + "</H1>",
        "<H1><CENTER>" + HtmlEscaped(settings.Title1) + "</H1>",
        "<H1><CENTER>" + HtmlEscaped(settings.Title2) + "</H1>",
        "<H3><CENTER>" + HtmlEscaped(settings.Pool) + "</H3>",
        "<H3><CENTER>" + HtmlEscaped(settings.Location) + "</H3>",
        "<center><Table border=1>"};
    const std::vector<std::vector<HtmlCell>> rows = HtmlRows(store, kind, options);
    for (size_t i = 0; i < rows.size(); ++i) {
        lines.push_back("<TR VALIGN=\"bottom\">");
        // Row 0 of HtmlRows is the heading row and gets the heading colours; its alignment is not
        // used.
        for (const HtmlCell& cell : rows[i])
            lines.push_back(i == 0 ? HeadingCell(cell.text) : DataCell(cell));
        lines.push_back("</TR>");
    }
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const unsigned month = static_cast<unsigned>(options.today.month());
    const std::string date = FormatDateFile(options.today);
    // Swaps the month digits at positions 5 and 6 for a short name, so "2024-05-12" becomes
    // "2024-" + "May" + "-12". This depends on FormatDateFile's layout: substr(7) throws when the
    // date has fewer than seven characters. The month is range-checked because a year_month_day
    // can hold an invalid one, which would index past the names.
    const std::string shown =
        date.substr(0, 5) + (month >= 1 && month <= 12 ? kMonths[month - 1] : "") + date.substr(7);
    lines.push_back("</Table>");
    lines.push_back("<FONT SIZE=-1><I>");
    lines.push_back("<BR>Last Updated on : " + shown + "<BR>" + std::string(kCreditLine) +
                    "<FONT SIZE=+0></I>");
    lines.push_back("</BODY>");
    lines.push_back("</HTML>");
    return lines;
}

// Returns the title lines, a line holding one blank, then one line per grid row, headings first.
// It works in two passes over the columns: first the widths, then the lines.
std::vector<std::string> ListPageText(const MainFormStore& store, ListPageKind kind,
                                      const ListExportOptions& options) {
    const CompetitionSettings& settings = store.Settings;
    std::vector<std::string> lines{std::string(OutputWord(kind)),
                                   settings.Title1,
                                   settings.Title2,
                                   settings.Pool,
                                   settings.Location,
                                   " "};
    std::vector<TextColumn> columns = TextColumns(store, kind, options);
    std::vector<int> widths;
    for (const TextColumn& column : columns) {
        // Headings are measured along with the data, so a long heading widens its column. With a
        // longest text of 7 the width is 9, which leaves two blanks before the next column.
        int width = 0;
        for (const std::string& cell : column.cells)
            width = std::max(width, static_cast<int>(TrimView(cell).size()));
        widths.push_back(column.fixedWidth > 0 ? column.fixedWidth : width + 2);
    }
    // Without columns there is no front() to ask, hence the test for empty.
    const size_t rowCount = columns.empty() ? 0 : columns.front().cells.size();
    for (size_t row = 0; row < rowCount; ++row) {
        std::string line;
        for (size_t i = 0; i < columns.size(); ++i) {
            const std::string& cell = columns[i].cells[row];
            line += columns[i].padded ? PadRight(cell, widths[i]) : cell;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string_view WorkbookSheetName(ListPageKind kind) { return OutputWord(kind); }

// Adds up the fees flagged '1' in a string whose positions count from 1, like the fee table.
// Positions 1 to kFeeCount add their fee. With balance set, the next kFeeCount positions subtract
// the same fees again, so a '1' at position 2 and another at kFeeCount + 2 cancel out. Without
// balance that second block is ignored, as are positions beyond both blocks; an empty string gives
// 0.
long double FeeFlagsAmount(const FeeTableType& fees, std::string_view flags, bool balance) {
    long double amount = 0;
    for (int position = 1; position <= static_cast<int>(flags.size()); ++position) {
        if (flags[static_cast<size_t>(position - 1)] != '1') continue;
        if (position <= kFeeCount)
            amount += fees[position].amount;
        else if (balance && position <= 2 * kFeeCount)
            amount -= fees[position - kFeeCount].amount;
    }
    return amount;
}

// The comparison is made after formatting, so an amount that rounds to "$0.00" also leaves the
// cell blank; 12.5 gives "$12.50".
std::string DollarAmount(long double amount) {
    const std::string text = "$" + FormatFloat("0.00", amount);
    return text == "$0.00" ? std::string() : text;
}

// Collects headings and records first and writes them at the end, so that the kinds share one
// layout of frame, heading row and table. A record must have as many cells as there are headings,
// since the table is formatted to the headings' width.
Workbook ListPageWorkbook(const MainFormStore& store, ListPageKind kind, int language) {
    Workbook book(CompetitionCodePage(store.Settings));
    Worksheet& sheet = book.ActiveSheet();
    sheet.SetName(WorkbookSheetName(kind));
    constexpr int kHeadingRow = 7;
    const StringGrid& grid = ListPageGrid(store, kind);
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> records;
    switch (kind) {
        case ListPageKind::CheckList:
            headings = {"Status", grid.Cell(1, 0), grid.Cell(2, 0)};
            // The apostrophe before the date follows the spreadsheet convention for an entry meant
            // as text. The timetable's day and start and the medal cells below get it as well.
            for (int row = 2; row < grid.RowCount(); ++row)
                records.push_back(
                    {grid.Cell(CheckListCol::Complete, row) != "0" ? "Completed" : "Not Completed",
                     "'" + grid.Cell(CheckListCol::Date, row), grid.Cell(CheckListCol::Task, row)});
            break;
        case ListPageKind::TimeTable:
            for (int col = 0; col <= TimeTableCol::Type; ++col)
                headings.push_back(grid.Cell(col, 0));
            // These five follow the columns 0 to Type, and the records below append their cells in
            // the same order: reporting name, walk on, deck, routine, between.
            headings.insert(headings.end(),
                            {"Event Name", "Walk On", "Deck", "Routine", "Between"});
            for (int row = 2; row < grid.RowCount(); ++row) {
                auto cell = [&](int col) { return grid.Cell(col, row); };
                // The durations are put together as hours:minutes:seconds from separate cells. A
                // walk-on of "45" seconds becomes "00:00:45", and a routine of "3" minutes and
                // "30" seconds becomes "00:3:30", since the cells are joined as stored, without
                // zero padding.
                records.push_back({cell(TimeTableCol::Code), "'" + cell(TimeTableCol::Day),
                                   "'" + cell(TimeTableCol::Start),
                                   AgeGroupName(store, cell(TimeTableCol::Group)),
                                   EventName(store, cell(TimeTableCol::Event), language),
                                   RoundName(store, cell(TimeTableCol::Type), language),
                                   cell(TimeTableCol::ReportingName),
                                   "00:00:" + cell(TimeTableCol::SecondsWalkOn),
                                   "00:00:" + cell(TimeTableCol::SecondsDeck),
                                   "00:" + cell(TimeTableCol::MinutesRoutine) + ":" +
                                       cell(TimeTableCol::SecondsRoutine),
                                   "00:" + cell(TimeTableCol::MinutesBreak) + ":" +
                                       cell(TimeTableCol::SecondsBreak)});
            }
            break;
        default: {
            const int clubCol =
                store.Settings.CountryMode == 1 ? SwimmerCol::Country : SwimmerCol::Club;
            // The first five columns are common to this branch. After them come the fee amounts
            // for Financial, the medal cells and a total for Medals, or otherwise the entry flags.
            headings = {"Memb #", "First Name", "Last Name", grid.Cell(clubCol, 0),
                        grid.Cell(SwimmerCol::Level, 0)};
            if (kind == ListPageKind::Financial) {
                for (int col = FinanceCol::Due; col <= FinanceCol::Balance; ++col)
                    headings.push_back(grid.Cell(col, 0));
            } else {
                for (int type = 0; type < kEventTypeCount; ++type)
                    if (EventTypeInUse(store, type))
                        headings.push_back(grid.Cell(SwimmerCol::FirstEntryFlag + type, 0));
                if (kind == ListPageKind::Medals) headings.push_back("Total");
            }
            for (int row = 2; row < grid.RowCount(); ++row) {
                // The single name cell is split at its first comma to fill the two name columns,
                // so the stored comma matters here.
                const NameParts name = SplitAtFirstComma(grid.Cell(SwimmerCol::Name, row));
                std::vector<std::string> record{
                    grid.Cell(SwimmerCol::Number, row), UpperCase1252(name.firstName),
                    UpperCase1252(name.lastName), grid.Cell(clubCol, row),
                    grid.Cell(SwimmerCol::Level, row)};
                if (kind == ListPageKind::Financial) {
                    // The finance cells hold fee flags, not amounts. Only the Balance column has
                    // the second block of flags subtracted.
                    for (int col = FinanceCol::Due; col <= FinanceCol::Balance; ++col)
                        record.push_back(DollarAmount(FeeFlagsAmount(
                            store.FeeTable, grid.Cell(col, row), col == FinanceCol::Balance)));
                } else {
                    for (int type = 0; type < kEventTypeCount; ++type) {
                        if (!EventTypeInUse(store, type)) continue;
                        const std::string& flag = grid.Cell(SwimmerCol::FirstEntryFlag + type, row);
                        // In the medals grid "-1" stands for nothing to show and leaves the cell
                        // blank, while other values are written as text. In the entry lists only
                        // "1" is written.
                        if (kind == ListPageKind::Medals)
                            record.push_back(flag == "-1" ? std::string() : "'" + flag);
                        else
                            record.push_back(flag == "1" ? flag : std::string());
                    }
                    if (kind == ListPageKind::Medals)
                        record.push_back(grid.Cell(MedalsCol::Total, row));
                }
                records.push_back(std::move(record));
            }
        }
    }
    WriteWorkbookFrame(sheet, store.Settings, kHeadingRow);
    WriteRowCells(sheet, kHeadingRow, headings);
    // Starts on the heading row and is raised before each write, so the first record lands on row
    // 8 and row ends as the last one used: 3 records give 10. Without records it stays 7 and the
    // table is the heading alone.
    int row = kHeadingRow;
    for (const auto& record : records) WriteRowCells(sheet, ++row, record);
    FormatWorkbookTable(sheet, kHeadingRow, static_cast<int>(headings.size()), row);
    return book;
}

// Writes the list as ini lines: [General] for all kinds, [Details] with the raw grid for all but
// the judges, the age groups for the timetable, and officials and events for the judges. Codes are
// stored unresolved, so an import restores the same cells. Competitors, Financial and Medals can
// be written too, but ReadListFile does not accept their words.
std::vector<std::string> ListFileLines(const MainFormStore& store, ListPageKind kind) {
    const CompetitionSettings& settings = store.Settings;
    std::vector<std::string> lines{"[General]",
                                   IniEntry("Version", kProgramVersion),
                                   IniEntry("Output", OutputWord(kind)),
                                   IniEntry("Title1", settings.Title1),
                                   IniEntry("Title2", settings.Title2),
                                   IniEntry("Pool", settings.Pool),
                                   IniEntry("Location", settings.Location)};
    const StringGrid& grid = ListPageGrid(store, kind);
    if (kind != ListPageKind::Judges) {
        lines.push_back("[Details]");
        // RowCount and ColCount are the last indexes, not the numbers of rows and columns: a grid
        // of 12 rows writes 11, and ApplyListFile adds the 1 back. The loops still write the full
        // grid, including the headings and row 1.
        lines.push_back(IniEntry("RowCount", std::to_string(grid.RowCount() - 1)));
        lines.push_back(IniEntry("ColCount", std::to_string(grid.ColCount() - 1)));
        for (int row = 0; row < grid.RowCount(); ++row)
            for (int col = 0; col < grid.ColCount(); ++col)
                lines.push_back(IniEntry("Col" + std::to_string(col) + "Row" + std::to_string(row),
                                         grid.Cell(col, row)));
    }
    if (kind == ListPageKind::TimeTable) {
        lines.push_back("[Groups]");
        lines.push_back(IniEntry("Count", std::to_string(kAgeGroupCount)));
        for (int n = 1; n <= kAgeGroupCount; ++n)
            lines.push_back(IniEntry(std::to_string(n), store.AgeGroupTable[n].name));
        // This section numbers the groups in use anew from 1, so its keys are not group codes:
        // with groups 2 and 5 in use it holds Count 2 and the keys 1 and 2. [Groups] above keeps
        // the table's own numbers.
        lines.push_back("[Groups-InUse]");
        std::vector<std::string> inUse;
        for (int n = 1; n <= kAgeGroupCount; ++n)
            if (store.AgeGroupTable[n].inUse) inUse.push_back(store.AgeGroupTable[n].name);
        lines.push_back(IniEntry("Count", std::to_string(inUse.size())));
        for (size_t i = 0; i < inUse.size(); ++i)
            lines.push_back(IniEntry(std::to_string(i + 1), inUse[i]));
    }
    if (kind == ListPageKind::Judges) {
        lines.push_back("[All]");
        // Official n sits in grid row n + 1, so a grid of 5 rows writes Count 3 from rows 2 to 4.
        // The max keeps the count from going negative on a grid with fewer than two rows.
        lines.push_back(IniEntry("Count", std::to_string(std::max(0, grid.RowCount() - 2))));
        for (int n = 1; n + 1 < grid.RowCount(); ++n) {
            const std::string number = std::to_string(n);
            lines.push_back(IniEntry("Name" + number, grid.Cell(JudgeCol::Name, n + 1)));
            // ReadListFile takes an official's nation from the Club key, so the nation must be
            // written here as well as under its own key.
            lines.push_back(IniEntry("Club" + number, grid.Cell(JudgeCol::Nation, n + 1)));
            lines.push_back(IniEntry("Nation" + number, grid.Cell(JudgeCol::Nation, n + 1)));
        }
        const StringGrid& timeTable = store.GridTimeTable;
        // Joins the raw group, event and type codes, for example "3-1-0". The [Events] entries and
        // the section headings must use the same function, as the entry is what leads to its
        // section.
        auto eventName = [&timeTable](int row) {
            return timeTable.Cell(TimeTableCol::Group, row) + "-" +
                   timeTable.Cell(TimeTableCol::Event, row) + "-" +
                   timeTable.Cell(TimeTableCol::Type, row);
        };
        lines.push_back("[Events]");
        lines.push_back(IniEntry("Count", std::to_string(std::max(0, timeTable.RowCount() - 2))));
        for (int n = 1; n + 1 < timeTable.RowCount(); ++n)
            lines.push_back(IniEntry("Event" + std::to_string(n), eventName(n + 1)));
        for (int row = 2; row < timeTable.RowCount(); ++row) {
            lines.push_back("[" + eventName(row) + "]");
            auto cell = [&](int col) { return timeTable.Cell(col, row); };
            lines.push_back(IniEntry("Day", cell(TimeTableCol::Day)));
            lines.push_back(IniEntry("Start", cell(TimeTableCol::Start)));
            lines.push_back(IniEntry("Group", cell(TimeTableCol::Group)));
            lines.push_back(IniEntry("Event", cell(TimeTableCol::Event)));
            lines.push_back(IniEntry("Type", cell(TimeTableCol::Type)));
            lines.push_back(IniEntry("Judge", cell(TimeTableCol::Judge)));
        }
    }
    return lines;
}

// ---- Import

Bilingual InvalidImportFileText() {
    return {"invalid import file", "fichier d`importation non valide"};
}

Bilingual NoOfficialsInFileText() {
    return {"The file holds no official: the officials are unchanged.",
            "Le fichier ne contient aucun officiel : les officiels sont inchangés."_w};
}

// Checks a list file and returns its contents without changing the competition; nullopt means the
// file is refused. For the check list and the timetable only the sizes are examined here, and the
// cells stay in the loaded ini until ApplyListFile reads them. Officials are copied out at once.
std::optional<ListFileContents> ReadListFile(const std::filesystem::path& path) {
    // A list file of the largest lists is a few megabytes: a larger file is no list file.
    std::error_code error;
    // The error_code form reports a missing or unreadable file through error instead of throwing,
    // and the size test runs before the load so that a huge file is never read into memory.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMostListFileBytes) return std::nullopt;
    ListFileContents contents;
    if (!contents.ini.Load(path)) return std::nullopt;
    // The default matches none of the accepted words, so a file without an Output entry is refused
    // like one with an unknown word.
    contents.word = contents.ini.ReadString("General", "Output", "Invalid");
    if (contents.word == "Checklist")
        contents.target = ListFileTarget::CheckList;
    else if (contents.word == "Timetable")
        contents.target = ListFileTarget::TimeTable;
    else if (contents.word == "Judges")
        contents.target = ListFileTarget::Judges;
    else
        return std::nullopt;
    // A count that is no number, or more than any list holds, makes the file no list file.
    auto count = [&](std::string_view section, std::string_view key, int missing,
                     int most) -> std::optional<int> {
        // A missing key and a bad value differ: a missing key gives the caller's default, while a
        // key that is present but blank, negative, not a number or too large refuses the file.
        if (!contents.ini.ValueExists(section, key)) return missing;
        const int value = Number(contents.ini.ReadString(section, key, ""));
        if (value < 0 || value > most) return std::nullopt;
        return value;
    };
    if (contents.target == ListFileTarget::Judges) {
        // With no Count the file is accepted with no officials, and ApplyOfficialsListFile then
        // changes nothing.
        const std::optional<int> officials = count("All", "Count", 0, kMostListRows);
        if (!officials) return std::nullopt;
        for (int n = 1; n <= *officials; ++n) {
            const std::string number = std::to_string(n);
            std::string name = contents.ini.ReadString("All", "Name" + number, "");
            // Numbers without a name are skipped, so fewer officials than Count may result; they
            // end up without gaps, in file order.
            if (TrimView(name).empty()) continue;
            contents.officials.push_back(
                {std::move(name), contents.ini.ReadString("All", "Club" + number, "")});
        }
        return contents;
    }
    const std::optional<int> rows = count("Details", "RowCount", 1, kMostListRows);
    const std::optional<int> cols = count("Details", "ColCount", 1, kMostListCols);
    // The counts are last indexes, so RowCount must be at least 2: rows 0 and 1 plus one data row.
    // The default of 1 for a missing key therefore fails here, which keeps a file without sizes
    // from emptying the grid.
    if (!rows || !cols || *rows <= 1 || *cols <= 1) return std::nullopt;
    contents.rowCount = *rows;
    contents.colCount = *cols;
    return contents;
}

// Replaces the check list or timetable grid with the file's cells, then sorts it. Targets other
// than CheckList go to the timetable, so a judges file must be sent to ApplyOfficialsListFile
// instead. There is no way back from here, so contents must come from a successful ReadListFile.
void ApplyListFile(MainFormStore& store, const ListFileContents& contents) {
    StringGrid& grid =
        contents.target == ListFileTarget::CheckList ? store.GridCheckList : store.GridTimeTable;
    grid.SetRowCount(contents.rowCount + 1);
    // Both values are last column indexes. A file with ColCount 20 read into a grid of 18 columns
    // stops at 17, so the file can't widen the grid; columns that only the grid has are not
    // written.
    const int lastCol = std::min(contents.colCount, grid.ColCount() - 1);
    for (int row = 0; row <= contents.rowCount; ++row)
        for (int col = 0; col <= lastCol; ++col)
            grid.SetCell(
                col, row,
                contents.ini.ReadString(
                    "Details", "Col" + std::to_string(col) + "Row" + std::to_string(row), ""));
    if (contents.target == ListFileTarget::TimeTable) {
        SortTimeTable(grid);
        return;
    }
    // The competition's start and end dates are taken from the tasks of those two kinds, so that
    // the settings agree with the imported list. Without such a task the setting keeps its value;
    // with several of one kind, the last row after sorting decides.
    SortTasksByDate(grid);
    for (int row = kFirstTaskRow; row < grid.RowCount(); ++row) {
        const std::string& kind = grid.Cell(CheckListCol::Fixed, row);
        if (kind == TaskKind::CompetitionStart)
            store.Settings.Start = grid.Cell(CheckListCol::Date, row);
        if (kind == TaskKind::CompetitionEnd)
            store.Settings.End = grid.Cell(CheckListCol::Date, row);
    }
}

// Replaces the officials on the judges page and in the master list together, so that the two
// agree. A file without officials returns before any change, as NoOfficialsInFileText tells the
// user.
void ApplyOfficialsListFile(Competition& competition, const ListFileContents& contents) {
    if (contents.officials.empty()) return;
    StringGrid& judges = competition.main.GridJudges;
    // Cutting the grid back to rows 0 and 1 first removes the old officials before the new rows
    // are added, since SetRow below is given just four cells per row.
    judges.SetRowCount(2);
    judges.SetRowCount(2 + static_cast<int>(contents.officials.size()));
    int row = 2;
    for (const auto& [name, nation] : contents.officials)
        judges.SetRow(row++, {"", "1", name, nation});
    // The master list holds officials only: the page's add line stays on the page.
    StringGrid& master = competition.members.GridAllJudges;
    // The master list has no row 1 of its own kind, so judges row n moves to master row n - 1.
    // With 3 officials the judges grid has 5 rows and the master list 4, including the heading.
    master.SetRowCount(1 + static_cast<int>(contents.officials.size()));
    master.SetRow(0, judges.Row(0));
    for (int row = 2; row < judges.RowCount(); ++row) master.SetRow(row - 1, judges.Row(row));
}

// Empties the Judge cell of the events and leaves their other cells alone.
void ClearJudgingPanels(StringGrid& timeTable) {
    for (int row = 2; row < timeTable.RowCount(); ++row)
        timeTable.SetCell(TimeTableCol::Judge, row, "");
}

// Shifts the events so that the day in row 2 falls on start, keeping the distances between days.
// With a first day of 2024-05-10 and a start of 2024-06-01, an event on 2024-05-12 has offset 2
// and moves to 2024-06-03. False means that one of these two dates could not be read and nothing
// was changed.
bool MoveEventDays(StringGrid& timeTable, std::string_view start) {
    using std::chrono::local_days;
    // Read before the loop, because the loop rewrites row 2 itself; reading it again later would
    // measure offsets from the new day.
    const std::optional<local_days> first = ReadIsoDate(timeTable.Cell(TimeTableCol::Day, 2));
    const std::optional<local_days> to = ReadIsoDate(start);
    if (!first || !to) return false;
    for (int row = 2; row < timeTable.RowCount(); ++row) {
        const std::optional<local_days> day = ReadIsoDate(timeTable.Cell(TimeTableCol::Day, row));
        if (!day) continue;
        const auto offset = (*day - *first).count();
        // Only events from the first day up to 10 days after it are moved. Others, and rows whose
        // day can't be read, keep their day, and the function still returns true.
        if (offset < 0 || offset > 10) continue;
        const local_days moved = *to + std::chrono::days(offset);
        // Local and system days count from the same epoch, so this only changes the type and
        // applies no time zone.
        timeTable.SetCell(TimeTableCol::Day, row,
                          FormatDateFile(std::chrono::year_month_day(
                              std::chrono::sys_days(moved.time_since_epoch()))));
    }
    return true;
}

}  // namespace tw
