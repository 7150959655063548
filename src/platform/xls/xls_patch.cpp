/*
 * Puts texts into cells of the first worksheet of an existing BIFF8 workbook and returns the new
 * file. The Workbook stream is cut into records, the texts are appended to the shared strings, and
 * the sheet's cell table is loaded, changed and laid out again. Both steps move later bytes, and
 * the format stores absolute stream positions, so the sheet list and the row indexes are then
 * corrected. StringTable hands out the string numbers that CellTable stores in its cells, so the
 * texts must be numbered before they are set.
 */
#include "platform/xls/xls_patch.h"

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/text/cell_text.h"
#include "platform/xls/biff_bytes.h"
#include "platform/xls/compound_file.h"

namespace tw {

namespace {

using xls::Put16;
using xls::Put32;
using xls::Put8;
using xls::Set32;

// BIFF record types, unsigned to compare directly with what Get16 reads.
enum : unsigned {
    kFormula = 0x0006,
    kEof = 0x000A,
    kContinue = 0x003C,
    kDefColWidth = 0x0055,
    kColInfo = 0x007D,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kMulBlank = 0x00BE,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kExtSst = 0x00FF,
    kRString = 0x00D6,
    kDbCell = 0x00D7,
    kDimensions = 0x0200,
    kBlank = 0x0201,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRow = 0x0208,
    kIndex = 0x020B,
    kArray = 0x0221,
    kTable = 0x0236,
    kWindow2 = 0x023E,
    kRk = 0x027E,
    kShrFmla = 0x04BC,
    kBof = 0x0809,
};

using xls::kMaxRecordData;
// Counted in UTF-16 units; StringTable cuts longer texts to this length.
constexpr std::size_t kMaxCellChars = 32767;
// The look of a cell that had none: the workbook's default cell format.
using xls::kDefaultXf;
constexpr std::size_t kRowsPerBlock = 32;

// Little-endian. The casts stop a byte such as 0xFF from being sign-extended. There is no range
// check, so callers test the size first.
unsigned Get16(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

std::uint32_t Get32(std::string_view bytes, std::size_t at) {
    return Get16(bytes, at) | (static_cast<std::uint32_t>(Get16(bytes, at + 2)) << 16);
}

// Overwrites two bytes in place, where Put16 appends.
void Set16(std::string& bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

// `data` is a view into the stream it was cut from, so that string must outlive the record and
// stay unchanged.
struct Record {
    unsigned type = 0;
    std::size_t offset = 0;  // in the stream
    std::string_view data;
    // The 4 is the record header: two bytes of type and two of length.
    std::size_t End() const { return offset + 4 + data.size(); }
};

// The length field has 16 bits, so the caller must keep the data within the record limit.
void PutRecord(std::string& out, unsigned type, std::string_view data) {
    Put16(out, type);
    Put16(out, static_cast<unsigned>(data.size()));
    out.append(data);
}

// The records of the substream that starts at `offset`, up to its EOF; nothing when one reaches
// past the stream's end.
std::optional<std::vector<Record>> Substream(std::string_view stream, std::size_t offset) {
    std::vector<Record> records;
    for (;;) {
        if (offset + 4 > stream.size()) return std::nullopt;
        const unsigned type = Get16(stream, offset);
        const std::size_t length = Get16(stream, offset + 2);
        if (offset + 4 + length > stream.size()) return std::nullopt;
        records.push_back({type, offset, stream.substr(offset + 4, length)});
        offset += 4 + length;
        // The EOF record is part of the result, so a returned list is never empty and its back()
        // marks the end of the substream.
        if (type == kEof) return records;
    }
}

// The record types that start with a row and a column, each 16 bits, which AddCell relies on.
bool IsCell(unsigned type) {
    switch (type) {
        case kBlank:
        case kMulBlank:
        case kNumber:
        case kRk:
        case kMulRk:
        case kLabel:
        case kLabelSst:
        case kBoolErr:
        case kFormula:
        case kRString:
            return true;
        default:
            return false;
    }
}

// Records that belong to the cell record before them.
bool IsAttached(unsigned type) {
    // A STRING, for example, holds the text result of the FORMULA before it, so the two must stay
    // together when the table is written again.
    return type == kString || type == kShrFmla || type == kArray || type == kTable ||
           type == kContinue;
}

// Used to find where the cell table ends. DBCELL counts as part of it, although the old ones are
// dropped and built anew.
bool InCellTable(unsigned type) {
    return type == kRow || type == kDbCell || IsCell(type) || IsAttached(type);
}

// One cell record (or a run of cells of a MULBLANK or MULRK) with the records attached to it.
struct CellRun {
    unsigned type = 0;
    int firstCol = 0;
    int lastCol = 0;
    // Includes the row and column, which must agree with the key the run is stored under.
    std::string data;      // the cell record's data
    std::string attached;  // whole records
};

// The strings a workbook shares, appended after its own as records of at most 8224 bytes; a
// string never splits its header, and a part carried on starts with its width byte.
class StringTable {
public:
    // The index the text takes, a text given twice taking one.
    std::uint32_t Add(const std::string& utf8, std::uint32_t first) {
        // `first` is the number of strings the workbook already has and must be the same in each
        // call. With 10 of its own, two new texts get 10 and 11, and the first one given again
        // gets 10. Texts are not compared with the workbook's own strings.
        auto [at, added] =
            numbers_.try_emplace(utf8, first + static_cast<std::uint32_t>(order_.size()));
        if (added) order_.push_back(utf8);
        return at->second;
    }
    std::size_t Count() const { return order_.size(); }

    // The records: a new SST record first (holding `header`) when the workbook had none, else
    // CONTINUE records after its own.
    std::string Records(bool newTable, std::string_view header) const {
        std::vector<std::string> parts;
        // The header starts the first part, so its bytes count against that record's limit.
        std::string current(header);
        auto room = [&] { return kMaxRecordData - current.size(); };
        auto flush = [&] {
            parts.push_back(std::move(current));
            current.clear();
        };
        for (const std::string& text : order_) {
            std::u16string chars = xls::Utf16(text);
            if (chars.size() > kMaxCellChars) chars.resize(kMaxCellChars);
            const bool wide = !xls::FitsOneByte(chars);
            const std::size_t width = wide ? 2 : 1;
            // Two length bytes, one width byte and at least one character must fit together. A
            // wide text needs 5 bytes, so with 4 left it starts a new record.
            if (room() < 3 + width) flush();
            Put16(current, static_cast<unsigned>(chars.size()));
            Put8(current, wide ? 1 : 0);
            for (std::size_t i = 0; i < chars.size();) {
                // Fills the record with whole characters. A wide text of 5000 characters at the
                // start of a record has 8221 bytes after its header and puts 4110 characters
                // there. The one byte left holds none, so the next record takes a width byte and
                // the other 890.
                std::size_t fit = room() / width;
                if (fit == 0) {
                    flush();
                    Put8(current, wide ? 1 : 0);
                    fit = room() / width;
                }
                const std::size_t n = std::min(fit, chars.size() - i);
                xls::PutChars(current, std::u16string_view(chars).substr(i, n), wide);
                i += n;
            }
        }
        // A new table is written even without strings, since its header still has to be stored.
        if (!current.empty() || (newTable && parts.empty())) flush();
        std::string out;
        for (std::size_t i = 0; i < parts.size(); ++i)
            PutRecord(out, newTable && i == 0 ? kSst : kContinue, parts[i]);
        return out;
    }

private:
    // Finds a text's number; `order_` holds the texts in the order of those numbers, which the
    // map's sorting would lose.
    std::map<std::string, std::uint32_t> numbers_;
    std::vector<std::string> order_;
};

// The cells of a worksheet's cell table, by row and first column.
class CellTable {
public:
    // The row number is the first field of the data; a second ROW record for the same row replaces
    // the first.
    void AddRow(std::string_view data) {
        rows_[static_cast<int>(Get16(data, 0))] = std::string(data);
    }

    void AddCell(unsigned type, std::string_view data) {
        CellRun run;
        run.type = type;
        const int row = static_cast<int>(Get16(data, 0));
        run.firstCol = static_cast<int>(Get16(data, 2));
        // MULBLANK and MULRK store their last column in the final two bytes, after a list of
        // varying length.
        run.lastCol = type == kMulBlank || type == kMulRk
                          ? static_cast<int>(Get16(data, data.size() - 2))
                          : run.firstCol;
        run.data = std::string(data);
        // Map nodes stay put when others are inserted, so the pointer holds while the table loads.
        // SetText may erase that node, so call Attach only before the first SetText.
        last_ = &(cells_[{row, run.firstCol}] = std::move(run));
    }

    // A record that belongs to the cell before it.
    void Attach(unsigned type, std::string_view data) {
        if (last_) PutRecord(last_->attached, type, data);
    }

    // The text cell at `row`, `col` with string `sst`, in the look of the cell it replaces.
    // True when it replaced a shared-string cell.
    bool SetText(int row, int col, std::uint32_t sst) {
        unsigned xf = kDefaultXf;
        bool wasShared = false;
        // Steps back from the first cell beyond `col` to the last one starting at or before it,
        // which may be a run covering `col`. For a run over columns 1 to 5 and column 3, that
        // finds the key with column 1.
        auto found = cells_.upper_bound({row, col});
        if (found != cells_.begin()) {
            --found;
            // A copy, because the erase below destroys the node while its data is still needed.
            const CellRun run = found->second;
            if (found->first.first == row && run.lastCol >= col) {
                cells_.erase(found);
                const bool multi = run.type == kMulBlank || run.type == kMulRk;
                // A MULRK item is a 2-byte format index and a 4-byte number; a MULBLANK item is
                // the index alone. In a MULRK from column 2, the format of column 4 is at 4 + 6 *
                // 2 = 16.
                const std::size_t item = run.type == kMulRk ? 6 : 2;
                xf = multi
                         ? Get16(run.data, 4 + item * static_cast<std::size_t>(col - run.firstCol))
                         : Get16(run.data, 4);
                wasShared = run.type == kLabelSst;
                if (multi) {
                    // The neighbours in the run must survive. Text at column 3 of a MULBLANK over
                    // 1 to 5 leaves runs over 1 to 2 and 4 to 5.
                    if (col > run.firstCol) Split(row, run, run.firstCol, col - 1);
                    if (col < run.lastCol) Split(row, run, col + 1, run.lastCol);
                }
            }
        }
        CellRun text;
        text.type = kLabelSst;
        text.firstCol = text.lastCol = col;
        // LABELSST layout: row, column, format index, then the 32-bit string number.
        Put16(text.data, static_cast<unsigned>(row));
        Put16(text.data, static_cast<unsigned>(col));
        Put16(text.data, xf);
        Put32(text.data, sst);
        cells_[{row, col}] = std::move(text);
        WidenRow(row, col);
        return wasShared;
    }

    bool Empty() const { return rows_.empty() && cells_.empty(); }
    // Looks at both maps, since a cell may stand in a row without a ROW record. An empty table
    // gives INT_MAX here and -1 from LastRow, so callers ask Empty first.
    int FirstRow() const {
        int first = rows_.empty() ? INT_MAX : rows_.begin()->first;
        if (!cells_.empty()) first = std::min(first, cells_.begin()->first.first);
        return first;
    }
    int LastRow() const {
        int last = rows_.empty() ? -1 : rows_.rbegin()->first;
        if (!cells_.empty()) last = std::max(last, cells_.rbegin()->first.first);
        return last;
    }

    // The cell table in blocks of 32 rows: ROW records, their cells, a DBCELL. The DBCELLs'
    // places in the returned bytes go to `dbCells`.
    std::string Bytes(std::vector<std::size_t>& dbCells) const {
        std::set<int> used;
        for (const auto& [row, data] : rows_) used.insert(row);
        for (const auto& [key, run] : cells_) used.insert(key.first);
        std::string out;
        for (auto at = used.begin(); at != used.end();) {
            // Blocks follow the row number, not the count of rows: rows 0 to 31 form the first, 40
            // and 63 share the second. The inner loop advances `at`, so blocks without rows never
            // arise.
            const int block = *at / static_cast<int>(kRowsPerBlock);
            std::vector<int> blockRows;
            for (; at != used.end() && *at / static_cast<int>(kRowsPerBlock) == block; ++at)
                blockRows.push_back(*at);
            const std::size_t blockStart = out.size();
            std::size_t rowRecords = 0;
            for (int row : blockRows)
                if (auto found = rows_.find(row); found != rows_.end()) {
                    PutRecord(out, kRow, found->second);
                    ++rowRecords;
                }
            std::vector<std::size_t> firstCells;
            for (int row : blockRows) {
                // Noted for each ROW record, even if the row has no cells, so that the offsets
                // below match the ROW records one to one.
                if (rows_.contains(row)) firstCells.push_back(out.size());
                for (auto cell = cells_.lower_bound({row, 0});
                     cell != cells_.end() && cell->first.first == row; ++cell) {
                    PutRecord(out, cell->second.type, cell->second.data);
                    out += cell->second.attached;
                }
            }
            // A DBCELL points back to ROW records, so a block without them gets none; its cells
            // are already written.
            if (rowRecords == 0) continue;
            std::string dbCell;
            // The distance from the DBCELL back to the block's first ROW record.
            Put32(dbCell, static_cast<std::uint32_t>(out.size() - blockStart));
            // The first row's cells are counted from the second ROW record, the others from
            // the cells of the row before.
            std::size_t from = blockStart + 20;
            // The 20 above is one ROW record, 4 bytes of header and 16 of data. With two rows of
            // one 14-byte LABELSST each, the cells start at 40 and 54 and the offsets are 20 and
            // 14; the DBCELL stands at 68.
            for (std::size_t first : firstCells) {
                Put16(dbCell, static_cast<unsigned>(first - from));
                from = first;
            }
            // Counted from the start of the cell table; the caller adds where the table stands in
            // the stream.
            dbCells.push_back(out.size());
            PutRecord(out, kDbCell, dbCell);
        }
        return out;
    }

private:
    // A part of a MULBLANK or MULRK, as one record of its kind or a single cell.
    void Split(int row, const CellRun& run, int first, int last) {
        const std::size_t item = run.type == kMulRk ? 6 : 2;
        const std::string_view items = std::string_view(run.data).substr(
            4 + item * static_cast<std::size_t>(first - run.firstCol),
            item * static_cast<std::size_t>(last - first + 1));
        CellRun part;
        part.firstCol = first;
        part.lastCol = last;
        Put16(part.data, static_cast<unsigned>(row));
        Put16(part.data, static_cast<unsigned>(first));
        part.data.append(items);
        // A single cell has the same layout without the closing last column, so the copied item
        // fits a BLANK or RK as it is.
        if (first == last) {
            part.type = run.type == kMulRk ? kRk : kBlank;
        } else {
            part.type = run.type;
            Put16(part.data, static_cast<unsigned>(last));
        }
        cells_[{row, first}] = std::move(part);
    }

    void WidenRow(int row, int col) {
        auto found = rows_.find(row);
        if (found == rows_.end()) {
            std::string data;
            Put16(data, static_cast<unsigned>(row));
            Put16(data, static_cast<unsigned>(col));
            // The end column is stored as one past the last used one.
            Put16(data, static_cast<unsigned>(col + 1));
            Put16(data, 0x80FF);  // the default height, 12.75 points
            Put16(data, 0);
            Put16(data, 0);
            Put16(data, 0x0100);
            Put16(data, kDefaultXf);
            rows_.emplace(row, std::move(data));
            return;
        }
        std::string& data = found->second;
        // Widens the stored span and never narrows it: columns 2 to 5 are stored as 2 and 6, and
        // text at column 8 makes that 2 and 9.
        Set16(data, 2, std::min<unsigned>(Get16(data, 2), static_cast<unsigned>(col)));
        Set16(data, 4, std::max<unsigned>(Get16(data, 4), static_cast<unsigned>(col + 1)));
    }

    std::map<int, std::string> rows_;
    std::map<std::pair<int, int>, CellRun> cells_;
    // The cell that Attach adds to, null until the first cell is loaded.
    CellRun* last_ = nullptr;
};

}  // namespace

// The input is only read, and a failure returns nothing and fills `error` if it is given. When a
// cell is listed twice, the later text wins.
std::optional<std::string> SetFirstSheetTexts(std::string_view file,
                                              std::span<const XlsTextCell> cells,
                                              XlsPatchError* error) {
    auto fail = [&](XlsPatchError why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    xls::CompoundError containerError{};
    std::optional<xls::CompoundDocument> document = xls::ReadCompoundFile(file, &containerError);
    if (!document)
        return fail(containerError == xls::CompoundError::CutShort ? XlsPatchError::CutShort
                                                                   : XlsPatchError::NotAWorkbook);
    xls::CompoundDocument::Entry* workbook = document->Stream(u"Workbook");
    if (!workbook) return fail(XlsPatchError::NotAWorkbook);
    // A copy that the record views point into; it must stay unchanged until the new stream is
    // complete.
    const std::string old = workbook->stream;
    if (old.size() < 8 || Get16(old, 0) != kBof) return fail(XlsPatchError::NotAWorkbook);
    std::optional<std::vector<Record>> globals = Substream(old, 0);
    if (!globals) return fail(XlsPatchError::CutShort);
    // 0x0600 in the BOF is the BIFF8 version; other versions lay out strings and cells
    // differently.
    if (globals->front().data.size() < 2 || Get16(globals->front().data, 0) != 0x0600)
        return fail(XlsPatchError::NotAWorkbook);

    // The sheets, and the shared strings with what follows them.
    std::vector<const Record*> sheets;
    const Record* firstWorksheet = nullptr;
    std::optional<std::size_t> sst;
    std::size_t sstEnd = 0;
    std::size_t insertAt = globals->back().offset;  // before the EOF when there is no SST
    for (std::size_t i = 0; i < globals->size(); ++i) {
        const Record& record = (*globals)[i];
        if (record.type == kBoundSheet && record.data.size() >= 6) {
            sheets.push_back(&record);
            // Byte 5 of a BOUNDSHEET is the sheet type, 0 for a worksheet, so chart and macro
            // sheets ahead of it are passed over.
            if (!firstWorksheet && static_cast<unsigned char>(record.data[5]) == 0)
                firstWorksheet = &record;
        } else if (record.type == kSst && record.data.size() >= 8) {
            sst = record.offset;
            // The CONTINUE records after the SST carry the same table on, so new strings go after
            // the last of them.
            std::size_t next = i + 1;
            while (next < globals->size() && (*globals)[next].type == kContinue) ++next;
            sstEnd = (*globals)[next - 1].End();
            insertAt = sstEnd;
        } else if (record.type == kExtSst && !sst) {
            insertAt = record.offset;
        }
    }
    if (!firstWorksheet) return fail(XlsPatchError::NoWorksheet);
    const std::size_t sheetStart = Get32(firstWorksheet->data, 0);
    std::optional<std::vector<Record>> sheet = Substream(old, sheetStart);
    // The sheet must lie behind the globals: the new stream is put together in that order, and
    // sheetStart - insertAt would wrap around otherwise.
    if (!sheet || sheetStart < globals->back().End()) return fail(XlsPatchError::CutShort);
    const std::size_t sheetEnd = sheet->back().End();

    // The texts as shared strings.
    StringTable strings;
    // The SST data starts with the total of uses and then the number of distinct strings; after
    // the 4-byte header these are at +4 and +8.
    const std::uint32_t unique = sst ? Get32(old, *sst + 8) : 0;
    std::vector<std::uint32_t> numbers;
    for (const XlsTextCell& cell : cells)
        numbers.push_back(strings.Add(CellText(cell.text), unique));

    // The first worksheet's cell table with the texts in.
    CellTable table;
    std::size_t first = sheet->size();
    std::size_t end = sheet->size();
    for (std::size_t i = 0; i < sheet->size(); ++i) {
        // A CONTINUE ahead of the first row or cell belongs to some other record, so an attached
        // type cannot start the table.
        if (!InCellTable((*sheet)[i].type) || IsAttached((*sheet)[i].type)) continue;
        first = i;
        end = i;
        while (end < sheet->size() && InCellTable((*sheet)[end].type)) ++end;
        break;
    }
    if (first == sheet->size()) {
        // No cell yet: the table goes after the dimensions, or before the window settings.
        first = sheet->size() - 1;
        // The index of the EOF serves as "not found yet", so a sheet with neither record gets its
        // table just before the EOF.
        for (std::size_t i = 0; i < sheet->size(); ++i) {
            if ((*sheet)[i].type == kDimensions) first = i + 1;
            if ((*sheet)[i].type == kWindow2 && first == sheet->size() - 1) first = i;
        }
        end = first;
    }
    // Old DBCELL records are left out, because their offsets no longer fit once cells change;
    // Bytes writes new ones.
    for (std::size_t i = first; i < end; ++i) {
        const Record& record = (*sheet)[i];
        if (record.type == kRow && record.data.size() >= 16) {
            table.AddRow(record.data);
        } else if (IsCell(record.type) && record.data.size() >= 6) {
            table.AddCell(record.type, record.data);
        } else if (IsAttached(record.type)) {
            table.Attach(record.type, record.data);
        }
    }
    int replacedShared = 0;
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (table.SetText(cells[i].row, cells[i].col, numbers[i])) ++replacedShared;

    // The strings' records, and by how much the workbook's globals grow.
    std::string sstHeader;
    if (!sst) {
        Put32(sstHeader, static_cast<std::uint32_t>(cells.size()));
        Put32(sstHeader, static_cast<std::uint32_t>(strings.Count()));
    }
    const std::string added =
        strings.Count() == 0 && sst ? std::string() : strings.Records(!sst, sstHeader);
    const std::size_t grown = added.size();
    // The added strings lie wholly before the sheet, so its start moves by exactly their size.
    const std::size_t newSheetStart = sheetStart + grown;

    std::vector<std::size_t> dbCells;
    // Built before the records ahead of it, since the size of the INDEX depends on the number of
    // DBCELLs.
    const std::string cellBytes = table.Bytes(dbCells);
    std::string prefix;
    std::optional<std::size_t> indexAt;
    std::optional<std::size_t> defColWidthAt;
    for (std::size_t i = 0; i < first; ++i) {
        const Record& record = (*sheet)[i];
        if (record.type == kIndex && record.data.size() >= 16) {
            indexAt = prefix.size();
            std::string data(record.data.substr(0, 16));
            // Reserves 4 bytes per DBCELL. The positions are filled in after the loop, when the
            // length of `prefix` is known. Three blocks make 16 + 12 = 28 bytes.
            data.resize(16 + 4 * dbCells.size(), '\0');
            PutRecord(prefix, kIndex, data);
            continue;
        }
        // Without a DEFCOLWIDTH record the index points where it would stand: before the
        // column widths, or before the dimensions.
        if (record.type == kDefColWidth ||
            (!defColWidthAt && (record.type == kColInfo || record.type == kDimensions)))
            defColWidthAt = prefix.size();
        if (record.type == kDimensions && record.data.size() >= 12) {
            std::string data(record.data);
            if (!table.Empty()) {
                Set32(data, 0, static_cast<std::uint32_t>(table.FirstRow()));
                Set32(data, 4, static_cast<std::uint32_t>(table.LastRow() + 1));
                // The rows come from the table, while the columns are only widened. An end column
                // of 0 means no columns yet, and a plain minimum would keep the 0 as the first
                // one. From 0 and 0, text at column 3 gives 3 and 4, then text at column 1 gives 1
                // and 4.
                for (const XlsTextCell& cell : cells) {
                    const bool none = Get16(data, 10) == 0;
                    Set16(
                        data, 8,
                        none ? static_cast<unsigned>(cell.col)
                             : std::min<unsigned>(Get16(data, 8), static_cast<unsigned>(cell.col)));
                    Set16(data, 10,
                          std::max<unsigned>(Get16(data, 10), static_cast<unsigned>(cell.col + 1)));
                }
            }
            PutRecord(prefix, kDimensions, data);
            continue;
        }
        PutRecord(prefix, record.type, record.data);
    }
    if (indexAt) {
        // Skips the record header. In the data, the first row is at 4, the row after the last at
        // 8, the column width position at 12 and the DBCELL positions from 16.
        const std::size_t at = *indexAt + 4;
        Set32(prefix, at + 4, table.Empty() ? 0 : static_cast<std::uint32_t>(table.FirstRow()));
        Set32(prefix, at + 8, table.Empty() ? 0 : static_cast<std::uint32_t>(table.LastRow() + 1));
        if (defColWidthAt)
            Set32(prefix, at + 12, static_cast<std::uint32_t>(newSheetStart + *defColWidthAt));
        // INDEX positions count from the start of the whole stream, so the sheet's new start and
        // the length of `prefix` are added.
        for (std::size_t b = 0; b < dbCells.size(); ++b)
            Set32(prefix, at + 16 + 4 * b,
                  static_cast<std::uint32_t>(newSheetStart + prefix.size() + dbCells[b]));
    }
    std::string newSheet = prefix + cellBytes;
    for (std::size_t i = end; i < sheet->size(); ++i)
        PutRecord(newSheet, (*sheet)[i].type, (*sheet)[i].data);
    // Signed, as the sheet can also shrink, for example when a long formula gives way to a text.
    const std::ptrdiff_t sheetGrown = static_cast<std::ptrdiff_t>(newSheet.size()) -
                                      static_cast<std::ptrdiff_t>(sheetEnd - sheetStart);

    // Where a record of the old stream now stands.
    auto moved = [&](std::size_t position) -> std::uint32_t {
        // With strings inserted at 1000 taking 100 bytes and a sheet from 2000 to 3000 growing by
        // 20, position 500 stays, 2000 becomes 2100 and 3000 becomes 3120. Inside the old sheet
        // this holds for its start alone, as its records are laid out anew.
        if (position >= sheetEnd)
            return static_cast<std::uint32_t>(static_cast<std::ptrdiff_t>(position + grown) +
                                              sheetGrown);
        if (position >= insertAt) return static_cast<std::uint32_t>(position + grown);
        return static_cast<std::uint32_t>(position);
    };
    // Corrections are made in a copy of unchanged length, so old offsets stay usable until the
    // pieces are joined.
    std::string copy = old;
    if (sst) {
        // Each text adds a use and each replaced shared-string cell gives one up: 10 uses, 3 texts
        // and 1 such cell make 12. Strings that lose their last use stay in the table, which keeps
        // the other numbers valid.
        Set32(copy, *sst + 4,
              Get32(old, *sst + 4) + static_cast<std::uint32_t>(cells.size()) -
                  static_cast<std::uint32_t>(replacedShared));
        Set32(copy, *sst + 8, unique + static_cast<std::uint32_t>(strings.Count()));
    }
    for (const Record* boundSheet : sheets) {
        const std::size_t at = boundSheet->offset + 4;
        // Read from the old stream, so that no position is moved twice.
        const std::size_t position = Get32(old, at);
        Set32(copy, at, moved(position));
        if (boundSheet == firstWorksheet) continue;
        // Every other sheet keeps its records; its index of them moves with it.
        std::optional<std::vector<Record>> other = Substream(old, position);
        // One unreadable sheet fails the whole call, because its index could not be corrected.
        if (!other) return fail(XlsPatchError::CutShort);
        for (const Record& record : *other) {
            if (record.type != kIndex || record.data.size() < 16) continue;
            const std::size_t data = record.offset + 4;
            // A position of 0 means none and stays 0. The DBCELL records themselves need no
            // change, as their offsets are relative.
            if (Get32(old, data + 12) != 0) Set32(copy, data + 12, moved(Get32(old, data + 12)));
            for (std::size_t b = 16; b + 4 <= record.data.size(); b += 4)
                Set32(copy, data + b, moved(Get32(old, data + b)));
        }
    }

    // Joins the globals up to the insertion point, the new strings, the bytes up to the sheet, the
    // rebuilt sheet and what followed the old one.
    std::string stream = copy.substr(0, insertAt);
    stream += added;
    stream.append(copy, insertAt, sheetStart - insertAt);
    stream += newSheet;
    stream.append(copy, sheetEnd);
    workbook->stream = std::move(stream);
    return xls::WriteCompoundFile(*document);
}

}  // namespace tw
