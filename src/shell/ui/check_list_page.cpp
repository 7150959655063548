/*
 * Shows the competition's name lines, organising tasks and month calendar, with the store in
 * competition_ behind them. The constructor builds the widgets and connects them; ShowStore then
 * fills them, and Retranslate gives them their words. Typing in a name field goes straight to the
 * settings, while the task grid reads the store's own grid through model_, which has to be told
 * with GridChanged when that grid changes. A press on a row leaves its number in the grid's tag,
 * and the double click that follows edits the row of the tag. After an edit the calendar marks are
 * worked out afresh from the store.
 */
#include "shell/ui/check_list_page.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>
#include <array>

#include "data/grid_colours.h"
#include "data/grid_layouts.h"
#include "editor/ui/editor_form.h"
#include "editor/ui/qt_dates.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/ui/qt_text.h"
#include "shell/ui/list_grid.h"
#include "shell/ui/main_form.h"

namespace tw {

namespace {

// The limit of both title fields, in characters. Pool and location pass 0 to the field builder
// instead, which leaves the line edit's own limit in place.
constexpr int kTitleLength = 80;
constexpr int kCheckSize = 16;
constexpr int kSwatchSize = 14;


// A legend entry and the tint of its days. paintCell indexes kMarkGroups by the numeric value of a
// mark's group, so the order of the array has to follow that enumeration.
struct MarkGroup {
    // Partly transparent: the fill is painted over the day's number, and an opaque colour would
    // hide it.
    QColor colour;
    Caption name;
};

// Marked days are tinted over their numbers, which stay legible.
const std::array<MarkGroup, 3> kMarkGroups = {{
    {QColor(0, 255, 0, 120), {"Completed Tasks", "Tâches complétées"_w}},
    {QColor(255, 255, 0, 160), {"Competition Dates", "Dates des compétitions"_w}},
    {QColor(255, 0, 0, 90), {"To do Tasks", "Tâches à faire"_w}},
}};

// The mark colour of a group beside its name, framed.
QPixmap Swatch(const QColor& colour) {
    QPixmap swatch(kSwatchSize, kSwatchSize);
    // A new pixmap holds undefined pixels. Clearing them first lets the half-transparent colour
    // blend with the label's background.
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.fillRect(swatch.rect(), colour);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // A one-pixel pen draws one pixel beyond the rectangle's width and height. For a swatch of 14
    // the rectangle is cut to 13, so the lines fall on pixels 0 and 13, inside the picture.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return swatch;
}

// Draws the task cells as the logic says: state by check pictures, bold and struck-out text,
// the competition's own rows highlighted, and the selected row framed in red.
class TaskCellDelegate : public QStyledItemDelegate {
public:
    TaskCellDelegate(const StringGridModel& model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}

