#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "data/grid_rows.h"
#include "data/panel_codes.h"
#include "data/settings_file.h"
#include "platform/convert/convert.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"

// The demo competition that ./run opens must be a meet a recorder can work with at once: every
// event has its entries and its officials, and everybody named there takes part.

namespace tw {
namespace {

namespace fs = std::filesystem;

// The items of a framed list: ";a;b;" or "^a^^b^", where each item is followed by the frame.
std::vector<std::string> Items(std::string_view list) {
    std::vector<std::string> items;
    if (list.empty()) return items;
    const char frame = list.front();
    for (size_t from = 1, to = list.find(frame, from); to != std::string_view::npos;
         from = to + 1, to = list.find(frame, from))
        items.emplace_back(list.substr(from, to - from));
    return items;
}

// The names a grid of members holds, each once.
std::set<std::string> NamesIn(const StringGrid& grid, int col) {
    const std::vector<std::string> names = test::ColumnOf(grid, col);
    return {names.begin(), names.end()};
}

// Loaded from a copy: opening a competition rewrites its settings file.
class DemoCompetition : public testing::Test {
protected:
    void SetUp() override {
        fs::copy(TIDEWELL_DEMO, folder.Path(), fs::copy_options::recursive);
        competition.main.DataFolder = folder.Path();
        outcome = LoadCompetition(competition, ui, 1920).outcome;
    }

    const StringGrid& TimeTable() const { return competition.main.GridTimeTable; }
    const StringGrid& Entries() const { return competition.main.GridTeamComposition; }

    // The entry rows of the event on timetable row `row`.
    std::vector<int> EntryRows(int row) const {
        std::vector<int> rows;
        for (int r = 1; r < Entries().RowCount(); ++r) {
            if (Entries().Cell(EntryCol::Group, r) == TimeTable().Cell(TimeTableCol::Group, row) &&
                Entries().Cell(EntryCol::Event, r) == TimeTable().Cell(TimeTableCol::Event, row) &&
                Entries().Cell(EntryCol::Round, r) == TimeTable().Cell(TimeTableCol::Type, row))
                rows.push_back(r);
        }
        return rows;
    }

