/*
 * Shows clubs, swimmers and coaches in three grids drawn from the competition's store, and turns
 * clicks, keys and typing into calls on registry_. Commands go through Run(), after which
 * Refresh() shows the grids again and moves each view to the store's current row. An event filter
 * takes left presses before the views see them, so the store rather than Qt's selection decides
 * which record is chosen. Add and Modify pass the form itself along, and its Edit methods answer
 * with what the editor window returns. LayoutGrids() shares out the column widths on show and
 * resize.
 */
#include "entries/ui/membership_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "data/grid_colours.h"
#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/text_helpers.h"
#include "editor/ui/editor_form.h"
#include "platform/dialogs/command.h"
#include "platform/grid/ui/string_grid_model.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/ui/qt_text.h"

namespace tw {

namespace {

// The window opens at its greatest width and can shrink to kNarrowest. The club and coach panels
// keep their widths, so the swimmers' list takes up the whole difference.
constexpr int kWidth = 1024;
constexpr int kHeight = 600;
constexpr int kNarrowest = 890;
constexpr int kClubPanelWidth = 220;
constexpr int kCoachPanelWidth = 255;
constexpr int kFlagWidth = 16;
constexpr int kLevelWidth = 120;
constexpr int kGenderWidth = 20;
constexpr int kCoachLevelWidth = 70;
// The name columns get what the other columns leave, and never less than this, so the subtraction
// cannot give a zero or negative width.
constexpr int kNarrowestName = 40;

// Red is in the lowest byte and blue in the third, the reverse of the usual RGB order: 0xFF8000
// becomes red 0, green 128, blue 255.
QColor ToColor(Colour colour) {
    return QColor(static_cast<int>(colour.bgr & 0xFF), static_cast<int>((colour.bgr >> 8) & 0xFF),
                  static_cast<int>((colour.bgr >> 16) & 0xFF));
}

// The 16 × 16 pictures of a flag: a green tick when set, else a red cross.
void DrawFlag(QPainter& painter, const QRect& cell, bool set) {
    // The picture stands at the left edge and is centred in height: a row of 20 pixels leaves 2
    // above it.
    const QRect box(cell.left(), cell.top() + (cell.height() - 16) / 2, 16, 16);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (set) {
        QPainterPath tick;
        tick.moveTo(box.left() + 3, box.top() + 8);
        tick.lineTo(box.left() + 6, box.top() + 12);
        tick.lineTo(box.left() + 13, box.top() + 3);
        painter.setPen(QPen(QColor(0, 160, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick);
    } else {
        painter.setPen(QPen(QColor(220, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(box.left() + 4, box.top() + 4, box.right() - 4, box.bottom() - 4);
        painter.drawLine(box.right() - 4, box.top() + 4, box.left() + 4, box.bottom() - 4);
    }
    painter.restore();
}

// The insets keep the text clear of the cell's frame, which is drawn after it.
void DrawText(QPainter& painter, const QRect& cell, const std::string& text) {
    painter.drawText(cell.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, ToQString(text));
}

// The records of the three lists, drawn as the store holds them.
class MemberCellDelegate : public QStyledItemDelegate {
public:
    MemberCellDelegate(const Competition& competition, MemberList list, QObject* parent)
        : QStyledItemDelegate(parent), competition_(competition), list_(list) {}

    // Paints the whole cell by itself and never calls the base class. The selected state in the
    // option is not looked at; the red frame follows the grid's current row instead.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto* model = static_cast<const StringGridModel*>(index.model());
        const StringGrid& grid = model->Grid();
        // The model's rows leave out the heading, so the row is translated before the grid is
        // read.
        const int row = model->GridRow(index.row());
        const int col = index.column();
        const std::string& cell = grid.Cell(col, row);
        const GridColours colours;
        const QRect rect = option.rect;
        painter->save();
        painter->setFont(option.font);
        // Later choices override earlier ones. In the swimmers' list the columns up to the gender
        // take one colour, the gender column then takes that of its own value, and an event column
        // not in use turns grey last.
        QColor fill = ToColor(colours.cell);
        if (list_ == MemberList::Coaches) fill = ToColor(colours.male);
        if (list_ == MemberList::Swimmers && col <= SwimmerCol::Gender)
            fill = ToColor(colours.female);
        if (list_ == MemberList::Swimmers && col == SwimmerCol::Gender)
            fill = ToColor(GenderRowColour(cell, colours));
        // A half-open range: FeeFlags is the first column after the event flags.
        const bool eventCol = list_ == MemberList::Swimmers && col >= SwimmerCol::FirstEntryFlag &&
                              col < SwimmerCol::FeeFlags;
        if (eventCol && !EventColumnInUse(competition_.main, col)) fill = QColor(0xC0, 0xC0, 0xC0);
        painter->fillRect(rect, fill);
        painter->setPen(Qt::black);
        // Column 1 is the participation flag in all three lists and shows a tick or a cross. An
        // event column shows only the tick and stays empty otherwise.
        if (col == 1) {
            DrawFlag(*painter, rect, cell == "1");
        } else if (eventCol) {
            if (EventColumnInUse(competition_.main, col) && cell == "1")
                DrawFlag(*painter, rect, true);
        } else if (col == 2 && list_ != MemberList::Clubs) {
            // Swimmers' and coaches' names are stored with a comma and shown without it: "DOE,
            // JANE" is drawn as "DOE JANE". The stored text does not change.
            DrawText(*painter, rect, ReplaceAll(",", "", cell));
        } else if (list_ == MemberList::Swimmers && col == SwimmerCol::Level) {
            DrawText(*painter, rect, AbbreviateGroupName(cell));
        } else if (list_ == MemberList::Swimmers && col == SwimmerCol::Gender) {
            DrawText(*painter, rect, GenderLetter(cell));
        } else {
            DrawText(*painter, rect, cell);
        }
        painter->setBrush(Qt::NoBrush);
        // drawRect() covers one pixel more than the width and height it is given, hence the -1.
        // The grey frame comes first, so that the red one of the current row lies over it.
        painter->setPen(QColor(0xC0, 0xC0, 0xC0));
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        if (row == grid.CurrentRow()) {
            painter->setPen(Qt::red);
            painter->drawRect(rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }

private:
    const Competition& competition_;
    MemberList list_;
};

// Row 0 of a list: the heading cells, the name's (or the swimmers' sort column's) in bold.
class MemberHeaderView : public QHeaderView {
public:
    MemberHeaderView(const Competition& competition, MemberList list, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent), competition_(competition), list_(list) {
        setSectionsClickable(false);
        setHighlightSections(false);
        // Columns are hidden by giving them width 0, which a larger minimum section size would not
        // allow.
        setMinimumSectionSize(0);
        // Without tracking, moves would arrive only while a button is held, and the hints over the
        // headings would not appear.
        setMouseTracking(true);
    }

protected:
    // Reads the heading from row 0 of the grid, so texts written by SetHeadings() show at the next
    // repaint.
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        const GridColours colours;
        const auto* grid = static_cast<const StringGridModel*>(model());
        painter->save();
        painter->fillRect(rect, ToColor(colours.heading));
        QFont font = painter->font();
        // Only the swimmers have a sort column that can change; in the other two lists the bold
        // heading is fixed at column 2, the name.
        const int bold = list_ == MemberList::Swimmers ? competition_.members.SwimmerSortColumn : 2;
        font.setBold(logicalIndex == bold);
        painter->setFont(font);
        painter->setPen(ToColor(colours.headingText));
        painter->drawText(rect.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          ToQString(grid->Grid().Cell(logicalIndex, 0)));
        painter->setPen(Qt::black);
        painter->drawRect(rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }

private:
    const Competition& competition_;
    MemberList list_;
};

QPushButton* NamedButton(const char* name) {
    auto* button = new QPushButton;
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

// Takes a function that returns the editor, not the editor itself, and calls it only when a record
// is to be edited.
TMembershipForm::TMembershipForm(Competition& competition, Ui& ui,
                                 std::function<TEditorForm&()> editor, QWidget* parent)
    : Dialog(parent),
      competition_(competition),
      ui_(ui),
      editor_(std::move(editor)),
      registry_(competition, ui) {
    setObjectName(QStringLiteral("MembershipForm"));
    setWindowTitle(QStringLiteral("Who`s Here?"));
    setModal(true);
    setSizeGripEnabled(true);
    resize(kWidth, kHeight);
    setMinimumSize(kNarrowest, kHeight);
    setMaximumWidth(kWidth);

    // This order is fixed: View() and PanelOf() find a panel by the list's value minus one. The
    // list must also be set before BuildPanel(), which reads it to pick the grid, the names and
    // the handlers.
    panels_[0].list = MemberList::Clubs;
    panels_[1].list = MemberList::Swimmers;
    panels_[2].list = MemberList::Coaches;

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* columns = new QHBoxLayout;
    columns->setSpacing(4);
    layout->addLayout(columns, 1);
    // Names and actions are matched by position: Add, Modify, Delete. Delete alone is not given
    // the form, as it has no record to edit.
    clubPanel_ = BuildPanel(panels_[0], {"Clubs", "Clubs"}, "SearchClub", "PartClubs",
                            {"Participating Clubs", "Clubs participants"},
                            {"ClubsAdd", "ClubsModify", "ClubsDelete"},
                            {[this] { Run([this] { ClubsAddClick(registry_, *this); }); },
                             [this] { Run([this] { ClubsModifyClick(registry_, *this); }); },
                             [this] { Run([this] { ClubsDeleteClick(registry_); }); }});
    clubPanel_->setFixedWidth(kClubPanelWidth);
    QWidget* swimmers =
        BuildPanel(panels_[1], {"Swimmers", "Nageuses"}, "SearchSwimmer", "PartSwimmers",
                   {"Participating Swimmers", "Nageuses participants"},
                   {"SwimmerAdd", "SwimmerModify", "SwimmerDelete"},
                   {[this] { Run([this] { SwimmerAddClick(registry_, *this); }); },
                    [this] { Run([this] { SwimmerModifyClick(registry_, *this); }); },
                    [this] { Run([this] { SwimmerDeleteClick(registry_); }); }});
    coachPanel_ = BuildPanel(panels_[2], {"Coaches", "Entraîneurs"_w}, "SearchCoach", "PartCoaches",
                             {"Participating Coaches", "Entraîneurs participants"_w},
                             {"CoachAdd", "CoachModify", "CoachDelete"},
                             {[this] { Run([this] { CoachAddClick(registry_, *this); }); },
                              [this] { Run([this] { CoachModifyClick(registry_, *this); }); },
                              [this] { Run([this] { CoachDeleteClick(registry_); }); }});
    coachPanel_->setFixedWidth(kCoachPanelWidth);
    columns->addWidget(clubPanel_);
    // The only stretched column, so it takes all the width the two fixed panels leave.
    columns->addWidget(swimmers, 1);
    columns->addWidget(coachPanel_);

    auto* closeBand = new QHBoxLayout;
    closeBand->addStretch(1);
    QPushButton* close = NamedButton("ButtonOK");
    captions_.Add(close, {"Close", "Fermer"});
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    closeBand->addWidget(close);
    closeBand->addStretch(1);
    layout->addLayout(closeBand);
    // Gives the captions and headings a first state in English, and the grids their column counts;
    // FormShow() applies the language from the settings.
    TranslateCaptions(0);
}

// Builds one panel and fills in the search, model, view and filter pointers of `panel`, which the
// other methods use unchecked after construction.
QWidget* TMembershipForm::BuildPanel(Panel& panel, Caption title, const char* search,
                                     const char* filter, Caption filterCaption,
                                     std::array<const char*, 3> buttons,
                                     std::array<std::function<void()>, 3> clicks) {
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    auto* band = new QWidget;
    band->setFixedHeight(48);
    auto* bandLayout = new QVBoxLayout(band);
    bandLayout->setContentsMargins(2, 2, 2, 2);
    bandLayout->setSpacing(2);
    auto* titleLabel = new QLabel(ToQString(title.english));
    QFont bold = titleLabel->font();
    bold.setBold(true);
    titleLabel->setFont(bold);
    titleLabel->setAlignment(Qt::AlignCenter);
    bandLayout->addWidget(titleLabel);
    // The club panel keeps its designed title in both languages.
    if (panel.list != MemberList::Clubs) captions_.Add(titleLabel, title);
    auto* searchRow = new QHBoxLayout;
    auto* searchLabel = new QLabel;
    captions_.Add(searchLabel, {"Search", "Recherche"});
    panel.search = new QLineEdit;
    panel.search->setObjectName(QString::fromLatin1(search));
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(panel.search, 1);
    bandLayout->addLayout(searchRow);
    layout->addWidget(band);
    // The handlers below keep this value and look the panel up through PanelOf() when they run, so
    // they do not capture the reference parameter.
    const MemberList list = panel.list;
    // textEdited is sent for typing only, not for setText(), so putting the text in capitals does
    // not call this handler again.
    connect(panel.search, &QLineEdit::textEdited, this, [this, list](const QString& typed) {
        QLineEdit* edit = PanelOf(list).search;
        // Names are found by their last name, which the lists hold in capitals.
        if (typed != typed.toUpper()) {
            // setText() moves the caret to the end. Typing "b" between A and C leaves it at
            // position 2, and it goes back there once the text reads "ABC".
            const int caret = edit->cursorPosition();
            edit->setText(typed.toUpper());
            edit->setCursorPosition(caret);
        }
        // Reads the field again because `typed` may still hold the small letters.
        Run([this, list, edit] { registry_.SearchChange(list, FromQString(edit->text())); });
    });

    // The 1 is the number of heading rows: the model shows the grid from row 1 on, and the header
    // view draws row 0.
    panel.model = new StringGridModel(registry_.Grid(list), 1, this);
    panel.view = new StringGridView;
    panel.view->setObjectName(QString::fromLatin1(list == MemberList::Clubs      ? "GridClubs"
                                                  : list == MemberList::Swimmers ? "GridSwimmers"
                                                                                 : "GridCoaches"));
    panel.view->setHorizontalHeader(new MemberHeaderView(competition_, list, panel.view));
    panel.view->SetGridModel(panel.model);
    panel.view->setItemDelegate(new MemberCellDelegate(competition_, list, panel.view));
    // A name wider than the list scrolls it sideways, a pixel at a time so that its end comes
    // into sight.
    panel.view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    panel.view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    panel.view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    panel.view->setShowGrid(false);
    panel.view->setCursor(Qt::PointingHandCursor);
    panel.view->setMouseTracking(true);
    // Never lower than the 16 pixels of a flag picture: a font 12 high gives 16, one 17 high gives
    // 19.
    const int rowHeight = std::max(16, panel.view->fontMetrics().height() + 2);
    panel.view->verticalHeader()->setMinimumSectionSize(rowHeight);
    panel.view->verticalHeader()->setDefaultSectionSize(rowHeight);
    panel.view->horizontalHeader()->setFixedHeight(rowHeight + 2);
    // Installed after setHorizontalHeader(), since that call deletes the header it replaces and a
    // filter on the old one would be lost.
    panel.view->viewport()->installEventFilter(this);
    panel.view->horizontalHeader()->viewport()->installEventFilter(this);
    panel.view->horizontalHeader()->installEventFilter(this);
    layout->addWidget(panel.view, 1);
    if (list == MemberList::Clubs) {
        // Keys move through the clubs too: each club chosen lists its members.
        connect(panel.view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex& current) {
                    // The lists shown again put the club back themselves; a key moving to
                    // another club lists its members.
                    if (refreshing_ || !current.isValid()) return;
                    const int row = PanelOf(MemberList::Clubs).model->GridRow(current.row());
                    Run([this, row] { registry_.GridClubsSelectCell(row); });
                });
    }

    auto* buttonBand = new QWidget;
    buttonBand->setFixedHeight(41);
    auto* buttonLayout = new QHBoxLayout(buttonBand);
    buttonLayout->setContentsMargins(2, 4, 2, 4);
    buttonLayout->setSpacing(4);
    const std::array<Caption, 3> captions{Caption{"Add", "Ajouter"}, Caption{"Modify", "Modifier"},
                                          Caption{"Delete", "Supprimer"}};
    // The object names, captions and click actions are three arrays read with the same index, so
    // their orders must match.
    for (size_t k = 0; k < 3; ++k) {
        // Three to a narrow panel: tool buttons take the room their caption needs and share the
        // rest, where push buttons would each ask for more than a third of the club panel.
        auto* button = new QToolButton;
        button->setObjectName(QString::fromLatin1(buttons[k]));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        button->setMinimumHeight(25);
        captions_.Add(button, captions[k]);
        connect(button, &QToolButton::clicked, this, clicks[k]);
        buttonLayout->addWidget(button);
    }
    layout->addWidget(buttonBand);

    panel.filter = new QCheckBox;
    panel.filter->setObjectName(QString::fromLatin1(filter));
    panel.filter->setFixedHeight(20);
    captions_.Add(panel.filter, filterCaption);
    // clicked is sent for the operator's clicks only; a check set from code does not run the
    // filter command.
    connect(panel.filter, &QCheckBox::clicked, this, [this, list](bool checked) {
        Run([this, list, checked] {
            if (list == MemberList::Clubs) registry_.PartClubsClick(checked);
            if (list == MemberList::Swimmers) registry_.PartSwimmersClick(checked);
            if (list == MemberList::Coaches) registry_.PartCoachesClick(checked);
        });
    });
    layout->addWidget(panel.filter);
    return widget;
}

// The lists are numbered from 1 and the panels from 0, so the list with value 2 is found in
// panels_[1].
StringGridView& TMembershipForm::View(MemberList list) const {
    return *panels_[static_cast<size_t>(list) - 1].view;
}

TMembershipForm::Panel& TMembershipForm::PanelOf(MemberList list) {
    return panels_[static_cast<size_t>(list) - 1];
}

// A header and its viewport are separate objects and both carry the filter, so both are compared.
// Null means that the event belongs to no panel.
const TMembershipForm::Panel* TMembershipForm::PanelWatching(QObject* watched) const {
    for (const Panel& panel : panels_)
        if (watched == panel.view->viewport() || watched == panel.view->horizontalHeader() ||
            watched == panel.view->horizontalHeader()->viewport())
            return &panel;
    return nullptr;
}

void TMembershipForm::TranslateCaptions(int language) {
    language_ = language;
    captions_.Apply(language);
    // Any language other than French gets the English title, and SetHeadings() makes the same
    // choice.
    setWindowTitle(language == kFrench ? CaptionText("Présences"_w) : QStringLiteral("Who`s Here?"));
    SetHeadings();
    // The headings are written straight into the grids, which does not repaint the headers.
    for (const Panel& panel : panels_)
        if (panel.view) panel.view->horizontalHeader()->viewport()->update();
}

// Writes row 0 of the store's own grids and leaves the records in the other rows to the registry.
// The column count is set before the cells, so that the columns exist.
void TMembershipForm::SetHeadings() {
    const bool french = language_ == kFrench;
    MembershipFormStore& members = competition_.members;
    StringGrid& clubs = members.GridClubs;
    clubs.SetColCount(ClubCol::Count);
    clubs.SetCell(ClubCol::Code, 0, "#");
    clubs.SetCell(ClubCol::Name, 0, french ? "Nom du Club" : "Club / Reporting Name");
    StringGrid& swimmers = members.GridSwimmers;
    swimmers.SetColCount(SwimmerCol::Count);
    swimmers.SetCell(SwimmerCol::Club, 0, "#");
    swimmers.SetCell(SwimmerCol::Name, 0, french ? "Nom" : "Name");
    swimmers.SetCell(SwimmerCol::Number, 0, "Rimsa / Ref #");
    swimmers.SetCell(SwimmerCol::Level, 0, french ? "Niveau" : "Level");
    for (int type = 0; type < kEventTypeCount; ++type) {
        const std::string& shortName =
            competition_.main.EventShortTable[static_cast<size_t>(type)].names[french ? 1 : 0];
        // An event's heading is the first two characters of its short name once the spaces are
        // gone: "A B C" gives "AB". The column number is the event type added to FirstEntryFlag.
        swimmers.SetCell(SwimmerCol::FirstEntryFlag + type, 0,
                         ReplaceAll(" ", "", shortName).substr(0, 2));
    }
    StringGrid& coaches = members.GridCoaches;
    coaches.SetColCount(CoachCol::Count);
    coaches.SetCell(CoachCol::Club, 0, "#");
    coaches.SetCell(CoachCol::Participating, 0, "");
    coaches.SetCell(CoachCol::Name, 0, french ? "Nom" : "Name");
    coaches.SetCell(CoachCol::Level, 0, french ? "Niveau" : "Level");
}

void TMembershipForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TMembershipForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayoutGrids();
}

// The order matters: headings first, then the registry's own preparation of the lists, then the
// widths, which are measured on the texts by now in the grids, and at last the views.
void TMembershipForm::FormShow() {
    language_ = competition_.main.Settings.Language;
    TranslateCaptions(language_);
    RunCommand(ui_, [this] { registry_.FormShow(); });
    LayoutGrids();
    Refresh();
}

void TMembershipForm::LayoutGrids() {
    const MainFormStore& store = competition_.main;
    StringGridModel* clubs = panels_[0].model;
    // Everything starts at width 0, so a column not named below stays hidden. The coaches' list is
    // done in the same way.
    for (int col = 0; col < ClubCol::Count; ++col) clubs->SetColWidth(col, 0);
    clubs->SetColWidth(ClubCol::Participating, kFlagWidth);
    // In the club panel, 220 wide, this leaves 178 for the name.
    clubs->SetColWidth(ClubCol::Name, std::max(panels_[0].view->width() - 42, kNarrowestName));

    StringGridModel* swimmers = panels_[1].model;
    StringGridView& swimmerView = *panels_[1].view;
    int others = 0;
    for (int col = 0; col < SwimmerCol::Count; ++col) {
        // Stays 0 for columns not named here, events not in use among them, and so hides them.
        int width = 0;
        if (col == SwimmerCol::Participating) width = kFlagWidth;
        if (col == SwimmerCol::Level) width = kLevelWidth;
        if (col == SwimmerCol::Gender) width = kGenderWidth;
        if (EventColumnInUse(store, col)) width = kFlagWidth;
        swimmers->SetColWidth(col, width);
        // The levels and the events' headings widen their columns; the names take the rest.
        if (col == SwimmerCol::Level || EventColumnInUse(store, col)) swimmerView.WidenToText(col);
        // Added up from the model rather than from `width`, because WidenToText() may just have
        // made the column wider.
        if (col != SwimmerCol::Name) others += swimmers->ColWidth(col);
    }
    // With a view 500 wide and 250 taken by the other columns, the name gets 228. Setting it anew
    // each time also lets a column widened earlier for a long name shrink again before
    // WidenNames() measures the present names.
    swimmers->SetColWidth(SwimmerCol::Name,
                          std::max(swimmerView.width() - others - 22, kNarrowestName));

    StringGridModel* coaches = panels_[2].model;
    for (int col = 0; col < CoachCol::Count; ++col) coaches->SetColWidth(col, 0);
    coaches->SetColWidth(CoachCol::Participating, kFlagWidth);
    coaches->SetColWidth(CoachCol::Level, kCoachLevelWidth);
    panels_[2].view->WidenToText(CoachCol::Level);
    // Uses the level's width after it was widened. At the plain 70, a view 255 wide leaves 255 -
    // 16 - 70 - 26 = 143 for the name.
    coaches->SetColWidth(CoachCol::Name, std::max(panels_[2].view->width() - kFlagWidth -
                                                      coaches->ColWidth(CoachCol::Level) - 26,
                                                  kNarrowestName));
    WidenNames();
}

// A name longer than the room its list leaves widens its column, and the list scrolls.
void TMembershipForm::WidenNames() {
    // Refresh() runs this too, since a command may have brought in a longer name without any
    // change of size.
    panels_[0].view->WidenToText(ClubCol::Name);
    panels_[1].view->WidenToText(SwimmerCol::Name);
    panels_[2].view->WidenToText(CoachCol::Name);
}

void TMembershipForm::Refresh() {
    // Setting the current index below sends currentRowChanged. Without this flag the clubs'
    // handler would take it for a key press and call Run(), which would come back here.
    refreshing_ = true;
    // All models announce their change before widths are measured or rows chosen, so that both
    // work on the present rows.
    for (Panel& panel : panels_) panel.model->GridChanged();
    WidenNames();
    for (Panel& panel : panels_) {
        const StringGrid& grid = panel.model->Grid();
        // The index is not valid when the grid's current row has no counterpart in the model, and
        // the view then keeps its place.
        const QModelIndex current = panel.model->index(panel.model->ModelRow(grid.CurrentRow()), 1);
        // On the flag column: the first column is hidden, and keys would not move from it.
        if (current.isValid()) {
            panel.view->setCurrentIndex(current);
            panel.view->scrollTo(current);
        }
        panel.view->horizontalHeader()->viewport()->update();
    }
    refreshing_ = false;
}

// Every command ends with the lists shown again: what Add, Modify or Delete changed, a filter or
// a press, each list at the row the logic chose.
void TMembershipForm::Run(const std::function<void()>& command) {
    // Refresh() follows RunCommand() directly, so the lists are shown again even when the command
    // returned early without changing anything.
    RunCommand(ui_, command);
    Refresh();
}

// Turns a mouse event over a list or its heading into a grid row and column. Events from other
// objects and of other kinds go on to the base class.
bool TMembershipForm::eventFilter(QObject* watched, QEvent* event) {
    const Panel* panel = PanelWatching(watched);
    if (!panel) return QDialog::eventFilter(watched, event);
    const bool onHeading = watched != panel->view->viewport();
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseMove)
        return QDialog::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    // -1 stands for a place with no cell, such as the space below the last record. It is passed
    // on, so the methods called must accept it.
    int row = -1;
    int col = -1;
    if (onHeading) {
        col = panel->view->horizontalHeader()->logicalIndexAt(at);
        // A heading counts as grid row 0, which lets one handler serve headings and records alike.
        if (col >= 0) row = 0;
    } else if (const QModelIndex index = panel->view->indexAt(at); index.isValid()) {
        row = panel->model->GridRow(index.row());
        col = index.column();
    }
    const MemberList list = panel->list;
    if (type == QEvent::MouseMove) {
        MouseMove(list, static_cast<QWidget*>(watched), row, col,
                  mouse->globalPosition().toPoint());
        // Moves are only watched; returning false lets the view handle them as well.
        return false;
    }
    if (type == QEvent::MouseButtonDblClick) {
        // The first press of a double click has already chosen the record through MouseDown(), so
        // only the list is passed on.
        DoubleClick(list);
        return true;
    }
    // Other buttons go on to the view untouched. A left press ends here, and the view's own
    // selection is set later by Refresh().
    if (mouse->button() != Qt::LeftButton) return false;
    MouseDown(list, row, col);
    return true;
}

void TMembershipForm::MouseDown(MemberList list, int row, int col) {
    Run([&] {
        StringGrid& grid = registry_.Grid(list);
        // A press on a record chooses it, as the grid would.
        if (list != MemberList::Clubs && row >= 1 && row < grid.RowCount()) grid.SetCurrentRow(row);
        if (list == MemberList::Clubs) registry_.GridClubsMouseDown(row, col);
        if (list == MemberList::Swimmers) registry_.GridSwimmersMouseDown(row, col);
        if (list == MemberList::Coaches) registry_.GridCoachesMouseDown(row, col);
    });
}

void TMembershipForm::DoubleClick(MemberList list) {
    // Asked before Run(), so a double click that does nothing does not show the lists again
    // either.
    if (!registry_.DoubleClickActs(list)) return;
    Run([&] {
        if (list == MemberList::Clubs) ClubsModifyClick(registry_, *this);
        if (list == MemberList::Swimmers) SwimmerModifyClick(registry_, *this);
        if (list == MemberList::Coaches) CoachModifyClick(registry_, *this);
    });
}

// Does not go through Run(), which would rebuild all three lists at every move of the mouse.
void TMembershipForm::MouseMove(MemberList list, QWidget* over, int row, int col, QPoint global) {
    const CellHint hint = HintAt(competition_.main, list, row, col);
    over->setCursor(hint.hand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // The comparison reduces the language to 0 or 1, the two a caption has texts for, before the
    // result is dereferenced.
    if (hint.hint)
        QToolTip::showText(global, CaptionText(*CaptionFor(*hint.hint, language_ == kFrench)), over);
    else
        QToolTip::hideText();
}

// Called back with the record to edit; the optional is passed on as the editor returns it, so an
// empty one reaches the caller unchanged.
std::optional<ClubFields> TMembershipForm::EditClub(const ClubFields& club) {
    return editor_().AskClub(club);
}

std::optional<SwimmerFields> TMembershipForm::EditSwimmer(const SwimmerFields& swimmer) {
    return editor_().AskMember(swimmer, TEditorForm::MemberPage::Swimmer);
}

// Coaches use the same fields as swimmers. Only `adding` decides between the editor's page for a
// new coach and the one for an existing coach.
std::optional<SwimmerFields> TMembershipForm::EditCoach(const SwimmerFields& coach, bool adding) {
    return editor_().AskMember(
        coach, adding ? TEditorForm::MemberPage::NewCoach : TEditorForm::MemberPage::Coach);
}

}  // namespace tw
