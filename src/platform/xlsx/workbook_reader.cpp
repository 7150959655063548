/*
 * Turns the bytes of an .xlsx file into an OpenedWorkbook: the file is read into memory, its first
 * bytes tell a zip package from other formats, and the XML parts inside are found by following
 * relationships. Archive hands out unpacked parts, ReadRelationships maps ids and types to part
 * paths, and WorkbookParser loads shared strings and number formats before the sheets, because
 * cells refer to both by index. Problems inside the package are thrown as ReadFailure and become
 * the error text in Read, so a workbook is returned whole or not at all. A ReadSheet then answers
 * from its own copies, needing neither archive nor parser.
 */
#include "platform/xlsx/workbook_reader.h"

#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string_view>

#include "platform/convert/convert.h"
#include "platform/files/file_read.h"
#include "platform/xlsx/number_format.h"
#include "platform/xlsx/workbook.h"

namespace tw {
// The parts the parser keeps as members: named, since the parser is the reader's friend in `tw`.
namespace workbook_parts {

// These sentences reach the user unchanged through OpenedWorkbook::error. An empty error means
// success there, so none of them may be empty.
constexpr std::string_view kNotWorkbook = "The file is not a spreadsheet workbook.";
constexpr std::string_view kBinaryWorkbook =
    "The file is an older .xls workbook; only .xlsx workbooks can be read.";
constexpr std::string_view kDamaged = "The workbook is damaged or incomplete.";
constexpr std::string_view kLocked = "The workbook is locked with a password.";
constexpr std::string_view kTooLarge = "The workbook is too large to read.";
// More than any workbook of a competition holds; a part that unpacks beyond it is refused
// rather than filling the memory.
constexpr zip_uint64_t kMaxPartBytes = 256u << 20;

// Why reading stopped, carried to ReadWorkbook's one place that turns it into the result.
struct ReadFailure {
    // A view is enough, since the throws in this code pass one of the constants above, which
    // outlive the exception.
    std::string_view message;
};

// Drops the namespace prefix, which the writing program is free to choose: "x:row" and "row" both
// give "row".
std::string_view Local(const char* name) {
    const std::string_view full(name);
    const std::size_t colon = full.rfind(':');
    return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

// Gives the first match, or a null node. pugixml answers queries on a null node with empty
// results, so lookups can be nested without testing each step.
pugi::xml_node Child(pugi::xml_node node, std::string_view local) {
    for (pugi::xml_node child : node.children()) {
        if (Local(child.name()) == local) return child;
    }
    return {};
}

// Needed where the attribute itself carries a prefix, as the "r:id" of a sheet does; a null
// attribute reads as an empty text.
pugi::xml_attribute Attribute(pugi::xml_node node, std::string_view local) {
    for (pugi::xml_attribute a : node.attributes()) {
        if (Local(a.name()) == local) return a;
    }
    return {};
}

// Visits direct children in document order. Shared strings, cell formats and sheets depend on that
// order, since they are later addressed by position.
template <typename Visit>
void Children(pugi::xml_node node, std::string_view local, Visit visit) {
    for (pugi::xml_node child : node.children()) {
        if (Local(child.name()) == local) visit(child);
    }
}

// The text of a string item: its own <t>, or the <t> of each run; phonetic hints left out.
// Characters that XML cannot carry are stored as "_xHHHH_".
std::string ItemText(pugi::xml_node item) {
    std::string text;
    for (pugi::xml_node child : item.children()) {
        const std::string_view name = Local(child.name());
        if (name == "t") {
            text += child.child_value();
        } else if (name == "r") {
            // A run without a <t> adds nothing, as the null node's value is empty.
            text += Child(child, "t").child_value();
        }
    }
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned code = 0;
        // The escape is seven characters long and must have exactly four hex digits: "_x0041_"
        // gives "A", while "_x41_" stays as typed. The length test comes before text[i + 6] is
        // read.
        if (text.compare(i, 2, "_x") == 0 && i + 6 < text.size() && text[i + 6] == '_' &&
            std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16).ptr ==
                text.data() + i + 6) {
            // The code is written out as UTF-8 in one, two or three bytes; four hex digits never
            // need a fourth. E9 hex, for example, becomes the bytes C3 A9.
            if (code < 0x80) {
                out += static_cast<char>(code);
            } else if (code < 0x800) {
                out += static_cast<char>(0xC0 | code >> 6);
                out += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                out += static_cast<char>(0xE0 | code >> 12);
                out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
                out += static_cast<char>(0x80 | (code & 0x3F));
            }
            // Skips six of the seven characters; the loop's own step takes the last.
            i += 6;
        } else {
            out += text[i];
        }
    }
    return out;
}

// "C5" as row and column from 1; nothing for anything else.
std::optional<std::pair<int, int>> CellAddress(std::string_view text) {
    int col = 0;
    std::size_t i = 0;
    while (i < text.size() && i < 3 && text[i] >= 'A' && text[i] <= 'Z') {
        // Letters are digits in base 26 counted from A = 1, without a zero: "AA" is 1 * 26 + 1 =
        // 27 and "XFD" is 16384, the last column a sheet has.
        col = col * 26 + text[i] - 'A' + 1;
        ++i;
    }
    int row = 0;
    const auto [end, ec] = std::from_chars(text.data() + i, text.data() + text.size(), row);
    // The digits must run to the end of the text, so "C5x" and a fourth letter are refused. A
    // minus sign is accepted by from_chars, and the test for row < 1 then turns it away.
    if (i == 0 || ec != std::errc() || end != text.data() + text.size() || row < 1 ||
        row > kMaxSheetRows || col > kMaxSheetColumns) {
        return std::nullopt;
    }
    return std::pair{row, col};
}

// A part's path from a relationship's target, which is relative to the folder of the part
// that names it unless it starts with "/".
std::string PartPath(std::string_view from, std::string_view target) {
    std::string path;
    if (target.starts_with('/')) {
        target.remove_prefix(1);
    } else {
        // From "xl/workbook.xml", the target "worksheets/sheet1.xml" becomes
        // "xl/worksheets/sheet1.xml". The package itself has an empty path, so its targets start
        // at the root.
        const std::size_t slash = from.rfind('/');
        if (slash != std::string_view::npos) path = from.substr(0, slash + 1);
    }
    std::vector<std::string> segments;
    std::string whole = path + std::string(target);
    std::size_t start = 0;
    // The bound includes whole.size() so that the last segment is handled too; its end is the end
    // of the text, which moves start past the bound and stops the loop.
    while (start <= whole.size()) {
        std::size_t end = whole.find('/', start);
        if (end == std::string::npos) end = whole.size();
        const std::string segment = whole.substr(start, end - start);
        if (segment == "..") {
            // A ".." above the root is dropped, so the path stays inside the archive's own names.
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& s : segments) out += (out.empty() ? "" : "/") + s;
    return out;
}

// Read access to a zip package held in memory. The bytes are borrowed, not copied, so the string
// given to the constructor must outlive the archive and stay unchanged.
class Archive {
public:
    explicit Archive(const std::string& bytes) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
        if (source != nullptr) {
            zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
            // Once opened, the archive owns the source; after a failed open it still belongs to
            // the caller and has to be freed here.
            if (zip_ == nullptr) zip_source_free(source);
        }
        zip_error_fini(&error);
        // Throwing from the constructor means the destructor won't run, which is fine as there is
        // no open archive to release.
        if (zip_ == nullptr) throw ReadFailure{kDamaged};
    }
    // Discarding closes the archive without trying to write anything back.
    ~Archive() { zip_discard(zip_); }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // The part's bytes; nothing when the archive has no such part.
    std::optional<std::string> Part(const std::string& name) {
        // Part names are matched without regard to case, so a relationship and the archive may
        // differ in capitals.
        const zip_int64_t index = zip_name_locate(zip_, name.c_str(), ZIP_FL_NOCASE);
        if (index < 0) return std::nullopt;
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(zip_, index, 0, &stat) != 0) throw ReadFailure{kDamaged};
        // libzip fills in a field of the stat only when its bit in `valid` is set, so the bit is
        // tested before the encryption method and the size are used.
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
            throw ReadFailure{kLocked};
        }
        if (!(stat.valid & ZIP_STAT_SIZE)) throw ReadFailure{kDamaged};
        // Tested on the stated size before the buffer is allocated, so an oversized part costs no
        // memory.
        if (stat.size > kMaxPartBytes) throw ReadFailure{kTooLarge};
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen_index(zip_, index, 0),
                                                               zip_fclose);
        if (!file) throw ReadFailure{kDamaged};
        std::string bytes(stat.size, '\0');
        zip_uint64_t done = 0;
        // zip_fread may deliver less than asked for, hence the loop. A result of 0 before the
        // stated size is reached means the data is cut short and counts as damage.
        while (done < stat.size) {
            const zip_int64_t n = zip_fread(file.get(), bytes.data() + done, stat.size - done);
            if (n <= 0) throw ReadFailure{kDamaged};
            done += n;
        }
        // One more read must find the end. A byte here means that the part unpacks to more than
        // its stated size, and a negative result is a read error.
        char extra;
        if (zip_fread(file.get(), &extra, 1) != 0) throw ReadFailure{kDamaged};
        return bytes;
    }

    // A missing optional part gives an empty document, in which every lookup finds nothing; a part
    // that is present must parse even when it is optional.
    pugi::xml_document Xml(const std::string& name, bool required = true) {
        pugi::xml_document doc;
        const std::optional<std::string> bytes = Part(name);
        if (!bytes) {
            if (required) throw ReadFailure{kDamaged};
            return doc;
        }
        // parse_ws_pcdata_single keeps blanks that are an element's whole content, so a cell text
        // of a single space survives, while the indentation between elements is dropped. The
        // document holds its own copy of the bytes.
        if (!doc.load_buffer(bytes->data(), bytes->size(),
                             pugi::parse_default | pugi::parse_ws_pcdata_single)) {
            throw ReadFailure{kDamaged};
        }
        return doc;
    }

