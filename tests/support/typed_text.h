#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

namespace tw::test {

// Types `text` into `widget` key by key, as QTest::keyClicks does, the characters that have no key
// of their own on the test's keyboard (accented, Chinese) too: their keys carry only the text.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

}  // namespace tw::test
