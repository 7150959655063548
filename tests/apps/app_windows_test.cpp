/*
 * Opens the main windows of the four programs with scripted dialogs and checks their captions,
 * sizes and start arguments, then the choices the coach card editors offer. The first two tests
 * give the editors the folder "/nonexistent", so they do not depend on rule files. The last one
 * uses the folders the build names and has to wait for the start-up to finish before it reads the
 * version and the pickers.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QWidget>
#include <functional>
#include <memory>

#include "cardeditor/acro_builder.h"
#include "cardeditor/card.h"
#include "cardeditor/edition2/edition2.h"
#include "cardeditor/pickers.h"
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
        // A factory rather than a finished window, so each window is built in its own turn and
        // destroyed before the next one is made.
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
        {"Orlap", [&] { return std::make_unique<viewer::TMainForm>(ui); },
         "Zor Tidewell Figures Viewer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        std::unique_ptr<QWidget> window = c.make();
        window->show();
        // An ASSERT, as the checks below mean little for a window that did not appear; it ends the
        // whole test, while the EXPECTs let the remaining programs run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_EQ(window->windowTitle(), c.caption);
        // The recorder's table runs on laptops of 1366 x 768.
        EXPECT_LE(window->width(), 1366);
        // The height may reach 708, which leaves 60 pixels of the screen free.
        EXPECT_LE(window->height(), 768 - 60);
    }
}

TEST(AppWindows, TheStartArgumentsAreKeptForTheStartUp) {
    Competition competition;
    ScriptedUi ui;
    RecordingShell shell;
    // The windows of this test are built but not shown, so what is checked is that the
    // constructors alone keep the arguments. Without a folder the override is empty, not an empty
    // path.
    TMainForm meetManager(competition, ui, shell, std::filesystem::path("/tmp/demo"));
    EXPECT_EQ(meetManager.DataFolderOverride(), std::filesystem::path("/tmp/demo"));
    EXPECT_EQ(TMainForm(competition, ui, shell).DataFolderOverride(), std::nullopt);

    cardeditor::TMainForm editor(cardeditor::kEdition3, "/cards/Solo.xlsx", ui, "/nonexistent");
    EXPECT_EQ(editor.CardArgument(), "/cards/Solo.xlsx");
}

// Every list a coach can open offers at least one choice beyond its clear row, in every event.
void ExpectEveryPickerOffersSomething(const cardeditor::CardRules& rules) {
    using namespace cardeditor;
    const Edition& edition = rules.Ed();
    const StringGrid emptyCard(kCardColumns, kCardRows + 1);
    // An exact count, the clear row plus each group, where the families below have just a lower
    // bound: five in the earlier edition, six otherwise.
    EXPECT_EQ(AcrobaticGroupList(rules, "").rows.size(), 1u + kAcrobaticGroups);
    const PickerList families = HybridFamilyList(rules);
    EXPECT_GE(families.rows.size(), edition.Earlier() ? 6u : 7u);  // clear row and the families
    // The clear row is not a family, so seven rows give the family indexes 0 to 5. The cast keeps
    // the comparison between signed numbers.
    for (int family = 0; family + 1 < static_cast<int>(families.rows.size()); ++family)
        EXPECT_GT(HybridLevelList(rules, family, false).rows.size(), 1u) << family;
    for (int event = 1; event <= kEventCount; ++event) {
        SCOPED_TRACE(edition.EventName(event));
        const EventKind kind = EventKindOf(event, edition);
        if (kind.technical) {
            // All five required elements of the event's kind.
            EXPECT_GE(RequiredElementList(rules, event, emptyCard, 1, "").rows.size(),
                      1u + kMaxRequiredElements);
        }
        // An event that refuses the hybrid bonus has no bonus lists to check. Elsewhere there must
        // be at least one list, and more than one row in each.
        if (!BonusRefusal(edition, "HYBRID", event)) {
            const std::vector<PickerList> bonuses = BonusLists(rules, kind, "");
            EXPECT_FALSE(bonuses.empty());
            for (const PickerList& list : bonuses) EXPECT_GT(list.rows.size(), 1u) << list.caption;
        }
        // Pair events are checked against the pair list and leave the loop here, so the acrobatic
        // groups below are tried for the other events alone.
        if (kind.pair) {
            EXPECT_FALSE(PairAcrobaticList(rules, "").rows.empty());
            continue;
        }
        for (const std::string_view group : {"ACRO-A", "ACRO-B", "ACRO-C", "ACRO-P"}) {
            // A new builder for each group, so that nothing prepared for one carries over to the
            // next.
            AcroBuilder builder(rules);
            builder.Prepare("", group, false);
            // Edition 3 never offers the group and subgroup, edition 2 starts with them.
            for (int k = edition.Earlier() ? 1 : 2; k <= AcroBuilder::kCombos; ++k)
                EXPECT_TRUE(builder.Shown(k)) << group << " movement kind " << k;
            if (edition.Earlier()) {
                EXPECT_FALSE(GroupAcrobaticList(rules, group, "").rows.empty()) << group;
            }
        }
    }
}

TEST(AppWindows, EachCoachCardEditorStartsOnTheRuleFilesBesideItsProgram) {
    const struct {
        const cardeditor::Edition& edition;
        std::filesystem::path programFolder;  // where the build puts the program
        QString version;
    } cases[] = {
        {cardeditor::kEdition2, TIDEWELL_PELLAN_FOLDER, "Version: 2.0.1"},
        {cardeditor::kEdition3, TIDEWELL_PELLAN2024_FOLDER, "Version: 3.0.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edition.windowTitle);
        ScriptedUi ui;
        cardeditor::TMainForm window(c.edition, "NEW", ui, c.programFolder);
        // The spy has to be in place before show(), or a signal sent early would go unrecorded.
        QSignalSpy finished(&window, &cardeditor::TMainForm::StartUpFinished);
        window.show();
        // The wait runs the event loop for up to ten seconds and counts a signal sent during the
        // wait itself, so the test relies on the start-up ending after show() has returned.
        ASSERT_TRUE(finished.wait(10000));
        EXPECT_TRUE(window.StartUpDone());
        // A start-up that reports anything to the user fails the test, with the message's own text
        // as the failure. The checks after it still run.
        for (const auto& message : ui.Messages()) ADD_FAILURE() << message.text;
        QStringList status;
        for (QLabel* label : window.statusBar()->findChildren<QLabel*>()) status << label->text();
        // One label must hold exactly this text; a longer text that contains it does not match.
        EXPECT_TRUE(status.contains(c.version));
        // Comes last because the pickers draw on the rules, which are complete once the start-up
        // is done.
        ExpectEveryPickerOffersSomething(window.Rules());
    }
}

}  // namespace
}  // namespace tw
