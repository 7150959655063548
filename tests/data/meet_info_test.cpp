#include "data/meet_info.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/master_lists.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/failing_calls.h"
#include "platform/files/file_call_hook.h"
#include "platform/files/temp_folder.h"
#include "platform/text/cp1252_literal.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

const fs::path kFixture = fs::path(TIDEWELL_FIXTURES) / "meet_info";
const std::set<std::string> kFixtureFiles{"MeetInfo.twshavel", "clubcodes.tws", "clubs.tws",
                                          "coaches.tws",       "judges.tws",    "swimmers.tws"};
// What a save writes, and the backup each keeps.
const std::vector<std::pair<std::string, std::string>> kSaved{
    {"clubs.tws", "clubs.backup"},
    {"swimmers.tws", "swimmers.backup"},
    {"coaches.tws", "coaches.backup"},
    {"judges.tws", "judges.backup"},
    {"MeetInfo.twshavel", "MeetInfo.backup"},
};

std::set<std::string> With(std::set<std::string> names, std::initializer_list<std::string> more) {
    names.insert(more);
    return names;
}

// A data folder of its own and the competition opened from it.
struct Meet {
    TempFolder folder;
    Competition competition;
    ScriptedUi ui;

    Meet() { competition.main.DataFolder = folder.Path(); }

    void CopyFixture() { fs::copy(kFixture, folder.Path()); }
    fs::path Path(std::string_view name) const { return folder.Path() / name; }
    std::string Read(std::string_view name) const { return ReadBytes(Path(name)); }
    void Write(std::string_view name, std::string_view bytes) { WriteBytes(Path(name), bytes); }

    // The meet data in the order the competition loader reads it.
    void Load() {
        LoadMeetInfo(competition, ui);
        LoadClubLists(competition, ui);
        LoadSwimmerList(competition, ui);
        LoadCoachList(competition, ui);
        LoadJudgeList(competition, ui, false);
    }
    bool Save() { return SaveMeetData(competition, ui); }

    // The one file of the folder whose name matches `pattern`; empty when not exactly one.
    std::string OnlyMatch(const std::string& pattern) const {
        std::vector<std::string> found;
        for (const std::string& name : Entries(folder.Path()))
            if (std::regex_match(name, std::regex(pattern))) found.push_back(name);
        return found.size() == 1 ? found.front() : std::string();
    }
};

const std::string kStamp = R"(\d{4}-\d\d-\d\d \d\d-\d\d-\d\d)";
const std::string kUnreadableMeetInfo = R"(MeetInfo \(unreadable )" + kStamp + R"(\)\.twshavel)";
const std::string kBackupBeforeMeetInfo = R"(MeetInfo \(backup before )" + kStamp + R"(\)\.backup)";

std::string Joined(const std::vector<std::string>& cells) {
    std::string text;
    for (const std::string& cell : cells) text += cell + "|";
    return text;
}

std::string Cells(const StringGrid& grid, int row, std::initializer_list<int> cols) {
    std::vector<std::string> cells;
    for (int col : cols) cells.push_back(grid.Cell(col, row));
    return Joined(cells);
}

TEST(MeetData, AHandWrittenDataFolderLoadsAndSavesBackByteForByte) {
    Meet meet;
    meet.CopyFixture();
    meet.Load();
    EXPECT_TRUE(meet.ui.Messages().empty());

    const MainFormStore& main = meet.competition.main;
    const MembershipFormStore& members = meet.competition.members;
    const struct {
        const char* what;
        std::string actual;
        std::string expected;
    } places[] = {
        {"order", std::to_string(main.CompetitorOrder), "6"},
        {"list date", main.MemberListDate, "2031-05-14"},
        {"clubs by name, codes from clubcodes.tws",
         Cells(members.GridAllClubs, 2, {ClubCol::Code, ClubCol::Participating, ClubCol::Name}),
         "DLV|0|Dauphins de Laval|"},
        {"a swimmer's name and level", Cells(members.GridAllSwimmers, 3, {2, 5, 6}),
         "Smith, Ann Marie|11-12|12 & Under|"},
        {"an accented name", members.GridAllSwimmers.Cell(SwimmerCol::Name, 1),
         std::string("Bérubé, Élodie"_w)},
        {"a coach's last fields", Cells(members.GridAllCoaches, 2, {2, 15, 16}),
         "Chen, Wei|Head|NCCP-90211|"},
        {"a judge", Cells(members.GridAllJudges, 2, {0, 2, 3}), "0|Tremblay, Marc|ON|"},
        {"a participant's fee flags", members.GridPartSwimmers.Cell(SwimmerCol::FeeFlags, 1),
         "11000000001000000000"},
        {"a participating coach", members.GridPartCoaches.Cell(CoachCol::Certification, 1),
         "NCCP-88123"},
        {"an entry", Cells(main.GridTeamComposition, 1, {EntryCol::Score, EntryCol::CoachCardFile}),
         std::string("74.8000|Bérubé solo.tcc|"_w)},
        {"a coach-card element",
         main.GridTeamSheets.Cell(TeamSheetCol::ElementField(2, TeamSheetCol::Element), 1),
         std::string("Platform ½ twist"_w)},
    };
    for (const auto& p : places) EXPECT_EQ(p.actual, p.expected) << p.what;

    ASSERT_TRUE(meet.Save());
    std::set<std::string> expected = kFixtureFiles;
    for (const auto& [file, backup] : kSaved) {
        EXPECT_EQ(meet.Read(file), ReadBytes(kFixture / file)) << file;
        EXPECT_EQ(meet.Read(backup), ReadBytes(kFixture / file)) << backup;
        expected.insert(backup);
    }
    EXPECT_EQ(Entries(meet.folder.Path()), expected);
    EXPECT_TRUE(meet.ui.Messages().empty());
}

