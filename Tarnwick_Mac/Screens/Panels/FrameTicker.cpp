/*
 * Drives a widget's animation from a timer paced to its screen's refresh rate.
 */
#include "Tarnwick_Mac/Screens/Panels/FrameTicker.h"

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
    connect(&m_timer, &QTimer::timeout, m_widget, qOverload<>(&QWidget::update));
}

void FrameTicker::setRunning(bool running)
{
    // A running timer keeps its interval; another screen's rate counts from the next start.
    if (running == m_timer.isActive())
        return;
    if (!running) {
        m_timer.stop();
        return;
    }
    const QScreen* screen = m_widget->screen();
    const double rate = screen && screen->refreshRate() > 1 ? screen->refreshRate() : 60.0;
    // 60 Hz gives 17 ms.
    m_timer.start(std::max(4, int(std::lround(1000.0 / rate))));
}

} // namespace tarnwick
