#pragma once

#include "TarnwickApp/Sessions/SessionsViewModel.h"

#include <QIcon>
#include <QUuid>
#include <QWidget>
#include <optional>

namespace tarnwick {

class ButtonView;
class SessionTimerPillView;

// The small window under the tray item: the running session (kind, group, timer and the one way to end
// it) or a button to start one, a slot for today's time-limit rows, and links to open the main window,
// open the settings (also Ctrl+,) or quit. Every action that needs the main window first asks for it with
// `mainWindowRequested`, then changes the navigation state; nothing ends from here directly.
class TrayWindow final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int windowWidth = 280;

    explicit TrayWindow(SessionsViewModel& viewModel, QWidget* parent = nullptr);

    // The tray icon: a closed lock while a session runs, an open one otherwise.
    static QIcon trayIcon(bool sessionRunning);
    // Puts the time-limit rows in their place (between the session block and the divider); the window
    // takes ownership. Their open action is openTimeLimits().
    void setTimeLimitRows(QWidget* rows);
    QWidget* timeLimitSlot() const { return m_timeLimitSlot; }

    // Shows `state`: a different session gets a new block, the same one its running time.
    void render(const SessionsViewModel::State& state);

public Q_SLOTS:
    // Brings the main window forward and shows the time-limits page.
    void openTimeLimits();

Q_SIGNALS:
    // Activate the application and bring its main window to the front.
    void mainWindowRequested();
    // Settings… was chosen, by its link or Ctrl+,.
    void settingsRequested();
    // Quit was chosen.
    void quitRequested();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();

    SessionsViewModel& m_viewModel;
    QWidget* m_sessionBlock = nullptr;
    QWidget* m_timeLimitSlot = nullptr;
    std::optional<QUuid> m_shownSessionId;
    SessionTimerPillView* m_timer = nullptr;
    bool m_rendered = false;
};

} // namespace tarnwick
