#include "exchange/results_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/panel_codes.h"
#include "data/text_helpers.h"
#include "exchange/all_results_workbook.h"
#include "exchange/all_results_xml.h"
#include "exchange/event_file.h"
#include "exchange/list_page_export.h"
#include "exchange/results_booklet.h"
#include "exchange/results_workbook.h"
#include "exchange/scoring_workbooks.h"
#include "exchange/virtual_scoring.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/shell/recording_shell.h"
#include "platform/text/text_file.h"
#include "reports/batch_pdf.h"
#include "reports/report_export.h"
#include "reports/start_list.h"
#include "results/results_fixture.h"
#include "results/results_report.h"
#include "scoring/practice_export.h"
#include "scoring/practice_scores.h"
#include "support/reader_script.h"

// The results workbook and the two results XML files that a results report writes, read back
// as their readers would: the XML files byte for byte and through xmllint, the workbook through
// openpyxl.

namespace tw {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

std::tm FixedClock() {
    std::tm now{};
    now.tm_year = 124;
    now.tm_mon = 2;
    now.tm_mday = 7;
    now.tm_hour = 14;
    now.tm_min = 5;
    return now;
}

EventPicker PicksWith(std::string group, int event, int round, bool workbook) {
    return [=](const EventPickerSetup&) -> std::optional<EventChoice> {
        EventChoice choice;
        choice.group = group;
        choice.event = event;
        choice.round = round;
        choice.options[ReportOption::GenerateXLS] = workbook;
        return choice;
    };
}

// The results events with officials, nations and the marks every panel of a technical routine
// keeps: five element groups of the judges and the alternate.
void FillFiles(Competition& competition, const fs::path& data) {
    FillResults(competition, data);
    MainFormStore& store = competition.main;
    store.Settings.XML = true;
    StringGrid& t = store.GridTimeTable;
    const std::string officials =
        "^Scorer, Sam^Ref, Rita^Assist, Al^Other, Oz^Rec, Ray^Chief, Cy^"
        "Ayo, Ada^Bell, Bo^Cruz, Cat^Dunn, Di^Eng, Ed^Alt, One^"
        "Fox, Fay^Gil, Gus^Hay, Hal^Ivy, Ida^Jax, Jo^Alt, Two^"
        "Kim, Kay^Lee, Lou^Moe, Max^Ned, Nia^Oak, Ola^Alt, Three^";
    for (int row : {ResultsEvent::ThreePanelFree, ResultsEvent::Technical, ResultsEvent::Team2022})
        t.SetCell(TimeTableCol::Judge, row, officials);
    // The 2022 team's officials: the fifth judge of the first panel is missing; a difficulty
    // controller and one assistant.
    t.SetCell(TimeTableCol::Judge, ResultsEvent::Team2022,
              "^^Ref, Rita^^^^^Ayo, Ada^Bell, Bo^Cruz, Cat^Dunn, Di^^Alt, One^"
              "Fox, Fay^Gil, Gus^Hay, Hal^Ivy, Ida^Jax, Jo^Alt, Two^"
              "Kim, Kay^Lee, Lou^Moe, Max^Alt, Three^Dtc, Dee^Datc, One^^^");
    store.GridJudges.SetRowCount(3);
    store.GridJudges.SetCell(JudgeCol::Name, 2, "Ref, Rita");
    store.GridJudges.SetCell(JudgeCol::Nation, 2, "CAN");

    StringGrid& entries = store.GridTeamComposition;
    for (int row = 1; row < entries.RowCount(); ++row) {
        if (entries.Cell(EntryCol::Group, row) != "5" ||
            entries.Cell(EntryCol::Event, row) != "3" || entries.Cell(EntryCol::Round, row) != "2")
            continue;
        std::string marks = ";";
        for (int element = 1; element <= 5; ++element)
            for (int judge = 1; judge <= 6; ++judge)
                marks +=
                    judge == 6 ? ";" : std::to_string(element) + "." + std::to_string(judge) + ";";
        entries.SetCell(EntryCol::Panel3Marks, row, marks);
        entries.SetCell(EntryCol::Panel3Points, row, "8.1;8.2;8.3;8.4;8.5;");
    }
}

struct ReportRun {
    TempFolder data;
    Competition competition;
    ScriptedUi ui;
    RecordingShell shell;
    ReportForms forms;

