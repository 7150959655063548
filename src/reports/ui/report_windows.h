#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/competition.h"
#include "data/ui/window_texts.h"
#include "platform/dialogs/ui.h"
#include "platform/shell/shell.h"
#include "reports/report_engine.h"

class QProgressBar;
class QWidget;

namespace tw {

class TEditorForm;
class TFormReportCreation;
class THeadingsForm;
class THelpWindow;
class TNotesManager;
class TRepPreview;
class TRotationForm;
class TSignatureListForm;

// The report engine's windows: the preview, the notice "Reports in Progress", the status
// line's progress bar and the clipboard. The main window runs every report through its engine.
class ReportWindows : public ReportHost {
public:
    // `editor` gives the record editor, whose event picker the event reports ask with.
    ReportWindows(QWidget& mainWindow, Competition& competition, Ui& ui, WindowTexts& texts,
                  QProgressBar& progress, std::function<TEditorForm&()> editor, Shell& shell);
    ~ReportWindows() override;

    ReportEngine& Engine() { return engine_; }

    // The letterhead builder and the signature window, modal. True when a setting changed.
    bool ShowHeadings();
    bool ShowSignatures(int language);
    // The notes manager and the About box, modal.
    void ShowNotes();
    void ShowAbout();

    void Preview(const ReportLayout& layout, CodePage codePage) override;
    void SetClipboard(std::string_view text) override;
    void Progress(int position, int maximum) override;
    void Notice(std::string_view text) override;
    std::string PrintedAt() override;
    void ShowDoubleSpacing(bool down) override;
    std::optional<EventChoice> PickEvent(const EventPickerSetup& setup) override;
    void ShowRotation(RotationRanges& ranges) override;
    MoneyFormat Money(CodePage codePage) override;
    std::optional<std::filesystem::path> ChooseSaveFile(const SaveFileRequest& request) override;
    void OpenFolder(const std::filesystem::path& folder) override;
    void OpenDocument(const std::filesystem::path& file) override;
    void DownloadAnnouncerSheets() override;
    // The download wizard lives above the reports; the main window lends it.
    void SetAnnouncerDownload(std::function<void()> download) {
        announcerDownload_ = std::move(download);
    }

private:
    QWidget& mainWindow_;
    Competition& competition_;
    Ui& ui_;
    WindowTexts& texts_;
    QProgressBar& progress_;
    std::function<TEditorForm&()> editor_;
    Shell& shell_;
    ReportEngine engine_;
    std::function<void()> announcerDownload_;
    // The locale's monetary settings, read once at start.
    std::string currencySymbol_;
    std::string thousandsSeparator_;
    TRepPreview* preview_ = nullptr;
    THeadingsForm* headings_ = nullptr;
    TSignatureListForm* signatures_ = nullptr;
    TFormReportCreation* notice_ = nullptr;
    TNotesManager* notes_ = nullptr;
    THelpWindow* about_ = nullptr;
    TRotationForm* rotation_ = nullptr;
};

}  // namespace tw
