/*
 * Runs the coach card editor's main window: a header, a grid of elements, an editor row for one
 * element and the card's totals. gridElements_ holds the card's rows and the view only displays
 * them, so code that writes cells must call GridChanged afterwards. Selecting a row copies it into
 * the editor row; the pickers change only those fields, and Apply writes them back, checks the row
 * and renumbers the elements. Start-up runs once from a timer after the first show, and flags keep
 * clicks, drops and saving in step with how far it got. currentRow_ and currentEvent_ remember
 * what the editor row and the card belong to.
 */
#include "cardeditor/ui/main_form.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include "cardeditor/edition2/card_import.h"
#include "cardeditor/editor_settings.h"
#include "cardeditor/pickers.h"
#include "cardeditor/rule_downloads.h"
#include "cardeditor/rules_engine.h"
#include "cardeditor/ui/acro_form.h"
#include "cardeditor/ui/click_edit.h"
#include "cardeditor/ui/dd_form.h"
#include "cardeditor/ui/editor_form.h"
#include "cardeditor/ui/small_forms.h"
#include "cardeditor/ui/version_form.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/command.h"
#include "platform/grid/ui/string_grid_model.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/ini/ini_file.h"
#include "platform/shell/ui/qt_shell.h"
#include "platform/text/ui/qt_text.h"

namespace tw::cardeditor {

namespace {
// The start-up waits this long after the window first shows, so that the coach sees the window
// while the rule files are read.
constexpr int kStartUpDelayMs = 100;
constexpr int kHeadingHeight = 40;
constexpr int kRowHeight = 20;
// Together with the heading this gives the grid a least height of 40 + 8 * 20 = 200 pixels.
constexpr int kShownRowsAtLeast = 8;
constexpr int kCellLines = kCardColumns;  // one pixel of grid line beside each column
const QColor kCellText(0, 128, 255);
const QColor kSelectedFrame(0, 255, 0);

// The element grid's headings break "BASE MARK" over two lines.
class ElementGridModel : public StringGridModel {
public:
    using StringGridModel::StringGridModel;

    // The heading text is read from row 0 of the grid, where SetHeadings stores it with a carriage
    // return as the break. Other roles and the vertical header keep the base behaviour.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
            return ToQString(Grid().Cell(section, 0)).replace('\r', '\n');
        return StringGridModel::headerData(section, orientation, role);
    }
};

// Element cells: blue text on white, times, numbers and marks centred, a long declaration in a
// smaller font, a rejected row's TC cell red, and a lime frame around the selected row.
class ElementCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QString text = index.data().toString();
        const int col = index.column();
        // The painter is shared by the cells, so the font and pen set here must be undone by the
        // restore at the end.
        painter->save();
        // The TC column holds a mark, not text: "1" means rejected and turns the cell red, and the
        // character itself is never drawn.
        const bool rejected = col == kColTC && text == "1";
        painter->fillRect(option.rect, rejected ? Qt::red : Qt::white);
        if (col != kColTC) {
            QFont font = option.font;
            if (col == kColDeclared)
                font.setPointSize(DifficultyFontSize(FromQString(text)));
            painter->setFont(font);
            painter->setPen(kCellText);
            const bool centred =
                col == kColTime || col == kColElement || col == kColBaseMark || col == kColDD;
            const QRect area = option.rect.adjusted(centred ? 1 : 6, 2, 0, 0);
            painter->drawText(area, (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop,
                              text);
        }
        if (option.state & QStyle::State_Selected) {
            painter->setPen(kSelectedFrame);
            // A frame drawn with a one pixel pen reaches one pixel past the rectangle's width and
            // height, so the rectangle is reduced by one to stay inside the cell.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }
};

// A width of 0 leaves the field free to stretch with its layout.
QLineEdit* NamedEdit(const char* name, int width = 0) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    if (width > 0) edit->setFixedWidth(width);
    return edit;
}

ClickEdit* PickerField(const char* name, int width) {
    auto* edit = new ClickEdit;
    edit->setObjectName(name);
    edit->setMinimumWidth(width);
    edit->setCursor(Qt::PointingHandCursor);
    return edit;
}

QPushButton* NamedButton(const char* name, const char* caption, const char* hint) {
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    button->setToolTip(hint);
    // As no auto-default button, a focused button does not claim Enter the way one in a dialog
    // would; Enter is meant to apply the editor row through eventFilter.
    button->setAutoDefault(false);
    return button;
}

QLineEdit* StatField(const char* name) {
    auto* edit = NamedEdit(name, 70);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

}  // namespace

// Only the edition is set in rules_ here; the rule files are read later in Timer1Timer. The
// acrobatic form keeps a reference to rules_, so the loaded rules must be assigned into this same
// object and not put in another one. The forms have this window as parent, which deletes them.
TMainForm::TMainForm(const Edition& edition, std::optional<std::string> cardArgument, Ui& ui,
                     std::filesystem::path programFolder, QWidget* parent)
    : QMainWindow(parent),
      edition_(edition),
      cardArgument_(std::move(cardArgument)),
      ui_(ui),
      ownShell_(std::make_unique<QtShell>()),
      shell_(ownShell_.get()),
      programFolder_(std::move(programFolder)),
      rules_{.edition = &edition} {
    setObjectName("MainForm");
    setAcceptDrops(true);
    setWindowTitle(ToQString(edition.windowTitle));
    BuildWindow();
    resize(1100, 700);
    editorForm_ = new TEditorForm(edition, this);
    formAcro_ = new TFormAcro(rules_, programFolder_, this);
    formDD_ = new TFormDD(edition, this);
    formEditManual_ = new TFormEditManual(this);
    formReportCreation_ = new TFormReportCreation(this);
    // Key presses go to whichever child has the focus, so the filter is installed on the
    // application and eventFilter sorts out this window's own keys.
    qApp->installEventFilter(this);
    UseShell(*ownShell_);
}

// Switches where written files and folders are shown. The old shell's notice is removed first
// because it holds a pointer to this window. A shell passed in must outlive the window, since the
// destructor still calls it.
void TMainForm::UseShell(Shell& shell) {
    if (shell_) shell_->SetWrittenNotice({});
    shell_ = &shell;
    // A card saved where no file manager can show its folder is named on the status line.
    shell_->SetWrittenNotice([this](const std::filesystem::path& written) {
        statusBar()->showMessage(QStringLiteral("Saved: ") +
                                 QString::fromStdString(written.string()));
    });
}

TMainForm::~TMainForm() {
    // The notice and the event filter both lead back into this object, so both are detached before
    // anything is torn down.
    shell_->SetWrittenNotice({});
    qApp->removeEventFilter(this);
    // The grid's view and model read the card, which goes before the widgets would.
    hide();
    // The view goes before the model it displays.
    delete gridView_;
    delete gridModel_;
}

// Order matters here: the header and editor row create the widgets that later handlers use, and
// SetHeadings needs both the view and its model.
void TMainForm::BuildWindow() {
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(BuildHeader());

    gridModel_ = new ElementGridModel(gridElements_, 1, this);
    gridView_ = new StringGridView;
    gridView_->setObjectName("GridElements");
    gridView_->setItemDelegate(new ElementCellDelegate(gridView_));
    gridView_->setSelectionMode(QAbstractItemView::SingleSelection);
    gridView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridView_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    gridView_->verticalHeader()->hide();
    gridView_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    gridView_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    gridView_->horizontalHeader()->setFixedHeight(kHeadingHeight);
    gridView_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    gridView_->horizontalHeader()->setStyleSheet(
        "QHeaderView::section { background: rgb(192, 192, 192); color: black; }");
    // The view has no selection model until it has a model, so the currentRowChanged connection
    // below must come after this call.
    gridView_->SetGridModel(gridModel_);
    SetHeadings();
    connect(gridView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The view selects its row again after every change of the card; that brings
                // nothing new into the editor row.
                if (current.isValid() && !gridChanging_)
                    ShowRowInEditor(gridModel_->GridRow(current.row()));
            });
    layout->addWidget(gridView_, 1);
    layout->addWidget(BuildEditorRow());
    layout->addWidget(BuildStats());
    setCentralWidget(central);

