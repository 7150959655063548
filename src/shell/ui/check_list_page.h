#pragma once

#include <QCalendarWidget>
#include <map>
#include <utility>

#include "data/competition.h"
#include "data/ui/page_captions.h"
#include "data/ui/store_page.h"
#include "platform/shell/shell.h"
#include "shell/check_list.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tw {

class StringGridModel;
class StringGridView;
class TMainForm;

// The month calendar of the Check List page: each marked day is coloured by its groups, and its
// captions show when the mouse rests on it.
class TaskCalendar : public QCalendarWidget {
    Q_OBJECT

public:
    explicit TaskCalendar(QWidget* parent = nullptr);

    // Month and day names, and the first day of the week, of the interface language.
    void SetLanguage(QLocale::Language language);

    void SetMarks(CalendarMarks marks);
    // The captions of the day's marks, one a line; empty for a day without marks.
    QString MarkCaptions(QDate date) const;

protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CalendarMarks marks_;
    // Where each day was drawn last, by the cell's corner, for the captions under the mouse.
    mutable std::map<std::pair<int, int>, std::pair<QRect, QDate>> drawnDays_;
};

// The Check List page: the competition's name lines, pool and location, the organising tasks
// and the calendar they are marked on.
class CheckListPage : public StorePage {
    Q_OBJECT

public:
    CheckListPage(TMainForm& frame, Competition& competition, Shell& shell,
                  QWidget* parent = nullptr);

    void ShowStore() override;
    void Retranslate() override;

    // Marks the tasks and the competition's days on the calendar, which shows the current month.
    void MarkCalendarDates();
    // Opens the task of the row in the grid's tag: the add line adds one.
    void GridCheckListDblClick();

private:
    QWidget* BuildNameFields();
    QWidget* BuildTaskGrid();
    QWidget* BuildCalendarColumn();
    void GridCheckListSelectCell(int row);

    TMainForm& frame_;
    Competition& competition_;
    Shell& shell_;

    QLineEdit* compNameEdit1_ = nullptr;
    QLineEdit* compNameEdit2_ = nullptr;
    QLineEdit* compNamePool_ = nullptr;
    QLineEdit* compNameLocation_ = nullptr;
    StringGridView* gridCheckList_ = nullptr;
    StringGridModel* model_ = nullptr;
    TaskCalendar* calendarEvent_ = nullptr;
    PageCaptions captions_;
};

}  // namespace tw
