/*
 * Puts the scoring of one event on the screen and turns what the operator types into stored marks.
 * Choosing a line of the event list sets up the session, ShowEvent lays out the grid and the entry
 * panel for it, and selecting a grid row loads that entry's marks into the panel. Enter or OK
 * reads the panel back into the session, commits the row, saves the meet and shows the row the
 * session then stands on. The views share one ScoringSession, so a panel has to be read before a
 * commit and shown again after it.
 */
#include "scoring/ui/scoring_page.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "data/grid_layouts.h"
#include "data/meet_info.h"
#include "data/notebook_pages.h"
#include "data/text_helpers.h"
#include "data/ui/window_texts.h"
#include "editor/ui/editor_form.h"
#include "editor/ui/page_frame.h"
#include "platform/dialogs/command.h"
#include "platform/dialogs/ui/dialog.h"
#include "platform/grid/ui/string_grid_model.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/ui/qt_text.h"
#include "scoring/event_clock.h"
#include "scoring/event_grids.h"
#include "scoring/score_typing.h"
#include "scoring/scoring2022.h"
#include "scoring/scoring_grid_cells.h"
#include "scoring/scoring_setup.h"
#include "scoring/speed_entry.h"
#include "scoring/ui/announcer_window.h"
#include "scoring/ui/judge_grid_panel.h"
#include "scoring/ui/practice2022_page.h"
#include "scoring/ui/practice_window.h"
#include "scoring/ui/speed_entry_dialog.h"

namespace tw {

namespace {

const QColor kHeadingBackground(255, 213, 194);
const QColor kHeadingText(86, 0, 0);
const QColor kGridColour(255, 247, 231);
const QColor kRankedRow(236, 245, 253);
const QColor kUnrankedRow(219, 235, 250);
const QColor kVirtualEntry(0, 128, 192);
const QColor kSwimmerRow(255, 153, 255);

const QString kHeadingStyle = QStringLiteral(
    "QHeaderView::section { background: rgb(255,213,194); color: rgb(86,0,0); "
    "border: 1px solid black; padding: 0 2px; }");

// The classic panel's boxes are "Score11" to "Score48"; the 3-panel panel's carry "x3".
QString BoxName(BoxRef box, bool threePanel) {
    // The name is the row, then the slot: row 2, slot 3 gives "Score23" in the classic panel and
    // "Score23x3" in the other.
    return QStringLiteral("Score%1%2%3")
        .arg(box.row)
        .arg(box.slot)
        .arg(threePanel ? QStringLiteral("x3") : QString());
}

// Both panels are children of the same page, so the suffix is what keeps their like controls apart
// by object name: "TitlePenalty" in one, "TitlePenaltyx3" in the other.
QString Suffixed(const char* name, bool threePanel) {
    return QString::fromLatin1(name) + (threePanel ? QStringLiteral("x3") : QString());
}

// The base font of the page: Verdana where the system has it, a sans-serif face like it where
// not.
QFont BaseFont(int points) {
    QFont font(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(points);
    return font;
}

// Draws the entry rows of the scoring grid with a line per panel.
class ScoringGridDelegate : public QStyledItemDelegate {
public:
    ScoringGridDelegate(const ScoringSession& session, StringGridModel& model, QObject* parent)
        : QStyledItemDelegate(parent), session_(session), model_(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The view counts its rows without regard to the grid's own numbering, so GridRow
        // translates first. The text and the flags are asked of ScoringCell at each painting and
        // nothing is kept here, so a repaint is enough to show a changed session.
        const int row = model_.GridRow(index.row());
        const ScoringCellText cell = ScoringCell(session_, index.column(), row);
        const QRect rect = option.rect;
        QColor background = cell.unranked ? kUnrankedRow : kRankedRow;
        QColor text = Qt::black;
        // The tests go from the weakest to the strongest. The red cell comes last and sets both
        // colours, so it overrides the white cell, and a cell that is marked for red text as well
        // does not end up red on red.
        if (cell.redText) text = Qt::red;
        if (cell.whiteCell) background = Qt::white;
        if (cell.redCell) {
            background = Qt::red;
            text = Qt::white;
        }
        const bool selected = option.state & QStyle::State_Selected;
        if (selected) {
            // The cell's own background becomes the text colour on the selection's blue, so the
            // state of the cell can still be told while its row is selected: a red cell reads as
            // red on blue.
            text = background;
            background = QColor(0, 0, 255);
        }
        painter->save();
        painter->fillRect(rect, background);
        const int lines = LinesPerRow(session_);
        // The row's height is shared out evenly, so 50 pixels for three lines give 16 each. The
        // lower bound of 1 keeps the lines apart in a row that has fewer pixels than lines.
        const int lineHeight = std::max(1, rect.height() / lines);
        const QFontMetrics metrics(option.font);
        painter->setFont(option.font);
        const int middleTop = rect.top() + (rect.height() - metrics.height()) / 2;
        // This fill goes over whatever background was painted before, the selection's blue
        // included. In such a cell a selection therefore shows only by the text colour and the
        // green frame.
        if (cell.virtualEntry) {
            painter->fillRect(rect, kVirtualEntry);
            Draw(painter, rect, middleTop + lineHeight, QString::fromLatin1(cell.below),
                 ScoringCellText::Align::Centre, text, metrics);
        }
        if (!cell.above.empty())
            Draw(painter, rect, middleTop - lineHeight, QString::fromLatin1(cell.above),
                 ScoringCellText::Align::Centre, text, metrics);
        QFont font = option.font;
        // The strike-out is switched on after the texts above and below have been drawn, so it
        // runs through the cell's own lines and not through those additions.
        font.setStrikeOut(cell.struckOut);
        painter->setFont(font);
        for (size_t line = 0; line < cell.lines.size(); ++line) {
            // With `middle` set each line gets the same top, which suits a cell of a single line.
            // Otherwise the lines are stacked: at 16 pixels a line the third one starts 2 * 16 + 1
            // = 33 pixels below the top of the cell.
            const int top =
                cell.middle ? middleTop : rect.top() + static_cast<int>(line) * lineHeight + 1;
            Draw(painter, rect, top, ToQString(cell.lines[line]), cell.align, text, metrics);
        }
        // An outline drawn with a one-pixel pen reaches one pixel beyond its rectangle, hence the
        // shrinking by one to stay inside the cell. The black row line is drawn afterwards and
        // covers the bottom edge of the frame.
        if (selected) {
            painter->setPen(QColor(0, 255, 0));
            painter->drawRect(rect.adjusted(0, 0, -1, -1));
        }
        painter->setPen(Qt::black);
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->restore();
    }

private:
    // Places one line of text by its top edge; drawText wants the baseline, so the font's ascent
    // is added. Centred text of 40 pixels in a cell of 60 starts 1 + 10 pixels from the left edge.
    // Text wider than the cell gives a negative half and so starts to the left of it.
    static void Draw(QPainter* painter, const QRect& rect, int top, const QString& text,
                     ScoringCellText::Align align, const QColor& colour,
                     const QFontMetrics& metrics) {
        const int width = metrics.horizontalAdvance(text);
        int left = rect.left() + 2;
        if (align == ScoringCellText::Align::Centre)
            left = rect.left() + 1 + (rect.width() - width) / 2;
        if (align == ScoringCellText::Align::Right) left = rect.right() - 3 - width;
        painter->setPen(colour);
        painter->drawText(QPoint(left, top + metrics.ascent()), text);
    }

    const ScoringSession& session_;
    StringGridModel& model_;
};

// The side windows' grids: swimmers on pink, everything else on the grid colour.
class SideGridDelegate : public QStyledItemDelegate {
public:
    SideGridDelegate(StringGridModel& model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = model_.GridRow(index.row());
        // The first column decides the colour of the whole row, also where that column is hidden,
        // as it is in the team window. Only the exact text "S" counts.
        const bool swimmer = model_.Grid().Cell(0, row) == "S";
        painter->save();
        painter->fillRect(option.rect, swimmer ? kSwimmerRow : kGridColour);
        painter->setPen(Qt::black);
        painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data().toString());
        painter->setPen(QColor(192, 192, 192));
        painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        if (option.state & QStyle::State_Selected) {
            painter->setPen(QColor(0, 128, 0));
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

private:
    StringGridModel& model_;
};

}  // namespace

// Builds the wall clock's reading as a local time from the date and the milliseconds since
// midnight, with no way through UTC. Qt counts days by Julian day number and chrono from 1 January
// 1970, whose Julian day is 2440588; 2 January 1970 therefore gives day 1.
ClockTime ClockNow() {
    constexpr qint64 kJulianDayOf1970 = 2440588;
    const QDateTime now = QDateTime::currentDateTime();
    const std::chrono::local_days day{
        std::chrono::days(now.date().toJulianDay() - kJulianDayOf1970)};
    return ClockTime(day) + std::chrono::milliseconds(now.time().msecsSinceStartOfDay());
}

// The keys whose release must not move the focus on, although the box may hold a complete mark.
// The release of Tab, for one, arrives in the box it has just led to; if that box is already
// filled, the focus would jump one box further than the operator asked.
bool IsNonTypingKey(int key) {
    switch (key) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Shift:
            return true;
        default:
            return false;
    }
}

// Has the next key replace the whole mark instead of adding to it. A focus gained by keyboard or
// by code selects at once. A focus gained by mouse only leaves a note on the box, and the release
// of the button selects and removes the note, so a second click in the same box places the cursor
// as usual.
void SelectMarkOnFocus(QLineEdit* box, const QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // The click would put the cursor where it lands after a selection made now.
        if (static_cast<const QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
            box->setProperty("selectOnRelease", true);
        else
            box->selectAll();
    } else if (event->type() == QEvent::MouseButtonRelease &&
               box->property("selectOnRelease").toBool()) {
        box->setProperty("selectOnRelease", false);
        box->selectAll();
    }
}

// Gives other windows the scoring grid's drawing without opening up the class itself. The delegate
// keeps references to the session and the model, so both must outlive it; the parent takes
// ownership of the delegate.
QStyledItemDelegate* NewScoringGridDelegate(const ScoringSession& session, StringGridModel& model,
                                            QObject* parent) {
    return new ScoringGridDelegate(session, model, parent);
}

// ---- Side windows ----

ScoringSideWindow::ScoringSideWindow(StringGrid& grid, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
    move(20, 20);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("LabelTName"));
    title_->setAutoFillBackground(true);
    title_->setAlignment(Qt::AlignCenter);
    QPalette palette = title_->palette();
    palette.setColor(QPalette::Window, Qt::blue);
    palette.setColor(QPalette::WindowText, Qt::white);
    title_->setPalette(palette);
    QFont font = title_->font();
    font.setPixelSize(16);
    title_->setFont(font);
    layout->addWidget(title_);
    // The rows shown are those of the grid handed in, which the session fills. After it has been
    // filled anew GridChanged must be called, as the column layout depends on what the grid now
    // holds.
    model_ = new StringGridModel(grid, 1, this);
    view_ = new StringGridView(this);
    view_->SetGridModel(model_);
    view_->setItemDelegate(new SideGridDelegate(*model_, view_));
    view_->horizontalHeader()->setStyleSheet(kHeadingStyle);
    view_->verticalHeader()->setDefaultSectionSize(std::max(16, fontMetrics().height() + 2));
    layout->addWidget(view_);
}

void ScoringSideWindow::SetTitle(const QString& title) { title_->setText(title); }

void ScoringSideWindow::GridChanged() {
    model_->GridChanged();
    // Hidden columns (the member's kind, the points) stay hidden; the names take the rest.
    const StringGrid& grid = model_->Grid();
    // The number of columns is all that tells the three windows apart: seven is a coach card,
    // three is a team, and anything else is laid out as the officials with a role and a name. A
    // grid that changes its number of columns needs its case changed here too.
    const bool team = grid.ColCount() == 3;
    const int nameWidth = team ? 240 : 160;
    if (grid.ColCount() == 7) {  // a coach card: TIME, #, PART, BM, DIFFICULTY, BONUS, DD
        const int widths[] = {50, 30, 70, 60, 170, 70, 60};
        for (int col = 0; col < 7; ++col) model_->SetColWidth(col, widths[col]);
    } else if (team) {
        // A width of zero hides the column. The widening at the end passes over columns of zero
        // width; without that test the text in a hidden column would bring it back into view.
        model_->SetColWidth(0, 0);
        model_->SetColWidth(1, 0);
        model_->SetColWidth(2, nameWidth);
    } else {
        model_->SetColWidth(0, 110);
        model_->SetColWidth(1, nameWidth);
    }
    // The French roles and long names widen their columns beyond the designed widths.
    for (int col = 0; col < grid.ColCount(); ++col)
        if (model_->ColWidth(col) > 0) view_->WidenToText(col);
}

void ScoringSideWindow::showEvent(QShowEvent* event) {
    // Cleared at each showing, so that the flag tells how the window last went away: closed by the
    // operator, or merely hidden by the page's button.
    closed_ = false;
    QWidget::showEvent(event);
    if (onShownChanged) onShownChanged(true);
}

void ScoringSideWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (onShownChanged) onShownChanged(false);
}

