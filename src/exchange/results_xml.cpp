/*
 * Writes the results of one event as XML text in two schemas, the program's own and the
 * federation's, each built line by line in a `text_` buffer. Both writers are driven in a fixed
 * order: Open clears the buffer and writes the meet, EventBlock writes the event with its
 * officials, then Participants or Results writes the routines from the results grid, and Close
 * ends the root. Elements opened in one step are closed in a later one, so a step left out or
 * repeated leaves the tags unbalanced. The helpers in the unnamed namespaces pick names and panel
 * titles and cut single marks out of the stored score strings.
 */
#include "exchange/results_xml.h"

#include <string_view>
#include <vector>

#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/settings_file.h"
#include "data/text_helpers.h"
#include "exchange/federation_xml.h"
#include "platform/convert/convert.h"
#include "reports/event_choice.h"
#include "reports/judge_names.h"
#include "results/results_run.h"
#include "scoring/judge_grids.h"

namespace tw {

namespace {

// The encoding is declared once for both schemas, so the bytes appended to `text_` have to be in
// this code page.
constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"windows-1252\" ?>";
constexpr std::string_view kCreator = "Orvomark (Zor) Inc.";
// The own schema gives the maker's site without its scheme.
constexpr std::string_view kOwnSchemaSite = "www.tidewell.example";

// "&" read as "and" in the meet's texts.

// A text of the meet as it stands, but for the control characters that XML cannot hold, left
// out as XmlEscape leaves them out.
std::string Held(std::string_view value) {
    // Dropping characters can only shorten the text, so the reserved size is enough for one
    // allocation.
    std::string text;
    text.reserve(value.size());
    for (const char c : value)
        if (XmlHolds(c)) text += c;
    return text;
}

// The value passes only through Held, which drops characters and replaces none. A caller that
// wants it escaped does so first, as the federation's Open does with XmlEscape.
std::string Element(std::string_view name, std::string_view value) {
    std::string text = "<";
    text += name;
    text += '>';
    text += Held(value);
    text += "</";
    text += name;
    text += '>';
    return text;
}


// The attributes are pasted directly behind the name, so a text passed here has to bring its own
// leading space.
std::string OpenTag(std::string_view name, std::string_view attributes = {}) {
    return "<" + std::string(name) + std::string(attributes) + ">";
}

// The event type, round type and age group as the event picker named them.
struct EventNames {
    int e = 0;
    int r = 0;
    std::string event, round, group;
};

// Turns the pass's event, round and group texts into numbers, with -1 for a text that is no
// number, and looks up their names. The numbers are kept beside the names because the federation's
// codes are made from them.
EventNames NamesOf(const MainFormStore& store, const ResultsPass& pass) {
    EventChoice choice;
    choice.group = pass.group;
    choice.event = StrToIntDef(pass.event, -1);
    choice.round = StrToIntDef(pass.round, -1);
    const PickedEvent picked = PickedEventOf(store, choice);
    EventNames names{choice.event, choice.round, picked.eventText, picked.roundText, {}};
    const int group = StrToIntDef(pass.group, -1);
    // The range test comes before the table is indexed: a group that is no number becomes -1 and
    // leaves the name empty.
    if (AgeGroupTableType::Contains(group)) names.group = store.AgeGroupTable[group].name;
    return names;
}

// The mark of judge entry `k` (from 0) of a score string: its first sub-field, trimmed.
std::string JudgeMarkText(std::string_view scores, int k) {
    return Trim(ScoreSubField(JudgeField(WithoutFirstSemicolon(scores), k), 0));
}

// Judge `judge` (1 to J) of panel `panel` (1 to 7) as the score string stores it: the first
// sub-field, trimmed; a technical routine's elements 2 to 5 (panels 4 to 7) follow the first
// in the third panel's string, each a group of its judges and the alternate.
std::string StoredMark(const ResultsRun& run, const StringGrid& results, int row, int panel,
                       int judge) {
    // Panels 3 to 7 share the third panel's column. With five judges, panel 5 and judge 2 in a
    // technical routine give field 1 + 2 * 6 = 13: two groups of six, five judges and an
    // alternate, are stepped over first.
    const int col = EntryCol::Panel1Marks + std::min(panel, 3) - 1;
    int field = judge - 1;
    if (panel >= 4 && run.technicalElements) field += (panel - 3) * (run.judges + 1);
    return JudgeMarkText(results.Cell(col, row), field);
}

}  // namespace

// ---- The program's own schema ----

void ResultsXml::Line(int depth, std::string_view line) {
    // Depth is a count of tabs and has to be zero or more, since the cast would turn a negative
    // one into a huge length.
    text_.append(static_cast<size_t>(depth), '\t');
    text_ += line;
    text_ += "\r\n";
}

// Clearing first lets the same object write another document. The root element stays open until
// Close.
void ResultsXml::Open(const CompetitionSettings& settings) {
    text_.clear();
    Line(0, kDeclaration);
    Line(0, "<artistic swimming>");
    Line(1, Element("version", kProgramVersion));
    Line(1, Element("creator", kCreator));
    Line(1, Element("website", kOwnSchemaSite));
    Line(1, Element("contact", kMakerContact));
    Line(1, Element("title", MeetingText(settings.Title1 + " " + settings.Title2)));
    Line(1, Element("pool", MeetingText(settings.Pool)));
    Line(1, Element("location", MeetingText(settings.Location)));
}

// Leaves the event and its participants element open: Participants fills them and Close ends them,
// so a document holds one event.
void ResultsXml::EventBlock(const MainFormStore& store, const ResultsPass& pass,
                            const StringGrid& results, const std::tm& now) {
    const ResultsRun& run = *pass.run;
    const EventNames names = NamesOf(store, pass);
    char stamp[32];
    // The format gives 14 characters, such as 24-05-01 09:30, well within the buffer.
    std::strftime(stamp, sizeof stamp, "%y-%m-%d %H:%M", &now);

    Line(1, "<event name=\"" + Held(pass.title) + "\">");
    Line(2, Element("event", names.event));
    Line(2, Element("phase", names.round));
    Line(2, Element("group", names.group));
    Line(2, Element("timestamp", stamp));
    // Row 0 of the grid is not counted; the routines begin at row 1, as in Participants.
    Line(2, Element("participantcount", std::to_string(results.RowCount() - 1)));
    Line(2, Element("judgecount", std::to_string(run.judges)));
    Line(2, Element("scores", std::to_string(run.panels)));
    if (run.system2022) {
        Line(2, Element("scoretitle1", "Elem"));
        Line(2, Element("scoretitle2", "A/I"));
        Line(2, Element("scoretitle3", "STC"));
    } else {
        Line(2, Element("scoretitle1", "Exec"));
        static constexpr std::string_view kTitles[5][2] = {
            {"A/I", "A/I"}, {"O/I", "O/I"}, {"A/I", "Diff"}, {"Impr", "Elem"}, {"Art.", "Art."}};
        // The option has to be a single digit. "3" gives index 3; an empty or longer text gives
        // -1, and another character falls outside 0 to 4. In those cases the second and third
        // titles are left out altogether, not written empty.
        const int option = run.textOption.size() == 1 ? run.textOption[0] - '0' : -1;
        if (option >= 0 && option <= 4) {
            Line(2, Element("scoretitle2", kTitles[option][0]));
            Line(2, Element("scoretitle3", kTitles[option][1]));
        }
    }
    // The five elements are written for every event, so a reader always finds them; under the 2022
    // system they are empty.
    for (int i = 1; i <= 5; ++i)
        Line(2, Element("elementname" + std::to_string(i),
                        run.system2022 ? std::string()
                                       : run.scoring.elementNames[static_cast<size_t>(i - 1)]));

    // The officials list: the scorer, referee, assistant and three more, then each panel's
    // judges followed by its alternate.
    const std::vector<std::string> items =
        OfficialsItems(store.GridTimeTable.Cell(TimeTableCol::Judge, pass.eventRow));
    Line(2, "<judges>");
    for (int group = 1; group <= 3; ++group)
        for (int judge = 1; judge <= run.judges; ++judge) {
            // The list position steps over the alternate and the written number does not. With
            // five judges, group 2 and judge 1 read item 7 + 6 + 0 = 13 and are written as number
            // 6. A list that ends early gives an empty name, not a read past its end.
            const size_t item = 7 + static_cast<size_t>((group - 1) * (run.judges + 1) + judge - 1);
            Line(3, "<judge n=\"" + std::to_string((group - 1) * run.judges + judge) + "\">" +
                        JudgeNameWithNation(store.GridJudges,
                                            item < items.size() ? items[item] : std::string()) +
                        "</judge>");
        }
    Line(2, "</judges>");
    Line(2, "<participants>");
}

// Adds one participant for each grid row in grid order, copying scores, rank and order as the
// cells hold them. Nothing is parsed here, so a blank total becomes an empty element, whereas the
// federation's Results throws on one.
void ResultsXml::Participants(const Competition& competition, const ResultsPass& pass,
                              StringGrid& results) {
    const MainFormStore& store = competition.main;
    const ResultsRun& run = *pass.run;
    const bool team = !IsIndividualEvent(run.event) && !IsSmallGroupEvent(run.event);
    for (int row = 1; row < results.RowCount(); ++row) {
        auto cell = [&](int col) -> const std::string& { return results.Cell(col, row); };
        if (cell(EntryCol::Status) == "PRE") continue;
        std::string name;
        if (team) {
            name = cell(EntryCol::Club);
        } else {
            const std::string& members = cell(EntryCol::Swimmers);
            // Drops the first and last character, the semicolons around the member list, then the
            // commas: ";Roe, Ann;" becomes "Roe Ann". The size test matters because substr(1) on
            // an empty string throws std::out_of_range.
            name = members.size() >= 2 ? members.substr(1, members.size() - 2) : std::string();
            std::erase(name, ',');
        }
        Line(3, "<participant>");
        Line(4, "<id></id>");
        Line(4, Element("name", name));
        // The nation element is missing, not empty, in the other country modes.
        if (store.Settings.CountryMode == 0 || store.Settings.CountryMode == 1)
            Line(4, Element("nation", Trim(TeamDisplayName(results, row, false,
                                                           competition.members.GridAllClubs))));
        Line(4, Element("score", cell(EntryCol::Score)));
        Line(4, Element("score1", cell(EntryCol::Panel1Points)));
        Line(4, Element("score2", cell(EntryCol::Panel2Points)));
        Line(4, Element("score3", cell(EntryCol::Panel3Points)));
        Line(4, Element("penalty1", Trim(cell(EntryCol::Penalty1))));
        Line(4, Element("penalty2", Trim(cell(EntryCol::Penalty2))));
        Line(4, Element("rank", cell(EntryCol::Rank)));
        Line(4, Element("order", cell(EntryCol::Order)));
        Line(4, "<scores>");
        // Judges are numbered on through the panels: with five judges, judge 2 of panel 3 is
        // number 12. The panel number may pass 3 here, and StoredMark then finds the element's
        // group in the third panel's string.
        for (int panel = 1; panel <= run.panels; ++panel)
            for (int judge = 1; judge <= run.judges; ++judge)
                Line(5, "<j n=\"" + std::to_string((panel - 1) * run.judges + judge) + "\">" +
                            StoredMark(run, results, row, panel, judge) + "</j>");
        Line(4, "</scores>");
        Line(3, "</participant>");
    }
}

// Ends what EventBlock and Open left open, innermost first, so it has to come last and once.
void ResultsXml::Close() {
    Line(2, "</participants>");
    Line(1, "</event>");
    Line(0, "</artistic swimming>");
}

// ---- The federation's schema ----

void FederationResultsXml::Line(int depth, std::string_view line) {
    text_.append(static_cast<size_t>(depth), '\t');
    text_ += line;
    text_ += "\r\n";
}

// The events element stays open here and is closed at the end of Results, not in Close.
void FederationResultsXml::Open(const CompetitionSettings& settings) {
    text_.clear();
    Line(0, kDeclaration);
    Line(0, OpenTag("Aquatics", XmlAttribute("Sport", "SY")));
    Line(1, "<Software>");
    Line(2, Element("Version", XmlEscape(kProgramVersion)));
    Line(2, Element("Creator", XmlEscape(kCreator)));
    Line(2, Element("Website", XmlEscape(kMakerSite)));
    Line(2, Element("Contact", XmlEscape(kMakerContact)));
    Line(1, "</Software>");
    Line(1, "<Meeting" + XmlAttribute("Title", MeetingText(settings.Title1 + " " + settings.Title2)) +
                XmlAttribute("Location", MeetingText(settings.Location)) +
                XmlAttribute("PoolName", MeetingText(settings.Pool)) +
                XmlAttribute("Start", settings.Start) + XmlAttribute("End", settings.End) + " />");
    Line(1, "<Events>");
}

namespace {

// Holds views only, so it may be returned by value as long as the texts are literals, as they are
// in OfficialsPanel.
struct OfficialsPanelName {
    std::string_view shortName;
    std::string_view name;
};

// The officials panel `panel` (1 to 3) of the event; an empty short name for none.
OfficialsPanelName OfficialsPanel(const ResultsRun& run, int panel) {
    // The system is tested before the text option, so a 2022 event has its three panels whatever
    // the option says.
    if (run.system2022) {
        static constexpr OfficialsPanelName k2022[] = {
            {"ELE", "Elements"}, {"A/I", "Artistic Impression"}, {"TC", "Technical Controller"}};
        return k2022[panel - 1];
    }
    if (panel == 1) return {"EXE", "Execution"};
    const std::string& option = run.textOption;
    if (option == "0") return {"A/I", "Artistic Impression"};
    if (option == "1") return {"O/I", "Overall Impression"};
    if (option == "2" && run.l2t)
        return panel == 2 ? OfficialsPanelName{"A/I", "Synchronization"}
                          : OfficialsPanelName{"SYN", "Artistic Impression"};
    // Reached only without `l2t`, because the test above has already returned for it.
    if (option == "2")
        return panel == 2 ? OfficialsPanelName{"A/I", "Artistic Impression"}
                          : OfficialsPanelName{"Diff", "Difficulty"};
    if (option == "3")
        return panel == 2 ? OfficialsPanelName{"Impr", "Impression"} : OfficialsPanelName{"Elem", "Elements"};
    if (option == "4") return {"Art.", "Artistic"};
    return {};
}

// The short name of a result's panel 2 or 3, by the text option whatever the system.
std::string_view ResultPanel(const std::string& option, int panel) {
    static constexpr std::string_view kNames[5][2] = {
        {"A/I", "A/I"}, {"O/I", "O/I"}, {"A/I", "Diff"}, {"Impr", "Elem"}, {"Art.", "Art."}};
    // Panel 1 has to return before the table is read, since the column is panel - 2 and would be
    // -1.
    if (panel == 1) return "EXE";
    const int index = option.size() == 1 ? option[0] - '0' : -1;
    if (index < 0 || index > 4) return {};
    return kNames[index][panel - 2];
}

}  // namespace

// Writes the event down to an open Results element. Event, Phases, Phase, Sessions, Session and
// Results all stay open, and the method Results closes them, so it has to follow even when the
// grid has no routines.
void FederationResultsXml::EventBlock(const MainFormStore& store, const ResultsPass& pass) {
    const ResultsRun& run = *pass.run;
    const EventNames names = NamesOf(store, pass);
    const StringGrid& timetable = store.GridTimeTable;
    const std::string& day = timetable.Cell(TimeTableCol::Day, pass.eventRow);
    const std::string& start = timetable.Cell(TimeTableCol::Start, pass.eventRow);

    Line(2, OpenTag("Event", XmlAttribute("ShortName", XmlPhaseEventCode(names.e, names.r)) +
                                 XmlAttribute("Name", names.event + " " + names.round) +
                                 XmlAttribute("Code", XmlEventCode(names.e, names.r)) +
                                 XmlAttribute("Gender", "W")));
    Line(3, "<Phases>");
    Line(4, OpenTag("Phase", XmlAttribute("ShortName", XmlPhaseShortName(names.r)) +
                                 XmlAttribute("Name", names.round) +
                                 XmlAttribute("Code", XmlPhaseCode(names.r))));
    Line(5, "<Sessions>");
    const XmlRoutineName routine = XmlRoutineCodeName(names.e, names.r);
    // A routine without a name has no Name attribute at all. Start joins the day and the time,
    // while End carries the day alone.
    Line(6, OpenTag("Session", XmlAttribute("ShortName", routine.shortName) +
                                   (routine.name.empty() ? "" : XmlAttribute("Name", routine.name)) +
                                   XmlAttribute("Start", day + " " + start) + XmlAttribute("End", day)));
    Line(7, "<Officials>");
    // Built once from the judges grid and shared by all the officials below, so the grid is not
    // gone through again for each seat.
    const JudgeOrganisations organisations(store.GridJudges);
    auto official = [&](int position, int panel) {
        return BuildOfficialsXmlElement(position, panel, timetable, pass.eventRow, run.panels,
                                        run.judges, organisations, OfficialSeats::FiveJudges);
    };
    // The 2022 "TC" panel: the event's difficulty technical controller and its three
    // assistants, listed after both panels' judges and the synchronization judges with their
    // alternate; the fifth seat stays empty.
    const std::vector<std::string> items =
        OfficialsItems(timetable.Cell(TimeTableCol::Judge, pass.eventRow));
    // With five judges and three synchronization judges, the two panels take items 7 to 18, the
    // synchronization judges 19 to 21 and their alternate 22, so position 1 reads 7 + 12 + 3 + 1 =
    // 23. Position 5 is refused by the range test even when the list goes on, and a short list
    // gives an empty seat.
    auto controller = [&](int position) {
        const size_t item = 7 + 2 * static_cast<size_t>(run.judges + 1) +
                            static_cast<size_t>(run.layout.JudgeCount(3) + position);
        return XmlJudgeElement(position,
                               position <= 4 && item < items.size() ? items[item] : std::string(),
                               organisations);
    };
    // These two officials are asked for with panel 0 and stand directly under Officials, outside
    // the panels.
    Line(8, official(1, 0));
    Line(8, official(2, 0));
    Line(8, "<Panels>");
    for (int panel = 1; panel <= 3; ++panel) {
        const OfficialsPanelName name = OfficialsPanel(run, panel);
        // A text option the program does not know names no panel; its judges would stand in
        // no element.
        if (name.shortName.empty()) continue;
        Line(9, OpenTag("Panel",
                        XmlAttribute("ShortName", name.shortName) + XmlAttribute("Name", name.name)));
        Line(10, "<Judges>");
        // Five seats are written whatever the number of judges, to match the FiveJudges layout
        // passed to the builder.
        for (int position = 1; position <= 5; ++position)
            Line(11,
                 run.system2022 && panel == 3 ? controller(position) : official(position, panel));
        Line(10, "</Judges>");
        Line(9, "</Panel>");
    }
    Line(8, "</Panels>");
    Line(7, "</Officials>");
    Line(7, "<Results>");
}

namespace {

// The routine total the points behind are counted from. A total that is not a number stops the
// files here, with a message that says which entry holds it and how to fill it: an event whose
// routines were scored but never opened on the Scoring page has blank totals.
long double RoutineTotal(const ResultsPass& pass, const StringGrid& results, int row,
                         const std::string& display) {
    // Trimming first makes a cell of spaces count as blank, so the message says so instead of
    // quoting spaces.
    const std::string total = Trim(results.Cell(EntryCol::Score, row));
    try {
        return StrToFloat(total);
    } catch (const ConvertError&) {
        // Rethrown under the same type, so a caller that catches ConvertError gets the event,
        // entry and team with it. The buffer then holds an unfinished document, which only a new
        // Open clears.
        throw ConvertError(
            pass.title + ": the total of entry " + results.Cell(EntryCol::Order, row) + " (" +
            display + ") " +
            (total.empty() ? std::string("is blank.") : "\"" + total + "\" is not a number.") +
            "\rOpening the event on the Scoring page fills its totals.");
    }
}

}  // namespace

// Writes a Result for each row whose status is not "PRE", then closes everything from Results up
// to Events. Points behind are counted from the first row written, so the grid has to be sorted
// with the leader on top.
void FederationResultsXml::Results(const Competition& competition, const ResultsPass& pass,
                                   StringGrid& results) {
    const ResultsRun& run = *pass.run;
    bool first = true;
    long double firstTotal = 0;
    for (int row = 1; row < results.RowCount(); ++row) {
        auto cell = [&](int col) -> const std::string& { return results.Cell(col, row); };
        // Skipped before the total is read, so such a row neither needs a number as its total nor
        // becomes the one the others are measured against.
        if (cell(EntryCol::Status) == "PRE") continue;
        const std::string display =
            Trim(TeamDisplayName(results, row, false, competition.members.GridAllClubs));
        const long double total = RoutineTotal(pass, results, row, display);
        // With totals of 85.5 and 83.25 the first row gets 0.0000 and the second 2.2500.
        if (first) firstTotal = total;
        first = false;
        std::string teamName = display;
        std::string organisation = display;
        // Only the first dash splits: "AAA - Bay-Side" gives organisation "AAA" and team
        // "Bay-Side". Without a dash both keep the whole display name.
        if (const size_t dash = display.find('-'); dash != std::string::npos) {
            teamName = Trim(display.substr(dash + 1));
            organisation = Trim(display.substr(0, dash));
        }
        Line(8, OpenTag("Result",
                        XmlAttribute("Score", cell(EntryCol::Score)) +
                            XmlAttribute("PointsBehind", FormatFloat("0.0000", firstTotal - total)) +
                            XmlAttribute("Rank", cell(EntryCol::Rank)) +
                            XmlAttribute("Order", cell(EntryCol::Order))));
        Line(9, OpenTag("TeamInfo",
                        XmlAttribute("Name", teamName) + XmlAttribute("Organisation", organisation)));
        Line(10, "<Athletes>");
        // A view into the grid's cell, shortened from the front as members are taken; the grid
        // must not change while the loop runs.
        std::string_view members = cell(EntryCol::Swimmers);
        while (!members.empty()) {
            const size_t end = members.find(';');
            const std::string_view item = members.substr(0, end);
            // The test for npos ends the loop: npos + 1 wraps to 0, which would hand back the same
            // text for ever.
            members = end == std::string_view::npos ? std::string_view() : members.substr(end + 1);
            // The semicolons at either end of the list leave empty items, which would otherwise
            // become athletes without a name.
            if (Trim(item).empty()) continue;
            // The family name stands before the first comma. An item without a comma goes whole
            // into the given name and leaves the family name empty.
            const size_t comma = item.find(',');
            const std::string_view family =
                comma == std::string_view::npos ? std::string_view() : item.substr(0, comma);
            const std::string_view given =
                comma == std::string_view::npos ? item : item.substr(comma + 1);
            Line(11, "<Athlete" + XmlAttribute("FamilyName", family) + XmlAttribute("GivenName", given) +
                         XmlAttribute("Organisation", display) + "/>");
        }
        Line(10, "</Athletes>");
        Line(9, "</TeamInfo>");
        Line(9, "<Panels>");
        for (int panel = 1; panel <= 3; ++panel) {
            const std::string_view shortName = ResultPanel(run.textOption, panel);
            // An option outside 0 to 4 leaves only panel 1 in the result.
            if (shortName.empty()) continue;
            Line(10, OpenTag("Panel", XmlAttribute("ShortName", shortName)));
            Line(11, "<Notes>");
            auto note = [&](int position, std::string mark) {
                // A missing mark still gets its note, so the positions stay complete. The mark is
                // taken by value because it is replaced here.
                if (mark.empty()) mark = "0.0";
                Line(12, "<Note" + XmlAttribute("Pos", std::to_string(position)) +
                             XmlAttribute("Score", mark) + " />");
            };
            // In this case the third string holds five groups of marks, one per element, each
            // followed by its alternate's field. With five judges, element 2 and judge 1 read
            // field 6, since field 5 is the alternate's, and are written at position 6.
            const bool elements = panel == 3 && run.threePanel && run.textOption == "3";
            const std::string_view scores = cell(EntryCol::Panel1Marks + panel - 1);
            if (elements) {
                for (int element = 1; element <= 5; ++element)
                    for (int judge = 1; judge <= run.judges; ++judge)
                        note((element - 1) * 5 + judge,
                             JudgeMarkText(scores, (element - 1) * (run.judges + 1) + judge - 1));
            } else {
                for (int judge = 1; judge <= run.judges; ++judge)
                    note(judge, JudgeMarkText(scores, judge - 1));
            }
            Line(11, "</Notes>");
            Line(10, "</Panel>");
        }
        Line(9, "</Panels>");
        Line(8, "</Result>");
    }
    // Closes, innermost first, what EventBlock opened, and then the events element from Open.
    Line(7, "</Results>");
    Line(6, "</Session>");
    Line(5, "</Sessions>");
    Line(4, "</Phase>");
    Line(3, "</Phases>");
    Line(2, "</Event>");
    Line(1, "</Events>");
}

// Only the root is left to close, because Results has already ended the events.
void FederationResultsXml::Close() { Line(0, "</Aquatics>"); }

}  // namespace tw