    QMenu* card = menuBar()->addMenu("Menu");
    card->setToolTip("Menu");
    // Turns a member function into a slot that runs it through RunCommand with this window's Ui.
    // The handler is captured by copy because the slot outlives this function.
    auto command = [this](auto handler) {
        return [this, handler] { RunCommand(ui_, [this, handler] { (this->*handler)(); }); };
    };
    connect(card->addAction("Load a Coach Card"), &QAction::triggered, this,
            command(&TMainForm::ButtonLoadClick));
    // Save and Generate share one handler. The argument decides only whether the written file is
    // shown through the shell afterwards.
    connect(card->addAction("Save Coach Card"), &QAction::triggered, this,
            [this] { RunCommand(ui_, [this] { ButtonSaveClick(false); }); });
    connect(card->addAction("Clear Coach Card (New)"), &QAction::triggered, this,
            &TMainForm::ButtonNewClick);
    connect(card->addAction("Generate Coach Card"), &QAction::triggered, this,
            [this] { RunCommand(ui_, [this] { ButtonSaveClick(true); }); });
    connect(card->addAction("Open Coach Card Folder"), &QAction::triggered, this,
            command(&TMainForm::OpenCoachCardFolderClick));
    if (edition_.Earlier())
        connect(card->addAction("Generate a Judge Slip"), &QAction::triggered, this,
                command(&TMainForm::ButtonJudgeSlipClick));
    card->addSeparator();
    connect(card->addAction("Check For Updates"), &QAction::triggered, this,
            command(&TMainForm::ShowFileVersionsClick));

    // The empty label takes the left half of the bar, so the version starts in the middle. A
    // temporary message, such as the one after saving, may cover both for a while.
    statusBar()->addWidget(new QLabel(statusBar()), 1);
    statusVersion_ = new QLabel(statusBar());
    statusBar()->addWidget(statusVersion_, 1);
}

QWidget* TMainForm::BuildHeader() {
    auto* header = new QWidget;
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* fields = new QGridLayout;
    editFederation_ = NamedEdit("EditFederation", 300);
    editCompetition_ = NamedEdit("EditCompetition", 300);
    editTheme_ = NamedEdit("EditTheme", 300);
    editCompetitors_ = NamedEdit("EditCompetitors", 300);
    // The field stops accepting characters at the same limit from which the counter beside it
    // counts down.
    editCompetitors_->setMaxLength(kCompetitorsLength);
    editAgeGroup_ = NamedEdit("EditAgeGroup", 300);
    nameCount_ = new QLabel(QString::number(kCompetitorsLength));
    nameCount_->setObjectName("NameCount");
    nameCount_->setToolTip("Max 40 characters");
    const std::pair<const char*, QLineEdit*> rows[] = {{"Club / Federation", editFederation_},
                                                       {"Competition", editCompetition_},
                                                       {"Theme", editTheme_},
                                                       {"Competitors", editCompetitors_},
                                                       {"Age Group", editAgeGroup_}};
    int at = 0;
    for (const auto& [caption, edit] : rows) {
        fields->addWidget(new QLabel(caption), at, 0);
        fields->addWidget(edit, at, 1);
        ++at;
    }
    // Row 3 is the place of "Competitors" in the table above; moving that entry means moving the
    // counter too.
    fields->addWidget(nameCount_, 3, 2);
    connect(editCompetitors_, &QLineEdit::textChanged, this, [this](const QString& text) {
        nameCount_->setText(QString::number(CompetitorCharactersLeft(FromQString(text))));
    });
    layout->addLayout(fields);

    auto* phase = new QGroupBox("Phase");
    auto* phaseLayout = new QVBoxLayout(phase);
    groupPrelim_ = new QRadioButton("PRELIMS");
    groupPrelim_->setObjectName("GroupPrelim");
    groupFinal_ = new QRadioButton("FINALS");
    groupFinal_->setObjectName("GroupFinal");
    groupPrelim_->setChecked(true);
    phaseLayout->addWidget(groupPrelim_);
    phaseLayout->addWidget(groupFinal_);
    phaseLayout->addStretch();
    layout->addWidget(phase);

    static constexpr const char* kButtonNames[kEventCount] = {
        "GroupSoloTech",      "GroupMaleSoloTech",  "GroupDuetTech",  "GroupMixedDuetTech",
        "GroupSoloFree",      "GroupMaleSoloFree",  "GroupDuetFree",  "GroupMixedDuetFree",
        "GroupTeamTech",      "GroupTeamFree",      "GroupAcrobatic", "GroupCombo"};
    auto* events = new QGroupBox("Event");
    auto* eventLayout = new QGridLayout(events);
    eventGroup_ = new QButtonGroup(this);
    // The tag is the event's number throughout the window: it is the button group's id, the value
    // CheckedEvent returns and, less one, the index into eventButtons_ and kButtonNames.
    for (int tag = 1; tag <= kEventCount; ++tag) {
        auto* button = new QRadioButton(ToQString(edition_.EventName(tag)));
        button->setObjectName(kButtonNames[tag - 1]);
        eventGroup_->addButton(button, tag);
        eventButtons_[static_cast<size_t>(tag - 1)] = button;
        // Technical events, free events, then the teams, acrobatic and combo.
        const int column = tag <= 4 ? 0 : tag <= 8 ? 1 : 2;
        // Tag 6 gives column 1, row (6 - 1) % 4 = 1; tag 11 gives column 2, row 11 - 9 = 2.
        const int row = tag <= 8 ? (tag - 1) % 4 : tag - 9;
        eventLayout->addWidget(button, row, column);
    }
    eventButtons_[0]->setChecked(true);
    // idClicked reports clicks, not setChecked, so checking a button from code does not ask about
    // clearing the card.
    connect(eventGroup_, &QButtonGroup::idClicked, this, &TMainForm::GroupSoloTechClick);
    layout->addWidget(events, 1);
    return header;
}

