/*
 * Turns the lines of a rule file into entries of RuleTables and a report of how the reading went.
 * ReadRuleLines picks one of three readers by the kind of file; ReadLines hands it the lines after
 * the first as TagLine objects and then calls Finish, which must come last because it judges what
 * is left unstored. The readers share ReaderBase: opening tags put values into members, closing
 * tags file them through Append or PutInSlot, and Stored notes whether they fitted.
 * RuleFilesWarning joins such reports into one bilingual message.
 */
#include "cardeditor/rule_files.h"

#include <algorithm>
#include <utility>

#include "data/figures_list.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/files/data_path.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"

namespace tw::cardeditor {
namespace {

// A line of a rule file: tags are looked for in its upper-case form, values cut from it as read
// (both after the edition's repair, when it has one).
class TagLine {
public:
    // upper_ is built from line_, so line_ must stay declared before it: members are initialised
    // in the order of their declaration, not of this list.
    TagLine(std::string_view line, const RuleFormat& format)
        : line_(format.repairLine ? format.repairLine(line) : std::string(line)),
          upper_(UpperCase1252(line_)) {}

    // `tag` must be given in capitals and with its angle brackets. The brackets keep "<ROTATION>"
    // from matching "<ROTATION_BASE>", and "<CODE>" from matching "<FAMILYCODE>".
    bool Has(std::string_view tag) const { return upper_.find(tag) != std::string::npos; }
    std::string Value(std::string_view tag) const { return ExtractTagValue(tag, line_); }
    long double Number(std::string_view tag) const { return StrToFloatDef(Value(tag), 0); }

private:
    std::string line_;
    std::string upper_;
};

// Puts `item` in slot `slot` (from 1) of a table with room for `room`; false when it has none.
template <class T>
bool PutInSlot(std::vector<T>& table, int slot, int room, T item) {
    // The room is tested before the table grows, so a refused item leaves the table untouched.
    // Slots skipped over are filled with empty items: slot 5 of a table of 2 makes it 5 long, with
    // slots 3 and 4 empty. `slot` must be at least 1, since it is used as slot - 1.
    if (slot > room) return false;
    if (static_cast<int>(table.size()) < slot) table.resize(static_cast<size_t>(slot));
    table[static_cast<size_t>(slot - 1)] = std::move(item);
    return true;
}

// Appends `item` to a table with room for `room`; false when it has none.
template <class T>
bool Append(std::vector<T>& table, int room, T item) {
    // With room for 50, a table of 49 takes the item in slot 50; a table of 50 would need slot 51
    // and refuses it.
    return PutInSlot(table, static_cast<int>(table.size()) + 1, room, std::move(item));
}

// What each reader keeps besides the tables it fills, for the report at the end of the file:
// whether values read still wait for the closing tag that stores them, and whether anything was
// stored at all.
class ReaderBase {
protected:
    ReaderBase(RuleTables& tables, RuleFileReport& report, const RuleFormat& format)
        : tables_(tables), report_(report), format_(format) {}

    // Both arguments must have the same type, as T is deduced from each. An empty text or a 0
    // counts as pending too: what matters is that the tag was seen.
    template <class T>
    void Set(T& field, T value) {
        field = std::move(value);
        valuesPending_ = true;
    }

    // An entry was stored, or skipped for want of room in the table `what` describes.
    void Stored(bool fitted, std::string_view what, int room) {
        // Only the first table that overflows is described, for example "more than 50 levels in
        // one family"; later overflows leave that text alone.
        if (fitted) {
            stored_ = true;
        } else if (!report_.tooManyRows) {
            report_.tooManyRows = true;
            report_.overflow = "more than " + std::to_string(room) + " " + std::string(what);
        }
    }

    // `entryOpen` is for what valuesPending_ cannot show: an outer entry still open although its
    // latest inner entry was stored. Flags are only raised here, so a tooManyRows set during
    // reading stays.
    void Report(bool entryOpen) {
        if (valuesPending_ || entryOpen) report_.cutShort = true;
        if (!stored_) report_.noData = true;
    }