void ScoringSideWindow::closeEvent(QCloseEvent* event) {
    // The close event comes before the hiding it leads to, so the flag is already set when
    // hideEvent calls onShownChanged. Retranslate runs from there and reads Closed() to choose
    // between the two French captions for showing the officials again.
    closed_ = true;
    QWidget::closeEvent(event);
}

// Escape closes the window as its close box does.
void ScoringSideWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// ---- Entry panels ----
//
// The panels' own captions read the same in both languages; the language dictionary gives
// whatever a user translated.

EntryPanelView::EntryPanelView(bool threePanel, QWidget* parent)
    : QFrame(parent), threePanel_(threePanel) {
    setObjectName(Suffixed("ScoringPanelBottom", threePanel));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    // Columns: row names, judges 1 to 7, the alternate, then the penalties and totals or
    // times, then the buttons at the right edge.
    constexpr int kFirstBox = 1;
    // The grid columns in full: row captions in 0, boxes in 1 to 8, nothing in 9, running totals
    // or penalty titles in 10, penalties in 11, time captions in 12, times in 13, the stretch in
    // 14 and the buttons in 15. The later columns are all counted from this one.
    constexpr int kPenaltyCol = 10;
    for (int slot = 1; slot <= 8; ++slot) {
        auto* heading = new QLabel(this);
        heading->setObjectName(Suffixed(("Title" + std::to_string(slot)).c_str(), threePanel));
        heading->setAlignment(Qt::AlignCenter);
        judgeHeadings_[static_cast<size_t>(slot - 1)] = heading;
        grid->addWidget(heading, 0, kFirstBox + slot - 1);
    }
    for (int row = 1; row <= Rows(); ++row) {
        auto* caption = new QLabel(this);
        caption->setObjectName(Suffixed(("ScoreLabel" + std::to_string(row)).c_str(), threePanel));
        rowCaptions_[static_cast<size_t>(row - 1)] = caption;
        grid->addWidget(caption, row, 0);
        for (int slot = 1; slot <= 8; ++slot) {
            auto* box = new QLineEdit(this);
            box->setObjectName(BoxName({row, slot}, threePanel));
            box->setAlignment(Qt::AlignCenter);
            // The tag is how eventFilter finds out which box an event belongs to: it divides by
            // ten for the row and takes the remainder for the slot. Slot 2 of row 3 thus has to
            // carry 32, and a slot must stay below ten.
            box->setProperty("tag", BoxRef{row, slot}.Tag());
            box->installEventFilter(this);
            boxes_[static_cast<size_t>(row - 1)][static_cast<size_t>(slot - 1)] = box;
            grid->addWidget(box, row, kFirstBox + slot - 1);
        }
    }
    penaltyHeading_ = new QLabel(this);
    penaltyHeading_->setObjectName(Suffixed("TitlePenalty", threePanel));
    penaltyHeading_->setAlignment(Qt::AlignCenter);
    captions_.Add(penaltyHeading_, {"Penalty", "Penalty"});
    grid->addWidget(penaltyHeading_, 0, kPenaltyCol + 1);
    for (int box = 1; box <= PenaltyCount(); ++box) {
        auto* penalty = new QComboBox(this);
        penalty->setObjectName(
            Suffixed(("JDPenaltyBox" + std::to_string(box)).c_str(), threePanel));
        for (const std::string& item : PenaltyItems(box == 2)) penalty->addItem(ToQString(item));
        // Connected after the items are in, as the first item added to an empty drop-down becomes
        // the current one and would signal. Later on Show sets each entry's penalty by code, and
        // `applying_` keeps that from being taken for a choice of the operator, which would commit
        // the row being loaded.
        connect(penalty, &QComboBox::currentIndexChanged, this, [this] {
            if (!applying_ && onPenaltyChanged) onPenaltyChanged();
        });
        penalties_[static_cast<size_t>(box - 1)] = penalty;
        grid->addWidget(penalty, box, kPenaltyCol + 1);
    }
    // Only one of the two sets of controls is made. In the 3-panel panel the running totals stay
    // null, in the classic one the times and their captions do, so code that walks over these
    // arrays has to test for null or for the kind of panel.
    if (!threePanel) {
        for (int row = 1; row <= 4; ++row) {
            auto* total = new QLabel(QStringLiteral("0.0"), this);
            total->setObjectName(QStringLiteral("RunningTotal%1").arg(row));
            total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            runningTotals_[static_cast<size_t>(row - 1)] = total;
            grid->addWidget(total, row, kPenaltyCol);
        }
    } else {
        const std::array<Caption, 2> titles{{{"Time", "Time"}, {"Tech", "Tech"}}};
        for (int box = 0; box < 2; ++box) {
            auto* title = new QLabel(this);
            title->setObjectName(box == 0 ? QStringLiteral("TitlePenaltyTimex3")
                                          : QStringLiteral("TitlePenaltyTechx3"));
            title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            captions_.Add(title, titles[static_cast<size_t>(box)]);
            penaltyTitles_[static_cast<size_t>(box)] = title;
            grid->addWidget(title, box + 1, kPenaltyCol);
        }
        timesHeading_ = new QLabel(this);
        timesHeading_->setObjectName(QStringLiteral("TitleTimex3"));
        timesHeading_->setAlignment(Qt::AlignCenter);
        captions_.Add(timesHeading_, {"Times", "Times"});
        grid->addWidget(timesHeading_, 0, kPenaltyCol + 3);
        const std::array<std::pair<const char*, Caption>, 3> times{{
            {"TitleWalkOnx3", {"Walk", "Walk"}},
            {"TitleDeckx3", {"Deck", "Deck"}},
            {"TitlePoolx3", {"Pool", "Pool"}},
        }};
        for (int box = 1; box <= 3; ++box) {
            auto* caption = new QLabel(this);
            caption->setObjectName(QString::fromLatin1(times[static_cast<size_t>(box - 1)].first));
            captions_.Add(caption, times[static_cast<size_t>(box - 1)].second);
            timeCaptions_[static_cast<size_t>(box - 1)] = caption;
            grid->addWidget(caption, box, kPenaltyCol + 2);
            auto* time = new QLineEdit(this);
            time->setObjectName(QStringLiteral("JDTime%1x3").arg(box));
            time->setAlignment(Qt::AlignCenter);
            time->setProperty("tag", BoxRef::Time(box).Tag());
            time->installEventFilter(this);
            times_[static_cast<size_t>(box - 1)] = time;
            grid->addWidget(time, box, kPenaltyCol + 3);
        }
    }
    // The empty column before the buttons takes all the spare width, which keeps the boxes
    // together at the left and the buttons at the right edge.
    grid->setColumnStretch(kPenaltyCol + 4, 1);
    ok_ = new QPushButton(this);
    ok_->setObjectName(Suffixed("ButtonOK", threePanel));
    captions_.Add(ok_, {"OK (enter)", "OK (enter)"});
    connect(ok_, &QPushButton::clicked, this, [this] {
        if (onOk) onOk();
    });
    whichTeam_ = new QLabel(this);
    whichTeam_->setObjectName(Suffixed("WhichTeam", threePanel));
    whichTeam_->setWordWrap(true);
    whichTeam_->setAlignment(Qt::AlignCenter);
    clear_ = new QPushButton(this);
    clear_->setObjectName(Suffixed("ButtonClear", threePanel));
    captions_.Add(clear_, {"All Zeroes", "All Zeroes"});
    connect(clear_, &QPushButton::clicked, this, [this] {
        if (onClear) onClear();
    });
    // The button column takes four grid rows: OK, two rows for the team's name, and "All Zeroes".
    // It begins at row 0 in the 3-panel panel and at row 1 in the classic one. Layout sizes the
    // name for exactly two rows, so the span and that height belong together.
    grid->addWidget(ok_, threePanel ? 0 : 1, kPenaltyCol + 5);
    grid->addWidget(whichTeam_, threePanel ? 1 : 2, kPenaltyCol + 5, 2, 1);
    grid->addWidget(clear_, threePanel ? 3 : 4, kPenaltyCol + 5);
    Retranslate(0);
}

void EntryPanelView::Retranslate(int language) { captions_.Apply(language); }

// Finds the edit for a row and slot, with the time row as a special case. The answer is null for a
// position outside the panel and, in the classic panel, for each time, as its times are never
// created. Callers with a position that did not come from a box of this panel have to test for it.
QLineEdit* EntryPanelView::Box(BoxRef box) const {
    if (box.row == BoxRef::kTimeRow)
        return box.slot >= 1 && box.slot <= 3 ? times_[static_cast<size_t>(box.slot - 1)] : nullptr;
    if (box.row < 1 || box.row > Rows() || box.slot < 1 || box.slot > 8) return nullptr;
    return boxes_[static_cast<size_t>(box.row - 1)][static_cast<size_t>(box.slot - 1)];
}

