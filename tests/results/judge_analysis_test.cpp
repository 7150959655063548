/*
 * Builds small competitions in memory, runs the two judge reports on them and checks the text they
 * leave: the distribution in the portrait form, the evaluation in the landscape form. Each Fixture
 * owns the grids, the forms and the dialog script that the builders read and write, so a test gets
 * fresh state by making a new one. Data goes in by steps that depend on each other: the event row
 * comes before its practice file, and an entry before its card. A prepared picker then answers the
 * event dialog, and the report runs. Most checks cut cells out of lines at fixed columns, so a
 * change in a report's column widths shows up here as wrong cell text.
 */
#include "results/judge_analysis.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/text/text_file.h"
#include "reports/report_fixture.h"
#include "scoring/practice_scores.h"
#include "support/golden_text.h"

// The judges' score distribution and evaluation of classic, 3-panel and 2022 events, compared
// with their expected files; the paging of their side tables; the cases that decide values,
// places, flags and the statistics.

namespace tw {
namespace {

namespace fs = std::filesystem;

// Short enough that these small events still reach page ends. The fixture puts the same value in
// every element of linesPerPage, so ExpectWholePages can use one divisor for both forms.
constexpr int kPerPage = 15;

// The analysis as the expected files hold it: title, dates, a rule, the body.
std::string AnalysisText(const ReportLayout& layout) {
    // The rule line keeps the header apart from the body, so a caption change and a body change
    // show up in different places of a failed comparison.
    std::vector<std::string> text{layout.title.caption, layout.compDates.caption, "----"};
    text.insert(text.end(), layout.lines.begin(), layout.lines.end());
    return JoinTextLines(text);
}

// TIDEWELL_GOLDEN is a macro set by the build, so the expected files are found whatever folder the
// tests run in.
void ExpectGoldenAnalysis(const ReportLayout& layout, const std::string& file) {
    ExpectGoldenText(AnalysisText(layout), fs::path(TIDEWELL_GOLDEN) / "results" / file);
}

// Every section (a line that starts with four blanks and a capital, or a figure) begins a page,
// and the band is whole pages.
void ExpectWholePages(const ReportLayout& layout) {
    const std::vector<std::string>& lines = layout.lines;
    // A full last page matters as much as the headings: a section that ends early has to be filled
    // up, or the next one would start in the middle of a page.
    EXPECT_EQ(lines.size() % kPerPage, 0u);
    int sections = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Column titles such as Scale, Scores and Routines have the same indent and capital as a
        // section heading, so they are excluded by name; a new column title of that shape would
        // have to be added here. The cast is needed because isupper is undefined for negative char
        // values, which accented letters can have.
        const bool heading = line.size() > 4 && line.compare(0, 4, "    ") == 0 &&
                             std::isupper(static_cast<unsigned char>(line[4])) &&
                             !line.starts_with("    Scale") && !line.starts_with("    Scores") &&
                             !line.starts_with("    Routines");
        if (!heading) continue;
        ++sections;
        EXPECT_EQ(i % kPerPage, 0u) << "section at line " << i << ": " << line;
    }
    // Without this check a layout with no recognised heading would pass the loop without testing a
    // single one.
    EXPECT_GT(sections, 0);
}

// Gives a row of empty strings, so an entry's columns that nobody sets are blank.
std::vector<std::string> Cells(int count) {
    return std::vector<std::string>(static_cast<size_t>(count));
}

// A whole competition with ten known judges and no events of its own. Tests add rows through the
// methods below and pass the members straight to the report builders.
struct Fixture {
    // Declared first, so it is constructed before the competition that is filled with its path,
    // and destroyed after it.
    TempFolder data;
    Competition competition;
    ScriptedUi ui;
    ReportForms forms;

    Fixture() {
        FillReportFixture(competition, data.Path());
        MainFormStore& store = competition.main;
        // Set explicitly so that the reports don't depend on what FillReportFixture chose for the
        // scoring rules.
        store.Settings.ScoringRules = 0;
        StringGrid& judges = store.GridJudges;
        // Starts with two rows, and each judge is then appended at RowCount(), so Abel lands on
        // row 2. The nations differ for most judges because some tests recognise a judge's column
        // by nation: only Fox, Fay has MEX.
        judges = StringGrid(JudgeCol::Count, 2);
        const char* names[][2] = {{"Abel, Ann", "CAN"}, {"Baker, Bo", "USA"}, {"Cole, Cy", "FRA"},
                                  {"Dunn, Di", "CAN"},  {"Egan, Ed", "ESP"},  {"Fox, Fay", "MEX"},
                                  {"Gray, Gus", "CAN"}, {"Hale, Hu", "BRA"},  {"Ives, Ida", "JPN"},
                                  {"Jones, Jo", "CHN"}};
        for (const auto& name : names) {
            std::vector<std::string> row(JudgeCol::Count);
            row[JudgeCol::Name] = name[0];
            row[JudgeCol::Nation] = name[1];
            judges.SetRow(judges.RowCount(), row);
        }
        // These counts drop whatever the report fixture put there and fix where new rows go: the
        // first event gets row 2 and the first entry row 1. PickingTheEvent overwrites row 1 on
        // the strength of this.
        store.GridTimeTable.SetRowCount(2);
        store.GridTeamComposition.SetRowCount(1);
        // Rows of the team sheets run parallel to those of the team composition: an entry and its
        // card share one row index, so both grids start with one row.
        store.GridTeamSheets = StringGrid(TeamSheetCol::Count, 1);
        // The clubs are ticked whether they came with the fixture or are added here, so no entry
        // depends on the fixture's own ticks. The three fallback names are the clubs that the
        // entries in this file use.
        for (CheckItem& club : store.ClubList.items) club.ticked = true;
        if (store.ClubList.items.empty())
            for (const char* club : {"Aqua Club", "Dolphins", "Seals"})
                store.ClubList.items.push_back({club, true});
        forms.linesPerPage = {kPerPage, kPerPage, kPerPage};
        forms.portrait.title.caption = "Judge Score Distribution";
        forms.landscape.title.caption = "Judge Evaluation";
    }

    // An event row; returns it.
    int Event(std::string group, std::string type, std::string round, std::string panels,
              std::string officials) {
        // Appends the event at the end of the time table. The returned row is what Set and
        // Practice need.
        StringGrid& t = competition.main.GridTimeTable;
        // Each column first gets the text that stands for a missing key, and only then the event's
        // own values. An event thus behaves like one loaded from a file that leaves the other keys
        // out, not like one with blank cells.
        std::vector<std::string> cells(TimeTableCol::Count);
        for (size_t col = 0; col < cells.size(); ++col)
            cells[col] = std::string(kTimeTableKeys[col].missing);
        cells[TimeTableCol::Day] = "2024-03-07";
        cells[TimeTableCol::Start] = "09:00";
        cells[TimeTableCol::Group] = std::move(group);
        cells[TimeTableCol::Event] = std::move(type);
        cells[TimeTableCol::Type] = std::move(round);
        cells[TimeTableCol::Panels] = std::move(panels);
        cells[TimeTableCol::Judge] = std::move(officials);
        const int row = t.RowCount();
        t.SetRow(row, cells);
        return row;
    }
    void Set(int row, int col, std::string text) {
        competition.main.GridTimeTable.SetCell(col, row, std::move(text));
    }

