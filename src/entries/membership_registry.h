#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/caption.h"
#include "data/competition.h"
#include "platform/dialogs/ui.h"

// The "Who's Here?" window as plain logic: the club list and the members of the chosen club,
// the filters, the search and what a press on a list cell does. The window draws the grids of
// the membership store (GridClubs, GridSwimmers, GridCoaches) and passes the cell pressed; every
// decision is made here, on the store, so that tests press cells without a display.

namespace tw {

// The three lists, numbered as the window's search edits are tagged.
enum class MemberList { Clubs = 1, Swimmers = 2, Coaches = 3 };

// The "Participating ..." boxes under the lists: each lists only those taking part.
struct MembershipFilters {
    bool clubs = false;
    bool swimmers = false;
    bool coaches = false;
};

// Whether swimmer column `col` is the entry column (9 + type) of an event type in use.
bool EventColumnInUse(const MainFormStore& store, int col);

// What the pointer over a cell of a list shows: the hand and a hint, or neither.
struct CellHint {
    bool hand = false;
    std::optional<Caption> hint;
};
CellHint HintAt(const MainFormStore& store, MemberList list, int row, int col);

class MembershipRegistry {
public:
    MembershipRegistry(Competition& competition, Ui& ui);

    Competition& Store() { return competition_; }
    Ui& Messages() { return ui_; }
    MembershipFilters& Filters() { return filters_; }

    // Each showing: the club list rebuilt, its first club chosen and its members listed.
    void FormShow();

    // GridClubs from the master list, every club of the participant list marked (and added to
    // the master list when missing); the first club becomes current and its members are listed.
    void RebuildClubList();
    // The club's swimmers (coaches) of the master list, participants merged in first; names of
    // fewer than three characters are never listed. Row 1 becomes current.
    void ShowClubSwimmers(std::string_view club);
    void ShowClubCoaches(std::string_view club);

    // The current club's name: GridClubs' current row, the heading's while the list is empty.
    std::string CurrentClub() const;
    // Row `row` of GridClubs chosen: its members listed. Row 0 is refused (false).
    bool GridClubsSelectCell(int row);

    // The filter boxes: the list rebuilt, the member chosen before kept by its name.
    void PartClubsClick(bool checked);
    void PartSwimmersClick(bool checked);
    void PartCoachesClick(bool checked);

    // The first row whose name starts with the trimmed text becomes current. False when the
    // text is blank or no row matches: the selection stays.
    bool SearchChange(MemberList list, std::string_view text);

    // A press on cell (`col`, `row`) of a list, -1 outside the cells. The row is kept in the
    // grid's tag for the double click.
    void GridClubsMouseDown(int row, int col);
    void GridSwimmersMouseDown(int row, int col);
    void GridCoachesMouseDown(int row, int col);
    // Enters the swimmer of GridSwimmers row `row` in the event type of column `col`, or
    // withdraws it when entered. A swimmer not yet taking part, and the club, take part.
    void ToggleEventEntry(int row, int col);

    // A double click acts (runs Modify) only when the last press hit a data row.
    bool DoubleClickActs(MemberList list) const;

    StringGrid& Grid(MemberList list);

private:
    void ShowCurrentClubMembers();
    void MakeCurrentClubTakePart();

    Competition& competition_;
    Ui& ui_;
    MembershipFilters filters_;
};

}  // namespace tw