// Red for a refused mark, white for an untouched one, silver for one that has been entered. Only
// the zero texts "0.0" and "0:00" count as untouched, so "7.5" turns the box silver. Each call
// without `invalid` takes the red away, whatever the text is.
void EntryPanelView::Colour(QLineEdit* box, bool invalid) {
    if (invalid) {
        box->setProperty("invalid", true);
        box->setStyleSheet(QStringLiteral("background: red; color: white;"));
        return;
    }
    box->setProperty("invalid", false);
    const QString text = box->text();
    const bool empty = text == QStringLiteral("0.0") || text == QStringLiteral("0:00");
    box->setStyleSheet(empty ? QStringLiteral("background: white; color: black;")
                             : QStringLiteral("background: silver; color: black;"));
}

void EntryPanelView::Show(const ScoreEntryPanel& panel, const std::string& teamName) {
    // Filling the panel sets off the same signals as typing: hiding the box that has the focus
    // sends it a FocusOut, and setting a drop-down reports a change. While the flag is up neither
    // reaches the page, which would otherwise read back a panel only half filled and could store
    // it.
    applying_ = true;
    for (int slot = 1; slot <= 8; ++slot) {
        QLabel* heading = judgeHeadings_[static_cast<size_t>(slot - 1)];
        heading->setText(ToQString(panel.judgeHeadings[static_cast<size_t>(slot - 1)]));
        // A heading stays if it has text, even where the first row has no box for that judge. Slot
        // 8, the alternate, keeps its heading in any case.
        heading->setVisible(slot == 8 || panel.shown[0][static_cast<size_t>(slot - 1)] ||
                            !panel.judgeHeadings[static_cast<size_t>(slot - 1)].empty());
    }
    for (int row = 1; row <= Rows(); ++row) {
        // The alternate's box stands for its whole row: where it is hidden the row's caption goes
        // as well.
        const bool rowShown = panel.Shown({row, 8});
        QLabel* caption = rowCaptions_[static_cast<size_t>(row - 1)];
        caption->setText(ToQString(panel.rowCaptions[static_cast<size_t>(row - 1)]));
        caption->setToolTip(QStringLiteral("   ") + caption->text());
        caption->setVisible(rowShown);
        for (int slot = 1; slot <= 8; ++slot) {
            QLineEdit* box = Box({row, slot});
            box->setVisible(panel.Shown({row, slot}));
            box->setText(ToQString(panel.Mark({row, slot})));
            Colour(box, false);
        }
    }
    for (int box = 1; box <= PenaltyCount(); ++box) {
        QComboBox* penalty = penalties_[static_cast<size_t>(box - 1)];
        penalty->setVisible(panel.penaltyShown[static_cast<size_t>(box - 1)]);
        const int item =
            penalty->findText(ToQString(panel.penalties[static_cast<size_t>(box - 1)]));
        // findText answers -1 for a penalty that is not among the items. The first item is shown
        // then, and the next Read takes that item's text for the penalty.
        penalty->setCurrentIndex(std::max(item, 0));
    }
    for (int box = 0; box < 3 && threePanel_; ++box) {
        times_[static_cast<size_t>(box)]->setText(ToQString(panel.times[static_cast<size_t>(box)]));
        Colour(times_[static_cast<size_t>(box)], false);
    }
    if (!threePanel_) SetRunningTotals(panel);
    whichTeam_->setText(ToQString(teamName));
    applying_ = false;
}

// Takes over everything on the panel, hidden boxes included. Show filled those from the same
// panel, so their marks go back as they came. The texts are taken raw; checking them is left to
// the commit.
void EntryPanelView::Read(ScoreEntryPanel& panel) const {
    for (int row = 1; row <= Rows(); ++row)
        for (int slot = 1; slot <= 8; ++slot)
            panel.Mark({row, slot}) = FromQString(Box({row, slot})->text());
    for (int box = 1; box <= PenaltyCount(); ++box)
        panel.penalties[static_cast<size_t>(box - 1)] =
            FromQString(penalties_[static_cast<size_t>(box - 1)]->currentText());
    for (int box = 0; box < 3 && threePanel_; ++box)
        panel.times[static_cast<size_t>(box)] =
            FromQString(times_[static_cast<size_t>(box)]->text());
}

// For the classic panel only, as the labels are null in the other; Show asks for the kind of panel
// before it calls this.
void EntryPanelView::SetRunningTotals(const ScoreEntryPanel& panel) {
    for (int row = 1; row <= 4; ++row) {
        QLabel* total = runningTotals_[static_cast<size_t>(row - 1)];
        total->setText(ToQString(panel.runningTotals[static_cast<size_t>(row - 1)]));
        total->setVisible(panel.Shown({row, 8}));
        const bool highlighted = panel.runningTotalHighlighted[static_cast<size_t>(row - 1)];
        total->setStyleSheet(highlighted ? QStringLiteral("background: black; color: white;")
                                         : QStringLiteral("color: black;"));
    }
}

// Takes the highlight off the labels and leaves the panel's own flags alone. A later
// SetRunningTotals draws from those flags again.
void EntryPanelView::EndRunningTotalHighlight() {
    for (QLabel* total : runningTotals_)
        if (total) total->setStyleSheet(QStringLiteral("color: black;"));
}

void EntryPanelView::Focus(const BoxRef& box) {
    QLineEdit* edit = Box(box);
    // A box that is hidden, or whose panel or page is hidden, cannot take the typing; the focus
    // then stays where it is.
    if (!edit || !edit->isVisible()) return;
    edit->setFocus(Qt::OtherFocusReason);
    // Needed beside the selection made on FocusIn: a box that already has the focus gets no such
    // event, and the next key would be added to its old mark.
    edit->selectAll();
}

// Sizes every control from `f`, the height of the font in pixels. With f = 20 a mark box is 50
// wide and 24 high, and a time box 50 * 4 / 3 + 20 = 86 wide. The sizes are fixed ones, so a long
// text does not shift the boxes.
void EntryPanelView::Layout(const QFont& font, int f) {
    const qreal g = f;
    const int boxHeight = f + 4;
    const int boxWidth = static_cast<int>(2.5 * g);
    // Each control by name: a control coloured by a style sheet would not take its parent's.
    setFont(font);
    for (QWidget* control : findChildren<QWidget*>()) control->setFont(font);
    for (int row = 1; row <= Rows(); ++row)
        for (int slot = 1; slot <= 8; ++slot) Box({row, slot})->setFixedSize(boxWidth, boxHeight);
    for (QLabel* heading : judgeHeadings_) {
        heading->setFixedHeight(boxHeight);
        heading->setMinimumWidth(boxWidth);
    }
    // A drop-down is at least as wide as its longest item needs.
    for (int box = 0; box < PenaltyCount(); ++box) {
        QComboBox* penalty = penalties_[static_cast<size_t>(box)];
        penalty->setFixedHeight(boxHeight);
        penalty->setMinimumWidth(static_cast<int>(3 * g));
    }
    for (QLabel* total : runningTotals_)
        if (total) total->setFixedSize(static_cast<int>(3 * g), boxHeight);
    for (QLineEdit* time : times_)
        if (time) time->setFixedSize(boxWidth * 4 / 3 + f, boxHeight);
    // Five box heights, or what the caption needs if that is more, so that a translated caption is
    // not cut. The same width is given to the team's name below.
    const int buttonWidth = std::max(5 * boxHeight, ok_->sizeHint().width());
    ok_->setFixedSize(buttonWidth, boxHeight + 4);
    clear_->setFixedSize(std::max(buttonWidth, clear_->sizeHint().width()), boxHeight + 4);
    // The name fills the two rows beside it and no more: a name that wraps to more lines is cut
    // rather than moving every box under the operator's mouse.
    const auto* rows = static_cast<QGridLayout*>(layout());
    whichTeam_->setFixedSize(buttonWidth, 2 * boxHeight + rows->verticalSpacing());
}

bool EntryPanelView::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QFrame::eventFilter(watched, event);
    const int tag = box->property("tag").toInt();
    const BoxRef ref{tag / 10, tag % 10};
    switch (event->type()) {
        case QEvent::KeyPress:
            // The press is reported as well, so that the release can later be matched with a press
            // in the same box.
            enterRelease_.Released(box, event);
            break;
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            // A key held down sends a release with each repeat. Only the real release at the end
            // counts, so holding Enter commits one row and not a run of them.
            if (key->isAutoRepeat() || !onKeyUp) break;
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            // Enter commits only when it was typed in the box: the release of the Enter that
            // chose an event or closed a window, let go after the focus came here, stores nothing.
            if (!enter || enterRelease_.Released(box, event)) onKeyUp(ref, key->key());
            // Enter belongs to the panel: the main window's own keys do not see it.
            return enter;
        }
        case QEvent::FocusIn:
        case QEvent::MouseButtonRelease:
            SelectMarkOnFocus(box, event);
            break;
        case QEvent::FocusOut:
            // Left out while Show is filling the panel, when the focus is lost through hiding and
            // not through the operator.
            if (onLeft && !applying_) onLeft(ref);
            break;
        case QEvent::MouseButtonDblClick:
            if (onDoubleClick) onDoubleClick(ref);
            // The event ends here, so the line edit does not select a word of the mark behind the
            // dialog that the double click opens.
            return true;
        default:
            break;
    }
    return QFrame::eventFilter(watched, event);
}

// ---- The page ----

