/*
 * Drives a stacked-page wizard that probes the download server, fetches the files of one mode, or
 * stages a registration file and imports it. Opening starts a short timer whose handler either
 * asks for a registration file or checks the server and moves to the mode's page. Network calls go
 * through RunRequests(), which raises busy_ and clears cancel_; the answers are handed to a Finish
 * function only after it returns true. reject() uses the same flags, so closing during a request
 * first becomes a cancel. Registration records wait in staging_ until the import button is
 * pressed.
 */
#include "entries/ui/internet_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

#include "entries/registration_import.h"
#include "platform/dialogs/command.h"
#include "platform/dialogs/ui/beside_the_window.h"
#include "platform/files/file_read.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/ui/qt_text.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Each pair is English first, then French. French texts with accented letters carry the _w suffix
// from cp1252_literal.h; plain ASCII ones need none.
constexpr Caption kWindow = {"Internet Download", "Téléchargement de l`internet"_w};
constexpr Caption kLastDownload = {"Last Download: ", "Dernier téléchargement: "_w};
constexpr Caption kCancel = {"Cancel", "Cancellé"_w};
constexpr Caption kClose = {"Close", "Fermer"};
constexpr Caption kVerifying = {"Verifying Internet Connectivity",
                                "Verification du connection Internet"};
constexpr Caption kConnected = {"Connected", "Connecté"_w};
constexpr Caption kNotConnected = {"Could not connected", "Ne peux pas connecter"};
constexpr Caption kNoRegistrations = {"No registrations found", "Pas d`epreuves trouver"};
constexpr Caption kCancelled = {"Cancelled", "Annulé"_w};

}  // namespace

