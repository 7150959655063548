/*
 * Holds the fixed content of the main window as constant tables (pages, left buttons, tool buttons
 * and the menu tree) and a few functions that answer from their arguments and these tables alone.
 * The menu tree is built from the inside out: each submenu is an array, and the bar entries
 * defined after them point at those arrays, so a submenu must stand above the menu that uses it.
 * Callers read the tables through the accessors near the end, or look up one item by name. The key
 * and column functions change nothing themselves; they return a decision or a width for the caller
 * to apply.
 */
#include "shell/main_frame.h"

#include "platform/text/cp1252_literal.h"

namespace tw {

namespace {

// An item with no field set. The menus copy it wherever they need a dividing line, and FindIn asks
// IsSeparator() so that a lookup never returns one.
constexpr MenuItem kSeparator{};

// One row per page, in the order of the Page values. Page::Count fixes the size: a row too many
// does not compile, but a missing row can still compile and leaves the last element empty. The
// captions are separate from those of kPageButtons and may differ, as "Liste de vérification" here
// and "Vérification" there, so a change of wording may be needed in both tables.
constexpr std::array<PageInfo, Page::Count> kPages = {{
    {"CheckList", {"Check List", "Liste de vérification"_w}, 11, true, true, true},
    {"TimeTable", {"Timetable", "Horaire"}, 12, true, true, true},
    {"Competitors", {"Competitors", "Compétitrices"_w}, 13, true, false, true},
    {"Judges", {"Officials", "Officiels"}, 19, true, true, true},
    {"Events", {"Events", "Épreuves"_w}, 20, false, false, true},
    {"Reports", {"Reports", "Rapports"}, 21, false, false, true},
    {"Settings", {"Settings", "Dispositions"}, 22, false, false, false},
    {"Scoring", {"Scoring", "Pointage"}, 29, false, false, false},
}};

// PageItem uses a page's value as the index into this table, so the rows must stay in the order of
// the Page values. The exit button is no page; it takes the extra last place, where it shifts no
// other row. A caption holds the English text, the French text and, where given, a third text,
// `design`. Texts with accented letters carry the _w suffix from cp1252_literal.h; plain ASCII
// texts do without it.
constexpr std::array<PageButton, Page::Count + 1> kPageButtons = {{
    {Page::CheckList, "MenuMainCheckList", {"Check List", "Vérification"_w}},
    {Page::TimeTable, "MenuMainTimeTable", {"Timetable", "Horaire"}},
    {Page::Competitors, "MenuMainCompetitors", {"Competitors", "Compétitrices"_w, "Swimmers"}},
    {Page::Judges, "MenuMainJudges", {"Officials", "Officiels"}},
    {Page::Events, "MenuMainEvents", {"Events", "Épreuves"_w}},
    {Page::Reports, "MenuMainReports", {"Reports", "Rapports"}},
    {Page::Settings, "MenuMainSettings", {"Settings", "Dispositions"}},
    {Page::Scoring, "MenuMainScoring", {"Scoring", "Pointage"}},
    {kExitTag, "MenuMainExit", {"Exit / Save", "Sortir"}},
}};

// Sized by ToolButton::Count, with a name and a two-language text for each button. A new button
// needs its row here as well as its ToolButton value, because the size alone would let an empty
// last element through.
constexpr std::array<ToolButtonInfo, ToolButton::Count> kToolButtons = {{
    {"ButtonSave",
     {"Save Competition without closing", "Sauvegarder la compétition sans fermer"_w}},
    {"ButtonPrint", {"Print current", "Imprimer la page courante"}},
    {"ButtonImport", {"Import List", "Importer une liste"}},
    {"ButtonExport", {"Export current", "Exporter la page courante"}},
    {"ButtonCondensed",
     {"Push down to print double spaced", "Enfoncer pour imprimer à double interligne"_w}},
    {"ButtonNotes", {"Open the Notes Manager", "Ouvrir le gestionnaire de notes"}},
}};

// "Competition"

constexpr MenuItem kImportMenu[] = {
    {"ImportEntireCompetitionOpen1",
     {"Import Entire Competition (Open)", "Importer une compétition entière (ouvrir)"_w}},
    {"ImportEntriesfromtheClipboard1",
     {"Import Registration from the Clipboard (Excel)",
      "Importer les inscriptions du presse-papiers (Excel)"}},
    {"ImportCoachesfromtheClipboardExcel1",
     {"Import Coaches from the Clipboard (Excel)",
      "Importer les entraîneurs du presse-papiers (Excel)"_w}},
    {"ImportOfficialsfromtheClipboard1",
     {"Import Officials from the Clipboard (Excel)",
      "Importer les officiels du presse-papiers (Excel)"}},
    {"ImportCompetitionRegistration1",
     {"Import Competition Registration (XML format)",
      "Importer les inscriptions à la compétition (format XML)"_w}},
    {.name = "ImportthisEvent1",
     .caption = {"Import this Event", "Importer cette épreuve"_w},
     .off = true},
    {.name = "ImportScoresfromExcel1",
     .caption = {"Import Scores from Excel", "Importer les pointages d`Excel"},
     .off = true},
    {.name = "ImportFiguresEntriesfromtheClipboard1",
     .caption = {"Import Figures Entries from the Clipboard",
                 "Importer les inscriptions aux figures du presse-papiers"},
     .hidden = true},
    {.name = "ImportSoloEntriesfromtheClipboard1",
     .caption = {"Import Solo Entries from the Clipboard",
                 "Importer les inscriptions en solo du presse-papiers"},
     .hidden = true},
    {.name = "ImportDuetEntriesfromtheClipboard1",
     .caption = {"Import Duet Entries from the Clipboard",
                 "Importer les inscriptions en duo du presse-papiers"},
     .hidden = true},
    {.name = "ImportTrioEntriesfromtheClipboard1",
     .caption = {"Import Trio Entries from the Clipboard",
                 "Importer les inscriptions en trio du presse-papiers"},
     .hidden = true},
    {.name = "ImportTeamEntriesfromtheClipboard1",
     .caption = {"Import Team Entries from the Clipboard",
                 "Importer les inscriptions en équipe du presse-papiers"_w},
     .hidden = true},
    {.name = "ImportComboEntriesfromtheClipboard1",
     .caption = {"Import Combo Entries from the Clipboard",
                 "Importer les inscriptions au combiné du presse-papiers"_w},
     .hidden = true},
};

// The items for a single event carry `off`, while those that cover the whole competition do not.
// Items that set only a name, a caption and perhaps a tag are written by position; the others name
// their fields, so that the tag between the caption and the later fields can be left out. Named
// fields must follow the order in which MenuItem declares them, or the table does not compile.
constexpr MenuItem kExportMenu[] = {
    {"ExportEntireCompetitionSave1",
     {"Export Entire Competition (Save)", "Exporter une compétition entière (sauvegarder)"_w}},
    {"ExportallIndividualRoutineResultsExcel1",
     {"Export all Individual Routine Results (Excel)",
      "Exporter tous les résultats individuels des routines (Excel)"_w}},
    {"ExportallIndividualOverallResultsExcel1",
     {"Export all Individual Overall Results (Excel)",
      "Exporter tous les résultats individuels globaux (Excel)"_w}},
    {"ExportallClubNationRoutineResultsExcel1",
     {"Export all Club/Nation Routine Results (Excel)",
      "Exporter tous les résultats des routines par club/pays (Excel)"_w}},
    {"ExportallClubNationOverallResultsExcel1",
     {"Export all Club/Nation Overall Results (Excel) ",
      "Exporter tous les résultats globaux par club/pays (Excel)"_w}},
    {"ExportRegistrationtoExcel1",
     {"Export Registration to Excel", "Exporter les inscriptions vers Excel"}},
    {"ExportTimetableandJudgestoXML1",
     {"Export Timetable and Judges to XML (Quellon)",
      "Exporter l`horaire et les juges en XML (Quellon)"}},
    {"ExportParticipatingCoachestoExcel1",
     {"Export Participating Coaches to Excel",
      "Exporter les entraîneurs participants vers Excel"_w}},
    {"ExportParticipatingOfficialstoExcel1",
     {"Export Participating Officials to Excel", "Exporter les officiels participants vers Excel"}},
    {.name = "ExportthisEvent1",
     .caption = {"Export this Event", "Exporter cette épreuve"_w},
     .off = true},
    {.name = "ExportForManualScoring",
     .caption = {"Export this Event for Manual Scoring (Excel)",
                 "Exporter cette épreuve pour le pointage manuel (Excel)"_w},
     .off = true},
    {.name = "ExportforVirtualScoring",
     .caption = {"Export this Event as a Virtual Scoresheet (Excel)",
                 "Exporter cette épreuve en feuille de pointage virtuelle (Excel)"_w},
     .shortcut = "Ctrl+E",
     .off = true},
    {.name = "ExportthisEventasaStartListExcel1",
     .caption = {"Export this Event as a Start List (Excel)",
                 "Exporter cette épreuve en liste de départ (Excel)"_w},
     .off = true},
    {.name = "ExportallResultsXML1",
     .caption = {"Export all Results XML to FINA",
                 "Exportation de tous les résultats en format XML"_w,
                 "Export all Results XML for AQUA"},
     .hidden = true},
};

// In the order of the reports they make; each item's tag is its mode.
constexpr MenuItem kPdfMenu[] = {
    {"EntryLists1", {"Entry Lists", "Entry Lists"}, 5},
    {"EntryListswithCoaches1", {"Entry Lists - with Coaches", "Entry Lists - with Coaches"}, 6},
    {"CoachesSummarySheetOnePerClub1",
     {"Coaches Summary Sheet - One per Club", "Coaches Summary Sheet - One per Club"},
     7},
    {"StartLists1", {"Start Lists", "Listes de départ"_w}, 3},
    {"SummaryResults1",
     {"Summary Results (no championship scores)",
      "Résultats sommaire (aucun point de championnat)"_w,
      "Summary Results (no championship reports)"},
     1},
    {"DetailedResults1",
     {"Detailed Results (no championship scores)",
      "Résultats détaillés (aucun point de championnat)"_w,
      "Detailed Results (no championship reports)"},
     2},
    {"ChampionshipReports1", {"Championship Reports", "Rapports de championnat"}, 4},
    {"CoachCardsOneperClub1", {"Coach Cards - One per Club", "Coach Cards - One per Club"}, 8},
};

// The three submenus are given through `items`, which refers to the arrays above and does not copy
// them; being constants at namespace scope, they last as long as the program. In a caption "&"
// marks the access key, which differs by language: S, C and X in English, S, F and Q in French. A
// new "&" should avoid the letters already taken in that language.
constexpr MenuItem kCompetitionMenu[] = {
    {"NewCompetition1", {"New Competition", "Nouvelle compétition"_w}},
    {.name = "Save1", .caption = {"&Save", "&Sauvegarder"}, .shortcut = "F2"},
    kSeparator,
    {.name = "ImportOpen1",
     .caption = {"Import / Open", "Importer / Ouvrir"},
     .items = kImportMenu},
    {.name = "ExportSave1",
     .caption = {"Export / Save", "Exporter / Sauvegarder"},
     .items = kExportMenu},
    {"BuildResultsBooklet1", {"Build Results Booklet", "Construire le livret des résultats"_w}},
    {.name = "GeneratePDFDocuments1",
     .caption = {"Generate PDF Documents", "Génération de documents PDF"_w},
     .items = kPdfMenu},
    kSeparator,
    {"CompetitionSetup1", {"Competition Setup", "Configuration de la compétition"_w}},
    kSeparator,
    {"CopyStandingstxtlocationtotheclipboard1",
     {"Copy \"Standings.txt\" location to the clipboard",
      "Copier l`emplacement de \"Standings.txt\" dans le presse-papiers"}},
    {"CopyStandingsDetailedtxtlocationtotheclipboard1",
     {"Copy \"StandingsDetailed.txt\" location to the clipboard (FINA SCB)",
      "Copier l`emplacement de \"StandingsDetailed.txt\" dans le presse-papiers (FINA SCB)"}},
    kSeparator,
    {"Closewithoutsaving1", {"&Close without saving", "&Fermer sans sauvegarder"}},
    kSeparator,
    {"SafetyBackup1", {"Safety Backup", "Copie de sécurité"_w}},
    {"RestoreaSafetyBackup1", {"Restore a Safety Backup", "Restaurer une copie de sécurité"_w}},
    {"DeleteData1", {"Delete Data", "Effacer les données"_w}},
    kSeparator,
    {"Exit1", {"E&xit (save changes)", "&Quitter (sauvegarder les changements)"}},
};

// A Main Menu item that opens a page says what the page's left button says; `design` is the
// caption the item had before any language was applied, where it differs.
constexpr MenuItem PageItem(std::string_view name, int page, std::string_view design = {}) {
    // Works on a copy, so setting `design` below leaves the button's own caption alone. Because
    // kMainMenu is constexpr, a page value outside kPageButtons stops the build instead of reading
    // past the table.
    Caption caption = kPageButtons[static_cast<size_t>(page)].caption;
    // An empty `design` keeps whatever the button has: the Competitors item keeps "Swimmers" from
    // its button, while the Judges item, whose button sets none, gets "Judges" and still reads
    // "Officials" or "Officiels" once a language is applied.
    if (!design.empty()) caption.design = design;
    // The page value goes in third place, which is the item's tag.
    return {name, caption, page};
}

// "Main Menu": each item's tag is its page, as for the left buttons.
constexpr MenuItem kMainMenu[] = {
    PageItem("CheckList1", Page::CheckList),
    PageItem("Timetable1", Page::TimeTable),
    PageItem("Swimmers1", Page::Competitors),
    PageItem("Judges1", Page::Judges, "Judges"),
    PageItem("Events1", Page::Events),
    PageItem("Reports1", Page::Reports),
    PageItem("Settings1", Page::Settings),
    PageItem("Scoring2", Page::Scoring),
    kSeparator,
    // The one item that says more than its page button.
    {"ExitSave1", {"Exit / Save", "Sortir/Sauvegarder", "Exit/Save"}, kExitTag},
};

// These items give no tag, so the name is what tells them apart. The same holds for the other
// menus written without a number in third place.
constexpr MenuItem kListsMenu[] = {
    {"EditCountryCodes1", {"Edit Country Codes", "Modifier les codes de pays"}},
    {"EditClubCodes1", {"Edit Club Codes", "Modifier les codes de clubs"}},
    {"EditMasterFiguresList1",
     {"Edit Master Figures List", "Modifier la liste maîtresse des figures"_w}},
    {"SeeBaseMarks1", {"See Base Marks", "Voir les notes de base"}},
};

// The scoring menu offers the same two folders again, as OpenImportfolder2 and OpenExportfolder2.
// The names must stay different, since FindMenuItem compares names exactly and stops at the first
// match.
constexpr MenuItem kReportsMenu[] = {
    {"OpenImportFolder1", {"Open Import Folder", "Ouvrir le dossier d`importation"}},
    {"OpenExportFolder1", {"Open Export Folder", "Ouvrir le dossier d`exportation"}},
    kSeparator,
    {"EditCustomReportportrait1",
     {"Edit Custom Report (portrait)", "Modifier le rapport personnalisé (portrait)"_w}},
    {"EditCustomReportlandscape1",
     {"Edit Custom Report (landscape)", "Modifier le rapport personnalisé (paysage)"_w}},
    kSeparator,
    {"LetterheadBuilder1", {"Letterhead Builder", "Création de l`en-tête"_w}},
    {"SetSignatureReports1", {"Set Signature Reports", "Choisir les rapports à signer"_w}},
};

constexpr MenuItem kInternetMenu[] = {
    {"DownloadUSAClubs1", {"Download USA Clubs", "Télécharger les clubs des États-Unis"_w}},
    // The design's caption until the language is applied.
    {"DownloadAnnouncerScript1",
     {"Download Announcer Scripts", "Télécharger les scénarios de l`annonceur "_w,
      "Download Announcer Script"}},
    {"DownloadFiguresList1", {"Download Figures List", "Télécharger la liste des Figures"_w}},
    {"DownloadFiguresGraphSheetsmiddlescorer1",
     {"Download Figures Graph Sheets - middle scorer",
      "Télécharger les feuilles de graph des figures - marqueur du milieu"_w}},
    {"DownloadFiguresGraphSheetsoutsidescorers1",
     {"Download Figures Graph Sheets - outside scorers",
      "Télécharger les feuilles de graph des figures - marqueurs extérieurs"_w}},
};

// The timing console and the serial scoreboard.
constexpr MenuItem kSerialLinksMenu[] = {
    {"Kydon21PortConfiguration1",
     {"Kydon 21 Port Configuration", "Configuration du port Kydon 21"}},
    {"Kydon21Connect1", {"Kydon 21 Connect", "Connexion Kydon 21"}},
    {"ScoreboardPortConfiguration1",
     {"Scoreboard Port Configuration", "Configuration du port du tableau d`affichage"}},
    {"ScoreboardConnect1", {"Scoreboard Connect", "Connexion du tableau d`affichage"}},
    {"ScoreboardClear1", {"Scoreboard Clear", "Effacer le tableau d`affichage"}},
    {"ScoreboardTest1", {"Scoreboard Test", "Tester le tableau d`affichage"}},
};

// The two port configurations are left on, while the connect items and those after them carry
// `off`. The bar entry that holds this menu is itself hidden, so showing that entry does not by
// itself turn these items on.
constexpr MenuItem kKeypadsMenu[] = {
    {"PrimaryPortConfiguration1",
     {"Primary Port Configuration (all configuration)",
      "Configuration du port principal (toute la configuration)"}},
    {"SecondaryPortConfiguration1",
     {"Secondary Port Configuration (cabled only)",
      "Configuration du port secondaire (câblé seulement)"_w}},
    {.name = "ConnectKeypads1",
     .caption = {"Connect Keypads Wireless", "Connecter les claviers sans fil"},
     .off = true},
    {.name = "ConnectKeypadsCabled1",
     .caption = {"Connect Keypads Cabled", "Connecter les claviers câblés"_w},
     .off = true},
    {.name = "SendWelcomeMessage1",
     .caption = {"Send Welcome Message", "Envoyer le message de bienvenue"},
     .off = true},
    {.name = "AllowShutdown1", .caption = {"Allow Shutdown", "Permettre l`arrêt"_w}, .off = true},
};

// Each item's tag is the kind of slip; the combined ones add 10, and "ALL" is 0 or 10.
constexpr MenuItem kJudgeSlipsMenu[] = {
    {"ElementsJudgeSlips1", {"Elements Judge Slips", "Feuilles des juges d`éléments"_w}, 1},
    {"ArtisticImpressionJudgeSlips1",
     {"Artistic Impression Judge Slips", "Feuilles des juges d`impression artistique"},
     2},
    {"STCJudgeSlips1", {"STC Judge Slips", "Feuilles des juges STC"}, 3},
    {"DTCJudgeSlips1", {"DTC Judge Slips ", "Feuilles des juges DTC"}, 4},
    {"DTCCoachCardsSlips1", {"DTC Coach Cards Slips", "Feuilles des coach cards DTC"}, 5},
    {"DTCCoachCardsSlipsThisRoutine1",
     {"DTC Coach Cards Slips - This Routine", "Feuilles des coach cards DTC - cette routine"},
     6},
    {"DTCCoachCardsExplanations1",
     {"DTC Coach Cards Explanations", "Explications des coach cards DTC"},
     7},
    {"CreateALLJudgeSlipsthisevent1",
     {"ALL Judge Slips (this event)", "TOUTES les feuilles des juges (cette épreuve)"_w},
     0},
};

// Taking 10 from a tag gives the matching kind in kJudgeSlipsMenu: 11 is kind 1, and 10 is "ALL",
// kind 0. Kind 6, the slips for one routine, has no combined form, so the tags go from 15 to 17.
// Closing that gap would break the match for the explanations, which are kind 7 and therefore 17.
constexpr MenuItem kCombinedJudgeSlipsMenu[] = {
    {"ElementsJudgeSlips2", {"Elements Judge Slips", "Feuilles des juges d`éléments"_w}, 11},
    {"ArtisticImpressionJudgeSlips2",
     {"Artistic Impression Judge Slips", "Feuilles des juges d`impression artistique"},
     12},
    {"STCJudgeSlips2", {"STC Judge Slips", "Feuilles des juges STC"}, 13},
    {"DTCJudgeSlips2", {"DTC Judge Slips", "Feuilles des juges DTC"}, 14},
    {"DTCCoachCardsSlips2", {"DTC Coach Cards Slips", "Feuilles des coach cards DTC"}, 15},
    {"DTCCoachCardsExplanations2",
     {"DTC Coach Cards Explanations", "Explications des coach cards DTC"},
     17},
    {"CreateALLJudgeSlipscombined1",
     {"ALL Judge Slips (events with this start time)",
      "TOUTES les feuilles des juges (épreuves à cette heure de départ)"_w},
     10},
};

// The scoring page's own menu.
constexpr MenuItem kScoringMenu[] = {
    {"ScoringMethod", {"Manual Scoring", "Pointage manuel"}},
    {"ChangeHowIEnterScoresManually1",
     {"Change How I Enter Scores Manually",
      "Changer la façon d`inscrire les pointages manuellement"_w}},
    {"AutoExportThisEvent1",
     {"Auto-Export This Event after each routine",
      "Exporter automatiquement cette épreuve après chaque routine"_w}},
    {"ExportThisEvent2", {"Export This Event", "Exporter cette épreuve"_w}},
    {"OpenExportfolder2", {"Open Export folder", "Ouvrir le dossier d`exportation"}},
    {.name = "ExportthisEventforManualScoringExcel1",
     .caption = {"Export this Event for Manual Scoring (Excel)",
                 "Exporter cette épreuve pour le pointage manuel (Excel)"_w},
     .off = true},
    kSeparator,
    {.name = "JudgeSlipsthisevent1",
     .caption = {"Judge Slips (this event)", "Feuilles des juges (cette épreuve)"_w},
     .off = true,
     .items = kJudgeSlipsMenu},
    {.name = "JudgeSlipscombined1",
     .caption = {"Judge Slips (combined - all events with this start time)",
                 "Feuilles des juges (combinées - toutes les épreuves à cette heure de départ)"_w},
     .off = true,
     .items = kCombinedJudgeSlipsMenu},
    {.name = "ResetDDfromthescoresheet",
     .caption = {"Reset DD from the Coach Card", "Rétablir le DD de la coach card"_w},
     .hidden = true},
    kSeparator,
    {"ImportThisEvent2", {"Import This Event", "Importer cette épreuve"_w}},
    {"OpenImportfolder2", {"Open Import folder", "Ouvrir le dossier d`importation"}},
    {.name = "ImportScoresfromExcel2",
     .caption = {"Import Scores from Excel", "Importer les pointages d`Excel"},
     .off = true},
    kSeparator,
    {"ClearAllScoresthisevent1",
     {"Clear All Scores (this event)", "Effacer tous les pointages (cette épreuve)"_w}},
};

// The bar entry for this menu carries `off` as well, so the menu and its disconnect item each have
// their own state to change.
constexpr MenuItem kConsolesMenu[] = {
    {"ConnectionsActivity1", {"Connections / Activity", "Connexions / activité"_w}},
    {.name = "DisconnectConsoles1",
     .caption = {"Disconnect Consoles", "Déconnecter les consoles"_w},
     .off = true},
    {"SendCurrent1", {"Send Current", "Envoyer la routine en cours"}},
};

// These items concern the main.txt file, the controller window and the content editor. The
// commands for the scoreboard on a serial port are in kSerialLinksMenu, under a different bar
// entry.
constexpr MenuItem kScoreboardMenu[] = {
    {"TurnOnMainTXT", {"Turn ON main.txt Generation", "Activer la génération de main.txt"_w}},
    {"ShowControllerWindow1", {"Show Controller Window", "Afficher la fenêtre de contrôle"_w}},
    {"Openfilelocationofmain1",
     {"Open File Location of Main.txt", "Ouvrir l`emplacement du fichier Main.txt"}},
    {"OpentheFreeTextEditor1",
     {"Open the Scoreboard Content Editor",
      "Ouvrir l`éditeur du contenu du tableau d`affichage"_w}},
};

// The dictionary item is hidden but stays in the table, so FindMenuItem still finds it.
constexpr MenuItem kHelpMenu[] = {
    {"TableofContents1", {"Table of Contents", "Table des matières"_w}},
    {"ebook1", {"e-book", "Livre électronique"_w}},
    {.name = "BuildDictionary1",
     .caption = {"Build Dictionary", "Construire le dictionnaire"},
     .hidden = true},
    kSeparator,
    {"About1", {"&About....", "À &propos...."_w}},
};

// The top level, and the root from which FindMenuItem searches. It comes last because it refers to
// the menus above. Two entries read "Scoring": Scoring1 holds the serial links and
// kScoringMenuName the scoring page's own menu. Both are hidden here, and only the name tells them
// apart, so code must not pick a menu by its caption.
constexpr MenuItem kMenuBar[] = {
    {.name = "Competition1",
     .caption = {"Competition", "Compétition"_w},
     .items = kCompetitionMenu},
    {.name = kMainMenuName, .caption = {"Main Menu", "Menu principal"}, .items = kMainMenu},
    {.name = "Lists1", .caption = {"Lists", "Listes"}, .items = kListsMenu},
    {.name = "Reports2", .caption = {"&Reports", "&Rapports"}, .items = kReportsMenu},
    {.name = "Internet1", .caption = {"Internet", "Internet"}, .items = kInternetMenu},
    {.name = "Scoring1",
     .caption = {"Scoring", "Pointage"},
     .hidden = true,
     .items = kSerialLinksMenu},
    {.name = "VelmarKeypads1",
     .caption = {"Velmar Brumo Keypads", "Claviers Velmar Brumo"},
     .hidden = true,
     .items = kKeypadsMenu},
    {.name = kScoringMenuName,
     .caption = {"Scoring", "Pointage"},
     .hidden = true,
     .items = kScoringMenu},
    {.name = "ClientConsoles1",
     .caption = {"Tallyo Consoles", "Consoles Tallyo"},
     .off = true,
     .items = kConsolesMenu},
    {.name = "Scoreboard1",
     .caption = {"Scoreboard", "Tableau d`affichage"},
     .items = kScoreboardMenu},
    {.name = "Help1", .caption = {"&Help", "&Aide"}, .items = kHelpMenu},
};

// Searches depth first: an item is tested before its submenu, and its submenu before the next
// item. For "StartLists1" it enters the Competition menu, goes through the import and export
// submenus without a match, and finds it as the fourth item of kPdfMenu. If two items shared a
// name, the later one could never be reached.
const MenuItem* FindIn(std::span<const MenuItem> items, std::string_view name) {
    for (const MenuItem& item : items) {
        // The separator test comes first so that an empty search name cannot match a dividing
        // line.
        if (!item.IsSeparator() && item.name == name) return &item;
        // An item without a submenu passes an empty span; the loop in that call does not run and
        // the result is null, so the search goes on with the next item.
        if (const MenuItem* found = FindIn(item.items, name)) return found;
    }
    return nullptr;
}

// The grid that a page's Insert and Enter keys act on.
std::optional<PageGrid> InsertGrid(int page) {
    // Events is left out on purpose of the key rules: Enter opens a row there, but Insert adds
    // none, so FormKeyUpAction supplies that grid itself for Enter. For Judges this gives the
    // officials grid and not JudgeEvents, which means Insert adds an official whichever of the two
    // has the focus.
    switch (page) {
        case Page::CheckList:
            return PageGrid::CheckList;
        case Page::TimeTable:
            return PageGrid::TimeTable;
        case Page::Competitors:
            return PageGrid::Competitors;
        case Page::Judges:
            return PageGrid::Judges;
        // Events, Reports, Settings and Scoring end here, as does a value that is no page.
        default:
            return std::nullopt;
    }
}

}  // namespace

// Returns a reference to the constant table, not a copy, so it can be kept for the whole run. The
// next three accessors likewise give access to the tables themselves.
const std::array<PageInfo, Page::Count>& Pages() { return kPages; }

const std::array<PageButton, Page::Count + 1>& PageButtons() { return kPageButtons; }

const std::array<ToolButtonInfo, ToolButton::Count>& ToolButtons() { return kToolButtons; }

std::span<const MenuItem> MenuBar() { return kMenuBar; }

// The pointer leads into the constant tables: the caller does not own it and cannot change the
// item through it. It is null when no item has exactly this name, upper and lower case included.
// Hidden and `off` items are found too, and the flags seen are the starting ones, not the present
// state of the menu on screen.
const MenuItem* FindMenuItem(std::string_view name) { return FindIn(kMenuBar, name); }

// Language 1 gets the file with the extra "f"; every other value gets the other one. The text
// begins with a backslash, so it is meant to follow a folder path that does not end in one.
std::string_view HelpContentsFile(int language) {
    return language == 1 ? "\\ZorTidewellf.chm" : "\\ZorTidewell.chm";
}

// Follows the same rule as HelpContentsFile for both the language and the leading backslash; a
// further language would need a case in each.
std::string_view HelpBookProgram(int language) {
    return language == 1 ? "\\ZorTidewell_Helpf.exe" : "\\ZorTidewell_Help.exe";
}

// Turns a released key and the state of the form into one action for the caller to carry out. An
// empty KeyUpAction means that the key does nothing here. Since all it needs comes in through
// `context`, the key rules can be tested without a window.
KeyUpAction FormKeyUpAction(FrameKey key, const KeyUpContext& context) {
    using Kind = KeyUpAction::Kind;
    using Row = KeyUpAction::Row;
    // Tested before any key, so no rule below has to repeat it. Without it, releasing Enter here
    // after pressing it elsewhere could open a record nobody asked for.
    if (!context.pressedHere) return {};
    switch (key) {
        case FrameKey::F3:
            // There is no test of the page, so F3 starts the swimmer search from any of them.
            return {.kind = Kind::SearchSwimmers};
        case FrameKey::Insert:
            // Insert opens the grid's add line, whatever row is selected, and does not look at the
            // focus.
            if (auto grid = InsertGrid(context.page))
                return {Kind::OpenGridRow, *grid, Row::AddLine, true};
            return {};
        // The braces keep `grid` inside this case. Without them the jump to the next label would
        // cross its initialisation, which C++ does not allow.
        case FrameKey::Enter: {
            // While the archive is being written Enter opens nothing, on any page.
            if (context.archiveBeingWritten) return {};
            if (context.page == Page::Judges) {
                // This page has two grids, so the focus decides. JudgeEvents is chosen only when
                // it has the focus; in every other case, focus outside both grids included, Enter
                // goes to the officials.
                const PageGrid grid = context.focusedGrid == PageGrid::JudgeEvents
                                          ? PageGrid::JudgeEvents
                                          : PageGrid::Judges;
                return {Kind::OpenGridRow, grid, Row::Selected, true};
            }
            // Adds Events to the pages that InsertGrid knows. The Judges page has already returned
            // above, so its entry in InsertGrid is not used on this path.
            std::optional<PageGrid> grid =
                context.page == Page::Events ? PageGrid::Events : InsertGrid(context.page);
            // Reports, Settings and Scoring have no grid for Enter and stop here.
            if (!grid) return {};
            // The selected row is asked for even when the focus is elsewhere; the last value then
            // is false. On the timetable page it is true with the focus in the timetable and false
            // with the focus in another grid. Insert and the Judges page pass true in every case.
            return {Kind::OpenGridRow, *grid, Row::Selected, context.focusedGrid == grid};
        }
        // Named instead of using `default`, so that a compiler can warn when a new FrameKey has no
        // case here.
        case FrameKey::Other:
            break;
    }
    return {};
}

// Gives the width that each of the two stretched columns should take, the same for both. Their
// present widths are left out of the sum, so calling it again after applying the result gives the
// same answer and the columns do not creep.
int StretchedColumnWidth(int gridWidth, std::span<const int> colWidths,
                         const StretchedColumns& stretched) {
    int others = 0;
    // Widths are added as they stand, so each must be a real width in pixels. A hidden column of
    // width 0 takes no room.
    for (int col = 0; col < static_cast<int>(colWidths.size()); ++col)
        if (col != stretched.first && col != stretched.second) others += colWidths[col];
    // Keeps 40 pixels free and halves the rest. With a grid of 600 and widths 50, 100, 80 and 200,
    // where the second and fourth stretch, the others take 130 and each gets (600 - 130 - 40) / 2
    // = 215. At 601 the odd pixel is dropped and the result is still 215. There is no lower limit:
    // a grid of 100 with the same columns gives -35, so the caller has to expect a negative width.
    return (gridWidth - others - 40) / 2;
}

}  // namespace tw
