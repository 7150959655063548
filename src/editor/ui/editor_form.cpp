#include "editor/ui/editor_form.h"

#include <QAbstractItemDelegate>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QUrl>
#include <QVBoxLayout>

#include "data/name_tables.h"
#include "data/panel_codes.h"
#include "data/text_helpers.h"
#include "editor/hint_pages.h"
#include "editor/ui/flag_grid_model.h"
#include "editor/ui/form_hints.h"
#include "editor/ui/qt_dates.h"
#include "platform/dialogs/command.h"
#include "platform/grid/ui/string_grid_model.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/ui/qt_text.h"

namespace tw {

namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
constexpr Caption kNotMerged{"****This is not a merged event****",
                             "***Il ne s`agit pas d`un événement fusionné***"_w};

// A masked edit's text as the operator sees it, mask blanks as blanks.
QString MaskedText(const QLineEdit* edit) {
    return edit->displayText().replace(QLatin1Char('_'), QLatin1Char(' '));
}

std::string Text(const QLineEdit* edit) { return FromQString(edit->text()); }

void SetItems(QComboBox* combo, const std::vector<std::string>& items) {
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const std::string& item : items) combo->addItem(ToQString(item));
}

// A radio group of `captions`: the group's box titled `title`, the buttons by index.
QButtonGroup* RadioGroup(QGroupBox* box, int columns) {
    auto* group = new QButtonGroup(box);
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setProperty("columns", columns);
    return group;
}

QRadioButton* AddRadio(QButtonGroup* group, QGroupBox* box) {
    auto* button = new QRadioButton;
    const int index = static_cast<int>(group->buttons().size());
    auto* layout = static_cast<QGridLayout*>(box->layout());
    const int columns = layout->property("columns").toInt();
    layout->addWidget(button, index / columns, index % columns);
    group->addButton(button, index);
    return button;
}

void SetChecked(QButtonGroup* group, int index) {
    if (QAbstractButton* button = group->button(index)) button->setChecked(true);
}

// What the operator types into `edit` goes into capitals, while `when` says so.
void TypeInCapitals(QLineEdit* edit, std::function<bool()> when = {}) {
    QObject::connect(edit, &QLineEdit::textEdited, edit,
                     [edit, when = std::move(when)](const QString& text) {
                         if (when && !when()) return;
                         const int caret = edit->cursorPosition();
                         edit->setText(text.toUpper());
                         edit->setCursorPosition(caret);
                     });
}

}  // namespace

TEditorForm::TEditorForm(Competition& competition, Ui& ui, Shell& shell, QWidget& mainWindow)
    : QDialog(&mainWindow), competition_(competition), ui_(ui), shell_(shell) {
    setObjectName(QStringLiteral("EditorForm"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setModal(true);
    setAcceptDrops(true);
    notebook_ = new QStackedWidget;
    notebook_->setObjectName(QStringLiteral("Notebook"));
    for (int page = 0; page < EditorPage::Count; ++page) {
        QWidget* widget = nullptr;
        switch (page) {
            case EditorPage::CheckList:
                widget = BuildCheckListPage();
                break;
            case EditorPage::Timetable:
                widget = BuildTimetablePage();
                break;
            case EditorPage::Fees:
                widget = BuildFeesPage();
                break;
            case EditorPage::Apps:
                widget = BuildAppsPage();
                break;
            case EditorPage::DiveList:
                widget = BuildDiveListPage();
                break;
            case EditorPage::EventType:
                widget = BuildEventTypePage();
                break;
            case EditorPage::Booklet:
                widget = BuildBookletPage();
                break;
            case EditorPage::NewComp:
                widget = BuildNewCompPage();
                break;
            case EditorPage::DDEditor:
                widget = BuildDDEditorPage();
                break;
            case EditorPage::Participant:
                widget = BuildParticipantPage();
                break;
            case EditorPage::JudgesPage:
                widget = BuildJudgesPage();
                break;
            case EditorPage::JudgeList:
                widget = BuildJudgeListPage();
                break;
            case EditorPage::ClubLookup:
                widget = BuildClubLookupPage();
                break;
            case EditorPage::EditList:
                widget = BuildEditListPage();
                break;
            case EditorPage::ImportMeet:
                widget = BuildImportMeetPage();
                break;
            case EditorPage::BaseMarkEditor:
                widget = BuildBaseMarkPage();
                break;
            default:
                widget = BuildPlaceholderPage();
        }
        widget->setObjectName(ToQString(EditorPages()[static_cast<size_t>(page)].name));
        notebook_->addWidget(widget);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(notebook_, 1);
    layout->addWidget(buttonPanel_ = BuildButtons());
    accentTarget_ = lastName_;
    // Enter confirms the dialog wherever the focus is: a button that has just been clicked
    // would otherwise take it as a second click.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    TranslateCaptions(kEnglish);
}

QWidget* TEditorForm::BuildButtons() {
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("PanelButton"));
    ok_ = new QPushButton;
    ok_->setObjectName(QStringLiteral("ButtonOK"));
    cancel_ = new QPushButton;
    cancel_->setObjectName(QStringLiteral("ButtonCancel"));
    auto* deletePanel = deletePanel_ = new QWidget;
    deletePanel->setObjectName(QStringLiteral("EditorFormDeletePanel"));
    deleteBox_ = new QCheckBox;
    deleteBox_->setObjectName(QStringLiteral("DeleteBox"));
    auto* deleteLayout = new QHBoxLayout(deletePanel);
    deleteLayout->setContentsMargins(0, 0, 0, 0);
    deleteLayout->addWidget(deleteBox_);
    captions_.Add(ok_, {"OK", "OK"});
    captions_.Add(cancel_, {"Cancel", "Cancellé"_w});
    captions_.Add(deleteBox_, {"Delete", "Supprimer"});
    // OK, Delete and Cancel spread evenly along the bottom, whatever the page's width.
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 4, 0, 0);
    for (QWidget* widget :
         {static_cast<QWidget*>(ok_), deletePanel, static_cast<QWidget*>(cancel_)}) {
        row->addStretch(1);
        row->addWidget(widget);
    }
    row->addStretch(1);
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(deleteBox_, &QCheckBox::clicked, this, &TEditorForm::DeleteBoxClick);
    return panel;
}

// ---- Control helpers: each control gets its name, and its captions join the language ----

QLabel* TEditorForm::Label(const char* name, Caption caption) {
    auto* label = new QLabel(ToQString(caption.Design()));
    if (*name) label->setObjectName(QString::fromLatin1(name));
    captions_.Add(label, caption);
    return label;
}

QGroupBox* TEditorForm::Group(const char* name, Caption caption) {
    auto* box = new QGroupBox(ToQString(caption.Design()));
    if (*name) box->setObjectName(QString::fromLatin1(name));
    captions_.Add([box](const QString& text) { box->setTitle(text); }, caption);
    return box;
}

QLineEdit* TEditorForm::Edit(const char* name, int maxLength, bool upper) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) edit->setMaxLength(maxLength);
    if (upper) TypeInCapitals(edit);
    return edit;
}

QLineEdit* TEditorForm::Masked(const char* name, const QString& mask) {
    QLineEdit* edit = Edit(name);
    edit->setInputMask(mask);
    return edit;
}

QCheckBox* TEditorForm::Check(const char* name, Caption caption) {
    auto* box = new QCheckBox(ToQString(caption.Design()));
    box->setObjectName(QString::fromLatin1(name));
    captions_.Add(box, caption);
    return box;
}

QSpinBox* TEditorForm::Spin(const char* name, int min, int max, int value, int step) {
    auto* spin = new QSpinBox;
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(min, max);
    spin->setSingleStep(step);
    spin->setValue(value);
    return spin;
}

// The up and down buttons of the lists whose order the operator sets.
QToolButton* TEditorForm::ArrowButton(const char* name, Qt::ArrowType type, Caption hint) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(type);
    captions_.Add([button](const QString& text) { button->setToolTip(text); }, hint);
    return button;
}

QComboBox* TEditorForm::Combo(const char* name) {
    auto* combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    return combo;
}

// ---- Pages ----

QWidget* TEditorForm::BuildPlaceholderPage() { return new QWidget; }

