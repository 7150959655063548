#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files/atomic_write.h"
#include "platform/pages/page_model.h"
#include "platform/text/codepage.h"

// A previewed report saved as a file in the format chosen on the Reports page, in the folder of
// that format under "\Exports\" of the data folder.

namespace tw {

namespace OutputFormat {
enum : int { None = 0, Html, Pdf, Rtf, Jpeg };
}

// The folder of a format, under the data folder: "\Exports\pdf" and so on.
std::string_view ExportSubfolder(int format);

// Writes `document` under `name` (already cleaned, CleanExportName) in `format`. The PDF
// carries one outline item, the name, leading to page 1. HTML writes the page, name.html, and
// each picture once beside it, name-1.bmp, name-2.bmp and so on. JPEG writes one file a page:
// the first page is name.jpeg, the next ones name-2.jpeg, name-3.jpeg and so on. Numbered files
// that an earlier export of the same name left beyond these are removed. Each file is written
// aside and renamed, so a failure leaves no half-written file. The format's folder is created
// when missing ("\Exports\pdf" too, whatever the format, where it can be); a file in its
// place fails with "not a directory". `None` writes nothing. A PDF's outline item is
// `utf8Bookmark` when one is given. The files are named on disk as DiskFileName makes `name`, a
// text of `nameCodePage`, each with room for its numbering and extension.
FileResult WriteReportFiles(const PageDocument& document, std::string_view name, int format,
                            const std::filesystem::path& dataFolder,
                            std::string_view utf8Bookmark = {},
                            CodePage nameCodePage = CodePage::Windows1252);

// A report's PDF made and named but not yet on the disk, so that a batch can write one file
// while it makes the next. `made` is false when it could not be made (no folder, no name, no
// drawing), and names the file and the reason; then there are no bytes.
struct ReportPdf {
    std::filesystem::path path;
    std::string bytes;
    FileResult made;
};

// The PDF file that WriteReportFiles writes for `document` in the PDF format, made but not
// written; its folder is created when missing.
ReportPdf MakeReportPdf(const PageDocument& document, std::string_view name,
                        const std::filesystem::path& dataFolder, std::string_view utf8Bookmark = {},
                        CodePage nameCodePage = CodePage::Windows1252);

}  // namespace tw