TEST(MeetData, SavingTwiceKeepsOneBackupPerFileHoldingTheVersionBeforeTheLastSave) {
    Meet meet;
    meet.CopyFixture();
    meet.Load();
    MainFormStore& main = meet.competition.main;
    main.MemberListDate = "2031-06-01";
    main.CompetitorOrder = -1;  // saved as 2
    ASSERT_TRUE(meet.Save());
    std::vector<std::string> firstSave;
    for (const auto& saved : kSaved) firstSave.push_back(meet.Read(saved.first));
    EXPECT_NE(firstSave.back().find("\r\nOrder:2\r\n"), std::string::npos);

    main.MemberListDate = "2031-06-02";
    main.CompetitorOrder = 0;
    ASSERT_TRUE(meet.Save());
    std::set<std::string> expected = kFixtureFiles;
    for (size_t i = 0; i < kSaved.size(); ++i) {
        const auto& [file, backup] = kSaved[i];
        EXPECT_EQ(meet.Read(backup), firstSave[i]) << backup;
        EXPECT_NE(meet.Read(file), firstSave[i]) << file;
        expected.insert(backup);
    }
    EXPECT_EQ(Entries(meet.folder.Path()), expected);
}

// A TAB or line break typed or pasted into a cell would shift the fields or lines of the whole
// file: it is saved as a blank, wherever the cell stands in its line (a master list's line, a
// team sheet's row of 185 cells, a cell longer than any line) and the file reads back with
// every other cell in its place.
TEST(MeetData, ATabOrLineBreakInACellIsSavedAsABlank) {
    const std::string kLong(5000, 'x');
    const struct {
        const char* what;
        std::string typed;
        std::string saved;
    } cases[] = {
        {"a TAB", "Cedar\tFalls", "Cedar Falls"},
        {"line breaks", "\r\nCedar\rFalls\n", "  Cedar Falls "},
        {"a long cell", kLong + "\t" + kLong, kLong + " " + kLong},
        {"bytes below a TAB and around it", "\x01\x08\x0b\x0e", "\x01\x08\x0b\x0e"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Meet meet;
        meet.CopyFixture();
        meet.Load();
        StringGrid& swimmers = meet.competition.members.GridAllSwimmers;
        StringGrid& sheets = meet.competition.main.GridTeamSheets;
        const int sheetCol = TeamSheetCol::ElementField(2, TeamSheetCol::Element);
        ASSERT_GT(sheets.ColCount(), 100);
        swimmers.SetCell(SwimmerCol::Number, 1, c.typed);
        sheets.SetCell(sheetCol, 1, c.typed);
        sheets.SetCell(100, 1, c.typed);
        ASSERT_TRUE(meet.Save());

        Meet reopened;
        for (const auto& [file, backup] : kSaved) fs::copy(meet.Path(file), reopened.Path(file));
        fs::copy(meet.Path("clubcodes.tws"), reopened.Path("clubcodes.tws"));
        reopened.Load();
        EXPECT_TRUE(reopened.ui.Messages().empty());
        const StringGrid& swimmersRead = reopened.competition.members.GridAllSwimmers;
        const StringGrid& sheetsRead = reopened.competition.main.GridTeamSheets;
        ASSERT_EQ(swimmersRead.RowCount(), swimmers.RowCount());
        ASSERT_EQ(sheetsRead.RowCount(), sheets.RowCount());
        EXPECT_EQ(swimmersRead.Cell(SwimmerCol::Number, 1), c.saved);
        EXPECT_EQ(sheetsRead.Cell(sheetCol, 1), c.saved);
        EXPECT_EQ(sheetsRead.Cell(100, 1), c.saved);
        // The cells after them are where they were.
        for (int col : {SwimmerCol::BirthDate, SwimmerCol::Level, SwimmerCol::Gender})
            EXPECT_EQ(swimmersRead.Cell(col, 1), swimmers.Cell(col, 1)) << col;
        for (int col = 0; col < sheets.ColCount(); ++col)
            if (col != sheetCol && col != 100)
                EXPECT_EQ(sheetsRead.Cell(col, 1), sheets.Cell(col, 1)) << col;
    }
}

// A change of scores writes the meet-info file alone: the master lists, changed or not, wait
// for the next save. A file that cannot be written is told of and keeps its old version, and
// the change stays in memory for the next write.
TEST(MeetData, TheMeetInfoFileIsWrittenAloneWithItsBackup) {
    Meet meet;
    meet.CopyFixture();
    meet.Load();
    ASSERT_TRUE(meet.ui.Messages().empty());
    StringGrid& entries = meet.competition.main.GridTeamComposition;
    ASSERT_GT(entries.RowCount(), 1);
    entries.SetCell(EntryCol::Score, 1, "71.0435");
    meet.competition.members.GridAllClubs.SetCell(ClubCol::Region, 1, "NB");

    fs::create_directory(meet.Path("MeetInfo.backup"));
    EXPECT_FALSE(SaveMeetInfo(meet.competition, meet.ui));
    ASSERT_EQ(meet.ui.Messages().size(), 1u);
    EXPECT_EQ(
        meet.ui.Messages()[0].text,
        "Cannot create file \"" + meet.Path("MeetInfo.backup").string() + "\". Is a directory");
    EXPECT_EQ(Entries(meet.folder.Path()), With(kFixtureFiles, {"MeetInfo.backup"}));
    EXPECT_EQ(meet.Read("MeetInfo.twshavel"), ReadBytes(kFixture / "MeetInfo.twshavel"));
    EXPECT_EQ(entries.Cell(EntryCol::Score, 1), "71.0435");

    fs::remove(meet.Path("MeetInfo.backup"));
    ASSERT_TRUE(SaveMeetInfo(meet.competition, meet.ui));
    EXPECT_EQ(meet.ui.Messages().size(), 1u);
    EXPECT_EQ(Entries(meet.folder.Path()), With(kFixtureFiles, {"MeetInfo.backup"}));
    EXPECT_EQ(meet.Read("MeetInfo.backup"), ReadBytes(kFixture / "MeetInfo.twshavel"));
    for (const char* list :
         {"clubs.tws", "clubcodes.tws", "swimmers.tws", "coaches.tws", "judges.tws"})
        EXPECT_EQ(meet.Read(list), ReadBytes(kFixture / list)) << list;
    Meet reopened;
    fs::copy(meet.Path("MeetInfo.twshavel"), reopened.Path("MeetInfo.twshavel"));
    LoadMeetInfo(reopened.competition, reopened.ui);
    EXPECT_EQ(reopened.competition.main.GridTeamComposition.Cell(EntryCol::Score, 1), "71.0435");
}

// ---- Meet-info files from elsewhere

const std::string kHead =
    "Created using the Zor Tidewell https://www.tidewell.example\r\nVersion:6.7.11\r\n";

std::string Tabs(int count) { return std::string(static_cast<size_t>(count), '\t'); }

struct SectionText {
    std::string title;
    int cols;
    std::vector<std::string> rows;               // from row 0, each without its line end
    std::optional<int> rowsTold = std::nullopt;  // what "Rows:" says when not the row count
};

// The six sections, each grid holding its empty row 0; the club grid has one club besides.
std::vector<SectionText> Sections() {
    return {{"; Participating Clubs", 4, {Tabs(4), "AQM\t1\tAqua\tQC\t"}},
            {"; Participating Swimmers", 25, {Tabs(25)}},
            {"; Participating Coaches", 17, {Tabs(17)}},
            {"; Participating Judges", 4, {Tabs(4)}},
            {"; Team Composition", 40, {Tabs(40)}},
            {"; Team Sheets", 185, {Tabs(185)}}};
}

std::string MeetInfoText(std::string_view order, const std::vector<SectionText>& sections) {
    std::string text = kHead + std::string(order) + "\r\n";
    for (const SectionText& s : sections) {
        text += s.title +
                "\r\nRows:" + std::to_string(s.rowsTold.value_or(static_cast<int>(s.rows.size()))) +
                "\r\nCols:" + std::to_string(s.cols) + "\r\n";
        for (const std::string& row : s.rows) text += row + "\r\n";
    }
    return text;
}

// Grids of hundreds of rows are read in slices on several threads: the rows come back in their
// order, a file cut short in its last row is still found out, and the file saves as it was read.
// Fields are what stands between TABs, wherever in the line the TABs fall: in one eight-byte
// word or several, at a word's edge, side by side, beside bytes that differ from a TAB in one
// bit (0x08, 0x89) or are high in windows-1252.
TEST(MeetData, ALineSplitsIntoTheTextsBetweenItsTabs) {
    const std::string kLines[] = {
        "",
        "no tab at all",
        "\t",
        "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t",
        "1234567\t12345678\t123456789\t\tend",
        "MARLOW BAY SYNCHRO\tARSENEAU\tLM-IA\t3104417\t2015-03-14\tAge Group 12 and Under\t0\t",
        std::string("\x08\t\x08\x89\t\x89\t\x0b\x01\t") + "\xe9t\xe9\t\xff\x7f\t\x80",
        "a\tb\tc\td\te\tf\tg\th\ti\tj\tk\tl\tm\tn\to\tp\tq\tr\ts\tt\tu\tv\tw\tx\ty\tz",
    };
    for (const std::string& line : kLines) {
        std::vector<std::string_view> expected;
        std::string_view rest = line;
        for (size_t tab = rest.find('\t'); tab != std::string_view::npos; tab = rest.find('\t')) {
            expected.push_back(rest.substr(0, tab));
            rest.remove_prefix(tab + 1);
        }
        const TabFields fields(line);
        std::vector<std::string_view> split;
        for (int k = 1; k <= fields.TabCount(); ++k) split.push_back(fields.Field(k));
        EXPECT_EQ(split, expected) << line;
        EXPECT_EQ(fields.FieldOrRest(fields.TabCount() + 1), rest) << line;
        EXPECT_EQ(fields.Field(fields.TabCount() + 1), "") << line;
    }
}

TEST(MeetData, AMeetInfoFileOfThousandsOfRowsReadsBackInItsOrder) {
    constexpr int kSwimmers = 3000;
    Meet written;
    StringGrid& swimmers = written.competition.members.GridPartSwimmers;
    for (int n = 1; n <= kSwimmers; ++n)
        swimmers.SetRow(n, {"Aqua", "1", "Roy" + std::to_string(n) + ", Eve"});
    // The fee flags a loaded row is completed with, so that the file reads back as written.
    for (int n = 1; n <= kSwimmers; ++n)
        swimmers.SetCell(SwimmerCol::FeeFlags, n, std::string(20, '0'));
    ASSERT_TRUE(written.Save());
    const std::string text = written.Read("MeetInfo.twshavel");

    Meet read;
    read.Write("MeetInfo.twshavel", text);
    LoadMeetInfo(read.competition, read.ui);
    EXPECT_TRUE(read.ui.Messages().empty());
    const StringGrid& loaded = read.competition.members.GridPartSwimmers;
    ASSERT_EQ(loaded.RowCount(), kSwimmers + 1);
    for (int n = 1; n <= kSwimmers; ++n)
        ASSERT_EQ(loaded.Cell(SwimmerCol::Name, n), "Roy" + std::to_string(n) + ", Eve") << n;
    ASSERT_TRUE(read.Save());
    EXPECT_EQ(read.Read("MeetInfo.twshavel"), text);

    // The swimmers as the last section of a file whose last line lost its end.
    std::vector<SectionText> sections = Sections();
    sections.resize(2);
    for (int n = 1; n <= kSwimmers; ++n) sections[1].rows.push_back("Aqua\t1\tRoy\t" + Tabs(22));
    std::string cut = MeetInfoText("Order:2", sections);
    cut.resize(cut.size() - 3);
    Meet cutShort;
    cutShort.Write("MeetInfo.twshavel", cut);
    LoadMeetInfo(cutShort.competition, cutShort.ui);
    ASSERT_EQ(cutShort.ui.Messages().size(), 1u);
    const std::string& told = cutShort.ui.Messages()[0].text;
    EXPECT_TRUE(told.ends_with("(line " + std::to_string(12 + kSwimmers) + ")")) << told;
    // The rows before the one cut short were read.
    const StringGrid& partly = cutShort.competition.members.GridPartSwimmers;
    EXPECT_EQ(partly.Cell(SwimmerCol::Name, kSwimmers - 1), "Roy");
    EXPECT_EQ(partly.Cell(SwimmerCol::Name, kSwimmers), "");
}

TEST(MeetData, MeetInfoFilesOfOtherLayoutsLoadIntoTheGridsColumns) {
    const auto with = [](const std::function<void(std::vector<SectionText>&)>& change) {
        std::vector<SectionText> sections = Sections();
        change(sections);
        return sections;
    };
    const std::string swimmerRow = "Aqua\t1\tRoy, Eve\t" + Tabs(5) + "French\t" + Tabs(16);
    const std::string entry = "5\t1\t0\t3\t\tAqua\t0\t" + Tabs(31);  // 38 cells
    using C = const Competition&;
    const struct {
        const char* what;
        std::string text;
        std::function<std::string(C)> actual;
        std::string expected;
    } cases[] = {
        {"an order of 12", MeetInfoText("Order:12", Sections()),
         [](C c) { return std::to_string(c.main.CompetitorOrder); }, "12"},
        {"an order of -1 is the club and name order", MeetInfoText("Order:-1", Sections()),
         [](C c) { return std::to_string(c.main.CompetitorOrder); }, "2"},
        {"entries of 38 cells", MeetInfoText("Order:2", with([&](auto& s) {
                                                 s[4].cols = 38;
                                                 s[4].rows = {Tabs(38), entry};
                                                 s[5].rows = {Tabs(185), Tabs(185)};
                                             })),
         [](C c) {
             return Cells(c.main.GridTeamComposition, 1,
                          {EntryCol::Order, EntryCol::Club, EntryCol::Virtual, 39});
         },
         "3|Aqua|0||"},
        {"no coach-card section", MeetInfoText("Order:2", with([&](auto& s) {
                                                   s[4].rows = {Tabs(40), entry + "0\t\t"};
                                                   s.pop_back();
                                               })),
         [](C c) {
             return std::to_string(c.main.GridTeamSheets.RowCount()) + " " +
                    Cells(c.main.GridTeamSheets, 1, {0, 1, 2, 3, 4, 5, 6, 184});
         },
         "2 5|1|0|3||Aqua|||"},
        {"a swimmer without fee flags and a gender in words",
         MeetInfoText("Order:2", with([&](auto& s) { s[1].rows.push_back(swimmerRow); })),
         [](C c) {
             return Cells(c.members.GridPartSwimmers, 1,
                          {SwimmerCol::Gender, SwimmerCol::FeeFlags});
         },
         "1|00000000000000000000|"},
        {"a short line gives its rest to the fields it lacks",
         MeetInfoText("Order:2", with([](auto& s) { s[0].rows[1] = "AQM\t1\tAqua"; })),
         [](C c) {
             return Cells(c.members.GridPartClubs, 1, {0, 1, 2, 3});
         },
         "AQM|1|Aqua|Aqua|"},
        {"a complete file whose last line has no line end",
         [&] {
             std::string text =
                 MeetInfoText("Order:2", with([&](auto& s) {
                                  s[4].rows = {Tabs(40), entry + "0\t\t"};
                                  s[5].rows = {Tabs(185), "5\t1\t0\t3\t\tAqua\t" + Tabs(179)};
                              }));
             text.resize(text.size() - 2);
             return text;
         }(),
         [](C c) {
             return Cells(c.main.GridTeamSheets, 1, {0, 5, 184});
         },
         "5|Aqua||"},
        {"a section of no row leaves the grid its row 0 alone",
         MeetInfoText("Order:2", with([](auto& s) { s[0].rows.clear(); })),
         [](C c) {
             return std::to_string(c.members.GridPartClubs.RowCount()) + " " +
                    std::to_string(c.members.GridPartSwimmers.RowCount());
         },
         "1 1"},
        {"a long line leaves its extra fields",
         MeetInfoText("Order:2", with([](auto& s) { s[0].rows[1] = "AQM\t1\tAqua\tQC\tx\ty\t"; })),
         [](C c) {
             return Cells(c.members.GridPartClubs, 1, {0, 1, 2, 3}) +
                    std::to_string(c.members.GridPartClubs.ColCount());
         },
         "AQM|1|Aqua|QC|4"},
    };
    for (const auto& c : cases) {
        Meet meet;
        meet.Write(kMeetInfoFile, c.text);
        LoadMeetInfo(meet.competition, meet.ui);
        EXPECT_EQ(c.actual(meet.competition), c.expected) << c.what;
        EXPECT_TRUE(meet.ui.Messages().empty()) << c.what;
    }
}

TEST(MeetData, AnUnreadableMeetInfoFileIsNamedKeptWhatWasReadAndIsSetAsideUnchanged) {
    const std::string complete = MeetInfoText("Order:2", Sections());
    std::vector<SectionText> clubsAndSwimmers = Sections();
    clubsAndSwimmers.resize(2);
    clubsAndSwimmers[1].rows.push_back("Aqua\t1\tRoy, Eve\t" + Tabs(22));
    std::vector<SectionText> cutInSwimmers = clubsAndSwimmers;
    cutInSwimmers[1].rowsTold = 5;
    const struct {
        const char* what;
        std::string text;
        int line;
        int clubRows, swimmerRows;  // what was read before the reading stopped
        int language = 0;
    } cases[] = {
        {"ends after the version", kHead, 3, 1, 1},
        {"an order that is no number", kHead + "Order:two\r\n", 3, 1, 1, 1},
        {"a row count that is no number",
         MeetInfoText("Order:2", Sections()).replace(complete.find("Rows:1"), 6, "Rows:x"), 10, 2,
         1},
        {"ends before a section", MeetInfoText("Order:2", clubsAndSwimmers), 14, 2, 2},
        {"ends inside the swimmer rows", MeetInfoText("Order:2", cutInSwimmers), 14, 2, 2},
        {"its last line cut short", complete.substr(0, complete.size() - 20), 28, 2, 1},
        {"empty", "", 1, 1, 1},
    };
    for (const auto& c : cases) {
        Meet meet;
        meet.ui.SetLanguage(c.language);
        meet.Write("meetinfo.TWSHAVEL", c.text);  // found whatever the case of its name
        LoadMeetInfo(meet.competition, meet.ui);

        const std::string file = "\"" + meet.Path("meetinfo.TWSHAVEL").string() + "\"";
        const std::string line = std::to_string(c.line) + ")";
        ASSERT_EQ(meet.ui.Messages().size(), 1u) << c.what;
        EXPECT_EQ(meet.ui.Messages()[0].text,
                  c.language == 0 ? "unable to read file " + file + " (line " + line
                                  : "Impossible de lire de fichier " + file + " (ligne " + line)
            << c.what;
        EXPECT_EQ(meet.competition.members.GridPartClubs.RowCount(), c.clubRows) << c.what;
        EXPECT_EQ(meet.competition.members.GridPartSwimmers.RowCount(), c.swimmerRows) << c.what;

        ASSERT_TRUE(meet.Save()) << c.what;
        EXPECT_EQ(meet.Read(meet.OnlyMatch(kUnreadableMeetInfo)), c.text) << c.what;
    }
}

TEST(MeetData, SavesAfterAnUnreadableMeetInfoFileNeverOverwriteItOrItsBackup) {
    Meet meet;
    meet.CopyFixture();
    const std::string fixture = meet.Read(kMeetInfoFile);
    const std::string cut = fixture.substr(0, fixture.rfind("; Team Sheets") + 40);
    const std::string lastGood = "the last good version\r\n";
    meet.Write(kMeetInfoFile, cut);
    meet.Write("MeetInfo.backup", lastGood);
    meet.Load();
    ASSERT_EQ(meet.ui.Messages().size(), 1u);

    ASSERT_TRUE(meet.Save());
    const std::string unreadable = meet.OnlyMatch(kUnreadableMeetInfo);
    const std::string backup = meet.OnlyMatch(kBackupBeforeMeetInfo);
    EXPECT_EQ(meet.Read(unreadable), cut);
    EXPECT_EQ(meet.Read(backup), lastGood);
    ASSERT_EQ(meet.ui.Messages().size(), 2u);
    const MessageBox& told = meet.ui.Messages()[1];
    EXPECT_EQ(told.kind, MessageKind::Information);
    EXPECT_NE(told.text.find(unreadable), std::string::npos) << told.text;
    EXPECT_NE(told.text.find(backup), std::string::npos) << told.text;
    // Everything read is saved: the entries and participants in full.
    const std::string saved = meet.Read(kMeetInfoFile);
    EXPECT_EQ(saved.substr(0, saved.find("; Team Sheets")),
              fixture.substr(0, fixture.find("; Team Sheets")));

    // The next save backs up the file just written, as usual, and leaves the others alone.
    ASSERT_TRUE(meet.Save());
    EXPECT_EQ(meet.Read("MeetInfo.backup"), saved);
    EXPECT_EQ(meet.Read(unreadable), cut);
    EXPECT_EQ(meet.Read(backup), lastGood);
    EXPECT_EQ(meet.ui.Messages().size(), 2u);
    EXPECT_EQ(Entries(meet.folder.Path()),
              With(kFixtureFiles, {"clubs.backup", "swimmers.backup", "coaches.backup",
                                   "judges.backup", "MeetInfo.backup", unreadable, backup}));
}

TEST(MeetData, AMasterListThatCannotBeReadIsSetAsideToo) {
    Meet meet;
    meet.CopyFixture();
    fs::remove(meet.Path("coaches.tws"));
    fs::create_directory(meet.Path("coaches.tws"));
    meet.Load();
    ASSERT_EQ(meet.ui.Messages().size(), 1u);
    EXPECT_EQ(meet.ui.Messages()[0].text,
              "unable to read file \"" + meet.Path("coaches.tws").string() + "\"");

    ASSERT_TRUE(meet.Save());
    EXPECT_TRUE(fs::is_directory(
        meet.Path(meet.OnlyMatch(R"(coaches \(unreadable )" + kStamp + R"(\)\.tws)"))));
    EXPECT_EQ(meet.Read("coaches.tws"), "2031-05-14\r\n");
}

// Files cannot grow beyond `bytes` while it lives, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, previous_);
    }

