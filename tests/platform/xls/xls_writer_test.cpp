/*
 * Builds workbooks with the .xls writer, saves them in a temporary folder and lets a separate
 * reader describe the file as lines of text, which the tests look for by exact wording. The lines
 * are matched as a subset, so a test pins the facts it names and passes over extra ones. Two tests
 * go beneath the workbook, to the compiled formula bytes and to the container alone. Rows and
 * columns count from 0 in the calls and the reader's lines, while addresses inside formulas count
 * rows from 1.
 */
#include "platform/xls/xls_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/files/temp_folder.h"
#include "platform/text/cp1252_literal.h"
#include "platform/xls/compound_file.h"
#include "platform/xls/xls_formula.h"
#include "support/reader_script.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::IsSupersetOf;


XlsFormat Title() {
    XlsFormat f;
    f.font = {.name = "Arial", .size = 16, .bold = true};
    f.alignH = XlsAlignH::Centre;
    f.alignV = XlsAlignV::Centre;
    return f;
}

// alignV stays unset, and the reader then reports vertical alignment 2, the bottom, where Title
// gives 1 for the centre.
XlsFormat Label() {
    XlsFormat f;
    f.font = {.name = "Arial", .size = 12, .underline = true};
    f.alignH = XlsAlignH::Left;
    return f;
}

// One SetBorder call covers all four sides: the reader lists 1,1,1,1 and then 64, the colour of a
// border whose borderColor is not set.
XlsFormat Box() {
    XlsFormat f;
    f.font = {.name = "Arial", .size = 10, .bold = true};
    f.alignH = XlsAlignH::Centre;
    f.alignV = XlsAlignV::Centre;
    f.SetBorder(XlsBorder::Thin);
    return f;
}

// Colours come back as palette indexes, Grey40 as 55 and White as 9. The white fill is a real one,
// pattern 1, unlike the pattern 0 of a cell with no fill.
XlsFormat MarkInput() {
    XlsFormat f;
    f.font = {.name = "Calibri", .size = 11};
    f.alignH = XlsAlignH::Centre;
    f.SetBorder(XlsBorder::Thin);
    f.borderColor = XlsColor::Grey40;
    f.fill = XlsColor::White;
    f.numFormat = "0.00";
    return f;
}

XlsFormat Warning() {
    XlsFormat f;
    f.font = {.name = "Calibri", .size = 11, .bold = true, .color = XlsColor::Red};
    f.fill = XlsColor::Yellow;
    f.wrap = true;
    f.numFormat = "0.000";
    return f;
}

