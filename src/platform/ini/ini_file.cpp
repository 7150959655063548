/*
 * Keeps an ini text as its lines, split into those before the first heading and one block per
 * section, and parses a line when a value is asked for. A section also carries an index from
 * folded key to line number; the reads, the writes and the key list go by it, so code that moves
 * lines must bring it up to date. The typed reads and writes pass through ReadString and
 * WriteString, so the quoting rules hold for them too. Lines joins the blocks again in order,
 * which is how untouched lines come out as they went in.
 */
#include "platform/ini/ini_file.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>

#include "platform/convert/convert.h"
#include "platform/text/blanks.h"
#include "platform/text/text_file.h"

namespace tw {

namespace {

// Only A to Z change, whatever the locale; other bytes must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The index is filled and searched with keys folded here, so both sides must use the same folding.
std::string Fold(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), Lower);
    return folded;
}

bool SameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return Lower(x) == Lower(y); });
}

// The result is a view into `line`. What follows the last "]" is ignored: "[a]b] x" gives "a]b".
std::optional<std::string_view> SectionName(std::string_view line) {
    const std::string_view s = TrimView(line);
    const size_t close = s.rfind(']');
    if (!s.starts_with('[') || close == std::string_view::npos) return std::nullopt;
    return TrimView(s.substr(1, close - 1));
}

// The key of a "key=value" line; nothing for comments and lines without "=".
std::optional<std::string_view> EntryKey(std::string_view line) {
    // "=5" has an empty key, which still counts as a key.
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos || TrimView(line).starts_with(';')) return std::nullopt;
    return TrimView(line.substr(0, equals));
}

// The value that the text after "=" gives.
std::string_view ReadValue(std::string_view written) {
    // Blanks are not trimmed again once the quotes are off, so those inside the quotes survive. A
    // lone quote is too short to be a pair and stays.
    std::string_view value = TrimView(written);
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

std::string_view EntryValue(std::string_view line) {
    return ReadValue(line.substr(line.find('=') + 1));
}

std::string OneLine(std::string_view value) {
    std::string text(value);
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return text;
}

}  // namespace

std::optional<std::string_view> IniSectionName(std::string_view line) { return SectionName(line); }

std::string IniEntry(std::string_view key, std::string_view value) {
    std::string written = OneLine(value);
    // Reading is tried on the text itself: " a" would come back as "a", so it needs the extra
    // quotes.
    if (ReadValue(written) != written) written = '"' + written + '"';
    return OneLine(key) + "=" + written;
}

void IniFile::Section::IndexKeys() {
    keys.clear();
    for (size_t i = 1; i < lines.size(); ++i)
        if (auto key = EntryKey(lines[i])) keys.emplace(Fold(*key), i);  // the first stays
}

IniFile IniFile::FromLines(std::vector<std::string> lines) {
    IniFile ini;
    for (std::string& line : lines) {
        if (auto name = SectionName(line)) ini.sections_.push_back({std::string(*name), {}, {}});
        (ini.sections_.empty() ? ini.preamble_ : ini.sections_.back().lines)
            .push_back(std::move(line));
    }
    for (Section& section : ini.sections_) section.IndexKeys();
    return ini;
}

bool IniFile::Load(const std::filesystem::path& path, int* error) {
    std::error_code status;
    // A missing file leaves `status` clear, so `error` becomes 0 and the load succeeds. A set
    // `status` means the question itself failed.
    if (!std::filesystem::exists(path, status)) {
        if (error) *error = status.value();
        if (status) return false;
        *this = IniFile();
        return true;
    }
    auto lines = ReadTextLines(path, error);
    // Returning before the assignment is what keeps the old contents after a failed read.
    if (!lines) return false;
    *this = FromLines(std::move(*lines));
    return true;
}

FileResult IniFile::Save(const std::filesystem::path& path) const {
    return WriteTextLines(path, Lines());
}

std::vector<std::string> IniFile::Lines() const {
    std::vector<std::string> lines = preamble_;
    for (const Section& section : sections_)
        lines.insert(lines.end(), section.lines.begin(), section.lines.end());
    return lines;
}

