/*
 * Builds a workbook of printable judging slips for one timetable event, or for the events that
 * share its day and start time. BuildJudgeSlips checks the request, then for each event loads and
 * sorts its entries into the store's GridResults and hands them to one SlipWriter, which reads
 * them from there. The writer lays slips down a single sheet, two entries side by side for the
 * element, impression and deduction kinds and one entry per slip for coach cards and explanations.
 * It carries its row position and slip count from event to event, so combined events follow one
 * another on the same sheet.
 */
#include "exchange/judge_slips.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/text_helpers.h"
#include "platform/files/data_path.h"
#include "platform/text/cp1252_literal.h"
#include "reports/event_choice.h"
#include "reports/report_helpers.h"
#include "scoring/judge_grids.h"

namespace tw {

namespace {

constexpr std::string_view kSlipsFolder = "\\Exports\\Judge Slips\\";
// A grid row whose first column equals this text exactly gets "----" in the mark box instead of an
// empty box to fill in.
constexpr std::string_view kTransition = "TRANS-SuConn";
constexpr double kElementRowHeight = 20;
// Explanations wrap at this many characters a line.
constexpr size_t kExplanationLine = 70;

bool Scratched(const StringGrid& results, int row) {
    return results.Cell(EntryCol::Status, row) == "SCR";
}

// `single` is a prefix that the event title follows; `combined` is used as the whole name, without
// a title.
struct SlipName {
    std::string_view single;
    std::string_view combined;
};

// Indexed by the slip kind, so the order must follow the SlipKind numbers. Entry 0 only fills the
// gap below kind 1, as the lookup clamps to 1 to 7.
constexpr std::array<SlipName, 8> kSlipNames{{
    {"", ""},
    {"Elements-", "Combined Elements"},
    {"Impression-", "Combined Impression"},
    {"STC-", "Combined STC"},
    {"DTC-", "Combined DTC"},
    {"CoachCard-", "Combined CoachCard"},
    {"CoachCard-", "CoachCard-"},
    {"DTC Explanation-", "Combined DTC Explanation"},
}};

// Each format starts as a copy of an earlier one, so the order in the constructor matters: a
// border or alignment set on `box` after the copies would not reach `heading` or `boxLeft`.
struct Styles {
    XlsFormat heading;
    XlsFormat box;
    XlsFormat boxLeft;
    XlsFormat boxWrapped;
    XlsFormat headingLeft;
    XlsFormat scratch;

