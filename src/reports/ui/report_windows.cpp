/*
 * Gives the report engine its desktop side: the engine calls back into this host for previews,
 * file choices, progress, notices and the event picker. Windows are built on first use as children
 * of the main window and then kept, so later calls find the same object. Those with a Translate
 * method are registered with the window texts at that moment. Modal windows hold the caller until
 * they close, while the notice and the progress bar return at once so that a running report can go
 * on.
 */
#include "reports/ui/report_windows.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFileDialog>
#include <QLocale>
#include <QProgressBar>

#include "editor/ui/editor_form.h"
#include "platform/text/codepage.h"
#include "platform/text/ui/qt_text.h"
#include "reports/report_pages.h"
#include "reports/ui/report_preview.h"
#include "reports/ui/report_settings_windows.h"
#include "reports/ui/report_small_windows.h"
#include "reports/ui/rotation_form.h"

namespace tw {

// The engine receives this host while the members declared after it are not built yet, so its
// constructor may keep the reference but must not call back through it.
ReportWindows::ReportWindows(QWidget& mainWindow, Competition& competition, Ui& ui,
                             WindowTexts& texts, QProgressBar& progress,
                             std::function<TEditorForm&()> editor, Shell& shell)
    : mainWindow_(mainWindow),
      competition_(competition),
      ui_(ui),
      texts_(texts),
      progress_(progress),
      editor_(std::move(editor)),
      shell_(shell),
      engine_(competition, ui, *this) {
    // The locale is read only here, so a change of the system's settings shows after a restart.
    const QLocale system = QLocale::system();
    currencySymbol_ = system.currencySymbol().toStdString();
    thousandsSeparator_ = system.groupSeparator().toStdString();
}

MoneyFormat ReportWindows::Money(CodePage codePage) {
    MoneyFormat money;
    // A locale without monetary settings keeps the dollar and the comma.
    if (!currencySymbol_.empty()) money.symbol = FromUtf8(currencySymbol_, codePage);
    // The stored texts are UTF-8 and are converted at each call, because the caller decides the
    // code page.
    if (!thousandsSeparator_.empty()) money.thousands = FromUtf8(thousandsSeparator_, codePage);
    return money;
}

std::optional<std::filesystem::path> ReportWindows::ChooseSaveFile(const SaveFileRequest& request) {
    QStringList types;
    for (const std::string& type : request.types) types << QString::fromStdString(type);
    QFileDialog dialog(&mainWindow_, QString(), QString::fromStdString(request.folder.string()));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(types);
    // An index past the end selects no filter: with two types, 2 fails the test and the dialog
    // keeps its default.
    if (request.selectedType < request.types.size())
        dialog.selectNameFilter(types[static_cast<int>(request.selectedType)]);
    dialog.selectFile(QString::fromStdString(request.name));
    // Nothing is written here; a cancelled dialog and an empty selection both come back as no
    // path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

void ReportWindows::OpenFolder(const std::filesystem::path& folder) { shell_.ShowWritten(folder); }

void ReportWindows::OpenDocument(const std::filesystem::path& file) { shell_.OpenDocument(file); }

void ReportWindows::DownloadAnnouncerSheets() {
    // Until a download has been lent through SetAnnouncerDownload, the request does nothing.
    if (announcerDownload_) announcerDownload_();
}

// The windows are children of the main window, which deletes them; the pointers held here own
// nothing.
ReportWindows::~ReportWindows() = default;

void ReportWindows::Preview(const ReportLayout& layout, CodePage codePage) {
    if (!preview_) {
        preview_ = new TRepPreview(&mainWindow_);
        texts_.Add(*preview_, "RepPreview", &TRepPreview::Translate);
    }
    // The pages are built anew for each preview, with the time of this call as the printing time.
    preview_->SetDocument(PaginateReport(layout, PrintedAt(), codePage));
    preview_->exec();
}

bool ReportWindows::ShowHeadings() {
    if (!headings_) {
        headings_ = new THeadingsForm(competition_.main, engine_.Forms(), ui_, &mainWindow_);
        texts_.Add(*headings_, "HeadingsForm", &THeadingsForm::Translate);
    }
    // Open comes before the modal loop, and Changed is read after it, when the operator has
    // finished.
    headings_->Open();
    headings_->exec();
    return headings_->Changed();
}

bool ReportWindows::ShowSignatures(int language) {
    if (!signatures_) {
        signatures_ = new TSignatureListForm(competition_.main, &mainWindow_);
        texts_.Add(*signatures_, "SignatureListForm", &TSignatureListForm::Translate);
    }
    signatures_->Open(language);
    signatures_->exec();
    return signatures_->Changed();
}

void ReportWindows::SetClipboard(std::string_view text) {
    QApplication::clipboard()->setText(ToQString(text));
}

void ReportWindows::Progress(int position, int maximum) {
    if (maximum <= 0) {
        progress_.hide();
        return;
    }
    // The maximum goes first because Qt ignores a value outside the current range: after a run of
    // 10 steps, position 50 of 100 would otherwise be dropped.
    progress_.setMaximum(maximum);
    progress_.setValue(position);
    progress_.show();
}

// The notice "Reports in Progress", shown without blocking while a report is written.
void ReportWindows::Notice(std::string_view text) {
    if (text.empty()) {
        if (notice_) notice_->hide();
        return;
    }
    if (!notice_) notice_ = new TFormReportCreation(&mainWindow_);
    notice_->ShowText(ToQString(text));
    // The running report holds the event loop, so the notice is painted only if pending events are
    // handled here. User input is kept back so that no click or key starts another command in the
    // middle of the report.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ReportWindows::ShowNotes() {
    if (!notes_) {
        notes_ = new TNotesManager(competition_.main, ui_, &mainWindow_);
        texts_.Add(*notes_, "NotesManager", &TNotesManager::Translate);
    }
    notes_->Open();
    notes_->exec();
}

void ReportWindows::ShowAbout() {
    if (!about_) {
        about_ = new THelpWindow(&mainWindow_);
        texts_.Add(*about_, "HelpWindow", &THelpWindow::Translate);
    }
    about_->exec();
}

// The main window's toggle "Push down to print double spaced".
void ReportWindows::ShowDoubleSpacing(bool down) {
    if (auto* toggle = mainWindow_.findChild<QAction*>(QStringLiteral("ButtonCondensed")))
        toggle->setChecked(down);
}

std::optional<EventChoice> ReportWindows::PickEvent(const EventPickerSetup& setup) {
    // Without an editor the report gets the same answer as when no event is chosen.
    if (!editor_) return std::nullopt;
    // The picker is the record editor's page; it deletes nothing while a report asks.
    TEditorForm& editor = editor_();
    editor.SetDeleteEnabled(false);
    std::optional<EventChoice> choice = editor.SelectEvent(setup);
    // Deleting is switched on again whatever its state was before the call.
    editor.SetDeleteEnabled(true);
    return choice;
}

void ReportWindows::ShowRotation(RotationRanges& ranges) {
    // The ranges are changed in place, so the caller finds the operator's figures in them on
    // return.
    if (!rotation_) rotation_ = new TRotationForm(&mainWindow_);
    rotation_->Edit(ranges);
}

std::string ReportWindows::PrintedAt() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")).toStdString();
}

}  // namespace tw
