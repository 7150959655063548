/*
 * Turns the event being scored into five feed texts for displays and writes them to the data
 * folder: two standings text files, a key=value file for the TriCaster, and two XML files. A
 * FeedPass lives for one call: ReadEvent copies the event's settings, BuildTables fills the shared
 * standings table and the carry-over ranking, and MakeFiles runs the makers over those tables in a
 * fixed order. PutFeedFiles then puts the texts on disk. The scoring grid and the entry grid
 * number their rows differently, so a scoring row is mapped to its entry row before entry cells
 * are read.
 */
#include "devices/standings_feeds.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <optional>

#include "data/grid_layouts.h"
#include "data/event_routines.h"
#include "data/grid_sort.h"
#include "data/name_tables.h"
#include "data/panel_codes.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "devices/scoreboard_standings.h"
#include "platform/convert/convert.h"
#include "platform/files/data_path.h"
#include "reports/report_helpers.h"
#include "scoring/judge_grids.h"
#include "scoring/scoring2022.h"
#include "scoring/scoring_setup.h"

namespace tw {

namespace {

namespace SC = StandingsFeedCol;

// The declared encoding has to match the bytes written: the French texts below carry raw
// Windows-1252 bytes such as 0xE9, which a reader expecting UTF-8 would reject.
constexpr std::string_view kXmlDeclaration = R"(<?xml version="1.0" encoding="windows-1252" ?>)";
constexpr int kFeedRows = 25;  // rows the TriCaster and XML files always have
constexpr int kSwimmers = 12;  // members named for the previous and the next entry
// PreviousXml writes this many element slots for a 2022 event whatever the entry's own count,
// leaving the rest blank.
constexpr int kElementRows = 11;

// Round types of a preliminary round: "Prelims", "Technical Prelims", "Free Prelims" and their
// "B" rounds.
bool IsPrelims(int roundType) {
    // A type that was no number arrives as -1 and falls to the default.
    switch (roundType) {
        case 0:
        case 2:
        case 4:
        case 7:
        case 9:
        case 11:
            return true;
        default:
            return false;
    }
}

// Pads to at least two digits: 7 gives "07", 12 stays "12", and a longer number is not cut.
std::string Two(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

// "hh:nn:ss".
std::string TimeOfDay(ClockTime now) {
    // Flooring to the day gives midnight, and the difference from it is the time of day. No time
    // zone is applied here, so the clock value is shown as it was passed in.
    const auto day = std::chrono::floor<std::chrono::days>(now);
    const std::chrono::hh_mm_ss time(std::chrono::floor<std::chrono::seconds>(now - day));
    return Two(static_cast<int>(time.hours().count())) + ":" +
           Two(static_cast<int>(time.minutes().count())) + ":" +
           Two(static_cast<int>(time.seconds().count()));
}

// "dd/mm/yyyy hh:mm:ss".
std::string DateAndTime(ClockTime now) {
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(now)};
    return Two(static_cast<int>(static_cast<unsigned>(date.day()))) + "/" +
           Two(static_cast<int>(static_cast<unsigned>(date.month()))) + "/" +
           std::to_string(static_cast<int>(date.year())) + " " + TimeOfDay(now);
}

// The line end is written as CR LF explicitly, so the texts have the same bytes on any platform.
void Line(std::string& out, std::string_view text) {
    out += text;
    out += "\r\n";
}

// The value is escaped here but the name is not, so a name that comes from data has to go through
// XmlName first, as the officials' roles do in StandingsXml.
void Element(std::string& out, std::string_view name, std::string_view value,
             std::string_view indent = {}) {
    out += indent;
    out += '<';
    out += name;
    out += '>';
    out += XmlText(value);
    out += "</";
    out += name;
    out += ">\r\n";
}

// The text after the first "^"; nothing when there is none.
std::string AfterCaret(std::string_view cell) {
    // Later carets stay in the result: "a^b^c" gives "b^c".
    const size_t caret = cell.find('^');
    return caret == std::string_view::npos ? std::string() : std::string(cell.substr(caret + 1));
}

// Asks for five marks from both panels whatever the event's judge count, so the column layout does
// not depend on the panel size.
std::string PanelMarks12(std::string_view panel1, std::string_view panel2) {
    return JudgeMarks(panel1, 5) + JudgeMarks(panel2, 5);
}

// The team or swimmer part of a name cell: "Club A;Ann;Bea" gives "Club A". Text without a
// semicolon is trimmed, while text before one is returned with its spaces.
std::string NamePart(std::string_view nameText) {
    const size_t semicolon = nameText.find(';');
    return semicolon == std::string_view::npos ? Trim(nameText)
                                               : std::string(nameText.substr(0, semicolon));
}

// The two halves of a scoring grid rank cell; both hold the same text when the cell has one rank.
struct RankParts {
    std::string routine, overall;
};
// "2/5" gives routine rank 2 and overall rank 5, while "4" gives 4 for both. At most three
// characters are taken after the slash.
RankParts SplitRank(std::string_view rank) {
    const size_t slash = rank.find('/');
    if (slash == std::string_view::npos) return {std::string(rank), std::string(rank)};
    return {std::string(rank.substr(0, slash)), std::string(rank.substr(slash + 1, 3))};
}

// Member i (from 1) of a ";"-framed list, given name first.
std::string Member(std::string_view list, int i) {
    // The framing semicolon makes the first field empty, so member 1 is field 2, hence i + 1.
    // Lists whose leading semicolon has been removed are read with ListMemberDisplayName directly.
    return ListMemberDisplayName(i + 1, 60, Trim(std::string(list) + ";"));
}

// The English titles of the three panels of a 3-panel event, as the text files keep them.
struct PanelTitles {
    // Both arrays run in panel order. Some titles end in a space: the text feeds write it as it
    // stands, and StandingsXml trims it. The views point at string literals, so they outlive the
    // struct.
    std::array<std::string_view, 3> english, french;
};
// A technical event takes its own titles even when special titles are also set, because that case
// is tested first.
PanelTitles ThreePanelTitles(bool technical, bool specialTitles) {
    // The French literals are split after \xE9 because a hex escape takes in all hex digits that
    // follow: the "c" of "cution" would otherwise become part of the character code.
    if (technical)
        return {{"Execution ", "Impression ", "Elements "},
                {"Ex\xE9"
                 "cution ",
                 "Impression ", "Elements "}};
    if (specialTitles)
        return {{"Execution", "Artistic Impression", "Synchronization"},
                {"Ex\xE9"
                 "cution",
                 "Impression artistique", "Synchronisation"}};
    return {{"Execution ", "Artistic Impression ", "Difficulty "},
            {"Ex\xE9"
             "cution ",
             "Impression artistique ", "Difficult\xE9 "}};
}

// Titles of the impression rows that follow a 2022 entry's elements, in row order. PreviousXml
// writes them even when there is no previous entry.
constexpr std::array<std::string_view, 3> kImpressionTitles{"Choreography and Musicality",
                                                            "Performance ", "Transitions "};

// One pass over the event being scored.
class FeedPass {
public:
    // Holds references to everything passed in, so the pass must not outlive them. The calls have
    // an order: ReadEvent must return true before BuildTables, and BuildTables must run before
    // MakeFiles.
    FeedPass(Competition& competition, ScoringSession& session, const FeedRequest& request,
             StringGrid& standings)
        : c_(competition),
          store_(competition.main),
          s_(session),
          entries_(competition.main.GridTeamComposition),
          grid_(session.ScoringGrid),
          request_(request),
          g_(standings) {}

    // False for a figures event or when no event is chosen.
    bool ReadEvent();
    // Relies on the merged group list, the panel count and the carry-over and 2022 flags that
    // ReadEvent sets.
    void BuildTables();
    // Returns the files made up to the first conversion failure, which is reported through the
    // parameter.
    std::vector<FeedFile> MakeFiles(FeedResult& failure);

private:
    // A cell of the chosen event's time table row; valid only once ReadEvent has accepted that
    // row.
    const std::string& Tt(int col) const { return store_.GridTimeTable.Cell(col, ttRow_); }
    // Row 0 is the heading, so entries run from 1 to last_. With no entries last_ is below 1 and
    // no row passes.
    bool ValidRow(int row) const { return row >= 1 && row <= last_; }
    // Maps a scoring grid row to its row in the entry grid. A scoring row must go through this
    // before it is used to index entries_.
    int EntryOf(int row) const { return EntryRowOf(grid_, row, entries_); }
    const std::string& E(int col, int row) const { return entries_.Cell(col, EntryOf(row)); }
    bool Scratched(int row) const { return E(EntryCol::Status, row) == "SCR"; }
    std::string CarryRank(int row) const;
    std::string FirstScore(int entry) const;
    // Declared and credited difficulty totals of an entry, "0.000".
    std::pair<std::string, std::string> DifficultyTotals(int entry) const;
    std::string PenaltyTotal(int entry) const;
    std::string EventTitle() const;
    std::string GroupName() const;
    std::string EnglishEventName() const { return EventTypeName(store_, 0, event_); }
    std::string ListItem(bool event) const;

