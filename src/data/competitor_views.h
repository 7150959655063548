#pragma once

#include "data/competition.h"

// The Swimmers page's views of the competitors (GridCompetitors, swimmers from row 2): the
// age-group tabs, the order, the fees view and the fee flags kept per swimmer, the preview of
// a competitor's entry, and the club (or nation) list of the Reports page. Sizes are pixels.

namespace tw {

inline constexpr int kGroupTabWidth = 110;
inline constexpr int kFinanceFeeColWidth = 60;  // the fees view's Due, Paid and Balance columns
inline constexpr int kMedalsTotalColWidth = 30;  // the medals view's points column

// The age-group tabs, the event columns' widths (event types not in use are hidden) and the
// tab sizes. The selected tab stays selected while it still exists.
void BuildCompetitorGroupTabs(Competition& competition);
// The tabs, then the view of the selected view tab.
void RefreshCompetitorViews(Competition& competition);
// Whether a swimmer of age group `level` (the group's reporting name) shows under the chosen
// age-group tab; the reports of the Swimmers page leave out the swimmers it hides.
bool GroupTabShows(const CompetitorPageView& view, std::string_view level);
// GridCompetitorsMedals afresh: the competitors' identity columns (0 to 8) and headings, the
// points column headed "Total", then the medals counted from the stored ranks
// (CountMedalsAndPoints). The view shows the competitors' column widths, kMedalsTotalColWidth
// for the points and hides the details columns; its add line (row 1) is hidden.
void BuildMedalsView(Competition& competition);

// Sorts the competitors by what `column` shows and keeps that choice as the competitor order:
// the name (0), club and name (2), level, club and name (6), the cell itself (1, 3 to 5), or,
// for an event column, the swimmers entered first, each part by level and name. Other
// columns keep the order.
void SortCompetitors(Competition& competition, int column);

// GridClubList and the check list of the distinct clubs (CountryMode 0) or nations (1).
void BuildClubList(Competition& competition);

// The first participant row of GridCompetitors whose name, trimmed, is exactly `name`; 0 when
// none is. The store keeps an index of the names, built again after the grid changed.
int CompetitorRow(MainFormStore& store, std::string_view name);
// The club-or-nation word in the report language and the width of the column that shows it.
void SetClubNationCaption(Competition& competition);

// GridCompetitorsFinance: the fee flags of each competitor, due, paid and both.
void BuildFinanceView(Competition& competition);
// The fee flags of swimmer row `row` of `grid` (a competitor or member grid): the due flag of
// each entry fee from the row's entry flags, then its stored flags of the other fees.
std::string FeeFlagsOf(const StringGrid& grid, int row);
// Brings the due flags of every competitor up to date from its entries and copies the fee
// flags to the first participating swimmer of the same name, club and level, if there is one.
void UpdateFeeFlags(Competition& competition);

// GridTeamPreview: the entries of the competitor of `row` in the event of `column`, shown
// only for an entered event other than Figures.
void ShowTeamPreview(Competition& competition, int row, int column);

// Enables the team builder's instance number and resets it to 1 below the Instances setting.
void PrepareTeamInstances(Competition& competition);

}  // namespace tw
