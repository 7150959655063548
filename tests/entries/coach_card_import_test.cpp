/*
 * Exercises the path of a coach card from workbook to competition grids: first the helpers that
 * check codes, DDs, file names and part counts, then the builder's import, reload and clear. The
 * fixture declares a duet event whose part counts match a sample card, and WriteCard saves that
 * card with chosen cells altered. Tests select an entry, import or reload, then compare the grids,
 * the Sheets folder and the recorded message boxes. Boxes accumulate through a test, so later
 * checks depend on how many came before.
 */
#include "entries/coach_card_import.h"

#include <gtest/gtest.h>

#include <fstream>

#include "cardeditor/card_workbook.h"
#include "platform/convert/convert.h"
#include "platform/files/file_read.h"
#include "platform/files/temp_folder.h"
#include "platform/text/check_code.h"
#include "team_fixture.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// The check text joins element, base mark, code, bonus and DD, leaving out time and part. The DD
// is first brought to three decimals with a point, so 2,35 becomes 2.350. The alternate form
// differs by one blank after the base mark. A transition gives an empty text, and a DD that is no
// number throws.
TEST(CoachCardCheck, CodesTextsAndDDs) {
    EXPECT_EQ(CheckCode("123456789"), "3DBB");
    const CardElementRow row{"0:10", "TRE", "1", "BM", "TRE1a", "", "2,35"};
    EXPECT_EQ(CardCheckText(row, false), "1BMTRE1a2.350");
    EXPECT_EQ(CardCheckText(row, true), "1BM TRE1a2.350");
    EXPECT_EQ(CardCheckText({"0:20", "TRANS"}, false), "");
    EXPECT_TRUE(IsTransitionPart("TRANS-SuConn"));
    EXPECT_THROW(CardCheckText({"", "", "1", "", "", "", "2.x"}, false), ConvertError);

    struct Case {
        const char* element;
        const char* dd;
        const char* stored;
        const char* message;  // "" for none
    };
    // A DD may use a comma or a point. 2350 is taken as a lost decimal separator and stored as
    // 2.350 with a message. A blank DD becomes 0.000 only where the row has an element number;
    // without one it stays blank and silent.
    const Case cases[] = {
        {"1", "2,35", "2.350", ""},
        {"1", "2350", "2.350", "Error in DD : 2350.000\rChanged to 2.350"},
        {"1", "", "0.000", "A blank DD has been detected. It will be replace by zero until you fix it."},
        {"", "", "", ""},
        {"1", "0.5", "0.500", ""},
    };
    for (const Case& c : cases) {
        const StoredDD dd = NormaliseCardDD(c.element, c.dd);
        EXPECT_EQ(dd.value, c.stored) << c.dd;
        EXPECT_EQ(dd.message ? dd.message->english : "", c.message) << c.dd;
    }
    EXPECT_THROW(NormaliseCardDD("1", "two"), ConvertError);
    EXPECT_TRUE(IsCardFileName("Junior Solo - DOE Jane.xlsx"));
    for (const char* unsafe : {"../x.xlsx", "a/b.xlsx", "a\\b.xlsx", "..", "", "c:x.xlsx"})
        EXPECT_FALSE(IsCardFileName(unsafe)) << unsafe;

    // ChoHY counts as a hybrid along with HYBRID, and TRANS counts as nothing, which gives 1, 2
    // and 1. The message puts the event's count first and the card's second, and lists all three
    // kinds even when just one differs.
    CardElements elements{};
    elements[0] = {"", "TRE"};
    elements[1] = {"", "ChoHY"};
    elements[2] = {"", "HYBRID"};
    elements[3] = {"", "ACRO"};
    elements[4] = {"", "TRANS"};
    EXPECT_EQ(CountCardParts(elements), (CardPartCounts{1, 2, 1}));
    EXPECT_EQ(PartCountMessage({2, 2, 1}, {1, 2, 1}),
              "The PARTs on the Coach Card do not match the definition of the event.\r"
              "Elements: 2  Card has 1\rHybrids: 2  Card has 2\rAcrobatics: 1  Card has 1");
}

