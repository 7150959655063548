/*
 * Checks the Ui that plays the user from a script: a test queues answers and inputs, opens boxes,
 * and reads them back from Messages and Inputs. Messages and questions share one list in the order
 * shown, while input boxes have their own. Answers must be queued before the box that needs them
 * opens. A question that finds no fitting answer does not wait: it gets the cautious one and
 * leaves a line in Faults, and Unused counts what was queued but not taken.
 */
#include "platform/dialogs/scripted_ui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/text/cp1252_literal.h"

namespace tw {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::string> Captions(const std::vector<Button>& buttons) {
    std::vector<std::string> captions;
    for (const Button& b : buttons) captions.push_back(b.caption);
    return captions;
}

TEST(Ui, TheInterfaceLanguagePicksTextsTitlesAndButtons) {
    struct Case {
        int language;
        std::string text, information, warning, error, confirmation;
        std::vector<std::string> yesNoCancel, inputButtons;
    };
    const Case cases[] = {
        {0,
         "Delete?",
         "Information",
         "Warning",
         "Error",
         "Confirm",
         {"Yes", "No", "Cancel"},
         {"OK", "Cancel"}},
        {1,
         std::string("Supprimer l'\xE9preuve?"),
         "Information",
         "Avertissement",
         "Erreur",
         "Confirmation",
         {"Oui", "Non", "Annuler"},
         {"OK", "Annuler"}},
        {2,
         "Delete?",
         "Information",
         "Warning",
         "Error",
         "Confirm",  // unknown: English
         {"Yes", "No", "Cancel"},
         {"OK", "Cancel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ScriptedUi ui;
        ui.SetLanguage(c.language);
        const Bilingual text{"Delete?", "Supprimer l'\xE9preuve?"};
        ui.Message(MessageKind::Information, text);
        ui.Message(MessageKind::Warning, text);
        ui.Message(MessageKind::Error, text);
        // Ask and InputText take their answers at once from the queues, so each entry goes in
        // ahead of its box; otherwise Faults would not be empty at the end.
        ui.QueueAnswer(Answer::Cancel);
        ui.Ask(text, Buttons::YesNoCancel);
        ui.QueueInput("x");
        ui.InputText({"Title", "Titre"}, text);

        const auto& shown = ui.Messages();
        // Three messages and the question; the input box is not among them.
        ASSERT_EQ(shown.size(), 4u);
        EXPECT_EQ(shown[0].caption, c.information);
        EXPECT_EQ(shown[1].caption, c.warning);
        EXPECT_EQ(shown[2].caption, c.error);
        EXPECT_EQ(shown[3].caption, c.confirmation);
        EXPECT_EQ(shown[3].text, c.text);
        EXPECT_THAT(Captions(shown[0].buttons), ElementsAre("OK"));
        EXPECT_EQ(Captions(shown[3].buttons), c.yesNoCancel);
        ASSERT_EQ(ui.Inputs().size(), 1u);
        EXPECT_EQ(ui.Inputs()[0].caption, c.language == 1 ? "Titre" : "Title");
        EXPECT_EQ(Captions(ui.Inputs()[0].buttons), c.inputButtons);
        EXPECT_THAT(ui.Faults(), IsEmpty());
    }
}

TEST(Ui, AnEnglishOnlyTextShowsInBothLanguages) {
    ScriptedUi ui;
    ui.SetLanguage(1);
    ui.Message(MessageKind::Information, "not possible in French Mode");
    // _w turns the UTF-8 of the source into Windows-1252, where é is the single byte E9.
    ui.Message(MessageKind::Information, "Compétition"_w);
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[0].text, "not possible in French Mode");
    EXPECT_EQ(ui.Messages()[1].text, "Comp\xE9tition");
}

TEST(ScriptedUi, RecordsBoxesInOrderAndAnswersFromTheQueue) {
    ScriptedUi ui;
    ui.QueueAnswer(Answer::No);
    ui.QueueAnswer(Answer::Ok);
    ui.QueueInput("Heats");
    // nullopt plays a user who cancels; it is a scripted input like the one before and raises no
    // fault.
    ui.QueueInput(std::nullopt);

    ui.Message(MessageKind::Information, "Saved");  // an OK box takes no answer
    EXPECT_EQ(ui.Ask("Overwrite?", Buttons::YesNo), Answer::No);
    EXPECT_EQ(ui.Ask("Close?", Buttons::OkCancel, MessageKind::Warning), Answer::Ok);
    EXPECT_EQ(ui.InputText("Report Title", "Enter new Report Title", "Finals"), "Heats");
    EXPECT_EQ(ui.InputText("Report Title", "Enter new Report Title"), std::nullopt);

    const auto& shown = ui.Messages();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].kind, MessageKind::Information);
    EXPECT_EQ(shown[0].text, "Saved");
    // Ask called without a kind makes a Confirmation; the next question passes Warning and takes
    // its caption from that.
    EXPECT_EQ(shown[1].kind, MessageKind::Confirmation);
    EXPECT_EQ(shown[1].text, "Overwrite?");
    EXPECT_EQ(shown[2].kind, MessageKind::Warning);
    EXPECT_EQ(shown[2].caption, "Warning");
    ASSERT_EQ(ui.Inputs().size(), 2u);
    EXPECT_EQ(ui.Inputs()[0].prompt, "Enter new Report Title");
    // The record keeps the text proposed to the user, not the Heats that came back.
    EXPECT_EQ(ui.Inputs()[0].text, "Finals");
    EXPECT_THAT(ui.Faults(), IsEmpty());
    EXPECT_EQ(ui.Unused(), 0u);
}

TEST(ScriptedUi, AQuestionWithoutAFittingAnswerIsAFaultAndGetsTheCautiousAnswer) {
    ScriptedUi ui;
    EXPECT_EQ(ui.Ask("Delete all?", Buttons::YesNo), Answer::No);
    EXPECT_EQ(ui.Ask("Restore?", Buttons::YesNoCancel), Answer::Cancel);
    // OkCancel has no Yes button, so the queued Yes cannot be given. The fault is worded
    // differently from that of an empty queue, which tells a wrong script from a missing one.
    ui.QueueAnswer(Answer::Yes);
    EXPECT_EQ(ui.Ask("Close?", Buttons::OkCancel), Answer::Cancel);
    EXPECT_EQ(ui.InputText("Backup File Name", "Type in a file name"), std::nullopt);
    EXPECT_THAT(ui.Faults(),
                ElementsAre("unexpected question: Delete all?", "unexpected question: Restore?",
                            "queued answer fits no button of: Close?",
                            "unexpected input box: Type in a file name"));
}

TEST(ScriptedUi, CountsAnswersThatNoBoxTook) {
    ScriptedUi ui;
    ui.QueueAnswer(Answer::Yes);
    ui.QueueInput("name");
    // A message takes nothing from either queue, so one answer and one input remain: 1 + 1 = 2.
    ui.Message(MessageKind::Warning, "Done");
    EXPECT_EQ(ui.Unused(), 2u);
}

}  // namespace
}  // namespace tw
