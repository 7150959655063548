/*
 * Builds the federation's XML of the timetable: a head with the meeting, then for each timetable
 * row an event with its phase, session, officials and judges' panels. ReadFederationEvent turns a
 * row into numbers and names, the code functions translate its event and round numbers, and
 * BuildOfficialsXmlElement picks people out of the row's "^"-separated judge cell. Everything is
 * appended in order to one XmlLines, so elements opened by AppendFederationHead and
 * AppendEventOpening stay open until the caller closes them. Text is escaped once, where an
 * attribute or text element is made; XmlLines adds its lines as they are.
 */
#include "exchange/federation_xml.h"

#include <algorithm>
#include <vector>

#include "data/name_tables.h"
#include "data/panel_codes.h"
#include "data/settings_file.h"
#include "data/text_helpers.h"
#include "editor/record_editor.h"
#include "platform/convert/convert.h"
#include "platform/files/data_path.h"
#include "platform/text/control_characters.h"

namespace tw {

namespace {

// The Officials list items before the first panel: item 2 the referee, item 3 the assistant.
constexpr int kFirstPanelItem = 7;
// Every panel lists at least this many judge seats, then its alternate.
constexpr int kJudgeSeats = 5;

std::string Attribute(std::string_view name, std::string_view value) {
    return XmlAttribute(name, value);
}

std::string OneLine(std::string_view element, std::string_view attributes) {
    return "<" + std::string(element) + std::string(attributes) + " />";
}

std::string Open(std::string_view element, std::string_view attributes = {}) {
    return "<" + std::string(element) + std::string(attributes) + ">";
}

std::string Close(std::string_view element) { return "</" + std::string(element) + ">"; }


// A judge cell may hold fewer items than the panels have seats; a missing item reads as an empty
// name instead of running past the end.
std::string ItemOrEmpty(const std::vector<std::string>& items, size_t index) {
    return index < items.size() ? items[index] : std::string();
}

// "FAMILY, Given": the family name before the first comma, the given name after the comma and
// its blank. A name without a comma is all family name.
std::string PersonAttributes(std::string_view name, const JudgeOrganisations& organisations) {
    const size_t comma = name.find(',');
    const std::string_view family = name.substr(0, comma);
    std::string_view given;
    if (comma != std::string_view::npos) {
        given = name.substr(comma + 1);
        if (!given.empty()) given.remove_prefix(1);
    }
    // The organisation is looked up by the whole "FAMILY, Given" text, because that is how the
    // judges grid keys it, not by the family name alone.
    return Attribute("FamilyName", family) + Attribute("GivenName", given) +
           Attribute("Organisation", organisations.LookupJudgeOrganisation(name));
}

// Both views point at string literals, so a copy may outlive the call that made it.
struct PanelName {
    std::string_view shortName;
    std::string_view name;
};

// The second and third panels as the routine text option calls them.
PanelName OptionPanel(int textOption, int panel) {
    // Rows go by text option 0 to 4, columns by panel 2 and 3: option 2 with panel 3 gives "Diff",
    // "Difficulty".
    static constexpr PanelName kNames[5][2] = {
        {{"A/I", "Artistic Impression"}, {"A/I", "Artistic Impression"}},
        {{"O/I", "Overall Impression"}, {"O/I", "Overall Impression"}},
        {{"A/I", "Artistic Impression"}, {"Diff", "Difficulty"}},
        {{"Impr", "Impression"}, {"Elem", "Elements"}},
        {{"Art.", "Artistic"}, {"Art.", "Artistic"}},
    };
    if (panel == 1) return {"EXE", "Execution"};
    // ReadFederationEvent passes -1 when the option cell is no number; the second and third panels
    // then get empty names. Above this range check the first panel is named whatever the option,
    // and below it `panel` must be 2 or 3 to stay inside the table.
    if (textOption < 0 || textOption > 4) return {};
    return kNames[textOption][panel - 2];
}


}  // namespace

// Splits the judge cell so that the first name has index 1, with or without a leading "^": item 0
// is a blank placeholder. Empty items in between keep their place, while a trailing "^" adds none,
// so "^A^^B^" gives "", "A", "", "B".
std::vector<std::string> OfficialsItems(std::string_view cell) {
    std::vector<std::string> items{""};
    if (!cell.empty() && cell.front() == '^') cell.remove_prefix(1);
    while (!cell.empty()) {
        const size_t end = cell.find('^');
        items.emplace_back(cell.substr(0, end));
        if (end == std::string_view::npos) break;
        cell.remove_prefix(end + 1);
    }
    return items;
}

std::string XmlJudgeElement(int position, std::string_view name,
                            const JudgeOrganisations& organisations) {
    return OneLine("Judge", Attribute("Pos", std::to_string(position)) +
                                PersonAttributes(name, organisations));
}

// The first letter comes from the round and the second from the event: e = 2 with r = 3 gives
// "TD". A round outside 2 to 5 gives "?", and an event not listed adds no second letter.
std::string XmlPhaseEventCode(int e, int r) {
    std::string code = (r == 2 || r == 3) ? "T" : (r == 4 || r == 5) ? "F" : "?";
    switch (e) {
        case 1:
            return code + "S";
        case 2:
            return code + "D";
        case 3:
            return code + "T";
        case 4:
            return code + "C";
        case 5:
            return code + "R";
        case 11:
            return code + "H";
        case 12:
            return code + "X";
        default:
            return code;
    }
}

// Joins the event's digits, a digit for the pair of rounds, 9 or 1 for an even or odd round, and a
// final 1. For e = 2 and r = 5 that is "SYW" + "20" + "3" (5 / 2 + 1) + "1" + "1", or "SYW20311";
// e = 1 and r = 2 give "SYW10291".
std::string XmlEventCode(int e, int r) {
    std::string code = "SY";
    code += e == 12 ? "X" : "W";
    switch (e) {
        case 0:
            code += "001";
            break;
        case 1:
            code += "10";
            break;
        case 2:
        case 12:
            code += "20";
            break;
        case 3:
            code += "40";
            break;
        case 4:
            code += "501";
            break;
        case 11:
            code += "601";
            break;
        default:
            break;
    }
    if (r >= 0 && r <= 5) code += std::to_string(r / 2 + 1);
    if (r >= 0 && r <= 5) code += r % 2 == 0 ? "9" : "1";
    return code + "1";
}

// Even rounds give 900 and odd ones 100, the same parity rule that picks the 9 or 1 in
// XmlEventCode and the P or F in XmlPhaseShortName; the three must change together.
std::string XmlPhaseCode(int r) {
    if (r < 0 || r > 5) return {};
    return r % 2 == 0 ? "900" : "100";
}

std::string XmlPhaseShortName(int r) {
    if (r < 0 || r > 5) return "?";
    return r % 2 == 0 ? "P" : "F";
}

// Event 4 is tested first, so it is a free combination in every round. An unknown round returns an
// empty name, for which AppendEventOpening leaves the Name attribute out.
XmlRoutineName XmlRoutineCodeName(int e, int r) {
    if (e == 4) return {"FC", "Free Combination"};
    if (r == 2 || r == 3) return {"TR", "Technical Routine"};
    if (r == 4 || r == 5) return {"FR", "Free Routine"};
    return {"?", ""};
}

// XML 1.0 forbids most control characters even in escaped form, so XmlEscape has to drop them;
// line breaks are legal and pass.
bool XmlHolds(char c) { return !IsControlCharacter(c) || c == '\n' || c == '\r'; }

// Expects raw text: a second pass would escape the ampersands of the first. The apostrophe needs
// no escape because XmlAttribute always quotes with double quotes.
std::string XmlEscape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            default:
                if (XmlHolds(c)) escaped += c;
        }
    }
    return escaped;
}

