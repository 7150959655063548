/*
 * Fills a small competition in memory and checks the two XML documents built from it: the
 * timetable with its judges, and the results with every mark. The text is parsed back into a flat
 * list of elements, so most checks compare attributes and document order, while a few compare
 * exact bytes or golden files. Further tests make an export fail on a cell that is not a number
 * and check that the previous file is still there. All tests build on one fixture, whose timetable
 * rows must be added before the entries that refer to them.
 */
#include "exchange/federation_xml.h"

#include <cstdlib>

#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <map>

#include "data/grid_layouts.h"
#include "platform/convert/convert.h"
#include "exchange/all_results_xml.h"
#include "platform/files/file_read.h"
#include "platform/files/temp_folder.h"
#include "platform/text/ui/qt_text.h"

namespace tw {
namespace {

using Attributes = std::map<std::string, std::string>;

// Nesting is not kept. Tests find their way by element name and by position in the document.
struct Element {
    std::string name;
    Attributes attributes;
};

// Every element of the document in order; fails the test when the document is not well formed.
std::vector<Element> ParseXml(const std::string& bytes) {
    // The reader is given decoded text, so the encoding named in the XML declaration plays no part
    // in this parse.
    QXmlStreamReader reader(ToQString(bytes));
    std::vector<Element> elements;
    // The loop also ends at a syntax error, because atEnd is then true. The elements read so far
    // are still returned and the failure is recorded below.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        Element element{FromQString(reader.name().toString()), {}};
        for (const QXmlStreamAttribute& attribute : reader.attributes())
            element.attributes[FromQString(attribute.name().toString())] =
                FromQString(attribute.value().toString());
        elements.push_back(std::move(element));
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return elements;
}

// Returns copies in document order, so index 0 is the first such element in the whole document,
// whichever event it belongs to.
std::vector<Element> Named(const std::vector<Element>& elements, std::string_view name) {
    std::vector<Element> found;
    for (const Element& element : elements)
        if (element.name == name) found.push_back(element);
    return found;
}

// The seats of each event's panels, in document order: element, Pos and family name.
std::vector<std::string> Seats(const std::vector<Element>& elements) {
    std::vector<std::string> seats;
    // Judges and alternates go into one list, which lets the tests cut out a panel by index. An
    // empty seat leaves a trailing blank, as in "Judge 5 ".
    for (const Element& e : elements)
        if (e.name == "Judge" || e.name == "Alternate")
            seats.push_back(e.name + " " + e.attributes.at("Pos") + " " +
                            e.attributes.at("FamilyName"));
    return seats;
}

// "^Scorer^REFEREE, Rita^ASSISTANT, Al^x^y^z^" then each panel's judges and its alternate.
std::string OfficialsCell(int panels, int judges) {
    std::string cell = "^Scorer^REFEREE, Rita^ASSISTANT, Al^x^y^z^";
    for (int p = 1; p <= panels; ++p) {
        for (int j = 1; j <= judges; ++j)
            cell += "P" + std::to_string(p) + "J" + std::to_string(j) + ", Given^";
        // The alternate follows the last judge directly, with no gap for unused seats: in a panel
        // of four it is the fifth item.
        cell += "P" + std::to_string(p) + "ALT, Given^";
    }
    return cell;
}

struct Fixture {
    Competition competition;
    // A reference into the member above, so competition must be declared first. Changes made
    // through store are what the exports of the whole competition see.
    MainFormStore& store = competition.main;
    TempFolder folder;

