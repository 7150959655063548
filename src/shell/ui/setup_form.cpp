/*
 * Runs the nine-tab dialog in which a competition is set up. The constructor builds the pages, and
 * Open fills them from the store before showing them. Apply reads the widgets back into one
 * SetupFields, has it checked and only then applies it. Not everything waits for Apply: a new
 * age-group mode, new group names and the figures chosen for a group go to the competition as they
 * are made, and after a mode change Cancel puts back the snapshot taken on opening. The Figures
 * tab lists the groups checked on the Groups tab, so it is brought up to date each time it is
 * entered.
 */
#include "shell/ui/setup_form.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/master_lists.h"
#include "data/member_grids.h"
#include "data/name_tables.h"
#include "editor/ui/flag_grid_model.h"
#include "editor/ui/form_hints.h"
#include "platform/dialogs/command.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/ui/qt_text.h"
#include "shell/figure_sets.h"
#include "shell/ui/figure_names_model.h"
#include "shell/ui/modify_figures.h"

namespace tw {

namespace {

// The tab's position counted from zero, in the order the constructor adds the pages. PageChange
// and keyReleaseEvent compare with it, so a page inserted before Figures must raise it.
constexpr int kFiguresPage = 6;
constexpr int kGroupRowHeight = 16;
// The least width of the group list, in pixels; RefreshGroupLists goes beyond it when a name needs
// more.
constexpr int kGroupListWidth = 200;

// The position of a name is the mode's number: the combo box hands its index straight to
// ChangeAgeGroupMode and to SetupFields::ageGroupMode. Reordering the names would give stored
// modes another meaning.
const std::array<std::string_view, kAgeGroupModeCount> kAgeGroupModes{
    "Canada 2018", "Canada 2019",    "Masters/WA", "Australia",
    "Canada QC",   "World Aquatics", "USA",        "Masters/USA"};
// As with the modes, the index is what SetupFields::scoringRules holds, so the order must stay.
const std::array<std::string_view, 4> kScoringRules{"Canada", "Jamaica", "United States",
                                                    "World Aquatics"};
// One caption for each addTab call in the constructor, in the same order; the two are matched by
// index alone.
const std::array<Caption, 9> kTabs{{{"Language", "Langue"},
                                    {"Groups", "Groupes"},
                                    {"Events", "Épreuves"_w},
                                    {"Membership", "Membres"},
                                    {"Reports", "Rapports"},
                                    {"Fees", "Honoraires"},
                                    {"Figures", "Figures"},
                                    {"Figures List", "Liste de figures"},
                                    {"XML", "XML"}}};
// Captions for rows 1 to 4 of the statistics grid. ShowMemberCounts writes its numbers in this
// same order, so the two must change together.
const std::array<Caption, 4> kStatRows{{{"Clubs", "Clubs"},
                                        {"Swimmers", "Nageuses"},
                                        {"Coaches", "Entraîneurs"_w},
                                        {"Judges", "Juges"}}};

// The system's own decimal separator, which the fee amounts are shown with: the program's
// numbers use "." whatever the system says.
char SystemDecimalSeparator() {
    // The separator must fit one plain char. A system with "," gives ','; one whose separator is
    // longer than a character or lies outside ASCII, such as the Arabic U+066B, falls back to '.'.
    const QString point = QLocale::system().decimalPoint();
    return point.size() == 1 && point.at(0).unicode() < 0x80 ? point.at(0).toLatin1() : '.';
}

// The box is made without a parent and gets one from the layout it is later put into. Its name
// also serves Radios, which derives the button names from it.
QGroupBox* NamedBox(const char* name) {
    auto* box = new QGroupBox;
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QPushButton* NamedButton(const char* name) {
    auto* button = new QPushButton;
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

// An id without a button leaves the group as it stands. Checking a button from code does not send
// idClicked, so filling the dialog does not set off the handlers meant for the user's clicks.
void SetChecked(QButtonGroup* group, int id) {
    if (QAbstractButton* button = group->button(id)) button->setChecked(true);
}

// A margin as typed. The edit's mask always holds its point: a margin stored as "1" reads
// "1." from it, and one left blank ".".
std::string MarginText(const QLineEdit* edit) {
    // "1." becomes "1" and "." becomes an empty text, while "1.5" stays as it is.
    std::string text = FromQString(edit->text());
    if (text.ends_with('.')) text.pop_back();
    return text;
}

// Rebuilds the list from nothing, so the old check marks and the current row are gone afterwards
// and the caller must pass the marks it wants. Where checked is shorter than names, the remaining
// items are unchecked: three names with two flags leave the third one off.
void FillCheckList(QListWidget* list, const std::vector<std::string>& names,
                   const std::vector<bool>& checked) {
    list->clear();
    for (size_t i = 0; i < names.size(); ++i) {
        auto* item = new QListWidgetItem(ToQString(names[i]), list);
        // The flags leave out editing in place: a group is renamed through RenameGroupClick, which
        // checks the new name first.
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(i < checked.size() && checked[i] ? Qt::Checked : Qt::Unchecked);
    }
}

}  // namespace

TSetupForm::TSetupForm(Competition& competition, Ui& ui, Shell& shell, Neighbours neighbours,
                       QWidget* parent)
    : Dialog(parent),
      competition_(competition),
      ui_(ui),
      shell_(shell),
      neighbours_(std::move(neighbours)) {
    setObjectName(QStringLiteral("SetupForm"));
    pages_ = new QTabWidget;
    pages_->setObjectName(QStringLiteral("PageControl1"));
    // Every page's tab in sight: the dialog is as wide as its nine tabs.
    pages_->setUsesScrollButtons(false);
    // The pages go in without titles, which come from kTabs through captions_. The order here
    // fixes the page numbers used by kFiguresPage and by a refusal's tab.
    pages_->addTab(BuildLanguagePage(), QString());
    pages_->addTab(BuildGroupsPage(), QString());
    pages_->addTab(BuildEventsPage(), QString());
    pages_->addTab(BuildMembershipPage(), QString());
    pages_->addTab(BuildReportsPage(), QString());
    pages_->addTab(BuildFeesPage(), QString());
    pages_->addTab(BuildFiguresPage(), QString());
    pages_->addTab(BuildFiguresListPage(), QString());
    pages_->addTab(BuildXmlPage(), QString());
    // The lambda takes tab by value because it is called again at each change of language, long
    // after the loop has ended.
    for (size_t tab = 0; tab < kTabs.size(); ++tab)
        captions_.Add([this, tab](const QString& text) { pages_->setTabText(int(tab), text); },
                      kTabs[tab]);
    // Connected once all the pages are in: the first addTab already changes the current page, and
    // PageChange works with widgets from several of them.
    connect(pages_, &QTabWidget::currentChanged, this, &TSetupForm::PageChange);

    QPushButton* ok = NamedButton("ButtonOK");
    captions_.Add(ok, {"Apply", "Appliquer"});
    QPushButton* cancel = NamedButton("ButtonCancel");
    captions_.Add(cancel, {"Cancel", "Cancellé"_w});
    // In a dialog Qt treats push buttons as auto-default, so Enter pressed in an edit could apply
    // or cancel the whole setup.
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this,
            [this] { RunCommand(ui_, [this] { ButtonOKClick(); }); });
    connect(cancel, &QPushButton::clicked, this, &TSetupForm::ButtonCancelClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_, 1);
    layout->addLayout(buttons);
    // Must come after the pages are built, since it writes to their labels, lists and grid models.
    // English is only the starting point; FormShow translates again to the language of the stored
    // setup.
    TranslateCaptions(kEnglish);
}

// Makes the check box that SetupCheckBoxes lists under this name and keeps it in checks_ at the
// same index, which is how ShowFields and Fields pair it with SetupFields::checks. An unknown name
// gives null, and the page builders use the result untested, so their names must match the table.
// Each table entry also needs its box on some page: Fields reads through every pointer in checks_.
QCheckBox* TSetupForm::CheckBox(std::string_view name) {
    const std::vector<SetupCheckBox>& boxes = SetupCheckBoxes();
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i].name != name) continue;
        // The first call makes room for the whole table, so the pages may create their boxes in
        // whatever order suits them.
        if (checks_.size() < boxes.size()) checks_.resize(boxes.size());
        auto* box = new QCheckBox;
        box->setObjectName(ToQString(name));
        captions_.Add(box, boxes[i].caption);
        checks_[i] = box;
        return box;
    }
    return nullptr;
}

