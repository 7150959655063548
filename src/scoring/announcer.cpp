/*
 * Turns a row of the scoring grid into the captions of the announcer window and works out where
 * its labels go; it draws nothing itself. UpdateAnnouncerScreen decides which row counts as
 * current, then has PlaceNames write the names, ShowTotals the totals and ShowNext the entry that
 * follows. The screen object is output and memory at once: the tag and the next swimmer's caption
 * left by one refresh help choose the current row of the following one, so the same object must be
 * kept between calls. Titles, panel captions and layout are set by functions that do not look at
 * the row.
 */
#include "scoring/announcer.h"

#include <algorithm>

#include "data/text_helpers.h"
#include "platform/convert/convert.h"

namespace tw {

namespace {

using L = AnnouncerLabel;

// The display-name part (before the first ";", empty without one) and the members part (after
// it, the whole cell without one) of a name cell.
std::pair<std::string, std::string> SplitName(const std::string& cell) {
    // Only the first ";" splits: "Blue;Ann;Eve;" gives "Blue" and "Ann;Eve;", so the members keep
    // their own separators.
    const size_t semicolon = cell.find(';');
    if (semicolon == std::string::npos) return {{}, cell};
    return {cell.substr(0, semicolon), cell.substr(semicolon + 1)};
}

// A single closing ";" goes, so "Ann;Eve;" shows as "Ann;Eve".
std::string WithoutClosingSemicolon(std::string text) {
    if (!text.empty() && text.back() == ';') text.pop_back();
    return text;
}

// The markers of a status cell, each in front of the ones found before it: "[H][V][EX][VT]".
std::string Markers(const std::string& status) {
    // The brackets are part of each search text, so "[VT]" is not also taken for "[V]". As each
    // hit goes in front, the result has the same order whatever order the cell has.
    std::string markers;
    for (const char* marker : {"[VT]", "[EX]", "[V]", "[H]"})
        if (status.find(marker) != std::string::npos) markers = marker + markers;
    return markers;
}

// The two lines of an entry's names: the team on top and the members with the markers under
// it; for a classic event of four panels (four figures), the members on top and the display
// name with the markers under it.
void PlaceNames(const ScoringSession& session, int row, bool classic, std::string& top,
                std::string& second) {
    // `top` and `second` are the caption strings themselves, so both are overwritten on each call,
    // also with empty text when the cell has no such part.
    const StringGrid& grid = session.ScoringGrid;
    const int judges = session.layout.judgesPerPanel;
    const auto [display, members] = SplitName(grid.Cell(ScoringCol::Name, row));
    const std::string markers = Markers(grid.Cell(ScoringCol::Status(judges), row));
    if (!classic || session.layout.panels < 4) {
        second = markers + WithoutClosingSemicolon(members);
        top = WithoutClosingSemicolon(display);
    } else {
        second = markers + WithoutClosingSemicolon(display);
        top = WithoutClosingSemicolon(members);
    }
}

// The ";"-separated part `index` (from 0) of a cell; empty past its end.
std::string Part(const std::string& cell, int index) {
    // Steps over `index` separators and then cuts at the next one: for "61.5;40.2;20.0" and index
    // 1 the start moves to 5 and the result is "40.2".
    size_t from = 0;
    for (int skipped = 0; skipped < index; ++skipped) {
        const size_t semicolon = cell.find(';', from);
        if (semicolon == std::string::npos) return {};
        from = semicolon + 1;
    }
    const size_t end = cell.find(';', from);
    return cell.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

void ShowNext(AnnouncerScreen& screen, const ScoringSession& session, int row, bool classic) {
    PlaceNames(session, row, classic, screen.Caption(L::NextSwimmerTeam),
               screen.Caption(L::NextSwimmerName));
}

// Writes the total boxes for `row`. The classic branch returns early; the rest serves the 3-panel
// and 2022 pages, where the rank cell also goes into the labels.
void ShowTotals(AnnouncerScreen& screen, const ScoringSession& session, int row,
                const AnnouncerRefresh& refresh) {
    const StringGrid& grid = session.ScoringGrid;
    const int judges = session.layout.judgesPerPanel;
    const std::string& totals = grid.Cell(ScoringCol::Totals(judges), row);
    screen.Caption(L::RoutineTotal) = grid.Cell(ScoringCol::Routine(judges), row);
    if (refresh.classic) {
        screen.Caption(L::ChampionshipTotal) = grid.Cell(ScoringCol::Championship(judges), row);
        // With four panels the technical and artistic captions are not touched here. With fewer,
        // the totals cell holds the two values around its first ";", and a cell without one goes
        // whole into the technical box.
        if (session.layout.panels < 4) {
            const size_t semicolon = totals.find(';');
            screen.Caption(L::TechnicalTotal) = totals.substr(0, semicolon);
            screen.Caption(L::ArtisticTotal) =
                semicolon == std::string::npos ? std::string() : totals.substr(semicolon + 1);
        }
        return;
    }
    // The rank cell holds the routine rank and, after a "/", the championship rank: "3/2" gives
    // "Routine (3)" and "Championship (2)". Without a slash the whole cell is the routine rank and
    // the championship label gets no brackets. At most two characters are taken after the slash.
    const std::string& rank = grid.Cell(ScoringCol::Rank, row);
    const size_t slash = rank.find('/');
    screen.Caption(L::LabelRoutine) = "Routine (" + rank.substr(0, slash) + ")";
    // A championship column that has no width entry or a width of 0 counts as hidden, and its box
    // then reads "0" instead of the cell's content.
    const int championshipCol = ScoringCol::Championship(judges);
    const bool championshipHidden = championshipCol >= static_cast<int>(session.colWidths.size()) ||
                                    session.colWidths[static_cast<size_t>(championshipCol)] == 0;
    screen.Caption(L::ChampionshipTotal) =
        championshipHidden ? "0" : grid.Cell(championshipCol, row);
    screen.Caption(L::LabelChampionship) =
        std::string(refresh.prelims ? "Combined" : "Championship") +
        (slash == std::string::npos ? std::string() : " (" + rank.substr(slash + 1, 2) + ")");
    screen.Caption(L::TechnicalTotal) = Part(totals, 0);
    screen.Caption(L::MiddleTotal) = Part(totals, 1);
    screen.Caption(L::ArtisticTotal) = Part(totals, 2);
    if (!session.layout.system2022) return;
    // The first box becomes the first total less the third, not below 0: "120.5;80.0;20.5" shows
    // 100.0000. A blank part on either side gives 0.0000. The plain parts were written above
    // first, because they are what stays when a conversion throws.
    try {
        const std::string elements = Part(totals, 0);
        const std::string third = Part(totals, 2);
        long double difference = 0;
        if (!Trim(elements).empty() && !Trim(third).empty())
            difference = std::max(0.0L, StrToFloat(elements) - StrToFloat(third));
        screen.Caption(L::TechnicalTotal) = FormatFloat("0.0000", difference);
        // Without a difficulty callback the artistic box keeps the third total. An entry-row cell
        // that is no number is passed to the callback as -1.
        if (!refresh.difficulty) return;
        const int entryRow = StrToIntDef(grid.Cell(ScoringCol::EntryRow, row), -1);
        if (const auto totals2022 = refresh.difficulty(entryRow))
            screen.Caption(L::ArtisticTotal) = FormatFloat("0.00", totals2022->first) + "/" +
                                               FormatFloat("0.00", totals2022->second);
    } catch (const ConvertError&) {
        // A total that is no number leaves what the boxes show.
    }
}

}  // namespace

void UpdateAnnouncerScreen(AnnouncerScreen& screen, const ScoringSession& session, int row,
                           const AnnouncerRefresh& refresh) {
    const StringGrid& grid = session.ScoringGrid;
    const int rows = grid.RowCount();
    const int last = rows - 1;
    const bool classic = refresh.classic;
    screen.nameFitFrom = classic ? 18 : 40;
    screen.whichTeam = grid.Cell(ScoringCol::Order, row);

    // On the last row a refresh may mean two things. The first one there still shows the entry
    // above as current and the last as next, and sets tag to 2; the second finds that tag and
    // makes the last entry current. Later refreshes find the next swimmer's caption empty and stay
    // there.
    int current = row - 1;
    if (row == last && (screen.Caption(L::NextSwimmerName).empty() || rows == 2 || screen.tag == 2))
        current = row;
    if (rows == 2) current = 1;  // a single entry is current wherever the selection is
    // With row 1 selected and more than one entry nobody has swum yet: the current boxes are
    // blanked, the totals read "0" and the first entry is shown as next.
    if ((row < 2 && rows != 2) || current < 1) {
        screen.Caption(L::Swimmerorder) = "??";
        screen.Caption(L::SwimmerTeam).clear();
        screen.Caption(L::SwimmerName).clear();
        screen.Caption(L::NextSwimmerTeam).clear();
        screen.Caption(L::NextSwimmerName).clear();
        if (rows > 1) ShowNext(screen, session, 1, classic);
        for (L box : {L::RoutineTotal, L::ChampionshipTotal, L::TechnicalTotal, L::ArtisticTotal})
            screen.Caption(box) = "0";
        if (!classic) screen.Caption(L::MiddleTotal) = "0";
        return;
    }

    // A scratched entry is passed over for the closest one above it that swam.
    const int statusCol = ScoringCol::Status(session.layout.judgesPerPanel);
    // The search stops at row 1 even when that entry is scratched. Only `shown` moves up;
    // `current` stays, so the next entry is still counted from the selection.
    int shown = current;
    while (shown > 1 && grid.Cell(statusCol, shown) == "SCR") --shown;
    // The tag is cleared once it has been used, and is set again below only when the last entry is
    // shown as next.
    screen.tag = 0;
    screen.Caption(L::Swimmerorder) = grid.Cell(ScoringCol::Order, shown);
    PlaceNames(session, shown, classic, screen.Caption(L::SwimmerTeam),
               screen.Caption(L::SwimmerName));
    ShowTotals(screen, session, shown, refresh);

    // When `current` is the row above the selection, `next` is the selected row itself. For a grid
    // with last row 5, selecting 4 returns here with 4 as next, while 5 goes on to the last-row
    // case below.
    const int next = current + 1;
    if (next < last) {
        ShowNext(screen, session, next, classic);
        return;
    }
    screen.Caption(L::NextSwimmerTeam).clear();
    screen.Caption(L::NextSwimmerName).clear();
    // Holds only while the entry above the last one is current. When the last entry is itself
    // current, `next` lies past the grid and the next captions stay empty.
    if (row == last && next == row) {
        screen.tag = 2;
        ShowNext(screen, session, row, classic);
    }
}

std::optional<std::string> ApplyAnnouncerTitles(AnnouncerScreen& screen, int language,
                                                bool prelims) {
    if (language != 0 && language != 1) return std::nullopt;
    const bool french = language == 1;
    screen.Caption(L::LabelOrder) = french ? "Ordre" : "Order";
    screen.Caption(L::LabelRoutine) = "Routine";
    screen.Caption(L::LabelChampionship) =
        prelims ? (french ? "Combin\xE9" : "Combined") : (french ? "Championnat" : "Championship");
    screen.Caption(L::LabelUpNext) = french ? "Suivante" : "Up Next";
    // The literal is cut after \xC9 because a hex escape takes in every hex digit that follows,
    // and the "c" of "cran" is one.
    return french ? "\xC9"
                    "cran de l`annonceur"
                  : "Announcer Screen";
}

void SetAnnouncerPanels(AnnouncerScreen& screen, const ScoringSession& session,
                        std::array<bool, 3>& panelShown) {
    // The 3-panel layout is tested before the 2022 one, so it wins if both are set. Without
    // either, the three panels are hidden and their titles keep their old text.
    screen.system2022 = session.layout.system2022;
    if (session.layout.threePanel) {
        panelShown = {true, true, true};
        // Stepping by 2 relies on the enum listing title and total in turn from TechnicalTitle on.
        // Reordering AnnouncerLabel would send these captions to other labels.
        for (size_t panel = 0; panel < 3; ++panel)
            screen.captions[static_cast<size_t>(L::TechnicalTitle) + 2 * panel] =
                session.threePanelPanel.rowCaptions[panel];
    } else if (session.layout.system2022) {
        panelShown = {true, true, true};
        screen.Caption(L::TechnicalTitle) = "Elements";
        screen.Caption(L::MiddleTitle) = "Artistic Impression";
        screen.Caption(L::ArtisticTitle) = "Declared Difficulty/Actual";
    } else {
        panelShown = {false, false, false};
    }
}

std::array<AnnouncerPlace, kAnnouncerLabels> LayoutAnnouncerScreen(int width, int height) {
    // The screen is a grid of units, at least 1 pixel each. At 1300 by 700, u is 10 and w is 100:
    // the names fill 0 to 100, the three blocks run from 108 to 544, and "Up Next" starts at 560.
    // The three gaps of 8 pixels come out of the 4 units the blocks leave free.
    const int u = std::max(1, height / 70);
    const int w = std::max(1, width / 13);
    constexpr int kGap = 8;
    std::array<AnnouncerPlace, kAnnouncerLabels> places{};
    auto place = [&](L label, int x, int y, int cx, int cy, int fitFrom) {
        places[static_cast<size_t>(label)] = {{x, y, cx, cy}, fitFrom};
    };
    place(L::SwimmerTeam, 0, 0, width, 5 * u, 40);
    place(L::SwimmerName, 0, 5 * u, width, 5 * u, 40);
    place(L::NextSwimmerName, 0, height - 5 * u, width, 5 * u, 40);
    place(L::NextSwimmerTeam, 0, height - 10 * u, width, 5 * u, 40);
    place(L::LabelUpNext, 0, height - 14 * u, width, 4 * u, 40);
    int y = 10 * u;
    const std::array<std::pair<L, L>, 3> panels{{{L::TechnicalTitle, L::TechnicalTotal},
                                                 {L::MiddleTitle, L::MiddleTotal},
                                                 {L::ArtisticTitle, L::ArtisticTotal}}};
    const std::array<std::pair<L, L>, 3> right{{{L::LabelOrder, L::Swimmerorder},
                                                {L::LabelRoutine, L::RoutineTotal},
                                                {L::LabelChampionship, L::ChampionshipTotal}}};
    for (size_t i = 0; i < panels.size(); ++i) {
        y += kGap;
        place(panels[i].first, kGap, y, 6 * w, 4 * u, 40);
        place(panels[i].second, kGap, y + 4 * u, 6 * w, 10 * u, 80);
        // The order stands beside the first panel, the routine and championship totals beside
        // the others.
        const int x = i == 0 ? static_cast<int>(8.5 * w) : 7 * w;
        // The order box is 3 units wide from 8.5, which centres it over the 6-unit boxes that
        // start at 7 below it.
        const int cx = i == 0 ? 3 * w : 6 * w;
        place(right[i].first, x, y, cx, 4 * u, 40);
        place(right[i].second, x, y + 4 * u, cx, 10 * u, 80);
        y += 14 * u;
    }
    return places;
}

// Sizes are tried from the largest down, so `fits` may be called many times. Size 1 is returned
// without asking, also when `start` is 1 or less.
int FitFontSize(int start, const std::function<bool(int size)>& fits) {
    for (int size = start; size > 1; --size)
        if (fits(size)) return size;
    return 1;
}

}  // namespace tw
