#pragma once

#include <QPixmap>

namespace tw {

// The flag of a rule set, as the top strip shows it: 0 Canada, 1 Jamaica, 2 United States,
// 3 World Aquatics (a flag of waves, the federation's own emblem being no picture of ours). A rule
// set of another number has no flag (a null pixmap).
QPixmap RuleSetFlag(int scoringRules);

// Draws every flag, once a run, on whichever thread asks first (RuleSetFlag waits for it): the
// start asks on another thread while the main one gets on with the window.
void DrawRuleSetFlags();

}  // namespace tw
