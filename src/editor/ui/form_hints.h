#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/ui/dialog.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace tw {

// The help-and-choice dialog: one small modal window whose pages show a help text or offer a
// choice of options. A caller selects a page by its number (HintPage), sets the caption, shows
// the window and reads the page's choice afterwards, whichever button closed it. Made once, it
// keeps every page's choice between showings: the first option of each page at the start.
class TFormHints : public Dialog {
    Q_OBJECT

public:
    explicit TFormHints(QWidget* parent = nullptr);

    // The window on page `page` under `caption` (windows-1252); Accepted on OK.
    int ShowPage(int page, std::string_view caption);
    // The option checked on a choice page, from 0; on the score-preferences page `group` 1 is
    // the routines' pair. -1 for a page without options.
    int Choice(int page, int group = 0) const;
    void SetChoice(int page, int index, int group = 0);
    // The items of a radio-group page (figure, judge or figures-judge import).
    void SetItems(int page, const std::vector<std::string>& items);

    // The window's own texts are English whatever the interface language; the language
    // dictionary may give others.
    void TranslateCaptions(int) {}

private:
    QWidget* AddPage(int page, const char* name);
    QButtonGroup* OptionPage(int page, const char* name, const char* title, const char* box,
                             std::initializer_list<const char*> choices);
    QButtonGroup* RadioGroupPage(int page, const char* name, const char* title,
                                 const std::vector<std::string>& items);
    void HelpPage(int page, const char* name, std::initializer_list<std::string_view> labels,
                  std::initializer_list<std::string_view> texts);
    void PreferencesPage();
    // The options of a page; the preferences page's routine pair is `group` 1.
    QButtonGroup* Options(int page, int group) const;

    QStackedWidget* notebook_ = nullptr;
    // Each page's options; the preferences page has a second group.
    std::array<QButtonGroup*, 23> choices_{};
    QButtonGroup* routinePreferences_ = nullptr;
    std::array<QGroupBox*, 23> groupBoxes_{};
};

}  // namespace tw
