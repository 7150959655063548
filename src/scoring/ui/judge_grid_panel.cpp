/*
 * Runs the entry panel for 2022 events: it builds the controls, places them, and passes typing and
 * clicks on to the key machine and the panel data. The key machine owns the typing cell and the
 * view follows it: a key changes the grid's texts, the models are told, and the view's current
 * cell is set again. While the code itself does this, syncing_ keeps the view's signals from
 * reaching the key machine. Show fills the boxes from the panel and Read takes them back, so Read
 * must run before the panel's penalties and times are used.
 */
#include "scoring/ui/judge_grid_panel.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyledItemDelegate>
#include <algorithm>

#include "data/text_helpers.h"
#include "platform/grid/ui/string_grid_model.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/text/ui/qt_text.h"
#include "scoring/panel2022_layout.h"
#include "scoring/score_typing.h"
#include "scoring/scoring2022.h"
#include "scoring/ui/judge_grid_drawing.h"

namespace tw {

namespace {

// The difficulty controllers' verdicts: P on green, F on red, R on yellow.
class VerdictDelegate : public QStyledItemDelegate {
public:
    VerdictDelegate(const JudgeGridPanel& panel, QObject* parent)
        : QStyledItemDelegate(parent), panel_(panel) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int col = index.column();
        const std::string& text = panel_.BMScoringGrid.Cell(col, index.row() + 1);
        QColor background = kJudgeGridHeadingBackground;
        QColor colour = kJudgeGridHeadingText;
        QString shown = ToQString(text);
        // A verdict cell holds three flags, and the first "1" decides: "100" shows P, "010" F and
        // "001" R. A text that is shorter or has no "1" leaves the cell blank in the heading
        // colours.
        if (col >= 1) {
            shown.clear();
            if (text.size() >= 3 && text[0] == '1') {
                shown = QStringLiteral("P");
                background = QColor(0, 128, 0);
                colour = Qt::white;
            } else if (text.size() >= 3 && text[1] == '1') {
                shown = QStringLiteral("F");
                background = Qt::red;
                colour = Qt::white;
            } else if (text.size() >= 3 && text[2] == '1') {
                shown = QStringLiteral("R");
                background = Qt::yellow;
                colour = Qt::black;
            }
        }
        PaintJudgeGridCell(painter, option, background, colour, shown);
    }

private:
    // Held by reference, so the panel must outlive the delegate.
    const JudgeGridPanel& panel_;
};

}  // namespace

