// The start-up benchmark's baseline: a bare QMainWindow with a menu bar and the meet manager's
// main-window size, a program of its own, so that it loads what a Qt Widgets program loads and
// nothing else.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Competition"));
    window.setCentralWidget(new QWidget);
    // The meet manager's main window: 1021 wide, 585 high below its menu bar.
    window.resize(1021, 585 + window.menuBar()->sizeHint().height());
    window.show();
    return app.exec();
}