    // The row shown as having just swum, or nothing. It is a scoring grid row, not an entry row.
    std::optional<int> PreviousTxt() const;
    std::optional<int> NextTxt() const;

    std::string StandingsTxt(bool detailed);
    std::string TriCaster() const;
    std::string ConfigXml() const;
    std::string StandingsXml() const;
    void PreviousXml(std::string& out, std::optional<int> row) const;
    void NextXml(std::string& out, std::optional<int> row) const;

    Competition& c_;
    MainFormStore& store_;
    ScoringSession& s_;
    StringGrid& entries_;
    const StringGrid& grid_;
    const FeedRequest& request_;
    // The caller's table, not a copy: rows written here remain after the pass, and a maker that
    // changes a cell changes it for the makers that run later.
    StringGrid& g_;

    // Row 0 is the heading, so 0 stands for no event chosen and ReadEvent refuses it.
    int ttRow_ = 0;
    std::string event_, type_, group_, textOption_;
    int roundType_ = 0;
    int panels_ = 0;  // P
    int judges_ = 0;  // J
    bool threePanel_ = false, system2022_ = false, technical_ = false, specialTitles_ = false;
    // True when the carried-points column of the scoring grid has a width above zero. It decides
    // whether the feeds give carry-over ranks and whether the overall score is the championship
    // total or the routine score.
    bool carryShown_ = false;
    // The groups whose entries are scored together with this event's group; BuildTables selects
    // the entries by it.
    std::string merged_;
    // Stays 0 outside the 2022 system. In a 2022 grid the impression rows start right after this
    // many element rows.
    int elementCount_ = 0;
    // The scoring grid row selected when the pass began. It can lie outside the entries, so
    // ValidRow is tested before it is used.
    int current_ = 0;
    int last_ = 0;
    // Three columns: start order, carried points, rank. The rows are sorted by points, so a row
    // here does not match the same row of the scoring grid.
    StringGrid carry_{3, 1};
};

// Copies the event's settings into the pass, and also sets two layout flags in the session.
bool FeedPass::ReadEvent() {
    ttRow_ = s_.layout.eventRow;
    if (ttRow_ <= 0 || ttRow_ >= store_.GridTimeTable.RowCount()) return false;
    event_ = Tt(TimeTableCol::Event);
    if (event_ == "0") return false;
    type_ = Tt(TimeTableCol::Type);
    group_ = Tt(TimeTableCol::Group);
    textOption_ = Tt(TimeTableCol::TextOption);
    // An unreadable type becomes -1 rather than 0, because 0 is a real type that IsPrelims counts
    // as a preliminary round.
    roundType_ = StrToIntDef(type_, -1);
    const int code = StrToIntDef(Tt(TimeTableCol::Panels), 0);
    panels_ = PanelCount(code);
    judges_ = JudgesPerPanel(code);
    threePanel_ = Tt(TimeTableCol::PanelSystem3) == "1";
    system2022_ = Tt(TimeTableCol::AwardSystem2022) == "1";
    technical_ = textOption_ == "3";
    specialTitles_ = Tt(TimeTableCol::CustomFiguresTitles) == "1";
    // The size is tested first because the width list may be shorter than the column's index.
    carryShown_ = s_.colWidths.size() > ScoringCol::CarriedPoints &&
                  s_.colWidths[ScoringCol::CarriedPoints] > 0;
    merged_ = MergedGroupList(store_, group_, event_, type_);
    elementCount_ = system2022_ ? s_.panel2022.elements.ElementCount : 0;
    // These two lines write to the session itself, so code that uses its layout after this call
    // sees the flags of this event.
    s_.layout.threePanel = threePanel_;
    s_.layout.system2022 = system2022_;
    current_ = grid_.CurrentRow();
    // Index of the last row, not a count: 0 when the grid holds just its heading.
    last_ = grid_.RowCount() - 1;
    return true;
}

// Fills carry_ and then the standings table. The makers read both tables, so they depend on the
// sorting and ranking done here.
void FeedPass::BuildTables() {
    // The carry-over ranking, a row for each scoring row, heading included.
    carry_.SetRowCount(0);
    carry_.SetRowCount(grid_.RowCount());
    // First row that takes part in the carry-over ranking. The rows above it keep the rank "0"
    // given in the loop below.
    int start = 1;
    for (int row = 0; row < grid_.RowCount(); ++row) {
        carry_.SetCell(0, row, grid_.Cell(ScoringCol::Order, row));
        carry_.SetCell(1, row, grid_.Cell(ScoringCol::CarriedPoints, row));
        carry_.SetCell(2, row, "0");
    }
    // Ranking begins at the first row whose start order is "1"; if there is none, it begins at row
    // 1.
    for (int row = 0; row < grid_.RowCount(); ++row)
        if (grid_.Cell(ScoringCol::Order, row) == "1") {
            start = row;
            break;
        }
    // The bound test covers a grid with a heading alone, where start is 1 and the table has one
    // row. The sort works on the copied cells, so the scoring grid keeps its order.
    if (carryShown_ && start < carry_.RowCount()) {
        SortGridRangeByValue(carry_, 1, start, 0);
        carry_.SetCell(2, start, "1");
        // Equal points share a rank and the next rank skips: sorted points 80, 75, 75, 70 get 1,
        // 2, 2, 4. The rank above is read for a tie, so the loop must run downwards.
        for (int row = start + 1; row < carry_.RowCount(); ++row)
            carry_.SetCell(2, row,
                           carry_.Cell(1, row) != carry_.Cell(1, row - 1)
                               ? std::to_string(row - start + 1)
                               : carry_.Cell(2, row - 1));
    }

    // The standings table.
    g_.SetColCount(SC::Count);
    // Cuts the table back to its heading, dropping the rows of the previous pass before new ones
    // are added.
    g_.SetRowCount(1);
    for (const int entry : EventEntryRows(store_, merged_, event_, type_)) {
        const std::string& status = entries_.Cell(EntryCol::Status, entry);
        // Entries with these two statuses take no place in the standings, so they do not push the
        // ranks of the others down.
        if (status == "SCR" || status == "PRE") continue;
        const int r = g_.RowCount();
        g_.InsertRow(r);
        auto cell = [&](int col) -> const std::string& { return entries_.Cell(col, entry); };
        const std::string team = TeamDisplayName(entries_, entry, false, c_.members.GridAllClubs);
        const std::string& members = cell(EntryCol::Swimmers);
        // A first value: the routine ranking at the end of this method replaces it in each entry
        // row.
        g_.SetCell(SC::RoutineRank, r, PadLeft(cell(EntryCol::Rank), 3));
        // The padded widths matter because the text files join these cells without separators, and
        // a reader finds each value by its position in the line.
        g_.SetCell(SC::Team40, r, PadLeft(team, 40));
        g_.SetCell(SC::Team80, r, PadLeft(team, 80));
        g_.SetCell(SC::ClubAbbreviation, r, ClubDisplayName(2, cell(EntryCol::Club)));
        g_.SetCell(SC::ClubName, r, ClubDisplayName(1, cell(EntryCol::Club)));
        g_.SetCell(SC::Exhibition, r, cell(EntryCol::Exhibition));
        g_.SetCell(SC::Nation, r, PadLeft(CompetitorNation(store_, members), 3));
        g_.SetCell(SC::Code, r, PadLeft(CompetitorCode(store_, members), 30));
        const std::string& order = cell(EntryCol::Order);
        g_.SetCell(SC::Order, r, PadLeft(order, 3));
        // A late entry sorts directly after the entry whose number it shares: order 5 becomes
        // "5.1", which falls between 5 and 6, and is changed to "5A" once the sort is done.
        g_.SetCell(
            SC::DisplayOrder, r,
            cell(EntryCol::Late) == "1" ? PadLeft(Trim(order) + ".1", 3) : PadLeft(order, 3));
        const std::string marks =
            PanelMarks12(cell(EntryCol::Panel1Marks), cell(EntryCol::Panel2Marks));
        g_.SetCell(SC::Marks, r, marks);
        // Panel 3 marks are added for three panels alone. The short text file uses the two-panel
        // marks, and the detailed one switches to this column.
        g_.SetCell(SC::AllMarks, r,
                   panels_ == 3 ? marks + Panel3Marks(cell(EntryCol::Panel3Marks)) : marks);
        // Under the 2022 system the panel 3 points are the deductions already taken off by
        // FirstScore, so the third result shows the credited difficulty instead.
        if (system2022_) {
            const auto [declared, credited] = DifficultyTotals(entry);
            g_.SetCell(SC::DeclaredDD, r, declared);
            g_.SetCell(SC::Result1, r, PadLeft(FirstScore(entry), 8));
            g_.SetCell(SC::Result3, r, PadLeft(credited, 8));
        } else {
            g_.SetCell(SC::Result1, r, PadLeft(cell(EntryCol::Panel1Points), 8));
            g_.SetCell(SC::Result3, r, PadLeft(cell(EntryCol::Panel3Points), 8));
        }
        g_.SetCell(SC::Result2, r, PadLeft(cell(EntryCol::Panel2Points), 8));
        g_.SetCell(SC::Routine, r, PadLeft(cell(EntryCol::Score), 8));
        g_.SetCell(SC::CarryOver, r, PadLeft(cell(EntryCol::CarriedPoints), 8));
        std::string final = PadLeft(cell(EntryCol::ChampionshipTotal), 8);
        // With this format a championship total of zero is replaced by the routine score. The test
        // is on the padded text, so the two leading spaces are part of it; an empty total does not
        // match and stays blank.
        if (store_.Settings.XMLFormat == 1 && final == "  0.0000") final = g_.Cell(SC::Routine, r);
        g_.SetCell(SC::Final, r, final);
        // The leading semicolon gives way to "##": ";Ann;Bea" becomes "##Ann;Bea". StandingsXml
        // counts on exactly two characters here when it cuts them off.
        g_.SetCell(SC::Members, r, "##" + (members.empty() ? std::string() : members.substr(1)));
    }

    const int rows = g_.RowCount();
    // The dotted orders are sorted before the loop below turns them into letters, since "5A" no
    // longer reads as a number.
    SortGridRangeByOrder(g_, SC::DisplayOrder, 1, 0);
    for (int r = 1; r < rows; ++r) {
        std::string order = g_.Cell(SC::DisplayOrder, r);
        const size_t point = order.find('.');
        if (point != std::string::npos)
            g_.SetCell(SC::DisplayOrder, r, order.substr(0, point) + "A");
    }
    // Sorts the table by a score column, then numbers the rows. Scores 95, 90, 90, 85 get 1, 2, 2,
    // 4, as a tie copies the rank of the row above. The values are trimmed before they are
    // compared, so padding does not part equal scores.
    auto rank = [&](int keyCol, int rankCol) {
        SortGridRangeByValueFlaggedLast(g_, keyCol, 1, 0);
        for (int r = 1; r < rows; ++r)
            g_.SetCell(rankCol, r,
                       r == 1 || Trim(g_.Cell(keyCol, r)) != Trim(g_.Cell(keyCol, r - 1))
                           ? std::to_string(r)
                           : g_.Cell(rankCol, r - 1));
    };
    // The last ranking decides the row order of the feeds. After these two calls the rows stand in
    // order of the final score, and the line below puts them back in routine order for format 0.
    rank(SC::Routine, SC::RoutineRank);
    rank(SC::Final, SC::OverallRank);
    if (store_.Settings.XMLFormat == 0) SortGridRangeByValueFlaggedLast(g_, SC::Routine, 1, 0);
}

// Looks the rank up by start order, not by row number, because carry_ has been sorted. An order
// that is not found takes the rank cell of row 0.
std::string FeedPass::CarryRank(int row) const {
    if (!carryShown_) return "0";
    const std::string& order = grid_.Cell(ScoringCol::Order, row);
    for (int r = 0; r < carry_.RowCount(); ++r)
        if (carry_.Cell(0, r) == order) return carry_.Cell(2, r);
    return carry_.Cell(2, 0);
}

// For a 2022 entry the stored panel 1 points less the deductions kept in the panel 3 points, never
// below zero: 120.5000 less 2.5000 gives "118.0000", and 1 less 2 gives "0.0000". For other events
// the stored text is returned as it stands.
std::string FeedPass::FirstScore(int entry) const {
    const std::string& elements = entries_.Cell(EntryCol::Panel1Points, entry);
    if (!system2022_) return elements;
    const std::string first = Trim(elements);
    const std::string deductions = Trim(entries_.Cell(EntryCol::Panel3Points, entry));
    // An entry without both values counts as not scored yet and shows zero, since an empty text
    // cannot be converted.
    if (first.empty() || deductions.empty()) return "0.0000";
    const long double score = StrToFloat(first) - StrToFloat(deductions);
    return FormatFloat("0.0000", score < 0 ? 0 : score);
}

// Builds the entry's judge grid twice, first for the declared and then for the credited total. The
// grids go into a local twin, so the panel on screen is not used as the target.
std::pair<std::string, std::string> FeedPass::DifficultyTotals(int entry) const {
    // A coach card whose DD is no number is the entry panel's to report when the entry is
    // shown; the feeds show no totals for it rather than stop every pass of the event.
    try {
        JudgeGridTwin twin;
        std::string declared = BuildJudgeGrid3(twin, s_.panel2022, c_, entry, true);
        std::string credited = BuildJudgeGrid3(twin, s_.panel2022, c_, entry, false);
        return {std::move(declared), std::move(credited)};
    } catch (const ConvertError&) {
        // Both texts come back empty and therefore equal, so the callers that compare them treat
        // the card as having no difference to show.
        return {};
    }
}

// Adds the three penalty cells. Empty cells are skipped, and a cell that is no number ends the sum
// with what was added before it: "1", "x", "2" gives "1.00".
std::string FeedPass::PenaltyTotal(int entry) const {
    long double total = 0;
    for (int col : {EntryCol::Penalty1, EntryCol::Penalty2, EntryCol::Penalty3}) {
        const std::string text = Trim(entries_.Cell(col, entry));
        if (text.empty()) continue;
        try {
            total += StrToFloat(text);
        } catch (const ConvertError&) {
            break;
        }
    }
    return FormatFloat("0.00", total);
}

// The record editor's event-type or round-type item, in the interface language.
std::string FeedPass::ListItem(bool event) const {
    // A code that is no number becomes -1 and fails the range tests below, which return an empty
    // text.
    const int code = StrToIntDef(event ? event_ : type_, -1);
    // Any language other than French reads the English names.
    const size_t language = store_.Settings.Language == kFrench ? kFrench : kEnglish;
    if (event) {
        if (code < 0 || code >= static_cast<int>(store_.EventTable.size())) return {};
        return store_.EventTable[static_cast<size_t>(code)].names[language];
    }
    if (code < 0 || code >= static_cast<int>(store_.PhaseTable.size())) return {};
    return store_.PhaseTable[static_cast<size_t>(code)].names[language];
}

// The event name and the round name are joined, or given once when both are the same text. Age
// group mode 5 takes a routine title instead.
std::string FeedPass::EventTitle() const {
    if (store_.Settings.AgeGroupMode == 5)
        return RoutineTitle(store_, event_, type_, textOption_, technical_);
    std::string title = ListItem(true);
    const std::string round = ListItem(false);
    if (title != round) title += " " + round;
    return title;
}

// Gives an empty text for a group number that is not in the table, including the 0 that an
// unreadable number becomes.
std::string FeedPass::GroupName() const {
    const int number = StrToIntDef(group_, 0);
    return AgeGroupTableType::Contains(number) ? store_.AgeGroupTable[number].alternateName
                                               : std::string();
}

// After the event the current row is itself the last one swum; during it, the row before the
// current one.
std::optional<int> FeedPass::PreviousTxt() const {
    if (request_.finished) return ValidRow(current_) ? std::optional(current_) : std::nullopt;
    if (current_ < 2 || !ValidRow(current_ - 1)) return std::nullopt;
    int row = current_ - 1;
    // Steps back over up to three scratched entries but not past row 1. With current row 6 and
    // rows 5 and 4 scratched, row 3 is returned.
    for (int step = 0; step < 3; ++step)
        if (row > 1 && Scratched(row)) --row;
    return row;
}

// With manual scoring the current row is the one being scored, so the next is the row after it.
// Otherwise the current row is itself the next to swim.
std::optional<int> FeedPass::NextTxt() const {
    if (request_.finished) return std::nullopt;
    if (request_.manualScoring)
        return current_ < last_ && ValidRow(current_ + 1) ? std::optional(current_ + 1)
                                                          : std::nullopt;
    return ValidRow(current_) ? std::optional(current_) : std::nullopt;
}

// Makes the short or the detailed text file. Both have the same header lines except for the two
// that only the detailed one gets, and they differ in scores and column runs. The detailed form
// also changes the standings table.
std::string FeedPass::StandingsTxt(bool detailed) {
    std::string out;
    // The first line is the time followed by the five element cells, tab separated and ended by a
    // tab. The cells go out whole here, while the other feeds take just the part after the caret.
    std::string line = TimeOfDay(request_.now);
    for (int i = 0; i < 5; ++i) line += "\t" + Tt(TimeTableCol::Element1 + i);
    Line(out, line + "\t");
    Line(out, "Style=" + EnglishEventName());
    Line(out, "Judges=" + std::to_string(judges_));
    if (detailed) {
        // The detailed file gives 7 for a technical event in place of its real panel count.
        Line(out, "Panels=" + std::to_string(technical_ ? 7 : panels_));
        Line(out, "SoftwareStyle=Canada");
    }
    Line(out, "Title1=" + GroupName());
    Line(out, "Title2=" + EventTitle());
    std::string titles = "Titles=";
    // Without entries there is no row 1 to take the line labels from, so the titles stay empty.
    if (last_ >= 1 && threePanel_) {
        const PanelTitles panelTitles = ThreePanelTitles(technical_, specialTitles_);
        for (size_t i = 0; i < 3; ++i)
            titles += std::string(i ? ";" : "") + std::string(panelTitles.english[i]);
    } else if (last_ >= 1) {
        titles += grid_.Cell(ScoringCol::LineLabels, 1);
    }
    Line(out, titles);
    Line(out, request_.finished ? "Final Results=True" : "Final Results=False");
    Line(out, IsPrelims(roundType_) ? "Prelims=True" : "Prelims=False");

    if (const std::optional<int> previous = PreviousTxt()) {
        const int row = *previous;
        const int entry = EntryOf(row);
        auto cell = [&](int col) -> const std::string& { return entries_.Cell(col, entry); };
        std::string name = "Previous=##" + grid_.Cell(ScoringCol::Name, row);
        // A name cell without a semicolon holds no members, so the entry's member list is appended
        // to keep them on the line.
        if (name.find(';') == std::string::npos) name += cell(EntryCol::Swimmers);
        Line(out, name);
        // The short file shows 2022 results, with deductions taken off and the difficulty totals.
        // The detailed file gives the stored panel points unchanged.
        const bool difficulty = system2022_ && !detailed;
        Line(out, "Score=" + (difficulty ? FirstScore(entry) : cell(EntryCol::Panel1Points)));
        Line(out, "Score=" + cell(EntryCol::Panel2Points));
        if (difficulty) {
            const auto [declared, credited] = DifficultyTotals(entry);
            // Both totals appear when they differ, as in "25.300/24.100"; when they are the same
            // it is given once.
            Line(out, "Score=" + declared + (declared != credited ? "/" + credited : ""));
        } else {
            Line(out, "Score=" + cell(EntryCol::Panel3Points));
        }
        const RankParts rank = SplitRank(grid_.Cell(ScoringCol::Rank, row));
        // Fixed columns without separators: three totals of 8 characters, then three ranks of 3.
        // The order is routine, carry-over, championship for both groups, as the closing words
        // tell the reader.
        Line(out, "Score=" + PadRight(cell(EntryCol::Score), 8) +
                      PadRight(cell(EntryCol::CarriedPoints), 8) +
                      PadRight(cell(EntryCol::ChampionshipTotal), 8) + PadRight(rank.routine, 3) +
                      PadRight(CarryRank(row), 3) + PadRight(rank.overall, 3) +
                      "Routine, CarryOver, Championship");
    } else {
        // Writes as many lines as the branch above, one name and four scores, so the lines that
        // follow keep their positions.
        Line(out, "Previous=");
        for (int i = 0; i < 4; ++i) Line(out, "Score=");
    }
    std::string next = "Next=##";
    if (const std::optional<int> row = NextTxt()) {
        next += grid_.Cell(ScoringCol::Name, *row);
        if (next.find(';') == std::string::npos) next += E(EntryCol::Swimmers, *row);
    }
    Line(out, next);
    Line(out, detailed ? "Legend: 1..3:Rank, 4..43:Team, 44..76:Unused, 77..79:Order, "
                         "80..254:35 scores, 255..302: 3 scores,3 totals, 303...:Team Info "
                         "followed by 35 scores"
                       : "Legend: 1..3:Rank, 4..43:Team, 44..76:Unused, 77..79:Order, "
                         "80..129:10 judges old style, 130..177: 3 scores,3 totals, "
                         "178...:Team Info followed by 35 scores");
    for (int r = 1; r < g_.RowCount(); ++r) {
        if (detailed) {
            // This overwrites the two-panel marks in the shared table, so the short file has to be
            // made first, as MakeFiles does. The other feeds do not read this column.
            g_.SetCell(SC::Marks, r, g_.Cell(SC::AllMarks, r));
            line = PadRight(g_.Cell(SC::RoutineRank, r), 2);
            // Takes every column between the two constants in their numeric order, so inserting or
            // moving a column in that range changes the layout of the file. The short form below
            // does the same with another range.
            for (int col = SC::Team40; col <= SC::ClubName; ++col) line += g_.Cell(col, r);
        } else {
            line = PadRight(Trim(g_.Cell(SC::RoutineRank, r)), 3) +
                   PadRight(Trim(g_.Cell(SC::Team40, r)), 38);
            for (int col = SC::Nation; col <= SC::Exhibition; ++col) line += g_.Cell(col, r);
        }
        Line(out, line);
    }
    return out;
}

// Writes one key=value pair to a line. A key is written with an empty value when there is nothing
// to show, so that a display does not keep the text of an earlier pass.
std::string FeedPass::TriCaster() const {
    std::string out;
    Line(out, "TimeStamp=" + TimeOfDay(request_.now));
    const CompetitionSettings& settings = store_.Settings;
    Line(out, "Synchro_CompetitionTitle1=" + settings.Title1);
    Line(out, "Synchro_CompetitionTitle2=" + settings.Title2);
    Line(out, "Synchro_CompetitionPool=" + settings.Pool);
    Line(out, "Synchro_CompetitionLocation=" + settings.Location);
    for (int i = 0; i < 5; ++i)
        Line(out,
             "Element" + std::to_string(i + 1) + "=" + AfterCaret(Tt(TimeTableCol::Element1 + i)));
    Line(out, "Synchro_Style=" + EnglishEventName());
    Line(out, "Synchro_Judges=" + std::to_string(judges_));
    Line(out, "Synchro_EventType1=" + GroupName());
    Line(out, "Synchro_EventType2=" + EventTitle());
    // Stay empty without entries. An event without three panels has its line labels in the first
    // title and leaves the other two blank.
    std::array<std::string, 3> titles;
    if (last_ >= 1) {
        if (threePanel_) {
            const PanelTitles panelTitles = ThreePanelTitles(technical_, specialTitles_);
            for (size_t i = 0; i < 3; ++i) titles[i] = panelTitles.english[i];
        } else {
            titles[0] = grid_.Cell(ScoringCol::LineLabels, 1);
        }
    }
    for (size_t i = 0; i < 3; ++i)
        Line(out, "Synchro_ScoreTitles" + std::to_string(i + 1) + "=" + titles[i]);

    std::optional<int> previous;
    // During the event this is the row directly before the current one, without stepping over
    // scratched entries as PreviousTxt does.
    if (current_ > 1 && ValidRow(current_)) previous = request_.finished ? current_ : current_ - 1;
    const std::optional<int> previousTxt = PreviousTxt();
    if (previous) {
        const int row = *previous;
        const int entry = EntryOf(row);
        auto cell = [&](int col) -> const std::string& { return entries_.Cell(col, entry); };
        Line(out, "Synchro_PreviousOrder=" + cell(EntryCol::Order));
        Line(out, "Synchro_PreviousTeam=" + NamePart(grid_.Cell(ScoringCol::Name, row)));
        for (int i = 1; i <= kSwimmers; ++i)
            Line(out, "Synchro_PreviousSwimmer" + std::to_string(i) + "=" +
                          Member(cell(EntryCol::Swimmers), i));
        Line(out, "Synchro_PreviousScore1=" + cell(EntryCol::Panel1Points));
        Line(out, "Synchro_PreviousScore2=" + cell(EntryCol::Panel2Points));
        Line(out, "Synchro_PreviousScore3=" + cell(EntryCol::Panel3Points));
        // Without a carry-over the overall total is simply the routine score.
        Line(out, "Synchro_PreviousOverallScoreTotal=" +
                      cell(carryShown_ ? EntryCol::ChampionshipTotal : EntryCol::Score));
        Line(out, "Synchro_PreviousCarryOverScoreTotal=" + cell(EntryCol::CarriedPoints));
        Line(out, "Synchro_PreviousRoutineScoreTotal=" + cell(EntryCol::Score));
        Line(out, "Synchro_PreviousOverallRank=" + cell(EntryCol::Rank));
        Line(out, "Synchro_PreviousCarryOverRank=" +
                      (carryShown_ && previousTxt ? Trim(CarryRank(*previousTxt)) : ""));
        // With a carry-over the rank cell holds two ranks, as in "2/5", and the part before the
        // slash is the routine rank.
        Line(out,
             "Synchro_PreviousRoutineRank=" +
                 (carryShown_ ? PadRight(SplitRank(grid_.Cell(ScoringCol::Rank, row)).routine, 3)
                              : cell(EntryCol::Rank)));
        Line(out, "Synchro_PreviousPenaltyTime=" + cell(EntryCol::Penalty1));
        Line(out, "Synchro_PreviousPenaltyTech=" + cell(EntryCol::Penalty2));
    } else {
        // The same keys in the same order as above, with 0 for the order and nothing for the rest.
        Line(out, "Synchro_PreviousOrder=0");
        Line(out, "Synchro_PreviousTeam=");
        for (int i = 1; i <= kSwimmers; ++i)
            Line(out, "Synchro_PreviousSwimmer" + std::to_string(i) + "=");
        for (std::string_view key : {"Score1", "Score2", "Score3", "OverallScoreTotal",
                                     "CarryOverScoreTotal", "RoutineScoreTotal", "OverallRank",
                                     "CarryOverRank", "RoutineRank", "PenaltyTime", "PenaltyTech"})
            Line(out, "Synchro_Previous" + std::string(key) + "=");
    }

    // The entry about to swim is the current row; once the event is finished there is none.
    const std::optional<int> next =
        !request_.finished && ValidRow(current_) ? std::optional(current_) : std::nullopt;
    if (next) {
        Line(out, "Synchro_NextOrder=" + E(EntryCol::Order, *next));
        Line(out, "Synchro_NextTeam=" + NamePart(grid_.Cell(ScoringCol::Name, *next)));
    } else {
        Line(out, "Synchro_NextOrder=0");
        Line(out, "Synchro_NextTeam=");
    }
    for (int i = 1; i <= kSwimmers; ++i)
        Line(out, "Synchro_NextSwimmer" + std::to_string(i) + "=" +
                      (next ? Member(E(EntryCol::Swimmers, *next), i) : ""));

    const int rows = g_.RowCount() - 1;
    // Not capped at kFeedRows: 30 entries give 30 rows, and the filler loop below then does not
    // run. With 18 entries the filler covers 19 to 25.
    for (int r = 1; r <= rows; ++r) {
        const std::string n = std::to_string(r);
        Line(out, "Synchro_Order" + n + "=" + Trim(g_.Cell(SC::Order, r)));
        Line(out, "Synchro_OverallRank" + n + "=" + Trim(g_.Cell(SC::OverallRank, r)));
        Line(out, "Synchro_RoutineRank" + n + "=" + Trim(g_.Cell(SC::RoutineRank, r)));
        Line(out, "Synchro_Team" + n + "=" + Trim(g_.Cell(SC::Team80, r)));
        Line(out, "Synchro_Score" + n + "=" + Trim(g_.Cell(SC::Routine, r)));
    }
    // The graphics template reads the filler rows under a key of their own.
    for (int r = rows + 1; r <= kFeedRows; ++r) {
        const std::string n = std::to_string(r);
        for (std::string_view key :
             {"Synchro_Order", "Synchro_Rank", "Synchro_Team", "Synchro_Score"})
            Line(out, std::string(key) + n + "=");
    }
    return out;
}

// A small file with the last scored entry and the one now swimming. MakeFiles leaves it out when
// the event has no entries.
std::string FeedPass::ConfigXml() const {
    std::string out;
    constexpr std::string_view kIndent = "  ";
    Line(out, kXmlDeclaration);
    Line(out, "<config>");
    Element(out, "LastChanged", DateAndTime(request_.now), kIndent);
    Element(out, "EventStatus", "TBD", kIndent);
    std::optional<int> previous;
    if (current_ > 1 && ValidRow(current_)) {
        int row = request_.finished ? current_ : current_ - 1;
        // Steps back over any number of scratched entries but not past row 1. The status comes
        // from the scoring grid, where its column moves with the number of judges per panel.
        if (!request_.finished)
            while (row > 1 &&
                   grid_.Cell(ScoringCol::Status(s_.layout.judgesPerPanel), row) == "SCR")
                --row;
        previous = row;
    }
    if (previous) {
        Element(out, "LastOrder", E(EntryCol::Order, *previous), kIndent);
        Element(out, "LastScore1", E(EntryCol::Panel1Points, *previous), kIndent);
        Element(out, "LastScore2", E(EntryCol::Panel2Points, *previous), kIndent);
        Element(out, "LastScore3", E(EntryCol::Panel3Points, *previous), kIndent);
    } else {
        // Numbers rather than blanks stand in for a missing entry, so the order and scores always
        // read as numeric text here.
        Element(out, "LastOrder", "0", kIndent);
        for (std::string_view name : {"LastScore1", "LastScore2", "LastScore3"})
            Element(out, name, "0.0000", kIndent);
    }
    // Technical is tested before the special titles, the same precedence as in ThreePanelTitles.
    // All codes are three characters, hence the space after "EL".
    const std::array<std::string_view, 3> titles =
        technical_       ? std::array<std::string_view, 3>{"EXE", "IMP", "EL "}
        : specialTitles_ ? std::array<std::string_view, 3>{"EXE", "A/I", "SYN"}
                         : std::array<std::string_view, 3>{"EXE", "A/I", "DIF"};
    for (size_t i = 0; i < 3; ++i)
        Element(out, "Score" + std::to_string(i + 1) + "Title", titles[i], kIndent);
    Element(out, "EventType", technical_ ? "Tech" : "Free", kIndent);
    Element(out, "EventTitle", s_.eventTitle, kIndent);
    if (request_.finished || !ValidRow(current_)) {
        Element(out, "CurrentOrder", "0", kIndent);
        Element(out, "CurrentTeam", "End of Event", kIndent);
    } else {
        Element(out, "CurrentOrder", grid_.Cell(ScoringCol::Order, current_), kIndent);
        const std::string& name = grid_.Cell(ScoringCol::Name, current_);
        // When there is no semicolon, find returns npos and substr gives the whole name.
        Element(out, "CurrentTeam", name.substr(0, name.find(';')), kIndent);
    }
    Line(out, "</config>");
    return out;
}

// Writes the block for the entry just swum. The branches with and without a row give the same
// elements in the same order, so an element added to one has to be added to the other. Judges'
// scores follow: 35 numbered values for older events, or a list by element for a 2022 one.
void FeedPass::PreviousXml(std::string& out, std::optional<int> row) const {
    const std::string p = "Synchro_Previous";
    auto element = [&](std::string_view name, std::string_view value) {
        Element(out, p + std::string(name), value);
    };
    const JudgeGridPanel& layout = s_.panel2022;
    const int n = elementCount_;
    // Factors 0 to 2 belong to the element types and 3 to 5 to the three impression rows, shown
    // with one decimal.
    auto factorText = [&](size_t i) { return FormatFloat("0.0", layout.factors[i]); };
    if (!row) {
        for (std::string_view name : {"Team", "TeamCountry", "TeamAbv"}) element(name, "");
        for (int i = 1; i <= kSwimmers; ++i) element("Swimmer" + std::to_string(i), "");
        element("Order", "0");
        for (std::string_view name :
             {"Score1NoSTC", "Score1", "Score2", "Score3", "OverallScoreTotal",
              "CarryOverScoreTotal", "RoutineScoreTotal", "OverallRank", "CarryOverRank",
              "RoutineRank", "PenaltyTime", "PenaltyTech", "PenaltyElements", "PenaltyTotal"})
            element(name, "");
        if (system2022_) {
            for (std::string_view name : {"TotalDD", "TotalDD2", "TotalDDComp1", "TotalDDComp2"})
                element(name, "");
            element("ElementCount", std::to_string(n));
        }
    } else {
        const int entry = EntryOf(*row);
        auto cell = [&](int col) -> const std::string& { return entries_.Cell(col, entry); };
        element("Team", ClubDisplayName(1, NamePart(grid_.Cell(ScoringCol::Name, *row))));
        element("TeamCountry", ClubDisplayName(1, cell(EntryCol::Club)));
        element("TeamAbv", ClubDisplayName(2, cell(EntryCol::Club)));
        for (int i = 1; i <= kSwimmers; ++i)
            element("Swimmer" + std::to_string(i), Member(cell(EntryCol::Swimmers), i));
        element("Order", Trim(grid_.Cell(ScoringCol::Order, *row)));
        // The stored element points before deductions; Score1 on the next line has them taken off
        // for a 2022 event.
        element("Score1NoSTC", cell(EntryCol::Panel1Points));
        element("Score1", FirstScore(entry));
        element("Score2", cell(EntryCol::Panel2Points));
        element("Score3", cell(EntryCol::Panel3Points));
        element("OverallScoreTotal",
                cell(carryShown_ ? EntryCol::ChampionshipTotal : EntryCol::Score));
        element("CarryOverScoreTotal", cell(EntryCol::CarriedPoints));
        element("RoutineScoreTotal", cell(EntryCol::Score));
        element("OverallRank", cell(EntryCol::Rank));
        element("CarryOverRank", carryShown_ ? Trim(CarryRank(*row)) : "");
        element("RoutineRank",
                carryShown_ ? PadRight(SplitRank(grid_.Cell(ScoringCol::Rank, *row)).routine, 3)
                            : cell(EntryCol::Rank));
        element("PenaltyTime", Trim(cell(EntryCol::Penalty1)));
        element("PenaltyTech", Trim(cell(EntryCol::Penalty2)));
        element("PenaltyElements", Trim(cell(EntryCol::Penalty3)));
        const std::string penalties = PenaltyTotal(entry);
        // A total of zero is left blank, so a display shows nothing when there is no penalty.
        element("PenaltyTotal", penalties == "0.00" ? "" : penalties);
        if (system2022_) {
            const auto [declared, credited] = DifficultyTotals(entry);
            element("TotalDD", declared);
            element("TotalDD2", credited);
            // Comp1 is filled only when the totals differ, and Comp2 holds the credited total.
            // Declared 25.300 and credited 24.100 give both values; two totals of 25.300 give a
            // blank and 25.300.
            element("TotalDDComp1", declared != credited ? declared : "");
            element("TotalDDComp2", declared != credited ? credited : declared);
            element("ElementCount", std::to_string(n));
        }
    }

    // Older events: 5 marks from panel 1, 5 from panel 2 and 25 from panel 3 make the 35 values,
    // in that order.
    if (!system2022_) {
        std::vector<std::string> scores;
        if (row) {
            const int entry = EntryOf(*row);
            for (int panel = 0; panel < 3; ++panel) {
                const std::string& stored = entries_.Cell(EntryCol::Panel1Marks + panel, entry);
                std::string_view text = stored;
                // Drops the framing character at the start of the stored marks; otherwise the
                // first field read would be empty and all marks would move by one.
                if (!text.empty()) text.remove_prefix(1);
                const int values = panel < 2 ? 5 : 25;
                for (int k = 1; k <= values; ++k) {
                    // The call also moves text past the field it returns, so each turn of the loop
                    // reads the next one. The part from the caret on is not a mark and is cut off
                    // below.
                    const std::string_view field = NextJudgeField(text);
                    scores.emplace_back(field.substr(0, field.find('^')));
                    // With five judges, the field after each group of five in panel 3 is read and
                    // thrown away, so that the next group starts at its own first mark.
                    if (panel == 2 && judges_ == 5 && k % 5 == 0) NextJudgeField(text);
                }
            }
        }
        // When there is a row, the loops above have added exactly 35 scores, so the index stays in
        // range. Without a row the list is empty and is not touched.
        for (int k = 1; k <= 35; ++k)
            Element(out, "Synchro_JScore" + std::to_string(k),
                    row ? scores[static_cast<size_t>(k - 1)] : "");
        return;
    }

    // A 2022 entry element by element, then its impression rows.
    JudgeGridTwin card;
    // The card gives the type, code and declared difficulty of the elements, and this twin gives
    // the credited difficulty and the judges' marks.
    JudgeGridTwin xml;
    // JudgeGridRowScore takes its marks from a panel's own grid. A copy of the panel with the
    // previous entry's grid put in lets its rows be scored without changing the panel in the
    // session.
    JudgeGridPanel scored = layout;
    if (row) {
        const int entry = EntryOf(*row);
        BuildJudgeGrid2Elements(card, layout, c_, entry);
        BuildJudgeGridXML(xml, layout, c_, entry, event_, false);
        scored.JudgeGrid = xml.JudgeGrid;
    }
    const int e = layout.elementJudges;
    const int a = layout.impressionJudges;
    for (int r = 1; r <= kElementRows; ++r) {
        const std::string name = "Element" + std::to_string(r);
        // Rows past the event's element count, and all rows when there is no previous entry, are
        // still written but blank.
        const bool shown = row && r <= n;
        element(name, shown ? std::to_string(r) : "");
        const std::string type = shown ? card.JudgeGrid.Cell(1, r) : "";
        element("ElementType" + std::to_string(r), type);
        element("ElementCode" + std::to_string(r), shown ? card.JudgeGrid.Cell(4, r) : "");
        element("ElementDD" + std::to_string(r), shown ? card.JudgeGrid.Cell(6, r) : "");
        const std::string dd = shown ? xml.JudgeGrid.Cell(1, r) : "";
        element("ElementDD2" + std::to_string(r), dd);
        std::string factor;
        // A type without a factor of its own counts as 1.0.
        if (shown)
            factor = type == "TRE"      ? factorText(0)
                     : type == "HYBRID" ? factorText(1)
                     : type == "ACRO"   ? factorText(2)
                                        : "1.0";
        element("ElementFactor" + std::to_string(r), factor);
        // Column 1 of this grid holds the difficulty, so the mark of judge k is in column k + 1.
        // Five slots are written even when the panel has fewer judges.
        for (int k = 1; k <= 5; ++k)
            element(name + "-JD" + std::to_string(k),
                    shown && k <= e ? xml.JudgeGrid.Cell(k + 1, r) : "");
        element("ElementTotal" + std::to_string(r),
                shown ? FormatFloat("0.0000", JudgeGridRowScore(scored, e, r, dd)) : "");
    }
    // The impression rows follow the elements in the same grid: with 8 elements they are rows 9 to
    // 11, hence n + r. Their factors start at index 3.
    for (int r = 1; r <= 3; ++r) {
        const std::string number = std::to_string(r);
        element("AIType" + number, kImpressionTitles[static_cast<size_t>(r - 1)]);
        element("AIFactor" + number, factorText(static_cast<size_t>(2 + r)));
        for (int k = 1; k <= 5; ++k)
            element("AI" + number + "-JD" + std::to_string(k),
                    row && k <= a ? xml.JudgeGrid.Cell(k + 1, n + r) : "");
        element("AITotal" + number,
                row ? FormatFloat("0.0000",
                                  JudgeGridRowScore(scored, a, n + r, xml.JudgeGrid.Cell(1, n + r)))
                    : "");
    }
}

// Writes the block for the entry about to swim, using the same elements with or without one.
// Difficulty reads "0.000" when there is no entry or the event is not under the 2022 system.
void FeedPass::NextXml(std::string& out, std::optional<int> row) const {
    if (!row) {
        for (std::string_view name :
             {"Synchro_NextTeam", "Synchro_NextTeamCountry", "Synchro_NextTeamAbv"})
            Element(out, name, "");
        Element(out, "Synchro_NextOrder", "0");
        Element(out, "Synchro_NextDD", "0.000");
        for (int i = 1; i <= kSwimmers; ++i)
            Element(out, "Synchro_NextSwimmer" + std::to_string(i), "");
        return;
    }
    const int entry = EntryOf(*row);
    const std::string& club = entries_.Cell(EntryCol::Club, entry);
    Element(out, "Synchro_NextTeam",
            ClubDisplayName(1, NamePart(grid_.Cell(ScoringCol::Name, *row))));
    Element(out, "Synchro_NextTeamCountry", ClubDisplayName(1, club));
    Element(out, "Synchro_NextTeamAbv", ClubDisplayName(2, club));
    Element(out, "Synchro_NextOrder", Trim(grid_.Cell(ScoringCol::Order, *row)));
    std::string dd = "0.000";
    if (system2022_) {
        JudgeGridTwin card;
        // The returned total is what is wanted here; the filled grid is discarded.
        dd = BuildJudgeGrid2Elements(card, s_.panel2022, c_, entry);
    }
    Element(out, "Synchro_NextDD", dd);
    for (int i = 1; i <= kSwimmers; ++i)
        Element(out, "Synchro_NextSwimmer" + std::to_string(i),
                Member(entries_.Cell(EntryCol::Swimmers, entry), i));
}

// Makes the largest feed: competition, officials, titles, previous and next entry, then the
// standings. Numbered elements are filled up to fixed counts, so templates bound to them find them
// on each pass.
std::string FeedPass::StandingsXml() const {
    std::string out;
    const CompetitionSettings& settings = store_.Settings;
    // Replaces "&" with a word before Element could escape it, so these values hold no entity at
    // all.
    auto and_ = [](std::string_view text) { return ReplaceAll("&", "and", text); };
    Line(out, kXmlDeclaration);
    Line(out, "<data>");
    Element(out, "last_updated", DateAndTime(request_.now));
    Element(out, "Synchro_CompetitionTitle1", and_(settings.Title1));
    Element(out, "Synchro_CompetitionTitle2", and_(settings.Title2));
    Element(out, "Synchro_CompetitionPool", and_(settings.Pool));
    Element(out, "Synchro_CompetitionLocation", and_(settings.Location));
    for (int i = 0; i < 5; ++i)
        Element(out, "Element" + std::to_string(i + 1), AfterCaret(Tt(TimeTableCol::Element1 + i)));
    Element(out, "Synchro_Judges", std::to_string(judges_));
    const StringGrid& officials = s_.ScoringOfficialsGrid;
    // The first six officials get an element named after their role. The role is data, so XmlName
    // makes it a valid name first.
    for (int r = 1; r <= 6 && r < officials.RowCount(); ++r)
        Element(out, XmlName(officials.Cell(0, r)),
                ListMemberDisplayName(1, 60, officials.Cell(1, r)));
    // The remaining officials are judges, numbered from 1 again: grid row 7 becomes Judge_Role1
    // and Judge_Name1.
    for (int r = 7, k = 1; r < officials.RowCount(); ++r, ++k) {
        Element(out, "Judge_Role" + std::to_string(k), officials.Cell(0, r));
        Element(out, "Judge_Name" + std::to_string(k),
                ListMemberDisplayName(1, 60, officials.Cell(1, r)));
    }

    const std::string english = EnglishEventName();
    const std::string french = EventTypeName(store_, 1, event_);
    const std::string group = GroupName();
    const std::string round = ListItem(false);
    const bool aqua = settings.AgeGroupMode == 5 && group.find("AQUA") != std::string::npos;
    Element(out, "Synchro_Style", TranslateLabel(settings.OutputFormat, english));
    Element(out, "Synchro_StyleF", french);
    Element(out, "Synchro_EventType1", and_(group));
    Element(out, "Synchro_EventType2",
            aqua ? RoutineTitle(store_, event_, type_, textOption_, technical_)
                 : TranslateEventName(english + " " + round, group, 0));
    std::string eventName = ListItem(true);
    if (roundType_ == 2 || roundType_ == 3) eventName += " Technical Routine";
    if (roundType_ == 4 || roundType_ == 5) eventName += " Free Routine";
    if (settings.OtherLanguage) eventName = TranslateLabel(settings.OutputFormat, eventName);
    Element(out, "Synchro_EventName", eventName);
    // Round types in neither list leave the phase empty.
    Element(out, "Synchro_EventPhase",
            IsPrelims(roundType_) ? "Preliminaries"
            : (roundType_ == 1 || roundType_ == 3 || roundType_ == 5 || roundType_ == 8 ||
               roundType_ == 10 || roundType_ == 12)
                ? "Finals"
                : "");
    const std::string reporting = Tt(TimeTableCol::ReportingName);
    // A reporting name entered for the event takes precedence over the title put together from
    // group, event and round.
    Element(out, "Synchro_EventType2E",
            !TrimView(reporting).empty() ? reporting : and_(group) + " " + english + " " + round);
    std::string frenchTitle;
    if (aqua) {
        frenchTitle = french + " - ";
        if (technical_) {
            frenchTitle += "Routine Technique";
        } else if (textOption_ != "2") {
            frenchTitle += round;
        } else {
            if (round.find("Prelims") != std::string::npos)
                frenchTitle += "Routine Libre Pr\xE9liminaire";
            if (round.find("Final") != std::string::npos) frenchTitle += "Routine Libre Finale";
        }
        // Event 4 replaces whatever title was built above, for any round. The literal is split
        // because "e" would otherwise be read as part of the hex escape.
        if (event_ == "4")
            frenchTitle =
                "Combin\xE9"
                "e Libre";
    } else {
        frenchTitle = TranslateEventName(english + " " + round, group, 1);
    }
    Element(out, "Synchro_EventType2F", frenchTitle);

    // Slots 0 to 2 are the main titles and 3 to 5 those written with the "F" suffix. Without three
    // panels, slot 3 holds the grid's line labels and the last two stay empty.
    std::array<std::string, 6> titles;
    if (last_ >= 1) {
        if (threePanel_) {
            const PanelTitles panelTitles = ThreePanelTitles(technical_, specialTitles_);
            for (size_t i = 0; i < 3; ++i) {
                titles[i] = Trim(panelTitles.english[i]);
                titles[3 + i] = Trim(panelTitles.french[i]);
            }
        } else {
            titles[0] = TranslateLabel(settings.OutputFormat, "Elements");
            titles[1] = TranslateLabel(settings.OutputFormat, "Artistic Impression");
            titles[2] = TranslateLabel(settings.OutputFormat, "Deductions");
            titles[3] = grid_.Cell(ScoringCol::LineLabels, 1);
        }
    }
    for (size_t i = 0; i < 3; ++i)
        Element(out, "Synchro_ScoreTitles" + std::to_string(i + 1), titles[i]);
    for (size_t i = 0; i < 3; ++i)
        Element(out, "Synchro_ScoreTitles" + std::to_string(i + 1) + "F", titles[3 + i]);
    for (int i = 0; i < 3; ++i) {
        // The weights sit in three neighbouring time table columns, one set for technical and one
        // for other events. An unreadable weight, or an event without three panels, gives "0%".
        const int weight =
            threePanel_
                ? StrToIntDef(Tt((technical_ ? TimeTableCol::TechR1 : TimeTableCol::Free1) + i), 0)
                : 0;
        Element(out, "Synchro_ScorePercent" + std::to_string(i + 1), std::to_string(weight) + "%");
    }

    std::optional<int> previous;
    if (ValidRow(current_) && (current_ > 1 || request_.finished))
        previous = request_.finished ? std::optional(current_) : PreviousTxt();
    PreviousXml(out, previous);
    std::optional<int> next;
    if (!(request_.finished && last_ > 1) && ValidRow(current_)) {
        next = current_;
        // Moves on one row when the current entry is scratched, unless it is the last.
        if (Scratched(current_) && current_ < last_) next = current_ + 1;
    }
    NextXml(out, next);

    const int rows = g_.RowCount() - 1;
    // The rows come in the order BuildTables left them: by final score, or by routine score for
    // format 0.
    for (int r = 1; r <= rows; ++r) {
        const std::string n = std::to_string(r);
        Element(out, "Synchro_Order" + n, Trim(g_.Cell(SC::Order, r)));
        Element(out, "Synchro_DisplayOrder" + n, Trim(g_.Cell(SC::DisplayOrder, r)));
        Element(out, "Synchro_OverallRank" + n, g_.Cell(SC::OverallRank, r));
        Element(out, "Synchro_RoutineRank" + n, g_.Cell(SC::RoutineRank, r));
        Element(out, "Synchro_DeclaredDD" + n, Trim(g_.Cell(SC::DeclaredDD, r)));
        // The members after "##" are the list without its leading ";".
        const std::string members = g_.Cell(SC::Members, r).substr(2);
        const std::string first = ListMemberDisplayName(1, 60, members);
        std::string team;
        // The two event codes here show two swimmers, as in "Ann / Bea". Individual events show
        // the first member, and the others the team name.
        if (event_ == "2" || event_ == "12")
            team = ClubDisplayName(1, first) + " / " + ListMemberDisplayName(2, 60, members);
        else if (IsIndividualEvent(event_))
            team = ClubDisplayName(1, first);
        else
            team = ClubDisplayName(1, Trim(g_.Cell(SC::Team80, r)));
        Element(out, "Synchro_Team" + n, team);
        Element(out, "Synchro_TeamCountry" + n, Trim(g_.Cell(SC::ClubName, r)));
        Element(out, "Synchro_TeamAbv" + n, Trim(g_.Cell(SC::ClubAbbreviation, r)));
        Element(out, "Synchro_RoutineScore" + n, Trim(g_.Cell(SC::Routine, r)));
        Element(out, "Synchro_OverallScore" + n, Trim(g_.Cell(SC::Final, r)));
        // Member names follow for the first three rows only. They are table rows rather than
        // ranks, so with a tie the number in the name is still the row's position.
        if (r > 3) continue;
        // The podium's members: the entry on the scoring row numbered as the start order.
        const int row = StrToIntDef(Trim(g_.Cell(SC::Order, r)), 0);
        // Entry 0 is the heading row and stands for none found, which leaves the names below
        // blank.
        const int entry = ValidRow(row) ? EntryOf(row) : 0;
        for (int k = 1; k <= 10; ++k)
            Element(out, "Synchro_Swimmer_Rank" + n + "-" + std::to_string(k),
                    entry ? Trim(Member(entries_.Cell(EntryCol::Swimmers, entry), k)) : "");
        for (int k = 1; k <= 2; ++k)
            Element(out, "Synchro_Reserve_Rank" + n + "-" + std::to_string(k),
                    entry ? Member(entries_.Cell(EntryCol::Reserves, entry), k) : "");
    }
    // Fills the table up to kFeedRows with empty elements, including the member names when fewer
    // than three entries are ranked.
    for (int r = rows + 1; r <= kFeedRows; ++r) {
        const std::string n = std::to_string(r);
        for (std::string_view name :
             {"Synchro_Order", "Synchro_DisplayOrder", "Synchro_OverallRank", "Synchro_RoutineRank",
              "Synchro_DeclaredDD", "Synchro_Team", "Synchro_TeamAbv", "Synchro_RoutineScore",
              "Synchro_OverallScore"})
            Element(out, std::string(name) + n, "");
        if (r > 3) continue;
        for (int k = 1; k <= 10; ++k)
            Element(out, "Synchro_Swimmer_Rank" + n + "-" + std::to_string(k), "");
        for (int k = 1; k <= 2; ++k)
            Element(out, "Synchro_Reserve_Rank" + n + "-" + std::to_string(k), "");
    }
    Line(out, "</data>");
    return out;
}

// Runs the makers one after another and stops at the first one that cannot convert a value.
std::vector<FeedFile> FeedPass::MakeFiles(FeedResult& failure) {
    // The order must match kFeedFiles, since names and makers are paired by index. The short text
    // file must also stay ahead of the detailed one, which overwrites the marks column they share.
    const std::array<std::function<std::string()>, 5> makers{
        [this] { return StandingsTxt(false); }, [this] { return StandingsTxt(true); },
        [this] { return TriCaster(); },         [this] { return ConfigXml(); },
        [this] { return StandingsXml(); },
    };
    std::vector<FeedFile> files;
    for (size_t i = 0; i < makers.size(); ++i) {
        // Config.xml says what is swimming: nothing when the event has no entry.
        if (kFeedFiles[i] == "Config.xml" && last_ < 1) continue;
        try {
            files.push_back({kFeedFiles[i], makers[i]()});
        } catch (const ConvertError& error) {
            // Replaces the outcome the caller set beforehand. The files already made are still
            // returned, so they can be written.
            failure = {FeedOutcome::Failed, std::string(kFeedFiles[i]), error.what()};
            break;
        }
    }
    return files;
}

}  // namespace

// Makes the texts without touching the disk. An empty result means that the feeds are frozen, that
// no scorable event is chosen, or that the first maker failed; the failure parameter tells the
// outcome.
std::vector<FeedFile> ResultsFeeds::MakeFeedFiles(Competition& competition, ScoringSession& session,
                                                  const FeedRequest& request, FeedResult& failure) {
    failure = {};
    if (request.frozen) {
        failure.outcome = FeedOutcome::Frozen;
        return {};
    }
    FeedPass pass(competition, session, request, GridStandings);
    if (!pass.ReadEvent()) return {};
    pass.BuildTables();
    // Set before the makers run, so that a failure in one of them can overwrite it.
    failure.outcome = FeedOutcome::Written;
    return pass.MakeFiles(failure);
}

FeedResult ResultsFeeds::WriteResultsFeeds(Competition& competition, ScoringSession& session,
                                           const FeedRequest& request) {
    FeedResult result;
    const std::vector<FeedFile> files = MakeFeedFiles(competition, session, request, result);
    // Nothing to write, so the outcome from making the files is passed on and the folder is left
    // alone.
    if (files.empty()) return result;
    const FeedResult written = PutFeedFiles(competition.main.DataFolder, files);
    // A disk failure takes precedence. Otherwise the first result stands, so a maker that failed
    // is still reported although the files made before it were written.
    return written.outcome == FeedOutcome::Failed ? written : result;
}

FeedResult PutFeedFiles(const std::filesystem::path& dataFolder,
                        const std::vector<FeedFile>& files) {
    // Each file takes its name whole, so a display never reads half of one. The pass runs after
    // every commit and makes every file again, and the scores behind them are already on the
    // disk: the files are left in the system's cache rather than waited for.
    for (const FeedFile& file : files) {
        StagedFile staged(DataPath(dataFolder, std::string(file.name)), file.text, true,
                          StagedFile::Flush::CacheOnly);
        FileResult done = staged.Written();
        // The new file replaces the old one only after it was written in full, so a failed write
        // leaves the previous feed in place.
        if (done) done = staged.PutInPlace();
        // Stops at the first failure; files put in place before it stay there, so a folder can
        // hold feeds of two passes until the next one succeeds.
        if (!done) return {FeedOutcome::Failed, std::string(file.name), std::strerror(done.error)};
    }
    return {FeedOutcome::Written, {}, {}};
}

// Makes a value fit for element content. Quotes are not escaped, so the result is not meant for
// use inside an attribute.
std::string XmlText(std::string_view value) {
    std::string text;
    text.reserve(value.size());
    for (char ch : value) {
        // Plain char may be signed, in which case bytes from 0x80 up would be negative and match
        // none of the cases below.
        const auto byte = static_cast<unsigned char>(ch);
        switch (byte) {
            case '&':
                text += "&amp;";
                continue;
            case '<':
                text += "&lt;";
                continue;
            case '>':
                text += "&gt;";
                continue;
            // Windows-1252 assigns no character to these five bytes, so a reader decoding the file
            // could stumble over them; they are dropped.
            case 0x81:
            case 0x8D:
            case 0x8F:
            case 0x90:
            case 0x9D:
                continue;
            default:
                break;
        }
        // XML 1.0 does not allow most control characters, even escaped. Line breaks are dropped as
        // well, which keeps each element on one line.
        if (byte < 0x20 && byte != '\t') continue;
        text += ch;
    }
    return text;
}

// Turns free text into a valid element name, one character for one: "Judge 1" gives "Judge_1".
// Different texts can end up as the same name.
std::string XmlName(std::string_view text) {
    std::string name;
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        const bool ascii = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '_';
        // Windows-1252 letters (À to ÿ, but not × and ÷) are letters of a name too.
        const bool letter = byte >= 0xC0 && byte != 0xD7 && byte != 0xF7;
        name += ascii || letter ? ch : '_';
    }
    // An XML name may not be empty or begin with a digit or a hyphen, so an underscore goes in
    // front: "1st Judge" gives "_1st_Judge" and an empty text gives "_".
    if (name.empty() || (name[0] >= '0' && name[0] <= '9') || name[0] == '-') name.insert(0, "_");
    return name;
}

// Joins the path as text only; it does not check that the file exists.
std::string FeedLocation(const std::filesystem::path& dataFolder, std::string_view name) {
    return (dataFolder / std::string(name)).string();
}

}  // namespace tw
