/*
 * Turns the lines of a page into the bytes of the scoreboard file, and template files into rows
 * and back. WritePage goes through PageFileText, which shortens the caller's lines in place before
 * they are joined. Templates are read through PageRows, which skips three lines; TemplateFileText
 * writes those three as blanks, so its rows come back in the same places.
 */
#include "devices/scoreboard_page.h"

#include <algorithm>
#include <system_error>

#include "data/text_helpers.h"
#include "platform/text/text_file.h"

namespace tw {

namespace {

constexpr size_t kScoreboardWidth = 42;
constexpr int kWordsDropped = 3;

}  // namespace

std::string FitScoreboardLine(std::string_view line) {
    std::string fitted(line);
    // The length is tested before each cut, so no more words go than needed. After three cuts the
    // line is kept even if it is still too long.
    for (int k = 0; k < kWordsDropped && Trim(fitted).size() > kScoreboardWidth; ++k)
        fitted = TextBeforeLast(' ', fitted);
    return fitted;
}

std::string PageFileText(PageLines& lines) {
    std::string text;
    for (std::string& line : lines) {
        line = FitScoreboardLine(line);
        text += line;
        text += "\r\n";
    }
    for (int k = 0; k < 5; ++k) text += std::string(10, ' ') + "\r\n";
    return text;
}

FileResult WritePage(PageLines& lines, bool generation, const std::filesystem::path& dataFolder) {
    if (!generation) return {};
    return WriteFileAtomic(dataFolder / std::string(kPageFileName), PageFileText(lines));
}

std::vector<std::string> TemplateNames(const std::filesystem::path& dataFolder,
                                       CodePage codePage) {
    std::vector<std::string> names;
    std::error_code error;
    // With an error code passed in, a folder that cannot be opened gives an empty range instead of
    // an exception.
    for (const auto& file :
         std::filesystem::directory_iterator(dataFolder / std::string(kTemplateFolder), error)) {
        const std::filesystem::path& path = file.path();
        // The comparison is exact: a file ending in ".TXT" is not listed.
        if (file.is_regular_file(error) && path.extension() == ".txt")
            names.push_back(ShownPath(path.stem(), codePage));
    }
    std::ranges::sort(names);
    return names;
}

std::filesystem::path TemplatePath(const std::filesystem::path& dataFolder, std::string_view name,
                                   CodePage codePage) {
    return ShownFile(dataFolder / std::string(kTemplateFolder), std::string(name) + ".txt",
                     codePage);
}

std::vector<std::string> PageRows(std::string_view fileText) {
    const std::vector<std::string> lines = SplitTextLines(fileText);
    std::vector<std::string> rows;
    for (size_t k = 3; k < lines.size() && rows.size() < kTemplateRows; ++k)
        rows.push_back(lines[k].substr(0, std::min<size_t>(lines[k].size(), kTemplateColumns)));
    return rows;
}

PageLines TemplatePage(std::string_view fileText) {
    PageLines page;
    const std::vector<std::string> rows = PageRows(fileText);
    // PageRows stops at 12 rows, and 3 + 12 is the 15 lines of a page, so the copy cannot run past
    // its end.
    std::ranges::copy(rows, page.begin() + 3);
    return page;
}

std::string TemplateFileText(const std::array<std::string, kTemplateRows>& rows) {
    std::string text;
    for (int k = 0; k < 3; ++k) text.append(kTemplateColumns, ' ').append("\r\n");
    for (const std::string& row : rows) {
        std::string line = row.substr(0, std::min<size_t>(row.size(), kTemplateColumns));
        line.resize(kTemplateColumns, ' ');
        text += line + "\r\n";
    }
    return text;
}

}  // namespace tw
