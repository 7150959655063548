// Every window a recorder reaches on the demo competition, opened as the recorder opens it (the
// table of `Rows`), on a screen of 1366 x 768 (the test's own offscreen screen), the meet
// manager's frame filling it and at its smallest, in English and in French. Each window must fit
// the screen with its buttons in view, no caption cut and the texts of its grids and lists whole
// on every tab; each box takes what is typed and keeps showing it; Enter in a box opens no other
// window and writes no competition file. The coach-card editors and the viewer know neither the
// meet manager's language nor its frame: their windows are walked once.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "cardeditor/edition2/edition2.h"
#include "cardeditor/ui/main_form.h"
#include "data/competition.h"
#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/notebook_pages.h"
#include "exchange/results_booklet.h"
#include "exchange/scoring_workbooks.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/dialogs/ui/dialog.h"
#include "platform/dialogs/ui/screen_fit.h"
#include "platform/files/data_path.h"
#include "platform/files/temp_folder.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/shell/recording_shell.h"
#include "shell/main_frame.h"
#include "shell/ui/main_form.h"
#include "shell/ui/meet_manager.h"
#include "support/environment_variable.h"
#include "viewer/ui/main_form.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

bool IsWindowKind(const QWidget& widget) {
    if (!widget.isWindow()) return false;
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool || type == Qt::Sheet;
}

std::set<QWidget*> ShownWindows() {
    std::set<QWidget*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && IsWindowKind(*widget)) shown.insert(widget);
    return shown;
}

QWidget* NewWindow(const std::set<QWidget*>& before) {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && !before.contains(modal))
        return modal;
    for (QWidget* widget : ShownWindows())
        if (!before.contains(widget)) return widget;
    return nullptr;
}

void CloseWindow(QWidget& window) {
    if (auto* dialog = qobject_cast<QDialog*>(&window))
        dialog->reject();
    else
        window.close();
}

QString Named(const QWidget& widget) {
    return widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className())
                                         : widget.objectName();
}

// A control that Qt builds inside another (a combo box's edit, a spin box's edit, a view's
// editor, a file dialog's parts) is that control's business.
bool InsideOtherControl(const QWidget& widget, const QWidget& window) {
    for (const QWidget* up = widget.parentWidget(); up && up != &window; up = up->parentWidget())
        if (qobject_cast<const QComboBox*>(up) || qobject_cast<const QAbstractSpinBox*>(up) ||
            qobject_cast<const QAbstractItemView*>(up))
            return true;
    return widget.objectName().startsWith(QLatin1String("qt_"));
}

QString Plain(QString text) { return text.remove(QLatin1Char('&')); }

// ---- The checks ----

void ExpectFitsTheScreen(QWidget& window) {
    QScreen* screen = window.screen();
    ASSERT_NE(screen, nullptr);
    const QRect available = screen->availableGeometry();
    EXPECT_TRUE(available.contains(window.frameGeometry()))
        << Named(window).toStdString() << " " << window.frameGeometry().width() << "x"
        << window.frameGeometry().height() << "+" << window.frameGeometry().x() << "+"
        << window.frameGeometry().y();
}

void ExpectButtonsInView(QWidget& window) {
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&window) || InsideOtherControl(*button, window)) continue;
        if (!qobject_cast<QPushButton*>(button) && !qobject_cast<QToolButton*>(button)) continue;
        if (qobject_cast<QTabBar*>(button->parentWidget())) continue;  // a tab bar's scrollers
        const QRect shown = button->visibleRegion().boundingRect();
        EXPECT_EQ(shown.size(), button->size())
            << Named(window).toStdString() << ": button " << Named(*button).toStdString() << " "
            << Plain(button->text()).toStdString();
    }
}

