/*
 * Plays an electronic draw in a modal window, with the entries on the left and the start order
 * filling up on the right. The draw object owns both grids and picks the places; the window sets
 * the pace and shows the result. Perform prepares the draw, showing the window resets its
 * controls, and the Draw button starts a chain in which a timer calls PlaceNext for one entry at a
 * time until none is left. The builder's own list is not altered here, so the caller has to take
 * over an accepted order. A separate function chooses the file for saving or opening a draw.
 */
#include "entries/ui/draw_form.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "data/grid_layouts.h"
#include "entries/ui/team_grid_view.h"
#include "platform/dialogs/command.h"
#include "platform/grid/ui/string_grid_model.h"
#include "platform/text/ui/qt_text.h"

namespace tw {

namespace {

namespace Col = CompetingTeamsCol;

// The values double as the ids of the speed buttons, so they must keep the order of the captions
// in the constructor.
enum Pace { kSloMotion = 0, kOneByOne, kInstant };

constexpr Colour kGreenText{0x008000};

}  // namespace

// The draw takes its random numbers from the builder's generator through a captured reference, so
// the builder has to outlive the window.
TDrawForm::TDrawForm(TeamBuilder& builder, Ui& ui, QWidget* parent)
    : Dialog(parent), builder_(builder), ui_(ui), draw_([&builder](int n) {
          return builder.Random()(n);
      }) {
    setObjectName(QStringLiteral("DrawForm"));
    setWindowTitle(QStringLiteral("Perform the Draw, yes it is a performance."));
    setModal(true);
    resize(900, 620);
    auto* whole = new QVBoxLayout(this);
    headerLabel_ = Named(new QLabel(this), "HeaderLabel");
    QFont big = headerLabel_->font();
    big.setPointSize(big.pointSize() + 4);
    big.setBold(true);
    headerLabel_->setFont(big);
    whole->addWidget(headerLabel_);

    auto* grids = new QHBoxLayout;
    entryModel_ = new StringGridModel(draw_.GridEntryList, 1, this);
    drawModel_ = new StringGridModel(draw_.GridDraw, 1, this);
    // The look is worked out from the draw's current state whenever it is asked for, so a toggled
    // mark shows after a Refresh. Row 0 is the heading and is never marked.
    gridEntryList_ = MakeTeamGrid(this, "GridEntryList", entryModel_, [this](int c, int r) {
        TeamCellLook look = builder_.EntryCellLook(draw_.GridEntryList, c, r);
        if (r > 0 && draw_.Marked(r)) {
            look.textColour = kGreenText;
            look.bold = true;
        }
        return look;
    });
    gridDraw_ = MakeTeamGrid(this, "GridDraw", drawModel_, [this](int c, int r) {
        TeamCellLook look = builder_.EntryCellLook(draw_.GridDraw, c, r);
        // A place without a number has not been drawn yet, so its text and mark are blanked.
        if (r > 0 && draw_.GridDraw.Cell(Col::Number, r).empty()) {
            look.text.clear();
            look.mark = CellMark::None;
        }
        return look;
    });
    const auto column = [&](const char* caption, StringGridView* grid) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(QString::fromLatin1(caption), this));
        box->addWidget(grid, 1);
        grids->addLayout(box, 1);
    };
    column("Entry List (random order)", gridEntryList_);

    auto* middle = new QVBoxLayout;
    auto* instructions = new QLabel(
        QStringLiteral("If you do not want an entry to be first,\r\nDouble-click the entry.\r\n"
                       "Double-click again if you change your mind.\r\nWe will draw their order "
                       "first."),
        this);
    instructions->setWordWrap(true);
    middle->addWidget(instructions);
    rNumber_ = Named(new QLabel(QStringLiteral("-"), this), "RNumber");
    rNumber_->setAlignment(Qt::AlignCenter);
    rNumber_->setMinimumSize(140, 90);
    rNumber_->setStyleSheet(QStringLiteral("background: blue; color: white; font-size: 56px;"));
    middle->addWidget(rNumber_);
    auto* speed = Named(new QGroupBox(QStringLiteral("Draw Options"), this), "DrawSpeed");
    auto* speedItems = new QVBoxLayout(speed);
    drawSpeed_ = new QButtonGroup(this);
    int id = 0;
    for (const char* item : {"Slo Motion", "One by One", "Instant"}) {
        auto* radio = new QRadioButton(QString::fromLatin1(item), speed);
        drawSpeed_->addButton(radio, id++);
        speedItems->addWidget(radio);
    }
    drawSpeed_->button(kSloMotion)->setChecked(true);
    middle->addWidget(speed);
    buttonRandomize_ = Named(new QPushButton(QStringLiteral("Draw"), this), "ButtonRandomize");
    buttonRandomize_->setToolTip(QStringLiteral("Randomize this event (Electronic Draw)"));
    buttonOK_ = Named(new QPushButton(QStringLiteral("Accept"), this), "ButtonOK");
    buttonCancel_ = Named(new QPushButton(QStringLiteral("Discard"), this), "ButtonCancel");
    buttonSaveDraw_ = Named(new QPushButton(QStringLiteral("Save"), this), "ButtonSaveDraw");
    buttonSaveDraw_->setToolTip(QStringLiteral("Save this Draw"));
    for (QPushButton* button : {buttonRandomize_, buttonOK_, buttonCancel_, buttonSaveDraw_})
        middle->addWidget(button);
    middle->addStretch(1);
    grids->addLayout(middle);
    column("Start Order (after the draw)", gridDraw_);
    whole->addLayout(grids, 1);

    // Changes the displayed number twice a second while the window waits. It writes to the label
    // alone and places no entry.
    randomTimer_.setInterval(500);
    connect(&randomTimer_, &QTimer::timeout, this,
            [this] { rNumber_->setText(QString::number(draw_.DisplayNumber())); });
    // Fires once per start. PlaceNext starts it again when it has finished with an entry, so two
    // placings cannot overlap even if a message is open between them.
    paceTimer_.setSingleShot(true);
    connect(&paceTimer_, &QTimer::timeout, this, [this] { PlaceNext(); });
    connect(gridEntryList_, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) {
                // Marks are fixed while a draw is running, as they bear on the order being drawn.
                if (draw_.Drawing()) return;
                draw_.ToggleMark(entryModel_->GridRow(index.row()));
                Refresh();
            });
    connect(buttonRandomize_, &QPushButton::clicked, this, [this] { ButtonRandomizeClick(); });
    connect(buttonOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(buttonCancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Saves the drawn order, not the builder's list. Cancelling the file dialog gives no path, and
    // nothing is written.
    connect(buttonSaveDraw_, &QPushButton::clicked, this, [this] {
        if (const auto file = ChooseDrawFile(this, builder_, true))
            RunCommand(ui_, [&] { builder_.SaveDraw(*file, draw_.GridDraw); });
    });
}

// The draw must be prepared before exec, because showing the window already reads its grids and
// its count of entries.
bool TDrawForm::Perform(const QString& heading) {
    headerLabel_->setText(heading);
    draw_.Prepare(builder_.GridCompetingTeams);
    return exec() == QDialog::Accepted;
}

// Puts the window back to its starting state at each showing, so an order cannot be accepted or
// saved before a draw has been made. The number rolls only if at least two entries are not
// pre-swimmers; with fewer there is nothing to shuffle.
void TDrawForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    rNumber_->setText(QStringLiteral("-"));
    buttonOK_->setEnabled(false);
    buttonSaveDraw_->setEnabled(false);
    buttonRandomize_->setEnabled(true);
    LayoutGrids();
    Refresh();
    if (draw_.NonPreCount() > 1) randomTimer_.start();
}

