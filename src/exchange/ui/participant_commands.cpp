/*
 * Carries out the menu and button commands that move lists of participants, officials, coaches and
 * events in and out of the competition, and the downloads. The constructor wires each named item
 * of the frame to a method, and the methods work on the one shared `competition_`. An import asks
 * first, reads its input, changes the store, and only then calls `storeChanged` so that the pages
 * show the result. Clipboard imports also make a safety backup before anything is changed. A
 * cancelled question or dialog ends the command early with the store untouched, except where the
 * question only picks an option.
 */
#include "exchange/ui/participant_commands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QWidget>

#include "data/competition_files.h"
#include "data/competitor_views.h"
#include "data/figures_list.h"
#include "data/master_lists.h"
#include "data/member_grids.h"
#include "data/notebook_pages.h"
#include "data/text_helpers.h"
#include "editor/record_editor.h"
#include "editor/ui/page_frame.h"
#include "entries/download_wizard.h"
#include "exchange/clipboard_imports.h"
#include "exchange/download_commands.h"
#include "exchange/list_page_export.h"
#include "platform/files/data_path.h"
#include "platform/shell/shell.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"
#include "platform/text/ui/qt_text.h"
#include "reports/ui/report_small_windows.h"
#include "scoring/event_grids.h"

namespace fs = std::filesystem;

