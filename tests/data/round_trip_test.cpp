#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>

#include "data/settings_file.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "support/expected_files.h"

// A saved competition is a fixed point: opening it and saving it again writes the same bytes.
// Whatever the first opening makes of a folder, from the second save on nothing may change, or
// each save would drift a little further from what the operator entered.

namespace tw {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = TIDEWELL_FIXTURES;

struct Folder {
    const char* name;
    std::function<void(const fs::path& data)> fill;

    friend void PrintTo(const Folder& folder, std::ostream* out) { *out << folder.name; }
};

void CopyFolder(const fs::path& from, const fs::path& data) {
    fs::copy(from, data, fs::copy_options::recursive);
}

void CopySettings(const fs::path& data) {
    WriteBytes(data / "HavelTidewell.Ini",
               WithDataFolder(ReadBytes(kFixtures / "settings" / "complete.ini"), data));
}

const Folder kFolders[] = {
    {"NewCompetition", [](const fs::path&) {}},
    {"Demo", [](const fs::path& data) { CopyFolder(TIDEWELL_DEMO, data); }},
    {"Settings", CopySettings},
    {"MeetInfo", [](const fs::path& data) { CopyFolder(kFixtures / "meet_info", data); }},
    {"FiguresList", [](const fs::path& data) { CopyFolder(kFixtures / "figures", data); }},
    {"WholeMeet",
     [](const fs::path& data) {
         CopyFolder(kFixtures / "meet_info", data);
         CopyFolder(kFixtures / "figures", data);
         CopySettings(data);
     }},
};

class RoundTrip : public testing::TestWithParam<Folder> {
protected:
    // Opens the competition afresh, as the next start of the program does, and saves it.
    void OpenAndSave() {
        Competition competition;
        competition.main.DataFolder = folder.Path();
        // A folder without a settings file is a new competition: its details are taken as
        // proposed.
        const LoadResult loaded = LoadCompetition(competition, ui, 1920,
                                                  [](CompetitionDetails&) { return true; });
        ASSERT_NE(loaded.outcome, LoadOutcome::Cancelled);
        ASSERT_TRUE(SaveCompetition(competition, ui, true));
    }

    TempFolder folder;
    ScriptedUi ui;
};

// The backups are left out: each holds the file as it was before the save, and the first save
// may rightly have changed what the folder came with.
Snapshot WithoutBackups(Snapshot files) {
    std::erase_if(files, [](const auto& file) { return file.first.ends_with(".backup"); });
    return files;
}

std::set<std::string> Names(const Snapshot& files) {
    std::set<std::string> names;
    for (const auto& [name, bytes] : files) names.insert(name);
    return names;
}

TEST_P(RoundTrip, ASavedCompetitionSavesAgainByteForByte) {
    GetParam().fill(folder.Path());

    ASSERT_NO_FATAL_FAILURE(OpenAndSave());
    const Snapshot first = TakeSnapshot(folder.Path());
    ASSERT_NO_FATAL_FAILURE(OpenAndSave());
    const Snapshot second = TakeSnapshot(folder.Path());

    const Snapshot before = WithoutBackups(first), after = WithoutBackups(second);
    EXPECT_EQ(Names(after), Names(before));
    for (const auto& [name, bytes] : after) {
        if (before.contains(name)) {
            EXPECT_EQ(FirstDifference(bytes, before.at(name)), "") << name;
        }
    }
    EXPECT_TRUE(ui.Faults().empty());
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RoundTrip, testing::ValuesIn(kFolders),
                         [](const testing::TestParamInfo<Folder>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tw