// Every feature the workbooks use, on two sheets, as an independent reader sees it.
TEST(XlsWriter, AReaderFindsCellsLooksLayoutAndPageSetUp) {
    XlsWriter book;
    XlsSheet& graph = book.AddSheet("Figure 1");
    graph.SetMarginLeft(0.5);
    graph.SetMarginRight(0.5);
    graph.SetMarginTop(0.5);
    graph.SetMarginBottom(0.5);
    graph.SetDisplayGridlines(false);
    graph.SetPaper(XlsPaper::A4);
    graph.SetLandscape(true);
    // Widths are in characters and stored in 256ths: 6.5 becomes 1664 and 10 becomes 2560. Width 0
    // hides the column, the final 1 in the reader's line.
    graph.SetCol(0, 0, 6.5);
    graph.SetCol(1, 10, 10);
    graph.SetCol(11, 11, 0);
    // Heights are in points and stored in twentieths, so 20 becomes 400.
    graph.SetRow(1, 20);
    graph.SetRow(7, 30);
    // Height 0 hides the row; the reader still finds a height of 255 beside the hidden mark.
    graph.SetRow(35, 0);
    // Both rows come before both columns: row 1 to 1, columns 0 to 10. The title goes into the
    // first cell of the merge.
    graph.SetMerge(1, 1, 0, 10);
    graph.WriteStr(1, 0, "FIGURE GRAPH SHEET", Title());
    // The _w literal holds Windows-1252 bytes, while the reader's line has the same letters as
    // Unicode, so this also checks the conversion.
    graph.WriteStr(4, 0, "Figure Name: Barracuda Écarteur €"_w, Label());
    graph.WriteStr(7, 0, "Comp # SCR-7", Box());
    // A format without a value still makes a cell, which the reader reports as blank with the full
    // look of Box.
    graph.SetCellFormat(7, 1, Box());
    graph.WriteNum(8, 0, 7.5, MarkInput());
    graph.WriteNum(8, 1, 0.35, Warning());
    graph.SetHorPageBreak(28);
    graph.SetHorPageBreak(56);

    // No layout is set on this sheet, so its expected lines pin the defaults (gridlines on, paper
    // 1, portrait) and show that the first sheet's settings do not carry over.
    XlsSheet& scores = book.AddSheet("Scores");
    scores.WriteNum(0, 0, 12);
    scores.WriteStr(0, 1, "FIGURE GRAPH SHEET");

    TempFolder folder;
    const fs::path file = folder.Path() / "graph.xls";
    ASSERT_TRUE(book.Save(file));
    EXPECT_THAT(ReaderFacts(XlsReader(), file),
                IsSupersetOf({
                    "sheet 0 Figure 1",
                    "sheet 1 Scores",
                    "cell 0 1 0 text FIGURE GRAPH SHEET",
                    "look 0 1 0 font=Arial,16,1,0,32767 align=2,1,0 border=0,0,0,0,0 fill=0,64 "
                    "format=General",
                    "cell 0 4 0 text Figure Name: Barracuda \u00C9carteur \u20AC",
                    "look 0 4 0 font=Arial,12,0,1,32767 align=1,2,0 border=0,0,0,0,0 fill=0,64 "
                    "format=General",
                    "cell 0 7 0 text Comp # SCR-7",
                    "cell 0 7 1 blank ",
                    "look 0 7 1 font=Arial,10,1,0,32767 align=2,1,0 border=1,1,1,1,64 fill=0,64 "
                    "format=General",
                    "cell 0 8 0 number 7.5",
                    "look 0 8 0 font=Calibri,11,0,0,32767 align=2,2,0 border=1,1,1,1,55 fill=1,9 "
                    "format=0.00",
                    "cell 0 8 1 number 0.35",
                    "look 0 8 1 font=Calibri,11,1,0,10 align=0,2,1 border=0,0,0,0,0 fill=1,13 "
                    "format=0.000",
                    "merge 0 1 1 0 10",
                    "width 0 0 1664 0",
                    "width 0 10 2560 0",
                    "width 0 11 0 1",
                    "height 0 1 400 0",
                    "height 0 7 600 0",
                    "height 0 35 255 1",
                    "break 0 28",
                    "break 0 56",
                    "gridlines 0 0",
                    "setup 0 paper=9 portrait=0 margins=0.5,0.5,0.5,0.5",
                    "cell 1 0 0 number 12.0",
                    "cell 1 0 1 text FIGURE GRAPH SHEET",
                    "gridlines 1 1",
                    "setup 1 paper=1 portrait=1 margins=0.75,0.75,1,1",
                }));
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// The checking formulas of the raw-data workbooks, as an independent reader decompiles the
// stored tokens: functions, operators, texts, absolute and relative references, areas, and a
// name the workbook leaves to the one the sheet is copied into.
TEST(XlsWriter, FormulasAreStoredAsTokensThatDecompileToTheirText) {
    // Each pair holds the formula as typed and the text the reader rebuilds. They differ in
    // spelling only: the leading = goes, 11 comes back as 11.0, and the blank before an inner IF
    // is dropped. The empty argument in IF(A1,,...) and the doubled quotes must survive.
    const std::pair<const char*, const char*> cases[] = {
        {R"f(=IF(ISNUMBER(J8)=FALSE,"",IF(J8>11,"11 MAX","-")))f",
         R"f(IF(ISNUMBER(J8)=FALSE,"",IF(J8>11.0,"11 MAX","-")))f"},
        {R"f(=15-COUNTA(F3,J3,J4,F6,F8,F14:F18,F25:F29))f",
         R"f(15.0-COUNTA(F3,J3,J4,F6,F8,F14:F18,F25:F29))f"},
        {R"f(="("&TEXT(J6*J8,"0")&" Elem + "&TEXT(J6*3,"0")&" Impr)")f",
         R"f("("&TEXT(J6*J8,"0")&" Elem + "&TEXT(J6*3.0,"0")&" Impr)")f"},
        {R"f(=COUNTIF(N40:N985,"ok")+COUNTIF(N40:N985,".")+COUNTIF(N40:N985,"-"))f",
         R"f(COUNTIF(N40:N985,"ok")+COUNTIF(N40:N985,".")+COUNTIF(N40:N985,"-"))f"},
        {R"f(=IF(P15>0,"Please check input!",IF(P14=P13,"Done!", IF(P14<P13,"Please input data","CLEAR excess lines"))))f",
         R"f(IF(P15>0.0,"Please check input!",IF(P14=P13,"Done!",IF(P14<P13,"Please input data","CLEAR excess lines"))))f"},
        {R"f(=IF(ISBLANK(D13),"-",VLOOKUP(D13,Federations,2)))f",
         R"f(IF(ISBLANK(D13),"-",VLOOKUP(D13,Federations,2.0)))f"},
        {R"f(=IF(C40>$J$6,IF(COUNT(F40:J40)=0,"-","<= Please clear inputs"),IF(T40<=$J$8,IF(AND(COUNT(F40:J40)=5,ISNUMBER(J40+I40+H40+G40+F40)),IF(AND(F40>=0,F40<=10,G40>=0),"ok","<= scores must be numbers from 0 to 10"),"<= Please input 5 scores as numbers"),IF(COUNT(F40:J40)=0,".","Please clear excess line"))))f",
         R"f(IF(C40>$J$6,IF(COUNT(F40:J40)=0.0,"-","<= Please clear inputs"),IF(T40<=$J$8,IF(AND(COUNT(F40:J40)=5.0,ISNUMBER(J40+I40+H40+G40+F40)),IF(AND(F40>=0.0,F40<=10.0,G40>=0.0),"ok","<= scores must be numbers from 0 to 10"),"<= Please input 5 scores as numbers"),IF(COUNT(F40:J40)=0.0,".","Please clear excess line"))))f"},
        {R"f(=IF(V19=0,".","Please input "&$V$18&" scores as numbers"))f",
         R"f(IF(V19=0.0,".","Please input "&$V$18&" scores as numbers"))f"},
        {R"f(=SUM(V13:W13)/2-$J6*(J$8+3.25)^2%)f", R"f(SUM(V13:W13)/2.0-$J6*(J$8+3.25)^2.0%)f"},
        {R"f(=-A1<>TRUE)f", R"f(-A1<>TRUE)f"},
        {R"f(=TEXT(C39,"0")&" - Or. /Name:")f", R"f(TEXT(C39,"0")&" - Or. /Name:")f"},
        {R"f(=IF(A1,,"Say ""hi"""))f", R"f(IF(A1,,"Say ""hi"""))f"},
    };
    XlsWriter book;
    XlsSheet& sheet = book.AddSheet("Scores");
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        // The index of the case is its row, which lets the checks below tie each rebuilt formula
        // to its own pair.
        sheet.WriteFormula(i, 2, cases[i].first);
    }
    TempFolder folder;
    const fs::path file = folder.Path() / "raw.xls";
    ASSERT_TRUE(book.Save(file));
    const std::set<std::string> facts = ReaderFacts(XlsReader(), file);
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        EXPECT_THAT(facts, Contains("formula 0 " + std::to_string(i) + " 2 " + cases[i].second));
        // No value until the opening program works it out.
        EXPECT_THAT(facts, Contains("cell 0 " + std::to_string(i) + " 2 text "));
    }
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// A reference a function sums is stored as the cells themselves; one an operator uses, as its
// value. Readers that work the formula out depend on the difference.
TEST(XlsFormula, ReferencesTakeTheClassTheirPlaceWants) {
    // $A1 fixes the column and leaves the row relative, so its last byte is 0x80; the wholly
    // relative A1:B2 has 0xC0 on both columns.
    const std::string tokens =
        xls::CompileFormula("=SUM(A1:B2)+$A1", [](std::u16string_view) { return 1; });
    // The bytes contain zeros, so the length must be given or the string would end at the first
    // one: 9 for the area, 4 for SUM, 5 for $A1 and 1 for the plus make 19.
    EXPECT_EQ(tokens, std::string("\x25\x00\x00\x01\x00\x00\xC0\x01\xC0"  // area A1:B2, reference
                                  "\x42\x01\x04\x00"                      // SUM of one argument
                                  "\x44\x00\x00\x00\x80"                  // $A1, value
                                  "\x03",                                 // +
                                  19));
}