namespace tw {

namespace {

// Paste shows this only when there is no clipboard text to be had at all; an empty text is passed
// on to the caller.
const Bilingual kInvalidFormat = "invalid format.";

// The cast gives null when the frame is not itself a widget; the dialogs then open without a
// parent.
QWidget* WindowOf(PageFrame& frame) { return dynamic_cast<QWidget*>(&frame); }

QString PathText(const fs::path& path) { return QString::fromStdString(path.string()); }

// The items of "Import / Open" that flag an event type's entries, by swimmer-grid column.
constexpr std::pair<const char*, int> kEventEntryItems[] = {
    {"ImportFiguresEntriesfromtheClipboard1", 9}, {"ImportSoloEntriesfromtheClipboard1", 10},
    {"ImportDuetEntriesfromtheClipboard1", 11},   {"ImportTeamEntriesfromtheClipboard1", 12},
    {"ImportComboEntriesfromtheClipboard1", 13},  {"ImportTrioEntriesfromtheClipboard1", 14},
};

// The second value is handed to Download unchanged and alone decides which of its branches runs,
// so a new item needs a mode that Download can deal with.
constexpr std::pair<const char*, int> kDownloadItems[] = {
    {"DownloadAnnouncerScript1", DownloadModes::AnnouncerScript},
    {"DownloadFiguresList1", DownloadModes::FiguresList},
    {"ImportCompetitionRegistration1", DownloadModes::Registration},
    {"DownloadFiguresGraphSheetsmiddlescorer1", DownloadModes::GraphSheetsMiddle},
    {"DownloadFiguresGraphSheetsoutsidescorers1", DownloadModes::GraphSheetsOutside},
    {"DownloadUSAClubs1", DownloadModes::UsaClubs}};

}  // namespace

// File choosing and clipboard reading get a system version here only when the caller left the hook
// empty, so a test can supply its own answers. The other hooks have no such default and are called
// as they were handed in.
ParticipantCommands::ParticipantCommands(PageFrame& frame, Competition& competition, Ui& ui,
                                         ParticipantFrame hooks, QObject* parent)
    : QObject(parent), frame_(frame), competition_(competition), ui_(ui), hooks_(std::move(hooks)) {
    if (!hooks_.chooseSaveFile) {
        hooks_.chooseSaveFile = [this](const QString& title, const fs::path& proposed,
                                       const QString& filter,
                                       int filterIndex) -> std::optional<fs::path> {
            QFileDialog dialog(WindowOf(frame_), title, PathText(proposed.parent_path()), filter);
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            const QStringList filters = filter.split(QStringLiteral(";;"));
            // `filterIndex` counts from 1 while the list counts from 0: index 3 selects
            // filters[2]. An index outside the list selects nothing and leaves the dialog's own
            // first choice.
            if (filterIndex >= 1 && filterIndex <= filters.size())
                dialog.selectNameFilter(filters[filterIndex - 1]);
            // Only the file name is given here, since the folder was already set when the dialog
            // was built.
            dialog.selectFile(PathText(proposed.filename()));
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return std::nullopt;
            return fs::path(dialog.selectedFiles().front().toStdString());
        };
    }
    if (!hooks_.chooseOpenFile) {
        hooks_.chooseOpenFile = [this](const QString& title, const fs::path& folder,
                                       const QString& filter) -> std::optional<fs::path> {
            const QString chosen =
                QFileDialog::getOpenFileName(WindowOf(frame_), title, PathText(folder), filter);
            // Qt reports a cancelled dialog as an empty string, which becomes "nothing" for the
            // callers.
            if (chosen.isEmpty()) return std::nullopt;
            return fs::path(chosen.toStdString());
        };
    }
    if (!hooks_.clipboardText) {
        hooks_.clipboardText = []() -> std::optional<std::string> {
            const QClipboard* clipboard = QGuiApplication::clipboard();
            if (!clipboard) return std::nullopt;
            return FromQString(clipboard->text());
        };
    }
    // The page number is read when the button is pressed, not when it is wired, so the export
    // follows the page then open.
    frame_.WireCommand("ButtonExport", [this] { ExportListPage(frame_.NotebookPage()); });
    frame_.WireCommand("ButtonImport", [this] { ImportListFile(); });
    frame_.WireCommand("ExportRegistrationtoExcel1", [this] { Export2Click(); });
    frame_.WireCommand("ExportParticipatingOfficialstoExcel1",
                       [this] { ExportOfficialstoExcel1Click(); });
    frame_.WireCommand("ExportParticipatingCoachestoExcel1",
                       [this] { ExportCoachestoExcel1Click(); });
    frame_.WireCommand("ImportEntriesfromtheClipboard1", [this] { ImportEntriesFromClipboard(); });
    // `column` is captured by value because the loop variable is gone by the time the item is
    // clicked. The Solo item, for example, calls the import with 10.
    for (auto [item, column] : kEventEntryItems)
        frame_.WireCommand(item, [this, column] { ImportEventEntriesFromClipboard(column); });
    frame_.WireCommand("ImportOfficialsfromtheClipboard1",
                       [this] { ImportOfficialsfromtheClipboard1Click(); });
    frame_.WireCommand("ImportCoachesfromtheClipboardExcel1",
                       [this] { ImportCoachesfromtheClipboard1Click(); });
    for (auto [item, mode] : kDownloadItems)
        frame_.WireCommand(item, [this, mode] { Download(mode); });
}

int ParticipantCommands::Language() const { return competition_.main.Settings.Language; }

// The form is built on first use and the same one is returned afterwards. That is why
// ExportListPage sets its language and its membership option before each showing.
TExportForm& ParticipantCommands::ExportForm() {
    if (!exportForm_) exportForm_ = new TExportForm(WindowOf(frame_));
    return *exportForm_;
}

// Exports the list shown on notebook page `page`; pages for which ListPageOf finds no list are
// ignored silently. The Excel option goes through ExportWorkbook, which picks the file itself,
// while the other options ask for a file name and write lines of text.
void ParticipantCommands::ExportListPage(int page) {
    MainFormStore& store = competition_.main;
    const std::optional<ListPageKind> kind = ListPageOf(page, store.CompetitorPage.modeTab);
    if (!kind) return;
    TExportForm& form = ExportForm();
    form.Translate(Language());
    form.SetMembershipShown(*kind == ListPageKind::Competitors);
    if (form.exec() != QDialog::Accepted) return;
    // The form's choice number is cast without a check, so its choices must keep the numbering of
    // ListExportForm.
    const auto option = static_cast<ListExportForm>(form.Choice());
    if (!ExportFormAvailable(*kind, option)) {
        ui_.Message(MessageKind::Information, {"Sorry, export option not available",
                                               "Desolé, option d`exportation non disponible"_w});
        return;
    }
    const fs::path& dataFolder = store.DataFolder;
    if (option == ListExportForm::Excel) {
        // The officials have a workbook of their own, the same one that the menu item exports, so
        // both ways give the same file.
        if (*kind == ListPageKind::Judges) {
            ExportOfficialstoExcel1Click();
            return;
        }
        ExportWorkbook(ListPageWorkbook(store, *kind, Language()), WorkbookSheetName(*kind));
        return;
    }
    const std::string_view folderName = ExportFolderOf(option);
    // The folder is made before the dialog opens so that the proposed path exists; it stays even
    // when the dialog is cancelled.
    EnsureFolder(dataFolder, folderName);
    const fs::path proposed =
        DataPath(dataFolder, folderName) / ListFileName(store.Settings, *kind, option);
    // The filters must stand in the order of ListExportForm, because the option's value plus 1
    // picks the one selected at first: value 0 gives filter 1, the web page.
    const std::optional<fs::path> chosen = hooks_.chooseSaveFile(
        QStringLiteral("Export from Zor Tidewell"), proposed,
        QStringLiteral("Internet web page (*.html);;Microsoft Excel (*.xls);;Text (space "
                       "delimited) (*.txt);;Zor Tidewell File (*.havel)"),
        static_cast<int>(option) + 1);
    if (!chosen) return;
    const ListExportOptions options{.language = Language(),
                                    .membershipNumbers = form.MembershipNumbers(),
                                    .today = hooks_.today()};
    // The content follows the option chosen in the export form, not the filter or extension picked
    // in the save dialog. Choosing Html and then a name ending in .txt still writes HTML.
    const std::vector<std::string> lines =
        option == ListExportForm::Html   ? ListPageHtml(store, *kind, options)
        : option == ListExportForm::Text ? ListPageText(store, *kind, options)
                                         : ListFileLines(store, *kind);
    if (const FileResult written = WriteTextLines(*chosen, lines); !written) {
        ShowFileError(ui_, "Cannot create file", *chosen, written.error);
        return;
    }
    if (ui_.Ask({"Done !\rWould you like to open the containing folder?",
                 "Fait!\rDésirez-vous ouvrir le dossier qui contient ce fichier?"_w},
                Buttons::YesNo) == Answer::Yes)
        frame_.GetShell().OpenFolder(chosen->parent_path());
}

// Reads a list file and lets its own contents, not the page that is open, decide which list is
// replaced. Officials take a separate path because they are applied to the whole competition and
// the judges of an event must be marked again; the other lists go through ApplyListFile.
void ParticipantCommands::ImportListFile() {
    MainFormStore& store = competition_.main;
    const std::optional<fs::path> chosen = hooks_.chooseOpenFile(
        QStringLiteral("Import from Zor Tidewell"), DataPath(store.DataFolder, "\\Exports\\"),
        QStringLiteral("Tidewell File (*.havel)"));
    if (!chosen) return;
    const std::optional<ListFileContents> contents = ReadListFile(*chosen);
    if (!contents) {
        ui_.Message(MessageKind::Warning, InvalidImportFileText());
        return;
    }
    if (contents->target == ListFileTarget::Judges) {
        // Replacing the officials with nothing would lose them to a file exported too early.
        if (contents->officials.empty()) {
            ui_.Message(MessageKind::Warning, NoOfficialsInFileText());
            return;
        }
        if (ui_.Ask({"Press OK to overwrite your Master Judge List",
                     "Pour réexécuter votre liste de officiels principale, presser OK"_w},
                    Buttons::OkCancel) != Answer::Ok)
            return;
        ApplyOfficialsListFile(competition_, *contents);
        try {
            // The row made current and the row marked are both 1, so the marks shown belong to the
            // selected event. Change the two together.
            store.GridJudgeEvents.SetCurrentRow(1);
            MarkEventJudges(store, 1);
        } catch (const ConvertError&) {
            // An event whose codes are no numbers leaves the officials unmarked.
        }
        // This is reached even when the marking failed, since the officials have been replaced by
        // then.
        hooks_.storeChanged();
        return;
    }
    // The French text is put together in steps because the list's word comes from the file; that
    // word is shown as it stands in both languages.
    std::string french("Pour réexécuter ce fichier, presser OK"_w);
    french += "\r";
    french += contents->word;
    if (ui_.Ask({"Press OK to overwrite your \r" + contents->word, french}, Buttons::OkCancel) !=
        Answer::Ok)
        return;
    ApplyListFile(store, *contents);
    // Both questions come after the new timetable is in place and act on its rows. They are
    // independent, and answering No to either keeps what the file brought.
    if (contents->target == ListFileTarget::TimeTable) {
        if (ui_.Ask({"Clear judging panels?", "Effacer tous les officiels?"}, Buttons::YesNo) ==
            Answer::Yes)
            ClearJudgingPanels(store.GridTimeTable);
        // The start date is read only after the file has been applied, so the question and the
        // move use the setting as it stands then.
        const std::string& start = store.Settings.Start;
        if (ui_.Ask({"Update competition dates starting with " + start + "?",
                     "Mettre les dates a jour avec " + start + "?"},
                    Buttons::YesNo) == Answer::Yes)
            MoveEventDays(store.GridTimeTable, start);
    }
    hooks_.storeChanged();
}

// Shared end of the Excel exports: saves the workbook under the data folder, then either reports
// the error or shows the written file.
void ParticipantCommands::ExportWorkbook(const Workbook& book, std::string_view sheetName) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SavedWorkbook saved = SaveExportWorkbook(competition_.main.DataFolder, book, sheetName);
    // Each override cursor must be matched by one restore, and it comes before the message so that
    // the box does not appear under a wait cursor.
    QApplication::restoreOverrideCursor();
    if (saved.error) {
        ui_.Message(MessageKind::Error, *saved.error);
        return;
    }
    frame_.GetShell().ShowWritten(saved.file);
}

