#include "shell/ui/meet_manager.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <system_error>

#include "data/settings_file.h"
#include "editor/ui/competition_dates_dialog.h"
#include "editor/ui/editor_button_panel.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/codepage.h"
#include "platform/text/text_file.h"
#include "platform/text/ui/qt_text.h"
#include "shell/ui/check_list_page.h"
#include "shell/ui/editor_buttons.h"
#include "shell/ui/main_form.h"
#include "shell/ui/splash_form.h"
#include "shell/ui/splash_picture.h"
#include "support/environment_variable.h"
#include "support/expected_files.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

const fs::path kGolden = fs::path(TIDEWELL_GOLDEN) / "shell";

// The files that are new, gone or changed since `before`.
std::set<std::string> ChangedFiles(const Snapshot& before, const fs::path& folder) {
    const Snapshot after = TakeSnapshot(folder);
    std::set<std::string> changed;
    for (const auto& [name, bytes] : before)
        if (!after.contains(name) || after.at(name) != bytes) changed.insert(name);
    for (const auto& [name, bytes] : after)
        if (!before.contains(name)) changed.insert(name);
    return changed;
}

// Runs `answer` on the modal dialog that the next step opens, once it is shown.
void WhenModal(std::function<void(QWidget*)> answer) {
    auto* poll = new QTimer;
    auto check = [poll, answer = std::move(answer), tries = 0]() mutable {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog && ++tries < 500) return;
        poll->stop();
        poll->deleteLater();
        ASSERT_NE(dialog, nullptr) << "no dialog was shown";
        answer(dialog);
    };
    QObject::connect(poll, &QTimer::timeout, std::move(check));
    poll->start(10);
}

// The scripted Ui, which also lets a test look at the program when a box comes.
class WatchedUi : public ScriptedUi {
public:
    std::function<void()> onMessage;

protected:
    Answer ShowMessageBox(const MessageBox& box) override {
        if (onMessage) onMessage();
        return ScriptedUi::ShowMessageBox(box);
    }
};

// Whether a main window has been painted.
class PaintWatch : public QObject {
public:
    PaintWatch() { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<TMainForm*>(watched)) painted = true;
        return false;
    }
};

class MeetManagerTest : public testing::Test {
protected:
    // The hand-written meet of the competition files' tests, as an operator left it.
    void CopyMeet() {
        const fs::path& data = folder.Path();
        const fs::path fixtures = TIDEWELL_FIXTURES;
        fs::copy(fixtures / "meet_info", data);
        fs::copy_file(fixtures / "figures" / "figures.tws", data / "figures.tws");
        fs::create_directory(data / "Sponsors");
        WriteBytes(data / "Sponsors" / "banner.png", "png");
        WriteBytes(data / "Sponsors" / "Footer Logo.jpg", "jpg");
        WriteBytes(data / "HavelTidewell.Ini",
                   WithDataFolder(ReadBytes(fixtures / "settings" / "complete.ini"), data));
    }

    MeetManager::StartOutcome Start() {
        meetManager = std::make_unique<MeetManager>(competition, ui, shell, folder.Path());
        return meetManager->Start();
    }
    TMainForm& Window() { return meetManager->MainForm(); }
    QToolButton* PageButton(int page) {
        return Window().findChild<QToolButton*>(
            ToQString(PageButtons()[page].name, CodePage::Windows1252));
    }
    QString PageTitle() { return Window().findChild<QLabel*>("CPage")->text(); }
    fs::path SettingsFile() const { return folder.Path() / "HavelTidewell.Ini"; }

    // A runtime folder of the test's own: no real instance and no other test is in the way.
    TempFolder runtime;
    test::ScopedEnvironmentVariable runtimeDir{"XDG_RUNTIME_DIR", runtime.Path().string()};
    TempFolder folder;
    Competition competition;
    WatchedUi ui;
    RecordingShell shell;
    std::unique_ptr<MeetManager> meetManager;
};