    // The base class's paint is not called, so whatever a cell shows, its background and selection
    // included, is drawn here from back to front.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const GridColours colours;
        // The table counts from its first shown row, the check list logic from the heading: table
        // row 0 is grid row 1.
        const int row = model_.GridRow(index.row());
        const TaskCellLook look = CheckListCellLook(model_.Grid(), index.column(), row);
        const QRect cell = option.rect;
        painter->save();
        painter->fillRect(cell, ToQColor(look.highlighted ? colours.highlight : colours.cell));
        // Three cases: no value draws no box, false draws an empty box and true a ticked one.
        if (look.checked) {
            QStyleOptionButton check;
            // Centred in height and flush left. In a cell 24 pixels high the box starts (24 - 16)
            // / 2 = 4 pixels down.
            check.rect = QRect(cell.left(), cell.top() + (cell.height() - kCheckSize) / 2,
                               kCheckSize, kCheckSize);
            check.state =
                QStyle::State_Enabled | (*look.checked ? QStyle::State_On : QStyle::State_Off);
            QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &check, painter);
        }
        if (look.showsText) {
            QFont font = option.font;
            font.setBold(look.bold);
            font.setStrikeOut(look.struckOut);
            painter->setFont(font);
            painter->setPen(Qt::black);
            const QRect text = cell.adjusted(2, 0, -2, 0);
            // Measured with the font just set, not the option's: bold text is wider and would
            // otherwise run past the cell before being shortened.
            const QString shown = QFontMetrics(font).elidedText(index.data().toString(),
                                                                Qt::ElideRight, text.width());
            painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, shown);
        }
        // Drawn last, so that neither the background nor the text covers the frame.
        if (option.state & QStyle::State_Selected) {
            painter->setPen(Qt::red);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(cell.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

private:
    // Not owned. The model and this delegate are both children of the grid view, so they live and
    // go with it.
    const StringGridModel& model_;
};

// The heading row as the cells are drawn: its colours, each text 2 pixels right of and below
// the cell's corner, the date's heading bold.
class TaskHeaderView : public QHeaderView {
public:
    TaskHeaderView(const StringGridModel& model, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent), model_(model) {
        setHighlightSections(false);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        const GridColours colours;
        // Row 0 of the grid is the heading, so the same look function serves headings and cells.
        const TaskCellLook look = CheckListCellLook(model_.Grid(), logicalIndex, 0);
        painter->save();
        painter->fillRect(rect, ToQColor(colours.heading));
        painter->setPen(kHeadingLines);
        // Right and bottom edges suffice: the left neighbour's right edge closes the section on
        // its other side, and two lines would otherwise lie side by side.
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        if (look.showsText) {
            QFont text = font();
            text.setBold(look.bold);
            painter->setFont(text);
            painter->setPen(ToQColor(colours.headingText));
            painter->drawText(rect.adjusted(kTextInset, kTextInset, -kTextInset, 0),
                              Qt::AlignLeft | Qt::AlignTop,
                              model_.headerData(logicalIndex, Qt::Horizontal).toString());
        }
        painter->restore();
    }

    // Measured in bold for each column, whether or not its heading is drawn so. The inset counts
    // on both sides, which adds 2 * 2 = 4 pixels to the width and to the height.
    QSize sectionSizeFromContents(int logicalIndex) const override {
        QFont bold = font();
        bold.setBold(true);
        return {QFontMetrics(bold).horizontalAdvance(
                    model_.headerData(logicalIndex, Qt::Horizontal).toString()) +
                    2 * kTextInset,
                QFontMetrics(bold).height() + 2 * kTextInset};
    }

private:
    static constexpr int kTextInset = 2;
    inline static const QColor kHeadingLines{0xb0, 0xb0, 0xb0};

    const StringGridModel& model_;
};

}  // namespace

TaskCalendar::TaskCalendar(QWidget* parent) : QCalendarWidget(parent) {
    setGridVisible(true);
    setVerticalHeaderFormat(NoVerticalHeader);
    // The days are painted in a table inside the calendar widget, and help events for them arrive
    // at that table's viewport. The filter therefore sits there, where positions are in the same
    // coordinates as the rectangles paintCell receives.
    if (auto* days = findChild<QTableView*>()) days->viewport()->installEventFilter(this);
    // A new month or size draws every day afresh.
    connect(this, &QCalendarWidget::currentPageChanged, this, [this] { drawnDays_.clear(); });
}

void TaskCalendar::SetLanguage(QLocale::Language language) {
    const QDate selected = selectedDate();
    setLocale(QLocale(language));
    // Weeks may now start on another day: the chosen day is found in its new place.
    setSelectedDate(selected);
}

void TaskCalendar::SetMarks(CalendarMarks marks) {
    marks_ = std::move(marks);
    // New marks change no date, so the calendar would not repaint by itself. The repaint brings
    // paintCell to the new marks.
    updateCells();
}

QString TaskCalendar::MarkCaptions(QDate date) const {
    QStringList captions;
    for (const CalendarMark& mark : marks_.On(FromQDate(date))) captions << ToQString(mark.caption);
    return captions.join(QLatin1Char('\n'));
}

void TaskCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    // Keyed by the corner, so a day drawn again in the same place replaces the earlier entry. The
    // map is mutable because painting is const.
    drawnDays_[{rect.left(), rect.top()}] = {rect, date};
    // The day itself comes first; the tints are then laid over it.
    QCalendarWidget::paintCell(painter, rect, date);
    const std::vector<CalendarMark> marks = marks_.On(FromQDate(date));
    // A day of several groups shows each in a band of its own, top to bottom in group order.
    for (size_t i = 0; i < marks.size(); ++i) {
        // Multiplying before dividing lets neighbouring bands meet without a gap. A cell 31 pixels
        // high with two marks is split at 1 * 31 / 2 = 15, giving bands of 15 and 16 pixels.
        const int top =
            rect.top() + static_cast<int>(i) * rect.height() / static_cast<int>(marks.size());
        const int bottom =
            rect.top() + static_cast<int>(i + 1) * rect.height() / static_cast<int>(marks.size());
        painter->fillRect(QRect(rect.left(), top, rect.width(), bottom - top),
                          kMarkGroups[static_cast<size_t>(marks[i].group)].colour);
    }
}

