#pragma once

#include <string>

#include "data/competition.h"

// Steps of the main window's commands that other units of the program will carry out. Each is
// called where the command needs it; for now each does nothing.

namespace tw {

// Copies the meet-info and settings files just saved under names stamped with the time.
void MakeSafetyCopies(const Competition& competition);

}  // namespace tw
