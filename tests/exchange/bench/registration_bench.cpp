// A club's registration of 5,000 swimmers pasted against a master list of 2,000 clubs, with
// automatic registration of figures and solos, beside the least the same work costs: splitting
// the paste into its fields and appending the rows to the three swimmer lists.
#include <benchmark/benchmark.h>

#include "exchange/clipboard_imports.h"

namespace tw {
namespace {

constexpr int kSwimmers = 5000;
constexpr int kClubs = 2000;

// The headings name only the first eight fields; the event type fields that end each swimmer's
// line have none.
std::string Paste() {
    std::string text =
        "Memb #\tFirst Name\tLast Name\tGender\tClub\tCountry\tBirthdate\tAge Group\r\n";
    for (int i = 0; i < kSwimmers; ++i) {
        // Club numbers wrap at kClubs: swimmer 2001 is in "club 1" again, so clubs 0 to 999 get
        // three swimmers and the others two. The master list has "Club 1 Swim Team" for it, so the
        // two texts are not equal.
        text += "M" + std::to_string(i) + "\tfirst" + std::to_string(i) + "\tlast" +
                std::to_string(i) + "\tf\tclub " + std::to_string(i % kClubs) +
                "\tcan\t'2012-01-01\t" + (i % 2 ? "Junior" : "12-U") + "\t1\tTF";
        // Types 0 and 1 are the "1" and "TF" above; from type 2 on, multiples of three get "X" and
        // the others "0".
        for (int type = 2; type < kEventTypeCount; ++type) text += type % 3 ? "\t0" : "\tX";
        text += "\r\n";
    }
    return text;
}

Competition Fresh() {
    Competition competition;
    MembershipFormStore& members = competition.members;
    members.GridAllClubs = StringGrid(ClubCol::Count, 1);
    for (int i = 0; i < kClubs; ++i)
        members.GridAllClubs.SetRow(i + 1,
                                    {"C", "0", "Club " + std::to_string(i) + " Swim Team", ""});
    members.GridPartClubs = StringGrid(ClubCol::Count, 1);
    members.GridAllSwimmers = StringGrid(SwimmerCol::Count, 1);
    members.GridPartSwimmers = StringGrid(SwimmerCol::Count, 1);
    MainFormStore& store = competition.main;
    // The names are those Paste() writes, and the indexes 1 and 2 are the groups of the timetable
    // rows below.
    store.AgeGroupTable[1].name = "Junior";
    store.AgeGroupTable[2].name = "12-U";
    for (const char* event : {"0-6", "1-3", "1-4"})
        for (const char* group : {"1", "2"}) {
            // Taken once, so that the three cells land in the same new row; "0-6" gives event "0"
            // and type "6".
            const int row = store.GridTimeTable.RowCount();
            store.GridTimeTable.SetCell(TimeTableCol::Group, row, group);
            store.GridTimeTable.SetCell(TimeTableCol::Event, row, std::string(1, event[0]));
            store.GridTimeTable.SetCell(TimeTableCol::Type, row, std::string(1, event[2]));
        }
    return competition;
}

const std::vector<std::string> kCountries{"CAN - Canada", "FRA - France", "USA - United States"};

void BM_RegistrationPaste(benchmark::State& state) {
    const std::string paste = Paste();
    for (auto _ : state) {
        state.PauseTiming();
        // The import adds to the competition, so an iteration starts from a new one, built while
        // the clock is stopped.
        Competition competition = Fresh();
        state.ResumeTiming();
        const PasteCounts counts = ImportRegistrationLines(competition, paste, kCountries, true);
        // The paste has 5,001 lines; the count must leave out the heading.
        if (counts.records != kSwimmers) state.SkipWithError("swimmers missing");
    }
}
BENCHMARK(BM_RegistrationPaste)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PasteBaseline(benchmark::State& state) {
    const std::string paste = Paste();
    for (auto _ : state) {
        state.PauseTiming();
        Competition competition = Fresh();
        state.ResumeTiming();
        for (const std::string& line : PastedLines(paste)) {
            std::vector<std::string> row;
            // Fields are numbered from 1: the eight named ones, then one for each event type.
            for (int n = 1; n <= 8 + kEventTypeCount; ++n) row.push_back(PastedField(line, n));
            for (StringGrid* grid :
                 {&competition.members.GridAllSwimmers, &competition.members.GridPartSwimmers,
                  &competition.main.GridCompetitors})
                grid->SetRow(grid->RowCount(), row);
        }
        benchmark::DoNotOptimize(competition.main.GridCompetitors.RowCount());
    }
}
BENCHMARK(BM_PasteBaseline)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace tw
