/*
 * Checks the profile-style ini store from reading to saving. Reads go against a fixture file or
 * against lines handed to FromLines, and edits are judged by the whole list that Lines returns, so
 * a line lost, moved or added by mistake shows up. Round trips pass through Save and Load or
 * through Lines and FromLines. Text is kept as windows-1252 bytes, which is why expected values
 * with accents carry the _w suffix.
 */
#include "platform/ini/ini_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/text/cp1252_literal.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

const fs::path kSettings = fs::path(TIDEWELL_FIXTURES) / "ini" / "settings.ini";

// Binary mode keeps CR LF pairs as they are on disk, which the byte comparisons depend on. A file
// that cannot be opened gives an empty string, not an error.
std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Removes what an earlier run may have left under the same name. The missing-file test needs this,
// since it loads the path before anything has been saved there.
fs::path TempPath(const std::string& name) {
    const fs::path path = fs::path(testing::TempDir()) / ("tidewell_ini_" + name);
    fs::remove(path);
    return path;
}

IniFile LoadSettings() {
    IniFile ini;
    // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in
    // a function that returns an IniFile.
    EXPECT_TRUE(ini.Load(kSettings));
    return ini;
}

TEST(IniFile, SavingAnUnchangedFileGivesItBackByteForByte) {
    const fs::path copy = TempPath("unchanged.ini");
    ASSERT_TRUE(LoadSettings().Save(copy));
    EXPECT_EQ(Bytes(copy), Bytes(kSettings));
}

TEST(IniFile, ReadStringAsTheProfileFunctionsDo) {
    const IniFile ini = LoadSettings();
    const struct {
        const char* section;
        const char* key;
        std::string_view value;
    } cases[] = {
        {"General", "Title1", "Championnats de l'Est"},
        {"GENERAL", "title1", "Championnats de l'Est"},  // case, and the first of two keys
        {"General", "Pool", "Piscine Québec"_w},         // blanks around key and value
        {"General", "Quoted", "  spaced  "},             // one pair of quotes removed
        {"General", "Single", "x"},
        {"General", "Half", "\"open"},
        {"General", "Mixed", "\"a'"},
        {"General", "Empty", ""},            // present, so not the default
        {"General", "Count", "7"},           // not the commented line, not the later section
        {"General", ";Count", "(default)"},  // a comment is no key
        {"General", "Before", "(default)"},  // lines before the first section belong to none
        {"Timing", "Port", "COM3"},          // "[ Timing ]"
        {"Timing", "Missing", "(default)"},
        {"Missing", "Port", "(default)"},
    };
    // The default is a text that no case expects from the file, so a key that is present but empty
    // can be told from one that is missing.
    for (const auto& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "(default)"), c.value)
            << c.section << "/" << c.key;
}

TEST(IniFile, NumbersThatDoNotConvertGiveTheDefault) {
    const IniFile ini = LoadSettings();
    EXPECT_EQ(ini.ReadInteger("General", "Count", -1), 7);
    EXPECT_EQ(ini.ReadInteger("Timing", "Hex", -1), 31);
    EXPECT_EQ(ini.ReadInteger("Timing", "Baud", -1), -1);
    EXPECT_EQ(ini.ReadInteger("Timing", "Missing", -1), -1);
    // An empty value counts as a number that does not convert, although ReadString gives "" for
    // this same key and not its default.
    EXPECT_EQ(ini.ReadInteger("General", "Empty", -1), -1);
    EXPECT_EQ(ini.ReadFloat("General", "Ratio", -1), 2.5L);
    EXPECT_EQ(ini.ReadFloat("Timing", "Comma", -1), -1);
    EXPECT_EQ(ini.ReadFloat("Timing", "Port", -1), -1);
    EXPECT_TRUE(ini.ReadBool("General", "Count", false));
    // Asked with both defaults, so that an answer fixed at true or false could not pass for the
    // default.
    EXPECT_TRUE(ini.ReadBool("Timing", "Baud", true));
    EXPECT_FALSE(ini.ReadBool("Timing", "Baud", false));

    // Truth goes by the number: 0 is false, and other numbers such as -1 are true. The word True
    // is no number, so the default false comes back.
    IniFile flags = IniFile::FromLines({"[F]", "Off=0", "On=-1", "Word=True"});
    EXPECT_FALSE(flags.ReadBool("F", "Off", true));
    EXPECT_TRUE(flags.ReadBool("F", "On", false));
    EXPECT_FALSE(flags.ReadBool("F", "Word", false));
}

