#pragma once

#include <QTimer>
#include <filesystem>
#include <optional>

#include "entries/draw.h"
#include "entries/team_builder.h"
#include "platform/dialogs/ui.h"
#include "platform/dialogs/ui/dialog.h"

class QButtonGroup;
class QLabel;
class QPushButton;

namespace tw {

class StringGridModel;
class StringGridView;

// The draw window: the entries in random order, the start order they are drawn into one by
// one at the chosen pace, and the marks of those that must not swim first. A timer places each
// entry, so the window repaints between placements and never sleeps.
class TDrawForm : public Dialog {
    Q_OBJECT

public:
    TDrawForm(TeamBuilder& builder, Ui& ui, QWidget* parent);

    // Shows the window for the builder's list under `heading`; whether the draw was accepted.
    bool Perform(const QString& heading);
    ElectronicDraw& Draw() { return draw_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ButtonRandomizeClick();
    void PlaceNext();
    void Finish();
    void Refresh();
    void LayoutGrids();
    void WidenClubColumns();
    int PaceMilliseconds() const;

    TeamBuilder& builder_;
    Ui& ui_;
    ElectronicDraw draw_;
    QTimer randomTimer_;
    QTimer paceTimer_;
    QLabel* headerLabel_ = nullptr;
    QLabel* rNumber_ = nullptr;
    StringGridModel* entryModel_ = nullptr;
    StringGridModel* drawModel_ = nullptr;
    StringGridView* gridEntryList_ = nullptr;
    StringGridView* gridDraw_ = nullptr;
    QButtonGroup* drawSpeed_ = nullptr;
    QPushButton* buttonRandomize_ = nullptr;
    QPushButton* buttonOK_ = nullptr;
    QPushButton* buttonCancel_ = nullptr;
    QPushButton* buttonSaveDraw_ = nullptr;
};

// The draw file the operator chooses in the save (title "Save this Draw", the event's name
// proposed) or the open dialog ("Open/Restore a Draw"), both in "Exports\Draws".
std::optional<std::filesystem::path> ChooseDrawFile(QWidget* parent, TeamBuilder& builder,
                                                    bool save);

}  // namespace tw