QWidget* TEditorForm::BuildCheckListPage() {
    auto* page = new QWidget;
    checkListTask_ = Edit("CheckListTask");
    checkListDate_ = new QDateEdit;
    checkListDate_->setObjectName(QStringLiteral("CheckListDate"));
    checkListDate_->setDisplayFormat(kDateFormat);
    checkListDate_->setCalendarPopup(true);
    auto* today = new QToolButton;
    today->setObjectName(QStringLiteral("CheckListToday"));
    captions_.Add(today, {"Today", "Aujourd`hui"});
    connect(today, &QToolButton::clicked, this,
            [this] { checkListDate_->setDate(QDate::currentDate()); });
    auto* status = Group("CheckListStatus", {"", ""});
    checkListStatus_ = RadioGroup(status, 2);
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

QWidget* TEditorForm::BuildTimetablePage() {
    auto* page = new QWidget;
    auto boxed = [this](const char* name, Caption caption, QWidget* control) {
        QGroupBox* box = Group(name, caption);
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(6, 2, 6, 4);
        layout->addWidget(control);
        return box;
    };
    // A box of spins, each followed by its unit.
    auto timeBox = [this](const char* name, Caption caption,
                          std::initializer_list<std::pair<QSpinBox*, Caption>> spins) {
        QGroupBox* box = Group(name, caption);
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(6, 2, 6, 4);
        for (const auto& [spin, unit] : spins) {
            layout->addWidget(spin);
            layout->addWidget(Label("", unit));
        }
        layout->addStretch(1);
        ttRoutineBoxes_.push_back(box);
        return box;
    };

    // Left column: what the event is.
    ttCode_ = Edit("TimeTableEventCode");
    ttDate_ = new QDateEdit;
    ttDate_->setObjectName(QStringLiteral("TimeTableDate"));
    ttDate_->setDisplayFormat(kDateFormat);
    ttDate_->setCalendarPopup(true);
    TurnTypingOff(*ttDate_);
    connect(ttDate_, &QDateEdit::dateChanged, this, [this] { dayChosen_ = true; });
    connect(ttDate_->calendarWidget(), &QCalendarWidget::clicked, this,
            [this] { dayChosen_ = true; });
    ttTime_ = Masked("TimeTableTime", QStringLiteral("99:99;_"));
    ttGroup_ = Combo("TimeTableGroup");
    ttMergeGroup_ = Combo("TimeTableMergeGroup");
    ttEvent_ = Combo("TimeTableEvent");
    ttType_ = Combo("TimeTableType");
    ttPanels_ = Combo("TimeTablePanels");
    for (std::string_view choice : kPanelChoiceTexts) ttPanels_->addItem(ToQString(choice));
    auto* judges = Group("JudgesPerPanelBox", {"Judges per Panel", "Judges per Panel"});
    auto* judgesLayout = new QGridLayout(judges);
    judgesLayout->setContentsMargins(6, 2, 6, 4);
    for (int k = 0; k < 4; ++k) {
        const std::string name = "TimeTablePanel" + std::to_string(k + 1);
        ttPanel_[static_cast<size_t>(k)] = Spin(name.c_str(), 2, 7, 5);
        auto* label = new QLabel(QStringLiteral("Panel %1").arg(k + 1));
        label->setObjectName(QStringLiteral("LabelPanel%1").arg(k + 1));
        ttPanelLabel_[static_cast<size_t>(k)] = label;
        judgesLayout->addWidget(label, 0, k);
        judgesLayout->addWidget(ttPanel_[static_cast<size_t>(k)], 1, k);
    }
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(boxed("TimeTableEventNumber", {"Event Code", "Code d`épreuve"_w}, ttCode_));
    codeRow->addWidget(boxed("TimeTableDateBox", {"Date", "Date"}, ttDate_));
    codeRow->addWidget(boxed("TimeTableTimeBox", {"Time", "Heure"}, ttTime_));
    auto* left = new QVBoxLayout;
    left->addLayout(codeRow);
    left->addWidget(boxed("LabelTimeTableGroup", {"Age Group", "Groupe d`âge"_w}, ttGroup_));
    left->addWidget(boxed("LabelTimeTableMerge",
                          {"This event will compete with this Age Group (merged)",
                           "Cette épreuve verra en compétition ce groupe d`âges (fusion)"_w},
                          ttMergeGroup_));
    left->addWidget(boxed("LabelTimeTableEvent", {"Event", "Épreuve"_w}, ttEvent_));
    left->addWidget(boxed("LabelTimeTablePhase", {"Phase", "Phase"}, ttType_));
    left->addWidget(boxed("PanelsBox", {"Panels x Judges", "Juges x Panneaux"}, ttPanels_));
    left->addWidget(judges);
    ttReportingName_ = Edit("TimeTableReportingName", 40);
    QGroupBox* reportingName =
        boxed("TimeTableReportingNameLabel",
              {"Reporting Name (it will be used for start lists if not blank)",
               "Nom de report (servira de listes de départ si l`espace n`est pas libre)"_w},
              ttReportingName_);
    ttFiguresCountBox_ = Group("TimeTableFiguresCount", {"How Many Figures?", "How Many Figures?"});
    ttFiguresCount_ = RadioGroup(ttFiguresCountBox_, 1);
    for (std::string_view item :
         {"1 Figure only", "2 Figures per swimmer", "4 Figures per swimmer"})
        AddRadio(ttFiguresCount_, ttFiguresCountBox_)->setText(ToQString(item));
    // The first event of a run starts from the values a timetable row takes when its key is
    // missing, never from no choice at all, which would be stored as "-1".
    SetChecked(ttFiguresCount_, TimetableEventFields{}.figuresCount);
    ttHelpFiguresCount_ = new QPushButton(QStringLiteral("?"));
    ttHelpFiguresCount_->setObjectName(QStringLiteral("ButtonHelpFiguresCount"));
    ttHelpFiguresCount_->setToolTip(QStringLiteral("Help on Routine Times"));
    auto* figuresRow = new QHBoxLayout;
    figuresRow->addWidget(ttFiguresCountBox_, 1);
    figuresRow->addWidget(ttHelpFiguresCount_, 0, Qt::AlignTop);
    connect(ttHelpFiguresCount_, &QPushButton::clicked, this, [this] {
        if (hints_) hints_().ShowPage(HintPage::FiguresCount, "Helpful Hints");
    });
    left->addLayout(figuresRow);
    left->addStretch(1);

    // Middle column: times, carry-over, controllers.
    ttWalkOn_ = Spin("TimeTableSecondsWalkOn", 0, 59, 30);
    ttDeck_ = Spin("TimeTableSecondsDeck", 0, 59, 10);
    ttRoutineMin_ = Spin("TimeTableMinutesRoutine", 0, 9, 3);
    ttRoutineSec_ = Spin("TimeTableSecondsRoutine", 0, 59, 0);
    ttBreakMin_ = Spin("TimeTableMinutesBreak", 0, 9, 2);
    ttBreakSec_ = Spin("TimeTableSecondsBreak", 0, 59, 30);
    constexpr Caption kSec{"sec", "sec"};
    constexpr Caption kMin{"min", "min"};
    auto* middle = new QVBoxLayout;
    auto* times = new QGridLayout;
    times->addWidget(timeBox("WalkOnTimeBox", {"Walk On", "Promenade"}, {{ttWalkOn_, kSec}}), 0, 0);
    times->addWidget(timeBox("DeckTimeBox", {"Deck", "Prom. pisc."}, {{ttDeck_, kSec}}), 0, 1);
    times->addWidget(timeBox("RoutineTimeBox", {"Routine Time", "Durée de la routine"_w},
                             {{ttRoutineMin_, kMin}, {ttRoutineSec_, kSec}}),
                     1, 0, 1, 2);
    times->addWidget(timeBox("BetweenRoutineBox", {"Between Routines", "Entre routines"},
                             {{ttBreakMin_, kMin}, {ttBreakSec_, kSec}}),
                     2, 0, 1, 2);
    middle->addLayout(times);
    auto* helpRoutines = new QPushButton(QStringLiteral("?"));
    helpRoutines->setObjectName(QStringLiteral("ButtonHelpRoutines"));
    helpRoutines->setToolTip(QStringLiteral("Help on Routine Times"));
    ttRoutineBoxes_.push_back(helpRoutines);
    connect(helpRoutines, &QPushButton::clicked, this, [this] {
        if (hints_) hints_().ShowPage(HintPage::Routines, "Helpful Hints");
    });
    middle->addWidget(helpRoutines, 0, Qt::AlignRight);

    ttCarryOverCode_ = Edit("TimeTableCarryOverCode");
    ttUseFigures_ =
        Check("TimeTableUseFigures", {"Use Figures Scores", "Utiliser les pointages de figures"});
    QGroupBox* carryOver = Group("CarryOverBox", {"Carry Over Scores from Event Code.....",
                                                  "Report des pointages du code d`épreuve....."_w});
    auto* carryLayout = new QVBoxLayout(carryOver);
    carryLayout->setContentsMargins(6, 2, 6, 4);
    carryLayout->addWidget(ttCarryOverCode_);
    carryLayout->addWidget(ttUseFigures_);
    ttRoutineBoxes_.push_back(carryOver);
    ttCarryOverPercent_ = Spin("TimeTableCarryOverPercent", 0, 999, 0, 5);
    QGroupBox* percent =
        boxed("CarryOverPercentBox", {"Carry Over %", "Reporter %"}, ttCarryOverPercent_);
    ttRoutineBoxes_.push_back(percent);
    auto* carryHelp = new QPushButton(QStringLiteral("?"));
    carryHelp->setObjectName(QStringLiteral("ButtonCarryOverhelp"));
    carryHelp->setToolTip(QStringLiteral("Help on Routine Times"));
    connect(carryHelp, &QPushButton::clicked, this, [this] {
        ui_.Message(MessageKind::Information,
                    "If the % is 100 or greater, the scores will be cumulative.\r"
                    "If less than 100, the total will be split based on the %.\r"
                    "Ex: 50% = 50% figures 50% routine.\r"
                    "Ex: 140% = 1.4 x figures + 100% routine.");
    });
    // The help goes with what it explains: a figures event shows neither.
    ttRoutineBoxes_.push_back(carryHelp);
    auto* percentRow = new QHBoxLayout;
    percentRow->addWidget(percent, 1);
    percentRow->addWidget(carryHelp);
    middle->addWidget(carryOver);
    middle->addLayout(percentRow);

    ttDtcCount_ = Combo("TimeTableDTCCount");
    for (const char* count : {"0", "1", "2", "3"}) ttDtcCount_->addItem(QString::fromLatin1(count));
    ttDtcCount_->setCurrentIndex(1);
    QGroupBox* dtc =
        Group("GroupDTCCount", {"Number of DTC entering P/F", "Number of DTC entering P/F"});
    auto* dtcLayout = new QVBoxLayout(dtc);
    dtcLayout->setContentsMargins(6, 2, 6, 4);
    dtcLayout->addWidget(ttDtcCount_);
    auto* dtcNote =
        new QLabel(QStringLiteral("Used for Tallyo. Select 1 for\nauto-basemark of failed "
                                  "parts.\nOtherwise manual basemarks."));
    dtcNote->setObjectName(QStringLiteral("LabelDTCNote"));
    dtcLayout->addWidget(dtcNote);
    ttRoutineBoxes_.push_back(dtc);
    middle->addWidget(dtc);

    ttSpecialJudging_ = Group("SpecialJudgeTitlesBox", {"Special Judging", "Special Judging"});
    ttCustomTitles_ = Check("TimeTableCustomFiguresTitles",
                            {"Use Learn to Train Judges (L2T)", "Use Learn to Train Judges (L2T)"});
    auto* specialLayout = new QVBoxLayout(ttSpecialJudging_);
    specialLayout->setContentsMargins(6, 2, 6, 4);
    auto* helpL2T = new QPushButton(QStringLiteral("?"));
    helpL2T->setObjectName(QStringLiteral("ButtonHelpL2T"));
    helpL2T->setToolTip(QStringLiteral("Explanation of Special Judging"));
    connect(helpL2T, &QPushButton::clicked, this, [this] {
        if (hints_) hints_().ShowPage(HintPage::LearnToTrain, "Helpful Hints");
    });
    auto* l2tRow = new QHBoxLayout;
    l2tRow->addWidget(ttCustomTitles_, 1);
    l2tRow->addWidget(helpL2T);
    specialLayout->addLayout(l2tRow);
    auto* specialNote = new QLabel(
        QStringLiteral("Figures:\nJ1: Control, J2: Design, J3: Extension & Height\nRoutines:\n"
                       "P1: Execution, P2: Artistic Impression, P3: Synchronization"));
    specialNote->setObjectName(QStringLiteral("LabelL2T"));
    specialNote->setWordWrap(true);
    specialLayout->addWidget(specialNote);
    middle->addWidget(ttSpecialJudging_);
    middle->addStretch(1);

    // Right column: the scoring systems.
    QGroupBox* threePanel = Group("TimeTable3PanelLabel",
                                  {"3-Panel Scoring System", "Système de note de 3 ateliers"_w});
    ttUse3Panels_ =
        Check("TimeTableUse3Panels", {"Use 3-Panel Scoring System (2017-2021)",
                                      "Utilisez le système de note de 3 ateliers (2017-2021)"_w});
    auto* threeLayout = new QGridLayout(threePanel);
    threeLayout->setContentsMargins(6, 2, 6, 4);
    threeLayout->addWidget(ttUse3Panels_, 0, 0, 1, 2);
    QGroupBox* freeBox = Group("TimeTableFreeLabel", {"Free Routines", "Routines libres"});
    QGroupBox* techBox = Group("TimeTableTechRout", {"Technical Routines", "Routines techniques"});
    const std::array<int, 3> freeDefaults{30, 40, 30};
    const std::array<int, 3> techDefaults{30, 30, 40};
    for (int k = 0; k < 3; ++k) {
        const size_t i = static_cast<size_t>(k);
        ttFree_[i] =
            Spin(("TimeTable3Free" + std::to_string(k + 1)).c_str(), 0, 100, freeDefaults[i], 5);
        ttTech_[i] =
            Spin(("TimeTable3Tech" + std::to_string(k + 1)).c_str(), 0, 100, techDefaults[i], 5);
        ttPanelWeightLabel_[i] = new QLabel;
        ttPanelWeightLabel_[i]->setObjectName(QStringLiteral("Label3Panel%1").arg(k + 1));
        ttPanelWeightLabel_[i + 3] = new QLabel;
        ttPanelWeightLabel_[i + 3]->setObjectName(QStringLiteral("Label3Panel%1").arg(k + 4));
    }
    for (auto [box, spins, first] :
         {std::tuple{freeBox, &ttFree_, 0}, std::tuple{techBox, &ttTech_, 3}}) {
        auto* form = new QFormLayout(box);
        form->setContentsMargins(6, 2, 6, 4);
        for (size_t k = 0; k < 3; ++k)
            form->addRow(ttPanelWeightLabel_[static_cast<size_t>(first) + k], (*spins)[k]);
    }
    threeLayout->addWidget(freeBox, 1, 0);
    threeLayout->addWidget(techBox, 1, 1);
    ttTextOptionBox_ =
        Group("TimeTableTextOption", {"Routine Text Options", "Textes pour routines"});
    ttTextOption_ = RadioGroup(ttTextOptionBox_, 3);
    for (Caption caption : {Caption{"Tech Merit and A/I", "Mérite tech. et I/A"_w},
                            Caption{"Execution and O/I", "Exécution et I/G"_w},
                            Caption{"Free Routine", "Routine libre"},
                            Caption{"Technical Routine", "Routines technique"},
                            Caption{"Artistic Impression", "Impression Artistique"}})
        captions_.Add(AddRadio(ttTextOption_, ttTextOptionBox_), caption);
    SetChecked(ttTextOption_, TimetableEventFields{}.textOption);
    threeLayout->addWidget(ttTextOptionBox_, 2, 0, 1, 2);

    QGroupBox* system2022 =
        Group("TimeTable2022Label", {"New Scoring System", "Nouveau système de pointage"_w});
    ttUse2022_ =
        Check("TimeTableUse2022", {"Use New Scoring System (2022-2025)",
                                   "Utiliser le nouveau système de pointage (2022-2025)"_w});
    ttRequired_ = Spin("TimeTableUse2022RequiredElements", 0, 5, 0);
    ttHybrids_ = Spin("TimeTableUse2022Hybrids", 0, 12, 0);
    ttAcrobatics_ = Spin("TimeTableUse2022Acrobatics", 0, 12, 0);
    for (int k = 0; k < 6; ++k)
        ttFactor_[static_cast<size_t>(k)] =
            Masked(("TimeTableFactor" + std::to_string(k + 1)).c_str(), QStringLiteral("9.9;_"));
    // The element counts with their factors on the left, the artistic parts' factors on the
    // right: three rows, so that the 3-panel boxes above keep their room.
    auto* layout2022 = new QGridLayout(system2022);
    layout2022->setContentsMargins(6, 2, 6, 4);
    layout2022->addWidget(ttUse2022_, 0, 0, 1, 4);
    for (int column : {2, 4}) {
        auto* factorHeading = new QLabel(QStringLiteral("Factor"));
        factorHeading->setObjectName(column == 2 ? QStringLiteral("LabelFactor")
                                                 : QStringLiteral("LabelFactor2"));
        layout2022->addWidget(factorHeading, 1, column);
    }
    const std::array<std::pair<const char*, Caption>, 6> awardLabels{{
        {"Label3Award1", {"# of Required Elements", "# de Elements Requise"}},
        {"Label3Award2", {"# of Free Hybrids", "# de Hybrids Libre"}},
        {"Label3Award3", {"# of Acrobatics", "# de Acrobatiques"}},
        {"Label3Award4", {"Choreo and Music", "Choréo et Musique"_w}},
        {"Label3Award5", {"Performance", "Performance"}},
        {"Label3Award6", {"Transitions", "Transitions"}},
    }};
    const std::array<QSpinBox*, 3> counts{ttRequired_, ttHybrids_, ttAcrobatics_};
    for (int k = 0; k < 6; ++k) {
        const size_t i = static_cast<size_t>(k);
        const int row = k % 3 + 2;
        const int column = k < 3 ? 0 : 3;
        layout2022->addWidget(Label(awardLabels[i].first, awardLabels[i].second), row, column);
        if (k < 3) layout2022->addWidget(counts[i], row, 1);
        layout2022->addWidget(ttFactor_[i], row, column + (k < 3 ? 2 : 1));
    }
    auto* factorsButton = new QPushButton(QStringLiteral("?"));
    factorsButton->setObjectName(QStringLiteral("ButtonFactors"));
    factorsButton->setToolTip(QStringLiteral("Help with Factors"));
    connect(factorsButton, &QPushButton::clicked, this, &TEditorForm::ButtonFactorsClick);
    layout2022->addWidget(factorsButton, 0, 4);

    ttTechElements_ =
        Group("GroupBoxTechRoutine", {"Technical Routine Elements [DD / ELEMENT NAME]",
                                      "Éléments de routine technique [jj / nom de l`élément]"_w});
    auto* techLayout = new QGridLayout(ttTechElements_);
    techLayout->setContentsMargins(6, 2, 6, 4);
    for (int k = 0; k < 5; ++k) {
        const size_t i = static_cast<size_t>(k);
        ttElementDD_[i] =
            Masked(("TimeTableElement" + std::to_string(k + 1)).c_str(), QStringLiteral("9.9;_"));
        ttElementName_[i] = Edit(("TimeTableElementName" + std::to_string(k + 1)).c_str());
        auto* label = new QLabel(QStringLiteral("Element #%1").arg(k + 1));
        label->setObjectName(QStringLiteral("LabelElement%1").arg(k + 1));
        techLayout->addWidget(label, k, 0);
        techLayout->addWidget(ttElementDD_[i], k, 1);
        techLayout->addWidget(ttElementName_[i], k, 2);
    }
    techLayout->setColumnStretch(2, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(threePanel);
    right->addWidget(system2022);
    right->addWidget(ttTechElements_);
    right->addStretch(1);

    // What shows depends on the event; every part keeps its room, so that the page has one size
    // and nothing is squeezed when a box appears while the dialog is open.
    for (QWidget* part : ttRoutineBoxes_) {
        QSizePolicy policy = part->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        part->setSizePolicy(policy);
    }
    for (QWidget* part : std::initializer_list<QWidget*>{ttTextOptionBox_, ttFiguresCountBox_,
                                                         ttHelpFiguresCount_, ttTechElements_}) {
        QSizePolicy policy = part->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        part->setSizePolicy(policy);
    }

    auto* columns = new QGridLayout(page);
    columns->addLayout(left, 0, 0);
    columns->addLayout(middle, 0, 1);
    columns->addWidget(reportingName, 1, 0, 1, 2);
    columns->addLayout(right, 0, 2, 2, 1);
    columns->setColumnStretch(0, 3);
    columns->setColumnStretch(1, 2);
    columns->setColumnStretch(2, 3);

    for (QComboBox* combo : {ttGroup_, ttMergeGroup_, ttEvent_, ttType_})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] {
            UpdateTimetableControls();
            UpdatePanelLabels();
        });
    for (QCheckBox* box : {ttUse3Panels_, ttUse2022_})
        connect(box, &QCheckBox::toggled, this, [this] {
            UpdateTimetableControls();
            UpdatePanelLabels();
        });
    connect(ttCustomTitles_, &QCheckBox::toggled, this, &TEditorForm::UpdatePanelLabels);
    connect(ttPanels_, &QComboBox::currentIndexChanged, this, &TEditorForm::PanelChoiceChanged);
    connect(ttUseFigures_, &QCheckBox::toggled, this, [this](bool checked) {
        if (checked && showing_) ttCarryOverCode_->clear();
    });
    connect(ttReportingName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int caret = ttReportingName_->cursorPosition();
        ttReportingName_->setText(ToQString(CleanReportingName(FromQString(text))));
        ttReportingName_->setCursorPosition(caret);
    });
    return page;
}

