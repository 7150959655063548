#include "exchange/event_file.h"

#include <array>
#include <charconv>
#include <system_error>

#include "data/competition.h"
#include "data/text_helpers.h"
#include "platform/files/data_path.h"
#include "platform/files/file_read.h"
#include "platform/text/blanks.h"
#include "platform/text/text_file.h"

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

}  // namespace

std::string EventFileName(std::string_view eventText) { return DiskFileName(eventText, ".evt"); }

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
                                         const StringGrid& teams) {
    const std::string name = EventFileName(eventText);
    const std::optional<fs::path> path = JoinSafeName(folder, name);
    const std::string shown = ShownPath(path ? *path : folder / name);
    const Bilingual failed("Failed to create file\r" + shown);
    if (!path) return failed;
    const std::optional<std::string> text = EventFileText(eventText, scoring, teams);
    if (!text) return failed;
    std::error_code error;
    fs::create_directories(folder, error);
    if (automatic && IsFile(*path)) {
        const std::optional<std::string> previous = ReadFileBytes(*path);
        const std::optional<fs::path> kept = JoinSafeName(folder, DiskFileName(eventText, ".evb"));
        if (!previous || !kept || !WriteFileAtomic(*kept, *previous)) return failed;
    }
    if (!WriteFileAtomic(*path, *text)) return failed;
    return std::nullopt;
}

EventFileCheck CheckEventFile(const fs::path& path, std::string_view eventText,
                              const StringGrid& scoring, const StringGrid& teams) {
    EventFileCheck check;
    if (!IsFile(path) || !check.file.Load(path)) {
        check.refusal = Bilingual("Could not find file\r" + ShownPath(path) + "\r" +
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
