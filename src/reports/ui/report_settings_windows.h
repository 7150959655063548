#pragma once

#include <array>

#include "data/competition.h"
#include "platform/dialogs/ui.h"
#include "platform/dialogs/ui/dialog.h"
#include "reports/report_forms.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace tw {

// The letterhead builder: the heading style of the reports (no graphics, two logos, two logos
// and a banner), the picture of each of the six slots and the footer switch. Every click is a
// change of the settings at once; there is nothing to cancel.
class THeadingsForm : public Dialog {
    Q_OBJECT

public:
    THeadingsForm(MainFormStore& store, ReportForms& forms, Ui& ui, QWidget* parent = nullptr);

    // Shows the settings as they are and tells the page frame to lay the logos out again.
    void Open();
    void Translate(int language);
    // Whether a setting changed since Open.
    bool Changed() const { return changed_; }

    // The picture dialog of a slot (1 to 6) gave `chosen`, or nothing when cancelled.
    void PictureChosen(int slot, const std::optional<std::string>& chosen);

private:
    QWidget* BuildStyleTab(int style);
    QWidget* Slot(int slot);
    void StyleClicked(int style, bool checked);
    void ShowStyle();
    void ShowPicture(int slot, const std::shared_ptr<const Bitmap>& picture);
    void ChoosePicture(int slot);

    MainFormStore& store_;
    ReportForms& forms_;
    Ui& ui_;
    bool changed_ = false;
    bool settingBoxes_ = false;
    QTabWidget* tabs_ = nullptr;
    std::array<QCheckBox*, 3> styleBoxes_{};
    QCheckBox* styleFooter_ = nullptr;
    std::array<QLabel*, 6> previews_{};
    std::array<QPushButton*, 6> pictureButtons_{};
    std::array<QLabel*, 3> meetNames_{};
    std::array<QLabel*, 3> reportNames_{};
    QLabel* noGraphics_ = nullptr;
    std::array<QLabel*, 2> stretched_{};
    QPushButton* close_ = nullptr;
};

// The signature window: for each report of the Reports page's first two lists, whether its
// footer carries the signature line. The ticks are the settings, effective at once.
class TSignatureListForm : public Dialog {
    Q_OBJECT

public:
    TSignatureListForm(MainFormStore& store, QWidget* parent = nullptr);

    // Fills the two lists with the report lists' texts in `language` and the stored ticks.
    void Open(int language);
    void Translate(int language);
    bool Changed() const { return changed_; }

private:
    MainFormStore& store_;
    bool changed_ = false;
    QLabel* label_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    std::array<QListWidget*, 2> lists_{};
};

}  // namespace tw
