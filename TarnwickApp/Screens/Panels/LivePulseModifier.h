#pragma once

#include "TarnwickCore/Clock.h"

#include <QDateTime>
#include <QObject>
#include <functional>

class QGraphicsOpacityEffect;
class QWidget;

namespace tarnwick {

class FrameTicker;

// Makes a small widget breathe, as the mark of something live right now: while the widget is shown and
// the pulse is on, its opacity falls to 0.3 and rises back to 1 every 1.8 s, from the moment it came on
// screen. With reduced motion, or with the pulse off, it stands still at full opacity and no frame
// work runs. A child of the widget it modifies. Main thread.
class LivePulseModifier final : public QObject
{
    Q_OBJECT

public:
    // `reducesMotion` answers whether motion is reduced; empty: the desktop's preference. A change of
    // that preference is followed at once either way.
    LivePulseModifier(QWidget& target, const Clock& clock, std::function<bool()> reducesMotion = {});

    // Pulses only while on (on from the start): a status dot pulses while its person is live.
    void setOn(bool on);
    bool isOn() const { return m_on; }
    // The opacity the widget is drawn at now.
    double opacity() const;
    // Frames are being drawn.
    bool isRunning() const;
    // Draws the widget at the opacity of now; every frame does.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool shouldRun() const;
    void restart();

    QWidget& m_target;
    const Clock& m_clock;
    std::function<bool()> m_reducesMotion;
    QGraphicsOpacityEffect* m_effect;
    FrameTicker* m_ticker;
    QDateTime m_startedAt;
    bool m_on = true;
};

} // namespace tarnwick