    TempFolder folder;
    Competition competition;
    ScriptedUi ui;
    LoadOutcome outcome = LoadOutcome::Cancelled;
};

TEST_F(DemoCompetition, OpensAsAMeetStillToComeWithoutAMessage) {
    EXPECT_EQ(outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(ui.Messages().empty());
    EXPECT_TRUE(ui.Faults().empty());

    const CompetitionSettings& settings = competition.main.Settings;
    EXPECT_EQ(settings.Start, "2027-01-30");
    EXPECT_EQ(settings.End, "2027-01-31");

    std::vector<std::string> groupsInUse;
    for (const AgeGroups& group : competition.main.AgeGroupTable) {
        if (!group.inUse) continue;
        groupsInUse.push_back(group.alternateName);
        for (const GroupFigure& figure : group.figures) {
            if (!figure.text.empty()) {
                EXPECT_FALSE(figure.code.empty()) << figure.text << " is not in the figures list";
            }
        }
    }
    EXPECT_EQ(groupsInUse,
              (std::vector<std::string>{"Junior", "Age Group 12 and Under", "Age Group 13 - 15"}));

    const MembershipFormStore& members = competition.members;
    EXPECT_EQ(members.GridPartClubs.RowCount() - 1, 5);
    EXPECT_EQ(members.GridPartSwimmers.RowCount() - 1, 21);
    EXPECT_EQ(members.GridPartCoaches.RowCount() - 1, 6);
    EXPECT_EQ(members.GridPartJudges.RowCount() - 1, 15);
    EXPECT_EQ(competition.main.GridCompetitors.RowCount() - 2, 21);
}

// Some events are part scored, so that a newcomer finds results and entries still to score.
TEST_F(DemoCompetition, EveryEventHasItsEntriesInStartOrderAndSomeStillToScore) {
    struct Event {
        std::string_view code, day, start, group, event;
        size_t entries;
    };
    const Event events[] = {
        {"1", "2027-01-30", "08:30", "5", "0", 9}, {"2", "2027-01-30", "13:00", "6", "0", 9},
        {"3", "2027-01-31", "09:00", "5", "1", 3}, {"4", "2027-01-31", "09:20", "6", "1", 4},
        {"5", "2027-01-31", "09:45", "1", "1", 3}, {"6", "2027-01-31", "10:15", "5", "2", 2},
        {"7", "2027-01-31", "10:35", "6", "2", 2}, {"8", "2027-01-31", "11:00", "5", "3", 2},
        {"9", "2027-01-31", "11:20", "6", "3", 1},
    };
    ASSERT_EQ(TimeTable().RowCount(), 2 + static_cast<int>(std::size(events)));
    int listed = 0;
    std::set<std::string_view> scored;
    for (int i = 0; i < static_cast<int>(std::size(events)); ++i) {
        const Event& e = events[i];
        const int row = i + 2;
        SCOPED_TRACE("event " + std::string(e.code));
        EXPECT_EQ(TimeTable().Cell(TimeTableCol::Code, row), e.code);
        EXPECT_EQ(TimeTable().Cell(TimeTableCol::Day, row), e.day);
        EXPECT_EQ(TimeTable().Cell(TimeTableCol::Start, row), e.start);
        EXPECT_EQ(TimeTable().Cell(TimeTableCol::Group, row), e.group);
        EXPECT_EQ(TimeTable().Cell(TimeTableCol::Event, row), e.event);

        const std::vector<int> entries = EntryRows(row);
        EXPECT_EQ(entries.size(), e.entries);
        std::vector<int> orders;
        int unscored = 0;
        for (int r : entries) {
            orders.push_back(StrToInt(Entries().Cell(EntryCol::Order, r)));
            EXPECT_EQ(Entries().Cell(EntryCol::Status, r), "OK");
            const std::string& score = Entries().Cell(EntryCol::Score, r);
            // A figures entry is scored figure by figure: the fourth may still be to come.
            const bool figuresLeft =
                e.event == "0" && Entries().Cell(EntryCol::Panel4Marks, r).find_first_of(
                                      "123456789") == std::string::npos;
            if (score.empty() || score == "0.0000" || figuresLeft) ++unscored;
            if (!score.empty() && score != "0.0000") scored.insert(e.code);
        }
        EXPECT_GT(unscored, 0) << "nothing left to score";
        std::ranges::sort(orders);
        for (size_t k = 0; k < orders.size(); ++k) EXPECT_EQ(orders[k], static_cast<int>(k) + 1);
        listed += static_cast<int>(entries.size());
    }
    EXPECT_EQ(listed, Entries().RowCount() - 1) << "entries of no scheduled event";
    // Figures, a routine under classic panels, a free and a technical routine under 3 panels.
    EXPECT_EQ(scored, (std::set<std::string_view>{"2", "3", "4", "8"}));
}

TEST_F(DemoCompetition, EntriesNameParticipatingClubsAndTheirEnteredSwimmers) {
    const std::set<std::string> clubs = NamesIn(competition.members.GridPartClubs, ClubCol::Name);
    const StringGrid& swimmers = competition.members.GridPartSwimmers;
    ASSERT_GT(Entries().RowCount(), 1);
    for (int r = 1; r < Entries().RowCount(); ++r) {
        const std::string club = Entries().Cell(EntryCol::Club, r);
        SCOPED_TRACE("entry row " + std::to_string(r));
        EXPECT_TRUE(clubs.contains(club)) << club;
        const int flagCol =
            SwimmerCol::FirstEntryFlag + StrToInt(Entries().Cell(EntryCol::Event, r));
        std::vector<std::string> members = Items(Entries().Cell(EntryCol::Swimmers, r));
        std::ranges::copy(Items(Entries().Cell(EntryCol::Reserves, r)),
                          std::back_inserter(members));
        std::erase(members, "");
        EXPECT_FALSE(members.empty());
        for (const std::string& member : members) {
            bool entered = false;
            for (int s = 1; s < swimmers.RowCount(); ++s) {
                entered = entered || (swimmers.Cell(SwimmerCol::Name, s) == member &&
                                      swimmers.Cell(SwimmerCol::Club, s) == club &&
                                      swimmers.Cell(flagCol, s) == "1");
            }
            EXPECT_TRUE(entered) << member << " of " << club;
        }
    }
}

// Officials sit in seats whose order depends on the panel system: for figures the four panels'
// judges come first, the referee after the chief recorder; for a routine six officials come
// first, the referee second, then each panel's judges and its alternate.
TEST_F(DemoCompetition, EveryEventHasItsPanelsAndRefereeFilledByParticipatingOfficials) {
    const std::set<std::string> judges = NamesIn(competition.members.GridPartJudges, JudgeCol::Name);
    for (int row = 2; row < TimeTable().RowCount(); ++row) {
        SCOPED_TRACE("event " + TimeTable().Cell(TimeTableCol::Code, row));
        const std::vector<std::string> seats = Items(TimeTable().Cell(TimeTableCol::Judge, row));
        const int code = StrToInt(TimeTable().Cell(TimeTableCol::Panels, row));
        const int perPanel = JudgesPerPanel(code), panels = PanelCount(code);
        const bool figures = TimeTable().Cell(TimeTableCol::Event, row) == "0";
        // The new scoring system seats the synchronization judges and their alternate after
        // the two panels, then the four difficulty controllers.
        const bool system2022 = TimeTable().Cell(TimeTableCol::AwardSystem2022, row) == "1";
        const int sync = system2022 ? PanelOfSystem(code) : 0;

        std::vector<int> required;
        if (figures) {
            for (int seat = 0; seat < 4 * perPanel; ++seat) required.push_back(seat);
            required.push_back(4 * perPanel + 1);
        } else {
            required.push_back(1);
            for (int panel = 0; panel < panels; ++panel)
                for (int judge = 0; judge < perPanel; ++judge)
                    required.push_back(6 + panel * (perPanel + 1) + judge);
            for (int judge = 0; judge < sync; ++judge)
                required.push_back(6 + panels * (perPanel + 1) + judge);
        }
        const int routineSeats = system2022 ? panels * (perPanel + 1) + sync + 1 + 10
                                            : panels * (perPanel + 1) + 10;
        ASSERT_EQ(seats.size(), static_cast<size_t>(figures ? 4 * perPanel + 9 : routineSeats));
        for (int seat : required) EXPECT_NE(seats[seat], "") << "seat " << seat + 1;
        for (const std::string& name : seats)
            EXPECT_TRUE(name.empty() || judges.contains(name)) << name;
    }
}

}  // namespace
}  // namespace tw
