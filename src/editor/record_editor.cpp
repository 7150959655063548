/*
 * Carries the data side of the record editor's pages: it reads a grid row into a plain struct of
 * fields, checks the fields, and writes them back to that row or to an added one. In the check
 * list, the timetable and the officials grid, row 1 stands for a new record; a club is new at row
 * 0 or below, a swimmer when no old key is given. Saving also keeps related lists in step, which
 * are matched by name, club, group or region. Old keys must therefore be read before cells are
 * overwritten. Sorting or rebuilding a grid ends the life of earlier row numbers, so some
 * functions look the record up again.
 */
#include "editor/record_editor.h"

#include <algorithm>
#include <cmath>

#include "data/check_list_tasks.h"
#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/member_grids.h"
#include "data/name_tables.h"
#include "data/panel_codes.h"
#include "data/renames.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/files/data_path.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"

namespace tw {

namespace {

constexpr std::string_view kSet = "1";
constexpr std::string_view kClear = "0";

std::string_view Flag(bool on) { return on ? kSet : kClear; }

// Pads one-character numbers only: 5 gives "05", while 12 and 100 stay as they are.
std::string TwoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() == 1 ? "0" + text : text;
}

bool HasDigit(std::string_view text) {
    return std::ranges::any_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Built at the first call and shared by reference from then on. Accented captions go through _w to
// become code page 1252 text; other messages here write such bytes directly, as in \xE9.
const std::array<EditorPageInfo, EditorPage::Count>& EditorPages() {
    static const std::array<EditorPageInfo, EditorPage::Count> pages{{
        {"CheckList",
         {"Edit / New Task", "Éditer - nouvelles tâches"_w},
         260,
         206,
         "CheckListDate",
         11},
        {"Timetable",
         {"Edit / New Event", "Éditer - nouvelle épreuve"_w},
         1010,
         654,
         "TimeTableEventCode",
         12},
        {"CompetitionDates",
         {"Competition Dates", "Dates des compétitions"_w},
         370,
         300,
         "CompetitionStart",
         22},
        {"Fees", {"Fees", "Honoraires"}, 290, 348, "", 22},
        {"Apps",
         {"Application Location", "Localisation des applications"},
         260,
         180,
         "FilePathEdit",
         29},
        {"Participant",
         {"Competitor Information", "Renseignements sur les compétitrices"_w},
         480,
         470,
         "Last_Name",
         13},
        {"DiveList", {"Multiple Figures/Routines", "Figures/Routines multiples"}, 420, 300, "", 0},
        {"Event_Type",
         {"Select an Event", "Sélectionner une épreuve"_w},
         316,
         580,
         "EventGroup",
         12},
        {"JudgesPage",
         {"Official Information", "Renseignements sur les officiels"},
         260,
         320,
         "JudgeLast_Name",
         19},
        {"JudgeList", {"", ""}, 640, 728, "", 19},
        {"EventList", {"", ""}, 0, 0, "", 0, false},
        {"PointsPage", {"", ""}, 0, 0, "", 0, false},
        {"ClubLookup", {"Lookup", "Recherche"}, 300, 420, "SearchTeam", 0},
        {"PageSelector", {"", ""}, 0, 0, "", 0, false},
        {"EventFile", {"", ""}, 0, 0, "", 0, false},
        {"EditList", {"Codes", "Codes"}, 270, 240, "ClubCountryName", 0},
        {"Booklet", {"Booklet Settings", "Installation du livret"}, 550, 700, "", 32},
        {"ImportMeet", {"Import Options", "Options d`importation"}, 350, 266, "", 0},
        {"NewComp", {"New Competition", "Nouvelle compétition"_w}, 350, 300, "", 0},
        {"DDEditor", {"Figures", "Figures"}, 400, 280, "EditCode", 0},
        {"BaseMarkEditor", {"Edit DD", "Modifier DD"}, 800, 400, "", 0},
    }};
    return pages;
}

EditorButtonPlaces EditorButtonPositions(int width, int okWidth, int cancelWidth, int deleteWidth) {
    // With a width of 400 and three buttons 80 wide, OK starts at 77, Cancel at 235 and Delete at
    // 156. The formula counts the OK width twice, so the gaps are even only while OK and Cancel
    // are equally wide.
    const int okLeft = (width - 2 * okWidth - 8) / 3;
    return {okLeft, width - cancelWidth - okLeft - 8, (width - deleteWidth - 8) / 2};
}

std::string InsertAt(std::string_view text, int caret, std::string_view letter) {
    // The caret is held within the text: with "abc", caret 1 inserts after the "a", a negative
    // caret at the front and caret 9 at the end. The negative case is settled before the cast to
    // an unsigned size.
    const size_t at = std::min(static_cast<size_t>(std::max(caret, 0)), text.size());
    return std::string(text.substr(0, at)) + std::string(letter) + std::string(text.substr(at));
}

// Positions in this list are not indexes of AgeGroupTable, because groups not in use are left out:
// with entries 0 and 2 in use, entry 2 is item 1. SelectAgeGroupItem and SelectedAgeGroupIndex
// convert between a stored group and its position.
std::vector<std::string> AgeGroupItems(const MainFormStore& store) {
    std::vector<std::string> items;
    for (const AgeGroups& group : store.AgeGroupTable)
        if (group.inUse && group.name != "unused") items.push_back(group.alternateName);
    return items;
}

// ---- Check-list task page ----

std::optional<TaskFields> TaskToEdit(const StringGrid& grid, int row, Date today) {
    // Row 0 is the heading, so it has no task to open.
    if (row <= 0 || row >= grid.RowCount()) return std::nullopt;
    // The add line opens as an uncompleted task with today's date and no text.
    if (row == 1) return TaskFields{0, FormatDateFile(today), ""};
    return TaskFields{grid.Cell(CheckListCol::Complete, row) == kTaskCompleted ? 1 : 0,
                      grid.Cell(CheckListCol::Date, row), grid.Cell(CheckListCol::Task, row)};
}

// Returns true only when the edited task is one that carries a competition date, whose new value
// has then been copied to the settings. A removal or a row outside the grid returns false.
bool ApplyTaskEdit(MainFormStore& store, int row, const TaskFields& fields, bool remove) {
    StringGrid& grid = store.GridCheckList;
    if (row <= 0 || row >= grid.RowCount()) return false;
    if (remove) {
        // The add line is no task: it cannot go.
        if (row >= kFirstTaskRow) grid.DeleteRow(row);
        return false;
    }
    const std::string status = std::to_string(fields.status);
    if (row == 1) {
        // Setting the row just past the end appends it. The add line itself stays unchanged for
        // the next new task.
        grid.SetRow(grid.RowCount(),
                    {status, fields.date, fields.task, std::string(TaskKind::Added)});
    } else {
        grid.SetCell(CheckListCol::Complete, row, status);
        grid.SetCell(CheckListCol::Date, row, fields.date);
        grid.SetCell(CheckListCol::Task, row, fields.task);
    }
    // `row` still names the edited line, as sorting has not happened yet. This is a reference into
    // the grid, not a copy.
    const std::string& kind = grid.Cell(CheckListCol::Fixed, row);
    if (kind == TaskKind::CompetitionStart) store.Settings.Start = fields.date;
    if (kind == TaskKind::CompetitionEnd) store.Settings.End = fields.date;
    // Settled before the sort, after which `kind` could refer to another task's cell.
    const bool datesChanged = IsCompetitionDateTask(kind);
    SortTasksByDate(grid);
    return datesChanged;
}

// ---- Timetable event page ----

bool IsTechnicalRound(int roundType) {
    // Wider than the technical test in DefaultFactorsFor, which takes rounds 2 and 3 alone.
    return roundType == 2 || roundType == 3 || roundType == 9 || roundType == 10;
}

// Type 0 is figures and any type above 0 a routine. A negative type, with no event chosen yet,
// shows neither the routine boxes nor the figures count.
TimetableVisibility TimetableControlsShown(int eventType, bool use3Panels) {
    return {.routineBoxes = eventType > 0,
            .textOption = eventType > 0 && use3Panels,
            .figuresCount = eventType == 0,
            .techElements = use3Panels};
}

// Empties the carry-over fields whose boxes are hidden, so that a choice made earlier for a
// routine is not stored with a figures event.
void ApplyTimetableVisibility(TimetableEventFields& fields) {
    if (TimetableControlsShown(fields.event, fields.use3Panels).routineBoxes) return;
    fields.carryOverCode.clear();
    fields.useFigures = false;
}

std::array<std::string, 6> TimetablePanelLabels(bool learnToTrain, int language) {
    std::array<std::string, 6> labels;
    // The six labels are entries 6 to 11 of PanelNameTable.
    for (size_t k = 0; k < 6; ++k) labels[k] = std::string(PanelNameTable[6 + k].In(language));
    // These three names replace the first labels in either language.
    if (learnToTrain) {
        labels[0] = "Execution";
        labels[1] = "Artistic Impression";
        labels[2] = "Synchronization";
    }
    return labels;
}

// Replaces the characters Windows does not allow in a file name, one for one: "Free 1/2" becomes
// "Free 1_2". The length stays the same.
std::string CleanReportingName(std::string_view name) {
    std::string cleaned(name);
    for (char& c : cleaned)
        if (std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos) c = '_';
    return cleaned;
}

namespace {

// The defaults of the 2022 system by event and age group. A free routine's row is found by the
// group's name; a later matching test of the same class wins, so "JUNIOR 12" takes the "12" row.
struct FactorRow {
    int eventType;  // -1: any individual event
    std::string_view groupTest;
    DefaultFactors defaults;
};

constexpr DefaultFactors kAcrobaticRoutine{{"0.0", "0.0", "0.6", "1.2", "1.0", "1.2"}, 0, 0, 7, 0};

// Searched by event type alone; the empty group test is not looked at. An event without a row here
// gets no defaults for a technical round.
constexpr FactorRow kTechnicalRows[] = {
    {1, "", {{"1.0", "0.2", "0.0", "1.4", "1.2", "1.4"}, 5, 1, 0, 0}},
    {2, "", {{"1.1", "0.2", "1.0", "1.6", "1.4", "1.6"}, 5, 1, 1, 0}},
    {3, "", {{"1.0", "0.2", "0.8", "1.5", "1.3", "1.5"}, 5, 2, 1, 0}},
    {9, "", {{"1.0", "0.2", "0.0", "1.4", "1.2", "1.4"}, 5, 1, 0, 0}},
    {12, "", {{"1.0", "0.2", "0.8", "1.3", "1.1", "1.3"}, 3, 2, 2, 0}},
};

// Row order matters within an event class: the search keeps the last match, so a row moved up can
// lose to a broader one. Event 4 has no "SENIOR" row, so a group named only "SENIOR" gets no
// defaults there.
constexpr FactorRow kFreeRows[] = {
    {-1, "SENIOR", {{"0.0", "0.3", "0.0", "1.4", "1.2", "1.4"}, 0, 6, 0, 0}},
    {-1, "YOUTH", {{"0.0", "0.4", "0.0", "1.4", "1.2", "1.4"}, 0, 5, 0, 160}},
    {-1, "12", {{"0.0", "0.5", "0.0", "1.4", "1.2", "1.4"}, 0, 4, 0, 140}},
    {2, "SENIOR", {{"0.0", "0.3", "0.8", "1.6", "1.4", "1.6"}, 0, 6, 2, 0}},
    {2, "YOUTH", {{"0.0", "0.3", "1.3", "1.2", "1.0", "1.2"}, 0, 5, 1, 140}},
    {2, "12", {{"0.0", "0.5", "1.6", "1.2", "1.0", "1.2"}, 0, 4, 1, 140}},
    {12, "SENIOR", {{"0.0", "0.3", "1.0", "2.2", "2.0", "2.2"}, 0, 4, 3, 0}},
    {12, "YOUTH", {{"0.0", "0.3", "1.2", "1.8", "1.6", "1.8"}, 0, 3, 2, 160}},
    {12, "12", {{"0.0", "0.5", "1.4", "1.6", "1.4", "1.6"}, 0, 3, 2, 160}},
    {3, "SENIOR", {{"0.0", "0.3", "0.6", "1.8", "1.6", "1.8"}, 0, 6, 3, 0}},
    {3, "YOUTH", {{"0.0", "0.4", "0.6", "1.4", "1.2", "1.4"}, 0, 5, 3, 180}},
    {3, "12", {{"0.0", "0.7", "0.7", "1.2", "1.0", "1.2"}, 0, 4, 3, 150}},
    {4, "YOUTH", {{"0.0", "0.4", "0.5", "1.8", "1.6", "1.8"}, 0, 5, 4, 0}},
    {4, "12", {{"0.0", "0.6", "0.7", "1.8", "1.6", "1.8"}, 0, 5, 3, 0}},
};

// "SENIOR" rows stand for the junior and senior groups alike.
bool GroupMatches(std::string_view group, std::string_view test) {
    // The test may stand anywhere in the name, and `group` must already be in capitals;
    // DefaultFactorsFor sees to that.
    if (test == "SENIOR")
        return group.find("JUNIOR") != std::string_view::npos ||
               group.find("SENIOR") != std::string_view::npos;
    return group.find(test) != std::string_view::npos;
}

}  // namespace

std::optional<DefaultFactors> DefaultFactorsFor(int eventType, int roundType,
                                                std::string_view groupName) {
    // Comes before the round is looked at, so event 14 gets these values in any round and for any
    // group.
    if (eventType == 14) return kAcrobaticRoutine;
    if (roundType == 2 || roundType == 3) {
        for (const FactorRow& row : kTechnicalRows)
            if (row.eventType == eventType) return row.defaults;
        return std::nullopt;
    }
    // Of the remaining rounds, only these four have defaults. An empty result tells the caller
    // that there is nothing to apply.
    if (roundType != 0 && roundType != 1 && roundType != 4 && roundType != 5) return std::nullopt;
    const std::string group = UpperCase1252(groupName);
    const bool individual = IsIndividualEvent(std::to_string(eventType));
    std::optional<DefaultFactors> found;
    // No early exit: each later match replaces the one before, which the order of kFreeRows relies
    // on.
    for (const FactorRow& row : kFreeRows) {
        const bool sameClass = row.eventType == -1 ? individual : row.eventType == eventType;
        if (sameClass && GroupMatches(group, row.groupTest)) found = row.defaults;
    }
    return found;
}

void ApplyDefaultFactors(TimetableEventFields& fields, const DefaultFactors& defaults) {
    for (size_t k = 0; k < 6; ++k) fields.factors[k] = std::string(defaults.factors[k]);
    fields.requiredElements = defaults.requiredElements;
    fields.hybrids = defaults.hybrids;
    fields.acrobatics = defaults.acrobatics;
    // A percentage of 0 means the defaults say nothing about carrying over, so what the fields
    // already hold stays. A percentage such as 160 also ticks the use of figures scores.
    if (defaults.carryOverPercent != 0) {
        fields.carryOverPercent = defaults.carryOverPercent;
        fields.useFigures = true;
    }
}

std::optional<Bilingual> CheckCompetitionDates(std::string_view start, std::string_view end) {
    // Both texts must be dates before they can be compared. Equal dates pass, so a one-day
    // competition is allowed.
    const std::optional<Date> first = ParseDateFile(start);
    const std::optional<Date> last = ParseDateFile(end);
    if (!first || !last)
        return Bilingual{"Choose the competition's first and last days on the calendars.",
                         "Choisissez le premier et le dernier jour de la comp\xE9tition dans les "
                         "calendriers."};
    if (*last < *first)
        return Bilingual{"The competition cannot end before it starts.",
                         "La comp\xE9tition ne peut pas finir avant de commencer."};
    return std::nullopt;
}

// Gathers all complaints instead of stopping at the first, so the operator can correct them
// together. Only messages added through `refuse` block saving; one pushed directly to the list is
// a warning. A deletion is not checked.
EditorCheck CheckTimetableEvent(const TimetableEventFields& fields, bool deleting,
                                std::string_view firstDay, std::string_view lastDay) {
    EditorCheck check;
    if (deleting) return check;
    auto refuse = [&](Bilingual message) {
        check.messages.push_back(std::move(message));
        check.refused = true;
    };
    if (const std::optional<Date> day = ParseDateFile(fields.day); !day) {
        refuse({"The event's day \"" + fields.day + "\" is not a date: choose it on the calendar.",
                "Le jour de l`\xE9preuve \"" + fields.day +
                    "\" n`est pas une date: choisissez-le dans le calendrier."});
    } else {
        // The day is held against the competition's period only when both ends are dates;
        // otherwise a valid day passes. The first and last days themselves are allowed.
        const std::optional<Date> first = ParseDateFile(firstDay);
        const std::optional<Date> last = ParseDateFile(lastDay);
        if (first && last && (*day < *first || *last < *day))
            refuse({"The event's day must be a day of the competition, from " +
                        std::string(firstDay) + " to " + std::string(lastDay) + ".",
                    "Le jour de l`\xE9preuve doit \xEAtre un jour de la comp\xE9tition, du " +
                        std::string(firstDay) + " au " + std::string(lastDay) + "."});
    }
    // An event without its kind or its phase would be stored as "-1" and belong to no list.
    if (fields.event < 0)
        refuse({"Choose the event.", "Choisissez l`\xE9preuve."});
    if (fields.type < 0)
        refuse({"Choose the phase.", "Choisissez la phase."});
    // A position outside the list becomes an empty text. It then fails the tests for a figures
    // panel, for a 2022 panel and for 3 panels, instead of reading past the table.
    const std::string_view choice =
        fields.panels >= 0 && fields.panels < static_cast<int>(kPanelChoiceTexts.size())
            ? kPanelChoiceTexts[static_cast<size_t>(fields.panels)]
            : std::string_view();
    // The first character of the choice's text tells its kind: '4' for figures panels, '3' for the
    // 3-panel option.
    const char first = choice.empty() ? '\0' : choice.front();

    if (fields.event == 0) {
        if (first != '4')
            refuse({"Invalid Judge Panel Assignment. Please choose a (figures) choice of panels",
                    "Panel de juges non-valide. SVP choisir un option (figures)"});
        if (fields.use2022)
            refuse({"3-Judge system is not valid for Figures. Fix it!",
                    "Systeme de 3 juges est non-valide pour figures. repair-le!"});
    }
    if (fields.use2022) {
        // The three counts together must be from 1 to 12: 5 + 4 + 3 passes, 5 + 5 + 3 is refused.
        const int elements = fields.requiredElements + fields.hybrids + fields.acrobatics;
        if (elements == 0)
            refuse({"A minimum of 1 Element is required with the new scoring system.",
                    "Un minimum de 1 element est requise avec le nouveau systeme de pointage."});
        if (elements > 12)
            refuse({"A maximum of 12 Elements with the new scoring system.",
                    "Un maximum de 12 elements avec le nouveau systeme de pointage."});
        if (choice.find("2022") == std::string_view::npos)
            refuse({"The new scoring system requires a panel of judges with (2022-2025)",
                    "Le nouveau systeme de pointage a besoin d`une panneaux de juges avec "
                    "(2022-2025)"});
    }
    // Added without `refuse`, so the event can still be saved. The "." looked for is what
    // FillTimetableFields puts in each element of a new event, and a single one left is enough for
    // the warning.
    if (fields.use3Panels && IsTechnicalRound(fields.type) &&
        std::ranges::any_of(fields.elementDD,
                            [](const std::string& dd) { return Trim(dd) == "."; }))
        check.messages.push_back(
            "This technical routine does not have 5 technical elements assigned to it.\r"
            "You should fix it.\rClosing anyway!");
    if (fields.use3Panels) {
        // Free and technical weights must each total 100, as 40 + 30 + 30 does. Both sets are
        // tested whatever the round, so the set the event does not use has to add up too.
        auto sum = [](const std::array<int, 3>& weights) {
            return weights[0] + weights[1] + weights[2];
        };
        if (sum(fields.free) != 100)
            refuse(
                {"You are using the 3-panel option\rand your Free Routines % do not add up to "
                 "100%",
                 "Vous utilisez l`option de 3 ateliers\ret le % de vos routines libre "
                 "n`additionne pas 100%"});
        if (sum(fields.tech) != 100)
            refuse(
                {"You are using the 3-panel option\rand your Technical Routines % do not add "
                 "up to 100%",
                 "Vous utilisez l`option de 3 ateliers\ret le % de vos routines technique "
                 "n`additionne pas 100%"});
        if (first != '3')
            refuse({"You are using the 3-panel option\rand you have not chosen 3 panels of judges",
                    "Vous utilisez l`option 3 ateliers\ret vous n`avez pas choisi 3 ateliers de "
                    "juges"});
    }
    // Either source of carried scores, figures or another event, needs a percentage. The reverse,
    // a percentage without a source, is not refused here: StoreTimetableEvent sets it to zero.
    if ((fields.useFigures || !Trim(fields.carryOverCode).empty()) && fields.carryOverPercent == 0)
        refuse(
            {"You have chosen to carry over scores but have left the percentage at 0%",
             "Vous avez choisi de reporter les pointages, mais le pourcentage est demeuré à 0%"_w});
    if (fields.use3Panels && fields.use2022)
        refuse({"You have chosen both scoring options. Choose one.",
                "Vous avez choisi les deux systemes de pointage. Choisir une."});
    if (fields.use3Panels && fields.textOption < 2)
        refuse({"Please choose the correct Routine Text Option.",
                "SVP choisissez la bonne Textes pour routines."});
    // The counterpart of the test above for events with 3 panels: together they make the option
    // and the choice of panels agree.
    if (!fields.use3Panels && first == '3')
        refuse(
            {"You are NOT using the 3-panel option\rand you have chosen 3 panels of "
             "judges.\rPlease make a different selection.",
             "Vous n`utilisez PAS l`option de 3 ateliers\ret vous avez choisi 3 ateliers de "
             "juges.\rS`il vous plaît faire une autre sélection."_w});
    return check;
}

namespace {

// The blank first item means no merging. It moves each group one place down from its position in
// AgeGroupItems, so positions from the two lists must not be mixed.
std::vector<std::string> MergeGroupItems(const MainFormStore& store) {
    std::vector<std::string> items{""};
    std::ranges::copy(AgeGroupItems(store), std::back_inserter(items));
    return items;
}

// Indexed by factor, 0 to 5, for both reading and storing, so one order serves both directions.
constexpr std::array<int, 6> kFactorCols = {TimeTableCol::Factor1, TimeTableCol::Factor2,
                                            TimeTableCol::Factor3, TimeTableCol::Factor4,
                                            TimeTableCol::Factor5, TimeTableCol::Factor6};
constexpr std::array<std::string_view, 6> kFactorDefaults = {"0.5", "1.0", "0.5",
                                                             "1.0", "1.0", "1.0"};

}  // namespace

// For an existing event, copies the row into the fields, turning stored codes into the positions
// the page's lists use. StoreTimetableEvent does the reverse, so a change to a column's format
// belongs in both.
void FillTimetableFields(MainFormStore& store, int row, TimetableEventFields& fields) {
    StringGrid& table = store.GridTimeTable;
    // Only the fields named here are set for a new event. The others keep what the caller passed
    // in, so values left from an earlier event carry over to the new one.
    if (row == 1) {
        fields.elementDD.fill(".");
        fields.elementName.fill("");
        fields.factors = {"0.8", "1.0", "1.0", "1.0", "1.0", "1.0"};
        // The first event, or one after a day that was no date, starts on the first day.
        if (table.RowCount() <= 2 || !ParseDateFile(fields.day)) fields.day = store.Settings.Start;
        return;
    }
    using namespace TimeTableCol;
    auto cell = [&](int col) -> const std::string& { return table.Cell(col, row); };
    auto number = [&](int col) { return StrToInt(cell(col)); };
    const std::vector<std::string> groups = AgeGroupItems(store);
    fields.code = cell(Code);
    fields.day = cell(Day);
    fields.time = cell(Start);
    fields.group = SelectAgeGroupItem(groups, store.AgeGroupTable, cell(Group));
    fields.event = number(Event);
    fields.type = number(Type);
    fields.reportingName = cell(ReportingName);
    // The table stores a panel code, the page a position in its list of choices. PanelChoiceToCode
    // turns it back when the event is stored.
    fields.panels = PanelCodeToChoice(number(Panels));
    fields.figuresCount = number(FiguresCount);
    fields.secondsDeck = number(SecondsDeck);
    fields.minutesRoutine = number(MinutesRoutine);
    fields.secondsRoutine = number(SecondsRoutine);
    fields.minutesBreak = number(MinutesBreak);
    fields.secondsBreak = number(SecondsBreak);
    fields.carryOverCode = cell(CarryOverCode);
    fields.carryOverPercent = number(CarryOverPercent);
    fields.textOption = number(TextOption);
    // Looked up in the list with the blank first item, so position 0 means no merging.
    fields.mergeGroup =
        SelectAgeGroupItem(MergeGroupItems(store), store.AgeGroupTable, cell(MergeGroup));
    fields.useFigures = cell(CarryOverFigures) == kSet;
    fields.secondsWalkOn = number(SecondsWalkOn);
    fields.use2022 = cell(AwardSystem2022) == kSet;
    // An element count that is no number reads as 5.
    fields.requiredElements = StrToIntDef(cell(Tech1), 5);
    fields.hybrids = StrToIntDef(cell(Tech2), 5);
    fields.acrobatics = StrToIntDef(cell(Tech3), 5);
    for (size_t k = 0; k < 6; ++k) {
        // A factor that is not a number is replaced in the timetable itself, so merely opening the
        // event can change its row. NAN is the fallback because an ordinary number could not be
        // told from a stored one.
        if (std::isnan(StrToFloatDef(cell(kFactorCols[k]), NAN)))
            table.SetCell(kFactorCols[k], row, "1.0");
        const std::string& factor = cell(kFactorCols[k]);
        fields.factors[k] = HasDigit(factor) ? factor : std::string(kFactorDefaults[k]);
    }
    fields.use3Panels = cell(PanelSystem3) == kSet;
    for (int k = 0; k < 3; ++k) {
        fields.free[static_cast<size_t>(k)] = number(Free1 + k);
        fields.tech[static_cast<size_t>(k)] = number(TechR1 + k);
    }
    // One cell holds both parts, joined by "^" when the event is stored: part 1 is the DD and part
    // 2 the name.
    for (int k = 0; k < 5; ++k) {
        fields.elementDD[static_cast<size_t>(k)] = TimetableElementPart(cell(Element1 + k), 1);
        fields.elementName[static_cast<size_t>(k)] = TimetableElementPart(cell(Element1 + k), 2);
    }
    // The box counts only under scoring rules 0, here and again when storing.
    fields.customFiguresTitles =
        store.Settings.ScoringRules == 0 && cell(CustomFiguresTitles) == kSet;
    // A blank cell leaves the number already in the fields.
    for (int k = 0; k < 4; ++k)
        if (!Trim(cell(Panel1 + k)).empty())
            fields.panelJudges[static_cast<size_t>(k)] = number(Panel1 + k);
    const int dtc = number(DTCCount);
    // Counts from 0 to 3 are kept; any other, such as -1 or 4, becomes 1.
    fields.dtcCount = dtc >= 0 && dtc < 4 ? dtc : 1;
}

// Returns the row where the event ends up after sorting, or 0 for a deletion. `fields` is a copy,
// so the corrections made here reach the timetable but not the caller's fields. The checks of
// CheckTimetableEvent are not repeated.
int StoreTimetableEvent(MainFormStore& store, Ui& ui, int row, TimetableEventFields fields,
                        bool deleting) {
    // A combination the option does not support is corrected and reported, not refused. Routines
    // lose it in a technical round, figures with any panel code other than 7.
    if (fields.customFiguresTitles) {
        if (fields.event != 0 && IsTechnicalRound(fields.type)) {
            fields.customFiguresTitles = false;
            ui.Message(MessageKind::Information,
                       "Sorry, the L2T routine option can only be used with Free Routines.\r"
                       "The box has been unchecked.");
        } else if (fields.event == 0 && PanelChoiceToCode(fields.panels) != 7) {
            fields.customFiguresTitles = false;
            ui.Message(MessageKind::Information,
                       "Sorry, the L2T figures option can only be used with 4 x 3 (figures).\r"
                       "The box has been unchecked.");
        }
    }
    StringGrid& table = store.GridTimeTable;
    if (deleting) {
        // The heading and the add line stay; for them the call does nothing and still returns 0.
        if (row >= 2) table.DeleteRow(row);
        return 0;
    }
    // Makes the phase fit the event. The first group always has phase 6, events 9 and 13 keep what
    // was chosen, and for the others phase 6 is turned into 1.
    switch (fields.event) {
        case 0:
        case 6:
        case 7:
        case 8:
        case 10:
            fields.type = 6;
            break;
        case 9:
        case 13:
            break;
        default:
            if (fields.type == 6) fields.type = 1;
    }
    const bool routine = fields.event != 0;
    // A percentage without a source of scores has no use, so it is cleared with a notice. Figures
    // events are left out because their percentage is written as "0" further down in any case.
    if (routine && Trim(fields.carryOverCode).empty() && !fields.useFigures &&
        fields.carryOverPercent != 0) {
        ui.Message(MessageKind::Information,
                   "Carry Over Percent was set to zero because either\r"
                   "The Use Figures Scores box was not checked or\r"
                   "No Carry Over Event Code was specified.");
        fields.carryOverPercent = 0;
    }
    const bool adding = row < 2;
    // The new row is created at the end first; from here on, adding and editing write their cells
    // in the same way.
    if (adding) {
        row = table.RowCount();
        table.SetRowCount(row + 1);
    }
    using namespace TimeTableCol;
    auto set = [&](int col, std::string text) { table.SetCell(col, row, std::move(text)); };
    // For figures the times are stored as zero whatever the fields hold. For routines seconds take
    // two digits and minutes do not: 3 minutes 5 seconds is stored as "3" and "05".
    auto seconds = [&](int value) { return routine ? TwoDigits(value) : std::string("00"); };
    auto minutes = [&](int value) { return routine ? std::to_string(value) : std::string("0"); };
    set(Code, fields.code);
    set(Day, fields.day);
    set(Start, fields.time);
    set(Group,
        SelectedAgeGroupIndex(AgeGroupItems(store), fields.group, store.AgeGroupTable, false));
    set(Event, std::to_string(fields.event));
    set(Type, std::to_string(fields.type));
    set(ReportingName, Trim(fields.reportingName));
    set(Panels, std::to_string(PanelChoiceToCode(fields.panels)));
    set(FiguresCount, std::to_string(fields.figuresCount));
    set(SecondsDeck, seconds(fields.secondsDeck));
    set(MinutesRoutine, minutes(fields.minutesRoutine));
    set(SecondsRoutine, seconds(fields.secondsRoutine));
    set(MinutesBreak, minutes(fields.minutesBreak));
    set(SecondsBreak, seconds(fields.secondsBreak));
    set(CarryOverCode, fields.useFigures ? std::string() : fields.carryOverCode);
    set(CarryOverPercent, routine ? std::to_string(fields.carryOverPercent) : "0");
    set(TextOption, std::to_string(fields.textOption));
    set(MergeGroup, fields.mergeGroup <= 0
                        ? std::string(kClear)
                        : SelectedAgeGroupIndex(MergeGroupItems(store), fields.mergeGroup,
                                                store.AgeGroupTable, true));
    set(CarryOverFigures, std::string(Flag(fields.useFigures)));
    // Only a new event starts with this cell empty; an edited one keeps the contents it had.
    if (adding) set(Judge, "");
    set(SecondsWalkOn, seconds(fields.secondsWalkOn));
    set(AwardSystem2022, std::string(Flag(fields.use2022)));
    set(Tech1, std::to_string(fields.requiredElements));
    set(Tech2, std::to_string(fields.hybrids));
    set(Tech3, std::to_string(fields.acrobatics));
    for (size_t k = 0; k < 6; ++k) set(kFactorCols[k], fields.factors[k]);
    set(PanelSystem3, std::string(Flag(fields.use3Panels)));
    for (int k = 0; k < 3; ++k) {
        set(Free1 + k, std::to_string(fields.free[static_cast<size_t>(k)]));
        set(TechR1 + k, std::to_string(fields.tech[static_cast<size_t>(k)]));
    }
    // Written as DD, "^" and name, the form FillTimetableFields splits again. The "^" is there
    // even when both parts are blank.
    for (int k = 0; k < 5; ++k)
        set(Element1 + k, Trim(fields.elementDD[static_cast<size_t>(k)]) + "^" +
                              Trim(fields.elementName[static_cast<size_t>(k)]));
    set(CustomFiguresTitles,
        std::string(Flag(store.Settings.ScoringRules == 0 && fields.customFiguresTitles)));
    for (int k = 0; k < 4; ++k)
        set(Panel1 + k, std::to_string(fields.panelJudges[static_cast<size_t>(k)]));
    // Like the judge cell, the status is set only for a new event, so editing does not reset it.
    if (adding) set(EventStatus, "");
    set(DTCCount, std::to_string(fields.dtcCount));

    // A copy of the whole row, taken before sorting moves it. The event is then found by comparing
    // all its cells; if two rows are identical, the first is returned.
    const std::vector<std::string> stored = table.Row(row);
    SortTimeTable(table);
    for (int found = 2; found < table.RowCount(); ++found)
        if (table.Row(found) == stored) return found;
    return row;
}

// ---- Participant page: swimmers ----

ClubLetters FillClubLetters(const MembershipFormStore& members, std::string_view club) {
    // Offers the names of the participating clubs, sorted. The club asked for is added when it is
    // not among them, so a swimmer's own club can always be shown.
    ClubLetters letters;
    const StringGrid& part = members.GridPartClubs;
    for (int row = 1; row < part.RowCount(); ++row)
        if (!part.Cell(ClubCol::Name, row).empty())
            letters.items.push_back(part.Cell(ClubCol::Name, row));
    // Decided before the asked-for club is added: typing is allowed when no club takes part, even
    // though the list may then show one item.
    letters.typingAllowed = letters.items.empty();
    if (!Trim(club).empty() && std::ranges::find(letters.items, club) == letters.items.end())
        letters.items.emplace_back(club);
    std::ranges::sort(letters.items);
    // Selects the first club in the sorted list, not necessarily the one asked for;
    // OpenSwimmerEditor then makes its own selection.
    letters.selected = letters.items.empty() ? -1 : 0;
    return letters;
}

std::vector<std::string> CountryItems(const MainFormStore& store) {
    std::vector<std::string> items;
    // Without a list path, or when the file cannot be read, the result is an empty list and no
    // error.
    if (store.CountryListPath.empty()) return items;
    if (auto lines = ReadTextLines(store.CountryListPath)) {
        // The file's first line is left out. The test for an empty file is needed because begin()
        // + 1 would then lie beyond the end.
        if (!lines->empty()) items.assign(lines->begin() + 1, lines->end());
    }
    std::ranges::sort(items);
    return items;
}

// Blanks stand where digits are still to be typed, 4 characters for a year and 10 for a date.
// MaskedCaretAfterClick looks for the first of these blanks.
std::string EmptyBirth(bool yearOnly) { return yearOnly ? "    " : "    -  -  "; }

Caption BirthLabel(bool yearOnly) {
    return yearOnly ? Caption{"YOB (yyyy)", "Année (aaaa)"_w}
                    : Caption{"Birthdate (yyyy-mm-dd)", "DDN (aaaa-mm-jj)"};
}

namespace {

// Gives the position of the first match, or -1, which the pages use for no selection.
int FindItem(const std::vector<std::string>& items, auto matches) {
    const auto found = std::ranges::find_if(items, matches);
    return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

int CountryItem(const std::vector<std::string>& countries, std::string_view code) {
    // An item begins with its code in three characters, so "CAN Canada" is found by "CAN".
    // Trimming lets a shorter code followed by a blank match as well.
    return FindItem(countries, [&](const std::string& item) {
        return Trim(std::string_view(item).substr(0, 3)) == code;
    });
}

}  // namespace

// A null `grid` opens the page for a new swimmer, and `row` is then not read. Otherwise the fields
// come from that row of the caller's grid.
SwimmerFields OpenSwimmerEditor(const Competition& competition, std::string_view club,
                                const StringGrid* grid, int row,
                                const std::vector<std::string>& countries) {
    const MainFormStore& store = competition.main;
    SwimmerFields fields;
    fields.club = FillClubLetters(competition.members, club);
    fields.yearOnly = store.Settings.ReportBirthYear;
    for (int type = 0; type < kEventTypeCount; ++type)
        fields.eventEnabled[static_cast<size_t>(type)] =
            store.EventTable[static_cast<size_t>(type)].inUse;
    const std::vector<std::string> groups = AgeGroupItems(store);
    if (!grid) {
        fields.birth = EmptyBirth(fields.yearOnly);
        // Event 0 is ticked in advance when it is in use, unless figures are entered manually.
        if (!store.Settings.ManualFigures && store.EventTable[0].inUse) fields.events[0] = true;
        if (const int found = FindItem(fields.club.items,
                                       [&](const std::string& item) { return Trim(item) == club; });
            found >= 0)
            fields.club.selected = found;
        // Scoring rules 0 and 2 suggest a home country for a new swimmer. Under other rules, or
        // when the list lacks the country, the text stays empty.
        const std::string_view home = store.Settings.ScoringRules == 0   ? "CAN"
                                      : store.Settings.ScoringRules == 2 ? "USA"
                                                                         : "";
        if (const int found = home.empty() ? -1 : CountryItem(countries, home); found >= 0)
            fields.countryText = countries[static_cast<size_t>(found)];
        fields.active = true;
    } else {
        using namespace SwimmerCol;
        auto [lastName, firstName] = SplitStoredName(grid->Cell(Name, row));
        fields.lastName = std::move(lastName);
        fields.firstName = std::move(firstName);
        fields.number = grid->Cell(Number, row);
        // The full stored date is kept beside the shown one, which may be only its year, so that
        // StoredBirth can put the month and day back.
        fields.storedBirth = grid->Cell(BirthDate, row);
        fields.birth = fields.yearOnly ? fields.storedBirth.substr(0, 4) : fields.storedBirth;
        const std::string clubCell = Trim(grid->Cell(Club, row));
        fields.club.selected = FindItem(
            fields.club.items, [&](const std::string& item) { return Trim(item) == clubCell; });
        const std::string country = Trim(grid->Cell(Country, row));
        const int found = CountryItem(countries, country);
        // A country missing from the list is shown as its bare code, so saving the record does not
        // lose it.
        fields.countryText = found >= 0 ? countries[static_cast<size_t>(found)] : country;
        fields.group = FindItem(
            groups, [&](const std::string& item) { return item == Trim(grid->Cell(Level, row)); });
        fields.sex = StrToInt(grid->Cell(Gender, row));
        for (int type = 0; type < kEventTypeCount; ++type)
            fields.events[static_cast<size_t>(type)] =
                grid->Cell(FirstEntryFlag + type, row) == kSet;
        fields.active = grid->Cell(Participating, row) == kSet;
    }
    // Without a selected club the text falls back to the club the caller gave.
    fields.clubText = fields.club.selected >= 0
                          ? fields.club.items[static_cast<size_t>(fields.club.selected)]
                          : std::string(club);
    return fields;
}

int MaskedCaretAfterClick(std::string_view shown, int clicked) {
    // Keeps typing without gaps: a click at 9 in "2008-  -  " puts the caret at 5, the first
    // blank. A click before the blank, or in a complete date, is left alone.
    const size_t blank = shown.find(' ');
    if (blank == std::string_view::npos) return clicked;
    return std::min(clicked, static_cast<int>(blank));
}

std::string StoredBirth(const SwimmerFields& fields) {
    // With only years shown, "2008" stored as "2008-05-14" keeps its month and day as long as the
    // year is unchanged. Changed to "2009", the stored birth becomes just that year.
    if (fields.yearOnly && fields.storedBirth.size() > 4 &&
        fields.storedBirth.substr(0, 4) == fields.birth)
        return fields.storedBirth;
    return fields.birth;
}

namespace {

// The page's fields, as every swimmer grid keeps them.
void WriteSwimmer(StringGrid& grid, int row, const SwimmerFields& fields, const std::string& name,
                  const std::string& club, bool withEvents) {
    using namespace SwimmerCol;
    grid.SetCell(Club, row, club);
    grid.SetCell(Participating, row, std::string(Flag(fields.active)));
    grid.SetCell(Name, row, name);
    grid.SetCell(Number, row, Trim(fields.number));
    grid.SetCell(BirthDate, row, StoredBirth(fields));
    // The text may be a whole list item, so only the code at its start is stored: "CAN Canada"
    // becomes "CAN".
    grid.SetCell(Country, row, fields.countryText.substr(0, 3));
    grid.SetCell(Gender, row, std::to_string(fields.sex));
    // When this is off, the entry flags in the grid stay as they were. The group is not written
    // here at all; callers set the Level cell themselves.
    if (withEvents)
        for (int type = 0; type < kEventTypeCount; ++type)
            grid.SetCell(FirstEntryFlag + type, row,
                         std::string(Flag(fields.events[static_cast<size_t>(type)])));
}

}  // namespace

// Returns false after telling the operator why, with no grid changed. Without `old` the swimmer is
// added; with it, the rows matching the old name, club and group are rewritten. `fields.active`
// may be switched on, and the caller sees that.
bool SaveSwimmerRecord(Competition& competition, Ui& ui, SwimmerFields& fields,
                       const std::optional<SwimmerKey>& old, StringGrid& callerGrid) {
    MainFormStore& store = competition.main;
    MembershipFormStore& members = competition.members;
    const bool otherLanguage = store.Settings.OtherLanguage;
    if (Trim(fields.lastName).empty() || Trim(fields.firstName).empty()) {
        ui.Message(MessageKind::Warning, {"Blanks not permitted", "Espace vide non permis"});
        return false;
    }
    // Stored as "Last, First", the form OpenSwimmerEditor splits again. Only the first name has
    // its capitals adjusted.
    const std::string name =
        Trim(fields.lastName) + ", " + ProperCaseName(Trim(fields.firstName), otherLanguage);
    const std::string club = UpperCase(Trim(fields.clubText), CompetitionCodePage(store.Settings));
    const std::vector<std::string> groups = AgeGroupItems(store);
    const std::string group = fields.group >= 0 && fields.group < static_cast<int>(groups.size())
                                  ? groups[static_cast<size_t>(fields.group)]
                                  : std::string();
    // Compares addresses, not contents: a record saved from the competitors grid itself always
    // counts as taking part.
    const bool competitors = &callerGrid == &store.GridCompetitors;

    if (!old) {
        for (int type = 0; type < kEventTypeCount; ++type)
            if (fields.events[static_cast<size_t>(type)] &&
                store.EventTable[static_cast<size_t>(type)].inUse)
                fields.active = true;
        if (competitors) fields.active = true;
        // Reuses a row with the same name, club and group, so adding a swimmer twice does not list
        // her twice. Row 0 from FindSwimmerRow means not found, as that is the heading. The
        // returned row is valid only for the grid passed in.
        auto store_in = [&](StringGrid& grid) {
            int row = FindSwimmerRow(grid, name, club, group);
            if (row == 0) {
                row = grid.RowCount();
                grid.SetRowCount(row + 1);
            }
            WriteSwimmer(grid, row, fields, name, club, true);
            grid.SetCell(SwimmerCol::Level, row, group);
            return row;
        };
        store_in(members.GridAllSwimmers);
        // This row number is used on GridSwimmers below whenever the caller's grid is not the
        // competitors grid, so in that case the caller must pass GridSwimmers.
        const int row = store_in(callerGrid);
        if (competitors) {
            SetSwimmerParticipation(competition, callerGrid, kSet, row);
        } else if (fields.active) {
            SetSwimmerParticipation(competition, members.GridSwimmers, kSet, row);
            // A swimmer who takes part brings her club in: the club of the current row is switched
            // on if it was off. The bounds are tested first because there may be no current club.
            const int clubRow = members.GridClubs.CurrentRow();
            if (clubRow >= 1 && clubRow < members.GridClubs.RowCount() &&
                members.GridClubs.Cell(ClubCol::Participating, clubRow) == kClear)
                SetClubParticipation(members, kSet, clubRow);
        } else {
            SetSwimmerParticipation(competition, members.GridSwimmers, kClear, row);
        }
        if (!competitors) SelectRowByKey(members.GridSwimmers, SwimmerCol::Name, name);
        return true;
    }

    // Looks for a duplicate only when the name changes; with the key unchanged, the search would
    // find the swimmer's own row and refuse each edit.
    if (name != old->name && FindSwimmerRow(callerGrid, name, club, group) != 0) {
        ui.Message(MessageKind::Warning, {"Already exists", "Existe déjà"_w});
        return false;
    }
    if (std::ranges::any_of(fields.events, [](bool on) { return on; })) fields.active = true;
    if (competitors) fields.active = true;
    StringGrid& master = members.GridAllSwimmers;
    // The master list is matched on the group without regard to case, whereas the caller's grid
    // below needs the exact text.
    const std::string oldGroup = UpperCase1252(old->group);
    for (int row = 1; row < master.RowCount(); ++row) {
        if (master.Cell(SwimmerCol::Name, row) == old->name &&
            master.Cell(SwimmerCol::Club, row) == old->club &&
            UpperCase1252(master.Cell(SwimmerCol::Level, row)) == oldGroup) {
            // The entry flags of the master list are left alone on an edit; those of the caller's
            // grid are rewritten below. Neither loop stops at a match, so repeated rows are all
            // updated.
            WriteSwimmer(master, row, fields, name, club, false);
            master.SetCell(SwimmerCol::Level, row, group);
        }
    }
    for (int row = 1; row < callerGrid.RowCount(); ++row) {
        if (callerGrid.Cell(SwimmerCol::Name, row) == old->name &&
            callerGrid.Cell(SwimmerCol::Club, row) == old->club &&
            callerGrid.Cell(SwimmerCol::Level, row) == old->group) {
            WriteSwimmer(callerGrid, row, fields, name, club, true);
            callerGrid.SetCell(SwimmerCol::Level, row, group);
        }
    }
    return true;
}

// ---- Officials page ----

OfficialFields OpenOfficialEditor(const MainFormStore& store, int row) {
    // The heading and the add line both open an empty record.
    if (row <= 1) return {};
    const StringGrid& judges = store.GridJudges;
    auto [lastName, firstName] = SplitStoredName(judges.Cell(JudgeCol::Name, row));
    return {std::move(lastName), std::move(firstName), judges.Cell(JudgeCol::Nation, row),
            judges.Cell(JudgeCol::Participating, row) == kSet};
}

// Adds, edits or deletes an official in the officials grid and the membership lists. A row below 2
// means a new one, for which a deletion does nothing.
void SaveOfficialRecord(Competition& competition, int row, const OfficialFields& fields,
                        bool deleting) {
    MainFormStore& store = competition.main;
    MembershipFormStore& members = competition.members;
    StringGrid& judges = store.GridJudges;
    // Two officials may share a name: the one opened is the one of this row's name and region.
    const std::string oldName = row >= 2 ? judges.Cell(JudgeCol::Name, row) : std::string();
    // Name and region are copied because the rows they come from are rewritten or deleted while
    // the searches below still need the old values.
    const std::string oldRegion = row >= 2 ? judges.Cell(JudgeCol::Nation, row) : std::string();
    // Officials of her name from elsewhere.
    int namesakes = 0;
    for (int r = 1; r < members.GridAllJudges.RowCount(); ++r)
        namesakes += members.GridAllJudges.Cell(JudgeCol::Name, r) == oldName &&
                     members.GridAllJudges.Cell(JudgeCol::Nation, r) != oldRegion;
    // Her rows of `grid`; a list that writes her region otherwise still finds her while no other
    // official bears her name.
    auto openedRows = [&](const StringGrid& grid) {
        // `same` takes the rows that agree in name and region, `named` those that agree in name
        // alone.
        std::vector<int> same, named;
        // GridPartJudges is searched from its row 0; in the other list row 0 is skipped.
        for (int r = &grid == &members.GridPartJudges ? 0 : 1; r < grid.RowCount(); ++r) {
            if (grid.Cell(JudgeCol::Name, r) != oldName) continue;
            (grid.Cell(JudgeCol::Nation, r) == oldRegion ? same : named).push_back(r);
        }
        // A match by name alone is accepted only if there is no exact one and no namesake, since
        // it could otherwise change another official's row.
        return same.empty() && namesakes == 0 ? named : same;
    };
    if (deleting) {
        if (row < 2 || row >= judges.RowCount()) return;
        // Removes one row at most from each list, even when several match.
        for (StringGrid* grid : {&members.GridAllJudges, &members.GridPartJudges})
            if (const std::vector<int> rows = openedRows(*grid); !rows.empty())
                DeleteGridRow(*grid, rows.front());
        DeleteGridRow(judges, row);
        return;
    }
    std::string lastName = Trim(fields.lastName);
    // A name that would sort above the new-record line takes a name the operator can find.
    const std::string_view newRecord =
        store.Settings.Language == kFrench ? "<<nouveau>>" : "<<new>>";
    // An empty last name also sorts below the line, as does one starting with a digit, so both are
    // stored as "Judge".
    if (lastName < newRecord) lastName = "Judge";
    const std::string name =
        lastName + ", " + ProperCaseName(Trim(fields.firstName), store.Settings.OtherLanguage);
    const std::string active(Flag(fields.active));
    if (row < 2) {
        for (StringGrid* grid : {&judges, &members.GridAllJudges}) {
            const int added = grid->RowCount();
            grid->SetRow(added, {"0", active, name, fields.region});
        }
        // The new official is the last row of the grid at this point, because nothing has been
        // sorted yet.
        SetJudgeParticipation(competition, active, judges.RowCount() - 1);
    } else {
        for (StringGrid* grid : {&members.GridAllJudges, &members.GridPartJudges}) {
            // The matching rows are collected before the first is changed, so writing the new name
            // does not disturb the search.
            for (int r : openedRows(*grid)) {
                grid->SetCell(JudgeCol::Name, r, name);
                grid->SetCell(JudgeCol::Nation, r, fields.region);
            }
        }
        judges.SetCell(JudgeCol::Participating, row, active);
        judges.SetCell(JudgeCol::Name, row, name);
        judges.SetCell(JudgeCol::Nation, row, fields.region);
        SetJudgeParticipation(competition, active, row);
        // The events' lists hold names alone: while another official bears the old name, a
        // seat of that name may be hers, and the lists are left as they are.
        if (namesakes == 0) RenameJudgeInPanels(competition, oldName, name);
    }
    // Rebuilding can change the row numbers, so the record is then looked for by its new name and
    // region and made the current row.
    BuildJudgesGrid(competition);
    for (int r = 2; r < judges.RowCount(); ++r) {
        if (judges.Cell(JudgeCol::Name, r) != name ||
            judges.Cell(JudgeCol::Nation, r) != fields.region)
            continue;
        judges.SetCurrentRow(r);
        break;
    }
}

// ---- Code page: clubs ----

ClubFields OpenClubEditor(const MembershipFormStore& members, int row) {
    if (row <= 0) return {};
    const StringGrid& clubs = members.GridAllClubs;
    return {clubs.Cell(ClubCol::Code, row), clubs.Cell(ClubCol::Name, row),
            clubs.Cell(ClubCol::Region, row), clubs.Cell(ClubCol::Participating, row) == kSet};
}

bool SaveClubRecord(Competition& competition, Ui& ui, int row, const ClubFields& fields) {
    MembershipFormStore& members = competition.members;
    const std::string code = Trim(fields.code);
    const std::string name = Trim(fields.name);
    const std::string region = Trim(fields.region);
    // The name is the one field that must be filled, since clubs are found by it elsewhere. Code
    // and region may be blank. Nothing has been stored when this returns false.
    if (name.empty()) {
        ui.Message(MessageKind::Warning, {"Blanks not permitted", "Espace vide non permis"});
        return false;
    }
    StringGrid& clubs = members.GridAllClubs;
    if (row <= 0) {
        row = clubs.RowCount();
        // Starts as not taking part; the line after this block sets the real flag for new and
        // existing clubs alike.
        clubs.SetRow(row, {code, "0", name, region});
    } else {
        // The old name is read from the grid for this call, so the cell must not be overwritten
        // before it.
        RenameClub(competition, clubs.Cell(ClubCol::Name, row), name, code, region);
    }
    // Taking part, the club joins the participating clubs; leaving, it keeps its entries.
    clubs.SetCell(ClubCol::Participating, row, std::string(Flag(fields.active)));
    if (fields.active) {
        AddClubIfMissing(members, name, region, code);
    } else {
        StringGrid& part = members.GridPartClubs;
        // Takes out the last row with this name and then stops; the heading in row 0 is not
        // reached.
        for (int r = part.RowCount() - 1; r >= 1; --r) {
            if (part.Cell(ClubCol::Name, r) != name) continue;
            DeleteGridRow(part, r);
            break;
        }
    }
    // Comes last because sorting moves the rows, and `row` may then belong to another club.
    SortGridRows(clubs, ClubCol::Name, 0);
    return true;
}

// ---- Officials of an event ----

namespace {

// The columns after the position: what moves with an official.
void ClearOfficialCells(StringGrid& grid, int row) {
    for (int col = 1; col < grid.ColCount(); ++col) grid.SetCell(col, row, "");
}

}  // namespace

// Returns the row to fill next, so repeated picks work down the list: in a grid of 10 rows, row 3
// leads to 4, while row 9 stays at 9. Rows below 2 of the full list are no officials to copy.
int CopyOfficialInto(const StringGrid& all, int allRow, StringGrid& target, int row) {
    if (row < 1 || row >= target.RowCount() || allRow < 2 || allRow >= all.RowCount()) return row;
    target.SetCell(1, row, all.Cell(JudgeCol::Name, allRow));
    target.SetCell(2, row, all.Cell(JudgeCol::Nation, allRow));
    return row + 1 < target.RowCount() ? row + 1 : row;
}

// Empties the seat without removing it, so the positions below do not move up. Returns the row
// above, or the same row for row 1. A seat that is already empty changes nothing.
int ClearEventOfficial(StringGrid& judges, int row, StringGrid& all) {
    if (row < 1 || row >= judges.RowCount() || judges.Cell(1, row).empty()) return row;
    ClearOfficialCells(judges, row);
    SortGridRowsFromFixed(all, JudgeCol::Name, 0);
    return row > 1 ? row - 1 : row;
}

int MoveEventOfficial(StringGrid& judges, int row, int step) {
    const int other = row + step;
    // With one seat there is nothing to exchange, and a step past either end leaves the official
    // in place.
    if (judges.RowCount() <= 2 || row < 1 || row >= judges.RowCount() || other < 1 ||
        other >= judges.RowCount())
        return row;
    // Starts at column 1: the two officials change places while the position names in column 0
    // stay put.
    for (int col = 1; col < judges.ColCount(); ++col) {
        std::string moved = judges.Cell(col, row);
        judges.SetCell(col, row, judges.Cell(col, other));
        judges.SetCell(col, other, std::move(moved));
    }
    return other;
}

void ClearEventOfficials(StringGrid& judges) {
    for (int row = 1; row < judges.RowCount(); ++row) ClearOfficialCells(judges, row);
}

void PasteEventOfficials(const StringGrid& copy, StringGrid& judges) {
    // The two events may have different numbers of seats. Only the part both grids share is
    // copied, and seats beyond it keep their officials.
    const int rows = std::min(copy.RowCount(), judges.RowCount());
    const int cols = std::min(copy.ColCount(), judges.ColCount());
    for (int row = 1; row < rows; ++row)
        for (int col = 1; col < cols; ++col) judges.SetCell(col, row, copy.Cell(col, row));
}

// ---- Club look-up ----

std::optional<int> FindLookupRow(const StringGrid& list, int column, std::string_view search) {
    // Finds the first row whose text begins with the search, with capitals taken as typed: "Aq"
    // finds "Aquatic" but not "AQUA". A blank search finds nothing, though every text would begin
    // with it.
    const std::string wanted = Trim(search);
    if (wanted.empty()) return std::nullopt;
    for (int row = 1; row < list.RowCount(); ++row)
        if (list.Cell(column, row).starts_with(wanted)) return row;
    return std::nullopt;
}

int StepLookupRow(const StringGrid& list, int row, int step) {
    const int next = row + step;
    // At the first or last row a further step keeps the selection; the heading cannot be reached.
    return next >= 1 && next < list.RowCount() ? next : row;
}

// ---- Archive import ----

std::filesystem::path ArchiveImportFolder(const std::filesystem::path& dataFolder) {
    return DataPath(dataFolder, "\\Exports\\Backups\\");
}

DroppedArchive DropImportFiles(const std::vector<std::filesystem::path>& files) {
    // Several files give a message and no file. A single file that does not exist, or an empty
    // drop, gives neither.
    if (files.size() > 1) return {std::nullopt, Bilingual("One file at a time please.")};
    if (files.size() == 1 && Exists(files.front())) return {files.front(), std::nullopt};
    return {};
}

// ---- Fees of a competitor ----

bool ToggleFeeFlag(StringGrid& fees, int col, int row) {
    // Paid can be switched in each fee row, Due only from row 9 on. The limit is the smaller of
    // the grid's size and kFeeRows, so extra rows do not react.
    const bool turns = row >= 1 && row < std::min(fees.RowCount(), kFeeRows) &&
                       (col == FeeCol::Paid || (col == FeeCol::Due && row >= 9));
    // Anything other than "1", a blank included, becomes "1".
    if (turns) fees.SetCell(col, row, std::string(fees.Cell(col, row) == kSet ? kClear : kSet));
    return turns;
}

// ---- Results booklet ----

bool ToggleBookletFile(StringGrid& files, int col, int row) {
    if (col != BookletCol::Include || row < 1 || row >= files.RowCount()) return false;
    // Only "0" turns into "1"; a blank cell becomes "0", unlike in ToggleFeeFlag.
    files.SetCell(col, row, std::string(files.Cell(col, row) == kClear ? kSet : kClear));
    return true;
}

int MoveBookletFile(StringGrid& files, int row, int step) {
    const int other = row + step;
    if (files.RowCount() <= 2 || row < 1 || row >= files.RowCount() || other < 1 ||
        other >= files.RowCount())
        return row;
    // Exchanges the whole rows, column 0 included, and returns the row the file now has so the
    // selection can follow it.
    files.SwapRows(row, other);
    return other;
}

}  // namespace tw
