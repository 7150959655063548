#include "reports/coach_reports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/text_helpers.h"
#include "platform/files/temp_folder.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"
#include "reports/report_fixture.h"
#include "reports/report_pages.h"
#include "support/expected_files.h"

// The coaches summary sheet and the coaches list on the fixture competition, its entries given
// clubs, swimmers, reserves and coaches.

namespace tw {
namespace {

namespace fs = std::filesystem;

void FillEntries(Competition& competition) {
    MainFormStore& store = competition.main;
    for (int type : {1, 2, 3}) store.EventTable[static_cast<size_t>(type)].inUse = true;
    StringGrid& swimmers = store.GridCompetitors;
    const char* numbers[] = {"A-101", "A-102", "D-201", "A-103", "S-301"};
    const char* births[] = {"2012-04-01", "2013-05-02", "2012-06-03", "2011-07-04", "2012-08-05"};
    for (int row = 2; row < 7; ++row) {
        swimmers.SetCell(SwimmerCol::Number, row, numbers[row - 2]);
        swimmers.SetCell(SwimmerCol::BirthDate, row, births[row - 2]);
    }
    StringGrid& entries = store.GridTeamComposition;
    auto fill = [&](int row, const char* club, const char* members, const char* coaches,
                    const char* reserves) {
        entries.SetCell(EntryCol::Club, row, club);
        entries.SetCell(EntryCol::Swimmers, row, members);
        entries.SetCell(EntryCol::Coaches, row, coaches);
        entries.SetCell(EntryCol::Reserves, row, reserves);
    };
    // Solos of 12 and Under: Smith listed after Brown by the member lists; Roy scratched.
    fill(1, "Aqua Club", ";Smith, Ann;", ";Kim Lee;", ";;");
    fill(2, "Aqua Club", ";Brown, Eve;", ";Kim Lee;", ";;");
    fill(3, "Dolphins", std::string(";Roy, Zoé;"_w).c_str(), ";;", ";;");
    // Duets: a mixed one with a Seals swimmer, left out, and a reserve; a pre-swimmer one.
    fill(4, "Aqua Club", ";Smith, Ann;Li, Mei;", ";Kim Lee;Jo Park;", ";Brown, Eve;");
    fill(5, "Aqua Club", ";Brown, Eve;Smith, Ann;", ";Jo Park;", ";;");
    // A team entry with nobody in it, and a solo in a group the timetable does not hold.
    fill(6, "Aqua Club", ";;", ";;", ";;");
    fill(7, "Aqua Club", ";Brown, Eve;", ";;", ";;");
    entries.SetCell(EntryCol::Virtual, 2, "1");

    std::vector<CheckItem>& ticks = store.ClubList.items;
    ticks = {{"Aqua Club", true}, {"Dolphins", true}, {"Seals", false}};
}

std::vector<std::string> Sheet(Competition& competition, int linesPerPage = 49) {
    ReportForms forms;
    SetupReportPage(forms, competition, LayoutKind::Portrait, 0);
    forms.linesPerPage[0] = linesPerPage;
    forms.portrait.headingEnglish.caption = "left over";
    BuildCoachesSummarySheet(forms, competition);
    EXPECT_EQ(forms.portrait.headingEnglish.caption, "");
    return forms.portrait.lines;
}

TEST(CoachesSummarySheet, MatchesTheExpectedFile) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    FillEntries(competition);
    const std::vector<std::string> lines = Sheet(competition);
    // The grids the scoring page numbers its rows by keep their order.
    EXPECT_EQ(competition.main.GridCompetitors.Cell(SwimmerCol::Name, 2), "Smith, Ann");
    EXPECT_EQ(competition.main.GridTeamComposition.Cell(EntryCol::Swimmers, 1), ";Smith, Ann;");

