#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/caption.h"
#include "data/competition.h"
#include "editor/record_editor.h"
#include "platform/dialogs/ui.h"
#include "platform/files/atomic_write.h"
#include "platform/pages/page_model.h"
#include "platform/text/codepage.h"
#include "reports/club_reports.h"
#include "reports/event_choice.h"
#include "reports/report_export.h"
#include "reports/report_forms.h"
#include "reports/rotation_sheet.h"
#include "reports/start_list.h"

// The one command behind every printed report of the meet manager: it takes the report from
// the page shown (and, on the Reports page, from the tab and the item chosen), prepares the
// three layouts, runs the report's builder, shows the preview, saves the report in the chosen
// output format, and keeps the lines of the last portrait and landscape reports for the custom
// reports.

namespace tw {

// What the save dialog starts from: its folder, the name it proposes, and its file types
// ("Text (*.txt)"), the one given by `selectedType` chosen.
struct SaveFileRequest {
    std::filesystem::path folder;
    std::string name;
    std::vector<std::string> types;
    size_t selectedType = 0;
};

// What the command needs of the windows.
class ReportHost {
public:
    virtual ~ReportHost() = default;
    // Shows the layout's pages modally; printing is offered there.
    virtual void Preview(const ReportLayout& layout, CodePage codePage) = 0;
    virtual void SetClipboard(std::string_view text) = 0;
    // The status line's progress bar; a maximum of 0 hides it.
    virtual void Progress(int position, int maximum) = 0;
    // The notice "Reports in Progress" with the name of what is being written; empty hides it.
    virtual void Notice(std::string_view text) = 0;
    // The date and time a page is printed at.
    virtual std::string PrintedAt() = 0;
    // The double-spacing toggle shows `down`.
    virtual void ShowDoubleSpacing(bool /*down*/) {}
    // The record editor's event picker; nothing when the operator cancels.
    virtual std::optional<EventChoice> PickEvent(const EventPickerSetup& /*setup*/) {
        return std::nullopt;
    }
    // The rotation window, modal; the operator's values stay in `ranges`.
    virtual void ShowRotation(RotationRanges& /*ranges*/) {}
    // The system's currency symbol and thousands separator, in the bytes of `codePage`.
    virtual MoneyFormat Money(CodePage /*codePage*/) { return {}; }
    // The save dialog; nothing when the operator cancels.
    virtual std::optional<std::filesystem::path> ChooseSaveFile(
        const SaveFileRequest& /*request*/) {
        return std::nullopt;
    }
    // Shows a folder on the desktop.
    virtual void OpenFolder(const std::filesystem::path& /*folder*/) {}
    // Opens a file with the program the desktop associates with its kind.
    virtual void OpenDocument(const std::filesystem::path& /*file*/) {}
    // The download wizard, modal, fetching the announcer workbooks' templates.
    virtual void DownloadAnnouncerSheets() {}
};

// Which report the operator chose: the main notebook page, the Reports page's tab and the item
// selected in each report list (-1 none), the Swimmers page's tab.
struct ReportChoice {
    int page = 0;
    int reportTab = 0;
    std::array<int, 3> items{-1, -1, -1};  // ReportList, ReportList2, ReportList3
    int eventsItem = -1;                   // ReportList2A, on the Events page
    int swimmersTab = 0;
};

// How a report ends once its builder ran.
enum class Finish : int {
    None,       // no preview, no export; the lines are still kept
    Portrait,   // the portrait layout under its title
    Landscape,  // the landscape layout under its title
    Named,      // the portrait layout under the export name of its report name
    Stop,       // nothing more, not even keeping the lines
};

// A report of the dispatcher's table, for one choice.
struct ReportPlan {
    std::string title;  // set on the portrait (or, for landscape reports, landscape) title
    bool setTitle = false;
    bool titleToClipboard = false;
    Finish finish = Finish::None;
    std::string reportName;  // for Named: in the interface language
};

// The dispatcher's table: what runs for a choice, with the title and names in the report and
// interface languages of `competition`.
ReportPlan PlanReport(const Competition& competition, const ReportChoice& choice);

// The recorder sheet reads best double spaced: when it is chosen single spaced, the operator is
// asked, and "Yes" turns double spacing on. True when it did: the caller turns it off again
// after the sheet.
bool AskDoubleSpacing(const ReportChoice& choice, CompetitionSettings& settings, Ui& ui);

// The code page the report's texts are written in: the competition's, or GBK for the Chinese
// report labels.
CodePage ReportCodePage(const CompetitionSettings& settings);

// The document information of the competition's exported reports, its subject the two title
// lines through the report code page.
DocumentInfo CompetitionDocumentInfo(const CompetitionSettings& settings);

// The custom reports: the lines of the last portrait (landscape) report, kept in the data
// folder's "\Exports\" and perhaps edited by hand, printed again under a title the operator
// gives, the column headings cleared when he asks. False when there are no such lines yet.
// The file that holds a custom report's lines, and what is said when there is none yet.
struct CustomReport {
    std::string_view file;
    Caption missing;
};
const CustomReport& PortraitReport();
const CustomReport& LandscapeReport();

bool CustomPortraitReport(ReportLayout& portrait, const std::filesystem::path& dataFolder, Ui& ui);
bool CustomLandscapeReport(ReportLayout& landscape, const std::filesystem::path& dataFolder,
                           Ui& ui);

// The results of one event into the portrait layout, by the item of the events' report list
// that asks for them. The results are built above the reports, so the program hands the engine
// its builder.
using ResultsBuilder =
    std::function<bool(ReportForms& forms, Ui& ui, const EventPicker& pick, int item)>;

// The judges' analyses of one event, by the item of the events' report list (the evaluation
// into the landscape layout, the score distribution into the portrait one); built above the
// reports too.
using JudgeAnalysisBuilder = ResultsBuilder;

// The results of one event for a batch of PDF files, without the picker: `mode` 1 the summary,
// 2 the detailed results, 4 the championship summary (see PdfBatchMode).
using BatchResultsBuilder =
    std::function<bool(ReportForms& forms, Ui& ui, const EventChoice& event, int mode)>;

// The award reports (into the portrait layout) and the figure graph sheets and judges' raw-data
// workbooks of the events' report list, by item; built above the reports too. The workbooks end
// the command themselves.
using AwardsBuilder = ResultsBuilder;

class ReportEngine {
public:
    ReportEngine(Competition& competition, Ui& ui, ReportHost& host);

