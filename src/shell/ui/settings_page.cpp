/*
 * Puts together buttons that stand for main-window commands, a calculator for the length of an
 * event, two configurable program launchers and shortcuts to web sites and folders. The
 * constructor makes the controls once, with handlers that write edits straight into the
 * competition's store or act on it at a click. ShowStore copies the store into the controls, and
 * stored values do not appear before it has run. Retranslate and UpdateAppLaunchButtons both set
 * the text of the launch buttons, and appCaptioned_ decides which of them has the say.
 */
#include "shell/ui/settings_page.h"

#include <QAction>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/ui/editor_form.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/ui/qt_text.h"
#include "shell/settings_shortcuts.h"
#include "shell/ui/main_form.h"

namespace tw {

namespace {

constexpr int kAppImageSize = 32;
const Caption kGo{"Go", "Aller"};
// Stands on a launch button until a program that exists gives it a caption of its own.
const Caption kYourApplication{"Your\r\nApplication", "Votre\r\napplication"};

// A page button that does what a menu command does, and only while that command can.
void FollowCommand(QPushButton* button, QAction* command) {
    // The present state is copied once by hand, since the signal reports later changes only. With
    // the button as context object, the connection ends when the button is deleted.
    button->setEnabled(command->isEnabled());
    QObject::connect(command, &QAction::changed, button,
                     [button, command] { button->setEnabled(command->isEnabled()); });
}

// The button has no parent yet, so the caller must add it to a layout that is installed on a
// widget, which then owns it.
QPushButton* NamedButton(const QString& name) {
    auto* button = new QPushButton;
    button->setObjectName(name);
    return button;
}

// The range starts at 1, so no calculator field can hold zero. A new spin box stands at 0 and
// setRange lifts it to 1; this happens before any handler is connected, so building the page does
// not touch Settings.Timeout.
QSpinBox* SpinEdit(const char* name, int maximum) {
    auto* spin = new QSpinBox;
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(1, maximum);
    spin->setMinimumWidth(72);
    return spin;
}

}  // namespace

// The command boxes ask the frame for its actions and read their state at once, so the frame must
// have those actions ready before it creates this page.
SettingsPage::SettingsPage(TMainForm& frame, Competition& competition, Shell& shell,
                           QWidget* parent)
    : StorePage(parent), frame_(frame), competition_(competition), shell_(shell) {
    auto* top = new QHBoxLayout;
    top->addWidget(BuildCommandBoxes(), 2);
    top->addWidget(BuildCalculator(), 2);
    top->addWidget(BuildApplications(), 3);
    auto* shortcuts = new QHBoxLayout;
    shortcuts->addWidget(BuildInternet(), 2);
    shortcuts->addWidget(BuildFolders(), 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(shortcuts);
    layout->addStretch(1);
}

QWidget* SettingsPage::BuildCommandBoxes() {
    auto box = [this](Caption title, std::initializer_list<QPushButton*> buttons) {
        auto* group = new QGroupBox;
        captions_.Add([group](const QString& text) { group->setTitle(text); }, title);
        auto* layout = new QVBoxLayout(group);
        for (QPushButton* button : buttons) layout->addWidget(button);
        return group;
    };
    QPushButton* setup = NamedButton(QStringLiteral("ButtonSetup"));
    captions_.Add(setup, {"Setup Competition", "Établir la compétition"_w});
    // Only the enabled state is tied to the action here. The click goes to ButtonSetupClick, which
    // has more to do than trigger the command.
    FollowCommand(setup, frame_.Command("CompetitionSetup1"));
    connect(setup, &QPushButton::clicked, this, &SettingsPage::ButtonSetupClick);

    QPushButton* registration = NamedButton(QStringLiteral("ButtonRegistration"));
    captions_.Add(registration, {"Who's Here?", "Qui est présent?"_w});
    // Calls the frame directly and follows no action, so no command's state disables this button.
    connect(registration, &QPushButton::clicked, this, [this] { frame_.ShowMembership(); });

    QPushButton* headings = NamedButton(QStringLiteral("ConfigureHeadings"));
    captions_.Add(headings, {"Letterhead Builder", "Création de l`en-tête"_w});
    QPushButton* signatures = NamedButton(QStringLiteral("SigList"));
    captions_.Add(signatures, {"Set Signature Reports", "Choisir les rapports à signer"_w});
    // These two need nothing beyond the command itself, so a click triggers the action and does
    // the same as its menu entry.
    for (auto [button, command] : {std::pair{headings, "LetterheadBuilder1"},
                                   std::pair{signatures, "SetSignatureReports1"}}) {
        QAction* action = frame_.Command(command);
        FollowCommand(button, action);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
    }

    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box({"Competition Settings", "Paramètres de la compétition"_w}, {setup}));
    layout->addWidget(
        box({"Competition Registration", "Inscriptions à la compétition"_w}, {registration}));
    layout->addWidget(
        box({"Report Configuration", "Configuration des rapports"}, {headings, signatures}));
    layout->addStretch(1);
    return column;
}

QWidget* SettingsPage::BuildCalculator() {
    auto* group = new QGroupBox;
    captions_.Add([group](const QString& text) { group->setTitle(text); },
                  {"Time out an event", "Durée d`une épreuve"_w});
    timeoutRounds_ = SpinEdit("Timeoutrounds", kMaxRounds);
    timeoutDivers_ = SpinEdit("Timeoutdivers", kMaxSwimmers);
    timeoutSeconds_ = SpinEdit("Timeoutseconds", kMaxSecondsPerRoutine);
    timeoutResult_ = new QLabel;
    timeoutResult_->setObjectName(QStringLiteral("Timeoutresult"));
    QFont bold = timeoutResult_->font();
    bold.setBold(true);
    timeoutResult_->setFont(bold);

    auto* layout = new QFormLayout(group);
    // Keeps the spin boxes at their natural width instead of stretching them across the group.
    layout->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    auto row = [&](Caption caption, QWidget* field) {
        auto* label = new QLabel;
        captions_.Add(label, caption);
        layout->addRow(label, field);
    };
    row({"# Rounds", "# Rondes"}, timeoutRounds_);
    row({"# Swimmers", "# Nageuses"}, timeoutDivers_);
    row({"# Secs/routine", "# Sec./routine"}, timeoutSeconds_);
    row({"Duration", "Durée"_w}, timeoutResult_);

    for (QSpinBox* spin : {timeoutRounds_, timeoutDivers_, timeoutSeconds_})
        connect(spin, &QSpinBox::valueChanged, this, &SettingsPage::TimeoutChange);
    // Only the seconds are kept in the store. Rounds and swimmers live in their spin boxes alone
    // and start at 1 on a new page.
    connect(timeoutSeconds_, &QSpinBox::valueChanged, this,
            [this](int seconds) { competition_.main.Settings.Timeout = seconds; });
    return group;
}

QWidget* SettingsPage::BuildApplications() {
    auto* group = new QGroupBox;
    captions_.Add([group](const QString& text) { group->setTitle(text); },
                  {"Applications", "Applications"});
    auto* layout = new QGridLayout(group);
    // The store counts its applications from 1 here and the widget arrays count from 0: the second
    // button starts CustomApps[2] and is kept in appLaunch_[1]. Each handler captures n by value
    // and looks the application up at the click, so a newly configured program is used without
    // reconnecting.
    for (int n = 1; n <= 2; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        auto* image = new QLabel;
        image->setObjectName(QStringLiteral("AppImage%1").arg(n));
        image->setFixedSize(kAppImageSize, kAppImageSize);
        appImage_[i] = image;
        QPushButton* launch = NamedButton(QStringLiteral("AppLaunch%1").arg(n));
        launch->setMinimumSize(130, 44);
        appLaunch_[i] = launch;
        connect(launch, &QPushButton::clicked, this,
                [this, n] { AppLaunch(shell_, competition_.main.CustomApps[n]); });
        QPushButton* configure = NamedButton(QStringLiteral("AppConfigure%1").arg(n));
        captions_.Add(configure, {"Configure", "Configurer"});
        connect(configure, &QPushButton::clicked, this, [this, n] { ConfigureApps(n); });
        layout->addWidget(image, n, 0);
        layout->addWidget(launch, n, 1);
        layout->addWidget(configure, n, 2);
    }
    // The empty fourth column takes the spare width and keeps the three controls together at the
    // left.
    layout->setColumnStretch(3, 1);
    return group;
}

QWidget* SettingsPage::BuildInternet() {
    auto* group = new QGroupBox;
    captions_.Add([group](const QString& text) { group->setTitle(text); },
                  {"Internet", "Internet"});
    auto* layout = new QGridLayout(group);
    for (int n = 1; n <= 3; ++n) {
        auto* site = new QLineEdit;
        site->setObjectName(QStringLiteral("Internet%1").arg(n));
        internet_[static_cast<size_t>(n - 1)] = site;
        // The signal textEdited comes from the operator's typing and not from setText, so
        // ShowStore can fill the field without writing to the store. InternetGo is given n counted
        // from 1, while WebSites is indexed from 0.
        connect(site, &QLineEdit::textEdited, this, [this, n](const QString& text) {
            competition_.main.WebSites[static_cast<size_t>(n - 1)] = FromQString(text);
        });
        QPushButton* go = NamedButton(QStringLiteral("InternetGo%1").arg(n));
        captions_.Add(go, kGo);
        connect(go, &QPushButton::clicked, this,
                [this, n] { InternetGo(shell_, competition_.main, n); });
        layout->addWidget(site, n, 0);
        layout->addWidget(go, n, 1);
    }
    // The sites use rows 1 to 3; the empty row 4 takes the spare height, so they stay close
    // together at the top.
    layout->setRowStretch(4, 1);
    return group;
}

QWidget* SettingsPage::BuildFolders() {
    // The first three "Go" buttons were named apart from the last three.
    static const QString kGoNames[] = {QStringLiteral("FolderGo1"), QStringLiteral("FolderGo2"),
                                       QStringLiteral("FolderGo3"), QStringLiteral("Button1"),
                                       QStringLiteral("Button2"),   QStringLiteral("Button3")};
    auto* group = new QGroupBox;
    captions_.Add([group](const QString& text) { group->setTitle(text); }, {"Folders", "Dossiers"});
    auto* layout = new QGridLayout(group);
    for (int n = 1; n <= 6; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        auto* folder = new QLineEdit;
        folder->setObjectName(QStringLiteral("Folder%1").arg(n));
        folders_[i] = folder;
        // Shared by typing and by the browse button, so both ways of changing a folder end in the
        // same slot of FolderShortcuts.
        auto store = [this, i](const QString& text) {
            competition_.main.FolderShortcuts[i] = FromQString(text);
        };
        connect(folder, &QLineEdit::textEdited, this, store);
        auto* browse = new QToolButton;
        browse->setText(QStringLiteral("..."));
        connect(browse, &QToolButton::clicked, this, [this, folder, store] {
            const QString chosen =
                QFileDialog::getExistingDirectory(this, QString(), folder->text());
            // A cancelled dialog returns an empty string and must not wipe the shortcut. To empty
            // one, the operator clears the field by typing.
            if (chosen.isEmpty()) return;
            folder->setText(chosen);
            // Setting the text by code emits no textEdited, so without this call the chosen folder
            // would be seen on screen but not stored.
            store(chosen);
        });
        QPushButton* go = NamedButton(kGoNames[i]);
        captions_.Add(go, kGo);
        connect(go, &QPushButton::clicked, this,
                [this, n] { FolderGo(shell_, competition_.main, n); });
        layout->addWidget(folder, n, 0);
        layout->addWidget(browse, n, 1);
        layout->addWidget(go, n, 2);
    }
    return group;
}

void SettingsPage::ShowStore() {
    const MainFormStore& store = competition_.main;
    {
        // Showing the stored value is no change of it, even where the spin edit has to clamp.
        const QSignalBlocker blocker(timeoutSeconds_);
        // A stored 0 shows as 1, the lower end of the range, and remains 0 in the store until the
        // operator changes the field.
        timeoutSeconds_->setValue(store.Settings.Timeout);
    }
    // The blocker also held back the signal that refreshes the duration, so it is worked out here.
    // This gives a new page its first result as well, when no field has changed yet.
    TimeoutChange();
    // A long address or path shows its beginning, where the operator recognises it.
    auto show = [](QLineEdit* edit, const std::string& text) {
        edit->setText(ToQString(text));
        edit->setCursorPosition(0);
    };
    for (size_t i = 0; i < internet_.size(); ++i) show(internet_[i], store.WebSites[i]);
    for (size_t i = 0; i < folders_.size(); ++i) show(folders_[i], store.FolderShortcuts[i]);
    UpdateAppLaunchButtons();
}

// The placeholder goes only to launch buttons that have not taken a program's caption; without the
// test a change of language would overwrite the operator's own text. If CaptionFor has nothing for
// the language, these buttons keep their text.
void SettingsPage::Retranslate() {
    const int language = competition_.main.Settings.Language;
    captions_.Apply(language);
    if (auto text = CaptionFor(kYourApplication, language))
        for (size_t i = 0; i < appLaunch_.size(); ++i)
            if (!appCaptioned_[i]) appLaunch_[i]->setText(CaptionText(*text));
}

// Runs whenever the store is shown and after an application is configured. Nothing here clears
// appCaptioned_ again, so a button keeps its program's caption through a change of language even
// when the program has since gone.
void SettingsPage::UpdateAppLaunchButtons() {
    const QFileIconProvider icons;
    for (int n = 1; n <= 2; ++n) {
        const size_t i = static_cast<size_t>(n - 1);
        const CustomApp& app = competition_.main.CustomApps[n];
        const bool there = ProgramExists(app);
        appLaunch_[i]->setEnabled(there);
        // A program that is gone leaves the button as it was, disabled.
        if (!there) continue;
        appCaptioned_[i] = true;
        appLaunch_[i]->setText(ToQString(app.caption));
        const QFileInfo program(QString::fromStdString(PathOfText(app.path).string()));
        // A smaller icon is not enlarged to 32 pixels, but the label has a fixed size, so the
        // buttons beside it do not shift.
        appImage_[i]->setPixmap(icons.icon(program).pixmap(kAppImageSize, kAppImageSize));
    }
}

// The day count is refreshed after the command, because trigger runs the directly connected slots
// before it returns and their changes are then in place. In the opposite order the count would be
// worked out from the old settings.
void SettingsPage::ButtonSetupClick() {
    frame_.Command("CompetitionSetup1")->trigger();
    frame_.UpdateDaysRemaining();
}

// Works from the three spin boxes and not from the store, so the result matches the numbers on
// screen even when the stored seconds had to be clamped.
void SettingsPage::TimeoutChange() {
    timeoutResult_->setText(ToQString(
        EventDuration(timeoutRounds_->value(), timeoutDivers_->value(), timeoutSeconds_->value())));
}

// Here app refers straight into CustomApps, so the assignment changes the store itself. A
// cancelled edit returns before that and leaves the buttons alone. The refresh at the end is
// needed because nothing on the page watches CustomApps: caption, icon and enabled state would
// otherwise remain those of the former program.
void SettingsPage::ConfigureApps(int n) {
    CustomApp& app = competition_.main.CustomApps[n];
    const std::optional<CustomApp> configured = frame_.Editor().EditApp(app);
    if (!configured) return;
    app = *configured;
    UpdateAppLaunchButtons();
}

}  // namespace tw
