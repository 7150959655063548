/*
 * Prints what the clubs owe as text lines of the portrait layout, and turns amounts into the money
 * text those lines use. BuildFinancialReport has the finance view rebuilt before it reads a fee
 * flag, then walks the club grid and gathers each club's swimmers by comparing trimmed keys.
 * SwimmerFees adds the amounts whose flags are set, once for the owed half of a swimmer's flag
 * string and once for the paid half. The sums climb from swimmer to club to grand total, and
 * AmountsColumns prints them at each level so that the three money columns line up.
 */
#include "reports/club_reports.h"

#include <cmath>
#include <string>
#include <string_view>

#include "data/competitor_views.h"
#include "data/grid_layouts.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"

namespace tw {
namespace {

constexpr int kClubFee = 9;
constexpr int kAmountWidth = 9;


// A fee flag: a string cut short counts its missing characters as "0".
bool FlagSet(const std::string& flags, int position) {
    return static_cast<size_t>(position) < flags.size() &&
           flags[static_cast<size_t>(position)] == '1';
}

// The amounts of the fees whose flag is set, starting at `from` in the flag string; the club
// fee is the club's, not a swimmer's.
long double SwimmerFees(const FeeTableType& fees, const std::string& flags, int from) {
    long double sum = 0;
    // Fee n sits at position from + n - 1: fee 3 is read at 2 in the owed half and at kFeeCount +
    // 2 in the paid half. The club fee is skipped but keeps its position, so the fees after it do
    // not shift.
    for (int fee = 1; fee <= kFeeCount; ++fee)
        if (fee != kClubFee && FlagSet(flags, from + fee - 1)) sum += fees[fee].amount;
    return sum;
}

std::string AmountsColumns(long double owed, long double paid, const MoneyFormat& money) {
    return AmountColumn(owed, money) + Blanks(3) + AmountColumn(paid, money) + Blanks(3) +
           AmountColumn(owed - paid, money);
}

}  // namespace

std::string FormatAmount(long double amount, const MoneyFormat& money) {
    // Rounding to whole cents comes first and the sign is chosen from the cents, so -0.004 prints
    // as 0.00 without a minus.
    const long long cents = std::llround(std::fabs(amount) * 100.0L);
    const std::string units = std::to_string(cents / 100);
    std::string text = cents > 0 && amount < 0 ? "-" : "";
    for (size_t i = 0; i < units.size(); ++i) {
        // A separator goes before a digit when the digits left, itself included, are a multiple of
        // three: 1234567 gets one at i = 1 (6 left) and at i = 4 (3 left), giving 1,234,567.
        if (i > 0 && (units.size() - i) % 3 == 0) text += money.thousands;
        text += units[i];
    }
    const long long hundredths = cents % 100;
    // std::to_string writes a single digit below 10, so 5 hundredths need the extra zero: .05, not
    // .5.
    text += hundredths < 10 ? ".0" : ".";
    text += std::to_string(hundredths);
    return text;
}

std::string AmountColumn(long double amount, const MoneyFormat& money) {
    const std::string text = FormatAmount(amount, money);
    return money.symbol +
           (static_cast<int>(text.size()) >= kAmountWidth ? text : PadLeft(text, kAmountWidth));
}

void BuildFinancialReport(ReportForms& forms, Competition& competition, bool selectedClubs,
                          const MoneyFormat& money, const ReportProgress& progress) {
    BuildFinanceView(competition);
    const MainFormStore& store = competition.main;
    const CompetitionSettings& settings = store.Settings;
    const bool byNation = settings.CountryMode == 1;
    const int language = settings.OutputFormat;
    const std::string word = TranslateLabel(language, byNation ? "Nation" : "Club");
    ReportLayout& layout = forms.portrait;
    const int perPage = std::max(1, forms.LinesPerPage(LayoutKind::Portrait));

    auto heading = [](int lang) {
        return PadRight(TranslateLabel(lang, "Type"), 13) +
               PadRight(TranslateLabel(lang, "Name"), 30) + Blanks(4) +
               PadRight(TranslateLabel(lang, "Amount"), 12) +
               PadRight(TranslateLabel(lang, "Paid"), 12) +
               PadRight(TranslateLabel(lang, "Balance"), 12);
    };
    layout.headingEnglish.caption = heading(language);
    layout.headingFrench.caption = heading(ReportLanguage::French);

    const FeeTableType& fees = store.FeeTable;
    const long double clubFee = fees[kClubFee].amount;
    const StringGrid& competitors = store.GridCompetitors;
    const StringGrid& clubs = store.GridClubList;
    const std::vector<CheckItem>& ticks = store.ClubList.items;
    const int keyColumn = byNation ? SwimmerCol::Country : SwimmerCol::Club;
    const std::string swimmerLabel = PadRight(TranslateLabel(language, "Swimmer"), 13);
    const std::string totalLabel = PadRight(word + " " + TranslateLabel(language, "Total"), 13);

    // The key of each swimmer, trimmed once rather than once for every club.
    std::vector<std::string> keys(static_cast<size_t>(std::max(0, competitors.RowCount())));
    for (int row = kFirstCompetitorRow; row < competitors.RowCount(); ++row)
        keys[static_cast<size_t>(row)] = Trim(competitors.Cell(keyColumn, row));

    long double grandOwed = 0;
    long double grandPaid = 0;
    int listed = 0;
    const int progressMaximum = std::max(1, competitors.RowCount() - 1);
    for (int club = 1; club < clubs.RowCount(); ++club) {
        // Item 0 of the tick list belongs to grid row 1. With selectedClubs set, a club that has
        // no item counts as unticked.
        const size_t tick = static_cast<size_t>(club - 1);
        if (selectedClubs && (tick >= ticks.size() || !ticks[tick].ticked)) continue;
        const std::string key = Trim(clubs.Cell(ClubListCol::Key, club));
        std::vector<int> members;
        for (int row = kFirstCompetitorRow; row < competitors.RowCount(); ++row)
            if (keys[static_cast<size_t>(row)] == key) members.push_back(row);

        // The 4 are the club heading, the blank line, the total and the closing blank; a club fee
        // adds one more. Six swimmers and a club fee make 11. A line added to the block below has
        // to be counted here too.
        const int blockSize = static_cast<int>(members.size()) + 4 + (clubFee > 0 ? 1 : 0);
        KeepBlockOnPage(layout.lines, blockSize, perPage);

        const std::string clubText =
            PadRight(clubs.Cell(byNation ? ClubListCol::Other : ClubListCol::Key, club), 30);
        layout.lines.push_back(PadRight(word, 13) + clubText);
        long double owed = 0;
        long double paid = 0;
        if (clubFee > 0) {
            layout.lines.push_back(PadRight(fees[kClubFee].name, 13) + Blanks(30) +
                                   AmountsColumns(clubFee, clubFee, money));
            // Counted as owed and as paid, the club fee raises both totals and leaves the balance
            // unchanged.
            owed += clubFee;
            paid += clubFee;
        }
        for (int row : members) {
            const std::string& flags = competitors.Cell(SwimmerCol::FeeFlags, row);
            const long double swimmerOwed = SwimmerFees(fees, flags, 0);
            const long double swimmerPaid = SwimmerFees(fees, flags, kFeeCount);
            layout.lines.push_back(
                swimmerLabel +
                PadRight(ReplaceAll(",", "", competitors.Cell(SwimmerCol::Name, row)), 30) +
                AmountsColumns(swimmerOwed, swimmerPaid, money));
            owed += swimmerOwed;
            paid += swimmerPaid;
            if (progress) progress(++listed, progressMaximum);
        }
        layout.lines.emplace_back();
        layout.lines.push_back(totalLabel + clubText + AmountsColumns(owed, paid, money));
        layout.lines.emplace_back();
        grandOwed += owed;
        grandPaid += paid;
    }
    // 43 is 13 + 30, the two text columns of the lines above, so the amounts start in the same
    // place.
    layout.lines.push_back(PadRight(TranslateLabel(language, "Grand Total"), 43) +
                           AmountsColumns(grandOwed, grandPaid, money));
}

}  // namespace tw
