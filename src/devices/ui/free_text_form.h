#pragma once

#include <QWidget>
#include <optional>
#include <string>

#include "data/competition.h"
#include "devices/scoreboard_content.h"
#include "platform/dialogs/ui.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace tw {

class PageFrame;
class TScbController;

// "Scoreboard Content Editor": twelve rows of forty characters typed a cell at a time, each row
// aligned at will, kept as named templates in the data folder's "Templates", sent to the
// scoreboard page or fetched back from it. Its template list is also the controller's.
class TFreeTextForm : public QWidget {
    Q_OBJECT

public:
    TFreeTextForm(PageFrame& frame, Competition& competition, Ui& ui, TScbController& controller,
                  QWidget* mainWindow);

    const ScoreboardContent& Content() const { return content_; }
    // The name of the selected template row ("None Found" when there is none).
    std::string SelectedName() const;
    // Rebuilds the template list and selects `name` (the first row when it is not there).
    void RefreshTemplates(const std::string& name);

    void ButtonAddClick();
    void ButtonSaveClick();
    void ButtonDeleteClick();
    void ButtonGetClick();
    void ButtonSendClick();
    void ButtonClearClick();
    void Align(RowAlignment alignment);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Translate(int language);
    void FormShow();
    void LoadTemplate(int row);
    void LoadRows(const std::string& fileText);
    ScoreboardContent::Rows RowTexts() const;
    // The grid shows the content and the cursor.
    void ShowContent();
    void ShowCursor();
    void GridScbSelectCell(int row, int column);
    std::filesystem::path TemplatesFolder() const;
    // The code page of the template names the list shows: the competition's.
    CodePage NameCodePage() const;
    // The file of the template of list row `row`; nothing for the "None Found" row.
    std::optional<std::filesystem::path> TemplateFile(int row) const;

    PageFrame& frame_;
    Competition& competition_;
    Ui& ui_;
    TScbController& controller_;
    ScoreboardContent content_;
    bool showing_ = false;  // the grid follows the content, not the operator

    QLabel* caption_;
    QTableWidget* gridScb_;
    QWidget* otherLanguage_;
    QPlainTextEdit* memoOtherLanguage_;
    QPushButton* left_;
    QPushButton* center_;
    QPushButton* right_;
    QTableWidget* gridTemplates_;
    QPushButton* add_;
    QPushButton* save_;
    QPushButton* delete_;
    QPushButton* refresh_;
    QPushButton* seeFiles_;
    QPushButton* get_;
    QPushButton* send_;
    QPushButton* clear_;
    QPushButton* close_;
};

}  // namespace tw
