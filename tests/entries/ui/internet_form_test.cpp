#include "entries/ui/internet_form.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "data/settings_file.h"
#include "exchange/new_competition.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/grid/string_grid.h"
#include "platform/ini/ini_file.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/ui/qt_text.h"
#include "shell/ui/main_form.h"
#include "shell/ui/setup_form.h"
#include "support/loopback_server.h"
#include "support/on_dialog.h"
#include "support/timer_gaps.h"
#include "support/trickling_server.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

template <typename Widget>
Widget* Child(QWidget& window, const char* name) {
    auto* widget = window.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

void Click(QWidget& window, const char* button) {
    QTest::mouseClick(Child<QPushButton>(window, button), Qt::LeftButton);
}

QString Log(QWidget& window) { return Child<QPlainTextEdit>(window, "LogFile")->toPlainText(); }

// Pictures of the pages, for a person to look at, when TIDEWELL_SCREENSHOTS names a folder.
void Screenshot(QWidget& window, const std::string& name) {
    if (const char* folder = std::getenv("TIDEWELL_SCREENSHOTS"))
        window.grab().save(QString::fromStdString((fs::path(folder) / (name + ".png")).string()));
}

// The demo competition in a data folder of its own, downloading from a server on the loopback
// address.
class InternetFormTest : public testing::Test {
protected:
    void SetUp() override {
        fs::copy(TIDEWELL_DEMO, folder.Path(), fs::copy_options::recursive);
        competition.main.DataFolder = folder.Path();
        ASSERT_EQ(LoadCompetition(competition, ui, 1920).outcome, LoadOutcome::Loaded);
        SetServer(server.Address());
        server.Set("/synchro/", {200, "ok"});
    }

    void SetServer(const std::string& address) {
        const fs::path file = folder.Path() / "HavelTidewell.Ini";
        IniFile settings;
        settings.Load(file);
        settings.WriteString("Internet", "Server", address);
        settings.Save(file);
    }

    TempFolder folder;
    LoopbackServer server;
    Competition competition;
    ScriptedUi ui;
    RecordingShell shell;
};

TEST_F(InternetFormTest, DownloadMembershipFromTheSetupDialog) {
    server.Set("/synchro/script/getdataprov.asp?act=true&roledex=0&prov=NS",
               {200,
                "MARLOW BAY SYNCHRO\tNEW\tSWIMMER\t3109999\t2015-01-01\tAge Group 12 and "
                "Under\tAge Group 12 and Under\tCAN\t0\t\r\n"});
    server.Set("/synchro/script/getclubsprov.asp?prov=NS",
               {200, "MBS\tMARLOW BAY SYNCHRO\tNS\t\r\n"});
    const std::string coaches = ReadBytes(folder.Path() / "coaches.tws");
    TMainForm window(competition, ui, shell);
    window.ApplyStoreToFrame();
    OnDialog<TSetupForm>(
        [&](TSetupForm& setup) {
            auto* pages = Child<QTabWidget>(setup, "PageControl1");
            for (int page = 0; page < pages->count(); ++page)
                if (pages->widget(page)->findChild<QPushButton*>("DownloadMembership"))
                    pages->setCurrentIndex(page);
            OnDialog<TInternetForm>(
                [&](TInternetForm& wizard) {
                    EXPECT_EQ(wizard.Mode(), InternetMode::Membership);
                    EXPECT_EQ(Child<QStackedWidget>(wizard, "UploadNotebook")->currentIndex(), 0);
                    wizard.Timer1Timer();
                    EXPECT_TRUE(Log(wizard).contains("; Connected"));
                    EXPECT_EQ(Child<QStackedWidget>(wizard, "UploadNotebook")->currentIndex(),
                              WizardPage::Download);
                    EXPECT_EQ(wizard.width(), 600);
                    // Nothing checked: nothing downloads, the button waits for a choice.
                    Click(wizard, "DownloadButton");
                    ASSERT_EQ(ui.Messages().size(), 1u);
                    EXPECT_TRUE(Child<QPushButton>(wizard, "DownloadButton")->isEnabled());
                    Child<QCheckBox>(wizard, "ProvinceNS")->setChecked(true);
                    for (const char* kind : {"MemberCoaches", "MemberJudges"})
                        Child<QCheckBox>(wizard, kind)->setChecked(false);
                    Click(wizard, "DownloadButton");
                    EXPECT_EQ(ui.Messages().size(), 1u);
                    EXPECT_TRUE(Log(wizard).contains("; NS Swimmers"));
                    EXPECT_TRUE(Log(wizard).contains("; Download Complete"));
                    EXPECT_FALSE(Child<QPushButton>(wizard, "DownloadButton")->isEnabled());
                    EXPECT_EQ(Child<QPushButton>(wizard, "ButtonCancel")->text(), "Close");
                    EXPECT_TRUE(Child<QLabel>(wizard, "LabelLastDownload")
                                    ->text()
                                    .startsWith("Last Download: 20"));
                    Screenshot(wizard, "membership-done");
                    Click(wizard, "ButtonCancel");
                },
                [&] { Click(setup, "DownloadMembership"); });
            // The lists in memory are the downloaded ones.
            EXPECT_EQ(competition.members.GridAllSwimmers.RowCount(), 2);
            EXPECT_EQ(competition.members.GridAllClubs.RowCount(), 2);
            setup.reject();
        },
        [&] { window.SetupForm().Open(); });
    EXPECT_EQ(ReadBytes(folder.Path() / "coaches.tws"), coaches);
    EXPECT_TRUE(ui.Faults().empty());
}

TEST_F(InternetFormTest, ASlowServerLeavesTheWindowPaintingAndCancelClosesIt) {
    TricklingServer slow;
    SetServer(slow.Address());
    TInternetForm wizard(competition, ui, {});
    test::TimerGaps gaps;
    qint64 closedAfter = -1;
    OnDialog<TInternetForm>(
        [&](TInternetForm& shown) {
            gaps.Start();
            // The operator gives up on the connectivity check after half a second.
            QTimer::singleShot(500, &shown, [&] {
                EXPECT_TRUE(shown.Busy());
                Click(shown, "ButtonCancel");
            });
            shown.Timer1Timer();
            closedAfter = gaps.Elapsed();
            EXPECT_FALSE(shown.isVisible());
            EXPECT_TRUE(Log(shown).contains("; Cancelled"));
        },
        [&] { wizard.Open(InternetMode::USAClubs); });
    gaps.Stop();
    EXPECT_GE(closedAfter, 500);
    EXPECT_LT(closedAfter, 5000) << "Cancel did not stop the request";
    EXPECT_LT(gaps.Longest(), 1000) << "the window stopped painting";
    EXPECT_TRUE(ui.Messages().empty());
}

// A download that fails leaves its button for another try; one that succeeds does not.
TEST_F(InternetFormTest, AFailedDownloadCanBeTriedAgain) {
    server.Set("/synchro/download/Clubs-USA.txt", {500, "Server Error"});
    TInternetForm wizard(competition, ui, {});
    OnDialog<TInternetForm>(
        [&](TInternetForm& shown) {
            shown.Timer1Timer();
            auto* button = Child<QPushButton>(shown, "DownloadClubs");
            ASSERT_TRUE(button->isVisible());
            Click(shown, "DownloadClubs");
            ASSERT_EQ(ui.Messages().size(), 1u);
            EXPECT_TRUE(button->isEnabled());
            server.Set("/synchro/download/Clubs-USA.txt", {200, "head\r\nA\tB\tC\r\n"});
            Click(shown, "DownloadClubs");
            EXPECT_EQ(ui.Messages().size(), 1u);
            EXPECT_FALSE(button->isEnabled());
            Click(shown, "ButtonCancel");
        },
        [&] { wizard.Open(InternetMode::USAClubs); });
    EXPECT_EQ(ReadBytes(folder.Path() / "Clubs-USA.txt"), "head\r\nA\tB\tC\r\n");
}

TEST_F(InternetFormTest, ARegistrationFileIsChosenPreviewedAndImported) {
    TInternetForm::Neighbours neighbours;
    neighbours.chooseRegistrationFile = [] {
        return std::optional(fs::path(TIDEWELL_FIXTURES) / "registration" / "registration.xml");
    };
    neighbours.clearRegistrations = ClearRegistrations;
    TInternetForm wizard(competition, ui, neighbours);
    ui.QueueAnswer(Answer::Ok);  // the existing registration goes
    ui.QueueAnswer(Answer::Ok);  // the Junior event is missing
    ui.QueueAnswer(Answer::No);  // go on all the same
    OnDialog<TInternetForm>(
        [&](TInternetForm& shown) {
            shown.Timer1Timer();
            EXPECT_EQ(Child<QStackedWidget>(shown, "UploadNotebook")->currentIndex(),
                      WizardPage::Registration);
            const QString preview = Child<QPlainTextEdit>(shown, "EventRegMemo")->toPlainText();
            EXPECT_TRUE(
                preview.startsWith("CLUBS(2)\n-----\nMARLOW BAY SYNCHRO, NS\n"
                                   "CLUB AQUATIQUE QU\u00C9BEC, QC"));
            EXPECT_TRUE(preview.contains("1 Added Figures: ROY, l\u00E9a"));
            // Nothing changed yet.
            EXPECT_EQ(ui.Messages().size(), 1u);
            Screenshot(shown, "registration-read");
            Click(shown, "ImportEntries");
            EXPECT_FALSE(Child<QPushButton>(shown, "ImportEntries")->isEnabled());
            EXPECT_EQ(Child<QPushButton>(shown, "ButtonCancel")->text(), "Close");
            Click(shown, "ButtonCancel");
        },
        [&] { wizard.Open(InternetMode::Registration); });
    EXPECT_EQ(ui.Messages().size(), 4u);
    EXPECT_TRUE(ui.Messages().back().text.starts_with("Done."));
    EXPECT_NE(ReadBytes(folder.Path() / "swimmers.tws").find("TREMBLAY"), std::string::npos);
    EXPECT_TRUE(ui.Faults().empty());
}

TEST_F(InternetFormTest, EveryPageInBothLanguages) {
    TInternetForm wizard(competition, ui, {});
    const std::pair<InternetMode, const char*> modes[] = {
        {InternetMode::Membership, "DownloadButton"},
        {InternetMode::AnnouncerScripts, "AnnouncerButton"},
        {InternetMode::FiguresList, "FiguresButton"},
        {InternetMode::FiguresMiddle, "FiguresMiddle"},
        {InternetMode::FiguresOutside, "FiguresOutside"},
        {InternetMode::USAClubs, "DownloadClubs"},
    };
    for (int language : {0, 1}) {
        ui.SetLanguage(language);
        for (const auto& [mode, button] : modes) {
            OnDialog<TInternetForm>(
                [&, button = button, mode = mode](TInternetForm& shown) {
                    shown.Timer1Timer();
                    EXPECT_EQ(Child<QStackedWidget>(shown, "UploadNotebook")->currentIndex(),
                              LayoutOf(mode).page);
                    EXPECT_TRUE(Child<QPushButton>(shown, button)->isVisible());
                    EXPECT_EQ(Child<QPushButton>(shown, "ButtonCancel")->text(),
                              language == 0 ? "Cancel" : "Cancell\u00E9");
                    Screenshot(shown, std::string(button) + (language == 0 ? "-en" : "-fr"));
                    shown.reject();
                },
                [&, mode = mode] { wizard.Open(mode); });
        }
    }
    // A server that does not answer: the operator may only retry or close.
    server.Set("/synchro/", {200, ""});
    TInternetForm silent(competition, ui, {});
    SetServer("http://127.0.0.1:1");
    OnDialog<TInternetForm>(
        [&](TInternetForm& shown) {
            shown.Timer1Timer();
            EXPECT_EQ(Child<QStackedWidget>(shown, "UploadNotebook")->currentIndex(), 0);
            EXPECT_FALSE(Child<QPushButton>(shown, "Continue")->isEnabled());
            EXPECT_TRUE(Log(shown).contains("; Ne peux pas connecter"));
            Screenshot(shown, "not-connected-fr");
            shown.reject();
        },
        [&] { silent.Open(InternetMode::FiguresList); });
}

}  // namespace
}  // namespace tw
