/*
 * Supports the download commands before and after the wizard runs. A stamp of the target file is
 * taken first and compared with a second one afterwards, which tells whether a download came. For
 * the US clubs, the lines of the file are merged into the club grid in memory, the master list is
 * then written to the data folder, and the merge counts become the closing message.
 */
#include "exchange/download_commands.h"

#include <system_error>
#include <unordered_set>

#include "data/grid_sort.h"
#include "data/master_lists.h"
#include "data/text_helpers.h"
#include "exchange/clipboard_imports.h"
#include "platform/files/data_path.h"

namespace fs = std::filesystem;

namespace tw {

std::string_view DownloadedFileOf(int mode) {
    switch (mode) {
        case DownloadModes::AnnouncerScript:
            return "Announcer_Sheet60.xls";
        case DownloadModes::GraphSheetsMiddle:
            return "Figure_Scoring_Sheet_Middle30.xls";
        case DownloadModes::GraphSheetsOutside:
            return "Figure_Scoring_Sheet_Outside30.xls";
        case DownloadModes::UsaClubs:
            return "Clubs-USA.txt";
        default:
            return {};
    }
}

FileStamp StampOf(const fs::path& file) {
    std::error_code error;
    FileStamp stamp;
    if (!fs::is_regular_file(file, error)) return stamp;
    stamp.written = fs::last_write_time(file, error);
    stamp.size = fs::file_size(file, error);
    stamp.exists = !error;
    return stamp;
}

// A file missing afterwards counts as not arrived, even when it existed before. A change of either
// time or size is enough.
bool DownloadArrived(const FileStamp& before, const fs::path& file) {
    const FileStamp after = StampOf(file);
    if (!after.exists) return false;
    return !before.exists || after.written != before.written || after.size != before.size;
}

ClubMerge MergeUsClubs(StringGrid& allClubs, const std::vector<std::string>& lines) {
    ClubMerge merge;
    std::unordered_set<std::string> names;
    for (int row = 1; row < allClubs.RowCount(); ++row)
        names.insert(UpperCase1252(allClubs.Cell(ClubCol::Name, row)));
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (TrimView(line).empty()) continue;
        auto field = [&line](int n) { return PastedField(line, n); };
        // With "ABC" in field 2 and "Alpha Club" in field 3 the name becomes "ABC - Alpha Club";
        // without a short name field 3 stands alone.
        const std::string shortName = Trim(field(2));
        const std::string name = shortName.empty() ? field(3) : shortName + " - " + Trim(field(3));
        std::string region;
        // Blank parts leave no stray slash: "Austin", "" and "TX" give "Austin/TX".
        for (int n = 4; n <= 6; ++n) {
            const std::string part = Trim(field(n));
            if (part.empty()) continue;
            if (!region.empty()) region += "/";
            region += part;
        }
        // Added names join the same set, so a club repeated within the file is appended once and
        // counted as known the second time.
        if (!names.insert(UpperCase1252(name)).second) {
            ++merge.known;
            continue;
        }
        ++merge.added;
        allClubs.SetRow(allClubs.RowCount(),
                        {Trim(field(1)), "0", UpperCase1252(name), UpperCase1252(region)});
    }
    SortGridRows(allClubs, ClubCol::Name, 0);
    return merge;
}

FileResult WriteMasterClubList(Competition& competition, Date today) {
    // Set before the text is built from the competition, and kept even when the write fails. Month
    // and day are not padded: "2024-3-5".
    competition.main.MemberListDate = std::to_string(static_cast<int>(today.year())) + "-" +
                                      std::to_string(static_cast<unsigned>(today.month())) + "-" +
                                      std::to_string(static_cast<unsigned>(today.day()));
    const fs::path& folder = competition.main.DataFolder;
    // A list already in the folder is replaced under the name it has there; the standard name
    // serves only when none is found.
    const fs::path file = FindExisting(folder, kClubListFile).value_or(folder / kClubListFile);
    FileResult written = WriteFileAtomic(file, ClubListText(competition));
    written.file = file;
    return written;
}

std::string ClubMergeText(const ClubMerge& merge) {
    return "Done\r" + std::to_string(merge.known) + " clubs already in the list\r" +
           std::to_string(merge.added) + " new clubs added";
}

}  // namespace tw
