#pragma once

#include <QLabel>
#include <QWidget>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "viewer/figure_scores.h"

namespace tw::viewer {

// The viewer's second window, for a large screen: the swimmer's number, up to seven judges'
// scores and the penalty. Its labels keep their places of a 600 × 600 design at any size; the
// main window writes their texts and lays them out.
class TScoresScreen : public QWidget {
    Q_OBJECT

public:
    explicit TScoresScreen(QWidget* parent = nullptr);

    // Judge labels J1 to J7 and their score labels J1S to J7S, in judge order.
    const std::array<QLabel*, kScreenJudges>& JudgeLabels() const { return judges_; }
    const std::array<QLabel*, kScreenJudges>& JudgeScoreLabels() const { return scores_; }
    QLabel* SwimmerNum() const { return swimmerNum_; }
    QLabel* PenScore() const { return penScore_; }

    // Each label with its design place and font size, in the order they are laid out: J1, J1S,
    // ..., J7, J7S, SwimmerNum, PenScore.
    const std::vector<std::pair<QLabel*, DesignBox>>& DesignRecords() const { return design_; }

    // Run on every showing and resize.
    void SetLayout(std::function<void()> layout) { layout_ = std::move(layout); }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* MakeLabel(const char* name, const QString& text, const DesignBox& box, bool bold,
                      const QString& style);

    QWidget* background_;
    std::array<QLabel*, kScreenJudges> judges_{};
    std::array<QLabel*, kScreenJudges> scores_{};
    QLabel* swimmerNum_ = nullptr;
    QLabel* penScore_ = nullptr;
    std::vector<std::pair<QLabel*, DesignBox>> design_;
    std::function<void()> layout_;
};

}  // namespace tw::viewer
