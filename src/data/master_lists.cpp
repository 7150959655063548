#include "data/master_lists.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/competition_files.h"
#include "data/grid_sort.h"
#include "data/text_helpers.h"
#include "platform/text/text_file.h"

namespace tw {
namespace {

using Row = std::vector<std::string>;

// Every person grid keeps the name in the same column.
constexpr int kNameCol = SwimmerCol::Name;
static_assert(CoachCol::Name == kNameCol && JudgeCol::Name == kNameCol);

// A line of a list with its hash, which the slice that made or read the line computes, so that
// the one pass in the file's order only looks it up.
struct HashedLine {
    std::string_view text;
    size_t hash = 0;

    static size_t HashOf(std::string_view line) { return std::hash<std::string_view>{}(line); }
    bool operator==(const HashedLine& other) const {
        return hash == other.hash && text == other.text;
    }
};

// The lines met so far, in a table of open addressing: one block of slots, no allocation per
// line, and a probe that mostly reads one slot.
class LinesMet {
public:
    // At most two thirds of the slots are taken, which keeps the probes short.
    explicit LinesMet(size_t count) : slots_(std::bit_ceil(count + count / 2 + 1)) {}
    // False when the same line was met before.
    bool Insert(const HashedLine& line) {
        const size_t mask = slots_.size() - 1;
        for (size_t at = line.hash & mask;; at = (at + 1) & mask) {
            HashedLine& slot = slots_[at];
            if (slot.text.data() == nullptr) {
                slot = line;
                return true;
            }
            if (slot == line) return false;
        }
    }

private:
    std::vector<HashedLine> slots_;  // a slot whose text has no data is free
};

// The lines of a list that repeat an earlier one. Nearly every line is met once, and a table of
// every line would be read at a place of its own for each: first each line's hash sets a bit of
// a small field of bits, which stays in the cache, and only the lines whose bit another line
// also set are looked at again, in a table of their own.
class RepeatedLines {
public:
    // `hashes` are those of the lines to be met, blank lines left out.
    explicit RepeatedLines(std::span<const size_t> hashes)
        : mask_(std::bit_ceil(16 * hashes.size() + 64) - 1), seen_(mask_ + 1), twice_(mask_ + 1) {
        bool shared = false;
        for (size_t hash : hashes) {
            const size_t bit = hash & mask_;
            if (seen_[bit]) shared = twice_[bit] = true;
            seen_[bit] = true;
        }
        // The table holds the lines of the bits set twice or more.
        size_t lines = 0;
        if (shared)
            for (size_t hash : hashes) lines += twice_[hash & mask_];
        met_.emplace(lines);
    }

    // The lines in their order: false when `line` is the same as one met before.
    bool FirstTime(const HashedLine& line) {
        return !twice_[line.hash & mask_] || met_->Insert(line);
    }

private:
    size_t mask_;
    std::vector<bool> seen_;
    std::vector<bool> twice_;
    std::optional<LinesMet> met_;
};

// Whether a list's rows are people, whose names the opening's merge looks up.
enum class ListOf { Clubs, People };

// A list read in two steps: the file read and its rows made, then Finish() tells the operator
// what reading the file found, cuts `grid` to its heading row and appends the row that `toRow`
// made of each line after the first, which dates the list, and of its fields; blank lines are
// skipped. `toRow(const TabFields&)` gives a Row and may run on any thread. Read `ahead`, the
// threads kept for slices of work read the file and make the rows from the start, while the
// caller does other work until it finishes the list; otherwise the file is read at once and the
// rows made in Finish(). The rows are made from the file alone: nothing of the competition is read
// or changed before Finish(). With `findRepeats`, a line that repeats an earlier one is left out
// and listed in Finish()'s `repeats`. A list of people leaves the hashes of its names in
// NamesAsRead.
template <typename ToRow>
class ListReading {
public:
    ListReading(fs::path folder, std::string_view file, ListOf kind, ToRow toRow, bool findRepeats,
                bool ahead)
        : folder_(std::move(folder)),
          file_(file),
          kind_(kind),
          findRepeats_(findRepeats),
          toRow_(std::move(toRow)) {
        if (!ahead) {
            Read(false);
            return;
        }
        // Whoever comes first reads the file: a thread kept for slices, or Finish().
        reading_ = std::make_shared<SliceRun>(1, [this](size_t) { Read(true); });
        RunOnWorkerThread([run = reading_] { run->TakeSlices(); });
    }
    ListReading(const ListReading&) = delete;
    ListReading& operator=(const ListReading&) = delete;
    // Let go unfinished, the reading and the slices begun end before the rows they write go.
    ~ListReading() {
        if (!reading_) return;
        try {
            reading_->TakeSlices();
            reading_->Wait();
        } catch (...) {
        }
    }