QWidget* TMainForm::BuildEditorRow() {
    auto* group = new QGroupBox("Elements Editor");
    group->setObjectName("GroupEditor");
    auto* layout = new QGridLayout(group);
    // A time is one digit, optionally followed by a colon and up to two more digits: "3", "3:4"
    // and "3:45" pass, "12:30" does not. The maximum length of 4 fits the longest form.
    auto* timeCheck = new QRegularExpressionValidator(QRegularExpression(R"(\d(:\d{0,2})?)"), this);
    editStartTime_ = NamedEdit("EditStartTime", 50);
    editEndTime_ = NamedEdit("EditEndTime", 50);
    for (QLineEdit* time : {editStartTime_, editEndTime_}) {
        time->setMaxLength(4);
        time->setValidator(timeCheck);
    }
    editPart_ = PickerField("EditPart", edition_.Earlier() ? 90 : 120);
    editBaseMark_ = PickerField("EditBaseMark", 80);
    editDifficulty_ = PickerField("EditDifficulty", 260);
    editBonus_ = PickerField("EditBonus", edition_.Earlier() ? 170 : 90);
    // Looks like the other picker fields, but a click opens or closes the DD explanation window
    // and chooses nothing.
    editDD_ = PickerField("EditDD", 60);
    auto* editDDButton = NamedButton("ButtonEditDD", "Edit", "Edit the declared difficulty");
    buttonApply_ = NamedButton("ButtonApply", "Apply", "Apply");

    layout->addWidget(new QLabel("START"), 0, 0);
    layout->addWidget(editStartTime_, 1, 0);
    layout->addWidget(new QLabel("END"), 0, 1);
    layout->addWidget(editEndTime_, 1, 1);
    layout->addWidget(new QLabel("PART"), 0, 2);
    layout->addWidget(editPart_, 1, 2);
    layout->addWidget(new QLabel("BASE MARK"), 0, 3);
    layout->addWidget(editBaseMark_, 1, 3);
    layout->addWidget(new QLabel("DECLARED DIFFICULTY"), 0, 4);
    auto* difficulty = new QHBoxLayout;
    difficulty->addWidget(editDifficulty_, 1);
    difficulty->addWidget(editDDButton);
    layout->addLayout(difficulty, 1, 4);
    layout->addWidget(new QLabel("BONUS"), 0, 5);
    auto* bonus = new QHBoxLayout;
    bonus->addWidget(editBonus_, 1);
    if (edition_.Earlier()) {
        auto* editBonusButton = NamedButton("ButtonEditBonus", "Edit", "Edit the bonus");
        bonus->addWidget(editBonusButton);
        // Connected directly, because this handler calls RunCommand itself.
        connect(editBonusButton, &QPushButton::clicked, this, &TMainForm::EditBonusButtonClick);
    }
    layout->addLayout(bonus, 1, 5);
    layout->addWidget(new QLabel("DD"), 0, 6);
    layout->addWidget(editDD_, 1, 6);
    layout->addWidget(buttonApply_, 1, 7);

    auto* operations = new QHBoxLayout;
    auto* clear = NamedButton("ButtonClear", "Clear", "Clear this line");
    auto* up = NamedButton("ButtomMoveUp", "Move Up", "Move up");
    auto* down = NamedButton("ButtonMoveDown", "Move Down", "Move down");
    auto* insert = NamedButton("ButtonInsert", "Insert", "Insert a blank line above");
    auto* fresh = NamedButton("ButtonNew", "New", "Clear this Coach Card");
    auto* close = NamedButton("ButtonClose", "Close", "Close");
    // The layouts decide only the order on screen; the buttons become children of the group box
    // when the layout is added to it below.
    for (QPushButton* button : {clear, up, down, insert, fresh}) operations->addWidget(button);
    operations->addStretch();
    auto* load = NamedButton("ButtonLoad", "Load", "Load a Coach Card\nOr drag n drop");
    auto* save = NamedButton("ButtonSave", "Save", "Save this Coach Card");
    auto* generate = NamedButton("ButtonGenerateCoachCard", "Generate", "Generate Coach Card");
    for (QPushButton* button : {load, save, generate}) operations->addWidget(button);
    connect(load, &QPushButton::clicked, this,
            [this] { RunCommand(ui_, [this] { ButtonLoadClick(); }); });
    connect(save, &QPushButton::clicked, this,
            [this] { RunCommand(ui_, [this] { ButtonSaveClick(false); }); });
    connect(generate, &QPushButton::clicked, this,
            [this] { RunCommand(ui_, [this] { ButtonSaveClick(true); }); });
    if (edition_.Earlier()) {
        auto* slip = NamedButton("ButtonJudgeSlip", "Judge Slip", "Generate a Judge Slip");
        operations->addWidget(slip);
        connect(slip, &QPushButton::clicked, this,
                [this] { RunCommand(ui_, [this] { ButtonJudgeSlipClick(); }); });
    }
    operations->addWidget(close);
    layout->addLayout(operations, 2, 0, 1, 8);

    connect(editPart_, &ClickEdit::Clicked, this, [this] { RunCommand(ui_, [this] { EditPartClick(); }); });
    connect(editBaseMark_, &ClickEdit::Clicked, this,
            [this] { RunCommand(ui_, [this] { EditBaseMarkClick(); }); });
    connect(editDifficulty_, &ClickEdit::Clicked, this,
            [this] { RunCommand(ui_, [this] { EditDifficultyClick(); }); });
    connect(editBonus_, &ClickEdit::Clicked, this,
            [this] { RunCommand(ui_, [this] { EditBonusClick(); }); });
    connect(editDD_, &ClickEdit::Clicked, this, [this] { formDD_->Toggle(); });
    connect(editDDButton, &QPushButton::clicked, this,
            [this] { RunCommand(ui_, [this] { EditDDButtonClick(); }); });
    connect(buttonApply_, &QPushButton::clicked, this,
            [this] { RunCommand(ui_, [this] { ButtonApplyClick(); }); });
    connect(clear, &QPushButton::clicked, this, &TMainForm::ButtonClearClick);
    // The direction is a row offset: -1 moves the line up, 1 moves it down.
    connect(up, &QPushButton::clicked, this, [this] { ButtonMoveClick(-1); });
    connect(down, &QPushButton::clicked, this, [this] { ButtonMoveClick(1); });
    connect(insert, &QPushButton::clicked, this, &TMainForm::ButtonInsertClick);
    connect(fresh, &QPushButton::clicked, this, &TMainForm::ButtonNewClick);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    return group;
}

