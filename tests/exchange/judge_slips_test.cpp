/*
 * Builds small competitions in memory, asks BuildJudgeSlips for a workbook and checks the refusal,
 * the file name or the cells that come back. SetUp fills the name tables, Event adds a timetable
 * row, Entry adds entries to it, and Build and Facts turn them into a set of text lines. Each line
 * is one fact of the saved file, such as a cell, a row height or a page break, with rows and
 * columns counted from 0. Event must run before Entry, because an entry copies its event from the
 * timetable row whose number Event returned.
 */
#include "exchange/judge_slips.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "data/grid_layouts.h"
#include "platform/files/atomic_write.h"
#include "platform/files/file_read.h"
#include "platform/files/temp_folder.h"
#include "support/reader_script.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

// A coach-card element: TIME, PART, EL, BASE MARK, DECLARED DIFFICULTY, BONUS, DD.
using CardRow = std::array<std::string, 7>;

// Googletest makes a new fixture for each test, so rows added by one test are not seen by the
// next. The workbooks land in the temporary folder, because the slips' path starts with
// DataFolder.
class JudgeSlipsTest : public testing::Test {
protected:
    // The row counts leave only headings: two rows in the timetable, one in the entries and one in
    // the team sheets. The first Event therefore returns row 2 and the first Entry writes row 1.
    // The table indexes are the numbers that Event writes as text, so event "12" is the Mixed
    // Duet. Titles show the alternateName Junior, not G1, and the first name of each pair.
    void SetUp() override {
        MainFormStore& store = competition.main;
        store.DataFolder = folder.Path();
        store.Settings.PageSize = 1;
        store.AgeGroupTable[1] = {.name = "G1", .alternateName = "Junior", .inUse = true};
        store.EventTable[1].names = {"Solo", "Solo"};
        store.EventTable[3].names = {"Team", "Equipe"};
        store.EventTable[12].names = {"Mixed Duet", "Duo mixte"};
        store.PhaseTable[1].names = {"Final", "Finale"};
        store.GridTimeTable.SetRowCount(2);
        store.GridTeamComposition.SetRowCount(1);
        store.GridTeamSheets.SetRowCount(1);
    }

    // A timetable row at 09:30 on 18 May 2024; `counts` the required elements, hybrids and
    // acrobatics.
    int Event(std::string event, bool system2022, std::array<int, 3> counts,
              std::string start = "09:30") {
        StringGrid& t = competition.main.GridTimeTable;
        const int row = t.RowCount();
        t.SetRowCount(row + 1);
        t.SetCell(TimeTableCol::Day, row, "2024-05-18");
        t.SetCell(TimeTableCol::Start, row, std::move(start));
        t.SetCell(TimeTableCol::Group, row, "1");
        t.SetCell(TimeTableCol::Event, row, std::move(event));
        t.SetCell(TimeTableCol::Type, row, "1");
        t.SetCell(TimeTableCol::AwardSystem2022, row, system2022 ? "1" : "0");
        t.SetCell(TimeTableCol::Tech1, row, std::to_string(counts[0]));
        t.SetCell(TimeTableCol::Tech2, row, std::to_string(counts[1]));
        t.SetCell(TimeTableCol::Tech3, row, std::to_string(counts[2]));
        // The Events page lists the same event one row higher.
        StringGrid& events = competition.main.GridEvents;
        events.SetColCount(EventsCol::Count);
        // For the first event row is 2, so this page gets two rows and the event goes into row 1,
        // below a single heading.
        events.SetRowCount(row);
        events.SetCell(EventsCol::Group, row - 1, "1");
        // Read back from the timetable, because the parameter was moved into it above and its text
        // can no longer be relied on.
        events.SetCell(EventsCol::Event, row - 1, t.Cell(TimeTableCol::Event, row));
        events.SetCell(EventsCol::Type, row - 1, "1");
        return row;
    }

    // Appends an entry in round 1 of the event at eventRow. The entry and its team sheet are tied
    // by the row number n alone, so both grids must grow together even when no card is given.
    void Entry(int eventRow, std::string order, std::string club, std::string status = "",
               const std::vector<CardRow>& card = {}) {
        MainFormStore& store = competition.main;
        StringGrid& entries = store.GridTeamComposition;
        const int n = entries.RowCount();
        entries.SetRowCount(n + 1);
        store.GridTeamSheets.SetRowCount(n + 1);
        const StringGrid& t = store.GridTimeTable;
        entries.SetCell(EntryCol::Group, n, "1");
        entries.SetCell(EntryCol::Event, n, t.Cell(TimeTableCol::Event, eventRow));
        entries.SetCell(EntryCol::Round, n, "1");
        entries.SetCell(EntryCol::Order, n, std::move(order));
        entries.SetCell(EntryCol::Club, n, std::move(club));
        entries.SetCell(EntryCol::Status, n, std::move(status));
        // The sheet counts elements from 1 and the card from 0: card[2] fills the seven fields of
        // element 3.
        for (size_t e = 0; e < card.size(); ++e)
            for (int f = 0; f < 7; ++f)
                store.GridTeamSheets.SetCell(TeamSheetCol::ElementField(static_cast<int>(e) + 1, f),
                                             n, card[e][static_cast<size_t>(f)]);
    }

