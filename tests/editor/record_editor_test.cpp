/*
 * Exercises the record editors as plain functions with no window open: a test fills grids or a
 * whole competition in memory, passes a fields struct to a check, apply or store function, and
 * reads the cells back. Records are addressed by row number; row 0 is left to the heading, and
 * some grids keep row 1 as the line that adds a record, so their records begin at row 2.
 * GoogleTest builds a new fixture object for each TEST_F, so nothing leaks between tests, but
 * calls inside a test build on one another and their order matters. Functions that report to the
 * user write to a ScriptedUi, whose messages the tests then inspect.
 */
#include "editor/record_editor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>

#include "data/grid_layouts.h"
#include "data/member_grids.h"
#include "data/name_tables.h"
#include "data/text_helpers.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/text/text_file.h"

namespace tw {
namespace {

using namespace std::chrono_literals;
using std::chrono::March;

// A checklist whose tasks already stand in date order, so a test can tell from the row numbers
// where an edited task went. The last cell of a row is its kind: 5 marks the add line, 3 and 4 the
// start and end of the competition, 1 an ordinary task, and 2 a task added through the editor.
class TaskEditing : public testing::Test {
protected:
    TaskEditing() {
        // These two dates repeat the ones in rows 3 and 4 below. The tests compare both places to
        // see whether an edit of the row also moved the setting.
        store.Settings.Start = "2025-05-10";
        store.Settings.End = "2025-05-12";
        StringGrid& grid = store.GridCheckList;
        // The 5 rows count the heading, so the last task is in row 4 and row 5 is already out of
        // range.
        grid = StringGrid(CheckListCol::Count, 5);
        grid.SetRow(1, {"0", "0000-00-00", "<<new>>", "5"});
        grid.SetRow(2, {"0", "2025-04-01", "Budget developed", "1"});
        grid.SetRow(3, {"0", "2025-05-10", "Start Competition", "3"});
        grid.SetRow(4, {"0", "2025-05-12", "End Competition", "4"});
    }
    // Starts at row 1, so the add line's date is included and the date of row n is found at index
    // n - 1.
    std::vector<std::string> Dates() const {
        std::vector<std::string> dates;
        for (int row = 1; row < store.GridCheckList.RowCount(); ++row)
            dates.push_back(store.GridCheckList.Cell(CheckListCol::Date, row));
        return dates;
    }