// Fills the box with count radio buttons whose ids run from 0; these ids are the values that
// SetupFields holds. The buttons are named after the box, so "LanguageMode" with two gives
// "LanguageMode0" and "LanguageMode1". They have no text yet, which the caller must supply.
QButtonGroup* TSetupForm::Radios(QGroupBox* box, int count) {
    auto* group = new QButtonGroup(box);
    auto* layout = new QVBoxLayout(box);
    for (int id = 0; id < count; ++id) {
        auto* radio = new QRadioButton;
        radio->setObjectName(box->objectName() + QString::number(id));
        layout->addWidget(radio);
        group->addButton(radio, id);
    }
    return group;
}

QWidget* TSetupForm::BuildLanguagePage() {
    auto* page = new QWidget;
    languageBox_ = NamedBox("LanguageMode");
    languageMode_ = Radios(languageBox_, 2);
    // The two languages are named in themselves and stay out of captions_, so the words do not
    // change when the dialog switches language.
    languageMode_->button(0)->setText(QStringLiteral("English"));
    languageMode_->button(1)->setText(QStringLiteral("Français"));
    captions_.Add([this](const QString& t) { languageBox_->setTitle(t); },
                  {"Software language", "Langue du logiciel"});
    // Sent for the user's clicks only. When ShowFields checks a button nothing is translated here,
    // as FormShow has already done it.
    connect(languageMode_, &QButtonGroup::idClicked, this, [this] { LanguageModeClick(); });

    outputFormatBox_ = NamedBox("PrinterOutputFormat");
    outputFormat_ = Radios(outputFormatBox_, 5);
    outputFormat_->button(3)->setText(QStringLiteral("Chinese"));
    outputFormat_->button(4)->setText(QStringLiteral("Spanish"));
    captions_.Add([this](const QString& t) { outputFormatBox_->setTitle(t); },
                  {"Report language", "Langue des rapports"});
    const std::array<Caption, 3> formats{
        {{"English", "Anglais"}, {"French", "Français"_w}, {"Bilingual", "Bilingue"}}};
    // Only the first three formats have captions in both languages; ids 3 and 4 keep the fixed
    // texts set above.
    for (int id = 0; id < 3; ++id) captions_.Add(outputFormat_->button(id), formats[size_t(id)]);

    countryModeBox_ = NamedBox("CountryMode");
    countryMode_ = Radios(countryModeBox_, 2);
    countryMode_->button(0)->setText(QStringLiteral("Club"));
    captions_.Add([this](const QString& t) { countryModeBox_->setTitle(t); },
                  {"Swimmers entered by..........", "Nageuses inscrites par......"});
    captions_.Add(countryMode_->button(1), {"Nation", "Pays"});

    QCheckBox* otherLanguage = CheckBox(kOtherLanguageBox);
    otherLanguage->setToolTip(
        QStringLiteral("Remove spaces between first and last name.\n"
                       "Remove comma between first and last name.\n"
                       "Do not display first name in title case."));
    auto* layout = new QGridLayout(page);
    layout->addWidget(languageBox_, 0, 0);
    layout->addWidget(outputFormatBox_, 0, 1, 2, 1);
    layout->addWidget(countryModeBox_, 1, 0);
    layout->addWidget(CheckBox("Use_ShortName"), 2, 0, 1, 2);
    layout->addWidget(otherLanguage, 3, 0, 1, 2);
    layout->setRowStretch(4, 1);
    return page;
}

