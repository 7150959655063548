#pragma once

#include <QComboBox>
#include <string>
#include <vector>

#include "data/competition.h"
#include "data/grid_layouts.h"
#include "data/name_tables.h"
#include "editor/ui/editor_form.h"
#include "platform/text/ui/qt_text.h"

namespace tw::test {

// Chooses the event of timetable row `row` in the record editor's event picker, as the operator
// would: age group, event type and round type.
inline void PickEventOfRow(TEditorForm& editor, const Competition& competition, int row) {
    const StringGrid& timeTable = competition.main.GridTimeTable;
    auto* group = editor.findChild<QComboBox*>("EventGroup");
    std::vector<std::string> items;
    // In the program's characters, as the picker reads its list: a group named with accents too.
    for (int item = 0; item < group->count(); ++item)
        items.push_back(FromQString(group->itemText(item)));
    group->setCurrentIndex(SelectAgeGroupItem(items, competition.main.AgeGroupTable,
                                              timeTable.Cell(TimeTableCol::Group, row)));
    editor.findChild<QComboBox*>("EventEvent")
        ->setCurrentIndex(std::stoi(timeTable.Cell(TimeTableCol::Event, row)));
    editor.findChild<QComboBox*>("EventType")
        ->setCurrentIndex(std::stoi(timeTable.Cell(TimeTableCol::Type, row)));
}

}  // namespace tw::test
