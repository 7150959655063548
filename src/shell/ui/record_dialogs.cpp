/*
 * Two modal dialogs, one for a check-list task and one for a program with its caption, are built
 * here together with the button panel they share. Each constructor makes the controls once,
 * registers the translated captions with the dialog's PageCaptions and adds the panel last. A call
 * of Edit then loads the controls from the record it is given, runs the dialog and returns a new
 * record read from the controls, or nothing when the dialog is not accepted. The caller's record
 * is left unchanged, so storing the result is the caller's work.
 */
#include "shell/ui/record_dialogs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/text/cp1252_literal.h"
#include "platform/text/ui/qt_text.h"
#include "shell/ui/qt_dates.h"

namespace tw {

namespace {

// One format for the date field on screen and for the text that Edit returns. The capital MM is
// the month; in Qt a small mm would be minutes.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

}  // namespace

// Called at the end of a dialog's constructor, since the panel goes below whatever the layout
// already holds. The controls are made without a parent: the layout has to be installed on the
// dialog, which then becomes their parent and deletes them. The returned pointers own nothing and
// serve to reach the Delete box later.
EditorButtons AddEditorButtons(QDialog& dialog, QBoxLayout& layout, PageCaptions& captions) {
    const EditorButtons buttons{new QPushButton, new QCheckBox, new QPushButton};
    buttons.ok->setObjectName(QStringLiteral("ButtonOK"));
    buttons.deleteBox->setObjectName(QStringLiteral("DeleteBox"));
    buttons.cancel->setObjectName(QStringLiteral("ButtonCancel"));
    captions.Add(buttons.ok, {"OK", "OK"});
    captions.Add(buttons.deleteBox, {"Delete", "Supprimer"});
    captions.Add(buttons.cancel, {"Cancel", "Cancellé"_w});
    auto* panel = new QHBoxLayout;
    // A stretch before each control and one after the last make four equal gaps, so the panel
    // stays evenly spread when the dialog is widened. The casts give the braced list one common
    // type.
    for (QWidget* button :
         {static_cast<QWidget*>(buttons.ok), static_cast<QWidget*>(buttons.deleteBox),
          static_cast<QWidget*>(buttons.cancel)}) {
        panel->addStretch(1);
        panel->addWidget(button);
    }
    panel->addStretch(1);
    layout.addLayout(panel);
    buttons.ok->setDefault(true);
    QObject::connect(buttons.ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(buttons.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return buttons;
}

TaskDialog::TaskDialog(QWidget* parent)
    : QDialog(parent),
      task_(new QLineEdit),
      notCompleted_(new QRadioButton),
      completed_(new QRadioButton),
      date_(new QDateEdit) {
    // The title belongs to the dialog itself and not to a child control, so it is set through a
    // callback.
    captions_.Add([this](const QString& text) { setWindowTitle(text); },
                  {"Edit / New Task", "Éditer - nouvelles tâches"_w});
    task_->setObjectName(QStringLiteral("CheckListTask"));
    date_->setObjectName(QStringLiteral("CheckListDate"));
    date_->setDisplayFormat(kDateFormat);
    date_->setCalendarPopup(true);

    auto* taskLabel = new QLabel;
    taskLabel->setObjectName(QStringLiteral("LabelTask"));
    captions_.Add(taskLabel, {"Task", "Tâches"_w});
    auto* dateLabel = new QLabel;
    captions_.Add(dateLabel, {"Date", "Date"});
    auto* today = new QToolButton;
    captions_.Add(today, {"Today", "Aujourd`hui"});
    // The clock is read at the click and not at construction, because the dialog is kept between
    // showings and may outlive the day it was made on.
    connect(today, &QToolButton::clicked, this, [this] { date_->setDate(QDate::currentDate()); });
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(date_, 1);
    dateRow->addWidget(today);

    // The radio buttons get a parent of their own. Qt makes them exclusive among the children of
    // one parent, so checking one clears the other without a button group.
    auto* status = new QWidget;
    status->setObjectName(QStringLiteral("CheckListStatus"));
    auto* statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(0, 0, 0, 0);
    statusRow->addWidget(notCompleted_);
    statusRow->addWidget(completed_);
    statusRow->addStretch(1);
    captions_.Add(notCompleted_, {"Not Completed", "Non Complété"_w});
    captions_.Add(completed_, {"Completed", "Complété"_w});

    auto* fields = new QFormLayout;
    fields->addRow(taskLabel, task_);
    fields->addRow(dateLabel, dateRow);
    fields->addRow(status);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    buttons_ = AddEditorButtons(*this, *layout, captions_);
    setMinimumWidth(360);
}

// Sets every control anew, since the dialog still holds what the last showing left, a cancelled
// one included. Status 1 checks Completed and any other value checks Not Completed, so a status of
// 2 comes back as 0 after OK. With Delete ticked the fields are still returned, and remove tells
// the caller what was asked for.
std::optional<TaskDialog::Result> TaskDialog::Edit(const TaskFields& fields, bool deletable) {
    task_->setText(ToQString(fields.task));
    (fields.status == 1 ? completed_ : notCompleted_)->setChecked(true);
    // A date that does not convert is offered as today's: the editor writes only real dates.
    date_->setDate(ToQDate(ParseIsoDate(fields.date, LocalNow())));
    // Cleared even when the box is about to be disabled: a tick left from an earlier deletion
    // would otherwise come back as remove for this task.
    buttons_.deleteBox->setChecked(false);
    buttons_.deleteBox->setEnabled(deletable);
    date_->setFocus();
    if (exec() != Accepted) return std::nullopt;
    // The inner braces go by position, status, date, then text, and must follow the order of
    // TaskFields.
    return Result{{completed_->isChecked() ? 1 : 0,
                   FromQString(date_->date().toString(kDateFormat)), FromQString(task_->text())},
                  buttons_.deleteBox->isChecked()};
}

AppDialog::AppDialog(QWidget* parent)
    : QDialog(parent), path_(new QLineEdit), name_(new QLineEdit) {
    captions_.Add([this](const QString& text) { setWindowTitle(text); },
                  {"Application Location", "Localisation des applications"});
    path_->setObjectName(QStringLiteral("FilePathEdit"));
    name_->setObjectName(QStringLiteral("FileNameEdit"));
    auto* browse = new QToolButton;
    browse->setText(QStringLiteral("..."));
    connect(browse, &QToolButton::clicked, this, &AppDialog::BrowseClick);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(path_, 1);
    pathRow->addWidget(browse);

    auto* pathLabel = new QLabel;
    pathLabel->setObjectName(QStringLiteral("LabelFileLocation"));
    captions_.Add(pathLabel, {"File Name and Location", "Nom et emplacement des fichiers"});
    auto* nameLabel = new QLabel;
    nameLabel->setObjectName(QStringLiteral("LabelAppName"));
    captions_.Add(nameLabel, {"Application Name", "Nom de l`application"});

    auto* fields = new QFormLayout;
    fields->addRow(pathLabel, pathRow);
    fields->addRow(nameLabel, name_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    buttons_ = AddEditorButtons(*this, *layout, captions_);
    // An application is configured, never deleted.
    buttons_.deleteBox->setEnabled(false);
    setMinimumWidth(480);
}

// Returns both texts as typed, with no check that the path names a file. OK yields a record even
// when nothing was changed.
std::optional<CustomApp> AppDialog::Edit(const CustomApp& app) {
    path_->setText(ToQString(app.path));
    name_->setText(ToQString(app.caption));
    path_->setFocus();
    if (exec() != Accepted) return std::nullopt;
    return CustomApp{FromQString(path_->text()), FromQString(name_->text())};
}

// Programs here carry no extension, so every file is offered.
void AppDialog::BrowseClick() {
    // Cancelling the file dialog gives an empty string, and the field then keeps its text. A
    // chosen path only fills the field; it reaches the caller when Edit is accepted.
    const QString chosen = QFileDialog::getOpenFileName(
        this, windowTitle(), QFileInfo(path_->text()).path(), QStringLiteral("Application (*)"));
    if (!chosen.isEmpty()) path_->setText(chosen);
}

}  // namespace tw