    // False when there was no file to read.
    bool Finish(Competition& competition, Ui& ui, StringGrid& grid,
                std::vector<std::string>* repeats = nullptr) {
        if (const std::shared_ptr<SliceRun> reading = std::move(reading_)) {
            reading->TakeSlices();
            reading->Wait();
        }
        grid.SetRowCount(1);
        TellDataFile(competition.main, ui, file_, found_);
        if (!found_.read) return false;
        competition.main.MemberListDate =
            lines_.empty() ? std::string() : std::string(lines_.front());
        if (members_.empty()) return true;
        if (ahead_)
            ahead_->Finish();
        else
            ForEachSlice(members_.size(), SliceCount(members_.size(), kMembersPerSlice),
                         [this](size_t, size_t first, size_t last) { MakeRows(first, last); });

        std::optional<RepeatedLines> repeated;
        if (findRepeats_) {
            std::vector<size_t> met;
            met.reserve(members_.size());
            for (size_t i = 0; i < members_.size(); ++i)
                if (!rows_[i].empty()) met.push_back(hashes_[i]);
            repeated.emplace(met);
        }
        const bool people = kind_ == ListOf::People;
        const auto asRead = people ? std::make_shared<MasterNameHashes>() : nullptr;
        if (people) {
            asRead->hashes.reserve(members_.size() + 1);
            asRead->hashes.push_back(0);
        }
        for (size_t i = 0; i < members_.size(); ++i) {
            if (rows_[i].empty()) continue;
            if (findRepeats_ && !repeated->FirstTime({members_[i], hashes_[i]})) {
                if (repeats) repeats->emplace_back(members_[i]);
                continue;
            }
            grid.SetRow(grid.RowCount(), std::move(rows_[i]));
            if (people) asRead->hashes.push_back(names_[i]);
        }
        if (people) {
            asRead->stamp = grid.Stamp();
            competition.members.NamesAsRead = asRead;
        }
        return true;
    }

private:
    // Reads the file and readies the rows; `ahead`, begins making them.
    void Read(bool ahead) {
        found_ = FindDataFile(folder_, file_);
        if (!found_.read) return;
        lines_ = found_.read->Lines();
        if (lines_.size() < 2) return;
        members_ = std::span<const std::string_view>(lines_).subspan(1);
        // An empty row stands for a blank line.
        rows_.resize(members_.size());
        if (findRepeats_) hashes_.resize(members_.size());
        if (kind_ == ListOf::People) names_.resize(members_.size());
        if (ahead)
            ahead_.emplace(members_.size(), kMembersPerSlice,
                           [this](size_t, size_t first, size_t last) { MakeRows(first, last); });
    }

    // A name is hashed while the row that holds it was just made, not read again from memory
    // later.
    void MakeRows(size_t first, size_t last) {
        TabFields fields;
        for (size_t i = first; i < last; ++i) {
            if (TrimView(members_[i]).empty()) continue;
            fields.Split(members_[i]);
            rows_[i] = toRow_(fields);
            if (findRepeats_) hashes_[i] = HashedLine::HashOf(members_[i]);
            if (!names_.empty()) names_[i] = MemberNameHash(rows_[i][kNameCol]);
        }
    }

