#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <functional>

namespace tw {

// Runs `fill` on the modal dialog that `open` shows, which `fill` has to close.
template <typename Dialog>
void OnDialog(const std::function<void(Dialog&)>& fill, const std::function<void()>& open) {
    bool seen = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no dialog of that kind is shown";
        seen = true;
        fill(*dialog);
    });
    timer.start(0);
    open();
    timer.stop();
    EXPECT_TRUE(seen) << "no dialog";
}

}  // namespace tw
