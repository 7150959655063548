/*
 * Checks the conversions between text and integers, floating point numbers and dates, mostly with
 * tables of inputs and exact results. Each parser is tried on accepted and refused text; the
 * throwing functions must raise ConvertError where the Def variants return the given default and
 * the date parsers return an empty optional. The last test repeats some float conversions under a
 * locale with a decimal comma, which CommaLocale sets up for its own lifetime and then undoes.
 */
#include "platform/convert/convert.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

#include "support/environment_variable.h"

namespace tw {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;

// Other exception types are not caught here and would fail the test. The returned "(no error)"
// makes a missing exception show up in the comparison.
template <typename Function>
std::string ErrorOf(Function function) {
    try {
        function();
    } catch (const ConvertError& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(Convert, ErrorMessagesQuoteTheText) {
    EXPECT_EQ(ErrorOf([] { StrToInt("abc"); }), "'abc' is not a valid integer value");
    EXPECT_EQ(ErrorOf([] { StrToFloat("1,5"); }), "'1,5' is not a valid floating point value");
    EXPECT_EQ(ErrorOf([] { StrToDate("31/02/2024"); }), "'31/02/2024' is not a valid date");
    // 1e19 is above the largest 64-bit integer, about 9.22e18.
    EXPECT_EQ(ErrorOf([] { Trunc(1e19L); }), "Invalid floating point operation");
}

TEST(Convert, StrToInt) {
    // Leading blanks and one sign are accepted, and "$" starts a hexadecimal number after the
    // sign, so "-$10" is -16. The last two rows are the limits of int.
    const struct {
        const char* text;
        int value;
    } valid[] = {{"42", 42},
                 {"  -7", -7},
                 {"+5", 5},
                 {"007", 7},
                 {"$1F", 31},
                 {"-$10", -16},
                 {"2147483647", 2147483647},
                 {"-2147483648", std::numeric_limits<int>::min()}};
    for (const auto& c : valid) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;

    // Trailing blanks are refused although leading ones are not. 2147483648 and -2147483649 lie
    // just one step outside the range.
    for (const char* text : {"", " ", "-", "abc", "12 ", "1.5", "1e3", "--5", "+-5", "$", "$G",
                             "0x10", "2147483648", "-2147483649", "99999999999999999999"}) {
        EXPECT_THROW(StrToInt(text), ConvertError) << text;
        EXPECT_EQ(StrToIntDef(text, -99), -99) << text;
    }
    EXPECT_EQ(StrToIntDef(" 12", -99), 12);
}

TEST(Convert, StrToFloat) {
    // Blanks are allowed on both sides here, unlike for integers. The comparison is exact, so each
    // text must give the same long double as the literal beside it.
    const struct {
        const char* text;
        long double value;
    } valid[] = {{"1.5", 1.5L},        {"  1.5  ", 1.5L}, {"\t-2.5E-2 ", -0.025L},
                 {"1e3", 1000.0L},     {"+3", 3.0L},      {".5", 0.5L},
                 {"1.", 1.0L},         {"-0", 0.0L},      {"0.35", 0.35L},
                 {"9.99995", 9.99995L}};
    for (const auto& c : valid) EXPECT_EQ(StrToFloat(c.text), c.value) << c.text;

    // "1e99999" is well formed but too large for a long double, and counts as invalid instead of
    // becoming infinity, just as "inf" and "nan" are refused as text.
    for (const char* text : {"", "  ", "1,5", "1.2.3", "1e", "e3", ".", "-", "--1", "+-1", "1 5",
                             "inf", "nan", "0x10", "1e99999"}) {
        EXPECT_THROW(StrToFloat(text), ConvertError) << text;
        EXPECT_EQ(StrToFloatDef(text, -1.25L), -1.25L) << text;
    }
    EXPECT_EQ(StrToFloatDef(" 2.5", 0), 2.5L);
}

TEST(Convert, FloatToStrUsesFifteenDigitsAndTheExponentFormAtTheEnds) {
    // Rounding to 15 significant digits comes before the choice of form: 999999999999999.9 has 16
    // digits, rounds up to 1E15 and so takes the exponent form. At the small end 0.0001 is still
    // written out, while 1e-5 is not. Negative zero loses its sign.
    const struct {
        long double value;
        const char* text;
    } cases[] = {{0, "0"},
                 {-0.0L, "0"},
                 {100, "100"},
                 {1.5L, "1.5"},
                 {-2.25L, "-2.25"},
                 {0.1 + 0.2, "0.3"},  // a double sum, 0.30000000000000004
                 {1.0L / 3, "0.333333333333333"},
                 {2.0L / 3, "0.666666666666667"},
                 {0.0001L, "0.0001"},
                 {0.00012L, "0.00012"},
                 {1e-5L, "1E-5"},
                 {-1.5e-7L, "-1.5E-7"},
                 {123456789012345.0L, "123456789012345"},
                 {1e15L, "1E15"},
                 {1234567890123456.0L, "1.23456789012346E15"},
                 {999999999999999.9L, "1E15"},
                 {1e20L, "1E20"},
                 {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
                 {-std::numeric_limits<long double>::infinity(), "-INF"}};
    for (const auto& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.text;
}

// Rounding works on decimal digits because values such as 0.35 and 1.005 have no exact binary form
// and could fall on either side of the half. The sign is decided after rounding: -0.05 gives
// "-0.1", but -0.04 rounds to zero and gives "0.0".
TEST(Convert, FormatFloat) {
    const struct {
        const char* pattern;
        long double value;
        const char* text;
    } cases[] = {
        // Halves round away from zero on the decimal digits.
        {"0.0", 0.25L, "0.3"},
        {"0.0", 0.35L, "0.4"},
        {"0.0", 0.05L, "0.1"},
        {"0.0", 2.25L, "2.3"},
        {"0.00", 1.005L, "1.01"},
        {"0", 0.5L, "1"},
        {"0", 2.5L, "3"},
        {"0", -2.5L, "-3"},
        {"###0.0000", 9.99995L, "10.0000"},
        {"0.0", 99.96L, "100.0"},
        {"0.0000", 1.23456L, "1.2346"},
        // Negative values, and no "-0".
        {"0.00", -3.14159L, "-3.14"},
        {"0.0", -0.05L, "-0.1"},
        {"0.0", -0.04L, "0.0"},
        {"#0.00", -0.004L, "0.00"},
        {"0.000", -0.0L, "0.000"},
        // "0" always shows a digit, "#" only a significant one.
        {"0.000", 0, "0.000"},
        {"#0", 0.4L, "0"},
        {"#0.0", 7, "7.0"},
        {"##0.0", 123.45L, "123.5"},
        {"##0.0", 12345.25L, "12345.3"},
        {"00", 5, "05"},
        {"000", 0, "000"},
        {"0", 1e15L, "1000000000000000"},
        {"0.00", 1e-20L, "0.00"},
        {"####.##", 0, ""},
        {"####.##", 0.001L, ""},
        {"####.##", 0.5L, ".5"},
        {"####.##", 12, "12"},
        {"####.##", 12.5L, "12.5"},
        {"####.##", 1234.567L, "1234.57"},
        {"0.##", 1, "1"},
        {"0.##", 0.456L, "0.46"},
        {"0.#0", 1, "1.00"},
        {"0.0", std::numeric_limits<long double>::infinity(), "INF"},
    };
    // The pattern is part of the failure text, since the same result occurs under several
    // patterns.
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(c.pattern, c.value), c.text) << c.pattern << " " << c.text;
}

TEST(Convert, RoundGoesToEvenAndTruncTowardZero) {
    const struct {
        long double value;
        long long rounded;
        long long truncated;
    } cases[] = {{2.5L, 2, 2},    {3.5L, 4, 3},
                 {-2.5L, -2, -2}, {0.5L, 0, 0},
                 {1.5L, 2, 1},    {2.49L, 2, 2},
                 {2.51L, 3, 2},   {-2.9L, -3, -2},
                 {-0.5L, 0, 0},   {1e18L, 1000000000000000000LL, 1000000000000000000LL}};
    for (const auto& c : cases) {
        EXPECT_EQ(Round(c.value), c.rounded) << c.value;
        EXPECT_EQ(Trunc(c.value), c.truncated) << c.value;
    }
    // Values outside the 64-bit range, NaN and infinity have no integer result, so both functions
    // throw.
    for (long double bad : {1e19L, -1e19L, std::numeric_limits<long double>::quiet_NaN(),
                            std::numeric_limits<long double>::infinity()}) {
        EXPECT_THROW(Round(bad), ConvertError);
        EXPECT_THROW(Trunc(bad), ConvertError);
    }
}

// The display form tolerates outer blanks and single-digit days and months but wants a four-digit
// year. The file form accepts exactly ten characters with leading zeros. Both check the calendar,
// so 29 February passes in 2024 and fails in 2023.
TEST(Convert, DatesOnScreenAndInFiles) {
    const Date leapDay{year(2024), month(2), day(29)};
    EXPECT_EQ(FormatDateDisplay(leapDay), "29/02/2024");
    EXPECT_EQ(FormatDateFile(leapDay), "2024-02-29");
    EXPECT_EQ(FormatDateFile(Date{year(987), month(1), day(5)}), "0987-01-05");
    EXPECT_EQ(ParseDateDisplay(" 29/02/2024 "), leapDay);
    EXPECT_EQ(ParseDateDisplay("1/2/2024"), (Date{year(2024), month(2), day(1)}));
    EXPECT_EQ(ParseDateFile("2024-02-29"), leapDay);
    EXPECT_EQ(StrToDate("29/02/2024"), leapDay);

    for (const char* text :
         {"", "29/02/2023", "31/04/2024", "00/01/2024", "01/13/2024", "1/1/24", "001/01/2024",
          "01-01-2024", "01/01/2024x", "2024-02-29", "01/01/0000"})
        EXPECT_EQ(ParseDateDisplay(text), std::nullopt) << text;
    for (const char* text : {"", "2023-02-29", "2024-2-29", "2024/02/29", " 2024-02-29",
                             "2024-02-29 ", "29/02/2024", "2024-00-10"})
        EXPECT_EQ(ParseDateFile(text), std::nullopt) << text;

    EXPECT_TRUE(Today().ok());
    EXPECT_EQ(ParseDateFile(FormatDateFile(Today())), Today());
}

// Switches LC_NUMERIC to a locale whose decimal separator is ",", as a French
// desktop's locale does once the window toolkit has applied it. When no such
// locale is installed, one is compiled into a temporary folder.
class CommaLocale {
public:
    // The name is copied into a string at once, because a later setlocale call may overwrite the
    // buffer that it returns.
    CommaLocale() : saved_(std::setlocale(LC_NUMERIC, nullptr)) {
        for (const char* name : {"fr_FR.UTF-8", "de_DE.UTF-8", "fr_FR.utf8"})
            if (Use(name)) return;
        const std::filesystem::path folder =
            std::filesystem::path(testing::TempDir()) / "tidewell_comma_locale";
        std::filesystem::create_directories(folder);
        const std::filesystem::path source = folder / "comma.def";
        std::ofstream(source) << "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \"\"\n"
                                 "grouping -1\nEND LC_NUMERIC\n";
        // localedef warns about the categories left out, and still writes this one.
        const std::string command = "localedef -c -i '" + source.string() +
                                    "' -f ANSI_X3.4-1968 '" + (folder / "comma").string() +
                                    "' >/dev/null 2>&1";
        (void)std::system(command.c_str());
        // The C library searches the folder in LOCPATH, so the variable must be set before the new
        // locale is requested by name.
        locales_.emplace("LOCPATH", folder.string());
        Use("comma");
    }
    // The body runs before the members are destroyed, so the old locale is back before the
    // environment variable is restored.
    ~CommaLocale() { std::setlocale(LC_NUMERIC, saved_.c_str()); }
    bool Active() const { return active_; }

private:
    bool Use(const char* name) {
        // For an unknown locale setlocale returns null and changes nothing, and the separator is
        // then not looked at. A locale that exists but has another separator also counts as a
        // failure.
        active_ = std::setlocale(LC_NUMERIC, name) && *std::localeconv()->decimal_point == ',';
        return active_;
    }

    std::string saved_;
    std::optional<test::ScopedEnvironmentVariable> locales_;
    bool active_ = false;
};

TEST(Convert, PointIsTheSeparatorWhateverTheLocale) {
    CommaLocale locale;
    // A machine without a comma locale and without a working localedef skips the test instead of
    // failing it.
    if (!locale.Active()) GTEST_SKIP() << "no locale with a decimal comma could be set up";
    // Proves that the locale has really taken effect: strtod reads "1.5" as 1 because the point no
    // longer belongs to the number. Without this, the checks below could pass under a point locale
    // and show nothing.
    ASSERT_EQ(std::strtod("1.5", nullptr), 1.0) << "the C library should now stop at the point";

    EXPECT_EQ(StrToFloat("1.5"), 1.5L);
    EXPECT_THROW(StrToFloat("1,5"), ConvertError);
    EXPECT_EQ(FloatToStr(1.5L), "1.5");
    EXPECT_EQ(FloatToStr(2.5e-7L), "2.5E-7");
    EXPECT_EQ(FormatFloat("0.00", 1.5L), "1.50");
}

}  // namespace
}  // namespace tw
