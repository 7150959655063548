/*
 * Checks the way of a Coach Card into an xlsx file and back, together with the commands around it:
 * load, save, drop and judge slip. SoloCard supplies the card that most round trips start from,
 * and HandWritten makes sheets that the editor itself would not write. Save and copy calls return
 * an error or nothing, so a false result means success. The command tests queue their answers in a
 * ScriptedUi before the call that asks, and read the messages afterwards. Files are kept in a
 * temporary folder, which stands in for the program's own folder.
 */
#include "cardeditor/card_workbook.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "cardeditor/card_commands.h"
#include "platform/text/check_code.h"
#include "cardeditor/edition2/edition2.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/text_file.h"
#include "platform/xlsx/workbook_reader.h"
#include "support/environment_variable.h"
#include "support/reader_script.h"

namespace tw::cardeditor {
namespace {

namespace fs = std::filesystem;
using ::testing::IsSupersetOf;

// A card whose rows each bring out a special case: a transition without DD, a bonus that looks
// like a number, parentheses in the declaration, a declaration long enough for a smaller font, and
// a last row with a single cell filled.
CoachCard SoloCard() {
    CoachCard card;
    card.federation = "CLUB A";
    card.competition = "Spring Meet";
    card.event = 1;
    card.theme = "Tides";
    card.competitors = "JANE DOE";
    card.ageGroup = "13-15";
    StringGrid& rows = card.elements;
    rows.SetRow(1, {"0:00-0:15", "TRE", "1", "", "TRE1a", "", "2.200"});
    rows.SetRow(2, {"0:16-0:20", "TRANS"});
    rows.SetRow(3, {"0:21-0:40", "HYBRID", "2", "4 U2", "FL2b T1 R2a C2a+*0.5 S3", "1E2", "1.250"});
    rows.SetRow(4, {"0:41-0:50", "ACRO", "3", "ACRO-A", "Thr(2) B-Sq-fw-Pk-1/2Tw", "", "3.050"});
    // 35 characters: printed at 8 points.
    rows.SetRow(5, {"0:51-1:05", "HYBRID", "4", "2 U1", "T1 T1 T1 T1 T1 T1 T1 T1 T1 T1 T1 T1", "",
                    "0.100"});
    rows.SetRow(25, {"", "", "3"});
    return card;
}

TEST(CardCheck, CrcVectorsAndTheRowsThatCarryOne) {
    EXPECT_EQ(Crc16Arc("123456789"), 0xBB3D);  // the catalogue's check value of CRC-16/ARC
    EXPECT_EQ(Crc16Arc(""), 0);
    // The two bytes of the CRC are written as hex in swapped order: 0xBB3D becomes "3DBB".
    EXPECT_EQ(CheckValue("abc"), "3897");  // low byte first
    EXPECT_EQ(CheckValue("123456789"), "3DBB");
    // Blank text gets no check value at all, although the CRC of an empty text is 0.
    EXPECT_EQ(CheckValue("   "), "");

    const CoachCard card = SoloCard();
    // Time and part do not enter the check value, so a row with nothing else has none. Row 1 is
    // checked over its number, declaration and DD joined without separators: "1", "TRE1a" and
    // "2.200".
    EXPECT_EQ(RowCheckValue(card.elements, 2), "");  // TRANS and nothing else
    EXPECT_EQ(RowCheckValue(card.elements, 25), CheckValue("3"));
    EXPECT_EQ(RowCheckValue(card.elements, 1), CheckValue("1TRE1a2.200"));
}

TEST(CardWorkbook, NameSheetAndProposedFile) {
    CoachCard card = SoloCard();
    EXPECT_EQ(CoachCardName(card, kEdition3), "13-15-Women_Solo_Tech-PRELIMS-CLUB_A-JANE_DOE");
    // The sheet name is the card name cut to 30 characters, within the 31 that Excel allows.
    EXPECT_EQ(CardSheetName(CoachCardName(card, kEdition3)), "13-15-Women_Solo_Tech-PRELIMS-");
    EXPECT_EQ(ProposedCardPath("/cards/Sheets", CoachCardName(card, kEdition3)),
              "/cards/Sheets/13-15-Women_Solo_Tech-PRELIMS-CLUB_A-JANE_DOE.xlsx");
    // A blank age group drops out together with its dash, so the name begins with the event.
    card.ageGroup = "   ";
    card.finals = true;
    card.event = 9;
    card.competitors = "A/B [C]";
    EXPECT_EQ(CoachCardName(card, kEdition2), "Mixed_Team_Tech-FINALS-CLUB_A-A_B_[C]");
    // Excel forbids brackets in sheet names but a file name may have them, so they are replaced
    // here and not in the card name. The closing one is the 31st character and is cut off.
    EXPECT_EQ(CardSheetName("Team_Tech-FINALS-CLUB_A-A_B_[C]"), "Team_Tech-FINALS-CLUB_A-A_B__C");

    const std::string longName(300, 'x');
    const fs::path proposed = ProposedCardPath("/cards/Sheets", longName);
    // The whole path is held to 215 characters, and the cut is taken from the name so that the
    // extension survives: 14 for "/cards/Sheets/", 196 for the name and 5 for ".xlsx".
    EXPECT_EQ(proposed.string().size(), 215u);
    EXPECT_TRUE(proposed.string().ends_with("xxx.xlsx"));
    // No value means that the path is short enough as it is. For the long one 7 characters of
    // folder, 203 of name and 5 of extension again make 215.
    EXPECT_FALSE(CutCardPath("/cards/Sheets/short.xlsx"));
    const std::optional<fs::path> cut = CutCardPath("/cards/" + longName + ".xlsx");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->string(), "/cards/" + std::string(203, 'x') + ".xlsx");
}

TEST(CardWorkbook, ACardWrittenReadsBackCellByCell) {
    TempFolder folder;
    // The Sheets folder does not exist yet, so saving has to create it.
    const fs::path file = folder.Path() / "Sheets" / "card.xlsx";
    const CoachCard card = SoloCard();
    ASSERT_FALSE(SaveCoachCardSheet(card, kEdition3, file));

    // The card passed in has another event than the file, so a 1 after loading can only have come
    // from the sheet.
    CoachCard other;
    other.event = 5;
    const LoadedCard loaded = ReadCoachCardSheet(file, kEdition3, other);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.card.federation, card.federation);
    EXPECT_EQ(loaded.card.competition, card.competition);
    EXPECT_EQ(loaded.card.event, 1);
    EXPECT_FALSE(loaded.card.finals);
    EXPECT_EQ(loaded.card.theme, card.theme);
    EXPECT_EQ(loaded.card.competitors, card.competitors);
    EXPECT_EQ(loaded.card.ageGroup, card.ageGroup);
    for (int row = 1; row <= kCardRows; ++row)
        for (int col = kColTime; col <= kColDD; ++col)
            EXPECT_EQ(loaded.card.elements.Cell(col, row), card.elements.Cell(col, row))
                << "row " << row << " column " << col;