    // An entry of the event with its panels' score strings.
    int Entry(std::string group, std::string type, std::string round, int order, std::string club,
              std::string members, std::vector<std::string> panels, std::string status = "OK") {
        std::vector<std::string> row = Cells(EntryCol::Count);
        row[EntryCol::Group] = std::move(group);
        row[EntryCol::Event] = std::move(type);
        row[EntryCol::Round] = std::move(round);
        row[EntryCol::Order] = std::to_string(order);
        row[EntryCol::Club] = std::move(club);
        // The swimmer list carries a separator at both ends: "Smith, Ann;Brown, Eve" is stored as
        // ";Smith, Ann;Brown, Eve;".
        row[EntryCol::Swimmers] = ";" + members + ";";
        row[EntryCol::Status] = std::move(status);
        // Panels fill consecutive columns from Panel1Marks on. Panels beyond the given list stay
        // empty.
        for (size_t p = 0; p < panels.size(); ++p) row[EntryCol::Panel1Marks + p] = panels[p];
        StringGrid& entries = competition.main.GridTeamComposition;
        const int at = entries.RowCount();
        entries.SetRow(at, row);
        // Grows the sheets together with the entries, so Card can write to the returned row at
        // once and an entry without a card still has a blank one.
        competition.main.GridTeamSheets.SetRowCount(at + 1);
        return at;
    }
    // Writes the entry's elements in order, numbered from 1, each with its part, its number and
    // its difficulty. The entry must come from Entry, which makes the sheet row.
    void Card(int entry, const std::vector<std::pair<std::string, std::string>>& elements) {
        StringGrid& sheets = competition.main.GridTeamSheets;
        int e = 1;
        for (const auto& [part, dd] : elements) {
            sheets.SetCell(TeamSheetCol::ElementField(e, TeamSheetCol::Part), entry, part);
            sheets.SetCell(TeamSheetCol::ElementField(e, TeamSheetCol::Element), entry,
                           std::to_string(e));
            sheets.SetCell(TeamSheetCol::ElementField(e, TeamSheetCol::Difficulty), entry, dd);
            ++e;
        }
    }
    // The file's path is derived from the event's title, so the event row must be complete before
    // this call; changing a cell that the title uses afterwards would leave the file under the old
    // name.
    void Practice(int row, const std::vector<std::string>& lines) {
        const fs::path path = PracticeFilePath(competition.main.DataFolder, EventTitleForTest(row),
                                               CodePage::Windows1252);
        fs::create_directories(path.parent_path());
        WriteTextLines(path, lines);
    }
    // Only declared here: its body needs event_grids.h, which is included further down.
    std::string EventTitleForTest(int row);

    // Answers the event dialog without showing one. The lambda copies the group, event and round,
    // so it stays valid after the arguments are gone, and it ignores the setup it is offered: a
    // choice that matches no event reaches the report unchanged.
    EventPicker Pick(std::string group, int event, int round, bool exceptions = false) {
        return [=](const EventPickerSetup&) -> std::optional<EventChoice> {
            EventChoice choice;
            choice.group = group;
            choice.event = event;
            choice.round = round;
            choice.options[ReportOption::ShowExceptionsOnly] = exceptions;
            return choice;
        };
    }
};

}  // namespace
}  // namespace tw

#include "scoring/event_grids.h"

