/*
 * Runs one report command from the operator's choice to the preview, the exported file and the
 * kept lines. PlanReport decides from the page, tab and item how the command ends and which title
 * it carries; RunBuilder then switches on the same numbers to fill the layouts in forms_, and
 * RunSelectedReport carries out the plan. The two switches are tied only by those numbers, so a
 * new or moved item must be changed in both. Layouts are set up first, titled next and built last.
 * KeepLines leaves the lines on disk, where the custom reports read them back in a later command.
 */
#include "reports/report_engine.h"

#include <cerrno>
#include <optional>

#include "data/competition_files.h"
#include "data/data_folders.h"
#include "data/dictionary.h"
#include "data/name_tables.h"
#include "data/notebook_pages.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/files/data_path.h"
#include "platform/text/cp1252_literal.h"
#include "platform/text/text_file.h"
#include "reports/announcer_results.h"
#include "reports/announcer_script.h"
#include "reports/coach_cards.h"
#include "reports/coach_reports.h"
#include "reports/competitor_reports.h"
#include "reports/figures_team_summary.h"
#include "reports/list_reports.h"
#include "reports/officials.h"
#include "reports/report_export.h"
#include "reports/report_helpers.h"
#include "reports/report_lists.h"
#include "reports/report_pages.h"
#include "reports/schedule_reports.h"
#include "scoring/event_grids.h"

