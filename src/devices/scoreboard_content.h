#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devices/scoreboard_page.h"
#include "platform/dialogs/ui.h"

// Free scoreboard content: twelve rows of forty characters typed cell by cell, aligned a row at
// a time, and kept as named templates of the data folder.

namespace tw {

enum class RowAlignment { Left, Center, Right };

class ScoreboardContent {
public:
    using Rows = std::array<std::string, kTemplateRows>;

    // Row 1-12, column 1-40; a cell holds one character or nothing.
    const std::string& Cell(int row, int column) const;
    void SetCell(int row, int column, std::string text);

    int CursorRow() const { return cursorRow_; }
    int CursorColumn() const { return cursorColumn_; }
    void MoveCursor(int row, int column);

    // A key was released in the cell under the cursor: the cell keeps its last character, and
    // the cursor moves one cell on (from column 40 to the next row, from row 12 to row 1) unless
    // the key only moves about (`movesOn` false).
    void KeyReleased(bool movesOn);

    // The forty characters of a row, a blank for each empty cell.
    std::string RowText(int row) const;
    Rows RowTexts() const;
    // The cursor's row trimmed and put left, centred (equal blanks each side) or right.
    void Align(RowAlignment alignment);
    // Rows from lines 4 to 15 of a template or page text, each cut to 40 characters; rows the
    // text does not reach keep what they held.
    void LoadPage(std::string_view fileText);
    void SetRows(const Rows& rows);

private:
    std::array<std::array<std::string, kTemplateColumns>, kTemplateRows> cells_;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
};

// The file a template name typed by the operator (a text of `codePage`) is kept in: named on
// disk as every export names its files from a text (DiskFileName).
std::filesystem::path TemplateFileFor(const std::filesystem::path& dataFolder,
                                      std::string_view typedName, CodePage codePage);

// Asks for a template name (`caption`, `prompt`, `proposed`) and writes `text` as that template,
// asking before an existing one is replaced. The name saved as TemplateNames shows it, or
// nothing when the operator cancelled, typed nothing, kept the old file or the file could not
// be written (each told).
std::optional<std::string> SaveTemplateAs(Ui& ui, const std::filesystem::path& dataFolder,
                                          CodePage codePage, const Bilingual& caption,
                                          const Bilingual& prompt, std::string_view proposed,
                                          std::string_view text);

// Deletes the template file `file` (TemplatePath). A file that is gone, or a folder in its
// place, is not deleted: the result names the file and why.
FileResult DeleteTemplate(const std::filesystem::path& file);

}  // namespace tw
