#include "data/settings_file.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include "data/check_list_tasks.h"
#include "data/competition_files.h"
#include "data/competitor_views.h"
#include "data/dictionary.h"
#include "data/figures_list.h"
#include "data/grid_sort.h"
#include "data/master_lists.h"
#include "data/meet_info.h"
#include "data/member_grids.h"
#include "data/name_tables.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/files/data_path.h"
#include "platform/files/file_read.h"
#include "platform/ini/ini_file.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// Mode 6 once named its first four AWD tiers "Extra 1" to "Extra 4"; files of that time keep
// them under those names.
constexpr int kUsaAgeGroupMode = 6;
constexpr int kFormerAwdTiers = 4;

constexpr std::string_view kNoFigures = "^0.0\t^0.0\t^0.0\t^0.0";

// The check list's keys by column, and the timetable's columns in the order the file lists them.
constexpr std::array<std::string_view, CheckListCol::Count> kTaskKeys{"Complete", "Date", "Task",
                                                                      "Fixed"};
// clang-format off
constexpr std::array<int, TimeTableCol::Count> kTimeLineFileOrder = [] {
    using namespace TimeTableCol;
    return std::array<int, Count>{{
        Code, Day, Start, Group, Event, Type, Panels, FiguresCount, SecondsDeck,
        SecondsWalkOn, MinutesRoutine, SecondsRoutine, MinutesBreak, SecondsBreak,
        CarryOverCode, CarryOverPercent, TextOption, MergeGroup, Judge, ReportingName,
        CarryOverFigures, AwardSystem2022, DTCCount, Tech1, Tech2, Tech3, Factor1, Factor2,
        Factor3, Factor4, Factor5, Factor6, PanelSystem3, Free1, Free2, Free3, TechR1,
        TechR2, TechR3, Element1, Element2, Element3, Element4, Element5,
        CustomFiguresTitles, Panel1, Panel2, Panel3, Panel4, EventStatus}};
}();
// clang-format on

// A setting stored under a key of its own: a text as it is, a number in decimal, a flag as "1"
// or "0" (read back as set only by the value 1).
using TextField = std::string CompetitionSettings::*;
using IntField = int CompetitionSettings::*;
using FlagField = bool CompetitionSettings::*;

struct SettingKey {
    std::string_view key;
    std::variant<TextField, IntField, FlagField> field;
};

using S = CompetitionSettings;

// What the operator gives a new competition.
const SettingKey kCompetitionKeys[] = {
    {"Start", &S::Start},   {"End", &S::End},   {"Title1", &S::Title1},
    {"Title2", &S::Title2}, {"Pool", &S::Pool}, {"Location", &S::Location},
};

// The rest of [General], after FirstUse.
const SettingKey kGeneralKeys[] = {
    {"CountryMode", &S::CountryMode},
    {"OtherLanguage", &S::OtherLanguage},
    {"ShortName", &S::ShortName},
    {"Language", &S::Language},
    {"Instances", &S::Instances},
    {"ManualFigures", &S::ManualFigures},
    {"ReserveMedals", &S::ReserveMedals},
    {"AutoTeamPenalty", &S::AutoTeamPenalty},
    {"ReportwithAlternate", &S::ReportwithAlternate},
    {"ReportwithScorer", &S::ReportwithScorer},
    {"ReportwithChiefJudge", &S::ReportwithChiefJudge},
    {"ReportJudgeNation", &S::ReportJudgeNation},
    {"ReportNumericDate", &S::ReportNumericDate},
    {"ReportShortNames", &S::ReportShortNames},
    {"ReportShowExhibition", &S::ReportShowExhibition},
    {"PageSize", &S::PageSize},
    {"ReportShowVisitors", &S::ReportShowVisitors},
    {"ReportShowBirthdate", &S::ReportShowBirthdate},
    {"ReportShowAgeGroup", &S::ReportShowAgeGroup},
    {"ReportBirthYear", &S::ReportBirthYear},
    {"ReportShowPointsBehind", &S::ReportShowPointsBehind},
    {"ReportShowDD", &S::ReportShowDD},
    {"AgeGroupMode", &S::AgeGroupMode},
    {"ScoringRules", &S::ScoringRules},
    {"ScoringMethodFigures", &S::ScoringMethodFigures},
    {"ScoringMethodRoutines", &S::ScoringMethodRoutines},
    {"HideSwimmers", &S::HideSwimmers},
    {"HideFeedback", &S::HideFeedback},
    {"NoDeductions", &S::NoDeductions},
};

