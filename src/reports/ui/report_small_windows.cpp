/*
 * Four independent small windows: a notes editor, a progress notice, a choice of export format and
 * an about box. The notes editor works on files, reading the competition's notes in Open and
 * writing them when OK is pressed. The export window just holds its choices, which the caller
 * reads once it has closed. The notice and the about box are driven by timers, one to hide itself
 * and the other to move its credits. The three dialogs end their constructors with English
 * captions, and Translate may change them later.
 */
#include "reports/ui/report_small_windows.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "data/competition_files.h"
#include "platform/files/data_path.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/ui/qt_text.h"
#include "reports/notes.h"

namespace tw {

namespace {

// The program's own texts, windows-1252 whatever the competition's code page.
QString InLanguage(int language, std::string_view english, std::string_view french) {
    // Any language other than 1 gives English.
    return ToQString(language == 1 ? french : english, CodePage::Windows1252);
}

QString Folder(const std::filesystem::path& folder) {
    return QString::fromStdString(folder.string());
}

// The buttons are made this wide and their positions are computed from the same number, so both
// uses have to go through this constant.
constexpr int kNotesButtonWidth = 75;

}  // namespace

// ---- Notes

TNotesManager::TNotesManager(const MainFormStore& store, Ui& ui, QWidget* parent)
    : Dialog(parent), store_(store), ui_(ui) {
    setObjectName(QStringLiteral("NotesManager"));
    setModal(true);
    resize(584, 406);
    menuBar_ = new QMenuBar(this);
    fileMenu_ = menuBar_->addMenu(QString());
    fileMenu_->menuAction()->setObjectName(QStringLiteral("File1"));
    open_ = fileMenu_->addAction(QString());
    open_->setObjectName(QStringLiteral("Open1"));
    open_->setShortcut(QKeySequence(QStringLiteral("Ctrl+O")));
    saveAs_ = fileMenu_->addAction(QString());
    saveAs_->setObjectName(QStringLiteral("SaveAs1"));
    // The handler reads language_ when it runs, so the dialog's title follows the last Translate.
    connect(open_, &QAction::triggered, this, [this] {
        const QString file = QFileDialog::getOpenFileName(
            this,
            InLanguage(language_, "Open Notes File", "Fichier de notes a ouvrir"),
            Folder(store_.DataFolder), QStringLiteral("Text (*.txt)"));
        if (!file.isEmpty()) OpenFile(file.toStdString());
    });
    connect(saveAs_, &QAction::triggered, this, [this] {
        // A dialog object is used here so that it can carry a default suffix: a typed name "Week1"
        // is returned as "Week1.txt".
        QFileDialog dialog(this, QStringLiteral("Export from Havel Tidewell"),
                           Folder(store_.DataFolder), QStringLiteral("Text (*.txt)"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        dialog.selectFile(QStringLiteral("MyNotes.txt"));
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            SaveAs(dialog.selectedFiles().front().toStdString());
    });

    memo_ = new QPlainTextEdit;
    memo_->setObjectName(QStringLiteral("Memo1"));
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    buttonPanel_ = new QWidget;
    // The panel has no layout of its own. Its two buttons are placed by hand in resizeEvent.
    buttonPanel_->setFixedHeight(41);
    ok_ = new QPushButton(QStringLiteral("OK"), buttonPanel_);
    ok_->setObjectName(QStringLiteral("ButtonOK"));
    cancel_ = new QPushButton(buttonPanel_);
    cancel_->setObjectName(QStringLiteral("ButtonCancel"));
    for (QPushButton* button : {ok_, cancel_}) button->setFixedWidth(kNotesButtonWidth);
    // OK is not tied to accept directly, because the notes have to be written first and that can
    // fail.
    connect(ok_, &QPushButton::clicked, this, &TNotesManager::Confirm);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar_);
    layout->addWidget(memo_, 1);
    layout->addWidget(buttonPanel_);
    Translate(0);
}

void TNotesManager::Translate(int language) {
    language_ = language;
    setWindowTitle(InLanguage(language, "Notes Manager", "Notes"));
    cancel_->setText(InLanguage(language, "Cancel", "Cancellé"_w));
    fileMenu_->setTitle(InLanguage(language, "File", "Fichier"));
    open_->setText(InLanguage(language, "Open", "Ouvrir"));
    saveAs_->setText(InLanguage(language, "Save As...", "Sauvegarder sous..."));
}

void TNotesManager::Open() {
    std::optional<std::string> notes;
    // Notes that do not exist yet are no error: the editor just starts empty.
    if (IsFile(store_.NotesFilePath)) notes = ReadNotes(store_.NotesFilePath);
    // Setting the text also clears the undo history, so undo cannot bring back what an earlier
    // opening showed.
    memo_->setPlainText(notes ? ToQString(*notes) : QString());
    memo_->setFocus();
}

void TNotesManager::Confirm() {
    const FileResult written = WriteNotes(store_.NotesFilePath, FromQString(memo_->toPlainText()));
    // On failure the window stays open with the text still in it, so the operator can try again or
    // save it elsewhere.
    if (!written) {
        ShowFileError(ui_, "Cannot write", written.file, written.error);
        return;
    }
    accept();
}

// Loads a file's text into the editor and nothing more. The path of the competition's notes stays
// the same, so OK writes the loaded text there and not back to this file. If the file cannot be
// read, the text already in the editor is kept.
void TNotesManager::OpenFile(const std::filesystem::path& file) {
    std::optional<std::string> notes = ReadNotes(file);
    if (!notes) {
        ui_.Message(MessageKind::Error, {"unable to read file", "Impossible de lire de fichier"});
        return;
    }
    memo_->setPlainText(ToQString(*notes));
}

// Writes a copy under another name. The window stays open, and OK still saves to the competition's
// own notes file.
void TNotesManager::SaveAs(const std::filesystem::path& file) {
    const FileResult written = WriteNotes(file, FromQString(memo_->toPlainText()));
    if (!written) ShowFileError(ui_, "Cannot write", written.file, written.error);
}

// Qt delivers this event before the window is first shown, which gives the buttons their first
// positions. The resize in the constructor runs while the window is hidden, so it does not lead
// here before the buttons exist.
void TNotesManager::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const NotesButtonLefts lefts = PlaceNotesButtons(width(), kNotesButtonWidth);
    ok_->move(lefts.ok, 8);
    cancel_->move(lefts.cancel, 8);
}

// ---- Progress notice

TFormReportCreation::TFormReportCreation(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("FormReportCreation"));
    setFixedSize(342, 158);
    setCursor(Qt::WaitCursor);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // The gradient runs over 158 pixels, the fixed height of the window; the two numbers have to
    // change together.
    QLinearGradient ground(0, 0, 0, 158);
    ground.setColorAt(0, QColor(0xdd, 0xea, 0xf7));
    ground.setColorAt(1, QColor(0x6f, 0x9f, 0xd0));
    palette.setBrush(QPalette::Window, ground);
    setPalette(palette);

