#pragma once

#include <QObject>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/competition.h"
#include "data/settings_file.h"
#include "exchange/archive_commands.h"
#include "exchange/safety_backup.h"
#include "editor/difficulty_calculator.h"
#include "exchange/scoring_workbooks.h"
#include "platform/dialogs/ui.h"

class QAction;

namespace tw {

class PageFrame;
class ScoringPage;

// What the main window and the program's run lend the exchange commands.
struct ExchangeFrame {
    // Saves the competition; the backup count starts again when `restartTimer`.
    std::function<bool(bool restartTimer)> saveCompetition;
    std::function<void()> startBackupTimer;
    std::function<void(bool)> setArchiveInProgress;
    // The status line's progress bar; a maximum of 0 hides it.
    std::function<void(int position, int maximum)> progress;
    // Ends the program at once, nothing saved, so that restored files stay as restored.
    std::function<void()> endWithoutSaving;
    // The Scoring page, once it is built.
    std::function<ScoringPage*()> scoringPage;
    std::function<void(int page)> showPage;
    // The competition's dates, titles, pool and location asked; false when cancelled.
    std::function<bool(CompetitionDetails&)> askCompetitionDates;
    // After the grids or settings changed: every page shows the store again.
    std::function<void()> storeChanged;
    // The Settings page with its "Setup Competition" dialog.
    std::function<void()> openSetup;
    // A file chosen in an open dialog; nothing when cancelled. Tests answer in its place.
    std::function<std::optional<std::filesystem::path>(const QString& title,
                                                       const std::filesystem::path& folder,
                                                       const QString& filter)>
        chooseFile;
    // A folder chosen; nothing when cancelled.
    std::function<std::optional<std::filesystem::path>(const QString& title)> chooseFolder;
    LocalClock clock = LocalTimeNow;
    // The clipboard's text; by default the system clipboard's.
    std::function<std::string()> clipboardText;
    // The help-and-choice dialog on choice page `page` (HintPage) under the caption "Import
    // Scores", with `items` and item `preselected` checked (from 0): the chosen item, nothing on
    // Cancel.
    std::function<std::optional<int>(int page, const std::vector<std::string>& items,
                                     int preselected)>
        chooseItem;
    // The Events page's "Print Combined (same start times)".
    std::function<bool()> printCombined;
};

// The Competition and Scoring menus' commands of the archive, the safety backups, a new
// competition and the deletion of data, and the event file, wired to the frame's items.
class ExchangeCommands : public QObject {
    Q_OBJECT

public:
    ExchangeCommands(PageFrame& frame, Competition& competition, Ui& ui, ExchangeFrame hooks,
                     QObject* parent = nullptr);

    void ExportEntireCompetition1Click();
    void ImportEntireCompetition1Click();
    void New1Click();
    void DeleteData1Click();
    // Saves and makes the safety copies; false, after saying so, when a copy failed.
    bool SafetyBackup();
    void TimerBackupTimer();
    void OpenaSafetyBackup1Click();
    // The `Tag` of "Export this Event" chooses the mode: 0 into "\Exports\Events\", 1 into the
    // folder chosen for the export after each routine.
    void ExportthisEvent1Click();
    void ImportthisEvent1Click();
    void AutoExportThisEventClick();
    // The timetable and each event's officials for the outside judging system, into the data
    // folder, which is then shown.
    void ExportTimetableandJudgestoXML1Click();
    // The results of the federation's age groups as one XML document in "\Exports\XML\".
    void ExportallResultsXML1Click();
    // Every event's results as one workbook in "\Exports\xls\", laid out by `kind`
    // (ResultsWorkbookKind).
    void ExportResultsWorkbook(int kind);
    // The judge slips of a menu item's tag: kinds 1 to 7, 11 to 17 for every 2022 event of the
    // chosen event's start time, 0 or 10 for all kinds but the single routine's card.
    void ExportJudgeSlips1Click(int tag);
    // One kind of judge slips into "\Exports\Judge Slips\"; `quiet` leaves the folder closed.
    // False when the chosen event gets no slips (and the operator was told why).
    bool ExportJudgeSlips(int kind, bool quiet);
    // The results booklet: the title asked, the cover sheet exported, the exported reports
    // ordered and offered on the record editor's booklet page, then merged into
    // "\Results\Booklet\", which is then shown.
    void BuildResultsBooklet1Click();
    // The manual scoring workbook of the event chosen on the Scoring page, laid out for `kind`.
    void ExportManualScoringSheet(ScoringSheetKind kind);
    void ExportForManualScoringClick();
    // The virtual scoresheet of the chosen event; a classic-panel event gets the manual
    // scoring workbook instead.
    void ExportforVirtualScoringClick();
    void ExportVirtualScoresheet(ScoringSheetKind kind);
    // "LiveStream.xlsx", the chosen event's start list for the video graphics.
    void ExportthisEventasaStartListExcel1Click();
    // Scores pasted from a filled manual scoring workbook, typed into the Scoring page line by
    // line for the judge or figure chosen and committed, once every line was found sound.
    void ImportScoresfromExcel1Click();

    const std::optional<std::filesystem::path>& AutoExportFolder() const { return autoFolder_; }

private:
    ArchiveHooks Hooks();
    ArchiveOutcome WriteArchive(const std::string& defaultName);
    std::string CompetitionName() const;
    void Status(const std::string& text);
    QAction* Action(const char* name) const;

    PageFrame& frame_;
    Competition& competition_;
    Ui& ui_;
    ExchangeFrame hooks_;
    std::optional<std::filesystem::path> autoFolder_;
    // Only the first virtual scoresheet of a run says where it went.
    bool firstVirtualScoresheet_ = true;
    // The difficulty charts that explain the declared elements, loaded when first needed.
    DifficultyCharts charts_;
};

}  // namespace tw
