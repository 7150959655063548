#include "reports/club_reports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "platform/files/temp_folder.h"
#include "platform/text/text_file.h"
#include "reports/report_fixture.h"
#include "reports/report_pages.h"
#include "support/golden_text.h"

// The financial report on the fixture competition with fees: amounts as the locale prints them,
// the club blocks, their totals and their pages.

namespace tw {
namespace {

namespace fs = std::filesystem;

TEST(FinancialReport, AmountsInTheSystemsMoneyFormat) {
    struct Case {
        long double amount;
        MoneyFormat money;
        std::string column;
    };
    const std::vector<Case> cases = {
        {0, {}, "$     0.00"},
        {1250, {}, "$ 1,250.00"},
        {1250, {"EUR", "."}, "EUR 1.250.00"},
        {-12.5, {}, "$   -12.50"},
        {999999.995L, {}, "$1,000,000.00"},
        {123456.78L, {}, "$123,456.78"},  // whole: the column grows
        {-0.001L, {}, "$     0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(AmountColumn(c.amount, c.money), c.column);
    }
}

// The fixture with fees: Figures 25, Solo 40, the club fee 100, late fee 10.
void FillFees(Competition& competition) {
    FeeTableType& fees = competition.main.FeeTable;
    const char* names[] = {"Figures", "Solo",      "Duet",       "Team",     "Combo",
                           "Trio",    "Highlight", "Mixed Duet", "Club Fee", "Late Fees"};
    for (int fee = 1; fee <= kFeeCount; ++fee) fees[fee].name = names[fee - 1];
    fees[1].amount = 25;
    fees[2].amount = 40;
    fees[9].amount = 100;
    fees[10].amount = 10;
    StringGrid& swimmers = competition.main.GridCompetitors;
    auto set = [&](int row, int eventType, std::string paidAndLate) {
        if (eventType >= 0) swimmers.SetCell(SwimmerCol::FirstEntryFlag + eventType, row, "1");
        swimmers.SetCell(SwimmerCol::FeeFlags, row, std::move(paidAndLate));
    };
    // Smith: figures and solo due, late, figures paid.
    swimmers.SetCell(SwimmerCol::FirstEntryFlag, 2, "1");
    set(2, 1, "00000000011000000000");
    // Brown: nothing due, solo paid: a negative balance.
    set(3, -1, "00000000000100000000");
    // Roy: a short flag string, nothing set.
    set(4, -1, "0000");
    set(6, 0, "00000000001000000000");
}

std::vector<std::string> Build(Competition& competition, bool selected, int linesPerPage = 49) {
    ReportForms forms;
    SetupReportPage(forms, competition, LayoutKind::Portrait, 0);
    forms.linesPerPage[0] = linesPerPage;
    BuildFinancialReport(forms, competition, selected, {}, nullptr);
    return forms.portrait.lines;
}

TEST(FinancialReport, MatchesTheExpectedFile) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    FillFees(competition);
    ReportForms forms;
    SetupReportPage(forms, competition, LayoutKind::Portrait, 0);
    forms.linesPerPage[0] = 49;
    int steps = 0;
    BuildFinancialReport(forms, competition, false, {}, [&](int, int maximum) {
        ++steps;
        EXPECT_EQ(maximum, competition.main.GridCompetitors.RowCount() - 1);
    });
    EXPECT_EQ(steps, 5);  // one a swimmer listed
    EXPECT_EQ(
        forms.portrait.headingEnglish.caption,
        "Type         Name                              Amount      Paid        Balance     ");

    ExpectGoldenText(JoinTextLines(forms.portrait.lines),
                     fs::path(TIDEWELL_GOLDEN) / "reports" / "financial.txt");
}

TEST(FinancialReport, ClubFeeSelectionAndPages) {
    TempFolder data;
    Competition competition;
    FillReportFixture(competition, data.Path());
    FillFees(competition);
    std::vector<CheckItem>& ticks = competition.main.ClubList.items;
    ticks.assign(3, CheckItem{});
    for (size_t i = 0; i < ticks.size(); ++i)
        ticks[i].text = competition.main.GridClubList.Cell(0, static_cast<int>(i) + 1);

    // No club ticked: the grand total alone, all zero.
    EXPECT_EQ(
        Build(competition, true),
        std::vector<std::string>{
            "Grand Total                                $     0.00   $     0.00   $     0.00"});

    // Dolphins alone, without a club fee: header, Roy at zero, blank, total, blank, grand total.
    ticks[1].ticked = true;
    competition.main.FeeTable[9].amount = 0;
    const std::vector<std::string> dolphins = Build(competition, true);
    ASSERT_EQ(dolphins.size(), 6u);
    EXPECT_EQ(dolphins[1], std::string("Swimmer      Roy Zoé                       "_w) +
                               "$     0.00   $     0.00   $     0.00");

    // Nine lines a page: the Aqua Club's block (8 lines with the club fee) fills the first page
    // but one line, the Dolphins' (6) starts the second, and the Seals' (6), which would cross
    // its end, the third.
    competition.main.FeeTable[9].amount = 100;
    const std::vector<std::string> paged = Build(competition, false, 9);
    ASSERT_EQ(paged.size(), 25u);
    EXPECT_EQ(paged[0].substr(0, 17), "Club         Aqua");
    EXPECT_EQ(paged[8], " ");
    EXPECT_EQ(paged[9].substr(0, 17), "Club         Dolp");
    for (size_t blank : {15u, 16u, 17u}) EXPECT_EQ(paged[blank], " ");
    EXPECT_EQ(paged[18].substr(0, 17), "Club         Seal");
    EXPECT_EQ(paged[24].substr(0, 11), "Grand Total");
}

}  // namespace
}  // namespace tw
