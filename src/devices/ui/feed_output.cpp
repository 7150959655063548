/*
 * Ties the feed writer in `feeds_` to the menu, the Scoring page and the status bar. Each trigger
 * ends in `WriteResultsFeeds`, which builds its request from the state of the page and the menu at
 * that moment, runs the event export if its item is checked, and then acts on the outcome. A
 * failed pass starts the timer, which calls the same method again, and `noticeShown_` carries the
 * failure over to the pass that clears it.
 */
#include "devices/ui/feed_output.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>

#include "editor/ui/page_frame.h"
#include "platform/dialogs/command.h"
#include "platform/text/ui/qt_text.h"
#include "scoring/ui/scoring_page.h"

namespace tw {

FeedOutput::FeedOutput(PageFrame& frame, Competition& competition, Ui& ui, ScoringPage& page)
    : QObject(&page), frame_(frame), competition_(competition), ui_(ui), page_(page) {
    setObjectName(QStringLiteral("ResultsFeeds"));
    // As a member the timer is destroyed before the QObject base, and it leaves the child list
    // then, so having a parent does not delete it twice.
    retryTimer_.setParent(this);
    retryTimer_.setObjectName(QStringLiteral("RetryTimer"));
    retryTimer_.setSingleShot(true);
    retryTimer_.setInterval(1000);
    connect(&retryTimer_, &QTimer::timeout, this, [this] { RetryTimerTimer(); });

    if (QAction* method = frame_.Command("ScoringMethod")) {
        method->setCheckable(true);
        frame_.WireCommand("ScoringMethod", [this] { ScoringMethodClick(); });
    }
    // The check mark is all the item holds; the pass reads it.
    if (QAction* autoExport = frame_.Command("AutoExportThisEvent1")) {
        autoExport->setCheckable(true);
        frame_.WireCommand("AutoExportThisEvent1", [] {});
    }
    page_.writeResultsFeeds = [this](bool finished) { WriteResultsFeeds(finished); };
}

void FeedOutput::WriteResultsFeeds(bool finished) {
    RunCommand(ui_, [this, finished] {
        FeedRequest request;
        request.finished = finished;
        request.frozen = page_.OutputFrozen();
        // Frozen output ends the pass before the event export too, not just before the feeds.
        if (request.frozen) return;
        QAction* method = frame_.Command("ScoringMethod");
        QAction* menu = frame_.Command("ScoringMenu");
        request.manualScoring = method && method->isChecked() && menu && menu->isVisible();
        request.now = ClockNow();
        // The event export of the menu in its automatic form; a disabled item ignores the click.
        QAction* autoExport = frame_.Command("AutoExportThisEvent1");
        QAction* exportEvent = frame_.Command("ExportthisEvent1");
        if (autoExport && autoExport->isChecked() && exportEvent) {
            // The 1 marks this trigger as the automatic one. A directly connected handler has
            // finished when `trigger()` returns, so the 0 for later clicks by hand must come after
            // it.
            exportEvent->setData(1);
            exportEvent->trigger();
            exportEvent->setData(0);
        }
        const FeedResult result = feeds_.WriteResultsFeeds(competition_, page_.Session(), request);
        if (result.outcome == FeedOutcome::Failed) {
            frame_.ShowStatusNotice(
                ToQString("The standings feeds could not be written: " + result.file + " (" +
                          result.reason + "). Trying again every second."),
                0);
            noticeShown_ = true;
            retryTimer_.start();
        } else if (result.outcome == FeedOutcome::Written && noticeShown_) {
            // Reached only if an earlier pass put up the failure notice, so ordinary successful
            // passes leave the status bar alone.
            frame_.ShowStatusNotice(QString(), 0);
            noticeShown_ = false;
        }
    });
}

void FeedOutput::RetryTimerTimer() {
    retryTimer_.stop();
    WriteResultsFeeds(false);
}

void FeedOutput::ScoringMethodClick() {
    // The action has flipped its check mark already.
    WriteResultsFeeds(false);
}

FeedOutput* AttachResultsFeeds(PageFrame& frame, Competition& competition, Ui& ui,
                               ScoringPage& page) {
    // The page is the QObject parent and deletes the object; the caller must not.
    return new FeedOutput(frame, competition, ui, page);
}

void WireFeedLocationCommands(PageFrame& frame, const Competition& competition, Ui& ui) {
    // Each handler copies the lambda but shares the references in it, so the folder is read at the
    // click, and `competition` and `ui` must outlive the commands.
    auto copy = [&competition, &ui](std::string_view name) {
        QApplication::clipboard()->setText(
            QString::fromStdString(FeedLocation(competition.main.DataFolder, name)));
        ui.Message(MessageKind::Information,
                   "Paste this location in the Run Event Standings Location in the Parvela "
                   "software");
    };
    frame.WireCommand("CopyStandingstxtlocationtotheclipboard1", [copy] { copy(kFeedFiles[0]); });
    frame.WireCommand("CopyStandingsDetailedtxtlocationtotheclipboard1",
                      [copy] { copy(kFeedFiles[1]); });
}

}  // namespace tw