// A solo card as the current editor writes it: one required element, two hybrids, an
// acrobatic and a transition.
cardeditor::CoachCard SoloCard() {
    // The transition in row 2 has no element number, so from row 3 on the row is one ahead of its
    // EL: row 5 is EL 4. Messages and expectations below use both numberings. The DDs add up to
    // 2.200 + 1.250 + 3.050 + 0.100 = 6.600.
    cardeditor::CoachCard card;
    card.federation = "PINES";
    card.event = 1;
    card.competitors = "JANE DOE";
    StringGrid& rows = card.elements;
    rows.SetRow(1, {"0:00-0:15", "TRE", "1", "", "TRE1a", "", "2.200"});
    rows.SetRow(2, {"0:16-0:20", "TRANS"});
    rows.SetRow(3, {"0:21-0:40", "HYBRID", "2", "4 U2", "FL2b T1 R2a", "1E2", "1.250"});
    rows.SetRow(4, {"0:41-0:50", "ACRO", "3", "ACRO-A", "Thr(2) B-Sq-fw", "", "3.050"});
    rows.SetRow(5, {"0:51-1:05", "HYBRID", "4", "2 U1", "T1 T1", "", "0.100"});
    return card;
}

class CoachCardImportTest : public TeamBuilderTest {
protected:
    // Tech1 to Tech3 declare one required element, two hybrids and one acrobatic, the same counts
    // as SoloCard, so an unaltered card raises no part message. The timetable and both entries are
    // in place before the duet is opened.
    CoachCardImportTest() {
        competition.main.DataFolder = data.Path();
        StringGrid& timetable = competition.main.GridTimeTable;
        timetable = StringGrid(TimeTableCol::Count, 3);
        timetable.SetCell(TimeTableCol::Group, 2, "5");
        timetable.SetCell(TimeTableCol::Event, 2, kDuet);
        timetable.SetCell(TimeTableCol::Type, 2, kFinal);
        timetable.SetCell(TimeTableCol::Tech1, 2, "1");
        timetable.SetCell(TimeTableCol::Tech2, 2, "2");
        timetable.SetCell(TimeTableCol::Tech3, 2, "1");
        AddEntry("PINES", ";A, A;B, B;");
        AddEntry("BAY", ";C, C;D, D;");
        OpenDuet();
        fs::create_directories(outside);
    }
    // Writes the card at `path`, changing sheet cells first when asked.
    fs::path WriteCard(const std::string& name,
                       const std::vector<std::tuple<int, int, std::string>>& changes = {}) {
        // Changes are made after the sheet is built, so the check codes in column 8 still belong
        // to the original values; that is what makes an altered cell detectable. Card row n lies
        // in sheet row n + 10, with the base mark in column 4, the code in 5 and the DD in 7.
        Workbook book = cardeditor::BuildCoachCardSheet(SoloCard(), cardeditor::kEdition3);
        for (const auto& [row, col, text] : changes) book.ActiveSheet().SetValue(row, col, text);
        const fs::path path = outside / name;
        EXPECT_TRUE(book.SaveAs(path));
        return path;
    }
    const StringGrid& Sheets() const { return competition.main.GridTeamSheets; }
    // Turns a row of the builder's list into the row the competition grids use for the same entry.
    int Entry(int row) const {
        return StrToInt(builder.GridCompetingTeams.Cell(Col::SourceRow, row));
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const MessageBox& box : ui.Messages()) texts.push_back(box.text);
        return texts;
    }

    TempFolder data;
    // Declared after data because its initialiser uses that folder's path.
    fs::path outside = data.Path() / "Downloads";
};