bool TaskCalendar::eventFilter(QObject* watched, QEvent* event) {
    // The resize is noted, not consumed: the next line still hands it to the base class.
    if (event->type() == QEvent::Resize) drawnDays_.clear();
    if (event->type() != QEvent::ToolTip) return QCalendarWidget::eventFilter(watched, event);
    auto* help = static_cast<QHelpEvent*>(event);
    auto* view = static_cast<QWidget*>(watched);
    QString captions;
    // The date comes from the rectangles recorded while painting, as the calendar widget offers no
    // public way to ask which date lies at a point.
    for (const auto& [corner, drawn] : drawnDays_)
        if (drawn.first.contains(help->pos())) captions = MarkCaptions(drawn.second);
    if (captions.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), captions, view);
    // The help event ends here even for a day without captions, where the tip of the day before
    // has just been hidden.
    return true;
}

// The frame, competition and shell are kept as references and used by the connected handlers, so
// they have to outlive the page.
CheckListPage::CheckListPage(TMainForm& frame, Competition& competition, Shell& shell,
                             QWidget* parent)
    : StorePage(parent), frame_(frame), competition_(competition), shell_(shell) {
    // Each widget is made in its place: moving a built tree into another costs as much again.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildNameFields());
    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    body->addWidget(BuildTaskGrid(), 1);
    body->addWidget(BuildCalendarColumn());
    // Needs the grid, which BuildTaskGrid has made by now.
    frame_.RegisterPageGrid(PageGrid::CheckList, gridCheckList_,
                            [this] { GridCheckListDblClick(); });
}

QWidget* CheckListPage::BuildNameFields() {
    // The handlers below keep this reference after the function returns. That holds because it
    // names the competition's own settings, not a copy on the stack.
    CompetitionSettings& settings = competition_.main.Settings;
    auto* fields = new QWidget(this);
    // Makes one line edit, stores it in the member given by reference and ties it to one string of
    // the settings. The pointer to member lets the same code serve the four fields.
    auto field = [&](QLineEdit*& edit, const char* name, std::string CompetitionSettings::*value,
                     int maxLength) {
        edit = new QLineEdit(fields);
        edit->setObjectName(QString::fromLatin1(name));
        if (maxLength > 0) edit->setMaxLength(maxLength);
        // The reports read the settings, so every keystroke goes there at once.
        connect(edit, &QLineEdit::textEdited, this,
                [&settings, value](const QString& text) { settings.*value = FromQString(text); });
        return edit;
    };
    auto label = [&](Caption caption) {
        auto* text = new QLabel(fields);
        captions_.Add(text, caption);
        return text;
    };
    auto* grid = new QGridLayout(fields);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(label({"Competition Name Line 1", "Nom de la compétition, ligne 1"_w}), 0, 0);
    grid->addWidget(
        field(compNameEdit1_, "CompNameEdit1", &CompetitionSettings::Title1, kTitleLength), 0, 1, 1,
        3);
    grid->addWidget(label({"Competition Name Line 2", "Nom de compétition, ligne 2"_w}), 1, 0);
    grid->addWidget(
        field(compNameEdit2_, "CompNameEdit2", &CompetitionSettings::Title2, kTitleLength), 1, 1, 1,
        3);
    grid->addWidget(label({"Pool Name", "Nom de la piscine"}), 2, 0);
    grid->addWidget(field(compNamePool_, "CompNamePool", &CompetitionSettings::Pool, 0), 2, 1);
    grid->addWidget(label({"Location", "Emplacement"}), 2, 2);
    grid->addWidget(field(compNameLocation_, "CompNameLocation", &CompetitionSettings::Location, 0),
                    2, 3);
    // The pool and location fields share the spare width equally; the title fields span both of
    // them and the label between.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return fields;
}