// The totals are read-only and are filled by UpdateCardStats, which the handlers call after
// changing the card.
QWidget* TMainForm::BuildStats() {
    auto* group = new QGroupBox("Coach Card Stats");
    auto* layout = new QHBoxLayout(group);
    ddTot_ = StatField("DD_Tot");
    eleTot_ = StatField("Ele_Tot");
    hybridTot_ = StatField("Hybrid_Tot");
    acrosTot_ = StatField("Acros_Tot");
    const std::pair<const char*, QLineEdit*> fields[] = {
        {"DD Tot:", ddTot_}, {"Tre:", eleTot_}, {"Hybrids:", hybridTot_}, {"Acros:", acrosTot_}};
    for (const auto& [caption, field] : fields) {
        layout->addWidget(new QLabel(caption));
        layout->addWidget(field);
    }
    layout->addStretch();
    return group;
}

// Writes the headings into row 0 of the grid and fixes the column widths. It is called while the
// window is built and again at the end of start-up.
void TMainForm::SetHeadings() {
    static constexpr const char* kHeadings[kCardColumns] = {
        "TIME", "PART", "EL", "BASE\rMARK", "DECLARED DIFFICULTY", "BONUS", "DD", "TC"};
    const bool earlier = edition_.Earlier();
    // What the earlier edition takes from PART it gives to BONUS: 76 + 170 against 170 + 76. Both
    // sets add up to 748.
    const int widths[kCardColumns] = {76, earlier ? 76 : 170, 40, 76, 230, earlier ? 170 : 76,
                                      60, 20};
    for (int col = 0; col < kCardColumns; ++col) {
        gridElements_.SetCell(col, 0, kHeadings[col]);
        gridModel_->SetColWidth(col, widths[col]);
    }
    GridChanged();
    // The view is exactly as wide as its columns, grid lines, frame and a vertical scroll bar. The
    // horizontal scroll bar is off, so a narrower view would cut the last columns.
    int width = 2 * gridView_->frameWidth() +
                gridView_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, gridView_) +
                kCellLines;
    for (int w : widths) width += w;
    gridView_->setFixedWidth(width);
    // The window fits a laptop's screen: a taller window shows every element row, a smaller
    // one scrolls them.
    gridView_->setMinimumHeight(kHeadingHeight + kShownRowsAtLeast * kRowHeight);
}

// A window can be shown more than once, for example after being minimised; startUpArmed_ lets the
// start-up run only for the first. loading_ stays set until Timer1Timer has put the card in place,
// so an event click in between asks nothing.
void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (startUpArmed_) return;
    startUpArmed_ = true;
    loading_ = true;
    kind_ = {};
    currentEvent_ = 0;
    currentRow_ = 1;
    QTimer::singleShot(kStartUpDelayMs, this, &TMainForm::Timer1Timer);
}

// The real start-up: reads the rules, places the window, then shows the card named on the command
// line or the one stored at the last close. The steps build on each other, as a card can be
// checked only with the rules in place. StartUpFinished is emitted on both ways out.
void TMainForm::Timer1Timer() {
    CardRulesLoad load = LoadCardRules(programFolder_, edition_);
    rules_ = std::move(load.rules);
    // A message can come with rules that did load, and is then only a warning.
    if (load.message)
        ui_.Message(load.loaded ? MessageKind::Warning : MessageKind::Error, *load.message);
    // Without rules start-up ends here. startUpDone_, positionRead_ and cardShown_ stay false, so
    // Enter and drops do nothing and closing writes no settings.
    if (!load.loaded) {
        emit StartUpFinished();
        return;
    }
    statusVersion_->setText(ToQString("Version: " + std::string(edition_.version)));

    IniFile ini;
    ini.Load(programFolder_ / SettingsFileName(edition_));
    EditorSettings settings;
    // The stored card is wanted only when no card argument was given. Otherwise just the window
    // position is read, and the argument "NEW" leaves the card blank.
    bool restore = !cardArgument_;
    if (restore)
        settings = ReadEditorSettings(ini, edition_);
    else
        ReadWindowPosition(ini, settings);
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    move(KeptOnScreen(settings.left, width(), screen.width()),
         KeptOnScreen(settings.top, height(), screen.height()));
    // From here on WriteSettings may store the position; before this, the window's place would
    // overwrite the saved one without ever having used it.
    positionRead_ = true;

    if (cardArgument_ && *cardArgument_ != "NEW") {
        const CardLoad load =
            LoadCoachCard(*cardArgument_, programFolder_, edition_, CardInWindow(), ui_);
        // A card and an error are handled separately, since the result has a field for each.
        if (load.card) ShowCard(*load.card);
        if (!load.error.empty()) {
            ui_.Message(MessageKind::Error, "Failed to load Coach Card\r" + *cardArgument_);
            // The window carries on with the last card, as a start without a card would: the
            // coach can work on or load another, and closing stores that card again.
            settings = ReadEditorSettings(ini, edition_);
            restore = true;
        }
    }
    if (restore) ShowCard(settings.card);

    // The rows are in place now, so the headings and widths are set again and the remembered row
    // is brought into the editor row and selected.
    SetHeadings();
    ShowRowInEditor(currentRow_);
    SelectRow(currentRow_);
    editFederation_->setFocus();
    // Ends the loading state before the totals and the event kind are worked out from the finished
    // card.
    loading_ = false;
    UpdateCardStats();
    UpdateEventKindFlags();
    // Lets WriteSettings store the whole card; until now it would have stored a half-filled one
    // over the last.
    cardShown_ = true;
    startUpDone_ = true;
    emit StartUpFinished();
}