    Fixture() {
        store.DataFolder = folder.Path();
        // The two titles are joined in the document as "Spring and Summer Open": the ampersand is
        // written as a word and the trailing blank is dropped.
        store.Settings.Title1 = "Spring & Summer";
        store.Settings.Title2 = "Open ";
        store.Settings.Location = "Halden <North>";
        store.Settings.Start = "2024-05-18";
        store.Settings.End = "2024-05-19";
        // The documents show the alternate name, "AQUA Junior", and not "G1".
        store.AgeGroupTable[1] = {.name = "G1", .alternateName = "AQUA Junior", .inUse = true};
        store.AgeGroupTable[2] = {.name = "G2", .alternateName = "12 & \"Under\"", .inUse = true};
        // The table index is the number put in a timetable cell: event 1 with round 3 gives "Women
        // Solo" and "Technical Final".
        store.EventTable[0].names = {"Figures", "Figures"};
        store.EventTable[1].names = {"Women Solo", "Solo"};
        store.EventTable[3].names = {"Team", "Equipe"};
        store.PhaseTable[3].names = {"Technical Final", "Finale technique"};
        store.PhaseTable[5].names = {"Free Final", "Finale libre"};
        store.PhaseTable[6].names = {"Figures", "Figures"};
        store.GridJudges.SetRowCount(4);
        store.GridJudges.SetCell(JudgeCol::Name, 2, "P1J1, Given");
        store.GridJudges.SetCell(JudgeCol::Nation, 2, "NOR");
        // Written with other letter case and extra blanks than "REFEREE, Rita" in the officials
        // cell, to show that the lookup still finds the nation.
        store.GridJudges.SetCell(JudgeCol::Name, 3, " referee, rita ");
        store.GridJudges.SetCell(JudgeCol::Nation, 3, "A&B");
    }

    // A timetable row: group, event, round, panel code, text option, reporting name.
    void AddRow(std::string group, std::string event, std::string round, std::string panels,
                std::string officials, std::string reportingName = "") {
        StringGrid& t = store.GridTimeTable;
        // The grid starts with two rows, so the first row added is row 2. The results fixture
        // relies on this when it names rows 2, 3 and 4.
        const int row = t.RowCount();
        t.SetRowCount(row + 1);
        t.SetCell(TimeTableCol::Day, row, "2024-05-18");
        t.SetCell(TimeTableCol::Start, row, "09:30");
        t.SetCell(TimeTableCol::Group, row, std::move(group));
        t.SetCell(TimeTableCol::Event, row, std::move(event));
        t.SetCell(TimeTableCol::Type, row, std::move(round));
        t.SetCell(TimeTableCol::Panels, row, std::move(panels));
        t.SetCell(TimeTableCol::TextOption, row, "3");
        t.SetCell(TimeTableCol::Judge, row, std::move(officials));
        t.SetCell(TimeTableCol::ReportingName, row, std::move(reportingName));
    }
};

TEST(FederationXml, CodeBuildersGiveTheSchemaCodes) {
    struct Case {
        int e, r;
        std::string event, phaseEvent, phase, phaseShort, routine;
    };
    // The phase code and its letter follow the round alone: rounds 1, 3 and 5 give 100 and F,
    // round 4 gives 900 and P, and round 6 gives an empty code and a question mark. The phase
    // event code joins a letter for the round to one for the event, so round 3 with event 1 is TS,
    // and round 1 with event 4 is ?C because that round has no letter.
    const Case cases[] = {
        {1, 3, "SYW10211", "TS", "100", "F", "TR"}, {3, 4, "SYW40391", "FT", "900", "P", "FR"},
        {0, 6, "SYW0011", "?", "", "?", "?"},       {12, 5, "SYX20311", "FX", "100", "F", "FR"},
        {5, 4, "SYW391", "FR", "900", "P", "FR"},   {4, 1, "SYW501111", "?C", "100", "F", "FC"},
    };
    for (const Case& c : cases) {
        // Adds the event code to a failure message, since the checks below are the same for each
        // case.
        SCOPED_TRACE(c.event);
        EXPECT_EQ(XmlEventCode(c.e, c.r), c.event);
        EXPECT_EQ(XmlPhaseEventCode(c.e, c.r), c.phaseEvent);
        EXPECT_EQ(XmlPhaseCode(c.r), c.phase);
        EXPECT_EQ(XmlPhaseShortName(c.r), c.phaseShort);
        EXPECT_EQ(XmlRoutineCodeName(c.e, c.r).shortName, c.routine);
    }
    EXPECT_EQ(XmlRoutineCodeName(0, 6).name, "");
    EXPECT_EQ(XmlRoutineCodeName(4, 1).name, "Free Combination");
}

TEST(FederationXml, TimetableDocumentListsEveryEventWithItsPanels) {
    Fixture f;
    // The fourth argument is a code and not a size: 11 goes with panels of five, 13 with panels of
    // four and 16 with panels of seven. The officials cell must be built to match it.
    f.AddRow("1", "1", "3", "11", OfficialsCell(3, 5));  // 3 panels of 5
    f.AddRow("2", "0", "6", "13", OfficialsCell(3, 4));  // figures, 3 panels of 4
    f.AddRow("1", "3", "5", "16", OfficialsCell(3, 7), "Team Final Show");  // 3 panels of 7
    const std::string text = BuildTimetableJudgesXml(f.store);

    EXPECT_TRUE(
        text.starts_with("<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\r\n"
                         "<Aquatics Sport=\"SY\">\r\n\t<Software>\r\n"));
    // Checked on the raw text because the parser would hide the tabs, the line endings and the
    // order of attributes.
    EXPECT_NE(text.find("\r\n\t\t\t\t\t\t\t\t\t\t\t<Judge Pos=\"1\" FamilyName=\"P1J1\" "
                        "GivenName=\"Given\" Organisation=\"NOR\" />\r\n"),
              std::string::npos);
    EXPECT_TRUE(text.ends_with("\t</Events>\r\n</Aquatics>\r\n"));

    const std::vector<Element> xml = ParseXml(text);
    const Attributes meeting = Named(xml, "Meeting").at(0).attributes;
    // The parser has already turned entities back into characters, so expected values are written
    // plainly here and below.
    EXPECT_EQ(meeting.at("Title"), "Spring and Summer Open");
    EXPECT_EQ(meeting.at("Location"), "Halden <North>");

    const std::vector<Element> events = Named(xml, "Event");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].attributes.at("DisplayName"), "AQUA Junior Women Solo Technical Final");
    EXPECT_EQ(events[0].attributes.at("Code"), "SYW10211");
    // The event and the phase are both called Figures, yet the word appears once.
    EXPECT_EQ(events[1].attributes.at("DisplayName"), "12 & \"Under\" Figures");
    EXPECT_EQ(events[1].attributes.at("AgeGroup"), "12 & \"Under\"");
    // A reporting name replaces the name that would be built from group, event and phase.
    EXPECT_EQ(events[2].attributes.at("DisplayName"), "Team Final Show");

