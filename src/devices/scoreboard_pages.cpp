#include "devices/scoreboard_pages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/name_tables.h"
#include "data/panel_codes.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "devices/scoreboard_standings.h"
#include "platform/convert/convert.h"
#include "scoring/judge_grids.h"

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

std::string PenaltyText(const StringGrid& entries, int entry, bool system2022, int language) {
    long double sum = 0;
    for (int col :
         {EntryCol::Penalty1, EntryCol::Penalty2, EntryCol::Penalty3, EntryCol::Penalty4}) {
        if (system2022 && col == EntryCol::Penalty4) continue;
        const std::string value = Trim(entries.Cell(col, entry));
        if (value.empty() || value == "0.0" || value == "0.00") continue;
        sum += StrToFloatDef(value, 0);
    }
    const std::string shown = FormatFloat("#0.00", std::fabs(sum));
    if (shown == "0.0" || shown == "0.00") return {};
    return TranslateLabel(language, "Pen.") + " " + shown;
}

int PreviousScoresRow(const ScoringSession& session, int selected) {
    if (selected <= 1) return 0;
    const StringGrid& grid = session.ScoringGrid;
    const int status = ScoringCol::Status(session.layout.judgesPerPanel);
    int row = selected - 1;
    while (row > 1 && grid.Cell(status, row) == "SCR") --row;
    return row;
}

void ScoresPage(PageLines& page, Competition& competition, const ScoringSession& session,
                const PageContext& context, int row, bool noDeductions) {
    const MainFormStore& store = competition.main;
    StringGrid& entries = competition.main.GridTeamComposition;
    const StringGrid& grid = session.ScoringGrid;
    const int entry = EntryRowOf(grid, row, entries);
    auto cell = [&](int col) -> const std::string& { return entries.Cell(col, entry); };
    const int eventRow = session.layout.eventRow;
    const int code = StrToIntDef(store.GridTimeTable.Cell(TimeTableCol::Panels, eventRow), 0);
    const bool system2022 = context.system2022;
    const int judges = system2022 ? 5 : JudgesPerPanel(code);
    const int panels = system2022 ? 3 : PanelCount(code);
    const bool technical =
        !system2022 && store.GridTimeTable.Cell(TimeTableCol::TextOption, eventRow) == "3";
    const int lang = context.language;
    const bool chinese = lang == ReportLanguage::Chinese;

    const std::string& rankCell = grid.Cell(ScoringCol::Rank, row);
    const size_t slash = rankCell.find('/');
    const std::string rank =
        slash != std::string::npos ? rankCell.substr(0, slash) : cell(EntryCol::Rank);
    const std::string rankLine =
        TranslateLabel(lang, "RANK") + " " + PadRight(rank, 2) + " " +
        PadRight(PenaltyText(entries, entry, system2022, lang), 5 * judges - (chinese ? 10 : 7)) +
        TranslateLabel(lang, "Total") + " " + PadLeft(cell(EntryCol::Score), 8);
    std::string judgeHeader(5, ' ');
    for (int j = 1; j <= judges; ++j) judgeHeader += "J" + std::to_string(j) + "   ";
    const std::string judgeColumns(static_cast<size_t>(5 * judges), ' ');
    auto total = [&](int col) { return "    " + PadLeft(cell(col), 8); };
    constexpr std::array<int, 4> kPanelTotals{EntryCol::Panel1Points, EntryCol::Panel2Points,
                                              EntryCol::Panel3Points, EntryCol::Panel4Points};

    page[0] = page[1] = page[2] = " ";
    page[3] = context.title;
    page[4] = ResultsHeading(context);
    page[5] = EntryLine(context, grid.Cell(ScoringCol::Order, row),
                        EntryName(competition, entry, context.figures));
    if (technical) {
        page[6] = judgeHeader;
        page[7] = "EXE" + judgeColumns + total(EntryCol::Panel1Points);
        page[8] = "IMP" + judgeColumns + total(EntryCol::Panel2Points);
        for (int k = 1; k <= 5; ++k)
            page[static_cast<size_t>(8 + k)] =
                "EL" + std::to_string(k) + judgeColumns +
                (k == 2 ? total(EntryCol::Panel3Points) : std::string());
        page[14] = rankLine;
        return;
    }
    if (system2022) {
        static constexpr std::array<std::string_view, 3> kLabels{"Elements", "Artistic Impression",
                                                                 "Synchronization"};
        for (int n = 1; n <= 3; ++n) {
            std::string label = PadRight(TranslateLabel(lang, kLabels[n - 1]), 28);
            std::string shown = total(kPanelTotals[n - 1]);
            if (noDeductions && n == 3) {
                label = std::string(28, ' ');
                shown = std::string(4 + 8, ' ');
            } else if (noDeductions && n == 1) {
                const std::string first = Trim(cell(EntryCol::Panel1Points));
                const std::string deductions = Trim(cell(EntryCol::Panel3Points));
                shown =
                    "    " + PadLeft(first.empty() || deductions.empty()
                                         ? "0.0000"
                                         : FormatFloat("0.0000", StrToFloatDef(first, 0) -
                                                                     StrToFloatDef(deductions, 0)),
                                     8);
            }
            page[static_cast<size_t>(6 + n)] = label + shown;
        }
        std::string declared, credited;
        try {
            JudgeGridTwin twin;
            declared = BuildJudgeGrid3(twin, session.panel2022, competition, entry, true);
            credited = BuildJudgeGrid3(twin, session.panel2022, competition, entry, false);
        } catch (const ConvertError&) {
        }
        auto dd = [](const std::string& value) {
            return PadLeft(FormatFloat("0.0000", StrToFloatDef(value, 0)), 8);
        };
        page[6] = " ";
        page[10] = "";
        page[11] =
            PadRight(TranslateLabel(lang, "Declared Difficulty"), 28) + "    " + dd(declared);
        page[12] = PadRight(TranslateLabel(lang, "Actual Difficulty"), 28) + "    " + dd(credited);
        page[13] = " ";
        page[14] = rankLine;
        return;
    }
    auto panelLabel = [&](int n) -> std::string {
        if (context.figures) return "#" + std::to_string(n) + " ";
        static constexpr std::array<std::string_view, 4> kEnglish{"EXE", "A/I", "DIF", "EXE"};
        static constexpr std::array<std::string_view, 4> kFrench{"EXE", "I/A", "DIF", "EXE"};
        std::string name(context.frenchInterface ? kFrench[n - 1] : kEnglish[n - 1]);
        if (name.find('/') == std::string::npos)
            for (size_t k = 1; k < name.size(); ++k)
                name[k] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[k])));
        return name;
    };
    auto panelLine = [&](int n) {
        return panelLabel(n) + judgeColumns + total(kPanelTotals[n - 1]);
    };
    page[6] = " ";
    page[7] = judgeHeader;
    page[8] = panelLine(1);
    page[9] = panelLine(2);
    if (panels >= 3) page[10] = panelLine(3);
    if (!context.figures)
        page[11] = " ";
    else if (panels == 4)
        page[11] = panelLine(4);
    page[12] = rankLine;
    page[13] = page[14] = " ";
}

