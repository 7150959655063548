#include "data/meet_info.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition_files.h"
#include "data/master_lists.h"
#include "data/settings_file.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/text/text_file.h"

namespace tw {
namespace {

using Row = std::vector<std::string>;

// Older programs stored -1 for a competition whose competitors were never sorted.
constexpr int kUnsortedOrder = -1;
constexpr int kClubAndNameOrder = 2;
constexpr std::string_view kTeamSheetsTitle = "; Team Sheets";

void CompleteSwimmer(Row& row) {
    if (TrimView(row[SwimmerCol::FeeFlags]).empty())
        row[SwimmerCol::FeeFlags].assign(2 * kFeeCount, '0');
    row[SwimmerCol::Gender] = GenderFromFile(row[SwimmerCol::Gender]);
}

void CompleteCoach(Row& row) { row[CoachCol::Gender] = GenderFromFile(row[CoachCol::Gender]); }

void CompleteEntry(Row& row) {
    if (TrimView(row[EntryCol::Virtual]).empty()) row[EntryCol::Virtual].assign(1, '0');
}

// A grid of the file, and what a row read into it still needs.
struct Section {
    std::string_view title;
    StringGrid& grid;
    void (*complete)(Row& row);
};

std::array<Section, 6> Sections(Competition& competition) {
    MembershipFormStore& members = competition.members;
    return {{
        {"; Participating Clubs", members.GridPartClubs, nullptr},
        {"; Participating Swimmers", members.GridPartSwimmers, CompleteSwimmer},
        {"; Participating Coaches", members.GridPartCoaches, CompleteCoach},
        {"; Participating Judges", members.GridPartJudges, nullptr},
        {"; Team Composition", competition.main.GridTeamComposition, CompleteEntry},
        {kTeamSheetsTitle, competition.main.GridTeamSheets, nullptr},
    }};
}

// Where the reading stopped: the line (from 1) that did not hold what it should, or the one
// after the last when the file ended too soon.
struct Unreadable {
    int line;
};

class LineReader {
public:
    LineReader(const std::vector<std::string_view>& lines, bool lastLineEnded)
        : lines_(lines), lastLineEnded_(lastLineEnded) {}

    bool AtEnd() const { return next_ == lines_.size(); }
    // Whether the line last taken is the last of the file, without its line end.
    bool TookUnendedLast() const { return AtEnd() && !lastLineEnded_; }
    size_t LinesLeft() const { return lines_.size() - next_; }
    int LineNumber() const { return static_cast<int>(next_); }  // of the line last taken

