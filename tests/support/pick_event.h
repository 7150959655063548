#pragma once

#include <QComboBox>
#include <string>
#include <vector>

#include "data/competition.h"
#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "editor/ui/editor_form.h"

namespace tw::test {

// Chooses the event of timetable row `row` in the record editor's event picker, as the operator
// would: age group, event type and round type.
inline void PickEventOfRow(TEditorForm& editor, const Competition& competition, int row) {
    const StringGrid& timeTable = competition.main.GridTimeTable;
    auto* group = editor.findChild<QComboBox*>("EventGroup");
    std::vector<std::string> items;
    for (int item = 0; item < group->count(); ++item)
        items.push_back(group->itemText(item).toStdString());
    group->setCurrentIndex(SelectAgeGroupItem(items, competition.main.AgeGroupTable,
                                              timeTable.Cell(TimeTableCol::Group, row)));
    editor.findChild<QComboBox*>("EventEvent")
        ->setCurrentIndex(std::stoi(timeTable.Cell(TimeTableCol::Event, row)));
    editor.findChild<QComboBox*>("EventType")
        ->setCurrentIndex(std::stoi(timeTable.Cell(TimeTableCol::Type, row)));
}

}  // namespace tw::test