    // The mixed duet of five entries, the third scratched, each card with a surface connection.
    int MixedDuet() {
        // The counts add up to three, the number of real elements on each card. The connection
        // comes on top, so a slip has four element rows.
        const int row = Event("12", true, {2, 1, 0});
        const std::string explanation(140, 'x');
        for (int i = 1; i <= 5; ++i) {
            const std::string n = std::to_string(i);
            Entry(row, n, "Club " + n, i == 3 ? "SCR" : "",
                  {CardRow{"0:10", "TRE", "1", "", "TRE" + n, "", "1.1"},
                   CardRow{"0:20", "TRANS-SuConn", "", "", "", "", ""},
                   CardRow{"0:30", "ChoHY", "2", "", i == 1 ? explanation : "H" + n, "B", "2.5"},
                   CardRow{"0:40", "ACRO", "3", "ACRO-A", "A" + n, "", "3.0"}});
        }
        return row;
    }

    // The row is one returned by Event; selected picks the entry for a single coach card and stays
    // 0 otherwise. The explanations are made from the declared difficulty alone: A1 gives
    // "Explains A1", while a text of more than 100 characters comes back unchanged, so a test can
    // set its exact length.
    JudgeSlips Build(int kind, int row, bool combined = false, int selected = 0) {
        const DescribeElement describe = [](std::string_view, std::string_view declared,
                                            std::string_view) {
            return declared.size() > 100 ? std::string(declared)
                                         : "Explains " + std::string(declared);
        };
        return BuildJudgeSlips(competition, {kind, combined, row, selected}, describe);
    }

    // What the reader finds in the saved workbook.
    std::set<std::string> Facts(const JudgeSlips& slips) {
        EXPECT_TRUE(slips.book);
        // EXPECT records the failure but goes on, so this return keeps the missing book from being
        // dereferenced below.
        if (!slips.book) return {};
        fs::create_directories(slips.file.parent_path());
        EXPECT_TRUE(slips.book->Save(slips.file));
        return ReaderFacts(XlsReader(), slips.file);
    }

    // Compares the reader's dump with the expected one; TIDEWELL_UPDATE_GOLDEN writes it instead.
    static void ExpectGolden(const std::set<std::string>& facts, const std::string& name) {
        // The set is sorted, so the dump has the same order on each run; a fact reported twice
        // appears once.
        std::string dump;
        for (const std::string& fact : facts) dump += fact + "\n";
        const fs::path golden = fs::path(TIDEWELL_TESTS) / "golden" / "exchange" / name;
        // An update run still reaches the comparison below, now against the file just written. A
        // failed ASSERT leaves only this function, and the calling test goes on.
        if (std::getenv("TIDEWELL_UPDATE_GOLDEN")) {
            ASSERT_TRUE(WriteFileAtomic(golden, dump));
        }
        EXPECT_EQ(ReadFileBytes(golden), dump) << name;
    }

    TempFolder folder;
    Competition competition;
};

// Matches the start of a fact when the rest does not matter. A cell prefix must end in a space, or
// "cell 0 22 4" would also match column 40.
bool HasCellFrom(const std::set<std::string>& facts, const std::string& prefix) {
    return std::ranges::any_of(facts, [&](const std::string& f) { return f.starts_with(prefix); });
}

