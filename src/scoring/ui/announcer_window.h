#pragma once

#include <QWidget>
#include <array>

#include "scoring/announcer.h"

class QLabel;

namespace tw {

// The announcer screen: white boxes on black, the entry that has just swum with its totals and
// the entry that swims next, every caption as large as its box allows. It stays on top of the
// main window and is shown or hidden from the scoring page.
class AnnouncerWindow : public QWidget {
    Q_OBJECT

public:
    explicit AnnouncerWindow(QWidget* parent);

    // The captions of `screen`, each fitted to its box.
    void Show(const AnnouncerScreen& screen);
    // Which of the three panel totals show (the classic events have none).
    void SetPanelsShown(const std::array<bool, 3>& shown);
    QLabel* Label(AnnouncerLabel label) const { return labels_[static_cast<size_t>(label)]; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Layout();
    void Fit(AnnouncerLabel label, int from);

    std::array<QLabel*, kAnnouncerLabels> labels_{};
    std::array<int, kAnnouncerLabels> fitFrom_{};
    int nameFitFrom_ = 40;
};

}  // namespace tw
