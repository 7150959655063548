#include "exchange/event_file.h"

#include <gtest/gtest.h>

#include "platform/files/temp_folder.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

constexpr const char* kEvent = "12-U Solo: Final";

// A scoring grid of `entries` rows over the entries 3, 4, ... of a 40-column entry grid.
struct EventGrids {
    StringGrid scoring{20, 1};
    StringGrid teams{40, 1};

    explicit EventGrids(int entries, std::string_view tag) {
        scoring.SetRowCount(entries + 1);
        teams.SetRowCount(entries + 3);
        for (int r = 1; r <= entries; ++r) {
            scoring.SetCell(0, r, std::to_string(r + 2));
            scoring.SetCell(2, r, "Swimmer " + std::to_string(r));
            for (int c = 3; c < 20; ++c) {
                scoring.SetCell(c, r, std::string(tag) + std::to_string(r * 100 + c));
            }
            for (int c = 17; c < 40; ++c) {
                teams.SetCell(c, r + 2, std::string(tag) + "t" + std::to_string(r * 100 + c));
            }
        }
    }
};

TEST(EventFileTest, ExportedEventImportsIntoASecondComputerAlike) {
    TempFolder folder;
    EventGrids sent(3, "a");
    ASSERT_FALSE(ExportEventFile(folder.Path(), false, kEvent, sent.scoring, sent.teams));
    const fs::path file = folder.Path() / "12-U_Solo__Final.evt";
    ASSERT_TRUE(fs::exists(file));
    const std::string text = ReadBytes(file);
    EXPECT_TRUE(text.starts_with("[General]\r\nVersion=6.7.11\r\nEventName=12-U Solo: Final\r\n"
                                 "Rows=4\r\nCols=20\r\n[Data]\r\nData1-0=3\r\n"));
    EXPECT_NE(text.find("TeamScoresP11=at117\r\n"), std::string::npos);

    EventGrids received(3, "b");
    EventFileCheck check = CheckEventFile(file, kEvent, received.scoring, received.teams);
    ASSERT_FALSE(check.refusal);
    EXPECT_FALSE(check.differentName);
    ApplyEventFile(check, received.scoring, received.teams);
    for (int r = 0; r < 4; ++r) EXPECT_EQ(received.scoring.Row(r), sent.scoring.Row(r)) << r;
    for (int r = 3; r <= 5; ++r) {
        for (int c = 17; c < 38; ++c) {
            if (c == 34) {
                EXPECT_EQ(received.teams.Cell(c, r)[0], 'b');  // not carried
            } else {
                EXPECT_EQ(received.teams.Cell(c, r), sent.teams.Cell(c, r)) << c;
            }
        }
        EXPECT_EQ(received.teams.Cell(38, r)[0], 'b');
    }
}

TEST(EventFileTest, AutomaticExportKeepsThePreviousFile) {
    TempFolder folder;
    EventGrids first(1, "a");
    EventGrids second(1, "b");
    ASSERT_FALSE(ExportEventFile(folder.Path(), true, kEvent, first.scoring, first.teams));
    ASSERT_FALSE(ExportEventFile(folder.Path(), true, kEvent, second.scoring, second.teams));
    EXPECT_NE(ReadBytes(folder.Path() / "12-U_Solo__Final.evb").find("a103"), std::string::npos);
    EXPECT_NE(ReadBytes(folder.Path() / "12-U_Solo__Final.evt").find("b103"), std::string::npos);
}

TEST(EventFileTest, RowNotLinkedToAnEntryFailsTheExport) {
    TempFolder folder;
    EventGrids grids(2, "a");
    grids.scoring.SetCell(0, 2, "x");
    auto failure = ExportEventFile(folder.Path(), false, kEvent, grids.scoring, grids.teams);
    ASSERT_TRUE(failure);
    EXPECT_TRUE(failure->english.starts_with("Failed to create file\r"));
    EXPECT_FALSE(fs::exists(folder.Path() / "12-U_Solo__Final.evt"));
}

TEST(EventFileTest, RefusalsChangeNothing) {
    TempFolder folder;
    EventGrids sent(3, "a");
    ASSERT_FALSE(ExportEventFile(folder.Path(), false, kEvent, sent.scoring, sent.teams));
    const fs::path file = folder.Path() / "12-U_Solo__Final.evt";
    const std::string good = ReadBytes(file);
    auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        std::string text;
        int entries;
        std::string message;
    };
    std::vector<Case> cases = {
        {replaced("Version=6.7.11", "Version=6.6.0"), 3,
         "Sorry, this event file was not created with the same version of the software.\r"
         "Import is not possible\rYour Version: 6.6.0\rMy Version: 6.7.11"},
        {replaced("EventName=12-U Solo: Final", "EventName=12-U Duet: Final"), 3,
         "Sorry, this event file does not match the current event.\rImport is not possible"},
        {replaced("Rows=4", "Rows=0"), 3, "Sorry, no data to import.\rImport is not possible"},
        {replaced("Cols=20", "Cols=x"), 3, "Sorry, no data to import.\rImport is not possible"},
        {good, 2,
         "we ran into trouble. Double check that both events are the same size\r3"},
    };
    for (const Case& c : cases) {
        WriteBytes(file, c.text);
        EventGrids received(c.entries, "b");
        EventGrids unchanged(c.entries, "b");
        EventFileCheck check = CheckEventFile(file, kEvent, received.scoring, received.teams);
        ASSERT_TRUE(check.refusal) << c.message;
        EXPECT_EQ(check.refusal->english, c.message);
    }
    EventGrids received(3, "b");
    auto missing = CheckEventFile(folder.Path() / "none.evt", kEvent, received.scoring,
                                  received.teams);
    ASSERT_TRUE(missing.refusal);
    EXPECT_TRUE(missing.refusal->english.starts_with("Could not find file\r"));
}

TEST(EventFileTest, FewerRowsFillTheFirstAndDifferentNamesAreNamed) {
    TempFolder folder;
    EventGrids sent(2, "a");
    sent.scoring.SetCell(2, 2, "Someone Else");
    ASSERT_FALSE(ExportEventFile(folder.Path(), false, kEvent, sent.scoring, sent.teams));
    EventGrids received(3, "b");
    EventFileCheck check = CheckEventFile(folder.Path() / "12-U_Solo__Final.evt", kEvent,
                                          received.scoring, received.teams);
    ASSERT_FALSE(check.refusal);
    ASSERT_EQ(check.differentName, 2);
    EXPECT_NE(DifferentNameQuestion(check, received.scoring).english.find("row 2:\rSomeone Else\r"
                                                                           "Swimmer 2"),
              std::string::npos);
    ApplyEventFile(check, received.scoring, received.teams);
    EXPECT_EQ(received.scoring.Cell(5, 2), "a205");
    EXPECT_EQ(received.scoring.Cell(5, 3), "b305");  // the third entry keeps its scores
}

}  // namespace
}  // namespace tw
