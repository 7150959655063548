#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/text/codepage.h"
#include "platform/xlsx/workbook.h"

namespace tw {

// One worksheet of a workbook read from an .xlsx file: what each cell last held, as saved.
// Rows and columns count from 1. Texts are bytes in the code page the workbook was read with
// (UTF-8 as the workbook holds them when read as written).
class ReadSheet {
public:
    const std::string& Name() const { return name_; }

    // The cell's value as text: a text as it stands, a number in its shortest form ("7.5",
    // "10"), "TRUE" or "FALSE", an error as "#N/A"; a formula gives the value it was saved
    // with. An empty or absent cell gives an empty text.
    std::string Value(int row, int col) const;
    // The cell as the spreadsheet shows it: a number through the cell's number format (0.35
    // with "0.000" shows "0.350"); anything else as Value.
    std::string Text(int row, int col) const;

    // The cell that was active when the workbook was saved (A1 when none was recorded).
    std::pair<int, int> ActiveCell() const { return activeCell_; }
    // From the first to the last row and column that hold a cell, a look included; A1 alone
    // for an empty sheet.
    CellRange UsedRange() const { return used_; }

private:
    friend class WorkbookParser;

    struct Cell {
        std::string value;  // in the code page
        bool isNumber = false;
        double number = 0;
        int style = 0;
    };

    std::string name_;
    std::map<std::pair<int, int>, Cell> cells_;
    std::vector<std::string> numberFormats_;  // by style number, shared by the workbook
    std::pair<int, int> activeCell_{1, 1};
    CellRange used_;
};

// A workbook read whole, or why it could not be.
struct OpenedWorkbook {
    std::vector<ReadSheet> sheets;
    int activeSheet = 0;  // the sheet shown when the workbook was saved
    // Empty on success; otherwise one sentence for the user: the file is missing or cannot be
    // read, is not a spreadsheet workbook, is damaged or cut short, or is locked with a
    // password.
    std::string error;

    explicit operator bool() const { return error.empty(); }
};

// Reads the cells, sheet names and active cell of an .xlsx workbook. Never throws on a bad
// file: whatever the bytes, the result says what was read or why nothing was.
OpenedWorkbook ReadWorkbook(const std::filesystem::path& path,
                            CodePage codePage = CodePage::Windows1252);

// The same with every text as the workbook holds it, UTF-8, for a program that shows a workbook
// of whatever competition and code page made it.
OpenedWorkbook ReadWorkbookAsWritten(const std::filesystem::path& path);

}  // namespace tw