    std::string_view Next() {
        if (AtEnd()) throw Unreadable{LineNumber() + 1};
        return lines_[next_++];
    }
    // The next `count` lines, at most LinesLeft().
    std::span<const std::string_view> Take(size_t count) {
        const std::span<const std::string_view> taken(lines_.data() + next_, count);
        next_ += count;
        return taken;
    }
    // The whole number of `text`, a part of the line last taken.
    int Number(std::string_view text) const {
        try {
            return StrToInt(text);
        } catch (const ConvertError&) {
            throw Unreadable{LineNumber()};
        }
    }

private:
    const std::vector<std::string_view>& lines_;
    bool lastLineEnded_;
    size_t next_ = 0;
};

// The text after "Rows:" or "Cols:".
std::string_view CountText(std::string_view line) {
    return line.substr(std::min<size_t>(5, line.size()));
}

// A row of a grid of `cols` columns from the fields of its line, completed by `complete`.
Row RowOf(const TabFields& fields, int cols, void (*complete)(Row& row)) {
    // Most cells of a coach card are empty: the row ends at its last text, unless it still has
    // cells to complete.
    int used = cols;
    while (used > 0 && fields.FieldOrRest(used).empty()) --used;
    // Each cell is made from its field in place.
    const size_t size = static_cast<size_t>(complete ? cols : used);
    Row cells;
    cells.reserve(size);
    for (int col = 0; col < used; ++col) cells.emplace_back(fields.FieldOrRest(col + 1));
    cells.resize(size);
    // An empty grid is saved as its one empty row, which has to come back empty: filled in, it
    // would change the file at every save.
    const bool empty =
        std::ranges::all_of(cells, [](const std::string& c) { return TrimView(c).empty(); });
    if (complete && !empty) complete(cells);
    return cells;
}

// Rows of a grid are wide: a slice of them is a few milliseconds of work.
constexpr size_t kGridRowsPerSlice = 256;

// The rows of a section after its title. The grid keeps its own column count whatever "Cols:"
// says; a line with fewer fields gives its rest to the fields it lacks. Only rows present are
// taken: a count beyond the end of the file means the file was cut short. A grid of no row
// keeps its row 0, which holds no member or entry, as every grid does.
void ReadGrid(LineReader& reader, const Section& section) {
    // The count stands in characters 6 to 10 of "Rows:" lines.
    const int count = std::max(reader.Number(Trim(CountText(reader.Next()).substr(0, 5))), 0);
    // Every field of a written line is followed by a TAB, so a last line that holds fewer TABs
    // than the file's column count and has no line end was cut short. A count that is no
    // number tells nothing.
    const int colsTold = StrToIntDef(Trim(CountText(reader.Next())), 0);
    const int present =
        static_cast<int>(std::min<size_t>(static_cast<size_t>(count), reader.LinesLeft()));
    StringGrid& grid = section.grid;
    grid.SetRowCount(std::max(present, 1));
    const std::span<const std::string_view> lines = reader.Take(static_cast<size_t>(present));
    std::vector<Row> rows(lines.size());
    const int cols = grid.ColCount();
    ForEachSlice(lines.size(), SliceCount(lines.size(), kGridRowsPerSlice),
                 [&](size_t, size_t first, size_t last) {
                     TabFields fields;
                     for (size_t i = first; i < last; ++i) {
                         fields.Split(lines[i]);
                         rows[i] = RowOf(fields, cols, section.complete);
                     }
                 });
    for (size_t row = 0; row < rows.size(); ++row) {
        if (row + 1 == rows.size() && reader.TookUnendedLast() &&
            std::ranges::count(lines.back(), '\t') < colsTold)
            throw Unreadable{reader.LineNumber()};
        grid.SetRow(static_cast<int>(row), std::move(rows[row]));
    }
    if (present < count) throw Unreadable{reader.LineNumber() + 1};
}

// A file of the time before coach cards: each entry gets a coach-card row with its identity.
void SheetsFromEntries(MainFormStore& store) {
    const StringGrid& entries = store.GridTeamComposition;
    StringGrid& sheets = store.GridTeamSheets;
    sheets.SetRowCount(entries.RowCount());
    for (int row = 0; row < entries.RowCount(); ++row) {
        Row cells(static_cast<size_t>(sheets.ColCount()));
        for (int col = EntryCol::Group; col <= EntryCol::Club; ++col)
            cells[col] = entries.Cell(col, row);
        sheets.SetRow(row, std::move(cells));
    }
}

void ReadMeetInfo(const DataFile& file, Competition& competition) {
    const std::vector<std::string_view> lines = file.Lines();
    MainFormStore& store = competition.main;
    LineReader reader(lines, file.LastLineEnded());
    reader.Next();  // the credit line
    reader.Next();  // the version
    const std::string_view orderLine = reader.Next();
    if (!orderLine.starts_with("Order:")) throw Unreadable{reader.LineNumber()};
    const int order = reader.Number(orderLine.substr(6));
    store.CompetitorOrder = order == kUnsortedOrder ? kClubAndNameOrder : order;
    store.JudgeSortColumn = JudgeCol::Name;
    competition.members.SwimmerSortColumn = SwimmerCol::Name;

    const std::array<Section, 6> sections = Sections(competition);
    for (size_t i = 0; i + 1 < sections.size(); ++i) {
        reader.Next();  // the title
        ReadGrid(reader, sections[i]);
    }
    if (!reader.AtEnd() && Trim(reader.Next()) == kTeamSheetsTitle)
        ReadGrid(reader, sections.back());
    else
        SheetsFromEntries(store);
}

// Adds every column of a grid row to a line, each followed by its TAB.
void AppendGridRow(std::string& line, const StringGrid& grid, int row) {
    // The team sheets' rows hold 185 cells: they are added some dozens at a time.
    constexpr int kCellsAtOnce = 64;
    std::array<std::string_view, kCellsAtOnce> cells;
    const int stored = grid.StoredCellCount(row);
    for (int first = 0; first < stored; first += kCellsAtOnce) {
        const int count = std::min(kCellsAtOnce, stored - first);
        for (int k = 0; k < count; ++k) cells[static_cast<size_t>(k)] = grid.Cell(first + k, row);
        AppendTabFields(line, std::span(cells).first(static_cast<size_t>(count)));
    }
    line.append(static_cast<size_t>(grid.ColCount() - stored), '\t');
}

// The text of the meet-info file. It reads the store and changes nothing.
std::string MeetInfoText(Competition& competition) {
    const MainFormStore& store = competition.main;
    std::string text = "Created using the Zor Tidewell " + std::string(kMakerSite) +
                       "\r\nVersion:" + std::string(kProgramVersion) +
                       "\r\nOrder:" + std::to_string(store.CompetitorOrder) + "\r\n";
    for (const Section& section : Sections(competition)) {
        const StringGrid& grid = section.grid;
        text.append(section.title).append("\r\n");
        text.append("Rows:").append(std::to_string(grid.RowCount())).append("\r\n");
        text.append("Cols:").append(std::to_string(grid.ColCount())).append("\r\n");
        for (int row = 0; row < grid.RowCount(); ++row) {
            AppendGridRow(text, grid, row);
            text += "\r\n";
        }
    }
    return text;
}

}  // namespace

void LoadMeetInfo(Competition& competition, Ui& ui) {
    MainFormStore& store = competition.main;
    const std::optional<DataFile> file = ReadDataFile(store, ui, kMeetInfoFile);
    if (!file) return;
    try {
        ReadMeetInfo(*file, competition);
    } catch (const Unreadable& stop) {
        ReportUnreadable(store, ui, kMeetInfoFile, file->path, stop.line);
    }
}

void AddMeetData(Competition& competition, DataFolderSave& save) {
    MainFormStore& store = competition.main;
    if (store.CompetitorOrder == kUnsortedOrder) store.CompetitorOrder = kClubAndNameOrder;
    save.AddWithBackup(kClubListFile, [&competition] { return ClubListText(competition); });
    save.AddWithBackup(kSwimmerListFile, [&competition] { return SwimmerListText(competition); });
    save.AddWithBackup(kCoachListFile, [&competition] { return CoachListText(competition); });
    save.AddWithBackup(kJudgeListFile, [&competition] { return JudgeListText(competition); });
    save.AddWithBackup(kMeetInfoFile, [&competition] { return MeetInfoText(competition); });
}

bool SaveMeetData(Competition& competition, Ui& ui) {
    DataFolderSave save(competition.main);
    AddMeetData(competition, save);
    return save.PutInPlace(ui);
}

bool SaveMeetInfo(Competition& competition, Ui& ui) {
    DataFolderSave save(competition.main, true);
    save.AddWithBackup(kMeetInfoFile, [&competition] { return MeetInfoText(competition); });
    return save.PutInPlace(ui);
}

}  // namespace tw
