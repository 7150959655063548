// The record editor's preparation pages: the check-list task, a program of the Settings page,
// the archive import and what a new competition clears.

#include "editor/ui/editor_form.h"
#include "editor/ui/editor_form_controls.h"
#include "platform/text/ui/typed_text_guard.h"

namespace tw {

using editor_form_controls::AddRadio;
using editor_form_controls::kDateFormat;
using editor_form_controls::RadioGroup;
using editor_form_controls::SetChecked;
using editor_form_controls::Text;

// Collects the answers of four preparation pages and returns them as values, leaving it to the
// caller to act on them. Each page is built once; its Edit or Ask method fills what it needs,
// waits for ShowPage and returns nothing unless the page is accepted. On the import page
// importFile_ is the meeting point: typing, the browse button and a dropped file all end there,
// and it is read after acceptance. Check-list items are matched to options by position alone.
QWidget* TEditorForm::BuildCheckListPage() {
    auto* page = new QWidget;
    checkListTask_ = Edit("CheckListTask");
    checkListDate_ = new QDateEdit;
    checkListDate_->setObjectName(QStringLiteral("CheckListDate"));
    // EditTask writes the date back in the same format that is shown here.
    checkListDate_->setDisplayFormat(kDateFormat);
    checkListDate_->setCalendarPopup(true);
    auto* today = new QToolButton;
    today->setObjectName(QStringLiteral("CheckListToday"));
    captions_.Add(today, {"Today", "Aujourd`hui"});
    connect(today, &QToolButton::clicked, this,
            [this] { checkListDate_->setDate(QDate::currentDate()); });
    auto* status = Group("CheckListStatus", {"", ""});
    checkListStatus_ = RadioGroup(status, 2);
    // The order of the two buttons matters: EditTask reads id 1 as completed.
    captions_.Add(AddRadio(checkListStatus_, status), {"Not Completed", "Non Complété"_w});
    captions_.Add(AddRadio(checkListStatus_, status), {"Completed", "Complété"_w});
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(checkListDate_, 1);
    dateRow->addWidget(today);
    auto* form = new QFormLayout(page);
    form->addRow(Label("LabelTask", {"Task", "Tâches"_w}), checkListTask_);
    form->addRow(Label("LabelCheckListDate", {"Date", "Date"}), dateRow);
    form->addRow(status);
    return page;
}

QWidget* TEditorForm::BuildAppsPage() {
    auto* page = new QWidget;
    filePath_ = Edit("FilePathEdit");
    fileName_ = Edit("FileNameEdit");
    auto* browse = new QToolButton;
    browse->setObjectName(QStringLiteral("FilePathBrowse"));
    browse->setText(QStringLiteral("..."));
    // The dialog starts in the folder of the program now in the field. Cancelling gives an empty
    // name, which leaves the field as it was.
    connect(browse, &QToolButton::clicked, this, [this] {
        // Programs here carry no extension, so every file is offered.
        const QString chosen =
            QFileDialog::getOpenFileName(this, windowTitle(), QFileInfo(filePath_->text()).path(),
                                         QStringLiteral("Application (*)"));
        if (!chosen.isEmpty()) filePath_->setText(chosen);
    });
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(filePath_, 1);
    pathRow->addWidget(browse);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        Label("LabelFileLocation", {"File Name and Location", "Nom et emplacement des fichiers"}));
    layout->addLayout(pathRow);
    layout->addWidget(Label("LabelAppName", {"Application Name", "Nom de l`application"}));
    layout->addWidget(fileName_);
    layout->addStretch(1);
    return page;
}

QWidget* TEditorForm::BuildImportMeetPage() {
    auto* page = new QWidget;
    importFile_ = Edit("ImportFile");
    TakesFileNames(*importFile_);
    auto* browse = new QToolButton;
    browse->setObjectName(QStringLiteral("ImportFileBrowse"));
    browse->setText(QStringLiteral("..."));
    connect(browse, &QToolButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getOpenFileName(
            this, windowTitle(), QString::fromStdString(importFolder_.string()),
            QStringLiteral("Zor Tidewell Export File (*.bak);;All FIles (*)"));
        if (!chosen.isEmpty()) importFile_->setText(chosen);
    });
    // AskImportOptions reads these by position, so item 1 has to stay the answer for deleting the
    // safety backups. A new item needs its place in ImportOptions too.
    importCheckList_ =
        CheckList("ImportCheckList",
                  {{"Export Current Competition", "Exporter la compétition courrante"_w},
                   {"Delete Safety Backups", "Supprimer les sauvegardes de sécurité"_w},
                   {"Delete Coach Cards", "Supprimer Coach Cards"}},
                  {});
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(importFile_, 1);
    fileRow->addWidget(browse);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Label("LabelCompImport", {"Competition to Import (*.bak)",
                                                "Compétition vers Importer (*.bak)"_w}));
    layout->addLayout(fileRow);
    layout->addWidget(Label("Label2", {"Drag n Drop a backup file onto this window !",
                                       "Drag n Drop a backup file onto this window !"}));
    layout->addWidget(importCheckList_, 1);
    return page;
}