TEST(IniFile, WritesReplaceInPlaceAndAppendNewKeysAfterTheLastKey) {
    // Section A stands here twice, and C has no key yet. Writes go to the first A, so the later
    // One=9 must stay as it is.
    IniFile ini = IniFile::FromLines({"; head", "[A]", "One = 1", "Two=2", "", "; about B", "[B]",
                                      "x=1", "[C]", "", "[A]", "One=9"});
    // Section and key match whatever their case, and the key keeps the spelling of the file: TWO
    // written over "Two=2" leaves "Two=two".
    ini.WriteString("a", "TWO", "two");
    // New keys go right after the last key of the section, before the blank line and the comment
    // about B. Four then follows Three in the order written.
    ini.WriteInteger("A", "Three", 3);
    ini.WriteBool("A", "Four", true);
    // The line is rebuilt without the blanks around the equals sign: "One = 1" becomes "One=won".
    ini.WriteString("a", "ONE", "won");
    // With no key to follow, the new one goes directly under the [C] header and before the blank
    // line.
    ini.WriteFloat("C", "Ratio", 0.5L);
    // Carriage return and line feed each become one blank, hence the two blanks in "line  break".
    // A new section goes to the end with a blank line before it.
    ini.WriteString("New", "Text", "line\r\nbreak");
    ini.WriteString("Newer", "K", "");
    EXPECT_EQ(ini.Lines(), (std::vector<std::string>{"; head",  "[A]",
                                                     "One=won", "Two=two",
                                                     "Three=3", "Four=1",
                                                     "",        "; about B",
                                                     "[B]",     "x=1",
                                                     "[C]",     "Ratio=0.5",
                                                     "",        "[A]",
                                                     "One=9",   "",
                                                     "[New]",   "Text=line  break",
                                                     "",        "[Newer]",
                                                     "K="}));
    EXPECT_EQ(ini.ReadString("A", "Two", ""), "two");
    EXPECT_EQ(ini.ReadString("A", "Three", ""), "3");
    EXPECT_EQ(ini.ReadSection("New"), std::vector<std::string>{"Text"});

    // In an ini without lines the first section gets no blank line before it.
    IniFile empty;
    empty.WriteString("S", "K", "v");
    EXPECT_EQ(empty.Lines(), (std::vector<std::string>{"[S]", "K=v"}));
}

TEST(IniFile, EveryValueWrittenReadsBackAsItWas) {
    const struct {
        std::string_view value;
        std::string_view line;
    } cases[] = {
        {"Gala", "K=Gala"},
        {"\"Gala\"", "K=\"\"Gala\"\""},  // reading takes off one pair of quotes
        {"'Gala'", "K=\"'Gala'\""},
        {"\"\"", "K=\"\"\"\""},
        {"  two  ", "K=\"  two  \""},  // and the blanks around the value
        {"\t\"a\" ", "K=\"\t\"a\" \""},
        {"\"open", "K=\"open"},
        {"\"a'", "K=\"a'"},
        {"a \"b\" c", "K=a \"b\" c"},
        {"\"", "K=\""},
        {"", "K="},
    };
    // Quotes are added only where reading would otherwise change the value. "\"open" has no
    // closing quote to pair with, so it is written bare, while "'Gala'" would lose its single
    // quotes and gets a double pair around it.
    for (const auto& c : cases) {
        IniFile written;
        written.WriteString("S", "K", "first");
        written.WriteString("S", "K", c.value);  // over a key of the file
        // Replacing a key and appending one must quote alike, so both are written and read back.
        written.WriteString("S", "New", c.value);
        EXPECT_EQ(written.Lines()[1], c.line);
        const IniFile read = IniFile::FromLines(written.Lines());
        EXPECT_EQ(read.ReadString("S", "K", "(default)"), c.value) << c.line;
        EXPECT_EQ(read.ReadString("S", "New", "(default)"), c.value) << c.line;
    }
    // A line break would start a line of its own.
    IniFile ini;
    // The value begins and ends with a quote, so it still gets an outer pair once its line breaks
    // are blanks. [Form] stays inside the value and opens no section.
    ini.WriteString("S", "K", "\"Meet\r\n[Form]\r\n\"");
    EXPECT_EQ(ini.Lines(), (std::vector<std::string>{"[S]", "K=\"\"Meet  [Form]  \"\""}));
}