    void SetResultsBuilder(ResultsBuilder builder) { results_ = std::move(builder); }
    void SetJudgeAnalysisBuilder(JudgeAnalysisBuilder builder) {
        judgeAnalyses_ = std::move(builder);
    }

    void SetBatchResultsBuilder(BatchResultsBuilder builder) { batchResults_ = std::move(builder); }
    void SetAwardsBuilder(AwardsBuilder builder) { awards_ = std::move(builder); }

    ReportForms& Forms() { return forms_; }
    // The figure stations' ranges, kept between uses of the rotation window.
    RotationRanges& Rotation() { return rotation_; }

    // The command. A builder's conversion error ends it with the standard error box (the
    // progress bar is hidden on the way out).
    void RunSelectedReport(ReportChoice choice);

    // The export of a previewed layout under `name`, in the format chosen on the Reports page.
    // A file that cannot be written is reported; nothing half-written remains.
    void ExportReport(const ReportLayout& layout, std::string_view name);

    // The coaches list as tab-separated text, in a file the operator names (proposed under the
    // list's title in the exports' "xls" backups folder); the folder is offered afterwards.
    void ExportCoachesListText();

    // One PDF file per event or per club, in "\Exports\pdf\" of the data folder, without
    // previews (PdfBatchMode). An event that cannot be built or written is named and the run
    // goes on; the folder is shown at the end. In batch_pdf.cpp.
    void GeneratePdfDocuments(int mode);

private:
    bool RunBuilder(const ReportChoice& choice);
    bool StartList(const StartListOptions& options);
    void KeepLines();
    // The portrait layout as a PDF file of the exports' PDF folder, with its one bookmark, made
    // but not yet written.
    ReportPdf BatchPdf(std::string_view fileName, std::string_view bookmark);
    bool BatchEvent(int mode, const EventChoice& event, std::optional<bool>& withJudges,
                    std::string& fileName);

    Competition& competition_;
    Ui& ui_;
    ReportHost& host_;
    ReportForms forms_;
    StartListMarks startListMarks_;
    RotationRanges rotation_;
    ResultsBuilder results_;
    JudgeAnalysisBuilder judgeAnalyses_;
    BatchResultsBuilder batchResults_;
    AwardsBuilder awards_;
    // What goes in front of a named report's export name, as its builder's options ask.
    std::string exportPrefix_;
};

}  // namespace tw
