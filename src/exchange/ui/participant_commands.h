#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "data/competition.h"
#include "exchange/participant_workbooks.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/ui.h"

namespace tw {

class PageFrame;
class TExportForm;

// What the program lends the participant commands; the dialogs and the clipboard are Qt's
// unless a test answers in their place.
struct ParticipantFrame {
    // Saves and makes the safety copies; false when a copy failed (and was reported).
    std::function<bool()> safetyBackup;
    // After the grids changed: every page shows the store again.
    std::function<void()> storeChanged;
    std::function<void(int page)> showPage;
    // A file to write, proposed as `proposed`; nothing when cancelled.
    std::function<std::optional<std::filesystem::path>(const QString& title,
                                                       const std::filesystem::path& proposed,
                                                       const QString& filter, int filterIndex)>
        chooseSaveFile;
    // A file to read from `folder`; nothing when cancelled.
    std::function<std::optional<std::filesystem::path>(
        const QString& title, const std::filesystem::path& folder, const QString& filter)>
        chooseOpenFile;
    // The clipboard's text as windows-1252 bytes; nothing when there is no text to paste.
    std::function<std::optional<std::string>()> clipboardText;
    std::function<Date()> today = Today;
    // The download wizard, shown modally in `mode`.
    std::function<void(int mode)> showDownloadWizard;
};

// The list pages' export and import buttons, the participant workbooks and the clipboard imports
// of registrations, event entries, officials and coaches, wired to the frame's items.
class ParticipantCommands : public QObject {
    Q_OBJECT

public:
    ParticipantCommands(PageFrame& frame, Competition& competition, Ui& ui, ParticipantFrame hooks,
                        QObject* parent = nullptr);

    // The list of notebook page `page` as the dialog's form.
    void ExportListPage(int page);
    void ImportListFile();

    void Export2Click();
    void ExportOfficialstoExcel1Click();
    void ExportCoachestoExcel1Click();

    void ImportEntriesFromClipboard();
    // `column` is the swimmer-grid column of the event type the menu item stands for.
    void ImportEventEntriesFromClipboard(int column);
    void ImportOfficialsfromtheClipboard1Click();
    void ImportCoachesfromtheClipboard1Click();

    // The "Internet" menu's downloads and the registration import, by the wizard's mode: the
    // wizard fetches, then the command takes in what came.
    void Download(int mode);

    TExportForm& ExportForm();

private:
    void ExportWorkbook(const Workbook& book, std::string_view sheetName);
    std::optional<std::string> Paste();
    // Asks, takes the safety backup and pastes; nothing when the operator cancels or the
    // clipboard holds no line to import, which `noRecord` then says.
    std::optional<std::string> PasteRecords(const Bilingual& question, const Bilingual& noRecord);
    int Language() const;
    void DownloadFailed();
    void ReloadMemberLists();

    PageFrame& frame_;
    Competition& competition_;
    Ui& ui_;
    ParticipantFrame hooks_;
    TExportForm* exportForm_ = nullptr;
};

}  // namespace tw