QWidget* TEditorForm::BuildParticipantPage() {
    auto* page = new QWidget;
    lastName_ = Edit("Last_Name", 30, true);
    firstName_ = Edit("First_Name", 20, true);
    for (QLineEdit* name : {lastName_, firstName_}) {
        connect(name, &QLineEdit::textChanged, this, &TEditorForm::NameChanged);
        name->installEventFilter(this);
    }
    auto* genderBox = genderBox_ = Group("Swimmer_Gender", {"Sex", "Sex"});
    genderBox->setToolTip(QStringLiteral("F-Female M-Male G-Gender inclusive O-Open"));
    gender_ = RadioGroup(genderBox, 2);
    for (const char* letter : {"F", "M", "G", "O"})
        AddRadio(gender_, genderBox)->setText(QString::fromLatin1(letter));
    country_ = Combo("Country_Code");
    country_->setEditable(true);
    country_->view()->setMinimumWidth(230);
    club_ = Combo("Club_Letters");
    club_->view()->setMinimumWidth(230);
    for (QComboBox* combo : {country_, club_})
        connect(combo, &QComboBox::currentTextChanged, combo,
                [combo](const QString& text) { combo->setToolTip(text); });
    membCard_ = Edit("Memb_Card", 15, true);
    bDate_ = Edit("BDate");
    bDate_->installEventFilter(this);
    nccp_ = Edit("NCCPEdit", 15, true);
    nccp_->hide();
    nccpLabel_ = Label("NCCPLabel", {"NCCP #", "NCCP #"});
    nccpLabel_->hide();
    swimmerGroup_ = Combo("SwimmerGroup");
    events_ = new QListWidget;
    events_->setObjectName(QStringLiteral("ParticipatingEvents"));
    for (int type = 0; type < kEventTypeCount; ++type) {
        auto* item = new QListWidgetItem(events_);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
    }
    QGroupBox* eventBox = eventBox_ = Group("EventBox", {"Event", "Épreve"_w});
    auto* eventLayout = new QVBoxLayout(eventBox);
    eventLayout->setContentsMargins(4, 2, 4, 4);
    eventLayout->addWidget(events_);
    swimmerActive_ = Check("SwimmerActive", {"This swimmer is participating in the competition",
                                             "This swimmer is participating in the competition"});

    auto* accents = new QHBoxLayout;
    accents->setSpacing(1);
    for (int tag = 1; tag <= 11; ++tag) {
        auto* button = new QToolButton;
        button->setObjectName(tag <= 10 ? QStringLiteral("Accent%1").arg(tag)
                                        : QStringLiteral("SpeedButton5"));
        button->setText(ToQString(kAccentLetters[static_cast<size_t>(tag - 1)]));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, tag] { AccentClick(tag); });
        accents->addWidget(button);
    }
    accents->addStretch(1);
    auto* copy = new QPushButton;
    copy->setObjectName(QStringLiteral("ParticipantCopy"));
    copy->setText(QStringLiteral("Copy"));
    captions_.Add([copy](const QString& text) { copy->setToolTip(text); },
                  {"Copy Member", "Copy Member"});
    paste_ = new QPushButton;
    paste_->setObjectName(QStringLiteral("ParticipantPaste"));
    paste_->setText(QStringLiteral("Paste"));
    captions_.Add([this](const QString& text) { paste_->setToolTip(text); },
                  {"Paste Member", "Paste Member"});
    paste_->setEnabled(false);
    connect(copy, &QPushButton::clicked, this, &TEditorForm::ParticipantCopyClick);
    connect(paste_, &QPushButton::clicked, this, &TEditorForm::ParticipantPasteClick);
    accents->addWidget(copy);
    accents->addWidget(paste_);

    labelBDate_ = new QLabel;
    labelBDate_->setObjectName(QStringLiteral("LabelBDate"));
    auto* form = new QGridLayout;
    form->addWidget(Label("LNameCaption", {"Last Name", "Nom"}), 0, 0);
    form->addWidget(lastName_, 0, 1);
    form->addWidget(Label("FNameCaption", {"First Name", "Prénom"_w}), 1, 0);
    form->addWidget(firstName_, 1, 1);
    form->addWidget(Label("B_ClubLetters", {"Club / Reporting Name", "Club / Reporting Name"}), 2,
                    0);
    form->addWidget(club_, 2, 1);
    form->addWidget(Label("BCountryLetters", {"Country", "Pays"}), 3, 0);
    form->addWidget(country_, 3, 1);
    labelRimsa_ = Label("LabelRimsa", {"Rimsa/ Ref #", "Rimsa/ Ref #"});
    form->addWidget(labelRimsa_, 4, 0);
    form->addWidget(membCard_, 4, 1);
    form->addWidget(labelBDate_, 5, 0);
    form->addWidget(bDate_, 5, 1);
    form->addWidget(nccpLabel_, 6, 0);
    form->addWidget(nccp_, 6, 1);
    labelSwimmerGroup_ = Label("LabelSwimmerGroup", {"Age Group", "Groupe d`âge"_w});
    form->addWidget(labelSwimmerGroup_, 7, 0);
    form->addWidget(swimmerGroup_, 7, 1);
    form->addWidget(genderBox, 8, 0, 1, 2);
    form->setRowStretch(9, 1);
    form->setColumnStretch(1, 1);
    auto* fields = new QHBoxLayout;
    fields->addLayout(form, 3);
    fields->addWidget(eventBox, 2);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(accents);
    layout->addLayout(fields, 1);
    layout->addWidget(swimmerActive_);
    return page;
}

QWidget* TEditorForm::BuildJudgesPage() {
    auto* page = new QWidget;
    judgeLast_ = Edit("JudgeLast_Name", 25, true);
    judgeFirst_ = Edit("JudgeFirst_Name", 15, true);
    judgeRegion_ = Edit("Judge_ClubCountry", 6, true);
    judgeActive_ = Check("JudgeActive", {"This official is participating in the competition",
                                         "Ce officiel participe à la compétition"_w});
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Label("LName2", {"Last Name", "Nom"}));
    layout->addWidget(judgeLast_);
    layout->addWidget(Label("FName2", {"First Name", "Prénom"_w}));
    layout->addWidget(judgeFirst_);
    layout->addWidget(Label("Country2", {"Representing Region", "Région"_w}));
    layout->addWidget(judgeRegion_);
    layout->addWidget(judgeActive_);
    layout->addStretch(1);
    return page;
}

QWidget* TEditorForm::BuildEditListPage() {
    auto* page = new QWidget;
    clubName_ = Edit("ClubCountryName", 40);
    TypeInCapitals(clubName_, [this] { return clubNameUpper_; });
    clubActive_ = Check("ClubCountryActive", {"This club is participating in the competition",
                                              "Ce club participe à la compétition"_w});
    clubCode_ = Edit("ClubCountryCode", 10, true);
    clubCodeLabel_ = Label("ClubCountryCodeLabel", {"Short Name (NOC)", "Short Name (NOC)"});
    clubProvince_ = Edit("ClubProvince", 10, true);
    clubProvinceLabel_ = new QLabel;
    clubProvinceLabel_->setObjectName(QStringLiteral("ClubProvinceLabel"));
    for (QWidget* hidden :
         {static_cast<QWidget*>(clubCode_), static_cast<QWidget*>(clubCodeLabel_),
          static_cast<QWidget*>(clubProvince_), static_cast<QWidget*>(clubProvinceLabel_)})
        hidden->hide();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(clubCodeLabel_);
    layout->addWidget(clubCode_);
    layout->addWidget(Label("ClubCountry", {"Abv - Name", "Abr - Nom"}));
    layout->addWidget(clubName_);
    layout->addWidget(clubProvinceLabel_);
    layout->addWidget(clubProvince_);
    layout->addWidget(clubActive_);
    layout->addStretch(1);
    return page;
}

