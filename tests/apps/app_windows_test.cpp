#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>

#include "cardeditor/edition2/edition2.h"
#include "cardeditor/ui/main_form.h"
#include "data/competition.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/shell/recording_shell.h"
#include "shell/ui/main_form.h"
#include "viewer/ui/main_form.h"

namespace tw {
namespace {

TEST(AppWindows, EachProgramShowsItsMainWindowWithItsCaption) {
    Competition competition;
    ScriptedUi ui;
    RecordingShell shell;
    struct Case {
        const char* program;
        std::function<std::unique_ptr<QWidget>()> make;
        QString caption;
    };
    const Case cases[] = {
        {"tidewell", [&] { return std::make_unique<TMainForm>(competition, ui, shell); },
         "Zor Tidewell Artistic Swimming"},
        {"Pellan",
         [&] {
             return std::make_unique<cardeditor::TMainForm>(cardeditor::kEdition2, "NEW", ui,
                                                            "/nonexistent");
         },
         "Zor Coach Card v2.0.1 International Version"},
        {"Pellan2024",
         [&] {
             return std::make_unique<cardeditor::TMainForm>(cardeditor::kEdition3, std::nullopt, ui,
                                                            "/nonexistent");
         },
         "Zor Coach Card 2024-2025 v3.0.5"},
        {"Orlap", [] { return std::make_unique<viewer::TMainForm>(); },
         "Zor Tidewell Figures Viewer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        std::unique_ptr<QWidget> window = c.make();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_EQ(window->windowTitle(), c.caption);
        // The recorder's table runs on laptops of 1366 x 768.
        EXPECT_LE(window->width(), 1366);
        EXPECT_LE(window->height(), 768 - 60);
    }
}

TEST(AppWindows, TheStartArgumentsAreKeptForTheStartUp) {
    Competition competition;
    ScriptedUi ui;
    RecordingShell shell;
    TMainForm meetManager(competition, ui, shell, std::filesystem::path("/tmp/demo"));
    EXPECT_EQ(meetManager.DataFolderOverride(), std::filesystem::path("/tmp/demo"));
    EXPECT_EQ(TMainForm(competition, ui, shell).DataFolderOverride(), std::nullopt);

    cardeditor::TMainForm editor(cardeditor::kEdition3, "/cards/Solo.xlsx", ui, "/nonexistent");
    EXPECT_EQ(editor.CardArgument(), "/cards/Solo.xlsx");
}

}  // namespace
}  // namespace tw