namespace tw {
namespace {

std::string Fixture::EventTitleForTest(int row) {
    return EventTitle(competition.main, row, kEnglish);
}

// Classic marks of one panel in judge order, with a separator at both ends: 7.5 and 7.6 give
// ";7.5;7.6;". An eighth mark on a panel of seven belongs to the alternate.
std::string Marks(std::initializer_list<const char*> marks) {
    std::string text = ";";
    for (const char* mark : marks) text += std::string(mark) + ";";
    return text;
}

// Four figures of five judges, no alternate, no practice file.
void FiguresEvent(Fixture& f) {
    // Unlike the routines, the list has no referee or other officials in front and no alternate's
    // slot between the panels: four runs of five names follow each other directly. Abel to Egan
    // sit on panels 1, 2 and 4, so one judge's name appears in several sections.
    f.Event("2", "0", "0", "5",
            "Abel, Ann^Baker, Bo^Cole, Cy^Dunn, Di^Egan, Ed^Abel, Ann^Baker, Bo^Cole, Cy^Dunn, "
            "Di^Egan, Ed^"
            "Fox, Fay^Gray, Gus^Hale, Hu^Ives, Ida^Jones, Jo^Abel, Ann^Baker, Bo^Cole, Cy^Dunn, "
            "Di^Egan, Ed^"
            "R1^R2^R3^R4^R5^^^^");
    const std::vector<std::string> panels{
        Marks({"6.5", "6.6", "6.4", "6.5", "6.7"}), Marks({"5.9", "6.0", "6.1", "6.0", "5.8"}),
        Marks({"7.0", "7.0", "6.9", "7.1", "7.2"}), Marks({"6.3", "6.3", "6.3", "6.2", "6.4"})};
    f.Entry("2", "0", "0", 1, "Aqua Club", "Smith, Ann", panels);
    f.Entry(
        "2", "0", "0", 2, "Seals", "Li, Mei",
        {Marks({"6.0", "6.1", "6.0", "6.2", "6.0"}), Marks({"6.4", "6.5", "6.4", "6.6", "6.5"}),
         Marks({"7.4", "7.3", "7.2", "7.5", "7.3"}), Marks({"6.0", "5.9", "6.1", "6.0", "6.2"})});
    // Has complete marks, the same as the first entry's, in spite of its SCR status, so the
    // expected files also fix how such an entry is treated.
    f.Entry("2", "0", "0", 3, "Dolphins", "Roy, Zed", panels, "SCR");
}

// A solo of two panels of seven, an alternate on panel 2, a practice file of two judges.
int SevenJudgeEvent(Fixture& f, bool practice) {
    // Five officials come first, then seven judges and an alternate's slot for each panel. The
    // slot is blank on panel 1. Nobody, Ned and Alt, Al are not in the judge grid, so the reports
    // also meet names that have no nation to look up.
    const int row = f.Event(
        "2", "1", "5", "0",
        "Ref, Rex^O1^O2^O3^O4^Abel, Ann^Baker, Bo^Cole, Cy^Dunn, Di^Egan, Ed^Fox, Fay^Gray, Gus^^"
        "Hale, Hu^Ives, Ida^Jones, Jo^Abel, Ann^Baker, Bo^Cole, Cy^Nobody, Ned^Alt, Al^");
    // Panel 2 has eight marks against seven on panel 1, the last one being the alternate's.
    f.Entry("2", "1", "5", 1, "Aqua Club", "Smith, Ann",
            {Marks({"7.5", "7.6", "7.4", "7.5", "7.7", "7.5", "7.3"}),
             Marks({"7.0", "7.1", "7.2", "7.0", "6.9", "7.0", "7.1", "7.0"})});
    f.Entry("2", "1", "5", 2, "Seals", "Li, Mei",
            {Marks({"8.0", "7.9", "8.1", "8.0", "8.2", "7.6", "8.0"}),
             Marks({"7.5", "7.4", "7.6", "7.5", "7.7", "7.5", "7.4", "7.6"})});
    f.Entry("2", "1", "5", 3, "Dolphins", "Roy, Zed",
            {Marks({"7.0", "7.0", "7.1", "6.9", "7.0", "7.2", "7.0"}),
             Marks({"6.5", "6.6", "6.4", "6.5", "6.5", "6.6", "6.5", "6.4"})});
    // The team lines differ in length on purpose of coverage: Team1 is padded with empty marks,
    // Team2 stops after four and Team3 after two. PickingTheEvent passes false and gets the same
    // event with no practice file.
    if (practice)
        f.Practice(row,
                   {"[Judges]", "Judge1-1name=Trainee, Tia", "Judge1-1prov=ON",
                    "Judge2-2name=Pupil, Pat", "Judge2-2prov=BC", "[Scores]",
                    "Team1=;7.4;7.1;7.6;7.0;;;;;;;", "Team2=;8.1;7.5;7.9;7.4;", "Team3=;7.0;6.5"});
    return row;
}

// Five judges, one panel pair, five practice judges: their own pages.
int FivePracticeEvent(Fixture& f) {
    const int row = f.Event("5", "3", "3", "1",
                            "Ref, Rex^O1^O2^O3^O4^Abel, Ann^Baker, Bo^Cole, Cy^Dunn, Di^Egan, Ed^^"
                            "Fox, Fay^Gray, Gus^Hale, Hu^Ives, Ida^Jones, Jo^^");
    f.Entry(
        "5", "3", "3", 1, "Aqua Club", "Smith, Ann;Brown, Eve",
        {Marks({"7.5", "7.6", "7.4", "7.5", "7.7"}), Marks({"7.0", "7.1", "7.2", "7.0", "6.9"})});
    // This entry provides the exceptions. On panel 1 the 7.0 and the 9.0 drop out and (7.5 + 8.0 +
    // 7.5) / 3 = 7.67, which the 9.0 misses by 1.33. The first entry's panel judges stay within
    // 0.17 of their averages, for instance 7.7 against 7.53, so it has no flag from them.
    f.Entry(
        "5", "3", "3", 2, "Seals", "Li, Mei;Chen, Ho",
        {Marks({"7.0", "9.0", "7.5", "8.0", "7.5"}), Marks({"7.4", "7.4", "7.4", "7.4", "7.4"})});
    std::vector<std::string> lines{"[Judges]"};
    for (int n = 1; n <= 5; ++n) {
        lines.push_back("Judge1-" + std::to_string(n) + "name=Trainee" + std::to_string(n) + ", T");
        lines.push_back("Judge1-" + std::to_string(n) + "prov=QC");
    }
    // Ten marks for five practice judges, two for each, as the event has two panels.
    lines.insert(lines.end(), {"[Scores]", "Team1=;7.5;7.0;7.6;7.1;7.4;7.2;7.5;7.0;7.8;6.8;",
                               "Team2=;8.0;7.4;7.5;7.3;7.4;7.5;7.5;7.4;9.0;7.9;"});
    f.Practice(row, lines);
    return row;
}

// A 3-panel technical routine: execution and impression, then five elements on panel 3.
void TechnicalEvent(Fixture& f) {
    // One more official than in the classic two-panel events stands before the judges. Three
    // panels of five follow, each closed by a blank alternate's slot, and the first five judges
    // return on panel 3.
    const int row =
        f.Event("5", "3", "2", "11",
                "Ref, Rex^O1^O2^O3^O4^O5^Abel, Ann^Baker, Bo^Cole, Cy^Dunn, Di^Egan, Ed^^"
                "Fox, Fay^Gray, Gus^Hale, Hu^Ives, Ida^Jones, Jo^^Abel, Ann^Baker, Bo^Cole, "
                "Cy^Dunn, Di^Egan, Ed^^");
    f.Set(row, TimeTableCol::PanelSystem3, "1");
    f.Set(row, TimeTableCol::TextOption, "3");
    const char* elements[] = {"1.6^Boost", "2.0^Rocket", "1.8^Spin", "1.5^Thrust", "2.2^Hybrid"};
    // The five elements go into consecutive columns from Element1, each as difficulty, caret and
    // name.
    for (int e = 0; e < 5; ++e) f.Set(row, TimeTableCol::Element1 + e, elements[e]);
    std::string panel3 = ";";
    // Panel 3 holds one block of six slots per element: five marks and an empty slot that matches
    // the blank alternate. Only the third judge's mark changes, from 6.0 to 6.4, so a reader that
    // slips by one slot would show marks under the wrong judge or element.
    for (int e = 0; e < 5; ++e) panel3 += "6.5;6.6;6." + std::to_string(e) + ";6.5;6.7;;";
    f.Entry("5", "3", "2", 1, "Aqua Club", "Smith, Ann;Brown, Eve",
            {Marks({"7.5", "7.6", "7.4", "7.5", "7.7"}), Marks({"7.0", "7.1", "7.2", "7.0", "6.9"}),
             panel3});
    f.Entry("5", "3", "2", 2, "Seals", "Li, Mei;Chen, Ho",
            {Marks({"7.1", "7.2", "7.3", "7.2", "7.0"}), Marks({"7.4", "7.4", "7.5", "7.4", "7.3"}),
             panel3});
}

TEST(JudgeAnalysis, ClassicReportsMatchTheExpectedFiles) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing; they
        // only fix the practice argument or drop the returned row.
        void (*fill)(Fixture&);
        std::string group;
        int event;
        int round;
    };
    const Case cases[] = {
        {"figures", FiguresEvent, "2", 0, 0},
        {"seven_judges_practice", [](Fixture& f) { SevenJudgeEvent(f, true); }, "2", 1, 5},
        {"five_practice_judges", [](Fixture& f) { FivePracticeEvent(f); }, "5", 3, 3},
        {"technical_routine", TechnicalEvent, "5", 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool evaluation : {false, true}) {
            // A new fixture for each report keeps the forms, the messages and the practice file of
            // one run out of the next.
            Fixture f;
            c.fill(f);
            JudgeAnalysisMarks marks;
            const bool built = evaluation
                                   ? BuildJudgeEvaluation(f.forms, f.competition, f.ui,
                                                          f.Pick(c.group, c.event, c.round), marks)
                                   : BuildJudgeScoreDistribution(f.forms, f.competition, f.ui,
                                                                 f.Pick(c.group, c.event, c.round));
            ASSERT_TRUE(built);
            // Each builder writes to its own form; reading the other one would show an empty
            // report.
            const ReportLayout& layout = evaluation ? f.forms.landscape : f.forms.portrait;
            ExpectGoldenAnalysis(layout, std::string("judge_") +
                                             (evaluation ? "evaluation_" : "distribution_") +
                                             c.name + ".txt");
            ExpectWholePages(layout);
            // The reports must be built without telling the user anything, even where judges are
            // unknown or practice marks are short.
            EXPECT_TRUE(f.ui.Messages().empty());
        }
    }
}

// 2022 events: a solo of two panels of five with every kind of element and a practice file,
// and a team of three judges without hybrids whose practice judges sit on positions 1, 2 and 4.
std::string Judge2022(std::initializer_list<const char*> marks) {
    // One judge's marks in the 2022 form: a single leading semicolon, then a caret after each
    // mark, so 7.00 and 7.25 give ";7.00^7.25^". Joining several results gives one group per
    // judge, whereas Marks gives one item per judge.
    std::string text = ";";
    for (const char* mark : marks) text += std::string(mark) + "^";
    return text;
}

