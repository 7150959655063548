/*
 * Fixes the exact results of the text helpers that shape names, file names, padded columns and
 * delimited fields. Tables of Case entries pair a call with its text and run through ExpectAll;
 * helpers that change an argument or return several values are checked directly. Text is held as
 * bytes of Windows-1252 or GBK, so several results depend on the code page or flag passed with it.
 * The helpers that look names up in a grid are also called after the grid has changed, to show
 * that they read its present content.
 */
#include "data/text_helpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/grid_rows.h"

namespace tw {
namespace {

using test::GridOf;

// One call of a helper and the text it must give.
struct Case {
    // Printed when the result is wrong, as the lambda itself cannot be shown.
    const char* call;
    // Returns text so that one table can hold different helpers; a number goes through
    // std::to_string. Lambdas that capture by reference are fine here because ExpectAll runs them
    // before it returns.
    std::function<std::string()> run;
    std::string expected;
};

void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.call;
}

// Double-byte (GBK) names as the extended character set stores them.
const std::string kWangLi = "\xCD\xF5\xC0\xF6";
// The same name as kWangLi, with a comma and blank between its two characters. In extended mode
// DisplayName drops both and keeps the order, whereas Smith, Anna is turned round to Anna Smith.
const std::string kWangCommaLi = "\xCD\xF5, \xC0\xF6";

// Both padding helpers trim first and both cut at the end: PadLeft makes abc of abcdef at width 3,
// although it pads in front. A width of 0 or below gives an empty text. The degree and half signs
// are replaced only in extended mode, and not when their bytes belong to double-byte text: in CD
// B0 BD the B0 completes the character begun by CD.
TEST(TextHelpers, PaddingAndShaping) {
    ExpectAll({
        {"PadRight trims, then pads", [] { return PadRight("  ab ", 4); }, "ab  "},
        {"PadRight cuts", [] { return PadRight("  ab ", 1); }, "a"},
        {"PadRight width 0", [] { return PadRight("ab", 0); }, ""},
        {"PadRight negative width", [] { return PadRight("ab", -2); }, ""},
        {"PadLeft pads in front", [] { return PadLeft(" 7.5\t", 5); }, "  7.5"},
        {"PadLeft keeps the start", [] { return PadLeft("abcdef", 3); }, "abc"},
        {"RepeatString", [] { return RepeatString("0", 4); }, "0000"},
        {"RepeatString none", [] { return RepeatString("-", -1); }, ""},
        {"AssignString", [] { return AssignString(" as is "); }, " as is "},
        {"SafeFileName", [] { return SafeFileName("A/B: C"); }, "A_B__C"},
        {"SafeFileName all ten", [] { return SafeFileName("\\/:*?\"<>| .x"); }, "__________.x"},
        {"ValueOrDefault N/A", [] { return ValueOrDefault("dflt", " N/A "); }, "dflt"},
        {"ValueOrDefault blank", [] { return ValueOrDefault("dflt", " \t"); }, "dflt"},
        {"ValueOrDefault keeps blanks", [] { return ValueOrDefault("dflt", " 5 "); }, " 5 "},
        {"degree and half, extended",
         [] { return ReplaceDegreeAndHalfSigns("Barracuda 90\xB0 \xBD twist", true); },
         "Barracuda 90 1/2 twist"},
        {"degree and half, standard",
         [] { return ReplaceDegreeAndHalfSigns("Barracuda 90\xB0", false); }, "Barracuda 90\xB0"},
        {"degree and half, double-byte text",
         [] { return ReplaceDegreeAndHalfSigns("\xCD\xB0\xBD", true); }, "\xCD\xB0\xBD"},
    });
}

TEST(TextHelpers, DiskFileNamesAreUtf8WithinTheFolderAndTheFileSystemsLength) {
    // Each é is one byte here but two in UTF-8, so the name takes 256 bytes on disk, one above the
    // limit of 255. With .xlsx, 250 bytes are left for the name and no é fits; without an
    // extension two of them do, which gives 254.
    const std::string longTitle = std::string(250, 'a') + std::string("\xE9\xE9\xE9");
    // A name cut in the middle of a character would not come back the same from the trip through
    // Windows-1252, so equality shows that the cut fell between characters.
    const auto isUtf8 = [](const std::string& name) {
        return ToUtf8(FromUtf8(name, CodePage::Windows1252), CodePage::Windows1252) == name;
    };
    // A name of dots alone would mean a folder, so .. becomes two underscores, but dots within a
    // longer name are kept, as in .._a_b_c. An empty name becomes one underscore, so that a file
    // name is left even without an extension. The control bytes are split over two literals
    // because the 1 after \x7F would otherwise be read as part of the escape.
    ExpectAll({
        {"accents kept",
         [] { return DiskFileName("\xC9quipe Pr\xE9lims", ".pdf", CodePage::Windows1252); },
         "Équipe_Prélims.pdf"},
        {"the competition's own title",
         [] { return DiskFileName("Comp\xE9tition d`hiver", ".bak", CodePage::Windows1252); },
         "Compétition_d`hiver.bak"},
        {"control bytes",
         [] {
             return DiskFileName(
                 "Meet\a\t\x7F"
                 "1\x81",
                 ".xls", CodePage::Windows1252);
         },
         "Meet___1_.xls"},
        {"separators and reserved characters",
         [] { return DiskFileName("../a\\b:c*?<>|\"", ".xml", CodePage::Windows1252); },
         ".._a_b_c______.xml"},
        {"a caller's own rule keeps its blanks",
         [] {
             return DiskFileName("Day 1 08-00 a/b", ".xls", CodePage::Windows1252,
                                 ReservedCharacters::AsCleaned);
         },
         "Day 1 08-00 a_b.xls"},
        {"dot names",
         [] {
             return DiskFileName("..", {}, CodePage::Windows1252) + "|" +
                    DiskFileName(".", ".pdf", CodePage::Windows1252);
         },
         "__|_.pdf"},
        {"empty",
         [] {
             return DiskFileName("", {}, CodePage::Windows1252) + "|" +
                    DiskFileName("", ".xlsx", CodePage::Windows1252);
         },
         "_|_.xlsx"},
        {"double-byte names", [] { return DiskFileName("\xCD\xF5\\", ".pra", CodePage::Gbk); },
         "王_.pra"},
        {"cut on a character with room for the extension",
         [&] { return DiskFileName(longTitle, ".xlsx", CodePage::Windows1252); },
         std::string(250, 'a') + ".xlsx"},
    });
    const std::string cut = DiskFileName(longTitle, {}, CodePage::Windows1252);
    EXPECT_EQ(cut.size(), 254u) << "two bytes of the third é would pass 255";
    EXPECT_TRUE(isUtf8(cut));
}

// Replacing goes on until no occurrence is left, including those formed by an earlier replacement:
// aabb becomes aab, then aa. That must stop where the rewriting feeds itself. In aab, replacing ab
// by bbaa gives abbaa, which again starts with ab and is left so. In ^A^A^A^ the closing caret of
// one match has to serve as the opening one of the next, or the middle name would be missed.
TEST(TextHelpers, ReplaceAll) {
    ExpectAll({
        {"removes", [] { return ReplaceAll(",", "", "1,234,5"); }, "12345"},
        {"empty searched text", [] { return ReplaceAll("", "x", "abc"); }, "abc"},
        {"longer replacement", [] { return ReplaceAll("&", " and ", "A&B&C"); }, "A and B and C"},
        {"formed occurrences go too", [] { return ReplaceAll("  ", " ", "a     b"); }, "a b"},
        {"formed across the start", [] { return ReplaceAll("ab", "a", "aabb"); }, "aa"},
        // A replacement that holds the searched text replaces each original occurrence once.
        {"replacement holds it", [] { return ReplaceAll("a", "aa", "banana"); }, "baanaanaa"},
        {"same text", [] { return ReplaceAll("x", "x", "xx"); }, "xx"},
        // Searching again from the start would grow this text for ever.
        {"ever-growing rewrite", [] { return ReplaceAll("ab", "bbaa", "aab"); }, "abbaa"},
        // Names in an officials list share their "^" delimiters.
        {"shared delimiter", [] { return ReplaceAll("^A^", "^B^", "^A^A^A^"); }, "^B^B^B^"},
    });
}

TEST(TextHelpers, TakeFirstTokenLoopsUntilTheDelimiterIsGone) {
    // When the delimiter is missing, the whole text is returned and the source stays as it is. A
    // caller therefore has to stop when no delimiter is left; waiting for an empty source would
    // loop for ever.
    std::string source = "7.5^0.0";
    EXPECT_EQ(TakeFirstToken(source, '^'), "7.5");
    EXPECT_EQ(source, "0.0");
    EXPECT_EQ(TakeFirstToken(source, '^'), "0.0");
    EXPECT_EQ(source, "0.0");

    // The token is trimmed but the remainder is not: the blank after the last semicolon is still
    // there afterwards.
    source = " Roy, Eve ;Lee; ";
    EXPECT_EQ(TakeFirstToken(source, ';'), "Roy, Eve");
    EXPECT_EQ(source, "Lee; ");
}

// ScoreSubField counts from 0 and stops at the last field when the index is too high: field 5 of
// 7.5^0.0 is 0.0. A closing caret makes that last field empty, so field 3 of 7.5^0.0^1.0^ is
// empty. CountListItems counts entries that are closed by a semicolon and are not blank, which is
// why a;b gives 1 and a;;b; gives 2.
TEST(TextHelpers, TokensAndFields) {
    ExpectAll({
        {"TextBeforeLast word", [] { return TextBeforeLast(' ', " Team Canada  12 "); },
         "Team Canada"},
        {"TextBeforeLast none", [] { return TextBeforeLast('/', " abc "); }, "abc"},
        {"ScoreSubField 0", [] { return ScoreSubField("7.5^0.0^1.0^", 0); }, "7.5"},
        {"ScoreSubField 2", [] { return ScoreSubField("7.5^0.0^1.0^", 2); }, "1.0"},
        {"ScoreSubField 3", [] { return ScoreSubField("7.5^0.0^1.0^", 3); }, ""},
        {"ScoreSubField past the end", [] { return ScoreSubField("7.5^0.0", 5); }, "0.0"},
        {"ScoreSubField no caret", [] { return ScoreSubField("8.0", 3); }, "8.0"},
        {"CountListItems", [] { return std::to_string(CountListItems("a;;b;")); }, "2"},
        {"CountListItems tail", [] { return std::to_string(CountListItems("a;b")); }, "1"},
        {"CountListItems blank", [] { return std::to_string(CountListItems(" ; ;")); }, "0"},
        {"CountListItems empty", [] { return std::to_string(CountListItems("")); }, "0"},
    });
}

// List members are numbered from 2: the leading semicolon makes an empty first entry, so 2 is
// Smith and 3 is Doe. The width includes the full stop of a shortened name, so Cher in 3 becomes
// Ch. and not Che. ShortenName first tries an initial and cuts only if that is still too long:
// Robertson, A. has 13 characters, fits in 14 and is cut to Robertson, at 10.
TEST(TextHelpers, NamesForDisplay) {
    // ProperCaseName lowers what follows the first letter of a word but does not raise the first,
    // so anna stays anna. It works on Windows-1252 letters too: C0 becomes E0, while the
    // multiplication sign D7 is no letter and stays. ClubDisplayName with 1 drops a code of four
    // characters and its hyphen, so ABCD-Swim&Dive loses it and ABC-Name does not; with 2 it gives
    // the first three letters.
    ExpectAll({
        {"DisplayName", [] { return DisplayName(";Smith,  Anna;Doe, Jo;", false); }, "Anna Smith"},
        {"DisplayName no comma", [] { return DisplayName("Cher;", false); }, "Cher"},
        {"DisplayName extended", [] { return DisplayName(kWangCommaLi, true); }, kWangLi},
        {"OfficialDisplayName", [] { return OfficialDisplayName("Roy, Eve (CAN)", false); },
         "Eve Roy(CAN)"},
        {"OfficialDisplayName plain", [] { return OfficialDisplayName("Roy, Eve", false); },
         "Eve Roy"},
        {"ListMember first", [] { return ListMemberDisplayName(2, 60, ";Smith, Anna;Doe, Jo;"); },
         "Anna Smith"},
        {"ListMember second", [] { return ListMemberDisplayName(3, 60, ";Smith, Anna;Doe, Jo;"); },
         "Jo Doe"},
        {"ListMember past the end", [] { return ListMemberDisplayName(9, 60, ";Doe, Jo;"); }, ""},
        {"ListMember shortened", [] { return ListMemberDisplayName(2, 8, ";Smith, Anna;"); },
         "A. Smith"},
        {"ListMember no comma", [] { return ListMemberDisplayName(2, 3, ";Cher;"); }, "Ch."},
        {"ShortenName cut", [] { return ShortenName(10, "Robertson, Anna"); }, "Robertson,"},
        {"ShortenName comma", [] { return ShortenName(14, "Robertson, Anna"); }, "Robertson, A."},
        {"ShortenName blank", [] { return ShortenName(10, "Anna Robertson"); }, "Anna R."},
        {"ShortenName one word", [] { return ShortenName(4, "Robertson"); }, "Robe"},
        {"ShortenName fits", [] { return ShortenName(4, " Ann "); }, " Ann "},
        {"ProperCaseName", [] { return ProperCaseName(" SMITH JONES ", false); }, "Smith Jones"},
        {"ProperCaseName first letters kept", [] { return ProperCaseName("anna SMITH", false); },
         "anna Smith"},
        {"ProperCaseName double blank", [] { return ProperCaseName("LEE  ROY", false); },
         "Lee  Roy"},
        {"ProperCaseName windows-1252",
         [] { return ProperCaseName("\xC9LODIE \x8A\xC0\x8A\x8C\x8E\x9F\xD7\xDE", false); },
         "\xC9lodie \x8A\xE0\x9A\x9C\x9E\xFF\xD7\xFE"},
        {"ProperCaseName extended double-byte",
         [] { return ProperCaseName(" \xCD\xF5 \xC0\xF6 ", true); }, kWangLi},
        {"ProperCaseName extended latin", [] { return ProperCaseName("SMITH", true); }, "Smith"},
        {"RemoveSpaces standard",
         [] { return RemoveSpacesFromChineseName("\xCD\xF5 \xC0\xF6", false); },
         "\xCD\xF5 \xC0\xF6"},
        {"RemoveSpaces latin", [] { return RemoveSpacesFromChineseName("Li Na", true); }, "Li Na"},
        {"RemoveSpaces one byte", [] { return RemoveSpacesFromChineseName("\xCD ", true); },
         "\xCD "},
        {"UpperCase windows-1252", [] { return UpperCase("Mar\xE9\x9Cs", CodePage::Windows1252); },
         "MAR\xC9\x8CS"},
        // A trail byte that is a small letter (0x61) or one of windows-1252's (0xF9) stays.
        {"UpperCase GBK", [] { return UpperCase("\xD1\xF9 club \x81\x61", CodePage::Gbk); },
         "\xD1\xF9 CLUB \x81\x61"},
        {"ClubDisplayName code", [] { return ClubDisplayName(1, "ABCD-Swim&Dive"); },
         "Swim and Dive"},
        {"ClubDisplayName short code", [] { return ClubDisplayName(1, "ABC-Name"); }, "ABC-Name"},
        {"ClubDisplayName three", [] { return ClubDisplayName(2, "Montreal"); }, "Mon"},
        {"ClubDisplayName other", [] { return ClubDisplayName(0, " Laval "); }, "Laval"},
    });
}

// The first comma divides the name and later ones stay with the given names, as in DE LA, ROSA,
// Ana. Blanks after the comma are dropped whatever their number, including none. Without a comma
// the whole text is the surname.
TEST(TextHelpers, AStoredNameSplitsIntoSurnameAndGivenNames) {
    const struct {
        const char* stored;
        const char* last;
        const char* first;
    } cases[] = {{"SMITH, Anne", "SMITH", "Anne"},
                 {", Anne", "", "Anne"},
                 {"SMITH,", "SMITH", ""},
                 {"SMITH, ", "SMITH", ""},
                 {"Cher", "Cher", ""},
                 {"", "", ""},
                 {"DE LA, ROSA, Ana", "DE LA", "ROSA, Ana"},
                 {"SMITH,Anne", "SMITH", "Anne"},
                 {"SMITH,  Anne", "SMITH", "Anne"}};
    for (const auto& c : cases) {
        const NameParts parts = SplitStoredName(c.stored);
        EXPECT_EQ(parts.lastName, c.last) << c.stored;
        EXPECT_EQ(parts.firstName, c.first) << c.stored;
    }
}

TEST(TextHelpers, TeamDisplayName) {
    // The first list gives the column numbers the rows below are put into, here 2 for the club and
    // 3 for its region. Grid rows start at 1.
    const StringGrid allClubs = GridOf({2, 3}, {{"Laval", ""}, {"Montreal", "QC"}});
    struct {
        std::string eventType, reportingName;
        bool regionWanted;
        std::string expected, reportingNameAfter;
    } const cases[] = {
        {"1", "Canada A", false, "Canada A", "Canada A"},
        {"1", " ", false, "Montreal", " "},
        {"1", "", true, "Montreal, QC", ""},
        {"1", "Canada A", true, "Canada A, QC", "Canada A"},
        {"0", "Canada A", false, "Montreal", ""},  // figures entries show their club
    };
    for (const auto& c : cases) {
        // A new grid for each case, because TeamDisplayName can change it: for event type 0 it
        // empties the reporting name in column 34 and shows the club. The check after the call
        // covers that change.
        StringGrid entries = GridOf({1, 5, 34}, {{c.eventType, "Montreal", c.reportingName}});
        EXPECT_EQ(TeamDisplayName(entries, 1, c.regionWanted, allClubs), c.expected);
        EXPECT_EQ(entries.Cell(34, 1), c.reportingNameAfter);
    }
    StringGrid laval = GridOf({1, 5, 34}, {{"1", "Laval", ""}});
    // A club without a region is shown without the comma, even when the region is wanted.
    EXPECT_EQ(TeamDisplayName(laval, 1, true, allClubs), "Laval");
    // A club listed twice shows its first row's region, and the list's changes show at once.
    StringGrid twice = GridOf({2, 3}, {{"Laval", "QC"}, {"Laval", "ON"}});
    EXPECT_EQ(TeamDisplayName(laval, 1, true, twice), "Laval, QC");
    twice.SetCell(3, 1, "NB");
    EXPECT_EQ(TeamDisplayName(laval, 1, true, twice), "Laval, NB");
    // Back to the first grid, after another one gave Laval a region: the answer has to come from
    // the grid passed in, so a region remembered by club name would be wrong.
    EXPECT_EQ(TeamDisplayName(laval, 1, true, allClubs), "Laval");
}

TEST(TextHelpers, Gender) {
    const GridColours colours;
    // A colour chosen to differ from the female and male ones, so that a row drawn in it shows
    // that the ordinary cell colour was used.
    const Colour unset{0x123456};
    // Rows 3 and 4 hold one double-byte name typed two ways.
    const test::Rows rows = {{"<<new>>", "3"},
                             {"Smith, Anna", "0"},
                             {"\xCD\xF5,\xC0\xF6", "1"},
                             {"\xCD\xF5 \xC0\xF6", "2"}};
    // Column 2 holds the name and column 8 the gender code. The add line carries a code too, so a
    // lookup that did not skip it would give O instead of a blank.
    const StringGrid competitors = GridOf({2, 8}, rows);
    // For a list of swimmers the first name decides. With the flag off, the name typed with a
    // blank matches row 4 exactly and gives G. With it on, the comma in row 3 makes no difference
    // and that earlier row wins, giving M. A name that is not found gives a blank, whereas an
    // unknown code gives a question mark.
    ExpectAll({
        {"GenderLetter 0", [] { return GenderLetter("0"); }, "F"},
        {"GenderLetter 1", [] { return GenderLetter("1"); }, "M"},
        {"GenderLetter 2", [] { return GenderLetter("2"); }, "G"},
        {"GenderLetter 3", [] { return GenderLetter("3"); }, "O"},
        {"GenderLetter 01", [] { return GenderLetter("01"); }, "?"},
        {"GenderLetter empty", [] { return GenderLetter(""); }, "?"},
        {"swimmer", [&] { return SwimmerGenderLetter("Smith, Anna;Doe, Jo;", competitors, false); },
         "F"},
        {"swimmer unknown", [&] { return SwimmerGenderLetter("Doe, Jo;", competitors, false); },
         " "},
        {"not the new line", [&] { return SwimmerGenderLetter("<<new>>", competitors, false); },
         " "},
        {"exact name",
         [&] { return SwimmerGenderLetter("\xCD\xF5 \xC0\xF6;", competitors, false); }, "G"},
        {"extended: loose match wins",
         [&] { return SwimmerGenderLetter("\xCD\xF5 \xC0\xF6;", competitors, true); }, "M"},
    });
    // A name held twice gives its first row's letter, a blank around a name is no match, and
    // the letter follows a change of the grid.
    StringGrid twice = GridOf({2, 8}, {{"<<new>>", "3"},
                                       {"Roy, Eve ", "2"},
                                       {"Roy, Eve", "1"},
                                       {"Roy, Eve", "3"}});
    // Row 2 has a blank after the name and is passed over, so row 3 with code 1 decides.
    EXPECT_EQ(SwimmerGenderLetter("Roy, Eve;", twice, false), "M");
    twice.SetCell(8, 3, "0");
    EXPECT_EQ(SwimmerGenderLetter("Roy, Eve;", twice, false), "F");
    // Renaming row 3 leaves row 4 as the first match, and its code 3 gives O. An index of names
    // built by an earlier call would still point to row 3.
    twice.SetCell(2, 3, "Roy, Eva");
    EXPECT_EQ(SwimmerGenderLetter("Roy, Eve;", twice, false), "O");
    // This name was just put into the other grid. Not finding it here shows that lookups in one
    // grid do not leak into another.
    EXPECT_EQ(SwimmerGenderLetter("Roy, Eva;", competitors, false), " ");
    GridColours drawn{.cell = unset};
    EXPECT_EQ(GenderRowColour("0", colours), colours.female);
    EXPECT_EQ(GenderRowColour("1", colours), colours.male);
    // Codes other than 0 and 1 have no colour of their own and take the one for ordinary cells, as
    // does an empty code.
    EXPECT_EQ(GenderRowColour("2", drawn), unset);
    EXPECT_EQ(GenderRowColour("", drawn), unset);
}

}  // namespace
}  // namespace tw
