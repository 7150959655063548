#include "reports/batch_pdf.h"

#include <cerrno>
#include <deque>
#include <optional>
#include <utility>

#include "data/competition_files.h"
#include "data/competitor_views.h"
#include "data/grid_layouts.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/files/data_path.h"
#include "platform/files/ordered_writes.h"
#include "platform/text/cp1252_literal.h"
#include "reports/coach_cards.h"
#include "reports/coach_reports.h"
#include "reports/report_engine.h"
#include "reports/report_export.h"
#include "reports/report_helpers.h"
#include "reports/report_pages.h"
#include "scoring/event_grids.h"

namespace tw {

namespace {

constexpr std::string_view kPdfFolder = "\\Exports\\pdf\\";

void ShowEventFailed(Ui& ui, const std::string& title) {
    ui.Message(MessageKind::Error,
               {"Could not generate report for\r" + title + "\rContinuing",
                std::string("ne peut pas générer le rapport pour\r"_w) + title + "\rContinuation"});
}

// The title of a per-club report: the report's label, then the club.
std::string ClubReportTitle(const CompetitionSettings& settings, int mode, std::string_view club) {
    const std::string_view label =
        mode == PdfBatchMode::CoachesSummaryByClub ? "Coaches Summary Sheet" : "Coach Cards";
    std::string title = TranslateLabel(settings.OutputFormat, label);
    if (mode == PdfBatchMode::CoachesSummaryByClub &&
        settings.OutputFormat == ReportLanguage::EnglishAndFrench)
        title = TranslateLabel(ReportLanguage::English, label) + " - " +
                TranslateLabel(ReportLanguage::French, label);
    return title + " - " + std::string(club);
}

// The batch's files, written while the next events' reports are made and drawn (OrderedWrites,
// as many at once as the process has cores); a file that could not be written names its event,
// in the events' order: a message about a later event waits for Finish.
class BatchWriter {
public:
    explicit BatchWriter(Ui& ui)
        : files_(UsableCores(),
                 [this](const FileResult& written) {
                     if (!written) ShowEventFailed(ui_, titles_.front());
                     titles_.pop_front();
                 }),
          ui_(ui) {}

    void Write(ReportPdf pdf, std::string title) {
        titles_.push_back(std::move(title));
        if (pdf.made)
            files_.Write(std::move(pdf.path), std::move(pdf.bytes));
        else
            files_.Failed(std::move(pdf.made));
    }

