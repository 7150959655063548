#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "data/grid_colours.h"
#include "data/text_pair.h"
#include "editor/record_editor.h"
#include "platform/dialogs/ui.h"

// The main window's list pages as data: Timetable, Events, Swimmers and Officials. How each cell
// of their grids is drawn, which rows a day or age-group tab shows, and what adding, changing
// and deleting a record does to the grids. The pages bind their widgets to these.

namespace tw {

// ---- Column widths ----

// The grids whose columns have designed widths.
enum class ListGrid {
    CheckList,
    TimeTable,
    Competitors,
    Judges,
    JudgeEvents,
    Events,
    FeeDetails,
    MedalsDetails
};

// A column that keeps the width every grid column has unless told otherwise.
inline constexpr int kDefaultColWidth = -1;

// The width in pixels of each column of `grid`, as designed; 0 hides a column and its data
// stays. The Swimmers page then hides the event types not in use and sizes the club column by
// the club-or-nation choice (CompetitorPageView); the frame stretches two columns of four grids
// over the room the window gives them.
std::vector<int> GridColumnWidths(ListGrid grid);

// ---- Day tabs ----

// The three rows of day tabs: Timetable, Officials and Events pages.
namespace DayTabRow {
enum : int { TimeTable = 0, Judges, Events, Count };
}

// The tabs from the timetable (sorted by day): "All" ("Tous"), then one tab per day, its stored
// text "yyyy-mm-dd" followed by " (", the weekday and ")". A day that is no date adds none. Each
// tab row keeps its choice while that tab still exists, else shows "All".
void BuildDayTabs(MainFormStore& store);
// Whether a row of day `day` ("yyyy-mm-dd") shows under the chosen tab of `tabRow`: every row
// under "All", else the rows of the tab's day.
bool ShownOnDayTab(const MainFormStore& store, int tabRow, std::string_view day);

// ---- Drawing ----

// How one cell of a list grid is drawn. Text is black on the cell colour unless said otherwise,
// 2 pixels in from the cell's corner.
struct ListCellLook {
    std::string text;
    bool bold = false;
    bool red = false;      // a merged event
    bool onGreen = false;  // white on green: an event under the 2022 system
    bool centred = false;  // centred in the column, as wide as `centredAs` when it is given
    std::string centredAs;
    bool fromPreviousCol = false;  // starts at the previous column's left edge and runs on
    bool dayRule = false;          // a black band 2 pixels high along the top: a new day
    std::optional<bool> checked;   // a check picture instead of text
    std::optional<Colour> background;
    int indent = 2;

    bool operator==(const ListCellLook&) const = default;
};

// Row 0 of each is the heading row.
ListCellLook TimetableCellLook(const MainFormStore& store, int col, int row);
ListCellLook EventsCellLook(const MainFormStore& store, int col, int row);
ListCellLook JudgeEventsCellLook(const MainFormStore& store, int col, int row);
ListCellLook JudgesCellLook(const MainFormStore& store, int col, int row);
// The swimmers view; the fees and medals views draw their first 8 columns the same way.
ListCellLook CompetitorCellLook(const MainFormStore& store, int col, int row);
ListCellLook FinanceCellLook(const MainFormStore& store, int col, int row);
ListCellLook MedalsCellLook(const MainFormStore& store, int col, int row);

// The hint line above the timetable for the selected row: its base text, and for a merged
// event the group it is merged with; `merged` says to draw it white on red.
struct MergedEventHint {
    std::string text;
    bool merged = false;
};
MergedEventHint TimetableHint(const MainFormStore& store, int row);

// ---- Events page ----

// The event to open in the team builder from GridEvents row `row` (the row pressed last, else the
// selected one): a merged event opens the event it is merged into, after a notice. Nothing to
// open, with the message to show, when no event is chosen or the target does not exist.
struct EventToOpen {
    std::optional<int> row;  // the GridEvents row whose event opens
    std::string group, event, round;
    bool figures = false;
    bool use2022 = false;
    std::vector<Bilingual> messages;  // shown in order, before the team builder opens
};
EventToOpen ChooseEventToOpen(const MainFormStore& store, int pressedRow, int selectedRow);

// ---- Swimmers page ----

// Whether competitor row `row` shows under the chosen age-group tab.
bool CompetitorShown(const MainFormStore& store, int row);

// The next shown competitor from `from` down whose name begins with `text` (trimmed, exactly),
// else the first such from the first shown competitor; nothing when none or the text is blank.
std::optional<int> SearchDiver(const MainFormStore& store, const StringGrid& view, int from,
                               std::string_view text);

// Removes entry `row` of GridTeamComposition with its coach card, row `row` of GridTeamSheets,
// which is row for row beside it.
void DeleteEntry(MainFormStore& store, int row);

// Deletes competitor `row`: this swimmer's rows of the master and participation lists (by name,
// club and level) and its GridCompetitors row, then sorts again. A swimmer with entries is
// deleted after a warning; the entries stay for the operator to remove.
void DeleteCompetitor(Competition& competition, Ui& ui, int row);

// After the record editor stored a new swimmer: its club takes part, its fee flags start at
// "0" and follow its entries, and the swimmers are sorted again.
void CompetitorAdded(Competition& competition, const SwimmerFields& fields);
// After the record editor stored competitor `row`, which was `old`: the participation list, the
// master list's event flags, the entries' member lists and a dropped figures entry follow, then
// the fee flags, participation and order.
void CompetitorEdited(Competition& competition, int row, const SwimmerKey& old,
                      const SwimmerFields& fields);

// An amount as the fee texts show it: the currency symbol and two decimals.
std::string CurrencyText(double amount);

// The fee details of fees-view cell (`col`, `row`), a row per fee (its name and amount), then
// "Total"; nothing outside the Due, Paid and Balance columns.
using DetailRows = std::vector<std::vector<std::string>>;
DetailRows FeeDetails(const MainFormStore& store, int col, int row);
// The record editor's fee grid for fees-view row `row`, and the row's fee flags from it on OK.
StringGrid FeesToEdit(const MainFormStore& store, int row);
void StoreFees(Competition& competition, int row, const StringGrid& fees);

// The medal details of medals-view row `row` below their headings "Rk", "Pts", "Event": a row
// per medal round held (rank, points, event).
DetailRows MedalDetails(const MainFormStore& store, int row);

// ---- Officials page ----

// The officials of the event of GridJudgeEvents row `index` (timetable row `index` + 1) as the
// record editor shows them: its caption, a row per seat (label, name, nation) with the defaults
// for the blank seats, and the jury.
struct EventOfficialsSheet {
    std::string caption;
    StringGrid judges;
    StringGrid jury;
    StringGrid all;  // the participating officials to choose from, from row 2
};
EventOfficialsSheet OpenEventOfficials(const MainFormStore& store, int index);
// What OK stores: the seats' names as the event's officials list, the competition-wide officials
// from their seats and the jury.
void StoreEventOfficials(MainFormStore& store, int index, const StringGrid& judges,
                         const StringGrid& jury);

// The first official from row 1 whose name begins with `text` (trimmed), same case.
std::optional<int> FindOfficialRow(const StringGrid& judges, std::string_view text);

}  // namespace tw
