/*
 * Checks the edits made on the grid of a card and the way that grid is kept in the settings file.
 * Card builds a grid from times and parts; the tests then read a row into the editor, write one
 * back, number the elements, and move, insert or clear rows. These operations change the grid in
 * place, so in the longer tests an expectation depends on the calls before it. The settings test
 * goes from ini lines to settings and from there into a new ini.
 */
#include "cardeditor/card_editing.h"

#include <gtest/gtest.h>

#include "cardeditor/edition2/edition2.h"
#include "cardeditor/editor_settings.h"

namespace tw::cardeditor {
namespace {

StringGrid Card(const std::vector<std::pair<std::string, std::string>>& rows) {
    // One row more than the card holds, because its rows are counted from 1 and row 0 is not part
    // of it.
    StringGrid grid(kCardColumns, kCardRows + 1);
    int row = 1;
    for (const auto& [time, part] : rows) {
        grid.SetCell(kColTime, row, time);
        grid.SetCell(kColPart, row++, part);
    }
    return grid;
}

TEST(CardEditing, ARowWithoutTimesStartsOneSecondAfterThePreviousEnds) {
    struct Case {
        std::string previous;
        std::string start;
    };
    // The start is the previous end plus one second, carried into the minutes: 0:59 gives 1:00.
    // Without a readable end in the previous row both times stay blank.
    for (const Case& c : std::vector<Case>{{"0:59-1:09", "1:10"},
                                           {"0:50-0:59", "1:00"},
                                           {"0:00-0:01", "0:02"},
                                           {"", ""},
                                           {"-", ""},
                                           {"0:10-x:1y", ""}}) {
        const StringGrid grid = Card({{c.previous, "TRE"}});
        const EditorRow editor = RowInEditor(grid, 2);
        EXPECT_EQ(editor.startTime, c.start) << c.previous;
        EXPECT_EQ(editor.endTime, c.start) << c.previous;
    }
    // Row 1 has no row before it and gets a fixed first second, while a row with times of its own
    // keeps them.
    const EditorRow first = RowInEditor(Card({}), 1);
    EXPECT_EQ(first.startTime + "-" + first.endTime, "0:00-0:01");
    const EditorRow own = RowInEditor(Card({{"0:05-0:09", "ACRO"}}), 1);
    EXPECT_EQ(own.startTime + "-" + own.endTime + " " + own.part, "0:05-0:09 ACRO");
}

TEST(CardEditing, ApplyWritesTheRowAndOnlyElementsAreNumbered) {
    StringGrid grid = Card({{"", "TRE"}, {"", "TRANS"}, {"", "HYBRID"}, {"", "ChoHY"},
                            {"", "ACRO"}, {"", "TRANS-SuConn"}, {"", "ReqHY"}});
    // Two blank times leave just the dash between them, and the DD is brought to three decimals.
    ApplyEditorRow(grid, 8, {"", "", "HYBRID", "", " T1", "", "1.2"});
    EXPECT_EQ(grid.Cell(kColTime, 8), "-");
    EXPECT_EQ(grid.Cell(kColDD, 8), "1.200");
    // Transitions stay blank and use up no number, so the ACRO is 4 in edition 3. Edition 2 also
    // passes over ChoHY and ReqHY: the second run has to clear the numbers the first one gave
    // them, and the ACRO becomes 3.
    NumberElements(grid, kEdition3);
    std::string numbers;
    for (int row = 1; row <= 8; ++row) numbers += grid.Cell(kColElement, row) + ",";
    EXPECT_EQ(numbers, "1,,2,3,4,,5,6,");
    NumberElements(grid, kEdition2);  // knows no ReqHY or ChoHY
    numbers.clear();
    for (int row = 1; row <= 8; ++row) numbers += grid.Cell(kColElement, row) + ",";
    EXPECT_EQ(numbers, "1,,2,,3,,,4,");
    // The step to the next row ends at 24; row 25 stays where it is.
    EXPECT_EQ(RowAfterApply(23), 24);
    EXPECT_EQ(RowAfterApply(24), 24);
    EXPECT_EQ(RowAfterApply(25), 25);
}

TEST(CardEditing, RowOperationsKeepEveryEntryOnTheCard) {
    StringGrid grid = Card({{"0:00-0:01", "TRE"}, {"0:02-0:03", "ACRO"}, {"0:04-0:05", "TRANS"}});
    // MoveLine returns the row in which the line ends up, so a move past either end gives back the
    // row it started from.
    EXPECT_EQ(MoveLine(grid, 1, -1), 1);
    EXPECT_EQ(MoveLine(grid, 1, 1), 2);
    EXPECT_EQ(grid.Cell(kColPart, 1) + grid.Cell(kColPart, 2), "ACROTRE");
    EXPECT_EQ(MoveLine(grid, kCardRows, 1), kCardRows);

    ASSERT_TRUE(InsertLine(grid, 2));
    EXPECT_EQ(grid.Cell(kColPart, 2), "");
    EXPECT_EQ(grid.Cell(kColPart, 3), "TRE");
    EXPECT_EQ(grid.Cell(kColPart, 4), "TRANS");

    // Clearing closes the gap: the rows below move up by one and the last row becomes blank.
    ClearLine(grid, 2);
    EXPECT_EQ(grid.Cell(kColPart, 2) + grid.Cell(kColPart, 3), "TRETRANS");
    EXPECT_EQ(grid.Cell(kColPart, kCardRows), "");

    // A 25th row in use is never pushed off; a time of "-" alone is no entry.
    grid.SetCell(kColTime, kCardRows, "-");
    EXPECT_TRUE(InsertLine(grid, 1));
    grid.SetCell(kColDeclared, kCardRows, "T1");
    // A refused insert must change nothing, so the whole card is compared with a copy taken
    // before.
    const StringGrid before = grid;
    EXPECT_FALSE(InsertLine(grid, 1));
    EXPECT_FALSE(InsertLine(grid, kCardRows));
    for (int row = 1; row <= kCardRows; ++row) EXPECT_EQ(grid.Row(row), before.Row(row)) << row;

    NewCard(grid);
    EXPECT_EQ(grid.Cell(kColTime, 1), "0:00-0:01");
    EXPECT_FALSE(RowHasContent(grid, 2));
    EXPECT_EQ(grid.Cell(kColDeclared, kCardRows), "");
}

TEST(CardEditing, LongDeclarationsGetSmallerFonts) {
    EXPECT_EQ(DifficultyFontSize(std::string(29, 'x')), 11);
    EXPECT_EQ(DifficultyFontSize(std::string(30, 'x')), 10);
    EXPECT_EQ(DifficultyFontSize(std::string(35, 'x')), 8);
    EXPECT_EQ(DifficultyFontSize(std::string(40, 'x')), 7);
    EXPECT_EQ(DifficultyFontSize("  T1  "), 11);
    // The names share 40 characters; this text takes 12, commas and spaces included, which leaves
    // 28.
    EXPECT_EQ(CompetitorCharactersLeft("Ann, Bea, Cy"), 28);
}

TEST(EditorSettings, TheLastCardReadsBackWithPointsAndItsFileKeysKeepTheirOrder) {
    // The keys give the grid's column after "Row" and the card's row after "Col": Row6Col1 is the
    // DD of row 1. A decimal comma is read as a point, and a DD that is no number is kept as it
    // stands. Event 0 becomes 1, and the missing Top falls back to 20.
    IniFile ini = IniFile::FromLines({"[Form]", "Left=900", "[Settings]", "Event=0",
                                      "[Elements]", "Row6Col1=1,25", "Row6Col2=abc", "Row4Col12=T1"});
    const EditorSettings settings = ReadEditorSettings(ini, kEdition2);
    EXPECT_EQ(settings.left, 900);
    EXPECT_EQ(settings.top, 20);
    EXPECT_EQ(settings.card.event, 1);
    EXPECT_EQ(settings.card.competitors, "Replace this with the names of the competitors");
    EXPECT_EQ(settings.card.elements.Cell(kColDD, 1), "1.250");
    EXPECT_EQ(settings.card.elements.Cell(kColDD, 2), "abc");
    EXPECT_EQ(settings.card.elements.Cell(kColDeclared, 12), "T1");
    EXPECT_EQ(SettingsFileName(kEdition2), "Settings.ini");
    EXPECT_EQ(SettingsFileName(kEdition3), "Settings2024.ini");
    // 900 plus a width of 200 goes past 1000, so the position falls back to 20; 800 plus 200 just
    // fits.
    EXPECT_EQ(KeptOnScreen(900, 200, 1000), 20);
    EXPECT_EQ(KeptOnScreen(800, 200, 1000), 800);

    IniFile written;
    WriteEditorSettings(written, settings);
    EXPECT_EQ(written.ReadString("Elements", "Row4Col12", ""), "T1");
    // Blank cells get a key too, down to row 25, while column 7, beyond the DD, is not stored.
    EXPECT_TRUE(written.ValueExists("Elements", "Row5Col25"));
    EXPECT_FALSE(written.ValueExists("Elements", "Row7Col1"));
}

}  // namespace
}  // namespace tw::cardeditor
