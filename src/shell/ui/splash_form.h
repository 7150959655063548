#pragma once

#include <QRect>
#include <QWidget>

#include "shell/ui/splash_picture.h"

namespace tw {

// What the operator sees while the meet manager opens or saves its competition. On a screen
// like the design's it shows the picture drawn when the program was built, at once and before
// any font is loaded; on another it draws its own.
class TSplashForm : public QWidget {
    Q_OBJECT

public:
    explicit TSplashForm(QWidget* parent = nullptr);

    // Shows the splash on top and paints it now: the work that follows keeps the event loop
    // from doing it.
    void ShowNow();
    // Where the program's name is, in global coordinates: a dialog placed beside the splash
    // leaves it in sight.
    QRect TitleOnScreen() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SplashPicture picture_;
};

}  // namespace tw
