#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/competition.h"
#include "data/competition_settings.h"

// Texts that every report's header and file name are made of.

namespace tw {

// "7 MAR 2024 - 9 MAR 2024    ": each "yyyy-mm-dd" date as day, abbreviated month and year, or
// as "2024.03.07" when the report language is Chinese or numeric dates are asked for; upper
// case, four blanks after. A date that is not one throws ConvertError.
std::string FormatCompetitionDates(std::string_view start, std::string_view end,
                                   const CompetitionSettings& settings);

// An event's date for the report header, with " - " and the start time unless the time is
// only ":".
std::string FormatEventDate(std::string_view date, std::string_view time,
                            const CompetitionSettings& settings);

// The windows-1252 text with the accented vowels replaced by their plain letters and every
// other character from code 129 up by a blank; the length stays.
std::string StripAccents(std::string_view text);

// The name a report's files take from its report name, a text of `codePage` (the reports'):
// double quotes removed, ":" made "-", whatever a file name may not hold made "_", so that no
// title can lead out of its folder; a windows-1252 name has its accents stripped as well
// (StripAccents), a GBK one keeps its Chinese characters, as the names made from competition
// texts do.
std::string CleanExportName(std::string_view name, CodePage codePage = CodePage::Windows1252);

// The report name of the event reports with its long forms replaced by their short prefixes
// ("Start List - Draw - Coaches -" gives "SLC -"), in any of the three languages.
std::string ShortenReportName(std::string_view reportName);

struct ReportFileName {
    std::string exportName;  // what ExportReport names the files after
    std::string clipboard;   // the PDF file's name, offered to the operator
};

// The export name of an event report from its report name and its title, texts of
// `codePage`; accents stripped from a windows-1252 name, as CleanExportName does.
ReportFileName BuildReportFileName(std::string_view reportName, std::string_view title,
                                   bool shortNames, CodePage codePage = CodePage::Windows1252);

// The event chosen in the record editor's event picker, as its three lists show it.
struct PickedEvent {
    std::string groupText;    // the age group's name
    std::string groupNumber;  // its number, as SelectedAgeGroupIndex gives it
    std::string eventText;    // the event type's name
    int eventType = 0;        // its code: 0 figures, 4 free combination
    std::string roundText;    // the round type's name
    int roundType = 0;
};

// The title of an event's reports: group, event and (asked for, not for figures) round, or
// the reporting name of the event's first timetable row when it has one. A free combination of
// a group whose name holds "COMBO" is called by the group's name alone.
std::string FormatEventTitle(const StringGrid& timetable, const PickedEvent& event,
                             bool withRoundType);

// What the roster lines of a routine show besides the names.
struct RosterOptions {
    bool withCoaches = false;
    bool withBirthYears = false;
    bool withGenderLetters = false;
    bool otherLanguage = false;  // double-byte names
};

// Appends the roster lines of one entry to `lines`: its swimmers, each in a column of 42
// characters (after the gender letter, before the birth year, as asked), beside its coaches;
// then its reserves, marked "[R]". The lists are ";"-framed names "Last, First"; the gender
// letters and birth years come from the participants of `competitors`.
void TeamRosterLines(std::vector<std::string>& lines, std::string_view members,
                     std::string_view coaches, std::string_view reserves,
                     const StringGrid& competitors, const RosterOptions& options);

// The nation or the club code of the participant named exactly `name`; empty when none is.
std::string CompetitorNation(MainFormStore& store, std::string_view name);
std::string CompetitorCode(MainFormStore& store, std::string_view name);

// A name as the lists print it: its commas dropped.
std::string WithoutCommas(std::string_view text);

// Whether the club list has `club` ticked (blanks around either name aside).
bool ClubTicked(const ClubListView& clubs, std::string_view club);

}  // namespace tw
