/*
 * Shows one page of a document at a time as a rendered picture and sends a range of pages to the
 * printer. The document, the page index, the zoom and the language are the whole state: each
 * setter changes its part and then calls Repaint, which brings the label, the buttons and the
 * picture into line with it. Preview and print draw through the same page renderer and differ in
 * the scale they ask for. The constructor creates the widgets before its closing Translate,
 * because that call already touches them.
 */
#include "reports/ui/report_preview.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/pages/page_renderer.h"

namespace tw {

namespace {

QImage ToImage(const PageImage& image) {
    // The pixels are copied: the page image is gone when the call returns.
    return QImage(image.data.data(), image.width, image.height, image.stride, QImage::Format_RGB32)
        .copy();
}

constexpr int kZooms[] = {50, 75, 100, 125, 150, 200};

}  // namespace

TRepPreview::TRepPreview(QWidget* parent) : Dialog(parent) {
    setObjectName(QStringLiteral("RepPreview"));
    setWindowTitle(QStringLiteral("Zor Tidewell"));
    setModal(true);
    resize(900, 1000);

    auto button = [this](const char* name, QStyle::StandardPixmap icon) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(style()->standardIcon(icon));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        return b;
    };
    first_ = button("FirstPage", QStyle::SP_MediaSkipBackward);
    previous_ = button("PreviousPage", QStyle::SP_MediaSeekBackward);
    next_ = button("NextPage", QStyle::SP_MediaSeekForward);
    last_ = button("LastPage", QStyle::SP_MediaSkipForward);
    print_ = button("PrintButton", QStyle::SP_DialogSaveButton);
    close_ = button("CloseButton", QStyle::SP_DialogCloseButton);
    zoomBox_ = new QComboBox(this);
    zoomBox_->setObjectName(QStringLiteral("ZoomBox"));
    for (int zoom : kZooms) zoomBox_->addItem(QString::number(zoom) + QLatin1Char('%'), zoom);
    // Index 2 is 100%, the value zoom_ starts with. The box is filled and set before its signal is
    // connected; otherwise these calls would reach Repaint while the page label is still null.
    zoomBox_->setCurrentIndex(2);
    pageLabel_ = new QLabel(this);
    pageLabel_->setObjectName(QStringLiteral("PageLabel"));

    // The handlers may ask for a page outside the document, such as -1 from the first page,
    // because ShowPage clamps the index.
    connect(first_, &QToolButton::clicked, this, [this] { ShowPage(0); });
    connect(previous_, &QToolButton::clicked, this, [this] { ShowPage(page_ - 1); });
    connect(next_, &QToolButton::clicked, this, [this] { ShowPage(page_ + 1); });
    connect(last_, &QToolButton::clicked, this, [this] { ShowPage(PageCount() - 1); });
    connect(print_, &QToolButton::clicked, this, [this] { Print(); });
    connect(close_, &QToolButton::clicked, this, &QDialog::accept);
    connect(zoomBox_, &QComboBox::currentIndexChanged, this,
            [this](int index) { SetZoom(zoomBox_->itemData(index).toInt()); });

    auto* bar = new QHBoxLayout;
    for (QWidget* w :
         std::initializer_list<QWidget*>{first_, previous_, pageLabel_, next_, last_, zoomBox_})
        bar->addWidget(w);
    bar->addStretch(1);
    bar->addWidget(print_);
    bar->addWidget(close_);

    pageView_ = new QLabel;
    pageView_->setObjectName(QStringLiteral("PageView"));
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    // The scroll area takes ownership of the label. It does not resize its widget by itself, so
    // Repaint has to give the label the size of each new picture.
    scroll_->setWidget(pageView_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scroll_, 1);
    Translate(0);
}

// A language other than 1 gives English. The closing Repaint is needed because the page label's
// wording depends on the language too.
void TRepPreview::Translate(int language) {
    language_ = language;
    const bool french = language == 1;
    first_->setText(french ? tr("Première") : tr("First"));
    previous_->setText(french ? tr("Précédente") : tr("Previous"));
    next_->setText(french ? tr("Suivante") : tr("Next"));
    last_->setText(french ? tr("Dernière") : tr("Last"));
    print_->setText(french ? tr("Imprimer") : tr("Print"));
    close_->setText(french ? tr("Fermer") : tr("Close"));
    Repaint();
}

void TRepPreview::SetDocument(PageDocument document) {
    document_ = std::move(document);
    // The old index may lie past the end of the new document, so it is reset before Repaint uses
    // it to pick a page.
    page_ = 0;
    Repaint();
}

void TRepPreview::ShowPage(int index) {
    // With no pages the upper bound of the clamp would be -1, below the lower one, which
    // std::clamp does not allow. With three pages, an index of 7 becomes 2.
    if (PageCount() == 0) return;
    page_ = std::clamp(index, 0, PageCount() - 1);
    Repaint();
}

void TRepPreview::SetZoom(int percent) {
    zoom_ = percent;
    Repaint();
}

void TRepPreview::Repaint() {
    const bool french = language_ == 1;
    pageLabel_->setText((french ? tr("Page %1 de %2") : tr("Page %1 of %2"))
                            .arg(PageCount() ? page_ + 1 : 0)
                            .arg(PageCount()));
    // The label and the buttons are set before the check for an empty document, which therefore
    // reads "Page 0 of 0" with all four arrows disabled.
    first_->setEnabled(page_ > 0);
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < PageCount());
    last_->setEnabled(page_ + 1 < PageCount());
    if (PageCount() == 0) return;
    // The percentage becomes a factor for the renderer: 150 gives 1.5.
    const QImage image =
        ToImage(RenderPageImage(document_.pages[static_cast<size_t>(page_)], zoom_ / 100.0));
    pageView_->setPixmap(QPixmap::fromImage(image));
    pageView_->resize(image.size());
}

void TRepPreview::Print() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Zor Tidewell"));
    printer.setFromTo(1, PageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted) return;
    int from = printer.fromPage(), to = printer.toPage();
    // Qt reports 0 and 0 when the operator asks for all pages instead of a range.
    if (from == 0 && to == 0) {
        from = 1;
        to = PageCount();
    }
    QPainter painter;
    if (!painter.begin(&printer)) return;
    // Each page is drawn at the printer's resolution by the page renderer and laid on the paper
    // at its size, whatever margins the printer keeps.
    const double scale = printer.resolution() / 96.0;
    // The painter already stands on a first sheet after begin, so a new one is started only from
    // the second page of the range on. An upper bound past the document ends at its last page.
    for (int n = from; n <= to && n <= PageCount(); ++n) {
        if (n > from) printer.newPage();
        const PrintedPage& page = document_.pages[static_cast<size_t>(n - 1)];
        const QImage image = ToImage(RenderPageImage(page, scale));
        // The painter's origin is the corner of the printable area, not of the sheet. If that area
        // starts 100 dots in from the left edge, the picture is drawn at -100 and so begins at the
        // paper's edge.
        const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
        const QRectF pageRect = printer.pageRect(QPrinter::DevicePixel);
        painter.drawImage(QRectF(paper.left() - pageRect.left(), paper.top() - pageRect.top(),
                                 image.width(), image.height()),
                          image);
    }
    painter.end();
}

}  // namespace tw
