/*
 * Shows the console connections to the operator and passes button presses on to whoever set the
 * form's callbacks. The connection table is borrowed: its owner changes the grid and then calls
 * GridChanged, while log lines, waiting addresses and refused logins are pushed in through their
 * own methods. Selecting a row stores its grid row in a property of the single-disconnect button,
 * which the click handler reads back. An extended panel holds the logs and waiting list and opens
 * by itself when a console asks to join. A second, separate window is a short notice that closes
 * on a timer.
 */
#include "devices/ui/clients_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "devices/console_batches.h"
#include "devices/consoles.h"
#include "platform/grid/ui/string_grid_model.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/text/ui/qt_text.h"

namespace tw {

namespace {

// A status on its colour; the selected row framed in green, every other cell in silver.
class ConnectionsDelegate : public QStyledItemDelegate {
public:
    // Keeps references to the grid and the model rather than copies, so both must outlive the
    // delegate.
    ConnectionsDelegate(const StringGrid& grid, const StringGridModel& model, QObject* parent)
        : QStyledItemDelegate(parent), grid_(grid), model_(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The view's row is not the grid's row; the model translates it, and Cell takes the column
        // first.
        const int row = model_.GridRow(index.row());
        const std::string& text = grid_.Cell(index.column(), row);
        QColor background = Qt::white;
        QColor foreground = Qt::black;
        if (index.column() == ConnectionCol::Status) {
            if (StatusActive(text)) {
                background = Qt::darkGreen;
                foreground = Qt::white;
            } else if (text == "Off") {
                background = Qt::red;
                foreground = Qt::white;
            } else if (text == "Testing") {
                background = Qt::yellow;
            }
        }
        // The painter is shared with the other cells of the view, so the pen set here is undone by
        // the restore at the end.
        painter->save();
        painter->fillRect(option.rect, background);
        painter->setPen(foreground);
        const int align = index.column() == ConnectionCol::Function ? Qt::AlignLeft
                                                                      : Qt::AlignHCenter;
        painter->drawText(option.rect.adjusted(3, 0, -3, 0), align | Qt::AlignVCenter,
                          ToQString(text));
        const bool selected = option.state & QStyle::State_Selected;
        painter->setPen(selected ? QColor(Qt::green) : QColor(Qt::lightGray));
        // A one-pixel outline is drawn one pixel beyond the rectangle's width and height, so
        // shrinking it by one keeps the frame inside its own cell.
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }

private:
    const StringGrid& grid_;
    const StringGridModel& model_;
};

// The object name is what style sheets and findChild look up, so it is kept apart from the
// caption, which can change while the form runs.
QPushButton* NamedButton(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

TClientsForm::TClientsForm(StringGrid& gridConnections, QWidget* parent)
    : QWidget(parent, Qt::Window), grid_(gridConnections) {
    setObjectName(QStringLiteral("ClientsForm"));
    setWindowTitle(QStringLiteral("Console Connections / Activity"));

    auto* narrow = new QWidget(this);
    // The 20 pixels are the left and right margins of 10 set on the outer layout below; change
    // them together or the column no longer fits the fixed window width.
    narrow->setFixedWidth(kNarrowWidth - 20);
    auto* left = new QVBoxLayout(narrow);
    left->setContentsMargins(0, 0, 0, 0);
    auto* required = new QLabel(QStringLiteral("Tallyo 3.0 or higher required"), narrow);
    required->setObjectName(QStringLiteral("LabelRequired"));
    required->setAlignment(Qt::AlignCenter);
    left->addWidget(required);

    model_ = new StringGridModel(grid_, 1, this);
    view_ = new StringGridView(narrow);
    view_->setObjectName(QStringLiteral("GridConnections"));
    view_->SetGridModel(model_);
    // A view does not take ownership of its delegate, so the view is passed as parent to have it
    // deleted. The model must already exist, because the delegate binds a reference to it.
    view_->setItemDelegate(new ConnectionsDelegate(grid_, *model_, view_));
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(18);
    for (const auto& [col, width] : {std::pair{0, 92}, {1, 96}, {2, 100}, {3, 56}})
        model_->SetColWidth(col, width);
    // Room for 22 rows at the 18-pixel section height set above, plus 4 pixels: 400 in all.
    view_->setMinimumHeight(22 * 18 + 4);
    // Setting a model gives a view a new selection model, so this connection has to come after
    // SetGridModel. It follows the current row, so keyboard movement updates the button just as a
    // click does.
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                GridConnectionsSelectCell(model_->GridRow(current.row()));
            });
    left->addWidget(view_);