    void Finish() { files_.Finish(); }

private:
    OrderedWrites files_;
    Ui& ui_;
    std::deque<std::string> titles_;
};

}  // namespace

std::string PdfBatchFileName(int mode, std::string_view title, int round) {
    const std::string t(title);
    switch (mode) {
        case PdfBatchMode::Summary:
            return "Summary " + t + ".pdf";
        case PdfBatchMode::Detailed:
            return "Detailed " + t + ".pdf";
        case PdfBatchMode::StartLists:
            return (round == kFiguresRound ? "Start List - Draw "
                                           : "Start List - Draw - Coaches ") +
                   t + ".pdf";
        case PdfBatchMode::Championship:
            return "Summary " + t + " Championship.pdf";
        case PdfBatchMode::EntryLists:
            return "Entry List " + t + ".pdf";
        case PdfBatchMode::EntryListsWithCoaches:
            // The entry lists with coaches have always been filed as championship reports.
            return "Entry List - Coaches " + t + " Championship.pdf";
        default:
            return {};
    }
}

ReportPdf ReportEngine::BatchPdf(std::string_view fileName, std::string_view bookmark) {
    const CompetitionSettings& settings = competition_.main.Settings;
    const CodePage codePage = ReportCodePage(settings);
    host_.Notice(fileName);
    PageDocument document = PaginateReport(forms_.portrait, host_.PrintedAt(), codePage);
    document.info = CompetitionDocumentInfo(settings);
    const std::string name(fileName.substr(0, fileName.size() - std::string_view(".pdf").size()));
    ReportPdf pdf = MakeReportPdf(document, name, competition_.main.DataFolder,
                                  ToUtf8(bookmark, codePage), codePage);
    host_.Notice({});
    return pdf;
}

// Builds one event's report into the portrait layout; false when its builder made none. The
// file it goes to is set in `fileName`.
bool ReportEngine::BatchEvent(int mode, const EventChoice& event, std::optional<bool>& withJudges,
                              std::string& fileName) {
    MainFormStore& store = competition_.main;
    const std::string title =
        SafeFileName(FormatEventTitle(store.GridTimeTable, PickedEventOf(store, event), true),
                     ReportCodePage(store.Settings));
    fileName = PdfBatchFileName(mode, title, event.round);
    SetupReportPage(forms_, competition_, LayoutKind::Portrait, store.Settings.ReportStyle);
    forms_.portrait.lines.clear();
    if (mode == PdfBatchMode::Summary || mode == PdfBatchMode::Detailed ||
        mode == PdfBatchMode::Championship)
        return batchResults_ && batchResults_(forms_, ui_, event, mode);
    StartListOptions options;
    options.batch = true;
    options.batchEvent = event;
    if (mode == PdfBatchMode::StartLists) {
        if (!withJudges) withJudges = ui_.Ask("With judges?", Buttons::YesNo) == Answer::Yes;
        options.withCoaches = event.round != kFiguresRound;
        options.includeJudges = *withJudges;
    } else {
        options.entryList = true;
        options.withCoaches = mode == PdfBatchMode::EntryListsWithCoaches;
    }
    return BuildStartList(forms_, competition_, ui_, {}, options, startListMarks_);
}

void ReportEngine::GeneratePdfDocuments(int mode) {
    MainFormStore& store = competition_.main;
    CompetitionSettings& settings = store.Settings;
    const std::filesystem::path& dataFolder = store.DataFolder;
    BuildClubList(competition_);
    try {
        BuildScoringEventList(competition_);
    } catch (const ConvertError&) {
        // A row that is not a whole event is named when its turn comes, and the others go on.
    }
    RefreshCompetitorViews(competition_);

    if (mode == PdfBatchMode::CoachesSummaryByClub || mode == PdfBatchMode::CoachCardsByClub) {
        // The operator's output format comes back however the run ends.
        struct FormatKept {
            int& format;
            int was;
            ~FormatKept() { format = was; }
        } kept{settings.Format, settings.Format};
        settings.Format = OutputFormat::Pdf;
        // The folder is shown at the end even when there is no club to write.
        EnsureFolder(dataFolder, kPdfFolder);
        SetupReportPage(forms_, competition_, LayoutKind::Portrait, settings.ReportStyle);
        std::vector<CheckItem>& clubs = store.ClubList.items;
        for (size_t club = 0; club < clubs.size(); ++club) {
            forms_.portrait.lines.clear();
            for (size_t other = 0; other < clubs.size(); ++other)
                clubs[other].ticked = other == club;
            forms_.portrait.title.caption = ClubReportTitle(settings, mode, clubs[club].text);
            if (mode == PdfBatchMode::CoachesSummaryByClub)
                BuildCoachesSummarySheet(forms_, competition_);
            else
                BuildCoachCardsByClub(forms_, competition_);
            ExportReport(forms_.portrait, forms_.portrait.title.caption);
        }
    } else if (mode >= PdfBatchMode::Summary && mode <= PdfBatchMode::EntryListsWithCoaches) {
        if (!EnsureFolder(dataFolder, kPdfFolder)) {
            ShowFileError(ui_, "Cannot create folder", DataPath(dataFolder, kPdfFolder), errno);
            return;
        }
        const StringGrid& timetable = store.GridTimeTable;
        std::optional<bool> withJudges;
        BatchWriter writer(ui_);
        for (int row = 2; row < timetable.RowCount(); ++row) {
            const std::string merged = Trim(timetable.Cell(TimeTableCol::MergeGroup, row));
            if (!merged.empty() && merged != "0") continue;
            // Until the event is known, it is named by its code.
            std::string title = timetable.Cell(TimeTableCol::Code, row);
            try {
                const EventChoice event{timetable.Cell(TimeTableCol::Group, row),
                                        StrToInt(Trim(timetable.Cell(TimeTableCol::Event, row))),
                                        StrToInt(Trim(timetable.Cell(TimeTableCol::Type, row))),
                                        {}};
                title = FormatEventTitle(timetable, PickedEventOf(store, event), true);
                std::string fileName;
                if (!BatchEvent(mode, event, withJudges, fileName)) {
                    // A results or start list that could not be built would be an empty sheet
                    // passed off as done; the other reports leave out the events they skip.
                    if (mode <= PdfBatchMode::StartLists) {
                        writer.Finish();
                        ShowEventFailed(ui_, title);
                    }
                    continue;
                }
                writer.Write(BatchPdf(fileName, title), title);
            } catch (const ConvertError&) {
                writer.Finish();
                ShowEventFailed(ui_, title);
            }
        }
        writer.Finish();
    } else {
        return;
    }
    host_.OpenFolder(DataPath(dataFolder, kPdfFolder));
}

}  // namespace tw
