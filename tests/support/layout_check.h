#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QWidget>
#include <utility>
#include <vector>

// What a screenshot would show wrong on a page or dialog, checked without looking.

namespace tw {

// Every control shown in `shown` lies inside it, is wide enough for what it shows and covers no
// other. Group boxes hold controls, so they are only checked to lie inside; Qt's own parts of a
// control (named "qt_…", or the edit of an editable combo box) are the control's business.
inline void ExpectNothingCutOff(QWidget& shown) {
    const QRect area(QPoint(), shown.size());
    std::vector<std::pair<QRect, QString>> placed;
    for (QWidget* control : shown.findChildren<QWidget*>()) {
        const QString name = control->objectName();
        if (!control->isVisibleTo(&shown) || name.startsWith("qt_")) continue;
        if (qobject_cast<QComboBox*>(control->parentWidget())) continue;
        const QRect at(control->mapTo(&shown, QPoint()), control->size());
        if (auto* box = qobject_cast<QGroupBox*>(control)) {
            EXPECT_TRUE(area.contains(at)) << (name.isEmpty() ? box->title() : name).toStdString();
            continue;
        }
        if (!qobject_cast<QAbstractButton*>(control) && !qobject_cast<QLabel*>(control) &&
            !qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control) &&
            !qobject_cast<QSpinBox*>(control))
            continue;
        const QString what = name.isEmpty() ? control->property("text").toString() : name;
        EXPECT_TRUE(area.contains(at)) << what.toStdString();
        EXPECT_GE(control->width(), control->minimumSizeHint().width()) << what.toStdString();
        for (const auto& [other, otherName] : placed)
            EXPECT_FALSE(at.intersects(other))
                << what.toStdString() << " / " << otherName.toStdString();
        placed.emplace_back(at, what);
    }
}

}  // namespace tw