    fs::path folder_;
    std::string_view file_;
    ListOf kind_;
    bool findRepeats_;
    ToRow toRow_;
    std::shared_ptr<SliceRun> reading_;  // reading ahead, until Finish()
    DataFileFound found_;
    std::vector<std::string_view> lines_;
    std::span<const std::string_view> members_;
    std::vector<Row> rows_;
    std::vector<size_t> hashes_;
    std::vector<size_t> names_;
    // Last, so that it is gone first: its slices write the rows above.
    std::optional<SlicesAhead> ahead_;
};

// A list read and put in `grid` at once. False when there was no file to read.
template <typename ToRow>
bool ReadList(Competition& competition, Ui& ui, std::string_view file, StringGrid& grid,
              ListOf kind, ToRow toRow) {
    return ListReading<ToRow>(competition.main.DataFolder, file, kind, std::move(toRow), false,
                              false)
        .Finish(competition, ui, grid);
}

// MemberListDate, then the line of TAB-ended fields that `appendFields(std::string& text, int
// row)` adds for each row of `grid` from row 1; it may run on any thread. The lines of a slice of
// rows are made in one string, so a list of thousands of members costs no string per line, and
// when no line repeats another those strings, put end to end, are the text.
// Rows that give the same line are one member, written once: a participant whose name the list
// cannot hold as typed ("Bishop,Karen" reads back as "Bishop, Karen") is not found in the list
// when the competition opens and is added to it again, and would add a line at every save.
template <typename AppendFields>
std::string ListText(const Competition& competition, const StringGrid& grid,
                     const AppendFields& appendFields) {
    constexpr size_t kLinesToMeasure = 32;
    constexpr std::string_view kLineEnd = "\r\n";
    struct Lines {
        std::string text;          // each line with its line end; the first slice's after the date
        std::vector<size_t> ends;  // where each line's end begins
        std::vector<size_t> hashes;
    };
    const size_t count = static_cast<size_t>(std::max(grid.RowCount() - 1, 0));
    std::vector<Lines> slices(SliceCount(count, kMembersPerSlice));
    slices.front().text.append(competition.main.MemberListDate).append(kLineEnd);
    ForEachSlice(count, slices.size(), [&](size_t slice, size_t first, size_t last) {
        Lines& made = slices[slice];
        made.ends.reserve(last - first);
        made.hashes.reserve(last - first);
        const size_t before = made.text.size();
        for (size_t i = first; i < last; ++i) {
            const size_t start = made.text.size();
            // The lines of a list are alike in length: once the first few are made, the
            // slice's text is given room for all of them at once instead of growing by copies.
            if (i == first + kLinesToMeasure) {
                const size_t perLine = (start - before) / kLinesToMeasure;
                made.text.reserve(before + perLine * (last - first) * 9 / 8);
            }
            appendFields(made.text, static_cast<int>(i) + 1);
            made.ends.push_back(made.text.size());
            made.hashes.push_back(HashedLine::HashOf(std::string_view(made.text).substr(start)));
            made.text.append(kLineEnd);
        }
    });

    // Each line once, in the rows' order.
    std::vector<size_t> hashes;
    hashes.reserve(count);
    for (const Lines& made : slices)
        hashes.insert(hashes.end(), made.hashes.begin(), made.hashes.end());
    RepeatedLines written(hashes);
    std::vector<std::vector<bool>> repeated(slices.size());
    bool anyRepeated = false;
    for (size_t slice = 0; slice < slices.size(); ++slice) {
        const Lines& made = slices[slice];
        size_t start = slice == 0 ? competition.main.MemberListDate.size() + kLineEnd.size() : 0;
        for (size_t k = 0; k < made.ends.size(); ++k) {
            const std::string_view line(made.text.data() + start, made.ends[k] - start);
            if (!written.FirstTime({line, made.hashes[k]})) {
                if (repeated[slice].empty()) repeated[slice].resize(made.ends.size());
                repeated[slice][k] = anyRepeated = true;
            }
            start = made.ends[k] + kLineEnd.size();
        }
    }
    if (!anyRepeated && slices.size() == 1) return std::move(slices.front().text);
    size_t size = 0;
    for (const Lines& made : slices) size += made.text.size();
    std::string text;
    text.reserve(size);
    for (size_t slice = 0; slice < slices.size(); ++slice) {
        const Lines& made = slices[slice];
        if (repeated[slice].empty()) {
            text.append(made.text);
            continue;
        }
        size_t start = 0;
        if (slice == 0) {
            start = competition.main.MemberListDate.size() + kLineEnd.size();
            text.append(made.text, 0, start);
        }
        for (size_t k = 0; k < made.ends.size(); ++k) {
            const size_t next = made.ends[k] + kLineEnd.size();
            if (!repeated[slice][k]) text.append(made.text, start, next - start);
            start = next;
        }
    }
    return text;
}

// Field k of a swimmer or judge line. These lists take only fields that a TAB ends (the club
// and coach lists give the rest of a line to its last field), but a line without any TAB, typed
// by hand or written by another program, is taken as the first field: read as it stands it
// would load as an empty member and be gone after the next save.
std::string_view ListField(const TabFields& fields, int k) {
    return fields.TabCount() == 0 && k == 1 ? fields.FieldOrRest(1) : fields.Field(k);
}

// "Surname, Given Names" from fields 2 and 3 of a line.
std::string StoredName(const TabFields& fields, bool otherLanguage) {
    const std::string_view surname = fields.Field(2);
    const std::string_view given = fields.Field(3);
    std::string name;
    name.reserve(surname.size() + 2 + given.size());
    name.append(surname).append(", ");
    AppendProperCaseName(name, given, otherLanguage);
    return name;
}

// A stored name as the lists hold it: the surname (before the first comma) and the given names
// (after the comma, without the blanks around them), which go in capitals unless they are
// in a double-byte script: capitals of windows-1252 would turn the second byte of many of their
// characters into another character.
struct ListName {
    ListName(std::string_view name, bool otherLanguage) {
        const size_t comma = name.find(',');
        if (comma == std::string_view::npos) {
            surname = name;
            return;
        }
        surname = name.substr(0, comma);
        // Blanks around the given names are none of them: the list reads them trimmed, and a
        // name saved, read and saved again gives the same line.
        given = TrimView(name.substr(comma + 1));
        capitals =
            !(otherLanguage && !given.empty() && static_cast<unsigned char>(given.front()) > 'z');
    }