TEST_F(MeetManagerTest, OpensTheCompetitionOnTheCheckListWhereTheWindowWasLastClosed) {
    CopyMeet();
    ASSERT_EQ(Start(), MeetManager::StartOutcome::Running);
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_TRUE(Window().isVisible());
    EXPECT_FALSE(meetManager->Splash().isVisible());
    EXPECT_EQ(Window().pos(), QPoint(120, 45));
    EXPECT_EQ(Window().width(), 1024);  // six event types in use
    EXPECT_EQ(Window().NotebookPage(), Page::CheckList);
    EXPECT_TRUE(PageButton(Page::CheckList)->isChecked());
    // The competition speaks French.
    EXPECT_EQ(PageTitle(), QString::fromUtf8("Liste de vérification"));
    EXPECT_EQ(Window().Command("Exit1")->text(), "&Quitter (sauvegarder les changements)");
    EXPECT_FALSE(meetManager->Timer1().isActive());
    EXPECT_TRUE(Window().TimerBackup().isActive());
    EXPECT_EQ(QLocale().decimalPoint(), ".");
    // Swimmers come by nation; the reports speak both languages, so the word is the English one.
    QTest::mouseClick(PageButton(Page::Reports), Qt::LeftButton);
    EXPECT_EQ(Window().findChild<QGroupBox*>("ClubListBox")->title(), "Nation");
}

// Nothing typed into such a folder could be saved: the operator is told before anything is, and
// the program ends with nothing written.
TEST_F(MeetManagerTest, ADataFolderThatCannotHoldTheCompetitionIsToldOfFirst) {
    for (const fs::path& data : {folder.Path() / "on the stick", fs::path("/proc/self")}) {
        SCOPED_TRACE(data);
        ScriptedUi told;
        meetManager = std::make_unique<MeetManager>(competition, told, shell, data);
        EXPECT_EQ(meetManager->Start(), MeetManager::StartOutcome::Ended);
        ASSERT_EQ(told.Messages().size(), 1u);
        EXPECT_EQ(told.Messages()[0].kind, MessageKind::Error);
        EXPECT_EQ(told.Messages()[0].text.find("The data folder \"" + data.string() + "\" "), 0u);
        EXPECT_FALSE(fs::exists(folder.Path() / "on the stick"));
    }
}

// A settings file that is there but cannot be read ends the program with its reason, the window
// that came before the read gone with it.
TEST_F(MeetManagerTest, ASettingsFileThatCannotBeReadEndsTheProgramAndTheWindowGoes) {
    fs::create_directory(SettingsFile());
    EXPECT_EQ(Start(), MeetManager::StartOutcome::Ended);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].kind, MessageKind::Error);
    EXPECT_EQ(ui.Messages()[0].text, "Cannot open file \"" + SettingsFile().string() + "\". " +
                                         std::generic_category().message(EISDIR));
    EXPECT_FALSE(Window().isVisible());
}