    const fs::path expectedPath = fs::path(TIDEWELL_GOLDEN) / "reports" / "coaches_summary.txt";
    const std::string actual = JoinTextLines(lines);
    if (!fs::exists(expectedPath)) {
        WriteBytes(expectedPath, actual);
        FAIL() << "no expected file: written " << expectedPath << ", check it";
    }
    const std::string expected = ReadBytes(expectedPath);
    EXPECT_EQ(actual, expected) << FirstDifference(actual, expected);
}

TEST(CoachesSummarySheet, NumberingCoachesAndMembers) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    FillEntries(competition);
    const std::vector<std::string> lines = Sheet(competition);
    auto lineOf = [&](const std::string& start, size_t from = 0) -> std::string {
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].rfind(start, 0) == 0) return lines[i];
        return "(none)";
    };
    struct Case {
        std::string start;  // the line's beginning, unique on the sheet
        std::string text;   // its first 80 characters, trimmed
    } cases[] = {
        // Solos run on across the group, coaches on every line, a virtual entry marked.
        {"1.  [VT]Brown", "1.  [VT]" + PadRight("Brown Eve", 27) + " Kim Lee"},
        {"2.  Smith", "2.  " + PadRight("Smith Ann", 30) + " Kim Lee"},
        // Each duet from 1, its coaches on the first member's line only; Li Mei is a Seal.
        {"1.  Smith", "1.  " + PadRight("Smith Ann", 30) + " Kim Lee;Jo Park"},
        {"2.  [R]Brown", "2.  [R]Brown Eve"},
        {"1.  [P]Brown", "1.  [P]" + PadRight("Brown Eve", 27) + " Jo Park"},
        {"2.  [P]Smith", "2.  [P]Smith Ann"},
        {"1.  [SCR]Roy", std::string("1.  [SCR]Roy Zoé"_w)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        const std::string line = lineOf(c.start);
        ASSERT_GE(line.size(), 80u);
        EXPECT_EQ(Trim(line.substr(0, 80)), c.text);
    }
    EXPECT_EQ(lineOf("2.  Smith").substr(80), "A-101          2012   ");
    for (const std::string& line : lines) EXPECT_EQ(line.find("Li Mei"), std::string::npos);
    // Each club fills its page; the Dolphins start the second. The empty team entry leaves its
    // type's heading alone.
    ASSERT_EQ(lines.size(), 98u);
    EXPECT_EQ(lines[49], "Dolphins");
    EXPECT_EQ(lineOf("----", 19), "----" + std::string(33, ' ') + "-------" + std::string(37, ' ') +
                                      "-----   -------------  ");
    EXPECT_EQ(lines[21], "");

    // Birth dates whole when years are not asked for.
    competition.main.Settings.ReportBirthYear = false;
    const std::vector<std::string> dates = Sheet(competition);
    EXPECT_EQ(dates[49 + 5].substr(80), "D-201       2012-06-03");
}

TEST(CoachesList, ParticipatingCoachesInListOrder) {
    Competition competition;
    StringGrid& coaches = competition.members.GridAllCoaches;
    auto coach = [&](const char* club, const char* taking, const char* name, const char* level,
                     const char* number) {
        std::vector<std::string> row(CoachCol::Count);
        row[CoachCol::Club] = club;
        row[CoachCol::Participating] = taking;
        row[CoachCol::Name] = name;
        row[CoachCol::Level] = level;
        row[CoachCol::Certification] = number;
        coaches.SetRow(coaches.RowCount(), row);
    };
    coach("Aqua Club", "1", "Lee, Kim", "Level 3", "C-77");
    coach("Dolphins", "0", "Park, Jo", "Level 2", "C-12");
    coach("Seals", "1", "Wu, Fang", "", "");
    ReportForms forms;
    EXPECT_TRUE(BuildCoachesList(forms, competition));
    EXPECT_EQ(forms.portrait.headingEnglish.caption,
              "#    Coach                              Club                              "
              "Level                #          ");
    EXPECT_EQ(forms.portrait.lines,
              (std::vector<std::string>{
                  "1.   Lee Kim                            Aqua Club                         "
                  "Level 3              C-77      ",
                  "2.   Wu Fang                            Seals" + std::string(60, ' ')}));
}

}  // namespace
}  // namespace tw
