/*
 * Turns the operator's choice of age group, event and round into what a report works with: a
 * timetable row, display names and the expected element counts. ChosenEventRow finds the row or
 * tells the operator that there is none, PickedEventOf supplies the texts, and EventElementLayout
 * reads the counts from a row already found. Nothing is kept between calls.
 */
#include "reports/event_choice.h"

#include <algorithm>

#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "data/text_helpers.h"
#include "platform/convert/convert.h"
#include "platform/text/cp1252_literal.h"

namespace tw {

std::optional<int> FindEventRow(const StringGrid& timetable, std::string_view group,
                                std::string_view event, std::string_view round) {
    // The scan goes on after a match, so with duplicates the later row wins: matches in rows 4 and
    // 9 give 9.
    std::optional<int> found;
    for (int row = 2; row < timetable.RowCount(); ++row)
        if (timetable.Cell(TimeTableCol::Group, row) == group &&
            timetable.Cell(TimeTableCol::Event, row) == event &&
            timetable.Cell(TimeTableCol::Type, row) == round)
            found = row;
    return found;
}

std::optional<int> FindEventRow(const StringGrid& timetable, std::string_view group, int event,
                                int round) {
    // Codes are compared as plain decimal text: 0 matches a cell "0", but not " 0" or "00".
    return FindEventRow(timetable, group, std::to_string(event), std::to_string(round));
}

std::string AgeGroupReportName(const MainFormStore& store, std::string_view groupNumber) {
    const int group = StrToInt(groupNumber);
    // A number outside the table gives an empty name, which PickedEventOf and
    // ShowMergedEventNotice pass on as it is.
    if (!AgeGroupTableType::Contains(group)) return {};
    const AgeGroups& slot = store.AgeGroupTable[group];
    return slot.alternateName.empty() ? slot.name : slot.alternateName;
}

void ShowEventNotFound(Ui& ui) {
    ui.Message(MessageKind::Information,
               {"Could not find event", "Ne pouvait pas trouver l`épreuve"_w});
}

std::optional<int> ChosenEventRow(const StringGrid& timetable, const EventChoice& choice, Ui& ui) {
    const std::optional<int> row =
        FindEventRow(timetable, choice.group, choice.event, choice.round);
    // The operator has been told by the time an empty result is returned, so a caller need not
    // show the message again.
    if (!row) ShowEventNotFound(ui);
    return row;
}

PickedEvent PickedEventOf(const MainFormStore& store, const EventChoice& choice) {
    // Follows the interface language, not the report's OutputFormat; any setting but French gives
    // English names.
    const size_t language = store.Settings.Language == kFrench ? kFrench : kEnglish;
    PickedEvent picked;
    picked.groupNumber = choice.group;
    picked.groupText = AgeGroupReportName(store, choice.group);
    picked.eventType = choice.event;
    // A code out of range is still copied, but its text stays empty; the check keeps the table
    // from being indexed past its ends. The round below is handled alike.
    if (choice.event >= 0 && choice.event < kEventTypeCount)
        picked.eventText = store.EventTable[static_cast<size_t>(choice.event)].names[language];
    picked.roundType = choice.round;
    if (choice.round >= 0 && choice.round < kPhaseCount)
        picked.roundText = store.PhaseTable[static_cast<size_t>(choice.round)].names[language];
    return picked;
}

void ShowMergedEventNotice(Ui& ui, const MainFormStore& store, std::string_view mergeGroup) {
    const std::string into = AgeGroupReportName(store, mergeGroup);
    ui.Message(
        MessageKind::Information,
        {"This is a merged event. For the full start list, open " + into,
         std::string("Épreuve fusionnée. Pour la liste de départ complète, veuillez ouvrir "_w) +
             into});
}

JudgeGridPanel EventElementLayout(const StringGrid& timetable, int row) {
    JudgeGridPanel layout;
    CurrentElementLayout& elements = layout.elements;
    // A routine of an older timetable may have no counts yet: it expects no elements.
    auto count = [&](int col) {
        const std::string cell = Trim(timetable.Cell(col, row));
        return cell.empty() ? 0 : StrToInt(cell);
    };
    elements.RequiredElementCount = count(TimeTableCol::Tech1);
    elements.HybridCount = count(TimeTableCol::Tech2);
    elements.AcrobaticCount = count(TimeTableCol::Tech3);
    // The sum is held to 25 while the three parts keep their own counts: 12, 10 and 6 give 25, not
    // 28.
    elements.ElementCount = std::clamp(
        elements.RequiredElementCount + elements.HybridCount + elements.AcrobaticCount, 0, 25);
    layout.mixedDuet = IsMixedDuetEvent(timetable.Cell(TimeTableCol::Event, row));
    return layout;
}

}  // namespace tw
