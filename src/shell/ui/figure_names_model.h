#pragma once

#include <functional>

#include "data/text_helpers.h"
#include "platform/grid/ui/string_grid_model.h"
#include "platform/text/ui/qt_text.h"

namespace tw {

// A grid of figures whose names column shows the names as the competition writes them: in the
// extended character set mode without the degree sign and with "1/2" for the one-half sign.
class FigureNamesModel : public StringGridModel {
public:
    FigureNamesModel(StringGrid& grid, int nameCol, std::function<bool()> otherLanguage,
                     QObject* parent)
        : StringGridModel(grid, 1, parent),
          nameCol_(nameCol),
          otherLanguage_(std::move(otherLanguage)) {}

    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid() || index.column() != nameCol_)
            return StringGridModel::data(index, role);
        return ToQString(ReplaceDegreeAndHalfSigns(Grid().Cell(nameCol_, GridRow(index.row())),
                                                   otherLanguage_()));
    }

private:
    int nameCol_;
    std::function<bool()> otherLanguage_;
};

}  // namespace tw