// Builds all pages once and makes no request. Whatever depends on the mode, the language or the
// server is set by FormShow() at each opening.
TInternetForm::TInternetForm(Competition& competition, Ui& ui, Neighbours neighbours,
                             QWidget* parent)
    : Dialog(parent), competition_(competition), ui_(ui), neighbours_(std::move(neighbours)) {
    setObjectName(QStringLiteral("InternetForm"));
    setAcceptDrops(true);
    captions_.Add([this](const QString& t) { setWindowTitle(t); }, kWindow);

    labelPage_ = new QLabel;
    labelPage_->setObjectName(QStringLiteral("LabelPage"));
    captions_.Add(labelPage_, {"Step 1", "étape 1"_w});

    notebook_ = new QStackedWidget;
    notebook_->setObjectName(QStringLiteral("UploadNotebook"));
    auto* page0 = new QWidget;
    page0->setObjectName(QStringLiteral("Page0"));
    retryWeb_ = NamedButton("RetryWeb");
    captions_.Add(retryWeb_, {"&Retry", "Nouvelle tentative"});
    continue_ = NamedButton("Continue");
    captions_.Add(continue_, {"&Continue", "Continuer"});
    auto* page0Layout = new QHBoxLayout(page0);
    page0Layout->addWidget(retryWeb_);
    page0Layout->addWidget(continue_);
    connect(retryWeb_, &QPushButton::clicked, this, [this] { RetryWebClick(); });
    connect(continue_, &QPushButton::clicked, this, [this] { ContinueClick(); });

    announcerButton_ = NamedButton("AnnouncerButton");
    captions_.Add(announcerButton_, {"Download Announcer Scripts from the Internet",
                                     "Télécharger les scénarios de l`annonceur sur Internet"_w});
    // Gets no entry in captions_, because its text ends in a file name taken from the competition;
    // TranslateCaptions() puts it together.
    figuresButton_ = NamedButton("FiguresButton");
    figuresMiddle_ = NamedButton("FiguresMiddle");
    captions_.Add(figuresMiddle_, {"Download Figures Graph Sheet (middle)",
                                   "Télécharger Figures Graph Sheet (milieu)"_w});
    figuresOutside_ = NamedButton("FiguresOutside");
    captions_.Add(figuresOutside_, {"Download Figures Graph Sheet (outside)",
                                    "Télécharger Figures Graph Sheet (extremes)"_w});
    // Its text is set once, outside captions_, so a change of language leaves it in English.
    downloadClubs_ = NamedButton("DownloadClubs");
    downloadClubs_->setText(QStringLiteral("Download Sandor Club List"));

    // Pages by index; 4 and 5 are not used.
    const auto named = [](QWidget* page, const char* name) {
        page->setObjectName(QString::fromLatin1(name));
        return page;
    };
    notebook_->addWidget(page0);
    notebook_->addWidget(named(BuildMembersPage(), "Download"));
    notebook_->addWidget(named(BuildButtonPage(announcerButton_), "Announcer"));
    notebook_->addWidget(named(BuildButtonPage(figuresButton_), "Figures_List"));
    // These two empty pages hold places 4 and 5, so that the registration page stays at index 6
    // and the three after it at 7 to 9. Pages are chosen by number, so taking one out would shift
    // the later ones.
    notebook_->addWidget(new QWidget);
    notebook_->addWidget(new QWidget);
    notebook_->addWidget(named(BuildRegistrationPage(), "Registration_Download"));
    notebook_->addWidget(named(BuildButtonPage(figuresMiddle_), "Figures_Middle"));
    notebook_->addWidget(named(BuildButtonPage(figuresOutside_), "Figures_Outside"));
    notebook_->addWidget(named(BuildButtonPage(downloadClubs_), "USAClubs"));
    for (QPushButton* button :
         {announcerButton_, figuresButton_, figuresMiddle_, figuresOutside_, downloadClubs_})
        connect(button, &QPushButton::clicked, this,
                [this, button] { SupportButtonClick(button); });
    // Connected after the pages are added, because adding the first page already makes it current
    // and emits this signal.
    connect(notebook_, &QStackedWidget::currentChanged, this,
            [this](int page) { resize(WizardWidth(mode_, page, width()), height()); });

    auto* logBox = new QGroupBox(QStringLiteral("Log"));
    logBox->setObjectName(QStringLiteral("LogBox"));
    logFile_ = new QPlainTextEdit;
    logFile_->setObjectName(QStringLiteral("LogFile"));
    logFile_->setReadOnly(true);
    (new QVBoxLayout(logBox))->addWidget(logFile_);

    labelLastDownload_ = new QLabel;
    labelLastDownload_->setObjectName(QStringLiteral("LabelLastDownload"));
    labelLastDownload_->setAlignment(Qt::AlignCenter);

    buttonCancel_ = NamedButton("ButtonCancel");
    captions_.Add(buttonCancel_, kCancel);
    connect(buttonCancel_, &QPushButton::clicked, this, [this] { reject(); });
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(buttonCancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(labelPage_);
    layout->addWidget(notebook_, 3);
    layout->addWidget(logBox, 1);
    layout->addWidget(labelLastDownload_);
    layout->addLayout(bottom);

    // The delay lets showEvent() return and the window paint before the server check or the file
    // dialog begins. Retry starts the same timer, so both take one path.
    timer1_.setSingleShot(true);
    timer1_.setInterval(100);
    connect(&timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // Tests and fills the member, not the parameter, which was moved from in the initializer list.
    // A chooser given by the caller wins; the file dialog is used only when there is none.
    neighbours_.chooseRegistrationFile = neighbours_.chooseRegistrationFile
                                             ? neighbours_.chooseRegistrationFile
                                             : [this]() -> std::optional<fs::path> {
        const QString chosen = QFileDialog::getOpenFileName(
            this, QStringLiteral("Import Registration XML File"), QString(),
            QStringLiteral("XML Registration File (*.xml)"));
        // The dialog returns an empty string when it is cancelled, which becomes "no file" here.
        if (chosen.isEmpty()) return std::nullopt;
        return fs::path(chosen.toStdString());
    };
}

// The button has no parent yet; it gets one when a layout that belongs to a widget takes it in.
QPushButton* TInternetForm::NamedButton(const char* name) {
    auto* button = new QPushButton;
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QWidget* TInternetForm::BuildMembersPage() {
    auto* page = new QWidget;
    auto* provinceBox = new QGroupBox(QStringLiteral("Which Provinces"));
    provinceBox->setObjectName(QStringLiteral("WhichProvinces"));
    auto* grid = new QGridLayout(provinceBox);
    for (size_t i = 0; i < kProvinces.size(); ++i) {
        provinces_[i] = new QCheckBox(ToQString(kProvinces[i]));
        provinces_[i]->setObjectName(QStringLiteral("Province") + ToQString(kProvinces[i]));
        // Five boxes to a row: index 7 goes to row 1, column 2.
        grid->addWidget(provinces_[i], static_cast<int>(i / 5), static_cast<int>(i % 5));
    }
    auto* memberBox = new QGroupBox(QStringLiteral("Which Members"));
    memberBox->setObjectName(QStringLiteral("WhichMembers"));
    auto* members = new QVBoxLayout(memberBox);
    // The kind is the index into kMemberKinds and members_ alike, and DownloadButtonClick() copies
    // the checks to choice.kinds by that same index, so the orders must agree.
    for (int kind = 0; kind < DownloadList::Count; ++kind) {
        auto* box = new QCheckBox(ToQString(kMemberKinds[static_cast<size_t>(kind)].english));
        box->setObjectName(QStringLiteral("Member") + box->text());
        members_[static_cast<size_t>(kind)] = box;
        members->addWidget(box);
    }
    downloadRec_ = new QCheckBox;
    downloadRec_->setObjectName(QStringLiteral("DownloadRec"));
    captions_.Add(downloadRec_,
                  {"Download Rec and Comp Members", "Téléchargement membres rec et comp"_w});
    downloadButton_ = NamedButton("DownloadButton");
    captions_.Add(downloadButton_, {"Download Membership from the Internet",
                                    "Télécharger les membres de l`Internet"_w});
    connect(downloadButton_, &QPushButton::clicked, this, [this] { DownloadButtonClick(); });
    auto* layout = new QGridLayout(page);
    layout->addWidget(provinceBox, 0, 0);
    layout->addWidget(memberBox, 0, 1, 2, 1);
    layout->addWidget(downloadRec_, 1, 0);
    layout->addWidget(downloadButton_, 2, 0, 1, 2);
    return page;
}

// The equal stretches above and below keep the single button in the middle of the page at whatever
// height the window has.
QWidget* TInternetForm::BuildButtonPage(QPushButton* button) {
    auto* page = new QWidget;
    button->setMinimumHeight(50);
    auto* layout = new QVBoxLayout(page);
    layout->addStretch(1);
    layout->addWidget(button);
    layout->addStretch(1);
    return page;
}

QWidget* TInternetForm::BuildRegistrationPage() {
    auto* page = new QWidget;
    eventRegMemo_ = new QPlainTextEdit;
    eventRegMemo_->setObjectName(QStringLiteral("EventRegMemo"));
    eventRegMemo_->setReadOnly(true);
    // Without wrapping and with a fixed-width font, each preview line stays on one line and its
    // characters stand under those of the line above.
    eventRegMemo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    eventRegMemo_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    importEntries_ = NamedButton("ImportEntries");
    importEntries_->setText(QStringLiteral("Import Entries"));
    connect(importEntries_, &QPushButton::clicked, this, [this] { ImportEntriesClick(); });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(eventRegMemo_);
    layout->addWidget(importEntries_, 0, Qt::AlignLeft);
    return page;
}

// Gives a text for any language number: 1 is French and everything else English. Code that uses
// CaptionFor() instead keeps the old text when there is none for the language.
std::string TInternetForm::Say(const Caption& caption) const {
    return std::string(language_ == 1 ? caption.french : caption.english);
}

// Also stores the language for later log lines. The figures button is handled apart from
// captions_, and for a number other than 0 or 1 it keeps the text it had.
void TInternetForm::TranslateCaptions(int language) {
    language_ = language;
    captions_.Apply(language);
    const std::string oldName =
        " \"" + OldFiguresListPath(competition_.main.FiguresListPath).filename().string() + "\"";
    if (language == 0)
        figuresButton_->setText(ToQString(
            "  Download Figures List from the Internet\nExisting list will be renamed" + oldName));
    else if (language == 1)
        figuresButton_->setText(
            ToQString(std::string("Télécharger la liste des Figures de "
                                  "l`Internet\nListe existante sera renommé"_w) +
                      oldName));
}

// The mode must be set before exec(), since showing the window runs FormShow(), which reads it.
// The call returns once the window has closed.
void TInternetForm::Open(InternetMode mode) {
    mode_ = mode;
    exec();
}

void TInternetForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show event comes from the window system, for instance when a minimised window
    // is restored. Resetting the wizard then would throw the operator back to the first page.
    if (!event->spontaneous()) FormShow();
}

// Puts the wizard back to its starting state. The order counts in places: the language is read
// before the captions and the last-download line are written, and the timer starts last, when
// everything its handler uses is ready.
void TInternetForm::FormShow() {
    const WizardLayout layout = LayoutOf(mode_);
    site_.emplace(DownloadServer(competition_.main));
    // The site keeps the address of cancel_, so setting that flag from the window's thread reaches
    // a request running on the other one.
    site_->SetLimits({kRequestSeconds, &cancel_});
    resize(layout.width, layout.height);
    // Only the member kinds are checked afresh at each opening; the province checks stay as the
    // operator left them.
    if (mode_ == InternetMode::Membership)
        for (QCheckBox* box : members_) box->setChecked(true);
    if (mode_ == InternetMode::Registration) eventRegMemo_->clear();
    ShowPage(WizardPage::Check);
    language_ = ui_.Language();
    TranslateCaptions(language_);
    ShowLastDownload();
    labelLastDownload_->setVisible(mode_ == InternetMode::Membership);
    // A successful download leaves its button disabled, so all of them are enabled again here.
    // Import stays off until a file has been read with registrations in it.
    for (QPushButton* button : {downloadButton_, announcerButton_, figuresButton_, figuresMiddle_,
                                figuresOutside_, downloadClubs_})
        button->setEnabled(true);
    importEntries_->setEnabled(false);
    clearBeforeImport_ = false;
    judgesDownloaded_ = false;
    timer1_.start();
}

void TInternetForm::ShowLastDownload() {
    if (auto text = CaptionFor(kLastDownload, language_))
        labelLastDownload_->setText(
            ToQString(std::string(*text) + competition_.main.MemberListDate));
}

// Resizes here as well as in the currentChanged handler, because that signal is not sent when the
// page is already the current one.
void TInternetForm::ShowPage(int page) {
    notebook_->setCurrentIndex(page);
    resize(WizardWidth(mode_, page, width()), height());
}

void TInternetForm::AddLogLine(std::string_view text) {
    logFile_->appendPlainText(ToQString(WizardLogLine(text, std::time(nullptr))));
    // Paints at once instead of waiting for the event loop, since the Finish functions log from
    // inside a handler that has not yet returned.
    logFile_->repaint();
}

void TInternetForm::Timer1Timer() {
    timer1_.stop();
    // The window's events go on during a request, so the timer can fire while one is running. A
    // second request would share site_ and cancel_ with the first.
    if (busy_) return;
    // Registration reads a local file, so this mode goes on without checking the server.
    if (mode_ == InternetMode::Registration) {
        ShowPage(WizardPage::Registration);
        ChooseRegistrationFile();
        return;
    }
    // An earlier failed check may have disabled Continue; each new attempt starts with it enabled.
    continue_->setEnabled(true);
    AddLogLine(Say(kVerifying));
    bool answers = false;
    // The result is written on the other thread and read only after RunRequests() has returned.
    // After a cancel, neither outcome is logged.
    if (!RunRequests([&] { answers = ServerAnswers(*site_); })) return;
    if (answers) {
        AddLogLine(Say(kConnected));
        ContinueClick();
    } else {
        AddLogLine(Say(kNotConnected));
        continue_->setEnabled(false);
    }
}

bool TInternetForm::RunRequests(const std::function<void()>& requests) {
    // Must be cleared before the requests start, or an earlier cancel would stop this run at once.
    cancel_ = false;
    busy_ = true;
    // With the pages disabled no second command can be started, while Cancel, which lies outside
    // the notebook, can still be pressed.
    notebook_->setEnabled(false);
    // The log lines the requests send are shown before anything else happens.
    RunBesideTheWindow(requests);
    notebook_->setEnabled(true);
    busy_ = false;
    if (!cancel_) return true;
    AddLogLine(Say(kCancelled));
    // The exchange takes the wish to close and clears it in one step, so that it cannot close the
    // window after a later run.
    if (std::exchange(closeWhenDone_, false)) QDialog::reject();
    return false;
}

WizardLog TInternetForm::LogFromRequests() {
    return [this](std::string_view line) {
        // The returned function is called on the requests' thread, where widgets must not be
        // touched, so the line is queued to the window's thread. The text is copied because the
        // view may no longer be valid when the queued call runs.
        QMetaObject::invokeMethod(
            this, [this, text = std::string(line)] { AddLogLine(text); }, Qt::QueuedConnection);
    };
}

// The Cancel button comes here, and so do Escape and the window's close box, which QDialog turns
// into a reject.
void TInternetForm::reject() {
    // A request under way is stopped first; the window closes once it has ended.
    if (busy_) {
        cancel_ = true;
        closeWhenDone_ = true;
        return;
    }
    QDialog::reject();
}

void TInternetForm::RetryWebClick() { timer1_.start(); }

// Runs on a click and also directly from Timer1Timer() once the server has answered. The step
// label returns to "Step 1" when the captions are applied at the next opening.
void TInternetForm::ContinueClick() {
    if (auto text = CaptionFor({"Step 2", "étape 2"_w}, language_))
        labelPage_->setText(CaptionText(*text));
    ShowPage(LayoutOf(mode_).page);
}

// Nothing is left to cancel, so the button reads Close. Its entry in captions_ is still Cancel,
// which the next opening puts back.
void TInternetForm::DownloadFinished() {
    if (auto text = CaptionFor(kClose, language_)) buttonCancel_->setText(CaptionText(*text));
}

void TInternetForm::DownloadButtonClick() {
    MemberDownload choice;
    for (size_t i = 0; i < provinces_.size(); ++i) choice.provinces[i] = provinces_[i]->isChecked();
    for (size_t i = 0; i < members_.size(); ++i) choice.kinds[i] = members_[i]->isChecked();
    choice.recAndComp = downloadRec_->isChecked();
    // Both groups need a check: three provinces with no member kind make this false. The fetch
    // below is called all the same; only the disabling of the button depends on it.
    const bool anything = std::ranges::find(choice.provinces, true) != choice.provinces.end() &&
                          std::ranges::find(choice.kinds, true) != choice.kinds.end();
    // A choice that downloads nothing leaves the button for the next try.
    if (anything) downloadButton_->setEnabled(false);
    bool done = false;
    RunCommand(ui_, [&] {
        // Taken once and given to both the fetch and the finish, so a download that runs past
        // midnight keeps a single date.
        const std::string day = DownloadDay(std::time(nullptr));
        const std::filesystem::path folder = competition_.main.DataFolder;
        FetchedFiles fetched;
        if (!RunRequests([&] {
                fetched =
                    FetchMemberLists(*site_, folder, choice, day, language_, LogFromRequests());
            }))
            return;
        const auto problem =
            FinishMemberLists(competition_.main, fetched, day, language_,
                              [this](std::string_view line) { AddLogLine(line); });
        if (problem) {
            ui_.Message(MessageKind::Error, *problem);
            return;
        }
        judgesDownloaded_ = choice.kinds[DownloadList::Judges];
        ShowLastDownload();
        DownloadFinished();
        // Reached only when all steps succeeded, so each early return above leads to the button
        // being enabled again.
        done = true;
    });
    // A download that failed or was cancelled may be tried again.
    if (!done) downloadButton_->setEnabled(true);
}

// One handler serves five buttons: the mode decides which files are fetched, and the button passed
// in is only disabled and enabled again.
void TInternetForm::SupportButtonClick(QPushButton* button) {
    button->setEnabled(false);
    bool done = false;
    RunCommand(ui_, [&] {
        const std::vector<SupportFile> files = SupportFiles(mode_, competition_.main);
        FetchedFiles fetched;
        if (!RunRequests([&] {
                fetched = FetchSupportFiles(*site_, mode_, files, language_, LogFromRequests());
            }))
            return;
        const auto problem = FinishSupportFiles(
            fetched, language_, [this](std::string_view line) { AddLogLine(line); });
        if (problem) {
            ui_.Message(MessageKind::Error, *problem);
            return;
        }
        DownloadFinished();
        done = true;
    });
    if (!done) button->setEnabled(true);
}

void TInternetForm::ChooseRegistrationFile() {
    // Cancelling the file dialog leaves the wizard open on the registration page, while cancelling
    // the warning that follows closes it.
    const std::optional<fs::path> file = neighbours_.chooseRegistrationFile();
    if (!file) return;
    if (ui_.Ask("Existing registration must be deleted before importing registration\rPress OK "
                "to continue and delete all existing registration",
                Buttons::OkCancel, MessageKind::Warning) == Answer::Cancel) {
        reject();
        return;
    }
    // Must come before the flag is set, because ReadRegistrationFile() puts clearBeforeImport_
    // back to false.
    ReadRegistrationFile(*file);
    // The registrations go only when the import runs, after its questions: a file that is no
    // registration, or an import stopped at a question, leaves the competition as it was.
    clearBeforeImport_ = true;
}

// Serves the chosen file and a dropped one. A dropped file leaves clearBeforeImport_ false, so its
// import is given no function to empty the registrations.
void TInternetForm::ReadRegistrationFile(const fs::path& file) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The staged records and the import button are reset before anything can fail, so an
    // unreadable file never leaves the previous one ready to import.
    staging_ = RegistrationStaging();
    importEntries_->setEnabled(false);
    clearBeforeImport_ = false;
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    int error = 0;
    std::optional<std::string> bytes;
    // The size counts only if it could be read: on an error file_size() returns the largest
    // possible value, which would pass for a file that is too big. Such a file goes on to
    // ReadFileBytes(), which gives the error to show.
    if (!ec && size > kMaxRegistrationBytes)
        error = EFBIG;
    else
        bytes = ReadFileBytes(file, &error);
    if (!bytes) {
        // Override cursors are stacked, so each way out restores exactly once; here it happens
        // before the message, which would otherwise show the wait cursor.
        QApplication::restoreOverrideCursor();
        ui_.Message(MessageKind::Error,
                    "Cannot open file " + file.string() + "\r" + std::strerror(error));
        return;
    }
    RegistrationReading reading =
        ReadRegistration(*bytes, competition_.main.Settings.OtherLanguage);
    // The last line counted from zero: 12 lines give "11 of 11", and an empty file gives "0 of 0"
    // instead of wrapping below zero.
    const std::string last = std::to_string(reading.lineCount == 0 ? 0 : reading.lineCount - 1);
    labelPage_->setText(ToQString(last + " of " + last));
    if (!reading.found) {
        AddLogLine(Say(kNoRegistrations));
        DownloadFinished();
        QApplication::restoreOverrideCursor();
        return;
    }
    std::string preview;
    for (const std::string& line : RegistrationPreview(reading)) preview += line + "\n";
    // appendPlainText() starts a paragraph of its own, so the last line break is dropped. This
    // relies on the preview having at least one line.
    preview.pop_back();
    eventRegMemo_->appendPlainText(ToQString(preview));
    // Moved only after the preview has been made from the same reading.
    staging_ = std::move(reading.staging);
    importEntries_->setEnabled(true);
    QApplication::restoreOverrideCursor();
}

void TInternetForm::ImportEntriesClick() {
    importEntries_->setEnabled(false);
    RunCommand(ui_, [this] {
        // An empty function tells ImportEntries() that nothing is to be cleared first. The flag is
        // lowered only after an import that succeeded.
        const std::function<void(Competition&)> clear =
            clearBeforeImport_ ? neighbours_.clearRegistrations : nullptr;
        if (ImportEntries(competition_, staging_, ui_, clear)) {
            clearBeforeImport_ = false;
            DownloadFinished();
        }
    });
}

void TInternetForm::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

// Uses only the first dropped item and ignores it unless it is a local file; dragEnterEvent()
// checks no more than that there are URLs. The registration page is shown whatever mode the wizard
// was opened in.
void TInternetForm::dropEvent(QDropEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile()) return;
    event->acceptProposedAction();
    ShowPage(WizardPage::Registration);
    ReadRegistrationFile(fs::path(urls.front().toLocalFile().toStdString()));
}

}  // namespace tw
