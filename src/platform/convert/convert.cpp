/*
 * Converts text to numbers and dates and back without consulting any locale. ParseInt, ParseFloat
 * and the two date parsers return an empty optional for unfit text; the StrTo functions turn that
 * into a ConvertError quoting the text as given, and the Def variants into the caller's default.
 * Finite numbers become text by way of Decimal: ToDecimal takes the digits, RoundDigits shortens
 * them, and IntegerDigits and FractionDigits cut them at the point. Rounding therefore happens on
 * decimal digits, not on the binary value. Apart from reading the clock in Today, results depend
 * on the arguments and the rounding mode alone.
 */
#include "platform/convert/convert.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <ctime>
#include <iterator>

#include "platform/text/blanks.h"

namespace tw {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

// Trims the left side only, so "12 " fails because from_chars stops before the end. The sign comes
// before the "$": "-$10" gives -16. Empty text or a lone sign fails too, as from_chars finds no
// digit.
std::optional<int> ParseInt(std::string_view text) {
    std::string_view s = TrimLeftView(text);
    const bool negative = s.starts_with('-');
    if (negative || s.starts_with('+')) s.remove_prefix(1);
    int base = 10;
    if (s.starts_with('$')) {
        base = 16;
        s.remove_prefix(1);
    }
    // Unsigned, so that from_chars takes no second sign.
    unsigned long long magnitude = 0;
    const char* end = s.data() + s.size();
    auto [stop, ec] = std::from_chars(s.data(), end, magnitude, base);
    // The negative range reaches one further: 2147483648 passes only with a minus sign. Widening
    // before the negation matters, since -INT_MIN does not fit an int. "$FFFFFFFF" is thus refused
    // rather than wrapped to -1.
    const unsigned long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
    if (ec != std::errc() || stop != end || magnitude > limit) return std::nullopt;
    const long long value = static_cast<long long>(magnitude);
    return static_cast<int>(negative ? -value : value);
}

// The whole trimmed text must be consumed, so "1,5" and "1e" fail where from_chars stops early. A
// lone "." passes the first-character test but fails in from_chars, as does a number out of range.
std::optional<long double> ParseFloat(std::string_view text) {
    std::string_view s = TrimView(text);
    const bool negative = s.starts_with('-');
    if (negative || s.starts_with('+')) s.remove_prefix(1);
    // from_chars alone would also take a second sign, "inf" and "nan".
    if (s.empty() || !(IsDigit(s.front()) || s.front() == '.')) return std::nullopt;
    long double magnitude = 0;
    const char* end = s.data() + s.size();
    auto [stop, ec] = std::from_chars(s.data(), end, magnitude);
    if (ec != std::errc() || stop != end) return std::nullopt;
    return negative ? -magnitude : magnitude;
}

// A finite value taken to eighteen significant decimal digits, as the program has always
// formatted an extended value before rounding it: value = 0.digits x 10^exponent.
struct Decimal {
    bool negative = false;
    std::string digits;  // no leading or trailing zero; empty for zero
    // 12.5 is held as digits "125" with exponent 2, and 0.025 as "25" with exponent -1.
    int exponent = 0;
};

void StripTrailingZeros(Decimal& decimal) {
    std::string& digits = decimal.digits;
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) decimal.exponent = 0;
}

// Expects a finite value; "inf" or "nan" would not have the shape cut up below. Callers test for
// that first.
Decimal ToDecimal(long double value) {
    char text[40];
    const char* end =
        std::to_chars(std::begin(text), std::end(text), value, std::chars_format::scientific, 17)
            .ptr;
    std::string_view s(text, end - text);  // "-d.ddddddddddddddddde+dd"
    Decimal decimal;
    decimal.negative = s.starts_with('-');
    if (decimal.negative) s.remove_prefix(1);
    const size_t e = s.find('e');
    decimal.digits = s.substr(0, 1);
    decimal.digits += s.substr(2, e - 2);
    int exponent = 0;
    // Skips the "e" and the exponent's sign, because from_chars does not accept a "+". The added
    // one below moves the point from after the first digit to before it: 12.5 prints as 1.25e+01
    // and gets exponent 2.
    std::from_chars(s.data() + e + 2, s.data() + s.size(), exponent);
    decimal.exponent = (s[e + 1] == '-' ? -exponent : exponent) + 1;
    StripTrailingZeros(decimal);
    return decimal;
}

