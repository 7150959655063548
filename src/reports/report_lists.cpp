/*
 * Answers by tab and item index which reports a list holds and which of them work on ticked clubs,
 * and carries out the page's club and folder commands. The two number tables refer to the item
 * indexes that ShowsClubList is asked about, so moving an entry in a report list means changing
 * them too. An unknown tab gives an empty list and no club list.
 */
#include "reports/report_lists.h"

#include <algorithm>
#include <system_error>

#include "data/competition_files.h"
#include "data/dictionary.h"
#include "platform/files/data_path.h"

namespace tw {

namespace {

// The reports of the first two lists that cover the clubs ticked rather than all of them.
constexpr int kGeneralClubReports[] = {1, 3, 4, 15};
constexpr int kEventClubReports[] = {7, 8, 9, 10, 12, 13, 16, 17, 18};

bool Contains(std::span<const int> items, int item) {
    return std::ranges::find(items, item) != items.end();
}

}  // namespace

std::span<const TextPair> ReportListItems(int tab) {
    switch (tab) {
        case ReportTab::General:
            return kReportList;
        case ReportTab::Events:
            return kReportList2;
        case ReportTab::Other:
            return kReportList3;
        default:
            return {};
    }
}

bool ShowsClubList(int tab, int item) {
    switch (tab) {
        case ReportTab::General:
            return Contains(kGeneralClubReports, item);
        case ReportTab::Events:
            return Contains(kEventClubReports, item);
        default:
            return false;
    }
}

void TickAllClubs(ClubListView& clubs, bool ticked) {
    for (CheckItem& item : clubs.items) item.ticked = ticked;
}

void OpenDataSubfolder(Shell& shell, Ui& ui, const std::filesystem::path& dataFolder,
                       std::string_view subPath) {
    const std::filesystem::path folder = DataPath(dataFolder, subPath);
    std::error_code error;
    // For a folder that is already there this returns false without an error, so the is_directory
    // check decides, not the return value. A failed creation's own reason is reported first; the
    // check's code stands in when creation gave none.
    std::filesystem::create_directories(folder, error);
    std::error_code checked;
    if (!std::filesystem::is_directory(folder, checked)) {
        ShowFileError(ui, "Cannot create folder", folder, (error ? error : checked).value());
        return;
    }
    shell.OpenFolder(folder);
}

}  // namespace tw
