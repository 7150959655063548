#pragma once

#include <QTimer>
#include <array>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/dialogs/ui.h"
#include "platform/dialogs/ui/dialog.h"
#include "platform/dialogs/ui/enter_release.h"
#include "platform/shell/shell.h"
#include "scoring/practice_scores.h"

class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;

namespace tw {

class StringGridModel;
class StringGridView;

// The entry page of the practice window for events scored under the 2022 system: the practice
// judges' grid of elements, impression and deductions with its key machine, which come with
// the 2022 scoring page. The window shows its widget and calls it where the other pages use
// their boxes.
class Practice2022Page {
public:
    virtual ~Practice2022Page() = default;
    virtual QWidget* Widget() = 0;
    // The event just set up, before its practice file is read: the judge grid laid out for
    // the event's panels and `practice.markRows2022` set, which the file's blank cells need.
    virtual void SetUp(PracticeScores& practice, const ScoringSession& session) = 0;
    // The selected row of `practice.grid` into the judge grid, for practice judges 1 to 5;
    // sets `practice.markRows2022` to the grid's mark rows (elements and impression).
    virtual void ShowMarks(PracticeScores& practice) = 0;
    // OK: blank marks completed, the judge grid stored into the selected row's practice cells
    // (each cell the values joined by "^" and closed by ";"); with `advance` the next entry
    // that has not scratched is selected, after the last one the first.
    virtual void Commit(PracticeScores& practice, bool advance) = 0;
    // "All zeroes": only the judge grid is reset; nothing is stored until OK.
    virtual void Clear() = 0;
};

// The practice scores window: practice judges' names for each panel, the event's entries with
// their practice marks, and the entry page of the event's scoring system where the operator
// types one entry's practice marks. Opened modally from the scoring page; its marks live here
// until "Save and Close" writes the event's practice file.
class PracticeWindow : public Dialog {
    Q_OBJECT

public:
    PracticeWindow(Ui& ui, Shell& shell, QWidget* parent);
    ~PracticeWindow() override;

    // The 2022 page, once the 2022 scoring page provides it.
    void SetPage2022(std::unique_ptr<Practice2022Page> page);

    // The event the scoring page has just set up, with its practice file read from
    // `dataFolder`; `codePage` is the competition's, of the event's title.
    void EventSetUp(const ScoringSession& session, const std::filesystem::path& dataFolder, bool a4,
                    CodePage codePage);
    // Shown modally with the scoring grid's cells as they stand now; `figures` starts the
    // scoresheet mode.
    void Open(const ScoringSession& session, bool figures);

    PracticeScores& Practice() { return practice_; }
    QLineEdit* Box(int line, int judge) const;

    void Retranslate(int language);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    EnterRelease enterRelease_;  // Enter in the mark boxes
    QWidget* BuildBoxes(bool threePanel);
    void ShowPractice();
    void FitNameColumn();
    void ShowBoxes();
    void ReadBoxes();
    void ReadJudges();
    void RowSelected(int row);
    void Ok();
    void BoxKeyUp(int line, int judge, int key);
    void BoxLeft(int line, int judge);
    void AllZeroes();
    void SaveAndClose();
    void CancelAndClose();
    void Export();
    bool ThreePanelPage() const { return practice_.page == PracticePage::ThreePanel; }

    Ui& ui_;
    Shell& shell_;
    PracticeScores practice_;
    // The practice grid as the scoring grid's drawing takes it: each practice cell a line a
    // mark, in a session of five judges a panel.
    ScoringSession shown_;
    std::vector<bool> hiddenCols_;  // the columns the scoring page hides, in the practice grid
    std::filesystem::path dataFolder_;
    bool a4_ = false;
    CodePage codePage_ = CodePage::Windows1252;
    bool scoresheet_ = false;
    bool moving_ = false;  // a typed mark is moving the focus
    bool syncing_ = false;
    std::unique_ptr<Practice2022Page> page2022_;

    QLabel* title_ = nullptr;
    std::array<QTableWidget*, PracticeScores::kPanels> judgeGrids_{};
    StringGridModel* model_ = nullptr;
    StringGridView* view_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    QWidget* placeholder2022_ = nullptr;
    // [page][line - 1][judge - 1]: page 0 classic, 1 3-panel.
    std::array<
        std::array<std::array<QLineEdit*, PracticeScores::kJudges>, PracticeScores::kBoxRows>, 2>
        boxes_{};
    std::array<std::array<QLabel*, PracticeScores::kBoxRows>, 2> lineLabels_{};
    QTimer timer_;
};

}  // namespace tw