QWidget* TSetupForm::BuildGroupsPage() {
    auto* page = new QWidget;
    ageGroupMode_ = new QComboBox;
    ageGroupMode_->setObjectName(QStringLiteral("AgeGroup_Mode"));
    for (std::string_view mode : kAgeGroupModes) ageGroupMode_->addItem(ToQString(mode));
    // Choosing the mode already listed again keeps its groups in use.
    connect(ageGroupMode_, &QComboBox::activated, this, [this](int mode) {
        // The signal comes from the user's choice and not from setCurrentIndex, so ShowFields can
        // select the stored mode without changing it. With mode 2 shown, picking 2 does nothing
        // and picking 5 calls AgeGroupModeChange(5).
        if (mode != shownMode_) AgeGroupModeChange(mode);
    });
    auto* box = NamedBox("ParticipatingGroupBox");
    captions_.Add([box](const QString& t) { box->setTitle(t); },
                  {"Participating groups", "Groupes participants"});
    groups_ = new QListWidget;
    groups_->setObjectName(QStringLiteral("ParticipatingGroups"));
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(groups_);

    QPushButton* reset = NamedButton("ResetGroups");
    captions_.Add(reset, {"Reset Groups", "Réinitialiser"_w});
    QPushButton* rename = NamedButton("RenameGroup");
    captions_.Add(rename, {"Rename", "Renommé"_w});
    QPushButton* uncheck = NamedButton("LMDButton1");
    uncheck->setText(QStringLiteral("Uncheck All"));
    connect(reset, &QPushButton::clicked, this,
            [this] { RunCommand(ui_, [this] { ResetGroupsClick(); }); });
    connect(rename, &QPushButton::clicked, this,
            [this] { RunCommand(ui_, [this] { RenameGroupClick(); }); });
    connect(uncheck, &QPushButton::clicked, this, &TSetupForm::UncheckAllClick);
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("LabelCompGroups"));
    captions_.Add(label, {"Competitive Groups", "Groupes competitive"});

    auto* side = new QVBoxLayout;
    side->addWidget(label);
    side->addWidget(ageGroupMode_);
    side->addWidget(reset);
    side->addWidget(rename);
    side->addWidget(uncheck);
    side->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(box, 1);
    layout->addLayout(side);
    return page;
}

QWidget* TSetupForm::BuildEventsPage() {
    auto* page = new QWidget;
    auto* box = NamedBox("EventBox");
    captions_.Add([box](const QString& t) { box->setTitle(t); }, {"Events", "Épreuves"_w});
    events_ = new QListWidget;
    events_->setObjectName(QStringLiteral("ParticipatingEvents"));
    (new QVBoxLayout(box))->addWidget(events_);

    instances_ = new QSpinBox;
    instances_->setObjectName(QStringLiteral("Team_Instances"));
    // The spin box pulls a value from outside into this range: a stored 0 shows as 1, and Apply
    // then reads 1.
    instances_->setRange(1, 4);
    auto* instancesLabel = new QLabel(QStringLiteral("Max Number of Teams per Event (unused)"));
    auto* instancesHint = new QLabel(QStringLiteral("normally 1 (max 4)"));

    auto* rulesBox = NamedBox("ScoringRulesBox");
    captions_.Add([rulesBox](const QString& t) { rulesBox->setTitle(t); },
                  {"Scoring Rules", "Règlements de pointage"_w});
    scoringRules_ = new QComboBox;
    scoringRules_->setObjectName(QStringLiteral("Scoring_Rules"));
    for (std::string_view rules : kScoringRules) scoringRules_->addItem(ToQString(rules));
    (new QVBoxLayout(rulesBox))->addWidget(scoringRules_);

    auto* side = new QVBoxLayout;
    auto* instancesRow = new QHBoxLayout;
    instancesRow->addWidget(instancesLabel);
    instancesRow->addWidget(instances_);
    instancesRow->addWidget(instancesHint);
    instancesRow->addStretch(1);
    side->addLayout(instancesRow);
    for (std::string_view name : {"Auto_Figures", "Reserve_Medals", "Auto_TeamPenalty"})
        side->addWidget(CheckBox(name));
    side->addWidget(rulesBox);
    side->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(box, 1);
    layout->addLayout(side, 2);
    return page;
}

QWidget* TSetupForm::BuildMembershipPage() {
    auto* page = new QWidget;
    // The model shows stats_, which TranslateCaptions and ShowMemberCounts fill directly. Whoever
    // writes to stats_ must call GridChanged afterwards.
    statsModel_ = new StringGridModel(stats_, 1, this);
    auto* view = new StringGridView;
    view->setObjectName(QStringLiteral("GridStats"));
    view->SetGridModel(statsModel_);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    for (int col = 0; col < 2; ++col) statsModel_->SetColWidth(col, 100);
    view->setFixedSize(220, 6 * view->verticalHeader()->defaultSectionSize());
    QPushButton* download = NamedButton("DownloadMembership");
    captions_.Add(download, {"Download Membership", "Télécharger les membres"_w});
    connect(download, &QPushButton::clicked, this,
            [this] { RunCommand(ui_, [this] { DownloadMembershipClick(); }); });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(view);
    layout->addWidget(download, 0, Qt::AlignLeft);
    layout->addWidget(new QLabel(
        QStringLiteral("This feature will download Lumbra membership information only!")));
    layout->addStretch(1);
    return page;
}

QWidget* TSetupForm::BuildReportsPage() {
    auto* page = new QWidget;
    auto* printerBox = NamedBox("PrinterBox");
    captions_.Add([printerBox](const QString& t) { printerBox->setTitle(t); },
                  {"Printer Margins", "Marges d`imprimante"});
    // Makes one labelled margin edit in the given grid row and returns the edit. The object name
    // it sets is also how ButtonOKClick can find an edit named in a refusal.
    auto margin = [this](const char* name, Caption caption, QGridLayout* grid, int row) {
        auto* label = new QLabel;
        label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
        captions_.Add(label, caption);
        auto* edit = new QLineEdit;
        edit->setObjectName(QString::fromLatin1(name));
        // One required digit, a fixed point and up to two more digits, so neither a sign nor a
        // second digit before the point can be typed. Because the point stays in the text,
        // MarginText has to deal with it.
        edit->setInputMask(QStringLiteral("9.00"));
        edit->setMaximumWidth(60);
        // The typed margin is corrected on leaving the edit or pressing Enter. Setting the text
        // from code does not send editingFinished again, so this cannot loop. Qt holds the signal
        // back while the required digit is missing, so a blank margin reaches Fields as it is.
        connect(edit, &QLineEdit::editingFinished, this,
                [edit] { edit->setText(ToQString(ClampMargin(FromQString(edit->text())))); });
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        return edit;
    };
    auto* printerGrid = new QGridLayout(printerBox);
    printerTop_ = margin("PrinterTop", {"Top(0 - 2.0)", "En haut(0 - 2.0)"}, printerGrid, 0);
    printerBottom_ =
        margin("PrinterBottom", {"Bottom(0 - 2.0)", "En bas(0 - 2.0)"}, printerGrid, 1);

    pageSizeBox_ = NamedBox("PageSizeLabel");
    pageSize_ = Radios(pageSizeBox_, 2);
    captions_.Add([this](const QString& t) { pageSizeBox_->setTitle(t); },
                  {"Paper Size", "Format de papier"});
    captions_.Add(pageSize_->button(0), {"Letter (8.5 x 11)", "Lettre (8.5 x 11)"});
    pageSize_->button(1)->setText(QStringLiteral("A4"));

    auto* reports = new QVBoxLayout;
    // The page takes its boxes by the prefix of their names, in table order. A new "Report_" entry
    // therefore appears here by itself, while one with another name must be placed on a page by
    // hand.
    for (const SetupCheckBox& box : SetupCheckBoxes())
        if (box.name.starts_with("Report_")) reports->addWidget(CheckBox(box.name));
    reports->addStretch(1);
    auto* side = new QVBoxLayout;
    side->addWidget(printerBox);
    side->addWidget(pageSizeBox_);
    side->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(reports, 2);
    layout->addLayout(side, 1);
    return page;
}

