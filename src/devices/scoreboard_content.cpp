/*
 * Keeps the operator's free text as one small string per cell with a one-based cursor, and stores
 * texts as template files. Typing lands in the cell under the cursor and KeyReleased settles it;
 * Align, LoadPage and SetRows rewrite whole rows, one byte to a cell. RowText turns a row back
 * into fixed-width text, which Align reads before it writes the row again. The file functions
 * share no state with the class and work on the text or path handed to them.
 */
#include "devices/scoreboard_content.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "data/competition_files.h"
#include "data/text_helpers.h"
#include "platform/files/atomic_write.h"
#include "platform/files/data_path.h"
#include "platform/text/text_file.h"

namespace tw {

namespace {

// Clamping keeps the array access in range for a row or column out of bounds: with a count of 40,
// 0 gives index 0 and 41 gives 39.
size_t Index(int value, int count) { return static_cast<size_t>(std::clamp(value, 1, count) - 1); }

}  // namespace

const std::string& ScoreboardContent::Cell(int row, int column) const {
    return cells_[Index(row, kTemplateRows)][Index(column, kTemplateColumns)];
}

void ScoreboardContent::SetCell(int row, int column, std::string text) {
    cells_[Index(row, kTemplateRows)][Index(column, kTemplateColumns)] = std::move(text);
}

void ScoreboardContent::MoveCursor(int row, int column) {
    cursorRow_ = std::clamp(row, 1, kTemplateRows);
    cursorColumn_ = std::clamp(column, 1, kTemplateColumns);
}

void ScoreboardContent::KeyReleased(bool movesOn) {
    std::string& cell =
        cells_[Index(cursorRow_, kTemplateRows)][Index(cursorColumn_, kTemplateColumns)];
    // Typing over a filled cell leaves "AB", which becomes "B". The size test also keeps an empty
    // cell out of the unsigned subtraction.
    if (cell.size() > 1) cell.erase(0, cell.size() - 1);
    if (!movesOn) return;
    if (++cursorColumn_ > kTemplateColumns) {
        cursorColumn_ = 1;
        if (++cursorRow_ > kTemplateRows) cursorRow_ = 1;
    }
}

// A cell with more than one character gives only its first, so the text has 40 characters whatever
// the cells hold; Align counts on that.
std::string ScoreboardContent::RowText(int row) const {
    std::string text;
    for (const std::string& cell : cells_[Index(row, kTemplateRows)])
        text += cell.empty() ? ' ' : cell.front();
    return text;
}

ScoreboardContent::Rows ScoreboardContent::RowTexts() const {
    Rows rows;
    for (int row = 1; row <= kTemplateRows; ++row) rows[Index(row, kTemplateRows)] = RowText(row);
    return rows;
}

void ScoreboardContent::Align(RowAlignment alignment) {
    const std::string text = Trim(RowText(cursorRow_));
    std::string aligned;
    switch (alignment) {
        case RowAlignment::Left:
            aligned = PadRight(text, kTemplateColumns);
            break;
        case RowAlignment::Right:
            aligned = PadLeft(text, kTemplateColumns);
            break;
        case RowAlignment::Center: {
            // The trimmed text has at most 40 characters, so the subtraction cannot wrap. An odd
            // rest is halved downwards: 5 characters get 17 blanks each side, 39 in all, and the
            // last cell is left empty.
            const std::string side((kTemplateColumns - text.size()) / 2, ' ');
            aligned = side + text + side;
            break;
        }
    }
    auto& cells = cells_[Index(cursorRow_, kTemplateRows)];
    for (size_t c = 0; c < cells.size(); ++c)
        cells[c] = c < aligned.size() ? std::string(1, aligned[c]) : std::string();
}

void ScoreboardContent::LoadPage(std::string_view fileText) {
    const std::vector<std::string> rows = PageRows(fileText);
    // PageRows gives at most 12 rows, so `r` stays inside the grid. A short row empties the cells
    // to its right.
    for (size_t r = 0; r < rows.size(); ++r) {
        auto& cells = cells_[r];
        for (size_t c = 0; c < cells.size(); ++c)
            cells[c] = c < rows[r].size() ? std::string(1, rows[r][c]) : std::string();
    }
}

void ScoreboardContent::SetRows(const Rows& rows) {
    for (size_t r = 0; r < rows.size(); ++r) {
        auto& cells = cells_[r];
        for (size_t c = 0; c < cells.size(); ++c)
            cells[c] = c < rows[r].size() ? std::string(1, rows[r][c]) : std::string();
    }
}

std::filesystem::path TemplateFileFor(const std::filesystem::path& dataFolder,
                                      std::string_view typedName, CodePage codePage) {
    const std::filesystem::path folder = DataPath(dataFolder, std::string(kTemplateFolder));
    const std::string name = DiskFileName(typedName, ".txt", codePage);
    return JoinSafeName(folder, name).value_or(folder / name);
}

std::optional<std::string> SaveTemplateAs(Ui& ui, const std::filesystem::path& dataFolder,
                                          CodePage codePage, const Bilingual& caption,
                                          const Bilingual& prompt, std::string_view proposed,
                                          std::string_view text) {
    const std::optional<std::string> typed = ui.InputText(caption, prompt, proposed);
    if (!typed || typed->empty()) return std::nullopt;
    const std::filesystem::path file = TemplateFileFor(dataFolder, *typed, codePage);
    if (Exists(file) && ui.Ask("File already exists, overwrite", Buttons::YesNo,
                               MessageKind::Warning) != Answer::Yes)
        return std::nullopt;
    EnsureFolder(dataFolder, kTemplateFolder);
    if (const FileResult written = WriteFileAtomic(file, text); !written) {
        ShowFileError(ui, "Cannot write", written.file, written.error);
        return std::nullopt;
    }
    // The name is taken from the file, not from what was typed, so it matches the entry
    // TemplateNames builds from the same stem.
    return ShownPath(file.stem(), codePage);
}

FileResult DeleteTemplate(const std::filesystem::path& file) {
    std::error_code error;
    // remove would also delete an empty folder, so a folder is turned down first. symlink_status
    // does not follow links: a link to a folder is removed as a link.
    if (std::filesystem::is_directory(std::filesystem::symlink_status(file, error)))
        return {EISDIR, file};
    if (std::filesystem::remove(file, error)) return {};
    // remove returns false without an error when nothing was there; that case is reported as
    // ENOENT.
    return {error ? error.value() : ENOENT, file};
}

}  // namespace tw
