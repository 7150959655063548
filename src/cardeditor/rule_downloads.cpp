/*
 * Compares the local rule files with those a server lists, and replaces them by downloaded ones.
 * ReadVersionList turns the server's reply into a VersionList, from which the rows, labels and
 * program message are made; PlannedDownloads chooses the files, and DownloadRuleFiles fetches,
 * checks and writes them. Nothing is written until each file of the plan has passed
 * RuleFileProblem. The list holds its names in capitals, so a name is put through Upper before it
 * is looked up.
 */
#include "cardeditor/rule_downloads.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "data/figures_list.h"
#include "data/settings_file.h"
#include "data/text_helpers.h"
#include "platform/files/data_path.h"
#include "platform/ini/ini_file.h"
#include "platform/text/text_file.h"

namespace tw::cardeditor {
namespace {

namespace fs = std::filesystem;

std::string Upper(std::string_view text) { return UpperCase1252(text); }


std::string NotReplaced(const std::string& why) { return why + "\rNo rule file was replaced."; }

}  // namespace

DownloadSettings ReadDownloadSettings(const fs::path& settingsFile) {
    IniFile ini;
    ini.Load(settingsFile);
    return {ValueOrDefault(kMakerSite, ini.ReadString("Internet", "Server", "")),
            ValueOrDefault(kMakerSite, ini.ReadString("Internet", "WebSite", ""))};
}

std::string_view VersionListPath(const Edition& edition) {
    return edition.Earlier() ? "/synchro/download/getcoachcardversions.asp"
                             : "/synchro/download/getcoachcardversions2024.asp";
}

// The comparison is exact, so the name must be given in capitals. If it is listed twice the last
// version counts, and an unlisted name gives an empty string.
std::string VersionList::VersionOf(std::string_view name) const {
    std::string version;
    for (const auto& [listed, listedVersion] : versions)
        if (listed == name) version = listedVersion;
    return version;
}

// Reads the list line by line and gathers the tags of one entry until its version tag closes it.
// The file name, country and description must therefore come before the version, or on the same
// line. Each line is put in capitals first, so tags match in any case and the values kept are in
// capitals too.
VersionList ReadVersionList(std::string_view reply, std::string_view localCountry,
                            const Edition& edition) {
    VersionList list;
    const std::string program = Upper(kProgramListName);
    const std::string fixedFiles[] = {Upper(edition.ruleFiles.acrobatics),
                                      Upper(edition.ruleFiles.movements)};
    const std::string country = Upper(localCountry);
    std::string name, entryCountry, description;
    for (const std::string& read : SplitTextLines(Trim(reply))) {
        const std::string line = Trim(Upper(read));
        if (Contains(line, "<DATE>")) list.date = ExtractTagValue("<DATE>", line);
        if (Contains(line, "<CCFILENAME>")) name = ExtractTagValue("<CCFILENAME>", line);
        if (edition.Earlier()) {
            // Edition 2's list names its national charts as files of their own.
        } else {
            if (Contains(line, "<CCFILECOUNTRY>"))
                entryCountry = ExtractTagValue("<CCFILECOUNTRY>", line);
            if (Contains(line, "<CCFILEDESCRIPTION>"))
                description = ExtractTagValue("<CCFILEDESCRIPTION>", line);
        }
        if (!Contains(line, "<CCFILEVERSION>")) continue;
        const std::string version = ExtractTagValue("<CCFILEVERSION>", line);
        list.versions.emplace_back(name, version);
        // Outside edition 2, an entry that is neither the program nor one of the two fixed files
        // is taken for a difficulty chart; there is no test of its name.
        const bool fixed = name == program || name == fixedFiles[0] || name == fixedFiles[1];
        if (!edition.Earlier() && !fixed) {
            list.charts.push_back({entryCountry, description, name, version});
            if (entryCountry == country) {
                // The index of the chart just added: with three charts it is 2. If several charts
                // carry the local country, the last one is chosen.
                list.chosenChart = static_cast<int>(list.charts.size()) - 1;
                list.localChartVersion = version;
            }
        }
        // Without this an entry that lacks a tag would take over the value of the entry before it.
        // The date belongs to the whole list and is kept.
        name.clear();
        entryCountry.clear();
        description.clear();
    }
    return list;
}

// A null list, as before any reply is read, leaves the web column empty. The difficulty row takes
// the version found by country, not by file name; ReadVersionList does not fill it for edition 2,
// so it is empty there.
std::array<VersionRow, 4> VersionRows(const Edition& edition, const RuleFileVersions& local,
                                      const VersionList* list) {
    auto web = [&](std::string_view name) {
        return list ? list->VersionOf(Upper(name)) : std::string();
    };
    return {{
        {"Coach Card", "ALL", std::string(edition.version), web(kProgramListName)},
        {"Acrobatics", "ALL", local.acrobaticsDate, web(edition.ruleFiles.acrobatics)},
        {"Movements", "ALL", local.movementsDate, web(edition.ruleFiles.movements)},
        {"Difficulty", local.chartCountry.empty() ? "ALL" : local.chartCountry, local.chartDate,
         list ? list->localChartVersion : std::string()},
    }};
}

std::vector<std::string> LocalVersionLabels(const Edition& edition, const RuleFileVersions& local) {
    return {"Coach Card: v" + std::string(edition.version), "Acrobatics: " + local.acrobaticsDate,
            "Difficulty_Chart: " + local.chartDate, "Movements: " + local.movementsDate};
}

// The captions are fixed, so a file the list does not name still gets its label, with nothing
// after the caption.
std::vector<std::string> ListedVersionLabels(const VersionList& list) {
    constexpr std::pair<std::string_view, std::string_view> kLabels[] = {
        {kProgramListName, "Coach Card: v"},
        {"ACROBATICS.XML", "Acrobatics: "},
        {"DIFFICULTY_CHART.XML", "Difficulty_Chart: "},
        {"MOVEMENTS.XML", "Movements: "},
        {"DIFFICULTY_CHART-USA.XML", "Difficulty_Chart-USA: "},
        {"DIFFICULTY_CHART-CAN.XML", "Difficulty_Chart-CAN: "},
        {"DIFFICULTY_CHART-DEN.XML", "Difficulty_Chart-DEN: "},
    };
    std::vector<std::string> labels;
    for (const auto& [name, caption] : kLabels)
        labels.push_back(std::string(caption) + list.VersionOf(Upper(name)));
    return labels;
}

// Tests for a difference and not for a higher number: a lower version, or a list without the
// program, gives the message as well.
std::optional<std::string> NewerProgramMessage(const Edition& edition, const VersionList& list,
                                               std::string_view webSite) {
    if (list.VersionOf(Upper(kProgramListName)) == edition.version) return std::nullopt;
    return "The latest Coach Card cannot be downloaded from here.\rPlease visit " +
           std::string(webSite);
}

// Edition 3 uses `chartFile` and ignores the choice; edition 2 does the opposite. There 1, 2 and 3
// mean the USA, CAN and DEN charts, and another number, such as 0 or 4, means the general chart.
std::vector<RuleDownload> PlannedDownloads(const Edition& edition, std::string_view chartFile,
                                           int edition2Choice) {
    const RuleFileNames& names = edition.ruleFiles;
    if (!edition.Earlier()) {
        return {{std::string(names.acrobatics), RuleFile::Acrobatics},
                {std::string(names.movements), RuleFile::Movements},
                {std::string(chartFile), RuleFile::DifficultyChart}};
    }
    constexpr std::string_view kNational[] = {"Difficulty_Chart.xml", "Difficulty_Chart-USA.xml",
                                              "Difficulty_Chart-CAN.xml",
                                              "Difficulty_Chart-DEN.xml"};
    const int choice = edition2Choice >= 1 && edition2Choice <= 3 ? edition2Choice : 0;
    return {{std::string(names.acrobatics), RuleFile::Acrobatics},
            {std::string(kNational[choice]), RuleFile::DifficultyChart},
            {std::string(names.movements), RuleFile::Movements}};
}

// Goes from quick looks at the text to a full reading of the rules, and the first test that fails
// gives the message. The web page test stands before the closing tag test so that a page gets the
// message that fits it.
std::optional<std::string> RuleFileProblem(RuleFile file, std::string_view fileName,
                                           std::string_view body, const Edition& edition) {
    const std::string prefix = "The file " + std::string(fileName) + " from the server ";
    std::vector<std::string> lines = SplitTextLines(Trim(body));
    std::string_view first = lines.empty() ? std::string_view() : std::string_view(lines.front());
    // A UTF-8 byte order mark may stand before the declaration. It is skipped in this view only;
    // the lines themselves keep it.
    if (first.starts_with("\xEF\xBB\xBF")) first.remove_prefix(3);
    if (!Upper(first.substr(0, 5)).starts_with("<?XML"))
        return prefix + "is no rule file (it does not start with an XML declaration).";
    // A server may answer with a whole web page that begins as XML does; the coach is told what
    // it is, not that a rule file was cut.
    const bool webPage = std::ranges::any_of(lines, [](const std::string& line) {
        const std::string upper = Upper(line);
        return upper.find("<HTML") != std::string::npos ||
               upper.find("<!DOCTYPE HTML") != std::string::npos;
    });
    if (webPage) return prefix + "is a web page, not a rule file.";
    // There is a last line to look at, because an empty body has already failed the test for the
    // XML declaration.
    if (!Trim(lines.back()).starts_with("</"))
        return prefix + "is cut short (it does not end with a closing tag).";
    // These tables serve the check alone and are dropped on return; the rules in use are not
    // touched.
    RuleTables tables;
    const RuleFileReport report = ReadRuleLines(file, fileName, lines, tables, edition.ruleFormat);
    if (report.Clean()) return std::nullopt;
    if (report.noData) return prefix + "holds no rules.";
    if (report.cutShort) return prefix + "is cut short (it ends inside an entry).";
    if (report.tooManyRows) return prefix + "holds " + report.overflow + ".";
    return prefix + "could not be read.";
}

std::optional<std::string> DownloadRuleFiles(
    HttpSite& site, const std::vector<RuleDownload>& plan, const fs::path& programFolder,
    const Edition& edition, const std::function<void(const std::string&)>& status) {
    // All names are checked before the first request, so one unusable name means that nothing is
    // fetched. The chart's name can come from the server's own list, and the names are used to
    // build the request path.
    for (const RuleDownload& download : plan) {
        if (!IsSafeName(download.remoteName))
            return NotReplaced("The server lists no usable file name for the " +
                               std::string(download.file == RuleFile::DifficultyChart
                                               ? "difficulty chart."
                                               : "rule files."));
    }
    // The texts wait here until the whole plan has passed. If the third file fails, the two before
    // it are dropped with it, so rule files of different versions are not mixed.
    std::vector<std::pair<fs::path, std::string>> files;
    for (const RuleDownload& download : plan) {
        if (status) status("Downloading " + download.remoteName);
        const HttpReply reply =
            site.Get(std::string(kDownloadFolder) + UrlEscape(download.remoteName));
        if (!reply.Ok())
            return NotReplaced("Could not download " + download.remoteName + ".\r" +
                               reply.Problem());
        // The file is stored under the edition's own name for its kind, not the server's:
        // "Difficulty_Chart-USA.xml" takes the place of the one local difficulty chart. Messages
        // use the server's name.
        const std::string_view localName = edition.ruleFiles.Name(download.file);
        if (auto problem = RuleFileProblem(download.file, download.remoteName, reply.body, edition))
            return NotReplaced(*problem);
        // A file already present is replaced where it was found; otherwise a new one is placed in
        // the program folder.
        const fs::path target =
            FindExisting(programFolder, localName).value_or(programFolder / std::string(localName));
        files.emplace_back(target, JoinTextLines(SplitTextLines(Trim(reply.body))));
    }
    if (const FileResult result = WriteFilesTogether(files); !result)
        return NotReplaced("The rule files could not be written: " + result.file.string() + "\r" +
                           std::strerror(result.error));
    return std::nullopt;
}

}  // namespace tw::cardeditor
