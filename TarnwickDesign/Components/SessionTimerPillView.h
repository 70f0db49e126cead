#pragma once

#include "TarnwickCore/TickSource.h"
#include "TarnwickDesign/Components/SessionTimerFormat.h"

#include <QWidget>
#include <memory>
#include <optional>

namespace tarnwick {

class SessionTimerTextView;

// A full-width pill with an icon and the session's time over a track that fills toward the goal (the
// fill measures elapsed time in both directions). The track is redrawn on the shared tick while shown.
class SessionTimerPillView final : public QWidget
{
    Q_OBJECT
public:
    SessionTimerPillView(TickSource& ticks, QDateTime startTime, int goalMinutes,
        SessionTimerCountDirection countDirection, bool showInfiniteIcon, QWidget* parent = nullptr);
    // Shows what showTime() gives it, for a view model that keeps the running time in its state.
    SessionTimerPillView(bool showInfiniteIcon, QWidget* parent);
    // No goal: counts up, no fill.
    static SessionTimerPillView* openEnded(
        TickSource& ticks, QDateTime startTime, bool showInfiniteIcon, QWidget* parent = nullptr);

    // The share of the width the fill covers now (0 without a fill).
    double fillFraction() const;
    // The text and fill of a pill built without a tick source.
    void showTime(const QString& text, std::optional<double> fill);
    SessionTimerTextView* textView() const { return m_text; }
    bool showsInfiniteIcon() const { return m_showInfiniteIcon; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    SessionTimerPillView(TickSource& ticks, QDateTime startTime, std::optional<int> goalMinutes,
        SessionTimerCountDirection countDirection, bool showInfiniteIcon, QWidget* parent);
    // The icon and `text` in a centred row.
    void build(SessionTimerTextView* text);
    void applyTheme();

    TickSource* m_ticks = nullptr;
    std::unique_ptr<TickSource::Subscription> m_subscription;
    std::optional<double> m_givenFill;
    SessionTimerFormat m_format;
    bool m_showInfiniteIcon;
    QWidget* m_icon = nullptr;
    SessionTimerTextView* m_text = nullptr;
};

} // namespace tarnwick