    std::string_view surname;
    std::string_view given;
    bool capitals = false;
};

// Adds the cells of `cols` in `row` to a line as its next fields.
void AppendCells(std::string& line, const StringGrid& grid, int row,
                 std::initializer_list<int> cols) {
    for (int col : cols) AppendTabField(line, grid.Cell(col, row));
}

// Adds a person's fields to a line: the first field, the name in two fields, then the cells of
// `cols`.
void AppendPerson(std::string& line, const Competition& competition, const StringGrid& grid,
                  int row, std::string_view first, std::initializer_list<int> cols) {
    const ListName name(grid.Cell(kNameCol, row), competition.main.Settings.OtherLanguage);
    constexpr size_t kMostCells = 8;
    std::array<std::string_view, 3 + kMostCells> fields{first, name.surname, name.given};
    assert(cols.size() <= kMostCells);
    size_t count = 3;
    for (int col : cols) fields[count++] = grid.Cell(col, row);
    const size_t given = line.size() + first.size() + 1 + name.surname.size() + 1;
    AppendTabFields(line, std::span(fields).first(count));
    // Capitals leave the blanks that AppendTabFields puts for TABs and line breaks as they are.
    if (name.capitals) MakeUpperCase1252(std::span(line).subspan(given, name.given.size()));
}

}  // namespace

size_t MemberNameHash(std::string_view name) { return std::hash<std::string_view>{}(name); }

std::string MasterListName(std::string_view name, bool otherLanguage) {
    const ListName parts(name, otherLanguage);
    // The name's two fields as AppendPerson writes them, read back as StoredName reads them:
    // "Surname, Given Names" with the given names in proper case.
    std::string given;
    AppendTabField(given, parts.given);
    given.pop_back();
    if (parts.capitals) MakeUpperCase1252(given);
    std::string stored;
    stored.reserve(parts.surname.size() + 2 + given.size());
    AppendTabField(stored, parts.surname);
    stored.back() = ',';
    stored.push_back(' ');
    AppendProperCaseName(stored, given, otherLanguage);
    return stored;
}

namespace {

// Gives each club the official code listed under its exact name, the first one listed.
void ApplyClubCodes(MembershipFormStore& members) {
    std::unordered_map<std::string, std::string> codeByName;
    const StringGrid& codes = members.GridClubCodes;
    for (int row = 1; row < codes.RowCount(); ++row)
        codeByName.emplace(codes.Cell(ClubCodeCol::Name, row), codes.Cell(ClubCodeCol::Code, row));
    StringGrid& clubs = members.GridAllClubs;
    for (int row = 1; row < clubs.RowCount(); ++row) {
        const auto code = codeByName.find(clubs.Cell(ClubCol::Name, row));
        if (code != codeByName.end()) clubs.SetCell(ClubCol::Code, row, code->second);
    }
}

void ReportDuplicates(Ui& ui, const std::vector<std::string>& duplicates) {
    ui.Message(MessageKind::Information,
               std::to_string(duplicates.size()) +
                   " duplicates have been found and removed.\r"
                   "If this message continues, please send a backup to support for a solution.\r"
                   "Make sure all swimmer age groups are properly defined in your setup!\r\r"
                   "The are probably in an age group that is not defined in Setup\r"
                   "If you are opening an old competition, you can ignore this message.\r"
                   "The solution is to delete the duplicate swimmer from the competition and "
                   "add them again.");
    std::string list = "Duplicates\r";
    for (const std::string& line : duplicates) list += "\r" + line;
    ui.Message(MessageKind::Information, list);
}

// The row of a swimmer's line: the entries and fees stay empty, the row ends at the gender. Each
// cell is made in place from its field.
struct SwimmerRow {
    bool otherLanguage;