void Solo2022Event(Fixture& f) {
    const int row =
        f.Event("2", "1", "5", "23",
                "Ref, Rex^O1^O2^O3^O4^O5^Abel, Ann^Baker, Bo^Cole, Cy^Dunn, Di^Egan, Ed^Alt, Al^"
                "Fox, Fay^Gray, Gus^Hale, Hu^Ives, Ida^Jones, Jo^^");
    f.Set(row, TimeTableCol::AwardSystem2022, "1");
    // The three counts add up to the four elements on the cards below: two TRE, one HYBRID and one
    // ACRO. Each judge on panel 1 therefore has four marks, and each judge on panel 2 has three.
    f.Set(row, TimeTableCol::Tech1, "2");
    f.Set(row, TimeTableCol::Tech2, "1");
    f.Set(row, TimeTableCol::Tech3, "1");
    f.Set(row, TimeTableCol::Factor1, "2.0");
    // Both panels carry a sixth group here, although only panel 1 names an alternate; the second
    // entry stops after five groups. The 10.00 is the one mark that needs two digits before the
    // point.
    const int a = f.Entry(
        "2", "1", "5", 1, "Aqua Club", "Smith, Ann",
        {Judge2022({"7.00", "7.25", "6.50", "8.00"}) + Judge2022({"7.25", "7.25", "7.00", "8.25"}) +
             Judge2022({"7.50", "7.00", "6.75", "8.00"}) +
             Judge2022({"7.00", "7.50", "6.50", "10.00"}) +
             Judge2022({"7.25", "7.25", "6.50", "8.00"}) +
             Judge2022({"7.00", "7.00", "7.00", "7.00"}),
         Judge2022({"7.50", "7.00", "7.25"}) + Judge2022({"7.75", "7.25", "7.25"}) +
             Judge2022({"7.50", "7.00", "7.00"}) + Judge2022({"8.25", "7.50", "7.25"}) +
             Judge2022({"7.50", "7.00", "7.25"}) + Judge2022({"7.50", "7.50", "7.50"})});
    const int b = f.Entry(
        "2", "1", "5", 2, "Seals", "Li, Mei",
        {Judge2022({"6.00", "6.25", "6.50", "6.00"}) + Judge2022({"6.25", "6.00", "6.50", "6.25"}) +
             Judge2022({"6.00", "6.00", "6.75", "6.00"}) +
             Judge2022({"6.50", "6.25", "6.50", "6.00"}) +
             Judge2022({"6.00", "6.00", "6.50", "6.00"}),
         Judge2022({"6.50", "6.00", "6.25"}) + Judge2022({"6.75", "6.25", "6.25"}) +
             Judge2022({"6.50", "6.00", "6.00"}) + Judge2022({"6.25", "6.50", "6.25"}) +
             Judge2022({"6.50", "6.00", "6.25"})});
    for (const int entry : {a, b})
        f.Card(entry, {{"TRE", "1.500"}, {"TRE", "2.000"}, {"HYBRID", "3.100"}, {"ACRO", "2.500"}});
    // A practice group joins both panels: four element marks and three impression marks, then two
    // zeros. Team1 has two such groups and Team2 one, so the reports also meet a practice position
    // without marks.
    f.Practice(
        row,
        {"[Judges]", "Judge1-1name=Trainee, Tia", "Judge2-1name=Pupil, Pat",
         "Judge1-2name=Novice, Nat", "[Scores]",
         "Team1=;7.00^7.50^6.75^8.50^7.75^7.25^7.00^0^0^;6.75^7.00^7.00^7.50^7.00^7.00^7.50^0^0^",
         "Team2=;6.25^6.00^6.50^6.25^6.75^6.00^6.25^0^0^"});
}

void Team2022Event(Fixture& f) {
    const int row = f.Event(
        "5", "3", "3", "17",
        "Ref, Rex^O1^O2^O3^O4^O5^Abel, Ann^Baker, Bo^Cole, Cy^^Fox, Fay^Gray, Gus^Hale, Hu^^");
    f.Set(row, TimeTableCol::AwardSystem2022, "1");
    f.Set(row, TimeTableCol::Tech1, "1");
    // Tech2 stays at its missing value, which leaves one TRE and one ACRO. The element marks are
    // thus two per judge, and a practice group starts with two of them before the three impression
    // marks.
    f.Set(row, TimeTableCol::Tech3, "1");
    const int a = f.Entry(
        "5", "3", "3", 1, "Aqua Club", "Smith, Ann;Brown, Eve",
        {Judge2022({"7.00", "6.50"}) + Judge2022({"7.25", "7.00"}) + Judge2022({"7.75", "7.00"}),
         Judge2022({"7.00", "7.25", "7.50"}) + Judge2022({"7.25", "7.25", "7.50"}) +
             Judge2022({"7.50", "7.25", "7.50"})});
    const int b = f.Entry(
        "5", "3", "3", 2, "Seals", "Li, Mei;Chen, Ho",
        {Judge2022({"6.00", "6.50"}) + Judge2022({"6.25", "6.50"}) + Judge2022({"6.50", "6.75"}),
         Judge2022({"6.00", "6.25", "6.50"}) + Judge2022({"6.25", "6.25", "6.50"}) +
             Judge2022({"6.50", "6.25", "6.50"})});
    for (const int entry : {a, b}) f.Card(entry, {{"TRE", "1.800"}, {"ACRO", "2.200"}});
    f.Practice(row, {"[Judges]", "Judge1-1name=Trainee, Tia", "Judge1-2name=Novice, Nat",
                     "Judge2-4name=Pupil, Pat", "[Scores]",
                     "Team1=;7.25^6.75^7.00^7.25^7.50^0^0^;7.00^6.50^7.25^7.00^7.25^0^0^",
                     "Team2=;6.25^6.50^6.25^6.25^6.50^0^0^"});
}

TEST(JudgeAnalysis, Reports2022MatchTheExpectedFiles) {
    struct Case {
        const char* name;
        void (*fill)(Fixture&);
        std::string group;
        int event;
        int round;
    };
    const Case cases[] = {{"solo_2022", Solo2022Event, "2", 1, 5},
                          {"team_2022", Team2022Event, "5", 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool evaluation : {false, true}) {
            Fixture f;
            c.fill(f);
            JudgeAnalysisMarks marks;
            const bool built = evaluation
                                   ? BuildJudgeEvaluation(f.forms, f.competition, f.ui,
                                                          f.Pick(c.group, c.event, c.round), marks)
                                   : BuildJudgeScoreDistribution(f.forms, f.competition, f.ui,
                                                                 f.Pick(c.group, c.event, c.round));
            ASSERT_TRUE(built);
            // Only the evaluation receives the marks object and sets last2022. After the
            // distribution it still has its initial false.
            EXPECT_EQ(marks.last2022, evaluation);
            const ReportLayout& layout = evaluation ? f.forms.landscape : f.forms.portrait;
            ExpectGoldenAnalysis(layout, std::string("judge_") +
                                             (evaluation ? "evaluation_" : "distribution_") +
                                             c.name + ".txt");
            ExpectWholePages(layout);
            EXPECT_TRUE(f.ui.Messages().empty());
        }
    }
}

// The evaluation with only the flagged cells: an entry without a flag is left out.
TEST(JudgeAnalysis, ExceptionsOnlyKeepsTheFlaggedEntries) {
    // The same event as in the expected-file test, built with the option on, so the two evaluation
    // files differ only by what the option leaves out.
    Fixture f;
    FivePracticeEvent(f);
    f.competition.main.Settings.ScoringRules = 0;
    JudgeAnalysisMarks marks;
    ASSERT_TRUE(BuildJudgeEvaluation(f.forms, f.competition, f.ui, f.Pick("5", 3, 3, true), marks));
    ExpectGoldenAnalysis(f.forms.landscape, "judge_evaluation_exceptions_only.txt");
    // The option is handed back to the caller in the marks object as well as applied to the text.
    EXPECT_TRUE(marks.showExceptionsOnly);
}

