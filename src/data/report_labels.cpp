/*
 * Supplies report text in the wanted language: labels looked up by their English form, and
 * captions for the judging panels. Labels pass from kLabels through LoadTerminology, which builds
 * the table once, to TranslateLabel, which searches it. The caption functions share another path:
 * each hands its own constant table to CaptionOf, which lets Find check the arguments and pick the
 * cell, then adds a panel number if asked. The two halves fail differently: an unmatched label
 * comes back as given, while a caption request out of range gives kNotFound.
 */
#include "data/report_labels.h"

#include <optional>

#include "platform/text/codepage.h"
#include "platform/text/cp1252_literal.h"

namespace tw {

namespace {

// A report label as written here: Chinese in UTF-8, converted to GBK when the table is built.
struct Label {
    // The lookup key. TranslateLabel compares it exactly, so "Time" and "TIME" are separate
    // records with separate translations ("Heure" and "HEURE").
    std::string_view english;
    // An apostrophe is written as a backtick, as in "Groupes d`âge", and TranslateLabel passes it
    // on unchanged.
    std::string_view french;
    // The only field that LoadTerminology converts. The other three are copied byte for byte,
    // which is why accented French and Spanish texts carry the _w suffix where they are written.
    std::string_view chinese;
    std::string_view spanish;
};

// In record order; a key that stands twice is found at its first record.
constexpr Label kLabels[] = {
    {"Status", "Status"_w, "状态", "Progreso"_w},
    {"Date", "Date"_w, "日期", "Fecha"_w},
    {"Task", "Tâche"_w, "任务", "Tarea"_w},
    {"Judge", "Juge"_w, "裁判", "Juez"_w},
    {"Time", "Heure"_w, "时间", "Hora"_w},
    {"Group", "Groupe"_w, "组别", "Grupo"_w},
    {"Event", "Épreuve"_w, "项目", "Prueba"_w},
    {"Type", "Type"_w, "类型", "Tipo"_w},
    {"Duration", "Durée"_w, "时长", "Duración"_w},
    {"Swimmers", "Nageuses"_w, "运动员", "Nadadoras"_w},
    {"Age Groups", "Groupes d`âge"_w, "年龄组", "Categorías de edad"_w},
    {"DD", "CD"_w, "难度系数", "DD"_w},
    {"Code", "Code"_w, "    ", "Código"_w},
    {"Figure", "Figure"_w, "规定动作", "Figura"_w},
    {"Team", "Équipe"_w, "代表队", "Equipo"_w},
    {"Draw", "Tirage"_w, "抽签", "Sorteo"_w},
    {"No.", "No (number)"_w, "编号", "N° (numero)"_w},
    {"YOB", "ADN"_w, "出生年份", "Fecha de Nacimiento"_w},
    {"Coaches", "Entraîneurs"_w, "教练员", "Entrenadores"_w},
    {"Club", "Club"_w, "俱乐部", "Club"_w},
    {"Nation", "Pays"_w, "国家", "País"_w},
    {"ENTRY LIST", "LISTE DE PARTICIPANTS"_w, "报名名单", "Lista de inscripciones"_w},
    {"ENTRY LIST - SORTED", "LISTE DE PARTICIPANTS - TRIÉE"_w, "报名名单（排序）",
     "Lista de inscripciones - ordenada"_w},
    {"Gold", "Or"_w, "金牌", "Oro"_w},
    {"Silver", "Argent"_w, "银牌", "Plata"_w},
    {"Bronze", "Bronze"_w, "铜牌", "Bronce"_w},
    {"Points", "Points"_w, "得分", "Puntos"_w},
    {"Solo", "Solo"_w, "单人", "Solo"_w},
    {"Duet", "Duo"_w, "双人", "Dúo"_w},
    {"Team", "Équipe"_w, "集体", "Equipo"_w},
    {"Place", "Rang"_w, "名次", "Puesto"_w},
    {"Amount", "Montant"_w, "金额", "Importe"_w},
    {"Paid", "Payé"_w, "已付", "Pagado"_w},
    {"Balance", "Solde"_w, "余额", "Saldo"_w},
    {"Technical", "Technique"_w, "技术", "Técnica"_w},
    {"Routine", "Routine"_w, "自选", "Rutina"_w},
    {"Championship", "Championnat"_w, "锦标赛", "Campeonato"_w},
    {"Combined", "Combiné"_w, "全能", "Combinado"_w},
    {"Level", "Niveau"_w, "级别", "Nivel"_w},
    {"Competitors", "Compétitrices"_w, "参赛运动员", "Competidoras"_w},
    {"Financial : All Clubs", "Finances : Tous les clubs"_w, "财务：所有俱乐部",
     "Finanzas : Todos los clubes"_w},
    {"Medals", "Médailles"_w, "奖牌", "Medallas"_w},
    {"Team Medals", "Médailles par équipe"_w, "团体奖牌", "Medallas por equipo"_w},
    {"Officials", "Officiels"_w, "裁判员", "Oficiales"_w},
    {"Selected Clubs", "Clubs sélectionnés"_w, "所选俱乐部", "Clubes seleccionados"_w},
    {"Coach Summary Sheet", "Feuille de sommaire des entraîneurs"_w, "教练员汇总表",
     "Hoja resumen de entrenadores"_w},
    {"Officials by Event", "Officiels par épreuve"_w, "各项目裁判员", "Oficiales por prueba"_w},
    {"Officials-One Event", "Officiels - une épreuve"_w, "单项裁判员", "Oficiales - una prueba"_w},
    {"Clubs", "Clubs"_w, "俱乐部", "Clubes"_w},
    {"Nations", "Pays"_w, "国家", "Países"_w},
    {"Swimmers by Club", "Nageuses par club"_w, "各俱乐部运动员", "Nadadoras por club"_w},
    {"Competitors by Event", "Compétitrices par épreuve"_w, "各项目运动员",
     "Competidoras por prueba"_w},
    {"Coaches", "Entraîneurs"_w, "教练员", "Entrenadores"_w},
    {"Coach Cards", "Coach Cards"_w, "教练卡", "Tarjetas de entrenador"_w},
    {"Start List - Draw", "Liste de départ - Tirage au sort"_w, "出场顺序 - 抽签",
     "Lista de Inicio - Sorteo"_w},
    {"Rotation Sheet", "Feuille de rotation"_w, "轮转表", "Hoja de rotación"_w},
    {"Combined - Announcer", "Combiné - Annonceur"_w, "全能 - 播音", "Combinado - Locutor"_w},
    {"Judge Evaluation", "Évaluation des juges"_w, "裁判评估", "Evaluación de jueces"_w},
    {"Judge Score Distribution", "Répartition des pointages des juges"_w, "裁判评分分布",
     "Distribución de puntuaciones de jueces"_w},
    {"Check List", "Liste de vérification"_w, "检查清单", "Lista de control"_w},
    {"Timetable", "Horaire"_w, "日程表", "Horario"_w},
    {"Age Group", "Groupe d`âge"_w, "年龄组", "Categoría de edad"_w},
    {"Recorder", "Compilateur"_w, "记录员", "Anotador"_w},
    {"Aggregate Award", "Prix au cumulatif"_w, "总分奖", "Premio acumulado"_w},
    {"Figure Rankings", "Classements des figures"_w, "规定动作排名", "Clasificación de figuras"_w},
    {"Figures Team Summary (rank)", "Sommaire des figures par équipes (rang)"_w,
     "规定动作团体汇总（名次）", "Resumen de figuras por equipo (puesto)"_w},
    {"Figures Team Summary (score)", "Sommaire des figures par équipes (points)"_w,
     "规定动作团体汇总（得分）", "Resumen de figuras por equipo (puntuación)"_w},
    {"Total", "Total"_w, "总分", "Total"_w},
    {"Avg.", "Moy."_w, "", "Promedio"_w},
    {"Pen.", "Pén."_w, "罚分", "Pen."_w},
    {"Comb.", "Comb."_w, "全能", "Comb."_w},
    {"Champ.", "Champ."_w, "锦标", "Camp."_w},
    {"Pts. Behind", "Pts."_w, "落后分", "Diferencia de Puntos"_w},
    {"Swimmer", "Nageuse"_w, "运动员", "Nadadora"_w},
    {"Score", "Pointage"_w, "得分", "Puntuación"_w},
    {"Rank", "Rang"_w, "名次", "Puesto"_w},
    {"Grand Total", "Grand total"_w, "总成绩", "Total general"_w},
    {"Technical", "Technique"_w, "技术", "Técnica"_w},
    {"Tech", "Tech"_w, "技术", "Téc."_w},
    {"Elements", "Éléments"_w, "元素", "Elementos"_w},
    {"Artistic Impression", "Impression artistique"_w, "艺术印象", "Impresión artística"_w},
    {"Synchronization", "Synchronisation"_w, "同步", "Sincronización"_w},
    {"Total Pen.", "Pén. totale"_w, "总罚分", "Pen. total"_w},
    {"Referee", "Juge-arbitre"_w, "裁判长", "Árbitro"_w},
    {"Asst. Referee", "Juge-arbitre adjoint"_w, "副裁判长", "Árbitro asistente"_w},
    {"Chief Recorder", "Compilateur en chef"_w, "记录长", "Anotador jefe"_w},
    {"Recorder", "Compilateur"_w, "记录员", "Anotador"_w},
    {"Figures", "Figures"_w, "规定动作", "Figuras"_w},
    {"Solos", "Solos"_w, "单人", "Solos"_w},
    {"Duets", "Duos"_w, "双人", "Dúos"_w},
    {"Teams", "Équipes"_w, "集体", "Equipos"_w},
    {"Combination", "Combinée"_w, "自由组合", "Combinación"_w},
    {"Trios", "Trios"_w, "三人", "Tríos"_w},
    {"Highlight Routines", "Routines highlight"_w, "集锦自选", "Rutinas highlight"_w},
    {"Mixed Duets", "Duos mixtes"_w, "混合双人", "Dúos mixtos"_w},
    {"Acrobatic Routines", "Routines acrobatiques"_w, "技巧自选", "Rutinas acrobáticas"_w},
    {"Trio", "Trio"_w, "三人", "Trío"_w},
    {"Highlight Routine", "Routine highlight"_w, "集锦自选", "Rutina highlight"_w},
    {"Mixed Duet", "Duo mixte"_w, "混合双人", "Dúo mixto"_w},
    {"Acrobatic Routine", "Routine acrobatique"_w, "技巧自选", "Rutina acrobática"_w},
    {"Technical Routine", "Routine technique"_w, "技术自选", "Rutina técnica"_w},
    {"Free Routine Preliminary", "Routine libre préliminaire"_w, "自由自选预赛",
     "Rutina libre preliminar"_w},
    {"Free Routine Final", "Routine libre finale"_w, "自由自选决赛", "Rutina libre final"_w},
    {"Free Combination", "Combinée libre"_w, "自由组合", "Combinación libre"_w},
    {"START LIST", "LISTE DE DEPART"_w, "出场顺序", "Lista de Inicio"_w},
    {"OFFICIAL RESULTS", "RESULTATS OFFICIEL"_w, "正式成绩", "Resultados OFICIALES"_w},
    {"UNOFFICIAL RESULTS", "RÉSULTATS NON OFFICIELS"_w, "非正式成绩", "Resultados NO OFICIALES"_w},
    {"TIME", "HEURE"_w, "时间", "HORA"_w},
    {"Declared Difficulty", "Difficulté déclarée"_w, "申报难度", "Dificultad declarada"_w},
    {"Actual Difficulty", "Difficulté réelle"_w, "实际难度", "Dificultad real"_w},
    {"Penalty", "Pénalité"_w, "罚分", "Penalización"_w},
    {"Final Results", "Résultats finaux"_w, "最终成绩", "Resultados finales"_w},
    {"Gold Medal", "Médaille d`or"_w, "金牌", "Medalla de oro"_w},
    {"Silver Medal", "Médaille d`argent"_w, "银牌", "Medalla de plata"_w},
    {"Bronze Medal", "Médaille de bronze"_w, "铜牌", "Medalla de bronce"_w},
    {"Jd.", "Jg."_w, "裁判", "Jz."_w},
    {"Alt", "Supp."_w, "候补", "Supl."_w},
    {"Panel", "Panneau"_w, "裁判组", "Panel"_w},
    {"Ref", "J.-arb."_w, "裁判长", "Árb."_w},
    {"Asst. Recorder", "Compilateur adjoint"_w, "副记录员", "Anotador adjunto"_w},
    {"Technical Controllers", "Contrôleurs techniques"_w, "技术监督", "Controladores técnicos"_w},
    {"Chief Judge", "Juge en chef"_w, "主裁判", "Juez principal"_w},
    {"Solo", "Solo"_w, "单人", "Solo"_w},
    {"Duet", "Duo"_w, "双人", "Dúo"_w},
    {"Mixed Duet", "Duo mixte"_w, "混合双人", "Dúo mixto"_w},
    {"Team", "Équipe"_w, "集体", "Equipo"_w},
    {"**** NO COACH CARD ON FILE ****", "**** PAS DE COACH CARD ****"_w, "**** 无教练卡 ****",
     "**** NO HAY TARJETA EN EL ARCHIVO ****"_w},
    {"RANK", "RANG"_w, "名次", "PUESTO"_w},
    {"Flexibility", "Flexibilité"_w, "柔韧性", "Flexibilidad"_w},
    {"Women Solo", "Solo femme"_w, "女子单人", "Solo femenino"_w},
    {"Men Solo", "Solo homme"_w, "男子单人", "Solo masculino"_w},
    {"Women Duet", "Duo femme"_w, "女子双人", "Dúo femenino"_w},
    {"Choreo and Music", "Chorégraphie et musique"_w, "编排与音乐", "Coreografía y música"_w},
    {"Performance", "Performance"_w, "表演", "Interpretación"_w},
    {"Transitions", "Transitions"_w, "过渡", "Transiciones"_w},
    {"APNOEA Bonus", "Bonus d`apnée"_w, "闭气加分", "Bonificación de apnea"_w},
    {"Technical delegates", "Délégués techniques"_w, "技术代表", "Delegados técnicos"_w},
    {"Evaluator/Observer", "Évaluateur/Observateur"_w, "评估员/观察员", "Evaluador/Observador"_w},
    {"Technical coordinator", "Coordonnateur technique"_w, "技术协调员", "Coordinador técnico"_w},
    {"Chief Recorder", "Compilateur en chef"_w, "记录长", "Anotador jefe"_w},
    {"Referee", "Juge-arbitre"_w, "裁判长", "Árbitro"_w},
    {"Asst. Referee", "Juge-arbitre adjoint"_w, "副裁判长", "Árbitro asistente"_w},
    {"Chief Judge", "Juge en chef"_w, "主裁判", "Juez principal"_w},
    {"TOTAL DIFFICULTY", "DIFFICULTÉ TOTALE"_w, "总难度", "DIFICULTAD TOTAL"_w},
};
// A label's place in the list is its record number, from "Status" as 1 to "TOTAL DIFFICULTY" as
// 144. Inserting or removing a label shifts the number of every record after it, so look for code
// that reads records by number before changing this count.
static_assert(std::size(kLabels) == 144, "the records after the last label stay empty");

// Captions by selector (panel count 1..3), then by routine text option "0".."4".
using OptionCaptions = std::array<TextPair, 5>;
using CaptionTable = std::array<OptionCaptions, 3>;

// With a single panel the caption does not depend on the option, yet all five cells are filled so
// that Find can index every table in the same way.
constexpr OptionCaptions ForEveryOption(TextPair text) { return {text, text, text, text, text}; }

// The first panel judges technical merit under option "0", execution under "1" to "3" and
// artistic impression under "4".
constexpr OptionCaptions FirstPanel(TextPair merit, TextPair execution, TextPair impression) {
    // The cells stand for options "0" to "4" in order, so option "2" reads the second of the three
    // execution cells.
    return {merit, execution, execution, execution, impression};
}

constexpr TextPair kArtisticImpression{"Artistic Impression", "Impression Artistique"};
constexpr TextPair kOverallImpression{"Overall Impression", "Impression Globale"};
constexpr TextPair kAI{"A/I", "I/A"};
constexpr TextPair kOI{"O/I", "I/G"};
// Serves both as caption and as abbreviation. With two or three panels and option "0",
// PanelCaption and PanelAbbreviation therefore differ only by the panel number that the former can
// add.
constexpr TextPair kMerit{"T/M", "M/T"};

// The same row serves selectors 2 and 3, so the first panel is captioned alike in two-panel and
// three-panel events; only selector 1 differs.
constexpr OptionCaptions kCaptionOfPanels = FirstPanel(kMerit, {"Exec", "Exéc"_w}, {"Art."});
constexpr CaptionTable kCaption{
    {ForEveryOption({"Artistic", "Artistique"}), kCaptionOfPanels, kCaptionOfPanels}};

constexpr OptionCaptions kAbbreviationOfPanels = FirstPanel(kMerit, {"EXE"}, {"ART"});
constexpr CaptionTable kAbbreviation{
    {ForEveryOption({"Art"}), kAbbreviationOfPanels, kAbbreviationOfPanels}};

constexpr OptionCaptions kLongCaptionOfPanels = FirstPanel(
    {"Technical Merit", "Mérite Technique"_w}, {"Execution", "Exécution"_w}, kArtisticImpression);
constexpr CaptionTable kLongCaption{
    {ForEveryOption(kArtisticImpression), kLongCaptionOfPanels, kLongCaptionOfPanels}};

constexpr CaptionTable kCaption2{{
    ForEveryOption({"Art"}),
    {kAI, kOI, kAI, {"Impr"}, {"Art."}},
    {kAI, kOI, {"Diff"}, {"Elem"}, {"Art."}},
}};

constexpr CaptionTable kAbbreviation2{{
    ForEveryOption({"ART"}),
    {kAI, kOI, kAI, {"IMP"}, {"ART"}},
    {kAI, kOI, {"DIF"}, {"EL "}, {"ART"}},
}};

// Shared with kLongCaption3, so a change to a caption here also renames the third panel.
constexpr OptionCaptions kLongCaption2OfTwoPanels{kArtisticImpression,
                                                  kOverallImpression,
                                                  {"Difficulty", "Difficulté"_w},
                                                  {"Elements"},
                                                  kArtisticImpression};
constexpr CaptionTable kLongCaption2{{
    ForEveryOption(kArtisticImpression),
    kLongCaption2OfTwoPanels,
    {kArtisticImpression,
     kOverallImpression,
     kArtisticImpression,
     {"Impression"},
     kArtisticImpression},
}};

// The third panel of a three-panel event is named as the second panel of a two-panel one.
constexpr CaptionTable kLongCaption3{
    {ForEveryOption(kArtisticImpression), kLongCaption2OfTwoPanels, kLongCaption2OfTwoPanels}};

// Looks up one cell, with the selector as row and the option digit as column. Selectors count from
// 1 and rows from 0: in kLongCaption, selector 2 with option "1" reads table[1][1], which is
// "Execution" in English. An empty result means that some argument was out of range.
std::optional<std::string_view> Find(const CaptionTable& table, int selector,
                                     std::string_view textOption, int language) {
    // The size test comes first, so the first character of an empty option is not read. "01" fails
    // on its length and "5" on its range.
    const bool knownOption = textOption.size() == 1 && textOption[0] >= '0' && textOption[0] <= '4';
    // All the arguments are checked before the table is read, since operator[] of std::array does
    // no checking of its own. A language other than the two gives no caption instead of falling
    // back to English.
    if (selector < 1 || selector > 3 || !knownOption ||
        (language != kEnglish && language != kFrench))
        return std::nullopt;
    return table[selector - 1][textOption[0] - '0'].In(language);
}

// Copies the caption into a string that the caller owns. The default number 0 stands for no
// number, so a panel numbered 0 cannot be shown.
std::string CaptionOf(const CaptionTable& table, int selector, std::string_view textOption,
                      int language, int number = 0) {
    auto caption = Find(table, selector, textOption, language);
    // kNotFound is returned without the panel number, so callers can compare the result with it
    // directly.
    if (!caption) return std::string(kNotFound);
    std::string text(*caption);
    // Number 2 with selector 3 and option "0" in kCaption gives "T/M 2" in English.
    if (number != 0) text += " " + std::to_string(number);
    return text;
}

}  // namespace

// Indexed from 0 in three runs: 0 to 5 for the 2022 system, 6 to 8 for the free routine and 9 to
// 11 for the technical routine. Names that recur, such as "Execution " at 0, 6 and 9, must stay,
// because dropping one would shift the entries after it.
const std::array<TextPair, 12> PanelNameTable{{
    // 2022 scoring system
    {"Execution ", "Exécution "_w},
    {"Synchronization ", "Synchronisation "},
    {"Difficulty ", "Difficulté "_w},
    {"Choreography and Musicality", "Chorégraphie et Musique "_w},
    {"Performance "},
    {"Transitions "},
    // free routine, 3-panel system
    {"Execution ", "Exécution "_w},
    {"Artistic Impression ", "Impression artistique "},
    {"Difficulty ", "Difficulté "_w},
    // technical routine, 3-panel system
    {"Execution ", "Exécution "_w},
    {"Impression "},
    {"Elements "},
}};

// Divided into the same three runs as PanelNameTable, so an index falls in the same scoring system
// in both; keep their layouts in step. The blank in "EL " belongs to the text and makes it three
// characters long like the other entries.
const std::array<TextPair, 12> PanelAbbreviationTable{{
    // 2022 scoring system
    {"EXE"},
    {"SYN"},
    {"DIF"},
    {"CHO"},
    {"M/I", "I/M"},
    {"M/P"},
    // free routine, 3-panel system
    {"EXE"},
    {"A/I", "I/A"},
    {"DIF"},
    // technical routine, 3-panel system
    {"EXE"},
    {"IMP"},
    {"EL "},
}};

const TranslationTableType& LoadTerminology() {
    // The initializer of a function-local static runs once, on the first call, even if several
    // threads arrive together. Later calls only return the reference, so the conversion to GBK is
    // not repeated.
    static const TranslationTableType table = [] {
        TranslationTableType built;
        // Records are numbered from 1, so the first label goes to record 1, not 0.
        int number = 1;
        for (const Label& label : kLabels) {
            // The braces fill the record by position, so this order has to match the members of
            // Translations.
            built[number++] = {std::string(label.english), std::string(label.french),
                               FromUtf8(label.chinese, CodePage::Gbk), std::string(label.spanish)};
        }
        return built;
    }();
    return table;
}

std::string TranslateLabel(int reportLanguage, std::string_view label) {
    // A pointer to member holds the chosen column, so one loop serves the three translated
    // languages. Each case that goes on to the loop has set it.
    std::string Translations::*text = nullptr;
    switch (reportLanguage) {
        case ReportLanguage::French:
            text = &Translations::french;
            break;
        case ReportLanguage::Chinese:
            text = &Translations::chinese;
            break;
        case ReportLanguage::Spanish:
            text = &Translations::spanish;
            break;
        default:
            // Any value other than the three above returns before the table is needed, so such a
            // call does not trigger the build.
            return std::string(label);
    }
    // The first match ends the search. "Team" stands at records 15 and 30, among others, and its
    // text comes from record 15. Their Chinese texts differ, so reordering the records can change
    // the wording of a report.
    for (const Translations& record : LoadTerminology())
        if (record.english == label) return record.*text;
    // A label that has no record stays in the wording it came with, so the report still shows
    // something readable.
    return std::string(label);
}

// The number comes first among the parameters but last in the text: number 1, selector 1 and
// option "3" give "Artistic 1" in English. Number 0 leaves the caption bare.
std::string PanelCaption(int number, int selector, std::string_view textOption, int language) {
    return CaptionOf(kCaption, selector, textOption, language, number);
}

std::string PanelAbbreviation(int selector, std::string_view textOption, int language) {
    return CaptionOf(kAbbreviation, selector, textOption, language);
}

std::string PanelLongCaption(int selector, std::string_view textOption, int language) {
    return CaptionOf(kLongCaption, selector, textOption, language);
}

// The 2 in the name selects the table, not the number shown; the caller still passes the panel
// number to print.
std::string PanelCaption2(int number, int selector, std::string_view textOption, int language) {
    return CaptionOf(kCaption2, selector, textOption, language, number);
}

std::string PanelAbbreviation2(int selector, std::string_view textOption, int language) {
    return CaptionOf(kAbbreviation2, selector, textOption, language);
}

std::string PanelLongCaption2(int selector, std::string_view textOption, int language) {
    return CaptionOf(kLongCaption2, selector, textOption, language);
}

// Selector 1 is accepted here too and gives "Artistic Impression" for each valid option.
std::string PanelLongCaption3(int selector, std::string_view textOption, int language) {
    return CaptionOf(kLongCaption3, selector, textOption, language);
}

}  // namespace tw
