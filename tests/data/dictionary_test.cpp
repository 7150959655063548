/*
 * Checks that a competition's interface texts follow the chosen language, and that the dictionary,
 * an INI file of captions, hints and messages per language, is read and rebuilt with its
 * translations kept. The first tests fill the settings of a Competition in memory, call
 * ApplyLanguage and read grids, fee names and captions back, so the settings must be in place
 * before the call. The DictionaryFile tests put bytes into a temporary folder, hand that folder to
 * LanguageDictionary::Load or BuildDictionaryFile, and judge the result by lookups or by reading
 * the file again. Accented letters are single-byte escapes such as \xE9.
 */
#include "data/dictionary.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/files/temp_folder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

TEST(InterfaceLanguage, HeadingsPlaceholdersAndFeeNamesFollowTheLanguage) {
    Competition competition;
    MainFormStore& store = competition.main;
    // The event type heading comes from this table, not from a fixed text: column 10 of the
    // competitors grid must read "W Solo" in English and "Solo F" in French.
    store.EventShortTable[1].names = {"W Solo", "Solo F"};
    // A heading that has no text in either language must survive every switch; the "timetable
    // unlisted column" case reads it back.
    store.GridTimeTable.SetCell(TimeTableCol::ReportingName, 0, "left alone");

    struct Case {
        const char* what;
        // Runs after each ApplyLanguage call, so it fetches the current text instead of one
        // captured when the table was built.
        std::function<std::string(const MainFormStore&)> read;
        std::string english;
        std::string french;
    };
    // Cells are addressed column first: row 0 holds the headings, row 1 the add line. The French
    // "Tâche" is split into two literals because a hex escape takes every hex digit that follows,
    // and the "c" would otherwise become part of \xE2.
    const Case cases[] = {
        {"check list task", [](auto& s) { return s.GridCheckList.Cell(2, 0); }, "Task",
         "T\xE2"
         "che"},
        {"timetable event", [](auto& s) { return s.GridTimeTable.Cell(4, 0); }, "Event",
         "\xC9preuve"},
        {"timetable walk on", [](auto& s) { return s.GridTimeTable.Cell(20, 0); }, "Walk On",
         "Prom."},
        {"timetable unlisted column", [](auto& s) { return s.GridTimeTable.Cell(6, 0); },
         "left alone", "left alone"},
        {"timetable add line", [](auto& s) { return s.GridTimeTable.Cell(5, 1); }, "<<new>>",
         "<<nouveau>>"},
        {"competitors sex", [](auto& s) { return s.GridCompetitors.Cell(8, 0); }, "Sex", "Sex"},
        {"competitors event type", [](auto& s) { return s.GridCompetitors.Cell(10, 0); }, "W Solo",
         "Solo F"},
        {"competitors add line", [](auto& s) { return s.GridCompetitors.Cell(2, 1); }, "<<new>>",
         "<<nouveau>>"},
        {"judges region", [](auto& s) { return s.GridJudges.Cell(3, 0); }, "Region", "R\xE9gion"},
        {"judge events", [](auto& s) { return s.GridJudgeEvents.Cell(7, 0); }, "Jd", "Jg"},
        {"events count", [](auto& s) { return s.GridEvents.Cell(7, 0); }, "#", " #"},
        {"events merged", [](auto& s) { return s.GridEvents.Cell(17, 0); }, "Merged with ?",
         "Fusionn\xE9 avec ?"},
        {"fee 4", [](auto& s) { return s.FeeTable[4].name; }, "Team", "\xC9quipe"},
        {"fee 8", [](auto& s) { return s.FeeTable[8].name; }, "Mixed Duet", "Mixe Duo"},
        {"fee 10", [](auto& s) { return s.FeeTable[10].name; }, "Late Fees",
         "Honoraires pour retard"},
    };
    // French, back to English, then French again: switching the language rewrites every text.
    // A language without texts of its own sets none, so the French ones stay.
    for (int language : {kFrench, kEnglish, kFrench, 2}) {
        // One store goes through all four passes, so each starts from the texts of the one before.
        // Language 2 expects French only because French ran just before it; keep that order.
        store.Settings.Language = language;
        ApplyLanguage(competition);
        for (const Case& c : cases)
            EXPECT_EQ(c.read(store), language == kEnglish ? c.english : c.french)
                << c.what << " in language " << language;
    }
}