ScoringPage::ScoringPage(PageFrame& frame, Competition& competition, Ui& ui, QWidget* parent)
    : StorePage(parent), frame_(frame), competition_(competition), ui_(ui) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addWidget(BuildTopStrip());

    gridModel_ = new StringGridModel(session_.ScoringGrid, 1, this);
    gridView_ = new StringGridView(this);
    gridView_->setObjectName(QStringLiteral("ScoringGrid"));
    gridView_->SetGridModel(gridModel_);
    gridView_->setItemDelegate(new ScoringGridDelegate(session_, *gridModel_, gridView_));
    gridView_->horizontalHeader()->setStyleSheet(kHeadingStyle);
    gridView_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    gridView_->hide();
    // The signal also comes when the code itself moves the selection. ShowPanel, ShowEvent and
    // DeviceMove raise `syncingView_` around such moves; without it the row would be loaded a
    // second time, over what the session has just prepared.
    connect(gridView_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // A coach card's DD that is no number ends the loading with the error box.
                if (current.isValid() && !syncingView_)
                    RunCommand(ui_, [&] { GridRowSelected(gridModel_->GridRow(current.row())); });
            });
    // A click on the row already selected (a commit has just moved there) takes the typing into
    // its panel as a click on another row does.
    connect(gridView_, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (!index.isValid()) return;
        if (gridModel_->GridRow(index.row()) == session_.ScoringGrid.CurrentRow())
            FocusSelectedPanel();
    });
    layout->addWidget(gridView_, 1);

    classic_ = new EntryPanelView(false, this);
    threePanel_ = new EntryPanelView(true, this);
    // Both panels are wired alike. The handlers do not ask which one called but go by ActiveView,
    // that is by the session's kind of panel, and only that one is visible. Times have a handler
    // of their own, as they are typed by other rules than marks.
    for (EntryPanelView* view : {classic_, threePanel_}) {
        view->hide();
        layout->addWidget(view);
        view->onKeyUp = [this](BoxRef box, int key) {
            RunCommand(ui_, [&] {
                if (box.row == BoxRef::kTimeRow)
                    TimeKeyUp(box, key);
                else
                    BoxKeyUp(box, key);
            });
        };
        view->onLeft = [this](BoxRef box) { BoxLeft(box); };
        view->onDoubleClick = [this](BoxRef box) {
            RunCommand(ui_, [&] { AllScoresDialog(box); });
        };
        view->onPenaltyChanged = [this] { RunCommand(ui_, [this] { PenaltyChanged(); }); };
        view->onOk = [this] { RunCommand(ui_, [this] { OkClick(); }); };
        view->onClear = [this] { RunCommand(ui_, [this] { ClearClick(); }); };
    }

    panel2022_ = new JudgeGridPanelView(session_.panel2022, this);
    panel2022_->hide();
    layout->addWidget(panel2022_);
    // Before an event is chosen the grid and the panels are hidden: the strip stays at the top.
    layout->addStretch(0);
    panel2022_->onOk = [this] { RunCommand(ui_, [this] { Ok2022(); }); };
    panel2022_->onClear = [this] { RunCommand(ui_, [this] { ClearClick(); }); };
    panel2022_->onHelp = [this] {
        // The key that closes the help must not store the entry.
        const CommitHold::Scope helping = session_.hold.Raise();
        ui_.Message(
            MessageKind::Information,
            "Reload the Coach Card from the Scoring menu. It is automatic if the routine has not "
            "been scored.\rPress Esc to clear a score.\rAlways use 2 keystrokes to enter a score "
            "and the software will advance automatically.\rFewer than 10 penalties, type 0 first. "
            "(ex: 07).\rDouble click a BM DD value to assign it.\rDouble click the assigned DD "
            "value to see how it was calculated and make changes.\rSingle click DATC and DTC "
            "boxes to change the element status.\rAlt column is used for electronic scoring for "
            "deductions.\rUsing a numeric keypad? Check out /*-+. They can be used for the 1/4 "
            "points.\rScored a 10.00? Really? Press the X key to enter a 10.");
        panel2022_->FocusGrid();
    };
    panel2022_->onHybridDD = [this](int row) { RunCommand(ui_, [this, row] { HybridDD(row); }); };
    coachCardWindow_ = new ScoringSideWindow(session_.panel2022.GridCC, this);
    coachCardWindow_->setObjectName(QStringLiteral("ScoringCC"));
    coachCardWindow_->resize(520, 420);
    coachCardWindow_->onShownChanged = [this](bool shown) {
        showCoachCard_->setText(shown ? QStringLiteral("Hide Coach Card")
                                      : QStringLiteral("Show Coach Card"));
    };

    teamWindow_ = new ScoringSideWindow(session_.ScoringTeamGrid, this);
    teamWindow_->setObjectName(QStringLiteral("ScoringTeam"));
    teamWindow_->resize(272, 415);
    teamWindow_->onShownChanged = [this](bool) { Retranslate(); };
    officialsWindow_ = new ScoringSideWindow(session_.ScoringOfficialsGrid, this);
    officialsWindow_->setObjectName(QStringLiteral("ScoringOfficials"));
    officialsWindow_->resize(290, 590);
    officialsWindow_->onShownChanged = [this](bool) { Retranslate(); };
    // Windows of their own, whose captions the language dictionary may correct.
    frame_.Texts().Add(*teamWindow_, "ScoringTeam", [this](int) { Retranslate(); });
    frame_.Texts().Add(*officialsWindow_, "ScoringOfficials", [this](int) { Retranslate(); });
    announcerWindow_ = new AnnouncerWindow(this);
    frame_.Texts().Add(*announcerWindow_, "AnnouncerScreen",
                       [this](int) { ShowAnnouncerTitles(); });
    practiceWindow_ = new PracticeWindow(ui_, frame_.GetShell(), this);
    frame_.Texts().Add(*practiceWindow_, "PracticeScores", &PracticeWindow::Retranslate);
    auto page2022 = std::make_unique<Practice2022PageView>(session_, competition_);
    // Enter in the 2022 practice grid is passed on as a click on the practice window's own OK
    // button, so that both ways run the same code. The button is found by its object name; under
    // another name the key would do nothing.
    page2022->onOk = [this] {
        if (auto* ok = practiceWindow_->findChild<QPushButton*>(QStringLiteral("ButtonOK")))
            ok->click();
    };
    // The page is handed over to the practice window just below, so the callback must not rely on
    // its lifetime. The QPointer turns null when the page is destroyed. It has to be made before
    // the move, since `page2022` is empty afterwards.
    panel2022_->onLaidOut = [page = QPointer<Practice2022PageView>(page2022.get())](
                                const QFont& font, const Panel2022Geometry& geometry) {
        if (page) page->MatchJudgeGrid(font, geometry);
    };
    practiceWindow_->SetPage2022(std::move(page2022));
    SetAnnouncerDifficulty([this](int entry) -> std::optional<std::pair<double, double>> {
        // Entries count from 1, so row 0 and any row past the end of the composition grid give no
        // difficulty instead of a lookup outside the grid.
        if (entry < 1 || entry >= competition_.main.GridTeamComposition.RowCount()) return {};
        return EntryDifficultyTotals(session_.panel2022, competition_, entry);
    });

    // A member with the page as parent: it is destroyed, and leaves the page's children, first.
    timerScoring_.setParent(this);
    timerScoring_.setObjectName(QStringLiteral("TimerScoring"));
    timerScoring_.setSingleShot(true);
    // What matters about this timer is whether it is still running: Context passes that into each
    // commit, and a commit made within these 100 milliseconds can be told from a later one. It is
    // started after a set-up and whenever a commit asks for it.
    timerScoring_.setInterval(100);
    enterButtonTimer_.setParent(this);
    enterButtonTimer_.setObjectName(QStringLiteral("EnterButtonTimer"));
    enterButtonTimer_.setSingleShot(true);
    enterButtonTimer_.setInterval(500);
    // Lets go of the hold that the answer to a missing-mark question raised, half a second after
    // the answer. Until then CommitsHeld stops the release of the answering key from storing a
    // row.
    connect(&enterButtonTimer_, &QTimer::timeout, this, [this] { answerHold_.reset(); });
    rtTimer_.setSingleShot(true);
    // Running totals stay highlighted for three seconds. Starting a running timer begins the time
    // anew, so a change in the meantime keeps the highlight for a full three seconds more.
    rtTimer_.setInterval(3000);
    connect(&rtTimer_, &QTimer::timeout, this, [this] { classic_->EndRunningTotalHighlight(); });

    frame_.WireCommand("ClearAllScoresthisevent1", [this] { ClearAllScores(); });
    frame_.WireCommand("ChangeHowIEnterScoresManually1", [this] { ChangeEntryOrder(); });
    // The coach card's DDs again for the entry shown, whatever was typed or stored.
    frame_.WireCommand("ResetDDfromthescoresheet", [this] {
        // The command means nothing to the other panels, which have no coach card, and leaves them
        // untouched.
        if (session_.panelKind != EntryPanelKind::System2022) return;
        ShowEntryScores2022(session_, competition_, session_.ScoringGrid.CurrentRow(), true, &ui_);
        Show2022();
    });
    frame_.WireCommand("SeeBaseMarks1", [this] {
        ui_.Message(MessageKind::Information, BaseMarkList(competition_.main.GridBaseMarks));
    });
}

QWidget* ScoringPage::BuildTopStrip() {
    auto* top = new QFrame(this);
    topStrip_ = top;
    top->setObjectName(QStringLiteral("ScoringPanelTop"));
    // The grid takes every pixel the strip and the entry panel leave.
    top->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The event list in the first column, the buttons in the second, the clock in the third or,
    // where the strip is short of room, under the event list (LayoutScoringScreen).
    auto* strip = new QGridLayout(top);
    strip->setContentsMargins(2, 2, 2, 2);
    scoreEventList_ = new QComboBox(top);
    scoreEventList_->setObjectName(QStringLiteral("ScoreEventList"));
    // The room the strip has to spare goes to the event list, up to its longest line.
    scoreEventList_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(scoreEventList_, &QComboBox::currentIndexChanged, this, [this](int line) {
        // The whole name of the event chosen, wherever the box is too narrow to show it.
        scoreEventList_->setToolTip(scoreEventList_->itemText(line));
        if (!applying_) RunCommand(ui_, [this, line] { ScoreEventListChange(line); });
    });
    strip->addWidget(scoreEventList_, 0, 0, Qt::AlignTop);
    auto* buttons = new QGridLayout;
    buttons->setHorizontalSpacing(8);
    buttons->setVerticalSpacing(4);
    freezeOutput_ = new QPushButton(top);
    freezeOutput_->setObjectName(QStringLiteral("FreezeOutput"));
    freezeOutput_->setCheckable(true);
    freezeOutput_->setStyleSheet(
        QStringLiteral("QPushButton { background: yellow; } "
                       "QPushButton:checked { background: red; }"));
    captions_.Add(freezeOutput_, {"Edit Score / Freeze display", "Edit Score / Freeze display"});
    showTeam_ = new QPushButton(top);
    showTeam_->setObjectName(QStringLiteral("ScoringShowTeam"));
    connect(showTeam_, &QPushButton::clicked, this,
            [this] { teamWindow_->setVisible(!teamWindow_->isVisible()); });
    showOfficials_ = new QPushButton(top);
    showOfficials_->setObjectName(QStringLiteral("ScoringShowOfficials"));
    connect(showOfficials_, &QPushButton::clicked, this,
            [this] { officialsWindow_->setVisible(!officialsWindow_->isVisible()); });
    // Releasing the freeze shows what was committed meanwhile.
    connect(freezeOutput_, &QPushButton::toggled, this, [this](bool down) {
        // The signal comes after the state has changed, so the button is already up here.
        // RefreshAnnouncer does nothing while it is down, and would do nothing if it were called
        // any earlier.
        if (down) return;
        RefreshAnnouncer();
        if (writeResultsFeeds) writeResultsFeeds(false);
    });
    announcerButton_ = new QPushButton(top);
    announcerButton_->setObjectName(QStringLiteral("AnnouncerWindow"));
    captions_.Add(announcerButton_, {"Announcer Screen", "Announcer Screen"});
    connect(announcerButton_, &QPushButton::clicked, this, [this] {
        if (announcerWindow_->isVisible()) {
            announcerWindow_->hide();
            return;
        }
        // The titles and the entry are put in before the window appears, so it does not open on
        // the entry it showed when it was last hidden. With the output frozen only the titles are
        // brought up to date.
        ShowAnnouncerTitles();
        RefreshAnnouncer();
        announcerWindow_->show();
    });
    enterPractice_ = new QPushButton(top);
    enterPractice_->setObjectName(QStringLiteral("ScoringEnterPractice"));
    captions_.Add(enterPractice_, {"Enter Practice Scores", "Enter Practice Scores"});
    connect(enterPractice_, &QPushButton::clicked, this, [this] {
        RunCommand(ui_, [this] { practiceWindow_->Open(session_, session_.layout.figures); });
    });
    buttons->addWidget(freezeOutput_, 0, 0);
    buttons->addWidget(showTeam_, 0, 1);
    buttons->addWidget(showOfficials_, 1, 0);
    buttons->addWidget(announcerButton_, 1, 1);
    buttons->addWidget(enterPractice_, 2, 0);
    showCoachCard_ = new QPushButton(QStringLiteral("Show Coach Card"), top);
    showCoachCard_->setObjectName(QStringLiteral("ScoringShowCoachCard"));
    connect(showCoachCard_, &QPushButton::clicked, this,
            [this] { coachCardWindow_->setVisible(!coachCardWindow_->isVisible()); });
    buttons->addWidget(showCoachCard_, 2, 1);
    // The buttons and the clock each span both rows. That leaves the cell under the event list
    // free, where LayoutScoringScreen puts the clock when the strip is too narrow.
    strip->addLayout(buttons, 0, 1, 2, 1, Qt::AlignTop);
    clockModel_ = new StringGridModel(session_.ScoringEventClockGrid, 1, this);
    clockView_ = new StringGridView(top);
    clockView_->setObjectName(QStringLiteral("ScoringEventClockGrid"));
    clockView_->SetGridModel(clockModel_);
    clockView_->horizontalHeader()->setStyleSheet(kHeadingStyle);
    clockView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clockView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without focus and selection the clock is for reading only: a click on it does not take the
    // typing away from a mark box.
    clockView_->setFocusPolicy(Qt::NoFocus);
    clockView_->setSelectionMode(QAbstractItemView::NoSelection);
    strip->addWidget(clockView_, 0, 2, 2, 1, Qt::AlignTop);
    strip->setRowStretch(1, 1);
    return top;
}

