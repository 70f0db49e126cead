#pragma once

#include "TarnwickApp/Screens/Calendar/CalendarTimelineCanvas.h"

#include <QWidget>

namespace tarnwick {

class SettingsCardView;
class ThemedLabel;

// The timeline card of the day view: the empty-day message, the all-day chips and the painted rows.
class CalendarTimelineView final : public QWidget
{
    Q_OBJECT
public:
    explicit CalendarTimelineView(QWidget* parent = nullptr);

    void render(const CalendarDay& day, const QDateTime& now, const CalendarEventsRow& eventsRow);
    void setDraggable(CalendarTimelineCanvas::Draggable draggable);
    void setActions(CalendarTimelineCanvas::Actions actions);

    CalendarTimelineCanvas* canvas() const { return m_canvas; }
    SettingsCardView* card() const { return m_card; }

private:
    void rebuildChips(const CalendarDay& day, const QDateTime& now);

    SettingsCardView* m_card;
    ThemedLabel* m_empty;
    QWidget* m_chips;
    CalendarTimelineCanvas* m_canvas;
    CalendarTimelineCanvas::Actions m_actions;
    QList<CalendarItem> m_shownChips;
};

} // namespace tarnwick
