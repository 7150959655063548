/*
 * Lays a coach card out on one worksheet, saves it, reads it back from the same cells, and handles
 * the file names and the Sheets folder around that. BuildCoachCardSheet and ReadCoachCardSheet
 * share fixed positions: header values in column D of rows 2 to 7, elements from row
 * kCardFirstSheetRow, each grid column one further right on the sheet. A change to one side needs
 * the same change on the other. For a card loaded from elsewhere, LoadReplacesSheetsCard has to be
 * asked before CopyCardIntoSheets, which overwrites without asking. Most failures come back as
 * message text for the coach.
 */
#include "cardeditor/card_workbook.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "cardeditor/card_editing.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/files/data_path.h"
#include "platform/files/file_read.h"
#include "platform/text/check_code.h"
#include "platform/xlsx/workbook_reader.h"

namespace tw::cardeditor {
namespace {

namespace fs = std::filesystem;

constexpr int kSilver = ColorRgb(192, 192, 192);
constexpr int kValueBlue = ColorRgb(0, 128, 255);
constexpr int kWhite = ColorRgb(255, 255, 255);
constexpr int kLastElementSheetRow = kCardFirstSheetRow + kCardRows - 1;  // 35

CellRange Cells(int firstRow, int firstCol, int lastRow, int lastCol) {
    return {firstRow, firstCol, lastRow, lastCol};
}

void Outline(Worksheet& sheet, const CellRange& range) {
    for (BorderItem edge :
         {BorderItem::EdgeLeft, BorderItem::EdgeTop, BorderItem::EdgeBottom, BorderItem::EdgeRight})
        sheet.SetBorder(range, edge, BorderWeight::Thick);
}

void Grid(Worksheet& sheet, const CellRange& range) {
    Outline(sheet, range);
    sheet.SetBorder(range, BorderItem::InsideVertical, BorderWeight::Thick);
    sheet.SetBorder(range, BorderItem::InsideHorizontal, BorderWeight::Thick);
}

// A text cell whatever it looks like: a club named "1234" or a bonus "1E2" must come back as
// written, not as the number the spreadsheet would make of it.
void SetText(Worksheet& sheet, int row, int col, std::string_view text) {
    // The apostrophe marks the cell as text. An empty text goes in without it, so that no lone
    // mark is written.
    sheet.SetValue(row, col, text.empty() ? std::string() : "'" + std::string(text));
}

// An error number of 0 is reported as EIO, because strerror(0) would describe a success in the
// middle of a failure message.
std::string ErrorText(int error) { return std::strerror(error != 0 ? error : EIO); }

// Compares the folders themselves and not their spelling, so a relative and an absolute path to
// the same folder match. When the comparison fails, for instance because the folder does not exist
// yet, the file counts as outside.
bool InFolder(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    return fs::equivalent(file.parent_path(), folder, ec);
}

}  // namespace

// Blanks matter only for the test: text that is not blank is checked exactly as given, outer
// spaces included.
std::string CheckValue(std::string_view joined) {
    if (Trim(joined).empty()) return {};
    return CheckCode(joined);
}

// TIME and PART stay out of the value. The cells are joined without separators, so EL "3" and DD
// "2.500" with nothing between them are checked as "32.500". Since EL is part of it, renumbering
// the elements changes the value.
std::string RowCheckValue(const StringGrid& elements, int row) {
    std::string joined;
    for (int col = kColElement; col <= kColDD; ++col) joined += elements.Cell(col, row);
    return CheckValue(joined);
}

std::string_view PhaseName(bool finals) { return finals ? "FINALS" : "PRELIMS"; }

std::string CoachCardName(const CoachCard& card, const Edition& edition) {
    std::string name = std::string(edition.EventName(card.event)) + "-" +
                       std::string(PhaseName(card.finals)) + "-" + card.federation + "-" +
                       card.competitors;
    if (!Trim(card.ageGroup).empty()) name = card.ageGroup + "-" + name;
    return SafeFileName(name);
}

std::string CardSheetName(std::string_view cardName) {
    std::string name(cardName.substr(0, 30));
    for (char& c : name)
        if (c == '[' || c == ']') c = '_';
    // Done after the cut to 30 characters, because the cut itself can leave an apostrophe at the
    // end.
    if (!name.empty() && name.front() == '\'') name.front() = '_';
    if (!name.empty() && name.back() == '\'') name.back() = '_';
    return name.empty() ? std::string("Sheet1") : name;
}

fs::path SheetsFolder(const fs::path& programFolder) { return programFolder / "Sheets"; }

fs::path ProposedCardPath(const fs::path& sheetsFolder, std::string_view cardName) {
    std::string path = (sheetsFolder / std::string(cardName)).string();
    // The 5 is the length of ".xlsx". A path of 213 characters makes 218 and is kept; one of 214
    // is cut to 210 and ends up 215 long, folder included.
    if (path.size() + 5 > kMaxCardPathLength) path.resize(210);
    path += ".xlsx";
    return path;
}

std::optional<fs::path> CutCardPath(const fs::path& chosen) {
    const std::string path = chosen.string();
    if (path.size() <= kMaxCardPathLength) return std::nullopt;
    // A path over 218 characters still has at least 214 once five are dropped for the extension,
    // so the result is always 210 + 5 = 215 long.
    return path.substr(0, path.size() - 5).substr(0, 210) + ".xlsx";
}

std::string CardPathCutMessage(const fs::path& cut) {
    return "The full file name and path cannot exceed 218 characters.\rThe file will be "
           "truncated to;\r" +
           cut.string();
}

// Works from the top of the sheet to the bottom, with broad formats first and exceptions after
// them. A WorkbookError thrown on the way is left to the caller; SaveCoachCardSheet turns it into
// a message.
Workbook BuildCoachCardSheet(const CoachCard& card, const Edition& edition,
                             const CellWritten& cellWritten) {
    const bool earlier = edition.Earlier();
    Workbook book;
    Worksheet& sheet = book.ActiveSheet();
    sheet.SetName(CardSheetName(CoachCardName(card, edition)));
    sheet.SetLeftMargin(0.5);
    sheet.SetRightMargin(0.5);
    // The coach prints the card on one sheet of paper: the columns are shrunk to its width
    // whatever the printer's paper and margins.
    sheet.SetFitToPagesWide(1);

    // The title.
    const CellRange title = Cells(1, 1, 1, 8);
    sheet.Merge(title);
    sheet.SetValue(1, 1, earlier ? "COACH CARD    " : "2024 | COACH CARD    ");
    sheet.SetRowHeight(1, 45);
    sheet.SetInteriorColor(title, earlier ? ColorRgb(158, 76, 132) : ColorRgb(50, 40, 97));
    sheet.SetFontName(title, "Arial");
    sheet.SetFontSize(title, 18);
    sheet.SetBold(title, true);
    sheet.SetFontColor(title, kWhite);
    sheet.SetHorizontalAlignment(title, HAlign::Right);
    sheet.SetVerticalAlignment(title, VAlign::Centre);
    Outline(sheet, title);

    // Reaches down to row 60 to take in the signature lines as well. It must come before the
    // element rows, whose DECLARED DIFFICULTY cells get their own font size later.
    const CellRange body = Cells(2, 1, 60, 8);
    sheet.SetFontName(body, "Arial");
    sheet.SetFontSize(body, 11);
    sheet.SetBold(body, true);

    // The header: a label block and a value block a row.
    const std::string eventText =
        std::string(PhaseName(card.finals)) + "  --  " + std::string(edition.EventName(card.event));
    // The order decides the sheet row, from 2 for the federation to 7 for the age group, and the
    // reader relies on it. The values are pointers, so `eventText` has to outlive the loop.
    const std::pair<std::string_view, const std::string*> header[] = {
        {"Club / Federation Name:", &card.federation},
        {"Competition:", &card.competition},
        {"Event:", &eventText},
        {"Theme:", &card.theme},
        {"Name of competitor(s):", &card.competitors},
        {"Age Group:", &card.ageGroup},
    };
    int row = 2;
    for (const auto& [label, value] : header) {
        const CellRange labelBlock = Cells(row, 1, row, 3);
        const CellRange valueBlock = Cells(row, 4, row, 8);
        sheet.Merge(labelBlock);
        sheet.Merge(valueBlock);
        sheet.SetValue(row, 1, label);
        SetText(sheet, row, 4, *value);
        sheet.SetFontColor(valueBlock, kValueBlue);
        Outline(sheet, labelBlock);
        Outline(sheet, valueBlock);
        ++row;
    }

    // The version marker the meet manager checks, invisible on the printed card.
    sheet.SetValue(8, 1, earlier ? "V2.0.1" : "V3.0.5");
    sheet.SetFontColor(Cells(8, 1, 8, 1), kWhite);

    const CellRange banner = Cells(9, 1, 9, 8);
    sheet.Merge(banner);
    sheet.SetValue(9, 1, "ELEMENTS IN ORDER OF PERFORMANCE");
    sheet.SetHorizontalAlignment(banner, HAlign::Centre);
    Outline(sheet, banner);

    constexpr std::string_view kHeadings[] = {
        "TIME", "PART", "EL", "BASE\nMARK", " DECLARED DIFFICULTY", " BONUS", "DD", "TC"};
    for (int col = 1; col <= 8; ++col) {
        const CellRange cell = Cells(10, col, 10, col);
        sheet.SetValue(10, col, kHeadings[col - 1]);
        sheet.SetInteriorColor(cell, kSilver);
        sheet.SetHorizontalAlignment(cell, col == 5 || col == 6 ? HAlign::Left : HAlign::Centre);
        Outline(sheet, cell);
    }
    sheet.SetWrapText(Cells(10, 4, 10, 4), true);  // "BASE" over "MARK"
    // Two lines of the headings' font: a row of one line would spill "BASE" into the banner.
    sheet.SetRowHeight(10, 30);

    // The element rows: EL and DD typed, so that they are numbers on the sheet; the other
    // cells as text.
    const CellRange rows = Cells(kCardFirstSheetRow, 1, kLastElementSheetRow, 7);
    sheet.SetFontColor(rows, kValueBlue);
    for (int col : {1, 3, 4, 7})
        sheet.SetHorizontalAlignment(Cells(kCardFirstSheetRow, col, kLastElementSheetRow, col),
                                     HAlign::Centre);
    sheet.SetNumberFormat(Cells(kCardFirstSheetRow, 7, kLastElementSheetRow, 7), "0.000");
    const StringGrid& elements = card.elements;
    // 25 rows of 7 columns, TIME to DD, make 175 progress steps; the check values are not counted.
    constexpr int kElementCells = kCardRows * (kColDD - kColTime + 1);
    int written = 0;
    for (int element = 1; element <= kCardRows; ++element) {
        const int sheetRow = element + kCardFirstSheetRow - 1;
        for (int col = kColTime; col <= kColDD; ++col) {
            const std::string& text = elements.Cell(col, element);
            if (col == kColElement || col == kColDD)
                sheet.SetValue(sheetRow, col + 1, text);
            else
                SetText(sheet, sheetRow, col + 1, text);
            if (cellWritten) cellWritten(++written, kElementCells);
        }
        const std::string& declared = elements.Cell(kColDeclared, element);
        // Replaces the 11 points set for the whole body, so that a long difficulty fits its
        // column.
        sheet.SetFontSize(Cells(sheetRow, 5, sheetRow, 5), DifficultyFontSize(declared));
        const std::string check = RowCheckValue(elements, element);
        // The apostrophe keeps the value as text: a check value of "0012" would otherwise turn
        // into the number 12. A row with nothing to check gets no cell value.
        if (!check.empty()) sheet.SetValue(sheetRow, kCardCheckColumn, "'" + check);
    }
    const CellRange checks =
        Cells(kCardFirstSheetRow, kCardCheckColumn, kLastElementSheetRow, kCardCheckColumn);
    sheet.SetInteriorColor(checks, kSilver);
    sheet.SetFontColor(checks, kSilver);
    Grid(sheet, Cells(kCardFirstSheetRow, 1, kLastElementSheetRow, 8));

    sheet.SetValue(37, 1, "Club: " + std::string(64, '_'));
    sheet.SetValue(38, 1,
                   "Date: " + std::string(21, '_') + "    Signature: " + std::string(32, '_'));
    sheet.SetValue(39, 1, "Zor Coach Card Version: " + std::string(edition.version));

    // Only the BONUS column depends on the edition, at twice the width for the earlier one.
    const double widths[] = {10, 10, 6, 10, 27, earlier ? 18.0 : 9.0, 10, 6};
    for (int col = 1; col <= 8; ++col) sheet.SetColumnWidth(col, col, widths[col - 1]);
    return book;
}

// Building and saving fail in different ways, the first by a WorkbookError and the second by a
// FileResult, and both end as text for the coach. Nothing is written to `path` unless the whole
// workbook was built.
std::optional<std::string> SaveCoachCardSheet(const CoachCard& card, const Edition& edition,
                                              const fs::path& path,
                                              const CellWritten& cellWritten) {
    std::error_code ec;
    // The outcome is not looked at: an existing folder is no error, and if the folder could not be
    // made, SaveAs fails and supplies the message.
    fs::create_directory(path.parent_path(), ec);  // the Sheets folder, one level
    Workbook book;
    try {
        book = BuildCoachCardSheet(card, edition, cellWritten);
    } catch (const WorkbookError& e) {
        return std::string("The Coach Card could not be saved.\r") + e.what();
    }
    if (const FileResult result = book.SaveAs(path); !result)
        return "The Coach Card could not be saved to\r" + path.string() + "\r" +
               ErrorText(result.error);
    return std::nullopt;
}

// Fills the card step by step and gives it up at the first DD that is not a number. Only the event
// is taken from `current`. The version marker in A8 and the check values in column H are not read,
// and EL is taken as the sheet has it.
LoadedCard ReadCoachCardSheet(const fs::path& path, const Edition& edition,
                              const CoachCard& current) {
    LoadedCard loaded;
    const OpenedWorkbook book = ReadWorkbook(path);
    if (!book) {
        loaded.error = "The Coach Card could not be loaded.\r" + book.error;
        return loaded;
    }
    const ReadSheet& sheet = book.sheets[static_cast<size_t>(book.activeSheet)];
    // Used for the element cells only; the header fields are taken with their blanks.
    auto text = [&](int row, int col) { return Trim(sheet.Value(row, col)); };

    CoachCard& card = loaded.card;
    card.event = current.event;
    card.federation = sheet.Value(2, 4);
    card.competition = sheet.Value(3, 4);
    const std::string eventText = UpperCase1252(sheet.Value(4, 4));
    // Whatever does not contain "PRELIM" in any case is taken as finals, a blank cell included.
    card.finals = eventText.find("PRELIM") == std::string::npos;
    // Both names of each event are tried, in upper case on both sides. The break leaves only the
    // inner loop, so later tags are still tested and the highest one that matches wins.
    for (int tag = 1; tag <= kEventCount; ++tag) {
        const size_t i = static_cast<size_t>(tag - 1);
        for (std::string_view name : {edition.eventNames[i], edition.eventNamesAlt[i]}) {
            if (eventText.find("--  " + UpperCase1252(name)) != std::string::npos) {
                card.event = tag;
                break;
            }
        }
    }
    card.theme = sheet.Value(5, 4);
    card.competitors = sheet.Value(6, 4);
    card.ageGroup = sheet.Value(7, 4);

    for (int element = 1; element <= kCardRows; ++element) {
        const int sheetRow = element + kCardFirstSheetRow - 1;
        for (int col = kColTime; col <= kColDD; ++col)
            card.elements.SetCell(col, element, text(sheetRow, col + 1));
        std::string dd = card.elements.Cell(kColDD, element);
        if (!dd.empty()) {
            // A decimal comma is accepted: "2,5" becomes "2.5" and is stored as "2.500". `dd` is a
            // copy, so the error message can still quote the cell as it stands on the sheet.
            dd = ReplaceAll(",", ".", dd);
            long double value = 0;
            try {
                value = StrToFloat(dd);
            } catch (const ConvertError&) {
                loaded.error = "The DD of element " + std::to_string(element) + " (\"" +
                               card.elements.Cell(kColDD, element) +
                               "\") is not a number.\rThe Coach Card was not loaded:\r" +
                               path.string();
                // The header and the earlier rows are already filled in here; the reset keeps a
                // half-read card from reaching the caller.
                loaded.card = CoachCard{};
                return loaded;
            }
            card.elements.SetCell(kColDD, element, FormatFloat("0.000", value));
        }
        card.elements.SetCell(kColBaseMark, element,
                              UpperCase1252(card.elements.Cell(kColBaseMark, element)));
        for (int col : {kColDeclared, kColBonus}) {
            const std::string& cell = card.elements.Cell(col, element);
            if (cell.empty()) continue;
            // The whole cell is kept, with all its brackets, when it contains "Thr(2)". In the
            // earlier edition the same text becomes "Thr2".
            if (!edition.Earlier() && cell.find("Thr(2)") != std::string::npos) continue;
            card.elements.SetCell(col, element, ReplaceAll(")", "", ReplaceAll("(", "", cell)));
        }
    }
    return loaded;
}

bool LoadReplacesSheetsCard(const fs::path& path, const fs::path& sheetsFolder) {
    const std::string name = path.filename().string();
    // A card that already lies in the Sheets folder would only find itself there, so no question
    // is needed.
    if (InFolder(path, sheetsFolder)) return false;
    const std::optional<fs::path> there = FindExisting(sheetsFolder, name);
    return there && IsFile(*there);
}

std::string ReplaceCardQuestion(const fs::path& path) {
    return "Coach Card : " + path.filename().string() + "\rAlready exists. Replace it?";
}

// Copies the file byte for byte instead of saving the card anew, so the copy does not show what
// was normalised while reading.
std::optional<std::string> CopyCardIntoSheets(const fs::path& path, const fs::path& sheetsFolder) {
    if (InFolder(path, sheetsFolder)) return std::nullopt;
    std::error_code ec;
    fs::create_directory(sheetsFolder, ec);
    int error = 0;
    const std::optional<std::string> bytes = ReadFileBytes(path, &error);
    // Starts as the outcome of the read and is replaced by that of the write only when there were
    // bytes to write, so one message serves both failures.
    FileResult result{error, path};
    if (bytes) {
        // A card already there is overwritten under the path FindExisting gives, the same lookup
        // LoadReplacesSheetsCard bases its answer on.
        const fs::path target = FindExisting(sheetsFolder, path.filename().string())
                                    .value_or(sheetsFolder / path.filename());
        result = WriteFileAtomic(target, *bytes);
    }
    if (result) return std::nullopt;
    return "The Coach Card could not be copied to\r" + sheetsFolder.string() + "\r" +
           ErrorText(result.error);
}

// Takes the files in the order given and stops at the first that fits. Extensions match in any
// case, and a folder or a missing file is passed over. An empty drop, or one without a fitting
// file, gives Nothing.
DroppedCard ChooseDroppedCard(const std::vector<fs::path>& files, const Edition& edition) {
    for (const fs::path& file : files) {
        const std::string extension = UpperCase1252(file.extension().string());
        // The flag depends on the number of files dropped, not of workbooks: a text note and one
        // workbook together also set it.
        if (extension == ".XLSX" && IsFile(file))
            return {DroppedCard::Workbook, file, files.size() > 1};
        if (edition.Earlier() && extension == ".COACHCARD" && IsFile(file))
            return {DroppedCard::CardText, file, false};
    }
    return {};
}

}  // namespace tw::cardeditor
