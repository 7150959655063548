#pragma once

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "data/text_pair.h"
#include "platform/ini/ini_file.h"

// The interface language: the built-in English and French texts of the main window, and the
// language dictionary file through which a user corrects or completes the captions and hints of
// the windows without a new program.

namespace tw {

inline constexpr std::string_view kDictionaryFileName = "ZorTidewell.dic";

// The windows the dictionary speaks of, by the names its keys begin with.
inline constexpr std::array<std::string_view, 8> kDictionaryForms{
    "MainForm",     "EditorForm",        "ExportForm",   "HelpWindow",
    "HeadingsForm", "SignatureListForm", "NotesManager", "ModifyLists"};

// The key of a component: the window's name, ".", the component's name.
inline std::string DictionaryKey(std::string_view form, std::string_view component) {
    return std::string(form) + "." + std::string(component);
}

// The dictionary file as the windows read it when the language is applied. An entry with an
// empty value overrides nothing; a missing file, or one that cannot be read, is empty.
class LanguageDictionary {
public:
    static LanguageDictionary Load(const std::filesystem::path& dataFolder);

    // The override for language 0 (English) or 1 (French); empty for none or another language.
    std::string Caption(std::string_view key, int language) const;
    std::string Hint(std::string_view key, int language) const;
    // Whether the file has a section of captions or hints for `language` at all.
    bool HasOverrides(int language) const;
    // The twenty message pairs; empty texts where the file lacks them.
    DictionaryMessagesType Messages() const;

private:
    std::string Read(std::span<const std::string_view> sections, std::string_view key,
                     int language) const;

    IniFile ini_;
};

// A component's current texts as a window gives them; a text that is blank has no entry.
struct ComponentTexts {
    std::string key;
    std::string caption;  // empty for a component that carries no caption entry
    std::string hint;     // empty for a component without a hint, and for menu items
};

// Writes the English captions and hints into the dictionary file and seeds French entries that
// are missing or empty with them. French values already there are never overwritten; English
// ones are replaced; sections and keys the program does not know are kept. False when the file
// could not be read or written; it is then left as it was.
bool BuildDictionaryFile(const std::filesystem::path& dataFolder,
                         const std::vector<ComponentTexts>& components);

// Built-in texts of the main window's lists and grids. The page buttons and menu items keep
// theirs in the main window's frame tables.
extern const TextPair kAllCaption;       // first tab of the group tab bars, "all clubs" button
extern const TextPair kNoneCaption;      // first report output choice, "no club" button
extern const TextPair kAddLinePlaceholder;
extern const TextPair kEditPrompt;
extern const TextPair kJudgeScoreHint;  // each judge score field of the scoring page
extern const std::array<TextPair, kFeeCount> kFeeNames;

// The report lists of the reports page; the report run is chosen by item index.
extern const std::array<TextPair, 17> kReportList;
extern const std::array<TextPair, 22> kReportList2;
extern const std::array<TextPair, 12> kReportList2A;
extern const std::array<TextPair, 9> kReportList3;

// The heading rows of the main window's grids and the placeholders of their add lines.
void SetGridHeadings(MainFormStore& store, int language);

// What the interface language changes in the store: the fee names, the club-or-nation word of
// the country mode and the grid headings. A language other than English and French sets no
// fee names or headings. The windows then take their texts (TMainForm).
void ApplyLanguage(Competition& competition);

}  // namespace tw
