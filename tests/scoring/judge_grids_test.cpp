/*
 * Runs the judge-grid builders on one made-up entry and fixes what each leaves in its rows, its
 * base marks and its total. Entry2022 writes the card into GridTeamSheets and the stored strings
 * into GridTeamComposition; Run then calls the chosen builder with a new twin or a copy of the
 * panel and hands the outcome back as two grids and a text. A large table test compares chosen
 * rows of that outcome. Two further tests cover what the table does not: builds that follow one
 * another into the same grids, and difficulties that cannot be converted. Stored strings must be
 * set before Run, since the builders read them from the competition.
 */
#include "scoring/judge_grids.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/grid_layouts.h"
#include "platform/convert/convert.h"

namespace tw {
namespace {

// One coach-card row: a numbered element, or a surface connection without a number.
struct CardRow {
    // The texts reach the sheet as they stand, so a test can put in a blank or malformed
    // difficulty. `baseMark` holds the families of an acrobatic, such as "A B", and `declared` the
    // code of a TRE, such as "TRE1a"; the rows used here fill one of the two or neither.
    std::string part, number, declared, baseMark, dd;
};

// The base mark stays blank. The base-mark grid shows 0.00 for such a row, as the cases with a
// stored 2.5 expect.
CardRow Tre(const std::string& number, const std::string& declared, const std::string& dd) {
    return {"TRE", number, declared, "", dd};
}
// Takes a place on the card but no element number. In kMixedDuet the third card row is a
// connection, so the fourth one is element 3.
CardRow Transition() { return {"TRANS-SuConn", "", "", "", ""}; }

// A name ending in Declared calls the same function as the name before it, with the last argument
// true. PanelAllFactors likewise differs from Panel in the factor setting alone. A value added
// here needs its own branch in Run, or the outcome comes back empty.
enum class Builder {
    Panel,            // the entry panel's, as the scoring page calls it
    PanelAllFactors,  // the results report's: every factor shown
    Xml,
    Grid2,
    Grid2Declared,
    Slips,
    Elements,
    Grid3,
    Grid3Declared,
    Grid3Elements,
};

// An entry of a 2022 event of three judges a panel, its card and its stored strings.
struct Entry2022 {
    Competition competition;
    JudgeGridPanel layout;
    // Passed to the Panel and Xml builders; the other calls in Run do not take it. Whether a slip
    // lists its surface connections therefore hangs on `layout.mixedDuet`, which a case has to set
    // as well.
    std::string eventType = "3";
    static constexpr int kEntry = 2;  // row 1 is someone else's

    // `n` is the number of element rows of the event and `card` is what the entry handed in. They
    // are separate so that a card can be longer or shorter than the event: with n = 6 and seven
    // card rows the seventh must not reach the judges' grid, and with n = 3 and two card rows the
    // third row has no element.
    Entry2022(int n, const std::vector<CardRow>& card) {
        layout.elements.ElementCount = n;
        layout.elements.SyncJudgeCount = 1;
        layout.judges = 3;
        // Six columns: the label, the difficulty, and four for marks, which are the three judges
        // and one alternate.
        layout.JudgeGrid = StringGrid(6, 1);
        MainFormStore& store = competition.main;
        // These values tell the base-mark rules apart. For a team "A B" adds up to 0.30 + 0.20 =
        // 0.50, while for a duet the same families give 0.10 from the DUET row. A required hybrid
        // reads 0.50 from its own row.
        store.GridBaseMarks = StringGrid(2, 4);
        store.GridBaseMarks.SetRow(0, {"DUET", "0.10"});
        store.GridBaseMarks.SetRow(1, {"HYBRID", "0.50"});
        store.GridBaseMarks.SetRow(2, {"A", "0.30"});
        store.GridBaseMarks.SetRow(3, {"B", "0.20"});
        store.GridTeamSheets = StringGrid(TeamSheetCol::Count, kEntry + 1);
        store.GridTeamComposition = StringGrid(EntryCol::Count, kEntry + 1);
        // Nothing is stored at first, so a case without a stored string shows the difficulties of
        // the card. A case fills a column through Store.
        for (int col = EntryCol::Panel1Marks; col <= EntryCol::Panel4Marks; ++col)
            store.GridTeamComposition.SetCell(col, kEntry, ";;");
        // The other entry's card: nothing of it may show.
        store.GridTeamSheets.SetCell(TeamSheetCol::ElementField(1, TeamSheetCol::Element), 1, "1");
        store.GridTeamSheets.SetCell(TeamSheetCol::ElementField(1, TeamSheetCol::Part), 1, "ACRO");
        // Card places count from 1 and the vector from 0. Each place has its own block of columns
        // in the entry's single row, found by ElementField. The length of the card decides how
        // many blocks are filled, not ElementCount.
        for (size_t i = 0; i < card.size(); ++i) {
            const int e = static_cast<int>(i) + 1;
            const CardRow& row = card[i];
            auto put = [&](int field, const std::string& text) {
                store.GridTeamSheets.SetCell(TeamSheetCol::ElementField(e, field), kEntry, text);
            };
            // Each row gets its own time, so a shifted row shows up: the sixth reads 0:15 and the
            // eighth 0:17. The index is appended as a digit, which gives a proper time for cards
            // of up to ten rows.
            put(TeamSheetCol::Time, "0:1" + std::to_string(i));
            put(TeamSheetCol::Part, row.part);
            put(TeamSheetCol::Element, row.number);
            put(TeamSheetCol::BaseMark, row.baseMark);
            put(TeamSheetCol::DeclaredDifficulty, row.declared);
            put(TeamSheetCol::Bonus, "");
            put(TeamSheetCol::Difficulty, row.dd);
        }
    }