const SettingKey kPrinterKeys[] = {
    {"Top", &S::PrinterTop},          {"Bottom", &S::PrinterBottom},
    {"LineHeight", &S::LineHeight},   {"OutputFormat", &S::OutputFormat},
    {"ReportStyle", &S::ReportStyle}, {"ReportStyleFooter", &S::ReportStyleFooter},
};

template <typename... F>
struct Overloaded : F... {
    using F::operator()...;
};

std::string Numbered(std::string_view key, int n) { return std::string(key) + std::to_string(n); }

std::string DaysFromToday(int days) {
    return FormatDateFile(Date{std::chrono::sys_days{Today()} + std::chrono::days{days}});
}

// The settings a file without any key gives; the dates count from today.
CompetitionSettings DefaultSettings() {
    CompetitionSettings defaults;
    defaults.Start = DaysFromToday(60);
    defaults.End = DaysFromToday(63);
    return defaults;
}

fs::path SettingsPath(const MainFormStore& store) {
    return DataPath(store.DataFolder, kSettingsFileName);
}

// The text up to the first `delimiter`; `rest` goes on after it, or ends when there is none.
std::string_view TakeUntil(std::string_view& rest, char delimiter) {
    const size_t at = rest.find(delimiter);
    const std::string_view taken = rest.substr(0, at);
    rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
    return taken;
}

// ---- Reading

void ReadSettings(const IniFile& ini, std::string_view section, std::span<const SettingKey> keys,
                  const CompetitionSettings& defaults, CompetitionSettings& settings) {
    for (const SettingKey& k : keys) {
        std::visit(
            Overloaded{
                [&](TextField f) { settings.*f = ini.ReadString(section, k.key, defaults.*f); },
                [&](IntField f) { settings.*f = ini.ReadInteger(section, k.key, defaults.*f); },
                [&](FlagField f) {
                    settings.*f = ini.ReadInteger(section, k.key, defaults.*f) == 1;
                },
            },
            k.field);
    }
}

// Rows after the heading of a stored grid; a count that is no number counts as 0. Every stored
// row has its keys, so a count beyond the entries the section holds names rows that are not
// there: they are not made up, and a damaged count cannot ask for more memory than the file is
// long.
int ReadRowCount(const IniFile& ini, std::string_view section) {
    const int entries = static_cast<int>(ini.ReadSection(section).size());
    return std::clamp(ini.ReadInteger(section, "Count", 0), 0, entries);
}

// Pictures often come from another machine's folders: a picture of the same file name kept in
// the data folder's Sponsors folder stands in for one that is not there. `sponsors` is that
// folder, looked up at the first picture that needs it (finding it may list the data folder).
std::string ResolveReportImage(const fs::path& dataFolder, const std::string& stored,
                               std::optional<fs::path>& sponsors) {
    if (IsFile(stored)) return stored;
    const std::string name = stored.substr(stored.find_last_of("\\/") + 1);
    if (!IsSafeName(name)) return {};
    if (!sponsors) sponsors = DataPath(dataFolder, "Sponsors");
    const std::optional<fs::path> sponsor = JoinSafeName(*sponsors, name);
    return sponsor && IsFile(*sponsor) ? sponsor->string() : std::string();
}

void ReadPrinter(const IniFile& ini, const CompetitionSettings& defaults, MainFormStore& store) {
    ReadSettings(ini, "Printer", kPrinterKeys, defaults, store.Settings);
    store.NotesFilePath = DataPath(store.DataFolder, "HavelTidewellNotes.txt");
    std::optional<fs::path> sponsors;
    for (int n = 1; n <= ReportImagesType::kCount; ++n) {
        const std::string stored = ini.ReadString("Printer", Numbered("ReportImage", n), "none");
        store.ReportImages[n] = ResolveReportImage(store.DataFolder, stored, sponsors);
    }
}

void ReadFees(const IniFile& ini, FeeTableType& fees) {
    for (int n = 1; n <= kFeeCount; ++n) {
        fees[n].amount = ini.ReadInteger("Fees", Numbered("FeeAmount", n), 0) / 100.0L;
        // Entry fees follow a swimmer's entries, so they are always automatic; only the club
        // and late fees are the operator's choice.
        fees[n].automatic =
            n <= kEntryFeeCount || ini.ReadString("Fees", Numbered("Auto", n), "0") == "1";
    }
}

