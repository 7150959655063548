#include "data/text_helpers.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "data/grid_layouts.h"
#include "platform/files/data_path.h"
#include "platform/text/blanks.h"
#include "platform/text/control_characters.h"

namespace tw {

namespace {

constexpr auto npos = std::string_view::npos;

// The event-type code of figures in EntryCol::Event.
constexpr std::string_view kFiguresEventType = "0";
// GridCompetitors: row 0 is the heading, row 1 the line for a new swimmer.

bool LongerThan(std::string_view text, int width) {
    return static_cast<long long>(TrimView(text).size()) > width;
}

// Names typed in the extended character set begin with a lead byte above "z".
bool StartsDoubleByte(std::string_view text) {
    return !text.empty() && static_cast<unsigned char>(text.front()) > 'z';
}

std::string_view Before(std::string_view text, char delimiter) {
    return text.substr(0, text.find(delimiter));
}

// Cuts the text after its first delimiter `count` times; cutting stops once none is left.
std::string_view DropItems(std::string_view text, char delimiter, int count) {
    for (int i = 0; i < count; ++i) {
        size_t at = text.find(delimiter);
        if (at == npos) break;
        text.remove_prefix(at + 1);
    }
    return text;
}

// A name cut short after `length` characters and marked with ".": "Robertson, A.", "Anna R.".
std::string Abbreviated(std::string_view name, size_t length) {
    return std::string(name.substr(0, length)) + ".";
}

// Windows-1252 lower case, fixed here so that no process locale can change a stored name.
char LowerCp1252(char c) {
    auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7))
        return static_cast<char>(byte + 0x20);
    switch (byte) {
        case 0x8A:  // S caron
        case 0x8C:  // OE
        case 0x8E:  // Z caron
            return static_cast<char>(byte + 0x10);
        case 0x9F:  // Y diaeresis
            return '\xFF';
        default:
            return c;
    }
}

char UpperCp1252(char c) {
    auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'a' && byte <= 'z') || (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7))
        return static_cast<char>(byte - 0x20);
    switch (byte) {
        case 0x9A:  // s caron
        case 0x9C:  // oe
        case 0x9E:  // z caron
            return static_cast<char>(byte - 0x10);
        case 0xFF:  // y diaeresis
            return '\x9F';
        default:
            return c;
    }
}

template <typename Match>
std::optional<int> FindRow(const StringGrid& grid, int firstRow, Match match) {
    for (int row = firstRow; row < grid.RowCount(); ++row)
        if (match(row)) return row;
    return std::nullopt;
}

// The rows of a grid by the text of one column, from a first row on: whole-meet reports look up
// every swimmer and every entry's club, so each kind of look-up keeps an index of the grid's text
// as it stands (its stamp), made again once the grid changed; one per thread.
struct FirstRows {
    std::uint64_t stamp = 0;
    bool made = false;
    std::unordered_map<std::string, int> rows;
};

// The first row from `firstRow` on whose `column` holds exactly `text`.
std::optional<int> FirstRowHolding(FirstRows& index, const StringGrid& grid, int column,
                                   int firstRow, std::string_view text) {
    if (!index.made || index.stamp != grid.Stamp()) {
        index.rows.clear();
        for (int row = firstRow; row < grid.RowCount(); ++row)
            index.rows.try_emplace(grid.Cell(column, row), row);
        index.stamp = grid.Stamp();
        index.made = true;
    }
    const auto found = index.rows.find(std::string(text));
    if (found == index.rows.end()) return std::nullopt;
    return found->second;
}

}  // namespace

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

std::string PadRight(std::string_view text, int width) {
    if (width <= 0) return {};
    std::string padded = Trim(text);
    padded.resize(static_cast<size_t>(width), ' ');
    return padded;
}

std::string PadLeft(std::string_view text, int width) {
    if (width <= 0) return {};
    const auto size = static_cast<size_t>(width);
    std::string_view trimmed = TrimView(text);
    if (trimmed.size() >= size) return std::string(trimmed.substr(0, size));
    return std::string(size - trimmed.size(), ' ') + std::string(trimmed);
}

std::string RepeatString(std::string_view text, int count) {
    std::string repeated;
    for (int i = 0; i < count; ++i) repeated += text;
    return repeated;
}

std::string AssignString(std::string_view text) { return std::string(text); }