    const std::vector<Element> referees = Named(xml, "Referee");
    ASSERT_EQ(referees.size(), 3u);
    EXPECT_EQ(
        referees[0].attributes,
        (Attributes{{"FamilyName", "REFEREE"}, {"GivenName", "Rita"}, {"Organisation", "A&B"}}));
    // "ASSISTANT, Al" is not in the judges grid, so the organisation falls back to two question
    // marks.
    EXPECT_EQ(Named(xml, "AssistantReferee")[0].attributes.at("Organisation"), "??");

    const std::vector<Element> panels = Named(xml, "Panel");
    ASSERT_EQ(panels.size(), 9u);
    EXPECT_EQ(panels[0].attributes.at("ShortName"), "EXE");
    EXPECT_EQ(panels[1].attributes.at("Name"), "Impression");
    EXPECT_EQ(panels[2].attributes.at("ShortName"), "Elem");

    const std::vector<std::string> seats = Seats(xml);
    // The first event takes seats 0 to 17 and the second 18 to 35, both in sixes, so the second
    // event's third panel starts at 30. The third event starts at 36 in eights, which puts its
    // second panel at 44.
    const std::vector<std::string> firstPanelOfFive(seats.begin(), seats.begin() + 6);
    EXPECT_EQ(firstPanelOfFive,
              (std::vector<std::string>{"Judge 1 P1J1", "Judge 2 P1J2", "Judge 3 P1J3",
                                        "Judge 4 P1J4", "Judge 5 P1J5", "Alternate 6 P1ALT"}));
    // Four judges: the fifth seat is empty and the alternate is the panel's fifth item.
    const std::vector<std::string> thirdPanelOfFour(seats.begin() + 30, seats.begin() + 36);
    EXPECT_EQ(thirdPanelOfFour,
              (std::vector<std::string>{"Judge 1 P3J1", "Judge 2 P3J2", "Judge 3 P3J3",
                                        "Judge 4 P3J4", "Judge 5 ", "Alternate 6 P3ALT"}));
    // Seven judges: every judge is listed, then the alternate.
    const std::vector<std::string> secondPanelOfSeven(seats.begin() + 44, seats.begin() + 52);
    EXPECT_EQ(secondPanelOfSeven,
              (std::vector<std::string>{"Judge 1 P2J1", "Judge 2 P2J2", "Judge 3 P2J3",
                                        "Judge 4 P2J4", "Judge 5 P2J5", "Judge 6 P2J6",
                                        "Judge 7 P2J7", "Alternate 8 P2ALT"}));
    // Each panel has one alternate on top of its judges' seats. The panel of four still takes six
    // places, because its empty fifth seat is listed.
    EXPECT_EQ(seats.size(), 6u * 3 + 6u * 3 + 8u * 3);
}