void ExpectNoCaptionCut(QWidget& window) {
    const std::string where = Named(window).toStdString() + ": ";
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window) || InsideOtherControl(*control, window)) continue;
        const QFontMetrics metrics = control->fontMetrics();
        if (auto* label = qobject_cast<QLabel*>(control)) {
            if (label->wordWrap() || label->text().isEmpty() || Qt::mightBeRichText(label->text()))
                continue;
            for (const QString& line : Plain(label->text()).split(QLatin1Char('\n')))
                EXPECT_LE(metrics.horizontalAdvance(line), label->contentsRect().width() + 1)
                    << where << "label " << Named(*label).toStdString() << " \""
                    << line.toStdString() << "\"";
        } else if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) {
            auto* button = static_cast<QAbstractButton*>(control);
            if (button->text().isEmpty()) continue;
            EXPECT_LE(button->sizeHint().width(), button->width())
                << where << "option " << Plain(button->text()).toStdString();
        } else if (auto* button = qobject_cast<QPushButton*>(control)) {
            if (button->text().isEmpty()) continue;
            const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
            for (const QString& line : Plain(button->text()).split(QLatin1Char('\n')))
                EXPECT_LE(metrics.horizontalAdvance(line.trimmed()) + icon + 4, button->width())
                    << where << "button " << line.toStdString();
        } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
            if (combo->currentText().isEmpty()) continue;
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, combo);
            EXPECT_LE(metrics.horizontalAdvance(combo->currentText()), field.width())
                << where << "box " << Named(*combo).toStdString() << " \""
                << combo->currentText().toStdString() << "\"";
        } else if (auto* tabs = qobject_cast<QTabBar*>(control)) {
            const QTabBar::Shape shape = tabs->shape();
            const bool upright = shape == QTabBar::RoundedWest || shape == QTabBar::RoundedEast ||
                                 shape == QTabBar::TriangularWest ||
                                 shape == QTabBar::TriangularEast;
            for (int tab = 0; tab < tabs->count(); ++tab)
                EXPECT_GE(upright ? tabs->tabRect(tab).height() : tabs->tabRect(tab).width(),
                          metrics.horizontalAdvance(Plain(tabs->tabText(tab))) + 8)
                    << where << "tab " << Plain(tabs->tabText(tab)).toStdString();
        }
    }
}

// The texts a grid, list or tree draws in the rows in sight, and the headings of its columns:
// each must fit its cell (a wider text is cut or runs into its neighbour).
void ExpectNoCellTextCut(QWidget& window) {
    const std::string where = Named(window).toStdString() + ": ";
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        if (!view->isVisibleTo(&window) || InsideOtherControl(*view, window)) continue;
        QAbstractItemModel* model = view->model();
        if (!model) continue;
        const QFontMetrics metrics(view->font());
        const QRect inSight = view->viewport()->rect();
        // The room a text takes in a cell: the scoring grids draw a cell's parts between ';' one
        // under another.
        const auto textWidth = [&](const QString& text) {
            int widest = 0;
            for (const QString& line : QString(text)
                                           .replace(QLatin1Char(';'), QLatin1Char('\n'))
                                           .split(QLatin1Char('\n')))
                widest = std::max(widest, metrics.horizontalAdvance(line.trimmed()) + 4);
            return widest;
        };
        const auto fits = [&](const QString& text, int width) { return textWidth(text) <= width; };
        // Where the list cannot scroll sideways, what lies past its right edge is never seen.
        const bool scrolls = view->horizontalScrollBar()->isVisible();
        const auto check = [&](const QModelIndex& index) {
            const QString text = model->data(index, Qt::DisplayRole).toString();
            if (text.trimmed().isEmpty()) return;
            const QRect cell = view->visualRect(index);
            if (cell.isEmpty() || !cell.intersects(inSight)) return;
            const int decoration = model->data(index, Qt::CheckStateRole).isValid() ? 20 : 0;
            const int room = scrolls ? cell.width() : std::min(cell.right(), inSight.right()) -
                                                          cell.left() + 1;
            EXPECT_TRUE(fits(text, room - decoration))
                << where << "cell of " << Named(*view).toStdString() << " \"" << text.toStdString()
                << "\" in " << room;
        };
        for (int row = 0; row < model->rowCount(); ++row)
            for (int col = 0; col < model->columnCount(); ++col) check(model->index(row, col));
        // The last column of a table, scrolled as far right as `sideways` holds it: the text of a
        // cell in sight that its room there cuts, or none.
        const auto lastCellCut = [&](QTableView& table) -> std::optional<QString> {
            int last = model->columnCount() - 1;
            while (last >= 0 && table.isColumnHidden(last)) --last;
            for (int row = 0; row < model->rowCount() && last >= 0; ++row) {
                const QModelIndex index = model->index(row, last);
                const QString text = model->data(index, Qt::DisplayRole).toString();
                const QRect cell = table.visualRect(index);
                if (text.trimmed().isEmpty() || cell.isEmpty() || !cell.intersects(inSight))
                    continue;
                if (!fits(text, std::min(cell.right(), inSight.right()) - cell.left() + 1))
                    return text;
            }
            return std::nullopt;
        };
        // A table whose texts would stand side by side in its width shows them so, rather than
        // hiding the end of its last column behind its edge until it is scrolled sideways.
        if (auto* table = qobject_cast<QTableView*>(view); table && scrolls) {
            int needed = 0;
            for (int col = 0; col < model->columnCount(); ++col) {
                if (table->isColumnHidden(col)) continue;
                int widest = textWidth(model->headerData(col, Qt::Horizontal).toString());
                for (int row = 0; row < model->rowCount(); ++row) {
                    const QModelIndex index = model->index(row, col);
                    const int decoration =
                        model->data(index, Qt::CheckStateRole).isValid() ? 20 : 0;
                    const QString text = model->data(index, Qt::DisplayRole).toString();
                    widest = std::max(widest, decoration + (text.trimmed().isEmpty()
                                                                ? 0
                                                                : textWidth(text)));
                }
                needed += widest + 10;  // and the margins a style may draw beside a text
            }
            if (needed <= inSight.width())
                if (const auto cut = lastCellCut(*table))
                    ADD_FAILURE() << where << "cell of " << Named(*view).toStdString() << " \""
                                  << cut->toStdString() << "\" behind the list's edge, its texts "
                                  << "needing " << needed << " of its " << inSight.width();
        }
        // Scrolled as far right as it goes, a table shows its last column whole: nothing lies
        // behind its edge (or its vertical scroll bar) that no scrolling brings into view.
        if (auto* table = qobject_cast<QTableView*>(view); table && scrolls) {
            QScrollBar* sideways = table->horizontalScrollBar();
            const int was = sideways->value();
            sideways->setValue(sideways->maximum());
            QCoreApplication::processEvents();
            if (const auto cut = lastCellCut(*table))
                ADD_FAILURE() << where << "cell of " << Named(*view).toStdString() << " \""
                              << cut->toStdString() << "\" cut scrolled to the right";
            sideways->setValue(was);
        }
        if (auto* table = qobject_cast<QTableView*>(view); table) {
            QHeaderView* header = table->horizontalHeader();
            if (!header->isVisible()) continue;
            for (int col = 0; col < model->columnCount(); ++col) {
                if (header->isSectionHidden(col) || header->sectionSize(col) == 0) continue;
                const QString text = model->headerData(col, Qt::Horizontal).toString();
                if (text.trimmed().isEmpty()) continue;
                EXPECT_TRUE(fits(text, header->sectionSize(col)))
                    << where << "heading of " << Named(*view).toStdString() << " \""
                    << text.toStdString() << "\" in " << header->sectionSize(col);
            }
        }
    }
}

