#pragma once

#include <QAbstractButton>

class QMenu;

namespace tarnwick {

class CalendarViewModel;

// The pill in the calendar page's header that opens the calendars menu: connect the calendars (or say
// where to make them reachable), choose which calendars show their events, and switch events on or
// off as a whole. The menu is built afresh from the model's state each time it opens; the choice goes
// to the model, whose event service keeps it.
class CalendarCalendarsMenu final : public QAbstractButton
{
    Q_OBJECT
public:
    explicit CalendarCalendarsMenu(CalendarViewModel& model, QWidget* parent = nullptr);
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
    QMenu* m_menu;
};

} // namespace tarnwick
