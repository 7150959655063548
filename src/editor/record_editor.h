#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/caption.h"
#include "data/competition.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/ui.h"

// The record editor as data: its pages, what each page shows and checks, and how the records it
// edits move between the grids and its fields. The editor window fills its controls from these
// values and hands the operator's values back; everything it decides is decided here.

namespace tw {

// The editor's pages by index. Callers select a page by its index; the unused indexes keep
// their places so that the others stay where every caller expects them.
namespace EditorPage {
enum : int {
    CheckList = 0,
    Timetable,
    CompetitionDates,
    Fees,
    Apps,
    Participant,
    DiveList,
    EventType,
    JudgesPage,
    JudgeList,
    EventList,
    PointsPage,
    ClubLookup,
    PageSelector,
    EventFile,
    EditList,
    Booklet,
    ImportMeet,
    NewComp,
    DDEditor,
    BaseMarkEditor,
    Count
};
}  // namespace EditorPage

struct EditorPageInfo {
    std::string_view name;  // the page's object name
    Caption caption;        // the window's caption; the officials page's is the caller's
    int width = 0;
    int height = 0;
    std::string_view firstFocus;  // the control that gets the focus; none when empty
    int helpContext = 0;
    bool opened = true;  // false: a page that no command opens
};

const std::array<EditorPageInfo, EditorPage::Count>& EditorPages();

// Where OK, Cancel and the Delete box go along the bottom of a dialog `width` wide.
struct EditorButtonPlaces {
    int okLeft;
    int cancelLeft;
    int deleteLeft;
};
EditorButtonPlaces EditorButtonPositions(int width, int okWidth, int cancelWidth, int deleteWidth);

// The texts the accent buttons insert, windows-1252; the button tagged n inserts item n - 1.
inline constexpr std::array<std::string_view, 11> kAccentLetters = {
    "\xC7", "\xC1", "\xC0", "\xC9", "\xC8", "\xCA", "\xCB", "\xD6", "\xD4", "\xD3", "\xDC"};
inline constexpr std::string_view kDegreeSign = "\xB0";
inline constexpr std::string_view kHalfSign = "\xBD";

// `letter` put into `text` at byte `caret`; a selection is kept, not replaced.
std::string InsertAt(std::string_view text, int caret, std::string_view letter);

// The display names of the age groups in use, in slot order: what every age-group list offers.
std::vector<std::string> AgeGroupItems(const MainFormStore& store);

// ---- Check-list task page ----

// What the task page shows: status 0 not completed, 1 completed.
struct TaskFields {
    int status = 0;
    std::string date;  // "yyyy-mm-dd"
    std::string task;

