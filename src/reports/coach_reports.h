#pragma once

#include <string>
#include <vector>

#include "data/competition.h"
#include "reports/report_forms.h"

// Reports for the coaches: the summary sheet of each ticked club's entries, and the list of the
// coaches taking part.

namespace tw {

// The summary sheet in the portrait layout, a page (or more) for every club ticked in the club
// list: by event type and age group, each scheduled entry's swimmers numbered, with their
// markers, coaches, membership numbers and birth years (or dates), then its reserves. Swimmers
// and entries are walked in club-and-name and member-list order without reordering the grids,
// so the scoring grid's rows keep pointing at their entries. Empties both column headings.
void BuildCoachesSummarySheet(ReportForms& forms, const Competition& competition);

// The coaches list in the portrait layout: every coach flagged as taking part, in list order,
// numbered, with club (nation), level and certification number, under both column headings.
bool BuildCoachesList(ReportForms& forms, const Competition& competition);

// The coaches list as its text export holds it, tab-separated: the competition's name lines,
// pool and location, an empty line, the column headings, then the participating coaches in list
// order, numbered. A tab within a name or club becomes a blank, so the columns hold.
std::vector<std::string> CoachesListExportLines(const Competition& competition);

// A club's header in the coach reports: the club, or by nation the last line of the country list
// that begins with it (ignoring case), else the club.
std::string ClubHeader(const MainFormStore& store, const std::string& club);

}  // namespace tw
