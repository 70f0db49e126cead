#pragma once

#include "Tarnwick_Mac/Sessions/LockSession.h"

#include <QDateTime>
#include <QWidget>
#include <memory>

namespace tarnwick {

class ButtonView;
class Clock;
class RepeatingTimer;
class SessionsViewModel;
class TimerFactory;

// The progress ring of a running session with the mascot in it; the arc grows clockwise from the top
// toward the goal and is redrawn every second while shown. An open-ended session shows the track alone.
class SessionRingView final : public QWidget
{
    Q_OBJECT
public:
    SessionRingView(const Clock& clock, TimerFactory& timers, QDateTime startTime,
        std::optional<int> goalMinutes, int size, int lineWidth, QWidget* parent = nullptr);

    // The share of the ring drawn at `now`, 0 to 1; nothing without a goal.
    static std::optional<double> progress(
        const QDateTime& startTime, std::optional<int> goalMinutes, const QDateTime& now);
    std::optional<double> progressNow() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    const Clock& m_clock;
    std::unique_ptr<RepeatingTimer> m_timer;
    QDateTime m_start;
    std::optional<int> m_goal;
    int m_lineWidth;
};

// The large card of the running session: what is locked, the ring, the timer, the planned end and the
// one button that may end it (Unlock, End Early, or for a strict session Emergency Exit).
class ActiveSessionCardView final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int appsShown = 8;
    static constexpr int websitesShown = 4;
    static constexpr double cornerRadius = 20;

    ActiveSessionCardView(const LockSession& session, SessionsViewModel& viewModel, int ringSize,
        int ringWidth, QWidget* parent = nullptr);

    const LockSession& session() const { return m_session; }
    ButtonView* endButton() const { return m_button; }
    // Apps and websites beyond those shown.
    static int overflowCount(const LockSession& session);

Q_SIGNALS:
    // Unlock or End Early.
    void endClicked();
    void emergencyExitClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildBody(SessionsViewModel& viewModel, int ringSize, int ringWidth);
    void applyTheme();

    LockSession m_session;
    QWidget* m_header = nullptr;
    QWidget* m_body = nullptr;
    ButtonView* m_button = nullptr;
};

} // namespace tarnwick