TEST_F(CoachCardImportTest, ACardOfTheEditorImportsSilentlyAndAChangedCellIsReportedByItsEL) {
    builder.SelectEntry(1);
    builder.ImportCoachCard(WriteCard("Solo Card?.xlsx"), false);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Texts().empty()) << Texts().front();
    const int entry = Entry(1);
    EXPECT_EQ(Sheets().Cell(TeamSheetCol::ElementField(1, TeamSheetCol::Element), entry), "1");
    EXPECT_EQ(Sheets().Cell(TeamSheetCol::ElementField(3, TeamSheetCol::Bonus), entry), "1E2");
    EXPECT_EQ(Sheets().Cell(TeamSheetCol::ElementField(4, TeamSheetCol::Difficulty), entry),
              "3.050");
    EXPECT_EQ(Sheets().Cell(TeamSheetCol::ElementField(2, TeamSheetCol::Part), entry), "TRANS");
    // Stored under a name that is safe as a path, in the Sheets folder.
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::CoachCardFile, entry),
              "Solo Card_.xlsx");
    EXPECT_TRUE(fs::exists(builder.SheetsFolder() / "Solo Card_.xlsx"));
    EXPECT_TRUE(builder.TakePreviewRequest());
    const StringGrid preview = builder.CoachCardPreview();  // the four declared elements
    // The preview leaves out the transition, so its row 4 is EL 4 from card row 5, and the total
    // follows in row 5.
    EXPECT_EQ(preview.Cell(6, 4), "0.100");
    EXPECT_EQ(preview.Cell(6, 5), "6.600");  // their total

    // The base mark of element 3 changed outside the editor; the card is still taken.
    builder.SelectEntry(2);
    // Sheet row 13 is card row 3, whose EL is 2, hence the number in the message. The leading
    // apostrophe marks the cell as text and is not part of the stored base mark.
    builder.ImportCoachCard(WriteCard("Changed.xlsx", {{13, 4, "'5 U2"}}), false);
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0],
              "This Coach Card appears to have been modified.\rPlease check it carefully.\r"
              "Elements:  2");
    EXPECT_EQ(Sheets().Cell(TeamSheetCol::ElementField(3, TeamSheetCol::BaseMark), Entry(2)),
              "5 U2");
}

TEST_F(CoachCardImportTest, AlternateFormBlankMarkerAndPartCounts) {
    // The alternate text for row 1 is EL 1, an empty base mark, the extra blank, TRE1a, no bonus
    // and 2.200.
    builder.SelectEntry(1);
    // Row 1's code in its alternate form only: not modified, but listed with row 3, which is.
    const std::string alternate = CheckCode("1 TRE1a2.200");
    builder.ImportCoachCard(
        WriteCard("alt.xlsx", {{11, 8, alternate}, {13, 5, "'FL2b"}}), true);
    EXPECT_TRUE(Texts().empty());  // quiet
    ui.QueueAnswer(Answer::Yes);
    builder.ImportCoachCard(WriteCard("alt.xlsx", {{11, 8, alternate}, {13, 5, "'FL2b"}}),
                            false);
    ASSERT_EQ(Texts().size(), 2u);  // the replace question is not a message
    // The first box carries two buttons, so the warning about the changes is looked up at index 1.
    EXPECT_EQ(ui.Messages()[0].buttons.size(), 2u);
    EXPECT_EQ(Texts()[1],
              "This Coach Card appears to have been modified.\rPlease check it carefully.\r"
              "Elements:  1 2");

    // A blank marker: the version warning, no row checked; two required elements declared.
    competition.main.GridTimeTable.SetCell(TimeTableCol::Tech1, 2, "2");
    // The duet is opened again after the declared count changes, before the next import compares
    // the card with it.
    OpenDuet();
    builder.SelectEntry(2);
    ui.QueueAnswer(Answer::Yes);
    // The code in row 3 is altered here as well, yet no modified message is expected, since the
    // blank marker turns the row check off.
    builder.ImportCoachCard(WriteCard("old.xlsx", {{8, 1, ""}, {13, 5, "'FL2b"}}), false);
    std::vector<std::string> texts = Texts();
    texts.erase(texts.begin(), texts.begin() + 2);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[0].starts_with("This coach card was created using an older version"));
    EXPECT_EQ(texts[1],
              "The PARTs on the Coach Card do not match the definition of the event.\r"
              "Elements: 2  Card has 1\rHybrids: 2  Card has 2\rAcrobatics: 1  Card has 1");
}

