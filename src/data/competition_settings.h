#pragma once

#include <string>

#include "platform/text/codepage.h"

namespace tw {

// The competition's settings, named by their keys in the settings file.
// Defaults are those a settings file without the key gives; the dated ones
// (Start, End) depend on today and are filled by the loader.
// Flags stored as numbers are set only by the value 1.
struct CompetitionSettings {
    // [General]
    std::string Start;
    std::string End;
    std::string Title1 = "Competition Name Line 1";
    std::string Title2 = "Competition Name Line 2";
    std::string Pool = "Pool Name";
    std::string Location = "City, Province";
    bool FirstUse = true;
    int CountryMode = 0;    // 0 swimmers entered by club, 1 by nation
    bool ShortName = false;
    int Language = 0;       // interface language: 0 English, 1 French
    bool OtherLanguage = false;  // extended character set in names
    int Instances = 1;
    bool ManualFigures = true;
    bool ReserveMedals = false;
    bool AutoTeamPenalty = false;
    bool ReportwithAlternate = false;
    bool ReportwithScorer = false;
    bool ReportwithChiefJudge = false;
    bool ReportJudgeNation = false;
    bool ReportNumericDate = false;
    bool ReportShortNames = false;
    bool ReportShowExhibition = true;
    bool ReportShowVisitors = true;
    int PageSize = 0;       // 0 Letter, 1 A4
    bool ReportShowBirthdate = false;
    bool ReportShowAgeGroup = false;
    bool ReportBirthYear = true;
    bool ReportShowPointsBehind = true;
    bool ReportShowDD = false;
    int AgeGroupMode = 5;
    int ScoringRules = 3;   // 0 Canada, 1 Jamaica, 2 United States, 3 World Aquatics
    int ScoringMethodFigures = 0;
    int ScoringMethodRoutines = 0;
    bool HideSwimmers = false;
    bool HideFeedback = false;
    bool NoDeductions = true;

    // [Utility]
    int Timeout = 30;

    // [Form]: the main window's position
    int FormLeft = 0;
    int FormTop = 0;

    // [Printer]
    std::string PrinterTop = "0.5";     // margins in inches, as entered
    std::string PrinterBottom = "0.5";
    bool LineHeight = false;            // double-spaced reports
    int OutputFormat = 0;   // report language: 0 English, 1 French, 2 both, 3 Chinese, 4 Spanish
    int ReportStyle = 0;
    bool ReportStyleFooter = false;

    // [Outputs]
    int Format = 2;         // 0 none, 1 HTML, 2 PDF, 3 RTF, 4 JPEG
    bool XML = false;       // "On" / "Off"
    int XMLFormat = 0;

    // [Events]
    std::string Tables = "0";  // kept and saved only
};

// The code page of the competition's own texts (titles, names of clubs, events, people): GBK
// in the extended character set mode, windows-1252 otherwise.
inline CodePage CompetitionCodePage(const CompetitionSettings& settings) {
    return settings.OtherLanguage ? CodePage::Gbk : CodePage::Windows1252;
}

}  // namespace tw