    // The cells the meet manager checks.
    const OpenedWorkbook book = ReadWorkbook(file);
    ASSERT_TRUE(book) << book.error;
    const ReadSheet& sheet = book.sheets[0];
    EXPECT_EQ(sheet.Value(8, 1), "V3.0.5");
    // The card's row 1 is row 11 of the sheet, below the heading rows, and the check value stands
    // in column 8, right of the DD.
    for (int row = 1; row <= kCardRows; ++row)
        EXPECT_EQ(sheet.Value(row + 10, 8), RowCheckValue(card.elements, row)) << row;
    EXPECT_EQ(sheet.Text(13, 7), "1.250");
    // Read as a number, "1E2" would turn into 100 and the bonus would be lost.
    EXPECT_EQ(sheet.Value(13, 6), "1E2");  // a bonus stays text

    // Edition 2 writes its own marker and keeps no parentheses.
    ASSERT_FALSE(SaveCoachCardSheet(card, kEdition2, file));
    const LoadedCard earlier = ReadCoachCardSheet(file, kEdition2, other);
    ASSERT_TRUE(earlier) << earlier.error;
    EXPECT_EQ(ReadWorkbook(file).sheets[0].Value(8, 1), "V2.0.1");
    EXPECT_EQ(earlier.card.elements.Cell(kColDeclared, 4), "Thr2 B-Sq-fw-Pk-1/2Tw");
}