StringGridView* TEditorForm::GridView(const char* name, StringGridModel*& model, StringGrid& grid,
                                      int firstRow) {
    model = new StringGridModel(grid, firstRow, this);
    auto* view = new StringGridView;
    view->setObjectName(QString::fromLatin1(name));
    view->SetGridModel(model);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

QWidget* TEditorForm::BuildJudgeListPage() {
    auto* page = new QWidget;
    judgeView_ = GridView("JudgeGrid", judgeModel_, judgeGrid_, 1);
    juryView_ = GridView("JuryGrid", juryModel_, juryGrid_, 1);
    allJudgesView_ = GridView("GridJudges", allJudgesModel_, allJudges_, 2);
    juryModel_->SetEditable(true);
    juryView_->setEditTriggers(QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    // Enter in a jury cell confirms the dialog as it does anywhere else, Escape cancels it.
    connect(juryView_->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                if (hint == QAbstractItemDelegate::SubmitModelCache) ok_->click();
                if (hint == QAbstractItemDelegate::RevertModelCache) cancel_->click();
            });
    for (StringGridView* view : {judgeView_, allJudgesView_}) {
        view->viewport()->setMouseTracking(true);
        view->viewport()->installEventFilter(this);
    }
    connect(allJudgesView_, &QAbstractItemView::doubleClicked, this, [this] {
        if (copyButton_->isEnabled()) copyButton_->click();
    });
    connect(judgeView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                deleteButton2_->setEnabled(
                    current.isValid() &&
                    !judgeGrid_.Cell(1, judgeModel_->GridRow(current.row())).empty());
            });

    auto button = [this](const char* name, Caption caption, auto click) {
        auto* pushed = new QPushButton(ToQString(caption.Design()));
        pushed->setObjectName(QString::fromLatin1(name));
        captions_.Add(pushed, caption);
        connect(pushed, &QPushButton::clicked, this, click);
        return pushed;
    };
    auto arrow = [this](const char* name, Qt::ArrowType type, Caption hint, int step) {
        QToolButton* moved = ArrowButton(name, type, hint);
        connect(moved, &QToolButton::clicked, this, [this, step] { MoveOfficialClick(step); });
        return moved;
    };
    copyButton_ = button("CopyButton", {"Copy", "Copier"}, &TEditorForm::CopyButtonClick);
    copyJury_ = button("CopyJury", {"Copy", "Copier"}, &TEditorForm::CopyJuryClick);
    deleteButton2_ =
        button("DeleteButton2", {"Delete", "Supprimer"}, &TEditorForm::DeleteButton2Click);
    QPushButton* judgesCopy = button("JudgesCopy", {"Copy Judges List", "Copier liste des juges"},
                                     &TEditorForm::JudgesCopyClick);
    judgesPaste_ = button("JudgesPaste", {"Paste Judges List", "Coller liste des juges"},
                          &TEditorForm::JudgesPasteClick);
    judgesPaste_->setEnabled(false);
    // Their hints say what their captions say, as every button of the page has one.
    for (auto [listed, hint] :
         {std::pair{judgesCopy, Caption{"Copy Judges List", "Copier liste des juges"}},
          std::pair{judgesPaste_, Caption{"Paste Judges List", "Coller liste des juges"}}})
        captions_.Add([listed](const QString& text) { listed->setToolTip(text); }, hint);
    copyButton_->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    copyJury_->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));

    auto* judgeTools = new QHBoxLayout;
    judgeTools->addWidget(
        arrow("SpeedButton1", Qt::UpArrow, {"Move up", "Déplacement vers le haut"_w}, -1));
    judgeTools->addWidget(
        arrow("SpeedButton2", Qt::DownArrow, {"Move down", "Déplacement vers le bas"}, 1));
    judgeTools->addWidget(deleteButton2_);
    judgeTools->addStretch(1);
    judgeTools->addWidget(judgesCopy);
    judgeTools->addWidget(judgesPaste_);

    auto* layout = new QGridLayout(page);
    layout->addWidget(
        Label("LabelCompJudge", {"Officials in this event", "Officiels dans cette épreuve"_w}), 0,
        0);
    layout->addWidget(Label("LabelAllJudges", {"All Officials", "Tous les officiels"}), 0, 2);
    layout->addWidget(judgeView_, 1, 0);
    layout->addWidget(copyButton_, 1, 1, Qt::AlignVCenter);
    layout->addWidget(allJudgesView_, 1, 2, 4, 1);
    layout->addLayout(judgeTools, 2, 0);
    layout->addWidget(Label("LabelJuryofAppeal", {"Jury of Appeal for the competition",
                                                  "Jury d`appel pour la compétition"_w}),
                      3, 0);
    layout->addWidget(juryView_, 4, 0);
    layout->addWidget(copyJury_, 4, 1, Qt::AlignVCenter);
    layout->setRowStretch(1, 3);
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(2, 2);
    return page;
}

QWidget* TEditorForm::BuildClubLookupPage() {
    auto* page = new QWidget;
    searchTeam_ = Edit("SearchTeam", 0, true);
    lookupView_ = GridView("FullClubList", lookupModel_, lookupList_, 1);
    QLabel* label = Label("LabelSearch", {"&Search", "&Rechercher"});
    label->setBuddy(searchTeam_);
    connect(searchTeam_, &QLineEdit::textChanged, this, &TEditorForm::SearchTeamChange);
    searchTeam_->installEventFilter(this);
    connect(lookupView_, &QAbstractItemView::doubleClicked, this, [this] { ok_->click(); });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(label);
    layout->addWidget(searchTeam_);
    layout->addWidget(lookupView_, 1);
    return page;
}

// A check list whose items follow the interface language; `checked` are ticked at creation.
QListWidget* TEditorForm::CheckList(const char* name, std::initializer_list<Caption> items,
                                    std::initializer_list<int> checked) {
    auto* list = new QListWidget;
    list->setObjectName(QString::fromLatin1(name));
    for (const Caption& caption : items) {
        auto* item = new QListWidgetItem(ToQString(caption.Design()), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        captions_.Add([item](const QString& text) { item->setText(text); }, caption);
    }
    for (int index : checked) list->item(index)->setCheckState(Qt::Checked);
    return list;
}

QWidget* TEditorForm::BuildImportMeetPage() {
    auto* page = new QWidget;
    importFile_ = Edit("ImportFile");
    auto* browse = new QToolButton;
    browse->setObjectName(QStringLiteral("ImportFileBrowse"));
    browse->setText(QStringLiteral("..."));
    connect(browse, &QToolButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getOpenFileName(
            this, windowTitle(), QString::fromStdString(importFolder_.string()),
            QStringLiteral("Zor Tidewell Export File (*.bak);;All FIles (*)"));
        if (!chosen.isEmpty()) importFile_->setText(chosen);
    });
    importCheckList_ =
        CheckList("ImportCheckList",
                  {{"Export Current Competition", "Exporter la compétition courrante"_w},
                   {"Delete Safety Backups", "Supprimer les sauvegardes de sécurité"_w},
                   {"Delete Coach Cards", "Supprimer Coach Cards"}},
                  {1, 2});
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

namespace {

// Wide enough for "Frais #10" and a check box under "Payé".
constexpr std::array<int, FeeCol::Count> kFeeWidths{64, 120, 64, 32, 40};

}  // namespace

QWidget* TEditorForm::BuildFeesPage() {
    auto* page = new QWidget;
    feesModel_ = new FlagGridModel(fees_, {FeeCol::Due, FeeCol::Paid}, this);
    auto* view = new StringGridView;
    view->setObjectName(QStringLiteral("Fees1"));
    view->SetGridModel(feesModel_);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int width = 2 * view->frameWidth();
    for (int col : kFeeWidths) width += col;
    view->setMinimumSize(width, (kFeeRows + 1) * view->verticalHeader()->defaultSectionSize());
    connect(view, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        if (ToggleFeeFlag(fees_, index.column(), feesModel_->GridRow(index.row())))
            feesModel_->GridChanged();
    });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(view, 1);
    return page;
}

QWidget* TEditorForm::BuildDiveListPage() {
    auto* page = new QWidget;
    selectSwimmer_ = new QLabel;
    selectSwimmer_->setObjectName(QStringLiteral("SelectSwimmer"));
    selectClub_ = new QLabel;
    selectClub_->setObjectName(QStringLiteral("SelectClub"));
    for (QLabel* name : {selectSwimmer_, selectClub_}) {
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
    }
    QLabel* said = Label("LabelSwimmerTeam",
                         {"This swimmer/team participated in more than one Figures/Routines",
                          "Cette nageuse/équipe a participé à plus d`une figure/routine"_w});
    said->setWordWrap(true);
    selectScoresBox_ = Group(
        "SelectScores", {"Select which scores to use", "Sélectionner les pointages à utiliser"_w});
    selectScores_ = RadioGroup(selectScoresBox_, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(selectSwimmer_);
    layout->addWidget(selectClub_);
    layout->addWidget(said);
    layout->addWidget(selectScoresBox_, 1);
    return page;
}

QWidget* TEditorForm::BuildEventTypePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto boxed = [&](const char* name, Caption caption, QComboBox*& combo, const char* comboName) {
        QGroupBox* box = Group(name, caption);
        combo = Combo(comboName);
        auto* inside = new QVBoxLayout(box);
        inside->setContentsMargins(6, 4, 6, 4);
        inside->addWidget(combo);
        layout->addWidget(box);
        return box;
    };
    boxed("LabelEventGroup", {"Age Group", "Groupe d`âge"_w}, eventGroup_, "EventGroup");
    eventEventBox_ = boxed("LabelEventEvent", {"Event", "Épreuve"_w}, eventEvent_, "EventEvent");
    eventTypeBox_ = boxed("LabelEventType", {"Phase", "Phase"}, eventType_, "EventType");
    const struct {
        const char* name;
        Caption caption;
    } options[ReportOption::Count] = {
        {"GenerateXLS",
         {"Generate results as an Excel file", "Générer des résultats comme fichier Excel"_w}},
        {"ShowAllChamp", {"Show all (even if no scores)", "Show all (even if no scores)"}},
        {"IncludePRE", {"Include Pre-Swimmers", "Inclus les pre-swimmers"}},
        {"IncludeJudges", {"Show Judges on Start List", "Show Judges on Start List"}},
        {"ShowExceptionsOnly", {"Show Exceptions Only", "Show Exceptions Only"}},
        {"OnePerCountry", {"One Result by Country  / Club", "One Result by Country  / Club"}},
        {"PrintCondensed",
         {"Print Condensed (no blank lines)", "Print Condensed (no blank lines)"}},
        {"PrintCombined",
         {"Print Combined (same start times)", "Print Combined (same start times)"}},
    };
    for (int option = 0; option < ReportOption::Count; ++option) {
        QCheckBox* box = Check(options[option].name, options[option].caption);
        box->hide();
        layout->addWidget(box);
        reportOptions_[static_cast<size_t>(option)] = box;
    }
    layout->addStretch(1);
    return page;
}