// The boxes of a window that take typed text.
std::vector<QWidget*> TypingBoxes(QWidget& window) {
    std::vector<QWidget*> boxes;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window) || !control->isEnabled() ||
            InsideOtherControl(*control, window))
            continue;
        if (auto* edit = qobject_cast<QLineEdit*>(control); edit && !edit->isReadOnly())
            boxes.push_back(edit);
        // The date boxes are chosen with their calendar.
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(control);
            spin && !spin->isReadOnly() && !qobject_cast<QDateEdit*>(spin))
            boxes.push_back(spin);
    }
    return boxes;
}

QString BoxText(QWidget& box) {
    if (auto* edit = qobject_cast<QLineEdit*>(&box)) return edit->text();
    return static_cast<QAbstractSpinBox&>(box).text();
}

void ExpectBoxesKeepWhatIsTyped(QWidget& window) {
    for (QWidget* box : TypingBoxes(window)) {
        // A number box takes a number of its range other than the one it shows.
        QString typed = QStringLiteral("7");
        if (auto* spin = qobject_cast<QSpinBox*>(box)) {
            if (spin->minimum() == spin->maximum()) continue;
            typed = QString::number(spin->value() == spin->maximum() ? spin->minimum()
                                                                     : spin->maximum());
        }
        box->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->selectAll();
        else
            static_cast<QAbstractSpinBox*>(box)->selectAll();
        QTest::keyClicks(box, typed);
        QCoreApplication::processEvents();
        EXPECT_TRUE(BoxText(*box).contains(typed))
            << Named(window).toStdString() << ": box " << Named(*box).toStdString() << " shows \""
            << BoxText(*box).toStdString() << "\"";
    }
}

// Every file of the data folder with its size and time of writing.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> FilesOf(const fs::path& folder) {
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error))
        if (entry.is_regular_file(error))
            files[entry.path().string()] = {entry.file_size(error), entry.last_write_time(error)};
    return files;
}

// Enter in each box: no other window, the window itself still there, no file written. A window
// that names its Enter button (the record editor's OK, the About box's OK) answers Enter in any
// box with that button, as its Part says, and with nothing else: Enter in its first box presses
// that button and opens no other window.
std::vector<std::string> EnterFaults(QWidget& window, const fs::path& data) {
    std::vector<std::string> faults;
    QPointer<QWidget> alive(&window);
    if (auto* dialog = qobject_cast<Dialog*>(&window); dialog && dialog->EnterButton()) {
        const std::vector<QWidget*> boxes = TypingBoxes(window);
        if (boxes.empty()) return faults;
        bool pressed = false;
        const auto connection = QObject::connect(dialog->EnterButton(), &QAbstractButton::clicked,
                                                 [&] { pressed = true; });
        const std::set<QWidget*> before = ShownWindows();
        boxes.front()->setFocus();
        QTest::keyClick(boxes.front(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QObject::disconnect(connection);
        const std::string name = Named(*boxes.front()).toStdString();
        if (!pressed) faults.push_back(name + " did not press the window's Enter button");
        if (QWidget* other = NewWindow(before)) {
            faults.push_back(name + " opened " + Named(*other).toStdString());
            CloseWindow(*other);
        }
        return faults;
    }
    for (QWidget* box : TypingBoxes(window)) {
        if (!alive || !window.isVisible()) break;
        const std::string name = Named(*box).toStdString();
        const auto files = FilesOf(data);
        const std::set<QWidget*> before = ShownWindows();
        std::vector<std::string> opened;
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (QWidget* other = NewWindow(before)) {
                opened.push_back(Named(*other).toStdString());
                CloseWindow(*other);
            }
        });
        watch.start();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        watch.stop();
        for (const std::string& other : opened) faults.push_back(name + " opened " + other);
        if (!alive || !window.isVisible()) faults.push_back(name + " closed the window");
        if (FilesOf(data) != files) faults.push_back(name + " wrote a competition file");
    }
    return faults;
}

