#pragma once

#include "data/competition.h"

// The Swimmers page's views of the competitors (GridCompetitors).

namespace tw {

// Brings the due flags of competitor row `row` up to date from its entries and stores the
// fee flags back to the participating swimmer.
void UpdateFeeFlags(Competition& competition, int row);
// Sorts the competitors by `column` and keeps that choice as the competitor order.
void SortCompetitors(Competition& competition, int column);

}  // namespace tw