    auto* buttons = new QGridLayout;
    connect_ = NamedButton("BConnect", "Connect Consoles", narrow);
    disconnect_ = NamedButton("BDisconnect", "Disconnect Consoles", narrow);
    disconnectSingle_ = NamedButton("BDisconnectSingle", "Disconnect one Console", narrow);
    extended_ = NamedButton("SpeedButton1", "Show Extended Info", narrow);
    extended_->setCheckable(true);
    auto* close = NamedButton("ButtonOK", "Close", narrow);
    buttons->addWidget(connect_, 0, 0);
    buttons->addWidget(disconnect_, 0, 1);
    buttons->addWidget(disconnectSingle_, 1, 0, 1, 2);
    buttons->addWidget(extended_, 2, 0);
    buttons->addWidget(close, 2, 1);
    left->addLayout(buttons);
    disconnect_->setEnabled(false);
    disconnectSingle_->setEnabled(false);
    // Row 0 stands for no console chosen; the click handler acts on rows above 0.
    disconnectSingle_->setProperty("row", 0);

    auto* ipBox = new QWidget(narrow);
    ipBox->setObjectName(QStringLiteral("IPAddressBox"));
    auto* ipLayout = new QVBoxLayout(ipBox);
    ipLayout->addWidget(new QLabel(QStringLiteral("All Consoles must connect"), ipBox), 0,
                        Qt::AlignHCenter);
    ipAddress_ = new QLabel(ipBox);
    ipAddress_->setObjectName(QStringLiteral("IPAddress"));
    QFont big = ipAddress_->font();
    big.setPointSize(20);
    big.setBold(true);
    ipAddress_->setFont(big);
    ipLayout->addWidget(ipAddress_, 0, Qt::AlignHCenter);
    ipLayout->addWidget(new QLabel(QStringLiteral("to this IP address"), ipBox), 0,
                        Qt::AlignHCenter);
    left->addWidget(ipBox);
    left->addStretch();

    extendedPanel_ = new QWidget(this);
    auto* right = new QVBoxLayout(extendedPanel_);
    right->setContentsMargins(0, 0, 0, 0);
    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel(QStringLiteral("Which Event"), extendedPanel_));
    discipline_ = new QComboBox(extendedPanel_);
    discipline_->setObjectName(QStringLiteral("DisciplineSelection"));
    // The order of the items is the value reported: index 0 is free, 1 is technical. They are
    // added before the index signal is connected, so filling the box does not call
    // onDisciplineChanged.
    discipline_->addItems({QStringLiteral("Free Routine"), QStringLiteral("Technical Routine")});
    options->addWidget(discipline_);
    hideSwimmers_ = new QCheckBox(QStringLiteral("Hide Swimmer/Team"), extendedPanel_);
    hideSwimmers_->setObjectName(QStringLiteral("HideSwimmers"));
    hideFeedback_ = new QCheckBox(QStringLiteral("Hide Previous Score Feedback"), extendedPanel_);
    hideFeedback_->setObjectName(QStringLiteral("HideFeedback"));
    options->addStretch();
    right->addLayout(options);
    auto* hiding = new QHBoxLayout;
    hiding->addWidget(hideSwimmers_);
    hiding->addWidget(hideFeedback_);
    hiding->addStretch();
    right->addLayout(hiding);
    logFile_ = new QPlainTextEdit(QStringLiteral("Activity Log"), extendedPanel_);
    logFile_->setObjectName(QStringLiteral("LogFile"));
    logFile_->setReadOnly(true);
    // Past 20000 lines the oldest are dropped, beginning with the heading, so a long event cannot
    // grow the log without bound. ActivityLines then returns just what is left.
    logFile_->setMaximumBlockCount(20000);
    scoresFile_ = new QPlainTextEdit(QStringLiteral("Scores"), extendedPanel_);
    scoresFile_->setObjectName(QStringLiteral("ScoresFile"));
    scoresFile_->setReadOnly(true);
    scoresFile_->setMaximumBlockCount(20000);
    right->addWidget(logFile_, 3);
    right->addWidget(scoresFile_, 2);
    auto* waitingRow = new QHBoxLayout;
    waiting_ = new QListWidget(extendedPanel_);
    waiting_->setObjectName(QStringLiteral("WaitingConsoles"));
    waiting_->setMaximumHeight(60);
    auto* admit = NamedButton("BAdmit", "Admit", extendedPanel_);
    auto* refuse = NamedButton("BRefuse", "Refuse", extendedPanel_);
    waitingRow->addWidget(new QLabel(QStringLiteral("Waiting"), extendedPanel_));
    waitingRow->addWidget(waiting_, 1);
    waitingRow->addWidget(admit);
    waitingRow->addWidget(refuse);
    right->addLayout(waitingRow);
    auto* refusedRow = new QHBoxLayout;
    refusedLogins_ = new QListWidget(extendedPanel_);
    refusedLogins_->setObjectName(QStringLiteral("RefusedLogins"));
    refusedLogins_->setMaximumHeight(44);
    refusedRow->addWidget(new QLabel(QStringLiteral("Not admitted"), extendedPanel_));
    refusedRow->addWidget(refusedLogins_, 1);
    right->addLayout(refusedRow);
    auto* save = NamedButton("LMDButton1", "Save Log File", extendedPanel_);
    right->addWidget(save, 0, Qt::AlignRight);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(narrow);
    layout->addWidget(extendedPanel_, 1);
    // The form starts narrow, and the panel's hidden state is what SpeedButton1Click reads to
    // decide which way to switch.
    extendedPanel_->hide();
    setFixedWidth(kNarrowWidth);

