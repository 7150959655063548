/*
 * Runs the download wizard's functions against small servers on the local machine and checks the
 * files, the log and the stored list date that result. A test sets the answers for the addresses
 * it needs, calls Members or Support, then reads the files back from a temporary folder. Both
 * calls return nothing on success and a text of the problem on failure. Much of the checking is
 * that a failed, refused or partial download leaves the old file in place. The last test works on
 * requests alone and measures how long they take.
 */
#include "entries/download_wizard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "data/competition.h"
#include "platform/files/temp_folder.h"
#include "platform/ini/ini_file.h"
#include "support/loopback_server.h"
#include "support/trickling_server.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

const std::string kFiguresList = "Zor Tidewell Figures List\r\n101\tBallet Leg\t1.6\r\n";
// 1024 bytes in all: the eight that the length argument counts out, then 1016 of filling. Some
// tests add a short tag so that two workbooks differ.
const std::string kXls =
    std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(1016, 'x');

class DownloadWizard : public testing::Test {
protected:
    void SetUp() override {
        store.DataFolder = folder.Path();
        store.FiguresListPath = folder.Path() / "figures.tws";
        // DownloadServer takes the address from these settings in the data folder, so the file has
        // to be there before a test asks for it.
        IniFile settings;
        settings.WriteString("Internet", "Server", server.Address());
        settings.Save(folder.Path() / "HavelTidewell.Ini");
        server.Set("/synchro/", {200, "ok"});
    }
    fs::path File(const char* name) const { return folder.Path() / name; }
    // The date is fixed, so the first line of a member list can be compared byte for byte.
    std::optional<std::string> Members(const MemberDownload& choice) {
        return DownloadMemberLists(site, store, choice, "2026-12-17", 0, log);
    }
    std::optional<std::string> Support(InternetMode mode) {
        return DownloadSupportFiles(site, store, mode, 0, log);
    }

    // The order of the members matters: site is built from the address of server, and log writes
    // to logged, so each comes after what it uses.
    TempFolder folder;
    LoopbackServer server;
    MainFormStore store;
    HttpSite site{server.Address()};
    std::vector<std::string> logged;
    WizardLog log = [this](std::string_view line) { logged.emplace_back(line); };
};

TEST_F(DownloadWizard, EachModeHasItsPageSizeAndAddress) {
    EXPECT_EQ(LayoutOf(InternetMode::Membership).page, WizardPage::Download);
    EXPECT_EQ(LayoutOf(InternetMode::Membership).height, 430);
    EXPECT_EQ(LayoutOf(InternetMode::Registration).page, WizardPage::Registration);
    EXPECT_EQ(LayoutOf(InternetMode::Registration).width, 570);
    EXPECT_EQ(LayoutOf(InternetMode::USAClubs).baseAddress, "/synchro/download/");
    // The third argument, 350, comes back unchanged for FiguresMiddle, but gives way to 600 and
    // 347 for the other two modes.
    EXPECT_EQ(WizardWidth(InternetMode::Membership, WizardPage::Download, 350), 600);
    EXPECT_EQ(WizardWidth(InternetMode::FiguresList, WizardPage::FiguresList, 350), 347);
    EXPECT_EQ(WizardWidth(InternetMode::FiguresMiddle, WizardPage::FiguresMiddle, 350), 350);
    // One setting names the server for both programs; the maker's when blank.
    TempFolder empty;
    MainFormStore unset;
    unset.DataFolder = empty.Path();
    EXPECT_EQ(DownloadServer(unset), "https://www.tidewell.example");
    EXPECT_EQ(DownloadServer(store), server.Address());
    const std::string line = WizardLogLine("Connected", 0);
    // A stamp of 19 characters, the separator of 2 and the 9 letters of the text make 30.
    EXPECT_EQ(line.size(), 19u + 2 + 9);
    EXPECT_EQ(line.substr(19), "; Connected");
    EXPECT_TRUE(ServerAnswers(site));
    HttpSite silent("http://127.0.0.1:1");
    EXPECT_FALSE(ServerAnswers(silent));
}