private:
    rlimit old_{};
    sighandler_t previous_;
};

TEST(MeetData, AFileThatCannotBeWrittenEndsTheSaveAndStaysAsItWas) {
    const struct {
        const char* what;
        std::optional<rlim_t> sizeLimit;
        std::string failed;  // the file the error box names
        std::string reason;
        std::set<std::string> entries;
    } cases[] = {
        {"the swimmer list cannot be written", 200, "swimmers.tws", "File too large",
         With(kFixtureFiles, {"clubs.backup"})},
        {"a folder stands where the swimmer list's backup goes", std::nullopt, "swimmers.backup",
         "Is a directory", With(kFixtureFiles, {"clubs.backup", "swimmers.backup"})},
    };
    for (const auto& c : cases) {
        Meet meet;
        meet.CopyFixture();
        meet.Load();
        if (!c.sizeLimit) {
            fs::create_directory(meet.Path("swimmers.backup"));
            meet.Write("swimmers.backup/kept", "");
        }
        bool saved;
        {
            std::optional<FileSizeLimit> limit;
            if (c.sizeLimit) limit.emplace(*c.sizeLimit);
            saved = meet.Save();
        }
        EXPECT_FALSE(saved) << c.what;
        ASSERT_EQ(meet.ui.Messages().size(), 1u) << c.what;
        const MessageBox& box = meet.ui.Messages()[0];
        EXPECT_EQ(box.kind, MessageKind::Error);
        // It says which files were saved and which are as they were.
        EXPECT_EQ(box.text, "Cannot create file \"" + meet.Path(c.failed).string() + "\". " +
                                c.reason +
                                "\r\rSaved: \"clubs.tws\".\rNot saved, as they were before: "
                                "\"swimmers.tws\", \"coaches.tws\", \"judges.tws\", "
                                "\"MeetInfo.twshavel\".")
            << c.what;

        // The files before it are written; it and the files after it are as they were, and
        // no temporary file is left.
        EXPECT_EQ(Entries(meet.folder.Path()), c.entries) << c.what;
        for (const char* untouched :
             {"swimmers.tws", "coaches.tws", "judges.tws", "MeetInfo.twshavel"})
            EXPECT_EQ(meet.Read(untouched), ReadBytes(kFixture / untouched)) << c.what;

        // Once the cause is gone a save completes the files.
        if (!c.sizeLimit) fs::remove_all(meet.Path("swimmers.backup"));
        ASSERT_TRUE(meet.Save()) << c.what;
        EXPECT_EQ(meet.Read("swimmers.tws"), ReadBytes(kFixture / "swimmers.tws")) << c.what;
        EXPECT_EQ(meet.Read("swimmers.backup"), ReadBytes(kFixture / "swimmers.tws")) << c.what;
    }
}

