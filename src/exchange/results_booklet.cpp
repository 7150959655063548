/*
 * Gathers exported PDF reports into one results booklet: a cover sheet is written, the folder's
 * PDF files are listed in a grid, the rows are put into reading order, and the ticked ones are
 * merged in that order. The grid is the state passed between these steps: row 0 is the heading, so
 * row loops start at 1, and the name in the File column is what leads the merge back to the file
 * on disk. Reading and appending errors skip a single report, while write errors are returned in
 * the outcome with the booklet's path.
 */
#include "exchange/results_booklet.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "editor/record_editor.h"
#include "platform/files/atomic_write.h"
#include "platform/files/data_path.h"
#include "platform/text/cp1252_literal.h"
#include "reports/report_engine.h"
#include "reports/report_export.h"
#include "reports/report_forms.h"
#include "reports/report_pages.h"

namespace fs = std::filesystem;

namespace tw {

namespace {

constexpr std::string_view kBookletFolder = "\\Results\\Booklet\\";

// Whole rows change places, so a file's tick and date stay with its name. The first row is copied
// before it is overwritten.
void SwapRows(StringGrid& grid, int a, int b) {
    if (a == b) return;
    std::vector<std::string> row = grid.Row(a);
    grid.SetRow(a, grid.Row(b));
    grid.SetRow(b, std::move(row));
}

void ReplaceFirst(std::string& text, std::string_view from, std::string_view to) {
    if (const size_t at = text.find(from); at != std::string::npos)
        text.replace(at, from.size(), to);
}

// The three report kinds that sort by phase: finals after the other phases, "Vevedir" after
// the names without it.
constexpr std::pair<std::string_view, std::string_view> kKeyedKinds[] = {
    {"Start List", "01"}, {"Summary", "02"}, {"Detailed", "03"}};

// Makes plain byte order give the phase order: "Detailed Solo Final.pdf" becomes "03Detailed Solo
// Xinal.pdf", which sorts after "03Detailed Solo Prelim.pdf" because X follows P. A name that
// holds two of the kinds gets two prefixes, and a name with none is left as it is.
void Key(std::string& name) {
    for (const auto& [kind, prefix] : kKeyedKinds) {
        if (!Contains(name, kind)) continue;
        ReplaceFirst(name, "Final", "Xinal");
        ReplaceFirst(name, "Vevedir", "Xevedir");
        name.insert(0, prefix);
    }
}

// Undoes Key with the same test for each kind, so as many two-character prefixes are removed as
// Key put in front. The kind's own words are not altered by Key, which is why they can still be
// found here.
void Unkey(std::string& name) {
    for (const auto& [kind, prefix] : kKeyedKinds) {
        if (!Contains(name, kind)) continue;
        ReplaceFirst(name, "Xinal", "Final");
        ReplaceFirst(name, "Xevedir", "Vevedir");
        name.erase(0, std::min<size_t>(2, name.size()));
    }
}

// The file's last change in local time, as text whose alphabetical order is also its time order. A
// file that cannot be queried gives an empty text and keeps its row in the list.
std::string FileTime(const fs::path& file) {
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) return {};
    const std::time_t seconds = status.st_mtime;
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// The first outline item's title, or the file's name without ".pdf" when it has none.
std::string ReportTitle(QPDF& pdf, const std::string& fileName) {
    QPDFOutlineDocumentHelper outlines(pdf);
    std::vector<QPDFOutlineObjectHelper> top = outlines.getTopLevelOutlines();
    if (!top.empty()) return top.front().getTitle();
    std::string title = fileName;
    // The length is tested first because substr would throw for a name shorter than four
    // characters.
    if (title.size() >= 4 && UpperCase1252(title.substr(title.size() - 4)) == ".PDF")
        title.resize(title.size() - 4);
    return title;
}

// Adds a root outline item titled `title` leading to `page`: blue, neither bold nor italic.
void AddRootOutline(QPDF& pdf, const std::string& title, QPDFObjectHandle page) {
    QPDFObjectHandle root = pdf.getRoot();
    QPDFObjectHandle outlines = root.getKey("/Outlines");
    // A document without an outline gets an empty one, hung on the catalogue. It is an indirect
    // object because each item refers back to it as its parent.
    if (!outlines.isDictionary()) {
        outlines =
            pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Outlines /Count 0 >>"));
        root.replaceKey("/Outlines", outlines);
    }
    QPDFObjectHandle item = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(title));
    item.replaceKey("/Parent", outlines);
    QPDFObjectHandle destination = QPDFObjectHandle::newArray();
    destination.appendItem(page);
    destination.appendItem(QPDFObjectHandle::newName("/Fit"));
    item.replaceKey("/Dest", destination);
    item.replaceKey("/C", QPDFObjectHandle::parse("[0 0 1]"));
    item.replaceKey("/F", QPDFObjectHandle::newInteger(0));
    // The old last item must be read before "/Last" is replaced below: it is needed to link the
    // two neighbours both ways. With no last item the new one is also the first.
    QPDFObjectHandle last = outlines.getKey("/Last");
    if (last.isDictionary()) {
        last.replaceKey("/Next", item);
        item.replaceKey("/Prev", last);
    } else {
        outlines.replaceKey("/First", item);
    }
    outlines.replaceKey("/Last", item);
    QPDFObjectHandle count = outlines.getKey("/Count");
    const long long open = count.isInteger() ? count.getIntValue() : 0;
    // The sign of the count carries the open or closed state in PDF, so the number grows away from
    // zero and the sign stays: 3 becomes 4, and -3 becomes -4.
    outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(open < 0 ? open - 1 : open + 1));
}

