#pragma once

#include <QObject>
#include <memory>

namespace tarnwick {

class RepeatingTimer;
class TimerFactory;

// Lets text carets stop blinking once the user has left the keyboard and the pointer alone for a while,
// as desktop toolkits do: a sign-in popup left open for hours otherwise repaints its field twice a second.
// The caret then stands still, drawn; the next key, click or focus change makes it blink again. One per
// application, watching every event of it. Main thread.
class CaretBlinkRest final : public QObject
{
    Q_OBJECT

public:
    static constexpr int restAfterMs = 10000;

    explicit CaretBlinkRest(TimerFactory& timers, QObject* parent = nullptr);
    ~CaretBlinkRest() override;

    bool isResting() const { return m_restingFlashTime > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void wake();
    void rest();

    std::unique_ptr<RepeatingTimer> m_timer;
    int m_restingFlashTime = 0; // the blink put aside while resting
};

} // namespace tarnwick
