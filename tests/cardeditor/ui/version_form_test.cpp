/*
 * Tests the window that compares the installed rule files with those on a server and downloads
 * newer ones. Local test servers supply the version list and the files, or an endless answer,
 * while a temporary folder receives the downloads. A check fills the grid and the list of charts,
 * and a download then works from those results and the chosen chart, so the check has to come
 * first. Messages are collected by a scripted interface.
 */
#include "cardeditor/ui/version_form.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <chrono>

#include "cardeditor/edition2/edition2.h"
#include "cardeditor/synthetic_rules.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/text/text_file.h"
#include "support/loopback_server.h"
#include "support/trickling_server.h"

namespace tw::cardeditor {
namespace {

namespace fs = std::filesystem;

// Joins the four text columns: name, country, installed version and served version. The fifth
// holds its state as data, where 1 is red and any other value green. Rows count from 0 here.
std::string Row(QTableWidget* grid, int row) {
    std::string text;
    for (int col = 0; col < 4; ++col) text += grid->item(row, col)->text().toStdString() + "|";
    return text + (grid->item(row, 4)->data(Qt::UserRole).toInt() == 1 ? "red" : "green");
}

TEST(FileVersionsWindow, ComparesWithTheServerAndDownloadsTheChosenChart) {
    TempFolder folder;
    // The old contents carry no date, so a date found later shows that the file was replaced.
    for (const char* name : {"Difficulty_Chart2024.xml", "Acrobatics2024.xml", "Movements2024.xml"})
        ASSERT_TRUE(WriteTextLines(folder.Path() / name, {"old"}));
    LoopbackServer server;
    // The list leaves out the movements file, so one row has no served version to compare. It also
    // offers charts for two countries, of which the window has to preselect the installed one,
    // TST.
    server.Set(
        "/synchro/download/getcoachcardversions2024.asp",
        {200,
         "<DATE>2024-06-30</DATE>\n"
         "<CCFILENAME>Zor Coach Card</CCFILENAME>\n<CCFILEVERSION>3.1.0</CCFILEVERSION>\n"
         "<CCFILENAME>Acrobatics2024.xml</CCFILENAME>\n<CCFILEVERSION>2024-03-02</CCFILEVERSION>\n"
         "<CCFILENAME>Difficulty_Chart2024-TST.xml</CCFILENAME>\n"
         "<CCFILECOUNTRY>TST</CCFILECOUNTRY>\n<CCFILEDESCRIPTION>Test</CCFILEDESCRIPTION>\n"
         "<CCFILEVERSION>2024-03-01</CCFILEVERSION>\n"
         "<CCFILENAME>Difficulty_Chart2024-OTH.xml</CCFILENAME>\n"
         "<CCFILECOUNTRY>OTH</CCFILECOUNTRY>\n<CCFILEDESCRIPTION>Other</CCFILEDESCRIPTION>\n"
         "<CCFILEVERSION>2024-05-01</CCFILEVERSION>\n"});
    server.Set("/synchro/download/Acrobatics2024.xml",
               {200, testing::ServedRuleFile(testing::AcrobaticsLines(), "2024-07-02")});
    server.Set("/synchro/download/Movements2024.xml",
               {200, testing::ServedRuleFile(testing::MovementsLines(), "2024-07-03")});
    // The path is in capitals although the version list writes the name in mixed case.
    server.Set("/synchro/download/DIFFICULTY_CHART2024-OTH.XML",
               {200, testing::ServedRuleFile(testing::ChartLines(kEdition3), "2024-05-01")});

    ScriptedUi ui;
    // The versions are, in order, the chart's date and country, then the dates of the acrobatics
    // and the movements.
    TVersionForm window(kEdition3, {"2024-03-01", "TST", "2024-03-02", "2024-03-03"},
                        {server.Address(), "https://site.example"}, folder.Path(), ui);
    window.CheckVersions();
    EXPECT_EQ(Row(window.Grid(), 0), "Coach Card|ALL|3.0.5|3.1.0|red");
    EXPECT_EQ(Row(window.Grid(), 1), "Acrobatics|ALL|2024-03-02|2024-03-02|green");
    // With no served version the row is red, not green: what is missing from the list does not
    // count as up to date.
    EXPECT_EQ(Row(window.Grid(), 2), "Movements|ALL|2024-03-03||red");
    EXPECT_EQ(Row(window.Grid(), 3), "Difficulty|TST|2024-03-01|2024-03-01|green");
    EXPECT_EQ(window.Charts()->currentText().toStdString(), "TST - TEST");
    EXPECT_EQ(window.Status()->text().toStdString(), "Last Web Revision: 2024-06-30");

    // Index 1 is the OTH chart. Its row is compared by what is installed, so choosing it is what
    // makes the download fetch another country's chart.
    window.Charts()->setCurrentIndex(1);
    window.DownloadButton()->click();
    // The red program row gives a message with the site's address, while the rule files are still
    // downloaded.
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text,
              "The latest Coach Card cannot be downloaded from here.\rPlease visit "
              "https://site.example");
    EXPECT_EQ(window.Status()->text().toStdString(),
              "Downloading Complete!\nA software restart is required.");
    // The chart is saved under the plain name, without its country, because start-up looks for
    // that name. Index 1 is the second line, where the date is.
    EXPECT_EQ((*ReadTextLines(folder.Path() / "Difficulty_Chart2024.xml"))[1],
              "<DATE>2024-05-01</DATE>");
    EXPECT_EQ((*ReadTextLines(folder.Path() / "Movements2024.xml"))[1], "<DATE>2024-07-03</DATE>");
}

TEST(FileVersionsWindow, AServerThatDoesNotAnswerChangesNothing) {
    TempFolder folder;
    LoopbackServer server;  // knows no version list
    ScriptedUi ui;
    TVersionForm window(kEdition2, {"2023-01-01", "", "2023-01-02", "2023-01-03"},
                        {server.Address(), "https://site.example"}, folder.Path(), ui);
    window.CheckVersions();
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text,
              "Could not connect to the internet\rThe server answered with status 404.");
    // The text set before the request stays, because the failed check does not go on to write a
    // revision date.
    EXPECT_EQ(window.Status()->text().toStdString(), "Checking the Internet!!!!");
    EXPECT_EQ(window.ChartChoice().size(), 4u);
    EXPECT_EQ(window.ListedLabels()[0]->text().toStdString(), "");
}

TEST(FileVersionsWindow, ClosingItStopsASlowServersAnswer) {
    TempFolder folder;
    TricklingServer server;  // never done, never silent for long
    ScriptedUi ui;
    TVersionForm window(kEdition3, {"2024-03-01", "TST", "2024-03-02", "2024-03-03"},
                        {server.Address(), "https://site.example"}, folder.Path(), ui);
    // The window has to be shown first, or its being hidden at the end would prove nothing.
    window.show();
    // The window goes on with its events while the request runs: its close box is heard.
    QTimer::singleShot(300, &window, [&] { window.reject(); });
    const auto start = std::chrono::steady_clock::now();
    window.CheckVersions();
    // The server would go on sending, so an early return can come only from the close. The limit
    // is generous to allow for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(window.isVisible());
    // A check ended by closing the window is not reported as a connection failure.
    EXPECT_TRUE(ui.Messages().empty());
}

}  // namespace
}  // namespace tw::cardeditor
