/*
 * Splits a row of the card's element grid into editable text fields, joins it back, and shifts
 * whole rows for insert, clear and move. RowInEditor cuts TIME at its dash, or proposes times from
 * the row above when there is no dash; ApplyEditorRow puts the dash back. Element rows run from 1
 * to kCardRows, below the heading row 0. Shifted rows take their old EL numbers with them, so
 * NumberElements has to run again after a change of order or of PART.
 */
#include "cardeditor/card_editing.h"

#include <algorithm>
#include <optional>

#include "data/text_helpers.h"
#include "platform/convert/convert.h"

namespace tw::cardeditor {
namespace {

constexpr int kLastApplyAdvance = 23;  // rows 24 and 25 keep the selection

// "m:ss" as seconds, or nothing when it is not a time.
std::optional<int> ReadTime(std::string_view text) {
    const size_t colon = text.find(':');
    // Exactly two characters must follow the colon: "12:05" has size 5 and its colon at 2, and 5 -
    // 2 is 3.
    if (colon == std::string_view::npos || colon == 0 || text.size() - colon != 3)
        return std::nullopt;
    const std::string_view minutes = text.substr(0, colon);
    const std::string_view seconds = text.substr(colon + 1);
    auto digits = [](std::string_view part) {
        return std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(minutes) || !digits(seconds)) return std::nullopt;
    return StrToInt(minutes) * 60 + StrToInt(seconds);
}

std::string TimeText(int seconds) {
    const int s = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

// The match is exact, so case and stray spaces matter. ReqHY and ChoHY count only when the edition
// is not the earlier one.
bool CountsAsElement(std::string_view part, const Edition& edition) {
    if (part == "TRE" || part == "HYBRID" || part == "ACRO") return true;
    return !edition.Earlier() && (part == "ReqHY" || part == "ChoHY");
}

void EmptyRow(StringGrid& grid, int row) {
    for (int col = 0; col < kCardColumns; ++col) grid.SetCell(col, row, "");
}

}  // namespace

EditorRow RowInEditor(const StringGrid& gridElements, int row) {
    EditorRow editor{.part = gridElements.Cell(kColPart, row),
                     .baseMark = gridElements.Cell(kColBaseMark, row),
                     .declared = gridElements.Cell(kColDeclared, row),
                     .bonus = gridElements.Cell(kColBonus, row),
                     .dd = gridElements.Cell(kColDD, row)};
    const std::string& time = gridElements.Cell(kColTime, row);
    // Any dash counts as times of the row's own, so a TIME of "-" gives two empty fields and no
    // proposal.
    if (const size_t dash = time.find('-'); dash != std::string::npos) {
        editor.startTime = time.substr(0, dash);
        editor.endTime = time.substr(dash + 1, 4);
    } else if (row == 1) {
        editor.startTime = "0:00";
        editor.endTime = "0:01";
    } else {
        // The element starts one second after the previous one ends; its minutes may have two
        // digits, which the one-digit form of the time fields cannot show but a card may hold.
        const std::string& previous = gridElements.Cell(kColTime, row - 1);
        const size_t dash = previous.find('-');
        if (dash == std::string::npos) return editor;
        // An end of "0:59" is 59 seconds, so this row gets 60, written "1:00", as both start and
        // end.
        if (const auto end = ReadTime(Trim(previous.substr(dash + 1)))) {
            editor.startTime = TimeText(*end + 1);
            editor.endTime = editor.startTime;
        }
    }
    return editor;
}

void ApplyEditorRow(StringGrid& gridElements, int row, const EditorRow& editor) {
    gridElements.SetCell(kColTime, row, editor.startTime + "-" + editor.endTime);
    gridElements.SetCell(kColPart, row, editor.part);
    gridElements.SetCell(kColBaseMark, row, editor.baseMark);
    gridElements.SetCell(kColDeclared, row, editor.declared);
    gridElements.SetCell(kColBonus, row, editor.bonus);
    const std::string dd = Trim(editor.dd);
    // A blank DD stays blank instead of becoming "0.000"; "2.5" is stored as "2.500".
    gridElements.SetCell(kColDD, row, dd.empty() ? "" : FormatFloat("0.000", StrToFloat(dd)));
}

int RowAfterApply(int row) { return row <= kLastApplyAdvance ? row + 1 : row; }

// The counter advances only on rows that count: TRE, a blank row and ACRO give 1, blank and 2.
void NumberElements(StringGrid& gridElements, const Edition& edition) {
    int counter = 0;
    for (int row = 1; row <= kCardRows; ++row)
        gridElements.SetCell(kColElement, row,
                             CountsAsElement(gridElements.Cell(kColPart, row), edition)
                                 ? std::to_string(++counter)
                                 : std::string());
}

void ClearLine(StringGrid& gridElements, int row) {
    // Runs upwards from `row` so that each row is read before it is overwritten. For the last row
    // the loop does nothing and the row is just emptied.
    for (int r = row; r < kCardRows; ++r) gridElements.SetRow(r, gridElements.Row(r + 1));
    EmptyRow(gridElements, kCardRows);
}

int MoveLine(StringGrid& gridElements, int row, int direction) {
    const int other = row + direction;
    if (other < 1 || other > kCardRows) return row;
    gridElements.SwapRows(row, other);
    return other;
}

bool RowHasContent(const StringGrid& gridElements, int row) {
    const std::string time = Trim(gridElements.Cell(kColTime, row));
    if (!time.empty() && time != "-") return true;
    for (int col = kColPart; col <= kColDD; ++col)
        if (!Trim(gridElements.Cell(col, row)).empty()) return true;
    return false;
}

bool InsertLine(StringGrid& gridElements, int row) {
    if (RowHasContent(gridElements, kCardRows)) return false;
    // Runs from the bottom up, the reverse of ClearLine; the other way round, the first row copied
    // would be repeated down to the end.
    for (int r = kCardRows; r > row; --r) gridElements.SetRow(r, gridElements.Row(r - 1));
    EmptyRow(gridElements, row);
    return true;
}

void NewCard(StringGrid& gridElements) {
    for (int row = 1; row <= kCardRows; ++row) EmptyRow(gridElements, row);
    gridElements.SetCell(kColTime, 1, "0:00-0:01");
}

// The length is taken without outer blanks: 29 characters still get 11 points, 30 get 10, 35 get 8
// and 40 get 7.
int DifficultyFontSize(std::string_view declared) {
    const size_t n = Trim(declared).size();
    if (n < 30) return 11;
    if (n < 35) return 10;
    if (n < 40) return 8;
    return 7;
}

int CompetitorCharactersLeft(std::string_view competitors) {
    // The size is made an int before subtracting, so 43 characters give -3 and not a huge unsigned
    // number.
    return kCompetitorsLength - static_cast<int>(competitors.size());
}

}  // namespace tw::cardeditor