JudgeOrganisations::JudgeOrganisations(const StringGrid& judges) {
    for (int row = 2; row < judges.RowCount(); ++row) {
        const std::string nation = judges.Cell(JudgeCol::Nation, row);
        nations_.try_emplace(UpperCase1252(Trim(judges.Cell(JudgeCol::Name, row))),
                             Trim(nation).empty() ? "??" : nation);
    }
}

std::string JudgeOrganisations::LookupJudgeOrganisation(std::string_view name) const {
    const auto found = nations_.find(UpperCase1252(Trim(name)));
    return found == nations_.end() ? "??" : found->second;
}

// Panel 0 stands for the referee (position 1) and the assistant (position 2), and other positions
// there give an empty string. For a real panel an element always comes back, with empty names when
// the seat or the panel is not filled.
std::string BuildOfficialsXmlElement(int position, int panel, const StringGrid& timeTable,
                                     int timetableRow, int panelCount, int judgesPerPanel,
                                     const JudgeOrganisations& organisations, OfficialSeats seats) {
    const std::vector<std::string> items =
        OfficialsItems(timeTable.Cell(TimeTableCol::Judge, timetableRow));
    if (panel == 0) {
        if (position == 1)
            return OneLine("Referee", PersonAttributes(ItemOrEmpty(items, 2), organisations));
        if (position == 2)
            return OneLine("AssistantReferee",
                           PersonAttributes(ItemOrEmpty(items, 3), organisations));
        return {};
    }
    // A 7 names the 3-panel system of figures-style codes: three panels are stored.
    const int panels = std::min(panelCount == 7 ? 3 : panelCount, 4);
    // With 4 judges the alternate still stands at position 6 (max(4, 5) + 1) and position 5 is an
    // empty judge; with 7 judges it stands at 8. For FiveJudges the 0 matches no position from 1
    // up, so the spare person is listed as an ordinary judge.
    const int alternatePosition =
        seats == OfficialSeats::FiveJudges ? 0 : std::max(judgesPerPanel, kJudgeSeats) + 1;
    std::string name;
    if (panel <= panels && position >= 1) {
        // Each panel takes its judges and then one alternate in the cell. With 5 judges panel 2
        // starts at item 7 + 1 * 6 = 13, its judges are items 13 to 17 and its alternate is item
        // 18.
        const size_t first = kFirstPanelItem + static_cast<size_t>(panel - 1) *
                                                   static_cast<size_t>(judgesPerPanel + 1);
        if (position <= judgesPerPanel ||
            (seats == OfficialSeats::FiveJudges && position == judgesPerPanel + 1))
            name = ItemOrEmpty(items, first + static_cast<size_t>(position - 1));
        else if (position == alternatePosition)
            name = ItemOrEmpty(items, first + static_cast<size_t>(judgesPerPanel));
    }
    const std::string pos = Attribute("Pos", std::to_string(position));
    return OneLine(position == alternatePosition ? "Alternate" : "Judge",
                   pos + PersonAttributes(name, organisations));
}

