/*
 * Follows the figure graph sheets from the picked event to the saved workbook. Reading the event
 * gives the stations with their swimmer labels, building turns each station into a sheet model,
 * and exporting writes the file and opens its folder. The tests stop at each of these stages:
 * labels and models are checked directly, the workbook through a separate reader script. The
 * rotation ranges live in the fixture and are both input and output, so what one call leaves there
 * is what the next call in the same test starts from.
 */
#include "results/graph_sheets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/shell/recording_shell.h"
#include "reports/report_fixture.h"
#include "results/results_fixture.h"
#include "support/reader_script.h"
#include "workbook_golden.h"

// The figure graph sheets of "12 and Under" (group 2): four figures, 45 swimmers after two
// pre-swimmers, order 7 scratched and a late 7A.

namespace tw {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::IsSupersetOf;
using testing::Not;

// Order 7 exists twice, scratched and late, so places and order numbers part from there on: place
// 7 is SCR-7, place 8 is 7A, and place 9 is order 8. From place 8 on, the printed number is one
// less than the place. The expected labels in the tests below all rest on this shift.
struct GraphSheetsTest : ::testing::Test {
    TempFolder data;
    Competition competition;
    ScriptedUi ui;
    RecordingShell shell;
    RotationRanges ranges;

    GraphSheetsTest() {
        FillReportFixture(competition, data.Path());
        StringGrid& t = competition.main.GridTimeTable;
        SetEventRow(t, t.RowCount(), "2", "0", "6", "5", {{TimeTableCol::FiguresCount, "2"}});
        // The Events page lists the event, as the timetable's events always are.
        StringGrid& events = competition.main.GridEvents;
        events.SetColCount(EventsCol::Count);
        events.SetRowCount(2);
        events.SetCell(EventsCol::Group, 1, "2");
        events.SetCell(EventsCol::Event, 1, "0");
        events.SetCell(EventsCol::Type, 1, "6");
        events.SetCell(EventsCol::MergeGroup, 1, "0");
        competition.main.GridTeamComposition.SetRowCount(1);
        for (int pre = 0; pre < 2; ++pre)
            AddEntry(competition, "2", "0", "6", 0, {"Aqua Club", "Pre, Sam", "0.0000", "PRE"});
        // The entries are added from the last order to the first, so the sheets come out right
        // only if the reader sorts them by order and does not trust the order of the rows.
        for (int order = 44; order >= 1; --order)
            AddEntry(competition, "2", "0", "6", order,
                     {"Aqua Club", "Swimmer, No" + std::to_string(order), "0.0000",
                      order == 7 ? "SCR" : "OK"});
        AddEntry(competition, "2", "0", "6", 7,
                 {"Seals", "Late, Lu", "0.0000", "OK", EntryCol::Late});
    }

    // Reads the event with the rotation dialog played by a callback. Without one the proposed
    // ranges are accepted as shown; with one the test changes them as an operator would.
    std::optional<GraphSheetsInput> Read(GraphLayout layout,
                                         const std::function<void(RotationRanges&)>& confirm = {}) {
        return ReadGraphSheetsEvent(
            layout, competition, ui, Picks("2", -1, -1),
            [&](RotationRanges& shown) {
                if (confirm) confirm(shown);
            },
            ranges);
    }

