#include "platform/xlsx/workbook.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/files/failing_calls.h"
#include "platform/files/temp_folder.h"
#include "platform/text/cell_text.h"
#include "platform/text/cp1252_literal.h"
#include "platform/xls/compound_file.h"
#include "platform/xls/xls_writer.h"
#include "platform/xlsx/number_format.h"
#include "platform/xlsx/workbook_reader.h"
#include "support/reader_script.h"
#include "support/environment_variable.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::IsSupersetOf;

const fs::path kTool = fs::path(TIDEWELL_TESTS) / "platform" / "xlsx" / "xlsx_tool.py";

CellRange R(std::string_view address) { return CellRange::Parse(address); }

// A card-like sheet: merged title, looks set range by range, typed values, widths, heights.
Workbook CoachCard() {
    Workbook book;
    Worksheet& sheet = book.ActiveSheet();
    sheet.SetName("Solo - Écarteur"_w);
    sheet.SetLeftMargin(36);
    sheet.SetRightMargin(36);
    sheet.Merge(R("A1:H1"));
    sheet.SetValue(1, 1, "2024 | COACH CARD    ");
    sheet.SetRowHeight(1, 45);
    sheet.SetInteriorColor(R("A1:H1"), ColorRgb(50, 40, 97));
    sheet.SetFontName(R("A1"), "Arial");
    sheet.SetFontSize(R("A1"), 18);
    sheet.SetBold(R("A1"), true);
    sheet.SetFontColor(R("A1"), ColorRgb(255, 255, 255));
    sheet.SetHorizontalAlignment(R("A1:H1"), HAlign::Right);
    sheet.SetVerticalAlignment(R("A1:H1"), VAlign::Centre);
    for (BorderItem edge : {BorderItem::EdgeLeft, BorderItem::EdgeTop, BorderItem::EdgeBottom,
                            BorderItem::EdgeRight}) {
        sheet.SetBorder(R("A1:H1"), edge, BorderWeight::Thick);
    }
    sheet.SetValue(10, 4, "BASE\nMARK");
    sheet.SetWrapText(R("D10"), true);
    sheet.SetValue(11, 3, "3");  // typed: a number
    sheet.SetValue(11, 7, "0.35");
    sheet.SetNumberFormat(R("G11"), "0.000");
    sheet.SetValue(11, 8, "'0123");  // the apostrophe keeps it text
    sheet.SetValue(12, 8, "12E4 ");  // a number, blanks and all
    sheet.SetValue(13, 8, "12 E4");  // not one
    sheet.SetNumber(14, 1, 7.5);
    sheet.SetBorder(R("A11:B12"), BorderItem::InsideVertical, BorderWeight::Thin);
    sheet.SetBorder(R("A11:B12"), BorderItem::InsideHorizontal, BorderWeight::Medium);
    sheet.SetColumnWidth(1, 2, 10);
    sheet.SetColumnWidth(5, 5, 27);
    sheet.SetColumnWidth(9, 9, 0);
    sheet.SetRowHeight(40, 0);
    return book;
}

