#pragma once

#include <QTimer>
#include <chrono>

// Stands for a panel animating on the main thread while a hide is timed: of every 16 ms frame, 12 ms are
// painting.
class BusyMainThread
{
public:
    explicit BusyMainThread(bool busy)
    {
        if (!busy)
            return;
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(12);
            while (std::chrono::steady_clock::now() < until) { }
        });
        m_timer.start(16);
    }

private:
    QTimer m_timer;
};
