#include "platform/dialogs/ui/dialog.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>

#include "platform/dialogs/ui/enter_release.h"

namespace tw {
namespace {

// A window with a box, a spin box, two push buttons and an OK/Cancel button box, each click
// counted.
struct Window {
    Window() {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(box = new QLineEdit);
        layout->addWidget(spin = new QSpinBox);
        layout->addWidget(add = new QPushButton(QStringLiteral("Add")));
        layout->addWidget(close = new QPushButton(QStringLiteral("Close")));
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        layout->addWidget(buttons);
        ok = buttons->button(QDialogButtonBox::Ok);
        for (QPushButton* button : {add, close, ok})
            QObject::connect(button, &QPushButton::clicked,
                             [this, button] { pressed.push_back(button); });
    }
    void Show() {
        dialog.show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    Dialog dialog;
    QLineEdit* box;
    QSpinBox* spin;
    QPushButton* add;
    QPushButton* close;
    QPushButton* ok;
    std::vector<QPushButton*> pressed;
};

TEST(Dialog, EnterInABoxPressesNoButtonUnlessTheWindowNamesOne) {
    Window window;
    window.Show();
    for (QPushButton* button : window.dialog.findChildren<QPushButton*>()) {
        EXPECT_FALSE(button->isDefault()) << button->text().toStdString();
        EXPECT_FALSE(button->autoDefault()) << button->text().toStdString();
    }
    QTest::keyClicks(window.box, "pines a");
    QTest::keyClick(window.box, Qt::Key_Return);
    QTest::keyClick(window.spin, Qt::Key_Enter, Qt::KeypadModifier);
    window.add->setFocus();  // a button that takes the focus does not become the default
    window.box->setFocus();
    QTest::keyClick(window.box, Qt::Key_Return);
    EXPECT_TRUE(window.pressed.empty());
    EXPECT_TRUE(window.dialog.isVisible());
    EXPECT_EQ(window.box->text(), QStringLiteral("pines a"));

    // Enter on a button presses that button.
    window.close->setFocus();
    QTest::keyClick(window.close, Qt::Key_Return);
    EXPECT_EQ(window.pressed, std::vector<QPushButton*>{window.close});

    // A window that names its button: Enter anywhere presses it, and only it is the default.
    window.pressed.clear();
    window.dialog.SetEnterButton(window.close);
    window.box->setFocus();
    QTest::keyClick(window.box, Qt::Key_Return);
    EXPECT_EQ(window.pressed, std::vector<QPushButton*>{window.close});
    EXPECT_TRUE(window.close->isDefault());
    EXPECT_FALSE(window.ok->isDefault());
    // Escape still closes the window.
    QTest::keyClick(window.box, Qt::Key_Escape);
    EXPECT_FALSE(window.dialog.isVisible());
}

TEST(EnterRelease, OnlyAnEnterPressedInTheBoxCounts) {
    QLineEdit box;
    QLineEdit other;
    EnterRelease enter;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent letter(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    EXPECT_FALSE(enter.Released(&box, &release));  // pressed elsewhere
    enter.Released(&other, &press);
    EXPECT_FALSE(enter.Released(&box, &release));
    enter.Released(&box, &press);
    EXPECT_FALSE(enter.Released(&box, &letter));
    EXPECT_TRUE(enter.Released(&box, &release));
    EXPECT_FALSE(enter.Released(&box, &release));  // one press, one release
}

}  // namespace
}  // namespace tw