    // Replaces the whole text of the column, including the ";;" that the constructor put there.
    void Store(int col, const std::string& text) {
        competition.main.GridTeamComposition.SetCell(col, kEntry, text);
    }

    // What the builder leaves: its judge grid, its base marks and its result ("no DDs" when the
    // entry panel's found none).
    struct Built {
        // `baseMarks` stays an empty grid except for Panel, PanelAllFactors and Xml, so only cases
        // with those builders can list base marks.
        StringGrid grid, baseMarks;
        std::string result;
    };
    // Brings three kinds of outcome into one text, so that a case can compare any of them in the
    // same way. A total comes back unchanged, the bool of the entry panel becomes "" or "no DDs",
    // and a builder without a result gives "".
    Built Run(Builder builder) {
        JudgeGridTwin twin;
        const int e = kEntry;
        switch (builder) {
            case Builder::Panel:
            case Builder::PanelAllFactors: {
                // BuildJudgeGrid leaves its grids in the panel it is given, so it works on a copy
                // and `layout` stays as the test set it. The other builders take `layout` as a
                // separate argument and fill the twin.
                JudgeGridPanel panel = layout;
                const bool found = BuildJudgeGrid(
                    panel, competition, e, eventType, false,
                    builder == Builder::Panel ? FactorSuffix::NotOne : FactorSuffix::Always);
                return {panel.JudgeGrid, panel.BMScoringGrid, found ? "" : "no DDs"};
            }
            case Builder::Xml:
                BuildJudgeGridXML(twin, layout, competition, e, eventType, false);
                return {twin.JudgeGrid, twin.BMScoringGrid, ""};
            case Builder::Grid2:
            case Builder::Grid2Declared: {
                const bool declared = builder == Builder::Grid2Declared;
                std::string total = BuildJudgeGrid2(twin, layout, competition, e, declared);
                return {twin.JudgeGrid, {}, total};
            }
            case Builder::Slips:
                BuildJudgeGrid2ForSlips(twin, layout, competition, e);
                return {twin.JudgeGrid, {}, ""};
            case Builder::Elements: {
                std::string total = BuildJudgeGrid2Elements(twin, layout, competition, e);
                return {twin.JudgeGrid, {}, total};
            }
            case Builder::Grid3:
            case Builder::Grid3Declared: {
                const bool declared = builder == Builder::Grid3Declared;
                std::string total = BuildJudgeGrid3(twin, layout, competition, e, declared);
                return {twin.JudgeGrid, {}, total};
            }
            case Builder::Grid3Elements:
                BuildJudgeGrid3Elements(twin, layout, competition, e);
                return {twin.JudgeGrid, {}, ""};
        }
        // Each value of Builder returns inside the switch; this line gives the function an end for
        // a value not named there.
        return {};
    }
};

// A row as expected: its first cells, left to right.
using Cells = std::vector<std::string>;

// The cases use designated initialisers, which must follow the order of these members. From
// `result` on the members have defaults, so a case can leave them out; a new member belongs there
// too, with a default, if the existing cases are to stay as they are.
struct BuildCase {
    const char* name;
    int n;
    std::vector<CardRow> card;
    Builder builder;
    // Counts the heading row as well. A judges' grid has 1 + n rows, three impression rows and
    // three STC rows, so n = 6 gives 13. The slip and the card grid of kMixedDuet add its two
    // connections and reach 15. The element-kind grid ends after the elements: 1 + 6 = 7.
    int rows;
    std::vector<std::pair<int, Cells>> expected;  // row, then its first cells
    std::string result = "";
    std::vector<std::pair<int, Cells>> baseMarks = {};
    std::string eventType = "3";
    bool mixedDuet = false;
    // The first factor belongs to TRE rows and the fourth to Choreo and Music, as the cases with
    // kTreHalfChoreoDouble show. With ones throughout, the entry panel prints no factor behind an
    // element.
    std::array<long double, 6> factors = {1, 1, 1, 1, 1, 1};
    std::vector<std::pair<int, std::string>> stored = {};  // GridTeamComposition column, text
};

const std::vector<CardRow> kSevenElements{Tre("1", "TRE1a", "1.1"), Tre("2", "TRE1b", "1.2"),
                                          Tre("3", "TRE1c", "1.3"), Tre("4", "TRE1d", "1.4"),
                                          Tre("5", "TRE1e", "1.5"), Tre("6", "TRE1f", "1.6"),
                                          Tre("7", "TRE1g", "1.7")};

// Six elements of a mixed duet with a surface connection after the second and the fourth.
const std::vector<CardRow> kMixedDuet{
    Tre("1", "TRE1a", "1.1"),      {"ACRO", "2", "", "A", "2.0"}, Transition(),
    {"ReqHY", "3", "", "", "0.9"}, Tre("4", "TRE1d", "1.4"),      Transition(),
    Tre("5", "TRE1e", "1.5"),      Tre("6", "TRE1f", "1.6")};

// The entry panel labels the first of these with its declared code and the second with its part.
// The two can also have different factors, so one build shows a factor that is printed and one
// that is left off.
const std::vector<CardRow> kTreAndAcro{Tre("1", "TRE1a", "1.0"), {"ACRO", "2", "", "B", "2.0"}};

// Two declared elements where the event has three rows.
const std::vector<CardRow> kTwoOfThree{Tre("1", "TRE1a", "1.0"), {"ACRO", "2", "", "A B", "2.0"}};

// Many cases send the same card or stored string through two builders, and what they fix is the
// difference between the two. Making one builder behave like another will therefore fail here,
// even where the new result looks more consistent.
TEST(JudgeGridBuilders, RowsLabelsDifficultiesAndTotals) {
    // A TRE counts half and Choreo and Music double. The acrobatic and Performance keep 1, which
    // PanelAllFactors prints as (1.0) and Panel leaves out.
    const std::array<long double, 6> kTreHalfChoreoDouble{0.5, 1, 1, 2, 1, 1};
    // Each ';' section belongs to one judge, and inside it each '^' ends the mark of one row. The
    // empty mark of judge 2 reads 0.00 in the entry panel and stays blank in the consoles' grid.
    const std::string kMarksNoSync = ";7.00^;^;6.50^;5.00^;";  // judge 2 blank, the alternate
    // Holds 1.5 for the first row, nothing for the second and 0.7 for the third. On kTwoOfThree
    // the entry panel shows 1.500, the card's 2.000, and 0.000 for the row without an element.
    // Grid2 shows 0.700 in that row and totals 1.5 + 0.7 = 2.200, without the card's 2.0.
    // Grid3Declared leaves the stored text aside and totals 1.0 + 2.0 = 3.000.
    const std::string kStoredDDs = ";1.500^^0.700^;";
    // A longer stored string holds the n difficulties first, then three texts an element for the
    // base-mark grid. In ";2.5^^100^010^001^;" with n = 2 the first element has 2.5 and 100, 010,
    // 001; the second has neither and shows the card's 2.000 and 000 three times. With ";;0.0^"
    // both Grid3 and Grid2 total 0.000, so it is the first row that tells them apart: 0.000 in
    // one, the card's 1.000 in the other.
    const std::vector<BuildCase> cases = {
        {.name = "a seventh element of a six-element event shows nowhere",
         .n = 6,
         .card = kSevenElements,
         .builder = Builder::Panel,
         .rows = 13,
         .expected = {{6, {"TRE1f", "1.600"}},
                      {7, {"Choreo and Music"}},
                      {8, {"Performance"}},
                      {9, {"Transitions"}},
                      {10, {"STC Small (0.1)"}},
                      {11, {"STC Obvious (0.5)"}},
                      {12, {"STC Major (3.0)"}}}},
        {.name = "the declared total counts the six elements shown",
         .n = 6,
         .card = kSevenElements,
         .builder = Builder::Grid2Declared,
         .rows = 13,
         .expected = {{1, {"TRE1a", "1.100"}},
                      {6, {"TRE1f", "1.600"}},
                      {7, {"Choreo and Music", ""}}},
         .result = "8.100"},
        {.name = "the card's total counts every element of the card",
         .n = 6,
         .card = kSevenElements,
         .builder = Builder::Elements,
         .rows = 13,
         .expected = {{6, {"0:15", "TRE", "6", "", "TRE1f", "", "1.6"}}, {7, {"", "", ""}}},
         .result = "9.800"},
        {.name = "the element-kind grid holds each element's part and DD",
         .n = 6,
         .card = kSevenElements,
         .builder = Builder::Grid3Elements,
         .rows = 7,
         .expected = {{1, {"TRE", "1.100"}}, {6, {"TRE", "1.600"}}}},
        {.name = "hybrids show their part; a choreography hybrid has no base mark",
         .n = 3,
         .card = {{"ReqHY", "1", "", "", "0.8"},
                  {"ChoHY", "2", "", "", "0.9"},
                  {"HYBRID", "3", "", "", "1.0"}},
         .builder = Builder::Panel,
         .rows = 10,
         .expected = {{1, {"ReqHY", "0.800"}}, {2, {"ChoHY", "0.900"}}, {3, {"HYBRID", "1.000"}}},
         .baseMarks = {{1, {"0.50", "000", "000", "000"}}, {2, {"0.00"}}, {3, {"0.50"}}}},
        {.name = "a team's acrobatic adds its two families' marks",
         .n = 1,
         .card = {{"ACRO", "1", "", "A B", "2.0"}},
         .builder = Builder::Panel,
         .rows = 8,
         .expected = {{1, {"ACRO", "2.000"}}},
         .baseMarks = {{1, {"0.50"}}}},
        {.name = "a duet's acrobatic has the pair's mark whatever its families",
         .n = 1,
         .card = {{"ACRO", "1", "", "A B", "2.0"}},
         .builder = Builder::Panel,
         .rows = 8,
         .expected = {{1, {"ACRO", "2.000"}}},
         .baseMarks = {{1, {"0.10"}}},
         .eventType = "2"},
        {.name = "a factor of 1.0 stays off the labels; another one is shown",
         .n = 2,
         .card = kTreAndAcro,
         .builder = Builder::Panel,
         .rows = 9,
         .expected = {{1, {"TRE1a (0.5)"}},
                      {2, {"ACRO"}},
                      {3, {"Choreo and Music (2.0)"}},
                      {4, {"Performance"}}},
         .factors = kTreHalfChoreoDouble},
        {.name = "the results report shows every factor, 1.0 too",
         .n = 2,
         .card = kTreAndAcro,
         .builder = Builder::PanelAllFactors,
         .rows = 9,
         .expected = {{1, {"TRE1a (0.5)"}},
                      {2, {"ACRO (1.0)"}},
                      {4, {"Performance (1.0)"}},
                      {6, {"STC Small (0.1)"}}},
         .factors = kTreHalfChoreoDouble},
        {.name = "the feeds show no factor and every DD as 0.000",
         .n = 2,
         .card = kTreAndAcro,
         .builder = Builder::Xml,
         .rows = 9,
         .expected = {{1, {"TRE1a", "2.500"}}, {2, {"ACRO", "2.000"}}, {3, {"Choreo and Music"}}},
         .baseMarks = {{1, {"0.00", "100", "010", "001"}}, {2, {"0.20", "000", "000", "000"}}},
         .factors = kTreHalfChoreoDouble,
         .stored = {{EntryCol::Panel4Marks, ";2.5^^100^010^001^;"}}},
        {.name = "the entry panel shows a stored DD as it was typed",
         .n = 2,
         .card = kTreAndAcro,
         .builder = Builder::Panel,
         .rows = 9,
         .expected = {{1, {"TRE1a", "2.5"}}, {2, {"ACRO", "2.000"}}},
         .baseMarks = {{1, {"0.00", "100", "010", "001"}}},
         .stored = {{EntryCol::Panel4Marks, ";2.5^^100^010^001^;"}}},
        {.name = "a mixed duet's slip lists its surface connections in card order",
         .n = 6,
         .card = kMixedDuet,
         .builder = Builder::Slips,
         .rows = 15,
         .expected = {{1, {"TRE1a", "1.100", "1"}},
                      {2, {"A", "2.000", "2"}},
                      {3, {"TRANS-SuConn", "0.000", ""}},
                      {4, {"ReqHY", "0.900", "3"}},
                      {6, {"TRANS-SuConn", "0.000", ""}},
                      {8, {"TRE1f", "1.600", "6"}},
                      {9, {"", "", ""}},
                      {14, {"", "", ""}}},
         .eventType = "12",
         .mixedDuet = true},
        {.name = "the judges' grid of a mixed duet has no surface connection",
         .n = 6,
         .card = kMixedDuet,
         .builder = Builder::Panel,
         .rows = 13,
         .expected = {{2, {"ACRO", "2.000"}}, {3, {"ReqHY", "0.900"}}, {7, {"Choreo and Music"}}},
         .baseMarks = {{2, {"0.10"}}},
         .eventType = "12",
         .mixedDuet = true},
        {.name = "other events keep a slip row for each surface connection, unfilled",
         .n = 6,
         .card = kMixedDuet,
         .builder = Builder::Slips,
         .rows = 15,
         .expected = {{2, {"A", "2.000", "2"}},
                      {3, {"ReqHY", "0.900", "3"}},
                      {7, {"????", "0.000", ""}},
                      {8, {"????", "0.000", ""}}}},
        {.name = "a mixed duet's card rows come whole, surface connections too",
         .n = 6,
         .card = kMixedDuet,
         .builder = Builder::Elements,
         .rows = 15,
         .expected = {{3, {"0:12", "TRANS-SuConn", "", "", "", "", ""}},
                      {8, {"0:17", "TRE", "6", "", "TRE1f", "", "1.6"}}},
         .result = "8.500",
         .eventType = "12",
         .mixedDuet = true},
        {.name = "no STC marks read 0 in the entry panel",
         .n = 1,
         .card = {Tre("1", "TRE1a", "1.0")},
         .builder = Builder::Panel,
         .rows = 8,
         .expected = {{1, {"TRE1a", "1.000", "7.00", "0.00", "6.50", "5.00"}},
                      {2, {"Choreo and Music", "", "0.00", "0.00", "0.00", "0.00"}},
                      {5, {"STC Small (0.1)", "", "0", "0", "0", "0"}},
                      {7, {"STC Major (3.0)", "", "0", "0", "0", "0"}}},
         .stored = {{EntryCol::Panel1Marks, kMarksNoSync}}},
        {.name = "no STC marks stay blank in the consoles' grid",
         .n = 1,
         .card = {Tre("1", "TRE1a", "1.0")},
         .builder = Builder::Grid2,
         .rows = 8,
         .expected = {{1, {"TRE1a", "1.000", "7.00", "", "6.50", "5.00"}},
                      {2, {"Choreo and Music", "", "", "", "", ""}},
                      {5, {"STC Small (0.1)", "", "", "", "", ""}}},
         .result = "0.000",
         .stored = {{EntryCol::Panel1Marks, kMarksNoSync}}},
        {.name = "zero DDs on the card and in the store: none found",
         .n = 2,
         .card = {Tre("1", "TRE1a", "0.000"), Tre("2", "TRE1b", "")},
         .builder = Builder::Panel,
         .rows = 9,
         .expected = {{1, {"TRE1a", "0.000"}}, {2, {"TRE1b", "0.000"}}},
         .result = "no DDs",
         .stored = {{EntryCol::Panel4Marks, ";0.000^0.000^000^000^000^000^000^000^;"}}},
        {.name = "the entry panel keeps no stored DD on a row without an element",
         .n = 3,
         .card = kTwoOfThree,
         .builder = Builder::Panel,
         .rows = 10,
         .expected = {{1, {"TRE1a", "1.500"}}, {2, {"ACRO", "2.000"}}, {3, {"????", "0.000"}}},
         .stored = {{EntryCol::Panel4Marks, kStoredDDs}}},
        {.name = "the consoles' grid takes every stored DD and adds only those up",
         .n = 3,
         .card = kTwoOfThree,
         .builder = Builder::Grid2,
         .rows = 10,
         .expected = {{1, {"TRE1a", "1.500"}}, {2, {"", "2.000"}}, {3, {"????", "0.700"}}},
         .result = "2.200",
         .stored = {{EntryCol::Panel4Marks, kStoredDDs}}},
        {.name = "the declared difficulty total is the card's",
         .n = 3,
         .card = kTwoOfThree,
         .builder = Builder::Grid3Declared,
         .rows = 10,
         .expected = {{1, {"TRE1a", "1.000", "TRE"}},
                      {2, {"", "2.000", "ACRO"}},
                      {4, {"", "", ""}}},
         .result = "3.000",
         .stored = {{EntryCol::Panel4Marks, kStoredDDs}}},
        {.name = "a stored DD cut short by the string's end is still read",
         .n = 3,
         .card = kTwoOfThree,
         .builder = Builder::Grid3,
         .rows = 10,
         .expected = {{1, {"TRE1a", "0.000", "TRE"}}, {2, {"", "2.000", "ACRO"}}},
         .result = "0.000",
         .stored = {{EntryCol::Panel4Marks, ";;0.0^"}}},
        {.name = "the consoles' grid leaves such a DD out",
         .n = 3,
         .card = kTwoOfThree,
         .builder = Builder::Grid2,
         .rows = 10,
         .expected = {{1, {"TRE1a", "1.000"}}},
         .result = "0.000",
         .stored = {{EntryCol::Panel4Marks, ";;0.0^"}}},
    };
    for (const BuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new entry, because the lines below overwrite its layout and its stored
        // strings. These settings have to be in place before Run.
        Entry2022 entry(c.n, c.card);
        entry.eventType = c.eventType;
        entry.layout.mixedDuet = c.mixedDuet;
        entry.layout.factors = c.factors;
        for (const auto& [col, text] : c.stored) entry.Store(col, text);
        const Entry2022::Built built = entry.Run(c.builder);
        EXPECT_EQ(built.grid.RowCount(), c.rows);
        EXPECT_EQ(built.result, c.result);
        // Compares as many cells as the case lists, so {"ACRO"} fixes the label and leaves the
        // difficulty open. Rows that a case does not list are held by the row count alone.
        auto check = [](const StringGrid& grid, const std::vector<std::pair<int, Cells>>& rows) {
            for (const auto& [row, cells] : rows) {
                Cells shown;
                for (size_t col = 0; col < cells.size(); ++col)
                    shown.push_back(grid.Cell(static_cast<int>(col), row));
                EXPECT_EQ(shown, cells) << "row " << row;
            }
        };
        check(built.grid, c.expected);
        // A case without base marks checks nothing here, so the empty grid of the builders that
        // make none is never read.
        check(built.baseMarks, c.baseMarks);
    }
}

// A build leaves nothing of the entry built before it; the card copy is the entry's own.
TEST(JudgeGridBuilders, ABuildReplacesTheEntryBuiltBefore) {
    // Three rows for two card elements leave the third row without an element, which is where a
    // leftover from an earlier build would show.
    Entry2022 entry(3, kTwoOfThree);
    JudgeGridTwin grids;
    // Entry 1 has an ACRO part without families, and this grid gives such a row no label.
    BuildJudgeGrid2(grids, entry.layout, entry.competition, 1, false);
    ASSERT_EQ(grids.JudgeGrid.Cell(0, 1), "");
    // One judge's marks for the three element rows: 8.0 is the third, so it lands in row 3 of
    // column 2, the first mark column.
    entry.Store(EntryCol::Panel1Marks, ";7.0^7.5^8.0^;");
    BuildJudgeGrid2(grids, entry.layout, entry.competition, Entry2022::kEntry, false);
    EXPECT_EQ(grids.JudgeGrid.Cell(2, 3), "8.0");
    BuildJudgeGrid2ForSlips(grids, entry.layout, entry.competition, Entry2022::kEntry);
    // The slip goes into the same JudgeGrid and is eleven columns wide. The 8.0 of the build
    // before stood in this row, so the blanks prove that it was cleared.
    EXPECT_EQ(grids.JudgeGrid.Row(3), Cells({"????", "0.000", "", "", "", "", "", "", "", "", ""}));
    // GridElements has one row for each element with the fields as columns, whereas GridTeamSheets
    // keeps an entry's elements side by side in one row. Row 2 is thus the second element of the
    // card, not entry 2.
    EXPECT_EQ(grids.GridElements.Cell(TeamSheetCol::BaseMark, 2), "A B");
    EXPECT_EQ(grids.GridElements.Cell(TeamSheetCol::Part, 1), "TRE");
}

// A DD that is no number, or a blank one that a total must add, ends the build with the
// standard conversion error.
TEST(JudgeGridBuilders, ADifficultyThatIsNoNumberIsRefused) {
    // Both builders turn the card's difficulties into numbers to show them with three decimals, so
    // "1,x" stops them at the first row.
    Entry2022 damaged(2, {Tre("1", "TRE1a", "1,x"), Tre("2", "TRE1b", "1.0")});
    JudgeGridTwin grids;
    JudgeGridPanel panel = damaged.layout;
    EXPECT_THROW(BuildJudgeGrid(panel, damaged.competition, Entry2022::kEntry, "3", true),
                 ConvertError);
    EXPECT_THROW(
        BuildJudgeGrid3Elements(grids, damaged.layout, damaged.competition, Entry2022::kEntry),
        ConvertError);

    // The first difficulty is blank. Without the last argument the total comes from the stored
    // string, which holds nothing, so the build ends with 0.000 and shows 0.000 in the row. With
    // it the card's difficulties are added, and the blank becomes an error.
    Entry2022 blank(2, {Tre("1", "TRE1a", ""), Tre("2", "TRE1b", "1.0")});
    EXPECT_EQ(BuildJudgeGrid3(grids, blank.layout, blank.competition, Entry2022::kEntry, false),
              "0.000");
    EXPECT_EQ(grids.JudgeGrid.Cell(1, 1), "0.000");
    EXPECT_THROW(BuildJudgeGrid3(grids, blank.layout, blank.competition, Entry2022::kEntry, true),
                 ConvertError);
    // This total is the card's as well, so the blank is refused here without any flag.
    EXPECT_THROW(BuildJudgeGrid2Elements(grids, blank.layout, blank.competition, Entry2022::kEntry),
                 ConvertError);
    blank.Store(EntryCol::Panel4Marks, ";abc^^;");
    EXPECT_THROW(BuildJudgeGrid2(grids, blank.layout, blank.competition, Entry2022::kEntry, false),
                 ConvertError);
    // The entry now has both a blank on its card and letters in its store, yet this function
    // answers with no value instead of throwing. A caller has to test the optional.
    EXPECT_EQ(EntryDifficultyTotals(blank.layout, blank.competition, Entry2022::kEntry),
              std::nullopt);
}

}  // namespace
}  // namespace tw