std::string ReplaceAll(std::string_view searched, std::string_view replacement,
                       std::string_view text) {
    std::string result(text);
    if (searched.empty()) return result;
    // Occurrences that a replacement forms with its neighbours are replaced too, but only while
    // every replacement shortens the text: any other replacement could feed the search for ever
    // (replacing "ab" by "bbaa" in "aab" never ends). Such a replacement is searched again only
    // where a match also takes at least one byte after it, so that a delimiter shared by two
    // names ("^A^A^") still lets the second one be found, and every pass moves on.
    const bool shrinks = replacement.size() < searched.size();
    for (size_t at = result.find(searched); at != npos;) {
        result.replace(at, searched.size(), replacement);
        // Nothing before `at` matched, so a formed occurrence has to overlap the replacement.
        at = result.find(searched, shrinks ? at - std::min(at, searched.size() - 1)
                                           : at + replacement.size() + 1 - searched.size());
    }
    return result;
}

// What SafeFileName makes "_".
constexpr std::string_view kWindowsReserved = "\\/:*?\"<>| ";

std::string SafeFileName(std::string_view text, CodePage codePage) {
    std::string safe(text);
    for (size_t at = 0; at < safe.size(); ++at) {
        const auto byte = static_cast<unsigned char>(safe[at]);
        if (codePage == CodePage::Gbk && byte >= 0x81 && byte <= 0xFE)
            ++at;  // a lead byte and its trail byte
        else if (kWindowsReserved.find(safe[at]) != npos)
            safe[at] = '_';
    }
    return safe;
}

