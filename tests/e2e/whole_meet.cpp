#include "e2e/whole_meet.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <regex>

#include "data/grid_layouts.h"
#include "devices/standings_feeds.h"
#include "exchange/archive.h"
#include "platform/xls/xls_model.h"
#include "platform/xlsx/workbook_reader.h"
#include "shell/main_frame.h"
#include "support/expected_files.h"
#include "support/pdf_text.h"
#include "support/reader_script.h"

namespace tw::e2e {

void Click(QWidget& parent, const char* button) {
    auto* widget = Child<QAbstractButton>(parent, button);
    ASSERT_NE(widget, nullptr);
    const bool marked = qobject_cast<QRadioButton*>(widget) || qobject_cast<QCheckBox*>(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {},
                      marked ? QPoint(8, widget->height() / 2) : widget->rect().center());
}

void WhenModal(const char* name, std::function<void(QWidget&)> answer) {
    auto* poll = new QTimer;
    const QDeadlineTimer deadline(kDialogDeadlineMs);
    QObject::connect(poll, &QTimer::timeout, [=] {
        QWidget* dialog = QApplication::activeModalWidget();
        const bool shown = dialog && dialog->objectName() == QLatin1String(name);
        if (!shown && !deadline.hasExpired()) return;
        poll->stop();
        poll->deleteLater();
        if (!shown) {
            // Whatever came instead is closed, so that the step ends with the failure.
            ADD_FAILURE() << name << " was not shown, "
                          << (dialog ? dialog->objectName().toStdString() : "nothing") << " was";
            if (auto* other = qobject_cast<QDialog*>(dialog)) other->reject();
            return;
        }
        // Clicked where the recorder sees them, the controls must have their places.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog)) << name;
        const QPointer<QWidget> answered = dialog;
        answer(*dialog);
        // An answer that the dialog refused would leave the step waiting for ever.
        if (answered && answered->isVisible()) {
            ADD_FAILURE() << name << " stayed open after its answer";
            if (auto* open = qobject_cast<QDialog*>(answered.data())) open->reject();
        }
    });
    poll->start(5);
}

void TypeInto(QWidget& editor, const char* name, const char* text) {
    auto* edit = Child<QLineEdit>(editor, name);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

WholeMeet::WholeMeet() { qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.Path())); }

WholeMeet::~WholeMeet() {
    // Whatever a failed step left open, the program ends without saving.
    if (meetManager) Window().Command("Closewithoutsaving1")->trigger();
}

// The program closed as the recorder closes it, what it saved compared with the golden files
// of `stage`, and the program started again on the same folder: it opens the competition as
// saved, on the Check List, with nothing to tell.
void WholeMeet::Restart(const std::string& stage) {
    ASSERT_TRUE(Window().close());
    ExpectNothingTold();
    meetManager.reset();
    ExpectSavedAsGolden(stage);
    competition = std::make_unique<Competition>();
    ui = std::make_unique<ScriptedUi>();
    toldAndRead = 0;
    ASSERT_EQ(Start(), MeetManager::StartOutcome::Running);
    EXPECT_EQ(Window().NotebookPage(), Page::CheckList);
    ExpectNothingTold();
}

namespace {

// A report's text as pdftotext lays it out, the time it was printed (its footer's
// "yyyy-mm-dd hh:mm") left out.
std::string PdfText(const fs::path& pdf) {
    static const std::regex printed(R"(\d{4}-\d\d-\d\d \d\d:\d\d)");
    const std::string text = test::Output("pdftotext -layout '" + pdf.string() + "' - 2>&1");
    return std::regex_replace(text, printed, "{PRINTED}");
}

// A workbook's cells, sheet by sheet, each that holds something as "A1 shown text".
std::string XlsxCells(const fs::path& workbook) {
    const OpenedWorkbook opened = ReadWorkbook(workbook);
    if (!opened) return "not read: " + opened.error + "\n";
    std::string text;
    for (const ReadSheet& sheet : opened.sheets) {
        text += "sheet " + sheet.Name() + "\n";
        const CellRange used = sheet.UsedRange();
        for (int row = used.firstRow; row <= used.lastRow; ++row)
            for (int col = used.firstCol; col <= used.lastCol; ++col)
                if (const std::string shown = sheet.Text(row, col); !shown.empty())
                    text += XlsCellName(row - 1, col - 1) + " " + shown + "\n";
    }
    return text;
}

// A binary workbook's sheets and cells as the tests' independent reader finds them.
std::string XlsCells(const fs::path& workbook) {
    const fs::path reader = fs::path(TIDEWELL_TESTS) / "platform" / "xls" / "read_xls.py";
    std::string text;
    for (const std::string& fact : ReaderFacts(reader, workbook))
        if (fact.starts_with("sheet ") || fact.starts_with("cell ")) text += fact + "\n";
    return text.empty() ? "not read\n" : text;
}

}  // namespace

