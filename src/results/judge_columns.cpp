#include "results/judge_columns.h"

#include <algorithm>

#include "data/text_helpers.h"

namespace tw {

namespace {

// The judges' fields of one panel from the front, never reading past the string's end: a field
// that no ";" closes is the rest of the text, and past the end every field is empty.
class JudgeFields {
public:
    JudgeFields(std::string_view scores, const CurrentPanelLayout& layout, int panel,
                bool technicalElements)
        : rest_(scores) {
        if (!rest_.empty()) rest_.remove_prefix(1);  // the framing ";"
        if (technicalElements && panel > 3)
            for (int i = 0; i < (panel - 3) * (layout.judgesPerPanel + 1); ++i) Next();
    }

    std::string_view Next() {
        const size_t end = rest_.find(';');
        const std::string_view field = rest_.substr(0, end);
        rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
        return field;
    }

private:
    std::string_view rest_;
};

// The sub-field as stored; one that holds nothing but blanks reads "0.0".
std::string MarkOf(std::string_view field, int subField) {
    std::string value = ScoreSubField(field, subField);
    return Trim(value).empty() ? "0.0" : value;
}

}  // namespace

std::string JudgeMarkColumns(std::string_view scores, const CurrentPanelLayout& layout, int width,
                             int subField, int panel, bool technicalElements) {
    JudgeFields fields(scores, layout, panel, technicalElements);
    std::string text;
    for (int judge = 1; judge <= layout.judgesPerPanel; ++judge) {
        const std::string value = MarkOf(fields.Next(), subField);
        text += PadRight(judge > layout.JudgeCount(panel) ? "-.-" : value, width);
    }
    return text;
}

std::string JudgeMark(std::string_view scores, int judge, const CurrentPanelLayout& layout,
                      int subField, int panel, bool technicalElements) {
    if (judge < 1 || judge > layout.judgesPerPanel) return {};
    JudgeFields fields(scores, layout, panel, technicalElements);
    for (int i = 1; i < judge; ++i) fields.Next();
    return MarkOf(fields.Next(), subField);
}

std::string PenaltyColumn(std::string_view penalty, int width) {
    std::string value = Trim(penalty);
    std::erase(value, '-');
    if (value == "0" || value == "0.0" || value == "0.00") value.clear();
    return PadLeft(value, width);
}

}  // namespace tw
