/*
 * Carries out the menu commands that move competition data in and out of the program: archives,
 * safety copies, event files, XML, workbooks, judge slips, the booklet and pasted scores. The
 * constructor binds menu items to handlers; a handler asks its questions, calls the exchange
 * function that does the work, then shows an error or the written file. Handlers share the
 * competition, the message dialogs and a set of hooks into the main window, some of which are
 * tested before use because they may be unset. Commands about one event read it from the scoring
 * page's session; judge slips can also take it from the events list.
 */
#include "exchange/ui/exchange_commands.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <utility>

#include "data/competition_files.h"
#include "data/meet_info.h"
#include "data/notebook_pages.h"
#include "data/report_labels.h"
#include "platform/text/cp1252_literal.h"
#include "editor/ui/editor_form.h"
#include "editor/ui/page_frame.h"
#include "exchange/archive.h"
#include "exchange/event_file.h"
#include "exchange/federation_xml.h"
#include "editor/hint_pages.h"
#include "exchange/new_competition.h"
#include "exchange/judge_slips.h"
#include "exchange/pasted_scores.h"
#include "exchange/results_booklet.h"
#include "exchange/all_results_workbook.h"
#include "exchange/all_results_xml.h"
#include "data/text_helpers.h"
#include "exchange/virtual_scoring.h"
#include "platform/dialogs/ui/beside_the_window.h"
#include "platform/files/data_path.h"
#include "platform/shell/shell.h"
#include "platform/text/ui/qt_text.h"
#include "reports/report_engine.h"
#include "reports/report_export.h"
#include "reports/report_forms.h"
#include "reports/report_lists.h"
#include "reports/report_pages.h"
#include "scoring/ui/scoring_page.h"

namespace fs = std::filesystem;

