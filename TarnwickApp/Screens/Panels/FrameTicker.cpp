/*
 * Drives a widget's animation from a timer set to the screen's frame time: each timeout emits
 * ticked(), then asks for a repaint of the chosen area unless the callback reports no change.
 */
#include "TarnwickApp/Screens/Panels/FrameTicker.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace tarnwick {

FrameTicker::FrameTicker(QWidget* widget)
    : QObject(widget)
    , m_widget(widget)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &FrameTicker::ticked);
    // Connected after ticked(), and Qt calls slots in connection order, so m_changed sees what
    // directly connected listeners have just updated.
    connect(&m_timer, &QTimer::timeout, m_widget, [this] {
        if (m_changed && !m_changed())
            return;
        if (m_area.isEmpty())
            m_widget->update();
        else
            m_widget->update(m_area);
    });
}

int FrameTicker::frameInterval() const
{
    const QScreen* screen = m_widget->screen();
    double rate = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
    if (m_maxRate > 0)
        rate = std::min(rate, double(m_maxRate));
    // Whole milliseconds: 60 Hz gives 17, 144 Hz gives 7, and anything past 250 Hz stays at 4.
    return std::max(4, int(std::lround(1000.0 / rate)));
}

void FrameTicker::setMaxRate(int framesPerSecond)
{
    if (framesPerSecond == m_maxRate)
        return;
    m_maxRate = framesPerSecond;
    if (m_timer.isActive())
        m_timer.setInterval(frameInterval());
}

void FrameTicker::setRunning(bool running)
{
    if (running == m_timer.isActive())
        return;
    if (!running) {
        m_timer.stop();
        return;
    }
    m_timer.start(frameInterval());
}

} // namespace tarnwick