TEST(CardWorkbook, AnIndependentReaderSeesTheLayout) {
    TempFolder folder;
    const fs::path file = folder.Path() / "card.xlsx";
    ASSERT_FALSE(SaveCoachCardSheet(SoloCard(), kEdition3, file));
    // Computed and not written out, so this test covers the layout while the CRC test covers the
    // value.
    const std::string check = RowCheckValue(SoloCard().elements, 1);
    // The facts come from a separate reader, so a mistake shared by this program's writer and
    // reader would still show. The list is a subset: facts not named here may change freely. The
    // marker in row 8 is white on no fill, and the check values in column 8 have the colour of
    // their fill, so neither stands out on the sheet. Row 15 is the 35-character declaration at 8
    // points.
    EXPECT_THAT(ReaderFacts(XlsxTool(), file),
                IsSupersetOf(std::vector<std::string>{
                    "sheet 0 13-15-Women_Solo_Tech-PRELIMS- active=1 cell=A1",
                    "cell 1 1 text 2024 | COACH CARD    ",
                    "look 1 1 font=Arial,18,1,FFFFFF fill=322861 align=right,center,0 "
                    "border=thick,thick,thick,thick format=General",
                    "merge A1:H1",
                    "height 1 45 0",
                    "cell 2 1 text Club / Federation Name:",
                    "merge A2:C2",
                    "merge D2:H2",
                    "cell 2 4 text CLUB A",
                    "cell 4 4 text PRELIMS  --  Women Solo Tech",
                    "cell 6 4 text JANE DOE",
                    "cell 7 4 text 13-15",
                    "cell 8 1 text V3.0.5",
                    "look 8 1 font=Arial,11,1,FFFFFF fill=- align=None,None,0 "
                    "border=None,None,None,None format=General",
                    "merge A9:H9",
                    "cell 9 1 text ELEMENTS IN ORDER OF PERFORMANCE",
                    "cell 10 1 text TIME",
                    "height 10 30 0",  // "BASE" over "MARK" inside its cell
                    "cell 10 5 text  DECLARED DIFFICULTY",
                    "look 10 5 font=Arial,11,1,- fill=C0C0C0 align=left,None,0 "
                    "border=thick,thick,thick,thick format=General",
                    "cell 11 1 text 0:00-0:15",
                    "cell 11 2 text TRE",
                    "cell 11 3 number 1",
                    "cell 11 5 text TRE1a",
                    "cell 11 7 number 2.2",
                    "look 11 7 font=Arial,11,1,0080FF fill=- align=center,None,0 "
                    "border=thick,thick,thick,thick format=0.000",
                    "cell 11 8 text " + check,
                    "look 11 8 font=Arial,11,1,C0C0C0 fill=C0C0C0 align=None,None,0 "
                    "border=thick,thick,thick,thick format=General",
                    "look 15 5 font=Arial,8,1,0080FF fill=- align=None,None,0 "
                    "border=thick,thick,thick,thick format=General",
                    "cell 37 1 text Club: " + std::string(64, '_'),
                    "cell 38 1 text Date: " + std::string(21, '_') +
                        "    Signature: " + std::string(32, '_'),
                    "cell 39 1 text Zor Coach Card Version: 3.0.5",
                    // Widths in characters, stored with the cell padding added.
                    "width A 10.7109 0",
                    "width C 6.71094 0",
                    "width E 27.7109 0",
                    "width F 9.71094 0",
                    "width H 6.71094 0",
                    "fit 1 0",  // one page wide, as many tall as it takes
                }));
}

// A workbook with the given cells on an otherwise empty sheet, as another program or an older
// editor may have written it.
fs::path HandWritten(const fs::path& folder, std::vector<std::tuple<int, int, std::string>> cells) {
    Workbook book;
    for (const auto& [row, col, text] : cells) book.ActiveSheet().SetValue(row, col, text);
    // The name is fixed, so a second call with the same folder replaces the first workbook; read
    // the first one before making another.
    const fs::path file = folder / "hand.xlsx";
    EXPECT_TRUE(book.SaveAs(file));
    return file;
}

