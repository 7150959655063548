/*
 * Checks how a registration, a text of XML-like lines, is decoded, cut into lines, read into
 * staging grids and imported into a competition. The first tests run on strings built here by
 * small helpers, so each states its whole input beside its expectation. One rules test sets up a
 * competition by hand, and the fixture tests load a copy of the demo competition, import fixture
 * files and compare the saved files byte for byte. Questions raised by an import are answered from
 * a queue, so the answers have to be queued before the import is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>

#include "data/settings_file.h"
#include "entries/download_wizard.h"
#include "entries/registration_file.h"
#include "entries/registration_import.h"
#include "exchange/new_competition.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/ini/ini_file.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"
#include "support/expected_files.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Fixtures are only read, while ExpectGolden may create files and folders below the golden root.
const fs::path kFixtures = fs::path(TIDEWELL_FIXTURES) / "registration";
const fs::path kGolden = fs::path(TIDEWELL_GOLDEN) / "entries" / "registration";

// Each line gets its CRLF, the last one too, so an empty list gives an empty text and the result
// can be compared byte for byte with a file.
std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// A missing expected file is made from this run, and the run fails until it is read.
void ExpectGolden(const std::string& actual, const fs::path& golden) {
    if (!fs::exists(golden)) {
        fs::create_directories(golden.parent_path());
        WriteBytes(golden, actual);
        // This failure is not fatal: the comparisons below still run, and they hold against the
        // file just written, so this line alone turns the run red.
        ADD_FAILURE() << golden << " written: check it";
    }
    // The first expectation puts just the point of difference in the message; the second compares
    // the full texts and so does not depend on FirstDifference.
    EXPECT_EQ(FirstDifference(actual, ReadBytes(golden)), "") << golden;
    EXPECT_EQ(actual, ReadBytes(golden)) << golden;
}

// A registration around some participant and routine lines.
std::string Registration(const std::string& people, const std::string& teams,
                         const std::string& clubs = "") {
    // The people and team containers are present even when their text is empty. The clubs text has
    // to bring its own CLUBS tags, so that leaving it out leaves out the container as well.
    return "<DATA>\n<EVENT_INFO>\n</EVENT_INFO>\n" + clubs + "<PARTICIPANTS>\n" + people +
           "</PARTICIPANTS>\n<TEAMS>\n" + teams + "</TEAMS>\n</DATA>\n";
}

std::string Swimmer(const std::string& id, const std::string& last,
                    const std::vector<std::string>& disciplines) {
    // Each element stands on a line of its own, because a file without an XML declaration is read
    // line by line as it is. The first name is in lower case on purpose: the routine lists are
    // expected to show "Ann", while the corrections keep "ann".
    std::string lines = "<PARTICIPANT>\n<ROLE>Swimmer</ROLE>\n<LAST_NAME>" + last +
                        "</LAST_NAME>\n<FIRST_NAME>ann</FIRST_NAME>\n<ID>" + id + "</ID>\n";
    for (const std::string& discipline : disciplines)
        lines += "<DISCIPLINE>" + discipline + "</DISCIPLINE>\n";
    return lines + "</PARTICIPANT>\n";
}

TEST(RegistrationFile, FoldsUtf8LettersToTheirByte) {
    // Some literals are cut in two because a hex escape takes every hex digit that follows:
    // "\xA9bec" would be read as one oversized escape. The last case runs C3 83 83: the first two
    // bytes become C3, which forms C3 83 with the byte left over and becomes C3 once more.
    const std::pair<std::string, std::string> cases[] = {
        {"\xC3\xA9", "\xE9"},      // é
        {"\xC3\x80", "A"},         // À loses its accent
        {"\xC3\x3F", "\xC0"},      // an À whose second byte became "?"
        {"\xC3\xA6", "\xC3\xA6"},  // æ has no step
        {"\xE2\x82\xAC", "\x80"},  // €
        {"Qu\xC3\xA9"
         "bec \xC3\x89t\xC3\xA9",
         "Qu\xE9"
         "bec \xC9t\xE9"},
        {"Qu\xE9"
         "bec",
         "Qu\xE9"
         "bec"},                   // windows-1252 passes through
        {"\xC3\x83\x83", "\xC3"},  // a byte put in starts the step again
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(FoldUtf8ToLatin1(in), out) << in;
}

// The folding as its steps are written: each step, in order, replaces the first occurrence of
// its bytes and looks again from the start, until they no longer occur.
std::string FoldStepByStep(std::string line) {
    // The letters of the two passes, as UTF-8; À of the first pass becomes "A", and the second
    // pass starts with the two bytes C3 3F.
    static const std::string kFirst =
        "ÉÇÀÂÃÄÅÇÈÉÊËÌÎÏÐÑÕÖØÙÚÛÜÝßàáåçèéêëìíîïñòóôõöøùúûýþÿ€ƒŽžŸ¡¢£µ";
    // The second pass matters for pairs that a later step of the first pass creates. C3 83 80 has
    // no À when that step runs; the Ã step then turns it into C3 80, and the À of this pass makes
    // that C0, not "A".
    static const std::string kSecond =
        "ÀÁÂÃÄÅÇÈÉËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝßàáâãäåçèéêëìíîïðñòóôõöøùúûüýþÿ";
    // A two-byte form holds its code point in five and six bits: É is C3 89, so 3 << 6 | 9 gives
    // C9. That fits a byte only up to U+00FF, so the five letters above it are listed with their
    // windows-1252 bytes.
    const auto byteOf = [](const std::string& utf8) {
        if (utf8 == "€") return '\x80';
        if (utf8 == "ƒ") return '\x83';
        if (utf8 == "Ž") return '\x8E';
        if (utf8 == "ž") return '\x9E';
        if (utf8 == "Ÿ") return '\x9F';
        return static_cast<char>((utf8[0] & 0x1F) << 6 | (utf8[1] & 0x3F));
    };
    std::vector<std::pair<std::string, std::string>> steps;
    for (const std::string* letters : {&kFirst, &kSecond}) {
        if (letters == &kSecond) steps.emplace_back("\xC3\x3F", "\xC0");
        for (size_t at = 0; at < letters->size();) {
            // The euro sign is the one letter here with three bytes. The cast is needed because a
            // plain char may be signed, and a lead byte would then be negative and never reach
            // 0xE0.
            const size_t length = (static_cast<unsigned char>((*letters)[at]) >= 0xE0) ? 3 : 2;
            const std::string utf8 = letters->substr(at, length);
            at += length;
            steps.emplace_back(utf8, letters == &kFirst && utf8 == "À" ? "A" : std::string(1, byteOf(utf8)));
        }
    }
    // The first pass has 60 letters and the second 58, and the pair C3 3F makes 119. A letter
    // dropped from either string, or a source file saved in another encoding, shows up here.
    EXPECT_EQ(steps.size(), 119u);
    for (const auto& [from, to] : steps) {
        // The search starts again at the front because a byte put in may complete a pair with its
        // neighbour. It ends because each replacement puts one byte where two or three stood, so
        // the line keeps getting shorter.
        for (size_t at = line.find(from); at != std::string::npos; at = line.find(from))
            line.replace(at, from.size(), to);
    }
    return line;
}

TEST(RegistrationFile, FoldingInOneSweepGivesWhatTheStepsGive) {
    // Bytes that start and go on with the letters' UTF-8 forms, and the bytes the steps put in,
    // so that mangled text folds again and again.
    const std::string alphabet = "\xC2\xC3\xC5\xC6\xE2\x82\xAC\x83\x89\xA1\xA9\x80\x8E\x9F\xB5\xBD\x92\x3F" "A";
    // The fixed seed repeats the same lines on each run. Taking remainders keeps them the same
    // across standard libraries too, which the library's distributions do not promise.
    std::mt19937 random(60);
    for (int n = 0; n < 4000; ++n) {
        std::string line;
        // Lengths run from 0 to 11, so the empty line is covered as well.
        const size_t length = random() % 12;
        for (size_t i = 0; i < length; ++i) line += alphabet[random() % alphabet.size()];
        ASSERT_EQ(FoldUtf8ToLatin1(line), FoldStepByStep(line)) << testing::PrintToString(line);
    }
}

TEST(RegistrationFile, FoldingALongLineTakesNoLongerThanItsLength) {
    // A line of 4 MB of "é": moving the rest of the line at each letter took over a minute in a
    // sanitized build; a pass in proportion to the line takes a fraction of a second even there.
    // How the time grows with the line is the benchmark's to measure.
    std::string line;
    // 4 << 19 is 2097152 letters of two bytes each, and each folds to one byte, so the result is
    // half as long as the input.
    for (int i = 0; i < 4 << 19; ++i) line += "\xC3\xA9";
    const auto start = std::chrono::steady_clock::now();
    const std::string folded = FoldUtf8ToLatin1(line);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_EQ(folded, std::string(size_t{4} << 19, '\xE9'));
}

TEST(RegistrationFile, CutsAUtf8FileIntoElementLines) {
    // An element with its text and closing tag stays on one line, while a container's opening tag
    // gets its own. The line break after an element goes to the head of the next line, and text
    // after the last tag is dropped.
    EXPECT_EQ(SplitXmlLines("<data><TEAM><ID>7</ID>\r\n<Name>x</Name>tail"),
              (std::vector<std::string>{"<data>", "<TEAM>", "<ID>7</ID>", "\r\n<Name>x</Name>"}));
    // An element split over two lines is lost without the declaration and found with it.
    const std::string split = Registration(Swimmer("1", "ONE", {}), "");
    std::string broken = split;
    // The 10 is the length of "<ID>1</ID>". If Swimmer wrote the id in another way, find would
    // return npos and replace would throw instead of testing an unbroken file.
    broken.replace(broken.find("<ID>1</ID>"), 10, "<ID>\n1</ID>");
    EXPECT_EQ(ReadRegistration(broken, false).staging.people.Cell(RegPersonCol::Id, 1), "");
    EXPECT_EQ(ReadRegistration("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + broken, false)
                  .staging.people.Cell(RegPersonCol::Id, 1),
              "\n1");
}

TEST(RegistrationFile, DisciplinesSetFlagsAndEventTypes) {
    using namespace RegPersonCol;
    // The flags have to be listed in ascending column order, because the loop below collects them
    // by walking the columns. A type of -1 means that the text names no known event.
    struct Case {
        const char* discipline;
        std::vector<int> flags;
        int type;
    };
    const Case cases[] = {
        {"WOMEN SOLO", {WomenSolo}, 1},       {"Men Solo", {MenSolo}, 9},
        {"MIXED DUET", {MixedDuet}, 12},      {"ACROBATIC TEAM", {Team, Acrobatic}, 14},
        {"MEN SOLO TECHNICAL", {MenSolo}, 9}, {"\xC9QUIPE LIBRE", {Team}, 3},
        {"DUO MIXTE", {MixedDuet}, 12},       {"Synchro", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.discipline);
        const RegistrationReading reading =
            ReadRegistration(Registration(Swimmer("1", "A", {c.discipline}), ""), false);
        std::vector<int> flags;
        // This walk relies on the discipline columns lying side by side from Figures to Acrobatic.
        for (int col = Figures; col <= Acrobatic; ++col)
            if (reading.staging.people.Cell(col, 1) == "1") flags.push_back(col);
        EXPECT_EQ(flags, c.flags);
        EXPECT_EQ(DisciplineEventType(c.discipline), c.type);
    }
    // Women solo first keeps the men solo flag clear; after it, men solo is set.
    const RegistrationReading both =
        ReadRegistration(Registration(Swimmer("1", "A", {"MEN SOLO", "WOMEN SOLO"}), ""), false);
    EXPECT_EQ(both.staging.people.Cell(MenSolo, 1), "1");
    MainFormStore store;
    // The group is found by its alternate name, "Junior". The expectations read the 4, 9 and 3 of
    // the timetable row as group, event type and round; the free routine finds no row for its
    // round and gets -1.
    store.AgeGroupTable[4].alternateName = "Junior";
    store.GridTimeTable.SetRow(2, {"", "", "", "4", "9", "3"});
    const RoutineEvent event = ResolveRoutine(store, "MEN SOLO TECHNICAL", "Junior");
    EXPECT_EQ(event.type, 9);
    EXPECT_TRUE(event.technical);
    EXPECT_EQ(event.round, 3);
    EXPECT_EQ(event.group, 4);
    EXPECT_EQ(ResolveRoutine(store, "MEN SOLO FREE", "Junior").round, -1);
}

TEST(RegistrationFile, RoutinesListTheirPeopleByIdAndTheNumberLast) {
    const std::string people =
        Swimmer("s1", "ONE", {}) + Swimmer("s2", "TWO", {}) +
        "<PARTICIPANT>\n<ROLE>Head Coach</ROLE>\n<LAST_NAME>COACH</LAST_NAME>\n"
        "<FIRST_NAME>cAROL</FIRST_NAME>\n<ID>c1</ID>\n<NAMECODE1>N-77</NAMECODE1>\n"
        "</PARTICIPANT>\n";
    // The coach id C1 finds c1, so ids match across letter case. The unknown zz becomes "Not
    // Found", while the empty COACH3 adds nothing. The alternate flag is compared exactly: "False"
    // makes a swimmer, but "false" puts TWO among the alternates. The last member, cut off without
    // an id, leaves no trace in the lists.
    const std::string teams =
        "<TEAM>\n<ID>1</ID>\n<DISCIPLINE>Figures</DISCIPLINE>\n<COACH_ID>C1</COACH_ID>\n"
        "<COACH2>zz</COACH2>\n<COACH3></COACH3>\n<MEMBER>\n<USER_ID>s1</USER_ID>\n"
        "<IS_ALTERNATE>False</IS_ALTERNATE>\n</MEMBER>\n<MEMBER>\n<USER_ID>s2</USER_ID>\n"
        "<IS_ALTERNATE>false</IS_ALTERNATE>\n</MEMBER>\n<MEMBER>\n<USER_ID>nobody</USER_ID>\n"
        "<IS_ALTERNATE>False</IS_ALTERNATE>\n</MEMBER>\n<MEMBER>\n</TEAM>\n";
    const RegistrationReading reading = ReadRegistration(Registration(people, teams), false);
    const StringGrid& routines = reading.staging.routines;
    EXPECT_EQ(routines.Cell(RegRoutineCol::Coaches, 1), ";COACH, Carol;Not Found;");
    EXPECT_EQ(routines.Cell(RegRoutineCol::Swimmers, 1), ";ONE, Ann;Not Found;");
    EXPECT_EQ(routines.Cell(RegRoutineCol::Alternates, 1), ";TWO, Ann;");
    EXPECT_EQ(reading.staging.people.Cell(RegPersonCol::MemberNumber, 3), "N-77");
    // Participants are staged in file order, which puts the coach in row 3, and the role is kept
    // as a code instead of its text.
    EXPECT_EQ(reading.staging.people.Cell(RegPersonCol::Role, 3), "2");
    // The figures routine enters the first participant it lists in the figures.
    EXPECT_EQ(reading.corrections, (std::vector<std::string>{"Figures: ONE, ann"}));
    EXPECT_EQ(reading.staging.people.Cell(RegPersonCol::Figures, 1), "1");
}

TEST(RegistrationFile, AFileWithoutRoutinesHasNone) {
    const std::string clubs =
        "<CLUBS>\n<CLUB>\n<CLUB_ID>7</CLUB_ID>\n<CLUB_NAME>Bay</CLUB_NAME>\n</CLUB>\n</CLUBS>\n";
    const std::string people = Swimmer("s1", "ONE", {"TEAM"}) + Swimmer("s2", "TWO", {});
    const std::string teams =
        "<TEAM>\n<ID>1</ID>\n<DISCIPLINE>Team</DISCIPLINE>\n<MEMBER>\n<USER_ID>s1</USER_ID>\n"
        "<IS_ALTERNATE>False</IS_ALTERNATE>\n</MEMBER>\n</TEAM>\n";
    // The people and the club are the same in each case, so only the place of the routines
    // differs. The first swimmer names the discipline TEAM, which must not be counted as a routine
    // where the file has no TEAM element.
    const struct {
        const char* name;
        std::string file;
        int routines;
    } cases[] = {
        {"no routine container",
         "<DATA>\n<EVENT_INFO>\n</EVENT_INFO>\n" + clubs + "<PARTICIPANTS>\n" + people +
             "</PARTICIPANTS>\n</DATA>\n",
         0},
        {"an empty container", Registration(people, "", clubs), 0},
        {"routines without their container",
         "<DATA>\n<EVENT_INFO>\n</EVENT_INFO>\n" + clubs + "<PARTICIPANTS>\n" + people +
             "</PARTICIPANTS>\n" + teams + "</DATA>\n",
         1},
    };
    for (const auto& c : cases) {
        const RegistrationReading reading = ReadRegistration(c.file, false);
        ASSERT_TRUE(reading.found) << c.name;
        EXPECT_EQ(reading.staging.HasRoutines(), c.routines > 0) << c.name;
        const std::vector<std::string> preview = RegistrationPreview(reading);
        // The heading has to appear with its count even when that is 0, so "ROUTINES(0)" is looked
        // for and not its absence.
        EXPECT_NE(std::ranges::find(preview, "ROUTINES(" + std::to_string(c.routines) + ")"),
                  preview.end())
            << c.name;
        if (c.routines > 0) {
            EXPECT_EQ(reading.staging.routines.Cell(RegRoutineCol::Id, 1), "1");
            // The routine gives no CLUB_ID, so the cell has to stay empty and not take the 7 of
            // the club read earlier.
            EXPECT_EQ(reading.staging.routines.Cell(RegRoutineCol::ClubId, 1), "");
            EXPECT_EQ(reading.staging.routines.Cell(RegRoutineCol::Swimmers, 1), ";ONE, Ann;");
        }
    }
}

TEST(RegistrationFile, BadFilesReadNothingAndNeverReadOutsideALine) {
    const std::string cases[] = {
        "",
        "<DATA><EVENT_INFO>",  // cut short
        "<EVENT_INFO>\n<PARTICIPANT>\n<ID>\n<LAST_NAME></LAST_NAME>\n<ROLE>S",
        "<?xml encoding=\"UTF-8\"?><EVENT_INFO><MEMBER>",
        "<EVENT_INFO>\n<TEAM>\n<MEMBER>\n<USER_ID>\xFF\xC3</USER_ID>\n",
        "<TEAMS><TEAM><MEMBER>",  // no registration
    };
    for (const std::string& bytes : cases) {
        const RegistrationReading reading = ReadRegistration(bytes, false);
        // The preview is built even where no registration was found, because it goes through the
        // staged rows and has to cope with empty ones. Beyond a preview that is not empty, these
        // inputs check that neither call crashes.
        const std::vector<std::string> preview = RegistrationPreview(reading);
        EXPECT_FALSE(preview.empty());
    }
    EXPECT_FALSE(ReadRegistration("<TEAMS><TEAM><MEMBER>", false).found);
    // Without clubs the empty first row is still counted.
    const RegistrationReading noClubs = ReadRegistration(Registration("", ""), false);
    ASSERT_TRUE(noClubs.found);
    const std::vector<std::string> preview = RegistrationPreview(noClubs);
    EXPECT_EQ(preview[0], "CLUBS(1)");
    // The empty row is previewed too, with nothing but the separator between its missing values.
    EXPECT_EQ(preview[2], ", ");
}

TEST(RegistrationImportRules, AFiguresRoutineGivesItsGroupOnlyInItsClub) {
    TempFolder folder;
    Competition competition;
    MainFormStore& main = competition.main;
    main.DataFolder = folder.Path();
    // The registration names this group by its alternate name, "12 and Under", and that is also
    // the text the import is expected to write as the swimmer's level.
    AgeGroups& group = main.AgeGroupTable[5];
    group.name = "12U";
    group.alternateName = "12 and Under";
    group.inUse = true;
    main.GridTimeTable.SetRow(2, {"", "", "", "5", "0", "6"});
    StringGrid& swimmers = competition.members.GridAllSwimmers;
    // Both clubs have a swimmer of the same name, and the wrong club comes first: a search by name
    // alone would stop at row 1 and give the group to the namesake. Setting the row at RowCount
    // appends it.
    for (const char* club : {"OTHER CLUB", "HOME CLUB"})
        swimmers.SetRow(swimmers.RowCount(), {club, "0",
                                              "ROY, L\xE9"
                                              "a",
                                              "", "", "10U", "10U"});
    // The file writes "Home Club" where the grid has "HOME CLUB", so the club has to be found
    // across letter case.
    const std::string clubs =
        "<CLUBS>\n<CLUB>\n<CLUB_ID>7</CLUB_ID>\n<CLUB_NAME>Home Club</CLUB_NAME>\n</CLUBS>\n";
    const std::string people =
        "<PARTICIPANT>\n<ROLE>Swimmer</ROLE>\n<LAST_NAME>ROY</LAST_NAME>\n<FIRST_NAME>L\xE9"
        "a</FIRST_NAME>\n<ID>1</ID>\n<CLUB_NAME>Home Club</CLUB_NAME>\n<LEVEL1>10U</LEVEL1>\n"
        "</PARTICIPANT>\n";
    const std::string teams =
        "<TEAM>\n<ID>1</ID>\n<CLUB_ID>7</CLUB_ID>\n<DISCIPLINE>Figures</DISCIPLINE>\n"
        "<AGE_GROUP>12 and Under</AGE_GROUP>\n<MEMBER>\n<USER_ID>1</USER_ID>\n"
        "<IS_ALTERNATE>False</IS_ALTERNATE>\n</MEMBER>\n</TEAM>\n";
    const RegistrationReading reading = ReadRegistration(Registration(people, teams, clubs), false);
    ScriptedUi ui;
    const int entries = main.GridTeamComposition.RowCount();
    // Passing no clearing function keeps the two swimmers set up above, which the import has to
    // find and update instead of adding a third.
    ASSERT_TRUE(ImportEntries(competition, reading.staging, ui, nullptr));
    EXPECT_TRUE(ui.Faults().empty());
    // The swimmer was found in her club's row, which takes the group; the namesake keeps hers.
    ASSERT_EQ(swimmers.RowCount(), 3);
    EXPECT_EQ(swimmers.Cell(SwimmerCol::Level, 1), "10U");
    EXPECT_EQ(swimmers.Cell(SwimmerCol::Level, 2), "12 and Under");
    EXPECT_EQ(swimmers.Cell(SwimmerCol::Participating, 2), "1");
    EXPECT_EQ(main.GridTeamComposition.RowCount(), entries);  // a figures routine is no entry
}

// The demo competition takes the fixture registration.
class RegistrationImport : public testing::Test {
protected:
    // The demo is copied first because imports and saves write into the data folder. A failed
    // assertion here also keeps the test body from running on a half-loaded competition.
    void SetUp() override {
        fs::copy(TIDEWELL_DEMO, folder.Path(), fs::copy_options::recursive);
        competition.main.DataFolder = folder.Path();
        ASSERT_EQ(LoadCompetition(competition, ui, 1920).outcome, LoadOutcome::Loaded);
    }
    RegistrationReading Read(const char* file) {
        return ReadRegistration(ReadBytes(kFixtures / file), false);
    }
    // With clear set, the import is handed ClearRegistrations to call; otherwise it gets an empty
    // function and works on top of what the competition holds. The conditional names the function
    // type because a function and nullptr have no common type.
    bool Import(const RegistrationReading& reading, bool clear) {
        return ImportEntries(
            competition, reading.staging, ui,
            clear ? std::function<void(Competition&)>(ClearRegistrations) : nullptr);
    }
    // Reads from the disk on each call, so a test sees what was saved and not what the competition
    // holds in memory.
    std::string Saved(const char* file) const { return ReadBytes(folder.Path() / file); }

    // Members are destroyed in reverse order, so the folder outlives the competition that points
    // to it.
    TempFolder folder;
    Competition competition;
    ScriptedUi ui;
};

TEST_F(RegistrationImport, BothEncodingsPreviewTheSameAndImportIntoTheGoldenFiles) {
    const RegistrationReading utf8 = Read("registration.xml");
    const RegistrationReading cp1252 = Read("registration-1252.xml");
    ASSERT_TRUE(utf8.found);
    EXPECT_EQ(Join(RegistrationPreview(cp1252)), Join(RegistrationPreview(utf8)));
    ExpectGolden(Join(RegistrationPreview(utf8)), kGolden / "preview.txt");

    // The Junior men solo is no event of the demo: the question, then going on.
    ui.QueueAnswer(Answer::Ok);
    ui.QueueAnswer(Answer::No);
    ASSERT_TRUE(Import(utf8, true));
    EXPECT_TRUE(ui.Faults().empty());
    EXPECT_EQ(ui.Messages().size(), 3u);
    // The name came from the UTF-8 file, yet the message holds the accent as the single byte E9,
    // as the rest of the program keeps it.
    EXPECT_NE(ui.Messages().back().text.find("MEN SOLO TECHNICAL / Junior / ;FORTIN, Zo\xE9;"),
              std::string::npos);
    const char* files[] = {"clubs.tws", "swimmers.tws", "coaches.tws", "judges.tws",
                           "MeetInfo.twshavel"};
    // Keeps the bytes of the first import, so that the later saves can be compared with them even
    // in a run that has just written the golden files.
    std::map<std::string, std::string> first;
    for (const char* file : files) {
        first[file] = Saved(file);
        ExpectGolden(first[file], kGolden / file);
    }

    // Opened again, the competition finds its participants in the lists it saved.
    Competition opened;
    opened.main.DataFolder = folder.Path();
    ASSERT_EQ(LoadCompetition(opened, ui, 1920).outcome, LoadOutcome::Loaded);
    EXPECT_EQ(opened.members.GridAllSwimmers.RowCount(),
              competition.members.GridAllSwimmers.RowCount());
    EXPECT_EQ(opened.members.GridAllCoaches.RowCount(),
              competition.members.GridAllCoaches.RowCount());
    // Saved as opened, the meet-info file is what the import saved.
    ASSERT_TRUE(SaveCompetition(opened, ui, true));
    EXPECT_EQ(Saved("MeetInfo.twshavel"), first["MeetInfo.twshavel"]);

    // Dropped a second time onto the window: nothing is added twice.
    ui.QueueAnswer(Answer::Ok);
    ui.QueueAnswer(Answer::No);
    ASSERT_TRUE(Import(cp1252, false));
    for (const char* file : files) EXPECT_EQ(Saved(file), first[file]) << file;
}

// The import gives a club the registration's id as its code; the official code of
// clubcodes.tws is the one a reopened competition shows and saves.
TEST_F(RegistrationImport, AReopenedCompetitionSavesTheOfficialClubCode) {
    // Gives the first line with the name, or an empty string if the club is gone, which then fails
    // the comparison instead of passing unnoticed.
    auto clubLine = [&](std::string_view name) {
        for (const std::string& line : SplitTextLines(Saved("clubs.tws")))
            if (line.find(name) != std::string::npos) return line;
        return std::string();
    };
    // Shows that the demo starts out with the official code, without which the last expectation
    // would say nothing about the import.
    ASSERT_EQ(clubLine("MARLOW BAY SYNCHRO"), "MBS\tMARLOW BAY SYNCHRO\tNS\t");
    ui.QueueAnswer(Answer::Ok);
    ui.QueueAnswer(Answer::No);
    ASSERT_TRUE(Import(Read("registration.xml"), true));

    // A second competition is loaded because the code has to come from the files: the first one
    // still has the registration's id in memory.
    Competition opened;
    opened.main.DataFolder = folder.Path();
    ASSERT_EQ(LoadCompetition(opened, ui, 1920).outcome, LoadOutcome::Loaded);
    ASSERT_TRUE(SaveCompetition(opened, ui, true));
    EXPECT_EQ(clubLine("MARLOW BAY SYNCHRO"), "MBS\tMARLOW BAY SYNCHRO\tNS\t");
}

TEST_F(RegistrationImport, ASaveKeepsTheDownloadServerSetByHand) {
    const fs::path file = folder.Path() / "HavelTidewell.Ini";
    IniFile settings;
    // The file is loaded before the key is set so that its other settings are written back with
    // it. The competition was loaded earlier, in SetUp, so a save made purely from its memory
    // would lose this server.
    settings.Load(file);
    settings.WriteString("Internet", "Server", "http://downloads.example:8080");
    settings.Save(file);
    ASSERT_TRUE(SaveCompetition(competition, ui, true));
    EXPECT_EQ(DownloadServer(competition.main), "http://downloads.example:8080");
}

TEST_F(RegistrationImport, AnImportStoppedAtAQuestionChangesNothing) {
    const fs::path before = folder.Path();
    const Snapshot files = TakeSnapshot(before);
    const int entries = competition.main.GridTeamComposition.RowCount();
    const int swimmers = competition.members.GridAllSwimmers.RowCount();
    // Cancel stops at the first question; Yes needs an Ok before it to reach the second. Both
    // rounds use one competition without a reset, which works because a stopped import leaves it
    // as it was. Clearing is requested as well, so it must not happen before the questions are
    // answered.
    for (const Answer stop : {Answer::Cancel, Answer::Yes}) {
        if (stop == Answer::Yes) ui.QueueAnswer(Answer::Ok);
        ui.QueueAnswer(stop);
        EXPECT_FALSE(Import(Read("registration.xml"), true));
        EXPECT_EQ(competition.main.GridTeamComposition.RowCount(), entries);
        EXPECT_EQ(competition.members.GridAllSwimmers.RowCount(), swimmers);
        EXPECT_EQ(TakeSnapshot(before), files);
    }
}

}  // namespace
}  // namespace tw