void ParticipantCommands::Export2Click() {
    ExportWorkbook(RegistrationWorkbook(competition_), "Registration");
}

void ParticipantCommands::ExportOfficialstoExcel1Click() {
    ExportWorkbook(OfficialsWorkbook(competition_), "Officials");
}

void ParticipantCommands::ExportCoachestoExcel1Click() {
    ExportWorkbook(CoachesWorkbook(competition_), "Coaches");
}

// Tells "no text available" from "empty text": only the first is reported here. Callers that must
// not accept an empty text check it themselves, as PasteRecords does.
std::optional<std::string> ParticipantCommands::Paste() {
    std::optional<std::string> text = hooks_.clipboardText();
    if (!text) ui_.Message(MessageKind::Warning, kInvalidFormat);
    return text;
}

// Adds the pasted registrations to those already there. The clipboard is read after all the
// questions, so text copied while they are open is the text that counts.
void ParticipantCommands::ImportEntriesFromClipboard() {
    MainFormStore& store = competition_.main;
    if (ui_.Ask("Select all cells (including Memb # column), EXCEPT for the headers and paste it "
                "to the clipboard\r\rA safety backup will be done automatically\r\rNeed help, "
                "export a sample!",
                Buttons::OkCancel) != Answer::Ok)
        return;
    // A grid of up to two rows counts as holding no registrations; from the third row on the
    // operator must agree to add to them.
    if (store.GridCompetitors.RowCount() > 2 &&
        ui_.Ask("Registrations already exists!!!\rPress OK to ADD these registrations.\rUse menu "
                "option \"Delete Data\" if you want to clear out existing registration.",
                Buttons::OkCancel, MessageKind::Warning) != Answer::Ok)
        return;
    // No backup, no import: this stands before the first change to the store.
    if (!hooks_.safetyBackup()) return;
    // Unlike the earlier questions, No does not cancel here; the import goes on without
    // registering anyone for events.
    const bool autoRegister =
        ui_.Ask(
            "Would you like to automatically register all Solos and Figures into their "
            "events?\rNote: Swimmers will only be auto-registered if their event is found in "
            "the timetable.",
            Buttons::YesNo) == Answer::Yes;
    const std::optional<std::string> text = Paste();
    if (!text) return;
    hooks_.showPage(Page::Competitors);
    // Both tabs go back to the first before the import, so the operator sees the page in a known
    // view, whichever was open.
    store.CompetitorPage.modeTab = 0;
    store.CompetitorPage.groupTab = 0;
    ImportRegistrationLines(competition_, *text, CountryItems(store), autoRegister);
    // New lines are put into the order the list already uses, and the pages are refreshed only
    // after that.
    SortCompetitors(competition_, store.CompetitorOrder);
    hooks_.storeChanged();
}