namespace tw {

namespace {

// A report label in the report language, or its fixed bilingual text.
std::string Label(const CompetitionSettings& settings, std::string_view english,
                  std::string_view bilingual) {
    // The bilingual text bypasses the dictionary: "Officials" gives "Officials-Officiels" here,
    // while any other output format looks up the English text, which therefore serves as the key
    // and must not be reworded on its own.
    if (settings.OutputFormat == ReportLanguage::EnglishAndFrench) return std::string(bilingual);
    return TranslateLabel(settings.OutputFormat, english);
}

// The report names of the named reports: English, French, both.
struct ReportName {
    // Views own no text, so a name has to be built from strings that outlive it; the constants
    // below use literals.
    std::string_view english, french, both;
    // Picks by interface language, not by the report language that Label uses. A number that is
    // neither kFrench nor 2 falls back to English.
    std::string In(int language) const {
        return std::string(language == kFrench ? french : language == 2 ? both : english);
    }
};

// The named reports, whose export name is built from their report name in the interface
// language.
constexpr ReportName kStartList{"Start List - Draw", "Liste de départ - Tirage au sort"_w,
                                "Start List-Draw Liste de départ-Tirage au sort"_w};
constexpr ReportName kStartListCoaches{
    "Start List - Draw - Coaches -", "Liste de départ - Tirage au sort avec entraîneurs -"_w,
    "Start List-Draw-Coaches Liste de départ - Tirage au sort avec entraîneurs -"_w};
constexpr ReportName kEntryList{"Entry List", "Liste d`inscriptions",
                                "Entry List - Liste d`inscriptions"};
constexpr ReportName kEntryListCoaches{"Entry List - Coaches", "Liste d`inscriptions - entraîneurs"_w,
                                       "Entry List-Coaches Liste d`inscriptions-entraîneurs"_w};
constexpr ReportName kEntryListAlphabetical{
    "Entry List - Alphabetical", "Liste d`inscriptions - ordre alphabétique"_w,
    "Entry List-Alphabetical Liste d`inscriptions-ordre alphabétique"_w};
constexpr ReportName kRotationSheet{"Rotation Sheet", "Feuilles de rotation",
                                    "Rotation Sheet - Feuilles de rotation"};
constexpr ReportName kDetailed{"Detailed -", "Détaillés -"_w, "Detailed-Détaillés -"_w};
constexpr ReportName kDetailedCoaches{"Detailed - Coaches -", "Détaillés - entraîneurs -"_w,
                                      "Detailed-Détaillés - Coaches-entraîneurs -"_w};
constexpr ReportName kCombined{"Combined -", "Combinée -"_w, "Combined-Combinée -"_w};
constexpr ReportName kSummary{"Summary -", "Sommaire -", "Summary-Sommaire -"};
constexpr ReportName kVerification{"Verification -", "Vérification -"_w,
                                   "Verification-Vérification -"_w};
constexpr ReportName kSummaryAnnouncer{"Summary - Announcer -", "Sommaire - Annonceur -",
                                       "Summary-Sommaire - Announcer-Annonceur -"};
constexpr ReportName kCombinedAnnouncer{"Combined - Announcer -", "Combinée - Annonceur -"_w,
                                        "Combined-Combinée - Announcer-Annonceur -"_w};
constexpr ReportName kCoachCards{"Coach Cards", "Coach Cards", "Coach Cards"};

// The Events page's list ends with the coach cards of an event, where the Reports page's events
// list goes on with its results reports.
constexpr int kEventsPageCoachCards = 11;
// Position of the coaches list in the General tab. It has to equal the case numbers in PlanGeneral
// and RunBuilder, because RunSelectedReport offers the extra text export by this number alone.
constexpr int kCoachesList = 14;

// The base of the plan makers below. With `setTitle` false the planned title is not put on a
// layout, so the caption left by the page setup or the builder stands.
ReportPlan Plan(Finish finish, std::string title = {}, bool setTitle = false) {
    ReportPlan plan;
    plan.finish = finish;
    plan.title = std::move(title);
    plan.setTitle = setTitle;
    return plan;
}

// Called without arguments it plans the portrait finish and leaves the caption alone.
ReportPlan Portrait(std::string title = {}, bool setTitle = false) {
    return Plan(Finish::Portrait, std::move(title), setTitle);
}

// The finish also selects the layout that receives the title, so a landscape title never lands on
// the portrait form.
ReportPlan Landscape(std::string title = {}, bool setTitle = false) {
    return Plan(Finish::Landscape, std::move(title), setTitle);
}

// Carries a report name instead of a title. The file name is made only after the builder has run,
// from this name and the portrait caption as it stands then.
ReportPlan Named(const ReportName& name, int language) {
    ReportPlan plan = Plan(Finish::Named);
    plan.reportName = name.In(language);
    return plan;
}

// Takes the plan by value so that it can wrap a maker's result directly. The title is read when
// the command runs, so a caller may still fill it in afterwards, as PlanEventReport does.
ReportPlan WithClipboard(ReportPlan plan) {
    plan.titleToClipboard = true;
    return plan;
}

// The competitors list is laid out in landscape when six or more event types are in use; its
// title goes on the layout it prints in.
ReportPlan CompetitorsList(std::string title, bool wide) {
    return wide ? Landscape(std::move(title), true) : Portrait(std::move(title), true);
}

// A title for the clubs ticked on the Reports page: with exactly one ticked, the one-club title
// followed by that club.
std::string ClubTitle(const ClubListView& clubs, std::string all, std::string_view one) {
    // `last` holds the latest ticked club and is used only when the count is one, so it needs no
    // reset when further clubs are ticked.
    int ticked = 0;
    std::string last;
    for (const CheckItem& item : clubs.items) {
        if (!item.ticked) continue;
        ++ticked;
        last = item.text;
    }
    // With only "Club A" ticked, "Financial" becomes "Financial - Club A". With no club or two
    // clubs ticked, the general title comes back unchanged.
    return ticked == 1 ? std::string(one) + " - " + last : all;
}

// The lines of the last report of `layout`, printed again under a new title.
bool KeptLinesReport(ReportLayout& layout, std::string_view keptFile,
                     const std::filesystem::path& dataFolder, Ui& ui) {
    const std::filesystem::path file = DataPath(dataFolder, keptFile);
    // Tested before the questions, so the operator is not asked for a title when there are no
    // lines to print.
    if (!IsFile(file)) {
        ui.Message(MessageKind::Information,
                   {"Nothing to print. Preview a report first.",
                    "Rien à imprimer. Visualiser un rapport en premier."_w});
        return false;
    }
    // The present caption is offered as the starting text. A cancelled box gives no value and
    // leaves the caption as it is, whereas an empty text that was accepted is still a value and
    // blanks it.
    if (std::optional<std::string> title =
            ui.InputText({"Report Title", "Titre du rapport"},
                         {"Enter new Report Title", "Inscrivez un nouveau titre"},
                         layout.title.caption))
        layout.title.caption = *title;
    // Only the two heading captions are emptied; the title just entered stays.
    if (ui.Ask({"Clear Headings?", "Effacer les en-têtes?"_w}, Buttons::YesNo) == Answer::Yes) {
        layout.headingEnglish.caption.clear();
        layout.headingFrench.caption.clear();
    }
    int error = 0;
    // The file is read into a local first, so a failed read leaves the layout's lines untouched.
    // The title and headings may already have changed by then, but false keeps the caller from
    // previewing them.
    std::optional<std::vector<std::string>> lines = ReadTextLines(file, &error);
    if (!lines) {
        ShowFileError(ui, "Cannot read", file, error);
        return false;
    }
    // Replaces the layout's lines as a whole. RunSelectedReport emptied them before the builder
    // ran, which is why they have to come from the file and not from memory.
    layout.lines = std::move(*lines);
    return true;
}

// Plans the General tab. The case numbers are positions in that list and match the General switch
// in RunBuilder; an unknown item gets a plan without preview or export, just as the builder
// returns false for it.
ReportPlan PlanGeneral(const Competition& competition, int item) {
    const CompetitionSettings& s = competition.main.Settings;
    const ClubListView& clubs = competition.main.ClubList;
    const int language = s.Language;
    // Worked out once for both competitors lists, items 2 and 3: five event types in use give
    // portrait, six give landscape.
    const bool wide = CountEventTypesInUse(competition.main) >= 6;
    switch (item) {
        case 0:
            return Portrait(Label(s, "Financial - All Clubs", "Finances - Financial"), true);
        case 1:
            // Ticking one club gives "Financial - " and the club in an English report; otherwise
            // the title is "Financial - Selected Clubs". The short label is passed separately so
            // that "Selected Clubs" does not stand next to a single club's name.
            return Portrait(ClubTitle(clubs,
                                      Label(s, "Financial - Selected Clubs", "Finances - Financial"),
                                      Label(s, "Financial", "Finances - Financial")),
                            true);
        case 2:
            return CompetitorsList(Label(s, "Competitors", "Competitors-Compétitrices"_w), wide);
        case 3:
            return CompetitorsList(
                ClubTitle(clubs, Label(s, "Competitors - Selected Clubs", "Competitors-Compétitrices"_w),
                          Label(s, "Competitors", "Competitors-Compétitrices"_w)),
                wide);
        case 4: {
            // The same text serves as general and one-club title, so the number of ticked clubs
            // matters only when it is exactly one and the club is appended.
            const std::string title = Label(
                s, "Coach Summary Sheet", "Coach Summary Sheet - Feuille de sommaire d`entraîneurs"_w);
            return Portrait(ClubTitle(clubs, title, title), true);
        }
        case 5:
            // The entry lists are planned by name and set no title, so the caption used for their
            // file name is the one the setup or the builder leaves on the portrait form.
            return Named(kEntryList, language);
        case 6:
            return Named(kEntryListCoaches, language);
        case 7:
            return Named(kEntryListAlphabetical, language);
        case 8:
            return WithClipboard(Portrait(Label(s, "Officials", "Officials-Officiels"), true));
        case 9:
            return WithClipboard(Portrait(
                Label(s, "Officials by Event", "Officials by Event-Officiels par épreuves"_w), true));
        case 10:
            return WithClipboard(Portrait(
                Label(s, "Officials-One Event", "Officials-One Event Officiels un épreuve"_w), true));
        case 11:
            // CountryMode 1 swaps clubs for nations in the title. The clubs title goes straight to
            // the dictionary even for English and French together, unlike the labels around it
            // that carry their own bilingual text.
            return WithClipboard(Portrait(s.CountryMode == 1
                                              ? Label(s, "Nations", "Nations-Pays")
                                              : TranslateLabel(s.OutputFormat, "Clubs"),
                                          true));
        case 12:
            return WithClipboard(Portrait(
                s.CountryMode == 1 ? Label(s, "Swimmers by Nation", "Swimmers-Nation Nageuses-pays")
                                   : Label(s, "Swimmers by Club", "Swimmers-Club Nageuses-club"),
                true));
        case 13:
            return WithClipboard(Portrait(
                Label(s, "Competitors by Event", "Competitors-Event Compétitrices-épreuve"_w), true));
        case 14:
            return WithClipboard(Portrait(Label(s, "Coaches", "Coaches - Entraîneurs"_w), true));
        case 15: {
            const std::string title = TranslateLabel(s.OutputFormat, "Coach Cards");
            return Portrait(ClubTitle(clubs, title, title), true);
        }
        case 16:
            // Coach cards for one event finish by name, whereas item 15, the cards by club, is an
            // ordinary titled portrait report.
            return Named(kCoachCards, language);
        default:
            return Plan(Finish::None);
    }
}

// The Events tab of the Reports page, and the Events page's list, which holds its first eleven
// reports and the coach cards. The selected item's text is the portrait title until the builder
// gives its own.
ReportPlan PlanEventReport(const Competition& competition, int item, std::string_view itemText) {
    const CompetitionSettings& s = competition.main.Settings;
    const int language = s.Language;
    ReportPlan plan;
    // Plans that leave the switch by break receive the item text as title below; those that return
    // keep the title given here.
    switch (item) {
        case 0: plan = Named(kStartList, language); break;
        case 1: plan = Named(kStartListCoaches, language); break;
        // These items end as soon as their builder returns: no preview, no export, and the kept
        // lines of the report before them stay on disk.
        case 2: case 5: case 6: case 21: plan = Plan(Finish::Stop); break;
        case 3: case 17: case 18: plan = Portrait(); break;
        // The title is still empty at this point. It is filled in after the switch, so the
        // clipboard receives the item text.
        case 14: case 15: case 16: plan = WithClipboard(Portrait()); break;
        case 4: plan = Named(kRotationSheet, language); break;
        case 7: plan = Named(kDetailed, language); break;
        case 8: plan = Named(kDetailedCoaches, language); break;
        case 9: plan = Named(kCombined, language); break;
        case 10: plan = Named(kSummary, language); break;
        case 11: plan = Named(kVerification, language); break;
        case 12: plan = Named(kSummaryAnnouncer, language); break;
        case 13: plan = Named(kCombinedAnnouncer, language); break;
        // Returns at once because the item text set after the switch would replace this label, and
        // it is a landscape title.
        case 19:
            return WithClipboard(Landscape(
                Label(s, "Judge Evaluation", "Judge Evaluation - Evaluation des juges"), true));
        case 20:
            return WithClipboard(Portrait(
                Label(s, "Judge Score Distribution",
                      "Judge Score Distribution - Répartition des pointages des juges"_w),
                true));
        default: plan = Plan(Finish::None); break;
    }
    // Set for named plans too: their file name is built from the portrait caption, and this text
    // is what it holds if the builder does not change it.
    plan.title = std::string(itemText);
    plan.setTitle = true;
    return plan;
}

// The medals of the Swimmers page are followed by the medal table of the clubs.
bool IsMedals(const ReportChoice& choice) {
    // Tab 2 has to agree with the swimmersTab cases in PlanReport and RunBuilder, because the team
    // table is added to whatever that tab built.
    return choice.page == Page::Competitors && choice.swimmersTab == 2;
}

}  // namespace

// The one place that settles the code page of a report. Chinese output means GBK whatever the
// competition's own code page is; preview, export names, pagination and money format all take
// their code page from here.
CodePage ReportCodePage(const CompetitionSettings& settings) {
    return settings.OutputFormat == ReportLanguage::Chinese ? CodePage::Gbk
                                                            : CompetitionCodePage(settings);
}

// The two titles are joined by one blank in the report's code page and only then converted, so the
// info text reaches the document as UTF-8.
DocumentInfo CompetitionDocumentInfo(const CompetitionSettings& settings) {
    return ReportDocumentInfo(
        ToUtf8(settings.Title1 + " " + settings.Title2, ReportCodePage(settings)));
}

// Returns true only when this call switched double spacing on. The caller relies on that to decide
// whether to switch it off again, so a setting the operator had already made must give false.
bool AskDoubleSpacing(const ReportChoice& choice, CompetitionSettings& settings, Ui& ui) {
    // The sheet has the same position, 3, in the Events tab and in the Events page's list, so one
    // number serves both tests.
    constexpr int kRecorderSheet = 3;
    const bool recorderSheet =
        (choice.page == Page::Reports && choice.reportTab == ReportTab::Events &&
         choice.items[ReportTab::Events] == kRecorderSheet) ||
        (choice.page == Page::Events && choice.eventsItem == kRecorderSheet);
    // With double spacing already on there is nothing to ask, and false leaves the operator's
    // setting in force after the report.
    if (!recorderSheet || settings.LineHeight) return false;
    if (ui.Ask({"Print double spaced?\rRecommended",
                "L`impression à double-interligne est recommandée"_w},
               Buttons::YesNo) != Answer::Yes)
        return false;
    // Written to the live settings, so the builders and the page setup that run afterwards can see
    // it.
    settings.LineHeight = true;
    return true;
}

// Only reads the competition and the choice, so it can be called to learn a command's title and
// finish without running it. The page is switched on first, then its tab, then the item.
ReportPlan PlanReport(const Competition& competition, const ReportChoice& choice) {
    const CompetitionSettings& s = competition.main.Settings;
    const int language = s.Language;
    // An unselected list gives -1, which becomes 0, the first report. Only the lower end is
    // limited here: the result also indexes the name tables below, so the item must lie within its
    // list.
    auto item = [&](int list) { return std::max(0, choice.items[static_cast<size_t>(list)]); };
    ReportPlan plan;
    switch (choice.page) {
        // Neither page names a title here, so the caption comes from the page setup or the
        // builder.
        case Page::CheckList:
        case Page::TimeTable:
            plan = Portrait();
            break;
        case Page::Competitors:
            // Tabs 1 and 2 are the financial and medals reports; every other value means the
            // competitors list, the same fallback RunBuilder uses.
            switch (choice.swimmersTab) {
                case 1:
                    plan = Portrait(Label(s, "Financial : All Clubs", "Finances / Financial"), true);
                    break;
                case 2:
                    plan = Portrait(Label(s, "Medals", "Medals-Médailles"_w), true);
                    break;
                default:
                    plan = CompetitorsList(Label(s, "Competitors", "Competitors-Compétitrices"_w),
                                           CountEventTypesInUse(competition.main) >= 6);
                    break;
            }
            break;
        case Page::Judges:
            plan = Portrait(Label(s, "Officials", "Officials-Officiels"), true);
            break;
        case Page::Events: {
            // The coach cards have to be tested first: position 11 is coach cards on this page but
            // the verification report in PlanEventReport.
            const int chosen = std::max(0, choice.eventsItem);
            if (chosen == kEventsPageCoachCards)
                plan = Named(kCoachCards, language);
            else
                plan = PlanEventReport(competition, chosen,
                                       kReportList2A[static_cast<size_t>(chosen)].In(language));
            break;
        }
        case Page::Reports:
            switch (choice.reportTab) {
                case ReportTab::General:
                    plan = PlanGeneral(competition, item(ReportTab::General));
                    break;
                case ReportTab::Events: {
                    const int chosen = item(ReportTab::Events);
                    plan = PlanEventReport(competition, chosen,
                                           kReportList2[static_cast<size_t>(chosen)].In(language));
                    break;
                }
                case ReportTab::Other: {
                    const int chosen = item(ReportTab::Other);
                    const std::string text(kReportList3[static_cast<size_t>(chosen)].In(language));
                    // Items 7 and 8 reprint kept lines and set no title, because the operator is
                    // asked for one while they are built. Item 5 also leaves its title open, and
                    // the items not named here take their list text.
                    if (chosen == 5)
                        plan = Landscape();
                    else if (chosen == 6)
                        plan = Plan(Finish::None, text, true);
                    else if (chosen == 7)
                        plan = Portrait();
                    else if (chosen == 8)
                        plan = Landscape();
                    else
                        plan = Portrait(text, true);
                    break;
                }
                default:
                    break;
            }
            break;
        default:
            // A page without reports gets a plan that neither previews nor exports; RunBuilder
            // answers false for it.
            plan = Plan(Finish::None);
            break;
    }
    return plan;
}

// The static object lets callers keep the reference. Its file is both the one KeepLines writes and
// the one CustomPortraitReport reads, so the path is held in this single place.
const CustomReport& PortraitReport() {
    static constexpr CustomReport kReport{"\\Exports\\ReportPortrait.txt",
                                          {"Nothing to edit. Preview a report first",
                                           "Rien à modifier.  Visualiser un rapport en premier"_w}};
    return kReport;
}

// The landscape counterpart, with a file of its own so that the two layouts' kept lines do not
// overwrite each other.
const CustomReport& LandscapeReport() {
    static constexpr CustomReport kReport{"\\Exports\\ReportLandscape.txt",
                                          {"Nothing to edit. Preview a report first",
                                           "Rien à afficher. Visualiser en premier un rapport"_w}};
    return kReport;
}

// False means there was nothing to print or the file could not be read; the operator has been told
// in both cases, so the caller need not show a message.
bool CustomPortraitReport(ReportLayout& portrait, const std::filesystem::path& dataFolder, Ui& ui) {
    return KeptLinesReport(portrait, PortraitReport().file, dataFolder, ui);
}

bool CustomLandscapeReport(ReportLayout& landscape, const std::filesystem::path& dataFolder,
                           Ui& ui) {
    return KeptLinesReport(landscape, LandscapeReport().file, dataFolder, ui);
}

ReportEngine::ReportEngine(Competition& competition, Ui& ui, ReportHost& host)
    : competition_(competition), ui_(ui), host_(host) {}

// Takes its own copy of the choice because unselected items are raised to 0 in it. Steps depend on
// their order: grids before builders, plan before titles, page setup before titles, and the kept
// lines last.
void ReportEngine::RunSelectedReport(ReportChoice choice) {
    MainFormStore& store = competition_.main;
    // The events and their merged groups as the timetable holds them now, whichever pages were
    // shown since it changed.
    try {
        BuildEventGrids(competition_);
    } catch (const ConvertError&) {
        // A row that is not a whole event is named by the report that reads it.
    }
    // A reference to the live settings, so the double spacing set for one command is a real change
    // that has to be undone.
    CompetitionSettings& settings = store.Settings;
    // With nothing selected, a list's first report runs.
    for (int& item : choice.items) item = std::max(item, 0);
    // The Events page keeps its item apart from the tab lists, so it is raised separately. From
    // here on RunBuilder can use the items without testing for -1.
    choice.eventsItem = std::max(choice.eventsItem, 0);

    // Made before RunBuilder, which holds the output format at English during the judge analyses.
    // Their titles are therefore still in the report language.
    const ReportPlan plan = PlanReport(competition_, choice);

    // Double spacing asked for the recorder sheet alone is turned off again after it, however
    // the command ends.
    struct DoubleSpacing {
        CompetitionSettings& settings;
        ReportHost& host;
        bool pressed;
        // Runs on a normal end, on the early return for Finish::Stop and when a builder throws.
        // Without a yes from the operator `pressed` is false and the setting is left alone.
        ~DoubleSpacing() {
            if (!pressed) return;
            settings.LineHeight = false;
            host.ShowDoubleSpacing(false);
        }
    } doubleSpacing{settings, host_, AskDoubleSpacing(choice, settings, ui_)};
    if (doubleSpacing.pressed) host_.ShowDoubleSpacing(true);

    // The signature line, from the signature lists by position.
    auto signature = [](const std::vector<SignatureChoice>& list, int item) {
        // A position beyond the list counts as unticked, so a signature list shorter than the
        // report list means no signature line for the later reports.
        return item >= 0 && static_cast<size_t>(item) < list.size() &&
               list[static_cast<size_t>(item)].ticked;
    };
    // The first pages use their page number as position in SignatureList, and the judges page uses
    // 9. The Events page and the Events tab both look in SignatureList2 by item.
    if (choice.page <= Page::Competitors)
        forms_.signatureLineWanted = signature(store.SignatureList, choice.page);
    else if (choice.page == Page::Judges)
        forms_.signatureLineWanted = signature(store.SignatureList, 9);
    else if (choice.page == Page::Events)
        forms_.signatureLineWanted = signature(store.SignatureList2, choice.eventsItem);
    else if (choice.reportTab == ReportTab::General)
        forms_.signatureLineWanted = signature(store.SignatureList, choice.items[ReportTab::General]);
    else if (choice.reportTab == ReportTab::Events)
        forms_.signatureLineWanted = signature(store.SignatureList2, choice.items[ReportTab::Events]);

    // The progress bar is hidden however the command ends.
    struct ProgressShown {
        ReportHost& host;
        ~ProgressShown() { host.Progress(0, 0); }
    } progressShown{host_};

    // All three layouts are set up and emptied whatever the plan says, since the forms outlive the
    // command. Lines of an earlier report would otherwise be printed with this one or written to
    // the kept files.
    SetupReportPage(forms_, competition_, LayoutKind::Portrait, settings.ReportStyle);
    forms_.portrait.lines.clear();
    SetupReportPage(forms_, competition_, LayoutKind::Landscape, settings.ReportStyle);
    forms_.landscape.lines.clear();
    SetupReportPage(forms_, competition_, LayoutKind::Judges, 0);
    forms_.judges.lines.clear();
    host_.Progress(0, 100);

    // Placed after the setup, which could overwrite the caption, and before the builder, which may
    // put its own title in place of this one. Any finish but landscape titles the portrait form.
    if (plan.setTitle) {
        ReportLayout& titled =
            plan.finish == Finish::Landscape ? forms_.landscape : forms_.portrait;
        titled.title.caption = plan.title;
    }
    // The clipboard gets the planned title; a caption the builder changes later does not reach it.
    if (plan.titleToClipboard) host_.SetClipboard(plan.title);

    // Only the announcer results set a prefix. Left standing, "Points - " would also begin the
    // export name of the next named report.
    exportPrefix_.clear();
    // False skips preview and export in the cases below, but not KeepLines, which runs for every
    // finish except Stop.
    const bool built = RunBuilder(choice);
    const CodePage codePage = ReportCodePage(settings);
    switch (plan.finish) {
        case Finish::Portrait:
        case Finish::Landscape: {
            if (!built) break;
            const ReportLayout& layout =
                plan.finish == Finish::Landscape ? forms_.landscape : forms_.portrait;
            // The caption is read again after building, so a title given by the builder or typed
            // for a custom report is also the export name.
            host_.Preview(layout, codePage);
            ExportReport(layout, layout.title.caption);
            if (choice.page == Page::Reports && choice.reportTab == ReportTab::General &&
                choice.items[ReportTab::General] == kCoachesList &&
                ui_.Ask({"Save as Excel?", "Sauvegarded comme fichier Excel?"}, Buttons::YesNo) ==
                    Answer::Yes)
                ExportCoachesListText();
            // The team table reuses the portrait form once the medals have been previewed and
            // exported. The lines must be cleared first or it would follow the medals, and the
            // kept portrait file ends up with the team table.
            if (IsMedals(choice)) {
                forms_.portrait.lines.clear();
                forms_.portrait.title.caption =
                    Label(settings, "Team Medals", "Team Medals-Médailles d`équipe"_w);
                BuildTeamMedalsReport(forms_, competition_);
                host_.Preview(forms_.portrait, codePage);
                ExportReport(forms_.portrait, forms_.portrait.title.caption);
            }
            break;
        }
        case Finish::Named: {
            if (!built) break;
            // The caption is read after the builder has run. The prefix is added to the export
            // name only, so the clipboard text stays without "Points - " or "Combined ".
            const ReportFileName file =
                BuildReportFileName(plan.reportName, forms_.portrait.title.caption,
                                    settings.ReportShortNames, codePage);
            host_.SetClipboard(file.clipboard);
            host_.Preview(forms_.portrait, codePage);
            ExportReport(forms_.portrait, exportPrefix_ + file.exportName);
            break;
        }
        case Finish::Stop:
            // Returns before KeepLines, so the kept files still hold the last report that was laid
            // out; the two guards above still run.
            return;
        case Finish::None:
            break;
    }
    KeepLines();
}

// Fills the layouts for the choice and tells whether there is a report to show. The items must
// already be 0 or more. Builders that ask for nothing count as built; those that let the operator
// pick an event pass on their own result.
bool ReportEngine::RunBuilder(const ReportChoice& choice) {
    // Turns a builder's count into percent: 3 of 12 gives 25. A maximum of 0, as with an empty
    // list, gives 0 instead of a division by zero.
    auto progress = [this](int position, int maximum) {
        host_.Progress(maximum > 0 ? position * 100 / maximum : 0, 100);
    };
    MainFormStore& store = competition_.main;
    // The flags are positional, in the order coaches, entry list, sorted by club, judges. Calls
    // further down pass four bare values, so a change of order here has to be made in each of
    // them.
    auto startList = [&](bool withCoaches, bool entryList, bool sortedByClub, bool judges) {
        StartListOptions options;
        options.withCoaches = withCoaches;
        options.entryList = entryList;
        options.sortedByClub = sortedByClub;
        options.includeJudges = judges;
        return StartList(options);
    };
    // Start lists offer the judges box as the operator last left it.
    const bool judgesMark = startListMarks_.includeJudges;
    auto pickEvent = [this](const EventPickerSetup& setup) { return host_.PickEvent(setup); };
    // Shared by the Events page and the Events tab, whose item numbers agree up to 10. The caller
    // takes out the Events page's coach cards before coming here.
    auto eventReport = [&](int item) {
        switch (item) {
            case 0:
                // The judges mark was copied before the builder received the marks object; the
                // entry lists below pass false instead.
                return startList(false, false, false, judgesMark);
            case 1:
                return startList(true, false, false, judgesMark);
            case 2:
                return BuildAnnouncerScript(
                    competition_, ui_, pickEvent,
                    {[this] { host_.DownloadAnnouncerSheets(); },
                     [this](const std::filesystem::path& file) { host_.OpenDocument(file); }});
            case 4:
                // rotation_ is a member, so what the builder stores in it is still there at the
                // next rotation sheet.
                return BuildRotationSheet(
                    forms_, competition_, ui_, pickEvent,
                    [this](RotationRanges& ranges) { host_.ShowRotation(ranges); }, rotation_);
            case 3:
            case 7:
            case 8:
            case 9:
            case 10:
            case 11:
                // The results builder is set from outside. When none is set the test gives false
                // and the command ends without a preview. The item is passed on so that one
                // function can serve all six reports.
                return results_ && results_(forms_, ui_, pickEvent, item);
            case 12:
            case 13: {
                bool onePerClub = false;
                // The mark comes back through the pointer because the return value already tells
                // whether the report was built.
                const bool built = BuildAnnouncerResults(forms_, competition_, ui_, pickEvent,
                                                         item == 13, &onePerClub);
                if (onePerClub) exportPrefix_ = "Points - ";
                // Comes after the points prefix and goes in front of it: item 13 with one result
                // per club gives "Combined Points - ", without it "Combined ", and item 12 gives
                // "Points - " or nothing.
                if (item == 13) exportPrefix_ = "Combined " + exportPrefix_;
                return built;
            }
            case 19:
            case 20: {
                // The analyses print English labels whatever the report language; it is given
                // back however the builder ends.
                struct EnglishHeld {
                    CompetitionSettings& settings;
                    int language;
                    // The guard copied the language when it was created, one line before the
                    // switch to English. Reversing those two steps would make it restore English.
                    ~EnglishHeld() { settings.OutputFormat = language; }
                } held{store.Settings, store.Settings.OutputFormat};
                store.Settings.OutputFormat = ReportLanguage::English;
                return judgeAnalyses_ && judgeAnalyses_(forms_, ui_, pickEvent, item);
            }
            case 5:
            case 6:
            case 14:
            case 15:
            case 16:
            case 21:
                // One builder serves two kinds of finish: items 5, 6 and 21 stop after it, while
                // 14 to 16 go on to preview and export the portrait form.
                return awards_ && awards_(forms_, ui_, pickEvent, item);
            case 17:
            case 18:
                return BuildFiguresTeamSummary(
                    forms_, competition_, ui_, pickEvent,
                    item == 17 ? TeamSummaryMode::Rank : TeamSummaryMode::Score);
            default:
                return false;
        }
    };
    // Fetched before any builder runs, with the code page of the report language.
    const MoneyFormat money = host_.Money(ReportCodePage(competition_.main.Settings));
    switch (choice.page) {
        case Page::CheckList:
            BuildCheckListReport(forms_, competition_, progress);
            return true;
        case Page::Judges:
            BuildOfficialsCompetitionReport(forms_, store);
            return true;
        case Page::TimeTable:
            BuildTimetableReport(forms_, competition_, false, progress);
            return true;
        case Page::Competitors:
            if (choice.swimmersTab == 1)
                BuildFinancialReport(forms_, competition_, false, money, progress);
            else if (choice.swimmersTab == 2)
                BuildMedalsReport(forms_, competition_, competition_.main.GridCompetitorsMedals);
            else
                BuildCompetitorsReport(forms_, competition_, false, true);
            return true;
        case Page::Events:
            // Item 11 means verification in eventReport, so the coach cards have to be caught
            // before it.
            if (choice.eventsItem == kEventsPageCoachCards)
                return BuildCoachCardsForEvent(forms_, competition_, ui_, pickEvent);
            return eventReport(choice.eventsItem);
        case Page::Reports:
            break;
        default:
            return false;
    }
    // The tab shares its cases with the Events page, so a report changed in eventReport changes in
    // both places.
    if (choice.reportTab == ReportTab::Events) return eventReport(choice.items[ReportTab::Events]);
    if (choice.reportTab == ReportTab::General) {
        switch (choice.items[ReportTab::General]) {
            case 0:
            case 1:
                // Items 0 and 1 differ only in this flag, which is true for the report titled as
                // selected clubs.
                BuildFinancialReport(forms_, competition_, choice.items[ReportTab::General] == 1,
                                     money, progress);
                return true;
            case 2:
                BuildCompetitorsReport(forms_, competition_, false, false);
                return true;
            case 3:
                BuildCompetitorsReport(forms_, competition_, true, false);
                return true;
            case 5:
                return startList(false, true, false, false);
            case 6:
                return startList(true, true, false, false);
            case 7:
                return startList(true, false, true, false);
            case 8:
                BuildOfficialsCompetitionReport(forms_, store);
                return true;
            case 9:
                BuildOfficialsAllEventsReport(forms_, store);
                return true;
            case 10:
                return BuildOfficialsEventReport(
                    forms_, store, ui_,
                    [this](const EventPickerSetup& setup) { return host_.PickEvent(setup); });
            case 11:
                BuildClubListReport(forms_, competition_, false);
                return true;
            case 12:
                BuildClubListReport(forms_, competition_, true);
                return true;
            case 13:
                BuildEventCountReport(forms_, competition_, progress);
                return true;
            case 4:
                BuildCoachesSummarySheet(forms_, competition_);
                return true;
            case 14:
                // Unlike the other lists here, this builder can report that nothing was built,
                // which also keeps the question about the Excel file from appearing.
                return BuildCoachesList(forms_, competition_);
            case 15:
                BuildCoachCardsByClub(forms_, competition_);
                return true;
            case 16:
                return BuildCoachCardsForEvent(forms_, competition_, ui_, pickEvent);
            default:
                return false;
        }
    }
    if (choice.reportTab == ReportTab::Other) {
        // Item 6 has no case and gives false, matching its plan without preview or export.
        switch (choice.items[ReportTab::Other]) {
            case 0:
                BuildCheckListReport(forms_, competition_, progress);
                return true;
            case 1:
                BuildAgeGroupsReport(forms_, competition_);
                return true;
            case 2:
                BuildFiguresByAgeGroupReport(forms_, competition_);
                return true;
            case 3:
            case 4:
                BuildTimetableReport(forms_, competition_, choice.items[ReportTab::Other] == 4,
                                     progress);
                return true;
            case 5:
                BuildDetailedTimetableReport(forms_, competition_);
                return true;
            case 7:
                // Reads the lines an earlier command kept. They are still on disk because
                // KeepLines runs only after the builders.
                return CustomPortraitReport(forms_.portrait, competition_.main.DataFolder, ui_);
            case 8:
                return CustomLandscapeReport(forms_.landscape, competition_.main.DataFolder, ui_);
            default:
                return false;
        }
    }
    return false;
}

// Passes the marks member along with the options, so the choices recorded in it carry over from
// one start list to the next.
bool ReportEngine::StartList(const StartListOptions& options) {
    return BuildStartList(
        forms_, competition_, ui_,
        [this](const EventPickerSetup& setup) { return host_.PickEvent(setup); }, options,
        startListMarks_);
}

// Writes the report in the format chosen in the settings, under a name cleaned in the report's
// code page. The layout is only read, so the lines are still there for KeepLines.
void ReportEngine::ExportReport(const ReportLayout& layout, std::string_view name) {
    const CompetitionSettings& settings = competition_.main.Settings;
    const CodePage codePage = ReportCodePage(settings);
    const std::string cleaned = CleanExportName(name, codePage);
    // With no export format chosen nothing is paginated or written, and the preview is the whole
    // result.
    if (settings.Format == OutputFormat::None) return;
    // Shown while the pages are laid out and written, and taken away before a possible error
    // message.
    host_.Notice(cleaned);
    PageDocument document = PaginateReport(layout, host_.PrintedAt(), codePage);
    document.info = CompetitionDocumentInfo(settings);
    const FileResult written = WriteReportFiles(document, cleaned, settings.Format,
                                                competition_.main.DataFolder, {}, codePage);
    host_.Notice({});
    if (!written) ShowFileError(ui_, "Cannot write the report to", written.file, written.error);
}

void ReportEngine::ExportCoachesListText() {
    const std::filesystem::path& dataFolder = competition_.main.DataFolder;
    constexpr std::string_view kBackups = "\\Exports\\Backups\\xls\\";
    // The folder is made before the dialog is shown, so that the dialog has an existing folder to
    // open in.
    if (!EnsureFolder(dataFolder, kBackups)) {
        ShowFileError(ui_, "Cannot create folder", DataPath(dataFolder, kBackups), errno);
        return;
    }
    SaveFileRequest request;
    request.folder = DataPath(dataFolder, kBackups);
    const CodePage codePage = ReportCodePage(competition_.main.Settings);
    // The proposed name follows the caption on the portrait form, so this has to run while the
    // coaches list is still the report held there.
    request.name = DiskFileName(CleanExportName(forms_.portrait.title.caption, codePage), ".xls",
                                codePage, ReservedCharacters::AsCleaned);
    request.types = {"Text (*.txt)", "Microsoft Excel (*.xls)"};
    request.selectedType = 1;
    const std::optional<std::filesystem::path> file = host_.ChooseSaveFile(request);
    // Cancelling the dialog ends the export without a message or a file.
    if (!file) return;
    // The same lines of text are written whichever type was picked in the dialog; the type does
    // not change the content.
    if (FileResult written = WriteTextLines(*file, CoachesListExportLines(competition_));
        !written) {
        ShowFileError(ui_, "Cannot write", written.file, written.error);
        return;
    }
    if (ui_.Ask({"Done !\rWould you like to open the containing folder?",
                 "Fait!\rDésirez-vous ouvrir le dossier qui contient ce fichier?"_w},
                Buttons::YesNo) == Answer::Yes)
        host_.OpenFolder(file->parent_path());
}

// Saves the lines of both printed layouts, including the one this command did not use. After a
// portrait report the landscape file is therefore normally empty, and the custom landscape report
// has no lines to reprint.
void ReportEngine::KeepLines() {
    const std::filesystem::path& folder = competition_.main.DataFolder;
    if (!EnsureFolder(folder, kExportFolder)) {
        ShowFileError(ui_, "Cannot create folder", DataPath(folder, kExportFolder), errno);
        return;
    }
    // Pairs each file with a pointer to its layout, so the lines are not copied. Landscape goes
    // first.
    for (const auto& [file, layout] :
         {std::pair{LandscapeReport().file, &forms_.landscape},
          std::pair{PortraitReport().file, &forms_.portrait}}) {
        const std::filesystem::path path = DataPath(folder, file);
        // The first failure ends the loop, so a landscape file that cannot be written leaves the
        // portrait file as it was and the operator sees one message, not two.
        if (FileResult result = WriteTextLines(path, layout->lines); !result) {
            ShowFileError(ui_, "Cannot write", result.file, result.error);
            return;
        }
    }
}

}  // namespace tw