TEST(CardWorkbook, TheReaderMendsWhatOthersWrote) {
    TempFolder folder;
    CoachCard current;
    current.event = 5;
    // Cells are given as row, column and text. The reader has to cope with a phase in mixed case,
    // blanks and small letters in the group, parentheses around the bonus, a decimal comma and a
    // leading apostrophe before a number.
    const fs::path file = HandWritten(folder.Path(), {{4, 4, "Finals  --  Mixed Team Tech"},
                                                      {11, 4, " acro-b "},
                                                      {11, 5, "Thr(2) (x)"},
                                                      {11, 6, "(PC-2S)"},
                                                      {11, 7, "1,25"},
                                                      {12, 7, "'3"}});
    const LoadedCard three = ReadCoachCardSheet(file, kEdition3, current);
    ASSERT_TRUE(three) << three.error;
    EXPECT_TRUE(three.card.finals);
    EXPECT_EQ(three.card.event, 9);  // the earlier name of Team Tech
    // Edition 3 keeps the parentheses of the declaration but takes them off the bonus, and the DD
    // "1,25" becomes "1.250".
    EXPECT_EQ(three.card.elements.Row(1),
              (std::vector<std::string>{"", "", "", "ACRO-B", "Thr(2) (x)", "PC-2S", "1.250", ""}));
    EXPECT_EQ(three.card.elements.Cell(kColDD, 2), "3.000");
    const LoadedCard two = ReadCoachCardSheet(file, kEdition2, current);
    EXPECT_EQ(two.card.event, 9);  // its own name there
    // Edition 2 drops the parentheses inside the declaration and keeps what they enclose.
    EXPECT_EQ(two.card.elements.Cell(kColDeclared, 1), "Thr2 x");

    // Nothing this edition knows: the event stays.
    const fs::path unknown = HandWritten(folder.Path(), {{4, 4, "PRELIMS  --  Duo"}});
    EXPECT_EQ(ReadCoachCardSheet(unknown, kEdition3, current).card.event, 5);
}

TEST(CardWorkbook, ACardThatDoesNotReadIsRefusedWhole) {
    TempFolder folder;
    // Row 13 of the sheet is element 3, the number the message has to name. The federation and the
    // first DD are good, which shows that one bad DD is enough to refuse the card.
    const fs::path bad = HandWritten(
        folder.Path(), {{2, 4, "CLUB B"}, {11, 2, "TRE"}, {11, 7, "1.2"}, {13, 7, "one"}});
    const LoadedCard loaded = ReadCoachCardSheet(bad, kEdition3, CoachCard{});
    EXPECT_FALSE(loaded);
    EXPECT_EQ(loaded.error,
              "The DD of element 3 (\"one\") is not a number.\rThe Coach Card was "
              "not loaded:\r" +
                  bad.string());
    EXPECT_EQ(loaded.card.federation, "");  // nothing half read

    // A file that is no workbook fails on opening, before any cell is looked at, and so gets the
    // general message.
    ASSERT_TRUE(WriteTextLines(folder.Path() / "text.xlsx", {"not a workbook"}));
    const LoadedCard text = ReadCoachCardSheet(folder.Path() / "text.xlsx", kEdition3, CoachCard{});
    EXPECT_TRUE(text.error.starts_with("The Coach Card could not be loaded.\r")) << text.error;
}

TEST(CardWorkbook, LoadingKeepsACopyInTheSheetsFolderAfterAsking) {
    TempFolder folder;
    const fs::path sheets = SheetsFolder(folder.Path());
    const fs::path outside = folder.Path() / "card.xlsx";
    // Plain text is enough here, because asking and copying go by the file's name and place and
    // not by its content.
    ASSERT_TRUE(WriteTextLines(outside, {"new"}));
    EXPECT_FALSE(LoadReplacesSheetsCard(outside, sheets));
    ASSERT_FALSE(CopyCardIntoSheets(outside, sheets));
    EXPECT_EQ(ReadTextLines(sheets / "card.xlsx"), (std::vector<std::string>{"new"}));

    // Now one of that name is there: the outside card asks, the one inside does not.
    ASSERT_TRUE(WriteTextLines(outside, {"newer"}));
    EXPECT_TRUE(LoadReplacesSheetsCard(outside, sheets));
    EXPECT_EQ(ReplaceCardQuestion(outside), "Coach Card : card.xlsx\rAlready exists. Replace it?");
    // A card already in the Sheets folder would replace itself, so there is nothing to ask, and
    // copying it there succeeds without doing harm: the content is still there to be replaced by
    // the next copy.
    EXPECT_FALSE(LoadReplacesSheetsCard(sheets / "card.xlsx", sheets));
    ASSERT_FALSE(CopyCardIntoSheets(sheets / "card.xlsx", sheets));
    ASSERT_FALSE(CopyCardIntoSheets(outside, sheets));
    EXPECT_EQ(ReadTextLines(sheets / "card.xlsx"), (std::vector<std::string>{"newer"}));
}

