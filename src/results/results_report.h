#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "reports/event_choice.h"
#include "reports/report_forms.h"

// The results of one event as the portrait report prints them: the recorder sheet, the
// judges' scores, the detailed and the summary results all come from one builder whose flags
// choose the kind.

namespace tw {

struct ResultsFlags {
    bool detailed = false;       // the judges' marks per panel
    bool recorderSheet = false;  // blank boxes to write the marks in
    bool clubFilter = false;     // only the clubs ticked in the club list
    bool batch = false;          // the picker's values come from the caller
    bool withCoaches = false;
    bool withRosters = false;
    bool byScore = false;       // ranked by score, else in start order
    bool championship = false;  // carried-over and championship totals
};

// The kind of results an item of the events' report list prints; nothing for another item.
std::optional<ResultsFlags> ResultsKindOfItem(int item);

// The kinds the batch PDF prints: the summary, the detailed results and the championship
// summary of each event it is given.
enum class BatchResults { Summary, Detailed, Championship };
ResultsFlags BatchResultsFlags(BatchResults kind);

struct ResultsRun;
struct RoutineDifficulty;

// The event a build reports, as the files written beside the printed lines see it.
struct ResultsPass {
    int eventRow = 0;  // its timetable row
    ResultsFlags flags;
    std::string group;  // age group number, event-type and round-type codes
    std::string event;
    std::string round;
    std::string title;  // the report's title, with its championship suffix
    bool xml = false;   // the XML results files are wanted
    std::string meetName1, meetName2;  // the page header's two lines of the meet's name
    const ResultsRun* run = nullptr;   // the event's layout, and each routine's judge grid
};

// A routine as its printed lines show it.
struct ResultsRoutine {
    int row = 0;       // in the results grid
    int place = 0;     // the place counter
    std::string rank;  // the rank text as printed, blank for a scratched routine
    std::string team;  // its display name
    std::string names;    // the members as the names line reads them
    std::string coaches;  // with coaches, for an individual event
    std::string carried;  // a championship's carried-over points
    std::optional<long double> pointsBehind;  // when a summary shows them for this routine
    const RoutineDifficulty* difficulty = nullptr;
    const std::vector<std::string>* roster = nullptr;
};

// The results workbook and the XML results files are written in the same pass as the printed
// lines; a build hands each step of its work to this seam. This one writes nothing and offers
// no workbook.
class ResultsFiles {
public:
    virtual ~ResultsFiles() = default;
    // Whether the picker offers "Generate results as an Excel file".
    virtual bool WritesWorkbook() const { return false; }
    // The XML files made anew with their headers.
    virtual void StartXml(const ResultsPass&) {}
    // False when the workbook cannot be made; the printed results go on without it.
    virtual bool StartWorkbook(const ResultsPass&) { return false; }
    // The event's block of the XML files, once the routines are in report order in `results`.
    virtual void XmlEvent(const ResultsPass&, StringGrid& /*results*/) {}
    // Each printed routine in report order.
    virtual void Routine(const ResultsPass&, const StringGrid& /*results*/,
                         const ResultsRoutine&) {}
    virtual void SaveWorkbook(const ResultsPass&) {}
    // The participants and the closing of the XML files.
    virtual void FinishXml(const ResultsPass&, StringGrid& /*results*/) {}
    // The operator asked to see the workbook's folder.
    virtual void OpenWorkbookFolder() {}
};

// Fills the portrait layout with the results of the event the operator picks (`batch`: of
// `batchChoice`), handing `files` (none: nothing written) what it needs on the way. False,
// nothing previewed, when he cancels, when the event has no timetable row, or when the event a
// championship carries its points over from is not found. A start order, carry-over percent,
// judge count or championship score that is not a number throws ConvertError; a 2022 routine
// whose coach card cannot be read is said and printed without its element table.
bool BuildResultsReport(ReportForms& forms, Competition& competition, Ui& ui,
                        const EventPicker& pick, const ResultsFlags& flags,
                        const EventChoice* batchChoice = nullptr, ResultsFiles* files = nullptr);

}  // namespace tw