    // These are references, so the tables, report and format must outlive the reader, and a copy
    // of a reader still fills the same tables and report.
    RuleTables& tables_;
    RuleFileReport& report_;
    const RuleFormat& format_;
    // Raised by Set and lowered by the readers when a closing tag has dealt with the values.
    bool valuesPending_ = false;

private:
    bool stored_ = false;
};

// The difficulty chart. Each family section and each kind of required element collects its
// categories into the family being read until that family's closing tag names and files it, so
// a section's families must follow each other, but sections may come in any order.
class ChartReader : ReaderBase {
public:
    ChartReader(RuleTables& tables, RuleFileReport& report, const RuleFormat& format)
        : ReaderBase(tables, report, format) {
        // The order must match kSectionTags: section number n, as kept in section_, is at index n
        // - 1. The four required kinds follow at indexes 3 to 6.
        sections_[0] = {&tables.BaseMarkTable, format.families, {}};
        sections_[1] = {&tables.HybridTable, format.families, {}};
        sections_[2] = {&tables.BonusTable, format.families, {}};
        for (int kind = 0; kind < kRequiredKinds; ++kind)
            sections_[3 + kind] = {&tables.RequiredElementTable[kind], kMaxRequiredElements, {}};
    }

    // Opening tags are handled before closing ones, so a line holding both <DD> and </CATEGORY>
    // stores the level with its own DD. The section tags also come before </CATEGORY>, which files
    // by section_.
    void Read(const TagLine& line) {
        if (line.Has("<DATE>")) tables_.versions.chartDate = line.Value("<DATE>");
        if (format_.readsCountry && line.Has("<COUNTRY>"))
            tables_.versions.chartCountry = line.Value("<COUNTRY>");
        // Family and code bypass Set because they stay open across several levels, while each
        // </CATEGORY> lowers valuesPending_. Finish looks at them directly instead.
        if (line.Has("<FAMILY>")) family_ = line.Value("<FAMILY>");
        if (line.Has("<CODE>")) code_ = line.Value("<CODE>");
        if (line.Has("<CATEGORYDESC>")) Set(category_.categoryDesc, line.Value("<CATEGORYDESC>"));
        if (line.Has("<CATEGORYCODE>")) Set(category_.categoryCode, line.Value("<CATEGORYCODE>"));
        if (line.Has("<DESCRIPTION>")) Set(category_.description, line.Value("<DESCRIPTION>"));
        for (int s = 0; s < kSectionCount; ++s)
            if (line.Has(kSectionTags[s])) section_ = s + 1;
        if (line.Has("<DD>")) Set(category_.dd, line.Number("<DD>"));
        if (line.Has("</CATEGORY>")) StoreCategory();
        if (line.Has("</BASE_MARK>")) CloseFamily(kBaseMarks);
        if (line.Has("</HYBRID>")) CloseFamily(kHybrids);
        if (line.Has("</BONUS>")) CloseFamily(kBonuses);
        // The four required kinds share this closing tag, so the current section decides which
        // table gets the element. The test also keeps out section_ 0, which would index before the
        // first section. The three tags above name their section themselves.
        if (line.Has("</ELEMENT>") && section_ >= kFirstRequired) CloseFamily(section_);
    }

    void Finish() {
        // Levels collected without their family's closing tag mean that the file stopped inside a
        // family, even when the last level itself was complete.
        const bool familyOpen = std::ranges::any_of(
            sections_, [](const Section& s) { return !s.open.categories.empty(); });
        Report(familyOpen || !family_.empty() || !code_.empty());
    }

private:
    static constexpr int kSectionCount = 7;
    static constexpr int kBaseMarks = 1, kHybrids = 2, kBonuses = 3, kFirstRequired = 4;
    static constexpr std::string_view kSectionTags[kSectionCount] = {
        "<BASE_MARKS>",
        "<HYBRIDS>",
        "<BONUSES>",
        "<REQUIRED_ELEMENTS_SOLO>",
        "<REQUIRED_ELEMENTS_DUET>",
        "<REQUIRED_ELEMENTS_MIXED_DUET>",
        "<REQUIRED_ELEMENTS_TEAM>"};

    struct Section {
        // Points into the caller's RuleTables, not into the reader, so it stays valid when the
        // reader is copied or moved into ReadLines.
        std::vector<Hybrids>* table = nullptr;
        int room = 0;
        Hybrids open;  // the family being read: its categories so far
    };

    // The level is emptied as it is taken, so a tag missing from the next level gives an empty
    // text or 0, not the value of the level before. This also happens for a dropped level, which
    // therefore does not count as cut short.
    void StoreCategory() {
        HybridCategory category = std::exchange(category_, {});
        valuesPending_ = false;
        // Categories outside any section belong nowhere and are dropped.
        if (section_ > 0)
            Stored(Append(sections_[section_ - 1].open.categories, format_.categories,
                          std::move(category)),
                   "levels in one family", format_.categories);
    }