TEST(Workbook, AnIndependentReaderFindsValuesLooksAndLayout) {
    TempFolder folder;
    const fs::path file = folder.Path() / "card.xlsx";
    ASSERT_TRUE(CoachCard().SaveAs(file));
    EXPECT_THAT(
        ReaderFacts(kTool, file),
        IsSupersetOf({
            "sheet 0 Solo - \u00C9carteur active=1 cell=A1",
            "cell 1 1 text 2024 | COACH CARD    ",
            // The reader shows a merged range's look on its first cell, with the outline
            // gathered from the edges of the range's cells.
            "look 1 1 font=Arial,18,1,FFFFFF fill=322861 align=right,center,0 "
            "border=thick,thick,thick,thick format=General",
            "merge A1:H1",
            "height 1 45 0",
            "cell 10 4 text BASE",  // the line feed ends openpyxl's printed line
            "look 10 4 font=Calibri,11,0,- fill=- align=None,None,1 border=None,None,None,None "
            "format=General",
            "cell 11 3 number 3",
            "cell 11 7 number 0.35",
            "look 11 7 font=Calibri,11,0,- fill=- align=None,None,0 border=None,None,None,None "
            "format=0.000",
            "cell 11 8 text 0123",
            "cell 12 8 number 120000",
            "cell 13 8 text 12 E4",
            "cell 14 1 number 7.5",
            "look 11 1 font=Calibri,11,0,- fill=- align=None,None,0 "
            "border=None,None,medium,thin format=General",
            "look 12 2 font=Calibri,11,0,- fill=- align=None,None,0 "
            "border=thin,medium,None,None format=General",
            "width A 10.7109 0",  // the library adds the padding of the standard font
            "width E 27.7109 0",
            "width I 0 1",
            "height 40 0 1",
            "margins 0.5,0.5",
        }));
}

TEST(Workbook, AutoFitTakesTheWidestShownValueOfEachColumn) {
    Workbook book;
    Worksheet& sheet = book.ActiveSheet();
    sheet.SetValue(1, 1, "Name");
    sheet.SetValue(2, 1, "A rather long club name");  // 23 characters
    sheet.SetValue(1, 2, "12.5");
    sheet.SetNumberFormat(R("B1"), "0.000");  // shows 12.500
    sheet.SetValue(3, 1, "An even longer text below the fitted rows");
    sheet.SetColumnWidth(3, 3, 40);
    sheet.AutoFit(R("A1:C2"));
    TempFolder folder;
    const fs::path file = folder.Path() / "fit.xlsx";
    ASSERT_TRUE(book.SaveAs(file));
    const std::set<std::string> facts = ReaderFacts(kTool, file);
    EXPECT_THAT(facts, IsSupersetOf({"width A 24.7109 0", "width B 7.71094 0"}));
    for (const std::string& fact : facts) EXPECT_FALSE(fact.starts_with("width C")) << fact;
}

TEST(Workbook, BadAddressesAndNamesAreRefused) {
    for (const char* address : {"", "A", "1A", "A0", "A1:", "A1:B", "XFE1", "A1048577", "A+1"}) {
        EXPECT_THROW(CellRange::Parse(address), WorkbookError) << address;
    }
    EXPECT_EQ(CellRange::Parse("$B$5"), (CellRange{5, 2, 5, 2}));
    EXPECT_EQ(CellRange::Parse("h35:a11"), (CellRange{11, 1, 35, 8}));
    Workbook book;
    Worksheet& sheet = book.ActiveSheet();
    EXPECT_THROW(sheet.SetName("Results [1]"), WorkbookError);
    EXPECT_THROW(sheet.SetName(std::string(32, 'x')), WorkbookError);
    EXPECT_THROW(sheet.SetValue(0, 1, "x"), WorkbookError);
    sheet.Merge(R("A1:C1"));
    EXPECT_THROW(sheet.Merge(R("C1:D2")), WorkbookError);
}

