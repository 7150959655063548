#pragma once

#include <string>
#include <string_view>

#include "data/competition_settings.h"

// Texts that every report's header and file name are made of.

namespace tw {

// "7 MAR 2024 - 9 MAR 2024    ": each "yyyy-mm-dd" date as day, abbreviated month and year, or
// as "2024.03.07" when the report language is Chinese or numeric dates are asked for; upper
// case, four blanks after. A date that is not one throws ConvertError.
std::string FormatCompetitionDates(std::string_view start, std::string_view end,
                                   const CompetitionSettings& settings);

// An event's date for the report header, with " - " and the start time unless the time is
// only ":".
std::string FormatEventDate(std::string_view date, std::string_view time,
                            const CompetitionSettings& settings);

// The windows-1252 text with the accented vowels replaced by their plain letters and every
// other character from code 129 up by a blank; the length stays.
std::string StripAccents(std::string_view text);

// The name a report's files take from its report name: double quotes removed, ":" made "-",
// accents stripped, and whatever a file name may not hold made "_", so that no title can lead
// out of its folder.
std::string CleanExportName(std::string_view name);

// The report name of the event reports with its long forms replaced by their short prefixes
// ("Start List - Draw - Coaches -" gives "SLC -"), in any of the three languages.
std::string ShortenReportName(std::string_view reportName);

struct ReportFileName {
    std::string exportName;  // what ExportReport names the files after
    std::string clipboard;   // the PDF file's name, offered to the operator
};

// The export name of an event report from its report name and its title.
ReportFileName BuildReportFileName(std::string_view reportName, std::string_view title,
                                   bool shortNames);

}  // namespace tw