TEST(FederationXml, NamesWithMarkupCharactersKeepTheDocumentWellFormed) {
    Fixture f;
    f.store.GridJudges.SetCell(JudgeCol::Name, 2, "O'NEIL & <SONS>, \"Ann\"");
    // Row 2 already has the nation NOR, so finding it on the referee proves that the name was
    // matched with its markup characters intact.
    f.AddRow("1", "1", "3", "11", "^Scorer^O'NEIL & <SONS>, \"Ann\"^ASSISTANT, Al^x^y^z^",
             "Solo <&> \"Final\"\a");
    const std::vector<Element> xml = ParseXml(BuildTimetableJudgesXml(f.store));
    // The bell, which XML cannot hold, is left out.
    EXPECT_EQ(Named(xml, "Event").at(0).attributes.at("DisplayName"), "Solo <&> \"Final\"");
    // The name is split at the comma: the part before it is the family name and the rest, without
    // the leading blank, is the given name.
    EXPECT_EQ(Named(xml, "Referee").at(0).attributes, (Attributes{{"FamilyName", "O'NEIL & <SONS>"},
                                                                  {"GivenName", "\"Ann\""},
                                                                  {"Organisation", "NOR"}}));
}

TEST(FederationXml, EmptyTimetableGivesNoEvents) {
    Fixture f;
    const std::vector<Element> xml = ParseXml(BuildTimetableJudgesXml(f.store));
    EXPECT_TRUE(Named(xml, "Event").empty());
    // The enclosing element is written even when it has nothing to hold.
    EXPECT_EQ(Named(xml, "Events").size(), 1u);
    EXPECT_EQ(Named(xml, "Website").size(), 1u);
}

TEST(FederationXml, NonNumericCellEndsTheExportAndKeepsThePreviousDocument) {
    Fixture f;
    f.AddRow("1", "1", "3", "11", OfficialsCell(3, 5));
    ASSERT_TRUE(WriteTimetableJudgesXml(f.store));
    const std::filesystem::path file = f.folder.Path() / "TimeTable-Judges.xml";
    const std::optional<std::string> before = ReadFileBytes(file);
    ASSERT_TRUE(before);
    // The bad row comes after a good one, so the export has valid content to work on before the
    // event cell "x" makes the conversion throw.
    f.AddRow("1", "x", "3", "11", "");
    EXPECT_THROW(WriteTimetableJudgesXml(f.store), ConvertError);
    // Had the file been deleted, the read would give an empty optional and the comparison would
    // fail too.
    EXPECT_EQ(ReadFileBytes(file), before);
}

// An entry of timetable row `row`'s event with its total, rank, order and marks.
struct EntryCells {
    // The tests fill these by position, so a change of order here changes the meaning of each
    // initializer.
    std::string club, members, status, total, rank, order, panel1, panel2, panel3;
};

