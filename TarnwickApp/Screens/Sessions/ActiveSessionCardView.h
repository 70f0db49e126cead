#pragma once

#include "TarnwickApp/Sessions/LockSession.h"
#include "TarnwickDesign/Components/PobbiRig.h"

#include <QDateTime>
#include <QWidget>

namespace tarnwick {

class ButtonView;
class SessionTimerTextView;
class SessionsViewModel;

// The progress ring of a running session with the mascot in it; the arc grows clockwise from the top
// toward the goal, as far as the moment it is shown at. An open-ended session shows the track alone.
class SessionRingView final : public QWidget
{
    Q_OBJECT
public:
    SessionRingView(QDateTime startTime, std::optional<int> goalMinutes, int size, int lineWidth,
        QWidget* parent = nullptr);

    // The share of the ring drawn at `now`, 0 to 1; nothing without a goal.
    static std::optional<double> progress(
        const QDateTime& startTime, std::optional<int> goalMinutes, const QDateTime& now);
    // The share drawn at the moment last shown.
    std::optional<double> progressNow() const;
    // Draws the ring as at `now`.
    void showAt(const QDateTime& now);

    // The mascot stands still in the ring: a running session is shown calm, and a still picture costs
    // nothing while the window stays open all day.
    PobbiRig mascotPose() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QDateTime m_start;
    QDateTime m_now;
    // The share of the last repaint asked for.
    std::optional<double> m_drawnShare;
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
    // The timer and the ring as at `now` (the view model's running moment).
    void showRunningTime(const QDateTime& now);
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
    SessionRingView* m_ring = nullptr;
    SessionTimerTextView* m_timer = nullptr;
    QWidget* m_header = nullptr;
    QWidget* m_body = nullptr;
    ButtonView* m_button = nullptr;
};

} // namespace tarnwick
