#pragma once

#include "TarnwickCore/TickSource.h"
#include "TarnwickDesign/Components/SessionTimerFormat.h"
#include "TarnwickDesign/ThemeColours.h"

#include <QFont>
#include <QWidget>
#include <memory>
#include <optional>

namespace tarnwick {

// The time text of a running session, elapsed or remaining, read on the shared tick while shown (it
// changes every second within the first (counting up) or last (counting down) hour, every minute
// otherwise); "Finished" when the time is up. A view built without a tick source shows the text its
// owner gives it. Digits keep one width. Set its font with Typography::apply; the goal part (from
// " / " on) can take a font of its own.
class SessionTimerTextView final : public QWidget
{
    Q_OBJECT
public:
    SessionTimerTextView(TickSource& ticks, QDateTime startTime, std::optional<int> goalMinutes,
        SessionTimerCountDirection countDirection, std::optional<QFont> goalFont = std::nullopt,
        QWidget* parent = nullptr);
    // Shows what showText() gives it, for a view model that keeps the running time in its state.
    SessionTimerTextView(std::optional<QFont> goalFont, QWidget* parent);
    // A session without a goal, counting up.
    static SessionTimerTextView* openEnded(TickSource& ticks, QDateTime startTime, QWidget* parent = nullptr);

    const SessionTimerFormat& format() const { return m_format; }
    void setSession(
        QDateTime startTime, std::optional<int> goalMinutes, SessionTimerCountDirection direction);
    void setColour(ColourToken colour);
    // The text of a view built without a tick source.
    void showText(const QString& text);

    // What the view shows now, and how often that text changes while shown (0 while hidden).
    QString text() const { return m_text; }
    int refreshIntervalSeconds() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refresh();
    QFont goalPartFont() const;

    TickSource* m_ticks = nullptr;
    std::unique_ptr<TickSource::Subscription> m_subscription;
    SessionTimerFormat m_format;
    std::optional<QFont> m_goalFont;
    ColourToken m_colour = TARNWICK_COLOUR(ds.text.primary);
    QString m_text;
    int m_interval = 0;
};

} // namespace tarnwick