    heading_ = new QLabel(QStringLiteral("Reports in Progress"), this);
    heading_->setObjectName(QStringLiteral("LabelInProgress"));
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("ReportPrinting"));
    text_->setWordWrap(true);
    for (QLabel* label : {heading_, text_}) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setBold(true);
        font.setPixelSize(label == heading_ ? 24 : 21);
        label->setFont(font);
        label->setAlignment(Qt::AlignCenter);
    }
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgBar"));
    progress_->setRange(0, 100);
    progress_->hide();
    // The timer is stopped in its own handler, so one start hides the notice once, a second later.
    // The heading is made visible again for the next notice.
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, [this] {
        timer_.stop();
        heading_->show();
        hide();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(text_, 1);
    layout->addWidget(progress_);
}

void TFormReportCreation::ShowText(const QString& text) {
    text_->setText(text);
    // Centres the notice over its owner. For an owner of 1000 by 800 at (100, 50) the centres are
    // (599, 449) and (170, 78), so the notice moves to (429, 371). Without an owner it stays where
    // it is.
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    show();
}

// Returns at once; the hiding happens later through the event loop. Another call before then
// starts the second anew.
void TFormReportCreation::CloseLater() { timer_.start(); }

// The window has no frame and thus no close button, so a click anywhere on it puts it away.
void TFormReportCreation::mousePressEvent(QMouseEvent* event) {
    QWidget::mousePressEvent(event);
    hide();
}

// ---- Export options

TExportForm::TExportForm(QWidget* parent) : Dialog(parent) {
    setObjectName(QStringLiteral("ExportForm"));
    setModal(true);
    resize(222, 219);
    group_ = new QGroupBox;
    group_->setObjectName(QStringLiteral("ExportOptions"));
    options_ = new QButtonGroup(this);
    auto* column = new QVBoxLayout(group_);
    // The formats keep their names in every language.
    const char* const items[] = {"Internet Page (*.html)", "Microsoft Excel (*.xlsx)",
                                 "Text (*.txt)", "Tidewell File (*.havel) used for Import"};
    // The position in the list becomes the button's id and so the value that Choice returns:
    // "Text" is 2. Reordering the texts would change what the caller gets.
    for (int i = 0; i < 4; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(items[i]));
        options_->addButton(option, i);
        column->addWidget(option);
    }
    // One format is selected from the start. The group is exclusive and a click cannot clear it,
    // so Choice does not return the -1 that Qt gives for no selection.
    options_->button(TidewellFile)->setChecked(true);
    membNumber_ = new QCheckBox;
    membNumber_->setObjectName(QStringLiteral("MembNumber"));
    export_ = new QPushButton(QStringLiteral("Export"));
    export_->setObjectName(QStringLiteral("BitBtn1"));
    cancel_ = new QPushButton;
    cancel_->setObjectName(QStringLiteral("CancelButton"));
    connect(export_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(export_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group_);
    layout->addWidget(membNumber_);
    layout->addLayout(buttons);
    Translate(0);
}

