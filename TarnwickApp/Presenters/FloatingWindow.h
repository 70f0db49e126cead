#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

namespace tarnwick {

// A borderless window above every other window that never takes the focus or activates this program;
// panels only order it in and out and fade it. Main thread.
class FloatingWindow
{
public:
    virtual ~FloatingWindow() = default;

    virtual QSize size() const = 0;
    virtual bool isOnScreen() const = 0;
    virtual double alpha() const = 0;
    // Stops a running fade.
    virtual void setAlpha(double alpha) = 0;
    virtual void setFrame(const QRect& frame) = 0;
    virtual void moveTo(const QPoint& topLeft) = 0;
    // Brings the window to the front without activating the program.
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
    // Animates the alpha to `target`; `done` runs once the fade has finished. A newer fade or setAlpha
    // replaces a running one, whose `done` then never runs.
    virtual void fadeTo(double target, int durationMs, std::function<void()> done = {}) = 0;
};

} // namespace tarnwick
