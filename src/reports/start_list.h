#pragma once

#include <filesystem>
#include <optional>

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "reports/officials.h"
#include "reports/report_forms.h"

// The start list of an event in start order, and the entry lists: the same lines under another
// title, optionally sorted by club; on request a spreadsheet copy of the start list.

namespace tw {

struct StartListOptions {
    bool withCoaches = false;   // coaches beside the swimmers, no birth years
    bool entryList = false;     // titled "ENTRY LIST"
    bool batch = false;         // no dialog, no merged-event notice, no workbook
    bool sortedByClub = false;  // by club instead of start order
    bool includeJudges = false;
    EventChoice batchEvent{};  // the event of a batch run
};

// The picker's marks that outlast a run: the operator's last choice of judges, condensed and
// combined is offered again by the next list.
struct StartListMarks {
    bool includeJudges = false;
    bool condensed = false;
    bool combined = false;
};

// Writes the list into the portrait layout (title, dates, headings and lines). False when the
// operator cancels or no timetable row matches the choice. A workbook that cannot be written is
// reported and the list goes on. A panel, merge-group or age-group cell that is no number
// throws ConvertError.
bool BuildStartList(ReportForms& forms, Competition& competition, Ui& ui, const EventPicker& pick,
                    const StartListOptions& options, StartListMarks& marks);

// Where the workbook of the report titled `title` (a text of `codePage`) is saved; nothing
// when the title cannot make a file name of that folder.
std::optional<std::filesystem::path> StartListWorkbookPath(const std::filesystem::path& dataFolder,
                                                           std::string_view title,
                                                           CodePage codePage);

}  // namespace tw