// A user corrects or completes the windows' texts in the dictionary file of the data folder; its
// entries come over the program's own texts, in each window they name and in no other.
TEST_F(MeetManagerTest, TheDictionarysCaptionsAndHintsReachTheirWindows) {
    CopyMeet();
    WriteBytes(folder.Path() / "ZorTidewell.dic",
               "[French_Caption]\r\n"
               "MainForm.ButtonSetup=Pr\xE9parer\r\n"
               "MainForm.ButtonOK=Not the editor's\r\n"
               "MainForm.MyLocalDataButton=\r\n"
               "EditorForm.LabelTask=T\xE2"
               "che \xE0 faire\r\n"
               "[French_Hint]\r\n"
               "MainForm.ButtonSave=Sauvegarder tout\r\n"
               "[English_Caption]\r\n"
               "MainForm.ButtonSetup=Prepare\r\n");
    ASSERT_EQ(Start(), MeetManager::StartOutcome::Running);
    // The competition speaks French.
    EXPECT_EQ(Window().findChild<QToolButton*>("ButtonSave")->toolTip(), "Sauvegarder tout");
    // An empty value leaves the program's own text.
    EXPECT_EQ(Window().findChild<QPushButton*>("MyLocalDataButton")->text(),
              QString::fromUtf8("Cliquer ici pour accéder à vos fichiers et rapports locaux"));
    // A page built when first shown takes the entries too.
    QTest::mouseClick(PageButton(Page::Settings), Qt::LeftButton);
    EXPECT_EQ(Window().findChild<QPushButton*>("ButtonSetup")->text(),
              QString::fromUtf8("Préparer"));

    competition.main.GridCheckList.SetTag(1);
    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLabel*>("LabelTask")->text(),
                  QString::fromUtf8("Tâche à faire"));
        EXPECT_EQ(dialog->findChild<QPushButton*>("ButtonOK")->text(), "OK");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    Window().findChild<CheckListPage*>()->GridCheckListDblClick();
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(MeetManagerTest, AfterEveryPageClosingOnTheScoringPageAsksThenSavesTheExpectedFiles) {
    CopyMeet();
    const Snapshot before = TakeSnapshot(folder.Path());
    ASSERT_EQ(Start(), MeetManager::StartOutcome::Running);
    // The operator moves the window aside, and looks at every page.
    Window().move(200, 100);
    for (int page = 0; page < Page::Count; ++page) {
        QTest::mouseClick(PageButton(page), Qt::LeftButton);
        ASSERT_EQ(Window().NotebookPage(), page);
    }

    ui.QueueAnswer(Answer::Cancel);
    EXPECT_FALSE(Window().close());
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(ChangedFiles(before, folder.Path()), std::set<std::string>{});

    ui.QueueAnswer(Answer::Ok);
    EXPECT_TRUE(Window().close());
    EXPECT_FALSE(meetManager->Splash().isVisible());
    ASSERT_EQ(ui.Messages().size(), 2u);
    for (const MessageBox& box : ui.Messages()) {
        EXPECT_EQ(box.kind, MessageKind::Confirmation);
        EXPECT_EQ(box.text, "Press OK to close the program");
        EXPECT_EQ(box.buttons.size(), 2u);
    }
    EXPECT_TRUE(ui.Faults().empty());

    // What the save wrote is in the golden folder; every other file is as it was.
    Snapshot expected = before;
    for (const auto& [name, bytes] : TakeSnapshot(kGolden / "closed"))
        expected[name] = WithDataFolder(bytes, folder.Path());
    const Snapshot saved = TakeSnapshot(folder.Path());
    for (const auto& [name, bytes] : expected) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(saved.contains(name));
        EXPECT_EQ(FirstDifference(saved.at(name), bytes), "");
    }
    for (const auto& [name, bytes] : saved) EXPECT_TRUE(expected.contains(name)) << name;
}

TEST_F(MeetManagerTest, CloseWithoutSavingEndsAtOnceAndWritesNothing) {
    CopyMeet();
    ASSERT_EQ(Start(), MeetManager::StartOutcome::Running);
    const Snapshot before = TakeSnapshot(folder.Path());
    QTest::mouseClick(PageButton(Page::Scoring), Qt::LeftButton);
    QSignalSpy ended(&Window(), &TMainForm::ProgramEndRequested);
    Window().Command("Closewithoutsaving1")->trigger();
    EXPECT_EQ(ended.count(), 1);
    QTest::qWait(50);
    EXPECT_TRUE(ui.Messages().empty());  // not even the Scoring page's question
    EXPECT_EQ(ChangedFiles(before, folder.Path()), std::set<std::string>{});
}

TEST_F(MeetManagerTest, AClosingSaveThatFailsKeepsTheProgramRunning) {
    CopyMeet();
    ASSERT_EQ(Start(), MeetManager::StartOutcome::Running);
    // The settings file cannot be replaced while a folder holds its name.
    fs::remove(SettingsFile());
    fs::create_directory(SettingsFile());
    EXPECT_FALSE(Window().close());
    EXPECT_TRUE(Window().isVisible());
    EXPECT_FALSE(meetManager->Splash().isVisible());
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].kind, MessageKind::Error);
    EXPECT_NE(ui.Messages()[0].text.find("HavelTidewell.Ini"), std::string::npos);
}