TEST_F(DownloadWizard, TwoProvincesMakeEachCheckedListAndLeaveTheOthers) {
    const auto answer = [&](const std::string& request, const std::string& body) {
        server.Set("/synchro/script/" + request, {200, body});
    };
    answer("getdataprov.asp?act=true&roledex=0&prov=NS",
           "\r\nNS\tSWIM A\t\r\nNS\tSWIM B\t\r\n\r\n");
    answer("getdataprov.asp?act=true&roledex=0&prov=QC", "QC\tSWIM C\t\n");
    answer("getdataprov.asp?act=true&roledex=2&prov=NS", "NS\tCOACH\t");
    answer("getdataprov.asp?act=true&roledex=2&prov=QC", "");
    answer("getclubsprov.asp?prov=NS", "NSC\tNOVA CLUB\tNS\t\r\n");
    answer("getclubsprov.asp?prov=QC", "QCC\tQUEBEC CLUB\tQC\t\r\n");
    WriteBytes(File("judges.tws"), "old judges\r\n");
    MemberDownload choice;
    choice.provinces[5] = choice.provinces[8] = true;  // NS, QC
    choice.kinds[DownloadList::Judges] = false;
    ASSERT_EQ(Members(choice), std::nullopt);
    // Each answer is trimmed as a whole at both ends and then given one line break. So the tab
    // after SWIM B goes, while the one after SWIM A stays because it lies inside the answer.
    EXPECT_EQ(ReadBytes(File("swimmers.tws")),
              "2026-12-17\r\nNS\tSWIM A\t\r\nNS\tSWIM B\r\nQC\tSWIM C\r\n");
    // The empty answer for QC still gets its line break, hence the blank line at the end.
    EXPECT_EQ(ReadBytes(File("coaches.tws")), "2026-12-17\r\nNS\tCOACH\r\n\r\n");
    // The club answers come as they are: the line break of each makes a blank line.
    EXPECT_EQ(ReadBytes(File("clubs.tws")),
              "2026-12-17\r\nNSC\tNOVA CLUB\tNS\t\r\n\r\nQCC\tQUEBEC CLUB\tQC\t\r\n\r\n");
    EXPECT_EQ(ReadBytes(File("judges.tws")), "old judges\r\n");
    EXPECT_EQ(store.MemberListDate, "2026-12-17");
    // The log shows the order of work: one list at a time, and within it one province after
    // another.
    EXPECT_EQ(logged, (std::vector<std::string>{"Starting Download", "NS Swimmers", "QC Swimmers",
                                                "NS Coaches", "QC Coaches", "NS Clubs", "QC Clubs",
                                                "Download Complete"}));

    // The swimmers of both lists have a request of their own.
    choice.recAndComp = true;
    choice.kinds = {true, false, false, false};
    choice.provinces = {};
    choice.provinces[0] = true;
    answer("getdatacomprecprov.asp?act=true&prov=AB", "AB\tREC\t");
    ASSERT_EQ(Members(choice), std::nullopt);
    EXPECT_EQ(ReadBytes(File("swimmers.tws")), "2026-12-17\r\nAB\tREC\r\n");
    // This run found an earlier swimmers.tws, written by the first download, to set aside.
    EXPECT_TRUE(fs::exists(File("swimmers.backup")));
}

