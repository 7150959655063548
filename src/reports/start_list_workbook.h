#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/atomic_write.h"
#include "platform/xlsx/workbook.h"

// The start list as a spreadsheet: one sheet with the meet's names and the event's title over
// the column headings, then each entry with its swimmers below it.

namespace tw {

class StartListWorkbook {
public:
    // `sheetName` is the "Draw" label in the report language; `dd` whether the difficulty
    // column is shown, which moves the columns from the name on one to the right.
    StartListWorkbook(CodePage codePage, std::string_view sheetName, bool dd);

    // Rows 2 to 4: the meet's two names and the report's title, in blue, the title bold.
    void SetHeader(std::string_view meetName1, std::string_view meetName2, std::string_view title);
    // Row 6: the list's title line, bold.
    void SetTitleLine(std::string_view titleLine);
    // Row 8, each heading at its column; an empty text leaves its cell empty.
    struct Headings {
        std::string code, draw, dd, name, birthYear, coaches, club;
    };
    void SetHeadings(const Headings& headings);

    struct Entry {
        std::string status;
        std::string draw;
        std::string difficulty;  // "0.000", when the column is shown
        std::string name;
        std::string birthYear;
        std::string club;
        std::vector<std::string> roster;  // one row each, under the name
    };
    // The entry in the next free row, one empty row after the entry before it.
    void AddEntry(const Entry& entry);

    // Merges and centres the header, fits the columns, writes the credit line two rows under
    // the last one and saves the file through an atomic write.
    FileResult SaveAs(const std::filesystem::path& path);

    const Worksheet& Sheet() { return book_.ActiveSheet(); }

private:
    int Col(int offset) const { return offset + (dd_ ? 1 : 0); }

    Workbook book_;
    bool dd_;
    int nextRow_ = 9;
    int lastRow_ = 8;
};

}  // namespace tw
