#include "entries/coach_card_editor.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/dialogs/scripted_ui.h"
#include "platform/files/temp_folder.h"
#include "platform/shell/recording_shell.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

// A data folder with a "Coach Card" folder holding the editors asked for, a Sheets folder with
// one card whose name has blanks, and a program folder holding nothing unless asked.
class CardEditorLaunch : public testing::Test {
protected:
    // The folders come first because Touch opens a plain ofstream, which creates no folders and
    // fails silently without them.
    CardEditorLaunch() {
        fs::create_directories(CoachCardSheets(data()));
        fs::create_directories(program());
        Touch(CoachCardSheets(data()) / kCard);
    }
    fs::path data() const { return folder.Path() / "data"; }
    fs::path program() const { return folder.Path() / "bin"; }
    static void Touch(const fs::path& file) { std::ofstream(file) << "x"; }
    void Install(const char* editor) { Touch(CoachCardFolder(data()) / editor); }
    void Edit(int tag, std::string_view card, bool otherLanguage = false) {
        EditCoachCard(shell, ui, data(), program(), tag, otherLanguage, card);
    }
    // Spells out a whole request, so comparing with it also covers the working folder, which stays
    // the Coach Card folder wherever the editor itself lies.
    ShellRequest Started(const fs::path& editor, std::vector<std::string> arguments) const {
        return {ShellRequest::Kind::StartProgram, editor.string(), std::move(arguments),
                CoachCardFolder(data())};
    }

    static constexpr const char* kCard = "Solo Tech-PRELIMS-CLUB A.xlsx";
    TempFolder folder;
    ScriptedUi ui;
    RecordingShell shell;
};

TEST_F(CardEditorLaunch, OpensTheEntrysCardAsOneArgument) {
    Install("Pellan2024");
    Edit(kCardEditor2024, kCard);
    ASSERT_EQ(shell.Requests().size(), 1u);
    EXPECT_EQ(shell.Requests()[0], Started(CoachCardFolder(data()) / "Pellan2024",
                                           {(CoachCardSheets(data()) / kCard).string()}));
    EXPECT_TRUE(ui.Messages().empty());
}

TEST_F(CardEditorLaunch, AnEntryWithoutACardStartsANewOneWhenTheOperatorAgrees) {
    Install("Pellan2024");
    // Three ways to have no card: no name, a name with no file behind it, and a name that climbs
    // out of the folder. An answer is queued before each call, and No must start nothing.
    for (const char* card : {"", "gone.xlsx", "../Sheets/x.xlsx"}) {
        ui.QueueAnswer(Answer::No);
        Edit(kCardEditor2024, card);
        EXPECT_TRUE(shell.Requests().empty()) << card;
        ASSERT_FALSE(ui.Messages().empty());
        EXPECT_EQ(ui.Messages().back().text, "Coach Card : " + std::string(card) +
                                                 "\rDoes not exist. Would you like to create a "
                                                 "new one?");
    }
    // Agreeing passes the word NEW in place of a card path.
    ui.QueueAnswer(Answer::Yes);
    Edit(kCardEditor2024, "");
    ASSERT_EQ(shell.Requests().size(), 1u);
    EXPECT_EQ(shell.Requests()[0], Started(CoachCardFolder(data()) / "Pellan2024", {"NEW"}));
}

TEST_F(CardEditorLaunch, TheOldStyleButtonChoosesItsEdition) {
    struct Case {
        std::vector<const char*> installed;
        bool otherLanguage;
        const char* started;
    };
    const Case cases[] = {
        {{"Pellan"}, true, "Pellan"},  // no further edition installed
        {{"Pellan", "Pellan2024x"}, true, "Pellan2024x"},
        {{"Pellan", "Pellan2024x"}, false, "Pellan"},
    };
    // Each round gets its own shell, so the request count starts at zero, and removes its editors
    // at the end, so that a leftover Pellan2024x cannot decide the next case.
    for (const Case& c : cases) {
        for (const char* editor : c.installed) Install(editor);
        RecordingShell started;
        EditCoachCard(started, ui, data(), program(), kOldStyleCardEditor, c.otherLanguage, kCard);
        ASSERT_EQ(started.Requests().size(), 1u) << c.started;
        EXPECT_EQ(started.Requests()[0].target, (CoachCardFolder(data()) / c.started).string());
        for (const char* editor : c.installed) fs::remove(CoachCardFolder(data()) / editor);
    }
}

TEST_F(CardEditorLaunch, AnEditorBesideTheProgramIsFoundAfterTheCoachCardFolder) {
    Touch(program() / "Pellan2024");
    Edit(kCardEditor2024, kCard);
    ASSERT_EQ(shell.Requests().size(), 1u);
    EXPECT_EQ(shell.Requests()[0].target, (program() / "Pellan2024").string());
    EXPECT_EQ(shell.Requests()[0].workingFolder, CoachCardFolder(data()));
    // With the same editor now in both places, the copy in the Coach Card folder wins.
    Install("Pellan2024");
    Edit(kCardEditor2024, kCard);
    EXPECT_EQ(shell.Requests().back().target, (CoachCardFolder(data()) / "Pellan2024").string());
}

TEST_F(CardEditorLaunch, AMissingEditorOrAFailedStartIsReportedByName) {
    Edit(kOldStyleCardEditor, kCard);
    EXPECT_TRUE(shell.Requests().empty());
    ASSERT_EQ(ui.Messages().size(), 1u);
    EXPECT_EQ(ui.Messages()[0].text, "Could not find program : Pellan");

    Install("Pellan2024");
    shell.FailStarts();
    Edit(kCardEditor2024, kCard);
    // The refused start is still recorded as a request; only the second message tells the operator
    // that it failed.
    EXPECT_EQ(shell.Requests().size(), 1u);
    ASSERT_EQ(ui.Messages().size(), 2u);
    EXPECT_EQ(ui.Messages()[1].text, "Could not start program : Pellan2024");
}

}  // namespace
}  // namespace tw
