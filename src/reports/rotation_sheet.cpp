/*
 * Builds the rotation sheet, on which up to four figure stations list the same swimmers from
 * different starting points. The event's results are loaded and sorted first; RotationSwimmers
 * then maps start positions to grid rows, PrepareRotation gives the stations their position
 * ranges, and StationRows turns those ranges back into rows to print. The ranges belong to the
 * caller and outlast one sheet, so a later call can reuse them. The grid must not be sorted again
 * between collecting the rows and printing them.
 */
#include "reports/rotation_sheet.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/panel_codes.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/text/blanks.h"
#include "platform/text/cp1252_literal.h"

namespace tw {

namespace {


// The sheet's title line. Chinese and Spanish sheets have no title of their own and take the
// English one.
std::string_view SheetTitle(int language) {
    switch (language) {
        case ReportLanguage::French:
            return "       FEUILLES DE ROTATION POUR LES FIGURES";
        case ReportLanguage::EnglishAndFrench:
            return "    FIGURES ROTATION SHEET - FEUILLES DE ROTATION POUR LES FIGURES";
        default:
            return "      FIGURES ROTATION SHEET";
    }
}

// "Smith Ann" from ";Smith, Ann;Brown, Eve;".
std::string FirstSwimmer(std::string_view members) {
    // With the leading ";" left in, the search below would stop at once and give an empty name. A
    // list without a further ";" is taken whole.
    if (!members.empty() && members.front() == ';') members.remove_prefix(1);
    return ReplaceAll(",", "", members.substr(0, members.find(';')));
}

// FirstSwimmer has dropped the commas from the name, so they are dropped from the participants'
// names as well before comparing. The first match wins when two participants share a name; no
// match gives an empty text.
std::string SwimmerNation(const StringGrid& competitors, std::string_view swimmer) {
    const std::string_view wanted = TrimView(swimmer);
    for (int row = 2; row < competitors.RowCount(); ++row)
        if (Trim(ReplaceAll(",", "", competitors.Cell(SwimmerCol::Name, row))) == wanted)
            return competitors.Cell(SwimmerCol::Country, row);
    return {};
}

// The virtual mark goes before the exhibition mark, and both hide the stored status. Otherwise
// "OK" prints as nothing and any other status as it stands.
std::string StatusText(const StringGrid& results, int row) {
    const std::string& status = results.Cell(EntryCol::Status, row);
    if (results.Cell(EntryCol::Virtual, row) == "1") return "[VT]";
    if (results.Cell(EntryCol::Exhibition, row) == "1") return "[EX]";
    return status == "OK" ? std::string() : status;
}

}  // namespace

void PrepareRotation(RotationRanges& ranges, int swimmers, int figures) {
    // Ranges are worked out afresh only when the number of swimmers differs from the last call;
    // with the same number the ranges already there are kept.
    ranges.defaultSplit = swimmers != ranges.swimmers;
    ranges.swimmers = swimmers;
    ranges.figures = figures;
    if (!ranges.defaultSplit) return;
    const int n = swimmers;
    ranges.start.fill(0);
    ranges.end.fill(0);
    ranges.maximum = n;
    // A station has up to two ranges: figure k keeps the first at index k and the second at k + 4,
    // so indexes 1 to 8 are used. Positions count from 1, and 0 means no range.
    auto set = [&](int figure, int s1, int e1, int s2, int e2) {
        ranges.start[static_cast<size_t>(figure)] = s1;
        ranges.end[static_cast<size_t>(figure)] = e1;
        ranges.start[static_cast<size_t>(figure + 4)] = s2;
        ranges.end[static_cast<size_t>(figure + 4)] = e2;
    };
    // Both are rounded down, so the swimmers left over go into the ranges that run to the end.
    const int t = n / 4;
    const int h = n / 2;
    switch (figures) {
        case 1:
            set(1, 1, n, 0, 0);
            break;
        // For 10 swimmers t is 2 and h is 5: station 1 takes 1 to 5, station 2 takes 3 to 5 and
        // then 1 to 2, station 3 takes 6 to 10, and station 4 takes 8 to 10 and then 6 to 7.
        case 2:
            // Each swimmer swims two figures: the first half of the start order figures 1 and
            // 2, the second half 3 and 4; a pair's second station starts a quarter further on.
            set(1, 1, h, 0, 0);
            set(2, t + 1, h, 1, t);
            set(3, h + 1, n, 0, 0);
            set(4, h + t + 1, n, h + 1, h + t);
            break;
        case 4:
            set(1, 1, n, 0, 0);
            // For 10 swimmers stations 2, 3 and 4 begin at 3, 5 and 7, run to 10 and then go back
            // to 1 for the rest. With fewer than four swimmers t is 0, so each starts at 1 and its
            // second range ends at 0, which StationRows leaves out.
            for (int j = 2; j <= 4; ++j) set(j, (j - 1) * t + 1, n, 1, (j - 1) * t);
            break;
        // All ranges stay 0 here, so StationRows reports no station.
        default:
            break;
    }
}

// The result's index is the start position less one and its values are grid rows, so the grid must
// already be in start order. Rows are counted from 1, which leaves 0 free to mean "no swimmer" in
// StationRows.
std::vector<int> RotationSwimmers(const StringGrid& results) {
    std::vector<int> swimmers;
    for (int r = 1; r < results.RowCount(); ++r)
        if (results.Cell(EntryCol::Status, r) != "PRE") swimmers.push_back(r);
    return swimmers;
}

StationEntries StationRows(const RotationRanges& ranges, int figure,
                           const std::vector<int>& swimmers) {
    StationEntries entries;
    const size_t k = static_cast<size_t>(figure);
    const int s1 = ranges.start[k];
    const int e1 = ranges.end[k];
    const int s2 = ranges.start[k + 4];
    const int e2 = ranges.end[k + 4];
    // Without a first range there is no station, even if a second one is set.
    if (s1 <= 0 || e1 <= 0) return entries;
    entries.station = true;
    auto add = [&](int first, int last, std::vector<int>& rows) {
        // A range may reach past the last swimmer: positions 9 to 12 with 10 swimmers give two
        // rows and then two zeros, so the entries still match the range's length.
        for (int position = first; position <= last; ++position)
            rows.push_back(static_cast<size_t>(position) <= swimmers.size()
                               ? swimmers[static_cast<size_t>(position - 1)]
                               : 0);
    };
    add(s1, e1, entries.first);
    if (s2 > 0 && e2 > 0) add(s2, e2, entries.second);
    return entries;
}

std::optional<FiguresEvent> PickFiguresEvent(const MainFormStore& store, Ui& ui,
                                             const EventPicker& pickEvent) {
    EventPickerSetup setup;
    setup.eventAndRound = false;
    std::optional<EventChoice> choice = pickEvent(setup);
    if (!choice) return std::nullopt;
    // The picker was asked for the group alone, so event and round are filled in here. They must
    // agree with the texts given to FindEventRow below and to LoadEventRoutines in
    // BuildRotationSheet.
    choice->event = 0;  // figures
    choice->round = 6;
    const StringGrid& timetable = store.GridTimeTable;
    const std::optional<int> found = FindEventRow(timetable, choice->group, "0", "6");
    if (!found) {
        ShowEventNotFound(ui);
        return std::nullopt;
    }
    FiguresEvent event{*choice, *found};
    event.figures = FigureCount(StrToInt(timetable.Cell(TimeTableCol::FiguresCount, *found)));
    const std::string& mergeGroup = timetable.Cell(TimeTableCol::MergeGroup, *found);
    // This only tells the operator about the merged event; the sheet for the chosen group is still
    // made.
    if (StrToInt(mergeGroup) != 0) {
        const std::string name = AgeGroupReportName(store, mergeGroup);
        ui.Message(MessageKind::Information,
                   {"This is a merged event. For the full rotation list, open " + name,
                    std::string("Épreuve fusionnée. Pour la liste complète de rotation, veuillez "
                                "ouvrir "_w) +
                        name});
    }
    return event;
}

// Returns false, with the layout untouched, when no event was picked or found. Lines are appended
// to the portrait layout, which must be empty or end on a full page at the start for the first
// figure to begin a page.
bool BuildRotationSheet(ReportForms& forms, Competition& competition, Ui& ui,
                        const EventPicker& pickEvent, const RotationWindow& showRotation,
                        RotationRanges& ranges) {
    MainFormStore& store = competition.main;
    const CompetitionSettings& settings = store.Settings;
    const int language = settings.OutputFormat;

    const std::optional<FiguresEvent> event = PickFiguresEvent(store, ui, pickEvent);
    if (!event) return false;
    const EventChoice& choice = event->choice;
    const StringGrid& timetable = store.GridTimeTable;
    const int row = event->row;
    const int figures = event->figures;
    const int group = StrToInt(choice.group);

    ReportLayout& layout = forms.portrait;
    layout.compDates.caption = FormatEventDate(timetable.Cell(TimeTableCol::Day, row),
                                               timetable.Cell(TimeTableCol::Start, row), settings);
    layout.title.caption = FormatEventTitle(timetable, PickedEventOf(store, choice), true);
    LoadEventRoutines(store, choice.group, "0", "6", true);
    StringGrid& results = store.GridResults;
    // Has to come before RotationSwimmers, which takes start positions from the order of the rows.
    SortScoringRowsByOrder(results);

    const bool byNation = settings.CountryMode == 1;
    // "Code" and "Draw", each with a blank, are as wide as the two columns of 5 that addRange
    // fills, and the name is padded to 41 in both places. A change to one of these widths must be
    // made in the other as well.
    auto heading = [&](int lang) {
        return TranslateLabel(lang, "Code") + " " + TranslateLabel(lang, "Draw") + " " +
               PadRight(TranslateLabel(lang, "Name"), 41) +
               TranslateLabel(lang, byNation ? "Nation" : "Club");
    };
    layout.headingEnglish.caption = heading(language);
    layout.headingFrench.caption = heading(ReportLanguage::French);

    // Start positions count the swimmers after the pre-swimmers.
    const std::vector<int> swimmers = RotationSwimmers(results);
    PrepareRotation(ranges, static_cast<int>(swimmers.size()), figures);
    // Shown after the default split and before the ranges are used, so that any change it makes
    // reaches the sheet; the number of pre-swimmers is read after it for the same reason.
    if (showRotation) showRotation(ranges);
    const int preSwimmers = ranges.preSwimmers;

    const int perPage = std::max(1, forms.LinesPerPage(LayoutKind::Portrait));
    std::vector<std::string>& lines = layout.lines;
    auto addRange = [&](const std::vector<int>& rows) {
        for (const int r : rows) {
            if (r == 0) continue;  // past the last swimmer
            const std::string swimmer = FirstSwimmer(results.Cell(EntryCol::Swimmers, r));
            // A late entry has "A" after its order number, so 12 prints as "12A", still within the
            // column of 5.
            std::string line =
                PadRight(StatusText(results, r), 5) +
                PadRight(results.Cell(EntryCol::Order, r) +
                             (results.Cell(EntryCol::Late, r) == "1" ? "A" : ""),
                         5) +
                PadRight(swimmer, 41) +
                PadRight(TeamDisplayName(results, r, false, competition.members.GridAllClubs), 40);
            if (byNation) line += SwimmerNation(store.GridCompetitors, swimmer);
            lines.push_back(std::move(line));
        }
    };
    for (int k = 1; k <= 4; ++k) {
        const StationEntries station = StationRows(ranges, k, swimmers);
        if (!station.station) continue;
        lines.emplace_back(SheetTitle(language));
        lines.emplace_back();
        // A group number outside the table gives an empty figure, so the station prints without a
        // figure name or difficulty. Stations count from 1, the table's figures from 0.
        const GroupFigure figure =
            AgeGroupTableType::Contains(group)
                ? store.AgeGroupTable[group].figures[static_cast<size_t>(k - 1)]
                : GroupFigure{};
        lines.push_back(
            TranslateLabel(language, "Figure") + " " + std::to_string(k) + "     " +
            PadRight(ReplaceDegreeAndHalfSigns(figure.text, settings.OtherLanguage), 30) + "   " +
            figure.degreeOfDifficulty);
        // The pre-swimmers head the list at each station, numbered P1, P2 and so on. The five
        // blanks stand in for the status column.
        for (int i = 1; i <= preSwimmers; ++i)
            lines.push_back(Blanks(5) + PadRight("P" + std::to_string(i), 5) +
                            PadRight("Pre-Swimmer", 41));
        addRange(station.first);
        // Swimmers ahead of the station's starting point follow at the end: with four figures and
        // 10 swimmers, station 2 lists 3 to 10 and then 1 and 2.
        addRange(station.second);
        // Each figure starts on a page of its own.
        while (lines.size() % static_cast<size_t>(perPage) != 0) lines.emplace_back(" ");
    }
    return true;
}

}  // namespace tw
