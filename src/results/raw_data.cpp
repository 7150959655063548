/*
 * Exports the marks of one event as a workbook sheet laid out for score input, in a national or a
 * federation form. ReadRawDataEvent has an event chosen, loads its routines and copies names and
 * marks into a RawDataInput; BuildRawDataSheet turns that into a sheet model without touching the
 * competition, and ExportJudgeRawData saves it. The sheet has a header and then one block of rows
 * per entry. Its formulas name fixed cells, so the header, the blocks and the formula builders
 * share one set of rows and columns and have to be moved together.
 */
#include "results/raw_data.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include "data/competition_files.h"
#include "data/event_routines.h"
#include "data/grid_layouts.h"
#include "data/grid_sort.h"
#include "data/panel_codes.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/files/data_path.h"
#include "platform/text/cp1252_literal.h"
#include "reports/judge_names.h"
#include "reports/report_helpers.h"
#include "results/graph_sheets.h"
#include "results/judge_analysis.h"
#include "scoring/judge_grids.h"
#include "scoring/scoring2022.h"

namespace tw {

namespace {

// The header's counting formulas depend on this row. A national block has its first element line
// three rows further down, at 40, and a federation block two rows down, at 39, which is where the
// counts of "ok" begin.
constexpr int kFirstBlockRow = 37;
constexpr int kSheetElementRows = 11;  // the most elements the evaluation workbook takes
constexpr int kShadowJudges = 3;

// The sheet's looks, by name.
constexpr std::string_view kGrey = "grey";
constexpr std::string_view kGreyRight = "grey right";
constexpr std::string_view kTitleKey = "title";
constexpr std::string_view kDark = "dark heading";
constexpr std::string_view kLight = "light";
constexpr std::string_view kLightNumber = "light number";
constexpr std::string_view kLightBoldRight = "light bold right";
constexpr std::string_view kYellow = "yellow";
constexpr std::string_view kWarning = "yellow warning";
constexpr std::string_view kInput = "input";
constexpr std::string_view kMarkInput = "mark input";
// Defined for the federation form only, so a national sheet must not use it.
constexpr std::string_view kCountInput = "count input";

// Makes the table that the style names above are keys to. A name passed to Sheet has to be in the
// table built for the same variant.
std::map<std::string, XlsFormat> RawDataStyles(RawDataVariant variant) {
    auto style = [](XlsColor fill, XlsAlignH h, bool bold = false, double size = 11) {
        XlsFormat format;
        format.font = {.name = "Calibri", .size = size, .bold = bold};
        format.alignH = h;
        format.alignV = XlsAlignV::Bottom;
        format.fill = fill;
        return format;
    };
    // The cells meant for typing: white with a thin grey border, on a sheet that is otherwise
    // grey. The number format shows how an entered figure appears and does not restrict what can
    // be entered.
    auto boxed = [&](XlsAlignH h, std::string_view numbers) {
        XlsFormat format = style(XlsColor::White, h);
        format.SetBorder(XlsBorder::Thin);
        format.borderColor = XlsColor::Grey40;
        format.numFormat = numbers;
        return format;
    };
    XlsFormat lightNumber = style(XlsColor::Grey25, XlsAlignH::Centre, true);
    lightNumber.numFormat = "0";
    XlsFormat warning = style(XlsColor::Yellow, XlsAlignH::Left, true);
    if (variant == RawDataVariant::National) warning.font.color = XlsColor::Red;
    std::map<std::string, XlsFormat> styles{
        {std::string(kGrey), style(XlsColor::Grey40, XlsAlignH::Left)},
        {std::string(kGreyRight), style(XlsColor::Grey40, XlsAlignH::Right)},
        {std::string(kTitleKey), style(XlsColor::Grey40, XlsAlignH::Left, true, 16)},
        {std::string(kDark), style(XlsColor::Grey50, XlsAlignH::Left, true)},
        {std::string(kLight), style(XlsColor::Grey25, XlsAlignH::Left)},
        {std::string(kLightNumber), lightNumber},
        {std::string(kLightBoldRight), style(XlsColor::Grey25, XlsAlignH::Right, true)},
        {std::string(kYellow), style(XlsColor::Yellow, XlsAlignH::Left)},
        {std::string(kWarning), warning},
        {std::string(kInput), boxed(XlsAlignH::Left, "General")},
        {std::string(kMarkInput), boxed(XlsAlignH::Centre, "0.00")},
    };
    if (variant == RawDataVariant::Federations)
        styles.emplace(std::string(kCountInput), boxed(XlsAlignH::Centre, "0"));
    return styles;
}

// Cells by column letter and sheet row (from 1), as the evaluation workbook names them.
class Sheet {
public:
    // Keeps a reference, so the model must outlive the Sheet. The last column is 'Z' for the
    // national form and 'V' for the federation form.
    explicit Sheet(XlsSheetModel& model, char lastCol) : model_(model), lastCol_(lastCol) {}

