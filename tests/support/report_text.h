#pragma once

#include <string>
#include <vector>

#include "platform/text/text_file.h"
#include "reports/report_forms.h"

namespace tw {

// The portrait report as the page frame shows it, as the expected files hold it: title, dates,
// both heading lines, a rule, the body.
inline std::string ReportText(const ReportLayout& layout) {
    std::vector<std::string> text{layout.title.caption, layout.compDates.caption,
                                  layout.headingEnglish.caption, layout.headingFrench.caption,
                                  "----"};
    text.insert(text.end(), layout.lines.begin(), layout.lines.end());
    return JoinTextLines(text);
}

}  // namespace tw
