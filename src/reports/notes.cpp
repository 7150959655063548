/*
 * Turns a notes file into one string and back, and works out where the notes window's buttons go.
 */
#include "reports/notes.h"

#include <vector>

#include "platform/text/text_file.h"

namespace tw {

std::optional<std::string> ReadNotes(const std::filesystem::path& file, int* error) {
    std::optional<std::vector<std::string>> lines = ReadTextLines(file, error);
    if (!lines) return std::nullopt;
    std::string notes;
    for (size_t i = 0; i < lines->size(); ++i) {
        if (i > 0) notes += '\n';
        notes += (*lines)[i];
    }
    return notes;
}

FileResult WriteNotes(const std::filesystem::path& file, std::string_view notes) {
    std::vector<std::string> lines;
    // Empty notes give no lines at all; without this test they would give one empty line.
    if (!notes.empty()) {
        size_t start = 0;
        for (size_t end; (end = notes.find('\n', start)) != std::string_view::npos; start = end + 1)
            lines.emplace_back(notes.substr(start, end - start));
        lines.emplace_back(notes.substr(start));
    }
    return WriteTextLines(file, lines);
}

// With 308 and 75, ok is 150 / 3 = 50 and cancel is 175, so the two outer gaps and the middle one
// are 50 each, with 8 set aside on the right.
NotesButtonLefts PlaceNotesButtons(int windowWidth, int buttonWidth) {
    NotesButtonLefts lefts;
    lefts.ok = (windowWidth - 2 * buttonWidth - 8) / 3;
    lefts.cancel = windowWidth - buttonWidth - lefts.ok - 8;
    return lefts;
}

}  // namespace tw
