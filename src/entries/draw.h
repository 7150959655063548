#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/ui.h"
#include "platform/files/atomic_write.h"
#include "platform/grid/string_grid.h"

// The electronic draw of an event's start order, performed in front of the coaches, and the draw
// file that keeps an entry list. The draw works on copies of the team builder's list, which it
// changes only when the operator accepts.

namespace tw {

// A whole number from 0 to n - 1; 0 when n is 0. The program has one, seeded from the clock,
// that tests seed.
using RandomNumber = std::function<int(int n)>;

inline constexpr std::string_view kSomeoneFirst = "Sorry, someone has to be first.";

class ElectronicDraw {
public:
    // The entry list in random order and the start order it is drawn into; both have the
    // columns of the team builder's list, entries from row 1.
    StringGrid GridEntryList;
    StringGrid GridDraw;

    explicit ElectronicDraw(RandomNumber random) : random_(std::move(random)) {}

    // Copies the list, shuffles its entries for display (pre-swimmers stay first, each row's
    // start number stays with its position) and gives the start order its pre-swimmers.
    void Prepare(const StringGrid& list);
    // The first row that is not a pre-swimmer.
    int FirstRow() const { return first_; }
    // The entries that are not pre-swimmers.
    int NonPreCount() const;

    // Marks or unmarks an entry that must not swim first (a double click); pre-swimmers,
    // scratched and disqualified entries cannot be marked.
    void ToggleMark(int row);
    bool Marked(int row) const;
    const std::string& NotFirstList() const { return notFirst_; }

    // Empties the drawn positions and starts a draw; false, with nothing to place, when every
    // entry to draw is marked ("Sorry, someone has to be first.").
    bool Start();
    struct Placement {
        int entryRow = 0;  // the entry-list row drawn
        int drawRow = 0;   // the start-order row it went to
        int position = 0;  // its position, from 1
    };
    // Draws the next entry: the marked ones first, never into the first position, then the
    // others. Nothing when the draw is complete.
    std::optional<Placement> Next();
    bool Drawing() const { return !pending_.empty(); }
    // A draw has been made since the window was shown.
    bool Drawn() const { return drawn_; }

    // A random position for the number display: 1 to the non-PRE count.
    int DisplayNumber() { return random_(NonPreCount()) + 1; }

private:
    int KthEmptyRow(int k, int from) const;

    RandomNumber random_;
    std::string notFirst_;
    int first_ = 1;
    int remaining_ = 0;
    std::vector<int> pending_;  // entry-list rows still to draw, in drawing order
    std::vector<bool> pendingMarked_;
    bool drawn_ = false;
};

// Writes `grid`'s entry rows as a draw file: "[Draw]", "Rows=", "Cols=", then "Row<n>=" and each
// cell followed by a TAB; CR LF lines. The file is replaced whole or stays as it was.
FileResult SaveDrawFile(const std::filesystem::path& path, const StringGrid& grid);

inline constexpr int kDrawFileFields = 20;
inline constexpr int kMaxDrawRows = 1000;

// The rows of a draw file, read and checked whole.
struct DrawFileRows {
    std::vector<std::array<std::string, kDrawFileFields>> rows;
    Bilingual error{""};  // empty when the rows can be taken

    explicit operator bool() const { return error.english.empty(); }
};
// The first three lines are not read; every further line that is not blank is a row: the text
// after its first "=", cut at each TAB into 20 fields (text after the last TAB is not used). A
// file with no row, more than 1000 rows, or a start number, instance or flag its column cannot
// hold (a flag is "0", "1" or blank, as grids hold a flag never set) is refused with a message
// naming the line.
DrawFileRows ReadDrawFile(std::string_view bytes);

}  // namespace tw