    Styles() {
        box.SetBorder(XlsBorder::Thin);
        box.alignH = XlsAlignH::Centre;
        box.alignV = XlsAlignV::Centre;
        heading = box;
        heading.font.bold = true;
        boxLeft = box;
        boxLeft.alignH = XlsAlignH::Left;
        boxWrapped = boxLeft;
        boxWrapped.wrap = true;
        headingLeft = heading;
        headingLeft.alignH = XlsAlignH::Left;
        scratch = heading;
        scratch.font.color = XlsColor::Red;
    }
};

// Slips a printed page holds: element and controller slips by their rows, three rows of
// impression or deductions five a page, a coach card two, an explanation sheet one.
int SlipsPerPage(int kind, int elementRows) {
    switch (kind) {
        case SlipKind::Elements:
        case SlipKind::Dtc:
            // Fewer slips fit as they grow: 4 element rows give four a page, 5 to 8 give three, 9
            // or more give two.
            return elementRows <= 4 ? 4 : elementRows <= 8 ? 3 : 2;
        case SlipKind::Impression:
        case SlipKind::Stc:
            return 5;
        case SlipKind::Explanations:
            return 1;
        default:
            return 2;
    }
}

// Both the landscape test and the choice of widths compare kinds by number, so a new SlipKind
// value must be placed with this order in mind. On the paired slips column 3 is the gap between
// the halves in columns 0 to 2 and 4 to 6. On coach cards column 3 has width 0, so the base mark
// written there takes no space on the page. The explanation column is 70 wide, in step with
// kExplanationLine.
void SetUpSheet(XlsSheet& sheet, int kind, bool a4, bool mixedDuet) {
    sheet.SetMarginLeft(0.5);
    sheet.SetMarginRight(0.5);
    sheet.SetMarginTop(0.5);
    sheet.SetMarginBottom(0.5);
    sheet.SetDisplayGridlines(false);
    sheet.SetLandscape(kind >= SlipKind::CoachCards);
    sheet.SetPaper(a4 ? XlsPaper::A4 : XlsPaper::Letter);
    const auto widths = [&](std::initializer_list<std::pair<int, double>> columns) {
        for (const auto& [col, width] : columns) sheet.SetCol(col, col, width);
    };
    if (kind <= SlipKind::Dtc)
        widths({{0, 15}, {1, 10}, {2, 16}, {3, 6}, {4, 15}, {5, 10}, {6, 17}});
    else if (kind == SlipKind::Explanations)
        widths({{0, 5}, {2, 5}, {3, 70}});
    else
        widths({{0, 10}, {1, 5}, {2, mixedDuet ? 15.0 : 8.0}, {3, 0}, {6, 7}, {7, 7}, {8, 30}});
}

// One event's entries and what every slip of it shows.
struct SlipEvent {
    int row = 0;
    std::string title;
    JudgeGridPanel layout;
};

// Keeps references to the competition, the sheet and the describe callback, so all three must
// outlive it. Use one writer per sheet: a second one would start again at row 0 and overwrite the
// first slips.
class SlipWriter {
public:
    SlipWriter(Competition& competition, XlsSheet& sheet, int kind, const DescribeElement& describe)
        : competition_(competition), sheet_(sheet), kind_(kind), describe_(describe) {}

    // Writes the slips of the event's entries in GridResults; `only` (from 1) keeps one entry.
    void Event(const SlipEvent& event, int only, const std::function<void(int, int)>& progress) {
        StringGrid& results = competition_.main.GridResults;
        std::vector<int> entries;
        // Row 0 is skipped as the heading row. With `only` 0 every entry is kept; a value that
        // matches no row, such as -1, leaves the list empty and no slip is written.
        for (int row = 1; row < results.RowCount(); ++row)
            if (only == 0 || row == only) entries.push_back(row);
        const bool pairs = kind_ <= SlipKind::Dtc;
        // Pairs round up: 7 entries make 4 slips, the last with its left half only.
        const int slips =
            pairs ? static_cast<int>(entries.size() + 1) / 2 : static_cast<int>(entries.size());
        const int perPage = SlipsPerPage(kind_, event.layout.elements.ElementCount);
        if (progress) progress(0, slips);
        for (int slip = 0; slip < slips; ++slip) {
            int last;
            if (pairs) {
                // Slip 0 takes entries 0 and 1, slip 1 takes entries 2 and 3; the right half
                // starts at column 4.
                const size_t left = static_cast<size_t>(slip) * 2;
                last = Half(event, entries[left], 0);
                // The halves may differ in length, so the next slip is placed below the longer
                // one.
                if (left + 1 < entries.size())
                    last = std::max(last, Half(event, entries[left + 1], 4));
            } else {
                last = Card(event, entries[static_cast<size_t>(slip)]);
            }
            // Counted over the writer's whole life, not per event, so with four slips a page an
            // event of 3 slips is followed by one slip of the next event before the break.
            ++count_;
            if (kind_ == SlipKind::Explanations || count_ % perPage == 0) {
                // After a slip ending on row 8 the next starts on row 10 with the page break set
                // there; without a break it starts on row 11, which leaves two blank rows between
                // slips.
                row_ = last + 2;
                sheet_.SetHorPageBreak(row_);
            } else {
                row_ = last + 3;
            }
            if (progress) progress(slip + 1, slips);
        }
    }

private:
    // The rows of entry `entry` (a GridResults row) as the slips list them.
    const StringGrid& Rows(const SlipEvent& event, int entry, bool wholeCard) {
        const int source =
            StrToInt(competition_.main.GridResults.Cell(ResultsCol::SourceRow, entry));
        if (wholeCard)
            BuildJudgeGrid2Elements(twin_, event.layout, competition_, source);
        else
            BuildJudgeGrid2ForSlips(twin_, event.layout, competition_, source);
        return twin_.JudgeGrid;
    }
    // Seven of the grid's rows are not elements, row 0 among them, so callers read rows 1 to the
    // result: a grid of 12 rows gives 5. A grid of 7 rows or fewer gives 0 instead of a negative
    // count.
    static int ElementRows(const StringGrid& grid) { return std::max(grid.RowCount() - 7, 0); }

