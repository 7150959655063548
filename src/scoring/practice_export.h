#pragma once

#include <filesystem>
#include <string_view>

#include "platform/xls/xls_writer.h"
#include "scoring/practice_scores.h"

// The practice scores workbook: the practice judges of each panel and, one block of rows an
// entry, each practice judge's stored marks, for printing beside the official results.

namespace tw {

// "\Exports\xls\" in the data folder, found whatever its case like the other workbooks' folder;
// the event's title and " - practice scores", made safe for a file name, ".xls".
std::filesystem::path PracticeExportPath(const std::filesystem::path& dataFolder,
                                         std::string_view title, CodePage codePage);

// The values a practice judge has per entry: the classic page's panels, the 3-panel page's
// lines (seven for a technical routine), or the 2022 page's marks and deduction counts.
int PracticeValuesPerJudge(const PracticeScores& practice);

// Value `index` (from 0) of a stored practice judge cell, as the workbook shows it; empty for
// an empty cell.
std::string PracticeCellValue(const PracticeScores& practice, std::string_view cell, int index);

// Fills a new workbook with the sheet "Practice Scores" from the practice grid's stored rows
// (not the boxes being typed), on A4 paper or on Letter.
void WritePracticeWorkbook(const PracticeScores& practice, XlsWriter& book, bool a4);

}  // namespace tw