// ---- The programs ----

struct Programs {
    Programs() {
        fs::copy(TIDEWELL_DEMO, data.Path(), fs::copy_options::recursive);
        FitWindowsToScreen();
        meetManager = std::make_unique<MeetManager>(competition, ui, shell, data.Path());
        EXPECT_EQ(meetManager->Start(), MeetManager::StartOutcome::Running);
        editor2 = std::make_unique<cardeditor::TMainForm>(cardeditor::kEdition2, "NEW", ui,
                                                          TIDEWELL_PELLAN_FOLDER);
        editor3 = std::make_unique<cardeditor::TMainForm>(cardeditor::kEdition3, "NEW", ui,
                                                          TIDEWELL_PELLAN2024_FOLDER);
        viewer = std::make_unique<viewer::TMainForm>(ui);
        for (cardeditor::TMainForm* editor : {editor2.get(), editor3.get()})
            editor->UseShell(shell);
    }
    ~Programs() {
        if (meetManager) Frame().Command("Closewithoutsaving1")->trigger();
    }
    TMainForm& Frame() { return meetManager->MainForm(); }

    TempFolder runtime;
    test::ScopedEnvironmentVariable runtimeFolder{"XDG_RUNTIME_DIR", runtime.Path().string()};
    TempFolder data;
    Competition competition;
    ScriptedUi ui;
    RecordingShell shell;
    std::unique_ptr<MeetManager> meetManager;
    std::unique_ptr<cardeditor::TMainForm> editor2;
    std::unique_ptr<cardeditor::TMainForm> editor3;
    std::unique_ptr<viewer::TMainForm> viewer;
};

// One window: the program it belongs to, how a recorder reaches it and the boxes in which its
// Part ties Enter to an action.
struct WindowRow {
    const char* program;
    const char* reached;
    std::function<void(Programs&)> open;
    std::set<QString> enterActs = {};
    // What the recorder has done before (a program started, a workbook dropped on it): the
    // windows this shows are not the row's, and are closed again after it.
    std::function<void(Programs&)> prepare = {};
    // The windows that come up on the way to the row's own, in order, and what the recorder does
    // in each to go on (it runs once the window is shown).
    std::vector<std::function<void(Programs&, QWidget&)>> through = {};
};

// The menu item or tool button of the meet manager named `name`, as a click on it runs it.
std::function<void(Programs&)> Command(const char* name) {
    return [name](Programs& p) { p.Frame().Command(name)->trigger(); };
}

std::function<void(Programs&)> ShowMain(const char* program) {
    return [program](Programs& p) {
        const std::string name = program;
        QWidget* window = name == "Pellan"       ? static_cast<QWidget*>(p.editor2.get())
                          : name == "Pellan2024" ? static_cast<QWidget*>(p.editor3.get())
                                                 : static_cast<QWidget*>(p.viewer.get());
        window->show();
    };
}

// A button of the meet manager's window clicked, on the page that shows it.
std::function<void(Programs&)> Button(int page, const char* name) {
    return [page, name](Programs& p) {
        p.Frame().SetNotebookPage(page);
        auto* button = p.Frame().findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    };
}

// A double click on a row of a page's grid (row 1 unless `row` names another), in column `col`.
std::function<void(Programs&)> DoubleClick(int page, const char* grid, int col,
                                           std::function<int(Programs&)> row = {}) {
    return [page, grid, col, row](Programs& p) {
        p.Frame().SetNotebookPage(page);
        auto* view = p.Frame().findChild<StringGridView*>(QString::fromLatin1(grid));
        ASSERT_NE(view, nullptr) << grid;
        const int gridRow = row ? row(p) : 1;
        ASSERT_GT(gridRow, 0);
        const QModelIndex index =
            view->GridModel()->index(view->GridModel()->ModelRow(gridRow), col);
        view->scrollTo(index);
        const QPoint at = view->visualRect(index).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    };
}