    bool operator==(const TaskFields&) const = default;
};

// What the editor starts with for `row`, the row stored in the grid's tag: an empty task dated
// `today` for the add line (row 1), the row's own cells for a task. Nothing for the heading or
// a row the grid does not have.
std::optional<TaskFields> TaskToEdit(const StringGrid& grid, int row, Date today);

// Stores what the editor gave back for `row`: deletes the task, appends a new one of kind "2"
// for the add line, or rewrites the task keeping its kind; then sorts the list by date again
// (a deletion leaves the order as it is). The date of the competition's start or end row is the
// competition's date. True when a competition date was written, so that the days-remaining
// text has to be brought up to date.
bool ApplyTaskEdit(MainFormStore& store, int row, const TaskFields& fields, bool remove);

// ---- Timetable event page ----

// A technical round: Technical Prelims, Technical Final and their B rounds.
bool IsTechnicalRound(int roundType);

// What the timetable page's controls hold. Combo boxes are item indexes, -1 for none.
struct TimetableEventFields {
    std::string code;
    std::string day;  // "yyyy-mm-dd"
    std::string time = "  :  ";
    int group = -1;      // item of AgeGroupItems
    int mergeGroup = 0;  // item 0 "not merged", then AgeGroupItems
    int event = -1;
    int type = -1;
    int panels = -1;  // item of kPanelChoiceTexts
    std::array<int, 4> panelJudges{5, 5, 5, 5};
    int secondsWalkOn = 30;
    int secondsDeck = 10;
    int minutesRoutine = 3;
    int secondsRoutine = 0;
    int minutesBreak = 2;
    int secondsBreak = 30;
    std::string carryOverCode;
    bool useFigures = false;
    int carryOverPercent = 0;
    std::string reportingName;
    bool use3Panels = false;
    std::array<int, 3> free{30, 40, 30};
    std::array<int, 3> tech{30, 30, 40};
    int textOption = 0;
    bool use2022 = false;
    int requiredElements = 0;
    int hybrids = 0;
    int acrobatics = 0;
    // Required elements, hybrids, acrobatics, choreo and music, performance, transitions; each
    // "d.d" as its masked edit shows it.
    std::array<std::string, 6> factors{"1.0", "1.0", "1.0", "1.0", "1.0", "1.0"};
    int dtcCount = 0;
    bool customFiguresTitles = false;
    std::array<std::string, 5> elementDD{".", ".", ".", ".", "."};
    std::array<std::string, 5> elementName{};
    int figuresCount = 2;
};

// The parts of the page shown for an event type (-1 none) and the 3-panel choice.
struct TimetableVisibility {
    bool routineBoxes = false;  // times, carry-over, DTC count, routine help
    bool textOption = false;
    bool figuresCount = false;
    bool techElements = false;
};
TimetableVisibility TimetableControlsShown(int eventType, bool use3Panels);
// Hidden carry-over boxes carry nothing over.
void ApplyTimetableVisibility(TimetableEventFields& fields);

// The captions of the six weight labels: free routines' three panels, then technical routines'.
// Learn-to-train judging renames the free routines' panels.
std::array<std::string, 6> TimetablePanelLabels(bool learnToTrain, int language);

// The reporting name serves in file names: characters a file name cannot hold become "_", one
// for one, so the caret stays where it was.
std::string CleanReportingName(std::string_view name);

// The 2022 system's default factors for an event; nothing when no default fits.
struct DefaultFactors {
    std::array<std::string_view, 6> factors;
    int requiredElements;
    int hybrids;
    int acrobatics;
    int carryOverPercent;  // 0: the figures scores are not carried over
};
std::optional<DefaultFactors> DefaultFactorsFor(int eventType, int roundType,
                                                std::string_view groupName);
void ApplyDefaultFactors(TimetableEventFields& fields, const DefaultFactors& defaults);

// Every check of the page before it closes with OK, all evaluated; the messages come in rule
// order. An event the operator deletes is not checked: what it holds no longer matters.
struct EditorCheck {
    std::vector<Bilingual> messages;
    bool refused = false;
};
// The event's day must be a date, and one of the competition's from `firstDay` to `lastDay`
// ("yyyy-mm-dd") when those are dates.
EditorCheck CheckTimetableEvent(const TimetableEventFields& fields, bool deleting,
                                std::string_view firstDay, std::string_view lastDay);

// Why the competition's dates cannot be kept: an end before the start, or a date that is none.
// Nothing when they can.
std::optional<Bilingual> CheckCompetitionDates(std::string_view start, std::string_view end);

// The page filled from timetable row `row` (2 on), or for a new event (row 1): a new event keeps
// what `fields` held, with empty elements and the new event's factors, and the competition's
// start date when the timetable holds no event yet or the day held is no date. A cell that does not
// convert throws ConvertError; factor cells that are not numbers are first set to "1.0" in the row.
void FillTimetableFields(MainFormStore& store, int row, TimetableEventFields& fields);

// What OK does with the page: messages about options that were dropped, then the row written
// (a new event appended) unless `deleting`, which removes it. The timetable is sorted again.
// Returns the row the event now has, 0 when deleted.
int StoreTimetableEvent(MainFormStore& store, Ui& ui, int row, TimetableEventFields fields,
                        bool deleting);

// ---- Participant page: swimmers ----

// The club choice: every participating club, sorted; typing is free only while there is none.
struct ClubLetters {
    std::vector<std::string> items;
    bool typingAllowed = false;
    int selected = -1;
};
ClubLetters FillClubLetters(const MembershipFormStore& members, std::string_view club);

// The country choice: the lines of the country list after its comment line, each "code - name".
std::vector<std::string> CountryItems(const MainFormStore& store);

// What the participant page holds for a swimmer. Combos are item indexes (-1 none); a country
// not in the list is kept as the combo's text.
struct SwimmerFields {
    std::string lastName;
    std::string firstName;
    ClubLetters club;
    std::string clubText;  // the club combo's text
    std::string number;
    bool yearOnly = false;    // the birth edit takes a year only
    std::string birth;        // as the masked edit shows it
    std::string storedBirth;  // the birth cell the page was filled from
    int group = -1;           // item of AgeGroupItems
    std::string countryText;
    int sex = 0;  // F, M, G, O
    std::array<bool, kEventTypeCount> events{};
    std::array<bool, kEventTypeCount> eventEnabled{};
    bool active = true;
    std::string nccp;  // a coach's certification number, when the page shows a coach
};

// Where the caret goes when a masked edit showing `shown` is clicked at `clicked`: no further
// than its first blank, so that what is typed goes in where the operator sees room for it.
int MaskedCaretAfterClick(std::string_view shown, int clicked);

// The birth edit's mask blanks when it is empty.
std::string EmptyBirth(bool yearOnly);
Caption BirthLabel(bool yearOnly);

// The page set up for a new swimmer (`grid` null) or for `row` of `grid`.
SwimmerFields OpenSwimmerEditor(const Competition& competition, std::string_view club,
                                const StringGrid* grid, int row,
                                const std::vector<std::string>& countries);

// The birth cell every swimmer grid stores: in the year-only mode an unchanged year keeps the
// full date it came from, so that editing a swimmer never shortens what the lists know.
std::string StoredBirth(const SwimmerFields& fields);

// A swimmer as the grids know it before the change: name, club, age group.
struct SwimmerKey {
    std::string name;
    std::string club;
    std::string group;
};

// Stores the confirmed page into the master list and `callerGrid` (GridCompetitors of the
// Swimmers page, or the membership window's GridSwimmers), a new swimmer when `old` is empty.
// False, with its message shown, when the names are blank or the new name is taken.
bool SaveSwimmerRecord(Competition& competition, Ui& ui, SwimmerFields& fields,
                       const std::optional<SwimmerKey>& old, StringGrid& callerGrid);

// What a member copy holds: the texts as shown, the age-group item, the event flags and the sex.
struct MemberCopy {
    std::string lastName, firstName, birth, number, club, country, nccp;
    int group = -1;
    std::array<bool, kEventTypeCount> events{};
    int sex = 0;
};

// ---- Officials page ----

struct OfficialFields {
    std::string lastName;
    std::string firstName;
    std::string region;
    bool active = true;
};

// The page for the Officials page's `row` of GridJudges; row 1 is a new official.
OfficialFields OpenOfficialEditor(const MainFormStore& store, int row);
// Stores or deletes the official of `row` (1: a new one) in the judge grids and the events'
// officials lists.
void SaveOfficialRecord(Competition& competition, int row, const OfficialFields& fields,
                        bool deleting);

// ---- Event picker of the reports ----

// The report options the event picker may offer, in the order of its boxes.
namespace ReportOption {
enum : int {
    GenerateXLS = 0,
    ShowAllChamp,
    IncludePRE,
    IncludeJudges,
    ShowExceptionsOnly,
    OnePerCountry,
    PrintCondensed,
    PrintCombined,
    Count
};
}

// What a report asks for: the options it offers (each with the state it starts in), and
// whether the event and round are asked too or the age group alone.
struct EventPickerSetup {
    std::array<std::optional<bool>, ReportOption::Count> options{};
    bool eventAndRound = true;
};
// What the operator picked: the age group's number (as SelectedAgeGroupIndex gives it), the
// event type and round type codes (-1 none), and the options' states.
struct EventChoice {
    std::string group;
    int event = -1;
    int round = -1;
    std::array<bool, ReportOption::Count> options{};
};

// ---- Officials of an event ----

// The page's three grids have their heading in row 0: the event's officials (JudgeGrid: position,
// name, region) and the jury of appeal (JuryGrid, the same columns) from row 1, every official
// (GridJudges, columns as JudgeCol) from row 2 below its add line.
inline constexpr int kEventOfficialCols = 3;

// The official of row `allRow` of `all` (row 2 on) into row `row` of `target` (row 1 on):
// name and region. Returns the row to select next: the one below, or `row` on the last row.
// Nothing changes, and `row` is returned, when either row is not an official's.
int CopyOfficialInto(const StringGrid& all, int allRow, StringGrid& target, int row);
// Clears the official of row `row` of `judges` and sorts `all` by name again. Returns the row to
// select next: the one above, or row 1. Nothing changes for a row without a name.
int ClearEventOfficial(StringGrid& judges, int row, StringGrid& all);
// Swaps the official of `row` with the one above (`step` -1) or below (+1); the positions stay.
// Returns the row the official is now on.
int MoveEventOfficial(StringGrid& judges, int row, int step);
// Every official of the event cleared; the positions stay.
void ClearEventOfficials(StringGrid& judges);
// The officials of a copied list put back into the rows both lists have; the positions stay.
void PasteEventOfficials(const StringGrid& copy, StringGrid& judges);

// ---- Fees of a competitor ----

// The fees page's grid (Fees1): the heading in row 0, then the ten fees, each its label, name,
// amount and its due and paid flags ("1" set).
namespace FeeCol {
enum : int { Label = 0, Name, Amount, Due, Paid, Count };
}
inline constexpr int kFeeRows = 11;

// A click on cell (`col`, `row`): a fee's paid flag, and the due flag of the last two fees (the
// others follow from the entries), turn over. False when the cell is no flag that turns.
bool ToggleFeeFlag(StringGrid& fees, int col, int row);

// ---- Results booklet ----

// The booklet page's list (VideoGrid): the heading in row 0, then one row per file found, its
// include flag ("1" included), its name and its date and time.
namespace BookletCol {
enum : int { Include = 0, File, Date, Count };
}

// A click on the include flag of a file turns it over: "0" becomes "1", anything else "0".
// False when the cell is no file's flag.
bool ToggleBookletFile(StringGrid& files, int col, int row);
// The file of `row` swapped with the one above (`step` -1) or below (+1); the row it is now on.
int MoveBookletFile(StringGrid& files, int row, int step);

// ---- Club look-up ----

// The look-up list (FullClubList): row 0 the heading, then one row per club or country, column 0
// the country and column 1 the name. The list shows the name column for clubs and the country
// column for countries.
namespace LookupCol {
enum : int { Country = 0, Name, Count };
}
inline int LookupColumn(bool countries) { return countries ? LookupCol::Country : LookupCol::Name; }

// The first row from row 1 whose cell in `column` begins with `search` trimmed, letter for
// letter; nothing when the trimmed search is empty or no row begins so.
std::optional<int> FindLookupRow(const StringGrid& list, int column, std::string_view search);
// The row an arrow key moves the selection to: up while below row 1, down while above the last.
int StepLookupRow(const StringGrid& list, int row, int step);

// ---- Archive import ----

// Where the archive-import page's file dialog opens: the data folder's safety backups.
std::filesystem::path ArchiveImportFolder(const std::filesystem::path& dataFolder);

// The archive to import from files dropped on the page: the one file when it is there; several
// files are refused with a message, and a file that is not there changes nothing.
struct DroppedArchive {
    std::optional<std::filesystem::path> file;
    std::optional<Bilingual> message;
};
DroppedArchive DropImportFiles(const std::vector<std::filesystem::path>& files);

// ---- Code page: clubs ----

struct ClubFields {
    std::string code;
    std::string name;
    std::string region;
    bool active = false;
};

// The club of `row` of the master club list; row 0 a new club.
ClubFields OpenClubEditor(const MembershipFormStore& members, int row);
// Adds (row 0) or renames the club of `row` of the master club list; a participating club takes
// part. False, with its message shown, when the name is blank.
bool SaveClubRecord(Competition& competition, Ui& ui, int row, const ClubFields& fields);

}  // namespace tw
