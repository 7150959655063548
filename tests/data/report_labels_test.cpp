/*
 * Checks the wording of printed reports: labels translated through a terminology table, and the
 * captions of the judging panels. TranslateLabel looks up the English text and returns the entry
 * for the report language, while the caption functions choose by selector, option and language.
 * Chinese entries are GBK bytes and the accented French and Spanish ones single bytes, so they are
 * compared as raw strings.
 */
#include "data/report_labels.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/text/codepage.h"

namespace tw {
namespace {

// A label without a record, or a language without a column such as 7, returns the label itself. A
// record with an empty translation is still a hit: "Avg." in Chinese gives an empty string, not
// the English text.
TEST(ReportLabels, TranslateLabelAnswersInEveryReportLanguage) {
    struct Case {
        int language;
        const char* label;
        std::string expected;
    };
    const Case cases[] = {
        {ReportLanguage::English, "Team", "Team"},
        {ReportLanguage::French, "Team", "\xC9quipe"},  // the first of the "Team" records
        {ReportLanguage::French, "YOB", "ADN"},
        {ReportLanguage::French, "Pts. Behind", "Pts."},
        {ReportLanguage::French, "team", "team"},  // keys match case and all
        {ReportLanguage::EnglishAndFrench, "Gold", "Gold"},
        {ReportLanguage::Chinese, "Gold", "\xBD\xF0\xC5\xC6"},
        {ReportLanguage::Chinese, "Team", "\xB4\xFA\xB1\xED\xB6\xD3"},
        {ReportLanguage::Chinese, "Avg.", ""},
        {ReportLanguage::Chinese, "Code", "    "},
        {ReportLanguage::Spanish, "No.", "N\xB0 (numero)"},
        {ReportLanguage::Spanish, "**** NO COACH CARD ON FILE ****",
         "**** NO HAY TARJETA EN EL ARCHIVO ****"},
        {ReportLanguage::Spanish, "Deductions", "Deductions"},  // in no record
        {7, "Gold", "Gold"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslateLabel(c.language, c.label), c.expected)
            << c.label << " in language " << c.language;
}

TEST(ReportLabels, EveryLabelHasItsTranslationsAndTheChineseAreGbk) {
    // Records count from 1 and the filled ones end at 144. A new term needs this bound moved, or
    // the check of the empty tail below fails.
    const TranslationTableType& table = LoadTerminology();
    for (int number = 1; number <= 144; ++number) {
        const Translations& record = table[number];
        SCOPED_TRACE(record.english);
        EXPECT_FALSE(record.french.empty());
        EXPECT_FALSE(record.spanish.empty());
        EXPECT_EQ(record.chinese.empty(), record.english == "Avg.");
        int replaced = 0;
        // Converting to UTF-8 serves only to count the bytes that are not valid GBK; the converted
        // text is dropped.
        ToUtf8(record.chinese, CodePage::Gbk, &replaced);
        // A character that GBK lacks would have been built in as "?".
        EXPECT_EQ(replaced, 0);
        // Searching raw bytes is sound because the second byte of a GBK character is 0x40 or
        // higher, so "?" (0x3F) can't be half of one.
        EXPECT_EQ(record.chinese.find('?'), std::string::npos);
    }
    for (int number = 145; number <= kTranslationCount; ++number)
        EXPECT_TRUE(table[number].english.empty() && table[number].chinese.empty()) << number;
}

TEST(ReportLabels, PanelCaptions) {
    struct Case {
        const char* call;
        // Wrapping each call in a function lets captions with different parameter lists share one
        // table.
        std::function<std::string()> run;
        std::string expected;
    };
    // In PanelCaption and PanelCaption2 the first argument is a number to append, with 0 for none:
    // 2 gives "Artistic 2". "not found" comes back without it, even when the number is 3.
    const Case cases[] = {
        {"caption, one panel, numbered", [] { return PanelCaption(2, 1, "0", 0); }, "Artistic 2"},
        {"caption, merit, French", [] { return PanelCaption(0, 2, "0", 1); }, "M/T"},
        {"caption, execution, French", [] { return PanelCaption(0, 3, "2", 1); },
         "Ex\xE9"
         "c"},
        {"caption, unknown option", [] { return PanelCaption(3, 2, "5", 0); }, "not found"},
        {"caption, unknown language", [] { return PanelCaption(0, 2, "1", 2); }, "not found"},
        {"abbreviation, one panel", [] { return PanelAbbreviation(1, "3", 1); }, "Art"},
        {"long caption, impression", [] { return PanelLongCaption(2, "4", 1); },
         "Impression Artistique"},
        {"long caption, four panels", [] { return PanelLongCaption(4, "0", 0); }, "not found"},
        {"long caption, no selector", [] { return PanelLongCaption(0, "0", 0); }, "not found"},
        {"second caption, numbered", [] { return PanelCaption2(1, 2, "1", 1); }, "I/G 1"},
        {"second caption, elements", [] { return PanelCaption2(0, 3, "3", 0); }, "Elem"},
        {"second abbreviation", [] { return PanelAbbreviation2(3, "3", 0); }, "EL "},
        {"second long caption", [] { return PanelLongCaption2(2, "2", 1); }, "Difficult\xE9"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.run(), c.expected) << c.call;
}

// Runs through 60 combinations and compares the two functions with each other, so a change to the
// wording of just one of them shows up wherever they should agree.
TEST(ReportLabels, ThirdPanelDiffersFromSecondOnlyForThreePanelsWithOptionsTwoAndThree) {
    for (int selector = 0; selector <= 4; ++selector) {
        for (const char* option : {"0", "1", "2", "3", "4", "x"}) {
            for (int language : {0, 1}) {
                const std::string second = PanelLongCaption2(selector, option, language);
                const std::string third = PanelLongCaption3(selector, option, language);
                const bool differs =
                    selector == 3 && (option == std::string("2") || option == std::string("3"));
                EXPECT_EQ(second != third, differs) << selector << " " << option << " " << language;
            }
        }
    }
    // Equality alone would also hold if both texts were wrong, so a few are fixed here. For option
    // "3" the second panel is "Impression" and the third "Elements".
    EXPECT_EQ(PanelLongCaption3(3, "2", 1), "Difficult\xE9");
    EXPECT_EQ(PanelLongCaption3(3, "3", 0), "Elements");
    EXPECT_EQ(PanelLongCaption2(3, "3", 0), "Impression");
}

}  // namespace
}  // namespace tw