// One method serves all the event types; `column` is the swimmer-grid column to flag, 11 for duets
// for instance. It asks no question about existing registrations.
void ParticipantCommands::ImportEventEntriesFromClipboard(int column) {
    MainFormStore& store = competition_.main;
    if (ui_.Ask("Select the entire workbook and paste it to the clipboard\r\rA safety backup will "
                "be done automatically",
                Buttons::OkCancel) != Answer::Ok)
        return;
    if (!hooks_.safetyBackup()) return;
    const std::optional<std::string> text = Paste();
    if (!text) return;
    hooks_.showPage(Page::Competitors);
    store.CompetitorPage.modeTab = 0;
    store.CompetitorPage.groupTab = 0;
    const EventEntriesResult result = ImportEventEntryLines(competition_, *text, column);
    // The messages are shown one by one and do not end the import: sorting and refreshing follow
    // in either case.
    for (const std::string& message : result.messages) ui_.Message(MessageKind::Warning, message);
    SortCompetitors(competition_, store.CompetitorOrder);
    hooks_.storeChanged();
}

// Common opening of the two imports that replace a whole list: question, backup, clipboard, then a
// count of the records. The caller may replace the list only when a text comes back, since every
// other outcome has already been dealt with here. The backup is made before the clipboard is
// looked at, so it exists even when the text is then refused.
std::optional<std::string> ParticipantCommands::PasteRecords(const Bilingual& question,
                                                             const Bilingual& noRecord) {
    if (ui_.Ask(question, Buttons::OkCancel) != Answer::Ok) return std::nullopt;
    if (!hooks_.safetyBackup()) return std::nullopt;
    std::optional<std::string> text = Paste();
    // Replacing the list with nothing would lose it to a wrong copy.
    if (text && CountRecordLines(*text) == 0) {
        ui_.Message(MessageKind::Warning, noRecord);
        return std::nullopt;
    }
    return text;
}

