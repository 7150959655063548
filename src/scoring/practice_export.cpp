/*
 * Writes the practice judges' names and their stored marks to one worksheet. WritePracticeWorkbook
 * lays out the title, the judges' table and then one block of rows per entry. The height of a
 * block comes from PracticeValuesPerJudge, and its cells are filled by PracticeCellValue, which
 * cuts one value at a time out of a stored cell. Both depend on the practice page, so the count
 * and the cutting must stay in step with the format in which the cells are stored.
 */
#include "scoring/practice_export.h"

#include <string>

#include "data/text_helpers.h"
#include "platform/files/data_path.h"

namespace tw {

namespace {

XlsFormat Style(double size, bool bold, XlsAlignH alignH, XlsAlignV alignV) {
    XlsFormat format;
    format.font.name = "Arial";
    format.font.size = size;
    format.font.bold = bold;
    format.alignH = alignH;
    format.alignV = alignV;
    return format;
}

}  // namespace

std::filesystem::path PracticeExportPath(const std::filesystem::path& dataFolder,
                                         std::string_view title, CodePage codePage) {
    return DataPath(dataFolder, "\\Exports\\xls\\") /
           DiskFileName(std::string(title) + " - practice scores", ".xls", codePage);
}

int PracticeValuesPerJudge(const PracticeScores& practice) {
    switch (practice.page) {
        case PracticePage::System2022:
            // markRows2022 covers the elements and the three impression marks; the 3 added here
            // are the deduction counts.
            return practice.markRows2022 + 3;
        case PracticePage::ThreePanel:
            return practice.technicalRoutine ? PracticeScores::kBoxRows : practice.panels;
        case PracticePage::Classic:
            return practice.panels;
    }
    return 0;
}

std::string PracticeCellValue(const PracticeScores& practice, std::string_view cell, int index) {
    // The classic cell has a piece a panel, its mark first; the others a sub-field a value.
    const char cut = practice.page == PracticePage::Classic ? ';' : '^';
    std::string_view rest = cell;
    // Each pass drops one value from the front; a cell with too few values gives an empty text.
    // For "7.00^6.50^1;" and index 2, two passes leave "1;", and the cuts below give "1".
    for (int skipped = 0; skipped < index; ++skipped) {
        const size_t sign = rest.find(cut);
        if (sign == std::string_view::npos) return {};
        rest.remove_prefix(sign + 1);
    }
    const size_t semicolon = rest.find(';');
    const std::string_view piece =
        semicolon != std::string_view::npos && semicolon > 0 ? rest.substr(0, semicolon) : rest;
    // On the classic page a piece still carries its further sub-fields here: "6.5^0.0^0.0^0.0^" is
    // reduced to "6.5".
    return std::string(piece.substr(0, piece.find('^')));
}

void WritePracticeWorkbook(const PracticeScores& practice, XlsWriter& book, bool a4) {
    const XlsFormat title = Style(16, true, XlsAlignH::Centre, XlsAlignV::Centre);
    const XlsFormat headingCentred = Style(12, true, XlsAlignH::Centre, XlsAlignV::Centre);
    const XlsFormat headingLeft = Style(12, true, XlsAlignH::Left, XlsAlignV::Bottom);
    const XlsFormat valueCentred = Style(12, false, XlsAlignH::Centre, XlsAlignV::Centre);
    const XlsFormat valueLeft = Style(12, false, XlsAlignH::Left, XlsAlignV::Bottom);

    XlsSheet& sheet = book.AddSheet("Practice Scores");
    sheet.SetMarginLeft(0.5);
    sheet.SetMarginRight(0.5);
    sheet.SetMarginTop(0.5);
    sheet.SetMarginBottom(0.5);
    sheet.SetPaper(a4 ? XlsPaper::A4 : XlsPaper::Letter);

    sheet.SetMerge(1, 1, 0, 5);
    sheet.WriteStr(1, 0, practice.title + " - practice scores", title);
    for (int col = 1; col <= 5; ++col) sheet.SetCol(col, col, 14);

    const StringGrid& grid = practice.grid;
    // Only the classic page has a name for the fourth panel; the other pages leave its heading
    // cell unwritten.
    const int namedPanels = practice.page == PracticePage::Classic ? PracticeScores::kPanels : 3;
    for (int panel = 1; panel <= namedPanels; ++panel)
        sheet.WriteStr(3, panel, practice.panelNames[static_cast<size_t>(panel - 1)], headingLeft);
    for (int judge = 1; judge <= PracticeScores::kJudges; ++judge) {
        // The five judges take rows 4 to 8, under the panel names in row 3. The marks' heading in
        // row 10 and the first entry in row 11 are fixed to fit below them.
        const int row = 3 + judge;
        sheet.WriteStr(row, 0, grid.Cell(PracticeScores::JudgeCol(judge), 0), headingCentred);
        for (int panel = 1; panel <= PracticeScores::kPanels; ++panel)
            sheet.WriteStr(
                row, panel,
                practice.judges[static_cast<size_t>(panel - 1)][static_cast<size_t>(judge - 1)]
                    .name,
                valueLeft);
    }
    // The headings are read from row 0 of the practice grid, so they match what the grid itself
    // shows.
    sheet.WriteStr(10, 0, grid.Cell(ScoringCol::Order, 0), valueCentred);
    for (int judge = 1; judge <= PracticeScores::kJudges; ++judge)
        sheet.WriteStr(10, judge, grid.Cell(PracticeScores::JudgeCol(judge), 0), valueCentred);

    const int values = PracticeValuesPerJudge(practice);
    const bool system2022 = practice.page == PracticePage::System2022;
    // Under the 2022 system an empty row parts the elements, the impression and the deductions.
    const int elements = values - 6;
    // Maps a value's index to its row within the block. With 5 elements, indexes 0 to 4 keep their
    // rows, 5 to 7 move to rows 6 to 8, and 8 to 10 to rows 10 to 12.
    auto rowOf = [&](int index) {
        if (!system2022) return index;
        return index < elements ? index : index < elements + 3 ? index + 1 : index + 2;
    };
    // The two parting rows count towards the block, so 11 values take 13 rows. If rowOf changes,
    // this must change with it, or blocks would overlap.
    const int height = system2022 ? values + 2 : values;
    int first = 11;
    for (int entry = 1; entry < grid.RowCount(); ++entry) {
        // The entry's order number stands once, in a cell merged over the height of its block.
        sheet.SetMerge(first, first + height - 1, 0, 0);
        sheet.WriteStr(first, 0, grid.Cell(ScoringCol::Order, entry), valueCentred);
        for (int judge = 1; judge <= PracticeScores::kJudges; ++judge) {
            const std::string& cell = grid.Cell(PracticeScores::JudgeCol(judge), entry);
            for (int index = 0; index < values; ++index)
                sheet.WriteStr(first + rowOf(index), judge,
                               PracticeCellValue(practice, cell, index), valueCentred);
        }
        // One empty row parts the entries: with a height of 13 the blocks start at rows 11, 25, 39
        // and so on.
        first += height + 1;
    }
}

}  // namespace tw
