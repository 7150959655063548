#include "entries/registration_file.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>

#include "data/figures_list.h"
#include "data/master_lists.h"
#include "data/text_helpers.h"
#include "platform/text/cp1252_literal.h"

namespace tw {
namespace {


// One folding step: the bytes found and the byte (or letter) they become.
struct FoldStep {
    std::string from;
    std::string to;
};

std::string Utf8Of(char32_t c) {
    std::string bytes;
    if (c < 0x800) {
        bytes += static_cast<char>(0xC0 | (c >> 6));
    } else {
        bytes += static_cast<char>(0xE0 | (c >> 12));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    bytes += static_cast<char>(0x80 | (c & 0x3F));
    return bytes;
}

// The windows-1252 byte of a character that has one.
char ByteOf(char32_t c) {
    switch (c) {
        case U'€':
            return '\x80';
        case U'ƒ':
            return '\x83';
        case U'Ž':
            return '\x8E';
        case U'ž':
            return '\x9E';
        case U'Ÿ':
            return '\x9F';
        default:
            return static_cast<char>(c);
    }
}

// The files these come from were written by services that mangle letters in more than one way,
// so the steps run in this order, each until its bytes no longer occur.
const std::vector<FoldStep>& FoldSteps() {
    static const std::vector<FoldStep> steps = [] {
        static constexpr char32_t kFirst[] = {
            U'É', U'Ç', U'À', U'Â', U'Ã', U'Ä', U'Å', U'Ç', U'È', U'É', U'Ê', U'Ë',
            U'Ì', U'Î', U'Ï', U'Ð', U'Ñ', U'Õ', U'Ö', U'Ø', U'Ù', U'Ú', U'Û', U'Ü',
            U'Ý', U'ß', U'à', U'á', U'å', U'ç', U'è', U'é', U'ê', U'ë', U'ì', U'í',
            U'î', U'ï', U'ñ', U'ò', U'ó', U'ô', U'õ', U'ö', U'ø', U'ù', U'ú', U'û',
            U'ý', U'þ', U'ÿ', U'€', U'ƒ', U'Ž', U'ž', U'Ÿ', U'¡', U'¢', U'£', U'µ'};
        static constexpr char32_t kSecond[] = {
            U'À', U'Á', U'Â', U'Ã', U'Ä', U'Å', U'Ç', U'È', U'É', U'Ë', U'Ì', U'Í',
            U'Î', U'Ï', U'Ð', U'Ñ', U'Ò', U'Ó', U'Ô', U'Õ', U'Ö', U'Ø', U'Ù', U'Ú',
            U'Û', U'Ü', U'Ý', U'ß', U'à', U'á', U'â', U'ã', U'ä', U'å', U'ç', U'è',
            U'é', U'ê', U'ë', U'ì', U'í', U'î', U'ï', U'ð', U'ñ', U'ò', U'ó', U'ô',
            U'õ', U'ö', U'ø', U'ù', U'ú', U'û', U'ü', U'ý', U'þ', U'ÿ'};
        static_assert(std::size(kFirst) == 60 && std::size(kSecond) == 58);
        std::vector<FoldStep> all;
        for (const char32_t c : kFirst)
            all.push_back({Utf8Of(c), c == U'À' ? std::string("A") : std::string(1, ByteOf(c))});
        all.push_back({"\xC3\x3F", "\xC0"});
        for (const char32_t c : kSecond) all.push_back({Utf8Of(c), std::string(1, ByteOf(c))});
        return all;
    }();
    return steps;
}

// Steps that can run at once, in one sweep over the line, with the same outcome as one after
// the other. Every step's bytes are two or three, start with a lead byte and go on with bytes
// that never start one, so no two occurrences overlap; a step's result then only changes what a
// step may find through the byte it puts in. So a run of steps may share a sweep as long as none
// of them puts in a byte that an earlier step of the run looks for (a later step, or the step
// itself, finds it in the same sweep, as it would have when run after).
struct FoldSweep {
    // The byte each pair of bytes becomes, -1 for none; indexed by the pair.
    std::vector<short> pairs = std::vector<short>(65536, -1);
    // The three-byte steps: their bytes and the byte put in.
    std::vector<std::pair<std::string, char>> triples;
    std::array<bool, 256> used{};  // bytes that any step of the sweep looks for
};

// Folds the three bytes before `kept` when they are a step's; true when they were.
bool TakeTriple(const FoldSweep& sweep, char* bytes, size_t& kept) {
    for (const auto& [from, to] : sweep.triples) {
        if (bytes[kept - 3] == from[0] && bytes[kept - 2] == from[1] && bytes[kept - 1] == from[2]) {
            bytes[kept - 3] = to;
            kept -= 2;
            return true;
        }
    }
    return false;
}

const std::vector<FoldSweep>& FoldSweeps() {
    static const std::vector<FoldSweep> sweeps = [] {
        std::vector<FoldSweep> all;
        for (const FoldStep& step : FoldSteps()) {
            const auto put = static_cast<unsigned char>(step.to[0]);
            if (all.empty() || all.back().used[put]) all.emplace_back();
            FoldSweep& sweep = all.back();
            if (step.from.size() == 2) {
                const auto at = static_cast<size_t>(static_cast<unsigned char>(step.from[0]) << 8 |
                                                    static_cast<unsigned char>(step.from[1]));
                if (sweep.pairs[at] < 0) sweep.pairs[at] = static_cast<short>(put);
            } else {
                sweep.triples.emplace_back(step.from, step.to[0]);
            }
            for (const char c : step.from) sweep.used[static_cast<unsigned char>(c)] = true;
        }
        return all;
    }();
    return sweeps;
}

// For each pair of bytes, the sweeps that look for it (bit k for sweep k), the first two bytes of
// a three-byte step included: a sweep whose pairs a line does not hold has nothing to do there.
const std::vector<std::uint32_t>& SweepsOfPairs() {
    static const std::vector<std::uint32_t> sweepsOf = [] {
        std::vector<std::uint32_t> all(65536, 0);
        const std::vector<FoldSweep>& sweeps = FoldSweeps();
        for (size_t k = 0; k < sweeps.size() && k < 32; ++k) {
            for (size_t pair = 0; pair < all.size(); ++pair)
                if (sweeps[k].pairs[pair] >= 0) all[pair] |= 1u << k;
            for (const auto& [from, to] : sweeps[k].triples)
                all[static_cast<unsigned char>(from[0]) << 8 | static_cast<unsigned char>(from[1])] |=
                    1u << k;
        }
        return all;
    }();
    return sweepsOf;
}

// One sweep, in place: the bytes kept so far never hold a step's bytes, so each byte taken can
// only complete them at the end, and the byte put in for them may complete them again. The
// result: the sweeps whose pairs the folded line may still hold.
std::uint32_t Sweep(const FoldSweep& sweep, std::string& line) {
    const std::uint32_t* const sweepsOf = SweepsOfPairs().data();
    char* const bytes = line.data();
    const short* const pairs = sweep.pairs.data();
    const bool triples = !sweep.triples.empty();
    const size_t size = line.size();
    std::uint32_t left = 0;
    size_t kept = 0;
    for (size_t next = 0; next < size; ++next) {
        bytes[kept++] = bytes[next];
        size_t pair = 0;
        while (kept >= 2) {
            pair = static_cast<size_t>(static_cast<unsigned char>(bytes[kept - 2]) << 8 |
                                       static_cast<unsigned char>(bytes[kept - 1]));
            const short put = pairs[pair];
            if (put >= 0) {
                bytes[kept - 2] = static_cast<char>(put);
                --kept;
                continue;
            }
            if (!triples || kept < 3 || !TakeTriple(sweep, bytes, kept)) break;
        }
        // Every pair the folded line holds stood at the end once.
        if (kept >= 2) left |= sweepsOf[pair];
    }
    line.resize(kept);
    return left;
}

// Containers whose opening tag ends a line of a file cut by SplitXmlLines.
constexpr std::array<std::string_view, 11> kContainers = {
    "<PARTICIPANT>", "<PARTICIPANTS>", "<DATA>",   "<EVENT_INFO>", "<DISCIPLINES>", "<TEAM>",
    "<TEAMS>",       "<TEAM_MEMBERS>", "<MEMBER>", "<CLUBS>",      "<CLUB>"};

bool EndsWithUpper(std::string_view piece, std::string_view tag) {
    return piece.size() >= tag.size() &&
           SameUpperCase1252(piece.substr(piece.size() - tag.size()), tag);
}

// Lines ended by CR LF, LF or CR.
std::vector<std::string> PlainLines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines.emplace_back(bytes.substr(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
    return lines;
}

// A line as the reader matches it: its bytes and their capitals.
struct Line {
    std::string text;
    std::string upper;

    bool Holds(std::string_view tag) const { return Contains(upper, tag); }
    std::string Value(std::string_view tag) const { return ExtractTagValue(tag, text); }
};

// The first line from `from` holding `tag`, or `otherwise`.
size_t FindLine(const std::vector<Line>& lines, std::string_view tag, size_t from,
                size_t otherwise) {
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].Holds(tag)) return i;
    return otherwise;
}

// The lines of a container's walk: from its opening line (the first line when it has none)
// through its closing line (the last line when it has none).
std::pair<size_t, size_t> Walk(const std::vector<Line>& lines, std::string_view open,
                               std::string_view close) {
    const size_t first = FindLine(lines, open, 0, 0);
    const size_t last = FindLine(lines, close, first, lines.size() - 1);
    return {first, last + 1};
}

// The row the next record fills: the empty first row, then a new one.
int NextRow(StringGrid& grid, bool& first) {
    if (std::exchange(first, false)) return 1;
    grid.SetRowCount(grid.RowCount() + 1);
    return grid.RowCount() - 1;
}

void ReadClubs(const std::vector<Line>& lines, StringGrid& clubs) {
    const auto [from, to] = Walk(lines, "<CLUBS>", "</CLUBS>");
    bool first = true;
    for (size_t i = from; i < to; ++i) {
        const Line& line = lines[i];
        if (line.Holds("<CLUB>")) NextRow(clubs, first);
        const int row = clubs.RowCount() - 1;
        if (line.Holds("<CLUB_ID>")) clubs.SetCell(RegClubCol::Id, row, line.Value("<CLUB_ID>"));
        if (line.Holds("<CLUB_NAME>"))
            clubs.SetCell(RegClubCol::Name, row, UpperCase1252(line.Value("<CLUB_NAME>")));
        if (line.Holds("<CLUB_PROV>"))
            clubs.SetCell(RegClubCol::Province, row, line.Value("<CLUB_PROV>"));
    }
}

// The entry flags a discipline entered sets, English words then French.
void SetEntryFlags(StringGrid& people, int row, std::string_view discipline) {
    const std::string upper = UpperCase1252(discipline);
    const auto flag = [&](std::string_view word, int col) {
        if (Contains(upper, word)) people.SetCell(col, row, "1");
    };
    using namespace RegPersonCol;
    flag("FIGURES", Figures);
    flag("WOMEN SOLO", WomenSolo);
    flag("WOMEN DUET", WomenDuet);
    flag("TEAM", Team);
    flag("COMB", Combination);
    flag("TRIO", Trio);
    // "WOMEN SOLO" holds "MEN SOLO" too.
    if (people.Cell(WomenSolo, row) != "1") flag("MEN SOLO", MenSolo);
    flag("HIGHLIGHT", Highlight);
    flag("MIXED DUET", MixedDuet);
    flag("ACROBATIC", Acrobatic);
    flag("SOLO FEMME", WomenSolo);
    flag("DUO FEMME", WomenDuet);
    flag("\xC9QUIPE", Team);
    flag("COMB", Combination);
    flag("TRIO", Trio);
    flag("SOLO HOMME", MenSolo);
    flag("HIGHLIGHT", Highlight);
    flag("DUO MIXTE", MixedDuet);
    flag("ACROBATIQUE", Acrobatic);
}

void ReadParticipants(const std::vector<Line>& lines, StringGrid& people) {
    using namespace RegPersonCol;
    const auto [from, to] = Walk(lines, "<PARTICIPANTS>", "</PARTICIPANTS>");
    bool first = true;
    for (size_t i = from; i < to; ++i) {
        const Line& line = lines[i];
        if (line.Holds("<PARTICIPANT>")) {
            const bool isFirst = first;
            const int row = NextRow(people, first);
            if (!isFirst)
                for (int col = Figures; col <= Acrobatic; ++col) people.SetCell(col, row, "0");
        }
        const int row = people.RowCount() - 1;
        const auto set = [&](std::string_view tag, int col) {
            if (line.Holds(tag)) people.SetCell(col, row, line.Value(tag));
        };
        set("<ROLEDEX>", Role);
        if (line.Holds("<ROLE>")) {
            const std::string role = UpperCase1252(line.Value("<ROLE>"));
            people.SetCell(Role, row, line.Value("<ROLE>"));
            if (Contains(role, "SWIMMER")) people.SetCell(Role, row, "0");
            if (Contains(role, "COACH")) people.SetCell(Role, row, "2");
        }
        if (line.Holds("<LAST_NAME>"))
            people.SetCell(LastName, row, Trim(line.Value("<LAST_NAME>")));
        if (line.Holds("<FIRST_NAME>"))
            people.SetCell(FirstName, row, Trim(line.Value("<FIRST_NAME>")));
        set("<CLUB_ID>", ClubId);
        if (line.Holds("<CLUB_NAME>"))
            people.SetCell(ClubName, row, UpperCase1252(line.Value("<CLUB_NAME>")));
        set("<ID>", Id);
        set("<LEVEL1>", Level1);
        set("<LEVEL>", Level1);
        set("<LEVEL2>", Level2);
        set("<BIRTHDATE>", BirthDate);
        set("<NAMECODE1>", MemberNumber);
        set("<ID>", MemberNumber);
        set("<NCCP>", Certification);
        if (line.Holds("<DISCIPLINE>")) SetEntryFlags(people, row, line.Value("<DISCIPLINE>"));
    }
}

constexpr std::array<std::string_view, 10> kCoachTags = {
    "<COACH_ID>", "<COACH1_ID>", "<COACH2_ID>", "<COACH3_ID>", "<COACH4_ID>",
    "<COACH>",    "<COACH1>",    "<COACH2>",    "<COACH3>",    "<COACH4>"};

void ReadRoutines(const std::vector<Line>& lines, StringGrid& routines, const MemberNames& names) {
    using namespace RegRoutineCol;
    const auto [from, to] = Walk(lines, "<TEAMS>", "</TEAMS>");
    bool first = true;
    std::string coaches, swimmers, alternates;
    for (size_t i = from; i < to; ++i) {
        const Line& line = lines[i];
        if (line.Holds("<TEAM>")) {
            NextRow(routines, first);
            coaches = swimmers = alternates = ";";
        }
        // A file without a routine container is walked whole: the ids of its clubs and
        // participants, ahead of any routine, would otherwise make one of nothing.
        if (first) continue;
        const int row = routines.RowCount() - 1;
        const auto set = [&](std::string_view tag, int col) {
            if (line.Holds(tag)) routines.SetCell(col, row, line.Value(tag));
        };
        set("<ID>", Id);
        set("<CLUB_ID>", ClubId);
        set("<DISCIPLINE>", Discipline);
        set("<AGE_GROUP>", AgeGroup);
        set("<TEAM_NAME>", TeamName);
        for (const std::string_view tag : kCoachTags)
            if (line.Holds(tag)) coaches += names.MemberNameById(line.Value(tag), true);
        if (line.Holds("<MEMBER>") && i + 1 < lines.size()) {
            const std::string user = lines[i + 1].Value("<USER_ID>");
            for (size_t k = i + 2; k <= i + 4 && k < lines.size(); ++k) {
                if (!lines[k].Holds("<IS_ALTERNATE>")) continue;
                // Only the exact "False" lists a swimmer; the services write it so.
                (lines[k].Value("<IS_ALTERNATE>") == "False" ? swimmers : alternates) +=
                    names.MemberNameById(user, false);
                break;
            }
        }
        routines.SetCell(Coaches, row, coaches);
        routines.SetCell(Swimmers, row, swimmers);
        routines.SetCell(Alternates, row, alternates);
    }
}

// A figures routine lists its swimmers: one that did not declare the figures is entered in them.
std::vector<std::string> CorrectFigures(RegistrationStaging& staging, const MemberNames& names) {
    using namespace RegPersonCol;
    StringGrid& people = staging.people;
    // Each listed name and the first participant it belongs to. A participant without an id,
    // or whose id names nobody, is listed by no routine.
    std::map<std::string, int, std::less<>> firstRowOf;
    for (int row = 1; row < people.RowCount(); ++row) {
        const std::string name = names.MemberNameById(people.Cell(Id, row), false);
        if (name.empty() || name == "Not Found;") continue;
        firstRowOf.emplace(name.substr(0, name.size() - 1), row);
    }
    std::vector<std::string> corrections;
    const StringGrid& routines = staging.routines;
    for (int routine = 1; routine < routines.RowCount(); ++routine) {
        int taken = std::numeric_limits<int>::max();
        for (const int col : {RegRoutineCol::Swimmers, RegRoutineCol::Alternates}) {
            std::string_view list = routines.Cell(col, routine);
            while (!list.empty()) {
                const size_t end = list.find(';');
                const std::string_view item = list.substr(0, end);
                if (const auto it = firstRowOf.find(item); it != firstRowOf.end())
                    taken = std::min(taken, it->second);
                list = end == std::string_view::npos ? std::string_view() : list.substr(end + 1);
            }
        }
        if (taken == std::numeric_limits<int>::max()) continue;
        if (!Contains(routines.Cell(RegRoutineCol::Discipline, routine), "Figures")) continue;
        if (people.Cell(Figures, taken) == "1") continue;
        people.SetCell(Figures, taken, "1");
        corrections.push_back("Figures: " + people.Cell(LastName, taken) + ", " +
                              people.Cell(FirstName, taken));
    }
    return corrections;
}

bool IsSwimmer(std::string_view role) { return role == "0" || role == "1"; }

}  // namespace

RegistrationStaging::RegistrationStaging()
    : clubs(RegClubCol::Count, 2),
      people(RegPersonCol::Count, 2),
      routines(RegRoutineCol::Count, 2) {}

bool RegistrationStaging::HasRoutines() const {
    return !routines.Cell(RegRoutineCol::Id, 1).empty();
}

std::vector<std::string> SplitXmlLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::string piece;
    bool closing = false;  // the piece holds "</"
    for (const char c : bytes) {
        piece += c;
        if (c == '/' && piece.size() >= 2 && piece[piece.size() - 2] == '<') closing = true;
        bool ends = c == '>' && closing;
        if (!ends && c == '>')
            ends = std::ranges::any_of(
                kContainers, [&](std::string_view tag) { return EndsWithUpper(piece, tag); });
        if (ends) {
            lines.push_back(std::move(piece));
            piece.clear();
            closing = false;
        }
    }
    return lines;
}