    // Open levels, name and code are all taken out before the table's room is tested. A family
    // refused for want of room thus leaves nothing behind for the next one. A family without
    // levels is filed as well.
    void CloseFamily(int sectionNumber) {
        Section& section = sections_[sectionNumber - 1];
        Hybrids family = std::exchange(section.open, {});
        family.family = std::exchange(family_, {});
        family.code = std::exchange(code_, {});
        // For required elements the room is 5: the sixth solo element is skipped and reported as
        // "more than 5 required elements of one event kind".
        Stored(Append(*section.table, section.room, std::move(family)),
               sectionNumber >= kFirstRequired ? "required elements of one event kind"
                                               : "families in one section",
               section.room);
    }

    Section sections_[kSectionCount];
    int section_ = 0;  // none until a section tag
    std::string family_;
    std::string code_;
    HybridCategory category_;
};

// The acrobatics file. Values are not cleared once stored: an entry that leaves a tag out takes
// the value of the entry before it.
class AcrobaticsReader : ReaderBase {
public:
    AcrobaticsReader(RuleTables& tables, RuleFileReport& report, const RuleFormat& format)
        : ReaderBase(tables, report, format) {}

    void Read(const TagLine& line) {
        if (line.Has("<DATE>")) tables_.versions.acrobaticsDate = line.Value("<DATE>");
        if (line.Has("<FAMILY>")) Set(group_.family, line.Value("<FAMILY>"));
        if (line.Has("<FAMILYCODE>")) Set(group_.familyCode, line.Value("<FAMILYCODE>"));
        if (line.Has("<DESCRIPTION>")) Set(group_.description, line.Value("<DESCRIPTION>"));
        if (line.Has("<NO>")) Set(acrobatic_.no, line.Value("<NO>"));
        if (line.Has("<CODE>")) Set(acrobatic_.code, line.Value("<CODE>"));
        if (line.Has("<IMAGE>")) Set(acrobatic_.image, line.Value("<IMAGE>"));
        if (line.Has("<BASEMARK>")) Set(group_.baseMark, line.Number("<BASEMARK>"));
        if (line.Has("<DD>")) Set(acrobatic_.dd, line.Number("<DD>"));
        if (line.Has("</GROUP>")) StoreGroup();
        if (line.Has("</ACROBATIC>")) StoreAcrobatic();
    }

    // StoreAcrobatic lowers valuesPending_, so acrobatics still waiting for </GROUP> have to be
    // looked for separately.
    void Finish() { Report(!group_.acrobatics.empty()); }

private:
    // The group is copied, not moved, because its name, codes and base mark carry over to the next
    // group. Only the list is cleared, and before the room is tested, so the acrobatics of a
    // refused fifth group do not slip into a later one.
    void StoreGroup() {
        Acrobatics group = group_;
        group_.acrobatics.clear();
        Stored(Append(tables_.AcrobaticGroupTable, kAcrobaticGroups, std::move(group)),
               "acrobatic groups", kAcrobaticGroups);
        valuesPending_ = false;
    }

    void StoreAcrobatic() {
        // Passed as a copy, which leaves acrobatic_ filled for an entry that omits a tag.
        Stored(Append(group_.acrobatics, kMaxAcrobatics, acrobatic_), "acrobatics in one group",
               kMaxAcrobatics);
        valuesPending_ = false;
    }

    Acrobatics group_;  // the group being read, with its acrobatics so far
    AcrobaticCategory acrobatic_;
};

// The movements file: per acrobatic group the movement kinds, each with its caption, code and
// movements, then the pair acrobatics.
class MovementsReader : ReaderBase {
public:
    MovementsReader(RuleTables& tables, RuleFileReport& report, const RuleFormat& format)
        : ReaderBase(tables, report, format) {}

    void Read(const TagLine& line) {
        if (line.Has("<DATE>")) tables_.versions.movementsDate = line.Value("<DATE>");
        // Group first, then kind, then values: on a line holding several of these tags, Current()
        // must already point at the list that the family and code belong to.
        for (const auto& [tag, group] : kGroupTags)
            if (line.Has(tag)) StartList(group_, group);
        for (const auto& [tag, kind] : kKindTags)
            if (line.Has(tag)) StartList(kind_, KindOfTag(kind));
        // Family and code go straight into the table, as no closing tag stores them. They are
        // therefore neither pending nor counted as stored data.
        if (line.Has("<FAMILY>")) Current().family = line.Value("<FAMILY>");
        if (line.Has("<CODE>") && group_ != kPairs) Current().code = line.Value("<CODE>");
        if (line.Has("<MOVEMENTCODE>")) Set(movement_.movementCode, line.Value("<MOVEMENTCODE>"));
        if (line.Has("<DESCRIPTION>")) Set(movement_.description, line.Value("<DESCRIPTION>"));
        if (line.Has("<IMAGE>")) Set(movement_.image, line.Value("<IMAGE>"));
        if (line.Has("<DD>")) Set(movement_.dd, line.Number("<DD>"));
        if (line.Has("</MOVEMENT>")) StoreMovement();
    }

