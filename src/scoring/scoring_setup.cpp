/*
 * Prepares the scoring page for a chosen event. SetupScoringEvent picks the scoring system from
 * the timetable flags, and the set-up of that system fills the session in a fixed order: layout,
 * settings, officials, grid columns, entry rows, and last the sorted grid with its first row shown
 * and committed. The order matters because column places and judge lines come from the layout.
 * `setupInProgress` is raised early and lowered in FinishSetup, so commits are held in between and
 * stay held after a failure or an event without entries. Set-ups also write to the stored entries:
 * blank cells get zeros, and carried points and agreed penalties are saved.
 */
#include "scoring/scoring_setup.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>

#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/name_tables.h"
#include "data/panel_codes.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/text/cp1252_literal.h"
#include "scoring/entry_panel.h"
#include "scoring/event_settings.h"
#include "scoring/judge_grids.h"
#include "scoring/panel_marks.h"
#include "scoring/ranking.h"
#include "scoring/scoring2022.h"

namespace tw {

namespace {

// Kept apart from 0, which in `colWidths` means a hidden column.
constexpr int kRestOfWidth = -1;  // the name column takes what the others leave

// The flag is set by the exact text "1"; a blank cell or any other text reads as off.
bool Flag(const StringGrid& timeTable, int col, int row) { return timeTable.Cell(col, row) == "1"; }

// A judge count from a "Panel1-" cell: the system's own count unless the cell says otherwise.
int JudgeCountOf(const StringGrid& timeTable, int col, int row, int judgesPerPanel) {
    // A blank cell is caught first because StrToInt takes numbers alone; other text that is no
    // number ends the set-up there.
    const std::string count = Trim(timeTable.Cell(col, row));
    if (count.empty()) return judgesPerPanel;
    return StrToInt(count);
}

// The officials list of an event, one seat after another.
class OfficialSlots {
public:
    // A leading "^" would otherwise read as a blank first seat and shift every name by one:
    // "^A^B^" has to give A, then B.
    explicit OfficialSlots(std::string list) : rest_(std::move(list)) {
        if (rest_.starts_with('^')) rest_.erase(0, 1);
    }
    // A list with too few seats gives its remainder (blank once a list ending in "^" is used up).
    std::string Next() { return Trim(TakeFirstToken(rest_, '^')); }

private:
    // What has not been read yet. Each Next() shortens it, so callers must ask for the seats in
    // the list's own order and must also take the seats they do not show.
    std::string rest_;
};

// An entry's place in kOfficialRoles is its seat number in a routine's list, so reordering the
// table would give names to the wrong roles.
struct Role {
    TextPair name;
    int defaultJuror = 0;  // the jury member who sits when the seat is blank; 0 none
};

// The officials of an event in the order a routine's list holds them; a figures event's list
// has no second assistant referee.
const Role kOfficialRoles[] = {
    {{"Chief Recorder", "Compilateur en chef"}, 5}, {{"Referee", "Arbitre"}, 6},
    {{"Asst. Referee", "Arbitre adjoint"}, 0},      {{"Asst. Referee 2", "Arbitre adjoint"}, 0},
    {{"Asst. Recorder", "Compilateur adjoint"}, 0}, {{"Chief Judge", "Juge en chef"}, 7}};
// The index of "Asst. Referee 2" in the table above; it has to move with that entry.
constexpr size_t kSecondAssistantReferee = 3;

// The officials window made anew with its headings.
StringGrid& StartOfficials(ScoringSession& session, int rows, int language) {
    // `rows` counts the heading row as well, so each caller passes its number of seats plus one.
    // The grid is replaced as a whole, which leaves no names of the event before.
    StringGrid& officials = session.ScoringOfficialsGrid;
    officials = StringGrid(2, rows);
    officials.SetRow(0, {"Position", language == kFrench ? "Nom" : "Name"});
    return officials;
}

std::string Seat(OfficialSlots& slots, const Role& role, const MainFormStore& store) {
    // The seat is taken from the list even when it is blank, which keeps later roles in step; the
    // jury member fills in afterwards.
    std::string name = slots.Next();
    if (name.empty() && role.defaultJuror > 0) name = store.JuryTable[role.defaultJuror].person;
    return name;
}

void SetOfficialRow(StringGrid& grid, int row, std::string_view role, std::string name) {
    grid.SetCell(0, row, std::string(role));
    grid.SetCell(1, row, std::move(name));
}

// The event being set up: its timetable row and the codes that pick its entries.
struct EventKeys {
    // The timetable row, one more than the line chosen in the event list.
    int row = 0;
    std::string group;
    // Compared as text throughout: "0" is figures, "3" and "14" are the types that may be proposed
    // a team penalty.
    std::string type;
    std::string round;
    // "2" marks a free routine and "3" a technical one.
    std::string textOption;
    std::string merged;  // "*7*12*": the age groups scored together
};

// The numbers read below are thrown away, because they are a check. The keys stay text, since
// later code compares them with texts such as "0" and looks for "*7*" in the merged list.
EventKeys ReadEventKeys(const MainFormStore& store, int row) {
    const StringGrid& tt = store.GridTimeTable;
    EventKeys keys;
    keys.row = row;
    keys.group = tt.Cell(TimeTableCol::Group, row);
    keys.type = tt.Cell(TimeTableCol::Event, row);
    keys.round = tt.Cell(TimeTableCol::Type, row);
    keys.textOption = tt.Cell(TimeTableCol::TextOption, row);
    // The codes are numbers; a cell that is none ends the set-up here.
    StrToInt(keys.group);
    StrToInt(keys.type);
    StrToInt(keys.round);
    keys.merged = MergedGroupList(store, keys.group, keys.type, keys.round);
    return keys;
}

// A blank percentage reads as 0, which the set-ups take to mean that nothing is carried over.
int CarryOverPercentOf(const StringGrid& tt, int row) {
    const std::string percent = Trim(tt.Cell(TimeTableCol::CarryOverPercent, row));
    return percent.empty() ? 0 : StrToInt(percent);
}

// The scoring grid made anew with its headings and designed widths.
void StartScoringGrid(ScoringSession& session, int judges) {
    // One row, the headings, is left, so AddEntryRows puts the first entry in row 1. The grid has
    // to be made anew because the number of columns and the places of those behind the judges
    // change with `judges`.
    session.ScoringGrid = StringGrid(ScoringCol::Count(judges), 1);
    session.ScoringGrid.SetCurrentRow(1);
    session.ScoringGrid.SetTopRow(1);
    // All columns start hidden. Those that no SetColumn call names, such as the entry row, the
    // status and the copies of the swimmers and reserves, stay so and merely carry data.
    session.colWidths.assign(static_cast<size_t>(ScoringCol::Count(judges)), 0);
}

// Needs StartScoringGrid to have run with the same judge count, because `col` indexes the width
// list directly.
void SetColumn(ScoringSession& session, int col, std::string_view heading, int width) {
    session.ScoringGrid.SetCell(col, 0, std::string(heading));
    session.colWidths[static_cast<size_t>(col)] = width;
}

// Sets the headings common to all systems. The line labels, judges, judge totals, carried points
// and championship columns differ, and the callers add them.
void SetCommonHeadings(ScoringSession& session, int judges, int language) {
    SetColumn(session, ScoringCol::Order, "#", 30);
    SetColumn(session, ScoringCol::Name, language == kFrench ? "Nom" : "Name", kRestOfWidth);
    SetColumn(session, ScoringCol::Rank, language == kFrench ? "Pos" : "Rank", 30);
    SetColumn(session, ScoringCol::Totals(judges), "Total", 45);
    SetColumn(session, ScoringCol::Routine(judges), "Routine", 45);
    SetColumn(session, ScoringCol::Penalties(judges), "Pen.", 25);
}

std::string AlternateHeading(bool hasAlternate, int language) {
    if (language == kFrench) return hasAlternate ? "Sup" : "Sup-Aucun";
    return hasAlternate ? "Alt" : "Alt-None";
}

// The status column: the entry's status and, for an entry that swims, its markers.
std::string StatusWithMarkers(const StringGrid& entries, int entry, int scoringRules) {
    // An exhibition entry swum virtually reads "OK[EX][VT]". Any status other than "OK" gets no
    // marker, so the exact comparisons with "SCR" and "DSQ" elsewhere still work.
    std::string status = entries.Cell(EntryCol::Status, entry);
    if (status != "OK") return status;
    if (entries.Cell(EntryCol::Exhibition, entry) == "1") status += "[EX]";
    // The setting value 2 is the one that ApplyLayout2022 passes on as US rules; under it a
    // visitor is marked "[H]".
    if (entries.Cell(EntryCol::Visitor, entry) == "1") status += scoringRules == 2 ? "[H]" : "[V]";
    if (entries.Cell(EntryCol::Virtual, entry) == "1") status += "[VT]";
    return status;
}

// Writes to the stored entry and not just to the grid. A cell holding anything at all, even a
// space, is left alone.
void BlankToZero(StringGrid& entries, int col, int entry, std::string_view zero) {
    if (entries.Cell(col, entry).empty()) entries.SetCell(col, entry, std::string(zero));
}

// The cells every system fills alike: entry row, order, name, rank, status and the hidden
// copies of the name, swimmers and reserves.
void FillEntryIdentity(ScoringSession& session, Competition& competition, int row, int entry) {
    StringGrid& grid = session.ScoringGrid;
    StringGrid& entries = competition.main.GridTeamComposition;
    const int judges = session.layout.judgesPerPanel;
    const std::string& type = entries.Cell(EntryCol::Event, entry);
    // The way back to the stored entry: sorting changes the order of the grid rows, and EntryRowOf
    // reads this number to find the entry again.
    grid.SetCell(ScoringCol::EntryRow, row, std::to_string(entry));
    // A late entry with order 7 reads "7A" in the grid; the stored order does not change.
    std::string order = entries.Cell(EntryCol::Order, entry);
    if (entries.Cell(EntryCol::Late, entry) == "1") order += "A";
    grid.SetCell(ScoringCol::Order, row, order);
    // The name column gets a copy without commas, and for the types listed below the swimmers
    // behind it. The unchanged name goes into its own hidden column, which FillRow2022 uses in its
    // messages.
    const std::string displayName =
        TeamDisplayName(entries, entry, false, competition.members.GridAllClubs);
    std::string name = ReplaceAll(",", "", displayName);
    // The swimmers list is appended as stored. Where it begins with ";", that separator is the one
    // at which ScoringCell splits the cell into the name line and the swimmers line.
    if (type == "0" || type == "1" || type == "2" || type == "12" || IsIndividualEvent(type))
        name += ReplaceAll(",", "", entries.Cell(EntryCol::Swimmers, entry));
    grid.SetCell(ScoringCol::Name, row, name);
    grid.SetCell(ScoringCol::Status(judges), row,
                 StatusWithMarkers(entries, entry, competition.main.Settings.ScoringRules));
    grid.SetCell(ScoringCol::DisplayName(judges), row, displayName);
    grid.SetCell(ScoringCol::Swimmers(judges), row, entries.Cell(EntryCol::Swimmers, entry));
    grid.SetCell(ScoringCol::Reserves(judges), row, entries.Cell(EntryCol::Reserves, entry));
    grid.SetCell(ScoringCol::Rank, row, entries.Cell(EntryCol::Rank, entry));
}

// The entry's stored cells brought to the forms scoring reads: scores and totals not stored yet
// read "0.0000", score strings ";;", the penalty boxes `penalties` "0.0" where blank or "0". A
// time not stored yet reads as none; one already stored stays as it is.
void NormaliseStoredCells(StringGrid& entries, int entry, std::initializer_list<int> penalties) {
    for (int col : {EntryCol::CarriedPoints, EntryCol::Score, EntryCol::ChampionshipTotal})
        BlankToZero(entries, col, entry, "0.0000");
    // Relies on the four marks columns standing side by side, as does the `Panel1Marks + p - 1`
    // used when the rows are filled.
    for (int col = EntryCol::Panel1Marks; col <= EntryCol::Panel4Marks; ++col)
        BlankToZero(entries, col, entry, ";;");
    // Each system passes the penalty boxes it shows. A penalty already given, such as "-1.0",
    // passes through unchanged.
    for (int col : penalties) {
        const std::string& penalty = entries.Cell(col, entry);
        if (penalty.empty() || penalty == "0") entries.SetCell(col, entry, "0.0");
    }
    for (int col : {EntryCol::WalkOnTime, EntryCol::DeckTime, EntryCol::RoutineTime})
        BlankToZero(entries, col, entry, "0:00");
}

// `keys.merged` widens the search from the event's own age group to all the groups scored with it.
std::vector<int> EventEntries(const Competition& competition, const EventKeys& keys) {
    return EventEntryRows(competition.main, keys.merged, keys.type, keys.round);
}

void NoEntriesMessage(Ui& ui) {
    ui.Message(MessageKind::Information,
               {"Either no swimmers/teams have been added to the event\ror\rYou have selected "
                "Figures and have not seen them from the Events section",
                "Soit qu`aucune nageuse/équipe n`a été ajoutée à l`épreuve\rOU\rVous avez "
                "sélectionné des figures\ret vous ne les avez pas vues dans la section des "
                "épreuves"_w});
}

// Sorts the rows by start order; an order that is no number leaves them as they came.
void SortByStartOrder(ScoringSession& session) {
    try {
        SortGridRangeByOrder(session.ScoringGrid, ScoringCol::Order, 1, 0);
    } catch (const ConvertError&) {
    }
}

// The page settles on the first entry that has not scratched, committed once so that the event
// is ranked. A missing mark asked about on the way holds the page as after any commit.
SetupResult FinishSetup(ScoringSession& session, Competition& competition,
                        const CommitContext& context) {
    // Both flags go down before anything else: CommitsHeld() is true while the set-up runs, and
    // the row loaders and commits do nothing during a commit, so the two calls below would have no
    // effect.
    session.layout.setupInProgress = false;
    session.commitInProgress = false;
    StringGrid& grid = session.ScoringGrid;
    grid.SetCurrentRow(1);
    grid.SetTopRow(1);
    // The row is loaded into the entry panel before it is committed, because a commit packs the
    // boxes into the stored marks; otherwise the boxes of the entry shown before would be stored
    // for this one.
    ShowRow(session, competition, 1, &context.ui);
    // The exact comparison works because StatusWithMarkers adds no markers to a scratched entry.
    const bool scratched = grid.Cell(ScoringCol::Status(session.layout.judgesPerPanel), 1) == "SCR";
    CommitRow(session, competition, scratched, context);
    return SetupResult::Ready;
}

// No event: nothing can be stored until one is chosen.
SetupResult ResetForNoEvent(ScoringSession& session) {
    // Row 0 is what makes CommitsHeld() true. Nothing else is cleared, so the grid keeps what it
    // last showed.
    session.layout.eventRow = 0;
    return SetupResult::NoEvent;
}

// The name of round type `round` in `language`; none for a code that is no round type.
std::string RoundName(const MainFormStore& store, std::string_view round, int language) {
    // Text that is no number becomes -1 and falls under the same range check as a code past the
    // table, so both give an empty name and not a bad index.
    const int code = StrToIntDef(std::string(round), -1);
    if (code < 0 || code >= kPhaseCount) return {};
    return store.PhaseTable[static_cast<size_t>(code)]
        .names[language == kFrench ? kFrench : kEnglish];
}

// The carried points, headed by the event they come from, and the championship total
// ("Combined" after prelims); both hidden when nothing is carried over.
void SetCarryColumns(ScoringSession& session, const MainFormStore& store, const EventKeys& keys,
                     int judges, int language, const std::string* carriedFrom) {
    // The round is recognised by its name and not by its code, so the "Combined" heading depends
    // on the wording in the round table.
    const bool prelims =
        RoundName(store, keys.round, language).find("Prelims") != std::string::npos;
    const bool carrying = carriedFrom != nullptr;
    // Touches row 0 and the widths alone, so CarryClassicRoutine can call this after the entry
    // rows have been filled.
    SetColumn(session, ScoringCol::CarriedPoints, carrying ? *carriedFrom : "", carrying ? 60 : 0);
    SetColumn(session, ScoringCol::Championship(judges),
              carrying ? (prelims ? "Combined" : "Champ") : "", carrying ? 45 : 0);
}

// The scoring grid of a routine: one column a judge, and the columns of what is carried over
// from `carriedFrom`.
void SetRoutineColumns(ScoringSession& session, const MainFormStore& store, const EventKeys& keys,
                       int judges, int language, const std::string* carriedFrom) {
    // Must come first, as it throws away the old grid and sets all widths to 0.
    StartScoringGrid(session, judges);
    SetCommonHeadings(session, judges, language);
    SetColumn(session, ScoringCol::LineLabels, "", 40);
    for (int judge = 1; judge <= judges; ++judge)
        SetColumn(session, ScoringCol::FirstJudge + judge - 1, "Jd " + std::to_string(judge), 35);
    // Width 0 keeps the judge totals hidden for routines; the classic grid shows the same column
    // at width 40.
    SetColumn(session, ScoringCol::JudgeTotals(judges), "JD Tot", 0);
    SetCarryColumns(session, store, keys, judges, language, carriedFrom);
}

}  // namespace

// Where both flags are set, the 3-panel system wins. An event with neither is scored under the
// classic panels, whether it is figures or a routine.
ScoringSystem EventScoringSystem(const StringGrid& timeTable, int row) {
    if (Flag(timeTable, TimeTableCol::PanelSystem3, row)) return ScoringSystem::ThreePanel;
    if (Flag(timeTable, TimeTableCol::AwardSystem2022, row)) return ScoringSystem::System2022;
    return ScoringSystem::Classic;
}

// The days are compared as text, character by character. That gives the right order when both are
// written alike, with the largest unit first and zeros in front: "09" sorts before "10", but "9"
// would sort after it.
EventDay EventDayOf(std::string_view day, std::string_view today) {
    if (day < today) return EventDay::Past;
    if (day == today) return EventDay::Today;
    return EventDay::Future;
}

std::string RoutineTitle(const MainFormStore& store, std::string_view eventType,
                         std::string_view roundType, std::string_view textOption, bool technical) {
    // The event name is taken in English whatever the setting, while the round name follows the
    // page's language.
    const std::string event = EventTypeName(store, kEnglish, eventType);
    // The order of the tests decides the title. A technical routine is settled before its round is
    // looked at, text options other than "2" get the plain round name, and event type "4" among
    // the free routines has a title of its own without the event name.
    if (technical) return event + " - Technical Routine";
    const std::string round = RoundName(store, roundType, store.Settings.Language);
    if (textOption != "2") return event + " - " + round;
    if (eventType == "4") return "Free Combination";
    std::string title = event + " - ";
    if (round.find("Prelims") != std::string::npos) title = event + " - Free Routine Preliminary";
    if (round.find("Final") != std::string::npos) title = event + " - Free Routine Final";
    return title;
}

SetupResult SetupScoringEvent(ScoringSession& session, Competition& competition, int line,
                              const CommitContext& context, const ScoreChooser& chooseScores) {
    const StringGrid& tt = competition.main.GridTimeTable;
    switch (line < 1 ? ScoringSystem::Classic : EventScoringSystem(tt, line + 1)) {
        case ScoringSystem::ThreePanel:
            return SetupRoutineScoring(session, competition, line, context, chooseScores);
        case ScoringSystem::System2022:
            return SetupScoring2022(session, competition, line, context, chooseScores);
        case ScoringSystem::Classic:
            return SetupFiguresScoring(session, competition, line, context, chooseScores);
    }
    return SetupResult::NoEvent;
}

namespace {

// A classic routine's carried points, brought from the event it carries over from into each
// (grid row, entry) of `rows`, and the columns that show them.
void CarryClassicRoutine(ScoringSession& session, Competition& competition, const EventKeys& keys,
                         int row, Ui& ui, const ScoreChooser& chooseScores,
                         const std::vector<std::pair<int, int>>& rows);

// The classic officials window: the judges of each figure, five officials, and whether an
// alternate sits. A figures event lists the judges first and the alternates last; a routine
// lists its officials first and each panel's alternate after its judges.
void FillClassicOfficials(ScoringSession& session, const MainFormStore& store, int row,
                          const EventKeys& keys) {
    const int judges = session.layout.judgesPerPanel;
    const int language = store.Settings.Language;
    ScoreEntryPanel& panel = session.classicPanel;
    // With 5 judges the judges take rows 1 to 20 and the five officials rows 21 to 25; with the
    // headings that makes 4 x 5 + 6 = 26 rows.
    StringGrid& officials = StartOfficials(session, 4 * judges + 6, language);
    OfficialSlots slots(store.GridTimeTable.Cell(TimeTableCol::Judge, row));
    const bool routine = keys.type != "0";
    std::array<std::string, 6> officialSeats;  // a routine's: the second assistant referee too
    // A routine's officials come first in its list but last in the window, so their seats are put
    // aside here and written after the judges.
    if (routine)
        for (std::string& seat : officialSeats) seat = slots.Next();
    panel.hasAlternate = false;
    // Four figures are read whatever the event's panel count, because the list holds seats for all
    // four and those behind them would otherwise be misread.
    for (int figure = 1; figure <= 4; ++figure) {
        for (int judge = 1; judge <= judges; ++judge)
            SetOfficialRow(officials, (figure - 1) * judges + judge,
                           "Figure " + std::to_string(figure) + " - " + std::to_string(judge),
                           slots.Next());
        // This seat has to be taken for each figure even though no name is shown; if it were left,
        // the alternate would be read as the next figure's first judge.
        if (routine && !slots.Next().empty()) panel.hasAlternate = true;
    }
    int officialRow = 4 * judges + 1;
    for (size_t i = 0; i < officialSeats.size(); ++i) {
        // The skip comes before any seat is read. A figures list has no such seat, so reading one
        // here would use up the seat of the Asst. Recorder and shift the rest.
        if (i == kSecondAssistantReferee) continue;
        const Role& role = kOfficialRoles[i];
        std::string name = routine ? officialSeats[i] : slots.Next();
        if (name.empty() && role.defaultJuror > 0) name = store.JuryTable[role.defaultJuror].person;
        SetOfficialRow(officials, officialRow++, role.name.In(language), std::move(name));
    }
    if (!routine)
        for (int figure = 1; figure <= 4; ++figure)
            if (!slots.Next().empty()) panel.hasAlternate = true;
}

// The classic grid's columns and the panel's judge headings.
void SetClassicColumns(ScoringSession& session, int language) {
    // Runs after FillClassicOfficials, which decides `hasAlternate` for the last heading.
    const int judges = session.layout.judgesPerPanel;
    ScoreEntryPanel& panel = session.classicPanel;
    StartScoringGrid(session, judges);
    SetCommonHeadings(session, judges, language);
    SetColumn(session, ScoringCol::LineLabels, "DD", 40);
    for (int judge = 1; judge <= judges; ++judge) {
        std::string heading = "Jd " + std::to_string(judge);
        // The three special titles replace "Jd 1" to "Jd 3"; judges from the fourth on keep their
        // numbers.
        if (session.layout.specialTitles && judge <= 3)
            heading = std::array{"Ctrl", "Dsgn", "E/H"}[judge - 1];
        SetColumn(session, ScoringCol::FirstJudge + judge - 1, heading, 35);
    }
    SetColumn(session, ScoringCol::JudgeTotals(judges), "JD Tot", 40);
    panel.judgeHeadings = {};
    // The panel has seven judge slots, and the eighth heading belongs to the alternate. The cap
    // keeps a larger judge count from running into it.
    for (int judge = 1; judge <= std::min(judges, 7); ++judge)
        panel.judgeHeadings[judge - 1] =
            session.ScoringGrid.Cell(ScoringCol::FirstJudge + judge - 1, 0);
    panel.judgeHeadings[7] = AlternateHeading(panel.hasAlternate, language);
}

// The age group's figures: their difficulties weight the panels and name the rows. Returns the
// difficulties as the grid's DD column shows them.
std::string ReadGroupFigures(ScoringSession& session, MainFormStore& store, const EventKeys& keys) {
    ScoreEntryPanel& panel = session.classicPanel;
    const int group = StrToInt(keys.group);
    std::string difficulties;
    panel.rowCaptions = {};
    // A group outside the table has no figures to read: the row names stay blank, and so does the
    // DD text.
    if (!AgeGroupTableType::Contains(group)) return difficulties;
    AgeGroups& ageGroup = store.AgeGroupTable[group];
    for (int figure = 1; figure <= 4; ++figure) {
        GroupFigure& f = ageGroup.figures[static_cast<size_t>(figure - 1)];
        // Written back to the age-group table itself, so the blank becomes "0.0" there too; the
        // conversion below needs a number.
        if (Trim(f.degreeOfDifficulty).empty()) f.degreeOfDifficulty = "0.0";
        session.figureDifficulties[static_cast<size_t>(figure - 1)] =
            StrToFloat(f.degreeOfDifficulty);
        panel.rowCaptions[static_cast<size_t>(figure - 1)] =
            f.text + " [" + f.degreeOfDifficulty + "]";
        // Two figures of 1.6 and 2.0 and two blank ones give "[1.6];[2.0];[0.0];[0.0]", one item a
        // figure, which the label column shows one to a line.
        if (figure > 1) difficulties += ";";
        difficulties += "[" + f.degreeOfDifficulty + "]";
    }
    return difficulties;
}

// One entry's row of the classic grid, its stored cells brought to form first.
void FillClassicRow(ScoringSession& session, Competition& competition, int gridRow, int entry,
                    const std::string& difficulties) {
    StringGrid& grid = session.ScoringGrid;
    StringGrid& entries = competition.main.GridTeamComposition;
    const int judges = session.layout.judgesPerPanel;
    // Comes first because everything below copies stored cells into the grid, and a blank cell
    // would be shown blank.
    NormaliseStoredCells(
        entries, entry,
        {EntryCol::Penalty1, EntryCol::Penalty2, EntryCol::Penalty3, EntryCol::Penalty4});
    FillEntryIdentity(session, competition, gridRow, entry);
    grid.SetCell(ScoringCol::CarriedPoints, gridRow, entries.Cell(EntryCol::CarriedPoints, entry));
    grid.SetCell(ScoringCol::LineLabels, gridRow, difficulties);
    std::string judgeTotals;
    std::string totals;
    for (int p = 1; p <= session.layout.panels; ++p) {
        const std::string& scores = entries.Cell(EntryCol::Panel1Marks + p - 1, entry);
        // Reads the stored string of panel p straight from the entry; the same string is summed
        // below for the judge totals, so the two columns agree.
        ShowPanelMarks(session, p, gridRow, scores, false);
        if (p > 1) {
            judgeTotals += ";";
            totals += ";";
        }
        judgeTotals += FormatFloat("##0.0", SumPanelScores(scores, judges));
        // A panel that has not been scored adds nothing between the separators. Two such panels
        // give ";", the very text that TotalLines turns into zeros.
        totals += entries.Cell(EntryCol::Panel1Points + p - 1, entry);
    }
    grid.SetCell(ScoringCol::JudgeTotals(judges), gridRow, judgeTotals);
    grid.SetCell(ScoringCol::Totals(judges), gridRow, totals);
    grid.SetCell(ScoringCol::Routine(judges), gridRow, entries.Cell(EntryCol::Score, entry));
    // All four penalties go into the cell whatever the panel count, as in "0.0;-1.0;0.0;0.0;".
    // ScoringCell then takes as many as the row has lines, but at least two.
    grid.SetCell(ScoringCol::Penalties(judges), gridRow,
                 entries.Cell(EntryCol::Penalty1, entry) + ";" +
                     entries.Cell(EntryCol::Penalty2, entry) + ";" +
                     entries.Cell(EntryCol::Penalty3, entry) + ";" +
                     entries.Cell(EntryCol::Penalty4, entry) + ";");
    grid.SetCell(ScoringCol::Championship(judges), gridRow,
                 entries.Cell(EntryCol::ChampionshipTotal, entry));
}

// A grid row for each entry of the event, in the order the entries are stored; the entries.
std::vector<int> AddEntryRows(ScoringSession& session, Competition& competition,
                              const EventKeys& keys, const std::function<void(int, int)>& fill) {
    // The entries are listed before any row is filled, so what `fill` writes into the stored cells
    // cannot change which entries belong to the event.
    const std::vector<int> rows = EventEntries(competition, keys);
    session.layout.entryCount = static_cast<int>(rows.size());
    StringGrid& grid = session.ScoringGrid;
    for (int entry : rows) {
        const int gridRow = grid.RowCount();
        // The row is added before `fill` runs, so the callback writes into a row that exists.
        // StartScoringGrid must have left just the headings, or the entries would not begin in row
        // 1.
        grid.SetRowCount(gridRow + 1);
        fill(gridRow, entry);
    }
    return rows;
}

}  // namespace

SetupResult SetupFiguresScoring(ScoringSession& session, Competition& competition, int line,
                                const CommitContext& context, const ScoreChooser& chooseScores) {
    if (line < 1) return ResetForNoEvent(session);
    MainFormStore& store = competition.main;
    const StringGrid& tt = store.GridTimeTable;
    const int row = line + 1;
    // Cleared because the session keeps the value of the event before.
    session.technicalRoutine = false;
    CurrentPanelLayout& layout = session.layout;
    layout.eventRow = row;
    // Raised before the first cell that may fail to convert. If reading the timetable ends the
    // set-up with an error, the flag stays up and nothing can be stored into a half-built grid.
    layout.setupInProgress = true;

    const EventKeys keys = ReadEventKeys(store, row);
    // One code stands for both the number of panels and the judges in each; PanelCount and
    // JudgesPerPanel take it apart.
    const int code = StrToInt(tt.Cell(TimeTableCol::Panels, row));
    const int panels = PanelCount(code);
    const int judges = JudgesPerPanel(code);
    layout.panels = panels;
    layout.judgesPerPanel = judges;
    layout.figuresCount = FigureCount(StrToInt(tt.Cell(TimeTableCol::FiguresCount, row)));
    layout.specialTitles = Flag(tt, TimeTableCol::CustomFiguresTitles, row);
    layout.threePanel = false;
    layout.system2022 = false;
    // Set for classic routines as well as for figures. Where the difference matters, the code
    // looks at the event type instead.
    layout.figures = true;
    layout.carryOverPercent = CarryOverPercentOf(tt, row);
    // `judges` is the stride of the score strings, whereas these counts say how many seats of each
    // panel are filled: a stride of 7 with a count of 5 leaves seats 6 and 7 showing " - ".
    for (int slot = 1; slot <= 4; ++slot)
        layout.judgeCounts[slot - 1] =
            JudgeCountOf(tt, TimeTableCol::Panel1 + slot - 1, row, judges);
    LoadEventScoringSettings(session.settings, session.callButtons, tt, false, row, panels);
    session.lastScorePosition = 11;

    FillClassicOfficials(session, store, row, keys);
    SetClassicColumns(session, store.Settings.Language);
    session.showTeamEnabled = false;
    const std::string difficulties = ReadGroupFigures(session, store, keys);
    // The grid row of each entry as it was added, for carrying points over; valid until the grid
    // is sorted.
    std::vector<std::pair<int, int>> filled;
    const std::vector<int> rows =
        AddEntryRows(session, competition, keys, [&](int gridRow, int entry) {
            FillClassicRow(session, competition, gridRow, entry, difficulties);
            filled.emplace_back(gridRow, entry);
        });
    // Figures carry nothing over, and an event without entries is left out so that the operator
    // gets no question about a source it has no use for. The rows are filled by now, so the
    // carried points replace the stored ones just shown.
    if (keys.type != "0" && layout.carryOverPercent != 0 && !filled.empty())
        CarryClassicRoutine(session, competition, keys, row, context.ui, chooseScores, filled);

    ScoreEntryPanel& panel = session.classicPanel;
    // Boxes 3 and 4 appear only with four panels, where each panel is a figure; with fewer panels
    // there are two.
    panel.penaltyShown = {true, true, panels == 4, panels == 4};
    session.panelKind = EntryPanelKind::Classic;
    // `setupInProgress` is left up on purpose here: CommitsHeld() counts an event without entries
    // among the states in which nothing may be stored.
    if (rows.empty()) {
        NoEntriesMessage(context.ui);
        return SetupResult::NoEntries;
    }
    // Sorting waits until the points are carried over, because `filled` names rows by their place
    // before the sort.
    SortByStartOrder(session);
    // The boxes are arranged before FinishSetup loads and commits the first row, since both work
    // on the panel as it is laid out.
    ArrangeScoreEntryControls(session, true, panels);
    return FinishSetup(session, competition, context);
}

namespace {

// Where a routine's carried points come from.
struct CarryOverSource {
    // The points are means of figures scores and not one routine's score. True by the timetable
    // flag, or when the code leads to a figures event.
    bool figures = false;
    bool found = false;
    // Stays as the heading of the carried column when the event code cannot be found.
    std::string name = "????";
    std::string group, type, round;
};

CarryOverSource FindCarryOverSource(const MainFormStore& store, int row, Ui& ui) {
    const StringGrid& tt = store.GridTimeTable;
    const int language = store.Settings.Language;
    CarryOverSource source;
    // The flag is enough on its own: the code cell is not read, and group, type and round stay
    // blank because the figures search does not use them.
    if (Flag(tt, TimeTableCol::CarryOverFigures, row)) {
        source.figures = true;
        source.found = true;
        source.name = "Figures";
        return source;
    }
    const std::string& code = tt.Cell(TimeTableCol::CarryOverCode, row);
    // The search runs to the end of the timetable, so if several rows have the same code, the last
    // one is the source.
    for (int r = 2; r < tt.RowCount(); ++r) {
        if (tt.Cell(TimeTableCol::Code, r) != code) continue;
        source.found = true;
        source.group = tt.Cell(TimeTableCol::Group, r);
        source.type = tt.Cell(TimeTableCol::Event, r);
        source.round = tt.Cell(TimeTableCol::Type, r);
        source.name = EventTypeName(store, language == kFrench ? kFrench : kEnglish, source.type);
        source.figures = source.type == "0";
    }
    // Told once a set-up, before any entry is handled. With `found` false each entry then keeps
    // the carried points it already had.
    if (!source.found) {
        ui.Message(MessageKind::Information,
                   {"Could not find event code\r" + code + "\rto carry over points.",
                    std::string("Pas en mesure de trouver le code de l`événement\r"_w) + code +
                        "\rpour reporter les points"});
    }
    return source;
}

// How a routine set-up carries points over and proposes a short team's penalty.
struct RoutineCarry {
    // Set when the event's percentage is not 0. The source is looked up only then, so `found`
    // stays false otherwise.
    bool carrying = false;
    CarryOverSource source;
    bool proposePenalty = false;  // the event's teams swim eight, as the setting says
    // Under the 2022 system a routine carries its final score where it has one, and a figures
    // entry without a total counts for none of the team's swimmers.
    bool system2022 = false;
};

// ";A B;" becomes "A B". At most one separator is taken from each end.
std::string SwimmerOf(std::string_view framed) {
    std::string name(framed);
    if (name.starts_with(';')) name.erase(0, 1);
    if (name.ends_with(';')) name.pop_back();
    return Trim(name);
}

// The figures scores of a team's swimmers: each swimmer's figures entry, the operator choosing
// where a swimmer swam figures more than once. The sum divided by the team's size.
std::string CarriedFromFigures(Competition& competition, int entry, bool blankCountsAsNone, Ui& ui,
                               const ScoreChooser& chooseScores) {
    const MainFormStore& store = competition.main;
    const StringGrid& entries = store.GridTeamComposition;
    const std::string& team = entries.Cell(EntryCol::Swimmers, entry);
    const int language = store.Settings.Language;
    // The map gathers each swimmer's figures entries but sorts its keys, so `order` remembers who
    // was met first and the questions follow the stored order.
    std::map<std::string, std::vector<int>> found;  // swimmers list -> figures entries
    std::vector<std::string> order;
    for (int r = 1; r < entries.RowCount(); ++r) {
        if (entries.Cell(EntryCol::Event, r) != "0") continue;
        const std::string& swimmer = entries.Cell(EntryCol::Swimmers, r);
        // The figures entry's list is looked for as text within the team's. ";A;" is found in
        // ";A;B;", and the separators around it keep a short name from matching part of a longer
        // one. The length test drops blank lists, which would be found in any team.
        if (swimmer.size() < 3 || team.find(swimmer) == std::string::npos) continue;
        if (entries.Cell(EntryCol::Status, r) == "PRE") continue;
        // Under the 2022 system an entry without a score is passed over, so its swimmer is missing
        // from `scored`. Under the others it counts as scored, with 0 points.
        if (blankCountsAsNone && Trim(entries.Cell(EntryCol::Score, r)).empty()) continue;
        if (!found.contains(swimmer)) order.push_back(swimmer);
        found[swimmer].push_back(r);
    }
    long double total = 0;
    int scored = 0;
    const std::string clubWord = store.Settings.CountryMode == 1 ? "Country: " : "Club: ";
    for (const std::string& swimmer : order) {
        const std::vector<int>& rows = found[swimmer];
        int chosen = rows.front();
        // Without a chooser the first entry found is used.
        if (rows.size() > 1 && chooseScores) {
            std::vector<std::string> candidates;
            for (int r : rows) {
                const int group = StrToIntDef(entries.Cell(EntryCol::Group, r), 0);
                std::string score = entries.Cell(EntryCol::Score, r);
                candidates.push_back((score.empty() ? "0" : score) + "   " +
                                     (AgeGroupTableType::Contains(group)
                                          ? store.AgeGroupTable[group].alternateName
                                          : std::string()));
            }
            const std::string caption =
                (language == kFrench ? "Nageuse: " : "Swimmer: ") + SwimmerOf(swimmer);
            const int pick = chooseScores(
                caption, clubWord + entries.Cell(EntryCol::Club, rows.front()), candidates);
            // The answer is an index into `candidates`, which was filled in the order of `rows`.
            // One outside the list is pulled to its nearest end, so -1 takes the first entry.
            chosen = rows[static_cast<size_t>(std::clamp(pick, 0, int(rows.size()) - 1))];
        }
        const std::string& score = entries.Cell(EntryCol::Score, chosen);
        total += score.empty() ? 0 : StrToFloat(score);
        ++scored;
    }
    const int size = CountListItems(team);
    std::string name = TeamDisplayName(competition.main.GridTeamComposition, entry, false,
                                       competition.members.GridAllClubs);
    const std::string& type = entries.Cell(EntryCol::Event, entry);
    // Told in addition to the message further down, for teams of type "3" with the automatic
    // penalty on, since the count of swimmers is what that penalty depends on.
    if (type == "3" && store.Settings.AutoTeamPenalty && scored < size) {
        ui.Message(
            MessageKind::Information,
            {"TEAM: " + name + "\rOnly " + std::to_string(scored) +
                 " swimmers scored figures.\rDouble check the team composition",
             std::string("ÉQUIPE: "_w) + name + "\rSeulement " + std::to_string(scored) +
                 std::string(" nageuses qui ont obtenues des points dans les figures.\rDouble "
                             "vérification de la composition de l`équipe"_w)});
    }
    // A team without swimmers has nothing to carry, and the division below would have 0 as its
    // divisor.
    if (size < 1) return "0.0000";
    if (scored != size) {
        ui.Message(MessageKind::Information,
                   "Could not find figures scores for all swimmers in team: \r" + name + "\rOnly " +
                       std::to_string(scored) +
                       " scores were/was found.\rWe will divide the total by the " +
                       std::to_string(size) + " swimmers on the team.");
    }
    // Divided by the team's size and not by the scores found, so a missing score lowers the mean:
    // 7 scores adding up to 490 in a team of 8 carry 61.2500, not 70.0000.
    return FormatFloat("##0.0000", total / size);
}

// The score a matching entry of the source routine carries: its score, or under the 2022 system
// its final score unless that is none.
std::string CarriedScore(const StringGrid& entries, int source, bool finalScoreFirst) {
    // The comparison with "0.0000" is by text and matches the zero that NormaliseStoredCells
    // writes for a total not stored yet. A final of "0.0000" thus falls back to the routine's own
    // score.
    const std::string& final = entries.Cell(EntryCol::ChampionshipTotal, source);
    if (finalScoreFirst && !Trim(final).empty() && final != "0.0000") return final;
    return entries.Cell(EntryCol::Score, source);
}

// The score of the same team in the routine the event carries over from.
std::string CarriedFromRoutine(Competition& competition, int entry, const EventKeys& keys,
                               const RoutineCarry& carry, Ui& ui,
                               const ScoreChooser& chooseScores) {
    const CarryOverSource& source = carry.source;
    StringGrid& entries = competition.main.GridTeamComposition;
    const StringGrid& clubs = competition.members.GridAllClubs;
    // Teams are matched between the two events by this name, so a custom name given in just one of
    // them finds no partner.
    const std::string name = TeamDisplayName(entries, entry, false, clubs);
    std::vector<int> rows;
    for (int r = 1; r < entries.RowCount(); ++r) {
        // The stars around the group keep whole numbers apart: "*1*" is not found in "*7*12*",
        // while a bare "1" would be.
        if (keys.merged.find("*" + entries.Cell(EntryCol::Group, r) + "*") == std::string::npos)
            continue;
        if (entries.Cell(EntryCol::Event, r) != source.type ||
            entries.Cell(EntryCol::Round, r) != source.round ||
            entries.Cell(EntryCol::Status, r) == "PRE")
            continue;
        if (TeamDisplayName(entries, r, false, clubs) == name) {
            // Writes to the source event's entry, so that the score taken or offered below is
            // never blank.
            BlankToZero(entries, EntryCol::Score, r, "0.00");
            rows.push_back(r);
        }
    }
    // The zero returned here replaces whatever points the entry carried before.
    if (rows.empty()) {
        ui.Message(MessageKind::Information,
                   "Could not find scores for\r" + name +
                       "\r\rIf you specified a custom team name,\rmake sure it is the same "
                       "for both events");
        return "0.0000";
    }
    int chosen = rows.front();
    if (rows.size() > 1) {
        // Several entries under one name are told apart by their swimmers first. The operator is
        // asked only if no list is identical, and without a chooser the first entry is taken.
        auto same = std::ranges::find_if(rows, [&](int r) {
            return entries.Cell(EntryCol::Swimmers, r) == entries.Cell(EntryCol::Swimmers, entry);
        });
        if (same != rows.end()) {
            chosen = *same;
        } else if (chooseScores) {
            std::vector<std::string> candidates;
            for (int r : rows)
                candidates.push_back(CarriedScore(entries, r, carry.system2022) + "   " +
                                     entries.Cell(EntryCol::Swimmers, r));
            const int language = competition.main.Settings.Language;
            const int pick =
                chooseScores((language == kFrench ? "Nageuse: " : "Swimmer: ") + name,
                             (competition.main.Settings.CountryMode == 1 ? "Country: " : "Club: ") +
                                 entries.Cell(EntryCol::Club, entry),
                             candidates);
            // An answer outside the list is pulled to its nearest end before it is used as an
            // index into `rows`.
            chosen = rows[static_cast<size_t>(std::clamp(pick, 0, int(rows.size()) - 1))];
        }
    }
    return CarriedScore(entries, chosen, carry.system2022);
}

// A team short of eight swimmers is proposed a penalty for each one missing, once.
void ProposeTeamPenalty(Competition& competition, int entry, Ui& ui) {
    StringGrid& entries = competition.main.GridTeamComposition;
    const CompetitionSettings& settings = competition.main.Settings;
    const int swimmers = CountListItems(entries.Cell(EntryCol::Swimmers, entry));
    if (swimmers >= 8) return;
    const bool quarter = settings.ScoringRules == 2;
    // Six swimmers are two short: 2 x 0.5 gives 1.0, or 2 x 0.25 gives 0.5 under setting 2.
    const long double penalty = (8 - swimmers) * (quarter ? 0.25L : 0.5L);
    // Stored as a negative number, with ".0" added to a whole one: 1 becomes "-1" and then "-1.0".
    // The form matters because the next set-up compares the cell with it as text.
    std::string stored = Trim(FloatToStr(-penalty));
    if (stored.find('.') == std::string::npos) stored += ".0";
    const std::string current = Trim(entries.Cell(EntryCol::Penalty2, entry));
    // Nothing is asked if this very penalty is already stored or if the box holds another one, so
    // a penalty the operator entered is not overwritten.
    if (current == stored || !(current.empty() || current == "0.0")) return;
    const std::string shown = FormatFloat(quarter ? "0.00" : "0.0", penalty);
    const std::string name =
        TeamDisplayName(entries, entry, false, competition.members.GridAllClubs);
    const std::string count = std::to_string(swimmers);
    const Bilingual question{
        "TEAM: " + name + "\rOnly has " + count +
            " swimmers.\rEither change the team penalty setting\ror change the Team "
            "Composition\ror assess a " +
            shown + (quarter ? " point penalty.\r\r" : " point penalty\r\r") +
            "Press YES to assessed the penalty now.",
        std::string("ÉQUIPE: "_w) + name + "\rNe compte que " + count +
            std::string(" nageuses.\rModifiez la modalité de pénalité de l`équipe ou\rmodifies la "
                        "composition de l`équipe ou\rdéterminez une pénalité de "_w) +
            std::string(shown) +
            std::string(" points\r\rCliquer OUI pour accepter le penalité maintenant."_w)};
    // On No the cell stays as it was, so the next set-up of the event asks again.
    if (ui.Ask(question, Buttons::YesNo, MessageKind::Warning) == Answer::Yes)
        entries.SetCell(EntryCol::Penalty2, entry, stored);
}

// A routine entry's carried points and team penalty: a short team is proposed its penalty, the
// points are carried over where the event carries them, into the grid and the entry.
void ProposePenaltyAndCarry(ScoringSession& session, Competition& competition, int gridRow,
                            int entry, const EventKeys& keys, const RoutineCarry& carry, Ui& ui,
                            const ScoreChooser& chooseScores) {
    StringGrid& grid = session.ScoringGrid;
    StringGrid& entries = competition.main.GridTeamComposition;
    // The points already stored are put into the grid first. They remain when the event carries
    // nothing over or its source was not found.
    BlankToZero(entries, EntryCol::CarriedPoints, entry, "0.0000");
    grid.SetCell(ScoringCol::CarriedPoints, gridRow, entries.Cell(EntryCol::CarriedPoints, entry));
    // The penalty goes into the stored entry alone. The 3-panel and 2022 set-ups therefore call
    // this before they copy the penalties into the grid row.
    if (carry.proposePenalty) ProposeTeamPenalty(competition, entry, ui);
    if (carry.carrying && carry.source.found) {
        grid.SetCell(
            ScoringCol::CarriedPoints, gridRow,
            carry.source.figures
                ? CarriedFromFigures(competition, entry, carry.system2022, ui, chooseScores)
                : CarriedFromRoutine(competition, entry, keys, carry, ui, chooseScores));
    }
    // Brings the entry into line with the grid whichever way the points came, so the two hold the
    // same carried points when scoring starts.
    entries.SetCell(EntryCol::CarriedPoints, entry, grid.Cell(ScoringCol::CarriedPoints, gridRow));
}

void CarryClassicRoutine(ScoringSession& session, Competition& competition, const EventKeys& keys,
                         int row, Ui& ui, const ScoreChooser& chooseScores,
                         const std::vector<std::pair<int, int>>& rows) {
    // `proposePenalty` and `system2022` keep their false defaults: a classic routine is proposed
    // no team penalty and carries the source's routine score, not its final one.
    RoutineCarry carry;
    carry.carrying = true;
    carry.source = FindCarryOverSource(competition.main, row, ui);
    // SetClassicColumns gives these two columns no heading and no width, so they are set up here
    // once the source's name is known.
    SetCarryColumns(session, competition.main, keys, session.layout.judgesPerPanel,
                    competition.main.Settings.Language, &carry.source.name);
    for (const auto& [gridRow, entry] : rows)
        ProposePenaltyAndCarry(session, competition, gridRow, entry, keys, carry, ui, chooseScores);
}

// A routine's score and championship total, as stored, into its grid row.
void ShowRoutineScores(ScoringSession& session, const StringGrid& entries, int gridRow, int entry) {
    // Shows what is stored and computes nothing; the blanks must have been turned to zeros
    // beforehand.
    StringGrid& grid = session.ScoringGrid;
    const int judges = session.layout.judgesPerPanel;
    grid.SetCell(ScoringCol::Routine(judges), gridRow, entries.Cell(EntryCol::Score, entry));
    grid.SetCell(ScoringCol::Championship(judges), gridRow,
                 entries.Cell(EntryCol::ChampionshipTotal, entry));
}

// Decides whether the team-composition window is offered for the event type; the classic set-up
// turns it off without asking.
bool ShowsTeam(std::string_view type) {
    return type == "2" || type == "3" || type == "4" || type == "5" || type == "11" ||
           type == "12" || type == "14";
}

// The name brings its own space: "Execution " with weight 30 reads "Execution 30%".
std::string WeightCaption(std::string_view name, int weight) {
    return std::string(name) + std::to_string(weight) + "%";
}

// The 3-panel officials window: six officials, each panel's judges and alternate, then four
// assistants.
void FillThreePanelOfficials(ScoringSession& session, const MainFormStore& store, int row) {
    const int judges = session.layout.judgesPerPanel;
    const int language = store.Settings.Language;
    ScoreEntryPanel& panel = session.threePanelPanel;
    // With 5 judges: 6 officials, three panels of 5 judges and an alternate, and 4 assistants make
    // 28 seats, and the heading brings it to 3 x 5 + 14 = 29 rows.
    StringGrid& officials = StartOfficials(session, 3 * judges + 14, language);
    OfficialSlots slots(store.GridTimeTable.Cell(TimeTableCol::Judge, row));
    int officialRow = 1;
    for (const Role& role : kOfficialRoles)
        SetOfficialRow(officials, officialRow++, role.name.In(language), Seat(slots, role, store));
    // Depends on `technicalRoutine` and `specialTitles`, so the layout must be set before this
    // runs. The technical titles win where both are on.
    const std::array<TextPair, 3> prefixes =
        session.technicalRoutine
            ? std::array<TextPair, 3>{TextPair("Exec "), TextPair("Impr "), TextPair("Elem ")}
        : session.layout.specialTitles
            ? std::array<TextPair, 3>{TextPair("Exec "), TextPair("A/I  ", "I/A  "),
                                      TextPair("Syn  ")}
            : std::array<TextPair, 3>{TextPair("Exec "), TextPair("A/I  ", "I/A  "),
                                      TextPair("Diff ")};
    panel.hasAlternate = false;
    // Three groups of judges are read for a technical routine too, although its layout counts two
    // panels: the third group judges the elements.
    for (int p = 1; p <= 3; ++p) {
        for (int judge = 1; judge <= judges; ++judge)
            SetOfficialRow(officials, officialRow++,
                           std::string(prefixes[static_cast<size_t>(p - 1)].In(language)) +
                               std::to_string(judge),
                           slots.Next());
        // The seat is taken and given a row even when it is blank; one name in any of the three
        // panels is enough to give the entry panel an alternate.
        std::string alternate = slots.Next();
        if (!alternate.empty()) panel.hasAlternate = true;
        SetOfficialRow(officials, officialRow++, language == kFrench ? "Suppléant"_w : "Alternate",
                       std::move(alternate));
    }
    const std::string_view assistant =
        store.Settings.ScoringRules == 0
            ? (language == kFrench ? "Juge Asst." : "Asst. Judge")
            : (language == kFrench ? "Monitrice Tech." : "Tech. Monitor");
    for (int i = 0; i < 4; ++i) SetOfficialRow(officials, officialRow++, assistant, slots.Next());
}

// Each row's name on the 3-panel panel: the panels with their weights, then a technical
// routine's elements. Returns the panels' short names, as the grid's panel column shows them.
std::string SetThreePanelCaptions(ScoringSession& session, int language) {
    ScoreEntryPanel& panel = session.threePanelPanel;
    const bool technical = session.technicalRoutine;
    // Row 3 of the weights is for technical routines and row 2 for free ones, so
    // LoadEventScoringSettings has to run first.
    const std::array<int, 3>& weights = session.settings.weights[technical ? 3 : 2];
    panel.rowCaptions = {};
    std::string shortNames;
    if (technical) {
        for (int p = 0; p < 2; ++p)
            panel.rowCaptions[static_cast<size_t>(p)] =
                WeightCaption(PanelNameTable[static_cast<size_t>(9 + p)].In(language),
                              weights[static_cast<size_t>(p)]);
        // Element 1 is named at index 2, behind the two panels, and element 5 at index 6. These
        // are the panel's rows 3 to 7.
        for (int element = 1; element <= 5; ++element) {
            const std::string& name =
                session.settings.elementNames[static_cast<size_t>(element - 1)];
            const std::string dd = FormatFloat(
                "0.0", session.settings.elementFactors[static_cast<size_t>(element - 1)]);
            // An element without a name is numbered instead: the second one with factor 2.5 reads
            // "Element #2 2.5".
            panel.rowCaptions[static_cast<size_t>(element + 1)] =
                name.empty() ? "Element #" + std::to_string(element) + " " + dd : name + " " + dd;
        }
        // Seven items, matching the seven lines that LinesPerRow gives a technical routine.
        return std::string(PanelAbbreviationTable[9].In(language)) + ";" +
               std::string(PanelAbbreviationTable[10].In(language)) + ";E. 1;E. 2;E. 3;E. 4;E. 5";
    }
    if (session.layout.specialTitles) {
        const std::array<std::string_view, 3> names{"Execution ", "Artistic Impression ",
                                                    "Synchronization "};
        for (int p = 0; p < 3; ++p)
            panel.rowCaptions[static_cast<size_t>(p)] =
                WeightCaption(names[static_cast<size_t>(p)], weights[static_cast<size_t>(p)]);
        return "Exe;A/I;Syn";
    }
    for (int p = 0; p < 3; ++p) {
        panel.rowCaptions[static_cast<size_t>(p)] =
            WeightCaption(PanelNameTable[static_cast<size_t>(6 + p)].In(language),
                          weights[static_cast<size_t>(p)]);
        if (p > 0) shortNames += ";";
        shortNames += PanelAbbreviationTable[static_cast<size_t>(6 + p)].In(language);
    }
    return shortNames;
}

// One entry's row of the 3-panel grid: its stored cells brought to form, the panels' and the
// elements' marks shown judge by judge.
void FillThreePanelRow(ScoringSession& session, StringGrid& entries, int gridRow, int entry,
                       const std::string& shortNames) {
    StringGrid& grid = session.ScoringGrid;
    const int judges = session.layout.judgesPerPanel;
    const int panels = session.layout.panels;
    const bool technical = session.technicalRoutine;
    NormaliseStoredCells(entries, entry, {EntryCol::Penalty1, EntryCol::Penalty2});
    // The 3-panel system has two penalty boxes, so the other two stored penalties are set to zero
    // whatever they held.
    entries.SetCell(EntryCol::Penalty3, entry, "0.0");
    entries.SetCell(EntryCol::Penalty4, entry, "0.0");
    grid.SetCell(ScoringCol::LineLabels, gridRow, shortNames);
    ShowRoutineScores(session, entries, gridRow, entry);
    std::string totals = entries.Cell(EntryCol::Panel1Points, entry) + ";" +
                         entries.Cell(EntryCol::Panel2Points, entry);
    // A technical routine has a third value, that of its elements, although its panel count is 2.
    // TotalLines sets this last item level with the elements.
    if (panels == 3 || technical) totals += ";" + entries.Cell(EntryCol::Panel3Points, entry);
    grid.SetCell(ScoringCol::Totals(judges), gridRow, totals);
    grid.SetCell(ScoringCol::Penalties(judges), gridRow,
                 entries.Cell(EntryCol::Penalty1, entry) + ";" +
                     entries.Cell(EntryCol::Penalty2, entry) + ";");
    ShowPanelMarks(session, 1, gridRow, entries.Cell(EntryCol::Panel1Marks, entry), false);
    if (panels > 1)
        ShowPanelMarks(session, 2, gridRow, entries.Cell(EntryCol::Panel2Marks, entry), false);
    if (panels > 2)
        ShowPanelMarks(session, 3, gridRow, entries.Cell(EntryCol::Panel3Marks, entry), false);
    // The marks of all five elements are stored in the one string of panel 3. It is passed once
    // for each line, and the slot tells ShowPanelMarks which line is meant.
    if (technical)
        for (int slot = 3; slot <= 7; ++slot)
            ShowPanelMarks(session, slot, gridRow, entries.Cell(EntryCol::Panel3Marks, entry),
                           true);
}

}  // namespace

SetupResult SetupRoutineScoring(ScoringSession& session, Competition& competition, int line,
                                const CommitContext& context, const ScoreChooser& chooseScores) {
    if (line < 1) return ResetForNoEvent(session);
    Ui& ui = context.ui;
    MainFormStore& store = competition.main;
    const StringGrid& tt = store.GridTimeTable;
    const int language = store.Settings.Language;
    const int row = line + 1;
    CurrentPanelLayout& layout = session.layout;
    layout.eventRow = row;
    layout.setupInProgress = true;

    const EventKeys keys = ReadEventKeys(store, row);
    const int code = StrToInt(tt.Cell(TimeTableCol::Panels, row));
    const int judges = JudgesPerPanel(code);
    const bool technical = keys.textOption == "3";
    // A technical routine has two panels whatever its code says, as its elements are counted
    // apart; the judges per panel still come from the code.
    const int panels = technical ? 2 : PanelCount(code);
    session.technicalRoutine = technical;
    layout.panels = panels;
    layout.judgesPerPanel = judges;
    layout.threePanel = true;
    layout.system2022 = false;
    layout.figures = false;
    layout.specialTitles = Flag(tt, TimeTableCol::CustomFiguresTitles, row);
    layout.carryOverPercent = CarryOverPercentOf(tt, row);
    // Capping the slot at 3 gives the five elements of a technical routine the third panel's judge
    // count. For other routines slots 4 to 7 are not in use and take the system's count without
    // reading a cell.
    for (int slot = 1; slot <= 7; ++slot) {
        const int col = TimeTableCol::Panel1 + std::min(slot, 3) - 1;
        layout.judgeCounts[slot - 1] =
            slot <= 3 || technical ? JudgeCountOf(tt, col, row, judges) : judges;
    }
    LoadEventScoringSettings(session.settings, session.callButtons, tt, true, row, panels);
    RoutineCarry carry;
    carry.carrying = layout.carryOverPercent != 0;
    // Looked up before the columns are made, because the source's name becomes a heading.
    if (carry.carrying) carry.source = FindCarryOverSource(store, row, ui);
    // Teams and acrobatic routines swim eight, as the setting says.
    carry.proposePenalty =
        (keys.type == "3" || keys.type == "14") && store.Settings.AutoTeamPenalty;
    session.lastScorePosition = 11;

    // Comes before the judge headings, as it finds out whether an alternate sits, and after the
    // layout, from which it takes its titles and size.
    FillThreePanelOfficials(session, store, row);
    SetRoutineColumns(session, store, keys, judges, language,
                      carry.carrying ? &carry.source.name : nullptr);
    ScoreEntryPanel& panel = session.threePanelPanel;
    panel.judgeHeadings = {};
    for (int judge = 1; judge <= std::min(judges, 7); ++judge)
        panel.judgeHeadings[judge - 1] = "Jd " + std::to_string(judge);
    panel.judgeHeadings[7] = AlternateHeading(panel.hasAlternate, language);
    session.showTeamEnabled = ShowsTeam(keys.type);
    // Also fills the panel's row names; the short names it returns are the same for all entries,
    // so they are made once.
    const std::string shortNames = SetThreePanelCaptions(session, language);

    StringGrid& entries = store.GridTeamComposition;
    const std::vector<int> rows =
        AddEntryRows(session, competition, keys, [&](int gridRow, int entry) {
            // The order of the three calls matters: the points and the penalty are settled in the
            // stored entry before FillThreePanelRow copies its cells into the grid.
            FillEntryIdentity(session, competition, gridRow, entry);
            ProposePenaltyAndCarry(session, competition, gridRow, entry, keys, carry, ui,
                                   chooseScores);
            FillThreePanelRow(session, entries, gridRow, entry, shortNames);
        });

    panel.penaltyShown = {true, true, false, false};
    session.panelKind = EntryPanelKind::ThreePanel;
    // As in the classic set-up, the page stays held, because FinishSetup is not reached.
    if (rows.empty()) {
        NoEntriesMessage(ui);
        return SetupResult::NoEntries;
    }
    SortByStartOrder(session);
    ArrangeThreePanelEntryControls(session);
    return FinishSetup(session, competition, context);
}

namespace {

// Why a 2022 panel of `judges` judges cannot be scored, if it cannot: the averages are defined
// for three to five judges, and the score strings hold the system's judges per panel and then
// the alternate, so a panel of more would read the alternate's marks as a judge's.
std::optional<Bilingual> RefusedPanel(std::string_view panel, int judges, int judgesPerPanel) {
    // Tested before the range, so a panel of 6 in a system of 5 is told about its missing seats
    // and not about the limit of five.
    if (judges > judgesPerPanel) {
        return Bilingual{
            "The " + std::string(panel) + " panel of this event has " + std::to_string(judges) +
                " judges.\rIts panel choice seats " + std::to_string(judgesPerPanel) +
                " judges a panel.\rPlease change the judges per panel of the event in the "
                "timetable.",
            std::string("Le panel ") + std::string(panel) + std::string(" de cette épreuve a "_w) +
                std::to_string(judges) + std::string(" juges.\rSon choix de panel compte "_w) +
                std::to_string(judgesPerPanel) + " juges par panel."};
    }
    if (judges >= 3 && judges <= 5) return std::nullopt;
    return Bilingual{
        "The " + std::string(panel) + " panel of this event has " + std::to_string(judges) +
            " judges.\rUnder the new scoring system a panel has 3, 4 or 5 judges.\r"
            "Please change the judges per panel of the event in the timetable.",
        std::string("Le panel ") + std::string(panel) + std::string(" de cette épreuve a "_w) +
            std::to_string(judges) +
            std::string(" juges.\rAvec le nouveau système de pointage un panel a 3, 4 ou 5 "
                        "juges."_w)};
}

// The 2022 layout of the event's timetable row, or why it cannot be scored.
struct Layout2022 {
    // The seats per panel in the score strings. `elementJudges` and `impressionJudges` are how
    // many of them are filled, and each may be lower.
    int judges = 0;
    int sync = 0;
    int elementJudges = 0;
    int impressionJudges = 0;
    CurrentElementLayout elements;
    // Empty when the event can be scored.
    std::optional<Bilingual> refusal;
};

Layout2022 ReadLayout2022(const StringGrid& tt, int row) {
    // Works on the timetable alone and leaves the session untouched, so an event can be refused
    // before anything is changed.
    Layout2022 l;
    const int code = StrToInt(tt.Cell(TimeTableCol::Panels, row));
    l.judges = JudgesPerPanel(code);
    // The panel choice stands for the number of synchronization judges, checked below to lie from
    // 1 to 3.
    l.sync = PanelOfSystem(code);
    l.elementJudges = JudgeCountOf(tt, TimeTableCol::Panel1, row, l.judges);
    l.impressionJudges = JudgeCountOf(tt, TimeTableCol::Panel2, row, l.judges);
    CurrentElementLayout& elements = l.elements;
    // The three element counts have to be numbers, or the set-up ends here. The DTC count is
    // optional, and 0 is used where it cannot be read.
    elements.RequiredElementCount = StrToInt(Trim(tt.Cell(TimeTableCol::Tech1, row)));
    elements.HybridCount = StrToInt(Trim(tt.Cell(TimeTableCol::Tech2, row)));
    elements.AcrobaticCount = StrToInt(Trim(tt.Cell(TimeTableCol::Tech3, row)));
    // Five required, three hybrid and one acrobatic element make 9, inside the limits of 1 to 12
    // checked below.
    elements.ElementCount =
        elements.RequiredElementCount + elements.HybridCount + elements.AcrobaticCount;
    elements.SyncJudgeCount = l.sync;
    elements.DtcCount = StrToIntDef(Trim(tt.Cell(TimeTableCol::DTCCount, row)), 0);
    // The checks run in turn, and each is skipped once a reason is found, so the operator is told
    // the first one alone.
    l.refusal = RefusedPanel("elements", l.elementJudges, l.judges);
    if (!l.refusal) l.refusal = RefusedPanel("artistic impression", l.impressionJudges, l.judges);
    if (!l.refusal && (l.sync < 1 || l.sync > 3))
        l.refusal = Bilingual("This event has no panel choice of the new scoring system.");
    if (!l.refusal && elements.ElementCount < 1)
        l.refusal = Bilingual("A minimum of 1 Element is required with the new scoring system.");
    if (!l.refusal && elements.ElementCount > 12)
        l.refusal = Bilingual("A maximum of 12 Elements with the new scoring system.");
    return l;
}

// The 2022 officials window: six officials, each panel's judges and alternate, the controllers.
void FillOfficials2022(ScoringSession& session, const MainFormStore& store, int row, int sync) {
    const int judges = session.layout.judgesPerPanel;
    const int language = store.Settings.Language;
    // With 5 judges and 3 for synchronization: 6 officials, 6 + 6 + 4 seats with the alternates,
    // and 4 controllers make 26, or 27 rows with the heading.
    StringGrid& officials = StartOfficials(session, 2 * judges + sync + 14, language);
    OfficialSlots slots(store.GridTimeTable.Cell(TimeTableCol::Judge, row));
    int officialRow = 1;
    for (const Role& role : kOfficialRoles)
        SetOfficialRow(officials, officialRow++, role.name.In(language), Seat(slots, role, store));
    const std::string_view alternate = language == kFrench ? "Suppléant"_w : "Alternate";
    // The third group has its own size, and each group's alternate is read right behind its
    // judges, as the list has them.
    for (const auto& [prefix, count] :
         {std::pair<std::string_view, int>{"Ele ", judges}, {"A/I ", judges}, {"STC ", sync}}) {
        for (int judge = 1; judge <= count; ++judge)
            SetOfficialRow(officials, officialRow++, std::string(prefix) + std::to_string(judge),
                           slots.Next());
        SetOfficialRow(officials, officialRow++, alternate, slots.Next());
    }
    SetOfficialRow(officials, officialRow++, "DTC", slots.Next());
    for (int datc = 1; datc <= 3; ++datc)
        SetOfficialRow(officials, officialRow++, "DATC " + std::to_string(datc), slots.Next());
}

bool CoachCardFound(const MainFormStore& store, int entry) {
    const StringGrid& entries = store.GridTeamComposition;
    // A scratched entry does not swim, so its missing card is not worth a warning.
    if (entries.Cell(EntryCol::Status, entry) == "SCR") return true;
    const std::string& file = entries.Cell(EntryCol::CoachCardFile, entry);
    std::error_code error;
    // A blank name is refused before a path is built from it. Passing `error` makes a path that
    // cannot be looked up count as not found and not throw out of the set-up.
    return !Trim(file).empty() && std::filesystem::is_regular_file(
                                      store.DataFolder / "Coach Card" / "Sheets" / file, error);
}

// One entry's row of the 2022 grid: its stored cells brought to form, each judge's means shown.
// An entry whose stored score string cannot be read is named in `unreadable`.
void FillRow2022(ScoringSession& session, StringGrid& entries, int gridRow, int entry,
                 std::vector<std::string>& unreadable) {
    StringGrid& grid = session.ScoringGrid;
    const int judges = session.layout.judgesPerPanel;
    // One item for each of the row's three lines, in the order in which the totals and the marks
    // follow.
    grid.SetCell(ScoringCol::LineLabels, gridRow, "Elem;A/I;STC;");
    // Four penalties are brought to form although the row shows three, so the fourth stored cell
    // is also a number.
    NormaliseStoredCells(
        entries, entry,
        {EntryCol::Penalty1, EntryCol::Penalty2, EntryCol::Penalty3, EntryCol::Penalty4});
    ShowRoutineScores(session, entries, gridRow, entry);
    grid.SetCell(ScoringCol::Totals(judges), gridRow,
                 entries.Cell(EntryCol::Panel1Points, entry) + ";" +
                     entries.Cell(EntryCol::Panel2Points, entry) + ";" +
                     entries.Cell(EntryCol::Panel3Points, entry));
    grid.SetCell(ScoringCol::Penalties(judges), gridRow,
                 entries.Cell(EntryCol::Penalty1, entry) + ";" +
                     entries.Cell(EntryCol::Penalty2, entry) + ";" +
                     entries.Cell(EntryCol::Penalty3, entry) + ";");
    // A score string that cannot be read is kept as it is and named to the operator; the
    // panels after it are shown all the same.
    for (int p = 1; p <= 3; ++p) {
        if (ShowJudgeSummary2022(session, p, gridRow,
                                 entries.Cell(EntryCol::Panel1Marks + p - 1, entry)))
            continue;
        // The name comes from the hidden display-name column, so FillEntryIdentity must have
        // filled this row before. An entry can be listed up to three times, once for each panel.
        unreadable.push_back(grid.Cell(ScoringCol::DisplayName(judges), gridRow) + " (" +
                             std::array{"elements", "artistic impression",
                                        "synchronization"}[static_cast<size_t>(p - 1)] +
                             ")");
    }
}

// The judge grid: a row per element, three impression and three synchronization rows.
void LayOutJudgeGrid(JudgeGridPanel& panel) {
    const int n = panel.elements.ElementCount;
    const int judges = panel.judges;
    // With 9 elements there are 16 rows: the heading, elements in 1 to 9, impression in 10 to 12
    // and synchronization in 13 to 15. The judges start in column 2, behind PART and DD, and the
    // alternate comes last.
    panel.JudgeGrid = StringGrid(judges + 3, n + 7);
    panel.JudgeGrid.SetCell(0, 0, "PART");
    panel.JudgeGrid.SetCell(1, 0, "DD");
    for (int judge = 1; judge <= judges; ++judge)
        panel.JudgeGrid.SetCell(judge + 1, 0, "Jd " + std::to_string(judge));
    panel.JudgeGrid.SetCell(judges + 2, 0, "Alt");
    // n + 4 is the first row behind the heading, the n elements and the three impression rows.
    for (int i = 0; i < 3; ++i) panel.JudgeGrid.SetCell(0, n + 4 + i, SyncRowLabel(i));
    panel.BMScoringGrid = StringGrid(4, n + 1);
    panel.BMScoringGrid.SetRow(0, {"BM", "DATC", "DATC", "DATC"});
    FillJudgeGridMirror(panel);
}

// The scoring parameters of a 2022 event, for the computation, the judge grid and its keys.
void ApplyLayout2022(ScoringSession& session, const MainFormStore& store, int row,
                     const EventKeys& keys, const Layout2022& read) {
    const StringGrid& tt = store.GridTimeTable;
    const int judges = read.judges;
    CurrentPanelLayout& layout = session.layout;
    session.technicalRoutine = false;
    // Two panels, although the row shows three lines; LinesPerRow goes by the panel kind for this
    // system and not by this count.
    layout.panels = 2;
    layout.judgesPerPanel = judges;
    // Filled with the seats per panel first, then the three slots in use get their own counts.
    // Slot 3 holds the synchronization judges, so with 3 of them in a system of 5 the third line
    // shows " - " for judges 4 and 5.
    layout.judgeCounts.fill(judges);
    layout.judgeCounts[0] = read.elementJudges;
    layout.judgeCounts[1] = read.impressionJudges;
    layout.judgeCounts[2] = read.sync;
    layout.threePanel = false;
    layout.system2022 = true;
    layout.figures = false;
    layout.specialTitles = false;
    layout.carryOverPercent = CarryOverPercentOf(tt, row);
    JudgeGridPanel& panel = session.panel2022;
    panel.elements = read.elements;
    panel.factors = LoadElementFactors(tt, row);
    panel.mixedDuet = IsMixedDuetEvent(keys.type);
    panel.judges = judges;
    panel.elementJudges = read.elementJudges;
    panel.impressionJudges = read.impressionJudges;
    // A copy of the layout's percentage, as are the judge counts above, so a change to one has to
    // be made to both.
    panel.carryOverPercent = layout.carryOverPercent;
    panel.usRules = store.Settings.ScoringRules == 2;
    const std::string howToType =
        "\rPress + or tab to accept\rTimed to the 1/10 second, no need for decimals or colon";
    // The order is that of the time boxes: walk-on, deck, pool. The first two limits are given in
    // seconds and get "0:" in front; the third has its own minutes.
    panel.timeHints = {"0:" + tt.Cell(TimeTableCol::SecondsWalkOn, row) + howToType,
                       "0:" + tt.Cell(TimeTableCol::SecondsDeck, row) + howToType,
                       tt.Cell(TimeTableCol::MinutesRoutine, row) + ":" +
                           tt.Cell(TimeTableCol::SecondsRoutine, row) + howToType};
}

// What the 2022 set-up found on its way: score strings it could not read, coach cards missing.
void TellWhatTheSetUpFound(Ui& ui, const std::vector<std::string>& unreadable, bool allCardsFound) {
    // One message for all the routines found. The names were gathered while the rows were filled,
    // so the operator is not stopped at each entry.
    if (!unreadable.empty()) {
        std::string names;
        for (const std::string& name : unreadable) names += "\r" + name;
        ui.Message(MessageKind::Warning,
                   "The stored scores of these routines cannot be read:" + names +
                       "\r\rThey are kept as they are; score the routines again to replace them.");
    }
    if (!allCardsFound)
        ui.Message(MessageKind::Warning,
                   "Not all coach cards could be found in folder\r\\Coach Card\\Sheets\\\r\r"
                   "Scoring may not be possible.\rPlease check that all routines have a coach "
                   "card assigned.");
}

}  // namespace

SetupResult SetupScoring2022(ScoringSession& session, Competition& competition, int line,
                             const CommitContext& context, const ScoreChooser& chooseScores) {
    if (line < 1) return ResetForNoEvent(session);
    Ui& ui = context.ui;
    MainFormStore& store = competition.main;
    const StringGrid& tt = store.GridTimeTable;
    const int language = store.Settings.Language;
    const int row = line + 1;

    // The event's panels first: nothing is laid out for an event that cannot be scored.
    const Layout2022 read = ReadLayout2022(tt, row);
    // A refusal hides the entry panel and clears the event row, so CommitsHeld() is true and
    // nothing can be stored; the grid and the officials are left as they were.
    if (read.refusal) {
        ui.Message(MessageKind::Warning, *read.refusal);
        session.panelKind = EntryPanelKind::None;
        ResetForNoEvent(session);
        return SetupResult::Refused;
    }
    const int judges = read.judges;

    session.layout.eventRow = row;
    // Raised after the refusal check, so a refused event does not raise the flag, and before the
    // keys are read, so a bad code there leaves the page held.
    session.layout.setupInProgress = true;
    const EventKeys keys = ReadEventKeys(store, row);
    // Must come before the columns and rows, which take the number of judges and the filled seats
    // from the session's layout.
    ApplyLayout2022(session, store, row, keys, read);
    LoadEventScoringSettings(session.settings, session.callButtons, tt, false, row, 2);
    RoutineCarry carry;
    carry.carrying = session.layout.carryOverPercent != 0;
    if (carry.carrying) carry.source = FindCarryOverSource(store, row, ui);
    // Only type "3" is proposed a team penalty here; the 3-panel set-up includes type "14" as
    // well.
    carry.proposePenalty = keys.type == "3" && store.Settings.AutoTeamPenalty;
    // Makes the carry-over prefer a source's final score and pass over figures entries without a
    // score.
    carry.system2022 = true;
    session.lastScorePosition = 11;

    FillOfficials2022(session, store, row, read.sync);
    SetRoutineColumns(session, store, keys, judges, language,
                      carry.carrying ? &carry.source.name : nullptr);
    session.showTeamEnabled = ShowsTeam(keys.type);

    StringGrid& entries = store.GridTeamComposition;
    // Lowered by any entry without its card and not raised again, so one warning covers the whole
    // event.
    bool allCardsFound = true;
    std::vector<std::string> unreadable;
    const std::vector<int> rows =
        AddEntryRows(session, competition, keys, [&](int gridRow, int entry) {
            // The identity comes first, since FillRow2022 names an entry from the grid, and the
            // carry-over comes before it too, since it may still change the penalty that row
            // shows.
            FillEntryIdentity(session, competition, gridRow, entry);
            if (!CoachCardFound(store, entry)) allCardsFound = false;
            ProposePenaltyAndCarry(session, competition, gridRow, entry, keys, carry, ui,
                                   chooseScores);
            FillRow2022(session, entries, gridRow, entry, unreadable);
        });
    // Laid out from the element and judge counts that ApplyLayout2022 stored, and before
    // FinishSetup shows the first entry.
    LayOutJudgeGrid(session.panel2022);
    session.panelKind = EntryPanelKind::System2022;

    if (rows.empty()) {
        NoEntriesMessage(ui);
        return SetupResult::NoEntries;
    }
    SortByStartOrder(session);
    // Run before the messages, so the grid is sorted and the first entry committed by the time the
    // operator reads them.
    FinishSetup(session, competition, context);
    TellWhatTheSetUpFound(ui, unreadable, allCardsFound);
    return SetupResult::Ready;
}

}  // namespace tw
