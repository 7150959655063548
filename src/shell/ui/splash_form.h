#pragma once

#include <QWidget>

namespace tw {

// What the operator sees while the meet manager opens or saves its competition.
class TSplashForm : public QWidget {
    Q_OBJECT

public:
    explicit TSplashForm(QWidget* parent = nullptr);

    // Shows the splash on top and paints it now: the work that follows keeps the event loop
    // from doing it.
    void ShowNow();
};

}  // namespace tw
