/*
 * Downloads member lists and support files in two steps, first into memory and then to disk. The
 * Fetch functions send the requests, check the answers and collect the new bytes in a FetchedFiles
 * without touching a file. The Finish functions hand that to WriteFetchedFiles and log completion
 * only when neither the requests nor the writes had a problem. The Download functions run both
 * steps in a row. The rest supplies what these need: page layouts, request paths, target paths,
 * log lines and operator messages.
 */
#include "entries/download_wizard.h"

#include <algorithm>
#include <cstring>

#include "cardeditor/rule_downloads.h"
#include "data/figures_list.h"
#include "data/master_lists.h"
#include "data/settings_file.h"
#include "data/text_helpers.h"
#include "platform/files/atomic_write.h"
#include "platform/files/data_path.h"
#include "platform/ini/ini_file.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Language 1 gives French; any other number gives English.
std::string Pick(const Caption& caption, int language) {
    return std::string(language == 1 ? caption.french : caption.english);
}

// The result must fit 32 characters with its closing null, since strftime leaves the buffer
// undefined when it does not. The longest format used here gives 19.
std::string LocalTime(std::time_t now, const char* format) {
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

// Every line of an answer ends with CR LF in the file, whatever the server sent.
void AppendWithCrLf(std::string& text, std::string_view body) {
    // A CR LF pair counts as one line end, and a lone CR or LF becomes a pair. The last line gets
    // its own end below, so "a\nb" becomes "a\r\nb\r\n", and a body that already ends with a line
    // end gains a blank line.
    for (size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '\r') {
            text += "\r\n";
            if (i + 1 < body.size() && body[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            text += "\r\n";
        } else {
            text += c;
        }
    }
    text += "\r\n";
}

// One request of the site; a redirect to another server that was not followed is logged.
HttpReply Fetch(HttpSite& site, const std::string& path, int language, const WizardLog& log) {
    // The refused redirect is only logged here; the caller still has to judge the reply with Ok().
    HttpReply reply = site.Get(path);
    if (!reply.refusedRedirect.empty())
        log(Pick(kRedirectRefused, language) + reply.refusedRedirect);
    return reply;
}

std::string FailedRequest(HttpSite& site, std::string_view path, const HttpReply& reply) {
    return "Could not download " + site.Address() + std::string(path) + "\r" + reply.Problem();
}

// The error of a FileResult is used as an errno value, which strerror puts into words.
std::string WriteProblem(const FileResult& result) {
    return "Cannot write file " + result.file.string() + "\r" + std::strerror(result.error);
}

// A binary workbook is a compound document: an error page or anything else is not one.
bool IsCompoundDocument(std::string_view body) {
    static constexpr char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    // The header of a compound document alone takes 512 bytes, so a shorter body cannot be one.
    // The length 8 keeps the literal's closing null out of the comparison.
    return body.size() >= 512 && body.starts_with(std::string_view(kSignature, 8));
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    // The size test has to come first: with a shorter text the subtraction would wrap round and
    // substr would throw.
    return text.size() >= suffix.size() &&
           SameUpperCase1252(text.substr(text.size() - suffix.size()), suffix);
}

}  // namespace

// FetchSupportFiles puts the base address before each remote name. FetchMemberLists uses
// kScriptFolder directly, so changing the Membership address here does not move its requests.
WizardLayout LayoutOf(InternetMode mode) {
    using cardeditor::kDownloadFolder;
    switch (mode) {
        case InternetMode::Membership:
            return {WizardPage::Download, 430, 350, kScriptFolder};
        case InternetMode::AnnouncerScripts:
            return {WizardPage::Announcer, 334, 350, kDownloadFolder};
        case InternetMode::FiguresList:
            return {WizardPage::FiguresList, 334, 350, kDownloadFolder};
        case InternetMode::Registration:
            return {WizardPage::Registration, 580, 570, {}};
        case InternetMode::FiguresMiddle:
            return {WizardPage::FiguresMiddle, 334, 350, kDownloadFolder};
        case InternetMode::FiguresOutside:
            return {WizardPage::FiguresOutside, 334, 350, kDownloadFolder};
        case InternetMode::USAClubs:
            return {WizardPage::USAClubs, 334, 350, kDownloadFolder};
    }
    // Reached only by a number cast to InternetMode that names no mode, such as 5.
    return {WizardPage::Check, 334, 350, {}};
}

// The first three modes change width with the page: Membership is 347 wide on the Check page and
// 600 on the Download page. Registration has one width for all pages, and the remaining modes keep
// the width they have.
int WizardWidth(InternetMode mode, int page, int currentWidth) {
    switch (mode) {
        case InternetMode::Membership:
        case InternetMode::AnnouncerScripts:
        case InternetMode::FiguresList:
            return page == WizardPage::Download ? 600 : 347;
        case InternetMode::Registration:
            return 570;
        default:
            return currentWidth;
    }
}

std::string DownloadServer(const MainFormStore& store) {
    IniFile ini;
    ini.Load(DataPath(store.DataFolder, kSettingsFileName));
    // Trimming comes first so that a setting made of blanks also falls back to the default. The
    // file is read at each call, so a changed setting counts from the next one.
    return ValueOrDefault(kMakerSite, Trim(ini.ReadString("Internet", "Server", "")));
}

std::string WizardLogLine(std::string_view text, std::time_t now) {
    return LocalTime(now, "%Y-%m-%d %H:%M:%S") + "; " + std::string(text);
}

std::string DownloadDay(std::time_t now) { return LocalTime(now, "%Y-%m-%d"); }

bool ServerAnswers(HttpSite& site) {
    // Any complete answer shows that the server is there, whatever that page says.
    return site.Get(kConnectivityPage).error.empty();
}

// Each request ends in "prov=" so that the province code can simply be appended: Coaches and "ON"
// give "getdataprov.asp?act=true&roledex=2&prov=ON". `recAndComp` matters for the swimmers only,
// and a kind outside the first three gets the club request.
std::string MemberListRequest(int kind, bool recAndComp, std::string_view province) {
    std::string request;
    switch (kind) {
        case DownloadList::Swimmers:
            request = recAndComp ? "getdatacomprecprov.asp?act=true&prov="
                                 : "getdataprov.asp?act=true&roledex=0&prov=";
            break;
        case DownloadList::Coaches:
            request = "getdataprov.asp?act=true&roledex=2&prov=";
            break;
        case DownloadList::Judges:
            request = "getdataprov.asp?act=true&roledex=3&prov=";
            break;
        default:
            request = "getclubsprov.asp?prov=";
            break;
    }
    return request + std::string(province);
}

FetchedFiles FetchMemberLists(HttpSite& site, const fs::path& folder,
                              const MemberDownload& choice, std::string_view day, int language,
                              const WizardLog& log) {
    FetchedFiles fetched;
    const bool anyProvince =
        std::find(choice.provinces.begin(), choice.provinces.end(), true) != choice.provinces.end();
    const bool anyKind =
        std::find(choice.kinds.begin(), choice.kinds.end(), true) != choice.kinds.end();
    // Without them each list would become its date line alone, and the lists in memory would
    // be emptied when they are read again.
    if (!anyProvince || !anyKind) {
        // This problem comes back with no files, so FinishMemberLists writes nothing and leaves
        // the date alone.
        fetched.problem = language == 1
                              ? std::string("Cochez au moins une province et un type de membre.")
                              : std::string("Check at least one province and one kind of member.");
        return fetched;
    }
    // Indexed by the DownloadList numbers, as kMemberKinds is; the three must keep the same order
    // or a list lands in another kind's file.
    static constexpr std::array<std::string_view, DownloadList::Count> kFiles = {
        kSwimmerListFile, kCoachListFile, kJudgeListFile, kClubListFile};
    log(Pick(kStartingDownload, language));
    for (int kind = 0; kind < DownloadList::Count; ++kind) {
        if (!choice.kinds[static_cast<size_t>(kind)]) continue;
        // The list starts with the day on a line of its own, followed by the answers in the order
        // of kProvinces.
        std::string text(day);
        text += "\r\n";
        for (size_t p = 0; p < kProvinces.size(); ++p) {
            if (!choice.provinces[p]) continue;
            const std::string path = std::string(kScriptFolder) +
                                     MemberListRequest(kind, choice.recAndComp, kProvinces[p]);
            const HttpReply reply = Fetch(site, path, language, log);
            if (!reply.Ok()) {
                // The text gathered so far for this kind is dropped, while the kinds before it
                // stay in `files`. If the coaches fail at their third province, only the swimmers
                // are left to be written.
                fetched.problem = FailedRequest(site, path, reply);
                return fetched;
            }
            // The person lists come with blank lines around them; the club list as it is.
            AppendWithCrLf(text, kind == DownloadList::Clubs ? std::string_view(reply.body)
                                                           : TrimView(reply.body));
            log(std::string(kProvinces[p]) + " " + Pick(kMemberKinds[kind], language));
        }
        const std::string_view name = kFiles[static_cast<size_t>(kind)];
        // A kind is added only once all its checked provinces have answered, so a list on disk is
        // never replaced by part of one.
        fetched.files.push_back(
            {DataPath(folder, name),
             DataPath(folder, fs::path(name).replace_extension(".backup").string()),
             FetchedFile::Backup::Always, std::move(text)});
    }
    return fetched;
}

// The files are written even when `problem` is set, because they were complete before the requests
// stopped. A write that fails ends the loop, and its message is returned instead of the requests'
// problem.
std::optional<std::string> WriteFetchedFiles(const FetchedFiles& fetched) {
    for (const FetchedFile& file : fetched.files) {
        FileResult result;
        // FirstOldCopy is decided at the moment of writing: the first download keeps the replaced
        // file at `backupPath`, and later ones find it there and leave it alone.
        const bool backup = file.backup == FetchedFile::Backup::Always ||
                            (file.backup == FetchedFile::Backup::FirstOldCopy &&
                             IsFile(file.target) && !Exists(file.backupPath));
        if (backup)
            result = WriteFileAtomicWithBackup(file.target, file.backupPath, file.bytes);
        else
            result = WriteFileAtomic(file.target, file.bytes);
        if (!result) return WriteProblem(result);
    }
    return fetched.problem;
}

std::optional<std::string> DownloadMemberLists(HttpSite& site, MainFormStore& store,
                                               const MemberDownload& choice, std::string_view day,
                                               int language, const WizardLog& log) {
    const FetchedFiles fetched = FetchMemberLists(site, store.DataFolder, choice, day, language, log);
    return FinishMemberLists(store, fetched, day, language, log);
}

std::optional<std::string> FinishMemberLists(MainFormStore& store, const FetchedFiles& fetched,
                                             std::string_view day, int language,
                                             const WizardLog& log) {
    // After any problem the date keeps its old value, even if some of the lists have been replaced
    // by then.
    if (auto problem = WriteFetchedFiles(fetched)) return problem;
    store.MemberListDate = std::string(day);
    log(Pick(kDownloadComplete, language));
    return std::nullopt;
}

// The remote name is held as a view, so it must point to text that outlives the result, as the
// literals here do. The figures list goes to the store's own path for it, not to a name in the
// data folder.
std::vector<SupportFile> SupportFiles(InternetMode mode, const MainFormStore& store) {
    const auto inData = [&](std::string_view name) -> SupportFile {
        return {name, DataPath(store.DataFolder, name)};
    };
    switch (mode) {
        case InternetMode::AnnouncerScripts:
            return {inData("Announcer_Sheet60.xls"), inData("Announcer_Sheet_3Panel40.xls")};
        case InternetMode::FiguresList:
            return {{"figures.tws", store.FiguresListPath}};
        case InternetMode::FiguresMiddle:
            return {inData("Figure_Scoring_Sheet_Middle30.xls")};
        case InternetMode::FiguresOutside:
            return {inData("Figure_Scoring_Sheet_Outside30.xls")};
        case InternetMode::USAClubs:
            return {inData("Clubs-USA.txt")};
        default:
            return {};
    }
}

// Four characters are cut whatever they are: "figures.tws" becomes "figuresold.tws". A path
// shorter than four characters gives just "old.tws".
fs::path OldFiguresListPath(const fs::path& figuresList) {
    std::string path = figuresList.string();
    path.resize(path.size() >= 4 ? path.size() - 4 : 0);
    return path + "old.tws";
}

FetchedFiles FetchSupportFiles(HttpSite& site, InternetMode mode,
                               const std::vector<SupportFile>& files, int language,
                               const WizardLog& log) {
    FetchedFiles fetched;
    log(Pick(kStartingDownload, language));
    for (const SupportFile& file : files) {
        const std::string path =
            std::string(LayoutOf(mode).baseAddress) + std::string(file.remoteName);
        const HttpReply reply = Fetch(site, path, language, log);
        if (!reply.Ok()) {
            // Files fetched before this one stay in the result and will still be written: if the
            // second announcer sheet fails, the first is replaced all the same.
            fetched.problem = FailedRequest(site, path, reply);
            return fetched;
        }
        // An error page can arrive as a successful reply, so Ok() alone does not prove that a
        // workbook came. The name decides whether this test applies.
        if (EndsWithNoCase(file.remoteName, ".xls") && !IsCompoundDocument(reply.body)) {
            fetched.problem = FailedRequest(site, path, reply) + "The answer is not a workbook.";
            return fetched;
        }
        // A page the server sent instead never takes the figures list's place.
        if (mode == InternetMode::FiguresList && !IsFiguresListText(reply.body)) {
            fetched.problem = FailedRequest(site, path, reply) + "The answer is not a figures list.";
            return fetched;
        }
        const bool figures = mode == InternetMode::FiguresList;
        // Only the figures list has a backup path; the others leave it empty, which goes together
        // with Backup::None.
        fetched.files.push_back({file.target,
                                 figures ? OldFiguresListPath(file.target) : fs::path(),
                                 figures ? FetchedFile::Backup::FirstOldCopy
                                         : FetchedFile::Backup::None,
                                 reply.body});
    }
    return fetched;
}

std::optional<std::string> FinishSupportFiles(const FetchedFiles& fetched, int language,
                                              const WizardLog& log) {
    // The completion line is logged only when each file was fetched and written.
    if (auto problem = WriteFetchedFiles(fetched)) return problem;
    log(Pick(kDownloadComplete, language));
    return std::nullopt;
}

std::optional<std::string> DownloadSupportFiles(HttpSite& site, const MainFormStore& store,
                                                InternetMode mode, int language,
                                                const WizardLog& log) {
    return FinishSupportFiles(
        FetchSupportFiles(site, mode, SupportFiles(mode, store), language, log), language, log);
}

}  // namespace tw