TEST_F(DownloadWizard, AFailureKeepsTheLaterListsAndTheDate) {
    WriteBytes(File("swimmers.tws"), "old swimmers\r\n");
    WriteBytes(File("coaches.tws"), "old coaches\r\n");
    WriteBytes(File("clubs.tws"), "old clubs\r\n");
    // Swimmers and judges have good answers and coaches have none, so a missing judges.tws shows
    // that the run stopped at the coaches and did not skip to the next list.
    server.Set("/synchro/script/getdataprov.asp?act=true&roledex=0&prov=AB", {200, "AB\tS\t"});
    server.Set("/synchro/script/getdataprov.asp?act=true&roledex=3&prov=AB", {200, "AB\tJ\t"});
    // The coaches' answer is an error page: it is no list.
    MemberDownload choice;
    choice.provinces[0] = true;
    const auto problem = Members(choice);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(server.Address() +
                            "/synchro/script/getdataprov.asp?act=true&roledex=2&prov=AB"),
              std::string::npos);
    // A list finished before the failure keeps its new content; the lists are not put back as a
    // set.
    EXPECT_EQ(ReadBytes(File("swimmers.tws")), "2026-12-17\r\nAB\tS\r\n");
    EXPECT_EQ(ReadBytes(File("coaches.tws")), "old coaches\r\n");
    EXPECT_EQ(ReadBytes(File("clubs.tws")), "old clubs\r\n");
    EXPECT_FALSE(fs::exists(File("judges.tws")));
    // This is the value the store started with. It stays when one list fails, even though
    // swimmers.tws already carries the new date.
    EXPECT_EQ(store.MemberListDate, "never/jamais");

    // A choice without a province downloads nothing at all.
    const size_t requests = server.Requests().size();
    MemberDownload none;
    EXPECT_TRUE(Members(none));
    EXPECT_EQ(server.Requests().size(), requests);
    EXPECT_EQ(ReadBytes(File("coaches.tws")), "old coaches\r\n");
}

TEST_F(DownloadWizard, EachSupportFileModeWritesItsFiles) {
    // Each workbook ends in its own tag, so one saved under another's name would be noticed.
    server.Set("/synchro/download/Announcer_Sheet60.xls", {200, kXls + "60"});
    server.Set("/synchro/download/Announcer_Sheet_3Panel40.xls", {200, kXls + "40"});
    server.Set("/synchro/download/Figure_Scoring_Sheet_Middle30.xls", {200, kXls + "M"});
    server.Set("/synchro/download/Figure_Scoring_Sheet_Outside30.xls", {200, kXls + "O"});
    server.Set("/synchro/download/Clubs-USA.txt", {200, "head\r\nA\tB\tC\r\n"});
    server.Set("/synchro/download/figures.tws", {200, kFiguresList});
    const std::pair<InternetMode, std::vector<std::pair<const char*, std::string>>> cases[] = {
        {InternetMode::AnnouncerScripts,
         {{"Announcer_Sheet60.xls", kXls + "60"}, {"Announcer_Sheet_3Panel40.xls", kXls + "40"}}},
        {InternetMode::FiguresMiddle, {{"Figure_Scoring_Sheet_Middle30.xls", kXls + "M"}}},
        {InternetMode::FiguresOutside, {{"Figure_Scoring_Sheet_Outside30.xls", kXls + "O"}}},
        {InternetMode::USAClubs, {{"Clubs-USA.txt", "head\r\nA\tB\tC\r\n"}}},
        {InternetMode::FiguresList, {{"figures.tws", kFiguresList}}},
    };
    for (const auto& [mode, files] : cases) {
        SCOPED_TRACE(static_cast<int>(mode));
        ASSERT_EQ(Support(mode), std::nullopt);
        for (const auto& [name, bytes] : files) EXPECT_EQ(ReadBytes(File(name)), bytes) << name;
    }
    // No list was there to keep.
    EXPECT_FALSE(fs::exists(File("figuresold.tws")));
}