QWidget* TEditorForm::BuildBookletPage() {
    auto* page = new QWidget;
    bookletFolder_ = new QLabel;
    bookletFolder_->setObjectName(QStringLiteral("BookletFolder"));
    bookletFolder_->setTextFormat(Qt::RichText);
    connect(bookletFolder_, &QLabel::linkActivated, this,
            [this] { shell_.OpenFolder(bookletPath_); });
    bookletModel_ = new FlagGridModel(booklet_, {BookletCol::Include}, this);
    bookletView_ = new StringGridView;
    bookletView_->setObjectName(QStringLiteral("VideoGrid"));
    bookletView_->SetGridModel(bookletModel_);
    bookletView_->horizontalHeader()->setStretchLastSection(true);
    connect(bookletView_, &QAbstractItemView::pressed, this, [this](const QModelIndex& index) {
        const int row = bookletModel_->GridRow(index.row());
        booklet_.SetTag(row);
        if (ToggleBookletFile(booklet_, index.column(), row)) bookletModel_->GridChanged();
    });
    auto move = [this](const char* name, Qt::ArrowType type, Caption hint, int step) {
        QToolButton* button = ArrowButton(name, type, hint);
        connect(button, &QToolButton::clicked, this, [this, step] {
            const QModelIndex current = bookletView_->currentIndex();
            if (!current.isValid()) return;
            const int row = MoveBookletFile(booklet_, bookletModel_->GridRow(current.row()), step);
            bookletModel_->GridChanged();
            bookletView_->setCurrentIndex(
                bookletModel_->index(bookletModel_->ModelRow(row), BookletCol::File));
        });
        return button;
    };
    auto* arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(
        move("LMDSpeedButton1", Qt::UpArrow, {"Move up", "Déplacement vers le haut"_w}, -1));
    arrows->addWidget(
        move("SpeedButton6", Qt::DownArrow, {"Move down", "Déplacement vers le bas"}, 1));
    arrows->addStretch(1);
    auto* list = new QHBoxLayout;
    list->addWidget(bookletView_, 1);
    list->addLayout(arrows);
    QLabel* found = Label("BookletLabel1", {"These files were found in folder",
                                            "Ces fichiers ont été trouvé dans le dossier"_w});
    QLabel* choose = Label(
        "BookletLabel2",
        {"Select which files you would like to include the results booklet. Use the arrows to "
         "change the order.",
         "Sélectionner les fichiers a inclus dans le livret des resultats. Utiliser les fleches "
         "pour changer l`ordre."_w});
    choose->setWordWrap(true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(found);
    layout->addWidget(bookletFolder_);
    layout->addWidget(choose);
    layout->addLayout(list, 1);
    return page;
}

QWidget* TEditorForm::BuildNewCompPage() {
    auto* page = new QWidget;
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

QWidget* TEditorForm::BuildDDEditorPage() {
    auto* page = new QWidget;
    editCode_ = Edit("EditCode");
    editDD_ = Masked("EditDD", QStringLiteral("9.9;_"));
    editDescription_ = Edit("EditDescription");
    editDescription_->installEventFilter(this);
    auto symbol = [this](const char* name, std::string_view sign, Caption hint, int tag) {
        auto* button = new QToolButton;
        button->setObjectName(QString::fromLatin1(name));
        button->setText(ToQString(sign));
        captions_.Add([button](const QString& text) { button->setToolTip(text); }, hint);
        connect(button, &QToolButton::clicked, this, [this, tag] { Accent2Click(tag); });
        return button;
    };
    auto* symbols = new QHBoxLayout;
    symbols->addWidget(symbol("Accent_2a", kDegreeSign,
                              {"Insert the degree symbol", "Insérer symbole de difficulté"_w}, 1));
    symbols->addWidget(symbol("Accent_2b", kHalfSign, {"Insert a half", "Insérer une demie"_w}, 2));
    symbols->addStretch(1);
    auto* layout = new QGridLayout(page);
    layout->addWidget(Label("Label1", {"Code", "Code"}), 0, 0);
    layout->addWidget(editCode_, 0, 1);
    layout->addWidget(Label("Label4", {"DD", "DD"}), 1, 0);
    layout->addWidget(editDD_, 1, 1, Qt::AlignLeft);
    layout->addWidget(Label("LabelDescript", {"Description", "Description"}), 2, 0);
    layout->addWidget(editDescription_, 2, 1);
    layout->addLayout(symbols, 3, 1);
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(1, 1);
    return page;
}

QWidget* TEditorForm::BuildBaseMarkPage() {
    auto* page = new QWidget;
    compPart_ = Edit("EditCompPart");
    baseMark_ = Edit("EditBaseMark");
    for (QLineEdit* hidden : {compPart_, baseMark_}) {
        hidden->setReadOnly(true);
        hidden->hide();
    }
    bmDifficulty_ = Edit("EditBMDifficulty");
    bmBonus_ = Edit("EditBMBonus", 0, true);
    bmDD_ = Edit("EditBMDD");
    bmDD_->setReadOnly(true);
    bmDDResults_ = new QLabel(QStringLiteral("0.000"));
    bmDDResults_->setObjectName(QStringLiteral("EditBMDDResults"));
    QFont large = bmDDResults_->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.5);
    bmDDResults_->setFont(large);
    // Recomputed after every key released in either text (eventFilter), arrows too: a limit
    // still exceeded is said again.
    for (QLineEdit* edit : {bmDifficulty_, bmBonus_}) edit->installEventFilter(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        Label("LabelEditBMDifficulty", {"Difficulty   (Example : T5a C2c+ C2a+*0.5)",
                                        "Difficulty   (Example : T5a C2c+ C2a+*0.5)"}));
    layout->addWidget(bmDifficulty_);
    layout->addWidget(Label("LabelEditBMBonus", {"Bonus (Example: 4PC)", "Bonus (Example: 4PC)"}));
    layout->addWidget(bmBonus_);
    layout->addWidget(Label("LMDSimpleLabel1", {"DD", "DD"}));
    layout->addWidget(bmDD_);
    layout->addWidget(Label("LabelEditBMDD", {"DD Calculator", "DD Calculator"}));
    layout->addWidget(bmDDResults_);
    layout->addWidget(compPart_);
    layout->addWidget(baseMark_);
    layout->addStretch(1);
    return page;
}

void TEditorForm::CalculateDifficulty() {
    RunCommand(ui_, [this] {
        const DifficultyResult result =
            tw::CalculateDifficulty(charts_, Text(compPart_), Text(bmDifficulty_), Text(bmBonus_));
        bmDD_->setText(ToQString(result.breakdown));
        bmDDResults_->setText(ToQString(result.dd));
        if (!result.limitMessage.empty())
            ui_.Message(MessageKind::Warning, Bilingual(result.limitMessage));
    });
}

std::optional<std::string> TEditorForm::EditBaseMark(std::string_view component,
                                                     std::string_view baseMark,
                                                     std::string_view difficulty,
                                                     std::string_view bonus) {
    compPart_->setText(ToQString(component));
    baseMark_->setText(ToQString(baseMark));
    bmDifficulty_->setText(ToQString(difficulty));
    bmBonus_->setText(ToQString(bonus));
    deletePanel_->hide();
    const int result = ShowPage(EditorPage::BaseMarkEditor);
    deletePanel_->show();
    if (result != Accepted) return std::nullopt;
    return FromQString(bmDDResults_->text());
}

// ---- Language ----

void TEditorForm::TranslateCaptions(int language) {
    language_ = language;
    captions_.Apply(language);
    TranslateGrids(language);
    RefreshLists();
}

void TEditorForm::TranslateGrids(int language) {
    const bool french = language == kFrench;
    auto heading = [&](StringGrid& grid, StringGridModel* model,
                       std::initializer_list<std::pair<Caption, std::pair<int, int>>> cols) {
        int col = grid.ColCount() - static_cast<int>(cols.size());
        for (const auto& [caption, widths] : cols) {
            if (auto text = CaptionFor(caption, language)) grid.SetCell(col, 0, std::string(*text));
            model->SetColWidth(col, french ? widths.second : widths.first);
            ++col;
        }
        model->GridChanged();
    };
    heading(judgeGrid_, judgeModel_,
            {{{"Position", "Position"}, {77, 73}},
             {{"Name", "Nom"}, {150, 130}},
             {{"Region", "Club"}, {46, 50}}});
    heading(juryGrid_, juryModel_,
            {{{"Position", "Position"}, {73, 73}},
             {{"Name", "Nom"}, {150, 130}},
             {{"Prov", "Club"}, {46, 50}}});
    heading(fees_, feesModel_,
            {{{"", ""}, {kFeeWidths[0], kFeeWidths[0]}},
             {{"", ""}, {kFeeWidths[1], kFeeWidths[1]}},
             {{"Amount", "Montant"}, {kFeeWidths[2], kFeeWidths[2]}},
             {{"Due", "Dû"_w}, {kFeeWidths[3], kFeeWidths[3]}},
             {{"Pd", "Payé"_w}, {kFeeWidths[4], kFeeWidths[4]}}});
    for (int row = 1; row < kFeeRows; ++row)
        if (auto label = CaptionFor({"Fee #", "Frais #"}, language))
            fees_.SetCell(FeeCol::Label, row, std::string(*label) + std::to_string(row));
    heading(booklet_, bookletModel_,
            {{{"", ""}, {24, 24}},
             {{"File Name", "Nom du fichier"}, {335, 335}},
             {{"Date/Time", "Date/Heure"}, {115, 115}}});
    heading(lookupList_, lookupModel_,
            {{{"Country", "Pays"}, {85, 85}}, {{"Name", "Nom"}, {150, 150}}});
    // A list of one row is a search that found nothing.
    if (lookupList_.RowCount() == 2 &&
        lookupList_.Cell(LookupColumn(lookupCountries_), 1).empty()) {
        if (auto text = CaptionFor({"none found", "aucun trouvé"_w}, language))
            lookupList_.SetCell(LookupColumn(lookupCountries_), 1, std::string(*text));
        lookupModel_->GridChanged();
    }
    heading(allJudges_, allJudgesModel_,
            {{{"", ""}, {0, 0}},
             {{"", ""}, {0, 0}},
             {{"Name", "Nom"}, {130, 130}},
             {{"Region", "Région"_w}, {46, 50}}});
}

// The lists come from the store, which changes between showings, and in the interface language;
// so do the captions that follow a page's state. The other captions are left as they are, with
// whatever the language dictionary gave them.
void TEditorForm::RefreshLists() {
    const int language = language_;
    const MainFormStore& store = competition_.main;
    const int names = language == kFrench ? kFrench : kEnglish;
    const std::vector<std::string> groups = AgeGroupItems(store);

    auto refill = [](QComboBox* combo, const std::vector<std::string>& items, int keep) {
        SetItems(combo, items);
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(keep < combo->count() ? keep : -1);
    };
    // The age group is kept by its name: the list may have changed since the last showing.
    const QString group = ttGroup_->currentText();
    SetItems(ttGroup_, groups);
    {
        const QSignalBlocker blocker(ttGroup_);
        const int found = ttGroup_->findText(group);
        ttGroup_->setCurrentIndex(found >= 0 ? found : (ttGroup_->count() > 0 ? 0 : -1));
    }
    const QString merged = ttMergeGroup_->currentText();
    std::vector<std::string> mergeItems{std::string(*CaptionFor(kNotMerged, names))};
    mergeItems.insert(mergeItems.end(), groups.begin(), groups.end());
    SetItems(ttMergeGroup_, mergeItems);
    {
        const QSignalBlocker blocker(ttMergeGroup_);
        const int found = ttMergeGroup_->findText(merged);
        ttMergeGroup_->setCurrentIndex(found >= 0 ? found : 0);
    }
    std::vector<std::string> events;
    for (const Events& event : store.EventTable)
        events.push_back(event.names[static_cast<size_t>(names)]);
    std::vector<std::string> phases;
    for (const Phases& phase : store.PhaseTable)
        phases.push_back(phase.names[static_cast<size_t>(names)]);
    refill(ttEvent_, events, ttEvent_->currentIndex());
    refill(ttType_, phases, ttType_->currentIndex());
    for (int type = 0; type < kEventTypeCount && type < static_cast<int>(events.size()); ++type)
        events_->item(type)->setText(ToQString(events[static_cast<size_t>(type)]));
    refill(swimmerGroup_, groups, swimmerGroup_->currentIndex());
    refill(eventEvent_, events, eventEvent_->currentIndex());
    refill(eventType_, phases, eventType_->currentIndex());
    refill(eventGroup_, groups, eventGroup_->currentIndex());
    // In English a report starts from the first group; in French it waits for the operator's.
    if (names == kEnglish && eventGroup_->currentIndex() < 0 && eventGroup_->count() > 0)
        eventGroup_->setCurrentIndex(0);
    if (ttPanels_->currentIndex() < 0) ttPanels_->setCurrentIndex(PanelCodeToChoice(5));
    labelBDate_->setText(ToQString(*CaptionFor(BirthLabel(yearOnly_), names)));
    clubProvinceLabel_->setText(
        ToQString(store.Settings.ScoringRules == 2
                      ? std::string_view("Zone/Region/Association")
                      : (names == kFrench ? std::string_view("Province/Etat/Pays")
                                          : std::string_view("Province/State/Country"))));
    UpdatePanelLabels();
}

// ---- Showing ----

int TEditorForm::Page() const { return notebook_->currentIndex(); }
bool TEditorForm::DeleteTicked() const { return deleteBox_->isChecked(); }
void TEditorForm::SetDeleteEnabled(bool enabled) { deleteBox_->setEnabled(enabled); }

void TEditorForm::FormShow(int page) {
    const EditorPageInfo& info = EditorPages()[static_cast<size_t>(page)];
    const int language = language_;
    RefreshLists();
    // Only the page shown counts towards the dialog's size: the others would keep a small page as
    // large as the largest. A page tells its layout of a change only while it is not hidden, so
    // the page left is set aside before it goes and the page shown is measured once it is there.
    for (int other = 0; other < notebook_->count(); ++other) {
        const QSizePolicy::Policy policy =
            other == page ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        notebook_->widget(other)->setSizePolicy(policy, policy);
    }
    notebook_->setCurrentIndex(page);
    if (auto caption = CaptionFor(info.caption, language); caption && !info.caption.english.empty())
        setWindowTitle(CaptionText(*caption));
    if (page == EditorPage::Timetable) {
        UpdateTimetableControls();
        UpdatePanelLabels();
    }
    ShowDeleteMode(page == EditorPage::JudgeList);
    if (page == EditorPage::ClubLookup) searchTeam_->clear();
    if (page == EditorPage::JudgeList && judgeGrid_.RowCount() > 1)
        judgeView_->setCurrentIndex(judgeModel_->index(0, 1));
    if (page == EditorPage::BaseMarkEditor) {
        if (auto message = LoadDifficultyCharts(charts_, competition_.main.DataFolder))
            ui_.Message(MessageKind::Warning, *message);
        CalculateDifficulty();
    }
    deleteBox_->setChecked(false);
    // Texts and boxes changed above while the dialog was hidden; their layouts, nested ones too,
    // learn of it here rather than once it shows.
    for (QWidget* part : notebook_->currentWidget()->findChildren<QWidget*>())
        part->updateGeometry();
    for (QLayout* part : notebook_->currentWidget()->findChildren<QLayout*>()) part->invalidate();
    notebook_->currentWidget()->updateGeometry();
    // The page's designed size, or more where this screen's font needs it. The event page, the
    // largest, takes what its controls need rather than what they would like, so that it fits
    // the small screens it was designed for; the others' grids want their room. The notebook is
    // asked, not the dialog's layout: that one keeps what it measured while the dialog was hidden.
    const QSize content = page == EditorPage::Timetable
                              ? notebook_->minimumSizeHint()
                              : notebook_->sizeHint().expandedTo(notebook_->minimumSizeHint());
    const QSize panel = buttonPanel_->sizeHint().expandedTo(buttonPanel_->minimumSizeHint());
    const QMargins margins = layout()->contentsMargins();
    const QSize needed(
        std::max(content.width(), panel.width()) + margins.left() + margins.right(),
        content.height() + layout()->spacing() + panel.height() + margins.top() + margins.bottom());
    setMinimumSize(needed);
    resize(std::max(info.width, needed.width()), std::max(info.height + 10, needed.height()));
    if (!info.firstFocus.empty())
        if (auto* focus = findChild<QWidget*>(ToQString(info.firstFocus))) focus->setFocus();
}

int TEditorForm::ShowPage(int page) {
    FormShow(page);
    showing_ = true;
    const int result = exec();
    showing_ = false;
    return result;
}

void TEditorForm::done(int result) {
    if (result == Accepted && Page() == EditorPage::Timetable) {
        const CompetitionSettings& settings = competition_.main.Settings;
        const EditorCheck check =
            CheckTimetableEvent(TimetableFields(), DeleteTicked(), settings.Start, settings.End);
        ShowMessages(check.messages);
        if (check.refused) return;
    }
    QDialog::done(result);
}

// Every message of one check in one box, so the operator sees all that is wrong at once.
void TEditorForm::ShowMessages(const std::vector<Bilingual>& messages) {
    if (messages.empty()) return;
    Bilingual all("", "");
    for (const Bilingual& message : messages) {
        const std::string_view gap = all.english.empty() ? "" : "\r\r";
        all.english += std::string(gap) + message.english;
        all.french += std::string(gap) + message.french;
    }
    ui_.Message(MessageKind::Warning, all);
}

// ---- Page 0 and page 4 ----

std::optional<TEditorForm::TaskEdit> TEditorForm::EditTask(const TaskFields& fields,
                                                           bool deletable) {
    checkListTask_->setText(ToQString(fields.task));
    SetChecked(checkListStatus_, fields.status == 1 ? 1 : 0);
    // A date that does not convert is offered as today's: the editor writes only real dates.
    checkListDate_->setDate(ToQDate(ParseIsoDate(fields.date, LocalNow())));
    SetDeleteEnabled(deletable);
    if (ShowPage(EditorPage::CheckList) != Accepted) return std::nullopt;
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
    return CustomApp{Text(filePath_), Text(fileName_)};
}

// ---- Page 1 ----

TimetableEventFields TEditorForm::TimetableFields() const {
    TimetableEventFields f;
    f.code = Text(ttCode_);
    f.day = dayChosen_ ? FromQString(ttDate_->date().toString(kDateFormat)) : storedDay_;
    f.time = FromQString(MaskedText(ttTime_));
    f.group = ttGroup_->currentIndex();
    f.mergeGroup = ttMergeGroup_->currentIndex();
    f.event = ttEvent_->currentIndex();
    f.type = ttType_->currentIndex();
    f.panels = ttPanels_->currentIndex();
    for (size_t k = 0; k < 4; ++k) f.panelJudges[k] = ttPanel_[k]->value();
    f.secondsWalkOn = ttWalkOn_->value();
    f.secondsDeck = ttDeck_->value();
    f.minutesRoutine = ttRoutineMin_->value();
    f.secondsRoutine = ttRoutineSec_->value();
    f.minutesBreak = ttBreakMin_->value();
    f.secondsBreak = ttBreakSec_->value();
    f.carryOverCode = Text(ttCarryOverCode_);
    f.useFigures = ttUseFigures_->isChecked();
    f.carryOverPercent = ttCarryOverPercent_->value();
    f.reportingName = Text(ttReportingName_);
    f.use3Panels = ttUse3Panels_->isChecked();
    for (size_t k = 0; k < 3; ++k) {
        f.free[k] = ttFree_[k]->value();
        f.tech[k] = ttTech_[k]->value();
    }
    f.textOption = ttTextOption_->checkedId();
    f.use2022 = ttUse2022_->isChecked();
    f.requiredElements = ttRequired_->value();
    f.hybrids = ttHybrids_->value();
    f.acrobatics = ttAcrobatics_->value();
    for (size_t k = 0; k < 6; ++k) f.factors[k] = FromQString(MaskedText(ttFactor_[k]));
    f.dtcCount = ttDtcCount_->currentIndex();
    f.customFiguresTitles = ttCustomTitles_->isChecked();
    for (size_t k = 0; k < 5; ++k) {
        f.elementDD[k] = FromQString(MaskedText(ttElementDD_[k]));
        f.elementName[k] = Text(ttElementName_[k]);
    }
    f.figuresCount = ttFiguresCount_->checkedId();
    return f;
}

void TEditorForm::SetTimetableFields(const TimetableEventFields& f) {
    ttCode_->setText(ToQString(f.code));
    {
        // A day that is no date shows the competition's first day until one is chosen.
        const QSignalBlocker blocker(ttDate_);
        const std::optional<Date> day = ParseDateFile(f.day);
        ttDate_->setDate(day ? ToQDate(*day)
                             : ToQDate(ParseIsoDate(competition_.main.Settings.Start, LocalNow())));
        storedDay_ = f.day;
        dayChosen_ = day.has_value();
    }
    ttTime_->setText(ToQString(f.time));
    for (auto [combo, index] :
         {std::pair{ttGroup_, f.group}, std::pair{ttMergeGroup_, f.mergeGroup},
          std::pair{ttEvent_, f.event}, std::pair{ttType_, f.type}}) {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(index < combo->count() ? index : -1);
    }
    {
        const QSignalBlocker blocker(ttPanels_);
        ttPanels_->setCurrentIndex(f.panels);
    }
    // The choice lays the judge counts out first; the row's own counts then go in.
    ApplyPanelChoice();
    for (size_t k = 0; k < 4; ++k) ttPanel_[k]->setValue(f.panelJudges[k]);
    ttWalkOn_->setValue(f.secondsWalkOn);
    ttDeck_->setValue(f.secondsDeck);
    ttRoutineMin_->setValue(f.minutesRoutine);
    ttRoutineSec_->setValue(f.secondsRoutine);
    ttBreakMin_->setValue(f.minutesBreak);
    ttBreakSec_->setValue(f.secondsBreak);
    ttCarryOverCode_->setText(ToQString(f.carryOverCode));
    ttUseFigures_->setChecked(f.useFigures);
    ttCarryOverPercent_->setValue(f.carryOverPercent);
    ttReportingName_->setText(ToQString(f.reportingName));
    {
        const QSignalBlocker block3(ttUse3Panels_);
        const QSignalBlocker block2022(ttUse2022_);
        ttUse3Panels_->setChecked(f.use3Panels);
        ttUse2022_->setChecked(f.use2022);
    }
    for (size_t k = 0; k < 3; ++k) {
        ttFree_[k]->setValue(f.free[k]);
        ttTech_[k]->setValue(f.tech[k]);
    }
    SetChecked(ttTextOption_, f.textOption);
    ttRequired_->setValue(f.requiredElements);
    ttHybrids_->setValue(f.hybrids);
    ttAcrobatics_->setValue(f.acrobatics);
    for (size_t k = 0; k < 6; ++k) ttFactor_[k]->setText(ToQString(f.factors[k]));
    ttDtcCount_->setCurrentIndex(f.dtcCount);
    ttCustomTitles_->setChecked(f.customFiguresTitles);
    for (size_t k = 0; k < 5; ++k) {
        ttElementDD_[k]->setText(ToQString(f.elementDD[k]));
        ttElementName_[k]->setText(ToQString(f.elementName[k]));
    }
    SetChecked(ttFiguresCount_, f.figuresCount);
}

void TEditorForm::UpdateTimetableControls() {
    const TimetableVisibility shown =
        TimetableControlsShown(ttEvent_->currentIndex(), ttUse3Panels_->isChecked());
    for (QWidget* box : ttRoutineBoxes_) box->setVisible(shown.routineBoxes);
    ttTextOptionBox_->setVisible(shown.textOption);
    ttFiguresCountBox_->setVisible(shown.figuresCount);
    ttHelpFiguresCount_->setVisible(shown.figuresCount);
    ttTechElements_->setVisible(shown.techElements);
    ttSpecialJudging_->setVisible(competition_.main.Settings.ScoringRules == 0);
    if (!shown.routineBoxes) {
        ttCarryOverCode_->clear();
        ttUseFigures_->setChecked(false);
    }
}

void TEditorForm::UpdatePanelLabels() {
    const auto labels = TimetablePanelLabels(ttCustomTitles_->isChecked(), language_);
    for (size_t k = 0; k < 6; ++k) ttPanelWeightLabel_[k]->setText(ToQString(labels[k]));
}

void TEditorForm::ApplyPanelChoice() {
    const int choice = ttPanels_->currentIndex();
    if (choice < 0) return;
    const PanelChoiceLayout layout =
        tw::ApplyPanelChoice(kPanelChoiceTexts[static_cast<size_t>(choice)]);
    for (size_t k = 0; k < 4; ++k) {
        ttPanel_[k]->setMaximum(layout.judgesPerPanel);
        ttPanel_[k]->setValue(layout.judgesPerPanel);
        ttPanel_[k]->setVisible(layout.panelShown[k]);
        ttPanelLabel_[k]->setVisible(layout.panelShown[k]);
    }
}

void TEditorForm::PanelChoiceChanged() {
    if (showing_) ApplyPanelChoice();
}

void TEditorForm::ButtonFactorsClick() {
    // The factor table is shown first; the operator may leave the factors as they are.
    if (hints_ && hints_().ShowPage(HintPage::Factors, "Helpful Hints") != Accepted) return;
    const auto defaults = DefaultFactorsFor(ttEvent_->currentIndex(), ttType_->currentIndex(),
                                            FromQString(ttGroup_->currentText()));
    if (!defaults) return;
    TimetableEventFields fields = TimetableFields();
    ApplyDefaultFactors(fields, *defaults);
    for (size_t k = 0; k < 6; ++k) ttFactor_[k]->setText(ToQString(fields.factors[k]));
    ttRequired_->setValue(fields.requiredElements);
    ttHybrids_->setValue(fields.hybrids);
    ttAcrobatics_->setValue(fields.acrobatics);
    ttCarryOverPercent_->setValue(fields.carryOverPercent);
    ttUseFigures_->setChecked(fields.useFigures);
}

bool TEditorForm::EditTimetableEvent(int row) {
    MainFormStore& store = competition_.main;
    TimetableEventFields fields = TimetableFields();
    FillTimetableFields(store, row, fields);
    SetTimetableFields(fields);
    SetDeleteEnabled(row >= 2);
    if (ShowPage(EditorPage::Timetable) != Accepted) return false;
    StoreTimetableEvent(store, ui_, row, TimetableFields(), DeleteTicked());
    return true;
}

// ---- Page 5 ----

SwimmerFields TEditorForm::ParticipantFields() const {
    SwimmerFields f;
    f.lastName = Text(lastName_);
    f.firstName = Text(firstName_);
    f.clubText = FromQString(club_->currentText());
    f.number = Text(membCard_);
    f.yearOnly = yearOnly_;
    f.birth = FromQString(bDate_->displayText());
    f.storedBirth = storedBirth_;
    f.group = swimmerGroup_->currentIndex();
    f.countryText = FromQString(country_->currentText());
    f.sex = std::max(gender_->checkedId(), 0);
    for (int type = 0; type < kEventTypeCount; ++type) {
        f.events[static_cast<size_t>(type)] = events_->item(type)->checkState() == Qt::Checked;
        f.eventEnabled[static_cast<size_t>(type)] =
            events_->item(type)->flags().testFlag(Qt::ItemIsEnabled);
    }
    f.active = swimmerActive_->isChecked();
    f.nccp = Text(nccp_);
    return f;
}

void TEditorForm::SetParticipantFields(const SwimmerFields& f) {
    lastName_->setText(ToQString(f.lastName));
    firstName_->setText(ToQString(f.firstName));
    SetItems(club_, f.club.items);
    club_->setEditable(f.club.typingAllowed);
    club_->setCurrentIndex(f.club.selected);
    if (f.club.selected < 0) club_->setCurrentText(ToQString(f.clubText));
    membCard_->setText(ToQString(f.number));
    yearOnly_ = f.yearOnly;
    storedBirth_ = f.storedBirth;
    bDate_->setInputMask(f.yearOnly ? QStringLiteral("9999; ") : QStringLiteral("9999-99-99; "));
    bDate_->setText(ToQString(f.birth));
    labelBDate_->setText(ToQString(*CaptionFor(BirthLabel(f.yearOnly), language_ == kFrench)));
    swimmerGroup_->setCurrentIndex(f.group);
    const int country = country_->findText(ToQString(f.countryText));
    country_->setCurrentIndex(country);
    if (country < 0) country_->setEditText(ToQString(f.countryText));
    SetChecked(gender_, f.sex);
    for (int type = 0; type < kEventTypeCount; ++type) {
        QListWidgetItem* item = events_->item(type);
        item->setCheckState(f.events[static_cast<size_t>(type)] ? Qt::Checked : Qt::Unchecked);
        item->setFlags(f.eventEnabled[static_cast<size_t>(type)]
                           ? Qt::ItemIsUserCheckable | Qt::ItemIsEnabled
                           : Qt::ItemIsUserCheckable);
    }
    swimmerActive_->setChecked(f.active);
    nccp_->setText(ToQString(f.nccp));
}

TEditorForm::SwimmerOutcome TEditorForm::EditSwimmer(StringGrid& callerGrid, int row,
                                                     std::string_view club) {
    MainFormStore& store = competition_.main;
    const std::vector<std::string> countries = CountryItems(store);
    SetItems(country_, countries);
    const bool existing = row >= 1 && row < callerGrid.RowCount();
    const SwimmerFields filled =
        OpenSwimmerEditor(competition_, club, existing ? &callerGrid : nullptr, row, countries);
    SetParticipantFields(filled);
    SetDeleteEnabled(existing);
    const bool competitors = &callerGrid == &store.GridCompetitors;
    // The Swimmers page lists participants only: its swimmers take part whatever the box says.
    swimmerActive_->setVisible(!competitors);
    const int result = ShowPage(EditorPage::Participant);
    swimmerActive_->setVisible(true);
    if (result != Accepted) return SwimmerOutcome::Cancelled;
    if (DeleteTicked()) return SwimmerOutcome::DeleteAsked;
    std::optional<SwimmerKey> old;
    if (existing)
        old = SwimmerKey{callerGrid.Cell(SwimmerCol::Name, row),
                         UpperCase1252(callerGrid.Cell(SwimmerCol::Club, row)),
                         callerGrid.Cell(SwimmerCol::Level, row)};
    SwimmerFields fields = ParticipantFields();
    return SaveSwimmerRecord(competition_, ui_, fields, old, callerGrid) ? SwimmerOutcome::Stored
                                                                         : SwimmerOutcome::Refused;
}

void TEditorForm::NameChanged(const QString& text) {
    if (text.contains(QLatin1Char(',')))
        ui_.Message(MessageKind::Warning, {"Sorry, no commas please", "Aucune virgule"});
}

void TEditorForm::AccentClick(int tag) {
    if (tag < 1 || tag > static_cast<int>(kAccentLetters.size())) return;
    InsertIntoTarget(kAccentLetters[static_cast<size_t>(tag - 1)]);
}

// The degree and half signs go into a figure's name only: the target may still be a name of the
// participant page, which is not shown.
void TEditorForm::Accent2Click(int tag) {
    if (accentTarget_ != editDescription_ || (tag != 1 && tag != 2)) return;
    InsertIntoTarget(tag == 1 ? kDegreeSign : kHalfSign);
}

void TEditorForm::InsertIntoTarget(std::string_view letter) {
    if (!accentTarget_) return;
    const int caret = accentTarget_->hasSelectedText() ? accentTarget_->selectionStart()
                                                       : accentTarget_->cursorPosition();
    accentTarget_->setText(ToQString(InsertAt(FromQString(accentTarget_->text()), caret, letter)));
    accentTarget_->setCursorPosition(caret + 1);
}

void TEditorForm::ParticipantCopyClick() {
    MemberCopy copy;
    copy.lastName = Text(lastName_);
    copy.firstName = Text(firstName_);
    copy.birth = FromQString(bDate_->displayText());
    copy.number = Text(membCard_);
    copy.club = FromQString(club_->currentText());
    copy.country = FromQString(country_->currentText());
    copy.group = swimmerGroup_->currentIndex();
    copy.nccp = Text(nccp_);
    for (int type = 0; type < kEventTypeCount; ++type)
        copy.events[static_cast<size_t>(type)] = events_->item(type)->checkState() == Qt::Checked;
    copy.sex = std::max(gender_->checkedId(), 0);
    memberCopy_ = copy;
    paste_->setEnabled(true);
}

void TEditorForm::ParticipantPasteClick() {
    if (!memberCopy_) return;
    const MemberCopy& copy = *memberCopy_;
    lastName_->setText(ToQString(copy.lastName));
    firstName_->setText(ToQString(copy.firstName));
    bDate_->setText(ToQString(copy.birth));
    membCard_->setText(ToQString(copy.number));
    // The membership window, once it exists, gives the club chosen in its list instead.
    club_->setCurrentIndex(club_->findText(ToQString(copy.club)));
    country_->setEditText(ToQString(copy.country));
    swimmerGroup_->setCurrentIndex(copy.group);
    nccp_->setText(ToQString(copy.nccp));
    for (int type = 0; type < kEventTypeCount; ++type)
        events_->item(type)->setCheckState(copy.events[static_cast<size_t>(type)] ? Qt::Checked
                                                                                  : Qt::Unchecked);
    SetChecked(gender_, copy.sex);
}

// Enter confirms and Escape cancels from anywhere in the dialog, whichever control has the focus.
void TEditorForm::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ok_->click();
            return;
        case Qt::Key_Escape:
            cancel_->click();
            return;
        default:
            QDialog::keyPressEvent(event);
    }
}

