#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

namespace tw {

// What the operator sees while the meet manager opens or saves its competition. It paints its
// few lines itself: a splash of labels under a style sheet costs the start as much again.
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
    struct Line {
        QString text;
        QFont font;
        QColor colour;
        QRect at;
    };

    Line lines_[3];
};

}  // namespace tw
