/*
 * Builds one XML document of results and writes it to disk in a single atomic step.
 * BuildResultsXml walks the timetable, passes over age groups that do not match, loads each
 * remaining event into the shared GridResults, sorts it by score and lets ResultLines write the
 * entries; ResultLines relies on that load and sort. The marks of a panel arrive as one delimited
 * string, which the small cutting helpers eat from the front, with missing marks written as zeros
 * so that every judge has a note. ExportResultsXml finishes the whole text before it touches a
 * folder or file.
 */
#include "exchange/all_results_xml.h"

#include <cerrno>
#include <vector>

#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/text_helpers.h"
#include "editor/record_editor.h"
#include "exchange/federation_xml.h"
#include "platform/convert/convert.h"
#include "platform/files/data_path.h"

namespace tw {

namespace {

constexpr std::string_view kXmlFolder = "\\Exports\\XML\\";
// The Officials block of a results document lists these seats of every panel.
constexpr int kResultSeats = 5;
// A technical routine's third panel holds five elements, each with its judges' marks.
constexpr int kTechnicalElements = 5;

std::string_view Before(std::string_view text, char delimiter) {
    return text.substr(0, text.find(delimiter));
}

// Cuts the text up to the next ";" (all of it when there is none) from `text` and returns it.
std::string_view TakeItem(std::string_view& text) {
    // "a;b" gives "a" and leaves "b"; the next call gives "b" and leaves nothing. Calls after that
    // return empty text, which lets the note writers run past the end of a short string without a
    // check.
    const size_t end = text.find(';');
    const std::string_view item = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    return item;
}

void Note(XmlLines& xml, int pos, std::string_view mark) {
    xml.Line(12, "<Note" + XmlAttribute("Pos", std::to_string(pos)) +
                     XmlAttribute("Score", mark.empty() ? "0.0" : mark) + " />");
}

// Each judge's mark of a panel's score string, which starts with one character before the
// first judge.
void PanelNotes(XmlLines& xml, std::string_view scores, int judges) {
    if (!scores.empty()) scores.remove_prefix(1);
    // The loop runs by the number of judges, not of items, so a short string still gives one note
    // per judge.
    for (int j = 1; j <= judges; ++j) Note(xml, j, ScoreSubField(TakeItem(scores), 0));
}

// A technical routine's element marks: five blocks, each led by an item that is passed over.
void TechnicalNotes(XmlLines& xml, std::string_view scores, int judges) {
    // In "x;7^a;8^b;" with two judges, the first TakeItem drops "x", then each turn reads the text
    // before "^" (7, then 8) and TakeItem drops that whole item.
    for (int block = 1; block <= kTechnicalElements; ++block) {
        TakeItem(scores);
        for (int j = 1; j <= judges; ++j) {
            std::string_view mark = Before(scores, '^');
            // A mark that runs into the next item came from a block too short.
            if (mark.find(';') != std::string_view::npos) mark = {};
            // Positions advance by five a block however many judges sit: judge 3 of block 2 is at
            // 5 + 3 = 8.
            Note(xml, (block - 1) * kResultSeats + j, mark);
            TakeItem(scores);
        }
    }
}

void ResultLines(XmlLines& xml, Competition& competition, const FederationEvent& event,
                 bool technical) {
    StringGrid& results = competition.main.GridResults;
    xml.Line(7, "<Results>");
    int placed = 0;
    long double leader = 0;
    for (int row = 1; row < results.RowCount(); ++row) {
        // "PRE" entries are passed over before `placed` is counted, so the leader is the first
        // entry actually written.
        if (results.Cell(EntryCol::Status, row) == "PRE") continue;
        const std::string& score = results.Cell(EntryCol::Score, row);
        const long double total = StrToFloat(score);
        if (++placed == 1) leader = total;
        // With a leader at 85.5 and a total of 84.25, PointsBehind is "1.2500". Score, Rank and
        // Order go out as the grid stores them; the rank is not worked out here.
        xml.Line(8, "<Result" + XmlAttribute("Score", score) +
                        XmlAttribute("PointsBehind", FormatFloat("0.0000", leader - total)) +
                        XmlAttribute("Rank", results.Cell(EntryCol::Rank, row)) +
                        XmlAttribute("Order", results.Cell(EntryCol::Order, row)) + ">");

        const std::string display =
            TeamDisplayName(results, row, false, competition.members.GridAllClubs);
        // The first dash divides the display name: "CAN - Blue - A" gives organisation "CAN" and
        // name "Blue - A". Without a dash both take the whole name.
        const size_t dash = display.find('-');
        const std::string organisation = Trim(Before(display, '-'));
        const std::string name =
            dash == std::string::npos ? Trim(display) : Trim(display.substr(dash + 1));
        xml.Line(9, "<TeamInfo" + XmlAttribute("Name", name) +
                        XmlAttribute("Organisation", organisation) + ">");
        xml.Line(10, "<Athletes>");
        std::string_view members = results.Cell(EntryCol::Swimmers, row);
        while (members.find(';') != std::string_view::npos) {
            const std::string_view athlete = TakeItem(members);
            if (TrimView(athlete).empty()) continue;
            // "Family,Given" splits at the first comma; a name without one is all family name,
            // with an empty GivenName.
            const size_t comma = athlete.find(',');
            const std::string_view given =
                comma == std::string_view::npos ? std::string_view() : athlete.substr(comma + 1);
            xml.Line(11, "<Athlete" + XmlAttribute("FamilyName", Before(athlete, ',')) +
                             XmlAttribute("GivenName", given) +
                             XmlAttribute("Organisation", organisation) + "/>");
        }
        xml.Line(10, "</Athletes>");
        xml.Line(9, "</TeamInfo>");

        xml.Line(9, "<Panels>");
        constexpr int kPanelCols[] = {EntryCol::Panel1Marks, EntryCol::Panel2Marks,
                                      EntryCol::Panel3Marks};
        for (int panel = 1; panel <= 3; ++panel) {
            xml.Line(10, "<Panel" +
                             XmlAttribute("ShortName",
                                          FederationPanelShortName(event.textOption, panel)) +
                             ">");
            xml.Line(11, "<Notes>");
            const std::string& scores = results.Cell(kPanelCols[panel - 1], row);
            if (panel == 3 && technical)
                TechnicalNotes(xml, scores, event.judgesPerPanel);
            else
                PanelNotes(xml, scores, event.judgesPerPanel);
            xml.Line(11, "</Notes>");
            xml.Line(10, "</Panel>");
        }
        xml.Line(9, "</Panels>");
        xml.Line(8, "</Result>");
    }
    xml.Line(7, "</Results>");
}

}  // namespace

AllResultsXml BuildResultsXml(Competition& competition) {
    MainFormStore& store = competition.main;
    const StringGrid& timeTable = store.GridTimeTable;
    const JudgeOrganisations organisations(store.GridJudges);
    const std::vector<std::string> groupItems = AgeGroupItems(store);

    AllResultsXml document;
    XmlLines xml;
    AppendFederationHead(xml, store.Settings);
    for (int row = 2; row < timeTable.RowCount(); ++row) {
        const FederationEvent event = ReadFederationEvent(store, groupItems, row);
        // Matches in any case and anywhere in the name. The test comes before the count and the
        // load, so a skipped row is neither counted nor loaded.
        if (UpperCase1252(event.groupName).find("AQUA") == std::string::npos) continue;
        ++document.events;
        const bool technical = timeTable.Cell(TimeTableCol::TextOption, row) == "3" && event.e != 0;
        LoadEventRoutines(store, event.groupNumber, std::to_string(event.e),
                          std::to_string(event.r), false);
        SortGridByScoreField(store.GridResults, EntryCol::Score, 0, false);

        AppendEventOpening(xml, timeTable, event, {}, kResultSeats, organisations);
        ResultLines(xml, competition, event, technical);
        AppendEventClosing(xml);
    }
    // Written whether or not an event matched, so an empty export still closes these two elements.
    xml.Line(1, "</Events>");
    xml.Line(0, "</Aquatics>");
    document.text = xml.Take();
    return document;
}

std::filesystem::path ResultsXmlPath(const std::filesystem::path& dataFolder,
                                     std::string_view fileTitle, CodePage codePage) {
    return DataPath(dataFolder, kXmlFolder) / DiskFileName(fileTitle, ".xml", codePage);
}

FileResult ExportResultsXml(Competition& competition, std::string_view fileTitle, int& events) {
    const AllResultsXml document = BuildResultsXml(competition);
    // Set before the disk is touched, so the caller has the count even when the write fails.
    events = document.events;
    const std::filesystem::path& folder = competition.main.DataFolder;
    if (!EnsureFolder(folder, kXmlFolder)) return {EIO, DataPath(folder, kXmlFolder)};
    return WriteFileAtomic(
        ResultsXmlPath(folder, fileTitle, CompetitionCodePage(competition.main.Settings)),
        document.text);
}

}  // namespace tw
