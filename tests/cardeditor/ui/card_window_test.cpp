/*
 * Drives the card editor's main window with simulated clicks and keys, and compares grid rows,
 * totals, messages and explanation texts with expected strings. The fixture writes synthetic rule
 * files into a temporary folder, opens the window on them and waits for its start-up. A
 * declaration then goes from a click on an editor field, through modal dialogs answered by queued
 * steps, to Enter, which puts the row into the grid. The steps have to be queued before the click,
 * because the click does not return until its dialogs are closed. Plain messages are collected by
 * a scripted interface and checked afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

#include "cardeditor/editor_settings.h"
#include "cardeditor/synthetic_rules.h"
#include "cardeditor/ui/dd_form.h"
#include "cardeditor/ui/main_form.h"
#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/ini/ini_file.h"
#include "platform/text/ui/qt_text.h"

namespace tw::cardeditor {
namespace {

using namespace testing;

// The synthetic chart with five bonus families, so that every bonus list has something to offer.
Lines ChartWithBonuses(const Edition& edition) {
    Lines chart = ChartLines(edition);
    // The new families go in just before the closing tag, so they stay inside the bonus section.
    // The chart must not change between this search and the insert, or the iterator would no
    // longer be valid.
    const auto end = std::ranges::find(chart, "</BONUSES>");
    // A bonus is picked by its family code followed by its level: LF with levels 1 and 2 gives LF1
    // and LF2, and the free team test picks LF2 for 0.4.
    const Lines more = Family("BONUS", "Kick", "K", {{"1", "0.15"}}) +
                       Family("BONUS", "Boost", "SB", {{"1", "0.25"}}) +
                       Family("BONUS", "Lift", "LF", {{"1", "0.3"}, {"2", "0.4"}});
    chart.insert(end, more.begin(), more.end());
    return chart;
}

// Acts on the modal dialogs the window opens, one step per dialog in the order they show.
class Dialogs {
public:
    using Step = std::function<void(QWidget&)>;

    // A modal dialog runs its own event loop inside the click that opened it, so the test's next
    // statement cannot reach it. The timer still fires in that loop, which lets a queued step act
    // on the dialog.
    Dialogs() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start();
    }
    void Then(Step step) { steps_.push_back(std::move(step)); }
    // A step leaves the queue just before it runs, so zero means that each step met a dialog.
    size_t Pending() const { return steps_.size(); }

private:
    // A tick that finds no visible modal dialog leaves the queue alone, so a step waits until its
    // dialog is really on screen.
    void Tick() {
        QWidget* dialog = QApplication::activeModalWidget();
        if (busy_ || steps_.empty() || !dialog || !dialog->isVisible()) return;
        // Simulated input can let further timer events through while a step is still running. The
        // flag keeps such a tick from handing the next step to the same dialog.
        busy_ = true;
        Step step = std::move(steps_.front());
        steps_.pop_front();
        step(*dialog);
        busy_ = false;
    }

    QTimer timer_;
    std::deque<Step> steps_;
    bool busy_ = false;
};

QString Shot(const Edition& edition, const QString& what) {
    return QStringLiteral("/tmp/pellan%1_%2.png").arg(edition.Earlier() ? "" : "2024", what);
}

// Moves to the row of `code` in a list of the selection dialog with the keyboard and presses
// Enter; `list` counts the lists from the top (edition 2 shows several bonus lists).
Dialogs::Step Pick(std::string code, int list = 0, QString shot = {}) {
    // Everything is captured by copy, because the step runs later, when the arguments of this call
    // are gone.
    return [code, list, shot](QWidget& dialog) {
        const QList<QTableWidget*> lists = dialog.findChildren<QTableWidget*>();
        ASSERT_GT(lists.size(), list);
        QTableWidget* table = lists[list];
        // -1 means that no row has the code. If a code occurred twice, the last row with it would
        // be used.
        int row = -1;
        for (int r = 0; r < table->rowCount(); ++r) {
            if (table->item(r, 0)->text() == ToQString(code)) row = r;
        }
        ASSERT_GE(row, 0) << code;
        // Ctrl+Home goes to the top whatever row was current before, so pressing Down `row` times
        // lands on the wanted one: row 2 takes two presses.
        QTest::keyClick(table, Qt::Key_Home, Qt::ControlModifier);
        for (int r = 0; r < row; ++r) QTest::keyClick(table, Qt::Key_Down);
        if (!shot.isEmpty()) {
            EXPECT_TRUE(dialog.grab().save(shot));
        }
        // Enter accepts the choice and closes the dialog, so the screenshot has to come before it.
        QTest::keyClick(table, Qt::Key_Return);
    };
}

// Picks a hybrid level performed by part of the swimmers: the share is chosen with the space bar.
Dialogs::Step PickShared(std::string code, const char* factor, QString shot = {}) {
    // `factor` is the object name of the share's button, such as Factor50. It is kept as a bare
    // pointer, so it has to outlive the step, as a string literal does.
    return [code, factor, shot](QWidget& dialog) {
        auto* share = dialog.findChild<QRadioButton*>(factor);
        ASSERT_NE(share, nullptr);
        QTest::keyClick(share, Qt::Key_Space);
        // Share and level are chosen in one dialog, so the step made by Pick is called at once
        // instead of being queued. T1 with Factor50 is then declared as T1*0.5.
        Pick(code, 0, shot)(dialog);
    };
}

// Chooses movements in the builder by typing their codes into its lists.
Dialogs::Step Build(std::vector<std::pair<int, std::string>> choices, QString shot = {}) {
    // Each pair holds the number of a builder list and the code to type there. At least one pair
    // is needed, because Enter goes to the last list used.
    return [choices, shot](QWidget& dialog) {
        QComboBox* last = nullptr;
        for (const auto& [k, code] : choices) {
            auto* combo = dialog.findChild<QComboBox*>(QStringLiteral("BuildList%1").arg(k));
            ASSERT_NE(combo, nullptr);
            // A user cannot type into a hidden list, so a choice that the builder does not offer
            // fails here.
            ASSERT_TRUE(combo->isVisible()) << k;
            // A combo box jumps to the item that begins with the typed characters. The check after
            // it makes sure that this is the whole code and not a longer one with the same
            // beginning.
            QTest::keyClicks(combo, ToQString(code));
            EXPECT_EQ(combo->currentText(), ToQString(code));
            last = combo;
        }
        if (!shot.isEmpty()) {
            EXPECT_TRUE(dialog.grab().save(shot));
        }
        QTest::keyClick(last, Qt::Key_Return);
    };
}

Dialogs::Step Type(std::string text) {
    return [text](QWidget& dialog) {
        auto* edit = dialog.findChild<QLineEdit*>("EditorEdit");
        ASSERT_NE(edit, nullptr);
        // Selecting the old text first makes the typing replace it.
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, ToQString(text));
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

// What one declared row should produce, in the text forms that the fixture's readers build. Fields
// are joined by bars, so two bars in a row mean an empty field: in edition 3,
// "0.50|0.500+0.200||1.200" is a base mark of 0.50 plus 0.700, without a bonus.
struct Expected {
    // EL is the running element number and stays empty for a transition. TC is 1 on a row that
    // breaks a rule, such as one technique used too often.
    std::string row;          // TIME|PART|EL|BASE MARK|DECLARED|BONUS|DD|TC
    std::string explanation;  // the DD window: BASE MARK|DIFFICULTY|BONUS|DD
    std::string codes;        // its list: code=description, ...
};

// The members are public because DeclareTechnicalSolo, a free function shared by both editions,
// works through them. The leading colons pick GoogleTest's namespace, since `testing` inside this
// namespace means the one with the rule file helpers.
class CardWindowTest : public ::testing::Test {
public:
    void Start(const Edition& edition, std::optional<std::string> argument) {
        edition_ = &edition;
        // Start-up reads the rule files, so they have to be in the folder before the window is
        // shown.
        WriteRuleFiles(folder.Path(), edition, ChartWithBonuses(edition));
        window = std::make_unique<TMainForm>(edition, std::move(argument), ui, folder.Path());
        window->resize(1100, 1000);
        // The spy's wait counts only signals that arrive while it waits, so start-up has to finish
        // from the event loop after show() has returned.
        QSignalSpy finished(window.get(), &TMainForm::StartUpFinished);
        window->show();
        ASSERT_TRUE(finished.wait(5000));
    }

    template <typename Widget>
    Widget* Find(const char* name) {
        auto* widget = window->findChild<Widget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString Text(const char* name) { return Find<QLineEdit>(name)->text(); }

    void Click(const char* name) { QTest::mouseClick(Find<QWidget>(name), Qt::LeftButton); }

    void ChooseEvent(const char* button) {
        QTest::mouseClick(Find<QRadioButton>(button), Qt::LeftButton);
    }

    void TypeTimes(const char* start, const char* end) {
        // The first pair fixes the element type, which lets the second one be a plain brace list.
        for (const auto& [name, text] : {std::pair{"EditStartTime", start}, {"EditEndTime", end}}) {
            QLineEdit* edit = Find<QLineEdit>(name);
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, text);
        }
    }

    // Clicks a field of the editor row; the dialogs it opens are answered by `steps`.
    void Declare(const char* field, std::vector<Dialogs::Step> steps) {
        // Lives for this one click, so its timer cannot touch a dialog that a later action opens.
        Dialogs dialogs;
        for (Dialogs::Step& step : steps) dialogs.Then(std::move(step));
        Click(field);
        // A step left over means that fewer dialogs opened than the declaration should need.
        EXPECT_EQ(dialogs.Pending(), 0u) << field;
    }

    // Reads the explanation window without showing it, so that window has to keep its fields
    // current even while hidden.
    std::string Explanation() {
        TFormDD& dd = window->FormDD();
        std::string text;
        for (const char* name : {"EditBaseMark", "EditDifficulty", "EditBonus", "EditDD"})
            text += FromQString(dd.findChild<QLineEdit*>(name)->text()) + "|";
        text.pop_back();
        return text;
    }
    std::string ExplainedCodes() {
        auto* list = window->FormDD().findChild<QTableWidget*>("ListExplanation");
        std::string text;
        for (int row = 0; row < list->rowCount(); ++row) {
            const QTableWidgetItem* code = list->item(row, 0);
            const QTableWidgetItem* description = list->item(row, 1);
            // A row without a code item adds nothing, while a code without a description still
            // appears, with nothing after the equals sign.
            if (!code) continue;
            text += FromQString(code->text()) + "=" +
                    FromQString(description ? description->text() : QString()) + ", ";
        }
        return text;
    }
    // Cells are addressed by column first and row second. The first element of a card is in row 1.
    std::string Row(int row) {
        std::string text;
        for (int col = 0; col < kCardColumns; ++col)
            text += window->GridElements().Cell(col, row) + "|";
        text.pop_back();
        return text;
    }

    // Applies the editor row with Enter and checks the row against what the explanation window
    // showed just before.
    void ApplyAndExpect(int row, const Expected& expected) {
        // The explanation has to be read before Enter, because applying moves the editor on to row
        // + 1, and the window would then no longer describe this row.
        EXPECT_EQ(Explanation(), expected.explanation) << row;
        EXPECT_EQ(ExplainedCodes(), expected.codes) << row;
        QTest::keyClick(Find<QLineEdit>("EditEndTime"), Qt::Key_Return);
        EXPECT_EQ(Row(row), expected.row);
        EXPECT_EQ(window->CurrentRow(), row + 1);
    }

    // The DD total, then the counts of required elements, hybrids and acrobatics. The free team of
    // edition 3 gives "5.810 0 3 1": 2.000 + 1.110 + 1.000 + 1.700, with ChoHY counted among the
    // hybrids.
    std::string Stats() {
        return FromQString(Text("DD_Tot") + " " + Text("Ele_Tot") + " " + Text("Hybrid_Tot") +
                           " " + Text("Acros_Tot"));
    }

    // Members are destroyed in reverse order, so the window goes before the scripted interface and
    // the folder that it was given.
    TempFolder folder;
    ScriptedUi ui;
    std::unique_ptr<TMainForm> window;
    const Edition* edition_ = nullptr;
};

std::vector<std::string> MessageTexts(const ScriptedUi& ui) {
    std::vector<std::string> texts;
    for (const MessageBox& box : ui.Messages()) texts.push_back(box.text);
    return texts;
}

// A technical solo: a required element, a hybrid of two families, a built acrobatic and a
// transition, every choice made with the keyboard in the pickers.
void DeclareTechnicalSolo(CardWindowTest& t, const Edition& edition,
                          const std::vector<Expected>& expected, const std::string& stats) {
    const bool earlier = edition.Earlier();
    // Edition 2 offers the direction before the support.
    const int direction = earlier ? kSupport : kDirection;
    t.ChooseEvent("GroupSoloTech");
    t.TypeTimes("0:00", "0:10");
    // One click leads to two dialogs here: first the part, then, for TRE, the required element
    // itself.
    t.Declare("EditPart", {Pick("TRE", 0, Shot(edition, "part_list")),
                           Pick("TRE1b", 0, Shot(edition, "required_elements"))});
    t.ApplyAndExpect(1, expected[0]);

    t.TypeTimes("0:11", "0:20");
    t.Declare("EditPart", {Pick("HYBRID")});
    t.Declare("EditDifficulty", {Pick(earlier ? "F" : "T", 0, Shot(edition, "hybrid_families")),
                                 Pick(earlier ? "F2" : "T2", 0, Shot(edition, "hybrid_levels"))});
    // A second click on the same field adds to the hybrid instead of replacing it, so edition 3
    // ends up with T2 S1.
    t.Declare("EditDifficulty", {Pick(earlier ? "C" : "S"), Pick(earlier ? "C1" : "S1")});
    t.ApplyAndExpect(2, expected[1]);

    t.TypeTimes("0:21", "0:30");
    t.Declare("EditPart", {Pick("ACRO"), Pick("ACRO-A", 0, Shot(edition, "acrobatic_groups"))});
    // The list constants follow edition 3. In edition 2 the list numbered kSupport holds the
    // directions, so Fw is typed there.
    t.Declare("EditDifficulty",
              {Build({{kConstruction, "Sq"}, {direction, "Fw"}, {kPositions, "pk"}},
                     Shot(edition, "acrobatic_builder"))});
    t.ApplyAndExpect(3, expected[2]);

    t.TypeTimes("0:31", "0:40");
    t.Declare("EditPart", {Pick("TRANS")});
    t.ApplyAndExpect(4, expected[3]);
    EXPECT_EQ(t.Stats(), stats);
}

TEST_F(CardWindowTest, ATechnicalSoloIsDeclaredByKeyboardInEdition3) {
    Start(kEdition3, "NEW");
    // Edition 3 adds the base mark to the difficulty: the acrobatic is worth 0.800 + 0.200 + 0.050
    // + 0.100 = 1.150. The total is 1.100 + 1.200 + 1.150 = 3.450, and the transition adds
    // nothing.
    DeclareTechnicalSolo(
        *this, kEdition3,
        {{"0:00-0:10|TRE|1||TRE1b||1.100|", "|1.100||1.100", ""},
         {"0:11-0:20|HYBRID|2|| T2 S1||1.200|", "0.50|0.500+0.200||1.200",
          "T2=Thrust T2, S1=Spin S1, "},
         {"0:21-0:30|ACRO|3|ACRO-A|A-Sq-Fw-pk||1.150|", "0.800|0.200+0.050+0.100||1.150",
          "Sq=DD: 0.200  \nSquat, Fw=DD: 0.050  \nForward, pk=DD: 0.100  \nPike, "},
         {"0:31-0:40|TRANS||||||", "|||", ""}},
        "3.450 1 1 1");
    EXPECT_EQ(MessageTexts(ui), std::vector<std::string>{});
    EXPECT_TRUE(window->grab().save(Shot(kEdition3, "technical_solo")));
}

TEST_F(CardWindowTest, ATechnicalSoloIsDeclaredByKeyboardInEdition2) {
    Start(kEdition2, "NEW");
    // Edition 2 shows the base mark but leaves it out of the DD, so the hybrid is 0.200 + 0.250 =
    // 0.450 and the acrobatic 0.350. Its acrobatic code also starts with the hyphen, without the
    // group letter.
    DeclareTechnicalSolo(
        *this, kEdition2,
        {{"0:00-0:10|TRE|1||TRE1b||1.100|", "|1.100||1.100", ""},
         {"0:11-0:20|HYBRID|2|| F2 C1||0.450|", "0.50|0.200+0.250||0.450",
          "F2=Flexibility 2, C1=Connection 1, "},
         {"0:21-0:30|ACRO|3|ACRO-A|-Sq-Fw-pk||0.350|", "0.800|0.350||0.350",
          "Sq=DD: 0.200  \nSquat, Fw=DD: 0.050  \nForward, pk=DD: 0.100  \nPike, "},
         {"0:31-0:40|TRANS||||||", "|||", ""}},
        "1.900 1 1 1");
    EXPECT_EQ(MessageTexts(ui), std::vector<std::string>{});
    EXPECT_TRUE(window->grab().save(Shot(kEdition2, "technical_solo")));
}

// A free team: a built acrobatic short of its group's requirements, a hybrid performed by part
// of the swimmers with a bonus, and a hybrid typed in the manual editor that breaks a limit.
TEST_F(CardWindowTest, AFreeTeamIsDeclaredByKeyboardInEdition3) {
    Start(kEdition3, "NEW");
    ChooseEvent("GroupTeamFree");
    TypeTimes("0:00", "0:15");
    Declare("EditPart", {Pick("ACRO"), Pick("ACRO-A")});
    // Group A asks for a direction and none is chosen, so the builder's result draws a warning
    // before the row is applied.
    Declare("EditDifficulty", {Build({{kConstruction, "Bs"},
                                      {kSupport, "Ft"},
                                      {kPositions, "pk"},
                                      {kPositionsSecond, "tk2"},
                                      {kRotationBase, "1"},
                                      {kRotation, "1S"}})});
    EXPECT_EQ(MessageTexts(ui), std::vector<std::string>{
                                    "GROUP A must have: CONSTRUCTION + DIRECTION + POS 1.\rNot "
                                    "respecting the requirements will result in a Base Mark"});
    // The warning leaves the value alone: 0.800 plus the six parts, 1.200 together, is 2.000, and
    // TC stays empty.
    ApplyAndExpect(1, {"0:00-0:15|ACRO|1|ACRO-A|A-Bs-Ft-pk/tk2-1+1S||2.000|",
                       "0.800|0.300+0.100+0.100+0.150+0.150+0.400||2.000",
                       "Bs=DD: 0.300  \nBack stand, Ft=DD: 0.100  \nFeet, pk=DD: 0.100  \nPike, "
                       "tk2=DD: 0.150  \nTuck pos 2, 1=DD: 0.150  \nHalf turn of the base, "
                       "1S=DD: 0.400  \nSomersault, "});

    TypeTimes("0:16", "0:30");
    Declare("EditPart", {Pick("HYBRID")});
    Declare("EditDifficulty", {Pick("T"), PickShared("T1", "Factor50")});
    Declare("EditDifficulty", {Pick("S"), PickShared("S1", "Factor30")});
    Declare("EditBonus", {Pick("LF2", 0, Shot(kEdition3, "bonuses"))});
    // The share scales the levels but not the base mark or the bonus: 0.300*0.5 + 0.200*0.3 =
    // 0.210, and with 0.50 and 0.400 that makes 1.110.
    ApplyAndExpect(2, {"0:16-0:30|HYBRID|2|| T1*0.5 S1*0.3|LF2|1.110|",
                       "0.50|0.300*0.5+0.200*0.3|0.400|1.110",
                       "T1*0.5=Thrust T1, S1*0.3=Spin S1, "});

    TypeTimes("0:31", "0:40");
    Declare("EditPart", {Pick("ChoHY")});
    // This part has a fixed DD of 1.000, so there is nothing to explain, yet it takes an element
    // number.
    ApplyAndExpect(3, {"0:31-0:40|ChoHY|3||||1.000|", "|||", ""});

    TypeTimes("0:41", "0:50");
    Declare("EditPart", {Pick("HYBRID")});
    Declare("ButtonEditDD", {Type("T1 T1 T1 T1")});
    // Breaking the limit does not lower the value: 0.50 + 4 * 0.300 = 1.700 stands in full, and
    // the row is marked in TC.
    ApplyAndExpect(4, {"0:41-0:50|HYBRID|4||T1 T1 T1 T1||1.700|1", "0.50|0.300+0.300+0.300+0.300||1.700",
                       "T1=Thrust T1, T1=Thrust T1, T1=Thrust T1, T1=Thrust T1, "});
    // Once when typed, once when applied.
    ASSERT_EQ(ui.Messages().size(), 3u);
    // Message 0 is the group warning from the first row.
    EXPECT_EQ(ui.Messages()[1].text, "\r Exceeds techniques (T1)");
    EXPECT_EQ(ui.Messages()[2].text, "\r Exceeds techniques (T1)");
    EXPECT_EQ(Stats(), "5.810 0 3 1");
    EXPECT_TRUE(window->grab().save(Shot(kEdition3, "free_team")));
}

TEST_F(CardWindowTest, AFreeTeamIsDeclaredByKeyboardInEdition2) {
    Start(kEdition2, "NEW");
    ChooseEvent("GroupTeamFree");
    EXPECT_EQ(Find<QRadioButton>("GroupTeamFree")->text(), "Mixed Team Free");
    TypeTimes("0:00", "0:15");
    Declare("EditPart", {Pick("ACRO"), Pick("ACRO-A")});
    // The supports of edition 2 are in the list numbered kDirection, so Ft goes there. No
    // direction is chosen here either, but this edition gives no warning: both messages counted at
    // the end concern the third row.
    Declare("EditDifficulty",
            {Build({{kConstruction, "Bs"}, {kDirection, "Ft"}, {kPositions, "pk"}},
                   Shot(kEdition2, "acrobatic_builder_team"))});
    ApplyAndExpect(1, {"0:00-0:15|ACRO|1|ACRO-A|-Bs-Ft-pk||0.500|", "0.800|0.500||0.500",
                       "Bs=DD: 0.300  \nBack stand, Ft=DD: 0.100  \nFeet, pk=DD: 0.100  \nPike, "});

    TypeTimes("0:16", "0:30");
    Declare("EditPart", {Pick("HYBRID")});
    Declare("EditDifficulty", {Pick("F"), PickShared("F3", "Factor50")});
    // The checks and the pick share one step because they act on one dialog; two steps would wait
    // for a second dialog.
    Declare("EditBonus", {[](QWidget& dialog) {
        EXPECT_EQ(dialog.findChildren<QTableWidget*>().size(), 4);
        EXPECT_TRUE(dialog.grab().save(Shot(kEdition2, "bonuses")));
        Pick("4PC", 0)(dialog);
    }});
    ApplyAndExpect(2, {"0:16-0:30|HYBRID|2|| F3*0.5|4PC|0.250|", "0.50|0.300*0.5|0.100|0.250",
                       "F3*0.5=Flexibility 3, "});

    TypeTimes("0:31", "0:40");
    Declare("EditPart", {Pick("HYBRID")});
    Declare("ButtonEditDD", {Type("t1 t2 t3")});
    // Codes typed in lower case come back in capitals. The last term cancels the 0.200 before it,
    // which leaves 0.300 + 0.500 = 0.800, again without the base mark of 0.50.
    ApplyAndExpect(3, {"0:31-0:40|HYBRID|3||T1 T2 T3||0.800|1", "0.50|0.300+0.500+0.200-0.200||0.800",
                       "T1=Thrust 1, T2=Thrust 2, T3=Thrust 3, "});
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[0].text, "Exceeded movements (T)");
    EXPECT_EQ(ui.Messages()[1].text, "Exceeded movements (T)");
    EXPECT_EQ(Stats(), "1.550 0 2 1");
    EXPECT_TRUE(window->grab().save(Shot(kEdition2, "free_team")));
}

// In a duet the acrobatics are the pair acrobatics: no group, a list searched by its codes.
TEST_F(CardWindowTest, ADuetChoosesAPairAcrobaticFromItsList) {
    for (const Edition* edition : {&kEdition3, &kEdition2}) {
        SCOPED_TRACE(edition->number);
        // Each edition gets its own folder, answers and window, so neither messages nor settings
        // carry over. The fixture's own window stays unset in this test.
        TempFolder own;
        ScriptedUi answers;
        TMainForm duet(*edition, "NEW", answers, own.Path());
        WriteRuleFiles(own.Path(), *edition, ChartWithBonuses(*edition));
        QSignalSpy finished(&duet, &TMainForm::StartUpFinished);
        duet.resize(1100, 1000);
        duet.show();
        ASSERT_TRUE(finished.wait(5000));
        auto click = [&](const char* name) {
            QTest::mouseClick(duet.findChild<QWidget*>(name), Qt::LeftButton);
        };
        click("GroupDuetFree");
        {
            // The inner block ends this timer before the next Dialogs is created.
            Dialogs dialogs;
            dialogs.Then(Pick("ACRO"));
            click("EditPart");
            EXPECT_EQ(dialogs.Pending(), 0u);
        }
        // This click brings a message and no dialog, so no step is queued for it.
        click("EditBaseMark");
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].text, "The Base Mark for all types of Pair Acrobatics is 0.10");
        Dialogs dialogs;
        // Pick does not fit this list: it looks for codes in the first column, and here they are
        // in the third.
        dialogs.Then([edition](QWidget& picker) {
            EXPECT_EQ(picker.windowTitle(), "Select an Acrobatic or build your own : ");
            auto* list = picker.findChild<QTableWidget*>("ListAcros");
            ASSERT_EQ(list->rowCount(), 2);
            EXPECT_EQ(list->item(1, 2)->text(), "P2");
            EXPECT_EQ(picker.findChild<QLabel*>("LabelDesc")->text(), "Pair lift");
            // Typing in the search field moves the current row of the list to the match, so Enter
            // can be pressed in the search field itself.
            QTest::keyClicks(picker.findChild<QLineEdit*>("SearchEdit"), "P2");
            EXPECT_EQ(list->currentRow(), 1);
            EXPECT_TRUE(picker.grab().save(Shot(*edition, "pair_acrobatics")));
            QTest::keyClick(picker.findChild<QLineEdit*>("SearchEdit"), Qt::Key_Return);
        });
        click("EditDifficulty");
        EXPECT_EQ(dialogs.Pending(), 0u);
        EXPECT_EQ(duet.findChild<QLineEdit*>("EditDifficulty")->text(), "P2");
        // Edition 2 adds no base mark to the pair acrobatic's own DD.
        EXPECT_EQ(duet.findChild<QLineEdit*>("EditDD")->text(),
                  edition->Earlier() ? "0.600" : "0.700");
    }
}

// The DD field shows and hides the explanation window, which lists the codes on demand.
TEST_F(CardWindowTest, TheDDFieldTogglesTheExplanationWindow) {
    Start(kEdition3, "NEW");
    ChooseEvent("GroupTeamFree");
    Declare("EditPart", {Pick("HYBRID")});
    Declare("EditDifficulty", {Pick("T"), Pick("T2")});
    TFormDD& dd = window->FormDD();
    Click("EditDD");
    EXPECT_TRUE(dd.isVisible());
    // One click unfolds the list and turns the button's caption into an offer to hide it again.
    QTest::mouseClick(dd.findChild<QPushButton*>("ButtonExplain"), Qt::LeftButton);
    EXPECT_TRUE(dd.Expanded());
    EXPECT_EQ(dd.findChild<QPushButton*>("ButtonExplain")->text(), "Hide Explanation");
    EXPECT_TRUE(dd.findChild<QTableWidget*>("ListExplanation")->isVisible());
    EXPECT_TRUE(dd.grab().save(Shot(kEdition3, "dd_explanation")));
    Click("EditDD");
    EXPECT_FALSE(dd.isVisible());
}

// Changing the event of a card with elements asks first; Cancel keeps the card and its event.
TEST_F(CardWindowTest, AnEventChangeOnACardWithElementsAsksFirst) {
    Start(kEdition3, "NEW");
    ChooseEvent("GroupDuetFree");
    Declare("EditPart", {Pick("HYBRID")});
    // The row has to be applied first: the question is about elements in the grid, not about what
    // the editor row holds.
    QTest::keyClick(Find<QLineEdit>("EditEndTime"), Qt::Key_Return);
    ASSERT_EQ(window->GridElements().Cell(kColPart, 1), "HYBRID");

    // The question is asked and answered within the click, so the answer has to be queued before
    // it.
    ui.QueueAnswer(Answer::Cancel);
    ChooseEvent("GroupTeamFree");
    EXPECT_EQ(ui.Messages().back().text,
              "Elements have been detected that do not apply to: Team Free\rPress OK to clear the "
              "card.");
    // The click has already moved the check mark to the other button, so a cancelled change has to
    // move it back.
    EXPECT_TRUE(Find<QRadioButton>("GroupDuetFree")->isChecked());
    EXPECT_EQ(window->CurrentEvent(), 7);
    EXPECT_EQ(window->GridElements().Cell(kColPart, 1), "HYBRID");

    ui.QueueAnswer(Answer::Ok);
    ChooseEvent("GroupTeamFree");
    EXPECT_EQ(window->CurrentEvent(), 10);
    EXPECT_EQ(window->GridElements().Cell(kColPart, 1), "");
    // A cleared card is not quite blank: row 1 carries the editor's starting times.
    EXPECT_EQ(window->GridElements().Cell(kColTime, 1), "0:00-0:01");
    EXPECT_TRUE(ui.Faults().empty());
}

}  // namespace
}  // namespace tw::cardeditor
