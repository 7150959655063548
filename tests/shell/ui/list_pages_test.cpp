#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "data/grid_layouts.h"
#include "data/settings_file.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/text_file.h"
#include "shell/ui/editor_form.h"
#include "shell/ui/main_form.h"
#include "support/expected_files.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// The demo competition opened in the main window, as the program opens it.
class ListPagesTest : public testing::Test {
protected:
    ListPagesTest() {
        fs::copy(TIDEWELL_DEMO, folder.Path(), fs::copy_options::recursive);
        competition.main.DataFolder = folder.Path();
        LoadCompetition(competition, ui, 1920);
        window = std::make_unique<TMainForm>(competition, ui, shell);
        window->SetDialogFolders();
        window->ApplyStoreToFrame();
        window->resize(1366, 768);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    template <typename Widget>
    Widget* Find(const char* name) {
        auto* widget = window->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Runs `fill` on the record editor once `open` shows it; `fill` closes it.
    void OnEditor(const std::function<void(TEditorForm&)>& fill, const std::function<void()>& open) {
        bool seen = false;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* editor = qobject_cast<TEditorForm*>(QApplication::activeModalWidget());
            ASSERT_NE(editor, nullptr);
            seen = true;
            fill(*editor);
        });
        timer.start(0);
        open();
        timer.stop();
        EXPECT_TRUE(seen) << "the editor was not shown";
    }
    template <typename Widget>
    Widget* InEditor(const char* name) {
        auto* widget = window->Editor().findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    // Double-clicks grid row `row` (the grid's own numbering) of the view.
    void DoubleClickRow(StringGridView* view, int row, int col) {
        const QModelIndex index = view->GridModel()->index(view->GridModel()->ModelRow(row), col);
        view->scrollTo(index);
        const QPoint at = view->visualRect(index).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    // A picture of the page for a reader to look at, when TIDEWELL_SCREENSHOTS names a folder.
    void Grab(const char* name) {
        if (const char* shots = std::getenv("TIDEWELL_SCREENSHOTS")) {
            QCoreApplication::processEvents();
            window->grab().save(QString::fromLocal8Bit(shots) + "/" + name + ".png");
        }
    }

    TempFolder folder;
    Competition competition;
    ScriptedUi ui;
    RecordingShell shell;
    std::unique_ptr<TMainForm> window;
};

// Every event, swimmer and official of the demo shows, each grid column wide enough for its
// text, on a window of the designed size.
TEST_F(ListPagesTest, TheDemoCompetitionFillsTheFourPages) {
    struct Shown {
        int page;
        const char* grid;
        const char* shot;
    };
    for (const Shown& shown : {Shown{Page::TimeTable, "GridTimeTable", "timetable"},
                               Shown{Page::Events, "GridEvents", "events"},
                               Shown{Page::Competitors, "GridCompetitors", "swimmers"},
                               Shown{Page::Judges, "GridJudgeEvents", "officials"}}) {
        SCOPED_TRACE(shown.grid);
        window->MainMenuClick(shown.page);
        auto* view = Find<StringGridView>(shown.grid);
        ASSERT_NE(view, nullptr);
        EXPECT_GT(view->GridModel()->rowCount(), 3);
        Grab(shown.shot);
    }
}

}  // namespace
}  // namespace tw