QWidget* TSetupForm::BuildFeesPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout;
    for (int fee = 1; fee <= kFeeCount; ++fee) {
        // Fees are numbered from 1 on screen and in the object names, but from 0 in the arrays:
        // "Fee1" is fees_[0].
        const size_t i = static_cast<size_t>(fee - 1);
        // Fees 1-5 in the left column, 6-10 in the right one, as on the printed sheets.
        const int row = (fee - 1) % 5;
        // A fee takes four grid columns (label, check box, name, amount), so the right half starts
        // at column 4. Fee 7 lands in row (7 - 1) % 5 = 1, with its label in column 4 and its
        // amount in column 7.
        const int col = fee <= 5 ? 0 : 4;
        feeLabels_[i] = new QLabel;
        feeLabels_[i]->setObjectName(QStringLiteral("FeeLabel%1").arg(fee));
        feeAutomatic_[i] = new QCheckBox;
        feeAutomatic_[i]->setObjectName(QStringLiteral("FeeAuto%1").arg(fee));
        // The entry fees follow the events entered; only the club and late fees are chosen here.
        feeAutomatic_[i]->setEnabled(fee > kEntryFeeCount);
        feeNames_[i] = new QLabel;
        feeNames_[i]->setObjectName(QStringLiteral("FeeName%1").arg(fee));
        fees_[i] = new QLineEdit;
        fees_[i]->setObjectName(QStringLiteral("Fee%1").arg(fee));
        fees_[i]->setMaximumWidth(90);
        fees_[i]->setAlignment(Qt::AlignRight);
        grid->addWidget(feeLabels_[i], row, col);
        grid->addWidget(feeAutomatic_[i], row, col + 1);
        grid->addWidget(feeNames_[i], row, col + 2);
        grid->addWidget(fees_[i], row, col + 3);
    }
    // Columns 2 and 6 hold the fee names of the two halves. The minimum keeps the amounts in place
    // when the names are short or empty.
    grid->setColumnMinimumWidth(2, 110);
    grid->setColumnMinimumWidth(6, 110);
    auto* applyFees = new QLabel;
    applyFees->setObjectName(QStringLiteral("ApplyFees"));
    captions_.Add(applyFees, {"Apply these fees to new participants",
                              "Appliquer les frais aux nouveaux participants"});
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(applyFees);
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}

QWidget* TSetupForm::BuildFiguresPage() {
    auto* page = new QWidget;
    // Column 0 holds a "1" or "0" telling whether the group's figures are complete, column 1 the
    // group's name. Group n is grid row n but view row n - 1, because grid row 0 is not among the
    // view's rows.
    groupListModel_ = new FlagGridModel(groupList_, {0}, this);
    groupListView_ = new StringGridView;
    groupListView_->setObjectName(QStringLiteral("GridFiguresList"));
    groupListView_->SetGridModel(groupListModel_);
    groupListView_->horizontalHeader()->hide();
    groupListModel_->SetColWidth(0, 24);
    groupListModel_->SetColWidth(1, 141);
    groupListView_->setFixedWidth(kGroupListWidth);
    // A view gets a new selection model when its model is set, so this connection has to follow
    // SetGridModel.
    connect(groupListView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The flag selecting_ mutes this while FormShow places the selection itself and
                // then shows the figures once.
                if (!selecting_ && current.isValid()) ShowGroupFigures(current.row());
            });
    selectGroupsFirst_ = new QLabel(QStringLiteral("Select some groups first!"));
    selectGroupsFirst_->setObjectName(QStringLiteral("SelectGroupsFirst"));

    // The model gets a function rather than a value, so it follows the setting in the competition.
    // The check box on the Language page counts here only after it has been applied.
    figuresModel_ = new FigureNamesModel(
        groupFigures_, SetupFigureCol::Name,
        [this] { return competition_.main.Settings.OtherLanguage; }, this);
    figuresView_ = new StringGridView;
    figuresView_->setObjectName(QStringLiteral("GridFigures"));
    figuresView_->SetGridModel(figuresModel_);
    figuresModel_->SetColWidth(SetupFigureCol::Code, 40);
    figuresModel_->SetColWidth(SetupFigureCol::DD, 30);
    figuresModel_->SetColWidth(SetupFigureCol::Name, 220);
    figuresView_->horizontalHeader()->setStretchLastSection(true);
    // Without mouse tracking the view sends entered only while a button is held down, and the hand
    // cursor and the tip would not appear on plain hovering.
    figuresView_->setMouseTracking(true);
    connect(figuresView_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& at) {
        // The view counts its rows without the heading, the grid with it, so the row is converted
        // before it is used on groupFigures_.
        RunCommand(ui_, [this, at] { GridFiguresDblClick(figuresModel_->GridRow(at.row())); });
    });
    connect(figuresView_, &QAbstractItemView::entered, this, [this](const QModelIndex& at) {
        figuresView_->setCursor(at.isValid() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        // The tip is worded on each entry from the current language_, so it follows a change of
        // language without a place in captions_.
        figuresView_->setToolTip(at.isValid() ? (language_ == kFrench
                                                     ? QStringLiteral("double clic pour modifier")
                                                     : QStringLiteral("double click to edit"))
                                              : QString());
    });

    auto* select = NamedBox("GroupBoxSelect");
    captions_.Add([select](const QString& t) { select->setTitle(t); },
                  {"Select a Group", "Sélectionner une groupe"_w});
    auto* selectLayout = new QVBoxLayout(select);
    // The list and the label share the box: PageChange shows the list when at least one group is
    // checked and the label when none is.
    selectLayout->addWidget(groupListView_, 1);
    selectLayout->addWidget(selectGroupsFirst_);

    auto* hint = new QLabel;
    hint->setObjectName(QStringLiteral("Labeldblclick"));
    captions_.Add(hint, {"double click to edit. Delete to clear",
                         "double clic pour modifier. Delete pour effacer"});
    QPushButton* copy = NamedButton("ButtonCopy");
    captions_.Add(copy, {"Copy", "Copier"});
    paste_ = NamedButton("ButtonPaste");
    captions_.Add(paste_, {"Paste", "Coller"});
    // There is nothing to paste until the first copy. After that the button stays enabled, so one
    // copy can go to several groups.
    paste_->setEnabled(false);
    QPushButton* fina = NamedButton("ButtonFINA");
    fina->setText(QStringLiteral("    Get from \nWorld Aquatics"));
    QPushButton* usa = NamedButton("ButtonUSA");
    usa->setText(QStringLiteral("Get from USA"));
    connect(copy, &QPushButton::clicked, this, &TSetupForm::ButtonCopyClick);
    connect(paste_, &QPushButton::clicked, this, &TSetupForm::ButtonPasteClick);
    connect(fina, &QPushButton::clicked, this,
            [this] { RunCommand(ui_, [this] { ButtonFINAClick(); }); });
    connect(usa, &QPushButton::clicked, this,
            [this] { RunCommand(ui_, [this] { ButtonUSAClick(); }); });
    for (QPushButton* button : {copy, paste_, fina, usa}) button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {copy, paste_, fina, usa}) buttons->addWidget(button);
    buttons->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(figuresView_, 1);
    right->addWidget(hint);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(select);
    layout->addLayout(right, 1);
    return page;
}

