/*
 * Drives the real Qt boxes of QtUi as a user would and checks how text crosses between the
 * program's byte strings, held in the text code page, and Unicode on screen. Ask, Message and
 * InputText block until their box closes, so each test first hands WhenShown the user's part and
 * then opens the box. Tests that need a given code page hold a TextCodePageFor, which puts the
 * earlier one back. The last test covers the refusal of characters the code page lacks, and the
 * file name boxes exempt from it.
 */
#include "platform/dialogs/ui/qt_ui.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/text/ui/qt_text.h"
#include "platform/text/ui/typed_text_guard.h"
#include "support/typed_text.h"

namespace tw {
namespace {

// Boxes are modal: the test acts as the user once the next one is on screen.
template <typename Box>
void WhenShown(std::function<void(Box&)> act) {
    // A modal box runs its own event loop, in which this timer goes on ticking. A tick that finds
    // no modal box, or one of another type, does nothing and leaves the work to the next.
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
        if (!box) return;
        // The timer stops before act runs, so no later tick can act on the same box again;
        // deleteLater keeps the lambda and its captures alive until act has returned.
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
        // The click closes the box, so all captions are read before it.
        for (QAbstractButton* button : box.buttons())
            if (button->text() == "Non") button->click();
    });
    EXPECT_EQ(ui.Ask({"Delete?", "Effacer l'\xE9preuve?\rS\xFBr?"}, Buttons::YesNoCancel),
              Answer::No);
    EXPECT_EQ(title, "Confirmation");
    EXPECT_EQ(text, QString::fromUtf8("Effacer l'épreuve?\nSûr?"));
    // Sorted, so that the order in which the box lists its buttons does not matter.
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

    // A cancelled box gives nullopt, which the caller can tell from an empty text.
    WhenShown<QInputDialog>([](QInputDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(ui.InputText("Report Title", "Enter new Report Title"), std::nullopt);
}

// The windows' code page for one test, given back after it.
class TextCodePageFor {
public:
    // before_ is read in the initializer, ahead of the change; otherwise the destructor would have
    // no earlier page to restore.
    explicit TextCodePageFor(CodePage cp) : before_(TextCodePage()) {
        SetTextCodePage(cp);
        GuardTypedTexts();
    }
    ~TextCodePageFor() { SetTextCodePage(before_); }

private:
    CodePage before_;
};

std::string Gbk(const char* utf8) { return FromUtf8(utf8, CodePage::Gbk); }

TEST(QtUi, InGbkTheBoxesShowAndTakeChinese) {
    const TextCodePageFor gbk(CodePage::Gbk);
    QtUi ui;
    QString told;
    WhenShown<QMessageBox>([&](QMessageBox& box) {
        told = box.text();
        box.accept();
    });
    // ASCII bytes are the same in GBK, so the plain prefix can be joined to the converted name.
    ui.Message(MessageKind::Information, "Done !\r" + Gbk("全国花样游泳锦标赛.bak"));
    EXPECT_EQ(told, QString::fromUtf8("Done !\n全国花样游泳锦标赛.bak"));

    QString proposed;
    WhenShown<QInputDialog>([&](QInputDialog& dialog) {
        proposed = dialog.textValue();
        auto* box = dialog.findChild<QLineEdit*>();
        // With the proposed text selected, the first typed character replaces it.
        box->selectAll();
        test::TypeText(box, QString::fromUtf8("上海 2027"));
        dialog.accept();
    });
    EXPECT_EQ(ui.InputText("Title", "Title", Gbk("全国")), Gbk("上海 2027"));
    EXPECT_EQ(proposed, QString::fromUtf8("全国"));
}

TEST(TypedTextGuard, ACharacterTheCodePageCannotHoldIsRefusedAsItComes) {
    const TextCodePageFor windows1252(CodePage::Windows1252);
    QtUi ui;
    QString typed;
    WhenShown<QInputDialog>([&](QInputDialog& dialog) {
        auto* box = dialog.findChild<QLineEdit*>();
        test::TypeText(box, QString::fromUtf8("Été 中€"));
        typed = box->text();
        dialog.accept();
    });
    EXPECT_EQ(ui.InputText("Title", "Title"), "\xC9t\xE9 \x80");
    EXPECT_EQ(typed, QString::fromUtf8("Été €"));

    // Pasted into a box, typed into a memo or pasted there: the box stays as it was.
    QLineEdit box;
    QPlainTextEdit memo;
    for (QWidget* widget : {static_cast<QWidget*>(&box), static_cast<QWidget*>(&memo)}) {
        widget->show();
        widget->activateWindow();
        widget->setFocus();
        // Of the three typed characters only a and b stay. The first paste is refused, while the ü
        // of the second, which Windows-1252 has, goes in at the cursor, giving abü.
        test::TypeText(widget, QString::fromUtf8("a中b"));
        QGuiApplication::clipboard()->setText(QString::fromUtf8("海"));
        QTest::keySequence(widget, QKeySequence::Paste);
        QGuiApplication::clipboard()->setText(QString::fromUtf8("ü"));
        QTest::keySequence(widget, QKeySequence::Paste);
    }
    EXPECT_EQ(box.text(), QString::fromUtf8("abü"));
    EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("abü"));

    // File names are UTF-8 on disk: their boxes take any character.
    QLineEdit fileName;
    TakesFileNames(fileName);
    QFileDialog dialog;
    // A native dialog has no Qt child widgets, so findChild would find no box in it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.show();
    auto* dialogBox = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(dialogBox, nullptr);
    for (QLineEdit* named : {&fileName, dialogBox}) {
        named->show();
        test::TypeText(named, QString::fromUtf8("中.bak"));
        EXPECT_EQ(named->text(), QString::fromUtf8("中.bak"));
    }
}

}  // namespace
}  // namespace tw