TEST(JudgeAnalysis, ReformatEvaluationLineKeepsFlaggedCells) {
    // The evaluation line has 39 columns in front of the judges and then cells of 20 columns, five
    // to a page. A flag is the star at offset 4 of a cell, and both sample cells are exactly 20
    // long, or the cuts would drift.
    const std::string lead(39, 'x');
    const std::string flagged = "7.5 *-1.33 1   0    ";
    const std::string plain = "7.5   0.17 2   0    ";
    struct Case {
        std::string line, expected;
    };
    // One flag changes the whole line: the other cells become 17 dashes and three blanks, missing
    // cells are padded with blanks up to five, and text after the fifth cell is dropped, as "tail"
    // shows. A line without a flag is returned as it is, not even padded.
    const Case cases[] = {
        {lead + plain + plain, lead + plain + plain},  // no flag: unchanged
        {lead + plain + flagged + plain, lead + std::string(17, '-') + "   " + flagged +
                                             std::string(17, '-') + "   " + std::string(40, ' ')},
        {lead + flagged, lead + flagged + std::string(80, ' ')},
        {lead + flagged + plain + plain + plain + plain + "tail",
         lead + flagged + RepeatString(std::string(17, '-') + "   ", 4)},
    };
    for (const Case& c : cases) EXPECT_EQ(ReformatEvaluationLine(c.line), c.expected);
}

// The statistics of one judge column against panel places and values.
std::vector<StatisticsLine> Stats(const std::vector<int>& panelPlaces,
                                  const std::vector<int>& judgePlaces,
                                  std::vector<long double> values = {},
                                  std::vector<long double> marks = {},
                                  std::vector<std::vector<long double>> panel = {}) {
    // Fills one section and one judge column directly, without a competition. An empty argument
    // means the neutral default of 7 for each entry, so a test on places has no score differences.
    // Non-empty lists need one item per entry.
    EvaluationSection section;
    section.heading = "    Panel";
    section.places = panelPlaces;
    section.values = values.empty() ? std::vector<long double>(panelPlaces.size(), 7) : values;
    section.panelMarks =
        panel.empty() ? std::vector<std::vector<long double>>(panelPlaces.size(), {7, 7}) : panel;
    EvaluationColumn column;
    // The judge number counts from 1 and picks the judge's own mark within each row of panelMarks.
    column.judge = 1;
    column.places = judgePlaces;
    column.marks = marks.empty() ? std::vector<long double>(panelPlaces.size(), 7) : marks;
    return EvaluationStatistics(section, {column}, {std::vector<int>{0}, {}, {}});
}

// The cell of the line whose label starts `label`; "" when the line has no cell.
std::string Cell(const std::vector<StatisticsLine>& lines, const std::string& label) {
    // Labels take the first 40 columns and the cell follows. The first line that starts with the
    // label wins, so callers must pass enough of it to be unique. A missing line gives a text of
    // its own, because "" is a valid result for a line without a cell.
    for (const StatisticsLine& line : lines)
        if (line.main.compare(0, label.size(), label) == 0)
            return line.main.size() > 40 ? Trim(line.main.substr(40)) : std::string{};
    return "no line " + label;
}
std::string Label(const std::vector<StatisticsLine>& lines, const std::string& start) {
    for (const StatisticsLine& line : lines)
        if (line.main.compare(0, start.size(), start) == 0) return Trim(line.main.substr(0, 40));
    return {};
}