std::string FoldUtf8ToLatin1(std::string line) {
    // A line of plain ASCII, most of any file, has nothing to fold.
    if (std::ranges::none_of(line, [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return line;
    const std::vector<FoldSweep>& sweeps = FoldSweeps();
    const std::uint32_t* const sweepsOf = SweepsOfPairs().data();
    std::uint32_t due = 0;
    const auto* const bytes = reinterpret_cast<const unsigned char*>(line.data());
    for (size_t at = 1, size = line.size(); at < size; ++at)
        due |= sweepsOf[static_cast<size_t>(bytes[at - 1] << 8 | bytes[at])];
    for (size_t k = 0; k < sweeps.size(); ++k) {
        // After a sweep, what the later ones can find is among the pairs it left.
        if (due & (1u << k)) due = Sweep(sweeps[k], line) & ~((2u << k) - 1);
    }
    return line;
}

std::vector<std::string> RegistrationLines(std::string_view bytes) {
    std::vector<std::string> lines = PlainLines(bytes);
    if (!lines.empty() &&
        (Contains(lines.front(), "encoding=\"UTF-8\"") || Contains(lines.front(), "encoding=\"utf-8\"")))
        lines = SplitXmlLines(bytes);
    for (std::string& line : lines) line = FoldUtf8ToLatin1(std::move(line));
    return lines;
}

MemberNames::MemberNames(const StringGrid& people, bool otherLanguage)
    : people_(people), otherLanguage_(otherLanguage) {
    for (int row = 1; row < people.RowCount(); ++row) {
        auto& index = people.Cell(RegPersonCol::Role, row) == "2" ? coaches_ : others_;
        index.emplace_back(UpperCase1252(people.Cell(RegPersonCol::Id, row)), row);
    }
    // Sorted by id, then row, so that the last row of an id is the last of its run.
    std::ranges::sort(coaches_);
    std::ranges::sort(others_);
}

std::string MemberNames::MemberNameById(std::string_view id, bool coaches) const {
    if (Trim(id).empty()) return {};
    const auto& index = coaches ? coaches_ : others_;
    const std::string key = UpperCase1252(id);
    const auto end = std::ranges::upper_bound(index, key, {}, &std::pair<std::string, int>::first);
    if (end == index.begin() || std::prev(end)->first != key) return "Not Found;";
    const int row = std::prev(end)->second;
    // Named as the master list gives the person back once saved, so that the entries' lists
    // and the participants keep naming the same people after the competition is opened again.
    return MasterListName(people_.Cell(RegPersonCol::LastName, row) + ", " +
                              Trim(people_.Cell(RegPersonCol::FirstName, row)),
                          otherLanguage_) +
           ";";
}

RegistrationReading ReadRegistration(std::string_view bytes, bool otherLanguage) {
    RegistrationReading reading;
    std::vector<Line> lines;
    for (std::string& text : RegistrationLines(bytes)) {
        std::string upper = UpperCase1252(text);
        lines.push_back({std::move(text), std::move(upper)});
    }
    reading.lineCount = lines.size();
    reading.found =
        std::ranges::any_of(lines, [](const Line& line) { return line.Holds("<EVENT_INFO>"); });
    if (!reading.found) return reading;
    RegistrationStaging& staging = reading.staging;
    ReadClubs(lines, staging.clubs);
    ReadParticipants(lines, staging.people);
    const MemberNames names(staging.people, otherLanguage);
    ReadRoutines(lines, staging.routines, names);
    reading.corrections = CorrectFigures(staging, names);
    return reading;
}

std::vector<std::string> RegistrationPreview(const RegistrationReading& reading) {
    using namespace RegPersonCol;
    const RegistrationStaging& staging = reading.staging;
    const StringGrid& clubs = staging.clubs;
    const StringGrid& people = staging.people;
    const StringGrid& routines = staging.routines;
    std::vector<std::string> out;
    out.push_back("CLUBS(" + std::to_string(clubs.RowCount() - 1) + ")");
    out.push_back("-----");
    for (int row = 1; row < clubs.RowCount(); ++row)
        out.push_back(Trim(clubs.Cell(RegClubCol::Name, row)) + ", " +
                      clubs.Cell(RegClubCol::Province, row));

    const auto name = [&](int row) {
        return people.Cell(LastName, row) + ", " + people.Cell(FirstName, row);
    };
    int coachCount = 0, swimmerCount = 0;
    for (int row = 1; row < people.RowCount(); ++row) {
        if (people.Cell(Role, row) == "2") ++coachCount;
        if (IsSwimmer(people.Cell(Role, row))) ++swimmerCount;
    }
    out.push_back("");
    out.push_back("COACHES(" + std::to_string(coachCount) + ")");
    out.push_back("-------");
    for (int row = 1; row < people.RowCount(); ++row)
        if (people.Cell(Role, row) == "2")
            out.push_back(PadRight(name(row), 40) + "   " + people.Cell(ClubName, row));

    out.push_back("");
    out.push_back("SWIMMERS(" + std::to_string(swimmerCount) + ")");
    out.push_back("--------");
    static constexpr std::pair<char, int> kFlags[] = {
        {'F', Figures}, {'S', WomenSolo}, {'D', WomenDuet}, {'T', Team},      {'C', Combination},
        {'R', Trio},    {'M', MenSolo},   {'H', Highlight}, {'X', MixedDuet}, {'A', Acrobatic}};
    for (int row = 1; row < people.RowCount(); ++row) {
        const std::string& role = people.Cell(Role, row);
        if (!IsSwimmer(role)) continue;
        std::string flags;
        for (const auto& [letter, col] : kFlags)
            flags += people.Cell(col, row) == "1" ? std::string{letter, ' '} : std::string("  ");
        std::string line =
            PadRight(name(row) + " (" + people.Cell(Level1, row) + ")", 40) + "   " + flags;
        if (role == "0")
            line += "   " + PadRight(people.Cell(Level2, row), 25) + "    " +
                    people.Cell(ClubName, row);
        else
            line += "    " + people.Cell(ClubName, row);
        out.push_back(std::move(line));
    }

    out.push_back("");
    const int routineCount = staging.HasRoutines() ? routines.RowCount() - 1 : 0;
    out.push_back("ROUTINES(" + std::to_string(routineCount) + ")");
    out.push_back("--------");
    for (int row = 1; row <= routineCount; ++row) {
        using namespace RegRoutineCol;
        out.push_back(" ");
        out.push_back(PadRight(routines.Cell(Discipline, row), 40) + " " +
                      PadRight(routines.Cell(AgeGroup, row), 40) +
                      PadRight(routines.Cell(TeamName, row), 40));
        out.push_back("Coaches: " + routines.Cell(Coaches, row));
        out.push_back("Swimmers: " + routines.Cell(Swimmers, row));
        out.push_back("Alternates: " + routines.Cell(Alternates, row));
    }

    if (!reading.corrections.empty()) {
        out.push_back(" ");
        for (size_t k = 0; k < reading.corrections.size(); ++k)
            out.push_back(std::to_string(k + 1) + " Added " + reading.corrections[k]);
        out.push_back(std::to_string(reading.corrections.size()) +
                      " swimmers were not in the registration grid but have been added");
        out.push_back("  without this correction cutting to finals would have swimmers missing!!!");
    }
    return out;
}

}  // namespace tw