// The Scoring page on line `line` of its event list, then `then`.
std::function<void(Programs&)> Scoring(int line, std::function<void(Programs&)> then) {
    return [line, then](Programs& p) {
        p.Frame().SetNotebookPage(Page::Scoring);
        auto* events = p.Frame().findChild<QComboBox*>(QStringLiteral("ScoreEventList"));
        if (events->currentIndex() != line) events->setCurrentIndex(line);
        then(p);
    };
}

std::function<void(Programs&)> DoubleClickBox(const char* name) {
    return [name](Programs& p) {
        auto* box = p.Frame().findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        QTest::mouseDClick(box, Qt::LeftButton);
    };
}

// The team builder of an event, as a double click on its Events page row opens it: the event
// by its age group, event and round codes.
std::function<void(Programs&)> TeamBuilder(std::string group, std::string event,
                                           std::string round) {
    return DoubleClick(Page::Events, "GridEvents", EventsCol::Event, [=](Programs& p) {
        const StringGrid& events = p.competition.main.GridEvents;
        for (int row = 1; row < events.RowCount(); ++row)
            if (events.Cell(EventsCol::Group, row) == group &&
                events.Cell(EventsCol::Event, row) == event &&
                events.Cell(EventsCol::Type, row) == round)
                return row;
        return 0;
    });
}

// A click on the push button `name` of a window on the way.
std::function<void(Programs&, QWidget&)> Press(const char* name) {
    return [name](Programs&, QWidget& window) {
        auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
    };
}

// The record editor's event page: the event of the age group numbered `group`, the event and
// round types by their codes, chosen and confirmed.
std::function<void(Programs&, QWidget&)> ChooseEvent(std::string group, int event, int round) {
    return [=](Programs& p, QWidget& editor) {
        auto* groups = editor.findChild<QComboBox*>(QStringLiteral("EventGroup"));
        ASSERT_NE(groups, nullptr);
        std::vector<std::string> names;
        for (int item = 0; item < groups->count(); ++item)
            names.push_back(groups->itemText(item).toStdString());
        for (int item = 0; item < groups->count(); ++item)
            if (SelectedAgeGroupIndex(names, item, p.competition.main.AgeGroupTable, false) ==
                group)
                groups->setCurrentIndex(item);
        editor.findChild<QComboBox*>(QStringLiteral("EventEvent"))->setCurrentIndex(event);
        editor.findChild<QComboBox*>(QStringLiteral("EventType"))->setCurrentIndex(round);
        Press("ButtonOK")(p, editor);
    };
}

QWidget& ProgramWindow(Programs& p, const std::string& program) {
    return program == "Pellan"       ? static_cast<QWidget&>(*p.editor2)
           : program == "Pellan2024" ? static_cast<QWidget&>(*p.editor3)
                                     : static_cast<QWidget&>(*p.viewer);
}

// A click on the control `name` of a program's main window.
std::function<void(Programs&)> ClickIn(const char* program, const char* name) {
    return [=](Programs& p) {
        auto* control = ProgramWindow(p, program).findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(control, nullptr) << name;
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
    };
}

// The item `text` of a program's "Menu" menu.
std::function<void(Programs&)> MenuItem(const char* program, const char* text) {
    return [=](Programs& p) {
        for (QAction* action : ProgramWindow(p, program).findChildren<QAction*>())
            if (action->text() == QLatin1String(text)) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no menu item " << text;
    };
}

// A coach-card editor shown, on the event of radio button `event` (empty: as it starts), with
// `part` chosen in the part picker (empty: none).
std::function<void(Programs&)> InEditor(const char* program, const char* event = "",
                                        const char* part = "") {
    return [=](Programs& p) {
        QWidget& window = ProgramWindow(p, program);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        if (*event) {
            // A new card: the elements of the last one would hold the event where it was.
            MenuItem(program, "Clear Coach Card (New)")(p);
            auto* button = window.findChild<QAbstractButton*>(QString::fromLatin1(event));
            ASSERT_NE(button, nullptr) << event;
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        }
        auto* field = window.findChild<QLineEdit*>(QStringLiteral("EditPart"));
        ASSERT_NE(field, nullptr);
        field->setText(QString::fromLatin1(part));
    };
}

// The viewer following the meet manager's figures scoring workbook dropped on it, once it has
// read the scores the workbook holds (its title still the sheet's own).
void FollowAWorkbook(Programs& p) {
    if (!p.viewer->findChild<QPushButton*>(QStringLiteral("ButtonShowScores"))->isEnabled()) {
        StringGrid grid(20, 5);
        for (int row = 1; row <= 4; ++row) grid.SetCell(1, row, std::to_string(row));
        const ManualSheetEvent event{.kind = ScoringSheetKind::Classic,
                                     .listedText = "12-U Figures",
                                     .scoringGrid = &grid,
                                     .statusCol = 12,
                                     .judgesPerPanel = 7};
        const SavedWorkbook saved = ExportManualScoringSheet(p.runtime.Path(), event);
        ASSERT_FALSE(saved.error);
        p.viewer->DropFiles({saved.file});
    }
    auto* line = p.viewer->findChild<QLabel*>(QStringLiteral("LabelScores1"));
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return line->text() != "Figures Scores"; }, 10000));
}

