#include "data/competitor_views.h"

namespace tw {

// Not written yet: until they are, the competitors keep the flags and order they were built with.

void UpdateFeeFlags(Competition&, int) {}

void SortCompetitors(Competition&, int) {}

}  // namespace tw
