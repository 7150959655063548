#pragma once

#include <string>

#include "data/competition.h"
#include "reports/list_reports.h"
#include "reports/report_forms.h"

// Reports about what each club owes and whom it brings: the financial report, club by club (or
// nation by nation).

namespace tw {

// How the system prints money: its currency symbol and thousands separator, in the bytes of the
// report's code page.
struct MoneyFormat {
    std::string symbol = "$";
    std::string thousands = ",";
};

// `amount` with the pattern "#,##0.00": "." before the decimals, the thousands separator between
// the groups, a minus sign before a negative amount.
std::string FormatAmount(long double amount, const MoneyFormat& money);

// The currency symbol followed by the amount right-aligned to 9 characters. A wider amount is
// printed whole, its column growing, rather than losing its last digits.
std::string AmountColumn(long double amount, const MoneyFormat& money);

// The financial report in the portrait layout: for every club (nation), or only those ticked in
// the club list, the club fee, each swimmer's amounts owed and paid and the balance, the club
// total, then the grand total. The fee flags are first rebuilt from the entries. A block of one
// club never straddles a page.
void BuildFinancialReport(ReportForms& forms, Competition& competition, bool selectedClubs,
                          const MoneyFormat& money, const ReportProgress& progress);

}  // namespace tw