    // The callbacks are looked up at the moment of the click, so they may be set after
    // construction, and an unset one makes the button do nothing.
    connect(connect_, &QPushButton::clicked, this, [this] { if (onConnect) onConnect(); });
    connect(disconnect_, &QPushButton::clicked, this, [this] { if (onDisconnect) onDisconnect(); });
    connect(disconnectSingle_, &QPushButton::clicked, this, [this] {
        const int row = disconnectSingle_->property("row").toInt();
        if (row > 0 && onDisconnectRow) onDisconnectRow(row);
        // The button goes off whether or not a callback ran, which stops a second click for the
        // same row. It comes back when GridConnectionsSelectCell next accepts a row.
        disconnectSingle_->setEnabled(false);
    });
    connect(extended_, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(close, &QPushButton::clicked, this, [this] { this->close(); });
    connect(save, &QPushButton::clicked, this, [this] { if (onSaveLog) onSaveLog(); });
    connect(discipline_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (onDisciplineChanged) onDisciplineChanged(index);
    });
    // Shared by Admit and Refuse. Without a current item the first in the list is taken, so with
    // one console waiting the operator need not select it; an empty list does nothing.
    auto chosen = [this](const std::function<void(const QString&)>& action) {
        QListWidgetItem* item = waiting_->currentItem();
        if (!item) item = waiting_->item(0);
        if (!item) return;
        // The address is copied out before the item is deleted, and deleting a QListWidgetItem
        // also takes it off the list. The entry is gone before the action runs, so the action may
        // itself call AddWaiting or RemoveWaiting.
        const QString address = item->text();
        delete item;
        if (action) action(address);
    };
    connect(admit, &QPushButton::clicked, this, [this, chosen] { chosen(onAdmit); });
    connect(refuse, &QPushButton::clicked, this, [this, chosen] { chosen(onRefuse); });
}

void TClientsForm::GridChanged() {
    // The model is told first so that the column count and texts measured below are current. The
    // repaint covers cells whose text changed, since the delegate reads them straight from the
    // grid.
    model_->GridChanged();
    // A console's name or address wider than its designed column widens it.
    for (int col = 0; col < model_->columnCount(); ++col) view_->WidenToText(col);
    view_->viewport()->update();
}

void TClientsForm::SetOwnAddress(const QString& address) { ipAddress_->setText(address); }

void TClientsForm::SetConnected(bool connected) {
    // Exactly one of the two buttons is enabled after this call. The single-disconnect button is
    // not touched; it follows the selected row.
    connect_->setEnabled(!connected);
    disconnect_->setEnabled(connected);
}

void TClientsForm::AppendActivity(const QString& line) { logFile_->appendPlainText(line); }
void TClientsForm::AppendScores(const QString& line) { scoresFile_->appendPlainText(line); }

QStringList TClientsForm::ActivityLines() const {
    // The heading counts as the first line until the block limit drops it, and an appended text
    // that contains line breaks comes back as several lines.
    return logFile_->toPlainText().split(QLatin1Char('\n'));
}

void TClientsForm::AddWaiting(const QString& address) {
    // An address that asks again keeps its one entry and its place in the list, but the panel is
    // still opened for it below.
    if (waiting_->findItems(address, Qt::MatchExactly).isEmpty()) waiting_->addItem(address);
    // The operator must see who asks to join.
    if (!extended_->isChecked()) SpeedButton1Click();
}

void TClientsForm::RemoveWaiting(const QString& address) {
    // Deleting the items also removes them from the widget; an address that is not waiting leaves
    // the list as it was.
    qDeleteAll(waiting_->findItems(address, Qt::MatchExactly));
}

