#pragma once

#include <filesystem>
#include <string_view>

#include "data/competition.h"
#include "platform/files/atomic_write.h"
#include "platform/xls/xls_writer.h"

// The results of every timetable event in one .xls workbook, for publishing or for a
// federation's own processing: one line per swimmer (and reserve) or one line per entry.

namespace tw {

// The four workbooks, by the menu item's kind.
namespace ResultsWorkbookKind {
enum : int { RoutineIndividual = 1, OverallIndividual, RoutineClubs, OverallClubs };
}

// "\Exports\xls\" + the joined title made file-safe + "-routine results individual" (and so on
// by kind) + ".xls".
std::filesystem::path ResultsWorkbookPath(const std::filesystem::path& dataFolder,
                                          std::string_view joinedTitle, int kind,
                                          CodePage codePage);

// Writes the workbook's one sheet into `book`. Leaves GridResults holding the last event's
// entries. Throws ConvertError when a timetable row's group, or an entry's order number or
// score, is not a number.
void BuildResultsWorkbook(Competition& competition, std::string_view joinedTitle, int kind,
                          XlsWriter& book);

// Builds the workbook and saves it, creating "\Exports\xls\" when it is missing; an older
// file is replaced only by a complete one. Throws as BuildResultsWorkbook, before any file is
// touched.
FileResult ExportResultsWorkbook(Competition& competition, std::string_view joinedTitle, int kind);

}  // namespace tw
