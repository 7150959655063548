#pragma once

#include "data/competition.h"
#include "data/ui/page_captions.h"
#include "data/ui/store_page.h"
#include "platform/dialogs/ui.h"

class QCheckBox;
class QLineEdit;
class QTabBar;

namespace tw {

class StringGridView;
class TMainForm;

// The Officials page: the officials of the competition on the left, added, changed and deleted
// through the record editor; the timetable's events on the right, each opening the dialog that
// seats its officials.
class JudgesPage : public StorePage {
    Q_OBJECT

public:
    JudgesPage(TMainForm& frame, Competition& competition, Ui& ui, QWidget* parent = nullptr);

    void ShowStore() override;
    void Retranslate() override;
    void PageEntered() override;

    // The official of the row in GridJudges' tag; the add line adds one.
    void GridJudgesDblClick();
    // The officials of the event in GridJudgeEvents' tag.
    void GridJudgeEventsDblClick();

private:
    void ShowRows();
    void ShowJudges();
    void PartJudgesClick();

    TMainForm& frame_;
    Competition& competition_;
    Ui& ui_;
    QLineEdit* searchJudge_ = nullptr;
    QCheckBox* partJudges_ = nullptr;
    StringGridView* judges_ = nullptr;
    QTabBar* tabs_ = nullptr;
    StringGridView* events_ = nullptr;
    PageCaptions captions_;
};

}  // namespace tw