// Puts the card's texts into the widgets and its cells into gridElements_, without checking rows
// or refreshing the view. Callers must call GridChanged afterwards.
void TMainForm::FillCard(const CoachCard& card) {
    editFederation_->setText(ToQString(card.federation));
    editCompetition_->setText(ToQString(card.competition));
    (card.finals ? groupFinal_ : groupPrelim_)->setChecked(true);
    // A card without an event leaves the checked button and currentEvent_ as they are.
    if (card.event >= 1) {
        CheckEventButton(card.event);
        // currentEvent_ follows the card, so a later click on the same event counts as no change.
        currentEvent_ = card.event;
    }
    editTheme_->setText(ToQString(card.theme));
    editCompetitors_->setText(ToQString(card.competitors));
    editAgeGroup_->setText(ToQString(card.ageGroup));
    for (int row = 1; row <= kCardRows; ++row) {
        for (int col = kColTime; col <= kColDD; ++col)
            gridElements_.SetCell(col, row, card.elements.Cell(col, row));
        // The TC marks are results of a check and are not taken over from the card; the caller's
        // check sets them again.
        gridElements_.SetCell(kColTC, row, "");
    }
}

// Used at start-up. Each row is checked singly, and only rejected rows get a mark, which relies on
// FillCard having emptied the TC column.
void TMainForm::ShowCard(const CoachCard& card) {
    FillCard(card);
    for (int row = 1; row <= kCardRows; ++row) {
        // A row without a DD has nothing to confirm and stays unmarked.
        if (Trim(gridElements_.Cell(kColDD, row)).empty()) continue;
        // Stays false if the command below ends before the check gives its result, so such a row
        // is marked as rejected.
        bool valid = false;
        // A DD that is no number cannot be confirmed: its row is marked like any other.
        RunCommand(ui_, [&] {
            ElementCheck check = CheckElementRow(rules_, CheckedEvent(), gridElements_, row);
            if (!check.message.empty()) ui_.Message(MessageKind::Warning, check.message);
            valid = check.valid;
        });
        if (!valid) gridElements_.SetCell(kColTC, row, "1");
    }
    GridChanged();
}

// The explanation window is a window of its own, so it is hidden along with this one. The settings
// are written first, while the widgets still hold the card.
void TMainForm::closeEvent(QCloseEvent* event) {
    WriteSettings();
    formDD_->hide();
    QMainWindow::closeEvent(event);
}

// Stores the window position and, once a card has been shown, the card itself. It does nothing
// before the stored position has been read.
void TMainForm::WriteSettings() {
    if (!positionRead_) return;
    const std::filesystem::path path = programFolder_ / SettingsFileName(edition_);
    IniFile ini;
    // The file also serves other readers, such as ReadDownloadSettings, so its contents are loaded
    // before entries are changed. If that fails, nothing is written.
    if (!ini.Load(path)) return;
    EditorSettings settings{.left = x(), .top = y()};
    if (cardShown_) {
        settings.card = CardInWindow();
        WriteEditorSettings(ini, settings);
    } else {
        // Start-up has not reached the card yet, for instance while one of its messages is open.
        // Only the position is updated and the stored card is left alone.
        ini.WriteInteger("Form", "Left", settings.left);
        ini.WriteInteger("Form", "Top", settings.top);
    }
    if (const FileResult saved = ini.Save(path); !saved)
        ui_.Message(MessageKind::Error, "Could not write " + path.string() + "\r" + saved.Reason());
}