QWidget* TSetupForm::BuildFiguresListPage() {
    auto* page = new QWidget;
    auto* box = NamedBox("DDGroupBox");
    captions_.Add([box](const QString& t) { box->setTitle(t); },
                  {"Figures List in use (*.tws)", "Liste des figures à utiliser (*.tws)"_w});
    figuresList_ = new QLineEdit;
    figuresList_->setObjectName(QStringLiteral("DDListInUse"));
    auto* browse = new QToolButton;
    browse->setText(QStringLiteral("..."));
    connect(browse, &QToolButton::clicked, this, [this] {
        // The file dialog opens in the folder of the file now in use, which is often where the
        // next one lies too.
        const QString start = QFileInfo(figuresList_->text()).absolutePath();
        const QString chosen = QFileDialog::getOpenFileName(
            this, QStringLiteral("Display File"), start, QStringLiteral("DD file (*.tws)"));
        // A cancelled file dialog returns an empty text, and the edit keeps what it had. A chosen
        // path is only text until Apply, where RefuseFiguresList judges it.
        if (!chosen.isEmpty()) figuresList_->setText(chosen);
    });
    auto* row = new QHBoxLayout(box);
    row->addWidget(figuresList_, 1);
    row->addWidget(browse);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(box);
    layout->addStretch(1);
    return page;
}

QWidget* TSetupForm::BuildXmlPage() {
    auto* page = new QWidget;
    xmlBox_ = NamedBox("XMLDisplayOption");
    xmlBox_->setTitle(QStringLiteral("XML Ranking Option"));
    xmlOption_ = Radios(xmlBox_, 2);
    xmlOption_->button(0)->setText(QStringLiteral("Routine Order"));
    xmlOption_->button(1)->setText(QStringLiteral("Overall Order (Combined)"));
    connect(xmlOption_, &QButtonGroup::idClicked, this, [this] { LanguageModeClick(); });
    auto* text = new QLabel(QStringLiteral(
        "The software automatically creates Standings.xml \neach time you navigate scoring.\n"
        "Link your graphics package to this file for live competition data."));
    QPushButton* folder = NamedButton("MyLocalDataButton");
    folder->setText(QStringLiteral("Click here to access the Standings.xml folder"));
    // The folder is read at the click, not when the page is built, so the button opens the data
    // folder of that moment.
    connect(folder, &QPushButton::clicked, this,
            [this] { shell_.OpenFolder(competition_.main.DataFolder); });
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(text);
    layout->addWidget(folder, 0, Qt::AlignLeft);
    layout->addWidget(xmlBox_);
    layout->addStretch(1);
    return page;
}

// ---- Showing ----

int TSetupForm::Open() {
    // The fields are filled afresh before each run, so the same dialog can be opened repeatedly
    // and does not carry over edits left in the widgets by a cancelled run.
    FormShow();
    return exec();
}

void TSetupForm::FormShow() {
    MainFormStore& store = competition_.main;
    modeChanged_ = false;
    // Taken before the user can touch the groups, since reject has nothing else to restore them
    // from.
    snapshot_ = TakeSetupSnapshot(store);
    // The separator is passed in because the fee texts are shown in the system's notation.
    const SetupFields fields = OpenSetup(store, SystemDecimalSeparator());
    // Has to precede ShowFields: it sets language_, by which ShowFields picks the event names. It
    // also refills both check lists, so the marks from fields must come after it.
    TranslateCaptions(fields.language);
    ShowFields(fields);
    RefreshGroupLists(AlternateNames(store));
    ShowMemberCounts();
    // The row may already be current, in which case Qt reports no change. The figures are
    // therefore shown by the explicit call below, and the signal is muted so that they are not
    // shown twice.
    selecting_ = true;
    groupListView_->setCurrentIndex(groupListModel_->index(0, 1));
    selecting_ = false;
    ShowGroupFigures(0);
    // A dialog opened again starts on the Language page, whichever page it was left on.
    pages_->setCurrentIndex(0);
}

void TSetupForm::ShowFields(const SetupFields& fields) {
    SetChecked(outputFormat_, fields.outputFormat);
    SetChecked(languageMode_, fields.language);
    SetChecked(countryMode_, fields.countryMode);
    // Both lengths are checked because the boxes and the stored flags come from different places;
    // the index is the position in SetupCheckBoxes.
    for (size_t i = 0; i < checks_.size() && i < fields.checks.size(); ++i)
        checks_[i]->setChecked(fields.checks[i]);
    ageGroupMode_->setCurrentIndex(fields.ageGroupMode);
    // Remembered so that choosing this mode again in the combo box is not taken for a change.
    shownMode_ = fields.ageGroupMode;
    std::vector<bool> events(fields.events.begin(), fields.events.end());
    std::vector<std::string> eventNames;
    // The comparison picks the index: names[1] for French, names[0] for all else.
    for (const Events& event : competition_.main.EventTable)
        eventNames.push_back(event.names[static_cast<size_t>(language_ == kFrench)]);
    FillCheckList(events_, eventNames, events);
    instances_->setValue(fields.instances);
    scoringRules_->setCurrentIndex(fields.scoringRules);
    printerTop_->setText(ToQString(fields.printerTop));
    printerBottom_->setText(ToQString(fields.printerBottom));
    SetChecked(pageSize_, fields.pageSize);
    for (size_t i = 0; i < fees_.size(); ++i) {
        fees_[i]->setText(ToQString(fields.feeTexts[i]));
        feeAutomatic_[i]->setChecked(fields.feeAutomatic[i]);
        feeNames_[i]->setText(ToQString(fields.feeNames[i]));
    }
    figuresList_->setText(ToQString(fields.figuresList));
    SetChecked(xmlOption_, fields.xmlFormat);
}