void ReadTasks(const IniFile& ini, Competition& competition) {
    const int count = ReadRowCount(ini, "Tasks");
    if (count == 0) {
        FillDefaultTasks(competition);
        return;
    }
    const std::array<std::string, CheckListCol::Count> missing{"0", DaysFromToday(0), "",
                                                               std::string(TaskKind::Added)};
    StringGrid& grid = competition.main.GridCheckList;
    grid.SetRowCount(count + 1);
    for (int n = 1; n <= count; ++n) {
        for (int col = 0; col < CheckListCol::Count; ++col)
            grid.SetCell(col, n,
                         ini.ReadString("Tasks", Numbered(kTaskKeys[col], n), missing[col]));
    }
}

void ReadFigures(std::string_view stored, const Competition& competition, AgeGroups& group) {
    for (size_t i = 0; i < group.figures.size(); ++i) {
        GroupFigure& figure = group.figures[i];
        figure.text = TakeUntil(stored, '^');
        figure.degreeOfDifficulty =
            i + 1 < group.figures.size() ? std::string(TakeUntil(stored, '\t')) : Trim(stored);
        figure.code = FigureCodeByDescription(competition, figure.text, figure.degreeOfDifficulty);
    }
}

std::optional<std::string> FormerAwdKey(std::string_view groupName) {
    for (int tier = 1; tier <= kFormerAwdTiers; ++tier) {
        if (groupName == "AWD Tier " + std::to_string(tier)) return "Extra " + std::to_string(tier);
    }
    return std::nullopt;
}

void ReadAgeGroups(const IniFile& ini, Competition& competition) {
    const CompetitionSettings& settings = competition.main.Settings;
    for (AgeGroups& group : competition.main.AgeGroupTable) {
        group.inUse = !settings.FirstUse && ini.ReadString("Groups", group.name, "0") != "0";
        group.alternateName = ini.ReadString("Groups-Alternate", group.name, group.name);
        if (settings.AgeGroupMode == kUsaAgeGroupMode) {
            if (const auto former = FormerAwdKey(group.name)) {
                const std::string alternate = ini.ReadString("Groups-Alternate", *former, *former);
                if (alternate != *former && alternate != group.name) {
                    group.alternateName = alternate;
                    group.inUse =
                        !settings.FirstUse && ini.ReadString("Groups", *former, "0") != "0";
                }
            }
        }
        ReadFigures(ini.ReadString("Groups-Figures", group.name, kNoFigures), competition, group);
    }
}

void ReadEventTypes(const IniFile& ini, const CompetitionSettings& defaults, MainFormStore& store) {
    for (Events& event : store.EventTable) {
        event.inUse =
            store.Settings.FirstUse || ini.ReadString("Events", event.names[kEnglish], "0") != "0";
    }
    store.Settings.Tables = ini.ReadString("Events", "Tables", defaults.Tables);
}

// The judging consoles know 0 to 3 difficulty controllers; anything else means the usual one.
std::string DtcCount(const std::string& stored) {
    const int count = StrToIntDef(stored, -1);
    return count == -1 || count > 3 ? "1" : stored;
}

void ReadTimeTable(const IniFile& ini, StringGrid& grid) {
    const int count = ReadRowCount(ini, "TimeLine");
    grid.SetRowCount(count == 0 ? 2 : count + 1);
    for (int n = 1; n <= count; ++n) {
        for (int col = 0; col < TimeTableCol::Count; ++col) {
            const TimeTableKey& k = kTimeTableKeys[col];
            grid.SetCell(col, n, ini.ReadString("TimeLine", Numbered(k.key, n), k.missing));
        }
        grid.SetCell(TimeTableCol::DTCCount, n, DtcCount(grid.Cell(TimeTableCol::DTCCount, n)));
    }
}

std::string OrBuiltIn(std::string value, std::string_view builtIn) {
    return Trim(value).empty() ? std::string(builtIn) : value;
}

