// Reading a registration file of 32 MB, the most the reader accepts: a UTF-8 file of accented
// participants, and one line of "é" from end to end, which folds letter after letter.
#include <benchmark/benchmark.h>

#include <string>

#include "entries/registration_file.h"

namespace tw {
namespace {

std::string AccentedFile() {
    std::string file = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<DATA><EVENT_INFO></EVENT_INFO>"
                       "<PARTICIPANTS>\n";
    for (int i = 0; file.size() < kMaxRegistrationBytes - 400; ++i) {
        file += "<PARTICIPANT><ROLE>Swimmer</ROLE><LAST_NAME>B\xC3\xA9rub\xC3\xA9-" +
                std::to_string(i) +
                "</LAST_NAME><FIRST_NAME>Am\xC3\xA9lie \xC3\x89lo\xC3\xAFse</FIRST_NAME><ID>" +
                std::to_string(i) + "</ID><CLUB_NAME>Club de Qu\xC3\xA9" "bec</CLUB_NAME>"
                "<DISCIPLINE>FIGURES</DISCIPLINE></PARTICIPANT>\n";
    }
    return file + "</PARTICIPANTS></DATA>\n";
}

void BM_ReadRegistrationFile32MB(benchmark::State& state) {
    const std::string file = AccentedFile();
    for (auto _ : state) {
        const RegistrationReading reading = ReadRegistration(file, false);
        if (!reading.found) state.SkipWithError("not a registration");
        benchmark::DoNotOptimize(reading.staging.people.RowCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadRegistrationFile32MB)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FoldOneLineOf32MB(benchmark::State& state) {
    std::string line;
    while (line.size() < kMaxRegistrationBytes) line += "\xC3\xA9";
    for (auto _ : state) benchmark::DoNotOptimize(FoldUtf8ToLatin1(line));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
}
BENCHMARK(BM_FoldOneLineOf32MB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tw