void ViewerFollowingAWorkbook(Programs& p) {
    p.viewer->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(p.viewer.get()));
    FollowAWorkbook(p);
}

constexpr int kSoloTwelveAndUnder = 3;   // the demo's event of classic panels
constexpr int kJuniorTechnicalSolo = 5;  // the demo's 2022 event

// The dialogs of one coach-card editor, each from the card as its row sets it up.
void AddEditorRows(std::vector<WindowRow>& rows, const char* e) {
    rows.insert(
        rows.end(),
        {
            {e,
             "a click on the PART field: the part picker",
             ClickIn(e, "EditPart"),
             {},
             InEditor(e)},
            {e,
             "part HYBRID chosen, a click on the difficulty: the hybrid families",
             ClickIn(e, "EditDifficulty"),
             {},
             InEditor(e, "", "HYBRID")},
            {e,
             "a free team, part HYBRID chosen, a click on the bonus: the bonuses",
             ClickIn(e, "EditBonus"),
             {},
             InEditor(e, "GroupTeamFree", "HYBRID")},
            {e, "a click on the DD field: the DD window", ClickIn(e, "EditDD"), {}, InEditor(e)},
            {e,
             "Menu, \"Check For Updates\": the version window",
             MenuItem(e, "Check For Updates"),
             {},
             InEditor(e)},
            {e,
             "part HYBRID chosen, \"Edit\" beside the difficulty: the manual editor",
             ClickIn(e, "ButtonEditDD"),
             {},
             InEditor(e, "", "HYBRID")},
            {e,
             "a duet, part ACRO chosen, a click on the difficulty: the acrobatics picker",
             ClickIn(e, "EditDifficulty"),
             {},
             InEditor(e, "GroupDuetFree", "ACRO")},
        });
}