TEST(NumberFormat, ShowsNumbersAsTheCellsFormatDoes) {
    const std::tuple<double, const char*, const char*> cases[] = {
        {0.35, "0.000", "0.350"},
        {7, "General", "7"},
        {7.5, "", "7.5"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {-1234, "#,##0", "-1,234"},
        {0.125, "0.0%", "12.5%"},
        {12.5, "0", "13"},
        {45000, "dd/mm/yyyy", "45000"},
        {3.5, "0.00;[Red]-0.00", "3.50"},
        {0.1, "0.0", "0.1"},
    };
    for (const auto& [value, format, shown] : cases) {
        EXPECT_EQ(ShownNumber(value, format), shown) << value << " " << format;
    }
}

// Our own workbook, read back: values as the automation's Value gives them and texts as the
// sheet shows them.
TEST(ReadWorkbook, ReadsBackWhatTheWriterWrote) {
    TempFolder folder;
    const fs::path file = folder.Path() / "card.xlsx";
    ASSERT_TRUE(CoachCard().SaveAs(file));
    const OpenedWorkbook book = ReadWorkbook(file);
    ASSERT_TRUE(book) << book.error;
    ASSERT_EQ(book.sheets.size(), 1u);
    const ReadSheet& sheet = book.sheets[0];
    EXPECT_EQ(sheet.Name(), "Solo - Écarteur"_w);
    EXPECT_EQ(sheet.Value(1, 1), "2024 | COACH CARD    ");
    EXPECT_EQ(sheet.Value(10, 4), "BASE\nMARK");
    EXPECT_EQ(sheet.Value(11, 3), "3");
    EXPECT_EQ(sheet.Value(11, 7), "0.35");
    EXPECT_EQ(sheet.Text(11, 7), "0.350");
    EXPECT_EQ(sheet.Value(11, 8), "0123");
    EXPECT_EQ(sheet.Value(12, 8), "120000");
    EXPECT_EQ(sheet.Value(14, 1), "7.5");
    EXPECT_EQ(sheet.Value(2, 2), "");
    EXPECT_EQ(sheet.Value(500, 500), "");
    EXPECT_EQ(sheet.UsedRange(), (CellRange{1, 1, 14, 8}));
}

// The spreadsheet library makes the workbook in the temporary folder first: when that folder's
// disk is full, the save says so and the workbook of the last save stays.
TEST(Workbook, ASaveThatFindsTheDiskFullKeepsTheOldFileAndSaysWhy) {
    TempFolder folder;
    const fs::path file = folder.Path() / "card.xlsx";
    WriteBytes(file, "the card of the last save");
    TinyFileSystem disk(64 << 10);
    if (!disk.Mounted()) GTEST_SKIP() << "no file system of its own can be mounted here";
    disk.Fill(2048);
    const FileResult saved = [&] {
        const test::ScopedEnvironmentVariable tmpdir("TMPDIR", disk.Path().string());
        return CoachCard().SaveAs(file);
    }();
    EXPECT_FALSE(saved);
    EXPECT_EQ(saved.file, file);
    EXPECT_EQ(saved.Reason(), "No space left on device");
    EXPECT_EQ(ReadBytes(file), "the card of the last save");
    EXPECT_EQ(Entries(disk.Path()), std::set<std::string>{"filler"});
}

// The file format spells characters it cannot carry as "_xHHHH_": a text that holds such a
// sequence of its own, or as many characters as a cell holds, must still come back as typed.
TEST(ReadWorkbook, TextThatLooksLikeAnEscapeComesBackAsWritten) {
    const std::string texts[] = {"_x0041_",
                                 "Club_x00E9_Nord",
                                 "_x005F_",
                                 "__x0041__x0042_",
                                 "_x12_",
                                 "_X0041_",
                                 "a_x004",
                                 std::string(kMaxCellCharacters, 'x')};
    TempFolder folder;
    const fs::path file = folder.Path() / "escapes.xlsx";
    Workbook book;
    int row = 1;
    for (const std::string& text : texts) book.ActiveSheet().SetValue(row++, 1, "'" + text);
    ASSERT_TRUE(book.SaveAs(file));
    const OpenedWorkbook read = ReadWorkbook(file);
    ASSERT_TRUE(read) << read.error;
    row = 1;
    for (const std::string& text : texts) EXPECT_EQ(read.sheets[0].Value(row++, 1), text);
}

// A text longer than a cell holds is refused by both writers with the same sentence, before
// anything is saved, rather than cut short or left out.
TEST(CellText, BothWritersRefuseATextLongerThanACellHolds) {
    const std::string fits(kMaxCellCharacters, 'x');
    const std::string over = fits + std::string("é"_w);
    const std::string said =
        "The text for cell B3 has 32768 characters; a cell holds at most 32767.";
    Workbook xlsx;
    EXPECT_NO_THROW(xlsx.ActiveSheet().SetValue(3, 2, fits));
    XlsWriter xls;
    XlsSheet& sheet = xls.AddSheet("Sheet1");
    EXPECT_NO_THROW(sheet.WriteStr(2, 1, fits));
    try {
        xlsx.ActiveSheet().SetValue(3, 2, over);
        ADD_FAILURE() << "the .xlsx writer took the text";
    } catch (const WorkbookError& error) {
        EXPECT_EQ(error.what(), said);
    }
    try {
        sheet.WriteStr(2, 1, over);
        ADD_FAILURE() << "the .xls writer took the text";
    } catch (const XlsError& error) {
        EXPECT_EQ(error.what(), said);
    }
}

// A control character that came in with a name (an ESC pasted into a group's name, a NUL) is
// no part of any cell either writer makes; a tab stays, and a line feed, which breaks the
// cell's lines.
TEST(CellText, BothWritersLeaveControlCharactersOut) {
    TempFolder folder;
    constexpr char kTyped[] = "\0\x01\x1B\x1F\x7F\r\xC2ge\x1B 13-15\tA\nB\a";
    const std::string typed(kTyped, sizeof kTyped - 1);
    Workbook xlsx;
    xlsx.ActiveSheet().SetValue(1, 1, "'" + typed);
    xlsx.ActiveSheet().SetValue(2, 1, "\x1B\a");
    ASSERT_TRUE(xlsx.SaveAs(folder.Path() / "cells.xlsx"));
    const OpenedWorkbook read = ReadWorkbook(folder.Path() / "cells.xlsx");
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.sheets[0].Value(1, 1), "\xC2ge 13-15\tA\nB");
    EXPECT_EQ(read.sheets[0].Value(2, 1), "");

    XlsWriter xls;
    xls.AddSheet("Sheet1").WriteStr(0, 0, "\xC2ge\x1B 13-15\x7F\a");
    ASSERT_TRUE(xls.Save(folder.Path() / "cells.xls"));
    EXPECT_THAT(ReaderFacts(fs::path(TIDEWELL_TESTS) / "platform" / "xls" / "read_xls.py",
                            folder.Path() / "cells.xls"),
                Contains("cell 0 0 0 text Âge 13-15"));
}

