/*
 * Follows rule files from a server's version list into the program's folder. ReadVersionList turns
 * the list into versions and charts, VersionRows sets them beside the files in use,
 * PlannedDownloads names what to fetch, and DownloadRuleFiles fetches the plan and replaces the
 * files only when the whole set is good, returning a message on failure and no value on success.
 * The RuleDownloads fixture runs this path against a loopback server and a temporary folder.
 * Further tests cover server addresses, URL escaping and the lookup of acrobatic pictures.
 */
#include "cardeditor/rule_downloads.h"

#include <gtest/gtest.h>

#include "cardeditor/acrobatic_picture.h"
#include "cardeditor/edition2/edition2.h"
#include "cardeditor/synthetic_rules.h"
#include "platform/files/temp_folder.h"
#include "platform/text/text_file.h"
#include "support/loopback_server.h"

namespace tw::cardeditor {
namespace {

namespace fs = std::filesystem;
using testing::Lines;

// The list is flat: the tags after a CCFILENAME describe that file until the next CCFILENAME. Two
// charts belong to the test country, one of them written in lower case, so that both the
// comparison of countries and the choice by date are put to the test.
const std::string kVersionList = R"(
<DATE>2024-06-30</DATE>
<CCFILENAME>Zor Coach Card</CCFILENAME>
<CCFILEVERSION>3.0.5</CCFILEVERSION>
<CCFILENAME>Acrobatics2024.xml</CCFILENAME>
<CCFILEVERSION>2024-03-02</CCFILEVERSION>
<CCFILENAME>Movements2024.xml</CCFILENAME>
<CCFILEVERSION>2024-03-03</CCFILEVERSION>
<CCFILENAME>Difficulty_Chart2024.xml</CCFILENAME>
<CCFILECOUNTRY>ALL</CCFILECOUNTRY>
<CCFILEDESCRIPTION>World Aquatics</CCFILEDESCRIPTION>
<CCFILEVERSION>2024-01-01</CCFILEVERSION>
<CCFILENAME>Difficulty_Chart2024-TST.xml</CCFILENAME>
<CCFILECOUNTRY>tst</CCFILECOUNTRY>
<CCFILEDESCRIPTION>Test Federation</CCFILEDESCRIPTION>
<CCFILEVERSION>2024-02-01</CCFILEVERSION>
<CCFILENAME>Difficulty_Chart2024-TST2.xml</CCFILENAME>
<CCFILECOUNTRY>TST</CCFILECOUNTRY>
<CCFILEDESCRIPTION>Test Federation, masters</CCFILEDESCRIPTION>
<CCFILEVERSION>2024-03-01</CCFILEVERSION>
)";

TEST(RuleVersions, TheListIsComparedWithTheFilesInUse) {
    const VersionList list = ReadVersionList(kVersionList, "TST", kEdition3);
    EXPECT_EQ(list.date, "2024-06-30");
    ASSERT_EQ(list.charts.size(), 3u);
    // Country and description are put in upper case, so "tst" in the list still matches the local
    // country TST.
    EXPECT_EQ(list.charts[1].Caption(), "TST - TEST FEDERATION");
    // File names are put in upper case as well. Downloads ask the server for this spelling, which
    // is why the fixture below serves the chart under an upper-case path.
    EXPECT_EQ(list.charts[2].fileName, "DIFFICULTY_CHART2024-TST2.XML");
    EXPECT_EQ(list.chosenChart, 2);  // the later chart of the local country

    // The fields are the chart's date, the chart's country, the date of the acrobatics and the
    // date of the movements.
    RuleFileVersions local{"2024-03-01", "TST", "2024-03-02", "2024-03-03"};
    std::string shown;
    for (const VersionRow& row : VersionRows(kEdition3, local, &list))
        shown += row.file + "|" + row.country + "|" + row.version + "|" + row.web + "|" +
                 (row.Outdated() ? "1" : "0") + "\n";
    // The program's own version, 3.0.5, comes from the edition and not from the local file
    // versions. The difficulty row is compared with the chosen chart, dated 2024-03-01, and not
    // with the first chart in the list.
    EXPECT_EQ(shown,
              "Coach Card|ALL|3.0.5|3.0.5|0\n"
              "Acrobatics|ALL|2024-03-02|2024-03-02|0\n"
              "Movements|ALL|2024-03-03|2024-03-03|0\n"
              "Difficulty|TST|2024-03-01|2024-03-01|0\n");
    EXPECT_FALSE(NewerProgramMessage(kEdition3, list, "https://site.example"));

    // Nothing listed for a file: its status is red. A newer program: the coach is told where.
    const VersionList older = ReadVersionList(
        "<CCFILENAME>Zor Coach Card</CCFILENAME>\n<CCFILEVERSION>3.1.0</CCFILEVERSION>", "ALL",
        kEdition3);
    // The list names only the program, as 3.1.0 against the 3.0.5 in use, so row 0 is outdated and
    // the chart's web version stays empty.
    const auto rows = VersionRows(kEdition3, RuleFileVersions{}, &older);
    EXPECT_TRUE(rows[0].Outdated());
    EXPECT_EQ(rows[3].web, "");
    // The chosen index is 0 although no chart was listed. It does not prove that a chart exists,
    // so look at the charts before using it as an index.
    EXPECT_EQ(older.chosenChart, 0);
    EXPECT_EQ(NewerProgramMessage(kEdition3, older, "https://site.example"),
              "The latest Coach Card cannot be downloaded from here.\rPlease visit "
              "https://site.example");

    const VersionList earlier = ReadVersionList(
        "<CCFILENAME>Difficulty_Chart-CAN.xml</CCFILENAME>\n<CCFILEVERSION>5</CCFILEVERSION>\n"
        "<CCFILENAME>Acrobatics.xml</CCFILENAME>\n<CCFILEVERSION>2023-1</CCFILEVERSION>",
        "", kEdition2);
    // Edition 2 shows a fixed set of labels in a fixed order, whatever order the list has. A file
    // that is not listed keeps its label with nothing after it.
    EXPECT_EQ(ListedVersionLabels(earlier),
              (std::vector<std::string>{
                  "Coach Card: v", "Acrobatics: 2023-1", "Difficulty_Chart: ", "Movements: ",
                  "Difficulty_Chart-USA: ", "Difficulty_Chart-CAN: 5", "Difficulty_Chart-DEN: "}));
    // Edition 2 reads national charts by their fixed names, so the list of charts to choose from
    // stays empty.
    EXPECT_TRUE(earlier.charts.empty());
}

TEST(RuleVersions, ServerAddressesPreferHttps) {
    using List = std::vector<std::string>;
    // An address that already says https is used alone, without falling back to http. The slash at
    // its end is removed because the download paths begin with one.
    EXPECT_EQ(ServerAddresses("https://rules.example/"), List{"https://rules.example"});
    EXPECT_EQ(ServerAddresses("http://rules.example"),
              (List{"https://rules.example", "http://rules.example"}));
    // Port 80 belongs to plain http, so it is dropped for the https attempt and kept for the
    // fallback.
    EXPECT_EQ(ServerAddresses("http://rules.example:80"),
              (List{"https://rules.example", "http://rules.example:80"}));
    EXPECT_EQ(ServerAddresses(" rules.example "),
              (List{"https://rules.example", "http://rules.example"}));
    // This loopback address is kept as it stands, with no https attempt before it.
    EXPECT_EQ(ServerAddresses("http://127.0.0.1:8080"), List{"http://127.0.0.1:8080"});
    EXPECT_EQ(ServerAddresses(""), List{});
    // The slash is escaped too, so a listed name stays one segment of the path; dots are left
    // alone.
    EXPECT_EQ(UrlEscape("Chart 2024/../x.xml"), "Chart%202024%2F..%2Fx.xml");
}

// Starts each test with three old one-line rule files and a server that offers a complete good
// set. The served files carry three different dates, chart 07-01, acrobatics 07-02 and movements
// 07-03, so a file saved under the wrong name is noticed.
class RuleDownloads : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteTextLines(folder_.Path() / "Difficulty_Chart2024.xml", {"old chart"}));
        ASSERT_TRUE(WriteTextLines(folder_.Path() / "Acrobatics2024.xml", {"old acrobatics"}));
        ASSERT_TRUE(WriteTextLines(folder_.Path() / "Movements2024.xml", {"old movements"}));
        server_.Set("/synchro/download/getcoachcardversions2024.asp", {200, kVersionList});
        server_.Set("/synchro/download/Acrobatics2024.xml",
                    {200, testing::ServedRuleFile(testing::AcrobaticsLines(), "2024-07-02")});
        server_.Set("/synchro/download/Movements2024.xml",
                    {200, testing::ServedRuleFile(testing::MovementsLines(), "2024-07-03")});
        server_.Set("/synchro/download/DIFFICULTY_CHART2024-TST2.XML",
                    {200, testing::ServedRuleFile(testing::ChartLines(kEdition3), "2024-07-01")});
    }

    // Runs the whole path a user would start: fetch the list, choose the chart, plan, download. It
    // indexes the charts without a check, so the served list must name at least one. The checks
    // inside are EXPECT because ASSERT needs a function that returns nothing.
    std::optional<std::string> Download(std::vector<std::string>* status = nullptr) {
        HttpSite site(server_.Address());
        const HttpReply list = site.Get(VersionListPath(kEdition3));
        EXPECT_TRUE(list.Ok()) << list.Problem();
        const VersionList versions = ReadVersionList(list.body, "TST", kEdition3);
        const auto plan = PlannedDownloads(
            kEdition3, versions.charts[static_cast<size_t>(versions.chosenChart)].fileName, 0);
        return DownloadRuleFiles(site, plan, folder_.Path(), kEdition3,
                                 [&](const std::string& line) {
                                     // The status lines are collected only when the caller asks
                                     // for them.
                                     if (status) status->push_back(line);
                                 });
    }

    // Sums up the three files in one text, in the order chart, acrobatics, movements, so that a
    // test can compare the state before and after in one line.
    std::string Files() const {
        std::string all;
        for (const char* name :
             {"Difficulty_Chart2024.xml", "Acrobatics2024.xml", "Movements2024.xml"}) {
            const auto lines = ReadTextLines(folder_.Path() / name);
            // A served file has its date on the second line, while the old files have just one
            // line and show that. A file that cannot be read shows as "?".
            all += lines && lines->size() > 1 ? (*lines)[1] : lines ? (*lines)[0] : "?";
            all += "|";
        }
        return all;
    }

    TempFolder folder_;
    LoopbackServer server_;
};

