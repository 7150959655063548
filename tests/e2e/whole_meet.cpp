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
#include <map>
#include <regex>
#include <sstream>
#include <tuple>
#include <unordered_map>

#include "data/grid_layouts.h"
#include "devices/standings_feeds.h"
#include "exchange/archive.h"
#include "platform/grid/ui/string_grid_view.h"
#include "platform/text/ui/qt_text.h"
#include "platform/text/ui/typed_text_guard.h"
#include "platform/xlsx/workbook_reader.h"
#include "shell/main_frame.h"
#include "support/expected_files.h"
#include "support/pdf_text.h"
#include "support/reader_script.h"
#include "support/typed_text.h"

namespace tw::e2e {

void Click(QWidget& parent, const char* button) {
    auto* widget = Child<QAbstractButton>(parent, button);
    ASSERT_NE(widget, nullptr);
    const bool marked = qobject_cast<QRadioButton*>(widget) || qobject_cast<QCheckBox*>(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {},
                      marked ? QPoint(8, widget->height() / 2) : widget->rect().center());
}

void ClickCell(StringGridView& view, int gridRow, int col, bool twice) {
    const QModelIndex index = view.GridModel()->index(view.GridModel()->ModelRow(gridRow), col);
    ASSERT_TRUE(index.isValid()) << view.objectName().toStdString() << " row " << gridRow
                                 << " column " << col;
    view.scrollTo(index);
    const QPoint at = view.visualRect(index).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    if (twice) QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
}

void WhenModal(const char* name, std::function<void(QWidget&)> answer) {
    auto* poll = new QTimer;
    const QDeadlineTimer deadline(kDialogDeadlineMs);
    QObject::connect(poll, &QTimer::timeout, [=] {
        QWidget* dialog = QApplication::activeModalWidget();
        const bool shown =
            dialog && (dialog->objectName() == QLatin1String(name) || dialog->inherits(name));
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
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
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
    test::TypeText(edit, QString::fromUtf8(text));
}

WholeMeet::WholeMeet() : codePageBefore_(TextCodePage()) {
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) runtimeBefore_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.Path()));
    // As the program starts: its text boxes guarded, its windows in windows-1252 until a
    // competition says otherwise.
    GuardTypedTexts();
    SetTextCodePage(CodePage::Windows1252);
}

WholeMeet::~WholeMeet() {
    // Whatever a failed step left open, the program ends without saving.
    if (meetManager) Window().Command("Closewithoutsaving1")->trigger();
    meetManager.reset();
    if (runtimeBefore_)
        qputenv("XDG_RUNTIME_DIR", *runtimeBefore_);
    else
        qunsetenv("XDG_RUNTIME_DIR");
    SetTextCodePage(codePageBefore_);
    QLocale::setDefault(localeBefore_);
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
    heard = 0;
    ASSERT_EQ(Start(), MeetManager::StartOutcome::Running);
    EXPECT_EQ(Window().NotebookPage(), Page::CheckList);
    ExpectNothingTold();
}

namespace {

// "A1", "AB12": a cell's address as the spreadsheet writes it.
std::string CellName(int row, int col) {
    std::string letters;
    for (; col > 0; col = (col - 1) / 26)
        letters.insert(letters.begin(), char('A' + (col - 1) % 26));
    return letters + std::to_string(row);
}

// The cells of every sheet of an .xlsx workbook as the spreadsheet shows them, a line each:
// the sheet's name, then "A1<tab>text" for each cell that shows something.
std::string WorkbookCells(const fs::path& path) {
    const OpenedWorkbook book = ReadWorkbook(path);
    if (!book) return book.error + "\n";
    std::string text;
    for (const ReadSheet& sheet : book.sheets) {
        text += "[" + sheet.Name() + "]\n";
        const CellRange used = sheet.UsedRange();
        for (int row = used.firstRow; row <= used.lastRow; ++row)
            for (int col = used.firstCol; col <= used.lastCol; ++col)
                if (const std::string shown = sheet.Text(row, col); !shown.empty())
                    text += CellName(row, col) + "\t" + shown + "\n";
    }
    return text;
}

// The same of a binary .xls workbook, as the tests' independent reader finds its cells (a
// number as that reader writes it, "7.5" or "1.0").
std::string XlsCells(const fs::path& path) {
    const fs::path reader = fs::path(TIDEWELL_TESTS) / "platform" / "xls" / "read_xls.py";
    std::map<int, std::string> sheets;
    std::map<std::tuple<int, int, int>, std::string> cells;
    for (const std::string& fact : ReaderFacts(reader, path)) {
        std::istringstream in(fact);
        std::string kind, type;
        int sheet = 0, row = 0, col = 0;
        in >> kind >> sheet;
        if (kind == "sheet") {
            in.ignore(1);
            std::getline(in, sheets[sheet]);
        } else if (kind == "cell" && in >> row >> col >> type) {
            in.ignore(1);
            std::getline(in, cells[{sheet, row, col}]);
        }
    }
    if (sheets.empty()) return "not read\n";
    std::string text;
    for (const auto& [sheet, name] : sheets) {
        text += "[" + name + "]\n";
        for (const auto& [at, value] : cells)
            if (std::get<0>(at) == sheet && !value.empty())
                text += CellName(std::get<1>(at) + 1, std::get<2>(at) + 1) + "\t" + value + "\n";
    }
    return text;
}

}  // namespace

