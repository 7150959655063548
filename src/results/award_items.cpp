/*
 * Routes an item number of the events' report list to the code that builds it. The result tells
 * the caller whether the portrait layout now holds something to preview: exports to workbooks give
 * false, and the award reports pass on their builder's answer, which is false when the operator
 * picks no group.
 */
#include "results/award_items.h"

#include "results/award_reports.h"
#include "results/graph_sheets.h"
#include "results/raw_data.h"

namespace tw {

bool RunAwardItem(int item, ReportForms& forms, Competition& competition, Ui& ui,
                  const EventPicker& pickEvent, const AwardWorkbooks& workbooks) {
    switch (item) {
        case kGraphSheetsPortraitItem:
        case kGraphSheetsLandscapeItem:
            ExportFigureGraphSheets(
                item == kGraphSheetsPortraitItem ? GraphLayout::Portrait : GraphLayout::Landscape,
                competition, ui, workbooks.shell, pickEvent, workbooks.showRotation,
                workbooks.rotation);
            return false;
        // Both items share one builder; only the second adds the figures column and its weight to
        // the total.
        case kAggregateItem:
        case kAggregateWithFiguresItem:
            return BuildAggregateCombinedReport(forms, competition, ui, pickEvent,
                                                item == kAggregateWithFiguresItem);
        case kFigureRankingsItem:
            return BuildFigureRankings(forms, competition, ui, pickEvent);
        case kJudgeRawDataItem:
            // Scoring rules 0 take the national workbook, every other value the federations' one.
            if (competition.main.Settings.ScoringRules == 0)
                ExportJudgeRawDataNational(competition, ui, workbooks.shell, pickEvent);
            else
                ExportJudgeRawDataFederations(competition, ui, workbooks.shell, pickEvent);
            return false;
        default:
            return false;
    }
}

}  // namespace tw
