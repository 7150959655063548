#pragma once

// A large competition made from the demo one, for the benchmarks: its master lists, participants
// and entries grown to a given size, and saved by the program's own writers into a folder of its
// own. Needs TIDEWELL_DEMO.

#include <filesystem>
#include <functional>
#include <type_traits>
#include <memory>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "data/settings_file.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"

namespace tw::test {

namespace fs = std::filesystem;
using Row = std::vector<std::string>;

// How many of each the competition holds. Members are the master lists' clubs, swimmers,
// coaches and judges; participants the competition's swimmers, coaches and judges.
struct Size {
    int clubs;
    int swimmers;
    int coaches;
    int judges;
    int partClubs;
    int partSwimmers;
    int partCoaches;
    int partJudges;
    int entries;

    int Members() const { return clubs + swimmers + coaches + judges; }
    int Participants() const { return partSwimmers + partCoaches + partJudges; }
};

// 20,000 members, 1,300 participants and 600 entries: a large national championship.
inline constexpr Size kLarge{400, 16000, 2400, 1200, 40, 1100, 140, 60, 600};
constexpr Size Times(Size s, int k) {
    return {s.clubs * k,        s.swimmers * k,    s.coaches * k,    s.judges * k, s.partClubs * k,
            s.partSwimmers * k, s.partCoaches * k, s.partJudges * k, s.entries * k};
}

// The competition files the demo competition starts from; the generated meet replaces the
// content of most of them.
inline constexpr std::string_view kFiles[] = {
    "HavelTidewell.Ini", "MeetInfo.twshavel", "clubs.tws",  "clubcodes.tws",
    "swimmers.tws",      "coaches.tws",       "judges.tws", "figures.tws"};

// A distinct surname for every number below 20^5, in capitals as the lists store them.
inline std::string Surname(int n) {
    static constexpr std::string_view kSyllables[] = {
        "MAC", "BOU", "LE", "DOU", "TH",  "RO",  "GAL", "CAM", "PE",  "FRA",
        "SER", "VI",  "NE", "KEN", "ARS", "LAN", "COR", "MI",  "TRE", "SAU"};
    std::string name;
    for (int i = 0; i < 5; ++i, n /= 20) name += kSyllables[n % 20];
    return name;
}

inline std::string GivenName(int n) {
    static constexpr std::string_view kGiven[] = {
        "Ava",    "Chloe", "Emma",  "Fiona",  "Harper",  "Isla", "Leah",   "Marie",
        "Noemie", "Quinn", "Rowan", "Sophie", "Eleanor", "Lea",  "Camille"};
    return std::string(kGiven[static_cast<size_t>(n) % std::size(kGiven)]);
}

// Members of each kind are numbered apart, so that no two people share a name.
inline constexpr int kCoachNumbers = 1000000;
inline constexpr int kJudgeNumbers = 2000000;

inline std::string PersonName(int n) { return Surname(n) + ", " + GivenName(n); }

class Generator {
public:
    Generator(Competition& competition, const Size& size) : c_(competition), size_(size) {
        for (const AgeGroups& group : c_.main.AgeGroupTable)
            if (group.inUse) levels_.push_back(group.alternateName);
    }

    void Fill() {
        FillClubs();
        FillSwimmers();
        FillCoaches();
        FillJudges();
        FillEntries();
    }

private:
    static std::string ClubName(int n) { return "CLUB " + std::to_string(n) + " ARTISTIC SWIM"; }
    static std::string ClubCode(int n) { return std::to_string(n) + "AS"; }
    static std::string Region(int n) { return std::string(kRegions[n % 5]); }
    const std::string& Level(int n) const {
        return levels_[static_cast<size_t>(n) % levels_.size()];
    }

    // Participant k of `count` among `members`; one in a hundred is missing from the list.
    static int Chosen(int k, int count, int members) {
        return k % 100 == 99 ? members + k : k * (members / count);
    }

    void FillClubs() {
        StringGrid& all = c_.members.GridAllClubs;
        for (int n = 0; all.RowCount() <= size_.clubs; ++n)
            all.SetRow(all.RowCount(), {ClubCode(n), "0", ClubName(n), Region(n)});
        StringGrid& part = c_.members.GridPartClubs;
        for (int n = 0; part.RowCount() <= size_.partClubs; ++n)
            part.SetRow(part.RowCount(), {ClubCode(n), "1", ClubName(n), Region(n)});
    }

    // A row in the order of SwimmerCol, entries and fees left blank.
    Row Swimmer(int n) const {
        Row row{ClubName(n % size_.clubs),
                "0",
                PersonName(n),
                std::to_string(3100000 + n),
                "20" + std::to_string(10 + n % 8) + "-03-14",
                Level(n),
                Level(n),
                "CAN",
                n % 7 == 0 ? "1" : "0"};
        row.resize(SwimmerCol::Count);
        return row;
    }

    void FillSwimmers() {
        StringGrid& all = c_.members.GridAllSwimmers;
        for (int n = 0; all.RowCount() <= size_.swimmers; ++n)
            all.SetRow(all.RowCount(), Swimmer(n));
        StringGrid& part = c_.members.GridPartSwimmers;
        for (int k = 0; part.RowCount() <= size_.partSwimmers; ++k) {
            Row row = Swimmer(Chosen(k, size_.partSwimmers, size_.swimmers));
            row[SwimmerCol::Participating].assign(1, '1');
            // Everyone swims the figures; every second, third and fourth swimmer a routine too.
            for (int type = 0; type < 4; ++type) {
                const bool entered = type == 0 || k % (type + 1) == 0;
                row[SwimmerCol::FirstEntryFlag + type].assign(1, entered ? '1' : '0');
            }
            row[SwimmerCol::FeeFlags].assign(20, '0');
            swimmerNames_.push_back(row[SwimmerCol::Name]);
            part.SetRow(part.RowCount(), std::move(row));
        }
    }