void ReadShortcuts(const IniFile& ini, MainFormStore& store) {
    store.WebSites = {ini.ReadString("Internet", "Site1", ""),
                      OrBuiltIn(ini.ReadString("Internet", "Site2", ""), kFederationSite),
                      OrBuiltIn(ini.ReadString("Internet", "Site3", ""), kMakerSite)};
    for (size_t i = 0; i < store.FolderShortcuts.size(); ++i)
        store.FolderShortcuts[i] =
            ini.ReadString("Folder", Numbered("Site", static_cast<int>(i) + 1), "");
    for (int n = 1; n <= CustomAppsType::kCount; ++n) {
        CustomApp& app = store.CustomApps[n];
        app.path = ini.ReadString("Applications", Numbered("App", n), "");
        app.caption = Trim(app.path).empty()
                          ? "Custom App"
                          : ini.ReadString("Applications", Numbered("Name", n), "");
    }
}

std::vector<SignatureChoice> ReadSignatures(const IniFile& ini,
                                            std::span<const std::string_view> reports) {
    std::vector<SignatureChoice> choices;
    for (std::string_view report : reports)
        choices.push_back(
            {std::string(report), ini.ReadString("Signature", report, "False") == "True"});
    return choices;
}

void ReadJury(const IniFile& ini, JuryTableType& jury) {
    for (int n = 1; n <= JuryTableType::kCount; ++n) {
        jury[n] = {ini.ReadString("Jury", Numbered("Person", n), ""),
                   ini.ReadString("Jury", Numbered("Nation", n), "")};
    }
}

// The figures list that [DD] File names, when the file is one: a list the operator keeps
// elsewhere stays in use. Any other file would be overwritten by the next save of the list, so
// the data folder's own list stands in and the operator is told which file was not used.
fs::path ReadFiguresListPath(const IniFile& ini, const fs::path& dataFolder, Ui& ui) {
    const fs::path standIn = DataPath(dataFolder, "figures.tws");
    const fs::path stored = ini.ReadString("DD", "File", "");
    if (!IsFile(stored)) return standIn;
    std::error_code ec;
    if (IsFiguresListFile(stored) || fs::equivalent(stored, standIn, ec)) return stored;
    const std::string named = "\"" + stored.string() + "\"";
    const std::string used = "\"" + standIn.string() + "\"";
    ui.Message(MessageKind::Warning,
               {"The file " + named + " is not a figures list and was not used. The figures list " +
                    used + " is used instead.",
                "Le fichier " + named +
                    std::string(" n`est pas une liste de figures et n`a pas été utilisé. "
                                "La liste de figures "_w) +
                    used + std::string(" est utilisée à sa place."_w)});
    return standIn;
}

// ---- Writing

// The settings file's lines in the making, each written as the ini reader reads it back.
class SettingsLines {
public:
    void Section(std::string_view name) { lines_.push_back("[" + std::string(name) + "]"); }
    void Text(std::string_view key, std::string_view value) {
        lines_.push_back(IniEntry(key, value));
    }
    void Number(std::string_view key, int value) { Text(key, std::to_string(value)); }
    void Flag(std::string_view key, bool value) { Text(key, value ? "1" : "0"); }

    void Settings(std::span<const SettingKey> keys, const CompetitionSettings& settings) {
        for (const SettingKey& k : keys) {
            std::visit(Overloaded{
                           [&](TextField f) { Text(k.key, settings.*f); },
                           [&](IntField f) { Number(k.key, settings.*f); },
                           [&](FlagField f) { Flag(k.key, settings.*f); },
                       },
                       k.field);
        }
    }

    std::vector<std::string> Take() { return std::move(lines_); }

private:
    std::vector<std::string> lines_;
};

void WriteGeneral(SettingsLines& out, const MainFormStore& store, bool keepWindowPosition) {
    const CompetitionSettings& settings = store.Settings;
    out.Section("General");
    out.Text("Version", kProgramVersion);
    out.Settings(kCompetitionKeys, settings);
    out.Text("FirstUse", "False");
    out.Settings(kGeneralKeys, settings);
    out.Section("Form");
    out.Number("Left", keepWindowPosition ? settings.FormLeft : 0);
    out.Number("Top", keepWindowPosition ? settings.FormTop : 0);
    out.Section("Utility");
    out.Number("Timeout", settings.Timeout);
    out.Section("Printer");
    out.Settings(kPrinterKeys, settings);
    for (int n = 1; n <= ReportImagesType::kCount; ++n)
        out.Text(Numbered("ReportImage", n), store.ReportImages[n]);
}