std::string DiskFileName(std::string_view text, std::string_view extension, CodePage codePage,
                         ReservedCharacters reserved) {
    constexpr size_t kNameMax = 255;
    constexpr std::string_view kSeparators = "/\\";
    // Only ASCII bytes are looked at once the text is UTF-8: no byte of a longer character is
    // below 0x80, so a GBK trail byte that happens to be "\\" is never taken for one.
    std::string name = ToUtf8(text, codePage);
    for (size_t at = 0; at < name.size(); ++at) {
        const auto byte = static_cast<unsigned char>(name[at]);
        // A tab too, which no file name should hold.
        const bool control = IsControlCharacter(name[at]) || name[at] == '\t';
        // U+0080 to U+009F, the control characters windows-1252's unused bytes stand for, take
        // one "_" for their two bytes.
        if (byte == 0xC2 && at + 1 < name.size() &&
            static_cast<unsigned char>(name[at + 1]) < 0xA0) {
            name.replace(at, 2, "_");
        } else if (control || kSeparators.find(name[at]) != npos ||
                   (reserved == ReservedCharacters::Replaced &&
                    kWindowsReserved.find(name[at]) != npos)) {
            name[at] = '_';
        }
    }
    const size_t room = kNameMax - std::min(extension.size(), kNameMax);
    if (name.size() > room) {
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    // A name of dots alone would be the folder itself, its parent, or hidden.
    if (name.find_first_not_of('.') == npos)
        name = std::string(std::max<size_t>(name.size(), 1), '_');
    return name + std::string(extension);
}

std::filesystem::path DiskFilePath(const std::filesystem::path& folder, std::string_view text,
                                   std::string_view extension, CodePage codePage) {
    const std::filesystem::path named = folder / DiskFileName(text, extension, codePage);
    if (IsFile(named)) return named;
    const std::string earlier = SafeFileName(text) + std::string(extension);
    return IsSafeName(earlier) && IsFile(folder / earlier) ? folder / earlier : named;
}

std::string ShownPath(const std::filesystem::path& path, CodePage codePage) {
    const std::string& onDisk = path.native();
    std::string shown = FromUtf8(onDisk, codePage);
    return ToUtf8(shown, codePage) == onDisk ? shown : onDisk;
}

std::string DiskNameOfShown(std::string_view shown, CodePage codePage) {
    int lacking = 0;
    FromUtf8(shown, codePage, &lacking);
    return lacking > 0 && IsUtf8(shown) ? std::string(shown) : ToUtf8(shown, codePage);
}

std::filesystem::path ShownFile(const std::filesystem::path& folder, std::string_view shown,
                                CodePage codePage) {
    const std::string named = DiskNameOfShown(shown, codePage);
    const std::string other = named == shown ? ToUtf8(shown, codePage) : std::string(shown);
    return IsFile(folder / named) || !IsFile(folder / other) ? folder / named : folder / other;
}

std::string ReplaceDegreeAndHalfSigns(std::string_view text, bool otherLanguage) {
    // Outside the extended character set, or in a text that starts with a double-byte
    // character, these bytes are letters of the name and stay.
    if (!otherLanguage || (!text.empty() && static_cast<unsigned char>(text.front()) > 128))
        return std::string(text);
    constexpr char kDegree = '\xB0';
    constexpr char kOneHalf = '\xBD';
    std::string plain;
    for (char c : text) {
        if (c == kOneHalf)
            plain += "1/2";
        else if (c != kDegree)
            plain += c;
    }
    return plain;
}

std::string ValueOrDefault(std::string_view defaultValue, std::string_view value) {
    std::string_view trimmed = TrimView(value);
    return std::string(trimmed.empty() || trimmed == "N/A" ? defaultValue : value);
}

std::string TakeFirstToken(std::string& source, char delimiter) {
    size_t at = source.find(delimiter);
    if (at == npos) return source;
    std::string token = Trim(std::string_view(source).substr(0, at));
    source.erase(0, at + 1);
    return token;
}

std::string TextBeforeLast(char delimiter, std::string_view text) {
    std::string_view trimmed = TrimView(text);
    size_t at = trimmed.rfind(delimiter);
    return Trim(at == npos ? trimmed : trimmed.substr(0, at));
}

std::string ScoreSubField(std::string_view entry, int n) {
    return std::string(Before(DropItems(entry, '^', n), '^'));
}

int CountListItems(std::string_view list) {
    int count = 0;
    for (size_t end = list.find(';'); end != npos; end = list.find(';')) {
        if (!TrimView(list.substr(0, end)).empty()) ++count;
        list.remove_prefix(end + 1);
    }
    return count;
}

std::vector<std::string> ListItems(std::string_view list) {
    std::vector<std::string> items;
    while (!list.empty()) {
        const size_t end = list.find(';');
        const std::string_view item = list.substr(0, end);
        if (!TrimView(item).empty()) items.emplace_back(item);
        if (end == npos) break;
        list.remove_prefix(end + 1);
    }
    return items;
}

NameParts SplitStoredName(std::string_view storedName) {
    const size_t comma = storedName.find(',');
    if (comma == npos) return {std::string(storedName), {}};
    // Lists from elsewhere write "Bishop,Karen": the given names start after any blanks.
    std::string_view given = storedName.substr(comma + 1);
    while (given.starts_with(' ')) given.remove_prefix(1);
    return {std::string(storedName.substr(0, comma)), std::string(given)};
}

std::string DisplayName(std::string_view storedName, bool otherLanguage) {
    std::string_view name = storedName;
    if (name.starts_with(';')) name.remove_prefix(1);
    name = Before(name, ';');
    size_t comma = name.find(',');
    if (comma == npos) return std::string(name);
    if (otherLanguage) return RemoveSpacesFromChineseName(ReplaceAll(",", "", name), true);
    return Trim(name.substr(comma + 1)) + " " + std::string(name.substr(0, comma));
}

std::string OfficialDisplayName(std::string_view storedName, bool otherLanguage) {
    size_t bracket = storedName.find('(');
    std::string_view suffix = bracket == npos ? std::string_view() : storedName.substr(bracket);
    return DisplayName(TrimView(storedName.substr(0, bracket)), otherLanguage) +
           std::string(suffix);
}

std::string ListMemberDisplayName(int n, int width, std::string_view memberList) {
    std::string name(Before(DropItems(memberList, ';', n - 1), ';'));
    if (LongerThan(name, width)) {
        size_t comma = name.find(',');
        name = Abbreviated(name, comma == npos ? 2 : comma + 3);
    }
    size_t comma = name.find(',');
    if (comma == npos) return name;
    std::string_view view = name;
    return Trim(view.substr(comma + 1)) + " " + Trim(view.substr(0, comma));
}

std::string ShortenName(int width, std::string_view name) {
    if (!LongerThan(name, width)) return std::string(name);
    // Keep the text up to the initial after the comma or the blank: "Robertson, A.", "Anna R.".
    const size_t comma = name.find(',');
    const size_t blank = name.find(' ');
    std::string shortened = comma != npos   ? Abbreviated(name, comma + 3)
                            : blank != npos ? Abbreviated(name, blank + 2)
                                            : std::string(name);
    shortened.resize(std::min(shortened.size(), static_cast<size_t>(std::max(width, 0))));
    return shortened;
}

std::string ProperCaseName(std::string_view name, bool otherLanguage) {
    std::string proper;
    AppendProperCaseName(proper, name, otherLanguage);
    return proper;
}

void AppendProperCaseName(std::string& text, std::string_view name, bool otherLanguage) {
    const std::string_view trimmed = TrimView(name);
    const size_t start = text.size();
    text += trimmed;
    const auto proper = text.begin() + static_cast<std::ptrdiff_t>(start);
    if (otherLanguage && StartsDoubleByte(trimmed)) {
        text.erase(std::remove(proper, text.end(), ' '), text.end());
        return;
    }
    // The first character of each blank-separated word is kept as typed.
    for (size_t i = start + 1; i < text.size(); ++i)
        if (text[i - 1] != ' ') text[i] = LowerCp1252(text[i]);
}

std::string UpperCase1252(std::string_view text) {
    std::string upper(text);
    MakeUpperCase1252(upper);
    return upper;
}

void MakeUpperCase1252(std::span<char> text) {
    std::ranges::transform(text, text.begin(), UpperCp1252);
}

bool SameUpperCase1252(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, UpperCp1252, UpperCp1252);
}

