#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace tw {

// One row of the speed entry grid: the entry's start order, its name cell (display name and
// members separated by ";") and the judge's mark.
struct SpeedEntryRow {
    std::string order;
    std::string name;
    std::string mark;
};

// "Speed Entry": one judge's marks of every entry in one column. A mark is normalised when its
// row is left and when the dialog closes; the Down key on the last entry goes back to the first.
class SpeedEntryDialog : public QDialog {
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
    void Normalise(int row);

    QLabel* judge_;
    QTableWidget* grid_;
    int rememberedRow_ = -1;
};

}  // namespace tw