    static const XlsSheetModel& Sheet(const std::vector<XlsSheetModel>& sheets,
                                      const std::string& name) {
        for (const XlsSheetModel& sheet : sheets)
            if (sheet.name == name) return sheet;
        // The empty sheet is static because a reference to it is returned. A wrong name is thus
        // recorded as a failure and the test goes on, without a dangling reference. For a sheet
        // that is found, the reference lasts only as long as the caller's vector.
        static const XlsSheetModel kNone;
        ADD_FAILURE() << "no sheet " << name;
        return kNone;
    }
};

TEST_F(GraphSheetsTest, EachStationTakesItsSwimmersTwentyToAPage) {
    const std::optional<GraphSheetsInput> input = Read(GraphLayout::Portrait);
    ASSERT_TRUE(input);
    EXPECT_EQ(ranges.swimmers, 45);  // the pre-swimmers are not counted
    const std::vector<XlsSheetModel> sheets = BuildGraphSheets(*input);
    ASSERT_EQ(sheets.size(), 4u);
    for (const XlsSheetModel& sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        // Three pages: 20, 20 and 5 swimmers; a break after each full one.
        EXPECT_EQ(sheet.pageBreaks, (std::vector<int>{28, 56}));
        // Pages are 28 rows apart, with titles in rows 1, 29 and 57, and on these sheets the first
        // swimmer stands 7 rows below the title. Offset 19 is therefore the twentieth swimmer of
        // page two, offset 4 the fifth and last of page three, and offset 5 must be an empty
        // label.
        EXPECT_TRUE(sheet.At(29 + 7 + 19, 0) && !sheet.At(29 + 7 + 19, 0)->text.empty());
        EXPECT_FALSE(sheet.At(57 + 7 + 4, 0)->text.empty());
        EXPECT_TRUE(sheet.At(57 + 7 + 5, 0)->text.empty());
    }
    // Figure 2 starts a quarter on (order 11) and goes on with the first eleven on its second
    // page; the third page holds SCR-7 and 7A.
    ExpectGoldenDump(DumpSheet(Sheet(sheets, "Figure 2")), "graph_sheet_portrait.txt");
    EXPECT_EQ(input->fileName, "12_and_Under_Figures-middle.xls");
}

TEST_F(GraphSheetsTest, PreSwimmersOpenEveryStationAndZeroRangesAreLeftOut) {
    // Entries 1 to 4 are the first range of each figure and 5 to 8 the second, with index 0
    // unused. Figure 2 takes places 12 to 45 and then 1 to 11. The stored counts must equal those
    // of the event, 45 and 4, or a default split would replace these values.
    ranges.swimmers = 45;  // the dialog was filled for this event before: its values stand
    ranges.figures = 4;
    ranges.start = {0, 1, 12, 23, 34, 0, 1, 1, 0};
    ranges.end = {0, 45, 45, 0, 45, 0, 11, 22, 33};
    ranges.preSwimmers = 2;
    const std::optional<GraphSheetsInput> input = Read(GraphLayout::Landscape);
    ASSERT_TRUE(input);
    EXPECT_FALSE(ranges.defaultSplit);
    const std::vector<XlsSheetModel> sheets = BuildGraphSheets(*input);
    std::vector<std::string> names;
    for (const XlsSheetModel& sheet : sheets) names.push_back(sheet.name);
    // Figure 3's first range ends at 0; figure 4's second range starts at 0.
    EXPECT_EQ(names, (std::vector<std::string>{"Figure 1", "Figure 2", "Figure 4"}));
    ASSERT_EQ(input->stations.size(), 3u);
    // Two pre-swimmers come first, then places 34 to 45, which are twelve. Label 2 is therefore
    // place 34, printed as 33 because of the late entry.
    ASSERT_EQ(input->stations[2].labels.size(), 2u + 12u);
    EXPECT_EQ(input->stations[2].labels[2], "Comp # 33");
    ExpectGoldenDump(DumpSheet(Sheet(sheets, "Figure 2")), "graph_sheet_landscape.txt");
}

TEST_F(GraphSheetsTest, ARangePastTheLastSwimmerGivesEmptyLabels) {
    const std::optional<GraphSheetsInput> input =
        Read(GraphLayout::Landscape, [](RotationRanges& shown) {
            shown.start = {0, 44, 0, 0, 0, 0, 0, 0, 0};
            shown.end = {0, 47, 0, 0, 0, 0, 0, 0, 0};
        });
    ASSERT_TRUE(input);
    ASSERT_EQ(input->stations.size(), 1u);
    // Places 44 to 47 are asked for and the event has 45. The last two labels keep their "Comp # "
    // without a number, so the sheet has room for the whole range. The other figures have zero
    // ranges and give no station.
    EXPECT_EQ(input->stations[0].labels,
              (std::vector<std::string>{"Comp # 43", "Comp # 44", "Comp # ", "Comp # "}));
}

TEST_F(GraphSheetsTest, TheWorkbookReadsBackAndTheFolderOpens) {
    competition.main.Settings.PageSize = 1;
    EXPECT_TRUE(
        ExportFigureGraphSheetsLandscape(competition, ui, shell, Picks("2", -1, -1), {}, ranges));
    const fs::path folder = data.Path() / "Exports" / "xls";
    const fs::path file = folder / "12_and_Under_Figures-outside.xls";
    EXPECT_EQ(shell.Requests(),
              (std::vector<ShellRequest>{{ShellRequest::Kind::OpenFolder, folder.string()}}));
    const std::set<std::string> facts = ReaderFacts(XlsReader(), file);
    // Facts are written as sheet, row and column, all counted from 0. Only the listed ones must be
    // present; others may be there too. Landscape puts ten swimmers side by side in columns 1 to
    // 10, so the eleventh place, order 10, opens the second block in row 18.
    EXPECT_THAT(facts, IsSupersetOf({
                           "sheet 0 Figure 1",
                           "sheet 3 Figure 4",
                           "merge 0 1 1 0 10",
                           "merge 0 2 2 0 10",
                           "merge 0 29 29 0 10",
                           "cell 0 1 0 text FIGURE GRAPH SHEET",
                           "cell 0 2 0 text Spring Invitational Harbour Pool",
                           "cell 0 3 0 text Date: 2024-03-07",
                           "cell 0 5 0 text Figure Name: Ballet Leg",
                           "cell 0 5 5 text Panel: 1",
                           "cell 0 5 7 text 12 and Under Figures",
                           "cell 0 7 0 text Judge #",
                           "cell 0 7 1 text Comp # 1",
                           "cell 0 7 7 text Comp # SCR-7",
                           "cell 0 7 8 text Comp # 7A",
                           "cell 0 18 1 text Comp # 10",
                           "cell 0 16 0 text Pen.",
                           "break 0 28",
                           "break 0 56",
                           "height 0 1 400 0",
                           "height 0 2 255 0",
                           "height 0 7 420 0",
                           "width 0 0 1664 0",
                           "width 0 1 2560 0",
                           "gridlines 0 0",
                           "setup 0 paper=9 portrait=0 margins=0.5,0.5,0.5,0.5",
                       }));
    EXPECT_THAT(facts, Contains(testing::StartsWith("look 0 1 0 font=Arial,16,1,0")));
    EXPECT_THAT(facts, Contains(testing::StartsWith("look 0 5 0 font=Arial,12,0,1")));
    EXPECT_THAT(facts, Contains(testing::StartsWith("look 0 7 1 font=Arial,10,1,0")));
    EXPECT_TRUE(ui.Messages().empty());

    // A workbook that cannot be put in place is said, with the file and the reason; what stood
    // there stays.
    fs::remove(file);
    // A directory under the file's name is what makes saving fail. This one has the landscape
    // name, and the portrait export below writes under its own name, so it still succeeds.
    fs::create_directory(file);
    EXPECT_TRUE(
        ExportFigureGraphSheetsPortrait(competition, ui, shell, Picks("2", -1, -1), {}, ranges));
    EXPECT_TRUE(fs::is_regular_file(folder / "12_and_Under_Figures-middle.xls"));
    fs::remove(folder / "12_and_Under_Figures-middle.xls");
    fs::create_directory(folder / "12_and_Under_Figures-middle.xls");
    // The export returns true although nothing was saved: the result tells that the event was
    // read, and the failure is told by the message alone. The folder is opened here as well, which
    // makes three requests with the two exports before.
    EXPECT_TRUE(
        ExportFigureGraphSheetsPortrait(competition, ui, shell, Picks("2", -1, -1), {}, ranges));
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, "Could not save the file\r" +
                                         (folder / "12_and_Under_Figures-middle.xls").string() +
                                         "\rIs a directory");
    EXPECT_EQ(shell.Requests().size(), 3u);
}

