// Edition 2's own card commands: the import of coach-card text files and the judge slip.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cardeditor/edition2/card_import.h"
#include "cardeditor/edition2/edition2.h"
#include "cardeditor/edition2/judge_slip.h"
#include "platform/files/temp_folder.h"
#include "platform/xlsx/workbook_reader.h"
#include "support/reader_script.h"

namespace tw::cardeditor {
namespace {

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;

// An export of the entry system, one element per line as its files are laid out.
const std::string kExport =
    R"({"organization":{"name":"Club Nord","code":"CN"},"phaseRsc":"SWMWTEAMTECH----FNL--",)"
    R"("routine":{"theme":"Ocean","athletes":[{"name":{"displayName":"ANNA A"}},)"
    R"({"name":{"displayName":"BEA B"}},{"name":{"displayName":"CLEO C"}},)"
    R"({"name":{"displayName":"DANA D"}}],"elements":[)"
    "\n"
    R"({"timeIn":"01:05","timeOut":"01:30","elementType":{"code":"HYBRID"},)"
    R"("numMovements":{"code":"4"},"timeUnderwater":{"code":"U2"},)"
    R"("movements":[{"code":"A"},{"code":"B"},{"code":"C"}],)"
    R"("bonuses":[{"code":"2PC-S"},{"code":"X"}],)"
    R"("baseMarkTotal":0.5,"movementsTotal":1.2,"bonusTotal":0.3},)"
    "\n"
    R"({"timeIn":"01:30","timeOut":"01:35","elementType":{"code":"TRANS"},)"
    R"("baseMarkTotal":0,"movementsTotal":0.1,"bonusTotal":0},)"
    "\r\n"
    R"({"timeIn":"01:36","timeOut":"01:50","elementType":{"code":"ACRO"},"baseMarkGroup":"B",)"
    R"j("movements":[{"code":"Sq-fw Thr (Simple)"}],)j"
    R"("baseMarkTotal":1.0,"movementsTotal":2.25,"bonusTotal":0},)"
    "\n"
    R"({"timeIn":"01:51","timeOut":"02:00","elementType":{"code":"ACRO"},"baseMarkGroup":"PAIR",)"
    R"("movements":[{"code":"P1"}],"baseMarkTotal":1,"movementsTotal":1,"bonusTotal":0.5},)"
    "\n"
    R"({"timeIn":"02:01","timeOut":"02:10","elementType":{"code":"HYBRID"},)"
    R"("movements":[{"code":"F1"}],"numMovements":{"code":"3"},)"
    R"("baseMarkTotal":0,"movementsTotal":0.4,"bonusTotal":0},)"
    "\n]}}";

// The card in hand supplies only what the export does not carry: the competition name survives,
// while federation, theme, event and element rows are replaced. Row 7 is filled beforehand so that
// a leftover of the old card would show.
TEST(CardImport, AnExportBecomesANewCard) {
    CoachCard current;
    current.federation = "Old Club";
    current.competition = "Spring Meet";
    current.event = 1;
    current.theme = "old theme";
    current.elements.SetRow(7, {"9:00-9:10", "TRE", "1"});
    const ImportedCard imported = ImportCoachCardText(kExport, current);
    ASSERT_TRUE(imported) << imported.error;
    const CoachCard& card = imported.card;
    EXPECT_EQ(card.federation, "Club Nord");
    EXPECT_EQ(card.competition, "Spring Meet");
    EXPECT_EQ(card.theme, "Ocean");
    // Names are joined by semicolons without blanks. The export lists four athletes, and the first
    // three are expected here.
    EXPECT_EQ(card.competitors, "ANNA A;BEA B;CLEO C");
    EXPECT_EQ(card.ageGroup, "Senior");
    // Event and phase both come from the one phaseRsc field: its FNL part makes the card a final,
    // whatever the card in hand said.
    EXPECT_TRUE(card.finals);
    EXPECT_EQ(card.event, 9);  // WTEAMTECH: Mixed Team Tech

    using Row = std::vector<std::string>;
    // Times lose their leading zero (01:05 becomes 1:05). The fourth cell joins the movement count
    // and the underwater code, the codes of each list are joined by blanks, and the bonus 2PC-S is
    // repaired to PC-2S. For a hybrid all three totals are added: 0.5 + 1.2 + 0.3 = 2.000.
    EXPECT_EQ(card.elements.Row(1),
              (Row{"1:05-1:30", "HYBRID", "1", "4 U2", "A B C", "PC-2S X", "2.000", ""}));
    // A transition gets no number and no total, although the export gives 0.1 for its movements.
    // It does not advance the count either, so the next element is number 2.
    EXPECT_EQ(card.elements.Row(2), (Row{"1:30-1:35", "TRANS", "", "", "", "", "", ""}));
    // For an acrobatic the base mark total stays out of the sum: 2.25 + 0 = 2.250, not 3.250. The
    // group B becomes ACRO-B in the fourth cell.
    EXPECT_EQ(card.elements.Row(3),
              (Row{"1:36-1:50", "ACRO", "2", "ACRO-B", "Sq-fw Thr", "", "2.250", ""}));
    // The group PAIR leaves the fourth cell empty, and the sum again skips the base mark: 1 + 0.5
    // = 1.500.
    EXPECT_EQ(card.elements.Row(4), (Row{"1:51-2:00", "ACRO", "3", "", "P1", "", "1.500", ""}));
    // "numMovements" holds no lower-case "movements": its code joins the declaration.
    EXPECT_EQ(card.elements.Row(5),
              (Row{"2:01-2:10", "HYBRID", "4", "3 ", "F1 3", "", "0.400", ""}));
    EXPECT_EQ(card.elements.Cell(kColTime, 7), "");  // the old card is gone
    // The clipboard text is broken with CR LF after a comma, not where the file had its own line
    // ends.
    EXPECT_THAT(imported.clipboardText,
                ::testing::StartsWith("{\"organization\":{\"name\":\"Club Nord\",\r\n"));
}

// The first element is sound and the second holds the x, so one bad total is enough to refuse the
// whole file. The message quotes the bonusTotal piece, the last of the element's three totals, and
// not the piece that holds the x.
TEST(CardImport, ATotalThatIsNoNumberRefusesTheFile) {
    const std::string bad = R"({"timeIn":"00:05","timeOut":"00:30","elementType":{"code":"TRE"},)"
                            R"("baseMarkTotal":0.5,"movementsTotal":1.2,"bonusTotal":0.3},)"
                            R"({"timeIn":"00:31","timeOut":"00:40","elementType":{"code":"TRE"},)"
                            R"("baseMarkTotal":x,"movementsTotal":1.2,"bonusTotal":0.3},)";
    CoachCard current;
    current.theme = "kept";
    const ImportedCard imported = ImportCoachCardText(bad, current);
    EXPECT_FALSE(imported);
    EXPECT_EQ(imported.error,
              "The Coach Card could not be imported: a total in it is not a number.\rNothing was "
              "changed.\r\"bonusTotal\":0.3},");

    // Nothing it knows: an empty card for the finals, the event as it was.
    current.event = 4;
    // Text without any known field is still a success. The event falls back to the card in hand,
    // but the theme "kept" is not carried over, and the first row gets the time 0:00-0:01.
    const ImportedCard empty = ImportCoachCardText("just, text, here", current);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty.card.event, 4);
    EXPECT_TRUE(empty.card.finals);
    EXPECT_EQ(empty.card.theme, "");
    EXPECT_EQ(empty.card.elements.Cell(kColTime, 1), "0:00-0:01");
}

TEST(CardImport, TheExportsCharacterSlipsAreRepaired) {
    // The text ends at an end-of-file mark; what follows the last comma is not read.
    const std::vector<std::string> pieces =
        CardTextPieces("a\xE2\x80\x98q\xE2\x80\x98,\xC2\xB2 \xBB,Thr (Simple)+1,tail\x1A,more,");
    // Each piece keeps its comma, so "tail", cut off by the end mark before a comma, is dropped.
    // In the first piece only the first three-byte quote shrinks to the single byte 0x91; the
    // second one stays as it was.
    EXPECT_EQ(pieces, (std::vector<std::string>{"a\x91q\xE2\x80\x98,", "\xB2 >>,", "Thr+1,"}));
    // This step works on single-byte characters: both curly quotes turn into a backtick, the
    // superscript two into a plain 2, and the closing guillemet into two greater-than signs.
    EXPECT_EQ(NormalizeTypography("It\x92s T\xB2 \x91x\x92 \xBB"), "It`s T2 `x` >>");

    // The leading digit moves behind the dash. Only the complete code is repaired: 2PC-SX has one
    // letter too many and passes unchanged.
    for (const auto& [code, repaired] : std::vector<std::pair<std::string, std::string>>{
             {"2PC-S", "PC-2S"}, {"4PC-C", "PC-4C"}, {"2PC-SX", "2PC-SX"}, {"X", "X"}})
        EXPECT_EQ(NormalizePairAcroCode(code), repaired);
    // The value is what stands between the field name and the end mark, without the blanks around
    // it. If the end mark is missing the result is empty, not the rest of the text.
    EXPECT_EQ(JsonFieldValue("k\":", '}', "{\"k\": 12 }"), "12");
    EXPECT_EQ(JsonFieldValue("k\":", '}', "{\"k\": 12"), "");
}

// Four rows of which only two belong on a slip: row 2 is a transition and the part in row 4 is a
// single blank.
CoachCard DuetCard() {
    CoachCard card;
    card.event = 7;
    card.finals = true;
    card.elements.SetRow(1, {"0:00-0:15", "TRE", "1", "", "2B", "", "2.200"});
    card.elements.SetRow(2, {"0:16-0:20", "TRANS"});
    card.elements.SetRow(3, {"0:21-0:40", "HYBRID", "2", "4 U2", "FL2b", "", "1.250"});
    card.elements.SetRow(4, {"0:41-0:50", " "});
    return card;
}

TEST(JudgeSlip, ListsTheElementsBesideAnEmptyScoreColumn) {
    TempFolder folder;
    // The test does not create the "slips" folder itself, so a save without an error means that
    // SaveJudgeSlip made it.
    const SavedSlip slip = SaveJudgeSlip(DuetCard(), kEdition2, folder.Path() / "slips");
    ASSERT_EQ(slip.error, "");
    EXPECT_EQ(slip.file.filename(), "Judge Slip-Women_Duet_Free-FINALS--.xlsx");
    // The saved workbook is read back as a set of text facts, such as "cell row column type
    // value", so the checks do not depend on the order in which cells were written.
    const std::set<std::string> facts = ReaderFacts(XlsxTool(), slip.file);
    EXPECT_THAT(facts, IsSupersetOf(std::vector<std::string>{
                           "cell 1 1 text JUDGE #",
                           "cell 1 3 text INITIALS",
                           "cell 2 1 text EVENT",
                           "merge B2:C2",
                           "cell 2 2 text Women Duet Free-FINALS",
                           "cell 3 1 text ROUTINE #",
                           "cell 5 1 text ELEMENT",
                           "cell 5 2 text #",
                           "cell 5 3 text SCORE",
                           "look 5 2 font=Calibri,11,1,- fill=- align=center,None,0 "
                           "border=thick,thick,thick,thick format=General",
                           "cell 6 1 text 2B",
                           "cell 6 2 number 1",
                           "cell 7 1 text HYBRID",
                           "cell 7 2 number 2",
                           "look 7 1 font=Calibri,11,0,- fill=- align=center,center,0 "
                           "border=thick,thick,thick,thick format=General",
                           "look 7 3 font=Calibri,11,0,- fill=- align=None,None,0 "
                           "border=thick,thick,thick,thick format=General",
                           "height 6 30 0",
                           "height 7 30 0",
                           "width A 15.7109 0",
                           "width B 10.7109 0",
                           "width C 20.7109 0",
                       }));
    // Elements start at row 6, and the two that count fill rows 6 and 7. The transition and the
    // blank row must leave neither text nor a border behind them.
    EXPECT_THAT(facts, Not(Contains(::testing::StartsWith("cell 8 "))));
    EXPECT_THAT(facts, Not(Contains(::testing::StartsWith("look 8 "))));

    // An empty card: the headings and their block only.
    CoachCard empty;
    // The finals flag is not set here, which is why the heading ends in PRELIMS.
    empty.event = 1;
    const SavedSlip bare = SaveJudgeSlip(empty, kEdition2, folder.Path());
    ASSERT_EQ(bare.error, "");
    const std::set<std::string> bareFacts = ReaderFacts(XlsxTool(), bare.file);
    EXPECT_THAT(bareFacts, Contains("cell 2 2 text Women Solo Tech-PRELIMS"));
    EXPECT_THAT(bareFacts, Contains(::testing::StartsWith("look 5 3 font=Calibri,11,1,- fill=- "
                                                        "align=center,None,0 border=thick,thick,"
                                                        "thick,thick")));
    EXPECT_THAT(bareFacts, Not(Contains(::testing::StartsWith("look 6 "))));
}

}  // namespace
}  // namespace tw::cardeditor
