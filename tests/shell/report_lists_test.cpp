/*
 * Checks which report items call for the club list, and the commands that tick clubs and open the
 * exports folder. The item lists are read by tab and position; the club commands work on a
 * MainFormStore filled by hand, with a RecordingShell noting the request.
 */
#include "shell/report_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/shell/recording_shell.h"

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
        // Runs one step past both ends, so that -1 and the item count itself must answer false as
        // well.
        for (int item = -1; item <= count; ++item) {
            const bool expected =
                std::ranges::find(list.clubReports, item) != list.clubReports.end();
            EXPECT_EQ(ShowsClubList(list.tab, item), expected) << list.tab << " " << item;
        }
    }
    // Item 11 is the gap between 10 and 12 in the Events list above. The club reports are known by
    // position alone, so an item inserted before them would shift their numbers.
    EXPECT_EQ(ReportListItems(ReportTab::Events)[11].english,
              "Results : Judges Scores (verification)");
    EXPECT_EQ(ReportListItems(ReportTab::General).size(), 17u);
    EXPECT_EQ(ReportListItems(ReportTab::Events).size(), 22u);
    EXPECT_EQ(ReportListItems(ReportTab::Other).size(), 9u);
}

TEST(ReportLists, ClubCommandsTickEveryClubAndTheExportsFolderOpens) {
    MainFormStore store;
    store.DataFolder = "/data/meet";
    // One club starts ticked and one not, so a command that merely flipped the ticks would fail.
    store.ClubList.items = {{"Aqua", false}, {"Dolphins", true}};
    TickAllClubs(store.ClubList, true);
    EXPECT_TRUE(store.ClubList.items[0].ticked && store.ClubList.items[1].ticked);
    TickAllClubs(store.ClubList, false);
    EXPECT_FALSE(store.ClubList.items[0].ticked || store.ClubList.items[1].ticked);

    RecordingShell shell;
    OpenExportsFolder(shell, store);
    const std::vector<ShellRequest> expected = {
        {ShellRequest::Kind::OpenFolder, "/data/meet/Exports"}};
    EXPECT_EQ(shell.Requests(), expected);
}

}  // namespace
}  // namespace tw
