#pragma once

#include <string>

#include "data/competition.h"

// Steps of the main window's commands that other units of the program will carry out. Each is
// called where the command needs it; for now each does nothing.

namespace tw {

// The team builder of one event (age-group number, event-type and round-type codes), shown
// modally: its entries, teams and start order.
void OpenTeamBuilder(Competition& competition, const std::string& group, const std::string& event,
                     const std::string& round, bool use2022, bool figures);

}  // namespace tw