TEST(JudgeAnalysis, EvaluationStatistics) {
    std::vector<int> ten{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<int> swapped{2, 1, 3, 4, 5, 6, 7, 8, 9, 10};
    // The judge swaps places 1 and 2, which gives two deviations of 1: the sum is 2, the average
    // over ten entries 0.20 and the largest single one 1.
    auto lines = Stats(ten, swapped);
    EXPECT_EQ(Cell(lines, "Sum of Deviations"), "2");
    EXPECT_EQ(Cell(lines, "Average of Deviations"), "0.20");
    EXPECT_EQ(Cell(lines, "Placing Accuracy"), "96.00");
    EXPECT_EQ(Cell(lines, "Single Max Deviation"), "1");
    EXPECT_EQ(Label(lines, "Top 10 Sum"), "Top 10 Sum of Deviations(10)");

    // The number in brackets is how many entries the group holds. Two entries tied on place 10
    // extend it to 11, but three tied there leave it at 10, so ties do not extend the group
    // without limit.
    EXPECT_EQ(Label(Stats({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 12}, std::vector<int>(12, 1)),
                    "Top 10 Sum"),
              "Top 10 Sum of Deviations(11)");
    EXPECT_EQ(Label(Stats({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10}, std::vector<int>(12, 1)),
                    "Top 10 Sum"),
              "Top 10 Sum of Deviations(10)");

    // Seven entries divide into thirds of 7 / 3 = 2, and the remainder goes to the bottom group:
    // 2, 2 and 3.
    lines = Stats({1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7});
    EXPECT_EQ(Label(lines, "Top 1/3 Sum"), "Top 1/3 Sum of Deviations(2)");
    EXPECT_EQ(Label(lines, "Middle 1/3 Sum"), "Middle 1/3 Sum of Deviations(2)");
    EXPECT_EQ(Label(lines, "Bottom 1/3 Sum"), "Bottom 1/3 Sum of Deviations(3)");

    // A third of six is 2, but four entries share place 1, so the top group takes all four.
    // Nothing is left for the middle, whose average is then "***", and the bottom pair is swapped,
    // giving 1 + 1 = 2.
    lines = Stats({1, 1, 1, 1, 5, 6}, {1, 1, 1, 1, 6, 5});
    EXPECT_EQ(Label(lines, "Top 1/3 Sum"), "Top 1/3 Sum of Deviations(4)");
    EXPECT_EQ(Cell(lines, "Middle 1/3 Average"), "***");
    EXPECT_EQ(Cell(lines, "Bottom 1/3 Sum"), "2");

    // With two entries a third is 2 / 3 = 0. The top and middle cells stay blank, unlike the "***"
    // of a middle group emptied by ties, and both entries count in the bottom group.
    lines = Stats({1, 2}, {2, 1});
    EXPECT_EQ(Cell(lines, "Top 1/3 Sum"), "");
    EXPECT_EQ(Cell(lines, "Middle 1/3 Average"), "");
    EXPECT_EQ(Label(lines, "Bottom 1/3 Sum"), "Bottom 1/3 Sum of Deviations(2)");
    EXPECT_EQ(Cell(lines, "Bottom 1/3 Sum"), "2");

    // No entry: every mean is "***".
    lines = Stats({}, {});
    EXPECT_EQ(Cell(lines, "Average of Deviations"), "***");
    EXPECT_EQ(Cell(lines, "Placing Accuracy"), "***");
    EXPECT_EQ(Cell(lines, "Top 10 Average"), "***");

    // Differences from the panel value: 0.25 and 0.35 below, and above.
    lines =
        Stats({1, 2, 3, 4}, {1, 2, 3, 4}, {7.25L, 7.25L, 7.35L, 7.0L}, {7.0L, 7.5L, 7.0L, 7.35L},
              std::vector<std::vector<long double>>(4, {7.0L, 7.5L}));
    // The bands exclude each other. The judge differs by -0.25, +0.25, -0.35 and +0.35, and each
    // entry is counted once: the 0.35 differences go to the very high and very low lines and not
    // also to the plain ones.
    EXPECT_EQ(Cell(lines, "Scores High > 0.2"), "1");
    EXPECT_EQ(Cell(lines, "Scores Low > 0.2"), "1");
    EXPECT_EQ(Cell(lines, "Scores Very High"), "1");
    EXPECT_EQ(Cell(lines, "Scores Very Low"), "1");

    // Judge 1 shares the lowest mark with judge 2: it counts as the low score.
    lines = Stats({1}, {1}, {7.0L}, {6.5L}, {{6.5L, 6.5L, 7.5L}});
    EXPECT_EQ(Cell(lines, "Delete as Low Score"), "1");
    EXPECT_EQ(Cell(lines, "Delete as High Score"), "0");

    // A panel value of 0.00 is not the panel's lowest: the panel range is 0.70.
    lines = Stats({1, 2, 3}, {1, 2, 3}, {7.8L, 7.1L, 0.0L}, {7.8L, 7.1L, 7.1L});
    // The judge used 7.8 down to 7.1, also 0.70, so the difference is 0.00. Had the zero counted,
    // the panel's range would have been 7.80 and the difference 7.10.
    EXPECT_EQ(Cell(lines, "Ranges of Scores Used"), "0.7");
    EXPECT_EQ(Cell(lines, "Difference from Panel Range"), "0.00");
}

// A solo of two panels of `judges` (code `code`), alternates as asked, the practice judges
// named on panel 1.
int RoutingEvent(Fixture& f, const std::string& code, int judges, int practiceJudges,
                 int alternates) {
    // The table bounds `judges` at seven. The same judges sit on both panels, and Fox, Fay is the
    // sixth, so she appears only on panels of more than five.
    const char* names[] = {"Abel, Ann", "Baker, Bo", "Cole, Cy", "Dunn, Di",
                           "Egan, Ed",  "Fox, Fay",  "Gray, Gus"};
    std::string officials = "Ref, Rex^O1^O2^O3^O4^";
    for (int panel = 0; panel < 2; ++panel) {
        for (int j = 0; j < judges; ++j) officials += std::string(names[j]) + "^";
        // `alternates` counts panels from the first: 1 gives panel 1 an alternate, 2 gives one to
        // both. The caret is written either way, since a missing slot would shift the next panel's
        // names.
        officials += panel < alternates ? "Hale, Hu^" : "^";
    }
    const int row = f.Event("2", "1", "5", code, officials);
    std::string marks = ";";
    // One mark more than there are judges, which fills the alternate's place even if nobody holds
    // it.
    for (int j = 0; j <= judges; ++j) marks += "7.0;";
    f.Entry("2", "1", "5", 1, "Aqua Club", "Smith, Ann", {marks, marks});
    std::vector<std::string> lines{"[Judges]"};
    for (int n = 1; n <= practiceJudges; ++n)
        lines.push_back("Judge1-" + std::to_string(n) + "name=Pupil, P");
    // The file names practice judges but has no scores: the routing of the columns is decided by
    // the names alone.
    f.Practice(row, lines);
    return row;
}

// The practice judges join the continuation pages when the judges, practice judges and
// alternates number 6 to 10, else they have pages of their own.
TEST(JudgeAnalysis, PracticeColumnsFollowTheColumnCount) {
    struct Case {
        std::string code;
        int judges, practice, alternates;
        bool shared;
    };
    // The sums are 5 + 3 + 2 = 10 and 7 + 2 + 0 = 9, which share pages, and 3 + 1 + 0 = 4 and 7 +
    // 5 + 0 = 12, which do not. They cover both sides of the range and its upper end.
    const Case cases[] = {
        {"1", 5, 3, 2, true}, {"3", 3, 1, 0, false}, {"0", 7, 5, 0, false}, {"0", 7, 2, 0, true}};
    for (const Case& c : cases) {
        for (const bool evaluation : {false, true}) {
            SCOPED_TRACE(c.code + " " + std::to_string(c.practice) +
                         (evaluation ? " evaluation" : ""));
            Fixture f;
            RoutingEvent(f, c.code, c.judges, c.practice, c.alternates);
            JudgeAnalysisMarks marks;
            ASSERT_TRUE(
                evaluation
                    ? BuildJudgeEvaluation(f.forms, f.competition, f.ui, f.Pick("2", 1, 5), marks)
                    : BuildJudgeScoreDistribution(f.forms, f.competition, f.ui, f.Pick("2", 1, 5)));
            const ReportLayout& layout = evaluation ? f.forms.landscape : f.forms.portrait;
            ExpectWholePages(layout);
            int practiceLines = 0;
            for (const std::string& line : layout.lines) {
                if (line.find("(PRACTICE)") == std::string::npos) continue;
                ++practiceLines;
                // A shared page shows itself in the column heads: the practice mark stands on one
                // line with an alternate or with MEX, the nation of the sixth judge, who is the
                // first to spill over to a continuation page.
                const bool withOthers = line.find("(ALT)") != std::string::npos ||
                                        line.find("MEX") != std::string::npos;
                EXPECT_EQ(withOthers, c.shared) << line;
            }
            // Guards the loop above, which would pass on a report without any practice column.
            EXPECT_GT(practiceLines, 0);
        }
    }
}

// The lines of the evaluation that name `name`.
std::vector<std::string> EntryLines(const ReportLayout& layout, const std::string& name) {
    // The entry's name starts at column 14. The length test also keeps compare from throwing on
    // shorter lines.
    std::vector<std::string> lines;
    for (const std::string& line : layout.lines)
        if (line.size() > 14 && line.compare(14, name.size(), name) == 0) lines.push_back(line);
    return lines;
}
// Judge `judge`'s cell of an evaluation line.
std::string JudgeCell(const std::string& line, int judge) {
    // Judges count from 1, and the column is the one on the page: judge 5 starts at 39 + 80 = 119.
    return line.substr(39 + 20 * (judge - 1), 20);
}

TEST(JudgeAnalysis, EvaluationValuesPlacesAndFlags) {
    Fixture f;
    f.Event("2", "1", "5", "1",
            "Ref, Rex^O1^O2^O3^O4^Abel, Ann^Baker, Bo^Cole, Cy^Dunn, Di^Egan, Ed^^");
    // Panel 2 gets only zeros, so the figures under test come from panel 1, whose section is
    // first; that is why the checks below take the first matching line of an entry.
    const std::string none = Marks({"0.0", "0.0", "0.0", "0.0", "0.0"});
    f.Entry("2", "1", "5", 1, "Aqua Club", "Aa, A",
            {Marks({"7.0", "7.5", "7.5", "8.0", "9.0"}), none});
    f.Entry("2", "1", "5", 2, "Aqua Club", "Bb, B",
            {Marks({"7.4", "7.4", "7.4", "7.4", "7.4"}), none});
    f.Entry("2", "1", "5", 3, "Aqua Club", "Cc, C",
            {Marks({"7.4", "7.4", "7.4", "7.3", "7.5"}), none});
    f.Entry("2", "1", "5", 4, "Aqua Club", "Dd, D",
            {Marks({"7.0", "7.0", "7.0", "6.7", "7.3"}), none});
    f.Entry("2", "1", "5", 5, "Aqua Club", "Ee, E",
            {Marks({"6.0", "6.0", "6.0", "5.71", "6.29"}), none});
    JudgeAnalysisMarks marks;
    ASSERT_TRUE(BuildJudgeEvaluation(f.forms, f.competition, f.ui, f.Pick("2", 1, 5), marks));
    const ReportLayout& layout = f.forms.landscape;
    const std::string a = EntryLines(layout, "Aa,A").at(0);
    // The highest and the lowest mark drop out: (7.5 + 7.5 + 8.0) / 3 = 7.67.
    EXPECT_EQ(a.substr(0, 10), "7.67  1   ");
    // The difference is the panel's value less the judge's mark, 7.67 - 9.0 = -1.33, so a generous
    // judge gets a negative one. Place 1 and deviation 0 follow.
    EXPECT_EQ(JudgeCell(a, 5), "9.0 *-1.33 1   0    ");
    EXPECT_EQ(JudgeCell(a, 2), "7.5   0.17 1   0    ");
    EXPECT_EQ(EntryLines(layout, "Bb,B").at(0).substr(0, 10), "7.40  2   ");
    EXPECT_EQ(EntryLines(layout, "Cc,C").at(0).substr(0, 10), "7.40  2   ");
    const std::string d = EntryLines(layout, "Dd,D").at(0);
    // Two entries share place 2 with 7.40, so the next one takes place 4, not 3.
    EXPECT_EQ(d.substr(0, 10), "7.00  4   ");
    // A difference of exactly 0.30 is flagged in both directions, while 0.29 in the last entry is
    // not. As 7.3 and 6.7 have no exact binary form, a bare comparison with 0.3 could lose one of
    // the two flags.
    EXPECT_EQ(JudgeCell(d, 5).substr(0, 10), "7.3 *-0.30");
    EXPECT_EQ(JudgeCell(d, 4).substr(0, 10), "6.7 * 0.30");
    const std::string e = EntryLines(layout, "Ee,E").at(0);
    EXPECT_EQ(JudgeCell(e, 5).substr(0, 10), "6.29 -0.29");
    EXPECT_EQ(JudgeCell(e, 4).substr(0, 10), "5.71  0.29");
}

TEST(JudgeAnalysis, DistributionScale) {
    struct Case {
        std::vector<std::string> firstJudge;  // judge 1's mark of each entry
        std::string top, bottom;
        size_t lines;
    };
    // The scale runs from the highest to the lowest mark in steps of 0.1: 7.5 to 7.3 makes 3
    // lines, 9.0 to 5.0 makes 41. The other judges' 0.0 marks don't stretch it.
    const Case cases[] = {{{"7.5", "7.5", "7.3"}, "7.5", "7.3", 3},
                          {{"9.0", "5.0"}, "9.0", "5.0", 41}};
    for (const Case& c : cases) {
        Fixture f;
        f.Event("2", "1", "5", "1",
                "Ref, Rex^O1^O2^O3^O4^Abel, Ann^Baker, Bo^Cole, Cy^Dunn, Di^Egan, Ed^^");
        int order = 0;
        for (const std::string& mark : c.firstJudge) {
            ++order;
            f.Entry("2", "1", "5", order, "Aqua Club", "S" + std::to_string(order) + ", A",
                    {";" + mark + ";0.0;0.0;0.0;0.0;", ";0.0;0.0;0.0;0.0;0.0;"});
        }
        ASSERT_TRUE(BuildJudgeScoreDistribution(f.forms, f.competition, f.ui, f.Pick("2", 1, 5)));
        // A scale line has five blanks and then the value at column 5, which tells it from
        // headings with four blanks.
        std::vector<std::string> scale;
        for (const std::string& line : f.forms.portrait.lines)
            if (line.size() > 10 && line.compare(0, 5, "     ") == 0 && line[5] != ' ')
                scale.push_back(line);
        // Panel 2 has no mark but zeros and still gets the full scale, because the range is taken
        // over both panels; hence twice the lines.
        ASSERT_EQ(scale.size(), 2 * c.lines);  // both panels share the scale
        EXPECT_EQ(scale.front().substr(5, 3), c.top);
        EXPECT_EQ(scale[c.lines - 1].substr(5, 3), c.bottom);
        if (c.lines == 3) {
            // Judge 1's cell: two entries at 7.5, none at 7.4 and one at 7.3. A value nobody gave
            // keeps its line with a blank count.
            EXPECT_EQ(scale[0].substr(10, 18), "  ---  2   ---    ");
            EXPECT_EQ(scale[1].substr(10, 18), "  ---      ---    ");
            EXPECT_EQ(scale[2].substr(10, 18), "  ---  1   ---    ");
            const auto duplicates = std::find(f.forms.portrait.lines.begin(),
                                              f.forms.portrait.lines.end(), "  Duplicate ");
            ASSERT_NE(duplicates, f.forms.portrait.lines.end());
            // Giving 7.5 twice counts as one duplicate.
            EXPECT_EQ((duplicates + 1)->substr(12, 18), "***  1   ***      ");
        }
    }
}

TEST(JudgeAnalysis, Spread2022DecidesTooHighAndTooLow) {
    struct Case {
        std::vector<const char*> marks;
        std::string tooHigh, tooLow;
    };
    // The marks of the three judges for one element decide. A spread of 0.50 is accepted; at 7.75
    // - 7.00 = 0.75 the highest judge is counted as too high and the lowest as too low, both at
    // once.
    const Case cases[] = {{{"7.00", "7.25", "7.50"}, "0 0 0", "0 0 0"},
                          {{"7.00", "7.25", "7.75"}, "0 0 1", "1 0 0"}};
    for (const Case& c : cases) {
        Fixture f;
        const int row = f.Event(
            "5", "3", "3", "17",
            "Ref^O1^O2^O3^O4^O5^Abel, Ann^Baker, Bo^Cole, Cy^^Fox, Fay^Gray, Gus^Hale, Hu^^");
        f.Set(row, TimeTableCol::AwardSystem2022, "1");
        f.Set(row, TimeTableCol::Tech1, "1");
        std::string elements;
        // One call per mark puts each in a group of its own, so the three marks belong to three
        // judges and not to one.
        for (const char* mark : c.marks) elements += Judge2022({mark});
        const int entry = f.Entry(
            "5", "3", "3", 1, "Aqua Club", "Smith, Ann;Brown, Eve",
            {elements, Judge2022({"7.00", "7.00", "7.00"}) + Judge2022({"7.00", "7.00", "7.00"}) +
                           Judge2022({"10.00", "7.00", "7.00"})});
        f.Card(entry, {{"TRE", "1.800"}});
        ASSERT_TRUE(BuildJudgeScoreDistribution(f.forms, f.competition, f.ui, f.Pick("5", 3, 3)));
        const std::vector<std::string>& lines = f.forms.portrait.lines;
        // Takes the first line with the label, that is the first section's, so the 10.00 among the
        // 7.00 marks on panel 2 does not disturb the expected counts. Cells are 16 wide from
        // column 8 on.
        auto cells = [&](const std::string& label) {
            const auto line = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.starts_with(label);
            });
            std::string text;
            for (size_t j = 0; j < 3; ++j)
                text += (j ? " " : "") + Trim(line->substr(8 + 16 * j, 16));
            return text;
        };
        EXPECT_EQ(cells("Too High"), c.tooHigh);
        EXPECT_EQ(cells("Too Low"), c.tooLow);
        // A mark of 10.00 shows as "10.0".
        const std::string empty = "  --      --    ";
        // The label takes six columns and each judge 16, so the count of 1 stands in the third
        // cell, for the judge who gave the 10.00.
        EXPECT_NE(
            std::find(lines.begin(), lines.end(), " 10.0 " + empty + empty + "  --  1   --    "),
            lines.end());
    }
}