    // An element, impression or deduction slip's half, from column `c`; returns its last row.
    int Half(const SlipEvent& event, int entry, int c) {
        // Rows r to r + 2 hold the head, r + 3 stays blank, r + 4 holds the column headings and
        // the lines begin at r + 5. An impression slip starting at row 0 therefore fills rows 5 to
        // 7 and returns 7.
        const StringGrid& results = competition_.main.GridResults;
        const int r = row_;
        sheet_.WriteStr(r, c, "JUDGE #", styles_.heading);
        // Setting only a format draws an empty bordered box for the judge to write in; the same is
        // done for the other blank fields.
        sheet_.SetCellFormat(r, c + 1, styles_.heading);
        sheet_.WriteStr(r, c + 2, "INITIALS", styles_.heading);
        sheet_.WriteStr(r + 1, c, event.title);
        sheet_.SetMerge(r + 1, r + 1, c, c + 2);
        sheet_.WriteStr(r + 2, c, "ROUTINE #", styles_.heading);
        sheet_.WriteStr(r + 2, c + 1, results.Cell(EntryCol::Order, entry), styles_.heading);
        // A scratched entry still gets its slip, marked in red, so the routine numbers run on
        // without a gap.
        if (Scratched(results, entry)) sheet_.WriteStr(r + 2, c + 2, "SCRATCH", styles_.scratch);

        static constexpr std::array<std::string_view, 3> kImpression = {
            "Choreo & Music", "Performance", "Transitions"};
        static constexpr std::array<std::string_view, 3> kDeductions = {"Small", "Obvious",
                                                                        "Major"};
        const bool elements = kind_ == SlipKind::Elements || kind_ == SlipKind::Dtc;
        const std::string_view what = elements                        ? "ELEMENT"
                                      : kind_ == SlipKind::Impression ? "IMPRESSION"
                                                                      : "DEDUCTION";
        const std::string_view mark = kind_ == SlipKind::Stc   ? "COUNT"
                                      : kind_ == SlipKind::Dtc ? "P/F/R"
                                                               : "SCORE";
        sheet_.WriteStr(r + 4, c, what, styles_.heading);
        sheet_.WriteStr(r + 4, c + 1, "#", styles_.heading);
        sheet_.WriteStr(r + 4, c + 2, mark, styles_.heading);
        // Impression and deduction slips have three fixed lines, which must match the length of
        // both label arrays; element and controller slips replace this with the entry's own row
        // count.
        int rows = 3;
        // Stays null for the fixed-label kinds, and the loop below uses that to choose where its
        // labels come from.
        const StringGrid* grid = nullptr;
        if (elements) {
            grid = &Rows(event, entry, false);
            rows = ElementRows(*grid);
        }
        for (int k = 1; k <= rows; ++k) {
            const int line = r + 4 + k;
            if (grid) {
                const std::string& label = grid->Cell(0, k);
                sheet_.WriteStr(line, c, label, styles_.box);
                sheet_.WriteStr(line, c + 1, grid->Cell(2, k), styles_.box);
                if (label == kTransition)
                    sheet_.WriteStr(line, c + 2, "----", styles_.box);
                else
                    sheet_.SetCellFormat(line, c + 2, styles_.box);
            } else {
                const auto& labels = kind_ == SlipKind::Impression ? kImpression : kDeductions;
                sheet_.WriteStr(line, c, labels[static_cast<size_t>(k - 1)], styles_.box);
                sheet_.SetCellFormat(line, c + 1, styles_.box);
                sheet_.SetCellFormat(line, c + 2, styles_.box);
            }
            sheet_.SetRow(line, kElementRowHeight);
        }
        return r + 4 + rows;
    }