// The standings feeds stamp the time of day they were written, which stands as {NOW}.
std::string StableFeed(const std::string& name, const std::string& bytes) {
    if (std::ranges::find(kFeedFiles, name) == kFeedFiles.end()) return bytes;
    static const std::regex kNow(R"((\d\d/\d\d/\d{4} )?\d\d:\d\d:\d\d)");
    return std::regex_replace(bytes, kNow, "{NOW}");
}

// The data folder's files in a form that does not change from one run to the next. A safety
// copy is named by the minute it was made ("meetinfo 2031-06-06-14-30.twshavel"): it stands
// under its name with {STAMP} for that minute, the last one made for the earlier ones, whose
// number depends on the clock. A PDF is its text as pdftotext lays it out, the minute it was
// printed at, which its pages carry, as {PRINTED}; a workbook is its cells; an archive is the
// files it holds, each under its name. Each stands under its name with ".txt" for its
// extension. An exported XML file stands as it is but for the minute it was written at.
Snapshot StableSnapshot(const fs::path& folder) {
    static const std::regex kStamp(R"( \d{4}-\d\d-\d\d-\d\d-\d\d\.)");
    static const std::regex kPrintedAt(R"(\d{4}-\d\d-\d\d \d\d:\d\d)");
    const Snapshot files = TakeSnapshot(folder);
    Snapshot stable;
    // In the order of their names, which is the order of their minutes.
    for (const auto& [name, bytes] : files) {
        const fs::path path = std::regex_replace(name, kStamp, " {STAMP}.");
        std::string kept;
        // What the outside readers made of a file is kept for its bytes: most files of a folder
        // are the same from one comparison to the next.
        static std::unordered_map<std::string, std::string> read;
        if (path.extension() == ".pdf" || path.extension() == ".xls") {
            const std::string key = path.extension().string() + ":" + bytes;
            auto known = read.find(key);
            if (known == read.end()) {
                known =
                    read.emplace(key, path.extension() == ".xls"
                                          ? XlsCells(folder / name)
                                          : std::regex_replace(
                                                test::Output("pdftotext -layout '" +
                                                             (folder / name).string() + "' - 2>&1"),
                                                kPrintedAt, "{PRINTED}"))
                        .first;
            }
            kept = known->second;
        } else if (path.extension() == ".xlsx") {
            kept = WorkbookCells(folder / name);
        } else if (path.extension() == ".bak") {
            // A coach card in it as its cells, like the workbook it was.
            const TempFolder unpackInto;
            const ArchiveReading reading = ReadArchiveBytes(bytes, unpackInto.Path());
            for (const RestoredFile& file : reading.files) {
                const std::string heldBytes = reading.Bytes(file).value_or("");
                std::string held = heldBytes;
                if (fs::path(file.name).extension() == ".xlsx") {
                    const TempFolder unpacked;
                    WriteBytes(unpacked.Path() / "card.xlsx", heldBytes);
                    held = WorkbookCells(unpacked.Path() / "card.xlsx");
                }
                kept += "== " + file.name + "\n" + held + "\n";
            }
        } else if (path.extension() == ".xml" &&
                   std::ranges::find(kFeedFiles, name) == kFeedFiles.end()) {
            static const std::regex kWritten("<timestamp>[^<]*</timestamp>");
            stable[path.generic_string()] =
                std::regex_replace(bytes, kWritten, "<timestamp>{PRINTED}</timestamp>");
            continue;
        } else {
            stable[path.generic_string()] = StableFeed(name, bytes);
            continue;
        }
        const std::string text = fs::path(path).replace_extension(".txt").generic_string();
        EXPECT_FALSE(files.contains(text)) << text << " is saved beside " << name;
        stable[text] = std::move(kept);
    }
    return stable;
}

// Every file of the data folder is the golden one of `stage`, and no other file is there.
void WholeMeet::ExpectSavedAsGolden(const std::string& stage) {
    ExpectAsGolden(stage, StableSnapshot(folder.Path()));
}

// The files of `saved` are those of tests/golden/e2e/`stage`, and no others.
void WholeMeet::ExpectAsGolden(const std::string& stage, const Snapshot& saved) {
    const fs::path golden = kGolden / stage;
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

// The figures of the groups in use, as the program holds them: each figure's code, degree of
// difficulty and name. The settings file keeps the name and degree; the code is found again in
// the figures list or, on a new data folder without one, in the built-in sets the figures came
// from.
std::string WholeMeet::GroupFigures() const {
    std::string text;
    for (const AgeGroups& group : competition->main.AgeGroupTable) {
        if (!group.inUse) continue;
        text += group.name + ":";
        for (const GroupFigure& figure : group.figures)
            text += " " + figure.code + " " + figure.degreeOfDifficulty + " " + figure.text + ";";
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
    for (size_t n = heard; n < ui->Messages().size(); ++n)
        ADD_FAILURE() << "told: " << ui->Messages()[n].text;
    for (const std::string& fault : ui->Faults()) ADD_FAILURE() << fault;
    EXPECT_EQ(ui->Unused(), 0u) << "answers left unasked";
}

std::vector<std::string> WholeMeet::Told() {
    std::vector<std::string> texts;
    for (; heard < ui->Messages().size(); ++heard) texts.push_back(ui->Messages()[heard].text);
    return texts;
}

std::string WholeMeet::WithoutDataFolder(std::string text) const {
    const std::string data = folder.Path().string();
    for (size_t at = text.find(data); at != std::string::npos; at = text.find(data, at))
        text.replace(at, data.size(), "{DATA}");
    return text;
}

}  // namespace tw::e2e