const std::vector<WindowRow>& Rows() {
    static const std::vector<WindowRow> rows = [] {
        std::vector<WindowRow> rows = {
            {"tidewell", "Settings menu, \"Competition Setup\"", Command("CompetitionSetup1")},
            {"tidewell", "Settings menu, \"Edit Master Figures List\"",
             Command("EditMasterFiguresList1")},
            {"tidewell", "Settings menu, \"Edit Country Codes\"", Command("EditCountryCodes1")},
            {"tidewell", "Settings menu, \"Edit Club Codes\"", Command("EditClubCodes1")},
            {"tidewell", "Reports menu, \"Letterhead Builder\"", Command("LetterheadBuilder1")},
            {"tidewell", "Reports menu, \"Set Signature Reports\"",
             Command("SetSignatureReports1")},
            {"tidewell", "Help menu, \"About....\"", Command("About1")},
            {"tidewell", "tool button \"Open the Notes Manager\"", Command("ButtonNotes")},
            {"tidewell",
             "the reports of a small meet written, more than the list shows, Competition menu, "
             "\"Build Results Booklet\"",
             Command("BuildResultsBooklet1"),
             {},
             [](Programs& p) {
                 const fs::path folder = DataPath(p.data.Path(), kBookletPdfFolder);
                 fs::remove_all(folder);
                 fs::create_directories(folder);
                 for (int n = 1; n <= 40; ++n)
                     WriteBytes(folder / ("Results " + std::to_string(n) + ".pdf"), "%PDF-1.4\n");
             }},
            {"tidewell",
             "results of the whole meet written, Competition menu, \"Build Results Booklet\"",
             Command("BuildResultsBooklet1"),
             {},
             [](Programs& p) {
                 const fs::path folder = DataPath(p.data.Path(), kBookletPdfFolder);
                 fs::create_directories(folder);
                 for (int n = 1; n <= 30; ++n)
                     WriteBytes(folder / ("Results Age Group 13 - 15 Women Team Technical Final " +
                                          std::to_string(n) + ".pdf"),
                                "%PDF-1.4\n");
             }},
            {"tidewell", "Competition menu, \"New Competition\"", Command("NewCompetition1")},
            {"tidewell", "Internet menu, \"Download Figures List\"",
             Command("DownloadFiguresList1")},
            {"tidewell",
             "Scoring page, an event chosen, \"Tallyo Consoles\", \"Connections / Activity\"",
             Scoring(kJuniorTechnicalSolo, Command("ConnectionsActivity1"))},
            {"tidewell",
             "Scoring page, a classic event, double click on a judge's box: Speed Entry",
             Scoring(kSoloTwelveAndUnder, DoubleClickBox("Score12"))},
            {"tidewell", "Scoring page, \"Enter Practice Scores\"",
             Scoring(kJuniorTechnicalSolo, Button(Page::Scoring, "ScoringEnterPractice"))},
            {"tidewell", "Scoring page, the announcer screen's button",
             Scoring(kJuniorTechnicalSolo, Button(Page::Scoring, "AnnouncerWindow"))},
            {"tidewell", "Scoring page, the officials' button",
             Scoring(kJuniorTechnicalSolo, Button(Page::Scoring, "ScoringShowOfficials"))},
            {"tidewell", "Reports page, the print button: the preview of the selected report",
             [](Programs& p) {
                 p.Frame().SetNotebookPage(Page::Reports);
                 p.Frame().Command("ButtonPrint")->trigger();
             }},
            {"tidewell", "Competitors page, \"Who's Here?\"",
             Button(Page::Competitors, "ButtonRegistration")},
            {"tidewell", "Events page, double click on an event: the team builder",
             DoubleClick(Page::Events, "GridEvents", EventsCol::Event)},
            {"tidewell", "Events page, a team builder's \"Draw\": the draw window",
             DoubleClick(Page::Events, "GridEvents", EventsCol::Event),
             {},
             {},
             {Press("ButtonRandomize")}},
            {"tidewell",
             "Events page, a final's team builder, \"Advance\" from its preliminary: the cuts "
             "window",
             TeamBuilder("6", "1", "1"),
             {},
             {},
             {Press("ButtonAdvance"), ChooseEvent("6", 0, 6)}},
            {"tidewell", "Competition menu, \"Import Entire Competition (Open)\"",
             Command("ImportEntireCompetitionOpen1")},
            {"tidewell", "Timetable page, double click on an event: the record editor",
             DoubleClick(Page::TimeTable, "GridTimeTable", 2)},
            {"tidewell", "Competitors page, double click on a swimmer: the record editor",
             DoubleClick(Page::Competitors, "GridCompetitors", 2)},
            {"tidewell", "Officials page, double click on an official: the record editor",
             DoubleClick(Page::Judges, "GridJudges", 2)},
            {"Pellan", "the program started", ShowMain("Pellan")},
            {"Pellan2024", "the program started", ShowMain("Pellan2024")},
            {"Orlap", "the program started", ShowMain("Orlap")},
            {"Orlap", "a scores workbook dropped on it and read: step 2",
             [](Programs& p) {
                 FollowAWorkbook(p);
                 p.viewer->show();
             }},
            {"Orlap",
             "a scores workbook dropped on it, \"Show Scores\": the scores screen",
             ClickIn("Orlap", "ButtonShowScores"),
             {},
             ViewerFollowingAWorkbook},
        };
        for (const char* editor : {"Pellan", "Pellan2024"}) AddEditorRows(rows, editor);
        return rows;
    }();
    return rows;
}

// The meet manager's frame filling the screen, or at its smallest size: the size it has.
QSize FrameAt(QWidget& frame, bool smallest) {
    const QRect available = frame.screen()->availableGeometry();
    const QSize margins = frame.frameGeometry().size() - frame.size();
    frame.resize(smallest ? frame.minimumSize() : available.size() - margins);
    frame.move(available.topLeft());
    QCoreApplication::processEvents();
    return frame.size();
}

class WindowWalker : public testing::Test {
protected:
    static void SetUpTestSuite() { programs = new Programs; }
    static void TearDownTestSuite() {
        delete programs;
        programs = nullptr;
    }

    // Runs `inspect` on each row's window in both languages and at both sizes of the frame.
    void WalkAll(const std::function<void(const WindowRow&, QWidget&)>& inspect) {
        Programs& p = *programs;
        TMainForm& frame = p.Frame();
        for (int language : {0, 1}) {
            p.competition.main.Settings.Language = language;
            frame.RetranslateWindows();
            for (bool smallest : {false, true}) {
                const QSize size = FrameAt(frame, smallest);
                for (const WindowRow& row : Rows()) {
                    // The other programs know neither the meet manager's language nor its frame.
                    if (std::string(row.program) != "tidewell" && (language != 0 || smallest))
                        continue;
                    SCOPED_TRACE(std::string(row.program) + ", " + row.reached + ", language " +
                                 std::to_string(language) + ", frame " +
                                 std::to_string(size.width()) + "x" +
                                 std::to_string(size.height()));
                    Walk(row, inspect);
                }
            }
        }
    }