// The panel is kept by reference and must outlive this view. Child widgets and models are owned
// through their Qt parent, so nothing here is deleted by hand.
JudgeGridPanelView::JudgeGridPanelView(JudgeGridPanel& panel, QWidget* parent)
    : QFrame(parent), panel_(panel), keys_(panel.JudgeGrid, panel.JudgeGridMirror, {}) {
    setObjectName(QStringLiteral("ScoringPanelBottom2022"));
    // The height is fixed because Layout works it out and sets it; only the width follows the
    // page.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Every control is placed by Layout, from the page's base font.
    judgeModel_ = new StringGridModel(panel.JudgeGrid, 1, this);
    judgeView_ = MakeJudgeGridView(judgeModel_, "JudgeGrid", this);
    judgeView_->setItemDelegate(new JudgeGridDelegate(panel, judgeView_));
    // Key presses arrive at the view but mouse presses at its viewport, so both need the filter.
    judgeView_->installEventFilter(this);
    judgeView_->viewport()->installEventFilter(this);
    // A cell chosen by mouse or arrow keys is offered to the key machine. If it does not accept
    // the cell, the view goes back to the typing cell, so the two never stay apart.
    connect(judgeView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (syncing_ || !current.isValid()) return;
                if (!keys_.Select(current.column(), current.row() + 1)) SelectTypingCell();
            });
    // Column 1 is the DD. The handler is called only for rows within the element count whose label
    // names a hybrid part.
    connect(judgeView_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const int row = index.row() + 1;
        if (index.column() == 1 && row <= panel_.elements.ElementCount &&
            IsHybridPart(panel_.JudgeGrid.Cell(0, row)) && onHybridDD)
            onHybridDD(row);
    });

    bmModel_ = new StringGridModel(panel.BMScoringGrid, 1, this);
    bmView_ = MakeJudgeGridView(bmModel_, "BMScoringGrid", this);
    bmView_->setItemDelegate(new VerdictDelegate(panel, bmView_));
    // A click changes the verdict in the panel's own grid, which the model cannot notice, so it
    // must be told before the view shows the new letter.
    connect(bmView_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        CycleVerdict(panel_, index.column(), index.row() + 1);
        bmModel_->GridChanged();
    });
    // A double click on column 0 takes that row's base mark as the DD. The judge grid's text
    // changes behind its view, so the model is refreshed under syncing_ and the typing cell is
    // selected again.
    connect(bmView_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.column() == 0) TakeBaseMarkAsDD(panel_, index.row() + 1);
        syncing_ = true;
        judgeModel_->GridChanged();
        syncing_ = false;
        SelectTypingCell();
    });

    auto caption = [&](const char* text) {
        auto* label = new QLabel(QString::fromLatin1(text), this);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return label;
    };
    penaltyHeading_ = caption("Penalty");
    timesHeading_ = caption("Times");
    const std::array<const char*, 3> penaltyTitles{"Time", "Routine", "Elements"};
    const std::array<const char*, 3> timeTitles{"Walk", "Deck", "Pool"};
    for (size_t i = 0; i < 3; ++i) {
        penaltyCaptions_[i] = caption(penaltyTitles[i]);
        timeCaptions_[i] = caption(timeTitles[i]);
        auto* penalty = new QLineEdit(this);
        // The number and the year are joined without a separator: the first penalty box is
        // "JDPenaltyBox12022", the third time box "JDTime32022".
        penalty->setObjectName(QStringLiteral("JDPenaltyBox%1%2").arg(i + 1).arg(2022));
        penalty->installEventFilter(this);
        penalties_[i] = penalty;
        auto* time = new QLineEdit(this);
        time->setObjectName(QStringLiteral("JDTime%1%2").arg(i + 1).arg(2022));
        // Only the third time, the pool time, is entered with tenths. Show later replaces these
        // tips with the panel's own hints.
        time->setToolTip(i == 2 ? QStringLiteral("Format 0:00.0") : QStringLiteral("Format 0:00"));
        time->installEventFilter(this);
        times_[i] = time;
    }

    ok_ = new QPushButton(QStringLiteral("OK (enter)"), this);
    ok_->setObjectName(QStringLiteral("ButtonOK2022"));
    // The callback is looked up at the click, so it may be set after construction; until then the
    // button does nothing.
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (onOk) onOk();
    });
    clear_ = new QPushButton(QStringLiteral("All Zeroes"), this);
    clear_->setObjectName(QStringLiteral("ButtonClear2022"));
    connect(clear_, &QPushButton::clicked, this, [this] {
        if (onClear) onClear();
    });
    help_ = new QPushButton(QStringLiteral("Help on Entering Scores"), this);
    help_->setObjectName(QStringLiteral("ButtonHelponScores"));
    // A click on help leaves the focus where it was, so typing goes on in the same cell or box and
    // no box is rewritten for losing the focus.
    help_->setFocusPolicy(Qt::NoFocus);
    connect(help_, &QPushButton::clicked, this, [this] {
        if (onHelp) onHelp();
    });
    whichTeam_ = new QLabel(this);
    whichTeam_->setObjectName(QStringLiteral("WhichTeam2022"));
    whichTeam_->setWordWrap(true);
    whichTeam_->setAlignment(Qt::AlignCenter);
}

void JudgeGridPanelView::SetShape(const JudgeGridShape& shape) { keys_.SetShape(shape); }

// Telling a model of changes can move the view's current cell; syncing_ keeps that from being
// taken as the operator's choice.
void JudgeGridPanelView::GridChanged() {
    syncing_ = true;
    judgeModel_->GridChanged();
    bmModel_->GridChanged();
    syncing_ = false;
}

// Copies the key machine's cell to the view, never the other way. Key machine rows count the
// heading row, hence the 1 taken off. The viewport is repainted even if the current cell stayed
// the same.
void JudgeGridPanelView::SelectTypingCell() {
    syncing_ = true;
    judgeView_->setCurrentIndex(judgeModel_->index(keys_.Row() - 1, keys_.Col()));
    syncing_ = false;
    judgeView_->viewport()->update();
}

void JudgeGridPanelView::Show(const QString& teamName) {
    GridChanged();
    // The key machine starts from the cell the panel's grid holds as current, and the view then
    // follows whichever cell the key machine settled on.
    keys_.Select(panel_.JudgeGrid.CurrentCol(), panel_.JudgeGrid.CurrentRow());
    SelectTypingCell();
    for (size_t i = 0; i < 3; ++i) {
        penalties_[i]->setText(ToQString(panel_.penalties[i]));
        times_[i]->setText(ToQString(panel_.times[i]));
        // Clears the red left by a refused time.
        times_[i]->setStyleSheet({});
        times_[i]->setToolTip(ToQString(ReplaceAll("\r", "\n", panel_.timeHints[i])));
    }
    // The name goes in before Layout, which chooses the label's font size by this text.
    whichTeam_->setText(teamName);
    Layout(font(), fontMetrics().height());
}