    void Finish() {
        // The positions and the bonuses are declared twice in an acrobatic, so each has a twin
        // kind holding the same movements; codes tell the first from the second.
        for (int group = 1; group <= kAcrobaticGroups; ++group) {
            for (const auto& [first, second] :
                 {std::pair{kPositions, kPositionsSecond}, std::pair{kBonus, kBonusSecond}}) {
                // The twin takes the code before "1" is added to the first: a code "B" read from
                // the file becomes "B1" and "B2". The suffixes are added on each call, so Finish
                // may run only once per reading.
                std::string& code = tables_.Movements(group, first).code;
                tables_.Movements(group, second).code = code + "2";
                code += "1";
            }
        }
        // Movements go directly into their final list, so no outer entry can be left open; only
        // values without a </MOVEMENT> mean a cut.
        Report(false);
    }

private:
    // Not an index of MovementTable, whose groups end at 4; Current() sends this number to the
    // pair table.
    static constexpr int kPairs = 5;
    static constexpr std::pair<std::string_view, int> kGroupTags[] = {{"<ACRO-A>", 1},
                                                                      {"<ACRO-B>", 2},
                                                                      {"<ACRO-C>", 3},
                                                                      {"<ACRO-P>", 4},
                                                                      {"<ACRO-PAIRS>", kPairs}};
    // The twin kinds 6 and 10 have no tag: StoreMovement fills them along with kinds 5 and 9.
    static constexpr std::pair<std::string_view, int> kKindTags[] = {
        {"<GROUP_SUBGROUP>", kGroupSubgroup},
        {"<CONSTRUCTION>", kConstruction},
        {"<SUPPORT>", kSupport},
        {"<DIRECTION>", kDirection},
        {"<POSITIONS>", kPositions},
        {"<ROTATION_BASE>", kRotationBase},
        {"<ROTATION>", kRotation},
        {"<BONUS>", kBonus}};

    // The support and the direction change places between editions.
    int KindOfTag(int kind) const {
        if (kind == kSupport) return format_.supportKind;
        // The two kinds add up to 7, so <DIRECTION> gets whichever one <SUPPORT> leaves: 4 when
        // supportKind is 3, and 3 when it is 4.
        if (kind == kDirection) return kSupport + kDirection - format_.supportKind;
        return kind;
    }

    // Counting restarts with every group or kind tag, so a list opened a second time is
    // overwritten from slot 1 rather than extended.
    void StartList(int& index, int value) {
        index = value;
        count_ = 0;
    }

    ElementsCategory& Current() {
        return group_ == kPairs ? tables_.PairAcrobaticTable : tables_.Movements(group_, kind_);
    }

    // count_ rises even when the list is full, so movement 201 and those after it are refused
    // alike. movement_ keeps its values, so a movement that leaves a tag out takes the one
    // before's; the image is cleared only in the copy.
    void StoreMovement() {
        ++count_;
        valuesPending_ = false;
        Movement movement = movement_;
        if (group_ != kPairs) movement.image.clear();
        Stored(PutInSlot(Current().movements, count_, kMaxMovements, movement),
               "movements in one list", kMaxMovements);
        // The twin is the next kind up, 5 to 6 or 9 to 10. Its result can be ignored: it has the
        // same slot and room as the first list, so a refusal has been reported already. The first
        // call had to copy the movement because it is still needed here.
        if (group_ != kPairs && (kind_ == kPositions || kind_ == kBonus))
            PutInSlot(tables_.Movements(group_, kind_ + 1).movements, count_, kMaxMovements,
                      std::move(movement));
    }

