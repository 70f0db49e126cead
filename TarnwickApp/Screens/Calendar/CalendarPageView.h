#pragma once

#include "TarnwickApp/Calendar/CalendarMode.h"
#include "TarnwickApp/Calendar/CalendarViewModel.h"

#include <QDateTime>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QBoxLayout;
class QScrollArea;

namespace tarnwick {

class ButtonView;
class CalendarCalendarsMenu;
class CalendarDayView;
class CalendarWeekView;
class NoticeLineView;
class SelectorView;
class ThemedLabel;

// The Calendar page: a header with the day or week navigation within two weeks of today, the title,
// the day/week selector (remembered), the calendars menu and the new-schedule button, a line when the
// calendars' events cannot show, and the day or week view under it. It tells the model when it is on
// screen, which then moves its time on each minute and loads again when its reload key moves.
class CalendarPageView final : public QWidget
{
    Q_OBJECT
public:
    explicit CalendarPageView(CalendarViewModel& model, QWidget* parent = nullptr);
    ~CalendarPageView() override;

    CalendarMode mode() const;
    const QDateTime& now() const;
    // Whether the header sits in one row (it takes two when the page is too narrow).
    bool headerInOneRow() const { return m_oneRow; }

    CalendarDayView* dayView() const { return m_dayView; }
    CalendarWeekView* weekView() const { return m_weekView; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The header; the day and week views follow the model themselves.
    void render(const CalendarViewModel::State& state);
    void arrangeHeader(bool oneRow);
    void fitHeader();
    void sizeSelector();
    void fitTools();
    int oneRowWidth() const;

    CalendarViewModel& m_model;
    // The model may go before the page (the gallery's rig, a closed window's routes).
    QPointer<CalendarViewModel> m_modelAlive;
    bool m_oneRow = true;

    QScrollArea* m_scroll = nullptr;
    QWidget* m_header;
    QBoxLayout* m_firstRow;
    QBoxLayout* m_secondRow;
    QWidget* m_tools;
    QLayout* m_toolsWrap;
    QAbstractButton* m_previous;
    ButtonView* m_today;
    QAbstractButton* m_next;
    QWidget* m_navigation;
    ThemedLabel* m_title;
    SelectorView* m_selector;
    CalendarCalendarsMenu* m_menu;
    ButtonView* m_newSchedule;
    ButtonView* m_newGroup;
    NoticeLineView* m_accessLine;
    CalendarDayView* m_dayView;
    CalendarWeekView* m_weekView;
};

} // namespace tarnwick
