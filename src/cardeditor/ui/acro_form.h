#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "cardeditor/acro_builder.h"
#include "cardeditor/pickers.h"
#include "platform/dialogs/ui/dialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace tw::cardeditor {

// The acrobatic picker ("Select an Acrobatic or build your own : "): the pair acrobatics with
// their pictures in a duet event, otherwise "Build My Own", one choice per movement kind of the
// acrobatic group, which composes the code and values it. Edition 2 lists the group's
// catalogued acrobatics beside the builder.
class TFormAcro : public Dialog {
    Q_OBJECT

public:
    TFormAcro(const CardRules& rules, std::filesystem::path programFolder,
              QWidget* parent = nullptr);

    // Opens for the editor row's BASE MARK and DECLARED DIFFICULTY; true on OK.
    bool Pick(const std::string& baseMark, const std::string& declared, bool pairEvent);

    // After OK: the pair acrobatic chosen, or the code built (with its group's letter).
    std::string PairCode() const;
    std::string BuiltCode() const;
    const AcroBuilder& Builder() const { return builder_; }

private:
    void FillList();
    void FillCombos();
    void ShowBuilt();
    void ShowAcroRow(int row);
    void ComboChanged(int k, int item);
    void ListRowChosen(int row);
    void OrderChanged(AcrobaticOrder order);

    const CardRules& rules_;
    std::filesystem::path programFolder_;
    AcroBuilder builder_;
    bool pairEvent_ = false;
    bool busy_ = false;
    AcrobaticList list_;
    AcrobaticOrder order_ = AcrobaticOrder::Code;

    QTableWidget* listAcros_ = nullptr;
    QLabel* image1_ = nullptr;
    QGroupBox* searchBox_ = nullptr;
    QLineEdit* searchEdit_ = nullptr;
    QGroupBox* searchOrder_ = nullptr;
    QRadioButton* orderCode_ = nullptr;
    QGroupBox* groupBuild_ = nullptr;
    std::array<QLabel*, AcroBuilder::kCombos> buildCodes_{};
    std::array<QComboBox*, AcroBuilder::kCombos> buildLists_{};
    QLineEdit* editBM_ = nullptr;
    QLineEdit* editDD_ = nullptr;
    QTableWidget* gridDefinition_ = nullptr;
    QLabel* labelDesc_ = nullptr;
};

}  // namespace tw::cardeditor