// The end of the PDF writer's pipeline: its bytes go to a descriptor, in blocks, through the
// checked writes of the files layer. The first write that fails stops the writer (the one throw;
// what the writer's parts pass on afterwards, as they are taken down, is dropped), and its error
// is kept.
class DescriptorPipeline : public Pipeline {
public:
    explicit DescriptorPipeline(int fd) : Pipeline("booklet", nullptr), fd_(fd) {}

    // The data is appended before the size is tested, so a block can exceed 65536 bytes by the
    // length of one call. Once an error is held, further data is dropped without another throw.
    void write(unsigned char const* data, size_t length) override {
        if (error_ != 0) return;
        block_.append(reinterpret_cast<const char*>(data), length);
        if (block_.size() >= kBlock && Flush() != 0)
            throw std::runtime_error("the booklet could not be written");
    }
    // Writes the rest that never filled a block. It does not throw; the error stays in the object,
    // and MergeBooklet reads it with its own call of Flush.
    void finish() override { Flush(); }

    // Writes what the block holds: 0, or the error of the first write that failed.
    int Flush() {
        // Only the first error is kept, and after it nothing more goes to the descriptor. The
        // block is emptied either way, so calling this again is harmless and returns the same
        // result.
        if (error_ == 0) error_ = WriteAllBytes(fd_, block_);
        block_.clear();
        return error_;
    }

private:
    static constexpr size_t kBlock = 1 << 16;
    int fd_;
    std::string block_;
    int error_ = 0;
};

// A file of the list read whole; nothing when it is damaged, encrypted or no PDF.
std::unique_ptr<QPDF> ReadPdf(const fs::path& file) {
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    // Without recovery a broken cross-reference table raises an exception instead of being rebuilt
    // by guesswork, and the file then counts as damaged.
    pdf->setAttemptRecovery(false);
    try {
        pdf->processFile(file.c_str());
        // A file encrypted with an empty user password opens without complaint, so it has to be
        // asked for here; one that needs a password already fails in processFile.
        if (pdf->isEncrypted()) return nullptr;
        // The page tree is walked now, so that a damaged one shows before anything is merged.
        if (QPDFPageDocumentHelper(*pdf).getAllPages().empty()) return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    return pdf;
}

}  // namespace

