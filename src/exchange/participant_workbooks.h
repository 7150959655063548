#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/competition.h"
#include "data/text_helpers.h"
#include "exchange/scoring_workbooks.h"
#include "platform/xlsx/workbook.h"

// The registration template, the participating officials and the participating coaches as
// workbooks in the data folder's "\Exports\XLS\": each is also the sample that clubs and the
// operator fill for the clipboard imports.

namespace tw {

// A stored name "LAST, First" split at its first comma: the part before it, and the part after
// it with the blank that follows the comma. Without a comma the whole name is the first name.
NameParts SplitAtFirstComma(std::string_view name);

// The row's cells from column A on; an empty text leaves its cell empty.
void WriteRowCells(Worksheet& sheet, int row, const std::vector<std::string>& cells);

// What the three workbooks and the list-page workbooks share above their heading row: rows 1
// and 2 empty, the competition's titles, pool and location in A3 to A6, every row above the
// heading in blue.
void WriteWorkbookFrame(Worksheet& sheet, const CompetitionSettings& settings, int headingRow);
// The heading row's first `lastCol` cells bold at 12 points; the table from A of the heading row
// to `lastCol` of `lastRow` fitted to its texts and ruled.
void FormatWorkbookTable(Worksheet& sheet, int headingRow, int lastCol, int lastRow);

// Saves `book` as "\Exports\XLS\" + the sheet's name made safe + ".xlsx", the folder made when
// missing; the message names the workbook that could not be written.
SavedWorkbook SaveExportWorkbook(const std::filesystem::path& dataFolder, const Workbook& book,
                                 std::string_view sheetName);

// The solo rounds the swimmer is entered in, "T" technical and "F" free in the order of the
// entries ("T", "F", "TF", "FT"), or "1" when the swimmer has no solo entry. One pass over the
// entries serves every swimmer.
class SoloRoundCodes {
public:
    explicit SoloRoundCodes(const StringGrid& teamComposition);
    std::string operator()(const std::string& swimmerName) const;

private:
    std::unordered_map<std::string, std::string> codes_;
};

Workbook RegistrationWorkbook(const Competition& competition);
// Sorts the master judge list by name first, so the list and the workbook share that order.
Workbook OfficialsWorkbook(Competition& competition);
Workbook CoachesWorkbook(const Competition& competition);

}  // namespace tw