void ParticipantCommands::ImportOfficialsfromtheClipboard1Click() {
    const std::optional<std::string> text = PasteRecords(
        "Select all cells EXCEPT for the headers and paste it to the clipboard\rFirst Name, Last "
        "Name, Club/Country/Region\r\r\rA safety backup will be done automatically\rWARNING: "
        "All officials will be deleted and replaced.\r\rNeed help, export a sample!",
        {"The clipboard holds no official: the officials are unchanged.",
         "Le presse-papiers ne contient aucun officiel : les officiels sont inchangés."_w});
    if (!text) return;
    // All officials are replaced at this point; PasteRecords has made sure that the text holds at
    // least one record.
    ReplaceOfficials(competition_, *text);
    hooks_.showPage(Page::Judges);
    hooks_.storeChanged();
}

void ParticipantCommands::ImportCoachesfromtheClipboard1Click() {
    const std::optional<std::string> text = PasteRecords(
        "Select all cells EXCEPT for the headers and paste it to the clipboard\rFirst Name, Last "
        "Name, Club, Country, Ref #, Age Group\r\r\rA safety backup will be done "
        "automatically\rWARNING: All coaches will be deleted and replaced.\r\rNeed help, "
        "export a sample!",
        {"The clipboard holds no coach: the coaches are unchanged.",
         "Le presse-papiers ne contient aucun entraîneur : les entraîneurs sont inchangés."_w});
    if (!text) return;
    // Coaches are replaced as a whole like the officials, but the country items are needed as
    // well, and the page that is open stays open.
    ReplaceCoaches(competition_, *text, CountryItems(competition_.main));
    hooks_.storeChanged();
}