TEST(IniFile, SectionsAndKeysAreListedAndRemoved) {
    IniFile ini = IniFile::FromLines(
        {"[Bare]", "; nothing", "[S]", "b=1", "A=2", "B=3", "c", "[T]", "t=1", "[s]", "z=9"});
    // B=3 repeats b in another case and is listed once, c has no equals sign and is no key, and z
    // belongs to the second [s], which is not consulted.
    EXPECT_EQ(ini.ReadSection("s"), (std::vector<std::string>{"b", "A"}));
    EXPECT_TRUE(ini.ValueExists("S", "a"));
    EXPECT_FALSE(ini.ValueExists("S", "c"));
    EXPECT_FALSE(ini.ValueExists("S", "z"));
    EXPECT_TRUE(ini.SectionExists("t"));
    // A section holding no key does not count as existing, even though its header is in the file.
    EXPECT_FALSE(ini.SectionExists("Bare"));
    EXPECT_FALSE(ini.SectionExists("Missing"));

    ini.DeleteKey("S", "B");  // the first of the two, so the second shows
    EXPECT_EQ(ini.ReadString("S", "b", ""), "3");
    // Deleting a key or section that is not there changes nothing.
    ini.DeleteKey("S", "Missing");
    ini.DeleteKey("Missing", "b");
    ini.WriteString("S", "New", "n");
    EXPECT_EQ(ini.ReadString("S", "New", ""), "n");

    // Unlike reads, which stop at the first match, this takes out both [S] and [s], with the line
    // c that is no key.
    ini.EraseSection("S");
    EXPECT_FALSE(ini.SectionExists("S"));
    EXPECT_EQ(ini.Lines(), (std::vector<std::string>{"[Bare]", "; nothing", "[T]", "t=1"}));
}

TEST(IniFile, AMissingFileIsAnEmptyIniAndSavesWithCrlf) {
    const fs::path path = TempPath("new.ini");
    IniFile ini = IniFile::FromLines({"[Old]", "k=v"});
    // A missing file loads with success and clears what the object held, so the old key must be
    // gone afterwards.
    ASSERT_TRUE(ini.Load(path));
    EXPECT_TRUE(ini.Lines().empty());
    EXPECT_EQ(ini.ReadString("Old", "k", "default"), "default");

    ini.WriteString("Port", "Name", "Café"_w);
    ini.WriteFloat("Port", "Rate", 1.25L);
    ASSERT_TRUE(ini.Save(path));
    EXPECT_EQ(Bytes(path), "[Port]\r\nName=Caf\xE9\r\nRate=1.25\r\n");  // windows-1252 "é"
    IniFile again;
    ASSERT_TRUE(again.Load(path));
    // 1.25 has an exact binary form, so the value read back can be compared for equality.
    EXPECT_EQ(again.ReadFloat("Port", "Rate", 0), 1.25L);

    IniFile kept = IniFile::FromLines({"[Old]", "k=v"});
    // A load that fails returns false and leaves the earlier lines in place, in contrast to the
    // missing file above.
    EXPECT_FALSE(kept.Load(fs::path(testing::TempDir())));  // a folder cannot be read
    EXPECT_EQ(kept.ReadString("Old", "k", ""), "v");
}

}  // namespace
}  // namespace tw