SetupFields TSetupForm::Fields() const {
    SetupFields fields;
    // With no button checked checkedId gives -1, which max turns into 0, the first choice. The
    // other radio groups below are read the same way.
    fields.language = std::max(languageMode_->checkedId(), 0);
    fields.outputFormat = std::max(outputFormat_->checkedId(), 0);
    fields.countryMode = std::max(countryMode_->checkedId(), 0);
    for (QCheckBox* box : checks_) fields.checks.push_back(box->isChecked());
    fields.ageGroupMode = ageGroupMode_->currentIndex();
    // The count is limited on both sides: by the items in the list and by the size of the array.
    // List item i stands for AgeGroupTable[i + 1].
    for (int i = 0; i < groups_->count() && i < kAgeGroupCount; ++i)
        fields.groups[static_cast<size_t>(i)] = groups_->item(i)->checkState() == Qt::Checked;
    for (int i = 0; i < events_->count() && i < kEventTypeCount; ++i)
        fields.events[static_cast<size_t>(i)] = events_->item(i)->checkState() == Qt::Checked;
    fields.instances = instances_->value();
    fields.scoringRules = scoringRules_->currentIndex();
    fields.printerTop = MarginText(printerTop_);
    fields.printerBottom = MarginText(printerBottom_);
    fields.pageSize = std::max(pageSize_->checkedId(), 0);
    for (size_t i = 0; i < fees_.size(); ++i) {
        // The amounts are passed on as typed; whether they are acceptable is decided by
        // RefuseSetupFields.
        fields.feeTexts[i] = FromQString(fees_[i]->text());
        fields.feeAutomatic[i] = feeAutomatic_[i]->isChecked();
        fields.feeNames[i] = FromQString(feeNames_[i]->text());
    }
    fields.figuresList = FromQString(figuresList_->text());
    fields.xmlFormat = std::max(xmlOption_->checkedId(), 0);
    return fields;
}

// Switches the dialog to a language without storing it. What is registered in captions_ changes
// through Apply; the window title, the grid texts, the fee labels and the two check lists are not
// in there and are done one by one. Where CaptionFor yields nothing, the old text stays.
void TSetupForm::TranslateCaptions(int language) {
    // Set first, because FillCheckLists at the end picks the event names by it.
    language_ = language;
    captions_.Apply(language);
    if (auto title = CaptionFor({"Competition Setup", "Établir la compétition"_w}, language))
        setWindowTitle(CaptionText(*title));
    // Row 0 of the statistics holds the heading, so caption 0 belongs to row 1 and caption 3 to
    // row 4.
    for (int row = 1; row <= 4; ++row)
        if (auto text = CaptionFor(kStatRows[size_t(row - 1)], language))
            stats_.SetCell(0, row, std::string(*text));
    if (auto text = CaptionFor({"Count", "Nombre"}, language))
        stats_.SetCell(1, 0, std::string(*text));
    statsModel_->GridChanged();
    // The heading row is the same in both languages, and the figures of the group shown, in rows 1
    // to 4, are left alone.
    groupFigures_.SetRow(0, {"Code", "DD", "Figure"});
    figuresModel_->GridChanged();
    const bool french = language == kFrench;
    for (int fee = 1; fee <= kFeeCount; ++fee)
        feeLabels_[size_t(fee - 1)]->setText(
            (french ? QStringLiteral("Frais #%1") : QStringLiteral("Fee #%1")).arg(fee));
    FillCheckLists();
}

// Both lists are rebuilt from the store, names and marks alike: a mark shows the inUse flag of its
// group or event.
void TSetupForm::FillCheckLists() {
    if (!groups_ || !events_) return;
    const MainFormStore& store = competition_.main;
    std::vector<bool> groups;
    for (const AgeGroups& group : store.AgeGroupTable) groups.push_back(group.inUse);
    FillCheckList(groups_, AlternateNames(store), groups);
    std::vector<std::string> names;
    std::vector<bool> events;
    for (const Events& event : store.EventTable) {
        names.push_back(event.names[static_cast<size_t>(language_ == kFrench)]);
        events.push_back(event.inUse);
    }
    FillCheckList(events_, names, events);
}

// Puts the given names into both group lists and also into each group's spareName, so it changes
// the store as well as the screen. The names must cover all kAgeGroupCount groups, names[0] being
// that of AgeGroupTable[1].
void TSetupForm::RefreshGroupLists(const std::vector<std::string>& names) {
    MainFormStore& store = competition_.main;
    std::vector<bool> inUse;
    for (const AgeGroups& group : store.AgeGroupTable) inUse.push_back(group.inUse);
    FillCheckList(groups_, names, inUse);
    groupList_.SetCell(0, 0, "");
    for (int n = 1; n <= kAgeGroupCount; ++n) {
        AgeGroups& group = store.AgeGroupTable[n];
        group.spareName = names[static_cast<size_t>(n - 1)];
        groupList_.SetRow(n, {GroupFiguresComplete(group) ? "1" : "0", group.spareName});
    }
    groupListModel_->GridChanged();
    // A long group name widens its column, and the list with it beyond its designed width.
    groupListView_->WidenToText(1);
    // Adds up both columns, the frame, a scroll bar and 8 pixels of slack. With a frame of 1 and a
    // scroll bar of 16, columns of 24 and 141 need 191, so the list keeps its 200; a name column
    // of 180 needs 230 and widens it.
    groupListView_->setFixedWidth(std::max(
        kGroupListWidth, groupListModel_->ColWidth(0) + groupListModel_->ColWidth(1) +
                             2 * groupListView_->frameWidth() +
                             groupListView_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8));
    // Only the groups in use are listed.
    for (int n = 1; n <= kAgeGroupCount; ++n) {
        groupListView_->setRowHidden(n - 1, !store.AgeGroupTable[n].inUse);
        // Hidden rows get the height too, so that a row which PageChange reveals later looks like
        // the others.
        groupListView_->setRowHeight(n - 1, kGroupRowHeight);
    }
}