// Language 1 is French and 2 is bilingual; every other value gets the English question.
BookletTitleQuestion BookletTitleQuestionFor(int reportLanguage) {
    if (reportLanguage == 1)
        return {{"Titre du livret"}, {"titre"}, std::string("Livret des résultats"_w)};
    if (reportLanguage == 2)
        return {{"Titre du livret / Booklet Title"},
                {"titre/title"},
                std::string("Results - Résultats"_w)};
    return {{"Booklet Title"}, {"title"}, "Results Booklet"};
}

std::string BookletDatesJoin(int reportLanguage) {
    if (reportLanguage == 1) return std::string("à"_w);
    if (reportLanguage == 2) return std::string("to / à"_w);
    return "to";
}

// The title goes into the document caption and the first line of the label, above the
// competition's two title lines. The settings choose A4 for page size 1 and Letter for any other
// value.
FileResult WriteCoverSheet(const Competition& competition, const std::string& title,
                           std::string_view printedAt) {
    const CompetitionSettings& settings = competition.main.Settings;
    ReportForms forms;
    SetupCoverSheets(forms, competition);
    CoverSheet& cover = forms.coverSheet;
    cover.paper = settings.PageSize == 1 ? PaperSize::A4 : PaperSize::Letter;
    // Chinese and Spanish covers have no middle line.
    const bool joined = settings.OutputFormat <= ReportLanguage::EnglishAndFrench;
    cover.title.caption = title;
    cover.mainLabel = title + "\n" + settings.Title1 + "\n" + settings.Title2;
    // With the middle line the dates take three lines, such as start, "to", end; without it the
    // two dates follow each other directly, with no blank line between them.
    cover.eventDates = settings.Start + "\n" +
                       (joined ? BookletDatesJoin(settings.OutputFormat) + "\n" : std::string()) +
                       settings.End;
    PageDocument document = PaginateCoverSheet(cover, printedAt, ReportCodePage(settings));
    document.info = CompetitionDocumentInfo(settings);
    return WriteReportFiles(document, kCoverSheetName, OutputFormat::Pdf,
                            competition.main.DataFolder);
}

StringGrid ListBookletFiles(const fs::path& folder, CodePage codePage) {
    StringGrid files(BookletCol::Count, 1);
    std::error_code error;
    // With the error code a folder that is missing or cannot be opened gives an empty range, so
    // the caller gets a grid with only the heading row.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file(error) || name.starts_with('.') || name.size() < 4 ||
            UpperCase1252(name.substr(name.size() - 4)) != ".PDF")
            continue;
        const int row = files.RowCount();
        files.SetRowCount(row + 1);
        files.SetCell(BookletCol::Include, row, "1");
        files.SetCell(BookletCol::File, row, ShownPath(entry.path().filename(), codePage));
        files.SetCell(BookletCol::Date, row, FileTime(entry.path()));
    }
    return files;
}

// Works in two stages. Each word group in turn pulls its matching rows to the front of what is
// left, and the remaining rows are then sorted by a temporary key. From "B", "Cover Sheet", "Club
// A", "A" the groups make "Cover Sheet", "Club A", "B", "A", and the sort then swaps the last two.
void OrderBookletFiles(StringGrid& files) {
    const int last = files.RowCount() - 1;
    const auto name = [&](int row) -> const std::string& {
        return files.Cell(BookletCol::File, row);
    };
    static const std::vector<std::vector<std::string_view>> kGroups = {
        {"Cover"}, {"Club", "Nation"}, {"Competit"}, {"Judge", "Officiel"}};
    // The first row not yet claimed by a group. Rows above it are final, so a name that fits two
    // groups stays with the earlier one.
    int start = 1;
    for (const std::vector<std::string_view>& words : kGroups) {
        const auto matches = [&](int row) {
            return std::ranges::any_of(words,
                                       [&](std::string_view w) { return Contains(name(row), w); });
        };
        for (int p = start; p < last; ++p) {
            int found = 0;
            // The search does not stop at the first hit, so the last matching row is the one moved
            // up. Row 0 is the heading and can therefore stand for "none found".
            for (int q = p; q <= last; ++q)
                if (matches(q)) found = q;
            if (found == 0) break;
            SwapRows(files, found, p);
            start = p + 1;
        }
    }
    // The keys are written into the grid itself for the sort, so the loop after it must turn them
    // back: MergeBooklet looks the files up by these names.
    for (int row = start; row <= last; ++row) {
        std::string keyed = name(row);
        Key(keyed);
        files.SetCell(BookletCol::File, row, keyed);
    }
    // Selection sort over the unclaimed rows. Only a strictly smaller name replaces the candidate,
    // and 0 again means that row p already holds the smallest.
    for (int p = start; p < last; ++p) {
        int smallest = 0;
        for (int q = p + 1; q <= last; ++q)
            if (name(q) < name(smallest ? smallest : p)) smallest = q;
        if (smallest) SwapRows(files, smallest, p);
    }
    for (int row = start; row <= last; ++row) {
        std::string plain = name(row);
        Unkey(plain);
        files.SetCell(BookletCol::File, row, plain);
    }
}

