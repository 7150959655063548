/*
 * Checks the report lists on the reports page: which reports need the club list, how ticking all
 * clubs works, and how the import and export folders are opened. Reports are known by their
 * zero-based position in a tab's list, so inserting or moving one shifts the numbers expected
 * here. Folder requests go to a recording shell, which lets the test compare them afterwards.
 */
#include "reports/report_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/shell/recording_shell.h"
#include "shell/main_frame.h"

namespace tw {
namespace {

TEST(ReportLists, TheClubListIsForReportsOnSelectedClubsOnly) {
    const struct {
        int tab;
        std::vector<int> clubReports;
    } lists[] = {
        {ReportTab::General, {1, 3, 4, 15}},
        {ReportTab::Events, {7, 8, 9, 10, 12, 13, 16, 17, 18}},
        {ReportTab::Other, {}},
    };
    for (const auto& list : lists) {
        const int count = static_cast<int>(ReportListItems(list.tab).size());
        // Runs one position past either end, -1 and the item count, where no club list may be
        // shown.
        for (int item = -1; item <= count; ++item) {
            const bool expected =
                std::ranges::find(list.clubReports, item) != list.clubReports.end();
            EXPECT_EQ(ShowsClubList(list.tab, item), expected) << list.tab << " " << item;
        }
    }
    // Position 11 is the gap between 10 and 12 in the Events numbers above: this report does not
    // use the club list.
    EXPECT_EQ(ReportListItems(ReportTab::Events)[11].english,
              "Results : Judges Scores (verification)");
    EXPECT_EQ(ReportListItems(ReportTab::General).size(), 17u);
    EXPECT_EQ(ReportListItems(ReportTab::Events).size(), 22u);
    EXPECT_EQ(ReportListItems(ReportTab::Other).size(), 9u);
}

TEST(ReportLists, ClubCommandsTickEveryClub) {
    MainFormStore store;
    store.DataFolder = "/data/meet";
    // One club is ticked and one is not, so a command that merely flipped the ticks would fail
    // both ways.
    store.ClubList.items = {{"Aqua", false}, {"Dolphins", true}};
    TickAllClubs(store.ClubList, true);
    EXPECT_TRUE(store.ClubList.items[0].ticked && store.ClubList.items[1].ticked);
    TickAllClubs(store.ClubList, false);
    EXPECT_FALSE(store.ClubList.items[0].ticked || store.ClubList.items[1].ticked);
}

// A new data folder has no Exports folder yet; one copied from elsewhere may spell it its own
// way; and a file may stand where the folder should be.
TEST(ReportLists, DataSubfoldersAreCreatedWhenMissingAndOpened) {
    TempFolder data;
    std::filesystem::create_directory(data.Path() / "imports");
    WriteBytes(data.Path() / "Exports", "not a folder");
    TempFolder fresh;
    RecordingShell shell;
    ScriptedUi ui;

    OpenDataSubfolder(shell, ui, fresh.Path(), kExportFolder);
    OpenDataSubfolder(shell, ui, data.Path(), kImportFolder);
    // Checked before the third call, so that the single message counted below must come from it.
    EXPECT_TRUE(ui.Messages().empty());
    OpenDataSubfolder(shell, ui, data.Path(), kExportFolder);

    using Kind = ShellRequest::Kind;
    // Only two requests: the call that failed opens nothing. The second path keeps the spelling
    // "imports" found on disk.
    const std::vector<ShellRequest> expected = {
        {Kind::OpenFolder, (fresh.Path() / "Exports").string()},
        {Kind::OpenFolder, (data.Path() / "imports").string()}};
    EXPECT_EQ(shell.Requests(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(fresh.Path() / "Exports"));
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(
        ui.Messages()[0].text,
        "Cannot create folder \"" + (data.Path() / "Exports").string() + "\". Not a directory");
}

}  // namespace
}  // namespace tw
