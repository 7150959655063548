/*
 * Lays out a sheet of headings and one row for each non-blank, non-transition element of a card,
 * and saves it as a workbook file. BuildJudgeSlip fills the cells first and draws the grids last,
 * because only then is the last row known. SaveJudgeSlip builds the slip anew, writes it and turns
 * a failed write into a message.
 */
#include "cardeditor/edition2/judge_slip.h"

#include <cstring>
#include <system_error>

#include "data/text_helpers.h"

namespace tw::cardeditor {
namespace {

CellRange SlipCells(int firstRow, int firstCol, int lastRow, int lastCol) {
    return {firstRow, firstCol, lastRow, lastCol};
}

void SlipGrid(Worksheet& sheet, const CellRange& range) {
    for (BorderItem item :
         {BorderItem::EdgeLeft, BorderItem::EdgeTop, BorderItem::EdgeBottom, BorderItem::EdgeRight,
          BorderItem::InsideVertical, BorderItem::InsideHorizontal})
        sheet.SetBorder(range, item, BorderWeight::Thick);
}

}  // namespace

Workbook BuildJudgeSlip(const CoachCard& card, const Edition& edition) {
    Workbook book;
    Worksheet& sheet = book.ActiveSheet();
    sheet.SetColumnWidth(1, 1, 15);
    sheet.SetColumnWidth(2, 2, 10);
    sheet.SetColumnWidth(3, 3, 20);

    sheet.SetValue(1, 1, "JUDGE #");
    sheet.SetValue(1, 3, "INITIALS");
    sheet.SetValue(2, 1, "EVENT");
    sheet.Merge(SlipCells(2, 2, 2, 3));
    // The value goes into the top left cell of the merged pair. The leading apostrophe is the
    // spreadsheet mark for text.
    sheet.SetValue(2, 2,
                   "'" + std::string(edition.EventName(card.event)) + "-" +
                       std::string(PhaseName(card.finals)));
    sheet.SetValue(3, 1, "ROUTINE #");
    sheet.SetValue(5, 1, "ELEMENT");
    sheet.SetValue(5, 2, "#");
    sheet.SetValue(5, 3, "SCORE");
    for (const CellRange& bold : {SlipCells(1, 1, 3, 1), SlipCells(1, 3, 1, 3), SlipCells(5, 1, 5, 3)})
        sheet.SetBold(bold, true);
    sheet.SetHorizontalAlignment(SlipCells(5, 1, 5, 3), HAlign::Centre);

    // Starts on the heading row and moves on before each write, so skipped elements leave no gap:
    // HYBRID, TRANS, ACRO fill rows 6 and 7, and a card without elements gets a grid of headings
    // only.
    int row = 5;
    for (int element = 1; element <= kCardRows; ++element) {
        const std::string& part = card.elements.Cell(kColPart, element);
        const std::string trimmed = Trim(part);
        if (trimmed.empty() || trimmed == "TRANS") continue;
        ++row;
        const std::string& shown =
            trimmed == "TRE" ? card.elements.Cell(kColDeclared, element) : part;
        // Only a TRE with nothing declared is empty here; its cell would otherwise get a lone
        // apostrophe.
        if (!shown.empty()) sheet.SetValue(row, 1, "'" + shown);
        sheet.SetValue(row, 2, card.elements.Cell(kColElement, element));
        sheet.SetHorizontalAlignment(SlipCells(row, 1, row, 2), HAlign::Centre);
        sheet.SetVerticalAlignment(SlipCells(row, 1, row, 2), VAlign::Centre);
        sheet.SetRowHeight(row, 30);
    }

    SlipGrid(sheet, SlipCells(1, 1, 2, 3));
    SlipGrid(sheet, SlipCells(3, 1, 3, 2));
    SlipGrid(sheet, SlipCells(5, 1, row, 3));
    return book;
}

SavedSlip SaveJudgeSlip(const CoachCard& card, const Edition& edition,
                        const std::filesystem::path& folder) {
    SavedSlip saved;
    std::error_code ec;
    // With an error code passed, a filesystem failure does not throw here; a folder that cannot be
    // made shows up as a failed save.
    std::filesystem::create_directories(folder, ec);
    saved.file = folder / DiskFileName("Judge Slip-" + CoachCardName(card, edition), ".xlsx",
                                       CodePage::Windows1252, ReservedCharacters::AsCleaned);
    // The path is set either way, so an empty `error` is what tells success.
    if (const FileResult result = BuildJudgeSlip(card, edition).SaveAs(saved.file); !result) {
        saved.error = "Unable to generate a Judge Slip\r" + ShownPath(saved.file) + "\r" +
                      std::strerror(result.error);
    }
    return saved;
}

}  // namespace tw::cardeditor
