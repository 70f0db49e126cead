#pragma once

#include <QAbstractButton>

class QMenu;

namespace tarnwick {

class CalendarEventService;
class CalendarViewModel;

// The pill in the calendar page's header that opens the calendars menu: connect the calendars (or say
// where to make them reachable), choose which calendars show their events, and switch events on or
// off as a whole. The menu is built afresh from the event service each time it opens; the choice is
// the event service's, which keeps it.
class CalendarCalendarsMenu final : public QAbstractButton
{
    Q_OBJECT
public:
    CalendarCalendarsMenu(CalendarViewModel& model, CalendarEventService& events, QWidget* parent = nullptr);
    ~CalendarCalendarsMenu() override;

    // The menu as it stands now (rebuilt; the same object every time).
    QMenu* menu();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void open();

    CalendarViewModel& m_model;
    CalendarEventService& m_events;
    QMenu* m_menu;
};

} // namespace tarnwick