TEST_F(RuleDownloads, AGoodSetReplacesTheThreeFiles) {
    std::vector<std::string> status;
    EXPECT_EQ(Download(&status), std::nullopt);
    // The chart is fetched last, although Files() lists it first.
    EXPECT_EQ(status, (std::vector<std::string>{"Downloading Acrobatics2024.xml",
                                                "Downloading Movements2024.xml",
                                                "Downloading DIFFICULTY_CHART2024-TST2.XML"}));
    // The chart is saved under the local name Difficulty_Chart2024.xml, not under the national
    // name it has on the server.
    EXPECT_EQ(Files(), "<DATE>2024-07-01</DATE>|<DATE>2024-07-02</DATE>|<DATE>2024-07-03</DATE>|");
    // The files read as the start-up reads them.
    const CardRulesLoad load = LoadCardRules(folder_.Path(), kEdition3);
    EXPECT_TRUE(load.loaded) << load.message.value_or("");
    EXPECT_EQ(load.rules.tables.versions.chartDate, "2024-07-01");
    // Exactly the three rule files may be left in the folder, so a temporary file left by the
    // download would fail here.
    EXPECT_EQ(std::set<std::string>(
                  {"Difficulty_Chart2024.xml", "Acrobatics2024.xml", "Movements2024.xml"}),
              Entries(folder_.Path()));
}

