#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cardeditor/edition.h"
#include "platform/http/http_client.h"

// Newer rule files from the maker's server: the version list the "File Versions" window
// compares with the files in use, and the download that replaces them. Downloaded files take
// effect at the next start, when the rule files are read.

namespace tw::cardeditor {

// Where the rule files come from and which page the coach is sent to for a newer program:
// keys Server and WebSite of section [Internet] in the editor's settings file, the maker's
// site when absent.
struct DownloadSettings {
    std::string server;
    std::string webSite;
};
DownloadSettings ReadDownloadSettings(const std::filesystem::path& settingsFile);

// The version list's request path and the folder the rule files are fetched from.
std::string_view VersionListPath(const Edition& edition);
inline constexpr std::string_view kDownloadFolder = "/synchro/download/";
// The name the version list gives the program itself.
inline constexpr std::string_view kProgramListName = "Zor COACH CARD";

// A difficulty chart the server offers.
struct ListedChart {
    std::string country;
    std::string description;
    std::string fileName;  // as listed, in capitals
    std::string version;

    std::string Caption() const { return country + " - " + description; }
};

// What the version list says. Its lines are read in capitals, so are its names and versions.
struct VersionList {
    std::string date;  // of the list, shown as the web revision
    // Every entry's name and version in list order; a later entry of a name wins.
    std::vector<std::pair<std::string, std::string>> versions;
    std::vector<ListedChart> charts;  // the entries that are neither program nor fixed file
    int chosenChart = 0;              // the last chart of the local country, else the first
    std::string localChartVersion;    // listed for the local country's chart

    // The version listed for `name` (capitals), empty when none is.
    std::string VersionOf(std::string_view name) const;
};

// Reads a version list. `localCountry` is the country of the chart in use (its <COUNTRY>).
VersionList ReadVersionList(std::string_view reply, std::string_view localCountry,
                            const Edition& edition);

// One line of the version grid: the file, its country, the version in use and the listed one.
struct VersionRow {
    std::string file;
    std::string country;
    std::string version;
    std::string web;

    bool Outdated() const { return version != web; }  // drawn red; an unlisted file too
};
// The grid's four lines: the program, acrobatics, movements and the chart. `list` is empty
// until the server answered.
std::array<VersionRow, 4> VersionRows(const Edition& edition, const RuleFileVersions& local,
                                      const VersionList* list);

// Edition 2 shows versions as labels: the files in use ("Coach Card: v2.0.1",
// "Acrobatics: <date>", ...) and the seven the list may name.
std::vector<std::string> LocalVersionLabels(const Edition& edition, const RuleFileVersions& local);
std::vector<std::string> ListedVersionLabels(const VersionList& list);
// Edition 2's chart choice: "Default" and the three national charts.
inline constexpr std::array<std::string_view, 4> kEdition2Charts{
    "Default", "USA Intermediate Required Elements", "CAN CUASL Required Elements",
    "DEN Masters Required Elements"};

// What the coach is told when the program is older than the one listed ("The latest Coach Card
// cannot be downloaded from here.\rPlease visit <site>"); nothing when it is not.
std::optional<std::string> NewerProgramMessage(const Edition& edition, const VersionList& list,
                                               std::string_view webSite);

// One file to fetch: its name on the server and the rule file it becomes.
struct RuleDownload {
    std::string remoteName;
    RuleFile file;
};
// What "Download Now" fetches: the acrobatics, the movements and the chart; in edition 3 the
// chart chosen from the list (its listed file name), in edition 2 the default chart or the
// national chart of choice 1 to 3 of kEdition2Charts.
std::vector<RuleDownload> PlannedDownloads(const Edition& edition, std::string_view chartFile,
                                           int edition2Choice);

// Whether `body` is a rule file of kind `file` that the editor reads whole: the XML
// declaration first, a closing tag last, and every entry in it complete and within the
// tables' room. The problem to tell the coach, or nothing.
std::optional<std::string> RuleFileProblem(RuleFile file, std::string_view fileName,
                                           std::string_view body, const Edition& edition);

// Fetches every planned file from `site` and replaces the rule files in `programFolder` with
// them, all together or none: a failed request, an error page or a reply that is not a whole
// rule file leaves every rule file as it was. `status` is told what is happening, line by
// line ("Downloading Acrobatics2024.xml"). The message for the coach when nothing was
// replaced; nothing when all were.
std::optional<std::string> DownloadRuleFiles(HttpSite& site, const std::vector<RuleDownload>& plan,
                                             const std::filesystem::path& programFolder,
                                             const Edition& edition,
                                             const std::function<void(const std::string&)>& status);

inline constexpr std::string_view kDownloadComplete =
    "Downloading Complete!\rA software restart is required.";

}  // namespace tw::cardeditor
