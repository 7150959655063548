#pragma once

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "cardeditor/ui/main_form.h"

namespace tw::cardeditor::testing {

// Shows the coach-card editor and waits for its start-up, which runs once the window has
// appeared.
inline void StartUp(TMainForm& window) {
    QSignalSpy finished(&window, &TMainForm::StartUpFinished);
    window.show();
    ASSERT_TRUE(finished.wait(5000));
}

}  // namespace tw::cardeditor::testing