TEST(JudgeAnalysis, EntryNamesKeepTheRegionWhole) {
    Fixture f;
    MainFormStore& store = f.competition.main;
    // The region is reached in two steps, from the swimmer's name to the club here and from the
    // club to its region in the club grid below, so the club names must agree in both.
    for (const auto& [club, name] :
         {std::pair{"Aqua Club", "Ab, Cd"}, std::pair{"Seals", "Abcdefg, Hij"}}) {
        std::vector<std::string> row(SwimmerCol::Count);
        row[SwimmerCol::Club] = club;
        row[SwimmerCol::Name] = name;
        store.GridCompetitors.SetRow(store.GridCompetitors.RowCount(), row);
    }
    StringGrid& clubs = f.competition.members.GridAllClubs;
    clubs = StringGrid(ClubCol::Count, 1);
    clubs.SetRow(1, {"AQ", "1", "Aqua Club", "BC"});
    clubs.SetRow(2, {"SE", "1", "Seals", "ON"});
    // The short name fits with 8 characters. The long one with its initial would need 13 of the 12
    // allowed, so the name loses the initial and "(ON)" stays complete.
    EXPECT_EQ(AnalysisEntryName(f.competition, store.GridResults, "1", "Ab, Cd", 12, true),
              "Ab,C(BC)");
    EXPECT_EQ(AnalysisEntryName(f.competition, store.GridResults, "1", "Abcdefg, Hij", 12, true),
              "Abcdefg,(ON)");
    // The swimmers' clubs lie in two regions, but only the first swimmer's is printed. At 18
    // characters the text fits in 19, so neither name is cut.
    EXPECT_EQ(
        AnalysisEntryName(f.competition, store.GridResults, "2", "Ab, Cd;Abcdefg, Hij", 19, false),
        "Ab,C/Abcdefg,H(BC)");
}

