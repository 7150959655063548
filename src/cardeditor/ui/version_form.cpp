/*
 * Compares the local rule file versions with a server's list and downloads the files on request.
 * Showing the window starts a timer that leads to CheckVersions, which fills list_ and site_;
 * WebDownloadClick needs both. Each of these two passes its network work to RunRequests, which
 * shares busy_, cancel_ and closeWhenDone_ with done, so that closing waits for the work to end. A
 * null grid_ marks the earlier edition's layout throughout.
 */
#include "cardeditor/ui/version_form.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "platform/dialogs/ui/beside_the_window.h"
#include "platform/text/ui/qt_text.h"

namespace tw::cardeditor {
namespace {

// The window paints before the request, which blocks until the server answers.
constexpr int kCheckDelayMs = 1000;
const QColor kWindowColour(50, 40, 97);

// The item has no owner until setItem hands it to the grid, which deletes the item it replaces.
// With only ItemIsEnabled set, the cell can be neither selected nor edited.
QTableWidgetItem* Item(const std::string& text) {
    auto* item = new QTableWidgetItem(ToQString(text));
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(kWindowColour);
    item->setForeground(Qt::white);
    return item;
}

}  // namespace

// The edition and the Ui are kept as references and must outlive the window; the other values are
// its own.
TVersionForm::TVersionForm(const Edition& edition, RuleFileVersions local,
                           DownloadSettings settings, std::filesystem::path programFolder, Ui& ui,
                           QWidget* parent)
    : Dialog(parent),
      edition_(edition),
      local_(std::move(local)),
      settings_(std::move(settings)),
      programFolder_(std::move(programFolder)),
      ui_(ui) {
    setWindowTitle("File Versions");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    // Only one edition's widgets are built. The other's pointers stay null and its vectors empty,
    // and the later methods test or loop over them on that basis.
    if (!edition_.Earlier()) {
        grid_ = new QTableWidget(4, 5, this);
        grid_->setHorizontalHeaderLabels({"File", "Country", "Version", "Web", "Status"});
        grid_->verticalHeader()->hide();
        grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const int widths[] = {128, 80, 120, 120, 60};
        for (int col = 0; col < 5; ++col) grid_->setColumnWidth(col, widths[col]);
        // The sum is 512, four pixels more than the 508 of the columns, so they all fit although
        // the scroll bars are off.
        grid_->setMinimumWidth(128 + 80 + 120 + 120 + 64);
        layout->addWidget(grid_);
        layout->addWidget(new QLabel("Choose a Difficulty Chart", this));
        charts_ = new QComboBox(this);
        charts_->hide();
        layout->addWidget(charts_);
    } else {
        auto* yours = new QGroupBox("Your File Versions", this);
        auto* yoursLayout = new QVBoxLayout(yours);
        const std::vector<std::string> labels = LocalVersionLabels(edition_, local_);
        // Hints go with the labels by position, so LocalVersionLabels may return at most four.
        const char* hints[] = {
            "", "Acrobatic Groups A,B,C,P",
            "Hybrid Difficulty Table\nBase Marks, Hybrids, Acrobatics, Bonuses, \nSolo, Duet, "
            "Mixed Duet & Team Required Elements.",
            "Acrobatic Definitions (A,B,C,P and PAIRS)\nConstruction, Direction, Support, "
            "Positions, Rotation of Base, Rotation, Bonus"};
        for (size_t i = 0; i < labels.size(); ++i) {
            auto* label = new QLabel(ToQString(labels[i]), yours);
            label->setToolTip(hints[i]);
            yoursLayout->addWidget(label);
        }
        yoursLayout->addWidget(new QLabel("Mouse over for a description", yours));
        layout->addWidget(yours);
        auto* available = new QGroupBox("Available File Versions", this);
        auto* availableLayout = new QVBoxLayout(available);
        // These seven labels stay empty until CheckVersions fills them by index, so
        // ListedVersionLabels must return at least seven texts.
        for (int i = 0; i < 7; ++i) {
            listed_.push_back(new QLabel(available));
            availableLayout->addWidget(listed_.back());
        }
        layout->addWidget(available);
        auto* choice = new QGroupBox("Difficulty Chart", this);
        auto* choiceLayout = new QVBoxLayout(choice);
        for (std::string_view caption : kEdition2Charts) {
            chartChoice_.push_back(new QRadioButton(ToQString(caption), choice));
            choiceLayout->addWidget(chartChoice_.back());
        }
        // One button is checked from the start, so WebDownloadClick finds a choice even if the
        // user makes none.
        chartChoice_.front()->setChecked(true);
        layout->addWidget(choice);
    }
    status_ = new QLabel("Checking the Internet!!!!", this);
    status_->setAutoFillBackground(true);
    status_->setStyleSheet("background-color: lime;");
    layout->addWidget(status_);
    auto* buttons = new QHBoxLayout;
    download_ = new QPushButton("Download Now", this);
    // In the grid layout the button stays hidden until a list has arrived.
    download_->setVisible(edition_.Earlier());
    auto* close = new QPushButton("Close", this);
    buttons->addWidget(download_);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(download_, &QPushButton::clicked, this, &TVersionForm::WebDownloadClick);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void TVersionForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Every showing checks once, with the server as the settings name it now.
    status_->setText("Checking the Internet!!!!");
    status_->setStyleSheet("background-color: lime;");
    // A second showing must not present the previous answer, so the rows go back to the local
    // versions alone.
    if (grid_) {
        ShowRows(nullptr);
        download_->hide();
    }
    QTimer::singleShot(kCheckDelayMs, this, &TVersionForm::CheckVersions);
}

// A null list stands for a server that has not answered yet. VersionRows must give at least four
// rows, one for each row of the grid.
void TVersionForm::ShowRows(const VersionList* list) {
    const auto rows = VersionRows(edition_, local_, list);
    for (int r = 0; r < 4; ++r) {
        const VersionRow& row = rows[static_cast<size_t>(r)];
        grid_->setItem(r, 0, Item(row.file));
        grid_->setItem(r, 1, Item(row.country));
        grid_->setItem(r, 2, Item(row.version));
        grid_->setItem(r, 3, Item(row.web));
        QTableWidgetItem* status = Item("");
        status->setBackground(row.Outdated() ? Qt::red : Qt::green);
        // The state is also stored as 1 or 0, so it can be read from the cell without going by its
        // colour.
        status->setData(Qt::UserRole, row.Outdated() ? 1 : 0);
        grid_->setItem(r, 4, status);
    }
}

void TVersionForm::SetStatus(const std::string& text) {
    status_->setText(ToQString(text).replace('\r', '\n'));
}

// Returns only after the work has ended, so the work may write to the caller's local variables by
// reference. A stop counts even if it comes just as the work finishes: the result is false, and
// callers must then leave without showing anything.
bool TVersionForm::RunRequests(const std::function<void()>& work) {
    // Cleared before the work starts, or a stop from an earlier run would end this one at once.
    cancel_ = false;
    busy_ = true;
    if (download_) download_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RunBesideTheWindow(work);
    QApplication::restoreOverrideCursor();
    if (download_) download_->setEnabled(true);
    busy_ = false;
    if (!cancel_) return true;
    // The exchange empties closeWhenDone_, so a later stopped run cannot close the window with an
    // old result.
    if (const std::optional<int> result = std::exchange(closeWhenDone_, std::nullopt))
        QDialog::done(*result);
    return false;
}

// Both accept and reject come through here. Closing during a check by the Close button stores 1
// (Accepted), and RunRequests passes that 1 to QDialog::done after the request has stopped.
void TVersionForm::done(int result) {
    // A request under way is stopped first; the window closes once it has ended.
    if (busy_) {
        cancel_ = true;
        closeWhenDone_ = result;
        return;
    }
    QDialog::done(result);
}

void TVersionForm::CheckVersions() {
    site_.emplace(settings_.server);
    site_->SetLimits({kRequestSeconds, &cancel_});
    // Dropped before the request, so a failed check leaves no older list for WebDownloadClick to
    // work from.
    list_.reset();
    if (charts_) charts_->clear();
    HttpReply reply;
    if (!RunRequests([&] { reply = site_->Get(VersionListPath(edition_)); })) return;
    if (!reply.Ok()) {
        ui_.Message(MessageKind::Error, "Could not connect to the internet\r" + reply.Problem());
        // The signal follows a failed check as well as a good one, but not a stopped one, which
        // has returned above.
        emit VersionsChecked();
        return;
    }
    const std::string country =
        local_.chartCountry.empty() ? std::string("ALL") : local_.chartCountry;
    list_ = ReadVersionList(reply.body, country, edition_);
    if (grid_) {
        ShowRows(&*list_);
        // Charts are added in the order of list_->charts, because WebDownloadClick uses the box's
        // index to find the file name there.
        for (const ListedChart& chart : list_->charts) charts_->addItem(ToQString(chart.Caption()));
        charts_->setCurrentIndex(list_->chosenChart);
        charts_->show();
        download_->show();
    } else {
        const std::vector<std::string> labels = ListedVersionLabels(*list_);
        for (size_t i = 0; i < listed_.size(); ++i) listed_[i]->setText(ToQString(labels[i]));
    }
    status_->setText(ToQString("Last Web Revision: " + list_->date));
    // The same colour as kWindowColour, written out for the style sheet.
    status_->setStyleSheet("background-color: rgb(50, 40, 97); color: white;");
    emit VersionsChecked();
}

void TVersionForm::WebDownloadClick() {
    if (!list_ || !site_) {
        ui_.Message(MessageKind::Error, "Could not connect to the internet");
        return;
    }
    // This message only informs; the download goes on after it.
    if (const auto message = NewerProgramMessage(edition_, *list_, settings_.webSite))
        ui_.Message(MessageKind::Information, *message);
    if (grid_) download_->hide();
    std::string chartFile;
    int choice = 0;
    // An empty box has index -1, and then chartFile stays empty. In the other layout charts_ is
    // null and the radio buttons supply the choice instead.
    if (charts_ && charts_->currentIndex() >= 0 &&
        static_cast<size_t>(charts_->currentIndex()) < list_->charts.size())
        chartFile = list_->charts[static_cast<size_t>(charts_->currentIndex())].fileName;
    for (size_t i = 0; i < chartChoice_.size(); ++i)
        if (chartChoice_[i]->isChecked()) choice = static_cast<int>(i);
    const std::vector<RuleDownload> plan = PlannedDownloads(edition_, chartFile, choice);
    std::optional<std::string> problem;
    const bool finished = RunRequests([&] {
        problem = DownloadRuleFiles(*site_, plan, programFolder_, edition_,
                                    [this](const std::string& line) {
                                        // The work runs beside the window, so each line is posted
                                        // to the window's event loop instead of touching the label
                                        // directly. The lambda copies the line, since the
                                        // reference may be gone when it runs.
                                        QMetaObject::invokeMethod(
                                            this, [this, line] { SetStatus(line); },
                                            Qt::QueuedConnection);
                                    });
    });
    if (!finished) return;
    if (problem) {
        SetStatus("Nothing was downloaded.");
        ui_.Message(MessageKind::Error, *problem);
        return;
    }
    SetStatus(std::string(kDownloadComplete));
}

}  // namespace tw::cardeditor
