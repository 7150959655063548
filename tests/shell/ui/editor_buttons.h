#pragma once

#include <gtest/gtest.h>

#include <QWidget>

namespace tw {

// OK, the Delete box and Cancel in one row, left to right, as on every page of the record
// editor.
inline void ExpectEditorButtons(const QWidget& dialog) {
    QRect previous;
    for (const char* name : {"ButtonOK", "DeleteBox", "ButtonCancel"}) {
        const auto* button = dialog.findChild<QWidget*>(name);
        ASSERT_NE(button, nullptr) << name;
        const QRect at(button->mapTo(&dialog, QPoint()), button->size());
        if (!previous.isNull()) {
            EXPECT_GT(at.left(), previous.right()) << name;
            EXPECT_EQ(at.center().y(), previous.center().y()) << name;
        }
        previous = at;
    }
}

}  // namespace tw
