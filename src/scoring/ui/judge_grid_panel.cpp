#include "scoring/ui/judge_grid_panel.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "data/text_helpers.h"
#include "platform/grid/ui/string_grid_model.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/text/ui/qt_text.h"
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
    const JudgeGridPanel& panel_;
};

}  // namespace

JudgeGridPanelView::JudgeGridPanelView(JudgeGridPanel& panel, QWidget* parent)
    : QFrame(parent), panel_(panel), keys_(panel.JudgeGrid, panel.JudgeGridMirror, {}) {
    setObjectName(QStringLiteral("ScoringPanelBottom2022"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    judgeModel_ = new StringGridModel(panel.JudgeGrid, 1, this);
    judgeView_ = MakeJudgeGridView(judgeModel_, "JudgeGrid", this);
    judgeView_->setItemDelegate(new JudgeGridDelegate(panel, judgeView_));
    judgeView_->installEventFilter(this);
    judgeView_->viewport()->installEventFilter(this);
    connect(judgeView_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (syncing_ || !current.isValid()) return;
                if (!keys_.Select(current.column(), current.row() + 1)) SelectTypingCell();
            });
    connect(judgeView_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        const int row = index.row() + 1;
        if (index.column() == 1 && row <= panel_.elements.ElementCount &&
            IsHybridPart(panel_.JudgeGrid.Cell(0, row)) && onHybridDD)
            onHybridDD(row);
    });
    layout->addWidget(judgeView_, 0, Qt::AlignTop);

    bmModel_ = new StringGridModel(panel.BMScoringGrid, 1, this);
    bmView_ = MakeJudgeGridView(bmModel_, "BMScoringGrid", this);
    bmView_->setItemDelegate(new VerdictDelegate(panel, bmView_));
    connect(bmView_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        CycleVerdict(panel_, index.column(), index.row() + 1);
        bmModel_->GridChanged();
    });
    connect(bmView_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.column() == 0) TakeBaseMarkAsDD(panel_, index.row() + 1);
        syncing_ = true;
        judgeModel_->GridChanged();
        syncing_ = false;
        SelectTypingCell();
    });
    layout->addWidget(bmView_, 0, Qt::AlignTop);

    auto* boxes = new QGridLayout;
    boxes->setAlignment(Qt::AlignTop);
    auto caption = [&](const char* text, int row, int col) {
        auto* label = new QLabel(QString::fromLatin1(text), this);
        boxes->addWidget(label, row, col);
    };
    caption("Penalty", 0, 0);
    caption("Times", 0, 1);
    const std::array<const char*, 3> penaltyTitles{"Time", "Routine", "Elements"};
    const std::array<const char*, 3> timeTitles{"Walk", "Deck", "Pool"};
    for (int i = 0; i < 3; ++i) {
        caption(penaltyTitles[static_cast<size_t>(i)], 1 + 2 * i, 0);
        caption(timeTitles[static_cast<size_t>(i)], 1 + 2 * i, 1);
        auto* penalty = new QLineEdit(this);
        penalty->setObjectName(QStringLiteral("JDPenaltyBox%12022").arg(i + 1));
        penalty->installEventFilter(this);
        penalties_[static_cast<size_t>(i)] = penalty;
        boxes->addWidget(penalty, 2 + 2 * i, 0);
        auto* time = new QLineEdit(this);
        time->setObjectName(QStringLiteral("JDTime%12022").arg(i + 1));
        time->setToolTip(i == 2 ? QStringLiteral("Format 0:00.0") : QStringLiteral("Format 0:00"));
        time->installEventFilter(this);
        times_[static_cast<size_t>(i)] = time;
        boxes->addWidget(time, 2 + 2 * i, 1);
    }
    layout->addLayout(boxes);

    auto* buttons = new QVBoxLayout;
    ok_ = new QPushButton(QStringLiteral("OK (enter)"), this);
    ok_->setObjectName(QStringLiteral("ButtonOK2022"));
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
    help_->setFocusPolicy(Qt::NoFocus);
    connect(help_, &QPushButton::clicked, this, [this] {
        if (onHelp) onHelp();
    });
    whichTeam_ = new QLabel(this);
    whichTeam_->setObjectName(QStringLiteral("WhichTeam2022"));
    whichTeam_->setWordWrap(true);
    buttons->addWidget(ok_);
    buttons->addWidget(clear_);
    buttons->addWidget(whichTeam_);
    buttons->addWidget(help_);
    buttons->addStretch();
    layout->addLayout(buttons);
    layout->addStretch(1);
}

