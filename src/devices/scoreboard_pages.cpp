/*
 * Composes the fifteen-line scoreboard pages from the competition's grids, and the text of the
 * routine clock. The page functions write into the caller's PageLines, and lists go through
 * FillRotatingBody, which shows ten rows at a time from the slice held in the caller's Rotation.
 * The two score pages build a ScorePieces for one routine and place its lines at fixed indexes
 * that depend on the scoring system. The start list, ranking and medal pages sort the standings
 * grid they are given, so its row order changes for the caller too. RoutineClock works on times
 * passed in by the caller and reads no clock itself.
 */
#include "devices/scoreboard_pages.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/name_tables.h"
#include "data/panel_codes.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "devices/scoreboard_standings.h"
#include "platform/convert/convert.h"
#include "platform/text/codepage.h"
#include "scoring/judge_grids.h"

namespace tw {

namespace {

namespace SB = ScoreboardCol;

constexpr int kBodyLines = 10;
// Index 5 plus ten body lines ends at index 14, the last line of a page; the two constants must
// change together.
constexpr int kFirstBodyLine = 5;  // line 6
// In seconds: 99 minutes 59, the last time Tick shows before it starts again from zero.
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

// Tenths are cut, not rounded: 75.38 gives "1:15.3" after the label. Seconds are filled to two
// digits, minutes are not.
std::string TimeLine(double elapsed, bool tenths, int language) {
    const int whole = static_cast<int>(elapsed);
    std::string seconds = std::to_string(whole % 60);
    if (seconds.size() < 2) seconds.insert(0, "0");
    std::string line =
        TranslateLabel(language, "TIME") + ": " + std::to_string(whole / 60) + ":" + seconds;
    if (tenths) {
        // The small addition makes up for binary fractions: 75.3 - 75 comes out just under 0.3,
        // and without it the floor would give 29 hundredths and show ".2".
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
    // Totals are compared as trimmed text with the row above, whose placing has already been set,
    // so a tie of any length carries the first placing down. Testing `row == 1` first keeps row 0
    // out of the comparison.
    for (int row = 1; row < standings.RowCount(); ++row)
        standings.SetCell(SB::Placing, row,
                          row == 1 || Trim(standings.Cell(totalColumn, row)) !=
                                          Trim(standings.Cell(totalColumn, row - 1))
                              ? std::to_string(row)
                              : standings.Cell(SB::Placing, row - 1));
}

}  // namespace

// Shows the slice the caller's rotation stands at and does not move it on. A slice past the end
// goes back to the first: with 23 rows, slices 0 to 2 are valid, and slice 3 would begin at row
// 30, so it becomes 0. The negative test must come first, because the cast to size_t would turn a
// negative slice into a huge number. An empty list also resets the slice.
void FillRotatingBody(PageLines& page, const std::vector<std::string>& rows, Rotation& rotation) {
    if (rotation.slice < 0 || static_cast<size_t>(rotation.slice) * kBodyLines >= rows.size())
        rotation.slice = 0;
    for (int k = 0; k < kBodyLines; ++k) {
        const size_t row = static_cast<size_t>(rotation.slice) * kBodyLines + k;
        // Lines beyond the last row are emptied, so nothing of a fuller slice stays on the page.
        page[static_cast<size_t>(kFirstBodyLine + k)] = row < rows.size() ? rows[row] : "";
    }
}

// The standings are put into start order in place; a caller that needs the ranking order
// afterwards has to rank them again.
void StartListPage(PageLines& page, StringGrid& standings, const PageContext& context,
                   Rotation& rotation) {
    SortGridRangeByOrder(standings, SB::Order, 1, 0);
    Heading(page, context, TranslateLabel(context.language, "START LIST"));
    std::vector<std::string> rows;
    for (int row = 1; row < standings.RowCount(); ++row) {
        std::string line = PadRight(Trim(standings.Cell(SB::Order, row)), 2) + " ";
        // The declared difficulty stands between the start number and the name, and only when the
        // event uses the 2022 system and the context asks for it.
        if (context.system2022 && context.showDD) line += standings.Cell(SB::DeclaredDD, row) + " ";
        rows.push_back(line + ShownName(standings, row));
    }
    FillRotatingBody(page, rows, rotation);
}

// `totalColumn` chooses both the order and the figure shown, so the same page serves the routine
// ranking and the overall one.
void RanksPage(PageLines& page, StringGrid& standings, const PageContext& context, int totalColumn,
               Rotation& rotation) {
    RankStandings(standings, totalColumn);
    Heading(page, context, ResultsHeading(context));
    const bool chinese = context.language == ReportLanguage::Chinese && totalColumn == SB::Routine;
    std::vector<std::string> rows;
    for (int row = 1; row < standings.RowCount(); ++row) {
        const std::string place = PadRight(Trim(standings.Cell(SB::Placing, row)), 2) +
                                  (chinese ? "  " : " ") + ShownName(standings, row);
        // Place and name are filled to 30 characters, then come 2 blanks and a total set right in
        // 8: 40 characters when the name fits its field.
        rows.push_back(PadRight(place, 30) + "  " + PadLeft(standings.Cell(totalColumn, row), 8));
    }
    FillRotatingBody(page, rows, rotation);
}

// A hyphen anywhere in the order marks a pre-swimmer: "-1" gives "Pre -1 - " and the name, "7"
// gives "Start No. 7 - " and the name. In Chinese the number comes before its label and the hyphen
// makes no difference.
std::string EntryLine(const PageContext& context, std::string_view order, std::string_view name) {
    if (context.language == ReportLanguage::Chinese)
        return std::string(order) + " " + TranslateLabel(context.language, "No.") + " - " +
               std::string(name);
    const bool pre = order.find('-') != std::string_view::npos;
    return (pre ? "Pre " : "Start No. ") + std::string(order) + " - " + std::string(name);
}

// A figures event is swum by single swimmers, so their names are shown; other events show the
// team's name in its club display form.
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
    // The first three lines become empty strings while the unused body lines keep one blank each,
    // so the fill has to come before the single lines are set.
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

// Splits both lists at semicolons, swimmers first, and puts "[R]" directly before each reserve.
// Blank parts are dropped, so "A; ;B;" gives two names.
std::vector<std::string> TeamNames(std::string_view swimmers, std::string_view reserves,
                                   bool otherLanguage) {
    std::vector<std::string> names;
    for (auto [list, mark] : {std::pair{swimmers, ""}, std::pair{reserves, "[R]"}}) {
        std::string_view text = list;
        while (!text.empty()) {
            const size_t semicolon = text.find(';');
            // Without a semicolon the position is npos, and substr then takes all that is left;
            // the test below ends the loop after that last name.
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
    // Two slices of ten lines; names after the twentieth are not shown.
    constexpr size_t kShownNames = 20;
    std::vector<std::string> shown;
    // A figures event lists no names here, because its heading already carries the swimmer when it
    // comes from MedalsPage.
    if (!context.figures)
        shown.assign(names.begin(), names.begin() + std::min(names.size(), kShownNames));
    FillRotatingBody(page, shown, rotation);
    // FillRotatingBody has just written empty strings; with no names at all the body gets single
    // blanks instead.
    if (shown.empty())
        for (int k = 0; k < kBodyLines; ++k) page[static_cast<size_t>(kFirstBodyLine + k)] = " ";
}

// Shows the entry standing at row `place` of the freshly ranked standings and returns its row in
// the entries grid. 0 means that no such row or entry was found; the page is then untouched,
// though the standings may already have been sorted.
int MedalsPage(PageLines& page, Competition& competition, StringGrid& standings,
               const PageContext& context, int place, int totalColumn, int eventRow,
               Rotation& rotation) {
    if (place < 1 || place >= standings.RowCount()) return 0;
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
    // The standings know a team only by its start order, so the entry is looked up by that number
    // among the entries of this event and round. If several match, the last one is taken.
    for (const int entry : EventEntryRows(store, merged, event, round))
        if (Trim(entries.Cell(EntryCol::Order, entry)) == order) medallist = entry;
    if (medallist == 0) return 0;
    static constexpr std::array<std::string_view, 3> kMedals{"Gold Medal", "Silver Medal",
                                                             "Bronze Medal"};
    // The medal follows the placing, not the row: in a tie for first, row 2 has placing 1 and gets
    // gold too. A placing that is not a number falls back to the row, and the clamp keeps the
    // index within the three medals.
    const int rank = std::clamp(StrToIntDef(standings.Cell(SB::Placing, place), place), 1, 3);
    const std::string heading = TranslateLabel(context.language, kMedals[rank - 1]) + " - " +
                                EntryName(competition, medallist, context.figures);
    TeamPage(page, context, heading,
             TeamNames(entries.Cell(EntryCol::Swimmers, medallist),
                       entries.Cell(EntryCol::Reserves, medallist), context.otherLanguage),
             rotation);
    return medallist;
}

// Adds the entry's penalties and returns a label with two decimals, or an empty text when they
// come to zero. Penalties of 0.5 and 1 give 1.50 after the label.
std::string PenaltyText(const StringGrid& entries, int entry, bool system2022, int language) {
    long double sum = 0;
    for (int col :
         {EntryCol::Penalty1, EntryCol::Penalty2, EntryCol::Penalty3, EntryCol::Penalty4}) {
        // Under the 2022 system the fourth penalty column does not count towards the sum.
        if (system2022 && col == EntryCol::Penalty4) continue;
        const std::string value = Trim(entries.Cell(col, entry));
        if (value.empty() || value == "0.0" || value == "0.00") continue;
        sum += StrToFloatDef(value, 0);
    }
    // The sign is dropped, so penalties stored as negative numbers show as positive ones. Testing
    // the formatted text also catches a sum that only rounds to zero.
    const std::string shown = FormatFloat("#0.00", std::fabs(sum));
    if (shown == "0.0" || shown == "0.00") return {};
    return TranslateLabel(language, "Pen.") + " " + shown;
}

// The row whose scores are shown while `selected` is up next: the nearest earlier one not marked
// "SCR". With row 5 selected and rows 3 and 4 marked, it is row 2. The walk ends at row 1 whatever
// its status, and 0 means that there is no earlier row.
int PreviousScoresRow(const ScoringSession& session, int selected) {
    if (selected <= 1) return 0;
    const StringGrid& grid = session.ScoringGrid;
    const int status = ScoringCol::Status(session.layout.judgesPerPanel);
    int row = selected - 1;
    while (row > 1 && grid.Cell(status, row) == "SCR") --row;
    return row;
}

namespace {

// What the score pages of one routine are made of: the entry, its panel lines and totals in the
// layout of its scoring system.
class ScorePieces {
public:
    // Works out everything the line functions need once, so that they can be const. The object
    // keeps references to the competition, session and context, which must outlive it. `entry_` is
    // found with the help of `entries_`, so `entries_` has to stay declared before it.
    ScorePieces(Competition& competition, const ScoringSession& session, const PageContext& context,
                int row, bool noDeductions)
        : competition_(competition),
          session_(session),
          context_(context),
          row_(row),
          noDeductions_(noDeductions),
          entries_(competition.main.GridTeamComposition),
          entry_(EntryRowOf(session.ScoringGrid, row, entries_)) {
        const StringGrid& tt = competition.main.GridTimeTable;
        const int eventRow = session.layout.eventRow;
        const int code = StrToIntDef(tt.Cell(TimeTableCol::Panels, eventRow), 0);
        system2022 = context.system2022;
        // A 2022 event takes fixed numbers here, 5 judges and 3 panels; for other events both come
        // from the panel code of the timetable.
        judges = system2022 ? 5 : JudgesPerPanel(code);
        panels = system2022 ? 3 : PanelCount(code);
        // The technical layout belongs to the older systems; a 2022 event goes through Lines2022
        // whatever its text option is.
        technical = !system2022 && tt.Cell(TimeTableCol::TextOption, eventRow) == "3";
        carryFigures = tt.Cell(TimeTableCol::CarryOverFigures, eventRow) == "1";
        // Each heading "J1   " is five characters wide, matching the five blanks per judge in
        // `judgeColumns`, so the width of the lines grows with the number of judges.
        for (int j = 1; j <= judges; ++j) judgeHeader += "J" + std::to_string(j) + "   ";
        judgeColumns.assign(static_cast<size_t>(5 * judges), ' ');
    }

    const std::string& Cell(int col) const { return entries_.Cell(col, entry_); }
    std::string Label(std::string_view english) const {
        return TranslateLabel(context_.language, english);
    }
    bool Chinese() const { return context_.language == ReportLanguage::Chinese; }

    std::string EntryLine() const {
        // The tw:: prefix is needed, because this member hides the free function of the same name.
        return tw::EntryLine(context_, session_.ScoringGrid.Cell(ScoringCol::Order, row_),
                             EntryName(competition_, entry_, context_.figures));
    }
    // The routine rank, or the overall rank after the "/" of the scoring grid's rank column.
    std::string Rank(bool overall) const {
        // A cell of "3/5" means routine rank 3 and overall rank 5. Without a slash the routine
        // rank comes from the entry itself, and the overall rank is two blanks, which keeps the
        // line's width.
        const std::string& rankCell = session_.ScoringGrid.Cell(ScoringCol::Rank, row_);
        const size_t slash = rankCell.find('/');
        if (overall) return slash != std::string::npos ? rankCell.substr(slash + 1) : "  ";
        return slash != std::string::npos ? rankCell.substr(0, slash) : Cell(EntryCol::Rank);
    }
    std::string Penalty(int width) const {
        return PadRight(PenaltyText(entries_, entry_, system2022, context_.language), width);
    }
    std::string Total(int col) const { return "    " + PadLeft(Cell(col), 8); }

    // The penalty field takes up the slack that puts the total at the right edge. With 5 judges
    // and English labels it is 25 - 7 = 18 wide, and 8 + 18 + 5 + 1 + 8 makes 40 characters.
    std::string RankLine() const {
        return Label("RANK") + " " + PadRight(Rank(false), 2) + " " +
               Penalty(std::max(0, 5 * judges - (Chinese() ? 10 : 7))) + Label("Total") + " " +
               PadLeft(Cell(EntryCol::Score), 8);
    }
    std::string RoutineLine() const {
        return std::string(static_cast<size_t>(4 * judges + 4), ' ') + Label("Routine") + " " +
               PadLeft(Cell(EntryCol::Score), 10);
    }
    // The points brought in from the earlier part, named after the figures or the technical
    // routine as the timetable's carry-over flag says. The longer label gets a smaller indent:
    // with 5 judges, 24 + 7 + 1 + 8 and 14 + 17 + 1 + 8 both make 40.
    std::string CarryOverLine() const {
        const bool other = context_.otherLanguage;
        const std::string carried = PadLeft(Cell(EntryCol::CarriedPoints), 8);
        if (carryFigures)
            return std::string(static_cast<size_t>(4 * judges + (other ? 3 : 4)), ' ') +
                   Label("Figures") + (other ? "  " : " ") + carried;
        return std::string(static_cast<size_t>(std::max(0, 4 * judges - (other ? 8 : 6))), ' ') +
               Label("Technical Routine") + " " + carried;
    }
    // Like RankLine, but with the overall rank and the championship total. With 5 judges the
    // penalty field is 20 - 10 = 10 wide, again for 40 characters in English.
    std::string FinalLine() const {
        return Label("RANK") + " " + PadRight(Rank(true), 2) + " " +
               Penalty(std::max(0, 4 * judges - 10)) + (context_.otherLanguage ? "   " : "") +
               Label("Final Results") + " " + PadLeft(Cell(EntryCol::ChampionshipTotal), 8);
    }

    // "EXE", "IMP" and "EL1" to "EL5" of a technical routine, from `first` on.
    void TechnicalLines(PageLines& page, size_t first) const {
        page[first] = "EXE" + judgeColumns + Total(EntryCol::Panel1Points);
        page[first + 1] = "IMP" + judgeColumns + Total(EntryCol::Panel2Points);
        for (int k = 1; k <= 5; ++k)
            page[first + 1 + static_cast<size_t>(k)] =
                "EL" + std::to_string(k) + judgeColumns +
                (k == 2 ? Total(EntryCol::Panel3Points) : std::string());
    }

    // The three panel lines of a 2022 event from `first` on, an empty line and the two
    // difficulty totals.
    void Lines2022(PageLines& page, size_t first) const {
        static constexpr std::array<std::string_view, 3> kLabels{"Elements", "Artistic Impression",
                                                                 "Synchronization"};
        static constexpr std::array<std::string_view, 3> kChinese{"必做动作分", "艺术印象分",
                                                                  "同步扣分"};
        for (int n = 1; n <= 3; ++n) {
            const size_t k = static_cast<size_t>(n - 1);
            // The Chinese labels are kept in the source as UTF-8 and turned into GBK before they
            // are padded.
            std::string label =
                PadRight(Chinese() ? FromUtf8(kChinese[k], CodePage::Gbk) : Label(kLabels[k]), 28);
            std::string shown = Total(kPanelTotals[k]);
            // Without deductions shown, the third line is blanked and its value is taken off the
            // elements instead: 210.5 with 3.25 deducted shows 207.2500. If either value is empty,
            // 0.0000 is shown.
            if (noDeductions_ && n == 3) {
                label = std::string(28, ' ');
                shown = std::string(4 + 8, ' ');
            } else if (noDeductions_ && n == 1) {
                const std::string elements = Trim(Cell(EntryCol::Panel1Points));
                const std::string deductions = Trim(Cell(EntryCol::Panel3Points));
                shown =
                    "    " + PadLeft(elements.empty() || deductions.empty()
                                         ? "0.0000"
                                         : FormatFloat("0.0000", StrToFloatDef(elements, 0) -
                                                                     StrToFloatDef(deductions, 0)),
                                     8);
            }
            page[first + k] = label + shown;
        }
        std::string declared, credited;
        // A ConvertError leaves the value not yet built empty, and the conversion below then shows
        // 0.0000, so the page still appears. If the declared difficulty fails, the credited one is
        // not tried either.
        try {
            JudgeGridTwin twin;
            declared = BuildJudgeGrid3(twin, session_.panel2022, competition_, entry_, true);
            credited = BuildJudgeGrid3(twin, session_.panel2022, competition_, entry_, false);
        } catch (const ConvertError&) {
        }
        auto dd = [](const std::string& value) {
            return "    " + PadLeft(FormatFloat("0.0000", StrToFloatDef(value, 0)), 8);
        };
        page[first + 3] = "";
        page[first + 4] = PadRight(Label("Declared Difficulty"), 28) + dd(declared);
        page[first + 5] = PadRight(Label("Actual Difficulty"), 28) + dd(credited);
    }

    // The judge header and the panel lines of the other events from `first` on: panel 3 only
    // with three panels or more, the line after it a figures event's panel 4; lines left out
    // keep what the page held.
    void OtherLines(PageLines& page, size_t first) const {
        page[first] = judgeHeader;
        page[first + 1] = PanelLine(1);
        page[first + 2] = PanelLine(2);
        if (panels >= 3) page[first + 3] = PanelLine(3);
        // With `first` at 7 this is index 11, just above the rank or final line the callers put at
        // 12.
        if (!context_.figures)
            page[first + 4] = " ";
        else if (panels == 4)
            page[first + 4] = PanelLine(4);
    }

    bool system2022 = false;
    bool technical = false;
    bool carryFigures = false;
    int judges = 0;
    int panels = 0;
    std::string judgeHeader = std::string(5, ' ');
    std::string judgeColumns;

private:
    // In panel order; Lines2022 and PanelLine both index it by panel number less one.
    static constexpr std::array<int, 4> kPanelTotals{EntryCol::Panel1Points, EntryCol::Panel2Points,
                                                     EntryCol::Panel3Points,
                                                     EntryCol::Panel4Points};

    std::string PanelLine(int n) const {
        std::string label;
        if (context_.figures) {
            label = "#" + std::to_string(n) + " ";
        } else {
            static constexpr std::array<std::string_view, 4> kEnglish{"EXE", "A/I", "DIF", "EXE"};
            static constexpr std::array<std::string_view, 4> kFrench{"EXE", "I/A", "DIF", "EXE"};
            label = context_.frenchInterface ? kFrench[static_cast<size_t>(n - 1)]
                                             : kEnglish[static_cast<size_t>(n - 1)];
            // Labels without a slash keep only their first capital, so "EXE" becomes "Exe", while
            // "A/I" and "I/A" stay as they are. The cast to unsigned char is needed because
            // tolower is undefined for negative values.
            if (label.find('/') == std::string::npos)
                for (size_t k = 1; k < label.size(); ++k)
                    label[k] =
                        static_cast<char>(std::tolower(static_cast<unsigned char>(label[k])));
        }
        return label + judgeColumns + Total(kPanelTotals[static_cast<size_t>(n - 1)]);
    }

    Competition& competition_;
    const ScoringSession& session_;
    const PageContext& context_;
    int row_;
    bool noDeductions_;
    StringGrid& entries_;
    int entry_;
};

}  // namespace

// Shows one routine's own result. The technical and 2022 layouts set all fifteen lines, with the
// rank line last; the third layout is shorter, has its rank line at index 12 and blanks after it.
void ScoresPage(PageLines& page, Competition& competition, const ScoringSession& session,
                const PageContext& context, int row, bool noDeductions) {
    const ScorePieces pieces(competition, session, context, row, noDeductions);
    page[0] = page[1] = page[2] = " ";
    page[3] = context.title;
    page[4] = ResultsHeading(context);
    page[5] = pieces.EntryLine();
    if (pieces.technical) {
        page[6] = pieces.judgeHeader;
        // The seven technical lines fill indexes 7 to 13 and leave exactly the last line for the
        // rank.
        pieces.TechnicalLines(page, 7);
        page[14] = pieces.RankLine();
    } else if (pieces.system2022) {
        page[6] = " ";
        pieces.Lines2022(page, 7);
        page[13] = " ";
        page[14] = pieces.RankLine();
    } else {
        page[6] = " ";
        pieces.OtherLines(page, 7);
        page[12] = pieces.RankLine();
        page[13] = page[14] = " ";
    }
}

bool OverallColumnShown(const ScoringSession& session) {
    // The size is tested first, as the session may hold fewer widths than columns.
    return session.colWidths.size() > ScoringCol::CarriedPoints &&
           session.colWidths[ScoringCol::CarriedPoints] > 0;
}

// The score page with the overall result added. When the carried points column is hidden there is
// no overall result to show, and the plain score page is composed instead.
void OverallScoresPage(PageLines& page, Competition& competition, const ScoringSession& session,
                       const PageContext& context, int row, bool noDeductions) {
    if (!OverallColumnShown(session)) {
        ScoresPage(page, competition, session, context, row, noDeductions);
        return;
    }
    const ScorePieces pieces(competition, session, context, row, noDeductions);
    page[0] = " ";
    if (pieces.technical) {
        // Routine, carried points and final result need three closing lines, so the heading moves
        // up two lines compared with ScoresPage and the technical lines fill indexes 5 to 11.
        page[1] = context.title;
        page[2] = ResultsHeading(context);
        page[3] = pieces.EntryLine();
        page[4] = pieces.judgeHeader;
        pieces.TechnicalLines(page, 5);
        page[12] = pieces.RoutineLine();
        page[13] = pieces.CarryOverLine();
        page[14] = pieces.FinalLine();
        return;
    }
    page[1] = page[2] = " ";
    page[3] = context.title;
    page[4] = ResultsHeading(context);
    page[5] = pieces.EntryLine();
    page[6] = " ";
    if (pieces.system2022) {
        pieces.Lines2022(page, 7);
        // Lines2022 ends at index 12, so the carried points and the final line just fit. The
        // routine total has no line of its own in this layout.
        page[13] = pieces.CarryOverLine();
        page[14] = pieces.FinalLine();
    } else {
        pieces.OtherLines(page, 7);
        page[12] = pieces.FinalLine();
        page[13] = page[14] = " ";
    }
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
    // Where judges are listed first, the officials follow four panels of them: with 5 judges per
    // panel the recorder is in row 21 and the chief judge in row 25. In the other layouts the
    // officials have rows 1 to 6 and the judges come after.
    const int judgeRows = 4 * session.layout.judgesPerPanel;
    // The classic set-up lists a routine's judges first too, as it does a figures event's.
    const bool judgesFirst = context.figures || (!session.layout.threePanel && !context.system2022);
    page.fill(" ");
    page[3] = context.title;
    for (size_t k = 0; k < kOfficials.size(); ++k) {
        const Official& official = kOfficials[k];
        const int row = judgesFirst ? judgeRows + official.figuresRow : official.row;
        const std::string name = row < officials.RowCount() ? officials.Cell(1, row) : "";
        // An official without a name leaves a gap of two lines; those below keep their places.
        if (Trim(name).empty()) continue;
        // Label and name take indexes 5 and 6 for the first official and 11 and 12 for the fourth,
        // inside the page.
        page[5 + 2 * k] = context.language == ReportLanguage::Chinese
                              ? std::string(official.chinese)
                              : TranslateLabel(context.language, official.label);
        page[6 + 2 * k] = "   " + DisplayName(name, context.otherLanguage);
    }
}

// Lists the judges of one panel, with row numbers that follow the layout of the officials grid.
// Under the 2022 and three-panel layouts, rows 1 to 6 hold officials and each panel then takes its
// judges plus one alternate. A panel number these two layouts do not have leaves the page blank.
void JudgePanelPage(PageLines& page, const Competition& competition, const ScoringSession& session,
                    const PageContext& context, int panel) {
    const StringGrid& officials = session.ScoringOfficialsGrid;
    const StringGrid& tt = competition.main.GridTimeTable;
    const int eventRow = session.layout.eventRow;
    const int judges = session.layout.judgesPerPanel;
    const int n = panel;
    // A row outside the grid gives an empty name, so the row sums below need no range checks of
    // their own.
    auto name = [&](int row) {
        return row > 0 && row < officials.RowCount() ? officials.Cell(1, row) : std::string();
    };
    auto shown = [&](int row) { return DisplayName(name(row), context.otherLanguage); };
    auto label = [&](std::string_view english) {
        return TranslateLabel(context.language, english);
    };
    // Judge 1 stands at index 5 and the alternate directly after the last judge, at 5 + judges, so
    // a panel may have at most 9 judges. A judge without a name still gets a numbered line; an
    // alternate without one gets none.
    auto judgeLine = [&](int j, int row) {
        page[static_cast<size_t>(4 + j)] =
            label("Jd.") + " " + std::to_string(j) + " " + shown(row);
    };
    auto alternateLine = [&](int row) {
        if (!Trim(name(row)).empty())
            page[static_cast<size_t>(5 + judges)] = label("Alt") + ": " + " " + shown(row);
    };
    page.fill(" ");
    if (context.system2022) {
        static constexpr std::array<std::string_view, 3> kTitles{"Elements", "Artistic Impression",
                                                                 "Technical Controllers"};
        if (n < 1 || n > 3) return;
        page[4] = label(kTitles[static_cast<size_t>(n - 1)]);
        if (n < 3) {
            // With 5 judges, panel 1 reads rows 7 to 11 with its alternate in row 12, and panel 2
            // rows 13 to 17 with its alternate in row 18.
            for (int j = 1; j <= judges; ++j) judgeLine(j, (n - 1) * (judges + 1) + j + 6);
            alternateLine(n == 1 ? judges + 7 : 2 * judges + 8);
            return;
        }
        const std::string& event = tt.Cell(TimeTableCol::Event, eventRow);
        // For an individual event the third page ends at its heading.
        if (IsIndividualEvent(event)) return;
        const int sync = PanelOfSystem(StrToIntDef(tt.Cell(TimeTableCol::Panels, eventRow), 0));
        // These rows follow the second panel's alternate: with 5 judges per panel they begin at
        // row 19.
        for (int j = 1; j <= sync; ++j)
            page[static_cast<size_t>(4 + j)] =
                "STC " + std::to_string(j) + "  " + shown(2 * judges + j + 8);
        if (!Trim(name(2 * judges + sync + 9)).empty()) page[static_cast<size_t>(5 + sync)] = "";
        // The controllers are the last four rows of the grid, counted from its end, so their place
        // does not depend on the number of judges. Each keeps its own line when another is
        // missing; the last is at index 9 + sync, so `sync` may be at most 5.
        const int last = officials.RowCount() - 1;
        static constexpr std::array<std::string_view, 4> kControllers{"DTC    ", "DATC 1 ",
                                                                      "DATC 2 ", "DATC 3 "};
        for (int k = 0; k < 4; ++k) {
            const int row = last - 3 + k;
            if (!Trim(name(row)).empty())
                page[static_cast<size_t>(6 + sync + k)] =
                    std::string(kControllers[static_cast<size_t>(k)]) + shown(row);
        }
        return;
    }
    if (session.layout.threePanel) {
        const bool technical = tt.Cell(TimeTableCol::TextOption, eventRow) == "3";
        // The long panel names: free routines from the seventh, technical from the tenth.
        if (n < 1 || n > 4) return;
        const int language = context.frenchInterface ? 1 : 0;
        if (technical && n == 4)
            page[4] = "EXE";
        else
            page[4] = std::string(
                PanelNameTable[static_cast<size_t>((technical ? 9 : 6) + (n == 4 ? 0 : n - 1))].In(
                    language));
        // The same spacing as in the 2022 layout: with 5 judges, panel 3 reads rows 19 to 23 and
        // its alternate is in row 24.
        for (int j = 1; j <= judges; ++j) judgeLine(j, (n - 1) * (judges + 1) + j + 6);
        alternateLine((n - 1) * (judges + 1) + judges + 7);
        return;
    }
    // Figures, and routines under the classic panels, list every panel's judges first.
    page[4] = label("Panel") + " " + std::to_string(n);
    // No alternates stand between the panels here: with 5 judges, panel 2 reads rows 6 to 10. The
    // alternates come after the five rows of officials that OfficialsPage reads, from row 26 on.
    for (int j = 1; j <= judges; ++j) judgeLine(j, judges * (n - 1) + j);
    alternateLine(4 * judges + n + 5);
}

// Only a clock at zero takes a new start time. After Stop the old one is kept, so the pause counts
// as well: started at 100, stopped at 160 and started again, a tick at 201 shows 1:41. Reset gives
// a fresh start.
void RoutineClock::Start(double now) {
    if (elapsed_ == 0) start_ = now;
    running_ = true;
}

// Gives whole seconds for the running display. Past 99:59 the start time is moved to `now`, so the
// clock goes on from 0:00.
std::string RoutineClock::Tick(double now, int language) {
    elapsed_ = now - start_;
    if (elapsed_ > kClockWrap) {
        start_ = now;
        elapsed_ = 0;
    }
    return TimeLine(elapsed_, false, language);
}

// The time is taken once more from `now` rather than from the last tick, so the tenths shown
// belong to the moment of stopping.
std::string RoutineClock::Stop(double now, int language) {
    running_ = false;
    elapsed_ = now - start_;
    return TimeLine(elapsed_, true, language);
}

// Setting the elapsed time to zero is what lets the next Start take a new start time.
std::string RoutineClock::Reset(int language) {
    running_ = false;
    elapsed_ = 0;
    return TimeLine(0, true, language);
}

}  // namespace tw