    Row operator()(const TabFields& f) const {
        static_assert(
            SwimmerCol::Club == 0 && SwimmerCol::Participating == 1 && SwimmerCol::Name == 2 &&
            SwimmerCol::Number == 3 && SwimmerCol::BirthDate == 4 && SwimmerCol::ListLevel == 5 &&
            SwimmerCol::Level == 6 && SwimmerCol::Country == 7 && SwimmerCol::Gender == 8);
        Row row;
        row.reserve(SwimmerCol::Gender + 1);
        row.emplace_back(ListField(f, 1));
        row.emplace_back(1, '0');
        row.push_back(StoredName(f, otherLanguage));
        row.emplace_back(f.Field(4));
        row.emplace_back(f.Field(5));
        row.emplace_back(f.Field(6));
        row.push_back(ValueOrDefault(f.Field(6), f.Field(7)));
        row.emplace_back(f.Field(8));
        row.push_back(GenderFromFile(f.Field(9)));
        return row;
    }
};

struct CoachRow {
    bool otherLanguage;

    Row operator()(const TabFields& f) const {
        Row row(CoachCol::Count);
        row[CoachCol::Club] = f.Field(1);
        row[CoachCol::Participating].assign(1, '0');
        row[CoachCol::Name] = StoredName(f, otherLanguage);
        for (int col = CoachCol::Number; col <= CoachCol::Country; ++col)
            row[col] = f.Field(col + 1);
        row[CoachCol::Gender] = GenderFromFile(f.Field(9));
        row[CoachCol::ListField15] = f.Field(10);
        row[CoachCol::Certification] = f.FieldOrRest(11);
        return row;
    }
};

struct JudgeRow {
    bool otherLanguage;
    bool takeRegion;

    Row operator()(const TabFields& f) const {
        return Row{"0", "0", StoredName(f, otherLanguage),
                   std::string(ListField(f, takeRegion ? 10 : 1))};
    }
};

// A list of people read into its master grid of the competition; with `findRepeats`, its repeated
// lines are left out and listed to the operator.
template <typename ToRow>
class PeopleReading final : public ListReadAhead::Reading {
public:
    PeopleReading(const Competition& competition, std::string_view file,
                  StringGrid MembershipFormStore::*grid, ToRow toRow, bool findRepeats, bool ahead)
        : grid_(grid),
          list_(competition.main.DataFolder, file, ListOf::People, std::move(toRow), findRepeats,
                ahead) {}