void WriteFees(SettingsLines& out, const FeeTableType& fees) {
    out.Section("Fees");
    for (int n = 1; n <= kFeeCount; ++n) {
        // Hundredths are rounded, not cut: a cut would store 0.29 as 28.
        out.Text(Numbered("FeeAmount", n), FormatFloat("0", fees[n].amount * 100));
        out.Text(Numbered("FeeName", n), fees[n].name);
        out.Flag(Numbered("Auto", n), fees[n].automatic);
    }
}

void WriteOutputsAndTasks(SettingsLines& out, const MainFormStore& store) {
    const CompetitionSettings& settings = store.Settings;
    out.Section("Outputs");
    out.Number("Format", settings.Format);
    out.Text("XML", settings.XML ? "On" : "Off");
    out.Number("XMLFormat", settings.XMLFormat);

    const StringGrid& grid = store.GridCheckList;
    const int count = std::max(grid.RowCount() - 1, 0);
    out.Section("Tasks");
    out.Number("Count", count);
    for (int n = 1; n <= count; ++n) {
        for (int col = 0; col < CheckListCol::Count; ++col)
            out.Text(Numbered(kTaskKeys[col], n), grid.Cell(col, n));
    }
}

void WriteAgeGroupsAndEvents(SettingsLines& out, const MainFormStore& store) {
    out.Section("Groups");
    out.Number("Count", kAgeGroupCount);
    for (const AgeGroups& group : store.AgeGroupTable) out.Flag(group.name, group.inUse);
    out.Section("Groups-Alternate");
    out.Number("Count", kAgeGroupCount);
    for (const AgeGroups& group : store.AgeGroupTable) out.Text(group.name, group.alternateName);
    out.Section("Groups-Figures");
    out.Number("Count", kAgeGroupCount);
    for (const AgeGroups& group : store.AgeGroupTable) {
        std::string figures;
        for (const GroupFigure& figure : group.figures) {
            if (!figures.empty()) figures += '\t';
            figures += figure.text + "^" + figure.degreeOfDifficulty;
        }
        out.Text(group.name, figures);
    }
    out.Section("Events");
    out.Number("Count", kEventTypeCount);
    for (const Events& event : store.EventTable) out.Flag(event.names[kEnglish], event.inUse);
    out.Text("Tables", store.Settings.Tables);
}

void WriteTimeTable(SettingsLines& out, const StringGrid& grid) {
    const int count = std::max(grid.RowCount() - 1, 0);
    out.Section("TimeLine");
    out.Number("Count", count);
    for (int n = 1; n <= count; ++n) {
        for (int col : kTimeLineFileOrder) {
            // Stored as the next opening reads it, or each save would change the file again.
            const std::string& cell = grid.Cell(col, n);
            out.Text(Numbered(kTimeTableKeys[col].key, n),
                     col == TimeTableCol::DTCCount ? DtcCount(cell) : cell);
        }
    }
}

void WriteShortcutsAndLists(SettingsLines& out, const MainFormStore& store) {
    out.Section("Internet");
    for (size_t i = 0; i < store.WebSites.size(); ++i)
        out.Text(Numbered("Site", static_cast<int>(i) + 1), store.WebSites[i]);
    // The server the downloads come from is set in the file by hand, as in the coach-card
    // editor's settings; no window shows it, so a save keeps what the file says.
    IniFile current;
    current.Load(SettingsPath(store));
    if (const std::string server = current.ReadString("Internet", "Server", ""); !server.empty())
        out.Text("Server", server);
    out.Section("Folder");
    for (size_t i = 0; i < store.FolderShortcuts.size(); ++i)
        out.Text(Numbered("Site", static_cast<int>(i) + 1), store.FolderShortcuts[i]);
    out.Section("Applications");
    for (int n = 1; n <= CustomAppsType::kCount; ++n) {
        out.Text(Numbered("App", n), store.CustomApps[n].path);
        out.Text(Numbered("Name", n), store.CustomApps[n].caption);
    }
    out.Section("Signature");
    for (const auto* list : {&store.SignatureList, &store.SignatureList2}) {
        for (const SignatureChoice& choice : *list)
            out.Text(choice.report, choice.ticked ? "True" : "False");
    }
    out.Section("Directories");
    out.Section("DD");
    out.Text("File", store.FiguresListPath.string());
    out.Section("Jury");
    for (int n = 1; n <= JuryTableType::kCount; ++n) {
        out.Text(Numbered("Person", n), store.JuryTable[n].person);
        out.Text(Numbered("Nation", n), store.JuryTable[n].nation);
    }
}

