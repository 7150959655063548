#include "platform/dialogs/ui/qt_ui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

namespace tw {
namespace {

// Boxes are modal: the test acts as the user once the next one is on screen.
template <typename Box>
void WhenShown(std::function<void(Box&)> act) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
        if (!box) return;
        timer->deleteLater();
        timer->stop();
        act(*box);
    });
    timer->start();
}

TEST(QtUi, ShowsTheBoxInTheInterfaceLanguageAndReturnsThePressedButton) {
    QtUi ui;
    ui.SetLanguage(1);
    QString title, text;
    QStringList buttons;
    WhenShown<QMessageBox>([&](QMessageBox& box) {
        title = box.windowTitle();
        text = box.text();
        for (QAbstractButton* button : box.buttons()) buttons << button->text();
        for (QAbstractButton* button : box.buttons())
            if (button->text() == "Non") button->click();
    });
    EXPECT_EQ(ui.Ask({"Delete?", "Effacer l'\xE9preuve?\rS\xFBr?"}, Buttons::YesNoCancel),
              Answer::No);
    EXPECT_EQ(title, "Confirmation");
    EXPECT_EQ(text, QString::fromUtf8("Effacer l'épreuve?\nSûr?"));
    buttons.sort();
    EXPECT_EQ(buttons, QStringList({"Annuler", "Non", "Oui"}));
}

TEST(QtUi, EscapeGivesTheCautiousAnswer) {
    QtUi ui;
    WhenShown<QMessageBox>([](QMessageBox& box) { box.reject(); });
    EXPECT_EQ(ui.Ask("Overwrite?", Buttons::YesNo), Answer::No);
}

TEST(QtUi, InputBoxTextsCrossBetweenCodePageAndScreen) {
    QtUi ui;
    QString title, proposed;
    WhenShown<QInputDialog>([&](QInputDialog& dialog) {
        title = dialog.windowTitle();
        proposed = dialog.textValue();
        dialog.setTextValue(QString::fromUtf8("Équipe €"));
        dialog.accept();
    });
    EXPECT_EQ(ui.InputText("Report Title", "Enter new Report Title", "Caf\xE9"), "\xC9quipe \x80");
    EXPECT_EQ(title, "Report Title");
    EXPECT_EQ(proposed, QString::fromUtf8("Café"));

    WhenShown<QInputDialog>([](QInputDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(ui.InputText("Report Title", "Enter new Report Title"), std::nullopt);
}

}  // namespace
}  // namespace tw
