/*
 * Draws the starting order one entry at a time and keeps draws in a text file. Prepare copies and
 * shuffles the list, ToggleMark bars entries from the first position, Start queues the entries,
 * and Next places one per call until it returns nothing. GridEntryList holds the shuffled entries
 * and GridDraw the positions given so far; marks and queue refer to rows of the shuffled list, so
 * a new Prepare clears both. SaveDrawFile and ReadDrawFile work on their own and share only the
 * line format.
 */
#include "entries/draw.h"

#include <algorithm>

#include "data/grid_layouts.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/text/cp1252_literal.h"

namespace tw {

namespace {

namespace Col = CompetingTeamsCol;


// The stars on both sides keep row 1 from being found inside the item of row 11: "*1*" does not
// occur in "*11*".
std::string MarkItem(int row) { return "*" + std::to_string(row) + "*"; }

}  // namespace

void ElectronicDraw::Prepare(const StringGrid& list) {
    GridEntryList = list;
    GridDraw = StringGrid(list.ColCount(), list.RowCount());
    GridDraw.SetRow(0, list.Row(0));
    notFirst_.clear();
    pending_.clear();
    pendingMarked_.clear();
    drawn_ = false;
    const int last = GridEntryList.RowCount() - 1;
    // Only the leading run of pre-drawn rows is passed over: with rows 1 and 2 pre-drawn, first_
    // is 3. The shuffle, the clearing in Start and the position numbers all begin there.
    first_ = 1;
    while (first_ <= last && GridEntryList.Cell(Col::Status, first_) == kPreDrawnStatus) ++first_;
    // The last row is never a partner of an exchange: it moves only on its own turn.
    const int partners = last - first_;
    for (int row = first_; row <= last; ++row) {
        const int partner = first_ + random_(partners);
        // Column 0 is left out of the exchange and stays with its row.
        for (int col = 1; col < GridEntryList.ColCount(); ++col) {
            std::string cell = GridEntryList.Cell(col, row);
            GridEntryList.SetCell(col, row, GridEntryList.Cell(col, partner));
            GridEntryList.SetCell(col, partner, std::move(cell));
        }
    }
    // Pre-drawn entries keep their row number in the draw, and this must follow the header and
    // sizing of GridDraw above.
    for (int row = 1; row <= last; ++row)
        if (GridEntryList.Cell(Col::Status, row) == kPreDrawnStatus) GridDraw.SetRow(row, GridEntryList.Row(row));
}

int ElectronicDraw::NonPreCount() const {
    int count = 0;
    for (int row = 1; row < GridEntryList.RowCount(); ++row)
        if (GridEntryList.Cell(Col::Status, row) != kPreDrawnStatus) ++count;
    return count;
}

bool ElectronicDraw::Marked(int row) const {
    return notFirst_.find(MarkItem(row)) != std::string::npos;
}

void ElectronicDraw::ToggleMark(int row) {
    if (row < 1 || row >= GridEntryList.RowCount()) return;
    const std::string& status = GridEntryList.Cell(Col::Status, row);
    // Entries with these statuses cannot be marked; the call leaves the marks as they are.
    if (status == kPreDrawnStatus || status == "SCR" || status == "DSQ") return;
    const std::string item = MarkItem(row);
    if (const size_t at = notFirst_.find(item); at != std::string::npos)
        notFirst_.erase(at, item.size());
    else
        notFirst_ += item;
}

bool ElectronicDraw::Start() {
    pending_.clear();
    pendingMarked_.clear();
    const int last = GridEntryList.RowCount() - 1;
    // Clearing the rows lets the draw be repeated with the same shuffle and marks; the pre-drawn
    // rows above first_ stay.
    for (int row = first_; row <= last; ++row) GridDraw.SetRow(row, {});
    int marked = 0, entries = 0;
    for (int row = first_; row <= last; ++row) {
        if (GridEntryList.Cell(Col::Status, row) == kPreDrawnStatus) continue;
        ++entries;
        if (Marked(row)) ++marked;
    }
    // Somebody must be able to take the first position. This also refuses a draw without entries,
    // as 0 equals 0; the rows are blank by then and Next has nothing to place.
    if (marked == entries) return false;
    // Marked entries draw first, while there are still other places to choose from; drawn last,
    // one could be left with only the first position. At least one unmarked entry waits behind
    // them, so remaining_ is 2 or more whenever a marked one draws.
    for (const bool markedPass : {true, false})
        for (int row = first_; row <= last; ++row)
            if (GridEntryList.Cell(Col::Status, row) != kPreDrawnStatus && Marked(row) == markedPass) {
                pending_.push_back(row);
                pendingMarked_.push_back(markedPass);
            }
    // Next takes from the back, so the queue is turned round: rows 1, 2, 3 with 2 marked are
    // stored as 3, 1, 2 and drawn as 2, 1, 3.
    std::reverse(pending_.begin(), pending_.end());
    std::reverse(pendingMarked_.begin(), pendingMarked_.end());
    remaining_ = entries;
    drawn_ = true;
    return true;
}

// `k` counts from 1, and a row is empty while its Number cell is blank. With row 1 taken, k 2 from
// row 1 gives row 3. The result is 0, the header row, when there are fewer than k empty rows.
int ElectronicDraw::KthEmptyRow(int k, int from) const {
    for (int row = from; row < GridDraw.RowCount(); ++row)
        if (Trim(GridDraw.Cell(Col::Number, row)).empty() && --k == 0) return row;
    return 0;
}

std::optional<ElectronicDraw::Placement> ElectronicDraw::Next() {
    if (pending_.empty()) return std::nullopt;
    const int entry = pending_.back();
    const bool marked = pendingMarked_.back();
    pending_.pop_back();
    pendingMarked_.pop_back();
    // A marked entry never takes the first position: it draws among the others.
    const int k = marked ? random_(remaining_ - 1) + 1 : random_(remaining_) + 1;
    // With first_ 3 and four rows empty, a marked entry gets k from 1 to 3, counted from row 4; an
    // unmarked one gets 1 to 4, counted from row 3.
    const int row = KthEmptyRow(k, marked ? first_ + 1 : first_);
    --remaining_;
    const int position = row - first_ + 1;
    GridDraw.SetRow(row, GridEntryList.Row(entry));
    // This must follow SetRow, which brings the entry's old number along. The number also marks
    // the row as taken for KthEmptyRow.
    GridDraw.SetCell(Col::Number, row, std::to_string(position));
    return Placement{entry, row, position};
}

FileResult SaveDrawFile(const std::filesystem::path& path, const StringGrid& grid) {
    std::string text = "[Draw]\r\nRows=" + std::to_string(grid.RowCount() - 1) +
                       "\r\nCols=" + std::to_string(grid.ColCount()) + "\r\n";
    for (int row = 1; row < grid.RowCount(); ++row) {
        text += "Row" + std::to_string(row) + "=";
        // Each field ends with a tab, the last one too; ReadDrawFile takes a field only when it
        // finds the tab after it.
        for (int col = 0; col < grid.ColCount(); ++col) text += grid.Cell(col, row) + "\t";
        text += "\r\n";
    }
    return WriteFileAtomic(path, text);
}

DrawFileRows ReadDrawFile(std::string_view bytes) {
    DrawFileRows read;
    int lineNumber = 0;
    // Dropping the rows already read makes the result all or nothing. It also ends the life of
    // `fields`, so the callers below return at once.
    auto refuse = [&](const std::string& why) {
        read.rows.clear();
        read.error = Bilingual("Line " + std::to_string(lineNumber) + " of the draw file: " + why +
                               "\rNothing was changed.",
                               "Ligne " + std::to_string(lineNumber) +
                                   " du fichier de tirage : " + why +
                                   std::string("\rRien n'a changé."_w));
    };
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        start = end + 1;
        // The count comes first so that header and blank lines are included and messages give the
        // line's true place in the file. The three header lines are skipped without using their
        // Rows and Cols.
        if (++lineNumber <= 3 || TrimView(line).empty()) continue;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Only the text up to the first "=" goes, so a later "=" inside a field is kept.
        if (const size_t equals = line.find('='); equals != std::string_view::npos)
            line.remove_prefix(equals + 1);
        if (read.rows.size() == kMaxDrawRows) {
            refuse("a draw holds at most 1000 rows.");
            return read;
        }
        // Fields start blank, so a line with fewer tabs leaves the rest blank; text beyond the
        // last field is ignored.
        std::array<std::string, kDrawFileFields>& fields = read.rows.emplace_back();
        for (std::string& field : fields) {
            const size_t tab = line.find('\t');
            if (tab == std::string_view::npos) break;
            field = std::string(line.substr(0, tab));
            line.remove_prefix(tab + 1);
        }
        auto whole = [&](int col) {
            const std::string& cell = fields[static_cast<size_t>(col)];
            try {
                StrToInt(cell);
                return true;
            } catch (const ConvertError&) {
                refuse("\"" + cell + "\" is not a whole number.");
                return false;
            }
        };
        if (!whole(Col::Number) || !whole(Col::Instance)) return read;
        for (int col : {Col::PreSwimmer, Col::Exhibition, Col::Late, Col::Visitor, Col::Virtual}) {
            const std::string& flag = fields[static_cast<size_t>(col)];
            // A blank flag is accepted as well as 0 and 1.
            if (!flag.empty() && flag != "0" && flag != "1") {
                refuse("the flag \"" + flag + "\" is neither 0 nor 1.");
                return read;
            }
        }
    }
    // Refused files have returned before this, so their error is not overwritten.
    if (read.rows.empty()) read.error = Bilingual("No Draw info found", "Rien a faire");
    return read;
}

}  // namespace tw
