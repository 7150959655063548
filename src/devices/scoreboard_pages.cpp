#include "devices/scoreboard_pages.h"

#include <cmath>

#include "data/grid_sort.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "devices/scoreboard_standings.h"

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
    SortGridRangeByOrder(standings, SB::Order, 1, 0);
    SortGridRangeByValue(standings, totalColumn, 1, 0);
    for (int row = 1; row < standings.RowCount(); ++row)
        standings.SetCell(SB::Placing, row,
                          row == 1 || Trim(standings.Cell(totalColumn, row)) !=
                                          Trim(standings.Cell(totalColumn, row - 1))
                              ? std::to_string(row)
                              : standings.Cell(SB::Placing, row - 1));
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
