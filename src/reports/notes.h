#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/atomic_write.h"

// The notes the recorder keeps with the competition: plain windows-1252 text, one line of the
// notes a line of the file.

namespace tw {

// The notes of a file as the notes window shows them, lines joined by "\n"; nothing when the
// file cannot be read (`error` set as for ReadFileBytes).
std::optional<std::string> ReadNotes(const std::filesystem::path& file, int* error = nullptr);

// Writes the notes (lines separated by "\n") aside, then over the file.
FileResult WriteNotes(const std::filesystem::path& file, std::string_view notes);

// Where the notes window's two buttons stand in its bottom panel: "OK" a third of the free width
// in, "Cancel" as far from the right edge.
struct NotesButtonLefts {
    int ok = 0;
    int cancel = 0;
};
NotesButtonLefts PlaceNotesButtons(int windowWidth, int buttonWidth);

}  // namespace tw
