#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/files/atomic_write.h"

namespace tw {

// The line "key=value" that reads back as `value`. A line break becomes a
// blank, so that a value can never add a key or a section. A value that reading
// would change (one with blanks around it, or in a pair of quotes of its own)
// goes in one more pair of double quotes, which reading takes off again;
// any other value is written as it is.
std::string IniEntry(std::string_view key, std::string_view value);

// The name of a section heading "[name]" (the name ends at the last "]"); nothing for any other
// line.
std::optional<std::string_view> IniSectionName(std::string_view line);

// An ini file, read and edited as the Windows profile functions do it. Bytes
// in, bytes out: no code-page conversion. Every line that is not changed is
// kept as it stands: comments, blank lines, the lines before the first section,
// blanks around "=".
//
// Reading: sections and keys match whatever their ASCII case. A key's value is
// the text after its first "=", blanks around removed, then one pair of
// matching quotes around it ('...' or "...") removed. The first of two equal
// keys wins, and only the first of two equal sections is looked in. Lines
// starting with ";" are comments. A missing key, or a number that does not
// convert, gives the caller's default.
//
// Writing: the line of an existing key becomes "key=value", the key spelled as
// in the file; a new key goes after the last key of its section, before the
// blank lines and comments that end it; a new section goes at the end of the
// file, after a blank line. Each line is written by IniEntry.
class IniFile {
public:
    static IniFile FromLines(std::vector<std::string> lines);

    // A missing file is an empty ini, not an error: every read gives its
    // default and a save creates the file. False when the file exists but
    // cannot be read; the contents are then unchanged and `error`, when
    // given, holds the system's reason.
    bool Load(const std::filesystem::path& path, int* error = nullptr);
    // CRLF line ends, through the atomic write: the file and the reason when it failed.
    FileResult Save(const std::filesystem::path& path) const;
    std::vector<std::string> Lines() const;

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // Decimal, or hex written "$1F" or "0x1F".
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    long double ReadFloat(std::string_view section, std::string_view key,
                          long double defaultValue) const;
    // Any integer but 0 is true.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteFloat(std::string_view section, std::string_view key, long double value);
    void WriteBool(std::string_view section, std::string_view key, bool value);  // "1" or "0"

    // A section exists when it holds a key: a bare "[name]" line does not count.
    bool SectionExists(std::string_view section) const;
    bool ValueExists(std::string_view section, std::string_view key) const;
    // The section's keys in file order, each once, spelled as in the file.
    std::vector<std::string> ReadSection(std::string_view section) const;
    // Every section of that name, with the comments and blank lines inside it.
    void EraseSection(std::string_view section);
    // The key's first line.
    void DeleteKey(std::string_view section, std::string_view key);

private:
    struct Section {
        std::string name;
        std::vector<std::string> lines;  // the "[name]" line first
        // Key folded to lower case -> index in `lines` of its first entry.
        std::unordered_map<std::string, std::size_t> keys;

        void IndexKeys();
    };

    const Section* Find(std::string_view section) const;
    Section* Find(std::string_view section);
    const std::string* EntryLine(std::string_view section, std::string_view key) const;

    std::vector<std::string> preamble_;  // the lines before the first section
    std::vector<Section> sections_;
};

}  // namespace tw
