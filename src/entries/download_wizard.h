#pragma once

#include <array>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/caption.h"
#include "data/competition.h"
#include "platform/http/http_client.h"
#include "platform/text/cp1252_literal.h"

// The download wizard's commands, without a window: the member lists of the federation by
// province, the support files (announcer scripts, figures list, figure graph sheets, the US
// club list), each fetched from the maker's server into the data folder. A file is replaced only
// by a complete answer of the server that is what the file should hold; otherwise it keeps its
// old content and the command ends with a message naming the address that failed.

namespace tw {

// What the wizard is opened for: its page, its size and the one command it offers.
enum class InternetMode : int {
    Membership = 1,
    AnnouncerScripts = 2,
    FiguresList = 3,
    Registration = 4,
    FiguresMiddle = 7,
    FiguresOutside = 8,
    USAClubs = 9,
};

// The wizard's notebook pages; every mode but the registration shows the page of its number.
namespace WizardPage {
enum : int {
    Check = 0,
    Download = 1,
    Announcer = 2,
    FiguresList = 3,
    Registration = 6,
    FiguresMiddle = 7,
    FiguresOutside = 8,
    USAClubs = 9,
};
}  // namespace WizardPage

struct WizardLayout {
    int page;  // shown after the connectivity check
    int height;
    int width;
    std::string_view baseAddress;  // of the mode's requests; empty when it makes none
};
WizardLayout LayoutOf(InternetMode mode);
// The window's width while `page` is shown: the member lists want room for their provinces.
int WizardWidth(InternetMode mode, int page, int currentWidth);

inline constexpr std::string_view kScriptFolder = "/synchro/script/";
// Any small page of the server serves to see whether it answers.
inline constexpr std::string_view kConnectivityPage = "/synchro/";

// The server's setting: key Server of section [Internet] in the settings file, as the coach-card
// editor reads it from its own; the maker's when blank.
std::string DownloadServer(const MainFormStore& store);

// A line of the wizard's log: "yyyy-mm-dd hh:nn:ss; " and the text, in local time.
std::string WizardLogLine(std::string_view text, std::time_t now);
// "yyyy-mm-dd" of the local day.
std::string DownloadDay(std::time_t now);

using WizardLog = std::function<void(std::string_view text)>;

// The server answers; every mode's page waits for it.
bool ServerAnswers(HttpSite& site);

// Member lists.
inline constexpr std::array<std::string_view, 11> kProvinces = {"AB", "BC", "MB", "NB", "NL", "NS",
                                                                "ON", "PE", "QC", "SK", "YT"};
namespace DownloadList {
enum : int { Swimmers = 0, Coaches, Judges, Clubs, Count };
}
inline constexpr std::array<Caption, DownloadList::Count> kMemberKinds = {{
    {"Swimmers", "Nageuses"},
    {"Coaches", "Entraîneurs"_w},
    {"Judges", "Juges"},
    {"Clubs", "Clubs"},
}};

struct MemberDownload {
    std::array<bool, kProvinces.size()> provinces{};
    std::array<bool, DownloadList::Count> kinds{true, true, true, true};
    bool recAndComp = false;  // "Download Rec and Comp Members": the swimmers of both lists
};

// The request of one kind's list for one province, after the base address.
std::string MemberListRequest(int kind, bool recAndComp, std::string_view province);

// What a command's requests brought, ready to be written: each file with its new bytes, in the
// order they are put in place, and the problem that ended the requests, if any. The requests
// run apart from the writes, so that they may run on another thread while the window goes on.
struct FetchedFile {
    std::filesystem::path target;
    std::filesystem::path backupPath;
    // Always: the replaced file becomes `backupPath`; FirstOldCopy: only when there is a file to
    // replace and nothing at `backupPath` yet.
    enum class Backup { None, Always, FirstOldCopy } backup = Backup::None;
    std::string bytes;
};
struct FetchedFiles {
    std::vector<FetchedFile> files;
    std::optional<std::string> problem;
};
// Puts the files in place in order, up to the first that cannot be written; the message for
// the operator when one could not, or the requests' problem.
std::optional<std::string> WriteFetchedFiles(const FetchedFiles& fetched);

// Replaces the master list of every checked kind, in the order swimmers, coaches, judges,
// clubs, with the download day and the server's answers for the checked provinces in their
// order; then sets the store's MemberListDate to the day. A failed request ends the download
// there: the kinds already done stay replaced, the others and the date keep what they had.
// Nothing is fetched when no province or no kind is checked. `language` is the log's (0
// English, 1 French). The message for the operator when the download did not complete.
std::optional<std::string> DownloadMemberLists(HttpSite& site, MainFormStore& store,
                                               const MemberDownload& choice, std::string_view day,
                                               int language, const WizardLog& log);
// Its two halves: the requests (the lists of the kinds fetched whole before a failure), then
// the writes and the date.
FetchedFiles FetchMemberLists(HttpSite& site, const std::filesystem::path& folder,
                              const MemberDownload& choice, std::string_view day, int language,
                              const WizardLog& log);
std::optional<std::string> FinishMemberLists(MainFormStore& store, const FetchedFiles& fetched,
                                             std::string_view day, int language,
                                             const WizardLog& log);

// Support files.
struct SupportFile {
    std::string_view remoteName;
    std::filesystem::path target;
};
// The files a mode fetches, in order; none for the member lists and the registration.
std::vector<SupportFile> SupportFiles(InternetMode mode, const MainFormStore& store);
// The figures list's old copy: its path without the last four characters, then "old.tws".
std::filesystem::path OldFiguresListPath(const std::filesystem::path& figuresList);

// Fetches the mode's files into their places. The figures list moves to its old copy (unless
// one is there already) only once the new list has arrived. The message for the operator when
// a file could not be fetched or written; the files before it stay replaced.
std::optional<std::string> DownloadSupportFiles(HttpSite& site, const MainFormStore& store,
                                                InternetMode mode, int language,
                                                const WizardLog& log);
// Its two halves: the requests, each answer checked as what its file should hold, then the
// writes.
FetchedFiles FetchSupportFiles(HttpSite& site, InternetMode mode,
                               const std::vector<SupportFile>& files, int language,
                               const WizardLog& log);
std::optional<std::string> FinishSupportFiles(const FetchedFiles& fetched, int language,
                                              const WizardLog& log);

// Log texts.
inline constexpr Caption kStartingDownload = {"Starting Download", "Téléchargement"_w};
inline constexpr Caption kDownloadComplete = {"Download Complete", "Téléchargement completé"_w};
inline constexpr Caption kRedirectRefused = {
    "Redirect to another server refused: ", "Redirection vers un autre serveur refusée : "_w};

}  // namespace tw
