#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

namespace tw::test {

// A precise 10 ms timer on the window thread that keeps every wait between two of its beats:
// how long the window's event loop went without answering. `onBeat` runs at each beat, after
// the wait is kept.
class TimerGaps {
public:
    explicit TimerGaps(std::function<void()> onBeat = {}) : onBeat_(std::move(onBeat)) {
        beat_.setTimerType(Qt::PreciseTimer);
        beat_.setInterval(10);
        QObject::connect(&beat_, &QTimer::timeout, [this] {
            const qint64 now = clock_.elapsed();
            waits_.push_back(now - last_);
            last_ = now;
            if (onBeat_) onBeat_();
        });
    }

    void Start() {
        clock_.start();
        last_ = 0;
        beat_.start();
    }
    void Stop() { beat_.stop(); }

    // Milliseconds since Start.
    qint64 Elapsed() const { return clock_.elapsed(); }
    const std::vector<qint64>& Waits() const { return waits_; }
    qint64 Longest() const { return waits_.empty() ? 0 : *std::ranges::max_element(waits_); }

private:
    std::function<void()> onBeat_;
    QElapsedTimer clock_;
    QTimer beat_;
    qint64 last_ = 0;
    std::vector<qint64> waits_;
};

}  // namespace tw::test
