#pragma once

#include "TarnwickApp/Shell/MainWindowViewModel.h"

#include <QAbstractButton>
#include <optional>

class QVariantAnimation;

namespace tarnwick {

class SessionTimerTextView;
class ThemeIconView;
class ThemedLabel;

// The toolbar's session pill: "Start Session" with a lock while no session runs, the running
// session's timer with a lock while one does (counting down to a goal, or up when it runs until
// unlocked). It only shows its part of the window's state; the window's model decides what a click
// does.
class SessionPillButton final : public QAbstractButton
{
    Q_OBJECT

public:
    explicit SessionPillButton(QWidget* parent = nullptr);

    // Answers whether the pill changed, and so may need placing again.
    bool render(const MainWindowViewModel::Pill& pill);
    bool showsSession() const { return m_session.has_value(); }
    // The text on the pill: "Start Session" or the timer's text.
    QString labelText() const;

    // How far the pill has gone down, 0 at rest to 1 pressed; it eases both ways.
    double pressAmount() const { return m_press; }
    double pressScale() const;
    double currentOpacity() const;
    QVariantAnimation* pressMotion() const { return m_pressMotion; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyTheme();
    void animatePress();
    void updateOpacity();

    std::optional<RunningSession> m_session;
    // What the last render showed: the model ticks every second, the pill's words change far less often.
    std::optional<std::pair<QString, QString>> m_shown;
    QWidget* m_content;
    ThemeIconView* m_lock;
    ThemedLabel* m_start;
    SessionTimerTextView* m_timer;
    QVariantAnimation* m_pressMotion;
    double m_press = 0.0;
};

} // namespace tarnwick