    // A coach card or explanation slip of one entry; returns its last row.
    int Card(const SlipEvent& event, int entry) {
        StringGrid& results = competition_.main.GridResults;
        const StringGrid& grid = Rows(event, entry, true);
        const int rows = ElementRows(grid);
        // Left empty for a scratched entry, since `nameCell` then writes "SCRATCH" in place of the
        // name.
        const std::string name =
            Scratched(results, entry)
                ? std::string()
                : TeamDisplayName(results, entry, true, competition_.members.GridAllClubs);
        // Fills the first cell and then merges it through `lastCol`, so both card layouts show a
        // name or a scratch in the same way.
        const auto nameCell = [&](int line, int col, int lastCol) {
            if (Scratched(results, entry))
                sheet_.WriteStr(line, col, "SCRATCH", styles_.scratch);
            else
                sheet_.WriteStr(line, col, name, styles_.boxLeft);
            sheet_.SetMerge(line, line, col, lastCol);
        };
        const int r = row_;
        using Field = TeamSheetCol::Field;
        if (kind_ == SlipKind::Explanations) {
            sheet_.WriteStr(r, 1, event.title, styles_.boxLeft);
            sheet_.SetMerge(r, r, 1, 3);
            sheet_.WriteStr(r + 1, 0, results.Cell(EntryCol::Order, entry), styles_.heading);
            nameCell(r + 1, 1, 3);
            int col = 0;
            for (std::string_view heading : {"#", "DIFFICULTY", "DD", "EXPLANATION"})
                sheet_.WriteStr(r + 2, col++, heading, styles_.heading);
            const std::string& eventType = results.Cell(EntryCol::Event, entry);
            for (int k = 1; k <= rows; ++k) {
                const int line = r + 2 + k;
                // Without a describe callback the column stays blank but the row is still written.
                const std::string explanation =
                    describe_ ? describe_(grid.Cell(Field::Part, k),
                                          grid.Cell(Field::DeclaredDifficulty, k), eventType)
                              : std::string();
                // Rows are numbered by their place in the list, whereas the coach card below
                // prints the grid's own Element cell.
                sheet_.WriteStr(line, 0, std::to_string(k), styles_.box);
                sheet_.WriteStr(line, 1, grid.Cell(Field::DeclaredDifficulty, k), styles_.box);
                sheet_.WriteStr(line, 2, grid.Cell(Field::Difficulty, k), styles_.box);
                sheet_.WriteStr(line, 3, explanation, styles_.boxWrapped);
                const size_t length = explanation.size();
                // The height is estimated from the text length, not measured: 69 characters keep
                // the normal 20, 70 count as two lines and get 32, and 150 count as three and get
                // 48.
                sheet_.SetRow(line,
                              length < kExplanationLine
                                  ? kElementRowHeight
                                  : 16.0 * static_cast<double>(length / kExplanationLine + 1));
            }
            return r + 2 + rows;
        }
        sheet_.WriteStr(r, 0, "JUDGE #", styles_.heading);
        sheet_.SetCellFormat(r, 1, styles_.heading);
        sheet_.WriteStr(r, 2, "INITIALS", styles_.heading);
        sheet_.WriteStr(r + 1, 0, "EVENT", styles_.heading);
        sheet_.WriteStr(r + 1, 1, event.title, styles_.boxLeft);
        sheet_.SetMerge(r + 1, r + 1, 1, 8);
        sheet_.WriteStr(r + 2, 0, "ROUTINE #", styles_.heading);
        sheet_.WriteStr(r + 2, 1, results.Cell(EntryCol::Order, entry), styles_.heading);
        nameCell(r + 2, 2, 8);
        int col = 0;
        for (std::string_view heading :
             {"TIME", "#", "PART", "BM", "DIFFICULTY", "BONUS", "Rev", "P/F"})
            sheet_.WriteStr(r + 4, col++, heading, styles_.heading);
        sheet_.WriteStr(r + 4, 8, "Notes", styles_.headingLeft);
        for (int k = 1; k <= rows; ++k) {
            const int line = r + 4 + k;
            const std::string& baseMark = grid.Cell(Field::BaseMark, k);
            // For a base mark containing "ACRO" the PART column shows the base mark itself, as its
            // own column 3 has no width on the page.
            const bool acrobatic = baseMark.find("ACRO") != std::string::npos;
            sheet_.WriteStr(line, 0, grid.Cell(Field::Time, k), styles_.box);
            sheet_.WriteStr(line, 1, grid.Cell(Field::Element, k), styles_.box);
            sheet_.WriteStr(line, 2, acrobatic ? baseMark : grid.Cell(Field::Part, k), styles_.box);
            sheet_.WriteStr(line, 3, baseMark, styles_.box);
            sheet_.WriteStr(line, 4, grid.Cell(Field::DeclaredDifficulty, k), styles_.box);
            sheet_.WriteStr(line, 5, grid.Cell(Field::Bonus, k), styles_.box);
            // Rev, P/F and Notes are left as empty boxes to be filled in by hand.
            sheet_.SetCellFormat(line, 6, styles_.box);
            sheet_.SetCellFormat(line, 7, styles_.box);
            sheet_.SetCellFormat(line, 8, styles_.boxLeft);
            sheet_.SetRow(line, kElementRowHeight);
        }
        return r + 4 + rows;
    }

