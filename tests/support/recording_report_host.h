#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/report_engine.h"

namespace tw {

// The report engine's host in a test: it shows nothing, keeps what the engine handed it and
// answers the save dialog with `savedAs`.
class RecordingReportHost : public ReportHost {
public:
    void Preview(const ReportLayout& layout, CodePage) override {
        previewed.push_back(layout.title.caption);
        lines = layout.lines;
    }
    void SetClipboard(std::string_view text) override { clipboard = text; }
    void Progress(int, int maximum) override { progressShown = maximum > 0; }
    void Notice(std::string_view) override {}
    std::string PrintedAt() override { return "2024-03-07 10:00"; }
    std::optional<std::filesystem::path> ChooseSaveFile(const SaveFileRequest& request) override {
        saveRequests.push_back(request);
        return savedAs;
    }
    void OpenFolder(const std::filesystem::path& folder) override { opened.push_back(folder); }

    std::vector<std::string> previewed;  // the title of each layout previewed
    std::vector<std::string> lines;      // the lines of the last one
    std::string clipboard;
    bool progressShown = false;
    std::vector<SaveFileRequest> saveRequests;
    std::optional<std::filesystem::path> savedAs;  // what the save dialog answers
    std::vector<std::filesystem::path> opened;
};

}  // namespace tw
