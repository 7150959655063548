#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/competition.h"
#include "data/grid_colours.h"
#include "editor/record_editor.h"
#include "entries/coach_card_import.h"
#include "entries/cuts.h"
#include "entries/draw.h"
#include "platform/dialogs/ui.h"
#include "platform/grid/string_grid.h"

// The team builder of one event: its entry list (GridCompetingTeams), the members of the selected
// entry (GridTeam) and the club's candidate swimmers and coaches. The builder keeps nothing of its
// own that matters: every change of an entry is written at once into GridTeamComposition and
// GridTeamSheets, row for row, so that the next save of the competition holds it. The window only
// binds its controls to these operations and draws what the cell looks below say.
//
// Cells come from meet-info files and may hold anything: a start number, instance or row
// reference that is not a whole number ends the command with ConvertError, and a row reference
// outside the entry grids is refused the same way, before anything is written through it.

namespace tw {

// The event shown, for the life of one opening.
struct TeamBuilderEvent {
    std::string group;  // age-group number "1".."50"
    std::string eventType;
    std::string round;
    bool figures = false;
    bool use2022 = false;
    bool mixedDuet = false;
    // The members an entry of this event should have, "0" when any number will do; only a mark.
    std::string ExpectedTeamSize = "0";
    // The required elements, free hybrids and acrobatics the timetable declares for the event.
    CardPartCounts declaredParts;
};

// "1" for figures and solos, "2" for duets, "8" for teams, "10" for combinations, "3" for trios,
// "0" for every other event type.
std::string ExpectedTeamSize(std::string_view eventType);

// What the status panel shows for the selected entry.
struct EntryStatusView {
    bool shown = false;  // an entry is loaded
    std::string instanceLabel;
    std::string teamName;
    std::string coachCard;
    std::string rankText;  // SwimmerRankEdit
    bool preSwimmer = false, exhibition = false, late = false, visitor = false,
         virtualEntry = false;
    bool scratch = false, disqualified = false;
    bool preSwimmerEnabled = true, scratchEnabled = true, disqualifiedEnabled = true;
    int instance = 0;
    int instanceMax = 1;
    bool instanceVisible = false;
};

// The mark drawn in a cell.
enum class CellMark { None, Check, Warning, Cross, Other };

// How one cell of the team builder's grids is drawn.
struct TeamCellLook {
    std::string text;
    Colour background;
    Colour textColour{0x000000};
    CellMark mark = CellMark::None;
    bool bold = false;
    bool struck = false;
    bool hidden = false;  // a column not shown at all
};

class TeamBuilder {
public:
    TeamBuilder(Competition& competition, Ui& ui);

    // The grids the window shows.
    StringGrid GridCompetingTeams;
    StringGrid NewGrid;  // the alphabetical view
    StringGrid GridTeam;
    StringGrid GridTeamSwimmers;
    StringGrid GridTeamCoaches;
    StringGrid GridElements;  // the selected entry's coach card, element e in row e

    const TeamBuilderEvent& Event() const { return event_; }
    bool Busy() const { return busy_; }
    bool Alphabetical() const { return alphabetical_; }
    const EntryStatusView& Status() const { return status_; }
    int Language() const { return ui_.Language(); }

    // The generator of late-entry positions and the draw: a whole number from 0 to `count` - 1.
    // Tests seed it.
    void SetRandom(std::function<int(int count)> random) { random_ = std::move(random); }

    // Opens the builder on an event: records it, fills the list and shows it as the window does
    // when it is shown (selection of row 1, renumbering that stores every entry).
    void Open(std::string_view group, std::string_view eventType, std::string_view round,
              bool use2022, bool figures);
    // Refills the list from GridTeamComposition: every entry of the event type and round whose
    // age group is one of the event's merged groups. A figures event is first reconciled with
    // the membership: swimmers no longer entered are asked about, entered swimmers without an
    // entry get one.
    void FillTeamBuilder();

    // The window's caption: "Team Builder - " and the event title.
    std::string Caption() const;
    std::string EventTitle() const;

    // ---- The entry list ----
    void StoreEntry(int row, bool rebuildLists);
    void RenumberStartOrder();
    void ShowEntryStatus(int row);
    int NextInstanceNumber(std::string_view club) const;
    void SelectEntry(int row);
    int SelectedEntry() const;  // 0 when the list has none

    // A status box changed: column 7 pre-swimmer, 8 exhibition, 9 late entry, 10 visitor,
    // 15 virtual.
    void BoxClick(int column, bool checked);
    void ScratchClick(bool checked);
    void DSQClick(bool checked);
    void Team_InstancesChange(int value);
    void MoveUp();
    void MoveDown();
    void MoveEntryToPosition(int position);
    // The text typed into the position edit, on Enter.
    void SwimmerRankEntered(std::string_view text);
    // The numbered items of the move-to-position menu: one per entry that is not a pre-swimmer.
    std::vector<int> MovePositions() const;
    void ToggleAlphabetical();

    // ---- Composition ----
    void ShowEntryMembers(int row);
    void FillCandidateSwimmers(std::string_view club);
    void FillCandidateCoaches(std::string_view club);
    void UpdateMemberCounts();
    const std::string& SwimmerCount() const { return swimmerCount_; }
    const std::string& ReserveCount() const { return reserveCount_; }
    void AddSelectedSwimmer();
    void AddSwimmer();  // a double click on a candidate swimmer
    void AddAll();
    void AddCoach();      // a double click on a candidate coach
    void RemoveMember();  // a double click on a member
    void SelectMember(int row);
    bool SelectedMemberIsReserve() const;
    void AlternateBoxClick(bool checked);
    void SetAllPartSwimmers(bool checked);
    bool AllPartSwimmers() const { return allPartSwimmers_; }
    // The search edits: the first candidate from row 1 whose name begins with the text.
    static void Search(StringGrid& candidates, std::string_view text);
    void SetTeamName(std::string_view name);

