#pragma once

#include <QWidget>

namespace tw {

// A page of the main window's notebook that shows part of the competition store. The window
// tells its pages when the store was opened or changed behind them, when the interface language
// changed and when the operator opens them; a page does the rest itself.
class StorePage : public QWidget {
public:
    using QWidget::QWidget;

    // The store was opened or changed behind the page: show what it holds now.
    virtual void ShowStore() {}
    // Captions in the store's interface language; another language keeps what shows.
    virtual void Retranslate() {}
    // What the page brings up to date each time the operator opens it.
    virtual void PageEntered() {}
};

}  // namespace tw