// Adds `text` unescaped after `depth` tabs; the caller has to escape any values in it.
void XmlLines::Line(int depth, std::string_view text) {
    text_.append(static_cast<size_t>(depth), '\t');
    text_ += text;
    text_ += "\r\n";
}

// The leading blank lets attributes be joined to the element name and to each other without
// separators.
std::string XmlAttribute(std::string_view name, std::string_view value) {
    std::string text = " ";
    text += name;
    text += "=\"";
    text += XmlEscape(value);
    text += '"';
    return text;
}

// Leaves Aquatics and Events open; the caller closes both after the last event, as
// BuildTimetableJudgesXml does.
void AppendFederationHead(XmlLines& xml, const CompetitionSettings& settings) {
    // Nothing here converts the texts, so their bytes have to be in the encoding declared here.
    xml.Line(0, "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>");
    xml.Line(0, Open("Aquatics", Attribute("Sport", "SY")));
    xml.Line(1, Open("Software"));
    const auto textElement = [&](std::string_view element, std::string_view value) {
        xml.Line(2, Open(element) + XmlEscape(value) + Close(element));
    };
    textElement("Version", kProgramVersion);
    textElement("Creator", "Orvomark (Zor) Inc.");
    textElement("Website", kMakerSite);
    textElement("Contact", kMakerContact);
    xml.Line(1, Close("Software"));
    // When the second title is empty, MeetingText trims the blank that the joining leaves at the
    // end.
    xml.Line(1, OneLine("Meeting",
                        Attribute("Title", MeetingText(settings.Title1 + " " + settings.Title2)) +
                            Attribute("Location", MeetingText(settings.Location)) +
                            Attribute("PoolName", MeetingText(settings.Pool)) +
                            Attribute("Start", settings.Start) + Attribute("End", settings.End)));
    xml.Line(1, Open("Events"));
}

