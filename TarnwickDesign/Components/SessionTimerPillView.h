#pragma once

#include "TarnwickCore/Clock.h"
#include "TarnwickDesign/Components/SessionTimerFormat.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace tarnwick {

class SessionTimerTextView;

// A full-width pill with an icon and the session's time over a track that fills toward the goal (the
// fill measures elapsed time in both directions). The track is redrawn every second while shown.
class SessionTimerPillView final : public QWidget
{
    Q_OBJECT
public:
    SessionTimerPillView(const Clock& clock, TimerFactory& timers, QDateTime startTime, int goalMinutes,
        SessionTimerCountDirection countDirection, bool showInfiniteIcon, QWidget* parent = nullptr);
    // No goal: counts up, no fill.
    static SessionTimerPillView* openEnded(const Clock& clock, TimerFactory& timers, QDateTime startTime,
        bool showInfiniteIcon, QWidget* parent = nullptr);

    // The share of the width the fill covers now (0 without a fill).
    double fillFraction() const;
    SessionTimerTextView* textView() const { return m_text; }
    bool showsInfiniteIcon() const { return m_showInfiniteIcon; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    SessionTimerPillView(const Clock& clock, TimerFactory& timers, QDateTime startTime,
        std::optional<int> goalMinutes, SessionTimerCountDirection countDirection, bool showInfiniteIcon,
        QWidget* parent);
    void applyTheme();

    const Clock& m_clock;
    std::unique_ptr<RepeatingTimer> m_timer;
    SessionTimerFormat m_format;
    bool m_showInfiniteIcon;
    QWidget* m_icon = nullptr;
    SessionTimerTextView* m_text = nullptr;
};

} // namespace tarnwick