    ReportRun() { FillFiles(competition, data.Path()); }

    bool Build(const std::string& group, int event, int round, int item, bool workbook) {
        ResultsFileWriter files(competition, shell, FixedClock);
        forms.portrait.meetName1.caption = "Spring Invitational";
        forms.portrait.meetName2.caption = "Harbour Pool";
        return BuildResultsReport(forms, competition, ui, PicksWith(group, event, round, workbook),
                                  *ResultsKindOfItem(item), nullptr, &files);
    }
    fs::path Xml(const std::string& ending) const {
        return ResultsFileWriter::XmlPath(data.Path(), forms.portrait.title.caption, ending,
                                          CodePage::Windows1252);
    }
    std::vector<fs::path> Exports() const {
        std::vector<fs::path> files;
        const fs::path exports = data.Path() / "Exports";
        if (fs::exists(exports))
            for (const auto& entry : fs::recursive_directory_iterator(exports))
                if (entry.is_regular_file()) files.push_back(entry.path());
        return files;
    }
};

void ExpectGoldenFile(const std::string& actual, const std::string& name) {
    SCOPED_TRACE(name);
    const fs::path expected = fs::path(TIDEWELL_GOLDEN) / "exchange" / "results" / name;
    if (!fs::exists(expected)) {
        fs::create_directories(expected.parent_path());
        WriteBytes(expected, actual);
        ADD_FAILURE() << "no expected file: written " << expected << ", check it";
        return;
    }
    EXPECT_EQ(actual, ReadBytes(expected)) << FirstDifference(actual, ReadBytes(expected));
}

bool XmlLintAccepts(const fs::path& file) {
    return std::system(("xmllint --noout '" + file.string() + "'").c_str()) == 0;
}

TEST(ResultsXmlFiles, MatchTheExpectedFilesAndParse) {
    struct Case {
        std::string group;
        int event, round;
        const char* name;
    };
    for (const Case& c : {Case{"5", 3, 5, "three_panel_free"}, Case{"5", 3, 2, "technical"},
                          Case{"5", 3, 1, "team_2022"}}) {
        ReportRun run;
        ASSERT_TRUE(run.Build(c.group, c.event, c.round, kDetailed, false));
        EXPECT_TRUE(run.ui.Faults().empty());
        ExpectGoldenFile(ReadBytes(run.Xml(".xml")), std::string(c.name) + ".xml");
        ExpectGoldenFile(ReadBytes(run.Xml("-FINA.xml")), std::string(c.name) + "-FINA.xml");
        EXPECT_TRUE(XmlLintAccepts(run.Xml("-FINA.xml"))) << c.name;
        // The own schema's root holds a blank; with a plain root name it is well formed.
        std::string own = ReadBytes(run.Xml(".xml"));
        own = ReplaceAll("artistic swimming>", "results>", own);
        const fs::path plain = run.data.Path() / "plain.xml";
        WriteBytes(plain, own);
        EXPECT_TRUE(XmlLintAccepts(plain)) << c.name;
        EXPECT_EQ(run.Exports().size(), 2u);
    }
}

// What the event and the entries decide in both files.
TEST(ResultsXmlFiles, EdgeCases) {
    {  // Neither the classic system nor figures writes a file; neither does a summary.
        for (auto [group, event, round, item] :
             {std::tuple{"2", 1, 5, kDetailed}, std::tuple{"2", 0, 6, kDetailed},
              std::tuple{"5", 3, 5, kSummary}, std::tuple{"5", 3, 5, kRecorderSheet}}) {
            ReportRun run;
            ASSERT_TRUE(run.Build(group, event, round, item, false));
            EXPECT_TRUE(run.Exports().empty()) << group << event << round << item;
        }
    }
    ReportRun run;
    StringGrid& entries = run.competition.main.GridTeamComposition;
    std::vector<int> free;
    for (int row = 1; row < entries.RowCount(); ++row)
        if (entries.Cell(EntryCol::Group, row) == "5" &&
            entries.Cell(EntryCol::Event, row) == "3" && entries.Cell(EntryCol::Round, row) == "5")
            free.push_back(row);
    ASSERT_EQ(free.size(), 2u);
    // A tie with the first, a club "A & <B>", an empty member between two, a nation and name
    // display, a scratched routine and a pre-swimmer.
    entries.SetCell(EntryCol::Score, free[1], "81.2500");
    entries.SetCell(EntryCol::Club, free[1], "CAN - A & <B>");
    entries.SetCell(EntryCol::Swimmers, free[1], ";Li, Mei;;Chen, Ho;");
    AddEntry(run.competition, "5", "3", "5", 3, {"Seals", "Scr, Sue", "0.0000", "SCR"});
    AddEntry(run.competition, "5", "3", "5", 4, {"Seals", "Pre, Pat", "50.0000", "PRE"});
    run.competition.main.Settings.Title1 = "Cup & Plate";
    run.competition.main.GridTimeTable.SetCell(TimeTableCol::ReportingName,
                                               ResultsEvent::ThreePanelFree, "Free & Easy");
    ASSERT_TRUE(run.Build("5", 3, 5, kDetailed, false));
    EXPECT_THAT(run.forms.portrait.title.caption, HasSubstr("&"));
    const std::string own = ReadBytes(run.Xml(".xml"));
    const std::string fina = ReadBytes(run.Xml("-FINA.xml"));
    EXPECT_THAT(run.Xml(".xml").filename().string(), HasSubstr("&"));
    EXPECT_THAT(own, HasSubstr("<title>Cup and Plate Harbour Pool</title>"));
    EXPECT_THAT(own, HasSubstr("<event name=\"" + run.forms.portrait.title.caption + "\">"));
    EXPECT_THAT(own, HasSubstr("<participantcount>4</participantcount>"));
    EXPECT_THAT(own, HasSubstr("<order>3</order>"));
    EXPECT_THAT(own, Not(HasSubstr("<order>4</order>")));
    EXPECT_THAT(own, HasSubstr("<timestamp>24-03-07 14:05</timestamp>"));
    EXPECT_THAT(fina, HasSubstr("Title=\"Cup and Plate Harbour Pool\""));
    EXPECT_THAT(fina, HasSubstr("<Result Score=\"81.2500\" PointsBehind=\"0.0000\""));
    EXPECT_THAT(fina, HasSubstr("<TeamInfo Name=\"A &amp; &lt;B&gt;\" Organisation=\"CAN\">"));
    EXPECT_THAT(fina, HasSubstr("<Athlete FamilyName=\"Li\" GivenName=\" Mei\" "
                                "Organisation=\"CAN - A &amp; &lt;B&gt;\"/>"));
    EXPECT_THAT(fina, Not(HasSubstr("GivenName=\"\"")));
    EXPECT_THAT(fina, HasSubstr("<Result Score=\"0.0000\" PointsBehind=\"81.2500\""));
    EXPECT_THAT(fina, Not(HasSubstr("Order=\"4\"")));
    EXPECT_TRUE(XmlLintAccepts(run.Xml("-FINA.xml")));
}

// A total that is no number ends the report with the conversion error; a folder that cannot be
// written ends it with one box naming the file. The earlier files stay whole either way.
TEST(ResultsXmlFiles, AFailureLeavesThePreviousFiles) {
    ReportRun run;
    ASSERT_TRUE(run.Build("5", 3, 5, kDetailed, false));
    const std::string before = ReadBytes(run.Xml("-FINA.xml"));
    StringGrid& entries = run.competition.main.GridTeamComposition;
    for (int row = 1; row < entries.RowCount(); ++row)
        if (entries.Cell(EntryCol::Group, row) == "5" && entries.Cell(EntryCol::Round, row) == "5")
            entries.SetCell(EntryCol::Score, row, "8l.25");
    EXPECT_THROW(run.Build("5", 3, 5, kDetailed, false), ConvertError);
    EXPECT_EQ(ReadBytes(run.Xml("-FINA.xml")), before);

    // Totals still blank, as an event never opened on the Scoring page holds them: the message
    // names the event and the entry and says how to fill them.
    for (int row = 1; row < entries.RowCount(); ++row)
        if (entries.Cell(EntryCol::Group, row) == "5" && entries.Cell(EntryCol::Round, row) == "5")
            entries.SetCell(EntryCol::Score, row, "");
    try {
        run.Build("5", 3, 5, kVerification, false);
        ADD_FAILURE() << "no error";
    } catch (const ConvertError& e) {
        const StringGrid& results = run.competition.main.GridResults;
        ASSERT_GT(results.RowCount(), 1);
        EXPECT_THAT(e.what(), HasSubstr(run.forms.portrait.title.caption + ": the total of entry " +
                                        results.Cell(EntryCol::Order, 1) + " ("));
        EXPECT_THAT(e.what(), HasSubstr(") is blank.\rOpening the event on the Scoring page "
                                        "fills its totals."));
    }
    EXPECT_EQ(ReadBytes(run.Xml("-FINA.xml")), before);

    // A file where the folder should be: the folder cannot be made.
    ReportRun locked;
    fs::create_directories(locked.data.Path() / "Exports");
    WriteBytes(locked.data.Path() / "Exports" / "XML", "");
    try {
        locked.Build("5", 3, 5, kDetailed, false);
        ADD_FAILURE() << "no error";
    } catch (const ResultsFileError& e) {
        EXPECT_THAT(e.what(), HasSubstr(".xml"));
    }
    EXPECT_EQ(locked.Exports().size(), 1u);
}

std::string WorkbookDump(const fs::path& file) {
    std::string text;
    for (const std::string& line : ReaderFacts(XlsxTool(), file)) text += line + "\n";
    return text;
}

TEST(ResultsWorkbookFile, SummaryAndDetailedOfEverySystemMatchTheirDumps) {
    struct Case {
        std::string group;
        int event, round, item;
        const char* name;
    };
    const Case cases[] = {
        {"2", 1, 5, kSummary, "summary_classic_solo"},
        {"2", 1, 5, kDetailedCoaches, "detailed_classic_solo"},
        {"2", 0, 6, kDetailed, "detailed_figures"},
        {"2", 0, 6, kSummary, "summary_figures"},
        {"5", 3, 5, kDetailed, "detailed_three_panel_free"},
        {"5", 3, 5, kChampionship, "championship_three_panel_free"},
        {"5", 3, 2, kDetailed, "detailed_technical"},
        {"5", 1, 5, kSummary, "summary_solo_2022"},
        {"5", 1, 5, kDetailed, "detailed_solo_2022"},
        {"5", 3, 1, kDetailed, "detailed_team_2022"},
    };
    for (const Case& c : cases) {
        ReportRun run;
        run.competition.main.Settings.ReportShowPointsBehind = true;
        run.competition.main.Settings.ReportwithAlternate = true;
        run.competition.main.Settings.ScoringRules = 2;
        run.ui.QueueAnswer(Answer::No);
        ASSERT_TRUE(run.Build(c.group, c.event, c.round, c.item, true)) << c.name;
        const std::string prefix = ResultsKindOfItem(c.item)->detailed ? "Detailed " : "Summary ";
        const fs::path file = run.data.Path() / "Exports" / "XLS" /
                              SafeFileName(prefix + run.forms.portrait.title.caption + ".xlsx");
        ASSERT_TRUE(fs::exists(file)) << file;
        ExpectGoldenFile(WorkbookDump(file), std::string(c.name) + ".txt");
        EXPECT_TRUE(run.shell.Requests().empty());
    }
}

// What the settings and an entry's status change on the sheet: no "Alt." row without the
// alternates, no marker on an entry that is not "OK", "[V]" for a visitor under other rules.
TEST(ResultsWorkbookFile, SettingsAndStatusesDecideRowsAndMarkers) {
    ReportRun team;
    team.ui.QueueAnswer(Answer::No);
    ASSERT_TRUE(team.Build("5", 3, 1, kDetailed, true));
    const std::string teamDump =
        WorkbookDump(team.data.Path() / "Exports" / "XLS" /
                     SafeFileName("Detailed " + team.forms.portrait.title.caption + ".xlsx"));
    EXPECT_THAT(teamDump, HasSubstr("text DTC  \n"));
    EXPECT_THAT(teamDump, Not(HasSubstr("text Alt.")));

    ReportRun solo;
    StringGrid& entries = solo.competition.main.GridTeamComposition;
    for (int row = 1; row < entries.RowCount(); ++row) {
        if (entries.Cell(EntryCol::Swimmers, row) != ";Smith, Ann;" ||
            entries.Cell(EntryCol::Group, row) != "2" || entries.Cell(EntryCol::Event, row) != "1")
            continue;
        entries.SetCell(EntryCol::Exhibition, row, "1");
        entries.SetCell(EntryCol::Status, row, "DSQ");
    }
    solo.competition.main.Settings.ReportShowExhibition = true;
    solo.ui.QueueAnswer(Answer::No);
    ASSERT_TRUE(solo.Build("2", 1, 5, kSummary, true));
    const std::string soloDump =
        WorkbookDump(solo.data.Path() / "Exports" / "XLS" /
                     SafeFileName("Summary " + solo.forms.portrait.title.caption + ".xlsx"));
    EXPECT_THAT(soloDump, HasSubstr("cell 7 1 text [V]\n"));
    EXPECT_THAT(soloDump, HasSubstr("text Smith Ann\n"));
    EXPECT_THAT(soloDump, Not(HasSubstr("[EX]")));
}

// The recorder sheet offers no workbook; Yes to "Done !" shows the workbooks' folder.
TEST(ResultsWorkbookFile, TheRecorderSheetWritesNothingAndDoneOpensTheFolder) {
    ReportRun recorder;
    ASSERT_TRUE(recorder.Build("5", 3, 5, kRecorderSheet, true));
    EXPECT_TRUE(recorder.Exports().empty());

    ReportRun run;
    run.ui.QueueAnswer(Answer::Yes);
    ASSERT_TRUE(run.Build("5", 3, 5, kDetailed, true));
    EXPECT_EQ(run.Exports().size(), 3u);
    ASSERT_EQ(run.shell.Requests().size(), 1u);
    EXPECT_EQ(run.shell.Requests()[0].kind, ShellRequest::Kind::OpenFolder);
    EXPECT_THAT(run.shell.Requests()[0].target, HasSubstr("XLS"));
}

// Every file an export names after an event lies in its own folder under a UTF-8 name that
// keeps the event's characters, from the competition's code page, and holds neither a control
// character nor a separator; the lookups of the program find each file by the same text.
TEST(ExportFileNames, EveryFileIsNamedFromTheCompetitionsCodePageAndFoundAgain) {
    struct Competition {
        const char* name;
        CodePage codePage;
        std::string event;               // as the store holds it
        std::vector<std::string> shown;  // what the disk's name holds, in UTF-8
        std::string batch;               // the batch PDF's name on disk
    };
    const Competition competitions[] = {
        {"French",
         CodePage::Windows1252,
         "\xC9quipe ../Pr\xE9lims\a",
         {"Équipe", "Prélims"},
         "Summary Équipe_.._Prélims_.pdf"},
        // "春季 中文/决赛昞" in GBK: a Chinese event; the last character's trail byte is "\\".
        {"Chinese",
         CodePage::Gbk,
         "\xB4\xBA\xBC\xBE \xD6\xD0\xCE\xC4/\xBE\xF6\xC8\xFC\x95\x5C",
         {"春季", "中文", "决赛", "昞"},
         "Summary 春季_中文_决赛昞.pdf"},
    };
    for (const Competition& c : competitions) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        const fs::path xls = data.Path() / "Exports" / "XLS";
        const CodePage cp = c.codePage;
        ResultsPass pass;
        pass.title = c.event;
        CompetitionSettings settings;
        settings.Title1 = c.event;
        settings.OtherLanguage = cp == CodePage::Gbk;
        const std::vector<std::pair<std::string, fs::path>> named = {
            {"event file", data.Path() / EventFileName(c.event, cp)},
            {"practice file", PracticeFilePath(data.Path(), c.event, cp)},
            {"practice workbook", PracticeExportPath(data.Path(), c.event, cp)},
            {"manual scoring", xls / ManualScoringFileName(c.event, cp)},
            {"virtual scoring", xls / VirtualScoresheetFileName(c.event, cp)},
            {"results workbook", xls / ResultsWorkbook::FileName(pass, cp)},
            {"results XML", ResultsFileWriter::XmlPath(data.Path(), c.event, "-FINA.xml", cp)},
            {"all results XML", ResultsXmlPath(data.Path(), c.event, cp)},
            {"all results workbook", ResultsWorkbookPath(data.Path(), c.event, 0, cp)},
            {"start list workbook",
             StartListWorkbookPath(data.Path(), c.event, cp).value_or(fs::path())},
            {"list page",
             data.Path() / ListFileName(settings, ListPageKind::TimeTable, ListExportForm::Html)},
        };
        for (const auto& [what, path] : named) {
            SCOPED_TRACE(what);
            const std::string name = path.filename().string();
            EXPECT_TRUE(IsUtf8(name)) << name;
            for (const std::string& part : c.shown)
                EXPECT_NE(name.find(part), std::string::npos) << name;
            EXPECT_TRUE(std::ranges::none_of(name, [](char ch) { return ch > 0 && ch < 0x20; }))
                << name;
            const fs::path inside = path.lexically_relative(data.Path());
            EXPECT_FALSE(inside.empty()) << path;
            EXPECT_EQ(std::ranges::count(inside, fs::path("..")), 0) << path;
            // Written, the file is found by the name the program shows for it.
            fs::create_directories(path.parent_path());
            WriteBytes(path, what);
            EXPECT_EQ(ShownFile(path.parent_path(), ShownPath(path.filename(), cp), cp), path);
        }
        EXPECT_EQ(PracticeFilePath(data.Path(), c.event, cp), named[1].second);

        // A batch PDF of the event, named as the batch names it and written as every report is,
        // is listed for the booklet and found from the list.
        PageDocument report;
        report.pages.resize(1);
        const std::string batch =
            PdfBatchFileName(PdfBatchMode::Summary, SafeFileName(c.event, cp), 1);
        ASSERT_TRUE(WriteReportFiles(report, batch.substr(0, batch.size() - 4), OutputFormat::Pdf,
                                     data.Path(), {}, cp));
        const fs::path pdf = data.Path() / "Exports" / "pdf";
        const std::set<std::string> written = Entries(pdf);
        ASSERT_EQ(written.size(), 1u);
        const std::string file = *written.begin();
        EXPECT_EQ(file, c.batch);
        const StringGrid listed = ListBookletFiles(pdf, cp);
        ASSERT_EQ(listed.RowCount(), 2);
        EXPECT_EQ(ShownFile(pdf, listed.Cell(BookletCol::File, 1), cp), pdf / file);
    }
}

}  // namespace
}  // namespace tw