// Collects what a commit needs to know about the page. It has to be made anew for each commit, as
// the time, the running timer and the state of the freeze button are those of the moment of the
// call.
CommitContext ScoringPage::Context() {
    // The key that answered a missing-mark question must not commit as well: "OK (enter)" is
    // held until the enter-button timer releases it.
    auto questionAnswered = [this] {
        // The hold is kept as a member and so outlives the commit that asked the question. The
        // timer gives it back after half a second; a second question starts that time over.
        answerHold_ = session_.hold.Raise();
        enterButtonTimer_.start();
    };
    return {ui_,
            ClockNow(),
            timerScoring_.isActive(),
            freezeOutput_->isChecked(),
            competition_.main.Settings.Language,
            questionAnswered};
}

// The typed panel of the current event, or null when no event is set up or the event uses the 2022
// judge grid. Callers that can be reached in those states have to test the answer, and the 2022
// case is handled apart from it.
EntryPanelView* ScoringPage::ActiveView() const {
    switch (session_.panelKind) {
        case EntryPanelKind::Classic:
            return classic_;
        case EntryPanelKind::ThreePanel:
            return threePanel_;
        default:
            return nullptr;
    }
}

void ScoringPage::ShowStore() {
    RunCommand(ui_, [this] { BuildEventList(); });
}

void ScoringPage::PageEntered() {
    // The timetable and the entries may have changed on the other pages.
    RunCommand(ui_, [this] { BuildEventList(); });
}

