#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cardeditor/card.h"
#include "cardeditor/rule_tables.h"

// The difficulty rules engine: the one place where the editor applies the rules. It takes one
// element of the coach card, looks its declarations up in the rule tables, computes its degree
// of difficulty (DD), checks the declaration limits and says whether the element is valid.

namespace tw::cardeditor {

// The inputs of one element, as the card or the editor row holds them (they are trimmed).
struct ElementFields {
    std::string part{};
    std::string baseMark{};
    std::string declared{};  // DECLARED DIFFICULTY
    std::string bonus{};
    std::string dd{};  // the DD stored with the element
};

// Row `row` (1..25) of the element grid.
ElementFields RowFields(const StringGrid& gridElements, int row);

// How the DD was obtained, for the DD explanation window.
struct DDExplanation {
    struct Row {
        std::string code;
        std::string description;
    };
    std::string baseMark;
    std::string difficulty;  // the declared movements' DDs joined by "+" ("*0.5" after a fraction)
    std::string bonus;
    std::string dd;         // as the editor row shows it
    std::vector<Row> rows;  // one per explained code; none shows as one empty row
};

enum class CheckMode {
    Row,     // a row of the card: the DD computed must be the DD stored
    Editor,  // the editor row: the DD computed is what it shows
};

struct ElementCheck {
    long double dd = 0;
    bool valid = false;
    // Limits broken, for a message box; not empty makes the element invalid.
    std::string message;
    // Editor mode: the DD for the editor row's DD field ("0.000"; empty when that reads
    // "0.000") and the DD explanation window's contents.
    std::string editorDD;
    DDExplanation explanation;
};

// CheckElementRow for an element of the card whose checked event button has Tag `event` (0: none).
// A fraction or a stored DD that is not a number throws ConvertError.
ElementCheck CheckElementRow(const CardRules& rules, int event, const ElementFields& element,
                             CheckMode mode);
// Row mode for row `row` (1..25) of the element grid.
ElementCheck CheckElementRow(const CardRules& rules, int event, const StringGrid& gridElements,
                             int row);

// CheckAllRows: re-validates every row that has a DD, marking its TC cell "1" when the rules do
// not confirm it and emptying it otherwise.
struct CardCheck {
    std::vector<std::string> ruleMessages;  // one per row that broke a limit, in row order
    bool errors = false;                    // some row was marked
};
CardCheck CheckAllRows(const CardRules& rules, int event, StringGrid& gridElements);

inline constexpr std::string_view kCardErrorsMessage =
    "We found errors in this coach card.\rPlease check it carefully.\rTC Column will be red.";

}  // namespace tw::cardeditor