// A hidden window is left alone, since showEvent lays the grids out when it appears.
void TDrawForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (isVisible()) LayoutGrids();
}

void TDrawForm::closeEvent(QCloseEvent* event) {
    randomTimer_.stop();
    paceTimer_.stop();
    QDialog::closeEvent(event);
}

// Both lists take the widths worked out from the entry list, so their columns match. Room for the
// scroll bar is set aside whether or not it shows, so its appearance does not cover the last
// column.
void TDrawForm::LayoutGrids() {
    const int listWidth =
        gridEntryList_->width() - 4 - gridEntryList_->verticalScrollBar()->sizeHint().width();
    const std::vector<int> widths = builder_.EntryColWidths(listWidth);
    for (StringGridModel* model : {entryModel_, drawModel_}) {
        for (int col = 0; col < Col::Count; ++col)
            model->SetColWidth(col, widths[static_cast<size_t>(col)]);
    }
    WidenClubColumns();
}

// The clubs' names show whole whatever the lists held when their widths were laid out: the
// entries may come after the window is first laid out, and the start order fills as it is drawn.
void TDrawForm::WidenClubColumns() {
    for (StringGridView* list : {gridEntryList_, gridDraw_}) WidenClubColumn(*list, builder_);
}

void TDrawForm::Refresh() {
    entryModel_->GridChanged();
    drawModel_->GridChanged();
    WidenClubColumns();
}