private:
    zip_t* zip_ = nullptr;
};

// Relationship targets of a part by id, and the first target of each type (by the type's
// last segment: "worksheet", "styles", ...).
struct Relationships {
    std::map<std::string, std::string> byId;
    std::map<std::string, std::string> byType;
};

// The relationships of "xl/workbook.xml" are in "xl/_rels/workbook.xml.rels"; an empty `part`
// gives "_rels/.rels", those of the package. A part without such a file simply has none.
Relationships ReadRelationships(Archive& archive, const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? part : part.substr(slash + 1);
    const pugi::xml_document doc = archive.Xml(folder + "_rels/" + name + ".rels", false);
    Relationships out;
    Children(Child(doc, "Relationships"), "Relationship", [&](pugi::xml_node r) {
        const std::string target = PartPath(part, r.attribute("Target").value());
        std::string_view type = r.attribute("Type").value();
        // Keeps what follows the last slash. Without a slash, rfind gives npos, and npos + 1 wraps
        // to 0, which leaves the type whole.
        type = type.substr(type.rfind('/') + 1);
        out.byId[r.attribute("Id").value()] = target;
        out.byType.try_emplace(std::string(type), target);
    });
    return out;
}

}  // namespace workbook_parts

using namespace workbook_parts;

// Reads one workbook from an archive that must outlive the parser. It is a friend of ReadSheet and
// fills its private members directly. Read is meant to run once per parser, since the string and
// format lists are appended to.
class WorkbookParser {
public:
    // Texts are made bytes of `codePage`, or kept as the workbook holds them (UTF-8) without one.
    WorkbookParser(Archive& archive, std::optional<CodePage> codePage)
        : archive_(archive), codePage_(codePage) {}

