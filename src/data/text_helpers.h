#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/grid_colours.h"
#include "platform/grid/string_grid.h"
#include "platform/text/blanks.h"
#include "platform/text/codepage.h"

// Text and name helpers shared by every subsystem. Texts are windows-1252 bytes (or double-byte
// names when the competition uses the extended character set, `otherLanguage`); lengths and
// positions count bytes. To trim is to drop leading and trailing bytes of code 32 or below.

namespace tw {

// The text without its blanks at either end; TrimView (platform/text/blanks.h) gives the same
// without a copy.
std::string Trim(std::string_view text);
// The text without its last `count` characters (all of them when it has fewer).
inline void DropLast(std::string& text, size_t count) { text.resize(text.size() - std::min(count, text.size())); }

// Padding and text shaping.
std::string PadRight(std::string_view text, int width);
std::string PadLeft(std::string_view text, int width);
std::string RepeatString(std::string_view text, int count);
std::string AssignString(std::string_view text);
std::string ReplaceAll(std::string_view searched, std::string_view replacement,
                       std::string_view text);
// The ten characters a Windows file name may not hold, and the blank, made "_"; the bytes stay
// in the competition's code page (a worksheet's name, a name proposed in a question). In GBK
// the trail byte of a double-byte character is part of it, even where it is "\\" or "|".
std::string SafeFileName(std::string_view text, CodePage codePage = CodePage::Windows1252);

// Which characters DiskFileName replaces besides the control characters and path separators:
// SafeFileName's, or none where the caller's own rule has already chosen them.
enum class ReservedCharacters { Replaced, AsCleaned };

// The name a file takes on disk from a competition text (a title, an event, a club), the one
// way every export names its files: the text as UTF-8 from `codePage` (the competition's,
// CompetitionCodePage, for its titles and names), accents kept; each
// control character, "/" and "\" made "_", and SafeFileName's characters as well unless the
// caller's own rule has cleaned the text; never empty nor dots alone ("." or ".."), each made
// "_"; and cut on a character's boundary so that the name with `extension` after it holds at
// most 255 bytes, as the file system takes. The result ends with `extension`.
std::string DiskFileName(std::string_view text, std::string_view extension, CodePage codePage,
                         ReservedCharacters reserved = ReservedCharacters::Replaced);

// The file of `folder` that a competition text names, DiskFileName(text, extension, codePage);
// or, when only that one is missing, the file an earlier version named with the text's own
// bytes (SafeFileName(text) + extension), so that files it wrote are still read and written.
std::filesystem::path DiskFilePath(const std::filesystem::path& folder, std::string_view text,
                                   std::string_view extension, CodePage codePage);

// A path or name as the disk holds it (UTF-8) made a text of `codePage`, as the program's
// windows and messages hold texts (windows-1252; the competition's code page for a name made
// from its texts); its bytes as they are when some character of it has no such byte.
std::string ShownPath(const std::filesystem::path& path, CodePage codePage = CodePage::Windows1252);
// The name on disk that ShownPath(name, codePage) shows as `shown`: the text made UTF-8, or the
// text itself where ShownPath left the disk's bytes (UTF-8 holding a character the code page
// lacks).
std::string DiskNameOfShown(std::string_view shown, CodePage codePage);
// The file of `folder` that a name shown by ShownPath(name, codePage) stands for; where either
// reading of the name is a file, that one.
std::filesystem::path ShownFile(const std::filesystem::path& folder, std::string_view shown,
                                CodePage codePage);
std::string ReplaceDegreeAndHalfSigns(std::string_view text, bool otherLanguage);
std::string ValueOrDefault(std::string_view defaultValue, std::string_view value);

// Tokens and fields.
// Without the delimiter in `source` the whole source comes back untrimmed and stays in place,
// which is what ends a caller's loop.
std::string TakeFirstToken(std::string& source, char delimiter);
std::string TextBeforeLast(char delimiter, std::string_view text);
std::string ScoreSubField(std::string_view entry, int n);
int CountListItems(std::string_view list);
// The items of a ";"-framed list (";Smith, Ann;Lee, Bo;"), blank ones left out; a list
// without its framing is read all the same.
std::vector<std::string> ListItems(std::string_view list);

// A stored name "LAST, First" as the record editor shows it: the surname before the first comma
// (the whole name when there is none) and the given names after it and the blanks that follow.
struct NameParts {
    std::string lastName;
    std::string firstName;
};
NameParts SplitStoredName(std::string_view storedName);

// Names for display.
std::string DisplayName(std::string_view storedName, bool otherLanguage);
std::string OfficialDisplayName(std::string_view storedName, bool otherLanguage);
std::string ListMemberDisplayName(int n, int width, std::string_view memberList);
std::string ShortenName(int width, std::string_view name);
std::string ProperCaseName(std::string_view name, bool otherLanguage);
// Adds ProperCaseName(name, otherLanguage) to `text`, without a string of its own: lists of
// thousands of names are read through it.
void AppendProperCaseName(std::string& text, std::string_view name, bool otherLanguage);
// Windows-1252 upper case, whatever the process locale: accented small letters included.
std::string UpperCase1252(std::string_view text);
// The same in place.
void MakeUpperCase1252(std::span<char> text);
// UpperCase1252(a) == UpperCase1252(b), without making either.
bool SameUpperCase1252(std::string_view a, std::string_view b);
// Upper case in the code page of the text: windows-1252's rules, or in GBK the ASCII letters
// alone, each double-byte character kept whole (its trail byte may be a small letter).
std::string UpperCase(std::string_view text, CodePage codePage);
std::string RemoveSpacesFromChineseName(std::string_view name, bool otherLanguage);
std::string ClubDisplayName(int mode, std::string_view clubName);
// `entries` is the entry grid or a results grid of the same columns; a figures entry has its
// reporting name cleared in the grid itself. `allClubs` gives the region.
std::string TeamDisplayName(StringGrid& entries, int row, bool regionWanted,
                            const StringGrid& allClubs);

// Gender.
std::string GenderLetter(std::string_view genderCode);
Colour GenderRowColour(std::string_view genderCode, const GridColours& colours);
// A single blank when no competitor of `competitors` has the member's name.
std::string SwimmerGenderLetter(std::string_view member, const StringGrid& competitors,
                                bool otherLanguage);

}  // namespace tw