void JudgeGridPanelView::Read() {
    for (size_t i = 0; i < 3; ++i) {
        // Penalties are normalised here as well as on leaving the box, because Enter can store the
        // entry while the cursor is still in it. Times are passed on as they stand in the boxes.
        panel_.penalties[i] = NormalisePenalty2022(FromQString(penalties_[i]->text()));
        panel_.times[i] = FromQString(times_[i]->text());
    }
}

void JudgeGridPanelView::FocusGrid() {
    judgeView_->setFocus(Qt::OtherFocusReason);
    SelectTypingCell();
}

// Boxes count from 1, so 2 means times_[1]; a number outside 1 to 3 is ignored. The red stays
// until Show resets the style.
void JudgeGridPanelView::FocusRefusedTime(int box) {
    if (box < 1 || box > 3) return;
    QLineEdit* time = times_[static_cast<size_t>(box - 1)];
    time->setStyleSheet(QStringLiteral("background: red; color: white;"));
    time->setFocus(Qt::OtherFocusReason);
}

// Measures the texts in `font`, lets LayoutPanel2022 work out all rectangles from those sizes,
// then applies them. It must run again after a change of font, width, row labels or entry name,
// since each of these feeds the result.
void JudgeGridPanelView::Layout(const QFont& font, int f) {
    setFont(font);
    // Reaches nested widgets too, such as the grids' headers. It also resets the entry name's
    // larger font, which is therefore chosen again near the end.
    for (QWidget* child : findChildren<QWidget*>()) child->setFont(font);
    // The grid may have gained or lost rows or columns since the last layout, so the models are
    // refreshed before sections are sized.
    GridChanged();
    const QFontMetrics metrics(font);
    Panel2022Metrics sizes;
    sizes.f = f;
    sizes.judgeRows = panel_.JudgeGrid.RowCount();
    sizes.judgeCols = panel_.JudgeGrid.ColCount();
    sizes.panelWidth = width();
    sizes.gridFrame = judgeView_->frameWidth();
    // The widest label decides the column, with 8 pixels to spare: a widest label of 120 asks for
    // 128. Row 0, the heading, is measured too.
    for (int row = 0; row < panel_.JudgeGrid.RowCount(); ++row)
        sizes.rowLabelWidth =
            std::max(sizes.rowLabelWidth,
                     metrics.horizontalAdvance(ToQString(panel_.JudgeGrid.Cell(0, row))) + 8);
    // Penalty and time captions share one width, the widest of all six.
    for (QLabel* label : penaltyCaptions_)
        sizes.captionWidth = std::max(sizes.captionWidth, metrics.horizontalAdvance(label->text()));
    for (QLabel* label : timeCaptions_)
        sizes.captionWidth = std::max(sizes.captionWidth, metrics.horizontalAdvance(label->text()));
    const Panel2022Geometry geometry = LayoutPanel2022(sizes);

    auto place = [](QWidget* widget, const PanelRect& rect) {
        widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
    };
    // Both grids get the same row and heading height, so a verdict row is as high as the judge row
    // it belongs to.
    for (StringGridView* view : {bmView_, judgeView_}) {
        view->verticalHeader()->setDefaultSectionSize(geometry.rowHeight + 1);
        view->horizontalHeader()->setFixedHeight(geometry.rowHeight + 1);
    }
    // A section holds its grid line too.
    for (int col = 0; col < 4; ++col)
        bmModel_->SetColWidth(col, geometry.verdictColWidths[static_cast<size_t>(col)] + 1);
    for (size_t col = 0; col < geometry.judgeColWidths.size(); ++col)
        judgeModel_->SetColWidth(static_cast<int>(col), geometry.judgeColWidths[col] + 1);
    // The grids never give up rows to the page's other parts.
    for (auto [view, rect] :
         {std::pair{bmView_, geometry.verdictGrid}, {judgeView_, geometry.judgeGrid}}) {
        view->setFixedSize(rect.width, rect.height);
        view->move(rect.left, rect.top);
    }
    place(help_, geometry.help);
    place(penaltyHeading_, geometry.penaltyHeading);
    place(timesHeading_, geometry.timesHeading);
    for (size_t i = 0; i < 3; ++i) {
        place(penaltyCaptions_[i], geometry.penaltyCaptions[i]);
        place(penalties_[i], geometry.penalties[i]);
        place(timeCaptions_[i], geometry.timeCaptions[i]);
        place(times_[i], geometry.times[i]);
    }
    place(ok_, geometry.ok);
    place(clear_, geometry.clear);
    place(whichTeam_, geometry.whichTeam);
    // The entry's name at twice the buttons' size, smaller where a word of it would be cut.
    QFont large = font;
    const QRect room(0, 0, geometry.whichTeam.width, geometry.whichTeam.height);
    // Tries sizes downwards and stops at the first that fits: from a 9-point font 18, 17, 16 and
    // so on. A font set in pixels reports -1 points, which the max turns into 1, so the search
    // starts at 2. If nothing fits, 2 points remain.
    for (int points = 2 * std::max(font.pointSize(), 1); points > 1; --points) {
        large.setPointSize(points);
        const QFontMetrics fit(large);
        int widest = 0;
        // Word wrap breaks only between words, so a single word wider than the label would be cut
        // even when the wrapped height fits. Each word is therefore measured by itself.
        for (const QString& word : whichTeam_->text().split(QLatin1Char(' ')))
            widest = std::max(widest, fit.horizontalAdvance(word));
        if (widest <= room.width() &&
            fit.boundingRect(room, Qt::TextWordWrap | Qt::AlignCenter, whichTeam_->text())
                    .height() <= room.height())
            break;
    }
    whichTeam_->setFont(large);
    setFixedHeight(geometry.height);
    // Called last, so that a grid shown beside this one copies final positions.
    if (onLaidOut) onLaidOut(font, geometry);
}