TEST(CardWorkbook, ADropLoadsTheFirstCardFile) {
    TempFolder folder;
    // The capital extension checks that the case of ".XLSX" does not matter.
    const fs::path a = folder.Path() / "a.XLSX", b = folder.Path() / "b.xlsx";
    const fs::path text = folder.Path() / "c.txt", json = folder.Path() / "d.coachcard";
    for (const fs::path& file : {a, b, text, json}) ASSERT_TRUE(WriteTextLines(file, {"x"}));
    const fs::path missing = folder.Path() / "gone.xlsx";

    // The text file and the missing one are passed over, so the first workbook is the third path.
    // oneAtATime reports that a second one was dropped with it.
    DroppedCard two = ChooseDroppedCard({text, missing, a, b}, kEdition3);
    EXPECT_EQ(two.kind, DroppedCard::Workbook);
    EXPECT_EQ(two.file, a);
    EXPECT_TRUE(two.oneAtATime);
    EXPECT_FALSE(ChooseDroppedCard({b}, kEdition3).oneAtATime);
    EXPECT_EQ(ChooseDroppedCard({text}, kEdition3).kind, DroppedCard::Nothing);
    // Edition 3 does not take a .coachcard file and goes on to the workbook, although the other
    // file was dropped first.
    EXPECT_EQ(ChooseDroppedCard({json, a}, kEdition3).kind, DroppedCard::Workbook);
    // Edition 2 takes the .coachcard file, and the workbook next to it does not count as a second
    // card.
    const DroppedCard imported = ChooseDroppedCard({json, a}, kEdition2);
    EXPECT_EQ(imported.kind, DroppedCard::CardText);
    EXPECT_FALSE(imported.oneAtATime);
}

TEST(CardCommands, LoadAsksReadsWholeAndKeepsACopy) {
    TempFolder folder;
    const fs::path sheets = SheetsFolder(folder.Path());
    const fs::path outside = folder.Path() / "card.xlsx";
    CoachCard card = SoloCard();
    ASSERT_FALSE(SaveCoachCardSheet(card, kEdition3, outside));
    // The two files differ in their theme, so the theme tells later which of them was loaded and
    // which lies in the folder.
    card.theme = "kept in the folder";
    ASSERT_FALSE(SaveCoachCardSheet(card, kEdition3, sheets / "card.xlsx"));

    ScriptedUi ui;
    ui.QueueAnswer(Answer::No);
    const CardLoad declined = LoadCoachCard(outside, folder.Path(), kEdition3, CoachCard{}, ui);
    // Declining gives neither a card nor an error, so the caller can tell it from a load that
    // failed.
    EXPECT_FALSE(declined.card);
    EXPECT_EQ(declined.error, "");
    ui.QueueAnswer(Answer::Yes);
    const std::optional<CoachCard> loaded =
        LoadCoachCard(outside, folder.Path(), kEdition3, CoachCard{}, ui).card;
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->theme, "Tides");
    // After a Yes the outside card has replaced the one in the folder, whose theme was different.
    EXPECT_EQ(ReadCoachCardSheet(sheets / "card.xlsx", kEdition3, {}).card.theme, "Tides");
    ASSERT_EQ(ui.Messages().size(), 2u);  // the two questions
    EXPECT_EQ(ui.Messages()[0].text, "Coach Card : card.xlsx\rAlready exists. Replace it?");

    // A card that does not read is refused and never copied over the one in the folder.
    const fs::path bad = HandWritten(folder.Path(), {{11, 7, "x"}});
    // A good card of the same name is put in the folder first. If the copy were made before the
    // card was read, the bad file would replace it and the last check of this part would fail.
    const fs::path badCopy = sheets / bad.filename();
    ASSERT_FALSE(SaveCoachCardSheet(SoloCard(), kEdition3, badCopy));
    ui.QueueAnswer(Answer::Yes);
    const CardLoad refused = LoadCoachCard(bad, folder.Path(), kEdition3, CoachCard{}, ui);
    EXPECT_FALSE(refused.card);
    EXPECT_TRUE(refused.error.starts_with("The DD of element 1 (\"x\") is not a number."));
    EXPECT_TRUE(ReadCoachCardSheet(badCopy, kEdition3, {}));

    // Two workbooks dropped: the first after a word; a text file: nothing.
    std::string clipboard;
    // The first file lies in the Sheets folder already, so no question is asked and no answer
    // needs to be queued; the word about one file at a time is the last message.
    const std::optional<CoachCard> dropped = DropCoachCards(
        {sheets / "card.xlsx", bad}, folder.Path(), kEdition3, CoachCard{}, ui, clipboard);
    EXPECT_TRUE(dropped);
    EXPECT_EQ(ui.Messages().back().text, kOneFileAtATime);
    EXPECT_TRUE(ui.Faults().empty());
    // Each queued answer must have been used, or a question that should have come was left out.
    EXPECT_EQ(ui.Unused(), 0u);
}

