#include "data/member_grids.h"

#include <algorithm>
#include <bitset>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/competition_files.h"
#include "data/competitor_views.h"
#include "data/grid_sort.h"
#include "data/master_lists.h"
#include "data/text_helpers.h"

namespace tw {

namespace {

// Every member grid keeps the participating flag and the name in the same columns, and the
// swimmer and coach grids the club too.
constexpr int kParticipatingCol = 1;
constexpr int kMemberNameCol = SwimmerCol::Name;
constexpr int kClubCol = 0;
static_assert(ClubCol::Participating == kParticipatingCol && ClubCol::Name == kMemberNameCol);
static_assert(SwimmerCol::Participating == kParticipatingCol && SwimmerCol::Name == kMemberNameCol &&
              SwimmerCol::Club == kClubCol);
static_assert(CoachCol::Participating == kParticipatingCol && CoachCol::Name == kMemberNameCol &&
              CoachCol::Club == kClubCol);
static_assert(JudgeCol::Participating == kParticipatingCol && JudgeCol::Name == kMemberNameCol);

constexpr std::string_view kFlagSet = "1";

// Who a member is, read once from the row the operator changed, so that moving rows cannot
// change whom the later steps look for.
struct Member {
    std::string name{};
    std::string club{};
    std::string level{};
    std::string region{};  // an official's
};

Member MemberAt(const StringGrid& grid, int row) {
    return {grid.Cell(kMemberNameCol, row), grid.Cell(kClubCol, row), grid.Cell(SwimmerCol::Level, row),
            grid.Cell(JudgeCol::Nation, row)};
}

using IsMember = bool (*)(const StringGrid& grid, int row, const Member& member);

bool IsSwimmer(const StringGrid& grid, int row, const Member& member) {
    return grid.Cell(kMemberNameCol, row) == member.name && grid.Cell(kClubCol, row) == member.club &&
           grid.Cell(SwimmerCol::Level, row) == member.level;
}

// The master list's levels come from the federation's file, whose letter case may differ.
bool IsMasterSwimmer(const StringGrid& grid, int row, const Member& member) {
    return grid.Cell(kMemberNameCol, row) == member.name && grid.Cell(kClubCol, row) == member.club &&
           SameUpperCase1252(grid.Cell(SwimmerCol::Level, row), member.level);
}

bool IsCoach(const StringGrid& grid, int row, const Member& member) {
    return grid.Cell(kMemberNameCol, row) == member.name && grid.Cell(kClubCol, row) == member.club;
}

// Two officials may share a name: the region tells them apart.
bool IsJudge(const StringGrid& grid, int row, const Member& member) {
    return grid.Cell(kMemberNameCol, row) == member.name &&
           grid.Cell(JudgeCol::Nation, row) == member.region;
}

bool IsNamed(const StringGrid& grid, int row, const Member& member) {
    return grid.Cell(kMemberNameCol, row) == member.name;
}

template <typename Match>
std::optional<int> FirstRow(const StringGrid& grid, int firstRow, Match matches) {
    for (int row = firstRow; row < grid.RowCount(); ++row)
        if (matches(row)) return row;
    return std::nullopt;
}

template <typename Match>
std::optional<int> LastMatchingRow(const StringGrid& grid, int firstRow, Match matches) {
    for (int row = grid.RowCount() - 1; row >= firstRow; --row)
        if (matches(row)) return row;
    return std::nullopt;
}

auto CellIs(const StringGrid& grid, int col, std::string_view key) {
    return [&grid, col, key](int row) { return grid.Cell(col, row) == key; };
}

std::optional<int> FindMember(const StringGrid& grid, int firstRow, IsMember is,
                              const Member& member) {
    return FirstRow(grid, firstRow, [&](int row) { return is(grid, row, member); });
}

int AppendRow(StringGrid& grid) {
    grid.SetRowCount(grid.RowCount() + 1);
    return grid.RowCount() - 1;
}

void MarkMaster(StringGrid& master, std::optional<int> row, std::string_view flag) {
    if (row) master.SetCell(kParticipatingCol, *row, std::string(flag));
}

// How swimmers, coaches and judges are found in their participation and master grids.
struct MemberLookup {
    int copiedCells;   // cells of the changed row that the participant's row takes
    int partFirstRow;  // the judges' participation grid is searched from its empty row 0
    IsMember inPart;
    IsMember inMaster;
    // An official's region may be written otherwise in the participants than in the master
    // list: when no row is the same official, the one official of that name in the master
    // list is; a name that several officials share finds nobody that way.
    IsMember byNameAlone = nullptr;
};

constexpr MemberLookup kSwimmers{SwimmerCol::Count, 1, IsSwimmer, IsMasterSwimmer};
// The membership window does not show the certification number, so it is never copied over.
constexpr MemberLookup kCoaches{CoachCol::Certification, 1, IsCoach, IsCoach};
constexpr MemberLookup kJudges{JudgeCol::Count, 0, IsJudge, IsJudge, IsNamed};

// Whether `member`'s name belongs to one master row alone, so that a row of that name elsewhere
// can only be this member.
bool NameUnshared(const MemberLookup& kind, const StringGrid& master, const Member& member) {
    if (!kind.byNameAlone) return false;
    int named = 0;
    for (int row = 1; row < master.RowCount() && named < 2; ++row)
        named += kind.byNameAlone(master, row, member);
    return named == 1;
}

// `member`'s row of `grid`: the same member, else the one of an unshared name.
std::optional<int> FindMemberOrOnlyNamesake(const MemberLookup& kind, const StringGrid& grid,
                                            int firstRow, IsMember is, const StringGrid& master,
                                            const Member& member) {
    if (auto row = FindMember(grid, firstRow, is, member)) return row;
    if (!NameUnshared(kind, master, member)) return std::nullopt;
    return FindMember(grid, firstRow, kind.byNameAlone, member);
}

// Members are looked up by a hash of their name, which every kind compares exactly; the other
// cells are compared on the few rows of the same hash.
size_t NameHash(const StringGrid& grid, int row) {
    return MemberNameHash(grid.Cell(kMemberNameCol, row));
}

// The rows of a grid from row 1 by the hash of their name, sorted once: a look-up is a search
// by halves in one block of memory, and the rows of a hash come in their order.
using NameIndex = std::vector<std::pair<size_t, int>>;

NameIndex IndexNames(const StringGrid& grid) {
    NameIndex index;
    index.reserve(static_cast<size_t>(std::max(grid.RowCount(), 0)));
    for (int row = 1; row < grid.RowCount(); ++row) index.emplace_back(NameHash(grid, row), row);
    std::ranges::sort(index);
    return index;
}

auto RowsNamed(const NameIndex& index, size_t hash) {
    return std::ranges::equal_range(index, hash, {}, &NameIndex::value_type::first);
}

// Flags the member on `row` of `grid` and keeps `part` and `master` in step. Returns the
// member's row of `part` while the member takes part.
// The participant typed under another spelling of the name the master list stores for her
// ("Bishop,Karen", listed as "Bishop, Karen").
std::optional<int> FindParticipantAsListed(const MemberLookup& kind, const StringGrid& part,
                                           const Member& member, bool otherLanguage) {
    return FirstRow(part, kind.partFirstRow, [&](int row) {
        const std::string& typed = part.Cell(kMemberNameCol, row);
        if (typed == member.name || MasterListName(typed, otherLanguage) != member.name)
            return false;
        Member asTyped = member;
        asTyped.name = typed;
        return kind.inPart(part, row, asTyped);
    });
}

std::optional<int> SetParticipation(const MemberLookup& kind, StringGrid& grid, int row,
                                    std::string_view flag, StringGrid& part, StringGrid& master,
                                    bool otherLanguage) {
    grid.SetCell(kParticipatingCol, row, std::string(flag));
    const Member member = MemberAt(grid, row);
    std::optional<int> participant =
        FindMemberOrOnlyNamesake(kind, part, kind.partFirstRow, kind.inPart, master, member);
    if (!participant) participant = FindParticipantAsListed(kind, part, member, otherLanguage);
    if (flag == kFlagSet) {
        if (!participant) participant = AppendRow(part);
        for (int col = 0; col < kind.copiedCells; ++col)
            part.SetCell(col, *participant, grid.Cell(col, row));
        part.SetCell(kParticipatingCol, *participant, std::string(kFlagSet));
    } else if (participant) {
        DeleteGridRow(part, *participant);
        participant.reset();
    }
    MarkMaster(master, FindMemberOrOnlyNamesake(kind, master, 1, kind.inMaster, master, member),
               flag);
    return participant;
}

// Marks every participant of `part` in `master`, where `update` may copy more of it, or adds
// the participant to `master` when missing there. Participants start at row 1 in every kind.
// Each participant goes to the first master row that is the same member, as FindMember would
// find it. The master list holds thousands of members and the participants a few hundred, so
// the participants are indexed by name and the master list is read once, in order.
// A participant is looked for under the name the list gives back once saved ("Bishop,Karen" is
// listed as "Bishop, Karen"), so that an opening after a save finds the member it added.
// `asRead` may hold the hashes of the master list's names, made as it was read.
void MergeParticipants(
    const MemberLookup& kind, const StringGrid& part, StringGrid& master, bool otherLanguage,
    const MasterNameHashes* asRead,
    const std::function<void(int partRow, int masterRow)>& update = [](int, int) {}) {
    const int participants = part.RowCount();
    std::vector<Member> members(static_cast<size_t>(std::max(participants, 1)));
    NameIndex byName;
    byName.reserve(members.size());
    for (int row = 1; row < participants; ++row) {
        Member& member = members[static_cast<size_t>(row)];
        member = MemberAt(part, row);
        member.name = MasterListName(member.name, otherLanguage);
        byName.emplace_back(MemberNameHash(member.name), row);
    }
    std::ranges::sort(byName);
    // Most master rows are nobody taking part: a bit for each hash folded to 16 bits turns
    // them away before any search.
    constexpr size_t kFolded = size_t{1} << 16;
    std::bitset<kFolded> named;
    for (const auto& [hash, row] : byName) named.set(hash % kFolded);
    // Reading the name of each master row waits mostly for the memory, so the hashes are made
    // in slices on several cores at once. A name costs far less than a line of the list, so a
    // slice takes more of them: a thread started for fewer would cost more than it saves.
    constexpr size_t kNamesPerSlice = 4 * kMembersPerSlice;
    const size_t listed = static_cast<size_t>(std::max(master.RowCount(), 1));
    std::vector<size_t> made;
    if (!asRead || !asRead->Hold(master)) {
        made.resize(listed);
        ForEachSlice(listed - 1, SliceCount(listed - 1, kNamesPerSlice),
                     [&](size_t, size_t first, size_t last) {
                         for (size_t i = first; i < last; ++i)
                             made[i + 1] = NameHash(master, static_cast<int>(i) + 1);
                     });
    }
    const std::vector<size_t>& hashes = made.empty() ? asRead->hashes : made;
    // The first master row of each participant; 0 while none. Where the kind allows it, the
    // first row of the participant's name and how many rows bear it.
    std::vector<int> found(members.size(), 0);
    std::vector<int> firstNamed(members.size(), 0);
    std::vector<int> namesakes(members.size(), 0);
    for (int masterRow = 1; masterRow < static_cast<int>(listed); ++masterRow) {
        const size_t hash = hashes[static_cast<size_t>(masterRow)];
        if (!named.test(hash % kFolded)) continue;
        for (const auto& [sameHash, row] : RowsNamed(byName, hash)) {
            const size_t i = static_cast<size_t>(row);
            if (found[i] == 0 && kind.inMaster(master, masterRow, members[i])) found[i] = masterRow;
            if (kind.byNameAlone && kind.byNameAlone(master, masterRow, members[i]) &&
                namesakes[i]++ == 0)
                firstNamed[i] = masterRow;
        }
    }
    for (size_t i = 0; i < found.size(); ++i)
        if (found[i] == 0 && namesakes[i] == 1) found[i] = firstNamed[i];
    // A participant missing from the list is added to it once: a later participant who is the
    // same member finds that row.
    std::unordered_multimap<size_t, int> added;
    for (int row = 1; row < participants; ++row) {
        int masterRow = found[static_cast<size_t>(row)];
        const size_t hash = MemberNameHash(members[static_cast<size_t>(row)].name);
        for (auto [at, end] = added.equal_range(hash); masterRow == 0 && at != end; ++at) {
            if (kind.inMaster(master, at->second, members[static_cast<size_t>(row)]))
                masterRow = at->second;
        }
        if (masterRow != 0) {
            master.SetCell(kParticipatingCol, masterRow, std::string(kFlagSet));
            update(row, masterRow);
        } else {
            // Listed as the list will give it back, as the next opening finds it.
            masterRow = AppendRow(master);
            master.SetRow(masterRow, part.Row(row));
            master.SetCell(kMemberNameCol, masterRow, members[static_cast<size_t>(row)].name);
            master.SetCell(kParticipatingCol, masterRow, std::string(kFlagSet));
            added.emplace(hash, masterRow);
        }
    }
}

std::string_view AddLineText(int language) {
    return language == kFrench ? "<<nouveau>>" : "<<new>>";
}

}  // namespace

void DeleteGridRow(StringGrid& grid, int row) {
    if (row < 0 || row >= grid.RowCount()) return;
    const int last = grid.RowCount() - 1;
    grid.MoveRow(row, last);
    grid.SetRow(last, {});
    if (grid.RowCount() > 1) grid.SetRowCount(last);
}

void DeleteGridRowByKey(StringGrid& grid, int col, std::string_view key) {
    if (auto row = FirstRow(grid, 0, CellIs(grid, col, key))) DeleteGridRow(grid, *row);
}

void SelectRowByKey(StringGrid& grid, int col, std::string_view key) {
    if (auto row = FirstRow(grid, 1, CellIs(grid, col, key))) grid.SetCurrentRow(*row);
}

int FindSwimmerRow(const StringGrid& grid, std::string_view name, std::string_view club,
                   std::string_view level) {
    const Member swimmer{std::string(name), std::string(club), std::string(level)};
    return FindMember(grid, 1, IsSwimmer, swimmer).value_or(0);
}

SwimmerFinder::SwimmerFinder(const StringGrid& grid) : grid_(grid), rows_(IndexNames(grid)) {}

int SwimmerFinder::Find(std::string_view name, std::string_view club,
                        std::string_view level) const {
    for (const auto& [hash, row] : RowsNamed(rows_, MemberNameHash(name))) {
        if (grid_.Cell(kMemberNameCol, row) == name && grid_.Cell(kClubCol, row) == club &&
            grid_.Cell(SwimmerCol::Level, row) == level)
            return row;
    }
    return 0;
}

void SetClubParticipation(MembershipFormStore& members, std::string_view flag, int row) {
    StringGrid& clubs = members.GridClubs;
    StringGrid& part = members.GridPartClubs;
    clubs.SetCell(kParticipatingCol, row, std::string(flag));
    const std::string code = clubs.Cell(ClubCol::Code, row);
    const std::string name = clubs.Cell(ClubCol::Name, row);
    if (flag == kFlagSet) {
        // Reusing the club's last row keeps it listed once however often it is flagged.
        const auto found = LastMatchingRow(part, 1, CellIs(part, ClubCol::Name, name));
        const int target = found ? *found : AppendRow(part);
        part.SetCell(ClubCol::Code, target, code);
        part.SetCell(ClubCol::Participating, target, std::string(kFlagSet));
        part.SetCell(ClubCol::Name, target, name);
    } else if (auto found = FirstRow(part, 1, CellIs(part, ClubCol::Name, name))) {
        DeleteGridRow(part, *found);
    }
    StringGrid& master = members.GridAllClubs;
    MarkMaster(master, FirstRow(master, 1, CellIs(master, ClubCol::Name, name)), flag);
}

void SetSwimmerParticipation(Competition& competition, StringGrid& grid, std::string_view flag,
                             int row) {
    MembershipFormStore& members = competition.members;
    const bool shownInMembership = &grid == &members.GridSwimmers;
    constexpr int figuresCol = SwimmerCol::FirstEntryFlag;  // event type 0
    const MainFormStore& main = competition.main;
    const auto participant = SetParticipation(kSwimmers, grid, row, flag, members.GridPartSwimmers,
                                              members.GridAllSwimmers, main.Settings.OtherLanguage);
    if (!participant) {
        if (shownInMembership) grid.SetCell(figuresCol, row, "0");
    } else if (!main.Settings.ManualFigures && main.EventTable[0].inUse) {
        // Everyone swims the figures unless the operator picks who does.
        members.GridPartSwimmers.SetCell(figuresCol, *participant, "1");
        if (shownInMembership) grid.SetCell(figuresCol, row, "1");
    }
}

void SetCoachParticipation(MembershipFormStore& members, std::string_view flag, int row) {
    // No window ticks coaches in the other language's name order.
    SetParticipation(kCoaches, members.GridCoaches, row, flag, members.GridPartCoaches,
                     members.GridAllCoaches, false);
}

void SetJudgeParticipation(Competition& competition, std::string_view flag, int row) {
    SetParticipation(kJudges, competition.main.GridJudges, row, flag,
                     competition.members.GridPartJudges, competition.members.GridAllJudges,
                     competition.main.Settings.OtherLanguage);
}

void MergeParticipatingSwimmers(MembershipFormStore& members, bool otherLanguage) {
    StringGrid& master = members.GridAllSwimmers;
    const StringGrid& part = members.GridPartSwimmers;
    // The entries and fees live with the competition, not in the federation's list. The last
    // column first, so that the master row grows once; most flags are empty on both sides, and
    // only a flag that differs is written.
    const auto copyEntries = [&](int partRow, int masterRow) {
        for (int col = SwimmerCol::FeeFlags; col >= SwimmerCol::FirstEntryFlag; --col) {
            const std::string& flag = part.Cell(col, partRow);
            if (flag != master.Cell(col, masterRow)) master.SetCell(col, masterRow, flag);
        }
    };
    MergeParticipants(kSwimmers, part, master, otherLanguage, members.NamesAsRead.get(),
                      copyEntries);
}

void MergeParticipatingCoaches(MembershipFormStore& members, bool otherLanguage) {
    MergeParticipants(kCoaches, members.GridPartCoaches, members.GridAllCoaches, otherLanguage,
                      members.NamesAsRead.get());
}

void MergeParticipatingJudges(MembershipFormStore& members, bool otherLanguage) {
    MergeParticipants(kJudges, members.GridPartJudges, members.GridAllJudges, otherLanguage,
                      members.NamesAsRead.get());
}

void AddClubIfMissing(MembershipFormStore& members, std::string_view club, std::string_view region,
                      std::string_view code) {
    const std::string name = Trim(club);
    if (name.empty()) return;
    for (StringGrid* clubs : {&members.GridAllClubs, &members.GridPartClubs}) {
        if (auto found = FirstRow(*clubs, 1, CellIs(*clubs, ClubCol::Name, name)))
            clubs->SetCell(ClubCol::Participating, *found, std::string(kFlagSet));
        else
            clubs->SetRow(std::max(clubs->RowCount(), 1),
                          {std::string(code), std::string(kFlagSet), name, std::string(region)});
    }
}

void BuildCompetitorsGrid(Competition& competition) {
    StringGrid& part = competition.members.GridPartSwimmers;
    StringGrid& competitors = competition.main.GridCompetitors;
    competitors.SetRowCount(part.RowCount() + 1);
    // Each competitor is a copy of her participant's row, with the fee flags her entries give,
    // as UpdateFeeFlags sets them in both.
    for (int row = 1; row < part.RowCount(); ++row) {
        part.SetCell(SwimmerCol::FeeFlags, row, FeeFlagsOf(part, row));
        competitors.SetRow(row + 1, part.Row(row));
    }
    SortCompetitors(competition, competition.main.CompetitorOrder);
}

void BuildJudgesGrid(Competition& competition) {
    MainFormStore& main = competition.main;
    StringGrid& judges = main.GridJudges;
    judges.SetRowCount(2);
    judges.SetRow(1, {});
    judges.SetCell(JudgeCol::Name, 1, std::string(AddLineText(main.Settings.Language)));
    MergeParticipatingJudges(competition.members, main.Settings.OtherLanguage);
    const StringGrid& master = competition.members.GridAllJudges;
    for (int row = 1; row < master.RowCount(); ++row) {
        const bool listed = Trim(master.Cell(JudgeCol::Name, row)).size() >= 3 &&
                            (!main.PartJudges || master.Cell(kParticipatingCol, row) == kFlagSet);
        if (listed) judges.SetRow(AppendRow(judges), master.Row(row));
    }
    judges.SetFixedRows(2);  // the heading and the add line stay on top
    SortGridRows(judges, main.JudgeSortColumn, 0);
}

}  // namespace tw
