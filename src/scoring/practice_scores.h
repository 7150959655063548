#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/atomic_write.h"
#include "platform/grid/string_grid.h"
#include "platform/text/codepage.h"
#include "scoring/scoring_session.h"

// Practice judges (trainees, up to five a panel) mark the same entries as the panel on the
// practice scores window. Their marks are kept apart from the official scores, in a grid of
// their own with the entries of the scoring grid, and saved in the event's practice file.

namespace tw {

// The entry page of the practice window, by the event's scoring system.
enum class PracticePage { Classic, ThreePanel, System2022 };

struct PracticeJudge {
    std::string name;
    std::string province;
};

struct PracticeScores {
    static constexpr int kJudges = 5;  // practice judges a panel
    static constexpr int kPanels = 4;
    static constexpr int kBoxRows = 7;  // the 3-panel page's lines; the classic page uses 4

    PracticePage page = PracticePage::Classic;
    int panels = 1;                 // the event's panels: the classic page's rows
    bool technicalRoutine = false;  // 3-panel: two panels and five elements
    // 2022: the rows of the practice judge grid that hold marks (elements and impression),
    // before its three deduction counts.
    int markRows2022 = 0;
    std::string title;  // the event's line of the event list
    std::array<std::string, kPanels> panelNames;
    std::array<std::array<PracticeJudge, kJudges>, kPanels> judges;  // [panel - 1][judge - 1]
    // The scoring grid laid out for five judges: its columns FirstJudge to FirstJudge + 4 are
    // practice judges 1 to 5, each cell closed by ";" once the row is stored; every other
    // column is the scoring grid's own, heading row included.
    StringGrid grid;
    // Per entry row, what the practice file held after the fifth judge, written back as read.
    std::vector<std::string> laterJudges;
    // The entry page's boxes at [line - 1][judge - 1]: the classic page's panels or the
    // 3-panel page's lines.
    std::array<std::array<std::string, kJudges>, kBoxRows> boxes;
    bool setupInProgress = false;
    bool commitInProgress = false;

    // The lines a practice judge marks on this page: the classic page's panels, the 3-panel
    // page's seven lines; what the boxes show.
    int BoxLines() const { return page == PracticePage::Classic ? panels : kBoxRows; }
    int EntryCount() const { return grid.RowCount() - 1; }
    // The practice judges' lists shown, one a panel: a classic event's panels, three under
    // the other systems (a technical routine's elements take the third).
    int JudgeListsShown() const {
        return page == PracticePage::Classic ? std::clamp(panels, 1, kPanels) : 3;
    }
    static constexpr int JudgeCol(int judge) { return ScoringCol::FirstJudge + judge - 1; }
};

// The practice window set up for the event that `session` has just set up: its page, panels
// and grid (the scoring grid's rows and cells, practice cells empty), every name and mark
// cleared. The practice file is read afterwards.
void SetupPracticeScores(PracticeScores& practice, const ScoringSession& session);
// The scoring grid's cells copied again into every column but the practice judges', as the
// window does each time it is shown.
void CopyScoringCells(PracticeScores& practice, const ScoringSession& session);

// The mark cell of a practice judge that has marked nothing on this page.
std::string BlankPracticeCell(const PracticeScores& practice);

// "\Exports\Practice\" in the data folder, the event's line (a text of `codePage`, the
// competition's) made a file name (DiskFilePath), ".pra".
std::filesystem::path PracticeFilePath(const std::filesystem::path& dataFolder,
                                       std::string_view eventTitle, CodePage codePage);

// The practice file's text for the window as it stands: the judges' names and provinces, the
// row count and one "Team" key an entry, written over what `existing` (the file as it was, or
// empty) holds, whose other keys stay. A judge that has marked nothing writes the page's blank
// cell, so that the judges after it keep their places.
std::vector<std::string> PracticeFileLines(const PracticeScores& practice,
                                           std::vector<std::string> existing);
// Reads the file's lines into the names and the practice cells; a missing key gives a blank
// name and the page's blank cell. Each cell read is closed by ";" as a stored cell is, so a
// file saved again after reading holds the same bytes.
void ReadPracticeFileLines(PracticeScores& practice, const std::vector<std::string>& lines);

// The file at `path` read or written. Reading a missing file gives blank names and cells;
// false when the file exists but cannot be read (nothing then changes). Writing creates the
// folder when needed; on failure the file is as it was, and the result names it and the reason
// (a file there that cannot be read is not written over).
bool LoadPracticeFile(PracticeScores& practice, const std::filesystem::path& path);
FileResult SavePracticeFile(const PracticeScores& practice, const std::filesystem::path& path);

// The selected row's marks into the boxes of the classic or the 3-panel page.
void ShowPracticeMarks(PracticeScores& practice);

struct PracticeCommitResult {
    bool stored = false;
    bool restartTimer = false;
    // A box (line, judge) whose mark is no valid mark: it takes the focus, nothing is stored.
    std::optional<std::pair<int, int>> invalidBox;
};

// Stores the boxes of the classic or the 3-panel page (each normalised first) into the
// selected row's practice cells and, with `advance` and no commit less than the scoring timer
// ago, selects the next entry that has not scratched. At the last entry, the classic page goes
// back to the first entry only for events of more than two panels; the 3-panel page always
// does. The selected row's marks are then shown.
PracticeCommitResult CommitPracticeRow(PracticeScores& practice, bool advance, bool timerRunning);

// Chits (one judge's card at a time) on the 3-panel page: the box (line, judge) after a whole
// mark in (line, judge): down the judge's lines (seven for a routine of two panels and its
// elements, else three), then line 1 of the next judge, judge 1 after judge 4; a mark typed
// for judge 5 goes on with judge 1.
std::pair<int, int> NextPracticeChitBox(const PracticeScores& practice, int line, int judge);

// "All zeroes": every entry's practice cells the page's zero cell, the first entry selected.
void ClearPracticeScores(PracticeScores& practice);

// What a practice judge cell shows in the grid, one line a panel (classic) or a sub-field
// (3-panel): each line's mark. Under the 2022 system three lines: the elements' mean, the
// impression's mean and the deductions of the three counts (0.1, 0.5 and 3 each); a value
// that is no number counts 0.
std::vector<std::string> PracticeCellLines(const PracticeScores& practice, std::string_view cell);

}  // namespace tw