std::vector<std::string> SettingsFileLines(const MainFormStore& store, bool keepWindowPosition) {
    SettingsLines out;
    WriteGeneral(out, store, keepWindowPosition);
    WriteFees(out, store.FeeTable);
    WriteOutputsAndTasks(out, store);
    WriteAgeGroupsAndEvents(out, store);
    WriteTimeTable(out, store.GridTimeTable);
    WriteShortcutsAndLists(out, store);
    return out.Take();
}

// ---- Opening

// Settings, tables and grids from the open settings file, after the first-use questions.
LoadResult ReadCompetition(const IniFile& ini, Competition& competition, int screenWidth, Ui& ui) {
    MainFormStore& store = competition.main;
    CompetitionSettings& settings = store.Settings;
    const CompetitionSettings defaults = DefaultSettings();

    ReadSettings(ini, "General", kGeneralKeys, defaults, settings);
    // What the competition's files have to tell the operator comes in its language.
    ui.SetLanguage(settings.Language);
    FillNameTables(store, false, settings.AgeGroupMode);
    settings.Timeout = ini.ReadInteger("Utility", "Timeout", defaults.Timeout);
    settings.FormLeft = ini.ReadInteger("Form", "Left", defaults.FormLeft);
    if (settings.FormLeft < 0 || settings.FormLeft > screenWidth) settings.FormLeft = 0;
    settings.FormTop = ini.ReadInteger("Form", "Top", defaults.FormTop);
    ReadPrinter(ini, defaults, store);
    ReadFees(ini, store.FeeTable);
    settings.Format = ini.ReadInteger("Outputs", "Format", defaults.Format);
    settings.XML = ini.ReadString("Outputs", "XML", "Off") == "On";
    settings.XMLFormat = ini.ReadInteger("Outputs", "XMLFormat", defaults.XMLFormat);
    ReadTasks(ini, competition);

    store.FiguresListPath = ReadFiguresListPath(ini, store.DataFolder, ui);
    LoadFiguresList(competition);
    LoadAcrobaticBaseMarks(competition);

    ReadAgeGroups(ini, competition);
    ReadEventTypes(ini, defaults, store);
    ReadTimeTable(ini, store.GridTimeTable);
    ReadShortcuts(ini, store);
    store.SignatureList = ReadSignatures(ini, kListReports);
    store.SignatureList2 = ReadSignatures(ini, kEventReports);
    ReadJury(ini, store.JuryTable);

    return {settings.FirstUse ? LoadOutcome::NewCompetition : LoadOutcome::Loaded,
            CountEventTypesInUse(store) > 5};
}

// What depends on the settings: the meet data, the master lists and the views built on them.
void LoadDependents(Competition& competition, Ui& ui) {
    MainFormStore& store = competition.main;
    // The swimmer list, the largest file, is made on the other cores while this one reads the
    // meet and the clubs.
    ListReadAhead swimmers = ListReadAhead::Swimmers(competition);
    LoadTerminology();
    LoadMeetInfo(competition, ui);
    BuildCompetitorsGrid(competition);
    SortTasksByDate(store.GridCheckList);
    SortTimeTable(store.GridTimeTable);

    store.CountryListPath = DataPath(store.DataFolder, "CountryNames.TWS");
    store.ClubListPath = DataPath(store.DataFolder, "Clubs.TWS");
    store.MemberListDate = "never/jamais";
    LoadClubLists(competition, ui);
    swimmers.Finish(competition, ui);
    // And the coaches and judges while this one merges the swimmers.
    ListReadAhead coaches = ListReadAhead::Coaches(competition);
    ListReadAhead judges = ListReadAhead::Judges(competition, false);
    MergeParticipatingSwimmers(competition.members, store.Settings.OtherLanguage);
    coaches.Finish(competition, ui);
    MergeParticipatingCoaches(competition.members, store.Settings.OtherLanguage);
    judges.Finish(competition, ui);

    ApplyLanguage(competition);
    PrepareTeamInstances(competition);
    BuildCompetitorGroupTabs(competition);
    BuildJudgesGrid(competition);
}

}  // namespace

