/*
 * Builds two workbooks from the entries of one timetable event: a blank scoresheet for judges to
 * fill in, and a one-row-per-entry list for a live stream. Both builders first load the event into
 * the competition's shared results grid and sort it by order, then read their rows from that grid,
 * so building either one changes program state. The scoresheet also takes officials, weights and
 * elements from the timetable row, and gives each entry a block of score rows that depends on the
 * scoring system. The export functions hand a builder to the common save routine as a callback.
 */
#include "exchange/virtual_scoring.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/name_tables.h"
#include "data/panel_codes.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "reports/report_forms.h"
#include "scoring/judge_grids.h"

namespace fs = std::filesystem;

namespace tw {

namespace {

// Heading, judge lines and alternates line are all padded to this width, which is what puts a
// panel's names under its caption.
constexpr int kNameWidth = 25;

// Both builders call this before they touch store.GridResults, which holds the entries of one
// event at a time.
void LoadEntries(Competition& competition, int timeTableRow) {
    MainFormStore& store = competition.main;
    const StringGrid& timeTable = store.GridTimeTable;
    LoadEventRoutines(store, timeTable.Cell(TimeTableCol::Group, timeTableRow),
                      timeTable.Cell(TimeTableCol::Event, timeTableRow),
                      timeTable.Cell(TimeTableCol::Type, timeTableRow), true);
    // The builders write entries in grid order, so this sort decides the order on the sheets.
    SortScoringRowsByOrder(store.GridResults);
}

// The order number as the start list shows it: a late entry's with "A".
std::string OrderText(const StringGrid& results, int row) {
    // Order "7" with Late "1" gives "7A"; the result is text, not a number.
    return results.Cell(EntryCol::Order, row) +
           (results.Cell(EntryCol::Late, row) == "1" ? "A" : "");
}

// The texts of a ";"-framed list, in order.
std::vector<std::string> ListItems(std::string list) {
    // The leading ";" is dropped so that it yields no empty first item. An item counts only when a
    // ";" closes it: ";A;B;" gives A and B, while ";A;B" gives A alone.
    if (list.starts_with(';')) list.erase(0, 1);
    std::vector<std::string> items;
    for (size_t start = 0, end; (end = list.find(';', start)) != std::string::npos;
         start = end + 1)
        items.push_back(list.substr(start, end - start));
    return items;
}

// The seats of an event's officials list after its six general officials: each panel's judges
// and its alternate; missing seats are blank.
struct Officials {
    std::vector<std::vector<std::string>> judges;  // [panel][judge]
    std::vector<std::string> alternates;           // [panel]
};

// Splits the "^"-framed list into seats and deals them out panel by panel, judges first and then
// the alternate. With 5 judges per panel, the first panel takes seats 6 to 10 and alternate 11,
// and the second starts at 12. Under the 2022 system the third panel has syncJudges seats instead,
// so the count must match the one the list was written with, or later names shift.
Officials ReadOfficials(std::string list, int panels, int judges, int syncJudges,
                        bool system2022) {
    if (list.starts_with('^')) list.erase(0, 1);
    std::vector<std::string> seats;
    for (size_t start = 0, end; (end = list.find('^', start)) != std::string::npos;
         start = end + 1)
        seats.push_back(list.substr(start, end - start));
    size_t next = 6;
    // Past the end of the list this returns blanks, so a short or empty list still gives every
    // panel its full number of seats and an alternate.
    auto take = [&] { return next < seats.size() ? seats[next++] : (++next, std::string()); };
    Officials officials;
    for (int p = 1; p <= panels; ++p) {
        const int count = system2022 && p == 3 ? syncJudges : judges;
        std::vector<std::string> panel;
        for (int n = 0; n < count; ++n) panel.push_back(take());
        officials.judges.push_back(std::move(panel));
        officials.alternates.push_back(take());
    }
    return officials;
}

// A judge number beyond the panel gives a blank, but the panel index is not checked and must be
// below the number of panels read.
std::string Seat(const Officials& officials, int panel, int judge) {
    const auto& seats = officials.judges[static_cast<size_t>(panel)];
    return judge < static_cast<int>(seats.size()) ? seats[static_cast<size_t>(judge)]
                                                  : std::string();
}

// What the virtual scoresheet needs of the event's timetable row.
struct EventRow {
    const StringGrid& timeTable;
    int row;