void OfficialsPage(PageLines& page, const ScoringSession& session, const PageContext& context) {
    struct Official {
        std::string_view label, chinese;  // the Chinese label as GB2312 bytes
        int row, figuresRow;              // rows of the officials grid; figures after 4J judges
    };
    static constexpr std::array<Official, 4> kOfficials{{
        {"Recorder", "\xBC\xC7\xB7\xD6\xD4\xB1", 1, 1},
        {"Referee", "\xB2\xC3\xC5\xD0\xB3\xA4", 2, 2},
        {"Asst. Referee", "\xD6\xFA\xC0\xED\xB2\xC3\xC5\xD0\xB3\xA4", 3, 3},
        {"Chief Judge", "\xD6\xB4\xD0\xD0\xB2\xC3\xC5\xD0\xB3\xA4", 6, 5},
    }};
    const StringGrid& officials = session.ScoringOfficialsGrid;
    const int judgeRows = 4 * session.layout.judgesPerPanel;
    page.fill(" ");
    page[3] = context.title;
    for (size_t k = 0; k < kOfficials.size(); ++k) {
        const Official& official = kOfficials[k];
        const int row = context.figures ? judgeRows + official.figuresRow : official.row;
        const std::string name = row < officials.RowCount() ? officials.Cell(1, row) : "";
        if (Trim(name).empty()) continue;
        page[5 + 2 * k] = context.language == ReportLanguage::Chinese
                              ? std::string(official.chinese)
                              : TranslateLabel(context.language, official.label);
        page[6 + 2 * k] = "   " + DisplayName(name, context.otherLanguage);
    }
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
