/*
 * Exercises the editors of the country, club and figures lists. Countries and clubs are read from
 * the data folder into an EditedList, changed there record by record, and turned back into file
 * text or written to disk. Storing under row 0 adds a record, and any other row replaces the one
 * there. Figures are edited directly in the store's EditFile grid, and StoreFigure answers with
 * the row where the figure ended up. Refusals show as a failed result, with messages gathered by
 * the scripted UI.
 */
#include "shell/list_editors.h"

#include <gtest/gtest.h>

#include "data/grid_layouts.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"

namespace tw {
namespace {

class ListEditorsTest : public testing::Test {
protected:
    // All reading and writing goes to the temporary folder. A test that writes no file there first
    // sees a missing list.
    ListEditorsTest() { competition.main.DataFolder = folder.Path(); }

    // Row 0 is the header and is left out.
    std::vector<std::vector<std::string>> Records(const EditedList& list) {
        std::vector<std::vector<std::string>> records;
        for (int row = 1; row < list.rows.RowCount(); ++row) records.push_back(list.rows.Row(row));
        return records;
    }
    using Records_ = std::vector<std::vector<std::string>>;

    // Members are destroyed in reverse order, so the folder outlives the competition that points
    // to it.
    TempFolder folder;
    Competition competition;
    ScriptedUi ui;
};

TEST_F(ListEditorsTest, TheCountryListIsReadAndWrittenInItsOwnForm) {
    WriteBytes(folder.Path() / "countrynames.tws",
               "; Only to be modified by trained personel.\r\n - \r\nFRA - France\r\n-\r\n"
               "CAN - Canada\r\nUSA - United States \r\nNoDash\r\n");
    EditedList list = ReadEditedList(competition.main, EditedListKind::Countries);
    // The two header lines and the lone "-" give no records, and spaces around code and name are
    // cut off.
    EXPECT_EQ(Records(list), (Records_{{"FRA", "France", ""},
                                       {"CAN", "Canada", ""},
                                       {"USA", "United States", ""},
                                       {"", "oDash", ""}}));
    SortEditedList(list);
    // The date is passed for both kinds of list, but the country file is written without one. The
    // record with an empty code sorts first.
    ASSERT_TRUE(WriteEditedList(competition.main, ui, list, "2031-4-1"));
    // The file keeps its name on disk; the lines are sorted by code.
    EXPECT_EQ(ReadBytes(folder.Path() / "countrynames.tws"),
              "; Only to be modified by trained personel.\r\n - \r\n - oDash\r\nCAN - Canada\r\n"
              "FRA - France\r\nUSA - United States\r\n");
}

// The file parts a country's code from its name at the first "-": a code that holds one would
// be read back cut, and written so at the next close of the list.
TEST_F(ListEditorsTest, ACountryCodeWithADashIsRefused) {
    // With no file in the folder the list starts with Canada in row 1, so the loop can try both an
    // added record and a changed one.
    EditedList list = ReadEditedList(competition.main, EditedListKind::Countries);
    const Records_ before = Records(list);
    // The dash is refused inside the code, alone and at the end.
    for (const char* code : {"GB-SCT", "-", " FR-"}) {
        EXPECT_FALSE(StoreListRecord(competition, ui, list, 0, {code, "Scotland", "", false}))
            << code;
        EXPECT_FALSE(StoreListRecord(competition, ui, list, 1, {code, "Scotland", "", false}))
            << code;
    }
    EXPECT_EQ(Records(list), before);
    // Three codes, each tried as a new record and as a change, give six messages.
    ASSERT_EQ(ui.Messages().size(), 6u);
    EXPECT_EQ(ui.Messages()[0].text, "A country code cannot hold \"-\".");
    // A name may hold one; so may a club's code, which its file parts at TABs.
    ASSERT_TRUE(StoreListRecord(competition, ui, list, 0, {"GNB", "Guinea-Bissau", "", false}));
    ASSERT_TRUE(WriteEditedList(competition.main, ui, list, ""));
    // Reading the file back shows that only the first dash parts the line: "GNB - Guinea-Bissau"
    // keeps the dash in its name.
    EXPECT_EQ(Records(ReadEditedList(competition.main, EditedListKind::Countries)),
              (Records_{{"CAN", "Canada", ""}, {"GNB", "Guinea-Bissau", ""}}));
    EditedList clubs = ReadEditedList(competition.main, EditedListKind::Clubs);
    EXPECT_TRUE(StoreListRecord(competition, ui, clubs, 0, {"A-B", "AB CLUB", "", false}));
}

TEST_F(ListEditorsTest, ACountryListOfItsHeaderOnlyGetsCanada) {
    WriteBytes(folder.Path() / "CountryNames.TWS",
               "; Only to be modified by trained personel.\r\n - \r\n");
    // The file name is written in another case here than in the first test, and both are found.
    // Canada is added by the reading itself.
    const EditedList list = ReadEditedList(competition.main, EditedListKind::Countries);
    EXPECT_EQ(EditedListText(list, ""),
              "; Only to be modified by trained personel.\r\n - \r\nCAN - Canada\r\n");
}

TEST_F(ListEditorsTest, TheClubListKeepsItsCodesAndIsDatedToday) {
    WriteBytes(folder.Path() / "clubs.tws",
               "2030-1-5\r\nDAU\tDAUPHINS\tQC\t\r\n\r\nAQS\tAQUA STARS\tON\t\r\nX\tNO REGION\r\n"
               "Y\tTWO\tAB\textra\t\r\n");
    EditedList list = ReadEditedList(competition.main, EditedListKind::Clubs);
    EXPECT_FALSE(list.standIn);
    SortEditedList(list);
    // Month and day are written without leading zeros. The blank line disappears, a missing region
    // becomes an empty field, and what follows the region is dropped, so "extra" is not written
    // back.
    EXPECT_EQ(EditedListText(list, ClubListDate(Date{std::chrono::year{2031} / 4 / 9})),
              "2031-4-9\r\nAQS\tAQUA STARS\tON\t\r\nDAU\tDAUPHINS\tQC\t\r\nX\tNO REGION\t\t\r\n"
              "Y\tTWO\tAB\t\r\n");
    ASSERT_TRUE(WriteEditedList(competition.main, ui, list, "2031-4-9"));
    // A master list keeps the version it replaces.
    EXPECT_EQ(ReadBytes(folder.Path() / "clubs.backup").substr(0, 8), "2030-1-5");
}

TEST_F(ListEditorsTest, TheStandInClubOfAMissingListIsNeverWritten) {
    EditedList list = ReadEditedList(competition.main, EditedListKind::Clubs);
    // With no club file the list gets one placeholder row to show. The flag keeps that row out of
    // the text, which is then the date line alone.
    EXPECT_TRUE(list.standIn);
    EXPECT_EQ(Records(list), (Records_{{"CAN", "Marrick", ""}}));
    EXPECT_EQ(EditedListText(list, "2031-4-9"), "2031-4-9\r\n");
    // The name is trimmed but keeps its case, and the code may be empty. The last value marks the
    // club as taking part.
    ASSERT_TRUE(StoreListRecord(competition, ui, list, 0, {"", " dauphins ", "QC", true}));
    EXPECT_EQ(EditedListText(list, "2031-4-9"), "2031-4-9\r\n\tdauphins\tQC\t\r\n");
    // Taking part, the new club joins the competition.
    EXPECT_EQ(competition.members.GridPartClubs.Row(1),
              (std::vector<std::string>{"", "1", "dauphins", "QC"}));
    // It takes part under its code, as the record editor's club page adds one.
    ASSERT_TRUE(StoreListRecord(competition, ui, list, 0, {"AQS", "AQUA STARS", "ON", true}));
    // The club must be appended to both grids, the one of all clubs and the one of those taking
    // part.
    for (const StringGrid* clubs :
         {&competition.members.GridAllClubs, &competition.members.GridPartClubs})
        EXPECT_EQ(clubs->Row(clubs->RowCount() - 1),
                  (std::vector<std::string>{"AQS", "1", "AQUA STARS", "ON"}));
    // Changed by the operator, the stand-in is a club of his.
    const int standIn = list.rows.Cell(1, 1) == "Marrick" ? 1 : 2;
    ASSERT_TRUE(StoreListRecord(competition, ui, list, standIn, {"MAR", "MARRICK", "", false}));
    // The former placeholder is now written like the other clubs, so three records follow the date
    // text, which is used exactly as passed.
    EXPECT_EQ(EditedListText(list, "d"),
              "d\r\nAQS\tAQUA STARS\tON\t\r\nMAR\tMARRICK\t\t\r\n\tdauphins\tQC\t\r\n");
}

TEST_F(ListEditorsTest, AChangedClubIsRenamedInTheEntriesAndBlankNamesAreRefused) {
    EditedList list = ReadEditedList(competition.main, EditedListKind::Clubs);
    list.rows.SetRow(1, {"DAU", "DAUPHINS", "QC"});
    // Row 1 was replaced by hand, so the flag has to be cleared by hand too: it would still mark
    // the row as the placeholder.
    list.standIn = false;
    StringGrid& entries = competition.main.GridTeamComposition;
    entries.SetCell(EntryCol::Club, 1, "DAUPHINS");
    // Entries refer to a club by its name, so a blank name would leave them without a club. The
    // list is not changed by the refused call.
    EXPECT_FALSE(StoreListRecord(competition, ui, list, 1, {"DAU", "  ", "QC", false}));
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, "Blanks not permitted");
    ASSERT_TRUE(
        StoreListRecord(competition, ui, list, 1, {"DDM", "DAUPHINS DE MONTREAL", "QC", false}));
    // The entry holds the name, not the code, so it must be rewritten when the name changes.
    EXPECT_EQ(entries.Cell(EntryCol::Club, 1), "DAUPHINS DE MONTREAL");
    EXPECT_EQ(list.rows.Row(1), (std::vector<std::string>{"DDM", "DAUPHINS DE MONTREAL", "QC"}));
    // The last record stays.
    DeleteListRecord(list, 1);
    EXPECT_EQ(list.rows.RowCount(), 2);
}

TEST_F(ListEditorsTest, FiguresAreAddedChangedDeletedAndFound) {
    MainFormStore& store = competition.main;
    StringGrid& figures = store.EditFile;
    // An empty figures list is a header and one blank row, not a header alone.
    figures.SetRowCount(2);
    store.FiguresState = FiguresListState::Unchanged;
    // The degree of difficulty is missing, so nothing is stored and the list is not marked as
    // changed.
    EXPECT_FALSE(StoreFigure(store, ui, 0, {"301", "", "Barracuda"}, FigureCol::Code));
    EXPECT_EQ(store.FiguresState, FiguresListState::Unchanged);
    // The empty list's row takes the first figure.
    EXPECT_EQ(StoreFigure(store, ui, 0, {" 301 ", "1.8", "Barracuda"}, FigureCol::Code), 1);
    // The figures stand in order of code: 101 takes row 1 and moves 301 down to row 2, and 420
    // then comes third.
    EXPECT_EQ(StoreFigure(store, ui, 0, {"101", "1.6", "Ballet Leg Single"}, FigureCol::Code), 1);
    EXPECT_EQ(StoreFigure(store, ui, 0, {"420", "1.9", "Walkover Back"}, FigureCol::Code), 3);
    EXPECT_EQ(store.FiguresState, FiguresListState::Changed);
    EXPECT_EQ(figures.Row(2), (std::vector<std::string>{"301", "1.8", "Barracuda"}));

    // A match is made at the beginning of the text and ignores case, so "ba" finds "Ballet Leg
    // Single". Blank text finds nothing rather than the next row.
    EXPECT_EQ(SearchFigures(figures, 1, "3"), 2);             // a code
    EXPECT_EQ(SearchFigures(figures, 3, "ba"), 1);            // a description, from the top again
    EXPECT_EQ(SearchFigures(figures, 1, "5"), std::nullopt);  // descriptions: none begins so
    EXPECT_EQ(SearchFigures(figures, 1, " "), std::nullopt);

    EXPECT_EQ(StoreFigure(store, ui, 3, {"420", "2.0", "Walkover Back"}, FigureCol::DD), 3);
    EXPECT_EQ(figures.Cell(FigureCol::DD, 3), "2.0");
    DeleteFigure(store, 1);
    DeleteFigure(store, 1);
    // The first two calls remove 101 and 301. The third has only 420 left and keeps it, as the
    // grid must not fall below its header and one row.
    DeleteFigure(store, 1);
    EXPECT_EQ(figures.RowCount(), 2);
    EXPECT_EQ(figures.Cell(FigureCol::Code, 1), "420");
}

}  // namespace
}  // namespace tw