bool AskCompetitionDetails(Ui& ui, CompetitionDetails& details) {
    struct Question {
        Bilingual prompt;
        std::string CompetitionDetails::*field;
        bool isDate;
    };
    const Question questions[] = {
        {{"Start Date", "Première jour"_w}, &CompetitionDetails::start, true},
        {{"End Date", "Dernière jour"_w}, &CompetitionDetails::end, true},
        {{"Competition Title (to be used on reports)",
          "Titre de la Compétition (utilisation dans  les rapports)"_w},
         &CompetitionDetails::title1,
         false},
        {{"Competition Name Line 2", "Nom de compétition, ligne 2"_w},
         &CompetitionDetails::title2,
         false},
        {{"Pool Name", "Nom de la piscine"}, &CompetitionDetails::pool, false},
        {{"Location", "Emplacement"}, &CompetitionDetails::location, false},
    };
    const Bilingual caption("Competition Dates", "Dates des compétitions"_w);
    CompetitionDetails answers = details;
    for (const Question& question : questions) {
        std::string& answer = answers.*question.field;
        for (;;) {
            std::optional<std::string> text = ui.InputText(caption, question.prompt, answer);
            if (!text) return false;
            answer = std::move(*text);
            if (!question.isDate || ParseDateFile(answer)) break;
            ui.Message(MessageKind::Error, {"Please enter the date as yyyy-mm-dd.",
                                            "Veuillez entrer la date sous la forme aaaa-mm-jj."});
        }
    }
    details = std::move(answers);
    return true;
}

LoadResult LoadCompetition(Competition& competition, Ui& ui, int screenWidth,
                           const CompetitionDetailsQuestion& askDetails) {
    MainFormStore& store = competition.main;
    CompetitionSettings& settings = store.Settings;
    FillNameTables(store, true, 1);
    store.DictionaryMessages = LanguageDictionary::Load(store.DataFolder).Messages();

    // A file that is there but cannot be read is no new competition: taking it for one would
    // overwrite it at the first save.
    const fs::path path = SettingsPath(store);
    IniFile ini;
    if (int error = 0; !ini.Load(path, &error)) {
        ShowFileError(ui, "Cannot open file", path, error);
        return {LoadOutcome::Cancelled};
    }

    // The version and a new competition's details are written at once. A folder that cannot
    // be written to shows its error at the first save.
    settings.FirstUse = ini.ReadString("General", "FirstUse", "True") != "False";
    ini.WriteString("General", "Version", kProgramVersion);
    if (settings.FirstUse) {
        ini.Save(path);
        const CompetitionSettings defaults = DefaultSettings();
        CompetitionDetails details{defaults.Start,  defaults.End,  defaults.Title1,
                                   defaults.Title2, defaults.Pool, defaults.Location};
        const bool given = askDetails ? askDetails(details) : AskCompetitionDetails(ui, details);
        if (!given) return {LoadOutcome::Cancelled};
        settings.Start = details.start;
        settings.End = details.end;
        settings.Title1 = details.title1;
        settings.Title2 = details.title2;
        settings.Pool = details.pool;
        settings.Location = details.location;
        for (const SettingKey& k : kCompetitionKeys)
            ini.WriteString("General", k.key, settings.*std::get<TextField>(k.field));
    } else {
        ReadSettings(ini, "General", kCompetitionKeys, DefaultSettings(), settings);
    }
    // Most starts find the file as it would be written: rewriting it then would only wait for
    // the disk twice.
    if (const std::optional<std::string> onDisk = ReadFileBytes(path);
        !onDisk || *onDisk != JoinTextLines(ini.Lines()))
        ini.Save(path);

    const LoadResult result = ReadCompetition(ini, competition, screenWidth, ui);
    LoadDependents(competition, ui);
    return result;
}

bool SaveCompetition(Competition& competition, Ui& ui, bool keepWindowPosition) {
    DataFolderSave save(competition.main);
    AddMeetData(competition, save);
    save.Add(SettingsPath(competition.main), [&competition, keepWindowPosition] {
        return JoinTextLines(SettingsFileLines(competition.main, keepWindowPosition));
    });
    return save.PutInPlace(ui);
}

}  // namespace tw
