#pragma once

#include <QObject>
#include <QTimer>

#include "data/competition.h"
#include "devices/standings_feeds.h"
#include "platform/dialogs/ui.h"

namespace tw {

class PageFrame;
class ScoringPage;

// The standings feeds of the running program: the Scoring page asks for a pass after each store
// or show of an entry, the freeze button and "Manual Scoring" ask again, and a pass that could
// not write its files is tried again every second, its reason in the status bar meanwhile.
class FeedOutput : public QObject {
    Q_OBJECT

public:
    FeedOutput(PageFrame& frame, Competition& competition, Ui& ui, ScoringPage& page);

    // The pass: the automatic event export first when it is on, then the five files.
    void WriteResultsFeeds(bool finished);
    const ResultsFeeds& Feeds() const { return feeds_; }
    QTimer& RetryTimer() { return retryTimer_; }

private:
    void RetryTimerTimer();
    void ScoringMethodClick();

    PageFrame& frame_;
    Competition& competition_;
    Ui& ui_;
    ScoringPage& page_;
    ResultsFeeds feeds_;
    QTimer retryTimer_;
    bool noticeShown_ = false;
};

// Gives the Scoring page its feeds; made once, with the page.
FeedOutput* AttachResultsFeeds(PageFrame& frame, Competition& competition, Ui& ui,
                               ScoringPage& page);

// The Competition menu's two commands that put a feed file's location on the clipboard.
void WireFeedLocationCommands(PageFrame& frame, const Competition& competition, Ui& ui);

}  // namespace tw
