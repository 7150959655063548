#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/grid/string_grid.h"
#include "scoring/panel2022.h"

// The state of the scoring page that the scoring arithmetic reads and writes. The scoring page
// owns one ScoringSession and shows it; the set-ups fill it, the computations update it.

namespace tw {

// The event being scored, as the set-up of its scoring system laid it out.
struct CurrentPanelLayout {
    int eventRow = 0;        // timetable row; 0 when no event is chosen
    int panels = 0;          // 1 to 4 classic; 3, or 2 for a technical routine, under 3 panels
    int judgesPerPanel = 0;  // the stride of the score strings
    // Judge count of slots 1 to 7 at [slot - 1]: slots 1 to 4 the panels; a technical
    // routine's five elements take slots 3 to 7, all with the third panel's count.
    std::array<int, 7> judgeCounts{};
    int figuresCount = 0;  // figures per swimmer: 1, 2 or 4
    bool threePanel = false;
    bool system2022 = false;
    bool figures = false;
    bool specialTitles = false;
    int entryCount = 0;  // rows 1 to entryCount of the scoring grid are the event's entries
    int carryOverPercent = 0;
    bool setupInProgress = false;

    // 0 for a slot outside 1 to 7.
    int JudgeCount(int slot) const { return slot >= 1 && slot <= 7 ? judgeCounts[slot - 1] : 0; }
};

// Columns of the scoring grid: fixed ones first, then the judges' columns, then columns whose
// place depends on the judges per panel. LineLabels names each line of an entry: its panels, its
// figures' DDs under the classic figures panel, "Elem", "A/I" and "STC" under the 2022 system.
namespace ScoringCol {
enum : int { EntryRow = 0, Order, Name, Rank, CarriedPoints, LineLabels, FirstJudge };
constexpr int JudgeTotals(int judgesPerPanel) { return judgesPerPanel + 6; }
constexpr int Totals(int judgesPerPanel) { return judgesPerPanel + 7; }
constexpr int Routine(int judgesPerPanel) { return judgesPerPanel + 8; }
constexpr int Penalties(int judgesPerPanel) { return judgesPerPanel + 9; }
constexpr int Championship(int judgesPerPanel) { return judgesPerPanel + 10; }
constexpr int Status(int judgesPerPanel) { return judgesPerPanel + 11; }
constexpr int DisplayName(int judgesPerPanel) { return judgesPerPanel + 12; }
constexpr int Swimmers(int judgesPerPanel) { return judgesPerPanel + 13; }
constexpr int Reserves(int judgesPerPanel) { return judgesPerPanel + 14; }
constexpr int Count(int judgesPerPanel) { return judgesPerPanel + 15; }
}  // namespace ScoringCol

// The row of the entries grid that scoring-grid row `row` stands for (its column EntryRow), or
// ConvertError when that is no row of `entries`.
int EntryRowOf(const StringGrid& scoringGrid, int row, const StringGrid& entries);

// The weights and technical elements of the event, loaded from its timetable row.
struct EventScoringSettings {
    // Panel weights in percent at [text option 0..3][panel - 1]; row 2 free routines, row 3
    // technical routines, rows 0 and 1 always 0.
    std::array<std::array<int, 3>, 4> weights{};
    // Technical element k (1 to 5) at [k - 1]: its factor (degree of difficulty) and name.
    std::array<long double, 5> elementFactors{};
    std::array<std::string, 5> elementNames;
};

// How the page arranges its judge-call buttons ("Call Judges", "Present") and the keypad
// command for the event. On applying it the page also resets the "Present" button's tag.
struct JudgeCallButtons {
    // Drop-down arrows with the menus of scores 1 to 5 instead of plain buttons.
    bool dropDowns = false;
    bool keypadsEnabled = false;
};

// A box of an entry panel: row 1 to 7 and slot 1 to 8 for a score box; row kTimeRow and slot
// 1 to 3 for the walk-on, deck and pool time boxes.
struct BoxRef {
    static constexpr int kTimeRow = 10;

    int row = 1;
    int slot = 1;

    static constexpr BoxRef Time(int box) { return {kTimeRow, box}; }
    // The score box's number, 10 x row + slot, by which keypads and consoles address it.
    constexpr int Tag() const { return 10 * row + slot; }
    bool operator==(const BoxRef&) const = default;
};

// An entry panel below the scoring grid as the operator filled it. Boxes at [row - 1][slot - 1]:
// rows are panels (or, on the 3-panel panel, rows 3 to 7 a technical routine's elements),
// slots 1 to 7 judges and slot 8 the row's alternate.
struct ScoreEntryPanel {
    static constexpr int kRows = 7;
    static constexpr int kJudgeSlots = 7;
    static constexpr int kAlternateSlot = 8;

    std::array<std::array<std::string, 8>, kRows> marks;
    std::array<std::string, 4> penalties;  // the classic panel has 4 boxes, the 3-panel one 2
    std::array<std::string, 3> times;      // 3-panel: walk-on, deck, pool

