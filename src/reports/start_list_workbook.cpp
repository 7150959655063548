/*
 * Fills one worksheet in memory from fixed rows downwards and turns it into a file when it is
 * saved. The header, the title line and the headings have rows of their own, so their order is
 * free, while the entries follow one another through a running row counter. With the difficulty
 * column shown, the cells from the name on move one column to the right. Text cells get a leading
 * apostrophe, the spreadsheet mark for text; a draw goes in without it.
 */
#include "reports/start_list_workbook.h"

#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "reports/report_forms.h"

namespace tw {
namespace {

// The spreadsheet's blue, in its blue-green-red order.

}  // namespace

StartListWorkbook::StartListWorkbook(CodePage codePage, std::string_view sheetName, bool dd)
    : book_(codePage), dd_(dd) {
    book_.ActiveSheet().SetName(sheetName);
}

void StartListWorkbook::SetHeader(std::string_view meetName1, std::string_view meetName2,
                                  std::string_view title) {
    Worksheet& sheet = book_.ActiveSheet();
    sheet.SetValue(2, 1, "'" + std::string(meetName1));
    sheet.SetValue(3, 1, "'" + std::string(meetName2));
    sheet.SetValue(4, 1, "'" + std::string(title));
    const CellRange blue{1, 1, 3, 1};
    sheet.SetFontColor(blue, kBlue);
    sheet.SetFontSize(blue, 12);
    sheet.SetBold({4, 1, 4, 1}, true);
}

void StartListWorkbook::SetTitleLine(std::string_view titleLine) {
    Worksheet& sheet = book_.ActiveSheet();
    sheet.SetValue(6, 1, "'" + Trim(titleLine));
    sheet.SetBold({6, 1, 6, 1}, true);
}

void StartListWorkbook::SetHeadings(const Headings& headings) {
    Worksheet& sheet = book_.ActiveSheet();
    auto put = [&](int col, const std::string& text) {
        if (!text.empty()) sheet.SetValue(8, col, "'" + text);
    };
    put(1, headings.code);
    put(2, headings.draw);
    if (dd_) put(3, headings.dd);
    put(Col(3), Trim(headings.name));
    put(Col(4), headings.birthYear);
    put(Col(5), headings.coaches);
    put(Col(6), headings.club);
}

// The first entry starts in row 9, right under the headings. With a roster of eight its lines fill
// rows 10 to 17 and the next entry starts in row 19. A blank roster line still takes its row.
void StartListWorkbook::AddEntry(const Entry& entry) {
    Worksheet& sheet = book_.ActiveSheet();
    const int row = nextRow_;
    auto put = [&](int r, int col, const std::string& text) {
        if (!text.empty()) sheet.SetValue(r, col, "'" + text);
    };
    put(row, 1, Trim(entry.status));
    // A draw is a number as typed; a late entry's "4A" stays text.
    if (!entry.draw.empty()) sheet.SetValue(row, 2, entry.draw);
    if (dd_) {
        const std::string difficulty = Trim(entry.difficulty);
        // Text that does not convert is written as text, so one odd value does not stop the list.
        try {
            sheet.SetNumber(row, 3, static_cast<double>(StrToFloat(difficulty)));
        } catch (const ConvertError&) {
            put(row, 3, difficulty);
        }
        sheet.SetNumberFormat({row, 3, row, 3}, "0.000");
    }
    put(row, Col(3), entry.name);
    put(row, Col(4), entry.birthYear);
    put(row, Col(6), entry.club);
    int last = row;
    for (const std::string& line : entry.roster) put(++last, Col(3), Trim(line));
    lastRow_ = last;
    nextRow_ = last + 2;
}

// Call this after the last entry: the credit line takes the row where the next entry would start.
// The column fit begins at row 8, so the long titles above do not widen the first column.
FileResult StartListWorkbook::SaveAs(const std::filesystem::path& path) {
    Worksheet& sheet = book_.ActiveSheet();
    const int lastCol = Col(6);
    for (int row = 2; row <= 4; ++row) {
        const CellRange title{row, 1, row, lastCol};
        sheet.Merge(title);
        sheet.SetHorizontalAlignment(title, HAlign::Centre);
    }
    sheet.AutoFit({8, 1, lastRow_, lastCol});
    sheet.SetValue(lastRow_ + 2, 1, "'" + std::string(kCreditLine));
    return book_.SaveAs(path);
}

}  // namespace tw
