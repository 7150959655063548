#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/dialogs/ui.h"
#include "platform/files/atomic_write.h"

// Safety copies: the meet-info and settings files copied beside themselves under names stamped
// with the local time to the minute ("meetinfo 2024-05-01-14-30.twshavel",
// "HavelTidewell 2024-05-01-14-30.ini"), and one such copy put back.

namespace tw {

// The local time now; tests give their own.
using LocalClock = std::function<std::tm()>;
std::tm LocalTimeNow();

// "yyyy-mm-dd-hh-nn".
std::string SafetyStamp(const std::tm& time);

// Copies the two files as they are on the disk, each under the time its copy is made; a copy of
// the same minute is replaced. True when both copies were made.
bool MakeSafetyCopies(const std::filesystem::path& dataFolder, const LocalClock& clock);

// The settings copy that belongs with a chosen meet-info copy: "HavelTidewell " + the 16
// characters of its name after "meetinfo " + ".ini", in the chosen file's folder.
std::filesystem::path SafetySettingsPartner(const std::filesystem::path& chosen);

// Puts the chosen meet-info copy (and its settings partner when there is one) back over the
// current files, after a safety copy of the current files under the current time. Both chosen
// files are read before that copy is made, so a copy of this very minute restores what it held.
// On failure the message says what could not be read or written.
std::optional<Bilingual> RestoreSafetyBackup(const std::filesystem::path& dataFolder,
                                             const std::filesystem::path& chosen,
                                             const LocalClock& clock);

}  // namespace tw