void TSetupForm::ShowMemberCounts() {
    const MembershipFormStore& members = competition_.members;
    int row = 1;
    // One row of each grid is its heading and is not counted: 13 rows show as 12. A grid without
    // rows would give -1, which max turns into 0.
    for (const StringGrid* grid : {&members.GridAllClubs, &members.GridAllSwimmers,
                                   &members.GridAllCoaches, &members.GridAllJudges})
        stats_.SetCell(1, row++, std::to_string(std::max(grid->RowCount() - 1, 0)));
    statsModel_->GridChanged();
}

// The wizard leaves the lists it downloaded in the data folder; the lists in memory take them.
void TSetupForm::DownloadMembershipClick() {
    // The result tells whether a judges list came with the download, and LoadJudgeList is told so.
    // The callback is called untested, so the owner of the dialog must supply it.
    const bool judgesDownloaded = neighbours_.downloadMembership();
    LoadClubLists(competition_, ui_);
    LoadSwimmerList(competition_, ui_);
    LoadCoachList(competition_, ui_);
    LoadJudgeList(competition_, ui_, judgesDownloaded);
    BuildJudgesGrid(competition_);
    ShowMemberCounts();
}

// ---- Apply and Cancel ----

void TSetupForm::ButtonOKClick() {
    // Both checks work on this one reading of the widgets, and ApplySetup gets the very same
    // fields. A refusal leaves the dialog open with the user's entries in place.
    const SetupFields fields = Fields();
    if (const std::optional<SetupRefusal> refusal = RefuseSetupFields(fields)) {
        // The page is brought to the front first, because an edit on a hidden page could not be
        // seen to take the focus. If the refusal names no line edit of this dialog, only the page
        // changes.
        pages_->setCurrentIndex(refusal->tab);
        if (auto* edit = findChild<QLineEdit*>(ToQString(refusal->control))) edit->setFocus();
        ui_.Message(MessageKind::Warning, refusal->message);
        return;
    }
    if (const std::optional<Bilingual> refused =
            RefuseFiguresList(competition_.main, fields.figuresList)) {
        ui_.Message(MessageKind::Warning, *refused);
        return;
    }
    ApplySetup(competition_, fields);
    // The new mode is now part of the applied setup, so there is nothing left to take back.
    modeChanged_ = false;
    accept();
    // Optional. It runs after accept has closed the dialog but before Open returns, since exec
    // cannot return until this handler has finished.
    if (neighbours_.applied) neighbours_.applied();
}

void TSetupForm::ButtonCancelClick() { reject(); }

// Qt also calls this for Escape and for the window's close button, so these ways out restore the
// groups just as the Cancel button does.
void TSetupForm::reject() {
    // A new age-group mode took effect at once; cancelled, the groups are the ones in use again.
    if (modeChanged_) RestoreSetupSnapshot(competition_.main, snapshot_);
    modeChanged_ = false;
    QDialog::reject();
}

// The dialog changes language at the click, as a preview. The choice itself is stored with the
// other fields on Apply, and the next FormShow starts from the stored language again.
void TSetupForm::LanguageModeClick() { TranslateCaptions(std::max(languageMode_->checkedId(), 0)); }

// ---- Groups page ----

void TSetupForm::AgeGroupModeChange(int mode) {
    // Unlike most fields the mode is written at once, because the group names listed depend on it.
    // Setting modeChanged_ is what makes reject bring the snapshot back.
    shownMode_ = mode;
    ChangeAgeGroupMode(competition_.main, mode);
    modeChanged_ = true;
    RefreshGroupLists(ModeNames(competition_.main));
}

void TSetupForm::ResetGroupsClick() {
    if (ui_.Ask({"Press OK to reset all groups", "Press OK to reset all groups"},
                Buttons::OkCancel) == Answer::Cancel)
        return;
    // The store is reset first, as ModeNames reads the names from it; RefreshGroupLists then
    // carries them to both lists and to spareName.
    ResetGroupNames(competition_.main);
    RefreshGroupLists(ModeNames(competition_.main));
}

void TSetupForm::RenameGroupClick() {
    // No group is selected after the list has been refilled, and currentRow is then -1.
    const int index = groups_->currentRow();
    if (index < 0) return;
    MainFormStore& store = competition_.main;
    // The prompt starts with the present name. The list counts from 0 and the table from 1: item 2
    // is AgeGroupTable[3].
    const std::optional<std::string> answer = ui_.InputText(
        kRenameGroupCaption, kRenameGroupPrompt, store.AgeGroupTable[index + 1].spareName);
    if (!answer) return;
    switch (RenameSetupGroup(store, index, *answer)) {
        case GroupRename::Duplicate:
            ui_.Message(MessageKind::Information, kGroupExists);
            return;
        case GroupRename::Unchanged:
            return;
        case GroupRename::Renamed:
            // Only the renamed entry is changed in the two lists. A full RefreshGroupLists would
            // set the marks from inUse again and lose those the user has just made.
            groups_->item(index)->setText(ToQString(*answer));
            groupList_.SetCell(1, index + 1, *answer);
            groupListModel_->GridChanged();
            return;
    }
}

void TSetupForm::UncheckAllClick() {
    // Only the marks on screen go; the groups' inUse flags keep their values until Apply.
    for (int i = 0; i < groups_->count(); ++i) groups_->item(i)->setCheckState(Qt::Unchecked);
}

// ---- Figures page ----

void TSetupForm::PageChange(int page) {
    // Other pages need no preparation. This one must follow the marks as they now stand on the
    // Groups page, which may differ from the inUse flags in the store.
    if (page != kFiguresPage) return;
    int first = -1;
    for (int i = 0; i < groups_->count() && i < kAgeGroupCount; ++i) {
        const bool checked = groups_->item(i)->checkState() == Qt::Checked;
        groupListView_->setRowHidden(i, !checked);
        // Remembers the topmost checked group. With items 2 and 5 checked, rows 2 and 5 show and 2
        // is selected; with none checked first stays -1.
        if (checked && first < 0) first = i;
    }
    groupListView_->setVisible(first >= 0);
    selectGroupsFirst_->setVisible(first < 0);
    if (first >= 0) {
        groupListView_->setCurrentIndex(groupListModel_->index(first, 1));
        // Called outright because the row may have been current already, and then the selection
        // signal does not come.
        ShowGroupFigures(first);
    }
}