void ParticipantCommands::DownloadFailed() {
    ui_.Message(MessageKind::Warning,
                {"Download was not successful", "Téléchargement infructueux"_w});
}

// Loads the club, swimmer, coach and judge lists again before the grids and the event list are
// built. Keep the loads first, or the later steps would work on the lists from before the
// download.
void ParticipantCommands::ReloadMemberLists() {
    LoadClubLists(competition_, ui_);
    LoadSwimmerList(competition_, ui_);
    LoadCoachList(competition_, ui_);
    LoadJudgeList(competition_, ui_, true);
    BuildJudgesGrid(competition_);
    MergeParticipatingSwimmers(competition_.members, competition_.main.Settings.OtherLanguage);
    BuildScoringEventList(competition_);
}

// Runs the wizard for `mode` and then decides by the file, not by an answer from the wizard,
// whether something came: the file's stamp is taken before and compared after. Registration is the
// exception, with no single file to compare, so its lists are reloaded however the wizard ended.
void ParticipantCommands::Download(int mode) {
    MainFormStore& store = competition_.main;
    const fs::path& folder = store.DataFolder;
    if (mode == DownloadModes::Registration) {
        hooks_.showDownloadWizard(mode);
        ReloadMemberLists();
        hooks_.storeChanged();
        return;
    }
    if (mode == DownloadModes::FiguresList) {
        // The current list stays in place while the wizard is open: the download replaces it
        // (keeping it as the old copy) only once the new one has come whole.
        const fs::path list = store.FiguresListPath;
        // The stamp must be taken before the wizard opens; taken later it would already describe
        // the new file and no download would be noticed.
        const FileStamp before = StampOf(list);
        hooks_.showDownloadWizard(mode);
        if (!DownloadArrived(before, list)) {
            DownloadFailed();
            return;
        }
        // The state is reset before loading so that the list held in memory no longer counts as
        // loaded.
        store.FiguresState = FiguresListState::NotLoaded;
        LoadFiguresList(competition_);
        hooks_.storeChanged();
        return;
    }
    const std::string_view name = DownloadedFileOf(mode);
    // An existing file is used under the name it is found by; otherwise the plain path in the data
    // folder serves, and the first stamp is then that of a file not yet there.
    const fs::path file = FindExisting(folder, name).value_or(folder / name);
    const FileStamp before = StampOf(file);
    hooks_.showDownloadWizard(mode);
    if (!DownloadArrived(before, file)) {
        DownloadFailed();
        return;
    }
    // The other modes are finished once their file has arrived: nothing in the store changes, so
    // the pages need no refresh.
    if (mode != DownloadModes::UsaClubs) return;
    int error = 0;
    const std::optional<std::vector<std::string>> lines = ReadTextLines(file, &error);
    if (!lines) {
        ShowFileError(ui_, "Cannot read file", file, error);
        return;
    }
    // The downloaded clubs are merged into the grid of all clubs, and that grid is then written
    // out as the master list. The club lists are loaded again only after the write succeeded, and
    // the merge result is kept for the closing message.
    const ClubMerge merge = MergeUsClubs(competition_.members.GridAllClubs, *lines);
    if (const FileResult written = WriteMasterClubList(competition_, hooks_.today()); !written) {
        // The path comes from the result because WriteMasterClubList chooses the file itself; it
        // is not the downloaded `file`.
        ShowFileError(ui_, "Cannot create file", written.file, written.error);
        return;
    }
    LoadClubLists(competition_, ui_);
    hooks_.storeChanged();
    ui_.Message(MessageKind::Information, ClubMergeText(merge));
}

}  // namespace tw