    OpenedWorkbook Read() {
        // The main part is found through the package's relationships, not by a fixed name. Without
        // one the file is some other kind of zip package, which is reported as no workbook, not as
        // damage.
        const Relationships package = ReadRelationships(archive_, "");
        const auto main = package.byType.find("officeDocument");
        if (main == package.byType.end()) throw ReadFailure{kNotWorkbook};
        const std::string bookPart = main->second;
        const pugi::xml_document book = archive_.Xml(bookPart);
        const pugi::xml_node root = Child(book, "workbook");
        if (!root) throw ReadFailure{kNotWorkbook};
        const Relationships rels = ReadRelationships(archive_, bookPart);
        // Both parts are optional, but they have to be loaded before the sheets: ReadCell looks up
        // string indexes at once, and ReadWorksheet copies the formats.
        if (const auto it = rels.byType.find("sharedStrings"); it != rels.byType.end()) {
            ReadSharedStrings(it->second);
        }
        if (const auto it = rels.byType.find("styles"); it != rels.byType.end()) {
            ReadStyles(it->second);
        }

        OpenedWorkbook out;
        Children(Child(root, "sheets"), "sheet", [&](pugi::xml_node sheet) {
            // The sheet names its part by a relationship id. A missing or unknown id refuses the
            // whole workbook, so that no sheet is silently left out.
            const auto target = rels.byId.find(Attribute(sheet, "id").value());
            if (target == rels.byId.end()) throw ReadFailure{kDamaged};
            out.sheets.push_back(ReadWorksheet(target->second));
            out.sheets.back().name_ = Text(sheet.attribute("name").value());
        });
        if (out.sheets.empty()) throw ReadFailure{kNotWorkbook};
        const int active =
            Child(Child(root, "bookViews"), "workbookView").attribute("activeTab").as_int(0);
        // activeTab counts from 0 and may point past the end: 7 in a workbook of three sheets
        // becomes 2. The test for an empty list above keeps the upper bound from falling below 0.
        out.activeSheet = std::clamp(active, 0, static_cast<int>(out.sheets.size()) - 1);
        return out;
    }

private:
    void ReadSharedStrings(const std::string& part) {
        const pugi::xml_document doc = archive_.Xml(part);
        // Empty items are stored as well, because leaving one out would shift the index of all
        // strings after it.
        Children(Child(doc, "sst"), "si",
                 [&](pugi::xml_node item) { strings_.push_back(ItemText(item)); });
    }

