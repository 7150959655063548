#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "platform/shell/shell.h"
#include "platform/xls/xls_model.h"
#include "reports/event_choice.h"

// The judges' raw data of a 2022 routine event, laid out as the input sheet of an outside
// judge-evaluation workbook: the competition, the judges of both panels, then one block of rows
// an entry in ranking order with each judge's marks, and formulas that count and check the
// lines. The national sheet names the judges; the federations' sheet gives their federation
// codes and looks each up in a range, "Federations", that the evaluation workbook provides.

namespace tw {

enum class RawDataVariant { National, Federations };

// What the sheet holds, read from the event before it is laid out.
struct RawDataInput {
    RawDataVariant variant = RawDataVariant::National;
    bool a4 = false;
    std::string competition;  // the first title line
    std::string eventTitle;
    std::string day;
    int elements = 0;              // E
    int elementJudgeCount = 5;     // P1: the judges whose marks stand, the others' are 0
    int impressionJudgeCount = 5;  // P2
    struct Judge {
        std::string name;    // as the officials list holds it
        std::string shown;   // as the sheet shows it
        std::string nation;  // the officials page's nation, "-" when not found
    };
    std::array<Judge, 5> elementJudges{};
    std::array<Judge, 5> impressionJudges{};
    struct Entry {
        int resultsRow = 0;  // p
        std::string order;
        std::string name;  // the display name, trimmed
        // The marks of judges 1 to 5: element rows, then the three impression rows; a judge
        // past the panel's count has 0.
        std::vector<std::array<double, 5>> elementMarks;
        std::array<std::array<double, 5>, 3> impressionMarks{};
    };
    std::vector<Entry> entries;
    std::string fileName;  // "ROUTINE - " and the event's title, made safe, ".xls"
};

XlsSheetModel BuildRawDataSheet(const RawDataInput& input);

// The event (asked for unless `current` is given), refused with a message for figures, an
// event not in the timetable and one not under the 2022 system; then its judges and the marks
// of its entries that are neither scratched nor pre-swimmers, best total first. A mark or
// timetable number that is no number throws ConvertError.
std::optional<RawDataInput> ReadRawDataEvent(RawDataVariant variant, Competition& competition,
                                             Ui& ui, const EventPicker& pickEvent,
                                             const EventChoice* current = nullptr);

// The command. Without `current` the event picker is asked and the folder "\Exports\Raw Data\"
// opens at the end; with it, that event is used and the folder stays closed. Figures, an event
// that is not in the timetable and one not under the 2022 system are refused with a message,
// nothing written. A mark or timetable number that is no number throws ConvertError before
// anything is written; a failed save is said and leaves the previous file.
void ExportJudgeRawData(RawDataVariant variant, Competition& competition, Ui& ui, Shell& shell,
                        const EventPicker& pickEvent, const EventChoice* current = nullptr);

inline void ExportJudgeRawDataNational(Competition& competition, Ui& ui, Shell& shell,
                                       const EventPicker& pickEvent,
                                       const EventChoice* current = nullptr) {
    ExportJudgeRawData(RawDataVariant::National, competition, ui, shell, pickEvent, current);
}

inline void ExportJudgeRawDataFederations(Competition& competition, Ui& ui, Shell& shell,
                                          const EventPicker& pickEvent,
                                          const EventChoice* current = nullptr) {
    ExportJudgeRawData(RawDataVariant::Federations, competition, ui, shell, pickEvent, current);
}

}  // namespace tw
