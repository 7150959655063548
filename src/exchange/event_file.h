#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dialogs/ui.h"
#include "platform/grid/string_grid.h"
#include "platform/ini/ini_file.h"
#include "platform/text/codepage.h"

// The event file: every cell of the scoring grid of the event being scored and, for each entry,
// its score, time, penalty and points cells, as ini-like text ("\Exports\Events\" + the event's
// safe name + ".evt"), read back into the same event on another computer.

namespace tw {

inline constexpr std::string_view kEventExportFolder = "\\Exports\\Events\\";
inline constexpr std::string_view kEventImportFolder = "\\Imports\\Events\\";

// The event text of the Scoring page's list, a text of `codePage` (the competition's), made a
// file name, with ".evt". The functions below name and show the file the same way.
std::string EventFileName(std::string_view eventText, CodePage codePage);

// The file's text; nothing when a scoring row's column 0 names no entry row.
std::optional<std::string> EventFileText(std::string_view eventText, const StringGrid& scoring,
                                         const StringGrid& teams);

// Writes the event file into `folder`. `automatic` (the export after each routine) keeps the
// previous file as ".evb". The message on failure.
std::optional<Bilingual> ExportEventFile(const std::filesystem::path& folder, bool automatic,
                                         std::string_view eventText, const StringGrid& scoring,
                                         const StringGrid& teams, CodePage codePage);

// An event file read and checked against the event before anything changes.
struct EventFileCheck {
    std::optional<Bilingual> refusal;
    IniFile file;
    int rows = 0;
    int cols = 0;
    // The first scoring row whose entry name (column 2) differs from the file's.
    std::optional<int> differentName;
};
// `path` is the file of the chosen event in the import folder.
EventFileCheck CheckEventFile(const std::filesystem::path& path, std::string_view eventText,
                              const StringGrid& scoring, const StringGrid& teams,
                              CodePage codePage);
// The question for `check.differentName`.
Bilingual DifferentNameQuestion(const EventFileCheck& check, const StringGrid& scoring);
// Takes a checked file's cells into the scoring grid and the entries.
void ApplyEventFile(const EventFileCheck& check, StringGrid& scoring, StringGrid& teams);

}  // namespace tw