// The pause before the next entry. Slo Motion spends about 4 seconds on 20 entries, Instant about
// 0.2 seconds plus the painting. One by One needs no pause, as it shows a message for each entry.
// The speed is read again after each placing, so it can be changed during a draw.
int TDrawForm::PaceMilliseconds() const {
    switch (drawSpeed_->checkedId()) {
        case kSloMotion:
            return 200;
        case kInstant:
            return 10;
        default:
            return 0;
    }
}

// Starts a draw unless one is running. If Start refuses, the operator is told and the buttons stay
// enabled, so the marks can be changed and the draw tried again.
void TDrawForm::ButtonRandomizeClick() {
    if (draw_.Drawing()) return;
    randomTimer_.stop();
    rNumber_->setText(QStringLiteral("-"));
    const bool started = draw_.Start();
    Refresh();
    if (!started) {
        ui_.Message(MessageKind::Warning, std::string(kSomeoneFirst));
        return;
    }
    // Nothing can be accepted, saved or drawn again until every entry is placed.
    for (QPushButton* button : {buttonRandomize_, buttonOK_, buttonSaveDraw_})
        button->setEnabled(false);
    // A zero delay still waits for the event loop, so the first entry is placed after this method
    // has returned.
    paceTimer_.start(0);
}

// Places one entry per call and arms the timer for the next. An empty result from Next means that
// all are placed, and the chain ends by not starting the timer again.
void TDrawForm::PlaceNext() {
    const std::optional<ElectronicDraw::Placement> placed = draw_.Next();
    if (!placed) {
        Finish();
        return;
    }
    // Making the entry current highlights it and scrolls it into view. The draw reports a grid
    // row, which has to be converted to the model's row first.
    gridEntryList_->setCurrentIndex(
        entryModel_->index(entryModel_->ModelRow(placed->entryRow), Col::Club));
    rNumber_->setText(QString::number(placed->position));
    Refresh();
    // Shown after the Refresh, so the new place is already on the grid, and before the timer is
    // started, so the next entry waits until the message call returns.
    if (drawSpeed_->checkedId() == kOneByOne)
        ui_.Message(MessageKind::Information,
                    draw_.GridEntryList.Cell(Col::Number, placed->entryRow) +
                        " went to position: " + std::to_string(placed->position));
    paceTimer_.start(PaceMilliseconds());
}

// The Draw button comes back along with Accept and Save, so the operator may draw again instead of
// accepting.
void TDrawForm::Finish() {
    rNumber_->setText(QStringLiteral("-"));
    for (QPushButton* button : {buttonRandomize_, buttonOK_, buttonSaveDraw_})
        button->setEnabled(true);
}

// Serves both directions: saving proposes a name from the event's title, opening takes a file that
// exists. The result is empty when the operator cancels, and callers must check for that.
std::optional<std::filesystem::path> ChooseDrawFile(QWidget* parent, TeamBuilder& builder,
                                                    bool save) {
    const std::filesystem::path folder = builder.DrawsFolder();
    QFileDialog dialog(
        parent, save ? QStringLiteral("Save this Draw") : QStringLiteral("Open/Restore a Draw"),
        QString::fromStdString(folder.string()),
        QStringLiteral("Zor Tidewell Draw (*.drw);;All files (*.*)"));
    dialog.setObjectName(save ? QStringLiteral("SaveDrawDialog") : QStringLiteral("OpenDrawDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // Added to a name typed without an extension, so "solo" is saved as "solo.drw".
    dialog.setDefaultSuffix(QStringLiteral("drw"));
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.selectFile(QString::fromStdString(builder.ProposedDrawName()));
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return std::filesystem::path(dialog.selectedFiles().front().toStdString());
}

}  // namespace tw
