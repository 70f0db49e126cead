#pragma once

#include "TarnwickCore/Clock.h"
#include "TarnwickDesign/Components/SessionTimerFormat.h"
#include "TarnwickDesign/ThemeColours.h"

#include <QFont>
#include <QWidget>
#include <memory>
#include <optional>

namespace tarnwick {

// The time text of a running session, elapsed or remaining, refreshed while shown: every second within
// the first (counting up) or last (counting down) hour, every minute otherwise; "Finished" when the
// time is up. Digits keep one width. Set its font with Typography::apply; the goal part (from " / " on)
// can take a font of its own.
class SessionTimerTextView final : public QWidget
{
    Q_OBJECT
public:
    SessionTimerTextView(const Clock& clock, TimerFactory& timers, QDateTime startTime,
        std::optional<int> goalMinutes, SessionTimerCountDirection countDirection,
        std::optional<QFont> goalFont = std::nullopt, QWidget* parent = nullptr);
    // A session without a goal, counting up.
    static SessionTimerTextView* openEnded(
        const Clock& clock, TimerFactory& timers, QDateTime startTime, QWidget* parent = nullptr);

    const SessionTimerFormat& format() const { return m_format; }
    void setSession(
        QDateTime startTime, std::optional<int> goalMinutes, SessionTimerCountDirection direction);
    void setColour(ColourToken colour);

    // What the view shows now, and the refresh interval it runs (0 while hidden).
    QString text() const { return m_text; }
    int refreshIntervalSeconds() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    QFont goalPartFont() const;

    const Clock& m_clock;
    std::unique_ptr<RepeatingTimer> m_timer;
    SessionTimerFormat m_format;
    std::optional<QFont> m_goalFont;
    ColourToken m_colour = TARNWICK_COLOUR(ds.text.primary);
    QString m_text;
    int m_interval = 0;
};

} // namespace tarnwick