TEST_F(CoachCardImportTest, ACardThatCannotBeTakenChangesNothing) {
    builder.SelectEntry(1);
    builder.ImportCoachCard(WriteCard("card.xlsx"), true);
    // Taken after the good import, so that Changes() below reports only what the refused files
    // did.
    Keep();
    const std::string before = *ReadFileBytes(builder.SheetsFolder() / "card.xlsx");

    // The same name with a DD that is no number, answered Yes to the replace question.
    ui.QueueAnswer(Answer::Yes);
    // Sheet row 14 is card row 4, EL 3. Agreeing to replace must not cost the operator the stored
    // card: its bytes are compared with the earlier copy further down.
    builder.ImportCoachCard(WriteCard("card.xlsx", {{14, 7, "'three"}}), false);
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[1],
              "Coach Card : card.xlsx\rThe DD of row 4 (EL 3) is not a number: three\r"
              "Nothing was loaded.");
    // Not a workbook at all.
    const fs::path text = outside / "notes.xlsx";
    std::ofstream(text) << "not a spreadsheet";
    builder.ImportCoachCard(text, false);
    ASSERT_EQ(Texts().size(), 3u);
    EXPECT_TRUE(Texts()[2].starts_with("Coach Card : notes.xlsx\r"));
    EXPECT_TRUE(Changes().empty());
    EXPECT_EQ(*ReadFileBytes(builder.SheetsFolder() / "card.xlsx"), before);
    EXPECT_FALSE(fs::exists(builder.SheetsFolder() / "notes.xlsx"));

    // Two files dropped: neither is imported.
    builder.DropFiles({WriteCard("a.xlsx"), WriteCard("b.xlsx")});
    EXPECT_EQ(Texts().back(), "One file at a time please.");
    EXPECT_TRUE(Changes().empty());
}

TEST_F(CoachCardImportTest, QuietReloadTakesChangedCardsAndDropsMissingOrUnsafeNames) {
    builder.SelectEntry(1);
    builder.ImportCoachCard(WriteCard("one.xlsx"), true);
    builder.SelectEntry(2);
    builder.ImportCoachCard(WriteCard("two.xlsx"), true);
    // Card one edited in the Sheets folder; card two's name damaged in the meet-info file.
    Workbook book = cardeditor::BuildCoachCardSheet(SoloCard(), cardeditor::kEdition3);
    // Sheet row 15 is card row 5, EL 4. The reload corrects and reports this DD but raises no
    // modified message, although the check code was made for 0.100.
    book.ActiveSheet().SetValue(15, 7, "2350");
    ASSERT_TRUE(book.SaveAs(builder.SheetsFolder() / "one.xlsx"));
    builder.GridCompetingTeams.SetCell(Col::CoachCardFile, 2, "../two.xlsx");

    std::vector<std::pair<int, int>> progress;
    builder.ReloadAllCoachCards([&](int done, int count) { progress.push_back({done, count}); });
    // Progress is reported once before the first card and once after each, so two cards give three
    // calls, and the dropped card counts too.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
    ASSERT_EQ(Texts().size(), 2u);
    EXPECT_EQ(Texts()[0], "Error in DD : 2350.000\rChanged to 2.350");
    EXPECT_EQ(Texts()[1],
              "Could not find Coach Card: ../two.xlsx\rThe assignment will be removed.");
    EXPECT_EQ(Sheets().Cell(TeamSheetCol::ElementField(5, TeamSheetCol::Difficulty), Entry(1)),
              "2.350");
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::CoachCardFile, Entry(2)), "");
    // Entry 2 was selected before the reload; entry 1 is selected after it, and the clearing below
    // acts on that one.
    EXPECT_EQ(builder.SelectedEntry(), 1);
    EXPECT_FALSE(builder.TakePreviewRequest());

    // Clear empties the card and the entry's element scores.
    competition.main.GridTeamComposition.SetCell(EntryCol::Panel4Marks, Entry(1), ";1^2^;");
    // Clearing reaches the stored file name, the marks, the team sheet and the element grid on
    // show, so a later reload finds no name to load.
    builder.ClearCoachCard();
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::CoachCardFile, Entry(1)), "");
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Panel4Marks, Entry(1)), "");
    EXPECT_EQ(Sheets().Cell(TeamSheetCol::ElementField(1, TeamSheetCol::Element), Entry(1)), "");
    EXPECT_EQ(builder.GridElements.Cell(TeamSheetCol::Element, 1), "");
    builder.ReloadCoachCard();
    EXPECT_EQ(Texts().back(), "Could not find Coach Card: ");
}

}  // namespace
}  // namespace tw
