#pragma once

#include <QMainWindow>
#include <filesystem>
#include <optional>
#include <string>

#include "cardeditor/edition.h"
#include "cardeditor/rule_tables.h"
#include "platform/dialogs/ui.h"

class QLabel;

namespace tw::cardeditor {

// The coach-card editor's main window: the element grid of one card and its editor row.
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // `cardArgument` is the program's one argument: a coach-card workbook's path or "NEW";
    // nothing restores the card of the last run. The rule files are read from `programFolder`.
    TMainForm(const Edition& edition, std::optional<std::string> cardArgument, Ui& ui,
              std::filesystem::path programFolder, QWidget* parent = nullptr);

    const std::optional<std::string>& CardArgument() const { return cardArgument_; }
    // The rule tables the start-up read; empty until then, and when it could not.
    const CardRules& Rules() const { return rules_; }
    bool StartUpDone() const { return startUpDone_; }

signals:
    void StartUpFinished();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The start-up proper, once the empty window has been painted: the rule files first.
    void Timer1Timer();

    const Edition& edition_;
    std::optional<std::string> cardArgument_;
    Ui& ui_;
    std::filesystem::path programFolder_;
    CardRules rules_;
    bool startUpArmed_ = false;
    bool startUpDone_ = false;
    QLabel* statusVersion_ = nullptr;
};

}  // namespace tw::cardeditor