// Keeps `count` significant digits, the dropped ones rounding half away from zero.
void RoundDigits(Decimal& decimal, int count) {
    std::string& digits = decimal.digits;
    if (count >= static_cast<int>(digits.size())) return;
    // A count of zero can still round up: 0.06 to one decimal has digits "6", exponent -1 and
    // count 0, and becomes "1" with exponent 0, which is 0.1. With a negative count the value lies
    // below a tenth of the last place kept, so it becomes zero.
    const bool up = count >= 0 && digits[count] >= '5';
    digits.resize(std::max(count, 0));
    if (up) {
        while (!digits.empty() && digits.back() == '9') digits.pop_back();
        // The carry ran through every kept digit. 9.96 to one decimal keeps "99", which empties
        // and becomes "1" with the exponent raised from 1 to 2, giving 10.
        if (digits.empty()) {
            digits = "1";
            ++decimal.exponent;
        } else {
            ++digits.back();
        }
    }
    StripTrailingZeros(decimal);
}

// Zeros stripped from the end are put back up to the point: "15" with exponent 4 gives "1500". A
// value below one gives an empty text, and the caller decides whether to show a "0".
std::string IntegerDigits(const Decimal& decimal) {
    if (decimal.exponent <= 0) return "";
    std::string digits = decimal.digits.substr(0, decimal.exponent);
    digits.resize(decimal.exponent, '0');
    return digits;
}

// A negative exponent stands for zeros right after the point: "25" with exponent -1 gives "025".
std::string FractionDigits(const Decimal& decimal) {
    const int exponent = decimal.exponent;
    if (exponent >= static_cast<int>(decimal.digits.size())) return "";
    return std::string(std::max(-exponent, 0), '0') + decimal.digits.substr(std::max(exponent, 0));
}

std::string NonFiniteText(long double value) {
    return std::isnan(value) ? "NAN" : value < 0 ? "-INF" : "INF";
}

// What a FormatFloat pattern asks for. The leftmost "0" before the point and
// the rightmost after it bound the digits that are always shown.
struct Layout {
    int minInteger = 0;
    int minFraction = 0;
    int maxFraction = 0;
};

// "0.0#" gives one integer digit, at least one decimal and at most two. Once a "0" has been seen
// before the point, a following "#" counts as a required digit as well, so "0#" asks for two.
// Other characters are ignored.
Layout ReadPattern(std::string_view pattern) {
    Layout layout;
    bool afterPoint = false;
    for (char c : pattern) {
        if (c == '.') {
            afterPoint = true;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++layout.maxFraction;
                if (c == '0') layout.minFraction = layout.maxFraction;
            } else if (c == '0' || layout.minInteger > 0) {
                ++layout.minInteger;
            }
        }
    }
    return layout;
}

long long ToWhole(long double whole) {
    // The upper bound is excluded because 2^63 itself does not fit a long long, while -2^63 does.
    constexpr long double limit = 9223372036854775808.0L;  // 2^63
    // Written so that a NaN fails too.
    if (!(whole >= -limit && whole < limit)) throw ConvertError("Invalid floating point operation");
    return static_cast<long long>(whole);
}

std::string Padded(int value, size_t width) {
    std::string digits = std::to_string(value);
    // Taking the smaller of the two lengths keeps the unsigned subtraction from wrapping when the
    // number is already wider than the field.
    return std::string(width - std::min(width, digits.size()), '0') + digits;
}

// Takes a number of `minDigits` to `maxDigits` digits from the front of `text`.
std::optional<int> TakeNumber(std::string_view& text, size_t minDigits, size_t maxDigits) {
    // Further digits stay in the text for the next step to reject: a five-digit year leaves one
    // over. On failure the text is left untouched.
    size_t count = 0;
    while (count < text.size() && count < maxDigits && IsDigit(text[count])) ++count;
    if (count < minDigits) return std::nullopt;
    int value = 0;
    for (char c : text.substr(0, count)) value = value * 10 + (c - '0');
    text.remove_prefix(count);
    return value;
}

bool TakeChar(std::string_view& text, char c) {
    if (!text.starts_with(c)) return false;
    text.remove_prefix(1);
    return true;
}

std::optional<Date> MakeDate(int y, int m, int d) {
    const Date date{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
    // ok() checks the day against the month and leap years, so 29/2/2023 is refused.
    if (y < 1 || !date.ok()) return std::nullopt;
    return date;
}

}  // namespace

int StrToInt(std::string_view text) {
    if (auto value = ParseInt(text)) return *value;
    throw ConvertError(Quoted(text) + " is not a valid integer value");
}

