/*
 * Turns an entry's coach card and stored score strings into text grids. Each build empties its
 * grid, copies the card into a working copy and fills element rows from row 1 without gaps; some
 * then lay stored DDs and judges' marks over them. BuildMarkedGrid serves the entry panel and the
 * feeds, DeclaredElementRows the builds labelled by declared difficulty, and BuildCardRows the
 * ones that can list surface connections. No state is kept between calls, and the caller's grids
 * are overwritten. A DD that fails to convert throws ConvertError after the reset, so those grids
 * are then only partly filled.
 */
#include "scoring/judge_grids.h"

#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"

namespace tw {

namespace {

// PanelLabels pairs these by position with layout.factors from index 3 on, so the order here must
// match the order there.
constexpr std::array<std::string_view, 3> kImpressionLabels{"Choreo and Music", "Performance",
                                                            "Transitions"};
// Each label ends with an open parenthesis; SyncRowLabel adds the weight of the same index and
// closes it.
constexpr std::array<std::string_view, 3> kSyncLabels{"STC Small (", "STC Obvious (",
                                                      "STC Major ("};

using Field = TeamSheetCol::Field;

std::string WithFactor(std::string_view label, long double factor, FactorSuffix suffix) {
    std::string text(label);
    // The factor is compared exactly, not as displayed. With NotOne, "ACRO" and 0.5 give "ACRO
    // (0.5)" while 1.0 leaves "ACRO"; with Always, 1.0 gives "ACRO (1.0)".
    if (suffix == FactorSuffix::Always || (suffix == FactorSuffix::NotOne && factor != 1.0L))
        text += " (" + FormatFloat("0.0", factor) + ")";
    return text;
}

// A DD as every grid shows it, "0.000"; a blank one is 0 and text that is no number is refused
// with ConvertError.
std::string DDText(std::string_view text) {
    // Trimming first makes a DD of spaces count as blank, giving "0.000"; "2.1" becomes "2.100".
    const std::string dd = Trim(text);
    return FormatFloat("0.000", dd.empty() ? 0 : StrToFloat(dd));
}

std::string TotalText(long double total) { return FormatFloat("0.000", total); }

// The entry's coach card into `card`, element e at row e.
void CopyCoachCard(StringGrid& card, const Competition& competition, int entry) {
    const StringGrid& sheets = competition.main.GridTeamSheets;
    // Blank fields are copied as well, so nothing of an entry copied earlier survives in these
    // cells. Row 0 is left alone.
    for (int e = 1; e <= TeamSheetCol::kElements; ++e)
        for (int f = 0; f < TeamSheetCol::kFieldsPerElement; ++f)
            card.SetCell(f, e, sheets.Cell(TeamSheetCol::ElementField(e, f), entry));
}

// `rows` rows, the first `elementRows` below the heading waiting for an element ("????", no DD)
// and every further cell of them and of the rows after them empty.
void ResetRows(StringGrid& grid, int rows, int elementRows) {
    // The size is set before the clearing so that added rows are emptied too. Row 0 keeps its
    // heading, and the placeholders go in last because the clearing would wipe them.
    grid.SetRowCount(rows);
    for (int row = 1; row < rows; ++row)
        for (int col = 0; col < grid.ColCount(); ++col) grid.SetCell(col, row, "");
    for (int row = 1; row <= elementRows && row < rows; ++row) {
        grid.SetCell(0, row, std::string(kUnknownElement));
        grid.SetCell(1, row, "0.000");
    }
}

// The card rows of the first `count` numbered elements, in card order.
std::vector<int> ElementCardRows(const StringGrid& card, int count) {
    std::vector<int> rows;
    for (int e = 1; e <= TeamSheetCol::kElements && static_cast<int>(rows.size()) < count; ++e)
        if (!Trim(card.Cell(Field::Element, e)).empty()) rows.push_back(e);
    return rows;
}

// The impression and synchronization labels of rows n + 1 to n + 6.
void PanelLabels(StringGrid& grid, const JudgeGridPanel& layout, FactorSuffix suffix) {
    // With n = 5 the impression rows are 6 to 8 and the synchronization rows 9 to 11. Only the
    // impression labels follow `suffix`; the synchronization labels carry their weight regardless.
    const int n = layout.elements.ElementCount;
    for (size_t i = 0; i < 3; ++i) {
        grid.SetCell(0, n + 1 + static_cast<int>(i),
                     WithFactor(kImpressionLabels[i], layout.factors[3 + i], suffix));
        grid.SetCell(0, n + 4 + static_cast<int>(i), SyncRowLabel(static_cast<int>(i)));
    }
}

// The judges' stored marks of the three panels, the panel's judges and the alternate, into
// columns 2 to J + 2; with `zeroBlanks` a blank is "0.00" (a count "0").
void StoredMarks(StringGrid& grid, const JudgeGridPanel& layout, const StringGrid& entries,
                 int entry, bool zeroBlanks) {
    const int n = layout.elements.ElementCount;
    // First grid row and row count of each panel, in the order of the stored columns that start at
    // Panel1Marks.
    const std::array<std::pair<int, int>, 3> panels{{{1, n}, {n + 1, 3}, {n + 4, 3}}};
    for (int p = 0; p < 3; ++p) {
        const std::string_view scores =
            WithoutFirstSemicolon(entries.Cell(EntryCol::Panel1Marks + p, entry));
        const auto [first, rows] = panels[static_cast<size_t>(p)];
        // The bound is inclusive because the field after the last judge is the alternate's. With 5
        // judges, fields 0 to 5 go to columns 2 to 7, so the grid needs judges + 3 columns.
        for (int judge = 0; judge <= layout.judges; ++judge) {
            const std::string_view field = JudgeField(scores, judge);
            for (int r = 0; r < rows; ++r) {
                std::string value = Trim(StoredValue(field, r));
                // Panel index 2 holds the synchronization counts, which are whole numbers; the
                // other two panels hold marks.
                if (value.empty() && zeroBlanks) value = p == 2 ? "0" : "0.00";
                grid.SetCell(judge + 2, first + r, value);
            }
        }
    }
}

// The stored DDs of elements 1 to n, each as the difficulty string holds it.
std::vector<std::string> StoredDDs(const Competition& competition, int entry, int n,
                                   bool keepAfterSemicolon) {
    const std::string_view stored = WithoutFirstSemicolon(
        competition.main.GridTeamComposition.Cell(EntryCol::Panel4Marks, entry));
    std::vector<std::string> dds;
    // The first n values of the string are the DDs; the controllers' entries follow them. A value
    // containing ";" either loses just that character or, through StoredValue, counts as blank
    // altogether.
    for (int i = 0; i < n; ++i)
        dds.push_back(keepAfterSemicolon ? ReplaceAll(";", "", ScoreSubField(stored, i))
                                         : StoredValue(stored, i));
    return dds;
}

// The element rows labelled by their declared difficulty, their card DDs replaced by the stored
// ones that are not blank unless `useDeclared`; returns the total of the DDs taken.
std::string DeclaredElementRows(StringGrid& grid, const StringGrid& card,
                                const JudgeGridPanel& layout, const Competition& competition,
                                int entry, bool useDeclared, bool partInColumn2,
                                bool keepAfterSemicolon) {
    const int n = layout.elements.ElementCount;
    long double total = 0;
    int k = 0;
    for (int e : ElementCardRows(card, n)) {
        ++k;
        grid.SetCell(0, k, card.Cell(Field::DeclaredDifficulty, e));
        grid.SetCell(1, k, DDText(card.Cell(Field::Difficulty, e)));
        // Column 2 is also the first judge's column, so the part may go there only in a grid that
        // gets no marks.
        if (partInColumn2) grid.SetCell(2, k, card.Cell(Field::Part, e));
        // A blank card DD cannot be added up: the card is damaged.
        if (useDeclared) total += StrToFloat(Trim(card.Cell(Field::Difficulty, e)));
    }
    // The stored string is not read at all in this case, so bad text in it cannot make the
    // declared total fail.
    if (useDeclared) return TotalText(total);
    const std::vector<std::string> stored = StoredDDs(competition, entry, n, keepAfterSemicolon);
    for (int row = 1; row <= n; ++row) {
        const std::string value = Trim(stored[static_cast<size_t>(row - 1)]);
        if (value.empty()) continue;
        const long double dd = StrToFloat(value);
        grid.SetCell(1, row, FormatFloat("0.000", dd));
        // The unrounded value is added, so rounding happens once, in the total.
        total += dd;
    }
    return TotalText(total);
}

// The entry panel's build and the feeds' twin share everything but their labels' factors and
// how a stored DD is shown.
bool BuildMarkedGrid(StringGrid& grid, StringGrid& bm, StringGrid& card,
                     const JudgeGridPanel& layout, const Competition& competition, int entry,
                     std::string_view eventType, bool cardDDOnly, FactorSuffix suffix,
                     bool storedDDsAsTyped) {
    const int n = layout.elements.ElementCount;
    ResetRows(grid, n + 7, n);
    // Column 0 is the base mark, columns 1 to 3 the controllers' entries. The defaults stand for
    // rows the card or the stored string does not fill.
    bm.SetColCount(4);
    bm.SetRowCount(n + 1);
    for (int row = 1; row <= n; ++row) {
        bm.SetCell(0, row, "0.00");
        for (int col = 1; col < 4; ++col) bm.SetCell(col, row, "000");
    }
    CopyCoachCard(card, competition, entry);

    bool found = false;
    int k = 0;
    for (int e : ElementCardRows(card, n)) {
        ++k;
        const std::string part = card.Cell(Field::Part, e);
        std::string label(kUnknownElement);
        if (part == "TRE")
            label = WithFactor(card.Cell(Field::DeclaredDifficulty, e), layout.factors[0], suffix);
        else if (IsHybridPart(part))
            label = WithFactor(part, layout.factors[1], suffix);
        else if (part == "ACRO")
            label = WithFactor("ACRO", layout.factors[2], suffix);
        grid.SetCell(0, k, label);
        // Only the working copy is changed; the competition's own card keeps its blank.
        if (Trim(card.Cell(Field::Difficulty, e)).empty())
            card.SetCell(Field::Difficulty, e, "0.0");
        const std::string dd = DDText(card.Cell(Field::Difficulty, e));
        grid.SetCell(1, k, dd);
        if (dd != "0.000") found = true;
        bm.SetCell(0, k,
                   ElementBaseMark(part, Trim(card.Cell(Field::BaseMark, e)), eventType,
                                   competition.main.GridBaseMarks));
    }

    const std::string_view stored = WithoutFirstSemicolon(
        competition.main.GridTeamComposition.Cell(EntryCol::Panel4Marks, entry));
    for (int row = 1; row <= n && !cardDDOnly; ++row) {
        const std::string value = StoredValue(stored, row - 1);
        if (Trim(value).empty() || grid.Cell(0, row) == kUnknownElement) continue;
        grid.SetCell(1, row, storedDDsAsTyped ? value : DDText(value));
        if (value != "0.000") found = true;
    }
    for (int row = 1; row <= n; ++row)
        for (int col = 1; col < 4; ++col) {
            // The controllers' entries follow the n DDs, three to an element. With n = 5, row 2
            // and column 3 read value 5 + 3 + 2 = 10. They are read even when `cardDDOnly` is set.
            const std::string value = StoredValue(stored, n + 3 * (row - 1) + col - 1);
            if (!Trim(value).empty()) bm.SetCell(col, row, value);
        }

    PanelLabels(grid, layout, suffix);
    StoredMarks(grid, layout, competition.main.GridTeamComposition, entry, true);
    return found;
}

// The slip and element builds: the card's listed rows, one per element and mixed-duet surface
// connection, then six empty rows.
template <typename FillRow>
void BuildCardRows(JudgeGridTwin& grids, const JudgeGridPanel& layout,
                   const Competition& competition, int entry, FillRow fill) {
    CopyCoachCard(grids.GridElements, competition, entry);
    const int rows = CountScoredElements(grids.GridElements, layout.elements.ElementCount);
    ResetRows(grids.JudgeGrid, rows + 7, rows);
    int target = 0;
    for (const ScoredCardRow& listed : ScoredCardRows(grids.GridElements, rows, layout.mixedDuet))
        fill(++target, listed);
}

}  // namespace

std::string SyncRowLabel(int i) {
    // `i` must be 0 to 2; it indexes both arrays without a check.
    const auto k = static_cast<size_t>(i);
    return std::string(kSyncLabels[k]) + FormatFloat("0.0", kSyncWeights[k]) + ")";
}

std::string_view WithoutFirstSemicolon(std::string_view text) {
    // Just one is removed: in ";;1^2" the second stays, so judge field 0 is empty and field 1 is
    // "1^2". The result points into the caller's text and must not outlive it.
    if (text.starts_with(';')) text.remove_prefix(1);
    return text;
}

std::string_view JudgeField(std::string_view text, int k) {
    // Each pass drops one field and its separator. For "a;b;c" and k = 1 the rest is "b;c" and the
    // result "b"; k = 3 runs out of separators and returns empty.
    for (int i = 0; i < k; ++i) {
        const size_t end = text.find(';');
        if (end == std::string_view::npos) return {};
        text.remove_prefix(end + 1);
    }
    // Without a further ";" find gives npos, and substr then takes everything to the end, which is
    // how the last field is read.
    return text.substr(0, text.find(';'));
}

std::string StoredValue(std::string_view text, int n) {
    std::string value = ScoreSubField(text, n);
    return value.find(';') != std::string::npos ? std::string() : value;
}

std::string ElementBaseMark(std::string_view part, std::string_view baseMarkField,
                            std::string_view eventType, const StringGrid& baseMarks) {
    // Searches from row 1 without stopping at a match, so the last row of a repeated family
    // decides. An unknown family or a mark that is no number gives 0 instead of an error.
    auto markOf = [&](std::string_view family) -> long double {
        long double mark = 0;
        for (int row = 1; row < baseMarks.RowCount(); ++row)
            if (baseMarks.Cell(BaseMarkCol::Family, row) == family)
                mark = StrToFloatDef(baseMarks.Cell(BaseMarkCol::Mark, row), 0);
        return mark;
    };
    // Hybrids take their mark from row 1 of the table by position, not by family; "ChoHY" is the
    // exception with none.
    if (IsHybridPart(part))
        return part == "ChoHY"
                   ? "0.00"
                   : FormatFloat("0.00", StrToFloatDef(baseMarks.Cell(BaseMarkCol::Mark, 1), 0));
    if (part != "ACRO") return "0.00";
    // In these event types the mark is in row 0, which the family search skips, and the card's
    // base mark field is not consulted.
    if (eventType == "2" || eventType == "12")
        return FormatFloat("0.00", StrToFloatDef(baseMarks.Cell(BaseMarkCol::Mark, 0), 0));
    // The split is at the first blank, so the field should arrive trimmed, as BuildMarkedGrid
    // passes it. Two families marked 0.5 and 0.7 give "1.20"; if one is unknown, the other still
    // counts.
    const size_t blank = baseMarkField.find(' ');
    if (blank == std::string_view::npos) return FormatFloat("0.00", markOf(baseMarkField));
    return FormatFloat(
        "0.00", markOf(baseMarkField.substr(0, blank)) + markOf(Trim(baseMarkField.substr(blank))));
}

int CountScoredElements(const StringGrid& card, int elementCount) {
    int count = elementCount;
    for (int row = 0; row < card.RowCount(); ++row)
        if (card.Cell(Field::Part, row) == "TRANS-SuConn") ++count;
    return count;
}

std::vector<ScoredCardRow> ScoredCardRows(const StringGrid& card, int rows, bool mixedDuet) {
    std::vector<ScoredCardRow> listed;
    for (int row = 1; row < card.RowCount() && static_cast<int>(listed.size()) < rows; ++row) {
        // The element number is tested first, so a numbered row is listed as an element whatever
        // its part says. The flag tells the slip build which rows carry no element.
        if (!Trim(card.Cell(Field::Element, row)).empty())
            listed.push_back({row, false});
        else if (mixedDuet && card.Cell(Field::Part, row) == "TRANS-SuConn")
            listed.push_back({row, true});
    }
    return listed;
}

// A stored DD is shown without conversion here, so text that is no number appears in the grid; a
// card DD of that kind still throws ConvertError.
bool BuildJudgeGrid(JudgeGridPanel& panel, const Competition& competition, int entry,
                    std::string_view eventType, bool cardDDOnly, FactorSuffix factors) {
    // The operator sees a stored DD as it was typed.
    return BuildMarkedGrid(panel.JudgeGrid, panel.BMScoringGrid, panel.GridElements2, panel,
                           competition, entry, eventType, cardDDOnly, factors, true);
}

// Unlike in the entry panel, a stored DD passes through DDText here, so one that is no number
// throws. The result saying whether a DD was found is dropped.
void BuildJudgeGridXML(JudgeGridTwin& xml, const JudgeGridPanel& layout,
                       const Competition& competition, int entry, std::string_view eventType,
                       bool cardDDOnly) {
    BuildMarkedGrid(xml.JudgeGrid, xml.BMScoringGrid, xml.GridElements, layout, competition, entry,
                    eventType, cardDDOnly, FactorSuffix::None, false);
}

std::string BuildJudgeGrid2(JudgeGridTwin& grids, const JudgeGridPanel& layout,
                            const Competition& competition, int entry, bool useDeclared) {
    const int n = layout.elements.ElementCount;
    ResetRows(grids.JudgeGrid, n + 7, n);
    CopyCoachCard(grids.GridElements, competition, entry);
    // The part is kept out of column 2 because StoredMarks then writes the first judge's marks
    // there, from row 1.
    const std::string total = DeclaredElementRows(grids.JudgeGrid, grids.GridElements, layout,
                                                  competition, entry, useDeclared, false, false);
    PanelLabels(grids.JudgeGrid, layout, FactorSuffix::None);
    StoredMarks(grids.JudgeGrid, layout, competition.main.GridTeamComposition, entry, false);
    return total;
}

void BuildJudgeGrid2ForSlips(JudgeGridTwin& grids, const JudgeGridPanel& layout,
                             const Competition& competition, int entry) {
    const StringGrid& card = grids.GridElements;
    StringGrid& grid = grids.JudgeGrid;
    // BuildCardRows copies the card before it calls this, so `card` already holds the requested
    // entry.
    BuildCardRows(grids, layout, competition, entry, [&](int row, const ScoredCardRow& listed) {
        if (listed.transition) {
            // Only the label is set, so column 1 keeps the "0.000" from the reset and column 2
            // stays empty.
            grid.SetCell(0, row, "TRANS-SuConn");
            return;
        }
        const int e = listed.row;
        const std::string part = card.Cell(Field::Part, e);
        // The part is the fallback label: hybrids keep it, and an acrobatic without a family shows
        // "ACRO".
        std::string label = part;
        if (part == "ACRO") {
            label = card.Cell(Field::BaseMark, e);
            if (Trim(label).empty()) label = "ACRO";
        } else if (part == "TRE") {
            label = card.Cell(Field::DeclaredDifficulty, e);
        }
        grid.SetCell(0, row, label);
        grid.SetCell(1, row, DDText(card.Cell(Field::Difficulty, e)));
        grid.SetCell(2, row, card.Cell(Field::Element, e));
    });
}

std::string BuildJudgeGrid2Elements(JudgeGridTwin& grids, const JudgeGridPanel& layout,
                                    const Competition& competition, int entry) {
    const StringGrid& card = grids.GridElements;
    StringGrid& grid = grids.JudgeGrid;
    BuildCardRows(grids, layout, competition, entry, [&](int row, const ScoredCardRow& listed) {
        // The seven fields overwrite the placeholders of the reset, so column 1 holds the part
        // here, not the DD. Connection rows are copied in the same way.
        for (int f = 0; f < TeamSheetCol::kFieldsPerElement; ++f)
            grid.SetCell(f, row, card.Cell(f, listed.row));
    });
    // Every element of the card counts, listed or not; a blank DD cannot be added up.
    long double total = 0;
    // The limit is the card's full size, not ElementCount, so numbered elements beyond the listed
    // rows add to the total. Connections without a number do not.
    for (int e : ElementCardRows(card, TeamSheetCol::kElements))
        total += StrToFloat(Trim(card.Cell(Field::Difficulty, e)));
    return TotalText(total);
}

std::string BuildJudgeGrid3(JudgeGridTwin& grids, const JudgeGridPanel& layout,
                            const Competition& competition, int entry, bool useDeclared) {
    const int n = layout.elements.ElementCount;
    ResetRows(grids.JudgeGrid, n + 7, n);
    CopyCoachCard(grids.GridElements, competition, entry);
    // No marks are written to this grid, so column 2 is free for the part. A stored DD containing
    // ";" loses that character here, where BuildJudgeGrid2 treats it as blank.
    return DeclaredElementRows(grids.JudgeGrid, grids.GridElements, layout, competition, entry,
                               useDeclared, true, true);
}

void BuildJudgeGrid3Elements(JudgeGridTwin& grids, const JudgeGridPanel& layout,
                             const Competition& competition, int entry) {
    const int n = layout.elements.ElementCount;
    // Sized for the heading and n elements only, without the six panel rows. A blank card DD shows
    // as "0.000" and raises no error, as nothing is added up.
    ResetRows(grids.JudgeGrid, n + 1, n);
    CopyCoachCard(grids.GridElements, competition, entry);
    int k = 0;
    for (int e : ElementCardRows(grids.GridElements, n)) {
        ++k;
        grids.JudgeGrid.SetCell(0, k, grids.GridElements.Cell(Field::Part, e));
        grids.JudgeGrid.SetCell(1, k, DDText(grids.GridElements.Cell(Field::Difficulty, e)));
    }
}

std::optional<std::pair<double, double>> EntryDifficultyTotals(const JudgeGridPanel& layout,
                                                               const Competition& competition,
                                                               int entry) {
    // One twin serves both builds, since each resets the grid and copies the card again; only the
    // returned totals are used.
    JudgeGridTwin grids;
    try {
        const std::string declared = BuildJudgeGrid3(grids, layout, competition, entry, true);
        const std::string credited = BuildJudgeGrid3(grids, layout, competition, entry, false);
        // The totals are read back from their text, so they are rounded to three decimals.
        return std::pair{static_cast<double>(StrToFloat(declared)),
                         static_cast<double>(StrToFloat(credited))};
    } catch (const ConvertError&) {
        // Either build can end up here: a blank card DD fails the declared total, a stored DD that
        // is no number the credited one. Both totals are then given up, even if one was already
        // worked out.
        return std::nullopt;
    }
}

}  // namespace tw
