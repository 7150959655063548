#include "reports/report_export.h"

#include <cerrno>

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

FileResult WriteReportFiles(const PageDocument& document, std::string_view name, int format,
                            const std::filesystem::path& dataFolder) {
    if (format < OutputFormat::Html || format > OutputFormat::Jpeg) return {};
    for (int needed : {static_cast<int>(OutputFormat::Pdf), format}) {
        if (!EnsureFolder(dataFolder, ExportSubfolder(needed)))
            return FileResult{errno ? errno : EACCES,
                              DataPath(dataFolder, ExportSubfolder(needed))};
    }
    const std::filesystem::path folder = DataPath(dataFolder, ExportSubfolder(format));
    auto write = [&](std::string_view fileName, std::string_view bytes) -> FileResult {
        std::optional<std::filesystem::path> path = JoinSafeName(folder, fileName);
        if (!path) return FileResult{EINVAL, folder / std::string(fileName)};
        return WriteFileAtomic(*path, bytes);
    };
    const std::string base(name);
    switch (format) {
        case OutputFormat::Html:
            return write(base + ".html", WriteHtmlDocument(document));
        case OutputFormat::Pdf: {
            const std::string pdf = RenderPdf(document, ToUtf8(name, CodePage::Windows1252));
            if (pdf.empty()) return FileResult{EIO, folder / (base + ".pdf")};
            return write(base + ".pdf", pdf);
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
            return {};
    }
}

}  // namespace tw
