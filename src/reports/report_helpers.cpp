/*
 * Builds the texts that reports print or are saved under: dates, event titles, team roster lines
 * and file names, with a few lookups in the competitor grid beside them. Nothing is kept between
 * calls; the results depend on the arguments and grids passed in, and TeamRosterLines appends to
 * the caller's list. Dates pass through ReadDate, which checks them, and then WriteDate, which
 * picks the layout. Texts are handled as bytes of the competition's code page, so the file name
 * code steps over GBK pairs whole and strips accents from windows-1252 text only.
 */
#include "reports/report_helpers.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <vector>

#include "data/competitor_views.h"
#include "data/grid_layouts.h"
#include "data/report_labels.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/text/control_characters.h"
#include "platform/text/cp1252_literal.h"

namespace tw {

namespace {

// Characters 1-4, 6-7 and 9-10 of "yyyy-mm-dd", as the competition files write dates.
std::chrono::year_month_day ReadDate(std::string_view text) {
    // The fixed offsets below need ten characters: on a text of seven, substr(8, 2) would throw
    // std::out_of_range instead of ConvertError. Separators are not looked at and whatever follows
    // the tenth character is ignored, so "2024/03/05 x" reads as 5 March 2024.
    if (text.size() < 10) throw ConvertError("'" + std::string(text) + "' is not a valid date");
    const int year = StrToInt(text.substr(0, 4));
    const int month = StrToInt(text.substr(5, 2));
    const int day = StrToInt(text.substr(8, 2));
    const std::chrono::year_month_day date{std::chrono::year(year),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    // ok() knows month lengths and leap years: "2024-02-29" passes, "2023-02-29" is refused.
    // WriteDate indexes its month names with month - 1 and relies on this check to stay within the
    // twelve.
    if (month < 1 || day < 1 || !date.ok())
        throw ConvertError("'" + std::string(text) + "' is not a valid date");
    return date;
}

// "2024-03-05" becomes "2024.03.05" for Chinese output or when numeric dates are set, otherwise "5
// Mar 2024" with no leading zero on the day. An invalid date throws from ReadDate before anything
// is written.
std::string WriteDate(std::string_view text, const CompetitionSettings& settings) {
    static constexpr std::array<std::string_view, 12> kMonths = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const auto date = ReadDate(text);
    const int year = static_cast<int>(date.year());
    const unsigned month = static_cast<unsigned>(date.month());
    const unsigned day = static_cast<unsigned>(date.day());
    char written[32];
    if (settings.OutputFormat == ReportLanguage::Chinese || settings.ReportNumericDate)
        std::snprintf(written, sizeof written, "%04d.%02u.%02u", year, month, day);
    else
        std::snprintf(written, sizeof written, "%u %s %04d", day, kMonths[month - 1].data(), year);
    return written;
}

// One replacement rule of ShortenReportName: whichever of the three forms turns up in a report
// name gives way to `prefix`.
struct ShortName {
    std::string_view prefix;
    std::array<std::string_view, 3> forms;  // English, French, both
};

// A new row can go anywhere, since ShortenReportName sorts the forms by length. Forms repeated
// within a row, as for "CC", do no harm: once the first has been replaced, the others find
// nothing.
const std::array<ShortName, 13> kShortNames = {{
    {"SL",
     {"Start List - Draw", "Liste de départ - Tirage au sort"_w,
      "Start List-Draw Liste de départ-Tirage au sort"_w}},
    {"SLC",
     {"Start List - Draw - Coaches -", "Liste de départ - Tirage au sort avec entraîneurs -"_w,
      "Start List-Draw-Coaches Liste de départ - Tirage au sort avec entraîneurs -"_w}},
    {"D", {"Detailed", "Détaillés"_w, "Detailed-Détaillés"_w}},
    {"DC",
     {"Detailed - Coaches", "Détaillés - entraîneurs"_w,
      "Detailed-Détaillés - Coaches-entraîneurs"_w}},
    {"C", {"Combined", "Combinée"_w, "Combined-Combinée"_w}},
    {"S", {"Summary", "Sommaire", "Summary-Sommaire"}},
    {"CC", {"Coach Cards", "Coach Cards", "Coach Cards"}},
    {"EL", {"Entry List", "Liste d`inscriptions", "Entry List - Liste d`inscriptions"}},
    {"ELC",
     {"Entry List - Coaches", "Liste d`inscriptions - entraîneurs"_w,
      "Entry List-Coaches Liste d`inscriptions-entraîneurs"_w}},
    {"ELA",
     {"Entry List - Alphabetical", "Liste d`inscriptions - ordre alphabétique"_w,
      "Entry List-Alphabetical Liste d`inscriptions-ordre alphabétique"_w}},
    {"V", {"Verification", "Vérification"_w, "Verification-Vérification"_w}},
    {"SA",
     {"Summary - Announcer", "Sommaire - Annonceur", "Summary-Sommaire - Announcer-Annonceur"}},
    {"CA",
     {"Combined - Announcer", "Combinée - Annonceur"_w,
      "Combined-Combinée - Announcer-Annonceur"_w}},
}};

// Whether the byte at `at` of a `codePage` text starts a double-byte character: in GBK its
// second byte may be "\\" or "|", and is no character of its own.
bool StartsDoubleByte(std::string_view text, size_t at, CodePage codePage) {
    const auto byte = static_cast<unsigned char>(text[at]);
    // A lead byte that ends the text counts as a single character, so callers can take two bytes
    // without running past the end.
    return codePage == CodePage::Gbk && byte >= 0x81 && byte <= 0xFE && at + 1 < text.size();
}

// The text without the single-byte characters `characters`.
std::string Without(std::string_view text, std::string_view characters,
                    CodePage codePage = CodePage::Windows1252) {
    std::string out;
    for (size_t at = 0; at < text.size(); ++at) {
        if (StartsDoubleByte(text, at, codePage)) {
            // Takes both bytes of the pair; the increment here and the loop's own step move past
            // them, so the second byte is never compared with `characters`.
            out += text.substr(at++, 2);
        } else if (characters.find(text[at]) == std::string_view::npos) {
            out += text[at];
        }
    }
    return out;
}

}  // namespace

// From "2024-03-05" and "2024-03-07" comes "5 MAR 2024 - 7 MAR 2024" with four blanks after it.
// Either date being invalid throws ConvertError.
std::string FormatCompetitionDates(std::string_view start, std::string_view end,
                                   const CompetitionSettings& settings) {
    return UpperCase1252(WriteDate(start, settings) + " - " + WriteDate(end, settings)) + "    ";
}

std::string FormatEventDate(std::string_view date, std::string_view time,
                            const CompetitionSettings& settings) {
    std::string text = WriteDate(date, settings);
    // A time holding nothing but ":" counts as not entered and leaves the date alone. With "10:30"
    // the result is "5 MAR 2024 - 10:30" and the closing blanks.
    if (TrimView(time) != ":") text += " - " + std::string(time);
    return UpperCase1252(text) + "    ";
}

// Works byte by byte on windows-1252 text and keeps its length: "Détaillés" gives "Detailles",
// while a letter without a case here, such as "ç", turns into a blank. GBK text must not come
// through here, as its lead bytes would be changed or blanked; callers check the code page first.
std::string StripAccents(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
            case 0xC0:
            case 0xC1:
            case 0xC2:
            case 0xC4:
                c = 'A';
                break;
            case 0xC8:
            case 0xC9:
            case 0xCA:
            case 0xCB:
                c = 'E';
                break;
            case 0xCC:
            case 0xCD:
            case 0xCE:
            case 0xCF:
                c = 'I';
                break;
            case 0xD2:
            case 0xD3:
            case 0xD4:
            case 0xD6:
                c = 'O';
                break;
            case 0xD9:
            case 0xDA:
            case 0xDB:
            case 0xDC:
                c = 'U';
                break;
            case 0xE0:
            case 0xE1:
            case 0xE2:
            case 0xE4:
                c = 'a';
                break;
            case 0xE8:
            case 0xE9:
            case 0xEA:
            case 0xEB:
                c = 'e';
                break;
            case 0xEC:
            case 0xED:
            case 0xEE:
            case 0xEF:
                c = 'i';
                break;
            case 0xF2:
            case 0xF3:
            case 0xF4:
            case 0xF6:
                c = 'o';
                break;
            case 0xF9:
            case 0xFA:
            case 0xFB:
            case 0xFC:
                c = 'u';
                break;
            default:
                if (byte > 128) c = ' ';
        }
    }
    return out;
}