    void Finish(Competition& competition, Ui& ui) override {
        std::vector<std::string> duplicates;
        list_.Finish(competition, ui, competition.members.*grid_, &duplicates);
        if (!duplicates.empty()) ReportDuplicates(ui, duplicates);
    }

private:
    StringGrid MembershipFormStore::*grid_;
    ListReading<ToRow> list_;
};

std::unique_ptr<ListReadAhead::Reading> SwimmerReading(const Competition& competition, bool ahead) {
    return std::make_unique<PeopleReading<SwimmerRow>>(
        competition, kSwimmerListFile, &MembershipFormStore::GridAllSwimmers,
        SwimmerRow{competition.main.Settings.OtherLanguage}, true, ahead);
}

std::unique_ptr<ListReadAhead::Reading> CoachReading(const Competition& competition, bool ahead) {
    return std::make_unique<PeopleReading<CoachRow>>(
        competition, kCoachListFile, &MembershipFormStore::GridAllCoaches,
        CoachRow{competition.main.Settings.OtherLanguage}, false, ahead);
}

std::unique_ptr<ListReadAhead::Reading> JudgeReading(const Competition& competition,
                                                     bool takeRegion, bool ahead) {
    return std::make_unique<PeopleReading<JudgeRow>>(
        competition, kJudgeListFile, &MembershipFormStore::GridAllJudges,
        JudgeRow{competition.main.Settings.OtherLanguage, takeRegion}, false, ahead);
}

}  // namespace

void LoadClubLists(Competition& competition, Ui& ui) {
    MembershipFormStore& members = competition.members;
    const bool read = ReadList(competition, ui, kClubListFile, members.GridAllClubs,
                               ListOf::Clubs, [](const TabFields& fields) {
                                   return Row{std::string(fields.Field(1)), "0",
                                              std::string(fields.Field(2)),
                                              std::string(fields.FieldOrRest(3))};
                               });
    if (!read) return;
    SortGridRows(members.GridAllClubs, ClubCol::Name, 0);

    StringGrid& codes = members.GridClubCodes;
    codes.SetRowCount(1);
    if (const auto file = ReadDataFile(competition.main, ui, kClubCodesFile)) {
        TabFields fields;
        for (std::string_view line : file->Lines()) {
            fields.Split(line);
            // The name ends at a TAB, or at the end of the line less its blanks.
            codes.SetRow(codes.RowCount(),
                         {std::string(fields.Field(1)),
                          std::string(fields.TabCount() >= 2 ? fields.Field(2)
                                                             : TrimView(fields.FieldOrRest(2)))});
        }
    }
    ApplyClubCodes(members);
}

void LoadSwimmerList(Competition& competition, Ui& ui) {
    SwimmerReading(competition, false)->Finish(competition, ui);
}

void LoadCoachList(Competition& competition, Ui& ui) {
    CoachReading(competition, false)->Finish(competition, ui);
}

void LoadJudgeList(Competition& competition, Ui& ui, bool takeRegion) {
    JudgeReading(competition, takeRegion, false)->Finish(competition, ui);
}

ListReadAhead ListReadAhead::Swimmers(const Competition& competition) {
    return ListReadAhead(SwimmerReading(competition, true));
}

ListReadAhead ListReadAhead::Coaches(const Competition& competition) {
    return ListReadAhead(CoachReading(competition, true));
}

ListReadAhead ListReadAhead::Judges(const Competition& competition, bool takeRegion) {
    return ListReadAhead(JudgeReading(competition, takeRegion, true));
}

ListReadAhead::ListReadAhead(std::unique_ptr<Reading> reading) : reading_(std::move(reading)) {}
ListReadAhead::ListReadAhead(ListReadAhead&&) noexcept = default;
ListReadAhead::~ListReadAhead() = default;

void ListReadAhead::Finish(Competition& competition, Ui& ui) {
    const std::unique_ptr<Reading> reading = std::move(reading_);
    reading->Finish(competition, ui);
}

std::string ClubListText(const Competition& competition) {
    const StringGrid& clubs = competition.members.GridAllClubs;
    return ListText(competition, clubs, [&](std::string& line, int row) {
        AppendCells(line, clubs, row, {ClubCol::Code, ClubCol::Name, ClubCol::Region});
    });
}

std::string SwimmerListText(const Competition& competition) {
    using namespace SwimmerCol;
    const StringGrid& swimmers = competition.members.GridAllSwimmers;
    return ListText(competition, swimmers, [&](std::string& line, int row) {
        AppendPerson(line, competition, swimmers, row, swimmers.Cell(Club, row),
                     {Number, BirthDate, ListLevel, Level, Country, Gender});
    });
}

std::string CoachListText(const Competition& competition) {
    using namespace CoachCol;
    const StringGrid& coaches = competition.members.GridAllCoaches;
    return ListText(competition, coaches, [&](std::string& line, int row) {
        AppendPerson(
            line, competition, coaches, row, coaches.Cell(Club, row),
            {Number, BirthDate, ListField5, Level, Country, Gender, ListField15, Certification});
    });
}

std::string JudgeListText(const Competition& competition) {
    const StringGrid& judges = competition.members.GridAllJudges;
    return ListText(competition, judges, [&](std::string& line, int row) {
        const std::string& nation = judges.Cell(JudgeCol::Nation, row);
        AppendPerson(line, competition, judges, row, nation, {});
        for (int empty = 0; empty < 4; ++empty) AppendTabField(line, "");
        AppendTabField(line, nation);
    });
}

}  // namespace tw
