/*
 * Supplies the main window's English and French texts, and reads and rebuilds the file that
 * overrides captions, hints and messages. The two halves do not meet here: ApplyLanguage takes the
 * language from the store's settings and puts the built-in tables into the fee table and the
 * grids, while LanguageDictionary answers lookups from its own copy of the file, read once by
 * Load. BuildDictionaryFile works on a separate copy, so a dictionary loaded before a rebuild must
 * be loaded again to show the new texts. Language numbers index the section tables directly, hence
 * the range checks before those lookups.
 */
#include "data/dictionary.h"

#include <span>

#include "data/competitor_views.h"
#include "data/text_helpers.h"
#include "platform/files/data_path.h"
#include "platform/text/cp1252_literal.h"

namespace tw {

const TextPair kAllCaption{"All", "Tous"};
const TextPair kNoneCaption{"None", "Aucun"};
// SetGridHeadings writes this into row 1 of the timetable, competitor and judge grids, again at
// each language change, so code that looks for the add line should go by the row and not by this
// text.
const TextPair kAddLinePlaceholder{"<<new>>", "<<nouveau>>"};
const TextPair kEditPrompt{"double click to modify", "double clic pour modifier"};
const TextPair kJudgeScoreHint{"Double Click to show/enter all scores for this judge",
                               "Double clic pour montrer/inscrire tous les pointages pour ce juge"};

// In the order of the fee numbers, which start at 1: ApplyLanguage gives fee n the name at n - 1,
// so fee 3 becomes "Duet" or "Duo" and fee 9 "Club Fee". A new name in the middle would shift the
// names of the fees after it.
const std::array<TextPair, kFeeCount> kFeeNames{{
    {"Figures"},
    {"Solo"},
    {"Duet", "Duo"},
    {"Team", "Équipe"_w},
    {"Combo", "Combinée"_w},
    {"Trio"},
    {"Highlight"},
    {"Mixed Duet", "Mixe Duo"},
    {"Club Fee", "Frais du club"},
    {"Late Fees", "Honoraires pour retard"},
}};

// Texts with accented letters carry the _w suffix of the cp1252 literals; plain ASCII texts do
// without it. A new accented text needs the suffix too.
const std::array<TextPair, 17> kReportList{{
    {"Financial : All Clubs", "Finances : Tous les clubs"},
    {"Financial : Selected Clubs", "Finances : Clubs sélectionnés"_w},
    {"Competitors : All Clubs", "Compétitrices : Tous les clubs"_w},
    {"Competitors : Selected Clubs", "Compétitrices : Clubs sélectionnés"_w},
    {"Coaches Summary Sheet", "Feuille de sommaire des entraîneurs"_w},
    {"Entry List", "Liste d`inscriptions"},
    {"Entry List - with Coaches", "Liste d`inscriptions - avec entraîneurs"_w},
    {"Entry List - Alphabetical", "Liste d`inscriptions - ordre alphabétique"_w},
    {"Officials : Competition", "Officiels : Compétition"_w},
    {"Officials : All Events", "Officiels : Toutes les épreuves"_w},
    {"Officials : Selected Event", "Officiels : Épreuve sélectionnées"_w},
    {"Teams/Nations", "Équipes/Pays"_w},
    {"Teams/Nations with Participant Count", "Équipes/Pays avec # particantes"_w},
    {"Events with Participant Count", "Épreves avec # participantes"_w},
    {"Coaches : All Clubs", "Entraîneurs : Tous les clubs"_w},
    {"Coach Cards : Selected Clubs", "Coach Cards : Clubs sélectionnés"_w},
    {"Coach Cards : Selected Event", "Coach Cards : Épreuve sélectionnées"_w},
}};

const std::array<TextPair, 22> kReportList2{{
    {"Start List - Draw", "Liste de départ - Tirage au sort"_w},
    {"Start List - Draw with Coaches", "Liste de départ - Tirage au sort avec entraîneurs"_w},
    {"Announcer Script", "Scénario pour l`annonceur"_w},
    {"Recorder Sheet", "Liste pour le compilateur"},
    {"Rotation Sheets for Figures", "Feuilles de rotation pour les figures"},
    {"Graph Sheets for Figures (portrait)", "Feuilles de graph pour les figures (portrait)"},
    {"Graph Sheets for Figures (landscape)", "Feuilles de graph pour les figures (landscape)"},
    {"Results : Detailed", "Résultats : Détaillés"_w},
    {"Results : Detailed with Coach", "Résultats : Détaillés avec entraîneur"_w},
    {"Results : Summary (Aggregate/Championship)", "Résultats : Sommaire (championnat)"_w},
    {"Results : Summary", "Résultats : Sommaire"_w},
    {"Results : Judges Scores (verification)", "Résultats : Notes des juges (vérification)"_w},
    {"Results : Announcer/Posting/Awards", "Résultats : Annonceur/Publication"_w},
    {"Results : Announcer/Posting/Awards (Aggregate/Championship)",
     "Résultats : Annonceur/Publication (championnat)"_w},
    {"Aggregate-Combined Report (Solo, Duet, Team)", "Rapport global (sans figures)"},
    {"Aggregate-Combined Report (with figures)", "Rapport global"},
    {"Figure Rankings", "Classements des figures"},
    {"Figures Team Summary Analysis (rank)",
     "Analyse du sommaire des figures par équipes (rang)"_w},
    {"Figures Team Summary Analysis (score)",
     "Analyse du sommaire des figures par équipes (points)"_w},
    {"Judge Evaluation", "Évaluation des juges"_w},
    {"Judge Score Distribution", "Répartition des pointages des juges"_w},
    {"Judge Raw Data"},
}};

// Items 0 to 10 stand for the same reports as items 0 to 10 of kReportList2, some in shorter
// words. Item 11 differs: "Coach Cards" here, the judges' scores there. An index is therefore
// interchangeable between the two lists up to 10 and no further.
const std::array<TextPair, 12> kReportList2A{{
    {"Start List - Draw", "Liste de départ - Tirage au sort"_w},
    {"Start List - Draw with Coaches", "Liste de départ - Tirage au sort + entraîneurs"_w},
    {"Announcer Script", "Scénario pour l`annonceur"_w},
    {"Recorder Sheet", "Liste pour le compilateur"},
    {"Rotation Sheets for Figures", "Feuilles de rotation pour les figures"},
    {"Graph Sheets for Figures (portrait)", "Feuilles de graph - figures (portrait)"},
    {"Graph Sheets for Figures (landscape)", "Feuilles de graph - figures (landscape)"},
    {"Results : Detailed", "Résultats : Détaillés"_w},
    {"Results : Detailed with Coach", "Résultats : Détaillés avec entraîneur"_w},
    {"Results : Summary (Aggregate/Champ)", "Résultats : Sommaire (championnat)"_w},
    {"Results : Summary", "Résultats : Sommaire"_w},
    {"Coach Cards"},
}};

// The unused item keeps index 6 occupied, so that the two custom reports stay at 7 and 8. Removing
// it would move them down by one.
const std::array<TextPair, 9> kReportList3{{
    {"Check List", "Liste de vérification"_w},
    {"Age Groups", "Groupes d`âges"_w},
    {"Figures by Age Group", "Figures par groupes d`âges"_w},
    {"Timetable", "Horaire"},
    {"Time out the Events", "Chronométrage des épreuves"_w},
    {"Detailed Timetable", "Horaire Detaillé --"_w},
    {"-- unused --", "-- non utilisé --"_w},
    {"Custom Portrait", "Portrait normalisé"_w},
    {"Custom Landscape", "Paysage normalisé"_w},
}};

namespace {

// Indexed by language number, so English must stay first and French second, here and in the hint
// sections. The names are those in users' files: a changed name would leave the texts already
// stored under the old one unread.
constexpr std::string_view kCaptionSections[] = {"English_Caption", "French_Caption"};
constexpr std::string_view kHintSections[] = {"English_Hint", "French_Hint"};

// One heading cell: the grid column, and the text pair that SetHeadings writes to row 0 of it.
struct Heading {
    int col;
    TextPair text;
};

// The empty text is written like any other, so the first column's heading is blanked and does not
// keep an older text.
constexpr Heading kCheckListHeadings[] = {
    {CheckListCol::Complete, {""}},
    {CheckListCol::Date, {"Date"}},
    {CheckListCol::Task, {"Task", "Tâche"_w}},
};

constexpr Heading kTimeTableHeadings[] = {
    {TimeTableCol::Code, {"Code"}},
    {TimeTableCol::Day, {"Date"}},
    {TimeTableCol::Start, {"Start", "Début"_w}},
    {TimeTableCol::Group, {"Group", "Groupe"}},
    {TimeTableCol::Event, {"Event", "Épreuve"_w}},
    {TimeTableCol::Type, {"Type"}},
    {TimeTableCol::Panels, {"Panels", "Panneaux"}},
    {TimeTableCol::SecondsDeck, {"Deck", "Plage"}},
    {TimeTableCol::SecondsRoutine, {"Water", "Eau"}},
    {TimeTableCol::SecondsBreak, {"Break", "Repos"}},
    {TimeTableCol::SecondsWalkOn, {"Walk On", "Prom."}},
};

// The event-type columns after these take the event types' short names.
constexpr Heading kCompetitorHeadings[] = {
    {SwimmerCol::Club, {"Club"}},
    {SwimmerCol::Name, {"Name", "Nom"}},
    {SwimmerCol::Level, {"Group", "Groupe"}},
    {SwimmerCol::Country, {"Country", "Pays"}},
    {SwimmerCol::Gender, {"Sex"}},
};

constexpr Heading kJudgeHeadings[] = {
    {JudgeCol::OnEvent, {""}},
    {JudgeCol::Participating, {""}},
    {JudgeCol::Name, {"Name", "Nom"}},
    {JudgeCol::Nation, {"Region", "Région"_w}},
};

// Columns 0 to 5 match those of kEventHeadings below; from column 6 on the two grids differ.
constexpr Heading kJudgeEventHeadings[] = {
    {0, {"Date"}},
    {1, {"Start", "Début"_w}},
    {2, {"Group", "Groupe"}},
    {3, {"Event", "Épreuve"_w}},
    {4, {"Type"}},
    {5, {"Routine"}},
    {6, {"Judges", "Juges"}},  // the panel label
    {7, {"Jd", "Jg"}},         // "1" once every judge seat is filled
};

// The jump from 7 to 17 is deliberate in effect: columns 8 to 16 get no heading from this table
// and keep what row 0 holds there.
constexpr Heading kEventHeadings[] = {
    {0, {"Date"}},
    {1, {"Start", "Début"_w}},
    {2, {"Group", "Groupe"}},
    {3, {"Event", "Épreuve"_w}},
    {4, {"Type"}},
    {5, {"Routine"}},
    {6, {"Swimmers/Order", "Nageuses/Ordre"}},
    {7, {"#", " #"}},
    {17, {"Merged with ?", "Fusionné avec ?"_w}},
};

// Touches row 0 and the listed columns alone, so headings set elsewhere, such as the event-type
// columns of the competitors, survive the call.
void SetHeadings(StringGrid& grid, std::span<const Heading> headings, int language) {
    for (const Heading& heading : headings)
        grid.SetCell(heading.col, 0, std::string(heading.text.In(language)));
}

// Writes the English text and, where French has no value yet, the same text as French: a
// translator's work is never lost to a rebuild.
void Seed(IniFile& ini, std::span<const std::string_view> sections, const std::string& key,
          const std::string& text) {
    // A blank text must stop here: written on, it would replace an English text already in the
    // file with nothing.
    if (Trim(text).empty()) return;
    ini.WriteString(sections[kEnglish], key, text);
    // The empty default makes a missing key and an empty value look alike, and both are seeded.
    // Once seeded, French no longer follows English: if "Open" went into both and English later
    // becomes "Open file", French stays "Open" until a user edits it.
    if (ini.ReadString(sections[kFrench], key, "").empty())
        ini.WriteString(sections[kFrench], key, text);
}

}  // namespace

LanguageDictionary LanguageDictionary::Load(const std::filesystem::path& dataFolder) {
    LanguageDictionary dictionary;
    // A file that cannot be read leaves the dictionary empty, like a missing one.
    dictionary.ini_.Load(DataPath(dataFolder, kDictionaryFileName));
    return dictionary;
}

// Shared by Caption and Hint, which differ just in the section pair they pass.
std::string LanguageDictionary::Read(std::span<const std::string_view> sections,
                                     std::string_view key, int language) const {
    // The language becomes an array index below, so a value such as 2 must be turned away first;
    // it would read past the two section names.
    if (language != kEnglish && language != kFrench) return {};
    return ini_.ReadString(sections[static_cast<size_t>(language)], key, "");
}

std::string LanguageDictionary::Caption(std::string_view key, int language) const {
    return Read(kCaptionSections, key, language);
}

std::string LanguageDictionary::Hint(std::string_view key, int language) const {
    return Read(kHintSections, key, language);
}

// Looks at the sections, not at their values: a section whose entries are all empty still gives
// true, though Caption and Hint then return empty texts. One of the two sections is enough.
bool LanguageDictionary::HasOverrides(int language) const {
    if (language != kEnglish && language != kFrench) return false;
    const size_t at = static_cast<size_t>(language);
    return ini_.SectionExists(kCaptionSections[at]) || ini_.SectionExists(kHintSections[at]);
}

DictionaryMessagesType LanguageDictionary::Messages() const {
    DictionaryMessagesType messages;
    // Messages are numbered from 1 and the number itself is the key, "1", "2" and so on. Both
    // languages are read at once, so the caller can pick one later without going back to the file.
    for (int n = 1; n <= DictionaryMessagesType::kCount; ++n) {
        const std::string key = std::to_string(n);
        messages[n] = {ini_.ReadString("English_Message", key, ""),
                       ini_.ReadString("French_Message", key, "")};
    }
    return messages;
}

bool BuildDictionaryFile(const std::filesystem::path& dataFolder,
                         const std::vector<ComponentTexts>& components) {
    const std::filesystem::path path = DataPath(dataFolder, kDictionaryFileName);
    IniFile ini;
    // Writing over a file that could not be read would lose its French texts.
    if (!ini.Load(path)) return false;
    // All changes are made in memory and reach the disk in the one Save at the end. If a key comes
    // twice, the later non-blank text wins in English, while French keeps the first one seeded.
    for (const ComponentTexts& component : components) {
        Seed(ini, kCaptionSections, component.key, component.caption);
        Seed(ini, kHintSections, component.key, component.hint);
    }
    return static_cast<bool>(ini.Save(path));
}

void SetGridHeadings(MainFormStore& store, int language) {
    SetHeadings(store.GridCheckList, kCheckListHeadings, language);
    SetHeadings(store.GridTimeTable, kTimeTableHeadings, language);
    SetHeadings(store.GridCompetitors, kCompetitorHeadings, language);
    // The short names are a plain array indexed by language, so any number other than French falls
    // back to English to stay within it.
    const int nameLanguage = language == kFrench ? kFrench : kEnglish;
    for (int code = 0; code < kEventTypeCount; ++code) {
        // Event type codes count from 0 and follow the column order, so code 2 lands two columns
        // to the right of the first entry flag.
        store.GridCompetitors.SetCell(SwimmerCol::FirstEntryFlag + code, 0,
                                      store.EventShortTable[code].names[nameLanguage]);
    }
    SetHeadings(store.GridJudges, kJudgeHeadings, language);
    SetHeadings(store.GridJudgeEvents, kJudgeEventHeadings, language);
    SetHeadings(store.GridEvents, kEventHeadings, language);

    // Row 1 is the add line. The timetable gets the placeholder in two cells, group and type; the
    // competitors and judges get it in the name cell.
    const std::string placeholder(kAddLinePlaceholder.In(language));
    store.GridTimeTable.SetCell(TimeTableCol::Group, 1, placeholder);
    store.GridTimeTable.SetCell(TimeTableCol::Type, 1, placeholder);
    store.GridCompetitors.SetCell(SwimmerCol::Name, 1, placeholder);
    store.GridJudges.SetCell(JudgeCol::Name, 1, placeholder);
}

// Reads the language from the store, so the setting must be changed before the call. It rewrites
// texts in place and may be run again at will.
void ApplyLanguage(Competition& competition) {
    MainFormStore& store = competition.main;
    const int language = store.Settings.Language;
    // The club-or-nation word follows the country mode in any language.
    SetClubNationCaption(competition);
    // Only English and French have texts; another language keeps the ones already there.
    if (language != kEnglish && language != kFrench) return;
    // Fees count from 1 and the name table from 0, hence the minus one; the loop's upper bound is
    // the table's size, so the index stays in range.
    for (int fee = 1; fee <= kFeeCount; ++fee)
        store.FeeTable[fee].name = kFeeNames[static_cast<size_t>(fee - 1)].In(language);
    SetGridHeadings(store, language);
}

}  // namespace tw
