#pragma once

#include <string>
#include <vector>

#include "platform/dialogs/ui/dialog.h"
#include "scoring/speed_entry.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace tw {

// "Speed Entry": one judge's marks of every entry in one column. A mark is shaped as the entry
// panel's boxes shape it when its row is left and when the dialog closes; one they would refuse
// turns red and keeps the cursor on its row, and OK does not close the dialog while any is
// there. The Down key on the last entry goes back to the first. Tab leaves the grid for OK and
// Cancel, as in any dialog.
class SpeedEntryDialog : public Dialog {
    Q_OBJECT

public:
    SpeedEntryDialog(int language, const std::string& judge, const std::vector<SpeedEntryRow>& rows,
                     int currentRow, QWidget* parent);

    // The marks as the grid holds them, entry by entry.
    std::vector<std::string> Marks() const;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // False when the row's mark is refused; it is then shown on red.
    bool Normalise(int row);

    QLabel* judge_;
    QTableWidget* grid_;
    bool returning_ = false;  // the cursor goes back to a refused mark
};

}  // namespace tw
