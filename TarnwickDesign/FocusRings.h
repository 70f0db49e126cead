#pragma once

#include <QObject>

namespace tarnwick {

// Whether focus rings show, program-wide: after a key press they do, after a press of the pointer they
// do not. A click still moves the focus, as in other desktop programs, but draws no ring; the next key
// brings the ring back on whatever holds the focus. Main thread.
class FocusRings final : public QObject
{
    Q_OBJECT
public:
    // Watches the program's input from now on. Idempotent; ThemeProxyStyle::install calls it.
    static void install();
    // True until the first press of the pointer, so a window opened from the keyboard shows its focus.
    static bool shown();
    static void setShown(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace tarnwick