fs::path BookletPath(const MainFormStore& store) {
    return DataPath(store.DataFolder, kBookletFolder) /
           DiskFileName(store.Settings.Title1 + " " + store.Settings.Title2, ".pdf",
                        CompetitionCodePage(store.Settings));
}

BookletOutcome MergeBooklet(const fs::path& folder, const StringGrid& files,
                            const fs::path& booklet, CodePage codePage,
                            const std::function<void(int, int)>& progress) {
    BookletOutcome outcome;
    std::unique_ptr<QPDF> base;
    // Appended pages stay tied to their documents until the booklet is written.
    std::vector<std::unique_ptr<QPDF>> parts;
    bool ticked = false;
    const int rows = files.RowCount();
    for (int row = 1; row < rows; ++row) {
        // Reported before the tick is tested, so unticked rows count too and the last call reaches
        // the full number.
        if (progress) progress(row, rows - 1);
        if (files.Cell(BookletCol::Include, row) != "1") continue;
        ticked = true;
        const std::string& name = files.Cell(BookletCol::File, row);
        const fs::path file = ShownFile(folder, name, codePage);
        std::unique_ptr<QPDF> pdf = ReadPdf(file);
        if (!pdf) {
            outcome.skipped.push_back(name);
            continue;
        }
        // The first readable file is not appended but becomes the document that the others are
        // added to.
        if (!base) {
            base = std::move(pdf);
            continue;
        }
        try {
            QPDFPageDocumentHelper pages(*base);
            // The page count before appending is the index of this report's first page afterwards:
            // with 12 pages in the base, the outline item leads to index 12, the thirteenth page.
            const size_t first = pages.getAllPages().size();
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*pdf).getAllPages())
                pages.addPage(page, false);
            AddRootOutline(*base, ReportTitle(*pdf, file.filename().string()),
                           pages.getAllPages().at(first).getObjectHandle());
            parts.push_back(std::move(pdf));
        } catch (const std::exception&) {
            outcome.skipped.push_back(name);
        }
    }
    // Nothing ticked is told apart from ticked files that all failed to read: the latter ends with
    // EINVAL for the booklet and the skipped names.
    if (!ticked) {
        outcome.nothingToProcess = true;
        return outcome;
    }
    if (!base) {
        outcome.written = {EINVAL, booklet};
        return outcome;
    }
    // A failure here is not reported on its own, because the write that follows fails in turn and
    // its error is returned.
    std::error_code ignored;
    fs::create_directories(booklet.parent_path(), ignored);
    // The booklet goes to the disk as the writer makes it, never whole in memory.
    outcome.written = WriteFileAtomicFrom(booklet, [&](int fd) {
        // Declared outside the try block, so it outlives the writer and still holds the error when
        // the exception is handled.
        DescriptorPipeline out(fd);
        try {
            QPDFWriter writer(*base);
            writer.setOutputPipeline(&out);
            writer.write();
        } catch (const std::exception&) {
            // A failed disk write is reported with its own error. An exception with no write error
            // behind it, such as a source stream that cannot be read, becomes EIO so that it
            // cannot pass for success.
            return out.Flush() != 0 ? out.Flush() : EIO;
        }
        return out.Flush();
    });
    return outcome;
}

}  // namespace tw
