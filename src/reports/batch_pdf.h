#pragma once

#include <string>
#include <string_view>

// The batch of PDF files the "Generate PDF Documents" submenu writes: one file per event of
// the timetable or per club, without previews.

namespace tw {

// What a run writes, as the submenu's items give it.
namespace PdfBatchMode {
enum : int {
    Summary = 1,
    Detailed = 2,
    StartLists = 3,
    Championship = 4,
    EntryLists = 5,
    EntryListsWithCoaches = 6,
    CoachesSummaryByClub = 7,
    CoachCardsByClub = 8,
};
}  // namespace PdfBatchMode

// The round type of a figures round, whose start list has no coaches.
inline constexpr int kFiguresRound = 6;

// The file a per-event mode writes for the event of title `title` (already through
// SafeFileName) and round type `round`: "Summary 12_and_Under_Solo.pdf" and the like.
std::string PdfBatchFileName(int mode, std::string_view title, int round);

}  // namespace tw
