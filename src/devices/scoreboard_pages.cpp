#include "devices/scoreboard_pages.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/name_tables.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "devices/scoreboard_standings.h"
#include "platform/convert/convert.h"

namespace tw {

namespace {

namespace SB = ScoreboardCol;

constexpr int kBodyLines = 10;
constexpr int kFirstBodyLine = 5;  // line 6
constexpr double kClockWrap = 5999;

void Heading(PageLines& page, const PageContext& context, std::string heading) {
    page[0] = page[1] = page[2] = " ";
    page[3] = context.title;
    page[4] = std::move(heading);
}

std::string ResultsHeading(const PageContext& context) {
    return TranslateLabel(context.language,
                          context.officialResults ? "OFFICIAL RESULTS" : "UNOFFICIAL RESULTS");
}

std::string ShownName(const StringGrid& standings, int row) {
    return ClubDisplayName(1, standings.Cell(SB::Name, row));
}

std::string TimeLine(double elapsed, bool tenths, int language) {
    const int whole = static_cast<int>(elapsed);
    std::string seconds = std::to_string(whole % 60);
    if (seconds.size() < 2) seconds.insert(0, "0");
    std::string line =
        TranslateLabel(language, "TIME") + ": " + std::to_string(whole / 60) + ":" + seconds;
    if (tenths) {
        const int hundredths = static_cast<int>(std::floor((elapsed - whole) * 100 + 1e-6));
        line += "." + std::to_string(hundredths / 10);
    }
    return line;
}

// Sorted by start order, then by `totalColumn`, highest first; the placing column numbered
// 1, 1, 3 where totals are equal.
void RankStandings(StringGrid& standings, int totalColumn) {
    SortGridRangeByOrder(standings, SB::Order, 1, 0);
    SortGridRangeByValue(standings, totalColumn, 1, 0);
    for (int row = 1; row < standings.RowCount(); ++row)
        standings.SetCell(SB::Placing, row,
                          row == 1 || Trim(standings.Cell(totalColumn, row)) !=
                                          Trim(standings.Cell(totalColumn, row - 1))
                              ? std::to_string(row)
                              : standings.Cell(SB::Placing, row - 1));
}

}  // namespace

void FillRotatingBody(PageLines& page, const std::vector<std::string>& rows, Rotation& rotation) {
    if (rotation.slice < 0 || static_cast<size_t>(rotation.slice) * kBodyLines >= rows.size())
        rotation.slice = 0;
    for (int k = 0; k < kBodyLines; ++k) {
        const size_t row = static_cast<size_t>(rotation.slice) * kBodyLines + k;
        page[static_cast<size_t>(kFirstBodyLine + k)] = row < rows.size() ? rows[row] : "";
    }
}

void StartListPage(PageLines& page, StringGrid& standings, const PageContext& context,
                   Rotation& rotation) {
    SortGridRangeByOrder(standings, SB::Order, 1, 0);
    Heading(page, context, TranslateLabel(context.language, "START LIST"));
    std::vector<std::string> rows;
    for (int row = 1; row < standings.RowCount(); ++row) {
        std::string line = PadRight(Trim(standings.Cell(SB::Order, row)), 2) + " ";
        if (context.system2022 && context.showDD) line += standings.Cell(SB::DeclaredDD, row) + " ";
        rows.push_back(line + ShownName(standings, row));
    }
    FillRotatingBody(page, rows, rotation);
}

void RanksPage(PageLines& page, StringGrid& standings, const PageContext& context, int totalColumn,
               Rotation& rotation) {
    RankStandings(standings, totalColumn);
    Heading(page, context, ResultsHeading(context));
    const bool chinese = context.language == ReportLanguage::Chinese && totalColumn == SB::Routine;
    std::vector<std::string> rows;
    for (int row = 1; row < standings.RowCount(); ++row) {
        const std::string place = PadRight(Trim(standings.Cell(SB::Placing, row)), 2) +
                                  (chinese ? "  " : " ") + ShownName(standings, row);
        rows.push_back(PadRight(place, 30) + "  " + PadLeft(standings.Cell(totalColumn, row), 8));
    }
    FillRotatingBody(page, rows, rotation);
}

std::string EntryLine(const PageContext& context, std::string_view order, std::string_view name) {
    if (context.language == ReportLanguage::Chinese)
        return std::string(order) + " " + TranslateLabel(context.language, "No.") + " - " +
               std::string(name);
    const bool pre = order.find('-') != std::string_view::npos;
    return (pre ? "Pre " : "Start No. ") + std::string(order) + " - " + std::string(name);
}

std::string EntryName(Competition& competition, int entry, bool figures) {
    StringGrid& entries = competition.main.GridTeamComposition;
    if (figures)
        return DisplayName(entries.Cell(EntryCol::Swimmers, entry),
                           competition.main.Settings.OtherLanguage);
    return ClubDisplayName(
        1, TeamDisplayName(entries, entry, false, competition.members.GridAllClubs));
}

void PresentTeamPage(PageLines& page, const PageContext& context, std::string_view order,
                     std::string_view name) {
    page.fill(" ");
    page[0] = page[1] = page[2] = "";
    page[3] = context.title;
    if (context.language == ReportLanguage::Chinese)
        page[4] = std::string(order) + " " + TranslateLabel(context.language, "No.");
    else
        page[4] = (order.find('-') != std::string_view::npos ? "Pre " : "Start No. ") +
                  std::string(order);
    page[5] = std::string(name);
}

std::vector<std::string> TeamNames(std::string_view swimmers, std::string_view reserves,
                                   bool otherLanguage) {
    std::vector<std::string> names;
    for (auto [list, mark] : {std::pair{swimmers, ""}, std::pair{reserves, "[R]"}}) {
        std::string_view text = list;
        while (!text.empty()) {
            const size_t semicolon = text.find(';');
            const std::string_view name = text.substr(0, semicolon);
            if (!Trim(name).empty()) names.push_back(mark + DisplayName(name, otherLanguage));
            if (semicolon == std::string_view::npos) break;
            text.remove_prefix(semicolon + 1);
        }
    }
    return names;
}

void TeamPage(PageLines& page, const PageContext& context, std::string heading,
              const std::vector<std::string>& names, Rotation& rotation) {
    Heading(page, context, std::move(heading));
    constexpr size_t kShownNames = 20;
    std::vector<std::string> shown;
    if (!context.figures)
        shown.assign(names.begin(), names.begin() + std::min(names.size(), kShownNames));
    FillRotatingBody(page, shown, rotation);
    if (shown.empty())
        for (int k = 0; k < kBodyLines; ++k) page[static_cast<size_t>(kFirstBodyLine + k)] = " ";
}

bool MedalsPage(PageLines& page, Competition& competition, StringGrid& standings,
                const PageContext& context, int place, int totalColumn, int eventRow,
                Rotation& rotation) {
    if (place < 1 || place >= standings.RowCount()) return false;
    RankStandings(standings, totalColumn);
    const MainFormStore& store = competition.main;
    const StringGrid& tt = store.GridTimeTable;
    const std::string& event = tt.Cell(TimeTableCol::Event, eventRow);
    const std::string& round = tt.Cell(TimeTableCol::Type, eventRow);
    const std::string merged =
        MergedGroupList(store, tt.Cell(TimeTableCol::Group, eventRow), event, round);
    const std::string order = Trim(standings.Cell(SB::Order, place));
    StringGrid& entries = competition.main.GridTeamComposition;
    int medallist = 0;
    for (int entry = 1; entry < entries.RowCount(); ++entry)
        if (merged.find("*" + entries.Cell(EntryCol::Group, entry) + "*") != std::string::npos &&
            entries.Cell(EntryCol::Event, entry) == event &&
            entries.Cell(EntryCol::Round, entry) == round &&
            Trim(entries.Cell(EntryCol::Order, entry)) == order)
            medallist = entry;
    if (medallist == 0) return false;
    static constexpr std::array<std::string_view, 3> kMedals{"Gold Medal", "Silver Medal",
                                                             "Bronze Medal"};
    const int rank = std::clamp(StrToIntDef(standings.Cell(SB::Placing, place), place), 1, 3);
    const std::string heading = TranslateLabel(context.language, kMedals[rank - 1]) + " - " +
                                EntryName(competition, medallist, context.figures);
    TeamPage(page, context, heading,
             TeamNames(entries.Cell(EntryCol::Swimmers, medallist),
                       entries.Cell(EntryCol::Reserves, medallist), context.otherLanguage),
             rotation);
    return true;
}

void RoutineClock::Start(double now) {
    if (elapsed_ == 0) start_ = now;
    running_ = true;
}

std::string RoutineClock::Tick(double now, int language) {
    elapsed_ = now - start_;
    if (elapsed_ > kClockWrap) {
        start_ = now;
        elapsed_ = 0;
    }
    return TimeLine(elapsed_, false, language);
}

std::string RoutineClock::Stop(double now, int language) {
    running_ = false;
    elapsed_ = now - start_;
    return TimeLine(elapsed_, true, language);
}

std::string RoutineClock::Reset(int language) {
    running_ = false;
    elapsed_ = 0;
    return TimeLine(0, true, language);
}

}  // namespace tw