void TExportForm::Translate(int language) {
    setWindowTitle(InLanguage(language, "Export Manager", "Gestionnaire d`exportation"));
    membNumber_->setText(
        InLanguage(language, "Show Membership Card #s", "Présenter les nos de cartes de membres"_w));
    group_->setTitle(InLanguage(language, "Export Option", "Option d`exportation"));
    cancel_->setText(InLanguage(language, "Cancel", "Cancellé"_w));
}

int TExportForm::Choice() const { return options_->checkedId(); }

// Changes the visibility of the box alone; its tick stays as it was.
void TExportForm::SetMembershipShown(bool shown) { membNumber_->setVisible(shown); }

bool TExportForm::MembershipNumbers() const { return membNumber_->isChecked(); }

// ---- About

THelpWindow::THelpWindow(QWidget* parent) : Dialog(parent) {
    setObjectName(QStringLiteral("HelpWindow"));
    setModal(true);
    resize(450, 219);
    auto* icon = new QLabel;
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(windowIcon().pixmap(48, 48));
    auto* presentation = new QPlainTextEdit(QStringLiteral(
        "Zor Tidewell runs an artistic swimming competition from the recorder's table: "
        "registration, timetable, start lists, scoring and results, and every report of the "
        "meet."));
    presentation->setObjectName(QStringLiteral("Presentation"));
    presentation->setReadOnly(true);
    auto* picture = new QLabel;
    picture->setObjectName(QStringLiteral("Picture"));
    picture->setPixmap(style()->standardIcon(QStyle::SP_DesktopIcon).pixmap(64, 64));
    auto* pictureCaption = new QLabel(QStringLiteral("Zor Tidewell"));
    pictureCaption->setAlignment(Qt::AlignCenter);
    // The spaces at the end separate the last word from the first when the text runs round.
    creditText_ = QStringLiteral(
        "With thanks to the recorders, judges and coaches whose meets shaped this program.   ");
    credits_ = new QLabel;
    credits_->setObjectName(QStringLiteral("Credits"));
    auto* version = new QLabel(QStringLiteral("Version: ") + ToQString(kProgramVersion));
    version->setObjectName(QStringLiteral("VLabel"));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("OKButton"));
    SetEnterButton(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    // The timer is a member and also a child of the window. This is sound because members are
    // destroyed before the base class deletes the children, and the timer leaves the child list as
    // it goes.
    scroll_.setParent(this);
    scroll_.setObjectName(QStringLiteral("CreditTimer"));
    scroll_.setInterval(150);
    connect(&scroll_, &QTimer::timeout, this, &THelpWindow::ScrollCredits);

    auto* pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(picture, 0, Qt::AlignCenter);
    pictureColumn->addWidget(pictureCaption);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addWidget(presentation, 1);
    top->addLayout(pictureColumn);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(version);
    bottom->addStretch(1);
    bottom->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(credits_);
    layout->addLayout(bottom);
    // Fills the label at once; otherwise it would stay empty until the timer's first tick, 150
    // milliseconds after showing.
    ScrollCredits();
    Translate(0);
}

void THelpWindow::Translate(int language) {
    setWindowTitle(InLanguage(language, "About", "Au sujet de"));
}

void THelpWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The timer runs only between showing and hiding. The offset is kept, so the credits go on
    // from where they stopped when the window is shown again.
    scroll_.start();
}

void THelpWindow::hideEvent(QHideEvent* event) {
    scroll_.stop();
    QDialog::hideEvent(event);
}

void THelpWindow::ScrollCredits() {
    // Turns the text like a ring: "ABCD" at offset 1 reads "BCDA". The offset returns to 0 after
    // the last character. The text must not be empty, since its length is the divisor.
    credits_->setText(creditText_.mid(creditOffset_) + creditText_.left(creditOffset_));
    creditOffset_ = (creditOffset_ + 1) % creditText_.size();
}

}  // namespace tw
