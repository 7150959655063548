/*
 * Runs the dialog in which a coach picks an acrobatic from a list or builds one from drop-downs.
 * Pick loads list and builder for one declaration, shows the controls that the event and edition
 * call for, and blocks until the dialog closes; PairCode or BuiltCode then gives the result. The
 * widgets work nothing out themselves: choices go to builder_, and its captions, hints, DD and
 * description are copied back. Filling widgets fires the same signals as a user's click, so busy_
 * is raised around it and the handlers return early.
 */
#include "cardeditor/ui/acro_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "cardeditor/acrobatic_picture.h"
#include "cardeditor/ui/ok_cancel_row.h"
#include "data/text_helpers.h"
#include "platform/text/ui/qt_text.h"

namespace tw::cardeditor {
namespace {

constexpr int kDropDownLines = 25;

// The table takes ownership of each item and deletes the one it replaces, so a row can be filled
// again and again. The row must already exist.
void Fill(QTableWidget* table, int row, const std::vector<std::string>& cells) {
    for (int col = 0; col < static_cast<int>(cells.size()); ++col)
        table->setItem(row, col, new QTableWidgetItem(ToQString(cells[static_cast<size_t>(col)])));
}

}  // namespace

TFormAcro::TFormAcro(const CardRules& rules, std::filesystem::path programFolder, QWidget* parent)
    : Dialog(parent), rules_(rules), programFolder_(std::move(programFolder)), builder_(rules) {
    setObjectName("FormAcro");
    // With CustomizeWindowHint the window asks only for the decorations listed, here a title
    // without the usual buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    searchBox_ = new QGroupBox("Search:");
    auto* searchLayout = new QHBoxLayout(searchBox_);
    searchEdit_ = new QLineEdit;
    searchEdit_->setObjectName("SearchEdit");
    searchLayout->addWidget(searchEdit_);
    left->addWidget(searchBox_);
    searchOrder_ = new QGroupBox("Search Order");
    auto* orderLayout = new QHBoxLayout(searchOrder_);
    orderCode_ = new QRadioButton("Code");
    orderCode_->setObjectName("RadioCode");
    auto* orderNumber = new QRadioButton("Number");
    orderNumber->setObjectName("RadioNumber");
    // Set before the signal is connected: OrderChanged would otherwise run now and use listAcros_,
    // which does not exist yet.
    orderCode_->setChecked(true);
    orderLayout->addWidget(orderCode_);
    orderLayout->addWidget(orderNumber);
    left->addWidget(searchOrder_);
    // Radio buttons in one group box exclude each other, so this single signal covers both: true
    // means Code was chosen, false means Number.
    connect(orderCode_, &QRadioButton::toggled, this, [this](bool byCode) {
        OrderChanged(byCode ? AcrobaticOrder::Code : AcrobaticOrder::Number);
    });
    listAcros_ = new QTableWidget(0, 5);
    listAcros_->setObjectName("ListAcros");
    listAcros_->setSelectionBehavior(QAbstractItemView::SelectRows);
    listAcros_->setSelectionMode(QAbstractItemView::SingleSelection);
    listAcros_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listAcros_->verticalHeader()->hide();
    listAcros_->verticalHeader()->setDefaultSectionSize(22);
    const bool earlier = rules.Ed().Earlier();
    listAcros_->setHorizontalHeaderLabels(
        {"Image", earlier ? "No" : "Code", earlier ? "Code" : "Level", "DD", "Description"});
    // The image name and the description are filled in but stay hidden; ShowAcroRow takes them
    // from list_.
    listAcros_->setColumnHidden(0, true);
    listAcros_->setColumnWidth(1, 60);
    listAcros_->setColumnWidth(2, 260);
    listAcros_->setColumnWidth(3, 60);
    listAcros_->setColumnHidden(4, true);
    listAcros_->setFixedWidth(60 + 260 + 60 + 24);
    listAcros_->setMinimumHeight(300);
    left->addWidget(listAcros_);
    top->addLayout(left);
    image1_ = new QLabel;
    image1_->setObjectName("Image1");
    image1_->setAlignment(Qt::AlignCenter);
    image1_->setMinimumSize(360, 300);
    top->addWidget(image1_, 1);
    layout->addLayout(top);

    groupBuild_ = new QGroupBox("Build My Own");
    auto* build = new QGridLayout(groupBuild_);
    // The builder counts its combos from 1, the arrays and layout columns from 0, hence k - 1
    // throughout. The lambda captures k by value because it outlives the loop.
    for (int k = 1; k <= AcroBuilder::kCombos; ++k) {
        auto* caption = new QLabel;
        caption->setObjectName(QStringLiteral("BuildCode%1").arg(k));
        auto* combo = new QComboBox;
        combo->setObjectName(QStringLiteral("BuildList%1").arg(k));
        combo->setMaxVisibleItems(kDropDownLines);
        combo->setMinimumWidth(70);
        build->addWidget(caption, 0, k - 1);
        build->addWidget(combo, 1, k - 1);
        buildCodes_[static_cast<size_t>(k - 1)] = caption;
        buildLists_[static_cast<size_t>(k - 1)] = combo;
        connect(combo, &QComboBox::currentIndexChanged, this,
                [this, k](int item) { ComboChanged(k, item); });
    }
    auto* bmLabel = new QLabel("BM");
    editBM_ = new QLineEdit;
    editBM_->setObjectName("EditBM");
    editBM_->setReadOnly(true);
    editBM_->setFixedWidth(60);
    auto* ddLabel = new QLabel("DD");
    editDD_ = new QLineEdit;
    editDD_->setObjectName("EditDD");
    editDD_->setReadOnly(true);
    editDD_->setFixedWidth(60);
    build->addWidget(bmLabel, 0, AcroBuilder::kCombos);
    build->addWidget(editBM_, 1, AcroBuilder::kCombos);
    build->addWidget(ddLabel, 0, AcroBuilder::kCombos + 1);
    build->addWidget(editDD_, 1, AcroBuilder::kCombos + 1);
    layout->addWidget(groupBuild_);

    // One row fewer than there are combos: the first combo has no definition, and combo k goes to
    // row k - 2.
    gridDefinition_ = new QTableWidget(AcroBuilder::kCombos - 1, 4);
    gridDefinition_->setObjectName("GridDefinition");
    gridDefinition_->setHorizontalHeaderLabels({"", "Mov.", "DD", "Description"});
    gridDefinition_->verticalHeader()->hide();
    gridDefinition_->verticalHeader()->setDefaultSectionSize(20);
    gridDefinition_->setColumnWidth(0, 44);
    gridDefinition_->setColumnWidth(1, 64);
    gridDefinition_->setColumnWidth(2, 48);
    gridDefinition_->horizontalHeader()->setStretchLastSection(true);
    gridDefinition_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Follows the section size of 20 set above; changing one without the other would cut rows off
    // or leave a gap.
    gridDefinition_->setFixedHeight(20 * (AcroBuilder::kCombos - 1) + 28);
    layout->addWidget(gridDefinition_);

    labelDesc_ = new QLabel;
    labelDesc_->setObjectName("LabelDesc");
    QFont big = labelDesc_->font();
    big.setPointSize(12);
    big.setBold(true);
    labelDesc_->setFont(big);
    layout->addWidget(labelDesc_);

    const auto [ok, cancel] = AddOkCancelRow(*this, layout);
    // The code is rebuilt before closing, so that BuiltCode matches the choices as they stand at
    // OK.
    connect(ok, &QPushButton::clicked, this, [this] {
        builder_.BuildCode();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The signal also carries the column and the previous cell; the lambda takes only the new
    // current row, which is -1 when there is none.
    connect(listAcros_, &QTableWidget::currentCellChanged, this,
            [this](int row) { ListRowChosen(row); });
    connect(searchEdit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (busy_) return;
        // Selecting a row fires currentCellChanged, so a hit also goes through ListRowChosen.
        // Without a hit the selection stays as it was.
        if (const auto row = FindAcrobaticByPrefix(list_, FromQString(text), order_))
            listAcros_->selectRow(*row);
        // Keeps the cursor in the search box, so that typing can go on after a hit.
        searchEdit_->setFocus();
    });
    setMinimumWidth(900);
}

// Table row n shows list_.rows[n], and the handlers and PairCode index list_ by table row, so any
// reordering of list_ must be followed by a refill. Callers raise busy_ first, because selectRow
// fires the selection signal.
void TFormAcro::FillList() {
    listAcros_->setRowCount(static_cast<int>(list_.rows.size()));
    for (int row = 0; row < static_cast<int>(list_.rows.size()); ++row) {
        const AcrobaticListRow& acro = list_.rows[static_cast<size_t>(row)];
        Fill(listAcros_, row, {acro.image, acro.no, acro.code, acro.dd, acro.description});
    }
    if (!list_.rows.empty()) listAcros_->selectRow(list_.selected);
}

// Rebuilds every combo from the builder's state. Must run with busy_ raised: clearing and
// refilling change the current index, and ComboChanged would pass those changes to the builder as
// choices.
void TFormAcro::FillCombos() {
    for (int k = 1; k <= AcroBuilder::kCombos; ++k) {
        const AcroBuilder::Combo& combo = builder_.combo(k);
        QComboBox* list = buildLists_[static_cast<size_t>(k - 1)];
        QLabel* caption = buildCodes_[static_cast<size_t>(k - 1)];
        list->clear();
        for (const std::string& item : combo.items) list->addItem(ToQString(item));
        // Comes after the items, since Qt selects the first item by itself when it is added to an
        // empty combo box.
        list->setCurrentIndex(combo.selected);
        list->setToolTip(ToQString(combo.hint));
        caption->setText(ToQString(combo.caption));
        caption->setToolTip(ToQString(combo.kindName));
        const bool shown = builder_.Shown(k);
        list->setVisible(shown);
        caption->setVisible(shown);
    }
}

// Shows what the builder last worked out, so BuildCode has to run before it. It leaves the combos'
// items and visibility alone; those belong to FillCombos.
void TFormAcro::ShowBuilt() {
    // Hints are copied again here because ComboChanged does not go through FillCombos.
    for (int k = 1; k <= AcroBuilder::kCombos; ++k)
        buildLists_[static_cast<size_t>(k - 1)]->setToolTip(ToQString(builder_.combo(k).hint));
    editBM_->setText(ToQString(builder_.BaseMarkText()));
    editDD_->setText(ToQString(builder_.DDText()));
    for (int k = 2; k <= AcroBuilder::kCombos; ++k) {
        const AcroBuilder::DefinitionRow& row = builder_.Definition(k);
        Fill(gridDefinition_, k - 2,
             {builder_.combo(k).caption, row.code, row.dd, row.description});
    }
    // In a pair event this label belongs to ShowAcroRow, which puts the list row's description
    // there.
    if (!pairEvent_) labelDesc_->setText(ToQString(builder_.Description()));
}

void TFormAcro::ShowAcroRow(int row) {
    if (row < 0 || row >= static_cast<int>(list_.rows.size())) return;
    const AcrobaticListRow& acro = list_.rows[static_cast<size_t>(row)];
    // A picture that is not there leaves the previous one in place.
    if (const auto picture = AcrobaticPicture(programFolder_, acro.image))
        image1_->setPixmap(QPixmap(QString::fromStdString(picture->string())));
    if (pairEvent_) labelDesc_->setText(ToQString(acro.description));
}

void TFormAcro::ComboChanged(int k, int item) {
    // An index of -1 means that the combo has no current item, so there is nothing to choose.
    if (busy_ || item < 0) return;
    builder_.Choose(k, item);
    builder_.BuildCode();
    ShowBuilt();
}

void TFormAcro::OrderChanged(AcrobaticOrder order) {
    order_ = order;
    // list_.selected still holds the row of the last fill, so the user's current row is stored
    // first; FillList selects from that field after the sort.
    if (const int row = listAcros_->currentRow(); row >= 0) list_.selected = row;
    busy_ = true;
    SortAcrobatics(list_, order);
    FillList();
    searchEdit_->clear();
    busy_ = false;
    searchEdit_->setFocus();
}

void TFormAcro::ListRowChosen(int row) {
    // Row changes made while the dialog is hidden are ignored as well; Pick sets up the first
    // display itself.
    if (busy_ || !isVisible()) return;
    ShowAcroRow(row);
    // Edition 2 takes a catalogued acrobatic apart into the builder.
    if (!pairEvent_ && row >= 0 && row < static_cast<int>(list_.rows.size())) {
        busy_ = true;
        // Called for its effect on the builder, so the returned DD is dropped. The combos are then
        // refilled from the new state, and only after that is the code built and shown.
        builder_.BuiltDD(list_.rows[static_cast<size_t>(row)].code, false);
        FillCombos();
        busy_ = false;
        builder_.BuildCode();
        ShowBuilt();
    }
}

// Can be called repeatedly: the list, the builder, the search text and the visibility are set anew
// each time, while the search order stays as last chosen. Returns true only when the dialog was
// accepted.
bool TFormAcro::Pick(const std::string& baseMark, const std::string& declared, bool pairEvent) {
    busy_ = true;
    pairEvent_ = pairEvent;
    setWindowTitle(ToQString("Select an Acrobatic or build your own : " + baseMark));
    searchEdit_->clear();
    const bool earlier = rules_.Ed().Earlier();
    // Outside edition 2 a group event has no list to pick from, so the list stays empty and the
    // builder stands alone.
    list_ = pairEvent
                ? PairAcrobaticList(rules_, declared)
                : (earlier ? GroupAcrobaticList(rules_, baseMark, declared) : AcrobaticList{});
    SortAcrobatics(list_, order_);
    FillList();
    std::string restored = declared;
    // With nothing declared the builder starts from the selected list row; if the list is empty
    // too, it starts blank.
    if (Trim(restored).empty() && !list_.rows.empty())
        restored = list_.rows[static_cast<size_t>(list_.selected)].code;
    builder_.Prepare(restored, baseMark, pairEvent);
    FillCombos();
    // A pair event shows the list without the builder, an edition 2 group event shows both, and
    // any other group event shows the builder with its definition grid.
    const bool listShown = pairEvent || earlier;
    listAcros_->setVisible(listShown);
    image1_->setVisible(listShown);
    searchBox_->setVisible(listShown);
    searchOrder_->setVisible(listShown && earlier);
    listAcros_->setColumnHidden(1, !earlier);  // only edition 2 numbers its acrobatics
    groupBuild_->setVisible(!pairEvent);
    gridDefinition_->setVisible(!pairEvent && !earlier);
    editBM_->setVisible(!earlier);
    // Lowered only once list and combos are complete; from here on changes count as the user's.
    busy_ = false;
    builder_.BuildCode();
    ShowBuilt();
    if (pairEvent) ShowAcroRow(0);
    // Sized after the visibility is settled, because the centring below needs the final size: for
    // an owner centred at (800, 450), a 900 by 600 dialog goes to (350, 150).
    adjustSize();
    if (QWidget* owner = parentWidget())
        move(owner->geometry().center() - QPoint(width() / 2, height() / 2));
    if (listShown) searchEdit_->setFocus();
    return exec() == QDialog::Accepted;
}

// Reads the list's current row, which is still there after the dialog has closed, and gives an
// empty string when no row is current.
std::string TFormAcro::PairCode() const {
    const int row = listAcros_->currentRow();
    return row < 0 || row >= static_cast<int>(list_.rows.size())
               ? std::string()
               : list_.rows[static_cast<size_t>(row)].code;
}

// The builder's description serves as the code; it is the same text that the label shows outside
// pair events.
std::string TFormAcro::BuiltCode() const { return builder_.Description(); }

}  // namespace tw::cardeditor