class ReadWorkbookFixtures : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder;
        made_ = ReaderFacts(kTool, folder_->Path(), "--make");
    }
    static void TearDownTestSuite() { delete folder_; }
    static fs::path File(const std::string& name) {
        EXPECT_THAT(made_, Contains(name));
        return folder_->Path() / name;
    }

    static inline TempFolder* folder_ = nullptr;
    static inline std::set<std::string> made_;
};

// A workbook another program saved: sheet names, the sheet and cell that were active, shared
// strings, numbers, booleans, a formula saved without a value.
TEST_F(ReadWorkbookFixtures, ReadsAWorkbookAnotherProgramSaved) {
    const OpenedWorkbook book = ReadWorkbook(File("openpyxl.xlsx"));
    ASSERT_TRUE(book) << book.error;
    ASSERT_EQ(book.sheets.size(), 2u);
    EXPECT_EQ(book.sheets[0].Name(), "Figures");
    EXPECT_EQ(book.sheets[0].Value(1, 1), "Barracuda");
    EXPECT_EQ(book.sheets[0].Value(2, 2), "Penalty");
    EXPECT_EQ(book.sheets[0].ActiveCell(), (std::pair{1, 1}));
    EXPECT_EQ(book.activeSheet, 1);
    const ReadSheet& scores = book.sheets[1];
    EXPECT_EQ(scores.Name(), "Scores");
    EXPECT_EQ(scores.ActiveCell(), (std::pair{3, 3}));
    EXPECT_EQ(scores.Value(3, 1), "# 12");
    EXPECT_EQ(scores.Value(3, 2), "7.5");
    EXPECT_EQ(scores.Value(3, 3), "TRUE");
    EXPECT_EQ(scores.Value(3, 4), "");
    EXPECT_EQ(scores.Text(3, 5), "0.350");
    EXPECT_EQ(scores.Value(3, 6), "Écarteur €"_w);
    EXPECT_EQ(scores.UsedRange(), (CellRange{3, 1, 9, 8}));
}

