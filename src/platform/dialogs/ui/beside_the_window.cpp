#include "platform/dialogs/ui/beside_the_window.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <thread>

namespace tw {

void RunBesideTheWindow(const std::function<void()>& work) {
    QEventLoop loop;
    std::thread worker([&] {
        work();
        QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
    // What the work posted is shown before anything else happens.
    QCoreApplication::sendPostedEvents();
}

}  // namespace tw
