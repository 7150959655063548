#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "scoring/scoring_session.h"

// Judges' marks as score strings hold them, and the rule that turns one panel's marks into the
// panel's value. A score string is framed by ";" and holds one field per judge, separated by
// ";"; a judge's mark is the first "^" sub-field of its field.

namespace tw {

// Walks the judges' fields of one score string from the front.
class ScoreFields {
public:
    // `scores` is the whole string, framing ";" and all.
    explicit ScoreFields(std::string_view scores);

    // The next judge's mark text. An empty field, or one that no ";" closes, reads "0.0".
    std::string_view Next();
    // Passes over `count` fields: the judges and alternates of other groups.
    void Skip(int count);

private:
    std::string_view rest_;
};

// A mark is a number from 0 to 10.
std::optional<long double> ReadMark(std::string_view text);
// As ReadMark, or ConvertError naming the text.
long double MarkValue(std::string_view text);

// The value of a panel from all its marks: two or three judges give the mean; four judges drop
// the highest and lowest and count the mean as a third mark; five or more drop the highest and
// lowest once each. One judge gives the mark, none 0. Not rounded.
long double PanelValue(std::span<const long double> marks);
// The same rule from what was kept while the marks were read: their sum, the highest and lowest
// of them, and how many judges gave them.
long double PanelValue(long double sum, long double highest, long double lowest, int judges);

// Trunc(value x 10^decimals + 0.5) / 10^decimals, the scores' rounding of non-negative values.
long double RoundScore(long double value, int decimals);

// A panel value recomputed from stored marks: the judge count of `slot` (1 to 7) applies; slots
// above 3 are elements of a technical routine, each group `judgesPerPanel` judges and an
// alternate. A field that holds no mark counts as 0.0.
long double PanelAverage(std::string_view scores, const CurrentPanelLayout& layout, int slot);
// The plain sum of the first `judgesPerPanel` marks as they stand, whatever their range; a field
// that is no number adds nothing.
long double SumPanelScores(std::string_view scores, int judgesPerPanel);

}  // namespace tw