// A row may fill every column of the sheet: the cells without an address take the next one.
TEST_F(ReadWorkbookFixtures, AFullRowReadsToTheLastColumn) {
    const OpenedWorkbook book = ReadWorkbook(File("full_row.xlsx"));
    ASSERT_TRUE(book) << book.error;
    EXPECT_EQ(book.sheets[0].Value(1, 16384), "1");
    EXPECT_EQ(book.sheets[0].UsedRange(), (CellRange{1, 1, 1, 16384}));
}

// Whatever the file holds, the reader answers with a sentence, never a crash.
TEST_F(ReadWorkbookFixtures, AFileThatIsNoGoodWorkbookGivesAClearError) {
    const fs::path text = folder_->Path() / "notes.xlsx";
    WriteBytes(text, "Club\tName\r\n");
    const fs::path empty = folder_->Path() / "empty.xlsx";
    WriteBytes(empty, "");
    const fs::path locked = folder_->Path() / "locked.xlsx";
    WriteBytes(locked, xls::CompoundFile(u"EncryptedPackage", std::string(5000, 'x')));
    const fs::path binary = folder_->Path() / "old.xlsx";
    XlsWriter old;
    old.AddSheet("Scores").WriteStr(0, 0, "x");
    ASSERT_TRUE(old.Save(binary));

    const std::pair<fs::path, std::string> cases[] = {
        {folder_->Path() / "missing.xlsx", "The file cannot be read: No such file or directory."},
        {text, "The file is not a spreadsheet workbook."},
        {empty, "The file is not a spreadsheet workbook."},
        {File("plain_zip.xlsx"), "The file is not a spreadsheet workbook."},
        {File("cut_short.xlsx"), "The workbook is damaged or incomplete."},
        {File("bad_xml.xlsx"), "The workbook is damaged or incomplete."},
        {File("no_workbook_part.xlsx"), "The workbook is damaged or incomplete."},
        {File("bad_string_index.xlsx"), "The workbook is damaged or incomplete."},
        // Past the sheet's last column, however the cells are written.
        {File("long_row.xlsx"), "The workbook is damaged or incomplete."},
        {File("one_past_row.xlsx"), "The workbook is damaged or incomplete."},
        {File("repeated_cell.xlsx"), "The workbook is damaged or incomplete."},
        {locked, "The workbook is locked with a password."},
        {binary, "The file is an older .xls workbook; only .xlsx workbooks can be read."},
    };
    for (const auto& [file, error] : cases) {
        const OpenedWorkbook book = ReadWorkbook(file);
        EXPECT_FALSE(book) << file;
        EXPECT_EQ(book.error, error) << file;
        EXPECT_TRUE(book.sheets.empty()) << file;
    }
}

// Every cut and a spread of damaged bytes: the reader reads the workbook or says why not.
TEST_F(ReadWorkbookFixtures, NoCutOrDamagedByteMakesTheReaderFail) {
    const std::string whole = ReadBytes(File("openpyxl.xlsx"));
    const fs::path file = folder_->Path() / "damaged.xlsx";
    for (std::size_t at = 0; at < whole.size(); at += 53) {
        WriteBytes(file, whole.substr(0, at));
        const OpenedWorkbook cut = ReadWorkbook(file);
        EXPECT_FALSE(cut) << "cut at " << at;
        std::string flipped = whole;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
        WriteBytes(file, flipped);
        const OpenedWorkbook damaged = ReadWorkbook(file);
        EXPECT_TRUE(damaged ? damaged.sheets.size() == 2 : !damaged.error.empty()) << at;
    }
}

}  // namespace
}  // namespace tw
