#include "reports/report_export.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "data/text_helpers.h"
#include "platform/files/data_path.h"
#include "platform/pages/document_writers.h"
#include "platform/pages/page_renderer.h"
#include "platform/text/codepage.h"

namespace tw {

std::string_view ExportSubfolder(int format) {
    switch (format) {
        case OutputFormat::Html:
            return "\\Exports\\html";
        case OutputFormat::Pdf:
            return "\\Exports\\pdf";
        case OutputFormat::Rtf:
            return "\\Exports\\rtf";
        case OutputFormat::Jpeg:
            return "\\Exports\\jpeg";
        default:
            return {};
    }
}

namespace {

namespace fs = std::filesystem;

// The folder of a format, created when missing. When it cannot be had, the reason is the
// system's, or that a file of that name stands where the folder should be.
FileResult EnsureExportFolder(const fs::path& dataFolder, int format) {
    const fs::path folder = DataPath(dataFolder, ExportSubfolder(format));
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (fs::is_directory(folder)) return {};
    if (!ec || Exists(folder)) ec = std::make_error_code(std::errc::not_a_directory);
    return FileResult{ec.value(), folder};
}

// The files name-(first).ext, name-(first + 1).ext and on, as far as they go: what an earlier,
// longer export of the same name left beyond the files just written.
void RemoveLaterFiles(const fs::path& folder, const std::string& name, size_t first,
                      std::string_view extension) {
    for (size_t n = first;; ++n) {
        const std::optional<fs::path> path =
            FindExisting(folder, name + "-" + std::to_string(n) + std::string(extension));
        std::error_code ec;
        if (!path || !fs::remove(*path, ec)) return;
    }
}

// The name of a report's files on disk, before their numbering and extension.
std::string DiskBaseName(std::string_view name, CodePage nameCodePage) {
    // Room is kept for the longest ending a file of the report takes, a JPEG page's number.
    constexpr std::string_view kLongestEnding = "-99999.jpeg";
    std::string base =
        DiskFileName(name, kLongestEnding, nameCodePage, ReservedCharacters::AsCleaned);
    base.resize(base.size() - kLongestEnding.size());
    return base;
}

}  // namespace

ReportPdf MakeReportPdf(const PageDocument& document, std::string_view name,
                        const std::filesystem::path& dataFolder, std::string_view utf8Bookmark,
                        CodePage nameCodePage) {
    ReportPdf pdf;
    if (FileResult folderMade = EnsureExportFolder(dataFolder, OutputFormat::Pdf); !folderMade) {
        pdf.made = std::move(folderMade);
        return pdf;
    }
    const fs::path folder = DataPath(dataFolder, ExportSubfolder(OutputFormat::Pdf));
    const std::string fileName = DiskBaseName(name, nameCodePage) + ".pdf";
    std::optional<fs::path> path = JoinSafeName(folder, fileName);
    if (!path) {
        pdf.made = FileResult{EINVAL, folder / fileName};
        return pdf;
    }
    pdf.path = std::move(*path);
    pdf.bytes = RenderPdf(
        document, utf8Bookmark.empty() ? ToUtf8(name, nameCodePage) : std::string(utf8Bookmark));
    if (pdf.bytes.empty()) pdf.made = FileResult{EIO, folder / fileName};
    return pdf;
}

FileResult WriteReportFiles(const PageDocument& document, std::string_view name, int format,
                            const std::filesystem::path& dataFolder, std::string_view utf8Bookmark,
                            CodePage nameCodePage) {
    if (format < OutputFormat::Html || format > OutputFormat::Jpeg) return {};
    if (format == OutputFormat::Pdf) {
        const ReportPdf pdf = MakeReportPdf(document, name, dataFolder, utf8Bookmark, nameCodePage);
        return pdf.made ? WriteFileAtomic(pdf.path, pdf.bytes) : pdf.made;
    }
    // The PDF folder is made whatever the format, for the batch exports; only the chosen
    // format's folder decides whether this export can be written.
    EnsureExportFolder(dataFolder, OutputFormat::Pdf);
    if (FileResult folderMade = EnsureExportFolder(dataFolder, format); !folderMade)
        return folderMade;
    const std::filesystem::path folder = DataPath(dataFolder, ExportSubfolder(format));
    auto write = [&](std::string_view fileName, std::string_view bytes) -> FileResult {
        std::optional<std::filesystem::path> path = JoinSafeName(folder, fileName);
        if (!path) return FileResult{EINVAL, folder / std::string(fileName)};
        return WriteFileAtomic(*path, bytes);
    };
    const std::string base = DiskBaseName(name, nameCodePage);
    switch (format) {
        case OutputFormat::Html: {
            const HtmlDocument html = WriteHtmlDocument(document, base);
            for (const HtmlDocument::Picture& picture : html.pictures)
                if (FileResult result = write(picture.fileName, picture.bytes); !result)
                    return result;
            if (FileResult result = write(base + ".html", html.page); !result) return result;
            RemoveLaterFiles(folder, base, html.pictures.size() + 1, ".bmp");
            return {};
        }
        case OutputFormat::Rtf:
            return write(base + ".rtf", WriteRtfDocument(document));
        case OutputFormat::Jpeg:
        default:
            for (size_t n = 0; n < document.pages.size(); ++n) {
                const std::string fileName =
                    n == 0 ? base + ".jpeg" : base + "-" + std::to_string(n + 1) + ".jpeg";
                if (FileResult result =
                        write(fileName, EncodeJpeg(RenderPageImage(document.pages[n], 1.0)));
                    !result)
                    return result;
            }
            RemoveLaterFiles(folder, base, std::max<size_t>(2, document.pages.size() + 1), ".jpeg");
            return {};
    }
}

}  // namespace tw
