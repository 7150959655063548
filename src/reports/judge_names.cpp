/*
 * Looks up a judge's nation in the judges list and prepares judge names for narrow report columns.
 * Both nation functions go through one lookup and differ in what they return when it finds
 * nothing. ShortenJudgeName keeps the bracket that JudgeNameWithNation appends, so the nation has
 * to be added first and the name shortened last.
 */
#include "reports/judge_names.h"

#include "data/grid_layouts.h"
#include "data/text_helpers.h"

namespace tw {
namespace {

// The nation as stored of the first listed judge of that name (case and outer blanks ignored);
// empty when the name is not listed or its nation is blank.
std::string_view ListedNation(const StringGrid& judges, std::string_view name) {
    const std::string_view wanted = TrimView(name);
    for (int row = 2; row < judges.RowCount(); ++row) {
        if (!SameUpperCase1252(TrimView(judges.Cell(JudgeCol::Name, row)), wanted)) continue;
        // The first match decides: a blank nation there ends the search even if a later row has
        // one. The result views the grid's own text, so copy it before the grid changes.
        const std::string& nation = judges.Cell(JudgeCol::Nation, row);
        return TrimView(nation).empty() ? std::string_view() : std::string_view(nation);
    }
    return {};
}

}  // namespace

std::string ShortenJudgeName(std::string_view name, int width) {
    const std::string_view trimmed = TrimView(name);
    const size_t comma = trimmed.find(',');
    if (static_cast<int>(trimmed.size()) <= width || comma == std::string_view::npos)
        return std::string(name);
    // The 3 covers the comma, one blank and the initial.
    std::string shortened(trimmed.substr(0, comma + 3));
    shortened += '.';
    const size_t bracket = trimmed.find('(');
    if (bracket != std::string_view::npos) shortened += trimmed.substr(bracket);
    return shortened;
}

std::string JudgeNameWithNation(const StringGrid& judges, std::string_view name) {
    const std::string_view nation = ListedNation(judges, name);
    std::string withNation(name);
    if (!nation.empty()) {
        withNation += " (";
        withNation += nation;
        withNation += ')';
    }
    return withNation;
}

std::string JudgeNation(const StringGrid& judges, std::string_view name) {
    const std::string_view nation = ListedNation(judges, name);
    return nation.empty() ? std::string("-") : std::string(nation);
}

}  // namespace tw
