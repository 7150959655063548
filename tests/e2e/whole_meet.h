#pragma once

// The fixture of the whole-meet test: the real meet manager and its windows, offscreen, on a data
// folder of its own. Each step of the meet is a member function, defined in the file of its part
// of the meet (set_up_steps, entries_steps, scoring_steps, results_steps); whole_meet_test.cpp
// runs them in order. Between steps the program is closed and started again on the same folder,
// and what it saved is compared with the golden files of tests/golden/e2e.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/competition.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/codepage.h"
#include "shell/ui/main_form.h"
#include "shell/ui/meet_manager.h"
#include "support/expected_files.h"

namespace tw {
class ScoringPage;
class StringGridView;
class TTeamForm;
}  // namespace tw

namespace tw::e2e {

namespace fs = std::filesystem;

struct PlannedEntry;
struct Swimmer;

inline const fs::path kGolden = fs::path(TIDEWELL_GOLDEN) / "e2e";

// A dialog that a step waits for may take a moment to come: it is polled, never slept for.
constexpr int kDialogDeadlineMs = 10000;

template <typename Widget>
Widget* Child(QWidget& parent, const char* name) {
    auto* widget = parent.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
}

// A click on a button; on an option or a check box, on its mark, which its whole width is not.
void Click(QWidget& parent, const char* button);

// A click on the cell of grid row `gridRow` and column `col` of `view`, where the recorder sees
// it; with `twice`, a double click.
void ClickCell(StringGridView& view, int gridRow, int col, bool twice = false);

// Runs `answer` on the modal dialog named `name` (its objectName, or its class for a dialog of Qt's
// own such as a file dialog) once something the step does shows it. A dialog that does not come,
// or stays open after its answer, fails the step instead of hanging it.
void WhenModal(const char* name, std::function<void(QWidget&)> answer);

// Replaces the text of a line edit as typed keys.
void TypeInto(QWidget& parent, const char* name, const char* text);

// A file of the data folder as it is compared: a standings feed without the time of day it
// was written, which stands as {NOW}; any other file as it is.
std::string StableFeed(const std::string& name, const std::string& bytes);

// The data folder's files in a form that does not change from one run to the next (see
// whole_meet.cpp).
std::map<std::string, std::string> StableSnapshot(const fs::path& data);

class WholeMeet : public testing::Test {
public:
    // A runtime folder of the test's own: no real instance and no other test is in the way.
    // What the fixture and the program change for the whole process (the runtime folder, the
    // windows' code page, the default locale) is given back when the test ends.
    WholeMeet();
    ~WholeMeet() override;

    // ---- The steps of the meet, in their order ----

    // set_up_steps.cpp
    void FirstUse();
    void SetUpCompetition(QWidget& setup);
    void RegistrationFile();
    void ClubsSwimmersAndCoaches();
    void AddSwimmer(QWidget& form, const Swimmer& swimmer);
    void PastedRegistration();
    void Officials();
    void ExpectMembers();
    void Timetable();
    void ExpectMergedSolos();

    // entries_steps.cpp
    void Entries();
    void SwimmersEvents();
    void OpenEvent(const char* code, const std::function<void(TTeamForm&)>& build);
    void AddEntry(TTeamForm& form, const PlannedEntry& entry);
    void MergeEvent(const char* code, const char* group);
    void CoachCards();
    void Draw();
    void StartList(const char* code, const char* report);

    // scoring_steps.cpp
    ScoringPage& Scoring();
    void BackToMainWindow();
    void ClickEntry(int row);
    void ChooseEvent(const char* code);
    void CommitWithEnter();
    // Marks as typed, by row of boxes.
    using Marks = std::vector<std::vector<std::string>>;
    void TypeMarks(const Marks& rows);
    void ScoreTheOthers(int first, int last);
    std::string Standings();
    std::string StoredMarks(int row, int col);
    void MarkEntry(const char* code, int row, const char* status);
    void ExpectFeeds(const std::string& name);
    void ExpectAsked(const std::string& text);
    void ScoreFigures();
    void ScorePreliminary();
    void ScoreThreePanelEvent();
    void CutToFinal();
    void ScoreFinal();
    void ExpectToldOfMissingCard(int entry);
    void ScoreWithConsoles();
    void ScoreTechnicalTeam();
    void ScoreTeam2022();
    void KillAndStartAgain();

    // results_steps.cpp
    void PrintEventReport(const char* report, const char* code,
                          const std::function<void(QWidget&)>& choose = {},
                          const std::vector<std::string>& told = {}, bool previewed = true);
    void Results();
    void ExportResults(std::map<std::string, std::string>& exported);
    void JudgeSlips(const char* code, const std::vector<std::string>& told = {});
    void ResultsBooklet();
    // The competition archived through "Export Entire Competition (Save)": the archive's path.
    fs::path ArchiveCompetition(const std::string& name);
    // The archive imported into an empty data folder through "Import Entire Competition (Open)"
    // of a program started there; then the program started again on that folder, which holds
    // the first folder's competition.
    void RestoreIntoAnEmptyFolder(const fs::path& archive, const fs::path& empty);
    // The restored competition, closed as the recorder closes it, saved as the first folder's.
    void ExpectRestoredAsSaved(const fs::path& restored);

    // ---- Between steps ----

    // The program closed as the recorder closes it, what it saved compared with the golden files
    // of `stage`, and the program started again on the same folder: it opens the competition as
    // saved, on the Check List, with nothing to tell.
    void Restart(const std::string& stage);
    // Every file of the data folder is the golden one of `stage`, and no other file is there.
    // Reports, workbooks and archives are compared in their stable form (StableSnapshot).
    void ExpectSavedAsGolden(const std::string& stage);
    // The files of `saved`, in their stable form, are the golden ones of `stage`, and no others.
    void ExpectAsGolden(const std::string& stage, const Snapshot& saved);

    // ---- The program ----

    MeetManager::StartOutcome Start() { return Start(folder.Path()); }
    MeetManager::StartOutcome Start(const fs::path& on);
    TMainForm& Window() { return meetManager->MainForm(); }
    QToolButton* PageButton(int page);
    // No message box since the step last heard what it was told.
    void ExpectNothingTold();
    // The texts of the message boxes shown since then, which the step has now heard.
    std::vector<std::string> Told();

    // The codes of the timetable's events, in its order.
    std::string TimetableCodes() const;
    // The figures of the groups in use: each figure's code, degree of difficulty and name. The
    // settings file keeps the name and degree; the code is found again in the figures list or,
    // on a new data folder without one, in the built-in sets the figures came from.
    std::string GroupFigures() const;

    std::string WithoutDataFolder(std::string text) const;

    TempFolder runtime;
    TempFolder folder;
    std::unique_ptr<Competition> competition = std::make_unique<Competition>();
    std::unique_ptr<ScriptedUi> ui = std::make_unique<ScriptedUi>();
    RecordingShell shell;
    std::unique_ptr<MeetManager> meetManager;
    size_t heard = 0;  // message boxes of `ui` the steps have heard

private:
    std::optional<QByteArray> runtimeBefore_;
    CodePage codePageBefore_;
    QLocale localeBefore_;
};

}  // namespace tw::e2e