TEST_F(GraphSheetsTest, ACancelOrAMissingEventWritesNothing) {
    // A cancel is silent, while an event that is not in the timetable is told of. Neither gets as
    // far as creating the export folder.
    EXPECT_FALSE(ExportFigureGraphSheetsPortrait(
        competition, ui, shell, [](const EventPickerSetup&) { return std::nullopt; }, {}, ranges));
    EXPECT_FALSE(
        ExportFigureGraphSheetsPortrait(competition, ui, shell, Picks("3", -1, -1), {}, ranges));
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, "Could not find event");
    EXPECT_TRUE(shell.Requests().empty());
    EXPECT_FALSE(fs::exists(data.Path() / "Exports" / "xls"));

    // A group merged into another is told where the full rotation is, and goes on.
    StringGrid& t = competition.main.GridTimeTable;
    // The last timetable row is the one the fixture's constructor added. The merge target is group
    // 5, whose name, Junior, appears in the message.
    t.SetCell(TimeTableCol::MergeGroup, t.RowCount() - 1, "5");
    EXPECT_TRUE(
        ExportFigureGraphSheetsPortrait(competition, ui, shell, Picks("2", -1, -1), {}, ranges));
    // The message about the missing event is still in the list, so only the last one is looked at.
    EXPECT_EQ(ui.Messages().back().text,
              "This is a merged event. For the full rotation list, open Junior");
}

}  // namespace
}  // namespace tw