// Quotes are dropped before the other characters are replaced, so they leave no "_" behind: `Heat
// 1: "A/B"` becomes "Heat 1- A_B".
std::string CleanExportName(std::string_view name, CodePage codePage) {
    std::string text = Without(name, "\"", codePage);
    if (codePage == CodePage::Windows1252) text = StripAccents(text);
    // ":" made "-", and the characters a file name may not hold, control characters too, made
    // "_"; blanks stay, so the file keeps the report's name.
    for (size_t at = 0; at < text.size(); ++at) {
        // The second byte of a pair may look like "\" or "|"; replacing it would turn the
        // character into another one.
        if (StartsDoubleByte(text, at, codePage)) {
            ++at;
            continue;
        }
        char& c = text[at];
        if (c == ':')
            c = '-';
        else if (IsControlCharacter(c) || c == '\t' ||
                 std::string_view("\\/*?<>|").find(c) != std::string_view::npos)
            c = '_';
    }
    // An empty name, "." and ".." cannot name a file; the last two stand for directories.
    if (text.empty() || text == "." || text == "..") text = "_";
    return text;
}

// "Detailed - Coaches 100 m" becomes "DC 100 m". Were "Detailed" tried first, it would leave "D -
// Coaches 100 m", which the longer form no longer matches.
std::string ShortenReportName(std::string_view reportName) {
    std::vector<std::pair<std::string_view, std::string_view>> forms;
    for (const ShortName& name : kShortNames)
        for (std::string_view form : name.forms) forms.emplace_back(form, name.prefix);
    // A longer name first, so that each name takes its own prefix.
    std::ranges::stable_sort(
        forms, [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    std::string text(reportName);
    for (const auto& [form, prefix] : forms) {
        // Every occurrence is replaced, and the search resumes behind the inserted prefix, so the
        // same form is not sought inside its own replacement.
        for (size_t at = text.find(form); at != std::string::npos;
             at = text.find(form, at + prefix.size()))
            text.replace(at, form.size(), prefix);
    }
    return text;
}

ReportFileName BuildReportFileName(std::string_view reportName, std::string_view title,
                                   bool shortNames, CodePage codePage) {
    const std::string name = shortNames ? ShortenReportName(reportName) : std::string(reportName);
    std::string named = name + " " + SafeFileName(title, codePage);
    // Done on the joined name, so that report name and title are both stripped.
    if (codePage == CodePage::Windows1252) named = StripAccents(named);
    ReportFileName result;
    // Must come before `named` is moved from below. Only the clipboard name gets ".pdf" and loses
    // quotes and slashes; the export name is handed back without an extension.
    result.clipboard = Without(named + ".pdf", "\"/\\", codePage);
    result.exportName = std::move(named);
    return result;
}

namespace {

constexpr int kFirstEventRow = 2;       // of the timetable
// Width to which swimmer and coach names are padded, so that what follows them starts in the same
// column on each line.
constexpr int kRosterColumn = 42;

// The item before the first ";" of a roster list, taken out of the list with its ";". A list
// without a ";" is exhausted: an empty item, the list unchanged.
std::string TakeRosterItem(std::string& list) {
    // "Ann;Bob;" yields "Ann" and leaves "Bob;". Text behind the last ";" is never returned, so an
    // item counts only when a ";" closes it.
    const size_t end = list.find(';');
    if (end == std::string::npos) return {};
    std::string item = list.substr(0, end);
    list.erase(0, end + 1);
    return item;
}

// " 1998 " for the participant of that name, nothing when none is.
std::string BirthYear(const StringGrid& competitors, const std::string& name, bool otherLanguage) {
    if (TrimView(name).empty()) return {};
    auto year = [&](int row) {
        return " " + competitors.Cell(SwimmerCol::BirthDate, row).substr(0, 4) + " ";
    };
    // The first participant with the name decides, so of two namesakes the upper row gives the
    // year. `name` must come without commas, as the grid's names are compared with theirs removed.
    for (int row = kFirstCompetitorRow; row < competitors.RowCount(); ++row)
        if (Trim(WithoutCommas(competitors.Cell(SwimmerCol::Name, row))) == name) return year(row);
    // The roster's names have been through RemoveSpacesFromChineseName while the grid's may still
    // hold spaces, so a second pass compares the grid names in the same form.
    if (otherLanguage) {
        for (int row = kFirstCompetitorRow; row < competitors.RowCount(); ++row)
            if (RemoveSpacesFromChineseName(
                    Trim(WithoutCommas(competitors.Cell(SwimmerCol::Name, row))), true) == name)
                return year(row);
    }
    return {};
}

}  // namespace

// Group "Senior", event "Solo" and round "Final" give "Senior Solo Final". This composed title is
// only the fallback: a reporting name in the timetable replaces it whole, round text included,
// even when `withRoundType` is set.
std::string FormatEventTitle(const StringGrid& timetable, const PickedEvent& event,
                             bool withRoundType) {
    std::string title = event.groupText + " " + event.eventText + " ";
    // For a combo group the event text is left out and the group text stands alone; the comparison
    // ignores case.
    if (event.eventType == 4 && UpperCase1252(event.groupText).find("COMBO") != std::string::npos)
        title = event.groupText + " ";
    if (event.eventType != 0 && withRoundType) title += event.roundText;
    const std::string eventCode = std::to_string(event.eventType);
    const std::string roundCode = std::to_string(event.roundType);
    for (int row = kFirstEventRow; row < timetable.RowCount(); ++row) {
        if (timetable.Cell(TimeTableCol::Event, row) != eventCode ||
            timetable.Cell(TimeTableCol::Type, row) != roundCode ||
            timetable.Cell(TimeTableCol::Group, row) != event.groupNumber)
            continue;
        const std::string& reportingName = timetable.Cell(TimeTableCol::ReportingName, row);
        // An empty reporting name keeps the composed title. The search ends at the first row
        // matching event, round and group either way, so later duplicates have no say.
        if (!reportingName.empty()) title = reportingName;
        break;
    }
    return Trim(title);
}

// Appends to `lines` without clearing them. Members and coaches are read side by side, one of each
// per line, and the reserves follow on lines of their own. With members ";Ann;Bob;" and coaches
// ";Cy;" the first line pairs Ann with Cy and the second holds Bob alone.
void TeamRosterLines(std::vector<std::string>& lines, std::string_view members,
                     std::string_view coaches, std::string_view reserves,
                     const StringGrid& competitors, const RosterOptions& options) {
    // Drops the first character of a list whatever it is, so lists must arrive with a leading
    // separator; without one the first name would lose a letter. An empty list stays empty, as
    // substr(1) on it would throw.
    auto framed = [](std::string_view list) {
        return std::string(list.empty() ? list : list.substr(1));
    };
    std::string memberList = framed(members);
    std::string coachList = framed(coaches);
    std::string reserveList = framed(reserves);
    const bool other = options.otherLanguage;

    // A swimmer's column: the gender letter when asked, the name without its comma, padded.
    auto swimmer = [&](const std::string& raw, std::string_view mark) {
        const std::string name = RemoveSpacesFromChineseName(WithoutCommas(raw), other);
        std::string shown = std::string(mark) + name;
        if (options.withGenderLetters)
            shown = SwimmerGenderLetter(raw + ";", competitors, other) + " " + shown;
        // Padding comes before the year, so the years line up whatever the length of the names.
        std::string line = PadRight(shown, kRosterColumn);
        if (options.withBirthYears) line += BirthYear(competitors, name, other);
        return std::pair{line, name};
    };

    // Runs until both lists are used up; the shorter one yields empty items meanwhile. Coaches are
    // taken from their list even when they are not printed, as otherwise this loop would not end.
    while (memberList.find(';') != std::string::npos || coachList.find(';') != std::string::npos) {
        std::string line = swimmer(TakeRosterItem(memberList), {}).first;
        if (other) memberList = RemoveSpacesFromChineseName(memberList, true);
        const std::string coach =
            RemoveSpacesFromChineseName(WithoutCommas(TakeRosterItem(coachList)), other);
        if (options.withCoaches) line += PadRight(coach, kRosterColumn);
        if (!TrimView(line).empty()) lines.push_back(std::move(line));
    }
    while (reserveList.find(';') != std::string::npos) {
        auto [line, name] = swimmer(TakeRosterItem(reserveList), "[R]");
        // The name is tested rather than the line, because the "[R]" mark keeps the line from ever
        // being blank.
        if (!TrimView(name).empty()) lines.push_back(std::move(line));
    }
}

// Row 0 stands for a name that was not found and gives an empty text.
std::string CompetitorNation(MainFormStore& store, std::string_view name) {
    const int row = CompetitorRow(store, name);
    return row ? store.GridCompetitors.Cell(SwimmerCol::Country, row) : std::string();
}

// The code is the competitor's entry in the club column; as in CompetitorNation, an unknown name
// gives an empty text.
std::string CompetitorCode(MainFormStore& store, std::string_view name) {
    const int row = CompetitorRow(store, name);
    return row ? store.GridCompetitors.Cell(SwimmerCol::Club, row) : std::string();
}

// Works for GBK bytes too: "," is below the range of second bytes, so no double-byte character is
// cut.
std::string WithoutCommas(std::string_view text) { return ReplaceAll(",", "", text); }

// Blanks around either name are ignored, but case counts. An unticked entry does not end the
// search, so one ticked duplicate is enough.
bool ClubTicked(const ClubListView& clubs, std::string_view club) {
    const std::string_view wanted = TrimView(club);
    for (const CheckItem& item : clubs.items)
        if (item.ticked && TrimView(item.text) == wanted) return true;
    return false;
}

}  // namespace tw