// The club-or-nation word is the report language's and the country mode's, whatever the
// interface language.
TEST(InterfaceLanguage, SetsTheClubOrNationWordOfTheCountryMode) {
    struct Case {
        int countryMode;
        int reportLanguage;
        const char* word;
        int clubColWidth;
    } cases[] = {{0, 0, "Club", 130}, {1, 0, "Nation", 60}, {1, 1, "Pays", 60}};
    for (const Case& c : cases) {
        for (int language : {kEnglish, kFrench}) {
            // A new competition for each pass, so a word or width left by the previous language
            // cannot make the check pass.
            Competition competition;
            competition.main.Settings.Language = language;
            competition.main.Settings.CountryMode = c.countryMode;
            // OutputFormat carries the report language here. It is varied separately from
            // Language: country mode 1 with report language 1 gives "Pays" even when the interface
            // is English.
            competition.main.Settings.OutputFormat = c.reportLanguage;
            ApplyLanguage(competition);
            EXPECT_EQ(competition.main.ClubList.caption, c.word) << language;
            EXPECT_EQ(competition.main.CompetitorPage.clubColWidth, c.clubColWidth) << c.word;
        }
    }
}

class DictionaryFile : public testing::Test {
protected:
    // The dictionary's name is matched whatever its case.
    fs::path File() const { return folder_.Path() / "zortidewell.DIC"; }
    const fs::path& Folder() const { return folder_.Path(); }

    // Loads the file from disk on each call, so it sees the latest build. The default "<missing>"
    // tells an absent key from one that is present but empty.
    std::string Value(std::string_view section, std::string_view key) const {
        IniFile ini;
        EXPECT_TRUE(ini.Load(File()));
        return ini.ReadString(section, key, "<missing>");
    }

private:
    TempFolder folder_;
};

TEST_F(DictionaryFile, GivesOverridesAndMessagesByLanguage) {
    WriteBytes(File(),
               "[English_Caption]\r\nMainForm.ButtonSetup=Set up\r\nMainForm.Cleared=\r\n"
               "[French_Caption]\r\nMainForm.ButtonSetup=Pr\xE9parer\r\n"
               "[French_Hint]\r\nMainForm.ButtonSetup=Pr\xE9parer la comp\xE9tition\r\n"
               "[English_Message]\r\n1=First\r\n[French_Message]\r\n20=Vingti\xE8me\r\n");
    const LanguageDictionary dictionary = LanguageDictionary::Load(Folder());
    EXPECT_EQ(dictionary.Caption("MainForm.ButtonSetup", kEnglish), "Set up");
    EXPECT_EQ(dictionary.Caption("MainForm.ButtonSetup", kFrench), "Pr\xE9parer");
    // A language without sections of its own yields an empty text and does not fall back to
    // English or French.
    EXPECT_EQ(dictionary.Caption("MainForm.ButtonSetup", 2), "");
    EXPECT_EQ(dictionary.Caption("MainForm.Cleared", kEnglish), "");
    EXPECT_EQ(dictionary.Hint("MainForm.ButtonSetup", kEnglish), "");
    EXPECT_EQ(dictionary.Hint("MainForm.ButtonSetup", kFrench), "Pr\xE9parer la comp\xE9tition");

    // Messages are indexed by their numeric key, and a number given in one language only leaves
    // the other text empty.
    const DictionaryMessagesType messages = dictionary.Messages();
    EXPECT_EQ(messages[1].english, "First");
    EXPECT_EQ(messages[1].french, "");
    EXPECT_EQ(messages[20].french, "Vingti\xE8me");

    // A folder that does not exist gives an empty dictionary, not an error.
    EXPECT_EQ(LanguageDictionary::Load(Folder() / "nowhere").Caption("MainForm.ButtonSetup", 0),
              "");

    // Whether there is anything to look for at all: messages alone are no overrides.
    EXPECT_TRUE(dictionary.HasOverrides(kEnglish) && dictionary.HasOverrides(kFrench));
    EXPECT_FALSE(dictionary.HasOverrides(2));
    EXPECT_FALSE(LanguageDictionary::Load(Folder() / "nowhere").HasOverrides(kEnglish));
    WriteBytes(File(), "[French_Message]\r\n1=Premier\r\n");
    EXPECT_FALSE(LanguageDictionary::Load(Folder()).HasOverrides(kFrench));
}