// ---- Saves cut off and files gone

// The bytes of every file in a folder.
std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& name : Entries(folder)) files[name] = ReadBytes(folder / name);
    return files;
}

// What an opening gives of each saved file: the meet-info file's order and grids, each master
// grid, and the list date (which every list sets; the judge list is read last).
std::vector<std::string> Opened(const Competition& competition) {
    const auto text = [](const StringGrid& grid) {
        std::string rows;
        for (int row = 0; row < grid.RowCount(); ++row) rows += Joined(grid.Row(row)) + "\n";
        return rows;
    };
    const MainFormStore& main = competition.main;
    const MembershipFormStore& members = competition.members;
    return {
        std::to_string(main.CompetitorOrder) + "\n" + text(members.GridPartClubs) +
            text(members.GridPartSwimmers) + text(members.GridPartCoaches) +
            text(members.GridPartJudges) + text(main.GridTeamComposition) +
            text(main.GridTeamSheets),
        text(members.GridAllClubs),
        text(members.GridAllSwimmers),
        text(members.GridAllCoaches),
        text(members.GridAllJudges) + main.MemberListDate,
    };
}

// A change to every file of the fixture.
void Change(Competition& competition) {
    competition.main.CompetitorOrder = 4;
    competition.main.MemberListDate = "2031-06-01";
    competition.members.GridAllClubs.SetCell(ClubCol::Region, 1, "NB");
    competition.members.GridAllSwimmers.SetCell(SwimmerCol::Number, 1, "99999");
    competition.members.GridAllCoaches.SetCell(CoachCol::Level, 1, "L5");
    competition.members.GridAllJudges.SetCell(JudgeCol::Nation, 1, "NS");
}

