/*
 * Rests and wakes the blink through the one cursor flash time in QStyleHints: rest() puts the
 * current value aside and sets 0, wake() restores it and restarts the countdown. The value put
 * aside doubles as the resting flag.
 */
#include "TarnwickApp/Screens/App/CaretBlinkRest.h"

#include "TarnwickCore/Clock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>

namespace tarnwick {

CaretBlinkRest::CaretBlinkRest(TimerFactory& timers, QObject* parent)
    : QObject(parent)
    , m_timer(timers.makeTimer())
{
    QCoreApplication::instance()->installEventFilter(this);
    wake();
}

// The flash time outlives this object, so a rest still in force is undone here.
CaretBlinkRest::~CaretBlinkRest()
{
    if (isResting())
        QGuiApplication::styleHints()->setCursorFlashTime(m_restingFlashTime);
}

bool CaretBlinkRest::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
        wake();
        break;
    default:
        break;
    }
    // The event goes on to its receiver; it is only observed.
    return QObject::eventFilter(watched, event);
}

void CaretBlinkRest::wake()
{
    if (isResting()) {
        // Fields with focus start blinking again from a drawn caret.
        QGuiApplication::styleHints()->setCursorFlashTime(m_restingFlashTime);
        m_restingFlashTime = 0;
    }
    m_timer->start(restAfterMs, [this] { rest(); });
}

void CaretBlinkRest::rest()
{
    // The timer repeats, and one rest per countdown is enough.
    m_timer->stop();
    QStyleHints* hints = QGuiApplication::styleHints();
    if (hints->cursorFlashTime() <= 0)
        return; // the desktop asks for no blinking anyway
    m_restingFlashTime = hints->cursorFlashTime();
    hints->setCursorFlashTime(0);
}

} // namespace tarnwick