const IniFile::Section* IniFile::Find(std::string_view section) const {
    auto found = std::find_if(sections_.begin(), sections_.end(),
                              [&](const Section& s) { return SameText(s.name, section); });
    return found == sections_.end() ? nullptr : &*found;
}

IniFile::Section* IniFile::Find(std::string_view section) {
    // The const search does the work; the cast is sound because this object is not const.
    return const_cast<Section*>(std::as_const(*this).Find(section));
}

// The pointer leads into the section's own lines, so it must not be kept across a write or a
// delete.
const std::string* IniFile::EntryLine(std::string_view section, std::string_view key) const {
    const Section* found = Find(section);
    if (!found) return nullptr;
    auto entry = found->keys.find(Fold(key));
    return entry == found->keys.end() ? nullptr : &found->lines[entry->second];
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    const std::string* line = EntryLine(section, key);
    return std::string(line ? EntryValue(*line) : defaultValue);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
    std::string text = ReadString(section, key, "");
    // StrToIntDef gets the "$" form: "0x1F" becomes "$1F". A bare "0x" has no digits and is left
    // alone.
    if (text.size() > 2 && text[0] == '0' && Lower(text[1]) == 'x') text.replace(0, 2, "$");
    return StrToIntDef(text, defaultValue);
}

long double IniFile::ReadFloat(std::string_view section, std::string_view key,
                               long double defaultValue) const {
    return StrToFloatDef(ReadString(section, key, ""), defaultValue);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    Section* target = Find(section);
    if (!target) {
        std::vector<std::string>& last = sections_.empty() ? preamble_ : sections_.back().lines;
        // The separating blank line becomes the last line of the block before the new section.
        if (!last.empty() && !TrimView(last.back()).empty()) last.emplace_back();
        sections_.push_back({std::string(section), {"[" + std::string(section) + "]"}, {}});
        // Adding a section may move the others in memory, so the pointer is taken afterwards.
        target = &sections_.back();
    }
    std::vector<std::string>& lines = target->lines;
    if (auto entry = target->keys.find(Fold(key)); entry != target->keys.end()) {
        std::string& line = lines[entry->second];
        // EntryKey looks into the line being replaced; IniEntry has finished the new text before
        // the assignment overwrites it.
        line = IniEntry(*EntryKey(line), value);
        return;
    }
    // Only lines that are no key follow the insertion point, so no index moves.
    size_t at = lines.size();
    while (at > 1 && !EntryKey(lines[at - 1])) --at;
    // With a heading, "a=1" and a blank line, `at` goes from 3 to 2 and the new entry lands
    // between the last two. It stops at 1, below the heading.
    lines.insert(lines.begin() + at, IniEntry(key, value));
    target->keys.emplace(Fold(key), at);
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteFloat(std::string_view section, std::string_view key, long double value) {
    WriteString(section, key, FloatToStr(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

bool IniFile::SectionExists(std::string_view section) const {
    const Section* found = Find(section);
    return found && !found->keys.empty();
}

bool IniFile::ValueExists(std::string_view section, std::string_view key) const {
    return EntryLine(section, key) != nullptr;
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
    std::vector<std::string> keys;
    const Section* found = Find(section);
    if (!found) return keys;
    for (size_t i = 1; i < found->lines.size(); ++i) {
        auto key = EntryKey(found->lines[i]);
        // For "A=1" and then "a=2" the index holds the first line, so the second is passed over.
        if (key && found->keys.at(Fold(*key)) == i) keys.emplace_back(*key);
    }
    return keys;
}

void IniFile::EraseSection(std::string_view section) {
    // Find stops at the first match; here the repeated sections go as well.
    std::erase_if(sections_, [&](const Section& s) { return SameText(s.name, section); });
}

void IniFile::DeleteKey(std::string_view section, std::string_view key) {
    Section* found = Find(section);
    if (!found) return;
    auto entry = found->keys.find(Fold(key));
    if (entry == found->keys.end()) return;
    found->lines.erase(found->lines.begin() + entry->second);
    // The lines below have moved up by one, so the numbers are rebuilt. A repeat of the key then
    // takes over: deleting "a" from "a=1", "a=2" leaves 2 to be read.
    found->IndexKeys();
}

}  // namespace tw