    // A row in the order of CoachCol.
    Row Coach(int n) const {
        Row row{ClubName(n % size_.clubs),   "0",          PersonName(kCoachNumbers + n),
                std::to_string(5100000 + n), "1984-05-19", "Coach",
                "Competition Development",   "CAN",        "0"};
        row.resize(CoachCol::Count);
        row[CoachCol::ListField15] = Region(n);
        row[CoachCol::Certification] = "CC-" + std::to_string(4400000 + n);
        return row;
    }

    void FillCoaches() {
        StringGrid& all = c_.members.GridAllCoaches;
        for (int n = 0; all.RowCount() <= size_.coaches; ++n) all.SetRow(all.RowCount(), Coach(n));
        StringGrid& part = c_.members.GridPartCoaches;
        for (int k = 0; part.RowCount() <= size_.partCoaches; ++k) {
            Row row = Coach(Chosen(k, size_.partCoaches, size_.coaches));
            row[CoachCol::Participating].assign(1, '1');
            coachNames_.push_back(row[CoachCol::Name]);
            part.SetRow(part.RowCount(), std::move(row));
        }
    }

    Row Judge(int n) const { return {"0", "0", PersonName(kJudgeNumbers + n), Region(n)}; }

    void FillJudges() {
        StringGrid& all = c_.members.GridAllJudges;
        for (int n = 0; all.RowCount() <= size_.judges; ++n) all.SetRow(all.RowCount(), Judge(n));
        StringGrid& part = c_.members.GridPartJudges;
        for (int k = 0; part.RowCount() <= size_.partJudges; ++k) {
            Row row = Judge(Chosen(k, size_.partJudges, size_.judges));
            row[JudgeCol::Participating].assign(1, '1');
            part.SetRow(part.RowCount(), std::move(row));
        }
    }

    // Copies of the demo's entries and coach cards, each with swimmers and a coach of its own.
    void FillEntries() {
        StringGrid& entries = c_.main.GridTeamComposition;
        StringGrid& sheets = c_.main.GridTeamSheets;
        const int templates = entries.RowCount() - 1;
        for (int e = templates; e < size_.entries; ++e) {
            const int from = 1 + e % templates;
            Row entry = entries.Row(from);
            Row sheet = sheets.Row(from);
            entry[EntryCol::Order] = std::to_string(1 + e / templates);
            entry[EntryCol::Club] = ClubName(e % size_.clubs);
            std::string swimmers = ";";
            for (int s = 0; s < 1 + e % 4; ++s)
                swimmers +=
                    swimmerNames_[(static_cast<size_t>(e) * 4 + s) % swimmerNames_.size()] + ";";
            entry[EntryCol::Swimmers] = swimmers;
            entry[EntryCol::Coaches] =
                ";" + coachNames_[static_cast<size_t>(e) % coachNames_.size()] + ";";
            for (int col = EntryCol::Group; col <= EntryCol::Instance; ++col)
                sheet[col] = entry[col];
            entries.SetRow(entries.RowCount(), std::move(entry));
            sheets.SetRow(sheets.RowCount(), std::move(sheet));
        }
    }

    static constexpr std::string_view kRegions[] = {"NS", "NB", "PE", "QC", "ON"};

    Competition& c_;
    Size size_;
    std::vector<std::string> levels_;
    std::vector<std::string> swimmerNames_;
    std::vector<std::string> coachNames_;
};

// What `make(key)` makes, made the first time `key` is asked for and kept for the program's run:
// a benchmark's fixture of one size, made outside the timing. Each call's lambda has a store of
// its own.
template <typename Make>
auto& MadeOnce(int key, Make make) {
    using Made = std::remove_reference_t<decltype(*make(key))>;
    static std::map<int, std::unique_ptr<Made>> made;
    std::unique_ptr<Made>& kept = made[key];
    if (!kept) kept = make(key);
    return *kept;
}

// A data folder holding a generated competition of `size`, written by the program's own
// writers: the demo competition opened, grown to that size, changed by `adjust` and saved.
class GeneratedCompetition {
public:
    explicit GeneratedCompetition(const Size& size,
                                  const std::function<void(Competition&)>& adjust = {}) {
        for (std::string_view file : kFiles)
            fs::copy_file(fs::path(TIDEWELL_DEMO) / file, folder_.Path() / file);
        Competition competition;
        competition.main.DataFolder = folder_.Path();
        ScriptedUi ui;
        if (LoadCompetition(competition, ui, 1920).outcome != LoadOutcome::Loaded)
            error_ = "the demo competition did not open";
        Generator(competition, size).Fill();
        if (adjust) adjust(competition);
        if (!SaveCompetition(competition, ui, true))
            error_ = "the generated competition was not saved";
        if (!ui.Messages().empty()) error_ = "a message was shown: " + ui.Messages().front().text;
        for (const auto& entry : fs::directory_iterator(folder_.Path()))
            if (entry.path().extension() == ".backup") fs::remove(entry.path());
    }

    const fs::path& Folder() const { return folder_.Path(); }
    const std::string& Error() const { return error_; }

private:
    TempFolder folder_;
    std::string error_;
};

}  // namespace tw::test
