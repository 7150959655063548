/*
 * Turns one figures event into a printable workbook in three steps: read, lay out, save.
 * ReadGraphSheetsEvent asks for the event, reloads and sorts the store's results grid, has the
 * stations confirmed and gathers plain labels in a GraphSheetsInput. BuildGraphSheets works from
 * that input alone, so the layout never touches the store or the screen, and SaveWorkbook writes
 * the models it returns. ExportFigureGraphSheets runs the steps in that order, on rotation ranges
 * that belong to its caller and are changed in place.
 */
#include "results/graph_sheets.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "data/competition_files.h"
#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/panel_codes.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/files/data_path.h"
#include "reports/report_helpers.h"

namespace tw {

namespace {

// A portrait page has 20 rows of boxes, a landscape page two grids of 10 columns, so both turn the
// page after the same number of labels. kLinesPerPage has to stay twice kSlotsPerGrid.
constexpr int kLinesPerPage = 20;
constexpr int kSlotsPerGrid = 10;
// Counted from title row t, both layouts end on row t + 26: portrait with boxes from t + 7,
// landscape with its second grid from t + 17. The step to the next page relies on this.
constexpr int kBlockRows = 27;  // the title row to the last row of boxes

// Keys of the style list filled in StationSheet. Cells name their look by one of these, so a new
// key needs an entry there too.
constexpr std::string_view kTitle = "title";
constexpr std::string_view kSubtitle = "subtitle";
constexpr std::string_view kLabel = "label";
constexpr std::string_view kBox = "box";
constexpr std::string_view kHeading = "heading";

XlsFormat Looks(XlsFont font, XlsAlignH h, XlsAlignV v, bool borders) {
    XlsFormat format;
    format.font = std::move(font);
    format.alignH = h;
    format.alignV = v;
    if (borders) format.SetBorder(XlsBorder::Thin);
    return format;
}

// Makes the worksheet before any page is on it. Landscape gets a narrow first column for the row
// headings and ten for swimmers; portrait gets ten equal ones for the number, seven judges, total
// and penalty.
XlsSheetModel StationSheet(const GraphSheetsInput& input, int figure) {
    const bool landscape = input.layout == GraphLayout::Landscape;
    const XlsFont titleFont{.name = "Arial", .size = 16, .bold = true};
    const XlsFont subtitleFont{.name = "Arial", .size = 12, .bold = true};
    const XlsFont labelFont{.name = "Arial", .size = 12, .underline = true};
    const XlsFont smallFont{.name = "Arial", .size = 10, .bold = true};
    XlsSheetModel sheet;
    sheet.name = "Figure " + std::to_string(figure);
    sheet.styles = {
        {std::string(kTitle), Looks(titleFont, XlsAlignH::Centre, XlsAlignV::Centre, false)},
        {std::string(kSubtitle), Looks(subtitleFont, XlsAlignH::Centre, XlsAlignV::Centre, false)},
        {std::string(kLabel), Looks(labelFont, XlsAlignH::Left, XlsAlignV::Bottom, false)},
        {std::string(kBox),
         Looks(landscape ? smallFont : subtitleFont, XlsAlignH::Centre, XlsAlignV::Centre, true)},
        {std::string(kHeading), Looks(smallFont, XlsAlignH::Centre, XlsAlignV::Centre, true)},
    };
    sheet.margin = 0.5;
    sheet.gridlines = false;
    sheet.paper = input.a4 ? XlsPaper::A4 : XlsPaper::Letter;
    sheet.landscape = landscape;
    if (landscape) {
        sheet.Columns(0, 0, 6.5);
        sheet.Columns(1, 10, 10);
    } else {
        sheet.Columns(0, 9, 9);
    }
    return sheet;
}

// The heading rows, the grid and its empty boxes of a page whose title is on row `t`.
void WriteBlock(XlsSheetModel& sheet, const GraphSheetsInput& input, int figure, int t) {
    const bool landscape = input.layout == GraphLayout::Landscape;
    const int lastCol = landscape ? 10 : 9;
    sheet.rowHeights[t] = 20;
    sheet.merges.push_back({t, t, 0, lastCol});
    sheet.Text(t, 0, "FIGURE GRAPH SHEET", kTitle);
    sheet.merges.push_back({t + 1, t + 1, 0, lastCol});
    sheet.Text(t + 1, 0, input.competition, kSubtitle);
    // Row t + 6 is included: it stays the low heading row in portrait, while in landscape it is
    // the top of the first grid and is raised to 21 further down.
    for (int row = t + 1; row <= t + 6; ++row) sheet.rowHeights[row] = 12.75;
    sheet.Text(t + 2, 0, "Date: " + input.day, kLabel);
    sheet.Text(t + 4, 0, "Figure Name: " + input.figureNames[static_cast<size_t>(figure - 1)],
               kLabel);
    sheet.Text(t + 4, 5, "Panel: " + std::to_string(figure), kLabel);
    sheet.Text(t + 4, 7, input.eventTitle, kLabel);
    if (!landscape) {
        sheet.Text(t + 6, 0, "Comp #", kHeading);
        for (int judge = 1; judge <= 7; ++judge)
            sheet.Text(t + 6, judge, "Judge " + std::to_string(judge), kHeading);
        sheet.Text(t + 6, 8, "Total", kHeading);
        sheet.Text(t + 6, 9, "Penalty", kHeading);
        // Twenty rows, one for each label of a page (kLinesPerPage).
        for (int row = t + 7; row <= t + 26; ++row) {
            sheet.rowHeights[row] = 30;
            sheet.StyleRange(row, 0, 9, kBox);
        }
        return;
    }
    // Each grid takes ten rows: the swimmers' labels, seven judges, total and penalty. The first
    // ends on t + 15, which leaves row t + 16 empty between the two.
    for (const int top : {t + 6, t + 17}) {
        sheet.Text(top, 0, "Judge #", kHeading);
        for (int judge = 1; judge <= 7; ++judge)
            sheet.Text(top + judge, 0, std::to_string(judge), kHeading);
        sheet.Text(top + 8, 0, "Total", kHeading);
        sheet.Text(top + 9, 0, "Pen.", kHeading);
        for (int row = top; row <= top + 9; ++row) {
            sheet.rowHeights[row] = 21;
            sheet.StyleRange(row, 1, 10, kBox);
        }
    }
}

}  // namespace

std::string GraphEntryLabel(const StringGrid& results, int row) {
    if (row <= 0) return {};
    std::string label = results.Cell(EntryCol::Order, row);
    // The suffix goes on before the prefix, so an entry with order 12 that is both late and
    // scratched reads "SCR-12A".
    if (results.Cell(EntryCol::Late, row) == "1") label += "A";
    if (results.Cell(EntryCol::Status, row) == "SCR") label = "SCR-" + label;
    return label;
}

std::vector<XlsSheetModel> BuildGraphSheets(const GraphSheetsInput& input) {
    const bool landscape = input.layout == GraphLayout::Landscape;
    std::vector<XlsSheetModel> sheets;
    for (const GraphSheetsInput::Station& station : input.stations) {
        XlsSheetModel sheet = StationSheet(input, station.figure);
        int t = 1;  // the title row of the page being filled
        int line = 0;
        // A page is owed, not yet drawn. The block is written only when a label arrives for it, so
        // exactly 20 labels give one page and no empty second one.
        bool due = true;
        for (const std::string& label : station.labels) {
            if (due) {
                WriteBlock(sheet, input, station.figure, t);
                due = false;
                line = 0;
            }
            if (!landscape)
                sheet.Text(t + 7 + line, 0, label, kBox);
            else if (line < kSlotsPerGrid)
                sheet.Text(t + 6, line + 1, label, kBox);
            else
                sheet.Text(t + 17, line - kSlotsPerGrid + 1, label, kBox);
            // The first page runs from row 1 to row 27, the break is set at 28 and the next title
            // goes on 29, so pages repeat every 28 rows with one blank row between blocks.
            if (line + 1 == kLinesPerPage) {
                const int lastRow = t + kBlockRows - 1;
                sheet.pageBreaks.push_back(lastRow + 1);
                t = lastRow + 2;
                due = true;
            } else {
                ++line;
            }
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

bool SaveWorkbook(const std::vector<XlsSheetModel>& sheets, const std::filesystem::path& path,
                  CodePage codePage, Ui& ui) {
    XlsWriter book(codePage);
    for (const XlsSheetModel& sheet : sheets) WriteSheet(sheet, book);
    const FileResult saved = book.Save(path);
    if (saved) return true;
    ui.Message(MessageKind::Error, WorkbookNotSaved(saved, codePage));
    return false;
}

std::optional<GraphSheetsInput> ReadGraphSheetsEvent(GraphLayout layout, Competition& competition,
                                                     Ui& ui, const EventPicker& pickEvent,
                                                     const RotationWindow& showRotation,
                                                     RotationRanges& ranges) {
    MainFormStore& store = competition.main;
    const CompetitionSettings& settings = store.Settings;
    const std::optional<FiguresEvent> event = PickFiguresEvent(store, ui, pickEvent);
    if (!event) return std::nullopt;
    const EventChoice& choice = event->choice;
    const StringGrid& timetable = store.GridTimeTable;
    const int row = event->row;

    // The last argument loads the groups merged into this event together, without the question
    // that LoadAnalysedRoutines asks.
    LoadEventRoutines(store, choice.group, "0", "6", true);
    StringGrid& results = store.GridResults;
    // Has to come before the swimmers are collected: the rotation works with row numbers of this
    // grid, and a later sort would put other swimmers' labels at the stations.
    SortScoringRowsByOrder(results);
    GraphSheetsInput input;
    input.layout = layout;
    input.eventTitle = FormatEventTitle(timetable, PickedEventOf(store, choice), true);
    input.day = timetable.Cell(TimeTableCol::Day, row);
    input.competition = settings.Title1.substr(0, 30) + " " + settings.Title2;
    input.a4 = settings.PageSize != 0;
    const int group = StrToInt(choice.group);
    // A group outside the table leaves the four names empty, and the sheets then print "Figure
    // Name: " with nothing after it.
    for (size_t n = 0; n < input.figureNames.size(); ++n)
        if (AgeGroupTableType::Contains(group))
            input.figureNames[n] = store.AgeGroupTable[group].figures[n].text;

    const std::vector<int> swimmers = RotationSwimmers(results);
    PrepareRotation(ranges, static_cast<int>(swimmers.size()), event->figures);
    // The window is optional; without one the prepared ranges are used as they stand. The stations
    // are worked out only afterwards, so that they follow what was changed in it.
    if (showRotation) showRotation(ranges);
    // Portrait has a "Comp #" column heading, landscape has none and carries the words in each
    // swimmer's label. The "PRE-" labels go without it.
    const std::string prefix = layout == GraphLayout::Landscape ? "Comp # " : "";
    for (int figure = 1; figure <= 4; ++figure) {
        const StationEntries entries = StationRows(ranges, figure, swimmers);
        if (!entries.station) continue;
        GraphSheetsInput::Station station;
        station.figure = figure;
        // The pre-swimmers swim first at every station, before its first range.
        if (!entries.first.empty())
            for (int i = 1; i <= ranges.preSwimmers; ++i)
                station.labels.push_back("PRE-" + std::to_string(i));
        for (const std::vector<int>* part : {&entries.first, &entries.second})
            for (const int r : *part)
                station.labels.push_back(prefix + GraphEntryLabel(results, r));
        input.stations.push_back(std::move(station));
    }
    // The suffix differs by layout, so exporting one event in both leaves two files instead of one
    // replacing the other.
    input.fileName =
        DiskFileName(input.eventTitle + (layout == GraphLayout::Landscape ? "-outside" : "-middle"),
                     ".xls", CompetitionCodePage(competition.main.Settings));
    return input;
}

// The return value tells only whether an event was chosen. A folder that cannot be made is
// reported and still gives true.
bool ExportFigureGraphSheets(GraphLayout layout, Competition& competition, Ui& ui, Shell& shell,
                             const EventPicker& pickEvent, const RotationWindow& showRotation,
                             RotationRanges& ranges) {
    const std::optional<GraphSheetsInput> input =
        ReadGraphSheetsEvent(layout, competition, ui, pickEvent, showRotation, ranges);
    if (!input) return false;
    const MainFormStore& store = competition.main;
    constexpr std::string_view kFolder = "\\Exports\\xls\\";
    if (!EnsureFolder(store.DataFolder, kFolder)) {
        ShowFileError(ui, "Cannot create folder", DataPath(store.DataFolder, kFolder), errno);
        return true;
    }
    const std::filesystem::path file =
        DataPath(store.DataFolder, std::string(kFolder) + input->fileName);
    SaveWorkbook(BuildGraphSheets(*input), file, CompetitionCodePage(store.Settings), ui);
    shell.ShowWritten(file);
    return true;
}

}  // namespace tw
