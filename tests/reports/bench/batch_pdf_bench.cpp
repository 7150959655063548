/*
 * Times one batch run that writes the start lists of a generated meet into a temporary folder.
 * Meet fills the competition's settings, timetable and entries before the timed loop, so building
 * the data is not measured. Each pass then creates a scripted UI and a report engine over that
 * shared competition, with a host that ignores previews, progress and notices.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "reports/batch_pdf.h"
#include "reports/report_engine.h"

// The start lists of a whole meet written as PDF files in one batch: 60 events of 20 entries
// each (1,200 entries of one to eight swimmers), each list built, laid out, drawn and written
// atomically. Goal: under 30 s for the meet.

namespace tw {
namespace {

// PrintedAt returns a fixed time, so the printed stamp does not change from run to run.
class QuietHost : public ReportHost {
public:
    void Preview(const ReportLayout&, CodePage) override {}
    void SetClipboard(std::string_view) override {}
    void Progress(int, int) override {}
    void Notice(std::string_view) override {}
    std::string PrintedAt() override { return "2024-03-07 10:00"; }
};

// Ten groups, three event types and two rounds give the 60 events.
void Meet(Competition& competition, const std::filesystem::path& folder) {
    MainFormStore& store = competition.main;
    store.DataFolder = folder;
    FillNameTables(store, true, 0);
    CompetitionSettings& s = store.Settings;
    s.Title1 = "Spring Invitational";
    s.Title2 = "Harbour Pool";
    s.Start = "2024-03-07";
    s.End = "2024-03-09";
    StringGrid& timetable = store.GridTimeTable;
    StringGrid& entries = store.GridTeamComposition;
    // SetRow at RowCount() appends, so starting from a single row puts the first entry in row 1.
    entries = StringGrid(EntryCol::Count, 1);
    int event = 0;
    for (int group = 1; group <= 10; ++group) {
        store.AgeGroupTable[group].inUse = true;
        for (int type : {1, 2, 3}) {
            for (int round : {1, 2}) {
                std::vector<std::string> row(TimeTableCol::Count);
                row[TimeTableCol::Code] = "E" + std::to_string(++event);
                row[TimeTableCol::Day] = "2024-03-07";
                row[TimeTableCol::Start] = "09:00";
                row[TimeTableCol::Group] = std::to_string(group);
                row[TimeTableCol::Event] = std::to_string(type);
                row[TimeTableCol::Type] = std::to_string(round);
                row[TimeTableCol::Panels] = "11";
                row[TimeTableCol::MergeGroup] = "0";
                row[TimeTableCol::Judge] = "^Recorder, Chief^Referee, Rita^Assistant, Al";
                timetable.SetRow(timetable.RowCount(), row);
                const int swimmers = type == 1 ? 1 : type == 2 ? 2 : 8;
                for (int order = 1; order <= 20; ++order) {
                    std::vector<std::string> entry(EntryCol::Count);
                    entry[EntryCol::Group] = std::to_string(group);
                    entry[EntryCol::Event] = std::to_string(type);
                    entry[EntryCol::Round] = std::to_string(round);
                    entry[EntryCol::Order] = std::to_string(order);
                    // The remainder spreads the 20 entries over seven clubs, Club 0 to Club 6;
                    // orders 7 and 14 fall to Club 0.
                    entry[EntryCol::Club] = "Club " + std::to_string(order % 7);
                    entry[EntryCol::Status] = "OK";
                    // Names sit between semicolons, with one at both ends: order 3 of a type 2
                    // event gives ";Swimmer3, Name0;Swimmer3, Name1;".
                    std::string members = ";";
                    for (int m = 0; m < swimmers; ++m)
                        members +=
                            "Swimmer" + std::to_string(order) + ", Name" + std::to_string(m) + ";";
                    entry[EntryCol::Swimmers] = members;
                    entry[EntryCol::Coaches] = ";Coach, Cara;";
                    entries.SetRow(entries.RowCount(), entry);
                }
            }
        }
    }
}

void StartListsOfAMeet(benchmark::State& state) {
    TempFolder folder;
    Competition competition;
    Meet(competition, folder.Path());
    QuietHost host;
    for (auto _ : state) {
        // The queued answer belongs to this pass, so the UI is created anew inside the loop.
        ScriptedUi ui;
        ui.QueueAnswer(Answer::Yes);  // with judges
        ReportEngine engine(competition, ui, host);
        engine.GeneratePdfDocuments(PdfBatchMode::StartLists);
        // Exactly one message is expected from a batch; any other count marks the benchmark as
        // failed.
        if (ui.Messages().size() != 1) state.SkipWithError("an event was not written");
    }
}
// A fixed count of one stops the library from repeating the batch until its timing settles.
BENCHMARK(StartListsOfAMeet)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace tw

BENCHMARK_MAIN();
