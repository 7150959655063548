#include "exchange/event_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

#include "data/competition.h"
#include "data/text_helpers.h"
#include "platform/files/data_path.h"
#include "platform/files/file_read.h"
#include "platform/text/blanks.h"
#include "platform/text/text_file.h"
#include "scoring/scoring_session.h"

namespace fs = std::filesystem;

namespace tw {

namespace {

struct EntryKey {
    std::string_view key;
    int col;
};

// The entry cells carried, in the file's order, with their columns of GridTeamComposition.
constexpr std::array<EntryKey, 20> kEntryKeys = {{
    {"TeamScoresP1", 17},      {"TeamScoresP2", 18},      {"TeamScoresP3", 19},
    {"TeamScoresP4", 20},      {"TeamScoresObserver", 21}, {"TeamDeckTime", 22},
    {"TeamRoutineTime", 23},   {"TeamPenalty1", 24},      {"TeamPenalty2", 25},
    {"TeamCarryOverPoints", 26}, {"Team_Points", 27},     {"TeamPenalty3", 28},
    {"TeamPenalty4", 29},      {"TeamPoints1", 30},       {"TeamPoints2", 31},
    {"TeamPoints3", 32},       {"TeamPoints4", 33},       {"TeamChamps", 35},
    {"TeamChampsRank", 36},    {"TeamWalkOnTime", 37},
}};

// The entry row a scoring row links to (its column 0), when it is one.
std::optional<int> EntryRow(const StringGrid& scoring, int row, const StringGrid& teams) {
    const std::string_view text = TrimView(scoring.Cell(0, row));
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value >= teams.RowCount()) {
        return std::nullopt;
    }
    return value;
}

std::string DataKey(int row, int col) {
    return "Data" + std::to_string(row) + "-" + std::to_string(col);
}

// How the program reads a carried cell later on.
enum class CellForm {
    Number,  // a score, total, penalty or points: blank (nothing yet) or a number
    Items,   // numbers separated by ";": one per line of the row, or per element
    Marks,   // a score string: every judge's field and each of its "^" sub-fields
    // The fourth panel's score string, or under the 2022 rules the n DDs of the card followed by
    // the 3 n verdicts of its elements: a field's first sub-field, or its first quarter.
    MarksOrDifficulties,
    JudgeMarks,  // a judge's column: a field of each line, "^" between its sub-fields
    Rank,        // "3", or the routine rank "/" the overall rank
    Time,        // "2:35", "0:00.0"
};

// The value of a number written as the program writes one: an optional minus, at most
// `wholeDigits` digits, and an optional point with at most six digits after it; no exponent, no
// comma, no blanks inside. None for any other text.
std::optional<long double> PlainNumber(std::string_view text, bool signedNumber,
                                       size_t wholeDigits) {
    text = TrimView(text);
    if (signedNumber && text.starts_with('-')) text.remove_prefix(1);
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    const auto digits = [](std::string_view part) {
        return part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (whole.empty() || whole.size() > wholeDigits || fraction.size() > 6 || !digits(whole) ||
        !digits(fraction) || (point != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    long double value = 0;
    for (const char c : whole) value = value * 10 + (c - '0');
    long double scale = 1;
    for (const char c : fraction) value += (c - '0') * (scale /= 10);
    return value;
}

// A score, total, penalty or points: blank (nothing yet) or a number a meet can reach.
bool IsNumber(std::string_view text) {
    return TrimView(text).empty() || PlainNumber(text, true, 9).has_value();
}

// A judge's mark as a typed one is read, 0 to 10, or a judge's count of errors (a whole number
// of at most two digits); blank when the judge gave none.
bool IsMark(std::string_view text) {
    if (TrimView(text).empty()) return true;
    const std::optional<long double> value = PlainNumber(text, false, 2);
    return value && (*value <= 10 || TrimView(text).find('.') == std::string_view::npos);
}

// The DD of an element under the 2022 rules: blank or 0 up to 99.999.
bool IsDifficulty(std::string_view text) {
    return TrimView(text).empty() || PlainNumber(text, false, 2).has_value();
}

// What a judge's column of the scoring grid shows: marks, averages and weighted counts, none
// negative.
bool IsJudgeValue(std::string_view text) {
    return TrimView(text).empty() || PlainNumber(text, false, 3).has_value();
}

// Every piece of `text` between `separator`s passes `check`.
template <typename Check>
bool EachPiece(std::string_view text, char separator, Check check) {
    while (true) {
        const size_t end = text.find(separator);
        if (!check(text.substr(0, end))) return false;
        if (end == std::string_view::npos) return true;
        text.remove_prefix(end + 1);
    }
}

bool IsWholeNumber(std::string_view text) {
    text = TrimView(text);
    return !text.empty() && text.size() <= 9 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

bool Reads(CellForm form, std::string_view text) {
    switch (form) {
        case CellForm::Number:
            return IsNumber(text);
        case CellForm::Items:
            return EachPiece(text, ';', IsNumber);
        case CellForm::Marks:
            return EachPiece(text, ';', [](std::string_view field) {
                return EachPiece(field, '^', IsMark);
            });
        case CellForm::JudgeMarks:
            return EachPiece(text, ';', [](std::string_view field) {
                return EachPiece(field, '^', IsJudgeValue);
            });
        case CellForm::MarksOrDifficulties:
            return EachPiece(text, ';', [](std::string_view field) {
                if (field.ends_with('^')) field.remove_suffix(1);
                const auto subFields = std::ranges::count(field, '^') + 1;
                const bool difficulties = subFields % 4 == 0;
                auto numbers = difficulties ? subFields / 4 : 1;
                return EachPiece(field, '^', [&](std::string_view value) {
                    return numbers-- <= 0 || (difficulties ? IsDifficulty(value) : IsMark(value));
                });
            });
        case CellForm::Rank: {
            if (TrimView(text).empty()) return true;
            const size_t slash = text.find('/');
            return IsWholeNumber(text.substr(0, slash)) &&
                   (slash == std::string_view::npos || IsWholeNumber(text.substr(slash + 1)));
        }
        case CellForm::Time: {
            text = TrimView(text);
            return text.empty() ||
                   (text.size() <= 12 &&
                    text.find_first_not_of("0123456789:.") == std::string_view::npos &&
                    text.find_first_of("0123456789") != std::string_view::npos &&
                    std::ranges::count(text, ':') <= 1 && std::ranges::count(text, '.') <= 1);
        }
    }
    return true;
}

// The form of each carried entry cell, by column of GridTeamComposition.
std::optional<CellForm> EntryCellForm(int col) {
    switch (col) {
        case EntryCol::Panel1Marks:
        case EntryCol::Panel2Marks:
        case EntryCol::Panel3Marks:
        case EntryCol::ObserverMarks:
            return CellForm::Marks;
        case EntryCol::Panel4Marks:  // the fourth panel, or the DDs and verdicts of the cards
            return CellForm::MarksOrDifficulties;
        case EntryCol::DeckTime:
        case EntryCol::RoutineTime:
        case EntryCol::WalkOnTime:
            return CellForm::Time;
        case EntryCol::Penalty1:
        case EntryCol::Penalty2:
        case EntryCol::Penalty3:
        case EntryCol::Penalty4:
        case EntryCol::CarriedPoints:
        case EntryCol::Score:
        case EntryCol::ChampionshipTotal:
            return CellForm::Number;
        case EntryCol::Panel1Points:
        case EntryCol::Panel2Points:
        case EntryCol::Panel3Points:
        case EntryCol::Panel4Points:
            return CellForm::Items;
        case EntryCol::ChampionshipRank:
            return CellForm::Rank;
        default:
            return std::nullopt;
    }
}

// The form of a scoring-grid column read later as numbers, in a grid of `cols` columns.
std::optional<CellForm> ScoringCellForm(int col, int cols) {
    const int judges = cols - ScoringCol::Count(0);
    if (col == ScoringCol::Rank) return CellForm::Rank;
    if (col == ScoringCol::CarriedPoints) return CellForm::Number;
    if (judges < 0) return std::nullopt;
    if (col >= ScoringCol::FirstJudge && col < ScoringCol::FirstJudge + judges)
        return CellForm::JudgeMarks;
    if (col == ScoringCol::Routine(judges) || col == ScoringCol::Championship(judges))
        return CellForm::Number;
    if (col == ScoringCol::JudgeTotals(judges) || col == ScoringCol::Totals(judges) ||
        col == ScoringCol::Penalties(judges))
        return CellForm::Items;
    return std::nullopt;
}

// The entry and the cell, "Entry 2: Swimmer 2\rTeamPenalty12=abc", of the first cell that the
// import would take and the program could not read later.
std::optional<std::string> FirstUnreadableCell(const EventFileCheck& check,
                                               const StringGrid& scoring) {
    const int cols = std::min(check.cols, scoring.ColCount());
    for (int r = 1; r < check.rows; ++r) {
        std::optional<std::string> bad;
        for (int c = 1; c < cols && !bad; ++c) {
            const std::optional<CellForm> form = ScoringCellForm(c, scoring.ColCount());
            const std::string key = DataKey(r, c);
            const std::string text = check.file.ReadString("Data", key, "0");
            if (form && !Reads(*form, text)) bad = key + "=" + text;
        }
        for (const EntryKey& entry : kEntryKeys) {
            if (bad) break;
            const std::optional<CellForm> form = EntryCellForm(entry.col);
            const std::string key = std::string(entry.key) + std::to_string(r);
            const std::string text = check.file.ReadString("Data", key, "");
            if (form && !Reads(*form, text)) bad = key + "=" + text;
        }
        if (bad) {
            std::string name = check.file.ReadString("Data", DataKey(r, ScoringCol::Name), "");
            if (TrimView(name).empty()) name = scoring.Cell(ScoringCol::Name, r);
            return "Entry " + std::to_string(r) + ": " + name + "\r" + *bad;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string EventFileName(std::string_view eventText, CodePage codePage) {
    return DiskFileName(eventText, ".evt", codePage);
}

std::optional<std::string> EventFileText(std::string_view eventText, const StringGrid& scoring,
                                         const StringGrid& teams) {
    std::vector<std::string> lines = {"[General]",
                                      "Version=" + std::string(kProgramVersion),
                                      "EventName=" + std::string(eventText),
                                      "Rows=" + std::to_string(scoring.RowCount()),
                                      "Cols=" + std::to_string(scoring.ColCount()),
                                      "[Data]"};
    for (int r = 1; r < scoring.RowCount(); ++r) {
        for (int c = 0; c < scoring.ColCount(); ++c) {
            lines.push_back(DataKey(r, c) + "=" + scoring.Cell(c, r));
        }
        const std::optional<int> entry = EntryRow(scoring, r, teams);
        if (!entry) return std::nullopt;
        for (const EntryKey& key : kEntryKeys) {
            lines.push_back(std::string(key.key) + std::to_string(r) + "=" +
                            teams.Cell(key.col, *entry));
        }
    }
    return JoinTextLines(lines);
}

std::optional<Bilingual> ExportEventFile(const fs::path& folder, bool automatic,
                                         std::string_view eventText, const StringGrid& scoring,
                                         const StringGrid& teams, CodePage codePage) {
    const std::string name = EventFileName(eventText, codePage);
    const std::optional<fs::path> path = JoinSafeName(folder, name);
    const std::string shown = ShownPath(path ? *path : folder / name, codePage);
    const Bilingual failed("Failed to create file\r" + shown);
    if (!path) return failed;
    const std::optional<std::string> text = EventFileText(eventText, scoring, teams);
    if (!text) return failed;
    std::error_code error;
    fs::create_directories(folder, error);
    // A file that could not be read or written is named with the system's reason.
    const auto failedWith = [&](const FileResult& result) {
        return Bilingual("Failed to create file\r" + ShownPath(result.file, codePage) + "\r" +
                         result.Reason());
    };
    if (automatic && IsFile(*path)) {
        int unread = 0;
        const std::optional<std::string> previous = ReadFileBytes(*path, &unread);
        if (!previous) return failedWith({unread, *path});
        const std::optional<fs::path> kept =
            JoinSafeName(folder, DiskFileName(eventText, ".evb", codePage));
        if (!kept) return failed;
        if (const FileResult written = WriteFileAtomic(*kept, *previous); !written)
            return failedWith(written);
    }
    if (const FileResult written = WriteFileAtomic(*path, *text); !written)
        return failedWith(written);
    return std::nullopt;
}

EventFileCheck CheckEventFile(const fs::path& path, std::string_view eventText,
                              const StringGrid& scoring, const StringGrid& teams,
                              CodePage codePage) {
    EventFileCheck check;
    if (!IsFile(path) || !check.file.Load(path)) {
        check.refusal = Bilingual("Could not find file\r" + ShownPath(path, codePage) + "\r" +
                                  "Please ensure you have selected the correct event and the "
                                  "file is in the Imports\\Events folder");
        return check;
    }
    const std::string version = check.file.ReadString("General", "Version", "");
    if (TrimView(version) != kProgramVersion) {
        check.refusal = Bilingual(
            "Sorry, this event file was not created with the same version of the software.\r"
            "Import is not possible\rYour Version: " +
            version + "\r" + "My Version: " + std::string(kProgramVersion));
        return check;
    }
    if (check.file.ReadString("General", "EventName", "") != eventText) {
        check.refusal = Bilingual(
            "Sorry, this event file does not match the current event.\rImport is not possible");
        return check;
    }
    check.rows = check.file.ReadInteger("General", "Rows", 0);
    check.cols = check.file.ReadInteger("General", "Cols", 0);
    if (check.rows <= 0 || check.cols <= 0) {
        check.refusal = Bilingual("Sorry, no data to import.\rImport is not possible");
        return check;
    }
    bool fits = check.rows <= scoring.RowCount();
    for (int r = 1; fits && r < check.rows; ++r) fits = EntryRow(scoring, r, teams).has_value();
    if (!fits) {
        check.refusal = Bilingual(
            "we ran into trouble. Double check that both events are the same size\r" +
            std::to_string(check.rows - 1));
        return check;
    }
    if (std::optional<std::string> bad = FirstUnreadableCell(check, scoring)) {
        check.refusal = Bilingual(
            "Sorry, this event file holds a cell that is not what it should be.\r"
            "Import is not possible\r" + *bad);
        return check;
    }
    for (int r = 1; r < check.rows && !check.differentName && scoring.ColCount() > 2; ++r) {
        if (TrimView(check.file.ReadString("Data", DataKey(r, 2), "")) !=
            TrimView(scoring.Cell(2, r))) {
            check.differentName = r;
        }
    }
    return check;
}

Bilingual DifferentNameQuestion(const EventFileCheck& check, const StringGrid& scoring) {
    const int r = check.differentName.value_or(1);
    return Bilingual("The entries of this file differ from those of the event, first in row " +
                     std::to_string(r) + ":\r" + check.file.ReadString("Data", DataKey(r, 2), "") +
                     "\r" + scoring.Cell(2, r) + "\rPress OK to import the scores by position");
}

void ApplyEventFile(const EventFileCheck& check, StringGrid& scoring, StringGrid& teams) {
    const int cols = std::min(check.cols, scoring.ColCount());
    for (int r = 1; r < check.rows; ++r) {
        for (int c = 1; c < cols; ++c) {
            scoring.SetCell(c, r, check.file.ReadString("Data", DataKey(r, c), "0"));
        }
        const std::optional<int> entry = EntryRow(scoring, r, teams);
        if (!entry) continue;  // CheckEventFile refuses such a file
        for (const EntryKey& key : kEntryKeys) {
            teams.SetCell(key.col, *entry,
                          check.file.ReadString("Data", std::string(key.key) + std::to_string(r), ""));
        }
    }
}

}  // namespace tw
