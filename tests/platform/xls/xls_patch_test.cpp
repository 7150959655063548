#include "platform/xls/xls_patch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/files/atomic_write.h"
#include "platform/files/file_read.h"
#include "platform/files/temp_folder.h"
#include "platform/xls/biff_bytes.h"
#include "platform/xls/compound_file.h"
#include "platform/xls/xls_writer.h"
#include "support/reader_script.h"

// The announcer workbooks are made by another writer (xlwt, through the project's own
// generator script) and read back by another reader (xlrd): what they hold besides the texts
// written must come through untouched.

namespace tw {
namespace {

namespace fs = std::filesystem;
using xls::Set32;

const fs::path kGenerator =
    fs::path(TIDEWELL_TESTS) / ".." / "scripts" / "make_announcer_templates.py";

// The generator's 3-panel workbook, in `folder`.
std::string Template(const TempFolder& folder) {
    const std::string command =
        "/usr/bin/python3 '" + kGenerator.string() + "' '" + folder.Path().string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    return ReadFileBytes(folder.Path() / "Announcer_Sheet_3Panel40.xls").value_or("");
}

// The facts a line of the reader states of the first sheet's cell `row`, `col`, if any.
bool AboutCell(const std::string& fact, int row, int col) {
    const std::string at = " 0 " + std::to_string(row) + " " + std::to_string(col) + " ";
    return (fact.starts_with("cell") || fact.starts_with("look")) &&
           fact.compare(4, at.size(), at) == 0;
}

TEST(XlsPatch, WritesTheTextsAndKeepsEverythingElse) {
    TempFolder folder;
    const std::string original = Template(folder);
    ASSERT_FALSE(original.empty());
    const std::string longLine =
        "Welcome, Ladies and Gentlemen to the " + std::string(300, 'x') + " Championships";
    const std::vector<XlsTextCell> cells = {
        {0, 0, "12 and Under Team Final"},              // a text cell
        {3, 1, longLine},                               // the first of a run of blanks
        {6, 1, "L’événement de ce matin est: Équipe"},  // the first of another run
        {4, 4, "inside a run"},                         // the middle of a run
        {10, 1, "Smith Ann"},                           // a formatted blank cell
        {10, 7, "Roy Zoé"},                             // the last of a row
        {19, 2, "Referee Rae"},                         // read by a formula
        {40, 3, "a row of its own"},                    // no cell, no row before
        {9, 3, "Artistic Impression "},                 // the same text as before
        {11, 1, " "},
        {12, 1, " "},
    };
    XlsPatchError error{};
    const std::optional<std::string> patched = SetFirstSheetTexts(original, cells, &error);
    ASSERT_TRUE(patched);
    ASSERT_TRUE(WriteFileAtomic(folder.Path() / "patched.xls", *patched));

    const std::set<std::string> before =
        ReaderFacts(XlsReader(), folder.Path() / "Announcer_Sheet_3Panel40.xls");
    const std::set<std::string> after = ReaderFacts(XlsReader(), folder.Path() / "patched.xls");
    ASSERT_FALSE(before.empty());
    ASSERT_FALSE(after.empty());
    for (const XlsTextCell& cell : cells)
        EXPECT_TRUE(after.contains("cell 0 " + std::to_string(cell.row) + " " +
                                   std::to_string(cell.col) + " text " + cell.text))
            << cell.row << " " << cell.col;
    // Every cell keeps its look; every other fact (cells, formulas, merges, widths, the other
    // sheet) stays as it was.
    auto others = [&](const std::set<std::string>& facts, bool keepLooks) {
        std::set<std::string> kept;
        for (const std::string& fact : facts) {
            bool written = false;
            for (const XlsTextCell& cell : cells)
                written = written || (AboutCell(fact, cell.row, cell.col) &&
                                      !(keepLooks && fact.starts_with("look")));
            if (!written) kept.insert(fact);
        }
        return kept;
    };
    std::set<std::string> newCellLook;
    for (const std::string& fact : after)
        if (AboutCell(fact, 40, 3) && fact.starts_with("look")) newCellLook.insert(fact);
    std::set<std::string> expected = others(before, true);
    expected.insert(newCellLook.begin(), newCellLook.end());
    const std::set<std::string> kept = others(after, true);
    for (const std::string& fact : expected) EXPECT_TRUE(kept.contains(fact)) << "lost: " << fact;
    for (const std::string& fact : kept) EXPECT_TRUE(expected.contains(fact)) << "new: " << fact;
    EXPECT_TRUE(after.contains("formula 0 26 0 \"Your referee today is \"&C20"));
    EXPECT_TRUE(after.contains("merge 0 3 3 1 7"));
}

TEST(XlsPatch, OurOwnWorkbooksTooAndTwiceOver) {
    XlsWriter writer;
    XlsSheet& sheet = writer.AddSheet("Script");
    XlsFormat bold;
    bold.font.bold = true;
    sheet.WriteStr(0, 0, "Title", bold);
    sheet.SetCellFormat(1, 0, bold);
    sheet.WriteFormula(2, 0, "A2&\"!\"");
    writer.AddSheet("Other").WriteNum(0, 0, 7);
    const std::vector<XlsTextCell> first = {{1, 0, "é’"}};
    XlsPatchError error{};
    std::optional<std::string> once = SetFirstSheetTexts(writer.Bytes(), first, &error);
    ASSERT_TRUE(once);
    const std::vector<XlsTextCell> second = {{0, 0, "Again"}, {70, 2, "far down"}};
    std::optional<std::string> twice = SetFirstSheetTexts(*once, second, &error);
    ASSERT_TRUE(twice);
    TempFolder folder;
    ASSERT_TRUE(WriteFileAtomic(folder.Path() / "twice.xls", *twice));
    const std::set<std::string> facts = ReaderFacts(XlsReader(), folder.Path() / "twice.xls");
    EXPECT_TRUE(facts.contains("cell 0 0 0 text Again"));
    EXPECT_TRUE(facts.contains("cell 0 1 0 text é’"));
    EXPECT_TRUE(facts.contains("cell 0 70 2 text far down"));
    EXPECT_TRUE(facts.contains("formula 0 2 0 A2&\"!\""));
    EXPECT_TRUE(facts.contains("cell 1 0 0 number 7.0"));
}

unsigned Get16(std::string_view bytes, size_t at) {
    return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

uint32_t Get32(std::string_view bytes, size_t at) {
    return Get16(bytes, at) | static_cast<uint32_t>(Get16(bytes, at + 2)) << 16;
}

// The workbook's stream, and the place of each record of its first substream after `from`.
std::vector<std::pair<unsigned, size_t>> RecordsFrom(std::string_view stream, size_t from) {
    std::vector<std::pair<unsigned, size_t>> records;
    for (size_t at = from; at + 4 <= stream.size();) {
        records.emplace_back(Get16(stream, at), at);
        if (Get16(stream, at) == 0x000A) break;
        at += 4 + Get16(stream, at + 2);
    }
    return records;
}

// Workbooks of spreadsheet programs index their rows: the INDEX record after the sheet's BOF
// lists where each block's DBCELL is, and each DBCELL where its block's first ROW is.
TEST(XlsPatch, TheRowIndexPointsAtTheRowsAfterwards) {
    TempFolder folder;
    std::optional<xls::CompoundDocument> document =
        xls::ReadCompoundFile(Template(folder), nullptr);
    ASSERT_TRUE(document);
    std::string& stream = document->Stream(u"Workbook")->stream;
    // An index of two blocks, stale, put in after the first sheet's BOF; every sheet after it
    // moves by its size.
    std::vector<size_t> sheetEntries;
    for (auto [type, at] : RecordsFrom(stream, 0))
        if (type == 0x0085) sheetEntries.push_back(at + 4);
    const size_t sheetStart = Get32(stream, sheetEntries[0]);
    const size_t indexAt = sheetStart + 4 + Get16(stream, sheetStart + 2);
    std::string index("\x0B\x02\x18\x00", 4);
    index.append(24, '\x07');
    stream.insert(indexAt, index);
    for (size_t entry : sheetEntries) {
        const uint32_t position = Get32(stream, entry);
        if (position > indexAt) Set32(stream, entry, position + index.size());
    }
    const std::string withIndex = xls::WriteCompoundFile(*document);

    XlsPatchError error{};
    const std::optional<std::string> patched =
        SetFirstSheetTexts(withIndex, std::vector<XlsTextCell>{{70, 1, "far down"}}, &error);
    ASSERT_TRUE(patched);
    std::optional<xls::CompoundDocument> after = xls::ReadCompoundFile(*patched, nullptr);
    ASSERT_TRUE(after);
    const std::string& out = after->Stream(u"Workbook")->stream;
    size_t firstSheet = 0;
    for (auto [type, at] : RecordsFrom(out, 0))
        if (type == 0x0085 && firstSheet == 0) firstSheet = Get32(out, at + 4);
    const auto records = RecordsFrom(out, firstSheet);
    ASSERT_GT(records.size(), 2u);
    ASSERT_EQ(records[1].first, 0x020Bu);
    const size_t data = records[1].second + 4;
    EXPECT_EQ(Get32(out, data + 4), 0u);   // first row
    EXPECT_EQ(Get32(out, data + 8), 71u);  // after the last
    const size_t blocks = (Get16(out, records[1].second + 2) - 16) / 4;
    EXPECT_EQ(blocks, 2u);  // rows 0 to 31, and the row 70 is in
    for (size_t b = 0; b < blocks; ++b) {
        const size_t dbCell = Get32(out, data + 16 + 4 * b);
        ASSERT_LT(dbCell, out.size());
        ASSERT_EQ(Get16(out, dbCell), 0x00D7u) << b;
        EXPECT_EQ(Get16(out, dbCell - Get32(out, dbCell + 4)), 0x0208u) << b;
    }
    // The default column width, or where it would stand: before the column widths.
    const size_t defColWidth = Get32(out, data + 12);
    ASSERT_LT(defColWidth, out.size());
    EXPECT_EQ(Get16(out, defColWidth), 0x007Du);

    ASSERT_TRUE(WriteFileAtomic(folder.Path() / "indexed.xls", *patched));
    EXPECT_TRUE(
        ReaderFacts(XlsReader(), folder.Path() / "indexed.xls").contains("cell 0 70 1 text far down"));
}

TEST(XlsPatch, RefusesWhatIsNoWorkbook) {
    TempFolder folder;
    const std::string original = Template(folder);
    ASSERT_GT(original.size(), 4096u);
    // A workbook whose only sheets are charts: the sheet kind byte of each sheet entry.
    std::string charts = original;
    {
        std::optional<xls::CompoundDocument> document = xls::ReadCompoundFile(original, nullptr);
        ASSERT_TRUE(document);
        std::string& stream = document->Stream(u"Workbook")->stream;
        for (size_t at = 0; at + 4 <= stream.size();) {
            const unsigned type = static_cast<unsigned char>(stream[at]) |
                                  static_cast<unsigned char>(stream[at + 1]) << 8;
            const size_t size = static_cast<unsigned char>(stream[at + 2]) |
                                static_cast<unsigned char>(stream[at + 3]) << 8;
            if (type == 0x0085) stream[at + 4 + 5] = 2;
            if (type == 0x000A) break;
            at += 4 + size;
        }
        charts = xls::WriteCompoundFile(*document);
    }
    struct Case {
        std::string bytes;
        XlsPatchError error;
    } cases[] = {
        {"", XlsPatchError::NotAWorkbook},
        {"PK\x03\x04 a zip file, not a compound document" + std::string(600, ' '),
         XlsPatchError::NotAWorkbook},
        {original.substr(0, original.size() / 2), XlsPatchError::CutShort},
        {charts, XlsPatchError::NoWorksheet},
    };
    for (const Case& c : cases) {
        XlsPatchError error{};
        EXPECT_FALSE(SetFirstSheetTexts(c.bytes, std::vector<XlsTextCell>{{0, 0, "x"}}, &error));
        EXPECT_EQ(error, c.error) << c.bytes.size();
    }
}

}  // namespace
}  // namespace tw
