#pragma once

#include "data/competition.h"

// The medal table, counted afresh from the ranks that scoring stored: per swimmer in the
// Swimmers page's medals view (GridCompetitorsMedals) and per club, or nation, in GridPointList,
// which the medals-by-club report prints. Medal rounds are the finals of every kind and the
// figures; preliminary rounds give none. A medal is worth 3, 2 or 1 points.

namespace tw {

// Fills the medals view's event columns, details and points and the point list, then orders the
// swimmers by points, highest first. The view's rows and identity columns are set already
// (BuildMedalsView); the point list has one row per row of GridClubList below its heading.
//
// An entry wins a medal when it is scored and ranked 1 to 3; tied entries each win the medal of
// their shared rank. Its swimmers (and, with ReserveMedals, its reserves) get the place in the
// column of the event type, or "*" for a medal round swum without one, several rounds joined
// by "/"; only the first two rounds of an event type count points. Names without a competitor
// row, and clubs without a point-list row, are passed over.
void CountMedalsAndPoints(Competition& competition);

}  // namespace tw