bool TEditorForm::eventFilter(QObject* watched, QEvent* event) {
    // The accent buttons write into the name that has, or last had, the focus.
    if (event->type() == QEvent::MouseMove && judgeView_ &&
        (watched == judgeView_->viewport() || watched == allJudgesView_->viewport()))
        GridHover(watched, event);
    if (watched == searchTeam_ && event->type() == QEvent::KeyRelease)
        SearchTeamKeyUp(static_cast<QKeyEvent*>(event)->key());
    if (watched == searchTeam_ && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, searchTeam_, &QLineEdit::selectAll);
    if ((watched == bmDifficulty_ || watched == bmBonus_) && event->type() == QEvent::KeyRelease)
        CalculateDifficulty();
    if (watched == editDescription_) {
        if (event->type() == QEvent::FocusIn) accentTarget_ = editDescription_;
        // A button click keeps the focus where it is; another field taking it ends the target.
        if (event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            accentTarget_ = nullptr;
    }
    // A click past the digits typed puts the caret where the next one goes.
    if (watched == bDate_ && event->type() == QEvent::MouseButtonRelease &&
        !bDate_->hasSelectedText())
        bDate_->setCursorPosition(
            MaskedCaretAfterClick(FromQString(bDate_->displayText()), bDate_->cursorPosition()));
    if (watched == lastName_ || watched == firstName_) {
        if (event->type() == QEvent::FocusIn) accentTarget_ = static_cast<QLineEdit*>(watched);
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Page 8 ----

bool TEditorForm::EditOfficial(int row) {
    const OfficialFields filled = OpenOfficialEditor(competition_.main, row);
    judgeLast_->setText(ToQString(filled.lastName));
    judgeFirst_->setText(ToQString(filled.firstName));
    judgeRegion_->setText(ToQString(filled.region));
    judgeActive_->setChecked(filled.active);
    SetDeleteEnabled(row >= 2);
    if (ShowPage(EditorPage::JudgesPage) != Accepted) return false;
    SaveOfficialRecord(
        competition_, row,
        {Text(judgeLast_), Text(judgeFirst_), Text(judgeRegion_), judgeActive_->isChecked()},
        DeleteTicked());
    return true;
}

// ---- Page 9 ----

bool TEditorForm::EditEventOfficials(std::string_view caption, StringGrid& judges, StringGrid& jury,
                                     const StringGrid& all) {
    // The headings are the page's own; the caller's rows come in below them.
    auto fill = [](StringGrid& page, const StringGrid& from) {
        std::vector<std::string> heading = page.Row(0);
        page = from;
        page.SetColCount(page.ColCount() > 0 ? page.ColCount() : kEventOfficialCols);
        if (page.RowCount() < 1) page.SetRowCount(1);
        page.SetRow(0, std::move(heading));
    };
    fill(judgeGrid_, judges);
    fill(juryGrid_, jury);
    fill(allJudges_, all);
    allJudges_.SetFixedRows(2);
    for (StringGridModel* model : {judgeModel_, juryModel_, allJudgesModel_}) model->GridChanged();
    // A position such as "Asst. Referee" reads whole.
    for (StringGridView* view : {judgeView_, juryView_}) view->WidenToText(0);
    if (allJudges_.RowCount() > 2) allJudgesView_->setCurrentIndex(allJudgesModel_->index(0, 2));
    deleteButton2_->setEnabled(false);
    // The page has no caption of its own: the caller's stays.
    setWindowTitle(ToQString(caption));
    if (ShowPage(EditorPage::JudgeList) != Accepted) return false;
    judges = judgeGrid_;
    jury = juryGrid_;
    return true;
}

namespace {

int SelectedRow(const StringGridView* view) {
    const QModelIndex current = view->currentIndex();
    return current.isValid() ? view->GridModel()->GridRow(current.row()) : -1;
}

void SelectRow(StringGridView* view, int gridRow) {
    StringGridModel* model = view->GridModel();
    model->GridChanged();
    view->setCurrentIndex(model->index(model->ModelRow(gridRow), 1));
}

}  // namespace

void TEditorForm::CopyButtonClick() {
    SelectRow(judgeView_, CopyOfficialInto(allJudges_, SelectedRow(allJudgesView_), judgeGrid_,
                                           SelectedRow(judgeView_)));
}

void TEditorForm::CopyJuryClick() {
    SelectRow(juryView_, CopyOfficialInto(allJudges_, SelectedRow(allJudgesView_), juryGrid_,
                                          SelectedRow(juryView_)));
}

void TEditorForm::DeleteButton2Click() {
    const int row = ClearEventOfficial(judgeGrid_, SelectedRow(judgeView_), allJudges_);
    allJudgesModel_->GridChanged();
    SelectRow(judgeView_, row);
}

void TEditorForm::MoveOfficialClick(int step) {
    SelectRow(judgeView_, MoveEventOfficial(judgeGrid_, SelectedRow(judgeView_), step));
}

void TEditorForm::JudgesCopyClick() {
    judgeGridCopy_ = judgeGrid_;
    judgesPaste_->setEnabled(true);
}

void TEditorForm::JudgesPasteClick() {
    PasteEventOfficials(judgeGridCopy_, judgeGrid_);
    judgeModel_->GridChanged();
}

// On the officials page the Delete box is a Clear button: a click clears the event's officials
// and the box unticks itself. Its caption comes back as it was on the other pages.
void TEditorForm::ShowDeleteMode(bool clears) {
    if (clears != deleteClears_) {
        if (clears) {
            deleteCaption_ = deleteBox_->text();
            deleteBox_->setText(ToQString(
                *CaptionFor({"Clear", "Effacer"}, language_ == kFrench ? kFrench : kEnglish)));
        } else {
            deleteBox_->setText(deleteCaption_);
        }
        deleteClears_ = clears;
    }
    if (clears) deleteBox_->setEnabled(true);
}

void TEditorForm::DeleteBoxClick() {
    if (!deleteClears_) return;
    ClearEventOfficials(judgeGrid_);
    judgeModel_->GridChanged();
    deleteBox_->setChecked(false);
}

// Over an official's row the hand says what a click does; elsewhere nothing is said.
void TEditorForm::GridHover(QObject* viewport, QEvent* event) {
    const bool all = viewport == allJudgesView_->viewport();
    StringGridView* view = all ? allJudgesView_ : judgeView_;
    const auto* move = static_cast<QMouseEvent*>(event);
    const bool onRow = view->indexAt(move->position().toPoint()).isValid();
    view->viewport()->setCursor(onRow ? Qt::PointingHandCursor : Qt::ArrowCursor);
    const Caption hint = all ? Caption{"double click to add", "double clic pour ajouter"}
                             : Caption{"click to select", "clic pour sélectionner"_w};
    view->viewport()->setToolTip(
        onRow ? ToQString(*CaptionFor(hint, language_ == kFrench ? kFrench : kEnglish))
              : QString());
}

// ---- Page 12 ----

std::optional<int> TEditorForm::LookupClub(const StringGrid& list, bool countries) {
    const std::vector<std::string> heading = lookupList_.Row(0);
    lookupList_ = list;
    lookupList_.SetColCount(LookupCol::Count);
    if (lookupList_.RowCount() < 1) lookupList_.SetRowCount(1);
    lookupList_.SetRow(0, heading);
    lookupCountries_ = countries;
    const int shown = LookupColumn(countries);
    const bool nothing = lookupList_.RowCount() < 2 ||
                         (lookupList_.RowCount() == 2 && Trim(lookupList_.Cell(shown, 1)).empty());
    TranslateGrids(language_);
    for (int col = 0; col < LookupCol::Count; ++col)
        lookupView_->setColumnHidden(col, col != shown);
    if (lookupList_.RowCount() > 1) lookupView_->setCurrentIndex(lookupModel_->index(0, shown));
    if (ShowPage(EditorPage::ClubLookup) != Accepted || nothing) return std::nullopt;
    const QModelIndex current = lookupView_->currentIndex();
    if (!current.isValid()) return std::nullopt;
    return lookupModel_->GridRow(current.row());
}

void TEditorForm::SearchTeamChange() {
    const int column = LookupColumn(lookupCountries_);
    if (auto row = FindLookupRow(lookupList_, column, Text(searchTeam_)))
        lookupView_->setCurrentIndex(lookupModel_->index(lookupModel_->ModelRow(*row), column));
}

void TEditorForm::SearchTeamKeyUp(int key) {
    const int step = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
    if (step == 0) return;
    const QModelIndex current = lookupView_->currentIndex();
    const int row = current.isValid() ? lookupModel_->GridRow(current.row()) : 0;
    const int next = StepLookupRow(lookupList_, row, step);
    lookupView_->setCurrentIndex(
        lookupModel_->index(lookupModel_->ModelRow(next), LookupColumn(lookupCountries_)));
    searchTeam_->selectAll();
}

// ---- Page 17 ----

std::optional<TEditorForm::ImportOptions> TEditorForm::AskImportOptions() {
    if (ShowPage(EditorPage::ImportMeet) != Accepted) return std::nullopt;
    ImportOptions chosen{std::filesystem::path(importFile_->text().toStdString()), {}};
    for (size_t item = 0; item < chosen.options.size(); ++item)
        chosen.options[item] =
            importCheckList_->item(static_cast<int>(item))->checkState() == Qt::Checked;
    return chosen;
}

// Files come from the desktop only for the archive-import page.
void TEditorForm::dragEnterEvent(QDragEnterEvent* event) {
    if (Page() == EditorPage::ImportMeet && event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TEditorForm::dropEvent(QDropEvent* event) {
    if (Page() != EditorPage::ImportMeet) return;
    activateWindow();
    raise();
    std::vector<std::filesystem::path> files;
    for (const QUrl& url : event->mimeData()->urls())
        files.emplace_back(url.toLocalFile().toStdString());
    const DroppedArchive dropped = DropImportFiles(files);
    if (dropped.message) ui_.Message(MessageKind::Warning, *dropped.message);
    if (dropped.file) importFile_->setText(QString::fromStdString(dropped.file->string()));
    event->acceptProposedAction();
}

// ---- Page 3 ----

bool TEditorForm::EditFees(StringGrid& fees) {
    for (int row = 1; row < kFeeRows; ++row)
        for (int col = FeeCol::Name; col < FeeCol::Count; ++col)
            fees_.SetCell(col, row, row < fees.RowCount() ? fees.Cell(col, row) : std::string());
    feesModel_->GridChanged();
    if (ShowPage(EditorPage::Fees) != Accepted) return false;
    for (int row = 1; row < std::min(kFeeRows, fees.RowCount()); ++row)
        for (int col : {FeeCol::Due, FeeCol::Paid}) fees.SetCell(col, row, fees_.Cell(col, row));
    return true;
}

// ---- Page 6 ----

int TEditorForm::ChooseScores(std::string_view swimmer, std::string_view club,
                              const std::vector<std::string>& candidates) {
    selectSwimmer_->setText(ToQString(swimmer));
    selectClub_->setText(ToQString(club));
    for (QAbstractButton* old : selectScores_->buttons()) {
        selectScores_->removeButton(old);
        delete old;
    }
    for (const std::string& candidate : candidates)
        AddRadio(selectScores_, selectScoresBox_)->setText(ToQString(candidate));
    SetChecked(selectScores_, 0);
    cancel_->setEnabled(false);
    ShowPage(EditorPage::DiveList);
    cancel_->setEnabled(true);
    return std::max(selectScores_->checkedId(), 0);
}

// ---- Page 7 ----

std::optional<EventChoice> TEditorForm::SelectEvent(const EventPickerSetup& setup) {
    for (size_t option = 0; option < reportOptions_.size(); ++option) {
        reportOptions_[option]->setVisible(setup.options[option].has_value());
        reportOptions_[option]->setChecked(setup.options[option].value_or(false));
    }
    eventEventBox_->setVisible(setup.eventAndRound);
    eventTypeBox_->setVisible(setup.eventAndRound);
    const int result = ShowPage(EditorPage::EventType);
    // The next report offers its own options.
    for (QCheckBox* option : reportOptions_) option->hide();
    eventEventBox_->show();
    eventTypeBox_->show();
    if (result != Accepted) return std::nullopt;
    EventChoice choice;
    std::vector<std::string> groups;
    for (int item = 0; item < eventGroup_->count(); ++item)
        groups.push_back(FromQString(eventGroup_->itemText(item)));
    choice.group = SelectedAgeGroupIndex(groups, eventGroup_->currentIndex(),
                                         competition_.main.AgeGroupTable, false);
    choice.event = eventEvent_->currentIndex();
    choice.round = eventType_->currentIndex();
    for (size_t option = 0; option < reportOptions_.size(); ++option)
        choice.options[option] = reportOptions_[option]->isChecked();
    return choice;
}

// ---- Page 16 ----

bool TEditorForm::EditBooklet(const std::filesystem::path& folder, StringGrid& files) {
    bookletPath_ = folder;
    const QString shown = QString::fromStdString(folder.string()).toHtmlEscaped();
    bookletFolder_->setText(QStringLiteral("<a href=\"folder\">%1</a>").arg(shown));
    const std::vector<std::string> heading = booklet_.Row(0);
    booklet_ = files;
    booklet_.SetColCount(BookletCol::Count);
    if (booklet_.RowCount() < 1) booklet_.SetRowCount(1);
    booklet_.SetRow(0, heading);
    bookletModel_->GridChanged();
    if (booklet_.RowCount() > 1)
        bookletView_->setCurrentIndex(bookletModel_->index(0, BookletCol::File));
    if (ShowPage(EditorPage::Booklet) != Accepted) return false;
    const std::vector<std::string> callerHeading =
        files.RowCount() > 0 ? files.Row(0) : std::vector<std::string>{};
    files = booklet_;
    files.SetRow(0, callerHeading);
    return true;
}

// ---- Pages 18 and 19 ----

std::optional<TEditorForm::NewCompetitionOptions> TEditorForm::AskNewCompetitionOptions(
    const NewCompetitionOptions& checked) {
    for (size_t item = 0; item < checked.size(); ++item)
        newCompCheckList_->item(static_cast<int>(item))
            ->setCheckState(checked[item] ? Qt::Checked : Qt::Unchecked);
    if (ShowPage(EditorPage::NewComp) != Accepted) return std::nullopt;
    NewCompetitionOptions chosen{};
    for (size_t item = 0; item < chosen.size(); ++item)
        chosen[item] = newCompCheckList_->item(static_cast<int>(item))->checkState() == Qt::Checked;
    return chosen;
}

std::optional<TEditorForm::FigureFields> TEditorForm::EditFigure(const FigureFields& figure) {
    editCode_->setText(ToQString(figure.code));
    editDD_->setText(ToQString(figure.dd));
    editDescription_->setText(ToQString(figure.description));
    SetDeleteEnabled(false);
    if (ShowPage(EditorPage::DDEditor) != Accepted) return std::nullopt;
    return FigureFields{Text(editCode_), FromQString(MaskedText(editDD_)), Text(editDescription_)};
}

// ---- Page 15 ----

bool TEditorForm::EditClub(int row) {
    const std::optional<ClubFields> typed = AskClub(OpenClubEditor(competition_.members, row));
    return typed && SaveClubRecord(competition_, ui_, row, *typed);
}

std::optional<ClubFields> TEditorForm::AskClub(const ClubFields& club) {
    clubCode_->setText(ToQString(club.code));
    clubName_->setText(ToQString(club.name));
    clubProvince_->setText(ToQString(club.region));
    clubActive_->setChecked(club.active);
    for (QWidget* shown :
         {static_cast<QWidget*>(clubProvince_), static_cast<QWidget*>(clubProvinceLabel_)})
        shown->show();
    SetDeleteEnabled(false);
    const int result = ShowPage(EditorPage::EditList);
    clubProvince_->hide();
    clubProvinceLabel_->hide();
    if (result != Accepted) return std::nullopt;
    return ClubFields{Text(clubCode_), Text(clubName_), Text(clubProvince_),
                      clubActive_->isChecked()};
}

std::optional<SwimmerFields> TEditorForm::AskMember(const SwimmerFields& fields, MemberPage page) {
    SetItems(country_, CountryItems(competition_.main));
    SetParticipantFields(fields);
    SetDeleteEnabled(false);
    const bool coach = page != MemberPage::Swimmer;
    const std::array<QWidget*, 6> swimmerOnly{
        bDate_, labelBDate_, genderBox_, labelSwimmerGroup_, swimmerGroup_, eventBox_};
    const QString rimsa = labelRimsa_->text();
    const QString active = swimmerActive_->text();
    if (coach) {
        for (QWidget* hidden : swimmerOnly) hidden->hide();
        nccp_->show();
        nccpLabel_->show();
        labelRimsa_->setText(QStringLiteral("Level"));
        swimmerActive_->setText(
            ToQString(language_ == kFrench
                          ? "Cette entraîneur participe au competition"_w
                          : std::string_view("This coach is participating in the competition")));
    }
    const int result = ShowPage(EditorPage::Participant);
    if (coach) {
        for (QWidget* shown : swimmerOnly) shown->show();
        nccp_->hide();
        nccpLabel_->hide();
        labelRimsa_->setText(rimsa);
        swimmerActive_->setText(active);
    }
    if (result != Accepted) return std::nullopt;
    return ParticipantFields();
}

std::optional<ClubFields> TEditorForm::EditListRecord(const ClubFields& record, bool clubs,
                                                      std::string_view regionLabel) {
    clubCode_->setText(ToQString(record.code));
    clubName_->setText(ToQString(record.name));
    clubProvince_->setText(ToQString(record.region));
    clubProvinceLabel_->setText(ToQString(regionLabel));
    clubNameUpper_ = clubs;
    for (QWidget* clubOnly :
         {static_cast<QWidget*>(clubProvince_), static_cast<QWidget*>(clubProvinceLabel_),
          static_cast<QWidget*>(clubActive_)})
        clubOnly->setVisible(clubs);
    for (QWidget* countryOnly :
         {static_cast<QWidget*>(clubCode_), static_cast<QWidget*>(clubCodeLabel_)})
        countryOnly->setVisible(!clubs);
    SetDeleteEnabled(false);
    const int result = ShowPage(EditorPage::EditList);
    // The membership window's clubs show the page as it was designed.
    clubNameUpper_ = true;
    for (QWidget* hidden :
         {static_cast<QWidget*>(clubProvince_), static_cast<QWidget*>(clubProvinceLabel_),
          static_cast<QWidget*>(clubCode_), static_cast<QWidget*>(clubCodeLabel_)})
        hidden->hide();
    clubActive_->show();
    if (result != Accepted) return std::nullopt;
    return ClubFields{Text(clubCode_), Text(clubName_), Text(clubProvince_),
                      clubActive_->isChecked()};
}

}  // namespace tw
