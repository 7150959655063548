/*
 * Checks how judges' names are shortened to a width and how a nation is looked up in the judges
 * grid and added to a name. The tables pair each input with its exact result, blanks included, and
 * Judges builds the grid with its list starting at row 2.
 */
#include "reports/judge_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/grid_layouts.h"

namespace tw {
namespace {

// A name within the width stays untouched, outer blanks included. A longer one is cut after the
// comma to an initial and a dot, and the text from the bracket on is kept without the blank before
// it: 26 characters become "Lindqvist, M.(SWE)", 18. Without a comma a name stays whole, even at
// 34 characters for a width of 22.
TEST(ShortenJudgeName, CutToTheInitialKeepingTheNation) {
    struct Case {
        std::string name;
        int width;
        std::string shown;
    } cases[] = {
        {"Lindqvist, Margareta", 22, "Lindqvist, Margareta"},  // 20: fits
        {"Lindqvist-Borg, Margareta", 22, "Lindqvist-Borg, M."},
        {"Lindqvist, Margareta (SWE)", 22, "Lindqvist, M.(SWE)"},
        {"Last, First (NAT) extra", 22, "Last, F.(NAT) extra"},
        {"  Lindqvist, Margareta (SWE)  ", 30, "  Lindqvist, Margareta (SWE)  "},
        {"Margareta Lindqvist-Borg Andersson", 22, "Margareta Lindqvist-Borg Andersson"},
        {"Lindqvist-Borg Andersson,", 22, "Lindqvist-Borg Andersson,."},
        {"", 22, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ShortenJudgeName(c.name, c.width), c.shown) << c.name;
}

// The grid starts with two rows, so the first judge lands in row 2.
StringGrid Judges(const std::vector<std::vector<std::string>>& rows) {
    StringGrid judges(JudgeCol::Count, 2);
    for (const auto& row : rows) judges.SetRow(judges.RowCount(), row);
    return judges;
}

TEST(JudgeNation, FirstListedRowOrDash) {
    const StringGrid judges = Judges({
        {"1", "1", "Tremblay, Anne", "CAN"},
        {"1", "1", " TREMBLAY, ANNE ", "FRA"},
        {"0", "1", "Okafor, Chidi", "  "},
        {"1", "1", "Sato, Yuki", "JPN "},
    });
    struct Case {
        std::string name;
        std::string nation;
        std::string withNation;
    } cases[] = {
        {"Tremblay, Anne", "CAN", "Tremblay, Anne (CAN)"},
        {"  tremblay, anne", "CAN", "  tremblay, anne (CAN)"},
        {"Okafor, Chidi", "-", "Okafor, Chidi"},
        {"Sato, Yuki", "JPN ", "Sato, Yuki (JPN )"},
        {"Nobody, Known", "-", "Nobody, Known"},
        {"", "-", ""},
    };
    // Names match regardless of case and outer blanks, and the first match wins, so CAN hides FRA.
    // A blank nation counts as none, while "JPN " keeps its blank.
    for (const Case& c : cases) {
        EXPECT_EQ(JudgeNation(judges, c.name), c.nation) << c.name;
        EXPECT_EQ(JudgeNameWithNation(judges, c.name), c.withNation) << c.name;
    }
}

TEST(JudgeNation, RowsAboveTheListAreNotJudges) {
    StringGrid judges(JudgeCol::Count, 2);
    judges.SetRow(1, {"", "", "Heading, Row", "XXX"});
    EXPECT_EQ(JudgeNation(judges, "Heading, Row"), "-");
}

}  // namespace
}  // namespace tw
