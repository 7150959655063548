#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "platform/xls/xls_writer.h"

// Judge slips of the 2022 scoring system, for judges who mark on paper: one box per element,
// impression criterion or synchronization-error class, and for the difficulty controllers the
// declared coach cards and their explanations, as one .xls workbook of one event or of every
// 2022 event that starts at the same time.

namespace tw {

namespace SlipKind {
enum : int {
    Elements = 1,
    Impression,
    Stc,
    Dtc,
    CoachCards,
    CoachCardThisRoutine,
    Explanations,
};
}

struct JudgeSlipsRequest {
    int kind = SlipKind::Elements;  // 1 to 7
    bool combined = false;          // every 2022 event of the chosen one's day and start time
    int chosenRow = 0;              // the chosen event's timetable row
    // The coach card of this routine: the row selected in the Scoring page's grid, which is
    // the entry's place in the event's start order.
    int selectedEntry = 0;
};

// The text explaining a declared element (its PART and DECLARED DIFFICULTY) in an event type.
using DescribeElement = std::function<std::string(std::string_view part, std::string_view declared,
                                                  std::string_view eventType)>;

struct JudgeSlips {
    std::unique_ptr<XlsWriter> book;  // none when the request was refused
    std::filesystem::path file;
    std::optional<Bilingual> refusal;
};

// The workbook of a request and the file it belongs in ("\Exports\Judge Slips\" + day, start
// time and slip name + ".xls"). Leaves GridResults holding the last event's entries. `progress`
// hears (slips done, slips of the event) as each event begins and after each slip. A chosen
// event that is missing or not under the 2022 system is refused with the reason.
JudgeSlips BuildJudgeSlips(Competition& competition, const JudgeSlipsRequest& request,
                           const DescribeElement& describe,
                           const std::function<void(int done, int total)>& progress = {});

// The slip name of a workbook, which also names its sheet (cut to 31 characters, the characters
// a sheet name may not hold made "_").
std::string JudgeSlipSheetName(std::string_view name);

}  // namespace tw