TEST_F(DownloadWizard, AnErrorAnswerOrACutShortWorkbookLeavesTheOldFile) {
    WriteBytes(File("Figure_Scoring_Sheet_Middle30.xls"), "old");
    WriteBytes(File("Clubs-USA.txt"), "old clubs");
    WriteBytes(File("Announcer_Sheet60.xls"), "old 60");
    // An error page with success, a cut-short workbook, an error status.
    server.Set("/synchro/download/Announcer_Sheet60.xls", {200, "<html>moved</html>"});
    // A length of 2048 is given for a body of 1024 bytes. The start of the file looks right, so
    // the missing part is what has to cause the refusal.
    server.Set("/synchro/download/Figure_Scoring_Sheet_Middle30.xls", {200, kXls, kXls.size() * 2});
    server.Set("/synchro/download/Clubs-USA.txt", {500, "Server Error"});
    for (const auto& [mode, name, old] :
         {std::tuple{InternetMode::AnnouncerScripts, "Announcer_Sheet60.xls", "old 60"},
          std::tuple{InternetMode::FiguresMiddle, "Figure_Scoring_Sheet_Middle30.xls", "old"},
          std::tuple{InternetMode::USAClubs, "Clubs-USA.txt", "old clubs"}}) {
        const auto problem = Support(mode);
        ASSERT_TRUE(problem) << name;
        EXPECT_NE(problem->find(server.Address() + "/synchro/download/" + name), std::string::npos);
        EXPECT_EQ(ReadBytes(File(name)), old);
    }
    EXPECT_FALSE(fs::exists(File("Announcer_Sheet_3Panel40.xls")));
}

TEST_F(DownloadWizard, ARedirectIsFollowedOnlyOnTheSameServer) {
    // A second loopback address plays the other host. Its list is well formed and would be
    // accepted if it were fetched, so the empty request record matters as much as the unchanged
    // file.
    LoopbackServer elsewhere("127.0.0.2");
    const std::string clubs = "/synchro/download/Clubs-USA.txt";
    elsewhere.Set(clubs, {200, "head\r\nEVIL\tClub\tX\r\n"});
    WriteBytes(File("Clubs-USA.txt"), "old clubs");

    // To another address: refused, logged, and the old file kept.
    server.Redirect(clubs, elsewhere.Address() + clubs);
    const auto problem = Support(InternetMode::USAClubs);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("The server sent the download on to " + elsewhere.Address() + clubs +
                            ", another server, which is not followed."),
              std::string::npos)
        << *problem;
    EXPECT_EQ(ReadBytes(File("Clubs-USA.txt")), "old clubs");
    EXPECT_TRUE(elsewhere.Requests().empty());
    EXPECT_NE(std::ranges::find(logged, "Redirect to another server refused: " +
                                            elsewhere.Address() + clubs),
              logged.end());

    // To the same host on another port: another server, refused.
    LoopbackServer otherPort;
    otherPort.Set(clubs, {200, "head\r\nEVIL\tClub\tX\r\n"});
    ASSERT_NE(otherPort.Address(), server.Address());
    server.Redirect(clubs, otherPort.Address() + clubs);
    ASSERT_TRUE(Support(InternetMode::USAClubs));
    EXPECT_TRUE(otherPort.Requests().empty());
    EXPECT_EQ(ReadBytes(File("Clubs-USA.txt")), "old clubs");

    // The member lists likewise.
    const std::string swimmers = "/synchro/script/getdataprov.asp?act=true&roledex=0&prov=AB";
    server.Redirect(swimmers, elsewhere.Address() + swimmers, 301);
    MemberDownload choice;
    choice.provinces[0] = true;
    ASSERT_TRUE(Members(choice));
    EXPECT_FALSE(fs::exists(File("swimmers.tws")));
    EXPECT_TRUE(elsewhere.Requests().empty());
    // The refusal is the last line logged, so the log does not go on to report a complete
    // download.
    EXPECT_EQ(logged.back(),
              "Redirect to another server refused: " + elsewhere.Address() + swimmers);

    // On the same server, by a relative or a whole address: followed.
    server.Redirect(clubs, "/synchro/new/Clubs-USA.txt");
    server.Redirect("/synchro/new/Clubs-USA.txt",
                    server.Address() + "/synchro/newer/Clubs-USA.txt");
    server.Set("/synchro/newer/Clubs-USA.txt", {200, "head\r\nA\tB\tC\r\n"});
    ASSERT_EQ(Support(InternetMode::USAClubs), std::nullopt);
    EXPECT_EQ(ReadBytes(File("Clubs-USA.txt")), "head\r\nA\tB\tC\r\n");
}