// Five entries at two a slip give slips at rows 0, 11 and 22. The right half repeats the left one
// four columns on, so an entry's number stands in column 1 or 5, two rows below the top of its
// slip.
TEST_F(JudgeSlipsTest, ElementSlipsPairTheEntriesTwoASlip) {
    const int row = MixedDuet();
    const JudgeSlips slips = Build(SlipKind::Elements, row);
    EXPECT_EQ(slips.file, folder.Path() / "Exports" / "Judge Slips" /
                              "2024-05-18 09-30 Elements-Junior Mixed Duet Final.xls");
    const std::set<std::string> facts = Facts(slips);
    ExpectGolden(facts, "judge-slips-elements.txt");
    // A sheet name holds at most 31 characters and this title has 32, so the last letter goes; the
    // file name keeps it.
    EXPECT_TRUE(facts.contains("sheet 0 Elements-Junior Mixed Duet Fina"));
    // Three slips of nine rows (three elements and a surface connection) two rows apart.
    EXPECT_TRUE(facts.contains("cell 0 0 0 text JUDGE #"));
    EXPECT_TRUE(facts.contains("cell 0 2 5 text 2"));
    EXPECT_TRUE(facts.contains("cell 0 11 0 text JUDGE #"));
    EXPECT_TRUE(facts.contains("cell 0 24 1 text 5"));
    EXPECT_FALSE(HasCellFrom(facts, "cell 0 22 4 ")) << "the third slip has no right half";
    EXPECT_FALSE(HasCellFrom(facts, "cell 0 24 5 "));
    // The scratched entry 3, on the left of the second slip.
    EXPECT_TRUE(facts.contains("cell 0 13 2 text SCRATCH"));
    EXPECT_TRUE(HasCellFrom(facts, "look 0 13 2 font=Arial,10,1,0,10 "));
    // The surface connection's score box is struck out; the elements keep their numbers.
    EXPECT_TRUE(facts.contains("cell 0 6 0 text TRANS-SuConn"));
    EXPECT_TRUE(facts.contains("cell 0 6 2 text ----"));
    // Row 7 is the third line of the card but has number 2, because the connection in row 6 takes
    // no number.
    EXPECT_TRUE(facts.contains("cell 0 7 5 text 2"));
}

// A slip has five rows besides its element rows, with two empty rows after it. Four elements make
// 9 rows and four slips a page, so the fifth slip starts at 4 * 11 = 44 and the break is reported
// in the gap above, at 43. Five elements give 3 * 12 - 1 = 35 and nine give 2 * 16 - 1 = 31.
TEST_F(JudgeSlipsTest, SlipsPerPageFollowTheElementRows) {
    struct Case {
        std::array<int, 3> counts;
        int firstBreak;  // before the first slip of the second page
    };
    for (const Case& c : {Case{{2, 1, 1}, 43}, Case{{3, 1, 1}, 35}, Case{{5, 3, 1}, 31}}) {
        // Goes back to the heading rows, so that Event returns row 2 again and the entries of the
        // previous case do not count.
        SetUp();
        competition.main.GridTimeTable.SetRowCount(2);
        competition.main.GridTeamComposition.SetRowCount(1);
        const int row = Event("1", true, c.counts);
        for (int i = 1; i <= 10; ++i) Entry(row, std::to_string(i), "Club");
        const std::set<std::string> facts = Facts(Build(SlipKind::Dtc, row));
        SCOPED_TRACE(c.firstBreak);
        EXPECT_TRUE(facts.contains("break 0 " + std::to_string(c.firstBreak)));
        // Ten entries make five slips: pages of 4 + 1 or 3 + 2 need one break, 2 + 2 + 1 needs
        // two.
        EXPECT_EQ(std::ranges::count_if(
                      facts, [](const std::string& f) { return f.starts_with("break"); }),
                  c.firstBreak == 31 ? 2 : 1);
    }
}

TEST_F(JudgeSlipsTest, ImpressionAndDeductionSlipsHaveThreeRowsFiveAPage) {
    const int row = Event("1", true, {1, 0, 0});
    // Twelve entries make six slips, one more than a page takes, so there is a break to find.
    for (int i = 1; i <= 12; ++i) Entry(row, std::to_string(i), "Club");
    const std::set<std::string> impression = Facts(Build(SlipKind::Impression, row));
    EXPECT_TRUE(impression.contains("cell 0 5 0 text Choreo & Music"));
    EXPECT_TRUE(impression.contains("cell 0 7 4 text Transitions"));
    EXPECT_TRUE(impression.contains("cell 0 4 6 text SCORE"));
    // Five slips of eight rows, two empty rows apart: the break comes before the sixth.
    EXPECT_TRUE(impression.contains("break 0 49"));
    const std::set<std::string> deductions = Facts(Build(SlipKind::Stc, row));
    EXPECT_TRUE(deductions.contains("cell 0 6 0 text Obvious"));
    // COUNT heads the third column of the left half; the impression slips have SCORE in the same
    // place, checked above in the right half as column 6.
    EXPECT_TRUE(deductions.contains("cell 0 4 2 text COUNT"));
    EXPECT_TRUE(deductions.contains("sheet 0 STC-Junior Solo Final"));
}