TEST(MeetData, ASaveKilledAtAnyFileCallLeavesTheOldOrTheNewVersionOfEveryFile) {
    // The fixture with the backups of an earlier save; then what a whole save makes of it.
    Meet before;
    before.CopyFixture();
    for (const auto& [file, backup] : kSaved) before.Write(backup, "an earlier " + file + "\r\n");
    const std::map<std::string, std::string> old = FolderBytes(before.folder.Path());
    before.Load();
    const std::vector<std::string> openedOld = Opened(before.competition);
    Change(before.competition);
    ASSERT_TRUE(before.Save());
    const std::map<std::string, std::string> saved = FolderBytes(before.folder.Path());
    before.Load();
    const std::vector<std::string> openedNew = Opened(before.competition);
    for (size_t i = 0; i < openedOld.size(); ++i) ASSERT_NE(openedOld[i], openedNew[i]) << i;

    // The child saves and is killed at its n-th file call, as by a power cut; the parent then
    // opens what is left. A forked child has none of the threads that write the files beside
    // the save: it writes each file itself, every call counted by the hook.
    enum Exit { kKilledExit = 10, kSavedExit, kFailedExit };
    int at = 1;
    for (;; ++at) {
        SCOPED_TRACE("killed at file call " + std::to_string(at));
        Meet meet;
        for (const auto& [name, bytes] : old) meet.Write(name, bytes);
        meet.Load();
        Change(meet.competition);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            std::atomic<int> calls = 0;
            SetFileCallHook([&](FileCall) {
                if (++calls == at) _exit(kKilledExit);
                return 0;
            });
            _exit(meet.Save() ? kSavedExit : kFailedExit);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        const int exit = WEXITSTATUS(status);
        ASSERT_TRUE(exit == kKilledExit || exit == kSavedExit) << exit;

        // Each name holds its old or its new version, and each backup the earlier backup or
        // the version the save replaced; temporary files may be left, never a name missing.
        const std::map<std::string, std::string> now = FolderBytes(meet.folder.Path());
        for (const auto& [file, backup] : kSaved) {
            ASSERT_TRUE(now.contains(file)) << file;
            const bool isNew = now.at(file) == saved.at(file);
            EXPECT_TRUE(isNew || now.at(file) == old.at(file)) << file;
            EXPECT_TRUE(now.at(backup) == old.at(file) ||
                        (!isNew && now.at(backup) == old.at(backup)))
                << backup;
        }
        Meet opened;
        for (const auto& [name, bytes] : now) opened.Write(name, bytes);
        opened.Load();
        EXPECT_TRUE(opened.ui.Messages().empty());
        const std::vector<std::string> got = Opened(opened.competition);
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_TRUE(got[i] == openedOld[i] || got[i] == openedNew[i]) << i;

        if (exit == kSavedExit) {
            EXPECT_EQ(got, openedNew);
            break;
        }
    }
    EXPECT_GT(at, 5 * 10);  // the hook saw every step of the five files
}