// Applies the row on the release of Enter, and only if the press was also seen in this window. The
// press that closes a dialog goes to the dialog and clears the flag, so its release arriving here
// does nothing. The event is always passed on.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    // Enter anywhere in the window applies the editor row; only a key pressed here counts, not
    // the release of one that closed a dialog.
    const auto type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Auto-repeated events fall through to the branch below, where a repeated press clears the
        // flag. An Enter key held down long enough to repeat therefore does not apply the row.
        if (enter && widget && widget->window() == this && !key->isAutoRepeat()) {
            if (type == QEvent::KeyPress) {
                enterPressed_ = true;
            } else if (enterPressed_) {
                // Cleared before the click: an ignored key event is offered to the parent widgets
                // too, and the filter sees it each time. Only the first sighting of the release
                // counts.
                enterPressed_ = false;
                // Before start-up is done there are no rules to check the row against.
                if (startUpDone_) buttonApply_->click();
            }
        } else if (enter && type == QEvent::KeyPress) {
            enterPressed_ = false;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

EditorRow TMainForm::EditorFields() const {
    return {FromQString(editStartTime_->text()), FromQString(editEndTime_->text()),
            FromQString(editPart_->text()),      FromQString(editBaseMark_->text()),
            FromQString(editDifficulty_->text()), FromQString(editBonus_->text()),
            FromQString(editDD_->text())};
}

// Sets the texts only. A caller that wants the DD and the explanation to match must call
// CheckEditorRow as well.
void TMainForm::SetEditorFields(const EditorRow& editor) {
    editStartTime_->setText(ToQString(editor.startTime));
    editEndTime_->setText(ToQString(editor.endTime));
    editPart_->setText(ToQString(editor.part));
    editBaseMark_->setText(ToQString(editor.baseMark));
    editDifficulty_->setText(ToQString(editor.declared));
    editBonus_->setText(ToQString(editor.bonus));
    editDD_->setText(ToQString(editor.dd));
}

// Makes a grid row the current one and copies it into the editor row, replacing edits that were
// not applied. Rows outside 1 to kCardRows are ignored; row 0 holds the headings.
void TMainForm::ShowRowInEditor(int row) {
    if (row < 1 || row > kCardRows) return;
    currentRow_ = row;
    SetEditorFields(RowInEditor(gridElements_, row));
    CheckEditorRow();
}

// Checks what stands in the editor row without touching the card. The DD field is overwritten with
// the value the check returns, and the explanation window is refilled even when it is hidden.
// Returns false if the row is rejected or the command does not run to its end.
bool TMainForm::CheckEditorRow() {
    bool valid = false;
    RunCommand(ui_, [&] {
        const EditorRow editor = EditorFields();
        ElementCheck check = CheckElementRow(
            rules_, CheckedEvent(),
            {editor.part, editor.baseMark, editor.declared, editor.bonus, editor.dd},
            CheckMode::Editor);
        editDD_->setText(ToQString(check.editorDD));
        formDD_->ShowExplanation(check.explanation);
        FitDifficultyFont();
        if (!check.message.empty()) ui_.Message(MessageKind::Warning, check.message);
        valid = check.valid;
    });
    return valid;
}

void TMainForm::FitDifficultyFont() {
    QFont font = editDifficulty_->font();
    font.setPointSize(DifficultyFontSize(FromQString(editDifficulty_->text())));
    editDifficulty_->setFont(font);
    // The full text is also the tooltip, for a declaration that is too long even in the smaller
    // font.
    editDifficulty_->setToolTip(editDifficulty_->text());
}

// Returns a grid row, not a view row; GridRow converts between the two. Without a selection in the
// view, the row in the editor row stands in.
int TMainForm::SelectedRow() const {
    const QModelIndex current = gridView_->currentIndex();
    return current.isValid() ? gridModel_->GridRow(current.row()) : currentRow_;
}

void TMainForm::SelectRow(int row) {
    const QModelIndex index = gridModel_->index(gridModel_->ModelRow(row), 0);
    // Selecting the row that is already current sends no currentRowChanged, so the editor row is
    // filled directly. The isValid test is needed because SelectedRow falls back to currentRow_:
    // without it, a view with no selection would seem to have the row selected and would never
    // highlight it.
    if (SelectedRow() == row && gridView_->currentIndex().isValid()) {
        ShowRowInEditor(row);
        return;
    }
    gridView_->setCurrentIndex(index);  // brings the row into the editor row
    gridView_->scrollTo(index);
}

// To be called after every direct write to gridElements_. While the flag is set, the view's
// repeated selection does not reload the editor row, so what the coach has typed there is kept.
void TMainForm::GridChanged() {
    gridChanging_ = true;
    gridModel_->GridChanged();
    gridChanging_ = false;
}

// Counts from the grid, so edits in the editor row that were not applied do not show in the
// totals.
void TMainForm::UpdateCardStats() {
    RunCommand(ui_, [this] {
        const CardStats stats = CountCardStats(gridElements_, edition_);
        ddTot_->setText(ToQString(stats.ddTotal));
        eleTot_->setText(QString::number(stats.tre));
        hybridTot_->setText(QString::number(stats.hybrids));
        acrosTot_->setText(QString::number(stats.acros));
    });
}

// Writes the editor row into the card, checks it there and moves on. A rejected row is kept as
// entered and only marked in the TC column.
void TMainForm::ButtonApplyClick() {
    // The row is kept in a local because SelectRow changes currentRow_ further down.
    const int row = currentRow_;
    ApplyEditorRow(gridElements_, row, EditorFields());
    ElementCheck check = CheckElementRow(rules_, CheckedEvent(), gridElements_, row);
    gridElements_.SetCell(kColTC, row, check.valid ? "" : "1");
    if (!check.message.empty()) ui_.Message(MessageKind::Warning, check.message);
    // The row may have gained or lost an element, so the numbers are given afresh before the view
    // is refreshed.
    NumberElements(gridElements_, edition_);
    GridChanged();
    // When RowAfterApply returns the same row, there is no row to go on to and the selection
    // stays.
    if (const int next = RowAfterApply(row); next != row) SelectRow(next);
    UpdateCardStats();
}

void TMainForm::ButtonClearClick() {
    ClearLine(gridElements_, currentRow_);
    NumberElements(gridElements_, edition_);
    GridChanged();
    // The selection has not changed, so no signal reloads the editor row; it is done here to show
    // the emptied line.
    ShowRowInEditor(SelectedRow());
    UpdateCardStats();
}

void TMainForm::ButtonMoveClick(int direction) {
    const int row = currentRow_;
    const int moved = MoveLine(gridElements_, row, direction);
    // MoveLine returns the row it was given when the line cannot move, and then nothing needs
    // refreshing. Otherwise the selection follows the line to its new row.
    if (moved == row) return;
    NumberElements(gridElements_, edition_);
    GridChanged();
    SelectRow(moved);
}

void TMainForm::ButtonInsertClick() {
    const int row = SelectedRow();
    // With no room for another line nothing is inserted, and the coach is told so.
    if (!InsertLine(gridElements_, row)) {
        ui_.Message(MessageKind::Warning, kCardFullMessage);
        return;
    }
    GridChanged();
    // The inserted line takes the selected row's place, so the editor row is reloaded although the
    // selection stays where it was.
    ShowRowInEditor(row);
}

// Empties the elements, the competitors and the theme. Federation, competition, age group, phase
// and event stay, which suits the next card of the same club and lets GroupSoloTechClick use it
// after a change of event.
void TMainForm::ButtonNewClick() {
    NewCard(gridElements_);
    GridChanged();
    editCompetitors_->clear();
    editTheme_->clear();
    ShowRowInEditor(1);
    UpdateCardStats();
    SelectRow(1);
    gridView_->scrollToTop();
    gridView_->setFocus();
}

// A button group with nothing checked reports -1; this turns it into 0, the value for no event.
int TMainForm::CheckedEvent() const {
    const int tag = eventGroup_->checkedId();
    return tag < 1 ? 0 : tag;
}

// A number outside 1 to kEventCount checks nothing, but kind_ is still worked out again from the
// button that is checked.
void TMainForm::CheckEventButton(int tag) {
    if (tag >= 1 && tag <= kEventCount) eventButtons_[static_cast<size_t>(tag - 1)]->setChecked(true);
    UpdateEventKindFlags();
}

void TMainForm::UpdateEventKindFlags() { kind_ = EventKindOf(CheckedEvent(), edition_); }

// Handles a click on any event button, not just one. On a card that already has elements the coach
// must agree to clear it; otherwise the previous event comes back. From event 1 to 5 with Cancel,
// button 1 is checked again and currentEvent_ returns to 1.
void TMainForm::GroupSoloTechClick(int tag) {
    if (tag == currentEvent_) return;
    const int previous = currentEvent_;
    currentEvent_ = tag;
    UpdateEventKindFlags();
    // While a card is being put in place, or while the card is empty, the change needs no
    // question.
    if (loading_ || !CardHasElements(gridElements_)) return;
    const std::string question = "Elements have been detected that do not apply to: " +
                                 std::string(edition_.EventName(tag)) +
                                 "\rPress OK to clear the card.";
    if (ui_.Ask(question, Buttons::OkCancel) == Answer::Ok) {
        ButtonNewClick();
        return;
    }
    // The card stays as it is, and with it the event it was made for. Without an event before,
    // the first button stands for it.
    loading_ = true;
    // CheckEventButton also sets kind_ back, which was already changed to the new event above.
    CheckEventButton(previous >= 1 ? previous : 1);
    // With no event before, this stays 0 although button 1 is checked, so a later click on button
    // 1 is still treated as a choice.
    currentEvent_ = previous;
    loading_ = false;
}

// Chooses the part and leads on to the picker that part needs. Cancelling the part list changes
// nothing; cancelling a later picker keeps the part already set.
void TMainForm::EditPartClick() {
    EditorRow editor = EditorFields();
    const std::string before = editor.part;
    std::vector<PickerList> lists{PartList(edition_, kind_, editor.part)};
    if (!editorForm_->Choose(lists)) return;
    editor.part = lists.front().Chosen().code;
    // Given the old part as well as the new one, so that the other fields can be adjusted to the
    // change.
    AfterPartChosen(editor, before, edition_, kind_.pair);
    // Must come before the next picker, because EditDifficultyClick reads the part back from the
    // fields.
    SetEditorFields(editor);
    FitDifficultyFont();
    if (editor.part == "TRE") {
        EditDifficultyClick();
        return;
    }
    // Outside the pair events an acrobatic needs its group first, and the group's code becomes the
    // base mark.
    if (editor.part == "ACRO" && !kind_.pair) {
        std::vector<PickerList> groups{AcrobaticGroupList(rules_, editor.baseMark)};
        if (!editorForm_->Choose(groups)) return;
        editBaseMark_->setText(ToQString(groups.front().Chosen().code));
        CheckEditorRow();
    }
}

void TMainForm::EditBaseMarkClick() {
    const EditorRow editor = EditorFields();
    // The base mark depends on the part, so an empty part opens the part picker instead.
    if (Trim(editor.part).empty()) {
        EditPartClick();
        return;
    }
    if (const auto refusal = BaseMarkRefusal(editor.part, kind_.pair)) {
        ui_.Message(MessageKind::Information, *refusal);
        editBaseMark_->clear();
        return;
    }
    std::vector<PickerList> groups{AcrobaticGroupList(rules_, editor.baseMark)};
    if (!editorForm_->Choose(groups)) return;
    const PickerList& chosen = groups.front();
    // The declared code belongs to the old group, so choosing a different group empties it.
    // Choosing the same group again, or the clearing row, leaves it.
    if (!chosen.ClearChosen() && chosen.Chosen().code != editor.baseMark) editDifficulty_->clear();
    editBaseMark_->setText(ToQString(chosen.Chosen().code));
    CheckEditorRow();
}

// Opens the picker that fits the part: required elements for "TRE", family and then level for
// hybrids, the acrobatic form for "ACRO". For another part that is not refused nothing opens.
// EditPartClick comes back here only after choosing "TRE", so the two cannot call each other
// without end.
void TMainForm::EditDifficultyClick() {
    const EditorRow editor = EditorFields();
    if (Trim(editor.part).empty()) {
        EditPartClick();
        return;
    }
    if (const auto refusal = DifficultyRefusal(edition_, editor.part, CheckedEvent())) {
        ui_.Message(MessageKind::Information, *refusal);
        return;
    }
    // "ReqHY" is treated as a hybrid except in the earlier edition; EditDDButtonClick makes the
    // same test, and the two must stay alike.
    const bool hybrid = editor.part == "HYBRID" || (!edition_.Earlier() && editor.part == "ReqHY");
    if (editor.part == "TRE") {
        std::vector<PickerList> lists{RequiredElementList(rules_, CheckedEvent(), gridElements_,
                                                          SelectedRow(), editor.declared)};
        if (!editorForm_->Choose(lists)) return;
        editDifficulty_->setText(ToQString(lists.front().Chosen().code));
        CheckEditorRow();
    } else if (hybrid) {
        std::vector<PickerList> families{HybridFamilyList(rules_)};
        if (!editorForm_->Choose(families)) return;
        if (families.front().ClearChosen()) {
            editDifficulty_->clear();
            CheckEditorRow();
            return;
        }
        std::vector<PickerList> levels{
            HybridLevelList(rules_, families.front().selected - 1, kind_.solo)};
        if (!editorForm_->Choose(levels) || levels.front().ClearChosen()) return;
        // The new level is joined to the declaration so far, with its share of swimmers, so a
        // hybrid is declared by picking one level after another.
        editDifficulty_->setText(ToQString(AddHybridLevel(
            editor.declared, levels.front().Chosen().code, levels.front().factor)));
        CheckEditorRow();
    } else if (editor.part == "ACRO") {
        // The builder works from the acrobatic group, so without a base mark the group is asked
        // for first. Pair acrobatics are chosen whole and need none.
        if (Trim(editor.baseMark).empty() && !kind_.pair) {
            ui_.Message(MessageKind::Information, kBaseMarkFirst);
            EditBaseMarkClick();
            return;
        }
        if (!formAcro_->Pick(editor.baseMark, editor.declared, kind_.pair)) return;
        if (kind_.pair) {
            editDifficulty_->setText(ToQString(formAcro_->PairCode()));
        } else {
            if (!edition_.Earlier())
                if (const auto warning =
                        GroupRequirementWarning(editor.baseMark, formAcro_->Builder()))
                    ui_.Message(MessageKind::Warning, *warning);
            editDifficulty_->setText(ToQString(formAcro_->BuiltCode()));
        }
        CheckEditorRow();
    }
}

void TMainForm::EditBonusClick() {
    const EditorRow editor = EditorFields();
    if (Trim(editor.part).empty()) {
        EditPartClick();
        return;
    }
    if (const auto refusal = BonusRefusal(edition_, editor.part, CheckedEvent())) {
        ui_.Message(MessageKind::Information, *refusal);
        return;
    }
    // There may be several lists, one below the other; the field is replaced by the bonuses chosen
    // across all of them.
    std::vector<PickerList> lists = BonusLists(rules_, kind_, editor.bonus);
    if (!editorForm_->Choose(lists)) return;
    editBonus_->setText(ToQString(ChosenBonuses(edition_, lists)));
    CheckEditorRow();
}

void TMainForm::EditDDButtonClick() {
    const EditorRow editor = EditorFields();
    if (Trim(editor.part).empty()) {
        EditPartClick();
        return;
    }
    const bool hybrid = editor.part == "HYBRID" || (!edition_.Earlier() && editor.part == "ReqHY");
    // Only hybrids have their declaration typed by hand; for other parts the button does the same
    // as a click on the field.
    if (!hybrid) {
        EditDifficultyClick();
        return;
    }
    // No value comes back when the dialog is left without OK, and the field then keeps its text.
    if (const auto typed = formEditManual_->Edit(editor.declared, edition_.Earlier())) {
        editDifficulty_->setText(ToQString(*typed));
        CheckEditorRow();
    }
}

// Bonuses can be typed only for the part "HYBRID"; BuildEditorRow creates this button only for the
// earlier edition.
void TMainForm::EditBonusButtonClick() {
    RunCommand(ui_, [this] {
        const EditorRow editor = EditorFields();
        if (Trim(editor.part).empty()) {
            EditPartClick();
            return;
        }
        if (editor.part != "HYBRID") {
            ui_.Message(MessageKind::Information, "Sorry, Bonuses only apply to Hybrids");
            return;
        }
        if (const auto typed = formEditManual_->Edit(editor.bonus, true)) {
            editBonus_->setText(ToQString(*typed));
            CheckEditorRow();
        }
    });
}

// Gathers the card from the widgets and copies the grid. Values in the editor row that were not
// applied are not part of it.
CoachCard TMainForm::CardInWindow() const {
    CoachCard card;
    card.federation = FromQString(editFederation_->text());
    card.competition = FromQString(editCompetition_->text());
    card.finals = !groupPrelim_->isChecked();
    card.event = CheckedEvent();
    card.theme = FromQString(editTheme_->text());
    card.competitors = FromQString(editCompetitors_->text());
    card.ageGroup = FromQString(editAgeGroup_->text());
    card.elements = gridElements_;
    return card;
}

// Shows a card that was loaded or dropped while the window is in use. Unlike ShowCard it checks
// all rows in one go, after the card is on screen, so its messages appear over the card they are
// about.
void TMainForm::ShowLoadedCard(const CoachCard& card) {
    loading_ = true;
    FillCard(card);
    GridChanged();
    // Brings row 1 into the editor row, even if it was already selected and the view would send no
    // signal.
    SelectRow(1);
    gridView_->scrollToTop();
    gridView_->setFocus();
    loading_ = false;
    UpdateCardStats();
    UpdateEventKindFlags();
    cardShown_ = true;
    RunCommand(ui_, [this] {
        const CardCheck check = CheckAllRows(rules_, CheckedEvent(), gridElements_);
        // Refreshes the view before the messages, so the coach sees the state the check left while
        // reading them.
        GridChanged();
        for (const std::string& message : check.ruleMessages)
            ui_.Message(MessageKind::Warning, message);
        if (check.errors) ui_.Message(MessageKind::Warning, kCardErrorsMessage);
    });
}

void TMainForm::LoadCard(const std::filesystem::path& path) {
    // The card now in the window is handed over too, and the window changes only if a card comes
    // back. An error may be reported with or without one.
    const CardLoad load = LoadCoachCard(path, programFolder_, edition_, CardInWindow(), ui_);
    if (!load.error.empty()) ui_.Message(MessageKind::Error, load.error);
    if (load.card) ShowLoadedCard(*load.card);
}

void TMainForm::ButtonLoadClick() {
    const std::filesystem::path sheets = SheetsFolder(programFolder_);
    const QString chosen = QFileDialog::getOpenFileName(
        this, "Load a Coach Card", QString::fromStdString(sheets.string()), "Excel files (*.xlsx)");
    if (chosen.isEmpty()) return;
    LoadCard(chosen.toStdString());
    UpdateCardStats();
}

void TMainForm::SaveCardTo(const std::filesystem::path& path, bool generate) {
    TFormReportCreation& notice = *formReportCreation_;
    // Called with the cell being written and the total: the first cell opens the notice and the
    // last closes it. With a single cell, Begin, Step and End all happen in one call.
    auto progress = [&notice](int cell, int cells) {
        if (cell == 1) notice.Begin();
        notice.Step();
        if (cell == cells) notice.End();
    };
    const std::optional<std::filesystem::path> saved =
        SaveCoachCard(CardInWindow(), edition_, path, ui_, progress);
    // Closes the notice also when saving stopped before the last cell, where the callback never
    // reached its own End.
    notice.End();
    // A plain save stays quiet; a generated card is shown, but only if it was really written.
    if (saved && generate) shell_->ShowWritten(*saved);
}

void TMainForm::ButtonSaveClick(bool generate) {
    const CoachCard card = CardInWindow();
    const std::filesystem::path sheets = SheetsFolder(programFolder_);
    std::error_code ec;
    // Taking an error code means that a folder which cannot be created raises no exception here.
    std::filesystem::create_directory(sheets, ec);
    // File names on this system are UTF-8; the card's texts are windows-1252.
    const std::filesystem::path proposed =
        ProposedCardPath(sheets, ToUtf8(CoachCardName(card, edition_), CodePage::Windows1252));
    QFileDialog dialog(this, "Coach Card", QString::fromStdString(sheets.string()),
                       "Excel files (*.xlsx)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets .xlsx.
    dialog.setDefaultSuffix("xlsx");
    dialog.selectFile(QString::fromStdString(proposed.string()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // SaveCardTo reads the card from the window again; the copy taken above serves only for the
    // proposed name.
    SaveCardTo(dialog.selectedFiles().front().toStdString(), generate);
}

void TMainForm::OpenCoachCardFolderClick() {
    const std::filesystem::path sheets = SheetsFolder(programFolder_);
    std::error_code ec;
    // Created first, so that there is a folder to open even before any card was saved.
    std::filesystem::create_directory(sheets, ec);
    shell_->OpenFolder(sheets);
}

void TMainForm::ButtonJudgeSlipClick() {
    GenerateJudgeSlip(CardInWindow(), edition_, *shell_, ui_);
}

void TMainForm::ShowFileVersionsClick() {
    // The version form lives only as long as this call; exec waits until it is closed.
    TVersionForm form(edition_, rules_.tables.versions,
                      ReadDownloadSettings(programFolder_ / SettingsFileName(edition_)),
                      programFolder_, ui_, this);
    form.exec();
}

void TMainForm::DropFiles(const std::vector<std::filesystem::path>& files) {
    // The rules are not loaded yet, so a card dropped now could not be checked.
    if (!startUpDone_) return;
    raise();
    activateWindow();
    std::string clipboard;
    const std::optional<CoachCard> card =
        DropCoachCards(files, programFolder_, edition_, CardInWindow(), ui_, clipboard);
    // What the import read, for the coach to paste and look at.
    if (!clipboard.empty()) QApplication::clipboard()->setText(ToQString(clipboard));
    if (card) ShowLoadedCard(*card);
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event) {
    // Any dragged address is accepted here; dropEvent keeps only those that are local files.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMainForm::dropEvent(QDropEvent* event) {
    std::vector<std::filesystem::path> files;
    // Addresses that are not local files are left out, so the list passed on may be empty.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) files.emplace_back(url.toLocalFile().toStdString());
    event->acceptProposedAction();
    RunCommand(ui_, [&] { DropFiles(files); });
}

}  // namespace tw::cardeditor