void JudgeGridPanelView::SetShape(const JudgeGridShape& shape) { keys_.SetShape(shape); }

void JudgeGridPanelView::GridChanged() {
    syncing_ = true;
    judgeModel_->GridChanged();
    bmModel_->GridChanged();
    SizeJudgeGridColumns(*judgeModel_, *judgeView_, panel_.JudgeGrid.ColCount());
    for (int col = 0; col < 4; ++col)
        bmModel_->SetColWidth(
            col, bmView_->fontMetrics().horizontalAdvance(col == 0 ? QStringLiteral(" 0.00 ")
                                                                   : QStringLiteral("DATC ")));
    syncing_ = false;
}

void JudgeGridPanelView::SelectTypingCell() {
    syncing_ = true;
    judgeView_->setCurrentIndex(judgeModel_->index(keys_.Row() - 1, keys_.Col()));
    syncing_ = false;
    judgeView_->viewport()->update();
}

void JudgeGridPanelView::Show(const QString& teamName) {
    GridChanged();
    keys_.Select(panel_.JudgeGrid.CurrentCol(), panel_.JudgeGrid.CurrentRow());
    SelectTypingCell();
    for (size_t i = 0; i < 3; ++i) {
        penalties_[i]->setText(ToQString(panel_.penalties[i]));
        times_[i]->setText(ToQString(panel_.times[i]));
        times_[i]->setToolTip(ToQString(ReplaceAll("\r", "\n", panel_.timeHints[i])));
    }
    whichTeam_->setText(teamName);
    Layout(font(), fontMetrics().height());
}

void JudgeGridPanelView::Read() {
    for (size_t i = 0; i < 3; ++i) {
        panel_.penalties[i] = NormalisePenalty2022(FromQString(penalties_[i]->text()));
        panel_.times[i] = FromQString(times_[i]->text());
    }
}

void JudgeGridPanelView::FocusGrid() {
    judgeView_->setFocus(Qt::OtherFocusReason);
    SelectTypingCell();
}

void JudgeGridPanelView::Layout(const QFont& font, int f) {
    setFont(font);
    for (QWidget* child : findChildren<QWidget*>()) child->setFont(font);
    bmView_->verticalHeader()->setDefaultSectionSize(f + 4);
    bmView_->horizontalHeader()->setFixedHeight(f + 4);
    GridChanged();
    // Both grids show every row: the element rows and the seven below them.
    FitJudgeGridView(*judgeView_, *judgeModel_, panel_.JudgeGrid.RowCount(), f);
    bmView_->setFixedHeight(std::max(panel_.BMScoringGrid.RowCount(), 1) * (f + 4) + 4);
    int bmWidth = 4;
    for (int col = 0; col < 4; ++col) bmWidth += bmModel_->ColWidth(col);
    bmView_->setFixedWidth(bmWidth);
    for (QLineEdit* box : penalties_) box->setFixedWidth(5 * f);
    for (QLineEdit* box : times_) box->setFixedWidth(5 * f);
}

bool JudgeGridPanelView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == judgeView_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (onOk) onOk();
            return true;
        }
        const char c = JudgeGridKeyChar(key);
        if (c == 0) return QFrame::eventFilter(watched, event);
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
    if (watched == judgeView_->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QModelIndex index =
            judgeView_->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (index.isValid()) keys_.Point(index.column(), index.row() + 1);
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QFrame::eventFilter(watched, event);
    const auto time = std::ranges::find(times_, box);
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (onOk) onOk();
            return true;
        }
        if (time != times_.end() && box->text().contains(QLatin1Char('+')))
            times_[static_cast<size_t>((time - times_.begin() + 1) % 3)]->setFocus();
    }
    if (event->type() == QEvent::FocusOut) {
        if (time != times_.end())
            box->setText(ToQString(NormaliseRoutineTime(Trim(FromQString(box->text())))));
        else
            box->setText(ToQString(NormalisePenalty2022(FromQString(box->text()))));
    }
    return QFrame::eventFilter(watched, event);
}

}  // namespace tw