TEST_F(DictionaryFile, BuildingKeepsFrenchValuesAndWhatItDoesNotKnow) {
    WriteBytes(File(),
               "; corrected by the federation\r\n"
               "[English_Caption]\r\nMainForm.ButtonSetup=Old setup\r\n"
               "[French_Caption]\r\nMainForm.ButtonSetup=Pr\xE9parer\r\nMainForm.ButtonExit=\r\n"
               "[Custom]\r\nMine=kept\r\n"
               "[English_Message]\r\n1=First\r\n");
    // Each entry is a component name, its English caption and its English hint. Spacer has only
    // blanks in both, which must count as no text.
    const std::vector<ComponentTexts> texts{
        {"MainForm.ButtonSetup", "Setup", "Prepare the meet"},
        {"MainForm.ButtonExit", "Exit", ""},
        {"MainForm.Spacer", "  ", " "},
        {"MainForm.MenuHelp", "Help", ""},
    };
    ASSERT_TRUE(BuildDictionaryFile(Folder(), texts));

    // English captions are overwritten from the program's texts, while a French value that is not
    // empty is kept. Missing or empty French ones are seeded with the English text, hints
    // included.
    EXPECT_EQ(Value("English_Caption", "MainForm.ButtonSetup"), "Setup");
    EXPECT_EQ(Value("French_Caption", "MainForm.ButtonSetup"), "Pr\xE9parer");
    EXPECT_EQ(Value("French_Caption", "MainForm.ButtonExit"), "Exit");  // empty is seeded
    EXPECT_EQ(Value("French_Caption", "MainForm.MenuHelp"), "Help");
    EXPECT_EQ(Value("French_Hint", "MainForm.ButtonSetup"), "Prepare the meet");
    EXPECT_EQ(Value("English_Hint", "MainForm.ButtonExit"), "<missing>");
    EXPECT_EQ(Value("English_Caption", "MainForm.Spacer"), "<missing>");
    EXPECT_EQ(Value("English_Hint", "MainForm.Spacer"), "<missing>");
    EXPECT_EQ(Value("Custom", "Mine"), "kept");
    EXPECT_EQ(Value("English_Message", "1"), "First");
    // Searching backwards from position 0 can only match at the very start, so this asserts that
    // the leading comment line is still first.
    EXPECT_EQ(ReadBytes(File()).rfind("; corrected by the federation\r\n", 0), 0u);

    // A translation made between two builds survives the second.
    IniFile edited;
    ASSERT_TRUE(edited.Load(File()));
    // Replaces the "Exit" seeded by the first build, so the second must tell a translation from an
    // empty value and leave it.
    edited.WriteString("French_Caption", "MainForm.ButtonExit", "Sortir");
    ASSERT_TRUE(edited.Save(File()));
    ASSERT_TRUE(BuildDictionaryFile(Folder(), texts));
    EXPECT_EQ(Value("French_Caption", "MainForm.ButtonExit"), "Sortir");
    EXPECT_EQ(Value("French_Caption", "MainForm.ButtonSetup"), "Pr\xE9parer");
}

TEST_F(DictionaryFile, BuildingCreatesAMissingFileAndRefusesAnUnreadableOne) {
    ASSERT_TRUE(BuildDictionaryFile(Folder(), {{"MainForm.ButtonExit", "Exit", ""}}));
    // Compares the whole file: CRLF line ends, a blank line between sections, and no hint
    // sections, since the only hint is empty.
    EXPECT_EQ(ReadBytes(Folder() / "ZorTidewell.dic"),
              "[English_Caption]\r\nMainForm.ButtonExit=Exit\r\n\r\n"
              "[French_Caption]\r\nMainForm.ButtonExit=Exit\r\n");

    TempFolder other;
    fs::create_directory(other.Path() / "ZorTidewell.dic");  // there, but no file to read
    EXPECT_FALSE(BuildDictionaryFile(other.Path(), {{"MainForm.ButtonExit", "Exit", ""}}));
    // The refused build must also leave what it found in place.
    EXPECT_TRUE(fs::is_directory(other.Path() / "ZorTidewell.dic"));
}

}  // namespace
}  // namespace tw
