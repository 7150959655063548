/*
 * Reads judges' marks out of score strings and reduces one panel's marks to its value. ScoreFields
 * cuts the string into fields, ReadMark checks the range, and PanelValue applies the dropping
 * rule; PanelAverage chains the three for stored scores. SumPanelScores uses the same walker but
 * skips both the range check and the rule. Results are left unrounded until RoundScore is called.
 */
#include "scoring/panel_marks.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "platform/convert/convert.h"

namespace tw {

ScoreFields::ScoreFields(std::string_view scores) : rest_(scores) {
    // Without this the framing ";" would count as an empty first field and shift every judge by
    // one.
    if (rest_.starts_with(';')) rest_.remove_prefix(1);
}

std::string_view ScoreFields::Next() {
    const size_t end = rest_.find(';');
    if (end == std::string_view::npos) return "0.0";  // stays at the end for every later judge
    std::string_view field = rest_.substr(0, end);
    rest_.remove_prefix(end + 1);
    if (field.empty()) return "0.0";
    return field.substr(0, field.find('^'));
}

void ScoreFields::Skip(int count) {
    for (int i = 0; i < count; ++i) {
        const size_t end = rest_.find(';');
        if (end == std::string_view::npos) return;
        rest_.remove_prefix(end + 1);
    }
}

std::optional<long double> ReadMark(std::string_view text) {
    // The default of -1 lies outside the range, so text that is no number is refused by the same
    // test as a negative mark.
    const long double mark = StrToFloatDef(text, -1);
    if (mark < 0 || mark > 10) return std::nullopt;
    return mark;
}

long double MarkValue(std::string_view text) {
    if (auto mark = ReadMark(text)) return *mark;
    throw ConvertError("'" + std::string(text) + "' is not a valid mark (0.0 to 10.0)");
}

long double PanelValue(std::span<const long double> marks) {
    if (marks.empty()) return 0;
    const long double sum = std::accumulate(marks.begin(), marks.end(), 0.0L);
    const auto [lowest, highest] = std::minmax_element(marks.begin(), marks.end());
    return PanelValue(sum, *highest, *lowest, static_cast<int>(marks.size()));
}

long double PanelValue(long double sum, long double highest, long double lowest, int judges) {
    if (judges <= 1) return sum;
    if (judges <= 3) return sum / judges;
    // sum / 4 is the mean, added as an extra mark before the extremes go. Marks 5, 7, 7 and 8 give
    // (27 + 6.75 - 8 - 5) / 3, about 6.92.
    if (judges == 4) return (sum + sum / 4 - highest - lowest) / 3;
    return (sum - highest - lowest) / (judges - 2);
}

long double RoundScore(long double value, int decimals) {
    long double scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // The half is added before cutting, so 6.125 at two decimals becomes 613 / 100 = 6.13.
    return std::trunc(value * scale + 0.5L) / scale;
}

namespace {

// Reports recompute from whatever was stored: a field without a mark counts as 0.0.
std::vector<long double> LenientMarks(ScoreFields& fields, int judges) {
    std::vector<long double> marks;
    for (int judge = 0; judge < judges; ++judge)
        marks.push_back(ReadMark(fields.Next()).value_or(0));
    return marks;
}

}  // namespace

long double PanelAverage(std::string_view scores, const CurrentPanelLayout& layout, int slot) {
    ScoreFields fields(scores);
    // Slots 1 to 3 read from the front. With five judges a panel, slot 5 passes over two groups of
    // six fields, 12 in all.
    if (slot > 3) fields.Skip((slot - 3) * (layout.judgesPerPanel + 1));
    return PanelValue(LenientMarks(fields, layout.JudgeCount(slot)));
}

long double SumPanelScores(std::string_view scores, int judgesPerPanel) {
    ScoreFields fields(scores);
    long double sum = 0;
    for (int judge = 0; judge < judgesPerPanel; ++judge) sum += StrToFloatDef(fields.Next(), 0);
    return sum;
}

}  // namespace tw
