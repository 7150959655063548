#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "data/competition.h"
#include "platform/files/atomic_write.h"

// The competition's results in the international federation's schema: every timetable event of
// a federation ("AQUA") age group with its officials and its ranked entries, each with every
// judge's mark.

namespace tw {

struct AllResultsXml {
    std::string text;
    int events = 0;  // the events written
};

// The document. Leaves GridResults holding the last federation event's entries. Throws
// ConvertError when a timetable row's group, event, round or panel cell, or an entry's total,
// is not a number.
AllResultsXml BuildResultsXml(Competition& competition);

// The file of a results document: "\Exports\XML\" + the title made file-safe + ".xml".
std::filesystem::path ResultsXmlPath(const std::filesystem::path& dataFolder,
                                     std::string_view fileTitle, CodePage codePage);

// Writes the document under `fileTitle` into "\Exports\XML\" (made when missing), replacing an
// older one only once the new one is complete; `events` is set to the number of events written.
// Throws as BuildResultsXml, before any file is touched.
FileResult ExportResultsXml(Competition& competition, std::string_view fileTitle, int& events);

}  // namespace tw
