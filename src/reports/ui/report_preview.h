#pragma once

#include "platform/dialogs/ui/dialog.h"
#include "platform/pages/page_model.h"

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace tw {

// The modal preview of a report: its pages one at a time, zoomed, turned with the arrows, and
// printed through the system's print dialog. The pages are drawn by the same renderer as the
// PDF, so what is printed is what the PDF holds.
class TRepPreview : public Dialog {
    Q_OBJECT

public:
    explicit TRepPreview(QWidget* parent = nullptr);

    // The pages to show; the first page is shown.
    void SetDocument(PageDocument document);
    int PageIndex() const { return page_; }
    int PageCount() const { return static_cast<int>(document_.pages.size()); }
    void ShowPage(int index);
    // The zoom in percent of the page's size at 96 pixels an inch.
    void SetZoom(int percent);

    // Captions in the interface language (0 English, 1 French).
    void Translate(int language);

private:
    void Print();
    void Repaint();

    PageDocument document_;
    int page_ = 0;
    int zoom_ = 100;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageView_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    QToolButton* first_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QToolButton* last_ = nullptr;
    QToolButton* print_ = nullptr;
    QToolButton* close_ = nullptr;
    int language_ = 0;
};

}  // namespace tw
