#pragma once

#include "TarnwickCore/Clock.h"

#include <QWidget>
#include <functional>

namespace tarnwick {

class LivePulseModifier;

// The small status dot that pulses while something is live (a friend's running session); still when
// it is not. Painted from the theme's success colour at the theme's small spacing.
class LivePulseDot final : public QWidget
{
    Q_OBJECT

public:
    // `reducesMotion` as for LivePulseModifier.
    explicit LivePulseDot(
        const Clock& clock, std::function<bool()> reducesMotion = {}, QWidget* parent = nullptr);

    void setLive(bool live);
    bool isLive() const;
    LivePulseModifier& pulse() const { return *m_pulse; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    LivePulseModifier* m_pulse;
};

} // namespace tarnwick