// Gathers what the XML needs from one timetable row. The row number is kept too, since
// AppendEventOpening reads the day, start and judge cells from the grid again.
FederationEvent ReadFederationEvent(const MainFormStore& store,
                                    const std::vector<std::string>& groupItems, int row) {
    const StringGrid& timeTable = store.GridTimeTable;
    const auto cell = [&](int col) -> const std::string& { return timeTable.Cell(col, row); };
    FederationEvent event;
    event.row = row;
    const int item = SelectAgeGroupItem(groupItems, store.AgeGroupTable, cell(TimeTableCol::Group));
    event.groupNumber = SelectedAgeGroupIndex(groupItems, item, store.AgeGroupTable, false);
    // An item past the end of the list gives an empty group name.
    event.groupName =
        item < static_cast<int>(groupItems.size()) ? groupItems[static_cast<size_t>(item)] : "";
    event.e = StrToInt(cell(TimeTableCol::Event));
    event.r = StrToInt(cell(TimeTableCol::Type));
    const int panelCode = StrToInt(cell(TimeTableCol::Panels));
    event.panelCount = PanelCount(panelCode);
    event.judgesPerPanel = JudgesPerPanel(panelCode);
    event.textOption = StrToIntDef(cell(TimeTableCol::TextOption), -1);
    event.eventName = IndexedName(store.EventTable, event.e, store.Settings.Language);
    event.roundName = IndexedName(store.PhaseTable, event.r, store.Settings.Language);
    return event;
}

// Writes an event down to its officials and leaves Event, Phases, Phase, Sessions and Session
// open. Further session content belongs at depth 7, before AppendEventClosing.
void AppendEventOpening(XmlLines& xml, const StringGrid& timeTable, const FederationEvent& event,
                        std::string_view extraAttributes, int seats,
                        const JudgeOrganisations& organisations) {
    const int e = event.e;
    const int r = event.r;
    const auto cell = [&](int col) -> const std::string& { return timeTable.Cell(col, event.row); };
    xml.Line(2, Open("Event", Attribute("ShortName", XmlPhaseEventCode(e, r)) +
                                  Attribute("Name", event.eventName + " " + event.roundName) +
                                  Attribute("Code", XmlEventCode(e, r)) + Attribute("Gender", "W") +
                                  Attribute("AgeGroup", event.groupName) +
                                  std::string(extraAttributes)));
    xml.Line(3, Open("Phases"));
    xml.Line(4, Open("Phase", Attribute("ShortName", XmlPhaseShortName(r)) +
                                  Attribute("Name", event.roundName) +
                                  Attribute("Code", XmlPhaseCode(r))));
    xml.Line(5, Open("Sessions"));
    const XmlRoutineName routine = XmlRoutineCodeName(e, r);
    xml.Line(6, Open("Session",
                     Attribute("ShortName", routine.shortName) +
                         (routine.name.empty() ? "" : Attribute("Name", routine.name)) +
                         Attribute("Start", cell(TimeTableCol::Day) + " " +
                                                cell(TimeTableCol::Start)) +
                         Attribute("End", cell(TimeTableCol::Day)) +
                         Attribute("Code", XmlEventCode(e, r))));
    xml.Line(7, Open("Officials"));
    for (int position = 1; position <= 2; ++position)
        xml.Line(8, BuildOfficialsXmlElement(position, 0, timeTable, event.row, event.panelCount,
                                             event.judgesPerPanel, organisations));
    xml.Line(8, Open("Panels"));
    // Three panels are written whatever the event's panel count; those beyond the count get judges
    // with empty names.
    for (int panel = 1; panel <= 3; ++panel) {
        const PanelName names = OptionPanel(event.textOption, panel);
        xml.Line(9, Open("Panel", Attribute("ShortName", names.shortName) +
                                      Attribute("Name", names.name)));
        xml.Line(10, Open("Judges"));
        for (int position = 1; position <= seats; ++position)
            xml.Line(11, BuildOfficialsXmlElement(position, panel, timeTable, event.row,
                                                  event.panelCount, event.judgesPerPanel,
                                                  organisations));
        xml.Line(10, Close("Judges"));
        xml.Line(9, Close("Panel"));
    }
    xml.Line(8, Close("Panels"));
    xml.Line(7, Close("Officials"));
}

