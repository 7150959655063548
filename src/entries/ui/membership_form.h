#pragma once

#include <array>
#include <functional>

#include "data/competition.h"
#include "data/ui/page_captions.h"
#include "entries/membership_records.h"
#include "entries/membership_registry.h"
#include "platform/dialogs/ui.h"
#include "platform/dialogs/ui/dialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace tw {

class StringGridModel;
class StringGridView;
class TEditorForm;

// "Who's Here?": the clubs, swimmers and coaches of the member lists side by side, the members
// of the chosen club, who takes part and in which event types. Made once, shown modally; every
// change is made in the membership store at once. Its logic is MembershipRegistry's and the
// record flows'; the window draws the lists and passes on the presses.
class TMembershipForm : public Dialog, private MemberDialogs {
    Q_OBJECT

public:
    TMembershipForm(Competition& competition, Ui& ui, std::function<TEditorForm&()> editor,
                    QWidget* parent = nullptr);

    MembershipRegistry& Registry() { return registry_; }
    void TranslateCaptions(int language);

    // The list views, for the window's own tests.
    StringGridView& View(MemberList list) const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Panel {
        MemberList list;
        StringGridModel* model = nullptr;
        StringGridView* view = nullptr;
        QLineEdit* search = nullptr;
        QCheckBox* filter = nullptr;
    };

    QWidget* BuildPanel(Panel& panel, Caption title, const char* search, const char* filter,
                        Caption filterCaption, std::array<const char*, 3> buttons,
                        std::array<std::function<void()>, 3> clicks);
    void FormShow();
    void LayoutGrids();
    void WidenNames();
    void SetHeadings();
    // The lists shown again from the store after a change, each at its current row.
    void Refresh();
    // Runs a command of the window; the lists are shown again afterwards.
    void Run(const std::function<void()>& command);
    void MouseDown(MemberList list, int row, int col);
    void DoubleClick(MemberList list);
    void MouseMove(MemberList list, QWidget* over, int row, int col, QPoint global);
    Panel& PanelOf(MemberList list);
    const Panel* PanelWatching(QObject* watched) const;

    std::optional<ClubFields> EditClub(const ClubFields& club) override;
    std::optional<SwimmerFields> EditSwimmer(const SwimmerFields& swimmer) override;
    std::optional<SwimmerFields> EditCoach(const SwimmerFields& coach, bool adding) override;

    Competition& competition_;
    Ui& ui_;
    std::function<TEditorForm&()> editor_;
    MembershipRegistry registry_;
    PageCaptions captions_;
    int language_ = 0;
    bool refreshing_ = false;
    std::array<Panel, 3> panels_{};
    QWidget* clubPanel_ = nullptr;
    QWidget* coachPanel_ = nullptr;
};

}  // namespace tw