// The event list, each event coloured by its day against today; no event chosen.
void ScoringPage::BuildEventList() {
    // Clearing and filling the list changes its current line, and each change would set up an
    // event. The flag holds that back, and one explicit call at the end then takes the page to the
    // state without an event.
    applying_ = true;
    scoreEventList_->clear();
    const std::vector<std::string> lines = BuildScoringEventList(competition_);
    const std::string today =
        FromQString(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    const StringGrid& tt = competition_.main.GridTimeTable;
    for (size_t line = 0; line < lines.size(); ++line) {
        scoreEventList_->addItem(ToQString(lines[line]));
        const int index = static_cast<int>(line);
        // The first line is the prompt and not an event, so it gets the heading's colours and no
        // day is looked up for it.
        if (line == 0) {
            scoreEventList_->setItemData(index, kHeadingBackground, Qt::BackgroundRole);
            scoreEventList_->setItemData(index, kHeadingText, Qt::ForegroundRole);
            continue;
        }
        QColor background = Qt::white;
        QColor text = Qt::black;
        switch (EventDayOf(tt.Cell(TimeTableCol::Day, index + 1), today)) {
            case EventDay::Past:
                background = Qt::red;
                text = Qt::white;
                break;
            case EventDay::Future:
                background = QColor(0, 128, 0);
                text = Qt::white;
                break;
            case EventDay::Today:
                break;
        }
        scoreEventList_->setItemData(index, background, Qt::BackgroundRole);
        scoreEventList_->setItemData(index, text, Qt::ForegroundRole);
    }
    scoreEventList_->setCurrentIndex(0);
    applying_ = false;
    ScoreEventListChange(0);
}

void ScoringPage::ScoreEventListChange(int line) {
    // The call may come from code and not from the list. The list is then brought to the same
    // line, with the flag up so that its signal does not start a second set-up inside this one.
    if (scoreEventList_->currentIndex() != line) {
        applying_ = true;
        scoreEventList_->setCurrentIndex(line);
        applying_ = false;
    }
    frame_.Command("ScoringMenu")->setVisible(line > 0);
    for (const char* item : {"ExportthisEvent1", "ImportthisEvent1", "ExportForManualScoring",
                             "ExportthisEventforManualScoringExcel1", "ExportforVirtualScoring",
                             "ExportthisEventasaStartListExcel1", "ImportScoresfromExcel1",
                             "ImportScoresfromExcel2"})
        frame_.Command(item)->setEnabled(line > 0);
    // The page takes the whole width while an event is scored; the frame brings the page
    // buttons back with the next page.
    if (line > 0)
        if (auto* pageButtons = window()->findChild<QWidget*>(QStringLiteral("LeftColumn")))
            pageButtons->hide();
    if (line > 0) session_.eventTitle = FromQString(scoreEventList_->itemText(line));
    TEditorForm* editor = nullptr;
    // The editor is fetched at the first question and kept for the rest of the set-up, so a set-up
    // with nothing to choose never asks the frame for it. The pointer is captured by reference,
    // which holds because the chooser is used only within this call.
    const ScoreChooser chooser = [this, &editor](std::string_view swimmer, std::string_view club,
                                                 const std::vector<std::string>& candidates) {
        if (!editor) editor = &frame_.Editor();
        return editor->ChooseScores(swimmer, club, candidates);
    };
    SetupResult result = SetupResult::NoEvent;
    try {
        result = SetupScoringEvent(session_, competition_, line, Context(), chooser);
    } catch (...) {
        // A cell that is no number ends the set-up where it was; the page shows what it left.
        ShowEvent();
        throw;
    }
    if (result == SetupResult::Ready) timerScoring_.start();
    // Called for each result and not just for a ready event, since it is also what hides the grid
    // and the panels when there is nothing to score. The feeds come last, and only for an event
    // that is ready.
    ShowEvent();
    if (result == SetupResult::Ready && writeResultsFeeds) writeResultsFeeds(false);
}

// Goes back to the first entry and loads it again. The panel still holds the marks from before the
// import, and the next commit would put them back over the imported ones.
void ScoringPage::ScoresImported() {
    session_.ScoringGrid.SetCurrentRow(1);
    session_.ScoringGrid.SetTopRow(1);
    gridModel_->GridChanged();
    GridRowSelected(1);
    ScoresChanged();
}

void ScoringPage::CommitTypedRow(int row,
                                 const std::function<void(ScoringSession&)>& typeMarks) {
    // Each commit moves on from the row it stored, not from a row a running timer holds.
    timerScoring_.stop();
    session_.ScoringGrid.SetCurrentRow(row);
    gridModel_->GridChanged();
    GridRowSelected(row);
    // The marks are written into the session only after the row has been loaded, as the loading
    // would replace them. They then have to be shown in the panel before OK, because OK starts by
    // reading the panel: without that step the old texts would overwrite the new marks.
    typeMarks(session_);
    if (session_.panelKind == EntryPanelKind::System2022) {
        panel2022_->Show(ToQString(session_.teamName));
        Ok2022();
    } else if (EntryPanelView* view = ActiveView()) {
        view->Show(session_.ThreePanelOrClassicPanel(), session_.teamName);
        OkClick();
    }
}

// Everything the set-up laid out: the grid, the panel, the side windows.
void ScoringPage::ShowEvent() {
    // All three conditions are needed: a set-up that was broken off by an error may leave an event
    // row behind while the rest of the layout is unfinished. Such an event is shown with its grid
    // and panels hidden.
    const bool ready = session_.layout.eventRow > 0 && !session_.layout.setupInProgress &&
                       session_.panelKind != EntryPanelKind::None;
    // Resetting the grid's rows and columns can change the view's current row. The flag keeps that
    // from selecting an entry while the display is still being laid out.
    syncingView_ = true;
    gridModel_->GridChanged();
    for (size_t col = 0; col < session_.colWidths.size(); ++col)
        gridModel_->SetColWidth(static_cast<int>(col), session_.colWidths[col]);
    gridView_->setVisible(ready);
    syncingView_ = false;
    classic_->setVisible(ready && session_.panelKind == EntryPanelKind::Classic);
    threePanel_->setVisible(ready && session_.panelKind == EntryPanelKind::ThreePanel);
    const bool system2022 = ready && session_.panelKind == EntryPanelKind::System2022;
    panel2022_->setVisible(system2022);
    showCoachCard_->setVisible(system2022);
    if (!system2022) coachCardWindow_->hide();
    frame_.Command("ResetDDfromthescoresheet")->setVisible(system2022);
    // The judge slips are made from the 2022 judge grids alone.
    for (const char* slips : {"JudgeSlipsthisevent1", "JudgeSlipscombined1"})
        frame_.Command(slips)->setEnabled(system2022);
    if (system2022) {
        const JudgeGridPanel& panel = session_.panel2022;
        // The judge grid gets its shape before it is laid out and filled further down. The last
        // value is true where routines are typed judge by judge, which the settings hold as 1.
        panel2022_->SetShape({panel.elements.ElementCount, panel.elementJudges,
                              panel.impressionJudges, panel.elements.SyncJudgeCount,
                              competition_.main.Settings.ScoringMethodRoutines == 1});
    }
    showTeam_->setEnabled(session_.showTeamEnabled);
    if (!session_.showTeamEnabled) teamWindow_->hide();
    showOfficials_->setEnabled(session_.layout.eventRow > 0);
    officialsWindow_->GridChanged();
    enterPractice_->setEnabled(ready);
    std::array<bool, 3> panelsShown{};
    SetAnnouncerPanels(announcer_, session_, panelsShown);
    announcerWindow_->SetPanelsShown(panelsShown);
    ShowAnnouncerTitles();
    if (ready)
        practiceWindow_->EventSetUp(session_, competition_.main.DataFolder,
                                    competition_.main.Settings.PageSize != 0,
                                    CompetitionCodePage(competition_.main.Settings));
    // The layout sets row heights and fonts, so it has to come before ShowPanel scrolls the
    // selected row to the middle; a change of height afterwards would move the row away again.
    LayoutScoringScreen();
    if (ready) ShowPanel();
    UpdateClockView();
}

// The selected row in the grid and its marks in the panel, with the focus where the loader put
// it.
void ScoringPage::ShowPanel() {
    EntryPanelView* view = ActiveView();
    const bool system2022 = session_.panelKind == EntryPanelKind::System2022;
    if (!view && !system2022) return;
    syncingView_ = true;
    gridModel_->GridChanged();
    // The session's current row is the one that counts, for a commit may have moved it. The view
    // only follows, with `syncingView_` up so that its selection signal does not load the row once
    // more.
    const QModelIndex current =
        gridModel_->index(gridModel_->ModelRow(session_.ScoringGrid.CurrentRow()), 1);
    gridView_->setCurrentIndex(current);
    gridView_->scrollTo(current, QAbstractItemView::PositionAtCenter);
    syncingView_ = false;
    teamWindow_->SetTitle(ToQString(session_.teamName));
    teamWindow_->GridChanged();
    // Show2022 does its own focusing, refreshes the announcer and calls `panelShown`, so this path
    // ends here and nothing is done twice.
    if (system2022) {
        Show2022();
        return;
    }
    view->Show(session_.ThreePanelOrClassicPanel(), session_.teamName);
    if (session_.focus) view->Focus(*session_.focus);
    // The box to focus is a request for one time. Left standing, it would pull the typing back to
    // that box at the next redraw.
    session_.focus.reset();
    RefreshAnnouncer();
    if (panelShown) panelShown();
}

// The judge grid of the entry, its coach card beside it, the typing cell in focus.
void ScoringPage::Show2022() {
    JudgeGridPanel& panel = session_.panel2022;
    panel2022_->Show(ToQString(session_.teamName));
    // The card's file name, smaller as it grows longer, in full in its hint.
    coachCardWindow_->SetTitle(ToQString(panel.coachCardFile));
    if (auto* label = coachCardWindow_->findChild<QLabel*>(QStringLiteral("LabelTName"))) {
        const size_t length = panel.coachCardFile.size();
        QFont font = label->font();
        // A file name of up to 60 bytes is set in 12 points, 61 to 75 in 10, and anything longer
        // in 8.
        font.setPointSize(length < 61 ? 12 : length <= 75 ? 10 : 8);
        label->setFont(font);
        label->setToolTip(label->text());
    }
    coachCardWindow_->GridChanged();
    // As high as the card: its rows, the name above them and the window's frame.
    const int rowHeight = std::max(16, coachCardWindow_->fontMetrics().height() + 2) + 1;
    coachCardWindow_->resize(coachCardWindow_->width(),
                             panel.GridCC.RowCount() * rowHeight + 2 * rowHeight + 36);
    if (!panel.notice.empty()) {
        frame_.ShowStatusNotice(ToQString(panel.notice), 1000);
        // Cleared once it has been shown, as this method runs at each redraw of the entry and
        // would otherwise bring the same notice up again.
        panel.notice.clear();
    }
    panel2022_->FocusGrid();
    session_.focus.reset();
    RefreshAnnouncer();
    if (panelShown) panelShown();
    if (entryShown) entryShown();
}

// Lets a device change the marks in the session without losing what has been typed. The panel is
// read first, so marks not yet committed are in the session when `apply` adds to them, and is
// shown again afterwards. Without the reading the final Show would put older marks over the typed
// ones. With no event there is no panel to keep in step and `apply` just runs.
void ScoringPage::ApplyDeviceInput(const std::function<void()>& apply) {
    if (session_.panelKind == EntryPanelKind::System2022) {
        panel2022_->Read();
        apply();
        panel2022_->Show(ToQString(session_.teamName));
        return;
    }
    EntryPanelView* view = ActiveView();
    if (!view) return apply();
    view->Read(session_.ThreePanelOrClassicPanel());
    apply();
    view->Show(session_.ThreePanelOrClassicPanel(), session_.teamName);
}

// Forward is the same as OK. Backward stores the current row without advancing and then selects
// the row above. If the row is refused, the selection stays on it and the refusal is shown as
// after an OK.
void ScoringPage::DeviceMove(bool forward) {
    const bool system2022 = session_.panelKind == EntryPanelKind::System2022;
    if (forward) {
        if (system2022) Ok2022();
        else OkClick();
        return;
    }
    const int row = session_.ScoringGrid.CurrentRow();
    // On the first entry there is nowhere to go back to, and nothing is stored either. The same
    // holds while commits are held.
    if (row <= 1 || session_.CommitsHeld()) return;
    if (system2022) {
        panel2022_->Read();
        CompleteJudgeGrid(session_.panel2022);
        const CommitResult result = StoreEntryScores2022(session_, competition_, false, Context());
        if (!result.stored) return Show2022();
        ScoresChanged();
    } else {
        EntryPanelView* view = ActiveView();
        if (!view) return;
        view->Read(session_.ThreePanelOrClassicPanel());
        const CommitResult result = CommitRow(session_, competition_, false, Context());
        if (!result.stored) return AfterCommit(result);
        ScoresChanged();
    }
    // The entry is loaded here directly, and the view's selection is moved afterwards with the
    // flag up. Moving the selection first, without the flag, would load the entry twice.
    GridRowSelected(row - 1);
    syncingView_ = true;
    gridModel_->GridChanged();
    gridView_->setCurrentIndex(gridModel_->index(gridModel_->ModelRow(row - 1), 1));
    syncingView_ = false;
}

void ScoringPage::Ok2022() {
    JudgeGridPanel& panel = session_.panel2022;
    // While commits are held the key is dropped altogether: the panel is not even read, and the
    // typed marks stay where they are.
    if (session_.CommitsHeld()) return;
    panel2022_->Read();
    // Runs between reading and storing, so that the grid the store works on is the completed one
    // and includes the last typing.
    CompleteJudgeGrid(panel);
    const CommitResult result = StoreEntryScores2022(session_, competition_, true, Context());
    if (result.stored) ScoresChanged();
    if (result.restartTimer) timerScoring_.start();
    // Both refusals return before ShowPanel. The selection, the typed text and the place of the
    // error stay in view, and the operator can correct it on the spot.
    if (panel.invalidCell) {
        // The cell that holds no mark stays on red with the typing cell on it.
        panel2022_->Keys().Select(panel.invalidCell->first, panel.invalidCell->second);
        panel2022_->Show(ToQString(session_.teamName));
        panel2022_->FocusGrid();
        return;
    }
    if (panel.invalidTime != 0) {
        // The refused time stays as typed.
        panel2022_->FocusRefusedTime(panel.invalidTime);
        return;
    }
    ShowPanel();
    // Only redraws what the commit has left in the clock's grid; UpdateClockView would work the
    // clock out again, which AfterCommit avoids for the same reason.
    clockModel_->GridChanged();
    if (result.stored && writeResultsFeeds) writeResultsFeeds(session_.eventAtEnd);
}

// A hybrid's DD worked out again from its coach-card row in the difficulty calculator.
void ScoringPage::HybridDD(int row) {
    const std::optional<HybridInputs> hybrid = HybridDifficultyInputs(session_.panel2022, row);
    // A row that is no hybrid has nothing to calculate. Further down, a calculator left without a
    // value keeps the DD as it was.
    if (!hybrid) return;
    const std::optional<std::string> dd = frame_.Editor().EditBaseMark(
        hybrid->part, hybrid->baseMark, hybrid->difficulty, hybrid->bonus);
    if (!dd) return;
    // Only the judge grid's cell is changed. The entry itself is not committed here, so the new DD
    // waits for the next OK.
    session_.panel2022.JudgeGrid.SetCell(1, row, *dd);
    panel2022_->Show(ToQString(session_.teamName));
    panel2022_->FocusGrid();
}

// Loads an entry into the session and brings the displays after it: the clock, the panel, the team
// window, the announcer and the feeds. It does not move the grid view's selection, because a
// change of that selection is what calls it; other callers see to the view themselves. When
// SelectScoringRow declines the row, the displays stay as they are.
void ScoringPage::GridRowSelected(int row) {
    if (!SelectScoringRow(session_, competition_, row, ClockNow(), &ui_)) return;
    UpdateClockView();
    if (session_.panelKind == EntryPanelKind::System2022) {
        // The 2022 row display refreshes the announcer and focuses the judge grid.
        Show2022();
        if (writeResultsFeeds) writeResultsFeeds(false);
        return;
    }
    EntryPanelView* view = ActiveView();
    if (!view) return;
    view->Show(session_.ThreePanelOrClassicPanel(), session_.teamName);
    teamWindow_->SetTitle(ToQString(session_.teamName));
    teamWindow_->GridChanged();
    // Marks typed after a click on a row go into its panel.
    if (session_.focus) view->Focus(*session_.focus);
    session_.focus.reset();
    RefreshAnnouncer();
    if (writeResultsFeeds) writeResultsFeeds(false);
}

void ScoringPage::FocusSelectedPanel() {
    // The session's row and panel are still changing during a set-up or a commit, so a click in
    // that time does not move the typing.
    if (session_.layout.setupInProgress || session_.commitInProgress) return;
    if (session_.panelKind == EntryPanelKind::System2022) {
        panel2022_->FocusGrid();
        return;
    }
    if (EntryPanelView* view = ActiveView())
        view->Focus(PanelFocusBox(session_, competition_.main.Settings.ScoringMethodFigures == 1));
}

bool ScoringPage::OutputFrozen() const { return freezeOutput_->isChecked(); }

void ScoringPage::RefreshAnnouncer() {
    // With the output frozen the announcer keeps the entry it last showed, so scores can be edited
    // without appearing there. Releasing the button calls this method again and catches up with
    // the current row.
    if (freezeOutput_->isChecked()) return;
    if (!ActiveView() && session_.panelKind != EntryPanelKind::System2022) return;
    AnnouncerRefresh refresh;
    refresh.classic = session_.panelKind == EntryPanelKind::Classic;
    refresh.prelims = session_.eventTitle.find("Prelims") != std::string::npos;
    // A function set from outside or by the constructor, which lets the announcer show difficulty
    // totals without the announcer code having to know the 2022 panel.
    refresh.difficulty = announcerDifficulty_;
    UpdateAnnouncerScreen(announcer_, session_, session_.ScoringGrid.CurrentRow(), refresh);
    announcerWindow_->Show(announcer_);
}

// The titles in the interface language; a preliminary round shows its combined total.
void ScoringPage::ShowAnnouncerTitles() {
    const bool prelims = session_.eventTitle.find("Prelims") != std::string::npos;
    // A caption is not given in every case; without one the window keeps the title it has. The
    // titles are shown even with the output frozen, since no entry's scores are changed by them.
    if (const auto caption =
            ApplyAnnouncerTitles(announcer_, competition_.main.Settings.Language, prelims))
        announcerWindow_->setWindowTitle(ToQString(*caption));
    announcerWindow_->Show(announcer_);
}

// The hold is tested here, for the button and for Enter. PenaltyChanged goes to Commit directly
// and does not pass this test.
void ScoringPage::OkClick() {
    if (session_.CommitsHeld()) return;
    Commit(true);
}

void ScoringPage::Commit(bool advance) {
    EntryPanelView* view = ActiveView();
    if (!view) return;
    // The session's panel may be older than the boxes, so they are read just before the commit.
    // Then the order matters: the marks are saved first, the next row is shown after that, and the
    // feeds are written last, when the session already stands on the row it moved to.
    view->Read(session_.ThreePanelOrClassicPanel());
    const CommitResult result = CommitRow(session_, competition_, advance, Context());
    if (result.stored) ScoresChanged();
    AfterCommit(result);
    if (result.stored && writeResultsFeeds) writeResultsFeeds(session_.eventAtEnd);
}

// The meet is written out after each stored change instead of once at the end. Callers therefore
// come here only when the session and the competition already hold the new marks.
void ScoringPage::ScoresChanged() { SaveMeetInfo(competition_, ui_); }

void ScoringPage::AfterCommit(const CommitResult& result) {
    if (result.restartTimer) timerScoring_.start();
    EntryPanelView* view = ActiveView();
    if (result.invalidBox) {
        // The refused mark stays as typed, on red, and takes the focus.
        ScoreEntryPanel& panel = session_.ThreePanelOrClassicPanel();
        const BoxRef refused = *result.invalidBox;
        QLineEdit* box = view->Box(refused);
        // A time and a mark lie in different parts of the panel, so the row decides where the
        // refused text is taken from.
        box->setText(ToQString(refused.row == BoxRef::kTimeRow
                                   ? panel.times[static_cast<size_t>(refused.slot - 1)]
                                   : panel.Mark(refused)));
        EntryPanelView::Colour(box, true);
        view->Focus(*result.invalidBox);
        session_.focus.reset();
        // Returns before ShowPanel, which would fill the panel again and colour each box as valid,
        // so the red would be gone before the operator saw it.
        return;
    }
    ShowPanel();
    // The commit timed the swim it ended; timing it again now would take it as no swim at all.
    clockModel_->GridChanged();
}

// Handles a released key in a mark box. Enter commits the row; any other typing key moves the
// focus on as soon as the mark is complete. It works on the release because only then does the box
// hold the text with the key in it.
void ScoringPage::BoxKeyUp(BoxRef box, int key) {
    EntryPanelView* view = ActiveView();
    if (!view) return;
    QLineEdit* edit = view->Box(box);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (session_.CommitsHeld()) return;
        // While the keypads are connected Enter is theirs: it validates the call.
        if (keypadsConnected && keypadsConnected()) {
            if (keypadsEnter) keypadsEnter();
            return;
        }
        // Enter does not leave the box, so BoxLeft has not yet tidied this mark. It is brought
        // into its normal form here and put back into the box, which the commit then reads.
        const NormalisedMark mark = NormaliseScoreEdit(FromQString(edit->text()));
        edit->setText(ToQString(mark.text));
        EntryPanelView::Colour(edit, !mark.valid);
        OkClick();
        return;
    }
    // Up while the focus is being moved by the lines below, so that a key handled in the meantime
    // cannot send it on a second time.
    if (advanceGuard_) return;
    if (IsNonTypingKey(key)) return;
    if (!MarkComplete(FromQString(edit->text()))) return;
    const bool threePanel = session_.panelKind == EntryPanelKind::ThreePanel;
    // The order of the boxes depends on the panel and on the setting for typing judge by judge:
    // the 3-panel panel goes by the one for routines, the classic panel by the one for figures. No
    // answer means that there is no box to go to, and the focus waits for Enter.
    const std::optional<BoxRef> next =
        threePanel
            ? NextThreePanelBox(session_, box,
                                competition_.main.Settings.ScoringMethodRoutines == 1)
            : NextClassicBox(session_, box, competition_.main.Settings.ScoringMethodFigures == 1);
    if (!next) return;
    advanceGuard_ = true;
    // Moving the focus makes the old box lose it, so BoxLeft normalises and colours the mark just
    // completed without being called from here.
    view->Focus(*next);
    advanceGuard_ = false;
}