TEST(MeetData, ASaveOrACommitOfScoresMeetingAFailingCallSaysWhatWasSavedAndWhatNot) {
    // A save writes the five files; a commit of scores the meet-info file alone.
    const struct {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        bool (*run)(Competition&, Ui&);
    } jobs[] = {
        {"save", kSaved, SaveMeetData},
        {"commit", {kSaved.back()}, SaveMeetInfo},
    };
    for (const auto& job : jobs) {
        Meet fixture;
        fixture.CopyFixture();
        const std::map<std::string, std::string> old = FolderBytes(fixture.folder.Path());
        Meet expected;
        expected.CopyFixture();
        expected.Load();
        Change(expected.competition);
        ASSERT_TRUE(job.run(expected.competition, expected.ui));
        const std::map<std::string, std::string> saved = FolderBytes(expected.folder.Path());

        std::optional<Meet> opened;
        const auto open = [&] {
            opened.reset();
            opened.emplace();
            opened->CopyFixture();
            opened->Load();
            Change(opened->competition);
        };
        const int calls = FailEachFileCall([&](int error, int call) {
            SCOPED_TRACE(std::string(job.what) + ", " + Reason(error) + " at call " +
                         std::to_string(call));
            Meet& meet = *opened;
            const bool done = job.run(meet.competition, meet.ui);
            const std::map<std::string, std::string> now = FolderBytes(meet.folder.Path());
            if (done) {
                // Success is said only of files all of whose bytes are there; a full disk met
                // while the new versions were written side by side is gone round.
                EXPECT_TRUE(meet.ui.Messages().empty());
                EXPECT_EQ(now, saved);
                return;
            }
            ASSERT_EQ(meet.ui.Messages().size(), 1u);
            const std::string& told = meet.ui.Messages()[0].text;
            EXPECT_TRUE(told.starts_with("Cannot create file \"" + meet.folder.Path().string()))
                << told;
            EXPECT_NE(told.find(". " + Reason(error)), std::string::npos) << told;
            // Each file and its backup hold their old or their new versions, as the message
            // says: those before the failed one saved, it and those after it as they were.
            const auto at = [](const std::map<std::string, std::string>& files,
                               const std::string& name) {
                const auto found = files.find(name);
                return found == files.end() ? std::string("(none)") : found->second;
            };
            const size_t notSaved = told.find("Not saved");
            for (const auto& [file, backup] : job.files) {
                const size_t named = told.find("\"" + file + "\"");
                const bool savedFile = job.files.size() > 1 && named < notSaved;
                EXPECT_TRUE(job.files.size() == 1 || named != std::string::npos) << file;
                EXPECT_EQ(at(now, file), at(savedFile ? saved : old, file)) << file;
                EXPECT_TRUE(at(now, backup) == at(savedFile ? saved : old, backup) ||
                            (!savedFile && at(now, backup) == at(old, file)))
                    << backup;
            }
            // No temporary file is left.
            for (const auto& [name, bytes] : now) EXPECT_TRUE(saved.contains(name)) << name;
        }, open);
        EXPECT_GT(calls, static_cast<int>(job.files.size()) * 8) << job.what;
    }
}

