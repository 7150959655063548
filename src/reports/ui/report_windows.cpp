#include "reports/ui/report_windows.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "platform/text/ui/qt_text.h"
#include "reports/report_pages.h"
#include "reports/ui/report_preview.h"
#include "reports/ui/report_settings_windows.h"

namespace tw {

ReportWindows::ReportWindows(QWidget& mainWindow, Competition& competition, Ui& ui,
                             WindowTexts& texts, QProgressBar& progress)
    : mainWindow_(mainWindow),
      competition_(competition),
      ui_(ui),
      texts_(texts),
      progress_(progress),
      engine_(competition, ui, *this) {}

ReportWindows::~ReportWindows() = default;

void ReportWindows::Preview(const ReportLayout& layout, CodePage codePage) {
    if (!preview_) {
        preview_ = new TRepPreview(&mainWindow_);
        texts_.Add(*preview_, "RepPreview", &TRepPreview::Translate);
    }
    preview_->SetDocument(PaginateReport(layout, PrintedAt(), codePage));
    preview_->exec();
}

bool ReportWindows::ShowHeadings() {
    if (!headings_) {
        headings_ = new THeadingsForm(competition_.main, engine_.Forms(), ui_, &mainWindow_);
        texts_.Add(*headings_, "HeadingsForm", &THeadingsForm::Translate);
    }
    headings_->Open();
    headings_->exec();
    return headings_->Changed();
}

bool ReportWindows::ShowSignatures(int language) {
    if (!signatures_) {
        signatures_ = new TSignatureListForm(competition_.main, &mainWindow_);
        texts_.Add(*signatures_, "SignatureListForm", &TSignatureListForm::Translate);
    }
    signatures_->Open(language);
    signatures_->exec();
    return signatures_->Changed();
}

void ReportWindows::SetClipboard(std::string_view text) {
    QApplication::clipboard()->setText(ToQString(text));
}

void ReportWindows::Progress(int position, int maximum) {
    if (maximum <= 0) {
        progress_.hide();
        return;
    }
    progress_.setMaximum(maximum);
    progress_.setValue(position);
    progress_.show();
}

// The notice "Reports in Progress", shown without blocking while a report is written.
void ReportWindows::Notice(std::string_view text) {
    if (text.empty()) {
        if (notice_) notice_->hide();
        return;
    }
    if (!notice_) {
        notice_ = new QWidget(&mainWindow_,
                              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        notice_->setObjectName(QStringLiteral("FormReportCreation"));
        notice_->setFixedSize(342, 158);
        notice_->setCursor(Qt::WaitCursor);
        auto* title = new QLabel(QStringLiteral("Reports in Progress"), notice_);
        title->setObjectName(QStringLiteral("LabelInProgress"));
        noticeText_ = new QLabel(notice_);
        noticeText_->setObjectName(QStringLiteral("ReportPrinting"));
        noticeText_->setWordWrap(true);
        for (QLabel* label : {title, noticeText_}) {
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setBold(true);
            font.setPixelSize(label == title ? 24 : 21);
            label->setFont(font);
            label->setAlignment(Qt::AlignCenter);
        }
        auto* layout = new QVBoxLayout(notice_);
        layout->addWidget(title);
        layout->addWidget(noticeText_, 1);
    }
    noticeText_->setText(ToQString(text));
    notice_->move(mainWindow_.geometry().center() - notice_->rect().center());
    notice_->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

std::string ReportWindows::PrintedAt() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm")).toStdString();
}

}  // namespace tw
