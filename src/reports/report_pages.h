#pragma once

#include <string>
#include <string_view>

#include "platform/pages/page_model.h"
#include "platform/text/codepage.h"
#include "reports/report_forms.h"

namespace tw {

// The layout's lines as pages: each page the header band (names, title, pictures, pool,
// location, dates, column headings, rule), as many lines as fit, and the footer band at the
// bottom (credit line, "Printed: " and `printedAt`, "Page: n", the signature line, the footer
// picture). A report without lines is one page. Texts are converted from `codePage`.
PageDocument PaginateReport(const ReportLayout& layout, std::string_view printedAt,
                            CodePage codePage);

// The cover sheet of the results booklet as one page: its header (pictures, title, names), the
// main label's lines and the dates in the middle of the page, and the footer.
PageDocument PaginateCoverSheet(const CoverSheet& cover, std::string_view printedAt,
                                CodePage codePage);

// The document information every exported report carries; `subject`, in UTF-8, is the
// competition's two title lines (CompetitionDocumentInfo).
DocumentInfo ReportDocumentInfo(std::string subject);

}  // namespace tw
