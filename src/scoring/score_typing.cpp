/*
 * Shapes typed marks and times by counting characters and putting in the missing point or colon,
 * then tests whether a shaped time is one. The shaping functions work on a copy and pass on text
 * they cannot shape, so a caller that needs a real time must run IsTimeText on the result.
 * CheckTypedTimes does both for the three time boxes, with NormaliseTime for the first two and
 * NormaliseRoutineTime for the last.
 */
#include "scoring/score_typing.h"

#include <algorithm>
#include <cctype>

#include "data/text_helpers.h"
#include "platform/convert/convert.h"

namespace tw {

namespace {

void RemoveFirst(std::string& text, char c) {
    if (const size_t at = text.find(c); at != std::string::npos) text.erase(at, 1);
}

void ReplaceFirst(std::string& text, char from, char to) {
    if (const size_t at = text.find(from); at != std::string::npos) text[at] = to;
}

void KeepFirst(std::string& text, size_t length) {
    if (Trim(text).size() > length) text.resize(length);
}

}  // namespace

std::string NormaliseTypedScore(std::string_view typed) {
    if (typed == "10" || typed == "10." || typed == "10.0") return "10.0";
    if (typed == "00") return "0.0";
    std::string t(typed);
    KeepFirst(t, 3);
    // The length alone decides where the point goes: "7." gains a zero, "75" gains a point, and
    // "755" loses its third digit to give 7.5.
    switch (t.size()) {
        case 1:
            return t + ".0";
        case 2:
            return t[1] == '.' ? t + "0" : t.substr(0, 1) + "." + t[1];
        case 3:
            return t[1] == '.' ? t : t.substr(0, 1) + "." + t[1];
        default:
            return t;
    }
}

// After a typed colon, short seconds are filled up on the right, so "1:3" is 1:30, while a lone
// "3" is 0:03. Empty text stays empty.
std::string NormaliseTime(std::string_view typed) {
    std::string t(typed);
    // A typed colon tells where the two seconds digits end, so "10:35" keeps both of them;
    // without one, four characters are minutes and seconds.
    if (const size_t colon = t.find(':'); colon != std::string::npos)
        t.resize(std::min(t.size(), colon + 3));
    else
        KeepFirst(t, 4);
    RemoveFirst(t, '+');
    ReplaceFirst(t, ',', '.');
    // The fraction goes before the digits are counted: "45.6" becomes "45" and then 0:45. Left in,
    // its characters would be taken for seconds.
    if (const size_t point = t.find('.'); point != std::string::npos) t.resize(point);

    const size_t colon = t.find(':');
    if (colon == 0) {
        t = "0" + t;  // no minutes typed
    } else if (colon == std::string::npos) {
        // The last two digits are the seconds.
        const size_t n = t.size();
        if (n > 2) {
            t = t.substr(0, n - 2) + ":" + t.substr(n - 2);
        } else if (n == 2) {
            t = "0:" + t;
        } else if (n == 1) {
            t = "0:0" + t;
        }
    }
    // Seconds always have two digits.
    if (const size_t at = t.find(':'); at != std::string::npos)
        while (t.size() - at < 3) t += '0';
    return t;
}

std::string NormaliseRoutineTime(std::string_view typed) {
    std::string t(typed);
    RemoveFirst(t, '+');
    ReplaceFirst(t, ',', '.');
    // Text that already has a separator keeps its parts. Without one, the first digit is the
    // minutes, the next two the seconds and the rest the fraction: "34567" is 3:45.67.
    if (t.find_first_of(":.") != std::string::npos) return t;
    switch (t.size()) {
        case 1:
            return "0:0" + t;
        case 2:
            return "0:" + t;
        case 3:
            return t.substr(0, 1) + ":" + t.substr(1, 2);
        case 4:
        case 5:
            return t.substr(0, 1) + ":" + t.substr(1, 2) + "." + t.substr(3);
        default:
            return t;
    }
}

namespace {

bool Digits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

}  // namespace

// The fraction is taken off first, then the minutes, and what is left must be the seconds. "45."
// passes with its empty fraction, ":30" fails for want of minutes and "1:60" fails on its range.
bool IsTimeText(std::string_view time) {
    if (time.empty()) return true;
    if (const size_t point = time.find('.'); point != std::string_view::npos) {
        const std::string_view fraction = time.substr(point + 1);
        if (fraction.size() > 2 || (!fraction.empty() && !Digits(fraction))) return false;
        time = time.substr(0, point);
    }
    std::string_view seconds = time;
    if (const size_t colon = time.find(':'); colon != std::string_view::npos) {
        if (!Digits(time.substr(0, colon))) return false;
        seconds = time.substr(colon + 1);
        if (seconds.size() != 2) return false;
    }
    if (!Digits(seconds) || seconds.size() > 2) return false;
    // A single digit is below 60 whatever it is, so it counts as 0 here.
    return (seconds.size() == 2 ? (seconds[0] - '0') * 10 + (seconds[1] - '0') : 0) < 60;
}

TypedTimes CheckTypedTimes(const std::array<std::string, 3>& typed) {
    static constexpr std::array<std::string_view, 3> kNames{"walk-on", "deck", "pool"};
    TypedTimes times;
    for (size_t box = 0; box < typed.size(); ++box) {
        const std::string trimmed = Trim(typed[box]);
        times.stored[box] = box == 2 ? NormaliseRoutineTime(trimmed) : NormaliseTime(trimmed);
        // Later boxes are still shaped after a bad one, but they no longer change the box number
        // or the message. The message quotes the shaped text.
        if (times.invalidBox == 0 && !IsTimeText(times.stored[box])) {
            times.invalidBox = static_cast<int>(box) + 1;
            times.message = "The " + std::string(kNames[box]) + " time \"" + times.stored[box] +
                            "\" is not a time.\rType minutes and seconds, the seconds from 00 "
                            "to 59" +
                            (box == 2 ? ", then tenths: 2456 is 2:45.6." : ": 130 is 1:30.");
        }
    }
    return times;
}

std::string FourDecimals(long double value) { return FormatFloat("###0.0000", value); }

}  // namespace tw