// A formula the writer cannot store fails when it is written, naming the formula, and leaves
// the workbook as it was: the rest still saves and reads.
TEST(XlsWriter, AFormulaItCannotCompileIsAnErrorAtWriteTime) {
    // Each formula comes with a part of the reason its error must give. Limits are tried one step
    // past the end: row 65537 where the sheet has 65536.
    const std::pair<const char*, const char*> cases[] = {
        {"=SUMM(A1)", "unknown function SUMM"},
        {"=IF(A1,1", "\",\" or \")\" expected in IF"},
        {"=IF(A1,1,2,3)", "IF takes 2 to 3 arguments, not 4"},
        {"=COUNTIF(A1)", "COUNTIF takes 2 arguments, not 1"},
        {"=A1+", "it ends too soon"},
        {"=\"open", "a text has no closing quote"},
        {"=Scores!A1", "unexpected \"!\""},  // other sheets are not reached
        {"=A1:B", "a range must end with a cell"},
        {"=IW1", "\"IW1\" is not a cell of the sheet"},  // beyond the 256 columns
        {"=A65537", "\"A65537\" is not a cell of the sheet"},
        {"=#FOO", "unknown error value"},
        {"=(A1", "\")\" expected"},
        {"=1.2.3", "\"1.2.3\" is not a number"},
    };
    XlsWriter book;
    XlsSheet& sheet = book.AddSheet("Scores");
    // Every formula below is aimed at this same cell, so a failed write that cleared or replaced
    // it would show in the last check.
    sheet.WriteStr(0, 0, "kept");
    for (const auto& [formula, why] : cases) {
        try {
            sheet.WriteFormula(0, 0, formula);
            // ADD_FAILURE records the failure without leaving the test, so the remaining formulas
            // are still tried.
            ADD_FAILURE() << formula << " was compiled";
        } catch (const XlsError& e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(formula)) << formula;
            EXPECT_THAT(e.what(), testing::HasSubstr(why)) << formula;
        }
    }
    // A text inside a formula has its length in one byte, so 256 characters are one too many.
    EXPECT_THROW(sheet.WriteFormula(0, 0, "=\"" + std::string(256, 'x') + "\""), XlsError);
    // Indexes count from 0, so row 65536 and column 256 are the first ones outside the sheet.
    EXPECT_THROW(sheet.WriteStr(65536, 0, "x"), XlsError);
    EXPECT_THROW(sheet.WriteNum(0, 256, 1), XlsError);
    // Sheet names must differ by more than case, and "Scores" is taken. The next two names fail
    // for their brackets and for having 32 characters, one over the limit.
    EXPECT_THROW(book.AddSheet("SCORES"), XlsError);
    EXPECT_THROW(book.AddSheet("Figure [1]"), XlsError);
    EXPECT_THROW(book.AddSheet(std::string(32, 'x')), XlsError);

    TempFolder folder;
    const fs::path file = folder.Path() / "kept.xls";
    ASSERT_TRUE(book.Save(file));
    EXPECT_THAT(ReaderFacts(XlsReader(), file), Contains("cell 0 0 0 text kept"));
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// A results-size workbook: 5,000 rows whose thousands of distinct texts, Chinese ones among
// them, fill the shared string table past one record, so that texts continue across records.
TEST(XlsWriter, AResultsSizeWorkbookReadsBackToItsLastRow) {
    XlsWriter book(CodePage::Gbk);
    XlsSheet& sheet = book.AddSheet("Routine Results clubs");
    // These are GBK bytes, two for each of the three characters, and they match the code page
    // given to the workbook; the reader's line has the same characters as Unicode.
    const std::string chinese = "\xD6\xD0\xB9\xFA\xB6\xD3";  // "Chinese team" in GBK
    constexpr int kRows = 5000;
    for (int row = 0; row < kRows; ++row) {
        const std::string n = std::to_string(row);
        sheet.WriteStr(row, 0, "Swimmer number " + n + " of the championship");
        sheet.WriteStr(row, 1, chinese + n);
        sheet.WriteNum(row, 2, row + 0.25);
        // The row index counts from 0 and the address from 1: row 0 gets =C1*2 and row 4999 gets
        // =C5000*2, each pointing at the number just written beside it.
        sheet.WriteFormula(row, 3, "=C" + std::to_string(row + 1) + "*2");
    }
    TempFolder folder;
    const fs::path file = folder.Path() / "results.xls";
    ASSERT_TRUE(book.Save(file));
    // The size counts 5000 rows and 4 columns, the formula column included. A slip in a text that
    // continues across records would shift the later ones, so the last row is the one to check.
    EXPECT_THAT(
        ReaderFacts(XlsReader(), file, "--size"),
        IsSupersetOf({"size 0 5000 4", "cell 0 4999 0 Swimmer number 4999 of the championship",
                      "cell 0 4999 1 \u4E2D\u56FD\u961F4999", "cell 0 4999 2 4999.25"}));
}

// A stream longer than the header's list of allocation sectors reaches: the container chains
// further list sectors, and a reader finds the whole stream.
TEST(CompoundFile, AStreamOfManyMegabytesIsFoundWhole) {
    // With sectors of 512 bytes, one allocation sector maps 128 of them, or 64 KiB. The header
    // lists 109 allocation sectors, and 8 MiB needs at least 128.
    std::string stream(8 << 20, '\0');
    // 251 does not divide the sector size, so neighbouring sectors differ (512 % 251 is 10) and a
    // sector read out of order cannot pass for the right one.
    for (std::size_t i = 0; i < stream.size(); ++i) stream[i] = static_cast<char>(i % 251);
    TempFolder folder;
    WriteBytes(folder.Path() / "big.xls", xls::CompoundFile(u"Workbook", stream));
    // The bare stream is saved too, for the reader to compare with the one it takes out of the
    // container.
    WriteBytes(folder.Path() / "stream.bin", stream);
    EXPECT_THAT(ReaderFacts(XlsReader(), folder.Path() / "big.xls",
                            "--stream " + (folder.Path() / "stream.bin").string()),
                Contains("stream same"));
}

}  // namespace
}  // namespace tw