std::string UpperCase(std::string_view text, CodePage codePage) {
    if (codePage == CodePage::Windows1252) return UpperCase1252(text);
    std::string upper(text);
    for (size_t at = 0; at < upper.size(); ++at) {
        const auto byte = static_cast<unsigned char>(upper[at]);
        if (byte >= 0x81 && byte <= 0xFE)
            ++at;  // a lead byte and its trail byte
        else if (byte >= 'a' && byte <= 'z')
            upper[at] = static_cast<char>(byte - 0x20);
    }
    return upper;
}

std::string RemoveSpacesFromChineseName(std::string_view name, bool otherLanguage) {
    std::string result(name);
    if (otherLanguage && TrimView(name).size() > 1 && StartsDoubleByte(name))
        std::erase(result, ' ');
    return result;
}

std::string ClubDisplayName(int mode, std::string_view clubName) {
    constexpr size_t kCodeLength = 4;  // "ABCD-Name"
    std::string club = ReplaceAll("&", " and ", clubName);
    if (mode == 1 && club.find('-') == kCodeLength)
        club.erase(0, kCodeLength + 1);
    else if (mode == 2)
        club.resize(std::min<size_t>(club.size(), 3));
    return Trim(club);
}

std::string TeamDisplayName(StringGrid& entries, int row, bool regionWanted,
                            const StringGrid& allClubs) {
    // Figures are swum by individuals and always shown under their club.
    if (entries.Cell(EntryCol::Event, row) == kFiguresEventType &&
        !entries.Cell(EntryCol::ReportingName, row).empty())
        entries.SetCell(EntryCol::ReportingName, row, "");
    const std::string& club = entries.Cell(EntryCol::Club, row);
    const std::string& reportingName = entries.Cell(EntryCol::ReportingName, row);
    std::string name = TrimView(reportingName).empty() ? club : reportingName;
    if (regionWanted) {
        thread_local FirstRows byName;
        const std::optional<int> clubRow =
            FirstRowHolding(byName, allClubs, ClubCol::Name, 1, club);
        if (clubRow && !TrimView(allClubs.Cell(ClubCol::Region, *clubRow)).empty())
            name += ", " + allClubs.Cell(ClubCol::Region, *clubRow);
    }
    return name;
}

std::string GenderLetter(std::string_view genderCode) {
    if (genderCode == "0") return "F";
    if (genderCode == "1") return "M";
    if (genderCode == "2") return "G";
    if (genderCode == "3") return "O";
    return "?";
}

Colour GenderRowColour(std::string_view genderCode, const GridColours& colours) {
    if (genderCode == "0") return colours.female;
    if (genderCode == "1") return colours.male;
    return colours.cell;
}

std::string SwimmerGenderLetter(std::string_view member, const StringGrid& competitors,
                                bool otherLanguage) {
    auto nameOf = [&](int row) -> const std::string& {
        return competitors.Cell(SwimmerCol::Name, row);
    };
    std::string_view name = Before(member, ';');
    thread_local FirstRows byName;
    std::optional<int> found =
        FirstRowHolding(byName, competitors, SwimmerCol::Name, kFirstCompetitorRow, name);
    if (otherLanguage) {
        // Double-byte names are typed with or without commas and blanks between their parts.
        auto bare = [](std::string_view text) {
            return RemoveSpacesFromChineseName(ReplaceAll(",", "", text), true);
        };
        const std::string key = bare(name);
        auto loose = FindRow(competitors, kFirstCompetitorRow,
                             [&](int r) { return Trim(bare(nameOf(r))) == key; });
        if (loose) found = loose;
    }
    return found ? GenderLetter(competitors.Cell(SwimmerCol::Gender, *found)) : " ";
}

}  // namespace tw