QWidget* CheckListPage::BuildTaskGrid() {
    gridCheckList_ = new StringGridView(this);
    gridCheckList_->setObjectName(QStringLiteral("GridCheckList"));
    // The 1 is the first grid row shown as a table row; row 0 goes to the heading. The model is
    // made before the header and the delegate because both keep a reference to it.
    model_ = new StringGridModel(competition_.main.GridCheckList, 1, gridCheckList_);
    gridCheckList_->setHorizontalHeader(new TaskHeaderView(*model_, gridCheckList_));
    // Tasks the operator added are drawn bold: measure the widest form of a date.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    // One width per column is expected: the loop indexes the list up to CheckListCol::Count
    // without checking its length.
    const std::vector<int> widths = GridColumnWidths(ListGrid::CheckList);
    for (int col = 0; col < CheckListCol::Count; ++col)
        model_->SetColWidth(col, widths[static_cast<size_t>(col)]);
    // A date is never cut, whatever the screen's font.
    model_->SetColWidth(CheckListCol::Date,
                        std::max(widths[CheckListCol::Date],
                                 metrics.horizontalAdvance(QStringLiteral("0000-00-00")) + 8));
    // A view gets its selection model together with its model, so this has to come before the
    // connection to selectionModel() further down.
    gridCheckList_->SetGridModel(model_);
    // A view does not take ownership of its delegate. The grid as parent is what deletes it.
    gridCheckList_->setItemDelegate(new TaskCellDelegate(*model_, gridCheckList_));
    // The task column takes whatever room the grid has beyond the others.
    gridCheckList_->horizontalHeader()->setSectionResizeMode(CheckListCol::Task,
                                                             QHeaderView::Stretch);
    // The stretched task column makes the columns fit the width, so there is nothing to scroll
    // sideways. The vertical bar stays visible, which keeps that width the same for short and long
    // lists.
    gridCheckList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridCheckList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    gridCheckList_->horizontalHeader()->setSectionsClickable(false);
    // The table draws its lines in the palette's mid colour.
    QPalette palette = gridCheckList_->palette();
    palette.setColor(QPalette::Base, ToQColor(GridColours().cell));
    palette.setColor(QPalette::Mid, QColor(0xd0, 0xd0, 0xd0));
    gridCheckList_->setPalette(palette);
    QWidget* cells = gridCheckList_->viewport();
    cells->setCursor(Qt::PointingHandCursor);
    captions_.Add(
        [cells](const QString& text) {
            cells->setToolTip(text);
            cells->setStatusTip(text);
        },
        kEditHint);

    StringGrid& grid = competition_.main.GridCheckList;
    // The press comes before the double click, so the tag already names the clicked row when
    // GridCheckListDblClick reads it.
    connect(gridCheckList_, &QAbstractItemView::pressed, this,
            [this, &grid](const QModelIndex& index) { grid.SetTag(model_->GridRow(index.row())); });
    connect(gridCheckList_, &QAbstractItemView::doubleClicked, this,
            [this] { GridCheckListDblClick(); });
    // The current row changes by keyboard as well as by mouse, so the calendar follows both.
    connect(gridCheckList_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // The current index turns invalid when the model is reset or has no row to stand
                // on.
                if (current.isValid()) GridCheckListSelectCell(model_->GridRow(current.row()));
            });
    return gridCheckList_;
}

