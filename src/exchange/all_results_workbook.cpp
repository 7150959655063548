/*
 * Turns the entries of the timetable's events into rows of a single worksheet and saves it as an
 * .xls file. ExportResultsWorkbook builds the whole book in memory first, then makes the folder,
 * then saves, so a conversion error leaves the disk alone. BuildResultsWorkbook walks the
 * timetable and, event by event, refills the shared GridResults, sorts it and ranks the entries in
 * that order while writing them; the steps depend on one another in that sequence. The kind picks
 * the score column, the sheet and file names, and whether an entry gives one row or one per
 * swimmer.
 */
#include "exchange/all_results_workbook.h"

#include <cerrno>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/name_tables.h"
#include "data/text_helpers.h"
#include "editor/record_editor.h"
#include "platform/convert/convert.h"
#include "platform/files/data_path.h"

namespace tw {

namespace {

constexpr std::string_view kXlsFolder = "\\Exports\\xls\\";
constexpr int kFirstLine = 7;  // row 8 of the sheet

// These kinds rank by the championship total, but only in events that carry a score over;
// elsewhere they use the plain score, as the routine kinds do.
bool Overall(int kind) {
    return kind == ResultsWorkbookKind::OverallIndividual ||
           kind == ResultsWorkbookKind::OverallClubs;
}
bool Clubs(int kind) {
    return kind == ResultsWorkbookKind::RoutineClubs || kind == ResultsWorkbookKind::OverallClubs;
}

// Serves as the sheet's name and, lowercased, as the end of the file name, so a change here
// renames exported files too. A kind outside the listed ones gets the routine individual name.
std::string_view SheetName(int kind) {
    switch (kind) {
        case ResultsWorkbookKind::OverallIndividual:
            return "Overall Results individual";
        case ResultsWorkbookKind::RoutineClubs:
            return "Routine Results clubs";
        case ResultsWorkbookKind::OverallClubs:
            return "Overall Results clubs";
        default:
            return "Routine Results individual";
    }
}

XlsFormat Style(XlsAlignH alignH, XlsAlignV alignV, std::string numFormat = "General") {
    XlsFormat format;
    format.font.size = 12;
    format.alignH = alignH;
    format.alignV = alignV;
    format.numFormat = std::move(numFormat);
    return format;
}

struct ResultStyles {
    XlsFormat heading = [] {
        XlsFormat format = Style(XlsAlignH::Left, XlsAlignV::Centre);
        format.font.bold = format.font.underline = true;
        return format;
    }();
    XlsFormat event = Style(XlsAlignH::Left, XlsAlignV::Centre);
    XlsFormat whole = Style(XlsAlignH::Centre, XlsAlignV::Bottom, "0");
    XlsFormat score = Style(XlsAlignH::Right, XlsAlignV::Bottom, "0.00");
    XlsFormat text = Style(XlsAlignH::Left, XlsAlignV::Bottom);
};

// The non-blank names of a ";"-separated list, as stored.
std::vector<std::string> ListNames(std::string_view list) {
    // Blank pieces are dropped, but a kept name keeps its spaces, which matters because
    // memberships are looked up by exact text. "Ann;; Bea" gives "Ann" and " Bea"; the last piece
    // needs no closing ";".
    std::vector<std::string> names;
    for (size_t end = list.find(';'); end != std::string_view::npos; end = list.find(';')) {
        if (!TrimView(list.substr(0, end)).empty()) names.emplace_back(list.substr(0, end));
        list.remove_prefix(end + 1);
    }
    if (!TrimView(list).empty()) names.emplace_back(list);
    return names;
}


}  // namespace

std::filesystem::path ResultsWorkbookPath(const std::filesystem::path& dataFolder,
                                          std::string_view joinedTitle, int kind,
                                          CodePage codePage) {
    std::string suffix = "-" + std::string(SheetName(kind)) + ".xls";
    for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return DataPath(dataFolder, kXlsFolder) / DiskFileName(joinedTitle, suffix, codePage);
}

void BuildResultsWorkbook(Competition& competition, std::string_view joinedTitle, int kind,
                          XlsWriter& book) {
    MainFormStore& store = competition.main;
    const CompetitionSettings& settings = store.Settings;
    const StringGrid& timeTable = store.GridTimeTable;
    StringGrid& results = store.GridResults;
    const ResultStyles styles;

    XlsSheet& sheet = book.AddSheet(SheetName(kind));
    sheet.SetMarginLeft(0.5);
    sheet.SetMarginRight(0.5);
    sheet.SetMarginTop(0.5);
    sheet.SetMarginBottom(0.5);
    sheet.SetPaper(settings.PageSize == 1 ? XlsPaper::A4 : XlsPaper::Letter);
    sheet.WriteStr(2, 0, Trim(ReplaceAll("&", "and", joinedTitle)), styles.heading);
    sheet.WriteStr(3, 0, Trim(ReplaceAll("&", "and", settings.Location)), styles.heading);
    sheet.WriteStr(4, 0, settings.Start + " to " + settings.End, styles.heading);
    constexpr std::string_view kHeadings[] = {"EVENT",   "RANK",         "ORDER", "SCORE",
                                              "SWIMMER", "CLUB/COUNTRY", "MEMB#"};
    for (int col = 0; col < 7; ++col) sheet.WriteStr(6, col, kHeadings[col], styles.heading);

    // The first row of each exact name counts, as the Swimmers page lists them.
    std::unordered_map<std::string_view, std::string_view> memberships;
    // The map's keys and values are views into this grid's cells, so it is usable only while the
    // grid stays unchanged.
    const StringGrid& competitors = store.GridCompetitors;
    for (int row = 1; row < competitors.RowCount(); ++row)
        memberships.try_emplace(competitors.Cell(SwimmerCol::Name, row),
                                competitors.Cell(SwimmerCol::Number, row));
    // A name that the swimmers' grid lacks gives empty text, leaving the MEMB# cell blank instead
    // of failing the export.
    const auto membership = [&](std::string_view name) -> std::string {
        const auto found = memberships.find(name);
        return found == memberships.end() ? std::string() : std::string(found->second);
    };

    const std::vector<std::string> groupItems = AgeGroupItems(store);
    int line = kFirstLine;
    for (int row = 2; row < timeTable.RowCount(); ++row) {
        const auto cell = [&](int col) -> const std::string& { return timeTable.Cell(col, row); };
        const int item =
            SelectAgeGroupItem(groupItems, store.AgeGroupTable, cell(TimeTableCol::Group));
        const std::string group =
            SelectedAgeGroupIndex(groupItems, item, store.AgeGroupTable, false);
        const std::string groupName =
            item < static_cast<int>(groupItems.size()) ? groupItems[static_cast<size_t>(item)] : "";
        const int e = StrToIntDef(cell(TimeTableCol::Event), -1);
        const int r = StrToIntDef(cell(TimeTableCol::Type), -1);
        // Only the exact text "0" switches carry-over off; a blank cell counts as carrying over.
        const bool carriesOver = cell(TimeTableCol::CarryOverPercent) != "0";
        const int scoreCol =
            Overall(kind) && carriesOver ? EntryCol::ChampionshipTotal : EntryCol::Score;
        LoadEventRoutines(store, group, cell(TimeTableCol::Event), cell(TimeTableCol::Type), false);
        if (results.RowCount() <= 1) continue;
        // Ranking below compares an entry only with the one before it, so equal scores must
        // already be neighbours.
        SortGridByScoreField(results, scoreCol, 0, false);

        std::string eventText = groupName + " " + IndexedName(store.EventTable, e, settings.Language);
        if (e != 0) eventText.append(" ").append(IndexedName(store.PhaseTable, r, settings.Language));
        // A reporting name replaces the whole text, age group and phase included.
        if (!Trim(cell(TimeTableCol::ReportingName)).empty())
            eventText = cell(TimeTableCol::ReportingName);

        int running = 0;
        int rank = 0;
        bool afterVisitor = false;
        const std::string* previousScore = nullptr;
        for (int entry = 1; entry < results.RowCount(); ++entry) {
            // Skipped before any counting, so a "PRE" entry neither uses up a place nor affects
            // the rank of the next one.
            if (results.Cell(EntryCol::Status, entry) == "PRE") continue;
            const std::string& score = results.Cell(scoreCol, entry);
            // An entry after a visitor takes the visitor's place: visitors are ranked but place
            // nobody below them.
            if (!afterVisitor) ++running;
            // Equal score text shares the rank and the next different score skips ahead: 80, 75,
            // 75, 70 rank 1, 2, 2, 4. If the 75 in 80, 75, 70 is a visitor, `running` stays at 2
            // and the 70 also ranks 2.
            rank = previousScore && *previousScore == score ? rank : running;
            previousScore = &score;
            afterVisitor = results.Cell(EntryCol::Visitor, entry) == "1";

            const double order =
                static_cast<double>(StrToFloat(results.Cell(EntryCol::Order, entry)));
            // A blank score is written as 0, while other text that is not a number throws.
            const double points = score.empty() ? 0.0 : static_cast<double>(StrToFloat(score));
            const std::string club =
                TeamDisplayName(results, entry, false, competition.members.GridAllClubs);
            const std::vector<std::string> members =
                ListNames(results.Cell(EntryCol::Swimmers, entry));
            const auto write = [&](const std::string& swimmer, const std::string& number) {
                sheet.WriteStr(line, 0, eventText, styles.event);
                sheet.WriteNum(line, 1, rank, styles.whole);
                sheet.WriteNum(line, 2, order, styles.whole);
                sheet.WriteNum(line, 3, points, styles.score);
                sheet.WriteStr(line, 4, swimmer, styles.text);
                sheet.WriteStr(line, 5, club, styles.text);
                sheet.WriteStr(line, 6, number, styles.text);
                ++line;
            };
            if (Clubs(kind)) {
                // The one row of an entry carries the membership number of the first listed
                // swimmer and no name.
                write("", members.empty() ? "" : membership(members.front()));
                continue;
            }
            // An entry that lists neither swimmers nor reserves gets no row here, though it has
            // already taken its rank.
            for (const std::string& member : members) write(member, membership(member));
            for (const std::string& reserve : ListNames(results.Cell(EntryCol::Reserves, entry)))
                write("[R] " + reserve, membership(reserve));
        }
    }
}

FileResult ExportResultsWorkbook(Competition& competition, std::string_view joinedTitle, int kind) {
    const CodePage codePage = CompetitionCodePage(competition.main.Settings);
    XlsWriter book(codePage);
    BuildResultsWorkbook(competition, joinedTitle, kind, book);
    const std::filesystem::path& folder = competition.main.DataFolder;
    // The folder comes after the build and before the save; failing to make it is reported as an
    // I/O error on the folder's path.
    if (!EnsureFolder(folder, kXlsFolder)) return {EIO, DataPath(folder, kXlsFolder)};
    return book.Save(ResultsWorkbookPath(folder, joinedTitle, kind, codePage));
}

}  // namespace tw