// Each case spoils only the chart, which is fetched last. The acrobatics and movements have then
// already arrived in good order, which is the hardest moment to leave the old set untouched.
TEST_F(RuleDownloads, OnlyAGoodSetReplacesTheFiles) {
    const std::string old = Files();
    ASSERT_EQ(old, "old chart|old acrobatics|old movements|");
    const std::string chart = "/synchro/download/DIFFICULTY_CHART2024-TST2.XML";
    const std::string good = testing::ServedRuleFile(testing::ChartLines(kEdition3), "2024-07-01");
    struct Case {
        std::string what;
        LoopbackServer::Reply reply;
        std::string message;
    };
    // The error status comes with a good body to show that the status alone decides. The cut
    // connection announces the full length but sends half of it. The last case cuts before the
    // final DD tag and then adds a closing RULES tag, so the file ends properly while an entry is
    // still open.
    const std::vector<Case> cases{
        {"error status",
         {500, good},
         "Could not download DIFFICULTY_CHART2024-TST2.XML.\rThe "
         "server answered with status 500."},
        {"error page",
         {200, "<!DOCTYPE html><html><body>Sorry</body></html>"},
         "The file DIFFICULTY_CHART2024-TST2.XML from the server is no rule file (it does not "
         "start with an XML declaration)."},
        {"web page that begins as XML does",
         {200,
          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<!DOCTYPE html>\r\n"
          "<html><head><title>Maintenance</title></head><body>Back soon</body></html>\r\n"},
         "The file DIFFICULTY_CHART2024-TST2.XML from the server is a web page, not a rule file."},
        {"empty body",
         {200, "  \r\n"},
         "The file DIFFICULTY_CHART2024-TST2.XML from the server is no rule file (it does not "
         "start with an XML declaration)."},
        {"connection cut", {200, good.substr(0, good.size() / 2), good.size()}, ""},
        {"file cut",
         {200, good.substr(0, good.find("</CATEGORY>"))},
         "The file DIFFICULTY_CHART2024-TST2.XML from the server is cut short (it does not end "
         "with a closing tag)."},
        {"file cut after a tag",
         {200, good.substr(0, good.rfind("<DD>")) + "</RULES>\n"},
         "The file DIFFICULTY_CHART2024-TST2.XML from the server is cut short (it ends inside an "
         "entry)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_.Set(chart, c.reply);
        const std::optional<std::string> message = Download();
        ASSERT_TRUE(message);
        // An empty message marks the cut connection, where the reason comes from the transport;
        // only the beginning of the text is checked.
        if (c.message.empty()) {
            EXPECT_TRUE(message->starts_with("Could not download DIFFICULTY_CHART2024-TST2.XML.\r"))
                << *message;
        } else {
            EXPECT_EQ(*message, c.message + "\rNo rule file was replaced.");
        }
        EXPECT_EQ(Files(), old);  // the acrobatics and movements fetched before it are not used
        // Nothing of the failed attempt may stay beside the old files.
        EXPECT_EQ(Entries(folder_.Path()).size(), 3u);
    }

    // A missing file: the server's error page.
    server_.Set(chart, {200, good});
    server_.Set("/synchro/download/Movements2024.xml", {404, "<html>Not Found</html>"});
    EXPECT_EQ(Download(),
              "Could not download Movements2024.xml.\rThe server answered with "
              "status 404.\rNo rule file was replaced.");
    EXPECT_EQ(Files(), old);
}

TEST(RuleDownloadPlan, EditionTwoSavesANationalChartAsItsChart) {
    // For edition 2 the last argument picks the chart: 2 is the Canadian one and 0 the general
    // one. The chart name stays empty because only edition 3 takes it from the list.
    const auto plan = PlannedDownloads(kEdition2, "", 2);
    ASSERT_EQ(plan.size(), 3u);
    EXPECT_EQ(plan[1].remoteName, "Difficulty_Chart-CAN.xml");
    // Whatever its remote name, the chart is saved as the one difficulty chart, so a national
    // chart takes the place of the general one.
    EXPECT_EQ(plan[1].file, RuleFile::DifficultyChart);
    EXPECT_EQ(PlannedDownloads(kEdition2, "", 0)[1].remoteName, "Difficulty_Chart.xml");
    EXPECT_EQ(std::string(VersionListPath(kEdition2)),
              "/synchro/download/getcoachcardversions.asp");

    // An edition-3 list without a chart: nothing is fetched.
    TempFolder folder;
    // No server is needed at this address. The empty chart name is found before the first request,
    // so the message is about the list and not about a failed connection, even though the other
    // two files have usable names.
    HttpSite site("http://127.0.0.1:9");
    EXPECT_EQ(
        DownloadRuleFiles(site, PlannedDownloads(kEdition3, "", 0), folder.Path(), kEdition3, {}),
        "The server lists no usable file name for the difficulty chart.\rNo rule file was "
        "replaced.");
}

TEST(AcrobaticPictures, APictureNameNeverLeavesTheAcrobaticsFolder) {
    TempFolder folder;
    fs::create_directory(folder.Path() / "Acrobatics");
    ASSERT_TRUE(WriteTextLines(folder.Path() / "Acrobatics" / "Lift.PNG", {"png"}));
    // This file really exists one level above the pictures, so "../secret.png" must be turned down
    // because of its form and not because nothing is there.
    ASSERT_TRUE(WriteTextLines(folder.Path() / "secret.png", {"not a picture"}));
    // The name is matched without regard to case, and the result has the spelling found on disk.
    EXPECT_EQ(AcrobaticPicture(folder.Path(), "lift.png"),
              folder.Path() / "Acrobatics" / "Lift.PNG");
    // The last name, none.png, is well formed but missing; it gives the same empty result as a
    // name that is turned down.
    for (const char* name : {"../secret.png", "..", "/etc/passwd", "sub/x.png", "", "none.png"})
        EXPECT_EQ(AcrobaticPicture(folder.Path(), name), std::nullopt) << name;
}

}  // namespace
}  // namespace tw::cardeditor
