#pragma once

#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/dialogs/ui.h"
#include "viewer/figure_scores.h"
#include "viewer/ui/scores_screen.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace tw::viewer {

class PicturePanel;

// The figures score viewer's main window: choose the figures scoring workbook (file dialog or
// drop), then follow the row of its saved active cell every two seconds, on this window's line
// and on the scores screen, which it shows and hides.
class TMainForm : public QWidget {
    Q_OBJECT

public:
    explicit TMainForm(Ui& ui, QWidget* parent = nullptr);
    ~TMainForm() override;

    // The opening read: finds the penalty column, hides the absent judges and starts polling.
    void OpenScoresWorkbook(const std::filesystem::path& fileName);
    // The polling read of the workbook being followed.
    void TimerExcelTimer();
    void ButtonShowScoresClick();
    void TimerImageTimer();
    // Files dropped on the window: exactly one is followed, if it exists.
    void DropFiles(const std::vector<std::filesystem::path>& files);
    // Every label of the scores screen placed from its design for the screen's size.
    void LayoutScoresScreen();

    TScoresScreen& ScoresScreen() { return *scoresScreen_; }
    QTimer& TimerExcel() { return timerExcel_; }
    QTimer& TimerImage() { return timerImage_; }
    int ImageIndex() const;
    int PenaltyColumn() const { return penaltyColumn_; }
    const std::filesystem::path& ScoresFileName() const { return scoresFileName_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ButtonFileSelectClick();
    void SetStepTexts(const QString& step, const QString& first, const QString& second);

    Ui& ui_;
    std::filesystem::path scoresFileName_;
    int penaltyColumn_ = kFirstPenaltyColumn;
    bool scoresScreenPlaced_ = false;

    PicturePanel* panelBackground_;
    QGroupBox* groupBoxSteps_;
    QLabel* labelInstructions1_;
    QLabel* labelInstructions2_;
    QPushButton* buttonFileSelect_;
    QPushButton* buttonShowScores_;
    QPushButton* closeButton_;
    QGroupBox* groupBoxScores_;
    QLabel* labelScores1_;
    QLabel* figureName_;
    QTimer timerImage_;
    QTimer timerExcel_;
    std::unique_ptr<TScoresScreen> scoresScreen_;
};

}  // namespace tw::viewer
