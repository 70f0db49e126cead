#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>
#include <functional>

class QWidget;

namespace tarnwick {

// Repaints a widget once per display frame while running; nothing runs while stopped.
class FrameTicker final : public QObject
{
    Q_OBJECT

public:
    explicit FrameTicker(QWidget* widget);

    void setRunning(bool running);
    bool isRunning() const { return m_timer.isActive(); }
    // At most `framesPerSecond` frames a second (0: the screen's rate), from the next frame on.
    void setMaxRate(int framesPerSecond);
    int interval() const { return m_timer.interval(); }
    // What each frame repaints, in the widget's coordinates; empty: all of it.
    void setArea(const QRect& area) { m_area = area; }
    QRect area() const { return m_area; }
    // Asked after each tick: a frame that would show the same picture as the last one is not repainted.
    // None: every frame is.
    void setRepaintsWhen(std::function<bool()> changed) { m_changed = std::move(changed); }

Q_SIGNALS:
    // Once per frame, before the repaint it asks for.
    void ticked();

private:
    int frameInterval() const;

    QWidget* m_widget;
    QTimer m_timer;
    int m_maxRate = 0;
    QRect m_area;
    std::function<bool()> m_changed;
};

} // namespace tarnwick
