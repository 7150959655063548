#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "platform/convert/convert.h"
#include "platform/files/atomic_write.h"

// What the download commands do around the download wizard: the file each mode brings into the
// data folder, whether it came, and what is done with it (the figures list kept aside while a new
// one comes, the US club list merged into the master club list).

namespace tw {

// The wizard's modes that the commands use.
namespace DownloadModes {
inline constexpr int AnnouncerScript = 2, FiguresList = 3, Registration = 4, GraphSheetsMiddle = 7,
                     GraphSheetsOutside = 8, UsaClubs = 9;
}

// The file a mode brings into the data folder ("\Announcer_Sheet60.xls" and the like); empty for
// the registration import, which rewrites the member lists itself.
std::string_view DownloadedFileOf(int mode);

// A file as it stands before the wizard opens; the download came when the file appeared or
// changed meanwhile, not when an earlier download left it there.
struct FileStamp {
    bool exists = false;
    std::filesystem::file_time_type written{};
    std::uintmax_t size = 0;
};
FileStamp StampOf(const std::filesystem::path& file);
bool DownloadArrived(const FileStamp& before, const std::filesystem::path& file);

// The clubs of the US club file (its first line skipped, blank lines too) merged into the master
// club list: a club already there under any letter case is counted, any other appended with its
// name and region upper-cased. The list is then sorted by name.
struct ClubMerge {
    int known = 0;
    int added = 0;
};
ClubMerge MergeUsClubs(StringGrid& allClubs, const std::vector<std::string>& lines);

// Writes the master club list whole through the atomic write, dated `today` ("yyyy-m-d"), which
// becomes the member lists' date.
FileResult WriteMasterClubList(Competition& competition, Date today);

// "Done", then the two counts, on three lines.
std::string ClubMergeText(const ClubMerge& merge);

}  // namespace tw
