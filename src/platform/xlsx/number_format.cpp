/*
 * Turns a number into the text a cell shows for it, for formats made only of digit places, point,
 * commas and per cent signs; other formats fall back to FloatToStr. Commas and per cent signs are
 * taken out before FormatFloat sees the pattern, and their effect is put back into its text.
 */
#include "platform/xlsx/number_format.h"

#include <algorithm>
#include <cctype>

#include "platform/convert/convert.h"

namespace tw {

std::string ShownNumber(double value, std::string_view format) {
    format = format.substr(0, format.find(';'));  // the section of positive numbers
    std::string upper(format);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (upper.empty() || upper == "GENERAL" ||
        format.find_first_not_of("0#.,%") != std::string_view::npos ||
        format.find_first_of("0#") == std::string_view::npos) {
        return FloatToStr(value);
    }
    long double shown = value;
    std::string pattern;
    bool thousands = false;
    for (char c : format) {
        if (c == '%') {
            shown *= 100;
        } else if (c == ',') {
            thousands = true;
        } else {
            pattern += c;
        }
    }
    std::string text = FormatFloat(pattern, shown);
    if (thousands) {
        const std::size_t sign = text.starts_with('-') ? 1 : 0;
        std::size_t end = text.find('.');
        if (end == std::string::npos) end = text.size();
        // Works from the right, so positions still to come stay valid: "-1234567.50" becomes
        // "-1234,567.50", then "-1,234,567.50".
        for (std::size_t at = end; at > sign + 3; at -= 3) text.insert(at - 3, ",");
    }
    const std::size_t percents = std::count(format.begin(), format.end(), '%');
    return text + std::string(percents, '%');
}

}  // namespace tw