    Competition& competition_;
    XlsSheet& sheet_;
    int kind_;
    const DescribeElement& describe_;
    Styles styles_;
    // Reused for every entry; holds only the one most recently built by Rows.
    JudgeGridTwin twin_;
    // Top row of the next slip, moved on by Event after each one.
    int row_ = 0;
    int count_ = 0;
};

// The characters a file name may not hold made "_"; blanks stay, as the slips are named.
std::string SlipFileName(std::string_view name) {
    std::string safe(Trim(name));
    for (char& c : safe)
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) c = '_';
    return safe;
}

}  // namespace

// Excel allows at most 31 characters in a sheet name and forbids these seven. The cut comes first,
// and as each replacement keeps the length, the limit still holds afterwards.
std::string JudgeSlipSheetName(std::string_view name) {
    std::string sheet(name.substr(0, 31));
    for (char& c : sheet)
        if (std::string_view("[]:*?/\\").find(c) != std::string_view::npos) c = '_';
    return sheet;
}

// On a refusal the result holds only the message, with no book and no file path, so callers must
// test `refusal` first. On success the store's GridResults is left holding the last event's sorted
// entries.
JudgeSlips BuildJudgeSlips(Competition& competition, const JudgeSlipsRequest& request,
                           const DescribeElement& describe,
                           const std::function<void(int, int)>& progress) {
    MainFormStore& store = competition.main;
    const StringGrid& timeTable = store.GridTimeTable;
    const int chosen = request.chosenRow;
    JudgeSlips slips;
    // Events start at timetable row 2, so rows 0 and 1 count as no choice, just like a row past
    // the end.
    if (chosen < 2 || chosen >= timeTable.RowCount()) {
        slips.refusal =
            Bilingual("Please choose an event first.", "Veuillez d`abord choisir une épreuve."_w);
        return slips;
    }
    if (timeTable.Cell(TimeTableCol::AwardSystem2022, chosen) != "1") {
        slips.refusal = Bilingual(
            "Judge slips are made only for events scored under the 2022 scoring system.",
            "Les feuilles des juges ne sont faites que pour les épreuves notées selon le système "
            "2022."_w);
        return slips;
    }
    // Day and start are compared as text, so "9:00" and "09:00" would count as different times.
    const auto when = [&](int row) {
        return std::pair(timeTable.Cell(TimeTableCol::Day, row),
                         timeTable.Cell(TimeTableCol::Start, row));
    };
    std::vector<int> sameTime;
    for (int row = 2; row < timeTable.RowCount(); ++row)
        if (when(row) == when(chosen)) sameTime.push_back(row);
    // The chosen row always matches itself, so combining needs at least one other event at the
    // same time; otherwise the request is treated as a single event.
    const bool combined = request.combined && sameTime.size() > 1;
    std::vector<int> rows;
    // Other events at the same time are dropped unless they use the 2022 system. The chosen row
    // has already passed this test, so `rows` is never empty and the loop below always creates the
    // book.
    for (int row : combined ? sameTime : std::vector<int>{chosen})
        if (timeTable.Cell(TimeTableCol::AwardSystem2022, row) == "1") rows.push_back(row);

    const int kind = request.kind;
    const SlipName& names = kSlipNames[static_cast<size_t>(std::clamp(kind, 1, 7))];
    SlipWriter* writer = nullptr;
    std::unique_ptr<SlipWriter> owner;
    std::string fileName;
    for (int row : rows) {
        const auto cell = [&](int col) -> const std::string& { return timeTable.Cell(col, row); };
        EventChoice choice;
        choice.group = cell(TimeTableCol::Group);
        choice.event = StrToInt(cell(TimeTableCol::Event));
        choice.round = StrToInt(cell(TimeTableCol::Type));
        SlipEvent event{row, FormatEventTitle(timeTable, PickedEventOf(store, choice), true),
                        EventElementLayout(timeTable, row)};
        // The order is fixed: load the event's routines, sort them, then let the writer read
        // GridResults. Writing before the sort would print the slips out of starting order, and a
        // selected entry number would point at another routine.
        LoadEventRoutines(store, choice.group, cell(TimeTableCol::Event), cell(TimeTableCol::Type),
                          true);
        SortScoringRowsByOrder(store.GridResults);
        const std::string name =
            combined ? std::string(names.combined) : std::string(names.single) + event.title;
        // Every pass gives the same name, since combined events share day, start and the combined
        // text, and a single event has one pass. The colon becomes "-" here because SlipFileName
        // would turn it into "_": a start of "10:30" gives "10-30".
        fileName = SlipFileName(cell(TimeTableCol::Day) + " " +
                                ReplaceAll(":", "-", cell(TimeTableCol::Start)) + " " + name);
        // Only the first event creates the book and sheet, so its title names the sheet when not
        // combined and its layout decides the mixed duet column width for all that follow.
        if (!writer) {
            slips.book = std::make_unique<XlsWriter>(CompetitionCodePage(store.Settings));
            XlsSheet& sheet = slips.book->AddSheet(JudgeSlipSheetName(name));
            SetUpSheet(sheet, kind, store.Settings.PageSize == 1, event.layout.mixedDuet);
            owner = std::make_unique<SlipWriter>(competition, sheet, kind, describe);
            writer = owner.get();
        }
        // One routine's card: the selected row, or none when no row is selected.
        const int only = kind != SlipKind::CoachCardThisRoutine ? 0
                         : request.selectedEntry > 0            ? request.selectedEntry
                                                                : -1;
        writer->Event(event, only, progress);
    }
    // Keeps the cards of different routines of one event in separate files: entry 3 adds " -3".
    if (kind == SlipKind::CoachCardThisRoutine)
        fileName += " -" + std::to_string(request.selectedEntry);
    slips.file = DataPath(store.DataFolder, kSlipsFolder) /
                 DiskFileName(fileName, ".xls", CompetitionCodePage(store.Settings),
                              ReservedCharacters::AsCleaned);
    return slips;
}

}  // namespace tw
