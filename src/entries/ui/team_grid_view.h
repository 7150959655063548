#pragma once

#include <QColor>
#include <QString>
#include <functional>

#include "entries/team_builder.h"
#include "platform/grid/ui/string_grid_view.h"

// The entry grids of the team builder and the draw window: every cell drawn as the builder's
// cell look says, with its marks, strikes and frames.

namespace tw {

class StringGridModel;

using LookFunction = std::function<TeamCellLook(int col, int row)>;

QColor ToColour(Colour colour);

// A grid view over `model` whose cells and heading are drawn from `look`.
StringGridView* MakeTeamGrid(QWidget* parent, const char* name, StringGridModel* model,
                             const LookFunction& look);

// A long club or swimmer name widens the club column of an entry grid, as the builder shows
// it, and the list scrolls sideways, rather than being cut at the list's edge.
void WidenClubColumn(StringGridView& list, const TeamBuilder& builder);

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace tw