TEST_F(JudgeSlipsTest, CoachCardsAndExplanationsGiveOneSlipAnEntry) {
    const int row = MixedDuet();
    const std::set<std::string> cards = Facts(Build(SlipKind::CoachCards, row));
    ExpectGolden(cards, "judge-slips-coachcards.txt");
    EXPECT_TRUE(cards.contains("width 0 3 0 1")) << "column D is hidden";
    EXPECT_TRUE(cards.contains("cell 0 2 2 text Club 1"));
    EXPECT_TRUE(cards.contains("cell 0 8 2 text ACRO-A")) << "an acrobatic shows its base mark";
    EXPECT_TRUE(HasCellFrom(cards, "setup 0 paper=9 portrait=0 "));

    const JudgeSlips explanations = Build(SlipKind::Explanations, row);
    EXPECT_EQ(explanations.file.filename(),
              "2024-05-18 09-30 DTC Explanation-Junior Mixed Duet Final.xls");
    const std::set<std::string> facts = Facts(explanations);
    ExpectGolden(facts, "judge-slips-explanations.txt");
    // A 140-character explanation is 48 points high, a short one 20; every slip its own page.
    EXPECT_TRUE(facts.contains("height 0 5 960 0"));
    // Heights are in twentieths of a point: 960 / 20 = 48 and 400 / 20 = 20.
    EXPECT_TRUE(facts.contains("height 0 6 400 0"));
    EXPECT_TRUE(facts.contains("cell 0 6 3 text Explains A1"));
    EXPECT_TRUE(facts.contains("break 0 8"));
    EXPECT_TRUE(facts.contains("cell 0 8 1 text Junior Mixed Duet Final"));
    // The second slip starts at row 8 and the third at row 16, so this is entry 3, which keeps its
    // slip although it is scratched.
    EXPECT_TRUE(facts.contains("cell 0 17 1 text SCRATCH"));

    // The 2 picks the entry and also ends the file name, which keeps the files of different
    // routines apart.
    const JudgeSlips one = Build(SlipKind::CoachCardThisRoutine, row, false, 2);
    EXPECT_EQ(one.file.filename(), "2024-05-18 09-30 CoachCard-Junior Mixed Duet Final -2.xls");
    const std::set<std::string> routine = Facts(one);
    EXPECT_TRUE(routine.contains("cell 0 2 2 text Club 2"));
    EXPECT_FALSE(HasCellFrom(routine, "cell 0 11 "));
}

TEST_F(JudgeSlipsTest, CombinedSlipsTakeEvery2022EventOfTheStartTime) {
    const int first = MixedDuet();
    // Shares the start time but is not under the 2022 system, so it must add no slip between the
    // duet's and the team's.
    const int middle = Event("1", false, {1, 0, 0});
    Entry(middle, "1", "Not 2022");
    const int last = Event("3", true, {1, 0, 0});
    Entry(last, "1", "Team Club");

    const JudgeSlips combined = Build(SlipKind::Elements, first, true);
    EXPECT_EQ(combined.file.filename(), "2024-05-18 09-30 Combined Elements.xls");
    const std::set<std::string> facts = Facts(combined);
    EXPECT_TRUE(facts.contains("sheet 0 Combined Elements"));
    // The team's slip follows the duet's three.
    EXPECT_TRUE(facts.contains("cell 0 34 0 text Junior Team Final"));
    // With one element the team's slip takes six rows, 33 to 38. Another slip would start at 41
    // and show its entry's number in row 43.
    EXPECT_FALSE(HasCellFrom(facts, "cell 0 43 "));

    // Combined asked for an event alone at its start time: its own slips.
    competition.main.GridTimeTable.SetCell(TimeTableCol::Start, middle, "10:00");
    competition.main.GridTimeTable.SetCell(TimeTableCol::Start, last, "10:00");
    EXPECT_EQ(Build(SlipKind::Elements, first, true).file.filename(),
              "2024-05-18 09-30 Elements-Junior Mixed Duet Final.xls");

    // An event not under the 2022 system gets no workbook.
    const JudgeSlips refused = Build(SlipKind::Elements, middle, true);
    // The chosen row decides: the team event also starts at 10:00 and is under the 2022 system,
    // but that does not save the request.
    EXPECT_FALSE(refused.book);
    ASSERT_TRUE(refused.refusal);
    EXPECT_NE(refused.refusal->english.find("2022"), std::string::npos);
    // Row 0 is a timetable heading, so there is no event to make slips for.
    EXPECT_TRUE(Build(SlipKind::Elements, 0).refusal);
}

// The characters / [ ] : ? and * each become one underscore, so the length is unchanged until the
// cut at 31.
TEST(JudgeSlipSheetName, IsCutAndCleanedForTheWorkbook) {
    EXPECT_EQ(JudgeSlipSheetName("Elements-12/13 [A]: Solo? * Final Show"),
              "Elements-12_13 _A__ Solo_ _ Fin");
    EXPECT_EQ(JudgeSlipSheetName("Combined STC"), "Combined STC");
}

}  // namespace
}  // namespace tw
