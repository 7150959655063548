#pragma once

#include <filesystem>
#include <string>

#include "data/competition.h"
#include "platform/files/atomic_write.h"
#include "platform/xlsx/workbook.h"
#include "results/results_report.h"

// The spreadsheet copy of a results report: one sheet laid out like the printed report, the
// meet and title rows, for a detailed 2022 event its officials, for figures the figures list,
// one heading row, then a row per printed routine with, in a detailed report, the judges' marks
// and scores under it and a team's roster. Cells are written as the spreadsheet application's
// automation takes typed text: a text that reads as a number becomes that number, so that
// the number formats show.

namespace tw {

class ResultsWorkbook {
public:
    // The frame, the officials, the figures list and the heading row.
    ResultsWorkbook(const Competition& competition, const ResultsPass& pass);

    // One printed routine's rows.
    void AddRoutine(const StringGrid& results, const ResultsRoutine& routine);

    // The title rows merged, the columns fitted, the judges' area narrowed and the credit line
    // written; then the workbook saved through the atomic write. Throws WorkbookError for a cell
    // the writer refuses.
    FileResult SaveAs(const std::filesystem::path& path);

    // "Detailed " or "Summary ", the report's title (a text of `codePage`) and ".xlsx", as a
    // file name.
    static std::string FileName(const ResultsPass& pass, CodePage codePage);

    const Worksheet& Sheet() { return book_.ActiveSheet(); }

private:
    Worksheet& Ws() { return book_.ActiveSheet(); }
    // The text in (row, col) as typed; nothing for an empty text.
    void Put(int row, int col, std::string_view text);
    // The same with a number format.
    void Put(int row, int col, std::string_view text, std::string_view format);
    // In the next column.
    void Next(std::string_view text, std::string_view format = {});
    std::string L(std::string_view label) const;

    void AddOfficials();
    void AddFigures();
    void AddHeadings();
    void AddScoreRows(const StringGrid& results, const ResultsRoutine& routine);
    std::string PanelCaption(int panel) const;
    void AddClassicCells(const StringGrid& results, int row, int panel);
    void AddElementCells(const StringGrid& results, int row, int panel);
    void Add2022Rows(const StringGrid& results, const ResultsRoutine& routine);

    const Competition& competition_;
    const ResultsPass& pass_;
    const ResultsRun& run_;
    Workbook book_;
    int row_ = 5;
    int col_ = 1;
    int lastHeadingCol_ = 1;
    int firstScoreRow_ = 6;
};

}  // namespace tw