// Files that are not the same bytes from one run to the next are kept in a form that is: a
// report as its text, under its name with ".txt" for ".pdf"; under their name + ".txt", a
// workbook as its cells and an archive as the files it holds, each under its name; an XML file
// under its own name without the time it was written.
Snapshot StableSnapshot(const fs::path& data) {
    Snapshot files;
    for (auto& [name, bytes] : TakeSnapshot(data)) {
        const fs::path path = data / name;
        const std::string extension = path.extension().string();
        if (extension == ".pdf") {
            const std::string textName = fs::path(name).replace_extension(".txt").generic_string();
            EXPECT_FALSE(files.contains(textName)) << textName << " is saved beside its PDF";
            files[textName] = PdfText(path);
        } else if (extension == ".xlsx") {
            files[name + ".txt"] = XlsxCells(path);
        } else if (extension == ".xls") {
            files[name + ".txt"] = XlsCells(path);
        } else if (extension == ".xml") {
            // Byte for byte but the minute it was written at.
            static const std::regex written("<timestamp>[^<]*</timestamp>");
            files[name] = std::regex_replace(bytes, written, "<timestamp>{PRINTED}</timestamp>");
        } else if (extension == ".bak") {
            std::string text;
            for (const RestoredFile& file : ReadArchiveBytes(bytes, data).files)
                text += "== " + file.name + "\n" + file.bytes + "\n";
            files[name + ".txt"] = text;
        } else {
            files[name] = std::move(bytes);
        }
    }
    return files;
}

// Every file of the data folder is the golden one of `stage`, and no other file is there.
void WholeMeet::ExpectSavedAsGolden(const std::string& stage) {
    ExpectAsGolden(stage, StableSnapshot(folder.Path()));
}

namespace {

// The form in which a file is compared: the standings feeds stamp the time of day they were
// written, which is the same in every run as "{NOW}".
std::string StableForm(const std::string& name, const std::string& bytes) {
    if (std::ranges::find(kFeedFiles, name) == kFeedFiles.end()) return bytes;
    static const std::regex now(R"((\d\d/\d\d/\d{4} )?\d\d:\d\d:\d\d)");
    return std::regex_replace(bytes, now, "{NOW}");
}

}  // namespace

// The files of `files` are those of tests/golden/e2e/`stage`, and no others.
void WholeMeet::ExpectAsGolden(const std::string& stage, const Snapshot& files) {
    const fs::path golden = kGolden / stage;
    Snapshot saved;
    for (const auto& [name, bytes] : files) saved[name] = StableForm(name, bytes);
    if (std::getenv("TIDEWELL_REGENERATE_GOLDEN")) {
        fs::remove_all(golden);
        for (const auto& [name, bytes] : saved) {
            fs::create_directories((golden / name).parent_path());
            WriteBytes(golden / name, WithoutDataFolder(bytes));
        }
        return;
    }
    ASSERT_TRUE(fs::is_directory(golden)) << golden << ": regenerate the golden files";
    const Snapshot expected = TakeSnapshot(golden);
    for (const auto& [name, bytes] : expected) {
        SCOPED_TRACE(stage + "/" + name);
        ASSERT_TRUE(saved.contains(name)) << "not saved";
        EXPECT_EQ(FirstDifference(saved.at(name), WithDataFolder(bytes, folder.Path())), "");
    }
    for (const auto& [name, bytes] : saved)
        EXPECT_TRUE(expected.contains(name)) << stage + "/" + name << " saved besides";
}

// The codes of the timetable's events, in its order.
std::string WholeMeet::TimetableCodes() const {
    std::string codes;
    const StringGrid& table = competition->main.GridTimeTable;
    for (int row = 2; row < table.RowCount(); ++row)
        codes += table.Cell(TimeTableCol::Code, row) + " ";
    return codes;
}

// The figures of the groups in use, as the program holds them: each figure's name and degree
// of difficulty, which the settings file keeps. (Its code is looked up again in the figures
// list, which a new data folder does not have.)
std::string WholeMeet::GroupFigures() const {
    std::string text;
    for (const AgeGroups& group : competition->main.AgeGroupTable) {
        if (!group.inUse) continue;
        text += group.name + ":";
        for (const GroupFigure& figure : group.figures)
            text += " " + figure.degreeOfDifficulty + " " + figure.text + ";";
        text += "\n";
    }
    return text;
}

MeetManager::StartOutcome WholeMeet::Start(const fs::path& on) {
    meetManager = std::make_unique<MeetManager>(*competition, *ui, shell, on);
    return meetManager->Start();
}
QToolButton* WholeMeet::PageButton(int page) {
    return Window().findChild<QToolButton*>(
        QString::fromStdString(std::string(PageButtons()[page].name)));
}

void WholeMeet::ExpectNothingTold() {
    for (const std::string& text : Told()) ADD_FAILURE() << "told: " << text;
    EXPECT_TRUE(ui->Faults().empty());
}

std::vector<std::string> WholeMeet::Told() {
    std::vector<std::string> texts;
    for (; toldAndRead < ui->Messages().size(); ++toldAndRead)
        texts.push_back(ui->Messages()[toldAndRead].text);
    return texts;
}

std::string WholeMeet::WithoutDataFolder(std::string text) const {
    const std::string data = folder.Path().string();
    for (size_t at = text.find(data); at != std::string::npos; at = text.find(data, at))
        text.replace(at, data.size(), "{DATA}");
    return text;
}

}  // namespace tw::e2e