// Gives the view row, counted from 0, or -1 for none. A row stays current in Qt after it has been
// hidden, so without the second test figures could be stored for a group that is no longer
// checked.
int TSetupForm::SelectedGroup() const {
    const QModelIndex current = groupListView_->currentIndex();
    if (!current.isValid() || groupListView_->isRowHidden(current.row())) return -1;
    return current.row();
}

void TSetupForm::ShowGroupFigures(int row) {
    if (row < 0 || row >= kAgeGroupCount) return;
    // The tw:: is needed: inside the class the plain name would find this method and not the free
    // function that fills the grid.
    tw::ShowGroupFigures(competition_.main.AgeGroupTable[row + 1], groupFigures_);
    figuresModel_->GridChanged();
}

// Writes the figures on screen to the selected group at once, without waiting for Apply, and
// brings its completeness flag in the group list up to date. The methods that edit groupFigures_
// end here, which is also where the figures view learns of their changes.
void TSetupForm::StoreGroupFigures() {
    const int row = SelectedGroup();
    if (row < 0) return;
    AgeGroups& group = competition_.main.AgeGroupTable[row + 1];
    tw::StoreGroupFigures(groupFigures_, group);
    groupList_.SetCell(0, row + 1, GroupFiguresComplete(group) ? "1" : "0");
    groupListModel_->GridChanged();
    figuresModel_->GridChanged();
}

void TSetupForm::GridFiguresDblClick(int row) {
    // Row 0 is the heading and a group has four figures, so only rows 1 to 4 can be edited.
    // Without a picker a double click does nothing.
    if (row < 1 || row > 4 || !neighbours_.figurePicker) return;
    const std::optional<FigureRecord> figure = neighbours_.figurePicker().PickFigure();
    if (!figure) return;
    groupFigures_.SetRow(row, {figure->code, figure->dd, figure->description});
    StoreGroupFigures();
}

void TSetupForm::DeleteFigureRow() {
    const QModelIndex current = figuresView_->currentIndex();
    if (!current.isValid()) return;
    const int row = figuresModel_->GridRow(current.row());
    if (row < 1 || row > 4) return;
    groupFigures_.SetRow(row, {"", "", ""});
    StoreGroupFigures();
    // Moves on to the next figure, from row 1 to 2 and from 4 back to 1, so pressing Delete four
    // times clears the whole group.
    const int next = row == 4 ? 1 : row + 1;
    figuresView_->setCurrentIndex(figuresModel_->index(figuresModel_->ModelRow(next), 0));
}

// Takes the four figures as shown, without the heading row. They are kept apart from
// groupFigures_, which is overwritten as soon as another group is selected.
void TSetupForm::ButtonCopyClick() {
    std::array<std::array<std::string, 3>, 4> copy;
    for (int row = 1; row <= 4; ++row)
        for (int col = 0; col < 3; ++col)
            copy[size_t(row - 1)][size_t(col)] = groupFigures_.Cell(col, row);
    figureCopy_ = copy;
    paste_->setEnabled(true);
}

void TSetupForm::ButtonPasteClick() {
    if (!figureCopy_) return;
    for (int row = 1; row <= 4; ++row)
        for (int col = 0; col < 3; ++col)
            groupFigures_.SetCell(col, row, (*figureCopy_)[size_t(row - 1)][size_t(col)]);
    // The figures go to the group selected now: copied from group 1 and pasted with group 3
    // selected, they end up in AgeGroupTable[3].
    StoreGroupFigures();
}

void TSetupForm::ButtonFINAClick() { FillBuiltInFigures(FigureRules::WorldAquatics); }

void TSetupForm::ButtonUSAClick() { FillBuiltInFigures(FigureRules::Usa); }

void TSetupForm::FillBuiltInFigures(FigureRules rules) {
    const int row = SelectedGroup();
    if (row < 0) {
        ui_.Message(MessageKind::Information, "Select a group please");
        groupListView_->setFocus();
        return;
    }
    // The set is looked up by the group's name as listed, so a renamed group is matched by its new
    // name.
    const std::optional<FigureSetMatch> match = MatchFigureSet(groupList_.Cell(1, row + 1), rules);
    if (!match) {
        ui_.Message(MessageKind::Information,
                    "Sorry, we could not find any figures for this group.\r"
                    "Please select the figures manually.");
        return;
    }
    // Writes to the grid only. The group itself gets its figures from the StoreGroupFigures call
    // at the end, once all four rows are settled.
    auto put = [this](int figureRow, const BuiltInFigure& figure) {
        groupFigures_.SetRow(figureRow, {std::string(figure.code), std::string(figure.dd),
                                         std::string(figure.name)});
    };
    constexpr std::string_view kCaption = "Select the Figures";
    switch (match->kind) {
        case FigureSetMatch::Kind::Whole:
            for (int i = 0; i < 4; ++i) put(i + 1, match->whole[size_t(i)]);
            break;
        case FigureSetMatch::Kind::YouthChoice: {
            TFormHints& hints = neighbours_.hints();
            // The choice is read right after this call, from the same page that was shown.
            hints.ShowPage(match->page, kCaption);
            const FigureQuartet& set = YouthFigureSet(hints.Choice(match->page));
            for (int i = 0; i < 4; ++i) put(i + 1, set[size_t(i)]);
            break;
        }
        case FigureSetMatch::Kind::TwoStep: {
            put(1, match->fixed[0]);
            put(2, match->fixed[1]);
            // Shows the two fixed figures behind the window before the user is asked for the other
            // two.
            figuresModel_->GridChanged();
            TFormHints& hints = neighbours_.hints();
            // The option checked counts whichever button closes the window.
            hints.ShowPage(match->page, kCaption);
            // Keeps the index inside the options: with three of them, -1 becomes 0 and 5 becomes
            // 2. There must be at least one option, as clamp needs an upper bound that is not
            // below the lower one.
            const int option = std::clamp(hints.Choice(match->page), 0,
                                          static_cast<int>(match->options.size()) - 1);
            put(3, match->options[size_t(option)][0]);
            put(4, match->options[size_t(option)][1]);
            break;
        }
    }
    StoreGroupFigures();
}

void TSetupForm::keyReleaseEvent(QKeyEvent* event) {
    // A key held down sends repeated releases, and since DeleteFigureRow moves on each time, they
    // would clear one figure after another. On the other pages Delete has no effect here.
    if (!event->isAutoRepeat() && event->key() == Qt::Key_Delete &&
        pages_->currentIndex() == kFiguresPage)
        DeleteFigureRow();
    QDialog::keyReleaseEvent(event);
}

}  // namespace tw