TEST(MeetData, ASaveOnAFullDiskKeepsEveryFileAndSaysSo) {
    TinyFileSystem disk(256 << 10);
    if (!disk.Mounted()) GTEST_SKIP() << "no file system of its own can be mounted here";
    Meet meet;
    meet.competition.main.DataFolder = disk.Path();
    fs::copy(kFixture, disk.Path());
    meet.Load();
    Change(meet.competition);
    disk.Fill(0);
    const std::map<std::string, std::string> old = FolderBytes(disk.Path());

    EXPECT_FALSE(meet.Save());
    ASSERT_EQ(meet.ui.Messages().size(), 1u);
    EXPECT_EQ(meet.ui.Messages()[0].text,
              "Cannot create file \"" + (disk.Path() / "clubs.tws").string() +
                  "\". No space left on device\r\rNot saved, as they were before: \"clubs.tws\", "
                  "\"swimmers.tws\", \"coaches.tws\", \"judges.tws\", \"MeetInfo.twshavel\".");
    EXPECT_EQ(FolderBytes(disk.Path()), old);
}

TEST(MeetData, ASaveFlushesTheFolderAfterItsLastRename) {
    Meet meet;
    meet.CopyFixture();
    meet.Load();
    std::mutex seen;
    std::vector<FileCall> calls;
    SetFileCallHook([&](FileCall call) {
        const std::lock_guard lock(seen);
        calls.push_back(call);
        return 0;
    });
    const bool saved = meet.Save();
    SetFileCallHook({});

    ASSERT_TRUE(saved);
    // Renaming the files means nothing after a power cut until their folder is on the disk.
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(std::vector(calls.end() - 4, calls.end()),
              (std::vector{FileCall::Rename, FileCall::Open, FileCall::Sync, FileCall::Close}));
}

