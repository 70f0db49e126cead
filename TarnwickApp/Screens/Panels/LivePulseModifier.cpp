/*
 * Fades a widget through a graphics effect whose opacity is worked out from the time since the
 * pulse began. Switching on or off, showing, hiding and a changed motion preference all lead to
 * restart, which sets the start time and the ticker; each tick then only calls refresh.
 */
#include "TarnwickApp/Screens/Panels/LivePulseModifier.h"

#include "TarnwickApp/Screens/Panels/FrameTicker.h"
#include "TarnwickApp/Screens/Panels/Motion.h"
#include "TarnwickDesign/Components/MotionPreference.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace tarnwick {

LivePulseModifier::LivePulseModifier(QWidget& target, const Clock& clock, std::function<bool()> reducesMotion)
    : QObject(&target)
    , m_target(target)
    , m_clock(clock)
    , m_reducesMotion(reducesMotion ? std::move(reducesMotion)
                                    : [] { return MotionPreference::instance().reducedMotion(); })
    , m_effect(new QGraphicsOpacityEffect(&target))
    , m_ticker(new FrameTicker(&target))
{
    // The widget takes ownership of the effect and deletes one set on it earlier.
    m_target.setGraphicsEffect(m_effect);
    m_target.installEventFilter(this);
    connect(m_ticker, &FrameTicker::ticked, this, &LivePulseModifier::refresh);
    connect(&MotionPreference::instance(), &MotionPreference::reducedMotionChanged, this,
        &LivePulseModifier::restart);
    restart();
}

void LivePulseModifier::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    restart();
}

bool LivePulseModifier::shouldRun() const
{
    return m_on && m_target.isVisible() && !m_reducesMotion();
}

bool LivePulseModifier::isRunning() const
{
    return m_ticker->isRunning();
}

double LivePulseModifier::opacity() const
{
    if (!shouldRun() || !m_startedAt.isValid())
        return 1.0;
    // A clock set back would give a negative age; it counts as zero.
    const double seconds = std::max<qint64>(0, m_startedAt.msecsTo(m_clock.now())) / 1000.0;
    return motion::livePulseOpacity(seconds, false);
}

bool LivePulseModifier::eventFilter(QObject* watched, QEvent* event)
{
    // Qt has already updated isVisible when these events arrive, so shouldRun sees the new state.
    if (watched == &m_target && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        restart();
    return QObject::eventFilter(watched, event);
}

void LivePulseModifier::restart()
{
    // Each appearance starts the breath at full opacity.
    m_startedAt = shouldRun() ? m_clock.now() : QDateTime();
    m_ticker->setRunning(shouldRun());
    // Comes after setRunning, because refresh reads isRunning to decide whether the effect stays
    // enabled.
    refresh();
}

void LivePulseModifier::refresh()
{
    const double value = opacity();
    // A still widget is drawn directly, without the effect's off-screen pass.
    m_effect->setEnabled(value < 1.0 || isRunning());
    m_effect->setOpacity(value);
}

} // namespace tarnwick