QWidget* CheckListPage::BuildCalendarColumn() {
    auto* column = new QWidget(this);
    calendarEvent_ = new TaskCalendar(column);
    calendarEvent_->setObjectName(QStringLiteral("CalendarEvent"));
    calendarEvent_->setMinimumSize(320, 230);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(calendarEvent_);
    // The legend reads the same table as paintCell, so a colour changed there changes in both
    // places.
    for (const MarkGroup& group : kMarkGroups) {
        auto* swatch = new QLabel(column);
        swatch->setPixmap(Swatch(group.colour));
        auto* name = new QLabel(column);
        captions_.Add(name, group.name);
        auto* row = new QHBoxLayout;
        row->addWidget(swatch);
        row->addWidget(name, 1);
        layout->addLayout(row);
    }
    layout->addSpacing(12);
    auto* localData = new QPushButton(column);
    localData->setObjectName(QStringLiteral("MyLocalDataButton"));
    captions_.Add(localData, {"Click here to access your local files and reports",
                              "Cliquer ici pour accéder à vos fichiers et rapports locaux"_w});
    // The folder is read at the click, not when the button is made, so a later change of it is
    // respected.
    connect(localData, &QPushButton::clicked, this,
            [this] { shell_.OpenFolder(competition_.main.DataFolder); });
    layout->addWidget(localData);
    layout->addStretch(1);
    return column;
}

// The four name fields hold copies and are set again from the store. The task grid holds none, so
// its model is just told that the contents changed.
void CheckListPage::ShowStore() {
    const CompetitionSettings& settings = competition_.main.Settings;
    compNameEdit1_->setText(ToQString(settings.Title1));
    compNameEdit2_->setText(ToQString(settings.Title2));
    compNamePool_->setText(ToQString(settings.Pool));
    compNameLocation_->setText(ToQString(settings.Location));
    model_->GridChanged();
    MarkCalendarDates();
}

void CheckListPage::Retranslate() {
    const int language = competition_.main.Settings.Language;
    captions_.Apply(language);
    // For a language that is neither of the two, the calendar keeps the locale it had.
    if (language == kEnglish || language == kFrench)
        calendarEvent_->SetLanguage(language == kFrench ? QLocale::French : QLocale::English);
}

void CheckListPage::MarkCalendarDates() {
    const QDate today = QDate::currentDate();
    // Runs after a task edit too, so a calendar turned to another month comes back to the current
    // one. The selected day is left alone.
    calendarEvent_->setCurrentPage(today.year(), today.month());
    calendarEvent_->SetMarks(CalendarMarksFor(competition_.main, LocalNow()));
}

void CheckListPage::GridCheckListSelectCell(int row) {
    // Row 0 is the heading and row 1 the add line; tasks with a date of their own begin at row 2.
    if (row < 2) return;
    const std::string& date = competition_.main.GridCheckList.Cell(CheckListCol::Date, row);
    // Selecting a day also turns the calendar to its month.
    calendarEvent_->setSelectedDate(ToQDate(ParseIsoDate(date, LocalNow())));
}

void CheckListPage::GridCheckListDblClick() {
    MainFormStore& store = competition_.main;
    const int row = store.GridCheckList.Tag();
    // No value means that the row offers nothing to edit, and the double click then does nothing.
    const std::optional<TaskFields> task = TaskToEdit(store.GridCheckList, row, Today());
    if (!task) return;
    // The second argument is false for the add line, row 1, and true for a task that is already in
    // the list.
    const auto edited = frame_.Editor().EditTask(*task, row != 1);
    // Without a result from the editor the store stays as it was.
    if (!edited) return;
    // The count of remaining days is renewed when the edit reports that it is affected. The grid
    // and the marks are refreshed in either case.
    if (ApplyTaskEdit(store, row, edited->fields, edited->remove)) frame_.UpdateDaysRemaining();
    model_->GridChanged();
    MarkCalendarDates();
}

}  // namespace tw
