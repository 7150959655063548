#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/competition.h"
#include "platform/files/atomic_write.h"
#include "platform/grid/string_grid.h"

// Documents in the international federation's artistic swimming schema, read by outside judging
// and results systems. They are windows-1252 with CRLF lines and one tab per depth level; every
// attribute value is escaped, so that a name holding "&", "<" or a quote keeps the document
// well formed.

namespace tw {

inline constexpr std::string_view kTimetableJudgesXmlFile = "TimeTable-Judges.xml";

// The schema's codes of an event type `e` and a round type `r` (indexes of the event and round
// lists).
std::string XmlPhaseEventCode(int e, int r);
std::string XmlEventCode(int e, int r);
std::string XmlPhaseCode(int r);
std::string XmlPhaseShortName(int r);

// The session's `ShortName` and, where the routine has one, its `Name` (empty when none).
struct XmlRoutineName {
    std::string shortName;
    std::string name;
};
XmlRoutineName XmlRoutineCodeName(int e, int r);

// Whether an XML value keeps the byte: not the control characters (IsControlCharacter), which
// XML cannot hold even as references, but the line feed and the carriage return.
bool XmlHolds(char c);

// `text` made safe inside a double-quoted attribute value or element content; the characters
// XML cannot hold are left out.
std::string XmlEscape(std::string_view text);

// The nation of each official of the Officials page, found by name whatever its case and
// surrounding blanks; the first row of a name counts. Built once per document, so that looking
// up every seat of every event stays linear in the competition's size.
class JudgeOrganisations {
public:
    explicit JudgeOrganisations(const StringGrid& judges);
    // The official's nation; "??" when the name is not listed or its nation is blank.
    std::string LookupJudgeOrganisation(std::string_view name) const;

private:
    std::unordered_map<std::string, std::string> nations_;
};

// The items of an Officials cell, item 1 at index 1: "^Scorer^Referee^..." lists items each
// followed by "^"; a leading "^" is skipped.
std::vector<std::string> OfficialsItems(std::string_view cell);

// A `Judge` element at `position` for the official `name` ("FAMILY, Given").
std::string XmlJudgeElement(int position, std::string_view name,
                            const JudgeOrganisations& organisations);

// One seat of timetable row `timetableRow`'s officials as an element without indentation:
// panel 0 position 1 the `Referee`, position 2 the `AssistantReferee`, other panel-0 positions
// nothing; panels 1 to 4 a `Judge` for positions 1 to judgesPerPanel and an `Alternate` (the
// panel's item after its judges) for position judgesPerPanel + 1; a `Judge` position past the
// panel's judges but before the alternate is written with empty names.
// With `FiveJudges` (the results files) every panel position is a `Judge`: the panel's item
// list (its judges, then its alternate) read in order, a position past it with empty names.
enum class OfficialSeats { WithAlternate, FiveJudges };
std::string BuildOfficialsXmlElement(int position, int panel, const StringGrid& timeTable,
                                     int timetableRow, int panelCount, int judgesPerPanel,
                                     const JudgeOrganisations& organisations,
                                     OfficialSeats seats = OfficialSeats::WithAlternate);

// The lines of a federation document: one tab per depth level, each ended by CRLF.
class XmlLines {
public:
    void Line(int depth, std::string_view text);
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

// ` name="value"`, the value escaped.
std::string XmlAttribute(std::string_view name, std::string_view value);

// "&" read as "and" in the meeting's texts, as the federation's systems show them.
std::string MeetingText(std::string_view text);

// The declaration, `Aquatics`, `Software`, the one-line `Meeting` and the opening of `Events`.
void AppendFederationHead(XmlLines& xml, const CompetitionSettings& settings);

// What both documents read of one timetable row. Throws ConvertError when its group, event,
// round or panel cell is not a number.
struct FederationEvent {
    int row = 0;
    std::string groupNumber;  // as the record editor's event picker reads it back
    std::string groupName;    // the group's listed (alternate) name
    int e = 0;
    int r = 0;
    int panelCount = 0;
    int judgesPerPanel = 0;
    int textOption = -1;
    std::string eventName;
    std::string roundName;
};
FederationEvent ReadFederationEvent(const MainFormStore& store,
                                    const std::vector<std::string>& groupItems, int row);

// `Event` (with `extraAttributes` after its own), `Phases`, `Phase`, `Sessions`, `Session` and
// the `Officials` block, each panel listing `seats` positions.
void AppendEventOpening(XmlLines& xml, const StringGrid& timeTable, const FederationEvent& event,
                        std::string_view extraAttributes, int seats,
                        const JudgeOrganisations& organisations);
// The closing lines of `Session` to `Event`.
void AppendEventClosing(XmlLines& xml);
// `ShortName` of panel 1 to 3 as the routine text option names it.
std::string_view FederationPanelShortName(int textOption, int panel);

// The whole timetable with each event's officials. Throws ConvertError when a row's group,
// event, round or panel cell is not a number.
std::string BuildTimetableJudgesXml(const MainFormStore& store);

// Writes "TimeTable-Judges.xml" into the data folder, replacing the old document only once the
// new one is complete.
FileResult WriteTimetableJudgesXml(const MainFormStore& store);

}  // namespace tw
