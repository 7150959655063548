/*
 * Exercises the logic of the competition setup dialog with no window open. OpenSetup gives a
 * SetupFields value to edit, and ApplySetup writes that value into the competition. Group renames
 * and mode changes take another path: they go straight into the store's group table and wait there
 * until ApplySetup carries them to the swimmers. The tests therefore open first, then rename or
 * change the mode, then apply. Places in the fields and in RenameSetupGroup count from 0, while
 * AgeGroupTable and FeeTable count from 1, so place 2 is group 3.
 */
#include "shell/competition_setup.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/dictionary.h"
#include "data/figures_list.h"
#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "shell/list_editors.h"

namespace tw {
namespace {

// With both separators present the last one marks the decimals, so "1,234.50" and "1.234,50" both
// give 1234.5. The amounts are whole numbers, halves and quarters, which binary floating point
// holds exactly, so comparing with EXPECT_EQ is sound.
TEST(FeeAmount, IsReadWithEitherSeparatorAfterAnyCurrencySign) {
    // The byte \x80 is the euro sign in Windows-1252. The space after it also ends the hex escape,
    // which would otherwise take in the digit 7.
    const struct {
        const char* typed;
        long double amount;
    } cases[] = {{"$5,00", 5},          {"$5.00", 5},         {"5.00", 5},  {"5,5", 5.5L},
                 {"$12,50", 12.5L},     {"$1234.00", 1234},   {" 12 ", 12}, {"1,234.50", 1234.5L},
                 {"1.234,50", 1234.5L}, {"\x80 7,25", 7.25L}, {"0", 0}};
    for (const auto& c : cases) EXPECT_EQ(ParseFeeAmount(c.typed), c.amount) << c.typed;
    // Neither empty text nor a bare sign is read as zero. One separator used twice is an error,
    // and so is a sign behind the number.
    for (const char* bad : {"abc", "", "$", "5,5,5", "1.2.3", "5 $"})
        EXPECT_THROW(ParseFeeAmount(bad), ConvertError) << bad;
}

TEST(FeeAmount, IsShownWithTheSystemsSeparatorAndReadBack) {
    EXPECT_EQ(FormatFeeAmount(5, ','), "5,00");
    EXPECT_EQ(FormatFeeAmount(12.5L, '.'), "12.50");
    // 1234.56 has no exact binary form, so this holds only while parsing yields the very long
    // double that the literal does.
    EXPECT_EQ(ParseFeeAmount(FormatFeeAmount(1234.56L, ',')), 1234.56L);
}

// The margin stays text throughout. A value in range is returned as typed ("2" does not become
// "2.0"), and one out of range is replaced by the limit. Text that is no number passes unchanged,
// because refusing it is the work of RefuseSetupFields.
TEST(Margin, IsKeptBetweenZeroAndTwoInches) {
    for (auto [typed, kept] : {std::pair{"2.50", "2.0"},
                               {"0.75", "0.75"},
                               {"-1", "0.0"},
                               {"2", "2"},
                               {"x.  ", "x.  "},
                               {" .  ", " .  "}})
        EXPECT_EQ(ClampMargin(typed), kept) << typed;
}

// A competition of the World Aquatics groups with two groups in use and a swimmer of each.
class SetupTest : public testing::Test {
protected:
    // A swimmer is tied to her group only by the text in her Level cell, which is the group's
    // alternateName. The alternate names are copied after FillNameTables has filled the names, and
    // before the swimmers take them over.
    SetupTest() {
        MainFormStore& store = competition.main;
        FillNameTables(store, true, 5);
        for (AgeGroups& group : store.AgeGroupTable) group.alternateName = group.name;
        store.AgeGroupTable[2].inUse = true;
        store.AgeGroupTable[3].inUse = true;
        store.FeeTable[1].amount = 25;
        store.FeeTable[9].automatic = true;
        ApplyLanguage(competition);
        StringGrid& swimmers = store.GridCompetitors;
        for (int group : {2, 3}) {
            // This is the row just past the end, and SetCell grows the grid to hold it. The
            // swimmers land in rows 2 and 3, so a swimmer's row equals her group's number, which
            // the tests below rely on.
            const int row = swimmers.RowCount();
            swimmers.SetCell(SwimmerCol::Name, row, "SWIMMER, Anna");
            swimmers.SetCell(SwimmerCol::Level, row, store.AgeGroupTable[group].alternateName);
        }
    }