    void Walk(const WindowRow& row,
              const std::function<void(const WindowRow&, QWidget&)>& inspect) {
        const std::set<QWidget*> beforePrepared = ShownWindows();
        if (row.prepare) row.prepare(*programs);
        QCoreApplication::processEvents();
        const std::set<QWidget*> before = ShownWindows();
        bool seen = false;
        QTimer poll;
        poll.setInterval(10);
        QPointer<QWidget> inspected;
        std::set<QWidget*> passed;  // the windows on the way
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* window = NewWindow(before);
            if (!window || window == inspected) return;
            // What the command goes on to show once its window is done with is closed.
            if (seen) {
                CloseWindow(*window);
                return;
            }
            if (passed.contains(window)) return;
            if (passed.size() < row.through.size()) {
                const auto& step = row.through[passed.size()];
                passed.insert(window);
                QTimer::singleShot(0, window, [&step, window] {
                    if (QTest::qWaitForWindowExposed(window)) step(*programs, *window);
                });
                return;
            }
            seen = true;
            inspected = window;
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window)) << Named(*window).toStdString();
            inspect(row, *window);
            if (inspected && inspected->isVisible()) CloseWindow(*inspected);
        });
        poll.start();
        row.open(*programs);
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen; }, 5000)) << "no window opened";
        // A window that stays (the command's own) is closed before the next row.
        if (inspected && inspected->isVisible()) CloseWindow(*inspected);
        poll.stop();
        for (QWidget* window : before)
            if (!beforePrepared.contains(window) && window->isVisible()) CloseWindow(*window);
    }

    static Programs* programs;
};

Programs* WindowWalker::programs = nullptr;

TEST_F(WindowWalker, EveryWindowFitsTheScreenAndShowsItsButtonsAndCaptions) {
    TMainForm& frame = programs->Frame();
    for (int language : {0, 1}) {
        programs->competition.main.Settings.Language = language;
        frame.RetranslateWindows();
        for (bool smallest : {false, true}) {
            const QSize size = FrameAt(frame, smallest);
            for (int page = 0; page < Page::Count; ++page) {
                SCOPED_TRACE("the meet manager's page " + std::to_string(page) + ", language " +
                             std::to_string(language) + ", frame " + std::to_string(size.width()));
                frame.SetNotebookPage(page);
                // The scoring page with its longest event chosen by keys from the list's top:
                // it must read whole, the frame filling the screen or at its smallest.
                if (page == Page::Scoring) {
                    auto* events = frame.findChild<QComboBox*>(QStringLiteral("ScoreEventList"));
                    int longest = 0;
                    for (int item = 1; item < events->count(); ++item)
                        if (events->itemText(item).size() > events->itemText(longest).size())
                            longest = item;
                    events->setFocus();
                    QTest::keyClick(events, Qt::Key_Home);
                    for (int item = 0; item < longest; ++item) QTest::keyClick(events, Qt::Key_Down);
                    ASSERT_EQ(events->currentIndex(), longest);
                }
                QCoreApplication::processEvents();
                ExpectFitsTheScreen(frame);
                ExpectButtonsInView(frame);
                ExpectNoCaptionCut(frame);
            }
        }
    }
    WalkAll([](const WindowRow&, QWidget& window) {
        ExpectFitsTheScreen(window);
        ExpectButtonsInView(window);
        ExpectNoCaptionCut(window);
    });
}

// Each page of the window's tabs in turn, as the recorder clicks its tab: `inspect` on each.
void OnEveryTab(QWidget& window, const std::function<void()>& inspect) {
    inspect();
    for (QTabWidget* tabs : window.findChildren<QTabWidget*>()) {
        if (!tabs->isVisibleTo(&window) || InsideOtherControl(*tabs, window)) continue;
        const int shown = tabs->currentIndex();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            if (tab == shown || !tabs->isTabEnabled(tab) || !tabs->isTabVisible(tab)) continue;
            SCOPED_TRACE("tab " + Plain(tabs->tabText(tab)).toStdString());
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {},
                              tabs->tabBar()->tabRect(tab).center());
            QCoreApplication::processEvents();
            if (tabs->currentIndex() == tab) inspect();
        }
        tabs->setCurrentIndex(shown);
    }
}

TEST_F(WindowWalker, EveryGridAndListShowsItsTextsWhole) {
    WalkAll([](const WindowRow&, QWidget& window) {
        OnEveryTab(window, [&] { ExpectNoCellTextCut(window); });
    });
}

TEST_F(WindowWalker, EveryBoxKeepsWhatIsTyped) {
    WalkAll([](const WindowRow&, QWidget& window) { ExpectBoxesKeepWhatIsTyped(window); });
}

TEST_F(WindowWalker, EnterInABoxOpensNothingAndWritesNothing) {
    WalkAll([](const WindowRow& row, QWidget& window) {
        for (const std::string& fault : EnterFaults(window, programs->data.Path()))
            if (!row.enterActs.contains(QString::fromStdString(fault.substr(0, fault.find(' ')))))
                ADD_FAILURE() << fault;
    });
}

}  // namespace
}  // namespace tw