// Group, event and round are copied from the timetable row, and these three cells tie an entry to
// its event. The row must therefore exist already.
void AddEntry(MainFormStore& store, int row, const EntryCells& e) {
    StringGrid& entries = store.GridTeamComposition;
    const int entry = entries.RowCount();
    entries.SetRowCount(entry + 1);
    const StringGrid& t = store.GridTimeTable;
    entries.SetCell(EntryCol::Group, entry, t.Cell(TimeTableCol::Group, row));
    entries.SetCell(EntryCol::Event, entry, t.Cell(TimeTableCol::Event, row));
    entries.SetCell(EntryCol::Round, entry, t.Cell(TimeTableCol::Type, row));
    entries.SetCell(EntryCol::Club, entry, e.club);
    entries.SetCell(EntryCol::Swimmers, entry, e.members);
    entries.SetCell(EntryCol::Status, entry, e.status);
    entries.SetCell(EntryCol::Score, entry, e.total);
    entries.SetCell(EntryCol::Rank, entry, e.rank);
    entries.SetCell(EntryCol::Order, entry, e.order);
    entries.SetCell(EntryCol::Panel1Marks, entry, e.panel1);
    entries.SetCell(EntryCol::Panel2Marks, entry, e.panel2);
    entries.SetCell(EntryCol::Panel3Marks, entry, e.panel3);
}

// Five blocks of a technical routine's elements, each led by its element item.
std::string TechnicalMarks(int judges) {
    std::string cell;
    for (int b = 1; b <= 5; ++b) {
        // For five judges the cell begins "E1;1.1^x;1.2^x;", so a mark shows its block and judge.
        // The element item is no mark and has to be skipped, or each later note would move by one
        // place.
        cell += "E" + std::to_string(b) + ";";
        for (int j = 1; j <= judges; ++j)
            cell += std::to_string(b) + "." + std::to_string(j) + "^x;";
    }
    return cell;
}

// Two federation events (one a technical routine of five judges, one of four judges in a group
// named in mixed case) around a group that is not the federation's, with a pre-swimmer, two
// equal totals, a disqualified entry and names holding markup characters.
struct ResultsFixture : Fixture {
    // The base class is complete by now, so its store and tables can be filled through the
    // reference.
    ResultsFixture() { AddResults(*this); }
    static void AddResults(Fixture& f);
};

void ResultsFixture::AddResults(Fixture& f) {
    f.store.AgeGroupTable[3] = {.name = "G3", .alternateName = "Aquatic Masters", .inUse = true};
    f.store.EventTable[3].names = {"Team", "Equipe"};
    f.store.PhaseTable[4].names = {"Free Prelims", "Préliminaires libres"};
    f.AddRow("1", "1", "3", "11", OfficialsCell(3, 5));
    f.AddRow("2", "1", "3", "11", OfficialsCell(3, 5));
    f.AddRow("3", "3", "4", "13", OfficialsCell(3, 4));
    // Row 4 is the last of the three rows just added. AddRow gives each row the text option 3, so
    // another value has to be set afterwards.
    f.store.GridTimeTable.SetCell(TimeTableCol::TextOption, 4, "2");
    // Reads as 7.5, 7.0, 0.0, 8.0 and 7.5: what follows the caret is dropped, and the empty third
    // item counts as zero.
    const std::string five = ";7.5^a;7.0^b;;8.0;7.5;";
    AddEntry(f.store, 2, {"NOR-Bergen SC", ";HANSEN, Kari;", "", "80.5000", "1", "2", five, five,
                          TechnicalMarks(5)});
    // Its total is the highest of the event, so points behind would come out wrong if the
    // pre-swimmer were taken for the leader.
    AddEntry(f.store, 2, {"PRE-Show", ";PRE, Swimmer;", "PRE", "99.0000", "", "1", "", "", ""});
    // The club has no hyphen to split at, one swimmer has no blank after the comma, and the third
    // panel stops after one mark.
    AddEntry(f.store, 2, {"A&B <Club> \"X\"", ";O'NEIL, \"Ann\";;SMITH,Jo;", "", "79.2500", "2",
                          "3", five, five, "E1;7.0^;"});
    AddEntry(f.store, 2, {"SWE - Malmo", ";BERG, Eva;", "", "79.2500", "2", "4", "", "", ""});
    // 81.0000 is more than the winner's 80.5000, so the entry would lead if its status were
    // ignored.
    AddEntry(f.store, 2, {"DEN-Aarhus", ";DAHL, Ida;", "DSQ", "81.0000", "", "5", five, "", ""});
    AddEntry(f.store, 3, {"NOT-Federation", ";NOT, Here;", "", "70.0000", "1", "1", "", "", ""});
    AddEntry(f.store, 4, {"FIN-Espoo", ";KOSKI, Aino;;VIRTA, Liisa;", "", "75.1000", "1", "1",
                          ";6.5;6.6;6.7;6.8;", ";7.5;7.6;7.7;7.8;", ";8.5;8.6;8.7;8.8;"});
}