    Competition competition;
};

// ApplySetup has to parse all fees before it stores anything, or a refused setup would be left
// half applied.
TEST_F(SetupTest, ABadFeeIsRefusedBeforeAnythingChanges) {
    MainFormStore& store = competition.main;
    SetupFields fields = OpenSetup(store, '.');
    EXPECT_EQ(fields.feeTexts[0], "25.00");
    fields.countryMode = 1;
    fields.ageGroupMode = 6;
    fields.groups.fill(false);
    // A good fee stands before the bad one. Code that stored each fee as it was parsed would leave
    // 30 in FeeTable[1] when place 9 throws.
    fields.feeTexts[0] = "30";
    fields.feeTexts[9] = "abc";
    const CompetitionSettings before = store.Settings;
    EXPECT_THROW(ApplySetup(competition, fields), ConvertError);
    EXPECT_EQ(store.Settings.CountryMode, before.CountryMode);
    EXPECT_EQ(store.Settings.AgeGroupMode, before.AgeGroupMode);
    EXPECT_TRUE(store.AgeGroupTable[2].inUse);
    EXPECT_EQ(store.FeeTable[1].amount, 25);

    fields.feeTexts[9] = "$2,50";
    // The result is false here, where the language stays the same; the language test below gets
    // true.
    EXPECT_FALSE(ApplySetup(competition, fields));
    EXPECT_EQ(store.Settings.CountryMode, 1);
    EXPECT_EQ(store.FeeTable[1].amount, 30);
    EXPECT_EQ(store.FeeTable[10].amount, 2.5L);
    EXPECT_TRUE(store.FeeTable[9].automatic);
}

// Each case spoils a single field of a setup that is otherwise accepted, so the refusal can come
// from that field alone. The control and the message number the fee from 1: place 9 is "Fee10".
TEST_F(SetupTest, AFeeOrMarginThatIsNoNumberIsNamedWithItsTab) {
    const SetupFields good = OpenSetup(competition.main, '.');
    const struct {
        std::function<void(SetupFields&)> change;
        int tab;
        std::string control;
        std::string message;
    } cases[] = {
        {[](SetupFields& f) {
             f.feeTexts[9] = "ten";
             f.feeNames[9] = "Late Entry";
         },
         5, "Fee10", "Fee #10 (Late Entry): \"ten\" is not an amount."},
        {[](SetupFields& f) { f.printerTop = ""; }, 4, "PrinterTop",
         "The top printer margin must be a number from 0 to 2.0."},
        {[](SetupFields& f) { f.printerBottom = "x"; }, 4, "PrinterBottom",
         "The bottom printer margin must be a number from 0 to 2.0."},
    };
    // The untouched fields have to pass first, otherwise the refusals below would prove nothing.
    EXPECT_FALSE(RefuseSetupFields(good));
    for (const auto& c : cases) {
        SetupFields fields = good;
        c.change(fields);
        const std::optional<SetupRefusal> refusal = RefuseSetupFields(fields);
        ASSERT_TRUE(refusal) << c.control;
        EXPECT_EQ(refusal->tab, c.tab);
        EXPECT_EQ(refusal->control, c.control);
        EXPECT_EQ(refusal->message.english, c.message);
    }
}

TEST_F(SetupTest, ARenamedGroupReachesItsSwimmersOnApplyOnly) {
    MainFormStore& store = competition.main;
    const std::string old = store.AgeGroupTable[3].alternateName;
    SetupFields fields = OpenSetup(store, '.');
    // The fields were taken before this rename and are not touched by it, so the new name can
    // reach ApplySetup only through the store, where spareName holds it.
    EXPECT_EQ(RenameSetupGroup(store, 2, "Youth Prov"), GroupRename::Renamed);
    EXPECT_EQ(store.GridCompetitors.Cell(SwimmerCol::Level, 3), old);
    ApplySetup(competition, fields);
    EXPECT_EQ(store.AgeGroupTable[3].alternateName, "Youth Prov");
    EXPECT_EQ(store.GridCompetitors.Cell(SwimmerCol::Level, 3), "Youth Prov");
    EXPECT_EQ(store.GridCompetitors.Cell(SwimmerCol::Level, 2), store.AgeGroupTable[2].name);
    // Opened again, nothing is pending.
    OpenSetup(store, '.');
    // Opening sets spareName to the name now in force, which is what leaves no rename pending.
    EXPECT_EQ(store.AgeGroupTable[3].spareName, "Youth Prov");
}

TEST_F(SetupTest, ARenameToAnotherGroupsNameInAnyCaseIsRefused) {
    MainFormStore& store = competition.main;
    OpenSetup(store, '.');
    const std::string spare = store.AgeGroupTable[4].spareName;
    const std::string other = UpperCase1252(store.AgeGroupTable[2].alternateName);
    // Place 3 is group 4. The upper-case form of group 2's name counts as the same name, since
    // swimmers find their group by name and two alike could not be told apart.
    EXPECT_EQ(RenameSetupGroup(store, 3, other), GroupRename::Duplicate);
    // Blank text and the group's present name are no errors: they leave the pending name as it
    // was.
    EXPECT_EQ(RenameSetupGroup(store, 3, "   "), GroupRename::Unchanged);
    EXPECT_EQ(RenameSetupGroup(store, 3, spare), GroupRename::Unchanged);
    EXPECT_EQ(store.AgeGroupTable[4].spareName, spare);
    // Its own name in another case is a rename.
    EXPECT_EQ(RenameSetupGroup(store, 3, UpperCase1252(spare)), GroupRename::Renamed);

    // A name another group is about to take is taken, whatever the list shows meanwhile.
    EXPECT_EQ(RenameSetupGroup(store, 5, "Elite"), GroupRename::Renamed);
    EXPECT_EQ(RenameSetupGroup(store, 0, "ELITE"), GroupRename::Duplicate);
    // The name a pending rename gives up is free.
    const std::string givenUp = store.AgeGroupTable[6].alternateName;
    // Group 6 still has this as its alternateName until the setup is applied, but its spareName is
    // already "Elite". The check for duplicates must therefore compare with the spare names.
    EXPECT_EQ(RenameSetupGroup(store, 0, givenUp), GroupRename::Renamed);
}

// Group 2 and group 3 exchange their names, by way of a third name: each swimmer stays in her
// group.
TEST_F(SetupTest, RenamesApplyAllAtOnceSoASwapKeepsEachSwimmerInHerGroup) {
    MainFormStore& store = competition.main;
    const std::string second = store.AgeGroupTable[2].alternateName;
    const std::string third = store.AgeGroupTable[3].alternateName;
    SetupFields fields = OpenSetup(store, '.');
    // A direct swap would be refused at its first step, because the other group still holds the
    // name. "TEMP" frees the name of group 2, group 3 takes it and so frees its own, and group 2
    // then takes that one.
    ASSERT_EQ(RenameSetupGroup(store, 1, "TEMP"), GroupRename::Renamed);
    ASSERT_EQ(RenameSetupGroup(store, 2, second), GroupRename::Renamed);
    ASSERT_EQ(RenameSetupGroup(store, 1, third), GroupRename::Renamed);
    // Each Level cell may be translated just once. Done one group after the other, the first
    // rename would turn both cells into the third group's name and the second would turn both
    // back, leaving both swimmers in group 3.
    ApplySetup(competition, fields);
    EXPECT_EQ(store.GridCompetitors.Cell(SwimmerCol::Level, 2), third);
    EXPECT_EQ(store.GridCompetitors.Cell(SwimmerCol::Level, 3), second);
    EXPECT_EQ(store.AgeGroupTable[2].alternateName, third);
    EXPECT_EQ(store.AgeGroupTable[3].alternateName, second);
}

// Another mode and back: the two modes share names at other places ("Senior" is group 2 here
// and group 22 there).
TEST_F(SetupTest, AModeAndBackPutsEverySwimmerBackInHerGroup) {
    MainFormStore& store = competition.main;
    const std::vector<std::string> levels{store.GridCompetitors.Cell(SwimmerCol::Level, 2),
                                          store.GridCompetitors.Cell(SwimmerCol::Level, 3)};
    // Each pass opens the setup anew, so the second change starts from the names the first one
    // applied. A swimmer renamed twice within one apply, through a name both modes share, would
    // not come back to her old level.
    for (int mode : {6, 5}) {
        SetupFields fields = OpenSetup(store, '.');
        ChangeAgeGroupMode(store, mode);
        fields.ageGroupMode = mode;
        ApplySetup(competition, fields);
    }
    EXPECT_EQ(store.GridCompetitors.Cell(SwimmerCol::Level, 2), levels[0]);
    EXPECT_EQ(store.GridCompetitors.Cell(SwimmerCol::Level, 3), levels[1]);
}

TEST_F(SetupTest, AModeChangeCancelledPutsTheGroupsInUseBack) {
    MainFormStore& store = competition.main;
    OpenSetup(store, '.');
    // The snapshot must be taken before the mode changes, because ChangeAgeGroupMode writes to the
    // store at once: it replaces the names and spare names and clears the groups in use.
    const SetupSnapshot snapshot = TakeSetupSnapshot(store);
    const std::string name = store.AgeGroupTable[2].name;
    ChangeAgeGroupMode(store, 6);
    EXPECT_FALSE(store.AgeGroupTable[2].inUse);
    EXPECT_NE(store.AgeGroupTable[2].name, name);
    EXPECT_EQ(store.AgeGroupTable[2].spareName, store.AgeGroupTable[2].name);
    RestoreSetupSnapshot(store, snapshot);
    EXPECT_TRUE(store.AgeGroupTable[2].inUse);
    EXPECT_TRUE(store.AgeGroupTable[3].inUse);
    EXPECT_FALSE(store.AgeGroupTable[4].inUse);
    EXPECT_EQ(store.AgeGroupTable[2].name, name);
}

TEST_F(SetupTest, AModeAppliedRenamesEveryGroupToItsNewName) {
    MainFormStore& store = competition.main;
    SetupFields fields = OpenSetup(store, '.');
    ChangeAgeGroupMode(store, 6);
    fields.ageGroupMode = 6;
    // The ticks in the fields decide which groups are in use after the apply. Only place 1 is
    // ticked, so group 2 is in use and group 3 is not, though it was before.
    fields.groups.fill(false);
    fields.groups[1] = true;
    ApplySetup(competition, fields);
    EXPECT_EQ(store.Settings.AgeGroupMode, 6);
    EXPECT_EQ(store.AgeGroupTable[2].alternateName, store.AgeGroupTable[2].name);
    // The swimmer's level follows the new name of the group with the same number, not a group of
    // the new mode that happens to bear her old level's name.
    EXPECT_EQ(store.GridCompetitors.Cell(SwimmerCol::Level, 2), store.AgeGroupTable[2].name);
    EXPECT_TRUE(store.AgeGroupTable[2].inUse);
    EXPECT_FALSE(store.AgeGroupTable[3].inUse);
}

TEST_F(SetupTest, ANewLanguageNamesTheFeesInIt) {
    MainFormStore& store = competition.main;
    SetupFields fields = OpenSetup(store, '.');
    EXPECT_EQ(fields.feeNames[2], "Duet");
    fields.language = kFrench;
    // The fields still carry the English fee names read on opening. With a new language its own
    // names win, so fee 3 becomes "Duo" and the group tabs are rebuilt as well.
    EXPECT_TRUE(ApplySetup(competition, fields));
    EXPECT_EQ(store.Settings.Language, kFrench);
    EXPECT_EQ(store.FeeTable[3].name, "Duo");
    EXPECT_EQ(store.CompetitorPage.groupTabs.front(), "Tous");
}

// Another figures list chosen: it is the one shown and written from then on, so that editing
// the master list cannot write the figures of the list used before over the new file.
TEST_F(SetupTest, AnotherFiguresListInUseIsReadAtOnce) {
    MainFormStore& store = competition.main;
    TempFolder folder;
    const std::filesystem::path world = folder.Path() / "figures.tws";
    const std::filesystem::path usa = folder.Path() / "figuresUSA.tws";
    WriteBytes(world, "Zor Tidewell Figures List\r\n101\tBallet Leg Single\t1.6\r\n");
    const std::string usaFigures =
        "Zor Tidewell Figures List\r\n301\tBarracuda\t1.8\r\n348\tTower\t1.9\r\n";
    WriteBytes(usa, usaFigures);
    store.FiguresListPath = world;
    LoadFiguresList(competition);
    ASSERT_EQ(store.EditFile.Cell(FigureCol::Description, 1), "Ballet Leg Single");

    // A file that holds no figures list is refused: the next save would overwrite it.
    const std::filesystem::path clubs = folder.Path() / "clubs.tws";
    const std::string clubList = "2026-3-1\r\nDAU\tDAUPHINS\tQC\t\r\n";
    WriteBytes(clubs, clubList);
    SetupFields fields = OpenSetup(store, '.');
    fields.figuresList = clubs.string();
    ASSERT_TRUE(RefuseFiguresList(store, fields.figuresList));
    EXPECT_EQ(RefuseFiguresList(store, fields.figuresList)->english,
              "The file \"" + clubs.string() + "\" is not a figures list and was not used.");
    // ApplySetup does not throw for a refused list: it keeps the old path and the rows already
    // loaded.
    ApplySetup(competition, fields);
    EXPECT_EQ(store.FiguresListPath, world);
    EXPECT_EQ(store.EditFile.Cell(FigureCol::Description, 1), "Ballet Leg Single");

    EXPECT_FALSE(RefuseFiguresList(store, usa.string()));
    // A path where no file exists yet is accepted, as there is nothing there to overwrite.
    EXPECT_FALSE(RefuseFiguresList(store, (folder.Path() / "new.tws").string()));
    fields.figuresList = usa.string();
    ApplySetup(competition, fields);
    EXPECT_EQ(store.FiguresListPath, usa);
    // The header row and two figures.
    ASSERT_EQ(store.EditFile.RowCount(), 3);
    EXPECT_EQ(store.EditFile.Cell(FigureCol::Description, 1), "Barracuda");

    ScriptedUi ui;
    // The record is given as code, degree of difficulty and description, while a line of the file
    // has the description before the degree.
    ASSERT_TRUE(StoreFigure(store, ui, 0, {"420", "1.9", "Walkover Back"}, FigureCol::Code));
    ASSERT_TRUE(SaveFiguresList(competition));
    // The new figure goes only to the list now in use. The other two files must still hold the
    // bytes they were written with.
    EXPECT_EQ(ReadBytes(usa), usaFigures + "420\tWalkover Back\t1.9\r\n");
    EXPECT_EQ(ReadBytes(world), "Zor Tidewell Figures List\r\n101\tBallet Leg Single\t1.6\r\n");
    EXPECT_EQ(ReadBytes(clubs), clubList);
}

TEST(GroupFigures, AreCompleteWhenEachHasADegreeOfDifficulty) {
    AgeGroups group;
    EXPECT_FALSE(GroupFiguresComplete(group));
    for (GroupFigure& figure : group.figures) figure.degreeOfDifficulty = "1.6";
    EXPECT_TRUE(GroupFiguresComplete(group));
    // A degree of zero counts as missing even with a leading space, so a test for blank text would
    // not be enough.
    group.figures[3].degreeOfDifficulty = " 0.0";
    EXPECT_FALSE(GroupFiguresComplete(group));
}

}  // namespace
}  // namespace tw