    // ---- Adding and deleting entries ----
    // The clubs offered for a new entry (the record editor's FullClubList), or nothing after the
    // figures message.
    std::optional<StringGrid> ClubsForNewEntry();
    // A new entry of `club`, selected, stored and shown.
    void AddEntry(std::string_view club);
    void DeleteEntry();

    // ---- Coach cards ----
    // The data folder's "Coach Card\Sheets" folder, where every assigned card lives.
    std::filesystem::path SheetsFolder() const;
    // Reads the workbook whole, copies it into the Sheets folder under a safe file name and stores
    // its elements in the selected entry. `quiet` keeps the version, modified-card and PART
    // warnings to itself and does not ask for the preview. A card that cannot be read, or one
    // with a DD that is no number, is said and changes nothing.
    void ImportCoachCard(const std::filesystem::path& workbook, bool quiet);
    // Called with (0, entries) before the first entry and (n, entries) after each.
    using CardProgress = std::function<void(int done, int count)>;
    // Reads every entry's card again, quietly; an entry whose card is gone loses its assignment.
    void ReloadAllCoachCards(const CardProgress& progress = {});
    void ReloadCoachCard();  // the selected entry's
    void ClearCoachCard();
    // Files dropped on the window: one workbook is imported, several are refused.
    void DropFiles(const std::vector<std::filesystem::path>& files);
    // The selected entry's card as the preview shows it.
    StringGrid CoachCardPreview() const;
    // Whether the last import asked for the preview to be shown; asking clears it.
    bool TakePreviewRequest() { return std::exchange(previewRequested_, false); }

    // ---- The draw ----
    // The program's generator, which late entries and the draw share.
    const RandomNumber& Random() const { return random_; }
    // The order drawn replaces the list's, row for row, and becomes the start order.
    void AcceptDraw(const StringGrid& drawn);
    // The data folder's "Exports\Draws" folder, created when missing.
    std::filesystem::path DrawsFolder() const;
    // The file name proposed for the event's draw, as the disk holds it: its age group, event and
    // round names.
    std::string ProposedDrawName() const;
    // Writes `grid` as a draw file; says why when it could not. Whether it was written.
    bool SaveDraw(const std::filesystem::path& path, const StringGrid& grid);
    // Restores a draw file into the event: read and checked whole, the list kept as
    // "temp.drw", then, by the operator's answer, this event's entries re-ordered in place (Yes)
    // or the file's entries copied in place of the event's (No); every card read again.
    void RestoreDraw(const std::filesystem::path& file, const CardProgress& progress = {});

    // ---- Finalists ----
    // Fills the cuts from the chosen source event's ranked entries (asking, for a merged
    // event, whether to take its merged groups too); its title, or nothing when the event is
    // not in the timetable ("Could not find event").
    std::optional<std::string> PrepareCuts(const EventChoice& choice, FormCuts& cuts);
    // Replaces this event's entries with the finalists of `cuts`: pre-swimmers first, then the
    // qualified, in ranking order or reversed; each keeps its club, members, team name and
    // card, with fresh flags and no scores, and its card is read again. Asks first when the
    // entries replaced hold scores; a list of no entry changes nothing. Whether it replaced.
    bool AdvanceFinalists(const FormCuts& cuts, bool reverse, const CardProgress& progress = {});

    // ---- Drawing ----
    TeamCellLook EntryCellLook(const StringGrid& list, int col, int row) const;
    TeamCellLook MemberCellLook(int col, int row) const;
    TeamCellLook SwimmerCellLook(int col, int row) const;
    TeamCellLook CoachCellLook(int col, int row) const;
    // Column widths of the entry list (0 hides) for the window's layout.
    int EntryPanelWidth() const;
    std::vector<int> EntryColWidths(int listWidth) const;
    std::vector<int> SwimmerColWidths() const;
    std::vector<int> CoachColWidths() const;
    // Headings of the grids in the interface language.
    void LayoutGrids();

private:
    MainFormStore& store() { return competition_.main; }
    const MainFormStore& store() const { return competition_.main; }
    // The GridTeamComposition row of list row `row`, checked against both entry grids.
    int EntryRow(int row) const;
    int PreSwimmerCount() const;
    void ExchangeEntries(int a, int b);
    void AfterMove(int target);
    bool EventColumnInUse(int eventType) const;
    std::string GroupName(std::string_view groupNumber) const;
    bool SameNameAmongSwimmers(std::string_view name) const;
    bool SameNameAmongCoaches(std::string_view name) const;
    void AddMember(std::string_view sortKey, std::string_view kind, std::string_view name);
    void ListEntry(int sourceRow);

    Competition& competition_;
    Ui& ui_;
    TeamBuilderEvent event_;
    EntryStatusView status_;
    bool busy_ = false;
    bool alphabetical_ = false;
    bool allPartSwimmers_ = false;
    std::string swimmerCount_, reserveCount_;
    RandomNumber random_;
    bool previewRequested_ = false;
};

}  // namespace tw