TEST_F(MeetManagerTest, AListMissingAtStartIsOpenedFromItsBackupAndTheOperatorToldFirst) {
    CopyMeet();
    fs::rename(folder.Path() / "swimmers.tws", folder.Path() / "swimmers.backup");
    const Snapshot before = TakeSnapshot(folder.Path());
    // The main window is on screen before the competition is read, on the page that then shows
    // it, and filled once it is read.
    PaintWatch watch;
    bool paintedBeforeTheRead = false;
    ui.onMessage = [&] {
        paintedBeforeTheRead = watch.painted && Window().isVisible() &&
                               Window().NotebookPage() == Page::CheckList;
    };
    ASSERT_EQ(Start(), MeetManager::StartOutcome::Running);
    EXPECT_TRUE(paintedBeforeTheRead);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].kind, MessageKind::Warning);
    // The competition speaks French.
    EXPECT_TRUE(ui.Messages()[0].text.starts_with(
        "Le fichier \"" + (folder.Path() / "swimmers.tws").string() + "\" est introuvable."))
        << ui.Messages()[0].text;
    EXPECT_EQ(competition.members.GridAllSwimmers.RowCount(), 5);
    EXPECT_EQ(ChangedFiles(before, folder.Path()), std::set<std::string>{});
}

TEST_F(MeetManagerTest, ARestoreACrashInterruptedIsUndoneBeforeTheCompetitionIsRead) {
    CopyMeet();
    const fs::path& data = folder.Path();
    const Snapshot before = TakeSnapshot(data);
    // The archive's swimmers list was in place, its clubs list lost: the restore cannot be
    // finished, so the old swimmers list comes back from its second name.
    fs::rename(data / "swimmers.tws", data / ".tidewell-999999-2.tmp");
    WriteBytes(data / "swimmers.tws", "the archive's list");
    WriteBytes(data / "restore.journal",
               "Tidewell files put in place together 1\n"
               "swimmers.tws\t.tidewell-999999-1.tmp\t.tidewell-999999-2.tmp\n"
               "clubs.tws\t.tidewell-999999-3.tmp\t.tidewell-999999-4.tmp\n"
               "end\n");
    ASSERT_EQ(Start(), MeetManager::StartOutcome::Running);
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].kind, MessageKind::Warning);
    EXPECT_NE(ui.Messages()[0].text.find("It has been undone"), std::string::npos)
        << ui.Messages()[0].text;
    EXPECT_EQ(competition.members.GridAllSwimmers.RowCount(), 5);
    EXPECT_EQ(ChangedFiles(before, data), std::set<std::string>{});
}

TEST_F(MeetManagerTest, TheBackupTimerSavesWithTheWindowsPositionAndCountsAgain) {
    CopyMeet();
    ASSERT_EQ(Start(), MeetManager::StartOutcome::Running);
    Window().move(200, 100);
    Window().TimerBackup().setInterval(10);
    Window().TimerBackup().start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(folder.Path() / "MeetInfo.backup"); }));
    const std::string saved = ReadBytes(SettingsFile());
    EXPECT_NE(saved.find("[Form]\r\nLeft=200\r\nTop=100\r\n"), std::string::npos);
    EXPECT_TRUE(Window().TimerBackup().isActive());
    EXPECT_TRUE(Window().isVisible());
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(MeetManagerTest, ASecondStartIsRefusedAndBringsTheFirstForward) {
    CopyMeet();
    ASSERT_EQ(Start(), MeetManager::StartOutcome::Running);
    Window().showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window().isMinimized(); }));

    TempFolder otherData;
    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TIDEWELL_DATA", QString::fromStdString(otherData.Path()));
    second.setProcessEnvironment(environment);
    second.start(TIDEWELL_PROGRAM, {});
    ASSERT_TRUE(second.waitForStarted());
    const bool ended = second.waitForFinished(60000);
    if (!ended) second.kill();
    ASSERT_TRUE(ended) << "the second instance kept running";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(Entries(otherData.Path()).empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Window().isMinimized(); }));
}

