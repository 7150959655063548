/*
 * Turns the main form's grids into what its list pages show, and carries the operator's changes
 * back into them. The look functions only read the store and describe one cell at a time: text,
 * colours, tick and rule. The swimmer functions change several grids together, finding the same
 * swimmer in each by name, club and level, and sort the competitors last because sorting may move
 * rows. Event lists are tied to the timetable by position, list row r being timetable row r + 1.
 * Opening and storing an event's officials both number the seats through LayoutOfficials, so the
 * panel settings of the timetable row must not change in between.
 */
#include "shell/list_pages.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "data/competitor_views.h"
#include "data/grid_layouts.h"
#include "data/member_grids.h"
#include "data/name_tables.h"
#include "data/panel_codes.h"
#include "data/renames.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/text/cp1252_literal.h"
#include "scoring/event_grids.h"

namespace tw {

namespace {

// Flags are kept as text in the grids: a cell that is not exactly "1" counts as not set. Merge
// groups are tested the other way round, against "0", so a blank merge cell counts as merged.
constexpr std::string_view kSet = "1";
constexpr std::string_view kClear = "0";
// The timetable, competitor and judge grids have two fixed rows above their records; the event
// lists have one, which is why row + 1 appears where a list row is looked up in the timetable.
constexpr int kFirstRecordRow = 2;
constexpr int kCompetitorViewCols = 8;  // the columns the fees and medals views keep fixed
// One character a fee for what is due, followed by one a fee for what is paid.
constexpr size_t kFeeFlagCount = 2 * kFeeCount;
// The colour of an official who sits on the selected event: red 255, green 255, blue 128.
constexpr Colour kSeatedOfficial{0x80FFFF};

// The index into the tables' pairs of names; every language but French takes the names at 0.
int Language(const MainFormStore& store) { return store.Settings.Language == kFrench ? 1 : 0; }

// A code cell as a number; one that is no number names nothing.
int CodeOf(std::string_view cell) { return StrToIntDef(cell, -1); }

// A blank or unreadable code arrives as -1 and falls to the default, so it is not a final.
bool IsFinalRound(std::string_view roundType) {
    switch (CodeOf(roundType)) {
        case 1:
        case 3:
        case 5:
        case 8:
        case 10:
        case 12:
            return true;
        default:
            return false;
    }
}

// Blank, unreadable and out-of-range codes all give an empty name instead of an index outside the
// table. The view is not a copy, so a caller that keeps the name makes its own string.
std::string_view TableName(const auto& table, std::string_view code, int language) {
    const int number = CodeOf(code);
    if (number < 0 || number >= static_cast<int>(table.size())) return {};
    return table[static_cast<size_t>(number)].names[static_cast<size_t>(language)];
}

std::string_view EventName(const MainFormStore& store, std::string_view code) {
    return TableName(store.EventTable, code, Language(store));
}
std::string_view RoundName(const MainFormStore& store, std::string_view code) {
    return TableName(store.PhaseTable, code, Language(store));
}

// The group number is checked against the table's range first, since a cell may be blank or hold
// "0" for no group.
std::string_view GroupName(const MainFormStore& store, std::string_view number) {
    const int group = CodeOf(number);
    if (!AgeGroupTableType::Contains(group)) return {};
    return store.AgeGroupTable[group].alternateName;
}

std::string AbbreviatedGroup(const MainFormStore& store, std::string_view number) {
    return AbbreviateGroupName(GroupName(store, number));
}

// The panel label, centred as if as wide as the widest label of its kind.
void PanelLabelLook(ListCellLook& look, std::string label, bool use2022) {
    look.text = std::move(label);
    look.centred = true;
    look.centredAs = use2022 ? "2 x 5 + 1" : "2 x 5";
    look.onGreen = use2022;
}

// The event and round columns of an event: the reporting name runs across both when there is one.
void EventNameLook(const MainFormStore& store, ListCellLook& look, bool roundCol,
                   std::string_view reporting, std::string_view event, std::string_view round) {
    if (!reporting.empty()) {
        look.text = reporting;
        // Both columns receive the whole name. In the round column this flag says that the text
        // begins one column to the left, so the two cells together read as one.
        look.fromPreviousCol = roundCol;
    } else {
        look.text = roundCol ? RoundName(store, round) : EventName(store, event);
    }
}

ListCellLook TextLook(std::string text) {
    ListCellLook look;
    look.text = std::move(text);
    return look;
}

// Gives an owned string, which + can join to names and other texts.
std::string Bytes(std::string_view text) { return std::string(text); }

}  // namespace

// ---- Column widths ----

std::vector<int> GridColumnWidths(ListGrid grid) {
    // Columns that are not listed keep width 0 and so do not show. A column added to a layout
    // stays out of sight until it gets a width here.
    auto widths = [](int count, std::initializer_list<std::pair<int, int>> set) {
        std::vector<int> w(static_cast<size_t>(count), 0);
        for (auto [col, width] : set) w[static_cast<size_t>(col)] = width;
        return w;
    };
    // clang-format off
    switch (grid) {
        case ListGrid::CheckList:
            return {16, 60, 236, 0};
        case ListGrid::TimeTable:
            return widths(TimeTableCol::Count,
                          {{0, 40}, {1, 60}, {2, 40}, {3, 120}, {4, 60}, {5, 115}, {7, 50},
                           {9, 50}, {11, 50}, {13, 50}, {20, 50}, {49, kDefaultColWidth}});
        case ListGrid::Competitors: {
            std::vector<int> w = widths(SwimmerCol::Count, {{0, 115}, {2, 120}, {6, 140}, {8, 20}});
            for (int col = 9; col <= 23; ++col) w[static_cast<size_t>(col)] = 46;
            return w;
        }
        case ListGrid::Judges:
            return {0, 16, 114, 50};
        case ListGrid::JudgeEvents:
            return widths(JudgeEventsCol::Count,
                          {{0, 70}, {1, 50}, {2, 120}, {3, 60}, {4, 95}, {6, 50}, {7, 26}});
        case ListGrid::Events:
            return widths(EventsCol::Count,
                          {{0, 60}, {1, 40}, {2, 120}, {3, 60}, {4, 115}, {7, 30}, {17, 120}});
        case ListGrid::FeeDetails:
            return {72, 46};
        case ListGrid::MedalsDetails:
            return {20, 40, 58};
    }
    // clang-format on
    return {};
}

// ---- Day tabs ----

void BuildDayTabs(MainFormStore& store) {
    // In the order of c_encoding, which counts Sunday as 0, so the weekday's number is the index.
    static constexpr std::array<std::string_view, 7> kWeekdays = {
        "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    std::vector<std::string>& tabs = store.DayTabs;
    tabs.clear();
    const int language = store.Settings.Language;
    // The tab for all days must come first: ShownOnDayTab takes choice 0 as no filter.
    if (language == kEnglish) tabs.emplace_back("All");
    if (language == kFrench) tabs.emplace_back("Tous");
    const StringGrid& timeTable = store.GridTimeTable;
    std::string last;
    for (int row = kFirstRecordRow; row < timeTable.RowCount(); ++row) {
        const std::string& day = timeTable.Cell(TimeTableCol::Day, row);
        // Only the row above is compared, so a day gets a single tab as long as its timetable rows
        // stand together.
        if (day == last) continue;
        last = day;
        // The pieces are cut at fixed places: "2024-05-25" becomes "25/05/2024" for the parser,
        // and its tab reads "2024-05-25 (Saturday)". A text that is too short or is no date gets
        // no tab.
        if (day.size() < 10) continue;
        const std::string shown =
            day.substr(8, 2) + "/" + day.substr(5, 2) + "/" + day.substr(0, 4);
        const std::optional<Date> date = ParseDateDisplay(shown);
        if (!date) continue;
        const std::chrono::weekday weekday{std::chrono::sys_days(*date)};
        tabs.push_back(day + " (" + std::string(kWeekdays[weekday.c_encoding()]) + ")");
    }
    // Choices are kept by position, so after the timetable has lost days one may lie past the last
    // tab; it goes back to the first.
    for (int& chosen : store.DayTabChoice)
        if (chosen < 0 || chosen >= static_cast<int>(tabs.size())) chosen = 0;
}

bool ShownOnDayTab(const MainFormStore& store, int tabRow, std::string_view day) {
    const int chosen = store.DayTabChoice[static_cast<size_t>(tabRow)];
    if (chosen <= 0 || chosen >= static_cast<int>(store.DayTabs.size())) return true;
    // The tab's first ten characters are the day as the grid holds it; the weekday behind them is
    // left out of the comparison.
    return std::string_view(store.DayTabs[static_cast<size_t>(chosen)]).substr(0, 10) == day;
}

// ---- Drawing ----

ListCellLook TimetableCellLook(const MainFormStore& store, int col, int row) {
    using namespace TimeTableCol;
    const StringGrid& grid = store.GridTimeTable;
    auto cell = [&](int c) -> const std::string& { return grid.Cell(c, row); };
    ListCellLook look;
    if (row == 0) {
        look.bold = col == Start;
        if (col <= Type) look.text = cell(col);
        if (col >= Panels && col <= SecondsWalkOn) {
            look.text = cell(col);
            look.centred = true;
        }
        return look;
    }
    look.bold = (col == Event || col == Type) && IsFinalRound(cell(Type));
    // Row 1 is a second fixed row, with text in the group and round columns only. Returning here
    // keeps the red of merged events and the day rule off it.
    if (row == 1) {
        if (col == Group || col == Type) look.text = cell(col);
        return look;
    }
    look.red = cell(MergeGroup) != kClear;
    // The first record has only a fixed row above it, so it never draws a rule; each later one
    // does when its day differs from the row before.
    look.dayRule = row > kFirstRecordRow && cell(Day) != grid.Cell(Day, row - 1);
    const std::string& reporting = cell(ReportingName);
    switch (col) {
        case Code:
        case Day:
        case Start:
            look.text = cell(col);
            break;
        case Group:
            // A reporting name stands for the whole event, so the group is left blank beside it.
            if (Trim(reporting).empty()) look.text = AbbreviatedGroup(store, cell(Group));
            break;
        case Event:
        case Type:
            EventNameLook(store, look, col == Type, reporting, cell(Event), cell(Type));
            break;
        case Panels: {
            const bool use2022 = cell(AwardSystem2022) == kSet;
            const int code = CodeOf(cell(Panels));
            // A panel code that is no number reads as -1 and leaves the cell empty.
            if (code >= 0) PanelLabelLook(look, EventPanelLabel(grid, row), use2022);
            break;
        }
        case SecondsDeck:
            look.text = ":" + cell(SecondsDeck);
            look.centred = true;
            break;
        // Minutes and seconds have columns of their own, and the seconds column shows both: "3"
        // and "30" give "3:30". The texts are joined as stored, without padding.
        case SecondsRoutine:
            look.text = cell(MinutesRoutine) + ":" + cell(SecondsRoutine);
            look.centred = true;
            break;
        case SecondsBreak:
            look.text = cell(MinutesBreak) + ":" + cell(SecondsBreak);
            look.centred = true;
            break;
        case SecondsWalkOn:
            look.text = ":" + cell(SecondsWalkOn);
            look.centred = true;
            break;
        default:
            break;
    }
    return look;
}

namespace {

// The columns the Events and Officials pages' event lists share, which copy the timetable's
// day to reporting name: day and start, group, event and round, final rounds in bold and merged
// events in red. `ruleCol` is the column whose change from the row above draws a rule;
// `groupWithReporting`, whether the group shows beside a reporting name. Heading cells show
// their text, the day's bold.
ListCellLook EventListLook(const MainFormStore& store, const StringGrid& grid, int col, int row,
                           int mergeCol, int ruleCol, bool groupWithReporting) {
    using namespace EventsCol;
    auto cell = [&](int c) -> const std::string& { return grid.Cell(c, row); };
    ListCellLook look;
    if (row == 0) {
        look.text = cell(col);
        look.bold = col == Day;
        return look;
    }
    look.bold = (col == Event || col == Type) && IsFinalRound(cell(Type));
    look.red = cell(mergeCol) != kClear;
    // Records start at row 1 in these lists, so the first comparison is row 2 with row 1.
    look.dayRule = row > 1 && cell(ruleCol) != grid.Cell(ruleCol, row - 1);
    const std::string& reporting = cell(ReportingName);
    switch (col) {
        case Day:
        case Start:
            look.text = cell(col);
            break;
        case Group:
            if (groupWithReporting || (!cell(Group).empty() && Trim(reporting).empty()))
                look.text = AbbreviatedGroup(store, cell(Group));
            break;
        case Event:
        case Type:
            EventNameLook(store, look, col == Type, reporting, cell(Event), cell(Type));
            break;
        default:
            break;
    }
    return look;
}

}  // namespace

ListCellLook EventsCellLook(const MainFormStore& store, int col, int row) {
    using namespace EventsCol;
    const StringGrid& grid = store.GridEvents;
    // Fills the shared columns, with a rule at each change of day and no group beside a reporting
    // name. The entries and merged group, which it leaves without text below the heading, are
    // added here.
    ListCellLook look = EventListLook(store, grid, col, row, MergeGroup, Day, false);
    if (col == Entries) {
        look.text = grid.Cell(Entries, row);
        look.centred = true;
    } else if (col == MergeGroup && row > 0 && grid.Cell(MergeGroup, row) != kClear) {
        look.text = AbbreviatedGroup(store, grid.Cell(MergeGroup, row));
    }
    return look;
}

ListCellLook JudgeEventsCellLook(const MainFormStore& store, int col, int row) {
    using namespace JudgeEventsCol;
    const StringGrid& grid = store.GridJudgeEvents;
    // EventListLook reads this grid by the EventsCol numbers, so both layouts must keep the
    // columns from day to reporting name in the same places. Here a change of start time draws the
    // rule, and the group shows beside a reporting name too.
    ListCellLook look = EventListLook(store, grid, col, row, MergeGroup, Start, true);
    if (row == 0) return look;
    if (col == PanelLabel) {
        // The award system is kept in the timetable alone. Its records start one row lower than
        // this list's, so list row 1 reads timetable row 2.
        PanelLabelLook(look, grid.Cell(PanelLabel, row),
                       store.GridTimeTable.Cell(TimeTableCol::AwardSystem2022, row + 1) == kSet);
    } else if (col == Complete) {
        look.checked = grid.Cell(Complete, row) == kSet;
        look.indent = 5;
    }
    return look;
}

ListCellLook JudgesCellLook(const MainFormStore& store, int col, int row) {
    const StringGrid& grid = store.GridJudges;
    ListCellLook look;
    if (row == 0) {
        look.text = grid.Cell(col, 0);
        look.bold = col == store.JudgeSortColumn;
        return look;
    }
    // Set before the column is looked at, so the whole row of a seated official is coloured and
    // not just the name.
    if (grid.Cell(JudgeCol::OnEvent, row) == kSet) look.background = kSeatedOfficial;
    if (col == JudgeCol::Participating && row >= kFirstRecordRow)
        look.checked = grid.Cell(col, row) == kSet;
    if (col == JudgeCol::Name || col == JudgeCol::Nation) look.text = grid.Cell(col, row);
    return look;
}

namespace {

// The heading of the swimmer views: the name column shows the name's heading, the club column
// the club's or the nation's.
std::string CompetitorHeading(const MainFormStore& store, const StringGrid& grid, int col) {
    // The view shows the name where the grid keeps the club, and the club or nation where it keeps
    // the name. CompetitorIdentityLook makes the same exchange for the records; the two must
    // change together or headings would stand over the wrong texts.
    if (col == SwimmerCol::Club) return grid.Cell(SwimmerCol::Name, 0);
    if (col == SwimmerCol::Name)
        return grid.Cell(store.Settings.CountryMode == 1 ? SwimmerCol::Country : SwimmerCol::Club,
                         0);
    return grid.Cell(col, 0);
}

// The columns every swimmer view shares: name, club or nation, level and sex.
ListCellLook CompetitorIdentityLook(const MainFormStore& store, const StringGrid& grid, int col,
                                    int row) {
    ListCellLook look;
    const std::string& name = grid.Cell(SwimmerCol::Name, row);
    switch (col) {
        case SwimmerCol::Club:
            look.text = name;
            // Names are stored as "Last, First" and shown as "Last First"; only the drawn copy
            // loses its comma.
            std::erase(look.text, ',');
            break;
        case SwimmerCol::Name:
            look.text = grid.Cell(
                store.Settings.CountryMode == 1 ? SwimmerCol::Country : SwimmerCol::Club, row);
            break;
        case SwimmerCol::Level: {
            const std::string& level = grid.Cell(SwimmerCol::Level, row);
            look.text = AbbreviateGroupName(level);
            // A level that has no abbreviation shows as "?" and its stored text, so that the
            // operator sees it instead of an empty cell. The second fixed row is left as it is.
            if (look.text.empty() && row >= kFirstRecordRow) look.text = "?" + level;
            break;
        }
        case SwimmerCol::Gender:
            if (row >= kFirstRecordRow) {
                const std::string& gender = grid.Cell(SwimmerCol::Gender, row);
                look.text = GenderLetter(gender);
                look.background = GenderRowColour(gender, GridColours());
            }
            break;
        default:
            look.text = grid.Cell(col, row);
    }
    return look;
}

// Adds the amounts of the set flags among `count` characters from `from`: 0 reads the first half
// of a full flag text, kFeeCount the second. Character k stands for fee k + 1, as the fee table
// counts from 1, so "101" read from 0 adds fees 1 and 3. Characters missing from a short text
// count as not set.
long double FeeSum(const MainFormStore& store, std::string_view flags, size_t from, size_t count) {
    long double sum = 0;
    for (size_t k = 0; k < count && from + k < flags.size(); ++k)
        if (flags[from + k] == '1') sum += store.FeeTable[static_cast<int>(k) + 1].amount;
    return sum;
}

}  // namespace

ListCellLook CompetitorCellLook(const MainFormStore& store, int col, int row) {
    const StringGrid& grid = store.GridCompetitors;
    if (row == 0) {
        ListCellLook look;
        look.text = CompetitorHeading(store, grid, col);
        look.bold = col == store.CompetitorOrder;
        return look;
    }
    // The cells from the first entry flag up to the fee flags hold "1" or "0". They are drawn as a
    // tick or nothing, so the text stays empty and the digit does not show.
    if (col >= SwimmerCol::FirstEntryFlag && col < SwimmerCol::FeeFlags) {
        ListCellLook look;
        if (grid.Cell(col, row) == kSet) look.checked = true;
        return look;
    }
    return CompetitorIdentityLook(store, grid, col, row);
}

// The sign follows the dollar: -5 gives "$-5.00". A text too long for the buffer is cut by
// snprintf, not written past its end.
std::string CurrencyText(double amount) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", amount);
    return text;
}

ListCellLook FinanceCellLook(const MainFormStore& store, int col, int row) {
    const StringGrid& grid = store.GridCompetitorsFinance;
    if (row == 0) return TextLook(CompetitorHeading(store, grid, col));
    if (col < kCompetitorViewCols) return CompetitorIdentityLook(store, grid, col, row);
    const std::string& flags = grid.Cell(col, row);
    ListCellLook look;
    look.indent = 6;
    // The due and paid cells each hold just their own kFeeCount flags, so both are summed from 0.
    if (col == FinanceCol::Due || col == FinanceCol::Paid) {
        look.text = CurrencyText(static_cast<double>(FeeSum(store, flags, 0, kFeeCount)));
    } else if (col == FinanceCol::Balance) {
        // The balance cell holds the due flags followed by the paid ones, as StoreFees writes it.
        // If there were three fees of 20, 15 and 10, "110100" would be 35 due less 20 paid,
        // leaving 15.
        const long double balance =
            FeeSum(store, flags, 0, kFeeCount) - FeeSum(store, flags, kFeeCount, kFeeCount);
        look.text = CurrencyText(static_cast<double>(balance));
        // The tick means that nothing is left to pay, which includes a swimmer who has paid more
        // than was due.
        look.checked = balance <= 0;
        look.indent = 16;
    }
    return look;
}

ListCellLook MedalsCellLook(const MainFormStore& store, int col, int row) {
    const StringGrid& grid = store.GridCompetitorsMedals;
    if (row == 0) return TextLook(CompetitorHeading(store, grid, col));
    // The sex as the swimmers view shows it, not its code.
    if (col <= SwimmerCol::Gender) return CompetitorIdentityLook(store, grid, col, row);
    return TextLook("   " + grid.Cell(col, row));
}

MergedEventHint TimetableHint(const MainFormStore& store, int row) {
    const bool french = store.Settings.Language == kFrench;
    MergedEventHint hint;
    hint.text = french ? Bytes(
                             "Épreuves rouge sont fusionné avec un autre épreuve. Double clic "
                             "pour modifier"_w)
                       : Bytes(
                             "Red events have been merged with another event. Double click to "
                             "edit.");
    const std::string& merged = store.GridTimeTable.Cell(TimeTableCol::MergeGroup, row);
    // Only a merged record row names its partner group; any other row gets the general hint alone.
    if (row >= kFirstRecordRow && merged != kClear) {
        hint.text += french ? Bytes("      Fusionné avec: "_w) : Bytes("      Merged with: ");
        hint.text += AbbreviatedGroup(store, merged);
        hint.merged = true;
    }
    return hint;
}

// ---- Events page ----

EventToOpen ChooseEventToOpen(const MainFormStore& store, int pressedRow, int selectedRow) {
    using namespace EventsCol;
    const StringGrid& events = store.GridEvents;
    EventToOpen open;
    // A row that was pressed wins over the selection; 0 or less means that none was pressed.
    int row = pressedRow > 0 ? pressedRow : selectedRow;
    if (row <= 0 || row >= events.RowCount()) {
        open.messages.emplace_back("Select an event first");
        return open;
    }
    // A merged event is not opened itself. It is replaced by the row with the same event and round
    // whose group is the one it was merged into, and everything below then reads that row.
    const std::string& merged = events.Cell(MergeGroup, row);
    if (merged != kClear) {
        const std::string name(GroupName(store, merged));
        // Added before the search, so a merged event gives one message when its partner is found
        // and two when it is not.
        open.messages.emplace_back(
            "This is a merged event. We will open " + name + "\r" +
                "Teams can only be added while the event is not merged",
            Bytes("Épreuve fusionnée. Nous ouvrirons "_w) + name + "\r" +
                Bytes("Les équipes peuvent être ajoutées seulement lorsque l`épreuve n`est pas "
                      "fusionnée."_w));
        int target = 0;
        // For group 3, event 2, round 1 merged into group 5, this looks for group 5, event 2,
        // round 1. The loop runs to the end, so the last such row counts.
        for (int r = 1; r < events.RowCount(); ++r)
            if (events.Cell(Event, r) == events.Cell(Event, row) &&
                events.Cell(Type, r) == events.Cell(Type, row) && events.Cell(Group, r) == merged)
                target = r;
        // Row 0 is the heading, so 0 can stand for not found. The result then carries messages but
        // none of the event's details.
        if (target == 0) {
            open.messages.emplace_back(
                "Could not find event " + name + "\r" +
                    "Make sure it is in the Timetable and the Event and Type match!",
                Bytes("Impossible de trouver l`épreuve "_w) + name + "\r" +
                    Bytes("S`assurez que le tout se trouve dans le calendrier et l`épreuve et que "
                          "le genre est approprié."_w));
            return open;
        }
        row = target;
    }
    open.row = row;
    open.group = events.Cell(Group, row);
    open.event = events.Cell(Event, row);
    open.round = events.Cell(Type, row);
    // Event code 0 is the figures, as LayoutOfficials reads it too.
    open.figures = open.event == kClear;
    // `row` may by now be the partner's, so the award system is that of the event really opened.
    open.use2022 = store.GridTimeTable.Cell(TimeTableCol::AwardSystem2022, row + 1) == kSet;
    return open;
}

// ---- Swimmers page ----

bool CompetitorShown(const MainFormStore& store, int row) {
    // The level is read from GridCompetitors whatever view is on screen, so other swimmer views
    // must keep their rows in the same order.
    return GroupTabShows(store.CompetitorPage, store.GridCompetitors.Cell(SwimmerCol::Level, row));
}

std::optional<int> SearchDiver(const MainFormStore& store, const StringGrid& view, int from,
                               std::string_view text) {
    const std::string wanted = Trim(text);
    if (wanted.empty()) return std::nullopt;
    auto search = [&](int first) -> std::optional<int> {
        // The name is matched from its first letter and with its case. `view` supplies the name
        // and CompetitorShown the level of the same row, so swimmers hidden by the group tab are
        // passed over.
        for (int row = std::max(first, kFirstRecordRow); row < view.RowCount(); ++row)
            if (CompetitorShown(store, row) && view.Cell(SwimmerCol::Name, row).starts_with(wanted))
                return row;
        return std::nullopt;
    };
    if (auto found = search(from)) return found;
    // Nothing was found from `from` down, so the search starts again at the first record.
    return search(kFirstRecordRow);
}

// Entries and team sheets are paired by row number. Both rows must go together, or each later
// entry would stand beside another entry's sheet. Only the entries' row count is checked, which
// relies on that pairing.
void DeleteEntry(MainFormStore& store, int row) {
    if (row < 1 || row >= store.GridTeamComposition.RowCount()) return;
    DeleteGridRow(store.GridTeamComposition, row);
    DeleteGridRow(store.GridTeamSheets, row);
}

namespace {

// The first row from row 1 of this swimmer: name and club exactly, level in any case, as the
// master list keeps levels.
int FindSwimmerAnyCase(const StringGrid& grid, std::string_view name, std::string_view club,
                       std::string_view level) {
    // Folded once, ahead of the loop; only each row's own level is folded inside it. A result of 0
    // means not found, as row 0 is the heading, and callers test it that way.
    const std::string folded = UpperCase1252(level);
    for (int row = 1; row < grid.RowCount(); ++row)
        if (grid.Cell(SwimmerCol::Name, row) == name && grid.Cell(SwimmerCol::Club, row) == club &&
            UpperCase1252(grid.Cell(SwimmerCol::Level, row)) == folded)
            return row;
    return 0;
}

// With no group chosen, or an item outside the list, the level becomes an empty text.
std::string ChosenGroupText(const MainFormStore& store, int item) {
    const std::vector<std::string> groups = AgeGroupItems(store);
    return item >= 0 && item < static_cast<int>(groups.size()) ? groups[static_cast<size_t>(item)]
                                                               : std::string();
}

// Builds the "Last, First" form under which swimmers are looked up and stored. Another form here
// would no longer match the grids' rows.
std::string SwimmerName(const MainFormStore& store, const SwimmerFields& fields) {
    return Trim(fields.lastName) + ", " +
           ProperCaseName(Trim(fields.firstName), store.Settings.OtherLanguage);
}

}  // namespace

void DeleteCompetitor(Competition& competition, Ui& ui, int row) {
    MainFormStore& store = competition.main;
    StringGrid& grid = store.GridCompetitors;
    // The two fixed rows cannot be deleted, and a row past the end is ignored.
    if (row < kFirstRecordRow || row >= grid.RowCount()) return;
    bool entered = false;
    for (int col = SwimmerCol::FirstEntryFlag; col < SwimmerCol::FeeFlags; ++col)
        entered = entered || grid.Cell(col, row) == kSet;
    // This only warns. The swimmer is deleted all the same, and her entries and draws are not
    // touched here.
    if (entered)
        ui.Message(MessageKind::Warning,
                   {"This swimmer appears to be registered for events\r"
                    "If a draw has already been performed,\r"
                    "You will have to remove this swimmer manually",
                    Bytes("Cette nageuse semble inscrite pour les épreuves\r"
                          "Si un tirage au sort a déjà été effectué,\r"
                          "vous devrez alors retirer cette nageuse manuellement"_w)});
    // Two swimmers may share a name: the one deleted is the one of this row, by its club and
    // level too, in every list.
    const std::string name = grid.Cell(SwimmerCol::Name, row);
    const std::string club = grid.Cell(SwimmerCol::Club, row);
    const std::string level = grid.Cell(SwimmerCol::Level, row);
    MembershipFormStore& members = competition.members;
    // 0 means that the list does not hold the swimmer, and nothing is deleted there. The master
    // list is searched with the level in any case, the participating list with the level as it
    // stands.
    if (int found = FindSwimmerAnyCase(members.GridAllSwimmers, name, club, level))
        DeleteGridRow(members.GridAllSwimmers, found);
    if (int found = FindSwimmerRow(members.GridPartSwimmers, name, club, level))
        DeleteGridRow(members.GridPartSwimmers, found);
    DeleteGridRow(grid, row);
    SortCompetitors(competition, store.CompetitorOrder);
}

// Finishes adding a swimmer who already has a row in the competitors grid. The row is found by the
// name, club and group built from the same fields; if there is none, no flags are set, but the
// club is still added and the list sorted.
void CompetitorAdded(Competition& competition, const SwimmerFields& fields) {
    MainFormStore& store = competition.main;
    const std::string club = UpperCase1252(Trim(fields.clubText));
    AddClubIfMissing(competition.members, club, "");
    StringGrid& grid = store.GridCompetitors;
    const int row = FindSwimmerRow(grid, SwimmerName(store, fields), club,
                                   ChosenGroupText(store, fields.group));
    // A new swimmer starts with nothing due and nothing paid, in a text of full length, before
    // UpdateFeeFlags runs.
    if (row > 0) grid.SetCell(SwimmerCol::FeeFlags, row, std::string(kFeeFlagCount, '0'));
    UpdateFeeFlags(competition);
    SortCompetitors(competition, store.CompetitorOrder);
}

// Carries an edit to the participating list, the entries, the master list and the competitor row.
// `old` must be the swimmer as she was before the edit, because the participating list and the
// entries are searched by it. `row` is her row in the competitors grid and is used until the final
// sort.
void CompetitorEdited(Competition& competition, int row, const SwimmerKey& old,
                      const SwimmerFields& fields) {
    MainFormStore& store = competition.main;
    MembershipFormStore& members = competition.members;
    StringGrid& grid = store.GridCompetitors;
    const std::string name = SwimmerName(store, fields);
    const std::string club = UpperCase1252(Trim(fields.clubText));
    AddClubIfMissing(members, club, "");
    const std::string group = ChosenGroupText(store, fields.group);
    std::array<std::string, kEventTypeCount> events;
    for (int type = 0; type < kEventTypeCount; ++type)
        events[static_cast<size_t>(type)] = fields.events[static_cast<size_t>(type)] ? "1" : "0";

    StringGrid& part = members.GridPartSwimmers;
    bool found = false;
    // Every row with the old name, club and level is updated; the loop does not stop at the first.
    // The comparison is done before any cell of the row is written, so the key may be overwritten
    // below.
    for (int r = 1; r < part.RowCount(); ++r) {
        if (part.Cell(SwimmerCol::Name, r) != old.name ||
            part.Cell(SwimmerCol::Club, r) != old.club ||
            part.Cell(SwimmerCol::Level, r) != old.group)
            continue;
        found = true;
        part.SetCell(SwimmerCol::Club, r, club);
        part.SetCell(SwimmerCol::Participating, r, fields.active ? "1" : "0");
        part.SetCell(SwimmerCol::Name, r, name);
        part.SetCell(SwimmerCol::Level, r, group);
        part.SetCell(SwimmerCol::Number, r, Trim(fields.number));
        part.SetCell(SwimmerCol::BirthDate, r, StoredBirth(fields));
        // Only the first three characters are kept: "CAN - Canada" is stored as "CAN".
        part.SetCell(SwimmerCol::Country, r, fields.countryText.substr(0, 3));
        part.SetCell(SwimmerCol::Gender, r, std::to_string(fields.sex));
        for (int type = 0; type < kEventTypeCount; ++type) {
            part.SetCell(SwimmerCol::FirstEntryFlag + type, r, events[static_cast<size_t>(type)]);
            // The competitor row takes the new entry flags only when a participating row was
            // found, so the two do not part.
            grid.SetCell(SwimmerCol::FirstEntryFlag + type, row, events[static_cast<size_t>(type)]);
        }
    }
    if (found) {
        // Event type 0 is the figures: a swimmer no longer entered for them loses her figures
        // entry.
        if (!fields.events[0]) {
            // The figures entry goes with its coach-card row, which stays beside it. The entries
            // still name the swimmer as she was: a rename in the same edit reaches them below.
            const std::vector<std::string> items = AgeGroupItems(store);
            const auto oldItem = std::ranges::find(items, old.group);
            // The group she had before the edit is the one her entry was made under. If the list
            // no longer has it, the group chosen now is used instead.
            const int item =
                oldItem == items.end() ? fields.group : static_cast<int>(oldItem - items.begin());
            const std::string groupNumber =
                SelectedAgeGroupIndex(items, item, store.AgeGroupTable, false);
            const StringGrid& entries = store.GridTeamComposition;
            // The list is compared whole, so only an entry with this swimmer alone matches; one
            // that names others as well is left as it is.
            const std::string list = ";" + old.name + ";";
            for (int r = 1; r < entries.RowCount(); ++r) {
                if (entries.Cell(EntryCol::Group, r) == groupNumber &&
                    entries.Cell(EntryCol::Event, r) == "0" &&
                    entries.Cell(EntryCol::Club, r) == old.club &&
                    entries.Cell(EntryCol::Swimmers, r) == list) {
                    // Later rows move up on deletion, so the loop ends here and does not go on
                    // with numbers that have shifted.
                    DeleteEntry(store, r);
                    break;
                }
            }
        }
        // The record editor has given the master row its new name, club and level already.
        if (int master = FindSwimmerAnyCase(members.GridAllSwimmers, name, club, group)) {
            for (int type = 0; type < kEventTypeCount; ++type)
                members.GridAllSwimmers.SetCell(SwimmerCol::FirstEntryFlag + type, master,
                                                events[static_cast<size_t>(type)]);
        }
        RenameMemberInEntries(competition, MemberKind::Swimmer, old.club, old.name, name);
    }
    UpdateFeeFlags(competition);
    // Needs `row` to be this swimmer's still, so it must run before the sort, which may move her.
    SetSwimmerParticipation(competition, grid, kSet, row);
    SortCompetitors(competition, store.CompetitorOrder);
}

DetailRows FeeDetails(const MainFormStore& store, int col, int row) {
    if (col < FinanceCol::Due || col > FinanceCol::Balance) return {};
    // A due or paid cell holds kFeeCount flags, a balance cell twice as many. Flags beyond the end
    // of a short text read as not set.
    const std::string& flags = store.GridCompetitorsFinance.Cell(col, row);
    auto flag = [&](size_t at) { return at < flags.size() && flags[at] == '1'; };
    DetailRows details;
    long double total = 0;
    for (int fee = 1; fee <= kFeeCount; ++fee) {
        const size_t k = static_cast<size_t>(fee - 1);
        const long double amount = store.FeeTable[fee].amount;
        long double shown = 0;
        // In the balance each fee is worked out by itself: 25 due and not paid shows 25, due and
        // paid shows 0, and paid without being due shows -25. The total adds these up and so
        // agrees with FinanceCellLook.
        if (col == FinanceCol::Balance)
            shown = (flag(k) ? amount : 0) - (flag(kFeeCount + k) ? amount : 0);
        else if (flag(k))
            shown = amount;
        total += shown;
        details.push_back({store.FeeTable[fee].name, CurrencyText(static_cast<double>(shown))});
    }
    details.push_back({"Total", CurrencyText(static_cast<double>(total))});
    return details;
}

StringGrid FeesToEdit(const MainFormStore& store, int row) {
    const StringGrid& finance = store.GridCompetitorsFinance;
    const std::string& due = finance.Cell(FinanceCol::Due, row);
    const std::string& paid = finance.Cell(FinanceCol::Paid, row);
    // Fee n stands in row n and row 0 is left for the heading. StoreFees reads the same rows back.
    StringGrid fees(FeeCol::Count, kFeeRows);
    for (int fee = 1; fee <= kFeeCount; ++fee) {
        const size_t k = static_cast<size_t>(fee - 1);
        fees.SetCell(FeeCol::Name, fee, store.FeeTable[fee].name);
        fees.SetCell(FeeCol::Amount, fee,
                     CurrencyText(static_cast<double>(store.FeeTable[fee].amount)));
        // One character of the flag text becomes one cell; a text too short for this fee gives
        // "0".
        fees.SetCell(FeeCol::Due, fee, k < due.size() ? std::string(1, due[k]) : "0");
        fees.SetCell(FeeCol::Paid, fee, k < paid.size() ? std::string(1, paid[k]) : "0");
    }
    return fees;
}

// Puts the edited flags back in each place that keeps them: three finance cells, the competitor
// row and the participating swimmer. `row` must be the same swimmer in the finance and competitors
// grids. Names and amounts in `fees` are not read, so only the flags can change.
void StoreFees(Competition& competition, int row, const StringGrid& fees) {
    MainFormStore& store = competition.main;
    std::string due, paid;
    // Each fee adds exactly one character to both texts, even when its cell is neither "0" nor
    // "1". FeeSum depends on that length, as it looks for the paid flags at kFeeCount. With three
    // fees, "110" due and "100" paid are joined as "110100".
    for (int fee = 1; fee <= kFeeCount; ++fee) {
        due += fees.Cell(FeeCol::Due, fee) == kSet ? '1' : '0';
        paid += fees.Cell(FeeCol::Paid, fee) == kSet ? '1' : '0';
    }
    StringGrid& finance = store.GridCompetitorsFinance;
    finance.SetCell(FinanceCol::Due, row, due);
    finance.SetCell(FinanceCol::Paid, row, paid);
    finance.SetCell(FinanceCol::Balance, row, due + paid);
    StringGrid& grid = store.GridCompetitors;
    grid.SetCell(SwimmerCol::FeeFlags, row, due + paid);
    // The participating swimmer keeps the flags, which the meet-info file stores.
    StringGrid& part = competition.members.GridPartSwimmers;
    if (int found =
            FindSwimmerRow(part, grid.Cell(SwimmerCol::Name, row), grid.Cell(SwimmerCol::Club, row),
                           grid.Cell(SwimmerCol::Level, row)))
        part.SetCell(SwimmerCol::FeeFlags, found, due + paid);
}

DetailRows MedalDetails(const MainFormStore& store, int row) {
    const StringGrid& medals = store.GridCompetitorsMedals;
    DetailRows details;
    for (int type = 0; type < kEventTypeCount; ++type) {
        // Each event type has a cell in two blocks of columns, and the two are listed one after
        // the other before the next type.
        for (int col : {MedalsCol::FirstDetails + type, MedalsCol::LaterDetails + type}) {
            std::string rest = medals.Cell(col, row);
            // A filled cell holds rank, points and event parted by "^", so one without that sign
            // has no result. "2^71.5^Solo" gives a row of "2", "71.5" and "Solo"; each token taken
            // leaves the rest for the next.
            if (rest.find('^') == std::string::npos) continue;
            std::string rank = TakeFirstToken(rest, '^');
            std::string points = TakeFirstToken(rest, '^');
            std::string event = TakeFirstToken(rest, '^');
            if (event.find("Figures") != std::string::npos) event = "Figures";
            details.push_back({std::move(rank), std::move(points), std::move(event)});
        }
    }
    return details;
}

// ---- Officials page ----

namespace {

// The seats of one event in a fixed order. labels[k] belongs to seat k + 1, which is also its row
// in the officials sheet and its place in the timetable's judge cell. Changing the order would put
// stored names under other labels.
struct OfficialsLayout {
    int judges = 0;  // J, judges per panel
    bool figures = false;
    std::vector<std::string> labels;  // row 1 on
};

// Works out the seats from the timetable row alone, so opening and storing get the same numbers.
// Figures events, the 2022 award system and the other panel systems each have a layout of their
// own.
OfficialsLayout LayoutOfficials(const MainFormStore& store, int row) {
    using namespace TimeTableCol;
    const StringGrid& timeTable = store.GridTimeTable;
    const int language = Language(store);
    const bool french = language == 1;
    const int code = StrToInt(timeTable.Cell(Panels, row));
    const int judges = JudgesPerPanel(code);
    const int panels = PanelCount(code);
    const int added = PanelOfSystem(code);
    const bool figures = StrToInt(timeTable.Cell(Event, row)) == 0;
    const bool threePanel = timeTable.Cell(PanelSystem3, row) == kSet;
    // The three-panel setting wins when both flags are set, so such an event does not get the 2022
    // seats.
    const bool use2022 = !threePanel && timeTable.Cell(AwardSystem2022, row) == kSet;
    const bool custom = timeTable.Cell(CustomFiguresTitles, row) == kSet;
    const std::string& textOption = timeTable.Cell(TextOption, row);
    const std::string alternate = french ? Bytes("Suppléant"_w) : Bytes("Alternate");
    auto numbered = [](std::string_view label, int n) {
        return std::string(label) + std::to_string(n);
    };

    OfficialsLayout layout{judges, figures, {}};
    std::vector<std::string>& labels = layout.labels;
    if (figures) {
        // The judges of figure 1 come first, then those of figure 2 and so on: with 5 judges,
        // "Figure 2 - 1" is seat 6. The officials added below therefore start at 4 times the
        // judges plus 1, which FiguresSeats relies on.
        for (int figure = 1; figure <= 4; ++figure)
            for (int judge = 1; judge <= judges; ++judge)
                labels.push_back("Figure " + std::to_string(figure) + " - " +
                                 std::to_string(judge));
        for (const char* label :
             {french ? "Compilateur en chef" : "Chief Recorder", french ? "Arbitre" : "Referee",
              french ? "Arbitre adjoint" : "Asst. Referee",
              french ? "Compilateur adjoint" : "Asst. Recorder",
              french ? "Juge en chef" : "Chief Judge"})
            labels.emplace_back(label);
        for (int n = 1; n <= 4; ++n) labels.push_back(alternate + " " + std::to_string(n));
        return layout;
    }
    // In a routine these six come before the panels, so they keep seats 1 to 6 whatever the panel
    // size. kRoutineSeats relies on it.
    for (const char* label :
         {french ? "Compilateur en chef" : "Chief Recorder", french ? "Arbitre" : "Referee",
          french ? "Arbitre adjoint" : "Asst. Referee",
          french ? "Arbitre adjoint" : "Asst. Referee 2",
          french ? "Compilateur adjoint" : "Asst. Recorder",
          french ? "Juge en chef" : "Chief Judge"})
        labels.emplace_back(label);
    // With 5 judges and 3 added ones this makes 26 seats: 6 officials, two panels of 5 with an
    // alternate each, 3 more with an alternate, and the last 4.
    if (use2022) {
        for (std::string_view panel : {"Ele ", "A/I "}) {
            for (int n = 1; n <= judges; ++n) labels.push_back(numbered(panel, n));
            labels.push_back(alternate);
        }
        for (int n = 1; n <= added; ++n) labels.push_back(numbered("STC ", n));
        labels.push_back(alternate);
        for (const char* label : {"DTC", "DATC 1", "DATC 2", "DATC 3"}) labels.emplace_back(label);
        return layout;
    }
    constexpr std::array<std::string_view, 3> kCustomTitles = {"Exe ", "A/I ", "Syn "};
    // Each panel takes its judges and then one alternate. With 2 panels of 5, seats 7 to 11 are
    // the first panel and 12 its alternate, 13 to 17 the second and 18 its alternate.
    for (int panel = 1; panel <= panels; ++panel) {
        for (int n = 1; n <= judges; ++n) {
            // Without the three-panel system the label is just a number, with the panel in front
            // when there are several. With it, custom titles come before the captions that the
            // text option chooses.
            if (!threePanel)
                labels.push_back(panels > 1
                                     ? "P" + std::to_string(panel) + " - " + std::to_string(n)
                                     : numbered("J", n));
            else if (custom && panel <= 3)
                labels.push_back(numbered(kCustomTitles[static_cast<size_t>(panel - 1)], n));
            else if (panel == 1)
                labels.push_back(PanelCaption(n, panels, textOption, language));
            else
                labels.push_back(PanelCaption2(n, panel, textOption, language));
        }
        labels.push_back(alternate);
    }
    const bool canada = store.Settings.ScoringRules == 0;
    const std::string last = canada ? (french ? "Juge Asst." : "Asst. Judge")
                                    : (french ? "Monitrice Tech." : "Tech. Monitor");
    // Four seats share one label and are told apart by position only.
    for (int n = 0; n < 4; ++n) labels.push_back(last);
    return layout;
}

// The seats of a routine that the competition-wide officials fill, by person: 5 chief recorder,
// 6 referee, 8 and 9 the assistant referees, 10 the assistant recorder, 7 the chief judge.
constexpr std::array<std::pair<int, int>, 6> kRoutineSeats = {
    {{1, 5}, {2, 6}, {3, 8}, {4, 9}, {5, 10}, {6, 7}}};

// Seats and persons as in kRoutineSeats, for figures, where the seats depend on the panel size:
// with 5 judges they are 21 for the chief recorder, 22 for the referee and 25 for the chief judge.
// The assistants are not among them.
std::array<std::pair<int, int>, 3> FiguresSeats(int judges) {
    return {{{4 * judges + 1, 5}, {4 * judges + 2, 6}, {4 * judges + 5, 7}}};
}

}  // namespace

// Builds the sheet for the event in list row `index` without changing the store. Seats get their
// labels and stored names first, then blank ones are filled from the jury table, and nations are
// looked up last because that needs the final names.
EventOfficialsSheet OpenEventOfficials(const MainFormStore& store, int index) {
    using namespace TimeTableCol;
    const int row = index + 1;
    const StringGrid& timeTable = store.GridTimeTable;
    const bool french = Language(store) == 1;
    EventOfficialsSheet sheet;

    const std::string& event = timeTable.Cell(Event, row);
    const std::string_view eventName = EventName(store, event);
    const std::string_view roundName = RoundName(store, timeTable.Cell(Type, row));
    sheet.caption = std::string(french ? "Liste des Officiels -" : "Officials List -") + " " +
                    std::string(GroupName(store, timeTable.Cell(Group, row))) + " " +
                    std::string(eventName);
    // Some events and rounds have the same name; the caption then shows it once.
    if (roundName != eventName) sheet.caption += " " + std::string(roundName);

    const OfficialsLayout layout = LayoutOfficials(store, row);
    const int seats = static_cast<int>(layout.labels.size());
    sheet.judges = StringGrid(kEventOfficialCols, seats + 1);
    std::string list = timeTable.Cell(Judge, row);
    // The cell holds "^" and then each name with a "^" behind it. "^A^^B^" puts A in seat 1,
    // leaves seat 2 empty and puts B in seat 3. The leading sign must go first, or all names would
    // move down one seat.
    if (list.starts_with('^')) list.erase(0, 1);
    for (int seat = 1; seat <= seats; ++seat) {
        sheet.judges.SetCell(0, seat, layout.labels[static_cast<size_t>(seat - 1)]);
        // When the stored names run out, the remaining seats still get their labels.
        if (list.empty()) continue;
        const size_t end = list.find('^');
        sheet.judges.SetCell(1, seat, list.substr(0, end));
        list.erase(0, end == std::string::npos ? list.size() : end + 1);
    }

    sheet.jury = StringGrid(kEventOfficialCols, 5);
    for (int person = 1; person <= 4; ++person) {
        const char* label = person == 4 ? (french ? "Suppléant" : "Alternate")
                                        : (french ? "Inscrivez" : "Type yourself");
        // The accented label is taken through _w, as the other accented labels are, and replaces
        // the plain literal chosen above.
        sheet.jury.SetRow(person, {person == 4 && french ? Bytes("Suppléant"_w) : Bytes(label),
                                   store.JuryTable[person].person, store.JuryTable[person].nation});
    }

    auto fillBlank = [&](int seat, int person, bool withNation) {
        // A name stored for this event is kept; the jury table only fills a gap. Seats past the
        // end of the layout are skipped.
        if (seat > seats || !Trim(sheet.judges.Cell(1, seat)).empty()) return;
        sheet.judges.SetCell(1, seat, store.JuryTable[person].person);
        if (withNation) sheet.judges.SetCell(2, seat, store.JuryTable[person].nation);
    };
    // For figures only the name is filled in; its nation comes from the search below if the
    // judges' list has that name.
    if (layout.figures)
        for (auto [seat, person] : FiguresSeats(layout.judges)) fillBlank(seat, person, false);
    else
        for (auto [seat, person] : kRoutineSeats) fillBlank(seat, person, true);

    const StringGrid& judges = store.GridJudges;
    sheet.all = StringGrid(JudgeCol::Count, 2);
    // The two fixed rows are copied first so that records start at the same row as in the judges'
    // grid; only participating officials follow.
    sheet.all.SetRow(0, judges.Row(0));
    sheet.all.SetRow(1, judges.Row(1));
    for (int r = kFirstRecordRow; r < judges.RowCount(); ++r)
        if (judges.Cell(JudgeCol::Participating, r) == kSet)
            sheet.all.SetRow(sheet.all.RowCount(), judges.Row(r));
    // The nation in the judges' list replaces one filled in from the jury table. A name that is
    // not in that list keeps what it has.
    for (int seat = 1; seat <= seats; ++seat)
        for (int r = kFirstRecordRow; r < judges.RowCount(); ++r)
            if (judges.Cell(JudgeCol::Name, r) == sheet.judges.Cell(1, seat))
                sheet.judges.SetCell(2, seat, judges.Cell(JudgeCol::Nation, r));
    return sheet;
}

// Writes a sheet made by OpenEventOfficials back to the same event. The layout is worked out anew
// to find the competition-wide seats, so `judges` must have the rows of that layout.
void StoreEventOfficials(MainFormStore& store, int index, const StringGrid& judges,
                         const StringGrid& jury) {
    const int row = index + 1;
    const OfficialsLayout layout = LayoutOfficials(store, row);
    auto keep = [&](int seat, int person) {
        // Copied even when blank, so clearing such a seat clears the official in the jury table.
        // Whatever is kept here fills the blank seats of the next sheet opened.
        store.JuryTable[person] = {judges.Cell(1, seat), judges.Cell(2, seat)};
    };
    if (layout.figures)
        for (auto [seat, person] : FiguresSeats(layout.judges)) keep(seat, person);
    else
        for (auto [seat, person] : kRoutineSeats) keep(seat, person);
    std::string list = "^";
    // Empty seats are written too, as two signs side by side. Leaving them out would move every
    // later name up a seat when the list is read.
    for (int seat = 1; seat < judges.RowCount(); ++seat) list += judges.Cell(1, seat) + "^";
    store.GridTimeTable.SetCell(TimeTableCol::Judge, row, std::move(list));
    for (int person = 1; person <= 4; ++person)
        store.JuryTable[person] = {jury.Cell(1, person), jury.Cell(2, person)};
}

// Searches from the top each time and gives the first name that begins with the text, letter case
// included; a blank text finds nothing, though every name would begin with it.
std::optional<int> FindOfficialRow(const StringGrid& judges, std::string_view text) {
    const std::string wanted = Trim(text);
    if (wanted.empty()) return std::nullopt;
    for (int row = 1; row < judges.RowCount(); ++row)
        if (judges.Cell(JudgeCol::Name, row).starts_with(wanted)) return row;
    return std::nullopt;
}

}  // namespace tw
