/*
 * Checks how a language dictionary and a window's components meet through keys made of the
 * window's object name, a dot and the component's own name. One test writes a dictionary file,
 * loads it, applies it to a Window and compares the texts shown; the next goes the other way and
 * reads keys and texts out of an untouched Window. Both rest on the names and texts that Window
 * sets up. The last test stands apart and checks when a form takes over the main window's font.
 */
#include "data/ui/dictionary_widgets.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <tuple>

#include "data/ui/form_font.h"
#include "platform/files/temp_folder.h"

namespace tw {
namespace {

// A window with one component of each kind the dictionary knows, and one without a name.
struct Window {
    explicit Window(const char* name) {
        widget.setObjectName(name);
        auto* layout = new QVBoxLayout(&widget);
        auto* menuBar = new QMenuBar(&widget);
        menuBar->setObjectName("MainMenu");
        help = menuBar->addMenu("&Help")->addAction("Contents");
        help->setObjectName("MenuHelp");
        // Set explicitly because a QAction without a tooltip of its own reports its text, which
        // would turn into "Aide" once the French caption is applied.
        help->setToolTip("Contents");
        // The members are assigned while the list is built, and the layout then hands the widgets
        // to the window in this order, which is also the order the second test expects its keys
        // in.
        for (QWidget* child :
             std::initializer_list<QWidget*>{button = new QPushButton("Setup"),
             label = new QLabel("Title"), group = new QGroupBox("Fees"),
             check = new QCheckBox("Late"), anonymous = new QPushButton("Anonymous")}) {
            layout->addWidget(child);
        }
        button->setObjectName("ButtonSetup");
        button->setToolTip("Prepare");
        label->setObjectName("LabelTitle");
        group->setObjectName("GroupFees");
        check->setObjectName("CheckLate");
    }

    // Its destructor deletes the child components, so the pointers below are valid only as long as
    // the Window.
    QWidget widget;
    QAction* help;
    QPushButton* button;
    QLabel* label;
    QGroupBox* group;
    QCheckBox* check;
    QPushButton* anonymous;
};

LanguageDictionary FrenchDictionary(const TempFolder& folder) {
    // The bytes are Windows-1252, where \xE9 is é, while the expected texts are UTF-8, so loading
    // has to convert. A hex escape runs on through any hex digit, which p and t are not.
    WriteBytes(folder.Path() / "ZorTidewell.dic",
               "[French_Caption]\r\n"
               "MainForm.ButtonSetup=Pr\xE9parer\r\n"
               "MainForm.LabelTitle=\r\n"
               "MainForm.GroupFees=Frais\r\n"
               "MainForm.CheckLate=Tard\r\n"
               "MainForm.MenuHelp=Aide\r\n"
               "[French_Hint]\r\n"
               "MainForm.ButtonSetup=Pr\xE9parer la comp\xE9tition\r\n"
               "MainForm.CheckLate=Inscription tardive\r\n"
               "MainForm.MenuHelp=Sommaire\r\n");
    return LanguageDictionary::Load(folder.Path());
}

TEST(DictionaryWidgets, NonEmptyOverridesReachTheNamedComponents) {
    TempFolder folder;
    const LanguageDictionary dictionary = FrenchDictionary(folder);
    Window main("MainForm");
    ApplyDictionary(main.widget, dictionary, 1);

    // The file also holds a caption for CheckLate and a hint for MenuHelp; the rows below expect
    // both to be ignored.
    const std::tuple<const char*, QString, QString> cases[] = {
        {"button caption", main.button->text(), QString::fromUtf8("Préparer")},
        {"button hint", main.button->toolTip(), QString::fromUtf8("Préparer la compétition")},
        {"empty value keeps the label", main.label->text(), "Title"},
        {"group box", main.group->title(), "Frais"},
        {"check box has no caption entry", main.check->text(), "Late"},
        {"check box hint", main.check->toolTip(), "Inscription tardive"},
        {"menu item", main.help->text(), "Aide"},
        {"menu item has no hint entry", main.help->toolTip(), "Contents"},
    };
    for (const auto& [what, shown, expected] : cases) EXPECT_EQ(shown, expected) << what;

    // English has no entries, and another window's keys do not start with "MainForm.".
    Window english("MainForm"), other("ExportForm");
    ApplyDictionary(english.widget, dictionary, 0);
    ApplyDictionary(other.widget, dictionary, 1);
    for (const Window* window : {&english, &other}) {
        EXPECT_EQ(window->button->text(), "Setup");
        EXPECT_EQ(window->help->text(), "Contents");
    }
}

TEST(DictionaryWidgets, TextsOfAWindowAreWhatTheDictionaryIsBuiltFrom) {
    Window main("MainForm");
    std::vector<std::tuple<std::string, std::string, std::string>> texts;
    for (const ComponentTexts& component : DictionaryTexts(main.widget))
        texts.emplace_back(component.key, component.caption, component.hint);
    // The check box still has its row, with an empty caption although it shows "Late". The menu
    // item's hint is empty although its tooltip is set, to the same word as its caption.
    const std::vector<std::tuple<std::string, std::string, std::string>> expected{
        {"MainForm.MainMenu", "", ""},
        {"MainForm.MenuHelp", "Contents", ""},
        {"MainForm.ButtonSetup", "Setup", "Prepare"},
        {"MainForm.LabelTitle", "Title", ""},
        {"MainForm.GroupFees", "Fees", ""},
        {"MainForm.CheckLate", "", ""},
    };
    EXPECT_EQ(texts, expected);
}

TEST(FormFont, OnlyTheClassicDialogFontIsKept) {
    QWidget mainWindow;
    mainWindow.setFont(QFont("DejaVu Sans", 11));
    // Family and size must both match for a font to be kept: one point more, or another family at
    // 8 points, and the main window's font is taken.
    const std::tuple<const char*, int, bool> cases[] = {
        {"MS Sans Serif", 8, false},
        {"MS Sans Serif", 9, true},
        {"Tahoma", 8, true},
    };
    for (const auto& [family, size, takesMain] : cases) {
        QWidget window;
        window.setFont(QFont(family, size));
        NormaliseFormFont(window, mainWindow);
        EXPECT_EQ(window.font().family(), takesMain ? "DejaVu Sans" : family) << family << size;
        EXPECT_EQ(window.font().pointSize(), takesMain ? 11 : size) << family << size;
    }
}

}  // namespace
}  // namespace tw
