#pragma once

#include "TarnwickApp/Calendar/CalendarDay.h"
#include "TarnwickApp/Calendar/CalendarViewModel.h"

#include <QAbstractButton>
#include <QWidget>
#include <functional>

namespace tarnwick {

class SettingsCardView;

// One row of the agenda: the item's times, tile, title, detail and status, as a plain button.
class CalendarAgendaRow final : public QAbstractButton
{
    Q_OBJECT
public:
    CalendarAgendaRow(
        const CalendarItem& item, const QDateTime& now, bool showsDivider, QWidget* parent = nullptr);

    const CalendarItem& item() const { return m_item; }
    bool showsDivider() const { return m_showsDivider; }
    // The row's opacity: dimmed while a schedule is hovered, washed out when missed or skipped.
    double rowOpacity() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    CalendarItem m_item;
    QDateTime m_now;
    bool m_showsDivider;
    bool m_hovering = false;
};

// The card under the timeline that lists the day's timed items in time order.
class CalendarAgendaView final : public QWidget
{
    Q_OBJECT
public:
    using Actions = std::function<QList<CalendarAction>(const CalendarItem&)>;

    explicit CalendarAgendaView(QWidget* parent = nullptr);

    void setActions(Actions actions) { m_actions = std::move(actions); }
    void render(const CalendarDay& day, const QDateTime& now);
    QList<CalendarAgendaRow*> rows() const { return m_rows; }

Q_SIGNALS:
    void openRequested(const tarnwick::CalendarItem& item);

private:
    SettingsCardView* m_card;
    QWidget* m_list;
    Actions m_actions;
    QList<CalendarAgendaRow*> m_rows;
    QList<CalendarItem> m_shown;
    QDateTime m_shownNow;
};

} // namespace tarnwick