TEST(CardCommands, SaveCutsALongPath) {
    TempFolder folder;
    ScriptedUi ui;
    // The name alone has 245 characters with its extension, so the path is too long wherever the
    // temporary folder lies.
    const fs::path chosen = folder.Path() / (std::string(240, 'c') + ".xlsx");
    const std::optional<fs::path> saved = SaveCoachCard(SoloCard(), kEdition3, chosen, ui);
    ASSERT_TRUE(saved);
    // The message speaks of 218 characters, but the path is cut to 215. The caller gets the path
    // really used, not the one chosen.
    EXPECT_EQ(saved->string().size(), 215u);
    EXPECT_TRUE(fs::exists(*saved));
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_TRUE(ui.Messages()[0].text.starts_with(
        "The full file name and path cannot exceed 218 characters."));

    // Two folder levels are missing, so the save fails: no path comes back and the error is shown
    // to the user.
    EXPECT_FALSE(
        SaveCoachCard(SoloCard(), kEdition3, folder.Path() / "no" / "such" / "c.xlsx", ui));
    EXPECT_EQ(ui.Messages().back().kind, MessageKind::Error);
}

// The judge slip goes to a folder of the user's own under the cache folder, closed to others;
// a folder name that leads elsewhere is refused with the folder and the reason.
TEST(CardCommands, TheJudgeSlipIsWrittenIntoAFolderOfTheUsersOwn) {
    TempFolder folder;
    const fs::path cache = folder.Path() / "cache";
    // Points the cache folder into the temporary one, so the test does not touch the real cache of
    // whoever runs it.
    const test::ScopedEnvironmentVariable cacheHome("XDG_CACHE_HOME", cache.string());
    ScriptedUi ui;
    RecordingShell shell;
    GenerateJudgeSlip(SoloCard(), kEdition2, shell, ui);
    ASSERT_EQ(shell.Requests().size(), 1u);
    EXPECT_EQ(shell.Requests()[0].kind, ShellRequest::Kind::OpenDocument);
    const fs::path slip = shell.Requests()[0].target;
    EXPECT_EQ(slip.parent_path(), cache / "Pellan" / "Judge Slips");
    EXPECT_TRUE(fs::exists(slip));
    // Both levels are checked, since each has to grant rights to its owner and to nobody else. The
    // mask leaves out the special mode bits.
    for (const fs::path& own : {cache / "Pellan", cache / "Pellan" / "Judge Slips"})
        EXPECT_EQ(fs::status(own).permissions() & fs::perms::all, fs::perms::owner_all) << own;
    EXPECT_TRUE(ui.Messages().empty());

    // A link where the program's folder should be.
    fs::remove_all(cache / "Pellan");
    fs::create_directories(folder.Path() / "elsewhere");
    // The link leads to a real folder, so a check that followed links would accept it. The slip
    // must be refused because of the link itself.
    fs::create_directory_symlink(folder.Path() / "elsewhere", cache / "Pellan");
    GenerateJudgeSlip(SoloCard(), kEdition2, shell, ui);
    // Still the one request of the first slip: after the refusal no document is opened.
    EXPECT_EQ(shell.Requests().size(), 1u);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(ui.Messages()[0].text, "Unable to generate a Judge Slip\r" +
                                         (cache / "Pellan").string() + "\rit is not a folder");
    // Nothing was written through the link before the refusal.
    EXPECT_TRUE(fs::is_empty(folder.Path() / "elsewhere"));
}

}  // namespace
}  // namespace tw::cardeditor
