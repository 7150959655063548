#pragma once

#include <ctime>
#include <string>

#include "data/competition.h"
#include "results/results_report.h"

// The results of one routine event as the two XML files that outside software reads (results
// web pages, graphics): `ResultsXml` in the program's own schema and `FederationResultsXml` in
// the international federation's. Both are windows-1252 text as the grids hold it, CR LF line
// ends and one tab per depth level, built line by line in memory in the same four steps of
// the results builder, so that a file is written only once it is whole.

namespace tw {

// The program's own schema. Its root element's name holds a blank, so no XML parser reads it:
// its readers take it as text, and no value is escaped; the meet's title, pool and location
// read "&" as "and".
class ResultsXml {
public:
    void Open(const CompetitionSettings& settings);
    // `now` is the local time stamped on the event.
    void EventBlock(const MainFormStore& store, const ResultsPass& pass, const StringGrid& results,
                    const std::tm& now);
    void Participants(const Competition& competition, const ResultsPass& pass, StringGrid& results);
    void Close();

    const std::string& Text() const { return text_; }

private:
    void Line(int depth, std::string_view line);
    std::string text_;
};

// The federation's schema, rooted in `<Aquatics Sport="SY">`. Every value is escaped, so that a
// club "A & B" keeps the file readable; the meet's title, pool and location read "&" as "and"
// first.
class FederationResultsXml {
public:
    void Open(const CompetitionSettings& settings);
    void EventBlock(const MainFormStore& store, const ResultsPass& pass);
    // Throws ConvertError when a written routine's total is not a number.
    void Results(const Competition& competition, const ResultsPass& pass, StringGrid& results);
    void Close();

    const std::string& Text() const { return text_; }

private:
    void Line(int depth, std::string_view line);
    std::string text_;
};

}  // namespace tw