// Compares with the expected file; TIDEWELL_UPDATE_GOLDEN writes it instead.
void ExpectGolden(const std::string& actual, const std::string& name) {
    const std::filesystem::path golden =
        std::filesystem::path(TIDEWELL_TESTS) / "golden" / "exchange" / name;
    if (std::getenv("TIDEWELL_UPDATE_GOLDEN")) {
        ASSERT_TRUE(WriteFileAtomic(golden, actual));
    }
    // The comparison runs after an update as well. A golden file that cannot be read gives an
    // empty optional, which fails the test.
    EXPECT_EQ(ReadFileBytes(golden), actual) << name;
}

TEST(FederationXml, DocumentsOfTheFixtureAreAsExpected) {
    ResultsFixture f;
    ExpectGolden(BuildResultsXml(f.competition).text, "federation-results.xml");
    ExpectGolden(BuildTimetableJudgesXml(f.store), "federation-timetable.xml");
}

TEST(FederationXml, ResultsHoldTheFederationGroupsRankedWithEveryMark) {
    ResultsFixture f;
    const AllResultsXml results = BuildResultsXml(f.competition);
    EXPECT_EQ(results.events, 2);
    const std::vector<Element> xml = ParseXml(results.text);
    const std::vector<Element> events = Named(xml, "Event");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].attributes.at("AgeGroup"), "Aquatic Masters");

    // Sorted by total: the disqualified entry counts 0 and comes last; the pre-swimmer is left
    // out and is not the leader.
    std::vector<std::string> lines;
    // Points behind are counted from the best total of the same event: 80.5000 less 79.2500 is
    // 1.2500, and the disqualified entry's 0 is 80.5000 behind. Equal totals share rank 2 and
    // stand in start order. The last line belongs to the second event, where the count begins
    // again.
    for (const Element& r : Named(xml, "Result"))
        lines.push_back(r.attributes.at("Order") + " " + r.attributes.at("Score") + " " +
                        r.attributes.at("PointsBehind") + " " + r.attributes.at("Rank"));
    EXPECT_EQ(lines, (std::vector<std::string>{"2 80.5000 0.0000 1", "3 79.2500 1.2500 2",
                                               "4 79.2500 1.2500 2", "5 0.0000 80.5000 ",
                                               "1 75.1000 0.0000 1"}));

    const std::vector<Element> teams = Named(xml, "TeamInfo");
    // The club text is split at its hyphen into organisation and name. Blanks around the hyphen
    // are dropped, as "SWE - Malmo" shows below. Without a hyphen the whole text serves as both.
    EXPECT_EQ(teams[0].attributes, (Attributes{{"Name", "Bergen SC"}, {"Organisation", "NOR"}}));
    EXPECT_EQ(teams[1].attributes, (Attributes{{"Name", "A&B <Club> \"X\""},
                                               {"Organisation", "A&B <Club> \"X\""}}));
    EXPECT_EQ(teams[2].attributes, (Attributes{{"Name", "Malmo"}, {"Organisation", "SWE"}}));
    const std::vector<Element> athletes = Named(xml, "Athlete");
    // The blank after the comma stays in an athlete's given name, unlike the referee's name in the
    // timetable document.
    EXPECT_EQ(athletes[1].attributes, (Attributes{{"FamilyName", "O'NEIL"},
                                                  {"GivenName", " \"Ann\""},
                                                  {"Organisation", "A&B <Club> \"X\""}}));
    EXPECT_EQ(athletes[2].attributes.at("GivenName"), "Jo");

    // Per result, three panels: five judges each, the technical third panel five blocks of five.
    std::vector<std::string> notes;
    for (const Element& n : Named(xml, "Note"))
        notes.push_back(n.attributes.at("Pos") + "=" + n.attributes.at("Score"));
    // That is 140 notes for four results of the first event and 12 for the second. Entries with
    // empty mark cells still get their full number of notes.
    ASSERT_EQ(notes.size(), 4u * (5 + 5 + 25) + 3u * 4);
    EXPECT_EQ(std::vector<std::string>(notes.begin(), notes.begin() + 5),
              (std::vector<std::string>{"1=7.5", "2=7.0", "3=0.0", "4=8.0", "5=7.5"}));
    // The first two panels fill places 0 to 9, so the third starts at 10 with block 1, judge 1.
    // Its 25th note, at place 34, is block 5, judge 5.
    EXPECT_EQ(notes[10], "1=1.1");
    EXPECT_EQ(notes[34], "25=5.5");
    // A technical string too short reads as zeros.
    EXPECT_EQ(notes[35 + 10], "1=7.0");
    EXPECT_EQ(notes[35 + 11], "2=0.0");
    // The four-judge team: four notes a panel.
    EXPECT_EQ(std::vector<std::string>(notes.end() - 4, notes.end()),
              (std::vector<std::string>{"1=8.5", "2=8.6", "3=8.7", "4=8.8"}));

    // Officials: five seats a panel whatever the panel size; four judges leave the fifth empty.
    const std::vector<std::string> seats = Seats(xml);
    // Two events of three panels with five seats each. No alternates are listed in this document,
    // so the second event starts at 15.
    ASSERT_EQ(seats.size(), 2u * 3 * 5);
    EXPECT_EQ(seats[15 + 4], "Judge 5 ");
    EXPECT_EQ(seats[15 + 3], "Judge 4 P1J4");
}