TEST(JudgeAnalysis, PickingTheEvent) {
    Fixture f;
    SevenJudgeEvent(f, false);
    JudgeAnalysisMarks marks;
    // Cancelled: nothing, no message.
    EXPECT_FALSE(BuildJudgeEvaluation(
        f.forms, f.competition, f.ui,
        [](const EventPickerSetup&) { return std::optional<EventChoice>{}; }, marks));
    EXPECT_TRUE(f.ui.Messages().empty());
    // No such event.
    EXPECT_FALSE(BuildJudgeScoreDistribution(f.forms, f.competition, f.ui, f.Pick("2", 2, 5)));
    // Exactly one message also proves that the cancelled run before it added none.
    ASSERT_EQ(f.ui.Messages().size(), 1u);
    EXPECT_EQ(f.ui.Messages()[0].text, "Could not find event");
    // A mark that is no number ends the report with the conversion error.
    f.competition.main.GridTeamComposition.SetCell(EntryCol::Panel1Marks, 1,
                                                   ";7.5;x;7.4;7.5;7.7;7.5;7.3;");
    // Row 1 is the event's first entry. The error has to leave both builders as an exception, so
    // neither may swallow it and print a report with the mark left out.
    EXPECT_THROW(BuildJudgeScoreDistribution(f.forms, f.competition, f.ui, f.Pick("2", 1, 5)),
                 ConvertError);
    EXPECT_THROW(BuildJudgeEvaluation(f.forms, f.competition, f.ui, f.Pick("2", 1, 5), marks),
                 ConvertError);
}

// A section's side tables repeat it line for line, filler included, on pages of their own; a
// page frame of no line still ends.
TEST(JudgeAnalysis, SidePagesRepeatTheSectionLineForLine) {
    // Five lines on pages of four are filled up to 8; with no page length nothing is filled and
    // the section stays at 5.
    for (const int perPage : {4, 0}) {
        std::vector<std::string> band;
        AnalysisPages pages(band, perPage, true);
        for (int i = 0; i < 5; ++i)
            pages.Add("m" + std::to_string(i), "c" + std::to_string(i), "p" + std::to_string(i));
        // Filling must come before the moves: the side tables copy the section's length, so each
        // then starts on a page of its own.
        pages.FillPage();
        pages.MoveContinuation(true);
        pages.MovePractice(true);
        const size_t section = perPage == 4 ? 8 : 5;
        // The main lines, the continuation and the practice table follow each other in the band:
        // 24 lines in all for pages of four, 15 without pages.
        ASSERT_EQ(band.size(), 3 * section);
        // The counter ends at the length of one table, not at that of the whole band.
        EXPECT_EQ(pages.Counter(), static_cast<int>(section));
        EXPECT_EQ(band[section], "c0");
        EXPECT_EQ(band[2 * section], "p0");
        EXPECT_EQ(band.back(), perPage == 4 ? " " : "p4");
    }
}

// Two totals that print alike (49.725 and 49.675 both show 49.7) share a place; judge 1, whose
// own totals separate them, places the second lower and shows a deviation of 1 there.
TEST(JudgeAnalysis, Evaluation2022TiesOnThePrintedTotal) {
    Fixture f;
    const int row =
        f.Event("2", "1", "5", "17",
                "Ref^O1^O2^O3^O4^O5^Abel, Ann^Baker, Bo^Cole, Cy^^Fox, Fay^Gray, Gus^Hale, Hu^^");
    f.Set(row, TimeTableCol::AwardSystem2022, "1");
    f.Set(row, TimeTableCol::Tech1, "1");
    f.Set(row, TimeTableCol::Factor4, "0.2");
    f.Set(row, TimeTableCol::Factor6, "1.01");
    const std::string elements = Judge2022({"7.00"}) + Judge2022({"7.00"}) + Judge2022({"7.00"});
    // Only judge 1's first impression mark differs between the entries, 7.25 against 7.50. In a
    // mean of three judges it weighs a third of what it does in the judge's own total: the panel
    // falls from 49.725 to 49.675, judge 1 from 49.725 to 49.575, which prints as 49.6.
    const std::string same = Judge2022({"7.50", "7.50", "7.50"});
    // The inner call must come first, as it creates the sheet row that the card is written to.
    f.Card(f.Entry("2", "1", "5", 1, "Aqua Club", "Aa, A", {elements, same + same + same}),
           {{"TRE", "1.000"}});
    f.Card(f.Entry("2", "1", "5", 2, "Aqua Club", "Bb, B",
                   {elements, Judge2022({"7.25", "7.50", "7.50"}) + same + same}),
           {{"TRE", "1.000"}});
    JudgeAnalysisMarks marks;
    ASSERT_TRUE(BuildJudgeEvaluation(f.forms, f.competition, f.ui, f.Pick("2", 1, 5), marks));
    const std::vector<std::string>& lines = f.forms.landscape.lines;
    const auto impression = std::find(lines.begin(), lines.end(), "    Artistic Impression");
    ASSERT_NE(impression, lines.end());
    std::vector<std::string> rows;
    // Starts at the impression heading, since the execution section before it lists the same two
    // names. Later sections may match too, so only the first two rows are used.
    for (auto line = impression; line != lines.end(); ++line)
        if (line->size() > 18 && (line->substr(14, 4) == "Aa,A" || line->substr(14, 4) == "Bb,B"))
            rows.push_back(*line);
    ASSERT_GE(rows.size(), 2u);
    // Column 6 holds the place and column 10 the starting order: both entries have place 1.
    EXPECT_EQ(rows[0].substr(0, 18), " 49.7 1   1   Aa,A");
    EXPECT_EQ(rows[1].substr(0, 18), " 49.7 1   2   Bb,B");
    EXPECT_EQ(rows[0].substr(27, 18), "    49.7  0.0     ");
    // The difference here is the judge's total less the panel's, so a lower judge shows -0.1; the
    // classic evaluation subtracts the other way round. A place deviation of zero is left blank,
    // as in the row before.
    EXPECT_EQ(rows[1].substr(27, 18), "    49.6 -0.1   1 ");
}

}  // namespace
}  // namespace tw
