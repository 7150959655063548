#include "results/judge_columns.h"

#include "data/text_helpers.h"

namespace tw {

namespace {

// The next judge's entry, the text moved past it; an entry no ";" closes runs to the end.
std::string_view NextEntry(std::string_view& rest) {
    const size_t end = rest.find(';');
    const std::string_view entry = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    return entry;
}

}  // namespace

std::string JudgeMarkColumns(std::string_view scores, int judges, int width, int subField,
                             int panel, int panelJudges, bool technicalElements) {
    std::string_view rest = scores.empty() ? scores : scores.substr(1);
    if (technicalElements && panel > 3)
        for (int skipped = 0; skipped < (panel - 3) * (judges + 1); ++skipped) NextEntry(rest);
    std::string columns;
    for (int judge = 1; judge <= judges; ++judge) {
        std::string value = Trim(ScoreSubField(NextEntry(rest), subField));
        if (value.empty()) value = "0.0";
        if (judge > panelJudges) value = "-.-";
        columns += PadRight(value, width);
    }
    return columns;
}

std::string PenaltyColumn(std::string_view penalty, int width) {
    std::string value = Trim(penalty);
    std::erase(value, '-');
    if (value == "0" || value == "0.0" || value == "0.00") value.clear();
    return PadLeft(value, width);
}

}  // namespace tw
