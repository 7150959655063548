#include "reports/report_engine.h"

#include <cerrno>
#include <optional>

#include "data/competition_files.h"
#include "data/dictionary.h"
#include "data/name_tables.h"
#include "data/report_labels.h"
#include "platform/files/data_path.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"
#include "reports/list_reports.h"
#include "reports/report_export.h"
#include "reports/report_helpers.h"
#include "reports/report_pages.h"
#include "shell/main_frame.h"
#include "shell/report_lists.h"

namespace tw {

namespace {

// A report label in the report language, or its fixed bilingual text.
std::string Label(const CompetitionSettings& settings, std::string_view english,
                  std::string_view bilingual) {
    if (settings.OutputFormat == ReportLanguage::EnglishAndFrench) return std::string(bilingual);
    return TranslateLabel(settings.OutputFormat, english);
}

// The report names of the named reports: English, French, both.
struct ReportName {
    std::string_view english, french, both;
    std::string In(int language) const {
        return std::string(language == kFrench ? french : language == 2 ? both : english);
    }
};

constexpr ReportName kEntryList{"Entry List", "Liste d`inscriptions",
                                "Entry List - Liste d`inscriptions"};

ReportPlan Portrait(std::string title = {}, bool setTitle = false) {
    ReportPlan plan;
    plan.available = true;
    plan.finish = Finish::Portrait;
    plan.title = std::move(title);
    plan.setTitle = setTitle;
    return plan;
}

ReportPlan Landscape() {
    ReportPlan plan = Portrait();
    plan.finish = Finish::Landscape;
    return plan;
}

ReportPlan NotYet() { return ReportPlan{}; }

// The lines of the last report of `layout`, printed again under a new title.
bool KeptLinesReport(ReportLayout& layout, std::string_view keptFile,
                     const std::filesystem::path& dataFolder, Ui& ui) {
    const std::filesystem::path file = DataPath(dataFolder, keptFile);
    if (!IsFile(file)) {
        ui.Message(MessageKind::Information,
                   {"Nothing to print. Preview a report first.",
                    "Rien à imprimer. Visualiser un rapport en premier."_w});
        return false;
    }
    if (std::optional<std::string> title =
            ui.InputText({"Report Title", "Titre du rapport"},
                         {"Enter new Report Title", "Inscrivez un nouveau titre"},
                         layout.title.caption))
        layout.title.caption = *title;
    if (ui.Ask({"Clear Headings?", "Effacer les en-têtes?"_w}, Buttons::YesNo) == Answer::Yes) {
        layout.headingEnglish.caption.clear();
        layout.headingFrench.caption.clear();
    }
    int error = 0;
    std::optional<std::vector<std::string>> lines = ReadTextLines(file, &error);
    if (!lines) {
        ShowFileError(ui, "Cannot read", file, error);
        return false;
    }
    layout.lines = std::move(*lines);
    return true;
}

ReportPlan NothingToRun() {
    ReportPlan plan;
    plan.available = true;
    plan.finish = Finish::None;
    return plan;
}

ReportPlan PlanGeneral(const Competition& competition, int item) {
    const CompetitionSettings& s = competition.main.Settings;
    switch (item) {
        case 11: {
            ReportPlan plan = Portrait(s.CountryMode == 1 ? Label(s, "Nations", "Nations-Pays")
                                                          : TranslateLabel(s.OutputFormat, "Clubs"),
                                       true);
            plan.titleToClipboard = true;
            return plan;
        }
        case 12: {
            ReportPlan plan = Portrait(
                s.CountryMode == 1 ? Label(s, "Swimmers by Nation", "Swimmers-Nation Nageuses-pays")
                                   : Label(s, "Swimmers by Club", "Swimmers-Club Nageuses-club"),
                true);
            plan.titleToClipboard = true;
            return plan;
        }
        case 13: {
            ReportPlan plan = Portrait(
                Label(s, "Competitors by Event", "Competitors-Event Compétitrices-épreuve"_w),
                true);
            plan.titleToClipboard = true;
            return plan;
        }
        default:
            return NotYet();
    }
}

}  // namespace

CodePage ReportCodePage(const CompetitionSettings& settings) {
    return settings.OutputFormat == ReportLanguage::Chinese || settings.OtherLanguage
               ? CodePage::Gbk
               : CodePage::Windows1252;
}

ReportPlan PlanReport(const Competition& competition, const ReportChoice& choice) {
    const int language = competition.main.Settings.Language;
    auto item = [&](int list) { return std::max(0, choice.items[static_cast<size_t>(list)]); };
    switch (choice.page) {
        case Page::CheckList:
            return Portrait();
        case Page::Reports:
            switch (choice.reportTab) {
                case ReportTab::General:
                    return PlanGeneral(competition, item(ReportTab::General));
                case ReportTab::Events:
                    return NotYet();
                case ReportTab::Other: {
                    const int chosen = item(ReportTab::Other);
                    const std::string text(kReportList3[static_cast<size_t>(chosen)].In(language));
                    if (chosen == 0 || chosen == 2) return Portrait(text, true);
                    if (chosen == 6) return NothingToRun();
                    if (chosen == 7) return Portrait();
                    if (chosen == 8) return Landscape();
                    return NotYet();
                }
                default:
                    return NotYet();
            }
        case Page::Settings:
        case Page::Scoring:
            return NothingToRun();
        default:
            return NotYet();
    }
}

bool CustomPortraitReport(ReportLayout& portrait, const std::filesystem::path& dataFolder, Ui& ui) {
    return KeptLinesReport(portrait, PortraitReport().file, dataFolder, ui);
}

bool CustomLandscapeReport(ReportLayout& landscape, const std::filesystem::path& dataFolder,
                           Ui& ui) {
    return KeptLinesReport(landscape, LandscapeReport().file, dataFolder, ui);
}

ReportEngine::ReportEngine(Competition& competition, Ui& ui, ReportHost& host)
    : competition_(competition), ui_(ui), host_(host) {}

void ReportEngine::RunSelectedReport(ReportChoice choice) {
    MainFormStore& store = competition_.main;
    CompetitionSettings& settings = store.Settings;
    // With nothing selected, a list's first report runs.
    for (int& item : choice.items) item = std::max(item, 0);
    choice.eventsItem = std::max(choice.eventsItem, 0);

    const ReportPlan plan = PlanReport(competition_, choice);
    if (!plan.available) {
        ui_.Message(MessageKind::Information, {"This report is not available yet.",
                                               "Ce rapport n`est pas encore disponible."});
        return;
    }

    // The signature line, from the signature lists by position.
    auto signature = [](const std::vector<SignatureChoice>& list, int item) {
        return item >= 0 && static_cast<size_t>(item) < list.size() &&
               list[static_cast<size_t>(item)].ticked;
    };
    if (choice.page <= Page::Competitors)
        forms_.signatureLineWanted = signature(store.SignatureList, choice.page);
    else if (choice.page == Page::Judges)
        forms_.signatureLineWanted = signature(store.SignatureList, 9);
    else if (choice.page == Page::Events)
        forms_.signatureLineWanted = signature(store.SignatureList2, choice.eventsItem);
    else if (choice.reportTab == ReportTab::General)
        forms_.signatureLineWanted = signature(store.SignatureList, choice.items[ReportTab::General]);
    else if (choice.reportTab == ReportTab::Events)
        forms_.signatureLineWanted = signature(store.SignatureList2, choice.items[ReportTab::Events]);

    // The progress bar is hidden however the command ends.
    struct ProgressShown {
        ReportHost& host;
        ~ProgressShown() { host.Progress(0, 0); }
    } progressShown{host_};

    SetupReportPage(forms_, competition_, LayoutKind::Portrait, settings.ReportStyle);
    forms_.portrait.lines.clear();
    SetupReportPage(forms_, competition_, LayoutKind::Landscape, settings.ReportStyle);
    forms_.landscape.lines.clear();
    SetupReportPage(forms_, competition_, LayoutKind::Judges, 0);
    forms_.judges.lines.clear();
    host_.Progress(0, 100);

    if (plan.setTitle) {
        ReportLayout& titled =
            plan.finish == Finish::Landscape ? forms_.landscape : forms_.portrait;
        titled.title.caption = plan.title;
    }
    if (plan.titleToClipboard) host_.SetClipboard(plan.title);

    const bool built = RunBuilder(choice);
    const CodePage codePage = ReportCodePage(settings);
    switch (plan.finish) {
        case Finish::Portrait:
        case Finish::Landscape: {
            if (!built) break;
            const ReportLayout& layout =
                plan.finish == Finish::Landscape ? forms_.landscape : forms_.portrait;
            host_.Preview(layout, codePage);
            ExportReport(layout, layout.title.caption);
            break;
        }
        case Finish::Named: {
            if (!built) break;
            const ReportFileName file = BuildReportFileName(
                plan.reportName, forms_.portrait.title.caption, settings.ReportShortNames);
            host_.SetClipboard(file.clipboard);
            host_.Preview(forms_.portrait, codePage);
            ExportReport(forms_.portrait, file.exportName);
            break;
        }
        case Finish::Stop:
            return;
        case Finish::None:
            break;
    }
    KeepLines();
}

bool ReportEngine::RunBuilder(const ReportChoice& choice) {
    auto progress = [this](int position, int maximum) {
        host_.Progress(maximum > 0 ? position * 100 / maximum : 0, 100);
    };
    switch (choice.page) {
        case Page::CheckList:
            BuildCheckListReport(forms_, competition_, progress);
            return true;
        case Page::Reports:
            break;
        default:
            return false;
    }
    if (choice.reportTab == ReportTab::General) {
        switch (choice.items[ReportTab::General]) {
            case 11:
                BuildClubListReport(forms_, competition_, false);
                return true;
            case 12:
                BuildClubListReport(forms_, competition_, true);
                return true;
            case 13:
                BuildEventCountReport(forms_, competition_, progress);
                return true;
            default:
                return false;
        }
    }
    if (choice.reportTab == ReportTab::Other) {
        switch (choice.items[ReportTab::Other]) {
            case 0:
                BuildCheckListReport(forms_, competition_, progress);
                return true;
            case 2:
                BuildFiguresByAgeGroupReport(forms_, competition_);
                return true;
            case 7:
                return CustomPortraitReport(forms_.portrait, competition_.main.DataFolder, ui_);
            case 8:
                return CustomLandscapeReport(forms_.landscape, competition_.main.DataFolder, ui_);
            default:
                return false;
        }
    }
    return false;
}

void ReportEngine::ExportReport(const ReportLayout& layout, std::string_view name) {
    const CompetitionSettings& settings = competition_.main.Settings;
    const std::string cleaned = CleanExportName(name);
    if (settings.Format == OutputFormat::None) return;
    host_.Notice(cleaned);
    const CodePage codePage = ReportCodePage(settings);
    PageDocument document = PaginateReport(layout, host_.PrintedAt(), codePage);
    document.info = ReportDocumentInfo(ToUtf8(settings.Title1 + " " + settings.Title2, codePage));
    const FileResult written =
        WriteReportFiles(document, cleaned, settings.Format, competition_.main.DataFolder);
    host_.Notice({});
    if (!written) ShowFileError(ui_, "Cannot write the report to", written.file, written.error);
}

void ReportEngine::KeepLines() {
    const std::filesystem::path& folder = competition_.main.DataFolder;
    if (!EnsureFolder(folder, kExportFolder)) {
        ShowFileError(ui_, "Cannot create folder", DataPath(folder, kExportFolder), errno);
        return;
    }
    for (const auto& [file, layout] :
         {std::pair{LandscapeReport().file, &forms_.landscape},
          std::pair{PortraitReport().file, &forms_.portrait}}) {
        const std::filesystem::path path = DataPath(folder, file);
        if (FileResult result = WriteTextLines(path, layout->lines); !result) {
            ShowFileError(ui_, "Cannot write", result.file, result.error);
            return;
        }
    }
}

}  // namespace tw