// Layout sets the height itself, so only a change of width lays out again; answering a change of
// height would make Layout call itself through this event.
void JudgeGridPanelView::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    // The buttons keep to the right edge.
    if (event->oldSize().width() != width()) Layout(font(), QFontMetrics(font()).height());
}

// Sees events before the watched widget does. Returning true swallows the event; handing it to
// QFrame lets the widget handle it as usual.
bool JudgeGridPanelView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == judgeView_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // In the grid Enter stores on the press, while the boxes below wait for the release.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (onOk) onOk();
            return true;
        }
        const char c = JudgeGridKeyChar(key);
        // Keys without a character, such as the arrows, go on to the view. It moves its current
        // cell, and the currentChanged handler then tells the key machine.
        if (c == 0) return QFrame::eventFilter(watched, event);
        // Any key the machine takes removes the red mark of a refused cell, before the repaint
        // below.
        panel_.invalidCell.reset();
        keys_.Key(c);
        // The grid's texts changed under the view; selecting the typing cell again would empty
        // the digits typed so far.
        syncing_ = true;
        judgeModel_->GridChanged();
        syncing_ = false;
        SelectTypingCell();
        return true;
    }
    // The key machine learns of the pointed cell before the view reacts to the press. The event is
    // not swallowed, so the view still moves its current cell.
    if (watched == judgeView_->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QModelIndex index =
            judgeView_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (index.isValid()) keys_.Point(index.column(), index.row() + 1);
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QFrame::eventFilter(watched, event);
    // The end iterator means that the box is a penalty box; the tests below use this to tell the
    // two kinds apart.
    const auto time = std::ranges::find(times_, box);
    // The press is recorded so that the release can be matched to it. An Enter pressed elsewhere
    // and released here, for instance after closing a dialog, must not store.
    if (event->type() == QEvent::KeyPress) enterRelease_.Released(box, event);
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Only an Enter typed in the box stores the entry.
            if (enterRelease_.Released(box, event) && onOk) onOk();
            return true;
        }
        // A "+" moves on to the next time box, and from the third back to the first: index 2 gives
        // (2 + 1) % 3 = 0. It is tested on release, when the character is already in the text.
        if (time != times_.end() && box->text().contains(QLatin1Char('+')))
            times_[static_cast<size_t>((time - times_.begin() + 1) % 3)]->setFocus();
    }
    // Leaving a box rewrites its text in normal form, times trimmed first. The event still goes on
    // to the box, which needs it to end its editing state.
    if (event->type() == QEvent::FocusOut) {
        if (time != times_.end())
            box->setText(ToQString(NormaliseRoutineTime(Trim(FromQString(box->text())))));
        else
            box->setText(ToQString(NormalisePenalty2022(FromQString(box->text()))));
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace tw