// Adds to a running total per address: counts of 2 and then 3 for one address show as 5 on a
// single line. The map holds each line's total and its row in the list widget.
void TClientsForm::CountRefusedLogins(const std::string& address, size_t count) {
    auto counted = refusedCounts_.find(address);
    if (counted == refusedCounts_.end()) {
        // Past the bound, the addresses not yet listed share one line.
        const std::string line = refusedCounts_.size() >= kMaxRefusedAddresses
                                     ? std::string(kOtherAddresses)
                                     : address;
        counted = refusedCounts_.find(line);
        if (counted == refusedCounts_.end()) {
            refusedLogins_->addItem(QString());
            // The item is added first, so its row is the count minus one. Stored rows stay right
            // because lines are appended and not removed or sorted here; code that does either
            // must update the map.
            counted = refusedCounts_.emplace(line, std::pair{size_t{0}, refusedLogins_->count() - 1})
                          .first;
        }
    }
    counted->second.first += count;
    // The text is built from the map's key, not from the address passed in, so the shared line
    // keeps its common name.
    refusedLogins_->item(counted->second.second)
        ->setText(ToQString(RefusedLoginsLine(counted->first, counted->second.first)));
}

std::vector<std::string> TClientsForm::RefusedLoginLines() const {
    // Read back from the widget, so the lines have the wording on screen and the order in which
    // they were first added.
    std::vector<std::string> lines;
    for (int i = 0; i < refusedLogins_->count(); ++i)
        lines.push_back(FromQString(refusedLogins_->item(i)->text()));
    return lines;
}

// An index of -1, which a combo box has with nothing selected, also counts as 0.
int TClientsForm::Discipline() const { return discipline_->currentIndex() == 1 ? 1 : 0; }
bool TClientsForm::HideSwimmers() const { return hideSwimmers_->isChecked(); }
bool TClientsForm::HideFeedback() const { return hideFeedback_->isChecked(); }

void TClientsForm::SetHideOptions(bool hideSwimmers, bool hideFeedback) {
    // Neither check box is connected to a callback here; their state is read through HideSwimmers
    // and HideFeedback.
    hideSwimmers_->setChecked(hideSwimmers);
    hideFeedback_->setChecked(hideFeedback);
}

void TClientsForm::SpeedButton1Click() {
    // isHidden tells whether the panel itself was hidden, even while the form is not on screen.
    // isVisible would be false then, and AddWaiting on a closed form could not rely on it.
    const bool wide = extendedPanel_->isHidden();
    // A click has already flipped the button, but a call from AddWaiting has not, so the checked
    // state is set from the panel. setChecked does not emit clicked, so this does not call itself
    // again.
    extended_->setChecked(wide);
    extendedPanel_->setVisible(wide);
    setFixedWidth(wide ? kWideWidth : kNarrowWidth);
}

// Takes a grid row, not a view row. Enabled state, caption and stored row change together, so the
// button names the console it will disconnect.
void TClientsForm::GridConnectionsSelectCell(int row) {
    if (CanDisconnectRow(grid_, row)) {
        disconnectSingle_->setEnabled(true);
        disconnectSingle_->setText(
            QStringLiteral("Disconnect ") + ToQString(grid_.Cell(ConnectionCol::Function, row)));
        disconnectSingle_->setProperty("row", row);
    } else {
        disconnectSingle_->setEnabled(false);
        disconnectSingle_->setText(QStringLiteral("Disconnect one Console"));
        disconnectSingle_->setProperty("row", 0);
    }
}

void TClientsForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Closing a window hides it, so the Close button, the title bar and a plain hide() all reach
    // onClosed here.
    if (onClosed) onClosed();
}

TInvalidElements::TInvalidElements(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    // The style sheet below selects the gradient by this name; renaming one without the other
    // loses the background.
    setObjectName(QStringLiteral("InvalidElements"));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral(
        "#InvalidElements { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 red, "
        "stop:1 yellow); } QLabel { font-size: 18pt; font-weight: bold; }"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Disconnected"), this), 0, Qt::AlignHCenter);
    layout->addWidget(new QLabel(QStringLiteral("Reconnecting Automatically Now"), this), 0,
                      Qt::AlignHCenter);
    // A plain QWidget subclass paints its style sheet background when this attribute is set.
    setAttribute(Qt::WA_StyledBackground);
    timer_.setObjectName(QStringLiteral("InvalidElementsTimer"));
    timer_.setSingleShot(true);
    timer_.setInterval(2000);
    // Closing hides the notice without deleting it, since delete-on-close is not set here, so the
    // same object can be shown again.
    connect(&timer_, &QTimer::timeout, this, &QWidget::close);
}

void TInvalidElements::ShowNotice() {
    show();
    raise();
    // Starting a running timer restarts it: a second notice 1.5 seconds after the first keeps the
    // window up for 3.5 seconds in all.
    timer_.start();
}

}  // namespace tw