// Closes, innermost first, the five elements AppendEventOpening left open; the depths must mirror
// the ones used there.
void AppendEventClosing(XmlLines& xml) {
    xml.Line(6, Close("Session"));
    xml.Line(5, Close("Sessions"));
    xml.Line(4, Close("Phase"));
    xml.Line(3, Close("Phases"));
    xml.Line(2, Close("Event"));
}

std::string_view FederationPanelShortName(int textOption, int panel) {
    return OptionPanel(textOption, panel).shortName;
}

// The organisations and the age group items are built once, ahead of the loop, because every row
// uses them.
std::string BuildTimetableJudgesXml(const MainFormStore& store) {
    const StringGrid& timeTable = store.GridTimeTable;
    const JudgeOrganisations organisations(store.GridJudges);
    const std::vector<std::string> groupItems = AgeGroupItems(store);

    XmlLines xml;
    AppendFederationHead(xml, store.Settings);
    for (int row = 2; row < timeTable.RowCount(); ++row) {
        const FederationEvent event = ReadFederationEvent(store, groupItems, row);
        std::string displayName = event.groupName + " " + event.eventName;
        // Event 0 goes without its round in the display name. A reporting name that is not blank
        // then replaces the whole text.
        if (event.e != 0) displayName += " " + event.roundName;
        if (!Trim(timeTable.Cell(TimeTableCol::ReportingName, row)).empty())
            displayName = timeTable.Cell(TimeTableCol::ReportingName, row);
        // One seat more than the judges, at least 6, so that the last position is the alternate's.
        // It must follow the alternate position computed in BuildOfficialsXmlElement.
        const int seats = std::max(event.judgesPerPanel, kJudgeSeats) + 1;
        AppendEventOpening(xml, timeTable, event, Attribute("DisplayName", displayName), seats,
                           organisations);
        AppendEventClosing(xml);
    }
    xml.Line(1, Close("Events"));
    xml.Line(0, Close("Aquatics"));
    return xml.Take();
}

// The whole text is built before the file is touched, so a failure while building leaves an
// earlier file as it was.
FileResult WriteTimetableJudgesXml(const MainFormStore& store) {
    const std::string text = BuildTimetableJudgesXml(store);
    return WriteFileAtomic(DataPath(store.DataFolder, kTimetableJudgesXmlFile), text);
}

// Replaces the ampersand before any escaping, so "Sun & Sea" reaches the meeting attributes as
// "Sun and Sea".
std::string MeetingText(std::string_view text) { return Trim(ReplaceAll("&", "and", text)); }

}  // namespace tw