    int group_ = 1;
    int kind_ = 1;
    int count_ = 0;  // movements of the current list so far
    Movement movement_;
};

// The reader is taken by value, and its results leave through the references it holds. With no
// lines, or just the declaration, the loop does not run and Finish reports that there is no data.
template <class Reader>
void ReadLines(Reader reader, const std::vector<std::string>& lines, const RuleFormat& format) {
    for (size_t i = 1; i < lines.size(); ++i)  // line 1 is the XML declaration
        reader.Read(TagLine(lines[i], format));
    reader.Finish();
}

}  // namespace

// Gives 0 for an empty list of families.
int MostCategories(const std::vector<Hybrids>& families) {
    size_t most = 0;
    for (const Hybrids& family : families) most = std::max(most, family.categories.size());
    return static_cast<int>(most);
}

std::string_view RuleFileNames::Name(RuleFile file) const {
    switch (file) {
        case RuleFile::DifficultyChart:
            return chart;
        case RuleFile::Acrobatics:
            return acrobatics;
        case RuleFile::Movements:
            return movements;
    }
    // Reached only by a value outside the three kinds.
    return {};
}

// The tables are not emptied first. Chart families and acrobatic groups are appended to what is
// there, so reading the same file twice into the same tables would list them twice; movements are
// overwritten slot by slot.
RuleFileReport ReadRuleLines(RuleFile file, std::string_view fileName,
                             const std::vector<std::string>& lines, RuleTables& tables,
                             const RuleFormat& format) {
    RuleFileReport report{.fileName = std::string(fileName)};
    switch (file) {
        case RuleFile::DifficultyChart:
            ReadLines(ChartReader(tables, report, format), lines, format);
            break;
        case RuleFile::Acrobatics:
            ReadLines(AcrobaticsReader(tables, report, format), lines, format);
            break;
        case RuleFile::Movements:
            ReadLines(MovementsReader(tables, report, format), lines, format);
            break;
    }
    return report;
}

RuleFileReport ReadRuleFile(RuleFile file, const std::filesystem::path& path, RuleTables& tables,
                            const RuleFormat& format) {
    const std::string fileName = path.filename().string();
    const std::optional<std::vector<std::string>> lines = ReadTextLines(path);
    // The tables stay untouched and the other flags stay false, so the warning gives this one
    // reason alone.
    if (!lines) return RuleFileReport{.fileName = fileName, .unreadable = true};
    return ReadRuleLines(file, fileName, *lines, tables, format);
}

std::optional<std::filesystem::path> FindRuleFile(const std::filesystem::path& folder,
                                                  std::string_view name) {
    return FindExisting(folder, name);
}

std::optional<Bilingual> MissingRuleFileMessage(const std::filesystem::path& folder,
                                                const RuleFileNames& names) {
    for (RuleFile file : {RuleFile::DifficultyChart, RuleFile::Acrobatics, RuleFile::Movements}) {
        const std::string_view name = names.Name(file);
        // A file found here may still fail to open; ReadRuleFile then marks it as unreadable.
        if (!FindRuleFile(folder, name))
            return Bilingual("Could not find file " + std::string(name) +
                             "\rPlease reinstall the software.");
    }
    return std::nullopt;
}

std::optional<Bilingual> RuleFilesWarning(const std::vector<RuleFileReport>& reports) {
    struct Reason {
        // A pointer to one of the report's flags, which lets a single loop test every kind of
        // problem. A new flag needs a row in kReasons to appear in the warning, and the rows'
        // order is the order of the reasons in the text.
        bool RuleFileReport::*problem;
        std::string_view english;
        std::string_view french;
    };
    static constexpr Reason kReasons[] = {
        {&RuleFileReport::unreadable, "it could not be opened", "il n`a pas pu être ouvert"_w},
        {&RuleFileReport::noData, "it holds no rule data",
         "il ne contient aucune donnée de règles"_w},
        {&RuleFileReport::cutShort, "it ends in the middle of an entry",
         "il se termine au milieu d`une entrée"_w},
        {&RuleFileReport::tooManyRows,
         "it holds more rows than the tables have room for; the extra rows are left out",
         "il contient plus de lignes que les tables ne peuvent en recevoir ; les lignes en trop "
         "sont laissées de côté"_w},
    };
    Bilingual warning("The rule files could not be read in full:",
                      "Les fichiers de règles n`ont pas pu être lus en entier :"_w);
    bool any = false;
    for (const RuleFileReport& report : reports) {
        if (report.Clean()) continue;
        any = true;
        std::string english = "\r" + report.fileName + ": ";
        std::string french = "\r" + report.fileName + " : ";
        // Empty before the first reason and a comma after it, so two problems read
        // "Movements2024.xml: it holds no rule data, it ends in the middle of an entry."
        const char* separator = "";
        for (const Reason& reason : kReasons) {
            if (!(report.*reason.problem)) continue;
            english += separator + std::string(reason.english);
            french += separator + std::string(reason.french);
            separator = ", ";
        }
        warning.english += english + ".";
        warning.french += french + ".";
    }
    // The heading was put in before any report was looked at, so it is discarded here when no
    // report had a problem.
    if (!any) return std::nullopt;
    warning.english += "\rDifficulties are computed from what was read.";
    warning.french += "\rLes difficultés sont calculées à partir de ce qui a été lu."_w;
    return warning;
}

}  // namespace tw::cardeditor