    // Returns a reference into the timetable grid, so the grid must outlive the row and the cell
    // must not be rewritten while the reference is in use.
    const std::string& Cell(int col) const { return timeTable.Cell(col, row); }
    bool FreeRoutine() const { return Cell(TimeTableCol::TextOption) == "2"; }
    bool LearnToTrain() const { return Cell(TimeTableCol::CustomFiguresTitles) == "1"; }
    // Weight of panel p (0..2) of a free or a technical routine, as typed.
    const std::string& FreeWeight(int p) const { return Cell(TimeTableCol::Free1 + p); }
    const std::string& TechWeight(int p) const { return Cell(TimeTableCol::TechR1 + p); }
};

constexpr std::array<std::string_view, 3> kLearnToTrainPanels{"Execution ", "Artistic Impression ",
                                                              "Synchronization "};

// The officials heading's three panel captions.
std::array<std::string, 3> HeadingPanels(const EventRow& event, bool system2022, int language) {
    // The 2022 captions are fixed and carry no weight; the other systems append the weight typed
    // in the timetable, as in "30%".
    if (system2022) return {"Elements", "Artistic Impression", "Synchronization"};
    std::array<std::string, 3> names;
    for (int p = 0; p < 3; ++p) {
        const size_t i = static_cast<size_t>(p);
        if (!event.FreeRoutine())
            names[i] = std::string(PanelNameTable[9 + i].In(language)) + " " +
                       event.TechWeight(p) + "%";
        else if (event.LearnToTrain())
            names[i] = std::string(kLearnToTrainPanels[i]) + event.FreeWeight(p) + "%";
        else
            names[i] = std::string(PanelNameTable[6 + i].In(language)) + " " +
                       event.FreeWeight(p) + "%";
    }
    return names;
}

// The labels of an entry's score rows under the classic or 3-panel system.
std::vector<std::string> ScoreRowLabels(const EventRow& event, ScoringSheetKind kind, int panels,
                                        int language) {
    std::vector<std::string> labels;
    // A technical routine gets seven rows whatever the panel count: two weighted panels, then five
    // elements. An element's label is part 2 of its timetable cell followed by part 1 with one
    // decimal; a part 1 that is not a number counts as 0.
    if (kind == ScoringSheetKind::TechnicalRoutine) {
        for (int p = 0; p < 2; ++p)
            labels.push_back(std::string(PanelNameTable[9 + static_cast<size_t>(p)].english) +
                             event.TechWeight(p) + "%");
        for (int e = 0; e < 5; ++e) {
            const std::string& cell = event.Cell(TimeTableCol::Element1 + e);
            labels.push_back(TimetableElementPart(cell, 2) + " " +
                             FormatFloat("0.0", StrToFloatDef(TimetableElementPart(cell, 1), 0)));
        }
        return labels;
    }
    const std::string& option = event.Cell(TimeTableCol::TextOption);
    for (int p = 0; p < panels; ++p) {
        // The p < 3 test keeps the index inside kLearnToTrainPanels and the three weight columns;
        // a further panel falls through to the general captions.
        if (event.FreeRoutine() && p < 3) {
            const size_t i = static_cast<size_t>(p);
            labels.push_back(event.LearnToTrain()
                                 ? std::string(kLearnToTrainPanels[i]) + event.FreeWeight(p) + "%"
                                 : std::string(PanelNameTable[6 + i].english) +
                                       event.FreeWeight(p) + "%");
        } else {
            labels.push_back(p == 0 ? PanelLongCaption(panels, option, language)
                                    : PanelLongCaption2(panels, option, language));
        }
    }
    return labels;
}

}  // namespace

// Splits at the first comma: "Doe,Jane" becomes "Jane Doe". Spaces are not trimmed, so "Doe, Jane"
// keeps a leading space, and a name without a comma gets a trailing one.
std::string ReorderCommaName(std::string_view name) {
    const size_t comma = name.find(',');
    if (comma == std::string_view::npos) return std::string(name) + " ";
    return std::string(name.substr(comma + 1)) + " " + std::string(name.substr(0, comma));
}

// Rows are placed from the number of judges. With 5 judges, the judges' names fill rows 7 to 11,
// the alternates row 12, row 13 stays empty, the table heading is row 14 and the first entry row
// 15. Changing one of these offsets means changing the merge, heading and formatting ranges with
// it.
Workbook BuildVirtualScoresheet(Competition& competition, const VirtualSheetEvent& event) {
    MainFormStore& store = competition.main;
    const EventRow row{store.GridTimeTable, event.timeTableRow};
    const int code = StrToIntDef(row.Cell(TimeTableCol::Panels), 0);
    // Without a layout the sheet falls back to the classic rows, so event.layout2022 is
    // dereferenced below only when it is set.
    const bool system2022 = event.system2022 && event.layout2022 != nullptr;
    const int judges = JudgesPerPanel(code);
    const int panels = system2022 ? 3 : PanelCount(code);
    // PanelOfSystem's result serves here as the number of judges on the third panel; it stays 0
    // outside the 2022 system.
    const int syncJudges = system2022 ? PanelOfSystem(code) : 0;
    const int lastMarkCol = judges + 6;  // the judges, then two alternates, from column D
    // Must come before the entry loop, which reads what this puts in store.GridResults.
    LoadEntries(competition, event.timeTableRow);

    Workbook book(CompetitionCodePage(store.Settings));
    Worksheet& sheet = book.ActiveSheet();
    sheet.SetName(
        EventSheetName(SafeFileName(event.listedText, CompetitionCodePage(store.Settings))));

    // Titles and officials, each line over columns A to L.
    for (int r = 2; r <= judges + 8; ++r) sheet.Merge({r, 1, r, 12});
    sheet.SetHorizontalAlignment({2, 1, 4, 12}, HAlign::Centre);
    sheet.SetValue(2, 1, store.Settings.Title1);
    sheet.SetValue(3, 1, store.Settings.Title2);
    sheet.SetFontColor({2, 1, 3, 1}, kBlue);
    sheet.SetFontSize({2, 1, 3, 1}, 12);
    sheet.SetValue(4, 1, event.listedText);
    sheet.SetBold({4, 1, 4, 1}, true);

    const Officials officials = ReadOfficials(row.Cell(TimeTableCol::Judge), panels, judges,
                                              syncJudges, system2022);
    // Five characters, as long as "J1   " and "Alt  " below, so the captions start in the same
    // column as the names.
    std::string heading = ".    ";
    for (const std::string& name : HeadingPanels(row, system2022, event.language))
        heading += PadRight(name, kNameWidth);
    sheet.SetValue(6, 1, heading);
    // Under the 2022 system the third panel is written apart, because its number of judges can
    // differ from that of the other two.
    const int panelsListed = system2022 ? 2 : panels;
    for (int n = 1; n <= judges; ++n) {
        std::string line = "J" + std::to_string(n) + "   ";
        for (int p = 0; p < panelsListed; ++p) line += PadRight(Seat(officials, p, n - 1), kNameWidth);
        if (system2022 && n <= syncJudges)
            line += "STC-" + PadRight(Seat(officials, 2, n - 1), kNameWidth);
        sheet.SetValue(6 + n, 1, line);
    }
    std::string alternates = "Alt  ";
    for (int p = 0; p < panelsListed; ++p) {
        const std::string& alternate = officials.alternates[static_cast<size_t>(p)];
        if (!system2022 && p == 2) alternates += "STC-";
        alternates += PadRight(alternate, kNameWidth);
    }
    // This panel's alternate is added only when there is one, so that no bare "STC-" is left on
    // the line.
    if (system2022 && !Trim(officials.alternates[2]).empty())
        alternates += "STC-" + PadRight(officials.alternates[2], kNameWidth);
    sheet.SetValue(judges + 7, 1, alternates);
    // Padding with spaces lines the names up only in a fixed-width font.
    sheet.SetFontName({6, 1, judges + 7, 1}, "Courier New");

    // The table's heading.
    const int headingRow = judges + 9;
    std::vector<std::string> columns{"Code", "Draw", "Team"};
    if (system2022) columns.push_back("DD");
    for (int n = 1; n <= judges; ++n) columns.push_back("J" + std::to_string(n));
    for (const char* text : {"Alt1", "Alt2", "Pen", "Comments"}) columns.push_back(text);
    for (size_t c = 0; c < columns.size(); ++c)
        sheet.SetValue(headingRow, static_cast<int>(c) + 1, columns[c]);

    const std::string& eventType = row.Cell(TimeTableCol::Event);
    const bool namesSwimmers = eventType == "0" || eventType == "1" || eventType == "2" ||
                               eventType == "12" || IsIndividualEvent(eventType);
    // Classic labels are the same for every entry, so they are made once. The 2022 rows depend on
    // the entry and come from its judge grid inside the loop.
    const std::vector<std::string> labels =
        system2022 ? std::vector<std::string>()
                   : ScoreRowLabels(row, event.kind, panels, event.language);
    StringGrid& results = store.GridResults;
    JudgeGridTwin grids;
    int r = headingRow + 1;
    // r is the entry's own row at the top of the loop and the last row of its block at the bottom;
    // ++r then moves to the next entry. With two labels, an entry on row 15 has score rows 16 and
    // 17, and the next entry starts on 18. Grid row 0 is skipped.
    for (int entry = 1; entry < results.RowCount(); ++entry, ++r) {
        const std::string& status = results.Cell(EntryCol::Status, entry);
        if (status != "OK") sheet.SetValue(r, 1, status);
        sheet.SetValue(r, 2, OrderText(results, entry));
        std::string name = Trim(TeamDisplayName(results, entry, false, competition.members.GridAllClubs));
        // Each ";" becomes a space and commas go, so ";Doe, Jane;Roe, Ann;" is added as "Doe Jane
        // Roe Ann".
        if (namesSwimmers)
            name += " - " + Trim(ReplaceAll(",", "",
                                            ReplaceAll(";", " ", results.Cell(EntryCol::Swimmers, entry))));
        sheet.SetValue(r, 3, "'" + name);
        sheet.SetHorizontalAlignment({r, 3, r, 3}, HAlign::Left);
        sheet.SetFontColor({r, 3, r, 3}, status == "SCR" ? kRed : kBlue);

        const int first = r + 1;
        if (system2022) {
            const int elements = event.layout2022->elements.ElementCount;
            BuildJudgeGrid2(grids, *event.layout2022, competition,
                            StrToIntDef(results.Cell(ResultsCol::SourceRow, entry), 0), false);
            // One line per element and six more, copied from the grid's first two columns into C
            // and D. With 7 elements that is 13 lines: the first 10 take marks with two decimals,
            // the last 3 whole numbers.
            for (int line = 1; line <= elements + 6; ++line) {
                sheet.SetValue(r + line, 3, "'" + grids.JudgeGrid.Cell(0, line));
                sheet.SetValue(r + line, 4, grids.JudgeGrid.Cell(1, line));
            }
            sheet.SetHorizontalAlignment({first, 3, r + elements + 6, 4}, HAlign::Right);
            sheet.SetNumberFormat({first, 4, r + elements + 3, lastMarkCol}, "0.00");
            sheet.SetNumberFormat({r + elements + 4, 4, r + elements + 6, lastMarkCol}, "0");
            // Moved on only after the writes and formats above, which all count from the entry's
            // own row.
            r += elements + 6;
        } else {
            for (size_t line = 0; line < labels.size(); ++line)
                sheet.SetValue(first + static_cast<int>(line), 3, "'" + labels[line]);
            if (!labels.empty())
                sheet.SetHorizontalAlignment({first, 3, r + static_cast<int>(labels.size()), 3},
                                             HAlign::Right);
            r += static_cast<int>(labels.size());
        }
        // An entry without score rows leaves r below first, and the range would run backwards.
        if (r >= first)
            SetRangeBorders(sheet, CellRange::Parse(ExcelCellName(4, first) + ":" +
                                                    ExcelCellName(lastMarkCol, r)));
    }

    // The entries' columns, from the empty line above the heading to the last block.
    const int lastRow = std::max(r - 1, headingRow);
    const int top = judges + 8;
    sheet.AutoFit({top, 1, lastRow, 3});
    // Column C is left out of the centring, so names stay left-aligned and row labels
    // right-aligned.
    sheet.SetHorizontalAlignment({top, 1, lastRow, 2}, HAlign::Centre);
    sheet.SetHorizontalAlignment({top, 4, lastRow, lastMarkCol}, HAlign::Centre);
    // The 2022 blocks have set their own formats by now, and a single format over the whole table
    // would replace them.
    if (!system2022) sheet.SetNumberFormat({top, 4, lastRow, lastMarkCol}, "0.0");
    sheet.SetColumnWidth(4, lastMarkCol, 4);
    sheet.SetValue(lastRow + 1, 1, std::string(kCreditLine));
    return book;
}

std::string VirtualScoresheetFileName(std::string_view listedText, CodePage codePage) {
    return DiskFileName("Virtual Scoring " + SafeFileName(listedText, codePage), ".xlsx", codePage,
                        ReservedCharacters::AsCleaned);
}

// The lambda captures by reference, so it has to run before this call returns. The file name and
// the saved result use the same code page.
SavedWorkbook ExportVirtualScoresheet(Competition& competition, const VirtualSheetEvent& event) {
    const CodePage codePage = CompetitionCodePage(competition.main.Settings);
    return SaveSpreadsheetExport(
        competition.main.DataFolder, VirtualScoresheetFileName(event.listedText, codePage),
        [&] { return BuildVirtualScoresheet(competition, event); }, codePage);
}

std::string VirtualScoresheetSavedText(const SavedWorkbook& saved) {
    return "The file\r" + ShownPath(saved.file.filename(), saved.codePage) +
           "\rHas been saved!\r\rUse it as a shared google worksheet.\rConsider it your virtual "
           "chits.";
}

// Entry n goes to row n + 1, under the headings. The Flag column gets a heading but no values.
Workbook BuildLiveStreamList(Competition& competition, int timeTableRow,
                             std::string_view listedText) {
    LoadEntries(competition, timeTableRow);
    const StringGrid& results = competition.main.GridResults;
    Workbook book(CompetitionCodePage(competition.main.Settings));
    Worksheet& sheet = book.ActiveSheet();
    sheet.SetName("LiveStream");
    std::vector<std::string> headings{"Event", "Order", "NOC", "Flag", "Team"};
    for (int n = 1; n <= 10; ++n) headings.push_back("Swimmer" + std::to_string(n));
    headings.push_back("Reserve1");
    headings.push_back("Reserve2");
    for (size_t c = 0; c < headings.size(); ++c)
        sheet.SetValue(1, static_cast<int>(c) + 1, headings[c]);

    const std::string eventText =
        SafeFileName(listedText, CompetitionCodePage(competition.main.Settings));
    for (int entry = 1; entry < results.RowCount(); ++entry) {
        const int r = entry + 1;
        sheet.SetValue(r, 1, "'" + eventText);
        sheet.SetValue(r, 2, OrderText(results, entry));
        const std::string& club = results.Cell(EntryCol::Club, entry);
        // The first dash splits the club: "ABC-Some Club" gives NOC "ABC" and team "Some Club".
        // Without a dash, NOC stays empty and the whole text is the team.
        const size_t dash = club.find('-');
        if (dash != std::string::npos) sheet.SetValue(r, 3, "'" + Trim(club.substr(0, dash)));
        sheet.SetValue(r, 5,
                       "'" + Trim(dash == std::string::npos ? club : club.substr(dash + 1)));
        // Ten swimmer columns: a longer list would run into the reserves.
        const std::vector<std::string> swimmers = ListItems(results.Cell(EntryCol::Swimmers, entry));
        for (size_t n = 0; n < swimmers.size() && n < 10; ++n)
            sheet.SetValue(r, 6 + static_cast<int>(n), "'" + ReorderCommaName(swimmers[n]));
        const std::vector<std::string> reserves = ListItems(results.Cell(EntryCol::Reserves, entry));
        // Columns 16 and 17 are the two reserve headings; further reserves are left out.
        for (size_t n = 0; n < reserves.size() && n < 2; ++n)
            sheet.SetValue(r, 16 + static_cast<int>(n), "'" + ReorderCommaName(reserves[n]));
    }
    return book;
}

// Every event is exported under the same file name; the event itself shows only in the sheet's
// first column.
SavedWorkbook ExportLiveStreamList(Competition& competition, int timeTableRow,
                                   std::string_view listedText) {
    // A fixed name, of the program's own characters.
    return SaveSpreadsheetExport(
        competition.main.DataFolder, kLiveStreamFileName,
        [&] { return BuildLiveStreamList(competition, timeTableRow, listedText); },
        CodePage::Windows1252);
}

}  // namespace tw