QWidget* TEditorForm::BuildNewCompPage() {
    auto* page = new QWidget;
    // The position links each item to NewCompetitionOptions: ticking the master club list sets
    // option 5. The option array must not be longer than this list, because item() gives null for
    // a position past the end.
    newCompCheckList_ =
        CheckList("NewCompCheckList",
                  {{"Export Current Competition", "Exporter la compétition courrant"_w},
                   {"Delete Safety Backups", "Supprimer les sauvegardes de sécurité"_w},
                   {"Delete Master Swimmer List", "Supprimer liste maîtresse des nageuses"_w},
                   {"Delete Master Coaches List", "Supprimer liste maîtresse des entraîneurs"_w},
                   {"Delete Master Judges List", "Supprimer liste maîtresse des juges"_w},
                   {"Delete Master Club List", "Supprimer liste maîtresse des clubs"_w},
                   {"Delete Figures Assignments", "Supprimer l`assignation des figures"},
                   {"Delete Coach Cards", "Supprimer Coach Cards"}},
                  {0, 1});
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(newCompCheckList_, 1);
    return page;
}

// ---- Page 0 and page 4 ----

std::optional<TEditorForm::TaskEdit> TEditorForm::EditTask(const TaskFields& fields,
                                                           bool deletable) {
    checkListTask_->setText(ToQString(fields.task));
    // Any status other than 1 is shown as not completed, so a stored 7 comes back as 0 if the page
    // is accepted without a change.
    SetChecked(checkListStatus_, fields.status == 1 ? 1 : 0);
    // A date that does not convert is offered as today's: the editor writes only real dates.
    checkListDate_->setDate(ToQDate(ParseIsoDate(fields.date, LocalNow())));
    SetDeleteEnabled(deletable);
    if (ShowPage(EditorPage::CheckList) != Accepted) return std::nullopt;
    // The delete tick comes back together with the fields, and the caller decides what to do with
    // them.
    return TaskEdit{
        {checkListStatus_->checkedId() == 1 ? 1 : 0,
         FromQString(checkListDate_->date().toString(kDateFormat)), Text(checkListTask_)},
        DeleteTicked()};
}

std::optional<CustomApp> TEditorForm::EditApp(const CustomApp& app) {
    filePath_->setText(ToQString(app.path));
    fileName_->setText(ToQString(app.caption));
    SetDeleteEnabled(false);
    if (ShowPage(EditorPage::Apps) != Accepted) return std::nullopt;
    // Both members are filled from text, so a swapped order would still compile: the path comes
    // first, then the caption.
    return CustomApp{Text(filePath_), Text(fileName_)};
}

// ---- Page 17 ----

std::optional<TEditorForm::ImportOptions> TEditorForm::AskImportOptions() {
    SetDeleteEnabled(false);
    if (ShowPage(EditorPage::ImportMeet) != Accepted) return std::nullopt;
    // Nothing but the delete box is preset before the page is shown, so the caller gets whatever
    // the field and the ticks hold at acceptance; an empty field gives an empty path.
    ImportOptions chosen{std::filesystem::path(importFile_->text().toStdString()), {}};
    for (size_t item = 0; item < chosen.options.size(); ++item)
        chosen.options[item] =
            importCheckList_->item(static_cast<int>(item))->checkState() == Qt::Checked;
    return chosen;
}

// Files come from the desktop only for the archive-import page.
void TEditorForm::dragEnterEvent(QDragEnterEvent* event) {
    // Qt sends the drop only if the drag was accepted. Files dragged from a desktop arrive as
    // URLs.
    if (Page() == EditorPage::ImportMeet && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TEditorForm::dropEvent(QDropEvent* event) {
    if (Page() != EditorPage::ImportMeet) return;
    // The window the files came from may still be in front, so the form comes forward before a
    // message can appear.
    activateWindow();
    raise();
    std::vector<std::filesystem::path> files;
    // toLocalFile gives an empty string for a URL that is not a local file; that entry is passed
    // on as an empty path for DropImportFiles to judge.
    for (const QUrl& url : event->mimeData()->urls())
        files.emplace_back(url.toLocalFile().toStdString());
    const DroppedArchive dropped = DropImportFiles(files);
    // Message and file are tested separately, so a drop can warn, fill the field or do both.
    if (dropped.message) ui_.Message(MessageKind::Warning, *dropped.message);
    if (dropped.file) importFile_->setText(QString::fromStdString(dropped.file->string()));
    event->acceptProposedAction();
}

// ---- Page 18 ----

std::optional<TEditorForm::NewCompetitionOptions> TEditorForm::AskNewCompetitionOptions(
    const NewCompetitionOptions& checked) {
    // The ticks are set again from checked on each call, so those of the previous visit do not
    // carry over.
    for (size_t item = 0; item < checked.size(); ++item)
        newCompCheckList_->item(static_cast<int>(item))
            ->setCheckState(checked[item] ? Qt::Checked : Qt::Unchecked);
    if (ShowPage(EditorPage::NewComp) != Accepted) return std::nullopt;
    NewCompetitionOptions chosen{};
    for (size_t item = 0; item < chosen.size(); ++item)
        chosen[item] = newCompCheckList_->item(static_cast<int>(item))->checkState() == Qt::Checked;
    return chosen;
}

}  // namespace tw