    // What the set-up of the event shows: boxes, rows and penalty boxes, the rows' names and
    // the judges' headings (slot 8 the alternate's, "Alt" or "Alt-None").
    std::array<std::array<bool, 8>, kRows> shown{};
    std::array<bool, 4> penaltyShown{};
    std::array<std::string, kRows> rowCaptions;
    std::array<std::string, 8> judgeHeadings;
    bool hasAlternate = false;  // some panel of the event seats an alternate judge
    // Classic panel: each row's sum of its shown judges' marks, "#0.0", and whether a change
    // of an entry already scored is shown highlighted.
    std::array<std::string, 4> runningTotals{"0.0", "0.0", "0.0", "0.0"};
    std::array<bool, 4> runningTotalHighlighted{};

    bool Shown(BoxRef box) const {
        return box.row >= 1 && box.row <= kRows && box.slot >= 1 && box.slot <= 8 &&
               shown[box.row - 1][box.slot - 1];
    }
    std::string& Mark(BoxRef box) { return marks[box.row - 1][box.slot - 1]; }
    const std::string& Mark(BoxRef box) const { return marks[box.row - 1][box.slot - 1]; }
};

// Which entry panel the scoring page shows under the grid, by the scoring system of the event.
enum class EntryPanelKind { None, Classic, ThreePanel, System2022 };

using ClockTime = std::chrono::local_time<std::chrono::milliseconds>;

// Holds "OK (enter)", the commits and the score computations while a missing-mark question is
// open and for a moment after it is answered. Each hold is a scope: whoever raises it releases
// it by ending the scope, so no path can leave the page held.
class CommitHold {
public:
    class Scope {
    public:
        Scope() = default;
        explicit Scope(CommitHold& hold) : hold_(&hold) { ++hold.raised_; }
        Scope(Scope&& other) noexcept : hold_(std::exchange(other.hold_, nullptr)) {}
        Scope& operator=(Scope&& other) noexcept {
            if (this != &other) {
                Release();
                hold_ = std::exchange(other.hold_, nullptr);
            }
            return *this;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { Release(); }

        void Release() {
            if (hold_) --std::exchange(hold_, nullptr)->raised_;
        }

    private:
        CommitHold* hold_ = nullptr;
    };

    [[nodiscard]] Scope Raise() { return Scope(*this); }
    bool Held() const { return raised_ > 0; }

private:
    int raised_ = 0;
};

// When the scoring of the event started and when its last two rows were committed; the epoch
// (ClockTime{}) means not set.
struct EventClock {
    ClockTime start{};
    ClockTime previous{};
    ClockTime last{};
};

struct ScoringSession {
    CurrentPanelLayout layout;
    StringGrid ScoringGrid;
    EventScoringSettings settings;
    JudgeCallButtons callButtons;
    // Degrees of difficulty of the age group's figures 1 to 4, at [figure - 1].
    std::array<long double, 4> figureDifficulties{};
    ScoreEntryPanel classicPanel;
    ScoreEntryPanel threePanelPanel;
    JudgeGridPanel panel2022;
    bool technicalRoutine = false;  // the 3-panel panel shows two panels and five elements
    // Zero marks stay without a question: during a spreadsheet import, and while an entry whose
    // missing marks were just answered is stored again.
    bool keepZeroMarks = false;
    CommitHold hold;
    EventClock clock;
    StringGrid ScoringEventClockGrid{3, 2};

    EntryPanelKind panelKind = EntryPanelKind::None;
    std::string eventTitle;  // the chosen line of the event list
    // The designed width of each scoring-grid column; 0 keeps a column hidden.
    std::vector<int> colWidths;
    // The box the operator last left (its tag, 10 x row + slot); the classic row loader puts
    // the focus back on that row.
    int lastScorePosition = 11;
    // The box that takes the focus when a row has been shown; none leaves it where it is.
    std::optional<BoxRef> focus;
    // Set while a commit moves the selection: the commits, the row loaders and the page's
    // penalty and selection handlers do nothing meanwhile.
    bool commitInProgress = false;
    // The last commit stored the last entry of an event that does not go round again.
    bool eventAtEnd = false;
    // The officials window: role and name a row from row 1.
    StringGrid ScoringOfficialsGrid{2, 1};
    // The team-composition window: kind ("S" swimmer, "R" reserve), points, name from row 1,
    // under the entry's display name.
    StringGrid ScoringTeamGrid{3, 2};
    std::string teamName;
    bool showTeamEnabled = false;

    // Nothing may be stored or scored: no event is chosen, its set-up has not finished (or found
    // no entries), or a missing-mark question holds the page.
    bool CommitsHeld() const {
        return hold.Held() || layout.setupInProgress || layout.eventRow == 0;
    }

    // The panel of score boxes: the 3-panel one for an event under three panels, the classic
    // one for any other, a 2022 event's too, whose marks are typed into `panel2022` instead.
    ScoreEntryPanel& ThreePanelOrClassicPanel() {
        return panelKind == EntryPanelKind::ThreePanel ? threePanelPanel : classicPanel;
    }
    const ScoreEntryPanel& ThreePanelOrClassicPanel() const {
        return panelKind == EntryPanelKind::ThreePanel ? threePanelPanel : classicPanel;
    }
};

}  // namespace tw