    void ReadStyles(const std::string& part) {
        const pugi::xml_document doc = archive_.Xml(part);
        const pugi::xml_node root = Child(doc, "styleSheet");
        // Some number formats are known by id alone and need no entry in the file. Entries from
        // numFmts are added to these and replace one with the same id.
        std::map<int, std::string> codes = {{1, "0"},        {2, "0.00"}, {3, "#,##0"},
                                            {4, "#,##0.00"}, {9, "0%"},   {10, "0.00%"}};
        Children(Child(root, "numFmts"), "numFmt", [&](pugi::xml_node f) {
            codes[f.attribute("numFmtId").as_int(-1)] = f.attribute("formatCode").value();
        });
        // A cell's style is a position in this list, so each xf adds exactly one entry; an id
        // without a known code adds an empty format.
        Children(Child(root, "cellXfs"), "xf", [&](pugi::xml_node xf) {
            const auto it = codes.find(xf.attribute("numFmtId").as_int(0));
            numberFormats_.push_back(it == codes.end() ? std::string() : it->second);
        });
    }

    ReadSheet ReadWorksheet(const std::string& part) {
        const pugi::xml_document doc = archive_.Xml(part);
        const pugi::xml_node root = Child(doc, "worksheet");
        if (!root) throw ReadFailure{kDamaged};
        ReadSheet sheet;
        // A copy for each sheet, so that ReadSheet::Text works after the parser is gone.
        sheet.numberFormats_ = numberFormats_;
        int lastRow = 0;
        int firstRow = 0, firstCol = 0, maxRow = 0, maxCol = 0;
        Children(Child(root, "sheetData"), "row", [&](pugi::xml_node row) {
            // A row without a number follows the one before it: after row 4 it is row 5. Numbers
            // must rise strictly, which refuses repeated rows and lets the last row seen serve as
            // the largest.
            const int rowNumber = row.attribute("r").as_int(lastRow + 1);
            if (rowNumber <= lastRow || rowNumber > kMaxSheetRows) throw ReadFailure{kDamaged};
            lastRow = rowNumber;
            int lastCol = 0;
            Children(row, "c", [&](pugi::xml_node c) {
                std::pair<int, int> at{rowNumber, lastCol + 1};
                if (const pugi::xml_attribute r = c.attribute("r")) {
                    // A cell's address must lie in the row that holds it. Without an address the
                    // cell takes the column after the previous one.
                    const auto address = CellAddress(r.value());
                    if (!address || address->first != rowNumber) throw ReadFailure{kDamaged};
                    at = *address;
                }
                // A row holds each of its columns once and in order, so it never has more
                // cells than a sheet has columns.
                if (at.second <= lastCol || at.second > kMaxSheetColumns) throw ReadFailure{kDamaged};
                lastCol = at.second;
                ReadSheet::Cell cell = ReadCell(c);
                // Zero marks that no cell has been seen. Rows rise, so the first row is final at
                // once, but a later row may start further left: C2, B3 and D3 give rows 2 to 3 and
                // columns 2 to 4.
                if (firstRow == 0) firstRow = rowNumber, firstCol = at.second;
                firstCol = std::min(firstCol, at.second);
                maxRow = rowNumber;
                maxCol = std::max(maxCol, at.second);
                sheet.cells_[at] = std::move(cell);
            });
        });
        // A sheet without cells keeps the default range, A1 alone.
        if (maxRow > 0) sheet.used_ = {firstRow, firstCol, maxRow, maxCol};

        const pugi::xml_node view = Child(Child(root, "sheetViews"), "sheetView");
        const std::string_view activePane = Child(view, "pane").attribute("activePane").value();
        pugi::xml_node selection;
        Children(view, "selection", [&](pugi::xml_node s) {
            // A split sheet can record a selection for each pane. The first one found is the
            // fallback, and one belonging to the active pane replaces it.
            if (!selection || (!activePane.empty() && activePane == s.attribute("pane").value())) {
                selection = s;
            }
        });
        // A missing selection or address reads as an empty text, which is no address, so the
        // active cell stays A1.
        if (const auto active = CellAddress(selection.attribute("activeCell").value())) {
            sheet.activeCell_ = *active;
        }
        return sheet;
    }

