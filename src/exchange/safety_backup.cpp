/*
 * Copies the competition's two data files to names stamped with the minute, in the same folder,
 * and puts such a pair back. Restoring loads the chosen files into memory, then copies the current
 * ones aside, and only then writes over them, so each earlier return leaves the current files as
 * they were. The clock is passed in as a function and read when a copy is named. Copying reports
 * failure as false, restoring as a message to show, with no value meaning success.
 */
#include "exchange/safety_backup.h"

#include <cstdio>
#include <system_error>

#include "data/competition_files.h"
#include "data/meet_info.h"
#include "data/settings_file.h"
#include "platform/files/data_path.h"
#include "platform/files/file_read.h"

namespace fs = std::filesystem;

namespace tw {

namespace {

// Copies the data-folder file `name` (found whatever its case) to `copyName`.
bool CopyDataFile(const fs::path& dataFolder, std::string_view name, const std::string& copyName) {
    const std::optional<fs::path> source = FindExisting(dataFolder, name);
    if (!source) return false;
    const std::optional<std::string> bytes = ReadFileBytes(*source);
    const std::optional<fs::path> target = JoinSafeName(dataFolder, copyName);
    // An unreadable source, or a copy name that JoinSafeName turns down, ends here before the
    // write.
    return bytes && target && WriteFileAtomic(*target, *bytes);
}

std::string DescribeFailure(const FileResult& result) { return FailureText(result); }

}  // namespace

std::tm LocalTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string SafetyStamp(const std::tm& time) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d-%02d-%02d", time.tm_year + 1900,
                  time.tm_mon + 1, time.tm_mday, time.tm_hour, time.tm_min);
    return text;
}

bool MakeSafetyCopies(const fs::path& dataFolder, const LocalClock& clock) {
    // Both copies are tried before the results are combined; joining the calls with && would skip
    // the settings whenever the meet-info copy failed.
    const bool meetInfo =
        CopyDataFile(dataFolder, kMeetInfoFile, "meetinfo " + SafetyStamp(clock()) + ".twshavel");
    const bool settings = CopyDataFile(dataFolder, kSettingsFileName,
                                       "HavelTidewell " + SafetyStamp(clock()) + ".ini");
    return meetInfo && settings;
}

fs::path SafetySettingsPartner(const fs::path& chosen) {
    const std::string name = chosen.filename().string();
    // Nine characters is the length of "meetinfo ", so "meetinfo 2024-05-01-14-30.twshavel" gives
    // "2024-05-01-14-30". The size test keeps substr from throwing on a shorter name, which gets
    // an empty stamp instead.
    const std::string stamp = name.size() > 9 ? name.substr(9, 16) : std::string();
    return chosen.parent_path() / ("HavelTidewell " + stamp + ".ini");
}

std::optional<Bilingual> RestoreSafetyBackup(const fs::path& dataFolder, const fs::path& chosen,
                                             const LocalClock& clock) {
    int error = 0;
    const std::optional<std::string> meetInfo = ReadFileBytes(chosen, &error);
    if (!meetInfo) {
        return Bilingual("Could not read the file\r" + chosen.string() + "\r" +
                         std::generic_category().message(error));
    }
    std::optional<std::string> settings;
    const fs::path partner = SafetySettingsPartner(chosen);
    // A missing partner is no failure: only the meet-info file is put back then. One that exists
    // but cannot be read stops the restore.
    if (IsFile(partner)) {
        settings = ReadFileBytes(partner, &error);
        if (!settings) {
            return Bilingual("Could not read the file\r" + partner.string() + "\r" +
                             std::generic_category().message(error));
        }
    }
    if (!MakeSafetyCopies(dataFolder, clock)) {
        return Bilingual(
            "The safety copy of the current competition could not be made.\r"
            "Nothing was restored.");
    }
    const fs::path meetInfoPath =
        FindExisting(dataFolder, kMeetInfoFile).value_or(dataFolder / kMeetInfoFile);
    const fs::path settingsPath =
        FindExisting(dataFolder, kSettingsFileName).value_or(dataFolder / kSettingsFileName);
    std::vector<std::pair<fs::path, std::string>> files = {{meetInfoPath, *meetInfo}};
    if (settings) files.emplace_back(settingsPath, *settings);
    if (FileResult written = WriteFilesTogether(files); !written) {
        return Bilingual("Could not write the file\r" + DescribeFailure(written));
    }
    return std::nullopt;
}

}  // namespace tw