TEST(MeetData, ASaveThatFindsTheDiskFullGoesOnOneFileAtATime) {
    Meet expected;
    expected.CopyFixture();
    expected.Load();
    Change(expected.competition);
    ASSERT_TRUE(expected.Save());

    // The files' new versions are written side by side; one of them finds no room, which the
    // files put in place before it give back as their old backups go.
    Meet meet;
    meet.CopyFixture();
    meet.Load();
    Change(meet.competition);
    std::atomic<bool> full = false;
    SetFileCallHook([&](FileCall call) {
        return call == FileCall::Write && !full.exchange(true) ? ENOSPC : 0;
    });
    const bool saved = meet.Save();
    SetFileCallHook({});

    EXPECT_TRUE(saved);
    EXPECT_TRUE(meet.ui.Messages().empty());
    EXPECT_EQ(FolderBytes(meet.folder.Path()), FolderBytes(expected.folder.Path()));
}

TEST(MeetData, AMissingFileIsReadFromItsBackupAndTheOperatorToldBeforeAnythingIsWritten) {
    Meet whole;
    whole.CopyFixture();
    whole.Load();
    const std::vector<std::string> openedWhole = Opened(whole.competition);
    for (const int language : {0, 1}) {
        for (const auto& [file, backup] : kSaved) {
            SCOPED_TRACE(file + (language == 1 ? " in French" : ""));
            Meet meet;
            meet.CopyFixture();
            fs::rename(meet.Path(file), meet.Path(backup));
            const std::map<std::string, std::string> left = FolderBytes(meet.folder.Path());
            meet.ui.SetLanguage(language);
            meet.Load();

            ASSERT_EQ(meet.ui.Messages().size(), 1u);
            const MessageBox& told = meet.ui.Messages()[0];
            EXPECT_EQ(told.kind, MessageKind::Warning);
            const std::string missing = "\"" + meet.Path(file).string() + "\"";
            const std::string used = "\"" + meet.Path(backup).string() + "\"";
            EXPECT_EQ(told.text,
                      language == 0
                          ? "The file " + missing + " is missing. Its backup " + used +
                                " is used in its place."
                          : "Le fichier " + missing +
                                std::string(" est introuvable. Sa copie de sauvegarde "_w) + used +
                                std::string(" est utilisée à sa place."_w));
            EXPECT_EQ(Opened(meet.competition), openedWhole);
            EXPECT_EQ(FolderBytes(meet.folder.Path()), left);

            // The next save writes the file again; the backup, the only other copy, stays.
            Change(meet.competition);
            ASSERT_TRUE(meet.Save());
            EXPECT_EQ(meet.ui.Messages().size(), 1u);
            EXPECT_NE(meet.Read(file), ReadBytes(kFixture / file));
            EXPECT_EQ(meet.Read(backup), ReadBytes(kFixture / file));
        }
    }
}

}  // namespace
}  // namespace tw