TEST_F(DownloadWizard, TheFiguresListMovesAsideOnlyOnceTheNewOneHasArrived) {
    WriteBytes(File("figures.tws"), "old list\r\n");
    // Nothing arrives: the list stays where it is.
    ASSERT_TRUE(Support(InternetMode::FiguresList));
    EXPECT_EQ(ReadBytes(File("figures.tws")), "old list\r\n");
    EXPECT_FALSE(fs::exists(File("figuresold.tws")));

    // A page that is no figures list, sent as a success, is refused; the list stays.
    server.Set("/synchro/download/figures.tws", {200, "<html><body>Welcome</body></html>"});
    const auto refused = Support(InternetMode::FiguresList);
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("not a figures list"), std::string::npos);
    EXPECT_EQ(ReadBytes(File("figures.tws")), "old list\r\n");
    EXPECT_FALSE(fs::exists(File("figuresold.tws")));

    const std::string newList = kFiguresList + "102\tBarracuda\t2.0\r\n";
    server.Set("/synchro/download/figures.tws", {200, newList});
    ASSERT_EQ(Support(InternetMode::FiguresList), std::nullopt);
    EXPECT_EQ(ReadBytes(File("figures.tws")), newList);
    EXPECT_EQ(ReadBytes(File("figuresold.tws")), "old list\r\n");

    // An old copy is never written over.
    server.Set("/synchro/download/figures.tws", {200, kFiguresList});
    // The list replaced here is newList, and it is not kept: figuresold.tws still holds the first
    // list, so the oldest copy is the one that survives.
    ASSERT_EQ(Support(InternetMode::FiguresList), std::nullopt);
    EXPECT_EQ(ReadBytes(File("figures.tws")), kFiguresList);
    EXPECT_EQ(ReadBytes(File("figuresold.tws")), "old list\r\n");
    // The suffix goes in front of the extension, and the folder stays the same.
    EXPECT_EQ(OldFiguresListPath("/data/Lists/My.tws"), "/data/Lists/Myold.tws");
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// Measures elapsed time with the steady clock, which does not jump when the system time is
// changed.
double SecondsOf(const std::function<void()>& run) {
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(SlowDownloads, ARequestEndsAtItsLimitOrWhenCancelled) {
    {
        TricklingServer server;
        HttpReply reply;
        // With a limit of one second and no cancel flag, the request must end in an error that
        // does not count as cancelled. The bound of ten seconds is loose, so a slow machine does
        // not fail the test.
        const double took = SecondsOf([&] { reply = HttpGet(server.Address() + "/f", {1, nullptr}); });
        EXPECT_FALSE(reply.error.empty());
        EXPECT_FALSE(reply.cancelled);
        EXPECT_LT(took, 10.0);
    }
    TricklingServer server;
    // Declared before site, which is given a pointer to it, so the flag outlives the site. It is
    // atomic because one thread sets it while the request runs on another.
    std::atomic<bool> cancel{false};
    HttpSite site(server.Address());
    site.SetLimits({kRequestSeconds, &cancel});
    // Get blocks the calling thread, so the cancelling has to come from a second one, 300
    // milliseconds later.
    std::thread user([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel = true;
    });
    HttpReply reply;
    const double took = SecondsOf([&] { reply = site.Get("/f"); });
    // The join has to come before the end of the scope: the thread uses cancel, and destroying a
    // thread that is still joinable ends the program.
    user.join();
    EXPECT_TRUE(reply.cancelled);
    EXPECT_NE(reply.error.find("cancelled"), std::string::npos);
    EXPECT_LT(took, 10.0);
}

}  // namespace
}  // namespace tw