    // Takes the saved value and ignores any formula. The type attribute decides how <v> is
    // understood; a cell without a type holds a number.
    ReadSheet::Cell ReadCell(pugi::xml_node c) {
        ReadSheet::Cell cell;
        cell.style = c.attribute("s").as_int(0);
        const std::string_view type = c.attribute("t").value();
        const pugi::xml_node v = Child(c, "v");
        const std::string_view value = v.child_value();
        std::string utf8;
        if (type == "s") {
            // The value is a 0-based index into the shared strings. One beyond the list is damage,
            // also when the workbook has no shared strings at all.
            std::size_t index = 0;
            const auto [end, ec] =
                std::from_chars(value.data(), value.data() + value.size(), index);
            if (ec != std::errc() || index >= strings_.size()) throw ReadFailure{kDamaged};
            utf8 = strings_[index];
        } else if (type == "inlineStr") {
            utf8 = ItemText(Child(c, "is"));
        } else if (type == "b") {
            // A boolean cell without a value stays empty and does not turn into "FALSE".
            if (v) utf8 = value == "1" ? "TRUE" : "FALSE";
        } else if (type == "str" || type == "e" || type == "d") {
            utf8 = value;
        } else if (!value.empty()) {
            // from_chars ignores the locale and expects a point as decimal sign, as the file
            // format does. The number is kept beside its text so that Text can format it later.
            const auto [end, ec] =
                std::from_chars(value.data(), value.data() + value.size(), cell.number);
            if (ec != std::errc() || end != value.data() + value.size()) {
                throw ReadFailure{kDamaged};
            }
            cell.isNumber = true;
            utf8 = FloatToStr(cell.number);
        }
        cell.value = Text(utf8);
        return cell;
    }

    std::string Text(std::string_view utf8) const {
        return codePage_ ? FromUtf8(utf8, *codePage_) : std::string(utf8);
    }

    Archive& archive_;
    std::optional<CodePage> codePage_;
    // Held in UTF-8 and converted cell by cell, in ReadCell.
    std::vector<std::string> strings_;
    std::vector<std::string> numberFormats_;
};

std::string ReadSheet::Value(int row, int col) const {
    const auto it = cells_.find({row, col});
    return it == cells_.end() ? std::string() : it->second.value;
}

std::string ReadSheet::Text(int row, int col) const {
    const auto it = cells_.find({row, col});
    if (it == cells_.end()) return {};
    const Cell& cell = it->second;
    // A style number outside the list, as when the workbook has no styles part, falls back to the
    // plain value instead of indexing past the end.
    if (!cell.isNumber || cell.style < 0 || cell.style >= static_cast<int>(numberFormats_.size())) {
        return cell.value;
    }
    return ShownNumber(cell.number, numberFormats_[cell.style]);
}

namespace {

OpenedWorkbook Read(const std::filesystem::path& path, std::optional<CodePage> codePage) {
    OpenedWorkbook out;
    int error = 0;
    const std::optional<std::string> bytes = ReadFileBytes(path, &error);
    if (!bytes) {
        out.error = "The file cannot be read: " + std::string(std::strerror(error)) + ".";
        return out;
    }
    // A workbook locked with a password, and one of the older binary format, are compound
    // documents; a locked one holds its encrypted package under this stream name.
    if (bytes->starts_with("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        // The length is given because the name is stored with two bytes per character: 16 letters
        // make 32 bytes, and without it the view would end at the first zero byte.
        const std::string_view marker("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
        out.error = bytes->find(marker) != std::string::npos ? kLocked : kBinaryWorkbook;
        return out;
    }
    // A zip file that holds entries normally begins with this signature, so other files are turned
    // away before libzip sees them.
    if (!bytes->starts_with("PK\x03\x04")) {
        out.error = kNotWorkbook;
        return out;
    }
    try {
        // The archive borrows `bytes`, which lives until this function returns, longer than both
        // archive and parser.
        Archive archive(*bytes);
        out = WorkbookParser(archive, codePage).Read();
    } catch (const ReadFailure& failure) {
        out = {};
        out.error = failure.message;
    } catch (const std::bad_alloc&) {
        out = {};
        out.error = kTooLarge;
    }
    return out;
}

}  // namespace

OpenedWorkbook ReadWorkbook(const std::filesystem::path& path, CodePage codePage) {
    return Read(path, codePage);
}

OpenedWorkbook ReadWorkbookAsWritten(const std::filesystem::path& path) {
    return Read(path, std::nullopt);
}

}  // namespace tw