    // The model counts rows and columns from 0, so column 'C' in row 5 becomes row 4, column 2.
    // Columns are single capital letters, which limits a sheet to A to Z.
    void Text(char col, int row, std::string_view text, std::string_view style = kGrey) {
        model_.Text(row - 1, col - 'A', text, style);
    }
    void Number(char col, int row, double value, std::string_view style) {
        model_.Number(row - 1, col - 'A', value, style);
    }
    void Formula(char col, int row, std::string_view formula, std::string_view style = kGrey) {
        model_.Formula(row - 1, col - 'A', formula, style);
    }
    void Style(char first, char last, int row, std::string_view style) {
        model_.StyleRange(row - 1, first - 'A', last - 'A', style);
    }
    // Every cell of the columns in use grey: what a row does not name stays so.
    void GreyRow(int row) { Style('A', lastCol_, row, kGrey); }

private:
    XlsSheetModel& model_;
    char lastCol_;
};

std::string Row(int row) { return std::to_string(row); }

std::string ElementJudgeLabel(int n) { return "Judge " + std::to_string(n); }
std::string ImpressionJudgeLabel(int n) { return ElementJudgeLabel(n) + "a"; }
std::string ShadowLabel(int n, bool impression) {
    return "Sh. Judge " + std::to_string(n) + (impression ? "a" : "");
}

// The check of a line's five marks in `first` to `last`: "ok", or what is wrong with them;
// `number` is the column of the entry's running number, `line` the column of the line's number,
// `competitors` and `elements` the cells that hold their counts, `excess` the last column of the
// count that decides whether a line past the elements is empty.
std::string LineCheck(int r, char number, char line, std::string_view competitors,
                      std::string_view elements, char first, char last, char excess) {
    // For row 40 of a national sheet the formula first tests C40>$J$6, an entry past the count,
    // and then T40<=$J$8, a line within the elements. Only a line that passes both needs five
    // numbers from 0 to 10 to read "ok". An empty line gives "-" past the last entry and "." past
    // the last element. The header counts these three texts, so they must stay the same in both
    // places.
    const std::string row = Row(r);
    auto cell = [&](char col) { return std::string(1, col) + row; };
    const std::string marks = cell(first) + ":" + cell(last);
    std::string sum;
    std::string bounds;
    // Adds the cells from last to first, for example J40+I40+H40+G40+F40. ISNUMBER of that sum is
    // false as soon as one of the cells holds an error or a text that is no number.
    for (char col = last; col >= first; --col) sum += (col == last ? "" : "+") + cell(col);
    for (char col = first; col <= last; ++col)
        bounds += (col == first ? "" : ",") + cell(col) + ">=0," + cell(col) + "<=10";
    return "=IF(" + cell(number) + ">" + std::string(competitors) + ",IF(COUNT(" + marks +
           ")=0,\"-\",\"<= Please clear inputs\"),IF(" + cell(line) + "<=" + std::string(elements) +
           ",IF(AND(COUNT(" + marks + ")=5,ISNUMBER(" + sum + ")),IF(AND(" + bounds +
           "),\"ok\",\"<= scores must be numbers from 0 to 10\"),\"<= Please input 5 scores as "
           "numbers\"),IF(COUNT(" +
           cell(first) + ":" + cell(excess) + ")=0,\".\",\"Please clear excess line\")))";
}

// Checks the shadow marks in V to X. While V19 is 0 or blank the result is ".", whatever the line
// holds. Otherwise a line in use must hold as many numbers as V18 says, and lines past the entries
// or the elements must be empty.
std::string NationalShadowCheck(int r) {
    const std::string row = Row(r);
    const std::string shadows = "V" + row + ":X" + row;
    return "=IF($V$19=0,\".\",IF(C" + row + ">$J$6,IF(COUNT(" + shadows +
           ")=0,\"-\",\"Please clear inputs\"),IF(T" + row + "<=$J$8,IF(COUNT(" + shadows +
           ")=$V$18,\"ok\",\"Please input \"&$V$18&\" scores as numbers\"),IF(COUNT(" + shadows +
           ")=0,\".\",\"Please clear excess line\"))))";
}

// Looks only at lines past the number of competitors and gives "." for the others. COUNTA also
// counts text, so a stray word in R to T is reported as well as a number.
std::string FederationShadowCheck(int r) {
    const std::string row = Row(r);
    return "=IF(A" + row + ">$H$5,IF(COUNTA(R" + row + ":T" + row +
           ")=0,\"-\",\"Please clear excess line\"),\".\")";
}

// The fourth argument of VLOOKUP is left out, so Excel looks for the nearest match, which needs
// the first column of Federations in ascending order. A blank code gives "-" without a lookup.
std::string Lookup(int r) {
    return "=IF(ISBLANK(D" + Row(r) + "),\"-\",VLOOKUP(D" + Row(r) + ",Federations,2))";
}

// A judge's federation code: the nation up to its first "-", trimmed.
std::string FederationCode(std::string_view nation) {
    // "CAN-Calgary" gives "CAN". Without a "-" the search ends at npos, and substr then takes the
    // whole text.
    return Trim(nation.substr(0, nation.find('-')));
}

// A block has room for at least 11 elements, so events with 9 and with 11 elements get blocks of
// the same height. With 12 elements the block grows to 12 rows.
int ElementRows(int elements) { return std::max(elements, kSheetElementRows); }

// Fills rows 1 to 34 of the national form. J6 and J8, the counts of competitors and elements, are
// read by the checks of each block, so they cannot move without changing the formulas in
// NationalBlock and NationalShadowCheck.
void NationalHeader(Sheet& s, const RawDataInput& in) {
    s.Text('E', 1, "SCORES INPUT (Version 9)", kTitleKey);
    s.Text('N', 1, "Instructions:", kWarning);
    s.Style('O', 'W', 1, kYellow);
    s.Text('E', 2, "Enter Competition information", kWarning);
    s.Style('F', 'J', 2, kYellow);
    const char* instructions[] = {
        "1. Clear all previous scores in Raw Data Sheet and Raw Data - Sh. Judges Sheet",
        "2. Input scores in Raw Data Sheet and Raw Data - Sh. Judges Sheet",
        "3. Ensure # of competitors is accurate (exclude scratch, amend rank for ties, include "
        "extra competitors)",
        "4. Correct any fields which are not in NUMBER format",
        "5. Enter competition information. Enter your scores (optional)",
        "6. Enter judge, shadow judge, and evaluator names (Last Name, First Name) and types of "
        "shadow judges"};
    for (int i = 0; i < 6; ++i) {
        s.Text('N', 2 + i, instructions[i], kYellow);
        s.Style('O', 'W', 2 + i, kYellow);
    }
    s.Text('E', 3, "Competition:");
    s.Text('F', 3, in.competition, kInput);
    s.Style('G', 'G', 3, kLight);
    s.Text('I', 3, "EL Evaluator", kGreyRight);
    s.Style('J', 'J', 3, kInput);
    s.Text('I', 4, "AI Evaluator", kGreyRight);
    s.Style('J', 'J', 4, kInput);
    s.Text('E', 6, "Event:");
    s.Text('F', 6, in.eventTitle, kInput);
    s.Style('G', 'G', 6, kLight);
    s.Text('I', 6, "# Competitors:", kGreyRight);
    s.Number('J', 6, static_cast<double>(in.entries.size()), kLightNumber);
    s.Text('E', 8, "Date:");
    s.Text('F', 8, in.day, kInput);
    s.Style('G', 'G', 8, kLight);
    s.Text('I', 8, "# Elements:", kGreyRight);
    s.Number('J', 8, in.elements, kLightNumber);
    s.Formula('M', 8, R"f(=IF(ISNUMBER(J8)=FALSE,"",IF(J8>11,"11 MAX","-")))f");
    s.Text('N', 9, "Competition data input", kDark);
    s.Style('O', 'R', 9, kDark);
    s.Style('N', 'N', 10, kLight);
    s.Text('O', 10, "# of lines required =", kLightBoldRight);
    // The 15 cells are F3, J3, J4, F6 and F8 and the ten judge names. The evaluators' cells J3 and
    // J4 are left for the user, so the count stands at 2 once the others are filled.
    s.Formula('P', 10, "=15-COUNTA(F3,J3,J4,F6,F8,F14:F18,F25:F29)", kLightNumber);
    s.Formula('Q', 10, R"f(=IF(P10>0,"Please enter competition info!","Done"))f", kLight);
    s.Style('R', 'R', 10, kLight);
    s.Text('E', 12, "Enter Judge and Shadow Judge Names", kWarning);
    s.Style('F', 'J', 12, kYellow);
    s.Text('N', 12, "Panel data input", kDark);
    s.Style('O', 'R', 12, kDark);
    s.Text('U', 12, "Shadow data input", kDark);
    s.Style('V', 'W', 12, kDark);
    s.Text('E', 13, "Elements judge name", kDark);
    s.Style('F', 'J', 13, kDark);
    s.Style('N', 'N', 13, kLightBoldRight);
    s.Text('O', 13, "# of lines required =", kLightBoldRight);
    // Each competitor needs one line per element and three for the impressions: 8 competitors with
    // 9 elements need 8 * 12 = 96 lines, which the next cell words as "(72 Elem + 24 Impr)".
    s.Formula('P', 13, "=J6*(J8+3)", kLightNumber);
    s.Formula('Q', 13, R"f(="("&TEXT(J6*J8,"0")&" Elem + "&TEXT(J6*3,"0")&" Impr)")f", kLight);
    s.Style('R', 'R', 13, kLight);
    s.Formula('U', 13, "=SUM(V13:W13)", kLightNumber);
    s.Formula('V', 13, "=J6*J8*V19", kLightNumber);
    s.Formula('W', 13, "=J6*3*V30", kLightNumber);
    for (int n = 1; n <= 5; ++n) {
        const int r = 13 + n;
        s.Text('E', r, ElementJudgeLabel(n));
        s.Text('F', r, in.elementJudges[static_cast<size_t>(n - 1)].shown, kInput);
        s.Style('G', 'J', r, kLight);
        s.Style('N', 'N', r, r >= 17 ? kGrey : kLight);
    }
    s.Text('O', 14, "# of lines with valid data =", kLightBoldRight);
    // The range fits 50 entries with 11 element rows: blocks are 19 rows high, and the last mark
    // line of the fiftieth is 37 + 49 * 19 + 17 = 985. Lines below that row are not counted.
    s.Formula('P', 14, R"f(=COUNTIF(N40:N985,"ok"))f", kLightNumber);
    s.Formula('Q', 14, R"f(=COUNTIF(N40:N985,"ok")+COUNTIF(N40:N985,".")+COUNTIF(N40:N985,"-"))f",
              kLight);
    // Counts the lines that carry a line number in T, which are the mark lines and not the
    // headings. Taking away those reading "ok", "." or "-" leaves the faulty ones for P15, so a
    // mark line needs both a number in T and a check in N.
    s.Formula('R', 14, "=COUNT(T40:T985)", kLight);
    s.Formula('U', 14, R"f(=COUNTIF(Z40:Z985,"ok"))f", kLightNumber);
    s.Formula('V', 14, R"f(=COUNTIF(Z40:Z985,"ok")+COUNTIF(Z40:Z985,".")+COUNTIF(Z40:Z985,"-"))f",
              kLightNumber);
    s.Formula('W', 14, "=COUNT(T40:T985)", kLightNumber);
    s.Text('O', 15, "# of lines with invalid data =", kLightBoldRight);
    s.Formula('P', 15, "=R14-Q14", kLightNumber);
    s.Formula(
        'Q', 15,
        R"f(=IF(P15>0,"Please check input!",IF(P14=P13,"Done!", IF(P14<P13,"Please input data","CLEAR excess lines"))))f",
        kLightNumber);
    s.Style('R', 'R', 15, kLight);
    s.Formula('U', 15, "=W14-V14", kLightNumber);
    s.Formula(
        'V', 15,
        R"f(=IF(U15>0,"Please check input!",IF(U14=U13,"Done!", IF(U14<U13,"Please input data","CLEAR excess lines"))))f",
        kLightNumber);
    s.Style('W', 'W', 15, kLight);
    s.Style('O', 'R', 16, kLight);
    s.Style('U', 'W', 16, kLight);
    s.Text('N', 19, R"f(Select whether the Shadow Judge is "Practice" or "Alternate" judge)f",
           kWarning);
    s.Style('O', 'R', 19, kYellow);
    // Puts the shadow judges in rows 20 to 22 for elements and 31 to 33 for impressions, each
    // directly below the place of its five panel judges. Column N takes the kind of judge, as the
    // note in row 19 asks.
    for (int n = 1; n <= kShadowJudges; ++n) {
        for (const bool impression : {false, true}) {
            const int r = (impression ? 30 : 19) + n;
            s.Text('E', r, ShadowLabel(n, impression));
            s.Style('F', 'F', r, kInput);
            s.Style('G', 'J', r, kLight);
            s.Style('N', 'N', r, kInput);
        }
    }
    s.Text('E', 24, "Artistic Impression Judge name", kDark);
    s.Style('F', 'J', 24, kDark);
    for (int n = 1; n <= 5; ++n) {
        const int r = 24 + n;
        s.Text('E', r, ImpressionJudgeLabel(n));
        s.Text('F', r, in.impressionJudges[static_cast<size_t>(n - 1)].shown, kInput);
        s.Style('G', 'J', r, kLight);
    }
    s.Text('A', 34, "OrderHelper", kTitleKey);
    s.Text('B', 34, "LookupHelper", kTitleKey);
    s.Text('L', 34, "Enter your marks", kWarning);
    s.Style('M', 'M', 34, kWarning);
}

// Fills the top rows of the federation form. The counts here are in H5 and H7, and FederationBlock
// and FederationShadowCheck name those cells in their formulas.
void FederationHeader(Sheet& s, const RawDataInput& in) {
    s.Text('C', 1, "SCORES INPUT", kTitleKey);
    s.Text('J', 1, "Instructions:");
    s.Text('J', 2, "1. Clear all score entry table");
    s.Text('C', 3, "Competition:", kGreyRight);
    s.Text('D', 3, in.competition, kInput);
    s.Text('J', 3, "2. Input scores");
    s.Text('J', 4, "3. Correct any fields which are not in NUMBER format");
    s.Text('C', 5, "Event:");
    s.Text('D', 5, in.eventTitle, kInput);
    s.Style('E', 'E', 5, kLight);
    s.Text('G', 5, "# Competitors:", kGreyRight);
    s.Number('H', 5, static_cast<double>(in.entries.size()), kInput);
    s.Style('J', 'J', 6, kLight);
    s.Text('K', 6, "# of lines required =", kLightBoldRight);
    // The same sum as on the national form: 10 competitors with 7 elements need 10 * (7 + 3) = 100
    // lines.
    s.Formula('L', 6, "=H5*(H7+3)", kLightNumber);
    s.Formula('M', 6, R"f(="("&TEXT(H5*H7,"0")&" Elem + "&TEXT(H5*3,"0")&" Impr)")f", kLight);
    s.Style('N', 'N', 6, kLight);
    s.Text('C', 7, "Date:");
    s.Text('D', 7, in.day, kInput);
    s.Style('E', 'E', 7, kLight);
    s.Text('G', 7, "# Elements:", kGreyRight);
    s.Number('H', 7, in.elements, kCountInput);
    s.Formula('I', 7, R"f(=IF(H7>11,"11 MAX","-"))f");
    s.Style('J', 'J', 7, kLight);
    s.Text('K', 7, "# of lines with valid data =", kLightBoldRight);
    // Rows 39 and below hold the mark lines, with their checks in J and their line numbers in P.
    // As on the national form, L8 becomes the number of lines whose check is none of the three
    // accepted texts.
    s.Formula('L', 7, R"f(=COUNTIF(J39:J934,"ok"))f", kLightNumber);
    s.Formula('M', 7, R"f(=COUNTIF(J38:J934,"ok")+COUNTIF(J38:J934,".")+COUNTIF(J38:J934,"-"))f",
              kLight);
    s.Formula('N', 7, "=COUNT(P38:P934)", kLight);
    s.Style('J', 'J', 8, kLight);
    s.Text('K', 8, "# of lines with invalid data =", kLightBoldRight);
    s.Formula('L', 8, "=N7-M7", kLightNumber);
    s.Formula(
        'M', 8,
        R"f(=IF(L8>0,"Please check input!",IF(L7=L6,"Done!", IF(L7<L6,"Please input data","CLEAR excess lines"))))f",
        kLight);
    s.Style('N', 'N', 8, kLight);
    s.Formula(
        'J', 9,
        R"f(=IF(COUNTIF(E36:E934,"- Please choose a Federation code")<>0,"Competitor Federation codes incomplete. Please check input","Competitor Federation codes ok"))f",
        kLight);
    s.Style('K', 'N', 9, kLight);
    s.Text('C', 12, "Elements Judges - input Federation codes", kDark);
    s.Style('D', 'H', 12, kDark);
    s.Text('J', 12, "Elements Judge name", kDark);
    s.Style('K', 'N', 12, kDark);
    s.Text('C', 23, "Artistic impressions Judges - input Federation codes", kDark);
    s.Style('D', 'H', 23, kDark);
    s.Text('J', 23, "Artistic Impression Judge name", kDark);
    s.Style('K', 'O', 23, kDark);
    // Element judges go to rows 13 to 17 and impression judges to rows 24 to 28. The code in D
    // feeds the lookup in E of the same row, so the two must stay side by side.
    for (int n = 1; n <= 5; ++n) {
        for (const bool impression : {false, true}) {
            const int r = (impression ? 23 : 12) + n;
            const RawDataInput::Judge& judge =
                (impression ? in.impressionJudges : in.elementJudges)[static_cast<size_t>(n - 1)];
            s.Text('C', r, impression ? ImpressionJudgeLabel(n) : ElementJudgeLabel(n));
            s.Text('D', r, FederationCode(judge.nation), kLight);
            s.Formula('E', r, Lookup(r), kLight);
            if (impression)
                s.Text('F', r, judge.nation, kLight);
            else
                s.Style('F', 'F', r, kLight);
            s.Style('G', 'H', r, kLight);
            s.Text('J', r, judge.shown, kInput);
            s.Style('K', 'N', r, kLight);
        }
    }
    // The rows of the shadow judges start empty, at 19 to 21 and 30 to 32. Their lookup shows "-"
    // until a code is entered in D.
    for (int n = 1; n <= kShadowJudges; ++n) {
        for (const bool impression : {false, true}) {
            const int r = (impression ? 29 : 18) + n;
            s.Text('C', r, ShadowLabel(n, impression));
            s.Style('D', 'D', r, kInput);
            s.Formula('E', r, Lookup(r), kLight);
            s.Style('F', 'H', r, kLight);
            s.Style('J', 'J', r, kInput);
            s.Style('K', 'N', r, kLight);
        }
    }
    s.Text('R', 32, "Please clear table of shadow judges", kYellow);
    s.Text('R', 33, "prior to entering new data", kYellow);
    s.Text('C', 34, "RANKING", kWarning);
    s.Text('D', 34, "Input Federation Code and scores for each competitor BY RANKING");
}

// The block of entry `k` (from 1) from row `b`; returns the row after its separator.
int NationalBlock(Sheet& s, const RawDataInput& in, const RawDataInput::Entry& e, int k, int b) {
    // The block takes a heading, a name row, a row of judge labels, the element rows, a second row
    // of labels, three impression rows and a separator: rows + 8 in all, or 19 for up to 11
    // elements.
    const int rows = ElementRows(in.elements);
    for (int r = b; r <= b + rows + 7; ++r) s.GreyRow(r);
    // The keys in the hidden columns A and B start with the entry's row in the results grid, not
    // with its number k. If a withdrawn entry stood before it, the second block may have keys such
    // as "3NAME" and "3EL1".
    const std::string key = std::to_string(e.resultsRow);
    s.Number('C', b, k, kLightNumber);
    s.Text('L', b, "Evaluator", kDark);
    s.Text('M', b, ".");
    s.Formula(
        'N', b,
        "=IF(C" + Row(b) +
            R"f(>$J$6,"Please leave scores blank","Please input "&TEXT($J$8,"0")&" lines for Elements and 3 for Impressions"))f",
        kDark);
    s.Style('O', 'R', b, kDark);
    s.Text('V', b, "Shadow Judges", kLight);
    s.Style('W', 'X', b, kLight);
    s.Style('Z', 'Z', b, kDark);

    const int name = b + 1;
    s.Text('A', name, key + "NAME");
    s.Text('B', name, key + "NAME");
    s.Formula('E', name, "=TEXT(C" + Row(b) + R"f(,"0")&" - Or. /Name:")f", kLight);
    s.Text('F', name, e.order, kLightNumber);
    s.Text('G', name, e.name, kLight);
    s.Style('H', 'J', name, kLight);
    s.Text('L', name, "Marks", kDark);
    s.Style('N', 'R', name, kDark);
    s.Style('V', 'X', name, kLight);
    s.Style('Z', 'Z', name, kDark);

    auto judgeRow = [&](int r, bool impression) {
        for (int n = 1; n <= 5; ++n)
            s.Text(static_cast<char>('E' + n), r,
                   impression ? ImpressionJudgeLabel(n) : ElementJudgeLabel(n), kGreyRight);
        for (int n = 1; n <= kShadowJudges; ++n)
            s.Text(static_cast<char>('U' + n), r, ShadowLabel(n, impression), kGreyRight);
    };
    // Writes one mark line. `above` is the row whose C cell this line repeats, and null `marks`
    // stand for an element line the event does not use.
    auto markRow = [&](int r, int line, std::string_view keySuffix, std::string_view label,
                       const std::array<double, 5>* marks, int judges, int above) {
        s.Text('A', r, key + std::string(keySuffix));
        s.Text('B', r, key + std::string(keySuffix));
        // The entry's number is passed down from line to line, so changing it in the block's first
        // row renumbers the whole block and its checks follow.
        s.Formula('C', r, "=C" + Row(above), kLightNumber);
        s.Text('E', r, label, kGreyRight);
        for (int n = 0; n < 5; ++n) {
            const char col = static_cast<char>('F' + n);
            if (marks)
                s.Number(col, r, (*marks)[static_cast<size_t>(n)],
                         n < judges ? kMarkInput : kLight);
            else
                s.Style(col, col, r, kLight);
        }
        s.Style('L', 'L', r, kInput);
        s.Formula('N', r, LineCheck(r, 'C', 'T', "$J$6", "$J$8", 'F', 'J', 'J'), kLight);
        s.Style('O', 'R', r, kLight);
        s.Number('T', r, line, kLightNumber);
        s.Style('V', 'X', r, kLight);
        s.Formula('Z', r, NationalShadowCheck(r), kLight);
    };
    judgeRow(b + 2, false);
    for (int i = 1; i <= rows; ++i) {
        // Element 1 of a block that starts at row 37 is on row 40. It takes the entry's number
        // from the heading row, since the name and label rows between them have none in C.
        const int r = b + 2 + i;
        const bool marked = i <= in.elements;
        // elementMarks holds one item per element of the event, so the test must come before the
        // index. Rows kept only to fill the block up to 11 get null.
        markRow(r, i, "EL" + std::to_string(i), "E" + std::to_string(i),
                marked ? &e.elementMarks[static_cast<size_t>(i - 1)] : nullptr,
                in.elementJudgeCount, i == 1 ? b : r - 1);
    }
    judgeRow(b + 3 + rows, true);
    constexpr std::string_view kKeys[] = {"Chor", "Perf", "Tran"};
    constexpr std::string_view kLabels[] = {"Choreo", "Perform", "Trans"};
    for (int j = 1; j <= 3; ++j) {
        // The first impression line links back to the last element row and steps over the label
        // row, which has no number in C.
        const int r = b + 3 + rows + j;
        markRow(r, j, kKeys[j - 1], kLabels[j - 1], &e.impressionMarks[static_cast<size_t>(j - 1)],
                in.impressionJudgeCount, j == 1 ? b + 2 + rows : r - 1);
    }
    return b + rows + 8;
}

// Like NationalBlock but one row shorter, because code and name share the heading row: the next
// block starts rows + 7 further down, or 18 rows for up to 11 elements.
int FederationBlock(Sheet& s, const RawDataInput& in, const RawDataInput::Entry& e, int k, int b) {
    const int rows = ElementRows(in.elements);
    for (int r = b; r <= b + rows + 6; ++r) s.GreyRow(r);
    s.Number('A', b, k, kLightNumber);
    s.Formula('C', b, "=TEXT(A" + Row(b) + R"f(,"0")&" - Fed:")f", kLight);
    // The code is cut from the entry's display name, so a name that begins "CAN-" gives CAN. A
    // name without a dash is repeated whole.
    s.Text('D', b, FederationCode(e.name), kInput);
    s.Text('E', b, e.name, kInput);
    s.Style('F', 'H', b, kLight);
    s.Formula(
        'J', b,
        "=IF(A" + Row(b) +
            R"f(>$H$5,"Please leave scores blank","Please input "&TEXT($H$7,"0")&" lines for Elements and 3 for Impressions"))f",
        kDark);
    s.Style('K', 'N', b, kDark);
    s.Text('R', b, "Shadow Judges", kLight);
    s.Style('S', 'T', b, kLight);
    s.Style('V', 'V', b, kDark);

    auto judgeRow = [&](int r, bool impression) {
        for (int n = 1; n <= 5; ++n)
            s.Text(static_cast<char>('C' + n), r,
                   impression ? ImpressionJudgeLabel(n) : ElementJudgeLabel(n), kGreyRight);
        for (int n = 1; n <= kShadowJudges; ++n)
            s.Text(static_cast<char>('Q' + n), r, ShadowLabel(n, impression), kGreyRight);
    };
    auto markRow = [&](int r, int line, std::string_view label, const std::array<double, 5>* marks,
                       char excess) {
        // Here the entry's number is written as a plain value on each line, not linked to the line
        // above, so renumbering a competitor means changing each of its lines.
        s.Number('A', r, k, kLightNumber);
        s.Text('C', r, label, kGreyRight);
        for (int n = 0; n < 5; ++n) {
            const char col = static_cast<char>('D' + n);
            if (marks)
                s.Number(col, r, (*marks)[static_cast<size_t>(n)], kMarkInput);
            else
                s.Style(col, col, r, kMarkInput);
        }
        // The marks are in D to H and their check in J. `excess` only widens the count for a line
        // past the last element: impression lines pass 'I' and so include the column after the
        // last mark.
        s.Formula('J', r, LineCheck(r, 'A', 'P', "$H$5", "$H$7", 'D', 'H', excess), kLight);
        s.Style('K', 'N', r, kLight);
        s.Number('P', r, line, kLightNumber);
        s.Style('R', 'T', r, kInput);
        s.Formula('V', r, FederationShadowCheck(r), kLight);
    };
    judgeRow(b + 1, false);
    // Unused element rows keep the look of an input cell, unlike on the national form, but hold no
    // value. Their check therefore gives "." as long as nothing is typed there.
    for (int i = 1; i <= rows; ++i)
        markRow(b + 1 + i, i, "E" + std::to_string(i),
                i <= in.elements ? &e.elementMarks[static_cast<size_t>(i - 1)] : nullptr, 'H');
    judgeRow(b + 2 + rows, true);
    constexpr std::string_view kLabels[] = {"Choreo", "Perform", "Trans"};
    for (int j = 1; j <= 3; ++j)
        markRow(b + 2 + rows + j, j, kLabels[j - 1], &e.impressionMarks[static_cast<size_t>(j - 1)],
                'I');
    return b + rows + 7;
}

}  // namespace

// Makes the sheet from the input alone, so the same input gives the same sheet. An event without
// entries still gets its header, with a competitor count of 0.
XlsSheetModel BuildRawDataSheet(const RawDataInput& in) {
    const bool national = in.variant == RawDataVariant::National;
    XlsSheetModel model;
    model.name = "Scores";
    model.styles = RawDataStyles(in.variant);
    model.margin = 0.5;
    model.gridlines = false;
    model.paper = in.a4 ? XlsPaper::A4 : XlsPaper::Letter;
    const char lastCol = national ? 'Z' : 'V';
    auto width = [&](char first, char last, double w) {
        model.Columns(first - 'A', last - 'A', w);
    };
    if (national) {
        // Width 0 hides the helper columns: the keys and entry numbers in A to C and, further
        // down, the line numbers in T. The federation form hides A and P in the same way. The
        // check formulas still read the numbers kept there.
        width('A', 'C', 0);
        width('D', 'D', 3.14);
        width('E', 'E', 13.29);
        width('F', 'J', 10.29);
        width('K', 'K', 2.71);
        width('L', 'L', 9.57);
        width('M', 'M', 2.14);
        width('N', 'R', 11.71);
        width('S', 'S', 1.86);
        width('T', 'T', 0);
        width('U', 'U', 8.14);
        width('V', 'X', 11.14);
        width('Y', 'Y', 8.14);
        width('Z', 'Z', 19.29);
    } else {
        width('A', 'A', 0);
        width('B', 'B', 2.14);
        width('C', 'I', 10.29);
        width('J', 'N', 11.29);
        width('O', 'O', 2.14);
        width('P', 'P', 0);
        width('Q', 'Q', 5);
        width('R', 'T', 11.14);
        width('U', 'U', 8.14);
        width('V', 'V', 19.29);
    }
    Sheet sheet(model, lastCol);
    // The header rows are greyed first and their cells filled afterwards. The blocks do the same
    // with their own rows.
    for (int r = 1; r <= (national ? 34 : 35); ++r) sheet.GreyRow(r);
    if (national) {
        NationalHeader(sheet, in);
        model.rowHeights[33] = 15;
        model.rowHeights[34] = 0;
        model.rowHeights[35] = 0;
    } else {
        FederationHeader(sheet, in);
    }
    // Each block returns the row where the next begins. With 11 element rows the national blocks
    // start at 37, 56 and 75 and the federation blocks at 37, 55 and 73.
    int row = kFirstBlockRow;
    int k = 0;
    for (const RawDataInput::Entry& entry : in.entries)
        row = national ? NationalBlock(sheet, in, entry, ++k, row)
                       : FederationBlock(sheet, in, entry, ++k, row);
    return model;
}

// Returns nothing if no event is picked or the event cannot be exported, and the messages for
// figures and for the older scoring are shown here. On success the store's results grid has been
// loaded with this event and sorted, so its earlier contents are gone.
std::optional<RawDataInput> ReadRawDataEvent(RawDataVariant variant, Competition& competition,
                                             Ui& ui, const EventPicker& pickEvent,
                                             const EventChoice* current) {
    MainFormStore& store = competition.main;
    const CompetitionSettings& settings = store.Settings;
    std::optional<EventChoice> choice;
    // An event handed in by the caller is used without asking. The picker opens only when there is
    // none.
    if (current)
        choice = *current;
    else
        choice = pickEvent(EventPickerSetup{});
    if (!choice) return std::nullopt;
    if (choice->event == 0) {
        ui.Message(MessageKind::Information,
                   {"Not available for Figures", "Pas disponible pour les figures"});
        return std::nullopt;
    }
    const StringGrid& timetable = store.GridTimeTable;
    const std::optional<int> found = ChosenEventRow(timetable, *choice, ui);
    if (!found) return std::nullopt;
    const int eventRow = *found;
    if (timetable.Cell(TimeTableCol::AwardSystem2022, eventRow) != "1") {
        ui.Message(MessageKind::Information,
                   {"Only available for the new scoring method",
                    "Seulement disponible pour les nouveaux reglements de pointage"});
        return std::nullopt;
    }

    const std::string eventType = std::to_string(choice->event);
    JudgeGridPanel panel = EventElementLayout(timetable, eventRow);
    panel.factors = LoadElementFactors(timetable, eventRow);
    const int judges =
        JudgesPerPanel(StrToInt(Trim(timetable.Cell(TimeTableCol::Panels, eventRow))));
    panel.judges = judges;
    // An empty cell means the panel has the usual number of judges for the event. A number in it
    // applies to that panel alone, so elements and impressions can differ.
    auto chosenCount = [&](int col) {
        const std::string cell = Trim(timetable.Cell(col, eventRow));
        return cell.empty() ? judges : StrToInt(cell);
    };
    panel.elementJudges = chosenCount(TimeTableCol::Panel1);
    panel.impressionJudges = chosenCount(TimeTableCol::Panel2);

    RawDataInput input;
    input.variant = variant;
    input.a4 = settings.PageSize == 1;
    input.competition = settings.Title1;
    input.eventTitle = FormatEventTitle(timetable, PickedEventOf(store, *choice), true);
    input.day = timetable.Cell(TimeTableCol::Day, eventRow);
    input.elements = panel.elements.ElementCount;
    input.elementJudgeCount = panel.elementJudges;
    input.impressionJudgeCount = panel.impressionJudges;
    OfficialsList officials(timetable.Cell(TimeTableCol::Judge, eventRow));
    // The list can only be read forwards. The first six names belong to neither panel and are read
    // just to get past them.
    for (int skipped = 0; skipped < 6; ++skipped) officials.Next();
    for (auto* list : {&input.elementJudges, &input.impressionJudges}) {
        // Each panel takes judges + 1 names, of which five at most are kept. The rest must still
        // be read, or the second panel would start at the wrong name. With 5 judges the element
        // panel uses names 7 to 12 and the impression panel 13 to 18, and the last of each is
        // dropped.
        for (int n = 0; n <= judges; ++n) {
            std::string name = officials.Next();
            if (n >= 5) continue;
            RawDataInput::Judge& judge = (*list)[static_cast<size_t>(n)];
            judge.shown = OfficialDisplayName(name, settings.OtherLanguage);
            judge.nation = JudgeNation(store.GridJudges, name);
            judge.name = std::move(name);
        }
    }

    LoadEventRoutines(store, choice->group, eventType, std::to_string(choice->round), false);
    StringGrid& results = store.GridResults;
    // The blocks follow the order this sort leaves, and both the entry number and resultsRow come
    // from it, so it has to be done before the entries are read.
    SortGridByScoreField(results, EntryCol::Score, 0, false);
    const int e = input.elements;
    // Reads one row of the judge grid as it stands at the moment, so it belongs between one
    // BuildJudgeGrid call and the next. Judge 1 is in column 2. An empty cell, a missing column
    // and a place past `count` give 0.
    auto marksOf = [&](int gridRow, int count) {
        std::array<double, 5> marks{};
        for (int n = 1; n <= std::min(count, 5); ++n) {
            const int col = n + 1;
            const std::string text =
                col < panel.JudgeGrid.ColCount() ? Trim(panel.JudgeGrid.Cell(col, gridRow)) : "";
            marks[static_cast<size_t>(n - 1)] =
                text.empty() ? 0 : static_cast<double>(StrToFloat(text));
        }
        return marks;
    };
    for (int row = 1; row < results.RowCount(); ++row) {
        const std::string& status = results.Cell(EntryCol::Status, row);
        // Skipped entries also stay out of the competitor count on the sheet. The block numbers
        // close up behind them, while resultsRow keeps the gap.
        if (status == "PRE" || status == "SCR") continue;
        RawDataInput::Entry entry;
        entry.resultsRow = row;
        entry.order = results.Cell(EntryCol::Order, row);
        entry.name = Trim(TeamDisplayName(results, row, false, competition.members.GridAllClubs));
        // The marks are fetched by the row stored in SourceRow, not by the loop's row, because the
        // two can differ in a sorted grid. The call refills the grid inside `panel`, which the
        // entries share.
        BuildJudgeGrid(panel, competition, StrToInt(results.Cell(ResultsCol::SourceRow, row)),
                       eventType, false, FactorSuffix::Always);
        for (int k = 1; k <= e; ++k) entry.elementMarks.push_back(marksOf(k, panel.elementJudges));
        for (int j = 0; j < 3; ++j)
            entry.impressionMarks[static_cast<size_t>(j)] =
                marksOf(e + 1 + j, panel.impressionJudges);
        input.entries.push_back(std::move(entry));
    }
    // The event's title may hold any character: the file stays in its folder.
    input.fileName = DiskFileName("ROUTINE - " + input.eventTitle, ".xls",
                                  CompetitionCodePage(competition.main.Settings));
    return input;
}

void ExportJudgeRawData(RawDataVariant variant, Competition& competition, Ui& ui, Shell& shell,
                        const EventPicker& pickEvent, const EventChoice* current) {
    const std::optional<RawDataInput> input =
        ReadRawDataEvent(variant, competition, ui, pickEvent, current);
    // Nothing to export, and nothing is reported here: the refusals ReadRawDataEvent makes itself
    // have already been shown to the user.
    if (!input) return;
    const MainFormStore& store = competition.main;
    constexpr std::string_view kFolder = "\\Exports\\Raw Data\\";
    // The folder has to exist before the workbook is saved into it. If it cannot be made, the
    // system's error is shown with the full path and no file is written.
    if (!EnsureFolder(store.DataFolder, kFolder)) {
        ShowFileError(ui, "Cannot create folder", DataPath(store.DataFolder, kFolder), errno);
        return;
    }
    const std::filesystem::path file =
        DataPath(store.DataFolder, std::string(kFolder) + input->fileName);
    SaveWorkbook({BuildRawDataSheet(*input)}, file, CompetitionCodePage(store.Settings), ui);
    // The written file is shown only when the user picked the event here. A caller that supplies
    // the event gets the file without that step.
    if (!current) shell.ShowWritten(file);
}

}  // namespace tw