TEST_F(MeetManagerTest, AFirstUseCancelledEndsTheProgramWithOnlyTheVersionWritten) {
    bool asked = false;
    WhenModal([&](QWidget* dialog) {
        asked = true;
        EXPECT_EQ(dialog->objectName(), "CompetitionDates");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(Start(), MeetManager::StartOutcome::Ended);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(Window().isVisible());
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_EQ(Entries(folder.Path()), std::set<std::string>{"HavelTidewell.Ini"});
    EXPECT_EQ(ReadBytes(SettingsFile()), "[General]\r\nVersion=6.7.11\r\n");
}

std::string DaysFromToday(int days) {
    return FormatDateFile(Date{std::chrono::sys_days{Today()} + std::chrono::days{days}});
}

TEST_F(MeetManagerTest, AFirstUseConfirmedOpensTheSettingsPageThenTheCheckList) {
    // A dictionary may come with the program before any competition does.
    WriteBytes(folder.Path() / "ZorTidewell.dic",
               "[English_Caption]\r\nEditorForm.LabelEnterDates=When is your meet?\r\n");
    WhenModal([this](QWidget* dialog) {
        // The splash still shows the program's name, beside the dialog.
        ASSERT_TRUE(meetManager->Splash().isVisible());
        EXPECT_FALSE(dialog->frameGeometry().intersects(meetManager->Splash().TitleOnScreen()));
        ExpectEditorButtons(*dialog);
        EXPECT_EQ(dialog->findChild<QLabel*>("LabelEnterDates")->text(), "When is your meet?");
        auto* start = dialog->findChild<QDateEdit*>("CompetitionStart");
        auto* end = dialog->findChild<QDateEdit*>("CompetitionEnd");
        // Two months ahead, for four days.
        EXPECT_EQ(start->date().toString("yyyy-MM-dd").toStdString(), DaysFromToday(60));
        EXPECT_EQ(end->date().toString("yyyy-MM-dd").toStdString(), DaysFromToday(63));
        EXPECT_EQ(start->displayFormat(), "yyyy-MM-dd");
        EXPECT_FALSE(dialog->findChild<QCheckBox*>("DeleteBox")->isEnabled());
        EXPECT_EQ(dialog->findChild<QLineEdit*>("CompetitionTitle1")->text(),
                  "Competition Name (English)");
        start->setDate(QDate(2031, 6, 1));
        end->setDate(QDate(2031, 6, 4));
        dialog->findChild<QLineEdit*>("CompetitionTitle2")->setText("Invitation du printemps");
        dialog->findChild<QLineEdit*>("CompetitionPool")->setText("Olympic Pool");
        dialog->findChild<QLineEdit*>("CompetitionLocation")
            ->setText(QString::fromUtf8("Montréal, QC"));
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    ASSERT_EQ(Start(), MeetManager::StartOutcome::Running);
    EXPECT_EQ(ReadBytes(SettingsFile()),
              "[General]\r\nVersion=6.7.11\r\nStart=2031-06-01\r\nEnd=2031-06-04\r\n"
              "Title1=Competition Name (English)\r\nTitle2=Invitation du printemps\r\n"
              "Pool=Olympic Pool\r\nLocation=Montr\xE9"
              "al, QC\r\n");

    // The new competition is set up on the Settings page before the Check List opens.
    EXPECT_EQ(Window().NotebookPage(), kFirstPage);
    ASSERT_TRUE(meetManager->Timer1().isActive());
    EXPECT_EQ(meetManager->Timer1().interval(), 100);
    QSignalSpy pages(Window().findChild<QStackedWidget*>("Notebook"),
                     &QStackedWidget::currentChanged);
    bool setUp = false;
    WhenModal([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "SetupForm");
        EXPECT_EQ(Window().NotebookPage(), Page::Settings);
        // The left column lights the page the operator sees behind the dialog.
        EXPECT_TRUE(PageButton(Page::Settings)->isChecked());
        setUp = true;
        QTest::mouseClick(dialog->findChild<QPushButton*>("ButtonCancel"), Qt::LeftButton);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages.count() == 2; }));
    EXPECT_TRUE(setUp);
    EXPECT_EQ(pages[0][0].toInt(), Page::Settings);
    EXPECT_EQ(pages[1][0].toInt(), Page::CheckList);
    EXPECT_TRUE(PageButton(Page::CheckList)->isChecked());
    EXPECT_TRUE(ui.Messages().empty());
}

TEST(CompetitionDatesDialog, SpeaksTheInterfaceLanguageAndACancelChangesNothing) {
    ScriptedUi ui;
    CompetitionDatesDialog dialog(ui);
    CompetitionDetails details{"2031-06-01", "2031-06-04", "A", "B", "C", "D"};
    const CompetitionDetails asked = details;
    WhenModal([](QWidget* shown) {
        EXPECT_EQ(shown->windowTitle(), QString::fromUtf8("Dates des compétitions"));
        EXPECT_EQ(shown->findChild<QLabel*>("LabelCompTitle")->text(),
                  QString::fromUtf8("Titre de la Compétition (utilisation dans  les rapports)"));
        EXPECT_EQ(shown->findChild<QLabel*>("LabelStartDate")->text(),
                  QString::fromUtf8("Première jour"));
        EXPECT_EQ(shown->findChild<QPushButton*>("ButtonCancel")->text(),
                  QString::fromUtf8("Cancellé"));
        QTest::mouseClick(shown->findChild<QPushButton*>("ButtonCancel"), Qt::LeftButton);
    });
    dialog.TranslateCaptions(1);
    EXPECT_FALSE(dialog.Ask(details));
    EXPECT_EQ(details.start + details.end + details.title1 + details.location,
              asked.start + asked.end + asked.title1 + asked.location);
}

// The dates are chosen on the calendars: typing does nothing, and an end before the start is
// refused with a message until it is put right.
TEST(CompetitionDatesDialog, TheDatesAreChosenAndTheEndComesNoEarlierThanTheStart) {
    ScriptedUi ui;
    CompetitionDatesDialog dialog(ui);
    CompetitionDetails details{"2031-06-01", "2031-06-04", "A", "B", "C", "D"};
    WhenModal([&](QWidget* shown) {
        auto* start = shown->findChild<QDateEdit*>("CompetitionStart");
        auto* end = shown->findChild<QDateEdit*>("CompetitionEnd");
        start->setFocus();
        QTest::keyClicks(start, "2030-13-45");
        EXPECT_EQ(start->date(), QDate(2031, 6, 1));
        end->setDate(QDate(2031, 5, 30));
        QTest::mouseClick(shown->findChild<QPushButton*>("ButtonOK"), Qt::LeftButton);
        EXPECT_TRUE(shown->isVisible());
        ASSERT_EQ(ui.Messages().size(), 1u);
        EXPECT_EQ(ui.Messages()[0].text, "The competition cannot end before it starts.");
        end->setDate(QDate(2031, 6, 1));
        QTest::mouseClick(shown->findChild<QPushButton*>("ButtonOK"), Qt::LeftButton);
    });
    ASSERT_TRUE(dialog.Ask(details));
    EXPECT_EQ(details.start + " " + details.end, "2031-06-01 2031-06-01");
}

// The start shows the picture kept in the program; it must be the one the program draws, text
// and all, and know where the name lies for the dates dialog to leave it in sight.
TEST(SplashPicture, TheBuiltPictureIsTheOneTheProgramDraws) {
    const SplashPicture built = BuiltSplash();
    const SplashPicture drawn = DrawSplash(kDesignScreen);
    ASSERT_EQ(built.image.size(), QSize(440, 220));
    EXPECT_EQ(built.image.convertToFormat(QImage::Format_ARGB32),
              drawn.image.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(built.title, drawn.title);
    // The name is drawn in white inside its place, and nowhere above it.
    auto whitePixels = [&](const QRect& area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += built.image.pixel(x, y) == qRgb(255, 255, 255);
        return count;
    };
    EXPECT_GT(whitePixels(built.title), 100);
    EXPECT_EQ(whitePixels(QRect(2, 2, 436, built.title.top() - 2)), 0);
}

}  // namespace
}  // namespace tw