void ScoringPage::BoxLeft(BoxRef box) {
    EntryPanelView* view = ActiveView();
    if (!view) return;
    QLineEdit* edit = view->Box(box);
    // A time is trimmed and normalised but not judged here; a time that cannot be accepted is
    // refused at the commit, which then colours it red. It is also not remembered as the last
    // score position.
    if (box.row == BoxRef::kTimeRow) {
        edit->setText(ToQString(NormaliseRoutineTime(Trim(FromQString(edit->text())))));
        EntryPanelView::Colour(edit, false);
        return;
    }
    session_.lastScorePosition = box.Tag();
    const NormalisedMark mark = NormaliseScoreEdit(FromQString(edit->text()));
    edit->setText(ToQString(mark.text));
    EntryPanelView::Colour(edit, !mark.valid);
    if (view == classic_) {
        // The panel is read after the box has been normalised, so the totals are worked out from
        // the text the operator sees. When the update answers true the three-second timer starts,
        // at the end of which the highlight goes.
        classic_->Read(session_.classicPanel);
        if (UpdateRunningTotals(session_.classicPanel)) rtTimer_.start();
        classic_->SetRunningTotals(session_.classicPanel);
    }
}

void ScoringPage::TimeKeyUp(BoxRef box, int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        OkClick();
        return;
    }
    QLineEdit* edit = threePanel_->Box(box);
    // A plus sign serves as the key for the next time box. It is looked for in the text and not by
    // key, so it works from the keypad as well. Leaving the box makes BoxLeft rewrite the text.
    if (edit->text().contains(QLatin1Char('+'))) threePanel_->Focus(NextTimeBox(box));
}

void ScoringPage::PenaltyChanged() {
    if (session_.commitInProgress || session_.layout.setupInProgress) return;
    // A penalty is stored as soon as it is chosen, and the entry stays selected because the
    // operator may still be typing its marks.
    Commit(false);
}

void ScoringPage::ClearClick() {
    if (ui_.Ask("Press OK to enter all zeroes (clear) this swimmer/routine scores.",
                Buttons::OkCancel) != Answer::Ok)
        return;
    if (session_.panelKind == EntryPanelKind::System2022) {
        ClearJudgeGridPanel(session_.panel2022);
        // The typing cell goes back to where the marks begin before the grid is shown, as Show2022
        // gives the focus to the cell that is selected then.
        panel2022_->Keys().Select(2, 1);
        Show2022();
        return;
    }
    // Only the panel is zeroed and shown. No commit and no saving follow here; the zeroes wait for
    // the operator's OK.
    ClearEntryPanel(session_);
    ActiveView()->Show(session_.ThreePanelOrClassicPanel(), session_.teamName);
    ActiveView()->Focus({1, 1});
}

// Every entry of the event zeroed and stored, the event ranked again, the first entry up.
void ScoringPage::ClearAllScores() {
    if (!ActiveView() && session_.panelKind != EntryPanelKind::System2022) return;
    if (ui_.Ask("Press OK to confirm the deletion of all scores in this event.",
                Buttons::OkCancel) != Answer::Ok)
        return;
    // The namespace has to be named: inside the class the plain name means this method, which
    // takes no arguments.
    const CommitResult result = tw::ClearAllScores(session_, competition_, Context());
    if (result.restartTimer) timerScoring_.start();
    ShowPanel();
    // The clock is worked out again, not merely redrawn as after a commit, since the event now
    // stands at its first entry with no scores.
    UpdateClockView();
    ScoresChanged();
}

