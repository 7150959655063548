/*
 * Turns tab-separated lines pasted from a scoring sheet into marks addressed by grid row and
 * column, without writing to any grid. ReadPastedScores runs ReadLines, which ties each line to an
 * entry by position and number, then walks its fields from left to right and keeps those the
 * target's scoring system and judge call for. An unreadable mark or count stops the paste, while
 * an unreadable penalty becomes 0.0. The first two lines are headings, so line index 2 is entry
 * row 1 and worksheet row 3.
 */
#include "exchange/pasted_scores.h"

#include "data/text_helpers.h"
#include "platform/convert/convert.h"

namespace tw {

namespace {

// The fields of a pasted line, read from the left. A field is the text before the next tab; the
// last field has no tab after it and is read again by every further read.
class FieldReader {
public:
    explicit FieldReader(std::string_view line) : rest_(line) {}
    std::string Next() {
        const size_t tab = rest_.find('\t');
        // The column number stays on the last field too. A line that ends in a tab leaves an empty
        // rest, so further reads give blanks.
        if (tab == std::string_view::npos) return std::string(rest_);
        std::string field(rest_.substr(0, tab));
        rest_.remove_prefix(tab + 1);
        ++column_;
        return field;
    }
    // The worksheet column of the field the next read gives, from 1.
    int Column() const { return column_; }

private:
    std::string_view rest_;
    int column_ = 1;
};

std::optional<long double> PastedNumber(std::string_view text) {
    try {
        return StrToFloat(text);
    } catch (const ConvertError&) {
        return std::nullopt;
    }
}

// Where a pasted mark that is no number stands: its worksheet row and column.
std::string NotAMark(int line, int column, std::string_view field) {
    return "Cell " + ExcelCellName(column, line + 1) + " of the pasted sheet holds \"" +
           std::string(field) + "\", which is not a mark.\rNothing was imported.";
}

// When `valid` is false, `text` holds the trimmed input that could not be read.
struct MarkOrError {
    std::string text;
    bool valid = true;
};

// A judge's mark: "," read as the decimal point (the 3-panel system only the first), blank as
// 0.0; under the classic and 3-panel systems a mark above 10 was typed without its point.
MarkOrError PastedMark(std::string field, const PastedScoresTarget& target) {
    // The comma must be replaced before the number check below.
    if (target.system2022 || target.kind == ScoringSheetKind::Classic) {
        field = ReplaceAll(",", ".", field);
    } else if (const size_t comma = field.find(','); comma != std::string::npos) {
        field[comma] = '.';
    }
    field = Trim(field);
    if (field.empty()) return {"0.0"};
    const std::optional<long double> value = PastedNumber(field);
    if (!value) return {field, false};
    // "75" becomes "7.5", while exactly 10 stays as typed. Under the 2022 system "75" is kept as
    // 75. Only a divided mark is reformatted; others keep their typed decimals.
    if (!target.system2022 && *value > 10) return {FormatFloat("0.0", *value / 10)};
    return {field};
}

// A synchronization-error count: blank as 0.
MarkOrError PastedCount(const std::string& field) {
    const std::string count = Trim(field);
    if (count.empty()) return {"0"};
    try {
        // Going through the integer normalizes the text, so "03" is stored as "3".
        return {std::to_string(StrToInt(count))};
    } catch (const ConvertError&) {
        return {count, false};
    }
}

}  // namespace

std::string PastedPenalty(std::string_view field) {
    const std::string text = Trim(field);
    // A blank and a text that is no number both end as "0.0", so a penalty never stops the paste.
    std::optional<long double> value = text.empty() ? std::nullopt : PastedNumber(text);
    if (!value) return "0.0";
    // The scaling comes before the sign change: "20" becomes 2 and then "-2.0". A penalty typed as
    // "-1" is already negative and gives "-1.0".
    if (*value > 10) *value /= 10;
    if (*value > 0) return FormatFloat("0.0", -*value);
    return FormatFloat("0.0", *value);
}

std::vector<int> FilledJudgeColumns(const std::vector<std::string>& lines, int judges) {
    std::vector<int> filled;
    // Only the first entry's line is looked at; without one no judge counts as filled.
    if (lines.size() < 3) return filled;
    FieldReader fields(lines[2]);
    // Passes the entry number. The line "1", "7.5", blank, "8.0" with three judges then gives 1
    // and 3.
    fields.Next();
    for (int j = 1; j <= judges; ++j)
        if (!Trim(fields.Next()).empty()) filled.push_back(j);
    return filled;
}

std::vector<std::string> JudgeChoiceItems(bool system2022, bool technical,
                                          const std::array<std::string, 3>& panelNames) {
    std::vector<std::string> items;
    if (system2022) {
        // The order matches the slots ReadLines tells apart: 1 to 5, 6 to 10 and 11 to 13. The two
        // fillers bring the list to fifteen items, as many as three panels of five give.
        for (int n = 1; n <= 5; ++n) items.push_back("Judge " + std::to_string(n) + " ELEM");
        for (int n = 1; n <= 5; ++n) items.push_back("Judge " + std::to_string(n) + " A/I");
        for (int n = 1; n <= 3; ++n) items.push_back("Judge " + std::to_string(n) + " STC");
        items.push_back("unused");
        items.push_back("unused");
        return items;
    }
    for (int p = 0; p < 3; ++p)
        for (int n = 1; n <= 5; ++n)
            items.push_back("Judge " + std::to_string(n) + " " +
                            (technical && p == 2 ? std::string("ELEM")
                                                 : panelNames[static_cast<size_t>(p)]));
    return items;
}

namespace {

PastedScores ReadLines(const std::vector<std::string>& lines, const PastedScoresTarget& target,
                       const StringGrid& scoringGrid, int statusCol) {
    PastedScores pasted;
    const int entries = scoringGrid.RowCount() - 1;
    for (size_t i = 2; i < lines.size(); ++i) {
        const int line = static_cast<int>(i);
        const std::string& text = lines[i];
        // A skipped line still uses up its place, because the entry row comes from the line index
        // and not from a count of lines read.
        if (text.find("SCR") != std::string::npos || Trim(text).empty()) continue;
        const int entryRow = line - 1;
        FieldReader fields(text);
        const std::string number = Trim(fields.Next());
        if (entryRow > entries) {
            pasted.error = "Row " + std::to_string(line + 1) + " of the pasted sheet (No. " +
                           number + ") is beyond the last entry of the event.\rNothing was "
                           "imported.";
            return pasted;
        }
        const std::string expected = ManualSheetEntryLabel(scoringGrid, entryRow, statusCol);
        // Position alone would put marks on the wrong entry after a reorder, so the number in the
        // first field must agree with the label of the entry at that place.
        if (number != expected) {
            pasted.error = "Row " + std::to_string(line + 1) + " of the pasted sheet is for No. " +
                           number + ", but its place in the event is No. " + expected +
                           ".\rWere the entries changed since the export?\rNothing was imported.";
            return pasted;
        }
        TypedLine typed{.line = line, .entryRow = entryRow, .marks = {}, .penalty = {}};
        // Reads the next field as a mark and keeps it when `wanted`.
        auto take = [&](bool wanted, bool count, int row, int col) {
            // Taken before the read, which moves the column on. The field is read even when
            // unwanted so that later fields keep their places, but an unwanted one is not checked.
            const int column = fields.Column();
            const std::string field = fields.Next();
            if (!wanted) return true;
            const MarkOrError mark = count ? PastedCount(field) : PastedMark(field, target);
            if (!mark.valid) {
                pasted.error = NotAMark(line, column, Trim(field));
                return false;
            }
            typed.marks.push_back({row, col, mark.text});
            return true;
        };
        if (target.kind == ScoringSheetKind::Classic) {
            // onlyJudge 0 takes every judge. With onlyJudge 2 of 5, all five fields are read and
            // the second is kept.
            for (int j = 1; j <= target.judges; ++j)
                if (!take(target.onlyJudge == 0 || target.onlyJudge == j, false, target.figure, j))
                    return pasted;
            const std::string penalty = PastedPenalty(fields.Next());
            // The penalty belongs to the entry, so a paste for a single judge leaves it unset.
            if (target.onlyJudge == 0) typed.penalty = penalty;
        } else if (target.system2022) {
            const int e = target.elements;
            const int k = target.slot;
            // Slots up to 5 take the element fields straight after the entry number, into rows 1
            // to e of column k + 1.
            if (k <= 5) {
                for (int r = 1; r <= e; ++r)
                    if (!take(true, false, r, k + 1)) return pasted;
            } else {
                // With 5 elements, slot 7 skips 5 fields and fills rows 6 to 8 of column 3. Slot
                // 12 skips 8 and fills rows 9 to 11 of column 3, its fields read as counts.
                const bool sync = k > 10;
                for (int skip = 0; skip < e + (sync ? 3 : 0); ++skip) fields.Next();
                for (int r = 1; r <= 3; ++r)
                    if (!take(true, sync, (sync ? e + 3 : e) + r, sync ? k - 9 : k - 4))
                        return pasted;
            }
        } else {
            const bool technical = target.kind == ScoringSheetKind::TechnicalRoutine;
            // Panel 3 of a technical routine takes five marks, into rows 3 to 7. Any other panel
            // takes the first field alone, into the row of its own number.
            for (int c = 1; c <= 5; ++c)
                if (!take(c == 1 || (technical && target.panel == 3), false,
                          target.panel - 1 + c, target.judge))
                    return pasted;
        }
        pasted.lines.push_back(std::move(typed));
    }
    return pasted;
}

}  // namespace

PastedScores ReadPastedScores(const std::vector<std::string>& lines,
                              const PastedScoresTarget& target, const StringGrid& scoringGrid,
                              int statusCol) {
    // On a fault the result still holds the lines read before it, which is why they are dropped
    // here.
    PastedScores pasted = ReadLines(lines, target, scoringGrid, statusCol);
    // A paste with one fault commits nothing, not even the lines before it.
    if (pasted.error) pasted.lines.clear();
    return pasted;
}

}  // namespace tw
