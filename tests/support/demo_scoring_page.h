#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>
#include <filesystem>
#include <memory>

#include "data/settings_file.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/shell/recording_shell.h"
#include "scoring/ui/scoring_page.h"
#include "shell/ui/main_form.h"

namespace tw::test {

// The demo competition, coach cards and all, copied to a folder of its own and opened on the
// Scoring page of the main window at 1366×768. The window is made at the first `Page()`, so a
// test may change the competition before it shows. Needs TIDEWELL_DEMO.
class DemoScoringPage : public testing::Test {
protected:
    DemoScoringPage() {
        std::filesystem::copy(TIDEWELL_DEMO, folder.Path(),
                              std::filesystem::copy_options::recursive);
        competition.main.DataFolder = folder.Path();
        LoadCompetition(competition, ui, 1920);
    }

    ScoringPage& Page() {
        if (!window) {
            window = std::make_unique<TMainForm>(competition, ui, shell, folder.Path());
            window->ApplyStoreToFrame();
            window->resize(1366, 768);
            window->show();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
            window->SetNotebookPage(Page::Scoring);
            page = window->findChild<ScoringPage*>();
        }
        return *page;
    }
    // The operator chooses line `line` of the page's event list.
    void Choose(int line) {
        Page().findChild<QComboBox*>(QStringLiteral("ScoreEventList"))->setCurrentIndex(line);
    }

    TempFolder folder;
    Competition competition;
    ScriptedUi ui;
    RecordingShell shell;
    std::unique_ptr<TMainForm> window;
    ScoringPage* page = nullptr;
};

}  // namespace tw::test