// One judge's marks of one panel for every entry, typed in a column and stored together.
void ScoringPage::AllScoresDialog(BoxRef box) {
    // The keypads fill the boxes meanwhile: another entry's marks are not edited then.
    if (keypadsConnected && keypadsConnected()) return;
    StringGrid& entries = competition_.main.GridTeamComposition;
    const std::optional<AllScoresColumn> column = AllScoresOf(session_, entries, box);
    // Not every box stands for a column of marks that can be typed this way; for the others the
    // double click does nothing.
    if (!column) return;
    SpeedEntryDialog dialog(competition_.main.Settings.Language, column->title, column->rows,
                            column->currentRow, this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The dialog's OK is no key that answered a missing-mark question: the hold that such an
    // answer left, in the column before, would keep the entries from being scored again while
    // their new marks are stored.
    answerHold_.reset();
    // The context is made after the dialog has closed, so the marks are stored with the time of
    // the OK and not with the time at which the dialog was opened.
    const AllScoresResult result =
        StoreAllScores(session_, competition_, box, dialog.Marks(), Context());
    // With no mark changed there is nothing to save or to draw again, and the feeds are left
    // alone.
    if (result.changed == 0) return;
    ShowPanel();
    ScoresChanged();
    // The event shown again with the new scores, the standings feeds follow as they follow a
    // choice of the event.
    if (writeResultsFeeds) writeResultsFeeds(false);
}

// Whether the marks of an entry are typed panel by panel or judge by judge, for figures and for
// routines apart.
void ScoringPage::ChangeEntryOrder() {
    CompetitionSettings& settings = competition_.main.Settings;
    Dialog dialog(this);
    dialog.setObjectName(QStringLiteral("EntryOrder"));
    dialog.setWindowTitle(frame_.Command("ChangeHowIEnterScoresManually1")->text());
    auto* layout = new QVBoxLayout(&dialog);
    std::array<QRadioButton*, 2> byElement{};
    const std::array<std::pair<const char*, int>, 2> groups{
        {{"Figures", settings.ScoringMethodFigures}, {"Routines", settings.ScoringMethodRoutines}}};
    // The radio buttons are numbered through both groups: 36 and 37 for figures, 38 and 39 for
    // routines. The first of each pair is the choice element by element.
    int choice = 36;
    for (size_t group = 0; group < groups.size(); ++group) {
        auto* box = new QGroupBox(QString::fromLatin1(groups[group].first), &dialog);
        auto* column = new QVBoxLayout(box);
        auto* element = new QRadioButton(QStringLiteral("Enter Scores Element by Element"), box);
        auto* judge = new QRadioButton(QStringLiteral("Enter Scores Judge by Judge"), box);
        element->setObjectName(QStringLiteral("Choice%1").arg(choice++));
        judge->setObjectName(QStringLiteral("Choice%1").arg(choice++));
        (groups[group].second == 0 ? element : judge)->setChecked(true);
        column->addWidget(element);
        column->addWidget(judge);
        layout->addWidget(box);
        byElement[group] = element;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted) return;
    // Written only after OK, so a cancel leaves both settings as they were. Element by element is
    // kept as 0 and judge by judge as 1, and the code that types marks compares with 1. A setting
    // with any other value than 0 appears in the dialog as judge by judge and becomes 1 on OK.
    settings.ScoringMethodFigures = byElement[0]->isChecked() ? 0 : 1;
    settings.ScoringMethodRoutines = byElement[1]->isChecked() ? 0 : 1;
    // The event in hand keeps the order it was set up with.
    if (frame_.NotebookPage() == Page::Scoring && ActiveView())
        ui_.Message(MessageKind::Information,
                    "Please re-open this event for scoring for your changes to take effect");
}

void ScoringPage::UpdateClockView() {
    // Works the clock out for the present moment and then redraws it. Code that comes straight
    // from a commit calls only the redraw.
    UpdateEventClock(session_, competition_.main.Settings.Language, ClockNow());
    clockModel_->GridChanged();
}

void ScoringPage::Retranslate() {
    const int language = competition_.main.Settings.Language;
    captions_.Apply(language);
    classic_->Retranslate(language);
    threePanel_->Retranslate(language);
    // The captions below depend on the state of the windows and exist in two languages only. In
    // any other language they are left as they stand, while the captions above have already been
    // applied.
    if (language != 0 && language != 1) return;
    const bool french = language == 1;
    auto text = [french](std::string_view english, std::string_view inFrench) {
        return ToQString(french ? inFrench : english);
    };
    // The caption says what the next click will do, so it has to change whenever the window
    // appears or goes. That is why both side windows call this method from onShownChanged.
    showTeam_->setText(teamWindow_->isVisible() ? text("Hide Team", "Cacher équipe"_w)
                                                : text("Show Team", "Montrer équipe"_w));
    showOfficials_->setText(
        officialsWindow_->isVisible() ? text("Hide Officials", "Cacher officiels")
        : officialsWindow_->Closed()  ? text("Show Officials", "Montrer officiels")
                                      : text("Show Officials", "Afficher officiels"));
    teamWindow_->setWindowTitle(text("Team Composition", "Composition de l`équipe"_w));
    officialsWindow_->setWindowTitle(text("Officials", "Officiels"));
    officialsWindow_->SetTitle(QStringLiteral("Officials"));
}

void ScoringPage::resizeEvent(QResizeEvent* event) {
    StorePage::resizeEvent(event);
    LayoutScoringScreen();
}

// A base font from the window's size, so that the page reads from a distance on any screen:
// the largest size at which "88.0" fits a judge's column at this scale.
void ScoringPage::LayoutScoringScreen() {
    // The top strip is laid out whether or not an event is chosen: without its height it would
    // stretch over the whole empty page.
    if (!isVisible()) return;
    const QSize windowSize = window()->frameGeometry().size();
    // The design size is 800 by 600. In a window of 1600 by 1200 both factors are 2, so "88.0" may
    // take up to 80 pixels in width and a line up to 32 in height.
    const qreal sx = windowSize.width() / 800.0;
    const qreal sy = windowSize.height() / 600.0;
    const int cw = static_cast<int>(sx * 40);
    const int ch = static_cast<int>(sy * 16);
    const QString reference = QStringLiteral("88.0");
    int points = 8;
    auto width = [&](int size) {
        return QFontMetrics(BaseFont(size)).horizontalAdvance(reference);
    };
    auto height = [&](int size) { return QFontMetrics(BaseFont(size)).height(); };
    // Starting from 8 points the type grows as long as the next size still fits the width, or
    // shrinks until it does. The height is tested afterwards and can only make it smaller, which
    // matters in a wide, low window. One point is the lower limit, so the search also ends in a
    // tiny window.
    if (width(points) < cw) {
        while (width(points + 1) < cw) ++points;
    } else {
        while (points > 1 && width(points) > cw) --points;
    }
    while (points > 1 && height(points) > ch) --points;
    const QFont font = BaseFont(points);
    const int f = QFontMetrics(font).height();

    gridView_->setFont(font);
    gridView_->horizontalHeader()->setFont(font);
    gridView_->horizontalHeader()->setFixedHeight(f + 4);
    const int lines = LinesPerRow(session_);
    // A row with a single line is given the height of two, so with f = 20 it gets 44 pixels, while
    // three lines get 3 * 22 = 66. The delegate divides this height by the same number of lines.
    gridView_->verticalHeader()->setDefaultSectionSize(lines == 1 ? 2 * f + 4 : lines * (f + 2));
    const int judges = session_.layout.judgesPerPanel;
    // Turns a width from the 800-pixel design into the window's scale: 35 becomes 70 at a factor
    // of 2. Columns that the session gave a width of zero are hidden and must stay so, and columns
    // the session does not have are passed over.
    auto scaled = [&](int col, qreal designed) {
        if (col < static_cast<int>(session_.colWidths.size()) &&
            session_.colWidths[static_cast<size_t>(col)] != 0)
            gridModel_->SetColWidth(col, static_cast<int>(sx * designed));
    };
    scaled(ScoringCol::Order, 30);
    scaled(ScoringCol::Rank, 30);
    scaled(ScoringCol::CarriedPoints, 60);
    scaled(ScoringCol::LineLabels, 45);
    for (int judge = 0; judge < judges; ++judge) scaled(ScoringCol::FirstJudge + judge, 35);
    scaled(ScoringCol::JudgeTotals(judges), session_.layout.figures ? 50 : 40);
    scaled(ScoringCol::Totals(judges), 60);
    scaled(ScoringCol::Routine(judges), 60);
    scaled(ScoringCol::Championship(judges), 60);
    scaled(ScoringCol::Penalties(judges), 40);
    // The name column takes what the others leave, so it has to be set after all of them. With a
    // viewport of 1600 and 900 for the others it gets 1600 - 900 - 24 = 676, and never less than
    // 60.
    int others = 0;
    for (int col = 0; col < gridModel_->columnCount(); ++col)
        if (col != ScoringCol::Name && !gridView_->isColumnHidden(col))
            others += gridModel_->ColWidth(col);
    gridModel_->SetColWidth(ScoringCol::Name,
                            std::max(60, gridView_->viewport()->width() - others - 24));

    clockView_->setFont(font);
    clockView_->horizontalHeader()->setFont(font);
    const int clockRow = std::max(f + 4, static_cast<int>(sy * 16));
    clockView_->horizontalHeader()->setFixedHeight(clockRow);
    clockView_->verticalHeader()->setDefaultSectionSize(clockRow);
    // The column has to hold the longest heading even where the scaled width of 100 is too small
    // for it.
    const int clockCol =
        std::max(static_cast<int>(sx * 100),
                 QFontMetrics(font).horizontalAdvance(QStringLiteral("Est. Finish")) + 8);
    for (int col = 0; col < 3; ++col) clockModel_->SetColWidth(col, clockCol);
    // Three columns, and two rows with the heading counted as one, plus the frame. With columns of
    // 200 and rows of 32 that makes 604 by 68, so the clock needs no scroll bars, which are
    // switched off.
    clockView_->setFixedSize(3 * clockCol + 4, 2 * clockRow + 4);
    int buttonHeight = 0;
    for (QPushButton* button : {freezeOutput_, showTeam_, showOfficials_, announcerButton_,
                                enterPractice_, showCoachCard_}) {
        button->setFont(font);
        // Keeps a caption from being cut when the strip gets narrow. The room for the event list
        // is worked out further down from these minimum widths, so they have to be set first.
        button->setMinimumWidth(button->sizeHint().width());
        buttonHeight = std::max(buttonHeight, button->sizeHint().height());
    }
    // The event list is as wide as the clock where the buttons leave room for it, and wide
    // enough for its longest line, so that whichever event is chosen reads whole. Where the
    // strip is short of room for the list, the buttons and the clock side by side, the clock
    // goes under the list and the list takes the clock's room as well; only where even that is
    // too little does the list take a smaller type, and never a type in which its first line,
    // which asks for an event, would be cut.
    auto* strip = static_cast<QGridLayout*>(topStrip_->layout());
    const QMargins margins = strip->contentsMargins();
    const int spacing = strip->horizontalSpacing();
    // What the event list and the clock can share: the strip without its margins, the button
    // column and the gap beside it.
    int room = topStrip_->width() - margins.left() - margins.right() - spacing;
    if (QLayoutItem* buttons = strip->itemAtPosition(0, 1)) room -= buttons->minimumSize().width();
    // The width the list needs in a given type, for its longest line or only for the first. At
    // least twelve letters M are allowed for, which also covers an empty list. The style then adds
    // the frame and the arrow, which differ from platform to platform.
    const auto listWidth = [this](const QFont& type, bool longest) {
        const QFontMetrics metrics(type);
        int text = metrics.horizontalAdvance(QStringLiteral("M")) * 12;
        for (int line = 0; line < (longest ? scoreEventList_->count()
                                           : std::min(scoreEventList_->count(), 1));
             ++line)
            text = std::max(text, metrics.horizontalAdvance(scoreEventList_->itemText(line)));
        QStyleOptionComboBox option;
        option.initFrom(scoreEventList_);
        return scoreEventList_->style()
            ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, 16), scoreEventList_)
            .width();
    };
    // Decided with the full-sized type. With a room of 1000, a gap of 6 and a clock of 604, the
    // clock stays beside the list only if the longest line needs no more than 390.
    const bool clockBeside = listWidth(font, true) <= room - spacing - clockView_->width();
    const QLayoutItem* clockPlace = strip->itemAtPosition(0, 2);
    // The clock is moved only when its place really changes, as this method runs at every resize.
    // It is below the list when the cell in the third column is empty.
    if (clockBeside != (clockPlace && clockPlace->widget() == clockView_)) {
        strip->removeWidget(clockView_);
        if (clockBeside)
            strip->addWidget(clockView_, 0, 2, 2, 1, Qt::AlignTop);
        else
            strip->addWidget(clockView_, 1, 0, Qt::AlignTop | Qt::AlignLeft);
    }
    // Under the list the clock shares its column, which is then at least as wide as the clock; the
    // list can count on that width even if the rest of the strip leaves less.
    room = clockBeside ? room - spacing - clockView_->width() : std::max(room, clockView_->width());
    QFont listFont = font;
    // Smaller in steps of half a point, first down to 8 for the sake of the longest line. If even
    // the first line does not fit then, the next loop goes on down to 6 and looks at that line
    // alone.
    while (listWidth(listFont, true) > room && listFont.pointSizeF() > 8)
        listFont.setPointSizeF(listFont.pointSizeF() - 0.5);
    while (listWidth(listFont, false) > room && listFont.pointSizeF() > 6)
        listFont.setPointSizeF(listFont.pointSizeF() - 0.5);
    scoreEventList_->setFont(listFont);
    // The list may shrink as far as its first line allows and grow to its longest line or the
    // width of the clock, whichever is more. Beyond that the spare room stays empty.
    scoreEventList_->setMinimumWidth(listWidth(listFont, false));
    scoreEventList_->setMaximumWidth(std::max(listWidth(listFont, true), 3 * clockCol + 4));
    // The open list shows every event whole, however narrow the box.
    scoreEventList_->view()->setMinimumWidth(listWidth(listFont, true));
    const int listHeight = scoreEventList_->sizeHint().height();
    // Side by side the taller of the two counts; one under the other their heights and the gap add
    // up.
    const int left = clockBeside ? std::max(clockView_->height(), listHeight)
                                 : listHeight + strip->verticalSpacing() + clockView_->height();
    // The strip is as high as its first column or the three rows of buttons, whichever is higher.
    topStrip_->setFixedHeight(std::max(left, 3 * buttonHeight + 8) + 8);
    // All the panels are laid out, not just the visible one, so that each is ready in the current
    // size when another event brings it up.
    classic_->Layout(font, f);
    threePanel_->Layout(font, f);
    panel2022_->Layout(font, f);
}

}  // namespace tw