TEST(FederationXml, ResultsFileIsTitledSafelyAndWellFormed) {
    ResultsFixture f;
    f.store.GridJudges.SetCell(JudgeCol::Name, 2, "P1J1, \"<Given>\" & Co");
    // Starts at a value the export would not give, so the 2 below must have been set by the call.
    int events = -1;
    // The byte E9 is é in Windows-1252, and the file name must come out with that letter. The
    // bell, the blanks and the slashes each become an underscore, while the ampersand and the dots
    // stay.
    const std::string title = "Comp\xE9tition\a & Summer/../Open";
    const FileResult written = ExportResultsXml(f.competition, title, events);
    ASSERT_TRUE(written) << written.error;
    EXPECT_EQ(events, 2);
    const std::filesystem::path file =
        ResultsXmlPath(f.folder.Path(), title, CodePage::Windows1252);
    // With its slashes replaced, the title's ".." is plain text in a file name and does not lead
    // out of the XML folder.
    EXPECT_EQ(file.parent_path(), f.folder.Path() / "Exports" / "XML");
    EXPECT_EQ(file.filename(), "Compétition__&_Summer_.._Open.xml");
    // xmllint must be installed and on the path. It reads the bytes from disk under the declared
    // encoding, which ParseXml does not do. The quotes keep the shell from acting on the ampersand
    // in the name.
    const std::string command = "xmllint --noout '" + file.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(FederationXml, NonNumericTotalEndsTheResultsExportAndKeepsThePreviousFile) {
    ResultsFixture f;
    int events = 0;
    ASSERT_TRUE(ExportResultsXml(f.competition, "Meet", events));
    const std::filesystem::path file =
        ResultsXmlPath(f.folder.Path(), "Meet", CodePage::Windows1252);
    const std::optional<std::string> before = ReadFileBytes(file);
    // A decimal comma does not read as a number. The conversion throws, and the file from the
    // first export must be left as it was.
    f.store.GridTeamComposition.SetCell(EntryCol::Score, 1, "80,5");
    EXPECT_THROW(ExportResultsXml(f.competition, "Meet", events), ConvertError);
    EXPECT_EQ(ReadFileBytes(file), before);
}

}  // namespace
}  // namespace tw