int StrToIntDef(std::string_view text, int defaultValue) {
    return ParseInt(text).value_or(defaultValue);
}

long double StrToFloat(std::string_view text) {
    if (auto value = ParseFloat(text)) return *value;
    throw ConvertError(Quoted(text) + " is not a valid floating point value");
}

long double StrToFloatDef(std::string_view text, long double defaultValue) {
    return ParseFloat(text).value_or(defaultValue);
}

std::string FloatToStr(long double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    Decimal decimal = ToDecimal(value);
    // Rounding comes before the choice of form, because it can raise the exponent:
    // 999999999999999.9 becomes "1" with exponent 16 and prints as "1E15".
    RoundDigits(decimal, 15);
    if (decimal.digits.empty()) return "0";
    std::string text = decimal.negative ? "-" : "";
    if (decimal.exponent > 15 || decimal.exponent < -3) {
        text += decimal.digits.front();
        if (decimal.digits.size() > 1) text += "." + decimal.digits.substr(1);
        return text + "E" + std::to_string(decimal.exponent - 1);
    }
    const std::string integer = IntegerDigits(decimal);
    const std::string fraction = FractionDigits(decimal);
    text += integer.empty() ? "0" : integer;
    return fraction.empty() ? text : text + "." + fraction;
}

std::string FormatFloat(std::string_view pattern, long double value) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    const Layout layout = ReadPattern(pattern);
    Decimal decimal = ToDecimal(value);
    // The exponent counts the digits before the point, so the sum is the number of digits down to
    // the last decimal allowed. 12.346 with "0.00" keeps 2 + 2 digits, "1235", and prints "12.35".
    RoundDigits(decimal, decimal.exponent + layout.maxFraction);
    std::string integer = IntegerDigits(decimal);
    if (static_cast<int>(integer.size()) < layout.minInteger)
        integer.insert(0, layout.minInteger - integer.size(), '0');
    std::string fraction = FractionDigits(decimal);
    if (static_cast<int>(fraction.size()) < layout.minFraction)
        fraction.resize(layout.minFraction, '0');

    // Decided after rounding, so -0.04 with "0.0" gives "0.0". Without a "0" before the point the
    // integer part may be empty, and 0.5 with "#.#" gives ".5".
    std::string text = decimal.negative && !decimal.digits.empty() ? "-" : "";
    text += integer;
    return fraction.empty() ? text : text + "." + fraction;
}

long long Trunc(long double value) { return ToWhole(std::trunc(value)); }

// nearbyint rounds halves to even in the default rounding mode, which the
// program never changes.
long long Round(long double value) { return ToWhole(std::nearbyint(value)); }

std::string FormatDateDisplay(Date date) {
    return Padded(static_cast<unsigned>(date.day()), 2) + "/" +
           Padded(static_cast<unsigned>(date.month()), 2) + "/" +
           Padded(static_cast<int>(date.year()), 4);
}

std::string FormatDateFile(Date date) {
    return Padded(static_cast<int>(date.year()), 4) + "-" +
           Padded(static_cast<unsigned>(date.month()), 2) + "-" +
           Padded(static_cast<unsigned>(date.day()), 2);
}

std::optional<Date> ParseDateDisplay(std::string_view text) {
    std::string_view s = TrimView(text);
    std::optional<int> d, m, y;
    // Each step eats from the front of the text and the chain stops at the first misfit. The final
    // test for an empty rest refuses anything after the year.
    if ((d = TakeNumber(s, 1, 2)) && TakeChar(s, '/') && (m = TakeNumber(s, 1, 2)) &&
        TakeChar(s, '/') && (y = TakeNumber(s, 4, 4)) && s.empty())
        return MakeDate(*y, *m, *d);
    return std::nullopt;
}

std::optional<Date> ParseDateFile(std::string_view text) {
    std::string_view s = text;
    std::optional<int> d, m, y;
    if ((y = TakeNumber(s, 4, 4)) && TakeChar(s, '-') && (m = TakeNumber(s, 2, 2)) &&
        TakeChar(s, '-') && (d = TakeNumber(s, 2, 2)) && s.empty())
        return MakeDate(*y, *m, *d);
    return std::nullopt;
}

Date StrToDate(std::string_view text) {
    if (auto date = ParseDateDisplay(text)) return *date;
    throw ConvertError(Quoted(text) + " is not a valid date");
}

Date Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0.
    return Date{std::chrono::year(local.tm_year + 1900),
                std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

}  // namespace tw
