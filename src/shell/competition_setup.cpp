/*
 * Moves the competition's settings between the store and the plain values of the setup dialog.
 * OpenSetup fills a SetupFields, RefuseSetupFields tests its typed numbers, and ApplySetup writes
 * the fields back and refreshes what depends on them. Group renames take another path: they wait
 * in each group's spareName in the store until ApplySetup carries out those that differ from
 * alternateName. A change of age-group mode replaces names in the store at once, so a snapshot has
 * to be taken beforehand if a cancel is to undo it.
 */
#include "shell/competition_setup.h"

#include <algorithm>
#include <cctype>

#include "data/competitor_views.h"
#include "data/dictionary.h"
#include "data/figures_list.h"
#include "data/name_tables.h"
#include "data/renames.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/files/data_path.h"
#include "platform/text/cp1252_literal.h"

namespace tw {

namespace {

using S = CompetitionSettings;

// The order here is also the order of SetupFields::checks: OpenSetup pushes one value per entry
// and ApplySetup reads it back by the same index. The member pointers let both loops handle a new
// entry without code of its own.
const std::vector<SetupCheckBox> kCheckBoxes{
    {"Use_ShortName", &S::ShortName, {"Use Short Name (unused)", "Use Short Name (unused)"}},
    {kOtherLanguageBox,
     &S::OtherLanguage,
     {"Use Extended Character Set (ex: Chinese)", "Use Extended Character Set (ex: Chinese)"}},
    {"Auto_Figures",
     &S::ManualFigures,
     {"Select Figures Manually (not all  groups do figures)",
      "Sélectionner les figures manuellement (pas tout les groupes font les figures)"_w}},
    {"Reserve_Medals",
     &S::ReserveMedals,
     {"Reserve Swimmers Get Medals", "Nageuses réservées reçoivent des médailles"_w}},
    {"Auto_TeamPenalty",
     &S::AutoTeamPenalty,
     {"Auto Penalty for Teams/Acrobatics with less than 8 Swimmers",
      "Pénalité automatique pour les equipes/acros avec moins de 8 nageuses"_w}},
    {"Report_withAlternate",
     &S::ReportwithAlternate,
     {"Show Alternate Judges", "Afficher juge suppléant"_w}},
    {"Report_withScorer",
     &S::ReportwithScorer,
     {"Show Chief Recorder", "Afficher compilateur en chef"}},
    {"Report_withChiefJudge",
     &S::ReportwithChiefJudge,
     {"Show Chief Judge", "Afficher juge en chef"}},
    {"Report_JudgeNation",
     &S::ReportJudgeNation,
     {"Show Judges Representing Region", "Afficher Région du juge"_w}},
    {"Report_ShowExhibition",
     &S::ReportShowExhibition,
     {"Show Exhibition Swimmers", "Afficher nageuses Exhibition"}},
    {"Report_ShowVisitors",
     &S::ReportShowVisitors,
     {"Show [V]Visitors / [H]Honors in Results", "Afficher visiteurs dans les résultats"_w}},
    {"Report_Showbirthdate",
     &S::ReportShowBirthdate,
     {"Show YOB on Figures Results and Draws",
      "Afficher la ADN pour résultats de figure et Liste de départs"_w}},
    {"Report_Showagegroup",
     &S::ReportShowAgeGroup,
     {"Show Age Group on Figures Draws and Merged events",
      "Afficher Groupe d`Age sur le figure liste de départ et épreuves combiné"_w}},
    {"Report_BirthYear",
     &S::ReportBirthYear,
     {"Use Birth Year Instead of Birthdate",
      "Utiliser l`année de naissance au lieu de la date de naissance"_w}},
    {"Report_ShowPointsBehind",
     &S::ReportShowPointsBehind,
     {"Show Points behind in Figures results", "Show Points behind in Figures results"}},
    {"Report_NumericDate", &S::ReportNumericDate, {"Numeric Dates", "Numeric Dates"}},
    {"Report_ShowDD",
     &S::ReportShowDD,
     {"Show Coach Card DD on Start Lists", "Show Coach Card DD on Start Lists"}},
    {"Report_ShortNames", &S::ReportShortNames, {"Short PDF File Names", "Short PDF File Names"}},
};

}  // namespace

const Bilingual kRenameGroupCaption{"Rename Age Group", "Renommez le groupe d`âges"_w};
const Bilingual kRenameGroupPrompt{"Type in the new Age Group name",
                                   "Inscrivez le nouveau nom du groupe d`âges"_w};
const Bilingual kGroupExists{"Age group already exists.", "le groupe d`âge existe deja."_w};

const std::vector<SetupCheckBox>& SetupCheckBoxes() { return kCheckBoxes; }

SetupFields OpenSetup(MainFormStore& store, char decimalSeparator) {
    const CompetitionSettings& settings = store.Settings;
    SetupFields fields;
    fields.language = settings.Language;
    fields.outputFormat = settings.OutputFormat;
    fields.countryMode = settings.CountryMode;
    for (const SetupCheckBox& box : kCheckBoxes) fields.checks.push_back(settings.*box.setting);
    fields.ageGroupMode = settings.AgeGroupMode;
    for (int n = 1; n <= kAgeGroupCount; ++n) {
        AgeGroups& group = store.AgeGroupTable[n];
        // Opening writes to the store as well. A rename left waiting by a cancelled dialog is
        // dropped here; otherwise the next ApplySetup would carry it out.
        group.spareName = group.alternateName;
        fields.groups[static_cast<size_t>(n - 1)] = group.inUse;
    }
    for (size_t code = 0; code < fields.events.size(); ++code)
        fields.events[code] = store.EventTable[code].inUse;
    fields.instances = settings.Instances;
    fields.scoringRules = settings.ScoringRules;
    fields.printerTop = settings.PrinterTop;
    fields.printerBottom = settings.PrinterBottom;
    fields.pageSize = settings.PageSize;
    for (int fee = 1; fee <= kFeeCount; ++fee) {
        const FeeStructure& structure = store.FeeTable[fee];
        const size_t i = static_cast<size_t>(fee - 1);
        fields.feeTexts[i] = FormatFeeAmount(structure.amount, decimalSeparator);
        fields.feeAutomatic[i] = structure.automatic;
        fields.feeNames[i] = structure.name;
    }
    fields.figuresList = store.FiguresListPath.string();
    fields.xmlFormat = settings.XMLFormat;
    return fields;
}

std::string FormatFeeAmount(long double amount, char decimalSeparator) {
    std::string text = FormatFloat("0.00", amount);
    // With a comma as separator, 12.5 is first written as 12.50 and then becomes 12,50, which
    // ParseFeeAmount reads back.
    std::ranges::replace(text, '.', decimalSeparator);
    return text;
}

long double ParseFeeAmount(std::string_view text) {
    const std::string typed = Trim(text);
    // The amount starts at its first digit, sign or separator: a currency sign before it goes.
    const size_t start = typed.find_first_of("0123456789-+.,");
    // A text without any of these characters is passed on whole, because substr at npos would
    // throw std::out_of_range instead of the ConvertError that callers catch.
    std::string amount = start == std::string::npos ? typed : typed.substr(start);
    // The last separator is the decimal one; one of the other kind before it groups thousands.
    const size_t decimal = amount.find_last_of(".,");
    if (decimal != std::string::npos) {
        const char separator = amount[decimal];
        // Whichever separator comes last decides the role of the other. In 1,234.50 the point at
        // index 5 is the decimal one and the comma is dropped, giving 1234.50; 1.234,50 gives the
        // same, and 5,5 becomes 5.5.
        const char grouping = separator == '.' ? ',' : '.';
        std::string joined;
        for (size_t i = 0; i < amount.size(); ++i) {
            // Only the other kind of separator is dropped. An earlier one of the same kind stays,
            // so 1.2.3 reaches StrToFloat unchanged.
            if (amount[i] == grouping && i < decimal) continue;
            joined += i == decimal ? '.' : amount[i];
        }
        amount = std::move(joined);
    }
    try {
        return StrToFloat(amount);
    } catch (const ConvertError&) {
        // The message quotes the text as typed, since StrToFloat saw only the stripped and
        // rewritten amount.
        throw ConvertError("'" + std::string(text) + "' is not a valid floating point value");
    }
}

std::optional<SetupRefusal> RefuseSetupFields(const SetupFields& fields) {
    // The first field that fails ends the search, fees before margins. The parsed amounts are
    // thrown away; using the same ParseFeeAmount as ApplySetup means that fee texts which pass
    // here will not make it throw.
    for (size_t i = 0; i < fields.feeTexts.size(); ++i) {
        try {
            ParseFeeAmount(fields.feeTexts[i]);
        } catch (const ConvertError&) {
            // Fees are numbered from 1 for the operator, so index 0 leads to the control Fee1 and
            // the text Fee #1, followed by the fee's name in brackets if it has one.
            const std::string number = std::to_string(i + 1);
            const std::string& name = fields.feeNames[i];
            const std::string named = name.empty() ? "" : " (" + name + ")";
            return SetupRefusal{
                5, "Fee" + number,
                {"Fee #" + number + named + ": \"" + fields.feeTexts[i] + "\" is not an amount.",
                 "Frais #" + number + named + ": \"" + fields.feeTexts[i] +
                     "\" n`est pas un montant."}};
        }
    }
    // Only the conversion is tested here; bringing a number into the range 0 to 2 is the work of
    // ClampMargin. The tuples hold pointers, so the margin texts are not copied.
    for (const auto& [text, control, english, french] :
         {std::tuple{&fields.printerTop, "PrinterTop", "top", "du haut"},
          std::tuple{&fields.printerBottom, "PrinterBottom", "bottom", "du bas"}}) {
        bool number = true;
        try {
            StrToFloat(*text);
        } catch (const ConvertError&) {
            number = false;
        }
        // The French text spells its accented letters as Windows-1252 bytes. A hex escape runs on
        // over every hex digit that follows, so the character after it must not be one; here they
        // are a t and a space.
        if (!number)
            return SetupRefusal{4, control,
                                {std::string("The ") + english +
                                     " printer margin must be a number from 0 to 2.0.",
                                 std::string("La marge ") + french +
                                     " doit \xEAtre un nombre de 0 \xE0 2.0."}};
    }
    return std::nullopt;
}

bool ApplySetup(Competition& competition, const SetupFields& fields) {
    // Read before anything changes: a fee typed wrong leaves every setting as it was.
    std::array<long double, kFeeCount> amounts{};
    for (size_t i = 0; i < amounts.size(); ++i) amounts[i] = ParseFeeAmount(fields.feeTexts[i]);

    MainFormStore& store = competition.main;
    CompetitionSettings& settings = store.Settings;
    settings.CountryMode = fields.countryMode;
    // The second bound covers a checks vector shorter than the table: settings without a value
    // stay as they are. The other-language box is passed over here and handled after the language.
    for (size_t i = 0; i < kCheckBoxes.size() && i < fields.checks.size(); ++i)
        if (kCheckBoxes[i].name != kOtherLanguageBox)
            settings.*kCheckBoxes[i].setting = fields.checks[i];
    settings.PageSize = fields.pageSize;
    settings.AgeGroupMode = fields.ageGroupMode;
    settings.ScoringRules = fields.scoringRules;
    // Uses the mode stored just above, so that assignment has to come first.
    FillNameTables(store, false, settings.AgeGroupMode);
    settings.OutputFormat = fields.outputFormat;
    settings.XMLFormat = fields.xmlFormat;
    // All at once: a group may take the name another gives up (a swap, or a mode and back).
    std::vector<AgeGroupRename> renames;
    for (int n = 1; n <= kAgeGroupCount; ++n) {
        const AgeGroups& group = store.AgeGroupTable[n];
        // Only groups with a waiting rename are collected. If groups 1 and 2 swap the names A and
        // B, the list holds {1, A, B} and {2, B, A}; done one at a time, the first rename would
        // leave two groups called B.
        if (group.spareName != group.alternateName)
            renames.push_back({n, group.alternateName, group.spareName});
    }
    RenameAgeGroups(competition, renames);
    // Has to be worked out before Language is overwritten; the fee names and the return value
    // below depend on it too.
    const bool languageChanged = fields.language != settings.Language;
    if (languageChanged) {
        settings.Language = fields.language;
        ApplyLanguage(competition);
    } else {
        // CountryMode may have changed although the language did not, so the club-or-nation word
        // is refreshed on this path as well.
        SetClubNationCaption(competition);
    }
    // The second pass picks up the one box the first left out. Coming after ApplyLanguage, the
    // operator's choice stands whatever that call does to the setting.
    for (size_t i = 0; i < kCheckBoxes.size() && i < fields.checks.size(); ++i)
        if (kCheckBoxes[i].name == kOtherLanguageBox)
            settings.*kCheckBoxes[i].setting = fields.checks[i];
    for (int n = 1; n <= kAgeGroupCount; ++n)
        store.AgeGroupTable[n].inUse = fields.groups[static_cast<size_t>(n - 1)];
    for (size_t code = 0; code < fields.events.size(); ++code)
        store.EventTable[code].inUse = fields.events[code];
    settings.Instances = fields.instances;
    // The groups and events in use and the number of instances are all stored by now, so the team
    // instances are prepared from the new values.
    PrepareTeamInstances(competition);
    for (int fee = 1; fee <= kFeeCount; ++fee) {
        const size_t i = static_cast<size_t>(fee - 1);
        FeeStructure& structure = store.FeeTable[fee];
        structure.amount = amounts[i];
        structure.automatic = fields.feeAutomatic[i];
        // A new language has just named the fees; the names shown were the old language's.
        if (!languageChanged) structure.name = fields.feeNames[i];
    }
    // Stays behind the renames and the in-use flags, so that the tabs are built when both are up
    // to date.
    BuildCompetitorGroupTabs(competition);
    settings.PrinterTop = fields.printerTop;
    settings.PrinterBottom = fields.printerBottom;
    // An unchanged path is not read again. A refused file is skipped without a message, since the
    // return value speaks only of the language; a caller that wants to tell the operator has to
    // ask RefuseFiguresList itself.
    if (fields.figuresList != store.FiguresListPath.string() &&
        !RefuseFiguresList(store, fields.figuresList)) {
        // The list loaded before would otherwise be shown as this one and written over it.
        store.FiguresListPath = fields.figuresList;
        store.FiguresState = FiguresListState::NotLoaded;
        // The call is given no path, so FiguresListPath must already hold the new one.
        LoadFiguresList(competition);
    }
    return languageChanged;
}

std::optional<Bilingual> RefuseFiguresList(const MainFormStore& store, std::string_view chosen) {
    const std::filesystem::path file(chosen);
    // Three choices pass: the list already in use, a path where no file exists, and a file that is
    // a figures list. What is left is an existing file of another kind. IsFile comes first, so the
    // contents are only looked into when there is a file.
    if (chosen == store.FiguresListPath.string() || !IsFile(file) || IsFiguresListFile(file))
        return std::nullopt;
    const std::string named = "\"" + std::string(chosen) + "\"";
    return Bilingual{"The file " + named + " is not a figures list and was not used.",
                     "Le fichier " + named +
                         std::string(" n`est pas une liste de figures et n`a pas été utilisé."_w)};
}

SetupSnapshot TakeSetupSnapshot(const MainFormStore& store) {
    SetupSnapshot snapshot;
    for (int n = 1; n <= kAgeGroupCount; ++n) {
        snapshot.names[static_cast<size_t>(n - 1)] = store.AgeGroupTable[n].name;
        snapshot.inUse[static_cast<size_t>(n - 1)] = store.AgeGroupTable[n].inUse;
    }
    return snapshot;
}

// Spare names are not part of the snapshot. They may still hold cancelled renames afterwards,
// which do no harm because OpenSetup sets them again from alternateName.
void RestoreSetupSnapshot(MainFormStore& store, const SetupSnapshot& snapshot) {
    for (int n = 1; n <= kAgeGroupCount; ++n) {
        store.AgeGroupTable[n].name = snapshot.names[static_cast<size_t>(n - 1)];
        store.AgeGroupTable[n].inUse = snapshot.inUse[static_cast<size_t>(n - 1)];
    }
}

void ChangeAgeGroupMode(MainFormStore& store, int ageGroupMode) {
    // The new mode is passed as an argument because the setting itself is assigned only in
    // ApplySetup.
    FillNameTables(store, true, ageGroupMode);
    // This replaces any renames typed under the old mode. Each group whose new name differs from
    // its reporting name now counts as a rename for ApplySetup.
    for (AgeGroups& group : store.AgeGroupTable) group.spareName = group.name;
}

void ResetGroupNames(MainFormStore& store) {
    // Takes the mode's name and not alternateName, so a group renamed in an earlier session also
    // goes back to its mode name on Apply.
    for (AgeGroups& group : store.AgeGroupTable) group.spareName = group.name;
}

std::vector<std::string> ModeNames(const MainFormStore& store) {
    std::vector<std::string> names;
    for (const AgeGroups& group : store.AgeGroupTable) names.push_back(group.name);
    return names;
}

std::vector<std::string> AlternateNames(const MainFormStore& store) {
    std::vector<std::string> names;
    for (const AgeGroups& group : store.AgeGroupTable) names.push_back(group.alternateName);
    return names;
}

GroupRename RenameSetupGroup(MainFormStore& store, int index, std::string_view answer) {
    // List items count from 0 and groups from 1. An index of -1 would mean group 0, which is not
    // in the table, and changes nothing.
    if (!AgeGroupTableType::Contains(index + 1)) return GroupRename::Unchanged;
    AgeGroups& group = store.AgeGroupTable[index + 1];
    // The comparison is exact, so changing only the case of a group's own name counts as a rename;
    // the duplicate check below leaves the group itself out.
    if (answer == group.spareName || Trim(answer).empty()) return GroupRename::Unchanged;
    // The names Apply gives, not the list's texts: a click on the language or an XML option
    // shows the reporting names again while the renames still wait.
    for (int n = 1; n <= kAgeGroupCount; ++n)
        if (n != index + 1 && SameUpperCase1252(store.AgeGroupTable[n].spareName, answer))
            return GroupRename::Duplicate;
    group.spareName = answer;
    return GroupRename::Renamed;
}

std::string ClampMargin(std::string_view text) {
    try {
        const long double margin = StrToFloat(text);
        if (margin > 2) return "2.0";
        // Written as a negated test so that a NaN, which fails every comparison, would also become
        // 0.0; margin < 0 would let it through.
        if (!(margin >= 0)) return "0.0";
    } catch (const ConvertError&) {
    }
    // Reached by a number within the range, which keeps its typed form such as 1.25, and by a text
    // that did not convert, which RefuseSetupFields then turns down.
    return std::string(text);
}

bool GroupFiguresComplete(const AgeGroups& group) {
    return std::ranges::all_of(group.figures, [](const GroupFigure& figure) {
        const std::string dd = Trim(figure.degreeOfDifficulty);
        // The test is on the trimmed text and not on a number, and one figure that fails it makes
        // the whole group incomplete.
        return !dd.empty() && dd != "0.0";
    });
}

void ShowGroupFigures(const AgeGroups& group, StringGrid& figures) {
    for (int row = 1; row <= 4; ++row) {
        const GroupFigure& figure = group.figures[static_cast<size_t>(row - 1)];
        // The values must stand in the order of SetupFigureCol, because StoreGroupFigures reads
        // them back by those column numbers.
        figures.SetRow(row, {figure.code, figure.degreeOfDifficulty, figure.text});
    }
}

void StoreGroupFigures(const StringGrid& figures, AgeGroups& group) {
    // Row 0 is the heading, so row 1 belongs to figure 0. The grid needs all kSetupFigureRows
    // rows.
    for (int row = 1; row <= 4; ++row) {
        GroupFigure& figure = group.figures[static_cast<size_t>(row - 1)];
        figure.code = figures.Cell(SetupFigureCol::Code, row);
        figure.degreeOfDifficulty = figures.Cell(SetupFigureCol::DD, row);
        figure.text = figures.Cell(SetupFigureCol::Name, row);
    }
}

}  // namespace tw