namespace tw {

namespace {

// "yyyy-mm-dd" of the local day `days` after today.
std::string DayFromToday(const std::tm& today, int days) {
    using namespace std::chrono;
    // Counting in sys_days carries the sum over month and year ends: 2024-05-01 plus 60 days is
    // 2024-06-30. The tm fields are shifted first, since tm_year counts from 1900 and tm_mon from
    // 0.
    const sys_days day = sys_days(year_month_day(year(today.tm_year + 1900),
                                                 month(static_cast<unsigned>(today.tm_mon + 1)),
                                                 std::chrono::day(static_cast<unsigned>(today.tm_mday)))) +
                         std::chrono::days(days);
    const year_month_day ymd(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
    return text;
}

// The working files a new competition leaves behind, deleted with it.
constexpr std::pair<std::string_view, std::string_view> kWorkingFiles[] = {
    {"\\Exports\\Practice\\", ".pra"},
    {"\\Exports\\Draws\\", ".drw"},
    {"\\Exports\\Events\\", ".evt"},
    {"\\Exports\\Events\\Judge Slips\\", ".xlsx"},
};

// The set-up of the chosen event decides how its marks are laid out on paper.
ScoringSheetKind SheetKindOf(const ScoringSession& session) {
    // With no event chosen, or its set-up still running, there is no settled layout yet, whatever
    // the session's other fields hold.
    if (session.layout.eventRow <= 0 || session.layout.setupInProgress)
        return ScoringSheetKind::None;
    // The layout's flag outranks panelKind, so an event under the 2022 system is recognised
    // whichever entry panel is in use.
    if (session.layout.system2022) return ScoringSheetKind::System2022;
    switch (session.panelKind) {
        case EntryPanelKind::Classic:
            return ScoringSheetKind::Classic;
        case EntryPanelKind::ThreePanel:
            return session.technicalRoutine ? ScoringSheetKind::TechnicalRoutine
                                            : ScoringSheetKind::ThreePanel;
        case EntryPanelKind::System2022:
            return ScoringSheetKind::System2022;
        case EntryPanelKind::None:
            break;
    }
    return ScoringSheetKind::None;
}

}  // namespace

ExchangeCommands::ExchangeCommands(PageFrame& frame, Competition& competition, Ui& ui,
                                   ExchangeFrame hooks, QObject* parent)
    : QObject(parent), frame_(frame), competition_(competition), ui_(ui), hooks_(std::move(hooks)) {
    // The handlers capture this object by pointer, so it must still exist whenever a command runs.
    // Where two menu items share a handler, as with ExportthisEvent1 and ExportThisEvent2, the
    // names are wired in a loop.
    frame_.WireCommand("ExportEntireCompetitionSave1", [this] { ExportEntireCompetition1Click(); });
    frame_.WireCommand("ImportEntireCompetitionOpen1", [this] { ImportEntireCompetition1Click(); });
    frame_.WireCommand("NewCompetition1", [this] { New1Click(); });
    frame_.WireCommand("DeleteData1", [this] { DeleteData1Click(); });
    frame_.WireCommand("SafetyBackup1", [this] { SafetyBackup(); });
    frame_.WireCommand("RestoreaSafetyBackup1", [this] { OpenaSafetyBackup1Click(); });
    for (const char* item : {"ExportthisEvent1", "ExportThisEvent2"})
        frame_.WireCommand(item, [this] { ExportthisEvent1Click(); });
    for (const char* item : {"ImportthisEvent1", "ImportThisEvent2"})
        frame_.WireCommand(item, [this] { ImportthisEvent1Click(); });
    // The item must be checkable, because AutoExportThisEventClick reads its check mark to tell
    // switching on from switching off.
    Action("AutoExportThisEvent1")->setCheckable(true);
    frame_.WireCommand("AutoExportThisEvent1", [this] { AutoExportThisEventClick(); });
    frame_.WireCommand("ExportTimetableandJudgestoXML1",
                       [this] { ExportTimetableandJudgestoXML1Click(); });
    frame_.WireCommand("ExportallResultsXML1", [this] { ExportallResultsXML1Click(); });
    constexpr std::pair<const char*, int> kResultsWorkbooks[] = {
        {"ExportallIndividualRoutineResultsExcel1", ResultsWorkbookKind::RoutineIndividual},
        {"ExportallIndividualOverallResultsExcel1", ResultsWorkbookKind::OverallIndividual},
        {"ExportallClubNationRoutineResultsExcel1", ResultsWorkbookKind::RoutineClubs},
        {"ExportallClubNationOverallResultsExcel1", ResultsWorkbookKind::OverallClubs},
    };
    for (const auto& [item, kind] : kResultsWorkbooks)
        frame_.WireCommand(item, [this, kind] { ExportResultsWorkbook(kind); });
    frame_.WireCommand("BuildResultsBooklet1", [this] { BuildResultsBooklet1Click(); });
    for (const char* item :
         {"ElementsJudgeSlips1", "ArtisticImpressionJudgeSlips1", "STCJudgeSlips1", "DTCJudgeSlips1",
          "DTCCoachCardsSlips1", "DTCCoachCardsSlipsThisRoutine1", "DTCCoachCardsExplanations1",
          "CreateALLJudgeSlipsthisevent1", "ElementsJudgeSlips2", "ArtisticImpressionJudgeSlips2",
          "STCJudgeSlips2", "DTCJudgeSlips2", "DTCCoachCardsSlips2", "DTCCoachCardsExplanations2",
          "CreateALLJudgeSlipscombined1"}) {
        // The tag is read once, here, from the action's data, so that data must be set before this
        // constructor runs; a later change would not reach the handler. ExportJudgeSlips1Click
        // shows how a tag is split.
        const int tag = Action(item)->data().toInt();
        frame_.WireCommand(item, [this, tag] { ExportJudgeSlips1Click(tag); });
    }
    for (const char* item : {"ExportForManualScoring", "ExportthisEventforManualScoringExcel1"})
        frame_.WireCommand(item, [this] { ExportForManualScoringClick(); });
    frame_.WireCommand("ExportforVirtualScoring", [this] { ExportforVirtualScoringClick(); });
    for (const char* item : {"ImportScoresfromExcel1", "ImportScoresfromExcel2"})
        frame_.WireCommand(item, [this] { ImportScoresfromExcel1Click(); });
    frame_.WireCommand("ExportthisEventasaStartListExcel1",
                       [this] { ExportthisEventasaStartListExcel1Click(); });
    frame_.WireCommand("OpenImportfolder2", [this] {
        OpenDataSubfolder(frame_.GetShell(), ui_, competition_.main.DataFolder, kEventImportFolder);
    });
    frame_.WireCommand("OpenExportfolder2", [this] {
        OpenDataSubfolder(frame_.GetShell(), ui_, competition_.main.DataFolder, kEventExportFolder);
    });
}

QAction* ExchangeCommands::Action(const char* name) const { return frame_.Command(name); }

std::string ExchangeCommands::CompetitionName() const {
    const CompetitionSettings& settings = competition_.main.Settings;
    return settings.Title1 + " " + settings.Title2;
}

void ExchangeCommands::Status(const std::string& text) {
    frame_.ShowStatusNotice(ToQString(text), 0);
}

// The hooks for archive writing. Save and status go through this object, so the result must not
// outlive it; the other three are passed on as they are, set or unset.
ArchiveHooks ExchangeCommands::Hooks() {
    return {.saveCompetition = [this] { return hooks_.saveCompetition(false); },
            .status = [this](const std::string& text) { Status(text); },
            .progress = hooks_.progress,
            .restartBackupTimer = hooks_.startBackupTimer,
            .setArchiveInProgress = hooks_.setArchiveInProgress};
}

ArchiveOutcome ExchangeCommands::WriteArchive(const std::string& defaultName) {
    // The guard puts the cursor back on each way out, also when the archive code throws. Qt stacks
    // override cursors, so a caller's own one comes back.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    return WriteCompetitionArchive(competition_.main.DataFolder, defaultName,
                                   CompetitionCodePage(competition_.main.Settings), ui_,
                                   frame_.GetShell(), Hooks());
}

void ExchangeCommands::ExportEntireCompetition1Click() {
    // No clock or feed output while the archive is made.
    QAbstractButton* freeze = nullptr;
    if (ScoringPage* page = hooks_.scoringPage ? hooks_.scoringPage() : nullptr)
        freeze = page->findChild<QAbstractButton*>(QStringLiteral("FreezeOutput"));
    // The earlier state is kept so that output the user had already frozen stays frozen
    // afterwards; the destructor below puts it back even if WriteArchive throws. Without a scoring
    // page or its button, freeze is null and the archive is written without freezing anything.
    const bool wasFrozen = freeze && freeze->isChecked();
    if (freeze) freeze->setChecked(true);
    struct Thaw {
        QAbstractButton* button;
        bool state;
        ~Thaw() {
            if (button) button->setChecked(state);
        }
    } thaw{freeze, wasFrozen};
    WriteArchive(CompetitionName());
}

void ExchangeCommands::ImportEntireCompetition1Click() {
    const std::optional<TEditorForm::ImportOptions> options = frame_.Editor().AskImportOptions();
    if (!options) return;
    // The ticks are taken by position, so the dialog's three options and the fields of
    // ImportChoices must stay in the same order.
    const ImportChoices choices{options->options[0], options->options[1], options->options[2]};
    // The archive is checked beside the window, which goes on painting; its status lines come
    // to the window's thread. Meanwhile the window takes no command.
    const auto status = [this](const std::string& text) {
        // The same callback serves both threads. Widgets may be touched only from the window's own
        // thread, so a call from another is queued there, with its own copy of the text because
        // the reference may be gone by then.
        if (QThread::currentThread() == thread()) {
            Status(text);
        } else {
            QMetaObject::invokeMethod(this, [this, text] { Status(text); }, Qt::QueuedConnection);
        }
    };
    const auto aside = [](const std::function<void()>& work) {
        // The window is remembered once, so the very one disabled here is enabled again
        // afterwards, even if another has become active. There may be no active window, hence the
        // null tests.
        QWidget* window = QApplication::activeWindow();
        if (window) window->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        RunBesideTheWindow(work);
        QApplication::restoreOverrideCursor();
        if (window) window->setEnabled(true);
    };
    const bool restored = ImportCompetitionArchive(
        competition_.main.DataFolder, options->file, choices, ui_,
        [this] { ExportEntireCompetition1Click(); }, status, aside);
    // The restored files are on the disk while memory still holds the old competition, so the
    // program ends without saving; a normal save would write the old data over them.
    if (restored) hooks_.endWithoutSaving();
}

// Starts a competition in two questions. The first takes dates, titles and places, and its answers
// are stored at once; the second picks what to clear, and cancelling it keeps those details but
// deletes nothing. The old data is then archived if asked, before files are deleted and the
// competition is cleared and saved.
void ExchangeCommands::New1Click() {
    // Taken before the new titles replace the old ones, since the archive is named after the
    // outgoing competition.
    const std::string oldName = CompetitionName();
    hooks_.showPage(Page::CheckList);
    CompetitionSettings& settings = competition_.main.Settings;
    const std::tm today = hooks_.clock();
    CompetitionDetails details{DayFromToday(today, 60), DayFromToday(today, 63), settings.Title1,
                               settings.Title2, settings.Pool, settings.Location};
    if (!hooks_.askCompetitionDates(details)) return;
    settings.Start = details.start;
    settings.End = details.end;
    settings.Title1 = details.title1;
    settings.Title2 = details.title2;
    settings.Pool = details.pool;
    settings.Location = details.location;
    hooks_.storeChanged();

    const auto chosen = frame_.Editor().AskNewCompetitionOptions(
        NewCompetitionTicks(settings.ScoringRules));
    if (!chosen) return;
    const NewCompChoices& choices = *chosen;
    // Nothing is deleted when the archive asked for could not be written.
    if (choices[NewCompItem::ExportCurrent] &&
        WriteArchive(oldName) == ArchiveOutcome::Failed) {
        return;
    }
    const fs::path& folder = competition_.main.DataFolder;
    auto deleting = [this](const std::string& name) { Status("Deleting File: " + name); };
    if (choices[NewCompItem::DeleteSafetyBackups]) {
        DeleteMatchingFilesKeepCurrent(folder, "", ".twshavel", deleting);
        DeleteMatchingFilesKeepCurrent(folder, "", ".ini", deleting);
    }
    // These go whatever was ticked; DeleteData1Click leaves them alone.
    for (auto [sub, extension] : kWorkingFiles)
        DeleteMatchingFilesKeepCurrent(folder, sub, extension, deleting);
    ClearForNewCompetition(competition_, choices);
    if (choices[NewCompItem::DeleteCoachCards])
        DeleteMatchingFilesKeepCurrent(folder, kCoachCardSheetsFolder, ".xlsx", deleting);
    SaveMeetData(competition_, ui_);
    hooks_.storeChanged();
    Status("Done");
    if (ui_.Ask("Would you like to open the Settings | Setup Competition section?",
                Buttons::YesNo) == Answer::Yes) {
        hooks_.openSetup();
    }
}

// Clears data inside the same competition: dates, titles and places are not asked for, and the
// files listed in kWorkingFiles stay. As in New1Click, a failed archive stops the command before
// the first deletion; an archive that ends in another way does not.
void ExchangeCommands::DeleteData1Click() {
    const auto chosen = frame_.Editor().AskNewCompetitionOptions(DeleteDataTicks());
    if (!chosen) return;
    const NewCompChoices& choices = *chosen;
    if (choices[NewCompItem::ExportCurrent] &&
        WriteArchive(CompetitionName()) == ArchiveOutcome::Failed) {
        return;
    }
    const fs::path& folder = competition_.main.DataFolder;
    auto deleting = [this](const std::string& name) { Status("Deleting File: " + name); };
    if (choices[NewCompItem::DeleteSafetyBackups]) {
        DeleteMatchingFilesKeepCurrent(folder, "", ".twshavel", deleting);
        DeleteMatchingFilesKeepCurrent(folder, "", ".ini", deleting);
    }
    ClearForDeleteData(competition_, choices);
    if (choices[NewCompItem::DeleteCoachCards])
        DeleteMatchingFilesKeepCurrent(folder, kCoachCardSheetsFolder, ".xlsx", deleting);
    SaveMeetData(competition_, ui_);
    hooks_.storeChanged();
    Status("Done");
}

// Saves first because MakeSafetyCopies copies the files on the disk, not the data in memory. The
// warning is for a failed copy only; when the save itself fails this returns false with no message
// of its own. The timer and the menu item ignore the result.
bool ExchangeCommands::SafetyBackup() {
    const bool saved = hooks_.saveCompetition(true);
    if (saved && MakeSafetyCopies(competition_.main.DataFolder, hooks_.clock)) return true;
    if (saved) {
        ui_.Message(MessageKind::Warning,
                    {"The safety copy of the meet-info and settings files could not be made.",
                     "La copie de sécurité des fichiers de la compétition n`a pu être faite."});
    }
    return false;
}

void ExchangeCommands::TimerBackupTimer() { SafetyBackup(); }

void ExchangeCommands::OpenaSafetyBackup1Click() {
    const fs::path& folder = competition_.main.DataFolder;
    const std::optional<fs::path> chosen =
        hooks_.chooseFile(ToQString(ui_.Pick({"Restore a Safety Backup",
                                              "Restauration d`une sauvegarde de sécurité"})),
                          folder, QStringLiteral("Safety Backups (*.twshavel)"));
    if (!chosen) return;
    // RestoreSafetyBackup copies the current files aside before writing over them, so what is only
    // in memory has to be saved first to be in that copy. If the save fails, nothing is restored.
    if (!hooks_.saveCompetition(false)) return;
    if (std::optional<Bilingual> failure = RestoreSafetyBackup(folder, *chosen, hooks_.clock)) {
        ui_.Message(MessageKind::Error, *failure);
        hooks_.startBackupTimer();
        return;
    }
    ui_.Message(MessageKind::Information, {"Please restart the application. Closing.",
                                           "Redémarrez l`application. Fermeture"});
    hooks_.endWithoutSaving();
}

void ExchangeCommands::ExportTimetableandJudgestoXML1Click() {
    const FileResult written = WriteTimetableJudgesXml(competition_.main);
    if (!written) {
        ShowFileError(ui_, "Cannot create file", written.file, written.error);
        return;
    }
    frame_.GetShell().ShowWritten(DataPath(competition_.main.DataFolder, kTimetableJudgesXmlFile));
}

void ExchangeCommands::ExportallResultsXML1Click() {
    int events = 0;
    const FileResult written = ExportResultsXml(competition_, CompetitionName(), events);
    if (!written) {
        ShowFileError(ui_, "Cannot create file", written.file, written.error);
        return;
    }
    ui_.Message(MessageKind::Information, std::to_string(events) + " Senior events exported");
    frame_.GetShell().ShowWritten(ResultsXmlPath(competition_.main.DataFolder, CompetitionName(),
                                                 CompetitionCodePage(competition_.main.Settings)));
}

void ExchangeCommands::ExportResultsWorkbook(int kind) {
    // Without tw:: this would name the member itself, which hides the free function of the same
    // name.
    const FileResult saved = tw::ExportResultsWorkbook(competition_, CompetitionName(), kind);
    if (!saved) ui_.Message(MessageKind::Error, WorkbookNotSaved(saved, CompetitionCodePage(competition_.main.Settings)));
    frame_.GetShell().ShowWritten(
        ResultsWorkbookPath(competition_.main.DataFolder, CompetitionName(), kind,
                            CompetitionCodePage(competition_.main.Settings)));
}

// A tag's last digit is the slip kind, and 10 marks the combined form: tag 13 means kind 3,
// combined. A last digit of 0 asks for all kinds, so tag 10 runs 10 plus each kind in turn. Those
// runs are quiet and stop at the first refusal; only the explanations, made last, show the written
// file.
void ExchangeCommands::ExportJudgeSlips1Click(int tag) {
    if (tag % 10 != 0) {
        ExportJudgeSlips(tag, false);
        return;
    }
    for (int kind : {SlipKind::Elements, SlipKind::Impression, SlipKind::Stc, SlipKind::Dtc,
                     SlipKind::CoachCards})
        if (!ExportJudgeSlips(tag + kind, true)) return;
    ExportJudgeSlips(tag + SlipKind::Explanations, false);
}

// Builds and saves one workbook of slips; kinds above 10 are the combined form of kind - 10.
// Returns false only when the builder refuses, having shown why. A failed save shows its error but
// still returns true, so a run over all kinds goes on to the next.
bool ExchangeCommands::ExportJudgeSlips(int kind, bool quiet) {
    JudgeSlipsRequest request;
    request.combined = kind > 10;
    request.kind = request.combined ? kind - 10 : kind;
    ScoringPage* page = hooks_.scoringPage ? hooks_.scoringPage() : nullptr;
    // The scoring page counts only while it is the page in front; elsewhere the events grid
    // decides, even if an event is still open for scoring.
    if (frame_.NotebookPage() == Page::Scoring && page) {
        request.chosenRow = page->Session().layout.eventRow;
        request.selectedEntry = page->Session().ScoringGrid.CurrentRow();
    } else {
        // The Events page lists the timetable's events from its row 1.
        request.chosenRow = competition_.main.GridEvents.CurrentRow() + 1;
        // Here the hook settles the combined form, replacing what the tag said; unset, it means
        // separate slips.
        request.combined = hooks_.printCombined && hooks_.printCombined();
    }
    const fs::path& folder = competition_.main.DataFolder;
    const DescribeElement describe = [&](std::string_view part, std::string_view declared,
                                         std::string_view eventType) {
        return ElementDescription(charts_, folder, ui_, part, declared, eventType);
    };
    const JudgeSlips slips =
        BuildJudgeSlips(competition_, request, describe, [this](int done, int total) {
            // The total is kept at 1 or more while the work runs, so the 0, 0 sent afterwards
            // cannot be mistaken for a step of it.
            if (hooks_.progress) hooks_.progress(done, std::max(total, 1));
        });
    if (hooks_.progress) hooks_.progress(0, 0);
    if (slips.refusal) {
        ui_.Message(MessageKind::Information, *slips.refusal);
        return false;
    }
    // A folder that cannot be made fails the save, which says so.
    std::error_code ignored;
    fs::create_directories(slips.file.parent_path(), ignored);
    if (const FileResult saved = slips.book->Save(slips.file); !saved)
        ui_.Message(MessageKind::Error, WorkbookNotSaved(saved, CompetitionCodePage(competition_.main.Settings)));
    if (!quiet) frame_.GetShell().ShowWritten(slips.file);
    return true;
}

// Writes the cover sheet, lets the user edit the list of files found in the booklet folder, and
// merges them into one. Cancelling the title question does not stop the command but keeps the
// default title; cancelling the file list does stop it, and the cover sheet already written stays.
void ExchangeCommands::BuildResultsBooklet1Click() {
    MainFormStore& store = competition_.main;
    const int language = store.Settings.OutputFormat;
    // Chinese and Spanish reports ask nothing and are titled in English.
    const BookletTitleQuestion question = BookletTitleQuestionFor(language);
    std::string title = question.defaultTitle;
    if (language <= ReportLanguage::EnglishAndFrench) {
        const std::optional<std::string> answer =
            ui_.InputText(question.caption, question.prompt, question.defaultTitle);
        if (answer && !Trim(*answer).empty()) title = *answer;
    }
    const FileResult coverWritten = WriteCoverSheet(
        competition_, title,
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")).toStdString());
    if (!coverWritten) {
        ShowFileError(ui_, "Cannot create file", coverWritten.file, coverWritten.error);
        return;
    }

    const fs::path folder = DataPath(store.DataFolder, kBookletPdfFolder);
    const CodePage codePage = ReportCodePage(store.Settings);
    StringGrid files = ListBookletFiles(folder, codePage);
    OrderBookletFiles(files);
    frame_.Editor().SetDeleteEnabled(false);
    if (!frame_.Editor().EditBooklet(folder, files)) return;
    hooks_.saveCompetition(true);
    const fs::path booklet = BookletPath(store);
    const BookletOutcome outcome =
        MergeBooklet(folder, files, booklet, codePage, [this](int row, int rows) {
            if (hooks_.progress) hooks_.progress(row, std::max(rows, 1));
        });
    if (hooks_.progress) hooks_.progress(0, 0);
    // The outcomes are tested in this order because skipped files do not stop the merge: they get
    // a warning, and the booklet is still shown if it was written.
    if (outcome.nothingToProcess) {
        ui_.Message(MessageKind::Information,
                    {"Sorry, no files to process", "Desolé, aucun fichier trouvé"_w});
        return;
    }
    if (!outcome.skipped.empty()) {
        const std::string names = ListedLines(outcome.skipped);
        ui_.Message(MessageKind::Warning,
                    {"These files could not be read and are not in the booklet:" + names,
                     std::string("Ces fichiers n`ont pas pu être lus et ne sont pas dans le livret:"_w) +
                         names});
    }
    if (!outcome.written) {
        ShowFileError(ui_, "Cannot create file", outcome.written.file, outcome.written.error);
        return;
    }
    frame_.GetShell().ShowWritten(booklet);
}

// Serves the menu and the automatic export alike; a data value of 1 on the menu action marks an
// automatic run. That run writes to the folder chosen in AutoExportThisEventClick, or to the usual
// export folder if none was chosen, and does not show the folder at the end.
void ExchangeCommands::ExportthisEvent1Click() {
    const bool automatic = Action("ExportthisEvent1")->data().toInt() == 1;
    // The export after each routine clicks the menu item, which does nothing while disabled.
    if (automatic && !Action("ExportthisEvent1")->isEnabled()) return;
    ScoringPage* page = hooks_.scoringPage ? hooks_.scoringPage() : nullptr;
    if (!page || page->Session().layout.eventRow <= 0) return;
    const ScoringSession& session = page->Session();
    const fs::path folder = automatic && autoFolder_
                                ? *autoFolder_
                                : DataPath(competition_.main.DataFolder, kEventExportFolder);
    if (std::optional<Bilingual> failure =
            ExportEventFile(folder, automatic, session.eventTitle, session.ScoringGrid,
                            competition_.main.GridTeamComposition,
                            CompetitionCodePage(competition_.main.Settings))) {
        ui_.Message(MessageKind::Error, *failure);
        return;
    }
    if (!automatic) frame_.GetShell().ShowWritten(folder);
}

// Reads marks for the chosen event back from its file. The file is found, checked and confirmed
// first, and ApplyEventFile comes last, so each refusal or cancelled question on the way ends the
// import before that step. ScoresImported then tells the page that its grid was changed from
// outside.
void ExchangeCommands::ImportthisEvent1Click() {
    ScoringPage* page = hooks_.scoringPage ? hooks_.scoringPage() : nullptr;
    if (!page || page->Session().layout.eventRow <= 0) return;
    ScoringSession& session = page->Session();
    const fs::path folder = DataPath(competition_.main.DataFolder, kEventImportFolder);
    const CodePage codePage = CompetitionCodePage(competition_.main.Settings);
    const std::string name = EventFileName(session.eventTitle, codePage);
    fs::path path = JoinSafeName(folder, name).value_or(folder / name);
    // A file named by an earlier version with the event text's own bytes is found too.
    if (!IsFile(path)) path = DiskFilePath(folder, session.eventTitle, ".evt", codePage);
    if (!IsFile(path)) {
        ui_.Message(MessageKind::Warning,
                    Bilingual("Could not find file\r" + ShownPath(path, codePage) + "\r" +
                              "Please ensure you have selected the correct event and the file "
                              "is in the Imports\\Events folder"));
        return;
    }
    if (ui_.Ask("File has been found.\rPress OK to continue", Buttons::OkCancel) != Answer::Ok)
        return;
    StringGrid& teams = competition_.main.GridTeamComposition;
    const EventFileCheck check =
        CheckEventFile(path, session.eventTitle, session.ScoringGrid, teams, codePage);
    if (check.refusal) {
        ui_.Message(MessageKind::Warning, *check.refusal);
        return;
    }
    if (check.differentName &&
        ui_.Ask(DifferentNameQuestion(check, session.ScoringGrid), Buttons::OkCancel,
                MessageKind::Warning) != Answer::Ok) {
        return;
    }
    ApplyEventFile(check, session.ScoringGrid, teams);
    page->ScoresImported();
}

void ExchangeCommands::AutoExportThisEventClick() {
    // Switching on asks for a folder, and the check mark is taken off again if none is chosen.
    // Switching off leaves autoFolder_ as it was; switching on later asks again and replaces it.
    QAction* item = Action("AutoExportThisEvent1");
    // The action toggles its check mark before this runs; the question comes with switching on.
    if (item->isChecked()) {
        ui_.Message(MessageKind::Information,
                    "Please choose a destination folder for this file.\rYou will need write "
                    "permission.\rWe recommend either a location on a memory stick or\ra location "
                    "on the network.");
        const std::optional<fs::path> folder =
            hooks_.chooseFolder(QStringLiteral("Select the folder for the backup file"));
        if (!folder) {
            item->setChecked(false);
            return;
        }
        autoFolder_ = *folder;
    }
}

void ExchangeCommands::ExportForManualScoringClick() {
    ScoringPage* page = hooks_.scoringPage ? hooks_.scoringPage() : nullptr;
    ExportManualScoringSheet(page ? SheetKindOf(page->Session()) : ScoringSheetKind::None);
}

// Builds the sheet for the kind it is given, which both the manual and the virtual command pass
// in. None is allowed: without the 2022 flag it gives the sheet with one judge column. Without a
// scoring page nothing happens.
void ExchangeCommands::ExportManualScoringSheet(ScoringSheetKind kind) {
    ScoringPage* page = hooks_.scoringPage ? hooks_.scoringPage() : nullptr;
    if (!page) return;
    const ScoringSession& session = page->Session();
    const int judges = session.layout.judgesPerPanel;
    // The event points at the session's own grid rather than a copy, so it must be used while the
    // session still exists, as it is in the call below.
    const ManualSheetEvent event{.kind = kind,
                                 .listedText = session.eventTitle,
                                 .scoringGrid = &session.ScoringGrid,
                                 .statusCol = ScoringCol::Status(judges),
                                 .judgesPerPanel = judges,
                                 .elementCount = session.panel2022.elements.ElementCount,
                                 .system2022 = session.layout.system2022,
                                 .codePage = CompetitionCodePage(competition_.main.Settings)};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SavedWorkbook saved = tw::ExportManualScoringSheet(competition_.main.DataFolder, event);
    QApplication::restoreOverrideCursor();
    if (saved.error) {
        ui_.Message(MessageKind::Error, *saved.error);
        return;
    }
    ui_.Message(MessageKind::Information, ManualScoringSavedText(saved, kind));
    frame_.GetShell().ShowWritten(saved.file);
}

// Classic events go out on the manual sheet; each other kind, None included, goes to the virtual
// scoresheet, which itself returns when no event is chosen.
void ExchangeCommands::ExportforVirtualScoringClick() {
    ScoringPage* page = hooks_.scoringPage ? hooks_.scoringPage() : nullptr;
    const ScoringSheetKind kind = page ? SheetKindOf(page->Session()) : ScoringSheetKind::None;
    if (kind == ScoringSheetKind::Classic)
        ExportManualScoringSheet(kind);
    else
        ExportVirtualScoresheet(kind);
}

void ExchangeCommands::ExportVirtualScoresheet(ScoringSheetKind kind) {
    ScoringPage* page = hooks_.scoringPage ? hooks_.scoringPage() : nullptr;
    if (!page || page->Session().layout.eventRow <= 0) return;
    const ScoringSession& session = page->Session();
    const VirtualSheetEvent event{.kind = kind,
                                  .listedText = session.eventTitle,
                                  .timeTableRow = session.layout.eventRow,
                                  .layout2022 = &session.panel2022,
                                  .system2022 = session.layout.system2022,
                                  .language = competition_.main.Settings.Language};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SavedWorkbook saved = tw::ExportVirtualScoresheet(competition_, event);
    QApplication::restoreOverrideCursor();
    if (saved.error) {
        ui_.Message(MessageKind::Error, *saved.error);
        return;
    }
    // The message and the showing of the file come at most once: exchange returns the flag's value
    // and clears it. Only a successful export gets here, so an earlier failure does not use up
    // that first showing.
    if (!std::exchange(firstVirtualScoresheet_, false)) return;
    ui_.Message(MessageKind::Information, VirtualScoresheetSavedText(saved));
    frame_.GetShell().ShowWritten(saved.file);
}

void ExchangeCommands::ExportthisEventasaStartListExcel1Click() {
    ScoringPage* page = hooks_.scoringPage ? hooks_.scoringPage() : nullptr;
    if (!page || page->Session().layout.eventRow <= 0) return;
    const ScoringSession& session = page->Session();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SavedWorkbook saved =
        ExportLiveStreamList(competition_, session.layout.eventRow, session.eventTitle);
    QApplication::restoreOverrideCursor();
    if (saved.error) {
        ui_.Message(MessageKind::Error, *saved.error);
        return;
    }
    frame_.GetShell().ShowWritten(saved.file);
}

// Brings marks copied from a spreadsheet into the event. The clipboard text is split into lines,
// the user says which figure or judge they belong to, ReadPastedScores turns them into typed
// marks, and each entry is then committed through the scoring page. The questions and the reading
// all come before the first commit, so cancelling or a format error commits nothing.
void ExchangeCommands::ImportScoresfromExcel1Click() {
    ScoringPage* page = hooks_.scoringPage ? hooks_.scoringPage() : nullptr;
    if (!page || !hooks_.chooseItem) return;
    if (ui_.Ask(std::string(kImportScoresQuestion), Buttons::OkCancel) != Answer::Ok) return;
    const std::string text = hooks_.clipboardText
                                 ? hooks_.clipboardText()
                                 : FromQString(QApplication::clipboard()->text());
    if (text.empty()) {
        ui_.Message(MessageKind::Error, "invalid format.");
        return;
    }
    ScoringSession& session = page->Session();
    if (session.ScoringGrid.RowCount() <= 1 || session.layout.eventRow <= 0) {
        ui_.Message(MessageKind::Information, "No swimmers in the event. Nothing to do.");
        return;
    }
    const std::vector<std::string> lines = PastedLines(text);
    const int judges = session.layout.judgesPerPanel;
    PastedScoresTarget target{.kind = SheetKindOf(session),
                              .system2022 = session.layout.system2022,
                              .judges = judges,
                              .elements = session.panel2022.elements.ElementCount};
    if (target.kind == ScoringSheetKind::Classic) {
        std::vector<std::string> figures;
        for (int n = 1; n <= 4; ++n)
            figures.push_back("Figure " + std::to_string(n) + "  " +
                              session.classicPanel.rowCaptions[static_cast<size_t>(n - 1)]);
        const std::optional<int> figure = hooks_.chooseItem(HintPage::SelectFigure, figures, 0);
        if (!figure) return;
        // The list answers from 0, while figures are numbered from 1: the second item is figure 2.
        target.figure = *figure + 1;
        // One judge's column filled: perhaps only that judge's marks are meant.
        if (const std::vector<int> filled = FilledJudgeColumns(lines, judges); filled.size() == 1) {
            std::vector<std::string> choices{"KEEP ALL COLUMNS"};
            for (int n = 1; n <= 5; ++n) choices.push_back("Judge " + std::to_string(n));
            // The first choice is to keep all columns, so an item's index is already the judge's
            // number, and 0 means no limit. A filled column 3 preselects "Judge 3"; a column above
            // 5 has no item here, so the first choice is preselected.
            const std::optional<int> only = hooks_.chooseItem(
                HintPage::SelectFiguresJudge, choices, filled.front() < 6 ? filled.front() : 0);
            if (!only) return;
            target.onlyJudge = *only;
        }
    } else {
        std::array<std::string, 3> panelNames;
        // The three names stand in one cell, parted by semicolons. names is a copy, so taking
        // tokens off it leaves the grid alone.
        std::string names = session.ScoringGrid.Cell(ScoringCol::LineLabels, 1);
        for (std::string& name : panelNames) name = TakeFirstToken(names, ';');
        const std::optional<int> item = hooks_.chooseItem(
            HintPage::SelectJudge,
            JudgeChoiceItems(target.system2022,
                             target.kind == ScoringSheetKind::TechnicalRoutine, panelNames),
            0);
        if (!item) return;
        // The slot is the item's plain number, while panel and judge read the flat list as five
        // judges to a panel. Item 7 gives slot 8, panel 7 / 5 + 1 = 2 and judge 7 % 5 + 1 = 3.
        target.slot = *item + 1;
        target.panel = *item / 5 + 1;
        target.judge = *item % 5 + 1;
    }
    const PastedScores pasted =
        ReadPastedScores(lines, target, session.ScoringGrid, ScoringCol::Status(judges));
    if (pasted.error) {
        ui_.Message(MessageKind::Error, *pasted.error);
        return;
    }
    // Zero marks are marks while the import runs: no missing-mark question.
    struct ZeroMarks {
        ScoringSession& session;
        explicit ZeroMarks(ScoringSession& s) : session(s) { session.keepZeroMarks = true; }
        // Cleared in the destructor, so the flag is down again after the last commit, even if one
        // of them throws.
        ~ZeroMarks() { session.keepZeroMarks = false; }
    } zeroMarks(session);
    for (const TypedLine& line : pasted.lines) {
        // The page is handed a function that fills in one entry's marks. It captures target and
        // line by reference, which holds only if CommitTypedRow runs it before the loop moves on
        // rather than keeping it.
        page->CommitTypedRow(line.entryRow, [&](ScoringSession& typed) {
            if (target.system2022) {
                StringGrid& grid = typed.panel2022.JudgeGrid;
                // Marks that fall outside the judge grid are passed over, so a paste wider than
                // the event does not write past it.
                for (const TypedMark& mark : line.marks)
                    if (mark.col < grid.ColCount() && mark.row < grid.RowCount())
                        grid.SetCell(mark.col, mark.row, mark.text);
                return;
            }
            ScoreEntryPanel& panel = typed.ThreePanelOrClassicPanel();
            for (const TypedMark& mark : line.marks) panel.Mark({mark.row, mark.col}) = mark.text;
            // penalties counts from 0: figure 2's penalty goes to penalties[1].
            if (line.penalty) panel.penalties[static_cast<size_t>(target.figure - 1)] = *line.penalty;
        });
    }
    ui_.Message(MessageKind::Information, "Done!");
}

}  // namespace tw
