/*
 * Turns grid rows into fixed-width text for three lists: competitors with their entry marks,
 * medals by swimmer, and medals by club or nation. The builders share one pattern: the settings
 * choose the language and the club or nation wording, the two captions are replaced, and the rows
 * are appended to the layout as padded lines. Columns are held together by blanks alone, so the
 * widths in a heading and in its row code have to change together. Nothing here empties a layout's
 * lines, so lines already there stay ahead of the new ones.
 */
#include "reports/competitor_reports.h"

#include <string>

#include "data/competitor_views.h"
#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/report_labels.h"
#include "reports/report_helpers.h"
#include "data/text_helpers.h"
#include "platform/text/blanks.h"

namespace tw {

namespace {

// The mark of an entered event type: the registered sign of windows-1252.
constexpr std::string_view kEntryMark = "\xAE";


// CountryMode 1 words the reports by nation; other values leave them by club.
bool ByNation(const MainFormStore& store) { return store.Settings.CountryMode == 1; }

std::string ClubNationWord(const MainFormStore& store) {
    return TranslateLabel(store.Settings.OutputFormat, ByNation(store) ? "Nation" : "Club");
}

// Four characters, the width of " #  " in the headings: 7 gives "7." and two blanks.
std::string Numbered(int n) { return PadRight(std::to_string(n) + ".", 4); }


// A shorter nation comes back whole and an empty one stays empty, since substr stops at the end of
// the text.
std::string Nation3(std::string_view nation) { return std::string(nation.substr(0, 3)); }


}  // namespace

// BuildCompetitorsReport asks this as well, so a caller that uses it to pick the form gets the
// layout that was filled. Five types still give portrait, six give landscape.
bool CompetitorsReportIsWide(const MainFormStore& store) { return CountEventTypesInUse(store) > 5; }

void BuildCompetitorsReport(ReportForms& forms, const Competition& competition,
                            bool selectedClubsOnly, bool shownRowsOnly) {
    const MainFormStore& store = competition.main;
    const int language = store.Settings.OutputFormat;
    const bool wide = CompetitorsReportIsWide(store);
    const bool byNation = ByNation(store);
    ReportLayout& layout = wide ? forms.landscape : forms.portrait;

    // By club the heading reaches 4 + 30 + 25 + 25 = 84 characters, and two blanks put the event's
    // letter at offset 86. A row has one blank after the club and one before the mark, which
    // brings the mark to 86 too.
    const std::string word = PadRight(ClubNationWord(store), byNation ? 7 : 25);
    auto heading = [&](int lang, std::string_view swimmerLabel) {
        std::string text = " #  " + PadRight(TranslateLabel(lang, swimmerLabel), 30) +
                           PadRight(TranslateLabel(lang, "Group"), 25) + word;
        // Anything but French, the bilingual setting included, takes the English event names.
        const int nameLanguage = lang == ReportLanguage::French ? kFrench : kEnglish;
        for (const Events& type : store.EventTable) {
            if (!type.inUse) continue;
            const std::string& name = type.names[static_cast<size_t>(nameLanguage)];
            // By club there is room for just the start of the name, one character in portrait and
            // two in landscape, making columns of 3 or 4; by nation they are 7 wide. The entry
            // marks below use the same widths.
            text += byNation ? PadRight(name, 7) : "  " + name.substr(0, wide ? 2 : 1);
        }
        return text;
    };
    layout.headingEnglish.caption = heading(language, "Swimmer");
    layout.headingFrench.caption = heading(ReportLanguage::French, "Name");

    const StringGrid& competitors = store.GridCompetitors;
    int n = 0;
    for (int row = 2; row < competitors.RowCount(); ++row) {
        if (selectedClubsOnly &&
            !ClubTicked(store.ClubList, competitors.Cell(SwimmerCol::Club, row)))
            continue;
        if (shownRowsOnly &&
            !GroupTabShows(store.CompetitorPage, competitors.Cell(SwimmerCol::Level, row)))
            continue;
        // The counter moves after both filters, so the printed numbers have no gaps whichever rows
        // were left out.
        std::string line = Numbered(++n) +
                           PadRight(WithoutCommas(competitors.Cell(SwimmerCol::Name, row)), 30) +
                           PadRight(competitors.Cell(SwimmerCol::Level, row), 25);
        line += byNation
                    ? "  " + PadRight(Nation3(competitors.Cell(SwimmerCol::Country, row)), 5) + " "
                    : PadRight(competitors.Cell(SwimmerCol::Club, row), 25) + " ";
        for (int type = 0; type < kEventTypeCount; ++type) {
            // Unused types are skipped as in the heading; doing so in one place alone would shift
            // the later marks under other events.
            if (!store.EventTable[static_cast<size_t>(type)].inUse) continue;
            const bool entered = competitors.Cell(SwimmerCol::FirstEntryFlag + type, row) == "1";
            if (byNation)
                line += entered ? " " + PadRight(kEntryMark, 6) : Blanks(7);
            else if (entered)
                line += " " + PadRight(kEntryMark, wide ? 3 : 2);
            else
                line += Blanks(wide ? 4 : 3);
        }
        layout.lines.push_back(std::move(line));
    }
}

void BuildMedalsReport(ReportForms& forms, Competition& competition, const StringGrid& medals) {
    // This call is why `competition` cannot be const; the rest of the report only reads from it.
    BuildClubList(competition);
    const MainFormStore& store = competition.main;
    const int language = store.Settings.OutputFormat;
    const bool byNation = ByNation(store);
    ReportLayout& layout = forms.portrait;
    const std::string word = PadRight(ClubNationWord(store), 12);
    // The heading has 4 + 24 + 12 + 12 = 52 characters before the first event. A row has 51 and
    // starts each event with a blank, so its text also begins at offset 52, and both go on in
    // steps of 9.
    auto heading = [&](int lang) {
        std::string text = " #  " + PadRight(TranslateLabel(lang, "Name"), 24) +
                           PadRight(TranslateLabel(lang, "Group"), 12) + word;
        const int nameLanguage = lang == ReportLanguage::French ? kFrench : kEnglish;
        for (const Events& type : store.EventTable)
            if (type.inUse) text += PadRight(type.names[static_cast<size_t>(nameLanguage)], 9);
        return text + PadRight(TranslateLabel(lang, "Total"), 5);
    };
    layout.headingEnglish.caption = heading(language);
    layout.headingFrench.caption = heading(ReportLanguage::French);

    int n = 0;
    for (int row = 2; row < medals.RowCount(); ++row) {
        if (!GroupTabShows(store.CompetitorPage, medals.Cell(SwimmerCol::Level, row))) continue;
        const std::string_view total = TrimView(medals.Cell(MedalsCol::Total, row));
        // Leaves the swimmer out before the counter moves. An empty total is not "0", so such a
        // row is printed.
        if (total == "0") continue;
        std::string line = Numbered(++n) +
                           PadRight(WithoutCommas(medals.Cell(SwimmerCol::Name, row)), 24) +
                           PadRight(medals.Cell(SwimmerCol::Level, row), 11) + " " +
                           PadRight(byNation ? Nation3(medals.Cell(SwimmerCol::Country, row))
                                             : medals.Cell(SwimmerCol::Club, row),
                                    10) +
                           " ";
        for (int type = 0; type < kEventTypeCount; ++type)
            if (store.EventTable[static_cast<size_t>(type)].inUse)
                line += " " + PadRight(medals.Cell(MedalsCol::FirstEvent + type, row), 8);
        layout.lines.push_back(line + "   " + PadRight(medals.Cell(MedalsCol::Total, row), 4));
    }
}

// Keys and figures come ready from GridPointList in its own order: nothing is sorted, filtered or
// added up here, and CountryMode affects just the heading word.
void BuildTeamMedalsReport(ReportForms& forms, const Competition& competition) {
    const MainFormStore& store = competition.main;
    const int language = store.Settings.OutputFormat;
    ReportLayout& layout = forms.portrait;
    std::string heading = Blanks(5) + " #  " + PadRight(ClubNationWord(store), 40);
    for (std::string_view label : {"Gold", "Silver", "Bronze", "Points"})
        heading += PadLeft(TranslateLabel(language, label), 8);
    layout.headingEnglish.caption = heading;
    layout.headingFrench.caption = heading;
    layout.lines.emplace_back();
    const StringGrid& points = store.GridPointList;
    // No heading rows are passed over in this grid: row 0 is printed as number 1.
    for (int row = 0; row < points.RowCount(); ++row) {
        std::string line =
            Blanks(5) + Numbered(row + 1) + PadRight(points.Cell(PointListCol::Key, row), 40);
        // Relies on the grid's columns from Gold to Points following the order of the heading
        // labels, since the values are placed by position, 8 characters each.
        for (int col = PointListCol::Gold; col <= PointListCol::Points; ++col)
            line += PadLeft(points.Cell(col, row), 8);
        layout.lines.push_back(std::move(line));
    }
}

}  // namespace tw