    MainFormStore store;
};

TEST_F(TaskEditing, TheEditorGetsAnEmptyTaskForTheAddLineAndTheRowsCellsOtherwise) {
    // A const view of the store's own grid, not a copy: the SetCell further down shows through it.
    const StringGrid& grid = store.GridCheckList;
    // The add line's placeholder date and text are not offered for editing. The day passed in
    // becomes the date, zero-padded to 2025-03-03, and the text starts empty.
    EXPECT_EQ(TaskToEdit(grid, 1, 2025y / March / 3), (TaskFields{0, "2025-03-03", ""}));
    EXPECT_EQ(TaskToEdit(grid, 2, 2025y / March / 3),
              (TaskFields{0, "2025-04-01", "Budget developed"}));
    store.GridCheckList.SetCell(CheckListCol::Complete, 2, "1");
    EXPECT_EQ(TaskToEdit(grid, 2, 2025y / March / 3)->status, 1);
    // The three rows are one below the range, the heading, and one past the last task. They give
    // an empty optional, which is why the calls above may dereference theirs only for rows that
    // exist.
    for (int row : {-1, 0, 5}) EXPECT_FALSE(TaskToEdit(grid, row, 2025y / March / 3)) << row;
}

TEST_F(TaskEditing, ANewTaskIsTheOperatorsAndTakesItsPlaceByDate) {
    // Applying to row 1 inserts a task and leaves the add line in place. The false result says
    // that no date of the competition changed. 2025-05-01 falls between 2025-04-01 and 2025-05-10,
    // so the task lands in row 3.
    EXPECT_FALSE(ApplyTaskEdit(store, 1, {1, "2025-05-01", "Print the medals"}, false));
    EXPECT_EQ(store.GridCheckList.Row(3),
              (std::vector<std::string>{"1", "2025-05-01", "Print the medals", "2"}));
    EXPECT_EQ(Dates(), (std::vector<std::string>{"0000-00-00", "2025-04-01", "2025-05-01",
                                                 "2025-05-10", "2025-05-12"}));
}

TEST_F(TaskEditing, ATaskWithoutADateGoesFirstBelowTheAddLine) {
    // As text, an empty date sorts before 0000-00-00, so ordering by date alone would lift this
    // task above the add line. Row 1 must still hold kind 5 afterwards, because the editor
    // recognises the add line by its position.
    ApplyTaskEdit(store, 1, {0, "", "Some day"}, false);
    EXPECT_EQ(Dates(), (std::vector<std::string>{"0000-00-00", "", "2025-04-01", "2025-05-10",
                                                 "2025-05-12"}));
    EXPECT_EQ(store.GridCheckList.Cell(CheckListCol::Fixed, 1), "5");
}

TEST_F(TaskEditing, EditingACompetitionRowMovesTheCompetitionsDate) {
    // True tells the caller that a competition date moved. The new date is earlier than the budget
    // task's 2025-04-01, so the start row climbs from 3 to 2 and pushes the budget task down to
    // row 3, where the last edit of this test finds it.
    EXPECT_TRUE(ApplyTaskEdit(store, 3, {0, "2025-03-01", "Start Competition"}, false));
    EXPECT_EQ(store.Settings.Start, "2025-03-01");
    EXPECT_EQ(store.GridCheckList.Row(2),
              (std::vector<std::string>{"0", "2025-03-01", "Start Competition", "3"}));
    // The text changes to Finish, yet the edit still reaches Settings.End: the kind in the row
    // decides what the task stands for, and neither its wording nor its date does.
    EXPECT_TRUE(ApplyTaskEdit(store, 4, {1, "2025-06-01", "Finish"}, false));
    EXPECT_EQ(store.Settings.End, "2025-06-01");
    EXPECT_EQ(store.GridCheckList.Cell(CheckListCol::Fixed, 4), "4");

    // An ordinary task keeps its kind and leaves the competition's dates alone.
    EXPECT_FALSE(ApplyTaskEdit(store, 3, {1, "2025-04-02", "Budget approved"}, false));
    EXPECT_EQ(store.GridCheckList.Row(3),
              (std::vector<std::string>{"1", "2025-04-02", "Budget approved", "1"}));
    EXPECT_EQ(store.Settings.Start, "2025-03-01");
}

TEST_F(TaskEditing, DeletingATaskLeavesTheDatesAndCannotTakeTheAddLine) {
    // With the last argument true the fields are disregarded; neither 2025-01-01 nor the text is
    // stored. Removing the start row does not clear Settings.Start, so the competition keeps its
    // date without a checklist row for it.
    EXPECT_FALSE(ApplyTaskEdit(store, 3, {0, "2025-01-01", "ignored"}, true));
    EXPECT_EQ(Dates(), (std::vector<std::string>{"0000-00-00", "2025-04-01", "2025-05-12"}));
    EXPECT_EQ(store.Settings.Start, "2025-05-10");
    EXPECT_FALSE(ApplyTaskEdit(store, 1, {}, true));
    // Four rows remain: heading, add line and two tasks. The attempt on row 1 changed nothing.
    EXPECT_EQ(store.GridCheckList.RowCount(), 4);
    EXPECT_EQ(store.GridCheckList.Cell(CheckListCol::Fixed, 1), "5");
}

// Panel choices by their place in the editor's list.
constexpr int kFigures4x3 = 0;
// These are zero-based positions, so inserting or reordering entries in the editor's list shifts
// them, and the cases below would then test another choice.
constexpr int kThreePanel3x5 = 8;
constexpr int kWorldTrophy = 11;
constexpr int k2022 = 12;

// A baseline that passes every rule when the competition runs from 2031-04-17 to 2031-04-20. Cases
// change a few fields of it, so the messages they expect come from those changes alone. If the
// baseline broke a rule, its message would turn up in most of the cases.
TimetableEventFields Routine() {
    TimetableEventFields fields;
    fields.event = 2;  // Women Duet
    fields.type = 1;   // Finals
    fields.panels = kWorldTrophy;
    fields.day = "2031-04-18";
    return fields;
}

// Keeps the order of the messages, so a comparison with the result also checks the order in which
// the rules report.
std::vector<std::string> English(const EditorCheck& check) {
    std::vector<std::string> texts;
    for (const Bilingual& message : check.messages) texts.push_back(message.english);
    return texts;
}

TEST(RecordEditorCheck, EveryRuleIsEvaluatedAndEachFailureSaysSo) {
    const std::string figuresPanels =
        "Invalid Judge Panel Assignment. Please choose a (figures) choice of panels";
    const std::string figures2022 = "3-Judge system is not valid for Figures. Fix it!";
    const std::string needs2022 =
        "The new scoring system requires a panel of judges with (2022-2025)";
    // The lines inside a message are parted by a lone carriage return, not a newline. The
    // comparison is exact, so the separator is part of what is tested.
    const std::string not3Panel =
        "You are NOT using the 3-panel option\rand you have chosen 3 panels of judges.\r"
        "Please make a different selection.";
    const std::string missingElements =
        "This technical routine does not have 5 technical elements assigned to it.\r"
        "You should fix it.\rClosing anyway!";
    // The verdict and the messages are separate expectations because a message does not always
    // refuse the event: the check can warn and still let the editor close.
    struct Case {
        const char* what;
        // Receives the baseline by reference and alters it in place; an empty body leaves the
        // classic routine as it is.
        std::function<void(TimetableEventFields&)> change;
        bool deleting;
        bool refused;
        std::vector<std::string> messages;
    };
    // Besides single rules, the cases pin down the limits. The last day of the competition is
    // accepted and the day after it refused, a carry-over code made of blanks counts as no code,
    // and a text that is no date gets its own message instead of the one about the range. With
    // deleting set, no rule reports anything.
    const std::vector<Case> cases = {
        {"a classic routine", [](auto&) {}, false, false, {}},
        {"figures under the 3-panel choice with the 2022 box",
         [](auto& f) {
             // Four rules fail together and all four report, so the check does not stop at the
             // first failure. The panel choice is not one for figures, the 2022 box does not go
             // with figures, that box lacks its own panel choice, and a 3-panel choice is made
             // without the 3-panel option.
             f.event = 0;
             f.panels = kThreePanel3x5;
             f.use2022 = true;
             f.hybrids = 1;
         },
         false,
         true,
         {figuresPanels, figures2022, needs2022, not3Panel}},
        {"2022 with 12 elements",
         [](auto& f) {
             // The limit is on the sum of the three counts: 5 + 5 + 2 = 12 is still allowed.
             f.use2022 = true;
             f.panels = k2022;
             f.requiredElements = 5;
             f.hybrids = 5;
             f.acrobatics = 2;
         },
         false,
         false,
         {}},
        {"2022 with 13 elements",
         [](auto& f) {
             // One acrobatic more than the case before gives 5 + 5 + 3 = 13, the first sum over
             // the limit.
             f.use2022 = true;
             f.panels = k2022;
             f.requiredElements = 5;
             f.hybrids = 5;
             f.acrobatics = 3;
         },
         false,
         true,
         {"A maximum of 12 Elements with the new scoring system."}},
        {"a technical final under 3 panels with element 4 empty",
         [](auto& f) {
             f.type = 3;
             f.use3Panels = true;
             f.panels = kThreePanel3x5;
             f.textOption = 3;
             // Index 3 holds element 4. Its value is not an empty string but the edit mask with
             // nothing typed into it, a point between blanks, and the check has to treat that as
             // unassigned. The result is a warning without a refusal.
             f.elementDD = {"1.2", "1.1", "1.0", " . ", "1.3"};
         },
         false,
         false,
         {missingElements}},
        {"3 panels whose weights do not add up",
         [](auto& f) {
             f.use3Panels = true;
             f.panels = kThreePanel3x5;
             f.textOption = 2;
             // 30 + 40 + 40 = 110, so the weights miss 100 from above. Text option 2 is set as
             // well, which keeps the message about the text option out of this case.
             f.free = {30, 40, 40};
         },
         false,
         true,
         {"You are using the 3-panel option\rand your Free Routines % do not add up to 100%"}},
        {"figures scores carried over at 0 %",
         [](auto& f) { f.useFigures = true; },
         false,
         true,
         {"You have chosen to carry over scores but have left the percentage at 0%"}},
        {"a carry-over code of blanks at 0 %",
         [](auto& f) { f.carryOverCode = "   "; },
         false,
         false,
         {}},
        {"both scoring systems with a 3 x choice and no text option",
         [](auto& f) {
             // Because use3Panels is on, the 3-panel choice itself draws no complaint here. What
             // remains is the 2022 box without its panel choice, the two systems chosen at once,
             // and the text option that the baseline never sets.
             f.use3Panels = true;
             f.use2022 = true;
             f.panels = kThreePanel3x5;
             f.hybrids = 2;
         },
         false,
         true,
         {needs2022, "You have chosen both scoring options. Choose one.",
          "Please choose the correct Routine Text Option."}},
        {"the competition's last day", [](auto& f) { f.day = "2031-04-20"; }, false, false, {}},
        {"a day after the competition",
         [](auto& f) { f.day = "2031-04-21"; },
         false,
         true,
         {"The event's day must be a day of the competition, from 2031-04-17 to 2031-04-20."}},
        {"a day before the competition",
         [](auto& f) { f.day = "2027-01-04"; },
         false,
         true,
         {"The event's day must be a day of the competition, from 2031-04-17 to 2031-04-20."}},
        {"a day that is no date",
         [](auto& f) { f.day = "Saturday"; },
         false,
         true,
         {"The event's day \"Saturday\" is not a date: choose it on the calendar."}},
        {"no event and no phase",
         [](auto& f) {
             // An index of -1 means nothing is selected in a list. The two gaps are reported
             // separately, event first.
             f.event = -1;
             f.type = -1;
         },
         false,
         true,
         {"Choose the event.", "Choose the phase."}},
        {"no phase", [](auto& f) { f.type = -1; }, false, true, {"Choose the phase."}},
        // An event that is being deleted goes, whatever it holds.
        {"a figures event with a routine choice, deleted",
         [](auto& f) {
             f.event = 0;
             f.panels = k2022;
             f.use3Panels = true;
         },
         true,
         false,
         {}},
    };
    for (const Case& c : cases) {
        // Starts from a new baseline for each case; reusing one object would let the changes of
        // earlier cases pile up.
        TimetableEventFields fields = Routine();
        c.change(fields);
        const EditorCheck check =
            CheckTimetableEvent(fields, c.deleting, "2031-04-17", "2031-04-20");
        EXPECT_EQ(check.refused, c.refused) << c.what;
        EXPECT_EQ(English(check), c.messages) << c.what;
    }
}

TEST(RecordEditorCheck, TheCompetitionEndsOnOrAfterItsStart) {
    // An empty result means the dates are acceptable. A competition of one day, with the end equal
    // to the start, is allowed.
    EXPECT_FALSE(CheckCompetitionDates("2031-04-17", "2031-04-20"));
    EXPECT_FALSE(CheckCompetitionDates("2031-04-17", "2031-04-17"));
    // ASSERT rather than EXPECT, since the next statement dereferences the result.
    ASSERT_TRUE(CheckCompetitionDates("2031-04-17", "2031-04-16"));
    EXPECT_EQ(CheckCompetitionDates("2031-04-17", "2031-04-16")->english,
              "The competition cannot end before it starts.");
    // Compared as text, soon would come after 2031-04-17 and pass as a later end. An end that is
    // no date must be refused as well.
    EXPECT_TRUE(CheckCompetitionDates("2031-04-17", "soon"));
}

TEST(RecordEditorTimetable, FiguresHideTheRoutineBoxesAndDropTheCarryOver) {
    // The 3-panel option only adds to what is shown: one more control for figures (event 0) and
    // two more for the routine event 3. With no event selected nothing is shown.
    const struct {
        int event;
        bool use3Panels;
        TimetableVisibility shown;
    } cases[] = {
        {0, false, {false, false, true, false}},   {0, true, {false, false, true, true}},
        {3, false, {true, false, false, false}},   {3, true, {true, true, false, true}},
        {-1, false, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        const TimetableVisibility shown = TimetableControlsShown(c.event, c.use3Panels);
        EXPECT_EQ(shown.routineBoxes, c.shown.routineBoxes) << c.event;
        EXPECT_EQ(shown.textOption, c.shown.textOption) << c.event;
        EXPECT_EQ(shown.figuresCount, c.shown.figuresCount) << c.event;
        EXPECT_EQ(shown.techElements, c.shown.techElements) << c.event;
    }
    TimetableEventFields fields = Routine();
    fields.event = 0;
    fields.carryOverCode = "E12";
    fields.useFigures = true;
    // Besides hiding controls, a switch to figures must empty the values behind them. Otherwise a
    // code typed earlier would be stored although the operator can no longer see it.
    ApplyTimetableVisibility(fields);
    EXPECT_EQ(fields.carryOverCode, "");
    EXPECT_FALSE(fields.useFigures);
}

TEST(RecordEditorTimetable, ReportingNamesLoseWhatAFileNameCannotHold) {
    // Each forbidden character becomes one underscore, so the length stays the same, and blanks
    // are kept. The second name runs through the other characters that Windows does not allow in
    // file names.
    EXPECT_EQ(CleanReportingName("Solo: A/B"), "Solo_ A_B");
    EXPECT_EQ(CleanReportingName("a\\b*c?d\"e<f>g|h"), "a_b_c_d_e_f_g_h");
}

TEST(RecordEditorTimetable, DefaultFactorsFollowTheEventAndTheAgeGroup) {
    const struct {
        int event;
        int round;
        const char* group;
        // No value means that the event, round and group have no defaults, and the editor's
        // factors are then left to the operator. The round counts too: event 2 for Youth has
        // defaults at round 5 and none at round 10.
        std::optional<std::array<std::string_view, 6>> factors;
        // Required elements, hybrids, acrobatics and carry-over percent, in the order in which the
        // loop gathers them from the result.
        std::array<int, 4> countsAndPercent;
    } cases[] = {
        {2, 5, "Youth", {{"0.0", "0.3", "1.3", "1.2", "1.0", "1.2"}}, {0, 5, 1, 140}},
        {2, 10, "Youth", std::nullopt, {}},
        {1,
         1,
         "Age Group 12 and Under",
         {{"0.0", "0.5", "0.0", "1.4", "1.2", "1.4"}},
         {0, 4, 0, 140}},
        {4, 1, "Junior", std::nullopt, {}},
        {14, 7, "Senior", {{"0.0", "0.0", "0.6", "1.2", "1.0", "1.2"}}, {0, 0, 7, 0}},
        {12, 3, "", {{"1.0", "0.2", "0.8", "1.3", "1.1", "1.3"}}, {3, 2, 2, 0}},
        // A later test of the same class wins: "12" after "JUNIOR".
        {3, 0, "Junior 12", {{"0.0", "0.7", "0.7", "1.2", "1.0", "1.2"}}, {0, 4, 3, 150}},
    };
    for (const auto& c : cases) {
        const auto defaults = DefaultFactorsFor(c.event, c.round, c.group);
        // Has to stop the test on a mismatch: the lines below dereference the expected factors and
        // rely on both sides being present together.
        ASSERT_EQ(defaults.has_value(), c.factors.has_value()) << c.event << " " << c.group;
        if (!defaults) continue;
        EXPECT_EQ(defaults->factors, *c.factors) << c.event << " " << c.group;
        EXPECT_EQ((std::array<int, 4>{defaults->requiredElements, defaults->hybrids,
                                      defaults->acrobatics, defaults->carryOverPercent}),
                  c.countsAndPercent)
            << c.event << " " << c.group;
    }
    TimetableEventFields fields = Routine();
    // The group is written in capitals here and still gives the 140 percent found for Youth above,
    // so matching ignores case. Applying the defaults also turns on the figures carry-over, so the
    // percentage does not stand without its option.
    ApplyDefaultFactors(fields, *DefaultFactorsFor(2, 5, "YOUTH"));
    EXPECT_TRUE(fields.useFigures);
    EXPECT_EQ(fields.carryOverPercent, 140);
}

// A competition of two age groups with one event on its timetable.
class TimetableRows : public testing::Test {
protected:
    TimetableRows() {
        MainFormStore& store = competition.main;
        FillNameTables(store, true, 5);
        // The editor lists groups in use, not table slots. With slots 3 and 7 in use, Youth is at
        // place 0 and Senior at place 1, while the timetable stores the slot numbers 3 and 7.
        for (int group : {3, 7}) store.AgeGroupTable[group].inUse = true;
        store.AgeGroupTable[3].alternateName = "Youth";
        store.AgeGroupTable[7].alternateName = "Senior";
        store.Settings.Start = "2031-04-17";
        store.Settings.ScoringRules = 0;
    }

    Competition competition;
    ScriptedUi ui;
};

TEST_F(TimetableRows, AnEventWrittenReadsBackAsTyped) {
    MainFormStore& store = competition.main;
    TimetableEventFields fields;
    // Row 1 is the add line, so this fills in the defaults for a new event instead of reading a
    // stored one.
    FillTimetableFields(store, 1, fields);
    EXPECT_EQ(fields.day, "2031-04-17");  // the first event of a new timetable
    EXPECT_EQ(fields.factors[0], "0.8");
    fields.code = "E7";
    fields.time = "09:30";
    fields.group = 1;       // Senior
    // The same place, 1, means Senior in the group list and Youth here, because the merge list has
    // one entry ahead of the groups. The two lists must be converted to slots separately.
    fields.mergeGroup = 1;  // Youth
    fields.event = 0;       // figures, whatever round was chosen
    fields.type = 1;
    fields.panels = kFigures4x3;
    fields.reportingName = "  Land drill  ";
    fields.customFiguresTitles = true;
    fields.elementDD[0] = "1.4";
    fields.elementName[0] = " Barracuda ";
    fields.carryOverPercent = 50;
    // Storing through the add line appends the event, and the result is the row where it now
    // stands: 2, just below the add line.
    const int row = StoreTimetableEvent(store, ui, 1, fields, false);
    ASSERT_EQ(row, 2);
    const StringGrid& table = store.GridTimeTable;
    using namespace TimeTableCol;
    EXPECT_EQ(table.Cell(Group, row), "7");
    EXPECT_EQ(table.Cell(MergeGroup, row), "3");
    // The chosen phase was 1, but figures are stored under type 6 whatever the phase list says.
    EXPECT_EQ(table.Cell(Type, row), "6");
    EXPECT_EQ(table.Cell(ReportingName, row), "Land drill");
    // The panel choice at place 0 is stored as 7. The table holds a code of its own, so a cell
    // must not be used as a list position without converting it back.
    EXPECT_EQ(table.Cell(Panels, row), "7");
    EXPECT_EQ(table.Cell(CustomFiguresTitles, row), "1");
    // Difficulty and name share one cell, parted by a caret, with the blanks around the name
    // trimmed off.
    EXPECT_EQ(table.Cell(Element1, row), "1.4^Barracuda");
    // Figures keep no times and carry nothing over.
    for (int col : {SecondsDeck, SecondsRoutine, SecondsBreak, SecondsWalkOn})
        EXPECT_EQ(table.Cell(col, row), "00");
    EXPECT_EQ(table.Cell(MinutesRoutine, row), "0");
    // The 50 percent typed above is dropped. For figures this happens silently, as the check for
    // no messages at the end of the test confirms.
    EXPECT_EQ(table.Cell(CarryOverPercent, row), "0");

    TimetableEventFields again;
    FillTimetableFields(store, row, again);
    // A new event after it keeps a day carried over, but not one that is no date.
    for (const auto& [carried, day] :
         {std::pair{"2031-04-18", "2031-04-18"}, {"", "2031-04-17"}, {"Sat", "2031-04-17"}}) {
        TimetableEventFields next;
        // The carried day has to be in the struct before the call, because the fill reads it to
        // decide between keeping it and falling back on the competition's start.
        next.day = carried;
        FillTimetableFields(store, 1, next);
        EXPECT_EQ(next.day, day) << carried;
    }
    // The stored slots 7 and 3 both come back as place 1, each through its own list, which proves
    // the conversion in both directions.
    EXPECT_EQ(again.group, 1);
    EXPECT_EQ(again.mergeGroup, 1);
    EXPECT_EQ(again.code, "E7");
    EXPECT_EQ(again.elementName[0], "Barracuda");
    EXPECT_TRUE(again.customFiguresTitles);
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(TimetableRows, OkDropsOptionsThatDoNotFitAndSaysSo) {
    MainFormStore& store = competition.main;
    TimetableEventFields fields = Routine();
    fields.type = 3;  // Technical Final: no learn-to-train routine
    fields.customFiguresTitles = true;
    fields.carryOverPercent = 40;
    fields.secondsDeck = 5;
    const int row = StoreTimetableEvent(store, ui, 1, fields, false);
    // One message for each option that was reset: the custom figures titles and the 40 percent.
    // The event is stored all the same.
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(store.GridTimeTable.Cell(TimeTableCol::CustomFiguresTitles, row), "0");
    EXPECT_EQ(store.GridTimeTable.Cell(TimeTableCol::CarryOverPercent, row), "0");
    // Unlike figures, a routine keeps its times; 5 seconds are padded to two digits.
    EXPECT_EQ(store.GridTimeTable.Cell(TimeTableCol::SecondsDeck, row), "05");

    // A deletion returns 0 instead of a row, and the heading and the add line are what is left of
    // the table.
    EXPECT_EQ(StoreTimetableEvent(store, ui, row, fields, true), 0);
    EXPECT_EQ(store.GridTimeTable.RowCount(), 2);
}

// Two clubs take part; the master list knows one swimmer of each.
class SwimmerRecords : public TimetableRows {
protected:
    // The base constructor has already put the Youth group in use, which the swimmers below belong
    // to. Both start in DAUPHINS and none in AQUA, which leaves AQUA free for the moves and
    // additions. They sit in rows 1 and 2 of the master list but in rows 2 and 3 of the
    // competitors, so row numbers of the two grids are not interchangeable.
    SwimmerRecords() {
        MembershipFormStore& members = competition.members;
        members.GridPartClubs.SetRow(1, {"", "1", "DAUPHINS", ""});
        members.GridPartClubs.SetRow(2, {"", "1", "AQUA", ""});
        members.GridAllSwimmers.SetRow(1, Swimmer("DAUPHINS", "ROY, Lea", "Youth"));
        members.GridAllSwimmers.SetRow(2, Swimmer("DAUPHINS", "ROY, Zoe", "Youth"));
        competition.main.GridCompetitors.SetRow(2, Swimmer("DAUPHINS", "ROY, Lea", "Youth"));
        competition.main.GridCompetitors.SetRow(3, Swimmer("DAUPHINS", "ROY, Zoe", "Youth"));
        competition.main.EventTable[2].inUse = true;
        // With this set, the editor shows and accepts the year of birth alone, four characters
        // wide, even when a full date is stored.
        competition.main.Settings.ReportBirthYear = true;
    }
    static std::vector<std::string> Swimmer(std::string club, std::string name, std::string group) {
        // Filling all columns with 0 first leaves the event entry flags off, so a test sees
        // exactly the entries it sets.
        std::vector<std::string> row(SwimmerCol::Count, "0");
        row[SwimmerCol::Club] = club;
        row[SwimmerCol::Participating] = "1";
        row[SwimmerCol::Name] = name;
        row[SwimmerCol::BirthDate] = "2010-05-03";
        row[SwimmerCol::Level] = group;
        row[SwimmerCol::Country] = "CAN";
        return row;
    }
};

TEST_F(SwimmerRecords, ANewSwimmerIsStoredUnderItsProperName) {
    // No grid and row 0 ask for a new swimmer. The clubs come back sorted, although their rows are
    // in the opposite order, and AQUA is preselected as the club passed in.
    SwimmerFields fields = OpenSwimmerEditor(competition, "AQUA", nullptr, 0, {"CAN - Canada"});
    EXPECT_EQ(fields.club.items, (std::vector<std::string>{"AQUA", "DAUPHINS"}));
    EXPECT_EQ(fields.club.selected, 0);
    EXPECT_EQ(fields.countryText, "CAN - Canada");
    EXPECT_EQ(fields.birth, "    ");
    fields.lastName = "SMITH";
    fields.firstName = "ANNA";
    fields.group = 0;
    fields.birth = "2011";
    fields.events[2] = true;
    StringGrid& competitors = competition.main.GridCompetitors;
    // An empty key marks a new record; an edit passes the name, club and group that the swimmer
    // had when opened. Saving turns ANNA into Anna and joins the names as surname, comma, first
    // name, and the record reaches the competitors, the master list and the participants.
    ASSERT_TRUE(SaveSwimmerRecord(competition, ui, fields, std::nullopt, competitors));
    const int row = FindSwimmerRow(competitors, "SMITH, Anna", "AQUA", "Youth");
    ASSERT_GT(row, 0);
    // The list entry CAN - Canada is cut down to its code for storage.
    EXPECT_EQ(competitors.Cell(SwimmerCol::Country, row), "CAN");
    EXPECT_EQ(competitors.Cell(SwimmerCol::FirstEntryFlag + 2, row), "1");
    EXPECT_GT(FindSwimmerRow(competition.members.GridAllSwimmers, "SMITH, Anna", "AQUA", "Youth"),
              0);
    EXPECT_GT(FindSwimmerRow(competition.members.GridPartSwimmers, "SMITH, Anna", "AQUA", "Youth"),
              0);
}

TEST_F(SwimmerRecords, ChangesAreRefusedOrStoredAsTheNamesAllow) {
    StringGrid& competitors = competition.main.GridCompetitors;
    const SwimmerKey lea{"ROY, Lea", "DAUPHINS", "Youth"};
    // The order matters: the two refused saves must leave row 2 as it was, so that the same key
    // still finds the swimmer in the last case. ZOE becomes Zoe before the comparison and collides
    // with row 3 in DAUPHINS, while the same name in AQUA is a different swimmer.
    const struct {
        const char* first;
        const char* club;
        bool stored;
        const char* message;
    } cases[] = {
        {"", "DAUPHINS", false, "Blanks not permitted"},
        {"ZOE", "DAUPHINS", false, "Already exists"},
        {"ZOE", "AQUA", true, nullptr},
    };
    for (const auto& c : cases) {
        // A new ScriptedUi per case, so that a count of one message refers to this save alone.
        ScriptedUi answers;
        SwimmerFields fields = OpenSwimmerEditor(competition, "", &competitors, 2, {});
        fields.firstName = c.first;
        fields.clubText = c.club;
        EXPECT_EQ(SaveSwimmerRecord(competition, answers, fields, lea, competitors), c.stored)
            << c.first << c.club;
        if (c.message) {
            ASSERT_EQ(answers.Messages().size(), 1u);
            EXPECT_EQ(answers.Messages()[0].text, c.message);
        }
    }
    EXPECT_EQ(competitors.Cell(SwimmerCol::Name, 2), "ROY, Zoe");
    EXPECT_EQ(competitors.Cell(SwimmerCol::Club, 2), "AQUA");
    // The master list follows the edit although its row number differs, 1 against 2: the swimmer
    // is found there by the old key.
    EXPECT_EQ(competition.members.GridAllSwimmers.Cell(SwimmerCol::Club, 1), "AQUA");
}

TEST(MaskedEdit, AClickPutsTheCaretNoFurtherThanTheFirstBlank) {
    // The caret goes to the click or to the first blank, whichever comes first. A click at 10 in
    // 2011-03- followed by two blanks gives 8, where the day is still to be typed, and one at 3 in
    // 2011 stays at 3. The dashes of the mask are not blanks.
    const struct {
        const char* shown;
        int clicked;
        int caret;
    } cases[] = {{"    ", 4, 0},        {"20  ", 4, 2},       {"2011", 3, 3}, {"    -  -  ", 9, 0},
                 {"2011-03-  ", 10, 8}, {"2011-03-04", 6, 6}, {"20  ", 1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(MaskedCaretAfterClick(c.shown, c.clicked), c.caret) << c.shown << c.clicked;
}

TEST_F(SwimmerRecords, AYearOnlyBirthKeepsTheFullDateUnlessTheYearChanges) {
    StringGrid& competitors = competition.main.GridCompetitors;
    for (const auto& [typed, stored] : {std::pair{"2010", "2010-05-03"}, {"2011", "2011"}}) {
        // Restores the full date before each case, since the second one replaces it with the year
        // alone.
        competitors.SetCell(SwimmerCol::BirthDate, 3, "2010-05-03");
        SwimmerFields fields = OpenSwimmerEditor(competition, "", &competitors, 3, {});
        EXPECT_EQ(fields.birth, "2010");
        fields.birth = typed;
        // The swimmer is saved under her own unchanged name, which must not count as a duplicate.
        // Typing 2010 again keeps the month and day that the editor did not show; 2011 contradicts
        // the stored date, so only the year survives.
        ASSERT_TRUE(SaveSwimmerRecord(competition, ui, fields,
                                      SwimmerKey{"ROY, Zoe", "DAUPHINS", "Youth"}, competitors));
        EXPECT_EQ(competitors.Cell(SwimmerCol::BirthDate, 3), stored) << typed;
    }
}

// ---- Officials ----

// Two officials named SMITH, Anne (ONT and BC) and two with no surname (QC and NS), all taking
// part; the first Smith sits on an event.
struct Officials {
    Officials() {
        const std::vector<std::vector<std::string>> officials{{"0", "1", "SMITH, Anne", "ONT"},
                                                              {"0", "1", "SMITH, Anne", "BC"},
                                                              {"0", "1", ", Anne", "QC"},
                                                              {"0", "1", ", Anne", "NS"}};
        StringGrid& all = competition.members.GridAllJudges;
        StringGrid& part = competition.members.GridPartJudges;
        part.SetRowCount(1);
        for (const auto& official : officials) {
            // Writing to the row just past the end makes the grid grow, so this appends.
            all.SetRow(all.RowCount(), official);
            part.SetRow(part.RowCount(), official);
        }
        competition.main.GridTimeTable.SetRowCount(3);
        // A seat holds a name without a region, with carets between the seats. It therefore cannot
        // say which of two officials with the same name is meant, and the renaming tests turn on
        // that.
        competition.main.GridTimeTable.SetCell(TimeTableCol::Judge, 2, "^SMITH, Anne^^");
        // Comes last because the judges' grid is built from the member lists; a test that changes
        // those lists afterwards has to build it again.
        BuildJudgesGrid(competition);
    }

    int Row(std::string_view name, std::string_view region) const {
        const StringGrid& judges = competition.main.GridJudges;
        // Officials begin at row 2 here, so 0 can stand for not found and callers check for a row
        // above 1.
        for (int row = 2; row < judges.RowCount(); ++row)
            if (judges.Cell(JudgeCol::Name, row) == name &&
                judges.Cell(JudgeCol::Nation, row) == region)
                return row;
        return 0;
    }

    // Name and region of every official of `grid` from `firstRow`.
    static std::vector<std::string> Of(const StringGrid& grid, int firstRow) {
        std::vector<std::string> officials;
        for (int row = firstRow; row < grid.RowCount(); ++row)
            if (!grid.Cell(JudgeCol::Name, row).empty())
                officials.push_back(grid.Cell(JudgeCol::Name, row) + "/" +
                                    grid.Cell(JudgeCol::Nation, row));
        // The grids need not keep the same order, so sorting lets one expected list serve for all
        // three. A name without a surname begins with a comma and sorts ahead of the letters.
        std::ranges::sort(officials);
        return officials;
    }

    Competition competition;
};

TEST(OfficialRecords, TheOfficialOpenedIsFoundByNameAndRegion) {
    using List = std::vector<std::string>;
    // The region has to tell namesakes apart in all three grids. An official without a surname can
    // be opened and deleted as is, but saving one stores Judge as the surname. The seats never
    // change in these cases, since a namesake still holds the name on them.
    const struct {
        const char* what;
        const char* name;
        const char* region;
        std::optional<OfficialFields> changed;  // nothing: deleted
        List expected;
        const char* seats;
    } cases[] = {
        {"deleting the BC Smith",
         "SMITH, Anne",
         "BC",
         std::nullopt,
         {", Anne/NS", ", Anne/QC", "SMITH, Anne/ONT"},
         "^SMITH, Anne^^"},
        {"renaming the BC Smith: the seats may be the other's",
         "SMITH, Anne",
         "BC",
         OfficialFields{"SMITH", "Annie", "YT", true},
         {", Anne/NS", ", Anne/QC", "SMITH, Anne/ONT", "SMITH, Annie/YT"},
         "^SMITH, Anne^^"},
        {"renaming the QC official of no surname",
         ", Anne",
         "QC",
         OfficialFields{"", "ANNE", "QC", true},
         {", Anne/NS", "Judge, Anne/QC", "SMITH, Anne/BC", "SMITH, Anne/ONT"},
         "^SMITH, Anne^^"},
        {"deleting the NS official of no surname",
         ", Anne",
         "NS",
         std::nullopt,
         {", Anne/QC", "SMITH, Anne/BC", "SMITH, Anne/ONT"},
         "^SMITH, Anne^^"},
    };
    for (const auto& c : cases) {
        // A competition built anew for each case, because every case deletes or renames someone.
        Officials fresh;
        const int row = fresh.Row(c.name, c.region);
        ASSERT_GT(row, 1) << c.what;
        const OfficialFields opened = OpenOfficialEditor(fresh.competition.main, row);
        EXPECT_EQ(opened.lastName + "|" + opened.firstName + "|" + opened.region,
                  std::string(SplitStoredName(c.name).lastName) + "|Anne|" + c.region)
            << c.what;
        // A deletion passes the fields as they were opened; the last argument is what makes it a
        // deletion.
        SaveOfficialRecord(fresh.competition, row, c.changed.value_or(opened), !c.changed);
        const MembershipFormStore& members = fresh.competition.members;
        // The first row differs by grid: the master list from 1, the participants from 0, the
        // judges from 2. Rows without a name are skipped.
        EXPECT_EQ(Officials::Of(members.GridAllJudges, 1), c.expected) << c.what;
        EXPECT_EQ(Officials::Of(members.GridPartJudges, 0), c.expected) << c.what;
        EXPECT_EQ(Officials::Of(fresh.competition.main.GridJudges, 2), c.expected) << c.what;
        EXPECT_EQ(fresh.competition.main.GridTimeTable.Cell(TimeTableCol::Judge, 2), c.seats)
            << c.what;
    }
}

// A lone official renamed takes her seats along, and her participation follows her name even
// where the participants write her region otherwise.
TEST(OfficialRecords, ALoneOfficialRenamedTakesHerSeatsAlong) {
    Officials officials;
    Competition& competition = officials.competition;
    StringGrid& all = competition.members.GridAllJudges;
    StringGrid& part = competition.members.GridPartJudges;
    // Cutting both lists to one official removes the namesake, so the name on the seat is now
    // unambiguous and may be renamed with her.
    all.SetRowCount(2);
    part.SetRowCount(2);
    part.SetCell(JudgeCol::Nation, 1, "Ont.");
    BuildJudgesGrid(competition);
    const int row = officials.Row("SMITH, Anne", "ONT");
    ASSERT_EQ(row, 2);
    // The final false in the fields takes her out of the competition. Her participant row must go
    // although it says Ont. and the master list ONT, so it is matched by name when the region does
    // not agree.
    SaveOfficialRecord(competition, row, {"SMYTHE", "Anne", "ONT", false}, false);
    EXPECT_EQ(competition.main.GridTimeTable.Cell(TimeTableCol::Judge, 2), "^SMYTHE, Anne^^");
    EXPECT_EQ(Officials::Of(all, 1), std::vector<std::string>{"SMYTHE, Anne/ONT"});
    EXPECT_EQ(all.Cell(JudgeCol::Participating, 1), "0");
    EXPECT_EQ(Officials::Of(part, 0), std::vector<std::string>{});
}

// ---- Officials of an event ----

StringGrid Officials(std::vector<std::vector<std::string>> rows) {
    // From here on the plain name Officials refers to this function, which hides the struct of
    // that name; later code would have to write struct Officials to reach the type.
    StringGrid grid(kEventOfficialCols, 1);
    grid.SetRow(0, {"Position", "Name", "Region"});
    for (auto& row : rows) {
        grid.SetRowCount(grid.RowCount() + 1);
        // A row may give just its position, leaving name and region to be filled by the functions
        // under test.
        grid.SetRow(grid.RowCount() - 1, std::move(row));
    }
    return grid;
}

std::vector<std::string> Names(const StringGrid& grid, int col) {
    std::vector<std::string> names;
    for (int row = 1; row < grid.RowCount(); ++row) names.push_back(grid.Cell(col, row));
    return names;
}

TEST(EventOfficials, OfficialsAreCopiedMovedAndClearedBesideTheirPositions) {
    StringGrid all(JudgeCol::Count, 2);
    // Two fixed rows, heading and add line, keep the officials from row 2 down and out of the
    // sorting.
    all.SetFixedRows(2);
    all.SetRow(2, {"0", "1", "TREMBLAY, Marie", "QC"});
    all.SetRow(3, {"0", "1", "ROY, Luc", "ON"});
    StringGrid judges = Officials({{"Referee"}, {"J1"}, {"J2"}});

    // The result is the row to select next: one further down after a copy, so that a list can be
    // filled by repeated copying.
    EXPECT_EQ(CopyOfficialInto(all, 2, judges, 1), 2);
    EXPECT_EQ(CopyOfficialInto(all, 3, judges, 2), 3);
    EXPECT_EQ(CopyOfficialInto(all, 2, judges, 3), 3);  // the last row stays selected
    EXPECT_EQ(CopyOfficialInto(all, 1, judges, 3), 3);  // the add line is no official
    EXPECT_EQ(Names(judges, 1),
              (std::vector<std::string>{"TREMBLAY, Marie", "ROY, Luc", "TREMBLAY, Marie"}));
    EXPECT_EQ(judges.Cell(2, 2), "ON");

    // Moving swaps officials, never positions; the ends go no further.
    EXPECT_EQ(MoveEventOfficial(judges, 2, -1), 1);
    // At the top the move changes nothing and returns the same row, so callers can use the result
    // as the new selection without testing for the ends.
    EXPECT_EQ(MoveEventOfficial(judges, 1, -1), 1);
    EXPECT_EQ(MoveEventOfficial(judges, 3, 1), 3);
    EXPECT_EQ(Names(judges, 0), (std::vector<std::string>{"Referee", "J1", "J2"}));
    EXPECT_EQ(Names(judges, 1),
              (std::vector<std::string>{"ROY, Luc", "TREMBLAY, Marie", "TREMBLAY, Marie"}));

    // Clearing one official sorts the list of all officials again; an empty row stays put.
    EXPECT_EQ(ClearEventOfficial(judges, 2, all), 1);
    // Row 2 held the other official before the sort, so row numbers of this list taken before a
    // clear no longer point at the same person.
    EXPECT_EQ(all.Cell(JudgeCol::Name, 2), "ROY, Luc");
    // The row is already empty, so its own number comes back; the clear before it, which did
    // remove someone, returned 1.
    EXPECT_EQ(ClearEventOfficial(judges, 2, all), 2);
    EXPECT_EQ(Names(judges, 1), (std::vector<std::string>{"ROY, Luc", "", "TREMBLAY, Marie"}));

    // A copy pasted into a shorter list fills only the rows both have.
    const StringGrid copy = judges;
    StringGrid other = Officials({{"Referee"}, {"J1"}});
    // The empty second row is pasted too and the third is dropped, as the target has no row for
    // it. Positions belong to the target and stay.
    PasteEventOfficials(copy, other);
    EXPECT_EQ(Names(other, 0), (std::vector<std::string>{"Referee", "J1"}));
    EXPECT_EQ(Names(other, 1), (std::vector<std::string>{"ROY, Luc", ""}));

    ClearEventOfficials(judges);
    EXPECT_EQ(Names(judges, 1), (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(Names(judges, 0), (std::vector<std::string>{"Referee", "J1", "J2"}));
}

TEST(ClubLookup, TheSearchFindsTheFirstRowBeginningWithItAndArrowsStopAtTheEnds) {
    StringGrid list(LookupCol::Count, 4);
    list.SetRow(1, {"CAN", "DAUPHINS"});
    list.SetRow(2, {"FRA", "MARLINS"});
    list.SetRow(3, {"FRO", "MARSOUINS"});
    // The search text is trimmed, then matched as a prefix with regard to case: MAR stops at row
    // 2, MARS goes on to row 3, and mar finds nothing. Blanks alone match no row instead of the
    // first. Country searches look at the codes, so MAR fails there.
    const struct {
        bool countries;
        const char* search;
        std::optional<int> row;
    } cases[] = {
        {false, "MAR", 2},           {false, " MARS ", 3}, {false, "mar", std::nullopt},
        {false, "  ", std::nullopt}, {true, "FR", 2},      {true, "FRO", 3},
        {true, "MAR", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindLookupRow(list, LookupColumn(c.countries), c.search), c.row) << c.search;
    EXPECT_EQ(StepLookupRow(list, 1, -1), 1);
    EXPECT_EQ(StepLookupRow(list, 2, -1), 1);
    EXPECT_EQ(StepLookupRow(list, 3, 1), 3);
    // From row 0, where no entry is selected, one step down reaches the first entry.
    EXPECT_EQ(StepLookupRow(list, 0, 1), 1);
}

TEST(ArchiveImport, OneDroppedFileThatIsThereIsTaken) {
    TempFolder folder;
    const auto archive = folder.Path() / "meet.bak";
    WriteTextLines(archive, {"x"});
    EXPECT_EQ(DropImportFiles({archive}).file, archive);
    EXPECT_FALSE(DropImportFiles({archive}).message);
    const DroppedArchive two = DropImportFiles({archive, archive});
    EXPECT_FALSE(two.file);
    ASSERT_TRUE(two.message);
    EXPECT_EQ(two.message->english, "One file at a time please.");
    EXPECT_EQ(two.message->french, "One file at a time please.");
    // A path that does not exist gives neither file nor message: the drop is ignored in silence,
    // unlike two files at once.
    const DroppedArchive missing = DropImportFiles({folder.Path() / "gone.bak"});
    EXPECT_FALSE(missing.file);
    EXPECT_FALSE(missing.message);

    // The backups folder as the data folder spells it.
    std::filesystem::create_directories(folder.Path() / "exports" / "Backups");
    EXPECT_EQ(ArchiveImportFolder(folder.Path()), folder.Path() / "exports" / "Backups");
}

TEST(Fees, PaidFlagsTurnOnEveryFeeAndDueFlagsOnTheLastTwoOnly) {
    StringGrid fees(FeeCol::Count, kFeeRows);
    // A due flag is on only when the cell holds 1, so this x counts as off and the toggle writes
    // 1. An empty cell is treated likewise.
    fees.SetCell(FeeCol::Paid, 1, "1");
    fees.SetCell(FeeCol::Due, 10, "x");
    // No cell appears twice, so the cases do not depend on their order. Due flags turn in rows 9
    // and 10, and a refused click leaves its cell as it was.
    const struct {
        int col, row;
        bool turns;
        const char* after;
    } cases[] = {
        {FeeCol::Paid, 1, true, "0"},   {FeeCol::Paid, 2, true, "1"}, {FeeCol::Due, 8, false, ""},
        {FeeCol::Due, 9, true, "1"},    {FeeCol::Due, 10, true, "1"}, {FeeCol::Paid, 0, false, ""},
        {FeeCol::Amount, 3, false, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToggleFeeFlag(fees, c.col, c.row), c.turns) << c.col << "," << c.row;
        EXPECT_EQ(fees.Cell(c.col, c.row), c.after) << c.col << "," << c.row;
    }
}

TEST(Booklet, FlagsTurnAndFilesMoveWithinTheList) {
    StringGrid files(BookletCol::Count, 3);
    files.SetRow(1, {"0", "a.pdf"});
    // For booklet files an x counts as included, so the toggle turns it to 0, the reverse of what
    // an x does among the fee flags.
    files.SetRow(2, {"x", "b.pdf"});
    EXPECT_TRUE(ToggleBookletFile(files, BookletCol::Include, 1));
    EXPECT_TRUE(ToggleBookletFile(files, BookletCol::Include, 2));
    EXPECT_FALSE(ToggleBookletFile(files, BookletCol::Include, 0));  // the heading
    EXPECT_FALSE(ToggleBookletFile(files, BookletCol::File, 1));
    EXPECT_EQ(files.Cell(BookletCol::Include, 1), "1");
    EXPECT_EQ(files.Cell(BookletCol::Include, 2), "0");
    EXPECT_EQ(MoveBookletFile(files, 1, -1), 1);
    // The whole row moves and its new number is returned; moves past the first or last file return
    // the row unchanged.
    EXPECT_EQ(MoveBookletFile(files, 1, 1), 2);
    EXPECT_EQ(files.Cell(BookletCol::File, 2), "a.pdf");
    EXPECT_EQ(MoveBookletFile(files, 2, 1), 2);
}

}  // namespace
}  // namespace tw
