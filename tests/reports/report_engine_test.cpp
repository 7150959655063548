#include "reports/report_engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/text/cp1252_literal.h"
#include "reports/report_fixture.h"
#include "shell/main_frame.h"

namespace tw {
namespace {

class FakeHost : public ReportHost {
public:
    void Preview(const ReportLayout& layout, CodePage) override {
        previewed.push_back(layout.title.caption);
        lines = layout.lines;
    }
    void SetClipboard(std::string_view text) override { clipboard = text; }
    void Progress(int, int maximum) override { progressShown = maximum > 0; }
    void Notice(std::string_view) override {}
    std::string PrintedAt() override { return "2024-03-07 10:00"; }

    std::vector<std::string> previewed;
    std::vector<std::string> lines;
    std::string clipboard;
    bool progressShown = false;
};

ReportChoice General(int item) {
    ReportChoice choice;
    choice.page = Page::Reports;
    choice.reportTab = 0;
    choice.items[0] = item;
    return choice;
}

TEST(ReportDispatcher, TitlesInEachLanguage) {
    struct Case {
        int language;
        int countryMode;
        int item;
        std::string title;
    } cases[] = {
        {0, 0, 11, "Clubs"},
        {1, 0, 11, "Clubs"},
        {2, 1, 11, "Nations-Pays"},
        {0, 0, 12, "Swimmers by Club"},
        {2, 0, 12, "Swimmers-Club Nageuses-club"},
        {2, 1, 12, "Swimmers-Nation Nageuses-pays"},
        {0, 0, 13, "Competitors by Event"},
        {2, 0, 13, std::string("Competitors-Event Compétitrices-épreuve"_w)},
    };
    for (const Case& c : cases) {
        Competition competition;
        competition.main.Settings.OutputFormat = c.language;
        competition.main.Settings.CountryMode = c.countryMode;
        const ReportPlan plan = PlanReport(competition, General(c.item));
        EXPECT_TRUE(plan.available);
        EXPECT_EQ(plan.title, c.title) << c.language << " " << c.item;
        EXPECT_EQ(plan.finish, Finish::Portrait);
    }
    // The Other tab titles its reports with the item's text in the interface language.
    Competition competition;
    competition.main.Settings.Language = kFrench;
    ReportChoice other;
    other.page = Page::Reports;
    other.reportTab = 2;
    other.items[2] = 2;
    EXPECT_EQ(PlanReport(competition, other).title, "Figures par groupes d`âges"_w);
    // A report whose builder comes later is in the table, and says so.
    EXPECT_FALSE(PlanReport(competition, General(0)).available);
}

TEST(ReportDispatcher, RunsPreviewsExportsAndKeepsTheLines) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    ScriptedUi ui;
    FakeHost host;
    ReportEngine engine(competition, ui, host);

    engine.RunSelectedReport(General(12));
    ASSERT_EQ(host.previewed, std::vector<std::string>{"Swimmers by Club"});
    EXPECT_EQ(host.clipboard, "Swimmers by Club");
    EXPECT_FALSE(host.progressShown);
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_TRUE(std::filesystem::exists(data.Path() / "Exports/pdf/Swimmers by Club.pdf"));
    EXPECT_EQ(ReadBytes(data.Path() / "Exports/ReportPortrait.txt"),
              "            2  1.  Aqua Club\r\n            1  2.  Dolphins\r\n"
              "            1  3.  Seals\r\n            4      Total\r\n");
    EXPECT_EQ(ReadBytes(data.Path() / "Exports/ReportLandscape.txt"), "");

    // The Settings page prints nothing but rewrites the two files empty.
    ReportChoice settings;
    settings.page = Page::Settings;
    engine.RunSelectedReport(settings);
    EXPECT_EQ(host.previewed.size(), 1u);
    EXPECT_EQ(ReadBytes(data.Path() / "Exports/ReportPortrait.txt"), "");

    // A report still to come tells the operator and leaves the files alone.
    engine.RunSelectedReport(General(0));
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, "This report is not available yet.");
    EXPECT_EQ(host.previewed.size(), 1u);
}

TEST(ReportDispatcher, ABuilderErrorHidesTheProgressBar) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    competition.main.GridTimeTable.SetCell(TimeTableCol::Group, 2, "x");
    ScriptedUi ui;
    FakeHost host;
    ReportEngine engine(competition, ui, host);
    EXPECT_THROW(engine.RunSelectedReport(General(13)), ConvertError);
    EXPECT_FALSE(host.progressShown);
    EXPECT_TRUE(host.previewed.empty());
}

TEST(ReportDispatcher, AnExportFolderThatCannotBeWrittenIsNamed) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    // A file where the folder should be.
    std::filesystem::create_directories(data.Path() / "Exports");
    WriteBytes(data.Path() / "Exports/pdf", "");
    ScriptedUi ui;
    FakeHost host;
    ReportEngine engine(competition, ui, host);
    engine.RunSelectedReport(General(11));
    ASSERT_FALSE(ui.Messages().empty());
    EXPECT_NE(ui.Messages()[0].text.find("Exports/pdf"), std::string::npos)
        << ui.Messages()[0].text;
}

}  // namespace
}  // namespace tw
