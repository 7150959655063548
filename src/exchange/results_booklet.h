#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "platform/files/atomic_write.h"
#include "platform/grid/string_grid.h"

// The results booklet: the PDF reports exported into "\Exports\pdf\" merged behind a cover
// sheet into one document, with one outline item per merged report.

namespace tw {

inline constexpr std::string_view kBookletPdfFolder = "\\Exports\\pdf\\";
inline constexpr std::string_view kCoverSheetName = "Cover Sheet";

// The title question by report language, with the title it proposes and falls back on.
struct BookletTitleQuestion {
    Bilingual caption;
    Bilingual prompt;
    std::string defaultTitle;  // windows-1252
};
BookletTitleQuestion BookletTitleQuestionFor(int reportLanguage);
// The cover's middle line between the two dates: "to", "à" or "to / à".
std::string BookletDatesJoin(int reportLanguage);

// The booklet's cover sheet titled `title` (windows-1252), its dates joined by the report
// language's middle line, written as "Cover Sheet.pdf" into "\Exports\pdf\" as every report
// is, under the competition's document information; `printedAt` is the time it shows.
FileResult WriteCoverSheet(const Competition& competition, const std::string& title,
                           std::string_view printedAt);

// Every PDF file of `folder` (regular files only), heading in row 0 and one row a file from
// row 1 (BookletCol columns: "1", the name, "yyyy-mm-dd hh:nn:ss"), in the folder's own order.
// Names are shown in `codePage`, that of the reports' texts (ShownPath).
StringGrid ListBookletFiles(const std::filesystem::path& folder, CodePage codePage);

// The proposed order: the cover sheet, club or nation lists, competitor lists, judge and
// official lists, then start lists, summary and detailed results (finals after the other
// phases), then every other file by name.
void OrderBookletFiles(StringGrid& files);

// "\Results\Booklet\" + the competition's two title lines made file-safe + ".pdf".
std::filesystem::path BookletPath(const MainFormStore& store);

struct BookletOutcome {
    bool nothingToProcess = false;  // no file was ticked
    FileResult written;
    std::vector<std::string> skipped;  // files that could not be read or appended
};

// Merges the ticked files of `files` (from `folder`) in list order into `booklet`: the first
// that reads is the base and keeps its own outline; each later one adds its pages at the end and
// one blue outline item at the root, titled by its own first outline item (by its file name less
// ".pdf" when it has none) and leading to its first page. Damaged, encrypted or foreign files are
// skipped and named. The booklet is written aside and put in place only when complete.
// `codePage` is the one the list shows its names in.
BookletOutcome MergeBooklet(const std::filesystem::path& folder, const StringGrid& files,
                            const std::filesystem::path& booklet, CodePage codePage,
                            const std::function<void(int row, int rows)>& progress = {});

}  // namespace tw
